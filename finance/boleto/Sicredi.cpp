// Sicredi (748): cooperative, post and beneficiary code; own number of the title's year, generation byte 2
// and a number of 5 digits.
#include "BancosCobranca.h"
#include "Cnab.h"

namespace ortaga::boleto {

using namespace cnab;
using namespace cnab::fonte;

namespace {

// Four digits, with zeros on the left, for the bar code and the printed code. The CNAB 240 fields
// are 5 columns wide, so there 0100 comes out as "00100".
QString cooperativa(const Cedente& c) {
    return numeroCampo(c.agencia, 4, QStringLiteral("Agência (cooperativa)"));
}

// The post has no setting of its own: it is read from the agency's digit field. It is part of the
// base of the own number's check digit, so changing that setting changes the numbers of the slips.
QString posto(const Cedente& c) {
    return numeroCampo(fonte::digitos(c.agenciaDigito), 2, QStringLiteral("Posto (dígito da agência)"));
}

QString beneficiario(const Cedente& c) {
    return numeroCampo(c.codigoCedente, 5, QStringLiteral("Código do Beneficiário"));
}

QString beneficiarioD(const Dados& d) {
    return beneficiario(d.cedente());
}

QString cooperativaD(const Dados& d) {
    return cooperativa(d.cedente());
}

// Lets the layout tables use the same 9 digits the slip carries. CNAB 400 has exactly 9 columns
// for them; CNAB 240 has 20 and takes them as text, aligned left with blanks after.
QString nn9(const Dados& d) {
    return Sicredi::nossoNumero9(d.cedente(), d.tit());
}

// Writes the year first and in full, so 17 December 2026 is "20261217". The fields that use it
// need 8 columns, two more than a date written with six digits.
QString geracaoAAAAMMDD(const Dados& d) {
    return d.remessa.geracao.date().toString(QStringLiteral("yyyyMMdd"));
}

// The two layouts code the same kinds differently: DM is "A" in CNAB 400 and "03" in CNAB 240. A
// new kind has to be added to each table that should accept it.
const Especies kEspecies400 = {{"DM", "A"}, {"DR", "B"}, {"NP", "C"}, {"NR", "D"}, {"NS", "E"},
                               {"RC", "G"}, {"LC", "H"}, {"ND", "I"}, {"DS", "J"}, {"OU", "K"}};
const Especies kEspecies240 = {{"DM", "03"}, {"DS", "05"}, {"DR", "06"}, {"NP", "12"}, {"NR", "13"},
                               {"NS", "16"}, {"RC", "17"}, {"ND", "19"}, {"OU", "99"}};

// The kind in CNAB 400 is a letter: a code typed as digits has no meaning there.
QString especie400(const Dados& d) {
    const QString e = especie(d.tit().especieDoc, kEspecies400, QStringLiteral("Sicredi"));
    // DM comes back as "A" and passes. A result such as "02" fails on its length and "1" fails
    // because it is no letter, so neither reaches the single column 149.
    if (e.size() != 1 || !e.at(0).isLetter())
        throw ErroBoleto(QStringLiteral("Espécie do documento %1 não é aceita pelo Sicredi na remessa CNAB "
                                        "400: use a sigla (DM, DS, NP...).")
                             .arg(d.tit().especieDoc));
    return e;
}

} // namespace

// Returns 9 digits: year (2), the fixed 2, number (5) and check digit (1). Number 3 of a title
// dated in 2025 gives 25200003 and the digit 9, so "252000039". The year is that of the document
// date, so changing that date to another year gives an already issued slip a different own number.
QString Sicredi::nossoNumero9(const Cedente& c, const Titulo& t) {
    // An invalid QDate formats as an empty string. Without this stop the number would lose its two
    // year digits and everything after it in the bar code would shift.
    if (!t.dataDocumento.isValid())
        throw ErroBoleto(QStringLiteral("Data do documento do título %1 é necessária para o nosso número do "
                                        "Sicredi.")
                             .arg(t.numeroDocumento));
    const QString semDigito = t.dataDocumento.toString(QStringLiteral("yy")) + QLatin1Char('2') +
                              numeroCampo(t.nossoNumero, 5, QStringLiteral("Nosso Número"));
    // The check digit covers the cooperative, post and beneficiary as well, 19 digits in all,
    // though just the last 8 of them are part of the returned number.
    const QString base = cooperativa(c) + posto(c) + beneficiario(c) + semDigito;
    return semDigito + QString::number(digitoModulo11(base));
}

// The first 24 digits are 2 + 9 + 4 + 2 + 5 + 1 + 1, and the digit computed over them makes 25.
// Number 3 of 2025 gives 11, 252000039, 0100, 02, 12345, 1, 0 and then the digit 0.
QString Sicredi::campoLivre(const Cedente& c, const Titulo& t) const {
    // Registered collection (1), simple wallet (1), own number, cooperative, post, beneficiary, "1" when the
    // slip has a value, a zero, and the digit of those 24.
    const QString semDigito = QStringLiteral("11") + nossoNumero9(c, t) + cooperativa(c) + posto(c) +
                              beneficiario(c) + (t.valor > Currency() ? QLatin1Char('1') : QLatin1Char('0')) +
                              QLatin1Char('0');
    // Takes the bare remainder and folds it here: 0 and 1 both give 0, since 11 - r would need two
    // columns, and a remainder of 9 gives 2.
    const int r = restoModulo11(semDigito);
    return semDigito + QString::number(r <= 1 ? 0 : 11 - r);
}

// Cuts by position and relies on nossoNumero9() returning 9 digits: "252000039" prints as
// "25/200003-9".
QString Sicredi::nossoNumeroImpresso(const Cedente& c, const Titulo& t) const {
    const QString nn = nossoNumero9(c, t);
    return nn.left(2) + QLatin1Char('/') + nn.mid(2, 6) + QLatin1Char('-') + nn.right(1);
}

// Prints for example "0100.02.12345", with the post between the cooperative and the beneficiary.
QString Sicredi::agenciaCodigo(const Cedente& c) const {
    return cooperativa(c) + QLatin1Char('.') + posto(c) + QLatin1Char('.') + beneficiario(c);
}

// Tells the user that the agency's digit holds the post, which posto() depends on and the
// setting's name does not suggest. The text has to keep its "Sicredi:" opening, which a test
// checks.
QString Sicredi::dicaConfiguracao() const {
    return QStringLiteral(
        "Sicredi: Agência = cooperativa (4 dígitos), dígito da agência = posto (2 dígitos), "
        "Código Cedente = código do beneficiário (5 dígitos), Conta com seu dígito.");
}

const Layout400* Sicredi::cnab400() const {
    // Just the header starts from the common table; the detail and the trailer are written out in
    // full and must cover columns 1 to 400 themselves. The header's date takes 8 columns (95 to
    // 102), so the file number sits at 111 to 117. The kind comes from especie400(), which can
    // throw while the file is being written.
    static const Layout400 l{
        sobrepor(header400(),
                 {
                     num(27, 31, beneficiarioD, QStringLiteral("Código do Beneficiário")),
                     num(32, 45, inscricaoCedente, QStringLiteral("CNPJ/CPF do beneficiário")),
                     brancos(46, 76),
                     num(77, 79, "748"),
                     alfa(80, 94, "SICREDI"),
                     num(95, 102, geracaoAAAAMMDD, QStringLiteral("Data de gravação")),
                     brancos(103, 110),
                     num(111, 117, numeroArquivo, QStringLiteral("Número da remessa")),
                     brancos(118, 390),
                     alfa(391, 394, "2.00"),
                 }),
        {
            num(1, 1, "1"),
            alfa(2, 2, "A"), // registered
            alfa(3, 3, "A"), // simple wallet
            alfa(4, 4, "A"), // normal slip, not a booklet
            brancos(5, 16),
            alfa(17, 17, "A"), // real
            alfa(18, 18, "A"), // discount as a value
            alfa(19, 19, "A"), // interest as a value
            brancos(20, 47),
            num(48, 56, nn9, QStringLiteral("Nosso Número")),
            brancos(57, 62),
            num(63, 70, geracaoAAAAMMDD, QStringLiteral("Data da instrução")),
            brancos(71, 71),
            alfa(72, 72, "N"), // the bank does not post it
            brancos(73, 73),
            alfa(74, 74, "B"), // the shop prints it
            zeros(75, 76),
            zeros(77, 78),
            brancos(79, 82),
            zeros(83, 92),
            zeros(93, 96), // no fine
            brancos(97, 108),
            num(109, 110, ocorrencia, QStringLiteral("Instrução")),
            alfa(111, 120, documento),
            num(121, 126, vencimento6, QStringLiteral("Vencimento")),
            num(127, 139, valor, QStringLiteral("Valor do título")),
            brancos(140, 148),
            alfa(149, 149, especie400),
            alfa(150, 150,
                 [](const Dados& d) { return d.tit().aceite ? QStringLiteral("S") : QStringLiteral("N"); }),
            num(151, 156, emissao6, QStringLiteral("Data de emissão")),
            num(157, 158, "00"), // no protest
            num(159, 160, "00"),
            zeros(161, 173),
            zeros(174, 179),
            zeros(180, 192),
            zeros(193, 205),
            zeros(206, 218),
            num(219, 219, tipoPagador, QStringLiteral("Tipo de pessoa do pagador")),
            num(220, 220, "0"),
            num(221, 234, inscricaoPagador, QStringLiteral("CPF/CNPJ do pagador")),
            alfa(235, 274, nomePagador),
            alfa(275, 314, enderecoPagador),
            zeros(315, 319),
            zeros(320, 325),
            brancos(326, 326),
            num(327, 334, cepPagador, QStringLiteral("CEP do pagador")),
            zeros(335, 339),
            // Unsure: the guarantor's CPF/CNPJ (340 to 353) zeros and name (354 to 394) blank without one.
            zeros(340, 353),
            brancos(354, 394),
            num(395, 400, sequencia, QStringLiteral("Sequencial do registro")),
        },
        {
            num(1, 1, "9"),
            num(2, 2, "1"),
            num(3, 5, "748"),
            num(6, 10, beneficiarioD, QStringLiteral("Código do Beneficiário")),
            brancos(11, 394),
            num(395, 400, sequencia, QStringLiteral("Sequencial do registro")),
        },
    };
    return &l;
}

const Layout240* Sicredi::cnab240() const {
    // Overrides the places where this bank departs from the common CNAB 240 tables. The own number
    // is alfa() on purpose: num() would put zeros before the 9 digits and push them to the end of
    // the 20 columns. The last three records have no overrides.
    static const Layout240 l =
        completar240(748, {
                              {
                                  // Unsure: the agreement field is the beneficiary code followed by blanks.
                                  num(33, 37, beneficiarioD, QStringLiteral("Código do Beneficiário")),
                                  brancos(38, 52),
                                  num(53, 57, cooperativaD, QStringLiteral("Cooperativa")),
                                  brancos(58, 58),
                                  alfa(103, 132, "SICREDI"),
                                  num(164, 166, "081"),
                                  num(167, 171, "01600"),
                              },
                              {
                                  num(14, 16, "040"),
                                  num(34, 38, beneficiarioD, QStringLiteral("Código do Beneficiário")),
                                  brancos(39, 53),
                                  num(54, 58, cooperativaD, QStringLiteral("Cooperativa")),
                                  brancos(59, 59),
                              },
                              {
                                  num(18, 22, cooperativaD, QStringLiteral("Cooperativa")),
                                  brancos(23, 23),
                                  alfa(38, 57, nn9, QStringLiteral("Nosso Número")),
                                  num(107, 108, especieDe(kEspecies240, QStringLiteral("Sicredi")),
                                      QStringLiteral("Espécie do título")),
                              },
                              {},
                              {},
                              {},
                          });
    return &l;
}

} // namespace ortaga::boleto
