/*
 * Takes the service code list from the menu command through search, sorting, a new record and the
 * printed report. The fixture builds the main window, seeds three codes and installs a report
 * handler that writes a PDF and keeps its text in textoPdf. The test queues its dialog step first,
 * because the step runs while executarComando has the dialog open. The database and the printed
 * text are checked once that call returns.
 */
#include "TelasFixture.h"

#include "Dados.h"
#include "Permissoes.h"
#include "Relatorios.h"
#include "TestSupport.h"
#include "uLCP.h"
#include "uPrincipal.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace ortaga;
using ortaga::test::TelasTest;

namespace {

class ListaServicosTelaTest : public TelasTest {
protected:
    void SetUp() override {
        TelasTest::SetUp();
        if (HasFatalFailure())
            return;
        janela = std::make_unique<TfrmPrincipal>(*contexto);
        janela->carregarAoMostrar = false;
        // The menu's registry and rights: the only user gets the item "Lista de Serviços (LC 116)".
        janela->InsereTela();
        forms::AjustaPermissoes(*contexto);
        for (const auto& [codigo, descricao] : {std::pair{"0101", "ANALISE DE SISTEMAS"},
                                                {"0102", "PROGRAMACAO"},
                                                {"0701", "ENGENHARIA D'AGUA"}})
            exec("INSERT INTO NFSE_LCP (CODIGO, DESCRICAO, ATIVO) VALUES (:C, :D, 'S')",
                 {{":C", QString::fromLatin1(codigo)}, {":D", QString::fromLatin1(descricao)}});
        report::Report::setTemplateFolder(ortaga::test::binaryDir() + QStringLiteral("/bin/Relatorio"));
        // The handler captures this fixture and outlives SetUp, so TearDown has to replace it with
        // an empty one before the fixture is destroyed.
        forms::definirTratadorRelatorio([this](const report::PreparedReport& r) {
            const QString pdf = m_tmp.filePath(QStringLiteral("lcp.pdf"));
            r.writePdf(pdf);
            QProcess p;
            p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                                  QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
            p.waitForFinished(60000);
            // If pdftotext cannot run, textoPdf stays empty and the test's last two checks fail,
            // not the setup.
            textoPdf = QString::fromUtf8(p.readAllStandardOutput());
        });
    }
    void TearDown() override {
        forms::definirTratadorRelatorio({});
        TelasTest::TearDown();
    }
    // Reads column 0 from top to bottom, so comparing the result checks both which rows passed the
    // filter and their order.
    static QStringList codigos(TfrmLCP& t) {
        QStringList r;
        for (int i = 0; i < t.DBGrid1->rowCount(); ++i)
            r << t.DBGrid1->item(i, 0)->text();
        return r;
    }
    std::unique_ptr<TfrmPrincipal> janela;
    QTemporaryDir m_tmp;
    QString textoPdf;
};

TEST_F(ListaServicosTelaTest, BuscaNovoComCodigoEImpressao) {
    passos.push_back([&](QDialog& d) {
        // A cast to a reference throws std::bad_cast if the menu opened some other dialog.
        auto& t = dynamic_cast<TfrmLCP&>(d);
        EXPECT_EQ(codigos(t), (QStringList{"0101", "0102", "0701"}));
        // Code column: letters refused, "101" finds "0101".
        digitar(t.edtLoc, "1a01");
        EXPECT_EQ(t.edtLoc->text(), "101");
        EXPECT_EQ(codigos(t), QStringList{"0101"});

        // Description column: a quote is plain text; a second click sorts descending.
        t.DBGrid1->horizontalHeader()->sectionClicked(1);
        EXPECT_EQ(t.grpLocalizar->title(), "F6 | Localizar <<Descrição>>");
        EXPECT_EQ(t.DBGrid1->horizontalHeaderItem(1)->text(), ">>Descrição");
        digitar(t.edtLoc, "engenharia d'");
        EXPECT_EQ(codigos(t), QStringList{"0701"});
        // Inside an SQL condition this text could match every row; an empty list shows that it was
        // searched for literally.
        digitar(t.edtLoc, "' OR ''='");
        EXPECT_TRUE(codigos(t).isEmpty());
        // All three rows are back after the click, so it also drops the previous search.
        // Descending by description gives PROGRAMACAO, ENGENHARIA D'AGUA, ANALISE DE SISTEMAS,
        // hence 0102, 0701, 0101.
        t.DBGrid1->horizontalHeader()->sectionClicked(1);
        EXPECT_EQ(codigos(t), (QStringList{"0102", "0701", "0101"}));

        // New: the code is typed; an empty name is refused and the row stays in editing.
        tecla(t, Qt::Key_F2);
        EXPECT_EQ(t.paginas->currentWidget(), t.tabCadastro);
        digitar(t.edtCodigo, "1701");
        tecla(t, Qt::Key_F5);
        EXPECT_TRUE(mensagens.mostrou("Digite o Descrição!"));
        EXPECT_EQ(t.paginas->currentWidget(), t.tabCadastro);
        // Typed in lower case on purpose: the stored and printed name is expected as ASSESSORIA.
        digitar(t.edtNome, "assessoria");
        tecla(t, Qt::Key_F5);
        EXPECT_EQ(t.paginas->currentWidget(), t.tabLista);

        // Printing comes after the save, so the report must already contain the new row 1701.
        t.btnImp->click();
        tecla(t, Qt::Key_Escape);
    });
    janela->executarComando(QStringLiteral("ListaLCP1161"));
    EXPECT_FALSE(mensagens.mostrou("Esta função não está disponível nesta versão."));
    EXPECT_EQ(escalar("SELECT DESCRICAO FROM NFSE_LCP WHERE CODIGO = '1701'").toString(), "ASSESSORIA");
    EXPECT_TRUE(textoPdf.contains("ASSESSORIA")) << textoPdf.toStdString();
    EXPECT_TRUE(textoPdf.contains("ENGENHARIA D'AGUA")) << textoPdf.toStdString();
}

} // namespace
