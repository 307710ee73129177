#pragma once

#include "RegrasCompra.h"
#include "uDefault.h"

class QLabel;
class QPushButton;
class QTableWidget;

// "Compra | Grade de Produto": the quantity and price bought of each variant of a purchase item. Closing
// refuses a split whose total is above 0 and differs from the item's quantity.
class TFrmGradeCo : public TfrmDefault {
    Q_OBJECT
public:
    TFrmGradeCo(ortaga::Contexto& contexto, ortaga::compras::Quantidade qtdItem,
                QList<ortaga::compras::GradeCompra> grade, QWidget* parent = nullptr);

    QTableWidget* grid; // Descrição, Quantidade, Preço
    QLabel* lblQtdItem;
    QLabel* lblQtdGrade;
    QPushButton* btnFechar;

    // The rows as typed.
    QList<ortaga::compras::GradeCompra> grade() const;
    void reject() override;

private:
    void somar();
    ortaga::compras::Quantidade m_qtdItem;
    QList<ortaga::compras::GradeCompra> m_grade;
};
