/*
 * Drives the product list window by keyboard and checks its search, sorting, printed listing, and
 * the export and import of its spreadsheet. The fixture seeds three products and the tax codes
 * they refer to, and hands the window a list service that knows about sales and purchases. Opening
 * the window is a separate step, so a test can change the data first. File dialogs are replaced by
 * a function that returns the path the test has set, so that path must be in place before the
 * export or import key is sent. Results are read back from the grid, the database, the written
 * file or the text of the PDF.
 */
#include "TelasFixture.h"

#include "Dados.h"
#include "Golden.h"
#include "PlanilhaProdutos.h"
#include "ReferenciasProdutoCompras.h"
#include "ReferenciasProdutoVendas.h"
#include "Relatorios.h"
#include "Report.h"
#include "uProdutos.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

using namespace ortaga;
using namespace ortaga::catalogo;

namespace ortaga::test {
namespace {

QString u(const char* s) {
    return QString::fromUtf8(s);
}

// Products 2, 3 and 1 are in this order by description (ACUCAR CRISTAL, CAFE SOLUVEL, CAFE
// TORRADO), which is the order the tests expect on opening.
class ListaProdutosTelaTest : public TelasTest {
protected:
    void SetUp() override {
        TelasTest::SetUp();
        if (HasFatalFailure())
            return;
        // These rates agree with the ones produto() writes on its rows.
        exec("UPDATE EMPRESA SET CRT = 3, LUCRO_PADRAO = 30, ALIQ_ICMS = 18, ALIQ_PIS = 0, ALIQ_COF = 0");
        exec("INSERT INTO GRUPO (EMPRESA, CODIGO, DESCRICAO, ATIVO) VALUES (1, 1, 'MERCEARIA', 'S')");
        // These codes may or may not be in the database already. UPDATE OR INSERT with MATCHING
        // handles both cases without a duplicate key error. The products below and the lines of
        // the imported sheets refer to them.
        exec("UPDATE OR INSERT INTO CFOP (CODIGO, DESCRICAO, ATIVO) VALUES (5102, 'VENDA', 'S') MATCHING "
             "(CODIGO)");
        exec("UPDATE OR INSERT INTO CSOSN (CODIGO, DESCRICAO) VALUES ('000', 'TRIBUTADA') MATCHING (CODIGO)");
        exec("UPDATE OR INSERT INTO CTS_PIS_COFINS (CODIGO, DESCRICAO) VALUES ('01', 'TRIB') MATCHING "
             "(CODIGO)");
        exec("UPDATE OR INSERT INTO IBPT (CODIGO, DESCRICAO) VALUES ('09012100', 'CAFE') MATCHING (CODIGO)");
        dados->sessao.usuario = 1;
        dados->sessao.empresa = 1;
        dados->sessao.supervisor = true;
        direitos(QStringLiteral("MNProdutos"), "S", "S", "S");
        // Stock and minimum are chosen so that product 2 alone is short (2 against 10), and the
        // three stocks add up to 5 + 2 + 3 = 10 for the printed totals.
        produto(1, "CAFE TORRADO", "7891000000011", "5", "2");
        produto(2, "ACUCAR CRISTAL", "7891000000028", "2", "10");
        produto(3, "CAFE SOLUVEL", "7891000000035", "3", "1");
        // Answers in place of the file dialog and notes whether it was opened to save or to open.
        // The path is read when the dialog would appear, so a test can change it between two keys.
        escolherArquivo = [this](QFileDialog& d) {
            modos << d.acceptMode();
            return arquivo;
        };
        // The list's service with the sales' and purchases' checks, as the program hands it in.
        contexto->definirServico(std::make_shared<ListaProdutos>(
            contexto->conexao(), contexto->sessao(),
            ListaReferenciasProduto{std::make_shared<pos::ReferenciasProdutoVendas>(),
                                    std::make_shared<compras::ReferenciasProdutoCompras>()}));
    }
    // The window was built on the shared context, so it is destroyed before the base fixture takes
    // that down.
    void TearDown() override {
        tela.reset();
        TelasTest::TearDown();
    }
    // Inserts a product with cost 1, sale price 4.50 and its own code as reference. Stock and
    // minimum are bound as text and converted by the database, so they need a decimal point, as in
    // "12.5".
    void produto(int codigo, const char* descricao, const char* barras, const char* estoque,
                 const char* minimo) {
        exec("INSERT INTO PRODUTO (CODIGO, EMPRESA, DESCRICAO, CODBARRA, REFERENCIA, GRUPO, UNIDADE, ATIVO, "
             "PR_CUSTO, PR_VENDA, MARGEM, QTD_ATUAL, QTD_MIN, NCM, CFOP, CSTICMS, CSTS, SITUACAO_TRIBUTARIA, "
             "TIPO, ALIQ_ICM, ALIQ_PIS, ALIQ_COF, DT_CADASTRO, ULT_COMPRA, ULT_COMPRA_ANTERIOR, "
             "PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR) VALUES (:C, 1, :D, :B, :C, 1, 'UN', 'S', 1, 4.5, 0, :Q, "
             ":M, "
             "'09012100', '5102', '000', '01', 'T', '00-MERCADORIA PARA REVENDA', 18, 0, 0, CURRENT_DATE, 0, "
             "0, 0, 0)",
             {{":C", codigo}, {":D", descricao}, {":B", barras}, {":Q", estoque}, {":M", minimo}});
    }
    // Opens the window on the data as it is now. Processing the pending events lets whatever
    // showing it has queued run before the first check.
    void abrir() {
        tela = std::make_unique<TfrmProdutos>(*contexto);
        tela->show();
        QCoreApplication::processEvents();
    }
    // Joins the product codes in list order, such as "2,3,1", so a single comparison covers both
    // content and order.
    QString codigos() const {
        QStringList r;
        for (const LinhaProduto& l : tela->linhas())
            r << QString::number(l.codigo);
        return r.join(',');
    }

    // The path the replaced dialog returns.
    QString arquivo;
    QList<QFileDialog::AcceptMode> modos; // of the file dialogs shown
    // Held by pointer so that abrir() decides when it is built and TearDown when it goes.
    std::unique_ptr<TfrmProdutos> tela;
};

// Covers the search as typed, sorting by the column titles, the digits-only code search, the stock
// mark and the printed listing. The steps build on each other: the sort column and the text left
// by one are the starting point of the next.
TEST_F(ListaProdutosTelaTest, BuscaPorTeclaOrdemPeloTituloEPontoDeEstoque) {
    abrir();
    EXPECT_EQ(codigos(), "2,3,1");
    EXPECT_EQ(tela->lblItem->text(), "3 registros ");
    EXPECT_TRUE(tela->GroupBox1->title().contains(u("Descrição")));
    // The typed letters are turned into capitals, and CAF leaves the two coffees, still by
    // description.
    digitar(tela->edtLoc, "caf");
    EXPECT_EQ(tela->edtLoc->text(), "CAF");
    EXPECT_EQ(codigos(), "3,1");
    // The key goes to the form and not to the grid, so the search box can keep the focus while the
    // current row moves from 0 to 1.
    tecla(*tela, Qt::Key_Down);
    EXPECT_EQ(tela->linhaAtual(), 1);
    // The screen opened ascending with " DESC" remembered: a click sorts ascending, the next descending.
    tela->tituloClick(3);
    EXPECT_EQ(codigos(), "3,1");
    // Descending puts CAFE TORRADO (1) before CAFE SOLUVEL (3).
    tela->tituloClick(3);
    EXPECT_EQ(codigos(), "1,3");
    // The code column takes digits only, and clears the box.
    tela->tituloClick(0);
    EXPECT_EQ(tela->edtLoc->text(), "");
    // The x is dropped as it is typed, and the remaining 2 finds product 2.
    digitar(tela->edtLoc, "x2");
    EXPECT_EQ(tela->edtLoc->text(), "2");
    EXPECT_EQ(codigos(), "2");
    // Stock at its minimum: red dot; above it: green.
    tela->tituloClick(3);
    tela->edtLoc->clear();
    const auto* m = tela->DBGrid1->model();
    const QList<LinhaProduto> l = tela->linhas();
    // Product 1 has 5 against a minimum of 2 and product 3 has 3 against 1, so neither is short;
    // product 2 has 2 against 10 and is.
    for (int i = 0; i < l.size(); ++i)
        EXPECT_EQ(l[i].abaixoDoMinimo(), l[i].codigo == 1 ? false : l[i].codigo == 2) << l[i].codigo;
    // Column 7 holds the stock, and the dot is its decoration.
    EXPECT_FALSE(m->data(m->index(0, 7), Qt::DecorationRole).isNull());

    // The printed listing: every active product with the totals of the stock at sale and cost prices.
    report::Report::setTemplateFolder(QStringLiteral(ORTAGA_BINARY_DIR "/bin/Relatorio"));
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("produtos.pdf");
    // The handler refers to the local path, so it is taken away again right after the key, before
    // that path goes out of scope. The PDF is written during the preview itself.
    forms::definirTratadorRelatorio([&](const report::PreparedReport& r) { r.writePdf(pdf); });
    // A search is active when the listing is asked for. F4 must drop it: the box is empty
    // afterwards, and ACUCAR CRISTAL, which does not match CAFE, is printed.
    digitar(tela->edtLoc, "CAFE");
    tecla(*tela, Qt::Key_F4);
    forms::definirTratadorRelatorio({});
    report::Report::setTemplateFolder(QString());
    EXPECT_EQ(tela->edtLoc->text(), "");
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString impresso = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(impresso.contains("LISTAGEM DE PRODUTOS")) << impresso.toStdString();
    EXPECT_TRUE(impresso.contains(u("SITUAÇÃO: Ativos | ORDENADO: Descrição"))) << impresso.toStdString();
    EXPECT_TRUE(impresso.contains("ACUCAR CRISTAL")) << impresso.toStdString();
    // The total quantity is 5 + 2 + 3 = 10. At the sale price of 4.50 that gives 45,00, and at the
    // cost of 1 it gives 10,00.
    EXPECT_TRUE(impresso.contains("QTD. TOTAL>>> 10,000")) << impresso.toStdString();
    EXPECT_TRUE(impresso.contains("TOTAL VALOR VENDA>>> R$ 45,00")) << impresso.toStdString();
    EXPECT_TRUE(impresso.contains("TOTAL VALOR CUSTO>>> R$ 10,00")) << impresso.toStdString();
}

// Typed by part, key by key: each keystroke lists what the whole-table search finds, in its order, with the
// count; a reference-only match shows; more rows than the first read come as the grid scrolls, and the count
// is the whole one from the first keystroke.
TEST_F(ListaProdutosTelaTest, PorParteTeclaATeclaMesmasLinhasEContagem) {
    // The setting is changed before the window opens, so the window starts out searching by part.
    exec("UPDATE EMPRESA SET PESQUISA_POR_PARTE = 'S'");
    // Adds codes 100 to 349, which is 250 products. Every tenth is inactive, leaving 225 active.
    // The number in the description is 1000 minus the code, so the order by description runs
    // against the order by code.
    exec("EXECUTE BLOCK AS DECLARE I INTEGER = 100; BEGIN WHILE (I < 350) DO BEGIN "
         "INSERT INTO PRODUTO (CODIGO, EMPRESA, DESCRICAO, REFERENCIA, GRUPO, UNIDADE, ATIVO, PR_CUSTO, "
         "PR_VENDA, MARGEM, QTD_ATUAL, QTD_MIN, DT_CADASTRO, ULT_COMPRA, ULT_COMPRA_ANTERIOR, "
         "PR_CUSTO_ANTERIOR, "
         "PR_VENDA_ANTERIOR, ALIQ_ICM, ALIQ_PIS, ALIQ_COF) VALUES (:I, 1, 'BOLACHA ' || (1000 - :I), 'Z' || "
         ":I, "
         "1, 'UN', IIF(MOD(:I, 10) = 0, 'N', 'S'), 1, 2, 0, 1, 0, CURRENT_DATE, 0, 0, 0, 0, 0, 0, 0); "
         "I = I + 1; END END");
    // Product 2 now holds CAF in its reference but not in its description, so it can be found
    // through the reference alone.
    exec("UPDATE PRODUTO SET REFERENCIA = 'XCAFEX' WHERE CODIGO = 2");
    abrir();
    // The yardstick for the window: a separate service that reads the whole result at once for the
    // same text.
    const auto todas = [&](const QString& texto) {
        FiltroLista f;
        f.texto = texto;
        QStringList r;
        for (const LinhaProduto& l : ListaProdutos(contexto->conexao(), contexto->sessao()).listar(f))
            r << QString::number(l.codigo);
        return r;
    };
    // The user pauses after each key: a search whose rows fill the first read is counted then.
    tela->pausaContagem = 0;
    QString digitado;
    for (const QChar c : QStringLiteral("caf")) {
        digitar(tela->edtLoc, QString(c));
        // The box turns letters into capitals, so the comparison search uses capitals too.
        digitado += c.toUpper();
        const QStringList esperadas = todas(digitado);
        const QString contagem = QStringLiteral("%1 registros ").arg(esperadas.size());
        // C occurs in all 228 active products, so the label is blank until the events run. CA
        // leaves three (ACUCAR and the two coffees), which fit in the first read and are counted
        // at once.
        EXPECT_EQ(tela->lblItem->text(), esperadas.size() >= 200 ? QString() : contagem)
            << "counted at once only when the first rows hold them all: " << digitado.toStdString();
        QCoreApplication::processEvents();
        EXPECT_EQ(tela->lblItem->text(), contagem) << digitado.toStdString();
        EXPECT_EQ(codigos(), esperadas.join(',')) << digitado.toStdString();
    }
    EXPECT_EQ(codigos(), "2,3,1") << "the reference holds CAF: by its description, among the others";
    tela->edtLoc->clear();
    digitar(tela->edtLoc, "ac");
    QCoreApplication::processEvents();
    const QStringList esperadas = todas("AC");
    // AC is in BOLACHA as well as in ACUCAR: 225 + 1 = 226. This is enough to go past the first
    // read, which the scrolling below depends on.
    ASSERT_EQ(esperadas.size(), 226) << "ACUCAR and every active BOLACHA";
    EXPECT_EQ(tela->lblItem->text(), "226 registros ") << "the whole count, not the rows read";
    EXPECT_LT(tela->DBGrid1->model()->rowCount(), 226) << "the first rows only";
    // Moving the bar to its end asks for the next rows, and that moves the end further down, so it
    // is repeated. The limit of ten rounds makes a list that stops growing fail the check below
    // and not hang the test.
    for (int vez = 0; vez < 10 && tela->DBGrid1->model()->rowCount() < 226; ++vez) {
        QApplication::processEvents();
        tela->DBGrid1->verticalScrollBar()->setValue(tela->DBGrid1->verticalScrollBar()->maximum());
    }
    EXPECT_EQ(tela->DBGrid1->model()->rowCount(), 226) << "the rest read as the grid scrolls";
    EXPECT_EQ(codigos(), esperadas.join(','));
    // Back to one letter and to nothing: the whole active list again.
    tecla(*tela, Qt::Key_Backspace);
    // With A the list starts with ACUCAR (2), then BOLACHA 651 and 652, which are codes 349 and
    // 348. Comparing three codes is enough to see that the search has widened again.
    EXPECT_EQ(codigos().split(',').mid(0, 3).join(','), todas("A").mid(0, 3).join(','));
    tecla(*tela, Qt::Key_Backspace);
    QCoreApplication::processEvents();
    // 225 active BOLACHA rows and the three products of the fixture.
    EXPECT_EQ(tela->lblItem->text(), "228 registros ");
}

// A sold product cannot be deleted. The list is then exported, edited and imported again, first
// with one bad line and then with a bad header.
TEST_F(ListaProdutosTelaTest, ExcluirVendidoRecusaEExportaEImportaPelaTela) {
    // The sales table may be absent from the test database. The three columns created here are the
    // ones the insert below fills.
    if (!tabelaExiste("VENDAS_DETALHE"))
        exec("CREATE TABLE VENDAS_DETALHE (CODIGO INTEGER NOT NULL PRIMARY KEY, FKVENDA INTEGER, ID_PRODUTO "
             "INTEGER)");
    exec("INSERT INTO VENDAS_DETALHE (CODIGO, FKVENDA, ID_PRODUTO) VALUES (1, 1, 2)");
    abrir();
    // Product 2, the one sold, must be the first row, because F7 acts on the current row.
    ASSERT_EQ(tela->linhas().first().codigo, 2);
    mensagens.responderSim();
    tecla(*tela, Qt::Key_F7);
    EXPECT_TRUE(mensagens.mostrou(u("Produto não pode ser excluído. Produto vinculado à uma venda!")));
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PRODUTO").toInt(), 3);

    QTemporaryDir dir;
    arquivo = dir.filePath("produtos.csv");
    mensagens.limpar();
    tecla(*tela, Qt::Key_F9);
    EXPECT_TRUE(mensagens.mostrou("Produtos exportados com sucesso!"))
        << mensagens.textos().join('|').toStdString();
    EXPECT_EQ(modos, QList<QFileDialog::AcceptMode>{QFileDialog::AcceptSave});
    const QStringList exportadas = planilha::lerArquivo(arquivo);
    // One header line and three products.
    ASSERT_EQ(exportadas.size(), 4);
    EXPECT_EQ(exportadas[0], planilha::cabecalho().join(';'));
    // Prices and stock have two decimals and a comma. The empty field after the NCM is the CEST,
    // which this product does not have.
    EXPECT_EQ(exportadas[1],
              u("2;ACUCAR CRISTAL;7891000000028;MERCEARIA;2;1,00;4,50;2,00;00;Não;Não;09012100;;"
                "5102;000;01;TRIBUTADO;Cozinha"));

    // Back in with a changed price, a formula and a quote as text, and one line refused.
    QStringList linhas = exportadas;
    // The sale price of product 2 changes, which shows that an existing product is updated by the
    // import.
    linhas[1].replace(";4,50;", ";5,25;");
    // All three new lines carry code 9, yet the two good ones end up as separate products. In the
    // quoted fields a doubled quote stands for one quote, and the last line has a sale price of 0.
    linhas << u("9;\"'=2+3\";;MERCEARIA;R9;1;2;0;00;Não;Não;09012100;;5102;000;01;TRIBUTADO")
           << u("9;\"PACOTE \"\"GRANDE\"\"\";;MERCEARIA;R10;1;2;0;00;Não;Não;09012100;;5102;000;01;TRIBUTADO")
           << u("9;SEM PRECO;;MERCEARIA;R11;1;0;0;00;Não;Não;09012100;;5102;000;01;TRIBUTADO");
    planilha::gravarArquivo(arquivo, linhas);
    mensagens.limpar();
    mensagens.responderSim();
    tecla(*tela, Qt::Key_F10);
    EXPECT_TRUE(mensagens.mostrou(u("Se o sistema for utilizado em rede, feche todos os terminais!")));
    // value() gives a default when the entry is missing, so a dialog that was not opened fails the
    // comparison and does not stop the program.
    EXPECT_EQ(modos.value(1), QFileDialog::AcceptOpen);
    // Three exported lines and two new ones are stored, five in all. The line without a price is
    // refused and does not hold back the rest.
    EXPECT_TRUE(mensagens.mostrou(u("Planilha importada: 5 linha(s) gravada(s), 1 recusada(s).\r\nAs linhas "
                                    "recusadas estão listadas na página Importação, cada uma com o motivo.")))
        << mensagens.textos().join('|').toStdString();
    EXPECT_TRUE(tela->Memo1->toPlainText().contains(u("Erro: Linha 7: Preço inválido")))
        << tela->Memo1->toPlainText().toStdString();
    EXPECT_EQ(tela->PageControl1->currentIndex(), 1) << "the log stays shown";
    EXPECT_EQ(escalar("SELECT PR_VENDA FROM PRODUTO WHERE CODIGO = 2").toDouble(), 5.25);
    // The text starting with an equals sign is stored as written, not as the result 5.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PRODUTO WHERE DESCRICAO = '=2+3'").toInt(), 1);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PRODUTO WHERE DESCRICAO = 'PACOTE \"GRANDE\"'").toInt(), 1);
    EXPECT_TRUE(tela->btnImportar->isEnabled());

    // A bad header stops before any line.
    linhas[0].replace("NCM", "Ncm");
    planilha::gravarArquivo(arquivo, linhas);
    mensagens.limpar();
    mensagens.responderSim();
    tecla(*tela, Qt::Key_F10);
    // The header is compared with regard to case: Ncm in place of NCM is enough to refuse the
    // sheet.
    EXPECT_TRUE(tela->Memo1->toPlainText().startsWith(u("Erro: Coluna da planilha fiscal inválida!")));
}

// With the list open the stock moves (an exit of 5 from 50): the export (F9) and the printed list (F4) give
// the stock the table holds at that moment, and so does the grid after them.
TEST_F(ListaProdutosTelaTest, ExportacaoEImpressaoLeemOEstoqueAtual) {
    exec("UPDATE PRODUTO SET QTD_ATUAL = 50 WHERE CODIGO = 2");
    abrir();
    ASSERT_EQ(tela->linhas().first().estoque, Quantidade::fromInt(50));
    // The table changes without the window being told, as it would by a sale at another terminal.
    exec("UPDATE PRODUTO SET QTD_ATUAL = 45 WHERE CODIGO = 2");
    QTemporaryDir dir;
    arquivo = dir.filePath("produtos.csv");
    tecla(*tela, Qt::Key_F9);
    ASSERT_TRUE(mensagens.mostrou("Produtos exportados com sucesso!"))
        << mensagens.textos().join('|').toStdString();
    const QStringList exportadas = planilha::lerArquivo(arquivo);
    ASSERT_EQ(exportadas.size(), 4);
    // The sheet shows 45,00 with two decimals, while the grid below shows the same stock as 45,000
    // with three.
    EXPECT_TRUE(exportadas[1].startsWith(u("2;ACUCAR CRISTAL;7891000000028;MERCEARIA;2;1,00;4,50;45,00;")))
        << exportadas[1].toStdString();
    EXPECT_EQ(tela->DBGrid1->model()->index(0, 7).data().toString(), "45,000");

    // A second change, so the printed list cannot pass on what the export has just read.
    exec("UPDATE PRODUTO SET QTD_ATUAL = 40 WHERE CODIGO = 2");
    report::Report::setTemplateFolder(QStringLiteral(ORTAGA_BINARY_DIR "/bin/Relatorio"));
    const QString pdf = dir.filePath("produtos.pdf");
    forms::definirTratadorRelatorio([&](const report::PreparedReport& r) { r.writePdf(pdf); });
    tecla(*tela, Qt::Key_F4);
    forms::definirTratadorRelatorio({});
    report::Report::setTemplateFolder(QString());
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString impresso = QString::fromUtf8(p.readAllStandardOutput());
    // 40 of product 2 plus 5 and 3 of the others make 48; the 45 read for the export would have
    // given 53.
    EXPECT_TRUE(impresso.contains("QTD. TOTAL>>> 48,000")) << impresso.toStdString();
}

// The golden file of `nome` beside this test.
QByteArray golden(const char* nome, const QByteArray& atual) {
    // The full qualification matters: this helper has the same name and hides the shared function
    // from plain calls in here. The qualified name finds the one declared directly in
    // ortaga::test.
    return ortaga::test::golden(QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/golden/") + QLatin1String(nome),
                                atual);
}

// A shop without the IBPT table exports every kind of product with F9 (the form's NCM 00000000, a weighed
// one, a kit of two components, one under ST with its CEST, a bar item) and imports the file unchanged with
// F10: every line is stored again, the NCM kept with one notice, and the next export is byte for byte the
// first.
TEST_F(ListaProdutosTelaTest, ExportacaoVoltaPelaImportacaoSemTabelaIbpt) {
    // The fixture has put one NCM into this table, so it is emptied here to get the shop without
    // it.
    exec("DELETE FROM IBPT");
    exec("UPDATE OR INSERT INTO CSOSN (CODIGO, DESCRICAO) VALUES ('060', 'ST') MATCHING (CODIGO)");
    exec("INSERT INTO CEST (CEST, NCM, DESCRICAO) VALUES ('0300700', '22021000', 'AGUA')");
    // At this point the table holds products 1 to 3 alone. The ones added below keep the NCM from
    // produto() unless they are changed.
    exec("UPDATE PRODUTO SET NCM = '00000000'");
    produto(4, "BANANA PRATA", "2000004000005", "12.5", "1");
    exec("UPDATE PRODUTO SET PRODUTO_PESADO = 'S', UNIDADE = 'KG' WHERE CODIGO = 4");
    produto(5, "CESTA CAFE", "SEM GTIN", "0", "0");
    // The kit has no CFOP or tax codes of its own, so the sheet must carry these empty fields out
    // and back in.
    exec("UPDATE PRODUTO SET COMPOSICAO = 'S', CFOP = NULL, CSTICMS = NULL, CSTS = NULL, "
         "SITUACAO_TRIBUTARIA = NULL, PR_CUSTO = 4.5, PR_VENDA = 12 WHERE CODIGO = 5");
    exec("INSERT INTO PRODUTO_COMPOSICAO (FK_PRODUTO, ID_PRODUTO, QUANTIDADE) VALUES (5, 1, 1)");
    exec("INSERT INTO PRODUTO_COMPOSICAO (FK_PRODUTO, ID_PRODUTO, QUANTIDADE) VALUES (5, 2, 2)");
    produto(6, "AGUA COM GAS", "7891000000066", "24", "6");
    exec("UPDATE PRODUTO SET NCM = '22021000', CSTICMS = '060', CEST = '0300700', SITUACAO_TRIBUTARIA = 'F' "
         "WHERE CODIGO = 6");
    produto(7, "CHOPP 300ML", "7891000000073", "40", "0");
    exec("UPDATE PRODUTO SET TIPO_ALIMENTO = 'B', SITUACAO_TRIBUTARIA = 'I' WHERE CODIGO = 7");
    abrir();
    QTemporaryDir dir;
    arquivo = dir.filePath("produtos.csv");
    tecla(*tela, Qt::Key_F9);
    ASSERT_TRUE(mensagens.mostrou("Produtos exportados com sucesso!"))
        << mensagens.textos().join('|').toStdString();
    // Reads raw bytes and not lines, so encoding and line ends are part of the comparison. A file
    // that cannot be opened gives an empty array.
    const auto ler = [](const QString& caminho) {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray exportado = ler(arquivo);
    EXPECT_EQ(exportado, golden("planilha-produtos.csv", exportado));

    mensagens.limpar();
    mensagens.responderSim();
    tecla(*tela, Qt::Key_F10);
    // The import log is compared with its own golden file, which fixes its wording for all seven
    // products.
    const QString log = tela->Memo1->toPlainText();
    EXPECT_EQ(log.toUtf8(), golden("planilha-produtos-importacao.log", log.toUtf8()));
    EXPECT_TRUE(
        mensagens.mostrou(u("Dados da planilha importados com sucesso!\r\nA tabela IBPT não está "
                            "carregada: os NCM da planilha foram mantidos sem conferência.\r\nCarregue a "
                            "tabela IBPT (Lei Federal 12.741/12) em Fiscal → IBPT/NCM.")))
        << mensagens.textos().join('|').toStdString();
    // Three products from the fixture and four added here; any line taken as new would raise the
    // count.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PRODUTO").toInt(), 7) << "each line updated its own product";

    const QString segundo = dir.filePath("de-novo.csv");
    // The second export goes to another name, and the first is held in memory for the comparison.
    arquivo = segundo;
    mensagens.limpar();
    tecla(*tela, Qt::Key_F9);
    // A value that was changed or rounded on its way through the import would show up as a
    // difference here.
    EXPECT_EQ(ler(segundo), exportado);
}

// A hostile sheet through F10: a file over the limit is refused before anything, naming the limit; in one
// under it each bad line is refused with its number and the others are stored.
TEST_F(ListaProdutosTelaTest, PlanilhaHostilPelaTelaRecusaComOsLimites) {
    abrir();
    QTemporaryDir dir;
    arquivo = dir.filePath("grande.csv");
    {
        // resize() gives the file its 65 MB without writing any content. The inner block closes it
        // before the window opens it.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(65 * 1024 * 1024));
    }
    mensagens.responderSim();
    tecla(*tela, Qt::Key_F10);
    EXPECT_TRUE(mensagens.mostrou(u("O arquivo \"grande.csv\" tem 65 MB; o limite para importar é 64 MB.")))
        << mensagens.textos().join('|').toStdString();
    // The three products of the fixture are still alone in the table.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PRODUTO").toInt(), 3);

    arquivo = dir.filePath("hostil.csv");
    // The part of a line after the description, as encoded bytes. The last two are the line end,
    // cut off here and added again in the helper below. The %1 is the place of the reference
    // number.
    const QByteArray resto =
        planilha::codificar({u(";;MERCEARIA;R%1;1;2;0;00;Não;Não;09012100;;5102;000;01;TRIBUTADO")})
            .chopped(2);
    // Builds a line from a description given as raw bytes, which can therefore hold a byte the
    // encoder would not produce. The copy of the tail is needed because replace() changes its
    // object in place.
    const auto linha = [&](const QByteArray& nome, int n) {
        return "9;" + nome + QByteArray(resto).replace("%1", QByteArray::number(n)) + "\r\n";
    };
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(planilha::codificar({planilha::cabecalho().join(';')}) + linha("CAFE \x8D MOIDO", 2) +
                planilha::codificar({u("9;CAFE CARO;;MERCEARIA;R3;99999999999999999999,99;2;0;00;Não;Não;"
                                       "09012100;;5102;000;01;TRIBUTADO")}) +
                linha("CHA MATE", 4));
    }
    mensagens.limpar();
    mensagens.responderSim();
    tecla(*tela, Qt::Key_F10);
    const QString log = tela->Memo1->toPlainText();
    EXPECT_TRUE(log.contains(u("Erro: Linha 2: O byte 0x8D não é um caractere do Windows-1252")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(u("Erro: Linha 3: Valor de Custo grande demais: o máximo é 999.999.999.999,99")))
        << log.toStdString();
    EXPECT_TRUE(mensagens.mostrou(u("Planilha importada: 1 linha(s) gravada(s), 2 recusada(s).\r\nAs linhas "
                                    "recusadas estão listadas na página Importação, cada uma com o motivo.")))
        << mensagens.textos().join('|').toStdString();
    // Three products from the fixture and CHA MATE.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PRODUTO").toInt(), 4);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PRODUTO WHERE DESCRICAO = 'CHA MATE'").toInt(), 1);
}

} // namespace
} // namespace ortaga::test
