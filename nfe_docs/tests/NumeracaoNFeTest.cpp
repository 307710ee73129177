#include "NumeracaoNFe.h"
#include "BancoTeste.h"

using namespace ortaga;
using namespace ortaga::nfe;

namespace {

class NumeracaoNFeTest : public test::BancoDadosTest {
protected:
    void nota(int codigo, int empresa, const char* serie, int numero) {
        exec("INSERT INTO NFE_MASTER (CODIGO, FKEMPRESA, SERIE, NUMERO, SITUACAO) VALUES (:C, :E, :S, :N, "
             "'T')",
             {{":C", codigo}, {":E", empresa}, {":S", serie}, {":N", numero}});
    }
};

TEST_F(NumeracaoNFeTest, MaiorNumeroDaSerieEDaEmpresaEProximoReservado) {
    EXPECT_EQ(GeraNumeroNFe(conexao(), 1, 1), 0);
    nota(1, 1, "1", 41);
    nota(2, 1, "2", 900);
    nota(3, 2, "1", 700);
    EXPECT_EQ(GeraNumeroNFe(conexao(), 1, 1), 41);
    EXPECT_EQ(GeraNumeroNFe(conexao(), 1, 2), 900);
    EXPECT_EQ(GeraNumeroNFe(conexao(), 2, 1), 700);
    EXPECT_EQ(GeraNumeroNFe(conexao(), 3, 1), 0);

    // A second computer asking before the first stores its NF-e 42 is told to issue 43.
    TDados outro(QStringLiteral("Conexao2"));
    outro.Conexao.configurar(QString(), caminhoBanco(), "SYSDBA", "x");
    outro.Conexao.conectar();
    EXPECT_EQ(GeraNumeroNFe(outro.Conexao, 1, 1) + 1, 43);
    EXPECT_EQ(GeraNumeroNFe(conexao(), 1, 1) + 1, 42) << "asking again keeps this computer's number";
    nota(4, 1, "1", 42);
    nota(5, 1, "1", 43);
    EXPECT_EQ(GeraNumeroNFe(conexao(), 1, 1) + 1, 44);
}

} // namespace
