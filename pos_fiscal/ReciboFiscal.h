#pragma once

#include "Conexao.h"
#include "Currency.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The fiscal receipt record of a sale (NFCE_MASTER and its NFCE_DETALHE items): kits expanded into their
// components, discounts and surcharges apportioned, taxes and approximate taxes computed, numbered per series
// and company. The NFC-e and CF-e are filled from this record, never from the sale.
namespace ortaga::pos_fiscal {

// Settings the build follows: this terminal's row, the company and its fiscal settings.
struct ConfigRecibo {
    QString serie;            // VENDAS_TERMINAIS.SERIE
    QString numeracaoInicial; // VENDAS_TERMINAIS.NUMERACAO_INICIAL
    bool usarNumeroInicial = false;
    QString uf;                 // EMPRESA.UF
    int crt = 0;                // EMPRESA.CRT
    bool estoqueFiscal = false; // EMPRESA.EXIBE_ESTOQUE_FISCAL "S"
    bool reforma = false;       // EMPRESA.ATIVAR_REFORMA "S"
    QString tipoAplicativo;     // VENDAS_PARAMETROS.TIPO_APLICATIVO
    int ambiente = 0;           // VENDAS_PARAMETROS.AMBIENTE
    bool simples() const { return crt == 1 || crt == 4; }
};

// One receipt item as it is written (the columns the build fills).
struct ItemRecibo {
    int item = 0;
    int produto = 0;         // ID_PRODUTO
    bool substituto = false; // sold as the product's fiscal-stock substitute
    int origem = 0;          // the product's ICMS origin (0 to 8)
    QString descricao, codBarra, ncm, cfop, cest, cst, csosn, cstPis, cstCofins, tipo, st, unidade;
    QString cstIbs, cTrib;
    Currency qtd; // 3 places used
    Currency preco, valorItem, desconto, outros, frete;
    int nDecimal = 0, precoNDecimal = 2;
    Currency fcp, aliqIcms, aliqPis, aliqCofins, aliqCbs, aliqIbs, aliqIs;
    Currency baseIcms, valorIcms, basePis, valorPis, baseCofins, valorCofins;
    // Approximate taxes: one federal rate by the origin, so either tribFed (national) or tribImp (imported)
    // is zero and their sum is the federal burden.
    Currency tribFed, tribEst, tribMun, tribImp;
    Currency valorIbs, valorCbs;
    // Percentages of the IBPT row of the product's NCM (federal national, imported, state, municipal).
    Currency ibptFed, ibptImp, ibptEst, ibptMun;

    // Net value of the item, as NFCE_DETALHE.TOTAL gives it.
    Currency total() const { return valorItem - desconto + outros; }
};

// Spreads `montante` over the items by their VALOR_ITEM (ABNT rounding), replacing their discount (or
// surcharge); what rounding leaves over goes to the first item with the greatest net value, so the shares
// add up to `montante` exactly. Items worth nothing in total take nothing.
void ratearItens(QList<ItemRecibo>& itens, Currency montante, bool desconto);

// Taxes of one item on its net value under `config` (ICMS 0 under the simplified regime), each rounded half
// away from zero to 2 places.
void calcularImpostos(ItemRecibo& item, const ConfigRecibo& config);

// Source, version and key of the IBPT row of the last item built (printed in the approximate-tax message).
struct FonteIbpt {
    QString fonte, versao, chave;
};

// One item of a source document (a sale line, a quote line) appended to a receipt as it is.
struct ItemFonte {
    int produto = 0;
    Currency qtd, preco, valorItem, desconto, outros;
};

// A sale as a source of an invoiced receipt.
struct VendaFonte {
    int empresa = 0;
    QString situacao; // "C": cancelled
    Currency subtotal, desconto, acrescimo, total;
    QList<ItemFonte> itens;
};

// The greatest number of a company's series of receipts, 0 when it has none. Read from the top of the series'
// descending index: its cost does not grow with the history.
qint64 maiorNumeroDaSerie(const Conexao& conexao, const QString& serie, int empresa);
// The statement it runs (:E the company, :S the series).
extern const QString kSqlMaiorNumeroDaSerie;

class ReciboFiscal {
public:
    // `relogio` gives the issue moment (now by default).
    explicit ReciboFiscal(Conexao& conexao, std::function<QDateTime()> relogio = {});

    // The settings of `empresa` and of the terminal named `terminal`; raises ortaga::Erro when the terminal
    // row or the company is missing.
    ConfigRecibo lerConfig(int empresa, const QString& terminal);

    // Builds the record of `venda` (or builds it again: the header keeps CODIGO, NUMERO, SERIE, MODELO and
    // CNF, the items are replaced) in one transaction and returns the header's CODIGO. The number is the
    // series' greatest plus one, or the terminal's initial number, reserved so that two terminals never take
    // the same one. Raises ortaga::Erro ("Erro:" ...) when the sale is missing or an item can't be written.
    int ImportaPedido(int venda, const QString& terminal);

    // Refreshes the tax data of receipt `codigo`'s items from their products and the IBPT table (numbered 1,
    // 2
    // ... in their order; a blank unit takes the product's), and the header's totals, in one transaction.
    // Raises "NCM do produto código: ..." when an item's NCM has no IBPT row (nothing changes then).
    void AtualizaImpostosNFCe(int codigo, int empresa, const QString& terminal);

    // Sale `venda` with every line (a kit as its own product); none when there is no such sale.
    std::optional<VendaFonte> lerVendaFonte(int venda);
    // Appends `itens` to receipt `recibo`, numbered from `item`, each with its product's fiscal data and
    // taxes; returns the next item number. Raises "NCM do produto ..." at an item whose product's NCM has no
    // IBPT row: the items before it stay.
    int AcrescentaItens(int recibo, int item, const QList<ItemFonte>& itens, int empresa,
                        const QString& terminal);

    // Lines of the sale that reach its receipt (cancelled ones do not).
    int linhasDaVenda(int venda);

    bool ativaReforma() const { return m_reforma; }
    const FonteIbpt& ibpt() const { return m_ibpt; }

private:
    // The header's values besides its key and number: the company, the customer (kept when the header has
    // one) and the columns written as they are.
    struct Cabecalho {
        int empresa = 0;
        QVariant cliente;
        Parametros colunas;
    };
    // The sale's header (its CODIGO), inserted with a new number or, when the sale has one, updated.
    int gravarCabecalho(int venda, const ConfigRecibo& config, const QString& terminal,
                        const Cabecalho& cabecalho);
    ItemRecibo itemDoProduto(int produto, const ConfigRecibo& config);
    Conexao& m_conexao;
    std::function<QDateTime()> m_relogio;
    bool m_reforma = false;
    bool m_ibptAchado = false;
    FonteIbpt m_ibpt;
};

} // namespace ortaga::pos_fiscal
