#pragma once

#include "Compras.h"
#include "Partida.h"
#include "uDefault.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QWidget;

// "Compras": one purchase from a supplier: the header, the items with their taxes and sale-price
// suggestions, the totals and what the finalisation does. F3 finishes it (stock, costs, prices and
// payables in one transaction), F4 and F5 register a product or a person, F11 goes to the barcode box,
// Esc leaves (an open purchase keeps what was typed).
class TfrmCadCompra : public TfrmDefault {
    Q_OBJECT
public:
    enum class Modo { Novo, Alterar, Visualizar };
    // `compra`: the purchase to open (0 for a new one).
    TfrmCadCompra(ortaga::Contexto& contexto, int compra = 0, Modo modo = Modo::Novo,
                  QWidget* parent = nullptr,
                  const ortaga::forms::Partida& partida = ortaga::forms::Partida::nenhuma());

    // Header
    QLineEdit* edtFornecedor; // "Razão Social ou CNPJ"
    QListWidget* lstFornecedores;
    QLabel* lblUF;
    QLabel* lblCNPJ;
    QLineEdit* edtModelo;
    QLineEdit* edtSerie;
    QLineEdit* edtNumero;
    QLineEdit* edtChave;
    QLineEdit* edtEmissao;
    QLineEdit* edtEntrada;
    QCheckBox* chkGeraCp;   // "Gerar financeiro"
    QCheckBox* chkGeraEs;   // "Gerar estoque"
    QCheckBox* chkAjustaPv; // "Ajusta preço de venda"
    QLabel* lblSituacao;
    QWidget* pnCabecalho;
    // Barcode entry
    QLineEdit* edtCodigoBarras;
    // Items
    QTableWidget* gridItens;
    QWidget* pnItem;
    QLineEdit* edtCodigo;
    QComboBox* cbProduto;
    QLineEdit* edtCfop;
    QLineEdit* edtCst;
    QLineEdit* edtQtd;
    QLineEdit* edtUnitario;
    QLineEdit* edtTotalItem;
    QLineEdit* edtPrAnterior;
    QLineEdit* edtMargem;
    QLineEdit* edtSugerido;
    QLineEdit* edtVendaAnterior;
    QLineEdit* edtVenda;
    QLineEdit* edtAliqIcms;
    QLineEdit* edtAliqIpi;
    QLineEdit* edtBaseStItem;
    QLineEdit* edtAliqSt;
    QLineEdit* edtValorStItem;
    QLineEdit* edtFcp;
    QLineEdit* edtCsosn;
    QLabel* lblItem;
    QPushButton* btnAdicionar;
    QPushButton* btnEditar;
    QPushButton* btnExcluirItem;
    QPushButton* btnSalvarItem;
    QPushButton* btnCancelarItem;
    // Totals
    QWidget* pnTotais;
    QLineEdit* edtBaseIcms;
    QLineEdit* edtValorIcms;
    QLineEdit* edtBaseIpi;
    QLineEdit* edtValorIpi;
    QLineEdit* edtBaseSt;
    QLineEdit* edtValorSt;
    QLineEdit* edtFrete;
    QLineEdit* edtSeguro;
    QLineEdit* edtOutras;
    QLineEdit* edtDesconto;
    QLineEdit* edtSubTotal;
    QLineEdit* edtTotal;
    // Bottom bar
    QPushButton* btnFinalizar;
    QPushButton* btnProdutos;
    QPushButton* btnPessoas;
    QPushButton* btnSair;

    void btnAdicionarClick();
    void btnEditarClick();
    void btnExcluirItemClick();
    void BtnGravarItemClick();
    void btnCancelarItemClick();
    void InsereItem();
    void btnFinalizarClick();

    const ortaga::compras::Compra& compra() const { return m_compra; }
    bool editandoItem() const { return m_editando; }

    // The variant dialog and the instalment window (tests drive them through executarModal).
    void reject() override;

private:
    void montar();
    void montarCabecalho();
    void montarGrade();
    QHBoxLayout* montarItem();
    void montarTotais();
    void ligarFornecedor();
    void ligarComandos();
    void mostrarCompra();
    void mostrarItens(int selecionar = 0);
    void mostrarItem();
    void lerCabecalho();
    bool lerItem();
    void habilitarItem(bool editando);
    void buscarFornecedores();
    void GetFornecedor();
    void chaveAlterada();
    void produtoEscolhido();
    void quantidadeOuPreco(QLineEdit* campo);
    void margemAlterada();
    void aliquotaIcms();
    void totalAlterado();
    void carregarProdutos();
    void sairDoFornecedor();
    void entrarCodigoBarras();

    ortaga::compras::Compras& m_servico;
    ortaga::compras::Compra m_compra;
    // The header as this window read or last wrote it: a save writes only what differs from it.
    ortaga::compras::Compra m_lida;
    ortaga::compras::ItemCompra m_item;
    QList<ortaga::compras::ItemCompra> m_itens;
    QList<ortaga::catalogo::ProdutoCompra> m_produtos;
    QString m_vpessoa;
    QString m_chave; // the last key accepted
    bool m_editando = false;
    bool m_visualizar = false;
    const ortaga::forms::Partida& m_partida; // what the main window's start-up decided
};
