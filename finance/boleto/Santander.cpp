// Santander (033): beneficiary code, own number of 12 digits and its digit, wallets 101, 102 and 201.
#include "BancosCobranca.h"
#include "Cnab.h"

#include <algorithm>

namespace ortaga::boleto {

using namespace cnab;
using namespace cnab::fonte;

namespace {

// Seven digits, for the bar code and the printed agency line. The remittance records identify the
// beneficiary by the transmission code and registration instead.
QString beneficiario(const Cedente& c) {
    return numeroCampo(c.codigoCedente, 7, QStringLiteral("Código do Beneficiário"));
}

// Padding to 12 digits happens before the check digit is computed, so the bar code, the printed
// number and the records all derive the same digit from the same text.
QString nn12(const Titulo& t) {
    return numeroCampo(t.nossoNumero, 12, QStringLiteral("Nosso Número"));
}

const QString kCarteiras[] = {QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("201")};

// Accepts a wallet if its three-digit text is in kCarteiras. codigoCarteira relies on this check
// having passed, so a new wallet must be added there and to the tables of carteira400 and
// carteira240 too.
QString carteira3(const Titulo& t) {
    const QString c = numeroCampo(t.carteira, 3, QStringLiteral("Carteira"));
    if (std::find(std::begin(kCarteiras), std::end(kCarteiras), c) == std::end(kCarteiras))
        throw ErroBoleto(QStringLiteral("Carteira %1 do Santander: use 101, 102 ou 201.").arg(c));
    return c;
}

// The own number with its digit in `n` columns (13 in the bar code and CNAB 240, 8 in CNAB 400).
QString nossoNumero(const Dados& d, int n) {
    const QString nn = nn12(d.tit());
    // The number and its digit make 13 characters. In 8 columns they fit without loss only if the
    // first five are zeros, that is, if the own number has at most 7 digits: 000001234567 and its
    // digit shrink to 1234567 and the digit.
    return numeroCampo(nn + Santander::digitoNossoNumero(nn), n, QStringLiteral("Nosso Número"));
}

QString nn13(const Dados& d) {
    return nossoNumero(d, 13);
}

QString nn8(const Dados& d) {
    return nossoNumero(d, 8);
}

// The wallet's code in each layout: 101 quick registered, 102 unregistered, 201 pledge.
QString codigoCarteira(const Dados& d, const Especies& tabela) {
    const QString c = carteira3(d.tit());
    for (const auto& [carteira, codigo] : tabela)
        if (carteira == c)
            return codigo;
    // Not reached with the present tables, since both list the three wallets carteira3 accepts. A
    // wallet added to kCarteiras alone would end here with no code.
    return {};
}

// The two layouts number the wallets differently: 102 is 4 here and 1 in CNAB 240, 201 is 6 here
// and 3 there. Just 101 shares a code, so the tables cannot be merged.
QString carteira400(const Dados& d) {
    return codigoCarteira(d, {{"101", "5"}, {"102", "4"}, {"201", "6"}});
}

QString carteira240(const Dados& d) {
    return codigoCarteira(d, {{"101", "5"}, {"102", "1"}, {"201", "3"}});
}

// The transmission code is what the settings hold as the convenio. It has 20 columns in CNAB 400
// but 15 in CNAB 240, so a longer code can be written in the first layout and refused in the
// second.
QString transmissao(const Dados& d) {
    return convenio(d);
}

// Unsure: the complement of the detail (384 and 385): the account's last digit and its check digit.
QString complemento(const Dados& d) {
    const QString c = conta(d);
    // An account ending in 4 with check digit 7 gives 47. Without a check digit one character is
    // left, and the text field fills the second column with a blank.
    return c.right(1) + fonte::digitos(d.cedente().contaDigito).left(1);
}

// Each layout needs its own table, as the same kind changes code: DM is 01 here and 02 in CNAB
// 240, DS is 06 and 04. NS and LC exist just here, NR and AP just there, so a kind one layout
// takes can be refused by the other.
const Especies kEspecies400 = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"},
                               {"RC", "05"}, {"DS", "06"}, {"LC", "07"}};
const Especies kEspecies240 = {{"DM", "02"}, {"DS", "04"}, {"NP", "12"},
                               {"NR", "13"}, {"RC", "17"}, {"AP", "20"}};

} // namespace

// Expects the 12 digits from nn12. The digit depends on the own number alone, unlike Itaú's, which
// can also take in agency and account.
QString Santander::digitoNossoNumero(const QString& nn) {
    const int r = restoModulo11(nn);
    // A remainder of 0 or 1 would give 11 or 10, two characters where one column is reserved, so
    // both become 0. Otherwise a remainder of 4 gives 7 and 10 gives 1.
    return QString::number(r <= 1 ? 0 : 11 - r);
}

// The parts fill the free field's 25 digits: 1 + 7 + 12 + 1 + 1 + 3.
QString Santander::campoLivre(const Cedente& c, const Titulo& t) const {
    const QString nn = nn12(t);
    // "9", beneficiary, own number and digit, IOF of insurers (0), wallet.
    return QLatin1Char('9') + beneficiario(c) + nn + digitoNossoNumero(nn) + QLatin1Char('0') + carteira3(t);
}

QString Santander::nossoNumeroImpresso(const Cedente&, const Titulo& t) const {
    const QString nn = nn12(t);
    return nn + QLatin1Char('-') + digitoNossoNumero(nn);
}

// Agency 1234 with digit 5 and beneficiary 123456 print as 1234-5 / 0123456. With a blank agency
// digit the hyphen goes too, leaving 1234 / 0123456.
QString Santander::agenciaCodigo(const Cedente& c) const {
    QString a = numeroCampo(c.agencia, 4, QStringLiteral("Agência"));
    if (!c.agenciaDigito.trimmed().isEmpty())
        a += QLatin1Char('-') + c.agenciaDigito.trimmed();
    return a + QStringLiteral(" / ") + beneficiario(c);
}

QString Santander::dicaConfiguracao() const {
    return QStringLiteral(
        "Santander: Código Cedente = código do beneficiário (7 dígitos); Convenio = código "
        "de transmissão; Carteira 101, 102 ou 201; Agência (4) e Conta (9) com seus dígitos.");
}

const Layout400* Santander::cnab400() const {
    // The header and detail lay their fields over the shared ones, which keep columns 1 to 26 of
    // the header and 109 to 234 of the detail. The trailer is written out whole instead of using
    // trailer400, because it carries a record count and a total value that the common one leaves
    // blank. It must therefore cover all 400 columns by itself.
    static const Layout400 l{
        sobrepor(header400(),
                 {
                     num(27, 46, transmissao, QStringLiteral("Código de transmissão")),
                     alfa(47, 76, nomeCedente),
                     num(77, 79, "033"),
                     alfa(80, 94, "SANTANDER"),
                     num(95, 100, geracao6, QStringLiteral("Data de gravação")),
                     zeros(101, 116),
                     brancos(117, 391),
                     num(392, 394, "000"),
                 }),
        sobrepor(detalhe400("033", especieDe(kEspecies400, QStringLiteral("Santander"))),
                 {
                     num(1, 1, "1"),
                     num(2, 3, tipoCedente2, QStringLiteral("Tipo de inscrição do beneficiário")),
                     num(4, 17, inscricaoCedente, QStringLiteral("CNPJ/CPF do beneficiário")),
                     num(18, 37, transmissao, QStringLiteral("Código de transmissão")),
                     alfa(38, 62, documento),
                     num(63, 70, nn8, QStringLiteral("Nosso Número")),
                     zeros(71, 76), // second discount date
                     brancos(77, 77),
                     num(78, 78, "0"), // no fine
                     zeros(79, 82),
                     num(83, 84, "00"),
                     zeros(85, 97),
                     brancos(98, 101),
                     zeros(102, 107),
                     num(108, 108, carteira400, QStringLiteral("Carteira")),
                     alfa(235, 274, nomePagador),
                     alfa(275, 314, enderecoPagador),
                     alfa(315, 326, bairroPagador),
                     num(327, 334, cepPagador, QStringLiteral("CEP do pagador")),
                     alfa(335, 349, cidadePagador),
                     alfa(350, 351, ufPagador),
                     brancos(352, 381),
                     brancos(382, 382),
                     alfa(383, 383, "I"),
                     alfa(384, 385, complemento),
                     brancos(386, 391),
                     num(392, 393, "00"),
                     brancos(394, 394),
                     num(395, 400, sequencia, QStringLiteral("Sequencial do registro")),
                 }),
        {
            num(1, 1, "9"),
            num(2, 7, registros, QStringLiteral("Quantidade de registros")),
            num(8, 20, total, QStringLiteral("Valor total")),
            zeros(21, 394),
            num(395, 400, sequencia, QStringLiteral("Sequencial do registro")),
        },
    };
    return &l;
}

// Santander's CNAB 240 moves the beneficiary's registration in the file header and has no account there.
const Layout240* Santander::cnab240() const {
    // The bank goes in as the integer 33: written 033 it would be an octal literal, worth 27. The
    // CNAB 400 tables can say 033 because there it is text. The lists follow the order of
    // Layout240, and the blanks that end most of them replace the FEBRABAN fields in those
    // columns, such as everything from column 24 of the lot trailer and from column 30 of the file
    // trailer.
    static const Layout240 l = completar240(
        33, {
                {
                    brancos(9, 16),
                    num(17, 17, tipoCedente, QStringLiteral("Tipo de inscrição do beneficiário")),
                    num(18, 32, inscricaoCedente, QStringLiteral("CNPJ/CPF do beneficiário")),
                    num(33, 47, transmissao, QStringLiteral("Código de transmissão")),
                    brancos(48, 72),
                    alfa(103, 132, "BANCO SANTANDER"),
                    brancos(152, 157),
                    num(164, 166, "040"),
                    brancos(167, 240),
                },
                {
                    num(14, 16, "030"),
                    brancos(34, 53),
                    num(54, 68, transmissao, QStringLiteral("Código de transmissão")),
                    brancos(69, 73),
                    brancos(200, 240),
                },
                {
                    num(18, 21, agencia, QStringLiteral("Agência")),
                    alfa(22, 22, agenciaDigito),
                    num(23, 31, conta, QStringLiteral("Conta")),
                    alfa(32, 32, contaDigito),
                    // Unsure: the collection account (33 to 42) is the current account here.
                    num(33, 41, conta, QStringLiteral("Conta cobrança")),
                    alfa(42, 42, contaDigito),
                    brancos(43, 44),
                    num(45, 57, nn13, QStringLiteral("Nosso Número")),
                    num(58, 58, carteira240, QStringLiteral("Carteira")),
                    brancos(61, 62),
                    zeros(101, 104),
                    num(105, 105, "0"),
                    brancos(106, 106),
                    num(107, 108, especieDe(kEspecies240, QStringLiteral("Santander")),
                        QStringLiteral("Espécie do título")),
                    // Unsure: "0" no protest and "3" the beneficiary's profile for the write-off.
                    num(221, 221, "0"),
                    num(224, 224, "3"),
                    num(225, 225, "0"),
                    num(226, 227, "00"),
                    num(228, 229, "00"),
                    brancos(230, 240),
                },
                {
                    zeros(210, 212),
                    zeros(213, 215),
                    zeros(216, 218),
                    zeros(219, 221),
                    brancos(222, 240),
                },
                {
                    brancos(24, 240),
                },
                {
                    brancos(30, 240),
                },
            });
    return &l;
}

} // namespace ortaga::boleto
