#pragma once

#include "Contexto.h"

#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace ortaga::forms {

// Every modal window of these screens is shown through here, so that tests can drive the window in place
// of the user (the default runs QDialog::exec()).
using ExecutorModal = std::function<int(QDialog&)>;
ExecutorModal definirExecutorModal(ExecutorModal executor);
int executarModal(QDialog& janela);

// Ends the program: the context is marked as ending and the event loop is asked to quit (tests replace the
// quit to record it).
using Encerramento = std::function<void()>;
Encerramento definirEncerramento(Encerramento encerramento);
void encerrarPrograma(Contexto& contexto);

// Puts the window in the middle of its screen's free area.
void centralizarNaTela(QWidget* janela);

// Enter moves the focus to the next control as Tab does, in every edit box of `janela`.
void enterComoTab(QWidget* janela);

} // namespace ortaga::forms
