#pragma once

// Small XML document object model over libxml2: a document owns its nodes; nodes are light handles.

#include "OrtaException.h"

#include <QByteArray>
#include <QList>
#include <QString>

struct _xmlDoc;
struct _xmlError;
struct _xmlNode;

namespace ortaga::fiscal {

class EOrtaXmlException : public EOrtaException {
public:
    using EOrtaException::EOrtaException;
};

class TOrtaXmlNode {
public:
    TOrtaXmlNode() = default;
    explicit TOrtaXmlNode(_xmlNode* node) : m_node(node) {}

    bool isNull() const { return m_node == nullptr; }
    explicit operator bool() const { return m_node != nullptr; }
    _xmlNode* handle() const { return m_node; }
    bool operator==(const TOrtaXmlNode& o) const { return m_node == o.m_node; }

    // Local name (without prefix) and the namespace of an element.
    QString name() const;
    QString prefix() const;
    QString namespaceURI() const;
    // Text of the node and its descendants.
    QString content() const;
    void setContent(const QString& text);
    void addCData(const QString& text);

    TOrtaXmlNode parent() const;
    // Child elements, all or those with the local name (namespace prefixes ignored).
    QList<TOrtaXmlNode> childNodes(const QString& localName = QString()) const;
    TOrtaXmlNode childByName(const QString& localName) const;
    // First descendant element with the local name (depth first), the node itself included.
    TOrtaXmlNode findDescendant(const QString& localName) const;

    bool hasAttribute(const QString& name) const;
    QString attribute(const QString& name) const;
    void setAttribute(const QString& name, const QString& value);

    // Appends a new child element in this element's namespace, with optional text.
    TOrtaXmlNode appendElement(const QString& localName, const QString& text = QString());
    // Appends a node that is not attached yet (a null node does nothing).
    void appendChild(const TOrtaXmlNode& child);
    // Serialised text of this node.
    QString outerXml() const;

private:
    _xmlNode* m_node = nullptr;
};

namespace OrtaXmlDom {

// Why a text with a document type declaration is refused.
QString MensagemDoctype();
// The most attributes one element of a text from outside may have (namespace declarations included): far
// more than any fiscal layout gives an element. The parser checks an element's attribute names pairwise, so
// one element of 200,000 attributes would keep it busy for minutes.
inline constexpr int MaxAtributosElemento = 32;
// What refuses a text from outside before it is parsed, in one pass over its bytes: an element with more
// than MaxAtributosElemento attributes ("elemento <x> com mais de 32 atributos (linha 4)"), or a text in
// UTF-16 or UTF-32 ("codificação não aceita: ..."). Empty when the text may go to the parser. Comments,
// CDATA sections, processing instructions and attribute values are skipped as the parser reads them.
QString RecusaPrevia(const QByteArray& xml);
// Parses XML that comes from outside (answers, files, callers' texts): no network, nothing printed by the
// library, and a document type declaration is refused before it is read, so no entity is ever declared and
// none can be expanded; RecusaPrevia() runs first. Null, with the reason in `erro` (MensagemDoctype() or
// "Erro ao ler o XML: " and RecusaPrevia or MotivoErro, a text cut short saying the byte it ends at), when
// the text is refused or is not XML.
_xmlDoc* LerDocumento(const QByteArray& xml, QString& erro);
// Why the file `caminho` does not read as XML, as LerDocumento says it ("Erro ao ler o XML: documento
// incompleto: marca não fechada (linha 3); o arquivo acaba no byte 120"); empty when it reads, or when there
// is no such file. For the messages of readers that only say whether a file loaded.
QString MotivoArquivo(const QString& caminho);
// A short Portuguese reason for a reading error of libxml2, with its line: "documento incompleto: marca não
// fechada (linha 3)". The library's own words never reach it.
QString MotivoErro(const _xmlError* erro);
// For readers that search the text itself: true when the prolog holds a document type declaration.
bool TemDoctype(QStringView xml);
// Makes a tree built in memory what reading its own text (TOrtaXmlDocument::xmlBytes) gives back, so that it
// can be canonicalised, signed and validated without that round trip: an element made without a namespace
// takes the default one in scope, empty text nodes go and adjacent ones join. False, the tree left usable,
// when its text would read otherwise in a way this does not mend (a prefix with no declaration, a character
// XML does not allow, an entity reference): the caller goes through the text then.
bool IgualarAoTexto(_xmlDoc* doc);
// Inclusive canonical XML 1.0 without comments of an element and all inside it, less `excluida` and all
// inside it (may be null), appended to `saida` straight from the tree. False, with nothing appended, for a
// tree this does not write (a namespace prefix, an attribute in a namespace, an ancestor's xml:* attribute,
// a processing instruction, an entity reference): the caller canonicalises through the library then.
bool CanonicoDireto(_xmlNode* apice, _xmlNode* excluida, QByteArray& saida);
// The text the library's serialiser gives for a document whose only top-level node is its root element,
// without declaration nor the final line break (`semTagVazia`: an empty element as a start and an end tag),
// appended to `saida` straight from the tree. False, with nothing appended, for a tree this does not write
// (another top-level node, text that is not UTF-8, a processing instruction, an entity reference, quotes in
// a namespace name, "]]>" inside a CDATA section): the caller serialises through the library then.
bool TextoDireto(_xmlDoc* doc, bool semTagVazia, QByteArray& saida);

} // namespace OrtaXmlDom

class TOrtaXmlDocument {
public:
    TOrtaXmlDocument();
    ~TOrtaXmlDocument();
    TOrtaXmlDocument(const TOrtaXmlDocument&) = delete;
    TOrtaXmlDocument& operator=(const TOrtaXmlDocument&) = delete;

    void clear();
    // Parses XML text (UTF-8 bytes or a QString) as OrtaXmlDom::LerDocumento does; raises EOrtaXmlException
    // with the reason.
    void loadFromXml(const QByteArray& xml);
    void loadFromXml(const QString& xml) { loadFromXml(xml.toUtf8()); }

    TOrtaXmlNode root() const;
    void setRoot(const TOrtaXmlNode& node);
    // A new element of this document, not attached yet.
    TOrtaXmlNode createElement(const QString& name, const QString& ns = QString(),
                               const QString& prefix = QString());
    // The same with no namespace, for a name that is a UTF-8 literal without surrounding blanks.
    TOrtaXmlNode createElement(const char* nameUtf8);

    // A deep copy of an element of another document, owned by this one and not attached yet.
    TOrtaXmlNode importNode(const TOrtaXmlNode& node);

    // UTF-8 text without declaration and without self-closing tags, not indented.
    QByteArray xmlBytes() const;
    QString xml() const { return QString::fromUtf8(xmlBytes()); }

    _xmlDoc* handle() const { return m_doc; }
    // Elements made here and already placed belong to the tree from now on: code working on handle() may
    // then free any node of it (signing replaces an old signature) without this document freeing it again.
    void entregarAnexados();
    // Changes whenever the document is emptied or read again (never the same for two documents of the
    // process): whoever keeps a text made from the tree knows whether it still stands for it.
    quint64 geracao() const { return m_geracao; }

private:
    _xmlDoc* m_doc = nullptr;
    quint64 m_geracao = 0;
    mutable QList<_xmlNode*> m_created;
};

} // namespace ortaga::fiscal
