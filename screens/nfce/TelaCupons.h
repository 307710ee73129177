#pragma once

#include "Currency.h"
#include "DocumentosNFCe.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QLabel;
class QLineEdit;
class QTableWidget;
class QTableWidgetItem;
class TfrmDefault;

// What the CF-e and NFC-e windows share: the documents' grid, the items' grid and its filling, the sort title
// and the period check before listing.
namespace ortaga::cupons {

QString dinheiro(Currency v);
// A read-only cell (`direita`: right-aligned).
QTableWidgetItem* celula(const QString& texto, bool direita = false);

// The documents' grid: its titles, one row selected at a time, rows painted alternately.
void prepararDocumentos(QTableWidget* grade, const QStringList& titulos);
// The items' grid: item, codes, quantities, values and taxes of each item.
void prepararItens(QTableWidget* grade);
// Shows the items; their total.
Currency mostrarItens(QTableWidget* grade, const QList<pos_fiscal::ItemNFCeLista>& itens);

// Marks the sort column among titles 0 to `ultima` and names it in `rotulo`.
void marcarTitulo(QTableWidget* grade, int coluna, int ultima, const std::function<QString(int)>& titulo,
                  QLabel* rotulo);

// The typed period checked (a supervisor asked where it goes far back); false, after telling the user and
// moving the focus, when listing must not go on.
bool conferirPeriodo(TfrmDefault& tela, QLineEdit* inicio, QLineEdit* fim);

} // namespace ortaga::cupons
