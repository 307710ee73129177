#pragma once

#include "uDefault.h"

class QLabel;
class QLineEdit;

// "Busca Preço": the list price of a product by barcode, description or reference as it is typed; changes
// nothing in the sale. Esc closes.
class TFrmBuscaPreco : public TfrmDefault {
    Q_OBJECT
public:
    TFrmBuscaPreco(const ortaga::Sessao& sessao, const QString& prefixoBalanca, QWidget* parent = nullptr);

    QLineEdit* EdtProduto;
    QLabel* lblCodigo;
    QLabel* LblPreco;

    void EdtProdutoChange();
    void LimpaCampos();

private:
    const ortaga::Sessao& m_sessao;
    QString m_prefixo;
};
