/*
 * Seeds action-log rows and checks what the user history window lists, filters, refuses and shows
 * as detail. The fixture inserts the users, while each test inserts its own log rows before the
 * window opens, because showing the window already runs a search. After that a test fills the
 * filter boxes, triggers a search and reads the grid back as text, so row order is checked
 * together with content. Rows are dated relative to today, and the expected dates go through the
 * same formatter as the typed ones. The first test goes through the main window's command and its
 * permission; the others build the window directly.
 */
#include "FormsFixture.h"

#include "Dados.h"
#include "Formatos.h"
#include "Permissoes.h"
#include "uHistorico_Usuario.h"
#include "uPrincipal.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace ortaga;
using ortaga::test::FormsTest;

namespace {

// The apostrophe is also SQL's string delimiter, so this name finds its row only if the filter
// treats it as plain data.
const QString Aspas = QStringLiteral("Caixa d'Água");

// Users ADMIN (1) and CAIXA (2); actions are seeded per test.
class HistoricoUsuarioTest : public FormsTest {
protected:
    // A fatal failure in the base set-up only returns from that function, hence the explicit check
    // before the database is used. The company and user ids set at the end match the rows created
    // here, and company 1 is also the one acao() writes into each log row.
    void SetUp() override {
        FormsTest::SetUp();
        if (HasFatalFailure())
            return;
        forcarFormatosBrasileiros();
        criaEmpresa();
        criaUsuario(1, QStringLiteral("ADMIN"), QStringLiteral("CHEFE"), true);
        criaUsuario(2, QStringLiteral("CAIXA"), QStringLiteral("LOJA"));
        dados->idEmpresa = 1;
        dados->idUsuario = 1;
    }

    // The record text is bound twice, under :R2 and :R, because it also builds the description:
    // "ULTIMO" is stored with "DESCRICAO ULTIMO". Operation and company are fixed. The time must
    // be written as hh:mm:ss, since any other form parses to an invalid QTime. The user need not
    // exist; tests pass 99 for one without a user row.
    void acao(int codigo, const QDate& data, const char* hora, int usuario, const QString& tela,
              const char* registro) {
        exec(QStringLiteral("INSERT INTO LOG_MASTER (CODIGO, DATA, HORA, FK_USUARIO, TELA, OPERACAO, "
                            "FK_EMPRESA, DESCRICAO, REGISTRO) VALUES (:C, :D, :H, :U, :T, 'ALTERAR', 1, "
                            "'DESCRICAO ' || :R2, :R)"),
             {{QStringLiteral(":C"), codigo},
              {QStringLiteral(":D"), data},
              {QStringLiteral(":H"), QTime::fromString(QLatin1String(hora), QStringLiteral("hh:mm:ss"))},
              {QStringLiteral(":U"), usuario},
              {QStringLiteral(":T"), tela},
              {QStringLiteral(":R2"), QLatin1String(registro)},
              {QStringLiteral(":R"), QLatin1String(registro)}});
    }
    // The master argument is the code given to acao(); codigo is the detail row's own key.
    void detalhe(int codigo, int master, const QString& texto) {
        exec(QStringLiteral("INSERT INTO LOG_DETALHE (CODIGO, LOG_MASTER, HISTORICO) VALUES (:C, :M, :H)"),
             {{QStringLiteral(":C"), codigo}, {QStringLiteral(":M"), master}, {QStringLiteral(":H"), texto}});
    }

    // Reads the cells from top to bottom, so comparing the list also checks the sort order. Every
    // row must have an item in this column, because the pointer is used without a null test.
    static QStringList coluna(const TfrmHistorico_usuario& h, int c) {
        QStringList r;
        for (int i = 0; i < h.DBGrid1->rowCount(); ++i)
            r << h.DBGrid1->item(i, c)->text();
        return r;
    }
    // Column 5 holds the record text, which the tests use as a row's unique tag. The others are 0
    // date, 1 time, 2 user, 3 screen, 4 operation and 6 description.
    static QStringList registros(const TfrmHistorico_usuario& h) { return coluna(h, 5); }
    static QStringList itens(const QComboBox* c) {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        return r;
    }
    // Only types the dates; the grid does not change until a search is triggered.
    static void periodo(TfrmHistorico_usuario& h, const QString& inicio, const QString& fim) {
        h.MaskInicio->setText(inicio);
        h.MaskFim->setText(fim);
    }
    static QString br(const QDate& d) { return formatarData(d); }

    // Read once per test object, so one test's rows and expected dates are counted from the same
    // day.
    const QDate hoje = QDate::currentDate();
};

TEST_F(HistoricoUsuarioTest, AbertoPeloComandoBuscaOMesCorrenteDeTodosComUsuarioApagadoEmBranco) {
    const QDate primeiro(hoje.year(), hoje.month(), 1);
    // Going to the next month's first day and back one handles every month length and the year's
    // end: 01/12 becomes 01/01 of the next year, then 31/12.
    const QDate ultimo = primeiro.addMonths(1).addDays(-1);
    // This row and DEPOIS lie just outside the month, at 23:59 the day before and 00:00 the day
    // after, so a period one day too wide on either side would show them.
    acao(1, primeiro.addDays(-1), "23:59:00", 1, QStringLiteral("Vendas"), "ANTES");
    acao(2, primeiro, "00:30:00", 1, QStringLiteral("Vendas"), "PRIMEIRO");
    acao(3, hoje, "12:00:00", 1, QStringLiteral("Caixa"), "HOJE");
    // User 99 has no user row. The action must still be listed, with a blank name, rather than
    // dropped.
    acao(4, hoje, "12:00:00", 99, QStringLiteral("Caixa"), "SEMUSUARIO");
    acao(5, ultimo, "23:00:00", 2, QStringLiteral("Produtos"), "ULTIMO");
    acao(6, ultimo.addDays(1), "00:00:00", 2, QStringLiteral("Produtos"), "DEPOIS");

    dados->idUsuario = 2; // a clerk, given the right of the menu item "Histórico de Usuários"
    dados->vUsuario = QStringLiteral("CAIXA");
    TfrmPrincipal principal(*contexto);
    principal.carregarAoMostrar = false;
    // This call and the permission adjustment come before direito(), whose UPDATE creates nothing:
    // without rows for the screen and for user 2 it would change nothing and report no error.
    principal.InsereTela();
    forms::AjustaPermissoes(*contexto);
    const auto direito = [this](const char* valor) {
        exec(QStringLiteral(
                 "UPDATE PEMISSOES SET VISUALIZAR = :V WHERE FKUSUARIO = 2 AND FKTELA = (SELECT CODIGO "
                 "FROM TELAS WHERE TELA = 'MnHistoricodeUsurios')"),
             {{QStringLiteral(":V"), QLatin1String(valor)}});
    };
    direito("S");
    bool abriu = false;
    // Queued before the command runs, because the checks have to happen while the dialog is open.
    // The flag shows that the step really ran; otherwise its expectations would be skipped
    // silently.
    passos.push_back([&](QDialog& d) {
        abriu = true;
        auto& h = como<TfrmHistorico_usuario>(d);
        EXPECT_EQ(h.windowTitle(), QStringLiteral("Histórico de Usuários"));
        EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM TELAS WHERE GRUPO IS NOT NULL")).toInt(), 0)
            << "the history window ties no form to its screen";
        EXPECT_EQ(h.MaskInicio->text(), br(primeiro));
        EXPECT_EQ(h.MaskFim->text(), br(ultimo));
        EXPECT_EQ(itens(h.cbUsuario),
                  (QStringList{QStringLiteral("<Todos>"), QStringLiteral("ADMIN"), QStringLiteral("CAIXA")}));
        EXPECT_EQ(h.cbUsuario->currentText(), QStringLiteral("<Todos>"));
        // Each screen appears once, in alphabetical order after the blank entry, although Caixa,
        // Produtos and Vendas have two log rows each.
        EXPECT_EQ(itens(h.cbTela), (QStringList{QString(), QStringLiteral("Caixa"),
                                                QStringLiteral("Produtos"), QStringLiteral("Vendas")}));
        EXPECT_TRUE(h.cbTela->currentText().isEmpty());
        EXPECT_FALSE(h.pnlBotoes->isVisible());
        // Newest first. SEMUSUARIO and HOJE share date and time, and the blank user name comes
        // before ADMIN; the filter test likewise expects A4 (ADMIN) before A5 (CAIXA). Code order
        // does not explain both ties.
        EXPECT_EQ(registros(h), (QStringList{QStringLiteral("ULTIMO"), QStringLiteral("SEMUSUARIO"),
                                             QStringLiteral("HOJE"), QStringLiteral("PRIMEIRO")}));
        EXPECT_EQ(coluna(h, 0), (QStringList{br(ultimo), br(hoje), br(hoje), br(primeiro)}));
        EXPECT_EQ(coluna(h, 1), (QStringList{QStringLiteral("23:00"), QStringLiteral("12:00"),
                                             QStringLiteral("12:00"), QStringLiteral("00:30")}));
        EXPECT_EQ(coluna(h, 2), (QStringList{QStringLiteral("CAIXA"), QString(), QStringLiteral("ADMIN"),
                                             QStringLiteral("ADMIN")}));
        EXPECT_EQ(h.DBGrid1->item(0, 3)->text(), QStringLiteral("Produtos"));
        EXPECT_EQ(h.DBGrid1->item(0, 4)->text(), QStringLiteral("ALTERAR"));
        EXPECT_EQ(h.DBGrid1->item(0, 6)->text(), QStringLiteral("DESCRICAO ULTIMO"));
        h.btnSairClick();
        EXPECT_FALSE(h.isVisible());
    });
    principal.executarComando(QStringLiteral("MnHistoricodeUsurios"));
    EXPECT_TRUE(abriu);
    EXPECT_TRUE(mensagens.textos().isEmpty()) << mensagens.textos().join(QLatin1Char('|')).toStdString();

    // The right withdrawn in the rights editor: refused like any other item.
    direito("N");
    // The main window is the same one as before, so the right must be looked up again on each
    // command. No step is queued, as a refusal opens no dialog, and the message list was empty
    // until here.
    principal.executarComando(QStringLiteral("MnHistoricodeUsurios"));
    EXPECT_EQ(mensagens.textos(),
              QStringList{QStringLiteral("Você não tem permissão para acessar esta função!")});
}

// Dates refused, with the message, the box that gets the focus and the previous result kept.
TEST_F(HistoricoUsuarioTest, DatasRecusadasMantemOResultadoAnterior) {
    acao(1, hoje, "10:00:00", 1, QStringLiteral("Vendas"), "HOJE");
    struct Caso {
        QString inicio;
        QString fim;
        const char* mensagem;
        bool focoNoInicio;
    };
    // In the third case start and end are both tomorrow, so only the check against today can
    // refuse it. The last three are not valid dates as typed: a day that does not exist, a blank,
    // and a day and month without leading zeros. For these the focus goes to the start box, even
    // when the end is the blank one.
    const Caso casos[] = {
        {br(hoje), br(hoje.addDays(-1)), "Data final não pode ser menor que a inicial", false},
        {br(hoje.addDays(1)), br(hoje.addDays(30)), "Data final não pode ser maior que a data atual", false},
        {br(hoje.addDays(1)), br(hoje.addDays(1)), "Data final não pode ser maior que a data atual", false},
        {QStringLiteral("31/02/2026"), br(hoje), "Intervalo de datas inválido.", true},
        {br(hoje), QString(), "Intervalo de datas inválido.", true},
        {QStringLiteral("1/1/2026"), br(hoje), "Intervalo de datas inválido.", true},
    };
    TfrmHistorico_usuario h(*contexto);
    h.show();
    // Showing the window has already searched the current month. The loop relies on this row,
    // since every refusal must leave it in place.
    ASSERT_EQ(registros(h), QStringList{QStringLiteral("HOJE")});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.inicio.toStdString() + " a " + c.fim.toStdString());
        // Cleared for each case so that the count of one below refers to this case alone.
        mensagens.limpar();
        periodo(h, c.inicio, c.fim);
        h.btnFiltrarClick();
        ASSERT_EQ(mensagens.mostradas().size(), 1);
        EXPECT_EQ(mensagens.mostradas()[0].tipo, Mensagens::Tipo::Erro);
        EXPECT_EQ(mensagens.mostradas()[0].texto, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(h.focusWidget(), c.focoNoInicio ? h.MaskInicio : h.MaskFim);
        EXPECT_EQ(registros(h), QStringList{QStringLiteral("HOJE")});
    }
}

// User, screen and period filters; screen names are compared literally, quotes included.
TEST_F(HistoricoUsuarioTest, FiltrosDeUsuarioTelaEPeriodo) {
    acao(1, hoje, "10:00:00", 1, QStringLiteral("Vendas"), "A1");
    acao(2, hoje, "09:00:00", 2, QStringLiteral("Vendas"), "A2");
    acao(3, hoje.addDays(-2), "18:00:00", 2, Aspas, "A3");
    acao(4, hoje.addDays(-5), "08:00:00", 1, QStringLiteral("Produtos"), "A4");
    acao(5, hoje.addDays(-5), "08:00:00", 2, QStringLiteral("Produtos"), "A5");
    acao(6, hoje.addDays(-40), "08:00:00", 2, QStringLiteral("Vendas"), "A6");
    acao(7, hoje, "11:00:00", 99, QStringLiteral("Vendas"), "A7");
    struct Caso {
        int usuario;
        QString tela;
        int diasAtras; // period from today minus this to today
        QStringList esperado;
    };
    // A6 is 40 days old, so it is outside 10 days and inside 60. Zero days means today only, with
    // both ends included. User 1 with the quoted screen finds nothing because A3 belongs to user
    // 2. The texts with quotes and "--" must match no screen name, and the overlong name must give
    // an empty grid, not an error message.
    const Caso casos[] = {
        {0,
         QString(),
         10,
         {QStringLiteral("A7"), QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3"),
          QStringLiteral("A4"), QStringLiteral("A5")}},
        {0,
         QString(),
         60,
         {QStringLiteral("A7"), QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3"),
          QStringLiteral("A4"), QStringLiteral("A5"), QStringLiteral("A6")}},
        {0, QString(), 0, {QStringLiteral("A7"), QStringLiteral("A1"), QStringLiteral("A2")}},
        {1, QString(), 10, {QStringLiteral("A1"), QStringLiteral("A4")}},
        {2, QStringLiteral("Vendas"), 60, {QStringLiteral("A2"), QStringLiteral("A6")}},
        {0, QStringLiteral("Produtos"), 10, {QStringLiteral("A4"), QStringLiteral("A5")}},
        {0, Aspas, 10, {QStringLiteral("A3")}},
        {1, Aspas, 10, {}},
        {0, QStringLiteral("x' OR '1'='1"), 60, {}},
        {0, QStringLiteral("Vendas' --"), 60, {}},
        {0, QStringLiteral("Uma tela com nome mais longo que a coluna"), 60, {}},
    };
    TfrmHistorico_usuario h(*contexto);
    h.show();
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("usuário %1, tela \"%2\", %3 dias")
                         .arg(c.usuario)
                         .arg(c.tela)
                         .arg(c.diasAtras)
                         .toStdString());
        mensagens.limpar();
        // All three filters are set in each case, so nothing carries over from the previous one.
        // The user must be in the list: findData() gives -1 for an unknown code, which would leave
        // the box with no selection.
        h.cbUsuario->setCurrentIndex(h.cbUsuario->findData(c.usuario));
        // Typed as free text, so names that are not in the list can be searched too.
        h.cbTela->setEditText(c.tela);
        periodo(h, br(hoje.addDays(-c.diasAtras)), br(hoje));
        h.btnFiltrarClick();
        EXPECT_TRUE(mensagens.textos().isEmpty());
        EXPECT_EQ(registros(h), c.esperado);
    }
}

TEST_F(HistoricoUsuarioTest, LimparAtualizarEFiltrarPorTeclas) {
    acao(1, hoje, "10:00:00", 1, QStringLiteral("Vendas"), "A1");
    acao(2, hoje, "09:00:00", 2, QStringLiteral("Caixa"), "A2");
    TfrmHistorico_usuario h(*contexto);
    h.show();
    const QString inicio = br(hoje.addDays(-3));
    periodo(h, inicio, br(hoje));
    h.cbUsuario->setCurrentIndex(h.cbUsuario->findData(2));
    h.cbTela->setEditText(QStringLiteral("Caixa"));
    h.btnFiltrarClick();
    EXPECT_EQ(registros(h), QStringList{QStringLiteral("A2")});

    // Clearing also searches again: the grid goes from A2 alone to both rows without a click on
    // the filter button.
    h.btnLimparClick();
    EXPECT_EQ(h.cbUsuario->currentData().toInt(), 0);
    EXPECT_TRUE(h.cbTela->currentText().isEmpty());
    EXPECT_EQ(h.MaskInicio->text(), inicio) << "the dates stay";
    EXPECT_EQ(registros(h), (QStringList{QStringLiteral("A1"), QStringLiteral("A2")}));

    // F5 searches again (new rows appear) and leaves its button enabled; F12 goes to the start date.
    acao(3, hoje, "11:00:00", 1, QStringLiteral("Vendas"), "A3");
    // Puts the focus away from the start date, so that the F12 check below sees it move.
    h.cbTela->setFocus();
    QTest::keyClick(&h, Qt::Key_F5);
    EXPECT_EQ(registros(h), (QStringList{QStringLiteral("A3"), QStringLiteral("A1"), QStringLiteral("A2")}));
    EXPECT_TRUE(h.btnAtualizar->isEnabled());
    QTest::keyClick(&h, Qt::Key_F12);
    EXPECT_EQ(h.focusWidget(), h.MaskInicio);
    EXPECT_TRUE(mensagens.textos().isEmpty());
}

TEST_F(HistoricoUsuarioTest, DetalheSegueAAcaoCorrente) {
    acao(1, hoje, "10:00:00", 1, QStringLiteral("Vendas"), "COM");
    acao(2, hoje, "09:00:00", 1, QStringLiteral("Vendas"), "SEM");
    acao(3, hoje, "08:00:00", 2, QStringLiteral("Caixa"), "OUTRO");
    detalhe(1, 1, QStringLiteral("Valor alterado de 10,00\r\npara 12,50"));
    detalhe(2, 3, QStringLiteral("Sangria autorizada"));
    TfrmHistorico_usuario h(*contexto);
    h.show();
    ASSERT_EQ(registros(h),
              (QStringList{QStringLiteral("COM"), QStringLiteral("SEM"), QStringLiteral("OUTRO")}));
    EXPECT_EQ(h.PageControl1->tabText(1), QStringLiteral("Detalhe"));
    // The first row is current as soon as the window opens, so its detail shows without a
    // selection. The stored \r\n reads back as \n.
    EXPECT_EQ(h.DBMemo1->toPlainText(), QStringLiteral("Valor alterado de 10,00\npara 12,50"));
    // Starts at row 1 because row 0 is already current, and returns to 0 last. Every text starts
    // with "", so for the row without detail the prefix check proves nothing; the isEmpty()
    // comparison is what catches a detail left over from the previous row.
    const std::pair<int, const char*> linhas[] = {{1, ""}, {2, "Sangria autorizada"}, {0, "Valor alterado"}};
    for (const auto& [linha, texto] : linhas) {
        h.DBGrid1->setCurrentCell(linha, 3);
        EXPECT_TRUE(h.DBMemo1->toPlainText().startsWith(QString::fromUtf8(texto))) << linha;
        EXPECT_EQ(h.DBMemo1->toPlainText().isEmpty(), *texto == '\0') << linha;
    }
    // A search that finds nothing leaves no detail.
    h.cbTela->setEditText(QStringLiteral("Produtos"));
    // With no rows left there is no current action to follow, so the memo has to be emptied by the
    // search itself.
    h.btnFiltrarClick();
    EXPECT_EQ(h.DBGrid1->rowCount(), 0);
    EXPECT_TRUE(h.DBMemo1->toPlainText().isEmpty());
}

} // namespace
