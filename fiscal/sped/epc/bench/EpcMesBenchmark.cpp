// A month of EFD Contribuições with 60,000 NF-e of 5 items each (C100, 5 x C170 with PIS and COFINS), filled
// and saved in portions of 1,000 (or 100) documents as a caller does, the filling alone, and the floor of a
// plain write of the file's own bytes to the same folder. Reports MB/s of each (of the file's bytes).
#include "OrtaSpedPisCofins.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>

using ortaga::Currency;

using namespace ortaga::fiscal::sped;

using namespace ortaga::fiscal::sped::epc;

namespace {

// Portion sizes have to divide this number: the fill loops advance by whole portions, so 60,000
// gives 60 rounds of 1,000 or 600 of 100.
constexpr int kDocumentos = 60000;
constexpr int kItens = 5;
constexpr int kLote = 1000;

// One centavo is 100 raw units, so a raw unit is a ten-thousandth: centavos(1096) is raw 109600,
// that is 10.96.
Currency centavos(std::int64_t c) {
    return Currency::fromRaw(c * 100);
}

// Fills what comes once per file. The C010 made last is the establishment under which every C100
// of the portions is placed, so it has to exist before preencheLote runs.
void preencheEmpresa(TOrtaSPEDPisCofins& epc) {
    epc.SetDT_INI(QDate(2024, 1, 1));
    epc.SetDT_FIN(QDate(2024, 1, 31));
    TBloco_0* b = epc.Bloco_0();
    TRegistro0000* r = b->Registro0000New();
    r->COD_VER = vlVersao320;
    r->NOME = QStringLiteral("Mercadinho São Jorge Ltda");
    r->CNPJ = QStringLiteral("11222333000181");
    r->UF = QStringLiteral("SP");
    r->COD_MUN = 3550308;
    r->IND_ATIV = indAtivComercio;
    b->Registro0001New()->SetIND_MOV(imComDados);
    TRegistro0110* regime = b->Registro0110New();
    regime->COD_INC_TRIB = codEscrOpIncNaoCumulativo;
    regime->IND_APRO_CRED = indMetodoApropriacaoDireta;
    TRegistro0140* est = b->Registro0140New();
    est->COD_EST = QStringLiteral("1");
    est->NOME = QStringLiteral("Mercadinho São Jorge Ltda");
    est->CNPJ = QStringLiteral("11222333000181");
    est->UF = QStringLiteral("SP");
    est->COD_MUN = 3550308;
    TBloco_C* c = epc.Bloco_C();
    c->RegistroC001New()->SetIND_MOV(imComDados);
    TRegistroC010* estab = c->RegistroC010New();
    estab->CNPJ = QStringLiteral("11222333000181");
    estab->IND_ESCRI = IndEscriIndividualizado;
}

// Adds documents numbered primeiro + 1 to primeiro + quantos. Neither New call names a parent:
// each C170 goes under the C100 created just before it, so the order of calls shapes the tree.
void preencheLote(TBloco_C* c, int primeiro, int quantos) {
    // Static strings are shared by the assignments below, so the filling does not convert or copy
    // their text for each register.
    static const QString um = QStringLiteral("1"), nfe = QStringLiteral("55"), un = QStringLiteral("UN"),
                         cfop = QStringLiteral("5102"), conta = QStringLiteral("01"),
                         descr = QStringLiteral("Arroz tipo 1 5kg"),
                         chave = QStringLiteral("35240111222333000181550010000000011000000010");
    for (int n = primeiro; n < primeiro + quantos; ++n) {
        TRegistroC100* d = c->RegistroC100New();
        d->IND_OPER = tpSaidaPrestacao;
        d->COD_PART = um;
        d->COD_MOD = nfe;
        d->SER = um;
        d->NUM_DOC = QString::number(n + 1);
        d->CHV_NFE = chave;
        // n % 31 keeps the day within January: n = 30 gives the 31st, n = 31 the 1st again.
        d->DT_DOC = d->DT_E_S = QDate(2024, 1, 1 + n % 31);
        // The total is five times the item value below, which runs from 10.00 to 10.96 with n %
        // 97; the taxes follow the same pattern, so a document's sums agree with its items.
        d->VL_DOC = d->VL_MERC = d->VL_BC_ICMS = centavos(kItens * (1000 + n % 97));
        d->VL_ICMS = centavos(kItens * (180 + n % 17));
        d->VL_PIS = centavos(kItens * (16 + n % 7));
        d->VL_COFINS = centavos(kItens * (76 + n % 13));
        d->IND_PGTO = tpSemPagamento;
        d->IND_FRT = tfSemCobrancaFrete;
        for (int i = 0; i < kItens; ++i) {
            TRegistroC170* it = c->RegistroC170New();
            it->NUM_ITEM = QString::number(i + 1);
            it->COD_ITEM = QString::number(100 + i);
            it->DESCR_COMPL = descr;
            // The second argument is the number of decimals: 1000 with 3 is 1.000, and 165 with 2
            // below is 1.65.
            it->QTD = NumeroExato::fromRaw(1000 + i, 3);
            it->UNID = un;
            it->VL_ITEM = it->VL_BC_ICMS = centavos(1000 + n % 97);
            it->IND_MOV = mfNao;
            it->CST_ICMS = sticmsTributadaIntegralmente;
            it->CFOP = cfop;
            it->ALIQ_ICMS = Currency::fromInt(18);
            it->VL_ICMS = centavos(180 + n % 17);
            it->IND_APUR = iaVazio;
            it->CST_IPI = stipiVazio;
            it->CST_PIS = stpisValorAliquotaNormal;
            it->CST_COFINS = stcofinsValorAliquotaNormal;
            it->VL_BC_PIS = it->VL_BC_COFINS = NumeroExato::fromRaw(1000 + n % 97, 2);
            it->ALIQ_PIS_PERC = NumeroExato::fromRaw(165, 2);
            it->ALIQ_COFINS_PERC = NumeroExato::fromRaw(76, 1);
            it->VL_PIS = NumeroExato::fromRaw(16 + n % 7, 2);
            it->VL_COFINS = NumeroExato::fromRaw(76 + n % 13, 2);
            it->COD_CTA = conta;
        }
    }
}

// Fills and saves the month into `arquivo`, writing block C every `lote` documents.
void geraMes(const QString& arquivo, int lote = kLote) {
    TOrtaSPEDPisCofins epc;
    epc.SetArquivo(arquivo);
    epc.SetOnError([](const QString&) {});
    preencheEmpresa(epc);
    for (int n = 0; n < kDocumentos; n += lote) {
        preencheLote(epc.Bloco_C(), n, lote);
        // Starts the generation in the first round only; while one is in progress the call changes
        // nothing.
        epc.IniciaGeracao();
        // The first call also writes blocks 0 and A. With false, block C stays open for the next
        // portion.
        epc.WriteBloco_C(false);
    }
    // Closes block C and writes the blocks after it.
    epc.SaveFileTXT();
}

void relata(benchmark::State& state, qint64 bytes) {
    state.SetBytesProcessed(bytes * state.iterations());
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

// The argument: documents filled before each write of block C (1,000 as a caller with large portions,
// 100 as ortaga_epc).
void EpcMesComPreenchimento(benchmark::State& state) {
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("EFD-Contribuicoes.txt");
    for (auto _ : state)
        geraMes(arquivo, static_cast<int>(state.range(0)));
    // Measured after the loop, while the temporary folder still exists.
    relata(state, QFileInfo(arquivo).size());
}

// The filling alone, each portion emptied instead of written: the caller's share of the figure above.
void EpcMesSoPreenchimento(benchmark::State& state) {
    const QString arquivo = QStringLiteral("nao-gravado.txt");
    qint64 bytes = 0;
    {
        // One complete month is generated outside the timing, only for its size, so this rate
        // refers to the same bytes as the full run's.
        QTemporaryDir dir;
        geraMes(dir.filePath(arquivo));
        bytes = QFileInfo(dir.filePath(arquivo)).size();
    }
    const int lote = static_cast<int>(state.range(0));
    for (auto _ : state) {
        TOrtaSPEDPisCofins epc;
        preencheEmpresa(epc);
        TBloco_C* c = epc.Bloco_C();
        for (int n = 0; n < kDocumentos; n += lote) {
            preencheLote(c, n, lote);
            // Empties the documents but keeps the C010 for the next portion, so no more than one
            // portion is in memory at a time.
            c->RegistroC001()->RegistroC010.Items(0)->RegistroC100.Clear();
        }
    }
    relata(state, bytes);
}

// Floor: the very bytes of the month's file, made before timing, written to a file in the same folder with
// plain fwrite calls of 1 MiB.
void EpcPisoGravacaoDosMesmosBytes(benchmark::State& state) {
    QTemporaryDir dir;
    geraMes(dir.filePath("EFD-Contribuicoes.txt"));
    QFile origem(dir.filePath("EFD-Contribuicoes.txt"));
    if (!origem.open(QIODevice::ReadOnly)) {
        state.SkipWithError("o arquivo do mês não foi gerado");
        return;
    }
    // Held in memory as a whole, so that reading the source is not part of the floor.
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
    relata(state, bytes.size());
}

} // namespace

// Each repetition calls the function anew with one timed pass; Arg reaches it as state.range(0),
// the portion size.
BENCHMARK(EpcMesComPreenchimento)
    ->Arg(kLote)
    ->Arg(100)
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(EpcMesSoPreenchimento)
    ->Arg(kLote)
    ->Arg(100)
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(EpcPisoGravacaoDosMesmosBytes)
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
