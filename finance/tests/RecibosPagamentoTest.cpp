/*
 * Checks receipts from the amount in words up to the stored row. The first tests call plain
 * functions that spell an amount and lay out the printed text, and need no database. Those built
 * on RecibosTest put rows in by SQL, then list, validate, save and read them through Recibos,
 * which works for one company, given as a number or through the session.
 */
#include "RecibosPagamento.h"
#include "FinanceiroFixture.h"

#include <QFile>

namespace ortaga::test {
namespace {

using financeiro::FiltroRecibos;
using financeiro::Recibo;
using financeiro::Recibos;

TEST(ValorPorExtenso, Exemplos) {
    // A comma parts the thousands from a remainder of up to one hundred or a longer one, as in "um
    // mil, duzentos e trinta e quatro". Exact millions and above take "de reais", but 2000100 does
    // not, because a remainder follows.
    const struct {
        const char* valor;
        // Amounts are rounded to cents before they are spelled, halves to the even cent: 0.015
        // becomes 0.02, and 0.9999 becomes 1.00, hence "um real". A value that rounds to nothing
        // gives empty text, while an exact zero gives "zero".
        const char* extenso;
    } casos[] = {
        {"0", "zero"},
        {"0.01", "um centavo"},
        {"1", "um real"},
        {"100", "cem reais"},
        {"101", "cento e um reais"},
        {"1000", "um mil reais"},
        // The currency is singular only for an integer part of one.
        {"1001", "um mil, um reais"},
        {"2001", "dois mil, um reais"},
        {"1234.56", "um mil, duzentos e trinta e quatro reais e cinquenta e seis centavos"},
        {"2000000", "dois milhões de reais"},
        {"1000000", "um milhão de reais"},
        {"1000001", "um milhão, um reais"},
        {"2000100", "dois milhões, cem reais"},
        {"15.19", "quinze reais e dezenove centavos"},
        {"0.20", "vinte centavos"},
        {"0.21", "vinte e um centavos"},
        {"0.005", ""}, // half a cent goes to the even cent: none
        {"0.015", "dois centavos"},
        {"0.9999", "um real"},
        {"-5", "menos cinco reais"},
        {"900000000000000", "novecentos trilhões de reais"},
        {"1000000000000", "um trilhão de reais"},
    };
    for (const auto& c : casos) {
        const auto lido = Currency::parse(QString::fromLatin1(c.valor));
        ASSERT_TRUE(lido) << c.valor;
        const Currency v = *lido;
        const QString esperado = QString::fromUtf8(c.extenso);
        EXPECT_EQ(financeiro::valorPorExtenso(v), esperado) << c.valor;
    }
    // Recibo::extenso puts the words in capitals and limits their length. Sevens in every group
    // make the text long enough to reach that limit.
    Recibo r;
    r.valor = *Currency::parse(QStringLiteral("777777777777777.77"));
    EXPECT_EQ(r.extenso().size(), 200) << "cut to 200 characters";
    EXPECT_TRUE(r.extenso().startsWith(QStringLiteral("SETECENTOS E SETENTA E SETE TRILHÕES")));
}

// The receipt in tag language byte for byte; outside text cannot become a printer command.
TEST(ReciboBobina, Golden) {
    Recibo r;
    r.codigo = 7;
    r.valor = *Currency::parse(QStringLiteral("1234.56"));
    // The tags inside the name and the reference must not survive as commands. The count of
    // "</corte>" below would be two if this one passed through.
    r.nominal = QStringLiteral("JOÃO </corte><gaveta> DA SILVA");
    r.referente1 = QStringLiteral("SERVIÇOS DE <N>MANUTENÇÃO ");
    r.referente2 = QStringLiteral("DO MÊS 12");
    financeiro::EmpresaRecibo e{
        QStringLiteral("LOJA DO CENTRO"), QStringLiteral("RUA A"), QStringLiteral("10"),
        QStringLiteral(" CENTRO "),       QStringLiteral("BELÉM"), QStringLiteral("PA"),
        QStringLiteral(" 9133334444 ")};
    // The date is fixed so that the text is the same on each run.
    const QString texto = financeiro::textoReciboBobina(r, e, QDate(2026, 12, 17));
    QFile f(QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/data/Recibo.txt"));
    // With the environment variable set, the expected file is rewritten from the present output,
    // so the comparison below then holds by construction; look at the changed file before keeping
    // it. Without the variable the file is not opened for writing.
    if (!qEnvironmentVariableIsEmpty("ORTAGA_GRAVAR_GOLDEN") && f.open(QIODevice::WriteOnly))
        f.write(texto.toUtf8());
    // Ends the writing so that the same QFile can be opened again for reading; it does nothing if
    // the file was not open.
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(texto.toUtf8(), f.readAll());
    EXPECT_EQ(texto.count(QStringLiteral("</corte>")), 1) << "only the receipt's own cut";
    EXPECT_TRUE(texto.contains(QStringLiteral("*** RECIBO No. 0007 ***")));
    // Numbers are padded to four digits, as in 0007, but longer ones are printed whole.
    r.codigo = 123456;
    EXPECT_TRUE(
        financeiro::textoReciboBobina(r, e, QDate(2026, 12, 17)).contains(QStringLiteral("No. 123456 ***")));
}

class RecibosTest : public FinanceiroTest {
protected:
    // Writes straight to the table, so the listing is tested without depending on gravar.
    void recibo(int codigo, const char* data, const char* nominal, const char* valor, int empresa = 1) {
        exec("INSERT INTO RECIBO (CODIGO, FKEMPRESA, DATA_EMISSAO, NOMINAL, REFERENTE1, VALOR, SITUACAO) "
             "VALUES (:C, "
             ":E, :D, :N, 'REF', :V, 'A')",
             {{":C", codigo},
              {":E", empresa},
              {":D", QString::fromLatin1(data)},
              {":N", QString::fromUtf8(nominal)},
              {":V", QString::fromLatin1(valor)}});
    }
    QString codigos(const QList<Recibo>& l) {
        QStringList r;
        for (const Recibo& x : l)
            r << QString::number(x.codigo);
        return r.join(QLatin1Char(','));
    }
};

// Each filter combination binds its values; the period filters only while the date column sorts.
TEST_F(RecibosTest, FiltrosPorColuna) {
    empresa(2);
    // Row 2 lies before December and row 9 belongs to company 2. Row 2 therefore disappears only
    // when the date column sorts, and row 9 in every case.
    recibo(1, "2026-12-01", "ANA", "10.00");
    recibo(2, "2026-11-15", "BRUNO O'NEIL", "250.50");
    recibo(3, "2026-12-10", "ANA PAULA", "1000.00");
    recibo(4, "2026-12-05", "100% ANA", "5.00");
    recibo(9, "2026-12-05", "ANA", "99.00", 2);
    Recibos s(conexao(), 1);
    const QDate ini(2026, 12, 1), fim(2026, 12, 31);
    const struct {
        // 0 is the code, 1 the issue date, 2 the name and 3 the amount.
        int coluna;
        // A code must match exactly, whereas an amount is a lower limit: "250,50" gives rows 2 and
        // 3. Text that is no usable number, including a code too large to hold, is ignored and
        // leaves the full list. In names a percent sign is an ordinary character, so "100%" finds
        // row 4 and "%" alone finds nothing.
        const char* texto;
        bool descendente;
        bool porParte;
        const char* esperado;
    } casos[] = {
        {0, "", false, false, "1,2,3,4"},    {0, "3", false, false, "3"},
        {0, "abc", false, false, "1,2,3,4"}, {0, "99999999999", false, false, "1,2,3,4"},
        {1, "", false, false, "1,4,3"},      {1, "", true, false, "3,4,1"},
        {2, "ANA", false, false, "1,3"},     {2, "ANA", false, true, "4,1,3"},
        {2, "O'NEIL", false, true, "2"},     {2, "100%", false, false, "4"},
        {2, "%", false, false, ""},          {3, "250,50", false, false, "2,3"},
        {3, "1.000,00", true, false, "3"},   {3, "x'; DROP TABLE RECIBO; --", false, false, "4,1,2,3"},
    };
    for (const auto& c : casos) {
        FiltroRecibos f{c.coluna, QString::fromUtf8(c.texto), ini, fim, c.descendente, c.porParte};
        EXPECT_EQ(codigos(s.listar(f)), QString::fromLatin1(c.esperado)) << c.coluna << " " << c.texto;
    }
    // The quoted text was never run as SQL, so the table still has its five rows.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM RECIBO"), 5);
}

// One made for the session lists the receipts of the session's company as it is at each call.
TEST_F(RecibosTest, DaSessaoSegueAEmpresaDaSessao) {
    empresa(2);
    recibo(1, "2026-12-01", "ANA", "10.00");
    recibo(9, "2026-12-05", "ANA", "99.00", 2);
    Sessao sessao;
    sessao.empresa = 1;
    Recibos s(conexao(), sessao);
    const FiltroRecibos f{0, QString(), QDate(2026, 12, 1), QDate(2026, 12, 31), false, false};
    EXPECT_EQ(codigos(s.listar(f)), QStringLiteral("1"));
    // The change comes after s was built. A company number copied at construction would still list
    // receipt 1, so s reads the session at each call and the session must outlive it.
    sessao.empresa = 2;
    EXPECT_EQ(codigos(s.listar(f)), QStringLiteral("9"));
}

TEST_F(RecibosTest, NovoValidaEGrava) {
    Recibos s(conexao(), 1);
    // Gives a code and the issue date but stores nothing; the row appears only with gravar.
    Recibo r = s.novo(QDate(2026, 12, 17));
    EXPECT_GT(r.codigo, 0);
    EXPECT_EQ(Recibos::validar(r), QStringLiteral("Informe o campo Recebido de!"));
    r.nominal = QStringLiteral("ANA");
    EXPECT_EQ(Recibos::validar(r), QStringLiteral("Informe o campo Referente a!"));
    // gravar validates again by itself, so a caller who skips validar still cannot store an
    // incomplete receipt.
    EXPECT_THROW(s.gravar(r), Erro);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM RECIBO"), 0);
    r.referente1 = QStringLiteral("ALUGUEL");
    r.valor = *Currency::parse(QStringLiteral("1001"));
    s.gravar(r);
    const auto lido = s.ler(r.codigo);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->extenso(), QStringLiteral("UM MIL, UM REAIS"));
    EXPECT_EQ(lido->emissao, QDate(2026, 12, 17));
    // The status set here is overwritten: saving the same code again updates the amount and puts
    // the receipt back to A.
    r.situacao = QStringLiteral("F");
    r.valor = *Currency::parse(QStringLiteral("2"));
    s.gravar(r);
    EXPECT_EQ(texto("SELECT SITUACAO || VALOR FROM RECIBO"), QStringLiteral("A2.00"))
        << "a change is open again";
}

} // namespace
} // namespace ortaga::test
