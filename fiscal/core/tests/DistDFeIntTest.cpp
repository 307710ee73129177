// Messages of the distribution service: the request written for each kind of query, and the answer
// read with its compressed items (gzip, zlib, zip), their records, folders and file names.

#include "DistDFeInt.h"
#include "DFeSSL.h"
#include "OrtaDFe.h"
#include "xml/dfeConversao.h"

#include "TestSupport.h"
#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zlib.h>

using ortaga::Currency;
using namespace ortaga::fiscal;
using namespace ortaga::fiscal::dfe;

namespace {

// The key carries the state 35, the month 2612 and the CNPJ 11222333000181 that the event fixture
// also uses. The expected file names are built from it.
constexpr char kChave[] = "35261211222333000181550010000000011000000013";

// Owner handed to the answer reader. Its model name is the one the tests pass to TRetDistDFeInt
// and the one SetUp registers the event codes under, so the three have to stay equal.
class Dono : public TOrtaDFe {
public:
    QString GetNomeModeloDFe() const override { return QStringLiteral("NFe"); }
};

// Compresses everything in one call. The windowBits argument picks the wrapping, by zlib's
// convention: 15 gives a zlib header, 15 + 16 a gzip header, and a negative value a raw stream
// with no header.
QByteArray deflar(const QByteArray& dados, int windowBits) {
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound gives the worst-case size for this stream, so it needs the initialised z. With
    // that much room a single Z_FINISH call can reach Z_STREAM_END and no loop is needed.
    QByteArray saida(int(deflateBound(&z, uLong(dados.size()))) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
    z.avail_in = uInt(dados.size());
    z.next_out = reinterpret_cast<Bytef*>(saida.data());
    z.avail_out = uInt(saida.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    // Cuts the unused tail of the buffer, which would otherwise leave zero bytes after the stream.
    saida.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return saida;
}
QByteArray gzip(const QByteArray& d) {
    return deflar(d, 15 + 16);
}
QByteArray zlib(const QByteArray& d) {
    return deflar(d, 15);
}
// Zip headers store numbers with the low byte first: 20 becomes the bytes 14 00 in hexadecimal.
void le16(QByteArray& b, quint16 v) {
    b.append(char(v & 0xFF)).append(char(v >> 8));
}
// The low half goes first, so 0x01020304 is stored as 04 03 02 01.
void le32(QByteArray& b, quint32 v) {
    le16(b, quint16(v & 0xFFFF));
    le16(b, quint16(v >> 16));
}
// A zip archive of one deflated entry, as far as its local header and data.
QByteArray zip(const QByteArray& d) {
    // A zip entry holds a raw deflate stream; the zlib header would make the data unreadable to an
    // unzipper.
    const QByteArray dados = deflar(d, -MAX_WBITS);
    QByteArray z("PK\x03\x04", 4);
    // From here the fields follow the fixed order of a zip local header: version needed, flags,
    // and method 8 for deflate. Zero flags mean that the sizes stand in this header and not after
    // the data.
    le16(z, 20);
    le16(z, 0);
    le16(z, 8);
    // Time and date are two fields of 16 bits, written as one zero of 32.
    le32(z, 0);
    // The checksum is of the data before compression. The compressed size comes next and then the
    // original size; swapping the two would describe another entry.
    le32(z, quint32(crc32(0, reinterpret_cast<const Bytef*>(d.constData()), uInt(d.size()))));
    le32(z, quint32(dados.size()));
    le32(z, quint32(d.size()));
    // Length of the name "a.xml" appended below; change both together. The zero after it says that
    // no extra field follows.
    le16(z, 5);
    le16(z, 0);
    z += "a.xml";
    return z + dados;
}

// Errors of a published schema for a text; empty when it validates.
QString errosSchema(const QString& xml, const char* schema) {
    TDFeSSL ssl;
    ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    // The blank added to the message keeps the result non-empty when validation fails without a
    // text, so a failure cannot look like success.
    QString msg;
    return ssl.Validar(xml, ortaga::test::nfeSchemasDir() + QLatin1Char('/') + QLatin1String(schema), msg)
               ? QString()
               : msg + QStringLiteral(" ");
}

// Builds one item of the batch. The NSU is padded to 15 digits, so "10" becomes 000000000000010.
// The bytes are only put in Base64: compressing them is up to the caller, which lets a test pass
// plain or cut data.
QString docZip(const char* nsu, const char* schema, const QByteArray& compactado) {
    return QStringLiteral("<docZip NSU=\"%1\" schema=\"%2\">%3</docZip>")
        .arg(QString::fromLatin1(nsu).rightJustified(15, QLatin1Char('0')), QLatin1String(schema),
             QString::fromLatin1(compactado.toBase64()));
}

// Wraps a batch in a complete answer with fixed header values, which the reading test compares. An
// empty argument gives an answer with no batch at all.
QString retorno(const QString& lote) {
    return QStringLiteral(
               "<retDistDFeInt xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\"><tpAmb>2"
               "</tpAmb><verAplic>1.7.6</verAplic><cStat>138</cStat><xMotivo>Documento localizado"
               "</xMotivo><dhResp>2026-12-02T09:00:00-03:00</dhResp><ultNSU>000000000000012</ultNSU>"
               "<maxNSU>000000000000020</maxNSU>%1</retDistDFeInt>")
        .arg(lote);
}

// Summary of an invoice. The key is a parameter because it ends up in the file name, and one test
// puts a path there.
QByteArray resNFe(const QString& chave = QLatin1String(kChave)) {
    return QStringLiteral(
               "<resNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\"><chNFe>%1</chNFe>"
               "<CNPJ>11222333000181</CNPJ><xNome>MERCEARIA TESTE</xNome><IE>111111111111</IE>"
               "<dhEmi>2026-12-01T10:00:00-03:00</dhEmi><tpNF>1</tpNF><vNF>150.75</vNF>"
               "<digVal>abc=</digVal><dhRecbto>2026-12-01T10:00:05-03:00</dhRecbto>"
               "<nProt>135260000000002</nProt><cSitNFe>1</cSitNFe></resNFe>")
        .arg(chave)
        .toUtf8();
}

// Event with its answer. The Id is "ID", the event code 110111, the key and the sequence 01. The
// event cites protocol ...002 while the answer brings ...003, so a reader that takes the wrong
// nProt is noticed.
QByteArray procEvento() {
    return QStringLiteral(
               "<procEventoNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><evento "
               "versao=\"1.00\">"
               "<infEvento Id=\"%2\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>11222333000181</CNPJ>"
               "<chNFe>%1</chNFe><dhEvento>2026-12-01T11:00:00-03:00</dhEvento><tpEvento>110111</tpEvento>"
               "<nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\">"
               "<descEvento>Cancelamento</descEvento><nProt>135260000000002</nProt><xJust>ERRO NA DIGITACAO "
               "DO "
               "PEDIDO</xJust></detEvento></infEvento></evento><retEvento versao=\"1.00\"><infEvento>"
               "<tpAmb>2</tpAmb><verAplic>SP_EVENTOS</verAplic><cOrgao>35</cOrgao><cStat>135</cStat><xMotivo>"
               "Evento registrado</xMotivo><chNFe>%1</chNFe><tpEvento>110111</tpEvento><nSeqEvento>1"
               "</nSeqEvento><dhRegEvento>2026-12-01T11:00:03-03:00</dhRegEvento><nProt>135260000000003</"
               "nProt>"
               "</infEvento></retEvento></procEventoNFe>")
        .arg(QLatin1String(kChave), QStringLiteral("ID110111") + QLatin1String(kChave) + QStringLiteral("01"))
        .toUtf8();
}

// A full invoice with its protocol. Apart from the key, the values the test compares differ from
// those of resNFe(): a CPF instead of a CNPJ, tpNF 0, another amount and protocol, and status 101.
QByteArray nfeProc() {
    return QStringLiteral(
               "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe><infNFe "
               "versao=\"4.00\" "
               "Id=\"NFe%1\"><ide><tpNF>0</tpNF><dhEmi>2026-12-01T10:00:00-03:00</dhEmi></ide><emit><CPF>"
               "12345678909</CPF><xNome>PRODUTOR</xNome><IE>222</IE></emit><total><ICMSTot><vNF>99.90</vNF>"
               "</ICMSTot></total></infNFe></NFe><protNFe versao=\"4.00\"><infProt><digVal>xyz=</digVal>"
               "<dhRecbto>2026-12-01T10:00:09-03:00</dhRecbto><nProt>135260000000004</nProt><cStat>101</"
               "cStat>"
               "</infProt></protNFe></nfeProc>")
        .arg(QLatin1String(kChave))
        .toUtf8();
}

// Gives each test a temporary folder of its own and an owner whose downloads go below it. The
// folder is removed with the fixture.
class DistDFeIntTest : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running. Without a valid folder the path
        // would be empty and the downloads would point at "/Down" in the root of the disk.
        ASSERT_TRUE(pasta.isValid());
        TArquivosConf& a = dono.Configuracoes().Arquivos();
        a.DownloadDFe.PathDownload = pasta.path() + QStringLiteral("/Down");
        // The registry belongs to the process while the fixture is rebuilt for each test, so the
        // reader is registered once only.
        static bool registrado = false;
        if (!registrado) {
            dfeConversao::RegisterStrToTpEventoDFe(
                [](bool& ok, const QString& codigo) {
                    // Only the code of the event fixture is known; the reader captures nothing, so
                    // it can outlive the fixture that registered it.
                    ok = codigo == QLatin1String("110111");
                    return ok ? TOrtaTipoEvento::teCancelamento : TOrtaTipoEvento::teNaoMapeado;
                },
                QStringLiteral("NFe"));
            registrado = true;
        }
    }

    // Every file and folder under the temporary folder, relative to it.
    QStringList conteudo() const {
        QStringList r;
        // Folders are listed as well as files, so a folder created in the wrong place shows up
        // even when it is empty.
        QDirIterator it(pasta.path(), QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            r << QDir(pasta.path()).relativeFilePath(it.next());
        return r;
    }

    // Declared before the owner and so destroyed after it: the folder exists for the owner's whole
    // life.
    QTemporaryDir pasta;
    Dono dono;
};

} // namespace

// The kind of query follows from the fields filled in: an NSU gives consNSU, a key gives
// consChNFe, and with neither the request asks from ultNSU on.
TEST(DistDFeInt, RequestByLastNsuByNsuAndByKey) {
    const QString ns = QStringLiteral("xmlns=\"http://www.portalfiscal.inf.br/nfe\"");
    TDistDFeInt d(QStringLiteral("1.01"), ns, QStringLiteral("nfeDadosMsg"), QStringLiteral("consChNFe"),
                  QStringLiteral("chNFe"), true);
    d.tpAmb = TOrtaTipoAmbiente::taHomologacao;
    d.cUFAutor = 35;
    // The punctuation is removed by GerarXML, which stores the result back in the field;
    // generating the text therefore changes the object.
    d.CNPJCPF = QStringLiteral("11.222.333/0001-81");
    d.ultNSU = QStringLiteral("123");
    EXPECT_EQ(d.GerarXML(),
              QStringLiteral(
                  "<nfeDadosMsg><distDFeInt xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\">"
                  "<tpAmb>2</tpAmb><cUFAutor>35</cUFAutor><CNPJ>11222333000181</CNPJ><distNSU><ultNSU>"
                  "000000000000123</ultNSU></distNSU></distDFeInt></nfeDadosMsg>"));
    EXPECT_EQ(d.CNPJCPF, QStringLiteral("11222333000181")) << "the field keeps the letters and digits";

    // More than 11 digits make a CNPJ padded to 14, fewer make a CPF padded to 11: 13 digits gain
    // one zero, "123" becomes 00000000123, and an empty value stays an empty CPF. An NSU of "abc"
    // still chooses consNSU but is written as zeros. Markup in a key is escaped.
    const struct {
        const char* parte;
        const char* nsu;
        const char* chave;
        int cUF;
        const char* contem;
    } casos[] = {
        {"12345678909", "5", "", 35, "<CPF>12345678909</CPF><consNSU><NSU>000000000000005</NSU></consNSU>"},
        {"1234567890123", "", kChave, 0, "<tpAmb>2</tpAmb><CNPJ>01234567890123</CNPJ><consChNFe><chNFe>"},
        {"", "", "", 0, "<tpAmb>2</tpAmb><CPF></CPF><distNSU><ultNSU>000000000000123</ultNSU>"},
        {"123", "abc", "", 0, "<CPF>00000000123</CPF><consNSU><NSU>000000000000000</NSU>"},
        {"11222333000181", "", "<x/>", 0, "<consChNFe><chNFe>&lt;x/&gt;</chNFe></consChNFe>"},
    };
    for (const auto& c : casos) {
        // The empty third argument leaves out the outer element that the first request had.
        TDistDFeInt r(QStringLiteral("1.01"), ns, QString(), QStringLiteral("consChNFe"),
                      QStringLiteral("chNFe"), true);
        r.tpAmb = TOrtaTipoAmbiente::taHomologacao;
        r.cUFAutor = c.cUF;
        r.CNPJCPF = QLatin1String(c.parte);
        // Set in every row to show that it is ignored once an NSU or a key is given.
        r.ultNSU = QStringLiteral("123");
        r.NSU = QLatin1String(c.nsu);
        r.Chave = QLatin1String(c.chave);
        const QString x = r.GerarXML();
        EXPECT_TRUE(x.contains(QLatin1String(c.contem))) << x.toStdString();
        // The author's state is written only when above zero; the element is left out otherwise,
        // not written as 0.
        EXPECT_EQ(x.contains(QLatin1String("cUFAutor")), c.cUF > 0) << x.toStdString();
        EXPECT_TRUE(x.startsWith(QLatin1String("<distDFeInt "))) << "no wrapping element";
        // The row with no taxpayer number and the one with markup as its key cannot satisfy the
        // schema, so they are compared by text only.
        if (*c.parte && QLatin1String(c.chave) != QLatin1String("<x/>")) {
            EXPECT_EQ(errosSchema(x, "distDFeInt_v1.01.xsd"), QString()) << x.toStdString();
        }
    }
}

TEST_F(DistDFeIntTest, ReadsTheHeaderAndEveryKindOfItem) {
    TRetDistDFeInt r(&dono, QStringLiteral("NFe"));
    // Three wrappings in one answer: the item says nothing about its compression, so the reader
    // has to tell gzip, zlib and zip apart from the bytes. The fourth item is of a schema that
    // yields no record, and it does not make the reading fail.
    r.XmlRetorno =
        retorno(QStringLiteral("<loteDistDFeInt>") + docZip("10", "resNFe_v1.01.xsd", gzip(resNFe())) +
                docZip("11", "procEventoNFe_v1.00.xsd", zlib(procEvento())) +
                docZip("12", "procNFe_v4.00.xsd", zip(nfeProc())) +
                docZip("13", "resCTe_v1.00.xsd", gzip("<resCTe><chCTe>1</chCTe></resCTe>")) +
                QStringLiteral("</loteDistDFeInt>"));
    // The fixtures are of the published layout.
    EXPECT_EQ(errosSchema(r.XmlRetorno, "retDistDFeInt_v1.01.xsd"), QString());
    EXPECT_EQ(errosSchema(QString::fromUtf8(resNFe()), "resNFe_v1.01.xsd"), QString());
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.versao, QStringLiteral("1.01"));
    EXPECT_EQ(r.tpAmb, TOrtaTipoAmbiente::taHomologacao);
    EXPECT_EQ(r.cStat, 138);
    // -10800 seconds is the -03:00 written in the answer.
    EXPECT_EQ(r.dhResp, QDateTime(QDate(2026, 12, 2), QTime(9, 0), Qt::OffsetFromUTC, -10800));
    EXPECT_EQ(r.ultNSU, QStringLiteral("000000000000012"));
    EXPECT_EQ(r.maxNSU, QStringLiteral("000000000000020"));
    // Fatal, because the lines below index the items.
    ASSERT_EQ(r.docZip.Count(), 4);

    const TdocZipCollectionItem& res = r.docZip[0];
    EXPECT_EQ(res.NSU, QStringLiteral("000000000000010"));
    EXPECT_EQ(res.schema, TSchemaDFe::schresNFe);
    EXPECT_EQ(res.resDFe.chDFe, QLatin1String(kChave));
    EXPECT_EQ(res.resDFe.vNF, *Currency::parse(QStringLiteral("150.75")));
    // tpNF 1 in the text reads as tnSaida, and cSitNFe 1 as snAutorizado.
    EXPECT_EQ(res.resDFe.tpNF, TTipoNFe::tnSaida);
    EXPECT_EQ(res.resDFe.cSitDFe, TSituacaoDFe::snAutorizado);
    // The fixture has no XML declaration; the reader puts one in front of the item's text.
    EXPECT_TRUE(res.XML.startsWith(QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?><resNFe")));
    EXPECT_EQ(QFileInfo(res.NomeArq).fileName(), QLatin1String(kChave) + QStringLiteral("-resNFe.xml"));
    EXPECT_TRUE(QFileInfo(QFileInfo(res.NomeArq).path()).isDir()) << "the download folder is created";
    EXPECT_TRUE(res.NomeArq.startsWith(pasta.path() + QStringLiteral("/Down")));

    const TdocZipCollectionItem& ev = r.docZip[1];
    EXPECT_EQ(ev.procEvento.Id, QStringLiteral("ID110111") + QLatin1String(kChave) + QStringLiteral("01"));
    // Depends on the reader registered in SetUp for "NFe", which maps 110111 to this value.
    EXPECT_EQ(ev.procEvento.tpEvento, TOrtaTipoEvento::teCancelamento);
    EXPECT_EQ(ev.procEvento.chDFe, QLatin1String(kChave));
    EXPECT_EQ(ev.procEvento.DetEvento.Versao, QStringLiteral("1.00"));
    EXPECT_EQ(ev.procEvento.DetEvento.xJust, QStringLiteral("ERRO NA DIGITACAO DO PEDIDO"));
    EXPECT_EQ(ev.procEvento.RetInfEvento.cStat, 135);
    EXPECT_EQ(ev.procEvento.RetInfEvento.nProt, QStringLiteral("135260000000003"));
    // The name is the Id without its "ID": event code, key and sequence, then the suffix for the
    // kind of document.
    EXPECT_EQ(QFileInfo(ev.NomeArq).fileName(),
              QStringLiteral("110111") + QLatin1String(kChave) + QStringLiteral("01-procEventoNFe.xml"));

    // The full invoice fills the same record as a summary does, taking values from several places:
    // the key from the Id without "NFe", the amount from the totals, the protocol and status from
    // protNFe.
    const TdocZipCollectionItem& proc = r.docZip[2];
    EXPECT_EQ(proc.resDFe.chDFe, QLatin1String(kChave));
    EXPECT_EQ(proc.resDFe.CNPJCPF, QStringLiteral("12345678909"));
    EXPECT_EQ(proc.resDFe.vNF, *Currency::parse(QStringLiteral("99.90")));
    EXPECT_EQ(proc.resDFe.tpNF, TTipoNFe::tnEntrada);
    EXPECT_EQ(proc.resDFe.nProt, QStringLiteral("135260000000004"));
    // Status 101 in the protocol is what turns the record into a cancelled one.
    EXPECT_EQ(proc.resDFe.cSitDFe, TSituacaoDFe::snCancelado);
    EXPECT_EQ(QFileInfo(proc.NomeArq).fileName(), QLatin1String(kChave) + QStringLiteral("-nfe.xml"));

    EXPECT_TRUE(r.docZip[3].NomeArq.isEmpty()) << "a CT-e summary has no folder and no file name";
    EXPECT_TRUE(r.docZip[3].resDFe.chDFe.isEmpty());
    // The reader's own XML field holds the text as decoded, with no declaration added, unlike the
    // XML of each item.
    EXPECT_TRUE(r.XML.startsWith(QLatin1String("<resCTe>"))) << "the last decoded document";

    // An answer without a batch leaves the items as they were.
    r.XmlRetorno = retorno(QString());
    // The reading succeeds while Count() still shows the four earlier items, so code that reuses
    // the object cannot take the count as that of the latest answer.
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.docZip.Count(), 4);
    // An empty answer is reported by the return value and not by an exception.
    r.XmlRetorno.clear();
    EXPECT_FALSE(r.LerXml());
}

// Each bad item follows a good one, to show that the failure does not take away what was read
// before it.
TEST_F(DistDFeIntTest, HostileItemsFailTheReadingAndWriteNothingOutside) {
    // Blanks compress to very little, so the item is small in the answer and passes the limit only
    // once inflated.
    QByteArray grande(TRetDistDFeInt::kTamanhoMaximoDocumento + 1, ' ');
    grande.prepend("<resNFe>");
    // A path in the key or in the event Id would end up in the file name. The other rows fail
    // earlier, while the item is decoded, inflated, matched to a schema or parsed.
    const struct {
        const char* caso;
        QString lote;
        int itens;
    } casos[] = {
        {"key with a path", docZip("1", "resNFe_v1.01.xsd", gzip(resNFe(QStringLiteral("../../../etc/x")))),
         1},
        {"event Id with a path",
         docZip("1", "procEventoNFe_v1.00.xsd",
                gzip(QString::fromUtf8(procEvento())
                         .replace(QStringLiteral("ID110111"), QStringLiteral("ID/../../x"))
                         .toUtf8())),
         1},
        {"oversize item", docZip("1", "resNFe_v1.01.xsd", gzip(grande)), 1},
        {"not Base64", QStringLiteral("<docZip NSU=\"1\" schema=\"resNFe_v1.01.xsd\">@@@@</docZip>"), 1},
        {"not compressed", docZip("1", "resNFe_v1.01.xsd", resNFe()), 1},
        {"truncated stream", docZip("1", "resNFe_v1.01.xsd", gzip(resNFe()).left(40)), 1},
        {"unknown schema", docZip("1", "outro_v1.00.xsd", gzip(resNFe())), 1},
        {"document type inside an item",
         docZip("1", "resNFe_v1.01.xsd", gzip("<!DOCTYPE r [<!ENTITY e \"x\">]><resNFe>&e;</resNFe>")), 1},
    };
    for (const auto& c : casos) {
        // A new reader for each row, because items stay in the object from one reading to the
        // next.
        TRetDistDFeInt r(&dono, QStringLiteral("NFe"));
        r.XmlRetorno =
            retorno(QStringLiteral("<loteDistDFeInt>") + docZip("0", "resNFe_v1.01.xsd", gzip(resNFe())) +
                    c.lote + QStringLiteral("</loteDistDFeInt>"));
        // One bad item makes the whole reading return false, even though the good item is complete
        // and can be used.
        EXPECT_FALSE(r.LerXml()) << c.caso;
        EXPECT_EQ(r.docZip.Count(), 1 + c.itens) << c.caso << ": the items read so far stay";
        EXPECT_EQ(QFileInfo(r.docZip[0].NomeArq).fileName(),
                  QLatin1String(kChave) + QStringLiteral("-resNFe.xml"));
        // The refused item is kept in the list, but with no file name there is nowhere to save it.
        EXPECT_TRUE(r.docZip[1].NomeArq.isEmpty()) << c.caso;
    }
    // Anything beside "Down" in the temporary folder would mean that a value from an item had
    // steered the path.
    for (const QString& f : conteudo())
        EXPECT_TRUE(f.startsWith(QLatin1String("Down"))) << f.toStdString();

    // Here the answer itself is bad, cut short or carrying a document type; both end in false and
    // not in an exception.
    for (const QString& texto : {QStringLiteral("<retDistDFeInt><cStat>1"),
                                 QStringLiteral("<!DOCTYPE r [<!ENTITY e \"x\">]><retDistDFeInt/>")}) {
        TRetDistDFeInt r(&dono, QStringLiteral("NFe"));
        r.XmlRetorno = texto;
        EXPECT_FALSE(r.LerXml()) << texto.toStdString();
    }
}

// Items each under their own limit may still add up to a huge answer: what they inflate to together is
// capped too. The items beyond the cap stay unread, with their NSU, to be asked for again.
TEST_F(DistDFeIntTest, WholeAnswerHasAnInflatedLimit) {
    // Three of them fit, the fourth and fifth would pass the whole answer's limit.
    const qsizetype tamanho = TRetDistDFeInt::kTamanhoMaximoResposta / 4 + 1024 * 1024;
    // Each item is a quarter of the answer's limit plus 1 MiB: three take three quarters plus 3
    // MiB, four pass the limit by at least 4 MiB. This check makes sure that no item is refused
    // for its own size.
    ASSERT_LT(tamanho, TRetDistDFeInt::kTamanhoMaximoDocumento);
    // Padded with empty elements between blanks: no single text node beyond the parser's own limit.
    QByteArray doc = resNFe();
    QByteArray enchimento;
    const QByteArray pedaco = QByteArray(64 * 1024, ' ') + "<p/>";
    // Stops at the first piece that reaches the size, so a document exceeds it by less than one
    // piece, about 64 KiB.
    while (enchimento.size() + doc.size() < tamanho)
        enchimento += pedaco;
    // The filling goes in just before the closing tag: the document stays well formed and its real
    // fields come first.
    doc.insert(doc.indexOf("</resNFe>"), enchimento);
    const QString item = QStringLiteral("<docZip NSU=\"%1\" schema=\"resNFe_v1.01.xsd\">%2</docZip>");
    // Compressed once and repeated in the five items, since only the NSU differs.
    const QString base64 = QString::fromLatin1(gzip(doc).toBase64());
    QString lote;
    for (int nsu = 1; nsu <= 5; ++nsu)
        lote += item.arg(nsu).arg(base64);
    TRetDistDFeInt r(&dono, QStringLiteral("NFe"));
    r.XmlRetorno = retorno(QStringLiteral("<loteDistDFeInt>") + lote + QStringLiteral("</loteDistDFeInt>"));
    EXPECT_FALSE(r.LerXml());
    // All five are listed, the unread ones included.
    ASSERT_EQ(r.docZip.Count(), 5);
    // The items read before the limit was reached are complete and carry no error.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(r.docZip[i].Erro.isEmpty()) << i << ": " << r.docZip[i].Erro.toStdString();
        EXPECT_EQ(r.docZip[i].resDFe.chDFe, QLatin1String(kChave)) << i;
    }
    for (int i = 3; i < 5; ++i) {
        // The NSU comes from the item's attribute, so it is known without inflating anything. It
        // is unpadded here because the template above writes it as it is: index 3 holds "4".
        EXPECT_EQ(r.docZip[i].NSU, QStringLiteral("%1").arg(i + 1)) << i;
        EXPECT_TRUE(r.docZip[i].XML.isEmpty()) << i;
        // The reason is kept in each unread item, so a caller can tell it from a damaged one.
        EXPECT_TRUE(
            r.docZip[i].Erro.startsWith(QStringLiteral("Resposta da distribuição maior que o limite")))
            << i << ": " << r.docZip[i].Erro.toStdString();
    }
}
