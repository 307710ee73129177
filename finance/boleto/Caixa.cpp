// Caixa Econômica Federal (104), SIGCB: registered slips printed by the shop, CNAB 240 and CNAB 400.
#include "BancosCobranca.h"
#include "Cnab.h"

namespace ortaga::boleto {

using namespace cnab;
using namespace cnab::fonte;

namespace {

// The beneficiary's code at a fixed 6 digits. The bar code, the printed agency code and the
// records all take it from here, so they agree.
QString beneficiario(const Cedente& c) {
    return numeroCampo(c.codigoCedente, 6, QStringLiteral("Código do Beneficiário"));
}

// Counted over the 6-digit form, not over the text as configured.
QString digitoBeneficiario(const Cedente& c) {
    return QString::number(digitoModulo11(beneficiario(c)));
}

// Gives the code the signature a layout field needs. It is not in the list of doArquivo(), so a
// Molde fetches it again for each record, with the same result.
QString beneficiarioD(const Dados& d) {
    return beneficiario(d.cedente());
}

// The same 17 digits as on the slip, so that the bank can match the registered title with the
// paper.
QString nn17(const Dados& d) {
    return Caixa::nossoNumero17(d.tit());
}

// DM comes first because especie() uses the first pair for a title without a kind. The codes are
// this bank's own: DS is 03 here and 12 in Bradesco's table.
const Especies kEspecies400 = {{"DM", "01"}, {"NP", "02"}, {"DS", "03"},
                               {"NS", "05"}, {"LC", "06"}, {"OU", "09"}};

} // namespace

// The prefix and the 15 digits make 17 characters, and campoLivre() cuts them by index: the 1 must
// stay at index 0, the 4 at index 1 and the title's digits from index 2 on.
QString Caixa::nossoNumero17(const Titulo& t) {
    return QStringLiteral("14") + numeroCampo(t.nossoNumero, 15, QStringLiteral("Nosso Número"));
}

// Beneficiary (6) and its digit, own number in three pieces with the two constants between them, and the
// digit of those 24.
QString Caixa::campoLivre(const Cedente& c, const Titulo& t) const {
    // The pieces are taken from the 17-digit form, so index 2 is the first digit of the title's
    // own number.
    const QString nn = nossoNumero17(t);
    // With own number 123456789012345 the pieces after the beneficiary are 123, 1, 456, 4 and
    // 789012345. The lengths add up to 6 + 1 + 3 + 1 + 3 + 1 + 9 = 24.
    const QString semDigito = beneficiario(c) + digitoBeneficiario(c) + nn.mid(2, 3) + nn.at(0) +
                              nn.mid(5, 3) + nn.at(1) + nn.mid(8, 9);
    // The last digit covers the 24 before it, the beneficiary's digit included, so it has to be
    // counted last. It brings the field to 25 characters.
    return semDigito + QString::number(digitoModulo11(semDigito));
}

QString Caixa::nossoNumeroImpresso(const Cedente&, const Titulo& t) const {
    // The digit is counted over all 17 digits, the prefix 14 included, although the slash sets the
    // prefix apart: 14/123456789012345- and the digit.
    const QString nn = nossoNumero17(t);
    return nn.left(2) + QLatin1Char('/') + nn.mid(2) + QLatin1Char('-') + QString::number(digitoModulo11(nn));
}

// The digit after the hyphen belongs to the beneficiary's code; the agency's own digit is not
// printed here.
QString Caixa::agenciaCodigo(const Cedente& c) const {
    return numeroCampo(c.agencia, 4, QStringLiteral("Agência")) + QStringLiteral(" / ") + beneficiario(c) +
           QLatin1Char('-') + digitoBeneficiario(c);
}

QString Caixa::dicaConfiguracao() const {
    return QStringLiteral(
        "Caixa (SIGCB): Código Cedente = código do beneficiário (6 dígitos, sem o dígito); "
        "Agência (4) e seu dígito. Nosso número 14 + 15 dígitos, boleto impresso pela loja.");
}

// A base field goes out whole when a bank field touches it, so each replaced stretch is filled to
// its end. In segment P the beneficiary at 24 to 29 removes the base's account at 24 to 35, and
// the zeros at 30 to 40 cover the rest up to the own number at 41. The document gets 11 columns
// there instead of 15, and a longer one is cut.
const Layout240* Caixa::cnab240() const {
    // Kept for the life of the program, because callers receive its address. The empty lists hold
    // the places of segment Q and the file trailer, which stay as the base has them apart from the
    // bank's number.
    static const Layout240 l = completar240(
        104, {
                 {
                     zeros(33, 52),
                     num(53, 57, agencia, QStringLiteral("Agência")),
                     alfa(58, 58, agenciaDigito),
                     num(59, 64, beneficiarioD, QStringLiteral("Código do Beneficiário")),
                     zeros(65, 71),
                     num(72, 72, "0"),
                     alfa(103, 132, "CAIXA ECONOMICA FEDERAL"),
                     // Unsure: the SIGCB layout version of the file and of the lot (107 and 067).
                     num(164, 166, "107"),
                     num(167, 171, "00000"),
                 },
                 {
                     num(14, 16, "067"),
                     num(34, 39, beneficiarioD, QStringLiteral("Código do Beneficiário")),
                     zeros(40, 53),
                     num(54, 58, agencia, QStringLiteral("Agência")),
                     alfa(59, 59, agenciaDigito),
                     num(60, 65, beneficiarioD, QStringLiteral("Código do Beneficiário")),
                     zeros(66, 72), // personalised slip model: none
                     num(73, 73, "0"),
                 },
                 {
                     num(18, 22, agencia, QStringLiteral("Agência")),
                     alfa(23, 23, agenciaDigito),
                     num(24, 29, beneficiarioD, QStringLiteral("Código do Beneficiário")),
                     zeros(30, 40),
                     num(41, 57, nn17, QStringLiteral("Nosso Número")),
                     num(60, 60, "2"),
                     num(62, 62, "0"), // the shop hands the slip out
                     alfa(63, 73, documento),
                     brancos(74, 77),
                     num(106, 106, "0"),
                 },
                 {},
                 {
                     // Unsure: Caixa's lot trailer keeps 93 to 123 blank.
                     brancos(93, 123),
                 },
                 {},
             });
    return &l;
}

// Unsure: the SIGCB CNAB 400 positions after the own number (77 to 108) and of the fine (352 to 367).
const Layout400* Caixa::cnab400() const {
    // Here the 104 given to detalhe400 stays at 140 to 142, and so does the title's acceptance at
    // 150. The remittance number has five columns, 390 to 394, so 100000 no longer fits and ends
    // in an error instead of being cut. The payer's district gets 12 columns, against 15 in the
    // 240 record.
    static const Layout400 l{
        sobrepor(header400(),
                 {
                     num(27, 30, agencia, QStringLiteral("Agência")),
                     num(31, 36, beneficiarioD, QStringLiteral("Código do Beneficiário")),
                     brancos(37, 46),
                     alfa(47, 76, nomeCedente),
                     num(77, 79, "104"),
                     alfa(80, 94, "C ECON FEDERAL"),
                     num(95, 100, geracao6, QStringLiteral("Data de gravação")),
                     brancos(101, 389),
                     num(390, 394, numeroArquivo, QStringLiteral("Número da remessa")),
                 }),
        sobrepor(detalhe400("104", especieDe(kEspecies400, QStringLiteral("Caixa"))),
                 {
                     num(1, 1, "1"),
                     num(2, 3, tipoCedente2, QStringLiteral("Tipo de inscrição do beneficiário")),
                     num(4, 17, inscricaoCedente, QStringLiteral("CNPJ/CPF do beneficiário")),
                     num(18, 21, agencia, QStringLiteral("Agência")),
                     num(22, 27, beneficiarioD, QStringLiteral("Código do Beneficiário")),
                     num(28, 28, "2"), // the shop prints
                     num(29, 29, "0"), // and hands it out
                     num(30, 31, "00"),
                     alfa(32, 56, documento),
                     num(57, 73, nn17, QStringLiteral("Nosso Número")),
                     brancos(74, 76),
                     brancos(77, 106),
                     num(107, 108, "01"), // registered wallet
                     alfa(235, 274, nomePagador),
                     alfa(275, 314, enderecoPagador),
                     alfa(315, 326, bairroPagador),
                     num(327, 334, cepPagador, QStringLiteral("CEP do pagador")),
                     alfa(335, 349, cidadePagador),
                     alfa(350, 351, ufPagador),
                     zeros(352, 357), // fine date
                     zeros(358, 367), // fine
                     brancos(368, 389),
                     num(390, 391, "00"),
                     num(392, 393, "00"),
                     num(394, 394, "1"), // real
                     num(395, 400, sequencia, QStringLiteral("Sequencial do registro")),
                 }),
        trailer400(),
    };
    return &l;
}

} // namespace ortaga::boleto
