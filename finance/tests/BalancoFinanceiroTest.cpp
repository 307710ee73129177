/*
 * Checks the rows balancoFinanceiro returns for a period: account balances, open payables and open
 * receivables. The fixture registers accounts and people, the test adds movements and titles that
 * should and should not count, and linhasTexto turns the result into text so that one comparison
 * covers content, order and the absence of extra rows. The same data is then read for all
 * companies and for one.
 */
#include "BalancoFinanceiro.h"
#include "FinanceiroFixture.h"

#include <QStringList>

namespace ortaga::test {
namespace {

// One line per row, as account|ISO date|name|in|out, with no newline after the last, so an empty
// result gives an empty string.
QString linhasTexto(const QList<financeiro::LinhaBalanco>& linhas) {
    QStringList r;
    for (const auto& l : linhas)
        r << l.conta + QLatin1Char('|') + l.data.toString(Qt::ISODate) + QLatin1Char('|') + l.nome +
                 QLatin1Char('|') + l.entrada.toString(2) + QLatin1Char('|') + l.saida.toString(2);
    return r.join(QLatin1Char('\n'));
}

class BalancoFinanceiroTest : public FinanceiroTest {
protected:
    void SetUp() override {
        FinanceiroTest::SetUp();
        // A second company, so that the filter by company has something to separate.
        empresa(500);
        conta(10, "BANCO", "B");
        conta(11, "COFRE", "X");
        conta(20, "CAIXA PDV 1", "S"); // a sale register: never listed
        pessoa(1, "JOSE DA SILVA", "ZE");
        // With no trade name, the title's text ends at the dash, as in "PAG 1-"; the company name
        // does not take its place.
        pessoa(2, "ATACADO LTDA", "");
    }
    // Everyone is both customer and supplier, so the same person can stand on either kind of
    // title.
    void pessoa(int codigo, const char* razao, const char* fantasia) {
        exec(
            "INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO, "
            "CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO) VALUES (:C, 1, "
            "'FÍSICA', "
            "'000.000.000-00', '', :R, :F, 'RUA', '1', 'B', 1501402, 'BELEM', 'PA', '66000000', 'S', 'S', "
            "'N', "
            "'N', 'N', 'N', 'S', '2026-01-05')",
            {{":C", codigo}, {":R", QString::fromUtf8(razao)}, {":F", QString::fromUtf8(fantasia)}});
    }
    // resta fills both VALOR and VL_RESTANTE: nothing has been received on these titles.
    void receber(int codigo, const QDate& vence, const char* resta, const char* situacao, int empresa = 1,
                 int cliente = 1) {
        exec("INSERT INTO CRECEBER (CODIGO, FKEMPRESA, FKCLIENTE, HISTORICO, DTVENCIMENTO, VALOR, "
             "VL_RESTANTE, "
             "SITUACAO) VALUES (:C, :E, :P, :H, :D, :V, :V, :S)",
             {{":C", codigo},
              {":E", empresa},
              {":P", cliente},
              {":H", QStringLiteral("REC %1").arg(codigo)},
              {":D", vence},
              {":V", QString::fromLatin1(resta)},
              {":S", QString::fromLatin1(situacao)}});
    }
    // The supplier defaults to person 2, the one without a trade name.
    void pagar(int codigo, const QDate& vence, const char* resta, const char* situacao, int fornecedor = 2) {
        exec("INSERT INTO CPAGAR (CODIGO, FKEMPRESA, FKFORNECE, HISTORICO, DTVENCIMENTO, VALOR, VL_RESTANTE, "
             "SITUACAO) VALUES (:C, 1, :P, :H, :D, :V, :V, :S)",
             {{":C", codigo},
              {":P", fornecedor},
              {":H", QStringLiteral("PAG %1").arg(codigo)},
              {":D", vence},
              {":V", QString::fromLatin1(resta)},
              {":S", QString::fromLatin1(situacao)}});
    }
};

// Accounts up to the end date (no start), a balance at or below zero as its absolute value in SAIDA; open
// titles due in the period; "all companies" takes every company, whatever its code.
TEST_F(BalancoFinanceiroTest, SaldosDasContasETitulosEmAberto) {
    // Falls inside the period and is the date the account rows carry, whatever the dates of their
    // movements.
    const QDate hoje(2026, 12, 18);
    // Dated long before the start of the period, yet it makes up BANCO's 100.00, because balances
    // take no notice of the start date.
    caixa(1, QDate(2025, 1, 10), "100.00", "0", 10);
    // The last argument books this movement to company 500. It brings COFRE to -250.50, shown as
    // 250.50 in the out column.
    caixa(2, QDate(2026, 12, 1), "0", "250.50", 11, QVariant(), {}, 500);
    caixa(3, QDate(2027, 1, 2), "999.00", "0", 10); // after the end date
    caixa(4, QDate(2026, 12, 1), "70.00", "0", 20);
    receber(1, QDate(2026, 12, 5), "80.00", "A");
    receber(2, QDate(2026, 12, 6), "55.00", "T"); // settled
    receber(3, QDate(2027, 1, 5), "10.00", "A");  // due later
    receber(4, QDate(2026, 12, 2), "12.00", "A", 500, 2);
    // The missing person empties the whole name, history included, but the title and its 7.00 stay
    // in the report.
    receber(5, QDate(2026, 12, 3), "7.00", "A", 1, 99); // a customer no longer registered: no NOME
    pagar(1, QDate(2026, 12, 20), "33.30", "A");
    pagar(2, QDate(2026, 12, 21), "44.00", "T");
    // Company 0 asks for all of them, so the titles of companies 1 and 500 appear together. Rows
    // come by account name, then by date.
    const auto linhas =
        financeiro::balancoFinanceiro(conexao(), QDate(2026, 12, 1), QDate(2026, 12, 31), 0, hoje);
    EXPECT_EQ(linhasTexto(linhas).toStdString(), "CAIXA E BANCOS|2026-12-18|BANCO|100.00|0.00\n"
                                                 "CAIXA E BANCOS|2026-12-18|COFRE|0.00|250.50\n"
                                                 "CONTAS À PAGAR|2026-12-20|PAG 1-|0.00|33.30\n"
                                                 "CONTAS À RECEBER|2026-12-02|REC 4-|12.00|0.00\n"
                                                 "CONTAS À RECEBER|2026-12-03||7.00|0.00\n"
                                                 "CONTAS À RECEBER|2026-12-05|REC 1-ZE|80.00|0.00")
        << linhasTexto(linhas).toStdString();

    // One company: only its movements and titles; its accounts still listed.
    const auto so =
        financeiro::balancoFinanceiro(conexao(), QDate(2026, 12, 1), QDate(2026, 12, 31), 500, hoje);
    // BANCO's 100.00 belongs to company 1, so here the account shows zero on both sides. Title 4
    // is the only one of company 500; the payable belongs to company 1 and is gone.
    EXPECT_EQ(linhasTexto(so).toStdString(), "CAIXA E BANCOS|2026-12-18|BANCO|0.00|0.00\n"
                                             "CAIXA E BANCOS|2026-12-18|COFRE|0.00|250.50\n"
                                             "CONTAS À RECEBER|2026-12-02|REC 4-|12.00|0.00")
        << linhasTexto(so).toStdString();
}

} // namespace
} // namespace ortaga::test
