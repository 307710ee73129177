#pragma once

#include "CadastrosCTe.h"
#include "uListaEdicao.h"

class QCheckBox;
class QComboBox;
class QTableWidget;

// "Veículos": tractors and single vehicles with their trailers. The list searches the exact plate, or the
// description, RENAVAM or RNTC from their start. The trailers of the vehicle on screen are edited in their
// grid; a trailer row is stored when the user leaves it and when the vehicle is saved. Nothing is deleted.
class TfrmVeiculos : public TfrmListaEdicao {
    Q_OBJECT
public:
    explicit TfrmVeiculos(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    QLineEdit* edtDescricao;
    QCheckBox* ckAtivo;
    QLineEdit* edtPlaca;
    QLineEdit* edtRenavam;
    QLineEdit* edtRntc;
    QLineEdit* edtTara;
    QComboBox* cbCidade;
    QComboBox* cbUF;
    QLineEdit* edtPeso;
    QComboBox* cbTipo;
    QComboBox* cbCarroceria;
    QTableWidget* gridReboques;
    QPushButton* btnNovoReboque;

    void bbNovoClick() override;
    void bbAlterarClick() override;
    void btnGravarClick() override;
    void btnCancelarClick() override;
    void btnImpClick() override;
    void btnNovoReboqueClick();

protected:
    void PosOnShow() override;

private:
    void carregarReboques();
    // Stores the trailer rows changed since they were shown; false (with the message shown) on a refusal.
    // The trailer rows typed since they were last stored, read into their records; false (the refusal shown,
    // its row made current) when one holds what the register refuses.
    bool lerReboques(QList<std::pair<int, ortaga::cte_docs::Reboque>>& lidos);
    bool gravarReboques(const QString& placa);

    ortaga::cte_docs::CadastroVeiculos* m_veiculos;
    QList<ortaga::cte_docs::Reboque> m_reboques; // each grid row as last read or stored (code 0: not stored)
    QSet<int> m_alterados;
    bool m_carregando = false;
};
