/*
 * Runs the queries over sale items behind the product ranking, the sellers' commission and the
 * sales history, and does in memory the work left after them. Each report's WHERE clause already
 * holds a condition when the helpers append their " AND ..." pieces and parameters. Rows are read
 * by column position, so a SELECT list and its reading loop have to change together. Commission
 * rows come back unordered, and separate functions sort them and total them per seller; the
 * history groups and sorts its own rows.
 */
#include "RelatoriosGerenciais.h"

#include "Erro.h"

#include <algorithm>

namespace ortaga::pos {

namespace {

// Items that count in every report here: lines still on their sale.
const QString kItemValido = QStringLiteral("COALESCE(VD.CANCELADO, 'N') <> 'S'");

// Both ends are inclusive and either may be missing, which leaves that side open. The placeholder
// names are fixed, so a statement can take one period through here.
void periodo(QString& sql, Parametros& p, const std::optional<QDate>& inicio, const std::optional<QDate>& fim,
             const char* coluna) {
    if (inicio) {
        sql += QStringLiteral(" AND %1 >= :INI").arg(QLatin1String(coluna));
        p.emplace_back(QStringLiteral(":INI"), *inicio);
    }
    if (fim) {
        sql += QStringLiteral(" AND %1 <= :FIM").arg(QLatin1String(coluna));
        p.emplace_back(QStringLiteral(":FIM"), *fim);
    }
}

// A code of zero or less means no filter. The name arrives with its colon, because the same text
// serves as placeholder in the SQL and as key in the parameter list.
void igual(QString& sql, Parametros& p, int valor, const char* coluna, const char* nome) {
    if (valor <= 0)
        return;
    sql += QStringLiteral(" AND %1 = %2").arg(QLatin1String(coluna), QLatin1String(nome));
    p.emplace_back(QLatin1String(nome), valor);
}

// Expects the code in the first column and the text to show in the second; the order is the one
// the query gives.
Lista lista(const Conexao& conexao, const QString& sql) {
    Lista r;
    Consulta c(conexao, sql);
    c.executar();
    while (c.proximo())
        r.append({c.valor(0), c.valor(1).toString().trimmed()});
    return r;
}

} // namespace

QList<LinhaRanking> RelatoriosGerenciais::ranking(const FiltroRanking& f) {
    if (f.quantidade < 1)
        throw Erro(QStringLiteral("Informe a quantidade de produtos do relatório."));
    // The four kinds reduce to two choices: what is measured (profit, or else value or quantity)
    // and the direction. Value or quantity is decided by porValor, which has no effect on the
    // profit kinds.
    const bool lucro = f.tipo == TipoRanking::MaisLucrativos || f.tipo == TipoRanking::MenosLucrativos;
    const bool desc = f.tipo == TipoRanking::MaisVendidos || f.tipo == TipoRanking::MaisLucrativos;
    // The lines are summed per product before the product is joined (short records to group, one product
    // read per product); the sale's key index stays out of the join, which then hashes the year's sales.
    QString linhas = QStringLiteral("SELECT VD.ID_PRODUTO, SUM(VD.QTD) AS QTD, COALESCE(SUM(VD.TOTAL), 0) AS "
                                    "TOTAL FROM VENDAS_DETALHE VD "
                                    "JOIN VENDAS_MASTER VM ON VM.CODIGO + 0 = VD.FKVENDA + 0 WHERE "
                                    "COALESCE(VM.SITUACAO, '') NOT IN ('A', "
                                    "'C') AND ");
    linhas += kItemValido;
    Parametros p{{QStringLiteral(":N"), f.quantidade}};
    periodo(linhas, p, f.inicio, f.fim, "VM.DATA_EMISSAO");
    linhas += QStringLiteral(" GROUP BY VD.ID_PRODUTO");
    // The LEFT JOIN keeps products that are no longer registered, with an empty description and a
    // cost of zero. FIRST applies after the ORDER BY, so it takes the top of the sorted totals.
    QString sql = QStringLiteral("SELECT FIRST (:N) A.ID_PRODUTO, P.DESCRICAO, A.QTD, A.TOTAL, "
                                 "COALESCE(P.PR_CUSTO, 0) FROM (") +
                  linhas + QStringLiteral(") A LEFT JOIN PRODUTO P ON P.CODIGO = A.ID_PRODUTO ORDER BY ");
    // Profit = value sold less the current cost of the quantity; ties in product order.
    sql += lucro        ? QStringLiteral("A.TOTAL - A.QTD * COALESCE(P.PR_CUSTO, 0)")
           : f.porValor ? QStringLiteral("A.TOTAL")
                        : QStringLiteral("A.QTD");
    sql += desc ? QStringLiteral(" DESC, 1") : QStringLiteral(" ASC, 1");
    Consulta c(m_conexao, sql);
    c.bind(p).executar();
    QList<LinhaRanking> r;
    while (c.proximo()) {
        LinhaRanking l;
        l.produto = static_cast<int>(c.valor(0).toLongLong());
        l.descricao = c.valor(1).toString().trimmed();
        l.qtd = paraMoeda(c.valor(2));
        l.total = paraMoeda(c.valor(3));
        // Cost and profit are filled in for the profit kinds only. Three units at a cost of 1.234
        // make 3.702, rounded to 3.70; sold for 10.00, they leave 6.30. The SQL sorts on the cost
        // before this rounding.
        if (lucro) {
            l.custo = (paraMoeda(c.valor(4)) * l.qtd).rounded(2);
            l.vendas = l.total;
            l.lucro = l.vendas - l.custo;
        }
        r << l;
    }
    return r;
}

// The percentage is a whole figure, not a fraction: 150.00 at 2.5 gives 375 / 100 = 3.75. Rounding
// happens per line, so totals are sums of amounts already rounded to cents.
Currency valorComissao(Currency base, Currency percentual) {
    return (base * percentual / Currency::fromInt(100)).rounded(2);
}

// Orders by type, seller's name, number and date. Lines equal in all four, such as items of one
// sale, keep the order they came in.
void ordenarComissao(QList<LinhaComissao>& linhas) {
    std::stable_sort(linhas.begin(), linhas.end(), [](const LinhaComissao& a, const LinhaComissao& b) {
        if (a.tipo != b.tipo)
            return a.tipo < b.tipo;
        if (a.nome != b.nome)
            return a.nome < b.nome;
        if (a.numero != b.numero)
            return a.numero < b.numero;
        return a.data < b.data;
    });
}

QList<ResumoComissao> resumirComissao(const QList<LinhaComissao>& linhas) {
    QList<ResumoComissao> r;
    for (const LinhaComissao& l : linhas) {
        // Lines without a seller match only each other. Comparing toInt alone would read a null as
        // 0 and mix them with a seller coded 0.
        auto it = std::find_if(r.begin(), r.end(), [&](const ResumoComissao& x) {
            return x.vendedor.isNull() == l.vendedor.isNull() &&
                   (x.vendedor.isNull() || x.vendedor.toInt() == l.vendedor.toInt());
        });
        if (it == r.end()) {
            r.append({l.vendedor, l.nome, Currency()});
            // Appending can move the list's storage and invalidate the iterator, so it is taken
            // again from the new end.
            it = r.end() - 1;
        }
        it->comissao += l.valor;
    }
    // Sellers with the same name stay separate entries, ordered by code.
    std::stable_sort(r.begin(), r.end(), [](const ResumoComissao& a, const ResumoComissao& b) {
        return a.nome != b.nome ? a.nome < b.nome : a.vendedor.toInt() < b.vendedor.toInt();
    });
    return r;
}

// Takes items of sales in situation 'F', with both dates of the period included. There is no ORDER
// BY, so callers that need an order pass the result to ordenarComissao.
QList<LinhaComissao> RelatoriosGerenciais::comissaoVendas(const FiltroComissao& f) {
    // A missing item discount is no discount: the line keeps its commission.
    QString sql = QStringLiteral(
        "SELECT VM.FK_VENDEDOR, V.CODIGO, V.NOME, VM.CODIGO, VM.DATA_EMISSAO, VD.ID_PRODUTO, P.DESCRICAO, "
        "VD.QTD, VD.PRECO, COALESCE(VD.VALOR_ITEM, 0) - COALESCE(VD.VDESCONTO, 0), COALESCE(V.CMA, 0) "
        "FROM VENDAS_MASTER VM JOIN VENDAS_DETALHE VD ON VD.FKVENDA = VM.CODIGO "
        "LEFT JOIN VENDEDORES V ON V.CODIGO = VM.FK_VENDEDOR LEFT JOIN PRODUTO P ON P.CODIGO = VD.ID_PRODUTO "
        "WHERE VM.SITUACAO = 'F' AND VM.DATA_EMISSAO BETWEEN :INI AND :FIM AND ");
    sql += kItemValido;
    Parametros p{{QStringLiteral(":INI"), f.inicio}, {QStringLiteral(":FIM"), f.fim}};
    igual(sql, p, f.empresa, "VM.FKEMPRESA", ":EMP");
    igual(sql, p, f.vendedor, "VM.FK_VENDEDOR", ":VEN");
    Consulta c(m_conexao, sql);
    c.bind(p).executar();
    QList<LinhaComissao> r;
    while (c.proximo()) {
        LinhaComissao l;
        l.tipo = QStringLiteral("VENDA");
        // Tests the code from VENDEDORES, not the one on the sale, so it is null both when the
        // sale has no seller and when its seller is not registered. Such a line stays in the
        // report without name or percentage.
        if (!c.valor(1).isNull()) {
            l.vendedor = c.valor(1).toInt();
            l.nome = c.valor(2).toString().trimmed();
            l.percentual = paraMoeda(c.valor(10));
        }
        l.numero = c.valor(3).toInt();
        l.data = c.valor(4).toDate();
        l.produto = c.valor(5).toInt();
        l.descricao = c.valor(6).toString().trimmed();
        l.qtd = paraMoeda(c.valor(7));
        l.preco = paraMoeda(c.valor(8));
        l.base = paraMoeda(c.valor(9));
        // An item of 100.00 with a discount of 10.00 has a base of 90.00; at 5 percent it earns
        // 4.50.
        l.valor = valorComissao(l.base, l.percentual);
        r << l;
    }
    return r;
}

// Reads item lines in both forms; the summed form is built from them afterwards. Only situation
// 'C' is left out here, so sales in situation 'A', which the ranking excludes, do count.
QList<LinhaHistorico> RelatoriosGerenciais::historico(TipoHistorico tipo, bool detalhado,
                                                      const FiltroHistorico& f) {
    const QString colunas = QStringLiteral(
        "VM.DATA_EMISSAO, VM.CODIGO, PE.CODIGO, PE.RAZAO, V.NOME, VD.ID_PRODUTO, P.REFERENCIA, "
        "P.DESCRICAO, G.DESCRICAO, COALESCE(VD.QTD, 0), COALESCE(VD.TOTAL, 0)");
    QString sql =
        QStringLiteral("SELECT ") + colunas +
        QStringLiteral(
            " FROM VENDAS_MASTER VM JOIN VENDAS_DETALHE VD ON VD.FKVENDA = VM.CODIGO "
            "LEFT JOIN PRODUTO P ON P.CODIGO = VD.ID_PRODUTO LEFT JOIN GRUPO G ON G.CODIGO = P.GRUPO "
            "LEFT JOIN PESSOA PE ON PE.CODIGO = VM.ID_CLIENTE "
            "LEFT JOIN VENDEDORES V ON V.CODIGO = VM.FK_VENDEDOR "
            "WHERE COALESCE(VM.SITUACAO, '') <> 'C' AND ") +
        kItemValido;
    Parametros p;
    periodo(sql, p, f.inicio, f.fim, "VM.DATA_EMISSAO");
    igual(sql, p, f.produto, "VD.ID_PRODUTO", ":PRO");
    igual(sql, p, f.cliente, "VM.ID_CLIENTE", ":CLI");
    igual(sql, p, f.vendedor, "VM.FK_VENDEDOR", ":VEN");
    igual(sql, p, f.grupo, "P.GRUPO", ":GRU");
    sql += QStringLiteral(" ORDER BY VM.DATA_EMISSAO, VD.ID_PRODUTO, VM.CODIGO, VD.ITEM");
    Consulta c(m_conexao, sql);
    c.bind(p).executar();
    QList<LinhaHistorico> itens;
    while (c.proximo()) {
        LinhaHistorico l;
        l.data = c.valor(0).toDate();
        l.numero = c.valor(1).toInt();
        l.idPessoa = c.valor(2).isNull() ? QVariant() : QVariant(c.valor(2).toInt());
        l.razao = c.valor(3).toString().trimmed();
        l.nome = c.valor(4).toString().trimmed();
        l.produto = c.valor(5).toInt();
        l.referencia = c.valor(6).toString().trimmed();
        l.descricao = c.valor(7).toString().trimmed();
        l.grupo = c.valor(8).toString().trimmed();
        l.qtd = paraMoeda(c.valor(9));
        l.total = paraMoeda(c.valor(10));
        itens << l;
    }
    if (!detalhado) {
        // Summed per the kind's grouping, in the order the lines first appear.
        const auto chave = [tipo](const LinhaHistorico& l) {
            // For product 7, customer 12, group BEBIDAS and seller ANA the key is "7" in the
            // general kind, "7|12|BEBIDAS" for customers and "7|12|BEBIDAS|ANA" for sellers. The
            // separator keeps product 1 with customer 23 apart from product 12 with customer 3.
            QString k = QString::number(l.produto);
            if (tipo != TipoHistorico::Geral)
                k += QLatin1Char('|') + l.idPessoa.toString() + QLatin1Char('|') + l.grupo;
            if (tipo == TipoHistorico::Vendedores)
                k += QLatin1Char('|') + l.nome;
            return k;
        };
        QList<LinhaHistorico> soma;
        // Holds positions in soma rather than pointers, so they stay valid as the list grows.
        QHash<QString, qsizetype> indice;
        for (const LinhaHistorico& l : itens) {
            const QString k = chave(l);
            auto it = indice.constFind(k);
            if (it == indice.cend()) {
                indice.insert(k, soma.size());
                // The first line of a key becomes its total. Date and number are cleared because a
                // sum may span several sales; the remaining fields keep this line's values. Lines
                // of 2 units for 10.00 and 3 for 15.00 end as 5 units for 25.00.
                LinhaHistorico s = l;
                s.data = QDate();
                s.numero = 0;
                soma << s;
            } else {
                soma[*it].qtd += l.qtd;
                soma[*it].total += l.total;
            }
        }
        itens = soma;
    }
    const auto menor = [tipo, detalhado](const LinhaHistorico& a, const LinhaHistorico& b) {
        // Three-way comparison built on "<" alone: -1, 0 or 1, where 0 passes the decision to the
        // next field.
        const auto cmp = [](const auto& x, const auto& y) { return x < y ? -1 : (y < x ? 1 : 0); };
        int r = 0;
        if (!detalhado) {
            if (tipo == TipoHistorico::Vendedores) {
                if ((r = cmp(a.nome, b.nome)) == 0)
                    r = cmp(a.produto, b.produto);
            } else {
                r = cmp(a.descricao, b.descricao);
            }
            return r < 0;
        }
        if (tipo == TipoHistorico::Clientes)
            r = cmp(a.razao, b.razao);
        else if (tipo == TipoHistorico::Vendedores)
            r = cmp(a.nome, b.nome);
        // Detailed lines fall back to date and then product; in the general kind these are the
        // whole order.
        if (r == 0 && (r = cmp(a.data, b.data)) == 0)
            r = cmp(a.produto, b.produto);
        return r < 0;
    };
    // The sort must be stable: lines that tie keep the query's order by sale and item, and summed
    // ones the order of first appearance.
    std::stable_sort(itens.begin(), itens.end(), menor);
    return itens;
}

Lista RelatoriosGerenciais::produtos() {
    return lista(m_conexao, QStringLiteral("SELECT CODIGO, DESCRICAO FROM PRODUTO ORDER BY TRIM(DESCRICAO)"));
}

// Products sharing a reference follow in code order, so the list comes out the same each time.
Lista RelatoriosGerenciais::referencias() {
    return lista(m_conexao,
                 QStringLiteral("SELECT CODIGO, REFERENCIA FROM PRODUTO ORDER BY REFERENCIA, CODIGO"));
}

Lista RelatoriosGerenciais::grupos() {
    return lista(m_conexao, QStringLiteral("SELECT CODIGO, DESCRICAO FROM GRUPO ORDER BY TRIM(DESCRICAO)"));
}

} // namespace ortaga::pos
