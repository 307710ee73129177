#pragma once

namespace ortaga::forms {

// What the main window's start-up decided for the screens it opens. The main window keeps the record and
// hands it to the windows that read it (they keep a reference: a later step may change it); a window that
// opens another hands its own on.
struct Partida {
    bool retaguarda = false;    // the program runs as the back office (the sale screen opened from it)
    bool versaoLibera = false;  // false after a declined program update: the sale screen opens no register
    bool liberaProduto = false; // the main window shows its product button: screens may open the register
    bool liberaPessoa = false;  // likewise its people button

    // Nothing decided (every flag off): what a window opened without the main window reads.
    static const Partida& nenhuma() {
        static const Partida p;
        return p;
    }
};

} // namespace ortaga::forms
