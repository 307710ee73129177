#pragma once

// The CF-e receipt drawn as a report on a narrow roll (80 mm by default): previewed, printed, or written as
// PDF into a file or a stream. Three layouts: the full sale, the summary sale and the cancellation.

#include "OrtaSATExtratoClass.h"
#include "PreparedReport.h"
#include "ReportControls.h"

namespace ortaga::fiscal::sat {

// The page and logo settings of a receipt drawn as a report.
class TOrtaSATExtratoReportClass : public TOrtaSATExtratoClass {
public:
    TOrtaSATExtratoReportClass();

    int LarguraBobina = 302; // report pixels (96 per inch)
    int EspacoFinal = 0;
    int LogoWidth = 77;
    int LogoHeigth = 50;
    bool LogoStretch = false;
    bool LogoAutoSize = true;
    bool LogoCenter = true;
    bool LogoVisible = true;
};

class TOrtaSATExtratoFortes : public TOrtaSATExtratoReportClass {
public:
    TOrtaSATExtratoFortes() = default;

    // Where prints go; the program's shared printer when none is set (not owned).
    report::ReportPrinter* ImpressoraRelatorio = nullptr;

    using TOrtaSATExtratoReportClass::ImprimirExtrato;
    using TOrtaSATExtratoReportClass::ImprimirExtratoCancelamento;
    using TOrtaSATExtratoReportClass::ImprimirExtratoResumido;
    void ImprimirExtrato(TCFe* ACFe) override;
    void ImprimirExtratoResumido(TCFe* ACFe) override;
    void ImprimirExtratoCancelamento(TCFe* ACFe, TCFeCanc* ACFeCanc) override;
    // Always PDF into the stream, whatever Filtro holds.
    void ImprimirExtrato(QIODevice* AStream, TCFe* ACFe) override;
    void ImprimirExtratoResumido(QIODevice* AStream, TCFe* ACFe) override;
    void ImprimirExtratoCancelamento(QIODevice* AStream, TCFe* ACFe, TCFeCanc* ACFeCanc) override;

    QString ArquivoPDF() const { return ArquivoPDFEscrito(); }

    // The laid-out roll of the documents and layout of the last call (one page as long as the receipt).
    report::PreparedReport Preparar();
    // "CFe-" or "CFeCan-" and the grouped key with "_" for the blanks; raises unless the key has 44 digits.
    static QString FormatarTitulo(const QString& prefixo, const QString& chave);

private:
    void imprimir();
    void imprimirStream();
    report::ReportPrinter& impressora() const {
        return ImpressoraRelatorio ? *ImpressoraRelatorio : report::ReportPrinter::shared();
    }
};

} // namespace ortaga::fiscal::sat
