/*
 * Searches, counts and pages the product list, and deletes, copies and completes products. A
 * search reads the company's settings and then takes one of several routes to the rows: the
 * general statement built by consulta or, when the company searches by part, statements that start
 * from tables holding short pieces of the texts. The piece tables only narrow the candidates; each
 * route still matches the whole typed text. Row counts cached in m_frequencias choose the piece
 * and the route, so they affect speed and not the result. The methods that write open their own
 * transaction and commit last.
 */
#include "ListaProdutos.h"

#include "CatalogoInterno.h"
#include "Leitura.h"
#include "Numerador.h"
#include "PesquisaProdutos.h"
#include "Produtos.h"

#include <QSqlRecord>

#include <limits>

namespace ortaga::catalogo {

namespace {

// "%" and "_" typed match themselves.
QString escapar(const QString& texto) {
    // A backslash goes before each wildcard and before the backslash itself, so "50%_a" becomes
    // "50\%\_a". A LIKE that receives this text must declare the backslash as its ESCAPE
    // character. Text for STARTING WITH goes in unescaped, as that operator has no wildcards.
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            r += QLatin1Char('\\');
        r += c;
    }
    return r;
}

// A typed number: the comma is the decimal point; anything else finds nothing.
std::optional<QString> numeroDigitado(const QString& texto) {
    QString t = texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    // The text is checked as a number but returned as text: "12,5" comes back as "12.5", and the
    // statement casts it to NUMERIC(18,6).
    if (!Decimal<6>::parse(t))
        return std::nullopt;
    return t;
}

// A bound value takes the size of the column it is compared with and is cut to it: a text longer than the
// shortest column searched by part (the barcode and the reference, 20) is cast to its own length. Shorter
// ones stay plain, which the engine matches faster.
QString textoInteiro(QString sql, const QString& texto) {
    // The 2 stands for the % on either side of a search by part, so 18 plain characters leave the
    // statement unchanged and 19 bring in the casts.
    if (escapar(texto).size() + 2 <= 20)
        return sql;
    // Each entry is an operator followed by a three-character parameter name: "LIKE :P1" turns
    // into "LIKE CAST(:P1 AS VARCHAR(8191))". A comparison that already has its cast does not
    // match these texts, so it is not wrapped twice. A new condition on the typed text has to use
    // one of these forms, or carry its own cast, to take long texts.
    for (const char* valor : {"LIKE :P1", "STARTING WITH :P1", "STARTING WITH :P2", "STARTING WITH :P3"}) {
        const QString v = QLatin1String(valor);
        sql.replace(v, v.chopped(3) + QStringLiteral("CAST(") + v.right(3) +
                           QStringLiteral(" AS VARCHAR(8191))"));
    }
    return sql;
}

// The order of the columns is a contract with lerLinha, which reads them by position from 0 to 25.
// The text must begin with SELECT, whose six characters the paging code replaces, and end with a
// space, because clauses are glued on behind it. GRUPO_SL gives the group's description its own
// name, which contar needs when it wraps the statement in a derived table beside the product's
// DESCRICAO.
#define ORTAGA_COLUNAS_LISTA                                                                                 \
    "SELECT PRO.CODIGO, PRO.REFERENCIA, PRO.CODBARRA, PRO.DESCRICAO, GR.DESCRICAO GRUPO_SL, "                \
    "PRO.LOCALIZACAO, "                                                                                      \
    "PRO.PR_VENDA, PRO.PR_CUSTO, PRO.QTD_ATUAL, PRO.QTD_MIN, PRO.QTD_FISCAL, PRO.UNIDADE, PRO.NCM, "         \
    "PRO.CEST, "                                                                                             \
    "PRO.CFOP, PRO.CSTICMS, PRO.CSOSN, PRO.SITUACAO_TRIBUTARIA, PRO.ALIQ_ICM, PRO.CSTS, PRO.IAT, PRO.IPPT, " \
    "PRO.TIPO, PRO.PRODUTO_PESADO, PRO.COMPOSICAO, PRO.TIPO_ALIMENTO "

// Ends inside the WHERE clause, so further conditions follow with AND. contar cuts exactly this
// text off the front, so consulta has to leave it untouched as the beginning.
const char* const SelectLista = ORTAGA_COLUNAS_LISTA
    "FROM PRODUTO PRO LEFT JOIN GRUPO GR ON GR.CODIGO = PRO.GRUPO WHERE PRO.EMPRESA = :EMPRESA";
const char* const ColunasLista = ORTAGA_COLUNAS_LISTA;
#undef ORTAGA_COLUNAS_LISTA

// The pieces' tables. "+ 0" keeps the engine from reading the pieces by product instead.
const char* const PedacosDescricao = "PRODUTO_TRIGRAMA";
const char* const PedacosReferencia = "PRODUTO_TRIGRAMA_REFERENCIA";
const char* const PedacosLocalizacao = "PRODUTO_TRIGRAMA_LOCALIZACAO";
// %1 is the piece table. With one piece fixed, a statement reads that piece's rows and then the
// products they point to.
const char* const DePedacos = "FROM %1 T JOIN PRODUTO PRO ON PRO.CODIGO = T.CODIGO + 0 AND T.TRIGRAMA = "
                              "UPPER(CAST(:PEDACO AS VARCHAR(3))) ";
// The three disjoint parts of a search by part: the description holds the text; only the reference; only the
// barcode (from its start).
const char* const NaDescricao = " AND PRO.DESCRICAO LIKE :P1 ESCAPE '\\'";
// The parts must not overlap, because the list merges them and the count adds them up without
// removing repeats. A product with the text in both fields belongs to the description's part.
const char* const SoNaReferencia = " AND PRO.REFERENCIA LIKE :P1 ESCAPE '\\' AND "
                                   "PRO.DESCRICAO NOT LIKE :P1 ESCAPE '\\'";
// A NULL reference needs its own test: NOT LIKE on NULL is not true, and the product would drop
// out of this part.
const char* const SoNoCodigoBarras =
    " AND PRO.CODBARRA STARTING WITH :P2 AND PRO.DESCRICAO NOT LIKE CAST(:P1 AS "
    "VARCHAR(8191)) ESCAPE '\\' AND "
    "(PRO.REFERENCIA IS NULL OR PRO.REFERENCIA NOT LIKE :P1 ESCAPE '\\')";
// Longest reference: a longer text can only be in the description or the barcode.
constexpr int TamanhoReferencia = 20;
// Barcodes starting with the text counted up to this: that many are read along the description instead.
constexpr int LimiteCodigoBarras = 200;
// Products that may hold a text, up to which a search by part in another order sorts them: more of them fill
// a page sooner along the column's index (each column has one in either direction).
constexpr int LimiteCandidatos = 1000;
// The pieces' rows counted up to this to choose the rarest for the description's order: the frequencies
// stop too soon to tell common pieces apart.
constexpr int LimiteEscolhaPedaco = 8000;

// The status tab and the group.
void filtrosFixos(const FiltroLista& filtro, QString& sql, Parametros& p) {
    // Appends to a statement already inside its WHERE clause. Any other status adds no condition,
    // and a group of 0 or less means all groups. The parameter is added together with its
    // condition, so text and values stay in agreement.
    if (filtro.situacao == SituacaoLista::Ativos)
        sql += QStringLiteral(" AND PRO.ATIVO = 'S'");
    else if (filtro.situacao == SituacaoLista::Inativos)
        sql += QStringLiteral(" AND PRO.ATIVO = 'N'");
    if (filtro.grupo > 0) {
        sql += QStringLiteral(" AND PRO.GRUPO = :GRUPO");
        p.push_back({QStringLiteral(":GRUPO"), filtro.grupo});
    }
}

// Gives the ORDER BY expression, or an empty text for a column without an order, which consulta
// takes as no ORDER BY. The names come from this fixed list, so they can be pasted into a
// statement.
QString ordem(ColunaLista c) {
    switch (c) {
    case ColunaLista::Codigo:
        return QStringLiteral("PRO.CODIGO");
    case ColunaLista::Referencia:
        return QStringLiteral("PRO.REFERENCIA");
    case ColunaLista::CodigoBarras:
        return QStringLiteral("PRO.CODBARRA");
    case ColunaLista::Descricao:
        return QStringLiteral("PRO.DESCRICAO");
    case ColunaLista::Grupo:
        return QStringLiteral("GR.DESCRICAO");
    case ColunaLista::Localizacao:
        return QStringLiteral("PRO.LOCALIZACAO");
    case ColunaLista::Preco:
        return QStringLiteral("PRO.PR_VENDA");
    case ColunaLista::Estoque:
        return QStringLiteral("PRO.QTD_ATUAL");
    case ColunaLista::QtdFiscal:
        return QStringLiteral("PRO.QTD_FISCAL");
    default:
        return {};
    }
}

QString t(const QVariant& v) {
    return v.toString().trimmed();
}

// A template because rows come from two cursor types, Consulta and Leitura, both read through
// valor(index). The indexes follow ORTAGA_COLUNAS_LISTA; a column inserted in the middle there
// shifts all those after it. Text is trimmed here, which is why Fluxo keeps the description a
// second time as stored.
template <class Linha> LinhaProduto lerLinha(const Linha& c) {
    LinhaProduto l;
    l.codigo = c.valor(0).toInt();
    l.referencia = t(c.valor(1));
    l.codigoBarras = t(c.valor(2));
    l.descricao = t(c.valor(3));
    l.grupo = t(c.valor(4));
    l.localizacao = t(c.valor(5));
    l.precoVenda = paraMoeda(c.valor(6));
    l.precoCusto = paraMoeda(c.valor(7));
    l.estoque = quantidadeDe(c.valor(8));
    l.estoqueMinimo = quantidadeDe(c.valor(9));
    l.estoqueFiscal = quantidadeDe(c.valor(10));
    l.unidade = t(c.valor(11));
    l.ncm = t(c.valor(12));
    l.cest = t(c.valor(13));
    l.cfop = t(c.valor(14));
    l.cstIcms = t(c.valor(15));
    l.csosn = t(c.valor(16));
    l.situacaoTributaria = t(c.valor(17));
    l.aliqIcms = t(c.valor(18));
    l.csts = t(c.valor(19));
    l.iat = t(c.valor(20));
    l.ippt = t(c.valor(21));
    l.tipo = t(c.valor(22));
    l.pesavel = marcado(c.valor(23));
    l.composicao = marcado(c.valor(24));
    l.tipoAlimento = t(c.valor(25));
    return l;
}

// Every row of a list statement already run.
template <class Cursor> QList<LinhaProduto> lerLinhas(Cursor& c) {
    QList<LinhaProduto> r;
    while (c.proximo())
        r.append(lerLinha(c));
    return r;
}

} // namespace

ListaProdutos::ListaProdutos(Conexao& conexao, const Sessao& sessao, ListaReferenciasProduto referencias)
    : m_conexao(conexao), m_sessao(sessao), m_referencias(std::move(referencias)) {}

// Reads the session's company or, when the session has none, the one with the lowest code.
EmpresaLista ListaProdutos::empresa() {
    Consulta c(m_conexao,
               m_sessao.empresa > 0
                   ? QStringLiteral("SELECT CODIGO, UF, CRT, PESQUISA_POR_PARTE, EXIBE_ESTOQUE_FISCAL "
                                    "FROM EMPRESA WHERE CODIGO = :C")
                   : QStringLiteral("SELECT FIRST 1 CODIGO, UF, CRT, PESQUISA_POR_PARTE, "
                                    "EXIBE_ESTOQUE_FISCAL FROM EMPRESA ORDER BY CODIGO"));
    if (m_sessao.empresa > 0)
        c.bind(QStringLiteral(":C"), m_sessao.empresa);
    c.executar();
    EmpresaLista e;
    // Set before the read, so a session company that is not in the table still yields its own
    // code, with the other settings left at their defaults.
    e.codigo = m_sessao.empresa;
    if (c.proximo()) {
        e.codigo = static_cast<int>(c.inteiro(QStringLiteral("CODIGO")));
        e.uf = c.texto(QStringLiteral("UF")).trimmed();
        e.crt = static_cast<int>(c.inteiro(QStringLiteral("CRT")));
        e.pesquisaPorParte = c.texto(QStringLiteral("PESQUISA_POR_PARTE")).trimmed() == QLatin1String("S");
        e.exibeEstoqueFiscal =
            c.texto(QStringLiteral("EXIBE_ESTOQUE_FISCAL")).trimmed() == QLatin1String("S");
    }
    return e;
}

// The statement has no company condition, so the active groups of all companies are returned.
QList<GrupoLista> ListaProdutos::grupos() {
    Consulta c(m_conexao,
               QStringLiteral("SELECT CODIGO, DESCRICAO FROM GRUPO WHERE ATIVO = 'S' ORDER BY DESCRICAO"));
    // The rows are read once from start to end, so Qt need not keep them for moving back.
    c.query().setForwardOnly(true);
    c.executar();
    QList<GrupoLista> r;
    while (c.proximo())
        r.append(
            {static_cast<int>(c.inteiro(QStringLiteral("CODIGO"))), c.texto(QStringLiteral("DESCRICAO"))});
    return r;
}

// Builds the general statement and its parameters. An empty optional means that the typed text
// cannot match the chosen column, such as letters in a price search; the callers then answer with
// no rows and do not ask the database.
std::optional<std::pair<QString, Parametros>> ListaProdutos::consulta(const FiltroLista& filtro,
                                                                      const EmpresaLista& e) {
    // With this prefix LIKE finds the text anywhere in the field; without it, at the start.
    const QString parte = e.pesquisaPorParte ? QStringLiteral("%") : QString();
    QString sql = QString::fromLatin1(SelectLista);
    Parametros p{{QStringLiteral(":EMPRESA"), e.codigo}};
    const QString texto = filtro.texto;
    // Serves the numeric columns: blank text adds no condition and succeeds, a number adds a lower
    // limit, anything else fails. Searching the price for "12,5" lists products from 12.5 upward.
    const auto numero = [&](const QString& coluna) {
        if (texto.trimmed().isEmpty())
            return true;
        const auto n = numeroDigitado(texto);
        if (!n)
            return false;
        sql += QStringLiteral(" AND %1 >= CAST(:N AS NUMERIC(18,6))").arg(coluna);
        p.push_back({QStringLiteral(":N"), *n});
        return true;
    };
    switch (filtro.coluna) {
    case ColunaLista::Codigo:
        if (!texto.trimmed().isEmpty()) {
            bool ok = false;
            // Parsed wider than int and then checked against its range, so 3000000000 finds
            // nothing and is not turned into another code by the cast below.
            const qlonglong n = texto.trimmed().toLongLong(&ok);
            if (!ok || n < 0 || n > std::numeric_limits<int>::max())
                return std::nullopt;
            sql += QStringLiteral(" AND PRO.CODIGO = :N");
            p.push_back({QStringLiteral(":N"), static_cast<int>(n)});
        }
        break;
    case ColunaLista::Referencia:
    case ColunaLista::CodigoBarras:
    case ColunaLista::Descricao:
        if (!texto.isEmpty() && parte.isEmpty()) {
            // From the start: each column by its own index.
            sql += QStringLiteral(" AND (PRO.REFERENCIA STARTING WITH :P1 OR PRO.CODBARRA STARTING WITH :P2 "
                                  "OR PRO.DESCRICAO STARTING WITH :P3)");
            p.push_back({QStringLiteral(":P1"), texto});
            p.push_back({QStringLiteral(":P2"), texto});
            p.push_back({QStringLiteral(":P3"), texto});
        } else if (!texto.isEmpty()) {
            // The pattern for :P1 is escaped and wrapped, so "50%" becomes "%50\%%". The barcode
            // is matched from its start even in a search by part, and takes the text as typed.
            sql += QStringLiteral(" AND (PRO.REFERENCIA LIKE :P1 ESCAPE '\\' OR "
                                  "PRO.CODBARRA STARTING WITH :P2 "
                                  "OR PRO.DESCRICAO LIKE :P1 ESCAPE '\\')");
            p.push_back({QStringLiteral(":P1"), parte + escapar(texto) + QLatin1Char('%')});
            p.push_back({QStringLiteral(":P2"), texto});
        }
        break;
    case ColunaLista::Grupo:
        // Also hides products whose group row is gone.
        sql += QStringLiteral(" AND GR.DESCRICAO STARTING WITH :P1");
        p.push_back({QStringLiteral(":P1"), texto});
        break;
    case ColunaLista::Localizacao:
        // This condition stands even without text. LIKE is not true for NULL, so products with no
        // location recorded are left out when this column is chosen.
        sql += QStringLiteral(" AND PRO.LOCALIZACAO LIKE :P1 ESCAPE '\\'");
        p.push_back({QStringLiteral(":P1"), parte + escapar(texto) + QLatin1Char('%')});
        break;
    case ColunaLista::Preco:
        if (!numero(QStringLiteral("PRO.PR_VENDA")))
            return std::nullopt;
        break;
    case ColunaLista::Estoque:
        if (!numero(QStringLiteral("PRO.QTD_ATUAL")))
            return std::nullopt;
        break;
    default:
        break;
    }
    // Has to come after the search condition and before ORDER BY, which closes the statement.
    filtrosFixos(filtro, sql, p);
    if (const QString o = ordem(filtro.coluna); filtro.ordenar && !o.isEmpty()) {
        sql += QStringLiteral(" ORDER BY ") + o + (filtro.decrescente ? u(" DESC") : u(" ASC"));
        // Descending, these are read along their indexes with the key: ties by key, as from the pieces.
        if (filtro.decrescente &&
            (filtro.coluna == ColunaLista::Referencia || filtro.coluna == ColunaLista::CodigoBarras ||
             filtro.coluna == ColunaLista::Descricao))
            sql += QStringLiteral(", PRO.CODIGO DESC");
    }
    return std::make_pair(sql, p);
}

// Counts through the piece tables when the filter allows it and through the general statement
// otherwise. pedacos and porPedacosDaLocalizacao accept different columns, so at most one of them
// applies.
int ListaProdutos::contar(const FiltroLista& filtro) {
    const EmpresaLista e = empresa();
    if (const auto p = pedacos(filtro, e))
        return contarPorPedacos(*p, filtro, e);
    if (porPedacosDaLocalizacao(filtro, e))
        return contarPorLocalizacao(filtro, e);
    // Sorting rows that are only counted is wasted work, so a copy of the filter drops the order.
    FiltroLista semOrdem = filtro;
    semOrdem.ordenar = false;
    const auto q = consulta(semOrdem, e);
    if (!q)
        return 0;
    // Only the group's column needs the group joined to be counted.
    const QString cabeca = QString::fromLatin1(SelectLista);
    // The front of the statement is exchanged for a plain COUNT and everything after SelectLista
    // is kept. For the group's column the condition names GR, so the whole statement is counted as
    // a derived table.
    const QString sql =
        filtro.coluna != ColunaLista::Grupo && q->first.startsWith(cabeca)
            ? QStringLiteral("SELECT COUNT(*) FROM PRODUTO PRO WHERE PRO.EMPRESA = :EMPRESA") +
                  q->first.mid(cabeca.size())
            : QStringLiteral("SELECT COUNT(*) FROM (") + q->first + QLatin1Char(')');
    Consulta c(m_conexao, textoInteiro(sql, filtro.texto));
    c.bind(q->second).executar();
    return c.proximo() ? c.valor(0).toInt() : 0;
}

// Chooses the route to the page. `primeiro` is the number of rows to skip and `quantos` the page
// size, where 0 or less means no limit. Without an order, the general statement is used even for a
// search by part.
QList<LinhaProduto> ListaProdutos::listar(const FiltroLista& filtro, int primeiro, int quantos) {
    const EmpresaLista e = empresa();
    if (porPedacosDaLocalizacao(filtro, e) && filtro.ordenar)
        return listarPorLocalizacao(filtro, e, primeiro, quantos);
    if (auto p = pedacos(filtro, e); p && filtro.ordenar) {
        // Along the pieces the rows come in description order, either way.
        if (filtro.coluna == ColunaLista::Descricao) {
            escolherPedacos(*p, LimiteEscolhaPedaco);
            return listarPorPedacos(*p, filtro, e, primeiro, quantos);
        }
        // Another order: a text held by few products sorts those; a common one fills a page soon along the
        // column's index, as before.
        if (candidatos(*p, LimiteCandidatos) <= LimiteCandidatos)
            return listarCandidatos(*p, filtro, e, primeiro, quantos);
    }
    return listarPelaConsulta(filtro, e, primeiro, quantos);
}

QList<LinhaProduto> ListaProdutos::listarPelaConsulta(const FiltroLista& filtro, const EmpresaLista& e,
                                                      int primeiro, int quantos) {
    auto q = consulta(filtro, e);
    if (!q)
        return {};
    QString sql = q->first;
    // Replaces the word SELECT, giving "SELECT FIRST 50 SKIP 100" for the third page of 50.
    // Firebird expects these right after SELECT, so the statement must begin with that word. A
    // negative `primeiro` counts as 0.
    if (quantos > 0)
        sql.replace(0, 6, QStringLiteral("SELECT FIRST %1 SKIP %2").arg(quantos).arg(qMax(0, primeiro)));
    else if (primeiro > 0)
        sql.replace(0, 6, QStringLiteral("SELECT SKIP %1").arg(primeiro));
    Consulta c(m_conexao, textoInteiro(sql, filtro.texto));
    c.query().setForwardOnly(true);
    c.bind(q->second).executar();
    return lerLinhas(c);
}

PaginaLista ListaProdutos::pagina(const FiltroLista& filtro, int quantos) {
    PaginaLista r;
    r.linhas = listar(filtro, 0, quantos);
    // Reading began at row 0, so a page that is not full holds the complete result and its size is
    // the total, with no count run. Asking for 50 and getting 37 sets the total to 37; getting 50
    // leaves it untouched, as more rows may follow.
    if (quantos <= 0 || r.linhas.size() < quantos)
        r.total = static_cast<int>(r.linhas.size());
    return r;
}

// Caches the frequency of a piece for the life of the object. contagemAte shares the hash but
// starts its keys with "ate" and its limit, so the two kinds of count do not mix. A count that has
// gone out of date can lead to a slower route, not to wrong rows.
int ListaProdutos::frequencia(const char* tabela, const QString& pedaco) {
    const QString chave = QLatin1String(tabela) + QLatin1Char('|') + pedaco;
    if (const auto i = m_frequencias.constFind(chave); i != m_frequencias.constEnd())
        return *i;
    const int n = frequenciaPedaco(m_conexao, tabela, pedaco);
    m_frequencias.insert(chave, n);
    return n;
}

// Returns the pieces to search with, or nothing when the filter is not a search by part on the
// reference, barcode or description. These three columns share one search: the text is looked for
// in all three fields, and the chosen column sets the order.
std::optional<ListaProdutos::Pedacos> ListaProdutos::pedacos(const FiltroLista& filtro,
                                                             const EmpresaLista& e) {
    if (!e.pesquisaPorParte || filtro.texto.isEmpty())
        return std::nullopt;
    if (filtro.coluna != ColunaLista::Referencia && filtro.coluna != ColunaLista::CodigoBarras &&
        filtro.coluna != ColunaLista::Descricao)
        return std::nullopt;
    Pedacos p;
    p.texto = filtro.texto;
    p.padrao = QLatin1Char('%') + escapar(filtro.texto) + QLatin1Char('%');
    p.descricao =
        pedacoMaisRaro(filtro.texto, [this](const QString& x) { return frequencia(PedacosDescricao, x); });
    // For a text longer than a reference can be, p.referencia stays empty, which the other methods
    // take as a sign to leave the reference out.
    if (filtro.texto.size() <= TamanhoReferencia)
        p.referencia = pedacoMaisRaro(filtro.texto,
                                      [this](const QString& x) { return frequencia(PedacosReferencia, x); });
    return p;
}

namespace {

// One part of a search by part, read in (description, code) order, ascending or descending.
struct Fluxo {
    std::unique_ptr<Leitura> leitura;
    std::optional<LinhaProduto> atual;
    QString descricao; // as stored, for the order
    bool decrescente = false;

    // Moves to the next row and keeps it in `atual`. At the end `atual` is left empty and the
    // reader is released; a further call changes nothing.
    void avancar() {
        atual.reset();
        if (leitura && leitura->proximo()) {
            atual = lerLinha(*leitura);
            descricao = leitura->valor(3).toString();
        } else {
            leitura.reset();
        }
    }
    // Both streams must have a current row. The ranking has to agree with the statements' ORDER
    // BY, description and then code, or the merged page comes out of order. With equal
    // descriptions, code 7 goes before 9 ascending and after it descending.
    bool antes(const Fluxo& o) const {
        int c = descricao.compare(o.descricao);
        if (c == 0)
            c = atual->codigo < o.atual->codigo ? -1 : (atual->codigo > o.atual->codigo ? 1 : 0);
        return decrescente ? c > 0 : c < 0;
    }
};

} // namespace

// Merges up to three sorted streams, one for each disjoint part of the search, and stops once the
// page is full. The stream statements have no row limit, since it is not known beforehand how many
// rows of the page each part supplies.
QList<LinhaProduto> ListaProdutos::listarPorPedacos(const Pedacos& p, const FiltroLista& filtro,
                                                    const EmpresaLista& e, int primeiro, int quantos) {
    Parametros base{{QStringLiteral(":EMPRESA"), e.codigo}, {QStringLiteral(":P1"), p.padrao}};
    QString fixos;
    filtrosFixos(filtro, fixos, base);
    const QString grupo =
        QStringLiteral("LEFT JOIN GRUPO GR ON GR.CODIGO = PRO.GRUPO WHERE PRO.EMPRESA = :EMPRESA");
    // Copied after filtrosFixos has run, so these parameters include :GRUPO when a group is
    // chosen. The copies made further down depend on the same order.
    Parametros comBarras = base;
    comBarras.push_back({QStringLiteral(":P2"), p.texto});
    // Many barcodes start with the text (digits typed): the description's index finds a page of them sooner
    // than sorting them all.
    {
        // The count stops at the limit, so reaching it means that many barcodes or more.
        if (codigosBarras(p.texto) >= LimiteCodigoBarras)
            return listarPelaConsulta(filtro, e, primeiro, quantos);
    }
    // Starts a stream and reads its first row at once, because the merge compares current rows
    // from its first round.
    const auto abrir = [&](const QString& sql, const Parametros& valores) {
        Fluxo f;
        f.decrescente = filtro.decrescente;
        f.leitura = std::make_unique<Leitura>(m_conexao, textoInteiro(sql, p.texto));
        f.leitura->bind(valores).executar();
        f.avancar();
        return f;
    };
    const QString colunas = QString::fromLatin1(ColunasLista);
    const auto dePedacos = [&](const char* tabela) {
        return QString::fromLatin1(DePedacos).arg(QLatin1String(tabela));
    };
    const QString sentido = filtro.decrescente ? u(" DESC") : QString();
    // The piece is the same in all rows of a statement, so the effective order is description and
    // then code, as Fluxo::antes expects. The direction goes on all three terms.
    const QString ordemPedacos =
        QStringLiteral(" ORDER BY T.TRIGRAMA%1, T.DESCRICAO%1, T.CODIGO%1").arg(sentido);
    std::vector<Fluxo> fluxos;
    Parametros pedacoDescricao = base;
    pedacoDescricao.push_back({QStringLiteral(":PEDACO"), p.descricao});
    fluxos.push_back(abrir(colunas + dePedacos(PedacosDescricao) + grupo + QLatin1String(NaDescricao) +
                               fixos + ordemPedacos,
                           pedacoDescricao));
    if (!p.referencia.isEmpty()) {
        Parametros pedacoReferencia = base;
        pedacoReferencia.push_back({QStringLiteral(":PEDACO"), p.referencia});
        fluxos.push_back(abrir(colunas + dePedacos(PedacosReferencia) + grupo +
                                   QLatin1String(SoNaReferencia) + fixos + ordemPedacos,
                               pedacoReferencia));
    }
    // The few barcodes that start with the text, sorted.
    fluxos.push_back(abrir(colunas + QStringLiteral("FROM PRODUTO PRO ") + grupo +
                               QLatin1String(SoNoCodigoBarras) + fixos +
                               QStringLiteral(" ORDER BY PRO.DESCRICAO || ''%1, PRO.CODIGO%1").arg(sentido),
                           comBarras));
    QList<LinhaProduto> r;
    // Skipping is done on the merged rows, since the rows before the page are spread over the
    // streams. With `primeiro` 100 and `quantos` 50, 150 rows are taken and the first 100 dropped.
    int pular = qMax(0, primeiro);
    for (;;) {
        Fluxo* menor = nullptr;
        // Finds the stream whose current row comes first; a finished stream has no `atual` and is
        // passed over. A product is in one part only, so it does not come up again from another
        // stream.
        for (Fluxo& f : fluxos)
            if (f.atual && (!menor || f.antes(*menor)))
                menor = &f;
        // Ends when the streams are used up or the page is full. Without a page size it reads to
        // the end.
        if (!menor || (quantos > 0 && r.size() >= quantos))
            break;
        if (pular > 0)
            --pular;
        else
            r.append(*menor->atual);
        menor->avancar();
    }
    return r;
}

// The location has its own piece table and is searched in one field alone, so it is kept apart
// from the three-field search of pedacos.
bool ListaProdutos::porPedacosDaLocalizacao(const FiltroLista& filtro, const EmpresaLista& e) const {
    return e.pesquisaPorParte && filtro.coluna == ColunaLista::Localizacao && !filtro.texto.isEmpty();
}

// Fills v and returns the statement from FROM onwards, without an order, so that the list and the
// count put their own beginning before the same conditions. Whatever v held before is replaced.
QString ListaProdutos::deLocalizacao(const FiltroLista& filtro, const EmpresaLista& e, Parametros& v) {
    // The products of the rarest piece, matched with the whole text: first on the piece's copy of the
    // location, so that the others are left before their product is read.
    const QString pedaco = pedacoMaisRaro(filtro.texto, [this](const QString& x) {
        // Pieces with more rows than the limit all count as 8001 and tie; rarer ones are told
        // apart by their exact number.
        return contagemAte(PedacosLocalizacao, x, LimiteEscolhaPedaco);
    });
    v = {{QStringLiteral(":EMPRESA"), e.codigo},
         {QStringLiteral(":P1"), QLatin1Char('%') + escapar(filtro.texto) + QLatin1Char('%')},
         {QStringLiteral(":PEDACO"), pedaco}};
    QString sql =
        QString::fromLatin1(DePedacos).arg(QLatin1String(PedacosLocalizacao)) +
        QStringLiteral("LEFT JOIN GRUPO GR ON GR.CODIGO = PRO.GRUPO WHERE T.LOCALIZACAO LIKE :P1 ESCAPE '\\' "
                       "AND PRO.EMPRESA = :EMPRESA AND PRO.LOCALIZACAO LIKE :P1 ESCAPE '\\'");
    filtrosFixos(filtro, sql, v);
    return sql;
}

QList<LinhaProduto> ListaProdutos::listarPorLocalizacao(const FiltroLista& filtro, const EmpresaLista& e,
                                                        int primeiro, int quantos) {
    Parametros v;
    const QString de = deLocalizacao(filtro, e, v);
    QString sql = QString::fromLatin1(ColunasLista);
    if (quantos > 0)
        sql.replace(0, 6, QStringLiteral("SELECT FIRST %1 SKIP %2").arg(quantos).arg(qMax(0, primeiro)));
    else if (primeiro > 0)
        sql.replace(0, 6, QStringLiteral("SELECT SKIP %1").arg(primeiro));
    // Along the piece's index in (location, code) order, either way.
    const QString sentido = filtro.decrescente ? u(" DESC") : QString();
    sql += de + QStringLiteral(" ORDER BY T.TRIGRAMA%1, T.LOCALIZACAO%1, T.CODIGO%1").arg(sentido);
    Leitura c(m_conexao, textoInteiro(sql, filtro.texto));
    c.bind(v).executar();
    return lerLinhas(c);
}

// Shares deLocalizacao with the list, so the total and the rows follow the same conditions.
int ListaProdutos::contarPorLocalizacao(const FiltroLista& filtro, const EmpresaLista& e) {
    Parametros v;
    const QString de = deLocalizacao(filtro, e, v);
    Leitura c(m_conexao, textoInteiro(QStringLiteral("SELECT COUNT(*) ") + de, filtro.texto));
    c.bind(v).executar();
    return c.proximo() ? c.valor(0).toInt() : 0;
}

// Counts the barcodes that start with the text, stopping at LimiteCodigoBarras. It covers all
// companies and ignores the filter, because the number serves to choose a route and is not shown
// as a result.
int ListaProdutos::codigosBarras(const QString& texto) {
    Leitura n(m_conexao, textoInteiro(QStringLiteral("SELECT COUNT(*) FROM (SELECT FIRST %1 1 AS UM FROM "
                                                     "PRODUTO WHERE CODBARRA STARTING WITH :P2)")
                                          .arg(LimiteCodigoBarras),
                                      texto));
    n.bind(QStringLiteral(":P2"), texto).executar();
    return n.proximo() ? n.valor(0).toInt() : 0;
}

// Counts a piece's rows but stops one past `limite`: the answer is exact up to the limit, and
// `limite` + 1 means more than that. With a limit of 1000, a piece found in 5000 rows gives 1001.
// The limit is part of the cache key, since the same piece counted to another limit may give
// another number.
int ListaProdutos::contagemAte(const char* tabela, const QString& pedaco, int limite) {
    const QString chave =
        QStringLiteral("ate%1|").arg(limite) + QLatin1String(tabela) + QLatin1Char('|') + pedaco;
    if (const auto i = m_frequencias.constFind(chave); i != m_frequencias.constEnd())
        return *i;
    Leitura l(m_conexao, QStringLiteral("SELECT COUNT(*) FROM (SELECT FIRST %1 1 AS UM FROM %2 "
                                        "WHERE TRIGRAMA = UPPER(CAST(:T AS VARCHAR(3))))")
                             .arg(limite + 1)
                             .arg(QLatin1String(tabela)));
    l.bind(QStringLiteral(":T"), pedaco).executar();
    const int n = l.proximo() ? l.valor(0).toInt() : 0;
    m_frequencias.insert(chave, n);
    return n;
}

// Replaces the pieces chosen by pedacos, using counts that reach further. An empty reference piece
// stays empty, because the text is too long for that field.
void ListaProdutos::escolherPedacos(Pedacos& p, int limite) {
    p.descricao =
        pedacoMaisRaro(p.texto, [&](const QString& x) { return contagemAte(PedacosDescricao, x, limite); });
    if (!p.referencia.isEmpty())
        p.referencia = pedacoMaisRaro(
            p.texto, [&](const QString& x) { return contagemAte(PedacosReferencia, x, limite); });
}

// Estimates how many products a search by part has to look at, and leaves the rarest pieces in p
// for listarCandidatos. A product found in two fields is counted twice, which an estimate can
// bear. For example, 600 rows by description, 250 by reference and 200 barcodes give 1050, over
// the limit of 1000, so listar turns to the general statement.
int ListaProdutos::candidatos(Pedacos& p, int limite) {
    // The pieces' rows counted up to the limit (the frequencies that chose them stop much sooner).
    const auto ate = [this, limite](const char* tabela, const QString& pedaco) {
        return contagemAte(tabela, pedaco, limite);
    };
    // The rarest pieces by these counts: the frequencies stop too soon to tell common pieces apart.
    p.descricao = pedacoMaisRaro(p.texto, [&](const QString& x) { return ate(PedacosDescricao, x); });
    int n = ate(PedacosDescricao, p.descricao);
    // Once past the limit the answer is known, so the remaining counts are not run.
    if (n <= limite && !p.referencia.isEmpty()) {
        p.referencia = pedacoMaisRaro(p.texto, [&](const QString& x) { return ate(PedacosReferencia, x); });
        n += ate(PedacosReferencia, p.referencia);
    }
    return n <= limite ? n + codigosBarras(p.texto) : n;
}

QList<LinhaProduto> ListaProdutos::listarCandidatos(const Pedacos& p, const FiltroLista& filtro,
                                                    const EmpresaLista& e, int primeiro, int quantos) {
    // The products of the rarest pieces and those whose barcode starts with the text, each once, matched
    // with the whole statement's condition and sorted; ties by code.
    Parametros v{{QStringLiteral(":EMPRESA"), e.codigo},
                 {QStringLiteral(":P1"), p.padrao},
                 {QStringLiteral(":P2"), p.texto},
                 {QStringLiteral(":PEDACO"), p.descricao}};
    // Collects product codes alone. UNION removes repeats, so a product reached by its
    // description, its reference and its barcode is joined once; UNION ALL would list it three
    // times.
    QString chaves =
        QStringLiteral("SELECT CODIGO FROM %1 WHERE TRIGRAMA = UPPER(CAST(:PEDACO AS VARCHAR(3)))")
            .arg(QLatin1String(PedacosDescricao));
    if (!p.referencia.isEmpty()) {
        chaves += QStringLiteral(" UNION SELECT CODIGO FROM %1 WHERE TRIGRAMA = "
                                 "UPPER(CAST(:PEDACO_REF AS VARCHAR(3)))")
                      .arg(QLatin1String(PedacosReferencia));
        v.push_back({QStringLiteral(":PEDACO_REF"), p.referencia});
    }
    chaves += QStringLiteral(" UNION SELECT CODIGO FROM PRODUTO WHERE CODBARRA STARTING WITH :P2");
    QString sql = QString::fromLatin1(ColunasLista);
    if (quantos > 0)
        sql.replace(0, 6, QStringLiteral("SELECT FIRST %1 SKIP %2").arg(quantos).arg(qMax(0, primeiro)));
    else if (primeiro > 0)
        sql.replace(0, 6, QStringLiteral("SELECT SKIP %1").arg(primeiro));
    // A piece shows only that part of the text is present: a product with "ABC" can be a candidate
    // for "ABCD" and has to fail here. The whole condition is therefore tested on the product
    // itself.
    sql += QStringLiteral("FROM (") + chaves +
           QStringLiteral(") K JOIN PRODUTO PRO ON PRO.CODIGO = K.CODIGO LEFT JOIN GRUPO GR ON GR.CODIGO = "
                          "PRO.GRUPO WHERE PRO.EMPRESA = :EMPRESA AND (PRO.REFERENCIA LIKE CAST(:P1 AS "
                          "VARCHAR(8191)) ESCAPE '\\' "
                          "OR PRO.CODBARRA STARTING WITH :P2 OR PRO.DESCRICAO LIKE "
                          ":P1 ESCAPE '\\')");
    filtrosFixos(filtro, sql, v);
    const QString sentido = filtro.decrescente ? u(" DESC") : u(" ASC");
    // ordem() is not empty here, because pedacos admits three columns that all have an order. The
    // code as second term gives equal values a fixed place, so rows do not change places between
    // one page and the next.
    sql += QStringLiteral(" ORDER BY ") + ordem(filtro.coluna) + sentido + QStringLiteral(", PRO.CODIGO") +
           sentido;
    Leitura c(m_conexao, textoInteiro(sql, p.texto));
    c.bind(v).executar();
    return lerLinhas(c);
}

// Counts the parts in one statement and adds them up, which is right only while no product belongs
// to two parts.
int ListaProdutos::contarPorPedacos(const Pedacos& p, const FiltroLista& filtro, const EmpresaLista& e) {
    Parametros v{{QStringLiteral(":EMPRESA"), e.codigo},
                 {QStringLiteral(":P1"), p.padrao},
                 {QStringLiteral(":P2"), p.texto},
                 {QStringLiteral(":PEDACO"), p.descricao}};
    QString fixos;
    filtrosFixos(filtro, fixos, v);
    // The two piece subselects stand in one statement and can need different pieces, so the
    // parameter name inside DePedacos is replaced for each.
    const auto dePedacos = [&](const char* tabela, const char* parametro) {
        return QString::fromLatin1(DePedacos)
            .arg(QLatin1String(tabela))
            .replace(QStringLiteral(":PEDACO"), QLatin1String(parametro));
    };
    QString sql = QStringLiteral("SELECT (SELECT COUNT(*) ") + dePedacos(PedacosDescricao, ":PEDACO") +
                  QStringLiteral("WHERE PRO.EMPRESA = :EMPRESA") + QLatin1String(NaDescricao) + fixos +
                  QStringLiteral(") + (SELECT COUNT(*) FROM PRODUTO PRO WHERE PRO.EMPRESA = :EMPRESA") +
                  QLatin1String(SoNoCodigoBarras) + fixos + QLatin1Char(')');
    if (!p.referencia.isEmpty()) {
        sql += QStringLiteral(" + (SELECT COUNT(*) ") + dePedacos(PedacosReferencia, ":PEDACO_REF") +
               QStringLiteral("WHERE PRO.EMPRESA = :EMPRESA") + QLatin1String(SoNaReferencia) + fixos +
               QLatin1Char(')');
        v.push_back({QStringLiteral(":PEDACO_REF"), p.referencia});
    }
    // RDB$DATABASE is Firebird's table with a single row, so the sum of the subselects comes back
    // once.
    Leitura c(m_conexao, textoInteiro(sql + QStringLiteral(" FROM RDB$DATABASE"), p.texto));
    c.bind(v).executar();
    return c.proximo() ? c.valor(0).toInt() : 0;
}

// Returns the message for the first reason that forbids deleting the product, or an empty text
// when none is found. The references handed to the constructor are asked first, then the two
// tables below.
QString ListaProdutos::impedimentoExclusao(int codigo) {
    for (const auto& r : m_referencias)
        if (const auto vinculo = r->vinculo(m_conexao, codigo))
            return *vinculo;
    struct Referencia {
        const char* sql;
        const char* mensagem;
    };
    // Each entry pairs a query, with :C for the product, with the message used when it finds a
    // row. In PRODUTO_COMPOSICAO, ID_PRODUTO is the component and FK_PRODUTO the kit, so the first
    // entry protects a product that is used inside a kit.
    static const Referencia referencias[] = {
        {"SELECT FIRST 1 1 FROM PRODUTO_COMPOSICAO WHERE ID_PRODUTO = :C",
         "Produto não pode ser excluído. Produto vinculado à uma composição!"},
        {"SELECT FIRST 1 1 FROM PRODUTO_GRADE WHERE FK_PRODUTO = :C",
         "Produto não pode ser excluído. Produto vinculado à uma grade!"},
    };
    for (const Referencia& r : referencias) {
        Consulta c(m_conexao, QString::fromLatin1(r.sql));
        c.bind(QStringLiteral(":C"), codigo).executar();
        if (c.proximo())
            return u(r.mensagem);
    }
    return {};
}

void ListaProdutos::excluir(int codigo) {
    // Opened before the check, so that the check and the deletion share one transaction. A reason
    // found throws before the DELETE and the commit.
    Transacao tr(m_conexao);
    if (const QString impedimento = impedimentoExclusao(codigo); !impedimento.isEmpty())
        throw Erro(impedimento);
    m_conexao.executar(QStringLiteral("DELETE FROM PRODUTO WHERE CODIGO = :C"),
                       {{QStringLiteral(":C"), codigo}});
    tr.commit();
}

// Copies a product under a new code and returns that code. Apart from the digests, fields not set
// below keep the source's values. The product and its kit rows are committed together.
int ListaProdutos::duplicar(int codigo, const QDate& hoje) {
    Produtos produtos(m_conexao);
    Transacao tr(m_conexao);
    std::optional<Produto> origem = produtos.ler(codigo);
    if (!origem)
        throw Erro(QStringLiteral("Produto %1 não encontrado.").arg(codigo));
    const int novo =
        static_cast<int>(proximaChave(m_conexao, QStringLiteral("PRODUTO"), QStringLiteral("CODIGO")));
    Produto copia = *origem;
    // " NOVO" adds 5 characters, so a trimmed description of 95 still fits and one of 96 is
    // refused; it is not cut.
    const QString descricao = origem->descricao().trimmed() + QStringLiteral(" NOVO");
    if (descricao.size() > 100)
        throw Erro(u("A descrição do produto copiado passaria de 100 caracteres."));
    // The fields that the digests cover have to be set before atualizarDigestos, and that call has
    // to come before gravar, or the copy would be stored with digests of other values.
    copia.definir(QStringLiteral("CODIGO"), novo);
    copia.definir(QStringLiteral("DT_CADASTRO"), hoje);
    copia.definir(QStringLiteral("DESCRICAO"), descricao);
    copia.definir(QStringLiteral("REFERENCIA"), QString::number(novo));
    // A barcode identifies one product, so the copy starts without one; just the SemGtin marker is
    // carried over.
    copia.definir(QStringLiteral("CODBARRA"), origem->texto(QStringLiteral("CODBARRA")).trimmed() == SemGtin
                                                  ? QVariant(SemGtin)
                                                  : QVariant());
    // A copy holds no stock of any kind: stock only comes from documents.
    copia.definir(QStringLiteral("QTD_ATUAL"), Quantidade());
    copia.definir(QStringLiteral("QTD_FISCAL"), Quantidade());
    copia.definir(QStringLiteral("ESTOQUE_INICIAL"), Quantidade());
    copia.definir(QStringLiteral("ID_USUARIO"),
                  m_sessao.usuario > 0 ? QVariant(m_sessao.usuario) : QVariant());
    // The digests cover the key and the description: a copy's are its own.
    copia.atualizarDigestos();
    produtos.gravar(copia, true, hoje);
    // gravar() may settle the initial stock from the current one; both are zero here.
    if (origem->kit()) {
        // Copies the component rows inside the database and changes only the kit they belong to.
        // It follows gravar, so the rows refer to a product already written.
        m_conexao.executar(
            QStringLiteral("INSERT INTO PRODUTO_COMPOSICAO (FK_PRODUTO, ID_PRODUTO, QUANTIDADE, PRECO, "
                           "TOTAL) SELECT :N, ID_PRODUTO, QUANTIDADE, PRECO, TOTAL FROM "
                           "PRODUTO_COMPOSICAO WHERE FK_PRODUTO = :C"),
            {{QStringLiteral(":N"), novo}, {QStringLiteral(":C"), codigo}});
    }
    tr.commit();
    return novo;
}

// Fills in columns that are still NULL and leaves the others as they are. Given three codes, one
// not in the table, one complete and one without HASH, it updates the last and returns 1.
int ListaProdutos::completarDigestos(const QList<int>& codigos, const QDate& hoje) {
    Produtos produtos(m_conexao);
    int alterados = 0;
    for (const int codigo : codigos) {
        std::optional<Produto> p = produtos.ler(codigo);
        if (!p)
            continue;
        // Tests for NULL, so a column that holds blank text counts as filled.
        const auto nulo = [&](const char* c) { return p->valor(QLatin1String(c)).isNull(); };
        if (!nulo("IAT") && !nulo("IPPT") && !nulo("HASH") && !nulo("HASH_EST") && !nulo("PRECO_NDECIMAL"))
            continue;
        Parametros v{{QStringLiteral(":C"), codigo}};
        if (nulo("IAT"))
            p->definir(QStringLiteral("IAT"), QStringLiteral("A"));
        if (nulo("IPPT"))
            p->definir(QStringLiteral("IPPT"), QStringLiteral("T"));
        if (nulo("PRECO_NDECIMAL"))
            p->definir(QStringLiteral("PRECO_NDECIMAL"), 2);
        // Comes after the defaults above, so a new digest is taken from the completed product. A
        // digest already stored is written back unchanged.
        const QVariant hash = nulo("HASH") ? QVariant(p->hash()) : p->valor(QStringLiteral("HASH"));
        const QVariant hashEst =
            nulo("HASH_EST") ? QVariant(p->hashEst()) : p->valor(QStringLiteral("HASH_EST"));
        // One transaction for each product: if a later one fails, those before it stay written.
        Transacao tr(m_conexao);
        m_conexao.executar(
            QStringLiteral("UPDATE PRODUTO SET IAT = :IAT, IPPT = :IPPT, PRECO_NDECIMAL = :PN, "
                           "HASH = :H, HASH_EST = :HE, ID_USUARIO = :U, DT_ALTERADO = :D "
                           "WHERE CODIGO = :C"),
            {{QStringLiteral(":IAT"), p->valor(QStringLiteral("IAT"))},
             {QStringLiteral(":IPPT"), p->valor(QStringLiteral("IPPT"))},
             {QStringLiteral(":PN"), p->valor(QStringLiteral("PRECO_NDECIMAL"))},
             {QStringLiteral(":H"), hash},
             {QStringLiteral(":HE"), hashEst},
             {QStringLiteral(":U"), m_sessao.usuario > 0 ? QVariant(m_sessao.usuario) : QVariant()},
             {QStringLiteral(":D"), hoje},
             {QStringLiteral(":C"), codigo}});
        tr.commit();
        ++alterados;
    }
    return alterados;
}

} // namespace ortaga::catalogo
