#pragma once

class QCoreApplication;

namespace ortaga::app {

// Variable that asks a program to tell when a window first shows (the start-up benchmark uses it).
inline constexpr char VariavelAvisoJanela[] = "ORTAGA_AVISO_JANELA";

// When the variable holds a class name, the first time a window of that class (or of a class derived from
// it) is painted the program writes "janela <classe> <pico>" (its own peak resident memory so far, in kB) as
// one line on its standard output and ends as on SIGTERM: every event loop leaves and the program closes
// normally, its database detached. Without the variable nothing is installed and nothing changes.
void instalarAvisoJanela(QCoreApplication& app);

} // namespace ortaga::app
