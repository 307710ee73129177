#pragma once

#include "Contexto.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QPushButton;

// "Produto Preço Alterado": the report of the products whose sale price changed in a period (from the first
// day of the month to today by default; "Informar Periodo" decides whether the period counts).
class TfrmPrecoAlterado : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPrecoAlterado(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    QCheckBox* ckPeriodo;
    QDateEdit* edtInicio;
    QDateEdit* edtFim;
    QPushButton* btnImprimir;
    QPushButton* btnSair;

    void btnImprimirClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    ortaga::Conexao& m_conexao;
    ortaga::Sessao m_sessao;
};
