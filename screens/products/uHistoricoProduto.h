#pragma once

#include "uDefault.h"

#include <QDate>

#include <functional>

class EscolhaProdutos;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;

// "Histórico de Produtos": prints the stock movements (purchases, sales, returns, service orders, NF-e and
// adjustments) of one or every product, over a period or all dates. F4 prints, Esc leaves.
class TfrmHistoricoProduto : public TfrmDefault {
    Q_OBJECT
public:
    explicit TfrmHistoricoProduto(ortaga::Contexto& contexto, QWidget* parent = nullptr,
                                  const ortaga::forms::Abertura& abertura = {});

    QComboBox* cbCodigo;
    QComboBox* cbDescricao;
    QComboBox* cbReferencia;
    QDateEdit* edtDataInicial;
    QDateEdit* edtDataFinal;
    QCheckBox* chkPeriodo;
    QPushButton* btnImprimir;
    QPushButton* btnSair;
    EscolhaProdutos* escolha;

    // The day the checks take as today (tests replace it).
    std::function<QDate()> hoje;

    // F4: checks the dates and previews the history. False when a check stopped it.
    bool btnImprimirClick();
};
