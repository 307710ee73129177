#pragma once

#include "BancoTeste.h"

#include <tuple>

// A database with two companies (the session logged into the first, in Curitiba/PR) and a few cities.
namespace ortaga::test {

class CteTeste : public BancoDadosTest {
protected:
    void SetUp() override {
        BancoDadosTest::SetUp();
        if (HasFatalFailure())
            return;
        for (const auto& [codigo, nome, uf] :
             {std::tuple{4106902, "CURITIBA", "PR"}, std::tuple{3550308, "SÃO PAULO", "SP"},
              std::tuple{4113700, "LONDRINA", "PR"}})
            exec("INSERT INTO CIDADE (CODIGO, DESCRICAO, CODUF, UF) VALUES (:C, :D, 0, :U)",
                 {{":C", codigo}, {":D", QString::fromUtf8(nome)}, {":U", QString::fromLatin1(uf)}});
        for (int e : {1, 2})
            exec("INSERT INTO EMPRESA (CODIGO, TIPO, RAZAO, FANTASIA, CNPJ, IE, ENDERECO, BAIRRO, CIDADE, "
                 "UF, CEP, "
                 "FONE, FUNDACAO, ID_CIDADE, BLOQUEAR_CPF, PESQUISA_POR_PARTE) VALUES (:E, 'JURIDICA', "
                 "'LOJA', "
                 "'LOJA', '11222333000181', 'ISENTO', 'R', 'B', 'CURITIBA', 'PR', '80010000', '1', "
                 "'2020-01-01', "
                 "4106902, 'N', 'N')",
                 {{":E", e}});
        dados->sessao.empresa = 1;
        dados->sessao.usuario = 3;
    }

    // The user's delete right on the register whose form is `formulario`.
    void direitoExcluir(const char* formulario, bool excluir) {
        exec("DELETE FROM PEMISSOES WHERE FKTELA = 900");
        exec("DELETE FROM TELAS WHERE CODIGO = 900");
        exec("INSERT INTO TELAS (CODIGO, TELA, NOME, NIVEL, PAI, GRUPO) VALUES (900, 'MnX', 'X', 1, 0, :G)",
             {{":G", QString::fromLatin1(formulario)}});
        exec("INSERT INTO PEMISSOES (FKUSUARIO, FKTELA, VISUALIZAR, INCLUIR, EDITAR, EXCLUIR) "
             "VALUES (3, 900, 'S', 'S', 'S', :X)",
             {{":X", excluir ? QStringLiteral("S") : QStringLiteral("N")}});
    }
};

} // namespace ortaga::test
