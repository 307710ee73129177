/*
 * Turns a supplier's NF-e into a purchase in two stages. ler parses and checks a document and
 * stages it in XML_MASTER, XML_DETAIL and XML_DUPLICATA under the session user's code, so a user
 * has one staged document at a time and a new reading replaces it. The user then ties the items to
 * products through vincular, desvincular and gravarItem, which also keep the supplier's code links
 * in XMLPRODUTO. gravarCompra comes last: it refuses an incomplete staging, then writes the
 * purchase, its items, titles and links in one transaction. Those links let the next document from
 * the same supplier tie its items during the reading.
 */
#include "XmlCompras.h"

#include "Compras.h"
#include "FornecedoresCompra.h"
#include "Numerador.h"
#include "PagarCompra.h"
#include "ProdutosCompra.h"
#include "RegrasProduto.h"

#include <QHash>
#include <QSet>

namespace ortaga::compras {

namespace {

const QString kNulo;

// An empty text is bound as a typed NULL and a longer one is cut to the given width: with a width
// of 6, "UNIDADE" is stored as "UNIDAD".
QVariant txt(const QString& s, int tamanho) {
    return s.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s.left(tamanho));
}
// Exact values for NUMERIC columns: the driver takes them as they are, with no text to read back.
QVariant num(Currency v) {
    return QVariant::fromValue(v);
}
template <typename T> QVariant dec(T v) {
    return QVariant::fromValue(v);
}
// Both a NULL column and a text that does not parse come back as zero, so a caller cannot tell
// them from a stored zero.
template <typename T> T lerDecimal(const Consulta& c, const char* coluna) {
    const QVariant v = c.valor(QLatin1String(coluna));
    return v.isNull() ? T() : T::parse(v.toString()).value_or(T());
}

// The order is a contract with valoresItem, whose values are matched to these names by position
// only. A column added here needs its value at the same place there, or every later value lands in
// the wrong column. CODIGO is absent because both statements add it themselves.
const char* const kColunasItem[] = {"FK_XML_MASTER",
                                    "FKEMPRESA",
                                    "NITEM",
                                    "ID_PRODUTO_FOR",
                                    "REFERENCIA",
                                    "DESCRICAO_FORNECEDOR",
                                    "DESCRICAO_LOCAL",
                                    "CODBARRA",
                                    "NCM",
                                    "CEST",
                                    "CFOP",
                                    "CFOP_E",
                                    "CST_ICMS",
                                    "CST_E",
                                    "CSOSN",
                                    "UND_E",
                                    "UND_S",
                                    "QUANT_E",
                                    "EMBALAGEM",
                                    "QUANT_S",
                                    "QTD_TOTAL",
                                    "PRECO_E",
                                    "PRECO_S",
                                    "VL_ITEM",
                                    "PRECO_C_DESCONTO",
                                    "FRETE",
                                    "SEGURO",
                                    "DESPESAS",
                                    "DESCONTO",
                                    "BASE_ICMS",
                                    "ALIQ_ICMS",
                                    "VL_ICMS",
                                    "REDBC",
                                    "BASE_ST",
                                    "ALIQ_ST",
                                    "VL_ST",
                                    "CST_IPI",
                                    "BASE_IPI",
                                    "ALIQ_IPI",
                                    "VL_IPI",
                                    "CST_PIS",
                                    "BASE_PIS",
                                    "ALIQ_PIS",
                                    "VL_PIS",
                                    "CST_COFINS",
                                    "BASE_COFINS",
                                    "ALIQ_COFINS",
                                    "VL_COFINS",
                                    "VFCP",
                                    "ID_PRODUTO_LOC",
                                    "FK_GRUPO",
                                    "PR_ANTERIOR",
                                    "PRECO_CUSTO",
                                    "PR_MARGEM",
                                    "PR_SUGESTAO",
                                    "PR_VENDA",
                                    "PR_VENDA_ANTERIOR",
                                    "CHECAR"};

// The staged item's parameters, in the order of kColunasItem.
const QStringList& marcadoresItem() {
    // Built on the first call and kept, as the list is needed for each item written.
    static const QStringList marcadores = [] {
        QStringList r;
        for (const char* c : kColunasItem)
            r << QLatin1Char(':') + QLatin1String(c);
        return r;
    }();
    return marcadores;
}

// Values by position, in the order of kColunasItem. The master and the company come from the
// caller because an XmlItem does not carry them. A product or group of 0 means none and is stored
// as NULL, and the sale price is rounded to cents on its way to the table.
QList<QVariant> valoresItem(const XmlItem& i, int master, int empresa) {
    return {master,
            empresa,
            i.nItem,
            txt(i.idProdutoFor, 60),
            txt(i.referencia, 60),
            txt(i.descricaoFornecedor, 120),
            txt(i.descricaoLocal, 120),
            txt(i.codbarra, 20),
            txt(i.ncm, 10),
            txt(i.cest, 8),
            txt(i.cfop, 4),
            txt(i.cfopE, 4),
            txt(i.cstIcms, 3),
            txt(i.cstE, 4),
            txt(i.csosn, 3),
            txt(i.undE, 6),
            txt(i.undS, 6),
            dec(i.quantE),
            dec(i.embalagem),
            dec(i.quantS),
            dec(i.qtdTotal),
            dec(i.precoE),
            dec(i.precoS),
            num(i.vlItem),
            num(i.precoCDesconto),
            num(i.frete),
            num(i.seguro),
            num(i.despesas),
            num(i.desconto),
            num(i.baseIcms),
            num(i.aliqIcms),
            num(i.vlIcms),
            num(i.redbc),
            num(i.baseSt),
            num(i.aliqSt),
            num(i.vlSt),
            txt(i.cstIpi, 3),
            num(i.baseIpi),
            num(i.aliqIpi),
            num(i.vlIpi),
            txt(i.cstPis, 3),
            num(i.basePis),
            num(i.aliqPis),
            num(i.vlPis),
            txt(i.cstCofins, 3),
            num(i.baseCofins),
            num(i.aliqCofins),
            num(i.vlCofins),
            num(i.vfcp),
            i.produtoLoc > 0 ? QVariant(i.produtoLoc) : QVariant(QMetaType::fromType<int>()),
            i.grupo > 0 ? QVariant(i.grupo) : QVariant(QMetaType::fromType<int>()),
            num(i.prAnterior),
            num(i.precoCusto),
            num(i.prMargem),
            num(i.prSugestao),
            num(i.prVenda.rounded(2)),
            num(i.prVendaAnterior),
            txt(i.checar, 1)};
}

// The way back from a row written with valoresItem; it reads by column name, so it needs a query
// that returns all of these columns plus CODIGO, which later lets gravarItem find the same row.
XmlItem lerItemXml(const Consulta& c) {
    XmlItem i;
    const auto t = [&](const char* n) { return c.texto(QLatin1String(n)); };
    const auto m = [&](const char* n) { return c.moeda(QLatin1String(n)); };
    i.codigo = static_cast<int>(c.inteiro(QStringLiteral("CODIGO")));
    i.nItem = static_cast<int>(c.inteiro(QStringLiteral("NITEM")));
    i.idProdutoFor = t("ID_PRODUTO_FOR");
    i.referencia = t("REFERENCIA");
    i.descricaoFornecedor = t("DESCRICAO_FORNECEDOR");
    i.descricaoLocal = t("DESCRICAO_LOCAL");
    i.codbarra = t("CODBARRA");
    i.ncm = t("NCM");
    i.cest = t("CEST");
    i.cfop = t("CFOP");
    i.cfopE = t("CFOP_E");
    i.cstIcms = t("CST_ICMS");
    i.cstE = t("CST_E");
    i.csosn = t("CSOSN");
    i.undE = t("UND_E");
    i.undS = t("UND_S");
    // Quantities and unit prices are parsed straight into their own decimal types instead of
    // passing through Currency like the amounts below.
    i.quantE = lerDecimal<Quantidade4>(c, "QUANT_E");
    i.embalagem = lerDecimal<Quantidade4>(c, "EMBALAGEM");
    i.quantS = lerDecimal<Quantidade4>(c, "QUANT_S");
    i.qtdTotal = lerDecimal<Quantidade4>(c, "QTD_TOTAL");
    i.precoE = lerDecimal<Preco10>(c, "PRECO_E");
    i.precoS = lerDecimal<Preco10>(c, "PRECO_S");
    i.vlItem = m("VL_ITEM");
    i.precoCDesconto = m("PRECO_C_DESCONTO");
    i.frete = m("FRETE");
    i.seguro = m("SEGURO");
    i.despesas = m("DESPESAS");
    i.desconto = m("DESCONTO");
    i.baseIcms = m("BASE_ICMS");
    i.aliqIcms = m("ALIQ_ICMS");
    i.vlIcms = m("VL_ICMS");
    i.redbc = m("REDBC");
    i.baseSt = m("BASE_ST");
    i.aliqSt = m("ALIQ_ST");
    i.vlSt = m("VL_ST");
    i.cstIpi = t("CST_IPI");
    i.baseIpi = m("BASE_IPI");
    i.aliqIpi = m("ALIQ_IPI");
    i.vlIpi = m("VL_IPI");
    i.cstPis = t("CST_PIS");
    i.basePis = m("BASE_PIS");
    i.aliqPis = m("ALIQ_PIS");
    i.vlPis = m("VL_PIS");
    i.cstCofins = t("CST_COFINS");
    i.baseCofins = m("BASE_COFINS");
    i.aliqCofins = m("ALIQ_COFINS");
    i.vlCofins = m("VL_COFINS");
    i.vfcp = m("VFCP");
    i.produtoLoc = static_cast<int>(c.inteiro(QStringLiteral("ID_PRODUTO_LOC")));
    i.grupo = static_cast<int>(c.inteiro(QStringLiteral("FK_GRUPO")));
    i.prAnterior = m("PR_ANTERIOR");
    i.precoCusto = m("PRECO_CUSTO");
    i.prMargem = m("PR_MARGEM");
    i.prSugestao = m("PR_SUGESTAO");
    i.prVenda = m("PR_VENDA");
    i.prVendaAnterior = m("PR_VENDA_ANTERIOR");
    i.checar = t("CHECAR");
    return i;
}

// Reads the company's settings in one query; each pointer is optional and is filled only when
// given. For a company that is not found it returns 0 and leaves the outputs untouched, so callers
// must initialise them first.
Currency lucroPadrao(Conexao& conexao, int empresa, bool* ratear = nullptr, QString* uf = nullptr,
                     QString* cnpj = nullptr, bool* aceitaCertificado = nullptr) {
    Consulta c(conexao,
               QStringLiteral("SELECT LUCRO_PADRAO, RATEAR_FRETE, UF, CNPJ, ACEITA_XML_SEM_ICP FROM EMPRESA "
                              "WHERE CODIGO = :E"));
    c.bind(QStringLiteral(":E"), empresa).executar();
    if (!c.proximo())
        return Currency();
    if (ratear)
        *ratear = c.texto(QStringLiteral("RATEAR_FRETE")) == QLatin1String("S");
    if (uf)
        *uf = c.texto(QStringLiteral("UF"));
    if (cnpj)
        *cnpj = c.texto(QStringLiteral("CNPJ"));
    if (aceitaCertificado)
        *aceitaCertificado = c.texto(QStringLiteral("ACEITA_XML_SEM_ICP")).trimmed() == QLatin1String("S");
    return c.moeda(QStringLiteral("LUCRO_PADRAO"));
}

} // namespace

// The stock quantity is the units per package times the document's quantity, which embalagem
// holds. For 10 boxes of 12 worth 120.00, quantS 12 and embalagem 10 give 120 units and a precoS
// of 1.00.
void aplicarQuantS(XmlItem& item, Quantidade4 quantS) {
    item.quantS = quantS;
    item.qtdTotal = produto<Quantidade4>(quantS, item.embalagem, Rounding::HalfAwayFromZero);
    // The unit price is worked from the item's value and not from the supplier's unit price, so it
    // follows each change of quantity. With a total of 0 there is nothing to divide by and precoS
    // keeps its earlier value.
    if (item.qtdTotal > Quantidade4())
        item.precoS = item.vlItem.to<Preco10>(Rounding::HalfAwayFromZero) /
                      item.qtdTotal.to<Preco10>(Rounding::HalfAwayFromZero);
}

// Starts from precoS, so call it after aplicarQuantS. It also overwrites prVenda; a caller that
// wants to keep the product's own price must set it again afterwards, as itemDe and vincular do.
void aplicarMargem(XmlItem& item, Currency margem) {
    item.prMargem = margem;
    const Currency preco = item.precoS.to<Currency>(Rounding::HalfAwayFromZero);
    // The product form's rule: the margin is a share of the sale price.
    item.prSugestao = catalogo::precoDaMargem(preco, margem);
    item.prVenda = item.prSugestao.rounded(2);
}

XmlCompras::XmlCompras(Conexao& conexao, const Sessao& sessao) : m_conexao(conexao), m_sessao(sessao) {}

// Removes the staging in a transaction of its own. lerDocumento calls apagarStaging directly
// instead, since there the deletion has to be committed together with the new rows.
void XmlCompras::limpar() {
    Transacao t(m_conexao);
    apagarStaging();
    t.commit();
}

// Deletes by user alone, whatever the company, because the header's key is the user's code: a
// document the same user staged in another company would otherwise stay under that key. The caller
// holds the transaction.
void XmlCompras::apagarStaging() {
    const Parametros p{{QStringLiteral(":U"), m_sessao.usuario}};
    m_conexao.executar(QStringLiteral("DELETE FROM XML_MASTER WHERE CODIGO = :U"), p);
    m_conexao.executar(QStringLiteral("DELETE FROM XML_DETAIL WHERE FK_XML_MASTER = :U"), p);
    m_conexao.executar(QStringLiteral("DELETE FROM XML_DUPLICATA WHERE FK_XML_MASTER = :U"), p);
}

// Builds a staged item purely from its arguments, with no query per item: lerDocumento reads the
// links and linked products beforehand. The document's values are copied first, then the quantity,
// the link and the margin are applied in that order, because each step uses the one before.
XmlItem XmlCompras::itemDe(const ItemNota& n, const QHash<QString, Vinculo>& vinculos,
                           const QHash<int, catalogo::ProdutoCompra>& produtos, bool simples,
                           Currency lucro) {
    XmlItem i;
    i.checar = QStringLiteral("S");
    i.nItem = n.nItem;
    // The supplier's code is kept exactly as written because the links are looked up by it; only
    // the copy in referencia is put in capitals.
    i.idProdutoFor = n.cProd;
    i.referencia = n.cProd.toUpper();
    i.descricaoFornecedor = n.xProd.toUpper();
    i.descricaoLocal = i.descricaoFornecedor;
    i.codbarra = n.cEAN;
    i.ncm = n.NCM;
    i.cest = n.CEST;
    i.cfop = n.CFOP;
    // May come back empty, in which case lerDocumento puts the header's entry CFOP in its place.
    i.cfopE = cfopEntrada(n.CFOP);
    i.undE = n.uCom.toUpper();
    i.undS = i.undE;
    i.quantE = n.qCom;
    // The package field takes the document's quantity, so quantS can later say how many stock
    // units each supplier unit holds.
    i.embalagem = n.qCom;
    i.precoE = n.vUnCom;
    i.precoS = n.vUnCom;
    i.vlItem = n.vProd;
    i.frete = n.vFrete;
    i.seguro = n.vSeg;
    i.despesas = n.vOutro;
    i.desconto = n.vDesc;
    i.precoCDesconto = n.vUnCom.to<Currency>(Rounding::HalfAwayFromZero) - n.vDesc;
    // An item carries either a CSOSN or a CST. The CST gets the origin digit in front, "0" and
    // "60" making "060", which is the three-digit form novoProduto compares. Where the CST stays
    // empty, gravarCompra writes "..." instead.
    if (simples)
        i.csosn = n.CSOSN;
    else {
        i.cstIcms = n.orig + n.CST;
        i.cstE = i.cstIcms;
    }
    i.baseIcms = n.vBC;
    i.aliqIcms = n.pICMS;
    i.vlIcms = n.vICMS;
    i.redbc = n.pRedBC;
    i.baseSt = n.vBCST;
    i.aliqSt = n.pICMSST;
    i.vlSt = n.vICMSST;
    i.cstIpi = n.cstIpi;
    i.baseIpi = n.vBCIpi;
    i.aliqIpi = n.pIPI;
    i.vlIpi = n.vIPI;
    i.cstPis = n.cstPis;
    i.basePis = n.vBCPis;
    i.aliqPis = n.pPIS;
    i.vlPis = n.vPIS;
    i.cstCofins = n.cstCofins;
    i.baseCofins = n.vBCCofins;
    i.aliqCofins = n.pCOFINS;
    i.vlCofins = n.vCOFINS;
    // Without a link, one supplier unit counts as one stock unit. 5 units worth 100.00 then give a
    // total of 5 and a precoS of 20.00.
    aplicarQuantS(i, Quantidade4::fromInt(1));
    if (i.qtdTotal <= Quantidade4())
        i.precoS = n.vUnCom;
    // A link of this supplier's code in this company ties the item at once.
    const auto l = vinculos.constFind(n.cProd);
    // Stays empty both when the code has no link and when the linked product was not among those
    // read; either way the item is staged as not linked.
    std::optional<catalogo::ProdutoCompra> p;
    if (l != vinculos.constEnd())
        if (const auto e = produtos.constFind(l->produto); e != produtos.constEnd())
            p = *e;
    if (p) {
        i.produtoLoc = p->codigo;
        i.descricaoLocal = p->descricao;
        if (!l->unS.isEmpty())
            i.undS = l->unS;
        // The group stored with the link goes before the product's own.
        i.grupo = l->grupo >= 1 ? l->grupo : p->grupo;
        // The link remembers the units per package, so 5 boxes on a link of 12 enter as 60 units;
        // a link without a quantity counts as 1. This has to precede aplicarMargem, which needs
        // the new unit price.
        aplicarQuantS(i, l->qtdS > Quantidade4() ? l->qtdS : Quantidade4::fromInt(1));
        i.prAnterior = p->prCusto;
        i.prVendaAnterior = p->prVenda;
        // The company's default margin wins over the product's whenever it is above zero.
        aplicarMargem(i, lucro > Currency() ? lucro : p->margem);
        // Puts back the price the product sells at now. prSugestao keeps the one worked from the
        // new cost, so both can be compared.
        i.prVenda = p->prVenda;
        if (p->descricao == i.descricaoLocal || p->codbarra == i.codbarra)
            i.checar = QStringLiteral("N");
    } else {
        // With no product to compare with, the margin still gives a sale price but the suggestion
        // is cleared.
        aplicarMargem(i, lucro);
        i.prSugestao = Currency();
    }
    return i;
}

// Placeholders carry the column names, so inserirItem can bind them from marcadoresItem; :CODIGO
// is the one extra and is bound apart.
QString XmlCompras::comandoInserirItem() {
    QStringList colunas;
    for (const char* c : kColunasItem)
        colunas << QLatin1String(c);
    return QStringLiteral("INSERT INTO XML_DETAIL (%1, CODIGO) VALUES (%2, :CODIGO)")
        .arg(colunas.join(QStringLiteral(", ")), marcadoresItem().join(QStringLiteral(", ")));
}

// Reserves a run of consecutive keys and returns the first; the caller counts up from it. GEN_ID
// with a step of 0 reads the sequence without moving it, so the first query gives how far the
// stored keys are ahead: keys up to 500 against a sequence at 480 move it by 20.
int XmlCompras::reservarChaves(int quantos) {
    // The sequence never hands a value twice; it is first brought above keys written before it existed.
    Consulta m(m_conexao, QStringLiteral("SELECT COALESCE(MAX(CODIGO), 0) - GEN_ID(GEN_XML_DETAIL, 0) FROM "
                                         "XML_DETAIL"));
    m.executar();
    if (m.proximo() && m.valor(0).toLongLong() > 0)
        m_conexao.executar(QStringLiteral("SELECT GEN_ID(GEN_XML_DETAIL, %1) FROM RDB$DATABASE")
                               .arg(m.valor(0).toLongLong()));
    Consulta r(m_conexao, QStringLiteral("SELECT GEN_ID(GEN_XML_DETAIL, %1) FROM RDB$DATABASE").arg(quantos));
    r.executar();
    r.proximo();
    // GEN_ID returns the last key of the run: with the sequence at 100 and 5 keys asked, it
    // returns 105 and the run starts at 101. A sequence is not rolled back with a transaction, so
    // a failed reading leaves a gap and not a repeated key.
    return static_cast<int>(r.valor(0).toLongLong()) - quantos + 1;
}

// Reuses the caller's prepared statement, binding every marker again for each item. The item must
// already have its reserved key. Unlike gravarItem, it takes checar as it stands and writes no
// link.
void XmlCompras::inserirItem(Consulta& inserir, const XmlItem& item) {
    const QList<QVariant> v = valoresItem(item, m_sessao.usuario, m_sessao.empresa);
    const QStringList& marcadores = marcadoresItem();
    for (qsizetype k = 0; k < marcadores.size(); ++k)
        inserir.bind(marcadores[k], v[k]);
    inserir.bind(QStringLiteral(":CODIGO"), item.codigo).executar();
}

void XmlCompras::gravarItem(XmlItem& item) {
    // The supplier comes from the staged header. Without a header it is 0, and then the item is
    // stored but gravarVinculo writes nothing.
    const auto c = cabecalho();
    gravarItem(item, c ? c->fornecedor : 0);
}

void XmlCompras::gravarItem(XmlItem& item, int fornecedor) {
    // The mark is worked out again on each save: "N" once the linked product agrees with the item
    // in description or barcode, "S" for an item without a product or with one that agrees in
    // neither.
    item.checar = QStringLiteral("S");
    if (item.produtoLoc > 0)
        if (const auto p = catalogo::ProdutosCompra(m_conexao).ler(item.produtoLoc))
            if (p->descricao == item.descricaoLocal || p->codbarra == item.codbarra)
                item.checar = QStringLiteral("N");
    const QList<QVariant> v = valoresItem(item, m_sessao.usuario, m_sessao.empresa);
    const QStringList& marcadores = marcadoresItem();
    QStringList colunas;
    Parametros p;
    int k = 0;
    for (const char* c : kColunasItem) {
        colunas << QLatin1String(c);
        p.emplace_back(marcadores[k], v[k]);
        ++k;
    }
    p.emplace_back(QStringLiteral(":CODIGO"), item.codigo);
    Transacao t(m_conexao);
    // Matched on the key alone: an item read through itens() rewrites its own row, and a key not
    // in the table inserts one.
    m_conexao.executar(QStringLiteral("UPDATE OR INSERT INTO XML_DETAIL (%1, CODIGO) VALUES (%2, :CODIGO) "
                                      "MATCHING (CODIGO)")
                           .arg(colunas.join(QStringLiteral(", ")), marcadores.join(QStringLiteral(", "))),
                       p);
    // Inside the same transaction, so the staged item and its link cannot be stored one without
    // the other.
    gravarVinculo(item, fornecedor);
    t.commit();
}

void XmlCompras::gravarVinculo(const XmlItem& item, int fornecedor) {
    // A link needs both ends, so an item without a product or a header without a supplier writes
    // nothing.
    if (item.produtoLoc < 1 || fornecedor < 1)
        return;
    // Looks for the product this company already has for the supplier's code. The :L parameter
    // below prefers that product and takes the item's only when there is no link yet, so changing
    // the product means removing the link first, as desvincular does.
    Consulta l(m_conexao,
               QStringLiteral("SELECT ID_PRODUTO_LOCAL FROM XMLPRODUTO WHERE ID_FORNECEDOR = :F AND "
                              "ID_PRODUTO_FORN = :P AND FKEMPRESA = :E"));
    l.bind(QStringLiteral(":F"), fornecedor)
        .bind(QStringLiteral(":P"), item.idProdutoFor)
        .bind(QStringLiteral(":E"), m_sessao.empresa)
        .executar();
    const Parametros p{
        {QStringLiteral(":F"), fornecedor},
        {QStringLiteral(":P"), item.idProdutoFor.left(30)},
        {QStringLiteral(":E"), m_sessao.empresa},
        {QStringLiteral(":UE"), item.undE.left(3)},
        {QStringLiteral(":US"), item.undS.left(3)},
        {QStringLiteral(":QS"), item.quantS.rounded(2).toString()},
        {QStringLiteral(":G"), item.grupo >= 1 ? QVariant(item.grupo) : QVariant(QMetaType::fromType<int>())},
        {QStringLiteral(":CFOP"), txt(item.cfopE, 4)},
        {QStringLiteral(":L"), l.proximo() ? l.valor(0) : QVariant(item.produtoLoc)}};
    // The supplier's side is always 1 and QTD_S holds the stock units for it, so a box of 12 is
    // stored as 1 to 12. itemDe reads that figure back as quantS. The quantity is rounded to two
    // decimals for the link.
    m_conexao.executar(
        QStringLiteral("UPDATE OR INSERT INTO XMLPRODUTO (ID_FORNECEDOR, ID_PRODUTO_FORN, FKEMPRESA, "
                       "UN_E, UN_S, QTD_E, QTD_S, FK_GRUPO, CFOP, ID_PRODUTO_LOCAL) VALUES (:F, :P, "
                       ":E, :UE, :US, 1, :QS, :G, :CFOP, :L) MATCHING (ID_PRODUTO_LOCAL, "
                       "ID_FORNECEDOR, ID_PRODUTO_FORN)"),
        p);
}

// Returns an empty string when the document was staged and the reason when it was refused. indice
// chooses one document of the file, counting from 0, and documentos, when given, receives how many
// there are, so a caller can read and save them one after another.
QString XmlCompras::ler(const QByteArray& xml, const QString& arquivo, const QDate& hoje, int indice,
                        int* documentos) {
    // A refused or unreadable file leaves nothing staged; a document read replaces the staging in the
    // transaction that stages it.
    try {
        const QString recusa = lerDocumento(xml, arquivo, hoje, indice, documentos);
        // By now lerDocumento has returned and its transaction object is gone, so limpar works in
        // a new one. This runs on every refusal, including an index out of range, and removes the
        // previously staged document too.
        if (!recusa.isEmpty())
            limpar();
        return recusa;
    } catch (...) {
        try {
            limpar();
        } catch (...) {
            // The reading's own error is the one the user sees.
        }
        throw;
    }
}

// Does the reading for ler, which handles the cleanup; called alone, a refusal could leave an
// earlier staging in place. The order is parse, check, replace the staging, find the supplier,
// build the items in memory and then write everything.
QString XmlCompras::lerDocumento(const QByteArray& xml, const QString& arquivo, const QDate& hoje, int indice,
                                 int* documentos) {
    const QList<NotaFornecedor> notas = lerNotasFornecedor(xml);
    // Set before the index is tested, so the caller learns the count even when the index is
    // refused.
    if (documentos)
        *documentos = static_cast<int>(notas.size());
    // One document is one purchase: items of several documents under one header would make one purchase of
    // them with the first one's number and totals. Each is staged (and saved) on its own.
    if (indice < 0 || indice >= notas.size())
        return QStringLiteral("O arquivo não tem a NFe %1.").arg(indice + 1);
    const NotaFornecedor& nota = notas[indice];
    // Every statement of the reading in one transaction, the company's settings read in it too.
    std::optional<Transacao> t;
    // Held in an optional because it has to be ended and started again around the user's
    // confirmation below.
    t.emplace(m_conexao);
    // These starting values are the ones that count when the company's row is not found, since
    // lucroPadrao then leaves them alone.
    bool ratearFrete = false;
    QString ufEmpresa, cnpjEmpresa;
    bool aceitaCertificado = false;
    const Currency lucro =
        lucroPadrao(m_conexao, m_sessao.empresa, &ratearFrete, &ufEmpresa, &cnpjEmpresa, &aceitaCertificado);
    ConferenciaNota conferencia;
    conferencia.semCertificado = aceitaCertificado;
    if (const QString recusa = verificarNota(nota, cnpjEmpresa, conferencia); !recusa.isEmpty())
        return recusa;
    // A certificate outside the ICP-Brasil, or another company's, is taken only when the shop accepts that
    // and the user confirms it after the warning; no transaction stays open while the user decides.
    if (aceitaCertificado)
        if (const QString aviso = verificarCertificado(nota); !aviso.isEmpty()) {
            // Nothing has been written up to here, so ending this transaction loses no work.
            // Without a confirmation callback the answer counts as no, and the warning itself
            // becomes the refusal.
            t.reset();
            if (!confirmarCertificado ||
                !confirmarCertificado(aviso + QStringLiteral("\r\nDeseja ler o arquivo mesmo assim?")))
                return aviso;
            t.emplace(m_conexao);
        }

    apagarStaging();
    // The supplier, found by its document as the people register writes it, or registered now.
    pessoas::FornecedoresCompra fornecedores(m_conexao);
    const int fornecedor = fornecedorDaNota(fornecedores, nota, hoje);
    const QString ufFornecedor = fornecedores.ler(fornecedor).value_or(pessoas::FornecedorCompra{}).uf;
    // Decides whether the items are read by CSOSN or by CST. CRT 2 is left out although
    // regimeDoCrt registers it as SIMPLES: in the NF-e such an issuer states ICMS by CST, like the
    // normal regime.
    const bool simples = nota.CRT == 1 || nota.CRT == 4;

    XmlCabecalho c;
    c.codigo = m_sessao.usuario;
    c.empresa = m_sessao.empresa;
    c.fornecedor = fornecedor;
    c.entrada = hoje;
    c.emissao = nota.dhEmi;
    c.nota = nota.nNF;
    c.modelo = QString::number(nota.mod);
    c.serie = nota.serie;
    c.chave = nota.chNFe;
    // The entry CFOP follows the states: the same one gives 1102, different ones 2102. A supplier
    // with no state on record differs from the company's and so gets 2102. The user can still
    // change it through alterarCfop.
    c.cfop = ufFornecedor == ufEmpresa ? QStringLiteral("1102") : QStringLiteral("2102");
    // The purchase keeps its own document: of a file holding several, only that one.
    c.xml = notas.size() == 1 ? QString::fromUtf8(xml) : nota.xml;
    c.arquivo = arquivo;
    c.subTotal = nota.vProd;
    c.frete = nota.vFrete;
    c.seguro = nota.vSeg;
    c.outras = nota.vOutro;
    c.desconto = nota.vDesc;
    c.total = nota.vNF;
    c.baseIcms = nota.vBC;
    c.totalIcms = nota.vICMS;
    c.baseSt = nota.vBCST;
    c.totalSt = nota.vST;
    c.totalIpi = nota.vIPI;
    c.totalPis = nota.vPIS;
    c.totalCofins = nota.vCOFINS;
    c.baseFcp = nota.vFCP;
    // This supplier's links and the products the document's codes are tied to, read once for the whole
    // document.
    catalogo::ProdutosCompra produtos(m_conexao);
    const QHash<QString, Vinculo> vinculos = vinculosDe(fornecedor);
    // A set, because several supplier codes may be tied to one product, which then needs to be
    // read only once.
    QSet<int> ligados;
    for (const ItemNota& n : nota.itens)
        if (const auto l = vinculos.constFind(n.cProd); l != vinculos.constEnd())
            ligados.insert(l->produto);
    const QHash<int, catalogo::ProdutoCompra> produtosLigados = produtos.ler(ligados.values());
    QList<XmlItem> itens;
    QSet<QString> unidades;
    for (const ItemNota& n : nota.itens) {
        XmlItem i = itemDe(n, vinculos, produtosLigados, simples, lucro);
        if (i.cfopE.isEmpty())
            i.cfopE = c.cfop;
        // These three header bases are the sums of the items and not figures taken from the
        // document's totals, so the loop must finish before gravarCabecalho stores them.
        c.basePis += i.basePis;
        c.baseCofins += i.baseCofins;
        c.baseIpi += i.baseIpi;
        itens << i;
        // Units are known by their first two letters in capitals, "UNID" and "UN" being the same
        // one. The set saves asking the database again for a unit already met in this document,
        // and a unit not yet registered is created with the full text as its name.
        const QString unidade = n.uCom.toUpper().left(2);
        if (!unidade.isEmpty() && !unidades.contains(unidade)) {
            unidades.insert(unidade);
            if (!produtos.unidadeExiste(unidade))
                produtos.criarUnidade(unidade, n.uCom.toUpper());
        }
    }
    // Needs the header's totals and each item's quantity and margin, and changes prices; it
    // therefore runs after the loop and before the items are inserted.
    if (ratearFrete)
        ratear(c, itens);
    gravarCabecalho(c);
    // One prepared statement for every item, and their keys reserved at once.
    Consulta inserir(m_conexao, comandoInserirItem());
    // An empty document skips the reservation, as there would be no run of keys to hand out.
    int chave = itens.isEmpty() ? 0 : reservarChaves(static_cast<int>(itens.size()));
    for (XmlItem& i : itens) {
        // The keys rise in the document's order, and itens() sorts by key, so the items are shown
        // and saved in that order.
        i.codigo = chave++;
        inserirItem(inserir, i);
    }
    gravarDuplicatas(c.codigo, nota.duplicatas);
    t->commit();
    return QString();
}

// Gives "2" for no registration, "1" for one that starts with ISENT in any case, such as "Isento",
// and "0" for any other text.
QString contribuinteDaIe(const QString& ie) {
    const QString t = ie.trimmed().toUpper();
    if (t.isEmpty())
        return QStringLiteral("2");
    return t.startsWith(QLatin1String("ISENT")) ? QStringLiteral("1") : QStringLiteral("0");
}

// An unknown CRT, such as 0, gives an empty regime and is not taken as one of the two.
QString regimeDoCrt(int crt) {
    if (crt == 3)
        return QStringLiteral("NORMAL");
    if (crt == 1 || crt == 2 || crt == 4)
        return QStringLiteral("SIMPLES");
    return QString();
}

int XmlCompras::fornecedorDaNota(pessoas::FornecedoresCompra& fornecedores, const NotaFornecedor& nota,
                                 const QDate& hoje) {
    // The document is reduced to digits and then formatted the way the register stores it;
    // searching by the raw digits could miss a supplier already there and register it twice.
    const QString digitos = soDigitos(nota.emitCnpjCpf);
    const QString documento = pessoas::documentoFormatado(digitos);
    int fornecedor = fornecedores.porDocumento(documento).value_or(0);
    if (fornecedor == 0) {
        pessoas::NovoFornecedor f;
        f.empresa = m_sessao.empresa;
        f.cnpj = documento;
        // Eleven digits are a CPF, so the supplier is a person; a CNPJ has fourteen.
        f.fisica = digitos.size() == 11;
        f.razao = nota.xNome;
        f.fantasia = nota.xFant;
        f.ie = nota.IE;
        f.endereco = nota.xLgr;
        f.numero = nota.nro;
        f.bairro = nota.xBairro;
        f.municipio = nota.xMun;
        f.codmun = nota.cMun.toInt();
        f.uf = nota.UF;
        // CEPs starting with 0 keep their eight digits.
        f.cep = soDigitos(nota.CEP).rightJustified(8, QLatin1Char('0'));
        f.fone = nota.fone;
        f.isento = contribuinteDaIe(nota.IE);
        f.regimeTributario = regimeDoCrt(nota.CRT);
        fornecedor = fornecedores.cadastrar(f, hoje);
    }
    return fornecedor;
}

// All the links of one supplier in this company, keyed by the supplier's code exactly as stored.
// If a code has more than one row, the last one read replaces the others.
QHash<QString, XmlCompras::Vinculo> XmlCompras::vinculosDe(int fornecedor) {
    QHash<QString, Vinculo> vinculos;
    Consulta l(m_conexao,
               QStringLiteral("SELECT ID_PRODUTO_FORN, ID_PRODUTO_LOCAL, UN_S, QTD_S, FK_GRUPO FROM "
                              "XMLPRODUTO WHERE ID_FORNECEDOR = :F AND FKEMPRESA = :E"));
    l.bind(QStringLiteral(":F"), fornecedor).bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    while (l.proximo())
        vinculos.insert(l.texto(QStringLiteral("ID_PRODUTO_FORN")),
                        Vinculo{static_cast<int>(l.inteiro(QStringLiteral("ID_PRODUTO_LOCAL"))),
                                l.texto(QStringLiteral("UN_S")), lerDecimal<Quantidade4>(l, "QTD_S"),
                                static_cast<int>(l.inteiro(QStringLiteral("FK_GRUPO")))});
    return vinculos;
}

// :C fills both CODIGO and FK_USUARIO, so the user's code is the header's key, and the earlier
// header has to be deleted first. The items and instalments point to the same code through
// FK_XML_MASTER.
void XmlCompras::gravarCabecalho(const XmlCabecalho& c) {
    m_conexao.executar(
        QStringLiteral(
            "INSERT INTO XML_MASTER (CODIGO, FK_USUARIO, EMPRESA, ID_FORNECEDOR, DATA_ENTRADA, "
            "DATA_EMISSAO_NF, NOTA_FISCAL, MODELO, SERIE, CHAVE, CFOP, XML, ARQUIVO_XML, SUB_TOTAL, FRETE, "
            "SEGURO, OUTRAS_DESPESAS, DESCONTO, TOTAL, BASE_ICMS, TOTAL_ICMS, BASE_ST, TOTAL_ST, "
            "TOTAL_IPI, TOTAL_PIS, TOTAL_COFINS, BASE_PIS, BASE_COFINS, BASE_IPI, BASE_FCP) VALUES (:C, "
            ":C, :E, :F, :ENT, :EMI, :NF, :MOD, :SERIE, :CHAVE, :CFOP, :XML, :ARQ, :SUB, :FRETE, :SEG, "
            ":OUT, :DESC, :TOTAL, :BICMS, :TICMS, :BST, :TST, :TIPI, :TPIS, :TCOF, :BPIS, :BCOF, :BIPI, "
            ":FCP)"),
        {{QStringLiteral(":C"), c.codigo},
         {QStringLiteral(":E"), c.empresa},
         {QStringLiteral(":F"), c.fornecedor},
         {QStringLiteral(":ENT"), c.entrada},
         {QStringLiteral(":EMI"), c.emissao},
         {QStringLiteral(":NF"), txt(c.nota, 20)},
         {QStringLiteral(":MOD"), c.modelo},
         {QStringLiteral(":SERIE"), txt(c.serie, 3)},
         {QStringLiteral(":CHAVE"), txt(c.chave, 44)},
         {QStringLiteral(":CFOP"), c.cfop},
         {QStringLiteral(":XML"), c.xml},
         {QStringLiteral(":ARQ"), txt(c.arquivo, 255)},
         {QStringLiteral(":SUB"), num(c.subTotal)},
         {QStringLiteral(":FRETE"), num(c.frete)},
         {QStringLiteral(":SEG"), num(c.seguro)},
         {QStringLiteral(":OUT"), num(c.outras)},
         {QStringLiteral(":DESC"), num(c.desconto)},
         {QStringLiteral(":TOTAL"), num(c.total)},
         {QStringLiteral(":BICMS"), num(c.baseIcms)},
         {QStringLiteral(":TICMS"), num(c.totalIcms)},
         {QStringLiteral(":BST"), num(c.baseSt)},
         {QStringLiteral(":TST"), num(c.totalSt)},
         {QStringLiteral(":TIPI"), num(c.totalIpi)},
         {QStringLiteral(":TPIS"), num(c.totalPis)},
         {QStringLiteral(":TCOF"), num(c.totalCofins)},
         {QStringLiteral(":BPIS"), num(c.basePis)},
         {QStringLiteral(":BCOF"), num(c.baseCofins)},
         {QStringLiteral(":BIPI"), num(c.baseIpi)},
         {QStringLiteral(":FCP"), num(c.baseFcp)}});
}

// master is the header's code, which is the user's; duplicatas() finds the rows by it.
void XmlCompras::gravarDuplicatas(int master, const QList<DuplicataNota>& duplicatas) {
    // Keys from the connection's block: no reservation committed per instalment.
    for (const DuplicataNota& d : duplicatas)
        inserirComChaveEmBloco(
            m_conexao, QStringLiteral("XML_DUPLICATA"), QStringLiteral("CODIGO"), [&](qint64 chave) {
                m_conexao.executar(
                    QStringLiteral("INSERT INTO XML_DUPLICATA (CODIGO, FK_XML_MASTER, DATA_VENCIMENTO, "
                                   "DOCUMENTO, VALOR) VALUES (:C, :M, :V, :D, :VALOR)"),
                    {{QStringLiteral(":C"), chave},
                     {QStringLiteral(":M"), master},
                     {QStringLiteral(":V"), d.dVenc},
                     {QStringLiteral(":D"), txt(d.nDup, 60)},
                     {QStringLiteral(":VALOR"), num(d.vDup)}});
            });
}

// Spreads the difference between the document's total and its goods over the items by value. With
// goods of 1000.00 and a total of 1100.00, an item of 200.00 carries 20.00; over 10 units that is
// 2.00 each, so a precoS of 20.00 is priced from 22.00.
void XmlCompras::ratear(const XmlCabecalho& c, QList<XmlItem>& itens) {
    if (c.subTotal <= Currency())
        return; // nothing to share the charges by
    // Taken from the totals, so it already holds taxes, freight and discount together, and it
    // turns negative when the discount outweighs the rest.
    const Currency extra = c.total - c.subTotal;
    for (XmlItem& i : itens) {
        // Without a quantity there is no unit to carry the share, so the item keeps the prices
        // itemDe gave it.
        if (i.qtdTotal <= Quantidade4())
            continue;
        const Currency parte = i.vlItem / c.subTotal;
        i.precoCusto = extra * parte / i.qtdTotal.to<Currency>(Rounding::HalfAwayFromZero);
        const Currency base = i.precoS.to<Currency>(Rounding::HalfAwayFromZero) + i.precoCusto;
        i.prSugestao = catalogo::precoDaMargem(base, i.prMargem);
        // Replaces the sale price of linked items as well, including the product's own price that
        // itemDe had put back.
        i.prVenda = i.prSugestao.rounded(2);
    }
}

// Filters by company besides the user: after a change of company the staging is still in the
// table, but the session sees none and gets nullopt.
std::optional<XmlCabecalho> XmlCompras::cabecalho() {
    Consulta q(m_conexao, QStringLiteral("SELECT * FROM XML_MASTER WHERE CODIGO = :U AND EMPRESA = :E"));
    q.bind(QStringLiteral(":U"), m_sessao.usuario).bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    if (!q.proximo())
        return std::nullopt;
    XmlCabecalho c;
    const auto m = [&](const char* n) { return q.moeda(QLatin1String(n)); };
    c.codigo = static_cast<int>(q.inteiro(QStringLiteral("CODIGO")));
    c.empresa = static_cast<int>(q.inteiro(QStringLiteral("EMPRESA")));
    c.fornecedor = static_cast<int>(q.inteiro(QStringLiteral("ID_FORNECEDOR")));
    c.entrada = q.valor(QStringLiteral("DATA_ENTRADA")).toDate();
    c.emissao = q.valor(QStringLiteral("DATA_EMISSAO_NF")).toDate();
    c.nota = q.texto(QStringLiteral("NOTA_FISCAL"));
    c.modelo = q.texto(QStringLiteral("MODELO"));
    c.serie = q.texto(QStringLiteral("SERIE"));
    c.chave = q.texto(QStringLiteral("CHAVE"));
    c.cfop = q.texto(QStringLiteral("CFOP"));
    c.xml = q.texto(QStringLiteral("XML"));
    c.arquivo = q.texto(QStringLiteral("ARQUIVO_XML"));
    c.subTotal = m("SUB_TOTAL");
    c.frete = m("FRETE");
    c.seguro = m("SEGURO");
    c.outras = m("OUTRAS_DESPESAS");
    c.desconto = m("DESCONTO");
    c.total = m("TOTAL");
    c.baseIcms = m("BASE_ICMS");
    c.totalIcms = m("TOTAL_ICMS");
    c.baseSt = m("BASE_ST");
    c.totalSt = m("TOTAL_ST");
    c.totalIpi = m("TOTAL_IPI");
    c.totalPis = m("TOTAL_PIS");
    c.totalCofins = m("TOTAL_COFINS");
    c.basePis = m("BASE_PIS");
    c.baseCofins = m("BASE_COFINS");
    c.baseIpi = m("BASE_IPI");
    c.baseFcp = m("BASE_FCP");
    return c;
}

QList<XmlItem> XmlCompras::itens() {
    Consulta q(m_conexao,
               QStringLiteral("SELECT * FROM XML_DETAIL WHERE FK_XML_MASTER = :U AND FKEMPRESA = :E "
                              "ORDER BY CODIGO"));
    q.bind(QStringLiteral(":U"), m_sessao.usuario).bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    QList<XmlItem> r;
    while (q.proximo())
        r << lerItemXml(q);
    return r;
}

// Filtered by user only, as these rows carry no company. gravarCompra reads them after
// recusaGravacao has confirmed that the staged header belongs to the session's company.
QList<XmlDuplicata> XmlCompras::duplicatas() {
    Consulta q(m_conexao, QStringLiteral("SELECT DOCUMENTO, DATA_VENCIMENTO, VALOR FROM XML_DUPLICATA WHERE "
                                         "FK_XML_MASTER = :U ORDER BY CODIGO"));
    q.bind(QStringLiteral(":U"), m_sessao.usuario).executar();
    QList<XmlDuplicata> r;
    while (q.proximo())
        r << XmlDuplicata{q.texto(QStringLiteral("DOCUMENTO")),
                          q.valor(QStringLiteral("DATA_VENCIMENTO")).toDate(),
                          q.moeda(QStringLiteral("VALOR"))};
    return r;
}

// Changes the header alone; the items keep their own entry CFOP, and that is what gravarCompra
// writes on each line. A blank text is stored as NULL, and recusaGravacao then refuses the
// purchase until one is given.
void XmlCompras::alterarCfop(const QString& cfop) {
    m_conexao.executar(
        QStringLiteral("UPDATE XML_MASTER SET CFOP = :CFOP WHERE CODIGO = :U"),
        {{QStringLiteral(":CFOP"), txt(cfop.trimmed(), 4)}, {QStringLiteral(":U"), m_sessao.usuario}});
}

// Ties a staged item to a product and saves both the item and the link, so that the supplier's
// next document ties it by itself. Returns an empty string on success; on a refusal the item is
// unchanged. An item already tied has to go through desvincular first.
QString XmlCompras::vincular(XmlItem& item, int produto) {
    if (item.produtoLoc >= 1)
        return QStringLiteral("Produto já está vinculado!");
    const auto p = catalogo::ProdutosCompra(m_conexao).ler(produto);
    if (!p)
        return QStringLiteral("Produto não encontrado!");
    item.produtoLoc = p->codigo;
    item.prAnterior = p->prCusto;
    item.prVendaAnterior = p->prVenda;
    const Currency lucro = lucroPadrao(m_conexao, m_sessao.empresa);
    // Same rule as in itemDe: the company's margin when above zero, otherwise the product's.
    aplicarMargem(item, lucro > Currency() ? lucro : p->margem);
    if (p->grupo > 0)
        item.grupo = p->grupo;
    // Must come after aplicarMargem, which has just put the suggested price here; the product's
    // present price is the one kept.
    item.prVenda = p->prVenda;
    gravarItem(item);
    return QString();
}

// Undoes vincular: removes the supplier's links to the product, clears the former prices and goes
// back to the company's margin. The header is needed for the supplier; without one only the item
// is changed.
void XmlCompras::desvincular(XmlItem& item) {
    const auto c = cabecalho();
    Transacao t(m_conexao);
    if (c && item.produtoLoc > 0)
        m_conexao.executar(
            QStringLiteral("DELETE FROM XMLPRODUTO WHERE ID_FORNECEDOR = :F AND ID_PRODUTO_LOCAL = :P"),
            {{QStringLiteral(":F"), c->fornecedor}, {QStringLiteral(":P"), item.produtoLoc}});
    // The link is deleted above while the product's code is still known. With 0 here, the
    // gravarVinculo call inside gravarItem returns at once and does not write the link again.
    item.produtoLoc = 0;
    item.prAnterior = Currency();
    item.prVendaAnterior = Currency();
    aplicarMargem(item, lucroPadrao(m_conexao, m_sessao.empresa));
    gravarItem(item);
    t.commit();
}

std::optional<catalogo::ProdutoCompra> XmlCompras::produtoComCodigoBarras(const XmlItem& item) {
    return catalogo::ProdutosCompra(m_conexao).porCodigoBarras(item.codbarra, m_sessao.empresa);
}

// Fills the record of a product to be registered from a staged item and the company's tax
// defaults. It stores nothing and ties nothing; that is left to the caller. An item without a sale
// price is refused with an exception.
ProdutoDaNota XmlCompras::novoProduto(const XmlItem& item, const QDate& hoje) {
    if (item.prVenda <= Currency())
        throw Erro(QStringLiteral("Informe o preço de venda!"));
    Consulta e(
        m_conexao,
        QStringLiteral("SELECT CFOP, CSOSN_EXTERNO, ALIQ_ICMS, ALIQ_PIS, ALIQ_COF, ALIQ_IPI, CST_ICMS, "
                       "CST_EXTERNO, CST_ENTRADA, CST_SAIDA, CST_IPI, CSOSN, NT_COMPRA_IMP_CUSTO "
                       "FROM EMPRESA WHERE CODIGO = :E"));
    e.bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    e.proximo();
    const auto texto = [&](const char* c) { return e.texto(QLatin1String(c)); };
    // Keeps a rate that was never filled in (NULL) apart from a rate of 0.
    const auto aliquota = [&](const char* c) {
        const QVariant v = e.valor(QLatin1String(c));
        return v.isNull() ? std::nullopt : std::optional<Currency>(paraMoeda(v));
    };
    ProdutoDaNota p;
    // The price per stock unit after the package conversion, not the supplier's price per package.
    const Currency custo = item.precoS.to<Currency>(Rounding::HalfAwayFromZero);
    Currency custo2 = custo;
    Currency perc;
    if (texto("NT_COMPRA_IMP_CUSTO") == QLatin1String("S")) {
        // The item's charges per unit of stock, not the item's whole charges on one unit.
        const Currency encargos =
            item.frete + item.seguro + item.despesas + item.vlIpi + item.vlSt - item.desconto;
        const Currency qtd = item.qtdTotal.to<Currency>(Rounding::HalfAwayFromZero);
        // With a cost of 10.00, 100 units and 200.00 of net charges, each unit carries 2.00 and
        // the cost becomes 12.00.
        custo2 = custo + (qtd > Currency() ? encargos / qtd : encargos);
        // A discount larger than the cost and the other charges would give a negative cost, so the
        // plain one is used again.
        if (custo2 < Currency())
            custo2 = custo;
        if (custo > Currency()) {
            // The increase over the plain cost as a percentage: 12.00 over 10.00 gives 1200 / 10 -
            // 100 = 20. When the discount lowers the cost the result would be negative and is held
            // at 0.
            perc = (custo2 * Currency::fromInt(100) / custo - Currency::fromInt(100)).rounded(2);
            if (perc < Currency())
                perc = Currency();
        }
    }
    p.custo = custo;
    p.custoComEncargos = custo2;
    p.percentualCusto = perc;
    p.venda = item.prVenda;
    // Worked back from the sale price and the cost without charges. A price at or below the cost
    // gives no positive margin, and the record keeps its default.
    if (custo > Currency()) {
        const Currency margem = catalogo::margemDoPreco(item.prVenda, custo);
        if (margem > Currency())
            p.margem = margem;
    }
    p.descricao = item.descricaoLocal;
    p.codbarra = item.codbarra;
    p.referencia = item.referencia;
    if (const auto c = cabecalho())
        p.fornecedor = c->fornecedor;
    p.dataPreco = hoje;
    p.empresa = m_sessao.empresa;
    if (item.grupo >= 1)
        p.grupo = item.grupo;
    // Only a code of the full seven characters is taken; anything else leaves the field at its
    // default.
    if (item.cest.size() == 7)
        p.cest = item.cest;
    // The unit is searched by two letters in capitals, the form in which lerDocumento registers
    // it. If it is not there, the product gets "UN".
    const bool unidade = catalogo::ProdutosCompra(m_conexao).unidadeExiste(item.undE.toUpper().left(2));
    p.unidade = unidade ? item.undE.left(3) : QStringLiteral("UN");
    p.ncm = item.ncm;
    static const QStringList st = {"5401", "5403", "5405", "5406", "6401", "6403", "6405", "6406"};
    QString cfop, csosnExterno;
    // Chooses the product's sale CFOP and outside CSOSN from the item's entry CFOP. The ST codes
    // give 5405 with 500; 5910 and 6910 do so only when the item has a CEST, and without one they
    // join 5102 and 6102 in giving 5102 with 102. Any other code takes the company's defaults.
    if (st.contains(item.cfopE) ||
        ((item.cfopE == QLatin1String("5910") || item.cfopE == QLatin1String("6910")) &&
         !item.cest.trimmed().isEmpty()))
        cfop = QStringLiteral("5405"), csosnExterno = QStringLiteral("500");
    else if (item.cfopE == QLatin1String("5910") || item.cfopE == QLatin1String("6910") ||
             item.cfopE == QLatin1String("5102") || item.cfopE == QLatin1String("6102"))
        cfop = QStringLiteral("5102"), csosnExterno = QStringLiteral("102");
    else
        cfop = texto("CFOP"), csosnExterno = texto("CSOSN_EXTERNO");
    p.csosnExterno = csosnExterno;
    p.aliqIcms = aliquota("ALIQ_ICMS");
    p.aliqPis = aliquota("ALIQ_PIS");
    p.aliqCofins = aliquota("ALIQ_COF");
    p.aliqIpi = aliquota("ALIQ_IPI");
    p.cstIcms = texto("CST_ICMS");
    p.cstExterno = texto("CST_EXTERNO");
    p.cstEntrada = texto("CST_ENTRADA");
    p.cstSaida = texto("CST_SAIDA");
    p.cstIpi = texto("CST_IPI");
    // Values outside these five leave the field at its default.
    if (item.cstIcms == QLatin1String("000") || item.cstIcms == QLatin1String("010"))
        p.situacaoTributaria = QStringLiteral("T");
    else if (item.cstIcms == QLatin1String("060"))
        p.situacaoTributaria = QStringLiteral("F");
    else if (item.cstIcms == QLatin1String("040") || item.cstIcms == QLatin1String("041"))
        p.situacaoTributaria = QStringLiteral("N");
    // The supplier's CSOSN is preferred, and the company's fills in when the document has none.
    // The ST test that follows may still replace it, so it has to come after this line.
    QString csosn = item.csosn.trimmed().isEmpty() ? texto("CSOSN") : item.csosn;
    // Goods the supplier sold under ST stay under ST whatever was typed over the CFOP.
    if (item.cfop == QLatin1String("5401") || item.cfop == QLatin1String("5405"))
        cfop = QStringLiteral("5405"), csosn = QStringLiteral("500");
    p.cfop = cfop;
    p.csosn = csosn;
    return p;
}

// Converts the staged total into the unit the product is kept in. The total stays as it is when
// the product is not found, the units are equal, no conversion is registered, or its factor is not
// above zero.
Quantidade XmlCompras::quantidadeEstoque(const XmlItem& item) {
    const Quantidade total = item.qtdTotal.to<Quantidade>(Rounding::HalfAwayFromZero);
    catalogo::ProdutosCompra produtos(m_conexao);
    const auto p = produtos.ler(item.produtoLoc);
    if (!p || p->unidade == item.undE)
        return total;
    const auto c = produtos.conversao(item.undE, p->unidade);
    if (!c || c->fator <= Currency())
        return total;
    const Quantidade fator = c->fator.to<Quantidade>(Rounding::HalfAwayFromZero);
    // M multiplies and D divides: 5 boxes with a factor of 12 become 60 units under M, and 60
    // units become 5 boxes under D. Another type changes nothing.
    if (c->tipo == QLatin1String("M"))
        return produto<Quantidade>(total, fator, Rounding::HalfAwayFromZero);
    if (c->tipo == QLatin1String("D"))
        return total / fator;
    return total;
}

// Gives the first reason the staging cannot become a purchase, or an empty string. The header is
// checked first because the later queries use its series, number and supplier.
QString XmlCompras::recusaGravacao() {
    const auto c = cabecalho();
    if (!c)
        return QStringLiteral("Importe o arquivo XML!");
    if (c->cfop.trimmed().isEmpty())
        return QStringLiteral("Informe o CFOP de entrada!");
    if (c->fornecedor <= 0)
        return QStringLiteral("Fornecedor não cadastrado!");
    // Only closed purchases block the document. An open one with the same series, number and
    // supplier is no refusal, because gravarCompra writes over it.
    Consulta d(m_conexao,
               QStringLiteral("SELECT FIRST 1 ID FROM COMPRA WHERE SERIE = :S AND NR_NOTA = :N AND "
                              "FORNECEDOR = :F AND STATUS = 'F' AND EMPRESA = :E"));
    d.bind(QStringLiteral(":S"), c->serie)
        .bind(QStringLiteral(":N"), c->nota)
        .bind(QStringLiteral(":F"), c->fornecedor)
        .bind(QStringLiteral(":E"), m_sessao.empresa)
        .executar();
    if (d.proximo())
        return QStringLiteral("Já existe uma NFe cadastrada com esta série e número para este fornecedor!");
    // One item without a product is enough to refuse, since each purchase line and its stock unit
    // are taken from the linked product.
    for (const XmlItem& i : itens())
        if (i.produtoLoc <= 0)
            return QStringLiteral("Existem itens de produtos da NFe que não foram vinculados!");
    return QString();
}

// Writes the staged document as a purchase and returns its id, throwing Erro with the message when
// recusaGravacao objects. The purchase, its lines, its titles and the supplier links are written
// under one transaction, so a failure midway does not commit part of them.
int XmlCompras::gravarCompra(const QDate& hoje) {
    if (const QString recusa = recusaGravacao(); !recusa.isEmpty())
        throw Erro(recusa);
    // The check above has just found a header, which is what allows the optional to be used
    // without another test.
    const XmlCabecalho c = *cabecalho();
    const QList<XmlItem> lista = itens();
    const QList<XmlDuplicata> dups = duplicatas();
    Compras compras(m_conexao, m_sessao);
    Transacao t(m_conexao);
    // An open purchase of this company for the same document is rewritten; cancelled ones stay as they are.
    Consulta a(m_conexao,
               QStringLiteral("SELECT FIRST 1 ID FROM COMPRA WHERE SERIE = :S AND NR_NOTA = :N AND "
                              "FORNECEDOR = :F AND STATUS = 'A' AND EMPRESA = :E ORDER BY ID"));
    a.bind(QStringLiteral(":S"), c.serie)
        .bind(QStringLiteral(":N"), c.nota)
        .bind(QStringLiteral(":F"), c.fornecedor)
        .bind(QStringLiteral(":E"), m_sessao.empresa)
        .executar();
    Compra compra;
    if (a.proximo()) {
        // The purchase found keeps its id and the fields not assigned below, such as its entry
        // date and its geraCp and geraEs choices; only a new one gets both set to true.
        compra = *compras.ler(static_cast<int>(a.inteiro(QStringLiteral("ID"))));
    } else {
        compra = compras.nova(hoje);
        compra.geraCp = compra.geraEs = true;
    }
    compra.empresa = m_sessao.empresa;
    // A document without a valid issue date takes the day of saving.
    compra.dtEmissao = c.emissao.isValid() ? c.emissao : hoje;
    compra.fornecedor = c.fornecedor;
    compra.nome =
        pessoas::FornecedoresCompra(m_conexao).ler(c.fornecedor).value_or(pessoas::FornecedorCompra{}).razao;
    compra.modelo = c.modelo;
    compra.serie = c.serie;
    compra.chave = c.chave;
    compra.baseFcp = c.baseFcp;
    compra.frete = c.frete;
    compra.subtotal = c.subTotal;
    compra.despesas = c.outras;
    compra.seguro = c.seguro;
    compra.desconto = c.desconto;
    compra.baseIpi = c.baseIpi;
    compra.baseIcm = c.baseIcms;
    compra.baseSt = c.baseSt;
    compra.basePis = c.basePis;
    compra.baseCof = c.baseCofins;
    compra.totalIpi = c.totalIpi;
    compra.totalIcm = c.totalIcms;
    compra.totalSt = c.totalSt;
    compra.totalPis = c.totalPis;
    compra.totalCof = c.totalCofins;
    // The totals are the document's own and are not summed again with somarItens, which serves
    // typed purchases.
    compra.total = c.total;
    compra.ehFiscal = compra.leuXml = true;
    compra.ajustaPc = compra.ajustaPv = false;
    compra.nrNota = c.nota;
    compra.xml = c.xml;
    compra.arquivoXml = c.arquivo;
    if (!dups.isEmpty())
        compra.leuDuplicata = QStringLiteral("S");
    // Stored before anything else because the lines and titles below refer to compra.id, which is
    // 0 until then in a new purchase.
    compras.gravar(compra);
    // A rewritten purchase loses its old variant split and lines, which the loop below replaces
    // with the staged ones. For a new purchase both deletions find nothing.
    m_conexao.executar(QStringLiteral("DELETE FROM COMPRA_GRADE WHERE FK_COMPRA = :ID"),
                       {{QStringLiteral(":ID"), compra.id}});
    m_conexao.executar(QStringLiteral("DELETE FROM COMPRA_ITENS WHERE FK_COMPRA = :ID"),
                       {{QStringLiteral(":ID"), compra.id}});
    catalogo::ProdutosCompra produtos(m_conexao);
    for (const XmlItem& x : lista) {
        ItemCompra i = compras.novoItem(compra);
        const auto p = produtos.ler(x.produtoLoc);
        i.produto = x.produtoLoc;
        i.descricao = p ? p->descricao : QString();
        i.produtoForn = x.idProdutoFor.left(30);
        i.cfop = x.cfopE;
        // Marks an item read by CSOSN, which has no CST. ValidaCST refuses this text, so it cannot
        // pass for a real code.
        i.cstIcm = x.cstIcms.isEmpty() ? QStringLiteral("...") : x.cstIcms;
        i.csosn = x.csosn;
        i.cstPis = x.cstPis;
        i.cstCof = x.cstCofins;
        i.cstIpi = x.cstIpi;
        i.unidade = x.undE;
        i.qtd = quantidadeEstoque(x);
        // The line keeps the document's value; the unit price follows the quantity in the product's unit.
        i.vlItem = x.vlItem;
        // An item of 120.00 whose 5 boxes became 60 units gets a unit price of 2.00. If the
        // quantity is 0 the staged price is used, as there is nothing to divide by.
        i.vlUnitario = i.qtd > Quantidade() ? x.vlItem.to<PrecoUnitario>(Rounding::HalfAwayFromZero) / i.qtd
                                            : x.precoS.to<PrecoUnitario>(Rounding::HalfAwayFromZero);
        i.baseIpi = x.baseIpi;
        i.basePis = x.basePis;
        i.baseCof = x.baseCofins;
        i.baseSt = x.baseSt;
        i.aliqSt = x.aliqSt;
        i.vfcp = x.vfcp;
        i.ehFiscal = QStringLiteral("S");
        i.baseIcms = x.baseIcms;
        i.aliqIpi = x.aliqIpi;
        i.aliqPis = x.aliqPis;
        i.aliqCof = x.aliqCofins;
        i.aliqIcms = x.aliqIcms;
        i.vlIpi = x.vlIpi;
        i.vlPis = x.vlPis;
        i.vlCof = x.vlCofins;
        i.vlIcms = x.vlIcms;
        i.vlSt = x.vlSt;
        i.frete = x.frete;
        i.despesa = x.despesas;
        i.seguro = x.seguro;
        i.desconto = x.desconto;
        i.prVenda = x.prVenda;
        i.prAnterior = x.prAnterior;
        i.prMargem = x.prMargem;
        i.prSugestao = x.prSugestao;
        i.prVendaAnterior = x.prVendaAnterior;
        // The last argument is the quantity before quantidadeEstoque's unit conversion, while
        // i.qtd holds the one after it.
        compras.gravarItemLido(compra, i, x.qtdTotal.to<Quantidade>(Rounding::HalfAwayFromZero));
    }
    financeiro::PagarCompra pagar(m_conexao);
    // The titles of an earlier save are removed first, or rewriting an open purchase would leave
    // it with two sets of instalments.
    pagar.excluirTitulos(compra.id);
    QList<financeiro::ParcelaCompra> parcelas;
    // The titles repeat the document's own instalments and due dates; gerarParcelas takes no part
    // here. The document number is cut to 15 characters.
    for (const XmlDuplicata& d : dups)
        parcelas << financeiro::ParcelaCompra{d.documento.left(15), d.vencimento, d.valor};
    pagar.gravarTitulos(compra.id, compra.empresa, compra.fornecedor, hoje, parcelas);
    // Writes the links again for all items, so the units per package, group and CFOP the purchase
    // was saved with are the ones offered for the supplier's next document.
    for (const XmlItem& x : lista)
        gravarVinculo(x, c.fornecedor);
    // The staged rows are not deleted here; they stay until limpar or the next reading removes
    // them.
    t.commit();
    return compra.id;
}

} // namespace ortaga::compras
