#pragma once

#include "Currency.h"
#include "SatelitesProduto.h"
#include "uDefault.h"

#include <QList>

class QTableWidget;

// "Grade de Produto": the variants of a product (description and price); a double click or Enter takes the
// row into idGrade and closes, Esc closes without a choice (idGrade 0). Each row change tells the sale
// screen the row's price.
class TFrmGrade : public TfrmDefault {
    Q_OBJECT
public:
    TFrmGrade(ortaga::Contexto& contexto, QList<ortaga::catalogo::LinhaGrade> grades,
              QWidget* parent = nullptr);

    QTableWidget* DBGrid1;
    int idGrade = 0;

    void escolher();

signals:
    void linhaMudou(const ortaga::Currency& preco);

private:
    QList<ortaga::catalogo::LinhaGrade> m_grades;
};
