#include "xml/OrtaXmlBase.h"

#include "Currency.h"
#include "DFeDataHora.h"
#include "OrtaUtil.h"

#include <QTime>

namespace ortaga::fiscal {

void TSignature::Clear() {
    URI.clear();
    DigestValue.clear();
    SignatureValue.clear();
    X509Certificate.clear();
    IdSignature.clear();
    IdSignatureValue.clear();
}

QString TSignature::GerarXML() const {
    using namespace OrtaXmlBase;
    auto q = [](const char* s) { return QLatin1String(s); };
    return QStringLiteral("<Signature xmlns=\"%1\"%2><SignedInfo>").arg(q(kNsXmlDSig), IdSignature) +
           QStringLiteral("<CanonicalizationMethod Algorithm=\"%1\" />").arg(q(kAlgC14N)) +
           QStringLiteral("<SignatureMethod Algorithm=\"%1\" />").arg(q(kAlgRsaSha1)) +
           QStringLiteral("<Reference URI=\"%1\"><Transforms>").arg(URI) +
           QStringLiteral("<Transform Algorithm=\"%1\" />").arg(q(kAlgEnveloped)) +
           QStringLiteral("<Transform Algorithm=\"%1\" /></Transforms>").arg(q(kAlgC14N)) +
           QStringLiteral("<DigestMethod Algorithm=\"%1\"/>").arg(q(kAlgSha1)) +
           QStringLiteral("<DigestValue>%1</DigestValue></Reference></SignedInfo>").arg(DigestValue) +
           QStringLiteral("<SignatureValue%1>%2</SignatureValue>").arg(IdSignatureValue, SignatureValue) +
           QStringLiteral(
               "<KeyInfo><X509Data><X509Certificate>%1</X509Certificate></X509Data></KeyInfo></Signature>")
               .arg(X509Certificate);
}

namespace OrtaXmlBase {

QString ObterConteudoTag(const QString& attributeValue) {
    return attributeValue.trimmed();
}

namespace {

[[noreturn]] void conversionError(const QString& content, const char* what) {
    throw EOrtaException(QStringLiteral("'%1' não é %2 válida").arg(content, QLatin1String(what)));
}

QVariant readDate(const QString& content, OrtaUtil::TOrdemData ordem) {
    if (content.isEmpty())
        return QDateTime();
    QDateTime dt;
    if (!OrtaUtil::EncodeDataHora(content, ordem, dt))
        conversionError(content, "uma data");
    return dt;
}

// A date alone: never a midnight of this computer's zone.
QVariant readDay(const QString& content, OrtaUtil::TOrdemData ordem) {
    if (content.isEmpty())
        return QDate();
    QDate d;
    QTime t;
    if (!OrtaUtil::LerPartesDataHora(content, ordem, d, t))
        conversionError(content, "uma data");
    return d;
}

QVariant readTime(const QString& content, int h, int m, int s) {
    if (content.isEmpty())
        return QTime(0, 0);
    bool okh = false, okm = false, oks = false;
    const int hh = content.mid(h, 2).toInt(&okh);
    const int mm = content.mid(m, 2).toInt(&okm);
    int ss = content.mid(s, 2).toInt(&oks);
    if (!oks)
        ss = 0;
    const QTime t(hh, mm, ss);
    if (!okh || !okm || !t.isValid())
        conversionError(content, "uma hora");
    return t;
}

} // namespace

QVariant ObterConteudoTag(const TOrtaXmlNode& node, TOrtaTipoCampo tipo) {
    const QString content = node ? node.content().trimmed() : QString();
    switch (tipo) {
    case TOrtaTipoCampo::tcStr:
    case TOrtaTipoCampo::tcEsp:
    case TOrtaTipoCampo::tcStrOrig:
    case TOrtaTipoCampo::tcNumStr:
        return content;
    case TOrtaTipoCampo::tcInt:
        return qint32(OrtaUtil::OnlyNumber(content).toLongLong());
    case TOrtaTipoCampo::tcInt64:
        return qint64(OrtaUtil::OnlyNumber(content).toLongLong());
    case TOrtaTipoCampo::tcDe1:
    case TOrtaTipoCampo::tcDe2:
    case TOrtaTipoCampo::tcDe3:
    case TOrtaTipoCampo::tcDe4:
    case TOrtaTipoCampo::tcDe5:
    case TOrtaTipoCampo::tcDe6:
    case TOrtaTipoCampo::tcDe7:
    case TOrtaTipoCampo::tcDe8:
    case TOrtaTipoCampo::tcDe10:
        return LerDecimal(content, tipo, node ? node.name() : QString());
    case TOrtaTipoCampo::tcHor:
        return readTime(content, 0, 3, 6);
    case TOrtaTipoCampo::tcHorCFe:
        return readTime(content, 0, 2, 4);
    case TOrtaTipoCampo::tcDatBol: {
        if (content.isEmpty())
            return QDate();
        const QDate d(content.mid(4, 4).toInt(), content.mid(2, 2).toInt(), content.left(2).toInt());
        if (!d.isValid())
            conversionError(content, "uma data");
        return d;
    }
    case TOrtaTipoCampo::tcBool:
    case TOrtaTipoCampo::tcBoolStr:
        return !content.isEmpty() && NormatizarBoolean(content) == QLatin1String("True");
    case TOrtaTipoCampo::tcDat:
        return readDay(content, OrtaUtil::TOrdemData::ymd);
    case TOrtaTipoCampo::tcDatCFe:
        if (content.size() == 8 && OrtaUtil::StrIsNumber(content))
            return readDay(content.left(4) + QLatin1Char('-') + content.mid(4, 2) + QLatin1Char('-') +
                               content.mid(6, 2),
                           OrtaUtil::TOrdemData::ymd);
        return readDay(content, OrtaUtil::TOrdemData::ymd);
    case TOrtaTipoCampo::tcDatHor:
        return DataHoraDFe::Ler(content);
    case TOrtaTipoCampo::tcDatHorCFe:
        if (content.size() == 14 && OrtaUtil::StrIsNumber(content))
            return readDate(QStringLiteral("%1-%2-%3T%4:%5:%6")
                                .arg(content.left(4), content.mid(4, 2), content.mid(6, 2), content.mid(8, 2),
                                     content.mid(10, 2), content.mid(12, 2)),
                            OrtaUtil::TOrdemData::ymd);
        return readDate(content, OrtaUtil::TOrdemData::ymd);
    case TOrtaTipoCampo::tcDatVcto:
        return readDay(content, OrtaUtil::TOrdemData::dmy);
    case TOrtaTipoCampo::tcDatUSA:
        return readDay(content, OrtaUtil::TOrdemData::mdy);
    }
    throw EOrtaException(QStringLiteral("Node <%1> com conteúdo inválido. %2").arg(node.name(), content));
}

QVariant LerDecimal(const QString& conteudo, TOrtaTipoCampo tipo, const QString& tag) {
    const bool dezCasas = tipo > TOrtaTipoCampo::tcDe4;
    const auto numero = ortaga::numeroExato(QVariant(conteudo));
    try {
        if (!numero && ortaga::internal::temFormaDeNumero(conteudo))
            throw ortaga::ForaDaFaixa(conteudo);
        const ortaga::NumeroExato n = numero.value_or(ortaga::NumeroExato{});
        const std::int64_t raw = ortaga::internal::reescalar(n.raw, n.casas, dezCasas ? 10 : 4,
                                                             ortaga::Rounding::HalfAwayFromZero);
        return dezCasas ? QVariant::fromValue(ortaga::Decimal<10>::fromRaw(raw))
                        : QVariant::fromValue(Currency::fromRaw(raw));
    } catch (const ortaga::ForaDaFaixa&) {
        throw EOrtaException(
            QStringLiteral("Tag <%1> com valor fora da faixa aceita: %2").arg(tag, conteudo));
    }
}

QString ObterConteudoTagCNPJCPF(const TOrtaXmlNode& node) {
    QString r = node.childByName(QStringLiteral("CNPJ")).content().trimmed();
    if (r.isEmpty())
        r = node.childByName(QStringLiteral("CPF")).content().trimmed();
    return r;
}

QString LerCNPJCPFDocumento(const TOrtaXmlNode& node) {
    const QString cnpj = node.childByName(QStringLiteral("CNPJ")).content().trimmed();
    if (!cnpj.isEmpty())
        return cnpj;
    return ConferirCPF(node.childByName(QStringLiteral("CPF")).content().trimmed());
}

QString ConferirCPF(const QString& cpf) {
    if (cpf.size() > 11)
        throw EOrtaException(
            QStringLiteral("Tag <CPF> com conteúdo inválido: %1 (o CPF tem 11 dígitos)").arg(cpf));
    return cpf;
}

void LerSignature(const TOrtaXmlNode& sig, TSignature& signature) {
    if (!sig)
        return;
    const TOrtaXmlNode ref =
        sig.childByName(QStringLiteral("SignedInfo")).childByName(QStringLiteral("Reference"));
    const TOrtaXmlNode x509 =
        sig.childByName(QStringLiteral("KeyInfo")).childByName(QStringLiteral("X509Data"));
    signature.URI = ref.attribute(QStringLiteral("URI")).trimmed();
    signature.DigestValue = ref.childByName(QStringLiteral("DigestValue")).content().trimmed();
    signature.SignatureValue = sig.childByName(QStringLiteral("SignatureValue")).content().trimmed();
    signature.X509Certificate = x509.childByName(QStringLiteral("X509Certificate")).content().trimmed();
}

namespace {

bool isCp1252Extra(char32_t c) {
    // Characters of the Western code page outside Latin-1 (0x80-0x9F of the code page).
    static const char32_t extra[] = {0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030,
                                     0x0160, 0x2039, 0x0152, 0x017D, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                     0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178};
    for (char32_t e : extra)
        if (e == c)
            return true;
    return false;
}

} // namespace

namespace {

// Accents, then (for the text writer) the five XML escapes, blanks and line breaks, in this order: an escape
// already in the text is escaped again.
// Printable ASCII with single inner spaces (nor escaped characters when escaping): every step below leaves
// such a text as it is, and most fields of a document are like that.
bool jaFiltrado(const QString& texto, bool escapar) {
    const qsizetype n = texto.size();
    const QChar* d = texto.constData();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = d[i].unicode();
        if (c == u' ') {
            if (i == 0 || i == n - 1 || d[i - 1].unicode() == u' ')
                return false;
        } else if (c < 0x21 || c > 0x7E) {
            return false;
        } else if (escapar && (c == u'&' || c == u'<' || c == u'>' || c == u'"' || c == u'\'')) {
            return false;
        }
    }
    return true;
}

QString filtrar(bool retirarEspacos, const QString& texto, bool retirarAcentos, bool escapar,
                bool substituirQuebrasLinha, const QString& quebraLinha) {
    if (jaFiltrado(texto, escapar))
        return texto;
    QString s = texto;
    if (retirarAcentos) {
        s = OrtaUtil::TiraAcentos(s);
        QString out;
        out.reserve(s.size());
        for (char32_t c : s.toUcs4()) {
            if (c == 8 || c == 10 || c == 13 || (c >= 32 && c <= 126))
                out += QChar(char16_t(c));
            else if (c < 0x100 || isCp1252Extra(c))
                out += QLatin1Char(' ');
            else
                out += QLatin1Char('?'); // not in the Western code page
        }
        s = out;
    }
    if (escapar)
        s = OrtaUtil::EscapeXml(s);
    if (retirarEspacos)
        while (s.contains(QLatin1String("  ")))
            s.replace(QLatin1String("  "), QLatin1String(" "));
    if (substituirQuebrasLinha && !s.trimmed().isEmpty()) {
        s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        if (quebraLinha != QLatin1String("\n"))
            s.replace(QLatin1Char('\n'), quebraLinha);
    }
    return s.trimmed();
}

} // namespace

QString FiltrarTextoXML(bool retirarEspacos, const QString& texto, bool retirarAcentos,
                        bool substituirQuebrasLinha, const QString& quebraLinha) {
    return filtrar(retirarEspacos, texto, retirarAcentos, false, substituirQuebrasLinha, quebraLinha);
}

QString NormatizarBoolean(const QString& value) {
    return value.toLower() == QLatin1String("true") ? QStringLiteral("True") : QStringLiteral("False");
}

QString TextoAlerta(const QString& formato, const QString& id, const QString& tag, const QString& descricao,
                    const QString& alerta) {
    QString line = formato;
    line.replace(QLatin1String("%TAG%"), tag);
    line.replace(QLatin1String("%ID%"), id);
    line.replace(QLatin1String("%MSG%"), alerta);
    line.replace(QLatin1String("%DESCRICAO%"), descricao.trimmed());
    return line;
}

} // namespace OrtaXmlBase

namespace dfeAuxiliar {

QString FiltrarTextoXML(bool retirarEspacos, const QString& texto, bool retirarAcentos,
                        bool substituirQuebrasLinha, const QString& quebraLinha) {
    return OrtaXmlBase::filtrar(retirarEspacos, texto, retirarAcentos, true, substituirQuebrasLinha,
                                quebraLinha);
}

} // namespace dfeAuxiliar

} // namespace ortaga::fiscal
