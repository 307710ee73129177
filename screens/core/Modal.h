#pragma once

#include "Contexto.h"

#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace ortaga::forms {

// Runs a modal window in its own loop (QDialog::exec()) and returns how it ended.
int executarModal(QDialog& janela);

// The file the user picks to read, in a file dialog run by executarModal(); null when none was chosen.
QString escolherArquivoAbrir(QWidget* pai, const QString& titulo, const QString& pasta, const QString& filtro,
                             const QString& sufixo = QString());
// The file the user names to write (with `sufixo` when typed without one); null when none was chosen. The
// screen asks itself before overwriting.
QString escolherArquivoSalvar(QWidget* pai, const QString& titulo, const QString& pasta,
                              const QString& filtro, const QString& sufixo);

// Whether the program is ending (a failed start, the first user not registered, the login closed): the
// start-up sequence stops and no more windows open. One per context (servico<EstadoPrograma>()).
class EstadoPrograma {
public:
    bool encerrando() const { return m_encerrando; }
    // What a wait on the network polls to give up once the program ends.
    const bool* sinalEncerramento() const { return &m_encerrando; }
    void marcarEncerramento() { m_encerrando = true; }
    // Running again (the main window starting its sequence over).
    void retomar() { m_encerrando = false; }
    // How the program's event loop is asked to quit (none: the application's own quits); tests record it.
    std::function<void()> sair;

private:
    bool m_encerrando = false;
};
// The program's state of the context.
inline EstadoPrograma& estadoPrograma(Contexto& contexto) {
    return contexto.servico<EstadoPrograma>();
}

// Ends the program: the context's state is marked as ending and the event loop is asked to quit.
void encerrarPrograma(Contexto& contexto);

// Puts the window in the middle of its screen's free area.
void centralizarNaTela(QWidget* janela);

// Enter moves the focus to the next control as Tab does, in every edit box of `janela`.
void enterComoTab(QWidget* janela);

} // namespace ortaga::forms
