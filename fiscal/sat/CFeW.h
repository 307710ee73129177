#pragma once

// Writes a CF-e as the sale data the device completes (application tags only) or as the complete document.
// Values outside the layout's limits are written as they are and reported as alerts in the generator.

#include "CFe.h"

namespace ortaga::fiscal::sat {

// Options of the CF-e writer (the generator has its own text options).
class TGeradorOpcoes {
public:
    bool AjustarTagNro = true;
    TOrtaTagAssinatura GerarTagAssinatura = TOrtaTagAssinatura::taSomenteSeAssinada;
    bool ValidarListaServicos = false;
};

class TCFeW {
public:
    explicit TCFeW(TCFe& cfe);

    TGerador Gerador;
    TGeradorOpcoes Opcoes;

    // The XML (without declaration) in Gerador.ArquivoFormatoXML; true when no alert was raised.
    bool GerarXml(bool ApenasTagsAplicacao);

private:
    void gerarInfCFe();
    void gerarIde();
    void gerarEmit();
    void gerarDest();
    void gerarEntrega();
    void gerarDet();
    void gerarProd(TDetCollectionItem& det);
    void gerarImposto(const TDetCollectionItem& det);
    void gerarICMS(const TICMS& icms, int nItem);
    void gerarISSQN(const TISSQN& issqn);
    void gerarTotal();
    void gerarPagto();
    void gerarInfAdic();
    void gerarAssinatura();

    TCFe& m_cfe;
    bool m_completo = false;
};

} // namespace ortaga::fiscal::sat
