#pragma once

namespace ortaga::ui {

// Enter and Return on a focused push or tool button click it, as Space does: the keyboard-only user finishes
// a form (the login's "Acessar", a dialog's "Sim") without the mouse. Installed once on the application;
// disabled or hidden buttons are left alone.
void instalarEnterNosBotoes();

} // namespace ortaga::ui
