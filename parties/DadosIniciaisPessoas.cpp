/*
 * Gives two tables their first row, a customer and a seller, inside one transaction. Each table is
 * tested by itself: a second run writes nothing, and a database with people but no sellers gets
 * just the seller.
 */
#include "DadosIniciaisPessoas.h"

#include "Conexao.h"

namespace ortaga::pessoas {

namespace {

// COUNT(*) yields one row even for an empty table. If no row could be read the answer is false, so
// nothing is inserted.
bool vazia(Conexao& conexao, const QString& sql) {
    Consulta c(conexao, sql);
    c.executar();
    return c.proximo() && c.valor(0).toLongLong() == 0;
}

} // namespace

int criarDadosIniciais(Conexao& conexao, int empresa) {
    int linhas = 0;
    Transacao t(conexao);
    // The default customer and seller the company's sale settings name (CLIENTE_PADRAO, VENDEDOR_PADRAO 1).
    if (vazia(conexao, QStringLiteral("SELECT COUNT(*) FROM PESSOA"))) {
        Consulta e(conexao,
                   QStringLiteral("SELECT CIDADE, ID_CIDADE, UF, CEP FROM EMPRESA WHERE CODIGO = :E"));
        e.bind(QStringLiteral(":E"), empresa).executar();
        // Without a company row there is nothing to copy: the customer gets city code 0 and blank
        // city, state and postal code.
        const bool temEmpresa = e.proximo();
        linhas += conexao.executar(
            QStringLiteral(
                "INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, "
                "BAIRRO, CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, "
                "DT_CADASTRO) VALUES (1, :E, 'FÍSICA', '', '', 'CONSUMIDOR FINAL', 'CONSUMIDOR FINAL', "
                "'', '', '', :CM, :M, :UF, :CEP, 'S', 'N', 'N', 'N', 'N', 'N', 'S', CURRENT_DATE)"),
            {{QStringLiteral(":E"), empresa},
             {QStringLiteral(":CM"), temEmpresa ? e.valor(QStringLiteral("ID_CIDADE")).toInt() : 0},
             {QStringLiteral(":M"), temEmpresa ? e.texto(QStringLiteral("CIDADE")) : QString()},
             {QStringLiteral(":UF"), temEmpresa ? e.texto(QStringLiteral("UF")) : QString()},
             {QStringLiteral(":CEP"), temEmpresa ? e.texto(QStringLiteral("CEP")) : QString()}});
    }
    if (vazia(conexao, QStringLiteral("SELECT COUNT(*) FROM VENDEDORES")))
        linhas += conexao.executar(
            QStringLiteral(
                "INSERT INTO VENDEDORES (CODIGO, NOME, EMPRESA, ATIVO) VALUES (1, 'BALCÃO', :E, 'S')"),
            {{QStringLiteral(":E"), empresa}});
    // Reached only when both steps ran without an exception.
    t.commit();
    // 2 when both tables were empty, 1 when only one was, 0 otherwise.
    return linhas;
}

} // namespace ortaga::pessoas
