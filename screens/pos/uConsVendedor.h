#pragma once

#include "Vendas.h"
#include "uDefault.h"

#include <QList>

class QLineEdit;
class QTableWidget;

// "Lista de Vendedores": the sellers whose name starts with the typed text. Enter or a double click takes
// the current row into idVendedor and vNome; Esc leaves both as they came in.
class TFrmConsVendedor : public TfrmDefault {
    Q_OBJECT
public:
    explicit TFrmConsVendedor(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    QLineEdit* edtLoc;
    QTableWidget* DBGrid1;
    int idVendedor = 0;
    QString vNome;

    void Localiza();
    void escolher();

protected:
    void PosOnShow() override;

private:
    ortaga::pos::Vendas m_vendas; // the sellers looked up
    QList<ortaga::pos::VendedorLista> m_vendedores;
};
