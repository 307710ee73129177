#pragma once

#include "Cobranca.h"
#include "Titulos.h"
#include "uDefault.h"

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTabWidget;
class QTableWidget;
class QTimer;

// The list of receivable or payable titles: filters, search and sort on a chosen column, status (and type)
// tabs, totals, the settlements of the current title, and the commands that register, edit, delete, mark,
// settle, batch-settle, reverse and print. Data comes from financeiro::Titulos; the window holds no SQL.
class TfrmConsTitulos : public TfrmDefault {
    Q_OBJECT
public:
    // `servico`: the titles of the window's side, handed by whoever opens it. `sessaoCaixa`: opened from the
    // point of sale, whose register session the settlements belong to.
    TfrmConsTitulos(ortaga::Contexto& contexto, ortaga::financeiro::Titulos& servico, QWidget* parent,
                    std::optional<int> sessaoCaixa = std::nullopt);
    ~TfrmConsTitulos() override;

    QComboBox* cbPessoa;
    QLineEdit* edtInicio;
    QLineEdit* edtFim;
    QCheckBox* chkPeriodo;
    QPushButton* btnFiltrar;
    QGroupBox* grpLocalizar;
    QLineEdit* edtLoc;
    QPushButton* btnLimpar;
    QTabWidget* paginas;
    QTableWidget* grade;
    QCheckBox* chkMarcar;
    QTabBar* tabSituacao;
    QTabBar* tabTipo; // receivables only
    QLabel* lblTotalAberto;
    QLabel* lblTotalPago;
    QLabel* lblRegistros;
    QLabel* lblDetalhe;
    QTableWidget* gradeBaixas;
    QGroupBox* pnlCarne;
    QPushButton* btnCarneVisualizar;
    QPushButton* btnCarneBobina;
    QPushButton* btnCarneSair;

    QPushButton* btnNovo;
    QPushButton* btnAlterar;
    QPushButton* btnImprimir;
    QPushButton* btnAtualizar;
    QPushButton* btnCarne;  // receivables
    QPushButton* btnBoleto; // receivables
    QPushButton* btnBaixar;
    QPushButton* btnLote;
    QPushButton* btnEstornar;

    int idx = 1;
    QString vOrdem = QStringLiteral(" ASC");

    ortaga::financeiro::Titulos& servico() { return *m_servico; }
    const ortaga::financeiro::ListaTitulos& lista() const { return m_lista; }
    // The current title; nullopt when the list is empty.
    std::optional<ortaga::financeiro::Titulo> atual() const;
    std::optional<ortaga::financeiro::Baixa> baixaAtual() const;

    void Filtrar(int manter = 0);
    // The count and totals of a list longer than its first page (a moment after the rows).
    void atualizarResumo();
    void escolherColuna(int coluna);
    void selecionar(int codigo);
    void cliqueTitulo(int linha);

    void btnNovoClick();
    void btnAlterarClick();
    void btnExcluirClick();
    void btnImprimirClick();
    void btnAtualizarClick();
    void btnCarneClick();
    // Bank slips of the chosen customer's marked titles; `imprimir` issues them (tests replace it).
    void btnBoletoClick();
    std::function<void(const QList<int>&)> imprimirBoletos;
    void imprimirCarne(bool bobina);
    void btnBaixarClick();
    void btnLoteClick();
    void btnEstornarClick();
    void btnLimparClick();
    void btnFiltrarClick();
    // Each time the tab comes to the front: the list read again, on the same title.
    Q_INVOKABLE void FormActivate();

protected:
    void PosOnShow() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // The window's parts, built in the constructor in this order, and the signals and keys over them.
    QGroupBox* montarFiltros();
    void montarLocalizar();
    QWidget* montarPaginaTitulos();
    QWidget* montarPaginaBaixas();
    void montarCarne();
    QWidget* montarComandos();
    void ligarEventos();
    void ligarTeclas(QWidget* pagTitulos, QWidget* pagBaixas);
    QString tela() const;
    bool receber() const { return m_lado == ortaga::financeiro::Lado::Receber; }
    ortaga::financeiro::FiltroTitulos filtro() const;
    void preencherGrade(int desde = 0);
    // Reads the next page of rows; false when every row is read.
    bool carregarMais();
    QList<ortaga::financeiro::Titulo> todos();
    void mostrarResumo();
    void mostrarDetalhe();
    void atualizarEstado();
    void focarBusca();
    void imprimirRecibo(int titulo, int baixa, int lote);

    ortaga::financeiro::Lado m_lado;
    std::optional<int> m_sessaoCaixa;
    ortaga::financeiro::Titulos* m_servico;  // the opener's, of the window's side
    ortaga::financeiro::Cobranca m_cobranca; // the slips of the chosen titles
    ortaga::financeiro::ListaTitulos m_lista;
    ortaga::financeiro::FiltroTitulos m_filtro;
    QList<ortaga::financeiro::Baixa> m_baixas;
    bool m_preenchendo = false;
    QTimer* m_timerResumo = nullptr;
};

// "Contas à Receber", opened by the menu command "MnCR" and the toolbar button "Receber".
class TfrmConsReceber : public TfrmConsTitulos {
    Q_OBJECT
public:
    TfrmConsReceber(ortaga::Contexto& contexto, ortaga::financeiro::TitulosReceber& titulos,
                    QWidget* parent = nullptr, std::optional<int> sessaoCaixa = std::nullopt)
        : TfrmConsTitulos(contexto, titulos, parent, sessaoCaixa) {}
};

// "Contas à Pagar", opened by the menu command "MNCP" and the toolbar button "Pagar".
class TfrmConsPagar : public TfrmConsTitulos {
    Q_OBJECT
public:
    TfrmConsPagar(ortaga::Contexto& contexto, ortaga::financeiro::TitulosPagar& titulos,
                  QWidget* parent = nullptr)
        : TfrmConsTitulos(contexto, titulos, parent) {}
};
