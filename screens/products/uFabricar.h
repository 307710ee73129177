#pragma once

#include "FerramentasEstoque.h"
#include "uDefault.h"

#include <QDate>

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QDateEdit;
class QTableWidget;

// "Fabricar Produto": the production entries of a period. A new entry is appended at the end of the grid
// (Insert, or Down on the last row): the product is searched by code or description in its column, then
// the quantity and the NF-e that documents it; Enter saves it, which adds the quantity made to the
// product's stock and takes the inputs out. An entry is never edited; Delete removes it and undoes its
// stock moves. Without the edit right the grid only lists. F4 prints, F6 goes to the locate field.
class TfrmFabricar : public TfrmDefault {
    Q_OBJECT
public:
    explicit TfrmFabricar(ortaga::Contexto& contexto, QWidget* parent = nullptr);
    ~TfrmFabricar() override;

    QDateEdit* edtDataInicial;
    QDateEdit* edtDataFinal;
    QPushButton* btnFiltrar;
    QGroupBox* grpLocalizar;
    QLineEdit* edtLocalizar;
    QTableWidget* DBGrid1; // "Data", "Cód.", "Pesquisar por Código ou Descrição", "Quantidade", "NFe"
    // Editors of the entry being typed (in the grid's last row while it is there).
    QComboBox* cbProduto;
    QLineEdit* edtQuantidade;
    QLineEdit* edtNfe;

    // The day new entries take (tests replace it).
    std::function<QDate()> hoje;

    void carregarLista();
    // Appends the row of a new entry (nothing without the edit right or while one is being typed).
    void novaEntrada();
    // Checks and saves the entry being typed; false when refused (the message was shown, the row stays).
    bool gravarEntrada();
    // Deletes the current entry after its confirmation and undoes its stock moves.
    void excluirAtual();
    // The product search of the product column: by code when the letters are a number, else by
    // description; the first product found becomes the entry's product.
    void pesquisarProduto(const QString& letras);
    int produtoEscolhido() const { return m_produto; }
    bool emEdicao() const { return m_editando; }
    const std::vector<ortaga::catalogo::EntradaProducao>& entradas() const { return m_entradas; }
    // F4: previews the entries of the period.
    void imprimir();
    QString parametro() const;

private:
    void cancelarEntrada();
    ortaga::catalogo::Producao& m_producao;
    std::vector<ortaga::catalogo::EntradaProducao> m_entradas;
    std::vector<ortaga::catalogo::ProdutoEscolha> m_oferecidos;
    bool m_editando = false;
    int m_produto = 0;
};
