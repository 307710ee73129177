#pragma once

#include "Conexao.h"
#include "Lista.h"
#include "Sessao.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace ortaga {

// One entry of the main menu as the screen registry keeps it (TELAS).
struct EntradaMenu {
    QString tela;  // the entry's identifier
    QString nome;  // its title without accents; "-" for a separator
    int nivel = 0; // 0 a top-level menu, 1 an item
    int pai = 0;   // position of its top-level menu
};

// A user's rights on one screen (the PEMISSOES row found through TELAS.GRUPO).
struct Direitos {
    bool encontrado = false;
    bool visualizar = false;
    bool incluir = false;
    bool editar = false;
    bool excluir = false;
    bool visivel = false;
};

// The screen registry (TELAS) and the users' rights on each screen (PEMISSOES).
class Telas {
public:
    explicit Telas(Conexao& conexao);

    // Brings TELAS up to the menu: a new entry gets a key, a changed one its title, level and position (FLAG
    // "S"); unchanged rows are not written and separators are not added. Commits row by row.
    void sincronizar(const QList<EntradaMenu>& entradas);
    // Keeps only the rows of the menu's entries `telas`, in one transaction.
    void ajustarMenu(const QStringList& telas);

    // Adds every missing PEMISSOES row (each user times each screen); existing rows are never changed. A new
    // row has every right "S" while the table holds exactly one user, otherwise every right "N".
    void ajustarPermissoes();
    void inserirPermissao(int tela, int usuario, bool unicoUsuario);
    // Ties a form to the screen of a menu entry (TELAS.GRUPO); a failure is logged and rolled back. Nothing
    // for an empty `menu`.
    void vincularFormulario(const QString& menu, const QString& formulario);
    // The user's rights on the screen tied to `formulario`.
    Direitos direitos(const QString& formulario, int usuario);
    // VISUALIZAR ("S"/"N") of each screen the user has a row for, by the screen's identifier.
    QHash<QString, QString> visualizacoes(int usuario);
    // The user's VISUALIZAR on one screen; nullopt when the user has no row for it.
    std::optional<bool> podeVisualizar(int usuario, const QString& tela);

    // The rights editor: top-level menus (code: their position; text: their identifier), by position.
    Lista menus();
    struct Linha {
        QVariant tela; // TELAS.CODIGO
        QString nome;
        bool visualizar = false, incluir = false, editar = false, excluir = false;
    };
    // The user's rows, by screen name; of one top-level menu, or of all for `pai` -1.
    QList<Linha> direitosDoUsuario(int usuario, int pai = -1);
    enum class Direito { Visualizar, Incluir, Editar, Excluir };
    // Only a supervisor changes rights, and never their own.
    enum class Alteracao { Permitida, SemDireito, ProprioUsuario };
    static Alteracao podeAlterar(int usuario, const Sessao& quem);
    // Sets one right of the user on each of `telas`, in one transaction.
    void alterar(int usuario, const QVariantList& telas, Direito direito, bool valor);

private:
    Conexao& m_conexao;
};

} // namespace ortaga
