#pragma once

// Shared rules of the DOM based fiscal XML writers and readers: typed reading of element content,
// the signature data object and the text filter applied before content is stored.

#include "xml/OrtaDFeConversao.h"
#include "xml/OrtaXmlDom.h"

#include <QVariant>

namespace ortaga::fiscal {

// XML digital-signature data of one document.
class TSignature {
public:
    QString URI;
    QString DigestValue;
    QString SignatureValue;
    QString X509Certificate;
    QString IdSignature;      // raw attribute text, empty in this system
    QString IdSignatureValue; // raw attribute text, empty in this system

    void Clear();
    void Assign(const TSignature& other) { *this = other; }
    // The signature template as one text, no blanks between elements.
    QString GerarXML() const;
};

namespace OrtaXmlBase {

inline constexpr char kNsXmlDSig[] = "http://www.w3.org/2000/09/xmldsig#";
inline constexpr char kAlgC14N[] = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";
inline constexpr char kAlgExcC14N[] = "http://www.w3.org/2001/10/xml-exc-c14n#";
inline constexpr char kAlgEnveloped[] = "http://www.w3.org/2000/09/xmldsig#enveloped-signature";
inline constexpr char kAlgRsaSha1[] = "http://www.w3.org/2000/09/xmldsig#rsa-sha1";
inline constexpr char kAlgSha1[] = "http://www.w3.org/2000/09/xmldsig#sha1";
inline constexpr char kAlgRsaSha256[] = "http://www.w3.org/2001/04/xmldsig-more#rsa-sha256";
inline constexpr char kAlgSha256[] = "http://www.w3.org/2001/04/xmlenc#sha256";
inline constexpr char kAlgRsaSha512[] = "http://www.w3.org/2001/04/xmldsig-more#rsa-sha512";
inline constexpr char kAlgSha512[] = "http://www.w3.org/2001/04/xmlenc#sha512";

// Value of an attribute, trimmed.
QString ObterConteudoTag(const QString& attributeValue);
// Typed content of an element (a null node reads as the empty value of its type):
// text types give QString, integers qint32/qint64, decimals exact numbers (see LerDecimal), tcHor/tcHorCFe
// QTime, dates QDate (null for the zero date), tcDatHor a QDateTime that keeps its zone designator
// (DataHoraDFe::Ler), tcDatHorCFe a local QDateTime, booleans bool. Raises EOrtaException for a date or
// time it cannot read and for a number out of range.
QVariant ObterConteudoTag(const TOrtaXmlNode& node, TOrtaTipoCampo tipo);
// The exact number of a decimal field (tcDe1 .. tcDe10): Currency for up to four places, ortaga::Decimal<10>
// for more (QVariant::toDouble() also reads both). An empty text or text that is no number reads as zero; a
// number beyond the type's range raises EOrtaException naming the tag.
QVariant LerDecimal(const QString& conteudo, TOrtaTipoCampo tipo, const QString& tag);
// Content of the first child CNPJ, or of CPF when that is blank.
QString ObterConteudoTagCNPJCPF(const TOrtaXmlNode& node);
// A document reader's party number: CNPJ, or CPF when that is blank (ConferirCPF).
QString LerCNPJCPFDocumento(const TOrtaXmlNode& node);
// The CPF read; more than 11 characters raise EOrtaException naming the field: written back, such a number
// would become a CNPJ.
QString ConferirCPF(const QString& cpf);
void LerSignature(const TOrtaXmlNode& signatureElement, TSignature& signature);
QString FiltrarTextoXML(bool retirarEspacos, const QString& texto, bool retirarAcentos = true,
                        bool substituirQuebrasLinha = true, const QString& quebraLinha = QStringLiteral(";"));
QString NormatizarBoolean(const QString& value);
// An alert line: the format with %TAG%, %ID%, %MSG% and %DESCRICAO% filled in.
QString TextoAlerta(const QString& formato, const QString& id, const QString& tag, const QString& descricao,
                    const QString& alerta);

} // namespace OrtaXmlBase

namespace dfeAuxiliar {

// The text writer's filter: OrtaXmlBase's, with the five XML escapes after the accents.
QString FiltrarTextoXML(bool retirarEspacos, const QString& texto, bool retirarAcentos = true,
                        bool substituirQuebrasLinha = true, const QString& quebraLinha = QString());

} // namespace dfeAuxiliar

} // namespace ortaga::fiscal
