/*
 * Keeps the returns of goods to suppliers, from the import of a finished purchase to the stock
 * movement. Importing offers each purchase item with what is left of it, at quantity 0; the user
 * then sets or deletes rows, and finishing checks the quantities again and moves the stock. The
 * returned quantity lives in two places, the return's rows and COMPRA_ITENS.QTD_DEVOLVIDA, so each
 * change to a row's quantity is followed by recalcular in the same transaction, which also renews
 * the return's total. Refusals come back as a message from the editing methods, but are thrown as
 * Erro by finalizar.
 */
#include "DevolucoesCompra.h"

#include "DMEstoque.h"
#include "EstoqueCompras.h"
#include "Numerador.h"

namespace ortaga::compras {

namespace {

// Expects a row of kLado.select: a column read here must also be selected there.
DevolucaoCompra lerCabecalho(const Consulta& c) {
    DevolucaoCompra d;
    d.codigo = static_cast<int>(c.inteiro(QStringLiteral("CODIGO")));
    d.data = c.valor(QStringLiteral("DATA")).toDate();
    d.fornecedor = static_cast<int>(c.inteiro(QStringLiteral("FK_FORNECEDOR")));
    d.nomeFornecedor = c.texto(QStringLiteral("RAZAO"));
    d.total = c.moeda(QStringLiteral("TOTAL"));
    d.compra = static_cast<int>(c.inteiro(QStringLiteral("NUMERO_COMPRA")));
    d.empresa = static_cast<int>(c.inteiro(QStringLiteral("FK_EMPRESA")));
    d.situacao = c.texto(QStringLiteral("SITUACAO"));
    d.observacao = c.texto(QStringLiteral("OBSERVACAO"));
    return d;
}

// The order of these values follows the members of LadoDevolucao, and the position of a column is
// the index FiltroDevolucoes::coluna uses: 3 searches and sorts on P.RAZAO. The base class keeps
// only a reference to this object, so it has to live as long as any service. The header table is
// spelt DEVOLUCA_ and the rows table DEVOLUCAO_; the SQL needs both as written.
const LadoDevolucao kLado{
    QStringLiteral("DEVOLUCA_COMPRA_M"),
    QStringLiteral("FK_EMPRESA"),
    QStringLiteral("DEVOLUCAO_COMPRA_D"),
    QStringLiteral("FK_DEVOLUCAO_COMPRA_M"),
    QStringLiteral("SELECT D.CODIGO, D.DATA, D.FK_FORNECEDOR, D.TOTAL, D.NUMERO_COMPRA, D.FK_EMPRESA, "
                   "D.SITUACAO, D.OBSERVACAO, "
                   "P.RAZAO FROM DEVOLUCA_COMPRA_M D LEFT JOIN PESSOA P ON P.CODIGO = D.FK_FORNECEDOR "),
    {{"D.CODIGO", LadoDevolucao::Busca::Chave},
     {"D.NUMERO_COMPRA", LadoDevolucao::Busca::Chave},
     {"D.DATA", LadoDevolucao::Busca::Nenhuma},
     {"P.RAZAO", LadoDevolucao::Busca::Texto},
     {"D.TOTAL", LadoDevolucao::Busca::Minimo}}};

} // namespace

DevolucoesCompra::DevolucoesCompra(Conexao& conexao, const Sessao& sessao)
    : ServicoDevolucoes(conexao, sessao, kLado) {}

QList<DevolucaoCompra> DevolucoesCompra::listar(const FiltroDevolucoes& f) {
    QList<DevolucaoCompra> r;
    buscarLista(f, [&r](const Consulta& c) { r << lerCabecalho(c); });
    return r;
}

// Nothing is stored, and no number taken, until gravar or importar runs.
DevolucaoCompra DevolucoesCompra::nova(const QDate& hoje) {
    DevolucaoCompra d;
    d.data = hoje;
    d.empresa = m_sessao.empresa;
    return d;
}

// A return of another company gives nullopt, as one that does not exist.
std::optional<DevolucaoCompra> DevolucoesCompra::ler(int codigo) {
    std::optional<DevolucaoCompra> d;
    buscarUma(codigo, [&d](const Consulta& c) { d = lerCabecalho(c); });
    return d;
}

// The left join keeps a row whose purchase item is not found, with the joined fields empty. Two
// quantities must not be confused: qtdComprada is what was still returnable when the purchase was
// imported, while impostos.qtd is the full quantity of the purchase item, the one its tax bases
// and values belong to.
QList<ItemDevolucaoCompra> DevolucoesCompra::itens(int devolucao) {
    // The product's description and unit come with the purchase item they were bought as.
    Consulta c(m_conexao,
               QStringLiteral("SELECT D.CODIGO, D.ID_PRODUTO, D.FK_COMPRA_ITEM, D.QTD_COMPRADA, "
                              "D.QTD_DEVOLVIDA, D.PRECO, D.TOTAL, I.DESCRICAO, I.UNIDADE, I.CST_ICM, "
                              "I.CSOSN, I.CST_IPI, I.QTD, I.BASE_ICMS, I.ALIQ_ICMS, I.VL_ICMS, I.BASE_ST, "
                              "I.ALIQ_ST, I.VL_ST, I.BASE_IPI, I.ALIQ_IPI, I.VL_IPI FROM "
                              "DEVOLUCAO_COMPRA_D D LEFT JOIN COMPRA_ITENS I ON I.ID = D.FK_COMPRA_ITEM "
                              "WHERE D.FK_DEVOLUCAO_COMPRA_M = :D ORDER BY D.CODIGO"));
    c.bind(QStringLiteral(":D"), devolucao).executar();
    QList<ItemDevolucaoCompra> r;
    while (c.proximo()) {
        ItemDevolucaoCompra i;
        i.codigo = static_cast<int>(c.inteiro(QStringLiteral("CODIGO")));
        i.produto = static_cast<int>(c.inteiro(QStringLiteral("ID_PRODUTO")));
        i.itemCompra = static_cast<int>(c.inteiro(QStringLiteral("FK_COMPRA_ITEM")));
        i.qtdComprada = quantidadeEm(c, "QTD_COMPRADA");
        i.qtdDevolvida = quantidadeEm(c, "QTD_DEVOLVIDA");
        i.preco = c.moeda(QStringLiteral("PRECO"));
        i.total = c.moeda(QStringLiteral("TOTAL"));
        i.descricao = c.texto(QStringLiteral("DESCRICAO"));
        i.unidade = c.texto(QStringLiteral("UNIDADE"));
        ImpostosItemCompra& t = i.impostos;
        t.cst = c.texto(QStringLiteral("CST_ICM")).trimmed();
        t.csosn = c.texto(QStringLiteral("CSOSN")).trimmed();
        t.cstIpi = c.texto(QStringLiteral("CST_IPI")).trimmed();
        t.qtd = quantidadeEm(c, "QTD");
        t.baseIcms = c.moeda(QStringLiteral("BASE_ICMS"));
        t.aliqIcms = c.moeda(QStringLiteral("ALIQ_ICMS"));
        t.valorIcms = c.moeda(QStringLiteral("VL_ICMS"));
        t.baseSt = c.moeda(QStringLiteral("BASE_ST"));
        t.aliqSt = c.moeda(QStringLiteral("ALIQ_ST"));
        t.valorSt = c.moeda(QStringLiteral("VL_ST"));
        t.baseIpi = c.moeda(QStringLiteral("BASE_IPI"));
        t.aliqIpi = c.moeda(QStringLiteral("ALIQ_IPI"));
        t.valorIpi = c.moeda(QStringLiteral("VL_IPI"));
        r << i;
    }
    return r;
}

// A codigo of 0 marks a new return and is replaced by the next key in the caller's object. A
// supplier or purchase of 0 is stored as null. The note is stored in capitals and cut to 100
// characters, while the object keeps it as typed. The status is written as the object holds it,
// without a look at the stored one.
void DevolucoesCompra::gravar(DevolucaoCompra& d) {
    const bool nova = d.codigo == 0;
    if (nova)
        d.codigo = static_cast<int>(
            proximaChave(m_conexao, QStringLiteral("DEVOLUCA_COMPRA_M"), QStringLiteral("CODIGO")));
    m_conexao.executar(
        QStringLiteral("UPDATE OR INSERT INTO DEVOLUCA_COMPRA_M (CODIGO, DATA, FK_FORNECEDOR, TOTAL, "
                       "NUMERO_COMPRA, FK_EMPRESA, SITUACAO, OBSERVACAO) VALUES (:C, :DATA, :F, :T, "
                       ":N, :E, :S, :O) MATCHING (CODIGO)"),
        {{QStringLiteral(":C"), d.codigo},
         {QStringLiteral(":DATA"), d.data},
         {QStringLiteral(":F"),
          d.fornecedor > 0 ? QVariant(d.fornecedor) : QVariant(QMetaType::fromType<int>())},
         {QStringLiteral(":T"), d.total.toString(2)},
         {QStringLiteral(":N"), d.compra > 0 ? QVariant(d.compra) : QVariant(QMetaType::fromType<int>())},
         {QStringLiteral(":E"), d.empresa},
         {QStringLiteral(":S"), d.situacao},
         {QStringLiteral(":O"), d.observacao.toUpper().left(100)}});
}

// Every refusal returns before the first write, and leaves both the database and `d` as they were.
// On success the return is stored with its supplier and purchase, and its rows for the purchase's
// items start again at 0, ready for alterarQuantidade.
QString DevolucoesCompra::importar(DevolucaoCompra& d, const QString& numero) {
    const QString n = numero.trimmed();
    if (n.isEmpty())
        return QStringLiteral("Digite o número da compra!");
    bool ok = false;
    const int compra = n.toInt(&ok);
    // Only a finished purchase of this company.
    Consulta c(m_conexao,
               QStringLiteral("SELECT FORNECEDOR, EMPRESA FROM COMPRA WHERE ID = :ID AND STATUS = 'F' AND "
                              "EMPRESA = :E"));
    // Text that is not a whole number binds -1 and is refused below by `ok`, whatever the query
    // finds.
    c.bind(QStringLiteral(":ID"), ok ? compra : -1).bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    if (!ok || !c.proximo())
        return QStringLiteral("Compra não encontrada ou não está finalizada!");
    const int fornecedor = static_cast<int>(c.inteiro(QStringLiteral("FORNECEDOR")));
    Consulta itens(m_conexao,
                   QStringLiteral("SELECT ID, FK_PRODUTO, QTD, COALESCE(QTD_DEVOLVIDA, 0) AS DEV, "
                                  "VL_UNITARIO FROM COMPRA_ITENS WHERE FK_COMPRA = :ID ORDER BY ITEM"));
    itens.bind(QStringLiteral(":ID"), compra).executar();
    struct Linha {
        int id, produto;
        Quantidade restante;
        Currency preco;
    };
    QList<Linha> linhas;
    // This return's own rows hold quantities that go back to 0 on a new import.
    QHash<int, Quantidade> destaDevolucao;
    // Read before anything is written, while the rows still hold the quantities of the earlier
    // import.
    for (const ItemDevolucaoCompra& i : this->itens(d.codigo))
        destaDevolucao.insert(i.itemCompra, i.qtdDevolvida);
    Quantidade soma;
    while (itens.proximo()) {
        const int id = static_cast<int>(itens.inteiro(QStringLiteral("ID")));
        // Without adding its own quantity back, a second import would count this return against
        // itself. With 10 bought and 4 returned, 3 of them by this return, 10 - 4 + 3 leaves 9 to
        // offer.
        const Quantidade restante =
            quantidadeEm(itens, "QTD") - quantidadeEm(itens, "DEV") + destaDevolucao.value(id);
        soma += restante;
        if (restante > Quantidade())
            linhas << Linha{id, static_cast<int>(itens.inteiro(QStringLiteral("FK_PRODUTO"))), restante,
                            itens.moeda(QStringLiteral("VL_UNITARIO"))};
    }
    // A purchase without items ends here too, as its sum is 0.
    if (soma <= Quantidade())
        return QStringLiteral("Compra já foi devolvida integralmente!");
    Transacao t(m_conexao);
    d.fornecedor = fornecedor;
    d.empresa = m_sessao.empresa;
    d.compra = compra;
    // The header goes first: a new return gets its codigo here, and the rows below refer to it.
    gravar(d);
    for (const Linha& l : linhas) {
        // A row this return already has for the purchase item is reused with its key, so importing
        // the same purchase twice renews the rows instead of doubling them.
        Consulta e(m_conexao,
                   QStringLiteral("SELECT CODIGO FROM DEVOLUCAO_COMPRA_D WHERE FK_DEVOLUCAO_COMPRA_M = :D "
                                  "AND FK_COMPRA_ITEM = :I"));
        e.bind(QStringLiteral(":D"), d.codigo).bind(QStringLiteral(":I"), l.id).executar();
        const int codigo =
            e.proximo() ? static_cast<int>(e.inteiro(QStringLiteral("CODIGO")))
                        : static_cast<int>(proximaChave(m_conexao, QStringLiteral("DEVOLUCAO_COMPRA_D"),
                                                        QStringLiteral("CODIGO")));
        m_conexao.executar(
            QStringLiteral("UPDATE OR INSERT INTO DEVOLUCAO_COMPRA_D (CODIGO, FK_DEVOLUCAO_COMPRA_M, "
                           "ID_PRODUTO, FK_COMPRA_ITEM, QTD_COMPRADA, QTD_DEVOLVIDA, PRECO, TOTAL) "
                           "VALUES (:C, :D, :P, :I, :Q, 0, :PRECO, 0) MATCHING (CODIGO)"),
            {{QStringLiteral(":C"), codigo},
             {QStringLiteral(":D"), d.codigo},
             {QStringLiteral(":P"), l.produto},
             {QStringLiteral(":I"), l.id},
             {QStringLiteral(":Q"), l.restante.toString(3)},
             {QStringLiteral(":PRECO"), l.preco.toString(2)}});
        // The row now holds 0, so this gives back to the purchase item what the return had taken
        // from it. In the example above QTD_DEVOLVIDA falls from 4 to 1.
        recalcular(d, l.id);
    }
    t.commit();
    return QString();
}

// Call it after the row has changed and inside the same transaction, because both sums are read
// from the stored rows. Summing afresh, rather than adding a difference, makes a repeated call
// harmless. With an itemCompra of 0 only the return's total is renewed, in the table and in `d`.
void DevolucoesCompra::recalcular(DevolucaoCompra& d, int itemCompra) {
    // The purchase item's returned quantity is the sum over every return's rows, open and finished.
    if (itemCompra > 0)
        m_conexao.executar(
            QStringLiteral("UPDATE COMPRA_ITENS SET QTD_DEVOLVIDA = (SELECT COALESCE(SUM(QTD_DEVOLVIDA), "
                           "0) FROM DEVOLUCAO_COMPRA_D WHERE FK_COMPRA_ITEM = :I) WHERE ID = :I"),
            {{QStringLiteral(":I"), itemCompra}});
    d.total = guardarTotal(d.codigo);
}

// Cancelled returns are left out, and a null status counts as open. If other returns of the item
// hold 2 open and 3 finished, the result is 5, or 3 with `soFinalizadas`.
Quantidade DevolucoesCompra::devolvidoEmOutras(int itemCompra, int devolucao, bool soFinalizadas) {
    Consulta c(
        m_conexao,
        QStringLiteral("SELECT COALESCE(SUM(D.QTD_DEVOLVIDA), 0) AS QTD FROM DEVOLUCAO_COMPRA_D D JOIN "
                       "DEVOLUCA_COMPRA_M M ON M.CODIGO = D.FK_DEVOLUCAO_COMPRA_M WHERE "
                       "D.FK_COMPRA_ITEM = :I AND M.CODIGO <> :D AND COALESCE(M.SITUACAO, 'A') <> 'C' "
                       "AND (:F = 0 OR M.SITUACAO = 'F')"));
    c.bind(QStringLiteral(":I"), itemCompra)
        .bind(QStringLiteral(":D"), devolucao)
        .bind(QStringLiteral(":F"), soFinalizadas ? 1 : 0)
        .executar();
    return c.proximo() ? quantidadeEm(c, "QTD") : Quantidade();
}

// A purchase item that is not found gives 0, so the callers then refuse any quantity above 0.
Quantidade DevolucoesCompra::comprado(int itemCompra) {
    Consulta c(m_conexao, QStringLiteral("SELECT QTD FROM COMPRA_ITENS WHERE ID = :I"));
    c.bind(QStringLiteral(":I"), itemCompra).executar();
    return c.proximo() ? quantidadeEm(c, "QTD") : Quantidade();
}

// Returns an empty text when the quantity was stored, or the reason it was not. Two limits apply:
// what the import offered, and what the purchase item has left now. If 10 were offered and another
// return has since taken 4, 7 passes the first limit but fails the second, as 4 + 7 is more than
// 10; 6 is accepted. Zero is accepted too, and finalizar later removes such a row.
QString DevolucoesCompra::alterarQuantidade(DevolucaoCompra& d, int item, Quantidade q) {
    const QString maior = QStringLiteral("Quantidade devolvida não pode ser miaor que a quantidade comprada");
    for (const ItemDevolucaoCompra& i : itens(d.codigo)) {
        if (i.codigo != item)
            continue;
        if (q < Quantidade())
            return QStringLiteral("Quantidade inválida!");
        if (q > i.qtdComprada)
            return maior;
        // What the purchase's other returns hold, open or finished, as they are now: another terminal's
        // return may have taken part of what this one was offered at its import.
        if (i.itemCompra > 0 && devolvidoEmOutras(i.itemCompra, d.codigo, false) + q > comprado(i.itemCompra))
            return maior;
        Transacao t(m_conexao);
        // The total is stored with two decimals: 1.125 at 2.99 is 3.36375 and becomes 3.36.
        const Currency total = produto<Currency>(q, i.preco, Rounding::HalfAwayFromZero).rounded(2);
        m_conexao.executar(
            QStringLiteral("UPDATE DEVOLUCAO_COMPRA_D SET QTD_DEVOLVIDA = :Q, TOTAL = :T WHERE CODIGO = :C"),
            {{QStringLiteral(":Q"), q.toString(3)},
             {QStringLiteral(":T"), total.toString(2)},
             {QStringLiteral(":C"), item}});
        recalcular(d, i.itemCompra);
        t.commit();
        return QString();
    }
    return QStringLiteral("Item não encontrado!");
}

// The purchase item is looked up before the deletion, since afterwards no row names it and its
// returned quantity could not be renewed. An item that is not in this return leaves itemCompra at
// 0: no row is deleted and only the total is written again.
void DevolucoesCompra::excluirItem(DevolucaoCompra& d, int item) {
    int itemCompra = 0;
    for (const ItemDevolucaoCompra& i : itens(d.codigo))
        if (i.codigo == item)
            itemCompra = i.itemCompra;
    apagarLinha(d.codigo, item, [&] { recalcular(d, itemCompra); });
}

// Takes the status, checks the quantities and moves the stock in one transaction, so a failure at
// any step undoes the earlier ones. The two checks at the top work on what the caller holds and
// give an early answer; the guarded update inside the transaction is the one that decides between
// two terminals.
void DevolucoesCompra::finalizar(DevolucaoCompra& d) {
    if (d.codigo == 0 || itens(d.codigo).isEmpty())
        throw Erro(QStringLiteral("Informe os itens da devolução!"));
    if (d.situacao == QLatin1String("F"))
        throw Erro(QStringLiteral("Devolução finalizada não pode ser alterada!"));
    const auto etapa = [this](const char* e) {
        if (aposEtapa)
            aposEtapa(QLatin1String(e));
    };
    // The work is done on a copy, which reaches `d` only after the transaction has ended well.
    // After an exception the caller still holds the return as it was, with its old status.
    DevolucaoCompra final = d;
    final.situacao = QStringLiteral("F");
    // A conflict with another terminal (the same return, or another return of the same items) runs it all
    // again on what that one committed.
    emTransacao(m_conexao, [&] {
        // The return leaves "A" once: finished in another window meanwhile, it is not taken out twice.
        if (m_conexao.executar(QStringLiteral("UPDATE DEVOLUCA_COMPRA_M SET SITUACAO = 'F' WHERE CODIGO = :D "
                                              "AND COALESCE(SITUACAO, 'A') NOT IN ('F', 'C')"),
                               {{QStringLiteral(":D"), d.codigo}}) != 1)
            throw Erro(QStringLiteral("Devolução finalizada não pode ser alterada!"));
        // This has to follow the guarded update: gravar writes the status without checking the
        // stored one, and would finish a return a second time.
        gravar(final);
        etapa("situacao");
        // Each purchase item's row is taken before its returns are counted: two returns of it finishing at
        // once are counted one after the other. The finished returns and this one never send back more than
        // was bought.
        for (const ItemDevolucaoCompra& i : itens(d.codigo)) {
            if (i.itemCompra <= 0 || i.qtdDevolvida <= Quantidade())
                continue;
            recalcular(final, i.itemCompra);
            // Only finished returns count here, so another one still open does not block this one
            // and meets the same check when it is finished. With 10 bought and 7 in finished
            // returns, a row of 4 is refused, since 7 + 4 is more than 10.
            const Quantidade outras = devolvidoEmOutras(i.itemCompra, d.codigo, true);
            if (outras + i.qtdDevolvida > comprado(i.itemCompra))
                throw Erro(
                    QStringLiteral("Não é possível devolver %1 de %2: outras devoluções finalizadas da "
                                   "compra já devolveram %3 de %4 comprados.")
                        .arg(i.qtdDevolvida.toBrazilian(3), i.descricao, outras.toBrazilian(3),
                             comprado(i.itemCompra).toBrazilian(3)));
        }
        EstoqueCompras estoque(m_conexao, m_sessao);
        estoque.EstoqueDevCompra(d.codigo);
        etapa("estoque");
        estoque.EstoqueGradeDevCompra(d.codigo);
        estoque.ApagaDevolucao_Grade(d.codigo);
        // Rows left at 0 after the import are dropped last. They add nothing to the purchase
        // item's returned quantity, and importar and alterarQuantidade give them a total of 0, so
        // no recalculation follows.
        m_conexao.executar(
            QStringLiteral(
                "DELETE FROM DEVOLUCAO_COMPRA_D WHERE FK_DEVOLUCAO_COMPRA_M = :D AND QTD_DEVOLVIDA = 0"),
            {{QStringLiteral(":D"), d.codigo}});
        etapa("itens");
    });
    d = final;
}

} // namespace ortaga::compras
