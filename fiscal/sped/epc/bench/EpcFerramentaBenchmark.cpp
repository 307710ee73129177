// bin/ortaga_epc on a period file of 60,000 NF-e with 5 items each: output bytes per second and the tool's
// peak memory, beside the floor of a plain write of the same bytes. ORTAGA_EPC_FERRAMENTA names another
// build of the tool to measure instead.
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace {

constexpr int kNotas = 60000;

// Shared input of both benchmarks: the temporary folder, removed when the object is destroyed at
// exit, the input file, and the output size the first benchmark leaves for the second.
struct Periodo {
    QTemporaryDir dir;
    QString entrada;
    qint64 bytesSaida = 0;

    Periodo() {
        entrada = dir.filePath("periodo.json");
        QFile f(entrada);
        if (!f.open(QIODevice::WriteOnly))
            std::abort();
        f.write(R"({"DT_INI": "2024-01-01", "DT_FIN": "2024-01-31", "NOME": "Mercadinho São Jorge Ltda",
"CNPJ": "11222333000181", "UF": "SP", "COD_MUN": 3550308, "IND_ATIV": "2",
"contador": {"NOME": "Contabilidade Exata", "CPF": "52998224725", "CRC": "1SP123456", "COD_MUN": 3550308},
"regime": {"COD_INC_TRIB": "1", "IND_APRO_CRED": "1"},
"participantes": [{"COD_PART": "1", "NOME": "Distribuidora", "CNPJ": "11444777000161", "COD_MUN": 3550308}],
"unidades": [{"UNID": "UN", "DESCR": "Unidade"}], "documentos": [)");
        // Each document goes to the file as soon as it is built. The comma precedes every document
        // but the first, so the list ends without one; the 26 fixed digits of CHV_NFE and d padded
        // to 18 make its 44.
        for (int d = 1; d <= kNotas; ++d) {
            QByteArray doc =
                QStringLiteral(
                    R"(%1{"IND_OPER": "1", "COD_PART": "1", "COD_MOD": "55", "SER": "1", "NUM_DOC": "%2",
 "CHV_NFE": "35240111222333000181550010%3", "DT_DOC": "2024-01-05", "DT_E_S": "2024-01-05",
 "VL_DOC": "254.50", "VL_MERC": "254.50", "VL_BC_ICMS": "254.50", "VL_ICMS": "45.81", "VL_PIS": "4.20",
 "VL_COFINS": "19.34", "itens": [)")
                    .arg(d > 1 ? ",\n" : "")
                    .arg(d)
                    .arg(d, 18, 10, QLatin1Char('0'))
                    .toUtf8();
            for (int i = 1; i <= 5; ++i)
                doc += QStringLiteral(R"(%1
  {"NUM_ITEM": "%2", "COD_ITEM": "%2", "DESCR_COMPL": "Item %2 da nota %3", "QTD": "10", "UNID": "UN",
   "VL_ITEM": "50.90", "IND_MOV": "1", "CST_ICMS": "000", "CFOP": "5102", "VL_BC_ICMS": "50.90",
   "ALIQ_ICMS": "18", "VL_ICMS": "9.16", "CST_PIS": "01", "VL_BC_PIS": "50.90", "ALIQ_PIS": "1.65",
   "VL_PIS": "0.84", "CST_COFINS": "01", "VL_BC_COFINS": "50.90", "ALIQ_COFINS": "7.6",
   "VL_COFINS": "3.87", "COD_CTA": "01"})")
                           .arg(i > 1 ? "," : "")
                           .arg(i)
                           .arg(d)
                           .toUtf8();
            doc += "]}";
            f.write(doc);
        }
        f.write("]}");
    }
};

// Built on the first call, which both benchmarks make before their loops, so preparing the input
// is not timed.
Periodo& periodo() {
    static Periodo p;
    return p;
}

// Runs the tool once; its peak resident memory in KiB, or -1 when it failed.
long roda(const char* ferramenta, const QByteArray& entrada, const QByteArray& saida) {
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    // The tool's messages are discarded, which keeps them out of the benchmark report.
    posix_spawn_file_actions_addopen(&acoes, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&acoes, 2, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(ferramenta), const_cast<char*>(entrada.constData()),
                    const_cast<char*>(saida.constData()), nullptr};
    pid_t pid = 0;
    // posix_spawn returns the error number itself and does not search PATH, so the tool has to be
    // given as a path.
    const int erro = posix_spawn(&pid, ferramenta, &acoes, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&acoes);
    if (erro != 0)
        return -1;
    int status = 0;
    rusage uso{};
    // wait4 gives the usage of this one child; a figure over all children would keep the highest
    // peak of earlier runs. Death by a signal counts as failure, like a nonzero exit code.
    if (wait4(pid, &status, 0, &uso) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return uso.ru_maxrss;
}

void FerramentaEpc60MilNotas(benchmark::State& state) {
    Periodo& p = periodo();
    const char* outra = std::getenv("ORTAGA_EPC_FERRAMENTA");
    const QByteArray ferramenta = outra ? QByteArray(outra) : QByteArray(ORTAGA_BINARY_DIR "/bin/ortaga_epc");
    const QByteArray saida = p.dir.filePath("EPC.txt").toUtf8();
    long pico = 0;
    for (auto _ : state) {
        const long kb = roda(ferramenta.constData(), p.entrada.toUtf8(), saida);
        if (kb < 0) {
            state.SkipWithError("ortaga_epc falhou");
            return;
        }
        pico = std::max(pico, kb);
    }
    // Read after the loop, so it is the size left by the last run, and kept for the floor
    // benchmark.
    p.bytesSaida = QFileInfo(QString::fromUtf8(saida)).size();
    state.SetBytesProcessed(state.iterations() * p.bytesSaida);
    state.counters["entrada_MB"] = static_cast<double>(QFileInfo(p.entrada).size()) / 1e6;
    state.counters["saida_MB"] = static_cast<double>(p.bytesSaida) / 1e6;
    // ru_maxrss comes in KiB on Linux, so this figure is in units of 1024 KiB, while the two sizes
    // above are in millions of bytes.
    state.counters["pico_RSS_MB"] = static_cast<double>(pico) / 1024.0;
}
// Real time is needed because the work happens in a child process, whose CPU time the benchmark's
// own does not include. Registered first, it has set bytesSaida when the floor runs.
BENCHMARK(FerramentaEpc60MilNotas)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5);

// Floor: the same number of bytes written plainly to a file of the same folder.
void FerramentaEpcPiso(benchmark::State& state) {
    Periodo& p = periodo();
    // 60 MB stand in when the tool benchmark did not run, for example because a filter left it
    // out.
    const qint64 total = p.bytesSaida > 0 ? p.bytesSaida : 60 * 1000 * 1000;
    const QByteArray bloco(1 << 16, 'x');
    const QByteArray caminho = p.dir.filePath("piso.txt").toUtf8();
    for (auto _ : state) {
        FILE* f = std::fopen(caminho.constData(), "wb");
        if (!f) {
            state.SkipWithError("não foi possível gravar");
            return;
        }
        // The last write is cut to what remains: 60,000,000 bytes take 915 full blocks of 65,536
        // and one of 34,560.
        for (qint64 n = 0; n < total; n += bloco.size())
            std::fwrite(bloco.constData(), 1, static_cast<size_t>(std::min<qint64>(bloco.size(), total - n)),
                        f);
        std::fclose(f);
    }
    state.SetBytesProcessed(state.iterations() * total);
}
BENCHMARK(FerramentaEpcPiso)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);

} // namespace
