// The shift summary, the sales list and the past-shift picker driven as the cashier and the back office do.
#include "TelasFixture.h"

#include "Caixas.h"
#include "Dados.h"
#include "Relatorios.h"
#include "ResumoCaixa.h"
#include "uConsVendas.h"
#include "uParResumoCaixa.h"
#include "uResumoCaixa.h"
#include "uSupervisor.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace ortaga;
using namespace ortaga::pos;

namespace ortaga::test {
namespace {

// Company 1 showing the figures at the closing, with its sales plan and general cash account; cash method 1;
// register 1 "CAIXA 1" opened by the signed-in user 1 (ADMIN, supervisor in the table but not acting as
// one) under shift 40 with 100,00; user 4 "BIA" worked shift 30 on register 2 "CAIXA 2" today.
class ResumoCaixaTelaTest : public TelasTest {
protected:
    void SetUp() override {
        TelasTest::SetUp();
        // A failed ASSERT inside the base SetUp returns from that function alone, so this one has
        // to check for it before it touches the database.
        if (HasFatalFailure())
            return;
        exec("INSERT INTO CONTAS (CODIGO, DESCRICAO, TIPO, ATIVO) VALUES (5, 'GERAL', 'X', 'S')");
        exec("INSERT INTO PLANO (CODIGO, DESCRICAO, DC) VALUES (7, 'VENDAS', 'C')");
        // There is no WHERE, so the flag is set on whatever companies exist. SemExibirResumo turns
        // it back to 'N' before it opens the screen.
        exec("UPDATE EMPRESA SET ID_PLANO_VENDA = 7, ID_CAIXA_GERAL = 5, EXIBE_RESUMO_CAIXA = 'S'");
        exec("INSERT INTO FORMA_PAGAMENTO (CODIGO, DESCRICAO, TIPO) VALUES (1, 'DINHEIRO', 'D')");
        // User 1, register 1 and shift 40 are the same three keys that resumo() asks for and that
        // resumoImpresso() prints. They must stay in step with the first movement below.
        exec("INSERT INTO CONTAS (CODIGO, DESCRICAO, TIPO, ATIVO, SITUACAO, ID_USUARIO, LOTE) VALUES (1, "
             "'CAIXA 1', 'S', 'S', 'A', 1, 40)");
        exec("INSERT INTO CONTAS (CODIGO, DESCRICAO, TIPO, ATIVO) VALUES (2, 'CAIXA 2', 'S', 'S')");
        criaUsuario(4, "BIA", "SENHA");
        // These rows feed the expected figures. Shift 40 holds one entry of 100. Shift 30 holds 30
        // + 5 = 35, and its first and last times become the picker's "07:10 - 12:45".
        movimento(1, 1, 40, 1, "08:00:00", "100");
        movimento(2, 2, 30, 4, "07:10:00", "30");
        movimento(3, 2, 30, 4, "12:45:00", "5");
        dados->sessao.empresa = 1;
        // Reports the screens emit are collected here, so a test can count them and read their
        // text.
        forms::definirTratadorRelatorio([this](const report::PreparedReport& r) { relatorios << r; });
    }
    void TearDown() override {
        // The handler captures this fixture, so it is dropped before the fixture goes away.
        forms::definirTratadorRelatorio({});
        TelasTest::TearDown();
    }
    // The movement is always an inflow dated by the database's own current date, with SAIDA fixed
    // at 0. Movement 3 is described as TROCO and the others as an opening whose text ends in a
    // space, which the grid is expected to show trimmed.
    void movimento(int codigo, int conta, int lote, int usuario, const char* hora, const char* entrada) {
        exec("INSERT INTO CONTAS_MOVIMENTO (CODIGO, ID_CONTA_CAIXA, DATA, HORA, FKVENDA, LOTE, ID_USUARIO, "
             "HISTORICO, ENTRADA, SAIDA) VALUES (:C, :CONTA, CURRENT_DATE, :H, 0, :L, :U, :HIST, :E, 0)",
             {{":C", codigo},
              {":CONTA", conta},
              {":H", QString::fromLatin1(hora)},
              {":L", lote},
              {":U", usuario},
              {":HIST", codigo == 3 ? QStringLiteral("TROCO") : QStringLiteral("ABERTURA DE CAIXA ")},
              {":E", QString::fromLatin1(entrada)}});
    }
    // The summary as the sale screen opens it for the signed-in user's shift.
    std::unique_ptr<TfrmResumoCaixa> resumo(bool VwResumo = false) {
        auto r = std::make_unique<TfrmResumoCaixa>(*contexto);
        PedidoResumoCaixa pedido;
        pedido.usuario = 1;
        pedido.lote = 40;
        pedido.caixa = 1;
        // View-only is the mode in which the screen shows the figures but may not close the shift.
        pedido.somenteVer = VwResumo;
        r->pedir(pedido);
        return r;
    }
    // Queues the answer to the supervisor dialog, so it must be called before the key that opens
    // that dialog. The flag is captured by value because the step runs after this function has
    // returned.
    void supervisor(bool libera) {
        passos.push_back([libera](QDialog& d) {
            auto& s = como<TFrmSupervisor>(d);
            if (!libera) {
                d.reject();
                return;
            }
            s.cbEmpresa->setCurrentIndex(s.cbEmpresa->findText("ADMIN"));
            s.Edit2->setText("CHEFE");
            s.BitBtn1Click();
        });
    }
    // Joins the text items of all pages, one per line, so a contains() check on a phrase without a
    // line break has to match inside a single item.
    QString textos(const report::PreparedReport& r) {
        QStringList t;
        for (int p = 0; p < r.pageCount(); ++p)
            for (const report::PreparedItem& i : r.pages[p])
                if (i.kind == report::PreparedItem::Text)
                    t << r.itemText(i, p);
        return t.join('\n');
    }
    // Counts the closings posted to CAIXA, whatever the shift. A second posting of the same shift
    // would therefore show up as 2.
    int postagens() { return escalar("SELECT COUNT(*) FROM CAIXA WHERE RESUMO_CAIXA = 'S'").toInt(); }
    // Counts the rows that hold the cash counted by the cashier; FechaCaixa writes one.
    int linhasB() { return escalar("SELECT COUNT(*) FROM RESUMO_CAIXA WHERE FLAG = 'B'").toInt(); }
    // The A4 summary of the signed-in user's shift as printed.
    QString resumoImpresso() {
        // The template folder is shared by all reports, so it is set just for this one and emptied
        // again afterwards.
        report::Report::setTemplateFolder(QStringLiteral(ORTAGA_BINARY_DIR "/bin/Relatorio"));
        const QString t =
            textos(relatorioResumoCaixa(conexao(), 1, 1, 40, "RelResumoCaixa.fr3", {}).prepare());
        report::Report::setTemplateFolder(QString());
        return t;
    }
    QList<report::PreparedReport> relatorios;
};

// Walks F10 through three outcomes: a zero count is refused, a valid count is posted but the
// supervisor declines, and a repeat with approval closes the screen without posting again.
TEST_F(ResumoCaixaTelaTest, FinalizarDuasVezesAposRecusaDoSupervisorPostaUmaVez) {
    auto r = resumo();
    // executarModal blocks until the dialog closes, so the whole interaction is queued beforehand
    // and runs once the dialog is open.
    passos.push_back([this](QDialog& d) {
        auto& f = como<TfrmResumoCaixa>(d);
        EXPECT_FALSE(f.tela().pnlTotais->isHidden());
        EXPECT_FALSE(f.tela().btnImprimir->isHidden());
        EXPECT_TRUE(f.tela().btnRecibo->isHidden());
        EXPECT_FALSE(f.tela().DBGrid1->isColumnHidden(1));
        // Fatal, because the following lines dereference cells of row 0.
        ASSERT_EQ(f.tela().DBGrid1->rowCount(), 1);
        EXPECT_EQ(f.tela().DBGrid1->item(0, 0)->text(), "ABERTURA DE CAIXA");
        EXPECT_EQ(f.tela().DBGrid1->item(0, 1)->text(), "100,00");
        EXPECT_EQ(f.tela().lblSaldoDinheiro->text(), "100,00");

        // No supervisor answer is queued here: the zero has to be refused before authorization is
        // asked for.
        f.tela().edtDinheiro->setText("0,00");
        tecla(f, Qt::Key_F10);
        EXPECT_TRUE(mensagens.mostrou("Atenção! Informe o total em dinheiro no caixa!"));
        EXPECT_EQ(linhasB(), 0) << "a recusa não grava nada";

        f.tela().edtDinheiro->setText("100,00");
        supervisor(false);
        tecla(f, Qt::Key_F10);
        EXPECT_TRUE(f.isVisible()) << "sem autorização a tela fica";
        // The shift counts as closed already although the screen is still open, since the posting
        // comes before the supervisor's answer. That is why the next F10 must recognise the
        // existing posting.
        EXPECT_TRUE(f.podeFecharCaixa());
        EXPECT_EQ(postagens(), 1);

        supervisor(true);
        tecla(f, Qt::Key_F10);
        EXPECT_FALSE(f.isVisible());
    });
    forms::executarModal(*r);
    EXPECT_TRUE(r->podeFecharCaixa());
    EXPECT_EQ(postagens(), 1) << "um fechamento por turno";
    EXPECT_EQ(linhasB(), 1);
    // Concatenating an empty text makes the database return the amount as characters, so the
    // comparison is exact, decimals included. The counted 100,00 leaves the register as an
    // outflow.
    EXPECT_EQ(escalar("SELECT SAIDA || '' FROM CAIXA WHERE RESUMO_CAIXA = 'S'").toString(), "100.00");
    // The cash balance printed is counted less expected.
    EXPECT_TRUE(resumoImpresso().contains("Diferença (contado - esperado): 0,00"))
        << resumoImpresso().toStdString();
}

TEST_F(ResumoCaixaTelaTest, SemExibirResumoSoReciboEFinaliza) {
    exec("UPDATE EMPRESA SET EXIBE_RESUMO_CAIXA = 'N'");
    // With the session already acting as supervisor, F10 below closes the screen without a queued
    // authorization.
    dados->sessao.supervisor = true;
    report::Report::setTemplateFolder(QStringLiteral(ORTAGA_BINARY_DIR "/bin/Relatorio"));
    auto r = resumo();
    passos.push_back([this](QDialog& d) {
        auto& f = como<TfrmResumoCaixa>(d);
        EXPECT_TRUE(f.tela().pnlTotais->isHidden());
        EXPECT_TRUE(f.tela().DBGrid1->isColumnHidden(1));
        EXPECT_TRUE(f.tela().DBGrid1->isColumnHidden(2));
        EXPECT_TRUE(f.tela().btnImprimir->isHidden());
        EXPECT_FALSE(f.tela().btnRecibo->isHidden());
        EXPECT_FALSE(f.tela().btnFinalizar->isHidden());
        f.tela().edtDinheiro->setText("98,50");
        // Printing the receipt also stores the counted cash, as the single 'B' row shows before
        // F10 is pressed.
        tecla(f, Qt::Key_F2);
        ASSERT_EQ(relatorios.size(), 1);
        const QString recibo = textos(relatorios[0]);
        for (const char* e : {"RECIBO DE FECHAMENTO DE CAIXA", "Caixa: CAIXA 1", "Usuário: ADMIN", "98,50"})
            EXPECT_TRUE(recibo.contains(QString::fromUtf8(e))) << e << "\n" << recibo.toStdString();
        EXPECT_EQ(linhasB(), 1);
        tecla(f, Qt::Key_F10);
    });
    forms::executarModal(*r);
    report::Report::setTemplateFolder(QString());
    EXPECT_TRUE(r->podeFecharCaixa());
    EXPECT_EQ(postagens(), 1);
    // Counted 98,50 less expected 100,00 gives -1,50; the shortage is printed with its sign even
    // though the cashier never saw the expected figure.
    EXPECT_TRUE(resumoImpresso().contains("Diferença (contado - esperado): -1,50"))
        << resumoImpresso().toStdString();
}

TEST_F(ResumoCaixaTelaTest, F8RecalculaApagaOContadoENaoFinaliza) {
    dados->sessao.supervisor = true;
    // Leaves a counted amount behind for shift 40, so that its removal by the view-only opening
    // can be seen.
    ResumosCaixa(conexao()).FechaCaixa({40, 1, 1, 1, *lerValor("80")});
    ASSERT_EQ(linhasB(), 1);
    auto r = resumo(true);
    passos.push_back([this](QDialog& d) {
        auto& f = como<TfrmResumoCaixa>(d);
        EXPECT_EQ(linhasB(), 0);
        // The casts give the braced list one element type; the widgets are of different classes
        // and the list could not be deduced otherwise.
        for (QWidget* w :
             {static_cast<QWidget*>(f.tela().btnFinalizar), static_cast<QWidget*>(f.tela().btnRecibo),
              static_cast<QWidget*>(f.tela().btnImprimir), static_cast<QWidget*>(f.tela().edtDinheiro),
              static_cast<QWidget*>(f.tela().lblInformeDinheiro)})
            EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
        EXPECT_FALSE(f.tela().pnlTotais->isHidden());
        // Hiding the buttons is not enough: the shortcut keys must do nothing either, neither
        // closing nor printing.
        tecla(f, Qt::Key_F10);
        tecla(f, Qt::Key_F2);
        EXPECT_TRUE(f.isVisible());
        tecla(f, Qt::Key_Escape);
    });
    forms::executarModal(*r);
    EXPECT_FALSE(r->podeFecharCaixa());
    EXPECT_EQ(postagens(), 0);
    EXPECT_TRUE(relatorios.isEmpty());
}

TEST_F(ResumoCaixaTelaTest, ResumoPassadoMostraUsuarioECaixaDoTurno) {
    // BIA's shift was closed on register 2; ADMIN, on register 1, looks at it later.
    ResumosCaixa s(conexao());
    // Mind the argument order: here the user comes before the shift, while the record passed to
    // Finaliza starts with the shift. This call stores the summary rows, and Finaliza then adds
    // the closing with 35 counted.
    s.ExecutaSql(4, 30, 2, 1);
    s.Finaliza({30, 4, 2, 1, *lerValor("35")});
    dados->sessao.supervisor = true;
    report::Report::setTemplateFolder(QStringLiteral(ORTAGA_BINARY_DIR "/bin/Relatorio"));

    TfrmParResumoCaixa p(*contexto);
    passos.push_back([this](QDialog& d) {
        auto& f = como<TfrmParResumoCaixa>(d);
        EXPECT_EQ(f.edtData->date(), QDate::currentDate());
        tecla(f, Qt::Key_F4);
        EXPECT_TRUE(mensagens.mostrou("Selecione o usuário!"));
        // ADMIN's shift has a single movement, so its first and last times are both 08:00.
        f.cbUsuario->setCurrentIndex(f.cbUsuario->findText("ADMIN"));
        ASSERT_EQ(f.cbCaixa->count(), 1);
        EXPECT_EQ(f.cbCaixa->itemText(0), "08:00 - 08:00");
        f.cbUsuario->setCurrentIndex(f.cbUsuario->findText("BIA"));
        ASSERT_EQ(f.cbCaixa->count(), 1);
        EXPECT_EQ(f.cbCaixa->itemText(0), "07:10 - 12:45");
        // Choosing a user fills the shift list but selects nothing, so F4 is still refused.
        tecla(f, Qt::Key_F4);
        EXPECT_TRUE(mensagens.mostrou("Selecione o Caixa!"));
        f.cbCaixa->setCurrentIndex(0);
        // Queued only now because the two earlier F4 presses open no dialog; the F4 further down
        // opens the summary that consumes this step.
        passos.push_back([this](QDialog& dialogo) {
            auto& r = como<TfrmResumoCaixa>(dialogo);
            EXPECT_EQ(r.windowTitle(), "Fechamento de Caixa - Usuário:BIA");
            EXPECT_TRUE(r.tela().edtDinheiro->isHidden());
            EXPECT_TRUE(r.tela().btnFinalizar->isHidden());
            EXPECT_TRUE(r.tela().btnRecibo->isHidden());
            ASSERT_EQ(r.tela().DBGrid1->rowCount(), 3) << "as linhas guardadas, sem recálculo";
            EXPECT_EQ(r.tela().DBGrid1->item(2, 0)->text(), "FECHAMENTO DE CAIXA");
            EXPECT_EQ(r.tela().lblSaldoDinheiro->text(), "35,00");
            // F2 opens a panel to choose the output. Each choice hides it again and emits one
            // report, hence the two reports expected at the end.
            tecla(r, Qt::Key_F2);
            EXPECT_FALSE(r.tela().pnlImpressao->isHidden());
            r.tela().btnVisualizar->click();
            EXPECT_TRUE(r.tela().pnlImpressao->isHidden());
            tecla(r, Qt::Key_F2);
            r.tela().btnBobina->click();
            tecla(r, Qt::Key_Escape);
        });
        tecla(f, Qt::Key_F4);
        tecla(f, Qt::Key_Escape);
    });
    forms::executarModal(p);
    report::Report::setTemplateFolder(QString());
    // Unlike the view-only opening of the current shift, looking at a past one keeps its counted
    // row.
    EXPECT_EQ(linhasB(), 1) << "o resumo passado fica como foi fechado";
    ASSERT_EQ(relatorios.size(), 2);
    for (const report::PreparedReport& r : relatorios) {
        const QString t = textos(r);
        for (const char* e : {"Caixa: CAIXA 2", "Usuário: BIA", "| CAIXA: 2", "ABERTURA DE CAIXA",
                              "FECHAMENTO DE CAIXA", "35,00"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e << "\n" << t.toStdString();
        // The viewer's own name and register must not appear in place of those of the shift being
        // viewed.
        EXPECT_FALSE(t.contains("ADMIN")) << t.toStdString();
        EXPECT_FALSE(t.contains("CAIXA 1")) << t.toStdString();
    }
}

// Sales of today: 80 finished, 81 open, 82 cancelled, 83 with total 0.
class ConsVendasTelaTest : public TelasTest {
protected:
    void SetUp() override {
        TelasTest::SetUp();
        if (HasFatalFailure())
            return;
        // The first element spells out the tuple type and the others are converted to it.
        for (const auto& [codigo, situacao, total] :
             {std::tuple{80, "F", "10"}, {81, "X", "10"}, {82, "C", "12"}, {83, "F", "0"}})
            exec("INSERT INTO VENDAS_MASTER (CODIGO, SITUACAO, FKEMPRESA, TELA, DATA_SAIDA, HORA_SAIDA, "
                 "ACRESCIMO, DESCONTO, TOTAL) VALUES (:C, :S, 1, 'PDV', CURRENT_DATE, '10:00:00', 0, 0, :T)",
                 {{":C", codigo}, {":S", QString::fromLatin1(situacao)}, {":T", QString::fromLatin1(total)}});
    }
};

TEST_F(ConsVendasTelaTest, ListaRecusaPeriodoEVendaCancelada) {
    pos::ResumosCaixa resumos(conexao());
    TfrmConsVendas f(*contexto, resumos);
    f.show();
    QCoreApplication::processEvents();
    // Sales 80 and 82 remain: the open one and the one with total 0 are left out, while a
    // cancelled sale is still listed.
    ASSERT_EQ(f.campos().grdVendas->rowCount(), 2);
    EXPECT_EQ(f.campos().lblRegistros->text(), "2 registros  ");
    EXPECT_EQ(f.campos().grdVendas->item(0, 0)->text(), "80");
    EXPECT_EQ(f.campos().grdVendas->item(1, 5)->text(), "12,00");
    EXPECT_EQ(f.campos().grdVendas->item(1, 0)->background().color(), QColor(255, 0, 0))
        << "cancelada em vermelho";

    struct Caso {
        QString inicio, fim, mensagem;
    };
    const QString hoje = QDate::currentDate().toString("dd/MM/yyyy");
    // Each case breaks one rule: an end date of tomorrow, an end two days before the start, and a
    // day that does not exist. Dates relative to today keep the first two true whenever the test
    // runs.
    for (const Caso& c : {Caso{QDate::currentDate().addDays(-1).toString("dd/MM/yyyy"),
                               QDate::currentDate().addDays(1).toString("dd/MM/yyyy"),
                               "Data final não pode ser maior que a data atual"},
                          Caso{hoje, QDate::currentDate().addDays(-2).toString("dd/MM/yyyy"),
                               "Data final não pode ser menor que a inicial"},
                          Caso{"31/02/2026", hoje, "Intervalo de datas inválido."}}) {
        f.campos().edtInicio->setText(c.inicio);
        f.campos().edtFim->setText(c.fim);
        f.btnFiltrarClick();
        EXPECT_TRUE(mensagens.mostrou(c.mensagem)) << c.mensagem.toStdString();
    }
    EXPECT_EQ(f.campos().grdVendas->rowCount(), 2) << "a lista fica";
    f.campos().edtInicio->setText(QDate::currentDate().addMonths(-1).toString("dd/MM/yyyy"));
    f.campos().edtFim->setText(hoje);
    f.btnFiltrarClick();
    EXPECT_EQ(f.campos().grdVendas->rowCount(), 2);

    // The keys act on the current row, here the cancelled sale 82.
    f.campos().grdVendas->setCurrentCell(1, 0);
    for (int k : {Qt::Key_F3, Qt::Key_F4}) {
        tecla(f, k);
        // The messages accumulate, so the count is 1 after F3 and 2 after F4.
        EXPECT_EQ(mensagens.textos().count("Venda já está cancelada!"), k == Qt::Key_F3 ? 1 : 2);
        EXPECT_EQ(f.escolha(), TfrmConsVendas::Escolha::Nenhuma);
    }
    f.campos().grdVendas->setCurrentCell(0, 0);
    // On the finished sale the same key is accepted, and the window hands back the choice, the
    // sale's code and its TELA value for the caller to act on.
    tecla(f, Qt::Key_F4);
    EXPECT_EQ(f.escolha(), TfrmConsVendas::Escolha::Cancelar);
    EXPECT_EQ(f.codigo(), 80);
    EXPECT_EQ(f.tela(), "PDV");
}

} // namespace
} // namespace ortaga::test
