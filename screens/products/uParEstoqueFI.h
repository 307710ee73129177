#pragma once

#include "uDefault.h"

class EscolhaProdutos;
class QComboBox;
class QPushButton;

// "Parâmetros - Estoque Fiscal": prints the fiscal stock of one or every product of the current company,
// summarised per product (with a balance filter) or detailed per document. F4 prints, Esc leaves.
class TfrmParEstoqueFI : public TfrmDefault {
    Q_OBJECT
public:
    explicit TfrmParEstoqueFI(ortaga::Contexto& contexto, QWidget* parent = nullptr,
                              const ortaga::forms::Abertura& abertura = {});

    QComboBox* cbCodigo;
    QComboBox* cbDescricao;
    QComboBox* cbReferencia;
    QComboBox* cbTipo;  // "Resumido", "Detalhado"
    QComboBox* cbOpcao; // "Todos", "Negativo", "Zerado", "Positivo" (summary only)
    QPushButton* btnImprimir;
    QPushButton* btnSair;
    EscolhaProdutos* escolha;

    bool btnImprimirClick();
};
