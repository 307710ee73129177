#pragma once

// The NFC-e DANFE drawn as a report on a narrow continuous roll (80 mm by default): previewed, printed or
// written as PDF. Two layouts: the sale receipt and the cancellation receipt.

#include "OrtaNFeDANFEClass.h"
#include "PreparedReport.h"
#include "ReportControls.h"

#include <QFont>

namespace ortaga::fiscal::danfe {

class TOrtaNFeDANFCeFortes : public TOrtaNFeDANFCEClass {
public:
    TOrtaNFeDANFCeFortes();

    QFont FonteLinhaItem; // item lines and their adjustments
    int TamanhoLogoWidth = 77;
    int TamanhoLogoHeight = 50;
    // Where prints go; the program's shared printer when none is set (not owned).
    report::ReportPrinter* ImpressoraRelatorio = nullptr;

    QString NomeClasse() const override { return QStringLiteral("TOrtaNFeDANFCeFortes"); }

    // The document given, or the first of the linked component; raises "Componente OrtaNFe não atribuído"
    // with neither.
    void ImprimirDANFE(const TNFe* nfe) override;
    void ImprimirDANFECancelado(const TNFe* nfe) override;
    void ImprimirEVENTO(const TNFe* nfe) override { ImprimirDANFECancelado(nfe); }
    // The sale receipt as PDF ("<key>-nfe.pdf" in PathPDF, or NomeDocumento); with no document, one file per
    // document of the linked component (the same chosen name gets "-2", "-3" ...). Raises when the receipt
    // cannot be prepared or written; ArquivoPDF then stays empty.
    void ImprimirDANFEPDF(const TNFe* nfe) override;
    using TOrtaDFeDANFeReport::ImprimirDANFEPDF;

    // The laid-out roll of one document (one page as long as the receipt).
    report::PreparedReport Preparar(const TNFe& nfe, bool cancelamento);
    // What the QR code holds and the consultation address printed above the key.
    QString DadosQRCode(const TNFe& nfe) const;
    QString UrlConsulta(const TNFe& nfe) const;

private:
    const TNFe& documento(const TNFe* nfe) const;
    void imprimir(const TNFe& nfe, bool cancelamento);
    report::ReportPrinter& impressora() const {
        return ImpressoraRelatorio ? *ImpressoraRelatorio : report::ReportPrinter::shared();
    }
};

} // namespace ortaga::fiscal::danfe
