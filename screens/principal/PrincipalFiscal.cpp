// The main window's sale-screen and fiscal-screen commands, with the checks they run before opening.

#include "uPrincipal.h"

#include "Dados.h"
#include "LancamentoPDV.h"
#include "Mensagens.h"
#include "Modal.h"
#include "ServicoLancamentoPDV.h"
#include "ServicoNFCe.h"
#include "TelasFiscaisPDV.h"
#include "uConsNFe.h"
#include "uFechaVenda.h"
#include "uMsgCertificadoValidade.h"
#include "uMsgNFCePendente.h"
#include "uNFCe.h"
#include "uSat.h"
#include "uSupervisor.h"

#include <QDateTime>

using ortaga::Mensagens;
namespace pos = ortaga::pos;
namespace pos_fiscal = ortaga::pos_fiscal;

namespace {

// Informacao and Erro have boxes of their own; a notice of another type falls to the default and
// appears as an attention box.
void mostrar(const pos::AvisoLancamento& a) {
    switch (a.tipo) {
    case Mensagens::Tipo::Informacao:
        Mensagens::informacao(a.texto);
        break;
    case Mensagens::Tipo::Erro:
        Mensagens::erro(a.texto);
        break;
    default:
        Mensagens::atencao(a.texto);
        break;
    }
}

// Shows the box when there is one; true when it was shown.
bool mostrar(const std::optional<pos::AvisoLancamento>& a) {
    if (a)
        mostrar(*a);
    return a.has_value();
}

pos::ServicoLancamentoPDV& lancamento(ortaga::Contexto& contexto) {
    return contexto.servico<pos::ServicoLancamentoPDV>();
}

pos::ConfiguracaoPDV configuracao(ortaga::Contexto& contexto) {
    return lancamento(contexto).configuracao(contexto.terminal());
}

// The pending contingency notice; true when it was shown.
bool notificarNFCePendente(ortaga::Contexto& contexto, const pos::ConfiguracaoPDV& c) {
    // Only a cashier terminal of application type "N" asks the NFC-e service for its oldest
    // contingency. Any other terminal passes nullopt, and an empty text from avisoNFCePendente
    // then means nothing to show.
    const bool emiteNFCe = c.terminalCaixa() && c.tipoAplicativo() == QLatin1String("N");
    const QString texto = pos::avisoNFCePendente(
        c, emiteNFCe ? contexto.servico<pos_fiscal::ServicoNFCe>().contingenciaMaisAntiga() : std::nullopt,
        QDate::currentDate());
    if (texto.isEmpty())
        return false;
    TfrmMsgNFCePendente aviso(texto);
    ortaga::forms::executarModal(aviso);
    return true;
}

} // namespace

void TfrmPrincipal::atualizarFecharJanelas() {
    // FTDI and its page control may both be null, which counts as no open tab. The menu item and
    // the tool button take the same value so they never disagree.
    const bool temAba = FTDI && FTDI->GetPageControl() && FTDI->GetPageControl()->count() > 0;
    MnFecharJanelas->setEnabled(temAba);
    btnFecharJanelas->setEnabled(temAba);
}

void TfrmPrincipal::MnPDVClick() {
    btnPDVClick(); // the sale screen takes its mode from this computer's terminal row
}

void TfrmPrincipal::btnPDVClick() {
    // The question to the update server runs on another thread, so this call returns without the
    // answer and the sale screen goes on opening; any confirmation about the table comes later.
    if (Response_Ping == 0)
        verificarAtualizacaoIBPT();
    // Every notice about the basic registers is shown, and none of them stops the opening. The
    // fiscal configuration below is different: one notice there ends the command.
    for (const pos::AvisoLancamento& a : lancamento(m_contexto).cadastrosBasicos())
        mostrar(a);
    const pos::ConfiguracaoPDV c = configuracao(m_contexto);
    if (mostrar(pos::verificarConfiguracaoFiscal(c)))
        return;
    if (pos::usaCertificado(c)) {
        // A certificate that cannot be loaded reaches the application's handler: nothing opens.
        const pos::ResultadoCertificado r = pos::avaliarCertificado(
            lancamento(m_contexto).certificado(c), agora(), verificarValidadeCertificado, c.empresa.cnpj);
        // The three results are independent. A warning opens its own window, an error opens a box,
        // and only `parar` ends the command, so a certificate with a warning and `parar` false
        // still leads to the sale screen.
        if (!r.aviso.isEmpty()) {
            TfrmMsgCertificadoValidade aviso(this);
            aviso.LimparMensagem();
            aviso.AdicionarLinha(QString());
            aviso.AdicionarLinha(r.aviso);
            ortaga::forms::executarModal(aviso);
        }
        if (r.erro)
            mostrar(*r.erro);
        if (r.parar)
            return;
    }
    // The result is ignored on purpose of flow: a printer notice is shown and the sale screen
    // still opens.
    mostrar(pos::verificarImpressora(c));
    // Runs before ChamaPDV, which looks for the oldest contingency, so that search sees the
    // documents as this step left them.
    if (c.terminalCaixa() && c.tipoAplicativo() == QLatin1String("N"))
        recuperarNFCeInterrompidas(m_contexto, m_contexto.servico<ortaga::pos_fiscal::ServicoNFCe>());
    const pos::SituacaoIbpt ibpt = lancamento(m_contexto).ibpt(QDate::currentDate());
    mostrar(ibpt.aviso);
    ChamaPDV();
    // Reached also when ChamaPDV returned without opening anything; the state is computed from the
    // tab count, so refreshing it then does no harm.
    if (FTDI)
        atualizarFecharJanelas();
}

void TfrmPrincipal::ChamaPDV() {
    const pos::ConfiguracaoPDV c = configuracao(m_contexto);
    // The order of the two conditions matters: the notice comes first and is shown to supervisors
    // too. With a pending notice, a supervisor goes straight on, while another user needs
    // AutorizaSupervisor to return true; with no notice, nobody is asked.
    if (notificarNFCePendente(m_contexto, c) && !m_sessao.supervisor) {
        if (!AutorizaSupervisor(m_contexto, QStringLiteral("MnPDV"), QStringLiteral("AUTORIZACAO"),
                                QStringLiteral("PDV com NFC-e pendente em contingência")))
            return;
    }
    if (mostrar(lancamento(m_contexto).vendedor()))
        return;
    // Set only once the authorisation and seller checks have passed, so a refused opening leaves
    // the start decision untouched.
    decidirPartida([](ortaga::forms::Partida& p) { p.retaguarda = true; });
    abrirTelaPDV();
}

void TfrmPrincipal::btnNFeClick() {
    MnNFCeClick();
}

// Chooses the fiscal screen by application type: empty shows a notice and opens nothing, "S" or
// "M" opens TfrmSat, and any other value, such as "N", opens TfrmNFCe.
void TfrmPrincipal::MnNFCeClick() {
    const pos::ConfiguracaoPDV c = configuracao(m_contexto);
    if (c.tipoAplicativo().isEmpty()) {
        mostrar(pos::tipoAplicativoNaoConfigurado());
        return;
    }
    mostrar(pos::avisoHomologacaoFiscal(c));
    // The result is dropped here: the pending notice only informs, with no supervisor
    // authorisation as in ChamaPDV.
    notificarNFCePendente(m_contexto, c);
    if (c.tipoAplicativo() != QLatin1String("S") && c.tipoAplicativo() != QLatin1String("M")) {
        mostrar(m_contexto.servico<pos_fiscal::ServicoNFCe>().avisoDuplicada());
        AbrirAba<TfrmNFCe>();
        return;
    }
    AbrirAba<TfrmSat>();
}

void TfrmPrincipal::MnNFeClick() {
    mostrar(pos::avisoHomologacaoFiscal(configuracao(m_contexto)));
    AbrirAba<TfrmConsNFe>();
}
