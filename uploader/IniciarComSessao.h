#pragma once

#include <QString>

namespace brelvando {

// Start with the desktop session: an XDG autostart entry "SincQuiboFiscal.desktop" that runs the program
// from its folder. Iniciar true creates it when missing, false removes it. False and the reason on failure.
QString arquivoInicioSessao();
bool InciarComWindows(bool Iniciar, const QString& programa, QString* erro = nullptr);

} // namespace brelvando
