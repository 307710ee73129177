// XML signing (enveloped XMLDSig) and XSD validation over libxml2; digests and RSA through the cryptography
// back end of the facade. Schemas are compiled once per process and kept.

#include "DFeSSL.h"

#include "OrtaDFeUtil.h"
#include "xml/OrtaXmlBase.h"
#include "xml/OrtaXmlDom.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>
#include <libxml/xmlschemas.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

namespace {

const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }

QString fromX(const xmlChar* s) { return s ? QString::fromUtf8(reinterpret_cast<const char*>(s)) : QString(); }

QString erroInterpretar() { return QStringLiteral("Erro: Falha ao interpretar o XML \"xmlParseDoc\""); }

struct DocPtr {
    xmlDocPtr doc = nullptr;
    QString erro; // why the text was not read
    ~DocPtr() { xmlFreeDoc(doc); }
    // False when the text is not XML or carries a document type declaration.
    bool ler(const QByteArray& texto)
    {
        doc = OrtaXmlDom::LerDocumento(texto, erro);
        if (!doc && erro != OrtaXmlDom::MensagemDoctype())
            erro = erroInterpretar();
        return doc != nullptr;
    }
};

bool declaraUtf8(const QString& xml)
{
    const QString head = xml.left(50).toLower();
    const qsizetype enc = head.indexOf(QLatin1String("encoding"));
    return enc >= 0 && head.indexOf(QLatin1String("utf-8"), enc) > enc;
}

QString semDeclaracao(const QString& xml)
{
    const QString t = xml.trimmed();
    if (!t.startsWith(QLatin1String("<?xml")))
        return xml;
    const qsizetype e = t.indexOf(QLatin1String("?>"));
    return e < 0 ? t : t.mid(e + 2);
}

bool isDsig(xmlNodePtr n, const char* localName)
{
    return n && n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, X(localName)) && n->ns &&
           xmlStrEqual(n->ns->href, X(OrtaXmlBase::kNsXmlDSig));
}

xmlNodePtr findElement(xmlNodePtr n, const QByteArray& localName)
{
    for (; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (xmlStrEqual(n->name, X(localName.constData())))
            return n;
        if (xmlNodePtr f = findElement(n->children, localName))
            return f;
    }
    return nullptr;
}

xmlNodePtr findDsig(xmlNodePtr n, const char* localName)
{
    for (; n; n = n->next) {
        if (isDsig(n, localName))
            return n;
        if (n->type == XML_ELEMENT_NODE)
            if (xmlNodePtr f = findDsig(n->children, localName))
                return f;
    }
    return nullptr;
}

// Canonical form of a subtree as the node-set of a same-document reference: the element, its descendants,
// attributes and in-scope namespaces, without any signature inside it (enveloped transform).
QByteArray canonicalizar(xmlDocPtr doc, xmlNodePtr node, bool exclusive, bool wholeDocument,
                         bool excluirAssinatura = true)
{
    xmlChar* out = nullptr;
    int len = -1;
    if (wholeDocument) {
        len = xmlC14NDocDumpMemory(doc, nullptr, XML_C14N_1_0, nullptr, 0, &out);
    } else {
        xmlXPathContextPtr ctx = xmlXPathNewContext(doc);
        xmlXPathRegisterNs(ctx, X("ds"), X(OrtaXmlBase::kNsXmlDSig));
        ctx->node = node;
        xmlXPathObjectPtr set = xmlXPathEvalExpression(
            excluirAssinatura
                ? X("(descendant-or-self::node() | descendant-or-self::*/@* | descendant-or-self::*/namespace::*)"
                    "[not(ancestor-or-self::ds:Signature)]")
                : X("descendant-or-self::node() | descendant-or-self::*/@* | descendant-or-self::*/namespace::*"),
            ctx);
        if (set && set->nodesetval)
            len = xmlC14NDocDumpMemory(doc, set->nodesetval, exclusive ? XML_C14N_EXCLUSIVE_1_0 : XML_C14N_1_0,
                                       nullptr, 0, &out);
        xmlXPathFreeObject(set);
        xmlXPathFreeContext(ctx);
    }
    if (len < 0 || !out)
        throw EOrtaDFeException(QStringLiteral("Erro: Falha ao canonicalizar o XML"));
    QByteArray r(reinterpret_cast<char*>(out), len);
    xmlFree(out);
    return r;
}

void setText(xmlNodePtr node, const QByteArray& text)
{
    xmlNodeSetContent(node, nullptr);
    xmlNodeAddContentLen(node, X(text.constData()), int(text.size()));
}

QString serializar(xmlDocPtr doc, bool comDeclaracao)
{
    xmlBufferPtr buf = xmlBufferCreate();
    xmlSaveCtxtPtr ctx = xmlSaveToBuffer(buf, "UTF-8", comDeclaracao ? 0 : XML_SAVE_NO_DECL);
    xmlSaveDoc(ctx, doc);
    xmlSaveClose(ctx);
    QString r = QString::fromUtf8(reinterpret_cast<const char*>(xmlBufferContent(buf)), xmlBufferLength(buf));
    xmlBufferFree(buf);
    // Only the break after the declaration and at the end come from the serialiser; content is left alone.
    if (comDeclaracao) {
        const qsizetype e = r.indexOf(QLatin1String("?>"));
        if (e >= 0 && r.mid(e + 2, 1) == QLatin1String("\n"))
            r.remove(e + 2, 1);
    }
    while (r.endsWith(QLatin1Char('\n')))
        r.chop(1);
    return r;
}

struct ErroLib {
    int code = 0;
    QString message;
};

void capturarErro(void* data, const xmlError* error)
{
    auto* e = static_cast<ErroLib*>(data);
    if (error) {
        e->code = error->code;
        e->message = QString::fromUtf8(error->message ? error->message : "").trimmed();
    }
}

// Compiled schemas of this process, by file.
QMutex& schemasLock()
{
    static QMutex m;
    return m;
}

QHash<QString, xmlSchemaPtr>& schemas()
{
    static QHash<QString, xmlSchemaPtr> h;
    return h;
}

class TDFeSSLXmlSignLibXml2 : public TDFeSSLXmlSignClass {
public:
    using TDFeSSLXmlSignClass::TDFeSSLXmlSignClass;
    const char* ClassName() const override { return "TDFeSSLXmlSignLibXml2"; }

    QString Assinar(const QString& conteudoXML, const QString& docElement, const QString& infElement, const QString&,
                    const QString&, const QString& idSignature, const QString& idAttr,
                    const QString& idSignatureValue) override
    {
        const bool tinhaDeclaracao = declaraUtf8(conteudoXML);
        QString xml = conteudoXML;
        if (!tinhaDeclaracao)
            xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + semDeclaracao(xml);
        const QByteArray bytes = xml.toUtf8();
        DocPtr d;
        if (!d.ler(bytes))
            throw EOrtaDFeException(d.erro);
        const QString uri = OrtaDFeUtil::EncontrarURI(xml, docElement, idAttr);
        xmlNodePtr root = xmlDocGetRootElement(d.doc);
        const QByteArray inf = infElement.section(QLatin1Char(':'), -1).toUtf8();
        xmlNodePtr infNode = findElement(root, inf);

        // A document signed before keeps one signature.
        removerAssinatura(root, infNode);

        if (!infNode)
            throw EOrtaDFeException(QStringLiteral("Erro: Falha ao localizar o nó de Assinatura"));
        const bool documentoTodo = uri.isEmpty() || infNode == root;
        const bool exclusivo = FpDFeSSL.SSLC14NMode == TSSLC14NMode::cmC14N_EXCLUSIVE;
        const TSSLDgst dgst = FpDFeSSL.SSLDgst;
        const QByteArray canonico = canonicalizar(d.doc, infNode, exclusivo && !documentoTodo, documentoTodo);

        const QByteArray doc = docElement.section(QLatin1Char(':'), -1).toUtf8();
        xmlNodePtr destino = doc.isEmpty() ? root : findElement(root, doc);
        if (!destino)
            throw EOrtaDFeException(QStringLiteral("Nenhum elemento encontrado"));
        const QByteArray modelo = OrtaDFeUtil::SignatureElement(uri, true, idSignature, dgst, idSignatureValue,
                                                                FpDFeSSL.SSLC14NMode)
                                      .toUtf8();
        DocPtr t;
        if (!t.ler(modelo))
            throw EOrtaDFeException(t.erro);
        xmlNodePtr sig = xmlDocCopyNode(xmlDocGetRootElement(t.doc), d.doc, 1);
        xmlAddChild(destino, sig);

        xmlNodePtr digestValue = findDsig(sig, "DigestValue");
        if (!digestValue)
            throw EOrtaDFeException(QStringLiteral("Node DigestValue não encontrado"));
        const QByteArray digest = FpDFeSSL.SSLCryptClass().CalcHash(canonico, digestEfetivo(dgst), false);
        setText(digestValue, digest.toBase64());

        xmlNodePtr signedInfo = findDsig(sig, "SignedInfo");
        if (!signedInfo)
            throw EOrtaDFeException(QStringLiteral("Node SignedInfo não encontrado"));
        const QByteArray si = canonicalizar(d.doc, signedInfo, exclusivo, false, false);
        xmlNodePtr signatureValue = findDsig(sig, "SignatureValue");
        if (!signatureValue)
            throw EOrtaDFeException(QStringLiteral("Node SignatureValue não encontrado"));
        FpDFeSSL.CarregarCertificadoSeNecessario();
        setText(signatureValue, FpDFeSSL.SSLCryptClass().CalcHash(si, digestEfetivo(dgst), true).toBase64());
        xmlNodePtr x509 = findDsig(sig, "X509Certificate");
        if (!x509)
            throw EOrtaDFeException(QStringLiteral("Node X509Certificate não encontrado"));
        setText(x509, FpDFeSSL.GetDadosCertificado().DER64base.toLatin1());
        return serializar(d.doc, tinhaDeclaracao);
    }

    bool Validar(const QString& conteudoXML, const QString& arqSchema, QString& msgErro) override
    {
        msgErro.clear();
        const QByteArray bytes = semDeclaracao(conteudoXML).toUtf8();
        DocPtr d;
        if (!d.ler(bytes)) {
            msgErro = d.erro;
            return false;
        }
        xmlSchemaPtr schema = carregarSchema(arqSchema, msgErro);
        if (!schema)
            return false;
        xmlSchemaValidCtxtPtr vctx = xmlSchemaNewValidCtxt(schema);
        if (!vctx) {
            msgErro = QStringLiteral("Erro: Não foi possivel criar um contexto para o Schema");
            return false;
        }
        ErroLib erro;
        xmlSchemaSetValidStructuredErrors(vctx, reinterpret_cast<xmlStructuredErrorFunc>(capturarErro), &erro);
        const int rc = xmlSchemaValidateDoc(vctx, d.doc);
        xmlSchemaFreeValidCtxt(vctx);
        if (rc == 0)
            return true;
        msgErro = erro.message.isEmpty() ? QStringLiteral("Erro indefinido, ao validar o Documento com o Schema")
                                         : QStringLiteral(" --> %1 - %2").arg(erro.code).arg(erro.message);
        return false;
    }

    bool VerificarAssinatura(const QString& conteudoXML, QString& msgErro, const QString& infElement, const QString&,
                             const QString&, const QString&, const QString& idAttr) override
    {
        msgErro.clear();
        const QByteArray bytes = semDeclaracao(conteudoXML).toUtf8();
        DocPtr d;
        if (!d.ler(bytes)) {
            msgErro = d.erro;
            return false;
        }
        xmlNodePtr root = xmlDocGetRootElement(d.doc);
        xmlNodePtr sig = findDsig(root, "Signature");
        if (!sig) {
            msgErro = QStringLiteral("Erro: Falha ao localizar o nó de Assinatura");
            return false;
        }
        const TSSLDgst dgst = GetSignDigestAlgorithm(conteudoXML);
        xmlNodePtr ref = findDsig(sig, "Reference");
        xmlChar* uriProp = ref ? xmlGetProp(ref, X("URI")) : nullptr;
        const QString uri = fromX(uriProp);
        xmlFree(uriProp);
        xmlNodePtr inf = nullptr;
        QString nome = infElement.section(QLatin1Char(':'), -1);
        if (!uri.isEmpty()) {
            inf = porId(root, (idAttr.isEmpty() ? QStringLiteral("Id") : idAttr).toUtf8(), uri.mid(1).toUtf8());
            if (inf)
                nome = fromX(inf->name);
        } else {
            inf = root;
        }
        if (!inf && !nome.isEmpty())
            inf = findElement(root, nome.toUtf8());
        if (!inf) {
            msgErro = QStringLiteral("Erro: Falha ao localizar o nó de Assinatura");
            return false;
        }
        const bool exclusivo = xmlStrstr(reinterpret_cast<const xmlChar*>(bytes.constData()), X("xml-exc-c14n")) != nullptr;
        const bool documentoTodo = uri.isEmpty() || inf == root;
        QByteArray canonico;
        if (documentoTodo) {
            // The enveloped signature is left out of the whole document.
            xmlNodePtr pai = sig->parent;
            xmlNodePtr seguinte = sig->next;
            xmlUnlinkNode(sig);
            canonico = canonicalizar(d.doc, root, false, true);
            if (seguinte)
                xmlAddPrevSibling(seguinte, sig);
            else
                xmlAddChild(pai, sig);
        } else {
            canonico = canonicalizar(d.doc, inf, exclusivo, false);
        }
        xmlNodePtr dv = findDsig(sig, "DigestValue");
        QByteArray esperado;
        if (dv) {
            xmlChar* c = xmlNodeGetContent(dv);
            esperado = QByteArray::fromBase64(fromX(c).trimmed().toLatin1());
            xmlFree(c);
        }
        if (FpDFeSSL.SSLCryptClass().CalcHash(canonico, digestEfetivo(dgst), false) != esperado) {
            msgErro = QStringLiteral("DigestValue não confere. Conteúdo de \"%1\" foi alterado").arg(nome);
            return false;
        }
        xmlNodePtr signedInfo = findDsig(sig, "SignedInfo");
        xmlNodePtr sv = findDsig(sig, "SignatureValue");
        xmlNodePtr x509 = findDsig(sig, "X509Certificate");
        if (!signedInfo || !sv || !x509) {
            msgErro = QStringLiteral("Erro: Falha ao localizar o nó de Assinatura");
            return false;
        }
        const QByteArray si = canonicalizar(d.doc, signedInfo, exclusivo, false, false);
        xmlChar* svText = xmlNodeGetContent(sv);
        xmlChar* certText = xmlNodeGetContent(x509);
        const QByteArray assinatura = QByteArray::fromBase64(fromX(svText).remove(QLatin1Char('\n')).toLatin1());
        const QString cert = fromX(certText);
        xmlFree(svText);
        xmlFree(certText);
        bool ok = false;
        if (FpDFeSSL.CarregarCertificadoPublico(cert))
            ok = FpDFeSSL.SSLCryptClass().ValidarHash(si, digestEfetivo(dgst), assinatura, true);
        FpDFeSSL.DescarregarCertificado();
        if (!ok)
            msgErro = QStringLiteral("Assinatura inválida (SignatureValue não confere)");
        return ok;
    }

private:
    static TSSLDgst digestEfetivo(TSSLDgst d)
    {
        // The template names RSA-SHA1 for every digest other than SHA-256 and SHA-512: compute what it names.
        return d == TSSLDgst::dgstSHA256 || d == TSSLDgst::dgstSHA512 ? d : TSSLDgst::dgstSHA1;
    }

    static xmlNodePtr porId(xmlNodePtr n, const QByteArray& attr, const QByteArray& id)
    {
        for (; n; n = n->next) {
            if (n->type != XML_ELEMENT_NODE)
                continue;
            xmlChar* v = xmlGetProp(n, X(attr.constData()));
            const bool igual = v && id == reinterpret_cast<const char*>(v);
            xmlFree(v);
            if (igual)
                return n;
            if (xmlNodePtr f = porId(n->children, attr, id))
                return f;
        }
        return nullptr;
    }

    static void removerAssinatura(xmlNodePtr root, xmlNodePtr infNode)
    {
        xmlNodePtr achada = nullptr;
        if (infNode && infNode->parent) {
            for (xmlNodePtr n = infNode->parent->last; n && n != infNode && !achada; n = n->prev)
                if (isDsig(n, "Signature"))
                    achada = n;
            for (xmlNodePtr n = infNode->next; n && !achada; n = n->next)
                if (isDsig(n, "Signature"))
                    achada = n;
        }
        if (!achada && root)
            for (xmlNodePtr n = root->last; n && !achada; n = n->prev)
                if (isDsig(n, "Signature"))
                    achada = n;
        if (!achada && infNode)
            achada = findDsig(infNode->children, "Signature");
        if (achada) {
            xmlUnlinkNode(achada);
            xmlFreeNode(achada);
        }
    }

    static xmlSchemaPtr carregarSchema(const QString& arquivo, QString& msgErro)
    {
        const QString chave = QFileInfo(arquivo).absoluteFilePath();
        QMutexLocker lock(&schemasLock());
        if (xmlSchemaPtr s = schemas().value(chave))
            return s;
        const QByteArray path = QFile::encodeName(chave);
        xmlSchemaParserCtxtPtr pctx = xmlSchemaNewParserCtxt(path.constData());
        if (!pctx) {
            msgErro = QStringLiteral("Error: não foi possivel criar um contexto de validação para o Schema");
            return nullptr;
        }
        ErroLib erro;
        xmlSchemaSetParserStructuredErrors(pctx, reinterpret_cast<xmlStructuredErrorFunc>(capturarErro), &erro);
        xmlSchemaPtr schema = xmlSchemaParse(pctx);
        xmlSchemaFreeParserCtxt(pctx);
        if (!schema) {
            msgErro = QStringLiteral("Erro: Schema inválido");
            if (!erro.message.isEmpty())
                msgErro += QStringLiteral(" --> %1 - %2").arg(erro.code).arg(erro.message);
            return nullptr;
        }
        schemas().insert(chave, schema);
        return schema;
    }
};

} // namespace

std::unique_ptr<TDFeSSLXmlSignClass> CriarDFeXmlSignLibXml2(TDFeSSL& ssl)
{
    return std::make_unique<TDFeSSLXmlSignLibXml2>(ssl);
}
