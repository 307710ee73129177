#pragma once

#include "CTeOS.h"
#include "uListaFiscal.h"

#include <QList>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace ortaga::cte_docs {
class TdmCTe;
}

// "CTe OS": the company's CT-e OS of a period, searched on the sort column, and every action on them: new
// (F2), alter (F3 or double click), transmit (F4), void numbers (F5), cancel (F6), recover (F7), correction
// letter (F8), DACTE PDF (F9), print (F10) and the DACTE by WhatsApp (F11). Opened as a tab. Each action asks
// the user's right on the screen and the row's status again.
class TfrmConsCTe : public TfrmListaFiscal {
    Q_OBJECT
public:
    explicit TfrmConsCTe(ortaga::Contexto& contexto, QWidget* parent = nullptr);
    ~TfrmConsCTe() override;

    QLineEdit* edtChave;
    QPushButton* btnNovo;
    QPushButton* btnAlterar;
    QPushButton* btnTransmitir;
    QPushButton* btnInutilizar;
    QPushButton* btnCancelar;
    QPushButton* btnRecuperar;
    QPushButton* btnCCe;
    QPushButton* btnGerar;
    QPushButton* btnImprimir;
    QPushButton* btnEnviar; // hidden; F11

    QStackedWidget* utilitarios;
    QWidget* pagInutilizar;
    QLineEdit* edtAno;
    QLineEdit* edtModelo;
    QLineEdit* edtSerie;
    QLineEdit* edtNumInicial;
    QLineEdit* edtNumFinal;
    QLineEdit* edtJustificativa;
    QPushButton* btnEnviarInutilizacao;
    QWidget* pagCorrecao;
    QLineEdit* edtGrupo;
    QLineEdit* edtCampo;
    QLineEdit* edtValor;
    QPushButton* btnEnviarCorrecao;

    ortaga::cte_docs::TdmCTe& dm() { return *m_dm; }
    const QList<ortaga::cte_docs::CTesOS::Linha>& linhas() const { return m_linhas; }
    const ortaga::cte_docs::CTesOS::Linha* atual() const;

    void localiza() override;
    void tituloClick(int coluna);
    void btnNovoClick();
    void btnAlterarClick();
    void btnTransmitirClick();
    void btnInutilizarClick();
    void btnEnviarInutilizacaoClick();
    void btnCancelarClick();
    void btnRecuperarClick();
    void btnCCeClick();
    void btnEnviarCorrecaoClick();
    void btnGerarClick();
    void btnImprimirClick();
    void btnEnviarClick();

protected:
    void PosOnShow() override;

private:
    void botoes();
    void porSituacao();
    void abrirCadastro(int codigo);
    bool pode(bool direito) const;

    std::unique_ptr<ortaga::cte_docs::TdmCTe> m_proprio;
    ortaga::cte_docs::TdmCTe* m_dm = nullptr;
    ortaga::cte_docs::CTesOS m_servico;
    QList<ortaga::cte_docs::CTesOS::Linha> m_linhas;
    int m_cteCarta = 0;
};
