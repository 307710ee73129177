#pragma once

#include "Conexao.h"
#include "ItensVenda.h"
#include "RegrasOrcamento.h"
#include "Sessao.h"
#include "Vendas.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace ortaga::orcamentos {

// One quote header (ORCAMENTO).
struct Orcamento {
    int CODIGO = 0;
    QDate DATA;
    int FKEMPRESA = 0;
    int FK_CLIENTE = 0; // 0: the name was typed
    QString CLIENTE, CNPJ, ENDERECO, NUMERO, BAIRRO, CIDADE, UF, CEP, TELEFONE, CELULAR;
    int FKVENDEDOR = 0;
    int FK_TRANSP = 0;
    QString FORMA_PAGAMENTO;
    int VALIDADE = 0;
    QString OBS;
    Currency SUBTOTAL, PERCENTUAL, DESCONTO, TOTAL;
    QString SITUACAO;
    bool gravado = false; // the row exists
};

// One line (ORCAMENTO_ITEM).
struct ItemOrcamento {
    int CODIGO = 0;
    int FK_ORCAMENTO = 0;
    int ITEM = 0;
    int FK_PRODUTO = 0;
    int FK_GRADE = 0; // 0: no variant
    QString DESCRICAO;
    Quantidade QTD;
    Currency PRECO, TOTAL, DESCONTO;
};

// What the A4 report of a quote prints: the header with the seller's and carrier's names, and each line with
// its product's description, unit, reference, location and variant.
struct ItemRelatorio {
    ItemOrcamento item;
    QString produto, unidade, referencia, local, grade;
};
struct OrcamentoRelatorio {
    Orcamento cabecalho;
    QString vendedor, transportador;
    QList<ItemRelatorio> itens;
};

// A product of the editor's pick list.
struct ProdutoOrcamento {
    int codigo = 0;
    QString descricao, unidade, referencia, local;
    Currency preco;     // PR_VENDA
    Quantidade estoque; // QTD_ATUAL
};
// A grid variant of a product.
struct GradeOrcamento {
    int codigo = 0;
    QString descricao;
    Currency preco;
};

// A row of the quote list.
struct LinhaOrcamento {
    int codigo = 0;
    QDate data;
    QString cliente, vendedor, transportador, cidade, uf, situacao;
    Currency total;
};

// The list's filter: column 0 number, 1 date, 2 customer, 3 seller, 4 city, 5 UF, 6 total; the status ""
// (all) or "A", "F", "C", "I".
struct FiltroOrcamentos {
    int empresa = 0;
    QDate inicio, fim;
    int coluna = 0;
    QString texto;
    QString situacao;
    bool porParte = false; // EMPRESA.PESQUISA_POR_PARTE "S": names match anywhere
};

// Quotes: the record, its lines, totals and discount spread, the status changes, the list and what the
// receipt and the WhatsApp queue need. Each public call is one unit of work, committed when it returns.
class Orcamentos {
public:
    // `empresa`: the company whose products the lines take.
    Orcamentos(Conexao& conexao, int empresa);
    // The same for the session's company, read at each call (kept for a context's life).
    Orcamentos(Conexao& conexao, const Sessao& sessao);
    Orcamentos(const Orcamentos&) = delete;
    Orcamentos& operator=(const Orcamentos&) = delete;

    // A new quote in memory: next number, today, status "A", the company's default seller.
    Orcamento novo(int empresa, const QDate& hoje);
    std::optional<Orcamento> abrir(int codigo);
    // The quote opened for alteration, in status "A" (stored at its next save). Cancelled and imported quotes
    // are refused with the message to show.
    Orcamento abrirParaAlterar(int codigo);
    // Writes the header (the number is taken again when it is first stored); TOTAL follows SUBTOTAL -
    // DESCONTO and the discount is refused outside 0..SUBTOTAL.
    void gravarCabecalho(Orcamento& o);

    QList<ItemOrcamento> itens(int orcamento);
    // The company's active products whose description holds (or starts with) `texto`, or the one of code
    // `codigo` when it is above 0; by description.
    QList<ProdutoOrcamento> produtos(const QString& texto, int codigo = 0);
    std::optional<ProdutoOrcamento> produtoOrcamento(int codigo);
    QList<GradeOrcamento> grades(int produto);
    // EMPRESA.FANTASIA of a company (the sender's name of the quote's e-mail).
    QString fantasiaEmpresa(int empresa);
    // EMPRESA.PESQUISA_POR_PARTE "S" of the company: searches match any part of the text.
    bool pesquisaPorParte();
    // The unit price of product `produto` with variant `grade` (0: none) for `qtd` units on `hoje`.
    Currency BuscaPreco(int produto, int grade, Quantidade qtd, const QDate& hoje);
    // Adds a line found by barcode ("3*789..." for 3 units); stores the header first. "Produto não
    // encontrado!" when no product has that CODBARRA.
    ItemOrcamento InsereItem(Orcamento& o, const QString& textoCodigoBarras, const QDate& hoje);
    // Stores a line typed in the grid (new when CODIGO is 0) and refreshes the totals.
    void gravarItem(Orcamento& o, ItemOrcamento& item);
    void excluirItem(Orcamento& o, int codigoItem);
    // SUBTOTAL := sum of the lines; a discount above it is brought down to it.
    void CalculaTotais(Orcamento& o);
    // Spreads the header discount over the lines (see ratearDesconto).
    void RatearDesconto(const Orcamento& o);

    // Save (F2) and Finalise (F3): the checks, the header, the spread. Raise with the message to show.
    void salvar(Orcamento& o);
    void finalizar(Orcamento& o);
    // An order of the web sales app as a quote: the quote of code `o.CODIGO` when it exists (kept with its
    // code), else the company's quote of that web order, else a new one; its lines replaced by `itens`
    // (numbered 1, 2 ...); header, lines and CODIGO_WEB written in one transaction. Returns the quote's code.
    int gravarPedidoWeb(Orcamento o, int codigoWeb, const QList<ItemOrcamento>& itens);
    // Cancel from the list; "Orçamento já está CANCELADO!" when it is.
    void cancelar(int codigo);
    // A finalised quote ("F") imported into a sale or an NF-e becomes imported ("I"); false when it is not
    // finalised any more. Joins the caller's transaction.
    bool marcarImportado(int codigo);
    // An imported quote ("I") whose sales are all cancelled is finalised ("F") again, importable once more;
    // false when it was not in that state. Joins the caller's transaction.
    bool devolverDeVendaCancelada(int codigo);

    QList<LinhaOrcamento> listar(const FiltroOrcamentos& f);

    // The A4 report's data; "Orçamento não encontrado!" when the quote is gone.
    OrcamentoRelatorio relatorio(int codigo);
    // The receipt of a quote for the company's receipt printer.
    QString bobina(int codigo, int empresa, const QDateTime& agora);
    // Queues the PDF for WhatsApp; "Numero de Celular Inválido!" unless the number has 10 or 11 digits.
    void enviarWhatsapp(int codigo, int empresa, const QString& pdf, const QString& numero,
                        const QDateTime& agora);

private:
    void checarCliente(const Orcamento& o);
    std::optional<pos::ProdutoVenda> produto(int codigo);
    pos::ItensVenda catalogo();
    Conexao& m_conexao;
    Sessao m_propria;       // the company given to the constructor, when no session is
    const Sessao* m_sessao; // the company, for the product reads
    // EMPRESA.PESQUISA_POR_PARTE, read once per company.
    int m_empresaPorParte = 0;
    std::optional<bool> m_porParte;
};

// What a cancelled sale gives back of the quote it was brought from: the quote, importable again.
class OrcamentosDaVenda : public pos::OrigensVenda {
public:
    void vendaCancelada(Conexao& conexao, int venda, int orcamento, int os) override;
};

} // namespace ortaga::orcamentos
