#pragma once

#include "Partida.h"
#include "Uniformes.h"
#include "uDefault.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QWidget;

// "Cadastro de Ordem de Serviço" of a uniform shop: the order (team, fabric, service, dates, customer), its
// garment lines stored as they are typed with the stock they move, the colours of the lines, the reference
// images and the totals with discount and deposit. F2 saves, F3 finishes, F6 generates lines, F7 shows the
// colours, F8 clears them.
class TfrmCadOS_Roupa : public TfrmDefault {
    Q_OBJECT
public:
    enum class Modo { Novo, Alterar, Visualizar };
    enum Coluna { ColQtd, ColTamanho, ColNumero, ColNome, ColDescricao, ColDetalhe, ColPreco, ColTotal };
    TfrmCadOS_Roupa(ortaga::Contexto& contexto, Modo modo, int codigo = 0, QWidget* parent = nullptr,
                    const ortaga::forms::Partida& partida = ortaga::forms::Partida::nenhuma());

    QTabWidget* pgcDados;
    QLineEdit* edtCodigo;
    QLineEdit* edtEmpresa;
    QComboBox* cbCliente;
    QLineEdit* edtFone1;
    QLineEdit* edtDescricao;
    QLineEdit* edtNomeTime;
    QComboBox* cbTecido;
    QLineEdit* edtTipoServico;
    QLineEdit* edtDescricao2;
    QLineEdit* edtDataPedido;
    QLineEdit* edtDataEntrega;
    QTableWidget* grdItens;
    QWidget* pnlLateral;
    QLineEdit* edtQuantidade;
    QPushButton* btnGerar;
    QPushButton* btnCores;
    QPushButton* btnLimpar;
    QWidget* pnlCores;
    QTableWidget* grdImagens;
    QLabel* imgImagem;
    QPushButton* btnAdicionarImagem;
    QPushButton* btnExcluirImagem;
    QWidget* pnlTotais;
    QLineEdit* edtSubTotal;
    QLineEdit* edtPercDesconto;
    QLineEdit* edtDesconto;
    QLineEdit* edtTotal;
    QLineEdit* edtEntrada;
    QPushButton* btnGravar;
    QPushButton* btnFinalizar;
    QPushButton* btnProdutos;
    QPushButton* btnPessoas;
    QPushButton* btnSair;
    QLabel* lblSituacao;

    QString Cor; // the colour last picked on the palette
    ortaga::os::PedidoUniforme& pedido() { return m_pedido; }
    const QList<ortaga::os::PecaUniforme>& pecas() const { return m_pecas; }

    // Reads the header boxes into the order; false (with the message shown) when a date is not valid.
    bool lerCabecalho();
    bool btnGravarClick(bool perguntar = true);
    void btnFinalizarClick();
    void btnGerarClick();
    void escolherCor(const QString& cor);
    void pintarLinha(int linha); // double click: the picked colour into the line
    void btnLimparClick();
    void novaLinha();
    void excluirLinha();
    // A cell edited by the user: the line is stored, or put back as it was with the refusal's message.
    void celulaEditada(int linha, int coluna);
    void produtoEscolhido(int linha, int indice);
    void adicionarImagem(const QString& caminho);
    void trocarImagem(const QString& caminho);
    void btnExcluirImagemClick();
    void descontoPercentualSaiu();
    void descontoValorSaiu();

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void montar();
    QWidget* montarPaginaDados();
    QWidget* montarPaginaServicos();
    QWidget* montarPaginaImagens();
    void montarTotais();
    void ligarComandos();
    void mostrarCabecalho();
    void mostrarTotais();
    void mostrarLinhas();
    void mostrarImagens();
    void gravarPeca(int linha, ortaga::os::PecaUniforme peca);
    QString escolherArquivo();

    Modo m_modo;
    ortaga::os::Uniformes& m_servico;
    ortaga::os::PedidoUniforme m_pedido;
    QList<ortaga::os::PecaUniforme> m_pecas;
    QList<ortaga::os::ImagemUniforme> m_imagens;
    QList<ortaga::os::Uniformes::ProdutoUniforme> m_produtos;
    bool m_preenchendo = false;
    const ortaga::forms::Partida& m_partida; // what the main window's start-up decided
};
