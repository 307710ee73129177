/*
 * Writes signed NF-e and NFC-e files into a temporary folder, imports them through ImportacaoXml
 * and compares the outcome with the tables. Documento supplies a valid document, so a test sets
 * just the fields it is about; gravar() stores the text, and importar() or importarTudo() reads it
 * as a given company and import type. ResultadoArquivo returns the counts of imported, already
 * known and other-model documents, with error and warning lines in the form file|message.
 * Comparing linhas() before and after tells whether a refused or repeated file left rows behind.
 */
#include "ImportacaoXml.h"
#include "BancoTeste.h"
#include "DocumentoXmlTeste.h"
#include "DocumentosNFCe.h"
#include "ListaNFe.h"
#include "NotaFornecedor.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

// Failures show the texts.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

using namespace ortaga;
using namespace ortaga::nfe;
using namespace ortaga::fiscal;
using namespace ortaga::fiscal::nfe;
using namespace ortaga::test::xml;

namespace {

// Handed to the importer as its clock, so results do not depend on the day the tests run.
const QDate kHoje(2026, 12, 2);
// Company 1 issues (the certificate's holder, in SP); company 2 buys from it (in SC). A folder of files.
class ImportacaoXmlTest : public test::BancoDadosTest {
protected:
    void SetUp() override {
        BancoDadosTest::SetUp();
        if (HasFatalFailure())
            return;
        // The first arg() puts the code into both places marked %1. The two texts then go in with
        // a single call, so a text already inserted is not searched again for markers. The
        // different states matter to the purchase test, where the CFOP depends on the supplier's
        // state.
        for (const auto& [codigo, cnpj, uf] :
             {std::tuple{1, "11.222.333/0001-81", "SP"}, std::tuple{2, "11.444.777/0001-61", "SC"}})
            exec(
                QStringLiteral(
                    "INSERT INTO EMPRESA (CODIGO, TIPO, RAZAO, FANTASIA, CNPJ, IE, ENDERECO, BAIRRO, CIDADE, "
                    "UF, CEP, FONE, FUNDACAO, CFOP, CSOSN, CST_ICMS, ALIQ_ICMS, ALIQ_PIS, ALIQ_COF) VALUES "
                    "(%1, 'MATRIZ', 'LOJA %1', 'LOJA', '%2', 'ISENTO', 'RUA A', 'CENTRO', 'CIDADE', '%3', "
                    "'88000000', '4833330000', '2020-01-01', '5102', '102', '000', 18, 1.65, 7.6)")
                    .arg(codigo)
                    .arg(QLatin1String(cnpj), QLatin1String(uf)));
        ASSERT_TRUE(pasta.isValid());
        // Needed before an import: the signing certificate is checked against a trusted authority,
        // and the test certificates are issued by this one.
        test::instalarAutoridadeTeste(pastaPrograma());
    }

    // Runs one importer over the whole folder, as a user's import of a folder would, and adds up
    // the results per file. Warnings are not added, so a test about avisos calls importar() for
    // its file.
    ResultadoArquivo importarTudo(TipoImportacao tipo, int empresa) {
        Sessao s;
        s.empresa = empresa;
        s.usuario = 7;
        ImportacaoXml imp(conexao(), s, tipo, [] { return kHoje; });
        ResultadoArquivo total;
        for (const QString& a : ImportacaoXml::listarArquivos(pasta.path())) {
            const ResultadoArquivo r = imp.importar(pasta.path(), a);
            total.importadas += r.importadas;
            total.existentes += r.existentes;
            total.outroModelo += r.outroModelo;
            total.erros << r.erros;
        }
        return total;
    }
    // Builds a new importer for a single file and passes the name on unchanged. That allows names
    // which listarArquivos() would not return, such as a path that leaves the folder.
    ResultadoArquivo importar(TipoImportacao tipo, int empresa, const QString& arquivo) {
        Sessao s;
        s.empresa = empresa;
        s.usuario = 7;
        return ImportacaoXml(conexao(), s, tipo, [] { return kHoje; }).importar(pasta.path(), arquivo);
    }
    // Opening with WriteOnly truncates, so tests reuse one file name for document after document.
    // The file is closed when f goes out of scope, before an import reads it.
    void gravar(const QString& nome, const QByteArray& bytes) {
        QFile f(QDir(pasta.path()).filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    int contar(const QString& tabela) {
        return escalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt();
    }
    QString texto(const QString& sql) { return escalar(sql).toString(); }
    // Rows of every table an import writes.
    QList<int> linhas() {
        QList<int> r;
        for (const char* t : {"PESSOA", "PRODUTO", "NFCE_MASTER", "NFCE_DETALHE", "NFE_MASTER", "NFE_DETALHE",
                              "COMPRA", "COMPRA_ITENS"})
            r << contar(QLatin1String(t));
        return r;
    }

    // The folder and what is in it are deleted when the fixture is destroyed.
    QTemporaryDir pasta;
};

// One import type with the company that runs it, the document model it accepts, a model it must
// pass over, and the tables where its rows are expected.
struct CasoPasta {
    const char* nome;
    TipoImportacao tipo;
    int empresa;
    int modelo, outro;
    const char* cabecalho;
    const char* itens;
    const char* bloqueado;
};

TEST_F(ImportacaoXmlTest, AFolderOfFiveImportsThreeWithOneErrorLineAndASecondRunAddsNothing) {
    const CasoPasta casos[] = {
        {"NFC-e", TipoImportacao::NFCe, 1, 65, 55, "NFCE_MASTER", "NFCE_DETALHE", "NFCE_DETALHE"},
        {"NF-e", TipoImportacao::NFe, 1, 55, 65, "NFE_MASTER", "NFE_DETALHE", "NFE_DETALHE"},
        {"compra", TipoImportacao::Compra, 2, 55, 65, "COMPRA", "COMPRA_ITENS", "COMPRA_ITENS"},
    };
    // The cases share one database and one folder. The files are therefore removed at the start of
    // each round, and row counts are compared with antes instead of with zero.
    for (const CasoPasta& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const QString& a : QDir(pasta.path()).entryList(QDir::Files))
            QFile::remove(QDir(pasta.path()).filePath(a));
        // Sales go to a customer with a CPF whose CEP starts with 0; purchases come to company 2.
        for (int n = 1; n <= 3; ++n) {
            Documento d;
            d.modelo = c.modelo;
            // Numbers are built from the model, for example 6501 to 6503 for model 65, so the
            // three documents of a round differ from one another and sales of the two models do
            // not share numbers.
            d.nNF = 100 * c.modelo + n;
            d.dest = c.tipo == TipoImportacao::Compra ? kCompradora : QStringLiteral("52998224725");
            d.itens = {Item{}, Item{QStringLiteral("Feijão carioca 1 kg"), QStringLiteral("SEM GTIN")}};
            gravar(QStringLiteral("nota%1.xml").arg(n), d.xml().toUtf8());
        }
        Documento outro;
        outro.modelo = c.outro;
        outro.dest = c.tipo == TipoImportacao::Compra ? kCompradora : QString();
        gravar(QStringLiteral("outro.xml"), outro.xml().toUtf8());
        // The first 700 characters make an XML text that breaks off in the middle. It has to yield
        // one error line without stopping the other files.
        gravar(QStringLiteral("quebrado.xml"), Documento().xml().left(700).toUtf8());
        gravar(QStringLiteral("leiame.txt"), "not listed");

        // Five are the three notes, the other model and the broken file; the .txt is left out by
        // its extension.
        EXPECT_EQ(ImportacaoXml::listarArquivos(pasta.path()).size(), 5);
        const QList<int> antes = linhas();
        const ResultadoArquivo r = importarTudo(c.tipo, c.empresa);
        EXPECT_EQ(r.importadas, 3);
        // A document of another model is counted apart and is not an error, so the only error line
        // belongs to the broken file.
        EXPECT_EQ(r.outroModelo, 1);
        ASSERT_EQ(r.erros.size(), 1) << r.erros.join('\n').toStdString();
        EXPECT_TRUE(r.erros.first().startsWith(QStringLiteral("quebrado.xml|")))
            << r.erros.first().toStdString();
        EXPECT_EQ(contar(QLatin1String(c.cabecalho)) - antes.at(c.tipo == TipoImportacao::NFCe  ? 2
                                                                : c.tipo == TipoImportacao::NFe ? 4
                                                                                                : 6),
                  3);
        // IS DISTINCT FROM also counts rows where BLOQUEADO is NULL, which a plain <> would pass
        // over. The imported items must all be marked S.
        EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE BLOQUEADO IS DISTINCT FROM 'S'")
                              .arg(QLatin1String(c.bloqueado)))
                      .toInt(),
                  0);
        // The party recorded is the customer for a sale and the issuer for a purchase. The file
        // has bare digits while PESSOA is searched by the punctuated form, and the CEP must keep
        // its leading zero, which a numeric conversion would lose.
        const QString party = c.tipo == TipoImportacao::Compra ? QStringLiteral("11.222.333/0001-81")
                                                               : QStringLiteral("529.982.247-25");
        EXPECT_EQ(texto(QStringLiteral("SELECT CEP FROM PESSOA WHERE CNPJ = '%1'").arg(party)),
                  QStringLiteral("01001000"));

        const QList<int> depois = linhas();
        // On the second pass the three keys are found and counted as existing, while the broken
        // file fails again. Comparing all the tables also shows that no person or product was
        // added twice.
        const ResultadoArquivo segunda = importarTudo(c.tipo, c.empresa);
        EXPECT_EQ(segunda.importadas, 0);
        EXPECT_EQ(segunda.existentes, 3);
        EXPECT_EQ(segunda.erros.size(), 1);
        EXPECT_EQ(linhas(), depois) << "a second run writes nothing";
    }
}

} // namespace

namespace {

TEST_F(ImportacaoXmlTest, EachRefusedFileGetsItsLineAndWritesNothing) {
    // mudar sets fields before the XML is built, and mexer edits the signed text. The changed
    // total thus no longer fits its signature, whereas a change made through mudar is signed along
    // with the rest.
    const struct {
        const char* nome;
        std::function<void(Documento&)> mudar;
        std::function<QString(QString)> mexer;
        const char* mensagem;
    } casos[] = {
        {"sem protocolo", [](Documento& d) { d.protocolo = false; }, {}, "NFe não está autorizada!"},
        {"denegada", [](Documento& d) { d.cStat = "110"; }, {}, "NFe não está autorizada!"},
        {"protocolo de outra chave",
         [](Documento& d) { d.chNFe = QStringLiteral("35261211222333000181550010000009991000000010"); },
         {},
         "O protocolo de autorização não corresponde a esta NFe!"},
        {"valor mudado depois da assinatura",
         {},
         [](QString s) {
             return s.replace(QStringLiteral("<vNF>5.00</vNF>"), QStringLiteral("<vNF>0.50</vNF>"));
         },
         "Assinatura digital da NFe inválida!"},
        {"sem assinatura",
         {},
         [](QString s) { return s.remove(QRegularExpression(QStringLiteral("<Signature.*</Signature>"))); },
         "O protocolo de autorização não corresponde a esta NFe!"},
    };
    const QList<int> antes = linhas();
    for (const auto& c : casos) {
        Documento d;
        d.dest = QStringLiteral("52998224725");
        if (c.mudar)
            c.mudar(d);
        gravar(QStringLiteral("nota.xml"), d.xml(c.mexer).toUtf8());
        const ResultadoArquivo r = importar(TipoImportacao::NFe, 1, QStringLiteral("nota.xml"));
        EXPECT_EQ(r.erros, QStringList{QStringLiteral("nota.xml|") + QString::fromUtf8(c.mensagem)})
            << c.nome;
        EXPECT_EQ(r.importadas, 0) << c.nome;
    }
    // A document the company did not issue is not its sale; one not addressed to it is not its purchase.
    Documento d;
    // One file serves both refusals: company 2 did not issue it, so it is no sale of that company,
    // and company 1 is not its recipient, so it is no purchase of that company.
    gravar(QStringLiteral("nota.xml"), d.xml().toUtf8());
    EXPECT_EQ(
        importar(TipoImportacao::NFe, 2, QStringLiteral("nota.xml")).erros,
        QStringList{QStringLiteral("nota.xml|CNPJ do emitente da NFe é diferente do CNPJ da Empresa!")});
    EXPECT_EQ(
        importar(TipoImportacao::Compra, 1, QStringLiteral("nota.xml")).erros,
        QStringList{QStringLiteral("nota.xml|CNPJ do destinatário da NFe é diferente do CNPJ da Empresa!")});
    // Taken after every refusal of this test, so none of them may have left a person or a product
    // behind either.
    EXPECT_EQ(linhas(), antes);
}

// The company's NFC-e and NF-e imported are production documents (tpAmb 1): they show in their lists, whose
// environment is production.
TEST_F(ImportacaoXmlTest, ImportedSaleDocumentsCarryTheirEnvironmentAndShowInTheirLists) {
    Documento nfce;
    nfce.modelo = 65;
    nfce.dest = QStringLiteral("52998224725");
    gravar(QStringLiteral("nfce.xml"), nfce.xml().toUtf8());
    Documento nfe;
    nfe.nNF = 2;
    nfe.dest = QStringLiteral("52998224725");
    gravar(QStringLiteral("nfe.xml"), nfe.xml().toUtf8());
    ASSERT_EQ(importar(TipoImportacao::NFCe, 1, QStringLiteral("nfce.xml")).importadas, 1);
    ASSERT_EQ(importar(TipoImportacao::NFe, 1, QStringLiteral("nfe.xml")).importadas, 1);
    // The column holds 0 for production although the XML says tpAmb 1. The list filters below use
    // the same 0, and a document stored with the XML's number would not appear in them.
    EXPECT_EQ(texto("SELECT AMBIENTE FROM NFCE_MASTER"), "0");
    EXPECT_EQ(texto("SELECT AMBIENTE FROM NFE_MASTER"), "0");

    // The period is the whole of December 2026, which contains the documents' issue date. The NF-e
    // filter also asks for situation 2, so the import has to store it as an authorised note.
    pos_fiscal::FiltroNFCe f;
    f.empresa = 1;
    f.ambiente = 0;
    f.inicio = QDate(2026, 12, 1);
    f.fim = QDate(2026, 12, 31);
    EXPECT_EQ(pos_fiscal::DocumentosNFCe(conexao()).listar(f).size(), 1);
    FiltroNFe n;
    n.empresa = 1;
    n.ambiente = 0;
    n.inicio = QDate(2026, 12, 1);
    n.fim = QDate(2026, 12, 31);
    n.situacao = QStringLiteral("2");
    EXPECT_EQ(ListaNFe(conexao()).listar(n).size(), 1);
}

// A document of the test environment has no fiscal value: it is no sale and no purchase, and nothing of it
// is recorded (its "recipient" neither). The purchase path refuses it alike.
TEST_F(ImportacaoXmlTest, HomologationDocumentsAreRefused) {
    const QList<int> antes = linhas();
    for (const auto& [modelo, tipo, empresa] :
         {std::tuple{65, TipoImportacao::NFCe, 1}, std::tuple{55, TipoImportacao::NFe, 1},
          std::tuple{55, TipoImportacao::Compra, 2}}) {
        Documento d;
        d.modelo = modelo;
        d.tpAmb = TOrtaTipoAmbiente::taHomologacao;
        d.destNome = QStringLiteral("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
        gravar(QStringLiteral("teste.xml"), d.xml().toUtf8());
        // The three import types give the same message, and the unchanged row counts show that the
        // refusal comes before the recipient or the products are registered.
        const ResultadoArquivo r = importar(tipo, empresa, QStringLiteral("teste.xml"));
        EXPECT_EQ(r.erros, QStringList{QStringLiteral("teste.xml|Ambiente configurado diferente da NFe")})
            << modelo;
        EXPECT_EQ(r.importadas, 0);
    }
    EXPECT_EQ(linhas(), antes);
}

// A shop's archive from before 2019 is of layout 3.10: it is read like 4.00.
TEST_F(ImportacaoXmlTest, Layout310IsRead) {
    // The same data goes in first as a sale of company 1 and then as a purchase of company 2. Both
    // count as imported, so a document recorded as one company's sale does not block the other's
    // purchase.
    for (const auto& [modelo, tipo, empresa] :
         {std::tuple{55, TipoImportacao::NFe, 1}, std::tuple{55, TipoImportacao::Compra, 2}}) {
        Documento d;
        d.modelo = modelo;
        d.versao = QStringLiteral("3.10");
        gravar(QStringLiteral("antiga.xml"), d.xml().toUtf8());
        const ResultadoArquivo r = importar(tipo, empresa, QStringLiteral("antiga.xml"));
        EXPECT_TRUE(r.erros.isEmpty()) << r.erros.join('|').toStdString();
        EXPECT_EQ(r.importadas, 1);
    }
    Documento d;
    // 3.10 is the oldest layout these tests accept; 2.00 is refused with a message of its own
    // rather than as broken XML.
    d.versao = QStringLiteral("2.00");
    gravar(QStringLiteral("velha.xml"), d.xml().toUtf8());
    EXPECT_EQ(importar(TipoImportacao::NFe, 1, QStringLiteral("velha.xml")).erros,
              QStringList{QStringLiteral("velha.xml|Versão do XML da NFe inválida!")});
}

// An NFe that takes its namespace from the nfeProc around it (no blanks between the tags) was signed with
// it: the signature is checked in its document, as xmlsec1 does, and the file is imported.
TEST_F(ImportacaoXmlTest, SignatureIsCheckedWhereTheDocumentLies) {
    Documento d;
    const QString xml = d.xml([](QString s) {
        return s.replace(QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"),
                         QStringLiteral("<NFe>"));
    });
    // Makes sure that the replacement took effect and that no blank separates the tags; otherwise
    // the rest of the test would pass without touching the inherited namespace.
    ASSERT_TRUE(xml.contains(QStringLiteral("versao=\"4.00\"><NFe><infNFe")));
    gravar(QStringLiteral("herda.xml"), xml.toUtf8());
    // xmlsec1 acts as an independent judge of the file, so a failure here points at the test
    // document and one further down at the importer. The program has to be installed; if it cannot
    // start, waitForFinished() returns false. The id-attr option is needed because no DTD tells it
    // that Id on infNFe is what the signature's reference points to.
    QProcess xmlsec;
    xmlsec.start(QStringLiteral("xmlsec1"),
                 {QStringLiteral("--verify"), QStringLiteral("--id-attr:Id"),
                  QStringLiteral("http://www.portalfiscal.inf.br/nfe:infNFe"),
                  QStringLiteral("--trusted-pem"), test::pastaCertificados() + QStringLiteral("ca.pem"),
                  QDir(pasta.path()).filePath(QStringLiteral("herda.xml"))});
    ASSERT_TRUE(xmlsec.waitForFinished(30000));
    EXPECT_EQ(xmlsec.exitCode(), 0) << xmlsec.readAllStandardError().toStdString();
    const ResultadoArquivo r = importar(TipoImportacao::Compra, 2, QStringLiteral("herda.xml"));
    EXPECT_TRUE(r.erros.isEmpty()) << r.erros.join('|').toStdString();
    EXPECT_EQ(r.importadas, 1);
}

// The signature must be the issuer's own, made with an ICP-Brasil certificate of its CNPJ root: a file
// re-signed with a key of one's own is refused, unless the shop accepts such files, which are then
// imported with a warning line.
TEST_F(ImportacaoXmlTest, OnlyTheIssuersIcpBrasilCertificateVouchesForTheFile) {
    const QList<int> antes = linhas();
    // The two certificates fail for different reasons. The self-signed one carries the issuer's
    // CNPJ but no recognised authority stands behind it; the other has the CNPJ of another
    // company, 99888777000100 against 11222333000181.
    const struct {
        const char* certificado;
        const char* mensagem;
    } casos[] = {
        {"autoassinado.pfx", "Assinatura digital da NFe não é reconhecida: O certificado que assinou o "
                             "documento (MERCEARIA TESTE "
                             "LTDA:11222333000181) é autoassinado, não pertence à ICP-Brasil."},
        {"outraempresa.pfx",
         "O certificado que assinou a NFe (99888777000100) não é do emitente 11222333000181!"},
    };
    for (const auto& c : casos) {
        Documento d;
        d.certificado = QString::fromLatin1(c.certificado);
        gravar(QStringLiteral("assinada.xml"), d.xml().toUtf8());
        EXPECT_EQ(importar(TipoImportacao::Compra, 2, QStringLiteral("assinada.xml")).erros,
                  QStringList{QStringLiteral("assinada.xml|") + QString::fromUtf8(c.mensagem)});
    }
    EXPECT_EQ(linhas(), antes);

    // The setting belongs to the importing company, here the buyer. It turns the refusal of the
    // self-signed file into a warning with the same text, so the note is imported while erros
    // stays empty.
    exec("UPDATE EMPRESA SET ACEITA_XML_SEM_ICP = 'S' WHERE CODIGO = 2");
    Documento d;
    d.certificado = QStringLiteral("autoassinado.pfx");
    gravar(QStringLiteral("assinada.xml"), d.xml().toUtf8());
    const ResultadoArquivo r = importar(TipoImportacao::Compra, 2, QStringLiteral("assinada.xml"));
    EXPECT_TRUE(r.erros.isEmpty());
    EXPECT_EQ(r.importadas, 1);
    EXPECT_EQ(r.avisos, QStringList{QStringLiteral("assinada.xml|") + QString::fromUtf8(casos[0].mensagem)});
}

TEST_F(ImportacaoXmlTest, HostileFilesAndNamesAreRefused) {
    // The model number would come from an external entity. The message has to mention DOCTYPE,
    // which shows that the declaration itself is refused and not merely a missing value.
    gravar(QStringLiteral("entidade.xml"),
           "<?xml version=\"1.0\"?><!DOCTYPE NFe [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
           "<nfeProc><NFe><infNFe Id=\"NFe1\"><ide><mod>&x;</mod></ide></infNFe></NFe></nfeProc>");
    // Entity b expands to eight times ten characters, small enough to do no harm if it were
    // expanded; the file has to end in an error line all the same.
    gravar(QStringLiteral("bomba.xml"),
           "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]><r>&b;</r>");
    gravar(QStringLiteral("texto.xml"), "isto não é XML");
    QTemporaryDir fora;
    QFile segredo(QDir(fora.path()).filePath(QStringLiteral("segredo.xml")));
    ASSERT_TRUE(segredo.open(QIODevice::WriteOnly));
    // The link leads to a complete, signed document outside the folder. Its content gives no
    // reason for a refusal, so the error can only come from the name being a link.
    segredo.write(Documento().xml().toUtf8());
    segredo.close();
    ASSERT_TRUE(QFile::link(segredo.fileName(), QDir(pasta.path()).filePath(QStringLiteral("atalho.xml"))));
    QFile grande(QDir(pasta.path()).filePath(QStringLiteral("grande.xml")));
    ASSERT_TRUE(grande.open(QIODevice::WriteOnly));
    // One byte over the limit is the smallest size that must be refused. The file holds no XML, so
    // receiving the size message and not a syntax error shows that the size is looked at before
    // parsing.
    ASSERT_TRUE(grande.resize(compras::kTamanhoMaximoXml + 1));
    grande.close();
    const QList<int> antes = linhas();
    // Besides the files, the loop tries names that point out of the folder. Each gets exactly one
    // line that starts with the name as it was given, and the ASSERT protects the first() after
    // it.
    for (const char* arquivo : {"entidade.xml", "bomba.xml", "texto.xml", "atalho.xml", "grande.xml",
                                "../segredo.xml", "/etc/passwd", ".."}) {
        const ResultadoArquivo r = importar(TipoImportacao::Compra, 2, QString::fromUtf8(arquivo));
        ASSERT_EQ(r.erros.size(), 1) << arquivo;
        EXPECT_TRUE(r.erros.first().startsWith(QString::fromUtf8(arquivo) + QLatin1Char('|'))) << arquivo;
        EXPECT_EQ(r.importadas, 0) << arquivo;
    }
    EXPECT_TRUE(importar(TipoImportacao::Compra, 2, QStringLiteral("entidade.xml"))
                    .erros.first()
                    .contains(QStringLiteral("DOCTYPE")));
    EXPECT_EQ(importar(TipoImportacao::Compra, 2, QStringLiteral("atalho.xml")).erros.first(),
              QStringLiteral("atalho.xml|Nome de arquivo inválido!"));
    EXPECT_EQ(importar(TipoImportacao::Compra, 2, QStringLiteral("grande.xml")).erros.first(),
              QStringLiteral("grande.xml|Arquivo XML grande demais (mais de 20 MB)!"));
    EXPECT_EQ(linhas(), antes);
}

TEST_F(ImportacaoXmlTest, PurchaseTakesTaxSituationCfopAndBasesFromTheItems) {
    // Company 2 is in SC: a supplier from SP gives 2102; the same supplier registered in SC gives 1102.
    Documento normal;
    // Items one and two share CST 00 and differ in the fourth field, which is expected to turn 000
    // into 041. The third keeps its 60 and is stored as 060.
    normal.dest = kCompradora;
    normal.itens = {Item{QStringLiteral("Arroz"), QStringLiteral("SEM GTIN"), TCSTIcms::cst00},
                    Item{QStringLiteral("Feijao"), QStringLiteral("SEM GTIN"), TCSTIcms::cst00, true},
                    Item{QStringLiteral("Cerveja"), QStringLiteral("SEM GTIN"), TCSTIcms::cst60}};
    gravar(QStringLiteral("normal.xml"), normal.xml().toUtf8());
    ASSERT_EQ(importar(TipoImportacao::Compra, 2, QStringLiteral("normal.xml")).importadas, 1);
    Documento simples;
    simples.dest = kCompradora;
    simples.nNF = 2;
    simples.crt = TpcnCRT::crtSimplesNacional;
    gravar(QStringLiteral("simples.xml"), simples.xml().toUtf8());
    // The first import registered the supplier; now its record moves to SC while the file still
    // describes the same issuer. The expected 1102 proves that the state comes from the registered
    // person and not from the XML.
    exec("UPDATE PESSOA SET UF = 'SC'");
    ASSERT_EQ(importar(TipoImportacao::Compra, 2, QStringLiteral("simples.xml")).importadas, 1);

    QStringList itens;
    Consulta c(conexao(),
               QStringLiteral("SELECT C.NR_NOTA, I.ITEM, I.CST_ICM, I.CFOP, I.BLOQUEADO, I.FK_USUARIO "
                              "FROM COMPRA_ITENS I JOIN COMPRA C ON C.ID = I.FK_COMPRA "
                              "ORDER BY C.NR_NOTA, I.ITEM"));
    c.executar();
    while (c.proximo())
        itens << QStringList{c.texto("NR_NOTA"), c.texto("ITEM"),      c.texto("CST_ICM"),
                             c.texto("CFOP"),    c.texto("BLOQUEADO"), c.texto("FK_USUARIO")}
                     .join(QLatin1Char(' '));
    // Rows read note, item, CST, CFOP, BLOQUEADO and user. The supplier under Simples Nacional in
    // note 2 gives 041, and the final 7 is the user set in importar().
    EXPECT_EQ(itens,
              (QStringList{"1 1 000 2102 S 7", "1 2 041 2102 S 7", "1 3 060 2102 S 7", "2 1 041 1102 S 7"}));
    // The bases are the items' (12.50 in all), not the tax totals; the purchase is finished and posts
    // nothing.
    Consulta h(conexao(), QStringLiteral("SELECT STATUS, GERA_CP, GERA_ES, AJUSTA_PC, AJUSTA_PV, EHFISCAL, "
                                         "LEUXML, BASE_PIS, TOTAL_PIS, BASE_COF, CHAVE FROM COMPRA "
                                         "WHERE NR_NOTA = '1'"));
    h.executar();
    ASSERT_TRUE(h.proximo());
    // Read as STATUS F for finished, then four N for no payables, no stock movement and no change
    // of cost or sale price, then two S for a fiscal purchase read from XML.
    EXPECT_EQ(QStringList({h.texto("STATUS"), h.texto("GERA_CP"), h.texto("GERA_ES"), h.texto("AJUSTA_PC"),
                           h.texto("AJUSTA_PV"), h.texto("EHFISCAL"), h.texto("LEUXML")})
                  .join(QString()),
              QStringLiteral("FNNNNSS"));
    // Three items of 5.00 each give the base of 15.00. The PIS total of 0.24 is far enough from it
    // that a swap of base and tax would show.
    EXPECT_EQ(h.moeda("BASE_PIS"), *Currency::parse("15.00"));
    EXPECT_EQ(h.moeda("BASE_COF"), *Currency::parse("15.00"));
    EXPECT_EQ(h.moeda("TOTAL_PIS"), *Currency::parse("0.24"));
    EXPECT_EQ(h.texto("CHAVE"), normal.chave);
    // The supplier was registered once, as a supplier, with ISENTO "2".
    EXPECT_EQ(texto("SELECT CLI || FORN || ISENTO || COUNT(*) FROM PESSOA GROUP BY CLI, FORN, ISENTO"),
              QStringLiteral("NS21"));
}

TEST_F(ImportacaoXmlTest, ProductsAreFoundByTheirAccentFreeDescriptionAndBarcode) {
    // Typed with accents by hand, and with another barcode.
    exec("INSERT INTO PRODUTO (CODIGO, EMPRESA, DESCRICAO, CODBARRA, GRUPO, DT_CADASTRO, ULT_COMPRA, "
         "ULT_COMPRA_ANTERIOR, PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, QTD_ATUAL, "
         "QTD_MIN, ALIQ_ICM, ALIQ_PIS, ALIQ_COF, UNIDADE) VALUES (50, 1, 'CAFÉ TORRADO', '7891000100103', 1, "
         "'2026-01-01', 0, 0, 4, 50, 9.99, 0, 0, 3, 0, 0, 0, 0, 'UN')");
    Documento d;
    d.modelo = 65;
    d.dest = QStringLiteral("52998224725");
    // Item 1 matches product 50 by description and barcode. Item 2 has the same description but
    // another barcode, so it becomes a new product. Items 3 and 4 differ only in case and have no
    // barcode, so they share one new product. Item 5 has no barcode either and falls back on the
    // description, which leads to product 50.
    d.itens = {Item{QStringLiteral("Café torrado"), QStringLiteral("7891000100103")},
               Item{QStringLiteral("Café torrado"), QStringLiteral("7891000100202")},
               Item{QStringLiteral("Pão de açúcar"), QStringLiteral("SEM GTIN")},
               Item{QStringLiteral("PÃO DE AÇÚCAR"), QStringLiteral("SEM GTIN")},
               Item{QStringLiteral("café torrado"), QStringLiteral("")}};
    gravar(QStringLiteral("nota.xml"), d.xml().toUtf8());
    ASSERT_EQ(importar(TipoImportacao::NFCe, 1, QStringLiteral("nota.xml")).importadas, 1);

    QStringList itens;
    Consulta c(conexao(),
               QStringLiteral("SELECT D.ITEM, P.CODIGO, P.DESCRICAO, P.CODBARRA FROM NFCE_DETALHE D "
                              "JOIN PRODUTO P ON P.CODIGO = D.ID_PRODUTO ORDER BY D.ITEM"));
    c.executar();
    // The code of a new product is not fixed by the test, so it is replaced by "novo"; only 50 is
    // compared as it is.
    while (c.proximo())
        itens << QStringList{c.texto("ITEM"), c.texto("CODIGO") == QLatin1String("50") ? "50" : "novo",
                             c.texto("DESCRICAO"), c.texto("CODBARRA")}
                     .join(QLatin1Char('|'));
    // New descriptions are stored in capitals without accents but with Ç kept, as in PAO DE
    // AÇUCAR, while product 50 keeps the accent it was typed with.
    EXPECT_EQ(itens, (QStringList{"1|50|CAFÉ TORRADO|7891000100103", "2|novo|CAFE TORRADO|7891000100202",
                                  "3|novo|PAO DE AÇUCAR|SEM GTIN", "4|novo|PAO DE AÇUCAR|SEM GTIN",
                                  "5|50|CAFÉ TORRADO|7891000100103"}));
    // Product 50 plus one for item 2 and one for items 3 and 4 make three. The list above cannot
    // show that items 3 and 4 share a product; this count does.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PRODUTO").toInt(), 3) << "one new product per description";
    // The product found keeps its price and stock.
    EXPECT_EQ(texto("SELECT PR_VENDA || '/' || QTD_ATUAL FROM PRODUTO WHERE CODIGO = 50"),
              QStringLiteral("9.99/3.000000"));
}

// Documents of a file that take their namespace from the element around them are each kept as the
// document that was signed: the text stored declares it, and read again alone its signature holds.
TEST_F(ImportacaoXmlTest, EachDocumentOfAFileIsKeptWithTheNamespaceItWasSignedWith) {
    // Strips the declaration in the callback and again from the finished text, so that no element
    // of the document declares the namespace and only lote around it does.
    const auto semNamespace = [](Documento& d) {
        return d
            .xml([](QString s) {
                return s.replace(QStringLiteral(" xmlns=\"http://www.portalfiscal.inf.br/nfe\""), QString());
            })
            .replace(QStringLiteral(" xmlns=\"http://www.portalfiscal.inf.br/nfe\""), QString());
    };
    Documento a;
    a.nNF = 20;
    Documento b;
    b.nNF = 21;
    gravar(QStringLiteral("lote.xml"),
           (QStringLiteral("<lote xmlns=\"http://www.portalfiscal.inf.br/nfe\">") + semNamespace(a) +
            semNamespace(b) + QStringLiteral("</lote>"))
               .toUtf8());
    const ResultadoArquivo r = importar(TipoImportacao::Compra, 2, QStringLiteral("lote.xml"));
    EXPECT_EQ(r.erros, QStringList());
    ASSERT_EQ(r.importadas, 2);
    Consulta c(conexao(), QStringLiteral("SELECT XML FROM COMPRA ORDER BY NR_NOTA"));
    c.executar();
    int lidas = 0;
    while (c.proximo()) {
        const QString xml = c.texto(QStringLiteral("XML"));
        // The stored text has to declare the namespace itself because lote is gone once the
        // document is kept alone.
        EXPECT_TRUE(xml.startsWith(QStringLiteral("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"")))
            << xml.left(80).toStdString();
        // Reads the column's text with the supplier note parser and nothing else, so the signature
        // must hold without the file it came from.
        const QList<compras::NotaFornecedor> notas = compras::lerNotasFornecedor(xml.toUtf8());
        ASSERT_EQ(notas.size(), 1);
        EXPECT_TRUE(notas[0].assinaturaValida) << notas[0].erroAssinatura.toStdString();
        ++lidas;
    }
    // Guards against a query without rows, in which case the checks inside the loop would never
    // run.
    EXPECT_EQ(lidas, 2);
}

TEST_F(ImportacaoXmlTest, EachDocumentOfAFileGetsItsOwnHeaderAndItsOwnCustomer) {
    // The three documents differ in what could leak from one to the next: a person with a CPF, a
    // company with a CNPJ and two items, and a sale with no recipient at all.
    Documento a;
    a.modelo = 65;
    a.nNF = 10;
    a.dest = QStringLiteral("52998224725");
    a.destNome = QStringLiteral("José Conceição");
    Documento b;
    b.modelo = 65;
    b.nNF = 11;
    b.dest = QStringLiteral("11444777000161");
    b.itens = {Item{}, Item{}};
    Documento anonimo;
    anonimo.modelo = 65;
    anonimo.nNF = 12;
    anonimo.dest.clear();
    // A sale without a recipient goes to the company's default customer. No person 900 exists,
    // which is why the query uses a LEFT JOIN and falls back on ID_CLIENTE.
    exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, CLIENTE_PADRAO) VALUES (1, 900)");
    gravar(
        QStringLiteral("lote.xml"),
        (QStringLiteral("<lote>") + a.xml() + b.xml() + anonimo.xml() + QStringLiteral("</lote>")).toUtf8());
    const ResultadoArquivo r = importar(TipoImportacao::NFCe, 1, QStringLiteral("lote.xml"));
    EXPECT_EQ(r.importadas, 3);
    EXPECT_EQ(r.erros, QStringList());

    QStringList linhasNota;
    Consulta c(
        conexao(),
        QStringLiteral("SELECT M.NUMERO, M.SITUACAO, M.FK_USUARIO, M.CHAVE, M.PROTOCOLO, M.TOTAL, "
                       "(SELECT COUNT(*) FROM NFCE_DETALHE D WHERE D.FKVENDA = M.CODIGO) AS ITENS, "
                       "COALESCE(P.CNPJ, M.ID_CLIENTE) AS CLIENTE, P.TIPO, P.ISENTO, P.RAZAO, P.BAIRRO, "
                       "P.REGIME_TRIBUTARIO, P.CLI, P.FORN FROM NFCE_MASTER M LEFT JOIN PESSOA P ON "
                       "P.CODIGO = M.ID_CLIENTE ORDER BY M.NUMERO"));
    c.executar();
    while (c.proximo()) {
        QStringList l;
        for (const char* col : {"NUMERO", "SITUACAO", "FK_USUARIO", "PROTOCOLO", "TOTAL", "ITENS", "CLIENTE",
                                "TIPO", "ISENTO", "RAZAO", "BAIRRO", "REGIME_TRIBUTARIO", "CLI", "FORN"})
            l << c.texto(QLatin1String(col));
        linhasNota << l.join(QLatin1Char('|'));
    }
    // The CPF gives FÍSICA with ISENTO 2 and the CNPJ gives JURÍDICA with 0. Totals of 5 and 10
    // follow the one and two items. The name loses its accents, while the district is expected as
    // CONSOLAçãO with ç and ã in lower case. The anonymous sale ends in seven empty columns, so
    // nothing of the document before it was carried over.
    EXPECT_EQ(linhasNota,
              (QStringList{
                  "10|T|7|135260000000010|5|1|529.982.247-25|FÍSICA|2|JOSE CONCEIÇAO|CONSOLAçãO|SIMPLES|S|N",
                  "11|T|7|135260000000011|10|2|11.444.777/0001-61|JURÍDICA|0|PADARIA CLIENTE LTDA|"
                  "CONSOLAçãO|SIMPLES|S|N",
                  "12|T|7|135260000000012|5|1|900|||||||"}));
    EXPECT_EQ(texto("SELECT CHAVE FROM NFCE_MASTER WHERE NUMERO = 11"), b.chave);
}

// A key already recorded (a cancelled NF-e, a receipt of the point of sale) is never rewritten.
TEST_F(ImportacaoXmlTest, AnExistingKeyIsLeftAsItIs) {
    Documento nfe;
    nfe.dest = QStringLiteral("52998224725");
    gravar(QStringLiteral("nfe.xml"), nfe.xml().toUtf8());
    // The row carries the file's key, situation 3 and user 3, whereas importar() works as user 7,
    // so a rewrite would be visible in both columns.
    exec(QStringLiteral(
             "INSERT INTO NFE_MASTER (CODIGO, NUMERO, CHAVE, SITUACAO, FKEMPRESA, FK_USUARIO) VALUES "
             "(40, 1, '%1', '3', 1, 3)")
             .arg(nfe.chave));
    Documento nfce;
    nfce.modelo = 65;
    gravar(QStringLiteral("nfce.xml"), nfce.xml().toUtf8());
    exec(QStringLiteral("INSERT INTO NFCE_MASTER (CODIGO, NUMERO, CHAVE, SITUACAO, FKEMPRESA, FK_USUARIO) "
                        "VALUES (41, 1, '%1', 'T', 1, 3)")
             .arg(nfce.chave));
    // BLOQUEADO is left NULL here and imports set it to S. Finding it still NULL at the end shows
    // that the item was neither marked nor replaced by one from the file.
    exec("INSERT INTO NFCE_DETALHE (CODIGO, FKVENDA, ID_PRODUTO, QTD) VALUES (1, 41, 9, 2)");
    const QList<int> antes = linhas();
    EXPECT_EQ(importar(TipoImportacao::NFe, 1, QStringLiteral("nfe.xml")).existentes, 1);
    EXPECT_EQ(importar(TipoImportacao::NFCe, 1, QStringLiteral("nfce.xml")).existentes, 1);
    EXPECT_EQ(linhas(), antes);
    // Unchanged row counts would not reveal an update in place, so the original situation 3 and
    // user 3 are read back as 33.
    EXPECT_EQ(texto("SELECT SITUACAO || FK_USUARIO FROM NFE_MASTER"), QStringLiteral("33"));
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM NFCE_DETALHE WHERE BLOQUEADO IS NULL AND FKVENDA = 41").toInt(),
              1);
}

} // namespace
