// Bradesco (237): own number of 11 digits with the wallet, CNAB 400 and CNAB 240.
#include "BancosCobranca.h"
#include "Cnab.h"

namespace ortaga::boleto {

using namespace cnab;
using namespace cnab::fonte;

namespace {

// The own number at its full 11 digits, taking Dados so that a layout field can use it directly as
// its source. The name passed along is for the error message.
QString nn11(const Dados& d) {
    return numeroCampo(d.tit().nossoNumero, 11, QStringLiteral("Nosso Número"));
}

// The records take their check digit from the same function as the printed slip, so both show the
// same one. It is counted over the wallet in two digits, although the records themselves write the
// wallet in three columns.
QString digitoNN(const Dados& d) {
    return Bradesco::digitoNossoNumero(numeroCampo(d.tit().carteira, 2, QStringLiteral("Carteira")), nn11(d));
}

// The first pair doubles as the default: a title without a kind gets DM, code 01, from especie().
// These codes serve the 400 record; the 240 layout goes by especiesFebraban(), where DM is 02.
const Especies kEspecies400 = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"CS", "04"}, {"RC", "05"},
                               {"LC", "10"}, {"ND", "11"}, {"DS", "12"}, {"OU", "99"}};

} // namespace

// Reduces the remainder of wallet plus own number to one character. It can be a letter, so the
// layout fields that hold it are declared with alfa; a numeric field would refuse it.
QString Bradesco::digitoNossoNumero(const QString& carteira2, const QString& nn) {
    const int r = restoModulo11(carteira2 + nn, 7);
    // 11 - 0 would be 11, two characters for a column of one.
    if (r == 0)
        return QStringLiteral("0");
    // 11 - 1 would be 10, again too long, so the letter P stands for it.
    if (r == 1)
        return QStringLiteral("P");
    // Remainders 2 to 10 are left and give 9 down to 1; a remainder of 4 gives 7.
    return QString::number(11 - r);
}

// Makes 25 characters: 4 + 2 + 11 + 7 and the closing zero. The check digits of the agency, the
// account and the own number are not part of it. The parts are found by position, so a part of
// another width would shift all that follow.
QString Bradesco::campoLivre(const Cedente& c, const Titulo& t) const {
    return numeroCampo(c.agencia, 4, QStringLiteral("Agência")) +
           numeroCampo(t.carteira, 2, QStringLiteral("Carteira")) +
           numeroCampo(t.nossoNumero, 11, QStringLiteral("Nosso Número")) +
           numeroCampo(c.conta, 7, QStringLiteral("Conta")) + QLatin1Char('0');
}

QString Bradesco::nossoNumeroImpresso(const Cedente&, const Titulo& t) const {
    // The digit is counted from the very texts that are printed: wallet 09 and number 00000000123
    // give 09/00000000123- and then the digit.
    const QString carteira = numeroCampo(t.carteira, 2, QStringLiteral("Carteira"));
    const QString nn = numeroCampo(t.nossoNumero, 11, QStringLiteral("Nosso Número"));
    return carteira + QLatin1Char('/') + nn + QLatin1Char('-') + digitoNossoNumero(carteira, nn);
}

QString Bradesco::dicaConfiguracao() const {
    return QStringLiteral("Bradesco: Carteira (09...); Código Cedente = código da empresa no banco (até 20 "
                          "dígitos); Agência (4) e Conta (7) com seus dígitos.");
}

// The bank's fields win over the shared ones wherever they overlap. So 000 at 140 to 142 replaces
// the 237 handed to detalhe400, and the fixed N at 150 replaces the title's own acceptance flag.
const Layout400* Bradesco::cnab400() const {
    // Built at the first call and kept until the program ends, so the pointer returned stays valid
    // and the caller must not delete it.
    static const Layout400 l{
        sobrepor(header400(),
                 {
                     num(27, 46, codigoCedente, QStringLiteral("Código da empresa")),
                     alfa(47, 76, nomeCedente),
                     num(77, 79, "237"),
                     alfa(80, 94, "BRADESCO"),
                     num(95, 100, geracao6, QStringLiteral("Data de gravação")),
                     brancos(101, 108),
                     alfa(109, 110, "MX"),
                     num(111, 117, numeroArquivo, QStringLiteral("Número da remessa")),
                     brancos(118, 394),
                 }),
        sobrepor(detalhe400("237", especieDe(kEspecies400, QStringLiteral("Bradesco"))),
                 {
                     num(1, 1, "1"),
                     zeros(2, 20), // no automatic debit
                     // Beneficiary at the bank: zero, wallet (3), agency (5), account (7) and its digit.
                     num(21, 21, "0"),
                     num(22, 24, carteira, QStringLiteral("Carteira")),
                     num(25, 29, agencia, QStringLiteral("Agência")),
                     num(30, 36, conta, QStringLiteral("Conta")),
                     alfa(37, 37, contaDigito),
                     alfa(38, 62, documento),
                     num(63, 65, "000"),
                     num(66, 66, "0"), // no fine
                     zeros(67, 70),
                     num(71, 81, nn11, QStringLiteral("Nosso Número")),
                     alfa(82, 82, digitoNN),
                     zeros(83, 92),
                     num(93, 93, "2"), // the shop prints the slip
                     alfa(94, 94, "N"),
                     brancos(95, 104),
                     brancos(105, 105),
                     alfa(106, 106, "2"),
                     brancos(107, 108),
                     num(140, 142, "000"),
                     alfa(150, 150, "N"),
                     alfa(235, 274, nomePagador),
                     alfa(275, 314, enderecoPagador),
                     brancos(315, 326), // first message
                     num(327, 331, cep5Pagador, QStringLiteral("CEP do pagador")),
                     num(332, 334, cep3Pagador, QStringLiteral("CEP do pagador")),
                     brancos(335, 394), // guarantor or second message
                     num(395, 400, sequencia, QStringLiteral("Sequencial do registro")),
                 }),
        trailer400(),
    };
    return &l;
}

// The six lists go by position: file header, lot header, segment P, segment Q, lot trailer, file
// trailer. An empty list has to keep its place and means the FEBRABAN record with only the bank's
// number added. In segment P the four fields fill the 20 columns the base leaves blank: 3 + 5 + 11
// + 1.
const Layout240* Bradesco::cnab240() const {
    static const Layout240 l =
        completar240(237, {
                              {
                                  num(33, 52, codigoCedente, QStringLiteral("Código do convênio")),
                                  alfa(103, 132, "BRADESCO"),
                                  num(164, 166, "084"),
                                  num(167, 171, "01600"),
                              },
                              {
                                  num(14, 16, "042"),
                                  num(34, 53, codigoCedente, QStringLiteral("Código do convênio")),
                              },
                              {
                                  // Own number: wallet (3), zeros (5), number (11) and its digit.
                                  num(38, 40, carteira, QStringLiteral("Carteira")),
                                  zeros(41, 45),
                                  num(46, 56, nn11, QStringLiteral("Nosso Número")),
                                  alfa(57, 57, digitoNN),
                              },
                              {},
                              {},
                              {},
                          });
    return &l;
}

} // namespace ortaga::boleto
