#pragma once

#include <QString>

#include <vector>

namespace ortaga::forms {

// One entry of the main menu: top-level menus have level 0, their items level 1. Separators have the
// caption "-". `oculto`: not visible in the window's design (the rights may show it).
struct ItemMenu {
    int nivel;
    const char* nome;
    const char* titulo;
    bool oculto;
};

// The whole main menu in menu-bar order; identifiers are stored in TELAS.TELA and must not change.
const std::vector<ItemMenu>& itensMenuPrincipal();

// Tool buttons in order, with the menu command each runs.
struct BotaoBarra {
    const char* nome;
    const char* titulo;
    const char* comando;
    bool oculto;
};
const std::vector<BotaoBarra>& botoesBarra();

} // namespace ortaga::forms
