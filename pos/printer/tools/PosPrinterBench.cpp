// Renders a 200-line receipt in the tag language to ESC/POS bytes.
#include "OrtaPosPrinter.h"

#include <benchmark/benchmark.h>

using namespace ortaga::pos;
using namespace ortaga::device;

static QString recibo200() {
    QStringList l = {QStringLiteral("</zera></ce><e><n>LOJA EXEMPLO LTDA</n></e>"),
                     QStringLiteral("</ae><c>CNPJ 00.000.000/0001-00</c>"), QStringLiteral("</linha_dupla>")};
    // Each turn adds two lines, so the receipt has 3 opening lines, 2 x 95 = 190 item lines and 7
    // closing lines, 200 in all; the benchmark's name depends on that count.
    for (int i = 1; i <= 95; ++i) {
        // Both %1 marks take the same argument, padded with zeros to three digits, so item 7 reads
        // 007 in both places.
        l << QStringLiteral("<ae>%1 Produto de teste nº %1 açúcar</ae>").arg(i, 3, 10, QLatin1Char('0'));
        l << QStringLiteral("<ad><n>%1,00</n></ad>").arg(i * 3);
    }
    l << QStringLiteral("</linha_simples>") << QStringLiteral("<ce><e>TOTAL R$ 1.234,56</e></ce>")
      << QStringLiteral("<ean13>789123456789</ean13>")
      << QStringLiteral(
             "<qrcode>https://www.exemplo.com.br/nfce?p=35200000000000000000650010000000011000000010|2|1"
             "</qrcode>")
      << QStringLiteral("<ce>Obrigado pela preferência</ce>") << QStringLiteral("Volte sempre")
      << QStringLiteral("</corte_total></abre_gaveta>");
    return l.join(QLatin1Char('\n')); // 200 lines
}

static void BM_Recibo200Linhas(benchmark::State& s) {
    TOrtaPosPrinter p;
    p.setModelo(TOrtaPosPrinterModelo::ppEscPosEpson);
    p.setPorta(QStringLiteral("file:/dev/null"));
    qint64 total = 0;
    p.OnEnviarStringDevice = [&](const QByteArray& b, bool& tratado) {
        total += b.size();
        tratado = true;
    };
    p.Ativar();
    // Built once before the timed loop, so that joining the text is not counted in the time of
    // Imprimir.
    const QString r = recibo200();
    for (auto _ : s)
        p.Imprimir(r);
    benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_Recibo200Linhas)->Unit(benchmark::kMicrosecond);

// 40,000 opening block tags that never close (160 KB), beside 160 KB of single tags: the tag scan is one
// pass either way.
static void decodificar(benchmark::State& s, const QByteArray& texto) {
    // One printer serves every iteration and is set up outside the timed loop; only the decoding
    // is measured, and the byte count set after the loop turns its time into a throughput.
    TOrtaPosPrinter p;
    p.setModelo(TOrtaPosPrinterModelo::ppEscPosEpson);
    for (auto _ : s)
        benchmark::DoNotOptimize(p.DecodificarTagsFormatacao(texto));
    s.SetBytesProcessed(s.iterations() * texto.size());
}
static void BM_BlocosSemFechamento(benchmark::State& s) {
    // "<ce>" and "</n>" are both four bytes long, so each input is 160,000 bytes and the two times
    // compare directly.
    decodificar(s, QByteArray("<ce>").repeated(40000));
}
BENCHMARK(BM_BlocosSemFechamento)->Unit(benchmark::kMillisecond);
static void BM_PisoTagsSimples(benchmark::State& s) {
    decodificar(s, QByteArray("</n>").repeated(40000));
}
BENCHMARK(BM_PisoTagsSimples)->Unit(benchmark::kMillisecond);
