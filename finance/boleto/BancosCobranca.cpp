/*
 * Builds the bank-specific parts of payment slips and the remittance files for two banks, Banco do
 * Brasil in CNAB 240 and Bradesco in CNAB 400. Each record is a Registro of fixed width, filled by
 * position through chained calls and then appended to the file's bytes. The number that identifies
 * a title is composed in one place per bank or from the same padded pieces, so slip, barcode and
 * remittance agree on it. Record counters run while the titles are written, which makes the order
 * of the records part of the result. Unacceptable input raises ErroBoleto, so no partial file is
 * returned.
 */
#include "BancosCobranca.h"

#include <QRegularExpression>

namespace ortaga::boleto {

namespace {

// Drops dots, slashes, hyphens and spaces, so "11.222.333/0001-81" becomes "11222333000181". Text
// without digits gives an empty string.
QString digitos(const QString& s) {
    QString r;
    for (QChar c : s)
        if (c.isDigit())
            r += c;
    return r;
}

// An invalid date becomes zeros of the same width, so the field keeps its size instead of turning
// blank.
QString data6(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("ddMMyy")) : QStringLiteral("000000");
}

QString data8(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QStringLiteral("00000000");
}

// Reduces the payer's document to digits. The type returned by tipoInscricao is dropped here; both
// remittance methods ask for it again when they write the type field.
QString inscricao(const Sacado& s) {
    const QString d = digitos(s.cnpjCpf);
    tipoInscricao(d);
    return d;
}

} // namespace

// Positions are counted from 1 and include both ends, as in the bank layouts, hence the "- 1" and
// "+ 1": positions 63 to 77 are offset 62 and 15 characters. What replaces them must have exactly
// that width, or every later field of the record would shift. Returning the record itself allows
// the calls to be chained.
Registro& Registro::texto(int de, int ate, const QString& valor) {
    m_linha.replace(de - 1, ate - de + 1, textoCampo(valor, ate - de + 1));
    return *this;
}

// Same positions as texto, but the content goes through numeroCampo, which receives the field's
// name along with the width.
Registro& Registro::numero(int de, int ate, const QString& d, const QString& nome) {
    m_linha.replace(de - 1, ate - de + 1, numeroCampo(d, ate - de + 1, nome));
    return *this;
}

Registro& Registro::numero(int de, int ate, qint64 valor, const QString& nome) {
    return numero(de, ate, QString::number(valor), nome);
}

// Amounts are written without a decimal separator. The sign is checked first, because a numeric
// field has no place for it, and rounding comes before the integer division by 100, which would
// otherwise simply cut off the excess decimals.
Registro& Registro::valor(int de, int ate, Currency v, const QString& nome) {
    if (v < Currency())
        throw ErroBoleto(QStringLiteral("%1 negativo.").arg(nome));
    return numero(de, ate, v.rounded(2).raw() / 100, nome);
}

// ---- Banco do Brasil ----

QString BancoDoBrasil::nossoNumeroCompleto(const Cedente& c, const Titulo& t) {
    // Leading zeros go before the length is measured, so "001234567" counts as 7 digits. The
    // lookahead keeps the last character: "000" becomes "0", whose length is then refused with the
    // error below.
    const QString convenio = digitos(c.convenio).remove(QRegularExpression(QStringLiteral("^0+(?=.)")));
    // The title's part is sized so that the result has 17 digits for an agreement of 7 and 11 for
    // one of 6 or 4. The other methods of this bank recognise the form by testing for 17.
    switch (convenio.size()) {
    case 7:
        return convenio + numeroCampo(t.nossoNumero, 10, QStringLiteral("Nosso Número"));
    case 6:
        return convenio + numeroCampo(t.nossoNumero, 5, QStringLiteral("Nosso Número"));
    case 4:
        return convenio + numeroCampo(t.nossoNumero, 7, QStringLiteral("Nosso Número"));
    default:
        throw ErroBoleto(
            QStringLiteral("Convênio do Banco do Brasil deve ter 4, 6 ou 7 dígitos: %1").arg(c.convenio));
    }
}

QString BancoDoBrasil::campoLivre(const Cedente& c, const Titulo& t) const {
    const QString nn = nossoNumeroCompleto(c, t);
    const QString carteira = numeroCampo(t.carteira, 2, QStringLiteral("Carteira"));
    // Either branch yields 25 digits: 6 + 17 + 2, or 11 + 4 + 8 + 2. Agency and account appear
    // only with the shorter number.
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
    // After weight 2 the cycle returns to 9. For 12345600005, from the right: 5x9 + 6x4 + 5x3 +
    // 4x2 + 3x9 + 2x8 + 1x7 = 142, and 142 % 11 = 10, which is shown as "X" because the digit has
    // a single position.
    int peso = 9;
    for (qsizetype i = nn.size() - 1; i >= 0; --i) {
        soma += nn.at(i).digitValue() * peso;
        peso = peso == 2 ? 9 : peso - 1;
    }
    const int d = soma % 11;
    return nn + QLatin1Char('-') + (d == 10 ? QStringLiteral("X") : QString::number(d));
}

// Writes file header, lot header, segments P and Q of each title, lot trailer and file trailer, in
// that order. All titles go into a single lot, numbered 0001.
QByteArray BancoDoBrasil::remessa240(const Remessa& r) const {
    const Cedente& c = r.cedente;
    const QString cnpj = digitos(c.cnpjCpf);
    const QChar tipo = tipoInscricao(cnpj);
    // The headers have room for one wallet and take it from the first title, so the titles of a
    // remittance are expected to share it.
    const QString carteira = r.titulos.first().carteira;
    // Agreement field of the headers: agreement, "0014" (collection), wallet, its variation, blanks.
    const auto convenio = [&](Registro& reg, int de) -> Registro& {
        // The block is placed relative to its first position because it starts at 33 in the file
        // header and at 34 in the lot header, where the document field before it is one position
        // longer. From 33 it covers 33-41, 42-45, 46-47 and 48-50.
        reg.numero(de, de + 8, digitos(c.convenio), QStringLiteral("Convênio"))
            .texto(de + 9, de + 12, QStringLiteral("0014"))
            .numero(de + 13, de + 14, digitos(carteira), QStringLiteral("Carteira"))
            .numero(de + 15, de + 17, digitos(c.modalidade), QStringLiteral("Variação da carteira"));
        return reg;
    };
    // Agency, its digit, account and its digit take 19 positions from the given start: 53 to 71 in
    // the file header, 54 to 72 in the lot header and 18 to 36 in segment P.
    const auto contaCorrente = [&](Registro& reg, int de) -> Registro& {
        reg.numero(de, de + 4, digitos(c.agencia), QStringLiteral("Agência"))
            .texto(de + 5, de + 5, c.agenciaDigito)
            .numero(de + 6, de + 17, digitos(c.conta), QStringLiteral("Conta"))
            .texto(de + 18, de + 18, c.contaDigito);
        return reg;
    };
    QByteArray arquivo;

    Registro h(240);
    h.texto(1, 3, QStringLiteral("001")).texto(4, 7, QStringLiteral("0000")).texto(8, 8, QStringLiteral("0"));
    h.texto(18, 18, tipo).numero(19, 32, cnpj, QStringLiteral("CNPJ/CPF do beneficiário"));
    convenio(h, 33);
    contaCorrente(h, 53);
    h.texto(73, 102, c.nome).texto(103, 132, nome()).texto(143, 143, QStringLiteral("1"));
    h.texto(144, 151, data8(r.geracao.date()))
        .texto(152, 157, r.geracao.time().toString(QStringLiteral("HHmmss")));
    h.numero(158, 163, r.sequencia, QStringLiteral("Número da remessa"))
        .texto(164, 166, QStringLiteral("083"));
    h.texto(167, 171, QStringLiteral("00000"));
    arquivo += h.linha();

    Registro l(240);
    l.texto(1, 3, QStringLiteral("001")).texto(4, 7, QStringLiteral("0001")).texto(8, 8, QStringLiteral("1"));
    l.texto(9, 9, QStringLiteral("R"))
        .texto(10, 11, QStringLiteral("01"))
        .texto(14, 16, QStringLiteral("042"));
    l.texto(18, 18, tipo).numero(19, 33, cnpj, QStringLiteral("CNPJ/CPF do beneficiário"));
    convenio(l, 34);
    contaCorrente(l, 54);
    l.texto(74, 103, c.nome);
    l.numero(184, 191, r.sequencia, QStringLiteral("Número da remessa"))
        .texto(192, 199, data8(r.geracao.date()));
    l.texto(200, 207, QStringLiteral("00000000"));
    arquivo += l.linha();

    // Counts the detail records of the lot, not the titles. It advances once for P and once for Q,
    // so the second title gets numbers 3 and 4, and both trailers derive their totals from its
    // final value.
    int registro = 0;
    Currency total;
    for (const Titulo& t : r.titulos) {
        const QString doc = inscricao(t.sacado);
        Registro p(240);
        p.texto(1, 3, QStringLiteral("001"))
            .texto(4, 7, QStringLiteral("0001"))
            .texto(8, 8, QStringLiteral("3"));
        p.numero(9, 13, ++registro, QStringLiteral("Registro do lote")).texto(14, 14, QStringLiteral("P"));
        p.numero(16, 17, t.ocorrencia, QStringLiteral("Ocorrência"));
        contaCorrente(p, 18);
        // Goes in as text, so an 11-digit number and a 17-digit one both fit the 20 positions.
        p.texto(38, 57, nossoNumeroCompleto(c, t));
        // Wallet 17 is the "direct special" collection (7); the others simple collection (1).
        p.texto(58, 58,
                digitos(t.carteira) == QLatin1String("17") ? QStringLiteral("7") : QStringLiteral("1"));
        p.texto(59, 59, QStringLiteral("1"))
            .texto(60, 60, QStringLiteral("1"))
            .texto(61, 61, QStringLiteral("2"));
        p.texto(62, 62, QStringLiteral("2"))
            .texto(63, 77, t.numeroDocumento)
            .texto(78, 85, data8(t.vencimento));
        p.valor(86, 100, t.valor, QStringLiteral("Valor do título")).texto(101, 105, QStringLiteral("00000"));
        p.texto(106, 106, QStringLiteral("0")).texto(107, 108, QStringLiteral("02"));
        p.texto(109, 109, t.aceite ? QStringLiteral("A") : QStringLiteral("N"))
            .texto(110, 117, data8(t.dataDocumento));
        p.texto(118, 118, QStringLiteral("3")).numero(119, 126, 0, QString()).numero(127, 141, 0, QString());
        p.texto(142, 142, QStringLiteral("0")).numero(143, 150, 0, QString()).numero(151, 165, 0, QString());
        p.numero(166, 180, 0, QString()).numero(181, 195, 0, QString()).texto(196, 220, t.numeroDocumento);
        p.texto(221, 221, QStringLiteral("3"))
            .texto(222, 223, QStringLiteral("00"))
            .texto(224, 224, QStringLiteral("0"));
        p.texto(225, 227, QStringLiteral("000")).texto(228, 229, QStringLiteral("09"));
        p.numero(230, 239, 0, QString());
        arquivo += p.linha();

        Registro q(240);
        q.texto(1, 3, QStringLiteral("001"))
            .texto(4, 7, QStringLiteral("0001"))
            .texto(8, 8, QStringLiteral("3"));
        q.numero(9, 13, ++registro, QStringLiteral("Registro do lote")).texto(14, 14, QStringLiteral("Q"));
        q.numero(16, 17, t.ocorrencia, QStringLiteral("Ocorrência"));
        q.texto(18, 18, tipoInscricao(doc)).numero(19, 33, doc, QStringLiteral("CPF/CNPJ do pagador"));
        q.texto(34, 73, t.sacado.nome);
        // The comma is added only when there is a house number: "RUA A, 10", or just "RUA A".
        q.texto(74, 113,
                t.sacado.endereco +
                    (t.sacado.numero.isEmpty() ? QString() : QStringLiteral(", ") + t.sacado.numero));
        q.texto(114, 128, t.sacado.bairro);
        q.numero(129, 136, digitos(t.sacado.cep), QStringLiteral("CEP do pagador"));
        q.texto(137, 151, t.sacado.cidade).texto(152, 153, t.sacado.uf).texto(154, 154, QStringLiteral("0"));
        q.numero(155, 169, 0, QString()).texto(210, 212, QStringLiteral("000"));
        arquivo += q.linha();
        // Adds the value as rounded for segment P, so the lot total equals the sum of the amounts
        // actually written; adding unrounded values could differ from it by cents.
        total = total + t.valor.rounded(2);
    }

    Registro tl(240);
    tl.texto(1, 3, QStringLiteral("001"))
        .texto(4, 7, QStringLiteral("0001"))
        .texto(8, 8, QStringLiteral("5"));
    // The lot header and this trailer count too, hence + 2. Three titles make 6 segments and a lot
    // of 8 records.
    tl.numero(18, 23, registro + 2, QStringLiteral("Registros do lote"));
    tl.numero(24, 29, r.titulos.size(), QStringLiteral("Títulos"));
    tl.valor(30, 46, total, QStringLiteral("Valor total"));
    // Counts and amounts, in pairs of 6 and 17 positions, that this remittance does not use; they
    // are numeric fields and so take zeros.
    for (const auto& [de, ate] : {std::pair{47, 52}, {53, 69}, {70, 75}, {76, 92}, {93, 98}, {99, 115}})
        tl.numero(de, ate, 0, QString());
    arquivo += tl.linha();

    Registro ta(240);
    ta.texto(1, 3, QStringLiteral("001"))
        .texto(4, 7, QStringLiteral("9999"))
        .texto(8, 8, QStringLiteral("9"));
    // One lot, and every record of the file: the segments plus two headers and two trailers. Three
    // titles give 6 + 4 = 10.
    ta.numero(18, 23, 1, QString()).numero(24, 29, registro + 4, QStringLiteral("Registros do arquivo"));
    ta.numero(30, 35, 0, QString());
    arquivo += ta.linha();
    return arquivo;
}

// ---- Bradesco ----

QString Bradesco::digitoNossoNumero(const QString& carteira2, const QString& nn11) {
    // The digit covers the wallet and the number together, both already padded to 2 and 11 digits;
    // callers must pass them in that form.
    const int r = restoModulo11(carteira2 + nn11, 7);
    // 11 minus the remainder would give 11 or 10 for remainders 0 and 1, too long for a single
    // position, so these become "0" and "P". Otherwise the subtraction applies: a remainder of 3
    // gives "8".
    if (r == 0)
        return QStringLiteral("0");
    if (r == 1)
        return QStringLiteral("P");
    return QString::number(11 - r);
}

// The widths add up to 25 digits: 4 + 2 + 11 + 7 and a closing zero. The account goes in without
// its check digit.
QString Bradesco::campoLivre(const Cedente& c, const Titulo& t) const {
    return numeroCampo(c.agencia, 4, QStringLiteral("Agência")) +
           numeroCampo(t.carteira, 2, QStringLiteral("Carteira")) +
           numeroCampo(t.nossoNumero, 11, QStringLiteral("Nosso Número")) +
           numeroCampo(c.conta, 7, QStringLiteral("Conta")) + QLatin1Char('0');
}

// Only the title matters here, so the beneficiary is left unnamed. The pieces are padded before
// the digit is computed, and the result has the form wallet, slash, 11 digits, hyphen, check
// digit.
QString Bradesco::nossoNumeroImpresso(const Cedente&, const Titulo& t) const {
    const QString carteira = numeroCampo(t.carteira, 2, QStringLiteral("Carteira"));
    const QString nn = numeroCampo(t.nossoNumero, 11, QStringLiteral("Nosso Número"));
    return carteira + QLatin1Char('/') + nn + QLatin1Char('-') + digitoNossoNumero(carteira, nn);
}

QByteArray Bradesco::remessa400(const Remessa& r) const {
    const Cedente& c = r.cedente;
    QByteArray arquivo;
    // One numbering runs through the whole file, raised just before each record is written. With
    // three titles the header is 1, the details are 2 to 4 and the trailer is 5.
    int sequencial = 0;

    Registro h(400);
    h.texto(1, 1, QStringLiteral("0"))
        .texto(2, 2, QStringLiteral("1"))
        .texto(3, 9, QStringLiteral("REMESSA"));
    h.texto(10, 11, QStringLiteral("01")).texto(12, 26, QStringLiteral("COBRANCA"));
    h.numero(27, 46, digitos(c.codigoCedente), QStringLiteral("Código da empresa"));
    h.texto(47, 76, c.nome).texto(77, 79, QStringLiteral("237")).texto(80, 94, nome());
    h.texto(95, 100, data6(r.geracao.date())).texto(109, 110, QStringLiteral("MX"));
    h.numero(111, 117, r.sequencia, QStringLiteral("Número da remessa"));
    h.numero(395, 400, ++sequencial, QString());
    arquivo += h.linha();

    for (const Titulo& t : r.titulos) {
        const QString doc = inscricao(t.sacado);
        // Padded once and used for the field, the identification and the check digit alike, so the
        // digit always belongs to the number sent beside it.
        const QString carteira = numeroCampo(t.carteira, 2, QStringLiteral("Carteira"));
        const QString nn = numeroCampo(t.nossoNumero, 11, QStringLiteral("Nosso Número"));
        Registro d(400);
        d.texto(1, 1, QStringLiteral("1")).numero(2, 6, 0, QString()).texto(7, 7, QStringLiteral("0"));
        d.numero(8, 12, 0, QString()).numero(13, 19, 0, QString()).texto(20, 20, QStringLiteral("0"));
        // Beneficiary at the bank: zero, wallet (3), agency (5), account (7) and its digit.
        d.texto(21, 21, QStringLiteral("0")).numero(22, 24, carteira, QStringLiteral("Carteira"));
        d.numero(25, 29, digitos(c.agencia), QStringLiteral("Agência"));
        d.numero(30, 36, digitos(c.conta), QStringLiteral("Conta")).texto(37, 37, c.contaDigito);
        d.texto(38, 62, t.numeroDocumento)
            .texto(63, 65, QStringLiteral("000"))
            .texto(66, 66, QStringLiteral("0"));
        d.numero(67, 70, 0, QString()).texto(71, 81, nn).texto(82, 82, digitoNossoNumero(carteira, nn));
        d.numero(83, 92, 0, QString()).texto(93, 93, QStringLiteral("2")).texto(94, 94, QStringLiteral("N"));
        d.texto(106, 106, QStringLiteral("2"));
        d.numero(109, 110, t.ocorrencia, QStringLiteral("Ocorrência")).texto(111, 120, t.numeroDocumento);
        d.texto(121, 126, data6(t.vencimento)).valor(127, 139, t.valor, QStringLiteral("Valor do título"));
        d.texto(140, 142, QStringLiteral("000")).texto(143, 147, QStringLiteral("00000"));
        d.texto(148, 149, QStringLiteral("01")).texto(150, 150, QStringLiteral("N"));
        d.texto(151, 156, data6(t.dataDocumento));
        // An instruction left empty is sent as "00", giving the numeric field digits to work with.
        d.numero(157, 158, t.instrucao1.isEmpty() ? QStringLiteral("00") : t.instrucao1,
                 QStringLiteral("Instrução 1"));
        d.numero(159, 160, t.instrucao2.isEmpty() ? QStringLiteral("00") : t.instrucao2,
                 QStringLiteral("Instrução 2"));
        for (const auto& [de, ate] : {std::pair{161, 173}, {174, 179}, {180, 192}, {193, 205}, {206, 218}})
            d.numero(de, ate, 0, QString());
        // tipoInscricao gives one character, while this field has two positions; anything other
        // than "1" is written as "02".
        d.texto(219, 220,
                tipoInscricao(doc) == QLatin1Char('1') ? QStringLiteral("01") : QStringLiteral("02"));
        d.numero(221, 234, doc, QStringLiteral("CPF/CNPJ do pagador")).texto(235, 274, t.sacado.nome);
        // The district joins the address here, since this record gives it no field of its own:
        // "RUA A, 10 CENTRO". Missing parts leave no stray comma or space.
        d.texto(275, 314,
                t.sacado.endereco +
                    (t.sacado.numero.isEmpty() ? QString() : QStringLiteral(", ") + t.sacado.numero) +
                    (t.sacado.bairro.isEmpty() ? QString() : QStringLiteral(" ") + t.sacado.bairro));
        d.numero(327, 334, digitos(t.sacado.cep), QStringLiteral("CEP do pagador"));
        d.numero(395, 400, ++sequencial, QString());
        arquivo += d.linha();
    }

    Registro tr(400);
    // The trailer carries only its type and the last sequence number, which therefore equals the
    // number of records in the file.
    tr.texto(1, 1, QStringLiteral("9")).numero(395, 400, ++sequencial, QString());
    arquivo += tr.linha();
    return arquivo;
}

} // namespace ortaga::boleto
