#pragma once

// The NFC-e DANFE on an A4 page through the report layer: printed, previewed or written as PDF.

#include "OrtaNFeDANFEClass.h"
#include "PreparedReport.h"
#include "ReportControls.h"

namespace ortaga::fiscal::danfe {

class TOrtaNFeDANFCeFortesA4 : public TOrtaNFeDANFCEClass {
public:
    TOrtaNFeDANFCeFortesA4() = default;

    QString FonteTributos; // source of the approximate taxes (IBPT)
    QString ChaveTributos; // its key
    // Where prints go; the program's shared printer when none is set (not owned).
    report::ReportPrinter* ImpressoraRelatorio = nullptr;

    QString NomeClasse() const override { return QStringLiteral("TOrtaNFeDANFCeFortesA4"); }

    // The document given, or the first of the linked component.
    void ImprimirDANFE(const TNFe* nfe) override;
    // One PDF per document ("<key>[-cancelado]-nfe.pdf" in PathPDF, or NomeDocumento with ".pdf"; the same
    // name again gets "-2", "-3" ...); ArquivoPDF holds their paths, one per line. Raises when a receipt
    // cannot be prepared or written.
    void ImprimirDANFEPDF(const TNFe* nfe) override;
    using TOrtaDFeDANFeReport::ImprimirDANFEPDF;

    report::PreparedReport Preparar(const TNFe& nfe);
    // The fourth line of the separate taxes ("pelos produtos :" ...) and the tax sentence of trbNormal.
    QString RotuloTributosSeparados() const;
    QString FraseTributos() const;

private:
    report::ReportPrinter& impressora() const {
        return ImpressoraRelatorio ? *ImpressoraRelatorio : report::ReportPrinter::shared();
    }
};

} // namespace ortaga::fiscal::danfe
