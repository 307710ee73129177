/*
 * Turns a stored sale into a fiscal receipt, a header in NFCE_MASTER with items in NFCE_DETALHE,
 * and recalculates the taxes of receipts already stored. ImportaPedido reads the sale, expands
 * kits, spreads discounts, computes taxes, and then writes header and items in one transaction.
 * The other paths, AtualizaImpostosNFCe and AcrescentaItens, use the same product lookup and tax
 * calculation on lines that already have their values. The order matters: discounts and surcharges
 * must be settled before calcularImpostos, and the sums are taken after it. itemDoProduto also
 * leaves the IBPT result of the last product in members that its callers read right after the
 * call.
 */
#include "ReciboFiscal.h"

#include "CargaTributaria.h"
#include "GravaLog.h"
#include "ItensVenda.h"
#include "Numerador.h"
#include "OrtaDFeUtil.h"
#include "PosFiscalInterno.h"
#include "Rateio.h"

#include <QVariant>

namespace ortaga::pos_fiscal {

namespace {

// value x rate / 100, half away from zero at 2 places.
Currency percentual(Currency valor, Currency taxa) {
    // A zero value or rate needs no division. Otherwise 200.00 at 13.45 gives 26.90.
    if (valor.isZero() || taxa.isZero())
        return Currency();
    return pos::quinhao(valor, taxa, cem(), pos::Arredondamento::MeioLongeDoZero);
}

// An IBPT percentage ("13.45"); unreadable or missing gives 0.
Currency percentualIbpt(const QVariant& v) {
    const std::optional<Decimal<6>> d = pos::lerNumero(v.toString().trimmed());
    return d ? d->to<Currency>(Rounding::HalfAwayFromZero) : Currency();
}

// Trimming lets a padded column match. Anything but a capital S, an empty or null value included,
// counts as no.
bool sim(const QString& t) {
    return t.trimmed() == QLatin1String("S");
}

// One line of the sale with what the build needs of its product.
struct LinhaVenda {
    // This number is the product sold, as the sale has it; itensDaVenda decides whether the
    // similar one is issued in its place.
    int produto = 0;
    int similar = 0; // VENDAS_DETALHE.ID_PRODUTO_SIMILAR
    bool kit = false;
    bool cancelada = false;
    QString unidade;
    Currency frete, acrescimo, desconto, valorItem, preco;
    Decimal<6> qtd;
};

// The references and notes stay QVariant so that an empty column of the sale is written to the
// receipt as empty and not as 0 or a blank text.
struct Venda {
    int empresa = 0;
    QVariant cliente, usuario, caixa, vendedor, observacoes;
    QString cpfNota, tipoDesconto;
    Currency subtotal, desconto, acrescimo, frete, total, troco, dinheiro;
};

// The header's totals of the items.
struct SomasRecibo {
    Currency subtotal, baseIcms, icms, basePis, pis, baseCof, cofins, mun, fed, est, imp, desconto, outros;
    void somar(const ItemRecibo& i) {
        // Adds the item as it stands, so it must be called after calcularImpostos; before it the
        // tax fields would still be unset.
        subtotal += i.valorItem;
        baseIcms += i.baseIcms;
        icms += i.valorIcms;
        basePis += i.basePis;
        pis += i.valorPis;
        baseCof += i.baseCofins;
        cofins += i.valorCofins;
        mun += i.tribMun;
        fed += i.tribFed;
        est += i.tribEst;
        imp += i.tribImp;
        desconto += i.desconto;
        outros += i.outros;
    }
};

// Brings a six-place quantity to the scale of Currency, which the item's quantity uses.
Currency qtdCurrency(Decimal<6> q) {
    return q.to<Currency>(Rounding::HalfAwayFromZero);
}

} // namespace

// The company comes first: so written, the engine walks the series' descending index from its top alone; with
// the series first it also gathered every number of the series from the ascending one.
const QString kSqlMaiorNumeroDaSerie =
    QStringLiteral("SELECT FIRST 1 NUMERO FROM NFCE_MASTER WHERE FKEMPRESA = :E AND SERIE = :S ORDER BY "
                   "FKEMPRESA DESC, SERIE DESC, NUMERO DESC");

// A result of 0 covers both a series without rows and one whose numbers are empty; gravarCabecalho
// reads it as a series not yet started and turns to the terminal's initial number.
qint64 maiorNumeroDaSerie(const Conexao& conexao, const QString& serie, int empresa) {
    Consulta c(conexao, kSqlMaiorNumeroDaSerie);
    c.bind(QStringLiteral(":E"), empresa).bind(QStringLiteral(":S"), serie).executar();
    // Numbers left empty sort last: an empty first one means the series has no number.
    return c.proximo() ? c.valor(0).toLongLong() : 0;
}

// Gives each item its part of the amount in proportion to its gross value, as a discount or as a
// surcharge. The share replaces what the item had in that field, so the amount passed must already
// include whatever is to be kept from before.
void ratearItens(QList<ItemRecibo>& itens, Currency montante, bool desconto) {
    Currency base;
    for (const ItemRecibo& i : itens)
        base += i.valorItem;
    // An empty list or items worth nothing in total leave no proportion to work with; the items
    // then keep the values they had, and the division by zero is avoided.
    if (base.isZero() || itens.isEmpty())
        return;
    Currency soma;
    for (ItemRecibo& i : itens) {
        // The share is taken from the gross value and not from total(), so a discount already on
        // one item does not change the weights.
        const Currency v = pos::quinhao(montante, i.valorItem, base, pos::Arredondamento::ABNT);
        (desconto ? i.desconto : i.outros) = v;
        soma += v;
    }
    // Rounded shares may miss the amount. With 10.00 over three items of 10.00, shares of 3.33 add
    // up to 9.99 and 0.01 is left; the item with the largest total takes it, so the shares add up
    // exactly to the amount. The rest is negative when rounding went up.
    const Currency resto = montante - soma;
    if (resto.isZero())
        return;
    qsizetype maior = 0;
    // The strict comparison keeps the first of equal items, so the same sale gives the same result
    // each time.
    for (qsizetype k = 1; k < itens.size(); ++k)
        if (itens[k].total() > itens[maior].total())
            maior = k;
    (desconto ? itens[maior].desconto : itens[maior].outros) += resto;
}

// Computes the taxes from the item's total after discount and surcharge, overwriting the former
// results. The rates must already be in the item, as itemDoProduto leaves them.
void calcularImpostos(ItemRecibo& i, const ConfigRecibo& config) {
    const Currency b = i.total();
    // Under the simplified regime the ICMS rate is cleared as well, not just the value, so the
    // stored item shows no rate beside an empty tax.
    if (config.simples()) {
        i.aliqIcms = Currency();
        i.baseIcms = Currency();
        i.valorIcms = Currency();
    } else {
        // A base is kept only beside a positive rate: 200.00 at 18 gives base 200.00 and tax
        // 36.00, at 0 both are zero. COFINS and PIS below follow the same rule.
        i.baseIcms = i.aliqIcms > Currency() ? b : Currency();
        i.valorIcms = percentual(b, i.aliqIcms);
    }
    i.baseCofins = i.aliqCofins > Currency() ? b : Currency();
    i.valorCofins = percentual(b, i.aliqCofins);
    i.basePis = i.aliqPis > Currency() ? b : Currency();
    i.valorPis = percentual(b, i.aliqPis);
    i.tribMun = percentual(b, i.ibptMun);
    i.tribEst = percentual(b, i.ibptEst);
    // The origin selects one of the two federal rates, and the other share is set to zero, so the
    // federal and imported figures can be added without counting an item twice.
    const bool importado = fiscal::origemEstrangeira(i.origem);
    i.tribFed = importado ? Currency() : percentual(b, i.ibptFed);
    i.tribImp = importado ? percentual(b, i.ibptImp) : Currency();
    if (config.reforma) {
        // This comes after the regime branch on purpose of order: it sets the ICMS base again even
        // where that branch has cleared it. Moving it up would lose the base for the simplified
        // regime.
        i.baseIcms = b;
        i.valorIbs = percentual(b, i.aliqIbs);
        i.valorCbs = percentual(b, i.aliqCbs);
    } else {
        i.valorIbs = Currency();
        i.valorCbs = Currency();
    }
}

ReciboFiscal::ReciboFiscal(Conexao& conexao, std::function<QDateTime()> relogio)
    : m_conexao(conexao),
      m_relogio(relogio ? std::move(relogio) : [] { return QDateTime::currentDateTime(); }) {}

// One row carries three sources. The terminal is the leading table, so no row means an unknown
// terminal, while the outer joins let a missing company or settings row be told apart by its own
// key being null.
ConfigRecibo ReciboFiscal::lerConfig(int empresa, const QString& terminal) {
    ConfigRecibo c;
    // The terminal's, the company's and its settings' rows in one read, each by its key.
    Consulta t(m_conexao,
               QStringLiteral("SELECT T.SERIE, T.NUMERACAO_INICIAL, T.USAR_NUMERO_INICIAL, E.CODIGO AS "
                              "E_CODIGO, E.UF, E.CRT, E.EXIBE_ESTOQUE_FISCAL, E.ATIVAR_REFORMA, P.EMPRESA AS "
                              "P_EMPRESA, P.TIPO_APLICATIVO, P.AMBIENTE FROM VENDAS_TERMINAIS T LEFT JOIN "
                              "EMPRESA E ON E.CODIGO = :E LEFT JOIN VENDAS_PARAMETROS P ON P.EMPRESA = :E2 "
                              "WHERE T.NOME = :NOME"));
    t.bind(QStringLiteral(":E"), empresa)
        .bind(QStringLiteral(":E2"), empresa)
        .bind(QStringLiteral(":NOME"), terminal)
        .executar();
    if (!t.proximo())
        throw Erro(QStringLiteral("Terminal %1 não cadastrado.").arg(terminal));
    c.serie = t.texto(QStringLiteral("SERIE"));
    // Kept as text; gravarCabecalho converts it when a number is needed and deals there with one
    // that cannot be read.
    c.numeracaoInicial = t.valor(QStringLiteral("NUMERACAO_INICIAL")).toString();
    c.usarNumeroInicial = sim(t.texto(QStringLiteral("USAR_NUMERO_INICIAL")));
    // The terminal exists at this point, so a null key here can only mean that the company was not
    // found.
    if (t.nulo(QStringLiteral("E_CODIGO")))
        throw Erro(QStringLiteral("Empresa %1 não cadastrada.").arg(empresa));
    c.uf = t.texto(QStringLiteral("UF")).trimmed();
    c.crt = t.valor(QStringLiteral("CRT")).toInt();
    c.estoqueFiscal = sim(t.texto(QStringLiteral("EXIBE_ESTOQUE_FISCAL")));
    c.reforma = sim(t.texto(QStringLiteral("ATIVAR_REFORMA")));
    // Without a settings row the application type and the environment keep the defaults of
    // ConfigRecibo instead of being overwritten with empty values.
    if (!t.nulo(QStringLiteral("P_EMPRESA"))) {
        c.tipoAplicativo = t.texto(QStringLiteral("TIPO_APLICATIVO")).trimmed();
        c.ambiente = t.valor(QStringLiteral("AMBIENTE")).toInt();
    }
    return c;
}

// Reads the product's fiscal data and its IBPT rates. Quantity, price, values and item number are
// left for the caller, since they belong to the line and not to the product.
ItemRecibo ReciboFiscal::itemDoProduto(int produto, const ConfigRecibo& config) {
    Consulta p(
        m_conexao,
        QStringLiteral("SELECT P.CODIGO, P.DESCRICAO, P.CODBARRA, P.NCM, P.CFOP, P.CSTICMS, P.CSTS, "
                       "P.CSOSN, P.CEST, P.TIPO, P.FCP, P.SITUACAO_TRIBUTARIA, P.ALIQ_CBS, P.ALIQ_IBS, "
                       "P.ALIQ_IS, P.PRECO_NDECIMAL, P.ALIQ_ICM, P.ALIQ_COF, P.ALIQ_PIS, P.CST_IBS, "
                       "P.CTRIB, P.ID_PRODUTO_SIMILAR, P.UNIDADE, P.ORIGEM, U.N_DECIMAL FROM PRODUTO P LEFT "
                       "JOIN UNIDADE U "
                       "ON U.CODIGO = P.UNIDADE WHERE P.CODIGO = :P"));
    p.bind(QStringLiteral(":P"), produto).executar();
    if (!p.proximo())
        throw Erro(QStringLiteral("Produto %1 não encontrado.").arg(produto));
    ItemRecibo i;
    i.produto = produto;
    const int similar = p.valor(QStringLiteral("ID_PRODUTO_SIMILAR")).toInt();
    // With the fiscal stock active, the item carries the substitute's number, while the
    // description, codes and rates below still come from the row read for the product asked for.
    if (config.estoqueFiscal && similar > 0)
        i.produto = similar;
    i.descricao = p.texto(QStringLiteral("DESCRICAO"));
    i.origem = p.valor(QStringLiteral("ORIGEM")).toInt();
    i.unidade = p.texto(QStringLiteral("UNIDADE")).trimmed();
    i.codBarra = p.texto(QStringLiteral("CODBARRA"));
    i.ncm = p.texto(QStringLiteral("NCM"));
    i.cfop = p.texto(QStringLiteral("CFOP"));
    i.cst = p.texto(QStringLiteral("CSTICMS"));
    i.cstPis = p.texto(QStringLiteral("CSTS"));
    // The product has one column for both taxes, so PIS and COFINS share the same code.
    i.cstCofins = i.cstPis;
    i.csosn = p.texto(QStringLiteral("CSOSN"));
    i.cest = p.texto(QStringLiteral("CEST"));
    i.tipo = p.texto(QStringLiteral("TIPO"));
    i.fcp = p.moeda(QStringLiteral("FCP"));
    i.st = p.texto(QStringLiteral("SITUACAO_TRIBUTARIA"));
    i.aliqCbs = p.moeda(QStringLiteral("ALIQ_CBS"));
    i.aliqIbs = p.moeda(QStringLiteral("ALIQ_IBS"));
    i.aliqIs = p.moeda(QStringLiteral("ALIQ_IS"));
    i.nDecimal = p.valor(QStringLiteral("N_DECIMAL")).toInt();
    i.precoNDecimal = p.valor(QStringLiteral("PRECO_NDECIMAL")).toInt();
    // A missing or zero setting would leave prices without decimal places; two is the default.
    if (i.precoNDecimal < 1)
        i.precoNDecimal = 2;
    i.aliqIcms = p.moeda(QStringLiteral("ALIQ_ICM"));
    i.aliqCofins = p.moeda(QStringLiteral("ALIQ_COF"));
    i.aliqPis = p.moeda(QStringLiteral("ALIQ_PIS"));
    // The two codes are filled only for a company with the reform active; otherwise they stay
    // empty and are stored so.
    if (config.reforma) {
        i.cstIbs = p.texto(QStringLiteral("CST_IBS"));
        i.cTrib = p.texto(QStringLiteral("CTRIB"));
    }
    // The substitute of the fiscal stock is sold as one unit at the line's value.
    i.substituto = config.estoqueFiscal && similar > 0;

    // The lookup goes by the product's NCM, so two products with the same code get the same rates.
    Consulta ib(m_conexao, QStringLiteral("SELECT FIRST 1 NACIONALFEDERAL, IMPORTADOSFEDERAL, ESTADUAL, "
                                          "MUNICIPAL, FONTE, VERSAO, CHAVE FROM IBPT WHERE CODIGO = :C"));
    ib.bind(QStringLiteral(":C"), i.ncm).executar();
    // Cleared before the read, so that a product without an entry does not keep the source and
    // version of the one before it. The flag tells a missing entry from one whose rates are zero;
    // callers must test it before asking for the next product.
    m_ibpt = {};
    m_ibptAchado = false;
    if (ib.proximo()) {
        m_ibptAchado = true;
        i.ibptFed = percentualIbpt(ib.valor(0));
        i.ibptImp = percentualIbpt(ib.valor(1));
        i.ibptEst = percentualIbpt(ib.valor(2));
        i.ibptMun = percentualIbpt(ib.valor(3));
        m_ibpt = {ib.texto(QStringLiteral("FONTE")), ib.texto(QStringLiteral("VERSAO")),
                  ib.texto(QStringLiteral("CHAVE"))};
    }
    return i;
}

namespace {

// The lines of sale `venda`, in their order.
QList<LinhaVenda> lerLinhasDaVenda(Conexao& conexao, int venda) {
    QList<LinhaVenda> linhas;
    // The outer join keeps a line whose product is gone; it then counts as no kit. Cancelled lines
    // are returned too, marked as such, and itensDaVenda leaves them out.
    Consulta l(conexao,
               QStringLiteral("SELECT D.ID_PRODUTO, D.ID_PRODUTO_SIMILAR, D.UNIDADE, D.VFRETE, D.ACRESCIMO, "
                              "D.VDESCONTO, D.VALOR_ITEM, D.PRECO, D.QTD, D.CANCELADO, P.COMPOSICAO FROM "
                              "VENDAS_DETALHE D LEFT JOIN PRODUTO P ON P.CODIGO = D.ID_PRODUTO WHERE "
                              "D.FKVENDA = :V ORDER BY D.ITEM, D.CODIGO"));
    l.bind(QStringLiteral(":V"), venda).executar();
    while (l.proximo()) {
        LinhaVenda x;
        x.produto = l.valor(0).toInt();
        x.similar = l.valor(1).toInt();
        x.unidade = l.texto(QStringLiteral("UNIDADE"));
        x.frete = l.moeda(QStringLiteral("VFRETE"));
        x.acrescimo = l.moeda(QStringLiteral("ACRESCIMO"));
        x.desconto = l.moeda(QStringLiteral("VDESCONTO"));
        x.valorItem = l.moeda(QStringLiteral("VALOR_ITEM"));
        x.preco = l.moeda(QStringLiteral("PRECO"));
        // The quantity goes through its text into six places rather than through moeda, because
        // the kit expansion works on its raw scaled value. A text that is no number gives 0.
        x.qtd = pos::lerNumero(l.valor(QStringLiteral("QTD")).toString()).value_or(Decimal<6>());
        x.cancelada = l.texto(QStringLiteral("CANCELADO")).trimmed() == QLatin1String("S");
        x.kit = sim(l.texto(QStringLiteral("COMPOSICAO")));
        linhas << x;
    }
    return linhas;
}

// One item of receipt `codigo`, under a new key of this connection's block (the table is not read for it).
void gravarItemRecibo(Conexao& conexao, int codigo, const ItemRecibo& i) {
    // Amounts travel as decimal text, so no binary floating value comes between the calculation
    // and the column.
    auto m = [](Currency c) { return QVariant(c.toString()); };
    // The key is supplied to the function by the block mechanism, so the statement is built inside
    // it and binds the key it is given.
    inserirComChaveEmBloco(
        conexao, QStringLiteral("NFCE_DETALHE"), QStringLiteral("CODIGO"), [&](qint64 chave) {
            conexao.executar(
                QStringLiteral(
                    "INSERT INTO NFCE_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO, DESCRICAO_PROD, COD_BARRA, "
                    "NCM, "
                    "CFOP, CST, CST_PIS, CST_COFINS, CSOSN, CEST, TIPO, FCP, ST, ALIQ_CBS, ALIQ_IBS, "
                    "ALIQ_IS, "
                    "N_DECIMAL, PRECO_NDECIMAL, UNIDADE, QTD, PRECO, VALOR_ITEM, VDESCONTO, OUTROS, VFRETE, "
                    "ALIQ_ICMS, BASE_ICMS, VALOR_ICMS, ALIQ_COFINS_ICMS, BASE_COFINS_ICMS, "
                    "VALOR_COFINS_ICMS, "
                    "ALIQ_PIS_ICMS, BASE_PIS_ICMS, VALOR_PIS_ICMS, BASE_ISS, ALIQ_ISS, VALOR_ISS, TRIB_MUN, "
                    "TRIB_EST, TRIB_FED, TRIB_IMP, CSTIBS, CTRIB, VALOR_IBS, VALOR_CBS, VALOR_IS) VALUES "
                    "(:C, "
                    ":FK, :IT, :P, :DE, :CB, :NCM, :CFOP, :CST, :CPIS, :CCOF, :CSOSN, :CEST, :TIPO, :FCP, "
                    ":ST, "
                    ":ACBS, :AIBS, :AIS, :ND, :PND, :UN, :Q, :PR, :VI, :VD, :OU, :VF, :AICMS, :BICMS, "
                    ":VICMS, "
                    ":ACOF, :BCOF, :VCOF, :APIS, :BPIS, :VPIS, 0, 0, 0, :TM, :TE, :TF, :TI, :CSTIBS, :CTRIB, "
                    ":VIBS, :VCBS, 0)"),
                {{QStringLiteral(":C"), chave},
                 {QStringLiteral(":FK"), codigo},
                 {QStringLiteral(":IT"), i.item},
                 {QStringLiteral(":P"), i.produto},
                 {QStringLiteral(":DE"), i.descricao},
                 {QStringLiteral(":CB"), i.codBarra},
                 {QStringLiteral(":NCM"), i.ncm},
                 {QStringLiteral(":CFOP"), i.cfop},
                 {QStringLiteral(":CST"), i.cst},
                 {QStringLiteral(":CPIS"), i.cstPis},
                 {QStringLiteral(":CCOF"), i.cstCofins},
                 {QStringLiteral(":CSOSN"), i.csosn},
                 {QStringLiteral(":CEST"), i.cest},
                 {QStringLiteral(":TIPO"), i.tipo},
                 {QStringLiteral(":FCP"), m(i.fcp)},
                 {QStringLiteral(":ST"), i.st},
                 {QStringLiteral(":ACBS"), m(i.aliqCbs)},
                 {QStringLiteral(":AIBS"), m(i.aliqIbs)},
                 {QStringLiteral(":AIS"), m(i.aliqIs)},
                 {QStringLiteral(":ND"), i.nDecimal},
                 {QStringLiteral(":PND"), i.precoNDecimal},
                 {QStringLiteral(":UN"), i.unidade},
                 {QStringLiteral(":Q"), i.qtd.toString(3)},
                 {QStringLiteral(":PR"), m(i.preco)},
                 {QStringLiteral(":VI"), m(i.valorItem)},
                 {QStringLiteral(":VD"), m(i.desconto)},
                 {QStringLiteral(":OU"), m(i.outros)},
                 {QStringLiteral(":VF"), m(i.frete)},
                 {QStringLiteral(":AICMS"), m(i.aliqIcms)},
                 {QStringLiteral(":BICMS"), m(i.baseIcms)},
                 {QStringLiteral(":VICMS"), m(i.valorIcms)},
                 {QStringLiteral(":ACOF"), m(i.aliqCofins)},
                 {QStringLiteral(":BCOF"), m(i.baseCofins)},
                 {QStringLiteral(":VCOF"), m(i.valorCofins)},
                 {QStringLiteral(":APIS"), m(i.aliqPis)},
                 {QStringLiteral(":BPIS"), m(i.basePis)},
                 {QStringLiteral(":VPIS"), m(i.valorPis)},
                 {QStringLiteral(":TM"), m(i.tribMun)},
                 {QStringLiteral(":TE"), m(i.tribEst)},
                 {QStringLiteral(":TF"), m(i.tribFed)},
                 {QStringLiteral(":TI"), m(i.tribImp)},
                 {QStringLiteral(":CSTIBS"), i.cstIbs},
                 {QStringLiteral(":CTRIB"), i.cTrib},
                 {QStringLiteral(":VIBS"), m(i.valorIbs)},
                 {QStringLiteral(":VCBS"), m(i.valorCbs)}});
        });
}

// The receipt's items of a sale's lines: a kit gives its components once per unit, and its difference to
// their sum (weighted by its quantity) is kept to be spread over every item.
struct ItensDoRecibo {
    // ImportaPedido unpacks this structure by position, so the order of the fields is part of its
    // use. The two pools have the same type: swapping them would still compile and turn discounts
    // into surcharges.
    QList<ItemRecibo> itens;
    bool temKit = false;
    Currency poolDesconto, poolAcrescimo;
};

// Makes the receipt items in the order of the sale's lines, numbered from 1 without gaps even
// where a cancelled line is left out. The product lookup comes in as a function, which lets this
// free function use the class's method and its configuration.
ItensDoRecibo itensDaVenda(Conexao& conexao, const QList<LinhaVenda>& linhas, const ConfigRecibo& config,
                           const std::function<ItemRecibo(int, const ConfigRecibo&)>& itemDoProduto) {
    ItensDoRecibo r;
    QList<ItemRecibo>& itens = r.itens;
    bool& temKit = r.temKit;
    Currency& poolDesconto = r.poolDesconto;
    Currency& poolAcrescimo = r.poolAcrescimo;
    int contador = 0;
    try {
        for (const LinhaVenda& x : linhas) {
            if (x.cancelada)
                continue;
            if (!x.kit) {
                // With the fiscal stock active, the similar product recorded on the line takes the
                // place of the one sold, and it is that product's data that is looked up.
                const int produto = config.estoqueFiscal && x.similar > 0 ? x.similar : x.produto;
                ItemRecibo i = itemDoProduto(produto, config);
                i.item = ++contador;
                i.unidade = x.unidade;
                i.valorItem = x.valorItem;
                i.desconto = x.desconto;
                i.outros = x.acrescimo;
                i.frete = x.frete;
                // For a substitute, quantity and price are rewritten together so that their
                // product remains the line's value: 3 units at 4.00 become 1 unit at 12.00.
                // Changing one of them alone would break that equality.
                i.qtd = i.substituto ? Currency::fromInt(1) : qtdCurrency(x.qtd);
                i.preco = i.substituto ? x.valorItem : x.preco;
                itens << i;
                continue;
            }
            temKit = true;
            struct Componente {
                int produto;
                Currency qtd, preco, total;
                QString unidade;
            };
            QList<Componente> comps;
            Currency soma;
            // The components are read once per kit line and kept in a list, because the loop below
            // goes through them again for each unit sold.
            Consulta c(conexao, QStringLiteral("SELECT PC.ID_PRODUTO, PC.QUANTIDADE, PC.PRECO, PC.TOTAL, "
                                               "P.UNIDADE FROM PRODUTO_COMPOSICAO PC INNER JOIN PRODUTO P ON "
                                               "P.CODIGO = PC.ID_PRODUTO WHERE PC.FK_PRODUTO = :K ORDER BY "
                                               "PC.ID_PRODUTO"));
            c.bind(QStringLiteral(":K"), x.produto).executar();
            while (c.proximo()) {
                comps << Componente{c.valor(0).toInt(), c.moeda(QStringLiteral("QUANTIDADE")),
                                    c.moeda(QStringLiteral("PRECO")), c.moeda(QStringLiteral("TOTAL")),
                                    c.texto(QStringLiteral("UNIDADE"))};
                soma += comps.last().total;
            }
            // The raw value divided by the scale gives the whole units: a quantity of 3 is stored
            // as 3000000, and divided by 1000000 it gives 3.
            const std::int64_t vezes = x.qtd.raw() / Decimal<6>::Scale;
            Currency descontoKit, acrescimoKit;
            // Compares the components' sum with the kit's price for one unit, so at most one of
            // the two differences is above zero. Components worth 30.00 in a kit sold at 27.00
            // give a discount of 3.00; if the kit costs 32.00, they give a surcharge of 2.00.
            if (soma > x.preco)
                descontoKit = soma - x.preco;
            else if (x.preco > soma)
                acrescimoKit = x.preco - soma;
            // The pools hold the difference for the units sold: 3.00 per kit and two kits add
            // 6.00. They are used only if ImportaPedido spreads the sale's own discount or
            // surcharge.
            poolDesconto += descontoKit * vezes;
            poolAcrescimo += acrescimoKit * vezes;
            // Each unit yields its own set of items, so two kits of three components make six
            // items, each with the quantity of the composition.
            for (std::int64_t n = 0; n < vezes; ++n) {
                for (const Componente& k : comps) {
                    ItemRecibo i = itemDoProduto(k.produto, config);
                    i.item = ++contador;
                    Currency d, a;
                    // A kit whose components are all worth nothing has no proportion to share by;
                    // its items then get neither discount nor surcharge. Otherwise a component of
                    // 10.00 in a sum of 30.00 takes 1.00 of a discount of 3.00.
                    if (!soma.isZero()) {
                        d = pos::quinhao(descontoKit, k.total, soma, pos::Arredondamento::ABNT);
                        a = pos::quinhao(acrescimoKit, k.total, soma, pos::Arredondamento::ABNT);
                    }
                    i.unidade = k.unidade;
                    i.valorItem = k.total;
                    i.desconto = d;
                    i.outros = a;
                    i.qtd = i.substituto ? Currency::fromInt(1) : k.qtd;
                    i.preco = i.substituto ? k.total : k.preco;
                    itens << i;
                }
            }
        }
    } catch (const Erro& e) {
        // Logged here and thrown again with a prefix, so the caller still stops and its
        // transaction is not committed.
        GravaLog(QStringLiteral("Erro -290: ") + e.mensagem());
        throw Erro(QStringLiteral("Erro:") + e.mensagem());
    }
    return r;
}

} // namespace

// Builds the receipt of a sale, or builds it again if the sale has one, and returns the header's
// key. All amounts are worked out in memory first; the header and the items are written near the
// end.
int ReciboFiscal::ImportaPedido(int venda, const QString& terminal) {
    // Opened before the first read, so the sale and the receipt belong to one unit of work. An
    // exception at any later point leaves before the commit at the end.
    Transacao tr(m_conexao);
    Consulta v(m_conexao,
               QStringLiteral("SELECT FKEMPRESA, ID_CLIENTE, FK_USUARIO, FK_CAIXA, FK_VENDEDOR, "
                              "OBSERVACOES, CPF_NOTA, TIPO_DESCONTO, SUBTOTAL, DESCONTO, ACRESCIMO, "
                              "FRETE, TOTAL, TROCO, DINHEIRO FROM VENDAS_MASTER WHERE CODIGO = :V"));
    v.bind(QStringLiteral(":V"), venda).executar();
    if (!v.proximo())
        throw Erro(QStringLiteral("Venda %1 não encontrada.").arg(venda));
    Venda s;
    s.empresa = v.valor(QStringLiteral("FKEMPRESA")).toInt();
    s.cliente = v.valor(QStringLiteral("ID_CLIENTE"));
    s.usuario = v.valor(QStringLiteral("FK_USUARIO"));
    s.caixa = v.valor(QStringLiteral("FK_CAIXA"));
    s.vendedor = v.valor(QStringLiteral("FK_VENDEDOR"));
    s.observacoes = v.valor(QStringLiteral("OBSERVACOES"));
    s.cpfNota = v.texto(QStringLiteral("CPF_NOTA"));
    s.tipoDesconto = v.texto(QStringLiteral("TIPO_DESCONTO"));
    s.subtotal = v.moeda(QStringLiteral("SUBTOTAL"));
    s.desconto = v.moeda(QStringLiteral("DESCONTO"));
    s.acrescimo = v.moeda(QStringLiteral("ACRESCIMO"));
    s.frete = v.moeda(QStringLiteral("FRETE"));
    s.total = v.moeda(QStringLiteral("TOTAL"));
    s.troco = v.moeda(QStringLiteral("TROCO"));
    s.dinheiro = v.moeda(QStringLiteral("DINHEIRO"));

    // The company is the one of the sale, not of the session, and the terminal supplies the series
    // and the numbering.
    const ConfigRecibo config = lerConfig(s.empresa, terminal);
    m_reforma = config.reforma;
    // Cleared here as well, since a sale without items makes no product lookup that would do it.
    m_ibpt = {};

    // The sale's lines. Cancelled lines never reach the receipt, whatever the state.
    const QList<LinhaVenda> linhas = lerLinhasDaVenda(m_conexao, venda);

    // The names are bound in the order of the fields of ItensDoRecibo.
    auto [itens, temKit, poolDesconto, poolAcrescimo] =
        itensDaVenda(m_conexao, linhas, config,
                     [this](int produto, const ConfigRecibo& cfg) { return itemDoProduto(produto, cfg); });

    // With kits the sale's own discount (or surcharge) and the kits' differences are spread over every item.
    if (temKit && s.subtotal > Currency()) {
        // Since ratearItens replaces the items' values, the kits' pool is added to the sale's
        // discount: 6.00 from kits and 4.00 from the sale are spread as 10.00. Where neither
        // branch applies, the items keep the shares given to them during the kit expansion.
        if (s.desconto > Currency())
            ratearItens(itens, poolDesconto + s.desconto, true);
        else if (s.acrescimo > Currency())
            ratearItens(itens, poolAcrescimo + s.acrescimo, false);
    }

    // Never above the sale's total: what the items exceed it by is one more discount on the largest item,
    // so that the items always add up to the receipt's total.
    Currency t = s.frete;
    for (const ItemRecibo& i : itens)
        t += i.total();
    // Items of 50.00 and freight of 5.00 against a sale of 54.00 exceed it by 1.00, which goes
    // onto the largest item as discount. When the sum is below the sale's total nothing is
    // changed, and the receipt takes the sum.
    if (t > s.total && !itens.isEmpty()) {
        qsizetype maior = 0;
        for (qsizetype k = 1; k < itens.size(); ++k)
            if (itens[k].total() > itens[maior].total())
                maior = k;
        itens[maior].desconto += t - s.total;
        t = s.total;
    }

    SomasRecibo so;
    // The taxes are computed only now, because the steps above still move the items' totals and
    // with them the tax bases.
    for (ItemRecibo& i : itens) {
        calcularImpostos(i, config);
        so.somar(i);
    }
    // With the reform active the items of the simplified regime carry an ICMS base again; the
    // header of that regime is nevertheless written with zero.
    if (config.simples()) {
        so.baseIcms = Currency();
        so.icms = Currency();
    }

    // The header with the sale's data and the items' totals in one statement; its number is taken only once
    // the items are known.
    auto m = [](Currency c) { return QVariant(c.rounded(2).toString(2)); };
    // The clock is read once, so the date and the time of the header belong to the same moment
    // even around midnight.
    const QDateTime agora = m_relogio();
    // Each name here serves as column and, with a colon, as parameter, both when updating and when
    // inserting. A column that gravarCabecalho sets by itself, such as BASEISS or FLAG, must not
    // be listed here too, or the statement would name it twice.
    const Cabecalho cabecalho{s.empresa,
                              s.cliente,
                              {{QStringLiteral("DATA_EMISSAO"), agora.date()},
                               {QStringLiteral("DATA_SAIDA"), agora.date()},
                               {QStringLiteral("HORA_EMISSAO"), agora.time()},
                               {QStringLiteral("DINHEIRO"), s.dinheiro.toString()},
                               {QStringLiteral("OBSERVACOES"), s.observacoes},
                               {QStringLiteral("FK_USUARIO"), s.usuario},
                               {QStringLiteral("FK_CAIXA"), s.caixa},
                               {QStringLiteral("FK_VENDEDOR"), s.vendedor},
                               {QStringLiteral("CPF_NOTA"), s.cpfNota},
                               {QStringLiteral("TIPO_DESCONTO"), s.tipoDesconto},
                               {QStringLiteral("TROCO"), s.troco.toString()},
                               {QStringLiteral("AMBIENTE"), config.ambiente},
                               {QStringLiteral("SUBTOTAL"), m(so.subtotal)},
                               {QStringLiteral("BASEICMS"), m(so.baseIcms)},
                               {QStringLiteral("TOTALICMS"), m(so.icms)},
                               {QStringLiteral("BASEICMSPIS"), m(so.basePis)},
                               {QStringLiteral("TOTALICMSPIS"), m(so.pis)},
                               {QStringLiteral("BASEICMSCOF"), m(so.baseCof)},
                               {QStringLiteral("TOTALICMSCOFINS"), m(so.cofins)},
                               {QStringLiteral("TRIB_MUN"), m(so.mun)},
                               {QStringLiteral("TRIB_FED"), m(so.fed)},
                               {QStringLiteral("TRIB_EST"), m(so.est)},
                               {QStringLiteral("TRIB_IMP"), m(so.imp)},
                               {QStringLiteral("DESCONTO"), m(so.desconto)},
                               {QStringLiteral("OUTROS"), m(so.outros)},
                               {QStringLiteral("TOTAL"), m(t)}}};
    // The items need the header's key, so the header is written first even though its totals come
    // from them.
    const int codigo = gravarCabecalho(venda, config, terminal, cabecalho);
    // Also under a new header: items left by a header deleted without them would join it otherwise.
    m_conexao.executar(QStringLiteral("DELETE FROM NFCE_DETALHE WHERE FKVENDA = :FK"),
                       {{QStringLiteral(":FK"), codigo}});
    try {
        for (const ItemRecibo& i : itens)
            gravarItemRecibo(m_conexao, codigo, i);
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("Erro -290: ") + e.mensagem());
        throw Erro(QStringLiteral("Erro:") + e.mensagem());
    }
    tr.commit();
    return codigo;
}

// Refreshes the tax data of a stored receipt from the products as they are now. Quantities,
// prices, discounts and surcharges remain those of the receipt; the product supplies the codes and
// the rates.
void ReciboFiscal::AtualizaImpostosNFCe(int codigo, int empresa, const QString& terminal) {
    const ConfigRecibo config = lerConfig(empresa, terminal);
    struct Linha {
        int codigo, produto;
        QString unidade;
        Currency qtd, preco, valorItem, desconto, outros, frete;
    };
    // The lines are read completely before the first update, so the query is not open on the table
    // while its rows are being changed.
    QList<Linha> linhas;
    {
        Consulta c(m_conexao, QStringLiteral("SELECT CODIGO, ID_PRODUTO, UNIDADE, QTD, PRECO, VALOR_ITEM, "
                                             "VDESCONTO, OUTROS, VFRETE FROM NFCE_DETALHE WHERE FKVENDA = :C "
                                             "ORDER BY ITEM, CODIGO"));
        c.bind(QStringLiteral(":C"), codigo).executar();
        while (c.proximo())
            linhas << Linha{c.valor(QStringLiteral("CODIGO")).toInt(),
                            c.valor(QStringLiteral("ID_PRODUTO")).toInt(),
                            c.texto(QStringLiteral("UNIDADE")).trimmed(),
                            c.moeda(QStringLiteral("QTD")),
                            c.moeda(QStringLiteral("PRECO")),
                            c.moeda(QStringLiteral("VALOR_ITEM")),
                            c.moeda(QStringLiteral("VDESCONTO")),
                            c.moeda(QStringLiteral("OUTROS")),
                            c.moeda(QStringLiteral("VFRETE"))};
    }
    Transacao tr(m_conexao);
    SomasRecibo so;
    int numero = 0;
    auto m = [](Currency c) { return QVariant(c.toString()); };
    for (const Linha& l : linhas) {
        ItemRecibo i = itemDoProduto(l.produto, config);
        // Here a product without IBPT rates is an error, unlike in ImportaPedido. It is thrown
        // before the commit, so the lines already updated in this run are not committed.
        if (!m_ibptAchado)
            throw Erro(
                QStringLiteral("NCM do produto código: %1-%2\r\nNão foi encontrado na tabela IBPT (Lei "
                               "Federal 12.741/12)!\r\nEntre em contato com o suporte técnico")
                    .arg(l.produto)
                    .arg(i.descricao.trimmed()));
        // The lookup may have put the substitute's number here; the line's own product is set
        // back.
        i.produto = l.produto;
        // The items are numbered again from 1 in their present order, which closes gaps: items 1,
        // 3 and 4 become 1, 2 and 3.
        i.item = ++numero;
        i.qtd = l.qtd;
        i.preco = l.preco;
        i.valorItem = l.valorItem;
        i.desconto = l.desconto;
        i.outros = l.outros;
        i.frete = l.frete;
        calcularImpostos(i, config);
        // The unit is the one field where the stored value wins: the product's unit fills it only
        // when the line has none or just blanks.
        m_conexao.executar(
            QStringLiteral(
                "UPDATE NFCE_DETALHE SET ITEM = :IT, COD_BARRA = :CB, NCM = :NCM, ST = :ST, CFOP = "
                ":CFOP, CST = :CST, CST_PIS = :CPIS, CST_COFINS = :CCOF, CSOSN = :CSOSN, CEST = :CEST, "
                "TIPO = :TIPO, UNIDADE = COALESCE(NULLIF(TRIM(UNIDADE), ''), :UN), ALIQ_ICMS = :AICMS, "
                "BASE_ICMS = :BICMS, VALOR_ICMS = :VICMS, ALIQ_COFINS_ICMS = :ACOF, BASE_COFINS_ICMS "
                "= :BCOF, VALOR_COFINS_ICMS = :VCOF, ALIQ_PIS_ICMS = :APIS, BASE_PIS_ICMS = :BPIS, "
                "VALOR_PIS_ICMS = :VPIS, BASE_ISS = 0, ALIQ_ISS = 0, VALOR_ISS = 0, TRIB_MUN = :TM, "
                "TRIB_EST = :TE, TRIB_FED = :TF, TRIB_IMP = :TI WHERE CODIGO = :C"),
            {{QStringLiteral(":IT"), i.item},
             {QStringLiteral(":CB"), i.codBarra},
             {QStringLiteral(":NCM"), i.ncm},
             {QStringLiteral(":ST"), i.st},
             {QStringLiteral(":CFOP"), i.cfop},
             {QStringLiteral(":CST"), i.cst},
             {QStringLiteral(":CPIS"), i.cstPis},
             {QStringLiteral(":CCOF"), i.cstCofins},
             {QStringLiteral(":CSOSN"), i.csosn},
             {QStringLiteral(":CEST"), i.cest},
             {QStringLiteral(":TIPO"), i.tipo},
             {QStringLiteral(":UN"), i.unidade},
             {QStringLiteral(":AICMS"), m(i.aliqIcms)},
             {QStringLiteral(":BICMS"), m(i.baseIcms)},
             {QStringLiteral(":VICMS"), m(i.valorIcms)},
             {QStringLiteral(":ACOF"), m(i.aliqCofins)},
             {QStringLiteral(":BCOF"), m(i.baseCofins)},
             {QStringLiteral(":VCOF"), m(i.valorCofins)},
             {QStringLiteral(":APIS"), m(i.aliqPis)},
             {QStringLiteral(":BPIS"), m(i.basePis)},
             {QStringLiteral(":VPIS"), m(i.valorPis)},
             {QStringLiteral(":TM"), m(i.tribMun)},
             {QStringLiteral(":TE"), m(i.tribEst)},
             {QStringLiteral(":TF"), m(i.tribFed)},
             {QStringLiteral(":TI"), m(i.tribImp)},
             {QStringLiteral(":C"), l.codigo}});
        so.somar(i);
    }
    // The header is written with two places, while the items above go with the full scale of
    // Currency.
    auto r = [](Currency c) { return QVariant(c.rounded(2).toString(2)); };
    // The total is made from the parts after each is rounded, not from the unrounded sums, so the
    // columns of the header agree with one another: 10.00 less 1.00 plus 0.50 gives 9.50 as
    // stored.
    m_conexao.executar(
        QStringLiteral(
            "UPDATE NFCE_MASTER SET SUBTOTAL = :SUB, DESCONTO = :D, OUTROS = :O, TOTAL = :T, BASEICMS "
            "= :BI, TOTALICMS = :TI, BASEISS = 0, TOTALISS = 0, BASEICMSPIS = :BP, TOTALICMSPIS = :TP, "
            "BASEICMSCOF = :BC, TOTALICMSCOFINS = :TC, TRIB_MUN = :TM, TRIB_IMP = :TIMP, TRIB_EST = "
            ":TE, TRIB_FED = :TF WHERE CODIGO = :C"),
        {{QStringLiteral(":SUB"), r(so.subtotal)},
         {QStringLiteral(":D"), r(so.desconto)},
         {QStringLiteral(":O"), r(so.outros)},
         {QStringLiteral(":T"), r(so.subtotal.rounded(2) - so.desconto.rounded(2) + so.outros.rounded(2))},
         {QStringLiteral(":BI"), r(so.baseIcms)},
         {QStringLiteral(":TI"), r(so.icms)},
         {QStringLiteral(":BP"), r(so.basePis)},
         {QStringLiteral(":TP"), r(so.pis)},
         {QStringLiteral(":BC"), r(so.baseCof)},
         {QStringLiteral(":TC"), r(so.cofins)},
         {QStringLiteral(":TM"), r(so.mun)},
         {QStringLiteral(":TIMP"), r(so.imp)},
         {QStringLiteral(":TE"), r(so.est)},
         {QStringLiteral(":TF"), r(so.fed)},
         {QStringLiteral(":C"), codigo}});
    tr.commit();
}

// Reads a sale without changing anything. An unknown sale gives an empty optional rather than an
// exception, so the caller has to test the result before using it.
std::optional<VendaFonte> ReciboFiscal::lerVendaFonte(int venda) {
    Consulta v(m_conexao,
               QStringLiteral("SELECT FKEMPRESA, SITUACAO, SUBTOTAL, DESCONTO, ACRESCIMO, TOTAL FROM "
                              "VENDAS_MASTER WHERE CODIGO = :V"));
    v.bind(QStringLiteral(":V"), venda).executar();
    if (!v.proximo())
        return std::nullopt;
    VendaFonte f;
    f.empresa = v.valor(QStringLiteral("FKEMPRESA")).toInt();
    f.situacao = v.texto(QStringLiteral("SITUACAO")).trimmed();
    f.subtotal = v.moeda(QStringLiteral("SUBTOTAL"));
    f.desconto = v.moeda(QStringLiteral("DESCONTO"));
    f.acrescimo = v.moeda(QStringLiteral("ACRESCIMO"));
    f.total = v.moeda(QStringLiteral("TOTAL"));
    Consulta l(m_conexao,
               QStringLiteral("SELECT ID_PRODUTO, QTD, PRECO, VALOR_ITEM, VDESCONTO FROM VENDAS_DETALHE "
                              "WHERE FKVENDA = :V ORDER BY ITEM, CODIGO"));
    l.bind(QStringLiteral(":V"), venda).executar();
    // ItemFonte is filled by position; several of its fields have the same type, so a changed
    // order would compile and mix up the amounts.
    while (l.proximo())
        f.itens << ItemFonte{l.valor(QStringLiteral("ID_PRODUTO")).toInt(),
                             l.moeda(QStringLiteral("QTD")),
                             l.moeda(QStringLiteral("PRECO")),
                             l.moeda(QStringLiteral("VALOR_ITEM")),
                             l.moeda(QStringLiteral("VDESCONTO")),
                             Currency()};
    return f;
}

// Adds ready-valued items to an existing receipt, numbering them from the given item, and returns
// the next free number: three items starting at 5 take 5, 6 and 7, and 8 comes back. The header's
// totals are not touched here; AtualizaImpostosNFCe is what sums the lines into them.
int ReciboFiscal::AcrescentaItens(int recibo, int item, const QList<ItemFonte>& itens, int empresa,
                                  const QString& terminal) {
    const ConfigRecibo config = lerConfig(empresa, terminal);
    auto m = [](Currency c) { return QVariant(c.toString()); };
    for (const ItemFonte& f : itens) {
        ItemRecibo i = itemDoProduto(f.produto, config);
        // The check runs before the item's transaction is opened, so a product without IBPT rates
        // writes nothing for itself.
        if (!m_ibptAchado)
            throw Erro(
                QStringLiteral("NCM do produto %1-%2\r\nNão foi encontrado na tabela IBPT (Lei Federal "
                               "12.741/12)!\r\nEntre em contato com o suporte técnico")
                    .arg(f.produto)
                    .arg(i.descricao));
        // The source's product number is kept even where the lookup put a substitute in its place.
        // The unit is not part of the source and stays the product's.
        i.produto = f.produto;
        i.item = item;
        i.qtd = f.qtd;
        i.preco = f.preco;
        i.valorItem = f.valorItem;
        i.desconto = f.desconto;
        i.outros = f.outros;
        calcularImpostos(i, config);
        // Each item has its own transaction, committed before the next begins. If a later item
        // fails, this method does not take back the earlier ones, and the caller gets an exception
        // instead of the next number.
        Transacao tr(m_conexao);
        const qint64 chave =
            proximaChave(m_conexao, QStringLiteral("NFCE_DETALHE"), QStringLiteral("CODIGO"));
        m_conexao.executar(
            QStringLiteral(
                "INSERT INTO NFCE_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO, DESCRICAO_PROD, COD_BARRA, "
                "NCM, CFOP, CST, CST_PIS, CST_COFINS, CSOSN, CEST, TIPO, ST, UNIDADE, QTD, PRECO, "
                "VALOR_ITEM, VDESCONTO, OUTROS, ALIQ_ICMS, BASE_ICMS, VALOR_ICMS, ALIQ_COFINS_ICMS, "
                "BASE_COFINS_ICMS, VALOR_COFINS_ICMS, ALIQ_PIS_ICMS, BASE_PIS_ICMS, VALOR_PIS_ICMS, "
                "BASE_ISS, ALIQ_ISS, VALOR_ISS, TRIB_MUN, TRIB_EST, TRIB_FED, TRIB_IMP) VALUES (:C, :FK, "
                ":IT, :P, :DE, :CB, :NCM, :CFOP, :CST, :CPIS, :CCOF, :CSOSN, :CEST, :TIPO, :ST, :UN, :Q, "
                ":PR, :VI, :VD, :OU, :AICMS, :BICMS, :VICMS, :ACOF, :BCOF, :VCOF, :APIS, :BPIS, :VPIS, "
                "0, 0, 0, :TM, :TE, :TF, :TI)"),
            {{QStringLiteral(":C"), chave},
             {QStringLiteral(":FK"), recibo},
             {QStringLiteral(":IT"), i.item},
             {QStringLiteral(":P"), i.produto},
             {QStringLiteral(":DE"), i.descricao},
             {QStringLiteral(":CB"), i.codBarra},
             {QStringLiteral(":NCM"), i.ncm},
             {QStringLiteral(":CFOP"), i.cfop},
             {QStringLiteral(":CST"), i.cst},
             {QStringLiteral(":CPIS"), i.cstPis},
             {QStringLiteral(":CCOF"), i.cstCofins},
             {QStringLiteral(":CSOSN"), i.csosn},
             {QStringLiteral(":CEST"), i.cest},
             {QStringLiteral(":TIPO"), i.tipo},
             {QStringLiteral(":ST"), i.st},
             {QStringLiteral(":UN"), i.unidade},
             {QStringLiteral(":Q"), i.qtd.toString(3)},
             {QStringLiteral(":PR"), m(i.preco)},
             {QStringLiteral(":VI"), m(i.valorItem)},
             {QStringLiteral(":VD"), m(i.desconto)},
             {QStringLiteral(":OU"), m(i.outros)},
             {QStringLiteral(":AICMS"), m(i.aliqIcms)},
             {QStringLiteral(":BICMS"), m(i.baseIcms)},
             {QStringLiteral(":VICMS"), m(i.valorIcms)},
             {QStringLiteral(":ACOF"), m(i.aliqCofins)},
             {QStringLiteral(":BCOF"), m(i.baseCofins)},
             {QStringLiteral(":VCOF"), m(i.valorCofins)},
             {QStringLiteral(":APIS"), m(i.aliqPis)},
             {QStringLiteral(":BPIS"), m(i.basePis)},
             {QStringLiteral(":VPIS"), m(i.valorPis)},
             {QStringLiteral(":TM"), m(i.tribMun)},
             {QStringLiteral(":TE"), m(i.tribEst)},
             {QStringLiteral(":TF"), m(i.tribFed)},
             {QStringLiteral(":TI"), m(i.tribImp)}});
        tr.commit();
        ++item;
    }
    return item;
}

// Counts the lines that are not cancelled. An empty CANCELADO counts as not cancelled; without the
// COALESCE the comparison with null would drop those lines.
int ReciboFiscal::linhasDaVenda(int venda) {
    Consulta c(m_conexao, QStringLiteral("SELECT COUNT(*) FROM VENDAS_DETALHE WHERE FKVENDA = :V AND "
                                         "COALESCE(CANCELADO, 'N') <> 'S'"));
    c.bind(QStringLiteral(":V"), venda).executar();
    return c.proximo() ? c.valor(0).toInt() : 0;
}

namespace {

// The header's columns as "A = :A, B = :B" and as the names and values of an insert.
QString atribuicoes(const Parametros& colunas) {
    // A column DATA_EMISSAO becomes DATA_EMISSAO = :DATA_EMISSAO. The names go into the SQL as
    // they are, so they must be fixed names from the code.
    QStringList r;
    for (const auto& [coluna, valor] : colunas)
        r << coluna + QStringLiteral(" = :") + coluna;
    return r.join(QStringLiteral(", "));
}

// Called twice for an insert, with an empty prefix for the columns and a colon for the values.
// Both go through the same list in the same order, which keeps each column opposite its value.
QString nomes(const Parametros& colunas, const QString& prefixo) {
    QStringList r;
    for (const auto& [coluna, valor] : colunas)
        r << prefixo + coluna;
    return r.join(QStringLiteral(", "));
}

// Gives the parameters the names that the two functions above put into the SQL; the three must
// agree on the colon, or the values would have no marker to bind to.
Parametros comDoisPontos(const Parametros& colunas) {
    Parametros p;
    p.reserve(colunas.size());
    for (const auto& [coluna, valor] : colunas)
        p.emplace_back(QLatin1Char(':') + coluna, valor);
    return p;
}

} // namespace

// Writes the header and returns its key. A sale that already has a header gets that one updated
// and takes no new number, so importing the same sale again does not use up the series.
int ReciboFiscal::gravarCabecalho(int venda, const ConfigRecibo& config, const QString& terminal,
                                  const Cabecalho& cabecalho) {
    Consulta existe(m_conexao, QStringLiteral("SELECT FIRST 1 CODIGO FROM NFCE_MASTER WHERE FK_VENDA = :V "
                                              "ORDER BY CODIGO"));
    existe.bind(QStringLiteral(":V"), venda).executar();
    if (existe.proximo()) {
        // Built again: the header keeps its key, number, series, model and code, and the customer it has.
        const int codigo = existe.valor(0).toInt();
        // The shared columns come first and the fixed ones after them; the values are matched by
        // name, so the order has no effect.
        Parametros p = comDoisPontos(cabecalho.colunas);
        p.emplace_back(QStringLiteral(":E"), cabecalho.empresa);
        p.emplace_back(QStringLiteral(":CLI"), cabecalho.cliente);
        p.emplace_back(QStringLiteral(":C"), codigo);
        m_conexao.executar(QStringLiteral("UPDATE NFCE_MASTER SET ") + atribuicoes(cabecalho.colunas) +
                               QStringLiteral(", FKEMPRESA = :E, ID_CLIENTE = COALESCE(ID_CLIENTE, :CLI), "
                                              "BASEISS = 0, TOTALISS = 0, FLAG = 'N' WHERE CODIGO = :C"),
                           p);
        return codigo;
    }

    const int emp = cabecalho.empresa;
    qint64 candidato = 0;
    // An initial number is used as given, whatever the series already holds, and a text that is no
    // number gives 1. Its use is switched off in the same step, so that the next receipt goes on
    // from the highest number.
    if (config.usarNumeroInicial) {
        bool ok = false;
        candidato = config.numeracaoInicial.trimmed().toLongLong(&ok);
        if (!ok)
            candidato = 1;
        // The initial number is used once.
        m_conexao.executar(
            QStringLiteral("UPDATE VENDAS_TERMINAIS SET USAR_NUMERO_INICIAL = 'N' WHERE NOME = :NOME"),
            {{QStringLiteral(":NOME"), terminal}});
    } else {
        // With 152 as the highest number the candidate is 153. In a series without numbers the
        // terminal's initial one is taken, and an empty or unreadable text gives 0, which is
        // raised to 1 below.
        const qint64 m = maiorNumeroDaSerie(m_conexao, config.serie, emp);
        candidato = m != 0 ? m + 1 : config.numeracaoInicial.trimmed().toLongLong();
    }
    // A document number starts at 1.
    if (candidato < 1)
        candidato = 1;
    // The number to use is the one returned, not the candidate. The key joins series and company,
    // so the same series in two companies is counted apart.
    const qint64 numero =
        reservarNumero(m_conexao, QStringLiteral("NFCE_MASTER"), QStringLiteral("NUMERO"),
                       QStringLiteral("SERIE=%1;EMPRESA=%2").arg(config.serie).arg(emp), candidato);
    // These two application types issue the CF-e, model 59; any other issues the NFC-e, model 65.
    const bool cfe =
        config.tipoAplicativo == QLatin1String("S") || config.tipoAplicativo == QLatin1String("M");
    // A new header starts in status O, which the monthly package counts as pending once the
    // receipt has a key. The update above leaves the status alone, so a rebuilt receipt keeps its
    // own.
    const QString sql =
        QStringLiteral("INSERT INTO NFCE_MASTER (CODIGO, NUMERO, SERIE, CNF, MODELO, SITUACAO, "
                       "FK_VENDA, FKEMPRESA, ID_CLIENTE, BASEISS, TOTALISS, FLAG, ") +
        nomes(cabecalho.colunas, QString()) +
        QStringLiteral(") VALUES (:C, :N, :S, :CNF, :M, 'O', :V, :E, :CLI, 0, 0, 'N', ") +
        nomes(cabecalho.colunas, QStringLiteral(":")) + QStringLiteral(")");
    // The key's parameter must stay first: the insert function below fills it through front(). The
    // code is padded to eight digits, so 1234 is stored as 00001234.
    Parametros p{
        {QStringLiteral(":C"), QVariant()},
        {QStringLiteral(":N"), numero},
        {QStringLiteral(":S"), config.serie},
        {QStringLiteral(":CNF"), QStringLiteral("%1").arg(fiscal::OrtaDFeUtil::GerarCodigoDFe(int(numero), 8),
                                                          8, 10, QLatin1Char('0'))},
        {QStringLiteral(":M"), cfe ? QStringLiteral("59") : QStringLiteral("65")},
        {QStringLiteral(":V"), venda},
        {QStringLiteral(":E"), emp},
        {QStringLiteral(":CLI"), cabecalho.cliente}};
    for (auto& v : comDoisPontos(cabecalho.colunas))
        p.push_back(std::move(v));
    // The key from this connection's block: neither the table's greatest key read nor a reservation of its
    // own at each receipt.
    const qint64 codigo = inserirComChaveEmBloco(m_conexao, QStringLiteral("NFCE_MASTER"),
                                                 QStringLiteral("CODIGO"), [&](qint64 chave) {
                                                     // The key is known only inside this function, so it
                                                     // is put into the prepared list just before the
                                                     // statement runs.
                                                     p.front().second = chave;
                                                     m_conexao.executar(sql, p);
                                                 });
    return int(codigo);
}

} // namespace ortaga::pos_fiscal
