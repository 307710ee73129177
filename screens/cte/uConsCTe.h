#pragma once

#include "CTeOS.h"
#include "ListaCTe.h"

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
class TfrmConsCTe : public TfrmListaCTe {
    Q_OBJECT
public:
    explicit TfrmConsCTe(ortaga::Contexto& contexto, QWidget* parent = nullptr);
    ~TfrmConsCTe() override;

    QPushButton* btnNovo;
    QPushButton* btnAlterar;
    QPushButton* btnTransmitir;
    QPushButton* btnInutilizar;
    QPushButton* btnCancelar;
    QPushButton* btnRecuperar;
    QPushButton* btnCCe;
    QPushButton* btnGerar;
    QPushButton* btnImprimir;

    const QList<ortaga::cte_docs::CTesOS::Linha>& linhas() const { return m_linhas; }
    const ortaga::cte_docs::CTesOS::Linha* atual() const;

    void localiza() override;
    void tituloClick(int coluna);
    void btnNovoClick();
    void btnAlterarClick();
    void btnTransmitirClick();
    void btnInutilizarClick();
    void btnEnviarInutilizacaoClick() override;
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
    // `novo`: the row F2 made; left without a save, it goes away.
    void abrirCadastro(int codigo, bool novo = false);

    ortaga::cte_docs::CTesOS& m_servico;
    QList<ortaga::cte_docs::CTesOS::Linha> m_linhas;
};
