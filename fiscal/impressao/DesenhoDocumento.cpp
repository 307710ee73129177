/*
 * Builds the images and pages of printed fiscal documents and hands a finished PDF to the print
 * command. Desenho draws through a QPainter in units of 96 per inch; the PDF pages and the preview
 * pictures each scale their painter to that unit, so the same drawing code serves both. A page set
 * is used in order: painter, novaPagina between pages, then fim, which closes the painter and
 * returns the result. The barcode and QR functions give a null image for input they cannot encode,
 * and Desenho skips null images.
 */
#include "DesenhoDocumento.h"

#include "OrtaException.h"
#include "OrtaUtil.h"

#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryFile>
#include <qrencode.h>

namespace ortaga::fiscal::impressao {

namespace {
// Dots per inch of the PDF; painter() scales by 300 / 96 = 3.125 to get back to form units.
constexpr int kResolucaoPDF = 300;
}

// Each pair of digits becomes one symbol value, which is also the index of its widths in kPadroes.
// "1234" gives 105 (start), 12, 34, the check symbol and 106 (stop).
QList<int> Code128C(const QString& digitos) {
    static const char* const kPadroes[] = {
        "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
        "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
        "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
        "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
        "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
        "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
        "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
        "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
        "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
        "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
        "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};
    if (digitos.isEmpty() || digitos.size() % 2 != 0 || !OrtaUtil::StrIsNumber(digitos))
        return {};
    QList<int> valores{105}; // start C
    for (qsizetype i = 0; i < digitos.size(); i += 2)
        valores << digitos.mid(i, 2).toInt();
    // The check symbol weighs each value by its position, with the start counted once: for "1234",
    // 105 + 1*12 + 2*34 = 185, and 185 % 103 = 82.
    int soma = valores[0];
    for (qsizetype i = 1; i < valores.size(); ++i)
        soma += int(i) * valores[i];
    valores << soma % 103 << 106;
    QList<int> larguras;
    for (int v : valores)
        for (const char* c = kPadroes[v]; *c; ++c)
            larguras << (*c - '0');
    return larguras;
}

QImage ImagemCode128(const QString& digitos) {
    const QList<int> larguras = Code128C(digitos);
    if (larguras.isEmpty())
        return QImage();
    // The 20 extra modules are the quiet zones, 10 on each side, which is why drawing starts at x
    // = 10 * escala. "1234" takes 57 modules, so the image is 77 * 4 = 308 pixels wide.
    int modulos = 20;
    for (int w : larguras)
        modulos += w;
    const int escala = 4;
    QImage img(modulos * escala, 60, QImage::Format_RGB32);
    img.fill(Qt::white);
    int x = 10 * escala;
    bool barra = true;
    for (int w : larguras) {
        if (barra)
            for (int i = 0; i < w * escala; ++i)
                for (int y = 0; y < img.height(); ++y)
                    img.setPixel(x + i, y, qRgb(0, 0, 0));
        x += w * escala;
        barra = !barra;
    }
    return img;
}

QImage ImagemQRCode(const QString& texto) {
    const QByteArray utf8 = texto.toUtf8();
    // Version 0 lets the library pick the smallest symbol that holds the text. The result belongs
    // to this function until QRcode_free.
    QRcode* qr = QRcode_encodeString8bit(utf8.constData(), 0, QR_ECLEVEL_M);
    if (!qr)
        return QImage();
    const int borda = 4, escala = 8;
    const int lado = (qr->width + 2 * borda) * escala;
    QImage img(lado, lado, QImage::Format_RGB32);
    img.fill(Qt::white);
    // Only the lowest bit of each byte tells dark from light; the other bits describe the module's
    // role.
    for (int y = 0; y < qr->width; ++y)
        for (int x = 0; x < qr->width; ++x)
            if (qr->data[y * qr->width + x] & 1)
                for (int dy = 0; dy < escala; ++dy)
                    for (int dx = 0; dx < escala; ++dx)
                        img.setPixel((x + borda) * escala + dx, (y + borda) * escala + dy, qRgb(0, 0, 0));
    QRcode_free(qr);
    return img;
}

// An existing file wins. Other text is taken as picture data, one byte per character, so a path to
// a missing file normally ends as a null image.
QImage CarregarLogo(const QString& logo) {
    QImage img;
    if (logo.isEmpty())
        return img;
    if (QFileInfo::exists(logo))
        img.load(logo);
    else
        img.loadFromData(logo.toLatin1());
    return img;
}

double MmParaUnidades(double mm) {
    return mm * 96.0 / 25.4;
}

void ImprimirPDF(const QByteArray& pdf, const QString& comando, const QString& impressora, int copias,
                 const QString& documento) {
    QTemporaryFile arquivo(QDir::tempPath() + QStringLiteral("/impressao-XXXXXX.pdf"));
    // The flush matters because another process reads the file by name, and an unflushed tail
    // would be missing from the print.
    if (!arquivo.open() || arquivo.write(pdf) != pdf.size() || !arquivo.flush())
        throw EOrtaException(QStringLiteral("Não foi possível preparar a impressão do %1.").arg(documento));
    // The queue name and the file go as separate arguments: nothing is read by a shell.
    QStringList args;
    if (!impressora.trimmed().isEmpty())
        args << QStringLiteral("-d") << impressora.trimmed();
    // "--" ends the options, so the file name cannot be taken for one. A count of zero or less
    // prints one copy.
    args << QStringLiteral("-n") << QString::number(qMax(1, copias)) << QStringLiteral("--")
         << arquivo.fileName();
    QProcess lp;
    lp.start(comando, args);
    // The wait must stay inside this function: the temporary file is deleted when arquivo goes out
    // of scope. A command that does not start, or runs past 60 seconds, also counts as a failure.
    if (!lp.waitForFinished(60000) || lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0)
        throw EOrtaException(
            QStringLiteral("Falha ao imprimir o %1: %2")
                .arg(documento, QString::fromLocal8Bit(lp.readAllStandardError()).trimmed()));
}

FolhasPDF::FolhasPDF(const QPageLayout& layout, const QString& titulo, const QString& criador)
    : m_buffer(&m_bytes) {
    m_buffer.open(QIODevice::WriteOnly);
    m_w = std::make_unique<QPdfWriter>(&m_buffer);
    m_w->setPageLayout(layout);
    m_w->setResolution(kResolucaoPDF);
    if (!titulo.isEmpty())
        m_w->setTitle(titulo);
    if (!criador.isEmpty())
        m_w->setCreator(criador);
}

// Defined here because the header only declares QPdfWriter, and unique_ptr needs the full type to
// delete it.
FolhasPDF::~FolhasPDF() = default;

// The painter is created on first use, after the constructor has set the layout and resolution its
// scale relies on.
QPainter& FolhasPDF::painter() {
    if (!m_p) {
        m_p = std::make_unique<QPainter>(m_w.get());
        m_p->scale(double(kResolucaoPDF) / 96.0, double(kResolucaoPDF) / 96.0);
    }
    return *m_p;
}

void FolhasPDF::novaPagina() {
    painter();
    m_w->newPage();
}

QByteArray FolhasPDF::fim() {
    painter(); // a document without a drawn page still gets its one page
    // The painter has to end before the writer it draws on is destroyed, and the bytes are
    // complete only after that. Nothing may be drawn after fim, as m_w is gone.
    m_p.reset();
    m_w.reset();
    return m_bytes;
}

FolhasImagem::FolhasImagem(const QPageLayout& layout, int pontosPorPolegada)
    : m_mm(layout.fullRect(QPageLayout::Millimeter).size()), m_dpi(pontosPorPolegada) {
    comecar();
}

FolhasImagem::~FolhasImagem() {
    if (m_p.isActive())
        m_p.end();
}

// Adds a white page and starts painting on it. The painter points at the image inside m_paginas,
// so it must be ended before the list grows; novaPagina does this. A4 at 144 dpi gives 1191 by
// 1684 pixels and a scale of 1.5.
void FolhasImagem::comecar() {
    const QSize px(qRound(m_mm.width() / 25.4 * m_dpi), qRound(m_mm.height() / 25.4 * m_dpi));
    QImage pagina(px, QImage::Format_RGB32);
    pagina.setDotsPerMeterX(qRound(m_dpi / 0.0254));
    pagina.setDotsPerMeterY(qRound(m_dpi / 0.0254));
    pagina.fill(Qt::white);
    m_paginas.append(pagina);
    m_p.begin(&m_paginas.last());
    m_p.setRenderHint(QPainter::Antialiasing);
    m_p.setRenderHint(QPainter::TextAntialiasing);
    m_p.scale(double(m_dpi) / 96.0, double(m_dpi) / 96.0);
}

QPainter& FolhasImagem::painter() {
    return m_p;
}

void FolhasImagem::novaPagina() {
    m_p.end();
    comecar();
}

PaginasPrevia FolhasImagem::fim(const QString& titulo) {
    if (m_p.isActive())
        m_p.end();
    return PaginasPrevia{titulo, m_mm, m_paginas};
}

void Desenho::texto(double x, double y, double w, double h, const QString& s, int px, bool negrito,
                    int alinhamento, QColor cor, bool quebra, bool monoespacado) {
    QFont f(monoespacado ? QStringLiteral("Courier New") : QStringLiteral("Arial"));
    if (monoespacado)
        f.setStyleHint(QFont::Monospace);
    f.setPixelSize(px);
    f.setBold(negrito);
    m_p.setFont(f);
    m_p.setPen(cor);
    m_p.drawText(QRectF(m_x0 + x, m_y0 + y, w, h), alinhamento | (quebra ? Qt::TextWordWrap : 0), s);
}

// A border of 0 means no outline, and an invalid colour, the default, means no fill.
void Desenho::caixa(double x, double y, double w, double h, QColor fundo, double borda) {
    m_p.setPen(borda > 0 ? QPen(Qt::black, borda) : QPen(Qt::NoPen));
    m_p.setBrush(fundo.isValid() ? QBrush(fundo) : QBrush(Qt::NoBrush));
    m_p.drawRect(QRectF(m_x0 + x, m_y0 + y, w, h));
    m_p.setBrush(Qt::NoBrush);
}

void Desenho::linha(double x1, double y1, double x2, double y2, QColor cor, double largura) {
    m_p.setPen(QPen(cor, largura));
    m_p.drawLine(QPointF(m_x0 + x1, m_y0 + y1), QPointF(m_x0 + x2, m_y0 + y2));
}

void Desenho::imagem(double x, double y, double w, double h, const QImage& img, bool manterProporcao) {
    if (img.isNull())
        return;
    QRectF r(m_x0 + x, m_y0 + y, w, h);
    if (manterProporcao) {
        // The picture keeps its shape and is centred: 200 by 100 in a 50 by 50 box is drawn 50 by
        // 25, starting 12.5 below the top.
        const QSizeF s = QSizeF(img.size()).scaled(r.size(), Qt::KeepAspectRatio);
        r = QRectF(r.center().x() - s.width() / 2, r.center().y() - s.height() / 2, s.width(), s.height());
    }
    m_p.save();
    // Without smoothing, the edges of bars and QR modules stay sharp when scaled.
    m_p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    m_p.drawImage(r, img);
    m_p.restore();
}

} // namespace ortaga::fiscal::impressao
