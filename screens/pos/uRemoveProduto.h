#pragma once

#include "uDefault.h"

#include <functional>

class QLineEdit;

// "Remover item da venda": each barcode passed and Enter removes the first line of the sale with it; the
// dialog stays open for the next one. Esc closes.
class TFrmRemoveProduto : public TfrmDefault {
    Q_OBJECT
public:
    // `excluirProduto` removes the first line with the barcode; false when no line has it.
    TFrmRemoveProduto(ortaga::Contexto& contexto, std::function<bool(const QString&)> excluirProduto,
                      QWidget* parent = nullptr);

    QLineEdit* EdtProduto;
    void excluirProduto();

private:
    std::function<bool(const QString&)> m_excluir;
};
