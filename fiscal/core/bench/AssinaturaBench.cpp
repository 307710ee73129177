// Sign + schema-validate an NFC-e with 1 item and NF-e with 50 and 990 items through the fiscal core, beside
// a floor measured in the same run: the same bytes signed and validated with bare libxml2 and OpenSSL calls,
// with the least work (one parse, the signed element canonicalised in one pass, the SignedInfo written
// directly in canonical form, validation of the tree itself, one serialisation).

#include "DFeSSL.h"
#include "NFeAmostra.h"
#include "xml/OrtaXmlBase.h"

#include <QFile>
#include <QProcess>

#include <benchmark/benchmark.h>
#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/sha.h>
#include <openssl/x509.h>

#include <memory>
#include <stdexcept>

using namespace ortaga::fiscal;

namespace {

const QString kPastaCertificados = QStringLiteral(ORTAGA_BINARY_DIR "/fiscal-core-certs/");
const QString kSchema = QStringLiteral(ORTAGA_BINARY_DIR "/bin/NFe/Schemas/PL_010b_V1.30/nfe_v4.00.xsd");
const QByteArray kSenha = "senha123";

// The numbers 0 to 2 are shared with rotulo and with DenseRange(0, 2) below; a new size needs all
// three changed together, because rotulo reads its array at caso directly.
QString documento(int caso) {
    switch (caso) {
    case 0:
        return nfeAmostra(1, 65);
    case 1:
        return nfeAmostra(50);
    default:
        return nfeAmostra(990);
    }
}

const char* rotulo(int caso) {
    static const char* const r[] = {"NFC-e 1 item", "NF-e 50 itens", "NF-e 990 itens"};
    return r[caso];
}

void prepararCertificados() {
    // The static's initialiser runs the script once per process, whichever benchmark comes first.
    // If it throws, the static stays uninitialised and the next call runs the script again.
    static const bool pronto = [] {
        if (QProcess::execute(QStringLiteral("bash"),
                              {QStringLiteral(ORTAGA_CERT_SCRIPT), kPastaCertificados}) != 0)
            throw std::runtime_error("gerar-certificados.sh falhou");
        return true;
    }();
    (void)pronto;
}

// ---- the fiscal core

void BM_AssinarEValidar(benchmark::State& state) {
    prepararCertificados();
    const QString xml = documento(int(state.range(0)));
    TDFeSSL ssl;
    ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    ssl.SetArquivoPFX(kPastaCertificados + QStringLiteral("titular.pfx"));
    ssl.SetSenha(kSenha);
    ssl.CarregarCertificado();
    QString msg;
    // One signing and validation outside the timed loop: a wrong setup shows up as an error with
    // its message instead of being timed, since the loop itself does not look at the verdict.
    if (!ssl.Validar(ssl.Assinar(xml, QStringLiteral("NFe"), QStringLiteral("infNFe")), kSchema, msg)) {
        state.SkipWithError(msg.toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        const QString assinado = ssl.Assinar(xml, QStringLiteral("NFe"), QStringLiteral("infNFe"));
        benchmark::DoNotOptimize(ssl.Validar(assinado, kSchema, msg));
    }
    state.SetLabel(rotulo(int(state.range(0))));
    // Counts the unsigned input as UTF-8, as BM_Piso does, so the two byte rates can be compared.
    state.SetBytesProcessed(qint64(state.iterations()) * xml.toUtf8().size());
}

// ---- the floor

struct Chave {
    // Filled by PKCS12_parse and owned here; a copy of the struct would free the same key twice,
    // so it is passed by reference.
    EVP_PKEY* pkey = nullptr;
    QByteArray certificado; // Base64 of the DER
    ~Chave() { EVP_PKEY_free(pkey); }
};

void lerPfx(Chave& c) {
    QFile f(kPastaCertificados + QStringLiteral("titular.pfx"));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("sem titular.pfx");
    const QByteArray der = f.readAll();
    // d2i_PKCS12 moves the pointer it is given, hence a separate p; der must live until the parse
    // is done.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(der.constData());
    PKCS12* p12 = d2i_PKCS12(nullptr, &p, long(der.size()));
    X509* cert = nullptr;
    if (!p12 || !PKCS12_parse(p12, kSenha.constData(), &c.pkey, &cert, nullptr))
        throw std::runtime_error("PKCS12_parse falhou");
    unsigned char* buf = nullptr;
    // With a null buffer i2d_X509 allocates one itself, which is why it goes back through
    // OPENSSL_free once the Base64 copy exists.
    const int n = i2d_X509(cert, &buf);
    c.certificado = QByteArray(reinterpret_cast<char*>(buf), n).toBase64();
    OPENSSL_free(buf);
    X509_free(cert);
    PKCS12_free(p12);
}

struct Subarvore {
    xmlNodePtr raiz;
};

// Callback for xmlC14NExecute: a node belongs to the signed part when raiz is reached on the way
// up. A namespace is an xmlNs without a parent link, so the climb starts at the element that
// carries it.
int dentro(void* dados, xmlNodePtr no, xmlNodePtr pai) {
    const xmlNodePtr raiz = static_cast<Subarvore*>(dados)->raiz;
    for (xmlNodePtr n = no && no->type == XML_NAMESPACE_DECL ? pai : no; n; n = n->parent)
        if (n == raiz)
            return 1;
    return 0;
}

// Works in the order the signature demands: digest of the canonical infNFe, SignedInfo holding
// that digest, RSA signature over SignedInfo, then the Signature element hung under the root and
// the whole tree validated.
QByteArray assinarEValidarPiso(const QByteArray& bytes, const Chave& chave, xmlSchemaPtr schema) {
    using namespace OrtaXmlBase;
    xmlDocPtr doc = xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, "UTF-8", XML_PARSE_NONET);
    xmlNodePtr root = xmlDocGetRootElement(doc);
    xmlNodePtr inf = root->children;
    while (inf && !(inf->type == XML_ELEMENT_NODE && xmlStrEqual(inf->name, BAD_CAST "infNFe")))
        inf = inf->next;
    xmlChar* id = xmlGetProp(inf, BAD_CAST "Id");
    const QByteArray uri = QByteArray("#") + reinterpret_cast<const char*>(id);
    xmlFree(id);

    Subarvore s{inf};
    xmlOutputBufferPtr out = xmlAllocOutputBuffer(nullptr);
    xmlC14NExecute(doc, &dentro, &s, XML_C14N_1_0, nullptr, 0, out);
    unsigned char md[SHA_DIGEST_LENGTH];
    SHA1(xmlOutputBufferGetContent(out), xmlOutputBufferGetSize(out), md);
    xmlOutputBufferClose(out);
    const QByteArray digest = QByteArray(reinterpret_cast<char*>(md), sizeof md).toBase64();

    // These bytes are signed without being canonicalised, so they must already be what a verifier
    // obtains: namespace written on SignedInfo itself, start and end tags instead of empty ones,
    // no white space between elements.
    const QByteArray signedInfo =
        QByteArray("<SignedInfo xmlns=\"") + kNsXmlDSig + "\"><CanonicalizationMethod Algorithm=\"" +
        kAlgC14N + "\"></CanonicalizationMethod><SignatureMethod Algorithm=\"" + kAlgRsaSha1 +
        "\"></SignatureMethod><Reference URI=\"" + uri + "\"><Transforms><Transform Algorithm=\"" +
        kAlgEnveloped + "\"></Transform><Transform Algorithm=\"" + kAlgC14N +
        "\"></Transform></Transforms><DigestMethod Algorithm=\"" + kAlgSha1 +
        "\"></DigestMethod><DigestValue>" + digest + "</DigestValue></Reference></SignedInfo>";
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    size_t tamanho = 0;
    EVP_DigestSignInit(ctx, nullptr, EVP_sha1(), nullptr, chave.pkey);
    // Without a buffer the call only reports the largest signature size; the second call signs and
    // sets the real length, which is why valor is cut to tamanho later.
    EVP_DigestSign(ctx, nullptr, &tamanho, reinterpret_cast<const unsigned char*>(signedInfo.constData()),
                   size_t(signedInfo.size()));
    QByteArray valor(qsizetype(tamanho), Qt::Uninitialized);
    EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(valor.data()), &tamanho,
                   reinterpret_cast<const unsigned char*>(signedInfo.constData()), size_t(signedInfo.size()));
    EVP_MD_CTX_free(ctx);

    // Inside Signature the namespace is inherited, so everything up to the first ">" of signedInfo
    // is exchanged for a plain start tag; a verifier's canonicalisation puts the namespace back.
    const QByteArray assinatura = QByteArray("<Signature xmlns=\"") + kNsXmlDSig + "\">" +
                                  signedInfo.mid(signedInfo.indexOf('>') + 1).prepend("<SignedInfo>") +
                                  "<SignatureValue>" + valor.left(qsizetype(tamanho)).toBase64() +
                                  "</SignatureValue><KeyInfo><X509Data><X509Certificate>" +
                                  chave.certificado + "</X509Certificate></X509Data></KeyInfo></Signature>";
    xmlDocPtr sigDoc =
        xmlReadMemory(assinatura.constData(), int(assinatura.size()), nullptr, "UTF-8", XML_PARSE_NONET);
    // Copied into doc because sigDoc is freed right after.
    xmlAddChild(root, xmlDocCopyNode(xmlDocGetRootElement(sigDoc), doc, 1));
    xmlFreeDoc(sigDoc);

    xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(schema);
    const int rc = xmlSchemaValidateDoc(v, doc);
    xmlSchemaFreeValidCtxt(v);
    xmlChar* texto = nullptr;
    int n = 0;
    xmlDocDumpMemoryEnc(doc, &texto, &n, "UTF-8");
    QByteArray r(reinterpret_cast<char*>(texto), n);
    xmlFree(texto);
    xmlFreeDoc(doc);
    // Checked only after the tree and buffers are released, so the throw leaks none of them.
    if (rc != 0)
        throw std::runtime_error("piso: documento inválido");
    return r;
}

void BM_Piso(benchmark::State& state) {
    prepararCertificados();
    const QByteArray bytes = documento(int(state.range(0))).toUtf8();
    Chave chave;
    lerPfx(chave);
    const QByteArray caminho = QFile::encodeName(kSchema);
    xmlSchemaParserCtxtPtr p = xmlSchemaNewParserCtxt(caminho.constData());
    // The schema is compiled once, outside the timing, and the unmeasured first run below throws
    // if the signed document is not valid.
    std::unique_ptr<xmlSchema, decltype(&xmlSchemaFree)> schema(xmlSchemaParse(p), &xmlSchemaFree);
    xmlSchemaFreeParserCtxt(p);
    assinarEValidarPiso(bytes, chave, schema.get());
    for (auto _ : state)
        benchmark::DoNotOptimize(assinarEValidarPiso(bytes, chave, schema.get()));
    state.SetLabel(rotulo(int(state.range(0))));
    state.SetBytesProcessed(qint64(state.iterations()) * bytes.size());
}

} // namespace

BENCHMARK(BM_AssinarEValidar)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Piso)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
