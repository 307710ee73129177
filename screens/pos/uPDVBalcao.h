#pragma once

#include "SessaoVenda.h"

#include <QList>
#include <QObject>

#include <functional>

class QLabel;
class QLineEdit;
class QTableWidget;
class QWidget;
class TfrmDefault;

// What the counter page uses of the sale screen it sits on: the window (its keys) and what the cashier's
// picks in the page's two grids do.
struct TelaBalcaoPDV {
    TfrmDefault* janela = nullptr;
    std::function<void(int)> tomarBusca;  // Enter or a double click on a row of the product search
    std::function<void(int)> clicarBusca; // a click on a row of the product search
    std::function<void()> lerMaisBusca;   // the search scrolled to its last row
    std::function<void(int)> abrirItem;   // a double click on a line of the sale
    std::function<void(int)> cursorItem;  // the current line of the sale moved
};

// The sale screen's counter tab: the product field, the sale's lines (or, while a description is typed,
// the product search over them), the quantity, price and item total, and the sale's total. The screen's
// entry drives it; it shows what the sale session and the search hold.
class TPaginaBalcao : public QObject {
    Q_OBJECT
public:
    TPaginaBalcao(TelaBalcaoPDV tela, QWidget* aba);

    // Each figure column as wide as the largest value a sale shows in it; the description takes the rest.
    void tamanho();
    // The sale's lines and total.
    void mostrarItens(const QList<ortaga::pos::LinhaVenda>& itens, ortaga::Currency total);
    void selecionarItem(int linha);
    // The search grid in place of the lines (filled from `produtos`, its row `cursor` selected), or back.
    void mostrarBusca(bool mostrar, const QList<ortaga::pos::ProdutoVenda>& produtos, int cursor);
    bool buscaVisivel() const;
    // Rows from `de` of the search filled (rows read as the cashier scrolls).
    void preencherBusca(const QList<ortaga::pos::ProdutoVenda>& produtos, int de);
    void selecionarBusca(int linha);
    void totalItem(ortaga::Currency total);
    // Quantity 1, price and item total zero.
    void limparEntrada();

    // Its widgets.
    QWidget* PanelPDV() const { return m_PanelPDV; }
    QLineEdit* EdtProdutoP() const { return m_EdtProdutoP; }
    QLineEdit* edtQtdP() const { return m_edtQtdP; }
    QLineEdit* EdtPrecoP() const { return m_EdtPrecoP; }
    QLineEdit* edtTotalItemP() const { return m_edtTotalItemP; }
    QLabel* lblTotalGeralP() const { return m_lblTotalGeralP; }
    QTableWidget* DBGridP() const { return m_DBGridP; }
    // Over the lines while a description is typed.
    QTableWidget* DBGridBuscaP() const { return m_DBGridBuscaP; }

private:
    QWidget* m_PanelPDV = nullptr;
    QLineEdit* m_EdtProdutoP = nullptr;
    QLineEdit* m_edtQtdP = nullptr;
    QLineEdit* m_EdtPrecoP = nullptr;
    QLineEdit* m_edtTotalItemP = nullptr;
    QLabel* m_lblTotalGeralP = nullptr;
    QTableWidget* m_DBGridP = nullptr;
    QTableWidget* m_DBGridBuscaP = nullptr;
    void montar();
    void ligar();

    TelaBalcaoPDV m_tela;
    QWidget* m_aba;
};
