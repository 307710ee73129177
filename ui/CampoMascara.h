#pragma once

class QLineEdit;

namespace ortaga::ui {

// A click into a field with an input mask (CNPJ, CEP, phone, dates) beyond what is typed puts the cursor
// right after it, at the first blank: typing then fills the mask from there instead of writing digits in
// the middle of it. Installed once on the application.
void instalarCursorNasMascaras();

// Where the typed part of a masked field ends: its first blank (the field's length when it is full).
int fimDoDigitado(const QLineEdit& campo);

} // namespace ortaga::ui
