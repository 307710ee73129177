/*
 * Posts cash-book entries, hands out bank-slip numbers and answers small look-ups, all over one
 * borrowed connection that must outlive the object. InsereCaixa turns an entry into a column list
 * for lancarLinhaCaixa. UpdateTipoBoleto gets its number from RetornoNumeroBoleto, which works out
 * a candidate and lets reservarNumero settle it. The remaining methods are single queries that
 * keep nothing between calls and answer a missing row with an empty value, zero or false.
 */
#include "AuxiliaresFinanceiros.h"

#include "LancarFinanceiro.h"
#include "Numerador.h"

namespace ortaga::financeiro {

AuxiliaresFinanceiros::AuxiliaresFinanceiros(Conexao& conexao) : m_conexao(conexao) {}

// The issue date, the time and the registration date come from this computer's clock, not from the
// entry. The amount goes to ENTRADA as text with four decimals, and SAIDA is fixed at 0, so this
// path cannot post money going out.
void AuxiliaresFinanceiros::InsereCaixa(const EntradaCaixa& e) {
    lancarLinhaCaixa(m_conexao, {{QStringLiteral("EMISSAO"), QDate::currentDate()},
                                 {QStringLiteral("DOC"), e.doc},
                                 {QStringLiteral("FKPLANO"), e.plano},
                                 {QStringLiteral("FKCONTA"), e.conta},
                                 {QStringLiteral("HISTORICO"), e.historico},
                                 {QStringLiteral("ENTRADA"), e.valor.toString(4)},
                                 {QStringLiteral("SAIDA"), 0},
                                 {QStringLiteral("TRANSFERENCIA"), e.transferencia},
                                 {QStringLiteral("HORA_EMISSAO"), QTime::currentTime()},
                                 {QStringLiteral("ECARTAO"), e.cartao},
                                 {QStringLiteral("ID_USUARIO"), e.usuario},
                                 {QStringLiteral("EMPRESA"), e.empresa},
                                 {QStringLiteral("FKRECEBER"), e.receber},
                                 {QStringLiteral("DT_CADASTRO"), QDate::currentDate()},
                                 {QStringLiteral("TIPO_MOVIMENTO"), e.tipoMovimento},
                                 {QStringLiteral("FPG"), e.fpg}});
}

// With 1500 as the greatest number among the TIPO 'B' titles the candidate is 1501. With no slip
// yet and 7000 configured it is 7000, and with neither it is 1.
int AuxiliaresFinanceiros::RetornoNumeroBoleto() {
    Consulta maior(m_conexao,
                   QStringLiteral("SELECT COALESCE(MAX(NBOLETO), 0) FROM CRECEBER WHERE TIPO = 'B'"));
    maior.executar();
    qint64 candidato = maior.proximo() ? maior.valor(0).toLongLong() : 0;
    if (candidato != 0) {
        ++candidato;
    } else {
        // The first slip takes the configured start number as it is.
        Consulta inicio(m_conexao,
                        QStringLiteral("SELECT FIRST 1 COALESCE(NUMERO_BOLETO, 0) FROM CBR_CONFIG"));
        inicio.executar();
        candidato = inicio.proximo() ? inicio.valor(0).toLongLong() : 0;
        if (candidato <= 0)
            candidato = 1;
    }
    // Another computer may have read the same maximum, so the number to use is the one
    // reservarNumero returns, not the candidate.
    return static_cast<int>(reservarNumero(m_conexao, QStringLiteral("CRECEBER"), QStringLiteral("NBOLETO"),
                                           QStringLiteral("TIPO=B"), candidato));
}

// The read, the draw of the number and the update all come before one commit. The UPDATE tests
// NBOLETO again, so a number stored since the read is not overwritten. A code with no title
// changes nothing.
void AuxiliaresFinanceiros::UpdateTipoBoleto(int receber) {
    Transacao t(m_conexao);
    Consulta atual(m_conexao, QStringLiteral("SELECT NBOLETO FROM CRECEBER WHERE CODIGO = :CODIGO"));
    atual.bind(QStringLiteral(":CODIGO"), receber).executar();
    // A title that already has its slip number keeps it.
    if (atual.proximo() && atual.valor(0).toLongLong() <= 0)
        m_conexao.executar(
            QStringLiteral("UPDATE CRECEBER SET TIPO = 'B', NBOLETO = :NBOLETO WHERE CODIGO = :CODIGO AND "
                           "COALESCE(NBOLETO, 0) = 0"),
            {{QStringLiteral(":NBOLETO"), RetornoNumeroBoleto()}, {QStringLiteral(":CODIGO"), receber}});
    t.commit();
}

// Each instalment brings its own leading space, so a text that is not empty starts with one. An
// amount of 150.5 is written 150,50, and CODIGO settles the order of instalments due on the same
// day.
QString AuxiliaresFinanceiros::GetParcelas(int venda) {
    Consulta c(m_conexao, QStringLiteral("SELECT DTVENCIMENTO, VALOR FROM CRECEBER WHERE FK_VENDA = :ID "
                                         "ORDER BY DTVENCIMENTO, CODIGO"));
    c.bind(QStringLiteral(":ID"), venda).executar();
    QString r;
    while (c.proximo())
        r += QLatin1Char(' ') +
             c.valor(QStringLiteral("DTVENCIMENTO")).toDate().toString(QStringLiteral("dd/MM/yyyy")) +
             QLatin1Char(' ') +
             c.moeda(QStringLiteral("VALOR")).toString(2).replace(QLatin1Char('.'), QLatin1Char(','));
    return r;
}

// SUM without GROUP BY gives one row even when no method has the code, so an unknown code yields
// 0. An Erro ends as 0 too, so the caller cannot tell a failed read from a method without a fee.
Currency AuxiliaresFinanceiros::BuscaTaxaCartao(int formaPagamento) {
    try {
        Consulta c(m_conexao,
                   QStringLiteral(
                       "SELECT COALESCE(SUM(TAXA), 0) AS TAXA FROM FORMA_PAGAMENTO WHERE CODIGO = :CODIGO"));
        c.bind(QStringLiteral(":CODIGO"), formaPagamento).executar();
        return c.proximo() ? c.moeda(QStringLiteral("TAXA")) : Currency();
    } catch (const Erro&) {
        return {};
    }
}

bool AuxiliaresFinanceiros::BuscaPlanoConta(int codigo) {
    Consulta c(m_conexao, QStringLiteral("SELECT CODIGO FROM PLANO WHERE CODIGO = :CODIGO"));
    c.bind(QStringLiteral(":CODIGO"), codigo).executar();
    return c.proximo();
}

// Ordering by CODIGO makes the first row the lowest code, so this method, buscafpg and
// descricaoFpg settle on the same payment method for a kind. A null INTERVALO also reads as 0.
int AuxiliaresFinanceiros::BuscaIntervalo(const QString& tipo) {
    Consulta c(
        m_conexao,
        QStringLiteral("SELECT FIRST 1 INTERVALO FROM FORMA_PAGAMENTO WHERE TIPO = :TIPO ORDER BY CODIGO"));
    c.bind(QStringLiteral(":TIPO"), tipo).executar();
    return c.proximo() ? c.valor(0).toInt() : 0;
}

int AuxiliaresFinanceiros::buscafpg(const QString& tipo) {
    Consulta c(
        m_conexao,
        QStringLiteral("SELECT FIRST 1 CODIGO FROM FORMA_PAGAMENTO WHERE TIPO = :TIPO ORDER BY CODIGO"));
    c.bind(QStringLiteral(":TIPO"), tipo).executar();
    return c.proximo() ? c.valor(0).toInt() : 0;
}

QString AuxiliaresFinanceiros::descricaoFpg(const QString& tipo) {
    Consulta c(
        m_conexao,
        QStringLiteral("SELECT FIRST 1 DESCRICAO FROM FORMA_PAGAMENTO WHERE TIPO = :TIPO ORDER BY CODIGO"));
    c.bind(QStringLiteral(":TIPO"), tipo).executar();
    return c.proximo() ? c.valor(0).toString().trimmed() : QString();
}

} // namespace ortaga::financeiro
