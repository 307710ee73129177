// The receipt's state changes through its transition: the moves its type allows, from the state it was read
// in, and a second terminal that changed it first.
#include "BancoTeste.h"
#include "DocumentosNFCe.h"

#include <gtest/gtest.h>

namespace ortaga::test {
namespace {

using pos_fiscal::EstadoNFCe;
using Motivo = TransicaoRecusada::Motivo;

// Each test inserts the receipts it needs with the helpers here, so no test depends on rows left
// by another.
class TransicaoNFCeTest : public BancoDadosTest {
protected:
    // Writes the status letter straight into the table, bypassing the transition, so that a case
    // can start from any state. The code serves as the receipt number too.
    void recibo(int codigo, const QString& situacao) {
        exec("INSERT INTO NFCE_MASTER (CODIGO, NUMERO, SERIE, SITUACAO, FKEMPRESA) VALUES (:C, :C2, '1', :S, "
             "1)",
             {{":C", codigo}, {":C2", codigo}, {":S", situacao}});
    }
    // Trimmed so that a value padded by the database still compares equal to a single letter.
    QString situacao(int codigo) {
        return escalar("SELECT SITUACAO FROM NFCE_MASTER WHERE CODIGO = :C", {{":C", codigo}})
            .toString()
            .trimmed();
    }
};

// Runs every row of the table through the same three checks: the outcome, the status left in the
// database and the extra column. A refused move must leave both columns as they were.
TEST_F(TransicaoNFCeTest, MudaSoOQueOTipoPermiteEDaSituacaoLida) {
    // gravada is what the database holds and lida what the caller believes it holds. An empty
    // recusa means the move must go through, and fica is the letter expected afterwards.
    struct Caso {
        const char* gravada;
        std::optional<EstadoNFCe> lida; // none: the transition reads it
        EstadoNFCe novo;
        std::optional<Motivo> recusa;
        const char* fica;
    };
    const Caso casos[] = {
        {"G", EstadoNFCe::Gravado, EstadoNFCe::Transmitido, std::nullopt, "T"},
        {"O", EstadoNFCe::Contingencia, EstadoNFCe::Transmitido, std::nullopt, "T"},
        {"T", EstadoNFCe::Transmitido, EstadoNFCe::Cancelado, std::nullopt, "C"},
        {"C", EstadoNFCe::Cancelado, EstadoNFCe::Transmitido, Motivo::NaoPermitida, "C"},
        {"T", EstadoNFCe::Transmitido, EstadoNFCe::Gravado, Motivo::NaoPermitida, "T"},
        // Read as saved, but another terminal sent it meanwhile.
        {"T", EstadoNFCe::Gravado, EstadoNFCe::Contingencia, Motivo::Concorrente, "T"},
        // Read by the transition: issued off-line again keeps its state and takes the other columns.
        {"O", std::nullopt, EstadoNFCe::Contingencia, std::nullopt, "O"},
        {"I", std::nullopt, EstadoNFCe::Transmitido, Motivo::NaoPermitida, "I"},
    };
    // Each case gets a receipt of its own, codes 11 to 18, so one case cannot disturb the next.
    int codigo = 10;
    for (const Caso& c : casos) {
        recibo(++codigo, QLatin1String(c.gravada));
        const MudancaSituacao m{QStringLiteral("XMOTIVO = :M"), {}, {{QStringLiteral(":M"), "novo"}}};
        std::optional<Motivo> recusa;
        try {
            if (c.lida)
                pos_fiscal::mudarEstadoNFCe(conexao(), codigo, *c.lida, c.novo, m);
            else
                pos_fiscal::mudarEstadoNFCe(conexao(), codigo, c.novo, m);
        } catch (const TransicaoRecusada& e) {
            recusa = e.motivo();
        }
        EXPECT_EQ(recusa, c.recusa) << c.gravada << "->" << c.novo.letra().toStdString();
        EXPECT_EQ(situacao(codigo), QLatin1String(c.fica)) << c.gravada;
        // The insert never sets XMOTIVO, so an empty text here proves that the refused change
        // wrote nothing.
        EXPECT_EQ(escalar("SELECT XMOTIVO FROM NFCE_MASTER WHERE CODIGO = :C", {{":C", codigo}}).toString(),
                  c.recusa ? QString() : QStringLiteral("novo"))
            << "as outras colunas só com a situação";
    }
    // Code 999 was never inserted: a missing receipt is refused with the same exception type.
    EXPECT_THROW(pos_fiscal::mudarEstadoNFCe(conexao(), 999, EstadoNFCe::Transmitido), TransicaoRecusada);
}

// This terminal reads the receipt as O, a second connection moves it to T, and the cancellation
// based on the old reading must then fail as Concorrente and leave the T in place.
TEST_F(TransicaoNFCeTest, OutraConexaoQueMudaPrimeiroGanha) {
    recibo(1, QStringLiteral("O"));
    const std::optional<EstadoNFCe> lida = pos_fiscal::estadoNFCe(conexao(), 1);
    ASSERT_EQ(lida, EstadoNFCe::Contingencia);
    {
        Conexao outra(QStringLiteral("OutroTerminal"));
        outra.configurar(QString(), caminhoBanco(), "SYSDBA", "x");
        outra.conectar();
        pos_fiscal::mudarEstadoNFCe(outra, 1, EstadoNFCe::Contingencia, EstadoNFCe::Transmitido);
    }
    try {
        pos_fiscal::mudarEstadoNFCe(conexao(), 1, *lida, EstadoNFCe::Cancelado);
        // With its default settings FAIL returns from the test instead of throwing, so the catch
        // below does not hide it.
        FAIL() << "o cancelamento da NFC-e lida em contingência passou";
    } catch (const TransicaoRecusada& e) {
        EXPECT_EQ(e.motivo(), Motivo::Concorrente);
        EXPECT_EQ(e.mensagem(), "A NFC-e 1 não está mais na situação OFF Line: outro terminal a alterou.");
    }
    EXPECT_EQ(situacao(1), "T");
}

} // namespace
} // namespace ortaga::test
