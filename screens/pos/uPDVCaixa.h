#pragma once

#include "Contexto.h"
#include "Partida.h"
#include "SessaoVenda.h"
#include "Titulos.h"

#include <QObject>
#include <QString>

#include <functional>

class TLabelComando;
class TPainelPDV;
class TfrmDefault;

// What the register commands use of the sale screen: the window (the parent of their dialogs, its title),
// its bottom panel (F2's label: Tag 1 opens, 2 closes; the status bar), and the screen's steps after an
// opening or a change.
struct TelaCaixaPDV {
    TfrmDefault* janela = nullptr;
    TPainelPDV* painel = nullptr;
    std::function<ortaga::pos::ContextoVenda()> contexto; // the sale services' view of the screen
    std::function<void(bool)> habilitar;                  // the sale's commands and fields on or off
    std::function<void()> aberto;                         // a register was opened here
    std::function<void()> mostrar;                        // show the register as it is now
    std::function<void()> fechar;                         // the screen closes (the register was closed)
};

// The sale screen's register commands: F2 opens or closes the register (the closing with its summary and
// the backups that follow it), F9 and F10 take money out and put it in, F8 shows the summary, Ctrl+R the
// register's receivables, Ctrl+A the drawer; the register's state in the title, the F2 label and the status
// bar; at the start, the backups of a closing interrupted after its write.
class TCaixaPDVComandos : public QObject {
    Q_OBJECT
public:
    // `receber`: the receivables Ctrl+R lists. `partida` is what the main window's start-up decided (an
    // update declined: F2 opens no register).
    TCaixaPDVComandos(TelaCaixaPDV tela, ortaga::pos::SessaoVenda& venda, ortaga::pos::ServicoVenda& servicos,
                      ortaga::financeiro::TitulosReceber& receber, const ortaga::forms::Partida& partida);

    void caixa();
    void suprimento() { suprimentoSangria(true); }
    void sangria() { suprimentoSangria(false); }
    void resumo();
    void concluirFechamentoPendente();
    // The user's register as it stands now (one the user holds open on another terminal is asked about
    // first): F2 opens or closes it, the sale's commands follow.
    void lerEstado();
    // The register's account, user and opening in the title and the status bar (cleared without one).
    void mostrarCaixa();
    // A pre-sale terminal: no register, its commands disabled.
    void preVenda();
    const QString& conta() const { return m_conta; }

private:
    void abrir();
    void fecharCaixa();
    void fechadoEmOutroTerminal();
    void backupsDoFechamento();
    void backupXmlDoMes();
    void suprimentoSangria(bool suprimento);
    // The summary window; with `encerrar` it is the register's closing, which it finishes through it. True
    // when the closing was finished there.
    bool mostrarResumo(bool VwResumo,
                       std::function<bool(const ortaga::pos::FechamentoTurno&)> encerrar = nullptr);

    TelaCaixaPDV m_tela;
    ortaga::Contexto& m_contexto;
    ortaga::pos::SessaoVenda& m_venda;
    ortaga::pos::ServicoVenda& m_servicos;
    ortaga::financeiro::TitulosReceber& m_receber;
    const ortaga::forms::Partida& m_partida;
    TLabelComando* m_botao; // F2
    QString m_conta;
};
