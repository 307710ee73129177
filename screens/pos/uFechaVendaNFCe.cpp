// The fiscal half of the closing window: F4 issues the sale's NFC-e, F3 issues it in off-line contingency.

#include "Contexto.h"
#include "EmissaoNFCe.h"
#include "Erro.h"
#include "GravaLog.h"
#include "Mensagens.h"
#include "Modal.h"
#include "ServicoNFCe.h"
#include "uEspera.h"
#include "uEstoque_FI_Insuficiente.h"
#include "uFechaVendaFiscal.h"

#include <QCoreApplication>

using namespace ortaga;

// Builds the NFC-e module, parameters and callbacks for one issue and runs it to the end before
// returning, so the lambdas may refer to f and conexao. The model must have a current sale, as its
// code is read without a test.
bool emitirNFCeDoFechamento(const FechamentoFiscal& f, bool contingencia) {
    Conexao& conexao = f.contexto.conexao();
    const Sessao& sessao = f.contexto.sessao();
    pos::SessaoPagamento& modelo = f.modelo;
    pos_fiscal::TdmNFe dm(conexao, sessao.empresa);
    // The settings hook comes from the shared NFC-e service, and status changes go to a waiting
    // window over the payment window.
    dm.aoConfigurar = f.nfce.aoConfigurarModulo;
    dm.AoMudarStatus = esperaDaJanela(f.janela);
    pos_fiscal::ParametrosEmissao p;
    p.empresa = sessao.empresa;
    p.terminal = modelo.nomeTerminal();
    p.usuario = sessao.login;
    p.turno = modelo.turno(sessao.usuario);
    // An application without a version set reports "1.0", so the field is never empty.
    p.instalacao.versao = QCoreApplication::applicationVersion().isEmpty()
                              ? QStringLiteral("1.0")
                              : QCoreApplication::applicationVersion();
    p.perguntarImpressao = f.perguntarImpressao;
    pos_fiscal::InterfaceEmissao ui;
    ui.informar = [](const QString& m) { Mensagens::informacao(m); };
    ui.avisar = [](const QString& m) { Mensagens::atencao(m); };
    ui.erro = [](const QString& m) { Mensagens::erro(m); };
    ui.confirmar = [](const QString& m) { return Mensagens::confirmacao(m); };
    ui.progresso = f.progresso;
    // False when there is no item to show; otherwise the dialog runs and the result tells whether
    // stock was changed.
    ui.estoqueInsuficiente = [&f, &conexao](int venda) {
        TfrmEstoque_FI_Insuficiente tela(conexao, venda, f.janela);
        if (tela.qryItem.isEmpty())
            return false;
        forms::executarModal(tela);
        return tela.vMudouEstoque;
    };
    // Here the drawer is handed to the issuing as a callback, unlike the CF-e road, which opens it
    // after the issue returns. It stays unset when the window gave no drawer.
    if (f.abrirGaveta)
        ui.abrirGaveta = [&f] { f.abrirGaveta(QStringLiteral("Erro -232: ")); };
    pos_fiscal::EmissaoNFCe emissao(conexao, dm, sessao, p, ui);
    const pos_fiscal::ResultadoEmissao r = contingencia ? emissao.Contingencia(modelo.venda()->codigo)
                                                        : emissao.Transmitir(modelo.venda()->codigo);
    return r.finalizou;
}

// Runs without the payment window, so the terminal comes from the context and the shift carries
// only the user. The empty interface means no dialogs or progress callbacks.
int recuperarNFCeInterrompidas(Contexto& contexto, pos_fiscal::ServicoNFCe& nfce) {
    Conexao& conexao = contexto.conexao();
    const Sessao& sessao = contexto.sessao();
    const QString& terminal = contexto.terminal();
    try {
        pos_fiscal::TdmNFe dm(conexao, sessao.empresa);
        dm.aoConfigurar = nfce.aoConfigurarModulo;
        pos_fiscal::ParametrosEmissao p;
        p.empresa = sessao.empresa;
        p.terminal = terminal;
        p.usuario = sessao.login;
        p.turno.usuario = sessao.usuario;
        pos_fiscal::EmissaoNFCe emissao(conexao, dm, sessao, p, {});
        return emissao.RecuperaPendentes();
    } catch (const Erro& e) {
        // A failure is only logged and gives 0, the same result as having recovered nothing, so
        // the log is what tells them apart.
        GravaLog(QStringLiteral("Erro -153: ") + e.mensagem());
        return 0;
    }
}
