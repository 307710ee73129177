#include "BancoTeste.h"
#include "EsquemaTeste.h"

#include "RegrasConjuntos.h"
#include "Segredos.h"
#include "ServicoEmail.h"

using namespace ortaga;
using ortaga::test::BancoDadosTest;

TEST_F(BancoDadosTest, SharedDatasetsApplyTheirRowEvents) {
    // Terminal row appended through the dataset gets its defaults.
    dados->idEmpresa = 2;
    auto& t = *dados->qryTerminal;
    t.parametro("NOME", "CAIXA9");
    t.abrir();
    EXPECT_TRUE(t.vazio());
    t.inserir();
    t.definir("NOME", "CAIXA9");
    t.definir("IP", "10.0.0.9");
    t.postar();
    t.reabrir();
    ASSERT_EQ(t.quantidade(), 1);
    EXPECT_EQ(t.campo("EMPRESA").toInt(), 2);
    EXPECT_EQ(paraMoeda(t.campo("MARGEM_ESQUERDA")), *Currency::parse("0.7"));
    EXPECT_EQ(t.campo("LARGURA_BOBINA").toInt(), 302);
    EXPECT_EQ(t.texto("LINHAS_ENTRE_CUPOM"), "5");

    // Company fiscal settings: password stored encrypted, activation code checked.
    exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA) VALUES (2)");
    auto& c = *dados->qryConfig;
    c.parametro("ID", 2);
    c.abrir();
    c.editar();
    c.definir("EMAILSENHA", "segredo");
    EXPECT_THROW(c.definir("CODIGO_ATIVACAO", " 1234567 "), Erro);
    c.definir("CODIGO_ATIVACAO", "12345678");
    c.postar();
    const QString gravada = escalar("SELECT EMAILSENHA FROM VENDAS_PARAMETROS WHERE EMPRESA = 2").toString();
    EXPECT_TRUE(gravada.startsWith("ENC1:")) << gravada.toStdString();
    EXPECT_EQ(decifrarSegredo(gravada), "segredo");
    EXPECT_EQ(escalar("SELECT CODIGO_ATIVACAO FROM VENDAS_PARAMETROS WHERE EMPRESA = 2").toString(),
              "12345678");
    // Posting the row again for another field keeps the stored password as it was.
    c.editar();
    c.definir("CODIGO_ATIVACAO", "87654321");
    c.postar();
    EXPECT_EQ(escalar("SELECT EMAILSENHA FROM VENDAS_PARAMETROS WHERE EMPRESA = 2").toString(), gravada);
    TEmail email;
    TEmail::GetEmail(email, conexao(), 2);
    EXPECT_EQ(email.Senha, "segredo");
    // A password scrambled by an older version is still read.
    exec("UPDATE VENDAS_PARAMETROS SET EMAILSENHA = :S WHERE EMPRESA = 2", {{":S", Crypt("C", "antiga")}});
    TEmail::GetEmail(email, conexao(), 2);
    EXPECT_EQ(email.Senha, "antiga");
    // Editing another field of that row keeps the old password readable (not encrypted as if typed).
    c.reabrir();
    c.editar();
    c.definir("CODIGO_ATIVACAO", "11223344");
    c.postar();
    TEmail::GetEmail(email, conexao(), 2);
    EXPECT_EQ(email.Senha, "antiga");
    // A password typed over it is stored encrypted.
    c.editar();
    c.definir("EMAILSENHA", "nova");
    c.postar();
    EXPECT_TRUE(
        escalar("SELECT EMAILSENHA FROM VENDAS_PARAMETROS WHERE EMPRESA = 2").toString().startsWith("ENC1:"));
    TEmail::GetEmail(email, conexao(), 2);
    EXPECT_EQ(email.Senha, "nova");

    // Label fields: key, label and printed column from the caption; a sixth row is not inserted.
    auto& e = *dados->qryEtq_Campos;
    e.parametro("ID", 7);
    e.abrir();
    const char* legendas[] = {"CÓDIGO", "DESCRIÇÃO", "PREÇO", "UNIDADE", "OUTRA", "SEXTA"};
    for (const char* l : legendas) {
        e.inserir();
        if (e.estado() != ConjuntoDados::Estado::Inserindo)
            break;
        e.definir("DESCRICAO", QString::fromUtf8(l));
        e.postar();
    }
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM ETIQUETA_CAMPOS WHERE FK_ETIQUETAS = 7").toInt(), 5);
    EXPECT_EQ(escalar("SELECT LIST(CAMPO, ',') FROM (SELECT CAMPO FROM ETIQUETA_CAMPOS ORDER BY CODIGO)")
                  .toString(),
              "FK_PRODUTO,DESCRICAO,PR_VENDA,UNIDADE");
    EXPECT_EQ(escalar("SELECT MAX(CODIGO) FROM ETIQUETA_CAMPOS").toInt(), 5);
}

// The e-mail service kept by the context reads the settings as stored at each call, for the session's
// company at that time: a server saved after the start is the one the next message goes through.
TEST_F(BancoDadosTest, EmailServiceReadsTheStoredSettingsAtEachCall) {
    exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, EMAILHOST, EMAILPORTA) VALUES (1, 'smtp.um', '587')");
    exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, EMAILHOST, EMAILPORTA) VALUES (2, 'smtp.dois', '465')");
    contexto->sessao().empresa = 1;
    const auto& email = contexto->servico<ServicoEmail>();
    EXPECT_EQ(email.configuracao().servidor, "smtp.um");
    exec("UPDATE VENDAS_PARAMETROS SET EMAILHOST = 'smtp.novo', EMAILPORTA = '25' WHERE EMPRESA = 1");
    EXPECT_EQ(email.configuracao().servidor, "smtp.novo");
    EXPECT_EQ(email.configuracao().porta, "25");
    contexto->sessao().empresa = 2;
    EXPECT_EQ(email.configuracao().servidor, "smtp.dois");
}

TEST_F(BancoDadosTest, CompanyStateFollowsItsCityAndCnpjDisplay) {
    exec("INSERT INTO CIDADE (CODIGO, DESCRICAO, CODUF, UF) VALUES (4202404, 'BLUMENAU', 42, 'SC')");
    exec("INSERT INTO EMPRESA (CODIGO, TIPO, RAZAO, FANTASIA, CNPJ, IE, ENDERECO, BAIRRO, CIDADE, UF, CEP, "
         "FONE, "
         "FUNDACAO, ID_UF, ID_CIDADE) VALUES (1, 'JURIDICA', 'A', 'A', '12345678000190', 'ISENTO', 'R', 'B', "
         "'C', "
         "'PA', '1', '1', '2020-01-01', 15, 1505502)");
    auto& emp = *dados->qryEmpresa;
    emp.abrir();
    ASSERT_EQ(emp.quantidade(), 1);
    EXPECT_EQ(emp.textoExibicao("CNPJ"), "12.345.678/0001-90");
    emp.editar();
    emp.definir("ID_CIDADE", 4202404);
    EXPECT_EQ(emp.texto("UF"), "SC");
    emp.postar();
    EXPECT_EQ(escalar("SELECT UF || '/' || ID_UF FROM EMPRESA WHERE CODIGO = 1").toString(), "SC/42");
    emp.editar();
    emp.definir("CNPJ", "12345678901");
    EXPECT_EQ(emp.textoExibicao("CNPJ"), "");
    emp.cancelar();
    EXPECT_EQ(emp.texto("CNPJ"), "12345678000190");
}

TEST_F(BancoDadosTest, EditOfARowDeletedMeanwhileIsNotReportedAsSaved) {
    exec("INSERT INTO CIDADE (CODIGO, DESCRICAO, CODUF, UF) VALUES (4202404, 'BLUMENAU', 42, 'SC')");
    auto& c = *dados->qryCidade;
    c.abrir();
    ASSERT_EQ(c.quantidade(), 1);
    c.editar();
    c.definir("DESCRICAO", "BLUMENAU SC");
    exec("DELETE FROM CIDADE WHERE CODIGO = 4202404"); // another computer
    EXPECT_THROW(c.postar(), Erro);
    EXPECT_EQ(c.estado(), ConjuntoDados::Estado::Editando); // the typed values stay for the user
    c.cancelar();
    // A row still there is saved as before.
    exec("INSERT INTO CIDADE (CODIGO, DESCRICAO, CODUF, UF) VALUES (4202404, 'BLUMENAU', 42, 'SC')");
    c.reabrir();
    c.editar();
    c.definir("DESCRICAO", "BLUMENAU SC");
    EXPECT_NO_THROW(c.postar());
    EXPECT_EQ(escalar("SELECT DESCRICAO FROM CIDADE WHERE CODIGO = 4202404").toString(), "BLUMENAU SC");
}

TEST_F(BancoDadosTest, DeleteDuringAnEditRemovesTheStoredRowNotTheTypedKey) {
    exec("INSERT INTO CIDADE (CODIGO, DESCRICAO, CODUF, UF) VALUES (1, 'UM', 42, 'SC')");
    exec("INSERT INTO CIDADE (CODIGO, DESCRICAO, CODUF, UF) VALUES (2, 'DOIS', 42, 'SC')");
    auto& c = *dados->qryCidade;
    c.abrir();
    ASSERT_TRUE(c.localizar("CODIGO", 1));
    c.editar();
    c.definir("CODIGO", 2); // typed over, not saved
    c.excluir();
    EXPECT_EQ(escalar("SELECT LIST(CODIGO) FROM CIDADE").toString(), "2");
    EXPECT_EQ(c.estado(), ConjuntoDados::Estado::Navegando);
    ASSERT_EQ(c.quantidade(), 1);
    EXPECT_EQ(c.texto("DESCRICAO"), "DOIS");
}

// A post or delete finds its row by the columns the dataset names: each must be the table's whole key.
TEST_F(BancoDadosTest, EverySharedDatasetThatWritesIsKeyedByItsTablesWholePrimaryKey) {
    int gravaveis = 0;
    for (const ConjuntoDados* c : dados->conjuntos()) {
        if (c->tabela().isEmpty())
            continue;
        ++gravaveis;
        EXPECT_EQ(c->chaves().join(','), ortaga::test::chavePrimaria(conexao(), c->tabela().toUpper()))
            << c->nome().toStdString();
    }
    EXPECT_GT(gravaveis, 5);
}

// PRODUTO_IMPOSTOS_PADRAO is keyed by company and code: every company has its own row 1.
TEST_F(BancoDadosTest, TaxDefaultsEditedOrDeletedForOneCompanyLeaveTheOtherCompanysRowAlone) {
    for (int empresa : {1, 2})
        exec("INSERT INTO PRODUTO_IMPOSTOS_PADRAO (CODIGO, EMPRESA, SIGLA, DESCRICAO) VALUES (1, :E, 'T', "
             "'TRIBUTADO')",
             {{":E", empresa}});
    auto& p = *dados->qryProdImpPadrao;
    p.parametro("EMPRESA", 1);
    p.abrir();
    ASSERT_EQ(p.quantidade(), 1);
    p.editar();
    p.definir("DESCRICAO", "TRIBUTADO 18%");
    p.postar();
    EXPECT_EQ(escalar("SELECT LIST(EMPRESA || ':' || DESCRICAO, '|') FROM (SELECT EMPRESA, DESCRICAO FROM "
                      "PRODUTO_IMPOSTOS_PADRAO ORDER BY EMPRESA)")
                  .toString(),
              "1:TRIBUTADO 18%|2:TRIBUTADO");
    p.excluir();
    EXPECT_EQ(escalar("SELECT LIST(EMPRESA) FROM PRODUTO_IMPOSTOS_PADRAO").toString(), "2");
}

// After the login the company list shows the session's company and qryConfig that company's settings, also
// for a company registered after the lists were first opened and after a switch to another company.
TEST_F(BancoDadosTest, LoginOpensTheSessionCompanysRowsInTheSharedDatasets) {
    dados->qryEmpresa->abrir(); // at start, before the first company exists
    for (int empresa : {1, 2}) {
        exec("INSERT INTO EMPRESA (CODIGO, TIPO, RAZAO, FANTASIA, CNPJ, IE, ENDERECO, BAIRRO, CIDADE, UF, "
             "CEP, "
             "FONE, FUNDACAO) VALUES (:C, 'JURIDICA', 'A', :F, '12345678000190', 'ISENTO', 'R', 'B', 'C', "
             "'SP', "
             "'1', '1', '2020-01-01')",
             {{":C", empresa}, {":F", QStringLiteral("LOJA %1").arg(empresa)}});
        exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, SERIE) VALUES (:C, :S)",
             {{":C", empresa}, {":S", QString::number(empresa * 10)}});
    }
    for (int empresa : {2, 1, 1}) {
        dados->idEmpresa = empresa;
        dados->AbreConjuntosEmpresa();
        EXPECT_EQ(dados->qryEmpresa->texto("FANTASIA"), QStringLiteral("LOJA %1").arg(empresa));
        ASSERT_TRUE(dados->qryConfig->aberto());
        EXPECT_EQ(dados->qryConfig->texto("SERIE"), QString::number(empresa * 10));
    }
    // As a start leaves it (the company's row not read before the login).
    dados->qryEmpresa->fechar();
    dados->idEmpresa = 2;
    dados->AbreConjuntosEmpresa();
    EXPECT_EQ(dados->qryEmpresa->texto("FANTASIA"), QStringLiteral("LOJA 2"));
}
