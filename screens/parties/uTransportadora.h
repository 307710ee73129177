#pragma once

#include "uListaEdicao.h"

class QTabBar;

// "Transportadores": the company's carriers, always in ascending order of the chosen column, with the tabs
// "Todos", "Ativos" and "Inativos". F2 and F3 open the carrier form (insert and edit rights), F4 prints, F5
// refreshes; carriers are not deleted here.
class TfrmTransportadora : public TfrmListaEdicao {
    Q_OBJECT
public:
    explicit TfrmTransportadora(ortaga::Contexto& contexto, QWidget* parent = nullptr,
                                const ortaga::forms::Abertura& abertura = {});

    QTabBar* tabSituacao;
    QPushButton* btnAtualizar;

    void bbNovoClick() override;
    void bbAlterarClick() override;
    void btnImpClick() override;
    QString parametroRelatorio() const;

protected:
    void PosOnShow() override;
};
