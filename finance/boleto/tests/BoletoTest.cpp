/*
 * Checks the slips and remittance files of the bank modules against values fixed in the tests.
 * Small builders make a beneficiary per bank and sample titles; the slip tests pass them through
 * codigoBarras(), linhaDigitavel() and nossoNumeroImpresso(), and a second set of check digit
 * routines verifies the same output. The remittance tests put two titles in a Remessa, run
 * gerarRemessa() and compare the bytes with golden files and with chosen columns. Dates, numbers
 * and keys are constants so that those bytes repeat from run to run. The last test rewrites the
 * golden files and is skipped unless an environment variable asks for it.
 */
#include "BancosCobranca.h"
#include "Cnab.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace ortaga;
using namespace ortaga::boleto;

namespace {

// ---- independent checks of the collection standard ----

int mod10(const QString& s) {
    // Check digit of one field of the typed line: weights 2 and 1 alternate from the right, and
    // the digits of each product are added. For 001905009 the products 18, 5, 9 and 2 count as 9 +
    // 5 + 9 + 2 = 25, and the digit is 5.
    int soma = 0;
    bool dois = true;
    // Starts at the last digit because the weight 2 belongs there whatever the length: the first
    // field has 9 digits to check and the other two have 10.
    for (qsizetype i = s.size() - 1; i >= 0; --i, dois = !dois) {
        const int p = s.at(i).digitValue() * (dois ? 2 : 1);
        soma += p / 10 + p % 10;
    }
    // The outer remainder turns 10 into 0 when the sum is already a multiple of ten.
    return (10 - soma % 10) % 10;
}

// General digit of the bar code, computed over the other 43 digits. In the published example below
// the weighted sum is 712, the remainder by 11 is 8, and the digit is 3.
int dvGeral(const QString& s43) {
    int soma = 0;
    int peso = 2;
    for (qsizetype i = s43.size() - 1; i >= 0; --i) {
        soma += s43.at(i).digitValue() * peso;
        // The weights run from 2 to 9 starting at the right and then begin again at 2.
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int d = 11 - soma % 11;
    // Results of 10 and 11 do not fit one column and become 1, so this digit does not come out as
    // 0.
    return d == 0 || d > 9 ? 1 : d;
}

// The typed line read back: its three checked fields, the general digit and factor with value, each at the
// bar code's positions.
void conferir(const QString& cb, const QString& linha, const std::string& caso) {
    // Counting from 0, the bar code holds the bank at 0 to 2, the currency at 3, the general digit
    // at 4, the factor at 5 to 8, the value at 9 to 18 and the free field at 19 to 43. A wrong
    // length ends this helper, since the cuts below would mean nothing, but the calling test goes
    // on to its next case.
    ASSERT_EQ(cb.size(), 44) << caso;
    EXPECT_EQ(cb.mid(3, 1), QStringLiteral("9")) << caso << ": moeda real";
    // The digit is taken out before the calculation, because it does not count towards itself.
    EXPECT_EQ(cb.mid(4, 1).toInt(), dvGeral(cb.left(4) + cb.mid(5))) << caso;
    QString d = linha;
    d.remove(QLatin1Char('.')).remove(QLatin1Char(' '));
    ASSERT_EQ(d.size(), 47) << caso;
    // The checked fields have 10, 11 and 11 digits, each ending in its own check digit. They fill
    // positions 0 to 31, which leaves the general digit at 32 and the factor with the value from
    // 33 on.
    const QString campos[] = {d.left(10), d.mid(10, 11), d.mid(21, 11)};
    for (const QString& c : campos)
        EXPECT_EQ(c.right(1).toInt(), mod10(c.left(c.size() - 1))) << caso << ": " << c.toStdString();
    // The first field holds the bank and currency followed by the first five digits of the free
    // field; the next two fields carry its remaining twenty. The typed line therefore has the free
    // field before the general digit, unlike the bar code.
    EXPECT_EQ(campos[0].left(4) + campos[0].mid(4, 5), cb.left(4) + cb.mid(19, 5)) << caso;
    EXPECT_EQ(campos[1].left(10), cb.mid(24, 10)) << caso;
    EXPECT_EQ(campos[2].left(10), cb.mid(34, 10)) << caso;
    EXPECT_EQ(d.mid(32, 1), cb.mid(4, 1)) << caso;
    EXPECT_EQ(d.mid(33), cb.mid(5, 14)) << caso;
}

// The agency, account and codes vary by bank, while the name and CNPJ are the same for all. An
// empty text stands for a setting the bank's case leaves blank, as the modality does by default.
Cedente cedente(const char* agencia, const char* agenciaDigito, const char* conta, const char* contaDigito,
                const char* codigo, const char* convenio, const char* modalidade = "") {
    Cedente c;
    c.nome = QStringLiteral("Loja Ação Ltda");
    c.cnpjCpf = QStringLiteral("11.222.333/0001-81");
    c.agencia = QString::fromLatin1(agencia);
    c.agenciaDigito = QString::fromLatin1(agenciaDigito);
    c.conta = QString::fromLatin1(conta);
    c.contaDigito = QString::fromLatin1(contaDigito);
    c.codigoCedente = QString::fromLatin1(codigo);
    c.convenio = QString::fromLatin1(convenio);
    c.modalidade = QString::fromLatin1(modalidade);
    return c;
}

// The beneficiary of each bank in these tests.
Cedente cedenteDe(int banco) {
    // Keyed by the bank's number, so charge types that share a module share a beneficiary.
    // Expected bar codes, manual columns and golden files all contain these values, so changing
    // one here means working those out again. An unlisted number gives an empty Cedente.
    switch (banco) {
    case 1:
        return cedente("1234", "5", "98765", "4", "", "1234567", "019");
    case 237:
        return cedente("1234", "5", "98765", "4", "4567890", "");
    case 341:
        return cedente("0057", "", "12345", "7", "", "");
    case 104:
        return cedente("1234", "5", "", "", "005507", "");
    case 33:
        return cedente("1234", "5", "012345678", "9", "1234567", "123400012345678");
    case 748:
        return cedente("0100", "02", "12345", "6", "12345", "");
    case 756:
        return cedente("4133", "0", "12345678", "9", "163570", "", "01");
    case 41:
        return cedente("1102", "", "1234567", "8", "9000150", "");
    }
    return {};
}

// The document date is fixed at 1 February 2025, which is why the Sicredi numbers expected in
// these tests begin with 25. The value must be a text Currency::parse() accepts, because the
// result is dereferenced directly.
Titulo titulo(const QString& nossoNumero, const char* valor, const QDate& vencimento,
              const QString& carteira) {
    Titulo t;
    t.numeroDocumento = nossoNumero;
    t.nossoNumero = nossoNumero;
    t.valor = *Currency::parse(QString::fromLatin1(valor));
    t.vencimento = vencimento;
    t.dataDocumento = QDate(2025, 2, 1);
    t.carteira = carteira;
    t.especieDoc = QStringLiteral("DM");
    // Accents and a line break are here on purpose. In the files the name must read "JOSE DA
    // CONCEICAO  FILHO", with two blanks where the CR and LF were, because a raw line break would
    // split the record.
    t.sacado.nome = QStringLiteral("José da Conceição\r\nFILHO");
    t.sacado.cnpjCpf = QStringLiteral("123.456.789-09");
    t.sacado.endereco = QStringLiteral("Rua das Flores");
    t.sacado.numero = QStringLiteral("10");
    t.sacado.bairro = QStringLiteral("Umarizal");
    t.sacado.cidade = QStringLiteral("Belém");
    t.sacado.uf = QStringLiteral("PA");
    t.sacado.cep = QStringLiteral("66.055-000");
    return t;
}

const QDate kAntes(2025, 2, 21);  // last factor of the first cycle, 9999
const QDate kVirada(2025, 2, 22); // factor 1000 again
// This is 381 days after the restart, so the factor is 1381, the digits seen after the general
// digit in the expected codes that use this date.
const QDate kDepois(2026, 3, 10);

// A file that cannot be opened gives an empty array, and the comparison with the generated bytes
// then fails. The directory is a macro joined to the literal at compile time, so it must itself be
// a string literal.
QByteArray golden(const QString& nome) {
    QFile f(QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/data/") + nome);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace

// The example of the collection standard (a Banco do Brasil slip of a 6-digit agreement, 31/12/2007, R$
// 1,00): the module builds the same 44 digits from its pieces.
TEST(CodigoBarras, ExemploPublicado) {
    // The free field is agreement 050094, number 01448, agency 1606, account 06809350 and wallet
    // 31, 25 digits in all. The last check of this test rebuilds it from exactly those settings.
    const QString cb = QStringLiteral("00193373700000001000500940144816060680935031");
    EXPECT_EQ(digitoCodigoBarras(cb.left(4) + cb.mid(5)), 3);
    EXPECT_EQ(linhaDigitavel(cb), QStringLiteral("00190.50095 40144.816069 06809.350314 3 37370000000100"));
    // This text is the same code without its last digit. The next check has the right length but
    // ends in a letter, so the length and the characters are refused separately.
    EXPECT_THROW(linhaDigitavel(QStringLiteral("0019337370000000100050094014481606068093503")), ErroBoleto);
    EXPECT_THROW(linhaDigitavel(cb.left(43) + QLatin1Char('x')), ErroBoleto);
    EXPECT_THROW(linhaDigitavel(cb.left(43) + QLatin1Char('\n')), ErroBoleto) << "a line break is no digit";
    Titulo t = titulo(QStringLiteral("01448"), "1.00", QDate(2007, 12, 31), QStringLiteral("31"));
    EXPECT_EQ(codigoBarras(BancoDoBrasil(), cedente("1606", "", "06809350", "", "", "050094"), t), cb);
}

TEST(CodigoBarras, FatorDeVencimentoReiniciaEm2025) {
    // The factor grows by one a day from 1000 to 9999 and then returns to 1000. The pairs sit on
    // both sides of each turn: 21 and 22 February 2025, then 13 and 14 October 2049. In the
    // middle, 17 December 2026 is 663 days after the restart and gives 1663.
    const struct {
        QDate data;
        int fator;
    } casos[] = {
        {QDate(2000, 7, 3), 1000},   {QDate(2000, 7, 4), 1001},   {QDate(2025, 2, 21), 9999},
        {QDate(2025, 2, 22), 1000},  {QDate(2025, 2, 23), 1001},  {QDate(2026, 12, 17), 1663},
        {QDate(2049, 10, 13), 9999}, {QDate(2049, 10, 14), 1000},
    };
    for (const auto& c : casos)
        EXPECT_EQ(fatorVencimento(c.data), c.fator) << c.data.toString().toStdString();
    // A title without a due date must be refused rather than given some factor, and so must a date
    // before the first cycle.
    EXPECT_THROW(fatorVencimento(QDate()), ErroBoleto);
    EXPECT_THROW(fatorVencimento(QDate(1999, 1, 1)), ErroBoleto);
}

// Per bank: the slip's 44 digits, its typed line and its own number as printed, due before and after the
// factor's restart. The expected digits were worked out from each bank's slip rules apart from this code.
TEST(CodigoBarras, TabelaDosBancos) {
    // caso labels the failure messages and tipo is the charge type as it is configured, so several
    // names can lead to one module. The first row reads 001, 9, general digit 5, factor 9999,
    // value 0000015025 and then the free field: six zeros, agreement 1234567, number 0000017123
    // and wallet 17.
    const struct {
        const char* caso;
        const char* tipo;
        const char* carteira;
        const char* nossoNumero;
        const char* valor;
        QDate vencimento;
        const char* codigo;
        const char* linha;
        const char* impresso;
        const char* convenio; // overrides the bank's agreement when set
    } casos[] = {
        {"bb convênio 7", "cobBancoDoBrasil", "17", "17123", "150.25", kAntes,
         "00195999900000150250000001234567000001712317",
         "00190.00009 01234.567004 00017.123175 5 99990000015025", "12345670000017123", nullptr},
        // Ten digits after a 7-digit agreement: wallet 17 and a slip number above 99999.
        {"bb convênio 7 número grande", "cobBancoDoBrasil", "17", "1712345678", "1234.56", kDepois,
         "00191138100001234560000001234567171234567817",
         "00190.00009 01234.567178 12345.678176 1 13810000123456", "12345671712345678", nullptr},
        {"bb convênio 6", "cobBancoDoBrasilSICOOB", "17", "17123", "1.00", kVirada,
         "00191100000000001001234561712312340009876517",
         "00191.23454 61712.312349 00098.765175 1 10000000000100", "12345617123-7", "123456"},
        {"bb convênio 4", "cobBancoDoBrasilWS", "18", "1712345", "9.99", kDepois,
         "00193138100000009991234171234512340009876518",
         "00191.23413 71234.512342 00098.765183 3 13810000000999", "12341712345-6", "1234"},
        {"bradesco", "cobBradesco", "09", "123", "150.25", kAntes,
         "23792999900000150251234090000000012300987650",
         "23791.23405 90000.000019 23009.876501 2 99990000015025", "09/00000000123-9", nullptr},
        {"bradesco valor máximo", "cobBradescoSICOOB", "09", "99999999999", "99999999.99", kDepois,
         "23799138199999999991234099999999999900987650",
         "23791.23405 99999.999990 99009.876501 9 13819999999999", "09/99999999999-9", nullptr},
        {"itaú", "cobItau", "110", "12345678", "150.25", kAntes,
         "34198999900000150251101234567880057123457000",
         "34191.10121 34567.880058 71234.570001 8 99990000015025", "110/12345678-8", nullptr},
        {"itaú carteira sem conta no dac", "cobItau", "126", "123", "0.10", kDepois,
         "34192138100000000101260000012330057123457000",
         "34191.26002 00012.330056 71234.570001 2 13810000000010", "126/00000123-3", nullptr},
        {"caixa", "cobCaixaEconomica", "RG", "123", "150.25", kAntes,
         "10492999900000150250055077000100040000001235",
         "10490.05505 77000.100048 00000.012351 2 99990000015025", "14/000000000000123-1", nullptr},
        {"caixa sicob", "cobCaixaSicob", "RG", "999999999999999", "1234.56", kDepois,
         "10491138100001234560055077999199949999999995",
         "10490.05505 77999.199944 99999.999958 1 13810000123456", "14/999999999999999-0", nullptr},
        {"santander", "cobSantander", "101", "566612457800", "150.25", kAntes,
         "03395999900000150259123456756661245780020101",
         "03399.12347 56756.661247 57800.201014 5 99990000015025", "566612457800-2", nullptr},
        {"santander número curto", "cobSantander", "101", "123", "1234.56", kDepois,
         "03396138100001234569123456700000000012360101",
         "03399.12347 56700.000005 00123.601015 6 13810000123456", "000000000123-6", nullptr},
        {"sicredi", "cobSicred", "1", "3", "150.25", kAntes, "74892999900000150251125200003901000212345100",
         "74891.12529 00003.901006 02123.451003 2 99990000015025", "25/200003-9", nullptr},
        {"sicoob", "cobBancoSicoob", "1", "1", "150.25", kAntes,
         "75698999900000150251413301016357000000019001",
         "75691.41331 01016.357004 00000.190017 8 99990000015025", "0000001-9", nullptr},
        {"bancoob", "cobBancoob", "1", "1234567", "1234.56", kDepois,
         "75698138100001234561413301016357012345670001",
         "75691.41331 01016.357012 23456.700014 8 13810000123456", "1234567-0", nullptr},
        {"banrisul", "cobBanrisul", "1", "9274", "150.25", kAntes,
         "04198999900000150252111029000150000092744028",
         "04192.11107 29000.150002 00927.440289 8 99990000015025", "00009274-22", nullptr},
        {"banrisul número curto", "cobBanrisul", "1", "123", "1234.56", kDepois,
         "04199138100001234562111029000150000001234006",
         "04192.11107 29000.150002 00012.340063 9 13810000123456", "00000123-00", nullptr},
    };
    for (const auto& c : casos) {
        const auto banco = bancoDoTipo(QString::fromLatin1(c.tipo));
        // The beneficiary is chosen by the number of the module found, so an alias such as
        // "cobBancoob" is tested with the same settings as the main type.
        Cedente ced = cedenteDe(banco->numero());
        // Just the rows with agreements of 6 and 4 digits set this. The length of the agreement
        // changes how the own number is composed, so those rows need another agreement with the
        // same account.
        if (c.convenio)
            ced.convenio = QString::fromLatin1(c.convenio);
        const Titulo t = titulo(QString::fromLatin1(c.nossoNumero), c.valor, c.vencimento,
                                QString::fromLatin1(c.carteira));
        const QString cb = codigoBarras(*banco, ced, t);
        EXPECT_EQ(cb, QString::fromLatin1(c.codigo)) << c.caso;
        // The line is built from the bar code just computed, not from the expected one, so a wrong
        // bar code shows up here as a second failure of the same case.
        EXPECT_EQ(linhaDigitavel(cb), QString::fromLatin1(c.linha)) << c.caso;
        EXPECT_EQ(banco->nossoNumeroImpresso(ced, t), QString::fromUtf8(c.impresso)) << c.caso;
        // Takes the typed line from the table rather than the computed one, so a mistyped row is
        // caught by its own check digits too.
        conferir(cb, QString::fromLatin1(c.linha), c.caso);
    }
    // Sicredi's own number takes the title's year.
    Titulo t = titulo(QStringLiteral("99999"), "1234.56", kDepois, QStringLiteral("1"));
    // Moving just the document date into 2026 turns the leading 25 into 26, although the title is
    // still due on the same day. The number 99999 is also the largest that fits the five digits.
    t.dataDocumento = QDate(2026, 1, 5);
    EXPECT_EQ(codigoBarras(Sicredi(), cedenteDe(748), t),
              QStringLiteral("74896138100001234561126299999301000212345102"));
    EXPECT_EQ(Sicredi().nossoNumeroImpresso(cedenteDe(748), t), QStringLiteral("26/299999-3"));
}

// Check digits the banks' manuals print as examples.
TEST(CodigoBarras, DigitosDosManuais) {
    // The digit is compared as text because it can be a letter: own number 1 in the same wallet
    // gives "P".
    EXPECT_EQ(Bradesco::digitoNossoNumero(QStringLiteral("19"), QStringLiteral("00000000002")),
              QStringLiteral("8"));
    EXPECT_EQ(Bradesco::digitoNossoNumero(QStringLiteral("19"), QStringLiteral("00000000001")),
              QStringLiteral("P"));
    // Itaú: agency 0057, account 12345-7, wallet 110, own number 12345678-8.
    const Cedente itau = cedenteDe(341);
    // The account digit is calculated from the agency and account, and here it matches the 7 typed
    // in the settings. NumerosForaDoCampo covers the case where the two disagree.
    EXPECT_EQ(Itau::dacConta(itau), QStringLiteral("7"));
    EXPECT_EQ(Itau().agenciaCodigo(itau), QStringLiteral("0057 / 12345-7"));
    EXPECT_EQ(Santander::digitoNossoNumero(QStringLiteral("566612457800")), QStringLiteral("2"));
    EXPECT_EQ(Banrisul::numeroControle(QStringLiteral("00009274")), QStringLiteral("22"));
    EXPECT_EQ(Caixa().agenciaCodigo(cedenteDe(104)), QStringLiteral("1234 / 005507-7"));
    const struct {
        int banco;
        const char* numero;
    } digitos[] = {{1, "001-9"},  {237, "237-2"}, {341, "341-7"}, {104, "104-0"},
                   {33, "033-7"}, {748, "748-X"}, {756, "756-0"}, {41, "041-8"}};
    // The bank's number is shown with three digits, a hyphen and a check character, which for 748
    // is an X. That is why these values are compared as text.
    for (const auto& [tipo, numero] :
         std::initializer_list<std::pair<const char*, const char*>>{{"cobBancoDoBrasil", "001-9"},
                                                                    {"cobBradesco", "237-2"},
                                                                    {"cobItau", "341-7"},
                                                                    {"cobCaixaEconomica", "104-0"},
                                                                    {"cobSantander", "033-7"},
                                                                    {"cobSicred", "748-X"},
                                                                    {"cobBancoSicoob", "756-0"},
                                                                    {"cobBanrisul", "041-8"}})
        EXPECT_EQ(bancoDoTipo(QString::fromLatin1(tipo))->numeroComDigito(), QString::fromLatin1(numero))
            << tipo;
    (void)digitos;
}

// The room of the own number follows the agreement and the bank; a number that does not fit is refused,
// never cut. A typed account digit that Itaú's rule does not give is refused too.
TEST(CodigoBarras, NumerosForaDoCampo) {
    const Cedente bb7 = cedenteDe(1);
    Cedente bb6 = bb7;
    bb6.convenio = QStringLiteral("123456");
    // With 7 digits of agreement, 10 of the 17 digits are left for the own number. With 6 digits
    // the number has 11 in all, which leaves 5. The limits tested below follow from these two
    // sizes.
    EXPECT_EQ(BancoDoBrasil().tamanhoNossoNumero(bb7), 10);
    EXPECT_EQ(BancoDoBrasil().tamanhoNossoNumero(bb6), 5);
    // Wallet 17 is the default because the first checks use it; the other banks pass their own, so
    // that the refusal comes from the number under test and not from the wallet.
    const auto t = [](const char* nn, const char* carteira = "17") {
        return titulo(QString::fromLatin1(nn), "10.00", kDepois, QString::fromLatin1(carteira));
    };
    // Eight digits fit the room of ten. The next two checks go one past the limit: 11 digits for
    // the agreement of 7, and 6 digits for the agreement of 6.
    EXPECT_NO_THROW(codigoBarras(BancoDoBrasil(), bb7, t("17100000")));
    EXPECT_THROW(codigoBarras(BancoDoBrasil(), bb7, t("17123456789")), ErroBoleto);
    EXPECT_THROW(codigoBarras(BancoDoBrasil(), bb6, t("171234")), ErroBoleto);
    Cedente bb3 = bb7;
    // An agreement of three digits has no own number rule to follow, so even the short number 1 is
    // refused.
    bb3.convenio = QStringLiteral("123");
    EXPECT_THROW(codigoBarras(BancoDoBrasil(), bb3, t("1")), ErroBoleto);
    EXPECT_THROW(codigoBarras(Itau(), cedenteDe(341), t("123456789", "109")), ErroBoleto);
    EXPECT_THROW(codigoBarras(Itau(), cedenteDe(341), t("1", "198")), ErroBoleto) << "special wallet";
    Cedente itauErrado = cedenteDe(341);
    // The calculated digit for this agency and account is 7, so a typed 3 means that one of the
    // settings is wrong. Refusing it stops slips from being issued for another account.
    itauErrado.contaDigito = QStringLiteral("3");
    EXPECT_THROW(codigoBarras(Itau(), itauErrado, t("1", "109")), ErroBoleto);
    // Each of these numbers is one digit longer than its bank allows: 6 against 5 here, then 8
    // against 7 and 16 against 15. The wallet 555 is refused for not being one the bank's module
    // accepts.
    EXPECT_THROW(codigoBarras(Sicredi(), cedenteDe(748), t("100000", "1")), ErroBoleto);
    EXPECT_THROW(codigoBarras(Sicoob(), cedenteDe(756), t("12345678", "1")), ErroBoleto);
    EXPECT_THROW(codigoBarras(Caixa(), cedenteDe(104), t("1234567890123456", "RG")), ErroBoleto);
    EXPECT_THROW(codigoBarras(Santander(), cedenteDe(33), t("1", "555")), ErroBoleto);
    EXPECT_THROW(codigoBarras(Banrisul(), cedenteDe(41), t("123456789", "1")), ErroBoleto);
    BancoDoBrasil bb;
    EXPECT_THROW(codigoBarras(bb, bb7, titulo(QStringLiteral("1"), "-1.00", kDepois, QStringLiteral("17"))),
                 ErroBoleto);
    // The value has 10 columns counted in cents. 99999999.99 fills them in the table above, and
    // 100000000.00 would need 11.
    EXPECT_THROW(
        codigoBarras(bb, bb7, titulo(QStringLiteral("1"), "100000000.00", kDepois, QStringLiteral("17"))),
        ErroBoleto);
}

TEST(Cobranca, TiposELayouts) {
    // The size and both ends of the list are pinned, so adding or removing a type has to be done
    // here as well. The count of types without a module below uses the same 66.
    EXPECT_EQ(tiposCobranca().size(), 66);
    EXPECT_EQ(tiposCobranca().first(), QStringLiteral("cobNenhum"));
    EXPECT_EQ(tiposCobranca().last(), QStringLiteral("cobBancoAsaas"));
    // Fourteen types lead to eight bank numbers. A type added to a module belongs here too, or the
    // count at the end of the loop no longer matches.
    const std::pair<const char*, int> modulos[] = {{"cobBancoDoBrasil", 1},   {"cobBancoDoBrasilAPI", 1},
                                                   {"cobBancoDoBrasilWS", 1}, {"cobBancoDoBrasilSICOOB", 1},
                                                   {"cobBradesco", 237},      {"cobBradescoSICOOB", 237},
                                                   {"cobItau", 341},          {"cobCaixaEconomica", 104},
                                                   {"cobCaixaSicob", 104},    {"cobSantander", 33},
                                                   {"cobSicred", 748},        {"cobBancoSicoob", 756},
                                                   {"cobBancoob", 756},       {"cobBanrisul", 41}};
    for (const auto& [tipo, numero] : modulos) {
        EXPECT_TRUE(tiposCobranca().contains(QString::fromLatin1(tipo))) << tipo;
        EXPECT_EQ(bancoDoTipo(QString::fromLatin1(tipo))->numero(), numero) << tipo;
        EXPECT_TRUE(tipoSuportado(QString::fromLatin1(tipo))) << tipo;
    }
    int semModulo = 0;
    for (const QString& tipo : tiposCobranca()) {
        // "cobNenhum" is left out because it stands for no collection at all: it has no module and
        // is not one of the types the notice is about.
        if (tipoSuportado(tipo) || tipo == QLatin1String("cobNenhum"))
            continue;
        ++semModulo;
        const AvisoConfiguracao a = avisoConfiguracao(tipo, LayoutRemessa::Cnab240, {});
        EXPECT_EQ(a.texto,
                  QStringLiteral("O tipo de cobrança %1 ainda não emite boletos neste sistema.").arg(tipo));
        // The notice must block the configuration, and asking for the module must throw, so a type
        // without one is stopped both in the settings and when a slip is issued.
        EXPECT_TRUE(a.impede);
        EXPECT_THROW(bancoDoTipo(tipo), ErroBoleto);
    }
    // 66 types, less "cobNenhum" and the 14 with a module, leave 51. The two groups must add up,
    // so a type that gains a module without a row above fails here.
    EXPECT_EQ(semModulo, 66 - 1 - int(std::size(modulos)));
    EXPECT_THROW(bancoDoTipo(QString()), ErroBoleto);
    // A bank with a module shows what its fields mean; the Banco do Brasil's CNAB 400 needs a 7-digit
    // agreement.
    const AvisoConfiguracao sicredi =
        avisoConfiguracao(QStringLiteral("cobSicred"), LayoutRemessa::Cnab400, {});
    EXPECT_TRUE(sicredi.texto.startsWith("Sicredi:"));
    // The beneficiary passed is empty, and the hint still does not block: it explains the fields
    // and does not demand that they be filled.
    EXPECT_FALSE(sicredi.impede);
    Cedente bb6 = cedenteDe(1);
    bb6.convenio = QStringLiteral("123456");
    const AvisoConfiguracao bb =
        avisoConfiguracao(QStringLiteral("cobBancoDoBrasil"), LayoutRemessa::Cnab400, bb6);
    EXPECT_TRUE(bb.texto.contains(QStringLiteral("CNAB 400")));
    EXPECT_TRUE(bb.impede);
    // The setting is matched exactly: lower case, a trailing blank or an unknown text all give
    // CNAB 240, which is thus the default for an empty setting.
    for (const char* s : {"CNAB 240", "", "cnab 400", "CNAB 400 ", "qualquer"})
        EXPECT_EQ(layoutDe(QString::fromLatin1(s)), LayoutRemessa::Cnab240) << s;
    EXPECT_EQ(layoutDe(QStringLiteral("CNAB 400")), LayoutRemessa::Cnab400);
}

TEST(Campos, TextoENumero) {
    // A text field is upper case without accents, filled with blanks on the right. CR and LF
    // become one blank each, so the eight characters still take eight columns.
    EXPECT_EQ(textoCampo(QStringLiteral("Ação\r\nçé"), 8), QStringLiteral("ACAO  CE"));
    EXPECT_EQ(textoCampo(QStringLiteral("abc"), 5), QStringLiteral("ABC  "));
    // Text that is too long is cut, unlike a number, which is refused. A shortened name is still
    // readable, while a shortened number would be a different number.
    EXPECT_EQ(textoCampo(QStringLiteral("abcdef"), 3), QStringLiteral("ABC"));
    // Latin-1 letters and the rest of Unicode lose their accents alike; what has no ASCII letter is a blank.
    EXPECT_EQ(textoCampo(QStringLiteral("ÀÉÎÕÜ çñ ÿßª×"), 13), QStringLiteral("AEIOU CN Y   "));
    // Characters with no ASCII letter must still leave the field at its exact width, because one
    // column more or less would move every field after it in the record.
    EXPECT_EQ(textoCampo(QStringLiteral("Ŝão Ωa\u0301😀x"), 10), QStringLiteral("SAO  A  X "));
    EXPECT_EQ(numeroCampo(QStringLiteral("42"), 5, QStringLiteral("X")), QStringLiteral("00042"));
    // Leading zeros do not count towards the size: "00042" fits 2 columns because its value does.
    EXPECT_EQ(numeroCampo(QStringLiteral("00042"), 2, QStringLiteral("X")), QStringLiteral("42"));
    try {
        // The error has to name the field, since the user sees the message and must know which
        // setting to correct. FAIL() is reached just when nothing was thrown.
        numeroCampo(QStringLiteral("123456"), 5, QStringLiteral("Nosso Número"));
        FAIL();
    } catch (const ErroBoleto& e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("Nosso Número"))) << e.what();
    }
    // A letter among the digits is refused rather than dropped, because "12a" read as 12 would
    // pass for a valid number.
    EXPECT_THROW(numeroCampo(QStringLiteral("12a"), 5, QStringLiteral("X")), ErroBoleto);
    // The kind of registration follows from the number of digits: 11 is a CPF and gives 1, 14 is a
    // CNPJ and gives 2. Twelve digits are neither and are refused.
    EXPECT_EQ(tipoInscricao(QStringLiteral("12345678909")), QLatin1Char('1'));
    EXPECT_EQ(tipoInscricao(QStringLiteral("11222333000181")), QLatin1Char('2'));
    EXPECT_THROW(tipoInscricao(QStringLiteral("123456789012")), ErroBoleto);
}

// ---- remittances ----

namespace {

// One bank's input for the remittance tests. Its number picks both the beneficiary in cedenteDe()
// and the name of the golden file.
struct BancoRemessa {
    const char* tipo;
    int numero;
    const char* carteira;
    const char* nossoNumeroA; // the shop's numbers of the two titles
    const char* nossoNumeroB;
};

// Later tests take kBancos[0] as Banco do Brasil, so that row has to stay first. Its own numbers
// already begin with the wallet, 17 and then 123, while the other rows give the bare number.
const BancoRemessa kBancos[] = {
    {"cobBancoDoBrasil", 1, "17", "17123", "17124"}, {"cobBradesco", 237, "09", "123", "124"},
    {"cobItau", 341, "109", "123", "124"},           {"cobCaixaEconomica", 104, "RG", "123", "124"},
    {"cobSantander", 33, "101", "123", "124"},       {"cobSicred", 748, "1", "123", "124"},
    {"cobBancoSicoob", 756, "1", "123", "124"},      {"cobBanrisul", 41, "1", "123", "124"},
};

// The two titles differ so that both branches of a field get used: a payer with CPF and one with
// CNPJ, an address with a house number and one without, and no instruction against instruction 50.
// Their values, 150.00 and 1234.56, add up to the 138456 that the trailers with a total must show.
Remessa remessa(const BancoRemessa& b, LayoutRemessa layout) {
    Remessa r;
    r.layout = layout;
    r.sequencia = 7;
    r.chave = 31;
    r.geracao = QDateTime(QDate(2026, 12, 17), QTime(10, 20, 30));
    r.cedente = cedenteDe(b.numero);
    Titulo a = titulo(QString::fromLatin1(b.nossoNumeroA), "150.00", QDate(2027, 1, 15),
                      QString::fromLatin1(b.carteira));
    Titulo c = titulo(QString::fromLatin1(b.nossoNumeroB), "1234.56", QDate(2027, 2, 15),
                      QString::fromLatin1(b.carteira));
    c.sacado.nome = QStringLiteral("Comércio Norte S/A");
    c.sacado.cnpjCpf = QStringLiteral("11.444.777/0001-61");
    c.sacado.numero = QString();
    c.instrucao1 = QStringLiteral("50");
    // Bank 33 gets a single digit here, and its manual row expects it as "02" in columns 159 and
    // 160 of the second title.
    c.instrucao2 = b.numero == 33 ? QStringLiteral("2") : QStringLiteral("00");
    r.titulos = {a, c};
    return r;
}

// Gives for example "remessa-001-cnab240.rem", with the bank in three digits. The comparing test
// and the one that rewrites the files both use it, so they cannot drift to different names.
QString nomeGolden(const BancoRemessa& b, LayoutRemessa layout) {
    return QStringLiteral("remessa-%1-cnab%2.rem")
        .arg(b.numero, 3, 10, QLatin1Char('0'))
        .arg(layout == LayoutRemessa::Cnab400 ? 400 : 240);
}

// A field of the bank's manual: record (0 the header; -1 the last record), first and last column, what it
// holds ("" only checks digits), and whether it is a number field.
struct Posicao {
    // The number is an index into the lines of the file, so it counts titles and segments too, and
    // -1 saves knowing how many there are.
    int registro;
    int de, ate;
    const char* esperado;
    // Text fields must say false, or their letters and blanks fail the digit check. A field that
    // is all digits can keep the default even where the layout declares it as text.
    bool numerico = true;
};

// The chosen columns explain a failure in terms of a field, which the comparison with a golden
// file alone would not.
struct Manual {
    int banco;
    LayoutRemessa layout;
    std::vector<Posicao> campos;
};

using L = LayoutRemessa;

// Positions as the manuals print them. In CNAB 240 the records are: 0 file header, 1 lot header, 2 P and
// 3 Q of the first title, 4 P and 5 Q of the second, 6 lot trailer, 7 file trailer.
const std::vector<Manual>& manuais() {
    // The lot trailer's 000006 counts the lot header, four segments and the trailer itself; the
    // file trailer's 000008 adds the two file records. In CNAB 400 the trailer's sequence is
    // 000004: header, two titles, trailer. For bank 748 the own number 252001230 is year 25, the
    // fixed 2, number 00123 and digit 0. An empty expected value checks the digits without fixing
    // the number.
    static const std::vector<Manual> m = {
        {1,
         L::Cnab240,
         {{0, 1, 8, "00100000"},
          {0, 18, 18, "2"},
          {0, 19, 32, "11222333000181"},
          {0, 33, 41, "001234567"},
          {0, 42, 45, "0014", false},
          {0, 46, 47, "17"},
          {0, 48, 50, "019"},
          {0, 53, 57, "01234"},
          {0, 59, 70, "000000098765"},
          {0, 143, 143, "1"},
          {0, 144, 151, "17122026"},
          {0, 158, 163, "000007"},
          {1, 9, 9, "R", false},
          {1, 184, 191, "00000007"},
          {2, 14, 14, "P", false},
          {2, 38, 57, "12345670000017123   ", false},
          {2, 58, 58, "7"},
          {2, 78, 85, "15012027"},
          {2, 86, 100, "000000000015000"},
          {2, 107, 108, "02"},
          {2, 110, 117, "01022025"},
          {3, 14, 14, "Q", false},
          {3, 18, 18, "1"},
          {3, 19, 33, "000012345678909"},
          {3, 34, 73, "JOSE DA CONCEICAO  FILHO                ", false},
          {3, 129, 136, "66055000"},
          {5, 18, 33, "2011444777000161"},
          {6, 18, 23, "000006"},
          {6, 24, 29, "000002"},
          {6, 30, 46, "00000000000138456"},
          {7, 4, 8, "99999"},
          {7, 18, 23, "000001"},
          {7, 24, 29, "000008"}}},
        {1,
         L::Cnab400,
         {{0, 1, 11, "01REMESSA01", false},
          {0, 27, 30, "1234"},
          {0, 32, 39, "00098765"},
          {0, 77, 94, "001BANCODOBRASIL  ", false},
          {0, 95, 100, "171226"},
          {0, 101, 107, "0000007"},
          {0, 130, 136, "1234567"},
          {0, 395, 400, "000001"},
          {1, 1, 1, "7"},
          {1, 2, 3, "02"},
          {1, 4, 17, "11222333000181"},
          {1, 18, 21, "1234"},
          {1, 23, 30, "00098765"},
          {1, 32, 38, "1234567"},
          {1, 64, 80, "12345670000017123"},
          {1, 92, 94, "019"},
          {1, 107, 108, "17"},
          {1, 109, 110, "01"},
          {1, 121, 126, "150127"},
          {1, 127, 139, "0000000015000"},
          {1, 140, 142, "001"},
          {1, 148, 149, "01"},
          {1, 219, 220, "01"},
          {1, 221, 234, "00012345678909"},
          {1, 327, 334, "66055000"},
          {2, 157, 158, "50"},
          {2, 219, 234, "0211444777000161"},
          {-1, 1, 1, "9"},
          {-1, 395, 400, "000004"}}},
        {237,
         L::Cnab400,
         {{0, 1, 26, "01REMESSA01COBRANCA       ", false},
          {0, 27, 46, "00000000000004567890"},
          {0, 77, 79, "237"},
          {0, 95, 100, "171226"},
          {0, 109, 110, "MX", false},
          {0, 111, 117, "0000007"},
          {0, 395, 400, "000001"},
          {1, 21, 36, "0009012340098765"},
          {1, 71, 81, "00000000123"},
          {1, 82, 82, "9", false},
          {1, 109, 110, "01"},
          {1, 121, 126, "150127"},
          {1, 127, 139, "0000000015000"},
          {1, 148, 149, "01"},
          {1, 157, 160, "0000"},
          {1, 219, 234, "0100012345678909"},
          {1, 327, 334, "66055000"},
          {1, 395, 400, "000002"},
          {2, 157, 158, "50"},
          {2, 219, 220, "02"},
          {-1, 1, 1, "9"},
          {-1, 395, 400, "000004"}}},
        {237,
         L::Cnab240,
         {{0, 1, 3, "237"},
          {0, 33, 52, "00000000000004567890"},
          {0, 53, 57, "01234"},
          {0, 164, 166, "084"},
          {2, 38, 40, "009"},
          {2, 41, 45, "00000"},
          {2, 46, 56, "00000000123"},
          {2, 86, 100, "000000000015000"},
          {3, 19, 33, "000012345678909"},
          {6, 18, 23, "000006"},
          {7, 24, 29, "000008"}}},
        {341,
         L::Cnab400,
         {{0, 27, 30, "0057"},
          {0, 33, 37, "12345"},
          {0, 38, 38, "7"},
          {0, 77, 94, "341BANCO ITAU SA  ", false},
          {1, 2, 17, "0211222333000181"},
          {1, 18, 21, "0057"},
          {1, 24, 29, "123457"},
          {1, 63, 70, "00000123"},
          {1, 84, 86, "109"},
          {1, 108, 108, "I", false},
          {1, 109, 110, "01"},
          {1, 121, 126, "150127"},
          {1, 127, 139, "0000000015000"},
          {1, 140, 142, "341"},
          {1, 148, 149, "01"},
          {1, 219, 234, "0100012345678909"},
          {1, 235, 264, "JOSE DA CONCEICAO  FILHO      ", false},
          {1, 327, 334, "66055000"},
          {-1, 1, 1, "9"},
          {-1, 395, 400, "000004"}}},
        {341,
         L::Cnab240,
         {{0, 1, 3, "341"},
          {0, 54, 57, "0057"},
          {0, 66, 70, "12345"},
          {0, 72, 72, "7"},
          {2, 19, 22, "0057"},
          {2, 31, 35, "12345"},
          {2, 37, 37, "7"},
          {2, 38, 40, "109"},
          {2, 41, 48, "00000123"},
          {2, 49, 49, ""},
          {2, 78, 85, "15012027"},
          {2, 86, 100, "000000000015000"},
          {3, 19, 33, "000012345678909"},
          {7, 24, 29, "000008"}}},
        {104,
         L::Cnab240,
         {{0, 1, 3, "104"},
          {0, 53, 57, "01234"},
          {0, 59, 64, "005507"},
          {0, 103, 132, "CAIXA ECONOMICA FEDERAL       ", false},
          {0, 158, 163, "000007"},
          {1, 34, 39, "005507"},
          {1, 54, 58, "01234"},
          {1, 60, 65, "005507"},
          {2, 18, 22, "01234"},
          {2, 24, 29, "005507"},
          {2, 41, 57, "14000000000000123"},
          {2, 63, 73, "123        ", false},
          {2, 78, 85, "15012027"},
          {2, 86, 100, "000000000015000"},
          {3, 19, 33, "000012345678909"},
          {6, 18, 23, "000006"},
          {7, 24, 29, "000008"}}},
        {104,
         L::Cnab400,
         {{0, 27, 30, "1234"},
          {0, 31, 36, "005507"},
          {0, 77, 79, "104"},
          {0, 390, 394, "00007"},
          {1, 2, 17, "0211222333000181"},
          {1, 18, 21, "1234"},
          {1, 22, 27, "005507"},
          {1, 57, 73, "14000000000000123"},
          {1, 109, 110, "01"},
          {1, 121, 126, "150127"},
          {1, 127, 139, "0000000015000"},
          {1, 140, 142, "104"},
          {1, 219, 234, "0100012345678909"},
          {1, 327, 334, "66055000"},
          {-1, 1, 1, "9"},
          {-1, 395, 400, "000004"}}},
        {33,
         L::Cnab400,
         {{0, 27, 46, "00000123400012345678"},
          {0, 77, 79, "033"},
          {0, 80, 94, "SANTANDER      ", false},
          {1, 2, 17, "0211222333000181"},
          {1, 18, 37, "00000123400012345678"},
          {1, 63, 70, "00001236"},
          {1, 108, 108, "5"},
          {1, 109, 110, "01"},
          {1, 121, 126, "150127"},
          {1, 127, 139, "0000000015000"},
          {1, 140, 142, "033"},
          {1, 148, 149, "01"},
          {1, 219, 234, "0100012345678909"},
          {1, 327, 334, "66055000"},
          {2, 159, 160, "02"},
          {-1, 2, 7, "000004"},
          {-1, 8, 20, "0000000138456"},
          {-1, 395, 400, "000004"}}},
        {33,
         L::Cnab240,
         {{0, 1, 3, "033"},
          {0, 17, 17, "2"},
          {0, 18, 32, "011222333000181"},
          {0, 33, 47, "123400012345678"},
          {0, 158, 163, "000007"},
          {1, 54, 68, "123400012345678"},
          {2, 18, 21, "1234"},
          {2, 23, 31, "012345678"},
          {2, 45, 57, "0000000001236"},
          {2, 58, 58, "5"},
          {2, 78, 85, "15012027"},
          {2, 86, 100, "000000000015000"},
          {3, 19, 33, "000012345678909"},
          {6, 18, 23, "000006"},
          {7, 24, 29, "000008"}}},
        {748,
         L::Cnab400,
         {{0, 27, 31, "12345"},
          {0, 32, 45, "11222333000181"},
          {0, 77, 79, "748"},
          {0, 95, 102, "20261217"},
          {0, 111, 117, "0000007"},
          {1, 48, 56, "252001230"},
          {1, 109, 110, "01"},
          {1, 121, 126, "150127"},
          {1, 127, 139, "0000000015000"},
          {1, 149, 149, "A", false},
          {1, 219, 219, "1"},
          {1, 221, 234, "00012345678909"},
          {1, 327, 334, "66055000"},
          {2, 219, 219, "2"},
          {-1, 1, 5, "91748"},
          {-1, 6, 10, "12345"},
          {-1, 395, 400, "000004"}}},
        {748,
         L::Cnab240,
         {{0, 1, 3, "748"},
          {0, 53, 57, "00100"},
          {2, 18, 22, "00100"},
          {2, 38, 57, "252001230           ", false},
          {2, 86, 100, "000000000015000"},
          {3, 19, 33, "000012345678909"},
          {7, 24, 29, "000008"}}},
        {756,
         L::Cnab400,
         {{0, 27, 30, "4133"},
          {0, 32, 39, "00163570"},
          {0, 77, 79, "756"},
          {1, 2, 17, "0211222333000181"},
          {1, 18, 21, "4133"},
          {1, 23, 30, "12345678"},
          {1, 63, 74, ""},
          {1, 107, 108, "01"},
          {1, 109, 110, "01"},
          {1, 121, 126, "150127"},
          {1, 127, 139, "0000000015000"},
          {1, 140, 142, "756"},
          {1, 219, 234, "0100012345678909"},
          {1, 327, 334, "66055000"},
          {-1, 1, 1, "9"},
          {-1, 395, 400, "000004"}}},
        {756,
         L::Cnab240,
         {{0, 1, 3, "756"},
          {0, 53, 57, "04133"},
          {0, 59, 70, "000012345678"},
          {2, 38, 47, ""},
          {2, 48, 49, "01"},
          {2, 50, 51, "01"},
          {2, 52, 52, "4"},
          {2, 86, 100, "000000000015000"},
          {3, 19, 33, "000012345678909"},
          {7, 24, 29, "000008"}}},
        {41,
         L::Cnab400,
         {{0, 27, 39, ""},
          {0, 77, 79, "041"},
          {0, 80, 87, "BANRISUL", false},
          {1, 18, 30, ""},
          {1, 63, 70, "00000123"},
          {1, 71, 72, ""},
          {1, 108, 108, "1"},
          {1, 109, 110, "01"},
          {1, 121, 126, "150127"},
          {1, 127, 139, "0000000015000"},
          {1, 140, 142, "041"},
          {1, 219, 234, "0100012345678909"},
          {1, 327, 334, "66055000"},
          {-1, 28, 40, "0000000138456"},
          {-1, 395, 400, "000004"}}},
        {41,
         L::Cnab240,
         {{0, 1, 3, "041"},
          {0, 33, 45, ""},
          {2, 38, 47, ""},
          {2, 86, 100, "000000000015000"},
          {3, 19, 33, "000012345678909"},
          {7, 24, 29, "000008"}}},
    };
    return m;
}

} // namespace

// Every bank's tables cover each column of their records exactly once.
TEST(Remessa, LayoutsSemLacunas) {
    for (const BancoRemessa& b : kBancos) {
        const auto banco = bancoDoTipo(QString::fromLatin1(b.tipo));
        const cnab::Layout240* l240 = banco->cnab240();
        const cnab::Layout400* l400 = banco->cnab400();
        // Both pointers are read below, so a bank without one of the layouts has to end the test
        // here. It also means every bank listed in kBancos must provide both formats.
        ASSERT_TRUE(l240 && l400) << b.tipo;
        // The tables are checked after the bank's overrides are in place, so a mistake in an
        // override shows even when no title in these tests would fill the field.
        for (const cnab::Layout* r : {&l240->headerArquivo, &l240->headerLote, &l240->segmentoP,
                                      &l240->segmentoQ, &l240->trailerLote, &l240->trailerArquivo}) {
            EXPECT_EQ(cnab::lacunas(*r, 240).toStdString(), "") << b.tipo;
        }
        for (const cnab::Layout* r : {&l400->header, &l400->detalhe, &l400->trailer}) {
            EXPECT_EQ(cnab::lacunas(*r, 400).toStdString(), "") << b.tipo;
        }
    }
    // A faulty table on purpose: nothing covers column 11, and column 20 is in two fields. It
    // proves that lacunas() reports both kinds of error, without which the empty results above
    // would mean little.
    cnab::Layout furado = {cnab::brancos(1, 10), cnab::brancos(12, 20), cnab::zeros(20, 20)};
    EXPECT_EQ(cnab::lacunas(furado, 20).toStdString(), "11 sem campo; 20 em dois campos");
    // A field past the record's end is refused, not written into a longer line.
    const Remessa r;
    // An empty Remessa is enough because these fields hold constants. The record has its 10
    // columns and then CR LF, which is not counted in the size.
    EXPECT_EQ(cnab::registro({cnab::alfa(1, 10, "abc")}, 10, cnab::Dados(r)), QByteArray("ABC       \r\n"));
    EXPECT_THROW(cnab::registro({cnab::alfa(1, 10, "abc"), cnab::brancos(11, 12)}, 10, cnab::Dados(r)),
                 ErroBoleto);
}

// Per bank and layout: the file against its golden copy, every record of 240 or 400 columns ending in
// CR LF, and the fields of the bank's manual at their columns, number fields in digits only.
TEST(Remessa, GoldenPorBancoELayout) {
    // Counts the pairs of bank and layout that reached the end of the loop, so a row lost from
    // manuais() is noticed.
    int conferidos = 0;
    for (const Manual& m : manuais()) {
        const BancoRemessa* b = nullptr;
        for (const BancoRemessa& x : kBancos)
            if (x.numero == m.banco)
                b = &x;
        // A manual row for a bank missing from kBancos stops the test before the null pointer is
        // used.
        ASSERT_TRUE(b);
        const auto banco = bancoDoTipo(QString::fromLatin1(b->tipo));
        const QByteArray arquivo = gerarRemessa(*banco, remessa(*b, m.layout));
        const QString caso = nomeGolden(*b, m.layout);
        const int tamanho = m.layout == L::Cnab400 ? 400 : 240;
        ASSERT_TRUE(arquivo.endsWith("\r\n")) << caso.toStdString();
        // The file ends in a line break, so the split gives an empty last piece. It is removed
        // before counting, otherwise index -1 would point at it instead of the trailer.
        QList<QByteArray> linhas = arquivo.split('\n');
        linhas.removeLast();
        // CNAB 400 has a header, one record per title and a trailer, which makes 4. CNAB 240 has
        // two segments per title and four header and trailer records, which makes 8.
        EXPECT_EQ(linhas.size(), m.layout == L::Cnab400 ? 4 : 8) << caso.toStdString();
        for (const QByteArray& l : linhas) {
            // Splitting at LF leaves the CR at the end of each line, hence one more than the
            // record's size. The CR is cut off before the check for printable ASCII.
            EXPECT_EQ(l.size(), tamanho + 1) << caso.toStdString();
            EXPECT_TRUE(l.endsWith('\r')) << caso.toStdString();
            for (char ch : l.chopped(1))
                EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << caso.toStdString();
        }
        for (const Posicao& p : m.campos) {
            const QByteArray& l = linhas.at(p.registro < 0 ? linhas.size() - 1 : p.registro);
            // The manuals count columns from 1 and include the last one, while mid() takes an
            // offset from 0 and a length: columns 18 to 33 become mid(17, 16).
            const QByteArray campo = l.mid(p.de - 1, p.ate - p.de + 1);
            const std::string onde = caso.toStdString() + " registro " + std::to_string(p.registro) + " " +
                                     std::to_string(p.de) + "-" + std::to_string(p.ate);
            // An empty expected value skips this comparison and leaves the digit check below. It
            // serves fields that contain a calculated digit, which the golden file still pins.
            if (*p.esperado) {
                EXPECT_EQ(campo, QByteArray(p.esperado)) << onde;
            }
            if (p.numerico) {
                EXPECT_TRUE(
                    std::all_of(campo.begin(), campo.end(), [](char c) { return c >= '0' && c <= '9'; }))
                    << onde << ": " << campo.toStdString();
            }
        }
        // Covers the columns that the table above does not list. It comes after them, so a failure
        // is first described by field.
        EXPECT_EQ(arquivo, golden(caso)) << caso.toStdString();
        ++conferidos;
    }
    EXPECT_EQ(conferidos, 16) << "8 bancos, CNAB 240 e 400";
}

TEST(Remessa, RecusasDoArquivo) {
    const BancoRemessa& bb = kBancos[0];
    Remessa r = remessa(bb, L::Cnab240);
    // Twelve digits are neither a CPF nor a CNPJ. The bad title is the second one, which shows
    // that the whole file is refused and not just written without it.
    r.titulos[1].sacado.cnpjCpf = QStringLiteral("123456789012");
    EXPECT_THROW(gerarRemessa(BancoDoBrasil(), r), ErroBoleto);
    // Each case starts from a fresh remittance. Otherwise the fault of the previous case would
    // still be there and could be the one that throws.
    r = remessa(bb, L::Cnab240);
    // A postal code of four digits must not be filled with zeros to eight, because that would be
    // some other place. The message has to mention the field so that the user can find it.
    r.titulos[0].sacado.cep = QStringLiteral("6605");
    try {
        gerarRemessa(BancoDoBrasil(), r);
        FAIL();
    } catch (const ErroBoleto& e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("CEP"))) << e.what();
    }
    r = remessa(bb, L::Cnab240);
    r.titulos[0].especieDoc = QStringLiteral("XX");
    EXPECT_THROW(gerarRemessa(BancoDoBrasil(), r), ErroBoleto);
    // This also removes the title with the unknown kind, so what is refused here is the empty list
    // itself.
    r.titulos.clear();
    EXPECT_THROW(gerarRemessa(BancoDoBrasil(), r), ErroBoleto);
    // The Banco do Brasil's CNAB 400 is for agreements of 7 digits.
    r = remessa(bb, L::Cnab400);
    // The same limit that avisoConfiguracao() reports in the settings is enforced again when the
    // file is made, for a beneficiary saved before the layout was chosen.
    r.cedente.convenio = QStringLiteral("123456");
    EXPECT_THROW(gerarRemessa(BancoDoBrasil(), r), ErroBoleto);
    // "CB", then day and month 1712 from the generation date, then the key 31 in six digits. The
    // file's sequence number, 7, is not part of the name.
    EXPECT_EQ(nomeArquivoRemessa(remessa(bb, L::Cnab240)), QStringLiteral("CB1712000031.REM"));
}

// An instruction setting is a code only when it is one; the slip's text gives "00".
TEST(Remessa, CodigoDaInstrucao) {
    // A lone digit gets its zero on the right, so 5 means 50 and not 05. Two digits count when the
    // text ends there or goes on after a blank or a hyphen, as in "06 PROTESTAR". Three digits, or
    // a digit joined to a letter, are taken as ordinary text and give "00".
    const struct {
        const char* texto;
        const char* codigo;
    } casos[] = {{"", "00"},
                 {"5", "50"},
                 {"01", "01"},
                 {" 7 ", "70"},
                 {"06 PROTESTAR", "06"},
                 {"12-DEVOLVER", "12"},
                 {"NAO RECEBER APOS 30 DIAS", "00"},
                 {"NA", "00"},
                 {"123", "00"},
                 {"1A", "00"},
                 {"Não receber após o vencimento", "00"}};
    for (const auto& c : casos)
        EXPECT_EQ(codigoInstrucao(QString::fromUtf8(c.texto)), QString::fromLatin1(c.codigo)) << c.texto;
}

// Banco do Brasil CNAB 240, segment P columns 38 to 57: 17 digits with an agreement of 7 digits; 11 digits
// and their check digit with an agreement of 4 or 6, as the slip prints them.
TEST(Remessa, NossoNumeroDoBancoDoBrasilNoSegmentoP) {
    // For agreement 123456, number 171 is filled to five digits: 123456, 00171 and digit 4. For
    // 4321 it is filled to seven: 4321, 0171001 and digit 5. The file has no hyphen and fills the
    // rest of the 20 columns with blanks on the right.
    const struct {
        const char* convenio;
        const char* nossoNumero; // wallet and slip number
        const char* campo;
        const char* impresso;
    } casos[] = {
        {"1234567", "17123", "12345670000017123   ", "12345670000017123"},
        {"123456", "171", "123456001714        ", "12345600171-4"},
        {"4321", "171001", "432101710015        ", "43210171001-5"},
    };
    for (const auto& c : casos) {
        Remessa r = remessa(kBancos[0], LayoutRemessa::Cnab240);
        r.cedente.convenio = QString::fromLatin1(c.convenio);
        // The sample remittance has two titles; one is enough here, and its segment P is still the
        // third record.
        r.titulos.resize(1);
        r.titulos[0].nossoNumero = QString::fromLatin1(c.nossoNumero);
        // The printed number and the file field are checked from the same title, since the bank
        // has to recognise in the payment the number registered by the remittance.
        EXPECT_EQ(BancoDoBrasil().nossoNumeroImpresso(r.cedente, r.titulos[0]),
                  QString::fromLatin1(c.impresso));
        const QList<QByteArray> linhas = gerarRemessa(BancoDoBrasil(), r).split('\n');
        // Makes sure the third line exists before at(2) reads it, since QList::at() needs a valid
        // index.
        ASSERT_GT(linhas.size(), 3) << c.convenio;
        EXPECT_EQ(linhas.at(2).mid(37, 20), QByteArray(c.campo)) << c.convenio;
    }
}

// The settings screen says how far the slips' numbers go before the first slip: the Banco do Brasil's own
// number of an agreement of 6 digits holds 5 digits, the wallet's among them.
TEST(Cobranca, MaiorNumeroDoBoleto) {
    Cedente c = cedenteDe(1);
    // The highest slip number is what remains of the own number after the wallet's two digits: 10
    // - 2 leaves 8 nines, 5 - 2 leaves 999 and 7 - 2 leaves 99999. An agreement of 5 digits has no
    // rule, and 0 says that no slip fits.
    const struct {
        const char* convenio;
        const char* carteira;
        qint64 maior;
    } casos[] = {
        {"1234567", "17", 99999999}, {"123456", "17", 999}, {"1234", "17", 99999}, {"12345", "17", 0}};
    for (const auto& k : casos) {
        c.convenio = QString::fromLatin1(k.convenio);
        EXPECT_EQ(maiorNumeroBoleto(BancoDoBrasil(), c, QString::fromLatin1(k.carteira)), k.maior)
            << k.convenio;
    }
    // Here the wallet is not part of the own number, so all 11 digits serve the slips. The value
    // is beyond 32 bits, which is why the type is qint64.
    EXPECT_EQ(maiorNumeroBoleto(Bradesco(), cedenteDe(237), QStringLiteral("09")), 99999999999);
    // The loop leaves the agreement at its last value, 12345, so it has to be set again before the
    // notice is requested.
    c.convenio = QStringLiteral("123456");
    const AvisoConfiguracao a = avisoConfiguracao(QStringLiteral("cobBancoDoBrasil"), LayoutRemessa::Cnab240,
                                                  c, QStringLiteral("17"));
    // The limit is information and must not stop the user from saving, since the first 999 slips
    // can still be issued.
    EXPECT_FALSE(a.impede);
    EXPECT_TRUE(a.texto.endsWith(QStringLiteral("comporta os boletos até o nº 999.")))
        << a.texto.toStdString();
    // Slip 1000 of that agreement does not fit, and says so.
    Titulo t = titulo(QStringLiteral("171000"), "10.00", QDate(2027, 1, 15), QStringLiteral("17"));
    // Wallet 17 followed by slip 1000 makes six digits, one more than this agreement holds. The
    // number just past the announced limit is thus the first one refused, so the notice and the
    // slip agree.
    try {
        codigoBarras(BancoDoBrasil(), c, t);
        FAIL();
    } catch (const ErroBoleto& e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("Nosso Número"))) << e.what();
    }
}

// Writes the golden files again from the current output (run by hand with ORTAGA_GRAVAR_GOLDEN=1).
TEST(Remessa, GravarGolden) {
    // Skipped in ordinary runs, because it would replace the reference with whatever the code
    // produces at the moment. After a run with the variable set, compare the files with the
    // previous ones: the golden test will accept any change they contain.
    if (qEnvironmentVariableIsEmpty("ORTAGA_GRAVAR_GOLDEN"))
        GTEST_SKIP();
    // Goes through the banks and not through manuais(), so a new bank gets both files before
    // anyone has written its rows.
    for (const BancoRemessa& b : kBancos)
        for (L layout : {L::Cnab240, L::Cnab400}) {
            // Opening for writing empties an existing file but does not create the data directory,
            // which must already be there. Each file is closed when f goes out of scope at the end
            // of the pass.
            QFile f(QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/data/") + nomeGolden(b, layout));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(gerarRemessa(*bancoDoTipo(QString::fromLatin1(b.tipo)), remessa(b, layout)));
        }
}
