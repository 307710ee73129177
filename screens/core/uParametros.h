#pragma once

#include "Contexto.h"

#include <QDate>
#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;

// Parameters of the listing and history reports: sales per customer ("1"), per seller ("2"), the purchase
// history ("3") and the sales history ("4"). The caller sets `vtipo` before showing the window.
class TFrmParametros : public QDialog {
    Q_OBJECT
public:
    explicit TFrmParametros(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    QString vtipo = QStringLiteral("1");

    // Lookups keyed by code (0: the first row, "all").
    QLabel* lblCliente;
    QComboBox* cbCliente;
    QLabel* lblVendedor;
    QComboBox* cbVendedor;
    QLabel* lblFornecedor;
    QComboBox* cbFornecedor;
    QCheckBox* chkPeriodo; // "Informar Periodo"
    QDateEdit* edtInicio;
    QDateEdit* edtFim;
    QLabel* lblOrdem;
    QComboBox* cbOrdem; // "Ordernado Por"
    QLabel* lblTipo;
    QComboBox* cbTipo; // "RESUMIDO", "DETALHADO"
    QLabel* lblSituacao;
    QComboBox* cbSituacao; // hidden for every kind
    QPushButton* btnImprimir;
    QPushButton* btnSair;

    void FormShow();
    void FormActivate();
    void btnImprimirClick();
    void btnSairClick();

    // The report variable PARAMETRO: the chosen filters and, when used, the period.
    QString parametro() const;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void ajustaTipo();
    void abreConsultas();
    void imprimeVendas();
    void imprimeCompras();
    int codigo(const QComboBox* c) const;
    ortaga::Contexto& m_contexto;
    const ortaga::Sessao& m_sessao;
};
