#pragma once

#include "Currency.h"
#include "DocumentosNFCe.h"
#include "ListaDocumentos.h"
#include "uDefault.h"

#include <QLabel>
#include <QList>
#include <QSignalBlocker>
#include <QString>
#include <QStringList>
#include <QTableWidget>

#include <functional>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTabWidget;
class QTableWidgetItem;
class QVBoxLayout;
class QWidget;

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

// The widths of the items' grid's last columns as shares of the window's width `w`.
void larguraItens(QTableWidget* grade, int w);

// The first columns of a receipt's row: series, `numero`, emission, key, protocol, customer's document,
// cash desk, login, seller, total and sale.
template <class Linha> QStringList textosCupom(const Linha& l, int numero) {
    return {l.serie,
            QString::number(numero),
            l.emissao.toString(QStringLiteral("dd/MM/yyyy HH:mm")),
            l.chave,
            l.protocolo,
            pos_fiscal::formatarCpfNota(l.cpfNota),
            l.caixa,
            l.login,
            l.vendedor,
            dinheiro(l.total),
            l.fkVenda ? QString::number(l.fkVenda) : QString()};
}

// The row of `linhas` current in `grade`, or null.
template <class Linha> const Linha* linhaAtual(const QTableWidget* grade, const QList<Linha>& linhas) {
    const int r = grade->currentRow();
    return r >= 0 && r < linhas.size() ? &linhas[r] : nullptr;
}

// True when the session's user is a supervisor, or a supervisor authorizes on `tela`.
bool supervisorAutoriza(TfrmDefault& tela);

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

// How a receipt list differs from the other: its frame's title and search length, status tabs, columns
// (with their widths as shares of the window's, 0 left as laid out), key caption and the columns that empty
// the search when chosen.
struct ModeloListaCupons {
    QString filtro;
    int tamanhoBusca = 35;
    QStringList abas;
    QStringList titulos;
    QList<double> larguras;
    QString rotuloChave;
    int colunaData = 2;
    int colunaTotal = 9;
    // The count of rows stands before the total (else after it).
    bool registrosAntesDoTotal = false;
    // "Limpar" leaves the focus on the period (else on the search box).
    bool limparFocaPeriodo = false;
};

// The captions of the status tabs `abas`.
template <class Abas> QStringList titulosAbas(const Abas& abas) {
    QStringList t;
    for (const auto& a : abas)
        t << a.titulo;
    return t;
}

// The titles of columns 0 to `colunas` - 1.
template <class Titulo> QStringList titulosColunas(int colunas, Titulo titulo) {
    QStringList t;
    for (int c = 0; c < colunas; ++c)
        t << titulo(c);
    return t;
}

} // namespace ortaga::cupons

// The list of the company's receipts (NFC-e, CF-e): the search and period frame, the status tabs, the pages
// of documents and items, the key line with the total and the count, and their handlers. The concrete window
// lists, fills the rows, shows the current one and adds its commands.
class TfrmListaCupons : public TfrmDefault {
    Q_OBJECT
public:
    QLineEdit* edtLoc;
    QLabel* lblLocalizar;
    QLineEdit* maskInicio;
    QLineEdit* maskFim;
    QPushButton* btnFiltrar;
    QPushButton* btnLimpar;
    QTabBar* TabSet1;
    QTabWidget* PageControl1;
    QWidget* tsVendas;
    QWidget* tsItens;
    QTableWidget* DBGrid1;
    QTableWidget* DBGrid2;
    QLabel* lblTotalItens; // "Total Itens (Sem Desconto)"
    QLabel* lblTotalNota;  // "Total (Sem Desconto)"
    QLineEdit* edtChave;
    QPushButton* btnCopiarChave;
    QLabel* lblTotal;
    QLabel* lblRegistros;

    // The search column (also the sort key) and the direction.
    int idx = 1;
    bool descendente = false;

    ~TfrmListaCupons() override;

    virtual void localiza() = 0;
    // The period filter; `doBotao`: the filter button itself (then an empty list is announced).
    void btnFiltrarClick(bool doBotao = true);
    void btnLimparClick();
    void DBGrid1TitleClick(int coluna);

protected:
    TfrmListaCupons(ortaga::Contexto& contexto, const ortaga::cupons::ModeloListaCupons& modelo,
                    QWidget* parent);

    void resizeEvent(QResizeEvent* e) override;
    // Number, descending: the latest documents first.
    void ordenarPeloNumero();
    void tamanho();
    virtual void aoMudarLinha() = 0;

    // The window's layout: the frame, tabs and pages are in; the window adds the rest.
    QVBoxLayout* layoutTela;
    QHBoxLayout* linhaFiltro;
    QHBoxLayout* barraChave;
    QVBoxLayout* layoutItens;
    QHBoxLayout* linhaTotais;

private:
    ortaga::cupons::ModeloListaCupons m_modelo;
};
