#pragma once

#include "CancelamentoNFCe.h"
#include "DmNFe.h"
#include "DocumentosCFe.h"
#include "DocumentosNFCe.h"
#include "FaturamentoNFCe.h"
#include "PAFNFCe.h"
#include "PacoteNFCe.h"
#include "Sessao.h"
#include "TelasFiscaisPDV.h"
#include "TransmissaoNFCe.h"

#include <functional>
#include <memory>

namespace ortaga::pos_fiscal {

// The NFC-e/CF-e family's application service, one per context: what the fiscal receipt windows work with
// (the NFC-e and CF-e lists, cancellation and voiding, the send, the month's package, the NF-e made from a
// receipt and the NF-e data module), each for the context's connection and the session as it stands when it
// is asked for.
class ServicoNFCe {
public:
    ServicoNFCe(Conexao& conexao, Sessao& sessao) : m_conexao(conexao), m_sessao(sessao) {}

    DocumentosNFCe documentos() const { return DocumentosNFCe(m_conexao); }
    DocumentosCFe cupons() const { return DocumentosCFe(m_conexao, m_sessao); }
    OperacoesCFe operacoesCFe(TDMSat& dm) const { return OperacoesCFe(m_conexao, dm, m_sessao); }
    CancelamentoNFCe cancelamento(TdmNFe& dm) const { return CancelamentoNFCe(m_conexao, dm, m_sessao); }
    PacoteNFCe pacote(TdmNFe& dm) const { return PacoteNFCe(m_conexao, dm, m_sessao); }
    FaturamentoNFCe faturamento(const QString& terminal) const {
        return FaturamentoNFCe(m_conexao, m_sessao, terminal);
    }
    std::unique_ptr<TransmissaoNFCe> transmissao(TdmNFe& dm, const QString& terminal,
                                                 InstalacaoNFCe instalacao) const {
        return std::make_unique<TransmissaoNFCe>(m_conexao, dm, m_sessao, terminal, std::move(instalacao));
    }

    // Reverses the sale of cancelled NFC-e `codigo` when its reversal is pending (concluirEstornoNFCe).
    bool concluirEstorno(int codigo) const { return concluirEstornoNFCe(m_conexao, m_sessao, codigo); }

    // Number of the session's company's last NFC-e of `serie`, or `numeracaoInicial` when it has none.
    int ultimaNFCe(const QString& serie, int numeracaoInicial) const {
        return UltimaNFCe(m_conexao, serie, m_sessao.empresa, numeracaoInicial);
    }
    // Emission day of the session's company's oldest off-line NFC-e of an earlier day still waiting.
    std::optional<QDate> contingenciaMaisAntiga() const {
        return nfceContingenciaMaisAntiga(m_conexao, m_sessao.empresa);
    }
    // The session's company's NFC-e that can be printed again, issued between the two dates.
    QList<NFCeReimpressao> reimpressoes(const QDate& inicio, const QDate& fim) const {
        return listarNFCeReimpressao(m_conexao, m_sessao.empresa, inicio, fim);
    }
    // Prints the session's company's NFC-e `codigo` again on the receipt printer of terminal `terminal`
    // (ReimprimirNFCe), through a module of its own that sets the terminal up only when it prints.
    void reimprimir(int codigo, const QString& terminal) const {
        TdmNFe dm(m_conexao, m_sessao.empresa);
        dm.aoConfigurar = aoConfigurarModulo;
        ReimprimirNFCe(m_conexao, dm, m_sessao.empresa, codigo, terminal);
    }
    // The reversals of the session's cancelled NFC-e still pending, done now (concluirEstornosNFCe).
    int concluirEstornos() const { return concluirEstornosNFCe(m_conexao, m_sessao); }
    // The notice of the session's company's NFC-e in duplicate (TelasFiscaisPDV.h).
    std::optional<pos::AvisoLancamento> avisoDuplicada() const {
        return avisoNFCeDuplicada(m_conexao, m_sessao.empresa);
    }

    // The fiscal settings of the session's company (none without its row).
    std::optional<ConfigNFe> configuracao() const { return lerConfigNFe(m_conexao, m_sessao.empresa); }
    // The PAF-NFC-e register files of this installation, and the session's company's PAF settings.
    std::unique_ptr<TPAFNFCe> paf(InstalacaoPAF instalacao) const {
        return std::make_unique<TPAFNFCe>(m_conexao, std::move(instalacao));
    }
    ConfiguracaoPAF configuracaoPAF() const { return lerConfiguracaoPAF(m_conexao, m_sessao.empresa); }

    // The NF-e data module of the session's company, for terminal `terminal` (VENDAS_TERMINAIS.NOME).
    std::unique_ptr<TdmNFe> modulo(const QString& terminal) const {
        auto dm = std::make_unique<TdmNFe>(m_conexao, m_sessao.empresa);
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

} // namespace ortaga::pos_fiscal
