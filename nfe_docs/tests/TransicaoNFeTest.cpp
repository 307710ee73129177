// The NF-e's state changes through its transition: the moves its type allows, from the state it was read in,
// and a second terminal that changed it first.
#include "BancoTeste.h"
#include "DmNFe.h"
#include "ItemNFe.h"

#include <gtest/gtest.h>

namespace ortaga::test {
namespace {

using nfe::EstadoNFe;
using Motivo = TransicaoRecusada::Motivo;

// Helpers that write a note in a given state, read its letter back and attempt a change, so that
// each test can compare the answer with what the row really holds.
class TransicaoNFeTest : public BancoDadosTest {
protected:
    void nota(int codigo, EstadoNFe e) {
        exec("INSERT INTO NFE_MASTER (CODIGO, NUMERO, SERIE, MODELO, FKEMPRESA, SITUACAO) VALUES (:C, :N, "
             "'1', "
             "'55', 1, :S)",
             {{":C", codigo}, {":N", codigo}, {":S", e.letra()}});
    }
    // Reads the column directly instead of through estadoNFe, so a fault in that function cannot
    // hide a wrong row. Padding is trimmed before the letter is compared.
    QString situacao(int codigo) {
        return escalar("SELECT SITUACAO FROM NFE_MASTER WHERE CODIGO = :C", {{":C", codigo}})
            .toString()
            .trimmed();
    }
    // Turns the outcome into a value: empty means the change was accepted, otherwise it is the
    // reason for the refusal. Other exceptions pass through and fail the test. The connection is a
    // parameter so that a second terminal can use the same helper.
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
    // `gravada` is what the row holds, `lida` what the caller believes it holds, and `nova` the
    // state asked for. An empty `recusa` means the change must succeed.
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
    // Incremented before use, so the six cases take codes 21 to 26 and none sees another's row.
    int codigo = 20;
    for (const Caso& c : casos) {
        nota(++codigo, c.gravada);
        EXPECT_EQ(mudar(conexao(), codigo, c.lida, c.nova), c.recusa) << c.gravada.letra().toStdString();
        // A refusal must leave the stored letter as it was, and an accepted change must write the
        // new one.
        EXPECT_EQ(situacao(codigo), (c.recusa ? c.gravada : c.nova).letra());
        EXPECT_EQ(nfe::estadoNFe(conexao(), codigo), c.recusa ? c.gravada : c.nova);
    }
    // A note that does not exist gives an empty result instead of some default state.
    EXPECT_FALSE(nfe::estadoNFe(conexao(), 999));
}

TEST_F(TransicaoNFeTest, OutraConexaoQueMudaPrimeiroGanha) {
    nota(1, EstadoNFe::Aberta);
    // Kept while the other connection changes the row, so it is out of date by the time it is used
    // below.
    const std::optional<EstadoNFe> lida = nfe::estadoNFe(conexao(), 1);
    ASSERT_EQ(lida, EstadoNFe::Aberta);
    {
        // The block destroys the second connection before the late change is tried, so what meets
        // it is the changed row and not an open transaction.
        Conexao outra(QStringLiteral("OutroTerminal"));
        outra.configurar(QString(), caminhoBanco(), "SYSDBA", "x");
        outra.conectar();
        ASSERT_EQ(mudar(outra, 1, EstadoNFe::Aberta, EstadoNFe::Transmitida), std::nullopt);
    }
    // The caller still says open while the row is already transmitted. The reason is Concorrente,
    // which tells this apart from a move the type forbids.
    EXPECT_EQ(mudar(conexao(), 1, *lida, EstadoNFe::Inutilizada), Motivo::Concorrente);
    EXPECT_EQ(situacao(1), "2");
}

// The fiscal module's own write of an NF-e's answer (cancellation "3", recovery "2") goes through the type:
// an allowed move, the same state written again, a refused move and an unknown letter change nothing else.
TEST_F(TransicaoNFeTest, RespostaGravadaPeloModuloFiscalPassaPeloTipo) {
    pos_fiscal::TdmNFe dm(conexao(), 1);
    // Same convention as `mudar`, but through AtualizaNFe, which takes the new state as a letter
    // and is not told the state that was read.
    const auto gravar = [&](int codigo, const QString& letra) -> std::optional<Motivo> {
        try {
            dm.AtualizaNFe(QStringLiteral("CH%1").arg(codigo), QStringLiteral("PROT"), QString(), QString(),
                           letra, QStringLiteral("N"), codigo);
        } catch (const TransicaoRecusada& e) {
            return e.motivo();
        }
        return std::nullopt;
    };
    nota(1, EstadoNFe::Transmitida);
    EXPECT_EQ(gravar(1, QStringLiteral("3")), std::nullopt);
    EXPECT_EQ(situacao(1), "3");
    EXPECT_EQ(escalar("SELECT PROTOCOLO FROM NFE_MASTER WHERE CODIGO = 1").toString(), "PROT");
    // Receiving the same answer twice is not an error: "3" over "3" is accepted, although
    // cancelled is already the current state.
    EXPECT_EQ(gravar(1, QStringLiteral("3")), std::nullopt) << "the same state written again";
    EXPECT_EQ(gravar(1, QStringLiteral("2")), Motivo::NaoPermitida) << "a cancelled note is not recovered";
    EXPECT_EQ(situacao(1), "3");
    nota(2, EstadoNFe::Aberta);
    EXPECT_EQ(gravar(2, QStringLiteral("2")), std::nullopt);
    EXPECT_EQ(situacao(2), "2");
    // With no row to change, the reason is the same as when another terminal got there first, so
    // Concorrente does not prove that the note exists.
    EXPECT_EQ(gravar(99, QStringLiteral("2")), Motivo::Concorrente) << "no such note";
    // Called directly because `gravar` catches just TransicaoRecusada, and a letter outside the
    // known states is expected as an Erro. Note 2 must keep its "2" afterwards.
    EXPECT_THROW(dm.AtualizaNFe(QString(), QString(), QString(), QString(), QStringLiteral("Z"),
                                QStringLiteral("N"), 2),
                 Erro);
    EXPECT_EQ(situacao(2), "2");
}

} // namespace
} // namespace ortaga::test
