/*
 * Turns typed values into XML fields and records an alert for each value that breaks its field's
 * rules. FormatarCampo makes the text and AlertaDoCampo judges its length, and two writers share
 * them: TOrtaXmlWriter builds nodes through adicionarCampo, while TGerador appends tags to
 * ArquivoFormatoXML. Both keep TagNivel up to date as groups open, because wAlerta puts it into
 * the alert text. With SomenteValidar on, fields are still formatted and checked but not written.
 * The signature is produced in both forms, from values that are already computed.
 */
#include "xml/OrtaXmlWriter.h"

#include "OrtaUtil.h"

#include "Currency.h"
#include "FormatoNumero.h"

#include <QLocale>
#include <QTime>

#include <cstring>
#include <functional>

namespace ortaga::fiscal {

namespace {

// -1 marks a type without fixed decimals; FormatarCampo takes its decimal branch only for results
// above zero, so a new decimal type must be listed here to get there.
int decimalsOf(TOrtaTipoCampo tipo) {
    switch (tipo) {
    case TOrtaTipoCampo::tcDe1:
        return 1;
    case TOrtaTipoCampo::tcDe2:
        return 2;
    case TOrtaTipoCampo::tcDe3:
        return 3;
    case TOrtaTipoCampo::tcDe4:
        return 4;
    case TOrtaTipoCampo::tcDe5:
        return 5;
    case TOrtaTipoCampo::tcDe6:
        return 6;
    case TOrtaTipoCampo::tcDe7:
        return 7;
    case TOrtaTipoCampo::tcDe8:
        return 8;
    case TOrtaTipoCampo::tcDe10:
        return 10;
    default:
        return -1;
    }
}

// Currency, Decimal and the other number types of the program (not Qt's own types).
bool isProgramNumber(const QVariant& v) {
    // The metatype test comes first so that built-in types, which numeroExato may also read, keep
    // their own formatting in valueText.
    return v.metaType().id() >= QMetaType::User && ortaga::numeroExato(v);
}

// The value as plain text (for alerts and text fields).
QString valueText(const QVariant& v) {
    if (isProgramNumber(v)) {
        const ortaga::NumeroExato n = *ortaga::numeroExato(v);
        QString s = ortaga::formatarNumero(n, n.casas);
        // Zeros are stripped only when there are decimals, otherwise 100 would shrink to 1. With
        // two decimals 12.50 becomes 12.5, and 3.00 loses its zeros and then the bare point,
        // giving 3.
        if (n.casas > 0) {
            while (s.endsWith(QLatin1Char('0')))
                s.chop(1);
            if (s.endsWith(QLatin1Char('.')))
                s.chop(1);
        }
        return s;
    }
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // Format 'f' with the shortest precision gives the fewest digits that read back as the
        // same double and never an exponent, so 0.1 stays 0.1.
        return QString::number(v.toDouble(), 'f', QLocale::FloatingPointShortest);
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    default:
        return v.toString();
    }
}

// A value that has the form of a number but holds none the program can keep exactly: NaN, infinity, or
// more digits than 64 bits hold.
bool unrepresentableNumber(const QVariant& v) {
    // Meaningful only after numeroExato has refused the value, as in FormatarCampo: that is why a
    // double counts as unrepresentable here without any look at its content.
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return ortaga::internal::temFormaDeNumero(v.toString());
    default:
        return false;
    }
}

// The value's date and wall-clock time, for formatting only: a date or a text is held in UTC so that a
// midnight this computer's zone skips still formats as written.
QDateTime valueDateTime(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return v.toDateTime();
    case QMetaType::QDate:
        return v.toDate().isValid() ? QDateTime(v.toDate(), QTime(0, 0), Qt::UTC) : QDateTime();
    case QMetaType::QTime:
        // A QDateTime needs a valid date to be valid itself, so a time alone is given a fixed one
        // to carry it.
        return QDateTime(QDate(1899, 12, 30), v.toTime(), Qt::UTC);
    default: {
        QDate data;
        QTime hora;
        // A text must yield a valid date; a text with only a time gives an invalid result, which
        // FormatarCampo treats as empty.
        if (!OrtaUtil::LerPartesDataHora(v.toString(), OrtaUtil::TOrdemData::ymd, data, hora) ||
            !data.isValid())
            return {};
        return QDateTime(data, hora, Qt::UTC);
    }
    }
}

// Integers that surely fit 64 signed bits are converted directly. Other types, unsigned 64-bit
// among them, go through text, so a value above the range fails instead of wrapping to a negative
// number.
bool parseInteger(const QVariant& v, qint64& out) {
    bool ok = false;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        out = v.toLongLong();
        return true;
    default:
        out = v.toString().trimmed().toLongLong(&ok);
        return ok;
    }
}

} // namespace

// Formats one value and decides whether the field counts as empty, leaving alerts to the callers.
// An ocorrencias of 0 means optional: there a zero number is empty, while in a required field zero
// is a value and gets written. The limits come back in the result because the decimal types change
// them, and AlertaDoCampo must compare against the changed ones.
TCampoFormatado FormatarCampo(TOrtaTipoCampo tipo, int min, int max, int ocorrencias, const QVariant& valor,
                              QChar decimalChar, bool suprimirDecimais, bool formatoTexto) {
    TCampoFormatado r;
    QString text;
    bool empty = false;

    const int nDec = decimalsOf(tipo);
    if (nDec > 0) {
        // The limits count digits, so the decimal separator needs one more place: a tcDe2 field
        // with min 3 and max 15 is checked against 4 and 16.
        if (!suprimirDecimais) {
            ++min;
            ++max;
        }
        auto number = ortaga::numeroExato(valor);
        if (!number) {
            // Not a number at all reads as zero; a number that cannot be kept exactly is written as given
            // and reported, never replaced by zero.
            r.conteudoInvalido = !valor.isNull() && unrepresentableNumber(valor);
            number = ortaga::NumeroExato{};
        }
        text = r.conteudoInvalido ? valueText(valor).trimmed()
                                  : ortaga::formatarNumero(*number, nDec, decimalChar);
        // Tested on the value itself, not on its rounded text: an optional tcDe2 field holding
        // 0.001 is not empty and is written as 0.00.
        const bool zero = number->raw == 0 && !r.conteudoInvalido;
        // Without forced decimals a value that rounds to a whole number is written without them.
        if (suprimirDecimais && !r.conteudoInvalido &&
            ortaga::formatarNumero(*number, nDec)
                .endsWith(QLatin1Char('.') + QString(nDec, QLatin1Char('0'))))
            text = ortaga::formatarNumero(*number, 0);
        // Only an optional zero is dropped. A required one is written, so decimal fields never
        // raise the missing-value alert.
        empty = zero && ocorrencias == 0;
        if (!empty)
            text = OrtaUtil::PadLeft(text, min);
    } else {
        switch (tipo) {
        case TOrtaTipoCampo::tcStr:
        case TOrtaTipoCampo::tcEsp:
            text = valueText(valor).trimmed();
            empty = text.isEmpty();
            if (tipo == TOrtaTipoCampo::tcEsp && !OrtaUtil::StrIsNumber(text))
                r.conteudoInvalido = true;
            break;
        // Unlike tcStr, this keeps blanks at both ends, so a text made only of blanks is not
        // empty.
        case TOrtaTipoCampo::tcStrOrig:
            text = valueText(valor);
            empty = text.isEmpty();
            break;
        case TOrtaTipoCampo::tcNumStr:
            text = valueText(valor).trimmed();
            empty = text.isEmpty();
            // An empty text must not be padded, or a missing value would turn into a filled one
            // and escape the missing-value alert.
            if (!empty)
                text = OrtaUtil::PadLeft(text, min);
            break;
        case TOrtaTipoCampo::tcInt:
        case TOrtaTipoCampo::tcInt64: {
            qint64 n = 0;
            // What does not parse as an integer reads as zero, and is then dropped when the field
            // is optional or written as zero when it is required.
            if (!parseInteger(valor, n))
                n = 0;
            if (tipo == TOrtaTipoCampo::tcInt && (n > INT32_MAX || n < INT32_MIN))
                n = 0;
            text = QString::number(n);
            empty = text == QLatin1String("0") && ocorrencias == 0;
            if (!empty)
                text = OrtaUtil::PadLeft(text, min);
            break;
        }
        case TOrtaTipoCampo::tcDat:
        case TOrtaTipoCampo::tcDatHor:
        case TOrtaTipoCampo::tcDatCFe:
        case TOrtaTipoCampo::tcDatVcto:
        case TOrtaTipoCampo::tcDatHorCFe:
        case TOrtaTipoCampo::tcDatUSA:
        case TOrtaTipoCampo::tcDatBol: {
            const QDateTime dt = valueDateTime(valor);
            empty = !dt.isValid() || OrtaUtil::IsZeroDate(dt.date());
            if (!empty) {
                static const QHash<int, QString> formats = {
                    {int(TOrtaTipoCampo::tcDat), QStringLiteral("yyyy-MM-dd")},
                    {int(TOrtaTipoCampo::tcDatHor), QStringLiteral("yyyy-MM-ddTHH:mm:ss")},
                    {int(TOrtaTipoCampo::tcDatCFe), QStringLiteral("yyyyMMdd")},
                    {int(TOrtaTipoCampo::tcDatVcto), QStringLiteral("dd/MM/yyyy")},
                    {int(TOrtaTipoCampo::tcDatHorCFe), QStringLiteral("yyyy-MM-ddTHH:mm:ss")},
                    {100, QStringLiteral("yyyyMMddHHmmss")},
                    {int(TOrtaTipoCampo::tcDatUSA), QStringLiteral("MM/dd/yyyy")},
                    {int(TOrtaTipoCampo::tcDatBol), QStringLiteral("ddMMyyyy")}};
                // Only the text writer passes formatoTexto, and for tcDatHorCFe it gets the
                // compact form: 20240131101500 instead of 2024-01-31T10:15:00. Key 100 exists just
                // for this table.
                const int chave = formatoTexto && tipo == TOrtaTipoCampo::tcDatHorCFe ? 100 : int(tipo);
                text = dt.toString(formats.value(chave));
            }
            break;
        }
        case TOrtaTipoCampo::tcHor:
        case TOrtaTipoCampo::tcHorCFe: {
            const QVariant v = valor;
            const QTime t = v.typeId() == QMetaType::QTime ? v.toTime() : valueDateTime(v).time();
            // Midnight counts as no time given, even in a required field. Milliseconds are not
            // looked at, so 00:00:00.500 is empty as well.
            empty = !t.isValid() || (t.hour() == 0 && t.minute() == 0 && t.second() == 0);
            if (!empty)
                text = t.toString(tipo == TOrtaTipoCampo::tcHor ? QStringLiteral("HH:mm:ss")
                                                                : QStringLiteral("HHmmss"));
            break;
        }
        case TOrtaTipoCampo::tcBool:
        case TOrtaTipoCampo::tcBoolStr:
            // A boolean is never empty: anything that does not normalise to True, a null included,
            // is written as false, also in an optional field.
            text = (valor.typeId() == QMetaType::Bool
                        ? valor.toBool()
                        : OrtaXmlBase::NormatizarBoolean(valueText(valor)) == QLatin1String("True"))
                       ? QStringLiteral("true")
                       : QStringLiteral("false");
            break;
        default:
            break;
        }
    }
    // Some branches have already made text for an empty field, such as 0.00 for an optional zero.
    // It is cleared so that the length checks and both writers see nothing.
    if (empty)
        text.clear();
    r.texto = text;
    r.vazio = empty;
    r.min = min;
    r.max = max;
    return r;
}

namespace {

// The missing-value or length alert of a formatted field, with the value in brackets; empty when none.
// `curtoDesdeUmCaractere`: the text writer reports a one-character text below the minimum, the tree writer
// only from two characters on.
QString AlertaDoCampo(const TCampoFormatado& f, int ocorrencias, const QVariant& valor,
                      bool curtoDesdeUmCaractere) {
    const QString& text = f.texto;
    QString alerta;
    // A required field with min 0 may stay empty without an alert; the CNPJ/CPF fields rely on
    // this.
    if (ocorrencias == 1 && f.vazio && f.min > 0)
        alerta = QStringLiteral("Nenhum valor informado");
    const bool curto = curtoDesdeUmCaractere ? !f.vazio : text.size() >= 2;
    if (text.size() < f.min && alerta.isEmpty() && curto)
        alerta = QStringLiteral("Tamanho menor que o mínimo permitido");
    // Checked last and without regard to an earlier alert, so one field gives at most one message
    // from here.
    if (text.size() > f.max)
        alerta = QStringLiteral("Tamanho maior que o máximo permitido");
    // The brackets show the value as it was given, not the padded or rounded text, so the reader
    // can find it in the source data.
    if (!alerta.isEmpty() && !alerta.contains(QLatin1String("Nenhum valor informado")) && !f.vazio)
        alerta += QStringLiteral(" [") + valueText(valor) + QLatin1Char(']');
    return alerta;
}

// A party's tax number as CPF (1 to 11 characters) or CNPJ, zero-filled, with the check-digit alerts.
// `campo` writes one text field (id, tag, max, occurrence, value); `alerta` records one alert (id, tag,
// description, message).
void CampoCNPJCPF(
    const QString& id1, const QString& id2, const QString& cnpjcpf, bool obrigatorio, bool preencheZeros,
    bool somenteDigitos,
    const std::function<void(const QString&, const QString&, int, int, const QString&)>& campo,
    const std::function<void(const QString&, const QString&, const QString&, const QString&)>& alerta) {
    // The text writer keeps digits only, the tree writer keeps letters too. The length that
    // chooses between CPF and CNPJ is taken after this filter, so punctuation never counts.
    QString value =
        somenteDigitos ? OrtaUtil::OnlyNumber(cnpjcpf.trimmed()) : OrtaUtil::OnlyAlphaNum(cnpjcpf.trimmed());
    qsizetype len = value.size();
    const int occ = obrigatorio ? 1 : 0;
    // An empty value goes to the CNPJ side, so a required but missing number is written under the
    // CNPJ tag with id1. With zero filling, 9 characters become an 11-character CPF.
    if (len >= 1 && len <= 11) {
        if (preencheZeros && len != 11) {
            value = OrtaUtil::PadLeft(value, 11);
            len = 11;
        }
        campo(id2, QStringLiteral("CPF"), 11, occ, value);
        if (!OrtaUtil::ValidarCPF(value).isEmpty())
            alerta(id2, QStringLiteral("CPF"), QStringLiteral("CPF"), QStringLiteral("Conteúdo inválido"));
    } else {
        // A required empty number is filled up to fourteen zeros, while an optional one stays
        // empty. Longer values are cut to their first 14 characters. len has to follow value,
        // since the checks below read it.
        if (preencheZeros && (obrigatorio || len > 0) && len != 14) {
            value = len > 14 ? value.left(14) : OrtaUtil::PadLeft(value, 14);
            len = 14;
        }
        campo(id1, QStringLiteral("CNPJ"), 14, occ, value);
        if (len > 0 && !OrtaUtil::ValidarCNPJ(value).isEmpty())
            alerta(id1, QStringLiteral("CNPJ"), QStringLiteral("CNPJ"), QStringLiteral("Conteúdo inválido"));
    }
    // Reached only without zero filling, because filling leaves a length of 0, 11 or 14. A value
    // of 12 characters, for example, was written as CNPJ above and is reported here under both
    // ids.
    if (len != 0 && len != 11 && len != 14)
        alerta(id1 + QLatin1Char('-') + id2, QStringLiteral("CNPJ-CPF"), QStringLiteral("CNPJ/CPF"),
               QStringLiteral("Conteúdo inválido"));
}

} // namespace

TOrtaXmlWriter::TOrtaXmlWriter() = default;
TOrtaXmlWriter::~TOrtaXmlWriter() = default;

// The options are made on first access and then kept, so a change made through the returned
// reference holds for the following fields.
TOrtaXmlWriterOptions& TOrtaXmlWriter::Opcoes() {
    if (!m_opcoes)
        m_opcoes = CreateOptions();
    return *m_opcoes;
}

// Replaces TagNivel instead of extending it: alerts of this writer name only the group opened
// last, where TGerador keeps a whole path.
TOrtaXmlNode TOrtaXmlWriter::CreateElement(const QString& name, const QString& ns, const QString& prefix) {
    TagNivel = QLatin1Char('<') + name + QLatin1Char('>');
    return m_document.createElement(name, ns, prefix);
}

namespace {

// Printable ASCII: what a literal name begins and ends with when it has no blanks around it.
bool visivelAscii(char c) {
    // Bytes of multi-byte UTF-8 characters fail this test whether char is signed (negative) or
    // unsigned (above 0x7f), so such names take the converting path.
    return c > 0x20 && c < 0x7f;
}

// A field's id, tag and description as AddNode takes them.
struct NomesTexto {
    QString id, tag;
    const QString& descricao;
    const QString& idTexto() const { return id; }
    const QString& tagTexto() const { return tag; }
    const QString& descricaoTexto() const { return descricao; }
    TOrtaXmlNode elemento(TOrtaXmlWriter& w) const { return w.CreateElement(tag); }
};

// The same as UTF-8 literals.
struct NomesLiterais {
    // The literals are converted to QString only when an alert needs them, which spares the
    // conversions for a field that has nothing to report.
    const char* id;
    const char* tag;
    const char* descricao;
    QString idTexto() const { return QString::fromUtf8(id).trimmed(); }
    QString tagTexto() const { return QString::fromUtf8(tag).trimmed(); }
    QString descricaoTexto() const { return QString::fromUtf8(descricao); }
    TOrtaXmlNode elemento(TOrtaXmlWriter& w) const {
        // The length test guards tag[n - 1] against an empty tag. The direct path leaves TagNivel
        // alone; the other one goes through CreateElement and changes it, which adicionarCampo
        // undoes.
        const size_t n = std::strlen(tag);
        return n > 0 && visivelAscii(tag[0]) && visivelAscii(tag[n - 1]) ? w.Document().createElement(tag)
                                                                         : w.CreateElement(tagTexto());
    }
};

// The one path behind AddNode and AddNodeUtf8: format, record alerts, then create the node. A
// default node is returned when nothing is written, that is, for an empty optional field or when
// only validating.
template <typename Nomes>
TOrtaXmlNode adicionarCampo(TOrtaXmlWriter& w, TOrtaTipoCampo tipo, const Nomes& nomes, int min, int max,
                            int ocorrencias, const QVariant& valor, bool parseTextoXML,
                            const QString& atributo) {
    // A field's element is no group: the level stays the one the writer opened.
    struct Nivel {
        TOrtaXmlWriter& w;
        const QString antes;
        // Being a destructor, this restores the level on each return below. After a field cUF
        // inside <ide>, TagNivel is <ide> again, so the next alert names the group and not the
        // previous field.
        ~Nivel() { w.TagNivel = antes; }
    } nivel{w, w.TagNivel};
    const TOrtaXmlWriterOptions& op = w.Opcoes();
    const TCampoFormatado f =
        FormatarCampo(tipo, min, max, ocorrencias, valor, op.DecimalChar, op.SuprimirDecimais, false);
    if (f.conteudoInvalido)
        w.wAlerta(nomes.idTexto(), nomes.tagTexto(), nomes.descricaoTexto(),
                  QStringLiteral("Conteúdo inválido"));
    const QString& text = f.texto;
    const bool empty = f.vazio;
    const QString alerta = AlertaDoCampo(f, ocorrencias, valor, false);
    // wAlerta would drop a blank alert itself; testing first avoids building the three name texts
    // for nothing.
    if (!alerta.trimmed().isEmpty())
        w.wAlerta(nomes.idTexto(), nomes.tagTexto(), nomes.descricaoTexto(), alerta);

    // Has to come after the alerts, which are the whole result of a validating run, and before an
    // element is created.
    if (op.SomenteValidar)
        return {};
    // A required field without a value still appears, as an empty element with neither content nor
    // attribute.
    if (ocorrencias == 1 && empty)
        return nomes.elemento(w);
    if (empty)
        return {};
    TOrtaXmlNode node = nomes.elemento(w);
    const QString content =
        parseTextoXML
            ? OrtaXmlBase::FiltrarTextoXML(op.RetirarEspacos, text, op.RetirarAcentos, true, op.QuebraLinha)
            : text;
    // Content that carries a CDATA section is stored as a CDATA node, because setContent would
    // treat the marks as plain text. The 9 is the length of the opening mark; without a closing
    // mark the section runs to the end of the text.
    const qsizetype cdata = content.indexOf(QLatin1String("<![CDATA["));
    if (cdata >= 0) {
        const qsizetype start = cdata + 9;
        const qsizetype end = content.indexOf(QLatin1String("]]>"), start);
        node.addCData(content.mid(start, end < 0 ? -1 : end - start));
    } else {
        node.setContent(content);
    }
    // Expects name=value, such as Id=12. A text without an equals sign, or beginning with one, has
    // no name and sets nothing.
    const qsizetype eq = atributo.indexOf(QLatin1Char('='));
    if (eq > 0)
        node.setAttribute(atributo.left(eq).trimmed(),
                          atributo.mid(eq + 1).section(QLatin1Char('='), 0, 0).trimmed());
    return node;
}

} // namespace

TOrtaXmlNode TOrtaXmlWriter::AddNode(TOrtaTipoCampo tipo, const QString& idIn, const QString& tagIn, int min,
                                     int max, int ocorrencias, const QVariant& valor,
                                     const QString& descricao, bool parseTextoXML,
                                     const QString& atributoIn) {
    // A negative count switches the field off entirely: no node, no alert and no formatting.
    if (ocorrencias < 0)
        return {};
    return adicionarCampo(*this, tipo, NomesTexto{idIn.trimmed(), tagIn.trimmed(), descricao}, min, max,
                          ocorrencias, valor, parseTextoXML, atributoIn.trimmed());
}

TOrtaXmlNode TOrtaXmlWriter::AddNodeUtf8(TOrtaTipoCampo tipo, const char* id, const char* tag, int min,
                                         int max, int ocorrencias, const QVariant& valor,
                                         const char* descricao, bool parseTextoXML) {
    if (ocorrencias < 0)
        return {};
    // Takes no attribute, and the pointers are used only during the call.
    return adicionarCampo(*this, tipo, NomesLiterais{id, tag, descricao}, min, max, ocorrencias, valor,
                          parseTextoXML, QString());
}

// Opens a group like CreateElement and likewise sets TagNivel, but hands a plain literal straight
// to the document. Names that are empty or have a blank or non-ASCII character at either end take
// the general path.
TOrtaXmlNode TOrtaXmlWriter::CreateElementUtf8(const char* name) {
    const size_t n = std::strlen(name);
    if (n > 0 && visivelAscii(name[0]) && visivelAscii(name[n - 1])) {
        TagNivel = QLatin1Char('<') + QString::fromUtf8(name) + QLatin1Char('>');
        return m_document.createElement(name);
    }
    return CreateElement(QString::fromUtf8(name));
}

TOrtaXmlNode TOrtaXmlWriter::AddNodeCNPJCPF(const QString& id1, const QString& id2, const QString& cnpjcpf,
                                            bool obrigatorio, bool preencheZeros) {
    TOrtaXmlNode node;
    // The field callback runs exactly once before CampoCNPJCPF returns, which is why node can be
    // captured by reference. The node stays default when the number is optional and empty.
    CampoCNPJCPF(
        id1, id2, cnpjcpf, obrigatorio, preencheZeros, false,
        [&](const QString& id, const QString& tag, int max, int occ, const QString& value) {
            node = AddNode(TOrtaTipoCampo::tcStr, id, tag, 0, max, occ, value, QString());
        },
        [this](const QString& id, const QString& tag, const QString& descricao, const QString& alerta) {
            wAlerta(id, tag, descricao, alerta);
        });
    return node;
}

TOrtaXmlNode TOrtaXmlWriter::AddNodeCNPJ(const QString& id, const QString& cnpj, int cPais,
                                         bool obrigatorio) {
    // For any other cPais the number is ignored and an empty CNPJ element is written. Required
    // with min 0 and max 0 makes that element appear without a missing-value or length alert.
    if (cPais != 1058)
        return AddNode(TOrtaTipoCampo::tcStr, id, QStringLiteral("CNPJ"), 0, 0, 1, QString());
    // Upper-casing comes before the field is written and before the check digits are tested, so
    // both see the same text.
    const QString value = OrtaUtil::OnlyAlphaNum(cnpj.trimmed()).toUpper();
    TOrtaXmlNode node = AddNode(TOrtaTipoCampo::tcEsp, id, QStringLiteral("CNPJ"), 14, 14,
                                obrigatorio ? 1 : 0, value, QStringLiteral("CNPJ(MF)"));
    if (!OrtaUtil::ValidarCNPJ(value).isEmpty())
        wAlerta(id, QStringLiteral("CNPJ"), QStringLiteral("CNPJ(MF)"), QStringLiteral("Conteúdo inválido"));
    return node;
}

void TOrtaXmlWriter::wAlerta(const QString& id, const QString& tag, const QString& descricao,
                             const QString& alerta) {
    if (alerta.trimmed().isEmpty())
        return;
    QString formato = Opcoes().FormatoAlerta;
    // The level goes in before TextoAlerta adds the field's own texts, so a value that happens to
    // contain %TAGNIVEL% is not expanded. formato is a copy; the option keeps its placeholders.
    formato.replace(QLatin1String("%TAGNIVEL%"), TagNivel);
    ListaDeAlertas.append(OrtaXmlBase::TextoAlerta(formato, id, tag, descricao, alerta));
}

// Computes nothing: the digest, signature and certificate are copied from s. The order of the
// elements is the one XMLDSig prescribes, so keep it when editing. TagNivel is left at
// <Signature>.
TOrtaXmlNode TOrtaXmlWriter::GerarSignature(const TSignature& s) {
    using namespace OrtaXmlBase;
    TOrtaXmlNode sig = CreateElement(QStringLiteral("Signature"), QLatin1String(kNsXmlDSig));
    TOrtaXmlNode info = sig.appendElement(QStringLiteral("SignedInfo"));
    info.appendElement(QStringLiteral("CanonicalizationMethod"))
        .setAttribute(QStringLiteral("Algorithm"), QLatin1String(kAlgC14N));
    info.appendElement(QStringLiteral("SignatureMethod"))
        .setAttribute(QStringLiteral("Algorithm"), QLatin1String(kAlgRsaSha1));
    TOrtaXmlNode ref = info.appendElement(QStringLiteral("Reference"));
    ref.setAttribute(QStringLiteral("URI"), s.URI);
    TOrtaXmlNode transforms = ref.appendElement(QStringLiteral("Transforms"));
    // Transforms are applied in document order: the enveloped transform first takes the signature
    // itself out of the signed data, then canonicalisation gives the bytes to digest.
    transforms.appendElement(QStringLiteral("Transform"))
        .setAttribute(QStringLiteral("Algorithm"), QLatin1String(kAlgEnveloped));
    transforms.appendElement(QStringLiteral("Transform"))
        .setAttribute(QStringLiteral("Algorithm"), QLatin1String(kAlgC14N));
    ref.appendElement(QStringLiteral("DigestMethod"))
        .setAttribute(QStringLiteral("Algorithm"), QLatin1String(kAlgSha1));
    ref.appendElement(QStringLiteral("DigestValue"), s.DigestValue);
    sig.appendElement(QStringLiteral("SignatureValue"), s.SignatureValue);
    sig.appendElement(QStringLiteral("KeyInfo"))
        .appendElement(QStringLiteral("X509Data"))
        .appendElement(QStringLiteral("X509Certificate"), s.X509Certificate);
    return sig;
}

// ---- TGerador

namespace {

// Entries are prefixes, so an entry can match a tag together with the start of its attributes.
// Empty parts must be skipped, because every text starts with the empty string and a leading bar
// would match everything.
bool comecaComEntrada(const QString& lista, const QString& texto) {
    for (const QString& e : lista.split(QLatin1Char('|'), Qt::SkipEmptyParts))
        if (texto.startsWith(e))
            return true;
    return false;
}

} // namespace

QString TGerador::recuo() const {
    // The level can drop below zero when closings outnumber openings; that gives no indentation.
    const int n = Opcoes.TamanhoIdentacao * Opcoes.NivelIdentacao;
    return n > 0 ? QString(n, QLatin1Char(' ')) : QString();
}

// TAG is the bare inside of a tag: a leading slash makes it a closing one, and attributes or a
// trailing slash are passed along as they are. Updates the alert path, then the indentation, then
// appends the tag.
void TGerador::wGrupo(const QString& TAG, const QString&, bool Identar) {
    const QString grupo = TAG;
    const bool fechamento = grupo.startsWith(QLatin1Char('/'));
    if (!comecaComEntrada(IgnorarTagNivel, grupo)) {
        if (!fechamento) {
            TagNivel += QLatin1Char('<') + grupo + QLatin1Char('>');
        } else if (grupo.mid(1).startsWith(QLatin1String("det"))) {
            // A det group can be opened with attributes, so searching for the exact <det> would
            // miss it. Opened as det nItem="1", it is found by its beginning, and the path is cut
            // there together with whatever was opened inside it.
            const qsizetype p = TagNivel.indexOf(QLatin1String("<det"));
            if (p >= 0)
                TagNivel.truncate(p);
        } else {
            const QString entrada = QLatin1Char('<') + grupo.mid(1) + QLatin1Char('>');
            const qsizetype p = TagNivel.indexOf(entrada);
            if (p >= 0)
                TagNivel.remove(p, entrada.size());
        }
    }
    // A closing tag steps back before it is written and an opening one steps forward afterwards,
    // so both stand at the same column. The level is counted even when IdentarXML is off.
    if (Identar && fechamento)
        --Opcoes.NivelIdentacao;
    // Takes back a level that a self-closing tag added: such a tag counts as an opening, but no
    // closing ever follows it.
    if (comecaComEntrada(IgnorarTagIdentacao, grupo))
        --Opcoes.NivelIdentacao;
    if (Opcoes.IdentarXML)
        ArquivoFormatoXML += recuo() + QLatin1Char('<') + grupo + QStringLiteral(">\r\n");
    else
        ArquivoFormatoXML += QLatin1Char('<') + grupo + QLatin1Char('>');
    if (Identar && !fechamento)
        ++Opcoes.NivelIdentacao;
}

// The text counterpart of adicionarCampo, with the same order of formatting, alerts and output. It
// differs in using the compact tcDatHorCFe form and in reporting even a one-character text as too
// short.
void TGerador::wCampo(TOrtaTipoCampo tipo, const QString& idIn, const QString& tagIn, int min, int max,
                      int ocorrencias, const QVariant& valor, const QString& descricao, bool parseTextoXML,
                      const QString& atributo) {
    if (ocorrencias < 0)
        return;
    const QString id = idIn.trimmed(), tag = tagIn.trimmed();
    const TCampoFormatado f =
        FormatarCampo(tipo, min, max, ocorrencias, valor, Opcoes.DecimalChar, Opcoes.SuprimirDecimais, true);
    if (f.conteudoInvalido)
        wAlerta(id, tag, descricao, QStringLiteral("Conteúdo inválido"));
    const QString& text = f.texto;
    const bool empty = f.vazio;
    wAlerta(id, tag, descricao, AlertaDoCampo(f, ocorrencias, valor, true));
    if (Opcoes.SomenteValidar)
        return;
    // The attribute is inserted as ready-made text, so the caller supplies the quotes as well, as
    // in Id="12".
    const QString attr = atributo.trimmed().isEmpty() ? QString() : QLatin1Char(' ') + atributo.trimmed();
    QString saida;
    // Only a required field is written when empty, as <x/> or <x></x> depending on the option. An
    // empty optional one leaves no trace, not even a line break.
    if (empty && ocorrencias == 1) {
        saida = Opcoes.TagVaziaNoFormatoResumido
                    ? QLatin1Char('<') + tag + attr + QStringLiteral("/>")
                    : QLatin1Char('<') + tag + attr + QStringLiteral("></") + tag + QLatin1Char('>');
    } else if (!empty) {
        const QString conteudo =
            parseTextoXML ? dfeAuxiliar::FiltrarTextoXML(Opcoes.RetirarEspacos, text, Opcoes.RetirarAcentos,
                                                         true, Opcoes.QuebraLinha)
                          : text;
        saida = QLatin1Char('<') + tag + attr + QLatin1Char('>') + conteudo + QStringLiteral("</") + tag +
                QLatin1Char('>');
    } else {
        return;
    }
    if (Opcoes.IdentarXML)
        saida = recuo() + saida + QStringLiteral("\r\n");
    ArquivoFormatoXML += saida;
}

void TGerador::wCampoCNPJCPF(const QString& ID1, const QString& ID2, const QString& CNPJCPF, bool obrigatorio,
                             bool preencheZeros) {
    // Passes true for digits only, so letters in the number are dropped here, unlike in
    // AddNodeCNPJCPF.
    CampoCNPJCPF(
        ID1, ID2, CNPJCPF, obrigatorio, preencheZeros, true,
        [this](const QString& id, const QString& tag, int max, int occ, const QString& value) {
            wCampo(TOrtaTipoCampo::tcStr, id, tag, 0, max, occ, value);
        },
        [this](const QString& id, const QString& tag, const QString& descricao, const QString& alerta) {
            wAlerta(id, tag, descricao, alerta);
        });
}

void TGerador::wAlerta(const QString& ID, const QString& TAG, const QString& descricao,
                       const QString& alerta) {
    if (alerta.trimmed().isEmpty())
        return;
    QString formato = Opcoes.FormatoAlerta;
    formato.replace(QLatin1String("%TAGNIVEL%"), TagNivel);
    ListaDeAlertas.append(OrtaXmlBase::TextoAlerta(formato, ID, TAG, descricao, alerta));
}

namespace dfeSignature {

// Writes the same structure as TOrtaXmlWriter::GerarSignature, as text. Output and alerts are
// cleared first, so a repeated call does not append to the previous result.
bool TSignature::GerarXML() {
    using namespace OrtaXmlBase;
    TGerador& g = Gerador;
    g.ArquivoFormatoXML.clear();
    g.ListaDeAlertas.clear();
    // Values not yet filled in are written as an opening and a closing tag, for example
    // <DigestValue></DigestValue>.
    g.Opcoes.TagVaziaNoFormatoResumido = false;
    // The five self-closing tags below each add a level that nothing closes, and these five
    // entries each take one back. CanonicalizationMethod raises the level from 2 to 3, and the
    // SignatureMethod entry returns it to 2 before that tag is written. Adding or removing a
    // self-closing tag means adjusting this list.
    g.IgnorarTagIdentacao =
        QStringLiteral("|Reference URI|SignatureMethod|Transform Algorithm=\"http://www.w3.org/TR/"
                       "|/Transforms|/Reference|");
    auto q = [](const char* s) { return QLatin1String(s); };
    g.wGrupo(QStringLiteral("Signature xmlns=\"%1\"").arg(q(kNsXmlDSig)));
    g.wGrupo(QStringLiteral("SignedInfo"));
    // The trailing slash inside the text makes the tag self-closing, since wGrupo only puts the
    // angle brackets around it.
    g.wGrupo(QStringLiteral("CanonicalizationMethod Algorithm=\"%1\"/").arg(q(kAlgC14N)));
    g.wGrupo(QStringLiteral("SignatureMethod Algorithm=\"%1\"/").arg(q(kAlgRsaSha1)));
    g.wGrupo(QStringLiteral("Reference URI=\"%1\"").arg(URI));
    g.wGrupo(QStringLiteral("Transforms"));
    g.wGrupo(QStringLiteral("Transform Algorithm=\"%1\"/").arg(q(kAlgEnveloped)));
    g.wGrupo(QStringLiteral("Transform Algorithm=\"%1\"/").arg(q(kAlgC14N)));
    g.wGrupo(QStringLiteral("/Transforms"));
    g.wGrupo(QStringLiteral("DigestMethod Algorithm=\"%1\"/").arg(q(kAlgSha1)));
    // The three value fields pass false for parseTextoXML, so their text is written without the
    // XML text filter. With min 0 they may be empty without an alert.
    g.wCampo(TOrtaTipoCampo::tcStr, QStringLiteral("XS17"), QStringLiteral("DigestValue"), 0, 999, 1,
             DigestValue, QStringLiteral("Digest Value"), false);
    g.wGrupo(QStringLiteral("/Reference"));
    g.wGrupo(QStringLiteral("/SignedInfo"));
    g.wCampo(TOrtaTipoCampo::tcStr, QStringLiteral("XS18"), QStringLiteral("SignatureValue"), 0, 999, 1,
             SignatureValue, QStringLiteral("Signature Value"), false);
    g.wGrupo(QStringLiteral("KeyInfo"));
    g.wGrupo(QStringLiteral("X509Data"));
    g.wCampo(TOrtaTipoCampo::tcStr, QStringLiteral("XS21"), QStringLiteral("X509Certificate"), 0, 999, 1,
             X509Certificate, QStringLiteral("X509 Certificate"), false);
    g.wGrupo(QStringLiteral("/X509Data"));
    g.wGrupo(QStringLiteral("/KeyInfo"));
    g.wGrupo(QStringLiteral("/Signature"));
    // Any recorded alert gives false, but the text built so far stays in ArquivoFormatoXML either
    // way.
    return g.ListaDeAlertas.isEmpty();
}

} // namespace dfeSignature

} // namespace ortaga::fiscal
