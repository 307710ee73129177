#pragma once

// The steps every fiscal print drawn on the report layer repeats: print settings carried over to the
// report, the printer and the PDF export, the logo loaded and placed, a text's font shrunk until it fits,
// and a label's text spaced out to a drawing width.

#include "OrtaDFeReport.h"
#include "ReportControls.h"

#include <QFont>

namespace ortaga::fiscal::danfe {

class TDFeReportFortes {
public:
    TDFeReportFortes() = delete;

    // Progress window and print dialog (never together with the preview); with copies above 0 also the
    // printer by name (an unknown name keeps the current printer), duplex off and the copies.
    static void AjustarReport(report::ReportForm& relatorio, const TOrtaDFeReport& config,
                              report::ReportPrinter& impressora = report::ReportPrinter::shared());
    static void AjustarMargem(report::ReportForm& relatorio, const TOrtaDFeReport& config);
    // Checks and completes the file name (a bare name goes into the program's folder) and creates its
    // folder. Raises "Erro ao gerar PDF. ..." and leaves the filter alone when it cannot.
    static void AjustarFiltroPDF(report::PdfFilter& filtro, const TOrtaDFeReport& config,
                                 const QString& arquivo);
    // The logo from a file, or from the text itself taken as the picture's bytes; false and an empty
    // picture when there is none or it is no picture.
    static bool CarregarLogo(report::ImageControl& imagem, const QString& logo);
    static void AjustarLogo(report::ImageControl& imagem, const TExpandeLogoMarcaConfig& config);
    // Lowers the memo's font a point at a time until its text fits its width or the minimum is reached.
    static void DiminuirFonteSeNecessario(report::MemoControl& memo, int tamanhoMinimo);
    // The text justified (its "|" widened into spaces) to the most characters that still draw narrower
    // than `largura` pixels in the font.
    static QString EspacejarTextoGrafico(const QString& texto, int largura, const QFont& fonte);
};

} // namespace ortaga::fiscal::danfe
