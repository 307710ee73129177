#pragma once

#include "DmNFe.h"
#include "EmissaoNFe.h"
#include "GestaoNFe.h"
#include "ImportacaoNFe.h"
#include "ListaNFe.h"
#include "ManifestoNFe.h"
#include "NotasFiscais.h"
#include "NumeracaoNFe.h"
#include "PacoteNFe.h"
#include "RelatoriosVendasFiscais.h"
#include "Sessao.h"

#include <memory>

namespace ortaga::nfe {

// The NF-e family's application service, one per context: what the NF-e windows work with (the register of
// notes, the list, the import from sales, the document, the send, the events, the month's package, the
// received notes and the NF-e data module), each for the context's connection and the session as it stands
// when it is asked for.
class ServicoNFe {
public:
    ServicoNFe(Conexao& conexao, Sessao& sessao) : m_conexao(conexao), m_sessao(sessao) {}

    NotasFiscais notas() const { return NotasFiscais(m_conexao, m_sessao); }
    ListaNFe lista() const { return ListaNFe(m_conexao); }
    ImportacaoNFe importacao() const { return ImportacaoNFe(m_conexao, m_sessao); }
    DocumentoNFe documento(InstalacaoNFe instalacao) const {
        return DocumentoNFe(m_conexao, m_sessao, std::move(instalacao));
    }
    TransmissaoNFe transmissao(pos_fiscal::TdmNFe& dm, InstalacaoNFe instalacao) const {
        return TransmissaoNFe(m_conexao, m_sessao, dm, std::move(instalacao));
    }
    GestaoNFe gestao(pos_fiscal::TdmNFe& dm) const { return GestaoNFe(m_conexao, m_sessao, dm); }
    PacoteNFe pacote(pos_fiscal::TdmNFe& dm) const { return PacoteNFe(m_conexao, m_sessao, dm); }
    // The received notes of the session's company, asked for through component `nfe`.
    std::unique_ptr<ManifestoNFe> manifesto(fiscal::nfe::TOrtaNFe& nfe) const {
        return std::make_unique<ManifestoNFe>(m_conexao, nfe, m_sessao.empresa, m_sessao.usuario);
    }

    // The session's company's NF-e that share a number in one series (concluded from old data).
    QStringList numerosRepetidos() const { return numerosRepetidosNFe(m_conexao, m_sessao.empresa); }
    // Reverses the sale of cancelled NF-e `codigo` when its reversal is pending (concluirEstornoNFe).
    std::optional<int> concluirEstorno(int codigo) const {
        return concluirEstornoNFe(m_conexao, m_sessao, codigo);
    }
    // The reversals of the session's cancelled NF-e still pending, done now (concluirEstornosNFe).
    int concluirEstornos() const { return concluirEstornosNFe(m_conexao, m_sessao); }
    // The session's company's received notes of `filtro`, and whether its searches match anywhere in a text.
    QList<LinhaManifesto> manifestos(const FiltroManifesto& filtro) const {
        return listaManifesto(m_conexao, m_sessao.empresa, filtro);
    }
    bool pesquisaPorParte() const { return nfe::pesquisaPorParte(m_conexao, m_sessao.empresa); }
    // Queues the DANFE of NF-e `nota` for WhatsApp (nfe::enfileirarWhatsApp).
    void enfileirarWhatsApp(const QString& numero, int nota, const QString& pdf, const QString& empresa,
                            const QString& cliente, const QDateTime& agora) const {
        nfe::enfileirarWhatsApp(m_conexao, numero, nota, pdf, empresa, cliente, agora);
    }

    // The sales reports read from the issued documents: the NF-e commission lines, the single-phase products.
    QList<pos::LinhaComissao> comissao(const pos::FiltroComissao& f) const {
        return comissaoNFe(m_conexao, f);
    }
    QList<LinhaMonofasico> produtosMonofasicos(const FiltroMonofasico& f) const {
        return nfe::produtosMonofasicos(m_conexao, f);
    }

    // The fiscal settings of the session's company (none without its row).
    std::optional<pos_fiscal::ConfigNFe> configuracao() const {
        return pos_fiscal::lerConfigNFe(m_conexao, m_sessao.empresa);
    }

    // The NF-e data module of the session's company, for terminal `terminal` (VENDAS_TERMINAIS.NOME).
    std::unique_ptr<pos_fiscal::TdmNFe> modulo(const QString& terminal) const {
        auto dm = std::make_unique<pos_fiscal::TdmNFe>(m_conexao, m_sessao.empresa);
        dm->SetTerminal(terminal);
        dm->aoConfigurar = aoConfigurarModulo;
        return dm;
    }
    // Handed to every module made here (TdmNFe::aoConfigurar).
    std::function<void(fiscal::nfe::TOrtaNFe&)> aoConfigurarModulo;

private:
    Conexao& m_conexao;
    Sessao& m_sessao;
};

} // namespace ortaga::nfe
