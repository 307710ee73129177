#pragma once

#include "Currency.h"
#include "DocumentosNFCe.h"
#include "ListaDocumentos.h"

#include <QLabel>
#include <QList>
#include <QSignalBlocker>
#include <QString>
#include <QStringList>
#include <QTableWidget>

#include <functional>

class QHBoxLayout;
class QLineEdit;
class QTabWidget;
class QTableWidgetItem;
class QVBoxLayout;
class QWidget;
class TfrmDefault;

// What the CF-e and NFC-e windows share: the documents' and items' pages, their grids and their filling, and
// the period check before listing.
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

// The pages "Vendas" (the documents' grid "DBGrid1" with `titulos`) and "Itens" (the items' grid "DBGrid2"
// over the line "Total Itens (Sem Desconto)" [lblTotalItens] "Total (Sem Desconto)" [lblTotalNota]) of
// "PageControl1". The window may add to the items' page and its total line.
struct PaginasCupons {
    QTabWidget* paginas;
    QWidget* vendas;
    QWidget* itens;
    QTableWidget* documentos;
    QTableWidget* grelhaItens;
    QLabel* totalItens;
    QLabel* totalNota;
    QVBoxLayout* layoutItens;
    QHBoxLayout* linhaTotais;
};
PaginasCupons paginasCupons(const QStringList& titulos, QWidget* pai);

// The widths of the items' grid's last columns as shares of the window's width `w`.
void larguraItens(QTableWidget* grade, int w);

// Shows the documents, a row each from `textos` (number, total and sale right-aligned), the first one
// current, without signals; their total in `total`, their count in `registros`.
template <class Linha, class Textos>
void mostrarDocumentos(QTableWidget* grade, const QList<Linha>& linhas, Textos textos, QLabel* total,
                       QLabel* registros) {
    const QSignalBlocker b(grade);
    grade->setRowCount(static_cast<int>(linhas.size()));
    Currency soma;
    for (int r = 0; r < linhas.size(); ++r) {
        soma += linhas[r].total;
        const QStringList t = textos(linhas[r]);
        for (int c = 0; c < t.size(); ++c)
            grade->setItem(r, c, celula(t[c], c == 1 || c == 9 || c == 10));
    }
    total->setText(dinheiro(soma));
    registros->setText(forms::textoRegistros(linhas.size()));
    if (!linhas.isEmpty())
        grade->setCurrentCell(0, 0);
}

// The typed period checked (a supervisor asked where it goes far back); false, after telling the user and
// moving the focus, when listing must not go on.
bool conferirPeriodo(TfrmDefault& tela, QLineEdit* inicio, QLineEdit* fim);

} // namespace ortaga::cupons
