#pragma once

#include "CTeRodoviario.h"
#include "ListaCTe.h"
#include "Partida.h"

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
class TfrmConsCTe_Rodo : public TfrmListaCTe {
    Q_OBJECT
public:
    explicit TfrmConsCTe_Rodo(ortaga::Contexto& contexto, QWidget* parent = nullptr,
                              const ortaga::forms::Partida& partida = ortaga::forms::Partida::nenhuma());
    ~TfrmConsCTe_Rodo() override;

    QTabBar* tabSituacao; // Transmitido, Aberto, Cancelado, Duplicidade, Inutilizado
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

    QTableWidget* gridCorrecao; // letters sent and the lines of the new one
    QPushButton* btnIncluirCorrecao;

    const QList<ortaga::cte_docs::CTesRodoviarios::Linha>& linhas() const { return m_linhas; }
    const ortaga::cte_docs::CTesRodoviarios::Linha* atual() const;

    void localiza() override;
    void tituloClick(int coluna);
    void btnNovoClick();
    void btnAlterarClick();
    void btnCancelarClick();
    void btnInutilizarClick();
    void btnEnviarInutilizacaoClick() override;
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

    ortaga::cte_docs::CTesRodoviarios& m_servico;
    QList<ortaga::cte_docs::CTesRodoviarios::Linha> m_linhas;
    QList<ortaga::cte_docs::CTesRodoviarios::Correcao> m_novaCarta;
    const ortaga::forms::Partida& m_partida; // what the main window's start-up decided
};
