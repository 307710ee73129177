// Banco do Brasil (001): slips of agreements of 4, 6 and 7 digits, CNAB 240 and CNAB 400 (CBR641).
#include "BancosCobranca.h"
#include "Cnab.h"

namespace ortaga::boleto {

using namespace cnab;
using namespace cnab::fonte;

namespace {

// Zeros typed before an agreement of 7 digits are not part of it; a shorter agreement keeps its own.
QString convenioBB(const Cedente& c) {
    // Works on the digits alone, so punctuation in the typed agreement does not count towards its
    // length. "001234567" loses its two zeros and becomes "1234567", while "0123456" already has 7
    // digits and keeps its zero. A longer agreement that does not start with zeros comes back with
    // more than 7 digits, and tamanhoNossoNumero then refuses it.
    QString d = fonte::digitos(c.convenio);
    while (d.size() > 7 && d.startsWith(QLatin1Char('0')))
        d.remove(0, 1);
    return d;
}

// The wallet of the remittance (all its titles share it) and its variation.
QString carteiraRemessa(const Dados& d) {
    // The emptiness test comes first because first() needs at least one element; a remittance
    // without titles gives an empty wallet here.
    return d.remessa.titulos.isEmpty() ? QString() : fonte::digitos(d.remessa.titulos.first().carteira);
}

// The variation has no field of its own in the beneficiary's data: it is read from modalidade,
// reduced to digits, and goes into both CNAB 240 headers and the CNAB 400 detail.
QString variacao(const Dados& d) {
    return fonte::digitos(d.cedente().modalidade);
}

// The complete number without a check digit. It fills the 17 positions 64 to 80 of the CNAB 400
// detail exactly, since recusaLayout keeps that layout to agreements of 7 digits.
QString nossoNumeroBB(const Dados& d) {
    return BancoDoBrasil::nossoNumeroCompleto(d.cedente(), d.tit());
}

// Segment P: the 17 digits of an agreement of 7 digits; the 11 of a shorter one followed by their check
// digit, as the slip prints them.
QString nossoNumero240(const Dados& d) {
    // Removing the hyphen turns "12340000001-1" into "123400000011"; a 17-digit number has none
    // and passes unchanged. The check digit may be "X", which is why cnab240 declares this field
    // with alfa and not num.
    return BancoDoBrasil().nossoNumeroImpresso(d.cedente(), d.tit()).remove(QLatin1Char('-'));
}

// Wallet 17 is the "direct special" collection (7); the others simple collection (1).
QString codigoCarteira(const Dados& d) {
    // Decided per title, through the title's own wallet, unlike the headers, which take the wallet
    // of the first title.
    return carteira(d) == QLatin1String("17") ? QStringLiteral("7") : QStringLiteral("1");
}

// Pairs the abbreviation of a document kind with the two digits written in the CNAB 400 detail.
// especieDe receives the table together with the bank's name when cnab400 builds its layout.
const Especies kEspecies400 = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"},
                               {"LC", "08"}, {"DS", "12"}, {"ND", "13"}};

} // namespace

// The length of the title's own part depends on the agreement, so that the complete number has
// either 17 digits (7 + 10) or 11 (6 + 5 and 4 + 7). campoLivre and nossoNumeroImpresso tell the
// two forms apart by that total alone, so a new agreement length must not break it. Other lengths,
// an empty agreement included, raise ErroBoleto.
int BancoDoBrasil::tamanhoNossoNumero(const Cedente& c) const {
    switch (convenioBB(c).size()) {
    case 7:
        return 10;
    case 6:
        return 5;
    case 4:
        return 7;
    default:
        throw ErroBoleto(
            QStringLiteral("Convênio do Banco do Brasil deve ter 4, 6 ou 7 dígitos: %1").arg(c.convenio));
    }
}

// Static, so a temporary object is created just to reach tamanhoNossoNumero, whose answer depends
// only on the agreement. Agreement 1234 with title number 1 gives "1234" + "0000001".
QString BancoDoBrasil::nossoNumeroCompleto(const Cedente& c, const Titulo& t) {
    return convenioBB(c) +
           numeroCampo(t.nossoNumero, BancoDoBrasil().tamanhoNossoNumero(c), QStringLiteral("Nosso Número"));
}

// Both forms must add up to the 25 digits a barcode leaves to the bank: 6 zeros + 17 + 2 of the
// wallet, or 11 + 4 of the agency + 8 of the account + 2 of the wallet. The longer number leaves
// no room for agency and account.
QString BancoDoBrasil::campoLivre(const Cedente& c, const Titulo& t) const {
    const QString nn = nossoNumeroCompleto(c, t);
    const QString carteira = numeroCampo(t.carteira, 2, QStringLiteral("Carteira"));
    if (nn.size() == 17)
        return QStringLiteral("000000") + nn + carteira;
    return nn + numeroCampo(c.agencia, 4, QStringLiteral("Agência")) +
           numeroCampo(c.conta, 8, QStringLiteral("Conta")) + carteira;
}

QString BancoDoBrasil::nossoNumeroImpresso(const Cedente& c, const Titulo& t) const {
    const QString nn = nossoNumeroCompleto(c, t);
    if (nn.size() == 17)
        return nn;
    // Agreements of 4 and 6 digits show a check digit: modulo 11, weights 9 to 2 from the right, "X" for 10.
    int soma = 0;
    // The weights run 9, 8, ... 2 and start again at 9. For 12340000001, from the right: 1x9 + 4x2
    // + 3x9 + 2x8 + 1x7 = 67, and 67 % 11 = 1, so the slip shows "12340000001-1". The remainder
    // itself is the digit; it is not subtracted from 11.
    int peso = 9;
    for (qsizetype i = nn.size() - 1; i >= 0; --i) {
        soma += nn.at(i).digitValue() * peso;
        peso = peso == 2 ? 9 : peso - 1;
    }
    const int d = soma % 11;
    return nn + QLatin1Char('-') + (d == 10 ? QStringLiteral("X") : QString::number(d));
}

// This help text repeats the lengths of tamanhoNossoNumero and the limit set in recusaLayout, so a
// change to either has to be made here too.
QString BancoDoBrasil::dicaConfiguracao() const {
    return QStringLiteral(
        "Banco do Brasil: Convênio de 4, 6 ou 7 dígitos; Carteira (17, 11...); Modalidade = "
        "variação da carteira (3 dígitos); Agência e Conta com seus dígitos. O Nosso Número é a "
        "carteira seguida do número do boleto, em 10 dígitos com convênio de 7, 7 com convênio de 4 "
        "e 5 com convênio de 6. CNAB 400 só para convênio de 7 dígitos.");
}

// Returns the reason for refusing a layout, to be shown to the user. The agreement length is
// measured through convenioBB, so "001234567" counts as 7 digits and is accepted for CNAB 400.
// Whatever this bank does not refuse itself is left to the base class.
QString BancoDoBrasil::recusaLayout(LayoutRemessa layout, const Cedente& c) const {
    if (layout == LayoutRemessa::Cnab400 && convenioBB(c).size() != 7)
        return QStringLiteral("A remessa CNAB 400 do Banco do Brasil (CBR641) é só para convênio de 7 "
                              "dígitos; use CNAB 240 para o convênio %1.")
            .arg(c.convenio.trimmed());
    return BancoCobranca::recusaLayout(layout, c);
}

// The layout is built on the first call and lives until the program ends, so callers share the
// pointer and must not delete it. Nothing of a particular remittance is stored in it: variable
// fields hold functions that read the data when records are written. The groups follow the order
// of the records, and an empty one adds no field of this bank.
const Layout240* BancoDoBrasil::cnab240() const {
    // Agreement field of the headers: agreement (9), "0014" (collection), wallet, its variation, blanks.
    static const Layout240 l = completar240(
        1, {
               {
                   num(33, 41, convenio, QStringLiteral("Convênio")),
                   alfa(42, 45, "0014"),
                   num(46, 47, carteiraRemessa, QStringLiteral("Carteira")),
                   num(48, 50, variacao, QStringLiteral("Variação da carteira")),
                   brancos(51, 52),
                   alfa(103, 132, "BANCO DO BRASIL S.A."),
                   // Unsure: the layout version the bank's manual asks for; "083" is the FEBRABAN 08.3 one.
                   num(164, 166, "083"),
                   num(167, 171, "00000"),
               },
               {
                   num(14, 16, "042"),
                   num(34, 42, convenio, QStringLiteral("Convênio")),
                   alfa(43, 46, "0014"),
                   num(47, 48, carteiraRemessa, QStringLiteral("Carteira")),
                   num(49, 51, variacao, QStringLiteral("Variação da carteira")),
                   brancos(52, 53),
               },
               {
                   alfa(38, 57, nossoNumero240, QStringLiteral("Nosso Número")),
                   num(58, 58, codigoCarteira, QStringLiteral("Carteira")),
               },
               {},
               {},
               {},
           });
    return &l;
}

// CBR641: the remittance of agreements of 7 digits, detail records of type 7.
const Layout400* BancoDoBrasil::cnab400() const {
    // Fields listed here are laid over the common header and detail, so positions not listed keep
    // what header400 and detalhe400 put there. The detail must replace the record type at position
    // 1 with "7". The agreement's 7 positions, 130 to 136 in the header and 32 to 38 in the
    // detail, are what ties this layout to agreements of 7 digits.
    static const Layout400 l{
        sobrepor(header400(),
                 {
                     num(27, 30, agencia, QStringLiteral("Agência")),
                     alfa(31, 31, agenciaDigito),
                     num(32, 39, conta, QStringLiteral("Conta")),
                     alfa(40, 40, contaDigito),
                     zeros(41, 46),
                     alfa(47, 76, nomeCedente),
                     alfa(77, 94, "001BANCODOBRASIL"),
                     num(95, 100, geracao6, QStringLiteral("Data de gravação")),
                     num(101, 107, numeroArquivo, QStringLiteral("Número da remessa")),
                     brancos(108, 129),
                     num(130, 136, convenio, QStringLiteral("Convênio líder")),
                     brancos(137, 394),
                 }),
        sobrepor(detalhe400("001", especieDe(kEspecies400, QStringLiteral("Banco do Brasil"))),
                 {
                     num(1, 1, "7"),
                     num(2, 3, tipoCedente2, QStringLiteral("Tipo de inscrição do beneficiário")),
                     num(4, 17, inscricaoCedente, QStringLiteral("CNPJ/CPF do beneficiário")),
                     num(18, 21, agencia, QStringLiteral("Agência")),
                     alfa(22, 22, agenciaDigito),
                     num(23, 30, conta, QStringLiteral("Conta")),
                     alfa(31, 31, contaDigito),
                     num(32, 38, convenio, QStringLiteral("Convênio")),
                     alfa(39, 63, documento),
                     num(64, 80, nossoNumeroBB, QStringLiteral("Nosso Número")),
                     num(81, 82, "00"),
                     num(83, 84, "00"),
                     brancos(85, 87),
                     brancos(88, 88),
                     brancos(89, 91),
                     num(92, 94, variacao, QStringLiteral("Variação da carteira")),
                     num(95, 95, "0"),
                     zeros(96, 101),
                     brancos(102, 106), // simple collection
                     num(107, 108, carteira, QStringLiteral("Carteira")),
                     zeros(143, 146),
                     brancos(147, 147),
                     alfa(235, 271, nomePagador),
                     brancos(272, 274),
                     alfa(275, 314, enderecoPagador),
                     alfa(315, 326, bairroPagador),
                     num(327, 334, cepPagador, QStringLiteral("CEP do pagador")),
                     alfa(335, 349, cidadePagador),
                     alfa(350, 351, ufPagador),
                     brancos(352, 391),
                     brancos(392, 393), // days to protest: none
                     brancos(394, 394),
                     num(395, 400, sequencia, QStringLiteral("Sequencial do registro")),
                 }),
        trailer400(),
    };
    return &l;
}

} // namespace ortaga::boleto
