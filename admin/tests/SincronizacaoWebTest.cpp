/*
 * Runs the exchange between the local database and the sales app's web database against a real
 * MariaDB server. The suite shares one server, while each test gets a new web database and its own
 * unconnected client. A test calls conectar(), puts rows on one side, runs an upload or a download
 * and reads the other side through w() or texto(). Orders move in two steps, first the local quote
 * and then the mark on the web order, and the tests cover a stop between them. The last test
 * checks the settings alone and needs no server.
 */
#include "SincronizacaoWeb.h"
#include "CatalogoTeste.h"
#include "Erro.h"
#include "Orcamentos.h"
#include "Segredos.h"
#include "ServidorMariaDb.h"

#include <gtest/gtest.h>

namespace ortaga::test {
namespace {

using admin::SincronizacaoWeb;

// The web app's tables as the exchange uses them.
const char* const kEsquemaWeb = R"(
CREATE TABLE cidade (codigo INT, descricao VARCHAR(35), coduf INT, uf VARCHAR(2));
CREATE TABLE pessoa (codigo INT AUTO_INCREMENT PRIMARY KEY, tipo VARCHAR(10), cnpj VARCHAR(20), ie VARCHAR(20),
  fantasia VARCHAR(50), razao VARCHAR(100), endereco VARCHAR(50), numero VARCHAR(10), complemento VARCHAR(50),
  codmun INT, municipio VARCHAR(35), bairro VARCHAR(35), uf VARCHAR(2), cep VARCHAR(8), celular1 VARCHAR(14),
  celular2 VARCHAR(14), isento VARCHAR(1), codigolocal INT);
CREATE TABLE produto (codigo INT, descricao VARCHAR(50), tipo VARCHAR(30), codbarra VARCHAR(20),
  referencia VARCHAR(20), unidade VARCHAR(3), pr_custo DECIMAL(10,2), pr_venda DECIMAL(10,2),
  qtd_atual DECIMAL(10,2));
CREATE TABLE vendedor (codigo INT, nome VARCHAR(30));
CREATE TABLE orcamento (codigo INT AUTO_INCREMENT PRIMARY KEY, data DATE, fk_cliente INT,
  forma_pagamento VARCHAR(60), validade SMALLINT, situacao VARCHAR(1), total DECIMAL(15,2),
  subtotal DECIMAL(15,2), percentual DECIMAL(15,2), desconto DECIMAL(15,2), codigolocal INT, fk_vendedor INT);
CREATE TABLE orcamento_item (codigo INT AUTO_INCREMENT PRIMARY KEY, fk_orcamento INT, fk_produto INT,
  qtd DECIMAL(15,3), preco DECIMAL(15,2), total DECIMAL(15,2), codigolocal INT);
)";

// Joins a local database with two companies to a web database created anew for each test. Tests
// are skipped, not failed, when the server could not be made ready.
class SincronizacaoWebTest : public CatalogoTest {
protected:
    // The server is started once for the suite. If it is not ready the user is not created, and
    // SetUp skips each test with the server's reason.
    static void SetUpTestSuite() {
        servidor = new ServidorMariaDb;
        if (servidor->pronto)
            servidor->sql("CREATE USER 'app'@'%' IDENTIFIED BY 'v3nd@s'; GRANT ALL ON *.* TO 'app'@'%';");
    }
    static void TearDownTestSuite() {
        delete servidor;
        servidor = nullptr;
    }
    void SetUp() override {
        if (!servidor->pronto)
            GTEST_SKIP() << servidor->motivo.toStdString();
        CatalogoTest::SetUp();
        // A fatal assertion in the base SetUp ends just that function, so the failure has to be
        // checked here before going on.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(servidor->pronto || servidor->iniciar()) << servidor->motivo.toStdString();
        // Recreating the database also restarts the automatic codes at 1, which the expected
        // results rely on.
        ASSERT_TRUE(
            servidor->sql(QStringLiteral("DROP DATABASE IF EXISTS app; CREATE DATABASE app; USE app;") +
                          QLatin1String(kEsquemaWeb)))
            << servidor->motivo.toStdString();
        inserirEmpresa(1, "SP");
        inserirEmpresa(2, "SP");
        // The settings as stored: the password encrypted, never in clear.
        exec(QStringLiteral(
                 "UPDATE CONFIG SET SERVIDOR_APP = :S, DATABASE_APP = :D, USUARIO_APP = :U, SENHA_APP = "
                 ":P"),
             {{":S", QStringLiteral("127.0.0.1:%1").arg(servidor->porta)},
              {":D", cifrarSegredo("app")},
              {":U", cifrarSegredo("app")},
              {":P", cifrarSegredo("v3nd@s")}});
        // The tests act as company 1; rows of company 2 are there to be left out.
        sessao.empresa = 1;
        sessao.usuario = 1;
    }
    // Connects with the settings read back from CONFIG, so their stored form is tested too. The
    // server's own certificate is given as the CA because verification would refuse it otherwise.
    // This is not part of SetUp because the TLS test has to try without it.
    void conectar() {
        mysql::ParametrosMySql p = admin::lerConfigWeb(conexao());
        p.arquivoCA = servidor->certificado();
        web.conectar(p);
    }
    // Renders rows as name=value pairs, one row per line. The map is ordered by key, so columns
    // come out alphabetically whatever the SELECT says: situacao, codigolocal reads codigolocal
    // first. A null and an empty text look the same, as in complemento= with nothing after it.
    QString w(const QString& sql) {
        const QList<QVariantMap> r = web.consultar(sql);
        QStringList linhas;
        for (const QVariantMap& l : r) {
            QStringList c;
            for (auto it = l.begin(); it != l.end(); ++it)
                c << it.key() + '=' + it.value().toString();
            linhas << c.join(',');
        }
        return linhas.join('\n');
    }
    // Inserts a local person; company, customer flag and active flag decide whether the upload
    // takes it. A null celular is stored as SQL NULL. The state registration is fixed with a dot
    // in it, to show that just its digits are sent.
    void pessoa(int codigo, int empresa, const char* cnpj, const char* cli, const char* ativo,
                const char* celular) {
        exec(QStringLiteral(
                 "INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, "
                 "BAIRRO, CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO, "
                 "CELULAR1) VALUES (:C, :E, 'FÍSICA', :D, '123.456', :R, 'F', 'RUA', '1', 'CENTRO', 3509502, "
                 "'CAMPINAS', 'SP', '13000000', :L, 'N', 'N', 'N', 'N', 'N', :A, CURRENT_DATE, :T)"),
             {{":C", codigo},
              {":E", empresa},
              {":D", QLatin1String(cnpj)},
              {":R", QStringLiteral("CLIENTE %1").arg(codigo)},
              {":L", QLatin1String(cli)},
              {":A", QLatin1String(ativo)},
              {":T", celular ? QVariant(QLatin1String(celular)) : QVariant()}});
    }
    // Shared by the suite: created in SetUpTestSuite and deleted in TearDownTestSuite.
    static ServidorMariaDb* servidor;
    Sessao sessao;
    // Belongs to the single test, so no connection carries over from one test to the next.
    mysql::ClienteMySql web;
};
ServidorMariaDb* SincronizacaoWebTest::servidor = nullptr;

// Four local people differ in one condition each, and just the first meets them all.
TEST_F(SincronizacaoWebTest, CustomersGoByDocumentDigitsOnlyActiveOnesOfTheCompany) {
    conectar();
    EXPECT_FALSE(web.cifraTls().isEmpty());
    // This web row has the same document as person 1 but another local code. The upload must find
    // it by the digits and update it, so codigo stays 1 while codigolocal goes from 77 to 1.
    web.executar("INSERT INTO pessoa (cnpj, razao, codigolocal) VALUES ('12345678909', 'ANTIGO', 77)");
    pessoa(1, 1, "123.456.789-09", "S", "S", nullptr);
    pessoa(2, 1, "98.765.432/0001-98", "S", "N", "11999990000"); // inactive
    pessoa(3, 2, "11.111.111/0001-11", "S", "S", "11999990000"); // another company
    pessoa(4, 1, "22.222.222/0001-22", "N", "S", "11999990000"); // not a customer
    SincronizacaoWeb s(conexao(), sessao, web);
    s.UploadPessoa();
    // One row means nobody else was sent and none was added. The missing phone arrives as ten
    // zeros and 123.456 as 123456.
    EXPECT_EQ(w("SELECT codigo, cnpj, razao, ie, celular1, complemento, isento, codigolocal FROM pessoa"),
              "celular1=0000000000,cnpj=12345678909,codigo=1,codigolocal=1,complemento=,ie=123456,isento=0,"
              "razao=CLIENTE 1");
}

// Uploads twice to show that a repeated run updates rows instead of adding them, and that inactive
// products stay out.
TEST_F(SincronizacaoWebTest, ProductsSellersAndCitiesAreSentOnceAndUpdated) {
    conectar();
    inserirProduto(1, "DESCRICAO, PR_VENDA, QTD_ATUAL, ATIVO, CODBARRA", "'PARAFUSO', 10.5, 3, 'S', '789'");
    inserirProduto(2, "DESCRICAO, ATIVO", "'INATIVO', 'N'");
    exec("INSERT INTO VENDEDORES (CODIGO, NOME, EMPRESA, ATIVO) VALUES (2, 'ANA', 1, 'S')");
    // Leaves a single city locally, so the web table can be compared in full.
    exec("DELETE FROM CIDADE");
    exec("INSERT INTO CIDADE (CODIGO, DESCRICAO, CODUF, UF) VALUES (3509502, 'CAMPINAS', 35, 'SP')");
    // The same city is already on the web under another name. The upload leaves that name as it
    // is, unlike products, whose changes are sent.
    web.executar("INSERT INTO cidade VALUES (3509502, 'NOME DA WEB', 35, 'SP')");
    SincronizacaoWeb s(conexao(), sessao, web);
    QStringList passos;
    // Collects the progress: a start at 0 with no name, then 25 more for each of the four parts.
    s.aoAvancar = [&](const QString& p, int n) { passos << p + ':' + QString::number(n); };
    s.Upload({true, true, true, true});
    EXPECT_EQ(passos.join(' '), ":0 Clientes:25 Cidades:50 Produtos:75 Vendedores:100");
    exec("UPDATE PRODUTO SET PR_VENDA = 12 WHERE CODIGO = 1");
    // The second run sends just products and sellers. The new price 12 must reach the same row,
    // and the unchanged seller must not appear twice.
    s.Upload({false, false, true, true});
    EXPECT_EQ(w("SELECT codigo, descricao, pr_venda, qtd_atual FROM produto"),
              "codigo=1,descricao=PARAFUSO,pr_venda=12.00,qtd_atual=3.00");
    EXPECT_EQ(w("SELECT * FROM vendedor"), "codigo=2,nome=ANA");
    EXPECT_EQ(w("SELECT descricao FROM cidade"), "descricao=NOME DA WEB");
}

// Follows two web orders into local quotes, then reopens one of them in the app to check that its
// quote is rewritten and not duplicated.
TEST_F(SincronizacaoWebTest, OrdersBecomeQuotesMarkedOnlyAfterTheLocalCommitAndReopenedOnesOverwrite) {
    conectar();
    pessoa(9, 1, "123.456.789-09", "S", "S", nullptr);
    inserirProduto(5, "DESCRICAO, ATIVO", "'PARAFUSO', 'S'");
    // Web person 1 is already tied to local person 9 by codigolocal. Web person 2, added next, has
    // no such tie and must be registered locally by the download.
    web.executar(
        "INSERT INTO pessoa (codigo, cnpj, razao, codigolocal) VALUES (1, '12345678909', 'MARIA', 9)");
    web.executar("INSERT INTO pessoa (codigo, cnpj, razao, tipo, uf, codmun, municipio) VALUES (2, "
                 "'11222333000181', 'NOVA LTDA', 'JURÍDICA', 'SP', 3509502, 'CAMPINAS')");
    // Order 10 has a customer and will get an item; order 11 has neither, to test the fallback to
    // the final consumer.
    web.executar(
        "INSERT INTO orcamento (codigo, data, fk_cliente, situacao, subtotal, desconto, total, fk_vendedor) "
        "VALUES (10, '2026-05-11', 1, 'A', 30, 5, 25, 2), (11, '2026-05-12', NULL, 'A', 0, 0, 0, 2)");
    web.executar(
        "INSERT INTO orcamento_item (fk_orcamento, fk_produto, qtd, preco, total) VALUES (10, 5, 3, 10, 30)");
    web.executar("INSERT INTO produto (codigo, descricao) VALUES (5, 'PARAFUSO')");
    SincronizacaoWeb s(conexao(), sessao, web);
    ASSERT_EQ(s.pedidos().size(), 2);
    EXPECT_EQ(s.Download(), 2);
    // The person created in the app: masked CNPJ, "SN", the current company.
    EXPECT_EQ(
        texto("SELECT CNPJ || '|' || NUMERO || '|' || EMPRESA || '|' || CODIGO_WEB FROM PESSOA WHERE RAZAO = "
              "'NOVA LTDA'"),
        "11.222.333/0001-81|SN|1|2");
    // The name comes from the local register, CLIENTE 9, not from the web, where the same person
    // is called MARIA.
    EXPECT_EQ(texto("SELECT CLIENTE || '|' || FK_CLIENTE || '|' || TOTAL || '|' || SITUACAO || '|' || "
                    "CODIGO_WEB FROM "
                    "ORCAMENTO WHERE CODIGO_WEB = 10"),
              "CLIENTE 9|9|25.00|A|10");
    // COALESCE keeps a null address from turning the whole concatenation into null.
    EXPECT_EQ(
        texto("SELECT CLIENTE || '|' || FK_CLIENTE || '|' || COALESCE(ENDERECO, '') FROM ORCAMENTO WHERE "
              "CODIGO_WEB = 11"),
        "CONSUMIDOR FINAL|1|");
    EXPECT_EQ(texto("SELECT ITEM || '|' || QTD || '|' || DESCRICAO FROM ORCAMENTO_ITEM"), "1|3.000|PARAFUSO");
    // Both orders leave situation A for B, which keeps the next download from taking them again.
    EXPECT_EQ(w("SELECT codigo, situacao FROM orcamento ORDER BY codigo"),
              "codigo=10,situacao=B\ncodigo=11,situacao=B");
    // Kept to prove later that the reopened order reuses this quote.
    const QString local = texto("SELECT CODIGO FROM ORCAMENTO WHERE CODIGO_WEB = 10");
    EXPECT_EQ(w("SELECT codigolocal FROM orcamento WHERE codigo = 10"), "codigolocal=" + local);

    // Reopened in the app with other items: the same quote is rewritten.
    web.executar(
        "UPDATE orcamento SET situacao = 'A', subtotal = 20, desconto = 0, total = 20 WHERE codigo = 10");
    web.executar("DELETE FROM orcamento_item");
    web.executar(
        "INSERT INTO orcamento_item (fk_orcamento, fk_produto, qtd, preco, total) VALUES (10, 5, 2, 10, 20)");
    // Just the reopened order is counted, as order 11 is still marked B.
    EXPECT_EQ(s.Download(), 1);
    EXPECT_EQ(texto("SELECT COUNT(*) FROM ORCAMENTO"), "2");
    EXPECT_EQ(texto("SELECT CODIGO || '|' || TOTAL FROM ORCAMENTO WHERE CODIGO_WEB = 10"), local + "|20.00");
    // One item with quantity 2: the old item of 3 was replaced, not kept beside the new one.
    EXPECT_EQ(texto("SELECT COUNT(*) || '|' || MAX(QTD) FROM ORCAMENTO_ITEM"), "1|2.000");
}

// Recreates the state left by a stop between the two steps: the quote exists locally, but its web
// order still looks open.
TEST_F(SincronizacaoWebTest, AServerThatGoesAwayMidRunLeavesBothSidesConsistentAndTheNextRunResumes) {
    conectar();
    web.executar("INSERT INTO orcamento (codigo, data, situacao, subtotal, desconto, total) VALUES (20, "
                 "'2026-05-11', 'A', 0, 0, 0)");
    SincronizacaoWeb s(conexao(), sessao, web);
    // The local quote is committed, then the server stops before the order is marked.
    const int local = orcamentos::Orcamentos(conexao(), 1)
                          .gravarPedidoWeb(
                              [] {
                                  // The quote that a download of order 20 would have written. It
                                  // is saved together with the web code 20, by which the later run
                                  // recognizes it.
                                  orcamentos::Orcamento o;
                                  o.FKEMPRESA = 1;
                                  o.CLIENTE = QStringLiteral("CONSUMIDOR FINAL");
                                  o.SITUACAO = QStringLiteral("A");
                                  o.DATA = QDate(2026, 5, 11);
                                  return o;
                              }(),
                              20, {});
    servidor->parar();
    // Both directions must report the lost server as an Erro and not end quietly.
    EXPECT_THROW(s.Download(), Erro);
    EXPECT_THROW(s.Upload({true, true, true, true}), Erro);
    ASSERT_TRUE(servidor->iniciar()) << servidor->motivo.toStdString();
    // The old connection ended with the server, so a new one is needed before the exchange can go
    // on.
    conectar();
    EXPECT_EQ(w("SELECT situacao FROM orcamento"), "situacao=A");
    // The order is still open, so it is taken again and counted. The checks that follow show that
    // it reuses the quote already saved and that the web order now gets its mark and local code.
    EXPECT_EQ(s.Download(), 1);
    EXPECT_EQ(texto("SELECT COUNT(*) || '|' || MAX(CODIGO) FROM ORCAMENTO"), "1|" + QString::number(local));
    EXPECT_EQ(w("SELECT situacao, codigolocal FROM orcamento"),
              "codigolocal=" + QString::number(local) + ",situacao=B");
}

// A web customer whose fields are longer than the register's columns comes in cut to them, and the run says
// which record and which fields; one that fits says nothing. Sent the other way, a value the web's column
// refuses is named in Portuguese.
TEST_F(SincronizacaoWebTest, LongFieldsAreReportedBothWays) {
    conectar();
    // Widens the web columns so that they can hold values longer than the local ones, which take
    // 100 and 35 characters.
    web.executar("ALTER TABLE pessoa MODIFY razao VARCHAR(200), MODIFY bairro VARCHAR(80)");
    const QString razao = QString(130, 'R'),
                  bairro = QStringLiteral("JARDIM DAS FLORES DO CAMPO ALTO DA SERRA");
    web.executar("INSERT INTO pessoa (cnpj, razao, bairro, tipo) VALUES ('12345678909', ?, ?, 'FÍSICA'), "
                 "('11222333000181', 'CURTA', 'CENTRO', 'JURÍDICA')",
                 {razao, bairro});
    SincronizacaoWeb s(conexao(), sessao, web);
    EXPECT_EQ(s.BaixarPessoa(), 2);
    EXPECT_EQ(texto("SELECT RAZAO FROM PESSOA WHERE CNPJ = '123.456.789-09'"), razao.left(100));
    // Two customers came in but just one was cut, so there is one notice. It names both of its
    // fields: 130 characters cut to 100 and 40 cut to 35.
    ASSERT_EQ(s.avisos().size(), 1) << s.avisos().join('|').toStdString();
    EXPECT_EQ(s.avisos().first(),
              "Cliente \"" + razao.left(100) +
                  "\" (código 1 no aplicativo): Razão social com 130 caracteres, gravado com "
                  "100; Bairro com 40 caracteres, gravado com 35.");

    // The table is emptied before the column shrinks, so no longer name stands in the way.
    web.executar("DELETE FROM pessoa");
    web.executar("ALTER TABLE pessoa MODIFY razao VARCHAR(5)");
    // The name sent is CLIENTE 7, nine characters for a column that now takes five.
    pessoa(7, 1, "98.765.432/0001-98", "S", "S", nullptr);
    try {
        s.UploadPessoa();
        ADD_FAILURE() << "razão maior que a coluna da web aceita";
    } catch (const mysql::Erro& e) {
        EXPECT_EQ(e.mensagem(),
                  "Um valor é maior que o campo \"razao\" do banco de dados do servidor; encurte-o "
                  "no cadastro e envie de novo.");
        EXPECT_TRUE(e.detalhe().contains("razao")) << e.detalhe().toStdString();
    }
}

// Without a CA file and without "ExigirTLS", the server is checked: a certificate no authority vouches for
// is refused, never sent in clear instead.
TEST_F(SincronizacaoWebTest, TlsIsVerifiedByDefault) {
    // The settings are used as read, without the CA that conectar() adds.
    const mysql::ParametrosMySql p = admin::lerConfigWeb(conexao());
    EXPECT_TRUE(p.exigirTls);
    EXPECT_TRUE(p.arquivoCA.isEmpty());
    EXPECT_THROW(web.conectar(p), mysql::Erro);
    // After the refusal the client must not count as connected, so nothing can be sent through it.
    EXPECT_FALSE(web.conectado());
}

// Eleven digits get the mask of a CPF and fourteen that of a CNPJ. A blank document becomes
// fourteen zeros, and one already masked comes back unchanged.
TEST_F(SincronizacaoWebTest, DocumentMasks) {
    const struct {
        const char* web;
        const char* local;
    } casos[] = {{"12345678909", "123.456.789-09"},
                 {"11222333000181", "11.222.333/0001-81"},
                 {"  ", "00000000000000"},
                 {"123.456.789-09", "123.456.789-09"},
                 {"", "00000000000000"}};
    for (const auto& c : casos)
        EXPECT_EQ(admin::CalculaCNPJ(QLatin1String(c.web)), QLatin1String(c.local)) << c.web;
}

// The four settings are stored only as a set: what is missing is named; a stored password alone is cleared
// with the other three.
TEST(ConfigAplicativoWebTest, SoUmConjuntoCompletoOuVazio) {
    // The settings are server, database, user and password, followed by a flag that says a
    // password is already stored. A stored password counts as given: with just the server filled
    // in, the message asks for the password when the flag is false and leaves it out when it is
    // true.
    struct Caso {
        admin::ConfigAplicativoWeb c;
        // Empty when the settings are accepted. Otherwise it names the missing ones in the order
        // of the fields.
        const char* mensagem;
    };
    // The fourth case has a blank server and a stored password. Spaces count as empty, so this is
    // the request to clear the set and is accepted.
    const Caso casos[] = {
        {{"", "", "", "", false}, ""},
        {{"h:3307", "b", "u", "s", false}, ""},
        {{"h", "b", "u", "", true}, ""},
        {{" ", "", "", "", true}, ""},
        {{"h", "", "", "", false},
         "Aplicativo de vendas: informe o banco de dados, o usuário, a senha, ou deixe os quatro dados em "
         "branco."},
        {{"h", "", "", "", true},
         "Aplicativo de vendas: informe o banco de dados, o usuário, ou deixe os quatro dados em branco."},
        {{"h", "b", "u", "", false},
         "Aplicativo de vendas: informe a senha, ou deixe os quatro dados em branco."},
        {{"", "", "", "s", false},
         "Aplicativo de vendas: informe o servidor, o banco de dados, o usuário, ou deixe os quatro dados em "
         "branco."},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(admin::verificarConfigAplicativo(k.c), QString::fromUtf8(k.mensagem))
            << k.c.servidor.toStdString() << "/" << k.c.banco.toStdString() << "/" << k.c.senhaGravada;
}

} // namespace
} // namespace ortaga::test
