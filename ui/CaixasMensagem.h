#pragma once

class QDialog;

namespace ortaga::ui {

// Shows the program's messages (Mensagens.h) in message boxes: Portuguese buttons, the program's "\r\n" line
// breaks as lines. Programs call it once at start; without a QApplication nothing is shown.
void instalarCaixasMensagem();

// Loads Qt's own texts in Brazilian Portuguese (file and print dialogs, standard buttons), from Qt's
// translations folder (Debian: qt6-translations-l10n). False when they are not installed: English stays.
bool instalarTraducoesQt();

// Makes `janela` wide enough for its whole title: a window manager cuts a title longer than its window to
// its two ends ("PELQU…TAGA"). Call it once the title is set.
void larguraDoTitulo(QDialog& janela);

} // namespace ortaga::ui
