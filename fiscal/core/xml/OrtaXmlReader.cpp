/*
 * Pulls typed values out of XML by text search, with no parser or tree. The file's text goes into
 * Arquivo, rExtrai cuts one group out of it or out of a group cut before, and that group becomes
 * Grupo, the text the field and attribute readers search. Groups nest through Nivel: a group at
 * one level is searched inside the text stored one level up, so outer groups must be extracted
 * before inner ones. Dates and times that cannot be read raise EOrtaException, while a missing tag
 * gives an empty or zero value.
 */
#include "xml/OrtaXmlReader.h"

#include "DFeDataHora.h"
#include "OrtaException.h"
#include "OrtaUtil.h"

#include <QFile>
#include <QTextStream>
#include <QTime>

namespace ortaga::fiscal {

// Line ends become CR LF whatever the file uses, and a last line without a break gains one. When
// the file cannot be opened, Arquivo keeps its former text.
bool TLeitor::CarregarArquivo(const QString& caminhoArquivo) {
    QFile f(caminhoArquivo);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&f);
    Arquivo.clear();
    while (!in.atEnd())
        Arquivo += in.readLine() + QStringLiteral("\r\n");
    return true;
}

// Returns the item-th group, counted from 1 by closing tags. When nothing is found Grupo is left
// empty but Nivel[nivel] keeps its earlier text, so test the result before extracting at a deeper
// level.
QString TLeitor::rExtrai(int nivel, const QString& TagInicio, const QString& TagFimIn, int item) {
    // Assigning a QString shares its buffer, so while Arquivo is unchanged the address compared
    // below stays the same from call to call.
    Nivel[0] = Arquivo;
    const QString TagFim = TagFimIn.trimmed().isEmpty() ? TagInicio : TagFimIn;
    const bool nivelValido = nivel >= 1 && nivel <= 10;
    const QString texto = nivelValido ? Nivel[nivel - 1] : QString();
    Grupo.clear();
    const QString fecha = QStringLiteral("</") + TagFim + QLatin1Char('>');

    // Earlier items are skipped by position, from the end of the previous item when this one follows it.
    qsizetype de = 0;
    int pulados = 0;
    if (nivelValido) {
        const Cursor& c = m_cursores[nivel];
        // Address and length stand in for comparing the whole text. In "<a>1</a><a>2</a>" item 1
        // ends at 8, so a following call for item 2 starts there with nothing left to skip. Asking
        // for the same or an earlier item counts again from the start.
        if (c.item > 0 && item > c.item && c.tagFim == TagFim && c.fonte.constData() == texto.constData() &&
            c.fonte.size() == texto.size()) {
            de = c.fim;
            pulados = c.item;
        }
    }
    for (; pulados < item - 1; ++pulados) {
        const qsizetype p = texto.indexOf(fecha, de);
        if (p < 0)
            return QString();
        de = p + fecha.size();
    }

    qsizetype fim = texto.indexOf(fecha, de);
    if (fim >= 0) {
        fim += fecha.size();
        if (nivelValido && item >= 1)
            m_cursores[nivel] = Cursor{texto, TagFim, item, fim};
    } else {
        // Second chance for a closing tag whose name is followed by a colon; the group then runs
        // to the next ">", or to the end of the text if there is none. No cursor is kept for this
        // form.
        fim = texto.indexOf(QStringLiteral("</") + TagFim + QLatin1Char(':'), de);
        if (fim < 0)
            return QString();
        const qsizetype gt = texto.indexOf(QLatin1Char('>'), fim);
        fim = gt < 0 ? texto.size() : gt + 1;
    }
    // Searching only between the previous item's end and this closing tag keeps an opening tag of
    // a later item from being taken.
    const QStringView janela = QStringView(texto).mid(de, fim - de);
    qsizetype inicio = janela.indexOf(QString(QLatin1Char('<') + TagInicio + QLatin1Char('>')));
    if (inicio < 0)
        inicio = janela.indexOf(QString(QLatin1Char('<') + TagInicio + QLatin1Char(' ')));
    if (inicio < 0)
        inicio = janela.indexOf(QString(QLatin1Char('<') + TagInicio + QLatin1Char(':')));
    if (inicio < 0)
        return QString();
    QString grupo = janela.mid(inicio).toString();
    // Blanks can end the group only when it ran to the end of the text, since otherwise it ends in
    // ">".
    while (grupo.endsWith(QLatin1Char(' ')))
        grupo.chop(1);
    if (nivel >= 0 && nivel <= 10)
        Nivel[nivel] = grupo;
    Grupo = grupo;
    return grupo;
}

namespace {

[[noreturn]] void erroConversao(const QString& conteudo) {
    throw EOrtaException(QStringLiteral("'%1' não é uma data ou hora válida").arg(conteudo));
}

// With `obrigatorio` false, text that is not a number counts as 0, which is how a time without
// seconds is accepted.
int numero(const QString& s, bool obrigatorio, const QString& conteudo) {
    bool ok = false;
    const int v = s.toInt(&ok);
    if (!ok && obrigatorio)
        erroConversao(conteudo);
    return ok ? v : 0;
}

// y, m and d are character positions in `c`: 0, 5, 8 read "2024-03-15" and 6, 3, 0 read
// "15/03/2024".
QDate dia(const QString& c, int y, int m, int d) {
    const QDate date(numero(c.mid(y, 4), true, c), numero(c.mid(m, 2), true, c),
                     numero(c.mid(d, 2), true, c));
    if (!date.isValid())
        erroConversao(c);
    return date;
}

// `resto`: what follows the time; a zone designator there ("Z", "-03:00") is kept with the value.
QDateTime dataHora(const QString& c, int y, int m, int d, int hh = -1, int mm = -1, int ss = -1,
                   bool segundoOpcional = false, const QString& resto = QString()) {
    const QDate date = dia(c, y, m, d);
    QTime time(0, 0);
    if (hh >= 0)
        time = QTime(numero(c.mid(hh, 2), true, c), numero(c.mid(mm, 2), true, c),
                     numero(c.mid(ss, 2), !segundoOpcional, c));
    if (!time.isValid())
        erroConversao(c);
    const QString zona = resto.trimmed();
    if (!zona.isEmpty()) {
        // The zone is parsed behind a dummy date and only its offset is used: "-03:00" gives
        // -10800 seconds. Without a zone the result is in local time.
        QDateTime comFuso;
        try {
            comFuso = DataHoraDFe::Ler(QStringLiteral("2000-01-01T00:00:00") + zona);
        } catch (const EOrtaException&) {
            // anything else after the time is not read
        }
        if (DataHoraDFe::TemFuso(comFuso))
            return comFuso.timeSpec() == Qt::UTC
                       ? QDateTime(date, time, Qt::UTC)
                       : QDateTime(date, time, Qt::OffsetFromUTC, comFuso.offsetFromUtc());
    }
    return QDateTime(date, time);
}

} // namespace

QVariant TLeitor::rCampo(TOrtaTipoCampo tipo, const QString& TAGin, const QString& TAGparada) {
    const QString nome = TAGin.trimmed().toUpper();
    // Names match in any case because the search runs on an uppercase copy; the value itself is
    // cut from Grupo and keeps its case.
    const QString grupo = Grupo.toUpper();
    const QString abre = QLatin1Char('<') + nome + QLatin1Char('>');
    const QString fecha = QStringLiteral("</") + nome + QLatin1Char('>');
    const qsizetype inicio = grupo.indexOf(abre);
    qsizetype fim;
    // A stop tag limits the search to what precedes it: a field opening at 40 with the stop tag at
    // 25 reads as empty. If the stop tag is absent, the limit is dropped.
    if (!TAGparada.isEmpty()) {
        fim = grupo.indexOf(QLatin1Char('<') + TAGparada.toUpper() + QLatin1Char('>'));
        if (fim < 0)
            fim = inicio;
    } else {
        fim = grupo.indexOf(fecha);
    }
    QString conteudo;
    if (fim >= inicio && fim >= 0) {
        qsizetype de;
        if (inicio >= 0) {
            de = inicio + abre.size();
        } else {
            // An element with attributes: the text after the last ">" before its end.
            de = grupo.lastIndexOf(QLatin1Char('>'), fim - 1) + 1;
        }
        const qsizetype ate = grupo.indexOf(fecha, de);
        if (ate >= de)
            conteudo = Grupo.mid(de, ate - de).trimmed();
    }
    const QString& c = conteudo;
    switch (tipo) {
    case TOrtaTipoCampo::tcStr:
        return OrtaUtil::UnescapeXml(c);
    case TOrtaTipoCampo::tcEsp:
        return c;
    case TOrtaTipoCampo::tcInt:
    case TOrtaTipoCampo::tcInt64:
        // Digits that overflow qint64 give 0, the same as an empty field.
        return c.isEmpty() ? qint64(0) : OrtaUtil::OnlyNumber(c).trimmed().toLongLong();
    case TOrtaTipoCampo::tcDe1:
    case TOrtaTipoCampo::tcDe2:
    case TOrtaTipoCampo::tcDe3:
    case TOrtaTipoCampo::tcDe4:
    case TOrtaTipoCampo::tcDe5:
    case TOrtaTipoCampo::tcDe6:
    case TOrtaTipoCampo::tcDe7:
    case TOrtaTipoCampo::tcDe8:
    case TOrtaTipoCampo::tcDe10:
        return OrtaXmlBase::LerDecimal(c, tipo, TAGin.trimmed());
    case TOrtaTipoCampo::tcDat:
        return c.isEmpty() ? QDate() : dia(c, 0, 5, 8);
    case TOrtaTipoCampo::tcDatCFe:
        return c.isEmpty() ? QDate() : dia(c, 0, 4, 6);
    case TOrtaTipoCampo::tcDatVcto:
        return c.isEmpty() ? QDate() : dia(c, 6, 3, 0);
    case TOrtaTipoCampo::tcDatBol:
        return c.isEmpty() ? QDate() : dia(c, 4, 2, 0);
    case TOrtaTipoCampo::tcDatHor:
        if (c.isEmpty())
            return QDateTime();
        // A slashed date may be followed directly by the time: "15/03/2024 10:20:30" has the hour
        // at 11, "15/03/202410:20:30" at 10. No zone is read in this form.
        if (c.contains(QLatin1Char('/'))) {
            const bool separado = c.mid(10, 1) == QLatin1String("T") || c.mid(10, 1) == QLatin1String(" ");
            return separado ? dataHora(c, 6, 3, 0, 11, 14, 17, true) : dataHora(c, 6, 3, 0, 10, 13, 16, true);
        }
        return dataHora(c, 0, 5, 8, 11, 14, 17, true, c.mid(19));
    case TOrtaTipoCampo::tcHor:
    case TOrtaTipoCampo::tcHorCFe: {
        // An empty time gives midnight, not a null QTime, so callers cannot tell it from
        // "00:00:00".
        if (c.isEmpty())
            return QTime(0, 0);
        const bool cfe = tipo == TOrtaTipoCampo::tcHorCFe;
        const QTime t(numero(c.mid(0, 2), true, c), numero(c.mid(cfe ? 2 : 3, 2), true, c),
                      numero(c.mid(cfe ? 4 : 6, 2), true, c));
        if (!t.isValid())
            erroConversao(c);
        return t;
    }
    case TOrtaTipoCampo::tcDatHorCFe:
        return c.isEmpty() ? QDateTime() : dataHora(c, 0, 4, 6, 8, 10, 12);
    default:
        break;
    }
    throw EOrtaException(QStringLiteral("Tag <%1> com conteúdo inválido. %2").arg(TAGin.trimmed(), c));
}

// CPF is tried only when CNPJ is missing or blank, with the same stop tag.
QString TLeitor::rCampoCNPJCPF(const QString& TAGparada) {
    QString r = rCampo(TOrtaTipoCampo::tcStr, QStringLiteral("CNPJ"), TAGparada).toString();
    if (r.trimmed().isEmpty())
        r = rCampo(TOrtaTipoCampo::tcStr, QStringLiteral("CPF"), TAGparada).toString();
    return r;
}

QString TLeitor::rAtributo(const QString& atributoIn, const QString& tagIn) {
    if (atributoIn.trimmed().isEmpty())
        return QString();
    const QString atributo = atributoIn.trimmed(), tag = tagIn.trimmed();
    QString nome = atributo.endsWith(QLatin1Char('=')) ? atributo : atributo + QLatin1Char('=');
    qsizetype p = Grupo.indexOf(nome);
    if (p < 0) {
        // Covers an attribute written with a blank before its equals sign.
        nome = atributo + QLatin1Char(' ');
        p = Grupo.indexOf(nome);
    }
    if (p < 0)
        return QString();
    // The tag is looked for after the first hit: in `<a Id="1"><b Id="2">`, Id with tag b gives 2.
    // If no such tag follows, or no such attribute after it, the first hit stands.
    if (!tag.isEmpty()) {
        const qsizetype t = Grupo.indexOf(tag, p);
        if (t > p) {
            const qsizetype again = Grupo.indexOf(nome, t);
            if (again >= 0)
                p = again;
        }
    }
    const QString resto = Grupo.mid(p + nome.size()).trimmed();
    const qsizetype dq = resto.indexOf(QLatin1Char('"'));
    const qsizetype sq = resto.indexOf(QLatin1Char('\''));
    qsizetype q1 = dq < 0 ? sq : (sq < 0 ? dq : std::min(dq, sq));
    if (q1 < 0)
        return QString();
    // The value ends at the same kind of quote that opened it, so an apostrophe inside double
    // quotes stays in the value.
    const QChar aspa = resto[q1];
    const qsizetype q2 = resto.indexOf(aspa, q1 + 1);
    if (q2 < 0)
        return QString();
    return OrtaUtil::UnescapeXml(resto.mid(q1 + 1, q2 - q1 - 1).trimmed());
}

// Position counted from 1, with 0 for not found: ">" in "ab>cd>" gives 6.
int TLeitor::PosLast(const QString& subStr, const QString& s) {
    return int(s.lastIndexOf(subStr) + 1);
}

} // namespace ortaga::fiscal
