#pragma once

#include "Contexto.h"
#include "SessaoVenda.h"

#include <QObject>

#include <functional>

class QCheckBox;
class QDateEdit;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTimeEdit;
class QTimer;
class QWidget;
class TfrmDefault;

// What the delivery page uses of the sale screen it sits on: the window (its keys), the sale session, the
// screen's item fields, and the screen's commands.
struct TelaDeliveryPDV {
    TfrmDefault* janela = nullptr;
    ortaga::pos::SessaoVenda* venda = nullptr;
    ortaga::pos::ServicoVenda* servicos = nullptr;
    QLineEdit* fone = nullptr;
    QLineEdit* produto = nullptr;
    QLineEdit* qtd = nullptr;
    QLineEdit* preco = nullptr;
    std::function<void(int)> abrirVenda;               // the screen shows this sale
    std::function<void(const QString&)> textoFinaliza; // F7's label
    std::function<void()> alinharBotoes;               // after a command's text changed
    std::function<void()> concluirVenda;               // the screen's F7 (payment)
    std::function<void()> cancelarEntrada;             // drops the item being typed
    std::function<ortaga::pos::ContextoVenda()> contexto;
    std::function<int()> cursorItem; // the current line of the sale
};

// The sale screen's delivery tab: the order page (phone, customer, items, options) and the queues
// "Pedidos em Produção", "Pedidos em Viagem", "Pedidos Encerrados" and "Pedidos Aguardando Aprovação".
// The item fields are the sale screen's own (edtFone, edtProdutoD, edtQtdD, edtPrecoD); F7, Ctrl+E and
// Ctrl+S of the screen act here while this tab is shown. Data comes from pos::Delivery.
class TPaginaDelivery : public QObject {
    Q_OBJECT
public:
    TPaginaDelivery(TelaDeliveryPDV tela, ortaga::Contexto& contexto, QWidget* aba, QWidget* painelPedido);

    enum Pagina { Pedido = 0, Producao = 1, Entrega = 2, Encerrados = 3, Aprovacao = 4 };

    QTabWidget* PgCtlDelivery;
    // Order page.
    QGroupBox* grpFone;
    QLabel* edtCliente;
    QLabel* pnEndereco;
    QTableWidget* DBGridClie;
    QLineEdit* edtObsD;
    QTableWidget* DBGridD;
    QCheckBox* DbChkRetirar;
    QCheckBox* DbChkEncomenda;
    QCheckBox* DbChkAprovacao;
    QLabel* lblPrevisao;
    QDateEdit* DtPrevisao;
    QTimeEdit* DtHoraPrevisao;
    QPlainTextEdit* MemoObs;
    QLabel* lblTotalD;
    // Queue pages: the orders, their items, the order's observations, where it goes.
    struct Fila {
        QTableWidget* pedidos = nullptr;
        QTableWidget* itens = nullptr;
        QPlainTextEdit* observacoes = nullptr;
        QLabel* local = nullptr;
        QComboBox* entregador = nullptr;
        QList<ortaga::pos::PedidoDelivery> linhas;
    };
    Fila filas[5];
    QDateEdit* dtDe;
    QDateEdit* dtAte;
    QPushButton* btnPesquisar;
    QTimer* Timer2;

    int paginaAtual() const;
    // The selected order of a queue page; 0 when its queue is empty.
    int pedidoSelecionado(int pagina) const;

    void PesquisaCliente();
    void edtFoneExit();
    // The order page after the screen's row changed: customer, address, options and items.
    void mostrarPedido();
    void AtualizaFilas();
    void atualizarFila(int pagina);
    void PgCtlDeliveryChange(int pagina);
    void PesquisarEncerrados();
    // F7 on this tab, by the page shown.
    void btnFinalizaClick();
    void DbChkEncomendaClick();
    // Esc on the order page.
    void Esc();

private:
    void montar(QWidget* aba, QWidget* painelPedido);
    void montarCamposPedido(QWidget* painelPedido);
    void disporPedido(QWidget* painelPedido);
    void montarFilas();
    void ligarPedido(QWidget* pedido);
    Fila montarFila(QWidget* pagina, const QStringList& colunas, bool itens);
    void rolarFila(int pagina);
    void gravarOpcoes();
    ortaga::pos::Delivery& delivery() const;
    int clientePadrao() const;

    TelaDeliveryPDV m_tela;
    ortaga::Contexto& m_contexto;
    bool m_mostrando = false;
    bool m_filasAbertas = false;
    bool m_saindoFone = false;
};
