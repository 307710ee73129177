#pragma once

#include "DmMDFe.h"
#include "uListaFiscal.h"

#include <QList>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTableWidget;

// "Manifesto de Transporte Eletrônico - MDFe": the company's manifests of one state at a time (tabs), of a
// period and a search on the sort column, and every action on them: new (F2), alter (F3 or double click),
// cancel (F4), recover (F6), close (F7), print (F8) and the DAMDFE by WhatsApp (F11). Opened as a tab.
class TfrmConsMDFe : public TfrmListaFiscal {
    Q_OBJECT
public:
    explicit TfrmConsMDFe(ortaga::Contexto& contexto, QWidget* parent = nullptr);
    ~TfrmConsMDFe() override;

    QTabBar* tabSituacao; // Transmitido, Aberto, Encerrado, Cancelado, Duplicidade
    QLabel* lblChave;
    QPushButton* btnNovo;
    QPushButton* btnAlterar;
    QPushButton* btnCancelar;
    QPushButton* btnRecuperar;
    QPushButton* btnEncerrar;
    QPushButton* btnImprimir;
    QPushButton* btnRelatorio; // hidden; F10
    QPushButton* btnEnviar;    // hidden; F11

    ortaga::mdfe::TDmMDFe& dm() { return *m_dm; }
    const QList<ortaga::mdfe::LinhaManifesto>& linhas() const { return m_linhas; }
    // The row under the cursor; none for an empty list.
    const ortaga::mdfe::LinhaManifesto* atual() const;

    void localiza() override;
    void tituloClick(int coluna);
    void btnNovoClick();
    void btnAlterarClick();
    void btnCancelarClick();
    void btnRecuperarClick();
    void btnEncerrarClick();
    void btnImprimirClick();
    void btnRelatorioClick();
    void btnEnviarClick();

protected:
    void PosOnShow() override;

private:
    void abrirCadastro(int codigo);
    void aplicarRegras();

    std::unique_ptr<ortaga::mdfe::TDmMDFe> m_dm;
    QList<ortaga::mdfe::LinhaManifesto> m_linhas;
    bool m_pesquisaPorParte = false;
};
