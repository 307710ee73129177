#pragma once

#include "PesquisaProdutos.h"
#include "uDefault.h"

#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// "Pesquisa Detalhada": the sale screen's product search. Active products filtered by code, description,
// reference, application, brand and barcode (F2 to F7 go to the boxes, F8 searches and goes to the list); a
// double click or Enter on the list hands back the product's description in `vDescricao`; Esc closes
// without a choice.
class TfrmPesquisa : public TfrmDefault {
    Q_OBJECT
public:
    explicit TfrmPesquisa(ortaga::Contexto& contexto, QWidget* parent = nullptr);
    ~TfrmPesquisa() override;

    QLineEdit* edtCodigo;
    QLineEdit* edtDescricao;
    QLineEdit* edtReferencia;
    QLineEdit* edtAplicacao;
    QLineEdit* edtMarca;
    QLineEdit* edtCodBarra;
    QPushButton* btnPesquisar;
    QLabel* lblDica;
    QTableWidget* grid;

    // The chosen product's description; empty when nothing was chosen.
    QString vDescricao;

    void Pesquisar();
    void Selecionar();
    // The next rows of the list (as the user scrolls to its end).
    void lerMais();

protected:
    void PosOnShow() override;

private:
    std::unique_ptr<ortaga::catalogo::PesquisaProdutos> m_pesquisa;
    ortaga::catalogo::LinhasPesquisa<ortaga::catalogo::ProdutoPesquisado> m_linhas;
    bool m_porParte = false;
    bool m_soComEstoque = false;
};

// "Pesquisar": the product search with which a supplier's document item is linked to a product of the
// shop. The caller sets FFornecedor, FProduto, idx and the search text; "F2 | Vincular" (Enter, a double
// click) hands back the product's code, group and price in vCodProduto, vCodGrupo and vPrecoProduto,
// after removing, on the user's Yes, the link this supplier made to it under another code; "Esc | Sair"
// hands back code 0.
class TfrmPesquisaProduto : public TfrmDefault {
    Q_OBJECT
public:
    explicit TfrmPesquisaProduto(ortaga::Contexto& contexto, QWidget* parent = nullptr);
    ~TfrmPesquisaProduto() override;

    QGroupBox* grpLocalizar;
    QLineEdit* edtLoc;
    QTableWidget* grid;
    QPushButton* btnVincular;
    QPushButton* btnSair;

    int FFornecedor = 0;
    QString FProduto;
    int idx = 2; // 0 "Código", 1 "Cód. Barras", 2 "Descrição"

    // What the window hands back: the product chosen (code 0 when none), its group and price.
    int vCodProduto = 0;
    int vCodGrupo = 0;
    ortaga::Currency vPrecoProduto;

    // Chooses the search column (as a click on its title does) and searches.
    void escolherColuna(int coluna);
    void Pesquisar();
    // The next rows of the list (as the user scrolls to its end).
    void lerMais();
    void btnVincularClick();
    void btnSairClick();

protected:
    void PosOnShow() override;

private:
    std::unique_ptr<ortaga::catalogo::PesquisaProdutos> m_pesquisa;
    ortaga::catalogo::LinhasPesquisa<ortaga::catalogo::ProdutoVinculado> m_aberta;
    QList<ortaga::catalogo::ProdutoVinculado> m_linhas; // the rows the grid shows
    bool m_porParte = false;
};
