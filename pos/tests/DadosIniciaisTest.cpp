// The starting rows a new shop's first run writes: enough to open a register, take supplies and
// withdrawals, and finish a sale in cash, with no row typed in by hand.
#include "DadosIniciais.h"
#include "BancoTeste.h"
#include "Caixas.h"
#include "ConfigPadrao.h"

using namespace ortaga;
using namespace ortaga::pos;

namespace ortaga::test {
namespace {

class DadosIniciaisTest : public BancoDadosTest {
protected:
    int contar(const char* sql) { return escalar(QString::fromUtf8(sql)).toInt(); }
};

TEST_F(DadosIniciaisTest, PrimeiraExecucaoGravaFormasContasEPlanoUmaVez) {
    Caixas caixas(conexao());
    EXPECT_TRUE(caixas.caixasLivres().isEmpty());
    // Without any register the message says so; it used to blame another user.
    EXPECT_TRUE(caixas.motivoSemCaixaLivre().startsWith(QString::fromUtf8("Nenhum caixa cadastrado!")));

    EXPECT_GT(criarDadosIniciais(conexao(), 1), 0);
    EXPECT_EQ(criarDadosIniciais(conexao(), 1), 0) << "de novo não grava nada";

    // Every code the company's defaults point to is there, of the right side or kind.
    const admin::Valores empresa = admin::padraoEmpresa();
    auto padrao = [&](const char* coluna) {
        for (const auto& [c, v] : empresa)
            if (c == QLatin1String(coluna))
                return v.toInt();
        ADD_FAILURE() << coluna;
        return 0;
    };
    struct Plano {
        const char* coluna;
        const char* dc;
    };
    const Plano planos[] = {{"ID_PLANO_VENDA", "C"},           {"ID_PLANO_ABERTURA", "C"},
                            {"ID_PLANO_TRANSFERENCIA_C", "C"}, {"ID_PLANO_TRANSFERENCIA_D", "D"},
                            {"ID_PLANO_TAXA_CARTAO", "D"},     {"ID_PLANO_CONTA_DEVOLUCAO", "D"},
                            {"ID_PLA_CONTA_FICHA_CLI", "C"},   {"ID_PLANO_CONTA_RETIRADA", "D"},
                            {"ID_PLANO_COMPRA", "D"},          {"ID_PLANO_BOLETO", "C"}};
    for (const Plano& p : planos)
        EXPECT_EQ(escalar("SELECT DC FROM PLANO WHERE CODIGO = :C", {{":C", padrao(p.coluna)}}).toString(),
                  QString::fromLatin1(p.dc))
            << p.coluna;
    EXPECT_EQ(
        escalar("SELECT TIPO FROM FORMA_PAGAMENTO WHERE CODIGO = :C", {{":C", padrao("COD_FPG_DINHEIRO")}})
            .toString(),
        "D");
    EXPECT_EQ(
        escalar("SELECT TIPO FROM CONTAS WHERE CODIGO = :C", {{":C", padrao("ID_CAIXA_GERAL")}}).toString(),
        "X");
    // Supply and withdrawal have plans to choose on both sides.
    EXPECT_GT(contar("SELECT COUNT(*) FROM PLANO WHERE DC = 'C'"), 0);
    EXPECT_GT(contar("SELECT COUNT(*) FROM PLANO WHERE DC = 'D'"), 0);
    // The sale offers cash, and the kinds the upgrade keeps setting by description.
    EXPECT_EQ(
        escalar("SELECT LIST(DESCRICAO || ':' || TIPO || ':' || GERACR, ',') FROM (SELECT DESCRICAO, "
                "TIPO, GERACR FROM FORMA_PAGAMENTO WHERE ATIVO = 'S' AND USAVD = 'S' ORDER BY CODIGO)")
            .toString(),
        QString::fromUtf8("DINHEIRO:D:X,CARTÃO DE CRÉDITO:C:X,CARTÃO DE DÉBITO:E:X,A PRAZO:F:R,PIX CODIGO "
                          "QR:P:X,PIX CHAVE:P:X"));

    const QList<ContaCaixa> livres = caixas.caixasLivres();
    ASSERT_EQ(livres.size(), 1);
    EXPECT_EQ(livres[0].descricao, "CAIXA 01");
    exec("UPDATE CONTAS SET SITUACAO = 'A', ID_USUARIO = 99 WHERE CODIGO = :C", {{":C", livres[0].codigo}});
    EXPECT_EQ(caixas.motivoSemCaixaLivre(),
              QString::fromUtf8("Caixa já aberto para outro usuário com a conta CAIXA ou SUBCAIXA"));
}

TEST_F(DadosIniciaisTest, TabelasJaPreenchidasFicamComoEstao) {
    exec("INSERT INTO PLANO (CODIGO, DESCRICAO, DC) VALUES (40, 'MEU PLANO', 'C')");
    exec("INSERT INTO FORMA_PAGAMENTO (CODIGO, DESCRICAO, TIPO) VALUES (3, 'VALE', 'T')");
    exec("INSERT INTO CONTAS (CODIGO, DESCRICAO, TIPO) VALUES (9, 'BANCO', 'B')");
    exec("INSERT INTO VENDEDORES (CODIGO, NOME, EMPRESA, ATIVO) VALUES (5, 'ANA', 1, 'S')");
    EXPECT_EQ(criarDadosIniciais(conexao(), 1), 1) << "só o consumidor final, que faltava";
    EXPECT_EQ(escalar("SELECT RAZAO FROM PESSOA WHERE CODIGO = 1").toString(), "CONSUMIDOR FINAL");
    EXPECT_EQ(contar("SELECT COUNT(*) FROM VENDEDORES"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PLANO") + contar("SELECT COUNT(*) FROM CONTAS"), 2);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM FORMA_PAGAMENTO WHERE CODIGO <> 15"), 1);
}

} // namespace
} // namespace ortaga::test
