#include "LancarFinanceiro.h"

#include "Financeiro.h"
#include "Numerador.h"

namespace ortaga::financeiro {

namespace {

// Inserts the row through `inserir(codigo)` under a new key of `tabela` and returns the key.
template <class Inserir>
int comChave(Conexao& conexao, const QString& tabela, ChaveLancamento modo, Inserir inserir) {
    if (modo == ChaveLancamento::EmBloco)
        return static_cast<int>(inserirComChaveEmBloco(conexao, tabela, QStringLiteral("CODIGO"),
                                                       [&](qint64 c) { inserir(static_cast<int>(c)); }));
    const int codigo = proximoCodigo(conexao, tabela);
    inserir(codigo);
    return codigo;
}
QVariant ouNulo(int v) {
    return v > 0 ? QVariant(v) : QVariant();
}
QVariant ouNulo(const QString& v) {
    return v.isEmpty() ? QVariant() : QVariant(v);
}

} // namespace

int lancarCaixa(Conexao& conexao, const LancamentoCaixa& l, ChaveLancamento modo) {
    Consulta ins(
        conexao,
        QStringLiteral("INSERT INTO CAIXA (CODIGO, EMPRESA, EMISSAO, HORA_EMISSAO, DT_CADASTRO, DOC, "
                       "HISTORICO, ENTRADA, SAIDA, TIPO_MOVIMENTO, FKPLANO, FKCONTA, ECARTAO, FK_CARTAO, "
                       "FPG, FKVENDA, ID_USUARIO, TRANSFERENCIA, ID_SUBCAIXA, RESUMO_CAIXA) VALUES (:C, :E, "
                       ":EM, :H, :CAD, :DOC, :HIST, :ENT, :SAI, :TM, :PL, :CT, :EC, :FC, :FPG, :V, :U, 0, "
                       ":TURNO, :RES)"));
    return comChave(conexao, QStringLiteral("CAIXA"), modo, [&](int codigo) {
        ins.bind(QStringLiteral(":C"), codigo)
            .bind(QStringLiteral(":E"), l.empresa)
            .bind(QStringLiteral(":EM"), l.emissao)
            .bind(QStringLiteral(":H"), l.hora.isValid() ? l.hora : QTime::currentTime())
            .bind(QStringLiteral(":CAD"), l.cadastro.isValid() ? l.cadastro : QDate::currentDate())
            .bind(QStringLiteral(":DOC"), l.doc)
            .bind(QStringLiteral(":HIST"), l.historico.left(150))
            .bind(QStringLiteral(":ENT"), l.entrada)
            .bind(QStringLiteral(":SAI"), l.saida)
            .bind(QStringLiteral(":TM"), l.tipoMovimento)
            .bind(QStringLiteral(":PL"), ouNulo(l.plano))
            .bind(QStringLiteral(":CT"), ouNulo(l.conta))
            .bind(QStringLiteral(":EC"), ouNulo(l.cartao))
            .bind(QStringLiteral(":FC"), ouNulo(l.fkCartao))
            .bind(QStringLiteral(":FPG"), ouNulo(l.forma))
            .bind(QStringLiteral(":V"), l.venda)
            .bind(QStringLiteral(":U"), l.usuario)
            .bind(QStringLiteral(":TURNO"), ouNulo(l.turno))
            .bind(QStringLiteral(":RES"), l.resumo ? QVariant(QStringLiteral("S")) : QVariant())
            .executar();
    });
}

int apagarCaixaVenda(Conexao& conexao, int venda, const QString& tipoMovimento, const QString& historico) {
    return conexao.executar(
        QStringLiteral("DELETE FROM CAIXA WHERE FKVENDA = :V AND TIPO_MOVIMENTO = :TM AND HISTORICO = :H"),
        {{QStringLiteral(":V"), venda},
         {QStringLiteral(":TM"), tipoMovimento},
         {QStringLiteral(":H"), historico}});
}

int lancarReceber(Conexao& conexao, const TituloReceber& t, ChaveLancamento modo) {
    Consulta ins(conexao);
    ins.preparar(QStringLiteral(
        "INSERT INTO CRECEBER (CODIGO, DATA, FKCLIENTE, DOC, VALOR, DTVENCIMENTO, HISTORICO, DESCONTO, "
        "JUROS, VRECEBIDO, VL_RESTANTE, FPG_VENDA, ID_VENDEDOR, SITUACAO, REMESSA, REMESSA_REENVIAR, "
        "TIPO, CARTAO, FKEMPRESA, FK_VENDA) VALUES (:C, CURRENT_DATE, :CLI, :DOC, :VALOR, :VENC, :H, 0, 0, "
        "0, :RESTANTE, :F, :VEND, 'A', 'N', 'S', :TIPO, :CARTAO, :E, :V)"));
    return comChave(conexao, QStringLiteral("CRECEBER"), modo, [&](int codigo) {
        ins.bind(QStringLiteral(":C"), codigo)
            .bind(QStringLiteral(":CLI"), ouNulo(t.cliente))
            .bind(QStringLiteral(":DOC"), t.doc.left(15))
            .bind(QStringLiteral(":VALOR"), t.valor.rounded(2))
            .bind(QStringLiteral(":VENC"), t.vencimento)
            .bind(QStringLiteral(":H"), t.historico.left(50))
            .bind(QStringLiteral(":RESTANTE"), t.valor.rounded(2))
            .bind(QStringLiteral(":F"), t.forma)
            .bind(QStringLiteral(":VEND"), ouNulo(t.vendedor))
            .bind(QStringLiteral(":TIPO"), t.tipo)
            .bind(QStringLiteral(":CARTAO"), t.cartao)
            .bind(QStringLiteral(":E"), t.empresa)
            .bind(QStringLiteral(":V"), t.venda)
            .executar();
    });
}

int lancarFichaCliente(Conexao& conexao, const DebitoFichaCliente& d, ChaveLancamento modo) {
    Consulta ins(
        conexao,
        QStringLiteral("INSERT INTO PESSOA_CONTA (CODIGO, DATA_EMISSAO, DATA_VENCIMENTO, DOCUMENTO, "
                       "HISTORICO, ENTRADA, SAIDA, FKVENDA, FKPESSOA, FKEMPRESA, BLOQUEADO) VALUES (:C, "
                       "CURRENT_DATE, CURRENT_DATE, :DOC, :H, 0, :S, :V, :P, :E, 'S')"));
    return comChave(conexao, QStringLiteral("PESSOA_CONTA"), modo, [&](int codigo) {
        ins.bind(QStringLiteral(":C"), codigo)
            .bind(QStringLiteral(":DOC"), d.documento.left(10))
            .bind(QStringLiteral(":H"), d.historico.left(50))
            .bind(QStringLiteral(":S"), d.valor)
            .bind(QStringLiteral(":V"), d.venda)
            .bind(QStringLiteral(":P"), ouNulo(d.pessoa))
            .bind(QStringLiteral(":E"), d.empresa)
            .executar();
    });
}

bool abrirTurnoCaixa(Conexao& conexao, int conta, int lote, int usuario) {
    return conexao.executar(
               QStringLiteral("UPDATE CONTAS SET DATA_ABERTURA = CURRENT_DATE, SITUACAO = 'A', LOTE = :LOTE, "
                              "ID_USUARIO = :U WHERE CODIGO = :C AND TIPO = 'S' AND ATIVO = 'S' AND "
                              "COALESCE(SITUACAO, 'F') <> 'A'"),
               {{QStringLiteral(":LOTE"), lote},
                {QStringLiteral(":U"), usuario},
                {QStringLiteral(":C"), conta}}) == 1;
}

bool fecharTurnoCaixa(Conexao& conexao, int conta, int lote, int usuario) {
    return conexao.executar(
               QStringLiteral(
                   "UPDATE CONTAS SET ID_USUARIO = NULL, DATA_ABERTURA = NULL, SITUACAO = 'F', "
                   "LOTE = 0 WHERE CODIGO = :COD AND SITUACAO = 'A' AND LOTE = :LOTE AND ID_USUARIO "
                   "= :U"),
               {{QStringLiteral(":COD"), conta},
                {QStringLiteral(":LOTE"), lote},
                {QStringLiteral(":U"), usuario}}) == 1;
}

} // namespace ortaga::financeiro
