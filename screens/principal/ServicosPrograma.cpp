#include "ServicosPrograma.h"

#include "Contexto.h"
#include "NotasFiscais.h"
#include "Transporte.h"
#include "Vendas.h"
#include "uEspera.h"

#include <QApplication>

namespace ortaga::forms {

ServicosPrograma::ServicosPrograma(Contexto& contexto)
    : m_contexto(contexto), m_impressao(contexto.conexao(), contexto.sessao(), contexto.terminal()),
      m_recibosNFCe(contexto.conexao()), m_ordensDaVenda(contexto.conexao()),
      m_transporteCTe(contexto.conexao()) {
    contexto.definirImpressao(&m_impressao);
    // The sale services read the NFC-e of a sale and the service order it was brought from through these;
    // a user with sales or NF-e is kept.
    contexto.recibosVenda = &m_recibosNFCe;
    contexto.ordensServico = &m_ordensDaVenda;
    contexto.usuarioReferenciado = {&pos::Vendas::usuarioTemVendas, &nfe::NotasFiscais::usuarioTemNotas};
    // The manifests read the CT-e registers (vehicles, recipients, CT-e issued) through the CT-e family.
    mdfe::definirCadastrosTransporte(&m_transporteCTe);
}

ServicosPrograma::~ServicosPrograma() {
    mdfe::definirCadastrosTransporte(nullptr);
    if (m_cte)
        cte_docs::definirDmCTe(nullptr);
    m_contexto.definirImpressao(nullptr);
    m_contexto.recibosVenda = nullptr;
    m_contexto.ordensServico = nullptr;
    m_contexto.usuarioReferenciado.clear();
}

void ServicosPrograma::criarCTe() {
    if (m_cte)
        return;
    m_cte.emplace(m_contexto.conexao(), m_contexto.sessao());
    m_cte->aoMudarStatus = [](const cte_docs::AvisoStatus& a) {
        if (a.acao == cte_docs::AvisoStatus::Acao::Esconder)
            FecharEspera();
        else if (a.acao == cte_docs::AvisoStatus::Acao::Mostrar)
            AbrirEspera(nullptr, a.texto, 0);
        QApplication::processEvents();
    };
    cte_docs::definirDmCTe(&*m_cte);
}

} // namespace ortaga::forms
