// XML signing (enveloped XMLDSig) and XSD validation over libxml2; digests and RSA through the cryptography
// back end of the facade. Schemas are compiled once per process and kept.

#include "DFeSSL.h"

#include "DFeInterno.h"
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

namespace ortaga::fiscal {

namespace {

const xmlChar* X(const char* s) {
    return reinterpret_cast<const xmlChar*>(s);
}

QString erroInterpretar() {
    return QStringLiteral("Erro: Falha ao interpretar o XML \"xmlParseDoc\"");
}

struct DocPtr {
    xmlDocPtr doc = nullptr;
    QString erro; // why the text was not read
    ~DocPtr() { xmlFreeDoc(doc); }
    // False when the text is not XML or carries a document type declaration.
    bool ler(const QByteArray& texto) {
        doc = OrtaXmlDom::LerDocumento(texto, erro);
        if (!doc && erro != OrtaXmlDom::MensagemDoctype())
            erro = erroInterpretar();
        return doc != nullptr;
    }
};

QString semDeclaracao(const QString& xml) {
    const QString t = xml.trimmed();
    if (!t.startsWith(QLatin1String("<?xml")))
        return xml;
    const qsizetype e = t.indexOf(QLatin1String("?>"));
    return e < 0 ? t : t.mid(e + 2);
}

bool isDsig(xmlNodePtr n, const char* localName) {
    return n && n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, X(localName)) && n->ns &&
           xmlStrEqual(n->ns->href, X(OrtaXmlBase::kNsXmlDSig));
}

xmlNodePtr findElement(xmlNodePtr n, const QByteArray& localName) {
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

xmlNodePtr findDsig(xmlNodePtr n, const char* localName) {
    for (; n; n = n->next) {
        if (isDsig(n, localName))
            return n;
        if (n->type == XML_ELEMENT_NODE)
            if (xmlNodePtr f = findDsig(n->children, localName))
                return f;
    }
    return nullptr;
}

// Nodes of a same-document reference: an element with all that is inside it (or, with no element, the whole
// document), less the enveloped signature.
struct Alcance {
    xmlNodePtr raiz = nullptr;
    xmlNodePtr excluida = nullptr;
};

// Visibility of one node for the canonicaliser: walks up to the element of the reference or to the signature
// left out, so the whole pass is linear in the size of the document.
int visivel(void* dados, xmlNodePtr no, xmlNodePtr pai) {
    const auto* a = static_cast<const Alcance*>(dados);
    // A namespace node is no tree node: its element comes as the parent.
    for (xmlNodePtr n = no && no->type == XML_NAMESPACE_DECL ? pai : no; n; n = n->parent) {
        if (n == a->excluida)
            return 0;
        if (n == a->raiz)
            return 1;
    }
    return a->raiz == nullptr;
}

QByteArray canonicalizar(xmlDocPtr doc, const Alcance& alcance, int modo, bool comentarios = false) {
    // An element as the document writers build it is written straight from the tree: the same bytes.
    if (modo == XML_C14N_1_0 && !comentarios && alcance.raiz) {
        QByteArray direto;
        if (OrtaXmlDom::CanonicoDireto(alcance.raiz, alcance.excluida, direto))
            return direto;
    }
    xmlOutputBufferPtr buf = xmlAllocOutputBuffer(nullptr);
    if (!buf)
        throw EOrtaDFeException(QStringLiteral("Erro: Falha ao canonicalizar o XML"));
    const int rc = xmlC14NExecute(doc, &visivel, const_cast<Alcance*>(&alcance), modo, nullptr,
                                  comentarios ? 1 : 0, buf);
    QByteArray r;
    if (rc >= 0)
        r = QByteArray(reinterpret_cast<const char*>(xmlOutputBufferGetContent(buf)),
                       int(xmlOutputBufferGetSize(buf)));
    xmlOutputBufferClose(buf);
    if (rc < 0)
        throw EOrtaDFeException(QStringLiteral("Erro: Falha ao canonicalizar o XML"));
    return r;
}

void setText(xmlNodePtr node, const QByteArray& text) {
    xmlNodeSetContent(node, nullptr);
    xmlNodeAddContentLen(node, X(text.constData()), int(text.size()));
}

QString serializar(xmlDocPtr doc, bool comDeclaracao) {
    if (!comDeclaracao) {
        QByteArray direto;
        if (OrtaXmlDom::TextoDireto(doc, false, direto))
            return QString::fromUtf8(direto);
    }
    xmlBufferPtr buf = xmlBufferCreate();
    // Grown by doubling: by default each few kilobytes written copy the whole text again.
    xmlBufferSetAllocationScheme(buf, XML_BUFFER_ALLOC_DOUBLEIT);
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

void capturarErro(void* data, const xmlError* error) {
    auto* e = static_cast<ErroLib*>(data);
    if (error) {
        e->code = error->code;
        e->message = QString::fromUtf8(error->message ? error->message : "").trimmed();
    }
}

// Compiled schemas of this process, by file.
QMutex& schemasLock() {
    static QMutex m;
    return m;
}

QHash<QString, xmlSchemaPtr>& schemas() {
    static QHash<QString, xmlSchemaPtr> h;
    return h;
}

class TDFeSSLXmlSignLibXml2 : public TDFeSSLXmlSignClass {
public:
    using TDFeSSLXmlSignClass::TDFeSSLXmlSignClass;
    const char* ClassName() const override { return "TDFeSSLXmlSignLibXml2"; }

    QString Assinar(const QString& conteudoXML, const QString& docElement, const QString& infElement,
                    const QString&, const QString&, const QString& idSignature, const QString& idAttr,
                    const QString& idSignatureValue) override {
        const bool tinhaDeclaracao = declaraUtf8(conteudoXML);
        QString xml = conteudoXML;
        if (!tinhaDeclaracao)
            xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + semDeclaracao(xml);
        const QByteArray bytes = xml.toUtf8();
        DocPtr d;
        if (!d.ler(bytes))
            throw EOrtaDFeException(d.erro);
        assinarArvore(d.doc, OrtaDFeUtil::EncontrarURI(xml, docElement, idAttr), docElement, infElement,
                      idSignature, idSignatureValue);
        return serializar(d.doc, tinhaDeclaracao);
    }

    QString AssinarDocumento(TOrtaXmlDocument& documento, const QString& conteudoXML,
                             const QString& docElement, const QString& infElement,
                             const QString& signatureNode, const QString& selectionNamespaces,
                             const QString& idSignature, const QString& idAttr,
                             const QString& idSignatureValue) override {
        // A text with a declaration of its own, or a tree whose text would read otherwise, goes the long way.
        if (conteudoXML.trimmed().startsWith(QLatin1String("<?")) ||
            !OrtaXmlDom::IgualarAoTexto(documento.handle()))
            return TDFeSSLXmlSignClass::AssinarDocumento(documento, conteudoXML, docElement, infElement,
                                                         signatureNode, selectionNamespaces, idSignature,
                                                         idAttr, idSignatureValue);
        documento.entregarAnexados(); // an old signature is freed here
        assinarArvore(documento.handle(), OrtaDFeUtil::EncontrarURI(conteudoXML, docElement, idAttr),
                      docElement, infElement, idSignature, idSignatureValue);
        return serializar(documento.handle(), false);
    }

    bool Validar(const QString& conteudoXML, const QString& arqSchema, QString& msgErro) override {
        msgErro.clear();
        const QByteArray bytes = semDeclaracao(conteudoXML).toUtf8();
        DocPtr d;
        if (!d.ler(bytes)) {
            msgErro = d.erro;
            return false;
        }
        return validarArvore(d.doc, arqSchema, msgErro);
    }

    bool ValidarDocumento(TOrtaXmlDocument& documento, const QString& arqSchema, QString& msgErro) override {
        if (!OrtaXmlDom::IgualarAoTexto(documento.handle()))
            return Validar(documento.xml(), arqSchema, msgErro);
        msgErro.clear();
        return validarArvore(documento.handle(), arqSchema, msgErro);
    }

    bool VerificarAssinatura(const QString& conteudoXML, QString& msgErro, const QString& infElement,
                             const QString&, const QString&, const QString&, const QString& idAttr) override {
        msgErro.clear();
        try {
            verificar(conteudoXML, infElement.section(QLatin1Char(':'), -1).toUtf8(),
                      (idAttr.isEmpty() ? QStringLiteral("Id") : idAttr).toUtf8());
            return true;
        } catch (const EOrtaDFeException& e) {
            msgErro = e.mensagem();
            return false;
        }
    }

    bool VerificarAssinaturaElemento(const TOrtaXmlNode& assinado, QString& msgErro, const QString& idAttr,
                                     QByteArray* certificado) override {
        msgErro.clear();
        if (certificado)
            certificado->clear();
        try {
            xmlNodePtr no = assinado.handle();
            if (!no || !no->doc)
                falha(QStringLiteral("Erro: Falha ao localizar o nó de Assinatura"));
            verificarArvore(no->doc, no, (idAttr.isEmpty() ? QStringLiteral("Id") : idAttr).toUtf8(),
                            certificado);
            return true;
        } catch (const EOrtaDFeException& e) {
            msgErro = e.mensagem();
            return false;
        }
    }

private:
    [[noreturn]] static void falha(const QString& msg) { throw EOrtaDFeException(msg); }

    // Signs the document in place: a signature replacing any the element had, over the element the
    // reference names (the whole document for an empty URI), in the canonical form the template names.
    void assinarArvore(xmlDocPtr doc, const QString& uri, const QString& docElement,
                       const QString& infElement, const QString& idSignature,
                       const QString& idSignatureValue) {
        xmlNodePtr root = xmlDocGetRootElement(doc);
        const QByteArray inf = infElement.section(QLatin1Char(':'), -1).toUtf8();
        xmlNodePtr infNode = findElement(root, inf);

        // A document signed before keeps one signature.
        removerAssinatura(root, infNode);

        if (!infNode)
            throw EOrtaDFeException(QStringLiteral("Erro: Falha ao localizar o nó de Assinatura"));
        // Exactly what the reference names: the whole document for an empty URI, else the element, in the
        // canonical form the template names (any verifier computes the same bytes).
        const bool exclusivo = FpDFeSSL.SSLC14NMode == TSSLC14NMode::cmC14N_EXCLUSIVE;
        const TSSLDgst dgst = FpDFeSSL.SSLDgst;
        const int modo = exclusivo ? XML_C14N_EXCLUSIVE_1_0 : XML_C14N_1_0;
        const QByteArray canonico =
            canonicalizar(doc, Alcance{uri.isEmpty() ? nullptr : infNode, nullptr}, modo);

        const QByteArray docEl = docElement.section(QLatin1Char(':'), -1).toUtf8();
        xmlNodePtr destino = docEl.isEmpty() ? root : findElement(root, docEl);
        if (!destino)
            throw EOrtaDFeException(QStringLiteral("Nenhum elemento encontrado"));
        const QByteArray modelo = OrtaDFeUtil::SignatureElement(uri, true, idSignature, dgst,
                                                                idSignatureValue, FpDFeSSL.SSLC14NMode)
                                      .toUtf8();
        DocPtr t;
        if (!t.ler(modelo))
            throw EOrtaDFeException(t.erro);
        xmlNodePtr sig = xmlDocCopyNode(xmlDocGetRootElement(t.doc), doc, 1);
        xmlAddChild(destino, sig);

        xmlNodePtr digestValue = findDsig(sig, "DigestValue");
        if (!digestValue)
            throw EOrtaDFeException(QStringLiteral("Node DigestValue não encontrado"));
        const QByteArray digest = FpDFeSSL.SSLCryptClass().CalcHash(canonico, digestEfetivo(dgst), false);
        setText(digestValue, digest.toBase64());

        xmlNodePtr signedInfo = findDsig(sig, "SignedInfo");
        if (!signedInfo)
            throw EOrtaDFeException(QStringLiteral("Node SignedInfo não encontrado"));
        QByteArray si;
        {
            // The canonicaliser walks the whole document; the signed element, outside the signature, adds
            // nothing to the signature's canonical form and is set aside meanwhile.
            const AParte fora(ancestral(infNode, signedInfo) ? nullptr : infNode);
            si = canonicalizar(doc, Alcance{signedInfo, nullptr}, modo);
        }
        xmlNodePtr signatureValue = findDsig(sig, "SignatureValue");
        if (!signatureValue)
            throw EOrtaDFeException(QStringLiteral("Node SignatureValue não encontrado"));
        FpDFeSSL.CarregarCertificadoSeNecessario();
        setText(signatureValue, FpDFeSSL.SSLCryptClass().CalcHash(si, digestEfetivo(dgst), true).toBase64());
        xmlNodePtr x509 = findDsig(sig, "X509Certificate");
        if (!x509)
            throw EOrtaDFeException(QStringLiteral("Node X509Certificate não encontrado"));
        setText(x509, FpDFeSSL.GetDadosCertificado().DER64base.toLatin1());
    }

    // Takes an element out of its tree and puts it back in the same place.
    class AParte {
    public:
        explicit AParte(xmlNodePtr no) : m_no(no) {
            if (!m_no || !m_no->parent) {
                m_no = nullptr;
                return;
            }
            m_pai = m_no->parent;
            m_anterior = m_no->prev;
            xmlUnlinkNode(m_no);
        }
        ~AParte() {
            if (!m_no)
                return;
            if (m_anterior)
                xmlAddNextSibling(m_anterior, m_no);
            else if (m_pai->children)
                xmlAddPrevSibling(m_pai->children, m_no);
            else
                xmlAddChild(m_pai, m_no);
        }
        AParte(const AParte&) = delete;
        AParte& operator=(const AParte&) = delete;

    private:
        xmlNodePtr m_no = nullptr;
        xmlNodePtr m_pai = nullptr;
        xmlNodePtr m_anterior = nullptr;
    };

    static bool validarArvore(xmlDocPtr doc, const QString& arqSchema, QString& msgErro) {
        xmlSchemaPtr schema = carregarSchema(arqSchema, msgErro);
        if (!schema)
            return false;
        xmlSchemaValidCtxtPtr vctx = xmlSchemaNewValidCtxt(schema);
        if (!vctx) {
            msgErro = QStringLiteral("Erro: Não foi possivel criar um contexto para o Schema");
            return false;
        }
        ErroLib erro;
        xmlSchemaSetValidStructuredErrors(vctx, reinterpret_cast<xmlStructuredErrorFunc>(capturarErro),
                                          &erro);
        const int rc = xmlSchemaValidateDoc(vctx, doc);
        xmlSchemaFreeValidCtxt(vctx);
        if (rc == 0)
            return true;
        msgErro = erro.message.isEmpty()
                      ? QStringLiteral("Erro indefinido, ao validar o Documento com o Schema")
                      : QStringLiteral(" --> %1 - %2").arg(erro.code).arg(erro.message);
        return false;
    }

    static QString algoritmo(xmlNodePtr n) {
        xmlChar* v = n ? xmlGetProp(n, X("Algorithm")) : nullptr;
        const QString r = fromX(v);
        xmlFree(v);
        return r;
    }

    [[noreturn]] static void naoSuportado(const QString& alg) {
        falha(QStringLiteral("Erro: algoritmo não suportado na assinatura: \"%1\"").arg(alg));
    }

    // Canonical forms this signer reads: C14N 1.0 and exclusive C14N, each with or without comments.
    static bool modoC14N(const QString& alg, int& modo, bool& comentarios) {
        using namespace OrtaXmlBase;
        static const struct {
            QString uri;
            int modo;
            bool comentarios;
        } tabela[] = {
            {QLatin1String(kAlgC14N), XML_C14N_1_0, false},
            {QLatin1String(kAlgC14N) + QStringLiteral("#WithComments"), XML_C14N_1_0, true},
            {QLatin1String(kAlgExcC14N), XML_C14N_EXCLUSIVE_1_0, false},
            {QLatin1String(kAlgExcC14N) + QStringLiteral("WithComments"), XML_C14N_EXCLUSIVE_1_0, true},
        };
        for (const auto& t : tabela)
            if (alg == t.uri) {
                modo = t.modo;
                comentarios = t.comentarios;
                return true;
            }
        return false;
    }

    static TSSLDgst digestDoResumo(const QString& alg) {
        using namespace OrtaXmlBase;
        if (alg == QLatin1String(kAlgSha1))
            return TSSLDgst::dgstSHA1;
        if (alg == QLatin1String(kAlgSha256))
            return TSSLDgst::dgstSHA256;
        if (alg == QLatin1String(kAlgSha512))
            return TSSLDgst::dgstSHA512;
        naoSuportado(alg);
    }

    // The signature element's child of that name in the signature namespace.
    static xmlNodePtr filho(xmlNodePtr pai, const char* nome) {
        for (xmlNodePtr n = pai ? pai->children : nullptr; n; n = n->next)
            if (isDsig(n, nome))
                return n;
        return nullptr;
    }

    static QByteArray conteudo(xmlNodePtr n) {
        xmlChar* c = n ? xmlNodeGetContent(n) : nullptr;
        const QByteArray r = c ? QByteArray(reinterpret_cast<const char*>(c)) : QByteArray();
        xmlFree(c);
        return r;
    }

    // Every element whose attribute `attr` holds `id` (more than one means a forged copy somewhere).
    static void porId(xmlNodePtr n, const QByteArray& attr, const QByteArray& id,
                      QList<xmlNodePtr>& achados) {
        for (; n; n = n->next) {
            if (n->type != XML_ELEMENT_NODE)
                continue;
            xmlChar* v = xmlGetProp(n, X(attr.constData()));
            if (v && id == reinterpret_cast<const char*>(v))
                achados.append(n);
            xmlFree(v);
            porId(n->children, attr, id, achados);
        }
    }

    static bool ancestral(xmlNodePtr a, xmlNodePtr n) {
        for (; n; n = n->parent)
            if (n == a)
                return true;
        return false;
    }

    void verificar(const QString& conteudoXML, const QByteArray& nome, const QByteArray& idAttr) {
        DocPtr d;
        if (!d.ler(semDeclaracao(conteudoXML).toUtf8()))
            falha(d.erro);
        xmlNodePtr root = xmlDocGetRootElement(d.doc);
        // The element asked for is the first of its name, as signing takes it.
        xmlNodePtr esperado = nome.isEmpty() ? nullptr : findElement(root, nome);
        if (!nome.isEmpty() && !esperado)
            falha(QStringLiteral("Erro: Falha ao localizar o nó de Assinatura"));
        verificarArvore(d.doc, esperado, idAttr, nullptr);
    }

    // The signature of `esperado` (of the whole document when null) in the tree of `doc`; its signature is
    // found as signing finds the one it replaces.
    void verificarArvore(xmlDocPtr doc, xmlNodePtr esperado, const QByteArray& idAttr,
                         QByteArray* certificado) {
        xmlNodePtr root = xmlDocGetRootElement(doc);
        const QByteArray nome =
            esperado ? QByteArray(reinterpret_cast<const char*>(esperado->name)) : QByteArray();
        xmlNodePtr sig = esperado ? localizarAssinatura(root, esperado) : findDsig(root, "Signature");
        xmlNodePtr signedInfo = filho(sig, "SignedInfo");
        xmlNodePtr ref = filho(signedInfo, "Reference");
        xmlNodePtr sv = filho(sig, "SignatureValue");
        xmlNodePtr x509 = filho(filho(filho(sig, "KeyInfo"), "X509Data"), "X509Certificate");
        if (!ref || !sv || !x509)
            falha(QStringLiteral("Erro: Falha ao localizar o nó de Assinatura"));

        // The element the reference points to: the only one with that Id, or the root for the whole document.
        xmlChar* uriProp = xmlGetProp(ref, X("URI"));
        const QByteArray uri = uriProp ? QByteArray(reinterpret_cast<const char*>(uriProp)) : QByteArray();
        xmlFree(uriProp);
        xmlNodePtr inf = root;
        if (!uri.isEmpty()) {
            if (!uri.startsWith('#') || uri.size() < 2 || uri.startsWith("#xpointer("))
                falha(QStringLiteral("Erro: referência da assinatura não suportada: \"%1\"")
                          .arg(QString::fromUtf8(uri)));
            QList<xmlNodePtr> achados;
            porId(root, idAttr, uri.mid(1), achados);
            if (achados.isEmpty())
                falha(QStringLiteral("Erro: nenhum elemento com o Id \"%1\" no documento")
                          .arg(QString::fromUtf8(uri.mid(1))));
            if (achados.size() > 1)
                falha(QStringLiteral("Erro: mais de um elemento com o Id \"%1\" no documento")
                          .arg(QString::fromUtf8(uri.mid(1))));
            inf = achados.first();
        }
        // Signed content elsewhere than where the document keeps it proves nothing about the document.
        const bool noLugar =
            esperado ? inf == esperado || inf == root : inf->parent == sig->parent || ancestral(inf, sig);
        if (!noLugar)
            falha(QStringLiteral("Erro: a assinatura não se refere ao elemento \"%1\" do documento")
                      .arg(esperado ? QString::fromUtf8(nome) : fromX(inf->name)));

        // Canonical forms and digests as the signature names them.
        int modoRef = XML_C14N_1_0;
        bool comentariosRef = false; // a same-document reference leaves comments out whatever the form says
        bool envelopada = false;
        for (xmlNodePtr t = filho(filho(ref, "Transforms"), "Transform"); t; t = t->next) {
            if (!isDsig(t, "Transform"))
                continue;
            const QString alg = algoritmo(t);
            if (alg == QLatin1String(OrtaXmlBase::kAlgEnveloped))
                envelopada = true;
            else if (!modoC14N(alg, modoRef, comentariosRef))
                naoSuportado(alg);
        }
        int modoSI = XML_C14N_1_0;
        bool comentariosSI = false;
        const QString algSI = algoritmo(filho(signedInfo, "CanonicalizationMethod"));
        if (!modoC14N(algSI, modoSI, comentariosSI))
            naoSuportado(algSI);
        const TSSLDgst resumo = digestDoResumo(algoritmo(filho(ref, "DigestMethod")));
        const TSSLDgst dgst = DigestDeSignatureMethod(algoritmo(filho(signedInfo, "SignatureMethod")));

        const QByteArray canonico =
            canonicalizar(doc, Alcance{uri.isEmpty() ? nullptr : inf, envelopada ? sig : nullptr}, modoRef);
        const QByteArray esperadoDigest =
            QByteArray::fromBase64(conteudo(filho(ref, "DigestValue")).trimmed());
        if (FpDFeSSL.SSLCryptClass().CalcHash(canonico, resumo, false) != esperadoDigest)
            falha(QStringLiteral("DigestValue não confere. Conteúdo de \"%1\" foi alterado")
                      .arg(fromX(inf->name)));

        const QByteArray si = canonicalizar(doc, Alcance{signedInfo, nullptr}, modoSI, comentariosSI);
        const QByteArray assinatura = QByteArray::fromBase64(conteudo(sv));
        bool ok = false;
        const QByteArray x509Base64 = conteudo(x509);
        if (FpDFeSSL.CarregarCertificadoPublico(QString::fromLatin1(x509Base64)))
            ok = FpDFeSSL.SSLCryptClass().ValidarHash(si, dgst, assinatura, true);
        FpDFeSSL.DescarregarCertificado();
        if (!ok)
            falha(QStringLiteral("Assinatura inválida (SignatureValue não confere)"));
        if (certificado)
            *certificado = QByteArray::fromBase64(x509Base64.trimmed());
    }

    static TSSLDgst digestEfetivo(TSSLDgst d) {
        // The template names RSA-SHA1 for every digest other than SHA-256 and SHA-512: compute what it names.
        return d == TSSLDgst::dgstSHA256 || d == TSSLDgst::dgstSHA512 ? d : TSSLDgst::dgstSHA1;
    }

    // The signature that belongs to the signed element: among the children of its parent from the last one
    // back to it, then after it, then among the root's children from the last one, then inside it.
    static xmlNodePtr localizarAssinatura(xmlNodePtr root, xmlNodePtr infNode) {
        if (infNode && infNode->parent) {
            for (xmlNodePtr n = infNode->parent->last; n && n != infNode; n = n->prev)
                if (isDsig(n, "Signature"))
                    return n;
            for (xmlNodePtr n = infNode->next; n; n = n->next)
                if (isDsig(n, "Signature"))
                    return n;
        }
        if (root)
            for (xmlNodePtr n = root->last; n; n = n->prev)
                if (isDsig(n, "Signature"))
                    return n;
        return infNode ? findDsig(infNode->children, "Signature") : nullptr;
    }

    static void removerAssinatura(xmlNodePtr root, xmlNodePtr infNode) {
        if (xmlNodePtr achada = localizarAssinatura(root, infNode)) {
            xmlUnlinkNode(achada);
            xmlFreeNode(achada);
        }
    }

    static xmlSchemaPtr carregarSchema(const QString& arquivo, QString& msgErro) {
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
        xmlSchemaSetParserStructuredErrors(pctx, reinterpret_cast<xmlStructuredErrorFunc>(capturarErro),
                                           &erro);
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

std::unique_ptr<TDFeSSLXmlSignClass> CriarDFeXmlSignLibXml2(TDFeSSL& ssl) {
    return std::make_unique<TDFeSSLXmlSignLibXml2>(ssl);
}

} // namespace ortaga::fiscal
