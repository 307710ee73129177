#pragma once

#include "FerramentasEstoque.h"
#include "uDefault.h"

#include <QList>
#include <QString>

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// "ESTOQUE PARCIAL": a pick list of the current company's products by code, for the stock register of a
// part of the products. F2 closes with OK when the list holds a product; the caller reads codigos().
class TfrmEstoqueParcial : public TfrmDefault {
    Q_OBJECT
public:
    explicit TfrmEstoqueParcial(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    QLineEdit* edtCodigo; // "F6 | Localizar "
    QPushButton* btnAdicionar;
    QPushButton* btnExcluir;
    QPushButton* btnLimpar;
    QTableWidget* grdEstoque; // ">>Código", "Descrição"
    QLabel* lblRegistros;
    QPushButton* btnSalvar;
    QPushButton* btnSair;

    void btnAdicionarClick();
    void btnExcluirClick();
    void btnLimparClick();
    void btnSalvarClick();
    // The chosen products, in the order they were added.
    QList<int> codigos() const;
    // "(1,2,3)": the codes as the stock register takes them.
    static QString listaCodigos(const QList<int>& codigos);

protected:
    void PosOnShow() override;

private:
    void atualizar();
    std::vector<ortaga::catalogo::ProdutoEscolha> m_produtos;
    QList<std::pair<int, QString>> m_lista;
};
