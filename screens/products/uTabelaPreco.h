#pragma once

#include "uListaEdicao.h"

// "Tabela de Preço": the price tables of the company (name, surcharge in percent), as a list-and-edit
// register; the list searches the code, the description or a surcharge of at least the typed number.
class TfrmTabelaPreco : public TfrmListaEdicao {
    Q_OBJECT
public:
    explicit TfrmTabelaPreco(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    QLineEdit* edtCodigo;
    QLineEdit* edtDescricao;
    QLineEdit* edtAcrescimo;

    void btnImpClick() override;
};
