#pragma once

// The NF-e DANFE on A4 paper through the report layer: printed, previewed or written as PDF, one report
// per document. TfrlDANFeRL is the base of its report forms; the portrait layout (TfrlDANFeRLRetrato) is
// the one this program prints.

#include "OrtaNFeDANFEClass.h"
#include "OrtaNFeEventoClasses.h"
#include "PreparedReport.h"
#include "ReportControls.h"

#include <QColor>
#include <QList>
#include <functional>
#include <memory>

namespace ortaga::fiscal::danfe {

enum class TNomeFonte { nfTimesNewRoman, nfCourierNew, nfArial };

// Fonts of the A4 layouts.
class TFonte {
public:
    TNomeFonte Nome = TNomeFonte::nfTimesNewRoman;
    bool Negrito = false;
    int TamanhoFonteRazaoSocial = 8;
    int TamanhoFonteEndereco = 0; // 0 or less: 7
    int TamanhoFonteDemaisCampos = 8;
    int TamanhoFonteInformacoesComplementares = 8;
};

class TOrtaNFeDANFeRL : public TOrtaNFeDANFEClass {
public:
    TOrtaNFeDANFeRL() = default;

    QString MarcadAgua; // picture file printed as watermark over the items
    int LarguraCodProd = 54;
    TFonte Fonte;
    int AltLinhaComun = 30;
    int EspacoEntreProdutos = 7;
    bool AlternaCoresProdutos = false;
    int TamanhoLogoHeight = 0;
    int TamanhoLogoWidth = 0;
    int RecuoEndereco = 0;
    int RecuoEmpresa = 0;
    int RecuoLogo = 0;
    bool ImprimeContinuacaoDadosAdicionaisPrimeiraPagina = false;
    // Where prints go; the program's shared printer when none is set (not owned).
    report::ReportPrinter* ImpressoraRelatorio = nullptr;

    QString NomeClasse() const override { return QStringLiteral("TOrtaNFeDANFeRL"); }

    bool ExibeEAN() const { return m_exibeEAN; }
    // The portrait layout has no GTIN column: stays false there.
    virtual void SetExibeEAN(bool v);
    void SetTipoDANFE(TOrtaTipoImpressao v) override;

    // The document, or every document of the linked component, as one print job or one preview.
    void ImprimirDANFE(const TNFe* nfe) override;
    // One PDF file per document ("<key>-nfe.pdf" in PathPDF, or NomeDocumento); ArquivoPDF holds their
    // paths, one per line. Several documents under one chosen name get "-2", "-3" ... so none is lost.
    // Raises when a file cannot be written; ArquivoPDF then stays empty.
    void ImprimirDANFEPDF(const TNFe* nfe) override;
    using TOrtaDFeDANFeReport::ImprimirDANFEPDF;
    // Each event of the linked component's batch on its own print job or preview: with the given document,
    // or (none given) with the loaded document of the event's key when there is one.
    void ImprimirEVENTO(const TNFe* nfe) override;

    // The laid-out pages of one document, for printing (`pdf` false) or a PDF file.
    report::PreparedReport Preparar(const TNFe& nfe, bool pdf);
    // The laid-out pages of one event, with its document or none.
    report::PreparedReport PrepararEvento(const nfe::TInfEventoCollectionItem& evento, const TNFe* nfe);

    report::ReportPrinter& impressora() const {
        return ImpressoraRelatorio ? *ImpressoraRelatorio : report::ReportPrinter::shared();
    }

private:
    void conferirLayout() const;
    QList<const TNFe*> documentos(const TNFe* nfe) const;
    bool m_exibeEAN = false;
};

// Base of the A4 report forms: one document, its component, and the report's print and PDF settings.
class TfrlDANFeRL {
public:
    using Fabrica = std::function<std::unique_ptr<TfrlDANFeRL>(TOrtaNFeDANFeRL&, const TNFe&)>;

    TfrlDANFeRL(TOrtaNFeDANFeRL& danfe, const TNFe& nfe) : fpNFe(nfe), fpDANFe(danfe) {}
    virtual ~TfrlDANFeRL() = default;

    report::ReportForm RLNFe;
    report::PdfFilter RLPDFFilter1;
    const TNFe& fpNFe;
    TOrtaNFeDANFeRL& fpDANFe;
    QColor fpCorDestaqueProdutos = QColor(229, 229, 229);
    int fpAuxDiferencaPDF = 0; // left-aligned data fields are this much narrower in a PDF
    int fpQuantItens = 0;

    // Fills the form and lays out its pages (page numbers count from 1 in each document).
    virtual report::PreparedReport Preparar() = 0;

    // The documents' reports chained into one print job or one preview.
    static void Imprimir(const Fabrica& layout, TOrtaNFeDANFeRL& danfe, const QList<const TNFe*>& notas);
    static void SalvarPDF(const Fabrica& layout, TOrtaNFeDANFeRL& danfe, const TNFe& nfe,
                          const QString& arquivo);
};

} // namespace ortaga::fiscal::danfe
