#pragma once

#include "Orcamentos.h"
#include "Partida.h"
#include "Pessoas.h"
#include "uDefault.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;

// "Lançamento de Orçamento": a quote written, altered, viewed and finalised. Lines are stored as they are
// typed (with the header's totals); F2 saves the header and spreads the discount, F3 finalises.
class TfrmCadOrcamento : public TfrmDefault {
    Q_OBJECT
public:
    enum class Modo { Novo, Alterar, Visualizar };
    // `codigo`: the quote to alter or view (ignored for a new one). Raises when the quote can't be opened
    // in that mode ("Orçamento Cancelado não pode ser Alterado!", ...).
    TfrmCadOrcamento(ortaga::Contexto& contexto, Modo modo, int codigo = 0, QWidget* parent = nullptr,
                     const ortaga::forms::Partida& partida = ortaga::forms::Partida::nenhuma());

    // Item grid columns.
    enum Coluna { ColCodigo, ColDescricao, ColQtd, ColUnidade, ColPreco, ColTotal, ColGrade, ColLocal };

    QLineEdit* edtCodigo;
    QLineEdit* edtCliente; // "Razão Social ou CNPJ"
    QTableWidget* grdClientes;
    QLineEdit* edtCNPJ;
    QLineEdit* edtEndereco;
    QLineEdit* edtNumero;
    QLineEdit* edtBairro;
    QLineEdit* edtCEP;
    QLineEdit* edtCidade;
    QComboBox* cbUF;
    QLineEdit* edtTelefone;
    QLineEdit* edtCelular;
    QComboBox* cbVendedor;
    QLineEdit* edtFormaPagamento;
    QLineEdit* edtValidade;
    QLineEdit* edtSubtotal;
    QLineEdit* edtPercentual;
    QLineEdit* edtDesconto;
    QLineEdit* edtTotal;
    QTabWidget* pgcOrcamento;
    QGroupBox* grpCodigoBarras;
    QLineEdit* EdtProduto;
    QTableWidget* grdItens;
    QPlainTextEdit* memObs;
    QWidget* pnlCabecalho;
    QWidget* pnlTotais;
    QPushButton* btnSalvar;
    QPushButton* btnFinalizar;
    QPushButton* btnProdutos;
    QPushButton* btnPessoas;
    QPushButton* btnSair;

    Modo modo() const { return m_modo; }
    const ortaga::orcamentos::Orcamento& orcamento() const { return m_orc; }
    const QList<ortaga::orcamentos::ItemOrcamento>& itens() const { return m_itens; }
    // The customer name the quote had when opened (empty for a new one).
    QString vpessoa;

    void btnSalvarClick();
    void btnFinalizarClick();
    void btnProdutosClick();
    void btnPessoasClick();
    // Enter in the barcode box.
    void InsereItem();
    // Del in the item grid.
    void excluirItem();
    // Leaving "DESCONTO %" and "R$".
    void sairPercentual();
    void sairDesconto();
    // Leaving the customer field: the highlighted customer's data into the header.
    void GetCliente();

    void reject() override;

private:
    void montar();
    void montarCabecalho();
    void montarAbas();
    void montarTotais();
    void ligarComandos();
    void ligarClientes();
    void mostrarCabecalho();
    void lerCabecalho();
    void mostrarTotais();
    void carregarItens(int selecionar = -1);
    void celulaAlterada(QTableWidgetItem* celula);
    void escolherGrade(int linha, int grade);
    void gravarLinha(int linha, ortaga::orcamentos::ItemOrcamento item);
    void pesquisarClientes();
    void LocalizaCliente(const ortaga::pessoas::ClienteBusca& c);

    Modo m_modo;
    ortaga::orcamentos::Orcamentos& m_servico;
    ortaga::pessoas::Pessoas m_pessoas;
    ortaga::orcamentos::Orcamento m_orc;
    QList<ortaga::orcamentos::ItemOrcamento> m_itens;
    QList<ortaga::pessoas::ClienteBusca> m_clientes;
    bool m_porParte = false;
    bool m_carregando = false;
    const ortaga::forms::Partida& m_partida; // what the main window's start-up decided
};
