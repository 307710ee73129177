#pragma once

#include "DmMDFe.h"
#include "uDefault.h"

class QLabel;
class QPushButton;
class QTableWidget;

// "MDF-e  não encerrados": asks the authority which of the company's manifests are still open (F2) and sends
// the closing event of the chosen one (F3), in the company's own municipality, today.
class TfrmEncerrar : public TfrmDefault {
    Q_OBJECT
public:
    explicit TfrmEncerrar(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    QLabel* lblEmpresa;
    QTableWidget* grid;
    QPushButton* btnPesquisar;
    QPushButton* btnEncerrar;
    QPushButton* btnSair;

    ortaga::mdfe::EncerramentoMDFe& encerramento() { return m_encerramento; }

    void btnPesquisarClick();
    void btnEncerrarClick();
    void carregar();

private:
    ortaga::mdfe::EncerramentoMDFe m_encerramento;
    QList<ortaga::mdfe::NaoEncerrado> m_lista;
};
