/*
 * Builds fixed-width text records by joining fields that small helpers have already brought to
 * their exact width. Text helpers pad or cut, whereas the numeric ones refuse what does not fit by
 * throwing ErroSintegra, and every record passes a final length check before it is returned.
 * Nothing is kept between calls, so the caller orders the records, counts them in Contagens for
 * the closing lines and hands the finished list to arquivoSintegra. Widths are counted in QString
 * code units until that last step, which writes one byte for each unit.
 */
#include "uGeraSintegra.h"

namespace ortaga::sintegra {

namespace {

// Text cut to its first n characters or right-padded with blanks. A line break or other control character
// would split the record, so each becomes a blank.
QString X(const QString& texto, int n) {
    QString r = texto.left(n).leftJustified(n, QLatin1Char(' '));
    // Each control character is replaced one for one, so the width set above stays right: CR LF
    // becomes two blanks.
    for (QChar& c : r)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char(' ');
    return r;
}

// Trims before cutting, so that leading blanks do not use up the field: " 42 " is written from its
// first position. X alone keeps leading blanks.
QString Xt(const QString& texto, int n) {
    return X(texto.trimmed(), n);
}

// Left-padded with zeros; a longer text would push every later field out of place, so it is refused.
QString Z(const QString& texto, int n, const char* registro, const char* campo) {
    // Only the length is checked, not whether the text is numeric: "SN" in five positions gives
    // "000SN", and an empty text gives all zeros.
    if (texto.size() > n)
        throw ErroSintegra(QStringLiteral("Registro %1: o campo %2 (\"%3\") excede %4 posições.")
                               .arg(QLatin1String(registro), QString::fromUtf8(campo), texto)
                               .arg(n));
    return texto.rightJustified(n, QLatin1Char('0'));
}

// Left-padded with zeros or cut to its first n characters.
QString ZL(const QString& texto, int n) {
    return texto.rightJustified(n, QLatin1Char('0'), true);
}

// Keeps the last six characters, the low-order end of a document number: "1234567" gives "234567".
// A shorter text comes back unpadded, so callers pad it before or after.
QString R6(const QString& texto) {
    return texto.right(6);
}

// Unsigned digits with implied decimals; the layout has no sign, so a negative value is refused.
QString digitos(std::int64_t raw, int casas, int n, const char* registro, const char* campo) {
    const std::int64_t v = internal::reescalar(raw, 4, casas, Rounding::HalfAwayFromZero);
    // The sign is tested after rounding, so -0.004 with two decimals becomes 0 and is accepted,
    // while -0.005 becomes -1 and is refused. Left in, a minus sign would end up between the
    // padding zeros and the digits.
    if (v < 0)
        throw ErroSintegra(QStringLiteral("Registro %1: o campo %2 não aceita valor negativo.")
                               .arg(QLatin1String(registro), QString::fromUtf8(campo)));
    return Z(QString::number(v), n, registro, campo);
}

// Two implied decimals, used for rates as well as amounts. A rate in a field of four digits can
// reach 99.99; 100 would need five digits and is refused.
QString N(Currency valor, int n, const char* registro, const char* campo) {
    return digitos(valor.raw(), 2, n, registro, campo);
}

// Three implied decimals, one fewer than Quantidade holds, so the fourth is rounded: 2.5 gives
// 2500.
QString Q(Quantidade valor, int n, const char* registro, const char* campo) {
    return digitos(valor.raw(), 3, n, registro, campo);
}

QString data(const QDate& d, const char* registro, const char* campo) {
    // An invalid QDate formats as an empty text, which would leave the record eight positions
    // short, so it is refused here, where the field can still be named.
    if (!d.isValid())
        throw ErroSintegra(QStringLiteral("Registro %1: data inválida no campo %2.")
                               .arg(QLatin1String(registro), QString::fromUtf8(campo)));
    return d.toString(QStringLiteral("yyyyMMdd"));
}

// Every record leaves with the fixed length; anything else is a fault of this file.
QString fechado(const QString& linha, const char* registro) {
    if (linha.size() != TamanhoRegistro)
        throw ErroSintegra(QStringLiteral("Registro %1 com %2 posições em vez de %3.")
                               .arg(QLatin1String(registro))
                               .arg(linha.size())
                               .arg(TamanhoRegistro));
    return linha;
}

} // namespace

// Letters and other characters stay, so the result is not necessarily numeric: "S/N" gives "SN".
QString tiraPontos(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto)
        if (!QStringView(u" (),-./").contains(c))
            r += c;
    return r;
}

QString geraReg10(const QString& cnpj, const QString& ie, const QString& nome, const QString& uf,
                  const QString& cidade, const QString& fax, const QString& estrutura,
                  const QString& natureza, const QString& finalidade, const QDate& inicio, const QDate& fim) {
    // Used for the error messages; the record type itself is written separately as the first
    // field. The other formatters do the same.
    const char* r = "10";
    // The operands of + may be evaluated in any order, so when several fields are invalid it is
    // not fixed which one the exception names. The fax is padded to ten and then cut to its first
    // ten digits, so a longer one is shortened where Z would refuse it.
    return fechado(QStringLiteral("10") + Z(tiraPontos(cnpj), 14, r, "CNPJ") +
                       X(tiraPontos(ie).trimmed(), 14) + X(nome, 35) + X(cidade, 30) + X(uf, 2) +
                       X(tiraPontos(fax).rightJustified(10, QLatin1Char('0')), 10) +
                       data(inicio, r, "data inicial") + data(fim, r, "data final") + X(estrutura, 1) +
                       X(natureza, 1) + X(finalidade, 1),
                   r);
}

QString geraReg11(const QString& logradouro, const QString& numero, const QString& complemento,
                  const QString& bairro, const QString& cep, const QString& contato, const QString& fone) {
    const char* r = "11";
    // The house number, CEP and phone go through Z and can be refused; the other fields are text
    // and are cut to fit.
    return fechado(QStringLiteral("11") + X(logradouro, 34) + Z(tiraPontos(numero), 5, r, "número") +
                       X(complemento, 22) + X(bairro, 15) + Z(tiraPontos(cep), 8, r, "CEP") + X(contato, 28) +
                       Z(tiraPontos(fone), 12, r, "telefone"),
                   r);
}

QString gerarReg50(const QString& cnpj, const QString& ie, const QDate& dataDoc, const QString& uf,
                   const QString& modelo, const QString& serie, const QString& numero, const QString& cfop,
                   const QString& emitente, Currency total, Currency baseIcms, Currency valorIcms,
                   Currency isenta, Currency outras, Currency aliquota, const QString& situacao) {
    const char* r = "50";
    // R6 runs before Z, so a long document number is shortened and never refused, and a short one
    // gets zeros on the left. The five amounts take 13 digits each and the rate 4.
    return fechado(QStringLiteral("50") + Z(tiraPontos(cnpj), 14, r, "CNPJ") + X(tiraPontos(ie), 14) +
                       data(dataDoc, r, "data") + X(uf, 2) + Z(modelo, 2, r, "modelo") + X(serie, 3) +
                       Z(R6(numero), 6, r, "número") + X(tiraPontos(cfop), 4) + X(emitente, 1) +
                       N(total, 13, r, "valor total") + N(baseIcms, 13, r, "base do ICMS") +
                       N(valorIcms, 13, r, "valor do ICMS") + N(isenta, 13, r, "isenta ou não tributada") +
                       N(outras, 13, r, "outras") + N(aliquota, 4, r, "alíquota") + X(situacao, 1),
                   r);
}

QString gerarReg53(const QString& cnpj, const QString& ie, const QDate& dataDoc, const QString& uf,
                   const QString& modelo, const QString& serie, const QString& numero, const QString& cfop,
                   const QString& emitente, Currency baseSt, Currency icmsRetido, Currency despesas,
                   const QString& situacao, const QString& antecipacao) {
    const char* r = "53";
    // The series is trimmed here, whereas record 50 writes it as given. The fields add up to 97
    // positions and the 29 blanks complete the 126.
    return fechado(QStringLiteral("53") + Z(tiraPontos(cnpj), 14, r, "CNPJ") + X(tiraPontos(ie), 14) +
                       data(dataDoc, r, "data") + X(uf, 2) + Z(modelo, 2, r, "modelo") + Xt(serie, 3) +
                       Z(R6(numero), 6, r, "número") + X(tiraPontos(cfop), 4) + X(emitente, 1) +
                       N(baseSt, 13, r, "base de cálculo do ICMS ST") + N(icmsRetido, 13, r, "ICMS retido") +
                       N(despesas, 13, r, "despesas acessórias") + X(situacao, 1) + X(antecipacao, 1) +
                       QString(29, QLatin1Char(' ')),
                   r);
}

QString gerarReg54(const QString& cnpj, const QString& modelo, const QString& serie, const QString& numero,
                   const QString& cfop, const QString& cst, const QString& csosn, const QString& item,
                   const QString& produto, Quantidade quantidade, Currency valor, Currency desconto,
                   Currency baseIcms, Currency baseSt, Currency valorIpi, Currency aliquota) {
    const char* r = "54";
    bool ok = false;
    // Going through an integer normalises the text, so " 005 " and "5" give the same field and the
    // comparison with 990 is numeric. An empty text fails the conversion and is refused like "1a".
    const int numeroItem = item.trimmed().toInt(&ok);
    if (!ok || numeroItem < 0)
        throw ErroSintegra(QStringLiteral("Registro 54: número do item inválido (\"%1\").").arg(item));
    // The CSOSN replaces the CST at exactly three characters; at any other length, including
    // empty, the CST is used. From item 991 on, the product field is 14 blanks whatever code was
    // passed, which keeps the later fields in place.
    return fechado(QStringLiteral("54") + Z(tiraPontos(cnpj), 14, r, "CNPJ") + Z(modelo, 2, r, "modelo") +
                       X(serie, 3) + Z(R6(numero), 6, r, "número") + X(tiraPontos(cfop), 4) +
                       X(csosn.size() == 3 ? csosn : cst, 3) + ZL(QString::number(numeroItem), 3) +
                       (numeroItem > 990 ? QString(14, QLatin1Char(' ')) : X(produto, 14)) +
                       Q(quantidade, 11, r, "quantidade") + N(valor, 12, r, "valor do produto") +
                       N(desconto, 12, r, "desconto ou despesa acessória") +
                       N(baseIcms, 12, r, "base do ICMS") + N(baseSt, 12, r, "base do ICMS ST") +
                       N(valorIpi, 12, r, "valor do IPI") + N(aliquota, 4, r, "alíquota"),
                   r);
}

QString gerarReg61(const QDate& emissao, const QString& modelo, const QString& serie, const QString& subserie,
                   const QString& numeroInicial, const QString& numeroFinal, Currency total,
                   Currency baseIcms, Currency valorIcms, Currency isenta, Currency outras,
                   Currency aliquota) {
    const char* r = "61";
    // Pads first and cuts second, so both short and long numbers come out with six digits: "12"
    // gives "000012" and "1234567" gives "234567".
    const auto seis = [](const QString& n) { return R6(n.rightJustified(6, QLatin1Char('0'))); };
    // The 28 blanks fill positions 3 to 30, so the date starts at position 31, as it does in
    // record 50. The ICMS amount has 12 digits, one fewer than the amounts around it.
    return fechado(QStringLiteral("61") + QString(28, QLatin1Char(' ')) +
                       data(emissao, r, "data de emissão") + Z(modelo, 2, r, "modelo") + X(serie, 3) +
                       X(subserie, 2) + seis(numeroInicial) + seis(numeroFinal) +
                       N(total, 13, r, "valor total") + N(baseIcms, 13, r, "base do ICMS") +
                       N(valorIcms, 12, r, "valor do ICMS") + N(isenta, 13, r, "isenta ou não tributada") +
                       N(outras, 13, r, "outras") + N(aliquota, 4, r, "alíquota") + QLatin1Char(' '),
                   r);
}

QString gerarReg61R(const QString& mesAno, const QString& produto, Quantidade quantidade, Currency valorBruto,
                    Currency baseIcms, Currency aliquota) {
    const char* r = "61R";
    // The type takes three characters here, one more than in the other records. ZL restores the
    // leading zero of a month such as "32024".
    return fechado(QStringLiteral("61R") + ZL(mesAno, 6) + X(produto, 14) +
                       Q(quantidade, 13, r, "quantidade") + N(valorBruto, 16, r, "valor bruto") +
                       N(baseIcms, 16, r, "base do ICMS") + N(aliquota, 4, r, "alíquota") +
                       QString(54, QLatin1Char(' ')),
                   r);
}

QString gerarReg74(const QDate& dataInv, qint64 produto, Quantidade quantidade, Currency valor,
                   const QString& posse, const QString& cnpjPossuidor, const QString& iePossuidor,
                   const QString& ufPossuidor) {
    const char* r = "74";
    // The code is joined below without padding or cutting, so any other length, including empty,
    // would shift the owner's fields.
    if (posse.size() != 1)
        throw ErroSintegra(QStringLiteral("Registro 74: código de posse inválido (\"%1\").").arg(posse));
    // The owner's CNPJ goes to Z without tiraPontos, so it must arrive as bare digits: with
    // punctuation it has 18 characters and is refused. An empty one gives 14 zeros.
    return fechado(QStringLiteral("74") + data(dataInv, r, "data do inventário") +
                       X(QString::number(produto), 14) + Q(quantidade, 13, r, "quantidade") +
                       N(valor, 13, r, "valor do produto") + posse +
                       Z(cnpjPossuidor, 14, r, "CNPJ do possuidor") + X(iePossuidor, 14) + X(ufPossuidor, 2) +
                       QString(45, QLatin1Char(' ')),
                   r);
}

QString gerarReg75(const QDate& inicio, const QDate& fim, const QString& produto, const QString& ncm,
                   const QString& descricao, const QString& unidade, Currency aliquotaIpi,
                   Currency aliquotaIcms, Currency reducaoBase, Currency baseSt) {
    const char* r = "75";
    // The four texts are trimmed before they are cut or padded. The product code must come out the
    // same as in records 54, 61R and 74 to match them, and there it is not trimmed, so blanks
    // around it would make a difference.
    return fechado(QStringLiteral("75") + data(inicio, r, "data inicial") + data(fim, r, "data final") +
                       Xt(produto, 14) + Xt(ncm, 8) + Xt(descricao, 53) + Xt(unidade, 6) +
                       N(aliquotaIpi, 5, r, "alíquota do IPI") + N(aliquotaIcms, 4, r, "alíquota do ICMS") +
                       N(reducaoBase, 5, r, "redução da base") + N(baseSt, 13, r, "base do ICMS ST"),
                   r);
}

QStringList gerarReg90(const QString& cnpj, const QString& ie, const Contagens& c) {
    const char* r = "90";
    // These 30 positions open each type-90 line and also serve below as the mark for whether a
    // total was added.
    const QString cabeca = QStringLiteral("90") + Z(tiraPontos(cnpj), 14, r, "CNPJ") + X(tiraPontos(ie), 14);
    // Totals have eight digits; a larger count is refused by Z and not cut.
    const auto oito = [r](int n) { return Z(QString::number(n), 8, r, "total"); };
    // The consumer-document total counts 61 and 61R together, whichever of them is present.
    const std::pair<const char*, int> totais[] = {{"50", c.r50}, {"51", c.r51},          {"53", c.r53},
                                                  {"54", c.r54}, {"61", c.r61 + c.r61R}, {"74", c.r74},
                                                  {"75", c.r75}};
    // Each type with a count adds ten positions, two for the type and eight for the total. With
    // all seven present the line reaches 30 + 70 = 100, which fits in the 125 before the last
    // digit.
    QString primeira = cabeca;
    for (const auto& [tipo, n] : totais)
        if (n > 0)
            primeira += QLatin1String(tipo) + oito(n);
    // A line longer than its header means at least one total was added, so a totals line goes
    // before the final one.
    const int linhas90 = primeira.size() > cabeca.size() ? 2 : 1;
    // The number of type-90 lines must be known first, because the grand total includes them: with
    // 61R = 5 alone it is 5 + 2 + 2 = 9.
    const int registros = c.r50 + c.r51 + c.r53 + c.r54 + c.r61 + c.r61R + c.r74 + c.r75 + 2 + linhas90;
    const QChar quantas = QLatin1Char(linhas90 == 2 ? '2' : '1');
    QStringList saida;
    // Without any total this line is left out and the "99" line stands alone, marked '1'. X pads
    // both to 125 so that the digit lands in position 126.
    if (linhas90 == 2)
        saida << fechado(X(primeira, TamanhoRegistro - 1) + quantas, r);
    saida << fechado(X(cabeca + QStringLiteral("99") + oito(registros), TamanhoRegistro - 1) + quantas, r);
    return saida;
}

QByteArray arquivoSintegra(const QStringList& linhas) {
    // Windows-1252 above Latin-1's controls; anything else one "?", so each record keeps one byte per
    // character.
    static constexpr char16_t alto[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                          0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                          0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                          0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    QByteArray saida;
    for (const QString& linha : linhas) {
        for (const QChar c : linha) {
            const char16_t u = c.unicode();
            // Stays "?" unless a branch below finds a byte. Code points 0x80 to 0x9F are controls
            // absent from the table and also end up as "?", as does each half of a surrogate pair.
            char b = '?';
            if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
                b = static_cast<char>(u);
            else
                for (int i = 0; i < 32; ++i)
                    if (alto[i] == u)
                        b = static_cast<char>(0x80 + i);
            saida += b;
        }
        // Written after every record, the last one included; an empty list gives an empty result.
        // Line lengths are not checked here, so lines should come from the formatters above.
        saida += "\r\n";
    }
    return saida;
}

} // namespace ortaga::sintegra
