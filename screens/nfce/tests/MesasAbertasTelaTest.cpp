// The open-tables list of the fiscal menu: the company's occupied tables searched by number, printed on the
// terminal's bar printer.
#include "TelasFixture.h"

#include "DMImpressao.h"
#include "Dados.h"
#include "uMenuFiscal.h"
#include "uMesasAbertas.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

using namespace ortaga;
using ortaga::test::TelasTest;

namespace {

class MesasAbertasTelaTest : public TelasTest {};

TEST_F(MesasAbertasTelaTest, MenuFiscalAbreAListaQueFiltraEImprime) {
    // A plain file takes the place of the bar printer, so the test can see that something was
    // printed.
    const QString bar = QDir(pastaPrograma()).filePath("bar.prn");
    exec(
        "INSERT INTO VENDAS_TERMINAIS (NOME, IP, TIPOIMPRESSORA, MODELO, PORTA, CAMINHO_BAR) VALUES ('PDV1', "
        "'10.0.0.1', '2', 'EPSON', 'file:/dev/null', :B)",
        {{":B", QStringLiteral("file:") + bar}});
    // The terminal row has to exist before the session is switched to it.
    dados->usarTerminal(QStringLiteral("PDV1"));
    pos::TDMImpressao dm(conexao(), dados->sessao, QStringLiteral("PDV1"));
    // The context is given the address of a local object, so it is set back to null at the end of
    // the test, before `dm` goes out of scope.
    contexto->definirImpressao(&dm);
    // Only tables 2 and 12 qualify: 3 is not in situation O and 4 belongs to company 2.
    const struct {
        int codigo;
        const char* situacao;
        int empresa;
    } mesas[] = {{2, "O", 1}, {12, "O", 1}, {3, "L", 1}, {4, "O", 2}};
    for (const auto& m : mesas)
        exec("INSERT INTO MESAS (CODIGO, DESCRICAO, SITUACAO, FK_EMPRESA, DATA_ABERTA, HORA_ABERTA) VALUES "
             "(:C, "
             "'MESA', :S, :E, '2026-12-18', '19:45:10')",
             {{":C", m.codigo}, {":S", QString::fromLatin1(m.situacao)}, {":E", m.empresa}});

    TfrmMenuFiscal menu(*contexto);
    menu.rdgOpcoes[4]->setChecked(true);
    // Runs while btnExecutarClick() below is still waiting for the list to close.
    passos.push_back([&](QDialog& d) {
        auto& l = como<TfrmMesasAbertas>(d);
        ASSERT_EQ(l.DBGrid1->rowCount(), 2) << "só as ocupadas da empresa";
        // Table numbers are shown with three digits, so 2 becomes 002; the time further on loses
        // its seconds, 19:45:10 becoming 19:45.
        EXPECT_EQ(l.DBGrid1->item(0, 0)->text(), "002");
        EXPECT_EQ(l.DBGrid1->item(1, 2)->text(), "18/12/2026");
        EXPECT_EQ(l.DBGrid1->item(1, 3)->text(), "19:45");
        // The letter is dropped as it is typed and 12 remains, which leaves one row.
        digitar(l.edtLoc, "1x2");
        EXPECT_EQ(l.edtLoc->text(), "12");
        ASSERT_EQ(l.DBGrid1->rowCount(), 1);
        // No occupied table of the company answers to this search, so there must be nothing to
        // print.
        digitar(l.edtLoc, "3");
        EXPECT_EQ(l.DBGrid1->rowCount(), 0);
        EXPECT_FALSE(l.btnImprimir->isEnabled()) << "nada a imprimir";
        // Brings both tables back before F2, since the printed text is expected to hold 002 and
        // 012.
        l.edtLoc->clear();
        tecla(l, Qt::Key_F2);
        QFile f(QDir(pastaPrograma()).filePath("Restaurante.txt"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(texto.contains("  002          18/12/2026   19:45\n  012          18/12/2026   19:45\n"))
            << texto.toStdString();
        // Restaurante.txt only proves that the text was made; this proves that bytes reached the
        // bar's port.
        EXPECT_GT(QFile(bar).size(), 0);
        EXPECT_TRUE(mensagens.mostradas().isEmpty()) << mensagens.textos().join('|').toStdString();
        tecla(l, Qt::Key_Escape);
    });
    menu.btnExecutarClick();
    EXPECT_EQ(janelas, QStringList({QStringLiteral("frmMesasAbertas")}));
    EXPECT_FALSE(mensagens.mostrou(QStringLiteral("Esta função não está disponível nesta versão.")));
    contexto->definirImpressao(nullptr);
}

} // namespace
