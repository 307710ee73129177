#pragma once

#include "Contexto.h"
#include "Telas.h"

#include <QString>

class QWidget;

// The rights and translation helpers every screen calls, under the names the screens know them by; the rows
// are read and written by the Telas and Traducoes services on the context's connection and session.
namespace ortaga::forms {

using ortaga::Direitos;

// The menu command a window is opened as (empty: none). The opener hands it to the window it builds, and a
// window opening a child as its own screen hands its own on; the window ties its form name to that command's
// row in the screen registry (TELAS.GRUPO) and takes the user's rights from it.
struct Abertura {
    QString comando;
};

// Adds every missing PEMISSOES row (each user times each screen); existing rows are never changed.
// A new row has every right "S" while the table holds exactly one user, otherwise every right "N".
void AjustaPermissoes(Contexto& contexto);
void InserePermissoes(Contexto& contexto, int aTela, int usuario, bool unicoUsuario);

// Ties the form name to the screen of the menu command `comando` (TELAS.GRUPO; nothing when empty) and loads
// the current user's rights on the form.
Direitos Habilitacoes(Contexto& contexto, const QString& comando, const QString& aform);
void UpdateTela(Contexto& contexto, const QString& comando, const QString& aform);

// On the activation of `form`: when the current company translates (EMPRESA.MULTI_IDIOMA "S"), replaces the
// texts of the form's widgets by their TRADUTOR rows for the current language.
void GetComponentes(Contexto& contexto, QWidget* form);
// Records every translatable text of `form` in TRADUTOR for the current language (recording aid).
void SetComponentes(Contexto& contexto, QWidget* form);
void CadastraObjeto(Contexto& contexto, const QString& Formulario, const QString& objeto,
                    const QString& Valor);

// Current language: the first IDIOMAS row by description (0 when none).
int idiomaAtual(Contexto& contexto);

} // namespace ortaga::forms
