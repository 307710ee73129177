/*
 * Changes product and variant stock through three private steps, mover, moverComposicao and
 * moverGrade, which open no transaction of their own. The public operations that move stock wrap
 * these steps in emTransacao, so a new path must do the same or run inside a caller's transaction.
 * The document operations call the item reader inside that block and pass each line on, with a
 * zero previous quantity where a product moves. A kit and a plain product can go through the same
 * calls, because the filters in the SQL and the COMPOSICAO test decide which rows change.
 */
#include "DMEstoque.h"

#include "AcertosEstoque.h"
#include "CatalogoInterno.h"

namespace ortaga::catalogo {

namespace {

// The result is spliced into the UPDATE text, since a column name cannot be a bound parameter; it
// therefore comes only from these two constants. An unknown kind gives an empty name, which mover
// takes as "move nothing".
QString coluna(const QString& tipo) {
    if (tipo == QLatin1String("R"))
        return QStringLiteral("QTD_ATUAL");
    if (tipo == QLatin1String("F"))
        return QStringLiteral("QTD_FISCAL");
    return {};
}

} // namespace

// The LEFT JOIN keeps products without a group in the report. A product with a null DATA_VALIDADE
// fails the comparison with :DATA and is left out.
TDMEstoque::TDMEstoque(Conexao& conexao, const Sessao& sessao)
    : qryRelEstoqueValidade(
          conexao, QStringLiteral("qryRelEstoqueValidade"),
          QStringLiteral(
              "SELECT P.DATA_VALIDADE, P.CODIGO, P.CODBARRA, P.DESCRICAO, P.REFERENCIA, P.UNIDADE, "
              "P.QTD_ATUAL, P.PR_CUSTO, P.PR_VENDA, P.QTD_ATUAL * P.PR_CUSTO AS TOTAL_COMPRA, "
              "P.QTD_ATUAL * P.PR_VENDA AS TOTAL_VENDA, G.DESCRICAO AS GRUPO_SL FROM PRODUTO P "
              "LEFT JOIN GRUPO G ON G.CODIGO = P.GRUPO WHERE P.DATA_VALIDADE <= :DATA "
              "ORDER BY P.DATA_VALIDADE, P.DESCRICAO")),
      m_conexao(conexao), m_sessao(sessao) {}

void TDMEstoque::mover(int produto, Quantidade quantidade, Quantidade anterior, const QString& movimento,
                       const QString& tipo) {
    // Only the change is applied: with movement "S", 5 now and 3 before takes out 2 more, while 3
    // now and 5 before gives -2 and is refused below.
    const Quantidade q = quantidade - anterior;
    if (q < Quantidade()) {
        // The existence test separates two cases of a negative difference: an unknown product is
        // ignored, a known one raises. It runs before the kind and movement are checked, so an
        // unknown code does not suppress the error.
        Consulta existe(m_conexao, QStringLiteral("SELECT 1 FROM PRODUTO WHERE CODIGO = :P"));
        existe.bind(QStringLiteral(":P"), produto).executar();
        if (!existe.proximo())
            return;
        throw Erro(QStringLiteral("Saldo do estoque não pode ser negativo!"));
    }
    const QString qtd = coluna(tipo);
    if (qtd.isEmpty() || (movimento != Entrada && movimento != Saida))
        return;
    // A null fiscal stock counts as 0, so that the movement is not lost.
    QString sql = QStringLiteral("UPDATE PRODUTO SET %1 = COALESCE(%1, 0) %2 :Q WHERE CODIGO = :P AND "
                                 "COALESCE(SERVICO, 'N') = 'N'")
                      .arg(qtd, movimento == Entrada ? QStringLiteral("+") : QStringLiteral("-"));
    // Only exits skip kits. An entry does reach a kit's own row, so a caller that wants just the
    // components to come back must test for a kit first, as EntradaComComponentes does.
    if (movimento == Saida)
        sql += QStringLiteral(" AND COALESCE(COMPOSICAO, 'N') = 'N'");
    Consulta c(m_conexao, sql);
    c.bind(QStringLiteral(":Q"), q.toString()).bind(QStringLiteral(":P"), produto).executar();
    // The hook runs even when the filters matched no row, for example for a service.
    if (aposMover)
        aposMover();
}

void TDMEstoque::moverComposicao(int produto, Quantidade quantidade, Quantidade anterior,
                                 const QString& movimento, const QString& tipo) {
    Consulta kit(m_conexao, QStringLiteral("SELECT COMPOSICAO FROM PRODUTO WHERE CODIGO = :P"));
    kit.bind(QStringLiteral(":P"), produto).executar();
    if (!kit.proximo() || kit.texto(QStringLiteral("COMPOSICAO")) != QLatin1String("S"))
        return;
    // The constant 0 columns are there because lerItensEstoque reads P, G, Q and PR from whatever
    // query it is given.
    const QList<Linha> componentes = linhas(
        QStringLiteral("SELECT ID_PRODUTO AS P, 0 AS G, QUANTIDADE AS Q, 0 AS PR FROM PRODUTO_COMPOSICAO "
                       "WHERE FK_PRODUTO = :K"),
        produto);
    // Both quantities are scaled before mover subtracts them: with 2 units per kit, 3 kits now and
    // 1 before become 6 and 2, so 4 units move. The ortaga:: prefix is needed because the
    // parameter produto hides the function of that name.
    for (const Linha& c : componentes)
        mover(c.produto, ortaga::produto<Quantidade>(c.quantidade, quantidade, Rounding::HalfAwayFromZero),
              ortaga::produto<Quantidade>(c.quantidade, anterior, Rounding::HalfAwayFromZero), movimento,
              tipo);
}

void TDMEstoque::moverGrade(int grade, Quantidade quantidade, const QString& movimento, Currency preco) {
    if (movimento == Entrada || movimento == Saida) {
        Consulta c(m_conexao,
                   QStringLiteral("UPDATE PRODUTO_GRADE SET QTD = COALESCE(QTD, 0) %1 :Q WHERE CODIGO = :G")
                       .arg(movimento == Entrada ? QStringLiteral("+") : QStringLiteral("-")));
        c.bind(QStringLiteral(":Q"), quantidade.toString()).bind(QStringLiteral(":G"), grade).executar();
        if (aposMover)
            aposMover();
    }
    // The price does not depend on the movement code: it is set after an entry or an exit, and
    // also when the code moved no quantity. Zero or a negative price keeps the stored one.
    if (preco > Currency()) {
        Consulta c(m_conexao, QStringLiteral("UPDATE PRODUTO_GRADE SET PRECO = :PR WHERE CODIGO = :G"));
        c.bind(QStringLiteral(":PR"), preco).bind(QStringLiteral(":G"), grade).executar();
    }
}

QList<ItemEstoque> lerItensEstoque(Conexao& conexao, const QString& sql, int chave) {
    // Read whole before moving: each movement is a statement of its own on the same connection.
    Consulta c(conexao, sql);
    c.bind(QStringLiteral(":K"), chave).executar();
    QList<ItemEstoque> r;
    while (c.proximo())
        r.append({static_cast<int>(c.inteiro(QStringLiteral("P"))),
                  static_cast<int>(c.inteiro(QStringLiteral("G"))),
                  quantidadeDe(c.valor(QStringLiteral("Q"))), c.moeda(QStringLiteral("PR"))});
    return r;
}

QList<TDMEstoque::Linha> TDMEstoque::linhas(const QString& sql, int chave) {
    return lerItensEstoque(m_conexao, sql, chave);
}

bool TDMEstoque::exibeEstoqueFiscal() {
    // No company chosen yet: the first one.
    Consulta c(m_conexao,
               m_sessao.empresa > 0
                   ? QStringLiteral("SELECT EXIBE_ESTOQUE_FISCAL FROM EMPRESA WHERE CODIGO = :E")
                   : QStringLiteral("SELECT FIRST 1 EXIBE_ESTOQUE_FISCAL FROM EMPRESA ORDER BY CODIGO"));
    // :E exists only in the first form of the statement, so it is bound under the same condition
    // that chose that form.
    if (m_sessao.empresa > 0)
        c.bind(QStringLiteral(":E"), m_sessao.empresa);
    c.executar();
    // No company row counts as not showing fiscal stock.
    return c.proximo() && c.texto(QStringLiteral("EXIBE_ESTOQUE_FISCAL")) == QLatin1String("S");
}

void TDMEstoque::AtualizaEstoque(int aProduto, Quantidade aQuantidade, Quantidade aQuantidade_Anterior,
                                 const QString& aMovimento, const QString& aTipo) {
    emTransacao(m_conexao, [&] { mover(aProduto, aQuantidade, aQuantidade_Anterior, aMovimento, aTipo); });
}

void TDMEstoque::AtualizaComposicao(int aProduto, Quantidade aQuantidade, Quantidade aQuantidade_Anterior,
                                    const QString& aMovimento, const QString& aTipo) {
    emTransacao(m_conexao,
                [&] { moverComposicao(aProduto, aQuantidade, aQuantidade_Anterior, aMovimento, aTipo); });
}

void TDMEstoque::AtualizaGrade(int, int aGrade, Quantidade aQuantidade, const QString& aMovimento,
                               Currency aPreco) {
    emTransacao(m_conexao, [&] { moverGrade(aGrade, aQuantidade, aMovimento, aPreco); });
}

void TDMEstoque::MoverItens(const ItensDocumento& itens, const QString& aMovimento, const QString& aTipo) {
    emTransacao(m_conexao, [&] {
        for (const Linha& l : itens())
            mover(l.produto, l.quantidade, {}, aMovimento, aTipo);
    });
}

void TDMEstoque::MoverItensCompra(const ItensDocumento& itens, const QString& aMovimento,
                                  const QString& aFiscal) {
    emTransacao(m_conexao, [&] {
        // Read once for the whole document, so its items are all treated alike. The company is
        // queried only when aFiscal is "S".
        const bool fiscal = aFiscal == QLatin1String("S") && exibeEstoqueFiscal();
        for (const Linha& l : itens()) {
            if (fiscal)
                mover(l.produto, l.quantidade, {}, aMovimento, QStringLiteral("F"));
            mover(l.produto, l.quantidade, {}, aMovimento, QStringLiteral("R"));
        }
    });
}

void TDMEstoque::MoverGrades(const ItensDocumento& itens, const QString& aMovimento) {
    emTransacao(m_conexao, [&] {
        for (const Linha& l : itens())
            moverGrade(l.grade, l.quantidade, aMovimento, l.preco);
    });
}

void TDMEstoque::SaidaComComponentes(const ItensDocumento& itens) {
    emTransacao(m_conexao, [&] {
        for (const Linha& l : itens()) {
            // Both calls are made for each item and only one finds work: mover leaves a kit's row
            // alone, and moverComposicao returns at once for anything but a kit. Returning 3 kits
            // of 2 units each takes 6 units of the component.
            mover(l.produto, l.quantidade, {}, Saida, QStringLiteral("R"));
            moverComposicao(l.produto, l.quantidade, {}, Saida, QStringLiteral("R"));
        }
    });
}

void TDMEstoque::EntradaComComponentes(const ItensDocumento& itens) {
    emTransacao(m_conexao, [&] {
        for (const Linha& l : itens()) {
            // A kit's own row never left, so only its components come back.
            Consulta kit(m_conexao,
                         QStringLiteral("SELECT 1 FROM PRODUTO WHERE CODIGO = :P AND COMPOSICAO = 'S'"));
            kit.bind(QStringLiteral(":P"), l.produto).executar();
            // Without this test the kit's own row would grow, since mover filters kits on exits
            // only.
            if (!kit.proximo())
                mover(l.produto, l.quantidade, {}, Entrada, QStringLiteral("R"));
            moverComposicao(l.produto, l.quantidade, {}, Entrada, QStringLiteral("R"));
        }
    });
}

void TDMEstoque::InsereProdutoFabricado(int aProduto, const QString& aSituacao, Quantidade aQtd_A,
                                        Quantidade aQtd_F, const QString& aTransacao, int aFabrica) {
    // Not wrapped in emTransacao here: Producao::incluir calls it inside its own transaction, next
    // to the movement that the log row describes.
    inserirAcerto(m_conexao, aProduto, QDate::currentDate(), aSituacao, aQtd_A, aQtd_F, aTransacao, aFabrica);
}

} // namespace ortaga::catalogo
