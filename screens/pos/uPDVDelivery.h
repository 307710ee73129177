#pragma once

#include "Contexto.h"
#include "Delivery.h"

#include <QObject>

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
class TFrmPDV;

// The sale screen's delivery tab: the order page (phone, customer, items, options) and the queues
// "Pedidos em Produção", "Pedidos em Viagem", "Pedidos Encerrados" and "Pedidos Aguardando Aprovação".
// The item fields are the sale screen's own (edtFone, edtProdutoD, edtQtdD, edtPrecoD); F7, Ctrl+E and
// Ctrl+S of the screen act here while this tab is shown. Data comes from pos::Delivery.
class TPaginaDelivery : public QObject {
    Q_OBJECT
public:
    TPaginaDelivery(TFrmPDV& pdv, ortaga::Contexto& contexto, QWidget* aba, QWidget* painelPedido);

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
    Fila montarFila(QWidget* pagina, const QStringList& colunas, bool itens);
    void rolarFila(int pagina);
    void gravarOpcoes();
    ortaga::pos::Delivery delivery() const;
    int clientePadrao() const;

    TFrmPDV& m_pdv;
    ortaga::Contexto& m_contexto;
    bool m_mostrando = false;
    bool m_filasAbertas = false;
    bool m_saindoFone = false;
};
