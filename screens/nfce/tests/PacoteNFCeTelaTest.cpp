#include "SatTelaFixture.h"

#include <QDir>
#include <QFile>

namespace {

// A shop still in homologation closes its month: "Gerar" says there is no production NFC-e and how many of
// homologation it leaves out, writes no package and never says the compression ended.
TEST_F(SatTelaTest, FecharMesSemNFCeDeProducaoNaoGeraPacote) {
    exec("UPDATE VENDAS_PARAMETROS SET TIPO_APLICATIVO = 'N'");
    exec("UPDATE NFCE_MASTER SET AMBIENTE = 1");
    const QDate hoje = QDate::currentDate();
    const QDate inicio(hoje.year(), hoje.month(), 1);
    const int homologacao =
        escalar(QStringLiteral(
                    "SELECT COUNT(*) FROM NFCE_MASTER WHERE FKEMPRESA = 1 AND SITUACAO IN ('T', 'C') AND "
                    "DATA_EMISSAO BETWEEN :I AND :F"),
                {{":I", inicio}, {":F", hoje}})
            .toInt();
    ASSERT_GT(homologacao, 0);
    TfrmPacoteNFCe janela(*contexto, inicio, hoje);
    janela.BitBtn1->click();
    EXPECT_TRUE(mensagens.mostrou(
        QStringLiteral(
            "Nenhuma NFC-e de produção no período %1 a %2 (%3 de homologação, sem valor fiscal).\r\n"
            "Nenhum arquivo foi gerado.")
            .arg(inicio.toString(QStringLiteral("dd/MM/yyyy")), hoje.toString(QStringLiteral("dd/MM/yyyy")))
            .arg(homologacao)))
        << mensagens.textos().join('|').toStdString();
    EXPECT_FALSE(mensagens.mostrou(QStringLiteral("Compactação concluída!")));
    const QString zip = QDir::fromNativeSeparators(janela.edtArquivo->text());
    EXPECT_TRUE(zip.isEmpty() || !QFile::exists(zip)) << zip.toStdString();

    // One production NFC-e in the month is enough to go on.
    exec("UPDATE NFCE_MASTER SET AMBIENTE = 0 WHERE CODIGO = (SELECT MIN(CODIGO) FROM NFCE_MASTER WHERE "
         "SITUACAO = 'T')");
    mensagens.limpar();
    janela.BitBtn1->click();
    for (const QString& m : mensagens.textos())
        EXPECT_FALSE(m.startsWith(QStringLiteral("Nenhuma NFC-e de produção"))) << m.toStdString();
}

} // namespace
