// Itaú (341): wallet, own number of 8 digits and the DACs of the number and of agency and account.
#include "BancosCobranca.h"
#include "Cnab.h"

#include <algorithm>

namespace ortaga::boleto {

using namespace cnab;
using namespace cnab::fonte;

namespace {

// Wallets whose free field carries the shop's number and customer code instead of agency and account.
const int kCarteirasEspeciais[] = {106, 107, 122, 142, 143, 195, 196, 198};
// Wallets whose own-number DAC takes only wallet and number.
const int kCarteirasSemConta[] = {126, 131, 146, 150, 168};

// Gives the wallet as three digits and refuses the special wallets. The bar code field, the
// printed number, the own-number DAC and the detail records all take the wallet through here, so a
// refused wallet stops each of them before anything is written.
QString carteira3(const Titulo& t) {
    const QString c = numeroCampo(t.carteira, 3, QStringLiteral("Carteira"));
    // The comparison is between integers, so the zeros that pad a short wallet make no difference.
    // These wallets have to be stopped because campoLivre builds a single form, the one with
    // agency and account, and that is not the form they use.
    if (std::find(std::begin(kCarteirasEspeciais), std::end(kCarteirasEspeciais), c.toInt()) !=
        std::end(kCarteirasEspeciais))
        throw ErroBoleto(
            QStringLiteral("A carteira %1 do Itaú ainda não emite boletos neste sistema.").arg(c));
    return c;
}

// Agency at its fixed width of 4. The DACs and campoLivre join their parts without separators, so
// a part of another width would shift the digits beside it.
QString agencia4(const Cedente& c) {
    return numeroCampo(c.agencia, 4, QStringLiteral("Agência"));
}

QString conta5(const Cedente& c) {
    return numeroCampo(c.conta, 5, QStringLiteral("Conta"));
}

// Own number padded to 8 digits, so 123 becomes 00000123. The same padded text goes into the DAC,
// the bar code and the records, which keeps the three in agreement.
QString nn8(const Titulo& t) {
    return numeroCampo(t.nossoNumero, 8, QStringLiteral("Nosso Número"));
}

// The functions ending in D give the helpers the signature of a Fonte, so that the field tables
// can name them. Those that call tit() belong in detail records, since headers and trailers are
// written without a title.
QString carteiraD(const Dados& d) {
    return carteira3(d.tit());
}

QString nnD(const Dados& d) {
    return nn8(d.tit());
}

QString dacNND(const Dados& d) {
    return Itau::dacNossoNumero(d.cedente(), d.tit());
}

// Needs no title, just the beneficiary, so the file and lot headers can use it as well as the
// details.
QString dacContaD(const Dados& d) {
    return Itau::dacConta(d.cedente());
}

// Itaú's own codes, used in both layouts. They differ from the FEBRABAN ones: DS is 08 here and 04
// there, so segment P must name this table explicitly. DM has to stay in it, because an empty kind
// is read as DM.
const Especies kEspecies = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"ME", "04"}, {"RC", "05"},
                            {"CT", "06"}, {"CS", "07"}, {"DS", "08"}, {"LC", "09"}, {"ND", "13"},
                            {"DD", "15"}, {"EC", "16"}, {"OU", "99"}};

} // namespace

// Computes the account's check digit from agency and account, and uses the typed digit just to
// verify it. Agency 57 and account 12345 give the base 005712345. A digit that disagrees throws,
// which also stops the bar code and the records that ask for this DAC.
QString Itau::dacConta(const Cedente& c) {
    const QString dac = QString::number(modulo10(agencia4(c) + conta5(c)));
    const QString digitado = fonte::digitos(c.contaDigito);
    // A digit left blank is accepted and the computed one is used. The comparison is between
    // texts, so a typed 07 does not match a computed 7.
    if (!digitado.isEmpty() && digitado != dac)
        throw ErroBoleto(QStringLiteral("O dígito da conta %1 informado (%2) não confere com o do Itaú (%3).")
                             .arg(c.conta, c.contaDigito, dac));
    return dac;
}

// Brings a wrong account digit to light when the layout is chosen instead of when the first title
// is written. Here the error is returned as text, not thrown.
QString Itau::recusaLayout(LayoutRemessa layout, const Cedente& c) const {
    // The check waits until digit, agency and account are all filled in. Otherwise half-finished
    // settings would be reported as a wrong digit, and the base class should judge them first.
    if (!fonte::digitos(c.contaDigito).isEmpty() && !c.agencia.trimmed().isEmpty() &&
        !c.conta.trimmed().isEmpty()) {
        // Called for its exception alone; the digit it returns is dropped. An agency or account
        // that numeroCampo refuses with ErroBoleto is reported the same way.
        try {
            dacConta(c);
        } catch (const ErroBoleto& e) {
            return e.mensagem();
        }
    }
    return BancoCobranca::recusaLayout(layout, c);
}

// Check digit of the own number. With agency 0057, account 12345, wallet 109 and number 12345678
// the base is 00571234510912345678. With wallet 126 it is just 12612345678.
QString Itau::dacNossoNumero(const Cedente& c, const Titulo& t) {
    const QString carteira = carteira3(t);
    const bool semConta = std::find(std::begin(kCarteirasSemConta), std::end(kCarteirasSemConta),
                                    carteira.toInt()) != std::end(kCarteirasSemConta);
    // The order is agency, account, wallet, number, and it must hold, because the modulo 10
    // weights depend on each digit's position.
    const QString base = (semConta ? QString() : agencia4(c) + conta5(c)) + carteira + nn8(t);
    return QString::number(modulo10(base));
}

// The parts add up to the 25 digits of the bar code's free field: 3 + 8 + 1 + 4 + 5 + 1 + 3. A
// change to one helper's width would break that sum.
QString Itau::campoLivre(const Cedente& c, const Titulo& t) const {
    return carteira3(t) + nn8(t) + dacNossoNumero(c, t) + agencia4(c) + conta5(c) + dacConta(c) +
           QStringLiteral("000");
}

QString Itau::nossoNumeroImpresso(const Cedente& c, const Titulo& t) const {
    return carteira3(t) + QLatin1Char('/') + nn8(t) + QLatin1Char('-') + dacNossoNumero(c, t);
}

QString Itau::agenciaCodigo(const Cedente& c) const {
    return agencia4(c) + QStringLiteral(" / ") + conta5(c) + QLatin1Char('-') + dacConta(c);
}

QString Itau::dicaConfiguracao() const {
    return QStringLiteral("Itaú: Carteira de 3 dígitos (109, 112...); Agência (4) e Conta (5); o dígito da "
                          "conta, quando informado, é conferido.");
}

const Layout400* Itau::cnab400() const {
    // Built on the first call and kept until the program ends, so callers get a pointer they must
    // not delete. The header's fields fill 27 to 394 between the shared start and record number;
    // the detail's fill 1 to 108 and 235 to 400 around the shared 109 to 234. An overlapped shared
    // field is dropped whole, so a bank field must cover all its columns.
    static const Layout400 l{
        sobrepor(header400(),
                 {
                     num(27, 30, agencia, QStringLiteral("Agência")),
                     num(31, 32, "00"),
                     num(33, 37, conta, QStringLiteral("Conta")),
                     num(38, 38, dacContaD, QStringLiteral("DAC da conta")),
                     brancos(39, 46),
                     alfa(47, 76, nomeCedente),
                     num(77, 79, "341"),
                     alfa(80, 94, "BANCO ITAU SA"),
                     num(95, 100, geracao6, QStringLiteral("Data de gravação")),
                     brancos(101, 394),
                 }),
        sobrepor(detalhe400("341", especieDe(kEspecies, QStringLiteral("Itaú"))),
                 {
                     num(1, 1, "1"),
                     num(2, 3, tipoCedente2, QStringLiteral("Tipo de inscrição do beneficiário")),
                     num(4, 17, inscricaoCedente, QStringLiteral("CNPJ/CPF do beneficiário")),
                     num(18, 21, agencia, QStringLiteral("Agência")),
                     num(22, 23, "00"),
                     num(24, 28, conta, QStringLiteral("Conta")),
                     num(29, 29, dacContaD, QStringLiteral("DAC da conta")),
                     brancos(30, 33),
                     num(34, 37, "0000"), // instruction to cancel: none
                     alfa(38, 62, documento),
                     num(63, 70, nnD, QStringLiteral("Nosso Número")),
                     zeros(71, 83),
                     num(84, 86, carteiraD, QStringLiteral("Carteira")),
                     brancos(87, 107),
                     // Unsure: the wallet's letter; "I" is the one of the usual registered wallets.
                     alfa(108, 108, "I"),
                     alfa(235, 264, nomePagador),
                     brancos(265, 274),
                     alfa(275, 314, enderecoPagador),
                     alfa(315, 326, bairroPagador),
                     num(327, 334, cepPagador, QStringLiteral("CEP do pagador")),
                     alfa(335, 349, cidadePagador),
                     alfa(350, 351, ufPagador),
                     brancos(352, 381),
                     brancos(382, 385),
                     zeros(386, 391), // interest date
                     num(392, 393, "00"),
                     brancos(394, 394),
                     num(395, 400, sequencia, QStringLiteral("Sequencial do registro")),
                 }),
        trailer400(),
    };
    return &l;
}

// Itaú's CNAB 240 keeps agency, account and own number in its own columns.
const Layout240* Itau::cnab240() const {
    // The six lists go by position: file header, lot header, segment P, segment Q, lot trailer,
    // file trailer. The last three are empty and keep the FEBRABAN records, but the braces must
    // stay in place. Agency and account form one block of 20 columns, starting at 53 in the file
    // header, 54 in the lot header and 18 in segment P, so its fields have to move together.
    static const Layout240 l =
        completar240(341, {
                              {
                                  brancos(33, 52),
                                  num(53, 53, "0"),
                                  num(54, 57, agencia, QStringLiteral("Agência")),
                                  brancos(58, 58),
                                  zeros(59, 65),
                                  num(66, 70, conta, QStringLiteral("Conta")),
                                  brancos(71, 71),
                                  num(72, 72, dacContaD, QStringLiteral("DAC da conta")),
                                  alfa(103, 132, "BANCO ITAU SA"),
                                  num(164, 166, "040"),
                                  num(167, 171, "00000"),
                              },
                              {
                                  num(14, 16, "030"),
                                  brancos(34, 53),
                                  num(54, 54, "0"),
                                  num(55, 58, agencia, QStringLiteral("Agência")),
                                  brancos(59, 59),
                                  zeros(60, 66),
                                  num(67, 71, conta, QStringLiteral("Conta")),
                                  brancos(72, 72),
                                  num(73, 73, dacContaD, QStringLiteral("DAC da conta")),
                              },
                              {
                                  num(18, 18, "0"),
                                  num(19, 22, agencia, QStringLiteral("Agência")),
                                  brancos(23, 23),
                                  zeros(24, 30),
                                  num(31, 35, conta, QStringLiteral("Conta")),
                                  brancos(36, 36),
                                  num(37, 37, dacContaD, QStringLiteral("DAC da conta")),
                                  num(38, 40, carteiraD, QStringLiteral("Carteira")),
                                  num(41, 48, nnD, QStringLiteral("Nosso Número")),
                                  num(49, 49, dacNND, QStringLiteral("DAC do Nosso Número")),
                                  brancos(50, 57),
                                  // Unsure: columns 58 to 62 (zeros) and the document number in 63 to 72.
                                  zeros(58, 62),
                                  alfa(63, 72, documento),
                                  brancos(73, 77),
                                  num(106, 106, "0"),
                                  num(107, 108, especieDe(kEspecies, QStringLiteral("Itaú")),
                                      QStringLiteral("Espécie do título")),
                              },
                              {},
                              {},
                              {},
                          });
    return &l;
}

} // namespace ortaga::boleto
