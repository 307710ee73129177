/*
 * Checks the report layer from template to finished output: most tests feed an XML template with
 * in-memory rows, prepare the pages, and look either at the laid-out items or at the file written
 * from them. Files are read back with command-line tools such as pdftotext and pdfinfo, which must
 * be installed for those checks to pass. The fixture gives a test its own temporary folder and
 * makes it the template folder; that setting is static, shared by the whole process, so it is set
 * again before the next test.
 */
#include <Barcode.h>
#include <Report.h>
#include <ReportFormat.h>
#include <ReportPreview.h>
#include <TestSupport.h>

#include <Mensagens.h>

#include <Currency.h>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <iostream>

using ortaga::Currency;

using namespace ortaga::report;

namespace {

// Text of a PDF (optionally of one page) with its layout, as poppler reads it.
QString pdfText(const QString& pdf, int page = 0) {
    QStringList args{"-layout", "-enc", "UTF-8"};
    // Page 0 stands for the whole document, as pdftotext counts from 1; the same number as first
    // and last page picks out one page.
    if (page > 0)
        args << "-f" << QString::number(page) << "-l" << QString::number(page);
    // The dash sends the text to standard output, where it is read below. If the tool cannot
    // start, the result is an empty string and the caller's text checks fail.
    args << pdf << "-";
    QProcess p;
    p.start("pdftotext", args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString pdfInfo(const QString& pdf) {
    QProcess p;
    p.start("pdfinfo", {pdf});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Gives -1 when pdfinfo printed no page count, for a missing tool as for an unreadable file, so a
// failure cannot be taken for a real number of pages.
int pdfPages(const QString& pdf) {
    const auto m = QRegularExpression(R"(Pages:\s+(\d+))").match(pdfInfo(pdf));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The parsed amount is dereferenced without a test, so the text must be a valid amount. Going
// through text keeps values such as 1234.56 exact, which a double literal would not.
QVariant money(const char* text) {
    return QVariant::fromValue(*Currency::parse(QString::fromLatin1(text)));
}

// One row of company data for the page header. The logo is stored as the bytes of a PNG file, the
// form a picture has in a database blob field, so the image element must decode it.
std::shared_ptr<MemoryDataset> company() {
    auto d = std::make_shared<MemoryDataset>(
        QStringList{"FANTASIA", "RAZAO", "ENDERECO", "NUMERO", "BAIRRO", "FONE", "EMAIL", "LOGOMARCA"});
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    QByteArray png;
    QBuffer buffer(&png);
    // The buffer writes straight into the byte array, so the array holds the whole picture once
    // save returns.
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    d->addRow({"MERCADO BOA VISTA", "BOA VISTA COMERCIO LTDA", "RUA DAS FLORES", "120", "CENTRO",
               "(11) 3333-4444", "contato@boavista.com.br", png});
    return d;
}

// The list most reports print: company header, column heads, groups with totals, summary, page numbers.
const char* kListTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<report orientation="portrait" margins="10 10 10 10" size="9">
  <pageHeader height="24">
    <image x="0" y="0" w="30" h="15" field="frxDBEmpresa.LOGOMARCA"/>
    <text x="32" y="0" h="6" size="12" bold="true">[frxDBEmpresa."FANTASIA"]</text>
    <text x="32" y="6" h="5">END:[frxDBEmpresa.ENDERECO],[frxDBEmpresa.NUMERO] - [frxDBEmpresa.BAIRRO]</text>
    <text x="32" y="11" h="5">[PARAMETRO]</text>
    <line x1="0" y1="23" x2="190" y2="23"/>
  </pageHeader>
  <title height="8"><text size="11" bold="true" align="center">LISTAGEM DE PRODUTOS</text></title>
  <masterData dataset="frxDBProduto">
    <header height="6" bold="true" border="bottom">
      <cells><cell w="20">CÓDIGO</cell><cell w="90">DESCRIÇÃO</cell><cell w="30">VALIDADE</cell><cell align="right">VALOR</cell></cells>
    </header>
    <group by="[frxDBProduto.GRUPO]">
      <header height="6"><text bold="true">GRUPO: [frxDBProduto.GRUPO]</text></header>
      <footer height="6">
        <text w="140">Total do grupo [frxDBProduto.GRUPO]: [COUNT(frxDBProduto)] itens</text>
        <text x="140" align="right">[SUM(frxDBProduto.VALOR)|N2]</text>
      </footer>
    </group>
    <record height="5">
      <cells><cell w="20">[frxDBProduto.CODIGO]</cell><cell w="90">[frxDBProduto.DESCRICAO]</cell><cell w="30">[frxDBProduto.VALIDADE]</cell><cell align="right" format="N2">[frxDBProduto.VALOR]</cell></cells>
    </record>
  </masterData>
  <summary height="8">
    <text w="140" bold="true">TOTAL GERAL</text><text x="140" align="right" bold="true">[SUM(frxDBProduto.VALOR)|N2]</text>
  </summary>
  <pageFooter height="6">
    <text w="120">Relatório emitido em [DATE]- [TIME]</text>
    <text x="120" align="right">Pág. [PAGE#] de [PAGES]</text>
  </pageFooter>
</report>
)";

// Five rows in two groups, the rows of a group standing together. The amounts come as Currency,
// double and text, and the dates as QDate, QDateTime and null, so one list runs through the
// different value types. ALIMENTOS adds up to 1234.56 + 25.5 + 1000.005 = 2260.065 and LIMPEZA to
// -10 + 95.1 = 85.10, or 2345.165 together; the tests that use these rows expect those sums after
// rounding.
std::shared_ptr<MemoryDataset> products() {
    auto d =
        std::make_shared<MemoryDataset>(QStringList{"CODIGO", "DESCRICAO", "GRUPO", "VALIDADE", "VALOR"});
    d->addRow({1, "ARROZ TIPO 1 5KG", "ALIMENTOS", QDate(2026, 3, 15), money("1234.56")});
    d->addRow({2, "FEIJAO CARIOCA 1KG", "ALIMENTOS", QDate(2026, 4, 1), money("25.5")});
    d->addRow({3, "OLEO DE SOJA 900ML", "ALIMENTOS", QDateTime(QDate(2026, 12, 31), QTime(0, 0)), 1000.005});
    d->addRow({4, "SABAO EM PO 1KG", "LIMPEZA", QVariant(), money("-10")});
    d->addRow({5, "DETERGENTE 500ML", "LIMPEZA", QDate(2027, 1, 2), QString("95.1")});
    return d;
}

// Base of the tests that need a template folder or a place for output files. Templates and results
// share one folder, so a test must not give both the same name.
class ReportTest : public ::testing::Test {
protected:
    // The application object comes first, since fonts, images and widgets need it. The folder is
    // checked before use, because a failed assertion here keeps the test body from running.
    void SetUp() override {
        ortaga::test::ensureApplication();
        ASSERT_TRUE(dir.isValid());
        Report::setTemplateFolder(dir.path());
    }
    // The file is closed, and so flushed, when the function returns; a report can load it right
    // after the call. Writing the same name again replaces the content, which the loop over broken
    // templates uses.
    void writeTemplate(const QString& name, const QByteArray& xml) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(xml);
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    // Deleted with its content when the test ends, so files never pass from one test to the next.
    QTemporaryDir dir;
};

TEST_F(ReportTest, ListWithGroupsTotalsAndBrazilianFormats) {
    writeTemplate("RelProduto.fr3", kListTemplate);
    Report report;
    // The folder part of the name does not count: the template was written straight into the
    // template folder and is found there by its file name.
    report.load("\\Relatorio\\RelProduto.fr3");
    report.setDataset("frxDBEmpresa", company());
    report.setDataset("frxDBProduto", products());
    report.setVariable("PARAMETRO", " GRUPO: TODOS | PERÍODO DE: 01/03/2026 ATÉ 31/03/2026");
    report.exportPdf(path("out.pdf"));

    const QString text = pdfText(path("out.pdf"));
    // Checks the fixed texts and the substituted fields. The variable PARAMETRO is given with a
    // leading blank, and only the text after it is looked for.
    for (const char* expected :
         {"MERCADO BOA VISTA", "END:RUA DAS FLORES,120 - CENTRO",
          "GRUPO: TODOS | PERÍODO DE: 01/03/2026 ATÉ 31/03/2026", "LISTAGEM DE PRODUTOS", "CÓDIGO",
          "DESCRIÇÃO", "GRUPO: ALIMENTOS", "GRUPO: LIMPEZA", "Pág. 1 de 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // One line per record: code, description, date and amount side by side.
    const char* rows[] = {R"(1\s+ARROZ TIPO 1 5KG\s+15/03/2026\s+1\.234,56)",
                          R"(2\s+FEIJAO CARIOCA 1KG\s+01/04/2026\s+25,50)",
                          R"(3\s+OLEO DE SOJA 900ML\s+31/12/2026\s+1\.000,01)",
                          R"(4\s+SABAO EM PO 1KG\s+-10,00)",
                          R"(5\s+DETERGENTE 500ML\s+02/01/2027\s+95,10)",
                          R"(Total do grupo ALIMENTOS: 3 itens\s+2\.260,07)",
                          R"(Total do grupo LIMPEZA: 2 itens\s+85,10)",
                          R"(TOTAL GERAL\s+2\.345,17)",
                          R"(Relatório emitido em \d\d/\d\d/\d{4}- \d\d:\d\d)"};
    // The layout mode of pdftotext pads columns with blanks, hence the open-ended gaps in the
    // patterns. The third row's 1000.005 must print as 1.000,01 and the first group's 2260.065 as
    // 2.260,07, so halves round away from zero. Row 4 has no date, and its amount follows the
    // description directly.
    for (const char* row : rows)
        EXPECT_TRUE(QRegularExpression(QString::fromUtf8(row)).match(text).hasMatch()) << row << "\n"
                                                                                       << text.toStdString();
    // Group heads come before their rows, footers after them.
    EXPECT_LT(text.indexOf("GRUPO: ALIMENTOS"), text.indexOf("ARROZ"));
    // indexOf gives -1 for a text that is not found, which would count as standing before
    // anything. These order checks mean something only because the checks above have shown that
    // the texts are there.
    EXPECT_LT(text.indexOf("OLEO DE SOJA"), text.indexOf("Total do grupo ALIMENTOS"));
    EXPECT_LT(text.indexOf("Total do grupo ALIMENTOS"), text.indexOf("GRUPO: LIMPEZA"));
    EXPECT_LT(text.indexOf("Total do grupo LIMPEZA"), text.indexOf("TOTAL GERAL"));
}

// Covers what has to be repeated or counted page by page: page numbers, page header, column heads
// and a footer total that starts anew on every page.
TEST_F(ReportTest, PageNumbersRepeatedHeadersAndPageTotalsOverSeveralPages) {
    // A changed copy of the common template. The text to replace must match the template to the
    // letter; otherwise nothing is replaced and the page totals looked for below are missing.
    QByteArray xml = kListTemplate;
    // Page total in the footer: the sum of the rows printed on that page.
    xml.replace("<text w=\"120\">Relatório emitido em [DATE]- [TIME]</text>",
                "<text w=\"120\">Total da página: [SUM(frxDBProduto.VALOR)|N2]</text>");
    writeTemplate("RelLongo.fr3", xml);
    auto rows =
        std::make_shared<MemoryDataset>(QStringList{"CODIGO", "DESCRICAO", "GRUPO", "VALIDADE", "VALOR"});
    // Every row is worth 1, so the total of a page equals the number of rows printed on it. Rows 1
    // to 100 form group A and the other 50 group B.
    for (int i = 1; i <= 150; ++i)
        rows->addRow({i, QString("PRODUTO %1").arg(i), i <= 100 ? "A" : "B", QDate(2026, 1, 1).addDays(i),
                      money("1")});
    Report report;
    report.load("RelLongo");
    report.setDataset("frxDBEmpresa", company());
    report.setDataset("frxDBProduto", rows);
    report.setVariable("PARAMETRO", "TODOS");
    const PreparedReport prepared = report.prepare();
    prepared.writePdf(path("longo.pdf"));

    const int pages = pdfPages(path("longo.pdf"));
    // At least three pages are needed here, as the print range below asks for pages 2 and 3.
    ASSERT_GE(pages, 3);
    EXPECT_EQ(pages, prepared.pageCount());
    int printed = 0;
    for (int p = 1; p <= pages; ++p) {
        const QString text = pdfText(path("longo.pdf"), p);
        EXPECT_TRUE(text.contains(QString("Pág. %1 de %2").arg(p).arg(pages))) << text.toStdString();
        EXPECT_TRUE(text.contains("MERCADO BOA VISTA")) << "page header on page " << p;
        EXPECT_TRUE(text.contains("CÓDIGO")) << "column heads repeated on page " << p;
        // The pattern needs a blank and a digit after PRODUTO, so the title LISTAGEM DE PRODUTOS
        // is not counted as a row.
        const int onPage = int(text.count(QRegularExpression(R"(PRODUTO \d+)")));
        EXPECT_TRUE(text.contains(QString("Total da página: %1,00").arg(onPage))) << text.toStdString();
        printed += onPage;
    }
    // The pages together hold 150 rows: none was lost at a page break or printed on both sides of
    // it.
    EXPECT_EQ(printed, 150);
    const QString last = pdfText(path("longo.pdf"), pages);
    // The summary covers the whole list even though the same expression in the page footer covers
    // just one page. It must stand on the last page.
    EXPECT_TRUE(QRegularExpression(R"(TOTAL GERAL\s+150,00)").match(last).hasMatch()) << last.toStdString();
    EXPECT_TRUE(pdfText(path("longo.pdf")).contains("Total do grupo A: 100 itens"));

    // Printing honours the page range chosen in the print dialog.
    QPrinter printer(QPrinter::HighResolution);
    // Printing into a PDF file lets the page range be checked without a real printer.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path("impresso.pdf"));
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 3);
    printReport(prepared, printer);
    // The printed file has two pages, but they keep the numbers of the full report: its first page
    // reads page 2 of the total, not page 1 of 2.
    ASSERT_EQ(pdfPages(path("impresso.pdf")), 2);
    EXPECT_TRUE(pdfText(path("impresso.pdf"), 1).contains(QString("Pág. 2 de %1").arg(pages)));
    EXPECT_TRUE(pdfText(path("impresso.pdf"), 2).contains(QString("Pág. 3 de %1").arg(pages)));
}

// Follows a product list with components through a master band and its detail band, where the
// detail rows are matched by key, one cell wraps and one variable is supplied by a callback.
TEST_F(ReportTest, MasterDetailLandscapeWrapAndProvidedVariables) {
    writeTemplate("RelComposicao.fr3", R"(<report orientation="landscape">
  <title height="8"><text bold="true">LISTAGEM DE PRODUTOS - COMPOSIÇÃO</text></title>
  <masterData dataset="frxDBComposicao_M">
    <record height="6"><text bold="true">[LINE]. [frxDBComposicao_M.CODIGO] - [frxDBComposicao_M.DESCRICAO] ([FPG])</text></record>
    <detailData dataset="frxDBComposicao_D" masterFields="CODIGO" detailFields="FK_PRODUTO">
      <header height="5"><cells x="10"><cell w="30">Código</cell><cell w="60">Descrição</cell><cell w="20">Qtd.</cell></cells></header>
      <record height="5"><cells x="10"><cell w="30">[frxDBComposicao_D.ID_PRODUTO]</cell><cell w="60" wrap="true">[frxDBComposicao_D.DESCRICAO]</cell><cell w="20" align="right">[frxDBComposicao_D.QUANTIDADE|N3]</cell></cells></record>
      <footer height="5"><text x="10">Itens: [COUNT(frxDBComposicao_D)]</text></footer>
    </detailData>
  </masterData>
  <summary height="6"><text>Componentes: [COUNT(frxDBComposicao_D.ID_PRODUTO)]</text></summary>
</report>)");
    auto master = std::make_shared<MemoryDataset>(QStringList{"CODIGO", "DESCRICAO"});
    master->addRow({10, "CESTA BASICA"});
    master->addRow({20, "KIT LIMPEZA"});
    master->addRow({30, "KIT VAZIO"});
    auto detail =
        std::make_shared<MemoryDataset>(QStringList{"FK_PRODUTO", "ID_PRODUTO", "DESCRICAO", "QUANTIDADE"});
    // The detail rows arrive unsorted, with keys 20, 10, 10, 20. Product 10 must still list ARROZ
    // and FEIJAO, and product 20 SABAO and DETERGENTE, in the order they have in the dataset.
    // Product 30 has no components.
    detail->addRow({20, 4, "SABAO EM PO", money("2")});
    detail->addRow({10, 1, "ARROZ", money("1.5")});
    detail->addRow(
        {10, 2, "FEIJAO CARIOCA TIPO 1 EMBALAGEM DE UM QUILO COM DESCRICAO MUITO LONGA QUE QUEBRA A LINHA",
         money("2")});
    detail->addRow({20, 5, "DETERGENTE", money("3")});
    Report report;
    report.load("RelComposicao.fr3");
    report.setDataset("frxDBComposicao_M", master);
    report.setDataset("frxDBComposicao_D", detail);
    QStringList asked;
    // The callback answers only FPG and returns nullopt for other names, which leaves them
    // undefined. Its answer contains the number of calls so far, so a value reused for the next
    // row would show in the text.
    report.setVariableProvider([&](const QString& name) -> std::optional<QVariant> {
        asked << name;
        if (name == "FPG")
            return QString("forma %1").arg(asked.size());
        return std::nullopt;
    });
    const PreparedReport prepared = report.prepare();
    prepared.writePdf(path("comp.pdf"));
    // Three master rows give three questions. A fourth would mean that the built-in LINE had also
    // been asked here, or that writing the PDF had evaluated the expressions again.
    EXPECT_EQ(asked.size(), 3); // asked again for every row

    // A4 landscape in points: 297 mm is about 842 and 210 mm about 595.
    EXPECT_TRUE(pdfInfo(path("comp.pdf")).contains("842 x 595 pts"))
        << pdfInfo(path("comp.pdf")).toStdString();
    const QString text = pdfText(path("comp.pdf"));
    const auto at = [&](const char* s) { return text.indexOf(QString::fromUtf8(s)); };
    EXPECT_TRUE(text.contains("1. 10 - CESTA BASICA (forma 1)"));
    EXPECT_TRUE(text.contains("3. 30 - KIT VAZIO (forma 3)"));
    // Each master must be followed by its own components before the next master starts, so
    // positions in the text are compared one after the other.
    EXPECT_LT(at("CESTA BASICA"), at("ARROZ"));
    EXPECT_LT(at("ARROZ"), at("FEIJAO"));
    EXPECT_LT(at("FEIJAO"), at("KIT LIMPEZA"));
    EXPECT_LT(at("KIT LIMPEZA"), at("SABAO"));
    EXPECT_LT(at("SABAO"), at("DETERGENTE"));
    EXPECT_TRUE(QRegularExpression(R"(1\s+ARROZ\s+1,500)").match(text).hasMatch()) << text.toStdString();
    // Products 10 and 20 have two components each, so the detail footer prints this count twice:
    // it starts again for each master.
    EXPECT_EQ(text.count("Itens: 2"), 2);
    // The count in the summary runs over the components of all masters, 2 + 2 = 4, unlike the one
    // in the detail footer.
    EXPECT_TRUE(text.contains("Componentes: 4"));
    // The long description breaks into lines instead of being cut, and the row grows to hold them.
    EXPECT_TRUE(text.contains("QUEBRA A LINHA")) << text.toStdString();
    // Points into the prepared pages, which are const and live to the end of the test, so the
    // pointer stays valid.
    const PreparedItem* longText = nullptr;
    for (const PreparedItem& item : prepared.pages[0])
        if (item.text.startsWith("FEIJAO"))
            longText = &item;
    ASSERT_NE(longText, nullptr);
    // The template's height of 5 mm is a minimum for a row with a wrapping cell: the row must come
    // out taller.
    EXPECT_GT(longText->rect.height(), 5.0);
    for (const PreparedItem& item : prepared.pages[0]) {
        // Items of one printed row carry the same band number, which picks out the neighbours of
        // the long cell. They must end where it ends, although their own text takes one line.
        if (item.band == longText->band) {
            EXPECT_DOUBLE_EQ(item.rect.bottom(), longText->rect.bottom()) << item.text.toStdString();
        }
    }
}

// Compares the complete sequence of texts on each page, so a band too many or a blank page fails
// as surely as a missing band.
TEST_F(ReportTest, PageBreaksAndEmptyData) {
    writeTemplate("RelQuebra.fr3", R"(<report orientation="landscape">
  <pageHeader height="6"><text>CABECALHO</text></pageHeader>
  <masterData dataset="frxDBProduto">
    <header height="5"><text>COLUNAS</text></header>
    <group by="[frxDBProduto.GRUPO]">
      <header height="5" newPageBefore="true"><text>GRUPO: [frxDBProduto.GRUPO]</text></header>
      <footer height="5" newPageAfter="[QUEBRA]"><text>FIM [frxDBProduto.GRUPO]</text></footer>
    </group>
    <record height="5"><text>[frxDBProduto.DESCRICAO]</text></record>
  </masterData>
  <summary height="5"><text>RESUMO [COUNT(frxDBProduto)] [SUM(frxDBProduto.VALOR)|N2]</text></summary>
</report>)");
    EXPECT_THROW(Report().load("RelQuebra"), ReportError); // newPageAfter takes true or false only
    struct Case {
        const char* newPageAfter;
        int rows;
        QStringList pages; // the lines each page must hold, in order
    };
    // In the first case the head of group A does not force a break, since it already stands on a
    // fresh page, and the summary follows the last footer. In the second, the break after FIM A
    // and the one before group B make a single break, not an empty page; the break after FIM B
    // sends the summary to a page of its own, without column heads. With no rows, only page header
    // and summary remain, and the sum prints as 0,00.
    const Case cases[] = {
        {"false",
         3,
         {"CABECALHO COLUNAS GRUPO: A PRODUTO 1 FIM A", "CABECALHO COLUNAS GRUPO: B PRODUTO 2 FIM B",
          "CABECALHO COLUNAS GRUPO: C PRODUTO 3 FIM C RESUMO 3 6,00"}},
        {"true",
         2,
         {"CABECALHO COLUNAS GRUPO: A PRODUTO 1 FIM A", "CABECALHO COLUNAS GRUPO: B PRODUTO 2 FIM B",
          "CABECALHO RESUMO 2 3,00"}},
        {"false", 0, {"CABECALHO RESUMO 0 0,00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.newPageAfter) + " " + std::to_string(c.rows));
        QFile f(path("RelQuebra.fr3"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The file keeps its placeholder, which cannot be loaded as it stands; the copy in memory
        // gets true or false and is loaded under the same name.
        const QByteArray xml = f.readAll().replace("[QUEBRA]", c.newPageAfter);
        auto rows = std::make_shared<MemoryDataset>(QStringList{"GRUPO", "DESCRICAO", "VALOR"});
        // Each row forms its own group: row 1 is A, row 2 is B, row 3 is C. The amount equals the
        // row number, so three rows add up to 6,00 and two to 3,00.
        for (int i = 1; i <= c.rows; ++i)
            rows->addRow({QString(QChar('A' + i - 1)), QString("PRODUTO %1").arg(i), i});
        Report report;
        report.loadFromData(xml, "RelQuebra.fr3");
        report.setDataset("frxDBProduto", rows);
        const PreparedReport prepared = report.prepare();
        // Must hold before the loop, which uses the page number as an index into the expected
        // texts.
        ASSERT_EQ(prepared.pageCount(), c.pages.size());
        for (int p = 0; p < prepared.pageCount(); ++p) {
            QStringList texts;
            for (const PreparedItem& item : prepared.pages[p])
                texts << prepared.itemText(item, p);
            EXPECT_EQ(texts.join(' ').toStdString(), c.pages[p].toStdString()) << "page " << p + 1;
        }
    }
}

// A group head left alone at the foot of a page would announce rows that the reader finds only
// overleaf, so head and first row have to move together.
TEST_F(ReportTest, GroupHeadStaysWithItsFirstRow) {
    // Landscape body: 190 mm less the 6 mm page head. Group A fills page 1 but for 9 mm: room for the head
    // of group B, not for its first row as well.
    const char* xml = R"(<report orientation="landscape">
  <pageHeader height="6"><text>CABECALHO</text></pageHeader>
  <masterData dataset="frxDBProduto">
    <header height="5"><text>COLUNAS</text></header>
    <group by="[frxDBProduto.GRUPO]">
      <header height="5"><text>GRUPO: [frxDBProduto.GRUPO]</text></header>
      <footer height="5"><text>FIM [frxDBProduto.GRUPO]</text></footer>
    </group>
    <record height="5"><text>[frxDBProduto.DESCRICAO]</text></record>
  </masterData>
</report>)";
    // The body has 184 mm. Column heads, group head, 32 rows and group footer take 5 + 5 + 160 + 5
    // = 175 mm, which leaves the 9 mm. The head of group B needs 5 mm, but with its row 10 mm, so
    // both go to page 2.
    auto rows = std::make_shared<MemoryDataset>(QStringList{"GRUPO", "DESCRICAO"});
    for (int i = 1; i <= 33; ++i)
        rows->addRow({i <= 32 ? "A" : "B", QString("PRODUTO %1").arg(i)});
    Report report;
    report.loadFromData(xml, "RelGrupos.fr3");
    report.setDataset("frxDBProduto", rows);
    const PreparedReport prepared = report.prepare();
    ASSERT_EQ(prepared.pageCount(), 2);
    QStringList second;
    for (const PreparedItem& item : prepared.pages[1])
        second << item.text;
    // The column heads are printed again above the group that was moved, and the footer of group A
    // has stayed behind as the last item of page 1.
    EXPECT_EQ(second.join(' ').toStdString(), "CABECALHO COLUNAS GRUPO: B PRODUTO 33 FIM B");
    EXPECT_EQ(prepared.pages[0].last().text.toStdString(), "FIM A");
}

// The same rule for master and detail: the line of an order must not end a page while its items
// start on the next one.
TEST_F(ReportTest, MasterRowStaysWithItsFirstDetailRow) {
    // Portrait body: 277 mm less the 6 mm page head. Order 1 and its 52 items leave 6 mm on page 1: room
    // for the line of order 2, not for its first item as well. Order 3 has no items and is not moved.
    const char* xml = R"(<report>
  <pageHeader height="6"><text>CABECALHO</text></pageHeader>
  <masterData dataset="frxDBPedido">
    <record height="5"><text>PEDIDO [frxDBPedido.NUMERO]</text></record>
    <detailData dataset="frxDBItem" masterFields="NUMERO" detailFields="PEDIDO">
      <record height="5"><text>ITEM [frxDBItem.PEDIDO]-[frxDBItem.ITEM]</text></record>
    </detailData>
  </masterData>
</report>)";
    auto orders = std::make_shared<MemoryDataset>(QStringList{"NUMERO"});
    auto items = std::make_shared<MemoryDataset>(QStringList{"PEDIDO", "ITEM"});
    for (int pedido : {1, 2, 3})
        orders->addRow({pedido});
    // Order 1 takes 5 mm and its 52 items 260 mm, so 265 of the 271 mm are used. Order 2 with its
    // one item needs 10 mm.
    for (int i = 1; i <= 52; ++i)
        items->addRow({1, i});
    items->addRow({2, 1});
    Report report;
    report.loadFromData(xml, "RelPedidos.fr3");
    report.setDataset("frxDBPedido", orders);
    report.setDataset("frxDBItem", items);
    const PreparedReport prepared = report.prepare();
    ASSERT_EQ(prepared.pageCount(), 2);
    EXPECT_EQ(prepared.pages[0].last().text.toStdString(), "ITEM 1-52");
    QStringList second;
    for (const PreparedItem& item : prepared.pages[1])
        second << item.text;
    // Order 3 follows on page 2 only because the list has already moved there. It has no items, so
    // its line stands alone.
    EXPECT_EQ(second.join(' ').toStdString(), "CABECALHO PEDIDO 2 ITEM 2-1 PEDIDO 3");

    // Order 1 with two items less: order 2 and its item fit on page 1; order 3, without items, fits
    // in the last 5 mm.
    auto fewer = std::make_shared<MemoryDataset>(QStringList{"PEDIDO", "ITEM"});
    // Now 5 + 250 mm are used and 16 mm are left. Order 2 with its item takes 10 mm, and the line
    // of order 3 fits in what remains.
    for (int i = 1; i <= 50; ++i)
        fewer->addRow({1, i});
    fewer->addRow({2, 1});
    // Setting a dataset under a name already in use replaces it, and the loaded template can be
    // prepared again without being read anew.
    report.setDataset("frxDBItem", fewer);
    const PreparedReport one = report.prepare();
    ASSERT_EQ(one.pageCount(), 1);
    EXPECT_EQ(one.pages[0].last().text.toStdString(), "PEDIDO 3");
}

// With repeat set on the master record, a detail list that runs over the page is headed again by
// its master row and by its own column heads.
TEST_F(ReportTest, RepeatedMasterRowHeadsThePagesItsDetailContinuesOn) {
    const char* xml = R"(<report>
  <pageHeader height="6"><text>CABECALHO</text></pageHeader>
  <masterData dataset="frxDBPedido">
    <record height="5" repeat="true"><text>PEDIDO [frxDBPedido.NUMERO]</text></record>
    <detailData dataset="frxDBItem" masterFields="NUMERO" detailFields="PEDIDO">
      <header height="5"><text>ITENS</text></header>
      <record height="5"><text>ITEM [frxDBItem.PEDIDO]-[frxDBItem.ITEM]</text></record>
    </detailData>
  </masterData>
</report>)";
    auto orders = std::make_shared<MemoryDataset>(QStringList{"NUMERO"});
    auto items = std::make_shared<MemoryDataset>(QStringList{"PEDIDO", "ITEM"});
    for (int pedido : {1, 2})
        orders->addRow({pedido});
    // Page 1: below the 6 mm page head, order 1, its items head and 52 items (5 + 5 + 260 = 270 mm).
    for (int i = 1; i <= 60; ++i)
        items->addRow({1, i});
    items->addRow({2, 1});
    Report report;
    report.loadFromData(xml, "RelPedidos.fr3");
    report.setDataset("frxDBPedido", orders);
    report.setDataset("frxDBItem", items);
    const PreparedReport prepared = report.prepare();
    ASSERT_EQ(prepared.pageCount(), 2);
    EXPECT_EQ(prepared.pages[0].last().text.toStdString(), "ITEM 1-52");
    QStringList second;
    for (const PreparedItem& item : prepared.pages[1])
        second << item.text;
    // Guards the slices below: with fewer texts, the joined strings would be compared against a
    // shorter list and tell little about the cause.
    ASSERT_GE(second.size(), 4);
    EXPECT_EQ(second.mid(0, 4).join(' ').toStdString(), "CABECALHO PEDIDO 1 ITENS ITEM 1-53");
    // The next order is not headed by the one before.
    EXPECT_EQ(second.mid(second.size() - 3).join(' ').toStdString(), "PEDIDO 2 ITENS ITEM 2-1");
    // The repeated row appears once on the continued page, not again for each of the items that
    // follow.
    EXPECT_EQ(second.count("PEDIDO 1"), 1);
}

// One record with three cells is enough here: the row takes the height of its tallest cell, and
// the others are stretched to it.
TEST_F(ReportTest, WrappedCellsOfARowEndOnTheTallestOne) {
    // Three cells of one row: the name wraps to three lines, the seller to two, the amount to none; all
    // three keep the row's height, so that their fill and borders line up.
    const char* xml = R"(<report>
  <masterData dataset="frxDBVenda">
    <record height="5" fill="#E8E8E8" border="bottom">
      <cells>
        <cell w="30" wrap="true">[frxDBVenda.CLIENTE]</cell><cell w="30" wrap="true">[frxDBVenda.VENDEDOR]</cell>
        <cell align="right">[frxDBVenda.TOTAL]</cell>
      </cells>
    </record>
  </masterData>
</report>)";
    auto rows = std::make_shared<MemoryDataset>(QStringList{"CLIENTE", "VENDEDOR", "TOTAL"});
    rows->addRow({"COMERCIAL DISTRIBUIDORA DE HORTIFRUTIGRANJEIROS IRMAOS SOUZA",
                  "MARIA APARECIDA DOS SANTOS", money("10")});
    Report report;
    report.loadFromData(xml, "RelVendas.fr3");
    report.setDataset("frxDBVenda", rows);
    const PreparedReport prepared = report.prepare();
    // value(0) gives an empty list when there is no page at all, so this fails cleanly before
    // pages[0] is used.
    ASSERT_EQ(prepared.pages.value(0).size(), 3);
    const QList<PreparedItem>& items = prepared.pages[0];
    EXPECT_GT(items[0].rect.height(), 10.0) << "three lines";
    // Bottom edges are compared, not heights, because the row's fill and lower border are drawn at
    // those edges.
    for (const PreparedItem& item : items)
        EXPECT_DOUBLE_EQ(item.rect.bottom(), items[0].rect.bottom()) << item.text.toStdString();
}

// A cell without a width takes the room its neighbours leave, wherever it stands, shared when several have
// none; the cells after it stay inside the margin and print.
TEST_F(ReportTest, CellWithoutWidthTakesTheRoomItsNeighboursLeave) {
    struct Caso {
        const char* nome;
        const char* cells;
        QList<std::pair<double, double>> esperado; // x and width in the content, per cell
    };
    // The content is 190 mm wide: 210 mm of paper less two margins of 10. In the first case the
    // open cell gets 190 - 10 - 20 = 160 mm and the last one starts at 170. An offset on the row
    // counts as used room, so 190 - 10 - 30 leaves 150. Two open cells halve the remaining 180 mm.
    // In the last case 150 + 60 already exceed 190: the open cell gets 0 mm, never a negative
    // width, and the next one starts where it stands.
    const Caso casos[] = {
        {"in the middle",
         R"(<cells><cell w="10">A</cell><cell>B</cell><cell w="20">C</cell></cells>)",
         {{0, 10}, {10, 160}, {170, 20}}},
        {"first", R"(<cells><cell>A</cell><cell w="30">B</cell></cells>)", {{0, 160}, {160, 30}}},
        {"last, from x",
         R"(<cells x="10"><cell w="30">A</cell><cell>B</cell></cells>)",
         {{10, 30}, {40, 150}}},
        {"two share",
         R"(<cells><cell w="10">A</cell><cell>B</cell><cell>C</cell></cells>)",
         {{0, 10}, {10, 90}, {100, 90}}},
        {"no room left",
         R"(<cells><cell w="150">A</cell><cell>B</cell><cell w="60">C</cell></cells>)",
         {{0, 150}, {150, 0}, {150, 60}}},
    };
    for (const Caso& c : casos) {
        const QByteArray xml =
            QByteArray(R"(<report margins="10 10 10 10"><title height="5">)") + c.cells + "</title></report>";
        Report report;
        report.loadFromData(xml, "RelCelulas.fr3");
        const PreparedReport prepared = report.prepare();
        ASSERT_EQ(prepared.pages.value(0).size(), c.esperado.size()) << c.nome;
        const QList<PreparedItem>& items = prepared.pages[0];
        // Items are placed from the edge of the paper, the expected values from the edge of the
        // content. The first cell gives the difference, so its own position agrees by construction
        // and the cells after it are what is tested.
        const double margem = items[0].rect.left() - c.esperado[0].first;
        for (qsizetype i = 0; i < items.size(); ++i) {
            // Widths come from sums and divisions of doubles, so they are compared with a tiny
            // tolerance instead of exactly.
            EXPECT_NEAR(items[i].rect.left() - margem, c.esperado[i].first, 1e-9) << c.nome << " cell " << i;
            EXPECT_NEAR(items[i].rect.width(), c.esperado[i].second, 1e-9) << c.nome << " cell " << i;
        }
    }

    // Printed: a line's quantity, price and total after a description of no width.
    Report report;
    report.loadFromData(R"(<report margins="10 10 10 10"><masterData dataset="frxDBItens"><record height="5">
      <cells><cell w="10">[frxDBItens.ITEM]</cell><cell>[frxDBItens.DESCRICAO]</cell>
      <cell w="20" align="right">[frxDBItens.QTD]</cell><cell w="24" align="right">[frxDBItens.PRECO|N2]</cell>
      <cell w="26" align="right">[frxDBItens.TOTAL|N2]</cell></cells></record></masterData></report>)",
                        "RelItens.fr3");
    auto itens = std::make_shared<MemoryDataset>(QStringList{"ITEM", "DESCRICAO", "QTD", "PRECO", "TOTAL"});
    itens->addRow({1, "PARAFUSO SEXTAVADO", 3, money("10"), money("30")});
    report.setDataset("frxDBItens", itens);
    // The fixed columns take 10 + 20 + 24 + 26 = 80 mm, leaving 110 mm for the description. The
    // three numbers after it must still appear in the printed text.
    report.exportPdf(path("itens.pdf"));
    const QString texto = pdfText(path("itens.pdf"));
    EXPECT_TRUE(QRegularExpression(R"(1\s+PARAFUSO SEXTAVADO\s+3\s+10,00\s+30,00)").match(texto).hasMatch())
        << texto.toStdString();
}

// Pictures can come from a dataset field holding image bytes, from a file named in the template or
// from a path given by an expression.
TEST_F(ReportTest, LogoFromFieldOrFile) {
    QImage logo(30, 30, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(path("logo.png")));
    writeTemplate("RelLogo.fr3", R"(<report>
  <title height="20">
    <image x="0" w="20" field="frxDBEmpresa.LOGOMARCA"/>
    <image x="30" w="20" file="logo.png"/>
    <image x="60" w="20" file="[CAMINHO]"/>
    <image x="90" w="20" file="nao_existe.png"/>
  </title>
</report>)");
    Report report;
    report.load("RelLogo");
    report.setDataset("frxDBEmpresa", company());
    // The variable holds a full path, while the element before it names the same file relative to
    // the folder where the template lies.
    report.setVariable("CAMINHO", path("logo.png"));
    const PreparedReport prepared = report.prepare();
    // Adds one for each image item that really holds a picture; the file that does not exist must
    // neither count nor stop the report.
    int images = 0;
    for (const PreparedItem& item : prepared.pages[0])
        images += item.kind == PreparedItem::Image && !item.image.isNull();
    EXPECT_EQ(images, 3); // a missing picture is left out
    prepared.writePdf(path("logo.pdf"));
    QProcess p;
    p.start("pdfimages", {"-list", path("logo.pdf")});
    p.waitForFinished(30000);
    EXPECT_GE(QString::fromUtf8(p.readAllStandardOutput()).count("image"), 2);
}

// A broken template, with the words its error message has to contain.
struct BadTemplate {
    const char* name;
    const char* xml;
    const char* message; // expected part of the error
};

TEST_F(ReportTest, BrokenTemplatesAndMissingNamesGiveClearErrors) {
    // The cases reach different stages. Bad markup, unknown elements and attributes can be told
    // from the template alone, while an unknown field, dataset or variable depends on what the
    // report was given. frxDBEmpresa is a special case: the dataset exists, but no band in that
    // template runs over it, so a total has no rows to add.
    const BadTemplate cases[] = {
        {"xml", "<report>\n<title height=\"5\">\n<text>abc</title>\n</report>", "linha 3"},
        {"element", "<report>\n<tittle height=\"5\"/>\n</report>", "elemento desconhecido <tittle>"},
        {"attribute", "<report>\n<title hieght=\"5\"/>\n</report>", "atributo desconhecido 'hieght'"},
        {"number", "<report>\n<title height=\"cinco\"/>\n</report>", "valor inválido para 'height'"},
        {"bracket", "<report>\n<title height=\"5\">\n<text>[frxDBProduto.CODIGO</text></title></report>",
         "linha 3: expressão sem ']'"},
        {"format", "<report><title height=\"5\"><text>[frxDBProduto.VALOR|N9]</text></title></report>",
         "formato desconhecido \"N9\""},
        {"function",
         "<report><summary height=\"5\"><text>[TOTAL(frxDBProduto.VALOR)]</text></summary></report>",
         "função desconhecida TOTAL"},
        {"field",
         "<report>\n<masterData dataset=\"frxDBProduto\">\n<record height=\"5\">\n"
         "<text>[frxDBProduto.PRECO_VENDA]</text></record></masterData></report>",
         "linha 4: campo não encontrado: frxDBProduto.PRECO_VENDA"},
        {"dataset", "<report><title height=\"5\"><text>[frxDBCliente.RAZAO]</text></title></report>",
         "conjunto de dados não encontrado: frxDBCliente"},
        {"variable", "<report><title height=\"5\"><text>[LIVRO]</text></title></report>",
         "variável não definida: LIVRO"},
        {"total", "<report><summary height=\"5\"><text>[SUM(frxDBEmpresa.NUMERO)]</text></summary></report>",
         "nenhuma banda de dados lista: frxDBEmpresa"},
        {"not numeric",
         "<report><masterData dataset=\"frxDBProduto\"><record height=\"5\"/></masterData>"
         "<summary height=\"5\"><text>[SUM(frxDBProduto.DESCRICAO)]</text></summary></report>",
         "total sobre valor não numérico em frxDBProduto.DESCRICAO"},
        {"no record", "<report><masterData dataset=\"frxDBProduto\"/></report>", "<masterData> sem <record>"},
    };
    for (const BadTemplate& c : cases) {
        SCOPED_TRACE(c.name);
        writeTemplate("RelErro.fr3", c.xml);
        // Loading and preparing share one try block, so a case passes at whichever of the two
        // steps the error comes. An exception of another type is not caught and fails the test.
        try {
            Report report;
            report.load("RelErro.fr3");
            report.setDataset("frxDBEmpresa", company());
            report.setDataset("frxDBProduto", products());
            report.prepare();
            // Reached only when no step has thrown. It records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "no error";
        } catch (const ReportError& e) {
            // Whatever the cause, the message opens with the template's file name and a line
            // number, so the person editing the template knows where to look.
            EXPECT_TRUE(e.mensagem().startsWith("Erro no modelo de relatório RelErro.fr3, linha "))
                << e.what();
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(c.message))) << e.what();
        }
    }
}

// A total that no longer fits must stop the report: a wrong sum on paper looks like any other sum.
TEST_F(ReportTest, TotalBeyondTheRangeOfAmountsIsAnError) {
    writeTemplate("RelTotal.fr3",
                  "<report><masterData dataset=\"frxDBValores\"><record height=\"5\"/></masterData>"
                  "<summary height=\"5\"><text>[SUM(frxDBValores.VALOR)]</text></summary></report>");
    auto values = std::make_shared<MemoryDataset>(QStringList{"VALOR"});
    // Each amount is accepted on its own; only their sum, 1,800,000,000,000,000, leaves the range.
    // The error therefore has to come from the adding, and it names the field.
    values->addRow({money("900000000000000")});
    values->addRow({money("900000000000000")});
    Report report;
    report.load("RelTotal.fr3");
    report.setDataset("frxDBValores", values);
    try {
        report.prepare();
        ADD_FAILURE() << "a wrapped-round total was printed";
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.mensagem().contains("total fora da faixa aceita em frxDBValores.VALOR")) << e.what();
    }
}

// Covers a template that does not exist and one that lies outside the template folder.
TEST_F(ReportTest, MissingTemplateIsReportedByName) {
    Report report;
    try {
        report.load("\\Relatorio\\RelGrupo.fr3");
        FAIL() << "no error";
    } catch (const ReportError& e) {
        // The message gives only the file name, without the folder that was part of the request.
        EXPECT_EQ(e.mensagem(), QString::fromUtf8("Relatório não encontrado: RelGrupo.fr3"));
    }
    // A name never leaves the template folder.
    writeTemplate("fora.fr3", "<report/>");
    // Moves the template folder one level down, so the file just written lies above it. Asking for
    // it with a parent path must throw instead of loading it.
    Report::setTemplateFolder(path("Relatorio"));
    EXPECT_THROW(report.load("../fora.fr3"), ReportError);
    // After failed loads the report counts as not loaded, and prepare throws instead of giving an
    // empty result.
    EXPECT_FALSE(report.isLoaded());
    EXPECT_THROW(report.prepare(), ReportError);
}

// Checks the conversion from value to printed text on its own, without template or page.
TEST(ReportFormatTest, BrazilianTexts) {
    struct Case {
        QVariant value;
        const char* format;
        const char* text;
    };
    // N groups thousands, F does not, and the digit gives the decimal places; C puts the sign
    // before the currency symbol. Halves round away from zero: -1234.565 gives -1.234,57. The
    // double 2.675 is stored slightly below that value and must still print as 2,68, so rounding
    // follows its decimal form. Without a format the type decides: amounts drop trailing zeros and
    // a date-time at midnight prints as a plain date. Null values print nothing, and text that is
    // not a number passes unchanged.
    const Case cases[] = {
        {money("1234.5"), "N2", "1.234,50"},
        {money("-1234.565"), "N2", "-1.234,57"},
        {money("1234567.891"), "N3", "1.234.567,891"},
        {0.125, "N2", "0,13"},
        {2.675, "N2", "2,68"},
        {QString("1234.5000"), "N2", "1.234,50"},
        {qlonglong(1500), "N0", "1.500"},
        {money("1234.56"), "F2", "1234,56"},
        {money("1234.56"), "C", "R$ 1.234,56"},
        {money("-10"), "C", "-R$ 10,00"},
        {money("2.5"), "", "2,5"},
        {12.75, "", "12,75"},
        {1234, "", "1234"},
        {QDate(2026, 3, 5), "", "05/03/2026"},
        {QDateTime(QDate(2026, 3, 5), QTime(0, 0)), "", "05/03/2026"},
        {QDateTime(QDate(2026, 3, 5), QTime(14, 30, 12)), "", "05/03/2026 14:30"},
        {QDateTime(QDate(2026, 3, 5), QTime(14, 30)), "D", "05/03/2026"},
        {QDate(2026, 3, 5), "DT", "05/03/2026 00:00"},
        {QTime(8, 5, 9), "", "08:05"},
        {true, "", "Sim"},
        {QVariant(), "N2", ""},
        {QVariant(QMetaType(QMetaType::QDate)), "", ""},
        {QString("ABC"), "N2", "ABC"},
        // Ten-place unit prices print with the places asked for, or all their significant ones.
        {QVariant::fromValue(ortaga::Decimal<10>::fromRaw(12345678901234)), "N4", "1.234,5679"},
        {QVariant::fromValue(ortaga::Decimal<10>::fromRaw(12345678901234)), "", "1234,5678901234"},
        // A double beyond every amount prints as the double it is, not as a wrapped-round amount.
        {1e30, "N2", "1e+30"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(internal::formatValue(c.value, c.format), QString::fromUtf8(c.text))
            << c.value.toString().toStdString() << " " << c.format;
}

// Numbers that arrive from the database as text are turned into amounts only if the column's type
// is numeric; the column type, not the look of the text, decides.
TEST(ReportDatasetTest, HighPrecisionNumericTextBecomesExactDecimal) {
    EXPECT_EQ(reportValueFromSql(QString("1234.5678"), QMetaType(QMetaType::Double)).value<Currency>(),
              *Currency::parse("1234.5678"));
    // The same kind of digits in a text column must stay text: as a number, 00123 would lose its
    // leading zeros.
    EXPECT_EQ(reportValueFromSql(QString("00123"), QMetaType(QMetaType::QString)),
              QVariant(QString("00123")));
    // CHAR columns arrive padded: a right-aligned code or unit must not print its blanks.
    EXPECT_EQ(reportValueFromSql(QString(" UN   "), QMetaType(QMetaType::QString)), QVariant(QString(" UN")));
    // Pairs of incoming text and the amount with four decimals. Exponents in either letter case, a
    // decimal comma and a missing leading zero are all accepted: -2.5E+3 becomes -2500.0000 and .5
    // becomes 0.5000.
    const std::pair<const char*, const char*> texts[] = {{"1e-04", "0.0001"},       {"-2.5E+3", "-2500.0000"},
                                                         {"0,25", "0.2500"},        {"12", "12.0000"},
                                                         {"1.23456e2", "123.4560"}, {".5", "0.5000"}};
    for (const auto& [text, exact] : texts) {
        const QVariant v = reportValueFromSql(QString(text), QMetaType(QMetaType::Double));
        // The type is checked first, because value<Currency>() on a variant that cannot be
        // converted gives a default amount instead of an error.
        ASSERT_EQ(v.metaType(), QMetaType::fromType<Currency>()) << text;
        EXPECT_EQ(v.value<Currency>().toString(4), QString(exact)) << text;
    }
    // Text that is no number stays text even in a numeric column, so it is not turned into zero.
    // That includes an exponent without digits before it and a lone sign.
    for (const char* notNumber : {"", "abc", "1.2.3", "e5", "-"})
        EXPECT_EQ(reportValueFromSql(QString(notNumber), QMetaType(QMetaType::Double)).metaType().id(),
                  QMetaType::QString)
            << notNumber;
    MemoryDataset d({"A", "b"});
    // Field names are matched without regard to case, so the column named b is found as B.
    EXPECT_EQ(d.fieldIndex("B"), 1);
    // One value for two fields is refused. The refused row is not kept either, so asking for row 0
    // afterwards gives an invalid value.
    EXPECT_THROW(d.addRow({1}), ReportError);
    EXPECT_FALSE(d.value(0, 0).isValid());
}

// NUMERIC columns read with QSql::HighPrecision arrive as text and are printed and added up exactly.
TEST_F(ReportTest, FirebirdQueryAndModelAdapters) {
    // Without the Firebird command-line tool no database can be created, so the test is skipped,
    // not failed.
    if (QStandardPaths::findExecutable("isql-fb").isEmpty()) {
        GTEST_SKIP() << "isql-fb not installed";
    }
    const QString db = path("dados.fdb");
    QFile script(path("cria.sql"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QString("create database '%1' user 'SYSDBA' default character set UTF8;\n"
                         "create table produto (codigo integer, descricao varchar(40), valor numeric(15,2),"
                         " qtd numeric(18,4), validade date);\n"
                         "insert into produto values (1, 'ARROZ', 1234.56, 1.5, '2026-03-15');\n"
                         "insert into produto values (2, 'FEIJÃO', 0.1, 2.25, null);\n"
                         "insert into produto values (3, 'ÓLEO', 99999999999.99, 0.0001, '2026-12-31');\n"
                         "commit;\n")
                     .arg(db)
                     .toUtf8());
    // Closing writes out the buffered text; the tool started next reads the file as a separate
    // process.
    script.close();
    QProcess isql;
    isql.start("isql-fb", {"-q", "-i", path("cria.sql")});
    ASSERT_TRUE(isql.waitForFinished(30000));
    ASSERT_EQ(isql.exitCode(), 0) << isql.readAllStandardError().toStdString();

    const QString connection = "report_test";
    {
        // The database handle, the queries and the model live in this block so that they are gone
        // before removeDatabase is called below. Qt warns about a connection still in use, and
        // queries left on it stop working.
        QSqlDatabase database = QSqlDatabase::addDatabase("QIBASE", connection);
        database.setDatabaseName(db);
        database.setUserName("SYSDBA");
        database.setConnectOptions("ISC_DPB_LC_CTYPE=UTF8");
        ASSERT_TRUE(database.open()) << database.lastError().text().toStdString();

        writeTemplate("RelSql.fr3", R"(<report>
  <masterData dataset="frxDBProduto">
    <record height="5"><cells><cell w="20">[frxDBProduto.CODIGO]</cell><cell w="40">[frxDBProduto.DESCRICAO]</cell><cell w="40">[frxDBProduto.VALOR|N2]</cell><cell w="30">[frxDBProduto.QTD]</cell><cell>[frxDBProduto.VALIDADE]</cell></cells></record>
  </masterData>
  <summary height="5"><text>TOTAL [SUM(frxDBProduto.VALOR)|N2] QTD [SUM(frxDBProduto.QTD)|N4]</text></summary>
</report>)");
        const QString sql = "select codigo, descricao, valor, qtd, validade from produto order by codigo";
        QSqlQuery query(database);
        // The policy takes effect with the next exec, so it has to be set first. With it NUMERIC
        // values come as text; as doubles they could lose digits.
        query.setNumericalPrecisionPolicy(QSql::HighPrecision);
        ASSERT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
        // Copies the rows at once, so this dataset no longer needs the query afterwards.
        auto fromQuery = std::make_shared<SqlQueryDataset>(query);
        // A second query for the model, since the first has been read to its end and the model
        // takes its query over by move.
        QSqlQuery modelQuery(database);
        modelQuery.setNumericalPrecisionPolicy(QSql::HighPrecision);
        ASSERT_TRUE(modelQuery.exec(sql));
        QSqlQueryModel model;
        model.setQuery(std::move(modelQuery));
        // This adapter reads from the model at each access instead of copying, so the model must
        // live as long as the dataset.
        auto fromModel = std::make_shared<SqlModelDataset>(model);

        const std::pair<const char*, std::shared_ptr<const ReportDataset>> adapters[] = {
            {"query", fromQuery}, {"model", fromModel}};
        for (const auto& [name, dataset] : adapters) {
            SCOPED_TRACE(name);
            // The model adapter has to load all rows before it can answer this.
            ASSERT_EQ(dataset->rowCount(), 3);
            // Firebird turns unquoted column names into upper case; the lower-case name is found
            // all the same.
            EXPECT_EQ(dataset->value(0, dataset->fieldIndex("valor")).value<Currency>(),
                      *Currency::parse("1234.56"));
            Report report;
            report.load("RelSql");
            report.setDataset("frxDBProduto", dataset);
            report.exportPdf(path("sql.pdf"));
            const QString text = pdfText(path("sql.pdf"));
            // Exact addition shows in the totals: 1234.56 + 0.10 + 99999999999.99 =
            // 100000001234.65, and 1.5 + 2.25 + 0.0001 = 3.7501. The second row has a null date,
            // so nothing is expected after its quantity.
            for (const char* row :
                 {R"(1\s+ARROZ\s+1\.234,56\s+1,5\s+15/03/2026)", R"(2\s+FEIJÃO\s+0,10\s+2,25)",
                  R"(3\s+ÓLEO\s+99\.999\.999\.999,99\s+0,0001\s+31/12/2026)",
                  R"(TOTAL 100\.000\.001\.234,65 QTD 3,7501)"})
                EXPECT_TRUE(QRegularExpression(QString::fromUtf8(row)).match(text).hasMatch())
                    << row << "\n"
                    << text.toStdString();
        }
    }
    QSqlDatabase::removeDatabase(connection);
}

TEST_F(ReportTest, SpreadsheetExportForBrazilianSpreadsheets) {
    writeTemplate("RelProduto.fr3", kListTemplate);
    auto rows = products();
    // A description with a semicolon and quotes, the two characters that have a meaning of their
    // own in the file. The cell must be put in quotes and its inner quotes doubled.
    rows->addRow({6, "PANO; \"MULTIUSO\"", "LIMPEZA", QDate(2027, 1, 3), money("1")});
    Report report;
    report.load("RelProduto");
    report.setDataset("frxDBEmpresa", company());
    report.setDataset("frxDBProduto", rows);
    report.setVariable("PARAMETRO", "TODOS");
    report.exportSpreadsheet(path("out.csv"));
    QFile f(path("out.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The three bytes are the UTF-8 byte order mark, by which spreadsheet programs recognise the
    // encoding; without it accented letters may come out wrong.
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // The mark is skipped before splitting, or it would stick to the first line. Column starts are
    // 0, 20, 110 and 140 mm: the company name at 32 mm falls into the second column and the totals
    // at 140 mm into the fourth. The added row raises the LIMPEZA total from 85,10 to 86,10 and
    // the grand total from 2345.165 to 2346.165, printed as 2.346,17.
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split("\r\n");
    // Columns are those of the rows; other texts fall into the column they start in.
    for (const char* line :
         {"CÓDIGO;DESCRIÇÃO;VALIDADE;VALOR", "1;ARROZ TIPO 1 5KG;15/03/2026;1.234,56",
          "4;SABAO EM PO 1KG;;-10,00", "6;\"PANO; \"\"MULTIUSO\"\"\";03/01/2027;1,00",
          "Total do grupo LIMPEZA: 3 itens;;;86,10", "TOTAL GERAL;;;2.346,17", ";MERCADO BOA VISTA"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << line << "\n" << bytes.toStdString();
    EXPECT_EQ(bytes.count("Pág."), 0); // page footers stay out
}

// Opens the real dialog and checks both its page label and the drawn page.
TEST_F(ReportTest, PreviewShowsEveryPage) {
    writeTemplate("RelProduto.fr3", kListTemplate);
    Report report;
    report.load("RelProduto");
    report.setDataset("frxDBEmpresa", company());
    report.setDataset("frxDBProduto", products());
    report.setVariable("PARAMETRO", "TODOS");
    ReportPreviewDialog dialog(report.prepare());
    dialog.show();
    // Lets the pending show and paint events run; the page count and the drawing are looked at
    // only after that.
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.currentPage(), 1);
    const auto labels = dialog.findChildren<QLabel*>();
    // The label is a private member, so it is looked for among the dialog's child widgets by its
    // text.
    const bool counted = std::any_of(labels.begin(), labels.end(), [](QLabel* l) {
        return l->text() == QString::fromUtf8("Página 1 de 1");
    });
    EXPECT_TRUE(counted);
    // The page is drawn by the dialog on the preview's request: it shows ink, not a blank sheet.
    auto* vista = dialog.findChild<QPrintPreviewWidget*>();
    ASSERT_NE(vista, nullptr);
    const QImage imagem = vista->grab().toImage();
    int tinta = 0;
    // Counts the pixels darker than 100 on the gray scale of 0 to 255, so dark text counts and
    // pale ground does not.
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x)
            tinta += qGray(imagem.pixel(x, y)) < 100;
    EXPECT_GT(tinta, 0);
}

// An empty list that asks for it still shows its column heads and footer; one that does not, nothing.
TEST_F(ReportTest, EmptyListPrintsItsHeadsWhenItAsksTo) {
    const char* xml = R"(<report title="Produtos">
  <masterData dataset="frxDBProduto"%1>
    <header height="5"><text>COLUNAS</text></header>
    <record height="5"><text>[frxDBProduto.DESCRICAO]</text></record>
    <footer height="5"><text>FIM [COUNT(frxDBProduto)] [SUM(frxDBProduto.VALOR)|N2]</text></footer>
  </masterData>
  <summary height="5"><text>RESUMO [COUNT(frxDBProduto)]</text></summary>
</report>)";
    // The first case sets no attribute and must print only the summary. The second asks for the
    // heads, so the list's header and its footer with zero totals come before the summary.
    const struct {
        const char* atributo;
        const char* pagina;
    } cases[] = {{"", "RESUMO 0"}, {R"( printIfEmpty="true")", "COLUNAS FIM 0 0,00 RESUMO 0"}};
    for (const auto& c : cases) {
        Report report;
        // The %1 in the template stands where an attribute goes, and is filled with nothing or
        // with printIfEmpty.
        report.loadFromData(QString::fromLatin1(xml).arg(QLatin1String(c.atributo)).toUtf8(), "RelVazio.fr3");
        // The dataset has field names but no rows, so the names in the footer's sum can still be
        // resolved.
        report.setDataset("frxDBProduto", std::make_shared<MemoryDataset>(QStringList{"DESCRICAO", "VALOR"}));
        const PreparedReport prepared = report.prepare();
        ASSERT_EQ(prepared.pageCount(), 1);
        QStringList texts;
        for (const PreparedItem& item : prepared.pages[0])
            texts << prepared.itemText(item, 0);
        EXPECT_EQ(texts.join(' ').toStdString(), c.pagina) << c.atributo;
    }
    Report detail;
    // On a detail band the attribute is refused when the template is loaded, before any data is
    // set.
    EXPECT_THROW(detail.loadFromData(R"(<report><masterData dataset="a"><record height="5"/>
<detailData dataset="b" printIfEmpty="true"><record height="5"/></detailData></masterData></report>)",
                                     "RelDetalhe.fr3"),
                 ReportError)
        << "only a list's own heads";
}

// The preview names the report as its reader knows it, fits a 1366 x 768 screen with "Fechar" in sight,
// and says where an exported file went.
TEST_F(ReportTest, PreviewFitsTheScreenNamesTheReportAndSaysWhereTheFileWent) {
    writeTemplate("RelProduto.fr3", kListTemplate);
    Report report;
    report.load("RelProduto");
    report.setDataset("frxDBEmpresa", company());
    report.setDataset("frxDBProduto", products());
    report.setVariable("PARAMETRO", "TODOS");
    {
        ReportPreviewDialog semTitulo(report.prepare());
        // Without a title in the template, the window shows the template's name without its
        // extension.
        EXPECT_EQ(semTitulo.windowTitle(), QString::fromUtf8("Visualizar relatório - RelProduto"));
    }
    QByteArray comTitulo(kListTemplate);
    // The blank after the tag name makes the match fit only the opening tag of the root element;
    // the rest of the template stays as it is.
    comTitulo.replace("<report ", "<report title=\"Listagem de Produtos\" ");
    report.loadFromData(comTitulo, "RelProduto.fr3");
    ReportPreviewDialog dialog(report.prepare());
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Visualizar relatório - Listagem de Produtos"));

    const QRect livre(0, 0, 1366, 768 - 40); // a 1366 x 768 screen less a 40-pixel panel
    const QSize tamanho = ReportPreviewDialog::sizeFor(livre);
    // The 16 and 48 pixels make room for the window's frame and title bar, which the size of a
    // dialog does not include.
    EXPECT_LE(tamanho.width() + 16, livre.width());
    EXPECT_LE(tamanho.height() + 48, livre.height()) << "frame and title bar included";
    // The layout's minimum must not exceed the chosen size; otherwise the window would be forced
    // larger than the screen allows.
    EXPECT_LE(dialog.minimumSizeHint().width(), tamanho.width());
    EXPECT_LE(dialog.minimumSizeHint().height(), tamanho.height());
    dialog.resize(tamanho);
    dialog.show();
    QCoreApplication::processEvents();
    ASSERT_NE(dialog.closeButton(), nullptr);
    EXPECT_TRUE(dialog.closeButton()->isVisible());
    EXPECT_EQ(dialog.closeButton()->text(), QStringLiteral("Fechar"));
    EXPECT_TRUE(dialog.rect().contains(dialog.closeButton()->geometry()))
        << "not hidden behind the bar's end";

    QStringList avisos;
    // Takes the place of the message boxes: it records the text and answers Ok at once, so an
    // export that ends in a message does not wait for a user.
    const auto anterior = ortaga::Mensagens::definirRespondedor([&](const ortaga::Mensagens::Mostrada& m) {
        avisos << m.texto;
        return ortaga::Mensagens::Resposta::Ok;
    });
    dialog.exportPdfTo(path("saida.pdf"));
    dialog.exportSpreadsheetTo(path("saida.csv"));
    // The earlier responder is put back before the function ends, because the one set above refers
    // to the local list.
    ortaga::Mensagens::definirRespondedor(anterior);
    EXPECT_TRUE(QFile::exists(path("saida.pdf")));
    // Exactly two messages are expected, in the order of the exports, each with the full path of
    // its file.
    EXPECT_EQ(avisos, (QStringList{QString::fromUtf8("Arquivo PDF salvo em:\r\n") + path("saida.pdf"),
                                   QString::fromUtf8("Planilha salva em:\r\n") + path("saida.csv")}));
}

// Runs the command-line checker as a user would and looks at its exit code and error output.
TEST_F(ReportTest, CheckToolNamesTheBrokenLine) {
    writeTemplate("RelBom.fr3", kListTemplate);
    writeTemplate("RelRuim.fr3", "<report>\n<title height=\"5\">\n<text>[SUM(]</text></title></report>");
    // The tool is taken from the build folder, so it must have been built before this test runs.
    const QString tool = QString(ORTAGA_BINARY_DIR) + "/bin/ortaga_report_tool";
    QProcess p;
    p.start(tool, {"check", path("RelBom.fr3")});
    p.waitForFinished(30000);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // A good template beside a broken one: a single bad file is enough for exit code 1, and the
    // message names that file and its line.
    p.start(tool, {"check", path("RelBom.fr3"), path("RelRuim.fr3")});
    p.waitForFinished(30000);
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains("RelRuim.fr3, linha 3"));
}

// Cells whose fixed widths pass the page's printable width (190 mm on A4 portrait with 10 mm margins)
// print cut: the check tool refuses them naming the line, loading still works; the edge itself passes.
TEST_F(ReportTest, CheckToolRefusesCellsWiderThanThePage) {
    // The first cell is fixed at 100 mm, so 90 fills the 190 mm exactly and 92 gives the 192 mm
    // named in the expected message.
    const auto modelo = [](int ultima) {
        return QStringLiteral("<report>\n<title height=\"5\">\n<cells><cell w=\"100\">A</cell>"
                              "<cell w=\"%1\">B</cell></cells></title></report>")
            .arg(ultima)
            .toUtf8();
    };
    writeTemplate("RelJusto.fr3", modelo(90));
    writeTemplate("RelLargo.fr3", modelo(92));
    Report justo, largo;
    justo.load("RelJusto");
    largo.load("RelLargo");
    EXPECT_TRUE(justo.layoutProblems().isEmpty()) << justo.layoutProblems().join('|').toStdString();
    // Must hold before the first entry is read below.
    ASSERT_EQ(largo.layoutProblems().size(), 1);
    EXPECT_TRUE(
        largo.layoutProblems()[0].startsWith("Modelo de relatório RelLargo.fr3, linha 3: células de 192"))
        << largo.layoutProblems()[0].toStdString();
    // Too wide a row is reported by layoutProblems alone; preparing the same report still works
    // and gives its page.
    EXPECT_EQ(largo.prepare().pageCount(), 1);
    const QString tool = QString(ORTAGA_BINARY_DIR) + "/bin/ortaga_report_tool";
    QProcess p;
    p.start(tool, {"check", path("RelJusto.fr3"), path("RelLargo.fr3")});
    p.waitForFinished(30000);
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains("RelLargo.fr3, linha 3"));
}

// Every template of the tree fits its page.
TEST_F(ReportTest, EveryTemplateOfTheTreeFitsItsPage) {
    QStringList problemas;
    int modelos = 0;
    QDirIterator it(QStringLiteral(ORTAGA_SOURCE_DIR), {QStringLiteral("*.fr3")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString arquivo = it.next();
        // Templates below the build folder are passed over when that folder lies inside the source
        // tree.
        if (arquivo.startsWith(QStringLiteral(ORTAGA_BINARY_DIR)))
            continue;
        Report r;
        // A template that cannot be read throws here and ends the test, so syntax errors are found
        // as well as widths.
        r.loadFromFile(arquivo);
        problemas << r.layoutProblems();
        ++modelos;
    }
    // An empty list of problems would also result from a search that found no templates, so a
    // minimum number is required.
    EXPECT_GT(modelos, 50);
    EXPECT_TRUE(problemas.isEmpty()) << problemas.join('\n').toStdString();
}

// Shows that a long list works from end to end: time, page count and exact total are checked on
// the same run.
TEST_F(ReportTest, TenThousandRowsToPdf) {
    writeTemplate("RelProduto.fr3", kListTemplate);
    auto rows =
        std::make_shared<MemoryDataset>(QStringList{"CODIGO", "DESCRICAO", "GRUPO", "VALIDADE", "VALOR"});
    for (int i = 1; i <= 10000; ++i)
        rows->addRow({i, QString("PRODUTO NUMERO %1").arg(i), QString("GRUPO %1").arg(i / 1000),
                      QDate(2026, 1, 1).addDays(i % 365), QVariant::fromValue(Currency::fromRaw(i * 12345))});
    Report report;
    report.load("RelProduto");
    report.setDataset("frxDBEmpresa", company());
    report.setDataset("frxDBProduto", rows);
    report.setVariable("PARAMETRO", "TODOS");
    QElapsedTimer timer;
    timer.start();
    const PreparedReport prepared = report.prepare();
    // Layout and PDF writing are timed apart, so the printed figures show which of the two takes
    // longer.
    const qint64 layoutMs = timer.elapsed();
    prepared.writePdf(path("big.pdf"));
    const qint64 totalMs = timer.elapsed();
    std::cout << "10000 rows: " << prepared.pageCount() << " pages, layout " << layoutMs
              << " ms, layout + PDF " << totalMs << " ms\n";
    // Recorded properties go into the test's XML output, where figures from different runs can be
    // compared.
    RecordProperty("pages", prepared.pageCount());
    RecordProperty("milliseconds", int(totalMs));
    // The limit of one minute is wide, so it catches only a gross slowdown and not the differences
    // between machines.
    EXPECT_LT(totalMs, 60000);
    EXPECT_EQ(pdfPages(path("big.pdf")), prepared.pageCount());
    // Sum of i * 1.2345 for i = 1..10000 = 61,731,172.50 (exact, 4-decimal values).
    const QString last = pdfText(path("big.pdf"), prepared.pageCount());
    EXPECT_TRUE(QRegularExpression(R"(TOTAL GERAL\s+61\.731\.172,50)").match(last).hasMatch())
        << last.toStdString();
}

} // namespace

namespace {

// Laid-out pages drawn by code (the fiscal prints) carry their own PDF title and keywords, and Code 128 bars
// that read back.
TEST_F(ReportTest, PagesWithPdfKeywordsAndCode128Bars) {
    // The pages are filled by hand, without template or dataset: a prepared report can be written
    // as soon as it has pages and items.
    PreparedReport r;
    r.name = "35261211222333000181550010000012341123456784";
    r.pdfTitle = QString::fromUtf8("DANFE - Nota fiscal nº 000.001.234");
    // Accents, parentheses and a backslash are in the text because the last two have a meaning in
    // PDF strings and the first lie outside ASCII. They must come back unchanged from pdfinfo.
    r.pdfKeywords = QString::fromUtf8("Número:000.001.234; Destinatário: Pão & Cia (Filial) \\ Ltda");
    r.pages.append(QList<PreparedItem>());
    const QRectF area(20, 20, 80, 12);
    const QList<QRectF> bars = code128Bars(r.name, area);
    ASSERT_FALSE(bars.isEmpty());
    for (const QRectF& b : bars) {
        // Each bar is narrowed by 0.001 on both sides before the test, so that rounding at the
        // edge of the area does not count as lying outside.
        EXPECT_TRUE(area.contains(b.adjusted(0.001, 0, -0.001, 0))) << b.x() << ' ' << b.width();
        PreparedItem it;
        // A bar becomes a plain rectangle filled in black; the item needs no text or picture.
        it.kind = PreparedItem::Rect;
        it.rect = b;
        it.fill = Qt::black;
        it.penWidth = 0;
        r.pages.last().append(it);
    }
    const QString pdf = path("barras.pdf");
    r.writePdf(pdf);
    const QString info = pdfInfo(pdf);
    EXPECT_TRUE(info.contains(QString::fromUtf8("Title:           DANFE - Nota fiscal nº 000.001.234")))
        << info.toStdString();
    EXPECT_TRUE(info.contains(
        QString::fromUtf8("Keywords:        Número:000.001.234; Destinatário: Pão & Cia (Filial) \\ Ltda")))
        << info.toStdString();
    EXPECT_EQ(pdfPages(pdf), 1);

    QProcess p;
    // Draws the page at 300 dots per inch, fine enough for the bars to be told apart. With
    // singlefile the output is named barras.png, without a page number, as the next command
    // expects.
    p.start("pdftoppm", {"-r", "300", "-singlefile", "-png", pdf, path("barras")});
    ASSERT_TRUE(p.waitForFinished(30000));
    p.start("zbarimg", {"-q", path("barras.png")});
    ASSERT_TRUE(p.waitForFinished(30000));
    // The scanner prints the kind of code before its content, so this checks both that the bars
    // are Code 128 and that all the digits survive.
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), "CODE-128:" + r.name);

    // There is nothing to encode in an empty text, which is an error and not an empty list of
    // bars.
    EXPECT_THROW(code128Bars(QString(), area), ReportError);
    // A PDF without the trailer it expects is left alone and reported.
    QByteArray semTrailer("%PDF-1.4\n1 0 obj\n<< >>\nendobj\n");
    EXPECT_FALSE(internal::appendPdfKeywords(semTrailer, "x"));
}

} // namespace
