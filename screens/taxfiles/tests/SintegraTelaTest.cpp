/*
 * Drives the Sintegra screen by keys and direct calls, then checks the file written, the messages
 * and the state of its fields. SetUp() stores a company, a product, a sale and a purchase and sets
 * the screen to March 2024; arquivo() reads the resulting file back as lines. The messages object
 * records the boxes shown and supplies the answers, so a test sets an answer before the key that
 * asks for it.
 */
#include "CatalogoTeste.h"
#include "TestSupport.h"
#include "uSintegra.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace ortaga::test {
namespace {

// Company 7 with one NFC-e in March 2024; the screen writes into the test's own folder and takes 10/04/2024
// as today.
class SintegraTelaTest : public CatalogoTest {
protected:
    void SetUp() override {
        // Qt needs its application object before the first widget is built, and the base SetUp()
        // must run before the database and contexto are used.
        ensureApplication();
        CatalogoTest::SetUp();
        inserirEmpresa(7, QStringLiteral("SC"));
        exec("UPDATE EMPRESA SET CNPJ = '11222333000181' WHERE CODIGO = 7");
        inserirProduto(1, "DESCRICAO, NCM", "'Água mineral', '22021000'");
        exec("INSERT INTO NFCE_MASTER (CODIGO, NUMERO, SERIE, MODELO, DATA_EMISSAO, SITUACAO, FKEMPRESA) "
             "VALUES"
             " (1, 10, '1', '65', '2024-03-11', 'T', 7)");
        exec("INSERT INTO NFCE_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO, QTD, VALOR_ITEM, BASE_ICMS, "
             "ALIQ_ICMS,"
             " VALOR_ICMS) VALUES (1, 1, 1, 1, 2, 5, 5, 17, 0.85)");
        // The purchase puts 12 units in stock on 01/12/2023. It precedes the inventory date but
        // lies outside March, so it feeds record 74 without adding a purchase record to the file.
        exec("INSERT INTO COMPRA (ID, EMPRESA, FORNECEDOR, DTEMISSAO, DTENTRADA, STATUS, TOTAL, GERA_CP, "
             "GERA_ES,"
             " AJUSTA_PV, AJUSTA_PC, EHFISCAL, LEUXML, SUBTOTAL, FRETE, SEGURO, DESPESAS, DESCONTO, BASE_ICM,"
             " TOTAL_ICM, BASE_ST, TOTAL_ST, BASE_IPI, TOTAL_IPI, BASE_PIS, TOTAL_PIS, BASE_COF, TOTAL_COF) "
             "VALUES"
             " (1, 7, 1, '2023-12-01', '2023-12-01', 'F', 0, 'N', 'S', 'N', 'N', 'S', 'N', 0, 0, 0, 0, 0, 0, "
             "0,"
             " 0, 0, 0, 0, 0, 0, 0, 0)");
        exec("INSERT INTO COMPRA_ITENS (ID, FK_COMPRA, EMPRESA, ITEM, FK_PRODUTO, QTD, E_MEDIO, VL_UNITARIO, "
             "VL_ITEM,"
             " CFOP, CST_ICM, CSOSN, BASE_ICMS, ALIQ_ICMS, VL_ICMS, BASE_ST, VL_ST, BASE_IPI, ALIQ_IPI, "
             "VL_IPI,"
             " BASE_PIS, ALIQ_PIS, VL_PIS, BASE_COF, ALIQ_COF, VL_COF, FRETE1, SEGURO, DESPESA, DESCONTO) "
             "VALUES"
             " (1, 1, 7, 1, 1, 12, 12, 1, 12, '5102', '000', '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
             "0, 0,"
             " 0, 0)");
        tela = std::make_unique<TfrmSintegra>(*contexto, 7);
        // A fixed day keeps the check against future end dates independent of the real clock.
        tela->hoje = [] { return QDate(2024, 4, 10); };
        tela->pasta = QDir(pastaPrograma()).filePath(QStringLiteral("Sintegra"));
        tela->MaskEdit1->setText(QStringLiteral("01/03/2024"));
        tela->MaskEdit2->setText(QStringLiteral("31/03/2024"));
    }
    void TearDown() override {
        // The screen was built on *contexto, so it is destroyed before the base class takes its
        // own state down.
        tela.reset();
        CatalogoTest::TearDown();
    }
    QStringList arquivo() const {
        // The name is the CNPJ's digits, then month and year: 03 and 2024 give 032024. A missing
        // file yields an empty list, which fails the comparisons instead of stopping the test
        // here.
        QFile f(QDir(tela->pasta).filePath(QStringLiteral("11222333000181_032024.txt")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // Latin-1 maps each byte to one character, so the line lengths checked later are byte
        // counts. Skipping empty parts drops the piece after the last line break.
        return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    std::unique_ptr<TfrmSintegra> tela;
};

// F2 with the inventory box ticked: the file of the month with the stock at 31/12/2023, and the message.
TEST_F(SintegraTelaTest, F2GeraArquivoComInventario) {
    tela->show();
    EXPECT_EQ(tela->Edit2->text(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_FALSE(tela->ComboBox1->isEnabled());
    EXPECT_EQ(tela->ComboBox1->currentIndex(), 2);
    EXPECT_FALSE(tela->MaskEdit3->isEnabled());
    QTest::keyClick(tela->CheckBox1, Qt::Key_Space);
    EXPECT_TRUE(tela->MaskEdit3->isEnabled());
    tela->MaskEdit3->setText(QStringLiteral("31/12/2023"));
    // The second entry must end record 10 with "2", which is checked below.
    tela->ComboBox3->setCurrentIndex(1);
    QTest::keyClick(tela.get(), Qt::Key_F2);
    EXPECT_EQ(mensagens.textos(), QStringList{QStringLiteral("Arquivo gerado com sucesso!")});
    EXPECT_TRUE(tela->btnGerar->isEnabled());
    const QStringList linhas = arquivo();
    QStringList tipos;
    for (const QString& l : linhas) {
        EXPECT_EQ(l.size(), 126) << l.toStdString();
        // 61R needs three characters; cut to two it would be indistinguishable from the plain 61
        // before it.
        tipos << l.left(l.startsWith(QLatin1String("61R")) ? 3 : 2);
    }
    EXPECT_EQ(tipos.join(QLatin1Char(' ')), QStringLiteral("10 11 61 61R 74 75 90 90"));
    EXPECT_EQ(linhas.value(0).right(1), QStringLiteral("2")) << "finalidade: retificação total";
    EXPECT_EQ(linhas.value(4).mid(2, 8), QStringLiteral("20231231"));
}

// Each failed check names the date, writes nothing and keeps the screen open.
TEST_F(SintegraTelaTest, PeriodoInvalidoNaoGeraArquivo) {
    // Each case breaks one rule: 31 February does not exist, 1 April is after 31 March, and 30
    // April is later than the fixed 10 April.
    const struct {
        const char *inicio, *fim, *mensagem;
    } casos[] = {
        {"31/02/2024", "31/03/2024", "Intervalo de datas inválido."},
        {"01/04/2024", "31/03/2024", "Data final não pode ser menor que a inicial"},
        {"01/03/2024", "30/04/2024", "Data final não pode ser maior que a data atual"},
    };
    for (const auto& c : casos) {
        // Clearing the record lets the count of 1 below refer to this case alone.
        mensagens.limpar();
        tela->MaskEdit1->setText(QLatin1String(c.inicio));
        tela->MaskEdit2->setText(QLatin1String(c.fim));
        EXPECT_TRUE(tela->btnGerarClick().isEmpty());
        // ASSERT stops the test here if no box was shown, since the next lines index the first
        // one.
        ASSERT_EQ(mensagens.mostradas().size(), 1);
        EXPECT_EQ(mensagens.mostradas()[0].tipo, Mensagens::Tipo::Erro);
        EXPECT_EQ(mensagens.mostradas()[0].texto, QString::fromUtf8(c.mensagem));
    }
    // Even the folder must be absent, so the dates have to be checked before it is created.
    EXPECT_FALSE(QDir(tela->pasta).exists());
}

// A CNPJ without digits cannot name the file: the run stops with the error box and writes nowhere.
TEST_F(SintegraTelaTest, CnpjSemDigitosRecusado) {
    // The value holds separators and letters but no digit, so no digits remain to build the name
    // from.
    exec("UPDATE EMPRESA SET CNPJ = '..\\..\\AB:C' WHERE CODIGO = 7");
    EXPECT_TRUE(tela->btnGerarClick().isEmpty());
    ASSERT_EQ(mensagens.mostradas().size(), 1);
    EXPECT_TRUE(
        mensagens.mostradas()[0].texto.startsWith(QStringLiteral("Erro ao gerar arquivo!\r\nErro: ")));
    EXPECT_TRUE(
        mensagens.mostradas()[0].texto.endsWith(QStringLiteral("Entre em contato com o suporte técnico")));
    // The button must be enabled again after a failure too, so that the user can retry.
    EXPECT_TRUE(tela->btnGerar->isEnabled());
    EXPECT_FALSE(QDir(tela->pasta).exists());
}

// Esc asks first; No keeps the screen.
TEST_F(SintegraTelaTest, EscPerguntaAntesDeSair) {
    tela->show();
    // The answer is set beforehand because the question is asked and answered within keyClick().
    mensagens.responderNao();
    QTest::keyClick(tela.get(), Qt::Key_Escape);
    EXPECT_TRUE(tela->isVisible());
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Tem certeza de que deseja sair da tela?")));
    mensagens.responderSim();
    QTest::keyClick(tela.get(), Qt::Key_Escape);
    EXPECT_FALSE(tela->isVisible());
    EXPECT_EQ(tela->result(), QDialog::Rejected);
}

} // namespace
} // namespace ortaga::test
