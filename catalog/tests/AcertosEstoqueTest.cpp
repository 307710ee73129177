/*
 * Saves, lists, deletes and zeroes stock adjustments against a test database, then reads the
 * tables back with SQL. SetUp gives the tests a company that does not block negative stock,
 * product 1 with 2 real and 4 fiscal units, and product 2 with 10 real units split over two
 * variants. Most tests save through gravar, which turns a refusal into its message, then compare
 * the stock through estoque and the log through linhas. The expected strings are worked out from
 * those starting figures, so a change in SetUp shifts results in many tests.
 */
#include "AcertosEstoque.h"
#include "Cadastro.h"
#include "CatalogoTeste.h"

#include <gtest/gtest.h>

using namespace ortaga;
using namespace ortaga::catalogo;

namespace ortaga::test {
namespace {

// The text must be a valid number with a decimal point, because the parse result is dereferenced
// directly.
Quantidade q(const char* texto) {
    return *Quantidade::parse(QString::fromLatin1(texto));
}

class AcertosEstoqueTest : public CatalogoTest {
protected:
    void SetUp() override {
        CatalogoTest::SetUp();
        inserirEmpresa(1, "SP", "BLOQUEAR_ESTOQUE_NEGATIVO", "'N'");
        sessao.empresa = 1;
        inserirProduto(1, "QTD_ATUAL, QTD_FISCAL", "2, 4");
        inserirProduto(2, "QTD_ATUAL, QTD_FISCAL, GRADE", "10, 0, 'S'");
        // The variants hold 4 + 6 = 10, the same as product 2's QTD_ATUAL; the variant test builds
        // its sums on that match.
        exec("INSERT INTO PRODUTO_GRADE (CODIGO, FK_PRODUTO, DESCRICAO, QTD) VALUES (1, 2, 'P', 4)");
        exec("INSERT INTO PRODUTO_GRADE (CODIGO, FK_PRODUTO, DESCRICAO, QTD) VALUES (2, 2, 'G', 6)");
        acertos = std::make_unique<AcertosEstoque>(conexao(), sessao);
    }
    // Real and fiscal stock as "2.00/4.00". The casts fix two decimals, so the text does not
    // depend on the scale of the columns.
    QString estoque(int produto) {
        return texto(
            "SELECT CAST(QTD_ATUAL AS NUMERIC(18,2)) || '/' || CAST(QTD_FISCAL AS NUMERIC(18,2)) FROM "
            "PRODUTO WHERE CODIGO = :P",
            {{":P", produto}});
    }
    // The adjustment log in key order, one item per row: "1S2.0/0.0" is product 1, exit, 2 real
    // and 0 fiscal. The inner select sets the order in which LIST joins the rows. With no rows
    // LIST gives null, which reads as an empty string.
    QString linhas() {
        return texto("SELECT LIST(FKPRODUTO || E_S || CAST(QTD_A AS NUMERIC(18,1)) || '/' || CAST(QTD_F AS "
                     "NUMERIC(18,1)), ' ') FROM (SELECT * FROM ACERTA_ESTOQUE ORDER BY CODIGO)");
    }
    // The message of the refusal; empty when saved.
    QString gravar(ModoAcerto modo, int produto, const char* es, const char* qtd,
                   const QList<LinhaGrade>* grade = nullptr) {
        try {
            acertos->gravar(modo, {produto, QString::fromLatin1(es), q(qtd)}, grade, hoje);
            return {};
        } catch (const Erro& e) {
            return e.mensagem();
        }
    }
    Sessao sessao;
    QDate hoje = QDate::currentDate();
    std::unique_ptr<AcertosEstoque> acertos;
};

TEST_F(AcertosEstoqueTest, EntradasESaidasMovemOEstoqueDoModo) {
    const QString maior = QStringLiteral("Quantidade de saída não pode ser maior que estoque atual!");
    struct Caso {
        const char* nome;
        ModoAcerto modo;
        int produto;
        const char* es;
        const char* qtd;
        QString recusa;
        // Product 1's stock after the case, read even when the case names product 0 or 99.
        const char* estoque;
    } casos[] = {
        {"no product", ModoAcerto::Real, 0, "E", "1", "Informe o produto!", "2.00/4.00"},
        {"unknown product", ModoAcerto::Real, 99, "E", "1", "Informe o produto!", "2.00/4.00"},
        {"no type", ModoAcerto::Real, 1, "", "1", "Informe tipo de movimentação!", "2.00/4.00"},
        {"exit of 3 on a real stock of 2", ModoAcerto::Real, 1, "S", "3", maior, "2.00/4.00"},
        {"negative quantity", ModoAcerto::Real, 1, "E", "-1", "Saldo do estoque não pode ser negativo!",
         "2.00/4.00"},
        {"zero", ModoAcerto::Real, 1, "E", "0", "Quantidade inválida: informe um número maior que zero!",
         "2.00/4.00"},
        {"exit of 2 leaves 0", ModoAcerto::Real, 1, "S", "2", "", "0.00/4.00"},
        {"entry of 1.5", ModoAcerto::Real, 1, "E", "1.5", "", "1.50/4.00"},
        {"fiscal exit above the fiscal stock", ModoAcerto::Fiscal, 1, "S", "5", maior, "1.50/4.00"},
        {"fiscal exit of 3 (above the real stock)", ModoAcerto::Fiscal, 1, "S", "3", "", "1.50/1.00"},
    };
    // The cases share one database and run in order: the exit of 2 takes the real stock from 2 to
    // 0, the entry brings it to 1.5, and the fiscal exit of 3 takes 4 to 1. Moving a case changes
    // the stock the later ones start from.
    for (const Caso& c : casos) {
        EXPECT_EQ(gravar(c.modo, c.produto, c.es, c.qtd), c.recusa) << c.nome;
        EXPECT_EQ(estoque(1), c.estoque) << c.nome;
    }
    // Only the three accepted cases are logged, each with its quantity in the column of its mode
    // and 0 in the other.
    EXPECT_EQ(linhas(), "1S2.0/0.0 1E1.5/0.0 1S0.0/3.0") << "refusals write nothing";
    // Refused also where negative stock is blocked.
    exec("UPDATE EMPRESA SET BLOQUEAR_ESTOQUE_NEGATIVO = 'S'");
    // The real stock is 1.5 here, so an exit of 3 gets the same message with the company's flag at
    // 'S' as it did at 'N'.
    EXPECT_EQ(gravar(ModoAcerto::Real, 1, "S", "3"), maior);
}

// Deleting an entry undoes its movement; each mode lists only its own entries.
TEST_F(AcertosEstoqueTest, ExcluirDesfazEListasSeparadasPorModo) {
    ASSERT_EQ(gravar(ModoAcerto::Real, 1, "E", "5"), "");
    ASSERT_EQ(gravar(ModoAcerto::Fiscal, 1, "S", "1"), "");
    EXPECT_EQ(estoque(1), "7.00/3.00");
    // Yesterday to today with column 0 and no search text, so only the mode separates the two
    // lists.
    const auto reais = acertos->listar(ModoAcerto::Real, hoje.addDays(-1), hoje, 0, {}, false);
    const auto fiscais = acertos->listar(ModoAcerto::Fiscal, hoje.addDays(-1), hoje, 0, {}, false);
    ASSERT_EQ(reais.size(), 1);
    ASSERT_EQ(fiscais.size(), 1);
    EXPECT_EQ(reais[0].es, "E");
    EXPECT_EQ(reais[0].descricao, "PRODUTO 1");
    EXPECT_EQ(reais[0].produto, 1);
    EXPECT_EQ(reais[0].data, hoje);
    EXPECT_EQ(reais[0].real, Quantidade::fromInt(5));
    EXPECT_EQ(fiscais[0].es, "S");
    // The exit of 1 is listed as a positive quantity; its direction is in es alone.
    EXPECT_EQ(fiscais[0].fiscal, Quantidade::fromInt(1));

    acertos->excluir(ModoAcerto::Real, reais[0].codigo);
    EXPECT_EQ(estoque(1), "2.00/3.00") << "deleting an entry of 5 lowers the stock by 5";
    acertos->excluir(ModoAcerto::Fiscal, fiscais[0].codigo);
    // Undoing a fiscal exit adds it back: 3 + 1 = 4.
    EXPECT_EQ(estoque(1), "2.00/4.00");
    EXPECT_EQ(linhas(), "");
}

// The locate text reaches the query as a value only, by the chosen column.
TEST_F(AcertosEstoqueTest, FiltrosDaListaPorColuna) {
    exec("UPDATE PRODUTO SET DESCRICAO = 'CAFÉ D''OURO' WHERE CODIGO = 2");
    ASSERT_EQ(gravar(ModoAcerto::Real, 1, "E", "5"), "");
    ASSERT_EQ(gravar(ModoAcerto::Real, 2, "E", "1.5"), "");
    // Joins the product codes of today's real entries in the order listar returns them, so one
    // string checks both the filter and the order.
    const auto produtos = [&](int coluna, const char* texto, bool desc = false) {
        QStringList r;
        for (const LinhaAcerto& l : acertos->listar(ModoAcerto::Real, hoje, hoje, coluna, texto, desc))
            r << QString::number(l.produto);
        return r.join(',');
    };
    // Both entries have today's date, so the descending flag has nothing to reverse and the lower
    // key still comes first.
    EXPECT_EQ(produtos(0, "", true), "1,2") << "same day: by key";
    EXPECT_EQ(produtos(1, "2"), "2");
    // Text that is not a product code finds nothing and raises no error.
    EXPECT_EQ(produtos(1, "x'"), "");
    EXPECT_EQ(produtos(2, "CAFÉ D'"), "2");
    EXPECT_EQ(produtos(2, "' OR 1=1 --"), "");
    // Column 3 takes a quantity with a decimal comma as a lower limit. The entries are 5 and 1.5:
    // "2,5" keeps only the 5, while "1,5" keeps both, the larger first when descending.
    EXPECT_EQ(produtos(3, "2,5"), "1");
    EXPECT_EQ(produtos(3, "1,5", true), "1,2");
    EXPECT_TRUE(acertos->listar(ModoAcerto::Real, hoje.addDays(1), hoje.addDays(2), 0, {}, false).isEmpty());
}

// With negative stock blocked, the variants typed must add up to the stock after the entry.
TEST_F(AcertosEstoqueTest, GradeConfereComOEstoqueQuandoBloqueado) {
    const QString diferente = QStringLiteral("Quantidade em Grade é Diferente de Estoque Atual!!");
    QList<LinhaGrade> grade = acertos->grade(2);
    ASSERT_EQ(grade.size(), 2);
    EXPECT_EQ(gravar(ModoAcerto::Real, 2, "E", "5", &grade), "") << "not blocked: no check";
    exec("UPDATE EMPRESA SET BLOQUEAR_ESTOQUE_NEGATIVO = 'S'");
    // The unchecked entry above raised the stock to 15; back at 10, the next sums start from a
    // known figure.
    exec("UPDATE PRODUTO SET QTD_ATUAL = 10 WHERE CODIGO = 2");
    // The stock would become 10 + 5 = 15 while the variants still add up to 4 + 6 = 10.
    EXPECT_EQ(gravar(ModoAcerto::Real, 2, "E", "5", &grade), diferente);
    grade[1].qtd = q("11");
    grade[1].alterada = true;
    EXPECT_EQ(gravar(ModoAcerto::Real, 2, "E", "5", &grade), "") << "4 + 11 = 10 + 5";
    EXPECT_EQ(texto("SELECT CAST(QTD AS INTEGER) FROM PRODUTO_GRADE WHERE CODIGO = 2"), "11");
    grade[1].qtd = q("2");
    EXPECT_EQ(gravar(ModoAcerto::Real, 2, "S", "9", &grade), "") << "4 + 2 = 15 - 9";
    EXPECT_EQ(estoque(2).section('/', 0, 0), "6.00");
    // The variants add up to 6 and the fiscal stock goes to 5, yet blocking does not refuse it.
    EXPECT_EQ(gravar(ModoAcerto::Fiscal, 2, "E", "5", &grade), "") << "fiscal stock has no variants";
}

// A failure writing the entry leaves the stock and the variants as they were.
TEST_F(AcertosEstoqueTest, FalhaAoGravarOAcertoNaoMoveOEstoque) {
    exec("CREATE EXCEPTION E_TESTE 'log locked'");
    // The trigger makes the log insert fail, so any stock or variant change made in the same call
    // has to be undone with it.
    exec("CREATE TRIGGER T_TESTE FOR ACERTA_ESTOQUE BEFORE INSERT OR DELETE AS BEGIN EXCEPTION E_TESTE; END");
    QList<LinhaGrade> grade = acertos->grade(2);
    // 9 + 6 equals the 10 + 5 the stock would reach, so the variants agree with the entry and the
    // log is what fails.
    grade[0].qtd = q("9");
    grade[0].alterada = true;
    // Calls the service directly because the fixture's gravar would turn an Erro into text, and
    // the exception type is what matters here.
    EXPECT_THROW(acertos->gravar(ModoAcerto::Real, {2, "E", q("5")}, &grade, hoje), ErroBanco);
    EXPECT_EQ(estoque(2).section('/', 0, 0), "10.00");
    EXPECT_EQ(texto("SELECT CAST(QTD AS INTEGER) FROM PRODUTO_GRADE WHERE CODIGO = 1"), "4");
    EXPECT_FALSE(conexao().emTransacao());

    // The trigger comes back for deletes only, since an entry must first be saved before its
    // deletion can fail. E_TESTE still exists and is reused.
    exec("DROP TRIGGER T_TESTE");
    ASSERT_EQ(gravar(ModoAcerto::Real, 1, "E", "5"), "");
    exec("CREATE TRIGGER T_TESTE FOR ACERTA_ESTOQUE BEFORE DELETE AS BEGIN EXCEPTION E_TESTE; END");
    // The failed insert left no row, so the highest key is the entry just saved.
    const int codigo = escalar("SELECT MAX(CODIGO) FROM ACERTA_ESTOQUE").toInt();
    EXPECT_THROW(acertos->excluir(ModoAcerto::Real, codigo), ErroBanco);
    EXPECT_EQ(estoque(1).section('/', 0, 0), "7.00") << "the entry stays, and so does its movement";
}

// Zeroing picks the products by their live stock and logs the change it made.
TEST_F(AcertosEstoqueTest, ZerarNegativosPeloEstoqueAtual) {
    exec("UPDATE PRODUTO SET QTD_ATUAL = -7 WHERE CODIGO = 1");
    exec("UPDATE PRODUTO SET QTD_ATUAL = 5 WHERE CODIGO = 2");
    inserirProduto(3, "QTD_ATUAL, QTD_FISCAL", "-0.25, 0");
    // Documents would make product 2's balance -2; its live stock is what counts.
    inserirAcerto(conexao(), 2, hoje, "S", q("7"), {});
    QList<std::pair<int, int>> passos;
    // The callback receives the products done and the total, here 1 of 2 and 2 of 2; the return
    // value is the number of products zeroed.
    EXPECT_EQ(acertos->zerarNegativos(hoje, [&](int feito, int total) { passos.append({feito, total}); }), 2);
    EXPECT_EQ((QList<std::pair<int, int>>{{1, 2}, {2, 2}}), passos);
    EXPECT_EQ(estoque(1).section('/', 0, 0), "0.00");
    EXPECT_EQ(estoque(2).section('/', 0, 0), "5.00");
    EXPECT_EQ(estoque(3), "0.00/0.00");
    // A negative stock is cleared by an entry of its size: -7 logs E 7.000 and -0.25 logs E 0.250.
    // Product 2 is left out because of the exit inserted above.
    EXPECT_EQ(texto("SELECT LIST(FKPRODUTO || E_S || QTD_A, ' ') FROM (SELECT * FROM ACERTA_ESTOQUE WHERE "
                    "FKPRODUTO <> 2 ORDER BY CODIGO)"),
              "1E7.000 3E0.250");
    EXPECT_EQ(acertos->zerarNegativos(hoje), 0) << "nothing left to do";
}

// One transaction: a failure at the second product leaves the first as it was.
TEST_F(AcertosEstoqueTest, ZerarNegativosFalhaSemMeiasMudancas) {
    exec("UPDATE PRODUTO SET QTD_ATUAL = -7 WHERE CODIGO = 1");
    exec("UPDATE PRODUTO SET QTD_ATUAL = -1 WHERE CODIGO = 2");
    exec("CREATE EXCEPTION E_TESTE 'locked'");
    // Fails only for product 2, so product 1 can be zeroed and logged before the error.
    exec("CREATE TRIGGER T_TESTE FOR ACERTA_ESTOQUE BEFORE INSERT AS BEGIN IF (NEW.FKPRODUTO = 2) THEN "
         "EXCEPTION E_TESTE; END");
    EXPECT_THROW(acertos->zerarNegativos(hoje), ErroBanco);
    EXPECT_EQ(estoque(1).section('/', 0, 0), "-7.00");
    // Product 1's log row is rolled back along with its stock.
    EXPECT_EQ(linhas(), "");
}

} // namespace
} // namespace ortaga::test
