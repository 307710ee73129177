#pragma once

#include "EntradaItem.h"

#include <QObject>

#include <functional>

class QEvent;
class QKeyEvent;
class QLineEdit;
class QWidget;
class TPaginaBalcao;
class TfrmDefault;

// The item fields of one tab of the sale screen: product, quantity, price and the panel that holds them.
struct CamposItemPDV {
    QLineEdit* produto = nullptr;
    QLineEdit* qtd = nullptr;
    QLineEdit* preco = nullptr;
    QWidget* painel = nullptr;
};

// What the item entry uses of the sale screen it sits on: the window (its keys, the parent of its dialogs),
// the fields of each tab, the counter page, the delivery item's observation and the screen's commands.
struct TelaEntradaPDV {
    TfrmDefault* janela = nullptr;
    CamposItemPDV balcao, mesas, delivery;
    QLineEdit* fone = nullptr;                   // the delivery tab's first field
    QLineEdit* observacao = nullptr;             // the delivery item's (typed before its code)
    TPaginaBalcao* pagina = nullptr;             // the counter's grids and item total
    std::function<ortaga::pos::ModoVenda()> aba; // the tab shown
    std::function<int()> mesa;                   // the table of the tables tab, 0 when none
    std::function<void(int)> abrirVenda;         // the screen shows this sale
    std::function<void()> concluirVenda;         // F7 (Enter on an empty entry)
    std::function<void()> buscarPeso;            // a weighed product takes the scale's weight
    std::function<void()> itemGravado;           // a line was stored and is the current one
};

// The sale screen's item entry over its three tabs: the product field searches as it changes (the counter
// shows the rows over its lines), Enter takes the product, moves from quantity to price and from price back
// to the product, which stores the item; the variant and serial windows, the detailed search (F4) and the
// price look-up (Ctrl+L). What is typed goes to the entry model; its rows and prices show in the fields.
class TEntradaPDV : public QObject {
    Q_OBJECT
public:
    TEntradaPDV(TelaEntradaPDV tela, ortaga::pos::EntradaItem& item, ortaga::pos::SessaoVenda& venda,
                ortaga::pos::ServicoVenda& servicos, ortaga::catalogo::PesquisaProdutos& produtos);

    // The fields of the tab shown.
    QLineEdit* campoProduto() const;
    QLineEdit* campoQtd() const;
    QLineEdit* campoPreco() const;
    // Keys and focus of the entry fields; true when the event was taken.
    bool filtrar(QObject* alvo, QEvent* evento);
    bool ehCampo(QObject* alvo) const;

    // Back to the entry: the product field; at the start of the entry (after an item is stored or refused)
    // the delivery tab goes to the phone.
    enum class Foco { Produto, Inicio };
    void focar(Foco foco);
    // The product field focused with its text selected.
    void focoProduto();
    // Drops the item being typed (product, quantity, price) and goes back to the product field.
    void cancelar();
    // Quantity 1 and price zero on the tab shown.
    void limpar();
    // Read-only quantity in fast-cashier mode, read-only prices when the company locks them.
    void configurarCampos(bool precoBloqueado);
    // The search row `linha` taken (Enter, double click) or clicked; more rows read as the list scrolls.
    void tomarBusca(int linha);
    void clicarBusca(int linha);
    void lerMaisBusca();
    // F4 and Ctrl+L.
    void buscaAvancada();
    void buscaPreco();
    // Leaving the quantity: a quantity that is no number or zero is refused; the rule price follows it.
    bool sairQtd();

private:
    void ligar();
    bool balcao() const;
    bool filtroTecla(QObject* alvo, QKeyEvent* k);
    ortaga::pos::Quantidade qtdCampo() const;
    QString observacao() const;
    void mostrarBusca(bool mostrar);
    void moverCursor(int passo);
    void mudou(const QString& texto);
    void pesquisarCodBarra(const QString& pesquisa, const QString& entrada);
    void pesquisarDescricao(const QString& texto, int codigo);
    void preencher();
    void precoFixo();
    void tomarDescricao(const QString& texto);
    void enter();
    void buscarAoSair();
    void inserir(const QString& produto, const QString& observacao, const QString& preco,
                 const QString& quantidade);
    void inserirDoCampo();
    bool codigoLidoNaQuantidade();
    void sairPreco();
    void precoGrade(ortaga::pos::Quantidade q);
    void grade();
    bool serial();
    void totalItem(ortaga::Currency total);

    TelaEntradaPDV m_tela;
    ortaga::pos::EntradaItem& m_item;
    ortaga::pos::SessaoVenda& m_venda;
    ortaga::pos::ServicoVenda& m_servicos;
    ortaga::catalogo::PesquisaProdutos& m_produtos;
    bool m_pesquisa = true; // the product field searches as it changes
    int m_codigoPesquisa = 0;
    QString m_pesquisaTexto;
    QString m_qtdAoFocar;        // the quantity's text kept when typing into it began
    bool m_digitandoQtd = false; // typing into the quantity has begun
    bool m_saindoPreco = false;
    bool m_relendoEntrada = false; // inserir sent a changed text back through Enter
};
