// A 990-item NF-e to its A4 DANFE PDF (lay out and write), beside a floor of the same run: writing the
// already laid-out pages alone, which any layout has to pay.
#include "AmostraNFe.h"
#include "DANFeRLRetrato.h"
#include "Formatos.h"
#include "OrtaDFeUtil.h"
#include "OrtaNFeNotasFiscais.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace ortaga::fiscal;
using namespace ortaga::fiscal::danfe;
using namespace ortaga::fiscal::nfe;

namespace {

// Text needs the GUI side of Qt (fonts), off screen.
void aplicacao() {
    static int argc = 1;
    static char nome[] = "danfe-bench";
    static char* argv[] = {nome, nullptr};
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    }
    ortaga::forcarFormatosBrasileiros();
}

struct Nota990 {
    TOrtaNFe nfe;
    TOrtaNFeDANFeRL danfe;
    QTemporaryDir pasta;
    TNFe* n = nullptr;
    Nota990() {
        aplicacao();
        n = &nfe.NotasFiscais().Add().NFe();
        amostra::amostraCompleta(*n, 55, 990);
        n->infNFe.ID = QStringLiteral("NFe") + OrtaDFeUtil::GerarChaveAcesso(35, n->Ide.dEmi, n->Emit.CNPJCPF,
                                                                             n->Ide.serie, n->Ide.nNF, 1,
                                                                             n->Ide.cNF, 55);
        n->procNFe.cStat = 100;
        n->procNFe.nProt = QStringLiteral("135260000012345");
        danfe.SetOrtaNFE(&nfe);
        danfe.MostraPreview = false;
        danfe.MostraStatus = false;
        danfe.SetPathPDF(pasta.path() + QStringLiteral("/"));
    }
};

void BM_NFe990ParaPdf(benchmark::State& state) {
    Nota990 m;
    for (auto _ : state)
        m.danfe.ImprimirDANFEPDF(m.n);
    state.counters["paginas"] = double(m.danfe.Preparar(*m.n, true).pageCount());
}
BENCHMARK(BM_NFe990ParaPdf)->Unit(benchmark::kMillisecond);

// Floor: the same pages, already laid out, written to PDF.
void BM_PisoSoGravarPaginas(benchmark::State& state) {
    Nota990 m;
    const ortaga::report::PreparedReport paginas = m.danfe.Preparar(*m.n, true);
    const QString arquivo = m.pasta.path() + QStringLiteral("/piso.pdf");
    for (auto _ : state)
        paginas.writePdf(arquivo);
    state.counters["paginas"] = double(paginas.pageCount());
}
BENCHMARK(BM_PisoSoGravarPaginas)->Unit(benchmark::kMillisecond);

} // namespace
