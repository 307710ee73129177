// bin/ortaga_efd on a month of 60,000 NF-e with 5 items each (about 100 MB of JSON in, 55 MB out): output
// bytes per second and the tool's peak memory, beside the floor of a plain write of the same bytes.
// ORTAGA_EFD_FERRAMENTA names another build of the tool to measure instead; ORTAGA_EFD_ANTERIOR names an
// earlier build measured beside this one in the same run (with --benchmark_enable_random_interleaving=true
// the runs of the three alternate).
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

// Handed to posix_spawn so that the tool runs with the benchmark's own environment.
extern char** environ;

namespace {

// Sets the size of the input. The fallback of 55,000,000 bytes in FerramentaEfdPiso matches this
// count, so change the two together.
constexpr int kNotas = 60000;

// The input month and its temporary folder, which also receives the outputs. The folder is removed
// when the object is destroyed.
struct Mes {
    QTemporaryDir dir;
    QString entrada;
    // Size of the last output measured by mede, from which FerramentaEfdPiso takes its byte count;
    // 0 until a run of the tool has succeeded.
    qint64 bytesSaida = 0;

    Mes() {
        entrada = dir.filePath("mes.json");
        QFile f(entrada);
        if (!f.open(QIODevice::WriteOnly))
            std::abort();
        f.write(
            R"({"DT_INI":"2024-01-01","DT_FIN":"2024-01-31","COD_VER":"018","NOME":"Mercadinho São Jorge Ltda",
"CNPJ":"11222333000181","UF":"SP","IE":"110042490114","COD_MUN":3550308,"IND_PERFIL":"A","IND_ATIV":1,
"contador":{"NOME":"Contabilidade Exata","CPF":"52998224725","CRC":"1SP123456","COD_MUN":3550308},
"participantes":[{"COD_PART":"1","NOME":"Distribuidora","CNPJ":"11444777000161","COD_MUN":3550308}],
"unidades":[{"UNID":"UN","DESCR":"Unidade"}],"itens":[)");
        // Five products, coded 1 to 5, which the items of each note refer to. The comma goes
        // before each entry but the first, which keeps the JSON array well formed.
        for (int i = 1; i <= 5; ++i)
            f.write(QStringLiteral(
                        R"(%1{"COD_ITEM":"%2","DESCR_ITEM":"Produto %2","UNID_INV":"UN","TIPO_ITEM":"00"})")
                        .arg(i > 1 ? "," : "")
                        .arg(i)
                        .toUtf8());
        f.write(R"(],"apuracao":{"VL_TOT_DEBITOS":"1.00"},"documentos":[)");
        for (int d = 1; d <= kNotas; ++d) {
            // One note at a time is built and written, so the whole month is not held in memory.
            // The access key is 26 fixed digits plus the note number padded to 18, which gives 44
            // digits and a different key for each note.
            QByteArray doc =
                QStringLiteral(
                    R"(%1{"IND_OPER": "1", "COD_PART": "1", "COD_MOD": "55", "COD_SIT": "00", "SER": "1",
 "NUM_DOC": "%2", "CHV_NFE": "35240111222333000181550010%3", "DT_DOC": "2024-01-05",
 "DT_E_S": "2024-01-05", "VL_DOC": "254.50", "IND_PGTO": "0", "VL_MERC": "254.50", "IND_FRT": "9",
 "VL_BC_ICMS": "254.50", "VL_ICMS": "45.81", "itens": [)")
                    .arg(d > 1 ? ",\n" : "")
                    .arg(d)
                    .arg(d, 18, 10, QLatin1Char('0'))
                    .toUtf8();
            // Five items of 50.90 add up to the 254.50 of the note. The note number in DESCR_COMPL
            // makes the text differ from note to note.
            for (int i = 1; i <= 5; ++i)
                doc += QStringLiteral(R"(%1
  {"NUM_ITEM": "%2", "COD_ITEM": "%2", "QTD": "10", "UNID": "UN", "VL_ITEM": "50.90", "CST_ICMS": "000",
   "CFOP": "5102", "VL_BC_ICMS": "50.90", "ALIQ_ICMS": "18", "VL_ICMS": "9.16",
   "DESCR_COMPL": "Item %2 da nota %3"})")
                           .arg(i > 1 ? "," : "")
                           .arg(i)
                           .arg(d)
                           .toUtf8();
            doc += R"(], "totais": [{"CST_ICMS": "000", "CFOP": "5102", "ALIQ_ICMS": "18", "VL_OPR": "254.50",
 "VL_BC_ICMS": "254.50", "VL_ICMS": "45.81"}]})";
            f.write(doc);
        }
        f.write(R"(],"indicadores":{"IND_EXP":"N"}})");
    }
};

// Builds the month on the first call and shares it among the benchmarks and their repetitions.
// Callers fetch it before their timing loop, which keeps the writing of the input out of the
// measured time.
Mes& mes() {
    static Mes m;
    return m;
}

// What one run cost. A default-constructed value means failure, because picoKb starts at -1.
struct Uso {
    long picoKb = -1; // peak resident memory, -1 when the tool failed
    double cpu = 0;   // user and system seconds of all its threads
};

// Runs the tool once.
Uso roda(const char* ferramenta, const QByteArray& entrada, const QByteArray& saida) {
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    // The child's standard output and error go to /dev/null, so its messages do not mix with the
    // benchmark report.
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
        return {};
    int status = 0;
    rusage uso{};
    // wait4 reaps the child and returns the resource use of that child alone, where getrusage
    // would mix in earlier runs. A signal or a non-zero exit code counts as failure.
    if (wait4(pid, &status, 0, &uso) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    auto segundos = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    // On Linux ru_maxrss is in kilobytes, hence the division by 1024 in mede to reach MB.
    return {uso.ru_maxrss, segundos(uso.ru_utime) + segundos(uso.ru_stime)};
}

// Measures one build of the tool. Each build gets its own output name, so interleaved runs do not
// overwrite each other's file.
void mede(benchmark::State& state, const QByteArray& ferramenta, const char* arquivo) {
    Mes& m = mes();
    const QByteArray saida = m.dir.filePath(QString::fromLatin1(arquivo)).toUtf8();
    long pico = 0;
    double cpu = 0;
    for (auto _ : state) {
        const Uso u = roda(ferramenta.constData(), m.entrada.toUtf8(), saida);
        if (u.picoKb < 0) {
            // After SkipWithError the function has to leave the loop, and the return also keeps a
            // failed run from changing bytesSaida.
            state.SkipWithError("ortaga_efd falhou");
            return;
        }
        // The peak is the highest of the iterations, while CPU time is summed here and averaged
        // below.
        pico = std::max(pico, u.picoKb);
        cpu += u.cpu;
    }
    const qint64 bytes = QFileInfo(QString::fromUtf8(saida)).size();
    m.bytesSaida = bytes;
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["entrada_MB"] = static_cast<double>(QFileInfo(m.entrada).size()) / 1e6;
    state.counters["saida_MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["pico_RSS_MB"] = static_cast<double>(pico) / 1024.0;
    state.counters["cpu_s"] = cpu / static_cast<double>(state.iterations());
}

void FerramentaEfd60MilNotas(benchmark::State& state) {
    const char* outra = std::getenv("ORTAGA_EFD_FERRAMENTA");
    mede(state, outra ? QByteArray(outra) : QByteArray(ORTAGA_BINARY_DIR "/bin/ortaga_efd"), "EFD.txt");
}
// The work happens in a child process, so wall-clock time is the one that counts. Nine repetitions
// of one iteration give separate runs that random interleaving can shuffle with the other
// benchmarks.
BENCHMARK(FerramentaEfd60MilNotas)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(9);

// An earlier build on the same input, when ORTAGA_EFD_ANTERIOR names it.
void FerramentaEfd60MilNotasAnterior(benchmark::State& state) {
    const char* anterior = std::getenv("ORTAGA_EFD_ANTERIOR");
    if (!anterior) {
        state.SkipWithError("ORTAGA_EFD_ANTERIOR não informado");
        return;
    }
    mede(state, QByteArray(anterior), "EFD_anterior.txt");
}
BENCHMARK(FerramentaEfd60MilNotasAnterior)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(9);

// Floor: the same number of bytes written plainly to a file of the same folder.
void FerramentaEfdPiso(benchmark::State& state) {
    Mes& m = mes();
    // Uses the size of a real output if one was measured before, else about 55 MB. The order of
    // the runs or a filter decides which applies.
    const qint64 total = m.bytesSaida > 0 ? m.bytesSaida : 55 * 1000 * 1000;
    const QByteArray bloco(1 << 16, 'x');
    const QByteArray caminho = m.dir.filePath("piso.txt").toUtf8();
    for (auto _ : state) {
        FILE* f = std::fopen(caminho.constData(), "wb");
        if (!f) {
            state.SkipWithError("não foi possível gravar");
            return;
        }
        // The last block is cut to what remains: 55,000,000 bytes take 839 full blocks of 65,536
        // and a final one of 15,296.
        for (qint64 n = 0; n < total; n += bloco.size())
            std::fwrite(bloco.constData(), 1, static_cast<size_t>(std::min<qint64>(bloco.size(), total - n)),
                        f);
        // Closing is timed too, since it flushes what stdio still holds in its buffer.
        std::fclose(f);
    }
    state.SetBytesProcessed(state.iterations() * total);
}
BENCHMARK(FerramentaEfdPiso)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(9);

} // namespace
