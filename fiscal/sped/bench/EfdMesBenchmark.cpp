// A month of 60,000 NF-e with 5 items each (C100, 5 x C170, C190) written to a file in batches of 1,000
// documents, beside two floors: a plain C writer (snprintf into a buffer, fwrite) of the same lines, and
// the bare writing of the file's own bytes. Reports MB/s and lines/s of each. Filling the registers is
// not timed.
#include "OrtaSPEDFiscal.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <functional>

using ortaga::Currency;

using namespace ortaga::fiscal::sped;

using namespace ortaga::fiscal::sped::efd;

namespace {

// Has to be a multiple of kLote, because the loops fill whole batches: 60,500 documents would come
// out as 61,000.
constexpr int kDocumentos = 60000;
constexpr int kItens = 5;
constexpr int kLote = 1000;

// One key serves every document, here and in PisoEmC, so making keys adds nothing to either side.
const QString kChave = QStringLiteral("35240111222333000181550010000000011000000010");

// Turns whole cents into a Currency, whose raw unit is a hundredth of a cent: 5480 becomes raw
// 548000, which is 54.80.
Currency centavos(std::int64_t c) {
    return Currency::fromRaw(c * 100);
}

// Adds documents `primeiro` to `primeiro + quantos - 1` to block C. The values depend on n alone,
// and PisoEmC repeats the same formulas, so a change here has to be made there as well.
void preencheLote(TBloco_C* c, int primeiro, int quantos) {
    // Built once and then shared: assigning a QString copies a reference, not the text, which
    // keeps the filling cheap.
    static const QString um = QStringLiteral("1"), nfe = QStringLiteral("55"), un = QStringLiteral("UN"),
                         cst = QStringLiteral("000"), cfop = QStringLiteral("5102"),
                         descr = QStringLiteral("Arroz tipo 1 5kg");
    for (int n = primeiro; n < primeiro + quantos; ++n) {
        TRegistroC100* d = c->RegistroC100New();
        d->IND_OPER = tpSaidaPrestacao;
        d->COD_PART = um;
        d->COD_MOD = nfe;
        d->SER = um;
        d->NUM_DOC = QString::number(n + 1);
        d->CHV_NFE = kChave;
        // Days run from 1 to 31 and start over: n = 30 gives 31 January and n = 31 gives 1
        // January. All fall inside the period set in geraMes.
        d->DT_DOC = d->DT_E_S = QDate(2024, 1, 1 + n % 31);
        // The total is five times the item amount below, so it ranges from 50.00 (n % 97 = 0) to
        // 54.80 (n % 97 = 96).
        d->VL_DOC = d->VL_MERC = d->VL_BC_ICMS = centavos(kItens * (1000 + n % 97));
        d->VL_ICMS = centavos(kItens * (180 + n % 17));
        d->IND_FRT = tfSemCobrancaFrete;
        for (int i = 0; i < kItens; ++i) {
            // The C170 and C190 calls name no parent, so they have to follow the C100 they belong
            // to.
            TRegistroC170* it = c->RegistroC170New();
            it->NUM_ITEM = QString::number(i + 1);
            it->COD_ITEM = QString::number(100 + i);
            it->DESCR_COMPL = descr;
            // Thousandths with three decimals: 1.000 for the first item up to 1.004 for the fifth.
            it->QTD = NumeroExato::fromRaw(1000 + i, 3);
            it->UNID = un;
            it->VL_ITEM = it->VL_BC_ICMS = centavos(1000 + n % 97);
            it->CST_ICMS = cst;
            it->CFOP = cfop;
            it->ALIQ_ICMS = Currency::fromInt(18);
            it->VL_ICMS = centavos(180 + n % 17);
        }
        TRegistroC190* t = c->RegistroC190New();
        t->CST_ICMS = cst;
        t->CFOP = cfop;
        t->ALIQ_ICMS = Currency::fromInt(18);
        // Reads the document back through d after its items were added, so the pointer has to stay
        // valid while the block grows.
        t->VL_OPR = t->VL_BC_ICMS = d->VL_DOC;
        t->VL_ICMS = d->VL_ICMS;
    }
}

void preencheEmpresa(TOrtaSPEDFiscal& efd) {
    TRegistro0000* r = efd.Bloco_0()->Registro0000New();
    r->COD_VER = vlVersao117;
    r->NOME = QStringLiteral("Mercadinho São Jorge Ltda");
    r->CNPJ = "11222333000181";
    r->UF = "SP";
    r->IE = "110042490114";
    r->COD_MUN = 3550308;
    r->IND_ATIV = atOutros;
}

// Takes the bytes and lines of one iteration and multiplies them by the iteration count. The
// kIsRate counter is then divided by the measured time, which leaves out the paused stretches.
void relata(benchmark::State& state, qint64 bytes, qint64 linhas) {
    state.SetBytesProcessed(bytes * state.iterations());
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["linhas_por_s"] =
        benchmark::Counter(static_cast<double>(linhas) * state.iterations(), benchmark::Counter::kIsRate);
}

// The month written to `arquivo`; `cronometro(false)` before the untimed steps (filling the registers,
// reading the file size) and `cronometro(true)` after them. Returns the file's lines.
qint64 geraMes(const QString& arquivo, const std::function<void(bool)>& cronometro) {
    // Each false is paired with a later true, because the benchmark library does not accept
    // pausing a stopped timer or resuming a running one. The function starts and ends with the
    // timer running.
    cronometro(false);
    TOrtaSPEDFiscal efd;
    efd.SetArquivo(arquivo);
    efd.SetDT_INI(QDate(2024, 1, 1));
    efd.SetDT_FIN(QDate(2024, 1, 31));
    preencheEmpresa(efd);
    efd.Bloco_C()->RegistroC001New()->SetIND_MOV(imComDados);
    cronometro(true);
    efd.IniciaGeracao();
    efd.WriteBloco_0();
    // Sixty rounds of fill and write. The documents reach WriteBloco_C in batches of 1,000 instead
    // of being filled all at once.
    for (int n = 0; n < kDocumentos; n += kLote) {
        cronometro(false);
        preencheLote(efd.Bloco_C(), n, kLote);
        cronometro(true);
        efd.WriteBloco_C(false);
    }
    efd.WriteBloco_9();
    // The line count comes from register 9999, so it is read after WriteBloco_9.
    const qint64 linhas = efd.Bloco_9()->Registro9999()->QTD_LIN;
    // The timer is running here, so ending the generation and destroying efd on return are part of
    // the measured time.
    efd.CancelaGeracao();
    return linhas;
}

void EfdMesDe60000Notas(benchmark::State& state) {
    // Changes the default locale of the whole process. The benchmarks that call geraMes set the
    // same one, so their order does not matter.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QTemporaryDir dir;
    qint64 bytes = 0, linhas = 0;
    for (auto _ : state) {
        linhas = geraMes(dir.filePath("EFD.txt"), [&state](bool medir) {
            if (medir)
                state.ResumeTiming();
            else
                state.PauseTiming();
        });
        // geraMes has returned and its efd is gone, so the size is taken from the finished file,
        // outside the measured time.
        state.PauseTiming();
        bytes = QFileInfo(dir.filePath("EFD.txt")).size();
        state.ResumeTiming();
    }
    relata(state, bytes, linhas);
}

// The same month with the filling of the registers timed too: what a caller waits for in all.
void EfdMesComPreenchimento(benchmark::State& state) {
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QTemporaryDir dir;
    qint64 linhas = 0;
    for (auto _ : state)
        linhas = geraMes(dir.filePath("EFD.txt"), [](bool) {});
    // Each iteration rewrites the same file, so its size after the loop stands for any one of
    // them.
    relata(state, QFileInfo(dir.filePath("EFD.txt")).size(), linhas);
}

// ---- floor of the disk: the very bytes of the month's file, made before timing, written to a file in
// the same folder with plain fwrite calls of 1 MiB (what any writer of this file must at least spend).

void PisoGravacaoDosMesmosBytes(benchmark::State& state) {
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QTemporaryDir dir;
    // Generated and read into memory before the loop, so the timed part holds nothing but opening,
    // writing and closing.
    const qint64 linhas = geraMes(dir.filePath("EFD.txt"), [](bool) {});
    QFile origem(dir.filePath("EFD.txt"));
    origem.open(QIODevice::ReadOnly);
    const QByteArray bytes = origem.readAll();
    origem.close();
    const std::string caminho = dir.filePath("piso.txt").toStdString();
    constexpr qsizetype kBloco = 1 << 20;
    for (auto _ : state) {
        FILE* f = std::fopen(caminho.c_str(), "wb");
        for (qsizetype i = 0; i < bytes.size(); i += kBloco)
            std::fwrite(bytes.constData() + i, 1, static_cast<size_t>(std::min(kBloco, bytes.size() - i)), f);
        std::fclose(f);
    }
    relata(state, bytes.size(), linhas);
}

// ---- floor of the formatting: the same C100, C170 and C190 lines from plain structs, through snprintf

struct Item {
    // Texts fit with their terminator: the item number has one digit and the code three, as in
    // "104".
    char num[8], cod[8];
    // Whole thousandths and cents, so the floor formats with integer division and no floating
    // point.
    std::int64_t qtdMilesimos, valorCent, icmsCent;
};

struct Nota {
    char num[12];
    int dia;
    std::int64_t docCent, icmsCent;
    Item itens[kItens];
};

// Writes cents with a decimal comma: 905 gives "9,05". `p` needs room for 32 bytes, and the amount
// must not be negative, since the remainder would carry its own sign.
int dinheiro(char* p, std::int64_t cent) {
    return std::snprintf(p, 32, "%" PRId64 ",%02" PRId64, cent / 100, cent % 100);
}

void PisoEmC(benchmark::State& state) {
    QTemporaryDir dir;
    const std::string caminho = dir.filePath("piso.txt").toStdString();
    std::vector<Nota> notas(kLote);
    std::vector<char> buf(1 << 20);
    const QByteArray chave = kChave.toLatin1();
    qint64 bytes = 0, linhas = 0;
    for (auto _ : state) {
        FILE* f = std::fopen(caminho.c_str(), "wb");
        // Reset in each iteration because relata multiplies by the iteration count itself.
        bytes = linhas = 0;
        for (int n0 = 0; n0 < kDocumentos; n0 += kLote) {
            // Filling the structs is left out of the time, as the filling of the registers is in
            // EfdMesDe60000Notas.
            state.PauseTiming();
            for (int k = 0; k < kLote; ++k) {
                const int n = n0 + k;
                Nota& d = notas[k];
                std::snprintf(d.num, sizeof d.num, "%d", n + 1);
                d.dia = 1 + n % 31;
                d.docCent = kItens * (1000 + n % 97);
                d.icmsCent = kItens * (180 + n % 17);
                for (int i = 0; i < kItens; ++i) {
                    std::snprintf(d.itens[i].num, 8, "%d", i + 1);
                    std::snprintf(d.itens[i].cod, 8, "%d", 100 + i);
                    d.itens[i].qtdMilesimos = 1000 + i;
                    d.itens[i].valorCent = 1000 + n % 97;
                    d.itens[i].icmsCent = 180 + n % 17;
                }
            }
            state.ResumeTiming();
            size_t usado = 0;
            for (const Nota& d : notas) {
                char v[4][32];
                dinheiro(v[0], d.docCent);
                dinheiro(v[1], d.icmsCent);
                char* p = buf.data() + usado;
                // The total is formatted once and used for three fields, matching the equal
                // VL_DOC, VL_MERC and VL_BC_ICMS in preencheLote. Day 5 prints as "05012024".
                p += std::snprintf(
                    p, 512,
                    "|C100|1|0|1|55|00|1|%s|%s|%02d012024|%02d012024|%s|0|0,00|0,00|%s|9|0,00|0,00|"
                    "0,00|%s|%s|0,00|0,00|0,00|||||\r\n",
                    d.num, chave.constData(), d.dia, d.dia, v[0], v[0], v[0], v[1]);
                for (const Item& it : d.itens) {
                    dinheiro(v[2], it.valorCent);
                    dinheiro(v[3], it.icmsCent);
                    // The quantity has five decimals, three from the value and two fixed zeros:
                    // 1003 prints as "1,00300".
                    p += std::snprintf(
                        p, 512,
                        "|C170|%s|%s|Arroz tipo 1 5kg|%" PRId64 ",%03" PRId64
                        "00|UN|%s|0,00|0|000|5102||%s|18,00|%s|0,00|0,00|0,00|0|||0,00|0,00|0,00"
                        "|||||||||||||||\r\n",
                        it.num, it.cod, it.qtdMilesimos / 1000, it.qtdMilesimos % 1000, v[2], v[2], v[3]);
                }
                p += std::snprintf(p, 256, "|C190|000|5102|18,00|%s|%s|%s|0,00|0,00|0,00|0,00||\r\n", v[0],
                                   v[0], v[1]);
                usado = static_cast<size_t>(p - buf.data());
                // Seven lines per document, 420,000 in all. The count from geraMes also includes
                // the lines outside these three registers.
                linhas += 2 + kItens;
                // Checked once per document, so the 8,192 spare bytes must hold a whole one. The
                // limits passed to snprintf add up to 512 + 5 x 512 + 256 = 3,328.
                if (usado > buf.size() - 8192) {
                    std::fwrite(buf.data(), 1, usado, f);
                    bytes += static_cast<qint64>(usado);
                    usado = 0;
                }
            }
            // Writes the rest of the batch, which lets the next one start again at the beginning
            // of the buffer.
            std::fwrite(buf.data(), 1, usado, f);
            bytes += static_cast<qint64>(usado);
        }
        std::fclose(f);
    }
    relata(state, bytes, linhas);
}

} // namespace

// Wall-clock time makes waits for the disk count, which CPU time would hide. The four use the same
// settings so that their figures compare.
BENCHMARK(EfdMesDe60000Notas)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(EfdMesComPreenchimento)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PisoEmC)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PisoGravacaoDosMesmosBytes)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
