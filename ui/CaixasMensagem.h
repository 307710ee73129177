#pragma once

namespace ortaga::ui {

// Shows the program's messages (Mensagens.h) in message boxes: Portuguese buttons, the program's "\r\n" line
// breaks as lines. Programs call it once at start; without a QApplication nothing is shown.
void instalarCaixasMensagem();

// Loads Qt's own texts in Brazilian Portuguese (file and print dialogs, standard buttons), from Qt's
// translations folder (Debian: qt6-translations-l10n). False when they are not installed: English stays.
bool instalarTraducoesQt();

} // namespace ortaga::ui
