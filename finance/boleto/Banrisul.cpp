// Banrisul (041): direct collection printed by the shop; own number of 8 digits and its two control digits.
#include "BancosCobranca.h"
#include "Cnab.h"

namespace ortaga::boleto {

using namespace cnab;
using namespace cnab::fonte;

namespace {

// Pads a short agency with zeros, "123" to "0123", so that the strings joined from it keep their
// fixed length; numeroCampo throws ErroBoleto, naming the field, when the setting does not fit.
QString agencia4(const Cedente& c) {
    return numeroCampo(c.agencia, 4, QStringLiteral("Agência"));
}

QString beneficiario(const Cedente& c) {
    return numeroCampo(c.codigoCedente, 7, QStringLiteral("Código do Beneficiário"));
}

// Slip, bar code and files all pad the shop's number here before taking control digits, so they
// work on the same eight digits.
QString nn8(const Titulo& t) {
    return numeroCampo(t.nossoNumero, 8, QStringLiteral("Nosso Número"));
}

// Eight digits plus two give the ten that columns 63 to 72 of the 400 detail and 38 to 47 of the
// 240 record hold.
QString nnComControle(const Dados& d) {
    const QString nn = nn8(d.tit());
    return nn + Banrisul::numeroControle(nn);
}

// Unsure: the beneficiary's code of the files: agency, code and their control digits (13).
QString codigo13(const Dados& d) {
    // The control digits cover agency and code together (4 + 7 digits), as in agenciaCodigo, so
    // the files and the slip carry the same pair.
    const QString base = agencia4(d.cedente()) + beneficiario(d.cedente());
    return base + Banrisul::numeroControle(base);
}

const Especies kEspecies400 = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"},
                               {"LC", "06"}, {"DS", "08"}, {"OU", "99"}};

} // namespace

// The first digit is modulo 10 of the input; the second is modulo 11 of the input with the first
// appended, so the order can't be swapped. For "00000016" the first is 6, the weighted sum 34 and
// the remainder 1; the first becomes 7, the sum 36, the remainder 3 and the second 11 - 3 = 8,
// giving "78".
QString Banrisul::numeroControle(const QString& digitos) {
    int primeiro = modulo10(digitos);
    for (;;) {
        const int r = restoModulo11(digitos + QString::number(primeiro), 7);
        // A second pass is enough: raising the first digit moves the remainder from 1 to 3, and
        // the wrap from 9 to 0 moves it to 5.
        if (r == 1) {
            // Remainder 1 has no digit: the first one goes up by one and the second is taken again.
            primeiro = (primeiro + 1) % 10;
            continue;
        }
        // Here r is 0 or 2 to 10, so the second part is a single digit and the result has two
        // characters.
        return QString::number(primeiro) + QString::number(r == 0 ? 0 : 11 - r);
    }
}

QString Banrisul::campoLivre(const Cedente& c, const Titulo& t) const {
    // Direct collection (2), constant 1, agency, beneficiary, own number, constant 40, control digits.
    const QString semControle =
        QStringLiteral("21") + agencia4(c) + beneficiario(c) + nn8(t) + QStringLiteral("40");
    // The joined parts are 2 + 4 + 7 + 8 + 2 = 23 digits; the two control digits bring them to the
    // 25 that codigoBarras demands.
    return semControle + numeroControle(semControle);
}

QString Banrisul::nossoNumeroImpresso(const Cedente&, const Titulo& t) const {
    const QString nn = nn8(t);
    return nn + QLatin1Char('-') + numeroControle(nn);
}

// Agency 1 and code 1 print as "0001 / 0000001.71": the digits 71 are taken over agency and code
// without the separators.
QString Banrisul::agenciaCodigo(const Cedente& c) const {
    const QString base = agencia4(c) + beneficiario(c);
    return agencia4(c) + QStringLiteral(" / ") + beneficiario(c) + QLatin1Char('.') + numeroControle(base);
}

// The code is asked for without control digits because they are calculated here; typed along, they
// would make nine digits and overflow the field of seven.
QString Banrisul::dicaConfiguracao() const {
    return QStringLiteral(
        "Banrisul: Agência (4 dígitos); Código Cedente = código do beneficiário (7 dígitos, "
        "sem os dígitos de controle); Carteira 1; Conta com seu dígito.");
}

// Unsure: the header's columns 101 to 394 (office-banking fields) blank.
const Layout400* Banrisul::cnab400() const {
    // Built once, on the first call. The header and trailer lists cover columns 1 to 400 without a
    // gap, while the detail list names only this bank's columns and leaves others, such as 109 to
    // 142, to detalhe400.
    static const Layout400 l{
        {
            num(1, 1, "0"),
            num(2, 2, "1"),
            alfa(3, 9, "REMESSA"),
            brancos(10, 26),
            num(27, 39, codigo13, QStringLiteral("Código do Beneficiário")),
            brancos(40, 46),
            alfa(47, 76, nomeCedente),
            num(77, 79, "041"),
            alfa(80, 87, "BANRISUL"),
            brancos(88, 94),
            num(95, 100, geracao6, QStringLiteral("Data de gravação")),
            brancos(101, 394),
            num(395, 400, sequencia, QStringLiteral("Sequencial do registro")),
        },
        sobrepor(detalhe400("041", especieDe(kEspecies400, QStringLiteral("Banrisul"))),
                 {
                     num(1, 1, "1"),
                     brancos(2, 17),
                     num(18, 30, codigo13, QStringLiteral("Código do Beneficiário")),
                     brancos(31, 37),
                     alfa(38, 62, documento),
                     num(63, 72, nnComControle, QStringLiteral("Nosso Número")),
                     brancos(73, 104), // message on the slip
                     brancos(105, 107),
                     num(108, 108, "1"), // simple collection
                     brancos(143, 147),
                     num(161, 161, "0"),
                     zeros(162, 173),
                     alfa(235, 269, nomePagador),
                     brancos(270, 274),
                     alfa(275, 314, enderecoPagador),
                     brancos(315, 321),
                     zeros(322, 324), // no fine
                     zeros(325, 326),
                     num(327, 334, cepPagador, QStringLiteral("CEP do pagador")),
                     alfa(335, 349, cidadePagador),
                     alfa(350, 351, ufPagador),
                     zeros(352, 355),
                     brancos(356, 356),
                     zeros(357, 369),
                     num(370, 371, "00"),
                     brancos(372, 394),
                     num(395, 400, sequencia, QStringLiteral("Sequencial do registro")),
                 }),
        {
            num(1, 1, "9"),
            brancos(2, 27),
            num(28, 40, total, QStringLiteral("Valor total")),
            brancos(41, 394),
            num(395, 400, sequencia, QStringLiteral("Sequencial do registro")),
        },
    };
    return &l;
}

const Layout240* Banrisul::cnab240() const {
    // The six lists are told apart by position alone, so the empty ones must stay as placeholders.
    static const Layout240 l =
        completar240(41, {
                             {
                                 num(33, 45, codigo13, QStringLiteral("Código do Beneficiário")),
                                 brancos(46, 52),
                                 alfa(103, 132, "BANRISUL"),
                                 // Unsure: the layout versions of the file and of the lot (040 and 020).
                                 num(164, 166, "040"),
                                 num(167, 171, "00000"),
                             },
                             {
                                 num(14, 16, "020"),
                                 num(34, 46, codigo13, QStringLiteral("Código do Beneficiário")),
                                 brancos(47, 53),
                             },
                             {
                                 num(38, 47, nnComControle, QStringLiteral("Nosso Número")),
                                 brancos(48, 57),
                             },
                             {},
                             {},
                             {},
                         });
    return &l;
}

} // namespace ortaga::boleto
