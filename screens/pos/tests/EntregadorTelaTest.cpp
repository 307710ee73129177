// The deliverers register driven as the office does: new, refused blank name, search, print.
#include "TelasFixture.h"

#include "Dados.h"
#include "Relatorios.h"
#include "uEntregador.h"
#include "uPrincipal.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

using namespace ortaga;
using ortaga::report::PreparedReport;

namespace ortaga::test {
namespace {

class EntregadorTelaTest : public TelasTest {
protected:
    void SetUp() override {
        TelasTest::SetUp();
        if (HasFatalFailure())
            return;
        dados->sessao.usuario = 1;
        dados->sessao.empresa = 1;
        forms::definirTratadorRelatorio([this](const PreparedReport& r) { relatorios << r; });
        report::Report::setTemplateFolder(QStringLiteral(ORTAGA_BINARY_DIR "/bin/Relatorio"));
    }
    void TearDown() override {
        forms::definirTratadorRelatorio({});
        report::Report::setTemplateFolder(QString());
        TelasTest::TearDown();
    }
    QString textoRelatorio() const {
        QStringList t;
        if (relatorios.isEmpty())
            return {};
        const PreparedReport& r = relatorios.last();
        for (int p = 0; p < r.pageCount(); ++p)
            for (const auto& item : r.pages[p])
                t << r.itemText(item, p);
        return t.join(QLatin1Char('\n'));
    }
    QList<PreparedReport> relatorios;
};

TEST_F(EntregadorTelaTest, NovoEntregadorRecusaNomeVazioGravaEmMaiusculasEImprimeALista) {
    direitos(QStringLiteral("MnEntregador"), "S", "S", "S");
    exec("INSERT INTO ENTREGADOR (CODIGO, NOME) VALUES (10, 'ZECA')");
    TfrmEntregador t(*contexto);
    t.show();
    EXPECT_FALSE(t.BtnExcluir->isVisibleTo(&t)) << "entregadores não são excluídos";
    EXPECT_EQ(t.lista->idx, 1) << "a lista abre pelo nome";

    tecla(t, Qt::Key_F4);
    EXPECT_TRUE(textoRelatorio().contains(QStringLiteral("ZECA"))) << textoRelatorio().toStdString();

    tecla(t, Qt::Key_F2);
    EXPECT_EQ(t.edtCodigo->text(), QStringLiteral("11"));
    tecla(t, Qt::Key_F5);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Digite o Nome!")));
    EXPECT_EQ(t.focusWidget(), t.edtNome);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM ENTREGADOR").toInt(), 1);

    digitar(t.edtNome, QStringLiteral("ana o'neil"));
    tecla(t, Qt::Key_F5);
    EXPECT_EQ(t.PageControl1->currentWidget(), t.tabLista);
    EXPECT_EQ(escalar("SELECT NOME FROM ENTREGADOR WHERE CODIGO = 11").toString(),
              QStringLiteral("ANA O'NEIL"));

    // A quote in the search box is a plain character of the name.
    digitar(t.lista->edtLoc, QStringLiteral("ANA O'"));
    ASSERT_EQ(t.lista->DBGrid1->rowCount(), 1);
    EXPECT_EQ(t.lista->DBGrid1->item(0, 1)->text(), QStringLiteral("ANA O'NEIL"));

    // Esc on the list page closes the window, as in the other registers.
    t.lista->edtLoc->setFocus();
    tecla(t, Qt::Key_Escape);
    EXPECT_FALSE(t.isVisible());
}

TEST_F(EntregadorTelaTest, SemDireitoDeIncluirF2NaoFazNadaEOMenuAbreATela) {
    direitos(QStringLiteral("MnEntregador"), "N", "S", "N");
    {
        TfrmEntregador t(*contexto);
        t.show();
        EXPECT_FALSE(t.bbNovo->isVisibleTo(&t));
        tecla(t, Qt::Key_F2);
        EXPECT_EQ(t.PageControl1->currentWidget(), t.tabLista);
    }
    dados->eSupervisor = true;
    TfrmPrincipal janela(*contexto);
    passos.push_back([](QDialog& d) { EXPECT_TRUE(qobject_cast<TfrmEntregador*>(&d)); });
    janela.executarComando(QStringLiteral("MnEntregador"));
    EXPECT_FALSE(mensagens.mostrou(QStringLiteral("Esta função não está disponível nesta versão.")));
}

} // namespace
} // namespace ortaga::test
