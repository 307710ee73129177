#pragma once

#include "DMImpressao.h"
#include "DmCTe.h"
#include "Orcamentos.h"
#include "OrdensServico.h"
#include "RecibosNFCe.h"
#include "ReportPreview.h"
#include "ServicosPDV.h"
#include "TransporteCTe.h"

#include <memory>

namespace ortaga {
class Contexto;
}

namespace ortaga::forms {

// What the program hands its windows besides the context's connection and session: the receipt printer, the
// system's printers and the preview for the reports and printed documents, the sale's NFC-e and service
// orders, the users that documents refer to, the CT-e registers of the manifests and the CT-e component. The
// sale's documents live as long as this object (the program keeps one for its run); the CT-e registers and
// component are handed to the context, which keeps them.
class ServicosPrograma {
public:
    explicit ServicosPrograma(Contexto& contexto);
    ~ServicosPrograma();
    ServicosPrograma(const ServicosPrograma&) = delete;
    ServicosPrograma& operator=(const ServicosPrograma&) = delete;

    // The CT-e component with its DACTE, whose steps show in the waiting window: only the windows of a
    // logged-in user use it, so it is made after the first login (its TLS library's start is not paid before
    // the login window).
    void criarCTe();

private:
    Contexto& m_contexto;
    pos::TDMImpressao m_impressao;
    report::SystemPrinter m_impressoraRelatorios;
    pos_fiscal::RecibosNFCe m_recibosNFCe;
    os::OrdensDaVenda m_ordensDaVenda;
    orcamentos::OrcamentosDaVenda m_orcamentosDaVenda;
};

// The services of the sale screen's family, as the context keeps them (made at their first use).
ServicosPDV servicosPDV(Contexto& contexto);

} // namespace ortaga::forms
