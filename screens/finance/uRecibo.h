#pragma once

#include "RecibosPagamento.h"
#include "Report.h"
#include "uDefault.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// "Recibo": the company's receipts with search on the sort column and a period; new, change, print through
// "RelRecibo.fr3" or on the receipt printer.
class TfrmRecibo : public TfrmDefault {
    Q_OBJECT
public:
    explicit TfrmRecibo(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    QLineEdit* edtLoc;
    QLineEdit* edtInicio;
    QLineEdit* edtFim;
    QPushButton* btnFiltrar;
    QTableWidget* grade;
    QLabel* lblTotal;
    QPushButton* btnNovo;
    QPushButton* btnAlterar;
    QPushButton* btnImprimir;
    QPushButton* btnAtualizar;
    QGroupBox* pnlImpressao;
    QPushButton* btnVisualizar;
    QPushButton* btnBobina;
    QPushButton* btnSair;

    void Atualizar(int manter = 0);
    void ordenar(int coluna);
    void btnNovoClick();
    void btnAlterarClick();
    void btnVisualizarClick();
    void btnBobinaClick();
    const QList<ortaga::financeiro::Recibo>& recibos() const { return m_recibos; }
    int coluna() const { return m_filtro.coluna; }

    // Runs the entry screen; tests replace it to act inside it.
    std::function<void(class TfrmCadRecibo&)> abrirCadastro;
    // Shows a report; tests replace it.
    std::function<void(const ortaga::report::Report&)> mostrar;

private:
    const ortaga::financeiro::Recibo* atual() const;
    ortaga::financeiro::Recibos m_recibos_servico; // the window's own, handed to the receipt it opens
    ortaga::financeiro::FiltroRecibos m_filtro;
    QList<ortaga::financeiro::Recibo> m_recibos;
};

// "Cadastro de Recibo": one receipt; "Extenso" follows the value as it is typed.
class TfrmCadRecibo : public TfrmDefault {
    Q_OBJECT
public:
    TfrmCadRecibo(ortaga::Contexto& contexto, ortaga::financeiro::Recibos& servico,
                  const ortaga::financeiro::Recibo& recibo, QWidget* parent = nullptr);

    QLineEdit* edtCodigo;
    QLineEdit* edtEmissao;
    QLineEdit* edtNominal;
    QLineEdit* edtValor;
    QLineEdit* edtReferente1;
    QLineEdit* edtReferente2;
    QLineEdit* edtExtenso;
    QPushButton* btnSalvar;
    QPushButton* btnCancelar;

    void btnSalvarClick();
    bool gravou = false;

private:
    ortaga::financeiro::Recibo lerCampos() const;
    ortaga::financeiro::Recibos& m_servico;
    ortaga::financeiro::Recibo m_recibo;
};
