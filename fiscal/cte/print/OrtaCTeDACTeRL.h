#pragma once

// The DACTE, A4 portrait: the printed auxiliary document of a CT-e (model 57) or CT-e OS (model 67). Each
// document gets its own pages (its "FOLHA" counts from 1): the identification band on every page; the
// receipt stub, parties, cargo, values, observations, modal and reserved bands on the first page; the list
// of carried documents on the first page (ten rows) and on continuation pages (59 rows each). Pages are
// drawn into PDF; printing sends that PDF to a CUPS queue, or shows the pages in the preview the program
// hands over (Previa) while MostraPreview is on.

#include "DesenhoDocumento.h"
#include "OrtaCTe.h"
#include "OrtaCTeClasses.h"
#include "OrtaCTeEventos.h"

#include <QDateTime>
#include <QList>
#include <QRectF>
#include <QStringList>

#include <array>

namespace ortaga::fiscal::cte {

class TOrtaCTeDACTeRL;
namespace dacte {
struct Faixa;
QList<Faixa> Faixas(const TOrtaCTeDACTeRL& impressora, const TCTe& cte);
} // namespace dacte

class TOrtaCTeDACTeRL : public TOrtaCTeDACTeBase {
public:
    TOrtaCTeDACTeRL() = default;
    ~TOrtaCTeDACTeRL() override;
    TOrtaCTeDACTeRL(const TOrtaCTeDACTeRL&) = delete;
    TOrtaCTeDACTeRL& operator=(const TOrtaCTeDACTeRL&) = delete;

    // Links both ways: the component's DACTE becomes this printer; the previous component is unlinked.
    void SetOrtaCTE(TOrtaCTe* componente);
    TOrtaCTe* OrtaCTE() const { return m_cte; }

    // Print options.
    QString Impressora; // CUPS queue; empty: the default one
    int NumCopias = 1;
    QString Logo; // a picture file, or the picture's bytes as text
    bool ExpandeLogoMarca = false;
    QString MarcadAgua; // picture file printed behind the parties band (and the event's taker band)
    QString Sistema;
    QString Usuario;
    QString Site;
    QString Email;
    double MargemSuperior = 5; // mm
    double MargemInferior = 5;
    double MargemEsquerda = 7;
    double MargemDireita = 5;
    QString PastaPDF; // folder of the PDF files; empty: "pdf" beside the program
    bool UsaSeparadorPathPDF = false;
    QString NomeDocumento; // replaces the key-based file name when set
    QString ArquivoPDF;    // the last file written
    // Printer of the PDF file on CUPS: the program and its arguments before the file ("lp").
    QString ComandoImpressao = QStringLiteral("lp");
    // Printing shows the pages through Previa instead, when both are set.
    bool MostraPreview = true;
    impressao::MostrarPrevia Previa;

    // Layout options.
    TPosReciboLayout PosCanhotoLayout = TPosReciboLayout::prlPadrao;
    TPosRecibo PosCanhoto = TPosRecibo::prCabecalho;
    bool ImprimirHoraSaida = false;
    TOrtaTipoImpressao TipoImpressao = TOrtaTipoImpressao::tiSemGeracao;
    TpcnTamanhoPapel TamanhoPapel = TpcnTamanhoPapel::tpA4;
    bool Cancelada = false;
    bool ExibeResumoCanhoto = false;
    bool EPECEnviado = false;
    // A5 only: replaces the protocol line (for EPEC, the registration number). Kept per printer.
    QString ProtocoloCTe;
    // Printed in the closing line; a null value is the moment of printing.
    QDateTime DataHoraImpressao;

    QString CaractereQuebraDeLinha() const;

    TOrtaTipoImpressao TipoDACTE() const override { return TipoImpressao; }
    QString PathPDF() const override;
    QString UltimoArquivoPDF() const override { return ArquivoPDF; }
    void ImprimirDACTe(const TCTe* cte) override;
    void ImprimirDACTePDF(const TCTe* cte) override;
    // Without a CT-e, one PDF holding every CT-e of the list, each with its own page count.
    void ImprimirDACTePDF(QByteArray& pdf, const TCTe* cte) override;

    // The PDF of the documents one after the other (A5 when TamanhoPapel says so); raises "Nenhum relatorio
    // foi inicializado." for none.
    QByteArray GerarPDF(const QList<const TCTe*>& documentos) const;

    using ParesEventos = QList<std::pair<const TInfEventoCollectionItem*, const TCTe*>>;
    // Event printouts, one page per event of the request, all in one job. Each event goes with `cte` when
    // given or when the component's list is empty, else with the list's CT-e of the event's key (or none).
    void ImprimirEVENTO(const TEventoCTe& eventos, const TCTe* cte = nullptr);
    // One "<Id digits>-procEventoCTe.pdf" per event; ArquivoPDF holds the names joined by CR LF.
    void ImprimirEVENTOPDF(const TEventoCTe& eventos, const TCTe* cte = nullptr);
    // One PDF holding the events; with `cte`, only the first event of its key (or else the first event).
    void ImprimirEVENTOPDF(QByteArray& pdf, const TEventoCTe& eventos, const TCTe* cte = nullptr);
    QByteArray GerarPDFEventos(const ParesEventos& eventos, bool comMargens = true) const;
    // The same on the linked component's event request (EventoCTe).
    void ImprimirEVENTO(const TCTe* cte) override;
    void ImprimirEVENTOPDF(const TCTe* cte) override;
    void ImprimirEVENTOPDF(QByteArray& pdf, const TCTe* cte) override;

    // The number-voiding printout of a request and its answer.
    void ImprimirINUTILIZACAO(const TinutCTe& inut, const TRetInutCTe& ret);
    // "<Id digits>-procInutCTe.pdf"; ArquivoPDF holds its name.
    void ImprimirINUTILIZACAOPDF(const TinutCTe& inut, const TRetInutCTe& ret, const TCTe* cte = nullptr);
    QByteArray GerarPDFInutilizacao(const TinutCTe& inut, const TRetInutCTe& ret,
                                    const TCTe* cte = nullptr) const;
    // The same on the linked component's voiding request (InutCTe) and its voiding service's answer.
    void ImprimirINUTILIZACAO(const TCTe* cte) override;
    void ImprimirINUTILIZACAOPDF(const TCTe* cte) override;
    // The answer of the component's last voiding; the request's own values while none came.
    static TRetInutCTe RespostaInutilizacao(TOrtaCTe& componente);

private:
    // `faixas`, when given, receives the bands of the A4 pages as they are laid out.
    QByteArray gerarPDF(const QList<const TCTe*>& documentos, bool a5,
                        QList<dacte::Faixa>* faixas = nullptr) const;
    friend QList<dacte::Faixa> dacte::Faixas(const TOrtaCTeDACTeRL& impressora, const TCTe& cte);
    ParesEventos paresEventos(const TEventoCTe& eventos, const TCTe* cte) const;
    static QPageLayout layoutPagina(bool a5);
    static QString tituloEventos(const TCTe* c, bool comMargens);
    void desenhar(impressao::Folhas& folhas, const QList<const TCTe*>& documentos, bool a5,
                  QList<dacte::Faixa>* faixas = nullptr) const;
    void desenharEventos(impressao::Folhas& folhas, const ParesEventos& eventos, bool comMargens) const;
    bool comPrevia() const;
    void mostrar(const QString& titulo, bool a5,
                 const std::function<void(impressao::Folhas&)>& desenho) const;
    // The linked component; raises when there is none.
    TOrtaCTe& componente() const;
    // The file of one PDF: `nomePadrao` in `pasta`, unless NomeDocumento names it; `parte` (one of several
    // files written at once) goes after NomeDocumento's name so that each keeps its own file.
    QString caminhoPDF(const QString& pasta, const QString& nomePadrao,
                       const QString& parte = QString()) const;
    void gravar(const QString& caminho, const QByteArray& pdf) const;
    QList<const TCTe*> documentos(const TCTe* cte) const;
    // The PDF folder, with the issuer and date subfolders of the list's first CT-e when UsaSeparadorPathPDF
    // is on.
    QString pastaPDF() const;
    TOrtaCTe* m_cte = nullptr;
};

namespace dacte {

// A band of the A4 layout as the print lays it out, in form units of its page (96 per inch, from the page's
// top left): `area` runs from where the band is drawn down to where the next one starts, `desenho` is the
// union of what it draws (frames, lines, texts, pictures); its texts say which band it is.
struct Faixa {
    int pagina = 1;
    QRectF area, desenho;
    QStringList textos;
};
// Faixas(impressora, cte), declared above: the bands of the CT-e's A4 pages in the order they are drawn;
// nothing is printed.

// One printed row of the carried documents, two documents per row.
struct LinhaDocumento {
    std::array<QString, 2> tipo, cnpjcpf, documento;
};
struct Documentos {
    QString legendaMeio, legendaDireita; // column captions, the same for both columns
    QList<LinhaDocumento> linhas;
};
Documentos ListaDocumentos(const TCTe& cte);
// The list of the A5 layout: no DC-e, NFC-e or multimodal keys; a CF-e SAT or NFC-e keeps an empty place.
Documentos ListaDocumentosA5(const TCTe& cte);
// A row as printed in its column memo; empty when the column holds no document.
QString TextoDocumento(const LinhaDocumento& linha, int coluna);
// Rows per page of a list of `linhas` rows: ten on the first page, up to 59 on each continuation page.
QList<int> LinhasPorPagina(int linhas);

// The five quantity columns of the cargo band (gross, calculation base, measured weight, cubage, volumes).
std::array<QStringList, 5> Quantidades(const TCTe& cte);
// The three name/value column pairs of the service components (at most twelve components).
struct ColunaComponentes {
    QStringList nomes, valores;
};
std::array<ColunaComponentes, 3> Componentes(const TCTe& cte);
// The observation lines and the status mark (empty when none is shown).
QStringList Observacoes(const TCTe& cte, const QString& quebraDeLinha, bool epecEnviado);
QString Marca(const TCTe& cte, bool cancelada);
// The event printout's title line and event heading ("CARTA DE CORREÇÃO ELETRÔNICA" outside the table).
std::pair<QString, QString> TitulosEvento(TOrtaTipoEvento tipo);
// The heading and lines of the event's conditions band; empty heading when the type has none.
std::pair<QString, QStringList> CondicoesEvento(const TInfEvento& ev);
// The summary line of the receipt stub.
QString ResumoCanhoto(const TCTe& cte);
// "000.000.123".
QString NumeroAgrupado(int n);

} // namespace dacte

} // namespace ortaga::fiscal::cte
