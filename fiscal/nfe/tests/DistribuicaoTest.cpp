/*
 * Runs the document distribution service against a local HTTPS server that returns prepared
 * answers. The helpers at the top build the XML of summaries, events and full documents, pack them
 * into a batch and wrap it in a SOAP envelope. The fixture writes those answers once, points the
 * component at one of them through a services ini, and the tests then inspect three things: the
 * request the server recorded, the files left on disk, and the lists and message held by the
 * service object.
 */
#include "NFeTeste.h"
#include "OrtaNFeDistribuicao.h"
#include "OrtaNFeRecepcao.h"
#include "OrtaNFeWebServices.h"

#include <QDirIterator>
#include <QRegularExpression>

using namespace nfeteste;

namespace {

// The 44-digit access key has the issuer's CNPJ, 11222333000181, embedded after the first six
// digits, matching the CNPJ element in the documents below. The three documents share this key, so
// their file names differ by event prefix and suffix alone.
constexpr char kChave[] = "35261211222333000181550010000000011000000013";
const QString kNS = QStringLiteral("xmlns=\"http://www.portalfiscal.inf.br/nfe\"");

// The name is a parameter so that a test can put path characters in it and see what folder
// results.
QString resNFe(const QString& xNome) {
    return QStringLiteral(
               "<resNFe %1 versao=\"1.01\"><chNFe>%2</chNFe><CNPJ>11222333000181</CNPJ><xNome>%3</xNome>"
               "<IE>111111111111</IE><dhEmi>2026-12-01T10:00:00-03:00</dhEmi><tpNF>1</tpNF><vNF>150.75</vNF>"
               "<digVal>abc=</digVal><dhRecbto>2026-12-01T10:00:05-03:00</dhRecbto>"
               "<nProt>135260000000002</nProt><cSitNFe>1</cSitNFe></resNFe>")
        .arg(kNS, QLatin1String(kChave), xNome);
}

// Event type 110111 and sequence 1 are the parts that reappear around the key in the expected file
// name, the sequence as two digits: 110111, key, 01.
QString resEvento() {
    return QStringLiteral(
               "<resEvento %1 versao=\"1.01\"><cOrgao>35</cOrgao><CNPJ>11222333000181</CNPJ>"
               "<chNFe>%2</chNFe><dhEvento>2026-12-01T11:00:00-03:00</dhEvento><tpEvento>110111</tpEvento>"
               "<nSeqEvento>1</nSeqEvento><xEvento>Cancelamento</xEvento>"
               "<dhRecbto>2026-12-01T11:00:03-03:00</dhRecbto><nProt>135260000000003</nProt></resEvento>")
        .arg(kNS, QLatin1String(kChave));
}

// A full authorized document, in contrast to the two summaries. Its issuer name carries
// "/../../..", which must not survive into the folder name: the expected folder is plain
// Mercearia.
QString nfeProc() {
    return QStringLiteral(
               "<nfeProc %1 versao=\"4.00\"><NFe><infNFe versao=\"4.00\" Id=\"NFe%2\"><ide><tpNF>0</tpNF>"
               "<dhEmi>2026-12-01T10:00:00-03:00</dhEmi></ide><emit><CNPJ>11222333000181</CNPJ>"
               "<xNome>Mercearia/../../..</xNome><IE>111111111111</IE></emit><total><ICMSTot><vNF>99.90</vNF>"
               "</ICMSTot></total></infNFe></NFe><protNFe versao=\"4.00\"><infProt><digVal>xyz=</digVal>"
               "<dhRecbto>2026-12-01T10:00:09-03:00</dhRecbto><nProt>135260000000004</nProt>"
               "<cStat>100</cStat></infProt></protNFe></nfeProc>")
        .arg(kNS, QLatin1String(kChave));
}

// Pads the NSU with zeros to 15 digits, so 4 becomes 000000000000004, the form later expected in
// NSUsNaoLidos.
QString docZip(int nsu, const char* schema, const QString& conteudo) {
    return QStringLiteral("<docZip NSU=\"%1\" schema=\"%2\">%3</docZip>")
        .arg(QString::number(nsu).rightJustified(15, QLatin1Char('0')), QLatin1String(schema), conteudo);
}

// Status 138 announces documents and any other status is worded as nothing found. The batch goes
// in with the last arg call, so percent signs inside it are not treated as markers.
QString resposta(int cStat, const QString& lote) {
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
               "xmlns:soap=\"http://www.w3.org/2003/05/"
               "soap-envelope\"><soap:Body><nfeDistDFeInteresseResponse "
               "xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/"
               "NFeDistribuicaoDFe\"><nfeDistDFeInteresseResult>"
               "<retDistDFeInt %1 versao=\"1.01\"><tpAmb>2</tpAmb><verAplic>1.7.6</verAplic><cStat>%2</cStat>"
               "<xMotivo>%3</xMotivo><dhResp>2026-12-02T09:00:00-03:00</dhResp><ultNSU>000000000000004</"
               "ultNSU>"
               "<maxNSU>000000000000004</maxNSU>%4</retDistDFeInt></nfeDistDFeInteresseResult>"
               "</nfeDistDFeInteresseResponse></soap:Body></soap:Envelope>")
        .arg(kNS)
        .arg(cStat)
        .arg(cStat == 138 ? QStringLiteral("Documento localizado")
                          : QStringLiteral("Nenhum documento localizado"),
             lote);
}

// Shares one server and its folders across the suite, while the component settings are applied
// again before each test.
class Distribuicao : public ComponenteTeste {
protected:
    // One server for the suite, answering from answers written once.
    static void SetUpTestSuite() {
        // The service delivers each item as gzip data in Base64, so the prepared XML has to be
        // packed the same way.
        const auto z = [](const QString& xml) { return internal::CompactarGZipBase64(xml); };
        // Three readable items of different kinds, followed by one whose text contains characters
        // outside the Base64 alphabet and so cannot be unpacked. It comes with a normal NSU and
        // schema, which leaves the NSU as the means to report it.
        gravar(respostas().path() + QStringLiteral("/dist-138.xml"),
               resposta(138,
                        QStringLiteral("<loteDistDFeInt>") +
                            docZip(1, "resNFe_v1.01.xsd", z(resNFe(QStringLiteral("../../Fora do lugar")))) +
                            docZip(2, "resEvento_v1.01.xsd", z(resEvento())) +
                            docZip(3, "procNFe_v4.00.xsd", z(nfeProc())) +
                            docZip(4, "resNFe_v1.01.xsd", QStringLiteral("H4sIAAAA@@@")) +
                            QStringLiteral("</loteDistDFeInt>"))
                   .toUtf8());
        gravar(respostas().path() + QStringLiteral("/dist-137.xml"), resposta(137, QString()).toUtf8());
        s_servidor = new ortaga::test::ServidorHttps(respostas().path(), pedidos().path());
    }
    // The suite owns the server through a raw pointer, so it is deleted here and cleared
    // afterwards.
    static void TearDownTestSuite() {
        delete s_servidor;
        s_servidor = nullptr;
    }
    // A static local is created on first use and lives until the program ends, so the folder
    // outlasts the server that reads from it.
    static QTemporaryDir& respostas() {
        static QTemporaryDir d;
        return d;
    }
    static QTemporaryDir& pedidos() {
        static QTemporaryDir d;
        return d;
    }

    // The base fixture goes first, then the server port is checked, since without a listening
    // server the remaining settings would serve no purpose. Saving is switched on with separation
    // by issuer name and by CNPJ, which gives the Down/name/CNPJ layout the tests expect.
    void SetUp() override {
        ComponenteTeste::SetUp();
        ASSERT_GT(s_servidor->porta(), 0);
        TConfiguracoesNFe& c = nfe.Configuracoes();
        c.Certificados().SetArquivoPFX(pastaCertificados() + QStringLiteral("titular.pfx"));
        c.Certificados().SetSenha(kSenhaTeste);
        c.Certificados().SetArquivoCA(pastaCertificados() + QStringLiteral("ca.pem"));
        c.WebServices().SetUF(QStringLiteral("SP"));
        c.WebServices().SetTimeOut(5000);
        TArquivosConfNFe& a = c.Arquivos();
        a.Salvar = true;
        a.DownloadDFe.PathDownload = pasta.path() + QStringLiteral("/Down");
        a.DownloadDFe.SepararPorNome = true;
        a.SepararPorCNPJ = true;
    }
    // Makes the component use the given answer by writing an ini whose service entry points to
    // that file on the server. Params is emptied before LerParamsIni runs, so entries loaded
    // earlier cannot mix with the new ones.
    void servico(const char* resposta) {
        const QString arquivo = pasta.path() + QStringLiteral("/OrtaNFeServicos.ini");
        gravar(arquivo, QStringLiteral("[NFe_AN_H]\nNFeDistribuicaoDFe_1.01=%1\n")
                            .arg(s_servidor->url("/respostas/") + QLatin1String(resposta))
                            .toUtf8());
        nfe.Configuracoes().Arquivos().SetIniServicos(arquivo);
        nfe.Configuracoes().WebServices().Params.clear();
        nfe.LerParamsIni(false);
    }
    TDistribuicaoDFe& dist() { return *nfe.WebServices().DistribuicaoDFe; }
    // Every file under the download folder and anywhere else outside the log folder.
    QStringList arquivos() const {
        QStringList r;
        // Walks the whole test folder rather than just Down, so a file written in the wrong place
        // also appears in the list. Paths are made relative and sorted because QDirIterator
        // guarantees no order.
        QDirIterator it(pasta.path(), {QStringLiteral("*.xml")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            r << QDir(pasta.path()).relativeFilePath(it.next());
        r = r.filter(QRegularExpression(QStringLiteral("^(?!Docs/)")));
        r.sort();
        return r;
    }

    static inline ortaga::test::ServidorHttps* s_servidor = nullptr;
};

// Each document and event is named by its kind and saved in the download folder under the issuer's
// name, reduced to plain letters and digits; events only when asked. An item that cannot be read is
// listed with its NSU instead of being passed over.
TEST_F(Distribuicao, NamesSavesAndListsWhatCannotBeRead) {
    servico("dist-138.xml");
    // Both passes send the same request; just the saving of events changes.
    for (const bool salvarEvento : {false, true}) {
        SCOPED_TRACE(salvarEvento);
        // Clears what the previous pass saved, otherwise the exact file list below could match
        // leftovers.
        QDir(pasta.path() + QStringLiteral("/Down")).removeRecursively();
        nfe.Configuracoes().Arquivos().SalvarEvento = salvarEvento;
        ASSERT_TRUE(nfe.DistribuicaoDFePorUltNSU(35, QStringLiteral("11222333000181"), QStringLiteral("0")));
        // The recorded request carries the name of the answer it received.
        const QByteArray enviado = lerBytes(pedidos().path() + QStringLiteral("/dist-138.xml"));
        EXPECT_TRUE(enviado.contains("<nfeDistDFeInteresse xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/"
                                     "NFeDistribuicaoDFe\"><nfeDadosMsg><distDFeInt "))
            << enviado.toStdString();
        // The caller passed "0", and the request must carry it padded to 15 digits.
        EXPECT_TRUE(enviado.contains("<distNSU><ultNSU>000000000000000</ultNSU></distNSU>"));

        QStringList nomes;
        for (const QString& f : std::as_const(dist().listaArqs)) {
            nomes << QFileInfo(f).fileName();
            // The path is cleaned before the prefix is compared, so a ".." inside it cannot hide a
            // file that lands outside the download folder.
            EXPECT_TRUE(QDir::cleanPath(f).startsWith(pasta.path() + QStringLiteral("/Down/")))
                << f.toStdString();
        }
        // Four items came in and three are listed, in batch order. The event is listed in both
        // passes, even when it is not saved.
        EXPECT_EQ(nomes, (QStringList{QLatin1String(kChave) + QStringLiteral("-resNFe.xml"),
                                      QStringLiteral("110111") + QLatin1String(kChave) +
                                          QStringLiteral("01-resEventoNFe.xml"),
                                      QLatin1String(kChave) + QStringLiteral("-nfe.xml")}));
        EXPECT_TRUE(dist().listaArqs[0].contains(QLatin1String("/Down/Foradolugar/")))
            << dist().listaArqs[0].toStdString();

        QStringList esperados{QStringLiteral("Down/Foradolugar/11222333000181/") + QLatin1String(kChave) +
                                  QStringLiteral("-resNFe.xml"),
                              QStringLiteral("Down/Mercearia/11222333000181/") + QLatin1String(kChave) +
                                  QStringLiteral("-nfe.xml")};
        // The event's folder is taken from the list instead of being spelled out; mid cuts off the
        // test folder and its slash to give the relative form used by arquivos().
        if (salvarEvento)
            esperados << dist().listaArqs[1].mid(pasta.path().size() + 1);
        esperados.sort();
        EXPECT_EQ(arquivos(), esperados);

        EXPECT_EQ(dist().NSUsNaoLidos, QStringList{QStringLiteral("000000000000004")});
        // Just the beginning is compared, because the reason for the failure follows the NSU and
        // its wording is not fixed here.
        EXPECT_TRUE(
            dist().Msg.startsWith(QStringLiteral("Documento localizado\r\nDocumentos que não puderam ser "
                                                 "lidos (consulte-os pelo NSU):\r\nNSU 000000000000004: ")))
            << dist().Msg.toStdString();
    }
}

// Finding nothing is still a successful call: status 137 must return true and leave both lists and
// the disk empty. It also checks that asking for one NSU sends consNSU instead of distNSU, with
// "4" padded to 15 digits.
TEST_F(Distribuicao, NothingFoundAndAskingForOneNsu) {
    servico("dist-137.xml");
    ASSERT_TRUE(nfe.DistribuicaoDFePorNSU(35, QStringLiteral("11222333000181"), QStringLiteral("4")));
    EXPECT_TRUE(dist().listaArqs.isEmpty());
    EXPECT_TRUE(dist().NSUsNaoLidos.isEmpty());
    EXPECT_TRUE(arquivos().isEmpty());
    const QByteArray enviado = lerBytes(pedidos().path() + QStringLiteral("/dist-137.xml"));
    EXPECT_TRUE(enviado.contains("<consNSU><NSU>000000000000004</NSU></consNSU>")) << enviado.toStdString();
}

} // namespace
