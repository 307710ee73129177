/*
 * Measures how long a grouped list of 10,000 rows takes to be laid out and written as a PDF. The
 * template and the rows are built once, before the timed loop, and the loop then exports the same
 * loaded report again and again to one file in a temporary folder.
 */
#include <Report.h>

#include <Currency.h>

#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

using ortaga::Currency;

using namespace ortaga::report;

namespace {

const char* kTemplate = R"(<report>
  <pageHeader height="10"><text size="12" bold="true">[frxDBEmpresa.FANTASIA]</text></pageHeader>
  <masterData dataset="frxDBProduto">
    <header height="6" bold="true"><cells><cell w="20">CÓDIGO</cell><cell w="100">DESCRIÇÃO</cell><cell w="30">DATA</cell><cell align="right">VALOR</cell></cells></header>
    <group by="[frxDBProduto.GRUPO]">
      <header height="6"><text bold="true">[frxDBProduto.GRUPO]</text></header>
      <footer height="6"><text align="right">[SUM(frxDBProduto.VALOR)|N2]</text></footer>
    </group>
    <record height="5"><cells><cell w="20">[frxDBProduto.CODIGO]</cell><cell w="100">[frxDBProduto.DESCRICAO]</cell><cell w="30">[frxDBProduto.DATA]</cell><cell align="right">[frxDBProduto.VALOR|N2]</cell></cells></record>
  </masterData>
  <summary height="6"><text align="right">[SUM(frxDBProduto.VALOR)|N2]</text></summary>
  <pageFooter height="6"><text align="right">Pág. [PAGE] de [PAGES]</text></pageFooter>
</report>)";

// 10,000 rows laid out and written as PDF.
void BM_TenThousandRowsPdf(benchmark::State& state) {
    auto company = std::make_shared<MemoryDataset>(QStringList{"FANTASIA"});
    company->addRow({"MERCADO BOA VISTA"});
    auto rows = std::make_shared<MemoryDataset>(QStringList{"CODIGO", "DESCRICAO", "GRUPO", "DATA", "VALOR"});
    // Integer division makes eleven groups: rows 1 to 999 fall in group 0, 1000 to 1999 in group
    // 1, and row 10000 stands alone in group 10.
    for (int i = 1; i <= 10000; ++i)
        rows->addRow({i, QString("PRODUTO NUMERO %1").arg(i), QString("GRUPO %1").arg(i / 1000),
                      QDate(2026, 1, 1).addDays(i % 365), QVariant::fromValue(Currency::fromRaw(i * 12345))});
    Report report;
    report.loadFromData(kTemplate, "RelBench.fr3");
    report.setDataset("frxDBEmpresa", company);
    report.setDataset("frxDBProduto", rows);
    QTemporaryDir dir;
    // Only this loop is timed, so an iteration covers preparing and writing, not parsing the
    // template.
    for (auto _ : state)
        report.exportPdf(dir.filePath("bench.pdf"));
}
BENCHMARK(BM_TenThousandRowsPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Qt reads the platform name when the application object is built, so it must be set before
    // that; offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
