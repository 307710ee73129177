#include "TelasFixture.h"

#include "Dados.h"
#include "uNFCe.h"
#include "uPrincipal.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

using namespace ortaga;
using ortaga::test::TelasTest;

namespace {

const QString kData = QStringLiteral("dd/MM/yyyy");

// Company 1's NFC-e of this month: three transmitted of series 1 and 2, one off-line with its rejection, one
// without a key, and one of company 2.
class NFCeTelaTest : public TelasTest {
protected:
    void SetUp() override {
        TelasTest::SetUp();
        if (HasFatalFailure())
            return;
        dados->sessao.empresa = 1;
        dados->sessao.usuario = 1;
        exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, TIPO_APLICATIVO, AMBIENTE) VALUES (1, 'N', 0)");
        nfce(1, 12, "35261211222333000181650010000000121000000012", "10.50", "T");
        nfce(2, 120, "35261211222333000181650010000001201000001205", "9.99", "T");
        nfce(3, 7, "35261211222333000181650020000000071000000070", "25.00", "T", 1, "2");
        nfce(4, 13, nullptr, "99.00", "T");
        nfce(5, 14, "35261299888777000166650010000000141000000148", "50.00", "T", 2);
        nfce(6, 15, "35261211222333000181650010000000151000000150", "50.00", "O");
        exec("UPDATE NFCE_MASTER SET CSTAT = 539, XMOTIVO = 'Rejeição: Duplicidade', ERROVALIDACAO = 'falha "
             "de esquema' WHERE CODIGO = 6");
        exec("INSERT INTO NFCE_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO, DESCRICAO_PROD, QTD, PRECO, "
             "VALOR_ITEM, VDESCONTO, OUTROS) VALUES (1, 1, 1, 5, 'ARROZ', 1, 10.50, 10.50, 0, 0)");
    }
    void TearDown() override {
        tela.reset();
        TelasTest::TearDown();
    }
    void nfce(int codigo, int numero, const char* chave, const char* total, const char* situacao,
              int empresa = 1, const char* serie = "1") {
        exec("INSERT INTO NFCE_MASTER (CODIGO, NUMERO, SERIE, CHAVE, TOTAL, SITUACAO, FKEMPRESA, AMBIENTE, "
             "DATA_EMISSAO, HORA_EMISSAO) VALUES (:C, :N, :S, :K, :T, :X, :E, 0, CURRENT_DATE, '10:00')",
             {{":C", codigo},
              {":N", numero},
              {":S", QString::fromLatin1(serie)},
              {":K", chave ? QVariant(QString::fromLatin1(chave)) : QVariant(QMetaType(QMetaType::QString))},
              {":T", QString::fromLatin1(total)},
              {":X", QString::fromLatin1(situacao)},
              {":E", empresa}});
    }
    void abrir() {
        tela = std::make_unique<TfrmNFCe>(*contexto);
        tela->resize(1366, 700);
        tela->show();
        QCoreApplication::processEvents();
    }
    QString numeros() const {
        QStringList r;
        for (const auto& l : tela->linhas())
            r << QString::number(l.numero);
        return r.join(' ');
    }
    std::unique_ptr<TfrmNFCe> tela;
};

TEST_F(NFCeTelaTest, ListOfTheCompanySortedByTitleAndSearchedAsTyped) {
    abrir();
    EXPECT_EQ(numeros(), "120 12 7") << "series ascending, latest number first";
    EXPECT_EQ(tela->DBGrid1->horizontalHeaderItem(1)->text(), QString::fromUtf8(">>Número"));
    EXPECT_EQ(tela->lblLocalizar->text(), QString::fromUtf8("Localizar <<Número>>"));
    EXPECT_EQ(tela->lblRegistros->text(), QStringLiteral("3 registros  "));
    EXPECT_EQ(tela->lblTotal->text(), QStringLiteral("45,49"));
    EXPECT_EQ(tela->edtChave->text(), QStringLiteral("35261211222333000181650010000001201000001205"));

    tela->DBGrid1->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(numeros(), "12 120 7") << "a second click on the column turns it ascending";
    tela->DBGrid1->horizontalHeader()->sectionClicked(9);
    EXPECT_EQ(numeros(), "120 12 7") << "another column starts ascending";
    tela->descendente = true;
    tela->btnAtualizar->click();
    EXPECT_FALSE(tela->descendente) << "F12 goes back to ascending";

    tela->DBGrid1->horizontalHeader()->sectionClicked(1);
    digitar(tela->edtLoc, QStringLiteral("12"));
    EXPECT_EQ(numeros(), "12 120");
    tela->edtLoc->clear();
    digitar(tela->edtLoc, QStringLiteral("1' OR '1'='1"));
    EXPECT_EQ(numeros(), "");
    EXPECT_EQ(tela->lblRegistros->text(), QString()) << "an empty list has no counter";
    EXPECT_TRUE(mensagens.mostradas().isEmpty()) << mensagens.textos().join('|').toStdString();

    // The first row's items.
    tela->edtLoc->clear();
    tela->DBGrid1->setCurrentCell(1, 0);
    tela->DBGrid1->setCurrentCell(0, 0);
    ASSERT_EQ(tela->linhas()[0].numero, 12);
    EXPECT_EQ(tela->DBGrid2->rowCount(), 1);
    EXPECT_EQ(tela->DBGrid2->item(0, 3)->text(), QStringLiteral("ARROZ"));
    EXPECT_EQ(tela->lblTotalItens->text(), QStringLiteral("10,50"));
}

TEST_F(NFCeTelaTest, ErrorTabsShowTheRejectionAndTheValidationText) {
    abrir();
    EXPECT_FALSE(tela->PageControl1->isTabVisible(2));
    tela->TabSet1->setCurrentIndex(4); // "Contingência"
    EXPECT_EQ(numeros(), "15");
    EXPECT_TRUE(tela->PageControl1->isTabVisible(2));
    EXPECT_FALSE(tela->DBGrid1->isColumnHidden(13));
    EXPECT_TRUE(tela->DBGrid1->isColumnHidden(11)) << "the contingency column stays hidden";
    EXPECT_EQ(tela->DBGrid1->item(0, 13)->text(), QString::fromUtf8("Rejeição: Duplicidade"));
    EXPECT_EQ(tela->ERROVALIDACAO->toPlainText(), QStringLiteral("falha de esquema"));
    tela->TabSet1->setCurrentIndex(0);
    EXPECT_FALSE(tela->PageControl1->isTabVisible(2));
    EXPECT_TRUE(tela->DBGrid1->isColumnHidden(13));
}

TEST_F(NFCeTelaTest, PeriodChecksAndSupervisorForAnOldStart) {
    dados->sessao.supervisor = false;
    abrir();
    const QDate hoje = QDate::currentDate();
    tela->maskFim->setText(hoje.addDays(1).toString(kData));
    tela->btnFiltrar->click();
    EXPECT_TRUE(mensagens.mostrou(QString::fromUtf8("Data final não pode ser maior que a data atual!")));
    mensagens.limpar();

    // 40 days back: a supervisor is asked; refused, the list stays as it was.
    tela->maskFim->setText(hoje.toString(kData));
    tela->maskInicio->setText(hoje.addDays(-40).toString(kData));
    exec("DELETE FROM NFCE_MASTER WHERE CODIGO = 1");
    passos.push_back([](QDialog& d) { d.reject(); });
    tela->btnFiltrar->click();
    EXPECT_EQ(janelas, QStringList({QStringLiteral("FrmSupervisor")}));
    EXPECT_EQ(numeros(), "120 12 7");

    tela->maskInicio->setText(hoje.toString(kData));
    tela->maskFim->setText(hoje.toString(kData));
    tela->btnFiltrar->click();
    EXPECT_EQ(numeros(), "120 7");
    EXPECT_TRUE(mensagens.mostradas().isEmpty());
    tela->TabSet1->setCurrentIndex(6); // "Denegados": none
    tela->btnFiltrar->click();
    EXPECT_TRUE(
        mensagens.mostrou(QString::fromUtf8("Não foram encontradas vendas para o período selecionado.")));
}

TEST_F(NFCeTelaTest, MenuCommandOpensTheScreenForNFCe) {
    auto janela = std::make_unique<TfrmPrincipal>(*contexto);
    janela->carregarAoMostrar = false;
    janela->MnNFCeClick();
    TfrmNFCe* aberta = janela->findChild<TfrmNFCe*>();
    ASSERT_NE(aberta, nullptr) << mensagens.textos().join('|').toStdString();
    EXPECT_FALSE(mensagens.mostrou(QString::fromUtf8("Esta função não está disponível nesta versão.")));
}

} // namespace
