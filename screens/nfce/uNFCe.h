#pragma once

#include "DocumentosNFCe.h"
#include "uDefault.h"

#include <QList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class QTabWidget;
class QTableWidget;

// "NFC-e": the back office's list of the company's NFC-e by status tab, period, environment and a search on
// the column chosen by a title click (which also sorts by it), with the items and the validation text of
// the selected document and its access key.
class TfrmNFCe : public TfrmDefault {
    Q_OBJECT
public:
    explicit TfrmNFCe(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    QLineEdit* edtLoc;
    QLabel* lblLocalizar;
    QLineEdit* maskInicio;
    QLineEdit* maskFim;
    QPushButton* btnFiltrar;
    QComboBox* cbbAmbiente;
    QPushButton* btnLimpar;
    QTabBar* TabSet1;
    QTabWidget* PageControl1;
    QWidget* tsVendas;
    QWidget* tsItens;
    QWidget* tsValidacao;
    QTableWidget* DBGrid1;
    QTableWidget* DBGrid2;
    QLabel* lblTotalItens; // "Total Itens (Sem Desconto)"
    QLabel* lblTotalNota;  // "Total (Sem Desconto)"
    QPlainTextEdit* ERROVALIDACAO;
    QLineEdit* edtChave;
    QPushButton* btnCopiarChave;
    QLabel* lblRegistros;
    QLabel* lblTotal;
    QPushButton* btnAtualizar; // "F12 | Atualizar"

    // The search column (also the sort key) and the direction.
    int idx = 1;
    bool descendente = false;

    void localiza();
    // The period filter; `doBotao`: the filter button itself (then an empty list is announced).
    void btnFiltrarClick(bool doBotao = true);
    void btnLimparClick();
    void btnAtualizarClick();
    void DBGrid1TitleClick(int coluna);
    void TabSet1Change();
    void tamanho();

    const QList<ortaga::pos_fiscal::LinhaNFCe>& linhas() const { return m_linhas; }
    const ortaga::pos_fiscal::LinhaNFCe* atual() const;

protected:
    void PosOnShow() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void preencherLista();
    void aoMudarLinha();
    void copiar(const QString& texto);
    ortaga::pos_fiscal::FiltroNFCe filtro() const;

    ortaga::pos_fiscal::DocumentosNFCe m_servico;
    QList<ortaga::pos_fiscal::LinhaNFCe> m_linhas;
    bool m_porParte = false;
};
