#pragma once

#include "Conexao.h"
#include "Currency.h"
#include "DMEstoque.h"
#include "PesquisaProdutos.h"
#include "Sessao.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

// Item entry of the sale screen: the product look-up of the entry field, the sale price rule, the reading of
// quantity prefixes and scale labels, and the checks and storage of a sale line (VENDAS_DETALHE) with its
// stock movement, kit components and serial number, all in one transaction. No widgets: the screen shows
// what these return and the refusals they raise.
namespace ortaga::pos {

using Quantidade = catalogo::Quantidade;

// Rounding of NBR 5891: to `casas` places; an exact half goes to the even digit, anything above half up.
Currency RoundABNT(Decimal<6> valor, int casas = 2);
// Line value: RoundABNT(quantity x unit price, 2).
Currency valorLinha(Quantidade quantidade, Currency preco);

// A number typed in a quantity or price field: "12,50", "1.234,56" and "12.50" all read as the cashier
// meant; nullopt for anything else (letters, exponents, two decimal marks).
std::optional<Decimal<6>> lerNumero(const QString& texto);
// True when every character is a digit (also for an empty text).
bool EhNumero(const QString& texto);

// The text without blanks and without "(", ")", ",", "-", ".", "/" and "_" (phone and document numbers).
QString TiraPontos(const QString& texto);
// True when every bit of `flag` is set in `atributos`.
constexpr bool TemAtributo(int atributos, int flag) {
    return (atributos & flag) == flag;
}

// The entry field's text taken apart: an optional quantity and "*", then what is searched.
struct EntradaProduto {
    QString texto;    // trimmed
    int vPosicao = 1; // one past the first "*" (1-based), 1 when there is none
    QString vPesquisa;
    // A quantity prefix: "*" at position 2 or later.
    bool temQuantidade() const { return vPosicao > 2; }
    // The characters before the first "*".
    QString textoQuantidade() const { return texto.left(vPosicao - 2); }
    // The prefix read as a number; 1 when there is none or it is not a number.
    Quantidade quantidade() const;
};
EntradaProduto analisarEntrada(const QString& texto);

// A quantity typed at the counter has at most this many whole digits; a longer run of digits alone is a
// product code (a scanner reads EAN-8 and longer codes into whatever field has the focus).
inline constexpr int DigitosQuantidadeMaxima = 6;
// The product code read into the quantity field, or empty when `texto` is a quantity. `antes` is what the
// field held when it got the focus: a scanner types after it ("1" and the code), so the code is what came
// after when that alone is one.
QString codigoNaQuantidade(const QString& texto, const QString& antes = QString());

// Settings that item entry reads (EMPRESA and VENDAS_PARAMETROS of the company).
struct RegrasItem {
    QString prefixoBalanca;            // VENDAS_PARAMETROS.PREFIXO_BALANCA
    int modeloBalanca = 0;             // 1, 2, 4 weight labels; 3 price labels
    bool checaEstoqueFiscal = true;    // "N": only products with real stock are found
    bool pesquisaPorParte = false;     // descriptions found anywhere, not only from the start
    bool bloquearEstoque = false;      // BLOQUEAR_ESTOQUE_NEGATIVO
    bool descontoProdutoPromo = false; // DESCONTO_PROD_PROMO
    QString uf;                        // the company's state: "SC" signs each line
};

// A product found by the sale's searches (texts trimmed) and its rule price.
struct ProdutoVenda {
    int codigo = 0;
    QString descricao;
    QString codBarra;
    QString referencia;
    QString unidade;
    QString localizacao;
    QString prefixoBalanca; // a scale product's label prefix
    QString composicao;     // "S" a kit, "N" a plain product (or neither when unset)
    QString grade;          // "S" sold by variant, "N" not (or neither when unset)
    bool serial = false;    // sold by serial number
    bool servico = false;
    bool precoVariavel = false;
    bool pesado = false; // PRODUTO_PESADO: the quantity is read from the scale
    Currency prVenda;
    Currency prCusto;
    Currency precoAtacado;
    Currency precoPromoVarejo;
    Currency precoPromoAtacado;
    Quantidade qtdAtual;
    Quantidade qtdFiscal;
    Quantidade qtdAtacado;
    Decimal<6> desconto;         // discount limit in percent (0: none)
    QDate inicioPromocao;        // unset: no lower limit
    QDate fimPromocao;           // unset: no promotion
    QString eMedio;              // average cost as read, stored with the line
    std::optional<int> nDecimal; // places of the product's unit (none without a unit row)
    int precoNDecimal = 0;       // places of its price (0: unset)
    Currency VIRTUAL_PRECO;

    // From a product row (columns by name).
    static ProdutoVenda daLinha(const QVariantMap& linha);
    bool kit() const { return composicao == QLatin1String("S"); }
    bool temGrade() const { return grade == QLatin1String("S"); }
};

// A promotion runs from INICIO_PROMOCAO (none: no lower limit) to FIM_PROMOCAO (none: no promotion),
// both days included.
bool emPromocao(const ProdutoVenda& produto, const QDate& hoje);
bool emPromocao(const QVariantMap& produto, const QDate& hoje);
// Unit price for quantity `q`: list or promotion price, replaced by the wholesale tier (QTD_ATACADO and its
// price both above 0) when q reaches it.
Currency precoRegra(const ProdutoVenda& produto, Quantidade q, const QDate& hoje);
Currency precoRegra(const QVariantMap& produto, Quantidade q, const QDate& hoje);

// What the entry boxes show for the product: quantity (and its text), unit price, line total.
struct Preenchimento {
    Quantidade quantidade;
    QString textoQuantidade;
    Currency preco;
    Currency total;
};
// Price, quantity and total from the entry text: a scale label (weight or price digits 8 to 12), a quantity
// prefix, or the quantity field. Label digits that are no number are refused ("Etiqueta de balança
// inválida!", ortaga::Erro) instead of guessing a quantity.
Preenchimento BuscaPreco(const ProdutoVenda& produto, const QString& entrada, Quantidade qtdCampo,
                         const RegrasItem& regras);

// A refused item: the message and how the screen shows it.
class RecusaItem : public Erro {
public:
    enum class Tipo { Aviso, Mensagem, Erro };
    RecusaItem(const QString& mensagem, Tipo comoMostrar, bool limpar = true)
        : ortaga::Erro(mensagem), tipo(comoMostrar), limpaEntrada(limpar) {}
    Tipo tipo;
    bool limpaEntrada;
};

// Row digest of a sale line (VENDAS_DETALHE.HASH, written in "SC"): product, description and unit trimmed,
// quantity and unit price as "#0.00", table, places of the quantity (none: 0) and of the price (none or 0:
// 2). Writers and checkers of the line build it here, from the values as stored.
QString digestoLinhaVenda(int produto, const QString& descricao, const QVariant& qtd, const QString& unidade,
                          const QVariant& preco, int mesa, const QVariant& nDecimal,
                          const QVariant& precoNDecimal);

// Where the sale screen is when it adds or removes a line: typing its items (the line is checked and the
// stock moves) or with its payment window open (no line is added there and removing one moves no stock).
enum class EtapaVenda { Itens, Pagamento };

// A line to store.
struct NovoItem {
    int venda = 0;
    QString entrada; // the entry text: blank or starting with "*" stores nothing
    QString observacao;
    Currency preco;
    Quantidade quantidade;
    int grade = 0;  // chosen variant, 0 when none
    int serial = 0; // PRODUTO_SERIAL.CODIGO, 0 when none
    int mesa = 0;   // restaurant table of the line, 0 when none
    EtapaVenda etapa = EtapaVenda::Itens;
};

// The quantity a line stores and moves: the typed one rounded once to the 3 places of VENDAS_DETALHE.QTD
// (half away from zero).
Quantidade quantidadeGravada(Quantidade digitada);

// Lines are added, removed and cancelled only while their sale is open ("X"): a finished or cancelled sale
// changes through its cancel. Raises RecusaItem with `VendaNaoAberta` otherwise; takes the sale row for the
// caller's transaction.
inline const QString VendaNaoAberta =
    QStringLiteral("Esta venda não está mais aberta (finalizada ou cancelada)!\r\nInicie uma nova venda.");
void exigirVendaAberta(Conexao& conexao, int venda);

class ItensVenda {
public:
    ItensVenda(Conexao& conexao, const Sessao& sessao, RegrasItem regras);

    // Product search rows, each with its rule price for quantity `q`.
    // Digits: a scale label (prefix character, 13 characters or more, no "*") by its first 7 characters;
    // otherwise barcode, then reference, then product code, the first kind that finds something wins.
    QList<ProdutoVenda> PesquisaCodBarra(const QString& pesquisa, const QString& entrada, Quantidade q);
    QList<ProdutoVenda> PesquisaCodBarraGeral(const QString& pesquisa, Quantidade q);
    QList<ProdutoVenda> PesquisaCodBarraBalanca(const QString& pesquisa, Quantidade q);
    // By description (or reference) from the start, or anywhere by part; `codigo` > 0 restricts to it.
    QList<ProdutoVenda> PesquisaDescricao(const QString& texto, int codigo, Quantidade q);
    // The same rows, read as they are asked for (the list under the entry field as the cashier types).
    catalogo::LinhasPesquisa<ProdutoVenda> abrirPesquisaDescricao(const QString& texto, int codigo,
                                                                  Quantidade q);
    // The same product read again (prices may have changed).
    std::optional<ProdutoVenda> produto(int codigo, Quantidade q);

    // Stock and discount checks; raises RecusaItem. Refused silently (returns false) outside the sale screen.
    bool ValidaItem(const ProdutoVenda& p, Quantidade q, Currency preco, int grade, EtapaVenda etapa);
    // A kit's components in stock for q kits (blocking on); raises RecusaItem.
    void ValidaComposicao(int produto, Quantidade q, EtapaVenda etapa);

    // Checks and stores the line for product `p`, and in the same transaction re-prices the product's
    // wholesale lines, writes the kit's component rows, marks the serial sold, moves the stock and recomputes
    // the sale's totals. Returns the line's CODIGO, or 0 when nothing was to be stored; refusals raise
    // RecusaItem and leave nothing written.
    int InsereItem(const ProdutoVenda& p, const NovoItem& item);

    // Next line number of the sale.
    int RetornaMaiorItem(int venda);

    // A line brought from another document (quote, service order), without the entry checks: `daOS` lines
    // (OS "S") move no stock, others leave it now (a kit through its components, a variant its own). With
    // `limitarEstoque` a product that is no service comes with at most its stock and is skipped without
    // any (returns 0); a kit is refused (RecusaItem) unless its components cover it. Joins the caller's
    // transaction; returns the line's CODIGO. "Produto N não encontrado!" when the product is gone.
    int InsereItemImportado(int venda, int produto, Quantidade qtd, Currency preco, int grade, bool daOS,
                            bool limitarEstoque);

    Currency precoGrade(int grade);
    // Code of the product's serial `serie` (exactly as typed); "Serial não foi encontrado!" when there is
    // none, "Serial já vendido!" when it left with another sale.
    int BaixaSerial(int produto, const QString& serie);

    // Removes one line: stock, variant stock and kit components come back, the serial is free again, the
    // totals are recomputed; one transaction.
    void excluirItem(int linha, EtapaVenda etapa);
    // Removes the first line of the sale (lowest ITEM) with this barcode; false when none has it.
    bool excluirPorCodBarra(int venda, const QString& codBarra, EtapaVenda etapa);
    // Marks a line cancelled (kept, out of the totals of not-cancelled lines); stock does not move.
    void cancelarItem(int linha);
    // Sum of the sale's lines, counting cancelled ones only when `comCancelados`.
    Currency somaItens(int venda, bool comCancelados);

private:
    void ChecaAtacado(int produto, int venda, int mesa);
    void InsereComposicao(int linha, int produto, Quantidade q);
    QList<ProdutoVenda> pesquisar(const QString& filtro, const Parametros& p, Quantidade q);
    catalogo::LinhasPesquisa<ProdutoVenda> abrir(const QString& filtro, const Parametros& p, Quantidade q);
    std::pair<QString, Parametros> filtroDescricao(const QString& texto, int codigo) const;
    QString digesto(int produto, const QString& descricao, Quantidade q, const QString& unidade,
                    Currency preco, int mesa, const QVariant& nDecimal, const QVariant& precoNDecimal) const;

    Conexao& m_conexao;
    const Sessao& m_sessao;
    RegrasItem m_regras;
};

} // namespace ortaga::pos
