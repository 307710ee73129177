#include "PesquisaProdutos.h"

#include "FiltroSql.h"

#include <QSqlRecord>

#include <limits>

namespace ortaga::catalogo {

namespace {

// Runs the search reading each row once, in order (no row cache).
template <class Linha, class Ler> QList<Linha> linhas(Consulta& c, Ler ler) {
    c.query().setForwardOnly(true);
    c.executar();
    QList<Linha> r;
    while (c.proximo())
        r.append(ler(c));
    return r;
}

// Text typed into a search: anywhere in the column (ignoring case) when searching by part, otherwise from its
// start as STARTING WITH, which the column's index serves.
void textoDigitado(FiltroSql& f, const QString& coluna, const QString& parametro, const QString& valor,
                   bool porParte) {
    if (porParte)
        f.texto(coluna, valor, FiltroSql::Busca::QualquerParte);
    else
        f.condicao(QStringLiteral("%1 STARTING WITH :%2").arg(coluna, parametro),
                   {{QLatin1Char(':') + parametro, valor}});
}

// By description. A search by part reads every row anyway: sorting what it found is cheaper than walking the
// whole description index in order (the expression keeps the engine off the index).
QString ordemDescricao(const QString& coluna, bool porParte) {
    return porParte ? QStringLiteral("ORDER BY %1 || ''").arg(coluna) : QStringLiteral("ORDER BY ") + coluna;
}

// The search's statement with its values bound, run: rows are fetched as they are read.
std::unique_ptr<Leitura> abrir(Conexao& conexao, const FiltroSql& f, const QString& sql) {
    auto l = std::make_unique<Leitura>(conexao, f.aplicar(sql));
    l->bind(f.parametros()).executar();
    return l;
}

ProdutoPesquisado lerPesquisado(const Leitura& l) {
    enum { Codigo, Descricao, Marca, PrVenda, QtdAtual };
    return ProdutoPesquisado{l.valor(Codigo).toInt(), l.valor(Descricao).toString(),
                             l.valor(Marca).toString(), paraMoeda(l.valor(PrVenda)),
                             Quantidade::parse(l.valor(QtdAtual).toString()).value_or(Quantidade())};
}

ProdutoVinculado lerVinculado(const Leitura& l) {
    enum { Codigo, CodBarra, Descricao, Grupo, PrVenda };
    return ProdutoVinculado{l.valor(Codigo).toInt(), l.valor(CodBarra).toString(),
                            l.valor(Descricao).toString(), l.valor(Grupo).toInt(),
                            paraMoeda(l.valor(PrVenda))};
}

} // namespace

QList<ProdutoPesquisado> PesquisaProdutos::detalhada(const FiltroPesquisaDetalhada& filtro, bool porParte,
                                                     bool soComEstoque) {
    return abrirDetalhada(filtro, porParte, soComEstoque).restantes();
}

LinhasPesquisa<ProdutoPesquisado> PesquisaProdutos::abrirDetalhada(const FiltroPesquisaDetalhada& filtro,
                                                                   bool porParte, bool soComEstoque) {
    FiltroSql f;
    if (soComEstoque)
        f.condicao(QStringLiteral("P.QTD_ATUAL > 0"));
    if (const QString codigo = filtro.codigo.trimmed(); !codigo.isEmpty()) {
        bool numero = false;
        const qlonglong n = codigo.toLongLong(&numero);
        if (!numero || n < 0 || n > std::numeric_limits<int>::max())
            return {}; // no product has such a code: nothing to read
        f.igual(QStringLiteral("P.CODIGO"), static_cast<int>(n));
    }
    if (!filtro.descricao.trimmed().isEmpty())
        textoDigitado(f, QStringLiteral("P.DESCRICAO"), QStringLiteral("DESCRICAO"),
                      filtro.descricao.trimmed(), porParte);
    if (!filtro.referencia.trimmed().isEmpty())
        f.igual(QStringLiteral("P.REFERENCIA"), filtro.referencia.trimmed());
    if (!filtro.aplicacao.trimmed().isEmpty())
        f.igual(QStringLiteral("P.APLICACAO"), filtro.aplicacao.trimmed());
    if (!filtro.marca.trimmed().isEmpty())
        textoDigitado(f, QStringLiteral("M.DESCRICAO"), QStringLiteral("MARCA"), filtro.marca.trimmed(),
                      porParte);
    if (!filtro.codigoBarras.trimmed().isEmpty())
        f.igual(QStringLiteral("P.CODBARRA"), filtro.codigoBarras.trimmed());
    return {
        abrir(m_conexao, f,
              QStringLiteral("SELECT P.CODIGO, P.DESCRICAO, M.DESCRICAO AS MARCA, P.PR_VENDA, P.QTD_ATUAL "
                             "FROM PRODUTO P LEFT JOIN MARCA M ON M.CODIGO = P.FK_MARCA "
                             "WHERE P.ATIVO = 'S' /*where*/ ") +
                  ordemDescricao(QStringLiteral("P.DESCRICAO"), porParte)),
        lerPesquisado};
}

QList<ProdutoVinculado> PesquisaProdutos::vinculo(ColunaVinculo coluna, const QString& texto, bool porParte) {
    return abrirVinculo(coluna, texto, porParte).restantes();
}

LinhasPesquisa<ProdutoVinculado> PesquisaProdutos::abrirVinculo(ColunaVinculo coluna, const QString& texto,
                                                                bool porParte) {
    static const QStringList colunas = {QStringLiteral("CODIGO"), QStringLiteral("CODBARRA"),
                                        QStringLiteral("DESCRICAO")};
    FiltroSql f(colunas);
    const QString t = texto.trimmed();
    if (!t.isEmpty()) {
        switch (coluna) {
        case ColunaVinculo::Codigo:
            f.condicao(QStringLiteral("CAST(CODIGO AS VARCHAR(11)) STARTING WITH :CODIGO"),
                       {{QStringLiteral(":CODIGO"), t.left(10)}});
            break;
        case ColunaVinculo::CodigoBarras:
            textoDigitado(f, QStringLiteral("CODBARRA"), QStringLiteral("CODBARRA"), t, false);
            break;
        case ColunaVinculo::Descricao:
            textoDigitado(f, QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO"), t, porParte);
            break;
        }
    }
    const QString ordem = coluna == ColunaVinculo::Descricao
                              ? ordemDescricao(QStringLiteral("DESCRICAO"), porParte)
                              : QStringLiteral("ORDER BY ") + colunas.at(static_cast<int>(coluna));
    return {
        abrir(m_conexao, f,
              QStringLiteral("SELECT CODIGO, CODBARRA, DESCRICAO, GRUPO, PR_VENDA FROM PRODUTO /*where*/ ") +
                  ordem),
        lerVinculado};
}

std::optional<PrecoConsultado> PesquisaProdutos::consultaPreco(int empresa, const QString& texto) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT FIRST 1 CODIGO, DESCRICAO, CODBARRA, PR_VENDA FROM PRODUTO WHERE "
                              "EMPRESA = :EMPRESA AND (CODBARRA STARTING WITH :T1 OR DESCRICAO STARTING "
                              "WITH :T2 OR REFERENCIA STARTING WITH :T3) ORDER BY CODIGO"));
    c.bind(QStringLiteral(":EMPRESA"), empresa)
        .bind(QStringLiteral(":T1"), texto)
        .bind(QStringLiteral(":T2"), texto)
        .bind(QStringLiteral(":T3"), texto)
        .executar();
    if (!c.proximo())
        return std::nullopt;
    return PrecoConsultado{static_cast<int>(c.inteiro(QStringLiteral("CODIGO"))),
                           c.texto(QStringLiteral("DESCRICAO")), c.texto(QStringLiteral("CODBARRA")),
                           c.moeda(QStringLiteral("PR_VENDA"))};
}

QList<LinhaGrade> PesquisaProdutos::grades(int produto) {
    Consulta c(m_conexao, QStringLiteral("SELECT CODIGO, DESCRICAO, QTD, PRECO FROM PRODUTO_GRADE WHERE "
                                         "FK_PRODUTO = :PRODUTO ORDER BY DESCRICAO"));
    c.bind(QStringLiteral(":PRODUTO"), produto);
    return linhas<LinhaGrade>(c, [](Consulta& l) {
        return LinhaGrade{static_cast<int>(l.inteiro(QStringLiteral("CODIGO"))),
                          l.texto(QStringLiteral("DESCRICAO")), quantidadeDe(l.valor(QStringLiteral("QTD"))),
                          l.moeda(QStringLiteral("PRECO"))};
    });
}

bool PesquisaProdutos::vinculadoEmOutroCodigo(int fornecedor, const QString& produtoFornecedor,
                                              int produtoLocal) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT FIRST 1 1 FROM XMLPRODUTO WHERE ID_FORNECEDOR = :FORN "
                              "AND ID_PRODUTO_FORN <> :PROD_FORN AND ID_PRODUTO_LOCAL = :PROD_LOCAL"));
    c.bind(QStringLiteral(":FORN"), fornecedor)
        .bind(QStringLiteral(":PROD_FORN"), produtoFornecedor)
        .bind(QStringLiteral(":PROD_LOCAL"), produtoLocal)
        .executar();
    return c.proximo();
}

void PesquisaProdutos::removerVinculoAnterior(int fornecedor, const QString& produtoFornecedor,
                                              int produtoLocal) {
    Transacao t(m_conexao);
    Consulta c(m_conexao,
               QStringLiteral("SELECT FIRST 1 ID_PRODUTO_FORN FROM XMLPRODUTO WHERE ID_FORNECEDOR = :FORN "
                              "AND ID_PRODUTO_FORN <> :PROD_FORN AND ID_PRODUTO_LOCAL = :PROD_LOCAL "
                              "ORDER BY ID_PRODUTO_FORN"));
    c.bind(QStringLiteral(":FORN"), fornecedor)
        .bind(QStringLiteral(":PROD_FORN"), produtoFornecedor)
        .bind(QStringLiteral(":PROD_LOCAL"), produtoLocal)
        .executar();
    if (c.proximo())
        m_conexao.executar(QStringLiteral("DELETE FROM XMLPRODUTO WHERE ID_FORNECEDOR = :FORN "
                                          "AND ID_PRODUTO_FORN = :ANTIGO AND ID_PRODUTO_LOCAL = :PROD_LOCAL"),
                           {{QStringLiteral(":FORN"), fornecedor},
                            {QStringLiteral(":ANTIGO"), c.valor(0)},
                            {QStringLiteral(":PROD_LOCAL"), produtoLocal}});
    t.commit();
}

} // namespace ortaga::catalogo
