// Two terminals on one Firebird server writing remittance files of the same agreement at once: every file
// gets its own number at the bank, and together they are consecutive.
#include "Cobranca.h"
#include "FinanceiroFixture.h"
#include "ServidorFirebird.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <set>

namespace ortaga::test {
namespace {

constexpr int RemessasPorTerminal = 15;

class CobrancaLanTest : public FinanceiroTest {};

} // namespace

// One terminal of the test below: it writes the files of its own remittances (terminal t owns the keys
// t * RemessasPorTerminal + 1 onwards). Run with the rest of the suite it has nothing to do.
TEST(TerminalCobrancaLan, FilhoGeraSuasRemessas) {
    const std::optional<TerminalLan> lan = TerminalLan::desteProcesso();
    if (!lan) {
        GTEST_SKIP() << "processo filho de DoisTerminaisNumeramOsArquivosSemRepetir";
    }
    bancoModelo();
    Conexao c(QStringLiteral("Terminal%1").arg(lan->numero));
    lan->conectar(c);
    financeiro::Cobranca cobranca(c, 1);
    for (int i = 1; i <= RemessasPorTerminal; ++i)
        ASSERT_FALSE(cobranca.gerarArquivo(lan->numero * RemessasPorTerminal + i).isEmpty());
}

TEST_F(CobrancaLanTest, DoisTerminaisNumeramOsArquivosSemRepetir) {
    QTemporaryDir pasta;
    ASSERT_TRUE(QDir(pasta.path()).mkpath(QStringLiteral("Remessa")));
    ASSERT_TRUE(QDir(pasta.path()).mkpath(QStringLiteral("Retorno")));
    exec("INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO, "
         "CODMUN, "
         "MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO) VALUES (5, 1, 'FISICA', "
         "'52998224725', 'ISENTO', 'JOSE', 'JOSE', 'RUA A', '1', 'CENTRO', 1501402, 'BELEM', 'PA', "
         "'66000000', "
         "'S', 'N', 'N', 'N', 'N', 'N', 'S', '2020-01-01')");
    exec("INSERT INTO CBR_CONFIG (ID_EMPRESA, DIRENVIA, DIRRECEBE, CNAB, TIPOCOBRANCA, CODBANCO, AGENCIA, "
         "AGENCIAD, CONTA, CONTADIG, CONVENIO, CARTEIRA, MODALIDADE) VALUES (1, :R, :T, 'CNAB 240', "
         "'cobBancoDoBrasil', 1, 1234, '5', '98765', '4', '1234567', '17', '019')",
         {{":R", pasta.filePath(QStringLiteral("Remessa"))},
          {":T", pasta.filePath(QStringLiteral("Retorno"))}});
    // Each remittance with one slip title of its own, gathered beforehand.
    financeiro::Cobranca cobranca(conexao(), 1);
    for (int i = 1; i <= 2 * RemessasPorTerminal; ++i) {
        auto r = cobranca.novaRemessa();
        cobranca.gravarRemessa(r);
        ASSERT_EQ(r.id, i);
        exec("INSERT INTO CRECEBER (CODIGO, FKEMPRESA, FKCLIENTE, DATA, DTVENCIMENTO, VALOR, VRECEBIDO, "
             "VL_RESTANTE, SITUACAO, TIPO, NBOLETO, REMESSA, ID_CBR_REMESSA_UUID) VALUES (:C, 1, 5, "
             "'2026-12-01', '2027-01-15', 10, 0, 10, 'A', 'B', :C2, 'N', :U)",
             {{":C", 100 + i}, {":C2", 100 + i}, {":U", r.uuid}});
    }
    conexao().desconectar();

    ServidorFirebird servidor;
    const QString banco = servidor.copiarBanco(caminhoBanco(), "cobranca.fdb");
    servidor.iniciar();
    EXPECT_EQ(servidor.rodarTerminais(banco, "TerminalCobrancaLan.*", {0, 1}).toStdString(), "");

    Conexao c("CobrancaLan");
    servidor.configurar(c, banco);
    c.conectar();
    Consulta r(c, "SELECT ID_CBR_REMESSA, NUMERO_ARQUIVO, LOCAL_ARQUIVO FROM CBR_REMESSA ORDER BY 1");
    r.executar();
    std::set<int> numeros;
    int remessas = 0;
    while (r.proximo()) {
        ++remessas;
        const int numero = r.valor(1).toInt();
        numeros.insert(numero);
        QFile f(r.valor(2).toString());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        EXPECT_EQ(f.readAll().mid(157, 6).toInt(), numero) << "remessa " << r.valor(0).toInt();
    }
    EXPECT_EQ(remessas, 2 * RemessasPorTerminal);
    ASSERT_EQ(numeros.size(), size_t(2 * RemessasPorTerminal)) << "a number given twice";
    EXPECT_EQ(*numeros.begin(), 1);
    EXPECT_EQ(*numeros.rbegin(), 2 * RemessasPorTerminal);
    Consulta s(c, "SELECT ULTIMO FROM CBR_REMESSA_SEQUENCIA");
    s.executar();
    ASSERT_TRUE(s.proximo());
    EXPECT_EQ(s.valor(0).toInt(), 2 * RemessasPorTerminal);
}

} // namespace ortaga::test
