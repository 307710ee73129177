// Manifest numbers under several terminals: reserved when shown, unique per company and series, and the
// upgrade of a database where two terminals already gave one number twice.
#include "MDFeBanco.h"
#include "ServidorFirebird.h"
#include "Versao.h"

using namespace mdfeteste;

namespace {

// Used both by the child processes that save and by the test that counts the rows, so the two
// always agree.
constexpr int ManifestosPorTerminal = 200;

class NumeracaoMDFeTest : public MDFeBancoTest {
protected:
    // A second terminal on the same database.
    std::unique_ptr<TDados> outroTerminal() {
        // A TDados with its own connection to the same file, so its work reaches the first
        // terminal only through the database. The test holds it in a local variable, so it is gone
        // before the fixture is torn down.
        auto outro = std::make_unique<TDados>(QStringLiteral("Terminal2"));
        outro->Conexao.configurar(QString(), caminhoBanco(), "SYSDBA", "x");
        outro->Conexao.conectar();
        return outro;
    }
    // Writes past the service, without reserving the number, to set up numbers already taken or
    // repeated. The row belongs to company 1 and has state A.
    void inserirDireto(int codigo, int serie, int numero) {
        exec(
            "INSERT INTO MDFE_MASTER (CODIGO, FK_EMPRESA, NUMERO_MDFE, SERIE, DATA, SITUACAO, "
            "FK_TRANSPORTADOR, "
            "ID_MUNICIPIO, UF_FIM, UNIDADE_CARGA, QTD_CTE, VALOR_CARGA) VALUES (:C, 1, :N, :S, CURRENT_DATE, "
            "'A', 7, '0', 'RJ', '1', 1, 0)",
            {{":C", codigo}, {":N", numero}, {":S", serie}});
    }
};

} // namespace

TEST_F(NumeracaoMDFeTest, TwoTerminalsShowingNewManifestsGetTwoNumbersAndKeepThem) {
    auto outro = outroTerminal();
    Manifestos daqui(conexao(), contexto->sessao());
    Manifestos dali(outro->Conexao, contexto->sessao());
    Manifesto a = daqui.novo(1, QDate::currentDate());
    // No manifest is stored yet, so only the reservation made by the first terminal can lead to
    // number 2 here.
    Manifesto b = dali.novo(1, QDate::currentDate()); // before the first one saved
    EXPECT_EQ(a.numero, 1);
    EXPECT_EQ(b.numero, 2) << "the number shown on the other screen is held";
    a.ufFim = b.ufFim = QStringLiteral("RJ");
    // The second terminal saves first. When a is saved the highest stored number is already 2, and
    // a must still keep its 1.
    const Gravacao gb = dali.gravar(b);
    ASSERT_TRUE(gb.gravado) << gb.mensagem.toStdString();
    const Gravacao ga = daqui.gravar(a);
    ASSERT_TRUE(ga.gravado) << ga.mensagem.toStdString();
    EXPECT_EQ(ga.mensagem, QString()) << "each kept the number it showed";
    EXPECT_EQ(gb.mensagem, QString());
    EXPECT_EQ(a.numero, 1);
    EXPECT_EQ(b.numero, 2);
    EXPECT_EQ(escalar("SELECT COUNT(DISTINCT NUMERO_MDFE) FROM MDFE_MASTER"), 2);
}

TEST_F(NumeracaoMDFeTest, ANumberTakenMeanwhileGivesWayToTheNextAndTheSaveSaysSo) {
    Manifestos servico(conexao(), contexto->sessao());
    Manifesto m = servico.novo(1, QDate::currentDate());
    ASSERT_EQ(m.numero, 1);
    // Takes the number after it was shown and before it is saved; code 900 keeps this row apart
    // from the one of m.
    inserirDireto(900, 1, 1); // a program that does not reserve saved number 1 meanwhile
    m.ufFim = QStringLiteral("RJ");
    const Gravacao g = servico.gravar(m);
    ASSERT_TRUE(g.gravado) << g.mensagem.toStdString();
    // The save succeeds with the next number and writes it back into m, so the screen and the row
    // agree.
    EXPECT_EQ(m.numero, 2);
    EXPECT_EQ(g.mensagem, QStringLiteral("O número 1 já foi usado em outro MDFe desta série: este MDFe foi "
                                         "gravado com o número 2."));
    EXPECT_EQ(escalar("SELECT NUMERO_MDFE FROM MDFE_MASTER WHERE CODIGO = :C", {{":C", m.codigo}}), 2);

    // Another series does not hold the number: series 2 starts at 1 although series 1 has it.
    Manifesto s2 = servico.novo(2, QDate::currentDate());
    s2.ufFim = QStringLiteral("RJ");
    ASSERT_TRUE(servico.gravar(s2).gravado);
    EXPECT_EQ(s2.numero, 1);
    // The number is now held by the manifest's own row, which must not count as a clash with
    // itself.
    EXPECT_EQ(servico.gravar(s2).mensagem, QString()) << "a later save keeps the number";
}

TEST_F(NumeracaoMDFeTest, TheTableRefusesANumberTwiceInOneSeries) {
    // Number 7 goes into series 1 and series 2, and both rows are accepted.
    inserirDireto(900, 1, 7);
    inserirDireto(901, 2, 7);
    // Code 902 is new, so the repeated company 1, series 1 and number 7 are what the table
    // refuses.
    EXPECT_THROW(
        conexao().executar("INSERT INTO MDFE_MASTER (CODIGO, FK_EMPRESA, NUMERO_MDFE, SERIE, "
                           "FK_TRANSPORTADOR, ID_MUNICIPIO, UF_FIM, UNIDADE_CARGA, QTD_CTE, VALOR_CARGA) "
                           "VALUES (902, 1, 7, 1, 7, '0', 'RJ', '1', 1, 0)"),
        ErroBanco);
    EXPECT_TRUE(Manifestos(conexao(), contexto->sessao()).numerosRepetidos(1).isEmpty());
}

// An older database: the plain index, and two manifests of number 5 in series 1. The upgrade goes through,
// keeps both and the list names them; without repeated numbers it makes the unique index.
TEST_F(NumeracaoMDFeTest, UpgradeKeepsRepeatedNumbersAndNamesThemOrMakesTheNumbersUnique) {
    definirVersaoPrograma(QStringLiteral("4.26.15.0"));
    auto antigo = [&] {
        // The unique index has to go before the rows are inserted, or the second number 5 would be
        // refused.
        exec("DROP INDEX UQ_MDFE_MASTER_NUMERO");
        exec("CREATE INDEX IX_MDFE_MASTER_NUMERO ON MDFE_MASTER (FK_EMPRESA, SERIE, NUMERO_MDFE)");
        exec("UPDATE CONFIG SET VERSAO = 426140");
    };
    // Gives 1 when the index exists and 0 when not, read from Firebird's system table.
    auto indice = [&](const char* nome) {
        return escalar("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = :N",
                       {{":N", QLatin1String(nome)}})
            .toInt();
    };
    antigo();
    // Codes 900 and 901 share number 5 in series 1. Code 902 has it in series 2, which is no
    // repetition, so one group of two is expected below.
    inserirDireto(900, 1, 5);
    inserirDireto(901, 1, 5);
    inserirDireto(902, 2, 5);
    // The upgrade has to finish without showing a message, even though the unique index cannot be
    // made over these rows.
    dados->AtualizaDataBase();
    EXPECT_TRUE(mensagens.mostradas().isEmpty()) << mensagens.textos().join('\n').toStdString();
    EXPECT_EQ(indice("UQ_MDFE_MASTER_NUMERO"), 0);
    EXPECT_EQ(indice("IX_MDFE_MASTER_NUMERO"), 1) << "the numbering still has its index";
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM MDFE_MASTER"), 3) << "nothing renumbered or removed";
    const QList<NumeroRepetido> repetidos = Manifestos(conexao(), contexto->sessao()).numerosRepetidos(1);
    ASSERT_EQ(repetidos.size(), 1);
    EXPECT_EQ(repetidos[0].serie, 1);
    EXPECT_EQ(repetidos[0].numero, 5);
    EXPECT_EQ(repetidos[0].quantos, 2);

    // With one of the two gone no number is repeated, and the version is set back so that the same
    // upgrade step runs again.
    exec("DELETE FROM MDFE_MASTER WHERE CODIGO = 901");
    exec("UPDATE CONFIG SET VERSAO = 426140");
    dados->AtualizaDataBase();
    EXPECT_TRUE(mensagens.mostradas().isEmpty()) << mensagens.textos().join('\n').toStdString();
    EXPECT_EQ(indice("UQ_MDFE_MASTER_NUMERO"), 1);
    EXPECT_EQ(indice("IX_MDFE_MASTER_NUMERO"), 0)
        << "the plain index it replaces is gone, as in a new database";
    // The program version is not part of the fixture, so it is reset here for the tests that
    // follow.
    definirVersaoPrograma(QString());
}

// One terminal of the test below, on the server's database given by the environment. Run with the rest of
// the suite it has nothing to do.
TEST(TerminalNumeracaoMDFeLan, FilhoGravaManifestos) {
    const std::optional<test::TerminalLan> lan = test::TerminalLan::desteProcesso();
    if (!lan) {
        GTEST_SKIP() << "processo filho de TwoTerminalsSavingAtOnceGiveDistinctNumbers";
    }
    test::bancoModelo();
    // The terminal's number goes into the connection's name, which tells the two processes apart.
    Conexao c(QStringLiteral("Terminal%1").arg(lan->numero));
    lan->conectar(c);
    // A plain test without the fixture, so it makes its own session for company 1, which the
    // copied database already has.
    Sessao sessao;
    sessao.empresa = 1;
    sessao.usuario = 1;
    Manifestos servico(c, sessao);
    for (int i = 0; i < ManifestosPorTerminal; ++i) {
        // A number is reserved and saved on each pass while the other process does the same, so
        // the two compete all the time.
        Manifesto m = servico.novo(1, QDate::currentDate());
        m.transportador = 7;
        m.ufFim = QStringLiteral("RJ");
        const Gravacao g = servico.gravar(m);
        // Ends this terminal at the first save that fails and says which one it was.
        ASSERT_TRUE(g.gravado) << "manifesto " << i << ": " << g.mensagem.toStdString();
    }
}

TEST_F(NumeracaoMDFeTest, TwoTerminalsSavingAtOnceGiveDistinctNumbers) {
    // The fixture's connection is closed before its database file is copied. The copy brings along
    // the company and carrier 7 that the terminals use.
    conexao().desconectar();
    test::ServidorFirebird servidor;
    const QString banco = servidor.copiarBanco(caminhoBanco(), "mdfe.fdb");
    servidor.iniciar();

    // Runs the test above as terminals 1 and 2. The result is compared as text, so whatever a
    // terminal reports appears in the failure message.
    EXPECT_EQ(servidor.rodarTerminais(banco, "TerminalNumeracaoMDFeLan.*", {1, 2}).toStdString(), "");

    // The rows are in the server's copy, so they are counted through a new connection and not
    // through the fixture's.
    Conexao c(QStringLiteral("NumeracaoLan"));
    servidor.configurar(c, banco);
    c.conectar();
    auto numero = [&](const char* sql) {
        Consulta r(c, QString::fromLatin1(sql));
        r.executar();
        // A query without a row gives -1, which cannot be taken for a count.
        return r.proximo() ? r.valor(0).toInt() : -1;
    };
    // Two terminals with 200 manifests each make 400 rows. With 400 distinct numbers and a highest
    // of 400, counting from 1, the numbers are exactly 1 to 400: none lost, repeated or skipped.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM MDFE_MASTER"), 2 * ManifestosPorTerminal);
    EXPECT_EQ(numero("SELECT COUNT(DISTINCT NUMERO_MDFE) FROM MDFE_MASTER"), 2 * ManifestosPorTerminal);
    EXPECT_EQ(numero("SELECT MAX(NUMERO_MDFE) FROM MDFE_MASTER"), 2 * ManifestosPorTerminal)
        << "no number left out";
}
