/*
 * Imports IBPT and CEST files through the main window's commands and checks when the stored table
 * is replaced and when it must stay. A test writes its files, queues a step that enters a path and
 * clicks the open button in the modal dialog, then runs the command. The cases cover a file for
 * another state, a missing file, refused lines, a cut file and one with far fewer rows than the
 * table.
 */
#include "TelasFixture.h"

#include "Dados.h"
#include "uIBPT.h"
#include "uPrincipal.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

using namespace ortaga;
using ortaga::test::TelasTest;

namespace {

// Holds a main window whose user has the rights to the fiscal table screens, and writes the files
// to import.
class TabelasFiscaisTelaTest : public TelasTest {
protected:
    void SetUp() override {
        TelasTest::SetUp();
        // Stops here if the base fixture failed, as the window is built from its contexto.
        if (HasFatalFailure())
            return;
        janela = std::make_unique<TfrmPrincipal>(*contexto);
        janela->carregarAoMostrar = false;
        for (const char* tela : {"MNIBPT", "MnCEST", "MnClassTrib"})
            direitos(QLatin1String(tela), "S", "S", "S");
    }
    // Writes a file into the program folder and returns its full path; a second call with the same
    // name replaces the content. The data may stay buffered until f is destroyed on return, so the
    // file is complete only once this function has returned.
    QString arquivo(const QString& nome, const QByteArray& conteudo) {
        const QString caminho = QDir(pastaPrograma()).filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return caminho;
    }
    std::unique_ptr<TfrmPrincipal> janela;
};

// An IBPT file of São Paulo with three beers.
QByteArray tresCervejas() {
    QByteArray ibpt = "codigo;ex;tipo;descricao;nacionalfederal;importadosfederal;estadual;municipal;"
                      "vigenciainicio;vigenciafim;chave;versao;fonte\r\n";
    // A single arg() fills both places of %1, giving the codes 22030000, 22030001 and 22030002
    // with matching descriptions.
    for (int i = 0; i < 3; ++i)
        ibpt +=
            QStringLiteral("2203000%1;;0;Cervejas %1;4.50;6.5;25;0;01/01/2026;30/06/2026;K1;26.1.A;IBPT\r\n")
                .arg(i)
                .toUtf8();
    return ibpt;
}

// The two files have the same content and differ only in the state within their names, so the
// refusal of the MG one must come from the name.
TEST_F(TabelasFiscaisTelaTest, MenuAbreAImportacaoDoEstadoDaEmpresa) {
    // These lines end in \n alone, while tresCervejas uses \r\n; both endings have to be read.
    const QByteArray ibpt =
        "codigo;ex;tipo;descricao;nacionalfederal;importadosfederal;estadual;municipal;vigenciainicio;"
        "vigenciafim;chave;versao;fonte\n"
        "22030000;;0;Cervejas de malte;4.50;6.5;25;0;01/01/2026;30/06/2026;K1;26.1.A;IBPT\n";
    const QString mg = arquivo("TabelaIBPTaxMG26.1.A.csv", ibpt);
    const QString sp = arquivo("TabelaIBPTaxSP26.1.A.csv", ibpt); // the test company is in SP
    // Starts at -1 so that a step that did not run cannot be taken for an empty grid.
    int linhas = -1;
    QString versao;
    passos.push_back([&](QDialog& d) {
        auto& t = dynamic_cast<TfrmIBPT&>(d);
        EXPECT_EQ(t.windowTitle(), "IBPT/NCM");
        t.edArquivo->setText(mg);
        t.btAbrir->click();
        EXPECT_TRUE(mensagens.mostrou("Arquivo inválido para a UF da Empresa!"));
        // The refused file must leave the grid empty before the SP file is tried in the same
        // dialog.
        EXPECT_EQ(t.grade->rowCount(), 0);
        t.edArquivo->setText(sp);
        t.btAbrir->click();
        linhas = t.grade->rowCount();
        versao = t.lVersao->text();
    });
    janela->executarComando(QStringLiteral("MNIBPT"));
    EXPECT_TRUE(mensagens.mostrou("Dados importados com sucesso! A tabela tem agora 1 registro."))
        << mensagens.textos().join('|').toStdString();
    EXPECT_EQ(linhas, 1);
    EXPECT_EQ(versao, "Versão: 26.1.A");
    EXPECT_EQ(escalar("SELECT ESTADUAL FROM IBPT").toString(), "25");
}

// Tries a missing file and then a CEST file with a bad row. The row inserted first shows whether a
// failed import touches the table.
TEST_F(TabelasFiscaisTelaTest, ArquivoRuimMostraOsErros) {
    exec("INSERT INTO CEST (CEST, NCM, DESCRICAO) VALUES ('0100100', '38151210', 'ANTIGO')");
    const QString ruim = arquivo("cest.csv", "CEST;NCM;DESCRICAO\nXYZ;1;A\n");
    bool erros = false;
    passos.push_back([&](QDialog& d) {
        auto& t = dynamic_cast<TfrmIBPT&>(d);
        EXPECT_EQ(t.windowTitle(), "CEST");
        t.edArquivo->setText(QDir(pastaPrograma()).filePath("nada.csv"));
        t.btAbrir->click();
        EXPECT_TRUE(mensagens.mostrou("Arquivo não existe!"));
        t.edArquivo->setText(ruim);
        t.btAbrir->click();
        erros = t.PageControl1->currentWidget() == t.Memo1 && t.Memo1->toPlainText().contains("Linha 2");
        EXPECT_EQ(t.grade->rowCount(), 1); // the old table
    });
    janela->executarComando(QStringLiteral("MnCEST"));
    EXPECT_TRUE(erros);
    EXPECT_FALSE(mensagens.mostrou("Esta função não está disponível nesta versão."));
    // Read without a filter: the old row is still the one stored, and nothing of the refused file
    // was added.
    EXPECT_EQ(escalar("SELECT DESCRICAO FROM CEST").toString(), "ANTIGO");
}

// A damaged IBPT file, typed in and imported: the lines refused are listed, the box says the table stays,
// and the grid and the table keep the rows imported before.
TEST_F(TabelasFiscaisTelaTest, IbptDanificadoMostraAsLinhasEMantemATabela) {
    const QByteArray ibpt = tresCervejas();
    const QString bom = arquivo("TabelaIBPTaxSP26.1.A.csv", ibpt);
    const QString ruim = arquivo("TabelaIBPTaxSP26.1.B.csv", ibpt + "22040000;;0;Vinhos;4.5");
    QString depois, quantidade, erros;
    int linhas = -1;
    passos.push_back([&](QDialog& d) {
        auto& t = dynamic_cast<TfrmIBPT&>(d);
        digitar(t.edArquivo, bom);
        t.btAbrir->click();
        EXPECT_TRUE(mensagens.mostrou("Dados importados com sucesso! A tabela tem agora 3 registros."))
            << mensagens.textos().join('|').toStdString();
        mensagens.limpar();
        // The field is emptied first, since typing would add the second path to the one already
        // there.
        t.edArquivo->clear();
        digitar(t.edArquivo, ruim);
        t.btAbrir->click();
        linhas = t.grade->rowCount();
        quantidade = t.Label4->text();
        // The tab in front is kept as a word, so the comparison after the dialog closes names the
        // tab when it fails.
        depois =
            t.PageControl1->currentWidget() == t.Memo1 ? QStringLiteral("Erros") : QStringLiteral("Dados");
        erros = t.Memo1->toPlainText();
    });
    janela->executarComando(QStringLiteral("MNIBPT"));
    EXPECT_TRUE(mensagens.mostrou("Erro ao importar os dados!\r\nO arquivo tem linhas recusadas, listadas em "
                                  "Erros: a tabela não foi alterada."))
        << mensagens.textos().join('|').toStdString();
    EXPECT_EQ(depois, "Erros");
    EXPECT_TRUE(erros.startsWith("Linha 5: 22040000;;0;Vinhos;4.5\nA última linha não termina com uma quebra "
                                 "de linha: o arquivo foi cortado."))
        << erros.toStdString();
    // The good import left 3 rows, and the grid, the label and the table must still agree on that
    // number.
    EXPECT_EQ(linhas, 3);
    EXPECT_EQ(quantidade, "Quantidade de itens: 3");
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM IBPT").toInt(), 3);
}

// A file cut exactly at a line end reads whole: the table of 3 rows is not replaced by the file's 1 without
// the question, which shows both counts; answered "Não" the table stays.
TEST_F(TabelasFiscaisTelaTest, ArquivoComMuitoMenosLinhasPerguntaEMantemATabela) {
    const QByteArray ibpt = tresCervejas();
    const QString bom = arquivo("TabelaIBPTaxSP26.1.A.csv", ibpt);
    // Keeps the text before the second beer: the header and one whole row with its line end. No
    // line looks damaged, and only the count, 1 against 3, gives the cut away.
    const QString curto = arquivo("TabelaIBPTaxSP26.1.B.csv", ibpt.left(ibpt.indexOf("22030001")));
    passos.push_back([&](QDialog& d) {
        auto& t = dynamic_cast<TfrmIBPT&>(d);
        digitar(t.edArquivo, bom);
        t.btAbrir->click();
        // The whole list of messages is compared at the end, so those of the first import have to
        // go.
        mensagens.limpar();
        // Prepared before the second file is opened, because the question comes up while btAbrir
        // is handling the click.
        mensagens.responderNao();
        t.edArquivo->clear();
        digitar(t.edArquivo, curto);
        t.btAbrir->click();
    });
    janela->executarComando(QStringLiteral("MNIBPT"));
    // An exact comparison: the question with both counts, then the notice of cancellation, and no
    // message of success between or after them.
    EXPECT_EQ(mensagens.textos(),
              (QStringList{"A tabela tem hoje 3 registros e o arquivo traz apenas 1.\r\nO arquivo pode estar "
                           "incompleto. Deseja substituir a tabela mesmo assim?",
                           "Importação cancelada: a tabela não foi alterada e tem 3 registros."}));
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM IBPT").toInt(), 3);
}

} // namespace
