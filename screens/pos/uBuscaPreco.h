#pragma once

#include "uDefault.h"

class QLabel;
class QLineEdit;

namespace ortaga::catalogo {
class PesquisaProdutos;
}

// "Busca Preço": the list price of a product by barcode, description or reference as it is typed; changes
// nothing in the sale. Esc closes.
class TFrmBuscaPreco : public TfrmDefault {
    Q_OBJECT
public:
    TFrmBuscaPreco(ortaga::Contexto& contexto, ortaga::catalogo::PesquisaProdutos& produtos,
                   const QString& prefixoBalanca, QWidget* parent = nullptr);

private:
    void EdtProdutoChange();
    void LimpaCampos();

    ortaga::catalogo::PesquisaProdutos& m_produtos;
    QString m_prefixo;
    QLineEdit* EdtProduto;
    QLabel* lblCodigo;
    QLabel* LblPreco;
};
