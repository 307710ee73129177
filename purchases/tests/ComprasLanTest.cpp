// Two terminals on one Firebird server finishing the same open purchases at once, and finishing purchase
// returns and sales returns that compete for the same goods: every purchase enters stock and payables once,
// no purchase sends back more than was bought, and no return moves its goods or money twice.
#include "BancoTeste.h"
#include "Compras.h"
#include "DevolucoesCompra.h"
#include "DevolucoesVenda.h"
#include "ServidorFirebird.h"

using namespace ortaga;
using namespace ortaga::compras;

namespace {

constexpr int Quantos = 12;
const QDate kDia(2026, 3, 1);

Currency m(const char* t) {
    return *Currency::parse(QString::fromLatin1(t));
}

Sessao sessaoDo(int usuario) {
    Sessao s;
    s.empresa = 1;
    s.usuario = usuario;
    s.login = QStringLiteral("ADMIN");
    return s;
}

// Company 1 with its cash and purchase plan, supplier 5 and customer 6, product 1 with 100 in stock.
class ComprasLanTest : public test::BancoDadosTest {
protected:
    void SetUp() override {
        BancoDadosTest::SetUp();
        if (HasFatalFailure())
            return;
        exec("INSERT INTO EMPRESA (CODIGO, TIPO, RAZAO, FANTASIA, CNPJ, IE, ENDERECO, BAIRRO, CIDADE, UF, "
             "CEP, "
             "FONE, FUNDACAO, EXIBE_ESTOQUE_FISCAL, NT_COMPRA_IMP_CUSTO, LUCRO_PADRAO, ID_CAIXA_GERAL, "
             "ID_PLANO_COMPRA) VALUES (1, 'MATRIZ', 'LOJA LTDA', 'LOJA', '11.222.333/0001-81', 'ISENTO', "
             "'RUA A', 'CENTRO', 'FLORIANOPOLIS', 'SC', '88000000', '4833330000', '2020-01-01', 'N', 'N', 0, "
             "10, 20)");
        for (const auto& [codigo, forn] : {std::pair{5, "S"}, std::pair{6, "N"}})
            exec("INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, "
                 "BAIRRO, CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO) "
                 "VALUES (:C, 1, 'JURIDICA', '11444777000161', 'ISENTO', 'PESSOA ' || :C, 'P', 'RUA B', '1', "
                 "'CENTRO', 4106902, 'CURITIBA', 'PR', '80000000', 'S', :F, 'N', 'N', 'N', 'N', 'S', "
                 "'2020-01-01')",
                 {{":C", codigo}, {":F", forn}});
        exec("INSERT INTO PRODUTO (CODIGO, EMPRESA, DESCRICAO, GRUPO, DT_CADASTRO, ULT_COMPRA, "
             "ULT_COMPRA_ANTERIOR, PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, "
             "QTD_ATUAL, "
             "QTD_FISCAL, QTD_MIN, ALIQ_ICM, ALIQ_PIS, ALIQ_COF, CODBARRA, GRADE, PERC_CUSTO) VALUES (1, 1, "
             "'CAFE', 1, '2026-01-01', 0, 0, 20, 10, 30, 0, 0, 100, 0, 0, 0, 0, 0, '789', 'N', 0)");
        exec("UPDATE OR INSERT INTO CFOP (CODIGO, DESCRICAO, ATIVO) VALUES (1102, 'COMPRA', 'S') MATCHING "
             "(CODIGO)");
    }
    // An open purchase of `qtd` units of product 1 at 20.00, with note number `nota`.
    int compraAberta(const char* qtd, int nota) {
        Compras servico(conexao(), sessaoDo(1));
        Compra c = servico.nova(kDia);
        c.fornecedor = 5;
        c.nome = QStringLiteral("PESSOA 5");
        c.nrNota = QString::number(nota);
        ItemCompra i = servico.novoItem(c);
        servico.aplicarProduto(c, i, *servico.produto(1));
        i.qtd = *Quantidade::parse(QLatin1String(qtd));
        i.vlUnitario = PrecoUnitario::fromInt(20);
        recalcularValores(i);
        servico.salvarItem(c, i, {});
        return c.id;
    }
    // Runs `filtro` as terminals 1 and 2 on a copy of this test's database on a private server; `conferir`
    // then reads the server's database.
    void emDoisTerminais(const char* filtro, const std::function<void(Conexao&)>& conferir) {
        conexao().desconectar();
        test::ServidorFirebird servidor;
        const QString banco = servidor.copiarBanco(caminhoBanco(), QStringLiteral("compras.fdb"));
        servidor.iniciar();
        EXPECT_EQ(servidor.rodarTerminais(banco, QLatin1String(filtro), {1, 2}).toStdString(), "");
        Conexao c(QStringLiteral("ComprasLan"));
        servidor.configurar(c, banco);
        c.conectar();
        conferir(c);
    }
};

QString texto(Conexao& c, const QString& sql) {
    Consulta q(c, sql);
    q.executar();
    return q.proximo() ? q.valor(0).toString() : QString();
}

std::optional<test::TerminalLan> terminal() {
    std::optional<test::TerminalLan> lan = test::TerminalLan::desteProcesso();
    if (lan)
        test::bancoModelo();
    return lan;
}

} // namespace

// Terminal of the test below: finishes every purchase, in the same order as the other terminal.
TEST(TerminalComprasLan, FilhoFinalizaAsMesmasCompras) {
    const std::optional<test::TerminalLan> lan = terminal();
    if (!lan) {
        GTEST_SKIP() << "processo filho de TwoTerminalsFinishingTheSamePurchasesEnterEachOnce";
    }
    Conexao c(QStringLiteral("Terminal%1").arg(lan->numero));
    lan->conectar(c);
    Compras servico(c, sessaoDo(lan->numero));
    for (int id = 1; id <= Quantos; ++id) {
        Compra compra = *servico.ler(id);
        const Parcelamento p{Currency(), gerarParcelas(id, compra.total, 2, 30, kDia)};
        try {
            servico.finalizar(compra, p, kDia, QTime(10, 0));
        } catch (const ErroBanco& e) {
            ADD_FAILURE() << "compra " << id << ": " << e.mensagem().toStdString();
        } catch (const Erro& e) {
            EXPECT_EQ(e.mensagem().toStdString(), "Compra já está fechada!") << "compra " << id;
        }
    }
}

TEST_F(ComprasLanTest, TwoTerminalsFinishingTheSamePurchasesEnterEachOnce) {
    for (int i = 1; i <= Quantos; ++i)
        ASSERT_EQ(compraAberta("5", 1000 + i), i);
    emDoisTerminais("TerminalComprasLan.*", [](Conexao& c) {
        EXPECT_EQ(texto(c, "SELECT CAST(QTD_ATUAL AS NUMERIC(18,2)) || '' FROM PRODUTO WHERE CODIGO = 1"),
                  QString::number(100 + 5 * Quantos) + ".00");
        EXPECT_EQ(texto(c, "SELECT COUNT(*) || '/' || SUM(VALOR) FROM CPAGAR"),
                  QStringLiteral("%1/%2.00").arg(2 * Quantos).arg(100 * Quantos));
        EXPECT_EQ(texto(c, "SELECT COUNT(*) FROM COMPRA WHERE STATUS = 'F'"), QString::number(Quantos));
    });
}

// Terminal of the test below: terminal 1 finishes the returns A (odd codes), terminal 2 the returns B (even
// codes) of the same purchases, and both finish every sales return.
TEST(TerminalDevolucoesLan, FilhoFinalizaDevolucoes) {
    const std::optional<test::TerminalLan> lan = terminal();
    if (!lan) {
        GTEST_SKIP() << "processo filho de TwoTerminalsFinishingCompetingReturnsNeverReturnTwice";
    }
    Conexao c(QStringLiteral("Terminal%1").arg(lan->numero));
    lan->conectar(c);
    DevolucoesCompra compras(c, sessaoDo(lan->numero));
    DevolucoesVenda vendas(c, sessaoDo(lan->numero));
    for (int i = 0; i < Quantos; ++i) {
        const int codigo = 2 * i + lan->numero;
        DevolucaoCompra d = *compras.ler(codigo);
        try {
            compras.finalizar(d);
        } catch (const ErroBanco& e) {
            ADD_FAILURE() << "devolução de compra " << codigo << ": " << e.mensagem().toStdString();
        } catch (const Erro& e) {
            EXPECT_TRUE(e.mensagem().startsWith("Não é possível devolver")) << e.mensagem().toStdString();
        }
        DevolucaoVenda v = *vendas.ler(i + 1);
        const QString r = vendas.finalizar(v, QDateTime(kDia, QTime(11, 0)));
        EXPECT_TRUE(r.isEmpty() || r == "Devolução FINALIZADA não pode ser alterada!") << r.toStdString();
    }
}

TEST_F(ComprasLanTest, TwoTerminalsFinishingCompetingReturnsNeverReturnTwice) {
    // Purchases of 10 whose returns A and B each hold all 10, as two terminals editing them at once leave
    // them.
    for (int i = 1; i <= Quantos; ++i) {
        const int compra = compraAberta("10", 2000 + i);
        Compras servico(conexao(), sessaoDo(1));
        Compra lida = *servico.ler(compra);
        servico.finalizar(lida, Parcelamento{Currency(), {{QStringLiteral("1"), kDia, m("200")}}}, kDia,
                          QTime(9, 0));
        DevolucoesCompra devolucoes(conexao(), sessaoDo(1));
        for (int lado = 0; lado < 2; ++lado) {
            DevolucaoCompra d = devolucoes.nova(kDia);
            ASSERT_EQ(devolucoes.importar(d, QString::number(compra)), "");
            exec(
                "UPDATE DEVOLUCAO_COMPRA_D SET QTD_DEVOLVIDA = 10, TOTAL = 200 WHERE FK_DEVOLUCAO_COMPRA_M = "
                ":D",
                {{":D", d.codigo}});
        }
    }
    // A finished sale of 3 units of product 1 per return, each return taking them back.
    for (int i = 1; i <= Quantos; ++i) {
        exec("INSERT INTO VENDAS_MASTER (CODIGO, DATA_EMISSAO, SITUACAO, TOTAL, ID_CLIENTE, FK_VENDEDOR, "
             "FKEMPRESA) VALUES (:C, '2026-03-01', 'F', 90, 6, NULL, 1)",
             {{":C", 100 + i}});
        exec("INSERT INTO VENDAS_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO, QTD, TOTAL) VALUES (:C, :V, 1, "
             "1, "
             "3, 90)",
             {{":C", 1000 + i}, {":V", 100 + i}});
        DevolucoesVenda vendas(conexao(), sessaoDo(1));
        DevolucaoVenda d = vendas.nova(kDia);
        ASSERT_EQ(vendas.importar(d, QString::number(100 + i)), "");
        ASSERT_EQ(d.codigo, i);
        const auto itens = vendas.itens(d.codigo);
        ASSERT_EQ(vendas.alterarItem(d, itens[0].codigo, *Quantidade::parse("3"), m("30")), "");
        d.tipo = kTrocaMercadoria;
        vendas.gravar(d);
    }
    ASSERT_EQ(
        escalar("SELECT CAST(QTD_ATUAL AS NUMERIC(18,2)) || '' FROM PRODUTO WHERE CODIGO = 1").toString(),
        QString::number(100 + 10 * Quantos) + ".00");
    emDoisTerminais("TerminalDevolucoesLan.*", [](Conexao& c) {
        // Each purchase sends its 10 back once; each sales return brings its 3 in once.
        EXPECT_EQ(texto(c, "SELECT CAST(QTD_ATUAL AS NUMERIC(18,2)) || '' FROM PRODUTO WHERE CODIGO = 1"),
                  QString::number(100 + 3 * Quantos) + ".00");
        EXPECT_EQ(texto(c, "SELECT COUNT(*) FROM DEVOLUCA_COMPRA_M WHERE SITUACAO = 'F'"),
                  QString::number(Quantos));
        EXPECT_EQ(texto(c, "SELECT COUNT(*) FROM DEVOLUCAO_MASTER WHERE SITUACAO = 'F'"),
                  QString::number(Quantos));
        EXPECT_EQ(
            texto(c,
                  "SELECT MAX(QTD_DEVOLVIDA) || '' FROM (SELECT I.ID, SUM(D.QTD_DEVOLVIDA) AS QTD_DEVOLVIDA "
                  "FROM COMPRA_ITENS I JOIN DEVOLUCAO_COMPRA_D D ON D.FK_COMPRA_ITEM = I.ID JOIN "
                  "DEVOLUCA_COMPRA_M M ON M.CODIGO = D.FK_DEVOLUCAO_COMPRA_M WHERE M.SITUACAO = 'F' "
                  "GROUP BY I.ID)"),
            "10.000");
    });
}
