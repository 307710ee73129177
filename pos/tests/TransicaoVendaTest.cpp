/*
 * Checks that a sale changes situation only by compare-and-set: the caller passes the situation it
 * read and the one it wants, and the stored row must still hold the first. A refusal has one of
 * two motives, a pair the type forbids or a row that no longer matches. The helper turns the
 * exception into a value, and each test reads the table back to see what stayed.
 */
#include "EstadosVenda.h"
#include "VendasTeste.h"

#include <gtest/gtest.h>

namespace ortaga::test {
namespace {

using pos::SituacaoVenda;
using V = SituacaoVenda::Valor;
using Motivo = TransicaoRecusada::Motivo;

class TransicaoVendaTest : public VendasTest {
protected:
    QString situacao(int codigo) {
        return texto("SELECT SITUACAO FROM VENDAS_MASTER WHERE CODIGO = :C", {{":C", codigo}}).trimmed();
    }
    // The motive of the refusal of a change, or none when it went through.
    std::optional<Motivo> mudar(int codigo, V atual, V nova, const MudancaSituacao& m = {}) {
        // Only this refusal is caught; another exception escapes and fails the test, so an empty
        // result means the call returned normally.
        try {
            pos::mudarSituacaoVenda(conexao(), codigo, atual, nova, m);
        } catch (const TransicaoRecusada& e) {
            EXPECT_FALSE(e.mensagem().isEmpty());
            return e.motivo();
        }
        return std::nullopt;
    }
};

TEST_F(TransicaoVendaTest, MudaSoOQueOTipoPermiteEDaSituacaoLida) {
    struct Caso {
        const char* gravada;
        V atual, nova;
        std::optional<Motivo> recusa;
        const char* fica;
    };
    // Moving C to X is refused although the row matches what was read, so the motive is the pair
    // itself. In the last row the pair passes and the stored F is what stops it.
    const Caso casos[] = {
        {"X", V::Aberta, V::Finalizada, std::nullopt, "F"},
        {"G", V::PreVenda, V::Aberta, std::nullopt, "X"},
        {"E", V::Entrega, V::Cancelada, std::nullopt, "C"},
        {"C", V::Cancelada, V::Aberta, Motivo::NaoPermitida, "C"},
        {"F", V::Finalizada, V::PreVenda, Motivo::NaoPermitida, "F"},
        // Read as open, but another terminal finished it since: nothing changes.
        {"F", V::Aberta, V::Cancelada, Motivo::Concorrente, "F"},
    };
    int codigo = 100;
    for (const Caso& c : casos) {
        venda(++codigo, c.gravada);
        EXPECT_EQ(mudar(codigo, c.atual, c.nova), c.recusa) << c.gravada;
        EXPECT_EQ(situacao(codigo), QLatin1String(c.fica)) << c.gravada;
    }
    // No row matches a missing sale, so it is refused with the same motive as a sale changed
    // elsewhere.
    EXPECT_EQ(mudar(999, V::Aberta, V::Finalizada), Motivo::Concorrente) << "venda que não existe";
    EXPECT_EQ(pos::situacaoVenda(conexao(), 101), SituacaoVenda(V::Finalizada));
    EXPECT_FALSE(pos::situacaoVenda(conexao(), 999));
}

TEST_F(TransicaoVendaTest, GravaAsOutrasColunasNoMesmoComandoESoNaCondicao) {
    venda(1, "A", 3, "DELIVERY");
    venda(2, "A", 3, "PDV");
    // The first text adds assignments, the second adds a condition, and the map binds the values
    // of both.
    const MudancaSituacao m{QStringLiteral("DATA_APROVACAO = :D"),
                            QStringLiteral("TELA = :T"),
                            {{QStringLiteral(":D"), QDate(2026, 12, 1)}, {QStringLiteral(":T"), "DELIVERY"}}};
    EXPECT_EQ(mudar(1, V::Aprovacao, V::Producao, m), std::nullopt);
    EXPECT_EQ(situacao(1), "P");
    EXPECT_EQ(escalar("SELECT DATA_APROVACAO FROM VENDAS_MASTER WHERE CODIGO = 1").toDate(),
              QDate(2026, 12, 1));
    // Sale 2 is also in A, but its TELA is PDV, so the added condition matches no row.
    EXPECT_EQ(mudar(2, V::Aprovacao, V::Producao, m), Motivo::Concorrente) << "outra tela";
    EXPECT_EQ(situacao(2), "A");

    // Finished again (the receipt's number comes later): the other columns, only while it is finished.
    venda(3, "F");
    venda(4, "X");
    const MudancaSituacao necf{QStringLiteral("NECF = :N"), {}, {{QStringLiteral(":N"), 77}}};
    pos::manterSituacaoVenda(conexao(), 3, V::Finalizada, necf);
    EXPECT_THROW(pos::manterSituacaoVenda(conexao(), 4, V::Finalizada, necf), TransicaoRecusada);
    // Sale 4 must keep a null NECF after the refusal, which the query prints as a dash.
    EXPECT_EQ(texto("SELECT LIST(CODIGO || ':' || SITUACAO || COALESCE(NECF, '-')) FROM VENDAS_MASTER WHERE "
                    "CODIGO IN (3, 4)"),
              "3:F77,4:X-");
}

TEST_F(TransicaoVendaTest, OutraConexaoQueMudaPrimeiroGanhaEAMudancaLidaAntesERecusada) {
    venda(1);
    // This value is kept on purpose while the other terminal moves the row on.
    const std::optional<SituacaoVenda> lida = pos::situacaoVenda(conexao(), 1);
    ASSERT_EQ(lida, SituacaoVenda(V::Aberta));
    {
        Conexao outra(QStringLiteral("OutroTerminal"));
        outra.configurar(QString(), caminhoBanco(), "SYSDBA", "x");
        outra.conectar();
        Transacao t(outra);
        pos::mudarSituacaoVenda(outra, 1, V::Aberta, V::Finalizada);
        // Committed before the first connection opens its transaction, so that one meets a stored
        // F and not a pending change.
        t.commit();
    }
    Transacao t(conexao());
    try {
        pos::mudarSituacaoVenda(conexao(), 1, *lida, V::Cancelada);
        FAIL() << "o cancelamento sobre a venda lida aberta passou";
    } catch (const TransicaoRecusada& e) {
        EXPECT_EQ(e.motivo(), Motivo::Concorrente);
        EXPECT_EQ(e.mensagem(), "A venda 1 não está mais na situação X: outro terminal a alterou.");
    }
    t.commit();
    EXPECT_EQ(situacao(1), "F");
}

} // namespace
} // namespace ortaga::test
