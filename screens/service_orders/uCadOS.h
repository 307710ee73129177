#pragma once

#include "OrdensServico.h"
#include "Partida.h"
#include "Pessoas.h"
#include "uDefault.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;

// "Grade de Produto": the variants of a product; Enter or a double click chooses one, Esc none.
class TFrmGradeOS : public TfrmDefault {
    Q_OBJECT
public:
    TFrmGradeOS(ortaga::Contexto& contexto, const QList<ortaga::os::GradeOS>& grades,
                QWidget* parent = nullptr);
    QTableWidget* grdGrade;
    int idGrade = 0;
    ortaga::Currency aPreco;
    void escolher();

private:
    QList<ortaga::os::GradeOS> m_grades;
};

// "Lançamento OS": one service order, its header, its service and part lines, discounts and totals. Lines are
// stored as they are typed, with the stock they move; F2 saves the header, F3 finishes the order.
class TfrmCadOS : public TfrmDefault {
    Q_OBJECT
public:
    enum class Modo { Novo, Alterar, Visualizar };
    enum Coluna { ColCodigo, ColDescricao, ColQtd, ColPreco, ColTotal, ColTecnico, ColConcluido };
    // `codigo`: the order to alter or view (ignored for a new one).
    TfrmCadOS(ortaga::Contexto& contexto, Modo modo, int codigo = 0, QWidget* parent = nullptr,
              const ortaga::forms::Partida& partida = ortaga::forms::Partida::nenhuma());

    QTabWidget* pgcDados;
    QLineEdit* edtCodigo;
    QComboBox* cbAtendente;
    QLineEdit* edtDataInicio;
    QLineEdit* edtHoraInicio;
    QLineEdit* edtPrevisao;
    QLineEdit* edtDocumento;
    QLineEdit* edtFone1;
    QLineEdit* edtDataTermino;
    QLineEdit* edtHoraTermino;
    QLineEdit* edtNome;
    QTableWidget* grdClientes;
    QLineEdit* edtDescricao;
    QLineEdit* edtMarca;
    QLineEdit* edtModelo;
    QLineEdit* edtNumeroSerie;
    QLineEdit* edtAno;
    QPlainTextEdit* memProblema;
    QPlainTextEdit* memObs;
    QTabBar* tabLinhas; // "Serviços", "Peças"
    QTableWidget* grdItens;
    QLineEdit* EdtProduto;
    QWidget* pnlServico; // start/finish and the barcode box
    QPushButton* btnIniciar;
    QPushButton* btnFinalizarServico;
    QWidget* pnlTotais;
    QLabel* lblSubtotal;
    QLabel* lblSubtotalPecas;
    QLabel* lblSubtotalServicos;
    QLineEdit* edtPercPecas;
    QLineEdit* edtDescPecas;
    QLineEdit* edtPercServicos;
    QLineEdit* edtDescServicos;
    QLabel* lblTotalPecas;
    QLabel* lblTotalServicos;
    QLabel* lblTotalGeral;
    QPushButton* btnGravar;
    QPushButton* btnFinalizar;
    QPushButton* btnProdutos;
    QPushButton* btnPessoas;
    QPushButton* btnSair;

    QString vPessoa;
    Modo modo() const { return m_modo; }
    const ortaga::os::OrdemServico& ordem() const { return m_os; }
    const QList<ortaga::os::ItemOS>& itens() const { return m_itens; }

    void btnGravarClick();
    void btnFinalizarClick();
    void btnIniciarClick();
    void btnFinalizarServicoClick();
    void InsereItem();
    void excluirItem();
    void GetCliente();
    void sairPercentual();
    void sairDesconto();

private:
    void montar();
    void montarDados();
    void montarTotais();
    void ligarComandos();
    void ligarCampos();
    void ligarClientes();
    void mostrarCabecalho();
    void lerCabecalho();
    void mostrarTotais();
    void FiltraOS(int selecionar = -1);
    void celulaAlterada(QTableWidgetItem* celula);
    void gravarLinha(int linha, ortaga::os::ItemOS item);
    void ChamaGrade(ortaga::os::ItemOS& item);
    void pesquisarClientes();
    void botoesServico();
    ortaga::os::TipoItemOS tipoAba() const;

    Modo m_modo;
    ortaga::os::OrdensServico& m_servico;
    ortaga::pessoas::Pessoas m_pessoas;
    ortaga::os::OrdemServico m_os;
    QList<ortaga::os::ItemOS> m_itens;
    QList<ortaga::pessoas::ClienteBusca> m_clientes;
    ortaga::Lista m_tecnicos;
    bool m_porParte = false;
    bool m_carregando = false;
    bool m_alterado = false;
    const ortaga::forms::Partida& m_partida; // what the main window's start-up decided
};
