// The accountant register driven by keyboard: the checks of a save and the company's own list.
#include "TelasFixture.h"

#include "uContador.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>

using namespace ortaga;
using ortaga::test::TelasTest;

namespace {

// A user who may include and change accountants but not delete them, and one accountant that
// belongs to company 2.
class ContadorTelaTest : public TelasTest {
protected:
    void SetUp() override {
        TelasTest::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so it is checked here
        // before the database is used.
        if (HasFatalFailure())
            return;
        direitos(QStringLiteral("MnContador"), "S", "S", "N");
        exec("INSERT INTO CONTADOR (CODIGO, NOME, CNPJ, FK_EMPRESA) VALUES (1, 'OUTRA EMPRESA', "
             "'12345678909', 2)");
    }
};

// Twelve digits are neither a CPF (11) nor a CNPJ (14): the save is refused, the edit page stays
// and the focus goes to the document box. With a valid CNPJ the same record is stored and the list
// page returns.
TEST_F(ContadorTelaTest, DocumentoDeDozeRecusadoEDepoisGravado) {
    TfrmContador tela(*contexto);
    tela.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(tela.grdLista->rowCount(), 0) << "o contador de outra empresa não aparece";
    tecla(tela, Qt::Key_F2);
    ASSERT_EQ(tela.paginas->currentIndex(), 1);
    digitar(tela.edtNome, "escritorio modelo");
    digitar(tela.edtDocumento, "123456789012");
    tecla(tela, Qt::Key_F5);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("CPF/CNPJ inválido!")))
        << mensagens.textos().join("|").toStdString();
    EXPECT_EQ(tela.paginas->currentIndex(), 1);
    EXPECT_EQ(tela.focusWidget(), tela.edtDocumento);
    tela.edtDocumento->setText("11.222.333/0001-81");
    digitar(tela.edtEmail, "Fiscal@Modelo.com.br");
    digitar(tela.edtCrc, "1SP123456O5");
    tecla(tela, Qt::Key_F5);
    EXPECT_EQ(tela.paginas->currentIndex(), 0);
    EXPECT_EQ(escalar("SELECT CRC FROM CONTADOR WHERE FK_EMPRESA = 1").toString(), "1SP123456O5")
        << "the whole CRC, state and category included";
    ASSERT_EQ(tela.linhas().size(), 1);
    EXPECT_EQ(tela.linhas()[0].NOME, "ESCRITORIO MODELO");
    // Three rules in one string: the CNPJ loses its punctuation, the e-mail goes to lower case and
    // the row gets company 1.
    EXPECT_EQ(escalar("SELECT CNPJ || '|' || EMAIL || '|' || FK_EMPRESA FROM CONTADOR WHERE FK_EMPRESA = 1")
                  .toString(),
              "11222333000181|fiscal@modelo.com.br|1");
    // Esc on the edit page goes back without a question.
    tecla(tela, Qt::Key_F3);
    // F3 opens the selected row on the edit page; Esc there must leave the screen itself open.
    ASSERT_EQ(tela.paginas->currentIndex(), 1);
    tecla(tela, Qt::Key_Escape);
    EXPECT_EQ(tela.paginas->currentIndex(), 0);
    EXPECT_TRUE(tela.isVisible());
}

} // namespace
