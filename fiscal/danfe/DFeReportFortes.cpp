/*
 * Carries the values of a TOrtaDFeReport over to the report, printer, PDF filter and picture
 * objects a caller passes in, and fits text by measuring it. Nothing is kept between calls, so
 * each helper can be used alone. The two text helpers step through sizes or lengths against
 * report::textWidth until the width or a bound stops them.
 */
#include "DFeReportFortes.h"

#include "ReportError.h"
#include "TextoImpressao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ortaga::fiscal::danfe {

void TDFeReportFortes::AjustarReport(report::ReportForm& relatorio, const TOrtaDFeReport& config,
                                     report::ReportPrinter& impressora) {
    relatorio.showProgress = config.MostraStatus;
    relatorio.showPrintDialog = config.MostraSetup && !config.MostraPreview;
    if (config.NumCopias() <= 0)
        return;
    // The printer is settled before duplex and copies, so those calls act on the final choice.
    if (!config.Impressora.isEmpty() && config.Impressora != impressora.printerName()) {
        try {
            impressora.setPrinterName(config.Impressora);
        } catch (const report::ReportError&) {
            // Not in the system's list: the current printer stays.
        }
    }
    if (impressora.supportsDuplex())
        impressora.setDuplex(false);
    if (impressora.copies() != config.NumCopias())
        impressora.setCopies(config.NumCopias());
}

// Margins are in millimetres: Desenho divides them by kMmPorPx, so 10 becomes about 37.8 report
// pixels.
void TDFeReportFortes::AjustarMargem(report::ReportForm& relatorio, const TOrtaDFeReport& config) {
    relatorio.marginTop = config.MargemSuperior;
    relatorio.marginBottom = config.MargemInferior;
    relatorio.marginLeft = config.MargemEsquerda;
    relatorio.marginRight = config.MargemDireita;
}

void TDFeReportFortes::AjustarFiltroPDF(report::PdfFilter& filtro, const TOrtaDFeReport& config,
                                        const QString& arquivo) {
    QString nome = arquivo.trimmed();
    if (nome.isEmpty())
        throw report::ReportError(QStringLiteral("Erro ao gerar PDF. Arquivo não informado"));
    const int barra = int(qMax(nome.lastIndexOf(QLatin1Char('/')), nome.lastIndexOf(QLatin1Char('\\'))));
    if (barra < 0) {
        nome = QCoreApplication::applicationDirPath() + QLatin1Char('/') + nome;
    } else {
        // The separator stays in the folder, so "/a.pdf" yields "/" and not an empty path.
        const QString pasta = nome.left(barra + 1);
        if (!QDir().mkpath(pasta))
            throw report::ReportError(
                QStringLiteral("Erro ao gerar PDF. Diretório: %1 não pode ser criado").arg(pasta));
    }
    filtro.showProgress = config.MostraStatus;
    filtro.fileName = nome;
}

bool TDFeReportFortes::CarregarLogo(report::ImageControl& imagem, const QString& logo) {
    imagem.clear();
    if (logo.trimmed().isEmpty())
        return false;
    if (QFileInfo(logo).isFile())
        return imagem.loadFromFile(logo);
    // The setting may hold the picture itself.
    if (imagem.loadFromData(logo.toLatin1()))
        return true;
    imagem.clear();
    return false;
}

void TDFeReportFortes::AjustarLogo(report::ImageControl& imagem, const TExpandeLogoMarcaConfig& config) {
    imagem.scaled = config.Dimensionar;
    imagem.stretched = config.Esticar;
    // One value above 0 is enough to apply all four, zeros included; with none, the picture keeps
    // its place and size.
    if (config.Altura > 0 || config.Esquerda > 0 || config.Topo > 0 || config.Largura > 0) {
        imagem.top = config.Topo;
        imagem.left = config.Esquerda;
        imagem.height = config.Altura;
        imagem.width = config.Largura;
    }
}

void TDFeReportFortes::DiminuirFonteSeNecessario(report::MemoControl& memo, int tamanhoMinimo) {
    const int minimo = qMax(1, tamanhoMinimo);
    QFont fonte = memo.font;
    const QString texto = memo.lines.join(QLatin1Char('\n'));
    int tamanho = qRound(fonte.pointSizeF());
    // The minimum itself is taken unmeasured: from 10 with a minimum of 6, the sizes 10, 9, 8 and
    // 7 are tried, then 6 is used whether or not the text fits. A font already at or below the
    // minimum keeps its size.
    while (minimo < tamanho) {
        fonte.setPointSize(tamanho);
        if (report::textWidth(texto, fonte) <= memo.clientWidth)
            break;
        --tamanho;
    }
    memo.font.setPointSize(qMax(1, tamanho));
}

QString TDFeReportFortes::EspacejarTextoGrafico(const QString& texto, int largura, const QFont& fonte) {
    int n = int(texto.size());
    // Bounded: a font that draws nothing would never reach the width.
    const int limite = n + 10000;
    do {
        ++n;
    } while (n < limite && report::textWidth(PadSpace(texto, n), fonte) < largura);
    // The loop stops on the first length that reaches the width, so the one before it is the
    // answer: if 14 characters reach it, 13 are used.
    return PadSpace(texto, n - 1);
}

} // namespace ortaga::fiscal::danfe
