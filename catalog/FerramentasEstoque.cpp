/*
 * Lists products for selection and records or undoes production entries. Saving writes the entry,
 * then a log row for the finished product and for each input, and moves stock through TDMEstoque,
 * whose operations join the transaction opened here. Deleting works from those log rows alone, so
 * what incluir logs must stay equal to what it moves.
 */
#include "FerramentasEstoque.h"

#include "Erro.h"
#include "Numerador.h"

namespace ortaga::catalogo {

namespace {

// Written to the log rows by incluir and used by excluir to find them again. If the text changed,
// excluir would find no rows for older entries and would delete them without giving the stock
// back.
const QString kTransacao = QStringLiteral("PRODUTO FABRICADO");

ProdutoEscolha escolhaDe(const Consulta& c) {
    ProdutoEscolha p;
    p.codigo = static_cast<int>(c.inteiro(QStringLiteral("CODIGO")));
    p.descricao = c.texto(QStringLiteral("DESCRICAO")).trimmed();
    p.referencia = c.texto(QStringLiteral("REFERENCIA")).trimmed();
    p.qtdAtual = quantidadeDe(c.valor(QStringLiteral("QTD_ATUAL")));
    p.prVenda = c.moeda(QStringLiteral("PR_VENDA"));
    return p;
}

// The limit of 9 digits keeps the later toInt within range (999999999 fits in an int). A longer
// run of digits is searched as a description instead.
bool ehNumero(const QString& s) {
    if (s.isEmpty() || s.size() > 9)
        return false;
    for (QChar ch : s)
        if (!ch.isDigit())
            return false;
    return true;
}

} // namespace

std::vector<ProdutoEscolha> produtosDaEmpresa(const Conexao& conexao, int empresa) {
    Consulta c(conexao,
               QStringLiteral("SELECT CODIGO, DESCRICAO, REFERENCIA, QTD_ATUAL, PR_VENDA FROM PRODUTO "
                              "WHERE EMPRESA = :E ORDER BY DESCRICAO, CODIGO"));
    c.bind(QStringLiteral(":E"), empresa).executar();
    std::vector<ProdutoEscolha> r;
    while (c.proximo())
        r.push_back(escolhaDe(c));
    return r;
}

Producao::Producao(Conexao& conexao, const Sessao& sessao) : m_conexao(conexao), m_sessao(sessao) {}

std::vector<EntradaProducao> Producao::lista(const QDate& inicio, const QDate& fim) {
    Consulta c(m_conexao, QStringLiteral("SELECT CODIGO, DATA, FK_PRODUTO, DESCRICAO, QUANTIDADE, NUMERO_NFE "
                                         "FROM PRODUTO_FABRICADOS WHERE DATA BETWEEN :D1 AND :D2 "
                                         "ORDER BY DATA, CODIGO"));
    c.bind(QStringLiteral(":D1"), inicio).bind(QStringLiteral(":D2"), fim).executar();
    std::vector<EntradaProducao> r;
    while (c.proximo()) {
        EntradaProducao e;
        e.codigo = static_cast<int>(c.inteiro(QStringLiteral("CODIGO")));
        e.data = c.valor(QStringLiteral("DATA")).toDate();
        e.produto = static_cast<int>(c.inteiro(QStringLiteral("FK_PRODUTO")));
        e.descricao = c.texto(QStringLiteral("DESCRICAO"));
        e.quantidade = quantidadeDe(c.valor(QStringLiteral("QUANTIDADE")));
        e.numeroNfe = static_cast<int>(c.inteiro(QStringLiteral("NUMERO_NFE")));
        r.push_back(std::move(e));
    }
    return r;
}

std::vector<ProdutoEscolha> Producao::fabricaveis(const QString& letras, bool porParte) {
    QString sql = QStringLiteral("SELECT CODIGO, DESCRICAO, REFERENCIA, QTD_ATUAL, PR_VENDA FROM PRODUTO "
                                 "WHERE FABRICADO = 'S' AND EMPRESA = :E");
    // Upper-cased to match UPPER(DESCRICAO) in the filter.
    const QString texto = letras.trimmed().toUpper();
    if (ehNumero(texto))
        sql += QStringLiteral(" AND CODIGO = :F");
    else if (!texto.isEmpty())
        sql += QStringLiteral(" AND UPPER(DESCRICAO) LIKE :F");
    Consulta c(m_conexao, sql + QStringLiteral(" ORDER BY DESCRICAO, CODIGO"));
    c.bind(QStringLiteral(":E"), m_sessao.empresa);
    // These branches must mirror the ones that built the SQL, or :F would be bound without being
    // in it. "12" looks for code 12 whatever porParte says; "ca" becomes "CA%", or "%CA%" with
    // porParte.
    if (ehNumero(texto))
        c.bind(QStringLiteral(":F"), texto.toInt());
    else if (!texto.isEmpty())
        c.bind(QStringLiteral(":F"),
               (porParte ? QStringLiteral("%") : QString()) + texto + QStringLiteral("%"));
    c.executar();
    std::vector<ProdutoEscolha> r;
    while (c.proximo())
        r.push_back(escolhaDe(c));
    return r;
}

EntradaProducao Producao::incluir(EntradaProducao e, const QDate& hoje,
                                  const VerificaNotaProducao& verificaNota) {
    if (e.produto <= 0)
        throw Erro(QStringLiteral("Informe o Produto!"));
    // Rounded to whole units with halves to even, the quantity must be at least 1.
    if (e.quantidade <= *Quantidade::parse(QStringLiteral("0.5")))
        throw Erro(QStringLiteral("Informe a quantidade do produto!"));
    // The check is skipped when the entry has no NF-e number or no checker was given. Like the
    // checks above, it runs before a key is taken or anything is written.
    if (e.numeroNfe > 0 && verificaNota) {
        const QString recusa = verificaNota(e.numeroNfe, e.produto);
        if (!recusa.isEmpty())
            throw Erro(recusa);
    }
    e.data = hoje;
    e.codigo = static_cast<int>(
        proximaChave(m_conexao, QStringLiteral("PRODUTO_FABRICADOS"), QStringLiteral("CODIGO")));

    TDMEstoque estoque(m_conexao, m_sessao);
    const auto movido = [this] {
        if (aposMover)
            aposMover();
    };
    // From here to the commit, the entry, its log rows and the movements stand or fall together;
    // an exception from any step, aposMover included, leaves before the commit.
    Transacao t(m_conexao);
    m_conexao.executar(QStringLiteral("INSERT INTO PRODUTO_FABRICADOS (CODIGO, DATA, FK_PRODUTO, DESCRICAO, "
                                      "QUANTIDADE, NUMERO_NFE) VALUES (:C, :D, :P, :DS, :Q, :N)"),
                       {{QStringLiteral(":C"), e.codigo},
                        {QStringLiteral(":D"), e.data},
                        {QStringLiteral(":P"), e.produto},
                        {QStringLiteral(":DS"), e.descricao.left(100)},
                        {QStringLiteral(":Q"), e.quantidade.toString(4)},
                        {QStringLiteral(":N"), e.numeroNfe}});
    // The log keeps three decimals: each input moves by what its log row records, so a delete undoes it
    // exactly.
    const Quantidade feito = e.quantidade.rounded(3);
    estoque.InsereProdutoFabricado(e.produto, QStringLiteral("E"), feito, Quantidade{}, kTransacao, e.codigo);
    Consulta comp(m_conexao, QStringLiteral("SELECT ID_PRODUTO, QUANTIDADE FROM PRODUTO_COMPOSICAO "
                                            "WHERE FK_PRODUTO = :P ORDER BY ID_PRODUTO"));
    comp.bind(QStringLiteral(":P"), e.produto).executar();
    // The composition is read whole first, because each input below runs further statements on the
    // same connection.
    std::vector<std::pair<int, Quantidade>> insumos;
    while (comp.proximo())
        insumos.emplace_back(static_cast<int>(comp.inteiro(QStringLiteral("ID_PRODUTO"))),
                             quantidadeDe(comp.valor(QStringLiteral("QUANTIDADE"))));
    for (const auto& [insumo, porUnidade] : insumos) {
        // Computed from the quantity as entered, not from the rounded `feito`: 1.2346 made with 2
        // per unit takes 2.469, where 1.235 would take 2.470. The same q goes to the log and to
        // the stock.
        const Quantidade q = (e.quantidade * porUnidade).rounded(3);
        estoque.InsereProdutoFabricado(insumo, QStringLiteral("S"), q, Quantidade{}, kTransacao, e.codigo);
        estoque.AtualizaEstoque(insumo, q, Quantidade{}, QStringLiteral("S"), QStringLiteral("R"));
        movido();
    }
    // The finished product enters after its inputs have left, by the amount logged for it above.
    estoque.AtualizaEstoque(e.produto, feito, Quantidade{}, QStringLiteral("E"), QStringLiteral("R"));
    movido();
    t.commit();
    // The caller gets back the quantity that stock received, which can differ from the one passed
    // in.
    e.quantidade = feito;
    return e;
}

// A code without an entry or log rows moves nothing, deletes nothing and raises no error.
void Producao::excluir(int codigo) {
    TDMEstoque estoque(m_conexao, m_sessao);
    Transacao t(m_conexao);
    Consulta log(m_conexao, QStringLiteral("SELECT FKPRODUTO, E_S, QTD_A FROM ACERTA_ESTOQUE "
                                           "WHERE FK_FABRICA = :F AND TRANSACAO = :T ORDER BY CODIGO"));
    log.bind(QStringLiteral(":F"), codigo).bind(QStringLiteral(":T"), kTransacao).executar();
    struct Movimento {
        int produto;
        QString es;
        Quantidade q;
    };
    // Collected before anything moves, since the reversals use the same connection and the rows
    // are deleted afterwards.
    std::vector<Movimento> movimentos;
    while (log.proximo())
        movimentos.push_back({static_cast<int>(log.inteiro(QStringLiteral("FKPRODUTO"))),
                              log.texto(QStringLiteral("E_S")),
                              quantidadeDe(log.valor(QStringLiteral("QTD_A")))});
    for (const Movimento& m : movimentos) {
        // The opposite of what the row recorded.
        const QString volta = m.es == QLatin1String("E") ? QStringLiteral("S") : QStringLiteral("E");
        // The movement code is reversed and the quantity stays positive, because AtualizaEstoque
        // refuses a negative difference. An entry logged as "E" 10 with an input "S" 20 takes 10
        // of the product out and puts 20 of the input back.
        estoque.AtualizaEstoque(m.produto, m.q, Quantidade{}, volta, QStringLiteral("R"));
        if (aposMover)
            aposMover();
    }
    // The log goes only after its movements were reversed, as it is the sole source for them.
    m_conexao.executar(QStringLiteral("DELETE FROM ACERTA_ESTOQUE WHERE FK_FABRICA = :F AND TRANSACAO = :T"),
                       {{QStringLiteral(":F"), codigo}, {QStringLiteral(":T"), kTransacao}});
    m_conexao.executar(QStringLiteral("DELETE FROM PRODUTO_FABRICADOS WHERE CODIGO = :C"),
                       {{QStringLiteral(":C"), codigo}});
    t.commit();
}

} // namespace ortaga::catalogo
