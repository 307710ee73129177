// Writes an EFD ICMS/IPI file of 1,000,000 lines (block 0 with participants, the other blocks' frames and
// block 9) and reports lines per second.
#include "OrtaSPEDFiscal.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace ortaga::fiscal::sped;

using namespace ortaga::fiscal::sped::efd;

namespace {

// Lines besides the 0150 ones: 0000 0001 0005 0100 0990, two per block B..1 (16), 9001, 26 census rows,
// 9990 and 9999.
constexpr int kLinhasFixas = 5 + 16 + 1 + 26 + 2;
// Target for the whole file. The participants make up what kLinhasFixas leaves, so that constant
// has to follow any change in the other registers written.
constexpr int kLinhas = 1000000;

void EscreveArquivoDeUmMilhaoDeLinhas(benchmark::State& state) {
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QTemporaryDir dir;
    qint64 linhas = 0;
    for (auto _ : state) {
        // Creating the component and filling about a million registers stay outside the time.
        state.PauseTiming();
        TOrtaSPEDFiscal efd;
        efd.SetArquivo(dir.filePath("EFD.txt"));
        efd.SetDT_INI(QDate(2024, 1, 1));
        efd.SetDT_FIN(QDate(2024, 1, 31));
        TBloco_0* b = efd.Bloco_0();
        TRegistro0000* r = b->Registro0000New();
        r->COD_VER = vlVersao117;
        r->NOME = QStringLiteral("Mercadinho São Jorge Ltda");
        r->CNPJ = "11222333000181";
        r->UF = "SP";
        r->IE = "110042490114";
        r->COD_MUN = 3550308;
        r->IND_ATIV = atOutros;
        b->Registro0001New()->SetIND_MOV(imComDados);
        b->Registro0005New()->CEP = "01001000";
        b->Registro0100New()->NOME = "Contador";
        b->Registro0100New()->COD_MUN = 3550308;
        // 1,000,000 less the 50 fixed lines leaves 999,950 participants, one 0150 line each, with
        // codes from 1 to 999950.
        for (int i = 0; i < kLinhas - kLinhasFixas; ++i) {
            TRegistro0150* p = b->Registro0150New();
            p->COD_PART = QString::number(i + 1);
            p->NOME = QStringLiteral("Cliente número %1").arg(i + 1);
            p->COD_PAIS = "1058";
            p->CPF = "52998224725";
            p->COD_MUN = 3550308;
            p->ENDERECO = QStringLiteral("Rua das Acácias");
            // House numbers run from 0 to 1999 and repeat, so the field varies in length.
            p->NUM = QString::number(i % 2000);
            p->BAIRRO = "Centro";
        }
        state.ResumeTiming();

        // Unlike the monthly benchmark, which writes in batches, this saves the whole file in one
        // call with all registers in memory.
        efd.SaveFileTXT();

        state.PauseTiming();
        QFile f(efd.NomeArquivo());
        f.open(QIODevice::ReadOnly);
        // Lines are counted in the file itself by their CR LF endings, so the reported figure
        // shows what was written, not what was planned.
        linhas = f.readAll().count("\r\n");
        // The timer has to be running again when the loop body ends. efd is destroyed after this
        // point, so its destruction is timed.
        state.ResumeTiming();
    }
    state.counters["linhas"] = static_cast<double>(linhas);
    state.counters["linhas_por_s"] =
        benchmark::Counter(static_cast<double>(linhas) * state.iterations(), benchmark::Counter::kIsRate);
}

} // namespace

// One iteration is enough for a run of this size; the rate uses wall-clock time.
BENCHMARK(EscreveArquivoDeUmMilhaoDeLinhas)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
