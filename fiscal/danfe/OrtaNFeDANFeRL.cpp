/*
 * Prints, previews or exports to PDF the loaded NF-e documents, and prints or previews their
 * events. The document methods of TOrtaNFeDANFeRL check the layout, choose the documents and pass
 * the factory `retrato` to the static TfrlDANFeRL::Imprimir or SalvarPDF, which build one form per
 * document, lay it out through Preparar and send the pages on. Events go the same way through
 * their own form class. A form's fpAuxDiferencaPDF has to be set before its Preparar runs, since
 * the layout depends on it. During a batch export IndexImpressaoIndividual tells which document is
 * in progress.
 */
#include "OrtaNFeDANFeRL.h"

#include "DANFeEventoRL.h"
#include "DANFeRLRetrato.h"
#include "DFeReportFortes.h"
#include "OrtaNFeNotasFiscais.h"
#include "ReportControls.h"
#include "ReportError.h"
#include "TextoImpressao.h"

#include <QFileInfo>
#include <QLocale>
#include <QSet>

namespace ortaga::fiscal::danfe {

using namespace ortaga::fiscal::nfe;

namespace {

QString somenteDigitos(const QString& texto) {
    QString r;
    for (QChar c : texto)
        if (c.isDigit())
            r += c;
    return r;
}

// "Número" of the PDF information: nine digits grouped in threes by the machine's thousands separator.
QString numeroPDF(const TOrtaNFeDANFeRL& danfe, int nNF) {
    if (!danfe.FormatarNumeroDocumento)
        return QString::number(nNF);
    // Padding gives at least nine digits and right(9) keeps the last nine, so 1234 becomes
    // "000001234" and then 000.001.234 where the separator is a point.
    const QString d = QStringLiteral("%1").arg(nNF, 9, 10, QLatin1Char('0')).right(9);
    const QString sep = QLocale().groupSeparator();
    return d.left(3) + sep + d.mid(3, 3) + sep + d.mid(6, 3);
}

// The same path again in one run gets "-2", "-3" ... before its extension.
QString caminhoUnico(const QString& caminho, QSet<QString>& usados) {
    QString r = caminho;
    const QFileInfo fi(caminho);
    // The extra 1 takes off the dot as well; a path without suffix is its own base and gets the
    // counter at its very end.
    const QString base = caminho.left(caminho.size() - (fi.suffix().isEmpty() ? 0 : fi.suffix().size() + 1));
    const QString ext = fi.suffix().isEmpty() ? QString() : QLatin1Char('.') + fi.suffix();
    // Generated names are tested too, so the counter goes on until a free one turns up: "nota.pdf"
    // given three times yields nota.pdf, nota-2.pdf and nota-3.pdf.
    for (int n = 2; usados.contains(r); ++n)
        r = base + QLatin1Char('-') + QString::number(n) + ext;
    usados.insert(r);
    return r;
}

// Returns the base type so that it fits TfrlDANFeRL::Fabrica; the form keeps references to both
// arguments, which must outlive it.
std::unique_ptr<TfrlDANFeRL> retrato(TOrtaNFeDANFeRL& danfe, const TNFe& nfe) {
    return std::make_unique<TfrlDANFeRLRetrato>(danfe, nfe);
}

} // namespace

// ---- TOrtaNFeDANFeRL

void TOrtaNFeDANFeRL::SetExibeEAN(bool v) {
    m_exibeEAN = TipoDANFE() == TOrtaTipoImpressao::tiRetrato ? false : v;
}

// The base setter runs first because the test reads the type back through TipoDANFE(). Switching
// to portrait drops a flag set earlier, and leaving portrait does not bring it back.
void TOrtaNFeDANFeRL::SetTipoDANFE(TOrtaTipoImpressao v) {
    TOrtaNFeDANFEClass::SetTipoDANFE(v);
    if (TipoDANFE() == TOrtaTipoImpressao::tiRetrato)
        m_exibeEAN = false;
}

void TOrtaNFeDANFeRL::conferirLayout() const {
    // Landscape, simplified and label layouts are not part of this program.
    if (TipoDANFE() == TOrtaTipoImpressao::tiPaisagem || TipoDANFE() == TOrtaTipoImpressao::tiSimplificado ||
        Etiqueta)
        throw EOrtaNFeException(QStringLiteral("Layout de DANFE não disponível: use o DANFE retrato."));
}

// A given document wins over the linked component. The pointers are not owned and refer to the
// component's own documents; with neither source the list is empty, and ImprimirDANFE turns that
// into an exception.
QList<const TNFe*> TOrtaNFeDANFeRL::documentos(const TNFe* nfe) const {
    QList<const TNFe*> lista;
    if (nfe) {
        lista << nfe;
        return lista;
    }
    if (TOrtaNFe* c = OrtaNFe())
        for (int i = 0; i < c->NotasFiscais().Count(); ++i)
            lista << &c->NotasFiscais()[i].NFe();
    return lista;
}

report::PreparedReport TOrtaNFeDANFeRL::Preparar(const TNFe& nfe, bool pdf) {
    conferirLayout();
    TfrlDANFeRLRetrato form(*this, nfe);
    // Must come before Preparar, which lays out the fields with this difference.
    form.fpAuxDiferencaPDF = pdf ? 10 : 0;
    return form.Preparar();
}

report::PreparedReport TOrtaNFeDANFeRL::PrepararEvento(const TInfEventoCollectionItem& evento,
                                                       const TNFe* nfe) {
    TfrlDANFeEventoRLRetrato form(*this, evento, nfe);
    return form.Preparar();
}

// The events come from the linked component even when a document is given, so a missing component
// is an error in both cases.
void TOrtaNFeDANFeRL::ImprimirEVENTO(const TNFe* nfe) {
    TOrtaNFe* c = OrtaNFe();
    if (!c)
        throw EOrtaNFeException(QStringLiteral("DANFE sem componente NF-e: não há eventos para imprimir."));
    TInfEventoCollection& eventos = c->EventoNFe().Evento;
    if (eventos.Count() == 0)
        throw EOrtaNFeException(QStringLiteral("Nenhum evento carregado para imprimir."));
    auto layout = [](TOrtaNFeDANFeRL& d, const TInfEventoCollectionItem& e, const TNFe* n) {
        return std::unique_ptr<TfrlDANFeEventoRL>(std::make_unique<TfrlDANFeEventoRLRetrato>(d, e, n));
    };
    for (int i = 0; i < eventos.Count(); ++i) {
        const TInfEventoCollectionItem& ev = eventos[i];
        const TNFe* doc = nfe;
        if (!nfe) {
            // Keys are compared by digits alone, because the document's ID can carry a prefix such
            // as "NFe" before the key.
            const QString chave = somenteDigitos(ev.InfEvento.chNFe);
            // The search ends at the first match. Without one, doc stays null and the event is
            // printed without its document.
            for (int j = 0; j < c->NotasFiscais().Count() && !doc; ++j)
                if (somenteDigitos(c->NotasFiscais()[j].NFe().infNFe.ID) == chave)
                    doc = &c->NotasFiscais()[j].NFe();
        }
        TfrlDANFeEventoRL::Imprimir(layout, *this, ev, doc);
    }
}

void TOrtaNFeDANFeRL::ImprimirDANFE(const TNFe* nfe) {
    conferirLayout();
    const QList<const TNFe*> lista = documentos(nfe);
    if (lista.isEmpty())
        throw EOrtaNFeException(QStringLiteral("Nenhuma NF-e carregada para imprimir."));
    TfrlDANFeRL::Imprimir(retrato, *this, lista);
}

void TOrtaNFeDANFeRL::ImprimirDANFEPDF(const TNFe* nfe) {
    conferirLayout();
    // Cleared before anything can fail, so a path from an earlier run never passes for the result
    // of this one.
    setArquivoPDF(QString());
    auto nomePadrao = [](const TNFe& n) {
        const QString chave = somenteDigitos(n.infNFe.ID);
        if (chave.isEmpty())
            throw EOrtaNFeException(
                QStringLiteral("Erro ao gerar PDF. A NF-e nº %1 não tem chave de acesso.").arg(n.Ide.nNF));
        return chave + QStringLiteral("-nfe.pdf");
    };
    // The access key is demanded only when the file is named after it; with NomeDocumento set,
    // nomePadrao is not called and a document without key can be exported.
    auto nomeDe = [&](const TNFe& n) {
        return NomeDocumento().isEmpty() ? CalcularArquivoPDF(nomePadrao(n)) : CalcularArquivoPDF(QString());
    };
    if (nfe) {
        const QString arquivo = nomeDe(*nfe);
        TfrlDANFeRL::SalvarPDF(retrato, *this, *nfe, arquivo);
        setArquivoPDF(arquivo);
        return;
    }
    TOrtaNFe* c = OrtaNFe();
    if (!c || c->NotasFiscais().Count() == 0)
        throw EOrtaNFeException(QStringLiteral("Nenhuma NF-e carregada para gerar o PDF."));
    QStringList arquivos;
    QSet<QString> usados;
    try {
        for (int i = 0; i < c->NotasFiscais().Count(); ++i) {
            IndexImpressaoIndividual = i;
            const TNFe& n = c->NotasFiscais()[i].NFe();
            // Keeps apart documents that resolve to the same path, as they do when NomeDocumento
            // is set.
            const QString arquivo = caminhoUnico(nomeDe(n), usados);
            TfrlDANFeRL::SalvarPDF(retrato, *this, n, arquivo);
            arquivos << arquivo;
        }
    } catch (...) {
        // The index goes back to 0 on failure too. Files written before the failure are not
        // removed here, but their paths are not reported either.
        IndexImpressaoIndividual = 0;
        throw;
    }
    IndexImpressaoIndividual = 0;
    setArquivoPDF(arquivos.join(QStringLiteral("\r\n")));
}

// ---- TfrlDANFeRL

void TfrlDANFeRL::Imprimir(const Fabrica& layout, TOrtaNFeDANFeRL& danfe, const QList<const TNFe*>& notas) {
    if (notas.isEmpty())
        return;
    // One job: the documents' pages one after the other, each numbered from 1.
    report::PreparedReport job;
    // A copy of the first form's settings, needed because each form is destroyed at the end of its
    // loop turn while printing happens after the loop.
    report::ReportForm primeiro;
    for (int i = 0; i < notas.size(); ++i) {
        std::unique_ptr<TfrlDANFeRL> form = layout(danfe, *notas[i]);
        form->fpAuxDiferencaPDF = 0;
        report::PreparedReport r = form->Preparar();
        // The first document gives the whole job its name, title and printer settings; later ones
        // only add pages.
        if (i == 0) {
            TDFeReportFortes::AjustarReport(form->RLNFe, danfe, danfe.impressora());
            primeiro = form->RLNFe;
            job.name = r.name;
            job.pdfTitle = r.pdfTitle;
        }
        job.pages += r.pages;
    }
    if (danfe.MostraPreview) {
        // A preview without windows raises instead of falling back to the printer.
        if (!danfe.impressora().canPreview())
            throw report::ReportError(QStringLiteral("Visualização do DANFE indisponível sem janelas."));
        danfe.impressora().preview(job, QStringLiteral("DANFe"));
        return;
    }
    danfe.impressora().print(job, primeiro);
}

void TfrlDANFeRL::SalvarPDF(const Fabrica& layout, TOrtaNFeDANFeRL& danfe, const TNFe& nfe,
                            const QString& arquivo) {
    std::unique_ptr<TfrlDANFeRL> form = layout(danfe, nfe);
    TDFeReportFortes::AjustarReport(form->RLNFe, danfe, danfe.impressora());
    // The output path travels through the filter: writePdf below takes its file name from there.
    TDFeReportFortes::AjustarFiltroPDF(form->RLPDFFilter1, danfe, arquivo);
    form->fpAuxDiferencaPDF = 10;
    report::PreparedReport r = form->Preparar();
    const QString numero = numeroPDF(danfe, nfe.Ide.nNF);
    // Replaces the title Preparar gave, so that title and keywords show the same number.
    r.pdfTitle = QStringLiteral("DANFE - Nota fiscal nº ") + numero;
    r.pdfKeywords = QStringLiteral("Número:") + numero + QStringLiteral("; Data de emissão: ") +
                    nfe.Ide.dEmi.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("; Destinatário: ") +
                    nfe.Dest.xNome + QStringLiteral("; CNPJ: ") + nfe.Dest.CNPJCPF +
                    QStringLiteral("; Valor total: ") + FormatFloatBr(nfe.Total.ICMSTot.vNF);
    r.writePdf(form->RLPDFFilter1.fileName);
}

} // namespace ortaga::fiscal::danfe
