#include "NumeracaoNFe.h"
#include "AtualizacaoBanco.h"
#include "BancoModelo.h"
#include "BancoTeste.h"
#include "NotasFiscais.h"
#include "ServidorFirebird.h"
#include "Versao.h"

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

// Two terminals of one company on one Firebird server making NF-e of a series that starts at 1500, with
// "use the start number" off and on: every NF-e gets a number of its own, the first is the start number,
// and no terminal sees an engine error.
constexpr int NotasPorTerminal = 60;

TEST(TerminalNumeracaoNFeLan, FilhoCriaNotas) {
    const std::optional<test::TerminalLan> lan = test::TerminalLan::desteProcesso();
    if (!lan)
        GTEST_SKIP() << "processo filho de DoisTerminaisComNumeroInicialNaoRepetemNumero";
    test::bancoModelo();
    Conexao c(QStringLiteral("Terminal%1").arg(lan->numero));
    lan->conectar(c);
    Sessao s;
    s.empresa = 1;
    s.usuario = 1;
    NotasFiscais notas(c, s);
    for (int i = 0; i < NotasPorTerminal; ++i)
        notas.criar(QDateTime::currentDateTime());
}

TEST_F(NumeracaoNFeTest, DoisTerminaisComNumeroInicialNaoRepetemNumero) {
    exec("INSERT INTO EMPRESA (CODIGO, TIPO, RAZAO, FANTASIA, CNPJ, IE, ENDERECO, BAIRRO, CIDADE, UF, CEP, "
         "FONE, "
         "FUNDACAO, CRT, NFE_SERIE, N_INICIAL_NFE, USAR_NUMERO_INICIAL) VALUES (1, 'JURÍDICA', 'LOJA LTDA', "
         "'LOJA', '11.222.333/0001-81', '110042490114', 'RUA A', 'CENTRO', 'SAO PAULO', 'SP', '01001000', "
         "'1133334444', CURRENT_DATE, 3, 1, 1500, 'N')");
    exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, UF, AMBIENTE) VALUES (1, 'SP', 1)");
    conexao().desconectar();
    test::ServidorFirebird servidor;
    const QString banco = servidor.copiarBanco(caminhoBanco(), "numeracao.fdb");
    servidor.iniciar();
    Conexao c(QStringLiteral("NumeracaoLan"));
    servidor.configurar(c, banco);
    c.conectar();
    auto numero = [&](const char* sql) {
        Consulta r(c, QString::fromLatin1(sql));
        r.executar();
        return r.proximo() ? r.valor(0).toLongLong() : -1;
    };
    // Series 1 with the start number for the first NF-e of the series, series 2 with "use it now".
    for (const char* usar : {"N", "S"}) {
        SCOPED_TRACE(usar);
        const QString serie =
            QString::fromLatin1(usar) == QLatin1String("N") ? QStringLiteral("1") : QStringLiteral("2");
        c.executar(QStringLiteral("UPDATE EMPRESA SET USAR_NUMERO_INICIAL = :U, NFE_SERIE = :S"),
                   {{QStringLiteral(":U"), QString::fromLatin1(usar)}, {QStringLiteral(":S"), serie}});
        EXPECT_EQ(servidor.rodarTerminais(banco, "TerminalNumeracaoNFeLan.*", {0, 1}).toStdString(), "");
        Consulta r(c, QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT NUMERO), MIN(NUMERO), MAX(NUMERO) FROM "
                                     "NFE_MASTER WHERE SERIE = :S"));
        r.bind(QStringLiteral(":S"), serie).executar();
        ASSERT_TRUE(r.proximo());
        EXPECT_EQ(r.valor(0).toInt(), 2 * NotasPorTerminal);
        EXPECT_EQ(r.valor(1).toInt(), 2 * NotasPorTerminal) << "a number of its own for each";
        EXPECT_EQ(r.valor(2).toInt(), 1500);
        EXPECT_EQ(r.valor(3).toInt(), 1500 + 2 * NotasPorTerminal - 1);
    }
    EXPECT_EQ(numero("SELECT COUNT(*) FROM EMPRESA WHERE USAR_NUMERO_INICIAL = 'S'"), 0);
    c.desconectar();
    servidor.parar();
}

// A new database refuses a second NF-e of one number in one series. An older one that holds such NF-e is
// upgraded all the same: the unique index waits, the repeated numbers are named, and the upgrade after they
// are mended makes it.
TEST_F(NumeracaoNFeTest, NumeroUnicoPorSerieEAtualizacaoComRepetidosNaoFalha) {
    const auto inserir = [&](int codigo, int empresa, const char* serie, int n) {
        conexao().executar(
            QStringLiteral("INSERT INTO NFE_MASTER (CODIGO, FKEMPRESA, SERIE, NUMERO, SITUACAO) "
                           "VALUES (:C, :E, :S, :N, 'T')"),
            {{QStringLiteral(":C"), codigo},
             {QStringLiteral(":E"), empresa},
             {QStringLiteral(":S"), QString::fromLatin1(serie)},
             {QStringLiteral(":N"), n}});
    };
    nota(1, 1, "1", 10);
    EXPECT_THROW(inserir(2, 1, "1", 10), ErroBanco);
    nota(3, 1, "2", 10);
    nota(4, 2, "1", 10);
    EXPECT_TRUE(numerosRepetidosNFe(conexao(), 1).isEmpty());

    auto indice = [&] {
        return escalar("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'UQ_NFE_MASTER_NUMERO'")
            .toInt();
    };
    exec("DROP INDEX UQ_NFE_MASTER_NUMERO");
    nota(2, 1, "1", 10);
    definirVersaoPrograma("99.0.0.0");
    exec("UPDATE CONFIG SET VERSAO = 1");
    EXPECT_TRUE(atualizarBanco(conexao())) << "the upgrade goes on";
    EXPECT_EQ(indice(), 0);
    EXPECT_EQ(numerosRepetidosNFe(conexao(), 1), QStringList{QStringLiteral("série 1, número 10: 2 notas")});

    exec("UPDATE NFE_MASTER SET NUMERO = 11 WHERE CODIGO = 2");
    exec("UPDATE CONFIG SET VERSAO = 1");
    EXPECT_TRUE(atualizarBanco(conexao()));
    definirVersaoPrograma(QString());
    EXPECT_EQ(indice(), 1);
    EXPECT_THROW(inserir(5, 1, "1", 11), ErroBanco);
}

} // namespace
