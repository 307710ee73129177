#include "DmNFe.h"
#include "TelasFixture.h"
#include "uManifesto.h"
#include "uPrincipal.h"
#include "uTDI.h"

#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>

using namespace ortaga;
using ortaga::test::TelasTest;

namespace {

const QString kPendente = QStringLiteral("35261299888777000166550010000045671000045678");
const QString kAceita = QStringLiteral("35261299888777000166550010000045681000045689");
const QString kAntiga = QStringLiteral("35251299888777000166550010000045691000045690");

// Received notes of company 1: one pending and one confirmed this month, one pending of last year.
class ManifestoTelaTest : public TelasTest {
protected:
    void SetUp() override {
        TelasTest::SetUp();
        if (HasFatalFailure())
            return;
        direitos(QStringLiteral("MNNotasFornecedorLerXML"), "S", "S", "S");
        nota(1, kPendente, "P", "FORNECEDOR D'OESTE", QDate::currentDate(), "100.50", QString());
        nota(2, kAceita, "M", "BETA DISTRIBUIDORA", QDate::currentDate(), "20.00",
             QStringLiteral("<nfeProc>guardado</nfeProc>"));
        nota(3, kAntiga, "P", "ANTIGO", QDate::currentDate().addYears(-1), "5.00", QString());
        // No command here may reach the authority.
        TFrmManifesto::fabricaDmNFe() = [](Contexto& c) {
            ADD_FAILURE() << "NF-e component made";
            return std::make_unique<pos_fiscal::TdmNFe>(c.conexao(), 1);
        };
    }
    void TearDown() override {
        TFrmManifesto::fabricaDmNFe() = [](Contexto& c) {
            return std::make_unique<pos_fiscal::TdmNFe>(c.conexao(), c.sessao().empresa);
        };
        TelasTest::TearDown();
    }
    void nota(int codigo, const QString& chave, const char* situacao, const char* nome, const QDate& entrada,
              const char* valor, const QString& xml) {
        exec(QStringLiteral(
                 "INSERT INTO NFE_MANIFESTO (CODIGO, NUMERO, CHAVE, SERIE, NOME, CNPJ, NSU, VALOR, "
                 "DT_ENTRADA, DT_EMISSAO, SITUACAO, FK_EMPRESA, FK_USUARIO, XML) VALUES (:C, :N, :K, "
                 "'001', :NOME, '99888777000166', :NSU, :V, :E, :E, :S, 1, 1, :X)"),
             {{":C", codigo},
              {":N", chave.mid(25, 9)},
              {":K", chave},
              {":NOME", QLatin1String(nome)},
              {":NSU", QString::number(codigo).rightJustified(15, QLatin1Char('0'))},
              {":V", QLatin1String(valor)},
              {":E", entrada},
              {":S", QLatin1String(situacao)},
              {":X", xml.isEmpty() ? QVariant() : QVariant(xml)}});
    }
    static QStringList chaves(const TFrmManifesto& t) {
        QStringList r;
        for (const auto& l : t.linhas())
            r << l.chave;
        return r;
    }
};

TEST_F(ManifestoTelaTest, MenuOpensTheScreenAsATab) {
    TfrmPrincipal principal(*contexto);
    principal.carregarAoMostrar = false;
    principal.InsereTela();
    principal.executarComando(QStringLiteral("MNNotasFornecedorLerXML"));
    EXPECT_FALSE(mensagens.mostrou(QStringLiteral("Esta função não está disponível nesta versão.")));
    ASSERT_TRUE(principal.FTDI);
    auto* tela = qobject_cast<TFrmManifesto*>(principal.FTDI->Formulario(0));
    ASSERT_TRUE(tela);
    EXPECT_EQ(tela->windowTitle(), QStringLiteral("Notas de Fornecedor"));
    EXPECT_EQ(tela->maskInicio->date(), QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1));
    EXPECT_FALSE(tela->btnLote->isHidden());
}

TEST_F(ManifestoTelaTest, OpensOnPendingOfThisMonthAndSortsByTheClickedTitle) {
    TFrmManifesto tela(*contexto);
    tela.show();
    EXPECT_EQ(tela.tabs->tabText(tela.tabs->currentIndex()), QStringLiteral("Pendentes"));
    EXPECT_EQ(chaves(tela), QStringList{kPendente});
    EXPECT_EQ(tela.grid->horizontalHeaderItem(0)->text(), QStringLiteral(">>Data Entrada"));
    EXPECT_EQ(tela.lblLoc->text(), QStringLiteral("Localizar <<Data Entrada>>"));
    EXPECT_EQ(tela.edtChave->text(), kPendente);
    EXPECT_TRUE(tela.lblTotal->text().endsWith(QStringLiteral("100,50")))
        << tela.lblTotal->text().toStdString();

    // Sorted by name, no period applies; a second click turns the order.
    tela.tabs->setCurrentIndex(4);
    tela.grid->horizontalHeader()->sectionClicked(5);
    EXPECT_EQ(tela.grid->horizontalHeaderItem(0)->text(), QStringLiteral("Data Entrada"));
    EXPECT_EQ(tela.lblLoc->text(), QStringLiteral("Localizar <<Nome>>"));
    EXPECT_EQ(chaves(tela), (QStringList{kPendente, kAceita, kAntiga}));
    tela.grid->horizontalHeader()->sectionClicked(5);
    EXPECT_EQ(chaves(tela), (QStringList{kAntiga, kAceita, kPendente}));

    // A typed quote is text, not SQL.
    tela.edtLoc->setText(QStringLiteral("FORNECEDOR D'"));
    EXPECT_EQ(chaves(tela), QStringList{kPendente});
    tela.edtLoc->setText(QStringLiteral("X' OR '1'='1"));
    EXPECT_TRUE(tela.linhas().isEmpty());
}

// Pending notes may be confirmed or declared unknown; confirmed ones may be read into a purchase.
TEST_F(ManifestoTelaTest, ButtonsFollowTheCurrentRowsState) {
    TFrmManifesto tela(*contexto);
    tela.show();
    tela.tabs->setCurrentIndex(4);
    const int pendente = int(chaves(tela).indexOf(kPendente));
    const int aceita = int(chaves(tela).indexOf(kAceita));
    tela.grid->setCurrentCell(pendente, 0);
    EXPECT_TRUE(tela.btnManifestar->isEnabled());
    EXPECT_TRUE(tela.btnDesconhecer->isEnabled());
    EXPECT_FALSE(tela.btnGerar->isEnabled());
    tela.grid->setCurrentCell(aceita, 0);
    EXPECT_FALSE(tela.btnManifestar->isEnabled());
    EXPECT_FALSE(tela.btnDesconhecer->isEnabled());
    EXPECT_TRUE(tela.btnGerar->isEnabled());
    EXPECT_EQ(tela.edtChave->text(), kAceita);
}

TEST_F(ManifestoTelaTest, CommandsAreHiddenWithoutTheEditRight) {
    criaUsuario(2, QStringLiteral("CAIXA"), QStringLiteral("SENHA"), false);
    direitos(QStringLiteral("MNNotasFornecedorLerXML"), "S", "N", "N", 2);
    contexto->sessao().usuario = 2;
    contexto->sessao().supervisor = false;
    TFrmManifesto tela(*contexto);
    for (QPushButton* b :
         {tela.btnChave, tela.btnLote, tela.btnManifestar, tela.btnDesconhecer, tela.btnGerar})
        EXPECT_TRUE(b->isHidden()) << b->text().toStdString();
}

TEST_F(ManifestoTelaTest, KeyOfWrongLengthIsRefusedBeforeAnyCall) {
    TFrmManifesto tela(*contexto);
    tela.show();
    const auto leitorChave = TFrmManifesto::pedirChave();
    for (const QString& chave : {kPendente.left(43), kPendente + QLatin1Char('1')}) {
        TFrmManifesto::pedirChave() = [chave](QWidget*) { return chave; };
        QTest::keyClick(tela.edtLoc, Qt::Key_F2);
    }
    TFrmManifesto::pedirChave() = leitorChave;
    EXPECT_EQ(mensagens.textos().count(QStringLiteral("Chave Inválida")), 2)
        << mensagens.textos().join('|').toStdString();
    EXPECT_TRUE(tela.btnChave->isEnabled());
}

// F6 hands the stored XML to the reader; a purchase saved there moves the note to "Gerou Compras".
TEST_F(ManifestoTelaTest, ReadingTheStoredXmlMarksThePurchase) {
    TFrmManifesto tela(*contexto);
    tela.show();
    tela.tabs->setCurrentIndex(2); // "Aceitas"
    ASSERT_EQ(chaves(tela), QStringList{kAceita});
    // The component is made but, with the XML stored, never asked anything.
    TFrmManifesto::fabricaDmNFe() = [](Contexto& c) {
        return std::make_unique<pos_fiscal::TdmNFe>(c.conexao(), 1);
    };
    QString lido;
    const auto leitor = TFrmManifesto::lerXml();
    TFrmManifesto::lerXml() = [&](Contexto&, QWidget*, const QString& arquivo) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        lido = QString::fromUtf8(f.readAll());
        exec(QStringLiteral(
                 "INSERT INTO COMPRA (ID, EMPRESA, DTENTRADA, DTEMISSAO, FORNECEDOR, CHAVE, GERA_CP, "
                 "GERA_ES, AJUSTA_PV, AJUSTA_PC, EHFISCAL, LEUXML, STATUS, SUBTOTAL, FRETE, SEGURO, "
                 "DESPESAS, DESCONTO, BASE_ICM, TOTAL_ICM, BASE_ST, TOTAL_ST, BASE_IPI, TOTAL_IPI, "
                 "BASE_PIS, TOTAL_PIS, BASE_COF, TOTAL_COF, TOTAL) VALUES (1, 1, CURRENT_DATE, "
                 "CURRENT_DATE, 1, :K, 'N', 'N', 'N', 'N', 'S', 'S', 'A', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
                 "0, 0, 0, 0, 0, 0)"),
             {{":K", kAceita}});
    };
    QTest::keyClick(tela.edtLoc, Qt::Key_F6);
    TFrmManifesto::lerXml() = leitor;
    EXPECT_EQ(lido, QStringLiteral("<nfeProc>guardado</nfeProc>"));
    EXPECT_TRUE(tela.linhas().isEmpty());
    tela.tabs->setCurrentIndex(1); // "Gerou Compras"
    EXPECT_EQ(chaves(tela), QStringList{kAceita});
    EXPECT_TRUE(mensagens.textos().isEmpty()) << mensagens.textos().join('|').toStdString();
}

} // namespace
