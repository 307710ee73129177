#pragma once

#include "DiretorioFornecedores.h"
#include "uDefault.h"

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// "Fornecedores": the supplier directory of the update service, read-only, filtered by state, city and the
// search column; F3 opens a WhatsApp conversation with the selected supplier, F5 refreshes, F6 searches.
class TfrmFornecedores : public TfrmDefault {
    Q_OBJECT
public:
    explicit TfrmFornecedores(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    QGroupBox* grpLocalizar;
    QLineEdit* edtLoc;
    QComboBox* cbUF;
    QComboBox* cbCidade;
    QPushButton* btnLimpar;
    QTableWidget* grdLista;
    QPushButton* btnAtualizar;
    QPushButton* btnMensagem;
    QLabel* lblVersao;
    QLabel* lblRegistros;

    int idx = 1;
    bool decrescente = false;
    const QList<ortaga::admin::FornecedorDiretorio>& linhas() const { return m_linhas; }
    // Opens a URL in the browser; tests replace it.
    std::function<void(const QUrl&)> abrirUrl;

    void localiza();
    void tituloClicado(int coluna);
    void ufEscolhida();
    void btnLimparClick();
    void btnAtualizarClick();
    void btnMensagemClick();

protected:
    void PosOnShow() override;

private:
    ortaga::admin::DiretorioFornecedores& m_servico;
    QList<ortaga::admin::FornecedorDiretorio> m_linhas;
    QString m_cidadeEmpresa;
};
