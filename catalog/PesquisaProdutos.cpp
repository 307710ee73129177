#include "PesquisaProdutos.h"

#include "FiltroSql.h"

#include <QSqlRecord>

#include <algorithm>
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

// The distinct runs of three characters of the text, by whole characters, in the order they occur.
QStringList trigramasDe(const QString& texto) {
    const QList<uint> letras = texto.toUcs4();
    QStringList r;
    for (qsizetype i = 0; i + 3 <= letras.size(); ++i) {
        const QString t = QString::fromUcs4(reinterpret_cast<const char32_t*>(letras.constData()) + i, 3);
        if (!r.contains(t))
            r << t;
    }
    return r;
}

// At most this many runs of a typed text are counted, spread over it, to find its rarest.
constexpr int TrigramasContados = 6;
// Counting a run stops here: past it the run is common, and which common one leads matters little.
constexpr int LimiteFrequencia = 200;

// By description: along its index (rows come in order, the first ones without reading the others) unless
// the few rows are found by key or every product is read anyway, where sorting what was found is cheaper
// (the expression keeps the engine off the description index).
QString ordemDescricao(const QString& coluna, bool ordenar) {
    return ordenar ? QStringLiteral("ORDER BY %1 || ''").arg(coluna) : QStringLiteral("ORDER BY ") + coluna;
}

// One run's products along the run's own index by the description it keeps (the products' own order, ties by
// code): the first screen comes without reading the rest of the run.
const char* const OrdemDoTrigrama = "ORDER BY T.TRIGRAMA, T.DESCRICAO, T.CODIGO";

// The search's statement with its values bound, run: rows are fetched as they are read.
std::unique_ptr<Leitura> abrir(Conexao& conexao, const FiltroSql& f, const QString& sql,
                               const Parametros& outros) {
    auto l = std::make_unique<Leitura>(conexao, f.aplicar(sql));
    l->bind(outros).bind(f.parametros()).executar();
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
    const QString descricao = filtro.descricao.trimmed();
    // A search by part that names no description reads every product, as does one of a brand alone. One by
    // code or bar code finds its few rows by their own index: walking the description's to keep them in
    // order would read every product.
    const bool porChave = !filtro.codigo.trimmed().isEmpty() || !filtro.codigoBarras.trimmed().isEmpty();
    bool ordenar = porParte || porChave;
    BuscaParte parte;
    if (!descricao.isEmpty()) {
        if (porParte) {
            parte = buscaParte(descricao);
            ordenar = porChave || !parte.trigrama.isEmpty();
            // By key the few rows found are sorted; otherwise one run is read in order.
            parte.ordenada = !porChave;
        }
        textoDigitado(f, QStringLiteral("P.DESCRICAO"), QStringLiteral("DESCRICAO"), descricao, porParte);
    }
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
                             "FROM %1 LEFT JOIN MARCA M ON M.CODIGO = P.FK_MARCA "
                             "WHERE P.ATIVO = 'S' /*where*/ ")
                      .arg(parte.origem()) +
                  (parte.daOrdemDoTrigrama() ? QString::fromLatin1(OrdemDoTrigrama)
                                             : ordemDescricao(QStringLiteral("P.DESCRICAO"), ordenar)),
              parte.parametros()),
        lerPesquisado};
}

QList<ProdutoVinculado> PesquisaProdutos::vinculo(ColunaVinculo coluna, const QString& texto, bool porParte) {
    return abrirVinculo(coluna, texto, porParte).restantes();
}

LinhasPesquisa<ProdutoVinculado> PesquisaProdutos::abrirVinculo(ColunaVinculo coluna, const QString& texto,
                                                                bool porParte) {
    static const QStringList colunas = {QStringLiteral("P.CODIGO"), QStringLiteral("P.CODBARRA"),
                                        QStringLiteral("P.DESCRICAO")};
    FiltroSql f(colunas);
    const QString t = texto.trimmed();
    bool ordenar = false;
    BuscaParte parte;
    if (!t.isEmpty()) {
        switch (coluna) {
        case ColunaVinculo::Codigo:
            f.condicao(QStringLiteral("CAST(P.CODIGO AS VARCHAR(11)) STARTING WITH :CODIGO"),
                       {{QStringLiteral(":CODIGO"), t.left(10)}});
            break;
        case ColunaVinculo::CodigoBarras:
            textoDigitado(f, QStringLiteral("P.CODBARRA"), QStringLiteral("CODBARRA"), t, false);
            break;
        case ColunaVinculo::Descricao:
            if (porParte) {
                parte = buscaParte(t);
                ordenar = !parte.trigrama.isEmpty();
                parte.ordenada = true;
            }
            textoDigitado(f, QStringLiteral("P.DESCRICAO"), QStringLiteral("DESCRICAO"), t, porParte);
            break;
        }
    }
    const QString ordem = parte.daOrdemDoTrigrama() ? QString::fromLatin1(OrdemDoTrigrama)
                          : coluna == ColunaVinculo::Descricao
                              ? ordemDescricao(QStringLiteral("P.DESCRICAO"), ordenar)
                              : QStringLiteral("ORDER BY ") + colunas.at(static_cast<int>(coluna));
    return {abrir(m_conexao, f,
                  QStringLiteral("SELECT P.CODIGO, P.CODBARRA, P.DESCRICAO, P.GRUPO, P.PR_VENDA FROM %1 "
                                 "/*where*/ ")
                          .arg(parte.origem()) +
                      ordem,
                  parte.parametros()),
            lerVinculado};
}

QString PesquisaProdutos::BuscaParte::origem() const {
    // "+ 0" keeps the engine from reading the runs by product instead.
    if (trigrama.isEmpty())
        return QStringLiteral("PRODUTO P");
    return QStringLiteral("PRODUTO_TRIGRAMA T JOIN PRODUTO P ON P.CODIGO = T.CODIGO + 0 AND T.TRIGRAMA = "
                          "UPPER(CAST(:TRIGRAMA AS VARCHAR(3)))");
}

Parametros PesquisaProdutos::BuscaParte::parametros() const {
    if (trigrama.isEmpty())
        return {};
    return {{QStringLiteral(":TRIGRAMA"), trigrama}};
}

QString pedacoMaisRaro(const QString& texto, const std::function<int(const QString&)>& frequencia) {
    const QStringList todos = trigramasDe(texto);
    if (todos.isEmpty())
        return texto; // one or two characters: a run of their own
    QStringList contados;
    if (todos.size() <= TrigramasContados) {
        contados = todos;
    } else {
        for (int i = 0; i < TrigramasContados; ++i)
            contados << todos.at(i * (todos.size() - 1) / (TrigramasContados - 1));
    }
    const auto maisRaro = [&frequencia](const QString& a, const QString& b) {
        return frequencia(a) < frequencia(b);
    };
    return *std::min_element(contados.cbegin(), contados.cend(), maisRaro);
}

int frequenciaPedaco(Conexao& conexao, const char* tabela, const QString& pedaco) {
    Leitura l(conexao, QStringLiteral("SELECT COUNT(*) FROM (SELECT FIRST %1 1 AS UM FROM %2 "
                                      "WHERE TRIGRAMA = UPPER(CAST(:T AS VARCHAR(3))))")
                           .arg(LimiteFrequencia)
                           .arg(QLatin1String(tabela)));
    l.bind(QStringLiteral(":T"), pedaco).executar();
    return l.proximo() ? l.valor(0).toInt() : 0;
}

PesquisaProdutos::BuscaParte PesquisaProdutos::buscaParte(const QString& texto) {
    return {pedacoMaisRaro(texto, [this](const QString& x) { return frequencia(x); })};
}

int PesquisaProdutos::frequencia(const QString& trigrama) {
    if (const auto i = m_frequencias.constFind(trigrama); i != m_frequencias.constEnd())
        return *i;
    const int n = frequenciaPedaco(m_conexao, "PRODUTO_TRIGRAMA", trigrama);
    m_frequencias.insert(trigrama, n);
    return n;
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

} // namespace ortaga::catalogo
