// The supplier directory: the company's state and city preselected, and the WhatsApp address with digits
// only.
#include "TelasFixture.h"

#include "uFornecedores.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QUrlQuery>

using namespace ortaga;
using ortaga::test::TelasTest;

namespace {

// Three suppliers: two in SP, one of them with no phone, and one in PR that the state filter must
// leave out.
class FornecedoresTelaTest : public TelasTest {
protected:
    void SetUp() override {
        TelasTest::SetUp();
        if (HasFatalFailure())
            return;
        // The company is in SAO PAULO/SP.
        exec("INSERT INTO FORNECEDOR (CODIGO, NOME, CIDADE, UF, FONE) VALUES (1, 'ATACADO PAULISTA', 'SAO "
             "PAULO', "
             "'SP', '(11) 3333-4444 ramal 2&text=x')");
        exec("INSERT INTO FORNECEDOR (CODIGO, NOME, CIDADE, UF, FONE) VALUES (2, 'BEBIDAS CAMPINAS', "
             "'CAMPINAS', "
             "'SP', '')");
        exec("INSERT INTO FORNECEDOR (CODIGO, NOME, CIDADE, UF, FONE) VALUES (3, 'SUL IMPORTS', 'CURITIBA', "
             "'PR', "
             "'41 3333-0003')");
    }
};

TEST_F(FornecedoresTelaTest, EstadoDaEmpresaEMensagemSoComDigitos) {
    TfrmFornecedores tela(*contexto);
    QList<QUrl> abertas;
    // The screen's way of opening an address is replaced, so addresses are collected here and no
    // browser starts.
    tela.abrirUrl = [&](const QUrl& u) { abertas << u; };
    tela.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(tela.cbUF->currentText().toStdString(), "SP");
    // Both rows of SP are listed, CAMPINAS as well as SAO PAULO; CURITIBA is not.
    ASSERT_EQ(tela.linhas().size(), 2);
    EXPECT_EQ(tela.linhas()[0].nome.toStdString(), "ATACADO PAULISTA");
    tela.grdLista->setCurrentCell(0, 0);
    tecla(tela, Qt::Key_F3);
    ASSERT_EQ(abertas.size(), 1);
    // "(11) 3333-4444 ramal 2&text=x" keeps only its digits, 11333344442, and gets 55 in front.
    EXPECT_EQ(QUrlQuery(abertas[0]).queryItemValue("phone").toStdString(), "551133334444"
                                                                           "2");
    // One query item: the "&text=x" typed in the phone did not become a parameter of its own.
    EXPECT_EQ(QUrlQuery(abertas[0]).queryItems().size(), 1);
    tela.grdLista->setCurrentCell(1, 0);
    tecla(tela, Qt::Key_F3);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Telefone não cadastrado!")));
    // The empty phone only brings the message; the count stays at the one address opened before.
    EXPECT_EQ(abertas.size(), 1);
}

} // namespace
