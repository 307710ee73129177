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
    // Order page.
    // Queue pages: the orders, their items, the order's observations, where it goes.
    struct Fila {
        QTableWidget* pedidos = nullptr;
        QTableWidget* itens = nullptr;
        QPlainTextEdit* observacoes = nullptr;
        QLabel* local = nullptr;
        QComboBox* entregador = nullptr;
        QList<ortaga::pos::PedidoDelivery> linhas;
    };
    // A queue page's widgets and orders.
    const Fila& fila(int pagina) const { return m_filas[pagina]; }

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

    // Its widgets.
    QTabWidget* PgCtlDelivery() const { return m_PgCtlDelivery; }
    QGroupBox* grpFone() const { return m_grpFone; }
    QLabel* edtCliente() const { return m_edtCliente; }
    QLabel* pnEndereco() const { return m_pnEndereco; }
    QTableWidget* DBGridClie() const { return m_DBGridClie; }
    QLineEdit* edtObsD() const { return m_edtObsD; }
    QTableWidget* DBGridD() const { return m_DBGridD; }
    QCheckBox* DbChkRetirar() const { return m_DbChkRetirar; }
    QCheckBox* DbChkEncomenda() const { return m_DbChkEncomenda; }
    QCheckBox* DbChkAprovacao() const { return m_DbChkAprovacao; }
    QLabel* lblPrevisao() const { return m_lblPrevisao; }
    QDateEdit* DtPrevisao() const { return m_DtPrevisao; }
    QTimeEdit* DtHoraPrevisao() const { return m_DtHoraPrevisao; }
    QPlainTextEdit* MemoObs() const { return m_MemoObs; }
    QLabel* lblTotalD() const { return m_lblTotalD; }
    QDateEdit* dtDe() const { return m_dtDe; }
    QDateEdit* dtAte() const { return m_dtAte; }
    QPushButton* btnPesquisar() const { return m_btnPesquisar; }
    QTimer* Timer2() const { return m_Timer2; }

private:
    QTabWidget* m_PgCtlDelivery = nullptr;
    QGroupBox* m_grpFone = nullptr;
    QLabel* m_edtCliente = nullptr;
    QLabel* m_pnEndereco = nullptr;
    QTableWidget* m_DBGridClie = nullptr;
    QLineEdit* m_edtObsD = nullptr;
    QTableWidget* m_DBGridD = nullptr;
    QCheckBox* m_DbChkRetirar = nullptr;
    QCheckBox* m_DbChkEncomenda = nullptr;
    QCheckBox* m_DbChkAprovacao = nullptr;
    QLabel* m_lblPrevisao = nullptr;
    QDateEdit* m_DtPrevisao = nullptr;
    QTimeEdit* m_DtHoraPrevisao = nullptr;
    QPlainTextEdit* m_MemoObs = nullptr;
    QLabel* m_lblTotalD = nullptr;
    QDateEdit* m_dtDe = nullptr;
    QDateEdit* m_dtAte = nullptr;
    QPushButton* m_btnPesquisar = nullptr;
    QTimer* m_Timer2 = nullptr;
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
    Fila m_filas[5];
    ortaga::Contexto& m_contexto;
    bool m_mostrando = false;
    bool m_filasAbertas = false;
    bool m_saindoFone = false;
};
