/*
 * Generates the monthly NFC-e package from rows seeded by the fixture and checks what reaches the
 * disk and the mail: zip entries, list PDF, DANFE files, subject and attachment names. SetUp
 * points the folders at a temporary directory and writes documents through nfce, which also notes
 * each access key so that the tests can work out the expected file names. The object under test
 * comes from pacote, configured with local services. Results are read back with the command-line
 * tools unzip and pdftotext, so both must be installed. The last test leaves the package aside and
 * checks that a service follows changes of the session.
 */
#include "PacoteNFCe.h"

#include "AmostraNFe.h"
#include "CaixaSmtp.h"
#include "DocumentosCFe.h"
#include "EmissaoTeste.h"
#include "OrtaNFeNotasFiscais.h"
#include "Programa.h"
#include "ReciboTeste.h"
#include "ServicoNFCe.h"
#include "ServidorHttps.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>

using namespace ortaga;
using namespace ortaga::pos_fiscal;

namespace ortaga::test {
namespace {

// Company 1's NFC-e of May 2024: one transmitted and one cancelled in the package, one of June, one of
// company 2, and a line for each of the first two.
class PacoteNFCeTest : public ReciboTest {
protected:
    void SetUp() override {
        ReciboTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so it has to be asked
        // for here before more rows are written.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_pasta.isValid());
        definirPastaPrograma(m_pasta.path());
        report::Report::setTemplateFolder(QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/../Relatorio"));
        exec(
            "UPDATE EMPRESA SET CNPJ = '11222333000181', RAZAO = 'MERCADO TESTE LTDA', FANTASIA = 'MERCADO'");
        // Documents and DANFEs go to separate subfolders, which lets a test collect every PDF
        // under "pdf" without meeting the list, written elsewhere.
        exec("UPDATE VENDAS_PARAMETROS SET PATHNFE = :N, PATHPDF = :P",
             {{":N", m_pasta.filePath(QStringLiteral("NFCe"))},
              {":P", m_pasta.filePath(QStringLiteral("pdf"))}});
        nfce(1, 1, "2024-05-10", "T", 1);
        nfce(2, 2, "2024-05-20", "C", 1);
        nfce(3, 3, "2024-06-01", "T", 1);
        nfce(4, 4, "2024-05-11", "T", 2);
        for (int c : {1, 2})
            exec("INSERT INTO NFCE_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO, QTD, PRECO, VALOR_ITEM, "
                 "VDESCONTO, "
                 "OUTROS, CST, CSOSN) VALUES (:C, :C2, 1, 11, 1, 10.50, 10.50, 0, 0, '000', '102')",
                 {{":C", c}, {":C2", c}});
    }
    // Stores one row whose XML and key come from a really generated sample document. The date and
    // the company go only into the row's columns; the XML keeps the sample's own, so the period
    // and company of a test document are those of the columns.
    void nfce(int codigo, int numero, const char* data, const char* situacao, int empresa) {
        fiscal::nfe::TOrtaNFe nfe;
        nfe.Configuracoes().Geral().SetModeloDF(fiscal::nfe::TpcnModeloDF::moNFCe);
        fiscal::nfe::NotaFiscal& n = nfe.NotasFiscais().Add();
        fiscal::nfe::amostra::amostraCompleta(n.NFe(), 65, 1);
        // The number must be set before GerarXML: all documents start from the same sample, and
        // the number is what tells their keys, and so their file names, apart.
        n.NFe().Ide.nNF = numero;
        const QString xml = n.GerarXML();
        chaves[codigo] = n.NumID();
        exec(
            "INSERT INTO NFCE_MASTER (CODIGO, NUMERO, SERIE, CHAVE, XML, TOTAL, SITUACAO, FKEMPRESA, MODELO, "
            "DATA_EMISSAO) VALUES (:C, :N, '1', :K, :X, 10.50, :S, :E, '65', :D)",
            {{":C", codigo},
             {":N", numero},
             {":K", n.NumID()},
             {":X", xml},
             {":S", QString::fromLatin1(situacao)},
             {":E", empresa},
             {":D", QString::fromLatin1(data)}});
    }
    // The tests declare the TdmNFe before calling this, so it is destroyed after the package that
    // was given it.
    std::unique_ptr<PacoteNFCe> pacote(TdmNFe& dm) {
        auto p = std::make_unique<PacoteNFCe>(conexao(), dm, sessao);
        const QString pasta = m_pasta.filePath(QStringLiteral("NFCe"));
        const QString ini = m_pasta.filePath(QStringLiteral("servicos.ini"));
        // Both service addresses are on this machine, so no test depends on a real service being
        // reachable.
        gravarServicos(ini, QStringLiteral("https://127.0.0.1:1/a"), QStringLiteral("https://127.0.0.1:1/c"));
        // The callback runs after this function has returned, so it holds copies of the two paths;
        // references to these locals would dangle.
        p->configurarComponente = [pasta, ini](fiscal::nfe::TOrtaNFe& nfe) {
            configurarComponenteTeste(nfe, ini);
            // Set after the common test configuration, so that this folder is the one that stands.
            nfe.Configuracoes().Arquivos().PathNFe = pasta;
        };
        return p;
    }
    // Turns the outcome into text that can be compared, with a fixed marker for success. Only Erro
    // is caught: an exception of another type goes on to the test framework and fails the test.
    QString erroDe(const std::function<void()>& f) {
        try {
            f();
        } catch (const Erro& e) {
            return e.mensagem();
        }
        return QStringLiteral("(sem erro)");
    }
    // Names inside the zip, one per line of unzip's short listing. If the tool cannot start, the
    // list is empty and the comparison in the test fails.
    static QStringList entradas(const QString& zip) {
        QProcess p;
        p.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), zip});
        p.waitForFinished(30000);
        QStringList r =
            QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The order inside the zip is not part of what is checked. In an access key the document
        // number comes before the random code, so keys that are equal up to there sort by number,
        // 1 before 2.
        r.sort();
        return r;
    }

    // Removed with its contents when the fixture is destroyed; each test has its own fixture
    // object, so no package is left over for the next one.
    QTemporaryDir m_pasta;
    // Access key of each document, by the CODIGO of its row; filled by nfce.
    QMap<int, QString> chaves;
};

TEST_F(PacoteNFCeTest, MonthPackageHoldsThePeriodsXmlDanfesAndList) {
    TdmNFe dm(conexao(), 1);
    auto p = pacote(dm);
    // Both dates are valid and in order, but the period runs from January into February: a package
    // covers a single month.
    EXPECT_EQ(erroDe([&] { p->Gerar(QDate(2024, 1, 15), QDate(2024, 2, 10)); }),
              QStringLiteral("Período inválido!"));

    const PastasPacoteNFCe r = p->Gerar(QDate(2024, 5, 1), QDate(2024, 5, 31));
    EXPECT_EQ(r.zip, m_pasta.filePath(QStringLiteral("NFCe/11222333000181/202405.zip")));
    // Document 3 is left out by its date and document 4 by its company, although both are
    // transmitted.
    EXPECT_EQ(entradas(r.zip),
              (QStringList{chaves[1] + QStringLiteral("-nfe.xml"), chaves[2] + QStringLiteral("-nfe.xml")}));
    EXPECT_EQ(QFileInfo(r.relatorio).fileName(), QStringLiteral("Lista NFC-e 202405.pdf"));
    QProcess t;
    t.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), r.relatorio, QStringLiteral("-")});
    t.waitForFinished(30000);
    const QString lista = QString::fromUtf8(t.readAllStandardOutput());
    EXPECT_TRUE(lista.contains(QStringLiteral("CANCELADO"))) << lista.toStdString();
    EXPECT_TRUE(lista.contains(QStringLiteral("TRANSMITIDO"))) << lista.toStdString();
    EXPECT_FALSE(lista.contains(chaves[3])) << "June is not in May's list";
    // One DANFE per NFC-e of the package, marked cancelled exactly when its own document is.
    QStringList danfes;
    // Searched at every depth, because the subfolders in which the DANFEs are placed are not what
    // is checked here.
    for (QDirIterator it(m_pasta.filePath(QStringLiteral("pdf")), {QStringLiteral("*.pdf")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        danfes << QFileInfo(it.next()).fileName();
    danfes.sort();
    EXPECT_EQ(danfes, (QStringList{chaves[1] + QStringLiteral("-nfe.pdf"),
                                   chaves[2] + QStringLiteral("-cancelado-nfe.pdf")}));

    // Pending NFC-e with a key stop the package; one without a key yet does not.
    exec("INSERT INTO NFCE_MASTER (CODIGO, NUMERO, SERIE, TOTAL, SITUACAO, FKEMPRESA, MODELO, DATA_EMISSAO) "
         "VALUES (5, 5, '1', 1, 'O', 1, '65', '2024-05-12')");
    // Document 5 has status 'O' and no XML either, yet without a key it is passed over altogether.
    EXPECT_EQ(erroDe([&] { p->Gerar(QDate(2024, 5, 1), QDate(2024, 5, 31)); }), QStringLiteral("(sem erro)"));
    exec("UPDATE NFCE_MASTER SET CHAVE = '35240511222333000181650010000000051000000055' WHERE CODIGO = 5");
    EXPECT_EQ(erroDe([&] { p->Gerar(QDate(2024, 5, 1), QDate(2024, 5, 31)); }),
              QStringLiteral(
                  "Existem NFCe com duplicidade, gravada e/ou contingência!\r\nNão é possível continuar!"));

    // An NFC-e of the package without XML stops it at that document.
    exec("UPDATE NFCE_MASTER SET CHAVE = NULL WHERE CODIGO = 5");
    // Taking the key away again on the line before lifts the pending stop, so this run gets as far
    // as the XML. Document 2 is the cancelled one: cancelled documents need their XML too.
    exec("UPDATE NFCE_MASTER SET XML = NULL WHERE CODIGO = 2");
    EXPECT_EQ(
        erroDe([&] { p->Gerar(QDate(2024, 5, 1), QDate(2024, 5, 31)); }),
        QStringLiteral("Erro XML não encontrado.\r\nNFCe: 2\r\nEntre em contato com o suporte técnico"));
}

// The accountant's package holds production documents only: one issued in homologation (a test) is neither
// in the zip nor in the list, and a pending test document does not stop the package.
TEST_F(PacoteNFCeTest, HomologationDocumentsStayOutOfThePackage) {
    nfce(6, 6, "2024-05-15", "T", 1);
    // With status 'O' and a key, this is the kind of row that stops the package when it is a
    // production document.
    nfce(7, 7, "2024-05-16", "O", 1);
    exec("UPDATE NFCE_MASTER SET AMBIENTE = 1 WHERE CODIGO IN (6, 7)");
    // Document 1 gets an explicit 0 while document 2 keeps what the insert left in the column;
    // both must count as production.
    exec("UPDATE NFCE_MASTER SET AMBIENTE = 0 WHERE CODIGO = 1");
    TdmNFe dm(conexao(), 1);
    auto p = pacote(dm);
    const PastasPacoteNFCe r = p->Gerar(QDate(2024, 5, 1), QDate(2024, 5, 31));
    EXPECT_EQ(entradas(r.zip),
              (QStringList{chaves[1] + QStringLiteral("-nfe.xml"), chaves[2] + QStringLiteral("-nfe.xml")}));
    QProcess t;
    t.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), r.relatorio, QStringLiteral("-")});
    t.waitForFinished(30000);
    EXPECT_FALSE(QString::fromUtf8(t.readAllStandardOutput()).contains(chaves[6]));
}

TEST_F(PacoteNFCeTest, PackageMailCarriesTheZipAndTheList) {
    TdmNFe dm(conexao(), 1);
    auto p = pacote(dm);
    // No "x.zip" exists, so getting this message also shows that the recipient is checked before
    // the attachment.
    EXPECT_EQ(erroDe([&] {
                  p->EnviarEmail(QString(), QStringLiteral("x.zip"), {}, QDate(2024, 5, 1),
                                 QDate(2024, 5, 31));
              }),
              QStringLiteral("Informe e-mail do contador!"));
    const PastasPacoteNFCe r = p->Gerar(QDate(2024, 5, 1), QDate(2024, 5, 31));
    CaixaSmtp caixa(CaixaSmtp::Tls::StartTls, pastaCertificados() + QStringLiteral("servidor.pem"),
                    pastaCertificados() + QStringLiteral("servidor.key"));
    ASSERT_TRUE(caixa.pronta) << "python3-aiosmtpd";
    // The mail settings are written after the package object was made and used, because the port
    // is known only once the test server is up; sending must therefore read them at that moment.
    exec("UPDATE VENDAS_PARAMETROS SET EMAILHOST = '127.0.0.1', EMAILPORTA = :P, EMAILUSER = "
         "'loja@exemplo.com.br', "
         "EMAILTLS = 'S'",
         {{":P", QString::number(caixa.porta)}});
    // The list goes as the documents are when the mail leaves: written again, with what came after "Gerar".
    ASSERT_TRUE(QFile::remove(r.relatorio));
    // Added after the zip was made: finding its key in the list below proves that the list was
    // rebuilt on sending, not just restored.
    nfce(8, 8, "2024-05-20", "T", 1);
    p->EnviarEmail(QStringLiteral("contador@escritorio.com.br"), r.zip, r.relatorio, QDate(2024, 5, 1),
                   QDate(2024, 5, 31), pastaCertificados() + QStringLiteral("ca.pem"));
    ASSERT_TRUE(QFileInfo::exists(r.relatorio));
    {
        QProcess t;
        t.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), r.relatorio, QStringLiteral("-")});
        t.waitForFinished(30000);
        EXPECT_TRUE(QString::fromUtf8(t.readAllStandardOutput()).contains(chaves[8]));
    }
    // An encoded word of a mail header (RFC 2047) in UTF-8 and Base64: "202405.zip" becomes
    // =?UTF-8?B?MjAyNDA1LnppcA==?=. Names and subject are searched in this form because that is
    // how they travel.
    auto palavra = [](const QString& t) {
        return QStringLiteral("=?UTF-8?B?") + QString::fromLatin1(t.toUtf8().toBase64()) +
               QStringLiteral("?=");
    };
    const QString recebido = caixa.aguardar(palavra(QStringLiteral("Lista NFC-e 202405.pdf")));
    EXPECT_TRUE(recebido.contains(palavra(QStringLiteral("Lista NFC-e 202405.pdf"))))
        << recebido.toStdString();
    EXPECT_TRUE(recebido.contains(palavra(QStringLiteral("202405.zip")))) << recebido.toStdString();
    // The subject writes the month before the year, 052024, while the file names use 202405.
    EXPECT_TRUE(
        recebido.contains(QStringLiteral("Subject: ") +
                          palavra(QStringLiteral("Arquivos XML NFCe CNPJ 11222333000181 mês 052024"))))
        << recebido.toStdString();
    EXPECT_FALSE(recebido.contains(QStringLiteral("Disposition-Notification-To")))
        << "no reading confirmation";
}

// The family's service is kept for the context's life: what it hands out works for the session as it stands
// then, never for the one it was made with.
TEST_F(PacoteNFCeTest, ServicoDaFamiliaSegueASessaoDoMomento) {
    const ServicoNFCe familia(conexao(), sessao);
    const int empresa = sessao.empresa;
    // There is no company 99, so its CNPJ comes back empty. Changing the session after the service
    // was made is the point: a copy taken at construction would still answer for company 1.
    sessao.empresa = 99;
    EXPECT_EQ(familia.cupons().cnpjEmpresa(), QString());
    sessao.empresa = empresa;
    EXPECT_EQ(familia.cupons().cnpjEmpresa(), QStringLiteral("11222333000181"));
    EXPECT_EQ(familia.modulo(QStringLiteral("CAIXA 2"))->Terminal(), QStringLiteral("CAIXA 2"));
}

} // namespace
} // namespace ortaga::test
