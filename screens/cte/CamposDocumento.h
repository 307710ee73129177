#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

// The controls the CT-e and MDF-e editors build alike: their grids, lists, edits and buttons.
namespace ortaga::cte::telas {

// The states' abbreviations, "AC" to "TO".
const QStringList& ufs();

// A read-only grid of whole rows with these titles, the last column stretched and rows in alternate colours.
QTableWidget* grade(const QStringList& titulos, const char* nome, QWidget* pai);
// Puts a row's texts from the first column on.
void linha(QTableWidget* g, int r, const QStringList& textos);

QComboBox* lista(const char* nome, QWidget* pai);
// At most `tamanho` characters when it is given.
QLineEdit* edicao(const char* nome, QWidget* pai, int tamanho = 0);
// A command button, never the default one, at least `largura` by 44.
QPushButton* botaoComando(const char* texto, const char* nome, QWidget* pai, int largura);

} // namespace ortaga::cte::telas
