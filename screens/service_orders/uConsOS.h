#pragma once

#include "OrdensServico.h"
#include "Partida.h"
#include "TelasPedido.h"
#include "uDefault.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTableWidget;

// The cancel's texts of both service-order lists; a cancelled order is refused in the box `caixa`.
ortaga::forms::TextosCancelamento textosCancelarOS(int codigo, ortaga::Mensagens::Tipo caixa);

// "Ordem de Serviços": the company's service orders of a period, searched and sorted on the chosen column and
// status tab. New (F2), alter or reopen (F3), cancel (F4), refresh (F5), view (F6) and print (F7).
class TfrmConsOS : public TfrmDefault {
    Q_OBJECT
public:
    explicit TfrmConsOS(ortaga::Contexto& contexto, QWidget* parent = nullptr,
                        const ortaga::forms::Partida& partida = ortaga::forms::Partida::nenhuma());

    QGroupBox* grpFiltro;
    QLineEdit* edtInicio;
    QLineEdit* edtFim;
    QPushButton* btnFiltrar;
    QLabel* lblLocalizar;
    QLineEdit* edtLoc;
    QTabBar* tabSituacao;
    QTableWidget* DBGrid1;
    QLabel* lblTotal;
    QLabel* lblDescricao;
    QPushButton* btnNovo;
    QPushButton* btnAlterar;
    QPushButton* btnCancelar;
    QPushButton* btnAtualizar;
    QPushButton* btnDetalhe;
    QPushButton* btnImprimir;
    QWidget* pnlImprimir;
    QPushButton* btnVisualizar;
    QPushButton* btnBobina;
    QPushButton* btnSairImp;

    int idx = 0;
    QString vOrdem = QStringLiteral(" ASC");
    const QList<ortaga::os::LinhaOS>& linhas() const { return m_linhas; }
    const ortaga::os::LinhaOS* atual() const;
    void selecionar(int codigo);

    void localiza();
    void tituloClicado(int coluna);
    void NovaOS();
    void btnAlterarClick();
    void btnCancelarClick();
    void btnAtualizarClick();
    void btnDetalheClick();
    void imprimir(const QString& modelo);

protected:
    void PosOnShow() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    ortaga::os::OrdensServico& m_servico;
    QList<ortaga::os::LinhaOS> m_linhas;
    const ortaga::forms::Partida& m_partida; // what the main window's start-up decided
};
