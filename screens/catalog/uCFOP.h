#pragma once

#include "uDefault.h"
#include "uListaEdicao.h"

class QCheckBox;
class QComboBox;
class QTabBar;

namespace ortaga {
class TabelaIcms;
}

// The CFOP codes: the list (with the strip "Todos", "Ativos", "Inativos", which takes effect at the next
// rebuild of the list) and the edit page of description and flags. No rows are added nor deleted here. Esc on
// the edit page asks before dropping the change.
class TfrmCFOP : public TfrmListaEdicao {
    Q_OBJECT
public:
    explicit TfrmCFOP(ortaga::Contexto& contexto, QWidget* parent = nullptr,
                      const ortaga::forms::Abertura& abertura = {});

    QTabBar* tabStatus;
    QLineEdit* edtCodigo;
    QLineEdit* edtNome;
    QComboBox* cbOperacao;
    QComboBox* cbTipo;
    QCheckBox* ckMovimenta;
    QCheckBox* ckAtivo;

    void btnCancelarClick() override;

protected:
    void PosOnShow() override;
};

// The interstate ICMS rates: a grid of origin states by destination states, edited in place by a user with
// the edit right; each changed rate is stored at once. F6 goes to the search box (origin prefix), Esc closes.
class TFrmICMS : public TfrmDefault {
    Q_OBJECT
public:
    explicit TFrmICMS(ortaga::Contexto& contexto, QWidget* parent = nullptr,
                      const ortaga::forms::Abertura& abertura = {});
    ~TFrmICMS() override;

    QGroupBox* grpLocalizar;
    QLineEdit* edtLoc;
    QTableWidget* DBGrid1;

    void localiza();

protected:
    void PosOnShow() override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void celulaAlterada(int linha, int coluna);
    std::unique_ptr<ortaga::TabelaIcms> m_tabela;
    bool m_carregando = false;
};
