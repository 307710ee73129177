#pragma once

// The DAMDFE, A4 portrait: the printed auxiliary document that travels with the cargo. Each document is
// laid out on its own pages (its "FOLHA" counts from 1): the issuer band with the QR code on every page,
// the control band (modal, totals, protocol, Code 128 of the key) and the road band on the first page
// only, the vessel band of a waterway manifest on every page, the list of carried documents flowing over
// the pages under its titles repeated on each, and the observation footer with the status notices on the
// first page only. Pages are drawn into PDF; printing sends that PDF to a CUPS queue, or shows the pages in
// the preview the program hands over (Previa) while MostraPreview is on. The events of the component's
// request (cancellation, closing, driver inclusion) print one page each.

#include "DesenhoDocumento.h"
#include "OrtaMDFe.h"
#include "OrtaMDFeEvento.h"

#include <QDateTime>
#include <QIODevice>
#include <QList>

namespace ortaga::fiscal::mdfe {

class TOrtaMDFeDAMDFeRL : public TOrtaMDFeDAMDFeClass {
public:
    // Print options.
    QString Impressora; // CUPS queue; empty: the default one
    int NumCopias = 1;
    QString Logo; // a picture file, or the picture's bytes as text
    bool ExpandeLogoMarca = false;
    QString Sistema;
    QString Usuario;
    QString Site;
    QString Email;
    double MargemSuperior = 5; // mm
    double MargemInferior = 5;
    double MargemEsquerda = 5;
    double MargemDireita = 5;
    QString PathPDF; // folder of the PDF files; empty: "pdf" beside the program
    // PDF files go into the issuer and date subfolders of the file settings (the list's first manifest).
    bool UsaSeparadorPathPDF = false;
    QString NomeDocumento; // replaces the key-based file name when set
    // Printer of the PDF file on CUPS: the program and its arguments before the file ("lp").
    QString ComandoImpressao = QStringLiteral("lp");
    // Printing shows the pages through Previa instead, when both are set.
    bool MostraPreview = true;
    impressao::MostrarPrevia Previa;

    // Layout options.
    QString ProtocoloMDFe; // replaces the protocol line of a normally issued document
    bool MDFeCancelada = false;
    bool MDFeEncerrado = false;
    bool ImprimeRelacaoDFe = true;
    bool ExibirMunicipioDescarregamento = false;
    QString CaractereQuebraDeLinha() const;
    // Printed in the footer; a null value is the moment of printing.
    QDateTime DataHoraImpressao;

    void ImprimirDAMDFe(const TMDFe* mdfe = nullptr) override;
    void ImprimirDAMDFePDF(const TMDFe* mdfe = nullptr) override;
    void ImprimirDAMDFePDF(QIODevice* stream, const TMDFe* mdfe = nullptr) override;

    // The PDF of the documents one after the other; raises "Nenhum relatorio foi inicializado." for none.
    QByteArray GerarPDF(const QList<const TMDFe*>& documentos) const;

    // The component's events in one job, a page each; nothing without events.
    void ImprimirEVENTO(const TMDFe* mdfe = nullptr) override;
    // One "<Id digits>-procEventoMDFe.pdf" per event; ArquivoPDF holds the names joined by CR LF.
    void ImprimirEVENTOPDF(const TMDFe* mdfe = nullptr) override;
    // One PDF of all the events into the stream.
    void ImprimirEVENTOPDF(QIODevice* stream, const TMDFe* mdfe = nullptr) override;
    using ParesEventos = QList<std::pair<const TInfEventoCollectionItem*, const TMDFe*>>;
    QByteArray GerarPDFEventos(const ParesEventos& eventos) const;

    // The PDF folder: PathPDF, with the subfolders of the first manifest when UsaSeparadorPathPDF is on.
    QString GetSeparadorPathPDF(const QString& pasta) const;
    QString PastaPDF() const;

private:
    QList<const TMDFe*> documentos(const TMDFe* mdfe) const;
    ParesEventos paresEventos(const TMDFe* mdfe) const;
    bool comPrevia() const;
    void desenharEventos(impressao::Folhas& folhas, const ParesEventos& eventos) const;
};

namespace damdfe {

// Code 128 subset C of an even count of digits as module widths (bar, space, bar, ...), quiet zones
// excluded; empty for other text.
QList<int> Code128C(const QString& digitos);
// Vehicle plate as printed: "ABC-1234" for the old pattern, the Mercosul one as it is.
QString FormatarPlaca(const QString& placa);
// The lines of the document list of one unloading municipality (pairs of entries per line).
QStringList LinhasDocumentos(const TMDFe& mdfe, int municipio, bool comTitulo);
// The event printout's title line ("CANCELAMENTO DO MDF-E", ...).
QString TituloEvento(TOrtaTipoEvento tipo);
// The heading and lines of the event's description band; empty heading for a kind without one.
std::pair<QString, QStringList> DescricaoEvento(const TInfEvento& ev);

} // namespace damdfe

} // namespace ortaga::fiscal::mdfe
