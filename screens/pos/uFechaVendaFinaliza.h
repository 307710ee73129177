#pragma once

#include "SessaoPagamento.h"
#include "uFechaVendaTela.h"

#include <QString>

#include <functional>
#include <optional>

class QDialog;

namespace ortaga {
class Contexto;
}
namespace ortaga::pos {
class ClienteTEF;
class TDMImpressao;
} // namespace ortaga::pos
namespace ortaga::pos_fiscal {
class ServicoNFCe;
}

// Runs a command of the closing, an error shown (a printer without a port told as such) and logged.
void comandoFechamento(const std::function<void()>& acao);

// Pulses the drawer of the terminal's receipt printer (nothing without one); a failure is logged after
// `codigoErro` and shown.
void abrirGavetaDinheiro(ortaga::pos::TDMImpressao* impressao, const QString& codigoErro);

// The payment window's finishing page: the card charges through TEF, the fiscal receipt's commands (F3
// contingency, F4 transmit), the order (F5) and the plain finish (F6), with their progress. It works on the
// window's model and widgets and closes the window (accepted) once the sale is finished.
class FinalizaFechaVenda {
public:
    FinalizaFechaVenda(ortaga::Contexto& contexto, ortaga::pos::SessaoPagamento& modelo,
                       ortaga::pos_fiscal::ServicoNFCe& nfce, const TelaFechaVenda& tela, QDialog& janela);

    // The TEF client of this computer.
    ortaga::pos::ClienteTEF* tef() const { return m_tef; }
    void definirTef(ortaga::pos::ClienteTEF* tef) { m_tef = tef; }
    // The receipt printer; the context's when not set.
    void definirImpressao(ortaga::pos::TDMImpressao* impressao) { m_impressao = impressao; }
    ortaga::pos::TDMImpressao* impressora() const;
    // Pause of each step of the progress bar.
    void definirPausaProgresso(int ms) { m_pausaProgressoMs = ms; }
    // The terminal prints without asking (IMPRIME).
    void definirImprime(bool imprime) { m_imprime = imprime; }

    // The fiscal receipt's commands: by the company's kind, F4 and F3 issue the NFC-e, or F4 the CF-e. Set
    // otherwise (tests), they close the sale themselves; unset, their buttons stay hidden.
    void ligar(const QString& tipoAplicativo);
    void definirContingencia(std::function<void()> acao) { m_aoContingencia = std::move(acao); }
    void definirTransmissao(std::function<void()> acao) { m_aoTransmitir = std::move(acao); }
    bool temContingencia() const { return bool(m_aoContingencia); }
    bool temTransmissao() const { return bool(m_aoTransmitir); }

    // Charges the card lines through TEF (the receipt issued first when the company transmits cards at
    // once); false when a charge was refused or there is no TEF client.
    bool ChamaTEF();
    void Transmitir();   // F4; the closing road itself transmits once at most
    void Contingencia(); // F3
    // What the finishing page does by itself after Concluir (the terminal's FLAG).
    void ModoImpressao();
    void btnPedidoClick();      // F5
    void ActFinalizarExecute(); // F6
    // The end of the page: the progress, and the sale finished here unless `finalizada` (finished with its
    // closing already).
    void finalizaPedido(bool finalizada);
    void abrirGaveta(const QString& codigoErro);
    void progresso(int valor);

private:
    void FechaTef();
    void emitirFiscal(bool cfe, bool contingencia);
    ortaga::pos::Turno turno() const;

    ortaga::Contexto& m_contexto;
    ortaga::pos::SessaoPagamento& m_modelo;
    ortaga::pos_fiscal::ServicoNFCe& m_nfce;
    const TelaFechaVenda& m_tela;
    QDialog& m_janela;
    ortaga::pos::ClienteTEF* m_tef = nullptr;
    ortaga::pos::TDMImpressao* m_impressao = nullptr;
    int m_pausaProgressoMs = 200;
    bool m_imprime = false;
    bool m_clicouPedido = false;
    std::function<void()> m_aoContingencia, m_aoTransmitir;
};
