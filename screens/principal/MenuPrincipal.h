#pragma once

#include <QString>

#include <vector>

namespace ortaga::forms {

// How a command is reached besides the user's right on its screen (TELAS); the flags combine.
enum RegraComando : unsigned {
    SempreHabilitado = 1u << 0, // enabled whatever the rights say
    ExigeSupervisor = 1u << 1,  // a supervisor authorises every use
    LinkWeb = 1u << 2,          // opens the web address kept in the settings under its name
    SemAcao = 1u << 3,          // an item with no command of its own
    SemItem = 1u << 4,          // a command no menu item binds: no stored right exists for it
};

// One entry of the main menu: top-level menus have level 0, their items level 1. Separators have the
// caption "-". `oculto`: not visible in the window's design (the rights may show it). `visivelPor`: the
// screen whose view right shows or hides the item (most often its own name); null when only the design and
// the item's own enabled state count.
struct ItemMenu {
    int nivel;
    const char* nome;
    const char* titulo;
    bool oculto;
    unsigned regras = 0;
    const char* visivelPor = nullptr;
};

// The whole main menu in menu-bar order; identifiers are stored in TELAS.TELA and must not change.
const std::vector<ItemMenu>& itensMenuPrincipal();

// Commands run without a menu item of their own (level -1): commands of other screens and tool buttons.
const std::vector<ItemMenu>& comandosSemItem();

// The rules of a command: of its menu item or of a command without one; null when unknown.
const ItemMenu* comandoMenu(const QString& nome);

// Tool buttons in order, with the menu command each runs.
struct BotaoBarra {
    const char* nome;
    const char* titulo;
    const char* comando;
    bool oculto;
};
const std::vector<BotaoBarra>& botoesBarra();

} // namespace ortaga::forms
