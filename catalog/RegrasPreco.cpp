/*
 * Computes costs, margins and sale prices in 128-bit integer arithmetic, stores them on PRODUTO,
 * keeps the price table records and lists products by the date of their last price change. The
 * free functions do the sums without touching the database; AjustaPreco, AjustaCusto and the bulk
 * re-pricing read a row, call them and write the result inside one transaction. In the bulk flow
 * listar builds the rows, calcular fills in the previewed margin and price, and aplicar reads each
 * row again before storing it, while alterar stores a single typed cell. Changed sale prices are
 * stamped through AlteraDataPreco, and produtosPrecoAlterado later selects on that date.
 */
#include "RegrasPreco.h"

#include "Empresas.h"
#include "FiltroSql.h"
#include "GravaLog.h"
#include "Numerador.h"

#include <QSqlRecord>

#include <limits>

namespace ortaga::catalogo {

namespace {

using Int128 = __int128;

const QString Codigo = QStringLiteral("CODIGO");
const QString Descricao = QStringLiteral("DESCRICAO");
const QString Acrescimo = QStringLiteral("ACRESCIMO");

// n / d rounded to an integer, halves away from zero.
std::int64_t dividirArredondado(Int128 n, Int128 d) {
    if (d == 0)
        throw Erro(QStringLiteral("Divisão por zero no cálculo do preço."));
    // The sign moves to the numerator so that the rounding test below can compare against a
    // positive divisor.
    if (d < 0) {
        n = -n;
        d = -d;
    }
    Int128 q = n / d;
    const Int128 r = n % d;
    // Division truncates toward zero, so a remainder of half the divisor or more pushes the
    // quotient one step outward: -250 / 100 gives -2 with remainder -50, and becomes -3. The
    // direction comes from n and not from q, because q may already be 0, as in -1 / 2.
    if ((r < 0 ? -r : r) * 2 >= d)
        q += n < 0 ? -1 : 1;
    // The check is made on the 128-bit value, since the cast below would otherwise drop the high
    // bits without notice.
    if (q > std::numeric_limits<std::int64_t>::max() || q < std::numeric_limits<std::int64_t>::min())
        throw ForaDaFaixa(QStringLiteral("Preço fora da faixa."));
    return static_cast<std::int64_t>(q);
}

// A value in cents (exact quotient n / d of units) as Currency.
Currency centavosDe(Int128 n, Int128 d) {
    // The quotient is rounded as whole cents and only then scaled up to Currency's four places, so
    // the last two places of the result are zero: 11.25 is 1125 cents, raw 112500.
    return Currency::fromRaw(dividirArredondado(n * 100, d) * (Currency::Scale / 100));
}

// The percentage n / d (n already times 100), to ten places, halves away from zero. MARGEM keeps eight
// whole digits: a margin beyond them raises.
Percentual razao(Int128 n, Int128 d) {
    const Percentual r = Percentual::fromRaw(dividirArredondado(n * Percentual::Scale, d));
    // The limit is 10^18 in raw units, which still fits in 64 bits; a quotient too large even for
    // that has already raised in dividirArredondado.
    constexpr std::int64_t limite = 100000000 * Percentual::Scale;
    if (r.raw() >= limite || r.raw() <= -limite)
        throw ForaDaFaixa(QStringLiteral("Margem fora da faixa: %1%.").arg(r.toString(2)));
    return r;
}

// Writes all ten places as text, so a margin reaches MARGEM without passing through a double.
QVariant valorSql(Percentual valor) {
    return valor.toString(Percentual::Places);
}

// MARGEM as the engine hands it over (exact text); null reads as 0.
Percentual percentualDe(const QVariant& valor) {
    // The engine's number arrives with its own count of decimal places and is rescaled to ten: a
    // raw 125 with one place becomes 12.5 as a Percentual.
    const auto n = numeroExato(valor);
    return n ? Percentual::fromRaw(ortaga::internal::reescalar(n->raw, n->casas, Percentual::Places,
                                                               Rounding::HalfAwayFromZero))
             : Percentual();
}

// Exact text for the engine (a NUMERIC parameter reads it without rounding).
QVariant valorSql(Currency valor) {
    return valor.toString(4);
}

// Runs `f` in the caller's transaction, or one of its own; a failure is logged as `erro` and raised again.
template <class F> void gravarProduto(Conexao& conexao, const char* erro, F&& f) {
    // The transaction object lives inside the try block, so on a failure it is destroyed
    // uncommitted before the handler writes the log. Whatever standard exception came out of `f`,
    // ForaDaFaixa included, the caller receives an Erro with the same message.
    try {
        Transacao t(conexao);
        f();
        t.commit();
    } catch (const std::exception& e) {
        const QString mensagem = mensagemDe(e);
        GravaLog(QLatin1String(erro) + mensagem);
        throw Erro(mensagem);
    }
}

// The fields are in the order in which lerPrecos lists its values. All four have the same type, so
// changing the order in one place alone would still compile and swap prices.
struct PrecosLidos {
    Currency prCusto, percCusto, prCusto2, prVenda;
};

// Called from inside gravarProduto, so the read shares the transaction of the update that follows.
// A missing product throws here and ends the whole operation before anything is written.
PrecosLidos lerPrecos(Conexao& conexao, int produto) {
    Consulta c(conexao, QStringLiteral("SELECT PR_CUSTO, PERC_CUSTO, PR_CUSTO2, PR_VENDA FROM PRODUTO "
                                       "WHERE CODIGO = :COD"));
    c.bind(QStringLiteral(":COD"), produto).executar();
    if (!c.proximo())
        throw Erro(QStringLiteral("Produto %1 não encontrado.").arg(produto));
    return {c.moeda(QStringLiteral("PR_CUSTO")), c.moeda(QStringLiteral("PERC_CUSTO")),
            c.moeda(QStringLiteral("PR_CUSTO2")), c.moeda(QStringLiteral("PR_VENDA"))};
}

} // namespace

// A purchase price of 10.00 with 12.5% gives 100000 x 1125000 / 10^10 = 11.25. A surcharge of zero
// returns the purchase price rounded to cents.
Currency custoComAcrescimo(Currency compra, Currency percentual) {
    // compra x (100 + p) / 100, both scaled by 10^4.
    return centavosDe(Int128(compra.raw()) * (Int128(percentual.raw()) + 100 * Currency::Scale),
                      Int128(100) * Currency::Scale * Currency::Scale);
}

// The inverse of custoComAcrescimo, up to rounding: from 8.00 to 9.00 is 10000 x 100 / 80000 =
// 12.50%. A cost below the purchase price gives a negative result, which the caller has to handle.
std::optional<Currency> acrescimoDoCusto(Currency compra, Currency custo) {
    if (compra.raw() == 0)
        return std::nullopt;
    // (custo - compra) x 100 / compra
    return centavosDe((Int128(custo.raw()) - compra.raw()) * 100, compra.raw());
}

// A cost of 60.00 sold at 80.00 gives 20 x 100 / 80 = 25%. A sale below cost gives a negative
// margin.
std::optional<Percentual> margemSobreVenda(Currency custo, Currency venda) {
    if (venda.raw() == 0)
        return std::nullopt;
    return razao((Int128(venda.raw()) - custo.raw()) * 100, venda.raw());
}

// The same 60.00 and 80.00 give 33.3333333333% here, because the profit is divided by the cost.
// Mind the argument order, which is the reverse of margemSobreVenda's; both parameters are
// Currency, so a swap compiles.
std::optional<Percentual> margemSobreCusto(Currency venda, Currency custo) {
    if (custo.raw() == 0)
        return std::nullopt;
    return razao((Int128(venda.raw()) - custo.raw()) * 100, custo.raw());
}

// Undoes margemSobreVenda: cost 60.00 at 25% leaves 75% of the price for the cost, so the price is
// 60 x 100 / 75 = 80.00. At 100% nothing is left to divide by, hence nullopt, and callers choose
// the price to fall back on.
std::optional<Currency> vendaPorMargem(Currency custo, Percentual margem) {
    const Int128 resto = Int128(100) * Percentual::Scale - margem.raw(); // (100 - m), scaled
    if (resto == 0)
        return std::nullopt;
    // custo x 100 / (100 - m), in units of custo's scale.
    return centavosDe(Int128(custo.raw()) * 100 * Percentual::Scale, resto * Currency::Scale);
}

// ---- PrecosProduto ----

PrecosProduto::PrecosProduto(Conexao& conexao, QString usuario)
    : m_conexao(conexao), m_usuario(std::move(usuario)) {}

// The cost passed in goes to PR_CUSTO as the purchase price, and PR_CUSTO2 is derived from it with
// the product's stored surcharge. With a cost of 50.00, a stored 20% and a sale price of 80.00,
// PR_CUSTO2 becomes 60.00 and MARGEM 25%. `compra` is only stored in ULT_COMPRA; in AjustaCusto
// the parameter of that name is a price.
void PrecosProduto::AjustaPreco(int produto, int compra, Currency custo, Currency venda) {
    gravarProduto(m_conexao, "Erro -292: ", [&] {
        const PrecosLidos p = lerPrecos(m_conexao, produto);
        const Currency custo2 = custoComAcrescimo(custo, p.percCusto);
        // Zero or a negative sale price keeps the stored one as it is, while a new one is rounded
        // to cents.
        const Currency novaVenda = venda > Currency() ? venda.rounded(2) : p.prVenda;
        QString sql = QStringLiteral("UPDATE PRODUTO SET PR_CUSTO = :CUSTO, PR_CUSTO2 = :CUSTO2, "
                                     "PR_VENDA = :VENDA, ULT_COMPRA = :COMPRA");
        Parametros par{{QStringLiteral(":CUSTO"), valorSql(custo)},
                       {QStringLiteral(":CUSTO2"), valorSql(custo2)},
                       {QStringLiteral(":VENDA"), valorSql(novaVenda)},
                       {QStringLiteral(":COMPRA"), compra}};
        // A margin on the sale price needs a price other than zero. This test is also what permits
        // dereferencing the optional below; without a price MARGEM stays out of the UPDATE and
        // keeps its value.
        if (novaVenda > Currency()) {
            sql += QStringLiteral(", MARGEM = :MARGEM");
            par.emplace_back(QStringLiteral(":MARGEM"), valorSql(*margemSobreVenda(custo2, novaVenda)));
        }
        par.emplace_back(QStringLiteral(":COD"), produto);
        m_conexao.executar(sql + QStringLiteral(" WHERE CODIGO = :COD"), par);
        // Compared with the price read at the start, so a purchase that confirms the current price
        // leaves DATA_PRECO alone. The stamp is part of the same transaction as the prices.
        if (novaVenda != p.prVenda)
            AlteraDataPreco(produto);
    });
}

// A positive `custo` is stored as given and the surcharge is worked out backwards from it;
// otherwise the cost is built from the purchase price and the stored surcharge. With 50.00 bought,
// cost 60.00 and a stored sale price of 90.00, PERC_CUSTO becomes 20% and MARGEM 50%, measured on
// the cost. The sale price is not touched.
void PrecosProduto::AjustaCusto(int produto, Currency compra, Currency custo) {
    gravarProduto(m_conexao, "Erro -294: ", [&] {
        const PrecosLidos p = lerPrecos(m_conexao, produto);
        Currency perc = p.percCusto;
        Currency custo2 = custo;
        if (custo > Currency()) {
            // Without a purchase price there is nothing to measure the surcharge against, so the
            // stored percentage stays. The dereference relies on this test.
            if (compra > Currency())
                perc = *acrescimoDoCusto(compra, custo);
            // A cost below the purchase price counts as no surcharge; PR_CUSTO2 still takes the
            // lower cost.
            if (perc < Currency())
                perc = Currency();
        } else {
            custo2 = custoComAcrescimo(compra, perc);
        }
        std::optional<Percentual> margem;
        // MARGEM is recomputed only when there is a purchase price. A cost can still end up as
        // zero, for example when a purchase price under half a cent is rounded, and that stops the
        // operation. A sale price below the cost is stored as a margin of 0.
        if (compra > Currency()) {
            margem = margemSobreCusto(p.prVenda, custo2);
            if (!margem)
                throw Erro(QStringLiteral("Preço de custo zero: a margem do produto %1 não pode ser "
                                          "calculada.")
                               .arg(produto));
            if (*margem < Percentual())
                margem = Percentual();
        }
        QString sql = QStringLiteral("UPDATE PRODUTO SET PR_CUSTO = :COMPRA, PR_CUSTO2 = :CUSTO2, "
                                     "PERC_CUSTO = :PERC");
        Parametros par{{QStringLiteral(":COMPRA"), valorSql(compra)},
                       {QStringLiteral(":CUSTO2"), valorSql(custo2)},
                       {QStringLiteral(":PERC"), valorSql(perc)}};
        if (margem) {
            sql += QStringLiteral(", MARGEM = :MARGEM");
            par.emplace_back(QStringLiteral(":MARGEM"), valorSql(*margem));
        }
        par.emplace_back(QStringLiteral(":COD"), produto);
        // The update must hit exactly one row; any other count throws, so the transaction is not
        // committed.
        if (m_conexao.executar(sql + QStringLiteral(" WHERE CODIGO = :COD"), par) != 1)
            throw Erro(QStringLiteral("Produto %1 não encontrado.").arg(produto));
    });
}

// Takes the date from the database, not from this machine's clock. It opens no transaction itself,
// so callers that change a price call it before their own commit.
void PrecosProduto::AlteraDataPreco(int produto) {
    m_conexao.executar(QStringLiteral("UPDATE PRODUTO SET DATA_PRECO = CURRENT_DATE WHERE CODIGO = :CODIGO"),
                       {{QStringLiteral(":CODIGO"), produto}});
}

// Unlike the other writes it reports failure through its result: a standard exception is logged
// and becomes false, so the caller's work can go on without the history row. The price is stored
// with four places, and the login is cut to ten characters.
bool PrecosProduto::GravaUltimoPreco(int produto, Currency preco) {
    try {
        const qint64 chave = proximaChave(m_conexao, QStringLiteral("PROD_ULTIMOS_PRECOS"), Codigo);
        m_conexao.executar(QStringLiteral("INSERT INTO PROD_ULTIMOS_PRECOS (CODIGO, FKPRODUTO, ULTIMO_PRECO, "
                                          "DT_ULTIMO_PRECO, USUARIO) VALUES (:C, :P, :V, CURRENT_DATE, :U)"),
                           {{QStringLiteral(":C"), chave},
                            {QStringLiteral(":P"), produto},
                            {QStringLiteral(":V"), valorSql(preco)},
                            {QStringLiteral(":U"), m_usuario.left(10)}});
        return true;
    } catch (const std::exception& e) {
        GravaLog(QStringLiteral("Erro ao gravar o último preço: ") + mensagemDe(e));
        return false;
    }
}

// ---- TabelasPreco ----

TabelasPreco::TabelasPreco(Conexao& conexao, const Sessao& sessao)
    : CadastroRegistros(conexao, sessao,
                        {QStringLiteral("TABELA_PRECO"),
                         Codigo,
                         {Codigo, Descricao, Acrescimo, QStringLiteral("ATIVO"), QStringLiteral("FKEMPRESA")},
                         {Codigo, Descricao, Acrescimo},
                         {Codigo, Descricao, Acrescimo},
                         QStringLiteral("SELECT * FROM TABELA_PRECO /*where*/ /*ordem*/")}) {}

// The company condition comes first and does not depend on the request, so a list holds only the
// session's tables. Blank conditions are skipped, and text that cannot be a number for the code or
// the surcharge gives an empty list without running a query. A column outside these three throws.
QList<Registro> TabelasPreco::listarRegistros(const PedidoLista& pedido) {
    FiltroSql filtro(m_def.ordenaveis);
    filtro.igual(QStringLiteral("FKEMPRESA"), m_sessao.empresa);
    for (const CondicaoLista& c : pedido.condicoes) {
        const QString texto = c.valor.toString().trimmed();
        if (texto.isEmpty())
            continue;
        if (c.coluna == Codigo) {
            bool ok = false;
            const qlonglong n = texto.toLongLong(&ok);
            if (!ok)
                return {};
            filtro.igual(Codigo, n);
        } else if (c.coluna == Descricao) {
            filtro.texto(Descricao, texto,
                         pesquisaPorParte() ? FiltroSql::Busca::QualquerParte : FiltroSql::Busca::Inicio);
        } else if (c.coluna == Acrescimo) {
            const auto minimo = Currency::parse(texto);
            if (!minimo)
                return {};
            filtro.maiorIgual(Acrescimo, valorSql(*minimo));
        } else {
            throw Erro(QStringLiteral("Coluna de pesquisa não permitida: \"%1\"").arg(c.coluna));
        }
    }
    if (!pedido.ordem.isEmpty())
        filtro.ordenar(pedido.ordem, pedido.decrescente);
    Consulta c(m_conexao);
    filtro.preparar(c, m_def.sql);
    c.executar();
    QList<Registro> r;
    // The record describes the result columns only once the query is active, so it is taken after
    // executar. Its field names are upper-cased to match the names used elsewhere in this class.
    const QSqlRecord registro = c.query().record();
    const Registro vazio = registroVazio();
    while (c.proximo()) {
        // Each row starts as a copy of the empty record and is then given the columns that came
        // back.
        Registro linha = vazio;
        for (int i = 0; i < registro.count(); ++i)
            linha.acrescentar(registro.fieldName(i).toUpper(), c.valor(i));
        r << linha;
    }
    return r;
}

// The company is filled in here with the same value listarRegistros filters on; a table without it
// would not appear in the list.
void TabelasPreco::preencherNovo(Registro& linha) {
    linha.definir(QStringLiteral("ATIVO"), QStringLiteral("S"));
    linha.definir(Acrescimo, Currency().toString(2));
    linha.definir(QStringLiteral("FKEMPRESA"), m_sessao.empresa);
}

// Besides checking, it rewrites the surcharge in the record: blank becomes zero, and a parsed
// number is put back as text with two places. Both failures name the field concerned.
void TabelasPreco::validarRegistro(Registro& linha, bool) {
    if (textoCampo(linha, Descricao).isEmpty())
        throw ErroCampo(Descricao, QStringLiteral("Digite a Descrição!"));
    const QString acrescimo = textoCampo(linha, Acrescimo);
    if (acrescimo.isEmpty()) {
        linha.definir(Acrescimo, Currency().toString(2));
    } else {
        const auto valor = Currency::parse(acrescimo);
        if (!valor)
            throw ErroCampo(Acrescimo, QStringLiteral("Acréscimo inválido!"));
        linha.definir(Acrescimo, valor->toString(2));
    }
}

// ---- AjustePrecoMassa ----

AjustePrecoMassa::AjustePrecoMassa(Conexao& conexao, const Sessao& sessao)
    : m_conexao(conexao), m_sessao(sessao) {}

QStringList AjustePrecoMassa::descricoes(const QString& tabela) {
    QStringList r{QStringLiteral("TODOS")};
    Consulta c(
        m_conexao,
        QStringLiteral("SELECT DESCRICAO FROM %1 ORDER BY DESCRICAO").arg(exigirIdentificador(tabela)));
    c.executar();
    while (c.proximo())
        r << c.texto(Descricao);
    return r;
}

QStringList AjustePrecoMassa::marcas() {
    return descricoes(QStringLiteral("MARCA"));
}

QStringList AjustePrecoMassa::grupos() {
    return descricoes(QStringLiteral("GRUPO"));
}

QList<AjustePrecoMassa::Linha> AjustePrecoMassa::listar(const Filtro& f) {
    static const QStringList colunas{Codigo, QStringLiteral("REFERENCIA"), QStringLiteral("CODBARRA"),
                                     Descricao};
    FiltroSql filtro;
    const auto todos = [](const QString& v) { return v.isEmpty() || v == QLatin1String("TODOS"); };
    if (!todos(f.marca))
        filtro.condicao(QStringLiteral("MARCA.DESCRICAO = :MARCA"), {{QStringLiteral(":MARCA"), f.marca}});
    if (!todos(f.grupo))
        filtro.condicao(QStringLiteral("GRUPO.DESCRICAO = :GRUPO"), {{QStringLiteral(":GRUPO"), f.grupo}});
    // The column name is concatenated into the search condition and the ORDER BY, so only the four
    // listed names are accepted; anything else falls back to the description.
    const QString coluna = colunas.contains(f.coluna) ? f.coluna : Descricao;
    const QString busca = f.busca.trimmed();
    if (!busca.isEmpty()) {
        if (coluna == Codigo) {
            bool ok = false;
            const qlonglong n = busca.toLongLong(&ok);
            // Text that is no number cannot match a code, so the result is empty and no query
            // runs.
            if (!ok)
                return {};
            filtro.igual(QStringLiteral("PRO.CODIGO"), n);
        } else {
            // The company setting is looked up only for a description search, thanks to the short
            // circuit. References and barcodes match from their beginning.
            const bool parte =
                coluna == Descricao &&
                Empresas(m_conexao).campo(m_sessao.empresa, QStringLiteral("PESQUISA_POR_PARTE")) ==
                    QLatin1String("S");
            // The prefix is needed because MARCA and GRUPO have a DESCRICAO and a CODIGO of their
            // own.
            filtro.texto(QStringLiteral("PRO.") + coluna, busca,
                         parte ? FiltroSql::Busca::QualquerParte : FiltroSql::Busca::Inicio);
        }
    }
    Consulta c(m_conexao);
    filtro.preparar(
        c, QStringLiteral("SELECT PRO.CODIGO, PRO.REFERENCIA, PRO.CODBARRA, PRO.DESCRICAO, PRO.PR_CUSTO, "
                          "PRO.PERC_CUSTO, PRO.PR_CUSTO2, PRO.MARGEM, PRO.PR_VENDA FROM PRODUTO PRO, MARCA, "
                          "GRUPO WHERE PRO.FK_MARCA = "
                          "MARCA.CODIGO AND PRO.GRUPO = GRUPO.CODIGO AND PRO.ATIVO = 'S' /*where*/ "
                          "ORDER BY PRO.") +
               coluna);
    c.executar();
    QList<Linha> r;
    while (c.proximo()) {
        Linha l;
        l.codigo = static_cast<int>(c.inteiro(Codigo));
        l.referencia = c.texto(QStringLiteral("REFERENCIA"));
        l.codbarra = c.texto(QStringLiteral("CODBARRA"));
        l.descricao = c.texto(Descricao);
        l.prCusto = c.moeda(QStringLiteral("PR_CUSTO"));
        l.percCusto = c.moeda(QStringLiteral("PERC_CUSTO"));
        l.prCusto2 = c.moeda(QStringLiteral("PR_CUSTO2"));
        l.prVenda = c.moeda(QStringLiteral("PR_VENDA"));
        l.margem = percentualDe(c.valor(QStringLiteral("MARGEM")));
        r << l;
    }
    // A margin of zero makes calcular use each row's own margin, so the list already carries a
    // preview before the user types one.
    calcular(r, Percentual());
    return r;
}

// The bound of 100 matches vendaPorMargem, which has no price for a margin of 100 and would give a
// negative one above it.
Percentual AjustePrecoMassa::lerMargem(const QString& texto) {
    const auto m = Percentual::parse(texto.trimmed());
    if (!m)
        throw ErroCampo(QStringLiteral("MARGEM_NOVA"), QStringLiteral("Margem de lucro inválida!"),
                        Mensagens::Tipo::Erro);
    if (*m >= Percentual::fromInt(100))
        throw ErroCampo(QStringLiteral("MARGEM_NOVA"),
                        QStringLiteral("Margem de lucro deve ser inferior a 100"));
    return *m;
}

// Zero or a negative new margin means that each row keeps its own. The choice is recorded in
// margemPropria, which aplicar needs to know whose margin to refresh. The price is recomputed
// either way, so it may differ from the current one: cost 60.00 at 25% previews 80.00 whatever
// PR_VENDA holds.
void AjustePrecoMassa::calcular(QList<Linha>& linhas, Percentual margemNova) {
    for (Linha& l : linhas) {
        l.margemPropria = !(margemNova > Percentual());
        const Percentual m = l.margemPropria ? l.margem : margemNova;
        l.margemNova = m;
        l.prVendaNovo = vendaPorMargem(l.prCusto2, m).value_or(l.prVenda);
    }
}

namespace {

// The listed columns of one product as they are now.
std::optional<AjustePrecoMassa::Linha> linhaAtual(Conexao& conexao, int produto) {
    Consulta c(conexao,
               QStringLiteral("SELECT CODIGO, REFERENCIA, CODBARRA, DESCRICAO, PR_CUSTO, PERC_CUSTO, "
                              "PR_CUSTO2, MARGEM, PR_VENDA FROM PRODUTO WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), produto).executar();
    if (!c.proximo())
        return std::nullopt;
    AjustePrecoMassa::Linha l;
    l.codigo = static_cast<int>(c.inteiro(Codigo));
    l.referencia = c.texto(QStringLiteral("REFERENCIA"));
    l.codbarra = c.texto(QStringLiteral("CODBARRA"));
    l.descricao = c.texto(Descricao);
    l.prCusto = c.moeda(QStringLiteral("PR_CUSTO"));
    l.percCusto = c.moeda(QStringLiteral("PERC_CUSTO"));
    l.prCusto2 = c.moeda(QStringLiteral("PR_CUSTO2"));
    l.prVenda = c.moeda(QStringLiteral("PR_VENDA"));
    l.margem = percentualDe(c.valor(QStringLiteral("MARGEM")));
    l.margemNova = l.margem;
    l.prVendaNovo = l.prVenda;
    return l;
}

// Equal cost and price are accepted. The price is a separate argument because aplicar checks one
// that is not yet in the row. Both callers invoke it before their UPDATE.
void recusarAbaixoDoCusto(const AjustePrecoMassa::Linha& l, Currency venda) {
    if (l.prCusto2 > venda)
        throw Erro(QStringLiteral("O preço de custo do produto %1 - %2 é maior que o preço de venda!")
                       .arg(l.codigo)
                       .arg(l.descricao));
}

} // namespace

AjustePrecoMassa::Linha AjustePrecoMassa::alterar(int produto, Coluna coluna, const QString& texto) {
    Transacao t(m_conexao);
    auto atual = linhaAtual(m_conexao, produto);
    if (!atual)
        throw Erro(QStringLiteral("Produto %1 não encontrado.").arg(produto));
    // The edit is made on a copy; `atual` keeps the stored row so that the sale prices can be
    // compared after the update.
    Linha l = *atual;
    const QString invalido = QStringLiteral("Valor inválido: %1").arg(texto);
    QString sql;
    Parametros par;
    // A typed margin is stored on its own: neither the sale price nor the cost is recomputed from
    // it.
    if (coluna == Coluna::Margem) {
        const auto m = Percentual::parse(texto.trimmed());
        if (!m)
            throw Erro(invalido);
        l.margem = *m;
        sql = QStringLiteral("MARGEM = :M");
        par.emplace_back(QStringLiteral(":M"), valorSql(l.margem));
    } else {
        const auto v = Currency::parse(texto.trimmed());
        if (!v)
            throw Erro(invalido);
        if (coluna == Coluna::PrVenda) {
            l.prVenda = *v;
            sql = QStringLiteral("PR_VENDA = :V");
            par.emplace_back(QStringLiteral(":V"), valorSql(l.prVenda));
        } else {
            // The cost follows the purchase price and its surcharge.
            (coluna == Coluna::PrCompra ? l.prCusto : l.percCusto) = *v;
            l.prCusto2 = custoComAcrescimo(l.prCusto, l.percCusto);
            sql = coluna == Coluna::PrCompra ? QStringLiteral("PR_CUSTO = :X, PR_CUSTO2 = :C2")
                                             : QStringLiteral("PERC_CUSTO = :X, PR_CUSTO2 = :C2");
            par.emplace_back(QStringLiteral(":X"), valorSql(*v));
            par.emplace_back(QStringLiteral(":C2"), valorSql(l.prCusto2));
        }
    }
    // The check covers the row as edited, whichever column was typed. Raising the surcharge to 20%
    // on a purchase price of 50.00 makes the cost 60.00, which is refused while the sale price is
    // 55.00.
    recusarAbaixoDoCusto(l, l.prVenda);
    par.emplace_back(QStringLiteral(":C"), produto);
    // The inserted fragment is one of the fixed texts above; the typed values travel as
    // parameters.
    m_conexao.executar(QStringLiteral("UPDATE PRODUTO SET %1 WHERE CODIGO = :C").arg(sql), par);
    if (l.prVenda != atual->prVenda)
        PrecosProduto(m_conexao, m_sessao.login).AlteraDataPreco(produto);
    t.commit();
    // The preview fields still hold the values from before the edit, so they are brought in line
    // with the row returned.
    l.margemNova = l.margem;
    l.prVendaNovo = l.prVenda;
    return l;
}

int AjustePrecoMassa::aplicar(const QList<Linha>& linhas) {
    int gravadas = 0;
    for (const Linha& lista : linhas) {
        // Every row has a transaction object of its own, which is what lets earlier rows stay
        // stored when a later one throws. A skipped row leaves the loop body without a commit.
        Transacao t(m_conexao);
        const auto atual = linhaAtual(m_conexao, lista.codigo);
        if (!atual)
            continue; // removed meanwhile
        Percentual margem = lista.margemNova;
        Currency venda = lista.prVendaNovo;
        // A changed stored margin matters only when the preview used it; a typed margin applies
        // regardless.
        const bool margemMudou = lista.margemPropria && atual->margem != lista.margem;
        if (atual->prCusto2 != lista.prCusto2 || margemMudou) {
            // The preview was of an older row: the same margin on the cost as it is now.
            if (lista.margemPropria)
                margem = atual->margem;
            // If 60.00 at 25% was previewed as 80.00 and the cost is now 66.00, the price becomes
            // 66 x 100 / 75 = 88.00. A margin of 100 falls back on the price stored now, not on
            // the one listed.
            venda = vendaPorMargem(atual->prCusto2, margem).value_or(atual->prVenda);
        }
        // Checked against the current cost, after any recalculation, so an outdated preview cannot
        // decide the outcome.
        recusarAbaixoDoCusto(*atual, venda);
        m_conexao.executar(QStringLiteral("UPDATE PRODUTO SET MARGEM = :M, PR_VENDA = :V WHERE CODIGO = :C"),
                           {{QStringLiteral(":M"), valorSql(margem)},
                            {QStringLiteral(":V"), valorSql(venda)},
                            {QStringLiteral(":C"), lista.codigo}});
        if (venda != atual->prVenda)
            PrecosProduto(m_conexao, m_sessao.login).AlteraDataPreco(lista.codigo);
        t.commit();
        ++gravadas;
    }
    return gravadas;
}

// ---- Changed prices ----

QList<PrecoAlterado> produtosPrecoAlterado(Conexao& conexao, int empresa, std::optional<QDate> de,
                                           std::optional<QDate> ate) {
    Consulta c(conexao, QStringLiteral("SELECT CODIGO, DESCRICAO, LOCALIZACAO, PR_VENDA FROM PRODUTO WHERE "
                                       "DATA_PRECO BETWEEN :DATA1 AND :DATA2 AND EMPRESA = :EMPRESA "
                                       "ORDER BY LOCALIZACAO, DESCRICAO"));
    // Either end may be missing on its own and is then replaced by a far date. Both ends are
    // inclusive, and a product whose DATA_PRECO is null does not satisfy BETWEEN even with no
    // period given.
    c.bind(QStringLiteral(":DATA1"), de.value_or(QDate(1900, 1, 1)))
        .bind(QStringLiteral(":DATA2"), ate.value_or(QDate(9999, 12, 31)))
        .bind(QStringLiteral(":EMPRESA"), empresa)
        .executar();
    QList<PrecoAlterado> r;
    while (c.proximo())
        r << PrecoAlterado{static_cast<int>(c.inteiro(Codigo)), c.texto(Descricao),
                           c.texto(QStringLiteral("LOCALIZACAO")), c.moeda(QStringLiteral("PR_VENDA"))};
    return r;
}

// Needs both dates: a period open at one end gives an empty text, although produtosPrecoAlterado
// accepts one.
QString parametroPeriodo(std::optional<QDate> de, std::optional<QDate> ate) {
    if (!de || !ate)
        return {};
    return QStringLiteral("PERÍODO DE ") + de->toString(QStringLiteral("dd/MM/yyyy")) +
           QStringLiteral(" ATÉ ") + ate->toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace ortaga::catalogo
