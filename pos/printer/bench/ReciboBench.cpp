#include "OrtaPosPrinter.h"

#include <QString>
#include <benchmark/benchmark.h>

using namespace ortaga::pos;

namespace {

// A 200-line sale receipt in the tag language: header, items with bold and right-aligned blocks, totals.
QString recibo200() {
    QString t = QStringLiteral("</zera></ce><e><n>MERCADINHO SÃO JOSÉ</n></e>\n"
                               "</ae><c>Rua das Acácias, 120 - Centro - Maringá/PR</c>\n"
                               "</linha_simples>\n");
    for (int i = 1; i <= 196; ++i)
        t += QStringLiteral("<n>%1</n> AÇÚCAR CRISTAL 1KG UNIÃO   <ad>2 x 4,59 = 9,18</ad>\n")
                 .arg(i, 3, 10, QLatin1Char('0'));
    t += QStringLiteral("</linha_dupla>\n<e>TOTAL R$ <ad>1.799,28</ad></e>\n</corte_total>");
    return t;
}

struct Impressora {
    TOrtaPosPrinter p;
    QByteArray bytes;
    Impressora() {
        p.setModelo(TOrtaPosPrinterModelo::ppEscPosEpson);
        p.setPorta(QStringLiteral("file:/dev/null"));
        p.OnEnviarStringDevice = [this](const QByteArray& b, bool& tratado) {
            bytes = b;
            tratado = true;
        };
        p.Ativar();
    }
};

// Receipt text to ESC/POS bytes with logging off, as at the till.
void BM_Recibo200Linhas(benchmark::State& state) {
    const QString texto = recibo200();
    Impressora m;
    for (auto _ : state) {
        m.p.Imprimir(texto);
        benchmark::DoNotOptimize(m.bytes.data());
    }
    state.counters["bytes"] = double(m.bytes.size());
}
BENCHMARK(BM_Recibo200Linhas)->Unit(benchmark::kMicrosecond);

// Floor: the same text only converted to 8 bits and copied once.
void BM_Recibo200LinhasPiso(benchmark::State& state) {
    const QString texto = recibo200();
    for (auto _ : state) {
        QByteArray b = texto.toLatin1();
        benchmark::DoNotOptimize(b.data());
    }
}
BENCHMARK(BM_Recibo200LinhasPiso)->Unit(benchmark::kMicrosecond);

} // namespace
