#pragma once

#include "Contexto.h"
#include "SessaoVenda.h"

#include <QObject>
#include <QString>

#include <functional>

class TLabelComando;
class TfrmDefault;

// What the register commands use of the sale screen: the window (the parent of their dialogs, its rights),
// the F2 label, the register's account as shown, and the screen's steps after an opening or a change.
struct TelaCaixaPDV {
    TfrmDefault* janela = nullptr;
    TLabelComando* botaoCaixa = nullptr;                  // F2: Tag 1 opens, 2 closes
    std::function<QString()> conta;                       // the open register's account
    std::function<ortaga::pos::ContextoVenda()> contexto; // the sale services' view of the screen
    std::function<void()> aberto;                         // a register was opened here
    std::function<void()> mostrar;                        // show the register as it is now
    std::function<void()> fechar;                         // the screen closes (the register was closed)
};

// The sale screen's register commands: F2 opens or closes the register (the closing with its summary and
// the backups that follow it), F9 and F10 take money out and put it in, F8 shows the summary; at the start,
// the backups of a closing interrupted after its write.
class TCaixaPDVComandos : public QObject {
    Q_OBJECT
public:
    TCaixaPDVComandos(TelaCaixaPDV tela, ortaga::pos::SessaoVenda& venda,
                      ortaga::pos::ServicoVenda& servicos);

    void caixa();
    void suprimento() { suprimentoSangria(true); }
    void sangria() { suprimentoSangria(false); }
    void resumo();
    void concluirFechamentoPendente();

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
};
