#include "RelatoriosPessoas.h"

namespace ortaga::pessoas {

namespace {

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

Consulta RelatoriosPessoas::restricoes() {
    Consulta c(m_conexao,
               QStringLiteral("select * from pessoa where cli='S' AND SPC='S' OR CCF='S' order by RAZAO"));
    c.executar();
    return c;
}

Lista RelatoriosPessoas::clientes() {
    return lookup(m_conexao, "select codigo, razao from pessoa where cli = 'S' or parc = 'S' order by razao");
}

Lista RelatoriosPessoas::vendedores() {
    return lookup(m_conexao, "select codigo, nome from vendedores order by nome");
}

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

Lista RelatoriosPessoas::clientesOuFornecedores() {
    return lookup(m_conexao,
                  "select codigo, coalesce(razao, '') || ' | ' || coalesce(fantasia, '') from pessoa "
                  "where cli = 'S' or forn = 'S' order by razao");
}

Lista RelatoriosPessoas::credenciadoras() {
    return lookup(m_conexao,
                  "select codigo, razao || ' | ' || coalesce(cnpj, '') as nome from pessoa where adm = 'S' "
                  "order by 2");
}

} // namespace ortaga::pessoas
