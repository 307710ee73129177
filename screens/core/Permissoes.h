#pragma once

#include "Telas.h"

#include <QString>

class QWidget;

// The rights and translation helpers every screen calls, under the names the screens know them by; the rows
// are read and written by the Telas and Traducoes services on the data module's connection and session.
namespace ortaga::forms {

using ortaga::Direitos;

// Adds every missing PEMISSOES row (each user times each screen); existing rows are never changed.
// A new row has every right "S" while the table holds exactly one user, otherwise every right "N".
void AjustaPermissoes();
void InserePermissoes(int aTela, int usuario, bool unicoUsuario);

// Ties the form name to the screen of `aMenu` (TELAS.GRUPO) and loads the current user's rights on it.
Direitos Habilitacoes(const QString& aMenu, const QString& aform);
void UpdateTela(const QString& aform);

// Clears Dados.aMenu and, when the current company translates (EMPRESA.MULTI_IDIOMA "S"), replaces the texts
// of Dados.vForm's widgets by their TRADUTOR rows for the current language.
void GetComponentes();
// Records every translatable text of Dados.vForm in TRADUTOR for the current language (recording aid).
void SetComponentes();
void CadastraObjeto(const QString& Formulario, const QString& objeto, const QString& Valor);

// Current language: the first IDIOMAS row by description (0 when none).
int idiomaAtual();

} // namespace ortaga::forms
