#pragma once

#include "Mesas.h"
#include "uDefault.h"

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Relatórios Gerenciais": the restaurant's receipt reports: the conference of one occupied table, the
// moves between the tables occupied now and the open tables. F2 prints, F6 goes to the table number, Esc
// leaves.
class TfrmRelatriosGerenciais : public TfrmDefault {
    Q_OBJECT
public:
    explicit TfrmRelatriosGerenciais(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    QList<QRadioButton*> rdgOpcoes;
    QGroupBox* grpLoc;
    QLineEdit* edtLoc;
    QPushButton* btnImprimir;
    QPushButton* btnSair;

    void btnImprimirClick();
    void ImprimirConfMesa();
    void ImprimirTransfMesas();
    void ImprimirMesasAbertas();

private:
    ortaga::pos::Mesas m_mesas;
    int opcao() const;
    void opcaoEscolhida(int indice);
    // Prints `texto`; false (after its error box) when it failed.
    bool imprimir(const QString& texto, const QString& log, const QString& titulo);
    QButtonGroup* m_grupo;
};
