// A title's state is written through its transition: a settlement or a recompute from the state read, the
// other columns only when the state stays, and a second terminal that changed it first.
#include "BancoTeste.h"
#include "Titulos.h"

#include <gtest/gtest.h>

namespace ortaga::test {
namespace {

using financeiro::Lado;
using financeiro::SituacaoTitulo;

// Rows are set up and read back with plain SQL, so the expectations do not lean on the functions
// being tested.
class TransicaoTituloTest : public BancoDadosTest {
protected:
    // Leaves VL_RESTANTE out of the insert, so linha shows it as '-' until a write sets it. A null
    // situacao is stored as NULL.
    void titulo(Lado lado, int codigo, const QVariant& situacao) {
        exec(QStringLiteral("INSERT INTO %1 (CODIGO, VALOR, SITUACAO) VALUES (:C, 10, :S)")
                 .arg(lado == Lado::Receber ? "CRECEBER" : "CPAGAR"),
             {{":C", codigo}, {":S", situacao}});
    }
    // Folds both columns into one text so that a single comparison covers them: state A with
    // nothing left to pay reads "A|0.00", and a NULL in either column reads '-'.
    QString linha(Lado lado, int codigo) {
        return escalar(
                   QStringLiteral("SELECT COALESCE(SITUACAO, '-') || '|' || COALESCE(VL_RESTANTE, '-') FROM "
                                  "%1 WHERE CODIGO = :C")
                       .arg(lado == Lado::Receber ? "CRECEBER" : "CPAGAR"),
                   {{":C", codigo}})
            .toString();
    }
};

TEST_F(TransicaoTituloTest, GravaASituacaoNovaOuSoAsOutrasColunas) {
    struct Caso {
        Lado lado;
        QVariant gravada;
        SituacaoTitulo nova;
        const char* fica;
    };
    // Two receivables change letter, A to T and T back to P. The payable P goes to T once and once
    // stays P, where only VL_RESTANTE moves. The last row starts from a NULL state and must end as
    // A.
    const Caso casos[] = {
        {Lado::Receber, "A", SituacaoTitulo::Quitado, "T|0.00"},
        {Lado::Receber, "T", SituacaoTitulo::Parcial, "P|0.00"},
        {Lado::Pagar, "P", SituacaoTitulo::Quitado, "T|0.00"},
        {Lado::Pagar, "P", SituacaoTitulo::Parcial, "P|0.00"},
        {Lado::Receber, QVariant(QMetaType::fromType<QString>()), SituacaoTitulo::Aberto, "A|0.00"},
    };
    // Gives each case its own row, 1 to 5, clear of the codes 50 and 999 used below.
    int codigo = 0;
    for (const Caso& c : casos) {
        titulo(c.lado, ++codigo, c.gravada);
        financeiro::gravarSituacaoTitulo(conexao(), c.lado, codigo, c.nova,
                                         {QStringLiteral("VL_RESTANTE = 0"), {}, {}});
        EXPECT_EQ(linha(c.lado, codigo), QLatin1String(c.fica)) << codigo;
    }
    titulo(Lado::Receber, 50, "Z");
    EXPECT_THROW(financeiro::gravarSituacaoTitulo(conexao(), Lado::Receber, 50, SituacaoTitulo::Quitado),
                 TransicaoRecusada)
        << "letra desconhecida";
    EXPECT_THROW(financeiro::gravarSituacaoTitulo(conexao(), Lado::Receber, 999, SituacaoTitulo::Quitado),
                 TransicaoRecusada)
        << "título que não existe";
    // The refused write must leave the row as inserted: the unknown letter is kept and VL_RESTANTE
    // is still NULL.
    EXPECT_EQ(linha(Lado::Receber, 50), "Z|-");
}

TEST_F(TransicaoTituloTest, OutraConexaoQueBaixaPrimeiroGanha) {
    titulo(Lado::Receber, 1, "A");
    Conexao outra(QStringLiteral("OutroTerminal"));
    outra.configurar(QString(), caminhoBanco(), "SYSDBA", "x");
    outra.conectar();
    {
        // Opened before the read and kept open across the other terminal's commit, so the write
        // further down belongs to the same transaction as the outdated read.
        Transacao t(conexao());
        ASSERT_EQ(financeiro::situacaoTitulo(conexao(), Lado::Receber, 1),
                  std::optional<std::optional<SituacaoTitulo>>(SituacaoTitulo::Aberto));
        {
            // Committed after this transaction read the title open.
            Transacao o(outra);
            financeiro::gravarSituacaoTitulo(outra, Lado::Receber, 1, SituacaoTitulo::Quitado,
                                             {QStringLiteral("VL_RESTANTE = 0"), {}, {}});
            o.commit();
        }
        // The guarded write on what it read: no row in that state any more, or the engine's conflict.
        bool recusada = false;
        try {
            // Names "A" as the state to leave, although the other connection has already committed
            // T.
            executarTransicao(conexao(), QStringLiteral("CRECEBER"), 1, QStringLiteral("A"),
                              QStringLiteral("P"), {QStringLiteral("VL_RESTANTE = 5"), {}, {}},
                              QStringLiteral("recusada"));
        } catch (const TransicaoRecusada& e) {
            recusada = e.motivo() == TransicaoRecusada::Motivo::Concorrente;
        } catch (const ErroBanco& e) {
            // A database error counts as the expected refusal only when it is a conflict; any
            // other leaves recusada false and the test fails.
            recusada = e.conflito();
        }
        EXPECT_TRUE(recusada) << "a baixa sobre o título lido aberto passou";
    }
    // Read after the block has ended the first transaction: the other terminal's T and 0 stand,
    // not the P and 5 tried here.
    EXPECT_EQ(linha(Lado::Receber, 1), "T|0.00");
}

} // namespace
} // namespace ortaga::test
