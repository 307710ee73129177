#pragma once

#include "Contexto.h"
#include "Telas.h"

#include <QString>

class QWidget;

// The rights and translation helpers every screen calls, under the names the screens know them by; the rows
// are read and written by the Telas and Traducoes services on the context's connection and session.
namespace ortaga::forms {

using ortaga::Direitos;

// The menu command whose screen is being opened: the screens built until the next window's activation tie
// their form name to that command's row in the screen registry (TELAS.GRUPO) and take the user's rights from
// it. One per context, set only by the openers (abrirComando), read by the screens' rights.
class TelaEmAbertura {
public:
    const QString& comando() const { return m_comando; }
    void abrir(const QString& comando) { m_comando = comando; }
    void ativada() { m_comando.clear(); }

private:
    QString m_comando;
};
// The command whose screen is opened next, and the one being opened (empty once a window was activated).
void abrirComando(Contexto& contexto, const QString& comando);
const QString& comandoEmAbertura(Contexto& contexto);

// Adds every missing PEMISSOES row (each user times each screen); existing rows are never changed.
// A new row has every right "S" while the table holds exactly one user, otherwise every right "N".
void AjustaPermissoes(Contexto& contexto);
void InserePermissoes(Contexto& contexto, int aTela, int usuario, bool unicoUsuario);

// Ties the form name to the screen of the menu command being opened (comandoEmAbertura, TELAS.GRUPO) and
// loads the current user's rights on it.
Direitos Habilitacoes(Contexto& contexto, const QString& aform);
void UpdateTela(Contexto& contexto, const QString& aform);

// On the activation of `form`: clears the command being opened and, when the current company translates
// (EMPRESA.MULTI_IDIOMA "S"), replaces the texts of the form's widgets by their TRADUTOR rows for the current
// language.
void GetComponentes(Contexto& contexto, QWidget* form);
// Records every translatable text of `form` in TRADUTOR for the current language (recording aid).
void SetComponentes(Contexto& contexto, QWidget* form);
void CadastraObjeto(Contexto& contexto, const QString& Formulario, const QString& objeto,
                    const QString& Valor);

// Current language: the first IDIOMAS row by description (0 when none).
int idiomaAtual(Contexto& contexto);

} // namespace ortaga::forms
