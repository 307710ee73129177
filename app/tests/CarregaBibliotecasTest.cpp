// The functions of the libraries the program loads at their first call (app/ortaga/CarregaBibliotecas.S),
// linked into this binary as into the program: each call reaches its library with its arguments and returns
// its result.
#include <QApplication>
#include <QHostAddress>
#include <QPrinter>

#include <libp11.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <openssl/ssl.h>
#include <qrencode.h>
#include <zint.h>
#include <zip.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <functional>

namespace {

// Pairs a library's file name with a callback that calls its functions. The callback returns void,
// which the ASSERT_ macros inside it require: a failing one leaves that callback only, and the
// loop goes on to the next library.
struct Uso {
    const char* biblioteca;
    std::function<void()> usar;
};

TEST(CarregaBibliotecas, EachFunctionReachesItsLibraryOnFirstCall) {
    const Uso usos[] = {
        {"libxml2.so.2",
         [] {
             const char texto[] = "<nota versao='4.00'><item>1</item></nota>";
             xmlParserCtxtPtr leitor = xmlNewParserCtxt();
             ASSERT_NE(leitor, nullptr);
             // The document doesn't depend on the parser context, so the context is freed before
             // the result is checked and a null document leaves nothing behind.
             xmlDocPtr doc = xmlCtxtReadMemory(leitor, texto, int(std::strlen(texto)), "nota.xml", nullptr,
                                               XML_PARSE_NONET);
             xmlFreeParserCtxt(leitor);
             ASSERT_NE(doc, nullptr);
             xmlNodePtr raiz = xmlDocGetRootElement(doc);
             ASSERT_NE(raiz, nullptr);
             EXPECT_STREQ(reinterpret_cast<const char*>(raiz->name), "nota");
             // xmlGetProp returns a copy owned by the caller, apart from the document, so it needs
             // its own release.
             xmlChar* versao = xmlGetProp(raiz, BAD_CAST "versao");
             EXPECT_STREQ(reinterpret_cast<const char*>(versao), "4.00");
             xmlFree(versao); // the library's own free, through the program's variable
             xmlFreeDoc(doc);
         }},
        {"libzip.so.4",
         [] {
             int erro = 0;
             // A path that doesn't exist tests both ways out: the null return and the code written
             // through the pointer given as third argument.
             EXPECT_EQ(zip_open("/nao/existe/arquivo.zip", 0, &erro), nullptr);
             EXPECT_EQ(erro, ZIP_ER_NOENT);
         }},
        {"libzint.so.2.11",
         [] {
             zint_symbol* s = ZBarcode_Create();
             ASSERT_NE(s, nullptr);
             s->symbology = BARCODE_CODE128;
             EXPECT_EQ(
                 ZBarcode_Encode_and_Buffer_Vector(s, reinterpret_cast<const unsigned char*>("123456"), 6, 0),
                 0);
             EXPECT_GT(s->vector ? s->width : 0, 0);
             ZBarcode_Delete(s);
         }},
        {"libqrencode.so.4",
         [] {
             QRcode* q = QRcode_encodeString8bit("https://www.fazenda.pr.gov.br", 0, QR_ECLEVEL_M);
             ASSERT_NE(q, nullptr);
             // The text has 29 bytes. At level M version 2 holds 26 and version 3 holds 42, so the
             // library, left to choose by the 0, takes version 3: 17 + 4 x 3 = 29 modules a side.
             EXPECT_EQ(q->width, 29); // version 3
             QRcode_free(q);
         }},
        {"libp11.so.3",
         [] {
             PKCS11_CTX* ctx = PKCS11_CTX_new();
             ASSERT_NE(ctx, nullptr);
             EXPECT_NE(PKCS11_CTX_load(ctx, "/nao/existe/modulo.so"), 0);
             PKCS11_CTX_free(ctx);
         }},
        {"libssl.so.3", [] { EXPECT_EQ(SSL_CTX_use_certificate(nullptr, nullptr), 0); }},
        {"libQt6Network.so.6",
         [] {
             const QHostAddress local(QStringLiteral("127.0.0.1"));
             EXPECT_EQ(local.toIPv4Address(), 0x7f000001u);
             EXPECT_TRUE(local.isLoopback());
             EXPECT_EQ(local.toString(), QStringLiteral("127.0.0.1"));
         }},
        {"libQt6PrintSupport.so.6",
         [] {
             // QApplication keeps references to argc and argv, so they must live as long as it
             // does; plain locals would be gone once the callback returns.
             static int argc = 1;
             static char nome[] = "app_tests";
             static char* argv[] = {nome, nullptr};
             if (!QCoreApplication::instance())
                 new QApplication(argc, argv); // a printer needs one
             QPrinter impressora(QPrinter::HighResolution);
             impressora.setDocName(QStringLiteral("Relatório"));
             impressora.setCopyCount(2);
             EXPECT_EQ(impressora.copyCount(), 2);
             impressora.setFromTo(2, 3);
             EXPECT_EQ(impressora.fromPage(), 2);
             EXPECT_EQ(impressora.toPage(), 3);
         }},
    };
    for (const Uso& c : usos) {
        SCOPED_TRACE(c.biblioteca);
        c.usar();
        // RTLD_NOLOAD gives a handle only for a library already in the process, so this check
        // can't itself load what it looks for. It must come after usar().
        EXPECT_NE(dlopen(c.biblioteca, RTLD_NOW | RTLD_NOLOAD), nullptr);
    }
}

} // namespace
