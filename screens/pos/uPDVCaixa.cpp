// The register commands of the sale screen: F2 opens or closes the register (the closing with its summary
// and backups), F9 and F10 take money out and put it in, F8 shows the summary.
#include "uPDVCaixa.h"

#include "uDefault.h"
#include "uPDVPainel.h"

#include "BackupBanco.h"
#include "BackupXml.h"
#include "Caixas.h"
#include "DmNFe.h"
#include "Erro.h"
#include "GravaLog.h"
#include "Mensagens.h"
#include "Modal.h"
#include "Programa.h"
#include "uCaixaPDV.h"
#include "uConsReceber.h"
#include "uFrmTEF.h"
#include "uResumoCaixa.h"
#include "uSupervisor.h"

#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <functional>

using namespace ortaga;
using namespace ortaga::pos;

// The base takes the window from `tela` before it is moved away; the members after m_tela
// therefore read the window and the panel from m_tela. That rests on m_tela being declared first,
// since members are initialised in declaration order.
TCaixaPDVComandos::TCaixaPDVComandos(TelaCaixaPDV tela, SessaoVenda& venda, ServicoVenda& servicos,
                                     financeiro::TitulosReceber& receber, const forms::Partida& partida)
    : QObject(tela.janela), m_tela(std::move(tela)), m_contexto(m_tela.janela->contexto()), m_venda(venda),
      m_servicos(servicos), m_receber(receber), m_partida(partida),
      m_botao(m_tela.painel->botao(QStringLiteral("btnCaixa"))) {
    TPainelPDV& p = *m_tela.painel;
    p.definirComando(QStringLiteral("btnCaixa"), [this] { caixa(); });
    p.definirComando(QStringLiteral("btnResumo"), [this] { resumo(); });
    p.definirComando(QStringLiteral("btnSangria"), [this] { sangria(); });
    p.definirComando(QStringLiteral("BtnSuprimento"), [this] { suprimento(); });
    // The receivables of the open register: what is settled there is posted to this register's session.
    p.definirComando(QStringLiteral("btnReceber"), [this] {
        // The lot is read when the command runs, so a register opened after this object was built
        // is the one the list works with.
        TfrmConsReceber lista(m_contexto, m_receber, m_tela.janela, m_venda.lote());
        forms::executarModal(lista);
    });
    // The drawer of the terminal's receipt printer, after a supervisor's authorisation.
    p.definirComando(QStringLiteral("btnGaveta"), [this] {
        if (AutorizaSupervisor(m_contexto, QStringLiteral("MnPDV"), QStringLiteral("AUTORIZACAO"),
                               QStringLiteral("Abrir gaveta")))
            abrirGavetaDinheiro(m_contexto.temImpressao() ? &m_contexto.impressao() : nullptr,
                                QStringLiteral("Erro -234: "));
    });
}

// Sets the Tag that caixa() acts on, the session's register and the sale's commands together, so
// the three agree. With a register: Tag 2, sale enabled. Without one: Tag 1, sale disabled, red
// status. The window title is left to mostrarCaixa().
void TCaixaPDVComandos::lerEstado() {
    // Comes before the read below, so that the state shown is the one that holds after the
    // question about the other terminal.
    caixaDeOutroTerminal(m_servicos.caixas(), m_contexto.sessao().usuario,
                         m_venda.configuracao.terminal.nome);
    const std::optional<pos::CaixaAberto> caixa = m_venda.lerCaixa();
    if (caixa) {
        m_venda.caixaAbertoEm(caixa->codigo, caixa->lote);
        m_botao->setText(QStringLiteral("F2 Fechar Caixa               "));
        m_botao->adjustSize(); // the longer text whole
        m_botao->definirTag(2);
        m_botao->setEnabled(true);
        m_tela.habilitar(true);
    } else {
        m_venda.semCaixa();
        m_botao->setText(QStringLiteral("F2 Abrir Caixa                 "));
        m_botao->definirTag(1);
        m_tela.habilitar(false);
        m_tela.painel->mostrarEstado(QStringLiteral("CAIXA FECHADO"), QColor(225, 0, 0));
    }
}

// Reads the register again instead of using the session's codes, because the title and the status
// bar need its description and opening date.
void TCaixaPDVComandos::mostrarCaixa() {
    const std::optional<pos::CaixaAberto> caixa = m_venda.lerCaixa();
    const QList<QLabel*>& paineis = m_tela.painel->paineis();
    if (!caixa) {
        m_tela.janela->setWindowTitle(QStringLiteral(" "));
        // Panel 2 is skipped and keeps its text.
        for (int i : {0, 1, 3})
            paineis[i]->clear();
        m_conta.clear();
        return;
    }
    m_tela.janela->setWindowTitle(
        QStringLiteral(" PDV - Venda de Balcão | ") + caixa->descricao + QStringLiteral(" | ") +
        caixa->dataAbertura.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" | Tabela IBPT "));
    const Sessao& sessao = m_contexto.sessao();
    paineis[0]->setText(QStringLiteral("Conta: ") + caixa->descricao);
    paineis[1]->setText(QStringLiteral("Usuário: ") + sessao.login +
                        (sessao.supervisor ? QStringLiteral(" (Supervisor)") : QString()));
    // The account name shown in the supervisor prompts and passed on with the shift;
    // fecharCaixa(), suprimentoSangria() and resumo() use the value left here.
    m_conta = caixa->descricao;
}

// Tag 0 matches neither branch of caixa(), so the command does nothing even if it is called while
// its label is disabled. The sale itself is enabled without any register.
void TCaixaPDVComandos::preVenda() {
    m_tela.janela->setWindowTitle(QStringLiteral("PV - Pedido de Venda"));
    const QList<QLabel*>& paineis = m_tela.painel->paineis();
    paineis[0]->setText(QStringLiteral("Pré-Venda"));
    paineis[1]->setText(QStringLiteral("Usuário: ") + m_contexto.sessao().login);
    m_tela.habilitar(true);
    m_botao->definirTag(0);
    for (const char* nome : {"btnCaixa", "btnImportar", "btnResumo", "btnSangria", "BtnSuprimento"})
        m_tela.painel->botao(QLatin1String(nome))->setEnabled(false);
}

// The declined update stops an opening but not a closing: a register that is already open can
// still be closed.
void TCaixaPDVComandos::caixa() {
    if (m_botao->Tag() == 1) {
        if (!m_partida.versaoLibera) {
            Mensagens::atencao(
                QStringLiteral("Quibo PDV requer atualização de versão!\r\nClique em Ajuda na opção "
                               "Atualizar Sistema"));
            return;
        }
        abrir();
    } else if (m_botao->Tag() == 2) {
        fecharCaixa();
    }
}

void TCaixaPDVComandos::abrir() {
    // Asked before the dialog opens, so the cashier gets the reason at once instead of an empty
    // choice.
    if (Caixas& caixas = m_servicos.caixas(); caixas.caixasLivres().isEmpty()) {
        Mensagens::atencao(caixas.motivoSemCaixaLivre());
        return;
    }
    TfrmAbreCaixa abertura(m_contexto);
    abertura.setData(QDateTime::currentDateTime());
    forms::executarModal(abertura);
    // Code 0 means that the dialog ended without opening a register; session, label and Tag stay
    // as they were.
    if (abertura.aberto().codigo == 0)
        return;
    // Session and Tag are set before aberto() runs, so the screen's own steps already find the
    // register open.
    m_venda.caixaAbertoEm(abertura.aberto().codigo, abertura.aberto().lote);
    m_botao->setText(QStringLiteral("F2  Fechar Caixa             "));
    m_botao->adjustSize(); // the longer text whole
    m_botao->definirTag(2);
    m_tela.aberto();
}

// Closes in four steps: confirm, check that the shift is still open, let the summary window run
// `encerrar`, then act on the result left in `r`. An empty `r` means nothing was closed, JaFechado
// that another terminal was faster; in the other cases the backups follow.
void TCaixaPDVComandos::fecharCaixa() {
    if (!Mensagens::confirmacao(QStringLiteral("Tem certeza que deseja fechar o caixa?")))
        return;
    const pos::CaixaAberto turno{m_venda.caixa(), m_conta, QDate(), m_venda.lote()};
    // The shift this screen opened may have been closed meanwhile on another terminal of the same user.
    if (!m_servicos.caixas().turnoAberto(turno, m_contexto.sessao().usuario)) {
        fechadoEmOutroTerminal();
        return;
    }
    // The closing's rows and the free register are one write; the backups come after it, named in the
    // pending file until they are done, so a program stopped in between makes them at its next start.
    std::optional<ResultadoFechamento> r;
    const QString pasta = pastaPrograma();
    // Captures the locals by reference. This holds because the summary window is modal and is
    // destroyed inside mostrarResumo(), before these variables go out of scope.
    const auto encerrar = [&](const FechamentoTurno& f) {
        // The mark is written before the closing. Written after it, a program stopped between the
        // two would leave a closed register and no trace of the backups still owed.
        marcarFechamentoPendente(pasta, {turno.codigo, turno.lote, m_contexto.sessao().usuario});
        const int venda = m_servicos.vendas().BuscaNumeroVenda(m_tela.contexto());
        r = m_servicos.caixas().encerrarTurno(turno, m_contexto.sessao().usuario, venda, f);
        // The same value for every outcome; how the closing went is read from `r` once the window
        // is gone.
        return true;
    };
    const bool finalizou = mostrarResumo(false, encerrar);
    if (!r) {
        // The closing did not take place, so the mark must go, or the next start would find it and
        // look into a closing that was given up.
        limparFechamentoPendente(pasta);
        return;
    }
    if (r->situacao == ResultadoFechamento::Situacao::JaFechado) {
        limparFechamentoPendente(pasta);
        fechadoEmOutroTerminal();
        return;
    }
    // From here the shift is closed in the database as well, so the session lets go of it before
    // the messages and backups, which can take time.
    m_venda.semCaixa();
    if (r->situacao == ResultadoFechamento::Situacao::FinanceiroMantido)
        Mensagens::atencao(r->mensagem());
    backupsDoFechamento();
    // The backups above do not depend on this: they are made for any closing written, while the
    // screen closes just when the summary window reports that it finished.
    if (finalizou)
        m_tela.fechar();
}

// The two copies are independent: an Erro in the database copy is logged and shown, and the XML
// copy is still made. Shared by a normal closing and by the start after an interrupted one.
void TCaixaPDVComandos::backupsDoFechamento() {
    try {
        const QString arquivo = m_servicos.backupBanco(pastaPrograma(), QDateTime::currentDateTime());
        Mensagens::informacao(
            QStringLiteral("Backup dos dados realizado com sucesso!\r\nCopie o arquivo ") + arquivo +
            QStringLiteral(" para um local seguro (Pen drive ou um serviço de armazenamento em nuvem "
                           "(Dropbox/Google Drive/OneDrive)"));
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("Erro -98: ") + e.mensagem());
        Mensagens::erro(
            QStringLiteral("Erro ao efetuar o backup dos dados!\r\nEntre em contato com o suporte técnico."));
    }
    backupXmlDoMes();
    // Last on purpose: a program stopped during either copy keeps the mark, and the next start
    // makes both again. A failure already reported to the cashier does not keep it.
    limparFechamentoPendente(pastaPrograma());
}

// Tells two interruptions apart by the shift's state: still open, the mark is dropped; closed, the
// backups are made and backupsDoFechamento() removes the mark.
void TCaixaPDVComandos::concluirFechamentoPendente() {
    const std::optional<FechamentoPendente> p = fechamentoPendente(pastaPrograma());
    if (!p)
        return;
    // Still open: the closing never reached its write, and the cashier closes the register as usual.
    if (p->caixa != 0 &&
        m_servicos.caixas().turnoAberto({p->caixa, QString(), QDate(), p->lote}, p->usuario)) {
        limparFechamentoPendente(pastaPrograma());
        return;
    }
    // A mark with register code 0 is not looked up and arrives here too, as if its shift were
    // closed.
    Mensagens::informacao(
        QStringLiteral("O último fechamento de caixa foi interrompido antes das cópias de segurança.\r\nAs "
                       "cópias são feitas agora."));
    backupsDoFechamento();
}

// The screen's shift is no longer open (closed by another terminal): the cashier is told and the screen shows
// the register as it is now.
void TCaixaPDVComandos::fechadoEmOutroTerminal() {
    // The text comes from a result built for the purpose, so a shift found closed before the
    // summary and one found closed by the write give the cashier the same message.
    Mensagens::atencao(ResultadoFechamento{ResultadoFechamento::Situacao::JaFechado}.mensagem());
    m_tela.mostrar();
}

// The month's receipt XML files, zipped for the shop to copy elsewhere; the NFC-e folder is the component's.
void TCaixaPDVComandos::backupXmlDoMes() {
    // Read once, so that the folders, the archive request and the file name in the message cannot
    // fall on different days around midnight.
    const QDate hoje = QDate::currentDate();
    try {
        const int empresa = m_contexto.sessao().empresa;
        Conexao* conexao = &m_contexto.conexao();
        // The NFC-e component's folders, as the company's settings name them.
        const auto pasta = [empresa, conexao](bool eventos, const QDate& dia, const QString& cnpj) {
            // A new component for each call, set up from the company's stored settings; when there
            // are none it answers with its own default folders.
            fiscal::nfe::TOrtaNFe nfe;
            if (const auto k = pos_fiscal::lerConfigNFe(*conexao, empresa))
                pos_fiscal::aplicarConfigNFe(nfe, *k, QStringLiteral("NFCe"));
            auto& arquivos = nfe.Configuracoes().Arquivos();
            const QDateTime momento(dia, QTime(0, 0));
            return eventos ? arquivos.GetPathEvento(fiscal::TOrtaTipoEvento::teCancelamento, cnpj, QString(),
                                                    momento)
                           : arquivos.GetPathNFe(momento, cnpj, QString(), 65);
        };
        int arquivos = 0;
        // Binding the first argument turns `pasta` into two functions of day and CNPJ: with false
        // it gives the folder of the documents, with true that of the cancellation events. The
        // number of files comes back through `arquivos`.
        const QString zip = orcamentos::BackupXml(
            {m_venda.configuracao.tipoAplicativo(), m_venda.configuracao.empresa.cnpj, pastaPrograma(), hoje,
             std::bind_front(pasta, false), std::bind_front(pasta, true),
             m_venda.configuracao.parametros.pastaCfeVenda},
            &arquivos);
        // An empty CF-e archive is no backup: the shop would copy it and keep nothing.
        const QString tipo = m_venda.configuracao.tipoAplicativo();
        // The count is looked at for types S and M alone, and just when an archive name came back.
        if ((tipo == QLatin1String("S") || tipo == QLatin1String("M")) && !zip.isEmpty() && arquivos == 0) {
            Mensagens::atencao(QStringLiteral("Nenhum arquivo XML do mês foi encontrado para o backup!\r\nO "
                                              "arquivo ") +
                               QDir::toNativeSeparators(zip) + QStringLiteral(" está vazio."));
            return;
        }
        Mensagens::informacao(
            QStringLiteral("Backup dos arquivos XML realizado com sucesso!\r\nCopie o arquivo ") +
            hoje.toString(QStringLiteral("yyyyMMdd")) +
            QStringLiteral(".zip para um local seguro (Pen drive ou um serviço de armazenamento em "
                           "nuvem (Dropbox/Google Drive/OneDrive)"));
    } catch (const std::exception& e) {
        // An Erro carries its own text; for other exceptions what() is read as UTF-8. As no
        // std::exception leaves this method, backupsDoFechamento() goes on to remove its mark.
        const auto* erro = dynamic_cast<const Erro*>(&e);
        GravaLog(QStringLiteral("Erro -90: ") + (erro ? erro->mensagem() : QString::fromUtf8(e.what())));
        Mensagens::erro(QStringLiteral(
            "Erro ao efetuar o backup dos arquivos XML!\r\nEntre em contato com o suporte técnico."));
    }
}

// Serves F9 and F10: true puts money in (kind "2" for the dialog), false takes it out (kind "1").
void TCaixaPDVComandos::suprimentoSangria(bool suprimento) {
    // A withdrawal commits what is pending on the shared connection first, even if the supervisor
    // then refuses it.
    if (!suprimento)
        m_contexto.conexao().commit();
    // Asked just when the session requires a supervisor for exclusions; a refusal ends here,
    // before any dialog.
    if (m_venda.supervisorParaExcluir() &&
        !AutorizaSupervisor(m_contexto, m_tela.janela->objectName(),
                            suprimento ? QStringLiteral("Suprimento") : QStringLiteral("Retirada"),
                            QStringLiteral("Caixa: ") + m_conta))
        return;
    const pos::CaixaAberto caixa{m_venda.caixa(), m_conta, QDate(), m_venda.lote()};
    TFrmSuprimento_Sangria f(m_contexto, caixa, suprimento ? QStringLiteral("2") : QStringLiteral("1"));
    forms::executarModal(f);
}

// The supervisor is asked here whatever the session's settings say. The window is then for
// viewing, with no closing callback, so its result is not used.
void TCaixaPDVComandos::resumo() {
    if (!AutorizaSupervisor(m_contexto, m_tela.janela->objectName(), QStringLiteral("Resumo Caixa"),
                            QStringLiteral("Caixa: ") + m_conta))
        return;
    mostrarResumo(true);
}

// One window for two uses: F8 passes true and no callback, the closing passes false and the
// function that writes it.
bool TCaixaPDVComandos::mostrarResumo(bool VwResumo, std::function<bool(const FechamentoTurno&)> encerrar) {
    TfrmResumoCaixa resumo(m_contexto);
    const Sessao& sessao = m_contexto.sessao();
    resumo.setWindowTitle(QStringLiteral("Resumo Caixa - Usuário: ") + sessao.login);
    PedidoResumoCaixa pedido;
    pedido.usuario = sessao.usuario;
    pedido.lote = m_venda.lote();
    pedido.caixa = m_venda.caixa();
    pedido.somenteVer = VwResumo;
    pedido.encerrar = std::move(encerrar);
    resumo.pedir(std::move(pedido));
    forms::executarModal(resumo);
    // Read while the window object still exists, after its modal run has ended.
    return resumo.podeFecharCaixa();
}
