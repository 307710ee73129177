/*
 * Runs the read-only queries that feed the people reports and their selection lists. Each method
 * opens its own Consulta on the connection given to the constructor, executes it and copies the
 * rows out, so results do not depend on an open query. The fixed lists share lookup, which pairs a
 * key with a display text; the one with a parameter binds it itself.
 */
#include "RelatoriosPessoas.h"

namespace ortaga::pessoas {

namespace {

// The statement must select the key first and the text second, and take no parameters. The key
// stays a QVariant; a null text becomes an empty string.
Lista lookup(const Conexao& conexao, const char* sql) {
    Lista r;
    Consulta q(conexao, QLatin1String(sql));
    q.executar();
    while (q.proximo())
        r.append({q.valor(0), q.valor(1).toString()});
    return r;
}

} // namespace

RelatoriosPessoas::RelatoriosPessoas(const Conexao& conexao) : m_conexao(conexao) {}

std::vector<ClienteRestrito> RelatoriosPessoas::restricoes() {
    Consulta c(m_conexao,
               QStringLiteral("select codigo, cnpj, razao, municipio, uf, fone1, celular1, limite, "
                              "ccf, spc from pessoa where cli='S' AND SPC='S' OR CCF='S' "
                              "order by RAZAO"));
    c.executar();
    std::vector<ClienteRestrito> clientes;
    while (c.proximo()) {
        // Values are read by position, so the indexes 0 to 9 must follow the select list.
        ClienteRestrito r;
        r.codigo = c.valor(0).toInt();
        r.cnpj = c.valor(1).toString();
        r.razao = c.valor(2).toString();
        r.municipio = c.valor(3).toString();
        r.uf = c.valor(4).toString();
        r.fone1 = c.valor(5).toString();
        r.celular1 = c.valor(6).toString();
        // A null limit leaves the field at its default.
        if (!c.valor(7).isNull())
            r.limite = paraMoeda(c.valor(7));
        r.ccf = c.valor(8).toString();
        r.spc = c.valor(9).toString();
        clientes.push_back(std::move(r));
    }
    return clientes;
}

// Partners (PARC) are listed along with customers.
Lista RelatoriosPessoas::clientes() {
    return lookup(m_conexao, "select codigo, razao from pessoa where cli = 'S' or parc = 'S' order by razao");
}

Lista RelatoriosPessoas::vendedores() {
    return lookup(m_conexao, "select codigo, nome from vendedores order by nome");
}

// Ordered by code, unlike vendedores, which sorts by name.
Lista RelatoriosPessoas::vendedoresDaEmpresa(int empresa) {
    Lista r;
    Consulta q(m_conexao,
               QStringLiteral("SELECT CODIGO, NOME FROM VENDEDORES WHERE EMPRESA = :ID ORDER BY CODIGO"));
    q.bind(QStringLiteral(":ID"), empresa).executar();
    while (q.proximo())
        r.append({q.valor(0), q.valor(1).toString()});
    return r;
}

Lista RelatoriosPessoas::fornecedores() {
    return lookup(m_conexao, "select codigo, razao from pessoa where forn = 'S' order by razao");
}

// In SQL, joining a null gives null, so both names are coalesced: "MARIA" without a trade name
// shows as "MARIA | ".
Lista RelatoriosPessoas::clientesOuFornecedores() {
    return lookup(m_conexao,
                  "select codigo, coalesce(razao, '') || ' | ' || coalesce(fantasia, '') from pessoa "
                  "where cli = 'S' or forn = 'S' order by razao");
}

// "order by 2" sorts by the joined text, the second column.
Lista RelatoriosPessoas::credenciadoras() {
    return lookup(m_conexao,
                  "select codigo, razao || ' | ' || coalesce(cnpj, '') as nome from pessoa where adm = 'S' "
                  "order by 2");
}

} // namespace ortaga::pessoas
