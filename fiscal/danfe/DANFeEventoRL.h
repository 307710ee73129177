#pragma once

// The A4 print of one NF-e event (correction letter, cancellation and the other kinds of the NF-e
// component's event batch), with the data of its document when that is known.

#include "OrtaNFeDANFeRL.h"
#include "OrtaNFeEventoClasses.h"

namespace ortaga::fiscal::danfe {

// What the fill step decided, for the layout and for whoever checks it.
struct TDadosEventoRetrato {
    QString Titulo;
    QString Modelo, Serie, Numero, MesAno, Chave, ChaveFormatada;
    QString Orgao, Ambiente, DataHoraEvento, Evento, DescricaoEvento, Sequencia, Versao;
    QString Status; // "135 - ..."; empty when never answered
    QString Protocolo;
    QString DataHoraRegistro; // empty when not registered
    bool ExibeJustificativa = false;
    QString Justificativa;
    bool ExibeCondicoes = false;
    QString TituloCondicoes;
    QString Condicoes;
    bool ExibeCorrecao = false; // the correction box and its "CORREÇÃO" caption
    QString Correcao;
    bool ExibeEmitenteDestinatario = false;
    QString LinhaImpressao;
    QString Sistema;
};

// Base of the event report forms: the component, the event and its document (may be none).
class TfrlDANFeEventoRL {
public:
    using Fabrica = std::function<std::unique_ptr<TfrlDANFeEventoRL>(
        TOrtaNFeDANFeRL&, const nfe::TInfEventoCollectionItem&, const TNFe*)>;

    TfrlDANFeEventoRL(TOrtaNFeDANFeRL& danfe, const nfe::TInfEventoCollectionItem& evento, const TNFe* nfe)
        : fpDANFe(danfe), fpEventoNFe(evento), fpNFe(nfe) {}
    virtual ~TfrlDANFeEventoRL() = default;

    report::ReportForm RLEvento;
    report::PdfFilter RLPDFFilter1;
    TOrtaNFeDANFeRL& fpDANFe;
    const nfe::TInfEventoCollectionItem& fpEventoNFe;
    const TNFe* fpNFe;

    virtual report::PreparedReport Preparar() = 0;

    // Prints or previews one event.
    static void Imprimir(const Fabrica& layout, TOrtaNFeDANFeRL& danfe,
                         const nfe::TInfEventoCollectionItem& evento, const TNFe* nfe);
};

class TfrlDANFeEventoRLRetrato : public TfrlDANFeEventoRL {
public:
    using TfrlDANFeEventoRL::TfrlDANFeEventoRL;

    report::PreparedReport Preparar() override;
    void InicializarDados();
    const TDadosEventoRetrato& Dados() const { return m_dados; }

private:
    TDadosEventoRetrato m_dados;
};

} // namespace ortaga::fiscal::danfe
