#pragma once

#include "uDefault.h"

class QLabel;
class QLineEdit;

// "Busca Preço": the list price of a product by barcode, description or reference as it is typed; changes
// nothing in the sale. Esc closes.
class TFrmBuscaPreco : public TfrmDefault {
    Q_OBJECT
public:
    TFrmBuscaPreco(ortaga::Contexto& contexto, const QString& prefixoBalanca, QWidget* parent = nullptr);

    QLineEdit* EdtProduto;
    QLabel* lblCodigo;
    QLabel* LblPreco;

    void EdtProdutoChange();
    void LimpaCampos();

private:
    QString m_prefixo;
};
