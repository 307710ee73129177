/*
 * Prepares the database state the people tests share and gives them short ways to change it. SetUp
 * runs the base fixture first, then inserts the cities before the company that points at one of
 * them, and last sets the session to company 1 and user 3. Tests then adjust the company row or
 * add people through the helpers, which write by direct SQL and so skip the register's own checks.
 */
#pragma once

#include "BancoTeste.h"

// A database with one company (state PR, city Curitiba) and a few cities, the session logged into it.
namespace ortaga::test {

class PessoasTeste : public BancoDadosTest {
protected:
    void SetUp() override {
        BancoDadosTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this test the
        // inserts would run on a database that was not prepared.
        if (HasFatalFailure())
            return;
        for (const auto& [codigo, nome, uf] :
             {std::tuple{4106902, "CURITIBA", "PR"}, std::tuple{3550308, "SÃO PAULO", "SP"},
              std::tuple{4113700, "LONDRINA", "PR"}})
            exec("INSERT INTO CIDADE (CODIGO, DESCRICAO, CODUF, UF) VALUES (:C, :D, 0, :U)",
                 {{":C", codigo}, {":D", QString::fromUtf8(nome)}, {":U", QString::fromLatin1(uf)}});
        exec("INSERT INTO EMPRESA (CODIGO, TIPO, RAZAO, FANTASIA, CNPJ, IE, ENDERECO, BAIRRO, CIDADE, UF, "
             "CEP, FONE, "
             "FUNDACAO, ID_CIDADE, BLOQUEAR_CPF, PESQUISA_POR_PARTE) VALUES (1, 'JURIDICA', 'LOJA', 'LOJA', "
             "'11222333000181', 'ISENTO', 'R', 'B', 'CURITIBA', 'PR', '80010000', '1', '2020-01-01', "
             "4106902, 'N', "
             "'N')");
        dados->sessao.empresa = 1;
        dados->sessao.usuario = 3;
    }

    // The column name is pasted into the SQL because a placeholder can stand only for a value.
    // There is no WHERE: the change reaches every company, which is the single row from SetUp.
    void empresa(const char* coluna, const char* valor) {
        exec(QStringLiteral("UPDATE EMPRESA SET %1 = :V").arg(QLatin1String(coluna)),
             {{":V", QString::fromUtf8(valor)}});
    }

    // A person with the required columns; `flags` "CLI ATIVO FORN" as three letters.
    void pessoa(int codigo, const QString& razao, const QString& cnpj = QStringLiteral("000.000.000-00"),
                const char* flags = "SSN") {
        // The letters are read by position, so `flags` needs at least three: "SSN" gives CLI 'S',
        // ATIVO 'S' and FORN 'N'. FANTASIA takes the first 50 characters of the name.
        exec("INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, "
             "BAIRRO, CODMUN, "
             "MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO) VALUES (:C, 1, :T, :D, "
             "'', :R, "
             ":R2, 'RUA', '1', 'B', 4106902, 'CURITIBA', 'PR', '80010000', :CLI, :FORN, 'N', 'N', 'N', 'N', "
             ":AT, "
             "'2026-01-05')",
             {{":C", codigo},
              {":T", QStringLiteral("FÍSICA")},
              {":D", cnpj},
              {":R", razao},
              {":R2", razao.left(50)},
              {":CLI", QString(QLatin1Char(flags[0]))},
              {":AT", QString(QLatin1Char(flags[1]))},
              {":FORN", QString(QLatin1Char(flags[2]))}});
    }
};

} // namespace ortaga::test
