// Times the slips' PDF at 100 and 1,000 Banco do Brasil slips: the pages laid out and written as the slip
// window writes them for the e-mail, beside the floor of the same texts, frames, lines and bars drawn by a
// plain QPdfWriter and QPainter loop at the same resolution.
#include "BancosCobranca.h"
#include "TitulosBench.h"
#include "uBoletos.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <optional>

namespace {

using namespace ortaga;
using namespace ortaga::financeiro;
using ortaga::report::PreparedItem;

// Input shared by both benchmarks: receivables numbered from 1, each with its printed texts
// computed here so that neither timed loop pays for them. At least one slip is required, because
// the customer is taken from the first.
EmissaoBoletos emissaoDe(int boletos) {
    EmissaoBoletos e;
    ConfiguracaoBoleta& cfg = e.configuracao;
    auto banco = std::make_shared<boleto::BancoDoBrasil>();
    cfg.banco = banco;
    cfg.cedente = boleto::bench::cedente();
    for (int i = 0; i < boletos; ++i) {
        BoletoEmitido b;
        b.receber = i + 1;
        b.titulo = boleto::bench::titulo(i);
        // An alias into b, so every change to the title has to come before b is appended below.
        boleto::Titulo& t = b.titulo;
        t.dataProcessamento = QDateTime(QDate(2026, 12, 17), QTime(10, 20, 30));
        t.localPagamento = QStringLiteral("PAGAVEL EM QUALQUER BANCO");
        t.mensagem = QStringLiteral("NAO RECEBER APOS O VENCIMENTO");
        // The order matters: the barcode is computed from the finished title, and the typeable
        // line from the barcode.
        b.codigoBarras = boleto::codigoBarras(*banco, cfg.cedente, t);
        b.linhaDigitavel = boleto::linhaDigitavel(b.codigoBarras);
        b.nossoNumero = banco->nossoNumeroImpresso(cfg.cedente, t);
        e.boletos << b;
    }
    e.cliente = e.boletos.first().titulo.sacado.nome;
    return e;
}

// The slips are built before the loop; each iteration covers both the layout by paginasBoletos and
// the PDF writing, over the same file.
void BM_BoletosPdf(benchmark::State& state) {
    const EmissaoBoletos e = emissaoDe(int(state.range(0)));
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("Boleto.pdf"));
    for (auto _ : state)
        paginasBoletos(e).writePdf(pdf);
    state.counters["bytes"] = double(QFile(pdf).size());
    // Counts slips, not iterations: 10 iterations of 100 slips report 1,000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The floor: the pages the path lays out, drawn plainly (frames stroked, bars and fills as filled rectangles,
// texts in their fonts) on a QPdfWriter at the same paper and resolution.
void BM_PisoBoletosPdf(benchmark::State& state) {
    // Laid out once outside the loop, so the floor times drawing and writing alone.
    const report::PreparedReport paginas = paginasBoletos(emissaoDe(int(state.range(0))));
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("Boleto.pdf"));
    // Dots per millimetre, about 23.62, so a 10 mm box is some 236 dots wide. The 600 must equal
    // the writer's resolution below.
    const double pontosPorMm = 600 / 25.4;
    const double folga = 0.5 * pontosPorMm; // the report layer's text padding
    const auto mm = [&](const QRectF& r) {
        return QRectF(r.x() * pontosPorMm, r.y() * pontosPorMm, r.width() * pontosPorMm,
                      r.height() * pontosPorMm);
    };
    for (auto _ : state) {
        QPdfWriter writer(pdf);
        // Paper and resolution are set before the painter starts, since starting it opens the
        // first page.
        writer.setPageLayout(paginas.pageLayout());
        writer.setResolution(600);
        writer.setTitle(paginas.name);
        writer.setCreator(QStringLiteral("Ortaga"));
        QPainter p(&writer);
        for (int i = 0; i < paginas.pageCount(); ++i) {
            // The painter already opened page one; calling this for it too would leave a blank
            // page in front.
            if (i > 0)
                writer.newPage();
            std::optional<QFont> atual; // a font is set only when it changes
            for (const PreparedItem& item : paginas.pages[i]) {
                const QRectF r = mm(item.rect);
                switch (item.kind) {
                case PreparedItem::Text: {
                    if (item.text.isEmpty())
                        break;
                    const report::TextStyle* fonte = item.style.get();
                    if (!atual || *atual != fonte->font) {
                        atual = fonte->font;
                        p.setFont(fonte->font);
                    }
                    p.setPen(fonte->color);
                    p.drawText(r.adjusted(folga, 0, -folga, 0),
                               fonte->align | (fonte->wrap ? Qt::TextWordWrap : Qt::TextSingleLine),
                               item.text);
                    break;
                }
                case PreparedItem::Rect:
                    // A fill without a frame, such as a bar, needs no pen.
                    if (item.fill.isValid() && item.penWidth <= 0) {
                        p.fillRect(r, item.fill);
                    } else {
                        // Never thinner than one dot: 0.02 mm would be 0.47 dots and becomes 1.
                        QPen caneta(Qt::black, std::max(1.0, item.penWidth * pontosPorMm));
                        caneta.setCapStyle(Qt::FlatCap);
                        p.setPen(caneta);
                        // A default QBrush paints nothing, leaving an unfilled frame hollow.
                        p.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush());
                        p.drawRect(r);
                    }
                    break;
                case PreparedItem::Line: {
                    QPen caneta(Qt::black, std::max(1.0, item.penWidth * pontosPorMm));
                    caneta.setCapStyle(Qt::FlatCap);
                    p.setPen(caneta);
                    // The rectangle's corners serve as the line's end points, so a zero height
                    // gives a horizontal line.
                    p.drawLine(r.topLeft(), r.bottomRight());
                    break;
                }
                case PreparedItem::Image:
                    p.drawImage(r, item.image);
                    break;
                }
            }
        }
        // Finishes the document inside the timed iteration.
        p.end();
    }
    state.counters["bytes"] = double(QFile(pdf).size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_BoletosPdf)->Arg(100)->Arg(1000)->ArgName("boletos")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PisoBoletosPdf)->Arg(100)->Arg(1000)->ArgName("boletos")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Must precede QApplication, which picks its platform plugin while being constructed; no
    // display is then needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
