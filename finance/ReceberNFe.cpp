/*
 * Keeps the CRECEBER instalments and the CAIXA row of an NF-e, both tied to it by FK_NFE.
 * Instalments arrive either from a sale, through vincularVenda(), or newly made by substituir();
 * from then on the other methods treat them alike. Money already received is the limit for
 * changes: substituir() refuses, while alterar() and excluirAbertas() pass over such rows. The
 * cash row is made once by lancarCaixa(), which relies on temCaixa() to see whether it exists.
 */
#include "ReceberNFe.h"

#include "AuxiliaresFinanceiros.h"
#include "CodigosFinanceiros.h"
#include "LancarFinanceiro.h"
#include "Numerador.h"

namespace ortaga::financeiro {

QList<ParcelaNFe> ReceberNFe::parcelas(int nfe) {
    // CODIGO settles the order of rows that share a DOC, so the list comes out the same on each
    // read.
    Consulta c(m_conexao,
               QStringLiteral("SELECT CODIGO, DOC, DTVENCIMENTO, VALOR, VRECEBIDO FROM CRECEBER WHERE "
                              "FK_NFE = :N ORDER BY DOC, CODIGO"));
    c.bind(QStringLiteral(":N"), nfe).executar();
    QList<ParcelaNFe> l;
    while (c.proximo())
        l.append({static_cast<int>(c.inteiro(QStringLiteral("CODIGO"))), c.texto(QStringLiteral("DOC")),
                  c.valor(QStringLiteral("DTVENCIMENTO")).toDate(), c.moeda(QStringLiteral("VALOR")),
                  c.moeda(QStringLiteral("VRECEBIDO"))});
    return l;
}

bool ReceberNFe::temCaixa(int nfe) {
    Consulta c(m_conexao, QStringLiteral("SELECT FIRST 1 CODIGO FROM CAIXA WHERE FK_NFE = :N"));
    c.bind(QStringLiteral(":N"), nfe).executar();
    return c.proximo();
}

// Overwrites any FK_NFE the titles had. Once tied, they count as the NF-e's own: parcelas() lists
// them and substituir() may delete them.
void ReceberNFe::vincularVenda(int venda, int nfe) {
    m_conexao.executar(QStringLiteral("UPDATE CRECEBER SET FK_NFE = :NFE WHERE FK_VENDA = :FK"),
                       {{QStringLiteral(":NFE"), nfe}, {QStringLiteral(":FK"), venda}});
}

bool ReceberNFe::vendaTemTitulos(int venda) {
    // A code of 0 or less stands for no sale and is answered without a query.
    if (venda <= 0)
        return false;
    Consulta c(m_conexao, QStringLiteral("SELECT FIRST 1 CODIGO FROM CRECEBER WHERE FK_VENDA = :V"));
    c.bind(QStringLiteral(":V"), venda).executar();
    return c.proximo();
}

void ReceberNFe::substituir(int nfe, int empresa, int cliente, int numero, const QList<NovaParcelaNFe>& novas,
                            const QDate& hoje) {
    // Check, delete and inserts share one transaction, so an error on a later instalment doesn't
    // leave the NF-e with its old titles gone and only some of the new ones written.
    Transacao t(m_conexao);
    // Titles already received keep their money: they are not thrown away with the others.
    Consulta recebidas(m_conexao,
                       QStringLiteral("SELECT FIRST 1 DOC FROM CRECEBER WHERE FK_NFE = :N AND "
                                      "(COALESCE(VRECEBIDO, 0) <> 0 OR COALESCE(SITUACAO, 'A') <> 'A' "
                                      "OR ID_CBR_REMESSA_UUID IS NOT NULL)"));
    // A row found here blocks the whole replacement, not just its own title. It has money
    // received, a SITUACAO other than 'A' (null counts as 'A') or a remittance id.
    recebidas.bind(QStringLiteral(":N"), nfe).executar();
    if (recebidas.proximo())
        throw Erro(
            QStringLiteral("A parcela %1 já foi recebida ou enviada ao banco: as parcelas não podem ser "
                           "geradas de novo!")
                .arg(recebidas.texto(QStringLiteral("DOC"))));
    // Past the check above, only untouched titles remain, so the delete needs no condition on
    // amounts.
    m_conexao.executar(QStringLiteral("DELETE FROM CRECEBER WHERE FK_NFE = :N"),
                       {{QStringLiteral(":N"), nfe}});
    const int fpg = AuxiliaresFinanceiros(m_conexao).buscafpg(QStringLiteral("F"));
    int i = 0;
    // An empty list is accepted and leaves the NF-e without instalments.
    for (const NovaParcelaNFe& p : novas) {
        // Numbering starts at 1 and is padded to three digits: the second instalment of note 57
        // gets DOC "57/002". The padding keeps the text sort by DOC in parcelas() in numeric order
        // up to 999.
        ++i;
        // A customer code of 0 or less is stored as a null integer rather than as a key that
        // points nowhere. VL_RESTANTE equals VALOR because discount, interest and received amount
        // all start at 0.
        lancarLinhaReceber(
            m_conexao,
            {{QStringLiteral("DATA"), hoje},
             {QStringLiteral("FKCLIENTE"),
              cliente > 0 ? QVariant(cliente) : QVariant(QMetaType(QMetaType::Int))},
             {QStringLiteral("DOC"), QStringLiteral("%1/%2").arg(numero).arg(i, 3, 10, QLatin1Char('0'))},
             {QStringLiteral("VALOR"), p.valor.toString(2)},
             {QStringLiteral("DTVENCIMENTO"), p.vencimento},
             {QStringLiteral("HISTORICO"), QStringLiteral("REF. NFe Nº%1").arg(numero)},
             {QStringLiteral("DESCONTO"), 0},
             {QStringLiteral("JUROS"), 0},
             {QStringLiteral("VRECEBIDO"), 0},
             {QStringLiteral("VL_RESTANTE"), p.valor.toString(2)},
             {QStringLiteral("FPG_VENDA"), fpg},
             {QStringLiteral("SITUACAO"), financeiro::codigo(SituacaoTitulo::Aberto)},
             {QStringLiteral("REMESSA"), QStringLiteral("N")},
             {QStringLiteral("REMESSA_REENVIAR"), QStringLiteral("S")},
             {QStringLiteral("TIPO"), QStringLiteral("T")},
             {QStringLiteral("CARTAO"), QStringLiteral("F")},
             {QStringLiteral("FKEMPRESA"), empresa},
             {QStringLiteral("FK_NFE"), nfe}});
    }
    t.commit();
}

void ReceberNFe::alterar(int codigo, const QDate& vencimento, Currency valor) {
    // The remainder is worked out again from the new value: 100.00 with interest 5.00 and discount
    // 2.00 leaves 103.00. The last condition passes over a title that has money received; the call
    // then changes nothing and raises no error, so the caller can't tell from here.
    m_conexao.executar(
        QStringLiteral("UPDATE CRECEBER SET DTVENCIMENTO = :D, VALOR = :V, VL_RESTANTE = :V - "
                       "COALESCE(VRECEBIDO, 0) + COALESCE(JUROS, 0) - COALESCE(DESCONTO, 0) WHERE "
                       "CODIGO = :C AND COALESCE(VRECEBIDO, 0) = 0"),
        {{QStringLiteral(":D"), vencimento},
         {QStringLiteral(":V"), valor.rounded(2).toString(2)},
         {QStringLiteral(":C"), codigo}});
}

bool ReceberNFe::lancarCaixa(int nfe, int empresa, int numero, const QString& destinatario, Currency dinheiro,
                             int usuario, const QDateTime& agora) {
    Transacao t(m_conexao);
    // Any CAIXA row of the NF-e counts, whatever its type. The test runs inside the transaction,
    // next to the insert it guards.
    if (temCaixa(nfe))
        return false;
    Consulta e(m_conexao,
               QStringLiteral("SELECT ID_PLANO_VENDA, ID_CAIXA_GERAL, COD_FPG_DINHEIRO FROM EMPRESA WHERE "
                              "CODIGO = :E"));
    e.bind(QStringLiteral(":E"), empresa).executar();
    const bool temEmpresa = e.proximo();
    // Reads from the row the query stands on, so the query must stay open and not advance while
    // this is used. A missing company or a null column becomes a null integer, and the cash row is
    // still written.
    const auto coluna = [&](const char* c) {
        return temEmpresa && !e.nulo(QLatin1String(c)) ? e.valor(QLatin1String(c))
                                                       : QVariant(QMetaType(QMetaType::Int));
    };
    // The number comes before the recipient in HISTORICO, so the cut at 50 characters shortens the
    // name and keeps the number. COD_FPG_DINHEIRO fills both FPG and FK_CARTAO.
    lancarLinhaCaixa(m_conexao, {{QStringLiteral("EMISSAO"), agora.date()},
                                 {QStringLiteral("HORA_EMISSAO"), agora.time()},
                                 {QStringLiteral("EMPRESA"), empresa},
                                 {QStringLiteral("DOC"), QString::number(numero)},
                                 {QStringLiteral("TIPO_MOVIMENTO"), QStringLiteral("CC")},
                                 {QStringLiteral("HISTORICO"),
                                  QStringLiteral("NFe Nº %1 %2").arg(numero).arg(destinatario).left(50)},
                                 {QStringLiteral("ENTRADA"), dinheiro.rounded(2).toString(2)},
                                 {QStringLiteral("SAIDA"), 0},
                                 {QStringLiteral("ID_USUARIO"), usuario},
                                 {QStringLiteral("FKPLANO"), coluna("ID_PLANO_VENDA")},
                                 {QStringLiteral("FKCONTA"), coluna("ID_CAIXA_GERAL")},
                                 {QStringLiteral("FPG"), coluna("COD_FPG_DINHEIRO")},
                                 {QStringLiteral("FK_CARTAO"), coluna("COD_FPG_DINHEIRO")},
                                 {QStringLiteral("ECARTAO"), QStringLiteral("C")},
                                 {QStringLiteral("FK_NFE"), nfe},
                                 {QStringLiteral("TRANSFERENCIA"), 0},
                                 {QStringLiteral("DT_CADASTRO"), agora.date()}});
    t.commit();
    return true;
}

// Deletes first and counts afterwards, so the result is what the delete left. With three
// instalments, one of them with 50.00 received, two go and 1 is returned.
int ReceberNFe::excluirAbertas(int nfe) {
    m_conexao.executar(
        QStringLiteral("DELETE FROM CRECEBER WHERE FK_NFE = :N AND COALESCE(VRECEBIDO, 0) = 0"),
        {{QStringLiteral(":N"), nfe}});
    Consulta c(m_conexao, QStringLiteral("SELECT COUNT(*) FROM CRECEBER WHERE FK_NFE = :N"));
    c.bind(QStringLiteral(":N"), nfe).executar();
    return c.proximo() ? c.valor(0).toInt() : 0;
}

// Null amounts count as 0. A row with a value in ENTRADA or SAIDA stays, and temCaixa() then goes
// on answering true.
void ReceberNFe::excluirCaixaSemValor(int nfe) {
    m_conexao.executar(QStringLiteral("DELETE FROM CAIXA WHERE FK_NFE = :N AND TIPO_MOVIMENTO = 'CC' AND "
                                      "COALESCE(ENTRADA, 0) = 0 AND COALESCE(SAIDA, 0) = 0"),
                       {{QStringLiteral(":N"), nfe}});
}

} // namespace ortaga::financeiro
