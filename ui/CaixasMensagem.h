#pragma once

namespace ortaga::ui {

// Shows the program's messages (Mensagens.h) in message boxes: Portuguese buttons, the program's "\r\n" line
// breaks as lines. Programs call it once at start; without a QApplication nothing is shown.
void instalarCaixasMensagem();

} // namespace ortaga::ui
