#include "ServicosPrograma.h"

#include "Cobranca.h"
#include "Contexto.h"
#include "FechaVenda.h"
#include "ImportacaoVenda.h"
#include "NotasFiscais.h"
#include "PesquisaProdutos.h"
#include "ServicoNFCe.h"
#include "SessaoVenda.h"
#include "Transporte.h"
#include "Vendas.h"
#include "uEspera.h"

#include <QApplication>

namespace ortaga::forms {

ServicosPrograma::ServicosPrograma(Contexto& contexto)
    : m_contexto(contexto), m_impressao(contexto.conexao(), contexto.sessao(), contexto.terminal()),
      m_recibosNFCe(contexto.conexao()), m_ordensDaVenda(contexto.conexao()) {
    contexto.definirImpressao(&m_impressao);
    report::ReportPrinter::setShared(&m_impressoraRelatorios);
    // The sale services read the NFC-e of a sale and the service order it was brought from through these;
    // a user with sales or NF-e is kept.
    contexto.definirServicosVenda(&m_recibosNFCe, &m_ordensDaVenda);
    // A cancelled sale gives back the quote it was brought from.
    pos::definirOrigensVenda(&m_orcamentosDaVenda);
    contexto.definirUsuarioReferenciado(
        {&pos::Vendas::usuarioTemVendas, &nfe::NotasFiscais::usuarioTemNotas});
    // The manifests read the CT-e registers (vehicles, recipients, CT-e issued) through the CT-e family.
    contexto.definirServico<mdfe::CadastrosTransporte>(
        std::make_shared<cte_docs::TransporteCTe>(contexto.conexao()));
}

ServicosPrograma::~ServicosPrograma() {
    m_contexto.definirImpressao(nullptr);
    report::ReportPrinter::setShared(nullptr);
    m_contexto.definirServicosVenda(nullptr, nullptr);
    pos::definirOrigensVenda(nullptr);
    m_contexto.definirUsuarioReferenciado({});
}

ServicosPDV servicosPDV(Contexto& contexto) {
    return {contexto.servico<pos::ServicoVenda>(),
            contexto.servico<pos_fiscal::ServicoNFCe>(),
            contexto.servico<catalogo::PesquisaProdutos>(),
            contexto.servico<os::ImportacaoVenda>(),
            contexto.servico<pos::FechaVenda>(),
            contexto.servico<financeiro::Cobranca>(),
            contexto.servico<financeiro::TitulosReceber>()};
}

void ServicosPrograma::criarCTe() {
    if (m_contexto.servicoDefinido<cte_docs::TdmCTe>())
        return;
    auto cte = std::make_shared<cte_docs::TdmCTe>(m_contexto.conexao(), m_contexto.sessao());
    cte->aoMudarStatus = [](const cte_docs::AvisoStatus& a) {
        if (a.acao == cte_docs::AvisoStatus::Acao::Esconder)
            FecharEspera();
        else if (a.acao == cte_docs::AvisoStatus::Acao::Mostrar)
            AbrirEspera(nullptr, a.texto, 0);
        QApplication::processEvents();
    };
    m_contexto.definirServico(std::move(cte));
}

} // namespace ortaga::forms
