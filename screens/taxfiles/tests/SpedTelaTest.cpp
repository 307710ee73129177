#include "SpedMesTeste.h"
#include "TestSupport.h"
#include "uGeraSF.h"
#include "uGeraSP.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace ortaga::test {
namespace {

// The March 2024 of company 7 generated from the two EFD screens, writing into the test's own folder.
class SpedTelaTest : public SpedMesTest {
protected:
    void SetUp() override {
        ensureApplication();
        SpedMesTest::SetUp();
        contexto->sessao().empresa = 7;
        contexto->sessao().usuario = 1;
    }
    template <typename T> std::unique_ptr<T> tela() {
        auto t = std::make_unique<T>(*contexto);
        t->hoje = [] { return QDate(2024, 4, 10); };
        t->pasta = QDir(pastaPrograma()).filePath(QStringLiteral("Sped"));
        t->show();
        // Leaving the start date makes the period its whole month.
        t->dtIni->setDate(QDate(2024, 3, 1));
        t->dtIniExit();
        return t;
    }
};

// F2 writes the EFD ICMS/IPI with the inventory; a second F2 asks first, and "Não" leaves the file as it was.
TEST_F(SpedTelaTest, SpedFiscalGeraEPerguntaAntesDeGerarDeNovo) {
    auto t = tela<TFrmSpedSf>();
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Sped Fiscal "));
    EXPECT_EQ(t->dtFim->date(), QDate(2024, 3, 31));
    EXPECT_EQ(t->edArq->text(), QStringLiteral("11222333000181_SPF_32024.txt"));
    EXPECT_EQ(t->cbEmpresa->currentData().toInt(), 7);
    EXPECT_EQ(t->cbContador->currentText(), QStringLiteral("Ana Contadora"));
    QTest::keyClick(t->ckInventario, Qt::Key_Space);
    QTest::keyClick(t.get(), Qt::Key_F2);
    EXPECT_EQ(mensagens.textos(), QStringList{QStringLiteral("Sped Fiscal Gerado com sucesso")});
    EXPECT_TRUE(t->btnExecute->isEnabled());
    EXPECT_EQ(t->pbProgresso->value(), t->pbProgresso->maximum());
    const QString arquivo = QDir(t->pasta).filePath(QStringLiteral("11222333000181_SPF_32024.txt"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray primeiro = f.readAll();
    f.close();
    EXPECT_TRUE(primeiro.contains("|H005|31122023|10,50|01|"));

    mensagens.limpar();
    mensagens.responderNao();
    t->ckSemMovimento->setChecked(true);
    EXPECT_TRUE(t->btnExecuteClick().isEmpty());
    EXPECT_TRUE(mensagens.mostrou(
        QStringLiteral("O SPED Fiscal deste mês já foi gerado!\r\nDeseja gerar o SPED Fiscal novamante?")));
    EXPECT_FALSE(mensagens.mostrou(QStringLiteral("Sped Fiscal Gerado com sucesso")));
    EXPECT_TRUE(t->btnExecute->isEnabled());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), primeiro);
    EXPECT_EQ(escalar("SELECT SEMMOVIMENTO FROM SPED WHERE ARQUIVO = 'F'").toString(), QStringLiteral("F"));

    QTest::keyClick(t.get(), Qt::Key_Escape);
    EXPECT_FALSE(t->isVisible());
}

// A substitute EFD Contribuições without the receipt stops with the message and the focus on the receipt;
// with it the file is written.
TEST_F(SpedTelaTest, SpedContribuicoesSubstitutoPedeRecibo) {
    auto t = tela<TFrmSpedSP>();
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Sped Contribuições"));
    EXPECT_EQ(t->edArq->text(), QStringLiteral("11222333000181_SPC_32024.txt"));
    t->CbTipo->setCurrentText(QStringLiteral("SUBSTITUTO"));
    QTest::keyClick(t.get(), Qt::Key_F2);
    EXPECT_EQ(mensagens.textos(),
              QStringList{QStringLiteral("Digite o número do recibo do sped declarado anteriomente!")});
    EXPECT_EQ(t->focusWidget(), t->Edit1);
    EXPECT_FALSE(QDir(t->pasta).exists(QStringLiteral("11222333000181_SPC_32024.txt")));
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM SPED").toInt(), 0);

    mensagens.limpar();
    QTest::keyClicks(t->Edit1, QStringLiteral("1234567890"));
    const QString arquivo = t->btnExecuteClick();
    EXPECT_EQ(mensagens.textos(), QStringList{QStringLiteral("Sped Contribuições Gerado com sucesso")});
    EXPECT_EQ(QFileInfo(arquivo).fileName(), QStringLiteral("11222333000181_SPC_32024.txt"));
    EXPECT_EQ(escalar("SELECT REMESSA || RECIBO FROM SPED").toString(), QStringLiteral("S1234567890"));
}

// A run that fails shows the error and gives the button back.
TEST_F(SpedTelaTest, ErroNaGeracaoMostraMensagem) {
    exec("DELETE FROM CONTADOR");
    auto t = tela<TFrmSpedSP>();
    EXPECT_TRUE(t->btnExecuteClick().isEmpty());
    ASSERT_EQ(mensagens.mostradas().size(), 1);
    EXPECT_EQ(mensagens.mostradas()[0].tipo, Mensagens::Tipo::Erro);
    EXPECT_TRUE(t->btnExecute->isEnabled());
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM SPED").toInt(), 0);
}

} // namespace
} // namespace ortaga::test
