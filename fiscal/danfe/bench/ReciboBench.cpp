/*
 * Measures how long a 50-item NFC-e takes to become ESC/POS bytes, in three cuts: from XML text,
 * from a document already read, and from a receipt already composed. All three use the same
 * generated XML and the same Montagem setup, so the differences between their times show the share
 * of reading and of composing.
 */
#include "Formatos.h"
#include "OrtaNFeDANFeESCPOS.h"
#include "OrtaNFeNotasFiscais.h"

#include <QFile>
#include <benchmark/benchmark.h>

using namespace ortaga::fiscal;
using namespace ortaga::fiscal::danfe;
using namespace ortaga::fiscal::nfe;

namespace {

// The test NFC-e with its first item repeated to 50 items.
QString nfce50() {
    // An unreadable file yields an empty text, not an error.
    QFile f(QStringLiteral(ORTAGA_DANFE_DADOS "/nfce-autorizada.xml"));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    QString xml = QString::fromUtf8(f.readAll());
    const qsizetype ini = xml.indexOf(QLatin1String("<det nItem=\"1\">"));
    const qsizetype fim = xml.indexOf(QLatin1String("<total>"));
    // The 6 is the length of "</det>", so the closing tag is part of the copied item.
    const QString det = xml.mid(ini, xml.indexOf(QLatin1String("</det>"), ini) + 6 - ini);
    QString itens;
    for (int i = 1; i <= 50; ++i) {
        QString d = det;
        itens += d.replace(QLatin1String("nItem=\"1\""), QStringLiteral("nItem=\"%1\"").arg(i));
    }
    // Everything between the first item and the totals gives way to the copies; the totals
    // themselves remain those of the original document.
    return xml.left(ini) + itens + xml.mid(fim);
}

struct Montagem {
    ortaga::pos::TOrtaPosPrinter impressora;
    TOrtaNFeDANFeESCPOS danfe;
    QByteArray bytes;
    Montagem() {
        ortaga::forcarFormatosBrasileiros();
        impressora.setModelo(ortaga::pos::TOrtaPosPrinterModelo::ppEscPosEpson);
        impressora.setPorta(QStringLiteral("file:/dev/null"));
        // The hook captures this object, so a Montagem must stay where it was built. Each call
        // replaces the bytes, leaving only the latest block for the counter.
        impressora.OnEnviarStringDevice = [this](const QByteArray& b, bool& tratado) {
            bytes = b;
            tratado = true;
        };
        impressora.Ativar();
        danfe.PosPrinter = &impressora;
        danfe.ImprimeNomeFantasia = true;
        danfe.ImprimeQRCodeLateral = true;
        danfe.ImprimeEmUmaLinha = true;
        danfe.ViaConsumidor = true;
    }
};

// XML text to ESC/POS bytes: read the document, compose the receipt, translate it.
void BM_NFCe50XmlParaEscPos(benchmark::State& state) {
    const QString xml = nfce50();
    Montagem m;
    for (auto _ : state) {
        // Created inside the loop, so building and destroying the component count in the measured
        // time.
        TOrtaNFe nfe;
        nfe.NotasFiscais().LoadFromString(xml);
        m.danfe.ImprimirDANFE(&nfe.NotasFiscais()[0].NFe());
        benchmark::DoNotOptimize(m.bytes.data());
    }
    state.counters["bytes"] = double(m.bytes.size());
}
BENCHMARK(BM_NFCe50XmlParaEscPos)->Unit(benchmark::kMicrosecond);

// Floor: the printer alone translating the receipt already composed.
void BM_PisoImpressoraSo(benchmark::State& state) {
    Montagem m;
    TOrtaNFe nfe;
    nfe.NotasFiscais().LoadFromString(nfce50());
    // Composed once outside the loop, which leaves only buffering and translation to be timed.
    const QStringList pecas = m.danfe.MontarDANFE(&nfe.NotasFiscais()[0].NFe());
    for (auto _ : state) {
        for (const QString& p : pecas)
            m.impressora.AdicionarLinhaBuffer(p);
        m.impressora.Imprimir();
        benchmark::DoNotOptimize(m.bytes.data());
    }
}
BENCHMARK(BM_PisoImpressoraSo)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// The same with the document already read: what the DANFE itself adds to the printer's work.
void BM_NFCe50ModeloParaEscPos(benchmark::State& state) {
    Montagem m;
    TOrtaNFe nfe;
    nfe.NotasFiscais().LoadFromString(nfce50());
    for (auto _ : state) {
        m.danfe.ImprimirDANFE(&nfe.NotasFiscais()[0].NFe());
        benchmark::DoNotOptimize(m.bytes.data());
    }
}
BENCHMARK(BM_NFCe50ModeloParaEscPos)->Unit(benchmark::kMicrosecond);

} // namespace
