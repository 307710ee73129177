// The NF-e's state changes through its transition: the moves its type allows, from the state it was read in,
// and a second terminal that changed it first.
#include "BancoTeste.h"
#include "ItemNFe.h"

#include <gtest/gtest.h>

namespace ortaga::test {
namespace {

using nfe::EstadoNFe;
using Motivo = TransicaoRecusada::Motivo;

class TransicaoNFeTest : public BancoDadosTest {
protected:
    void nota(int codigo, EstadoNFe e) {
        exec("INSERT INTO NFE_MASTER (CODIGO, NUMERO, SERIE, MODELO, FKEMPRESA, SITUACAO) VALUES (:C, :N, "
             "'1', "
             "'55', 1, :S)",
             {{":C", codigo}, {":N", codigo}, {":S", e.letra()}});
    }
    QString situacao(int codigo) {
        return escalar("SELECT SITUACAO FROM NFE_MASTER WHERE CODIGO = :C", {{":C", codigo}})
            .toString()
            .trimmed();
    }
    std::optional<Motivo> mudar(Conexao& c, int codigo, EstadoNFe lida, EstadoNFe nova) {
        try {
            nfe::mudarEstadoNFe(c, codigo, lida, nova,
                                {QStringLiteral("XMOTIVO = :M"), {}, {{QStringLiteral(":M"), "resposta"}}});
        } catch (const TransicaoRecusada& e) {
            return e.motivo();
        }
        return std::nullopt;
    }
};

TEST_F(TransicaoNFeTest, MudaSoOQueOTipoPermiteEDaSituacaoLida) {
    struct Caso {
        EstadoNFe gravada, lida, nova;
        std::optional<Motivo> recusa;
    };
    const Caso casos[] = {
        {EstadoNFe::Aberta, EstadoNFe::Aberta, EstadoNFe::Transmitida, std::nullopt},
        {EstadoNFe::Contingencia, EstadoNFe::Contingencia, EstadoNFe::Denegada, std::nullopt},
        {EstadoNFe::Transmitida, EstadoNFe::Transmitida, EstadoNFe::Cancelada, std::nullopt},
        {EstadoNFe::Cancelada, EstadoNFe::Cancelada, EstadoNFe::Transmitida, Motivo::NaoPermitida},
        {EstadoNFe::Transmitida, EstadoNFe::Transmitida, EstadoNFe::Aberta, Motivo::NaoPermitida},
        // Read open, authorised meanwhile by another terminal's send.
        {EstadoNFe::Transmitida, EstadoNFe::Aberta, EstadoNFe::Contingencia, Motivo::Concorrente},
    };
    int codigo = 20;
    for (const Caso& c : casos) {
        nota(++codigo, c.gravada);
        EXPECT_EQ(mudar(conexao(), codigo, c.lida, c.nova), c.recusa) << c.gravada.letra().toStdString();
        EXPECT_EQ(situacao(codigo), (c.recusa ? c.gravada : c.nova).letra());
        EXPECT_EQ(nfe::estadoNFe(conexao(), codigo), c.recusa ? c.gravada : c.nova);
    }
    EXPECT_FALSE(nfe::estadoNFe(conexao(), 999));
}

TEST_F(TransicaoNFeTest, OutraConexaoQueMudaPrimeiroGanha) {
    nota(1, EstadoNFe::Aberta);
    const std::optional<EstadoNFe> lida = nfe::estadoNFe(conexao(), 1);
    ASSERT_EQ(lida, EstadoNFe::Aberta);
    {
        Conexao outra(QStringLiteral("OutroTerminal"));
        outra.configurar(QString(), caminhoBanco(), "SYSDBA", "x");
        outra.conectar();
        ASSERT_EQ(mudar(outra, 1, EstadoNFe::Aberta, EstadoNFe::Transmitida), std::nullopt);
    }
    EXPECT_EQ(mudar(conexao(), 1, *lida, EstadoNFe::Inutilizada), Motivo::Concorrente);
    EXPECT_EQ(situacao(1), "2");
}

} // namespace
} // namespace ortaga::test
