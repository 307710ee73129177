#pragma once

#include "uDefault.h"

#include <QDate>
#include <QList>
#include <QStringList>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// What the lists of transport documents (CT-e, CT-e OS, MDF-e) share: the action buttons, the "F12 Filtro"
// frame with the period and the search on the sort column, the grid painted by rows with its sort titles,
// and the keys F12 (to the period), Up and Down in the search box, Enter from date to date. The concrete
// list places them, lists and acts on its rows.
class TfrmListaFiscal : public TfrmDefault {
    Q_OBJECT
public:
    QTableWidget* grid = nullptr;
    QGroupBox* filtro = nullptr;
    QLineEdit* edtDataInicial = nullptr;
    QLineEdit* edtDataFinal = nullptr;
    QPushButton* btnFiltrar = nullptr;
    QLabel* lblLocalizar = nullptr;
    QLineEdit* edtPesquisa = nullptr;

    int idx = 0;
    bool descendente = false;

    // Lists again, keeping the current row where it still shows.
    virtual void localiza() = 0;

protected:
    TfrmListaFiscal(ortaga::Contexto& contexto, const QStringList& titulos, QWidget* parent);

    // An action button (of the window's bar when no `pai`): named, at least 70x44, never the default.
    QPushButton* botao(const char* texto, const char* nome, QWidget* pai = nullptr);
    // A named edit of `tamanho` characters (`digitos`: digits only).
    static QLineEdit* edicao(const char* nome, QWidget* pai, int tamanho, bool digitos = false);
    // The whole number typed; Erro "'x' não é um número inteiro válido." otherwise.
    static int inteiro(const QLineEdit* e);
    // The filter frame: the month so far, and a search box of `tamanho` characters (`maiusculas`: typed in
    // upper case). Filtering and typing list again.
    void montarFiltro(int tamanho, bool maiusculas);
    // The grid with its rows painted (`textoAzul`: navy text on the rows not selected).
    void montarGrade(bool textoAzul);
    // The keys shared by the lists.
    void teclasLista();

    // The titles with the sort column marked, and the search caption naming it.
    void marcarTitulos();
    // The period typed; false, after telling the user, when a date is invalid.
    bool periodo(QDate& de, QDate& ate) const;
    // Shows the rows (`direita`: the right-aligned column) and selects the row of `anterior`, else the first.
    // False when there is none.
    bool preencher(const QList<QStringList>& linhas, const QList<int>& codigos, int anterior, int direita);
    // Column widths as fractions of the window's width.
    void larguras(const QList<double>& partes);

private:
    QStringList m_titulos;
};
