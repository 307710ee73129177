#include "xml/OrtaXmlDom.h"
#include "DFeInterno.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlsave.h>

#include <QFile>
#include <QVarLengthArray>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>

namespace ortaga::fiscal {

namespace {

const xmlChar* X(const QByteArray& b) {
    return reinterpret_cast<const xmlChar*>(b.constData());
}

// A buffer grown by doubling: the default one grows by the exact size of each write, and a large document
// is copied again at every few kilobytes.
xmlBufferPtr bufferQueDobra() {
    xmlBufferPtr buf = xmlBufferCreate();
    if (buf)
        xmlBufferSetAllocationScheme(buf, XML_BUFFER_ALLOC_DOUBLEIT);
    return buf;
}

QString lastError() {
    return OrtaXmlDom::MotivoErro(xmlGetLastError());
}

// The reasons the reader gives for what is wrong with a text, by the library's error code; the library's
// own words stay out of what users see.
struct Motivo {
    int codigo;
    const char* texto;
};
constexpr Motivo Motivos[] = {
    {XML_ERR_NO_MEMORY, "texto ou documento grande demais"},
    {XML_ERR_DOCUMENT_START, "o arquivo não é XML"},
    {XML_ERR_DOCUMENT_EMPTY, "documento vazio ou que não é XML"},
    {XML_ERR_DOCUMENT_END, "conteúdo depois do fim do documento"},
    {XML_ERR_EXTRA_CONTENT, "conteúdo depois do fim do documento"},
    {XML_ERR_INVALID_HEX_CHARREF, "referência a caractere inválida"},
    {XML_ERR_INVALID_DEC_CHARREF, "referência a caractere inválida"},
    {XML_ERR_INVALID_CHARREF, "referência a caractere inválida"},
    {XML_ERR_INVALID_CHAR, "caractere não permitido em XML"},
    {XML_ERR_INVALID_ENCODING, "o texto não está em UTF-8"},
    {XML_ERR_UNKNOWN_ENCODING, "codificação de caracteres desconhecida"},
    {XML_ERR_UNSUPPORTED_ENCODING, "codificação de caracteres não suportada"},
    {XML_ERR_ENCODING_NAME, "codificação de caracteres inválida na declaração"},
    {XML_ERR_ENTITYREF_NO_NAME, "\"&\" fora de uma referência (escreva &amp;)"},
    {XML_ERR_ENTITYREF_SEMICOL_MISSING, "\"&\" fora de uma referência (escreva &amp;)"},
    {XML_ERR_UNDECLARED_ENTITY, "referência a entidade não declarada"},
    {XML_WAR_UNDECLARED_ENTITY, "referência a entidade não declarada"},
    {XML_ERR_ENTITY_LOOP, "entidades que se referem a si mesmas"},
    {XML_ERR_LT_IN_ATTRIBUTE, "\"<\" dentro do valor de um atributo"},
    {XML_ERR_ATTRIBUTE_NOT_STARTED, "atributo mal formado"},
    {XML_ERR_ATTRIBUTE_NOT_FINISHED, "atributo mal formado"},
    {XML_ERR_ATTRIBUTE_WITHOUT_VALUE, "atributo sem valor"},
    {XML_ERR_ATTRIBUTE_REDEFINED, "atributo repetido no mesmo elemento"},
    {XML_NS_ERR_ATTRIBUTE_REDEFINED, "atributo repetido no mesmo elemento"},
    {XML_ERR_LITERAL_NOT_STARTED, "valor sem aspas"},
    {XML_ERR_LITERAL_NOT_FINISHED, "aspas não fechadas"},
    {XML_ERR_STRING_NOT_STARTED, "valor sem aspas"},
    {XML_ERR_STRING_NOT_CLOSED, "aspas não fechadas"},
    {XML_ERR_COMMENT_NOT_FINISHED, "comentário não fechado"},
    {XML_ERR_PI_NOT_FINISHED, "instrução de processamento não fechada"},
    {XML_ERR_CDATA_NOT_FINISHED, "seção CDATA não fechada"},
    {XML_ERR_MISPLACED_CDATA_END, "\"]]>\" fora de uma seção CDATA"},
    {XML_ERR_XMLDECL_NOT_STARTED, "declaração XML mal formada"},
    {XML_ERR_XMLDECL_NOT_FINISHED, "declaração XML mal formada"},
    {XML_ERR_VERSION_MISSING, "declaração XML sem versão"},
    {XML_ERR_UNKNOWN_VERSION, "versão de XML desconhecida"},
    {XML_ERR_RESERVED_XML_NAME, "declaração XML fora do início do documento"},
    {XML_ERR_NAME_REQUIRED, "marca sem nome"},
    {XML_ERR_SPACE_REQUIRED, "marca mal formada"},
    {XML_ERR_EQUAL_REQUIRED, "marca mal formada"},
    {XML_ERR_GT_REQUIRED, "marca mal formada"},
    {XML_ERR_LT_REQUIRED, "marca mal formada"},
    {XML_ERR_NAME_TOO_LONG, "nome de marca grande demais"},
    {XML_ERR_TAG_NAME_MISMATCH, "marca de fechamento diferente da de abertura"},
    {XML_ERR_TAG_NOT_FINISHED, "documento incompleto: marca não fechada"},
    {XML_ERR_LTSLASH_REQUIRED, "documento incompleto: marca não fechada"},
    {XML_ERR_NOT_WELL_BALANCED, "documento incompleto: marca não fechada"},
    {XML_ERR_HYPHEN_IN_COMMENT, "\"--\" dentro de um comentário"},
    {XML_NS_ERR_UNDEFINED_NAMESPACE, "prefixo de namespace não declarado"},
    {XML_NS_ERR_QNAME, "nome com prefixo mal formado"},
    {XML_NS_ERR_XML_NAMESPACE, "namespace inválido"},
    {XML_WAR_NS_URI, "namespace inválido"},
};

// Stops the parser at the document type declaration, before its internal subset is read.
void recusarDoctype(void* contexto, const xmlChar*, const xmlChar*, const xmlChar*) {
    auto* ctxt = static_cast<xmlParserCtxtPtr>(contexto);
    ctxt->_private = ctxt;
    xmlStopParser(ctxt);
}

} // namespace

QString OrtaXmlDom::MensagemDoctype() {
    return QStringLiteral(
        "XML recusado: documentos fiscais não podem conter declaração DOCTYPE (DTD ou entidades)");
}

namespace {

qsizetype linhaDe(const QByteArray& xml, qsizetype posicao) {
    return std::count(xml.constBegin(), xml.constBegin() + posicao, '\n') + 1;
}

bool espaco(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

} // namespace

QString OrtaXmlDom::RecusaPrevia(const QByteArray& xml) {
    const auto* b = reinterpret_cast<const unsigned char*>(xml.constData());
    const qsizetype n = xml.size();
    // UTF-32 first: its little-endian mark starts like UTF-16's.
    if ((n >= 4 && ((b[0] == 0 && b[1] == 0 && b[2] == 0xFE && b[3] == 0xFF) ||
                    (b[0] == 0xFF && b[1] == 0xFE && b[2] == 0 && b[3] == 0) ||
                    (b[0] == 0 && b[1] == 0 && b[2] == 0 && b[3] == '<') ||
                    (b[0] == '<' && b[1] == 0 && b[2] == 0 && b[3] == 0))))
        return QStringLiteral(
            "codificação não aceita: o arquivo está em UTF-32 (documentos fiscais são em UTF-8)");
    if (n >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF) ||
                   (b[0] == '<' && b[1] == 0) || (b[0] == 0 && b[1] == '<')))
        return QStringLiteral(
            "codificação não aceita: o arquivo está em UTF-16 (documentos fiscais são em UTF-8)");

    const char* d = xml.constData();
    // Each step moves forward: the pass is linear whatever the text holds.
    const auto depois = [&](qsizetype de, const char* fim) -> qsizetype {
        const qsizetype p = xml.indexOf(fim, de);
        return p < 0 ? n : p + qsizetype(std::strlen(fim));
    };
    const auto em = [&](qsizetype p, const char* texto) {
        const size_t t = std::strlen(texto);
        return p + qsizetype(t) <= n && std::memcmp(d + p, texto, t) == 0;
    };
    qsizetype i = 0;
    while (i < n) {
        const char* lt = static_cast<const char*>(std::memchr(d + i, '<', size_t(n - i)));
        if (!lt)
            break;
        i = lt - d;
        const qsizetype inicio = i;
        if (em(i, "<!--")) {
            i = depois(i + 4, "-->");
        } else if (em(i, "<![CDATA[")) {
            i = depois(i + 9, "]]>");
        } else if (i + 1 < n && d[i + 1] == '?') {
            i = depois(i + 2, "?>");
        } else if (i + 1 < n && (d[i + 1] == '!' || d[i + 1] == '/')) {
            i = depois(i + 2, ">");
        } else {
            // A start tag: its name, then name="value" pairs up to ">" or "/>".
            ++i;
            const qsizetype nome = i;
            while (i < n && !espaco(d[i]) && d[i] != '>' && d[i] != '/')
                ++i;
            const qsizetype tamanhoNome = std::min<qsizetype>(i - nome, 64);
            int atributos = 0;
            while (i < n) {
                while (i < n && espaco(d[i]))
                    ++i;
                if (i >= n || d[i] == '>' || d[i] == '/' || d[i] == '<')
                    break;
                ++atributos;
                if (atributos > MaxAtributosElemento)
                    return QStringLiteral("elemento <%1> com mais de %2 atributos (linha %3)")
                        .arg(QString::fromUtf8(d + nome, tamanhoNome))
                        .arg(MaxAtributosElemento)
                        .arg(linhaDe(xml, inicio));
                while (i < n && d[i] != '=' && d[i] != '>' && d[i] != '<' && !espaco(d[i]))
                    ++i;
                while (i < n && espaco(d[i]))
                    ++i;
                if (i >= n || d[i] != '=')
                    break; // not well formed: the parser says why
                ++i;
                while (i < n && espaco(d[i]))
                    ++i;
                if (i >= n || (d[i] != '"' && d[i] != '\''))
                    break;
                const char aspas = d[i];
                const char* fecha =
                    static_cast<const char*>(std::memchr(d + i + 1, aspas, size_t(n - i - 1)));
                i = fecha ? (fecha - d) + 1 : n;
            }
        }
        if (i <= inicio)
            i = inicio + 1;
    }
    return {};
}

xmlDocPtr OrtaXmlDom::LerDocumento(const QByteArray& xml, QString& erro) {
    erro.clear();
    if (const QString recusa = RecusaPrevia(xml); !recusa.isEmpty()) {
        erro = QStringLiteral("Erro ao ler o XML: ") + recusa;
        return nullptr;
    }
    std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> ctxt(xmlNewParserCtxt(), &xmlFreeParserCtxt);
    if (!ctxt) {
        erro = QStringLiteral("Memória insuficiente para ler o XML");
        return nullptr;
    }
    ctxt->sax->internalSubset = &recusarDoctype;
    ctxt->_private = nullptr;
    xmlDocPtr doc = xmlCtxtReadMemory(ctxt.get(), xml.constData(), int(xml.size()), nullptr, "UTF-8",
                                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (ctxt->_private || (doc && (doc->intSubset || doc->extSubset))) {
        xmlFreeDoc(doc);
        erro = MensagemDoctype();
        return nullptr;
    }
    if (!doc) {
        const xmlError* e = xmlCtxtGetLastError(ctxt.get());
        erro = QStringLiteral("Erro ao ler o XML: ") + MotivoErro(e);
        // A text cut short: where it ends tells how much of the file came.
        if (e && (e->code == XML_ERR_TAG_NOT_FINISHED || e->code == XML_ERR_LTSLASH_REQUIRED ||
                  e->code == XML_ERR_NOT_WELL_BALANCED))
            erro += QStringLiteral("; o arquivo acaba no byte %1").arg(xml.size());
    }
    return doc;
}

QString OrtaXmlDom::MotivoArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.exists())
        return {};
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("Não foi possível abrir o arquivo: %1").arg(f.errorString());
    QString erro;
    xmlFreeDoc(LerDocumento(f.readAll(), erro));
    return erro;
}

QString OrtaXmlDom::MotivoErro(const _xmlError* erro) {
    if (!erro || erro->code == XML_ERR_OK)
        return QStringLiteral("documento vazio ou ilegível");
    const QByteArray texto(erro->message ? erro->message : "");
    QString motivo;
    // Codes the library shares among unlike faults: told apart by its words.
    if (erro->code == XML_ERR_INTERNAL_ERROR && texto.contains("depth"))
        motivo = QStringLiteral("elementos aninhados demais");
    else if (erro->code == XML_ERR_INVALID_CHAR && texto.contains("UTF-8"))
        motivo = QStringLiteral("o texto não está em UTF-8");
    else if ((erro->code == XML_ERR_INTERNAL_ERROR || erro->code == XML_ERR_NO_MEMORY) &&
             texto.toLower().contains("huge"))
        motivo = QStringLiteral("texto grande demais num só elemento");
    else
        for (const Motivo& m : Motivos)
            if (m.codigo == erro->code) {
                motivo = QString::fromUtf8(m.texto);
                break;
            }
    if (motivo.isEmpty())
        motivo = QStringLiteral("XML mal formado (erro %1)").arg(erro->code);
    if (erro->line > 0)
        motivo += QStringLiteral(" (linha %1)").arg(erro->line);
    return motivo;
}

bool OrtaXmlDom::TemDoctype(QStringView xml) {
    // Only the declaration, blanks, comments and processing instructions may come before it.
    qsizetype i = 0;
    const qsizetype n = xml.size();
    while (i < n) {
        const QChar c = xml[i];
        if (c.isSpace() || c == QChar(0xFEFF)) {
            ++i;
        } else if (xml.mid(i).startsWith(QLatin1String("<?"))) {
            const qsizetype fim = xml.indexOf(QLatin1String("?>"), i + 2);
            if (fim < 0)
                return false;
            i = fim + 2;
        } else if (xml.mid(i).startsWith(QLatin1String("<!--"))) {
            const qsizetype fim = xml.indexOf(QLatin1String("-->"), i + 4);
            if (fim < 0)
                return false;
            i = fim + 3;
        } else {
            // Any case: a reader that searches the text must not go past one either.
            return xml.mid(i).startsWith(QLatin1String("<!DOCTYPE"), Qt::CaseInsensitive);
        }
    }
    return false;
}

namespace {

// A character XML 1.0 allows, in valid UTF-8 (what the serialiser writes and the parser reads back).
bool textoLegivel(const xmlChar* s) {
    if (!s)
        return true;
    if (!xmlCheckUTF8(s))
        return false;
    for (const xmlChar* p = s; *p; ++p) {
        if (*p < 0x20 && *p != '\t' && *p != '\n' && *p != '\r')
            return false;
        // U+FFFE and U+FFFF
        if (p[0] == 0xEF && p[1] == 0xBF && (p[2] == 0xBE || p[2] == 0xBF))
            return false;
    }
    return true;
}

// A text node the serialiser writes unescaped.
bool semEscape(xmlNodePtr t) {
    return xmlStrEqual(t->name, BAD_CAST "textnoenc");
}

// The namespace the element or attribute names, declared where it stands.
bool nsEmEscopo(xmlDocPtr doc, xmlNodePtr elemento, xmlNsPtr ns) {
    const xmlNsPtr achado = xmlSearchNs(doc, elemento, ns->prefix);
    return achado && xmlStrEqual(achado->href, ns->href);
}

// `padrao` is the default namespace declared around the element (null when none).
bool igualarElemento(xmlDocPtr doc, xmlNodePtr e, xmlNsPtr padrao) {
    for (xmlNsPtr ns = e->nsDef; ns; ns = ns->next)
        if (!ns->prefix && ns->href) {
            padrao = ns;
            break;
        }
    if (e->ns) {
        if (!nsEmEscopo(doc, e, e->ns))
            return false;
    } else {
        if (xmlStrchr(e->name, ':'))
            return false;
        // Read back, an unprefixed name is in the default namespace in scope (none when undeclared).
        if (padrao && *padrao->href)
            e->ns = padrao;
    }
    for (xmlAttrPtr a = e->properties; a; a = a->next) {
        if (a->ns ? !nsEmEscopo(doc, e, a->ns)
                  : xmlStrchr(a->name, ':') != nullptr || xmlStrEqual(a->name, BAD_CAST "xmlns"))
            return false;
        for (xmlNodePtr t = a->children; t; t = t->next)
            if (t->type != XML_TEXT_NODE || semEscape(t) || !textoLegivel(t->content))
                return false;
    }
    for (xmlNsPtr ns = e->nsDef; ns; ns = ns->next)
        if (!textoLegivel(ns->href))
            return false;
    xmlNodePtr n = e->children;
    while (n) {
        xmlNodePtr seguinte = n->next;
        switch (n->type) {
        case XML_ELEMENT_NODE:
            if (!igualarElemento(doc, n, padrao))
                return false;
            break;
        case XML_TEXT_NODE:
            if (semEscape(n)) { // written unescaped
                return false;
            } else if (!n->content || !*n->content) {
                xmlUnlinkNode(n);
                xmlFreeNode(n);
            } else if (!textoLegivel(n->content)) {
                return false;
            } else if (seguinte && seguinte->type == XML_TEXT_NODE && !semEscape(seguinte)) {
                // The parser gives one node for one run of text.
                xmlNodeAddContent(n, seguinte->content);
                xmlUnlinkNode(seguinte);
                xmlFreeNode(seguinte);
                seguinte = n;
            }
            break;
        case XML_CDATA_SECTION_NODE:
        case XML_COMMENT_NODE:
        case XML_PI_NODE:
            if (!textoLegivel(n->content))
                return false;
            break;
        default:
            return false;
        }
        n = seguinte;
    }
    return true;
}

} // namespace

bool OrtaXmlDom::IgualarAoTexto(xmlDocPtr doc) {
    if (!doc || doc->intSubset || doc->extSubset)
        return false;
    xmlNodePtr raiz = xmlDocGetRootElement(doc);
    if (!raiz)
        return false;
    for (xmlNodePtr n = doc->children; n; n = n->next)
        if (n != raiz && n->type != XML_COMMENT_NODE && n->type != XML_PI_NODE)
            return false;
    return igualarElemento(doc, raiz, nullptr);
}

namespace {

// Bytes appended to a QByteArray kept at twice their length: the many small pieces of a document are copied
// with no check of the array's sharing each time. The array ends at the length written.
class Saida {
public:
    explicit Saida(QByteArray& b) : m_b(b), m_n(b.size()) { m_b.resize(m_n + 4096); }
    ~Saida() { m_b.resize(m_n); }
    Saida(const Saida&) = delete;
    Saida& operator=(const Saida&) = delete;

    void append(const char* s, qsizetype n) {
        if (m_n + n > m_b.size())
            m_b.resize(std::max(m_b.size() * 2, m_n + n));
        std::memcpy(m_b.data() + m_n, s, size_t(n));
        m_n += n;
    }
    void append(const char* s) { append(s, qsizetype(std::strlen(s))); }
    void append(char c) { append(&c, 1); }

private:
    QByteArray& m_b;
    qsizetype m_n;
};

// C14N's escapes of a text (`atributo` false) or an attribute value, byte by byte as the library does.
void escaparCanonico(Saida& out, const xmlChar* s, bool atributo) {
    if (!s)
        return;
    const char* p = reinterpret_cast<const char*>(s);
    const char* run = p;
    for (; *p; ++p) {
        const char* troca = nullptr;
        switch (*p) {
        case '&':
            troca = "&amp;";
            break;
        case '<':
            troca = "&lt;";
            break;
        case '>':
            troca = atributo ? nullptr : "&gt;";
            break;
        case '"':
            troca = atributo ? "&quot;" : nullptr;
            break;
        case '\t':
            troca = atributo ? "&#x9;" : nullptr;
            break;
        case '\n':
            troca = atributo ? "&#xA;" : nullptr;
            break;
        case '\r':
            troca = "&#xD;";
            break;
        default:
            break;
        }
        if (troca) {
            out.append(run, p - run);
            out.append(troca);
            run = p + 1;
        }
    }
    out.append(run, p - run);
}

// The default namespace an element declares (xmlns="" too); `outra` is set when it declares a prefix or more
// than one default, which this writer leaves to the library.
xmlNsPtr padraoDeclarado(xmlNodePtr e, bool& outra) {
    xmlNsPtr padrao = nullptr;
    for (xmlNsPtr ns = e->nsDef; ns; ns = ns->next) {
        if (ns->prefix || !ns->href || padrao) {
            outra = true;
            return nullptr;
        }
        padrao = ns;
    }
    return padrao;
}

// An element's own namespace is the default declared around it, or none: the library finds a declaration
// through the elements' namespaces too, and another one there changes what it writes.
bool nsCoerente(xmlNodePtr e, xmlNsPtr padrao) {
    return !e->ns || (!e->ns->prefix && e->ns == padrao);
}

const xmlChar* hrefDe(xmlNsPtr ns) {
    return ns ? ns->href : BAD_CAST "";
}

// A namespace name written between double quotes as the library writes it: without escapes.
bool hrefSimples(const xmlChar* href) {
    for (const xmlChar* p = href; *p; ++p)
        if (*p == '"' || *p == '\'' || *p == '&' || *p == '<' || *p < 0x20)
            return false;
    return true;
}

bool escreverAbertura(Saida& out, xmlNodePtr e, const xmlChar* padraoPai, const xmlChar* padrao) {
    if (e->ns && e->ns->prefix)
        return false;
    out.append('<');
    out.append(reinterpret_cast<const char*>(e->name));
    // Rendered where it differs from the parent's (xmlns="" only to undo a non-empty one).
    if (!xmlStrEqual(padrao, padraoPai) && (*padrao || *padraoPai)) {
        if (!hrefSimples(padrao))
            return false;
        out.append(" xmlns=\"");
        out.append(reinterpret_cast<const char*>(padrao));
        out.append('"');
    }
    QVarLengthArray<xmlAttrPtr, 8> atributos;
    for (xmlAttrPtr a = e->properties; a; a = a->next) {
        if (a->ns || a->type != XML_ATTRIBUTE_NODE)
            return false;
        for (xmlNodePtr t = a->children; t; t = t->next)
            if (t->type != XML_TEXT_NODE)
                return false;
        atributos.append(a);
    }
    // Attributes without namespace go in the order of their names' bytes.
    std::sort(atributos.begin(), atributos.end(), [](xmlAttrPtr x, xmlAttrPtr y) {
        return std::strcmp(reinterpret_cast<const char*>(x->name), reinterpret_cast<const char*>(y->name)) <
               0;
    });
    for (qsizetype i = 1; i < atributos.size(); ++i)
        if (xmlStrEqual(atributos[i - 1]->name, atributos[i]->name))
            return false;
    for (xmlAttrPtr a : atributos) {
        out.append(' ');
        out.append(reinterpret_cast<const char*>(a->name));
        out.append("=\"");
        for (xmlNodePtr t = a->children; t; t = t->next)
            escaparCanonico(out, t->content, true);
        out.append('"');
    }
    out.append('>');
    return true;
}

bool canonicoDireto(xmlNodePtr apice, xmlNodePtr excluida, Saida& out) {
    if (!apice || apice->type != XML_ELEMENT_NODE || apice == excluida)
        return false;
    // What the element inherits: the nearest default namespace; a prefix or an xml:* attribute above it
    // would be written on it too.
    xmlNsPtr herdado = nullptr;
    QVarLengthArray<xmlNodePtr, 16> acima;
    for (xmlNodePtr p = apice->parent; p && p->type == XML_ELEMENT_NODE; p = p->parent) {
        for (xmlAttrPtr a = p->properties; a; a = a->next)
            if (a->ns)
                return false;
        bool outra = false;
        xmlNsPtr d = padraoDeclarado(p, outra);
        if (outra)
            return false;
        if (!herdado) {
            acima.append(p);
            herdado = d;
        }
    }
    for (xmlNodePtr p : acima)
        if (!nsCoerente(p, herdado))
            return false;
    // The default in scope of each open element, from the apex's parent down.
    QVarLengthArray<xmlNsPtr, 32> padroes;
    padroes.append(herdado);
    xmlNodePtr n = apice;
    while (n) {
        bool descer = false;
        switch (n->type) {
        case XML_ELEMENT_NODE: {
            if (n == excluida)
                break;
            bool outra = false;
            xmlNsPtr d = padraoDeclarado(n, outra);
            if (outra)
                return false;
            const xmlNsPtr pai = padroes.last();
            const xmlNsPtr padrao = d ? d : pai;
            if (!nsCoerente(n, padrao) ||
                !escreverAbertura(out, n, n == apice ? BAD_CAST "" : hrefDe(pai), hrefDe(padrao)))
                return false;
            padroes.append(padrao);
            descer = true;
            break;
        }
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
            escaparCanonico(out, n->content, false);
            break;
        case XML_COMMENT_NODE:
            break;
        default:
            return false;
        }
        if (descer && n->children) {
            n = n->children;
            continue;
        }
        if (descer) { // an element with nothing inside
            out.append("</");
            out.append(reinterpret_cast<const char*>(n->name));
            out.append('>');
            padroes.removeLast();
        }
        // Next sibling, closing the elements left on the way up.
        while (n != apice && !n->next) {
            n = n->parent;
            out.append("</");
            out.append(reinterpret_cast<const char*>(n->name));
            out.append('>');
            padroes.removeLast();
        }
        n = n == apice ? nullptr : n->next;
    }
    return true;
}

// The serialiser's escapes of a text (`atributo` false) or an attribute value, byte by byte.
void escaparTexto(Saida& out, const xmlChar* s, bool atributo) {
    const char* p = reinterpret_cast<const char*>(s);
    const char* run = p;
    for (; *p; ++p) {
        const char* troca = nullptr;
        switch (*p) {
        case '&':
            troca = "&amp;";
            break;
        case '<':
            troca = "&lt;";
            break;
        case '>':
            troca = "&gt;";
            break;
        case '\r':
            troca = "&#13;";
            break;
        case '"':
            troca = atributo ? "&quot;" : nullptr;
            break;
        case '\n':
            troca = atributo ? "&#10;" : nullptr;
            break;
        case '\t':
            troca = atributo ? "&#9;" : nullptr;
            break;
        default:
            break;
        }
        if (troca) {
            out.append(run, p - run);
            out.append(troca);
            run = p + 1;
        }
    }
    out.append(run, p - run);
}

void nomeQualificado(Saida& out, xmlNsPtr ns, const xmlChar* nome) {
    if (ns && ns->prefix) {
        out.append(reinterpret_cast<const char*>(ns->prefix));
        out.append(':');
    }
    out.append(reinterpret_cast<const char*>(nome));
}

bool textoUtf8(const xmlChar* s) {
    return !s || xmlCheckUTF8(s);
}

bool escreverInicio(Saida& out, xmlNodePtr e) {
    out.append('<');
    nomeQualificado(out, e->ns, e->name);
    for (xmlNsPtr ns = e->nsDef; ns; ns = ns->next) {
        if (ns->type != XML_NAMESPACE_DECL || !ns->href || !hrefSimples(ns->href) || !textoUtf8(ns->href) ||
            (ns->prefix && xmlStrEqual(ns->prefix, BAD_CAST "xml")))
            return false;
        out.append(" xmlns");
        if (ns->prefix) {
            out.append(':');
            out.append(reinterpret_cast<const char*>(ns->prefix));
        }
        out.append("=\"");
        out.append(reinterpret_cast<const char*>(ns->href));
        out.append('"');
    }
    for (xmlAttrPtr a = e->properties; a; a = a->next) {
        if (a->type != XML_ATTRIBUTE_NODE)
            return false;
        out.append(' ');
        nomeQualificado(out, a->ns, a->name);
        out.append("=\"");
        for (xmlNodePtr t = a->children; t; t = t->next) {
            if (t->type != XML_TEXT_NODE || !textoUtf8(t->content))
                return false;
            if (t->content)
                escaparTexto(out, t->content, true);
        }
        out.append('"');
    }
    return true;
}

void escreverFim(Saida& out, xmlNodePtr e) {
    out.append("</");
    nomeQualificado(out, e->ns, e->name);
    out.append('>');
}

bool textoDireto(xmlDocPtr doc, bool semTagVazia, Saida& out) {
    xmlNodePtr raiz = doc ? xmlDocGetRootElement(doc) : nullptr;
    if (!raiz || doc->children != raiz || doc->last != raiz || raiz->next || raiz->prev)
        return false;
    xmlNodePtr n = raiz;
    while (n) {
        bool desceu = false;
        switch (n->type) {
        case XML_ELEMENT_NODE:
            if (!escreverInicio(out, n))
                return false;
            if (n->children) {
                out.append('>');
                desceu = true;
            } else if (semTagVazia) {
                out.append('>');
                escreverFim(out, n);
            } else {
                out.append("/>");
            }
            break;
        case XML_TEXT_NODE:
            if (!n->content)
                break;
            if (!textoUtf8(n->content))
                return false;
            if (xmlStrEqual(n->name, BAD_CAST "textnoenc"))
                out.append(reinterpret_cast<const char*>(n->content));
            else
                escaparTexto(out, n->content, false);
            break;
        case XML_CDATA_SECTION_NODE:
            if (!textoUtf8(n->content) || (n->content && xmlStrstr(n->content, BAD_CAST "]]>")))
                return false;
            out.append("<![CDATA[");
            if (n->content)
                out.append(reinterpret_cast<const char*>(n->content));
            out.append("]]>");
            break;
        case XML_COMMENT_NODE:
            if (!n->content)
                break;
            if (!textoUtf8(n->content))
                return false;
            out.append("<!--");
            out.append(reinterpret_cast<const char*>(n->content));
            out.append("-->");
            break;
        default:
            return false;
        }
        if (desceu) {
            n = n->children;
            continue;
        }
        while (n != raiz && !n->next) {
            n = n->parent;
            escreverFim(out, n);
        }
        n = n == raiz ? nullptr : n->next;
    }
    return true;
}

} // namespace

bool OrtaXmlDom::TextoDireto(xmlDocPtr doc, bool semTagVazia, QByteArray& saida) {
    const qsizetype antes = saida.size();
    bool feito = false;
    {
        Saida out(saida);
        feito = textoDireto(doc, semTagVazia, out);
    }
    if (!feito)
        saida.truncate(antes);
    return feito;
}

bool OrtaXmlDom::CanonicoDireto(xmlNodePtr apice, xmlNodePtr excluida, QByteArray& saida) {
    const qsizetype antes = saida.size();
    bool feito = false;
    {
        Saida out(saida);
        feito = canonicoDireto(apice, excluida, out);
    }
    if (!feito)
        saida.truncate(antes);
    return feito;
}

QString TOrtaXmlNode::name() const {
    return m_node ? fromX(m_node->name) : QString();
}

QString TOrtaXmlNode::prefix() const {
    return m_node && m_node->ns ? fromX(m_node->ns->prefix) : QString();
}

QString TOrtaXmlNode::namespaceURI() const {
    return m_node && m_node->ns ? fromX(m_node->ns->href) : QString();
}

QString TOrtaXmlNode::content() const {
    if (!m_node)
        return QString();
    xmlChar* c = xmlNodeGetContent(m_node);
    const QString r = fromX(c);
    xmlFree(c);
    return r;
}

void TOrtaXmlNode::setContent(const QString& text) {
    if (!m_node)
        return;
    if (m_node->type == XML_ELEMENT_NODE && !text.isEmpty()) {
        // What escaping the text and reading the entities back gives: the text itself, in one node.
        xmlNodeSetContent(m_node, nullptr);
        const QByteArray b = text.toUtf8();
        xmlNodeAddContentLen(m_node, X(b), int(b.size()));
        return;
    }
    xmlChar* enc = xmlEncodeSpecialChars(m_node->doc, X(text.toUtf8()));
    xmlNodeSetContent(m_node, enc);
    xmlFree(enc);
}

void TOrtaXmlNode::addCData(const QString& text) {
    if (!m_node)
        return;
    const QByteArray b = text.toUtf8();
    xmlAddChild(m_node, xmlNewCDataBlock(m_node->doc, X(b), b.size()));
}

TOrtaXmlNode TOrtaXmlNode::parent() const {
    return TOrtaXmlNode(m_node && m_node->parent && m_node->parent->type == XML_ELEMENT_NODE ? m_node->parent
                                                                                             : nullptr);
}

QList<TOrtaXmlNode> TOrtaXmlNode::childNodes(const QString& localName) const {
    QList<TOrtaXmlNode> r;
    if (!m_node)
        return r;
    const QByteArray n = localName.toUtf8();
    for (xmlNodePtr c = m_node->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && (n.isEmpty() || xmlStrEqual(c->name, X(n))))
            r.append(TOrtaXmlNode(c));
    return r;
}

TOrtaXmlNode TOrtaXmlNode::childByName(const QString& localName) const {
    if (!m_node)
        return {};
    const QByteArray n = localName.toUtf8();
    for (xmlNodePtr c = m_node->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, X(n)))
            return TOrtaXmlNode(c);
    return {};
}

TOrtaXmlNode TOrtaXmlNode::findDescendant(const QString& localName) const {
    if (!m_node)
        return {};
    if (m_node->type == XML_ELEMENT_NODE && name() == localName)
        return *this;
    for (xmlNodePtr c = m_node->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE)
            continue;
        if (auto f = TOrtaXmlNode(c).findDescendant(localName))
            return f;
    }
    return {};
}

bool TOrtaXmlNode::hasAttribute(const QString& name) const {
    return m_node && xmlHasProp(m_node, X(name.toUtf8())) != nullptr;
}

QString TOrtaXmlNode::attribute(const QString& name) const {
    if (!m_node)
        return QString();
    xmlChar* v = xmlGetProp(m_node, X(name.toUtf8()));
    const QString r = fromX(v);
    xmlFree(v);
    return r;
}

void TOrtaXmlNode::setAttribute(const QString& name, const QString& value) {
    if (m_node)
        xmlSetProp(m_node, X(name.toUtf8()), X(value.toUtf8()));
}

TOrtaXmlNode TOrtaXmlNode::appendElement(const QString& localName, const QString& text) {
    if (!m_node)
        return {};
    TOrtaXmlNode child(xmlNewChild(m_node, m_node->ns, X(localName.toUtf8()), nullptr));
    if (!text.isEmpty())
        child.setContent(text);
    return child;
}

void TOrtaXmlNode::appendChild(const TOrtaXmlNode& child) {
    if (m_node && child.m_node)
        xmlAddChild(m_node, child.m_node);
}

QString TOrtaXmlNode::outerXml() const {
    if (!m_node)
        return QString();
    xmlBufferPtr buf = bufferQueDobra();
    xmlSaveCtxtPtr ctx = xmlSaveToBuffer(buf, "UTF-8", XML_SAVE_NO_DECL | XML_SAVE_NO_EMPTY);
    xmlSaveTree(ctx, m_node);
    xmlSaveClose(ctx);
    const QString r =
        QString::fromUtf8(reinterpret_cast<const char*>(xmlBufferContent(buf)), xmlBufferLength(buf));
    xmlBufferFree(buf);
    return r;
}

namespace {

quint64 novaGeracao() {
    static std::atomic<quint64> contador{0};
    return ++contador;
}

} // namespace

TOrtaXmlDocument::TOrtaXmlDocument() {
    clear();
}

TOrtaXmlDocument::~TOrtaXmlDocument() {
    clear();
    xmlFreeDoc(m_doc);
}

void TOrtaXmlDocument::clear() {
    // Elements created but never attached belong to nobody: free them with the document.
    QList<xmlNodePtr> loose;
    for (xmlNodePtr n : std::as_const(m_created))
        if (!n->parent && n != xmlDocGetRootElement(m_doc))
            loose.append(n);
    for (xmlNodePtr n : std::as_const(loose))
        xmlFreeNode(n);
    m_created.clear();
    if (m_doc)
        xmlFreeDoc(m_doc);
    m_doc = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
    m_geracao = novaGeracao();
}

void TOrtaXmlDocument::entregarAnexados() {
    const xmlNodePtr raiz = xmlDocGetRootElement(m_doc);
    m_created.removeIf([raiz](xmlNodePtr n) { return n->parent || n == raiz; });
}

void TOrtaXmlDocument::loadFromXml(const QByteArray& xml) {
    clear();
    QString erro;
    xmlDocPtr d = OrtaXmlDom::LerDocumento(xml, erro);
    if (!d)
        throw EOrtaXmlException(erro);
    xmlFreeDoc(m_doc);
    m_doc = d;
    m_geracao = novaGeracao();
}

TOrtaXmlNode TOrtaXmlDocument::root() const {
    return TOrtaXmlNode(xmlDocGetRootElement(m_doc));
}

void TOrtaXmlDocument::setRoot(const TOrtaXmlNode& node) {
    if (node.handle()) {
        xmlNodePtr old = xmlDocSetRootElement(m_doc, node.handle());
        if (old && old != node.handle()) {
            // Elements of the old tree go with it: clear() must not free them a second time.
            m_created.removeIf([old](xmlNodePtr n) {
                for (; n; n = n->parent)
                    if (n == old)
                        return true;
                return false;
            });
            xmlFreeNode(old);
        }
    }
}

TOrtaXmlNode TOrtaXmlDocument::createElement(const QString& name, const QString& ns, const QString& prefix) {
    if (name.trimmed().isEmpty())
        throw EOrtaXmlException(QStringLiteral("O nome do nó não pode ser vazio."));
    xmlNodePtr n = xmlNewDocNode(m_doc, nullptr, X(name.toUtf8()), nullptr);
    if (!ns.isEmpty()) {
        xmlNsPtr nsp = xmlNewNs(n, X(ns.toUtf8()), prefix.isEmpty() ? nullptr : X(prefix.toUtf8()));
        xmlSetNs(n, nsp);
    }
    m_created.append(n);
    return TOrtaXmlNode(n);
}

TOrtaXmlNode TOrtaXmlDocument::createElement(const char* nameUtf8) {
    if (!nameUtf8 || !*nameUtf8)
        throw EOrtaXmlException(QStringLiteral("O nome do nó não pode ser vazio."));
    xmlNodePtr n = xmlNewDocNode(m_doc, nullptr, reinterpret_cast<const xmlChar*>(nameUtf8), nullptr);
    m_created.append(n);
    return TOrtaXmlNode(n);
}

TOrtaXmlNode TOrtaXmlDocument::importNode(const TOrtaXmlNode& node) {
    if (!node.handle())
        return {};
    xmlNodePtr n = xmlDocCopyNode(node.handle(), m_doc, 1);
    if (!n)
        return {};
    m_created.append(n);
    return TOrtaXmlNode(n);
}

QByteArray TOrtaXmlDocument::xmlBytes() const {
    xmlNodePtr r = xmlDocGetRootElement(m_doc);
    if (!r)
        return QByteArray();
    QByteArray direto;
    if (OrtaXmlDom::TextoDireto(m_doc, true, direto))
        return direto;
    xmlResetLastError();
    xmlBufferPtr buf = bufferQueDobra();
    xmlSaveCtxtPtr ctx = xmlSaveToBuffer(buf, "UTF-8", XML_SAVE_NO_DECL | XML_SAVE_NO_EMPTY);
    if (!ctx) {
        xmlBufferFree(buf);
        throw EOrtaXmlException(lastError());
    }
    const long rc = xmlSaveDoc(ctx, m_doc);
    xmlSaveClose(ctx);
    QByteArray out(reinterpret_cast<const char*>(xmlBufferContent(buf)), xmlBufferLength(buf));
    xmlBufferFree(buf);
    if (rc < 0)
        throw EOrtaXmlException(lastError());
    while (out.endsWith('\n'))
        out.chop(1);
    return out;
}

} // namespace ortaga::fiscal
