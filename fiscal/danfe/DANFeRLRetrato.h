#pragma once

// The NF-e DANFE on A4 portrait: the one NF-e layout of the program. Everything printed is computed once
// (InicializarDados); the pages are then laid out band by band, page-dependent parts decided per page.

#include "OrtaNFeDANFeRL.h"

namespace ortaga::fiscal::danfe {

// What the fill step decided, for the layout and for whoever checks it.
struct TDadosDANFeRetrato {
    QString Chave;          // the Id digits
    QString ChaveFormatada; // groups of four
    QString Numero;         // "Nº 000.001.234"
    QString Serie;          // "SÉRIE 001"
    QString TextoStatus;    // in the key box; empty: none
    QString FaixaCancelada; // "NF-e CANCELADA" / "NF-e DENEGADA" band; empty: none
    QString AvisoGrande;    // homologation or no-protocol warning; empty: none
    QString LegendaProtocolo;
    QString ValorProtocolo;
    bool ExibeProtocolo = true;
    bool ExibeLinhasPortal = false;
    int LinhasPortal = 3;      // portal lines printed when shown (2 for EPEC)
    QString ChaveContingencia; // second barcode; empty: none
    QString TextoContingencia; // contingency band; empty: none
    QString LinhaContingencia;
    QString ResumoCanhoto;  // empty: hidden
    QString LinhaImpressao; // "DATA / HORA DA IMPRESSÃO: ..."; empty: hidden
    QString Sistema;        // empty: hidden
    bool ColunaDesconto = true;
    bool ExibeFatura = false;
    QString CabecalhoFatura;
    int Duplicatas = 0; // cells filled (at most 60)
    int DuplicatasOmitidas = 0;
    int Pagamentos = 0; // cells filled (at most 16)
    int PagamentosOmitidos = 0;
    int AlturaQuadroDuplicatas = 0;
    int AlturaQuadroPagamentos = 0;
    bool ExibeISSQN = false;
    bool ExibeTributos = false;
    QString InformacoesComplementares; // what the box holds
    QString Continuacao;               // the rest, after the items; empty: no continuation band
};

class TfrlDANFeRLRetrato : public TfrlDANFeRL {
public:
    using TfrlDANFeRL::TfrlDANFeRL;

    report::PreparedReport Preparar() override;
    // The fill step alone (Preparar runs it).
    void InicializarDados();
    const TDadosDANFeRetrato& Dados() const { return m_dados; }

private:
    TDadosDANFeRetrato m_dados;
};

// A CEP as printed: "99999-999"; 6 or 7 digits padded on the left, 5 or fewer on the left to 5 and then
// on the right to 8.
QString FormatarCEPDanfe(int cep);
// A telephone as printed: its digits placed from the right into the mask for their count; empty for an
// empty or all-zero number; one written with a leading 0 stays as written.
QString FormatarFoneDanfe(const QString& fone);

} // namespace ortaga::fiscal::danfe
