#include "xml/OrtaXmlWriter.h"

#include "OrtaUtil.h"

#include "Currency.h"
#include "FormatoNumero.h"

#include <QLocale>
#include <QTime>

namespace ortaga::fiscal {

namespace {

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
    return v.metaType().id() >= QMetaType::User && ortaga::numeroExato(v);
}

// The value as plain text (for alerts and text fields).
QString valueText(const QVariant& v) {
    if (isProgramNumber(v)) {
        const ortaga::NumeroExato n = *ortaga::numeroExato(v);
        QString s = ortaga::formatarNumero(n, n.casas);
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

QDateTime valueDateTime(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return v.toDateTime();
    case QMetaType::QDate:
        return v.toDate().isValid() ? QDateTime(v.toDate(), QTime(0, 0)) : QDateTime();
    case QMetaType::QTime:
        return QDateTime(QDate(1899, 12, 30), v.toTime());
    default: {
        QDateTime dt;
        OrtaUtil::EncodeDataHora(v.toString(), OrtaUtil::TOrdemData::ymd, dt);
        return dt;
    }
    }
}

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

TCampoFormatado FormatarCampo(TOrtaTipoCampo tipo, int min, int max, int ocorrencias, const QVariant& valor,
                              QChar decimalChar, bool suprimirDecimais, bool formatoTexto) {
    TCampoFormatado r;
    QString text;
    bool empty = false;

    const int nDec = decimalsOf(tipo);
    if (nDec > 0) {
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
        const bool zero = number->raw == 0 && !r.conteudoInvalido;
        // Without forced decimals a value that rounds to a whole number is written without them.
        if (suprimirDecimais && !r.conteudoInvalido &&
            ortaga::formatarNumero(*number, nDec)
                .endsWith(QLatin1Char('.') + QString(nDec, QLatin1Char('0'))))
            text = ortaga::formatarNumero(*number, 0);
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
        case TOrtaTipoCampo::tcStrOrig:
            text = valueText(valor);
            empty = text.isEmpty();
            break;
        case TOrtaTipoCampo::tcNumStr:
            text = valueText(valor).trimmed();
            empty = text.isEmpty();
            if (!empty)
                text = OrtaUtil::PadLeft(text, min);
            break;
        case TOrtaTipoCampo::tcInt:
        case TOrtaTipoCampo::tcInt64: {
            qint64 n = 0;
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
                const int chave = formatoTexto && tipo == TOrtaTipoCampo::tcDatHorCFe ? 100 : int(tipo);
                text = dt.toString(formats.value(chave));
            }
            break;
        }
        case TOrtaTipoCampo::tcHor:
        case TOrtaTipoCampo::tcHorCFe: {
            const QVariant v = valor;
            const QTime t = v.typeId() == QMetaType::QTime ? v.toTime() : valueDateTime(v).time();
            empty = !t.isValid() || (t.hour() == 0 && t.minute() == 0 && t.second() == 0);
            if (!empty)
                text = t.toString(tipo == TOrtaTipoCampo::tcHor ? QStringLiteral("HH:mm:ss")
                                                                : QStringLiteral("HHmmss"));
            break;
        }
        case TOrtaTipoCampo::tcBool:
        case TOrtaTipoCampo::tcBoolStr:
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
    if (empty)
        text.clear();
    r.texto = text;
    r.vazio = empty;
    r.min = min;
    r.max = max;
    return r;
}

TOrtaXmlWriter::TOrtaXmlWriter() = default;
TOrtaXmlWriter::~TOrtaXmlWriter() = default;

TOrtaXmlWriterOptions& TOrtaXmlWriter::Opcoes() {
    if (!m_opcoes)
        m_opcoes = CreateOptions();
    return *m_opcoes;
}

TOrtaXmlNode TOrtaXmlWriter::CreateElement(const QString& name, const QString& ns, const QString& prefix) {
    return m_document.createElement(name, ns, prefix);
}

TOrtaXmlNode TOrtaXmlWriter::AddNode(TOrtaTipoCampo tipo, const QString& idIn, const QString& tagIn, int min,
                                     int max, int ocorrencias, const QVariant& valor,
                                     const QString& descricao, bool parseTextoXML,
                                     const QString& atributoIn) {
    if (ocorrencias < 0)
        return {};
    const TOrtaXmlWriterOptions& op = Opcoes();
    const QString id = idIn.trimmed(), tag = tagIn.trimmed(), atributo = atributoIn.trimmed();
    TCampoFormatado f =
        FormatarCampo(tipo, min, max, ocorrencias, valor, op.DecimalChar, op.SuprimirDecimais, false);
    if (f.conteudoInvalido)
        wAlerta(id, tag, descricao, QStringLiteral("Conteúdo inválido"));
    QString text = f.texto;
    const bool empty = f.vazio;
    min = f.min;
    max = f.max;

    QString alerta;
    if (ocorrencias == 1 && empty && min > 0)
        alerta = QStringLiteral("Nenhum valor informado");
    if (text.size() < min && alerta.isEmpty() && text.size() >= 2)
        alerta = QStringLiteral("Tamanho menor que o mínimo permitido");
    if (text.size() > max)
        alerta = QStringLiteral("Tamanho maior que o máximo permitido");
    if (!alerta.isEmpty() && !alerta.contains(QLatin1String("Nenhum valor informado")) && !empty)
        alerta += QStringLiteral(" [") + valueText(valor) + QLatin1Char(']');
    wAlerta(id, tag, descricao, alerta);

    if (op.SomenteValidar)
        return {};
    if (ocorrencias == 1 && empty)
        return CreateElement(tag);
    if (empty)
        return {};
    TOrtaXmlNode node = CreateElement(tag);
    const QString content =
        parseTextoXML
            ? OrtaXmlBase::FiltrarTextoXML(op.RetirarEspacos, text, op.RetirarAcentos, true, op.QuebraLinha)
            : text;
    const qsizetype cdata = content.indexOf(QLatin1String("<![CDATA["));
    if (cdata >= 0) {
        const qsizetype start = cdata + 9;
        const qsizetype end = content.indexOf(QLatin1String("]]>"), start);
        node.addCData(content.mid(start, end < 0 ? -1 : end - start));
    } else {
        node.setContent(content);
    }
    const qsizetype eq = atributo.indexOf(QLatin1Char('='));
    if (eq > 0)
        node.setAttribute(atributo.left(eq).trimmed(),
                          atributo.mid(eq + 1).section(QLatin1Char('='), 0, 0).trimmed());
    return node;
}

TOrtaXmlNode TOrtaXmlWriter::AddNodeCNPJCPF(const QString& id1, const QString& id2, const QString& cnpjcpf,
                                            bool obrigatorio, bool preencheZeros) {
    QString value = OrtaUtil::OnlyAlphaNum(cnpjcpf.trimmed());
    qsizetype len = value.size();
    const int occ = obrigatorio ? 1 : 0;
    TOrtaXmlNode node;
    if (len >= 1 && len <= 11) {
        if (preencheZeros && len != 11) {
            value = OrtaUtil::PadLeft(value, 11);
            len = 11;
        }
        node = AddNode(TOrtaTipoCampo::tcStr, id2, QStringLiteral("CPF"), 0, 11, occ, value, QString());
        if (!OrtaUtil::ValidarCPF(value).isEmpty())
            wAlerta(id2, QStringLiteral("CPF"), QStringLiteral("CPF"), QStringLiteral("Conteúdo inválido"));
    } else {
        if (preencheZeros && (obrigatorio || len > 0) && len != 14) {
            value = len > 14 ? value.left(14) : OrtaUtil::PadLeft(value, 14);
            len = 14;
        }
        node = AddNode(TOrtaTipoCampo::tcStr, id1, QStringLiteral("CNPJ"), 0, 14, occ, value, QString());
        if (len > 0 && !OrtaUtil::ValidarCNPJ(value).isEmpty())
            wAlerta(id1, QStringLiteral("CNPJ"), QStringLiteral("CNPJ"), QStringLiteral("Conteúdo inválido"));
    }
    if (len != 0 && len != 11 && len != 14)
        wAlerta(id1 + QLatin1Char('-') + id2, QStringLiteral("CNPJ-CPF"), QStringLiteral("CNPJ/CPF"),
                QStringLiteral("Conteúdo inválido"));
    return node;
}

TOrtaXmlNode TOrtaXmlWriter::AddNodeCNPJ(const QString& id, const QString& cnpj, int cPais,
                                         bool obrigatorio) {
    if (cPais != 1058)
        return AddNode(TOrtaTipoCampo::tcStr, id, QStringLiteral("CNPJ"), 0, 0, 1, QString());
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
    ListaDeAlertas.append(OrtaXmlBase::TextoAlerta(Opcoes().FormatoAlerta, id, tag, descricao, alerta));
}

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

} // namespace ortaga::fiscal
