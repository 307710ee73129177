/*
 * Takes a supplier's purchase from an unsaved draft to its finished state, with payables, prices,
 * costs and stock posted at the end. Changes to items share one path: the header is inserted or
 * its row is held as open, the item is written or deleted, then the totals are settled and the
 * header is saved. Status A means editable, and the header updates carry that condition in their
 * WHERE clause, so a purchase finished elsewhere refuses them. Work of several statements runs in
 * emTransacao, whose body can run again, so bodies that change the caller's objects restore them
 * first.
 */
#include "Compras.h"

#include "DMEstoque.h"
#include "EstoqueCompras.h"
#include "GravaLog.h"
#include "NotaFornecedor.h"
#include "Numerador.h"
#include "RegrasPreco.h"
#include "XmlCompras.h"

namespace ortaga::compras {

namespace {

QString sn(bool v) {
    return v ? QStringLiteral("S") : QStringLiteral("N");
}

// Anything other than S after trimming reads as false, blank text included.
bool marcado(const QString& v) {
    return v.trimmed() == QLatin1String("S");
}

// NULL and text that does not parse both become zero. Where NULL has to stay distinct, the caller
// tests the column itself, as lerItem does with E_MEDIO.
Quantidade quantidade(const Consulta& c, const QString& coluna) {
    const QVariant v = c.valor(coluna);
    return v.isNull() ? Quantidade() : Quantidade::parse(v.toString()).value_or(Quantidade());
}

// NUMERIC columns take exact text.
QVariant sql(Quantidade q) {
    return q.toString();
}

// The header's columns as named parameters in a fixed order. gravar gets the column names by
// dropping the colon and compares two of these lists position by position, so every name must be a
// COMPRA column, and neither the length nor the order may depend on the data. ID is left out
// because gravar adds it.
Parametros valoresCompra(const Compra& c) {
    // Empty text is stored as a typed NULL, not as an empty string.
    const auto nulo = [](const QString& s) {
        return s.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s);
    };
    return {{":EMPRESA", c.empresa},
            {":DTENTRADA", c.dtEntrada},
            {":DTEMISSAO", c.dtEmissao},
            {":FORNECEDOR", c.fornecedor},
            {":NOME", nulo(c.nome.left(100))},
            {":MODELO", nulo(c.modelo)},
            {":SERIE", nulo(c.serie)},
            {":NR_NOTA", nulo(c.nrNota)},
            {":CHAVE", nulo(c.chave.toUpper())},
            {":XML", nulo(c.xml)},
            {":ARQUIVO_XML", nulo(c.arquivoXml)},
            {":GERA_CP", sn(c.geraCp)},
            {":GERA_ES", sn(c.geraEs)},
            {":AJUSTA_PV", sn(c.ajustaPv)},
            {":AJUSTA_PC", sn(c.ajustaPc)},
            {":EHFISCAL", sn(c.ehFiscal)},
            {":LEUXML", sn(c.leuXml)},
            {":LEU_DUPLICATA", nulo(c.leuDuplicata)},
            {":STATUS", c.status},
            {":SUBTOTAL", c.subtotal.toString(4)},
            {":FRETE", c.frete.toString(4)},
            {":SEGURO", c.seguro.toString(4)},
            {":DESPESAS", c.despesas.toString(4)},
            {":DESCONTO", c.desconto.toString(4)},
            {":BASE_ICM", c.baseIcm.toString(4)},
            {":TOTAL_ICM", c.totalIcm.toString(4)},
            {":BASE_ST", c.baseSt.toString(4)},
            {":TOTAL_ST", c.totalSt.toString(4)},
            {":BASE_IPI", c.baseIpi.toString(4)},
            {":TOTAL_IPI", c.totalIpi.toString(4)},
            {":BASE_PIS", c.basePis.toString(4)},
            {":TOTAL_PIS", c.totalPis.toString(4)},
            {":BASE_COF", c.baseCof.toString(4)},
            {":TOTAL_COF", c.totalCof.toString(4)},
            {":BASE_FCP", c.baseFcp.toString(4)},
            {":TOTAL", c.total.toString(4)}};
}

// Reads the row the query stands on, so the caller must have called proximo with success. The
// supplier's state and CNPJ do not come from this row; ler adds them afterwards.
Compra lerCompra(const Consulta& q) {
    Compra c;
    const auto m = [&](const char* n) { return q.moeda(QLatin1String(n)); };
    const auto t = [&](const char* n) { return q.texto(QLatin1String(n)); };
    c.id = static_cast<int>(q.inteiro(QStringLiteral("ID")));
    c.empresa = static_cast<int>(q.inteiro(QStringLiteral("EMPRESA")));
    c.dtEntrada = q.valor(QStringLiteral("DTENTRADA")).toDate();
    c.dtEmissao = q.valor(QStringLiteral("DTEMISSAO")).toDate();
    c.fornecedor = static_cast<int>(q.inteiro(QStringLiteral("FORNECEDOR")));
    c.nome = t("NOME");
    c.modelo = t("MODELO");
    c.serie = t("SERIE");
    c.nrNota = t("NR_NOTA");
    c.chave = t("CHAVE");
    c.xml = t("XML");
    c.arquivoXml = t("ARQUIVO_XML");
    c.geraCp = marcado(t("GERA_CP"));
    c.geraEs = marcado(t("GERA_ES"));
    c.ajustaPv = marcado(t("AJUSTA_PV"));
    c.ajustaPc = marcado(t("AJUSTA_PC"));
    c.ehFiscal = marcado(t("EHFISCAL"));
    c.leuXml = marcado(t("LEUXML"));
    c.leuDuplicata = t("LEU_DUPLICATA");
    c.status = t("STATUS");
    c.subtotal = m("SUBTOTAL");
    c.frete = m("FRETE");
    c.seguro = m("SEGURO");
    c.despesas = m("DESPESAS");
    c.desconto = m("DESCONTO");
    c.baseIcm = m("BASE_ICM");
    c.totalIcm = m("TOTAL_ICM");
    c.baseSt = m("BASE_ST");
    c.totalSt = m("TOTAL_ST");
    c.baseIpi = m("BASE_IPI");
    c.totalIpi = m("TOTAL_IPI");
    c.basePis = m("BASE_PIS");
    c.totalPis = m("TOTAL_PIS");
    c.baseCof = m("BASE_COF");
    c.totalCof = m("TOTAL_COF");
    c.baseFcp = m("BASE_FCP");
    c.total = m("TOTAL");
    return c;
}

// Also needs a query already standing on a row. The item's flags stay as text here, unlike the
// header's booleans, so gravarItem can write back what was read, blank flags becoming NULL.
ItemCompra lerItem(const Consulta& q) {
    ItemCompra i;
    const auto m = [&](const char* n) { return q.moeda(QLatin1String(n)); };
    const auto t = [&](const char* n) { return q.texto(QLatin1String(n)); };
    const auto n = [&](const char* c) { return static_cast<int>(q.inteiro(QLatin1String(c))); };
    i.id = n("ID");
    i.compra = n("FK_COMPRA");
    i.empresa = n("EMPRESA");
    i.item = n("ITEM");
    i.produto = n("FK_PRODUTO");
    i.descricao = t("DESCRICAO");
    i.produtoForn = t("FK_PRODUTO_FORN");
    i.unidade = t("UNIDADE");
    i.cfop = t("CFOP");
    i.cstIcm = t("CST_ICM");
    i.csosn = t("CSOSN");
    i.qtd = quantidade(q, QStringLiteral("QTD"));
    i.vlUnitario = quantidade(q, QStringLiteral("VL_UNITARIO"));
    i.vlItem = m("VL_ITEM");
    i.baseIcms = m("BASE_ICMS");
    i.aliqIcms = m("ALIQ_ICMS");
    i.vlIcms = m("VL_ICMS");
    i.baseSt = m("BASE_ST");
    i.aliqSt = m("ALIQ_ST");
    i.vlSt = m("VL_ST");
    i.baseIpi = m("BASE_IPI");
    i.aliqIpi = m("ALIQ_IPI");
    i.vlIpi = m("VL_IPI");
    i.basePis = m("BASE_PIS");
    i.aliqPis = m("ALIQ_PIS");
    i.vlPis = m("VL_PIS");
    i.baseCof = m("BASE_COF");
    i.aliqCof = m("ALIQ_COF");
    i.vlCof = m("VL_COF");
    i.cstPis = t("CST_PIS");
    i.cstCof = t("CST_COF");
    i.cstIpi = t("CST_IPI");
    i.vfcp = m("VFCP");
    i.frete = m("FRETE1");
    i.seguro = m("SEGURO");
    i.despesa = m("DESPESA");
    i.desconto = m("DESCONTO");
    i.prAnterior = m("PR_ANTERIOR");
    i.prVendaAnterior = m("PR_VENDA_ANTERIOR");
    i.prMargem = m("PR_MARGEM");
    i.prSugestao = m("PR_SUGESTAO");
    i.prVenda = m("PR_VENDA");
    i.geraCp = t("GERA_CP");
    i.geraEs = t("GERA_ES");
    i.situacao = t("SITUACAO");
    i.ehFiscal = t("EH_FISCAL");
    i.qtdDevolvida = quantidade(q, QStringLiteral("QTD_DEVOLVIDA"));
    // An unset eMedio is not the same as a stored zero: it stays empty here and gravarItem writes
    // it back as NULL.
    if (!q.nulo(QStringLiteral("E_MEDIO")))
        i.eMedio = quantidade(q, QStringLiteral("E_MEDIO"));
    return i;
}

} // namespace

Compras::Compras(Conexao& conexao, const Sessao& sessao) : m_conexao(conexao), m_sessao(sessao) {}

// A missing company row gives the defaults of EmpresaCompra and no error. The query runs on every
// call, so code that needs several settings keeps the result, as finalizar does.
EmpresaCompra Compras::empresa() {
    Consulta c(m_conexao, QStringLiteral("SELECT UF, LUCRO_PADRAO, PESQUISA_POR_PARTE, EXIBE_ESTOQUE_FISCAL, "
                                         "NT_COMPRA_IMP_CUSTO FROM EMPRESA WHERE CODIGO = :E"));
    c.bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    EmpresaCompra e;
    if (c.proximo()) {
        e.uf = c.texto(QStringLiteral("UF"));
        e.lucroPadrao = c.moeda(QStringLiteral("LUCRO_PADRAO"));
        e.pesquisaPorParte = marcado(c.texto(QStringLiteral("PESQUISA_POR_PARTE")));
        e.exibeEstoqueFiscal = marcado(c.texto(QStringLiteral("EXIBE_ESTOQUE_FISCAL")));
        e.custoComImpostos = marcado(c.texto(QStringLiteral("NT_COMPRA_IMP_CUSTO")));
    }
    return e;
}

XmlCompras Compras::leituraXml() const {
    return XmlCompras(m_conexao, m_sessao);
}

// Nothing is written yet. The row appears with the first gravar, which salvarItem and
// inserirPorCodigo call when they find the id at zero.
Compra Compras::nova(const QDate& hoje) {
    Compra c;
    c.empresa = m_sessao.empresa;
    c.dtEntrada = hoje;
    c.dtEmissao = hoje;
    return c;
}

// The company is part of the search, so a purchase of another company looks the same as one that
// does not exist.
std::optional<Compra> Compras::ler(int id) {
    Consulta c(m_conexao, QStringLiteral("SELECT * FROM COMPRA WHERE ID = :ID AND EMPRESA = :E"));
    c.bind(QStringLiteral(":ID"), id).bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    if (!c.proximo())
        return std::nullopt;
    Compra r = lerCompra(c);
    // inserirPorCodigo needs the supplier's state to choose the CFOP. If the supplier is not
    // found, the purchase is still returned and both fields keep their defaults.
    if (const auto f = pessoas::FornecedoresCompra(m_conexao).ler(r.fornecedor)) {
        r.ufFornecedor = f->uf;
        r.cnpjFornecedor = f->cnpj;
    }
    return r;
}

// An id of zero inserts, any other updates. lida is the purchase as the caller first read it: with
// it, only the columns that differ are written, and without it, all except STATUS and EMPRESA. The
// status is written by the insert and afterwards changed only by finalizar.
void Compras::gravar(Compra& compra, const Compra* lida) {
    Parametros p = valoresCompra(compra);
    if (compra.id == 0) {
        QStringList colunas, valores;
        // The marker gives the column: ":FRETE" becomes FRETE in the column list and stays
        // ":FRETE" among the values.
        for (const auto& [nome, valor] : p) {
            colunas << nome.mid(1);
            valores << nome;
        }
        const int id =
            static_cast<int>(proximaChave(m_conexao, QStringLiteral("COMPRA"), QStringLiteral("ID")));
        p.emplace_back(QStringLiteral(":ID"), id);
        m_conexao.executar(QStringLiteral("INSERT INTO COMPRA (%1, ID) VALUES (%2, :ID)")
                               .arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))),
                           p);
        // Set after the insert has gone through, so a failed one leaves the purchase marked as
        // new.
        compra.id = id;
        return;
    }
    // Only what this caller changed: a second window holding the same purchase keeps what it wrote.
    const Parametros antes = lida ? valoresCompra(*lida) : Parametros();
    // If lida has a freight of 10 and the purchase now has 12, with nothing else changed, the
    // statement sets FRETE alone and a note number typed in another window survives. Without lida
    // the list antes is empty, so the test of lida has to stand before the indexing.
    QStringList atribuicoes;
    Parametros escritos;
    for (size_t i = 0; i < p.size(); ++i) {
        const QString coluna = p[i].first.mid(1);
        if (coluna == QLatin1String("STATUS") || coluna == QLatin1String("EMPRESA") ||
            (lida && antes[i].second == p[i].second))
            continue;
        atribuicoes << coluna + QStringLiteral(" = ") + p[i].first;
        escritos.push_back(p[i]);
    }
    // An empty SET list would be invalid SQL. As no statement runs, the open state is not tested
    // on this path; the item methods have already tested it through exigirAberta.
    if (atribuicoes.isEmpty())
        return;
    escritos.emplace_back(QStringLiteral(":ID"), compra.id);
    // Any count other than one means that the purchase is gone or has left status A, and naoAberta
    // finds out which of the two to report.
    const int linhas =
        m_conexao.executar(QStringLiteral("UPDATE COMPRA SET %1 WHERE ID = :ID AND STATUS = 'A'")
                               .arg(atribuicoes.join(QStringLiteral(", "))),
                           escritos);
    if (linhas != 1)
        throw Erro(naoAberta(compra.id));
}

// Assigning STATUS to itself changes no data but makes the database treat the row as written. Call
// it inside the transaction that does the work and before the first item is touched, because the
// hold on the row ends with that transaction.
void Compras::exigirAberta(int compra) {
    // The row taken for this transaction: a finalisation elsewhere waits for it, or this for that one.
    if (m_conexao.executar(
            QStringLiteral("UPDATE COMPRA SET STATUS = STATUS WHERE ID = :ID AND STATUS = 'A'"),
            {{QStringLiteral(":ID"), compra}}) != 1)
        throw Erro(naoAberta(compra));
}

// Only words the refusal, it does not decide it: the caller already knows that its update matched
// no open row. This tells a missing purchase from one in another state.
QString Compras::naoAberta(int compra) {
    Consulta c(m_conexao, QStringLiteral("SELECT STATUS FROM COMPRA WHERE ID = :ID"));
    c.bind(QStringLiteral(":ID"), compra).executar();
    if (!c.proximo())
        return QStringLiteral("Registro não encontrado!");
    return CompraNaoAberta;
}

// A purchase without items and an id that does not exist both give an empty list, and
// recusaFinalizacao treats them alike.
QList<ItemCompra> Compras::itens(int compra) {
    Consulta c(m_conexao, QStringLiteral("SELECT * FROM COMPRA_ITENS WHERE FK_COMPRA = :ID ORDER BY ITEM"));
    c.bind(QStringLiteral(":ID"), compra).executar();
    QList<ItemCompra> r;
    while (c.proximo())
        r << lerItem(c);
    return r;
}

// Builds the item in memory only; gravarItem gives it its ID and ITEM numbers when it is inserted.
// The company's default margin is a starting value, which aplicarProduto and inserirPorCodigo
// replace.
ItemCompra Compras::novoItem(const Compra& compra) {
    ItemCompra i;
    i.compra = compra.id;
    i.empresa = compra.empresa;
    i.prMargem = empresa().lucroPadrao;
    i.geraCp = sn(compra.ajustaPv);
    i.geraEs = sn(compra.geraEs);
    i.situacao = compra.status;
    return i;
}

// Fills the item once a product is chosen. On a purchase read from XML only the product and its
// description change, so the price and taxes that came with the supplier's document are not
// overwritten by the catalogue's.
void Compras::aplicarProduto(const Compra& compra, ItemCompra& item, const catalogo::ProdutoCompra& p) {
    item.produto = p.codigo;
    item.descricao = p.descricao;
    if (compra.leuXml)
        return;
    const EmpresaCompra e = empresa();
    item.vlUnitario = p.prCusto.to<PrecoUnitario>(Rounding::HalfAwayFromZero);
    item.cstPis = p.cste;
    item.cstCof = p.cste;
    item.cstIpi = p.cstipi;
    item.aliqCof = p.aliqCof;
    item.aliqPis = p.aliqPis;
    item.prAnterior = p.prCusto;
    item.prVendaAnterior = p.prVenda;
    // The company's margin wins when it is above zero: with 30 there and 45 on the product the
    // item gets 30, and with 0 there it gets 45.
    item.prMargem = e.lucroPadrao > Currency() ? e.lucroPadrao : p.margem;
    if (e.pesquisaPorParte) {
        item.csosn = p.csosn;
        // Brings 150 down to exactly 100, which is still a margin that gives no price, so the
        // branch below fills only the item's value.
        if (item.prMargem >= Currency::fromInt(100))
            item.prMargem = Currency::fromInt(100);
    }
    // A margin of 100 or more gives no price: the clerk types one below 100 before saving.
    if (recusaMargem(item.prMargem).isEmpty())
        recalcularValores(item);
    else
        item.vlItem = valorItem(item.qtd, item.vlUnitario);
}

// Returns the first refusal found, tied to the field to correct, or nothing when the item can be
// saved. The order of the tests decides which message appears when several fields are wrong. It
// reads the product and the active CFOPs from the database but writes nothing.
std::optional<ErroCampo> Compras::recusaItem(const ItemCompra& item) {
    if (item.produto <= 0 || !produto(item.produto))
        return ErroCampo(QStringLiteral("FK_PRODUTO"), QStringLiteral("Selecione um produto!"));
    // The placeholder "..." is refused just like an empty field, and a CFOP that is well formed
    // but not in the active list is refused too.
    const QString cfop = item.cfop.trimmed();
    if (cfop.isEmpty() || cfop == QLatin1String("...") ||
        !catalogo::ProdutosCompra(m_conexao).cfopsAtivos().contains(cfop))
        return ErroCampo(QStringLiteral("CFOP"), QStringLiteral("CFOP não encontrado ou inválido"),
                         Mensagens::Tipo::Atencao);
    if (!ValidaCST(item.cstIcm))
        return ErroCampo(QStringLiteral("CST_ICM"), QStringLiteral("CST ICMS inválido!"),
                         Mensagens::Tipo::Atencao);
    if (const QString m = recusaMargem(item.prMargem); !m.isEmpty())
        return ErroCampo(QStringLiteral("PR_MARGEM"), m);
    const QString q = recusaQuantidadeValor(item.qtd, item.vlItem);
    if (!q.isEmpty())
        return ErroCampo(QStringLiteral("QTD"), q);
    // Zero is accepted for these amounts, a negative is not. The refusal points to VL_ITEM
    // whichever of them failed.
    for (const Currency v : {item.baseSt, item.vlSt, item.vfcp, item.prAnterior, item.prSugestao,
                             item.prVenda, item.prVendaAnterior})
        if (v < Currency())
            return ErroCampo(QStringLiteral("VL_ITEM"), QStringLiteral("Valor inválido!"));
    // Tested apart from the loop because the unit price is a PrecoUnitario and not a Currency.
    if (item.vlUnitario < PrecoUnitario())
        return ErroCampo(QStringLiteral("VL_UNITARIO"), QStringLiteral("Valor inválido!"));
    return std::nullopt;
}

// A blank grid for the item's product: one row for each variant, with quantity and price at their
// empty values. The leading 0 stands where a stored row has its CODIGO. A product without variants
// gives an empty list.
QList<GradeCompra> Compras::gradeNova(const ItemCompra& item) {
    QList<GradeCompra> r;
    for (const catalogo::VarianteCompra& v : catalogo::ProdutosCompra(m_conexao).variantes(item.produto))
        r << GradeCompra{0, v.codigo, v.descricao.left(30), Quantidade(), Currency()};
    return r;
}

// The stored rows of an item, in key order. Each save deletes them and inserts them anew, so a
// CODIGO read here is not valid after the next salvarItem.
QList<GradeCompra> Compras::grade(int item) {
    Consulta c(m_conexao, QStringLiteral("SELECT CODIGO, FK_GRADE, DESCRICAO, QTD, PRECO FROM COMPRA_GRADE "
                                         "WHERE FK_ITENS_COMPRA = :ID ORDER BY CODIGO"));
    c.bind(QStringLiteral(":ID"), item).executar();
    QList<GradeCompra> r;
    while (c.proximo())
        r << GradeCompra{static_cast<int>(c.inteiro(QStringLiteral("CODIGO"))),
                         static_cast<int>(c.inteiro(QStringLiteral("FK_GRADE"))),
                         c.texto(QStringLiteral("DESCRICAO")), quantidade(c, QStringLiteral("QTD")),
                         c.moeda(QStringLiteral("PRECO"))};
    return r;
}

// Inserts when the item's id is zero and updates otherwise, with both statements built from the
// one column list. It neither opens a transaction nor checks that the purchase is open; salvarItem
// and inserirPorCodigo see to both before they call it.
void Compras::gravarItem(Compra& compra, ItemCompra& item) {
    // These names pair with the values below by position alone. A new column must go into the same
    // place in both lists, or the values after it land in the wrong columns. The split expects
    // exactly a comma and one space between names.
    static const QString colunas = QStringLiteral(
        "FK_COMPRA, EMPRESA, ITEM, FK_PRODUTO, DESCRICAO, FK_PRODUTO_FORN, UNIDADE, CFOP, CST_ICM, CSOSN, "
        "QTD, "
        "VL_UNITARIO, VL_ITEM, BASE_ICMS, ALIQ_ICMS, VL_ICMS, BASE_ST, ALIQ_ST, VL_ST, BASE_IPI, ALIQ_IPI, "
        "VL_IPI, BASE_PIS, ALIQ_PIS, VL_PIS, BASE_COF, ALIQ_COF, VL_COF, CST_PIS, CST_COF, CST_IPI, VFCP, "
        "FRETE1, SEGURO, DESPESA, DESCONTO, PR_ANTERIOR, PR_VENDA_ANTERIOR, PR_MARGEM, PR_SUGESTAO, "
        "PR_VENDA, "
        "GERA_CP, GERA_ES, SITUACAO, EH_FISCAL, FK_USUARIO, QTD_DEVOLVIDA, E_MEDIO");
    const QStringList nomes = colunas.split(QStringLiteral(", "));
    const auto nulo = [](const QString& s) {
        return s.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s);
    };
    const auto m = [](Currency v) { return QVariant(v.toString(4)); };
    // The sale price is rounded to two decimals before it is written with four, so 12.348 is
    // stored as 12.3500 while the item in memory keeps its digits. A session without a user stores
    // NULL in FK_USUARIO.
    const QList<QVariant> valores = {compra.id,
                                     compra.empresa,
                                     item.item,
                                     item.produto,
                                     nulo(item.descricao.left(100)),
                                     nulo(item.produtoForn),
                                     nulo(item.unidade),
                                     item.cfop.trimmed(),
                                     item.cstIcm,
                                     nulo(item.csosn),
                                     sql(item.qtd),
                                     QVariant(item.vlUnitario.toString()),
                                     m(item.vlItem),
                                     m(item.baseIcms),
                                     m(item.aliqIcms),
                                     m(item.vlIcms),
                                     m(item.baseSt),
                                     m(item.aliqSt),
                                     m(item.vlSt),
                                     m(item.baseIpi),
                                     m(item.aliqIpi),
                                     m(item.vlIpi),
                                     m(item.basePis),
                                     m(item.aliqPis),
                                     m(item.vlPis),
                                     m(item.baseCof),
                                     m(item.aliqCof),
                                     m(item.vlCof),
                                     nulo(item.cstPis),
                                     nulo(item.cstCof),
                                     nulo(item.cstIpi),
                                     m(item.vfcp),
                                     m(item.frete),
                                     m(item.seguro),
                                     m(item.despesa),
                                     m(item.desconto),
                                     m(item.prAnterior),
                                     m(item.prVendaAnterior),
                                     m(item.prMargem),
                                     m(item.prSugestao),
                                     m(item.prVenda.rounded(2)),
                                     nulo(item.geraCp),
                                     nulo(item.geraEs),
                                     nulo(item.situacao),
                                     nulo(item.ehFiscal),
                                     m_sessao.usuario > 0 ? QVariant(m_sessao.usuario) : QVariant(),
                                     sql(item.qtdDevolvida),
                                     item.eMedio ? QVariant(item.eMedio->toString(3))
                                                 : QVariant(QMetaType::fromType<QString>())};
    Parametros p;
    for (int i = 0; i < nomes.size(); ++i)
        p.emplace_back(QLatin1Char(':') + nomes[i], valores[i]);
    // The header decides which purchase and company the item belongs to, whatever the item held
    // before.
    item.compra = compra.id;
    item.empresa = compra.empresa;
    if (item.id == 0) {
        item.id =
            static_cast<int>(proximaChave(m_conexao, QStringLiteral("COMPRA_ITENS"), QStringLiteral("ID")));
        // ITEM is numbered within this purchase, by way of FK_COMPRA, while ID is drawn for the
        // table as a whole.
        item.item = static_cast<int>(proximaChave(m_conexao, QStringLiteral("COMPRA_ITENS"),
                                                  QStringLiteral("ITEM"), QStringLiteral("S"),
                                                  QStringLiteral("FK_COMPRA"), QString::number(compra.id)));
        // The parameters were collected before the item number was drawn, so it is put in
        // afterwards. The indexes 0 and 2 are the places of FK_COMPRA and ITEM in the column list
        // and must follow if its head is reordered.
        p[0].second = compra.id;
        p[2].second = item.item;
        QStringList marcadores;
        for (const QString& n : nomes)
            marcadores << QLatin1Char(':') + n;
        p.emplace_back(QStringLiteral(":ID"), item.id);
        m_conexao.executar(QStringLiteral("INSERT INTO COMPRA_ITENS (%1, ID) VALUES (%2, :ID)")
                               .arg(colunas, marcadores.join(QStringLiteral(", "))),
                           p);
    } else {
        // Every column is rewritten, unlike in the header's gravar, so the last save of an item
        // replaces the whole row.
        QStringList atribuicoes;
        for (const QString& n : nomes)
            atribuicoes << n + QStringLiteral(" = :") + n;
        p.emplace_back(QStringLiteral(":ID"), item.id);
        m_conexao.executar(QStringLiteral("UPDATE COMPRA_ITENS SET %1 WHERE ID = :ID")
                               .arg(atribuicoes.join(QStringLiteral(", "))),
                           p);
    }
}

// Stores the item with the given eMedio and does nothing more: the checks, the tax calculation and
// the totals that salvarItem performs are not part of it.
void Compras::gravarItemLido(Compra& compra, ItemCompra& item, Quantidade eMedio) {
    item.eMedio = eMedio;
    gravarItem(compra, item);
}

// For a purchase typed by hand the totals are summed from the stored items, so this must come
// after the item has been written or deleted. One read from XML keeps the document's totals. In
// both cases the header is then saved.
void Compras::totalizar(Compra& compra, const Compra* lida) {
    if (!compra.leuXml)
        somarItens(compra, itens(compra.id));
    gravar(compra, lida);
}

// All refusals by field come before the transaction, so a rejected item leaves the database
// untouched. Inside it, salvarItemNaTransacao does the writing.
void Compras::salvarItem(Compra& compra, ItemCompra& item, const QList<GradeCompra>& grade,
                         const Compra* lida) {
    if (const auto recusa = recusaItem(item))
        throw *recusa;
    // Items of a purchase read from XML keep the taxes and the fiscal mark they came with. The
    // others take the mark from the header and have their taxes worked out again on every save.
    if (!compra.leuXml) {
        item.ehFiscal = sn(compra.ehFiscal);
        calcularImpostos(item);
    }
    if (const QString g = recusaGrade(item.qtd, grade); !g.isEmpty())
        throw ErroCampo(QStringLiteral("QTD"), g, Mensagens::Tipo::Erro);
    // Copied after the taxes were worked out, so a repeated attempt starts with them already in
    // the item.
    const Compra compraAntes = compra;
    const ItemCompra itemAntes = item;
    emTransacao(m_conexao, [&] {
        // Each attempt starts from what the caller gave (keys taken by a rolled-back one are not kept).
        compra = compraAntes;
        item = itemAntes;
        salvarItemNaTransacao(compra, item, grade, lida);
    });
}

// The order matters. The header comes first because the item stores its id, the item comes before
// the grid because the variant rows store the item's id, and the totals come last because they are
// summed from the stored items.
void Compras::salvarItemNaTransacao(Compra& compra, ItemCompra& item, const QList<GradeCompra>& grade,
                                    const Compra* lida) {
    // A new purchase gets its row together with its first item. An existing one must still be
    // open, and exigirAberta holds it so until the end.
    if (compra.id == 0)
        gravar(compra);
    else
        exigirAberta(compra.id);
    gravarItem(compra, item);
    // The grid is replaced as a whole: a variant missing from the new list disappears, and an
    // empty list clears them all.
    m_conexao.executar(QStringLiteral("DELETE FROM COMPRA_GRADE WHERE FK_ITENS_COMPRA = :ID"),
                       {{QStringLiteral(":ID"), item.id}});
    for (const GradeCompra& g : grade) {
        const qint64 codigo =
            proximaChave(m_conexao, QStringLiteral("COMPRA_GRADE"), QStringLiteral("CODIGO"));
        m_conexao.executar(
            QStringLiteral("INSERT INTO COMPRA_GRADE (CODIGO, FK_COMPRA, FK_ITENS_COMPRA, FK_PRODUTO, "
                           "FK_GRADE, DESCRICAO, QTD, PRECO) VALUES (:C, :COMPRA, :ITEM, :P, :G, :D, "
                           ":Q, :PRECO)"),
            {{QStringLiteral(":C"), codigo},
             {QStringLiteral(":COMPRA"), compra.id},
             {QStringLiteral(":ITEM"), item.id},
             {QStringLiteral(":P"), item.produto},
             {QStringLiteral(":G"), g.grade},
             {QStringLiteral(":D"), g.descricao.left(30)},
             {QStringLiteral(":Q"), g.qtd.toString(3)},
             {QStringLiteral(":PRECO"), g.preco.toString(2)}});
    }
    totalizar(compra, lida);
}

// Removes one item and settles the totals again. The remaining items keep their ITEM numbers, so
// gaps are possible. lida serves, as in salvarItem, to limit which header columns are saved.
void Compras::excluirItem(Compra& compra, int item, const Compra* lida) {
    const Compra antes = compra;
    emTransacao(m_conexao, [&] {
        compra = antes;
        exigirAberta(compra.id);
        // The item's variant rows go with it: left behind they would still move variant stock at
        // finalisation.
        m_conexao.executar(QStringLiteral("DELETE FROM COMPRA_GRADE WHERE FK_ITENS_COMPRA = :ID"),
                           {{QStringLiteral(":ID"), item}});
        // The purchase is part of the condition, so the id of an item in another purchase deletes
        // no item.
        m_conexao.executar(QStringLiteral("DELETE FROM COMPRA_ITENS WHERE ID = :ID AND FK_COMPRA = :C"),
                           {{QStringLiteral(":ID"), item}, {QStringLiteral(":C"), compra.id}});
        totalizar(compra, lida);
    });
}

// Adds an item from one typed or scanned text, with an optional quantity before an asterisk:
// "3*789" is three of barcode 789, and "789" is one. A quantity that is zero, negative, unreadable
// or written with a point also counts as one, so "1.5*789" adds one unit. The text is cut to 40
// characters before the asterisk is looked for.
ItemCompra Compras::inserirPorCodigo(Compra& compra, const QString& texto, const Compra* lida) {
    const QString t = texto.left(40).toUpper();
    const qsizetype asterisco = t.indexOf(QLatin1Char('*'));
    const QString barras = (asterisco >= 0 ? t.mid(asterisco + 1) : t).trimmed();
    Quantidade qtd = Quantidade::fromInt(1);
    if (asterisco >= 0) {
        const QString q = t.left(asterisco).trimmed();
        // Only a decimal comma is a separator here; anything else is no quantity.
        if (!q.contains(QLatin1Char('.')))
            if (const auto digitada = Quantidade::parse(q); digitada && *digitada > Quantidade())
                qtd = *digitada;
    }
    // Looked up before anything is written, so an unknown code does not leave behind a new
    // purchase without items.
    const auto p = catalogo::ProdutosCompra(m_conexao).porCodigoBarras(barras, compra.empresa);
    if (!p)
        throw Erro(QStringLiteral("Produto não encontrado!"));
    ItemCompra i = novoItem(compra);
    i.produto = p->codigo;
    i.descricao = p->descricao;
    // A supplier whose state is not known is treated as being in the company's own state.
    i.cfop = empresa().uf == compra.ufFornecedor || compra.ufFornecedor.isEmpty() ? QStringLiteral("1102")
                                                                                  : QStringLiteral("2102");
    i.qtd = qtd;
    i.vlUnitario = p->prCusto.to<PrecoUnitario>(Rounding::HalfAwayFromZero);
    i.vlItem = valorItem(qtd, i.vlUnitario);
    i.prVenda = p->prVenda;
    // The sale price is taken from the catalogue and not derived from a margin, so the company's
    // default set by novoItem is cleared.
    i.prMargem = Currency();
    // Left empty, the mark is stored as NULL. A later salvarItem sets it to S or N if the purchase
    // was not read from XML.
    i.ehFiscal.clear();
    const Compra compraAntes = compra;
    const ItemCompra novo = i;
    emTransacao(m_conexao, [&] {
        compra = compraAntes;
        i = novo;
        if (compra.id == 0)
            gravar(compra);
        else
            exigirAberta(compra.id);
        gravarItem(compra, i);
        totalizar(compra, lida);
    });
    // The copy returned carries the ID and ITEM given by the insert, so the caller can go on
    // editing it with salvarItem.
    return i;
}

// Builds one pattern for the name and one from the first 14 characters of the text. Typing ACO
// looks for names that match "ACO%", or "%ACO%" when the company searches by any part. An empty
// text leaves nothing but wildcards.
QList<pessoas::FornecedorCompra> Compras::fornecedores(const QString& texto) {
    // LIKE wildcards typed by the user are searched as themselves.
    QString t = texto;
    t.replace(QLatin1Char('%'), QString()).replace(QLatin1Char('_'), QString());
    const QString razao =
        (empresa().pesquisaPorParte ? QStringLiteral("%") : QString()) + t + QStringLiteral("%");
    return pessoas::FornecedoresCompra(m_conexao).buscar(razao, t.left(14) + QStringLiteral("%"));
}

QList<catalogo::ProdutoCompra> Compras::produtos() {
    return catalogo::ProdutosCompra(m_conexao).daEmpresa(m_sessao.empresa);
}

std::optional<catalogo::ProdutoCompra> Compras::produto(int codigo) {
    return catalogo::ProdutosCompra(m_conexao).ler(codigo);
}

// Returns the reason why the purchase cannot be finished, or an empty text. finalizar asks twice:
// before its transaction, to refuse early, and again when its guarded update finds no open row, to
// word the failure. An unsaved purchase is refused without a query for its items.
QString Compras::recusaFinalizacao(const Compra& c) {
    if (c.fornecedor <= 0)
        return QStringLiteral("Informe o fornecedor!");
    if (c.nrNota.trimmed().isEmpty())
        return QStringLiteral("Informe o número da nota!");
    if (c.id == 0 || itens(c.id).isEmpty())
        return QStringLiteral("Informe os itens da compra!");
    // The stored state: another window or terminal may have finished it since this one read it.
    Consulta s(m_conexao, QStringLiteral("SELECT STATUS FROM COMPRA WHERE ID = :ID"));
    s.bind(QStringLiteral(":ID"), c.id).executar();
    const QString situacao = s.proximo() ? s.texto(QStringLiteral("STATUS")).trimmed() : c.status;
    // Either source is enough: the copy in memory or the stored row saying that the purchase is
    // closed.
    if (c.status == statusCompra::Fechada || situacao == statusCompra::Fechada)
        return QStringLiteral("Compra já está fechada!");
    if (situacao != statusCompra::Aberta)
        return CompraNaoAberta;
    // A duplicate is another finished purchase with the same series, number, supplier and company.
    // An open draft with the same number does not count, and the test on ID keeps the purchase
    // from matching itself.
    Consulta d(m_conexao,
               QStringLiteral("SELECT FIRST 1 ID FROM COMPRA WHERE SERIE = :SERIE AND NR_NOTA = :NOTA "
                              "AND FORNECEDOR = :FORN AND STATUS = 'F' AND EMPRESA = :EMP AND ID <> :ID"));
    d.bind(QStringLiteral(":SERIE"), c.serie)
        .bind(QStringLiteral(":NOTA"), c.nrNota)
        .bind(QStringLiteral(":FORN"), c.fornecedor)
        .bind(QStringLiteral(":EMP"), c.empresa)
        .bind(QStringLiteral(":ID"), c.id)
        .executar();
    if (d.proximo())
        return QStringLiteral("Já existe uma nota cadastrada com esta série e número para o fornecedor!");
    return QString();
}

// True when the payables already stored for a purchase whose leuDuplicata is S should stay as they
// are. The query for titles stands last, so it runs only when the tests in memory have passed.
bool Compras::mantemTitulosLidos(const Compra& c) {
    return c.geraCp && c.total > Currency() && c.leuDuplicata == QLatin1String("S") &&
           financeiro::PagarCompra(m_conexao).temTitulos(c.id);
}

// Tells whether finishing needs instalments from the caller. With a total of zero, with geraCp off
// or with titles that are kept, none are asked for.
bool Compras::pedeParcelas(const Compra& c) {
    return c.geraCp && c.total > Currency() && !mantemTitulosLidos(c);
}

// Copies the ST value and rate from the stored XML to the purchase's items. A document that cannot
// be read is logged and skipped, so finishing goes on with the values the items already have.
void Compras::AtualizaST(const Compra& compra) {
    if (compra.xml.trimmed().isEmpty())
        return;
    QList<NotaFornecedor> notas;
    try {
        notas = lerNotasFornecedor(compra.xml.toUtf8());
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("Erro -280: ") + e.mensagem());
        return;
    }
    // The purchase's items were written from the document in its order, numbered from 1.
    int item = 0;
    // The counter runs on over all the notes: if the first has three items, the first item of the
    // second is number 4. The stored ST base must also equal the document's, so a row with another
    // base is left alone while the count still advances.
    for (const NotaFornecedor& n : notas)
        for (const ItemNota& i : n.itens)
            m_conexao.executar(QStringLiteral("UPDATE COMPRA_ITENS SET VL_ST = :VALOR, ALIQ_ST = :ALIQ WHERE "
                                              "FK_COMPRA = :FK AND ITEM = :ITEM AND BASE_ST = :BASE"),
                               {{QStringLiteral(":VALOR"), i.vICMSST.toString(4)},
                                {QStringLiteral(":ALIQ"), i.pICMSST.toString(2)},
                                {QStringLiteral(":FK"), compra.id},
                                {QStringLiteral(":ITEM"), ++item},
                                {QStringLiteral(":BASE"), i.vBCST.toString(4)}});
}

// Calls the hook, if one is set, after a stage of finalizar. This happens inside the transaction,
// so an exception thrown by the hook abandons the whole finalisation, and a repeated attempt calls
// it again.
void Compras::etapa(const QString& nome) {
    if (aposEtapa)
        aposEtapa(nome);
}

// Gives an empty name when the supplier is not found, so the down payment is still recorded.
QString Compras::nomeFornecedor(int fornecedor) {
    const auto f = pessoas::FornecedoresCompra(m_conexao).ler(fornecedor);
    return f ? f->razao : QString();
}

// Finishes the purchase in one transaction: the status first, then the clearing of old payables,
// sale prices, costs, new payables and stock. Any exception on the way undoes all of it. The
// caller's object is updated only after success, so a failed attempt leaves it as it was.
void Compras::finalizar(Compra& compra, const std::optional<Parcelamento>& parcelamento, const QDate& hoje,
                        const QTime& agora) {
    if (const QString recusa = recusaFinalizacao(compra); !recusa.isEmpty())
        throw Erro(recusa);
    // Asked before excluirTitulos can run, because the answer depends on the titles that are
    // stored now.
    const bool manter = mantemTitulosLidos(compra);
    if (pedeParcelas(compra) && !parcelamento)
        throw Erro(QStringLiteral("Gere as parcelas!"));
    const EmpresaCompra emp = empresa();
    Compra final = compra;
    final.status = statusCompra::Fechada;
    // From here on a purchase is fiscal exactly when it has an access key, whatever mark it
    // carried before. The same value goes to the stock posting below.
    final.ehFiscal = !compra.chave.trimmed().isEmpty();
    // A conflict with another terminal finishing the same purchase runs it again, which then finds it
    // finished.
    emTransacao(m_conexao, [&] {
        // First of all: the purchase leaves "A" once. A second finalisation waits for this one here and
        // then finds no open purchase, so its stock and payables are never written twice.
        if (m_conexao.executar(QStringLiteral("UPDATE COMPRA SET STATUS = :S, EHFISCAL = :F WHERE ID = :ID "
                                              "AND STATUS = 'A'"),
                               {{QStringLiteral(":S"), final.status},
                                {QStringLiteral(":F"), sn(final.ehFiscal)},
                                {QStringLiteral(":ID"), compra.id}}) != 1) {
            // The earlier check passed, yet the row is no longer open. Asking again gives the
            // precise reason, and naoAberta supplies a message if that check finds nothing to
            // refuse.
            const QString recusa = recusaFinalizacao(compra);
            throw Erro(recusa.isEmpty() ? naoAberta(compra.id) : recusa);
        }
        // Read after the status update has taken the row, so item changes that go through
        // exigirAberta can no longer alter the list.
        const QList<ItemCompra> lista = itens(compra.id);
        financeiro::PagarCompra pagar(m_conexao);
        // Earlier records go before the new ones are written further down. The titles are spared
        // when manter is set.
        pagar.excluirCaixa(compra.id);
        if (!manter)
            pagar.excluirTitulos(compra.id);
        etapa(QStringLiteral("financeiro"));
        catalogo::PrecosProduto precos(m_conexao, m_sessao.login);
        if (compra.ajustaPv)
            for (const ItemCompra& i : lista) {
                // One item without a positive sale price stops everything, including the status
                // change and the prices already adjusted for the items before it.
                if (i.prVenda <= Currency())
                    throw Erro(QStringLiteral("Preço de venda inválido para ") + i.descricao);
                precos.AjustaPreco(i.produto, compra.id,
                                   i.vlUnitario.to<Currency>(Rounding::HalfAwayFromZero), i.prVenda);
            }
        etapa(QStringLiteral("precos"));
        // When custoItem gives no result for an item, the cost of its product is left alone.
        if (emp.custoComImpostos)
            for (const ItemCompra& i : lista)
                if (const auto c = custoItem(i))
                    precos.AjustaCusto(i.produto, c->liquido, c->total);
        // Changes the stored rows only; lista was read earlier and keeps the ST values it had.
        AtualizaST(compra);
        etapa(QStringLiteral("custos"));
        // Instalments passed in for a purchase that needs none are ignored. The down payment is
        // recorded only when it is above zero, apart from the titles.
        if (compra.geraCp && compra.total > Currency() && !manter && parcelamento) {
            if (parcelamento->entrada > Currency())
                pagar.gravarEntrada(compra.id, compra.empresa,
                                    {parcelamento->entrada, hoje, agora, nomeFornecedor(compra.fornecedor)});
            pagar.gravarTitulos(compra.id, compra.empresa, compra.fornecedor, hoje, parcelamento->parcelas);
        }
        etapa(QStringLiteral("parcelas"));
        // The stock methods get only the purchase's id, so everything they need must be stored by
        // now. ApagaCompra_Grade comes after AddEstoqueGradeCompra, so the variant stock is posted
        // before it runs.
        EstoqueCompras estoque(m_conexao, m_sessao);
        estoque.AddEstoqueCompra(compra.id, sn(final.ehFiscal));
        etapa(QStringLiteral("estoque"));
        estoque.AddEstoqueGradeCompra(compra.id);
        estoque.ApagaCompra_Grade(compra.id);
        etapa(QStringLiteral("grade"));
    });
    compra = final;
}

} // namespace ortaga::compras
