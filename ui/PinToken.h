#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QDialog;

namespace ortaga::ui {

// Asks the PIN of a certificate token or smart card (A3) in a password window: the PIN is never shown, and
// it is handed back only, never kept. From any thread: the window opens on the user-interface thread. False
// when the user gives it up or there is no user-interface.
bool pedirPINToken(const QString& token, QByteArray& pin);

// Runs the PIN window (the default shows it modally); tests answer it in place of the user. Returns the
// previous one.
using ExecutorPIN = std::function<int(QDialog&)>;
ExecutorPIN definirExecutorPIN(ExecutorPIN executor);

} // namespace ortaga::ui
