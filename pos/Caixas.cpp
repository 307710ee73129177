#include "Caixas.h"

#include "Financeiro.h"
#include "Numerador.h"
#include "Vendas.h"

#include <QDateTime>

namespace ortaga::pos {

Caixas::Caixas(Conexao& conexao) : m_conexao(conexao) {}

std::optional<CaixaAberto> Caixas::SituacaoCaixa(int usuario) {
    Consulta c(m_conexao, QStringLiteral("SELECT CODIGO, DESCRICAO, DATA_ABERTURA, LOTE FROM CONTAS WHERE "
                                         "ID_USUARIO = :ID AND SITUACAO = 'A' ORDER BY CODIGO"));
    c.bind(QStringLiteral(":ID"), usuario).executar();
    if (!c.proximo())
        return std::nullopt;
    return CaixaAberto{static_cast<int>(c.inteiro(QStringLiteral("CODIGO"))),
                       c.texto(QStringLiteral("DESCRICAO")),
                       c.valor(QStringLiteral("DATA_ABERTURA")).toDate(),
                       static_cast<int>(c.inteiro(QStringLiteral("LOTE")))};
}

QList<ContaCaixa> Caixas::caixasLivres() {
    QList<ContaCaixa> r;
    Consulta c(m_conexao,
               QStringLiteral("SELECT CODIGO, DESCRICAO FROM CONTAS WHERE TIPO = 'S' AND (SITUACAO IS "
                              "NULL OR SITUACAO = 'F') AND ATIVO = 'S' ORDER BY DESCRICAO"));
    c.executar();
    while (c.proximo())
        r << ContaCaixa{static_cast<int>(c.inteiro(QStringLiteral("CODIGO"))),
                        c.texto(QStringLiteral("DESCRICAO"))};
    return r;
}

CaixaAberto Caixas::abrirCaixa(int conta, int usuario, Currency valorInicial) {
    if (valorInicial < Currency())
        throw Erro(QStringLiteral("O valor de abertura não pode ser negativo!"));
    const QDateTime agora = QDateTime::currentDateTime();
    const int lote =
        static_cast<int>(proximaChave(m_conexao, QStringLiteral("CONTAS_MOVIMENTO"), QStringLiteral("LOTE")));
    const int codigo = static_cast<int>(
        proximaChave(m_conexao, QStringLiteral("CONTAS_MOVIMENTO"), QStringLiteral("CODIGO")));
    Transacao t(m_conexao);
    // Only a register still free is taken: two cashiers choosing the same one cannot both open it.
    const int tomadas = m_conexao.executar(
        QStringLiteral(
            "UPDATE CONTAS SET SITUACAO = 'A', LOTE = :LOTE, ID_USUARIO = :U, DATA_ABERTURA = :D WHERE "
            "CODIGO = :C AND TIPO = 'S' AND ATIVO = 'S' AND (SITUACAO IS NULL OR SITUACAO = 'F')"),
        {{QStringLiteral(":LOTE"), lote},
         {QStringLiteral(":U"), usuario},
         {QStringLiteral(":D"), agora.date()},
         {QStringLiteral(":C"), conta}});
    if (tomadas == 0)
        throw Erro(QStringLiteral("Caixa já aberto para outro usuário com a conta CAIXA ou SUBCAIXA"));
    Consulta m(m_conexao,
               QStringLiteral("INSERT INTO CONTAS_MOVIMENTO (CODIGO, ID_CONTA_CAIXA, DATA, HORA, LOTE, "
                              "ID_USUARIO, HISTORICO, ENTRADA, SAIDA) VALUES (:C, :CONTA, :D, :H, :LOTE, "
                              ":U, 'ABERTURA DE CAIXA ', :V, 0)"));
    m.bind(QStringLiteral(":C"), codigo)
        .bind(QStringLiteral(":CONTA"), conta)
        .bind(QStringLiteral(":D"), agora.date())
        .bind(QStringLiteral(":H"), agora.time())
        .bind(QStringLiteral(":LOTE"), lote)
        .bind(QStringLiteral(":U"), usuario)
        .bind(QStringLiteral(":V"), valorInicial)
        .executar();
    t.commit();
    return *SituacaoCaixa(usuario);
}

void Caixas::lancarMovimento(const CaixaAberto& caixa, int usuario, bool suprimento, Currency valor,
                             const QString& historico) {
    if (valor <= Currency())
        throw Erro(QStringLiteral("Informe um valor maior que zero!"));
    const int codigo = static_cast<int>(
        proximaChave(m_conexao, QStringLiteral("CONTAS_MOVIMENTO"), QStringLiteral("CODIGO")));
    Transacao t(m_conexao);
    if (!suprimento && valor > resumo(caixa.codigo, caixa.lote).saldo())
        throw Erro(QStringLiteral("Valor da retirada maior que o saldo do caixa!"));
    const QDateTime agora = QDateTime::currentDateTime();
    Consulta m(m_conexao,
               QStringLiteral("INSERT INTO CONTAS_MOVIMENTO (CODIGO, ID_CONTA_CAIXA, DATA, HORA, LOTE, "
                              "ID_USUARIO, HISTORICO, ENTRADA, SAIDA) VALUES (:C, :CONTA, :D, :H, :LOTE, "
                              ":U, :HIST, :E, :S)"));
    m.bind(QStringLiteral(":C"), codigo)
        .bind(QStringLiteral(":CONTA"), caixa.codigo)
        .bind(QStringLiteral(":D"), agora.date())
        .bind(QStringLiteral(":H"), agora.time())
        .bind(QStringLiteral(":LOTE"), caixa.lote)
        .bind(QStringLiteral(":U"), usuario)
        .bind(QStringLiteral(":HIST"), historico.trimmed().left(100))
        .bind(QStringLiteral(":E"), suprimento ? valor : Currency())
        .bind(QStringLiteral(":S"), suprimento ? Currency() : valor)
        .executar();
    t.commit();
}

ResumoCaixa Caixas::resumo(int conta, int lote) {
    ResumoCaixa r;
    Consulta c(m_conexao,
               QStringLiteral("SELECT DATA, HORA, HISTORICO, ENTRADA, SAIDA FROM CONTAS_MOVIMENTO WHERE "
                              "ID_CONTA_CAIXA = :C AND LOTE = :L ORDER BY CODIGO"));
    c.bind(QStringLiteral(":C"), conta).bind(QStringLiteral(":L"), lote).executar();
    while (c.proximo()) {
        MovimentoCaixa m{c.valor(QStringLiteral("DATA")).toDate(), c.valor(QStringLiteral("HORA")).toTime(),
                         c.texto(QStringLiteral("HISTORICO")), c.moeda(QStringLiteral("ENTRADA")),
                         c.moeda(QStringLiteral("SAIDA"))};
        r.entradas += m.entrada;
        r.saidas += m.saida;
        r.movimentos << m;
    }
    return r;
}

bool Caixas::fecharCaixa(int conta, int vendaAberta) {
    Transacao t(m_conexao);
    bool estornou = true;
    if (vendaAberta > 0) {
        // Money already received is never thrown away by a closing.
        if (Vendas(m_conexao).temRecebimento(vendaAberta))
            estornou = false;
        else
            financeiro::Financeiro(m_conexao).EstornaFinanceiro(vendaAberta);
    }
    m_conexao.executar(
        QStringLiteral("UPDATE CONTAS SET ID_USUARIO = NULL, DATA_ABERTURA = NULL, SITUACAO = 'F', "
                       "LOTE = 0 WHERE CODIGO = :COD"),
        {{QStringLiteral(":COD"), conta}});
    if (vendaAberta > 0 && estornou)
        m_conexao.executar(QStringLiteral("DELETE FROM CONTAS_MOVIMENTO WHERE FKVENDA = :COD"),
                           {{QStringLiteral(":COD"), vendaAberta}});
    t.commit();
    return estornou;
}

} // namespace ortaga::pos
