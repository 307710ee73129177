#pragma once

#include "Contexto.h"
#include "Registro.h"

#include <QList>
#include <QString>
#include <QStringList>

class QPushButton;
class QWidget;
class TfrmListaEdicao;

// What the list screens of the people registers share.
namespace ortaga::forms {

// Prints `linhas` through the report template `modelo` of the Relatorio folder as the dataset `nomeDados`
// (the columns `colunas`; those of `valores` as exact amounts), with the session's company as "frxDBEmpresa"
// and, when given, the variable "PARAMETRO". "Informações não encontradas!" for an empty list. Throws what
// the report layer throws.
void imprimirLista(const QString& modelo, const QString& nomeDados, const QStringList& colunas,
                   const QStringList& valores, const QList<Registro>& linhas, const QString& parametro,
                   Contexto& contexto, QWidget* pai);

// "F5 | Atualizar" among the list page's buttons: lists again and returns to the same row.
QPushButton* adicionarAtualizar(TfrmListaEdicao& tela);

} // namespace ortaga::forms
