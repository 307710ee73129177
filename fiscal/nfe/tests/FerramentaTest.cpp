/*
 * Exercises the load, save and sign verbs of the tool as a child process, mostly through files in
 * a temporary folder that goes away with each test. Exit code 0 means success, 2 a bad command
 * line or bad input, and 1 a signing failure such as a wrong password. Signed results are loaded
 * back into the component and validated against the schemas, or compared with what the component
 * produces in the test process. One test skips the tool and compares the JSON reader with the
 * built-in sample directly.
 */
#include "AmostraNFe.h"
#include "NFeJson.h"
#include "NFeTeste.h"
#include "OrtaNFeXmlWriter.h"

using namespace ortaga::fiscal;
using namespace ortaga::fiscal::nfe;

using namespace nfeteste;

namespace {

struct Saida {
    int codigo = -1;
    QString out, err;
};

// Blocks for up to 30 seconds, then collects both streams as UTF-8, which the accented Portuguese
// messages need. A crash is turned into -1, so it cannot pass for one of the tool's own exit
// codes.
Saida rodar(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(ORTAGA_NFE_TOOL), args);
    p.waitForFinished(30000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

TEST(FerramentaNFe, LoadShowsEveryDocumentOfTheFiles) {
    QTemporaryDir tmp;
    const QString duas = tmp.path() + QStringLiteral("/duas.xml");
    // The file starts with a UTF-8 byte order mark and holds two root elements in a row, the first
    // wrapped with its protocol and the second bare. No XML parser accepts that as one document,
    // so the tool has to separate the notes itself.
    gravar(duas, "\xEF\xBB\xBF" + (nfeProc(nfe1(), protocolo()) + nfe2()).toUtf8());
    const Saida s = rodar({QStringLiteral("load"), duas});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_EQ(s.out.count(QStringLiteral("Chave:")), 2);
    EXPECT_TRUE(s.out.contains(OrtaDFeUtil::FormatarChaveAcesso(QLatin1String(kChave1))));
    EXPECT_TRUE(s.out.contains(QStringLiteral("Número: 1235")));
    EXPECT_TRUE(s.out.contains(QStringLiteral(
        "Protocolo:  135260000000001 de 01/12/2026 10:16:02 (100 - Autorizado o uso da NF-e)")));
    // The dash belongs to the second note, which was written without a protocol.
    EXPECT_TRUE(s.out.contains(QStringLiteral("Protocolo:  -")));
}

TEST(FerramentaNFe, SaveWritesTheStandardFilesUnderTheFolderRule) {
    QTemporaryDir tmp;
    const QString entrada = tmp.path() + QStringLiteral("/entrada.xml");
    gravar(entrada, (nfeProc(nfe1(), protocolo()) + nfe2()).toUtf8());
    const QString destino = tmp.path() + QStringLiteral("/NFe");
    const Saida s = rodar(
        {QStringLiteral("save"), QStringLiteral("--pasta"), destino, QStringLiteral("--literal"), entrada});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    // The folders come from the note: issuer CNPJ 12345678000195, then year and month 202612, then
    // NFe. The same values sit inside the access key, which names the file.
    const QString arq1 = destino + QStringLiteral("/12345678000195/202612/NFe/") + QLatin1String(kChave1) +
                         QStringLiteral("-nfe.xml");
    const QString arq2 =
        destino + QStringLiteral("/12345678000195/202612/NFe/") + chave2() + QStringLiteral("-nfe.xml");
    // Standard output must hold nothing but the saved paths, one a line, in the order of the notes
    // in the input.
    EXPECT_EQ(s.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), (QStringList{arq1, arq2}));
    // The saved bytes are the XML declaration followed by the input's own text, protocol wrapper
    // included, so any reformatting of the note would fail here.
    EXPECT_EQ(lerBytes(arq1), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") +
                                  nfeProc(nfe1(), protocolo()).toUtf8());
    EXPECT_TRUE(QFileInfo::exists(arq2));
}

TEST(FerramentaNFe, BadInputExitsWithTwo) {
    QTemporaryDir tmp;
    const QString doctype = tmp.path() + QStringLiteral("/doctype.xml");
    gravar(doctype, "<!DOCTYPE NFe [<!ENTITY x \"y\">]>" + nfe1().toUtf8());
    const QString vazio = tmp.path() + QStringLiteral("/vazio.xml");
    gravar(vazio, "<nada/>");
    // Each case pairs an argument list with a fragment expected on standard error. The save case
    // without --pasta names a file that holds no note, yet the message must be about the option,
    // so arguments are checked before the contents of files.
    const struct {
        QStringList args;
        const char* erro;
    } casos[] = {
        {{}, "Uso:"},
        {{QStringLiteral("enviar")}, "comando desconhecido enviar"},
        {{QStringLiteral("load")}, "informe ao menos um arquivo"},
        {{QStringLiteral("load"), doctype}, "DOCTYPE"},
        {{QStringLiteral("load"), vazio}, "nenhuma NF-e encontrada"},
        {{QStringLiteral("load"), tmp.path() + QStringLiteral("/falta.xml")},
         "Não foi possível abrir o arquivo"},
        {{QStringLiteral("save"), vazio}, "informe --pasta"},
        {{QStringLiteral("save"), QStringLiteral("--pasta")}, "falta o valor de --pasta"},
        {{QStringLiteral("save"), QStringLiteral("--pasta"), tmp.path(), QStringLiteral("--x"), vazio},
         "opção desconhecida --x"},
    };
    for (const auto& c : casos) {
        const Saida s = rodar(c.args);
        EXPECT_EQ(s.codigo, 2) << c.erro;
        EXPECT_TRUE(s.err.contains(QString::fromUtf8(c.erro))) << s.err.toStdString();
    }
    // Help that was asked for goes to standard output with code 0, while the empty argument list
    // above gives the usage text on standard error with code 2.
    const Saida ajuda = rodar({QStringLiteral("--ajuda")});
    EXPECT_EQ(ajuda.codigo, 0);
    EXPECT_TRUE(ajuda.out.contains(QStringLiteral("ortaga-nfe-tool save --pasta")));
}

// The sign verb writes a complete signed sample that the published schema accepts; a wrong password is a
// clear error and no file.
TEST(FerramentaNFe, SignWritesASignedSample) {
    QTemporaryDir tmp;
    const QString saida = tmp.path() + QStringLiteral("/nfe50.xml");
    const Saida s =
        rodar({QStringLiteral("sign"), QStringLiteral("--pfx"),
               pastaCertificados() + QStringLiteral("titular.pfx"), QStringLiteral("--senha"),
               QLatin1String(kSenhaTeste), QStringLiteral("--amostra"), QStringLiteral("nfe50"), saida});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    const QString xml = QString::fromUtf8(lerBytes(saida));
    // The opening tag with its attribute is counted, so nfe50 must yield exactly 50 items.
    EXPECT_EQ(xml.count(QStringLiteral("<det nItem=")), 50);
    EXPECT_TRUE(xml.contains(QStringLiteral("<SignatureValue>")));
    TOrtaNFe nfe;
    nfe.Configuracoes().Geral().SetSSLLib(TSSLLib::libOpenSSL);
    nfe.Configuracoes().Arquivos().SetPathSchemas(ortaga::test::nfeSchemasDir());
    ASSERT_TRUE(nfe.NotasFiscais().LoadFromString(xml));
    EXPECT_NO_THROW(nfe.NotasFiscais()[0].Validar());

    // A path of its own keeps the file of the successful run from hiding whether the failed run
    // wrote anything.
    const QString errada = tmp.path() + QStringLiteral("/errada.xml");
    const Saida e =
        rodar({QStringLiteral("sign"), QStringLiteral("--pfx"),
               pastaCertificados() + QStringLiteral("titular.pfx"), QStringLiteral("--senha"),
               QStringLiteral("errada"), QStringLiteral("--amostra"), QStringLiteral("nfce"), errada});
    EXPECT_EQ(e.codigo, 1);
    EXPECT_TRUE(e.err.startsWith(QStringLiteral("Erro: ")));
    EXPECT_FALSE(QFile::exists(errada));
}

namespace {

QString jsonExemplo() {
    return QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/data/nfe-2itens.json");
}

// GerarXml has to run first, because Document() gives the tree that it builds.
QString escrever(TNFe& n) {
    TNFeXmlWriter w{n};
    w.GerarXml();
    return w.Document().xml();
}

} // namespace

// The example JSON describes the built-in sample with 2 items: both give the same document.
TEST(FerramentaNFe, JsonNoteWritesLikeTheBuiltInSample) {
    TNFe porJson;
    ferramenta::LerNFeJson(lerBytes(jsonExemplo()), porJson);
    // Both notes get the same issuer CNPJ, so the comparison covers everything except that field
    // of the JSON.
    porJson.Emit.CNPJCPF = QStringLiteral("11222333000181");
    TNFe porAmostra;
    amostra::amostraCompleta(porAmostra, 55, 2);
    porAmostra.Emit.CNPJCPF = porJson.Emit.CNPJCPF;
    const QString xml = escrever(porJson);
    EXPECT_EQ(xml, escrever(porAmostra));
    // Equality alone would also hold for two notes without items; the count rules that out.
    EXPECT_EQ(xml.count(QStringLiteral("<det nItem=")), 2);
}

// The sign verb with a JSON input writes the signed note, which the published schema accepts, byte for byte
// the note the sample path signs with the same certificate.
TEST(FerramentaNFe, SignWritesTheNoteOfAJsonFile) {
    QTemporaryDir tmp;
    const QString pfx = pastaCertificados() + QStringLiteral("titular.pfx");
    const QString saida = tmp.path() + QStringLiteral("/nfe.xml");
    const Saida s = rodar({QStringLiteral("sign"), QStringLiteral("--pfx"), pfx, QStringLiteral("--senha"),
                           QLatin1String(kSenhaTeste), jsonExemplo(), saida});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    const QByteArray bytes = lerBytes(saida);

    // Builds the expected note in this process with the same certificate. Comparing bytes works
    // only while signing is repeatable: equal content and an equal key must give an equal
    // signature value.
    TOrtaNFe nfe;
    TConfiguracoesNFe& c = nfe.Configuracoes();
    c.Geral().SetSSLLib(TSSLLib::libOpenSSL);
    c.Arquivos().SetPathSchemas(ortaga::test::nfeSchemasDir());
    c.Arquivos().Salvar = false;
    c.Certificados().SetArquivoPFX(pfx);
    c.Certificados().SetSenha(QByteArray(kSenhaTeste));
    NotaFiscal& amostra = nfe.NotasFiscais().Add();
    amostra::amostraCompleta(amostra.NFe(), 55, 2);
    // The issuer's CNPJ is read from the certificate, so the tool's note must carry that same
    // number for the bytes to agree.
    amostra.NFe().Emit.CNPJCPF = nfe.SSL().GetCertCNPJ();
    amostra.Assinar();
    EXPECT_EQ(bytes, amostra.XMLAssinado().toUtf8());

    // A second component, given no certificate, reads the tool's output, so validation depends on
    // the file alone.
    TOrtaNFe lida;
    lida.Configuracoes().Geral().SetSSLLib(TSSLLib::libOpenSSL);
    lida.Configuracoes().Arquivos().SetPathSchemas(ortaga::test::nfeSchemasDir());
    ASSERT_TRUE(lida.NotasFiscais().LoadFromString(QString::fromUtf8(bytes)));
    EXPECT_NO_THROW(lida.NotasFiscais()[0].Validar());
    EXPECT_EQ(lida.NotasFiscais()[0].NFe().Total.ICMSTot.vNF, *Currency::parse(QStringLiteral("12.50")));
}

// Hostile or mistaken JSON: a clear Portuguese message naming the field, exit 2 and no output file.
TEST(FerramentaNFe, BadJsonExitsWithTwoAndWritesNothing) {
    QTemporaryDir tmp;
    // The cases go from broken syntax and nesting 200000 levels deep to wrong types and unknown
    // fields. Messages give the path to the field with list positions counted from zero, as in
    // Det[0].Prod.qCom. Integers must be whole and fit: 12.5 and a number of twenty nines are both
    // refused. Decimal values must be written as text, so an unquoted 12.5 for vNF fails, and so
    // does the text 1e400 for qCom.
    const struct {
        // Raw bytes rather than QString, because one case carries \xff\xfe, which is not valid
        // UTF-8 and would not survive a conversion.
        QByteArray json;
        const char* erro;
    } casos[] = {
        {"{\"Ide\": ", "JSON inválido na posição"},
        {"[]", "O JSON deve ser um objeto com os grupos da NF-e"},
        {QByteArray(200000, '['), "aninhados além do limite"},
        {"{\"Ide\": {\"xProd\": \"\xff\xfe\"}}", "não é UTF-8"},
        {"{\"Ide\": {\"nNF\": 1e300}}", "Ide.nNF: deve ser um número inteiro"},
        {"{\"Ide\": {\"nNF\": 12.5}}", "Ide.nNF: deve ser um número inteiro"},
        {"{\"Ide\": {\"nNF\": \"99999999999999999999\"}}", "Ide.nNF: deve ser um número inteiro"},
        {"{\"Total\": {\"ICMSTot\": {\"vNF\": \"99999999999999999999999999\"}}}",
         "Total.ICMSTot.vNF: deve ser um valor decimal"},
        {"{\"Total\": {\"ICMSTot\": {\"vNF\": 12.5}}}", "Total.ICMSTot.vNF: deve ser um valor decimal"},
        {"{\"Det\": [{\"Prod\": {\"qCom\": \"1e400\"}}]}", "Det[0].Prod.qCom: deve ser um valor decimal"},
        {"{\"Det\": {}}", "Det: deve ser uma lista"},
        {"{\"Det\": [7]}", "Det[0]: deve ser um objeto"},
        {"{\"Emit\": \"Mercearia\"}", "Emit: deve ser um objeto"},
        {"{\"Emit\": {\"xNome\": 5}}", "Emit.xNome: deve ser um texto"},
        {"{\"Ide\": {\"nfe\": 1}}", "Ide.nfe: campo desconhecido"},
        {"{\"Ide\": {\"tpNF\": \"7\"}}", "Ide.tpNF: código \"7\" inválido"},
        {"{\"Ide\": {\"tpNF\": 1}}", "Ide.tpNF: deve ser o código em texto"},
        {"{\"Ide\": {\"modelo\": 57}}", "Ide.modelo: use 55 (NF-e) ou 65 (NFC-e)"},
        {"{\"Ide\": {\"dEmi\": \"31/12/2026\"}}", "Ide.dEmi: data \"31/12/2026\" inválida"},
        {"{\"versao\": \"3.10\"}", "versao: use \"4.00\""},
        {"{\"x\": \"" + QByteArray(33 * 1024 * 1024, 'a') + "\"}", "JSON grande demais"},
    };
    const QString pfx = pastaCertificados() + QStringLiteral("titular.pfx");
    const QString entrada = tmp.path() + QStringLiteral("/entrada.json");
    const QString saida = tmp.path() + QStringLiteral("/saida.xml");
    // All cases share one input path, rewritten each time, and one output path. Sharing the output
    // works because no case may create it; a file left by one would make the later checks fail
    // too.
    for (const auto& c : casos) {
        gravar(entrada, c.json);
        const Saida s = rodar({QStringLiteral("sign"), QStringLiteral("--pfx"), pfx,
                               QStringLiteral("--senha"), QLatin1String(kSenhaTeste), entrada, saida});
        EXPECT_EQ(s.codigo, 2) << c.erro;
        EXPECT_TRUE(s.err.contains(QString::fromUtf8(c.erro))) << s.err.toStdString();
        EXPECT_FALSE(QFile::exists(saida)) << c.erro;
    }
    // No --senha is given here, yet the message must be about the input file that does not exist.
    const Saida falta = rodar({QStringLiteral("sign"), QStringLiteral("--pfx"), pfx,
                               tmp.path() + QStringLiteral("/falta.json"), saida});
    EXPECT_EQ(falta.codigo, 2);
    EXPECT_TRUE(falta.err.contains(QStringLiteral("Não foi possível ler o arquivo")))
        << falta.err.toStdString();
    // With a single path the command is incomplete. The input still holds the oversized JSON of
    // the last case, so the expected message shows that arguments are checked before the file is
    // read.
    const Saida semSaida = rodar({QStringLiteral("sign"), QStringLiteral("--pfx"), pfx, entrada});
    EXPECT_EQ(semSaida.codigo, 2);
    EXPECT_TRUE(semSaida.err.contains(QStringLiteral("o arquivo JSON de entrada")))
        << semSaida.err.toStdString();
    EXPECT_FALSE(QFile::exists(saida));
}
