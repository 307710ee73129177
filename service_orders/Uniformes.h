#pragma once

#include "Conexao.h"
#include "Currency.h"
#include "Lista.h"
#include "Produto.h"
#include "Sessao.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>

#include <optional>

// Clothing orders of a uniform shop (EMPRESA.LOJA_ROUPA "S"), kept in the service-order tables: the order
// (team, fabric, kind of service, dates, customer, totals, deposit), one garment line per piece (size,
// number, printed name, product, colour, price) whose stock leaves as the line is stored, and the order's
// reference images. Every call that writes is one transaction.
namespace ortaga::os {

using catalogo::Quantidade;

struct PedidoUniforme {
    int CODIGO = 0;
    int FK_EMPRESA = 0;
    int FK_USUARIO = 0;
    int FK_CLIENTE = 0;
    QString NOME, FONE1, DESCRICAO, NOME_TIME, TIPO_SERVICO, DESCRICAO2;
    int FK_TIPO_TECIDO = 0;
    int FK_PRODUTO = 0; // generated lines take it
    QDate DATA_EMISSAO, DATA_INICIO, DATA_TERMINO;
    QTime HORA_INICIO;
    QString SITUACAO;
    Currency SUBTOTAL, DESC_PERC_SERVICOS, VL_DESC_SERVICOS, TOTAL_GERAL;
    Currency TOTAL_PRODUTOS; // the deposit paid ("Entrada")
    bool gravado = false;
    Currency saldo() const { return TOTAL_GERAL - TOTAL_PRODUTOS; }
};

struct PecaUniforme {
    int CODIGO = 0;
    int FK_PRODUTO = 0;
    Quantidade QTD = Quantidade::fromInt(1);
    QString TAMANHO, NUMERO, NOME, DETALHE, COR = QStringLiteral("Preto");
    Currency PRECO, TOTAL;
};

struct ImagemUniforme {
    int CODIGO = 0;
    int ITEM = 0;
    QString CAMINHO;
};

struct LinhaUniforme {
    int codigo = 0;
    QDate pedido, entrega;
    QString nome, situacao;
    Currency total, entrada;
};

// Columns of the list: 0 number, 1 order date, 2 delivery date, 3 customer, 4 total; status "" (all), "A",
// "F", "C".
struct FiltroUniformes {
    int empresa = 0;
    QDate inicio, fim;
    int coluna = 0;
    bool decrescente = false;
    QString texto;
    QString situacao;
};

// The eight colours of the lines: swatch, name stored in COR and the text colour of the line (RGB).
struct CorUniforme {
    const char* nome;
    unsigned amostra;
    unsigned texto;
};
const QList<CorUniforme>& coresUniforme();
// Text colour of a line's COR; black for anything else (also empty).
unsigned corTextoUniforme(const QString& cor);

// Discount from the percentage (2 places, halves away from zero), or the percentage from the value (0 for
// a subtotal not above 0); both then total = subtotal - value. A discount outside 0..subtotal is refused.
void descontoDoPercentual(PedidoUniforme& p);
void percentualDoDesconto(PedidoUniforme& p);
std::optional<QString> checarDesconto(const PedidoUniforme& p);
// Checks of a line's quantity and price, in order; the message of the first one that fails.
std::optional<QString> checarPeca(const PecaUniforme& p);

class Uniformes {
public:
    Uniformes(Conexao& conexao, const Sessao& sessao);

    // A new order in memory: next number, today, now, "A", the session's company and user, zero totals.
    PedidoUniforme novo(const QDateTime& agora);
    std::optional<PedidoUniforme> abrir(int codigo);
    // Stores the header (inserting it the first time); refuses a discount outside 0..subtotal.
    void gravar(PedidoUniforme& p);

    QList<PecaUniforme> pecas(int pedido);
    // Stores a line (new when CODIGO is 0) and the order's totals. Stock follows the line: a raised
    // quantity leaves, a lowered one comes back, a new product takes the quantity and the old one gets its
    // quantity back (kits through their components; services never move).
    void gravarPeca(PedidoUniforme& p, PecaUniforme& peca);
    // Deletes a line, its stock back.
    void excluirPeca(PedidoUniforme& p, int codigoPeca);
    // N lines of the order's product (quantity 1, size "M", numbers 1..N, colour "Preto", its price);
    // nothing for N below 1.
    void gerar(PedidoUniforme& p, int n);
    // The colour of one line; "F8  Limpar" sets every line to "Branco".
    void definirCor(int codigoPeca, const QString& cor);
    void limparCores(int pedido);

    QList<ImagemUniforme> imagens(int pedido);
    // A new image numbered after the order's greatest ITEM; the path is stored as chosen.
    ImagemUniforme adicionarImagem(PedidoUniforme& p, const QString& caminho);
    void trocarImagem(int codigoImagem, const QString& caminho);
    void excluirImagem(int codigoImagem);

    // "A" to "F" after its checks: "Informe os Itens da OS!", "Informe a data do témino do serviço!",
    // "Informe o cliente!" (ortaga::Erro).
    void finalizar(PedidoUniforme& p);
    // "F" to "A".
    void reabrir(int codigo);
    // "A" or "F" to "C", every line's stock back. Refused for a cancelled order ("OS já está CANCELADO!")
    // and for one carried by a sale that is not cancelled.
    void cancelar(int codigo);

    QList<LinhaUniforme> listar(const FiltroUniformes& f);

    // Pick lists: people who are customers or suppliers ("RAZAO | FANTASIA"), products by description
    // (with their price in the text after a tab), fabric types by description.
    Lista clientes();
    struct ProdutoUniforme {
        int codigo = 0;
        QString descricao;
        Currency preco;
    };
    QList<ProdutoUniforme> produtos();
    Lista tecidos();

private:
    void moverEstoque(int produto, Quantidade qtd, const QString& movimento);
    void gravarPecaEmTransacao(PedidoUniforme& p, PecaUniforme& peca);
    void CalculaTotais(PedidoUniforme& p);
    Conexao& m_conexao;
    const Sessao& m_sessao; // the context's, followed as it changes
};

} // namespace ortaga::os
