#include "Caixas.h"
#include "BackupBanco.h"
#include "VendasTeste.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

using namespace ortaga;
using namespace ortaga::pos;

namespace ortaga::test {
namespace {

Currency m(const char* t) {
    return *Currency::parse(QString::fromLatin1(t));
}

// Two sale registers and a bank account; register 1 free, register 2 held by user 4.
class CaixasTest : public VendasTest {
protected:
    void SetUp() override {
        VendasTest::SetUp();
        if (HasFatalFailure())
            return;
        exec("INSERT INTO CONTAS (CODIGO, DESCRICAO, TIPO, ATIVO, SITUACAO) VALUES (1, 'CAIXA', 'S', 'S', "
             "'F')");
        exec("INSERT INTO CONTAS (CODIGO, DESCRICAO, TIPO, ATIVO, SITUACAO, ID_USUARIO, LOTE) VALUES (2, "
             "'SUBCAIXA', 'S', 'S', 'A', 4, 30)");
        exec("INSERT INTO CONTAS (CODIGO, DESCRICAO, TIPO, ATIVO) VALUES (3, 'BANCO', 'B', 'S')");
        exec("INSERT INTO CONTAS_MOVIMENTO (CODIGO, ID_CONTA_CAIXA, LOTE, ENTRADA, SAIDA) VALUES (1, 2, 30, "
             "50, 0)");
    }
};

TEST_F(CaixasTest, AbrirLancarEFecharUmCaixa) {
    Caixas caixas(conexao());
    EXPECT_FALSE(caixas.SituacaoCaixa(3));
    ASSERT_EQ(caixas.caixasLivres().size(), 1);
    EXPECT_EQ(caixas.caixasLivres().first().descricao, "CAIXA");

    const CaixaAberto aberto = caixas.abrirCaixa(1, 3, m("100"));
    EXPECT_EQ(aberto.codigo, 1);
    EXPECT_EQ(aberto.lote, 31) << "lote novo, depois do maior";
    EXPECT_EQ(aberto.dataAbertura, QDate::currentDate());
    EXPECT_TRUE(caixas.caixasLivres().isEmpty());
    // The same register chosen on a second terminal meanwhile is refused.
    EXPECT_THROW(caixas.abrirCaixa(1, 4, {}), Erro);
    EXPECT_THROW(caixas.abrirCaixa(3, 3, {}), Erro) << "conta que não é caixa";

    caixas.lancarMovimento(aberto, 3, true, m("20"), "TROCO");
    caixas.lancarMovimento(aberto, 3, false, m("70"), "DEPÓSITO");
    struct Recusa {
        bool suprimento;
        const char* valor;
    };
    for (const Recusa& r : {Recusa{false, "50.01"}, Recusa{true, "0"}, Recusa{true, "-5"}})
        EXPECT_THROW(caixas.lancarMovimento(aberto, 3, r.suprimento, m(r.valor), "X"), Erro) << r.valor;
    const ResumoCaixa resumo = caixas.resumo(1, aberto.lote);
    ASSERT_EQ(resumo.movimentos.size(), 3);
    EXPECT_EQ(resumo.movimentos.first().historico, "ABERTURA DE CAIXA");
    EXPECT_EQ(resumo.entradas.toString() + " " + resumo.saidas.toString() + " " + resumo.saldo().toString(),
              "120.00 70.00 50.00");

    // Closing with an open sale: its money records and movements go, the row stays open.
    venda(70);
    item(1, 70, 1, "1", "10");
    exec("INSERT INTO CAIXA (CODIGO, EMPRESA, FKVENDA, ENTRADA, SAIDA) VALUES (1, 1, 70, 10, 0)");
    exec("INSERT INTO CONTAS_MOVIMENTO (CODIGO, ID_CONTA_CAIXA, LOTE, FKVENDA, ENTRADA) VALUES (90, 1, 31, "
         "70, 10)");
    EXPECT_TRUE(caixas.fecharCaixa(1, 70));
    EXPECT_FALSE(caixas.SituacaoCaixa(3));
    EXPECT_EQ(
        texto(
            "SELECT SITUACAO || '|' || COALESCE(ID_USUARIO, 0) || '|' || LOTE FROM CONTAS WHERE CODIGO = 1"),
        "F|0|0");
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CAIXA").toInt() +
                  escalar("SELECT COUNT(*) FROM CONTAS_MOVIMENTO WHERE "
                          "FKVENDA = 70")
                      .toInt(),
              0);
    EXPECT_EQ(campo(70, "SITUACAO"), "X");
}

TEST_F(CaixasTest, FecharNaoApagaDinheiroJaRecebido) {
    Caixas caixas(conexao());
    venda(71);
    exec("INSERT INTO CRECEBER (CODIGO, FKEMPRESA, VALOR, VRECEBIDO, FK_VENDA) VALUES (1, 1, 10, 10, 71)");
    exec("INSERT INTO CONTAS_MOVIMENTO (CODIGO, ID_CONTA_CAIXA, LOTE, FKVENDA, ENTRADA) VALUES (91, 2, 30, "
         "71, 10)");
    EXPECT_FALSE(caixas.fecharCaixa(2, 71));
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CRECEBER").toInt(), 1);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CONTAS_MOVIMENTO WHERE FKVENDA = 71").toInt(), 1);
    EXPECT_EQ(texto("SELECT SITUACAO FROM CONTAS WHERE CODIGO = 2"), "F");
}

TEST(ArquivoBackupTest, NomeDoMomento) {
    EXPECT_EQ(arquivoBackup("/p", QDateTime(QDate(2026, 12, 16), QTime(14, 5, 9))),
              "/p/backup/16 12 14 05 09.fbk");
}

TEST_F(CaixasTest, BackupRestauraComGbakESoODonoLe) {
    venda(80);
    const QDateTime momento(QDate(2026, 12, 16), QTime(14, 5, 9));
    const QString arquivo = backupBanco(conexao(), pastaPrograma(), momento);
    EXPECT_EQ(arquivo, QDir(pastaPrograma()).filePath("backup/16 12 14 05 09.fbk"));
    EXPECT_EQ(QFileInfo(arquivo).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                                  QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    EXPECT_EQ(QFileInfo(QFileInfo(arquivo).absolutePath()).permissions() & QFileDevice::ReadOther,
              QFileDevice::Permissions());

    const QString restaurado = QDir(pastaPrograma()).filePath("restaurado.fdb");
    QProcess gbak;
    gbak.setProcessChannelMode(QProcess::MergedChannels);
    gbak.start("gbak", {"-c", arquivo, restaurado});
    ASSERT_TRUE(gbak.waitForFinished(-1));
    ASSERT_EQ(gbak.exitCode(), 0) << gbak.readAll().toStdString();
    Conexao outra(QStringLiteral("restaurado"));
    outra.configurar(QString(), restaurado, conexao().db().userName(), conexao().db().password());
    outra.conectar();
    Consulta c(outra, "SELECT COUNT(*) FROM VENDAS_MASTER WHERE CODIGO = 80");
    c.executar();
    ASSERT_TRUE(c.proximo());
    EXPECT_EQ(c.valor(0).toInt(), 1);
    outra.desconectar();
}

TEST_F(CaixasTest, BackupQueFalhaNaoDeixaArquivo) {
    const QDateTime momento(QDate(2026, 12, 16), QTime(14, 5, 10));
    try {
        backupBanco(conexao(), pastaPrograma(), momento, "/nao/existe/gbak");
        FAIL() << "sem gbak o backup falha";
    } catch (const Erro& e) {
        EXPECT_FALSE(e.mensagem().isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(arquivoBackup(pastaPrograma(), momento)));
}

} // namespace
} // namespace ortaga::test
