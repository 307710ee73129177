#include "TelasFixture.h"

#include "Dados.h"
#include "Programa.h"
#include "uRecibo.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace ortaga;
using ortaga::test::TelasTest;

namespace {

class ReciboTelaTest : public TelasTest {
protected:
    void SetUp() override {
        TelasTest::SetUp();
        if (HasFatalFailure())
            return;
        dados->eSupervisor = true;
        report::Report::setTemplateFolder(QStringLiteral(ORTAGA_BINARY_DIR "/bin/Relatorio"));
    }
    void TearDown() override {
        report::Report::setTemplateFolder(QString());
        TelasTest::TearDown();
    }
};

// A receipt typed in the entry screen, listed with its total, previewed with its words and printed as text.
TEST_F(ReciboTelaTest, NovoReciboImpressoEmPdfEBobina) {
    TfrmRecibo tela(*contexto);
    tela.abrirCadastro = [](TfrmCadRecibo& c) {
        c.show();
        c.edtValor->clear();
        TelasTest::digitar(c.edtValor, QStringLiteral("1234,56"));
        EXPECT_EQ(c.edtExtenso->text(),
                  QStringLiteral("UM MIL, DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS"));
        TelasTest::tecla(c, Qt::Key_F5);
        EXPECT_FALSE(c.gravou) << "Recebi de is required";
        c.edtNominal->setText(QStringLiteral("MARIA <b>CLIENTE</b>"));
        c.edtReferente1->setText(QStringLiteral("ALUGUEL DE DEZEMBRO"));
        TelasTest::tecla(c, Qt::Key_F5);
        EXPECT_TRUE(c.gravou);
    };
    tela.show();
    tecla(tela, Qt::Key_F2);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Informe o campo Recebido de!")));
    ASSERT_EQ(tela.recibos().size(), 1);
    EXPECT_EQ(tela.lblTotal->text(), QStringLiteral("TOTAL  |  1.234,56"));

    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("recibo.pdf"));
    tela.mostrar = [&](const report::Report& r) { r.exportPdf(pdf); };
    tecla(tela, Qt::Key_F4);
    tela.btnVisualizar->click();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput()).simplified();
    for (const char* t : {"R$ 1.234,56", "MARIA <b>CLIENTE</b>", "UM MIL, DUZENTOS E TRINTA E QUATRO REAIS",
                          "ALUGUEL DE DEZEMBRO"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();

    tela.btnBobina->click();
    QFile recibo(QDir(pastaPrograma()).filePath(QStringLiteral("Recibo.txt")));
    ASSERT_TRUE(recibo.open(QIODevice::ReadOnly));
    const QString bobina = QString::fromUtf8(recibo.readAll());
    EXPECT_TRUE(bobina.contains(QStringLiteral("<N><ad>VALOR R$1.234,56 ***</AD></n>")));
    EXPECT_FALSE(bobina.contains(QStringLiteral("MARIA <b>"))) << "typed text escaped";
}

TEST_F(ReciboTelaTest, SemDireitoNaoIncluiNemAltera) {
    exec("INSERT INTO RECIBO (CODIGO, FKEMPRESA, DATA_EMISSAO, NOMINAL, REFERENTE1, VALOR, SITUACAO) VALUES "
         "(1, 1, "
         "CURRENT_DATE, 'ANA', 'X', 10, 'A')");
    dados->eSupervisor = false;
    direitos(QStringLiteral("MnRecibo"), "N", "N", "N");
    TfrmRecibo tela(*contexto);
    int aberturas = 0;
    tela.abrirCadastro = [&](TfrmCadRecibo&) { ++aberturas; };
    tela.show();
    EXPECT_FALSE(tela.btnNovo->isVisible());
    EXPECT_FALSE(tela.btnAlterar->isVisible());
    tecla(tela, Qt::Key_F2);
    tecla(tela, Qt::Key_F3);
    EXPECT_EQ(aberturas, 0);
    EXPECT_EQ(tela.recibos().size(), 1);
}

} // namespace
