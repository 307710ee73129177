#pragma once

#include "Cadastros.h"
#include "uListaEdicao.h"

class QTabBar;

// "Pessoas": the people register's list, by role ("Clientes" first) and state ("Ativos" first), searched and
// sorted by the chosen column. F2 and F3 open the person form (insert and edit rights), F7 deletes (delete
// right), F4 prints, F5 refreshes. Opening it creates "CONSUMIDOR FINAL" when there is no active customer.
class TfrmPessoas : public TfrmListaEdicao {
    Q_OBJECT
public:
    explicit TfrmPessoas(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    QTabBar* tabPapel;
    QTabBar* tabSituacao;
    QPushButton* btnAtualizar;

    void bbNovoClick() override;
    void bbAlterarClick() override;
    void BtnExcluirClick() override;
    void btnImpClick() override;
    // The report's description of the filters.
    QString parametroRelatorio() const;

protected:
    void PosOnShow() override;

private:
    ortaga::pessoas::CadastroPessoas* cadastro() const { return m_pessoas; }
    ortaga::pessoas::CadastroPessoas* m_pessoas;
};
