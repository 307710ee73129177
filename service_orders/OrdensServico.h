#pragma once

#include "Conexao.h"
#include "Currency.h"
#include "FechaVenda.h"
#include "Produto.h"
#include "Sessao.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

#include <optional>

namespace ortaga::os {

using catalogo::Quantidade;

// One service order (OS_MASTER).
struct OrdemServico {
    int CODIGO = 0;
    int FK_EMPRESA = 0;
    int FK_USUARIO = 0;
    QDate DATA_EMISSAO, DATA_INICIO, PREVISAO_ENTREGA, DATA_TERMINO;
    QTime HORA_INICIO, HORA_TERMINO;
    int FK_CLIENTE = 0;
    QString NOME, DOCUMENTO, FONE1;
    int FK_ATENDENDE = 0;
    QString DESCRICAO, MARCA, MODELO, NUMERO_SERIE;
    int ANO = 0;
    QString PROBLEMA, OBSERVACOES;
    QString SITUACAO;
    Currency SUBTOTAL, SUBTOTAL_PECAS, SUBTOTAL_SERVICOS;
    Currency DESC_PERC_PECAS, DESC_PERC_SERVICOS, VL_DESC_PECAS, VL_DESC_SERVICOS;
    Currency TOTAL_PRODUTOS, TOTAL_SERVICOS, TOTAL_GERAL;
    bool gravado = false; // the row exists
};

// The kind of an order's line, stored in OS_DETALHE.TIPO as "S" (service) or "P" (part).
enum class TipoItemOS { Servico, Peca };
QString letraTipoItemOS(TipoItemOS tipo);
// The kind of a stored letter: "P" is a part, anything else a service (as a line is saved by default).
TipoItemOS tipoItemOS(const QString& letra);

// One line (OS_DETALHE): TIPO "S" service, "P" part.
struct ItemOS {
    int CODIGO = 0;
    int FK_OS_MASTER = 0;
    QString TIPO;
    int FK_PRODUTO = 0;
    int FK_GRADE = 0;
    QString DISCRIMINACAO;
    Quantidade QTD = Quantidade::fromInt(1);
    Currency PRECO, TOTAL;
    int FK_FUNCIONARIO = 0;
    QString SITUACAO;
    QDate DATA_INICIO, DATA_TERMINO;
    QTime HORA_INICIO, HORA_TERMINO;
};

// A product or service as the lines take it.
struct ProdutoOS {
    int codigo = 0;
    QString descricao, unidade, codbarra;
    Currency preco; // PR_VENDA
    Quantidade estoque;
    bool servico = false;  // SERVICO "S": a service line, never moves stock
    bool kit = false;      // COMPOSICAO "S": only its components move
    bool temGrade = false; // GRADE "S": the line asks for a variant
};

struct GradeOS {
    int codigo = 0;
    QString descricao;
    Currency preco;
};

// A row of the order list.
struct LinhaOS {
    int codigo = 0;
    QString numeroSerie;
    QDate inicio, termino;
    QString nome, descricao, situacao;
    Currency total;
};

// The list's filter: column 0 number, 1 serial, 2 start date, 3 end date, 4 customer, 5 description,
// 6 total; status "" (all) or "A", "F", "C".
struct FiltroOS {
    int empresa = 0;
    QDate inicio, fim;
    int coluna = 0;
    bool decrescente = false;
    QString texto;
    QString situacao;
    bool porParte = false;
};

// "EM ABERTO", "CONCLUIDA", "CANCELADA"; empty for any other code.
QString textoSituacaoOS(const QString& situacao);
// Totals of the header from its subtotals and discount values; the discount of each side must lie between 0
// and that side's subtotal (the message of the first one outside).
std::optional<QString> calcularTotais(OrdemServico& o);
// A percentage entered: both discount values from both percentages (2 decimals, halves away from zero).
void descontosDePercentuais(OrdemServico& o);
// A value entered: both percentages from both values (0 for a side whose subtotal is not above 0).
void percentuaisDeDescontos(OrdemServico& o);

// Service orders: the record, its lines and the stock they move, the life of the order and the list. Every
// call that writes is one transaction: stock and rows change together or not at all.
class OrdensServico {
public:
    // `sessao` must outlive the object.
    OrdensServico(Conexao& conexao, const Sessao& sessao);

    // A new order in memory: next number, today, now, status "A", the session's company and user.
    OrdemServico novo(const QDateTime& agora);
    std::optional<OrdemServico> abrir(int codigo);
    // Stores the header (a new one takes its number again); NOME follows the chosen customer.
    void gravarCabecalho(OrdemServico& o);

    // Lines of the order of kind `tipo` (none: every line), by CODIGO.
    QList<ItemOS> itens(int os, std::optional<TipoItemOS> tipo = std::nullopt);
    // Stores a line (new when CODIGO is 0) and refreshes the order's totals. A part line moves stock: a new
    // one or another product takes the quantity out (the previous product's comes back), the same product
    // moves the difference either way. TIPO comes from the product ("S" for a service, else "P").
    void gravarItem(OrdemServico& o, ItemOS& item);
    // Deletes a line; a part line's quantity comes back.
    void excluirItem(OrdemServico& o, int codigoItem);
    // "2*789": a line of the product of barcode 789, quantity 2 ("Produto não encontrado!").
    ItemOS InsereItem(OrdemServico& o, const QString& textoCodigoBarras);
    void CalculaTotais(OrdemServico& o);

    // Start (or restart) and finish of a service line, with the messages to show.
    QString iniciarServico(OrdemServico& o, int codigoItem, const QDateTime& agora);
    QString finalizarServico(OrdemServico& o, int codigoItem, const QDateTime& agora);

    // "A" to "F": the end date and time, the variant stock of the lines out. "Informe os Itens da OS!".
    void finalizar(OrdemServico& o, const QDateTime& agora);
    // "F" to "A": the variant stock back.
    void reabrir(int codigo);
    // "A" or "F" to "C": every part line's stock back, and the variant stock of a finished order. Refused
    // for a cancelled order and for one carried by a sale that is not cancelled.
    void cancelar(int codigo);

    QList<LinhaOS> listar(const FiltroOS& f);

    std::optional<ProdutoOS> produto(int codigo);
    // Products (pecas) or services (servicos) whose description holds or starts with `texto` (digits: that
    // code).
    QList<ProdutoOS> produtos(const QString& texto, bool servicos);
    QList<GradeOS> grades(int produto);
    bool pesquisaPorParte();

private:
    ItemOS lerItem(int codigo);
    void moverPeca(const ProdutoOS& p, Quantidade q, const QString& movimento);
    void moverGrades(int os, const QString& movimento);
    Conexao& m_conexao;
    const Sessao& m_sessao; // the caller's, read at each call (a context keeps this object)
    // EMPRESA.PESQUISA_POR_PARTE, read once per company.
    int m_empresaPorParte = 0;
    std::optional<bool> m_porParte;
};

// What the closing of a sale reads of the service order the sale was brought from.
class OrdensDaVenda : public pos::OrdensServicoVenda {
public:
    explicit OrdensDaVenda(Conexao& conexao) : m_conexao(conexao) {}
    std::optional<Currency> totalProdutos(int os) override;

private:
    Conexao& m_conexao;
};

} // namespace ortaga::os
