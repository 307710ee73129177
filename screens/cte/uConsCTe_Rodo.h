#pragma once

#include "CTeRodoviario.h"
#include "uListaFiscal.h"

#include <QList>

#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTableWidget;

namespace ortaga::cte_docs {
class TdmCTe;
}

// "CTe": the company's road CT-e of a period, one status at a time (tabs), searched on the sort column, and
// every action on them: new (F2), alter (F3 or double click), cancel (F4), void numbers (F5), recover (F6),
// print (F7), correction letter (F8), e-mail, list report (F10) and the DACTE by WhatsApp (F11). Opened as a
// tab. Each action asks the user's right on the screen and the row's status again.
class TfrmConsCTe_Rodo : public TfrmListaFiscal {
    Q_OBJECT
public:
    explicit TfrmConsCTe_Rodo(ortaga::Contexto& contexto, QWidget* parent = nullptr);
    ~TfrmConsCTe_Rodo() override;

    QTabBar* tabSituacao; // Transmitido, Aberto, Cancelado, Duplicidade, Inutilizado
    QLineEdit* edtChave;
    QLabel* lblTotal;
    QPushButton* btnNovo;
    QPushButton* btnAlterar;
    QPushButton* btnCancelar;
    QPushButton* btnInutilizar;
    QPushButton* btnRecuperar;
    QPushButton* btnImprimir;
    QPushButton* btnCCe;
    QPushButton* btnEmail;
    QPushButton* btnRelatorio;
    QPushButton* btnEnviar; // hidden; F11

    // The page of the voiding and of the correction letter, hidden until asked for.
    QStackedWidget* utilitarios;
    QWidget* pagInutilizar;
    QLineEdit* edtAno;
    QLineEdit* edtModelo;
    QLineEdit* edtSerie;
    QLineEdit* edtNumInicial;
    QLineEdit* edtNumFinal;
    QLineEdit* edtJustificativa;
    QPushButton* btnEnviarInutilizacao;
    QPushButton* btnFecharInutilizacao;
    QWidget* pagCorrecao;
    QTableWidget* gridCorrecao; // letters sent and the lines of the new one
    QLineEdit* edtGrupo;
    QLineEdit* edtCampo;
    QLineEdit* edtValor;
    QPushButton* btnIncluirCorrecao;
    QPushButton* btnEnviarCorrecao;
    QPushButton* btnFecharCorrecao;

    ortaga::cte_docs::TdmCTe& dm() { return *m_dm; }
    const QList<ortaga::cte_docs::CTesRodoviarios::Linha>& linhas() const { return m_linhas; }
    const ortaga::cte_docs::CTesRodoviarios::Linha* atual() const;

    void localiza() override;
    void tituloClick(int coluna);
    void btnNovoClick();
    void btnAlterarClick();
    void btnCancelarClick();
    void btnInutilizarClick();
    void btnEnviarInutilizacaoClick();
    void btnRecuperarClick();
    void btnImprimirClick();
    void btnCCeClick();
    void btnIncluirCorrecaoClick();
    void btnEnviarCorrecaoClick();
    void btnEmailClick();
    void btnRelatorioClick();
    void btnEnviarClick();

protected:
    void PosOnShow() override;

private:
    void habilitaBotoes();
    void abrirCadastro(int codigo, bool novo);
    void mostrarCorrecoes();
    bool pode(bool direito) const;

    std::unique_ptr<ortaga::cte_docs::TdmCTe> m_proprio;
    ortaga::cte_docs::TdmCTe* m_dm = nullptr;
    ortaga::cte_docs::CTesRodoviarios m_servico;
    QList<ortaga::cte_docs::CTesRodoviarios::Linha> m_linhas;
    QList<ortaga::cte_docs::CTesRodoviarios::Correcao> m_novaCarta;
    int m_cteCarta = 0;
};
