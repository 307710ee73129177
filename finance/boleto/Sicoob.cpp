// Sicoob (756): cooperative, modality, beneficiary code and own number of 7 digits with the "3197" digit.
#include "BancosCobranca.h"
#include "Cnab.h"

namespace ortaga::boleto {

using namespace cnab;
using namespace cnab::fonte;

namespace {

// The label is what numeroCampo() puts in its error message, so it names the setting as the user
// sees it. Shorter input gets zeros on the left and longer input throws, which keeps this piece at
// exactly 4 digits.
QString cooperativa(const Cedente& c) {
    return numeroCampo(c.agencia, 4, QStringLiteral("Agência (cooperativa)"));
}

// The code 163570 becomes "0163570". The fixed width matters because campoLivre() joins its pieces
// with no separators.
QString beneficiario(const Cedente& c) {
    return numeroCampo(c.codigoCedente, 7, QStringLiteral("Código do Beneficiário"));
}

// A setting with no digits in it falls back to "01", so a beneficiary without a modality still
// gets a complete free field. Other values are stripped to their digits before being fitted to 2
// columns.
QString modalidade(const Cedente& c) {
    const QString m = fonte::digitos(c.modalidade);
    return numeroCampo(m.isEmpty() ? QStringLiteral("01") : m, 2, QStringLiteral("Modalidade"));
}

// A title with no wallet digits takes wallet "1". The result must stay one digit wide, since it
// opens the free field and a second digit would shift everything after it.
QString carteira1(const Titulo& t) {
    const QString c = fonte::digitos(t.carteira);
    return numeroCampo(c.isEmpty() ? QStringLiteral("1") : c, 1, QStringLiteral("Carteira"));
}

// Own number 1 becomes "0000001", and a number of 8 digits is refused with an ErroBoleto. The slip
// and both remittance layouts take the number from here, so they agree on its padding.
QString nn7(const Titulo& t) {
    return numeroCampo(t.nossoNumero, 7, QStringLiteral("Nosso Número"));
}

// Gives 8 digits, the number followed by its check digit with no hyphen. The remittance columns
// are wider, and num() fills the rest with zeros on the left.
QString nnComDigito(const Dados& d) {
    const QString nn = nn7(d.tit());
    return nn + Sicoob::digitoNossoNumero(d.cedente(), nn);
}

// The layout tables call their sources with a Dados, so this and modalidadeD() adapt the helpers
// that take a Cedente.
QString beneficiarioD(const Dados& d) {
    return beneficiario(d.cedente());
}

QString modalidadeD(const Dados& d) {
    return modalidade(d.cedente());
}

// Translates the abbreviation kept in the title into this bank's two-digit code. cnab400() hands
// it to especieDe(), while cnab240() below overrides no document kind.
const Especies kEspecies = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"},
                            {"DR", "06"}, {"LC", "08"}, {"WR", "09"}, {"CH", "10"},
                            {"DS", "12"}, {"ND", "13"}, {"TM", "14"}, {"OU", "99"}};

} // namespace

// Cooperative 4133, beneficiary 163570 and number 1 give the base 413300001635700000001. Its
// weighted sum is 156, the remainder by 11 is 2, and the digit is 11 - 2 = 9. The beneficiary
// takes 10 digits here against 7 in the free field; using the shorter form would move the later
// digits to other weights and change the result.
QString Sicoob::digitoNossoNumero(const Cedente& c, const QString& nn) {
    // Cooperative (4), beneficiary in 10 digits and the number (7), weighed 3, 1, 9, 7 from the left.
    const QString base = cooperativa(c) +
                         numeroCampo(c.codigoCedente, 10, QStringLiteral("Código do Beneficiário")) +
                         numeroCampo(nn, 7, QStringLiteral("Nosso Número"));
    static const int pesos[] = {3, 1, 9, 7};
    int soma = 0;
    // The base is 21 digits long whatever the input, so a given column meets the same weight on
    // every slip. numeroCampo() has already refused anything that is not a digit, which
    // digitValue() would turn into -1.
    for (qsizetype i = 0; i < base.size(); ++i)
        soma += base.at(i).digitValue() * pesos[i % 4];
    const int r = soma % 11;
    // Remainders 0 and 1 would give 11 and 10, which do not fit one column, so both become 0.
    return QString::number(r <= 1 ? 0 : 11 - r);
}

// The pieces add up to the 25 digits of the free field: 1 + 4 + 2 + 7 + 7 + 1 + 3. For the
// beneficiary above and number 1 they are 1, 4133, 01, 0163570, 0000001, 9 and 001.
QString Sicoob::campoLivre(const Cedente& c, const Titulo& t) const {
    const QString nn = nn7(t);
    // Wallet, cooperative, modality, beneficiary, own number and digit, instalment "001".
    return carteira1(t) + cooperativa(c) + modalidade(c) + beneficiario(c) + nn + digitoNossoNumero(c, nn) +
           QStringLiteral("001");
}

QString Sicoob::nossoNumeroImpresso(const Cedente& c, const Titulo& t) const {
    const QString nn = nn7(t);
    return nn + QLatin1Char('-') + digitoNossoNumero(c, nn);
}

QString Sicoob::agenciaCodigo(const Cedente& c) const {
    return cooperativa(c) + QStringLiteral(" / ") + beneficiario(c);
}

QString Sicoob::dicaConfiguracao() const {
    return QStringLiteral(
        "Sicoob: Agência = cooperativa (4 dígitos) e seu dígito; Código Cedente = código do "
        "beneficiário (até 7 dígitos); Modalidade 01; Carteira 1; Conta com seu dígito.");
}

// Unsure: Sicoob's CNAB 400 follows the layout of the agreements of Banco do Brasil; the positions 82 to 105
// are those of that layout.
const Layout400* Sicoob::cnab400() const {
    // Built on the first call and kept until the program ends, so callers may hold the pointer but
    // must not delete it. The entries take the place of the base table's columns, and what they
    // skip, such as 109 to 142 of the detail, comes from detalhe400(). After the overlay each
    // column must belong to exactly one field, so changing the width of one entry means adjusting
    // its neighbours.
    static const Layout400 l{
        sobrepor(header400(),
                 {
                     num(27, 30, agencia, QStringLiteral("Agência (cooperativa)")),
                     alfa(31, 31, agenciaDigito),
                     num(32, 39, beneficiarioD, QStringLiteral("Código do Beneficiário")),
                     brancos(40, 40),
                     brancos(41, 46),
                     alfa(47, 76, nomeCedente),
                     alfa(77, 94, "756BANCOOBCED"),
                     num(95, 100, geracao6, QStringLiteral("Data de gravação")),
                     num(101, 107, numeroArquivo, QStringLiteral("Número da remessa")),
                     brancos(108, 394),
                 }),
        sobrepor(
            detalhe400("756", especieDe(kEspecies, QStringLiteral("Sicoob"))),
            {
                num(1, 1, "1"),
                num(2, 3, tipoCedente2, QStringLiteral("Tipo de inscrição do beneficiário")),
                num(4, 17, inscricaoCedente, QStringLiteral("CNPJ/CPF do beneficiário")),
                num(18, 21, agencia, QStringLiteral("Agência (cooperativa)")),
                alfa(22, 22, agenciaDigito),
                num(23, 30, conta, QStringLiteral("Conta")),
                alfa(31, 31, contaDigito),
                zeros(32, 37),
                brancos(38, 62),
                num(63, 74, nnComDigito, QStringLiteral("Nosso Número")),
                num(75, 76, "01"),
                num(77, 78, "00"),
                brancos(79, 81),
                brancos(82, 82),
                brancos(83, 85),
                num(86, 88, "000"),
                num(89, 89, "0"),
                zeros(90, 94),
                num(95, 95, "0"),
                zeros(96, 101),
                brancos(102, 105),
                num(106, 106, "2"), // the shop prints it
                num(107, 108, modalidadeD, QStringLiteral("Modalidade")),
                num(143, 146, agencia, QStringLiteral("Agência (cooperativa)")),
                alfa(147, 147, agenciaDigito),
                num(
                    150, 150,
                    [](const Dados& d) { return d.tit().aceite ? QStringLiteral("1") : QStringLiteral("0"); },
                    QStringLiteral("Aceite")),
                zeros(161, 166),
                zeros(167, 172),
                num(173, 173, "2"), // the shop hands it out
                num(193, 193, "9"),
                zeros(194, 205),
                alfa(235, 274, nomePagador),
                alfa(275, 311, enderecoPagador),
                alfa(312, 326, bairroPagador),
                num(327, 334, cepPagador, QStringLiteral("CEP do pagador")),
                alfa(335, 349, cidadePagador),
                alfa(350, 351, ufPagador),
                brancos(352, 391),
                num(392, 393, "00"),
                brancos(394, 394),
                num(395, 400, sequencia, QStringLiteral("Sequencial do registro")),
            }),
        trailer400(),
    };
    return &l;
}

const Layout240* Sicoob::cnab240() const {
    // The six lists follow the order of Layout240: file header, lot header, segments P and Q, lot
    // trailer, file trailer. An empty list leaves that record as completar240() builds it.
    static const Layout240 l = completar240(
        756, {
                 {
                     brancos(33, 52),
                     alfa(103, 132, "SICOOB"),
                     num(164, 166, "081"),
                     num(167, 171, "00000"),
                 },
                 {
                     num(14, 16, "040"),
                     brancos(34, 53),
                 },
                 {
                     // Own number and digit (10), instalment (2), modality (2), A4 form (4), blanks (5).
                     num(38, 47, nnComDigito, QStringLiteral("Nosso Número")),
                     num(48, 49, "01"),
                     num(50, 51, modalidadeD, QStringLiteral("Modalidade")),
                     num(52, 52, "4"),
                     brancos(53, 57),
                     // Unsure: the registration (59) and the document kind (60) as "0" and blank.
                     num(59, 59, "0"),
                     brancos(60, 60),
                 },
                 {},
                 {},
                 {},
             });
    return &l;
}

} // namespace ortaga::boleto
