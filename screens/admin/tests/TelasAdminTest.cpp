/*
 * Drives the administration windows through keys, clicks and their own methods, then checks the
 * messages shown, the rows written and the files left. Modal windows are answered by a queue of
 * steps that a test fills before the action that opens them, in opening order. Message boxes are
 * answered and recorded by mensagens, which is cleared before an action so that only its own texts
 * are compared. File choosers, the clock, program exit and restart are callbacks on the windows,
 * replaced here to make runs repeatable and effects countable.
 */
#include "BackupRestauracao.h"
#include "BancoTeste.h"
#include "ConfigPadrao.h"
#include "Configuracoes.h"
#include "DFeSSL.h"
#include "ExportacaoCadastros.h"
#include "GravaLog.h"
#include "InstalacaoSat.h"
#include "InterceptaModais.h"
#include "Modal.h"
#include "Programa.h"
#include "Segredos.h"
#include "ServidorFirebird.h"
#include "TestSupport.h"
#include "ZipTeste.h"
#include "uAtualiza.h"
#include "uBackup.h"
#include "uCadEmpresa.h"
#include "uConfInicial.h"
#include "uConfig.h"
#include "uConsEmpresa.h"
#include "uManutencao.h"
#include "uTerminais.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>

namespace ortaga::test {
namespace {

using namespace ortaga::admin;

// Adds to the database fixture a key file, one city and the handling of modal windows. The
// interceptor's callback uses this object's queue, so it is installed last in SetUp and removed
// first in TearDown.
class TelasAdminTest : public BancoDadosTest {
protected:
    // The shop's settings row of its fiscal receipt kind and state, and one terminal, CAIXA1 of series 1.
    void umTerminal(const char* tipoAplicativo, const char* uf) {
        // Both tables are emptied first, so that the one terminal really is the only one; a later
        // test counts a single entry in the terminal list.
        exec(QStringLiteral("DELETE FROM VENDAS_TERMINAIS"));
        exec(QStringLiteral("DELETE FROM VENDAS_PARAMETROS"));
        exec(
            QStringLiteral("INSERT INTO VENDAS_PARAMETROS (EMPRESA, TIPO_APLICATIVO, UF) VALUES (1, :T, :U)"),
            {{":T", QString::fromLatin1(tipoAplicativo)}, {":U", QString::fromLatin1(uf)}});
        exec(QStringLiteral("INSERT INTO VENDAS_TERMINAIS (NOME, SERIE, IP, EMPRESA_ATIVA, EH_CAIXA, PDV, "
                            "NUMERACAO_INICIAL, NVIAS, MODELO, PORTA, VELOCIDADE) VALUES ('CAIXA1', '1', "
                            "'10.0.0.1', 1, 'S', 'S', 1, 1, 'EPSON', '/dev/usb/lp0', 115200)"));
    }
    void SetUp() override {
        // The base comes first because the insert below already needs its database.
        BancoDadosTest::SetUp();
        // Set before any window can store a secret: the fiscal settings test expects the
        // certificate password to be ciphered in the database.
        definirArquivoChave(pastaPrograma() + QStringLiteral("/ortaga.chave"));
        // The company form finds its city by this code; without the row the look-up gives -1 and
        // no city is selected.
        exec(QStringLiteral(
            "INSERT INTO CIDADE (CODIGO, DESCRICAO, CODUF, UF) VALUES (4106902, 'CURITIBA', 41, 'PR')"));
        // A modal window that no step expects fails the test and is rejected, instead of waiting
        // for a user who isn't there.
        m_modais.emplace([this](QDialog& d) {
            if (passos.empty()) {
                ADD_FAILURE() << "janela modal inesperada: " << d.objectName().toStdString();
                return static_cast<int>(QDialog::Rejected);
            }
            // The step is copied out and removed before it runs. It may open another modal window,
            // which must find the next step at the front and not this one again, and erasing it
            // while it runs would destroy the function being executed.
            auto passo = passos.front();
            passos.erase(passos.begin());
            passo(d);
            // The step decides the result by what it does to the window, such as saving or
            // rejecting. A window left alone reports 0, the same value as QDialog::Rejected.
            return d.result();
        });
    }
    void TearDown() override {
        // Removed before the base class takes down what the windows work on, in the reverse order
        // of SetUp.
        m_modais.reset();
        definirArquivoChave(QString());
        BancoDadosTest::TearDown();
    }
    // One entry for each modal window expected, run from the front. An empty queue after the
    // action is the proof that the windows really opened.
    std::vector<std::function<void(QDialog&)>> passos;

private:
    // Optional so that its life runs from SetUp to TearDown and not from the fixture's
    // construction to its destruction.
    std::optional<InterceptaModais> m_modais;
};

// Fills the register with data that passes the save checks, so a caller can blank a single field
// and know which one caused the refusal. It needs the city inserted by SetUp.
void preencher(TfrmCadEmpresa& e) {
    e.cbTipo->setCurrentText(QStringLiteral("JURÍDICA"));
    // Qt emits activated only for a choice made by the user, not for setCurrentText, so it is
    // emitted by hand to run the window's reaction to the person kind. The other tests do the same
    // with their combo boxes.
    emit e.cbTipo->activated(e.cbTipo->currentIndex());
    e.edtCNPJ->setText(QStringLiteral("11222333000181"));
    e.edtIE->setText(QStringLiteral("1234567850"));
    e.cbCRT->setCurrentIndex(1);
    e.edtRazao->setText(QStringLiteral("MERCEARIA TESTE LTDA"));
    e.edtFantasia->setText(QStringLiteral("MERCEARIA"));
    e.edtEndereco->setText(QStringLiteral("RUA XV"));
    e.edtNumero->setText(QStringLiteral("10"));
    e.edtBairro->setText(QStringLiteral("CENTRO"));
    e.edtCEP->setText(QStringLiteral("80010000"));
    e.cbCidade->setCurrentIndex(e.cbCidade->findData(4106902));
    e.edtFone->setText(QStringLiteral("4133334444"));
    e.edtEmail->setText(QStringLiteral("loja@teste.com.br"));
}

// The search opens the register for a new company: a save with a field missing is refused and the register
// stays open; filled, it saves and the list shows it; "Alterar" edits it.
TEST_F(TelasAdminTest, PesquisaNovoCadastroEAlteracao) {
    ensureApplication();
    auto servico = std::make_shared<CadastroEmpresas>(conexao());
    Sessao sessao;
    sessao.empresa = 1;
    Direitos direitos;
    // Both rights are granted because the test first adds a company with F2 and then edits it with
    // F3.
    direitos.incluir = direitos.editar = true;
    TfrmConsEmpresa cons(sessao, servico, direitos);
    cons.resize(1300, 700);
    cons.show();
    // The button for a new company depends on the list: enabled while it is empty, disabled
    // further down once one company is shown.
    EXPECT_TRUE(cons.btnNovo->isEnabled()) << "lista vazia";
    EXPECT_EQ(cons.grpLocalizar->title(), QStringLiteral("F5 | Localizar <<Nome Fantasia>>"));
    bool gravou = false;
    cons.aoGravar = [&] { gravou = true; };
    // Queued before F2 is sent: the register is modal, so the key press returns only after the
    // window has closed and all work on it has to happen inside the step.
    passos.push_back([this](QDialog& d) {
        auto& e = dynamic_cast<TfrmCadEmpresa&>(d);
        EXPECT_EQ(e.windowTitle(), QStringLiteral("Dados da Empresa"));
        preencher(e);
        e.edtEmail->clear();
        e.btnSalvarClick();
        EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Digite o E-mail!")));
        EXPECT_EQ(e.result(), 0) << "continua aberto";
        // The tax situations are made once for the company.
        e.pgcEmpresa->setCurrentIndex(1);
        // Opened twice on purpose. If the second opening made its own set, there would be 8 rows
        // here and 8 records in the table instead of 4.
        e.abrirTributacao();
        e.abrirTributacao();
        EXPECT_EQ(e.gridTributacao->rowCount(), 4);
        // The row is selected before the code is typed, because the edit box applies to the
        // current row. The value is read back below from the record with code 1.
        e.gridTributacao->setCurrentCell(0, 0);
        e.edtCstDentro->setText(QStringLiteral("060"));
        e.edtEmail->setText(QStringLiteral("loja@teste.com.br"));
        // Cleared so that the text printed if the next save fails is not the earlier complaint
        // about the e-mail.
        mensagens.limpar();
        e.btnSalvarClick();
        EXPECT_EQ(e.result(), QDialog::Accepted) << mensagens.textos().join(QLatin1Char('|')).toStdString();
    });
    QTest::keyClick(&cons, Qt::Key_F2);
    // An empty queue shows that F2 opened the register; without this check, a key that did nothing
    // would surface only as missing data further down.
    EXPECT_TRUE(passos.empty());
    EXPECT_TRUE(gravou);
    ASSERT_EQ(cons.grid->rowCount(), 1);
    // The list formats what the table keeps as bare digits: 11222333000181 is stored and
    // 11.222.333/0001-81 is shown.
    EXPECT_EQ(cons.grid->item(0, 4)->text(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(cons.lblRegistros->text(), QStringLiteral("1 registros "));
    EXPECT_FALSE(cons.btnNovo->isEnabled());
    EXPECT_EQ(escalar(QStringLiteral("SELECT CNPJ FROM EMPRESA")).toString(),
              QStringLiteral("11222333000181"));
    EXPECT_EQ(
        escalar(QStringLiteral("SELECT CST_DENTRO FROM PRODUTO_IMPOSTOS_PADRAO WHERE CODIGO = 1")).toString(),
        QStringLiteral("060"));
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM PRODUTO_IMPOSTOS_PADRAO")).toInt(), 4);

    // A search by company name with a quote finds nothing and raises nothing.
    cons.escolherColuna(2);
    // The quote has to travel as plain data. If it ended the SQL text, the condition '1'='1' would
    // match and the one company would be listed, giving 1 row instead of 0.
    QTest::keyClicks(cons.edtLocalizar, QStringLiteral("x' or '1'='1"));
    EXPECT_EQ(cons.grid->rowCount(), 0);
    cons.edtLocalizar->clear();
    cons.pesquisar();
    passos.push_back([](QDialog& d) {
        auto& e = dynamic_cast<TfrmCadEmpresa&>(d);
        EXPECT_EQ(e.edtRazao->text(), QStringLiteral("MERCEARIA TESTE LTDA"));
        e.edtFantasia->setText(QStringLiteral("NOVO NOME"));
        // A uniform shop says so on its parameters.
        const auto& ps = parametrosEmpresa();
        // The parameter descriptions and the window's controls run in parallel: entry i describes
        // control i. Looking the column up by name keeps the test valid when parameters are added
        // or reordered.
        QCheckBox* roupa = nullptr;
        for (size_t i = 0; i < ps.size(); ++i)
            if (QLatin1String(ps[i].coluna) == QLatin1String("LOJA_ROUPA"))
                roupa = qobject_cast<QCheckBox*>(e.parametros[i]);
        // A missing column and a control that is not a check box both end here as null. The fatal
        // check leaves only this step, and the test body then goes on.
        ASSERT_NE(roupa, nullptr);
        EXPECT_EQ(roupa->text(), QStringLiteral("Loja de Roupas (Pedidos de Uniformes)"));
        EXPECT_FALSE(roupa->isChecked());
        // Its page ("Parâmetros" → "Permissões") brought forward, as the user does.
        for (QTabWidget* t : e.findChildren<QTabWidget*>())
            for (int i = 0; i < t->count(); ++i)
                if (t->widget(i)->isAncestorOf(roupa))
                    t->setCurrentIndex(i);
        // isVisible is true only when all ancestors are visible too, so this confirms that the
        // loop switched the outer and the inner tab widget alike.
        ASSERT_TRUE(roupa->isVisible());
        // The click goes near the left edge, on the box itself. In a wide layout the centre of the
        // widget can lie beyond the label, where a QCheckBox ignores clicks.
        QTest::mouseClick(roupa, Qt::LeftButton, {}, QPoint(5, roupa->height() / 2));
        EXPECT_TRUE(roupa->isChecked());
        QTest::keyClick(&e, Qt::Key_F5);
    });
    QTest::keyClick(&cons, Qt::Key_F3);
    EXPECT_EQ(escalar(QStringLiteral("SELECT FANTASIA FROM EMPRESA")).toString(),
              QStringLiteral("NOVO NOME"));
    EXPECT_EQ(escalar(QStringLiteral("SELECT LOJA_ROUPA FROM EMPRESA")).toString(), QStringLiteral("S"));
}

// Person kind: the CNPJ-only controls hide, the name label changes, and the CNPJ look-up refuses a person.
TEST_F(TelasAdminTest, RegraDaPessoaFisica) {
    ensureApplication();
    CadastroEmpresas servico(conexao());
    // The window is built and shown directly, not run as a modal one, so no step has to be queued
    // and the test can inspect it between actions.
    TfrmCadEmpresa e(servico, servico.nova());
    e.show();
    e.cbTipo->setCurrentText(QStringLiteral("FÍSICA"));
    emit e.cbTipo->activated(e.cbTipo->currentIndex());
    EXPECT_FALSE(e.edtIE->isVisible());
    EXPECT_FALSE(e.btnPesquisarCNPJ->isVisible());
    EXPECT_EQ(e.lblRazao->text(), QStringLiteral("Nome *"));
    // A person's CPF has 11 digits, a company's CNPJ 14; the limit stops a longer number from
    // being typed.
    EXPECT_EQ(e.edtCNPJ->maxLength(), 11);
    // Called directly because the button is hidden for a person. The method has to refuse on its
    // own, whatever the state of the button, and must leave it enabled afterwards.
    e.btnPesquisarCNPJClick();
    EXPECT_TRUE(
        mensagens.mostrou(QStringLiteral("Não é possivel buscar informações de pessoa física (CPF)!")));
    EXPECT_TRUE(e.btnPesquisarCNPJ->isEnabled());
    // A CST of two digits on the tax page is refused with the list and cleared.
    e.edtCstDentro->setText(QStringLiteral("06"));
    // The check of a tax code runs when its box loses focus. Sending the event straight to the box
    // makes the test independent of whether the window system really gives the window focus. The
    // same event object serves both boxes.
    QFocusEvent saida(QEvent::FocusOut);
    QCoreApplication::sendEvent(e.edtCstDentro, &saida);
    ASSERT_FALSE(mensagens.mostradas().isEmpty());
    EXPECT_TRUE(mensagens.textos().last().startsWith(
        QStringLiteral("CST inválido.\r\nSegue a lista de CST válidos")));
    EXPECT_TRUE(e.edtCstDentro->text().isEmpty());
    // The IPI code follows another rule than the one above: two digits are right here, so "53"
    // stays and no message appears, while "06" was refused in the other box.
    e.edtCstIpi->setText(QStringLiteral("53"));
    mensagens.limpar();
    QCoreApplication::sendEvent(e.edtCstIpi, &saida);
    EXPECT_TRUE(mensagens.mostradas().isEmpty());
    EXPECT_EQ(e.edtCstIpi->text(), QStringLiteral("53"));
}

TEST_F(TelasAdminTest, ConfiguracaoFiscalVerificaEGrava) {
    ensureApplication();
    // The company's state matters: the save compares PR with the state chosen on the screen, which
    // is what makes the first F10 fail and the second pass.
    exec(QStringLiteral(
        "INSERT INTO EMPRESA (CODIGO, TIPO, RAZAO, FANTASIA, CNPJ, IE, ENDERECO, BAIRRO, CIDADE, UF, CEP, "
        "FONE, FUNDACAO) VALUES (1, 'JURÍDICA', 'LOJA', 'LOJA', '11222333000181', 'ISENTO', 'RUA', "
        "'CENTRO', 'CURITIBA', 'PR', '80010000', '41', CURRENT_DATE)"));
    auto cfg = std::make_shared<ConfiguracoesSistema>(conexao(), 1, 1);
    auto etq = std::make_shared<Etiquetas>(conexao());
    TfrmConfig t(TfrmConfig::Modo::Fiscal, cfg, etq, pastaPrograma());
    int reinicios = 0;
    // Counting stands in for a real restart and tells the outcomes apart: 0 after the refused
    // save, 1 after the accepted one.
    t.reiniciar = [&] { ++reinicios; };
    t.show();
    EXPECT_FALSE(t.pgcConfig->isTabVisible(7)) << "Etiquetas só no modo sistema";
    auto* tipo = static_cast<QComboBox*>(t.campo(PapelConfig::TipoAplicativo));
    auto* uf = static_cast<QComboBox*>(t.campo(PapelConfig::Uf));
    // Brazil has 26 states and the Federal District, which makes 27 entries.
    EXPECT_EQ(uf->count(), 27);
    EXPECT_GE(uf->findText(QStringLiteral("MT")), 0);

    // Chosen by its stored code and not by its label. This kind of receipt forces the state to SP,
    // locks that choice and brings up the SAT page; for a company in PR the save must therefore be
    // refused.
    tipo->setCurrentIndex(tipo->findData(QStringLiteral("S")));
    emit tipo->activated(tipo->currentIndex());
    EXPECT_EQ(uf->currentText(), QStringLiteral("SP"));
    EXPECT_FALSE(uf->isEnabled());
    EXPECT_TRUE(t.pgcConfig->isTabVisible(4));
    EXPECT_EQ(t.pgcConfig->tabText(4), QStringLiteral("SAT"));
    QTest::keyClick(&t, Qt::Key_F10);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("UF da Empresa difere da UF da SEFAZ/SP!")));
    EXPECT_EQ(reinicios, 0);

    // Going back to the other kind has to undo both effects: the state can be chosen again and the
    // SAT page disappears. With PR selected the two states agree and the save can go through.
    tipo->setCurrentIndex(tipo->findData(QStringLiteral("N")));
    emit tipo->activated(tipo->currentIndex());
    EXPECT_TRUE(uf->isEnabled());
    EXPECT_FALSE(t.pgcConfig->isTabVisible(4));
    uf->setCurrentText(QStringLiteral("PR"));
    static_cast<QLineEdit*>(t.campo(PapelConfig::NumeroSerie))->setText(QStringLiteral("3A2B"));
    static_cast<QLineEdit*>(t.campo(PapelConfig::SenhaCertificado))->setText(QStringLiteral("pin-9876"));
    mensagens.limpar();
    QTest::keyClick(&t, Qt::Key_F10);
    EXPECT_EQ(reinicios, 1) << mensagens.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral(
        "Dados gravados com sucesso!\r\nAguarde o Quibo PDV ser reiniciado para efetivar as configurações")));
    EXPECT_EQ(
        escalar(QStringLiteral("SELECT TIPO_APLICATIVO FROM VENDAS_PARAMETROS WHERE EMPRESA = 1")).toString(),
        QStringLiteral("N"));
    // The password typed above must not reach the table as typed; the stored text has to be
    // recognisable as ciphered.
    EXPECT_TRUE(
        segredoCifrado(escalar(QStringLiteral("SELECT SENHACERTIFICADO FROM VENDAS_PARAMETROS")).toString()));
    // Saving must leave exactly one general settings row, neither none nor a second one.
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM CONFIG")).toInt(), 1);
}

// The CT-e and MDF-e settings sit in the fiscal mode beside the NF-e ones: a new company's row shows series
// 1, CT-e 4.00, MDF-e 3.00 and the installed schema packages; what the user types there is stored.
TEST_F(TelasAdminTest, ConfiguracaoFiscalTemAsSeriesEVersoesDoCTeEDoMDFe) {
    ensureApplication();
    exec(QStringLiteral(
        "INSERT INTO EMPRESA (CODIGO, TIPO, RAZAO, FANTASIA, CNPJ, IE, ENDERECO, BAIRRO, CIDADE, UF, CEP, "
        "FONE, FUNDACAO) VALUES (1, 'JURÍDICA', 'TRANSPORTES', 'TRANSPORTES', '11222333000181', 'ISENTO', "
        "'RUA', 'CENTRO', 'CURITIBA', 'PR', '80010000', '41', CURRENT_DATE)"));
    // The schema folders must exist before the parameters are created: the call below receives the
    // program folder and stores the paths of what is installed there. Empty files with the right
    // names are enough.
    ASSERT_TRUE(QDir().mkpath(pastaPrograma() + QStringLiteral("/CTe/Schemas/PL_CTe_400")));
    ASSERT_TRUE(QDir().mkpath(pastaPrograma() + QStringLiteral("/MDFe/Schemas/PL_MDFe_300a")));
    for (const char* xsd :
         {"/CTe/Schemas/PL_CTe_400/cte_v4.00.xsd", "/MDFe/Schemas/PL_MDFe_300a/mdfe_v3.00.xsd"}) {
        QFile f(pastaPrograma() + QLatin1String(xsd));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(criarParametrosEmpresa(conexao(), 1, pastaPrograma()));
    auto cfg = std::make_shared<ConfiguracoesSistema>(conexao(), 1, 1);
    auto etq = std::make_shared<Etiquetas>(conexao());
    TfrmConfig t(TfrmConfig::Modo::Fiscal, cfg, etq, pastaPrograma());
    int reinicios = 0;
    t.reiniciar = [&] { ++reinicios; };
    t.show();
    QStringList abas;
    for (int i = 0; i < t.pgcConfig->count(); ++i)
        if (t.pgcConfig->isTabVisible(i))
            abas << t.pgcConfig->tabText(i);
    // Joining the visible titles checks presence, absence and order in one comparison, and a
    // failure prints the whole list.
    EXPECT_EQ(abas.join(QLatin1Char(' ')), QStringLiteral("SEFAZ NFe CTe MDFe"));

    // Changes page by clicking the tab, as a user would. A title that isn't found clicks nothing,
    // so the closing check on the current title is what reports it.
    auto aba = [&](const QString& titulo) {
        for (int i = 0; i < t.pgcConfig->count(); ++i)
            if (t.pgcConfig->tabText(i) == titulo)
                QTest::mouseClick(t.pgcConfig->tabBar(), Qt::LeftButton, {},
                                  t.pgcConfig->tabBar()->tabRect(i).center());
        EXPECT_EQ(t.pgcConfig->tabText(t.pgcConfig->currentIndex()), titulo);
    };
    // Controls are found by object name, which equals the column they edit. A wrong name gives
    // null, hence the fatal check before the first use.
    auto edit = [&](const char* nome) { return t.findChild<QLineEdit*>(QLatin1String(nome)); };
    auto escolha = [&](const char* nome) { return t.findChild<QComboBox*>(QLatin1String(nome)); };
    aba(QStringLiteral("CTe"));
    ASSERT_NE(edit("CTE_SERIE"), nullptr);
    EXPECT_TRUE(edit("CTE_SERIE")->isVisible());
    EXPECT_EQ(edit("CTE_SERIE")->text(), QStringLiteral("1"));
    EXPECT_EQ(escolha("VERSAO_CTE")->currentText(), QStringLiteral("4.00"));
    EXPECT_EQ(edit("PATH_SCHEMA_CTE")->text(), pastaPrograma() + QStringLiteral("/CTe/Schemas/PL_CTe_400"));
    aba(QStringLiteral("MDFe"));
    EXPECT_EQ(edit("MDFE_SERIE")->text(), QStringLiteral("1"));
    EXPECT_EQ(escolha("MDFE_VERSAO")->currentText(), QStringLiteral("3.00"));
    EXPECT_EQ(edit("MDFE_PATH_SCHEMA")->text(),
              pastaPrograma() + QStringLiteral("/MDFe/Schemas/PL_MDFe_300a"));

    // A series typed over the one shown; letters are not taken.
    edit("MDFE_SERIE")->setFocus();
    // Typing then replaces the 1 on display. Without the selection, the 2 would be added to it and
    // the series would become a number of two digits. The x shows that letters are filtered out.
    edit("MDFE_SERIE")->selectAll();
    QTest::keyClicks(edit("MDFE_SERIE"), QStringLiteral("2x"));
    aba(QStringLiteral("CTe"));
    edit("CTE_SERIE")->setFocus();
    edit("CTE_SERIE")->selectAll();
    QTest::keyClicks(edit("CTE_SERIE"), QStringLiteral("3"));
    static_cast<QComboBox*>(t.campo(PapelConfig::TipoAplicativo))->setCurrentIndex(0);
    static_cast<QLineEdit*>(t.campo(PapelConfig::NumeroSerie))->setText(QStringLiteral("3A2B"));
    static_cast<QLineEdit*>(t.campo(PapelConfig::SenhaCertificado))->setText(QStringLiteral("pin-9876"));
    mensagens.responderSim(); // homologation confirmed
    QTest::keyClick(&t, Qt::Key_F10);
    EXPECT_EQ(reinicios, 1) << mensagens.textos().join(QLatin1Char('|')).toStdString();
    // Series are stored as typed, versions as codes and not as the text shown: CT-e 4.00 is kept
    // as 2 and MDF-e 3.00 as 1. The row therefore reads 3/2/2/1.
    EXPECT_EQ(escalar(QStringLiteral("SELECT CTE_SERIE || '/' || MDFE_SERIE || '/' || VERSAO_CTE || '/' || "
                                     "MDFE_VERSAO FROM VENDAS_PARAMETROS WHERE EMPRESA = 1"))
                  .toString(),
              QStringLiteral("3/2/2/1"));

    // The system mode has no fiscal page.
    TfrmConfig sistema(TfrmConfig::Modo::Sistema, cfg, etq, pastaPrograma());
    // Both windows share the same settings and label objects; only the mode passed to the
    // constructor decides which pages appear.
    sistema.reiniciar = [] {};
    sistema.show();
    QStringList doSistema;
    for (int i = 0; i < sistema.pgcConfig->count(); ++i)
        if (sistema.pgcConfig->isTabVisible(i))
            doSistema << sistema.pgcConfig->tabText(i);
    EXPECT_EQ(doSistema.join(QLatin1Char(' ')),
              QStringLiteral("Balança Etiquetas E-mail Aplicativo de Vendas"));
}

// "Selecionar Certificado (A3)" lists the token's certificates; the one chosen with the keys fills the serial
// number; a store that can't be read says why and changes nothing.
TEST_F(TelasAdminTest, CertificadoA3EscolhidoDaListaDoToken) {
    ensureApplication();
    auto cfg = std::make_shared<ConfiguracoesSistema>(conexao(), 1, 1);
    auto etq = std::make_shared<Etiquetas>(conexao());
    TfrmConfig t(TfrmConfig::Modo::Fiscal, cfg, etq, pastaPrograma());
    t.reiniciar = [] {};
    t.show();
    static_cast<QLineEdit*>(t.campo(PapelConfig::CaminhoCertificado))->clear();
    // Both certificates get the same CNPJ and expiry date and differ only in name and serial
    // number, so the serial number found later tells which one was chosen.
    const auto certificado = [](const char* razao, const char* serie) {
        fiscal::TDadosCertificado d;
        d.RazaoSocial = QString::fromLatin1(razao);
        d.CNPJ = QStringLiteral("11222333000181");
        d.NumeroSerie = QString::fromLatin1(serie);
        d.DataVenc = QDateTime(QDate(2027, 3, 31), QTime(12, 0));
        return d;
    };
    // Replaces the reading of the token, so that neither the hardware nor its driver is needed.
    t.lerCertificadosA3 = [&] {
        return fiscal::TListaCertificados{certificado("LOJA LTDA", "0A1B"),
                                          certificado("LOJA FILIAL", "7F00FF")};
    };
    QStringList linhas;
    // The window's lines are copied out here, because the window is the caller's and may be gone
    // by the time the test compares them.
    passos.push_back([&](QDialog& d) {
        ASSERT_EQ(d.objectName(), "frmCertificadosA3");
        auto* lst = d.findChild<QListWidget*>(QStringLiteral("lstCertificados"));
        for (int i = 0; i < lst->count(); ++i)
            linhas << lst->item(i)->text();
        // The interceptor runs in place of the modal loop that would have shown the window, so it
        // is shown here before it gets focus and keys.
        d.show();
        lst->setFocus();
        // Down moves from the first to the second certificate and Enter takes it. The expected
        // serial number is thus 7F00FF; 0A1B would mean that the arrow key had no effect.
        QTest::keyClick(lst, Qt::Key_Down);
        QTest::keyClick(lst, Qt::Key_Return);
    });
    auto* botao = t.findChild<QPushButton*>(QStringLiteral("btnCertificadoA3"));
    ASSERT_NE(botao, nullptr);
    botao->click();
    EXPECT_TRUE(passos.empty());
    // Name, CNPJ, expiry and serial number share one line, with 2027-03-31 written as 31/03/2027.
    // The time of day is left out.
    EXPECT_EQ(linhas, (QStringList{"LOJA LTDA | 11222333000181 | válido até 31/03/2027 | série 0A1B",
                                   "LOJA FILIAL | 11222333000181 | válido até 31/03/2027 | série 7F00FF"}));
    auto* serie = static_cast<QLineEdit*>(t.campo(PapelConfig::NumeroSerie));
    EXPECT_EQ(serie->text(), "7F00FF");

    // The callback is read at the moment of the click, so replacing it is enough to make the next
    // reading fail in the same window. The exception must end in a message, not leave the window.
    t.lerCertificadosA3 = []() -> fiscal::TListaCertificados {
        throw Erro(QStringLiteral("O repositório de certificados A3 não está configurado."));
    };
    mensagens.limpar();
    botao->click();
    EXPECT_TRUE(
        mensagens.mostrou(QStringLiteral("Erro ao selecionar o certificado digital!\r\nO repositório de "
                                         "certificados A3 não está configurado.\r\nEntre em contato com "
                                         "o suporte técnico.")))
        << mensagens.textos().join('|').toStdString();
    // The serial number chosen before must survive the failed reading.
    EXPECT_EQ(serie->text(), "7F00FF");
}

// The A3 token's PKCS#11 module chosen on the certificate page ("..."): kept in Configuracoes.ini, used by
// the next certificate list, shown again when the page reopens; a module typed in the box is kept by the
// list.
TEST_F(TelasAdminTest, ModuloPKCS11EscolhidoNaPaginaDoCertificado) {
    ensureApplication();
    // The module is kept by the fiscal library for the whole process. The guard restores it
    // however the test ends, including an early return from a fatal check, so that later tests
    // don't list certificates through this path.
    const auto restaura = qScopeGuard([] { fiscal::definirModuloPKCS11(QString()); });
    auto cfg = std::make_shared<ConfiguracoesSistema>(conexao(), 1, 1);
    auto etq = std::make_shared<Etiquetas>(conexao());
    // The space and the quotes are deliberate: the path has to come back unchanged from the
    // settings file.
    const QString modulo = QDir(pastaPrograma()).filePath(QStringLiteral("libtoken 'a3'.so"));
    {
        // The first window lives only in this block. The second one, opened after it is gone, can
        // know the module only from what was stored.
        TfrmConfig t(TfrmConfig::Modo::Fiscal, cfg, etq, pastaPrograma());
        t.reiniciar = [] {};
        t.show();
        ASSERT_TRUE(t.cbModuloPKCS11);
        QString titulo;
        // Stands in for the file dialog: it records the title it was asked to show and hands back
        // the module.
        t.escolherArquivo = [&](const QString& ti, const QString&, const QString&) {
            titulo = ti;
            return modulo;
        };
        auto* procurar = t.findChild<QPushButton*>(QStringLiteral("btnModuloPKCS11"));
        ASSERT_NE(procurar, nullptr);
        QTest::mouseClick(procurar, Qt::LeftButton);
        EXPECT_EQ(titulo, QStringLiteral("Módulo PKCS#11"));
        // One click has to update two places: the settings file, for the next run, and the fiscal
        // library's current module, for the next certificate list in this run.
        EXPECT_EQ(Configuracoes::moduloPKCS11(), modulo);
        EXPECT_EQ(fiscal::moduloPKCS11Padrao(), modulo);
    }
    TfrmConfig t(TfrmConfig::Modo::Fiscal, cfg, etq, pastaPrograma());
    t.reiniciar = [] {};
    t.show();
    EXPECT_EQ(t.cbModuloPKCS11->currentText(), modulo);
    static_cast<QLineEdit*>(t.campo(PapelConfig::CaminhoCertificado))->clear();
    t.cbModuloPKCS11->setCurrentText(QStringLiteral("/usr/lib/outro-pkcs11.so"));
    QString lidoCom;
    // Records which module is in force when the list is read. This proves that the text typed in
    // the box is applied before the reading, without F10 having been pressed.
    t.lerCertificadosA3 = [&] {
        lidoCom = fiscal::moduloPKCS11Padrao();
        return fiscal::TListaCertificados{};
    };
    // The certificate choice is cancelled, yet the typed module has to be kept: it belongs to the
    // list request and not to a chosen certificate.
    passos.push_back([](QDialog& d) { d.reject(); });
    t.findChild<QPushButton*>(QStringLiteral("btnCertificadoA3"))->click();
    EXPECT_EQ(lidoCom, QStringLiteral("/usr/lib/outro-pkcs11.so"));
    EXPECT_EQ(Configuracoes::moduloPKCS11(), QStringLiteral("/usr/lib/outro-pkcs11.so"));
}

// System mode: no fiscal check; the label page keeps templates of at most five fields, previews and prints.
TEST_F(TelasAdminTest, ModoSistemaEtiquetas) {
    ensureApplication();
    exec(QStringLiteral(
        "INSERT INTO EMPRESA (CODIGO, TIPO, RAZAO, FANTASIA, CNPJ, IE, ENDERECO, BAIRRO, CIDADE, UF, CEP, "
        "FONE, FUNDACAO) VALUES (1, 'JURÍDICA', 'LOJA', 'LOJA', '11222333000181', 'ISENTO', 'RUA', "
        "'CENTRO', 'CURITIBA', 'PR', '80010000', '41', CURRENT_DATE)"));
    auto cfg = std::make_shared<ConfiguracoesSistema>(conexao(), 1, 1);
    auto etq = std::make_shared<Etiquetas>(conexao());
    TfrmConfig t(TfrmConfig::Modo::Sistema, cfg, etq, pastaPrograma());
    t.reiniciar = [] {};
    t.show();
    EXPECT_FALSE(t.pgcConfig->isTabVisible(0));
    EXPECT_FALSE(t.lblEmpresa->isVisible());
    // Page 7 is the label page, the one that the fiscal mode hides.
    t.pgcConfig->setCurrentIndex(7);
    t.btnNovaEtiquetaClick();
    EXPECT_TRUE(t.editandoEtiqueta());
    t.edtEtqDescricao->setText(QStringLiteral("GONDOLA"));
    t.edtEtqLargura->setValue(33);
    t.edtEtqAltura->setValue(22);
    // Two columns of labels across the roll; the preview is expected to draw one panel for each,
    // hence the 2 below.
    t.edtEtqColunas->setValue(2);
    // The choices read as the user knows them; the template keeps their names.
    QStringList modelos, dpis, backFeeds;
    for (int i = 0; i < t.cbEtqModelo->count(); ++i)
        modelos << t.cbEtqModelo->itemText(i);
    for (int i = 0; i < t.cbEtqDpi->count(); ++i)
        dpis << t.cbEtqDpi->itemText(i);
    for (int i = 0; i < t.cbEtqBackFeed->count(); ++i)
        backFeeds << t.cbEtqBackFeed->itemText(i);
    EXPECT_EQ(modelos, QStringList({"Nenhum", "Argox PPLA", "Argox PPLB", "Zebra ZPL II", "Zebra EPL2"}));
    EXPECT_EQ(dpis, QStringList({"203 dpi", "300 dpi", "600 dpi"}));
    EXPECT_EQ(backFeeds, QStringList({"Padrão da impressora", "Ligado", "Desligado"}));
    t.cbEtqModelo->setCurrentText(QStringLiteral("Zebra ZPL II"));
    t.cbEtqDpi->setCurrentText(QStringLiteral("300 dpi"));
    // One more than a template may hold: the sixth click must leave the table at 5 rows, and 5 is
    // also the number of fields stored at the end.
    for (int i = 0; i < 6; ++i)
        t.btnAdicionarCampoClick();
    EXPECT_EQ(t.gridCampos->rowCount(), 5) << "sexto campo recusado";
    // The cells hold controls instead of text, a combo box for the field in column 0 and a spin
    // box in column 1, so values are set through cellWidget.
    static_cast<QComboBox*>(t.gridCampos->cellWidget(0, 0))->setCurrentText(QStringLiteral("DESCRIÇÃO"));
    static_cast<QSpinBox*>(t.gridCampos->cellWidget(0, 1))->setValue(2);
    t.btnVisualizarClick();
    EXPECT_EQ(t.preview->paineis.size(), 2u);
    QByteArray enviado;
    // Catches the bytes meant for the printer, which lets the test read the label language without
    // a device.
    t.impressora.enviar = [&](const QString&, const QByteArray& c) { enviado = c; };
    // The number of copies is free text. "abc" is no number, so one copy is printed: ^PQ is the
    // ZPL command for the quantity, and ^PQ1 is looked for below.
    t.pedirCopias = [] { return QStringLiteral("abc"); };
    // Printing comes before saving here, so it has to work from the template as it stands on the
    // screen.
    t.btnImprimirClick();
    EXPECT_TRUE(enviado.contains("^PQ1\n")) << enviado.toStdString();
    EXPECT_TRUE(enviado.contains("BATATA"));
    t.btnGravarEtiquetaClick();
    EXPECT_FALSE(t.editandoEtiqueta());
    EXPECT_EQ(t.gridEtiquetas->rowCount(), 1);
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM ETIQUETA_CAMPOS")).toInt(), 5);
    // The table keeps internal names and not the labels of the combo boxes: "Zebra ZPL II" becomes
    // etqZPLI and "300 dpi" becomes dpi300. The back feed was left untouched and is stored as
    // bfNone.
    EXPECT_EQ(
        escalar(QStringLiteral("SELECT MODELO || ' ' || DPI || ' ' || BACKFEED FROM ETIQUETAS")).toString(),
        QStringLiteral("etqZPLI dpi300 bfNone"));

    // Editing and leaving with Esc cancels the template's change; the screen stays open.
    t.btnAlterarEtiquetaClick();
    EXPECT_EQ(t.btnSair->text(), QStringLiteral("Esc | Cancelar"));
    t.edtEtqDescricao->setText(QStringLiteral("OUTRA"));
    // The answer is set before the key press, because the question is asked and answered while Esc
    // is being handled.
    mensagens.responderSim();
    QTest::keyClick(&t, Qt::Key_Escape);
    EXPECT_FALSE(t.editandoEtiqueta());
    EXPECT_EQ(t.btnSair->text(), QStringLiteral("Esc | Sair"));
    // The cancelled description must not have reached the table.
    EXPECT_EQ(escalar(QStringLiteral("SELECT DESCRICAO FROM ETIQUETAS")).toString(),
              QStringLiteral("GONDOLA"));

    QTest::keyClick(&t, Qt::Key_F10);
    EXPECT_EQ(t.result(), QDialog::Accepted) << "sem verificação fiscal";
}

// Gives the test's countries as one text, such as "9001=PAIS UM", so that a single comparison
// covers rows and names. The codes above 9000 are the ones the tests add. The order is fixed in
// the inner query because LIST promises none of its own, and no match gives an empty text.
QString paisesTeste(Conexao& c) {
    Consulta q(c,
               "SELECT LIST(CODIGO || '=' || NOME, ';') FROM (SELECT CODIGO, NOME FROM PAISES WHERE CODIGO > "
               "9000 ORDER BY CODIGO)");
    q.executar();
    return q.proximo() ? q.valor(0).toString() : QString();
}

// F10 on the backup tab writes a dated backup with its progress; on the restore tab it does nothing until a
// file is chosen, then asks (Não by default, naming the backup's date and the database) and on Sim puts the
// backup back and ends the program.
TEST_F(TelasAdminTest, BackupERestauracaoPelaTela) {
    ensureApplication();
    exec(QStringLiteral("INSERT INTO PAISES (CODIGO, NOME) VALUES (9001, 'PAIS UM')"));
    TfrmBackup tela(std::make_shared<BackupRestauracao>(conexao()), pastaPrograma());
    // A fixed clock makes the file name predictable: 16 December 2026, 04:10:03 becomes "16 12
    // 2026 04 10 03.fbk".
    tela.agora = [] { return QDateTime(QDate(2026, 12, 16), QTime(4, 10, 3)); };
    int encerrou = 0;
    tela.encerrarPrograma = [&] { ++encerrou; };
    tela.FormShow();
    tela.show();
    EXPECT_EQ(tela.windowTitle(), " Backup");
    EXPECT_EQ(tela.edtbanco->text(), conexao().banco());
    EXPECT_EQ(tela.arquivoDestino(), pastaPrograma() + "/backup/16 12 2026 04 10 03.fbk");

    // F10 acts on the tab in front: it writes a backup here and, after the switch to tab 1 below,
    // starts a restore.
    QTest::keyClick(&tela, Qt::Key_F10);
    EXPECT_TRUE(QFileInfo(tela.arquivoDestino()).isFile());
    // The progress has to reach the box as separate lines, with the success line last. More than
    // ten lines show that the tool's own progress is there and not just that closing line.
    const QStringList linhas = tela.Memo->toPlainText().split('\n');
    EXPECT_GT(linhas.size(), 10);
    EXPECT_EQ(linhas.last(), "Backup realizado com sucesso!");
    EXPECT_EQ(mensagens.textos(), QStringList{"Backup realizado com sucesso!"});
    EXPECT_TRUE(tela.BitBtn1->isEnabled());

    mensagens.limpar();
    tela.pgcBackup->setCurrentIndex(1);
    QTest::keyClick(&tela, Qt::Key_F10);
    EXPECT_EQ(mensagens.textos(), QStringList{"Escolha o arquivo de backup a restaurar!"})
        << "sem arquivo escolhido nada é restaurado, e a tela diz por quê";
    EXPECT_TRUE(tela.EdtPathRestore->isReadOnly()) << "no banco deste computador o arquivo é escolhido";
    EXPECT_TRUE(tela.BtnAbrirBackup->isVisible());
    mensagens.limpar();

    const QString arquivo = tela.arquivoDestino();
    // The chooser must start in the folder where the first tab has just put its backup.
    tela.escolherArquivo = [&](const QString& pasta) {
        EXPECT_EQ(pasta, QDir(pastaPrograma()).filePath("backup"));
        return arquivo;
    };
    tela.BtnAbrirBackupClick();
    // Changed after the backup was written, so the name tells the two states apart: "MUDOU" while
    // the current data stand, "PAIS UM" once the backup is back.
    exec(QStringLiteral("UPDATE PAISES SET NOME = 'MUDOU' WHERE CODIGO = 9001"));
    {
        // Gives the file the same moment as its name, so both agree on 16/12/2026 04:10, the date
        // the question has to show.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2026, 12, 16), QTime(4, 10, 3)),
                                  QFileDevice::FileModificationTime));
    }
    const QString pergunta =
        "Restaurar o backup de 16/12/2026 04:10 (16 12 2026 04 10 03.fbk)?\r\nO banco de "
        "dados " +
        conexao().banco() + " será substituído e os dados atuais serão perdidos!";

    // Não, the default button, restores nothing and keeps the program open.
    QTest::keyClick(&tela, Qt::Key_F10);
    // No answer was set, so the question comes back as Não. What follows checks that nothing
    // happened: the row is unchanged, the progress box is empty and the program is still open.
    ASSERT_EQ(mensagens.mostradas().size(), 1);
    EXPECT_EQ(mensagens.mostradas().first().tipo, Mensagens::Tipo::Confirmacao);
    EXPECT_TRUE(mensagens.mostradas().first().naoPadrao);
    EXPECT_EQ(mensagens.textos(), QStringList{pergunta});
    EXPECT_EQ(paisesTeste(conexao()), "9001=MUDOU");
    EXPECT_EQ(encerrou, 0);
    EXPECT_TRUE(tela.MemoRestore->toPlainText().isEmpty());
    EXPECT_TRUE(tela.BitBtn1->isEnabled());

    mensagens.limpar();
    mensagens.responderSim();
    QTest::keyClick(&tela, Qt::Key_F10);
    // The order is part of the rule: the question comes first, then the warning to close the other
    // terminals, which is of use only before the restore starts, and last the result.
    EXPECT_EQ(mensagens.textos(),
              (QStringList{
                  pergunta, "Se o sistema for utilizado em rede, feche todos os terminais!",
                  "Restauração efetuada com sucesso!\r\nSistema será fechado para efetivar as alterações!"}));
    EXPECT_EQ(tela.MemoRestore->toPlainText(), "Restauração do backup efetuada com sucesso!");
    EXPECT_EQ(encerrou, 1);
    // Read through the same connection that was open before, so it must be usable again on the
    // restored database.
    EXPECT_EQ(paisesTeste(conexao()), "9001=PAIS UM");
}

// On a server connection the server writes and reads the backup files on its own disks: the backup's message
// names the computer that holds the file, the restore takes the server's path as typed (a chooser would
// browse this computer) and F10 without it says so.
TEST_F(TelasAdminTest, BackupERestauracaoNoServidorPeloCaminhoDigitado) {
    ensureApplication();
    exec(QStringLiteral("INSERT INTO PAISES (CODIGO, NOME) VALUES (9001, 'PAIS UM')"));
    // Closed first, so that the database file is not in use while it is copied for the server.
    conexao().desconectar();
    ServidorFirebird servidor;
    const QString banco = servidor.copiarBanco(caminhoBanco(), "loja.fdb");
    servidor.iniciar();
    // From here on the test uses this connection to the server's copy. The fixture's own
    // connection stays closed, so its exec and escalar helpers are not used and the queries name
    // caixa explicitly.
    Conexao caixa(QStringLiteral("caixa"));
    servidor.configurar(caixa, banco);
    caixa.conectar();
    TfrmBackup tela(std::make_shared<BackupRestauracao>(caixa), pastaPrograma());
    tela.agora = [] { return QDateTime(QDate(2026, 12, 16), QTime(4, 10, 3)); };
    int encerrou = 0;
    tela.encerrarPrograma = [&] { ++encerrou; };
    tela.FormShow();
    tela.show();

    // The same action as on a local database, but the message now adds the file's path and the
    // computer that holds it, since the user won't find it on this one.
    QTest::keyClick(&tela, Qt::Key_F10);
    EXPECT_EQ(mensagens.textos(), QStringList{"Backup realizado com sucesso!\r\nArquivo: " +
                                              tela.arquivoDestino() + ", no computador servidor 127.0.0.1"});

    mensagens.limpar();
    tela.pgcBackup->setCurrentIndex(1);
    // The reverse of the local case: the path can be typed and the button that browses this
    // computer is gone.
    EXPECT_FALSE(tela.EdtPathRestore->isReadOnly());
    EXPECT_FALSE(tela.BtnAbrirBackup->isVisible());
    QTest::keyClick(&tela, Qt::Key_F10);
    EXPECT_EQ(mensagens.textos(),
              QStringList{"Informe o caminho do arquivo de backup no computador servidor 127.0.0.1!"});
    EXPECT_EQ(encerrou, 0);

    const QString noServidor = servidor.pasta() + "/16 12 2026 04 10 03.fbk";
    // Moved to another folder, so the restore can succeed only with the path typed below and not
    // with one remembered from the backup.
    ASSERT_TRUE(QFile::rename(tela.arquivoDestino(), noServidor));
    caixa.executar("UPDATE PAISES SET NOME = 'MUDOU' WHERE CODIGO = 9001");
    mensagens.limpar();
    mensagens.responderSim();
    tela.EdtPathRestore->setFocus();
    // Sent as key presses and not set directly: a read-only box would ignore them and the restore
    // would stop for lack of a path.
    QTest::keyClicks(tela.EdtPathRestore, noServidor);
    QTest::keyClick(&tela, Qt::Key_F10);
    // The question names the bare file, the server and the server's own path of the database, not
    // the path of the copy's origin.
    EXPECT_EQ(mensagens.textos(),
              (QStringList{"Restaurar o backup de 16/12/2026 04:10 (16 12 2026 04 10 03.fbk, no computador "
                           "servidor 127.0.0.1)?\r\nO banco de dados " +
                               banco + " será substituído e os dados atuais serão perdidos!",
                           "Se o sistema for utilizado em rede, feche todos os terminais!",
                           "Restauração efetuada com sucesso!\r\nSistema será fechado para efetivar as "
                           "alterações!"}));
    EXPECT_EQ(encerrou, 1);
    EXPECT_EQ(paisesTeste(caixa), "9001=PAIS UM");
    // Ends the session while the server is still running; the server object goes only when the
    // test returns.
    caixa.desconectar();
}

// A backup that did not run or failed never says it succeeded; the failure shows the server's whole message.
TEST_F(TelasAdminTest, BackupQueNaoRodaOuFalhaNaoDizSucesso) {
    ensureApplication();
    TfrmBackup tela(std::make_shared<BackupRestauracao>(conexao()), pastaPrograma());
    // No destination at all: the window has to stop by itself, before the backup tool is started.
    tela.Edit2->clear();
    tela.BitBtn1Click();
    EXPECT_EQ(mensagens.textos(),
              QStringList{"Backup não realizado: informe a origem e o destino do backup!"});
    EXPECT_FALSE(tela.Memo->toPlainText().contains("sucesso"));

    mensagens.limpar();
    // The destination is the folder in the combo box joined with this text, so the path is made
    // relative to that folder. Its directory "nao" does not exist, which makes the backup tool
    // fail at opening the file.
    tela.Edit2->setText(QDir(tela.ComboBox1->currentText()).relativeFilePath(pastaPrograma() + "/nao/x.fbk"));
    tela.BitBtn1Click();
    ASSERT_EQ(mensagens.textos().size(), 1);
    // The middle of the message is the engine's own text, so only the fixed beginning, the fixed
    // end and the file name are compared.
    const QString m = mensagens.textos().first();
    EXPECT_TRUE(m.startsWith("Erro ao efetuar o backup.\r\nErro informado: ")) << m.toStdString();
    EXPECT_TRUE(m.contains("x.fbk")) << m.toStdString();
    EXPECT_TRUE(m.endsWith("\r\nEntre em contato com o suporte técnico!")) << m.toStdString();
    EXPECT_FALSE(tela.Memo->toPlainText().contains("sucesso"));
    // A failure must give the button back, so that the user can correct the path and try again.
    EXPECT_TRUE(tela.BitBtn1->isEnabled());
}

// A verbose backup that fails after thousands of progress lines shows the last lines with the reason; the
// day's log keeps gbak's whole output. A stand-in gbak writes them as the real one does.
TEST_F(TelasAdminTest, BackupQueFalhaMostraAsUltimasLinhasELogGuardaTudo) {
    ensureApplication();
    const QString gbak = pastaPrograma() + "/gbak-longo.sh";
    QFile f(gbak);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The script prints 3466 progress lines, T0 to T3465, then three lines for the error, and ends
    // with status 1. The status marks the failure, and the reason stands only in the last lines of
    // the output.
    f.write("#!/bin/sh\ni=0\nwhile [ $i -lt 3466 ]; do echo \"gbak:writing data for table T$i\"; "
            "i=$((i+1)); done\necho 'gbak: ERROR:I/O error during \"write\" operation for file \"x.fbk\"'\n"
            "echo 'gbak: ERROR:    No space left on device'\necho 'gbak:Exiting before completion due to "
            "errors'\nexit 1\n");
    // Closed before use: the text has to be on disk, and Linux refuses to run a file that is still
    // open for writing.
    f.close();
    // Without the execute permission the program could not be started, and the test would see a
    // different failure.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The second argument names the backup program to run in place of the default one.
    TfrmBackup tela(std::make_shared<BackupRestauracao>(conexao(), gbak), pastaPrograma());
    QTest::keyClick(&tela, Qt::Key_F10);
    ASSERT_EQ(mensagens.textos().size(), 1);
    const QString m = mensagens.textos().first();
    // The box must stay readable: fewer than 20 line breaks out of almost 3500 lines. T3465 and
    // the reason belong to the tail that is kept, T3000 to the part that is cut.
    EXPECT_LT(m.count('\n'), 20) << m.toStdString();
    EXPECT_TRUE(m.contains("No space left on device")) << m.toStdString();
    EXPECT_TRUE(m.contains("T3465")) << m.toStdString();
    EXPECT_FALSE(m.contains("T3000\n")) << m.toStdString();
    // The log lies in the log folder under the program's own and is named after the day. The very
    // first line, T0, is the proof that nothing was cut from the output there.
    QFile log(QDir(pastaPrograma()).filePath("log/" + nomeArquivoLogDiario(QDate::currentDate())));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString registrado = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(registrado.contains("writing data for table T0\n")) << "a saída inteira fica no log";
    EXPECT_TRUE(registrado.contains("No space left on device"));
    EXPECT_TRUE(tela.BitBtn1->isEnabled());
}

// The first-run window's results: -1 closed, 0 and 1 the choices, 2 the restore whether it ran, failed or
// found no file; "No" to the question keeps the window open.
TEST_F(TelasAdminTest, PrimeirosPassosResultados) {
    ensureApplication();
    exec(QStringLiteral("INSERT INTO PAISES (CODIGO, NOME) VALUES (9001, 'PAIS UM')"));
    const QString backup = pastaPrograma() + "/primeiro.fbk";
    // Taken once, while the country is still called "PAIS UM". The loop renames it at the start of
    // each case, so the name at the end shows whether a restore took place.
    BackupRestauracao(conexao()).backup(backup);
    const QString lixo = pastaPrograma() + "/lixo.fbk";
    {
        // This file exists but is no backup, so it reaches the restore and fails there; the blank
        // path of another case stands for a file that isn't found.
        QFile f(lixo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("nada");
    }
    const QString sucesso =
        "Recuperação realizada com sucesso!\r\nO sistema será fechado para efetivar as alterações!";
    const QString aviso = "Se o sistema for utilizado em rede, feche todos os terminais!";
    // In the table, tag is the expected result code and fechou tells whether the window closed as
    // accepted. The two are independent: answering no to the restore leaves code 2 with the window
    // still open.
    struct Caso {
        const char* nome;
        int opcao;       // -1: closed without "Concluir"
        int resposta;    // 0 no, 1 yes
        QString arquivo; // chosen in the dialog
        int tag;
        bool fechou;
        QStringList textos; // after the question
    } casos[] = {
        {"fechada", -1, 0, {}, -1, false, {}},
        {"empresa", 0, 0, {}, 0, true, {}},
        {"rede", 1, 0, {}, 1, true, {}},
        {"restaurar, não", 2, 0, {}, 2, false, {}},
        {"restaurar, sem arquivo",
         2,
         1,
         "  ",
         2,
         true,
         {aviso, "Arquivo de backup não foi encontrado! O sistema será fechado"}},
        {"restaurar, arquivo inválido",
         2,
         1,
         lixo,
         2,
         true,
         {aviso, "Erro ao executar a recuperação dos dados!\r\nEntre em contato com o suporte técnico."}},
        {"restaurar", 2, 1, backup, 2, true, {aviso, sucesso}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Repeated for each case, so that a restore in one cannot decide the outcome of the next.
        exec(QStringLiteral("UPDATE PAISES SET NOME = 'MUDOU' WHERE CODIGO = 9001"));
        mensagens.limpar();
        // A new window for each case, because the result code and the chosen option stay with the
        // object.
        TFrmConfInicial conf;
        conf.pastaBackup = pastaPrograma() + "/backup";
        // Errors are not caught here: with the invalid file the restore throws, and it is the
        // window that has to turn this into its message.
        conf.restaurar = [this](const QString& a) { BackupRestauracao(conexao()).restaurar(a); };
        conf.escolherArquivo = [&](const QString& pasta) {
            EXPECT_EQ(pasta, pastaPrograma() + "/backup");
            return c.arquivo;
        };
        conf.show();
        EXPECT_EQ(conf.paginas->currentIndex(), 0);
        conf.btnAvancarClick();
        EXPECT_EQ(conf.paginas->currentIndex(), 1);
        EXPECT_EQ(conf.RgConfiguracao->checkedId(), 0);
        // For the first case nothing is pressed, which checks the values a window has when it is
        // simply closed: code -1 and not accepted.
        if (c.opcao >= 0) {
            conf.RgConfiguracao->button(c.opcao)->setChecked(true);
            if (c.opcao == 0) { // registering a company asks for the receipt kind and the tax regime
                conf.cbTipoAplicativo->setCurrentIndex(0);
                conf.cbRegime->setCurrentIndex(0);
            }
            if (c.opcao == 2)
                mensagens.responder(c.resposta ? Mensagens::Resposta::Sim : Mensagens::Resposta::Nao);
            conf.btnConcluirClick();
        }
        EXPECT_EQ(conf.Tag, c.tag);
        EXPECT_EQ(conf.result() == QDialog::Accepted, c.fechou);
        QStringList textos = mensagens.textos();
        // Only the restore asks a question. Its text is taken off so that the table can list just
        // what follows it; the other cases expect no message at all.
        if (c.opcao == 2)
            textos.removeFirst(); // the question
        EXPECT_EQ(textos, c.textos);
        // The connection has to be open again after every outcome, a failed restore included; the
        // next round starts with an update on it.
        EXPECT_TRUE(conexao().db().isOpen());
        EXPECT_EQ(paisesTeste(conexao()), c.textos.endsWith(sucesso) ? "9001=PAIS UM" : "9001=MUDOU");
    }
}

// Terminals: the model sets speed and code page; a cashier's NFC-e series taken by another cashier is refused
// by F10 and by Esc, which then keeps the screen open or drops the edits as the user answers; a good save
// writes the row (keeping its TEF client) and restarts the program.
TEST_F(TelasAdminTest, TerminaisSerieRepetidaRecusadaTambemNoEsc) {
    ensureApplication();
    exec(QStringLiteral("DELETE FROM VENDAS_TERMINAIS"));
    exec(QStringLiteral("DELETE FROM VENDAS_PARAMETROS"));
    exec(
        QStringLiteral("INSERT INTO VENDAS_PARAMETROS (EMPRESA, TIPO_APLICATIVO, UF) VALUES (1, 'N', 'PR')"));
    // Each entry supplies the name and the series, the rest is equal. CAIXA1 holds series 1 and
    // CAIXA2 series 2, so giving CAIXA2 a 1 creates the clash.
    for (const char* linha : {"'CAIXA1', '1'", "'CAIXA2', '2'"})
        exec(QStringLiteral(
                 "INSERT INTO VENDAS_TERMINAIS (NOME, SERIE, IP, EMPRESA_ATIVA, EH_CAIXA, PDV, "
                 "NUMERACAO_INICIAL, NVIAS, TEF_GERENCIADOR, MODELO, PORTA, VELOCIDADE) VALUES (%1, "
                 "'10.0.0.1', 1, 'S', 'S', 1, 1, 3, 'EPSON', '/dev/usb/lp0', 115200)")
                 .arg(QLatin1String(linha)));
    // Reads the series from the table and not from the screen, which tells edits that were only
    // typed from edits that were saved.
    const auto serie = [this] {
        return escalar(QStringLiteral("SELECT SERIE FROM VENDAS_TERMINAIS WHERE NOME = 'CAIXA2'")).toString();
    };
    int reinicios = 0;
    {
        // This window goes away at the end of the block, and the one opened after it loads the row
        // afresh.
        TfrmTerminais tela(std::make_shared<Terminais>(conexao(), 1), QStringLiteral("CAIXA2"),
                           pastaPrograma(), nullptr, nullptr);
        tela.reiniciarPrograma = [&] { ++reinicios; };
        tela.show();
        EXPECT_EQ(tela.terminalAtual(), "CAIXA2");
        EXPECT_TRUE(tela.grpNFCe->isVisibleTo(&tela));
        EXPECT_FALSE(tela.pgcTerminais->isTabVisible(1)) << "SAT só para SAT/MF-e";
        auto* modelo = static_cast<QComboBox*>(tela.campo("MODELO"));
        // Choosing the printer model has to fill in the speed and the code page that go with it.
        modelo->setCurrentText(QStringLiteral("DARUMA"));
        emit modelo->activated(modelo->currentIndex());
        EXPECT_EQ(static_cast<QComboBox*>(tela.campo("VELOCIDADE"))->currentText(), "115200");
        EXPECT_EQ(static_cast<QComboBox*>(tela.campo("PAGINA_CODIGO"))->currentText(), "pc1252");

        static_cast<QLineEdit*>(tela.campo("SERIE"))->setText(QStringLiteral("1"));
        QTest::keyClick(&tela, Qt::Key_F10);
        EXPECT_EQ(mensagens.textos(), QStringList{"Série 1 da NFCe já associada a outro terminal CAIXA1!"});
        EXPECT_EQ(reinicios, 0);

        mensagens.limpar();
        // The first Esc is answered with Não, which keeps the window and the typed 1. The second
        // is answered with Sim, which closes it and drops the edit.
        mensagens.responderNao();
        QTest::keyClick(&tela, Qt::Key_Escape);
        EXPECT_TRUE(tela.isVisible()) << "Não: a tela fica com as alterações";
        EXPECT_EQ(static_cast<QLineEdit*>(tela.campo("SERIE"))->text(), "1");
        mensagens.responderSim();
        QTest::keyClick(&tela, Qt::Key_Escape);
        EXPECT_FALSE(tela.isVisible());
        // The messages were cleared before the first Esc only, so the count covers both: the
        // refusal appears on each attempt, 2 in all.
        EXPECT_EQ(mensagens.textos().count("Série 1 da NFCe já associada a outro terminal CAIXA1!"), 2);
        EXPECT_EQ(serie(), "2") << "nada gravado sem passar pelas verificações";
    }
    TfrmTerminais tela(std::make_shared<Terminais>(conexao(), 1), QStringLiteral("CAIXA2"), pastaPrograma(),
                       nullptr, nullptr);
    tela.reiniciarPrograma = [&] { ++reinicios; };
    tela.show();
    // Series 3 is free, so the same F10 that was refused for series 1 now saves and restarts once.
    static_cast<QLineEdit*>(tela.campo("SERIE"))->setText(QStringLiteral("3"));
    mensagens.limpar();
    QTest::keyClick(&tela, Qt::Key_F10);
    EXPECT_EQ(reinicios, 1) << mensagens.textos().join('|').toStdString();
    EXPECT_EQ(serie(), "3");
    // Saving must write back the client number that the row already had, 3, and not reset it.
    EXPECT_EQ(
        escalar(QStringLiteral("SELECT TEF_GERENCIADOR FROM VENDAS_TERMINAIS WHERE NOME = 'CAIXA2'")).toInt(),
        3);

    // The test page needs a printer: without one it says so.
    mensagens.limpar();
    tela.btnTesteClick();
    EXPECT_EQ(mensagens.textos(), QStringList{"Erro ao imprimir!"});
}

// The SAT page of a SAT shop: a maker's library outside the allowed folders is refused by "Consultar" in one
// message naming the allowed folders and how to add one; chosen with the page's button, its folder is allowed
// (in the settings the sale reads) and the same "Consultar" fills and keeps the device's serial number.
TEST_F(TelasAdminTest, TerminaisBibliotecaDoSatEscolhidaPermiteSuaPasta) {
    ensureApplication();
    // This receipt kind and state make the SAT page visible; with the other kind the tab is
    // hidden, as the test before checks.
    umTerminal("S", "SP");
    const QString ini = pastaPrograma() + QStringLiteral("/Configuracoes.ini");
    // The allowed folders are kept in this file. A copy left behind could already allow the folder
    // and spoil the first refusal, so it is removed before the test and, by the guard, after it.
    QFile::remove(ini);
    const auto semIni = qScopeGuard([ini] { QFile::remove(ini); });
    const QString pastaLib = pastaPrograma() + QStringLiteral("/fabricante");
    // The folder and the library both get mode 0755 explicitly, so their permissions don't depend
    // on the umask of the process.
    ASSERT_TRUE(QDir().mkpath(pastaLib));
    ::chmod(QFile::encodeName(pastaLib).constData(), 0755);
    const QString lib = pastaLib + QStringLiteral("/libsat.so");
    QFile::remove(lib);
    ASSERT_TRUE(QFile::copy(QStringLiteral(FAKE_SAT_DIR "/fake_sat_completa.so"), lib));
    ::chmod(QFile::encodeName(lib).constData(), 0755);
    // Loading a file that is already loaded gives the same instance, so a reply programmed through
    // this handle is the one the window's own call receives. It must be the copy at this path, not
    // the file it was copied from. The guard is declared before the window, so the handle is
    // closed after the window is gone.
    void* controle = ::dlopen(QFile::encodeName(lib).constData(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(controle, nullptr);
    const auto fechar = qScopeGuard([controle] { ::dlclose(controle); });
    // The fields are separated by bars. The test later finds 10000 and the text after it in the
    // message, and 900004019 as the serial number.
    reinterpret_cast<void (*)(const char*, const char*)>(::dlsym(controle, "FakeSat_Programar"))(
        "ConsultarStatusOperacional",
        "$S|10000|Resposta com Sucesso.|0000||900004019|DHCP|10.0.0.5|00:11:22:33:44:55|255.255.255.0|"
        "10.0.0.1|8.8.8.8|8.8.4.4|CONECTADO|ALTO|4 GB|120 MB|20240510143000|01.00.00|0.08|000123|L1|L2|"
        "20240510143000|20240510150000|20230101000000|20280101000000|0");

    TfrmTerminais tela(std::make_shared<Terminais>(conexao(), 1), QStringLiteral("CAIXA1"), pastaPrograma(),
                       nullptr, dispositivoSatComponente(conexao(), 1, pastaPrograma()));
    tela.reiniciarPrograma = [] {};
    tela.show();
    ASSERT_TRUE(tela.pgcTerminais->isTabVisible(1));
    tela.pgcTerminais->setCurrentIndex(1);
    auto* caminho = static_cast<QLineEdit*>(tela.campo("CAMINHO_SAT_DLL"));
    // Written straight into the box, without the page's button, so the folder has not been allowed
    // and the library must be refused.
    caminho->setText(lib);
    mensagens.limpar();
    QTest::mouseClick(tela.btnConsultar, Qt::LeftButton);
    // One message, not several: the test goes on to read the first one, hence the fatal check.
    ASSERT_EQ(mensagens.textos().size(), 1) << mensagens.textos().join('|').toStdString();
    EXPECT_TRUE(mensagens.textos()[0].startsWith(
        QStringLiteral("A biblioteca do SAT está fora das pastas permitidas: ") + lib +
        QStringLiteral("\r\nPastas permitidas: /usr/lib/sat; /usr/local/lib/sat; /opt/sat\r\n")))
        << mensagens.textos()[0].toStdString();
    EXPECT_FALSE(mensagens.textos()[0].contains(QLatin1String("OrtaSAT")));
    EXPECT_TRUE(escalar(QStringLiteral("SELECT NUMERO_SERIE_SAT FROM VENDAS_TERMINAIS WHERE NOME = 'CAIXA1'"))
                    .isNull());

    // Emptied first, so that the path found after the click can come only from the button.
    caminho->clear();
    tela.escolherBiblioteca = [lib](const QString&) { return lib; };
    QTest::mouseClick(tela.btnDll, Qt::LeftButton);
    EXPECT_EQ(caminho->text(), lib);
    EXPECT_TRUE(
        pos_fiscal::instalacaoSatDoPrograma(pastaPrograma()).politica.PastasPermitidas.contains(pastaLib));
    mensagens.limpar();
    QTest::mouseClick(tela.btnConsultar, Qt::LeftButton);
    // The same query that was refused a moment ago now passes, and the only difference is the
    // folder allowed by the button.
    EXPECT_EQ(mensagens.textos(),
              QStringList{QStringLiteral("10000-Resposta com Sucesso.\rEstado de Operação: DESBLOQUEADO")});
    // Both values are in the table although F10 was not pressed: the query itself stores the
    // serial number and the library's path.
    EXPECT_EQ(escalar(QStringLiteral("SELECT NUMERO_SERIE_SAT FROM VENDAS_TERMINAIS WHERE NOME = 'CAIXA1'"))
                  .toString(),
              QStringLiteral("900004019"));
    EXPECT_EQ(escalar(QStringLiteral("SELECT CAMINHO_SAT_DLL FROM VENDAS_TERMINAIS WHERE NOME = 'CAIXA1'"))
                  .toString(),
              lib);
}

// Terminals handed the program's restart, as the menu opens them: the save restarts through it, as the
// settings screen does, where it used to say so and restart nothing.
TEST_F(TelasAdminTest, TerminaisGravadosReiniciamPeloPrograma) {
    ensureApplication();
    umTerminal("N", "PR");
    int reinicios = 0;
    // The callback changes the local counter by reference, and the window gets a copy of the
    // callback; the counter is declared first, so it outlives both.
    const ReinicioPrograma programa{[&] { ++reinicios; }};
    TfrmTerminais tela(std::make_shared<Terminais>(conexao(), 1), QStringLiteral("CAIXA1"), pastaPrograma(),
                       nullptr, nullptr);
    tela.reiniciarPrograma = programa.reiniciar;
    tela.show();
    QTest::keyClick(&tela, Qt::Key_F10);
    EXPECT_EQ(reinicios, 1) << mensagens.textos().join('|').toStdString();
    // A save that restarts the program also closes the window.
    EXPECT_FALSE(tela.isVisible());
}

// A terminal for a computer that has not run the program yet: Ins asks its name (a taken one is refused and
// asked again), the new row goes through the save checks like any other and is written with printer kind
// "1"; a new row left with Esc whose checks fail is dropped, and a cancelled name adds nothing.
TEST_F(TelasAdminTest, TerminalIncluidoPelaTela) {
    ensureApplication();
    umTerminal("N", "PR");
    // Types each name in turn in the name window and presses Enter after each.
    const auto digitarNome = [this](auto... nomes) {
        // One step covers all the names, because a refused name leaves the same window open for
        // the next. The names are captured by value: the step runs later, when the key opens the
        // window, after this helper has returned.
        passos.push_back([=](QDialog& d) {
            ASSERT_EQ(d.objectName(), "frmNovoTerminal");
            auto* e = d.findChild<QLineEdit*>(QStringLiteral("edtNome"));
            ASSERT_NE(e, nullptr);
            d.show(); // as exec() shows it: Enter presses the default button of a shown window
            // The box is cleared for each name, so that a refused one left in it does not become
            // part of the next.
            for (const char* nome : {nomes...}) {
                e->setFocus();
                e->clear();
                QTest::keyClicks(e, QString::fromUtf8(nome));
                QTest::keyClick(e, Qt::Key_Return);
            }
            EXPECT_FALSE(d.isVisible()) << "a janela fechou com um nome aceito";
        });
    };
    // Counts the stored rows, 0 or 1, to tell a terminal that exists only on the screen from one
    // that was saved.
    const auto linhas = [this](const char* nome) {
        return escalar(QStringLiteral("SELECT COUNT(*) FROM VENDAS_TERMINAIS WHERE NOME = '%1'")
                           .arg(QLatin1String(nome)))
            .toInt();
    };
    int reinicios = 0;
    {
        TfrmTerminais tela(std::make_shared<Terminais>(conexao(), 1), QStringLiteral("CAIXA1"),
                           pastaPrograma(), nullptr, nullptr);
        tela.reiniciarPrograma = [&] { ++reinicios; };
        tela.show();
        // Cancelled: nothing appended.
        passos.push_back([](QDialog& d) { d.reject(); });
        QTest::keyClick(&tela, Qt::Key_Insert);
        EXPECT_EQ(tela.terminalAtual(), "CAIXA1");
        EXPECT_EQ(tela.grdTerminais->count(), 1);

        // A taken name is refused and the window stays for another; one accepted without a name adds nothing.
        passos.push_back([](QDialog& d) { d.accept(); });
        QTest::keyClick(&tela, Qt::Key_Insert);
        EXPECT_EQ(tela.grdTerminais->count(), 1);
        // The first name is taken and refused; the second is accepted without its surrounding
        // blanks, so the list shows "CAIXA3".
        digitarNome("CAIXA1", "  CAIXA3 ");
        QTest::keyClick(&tela, Qt::Key_Insert);
        EXPECT_TRUE(passos.empty());
        EXPECT_EQ(mensagens.textos(), QStringList{"Terminal CAIXA1 já cadastrado!"});
        EXPECT_EQ(tela.terminalAtual(), "CAIXA3");
        EXPECT_EQ(tela.grdTerminais->count(), 2);
        EXPECT_EQ(tela.grdTerminais->currentItem()->text(), "CAIXA3");
        // The printer kind is preset for a new terminal: the screen shows "Papel A4" and the table
        // will hold "1".
        EXPECT_EQ(static_cast<QComboBox*>(tela.campo("TIPOIMPRESSORA"))->currentText(), "Papel A4");
        EXPECT_EQ(linhas("CAIXA3"), 0) << "gravado só pelo F10";

        // A new row gets no series by itself, so the first F10 stops there. With series 1 and the
        // cashier box checked it then clashes with CAIXA1, and only series 2 passes.
        mensagens.limpar();
        QTest::keyClick(&tela, Qt::Key_F10);
        EXPECT_EQ(mensagens.textos(), QStringList{"Digite uma série válida para NFCe!"});
        QTest::keyClicks(tela.campo("SERIE"), QStringLiteral("1"));
        QTest::keyClicks(tela.campo("NUMERACAO_INICIAL"), QStringLiteral("1"));
        QTest::keyClicks(tela.campo("NVIAS"), QStringLiteral("1"));
        static_cast<QCheckBox*>(tela.campo("EH_CAIXA"))->setChecked(true);
        mensagens.limpar();
        QTest::keyClick(&tela, Qt::Key_F10);
        EXPECT_EQ(mensagens.textos(), QStringList{"Série 1 da NFCe já associada a outro terminal CAIXA1!"});
        EXPECT_EQ(linhas("CAIXA3"), 0);
        auto* serie = static_cast<QLineEdit*>(tela.campo("SERIE"));
        // Without clearing, the 2 would be added to the 1 already there and the series would
        // become 12.
        serie->clear();
        QTest::keyClicks(serie, QStringLiteral("2"));
        mensagens.limpar();
        QTest::keyClick(&tela, Qt::Key_F10);
        EXPECT_EQ(reinicios, 1) << mensagens.textos().join('|').toStdString();
    }
    // The test filled in the series, the first number, the copies and the cashier box. The printer
    // kind 1, the S for PDV and the company 1 come from the values the screen gives a new row.
    EXPECT_EQ(escalar(QStringLiteral("SELECT TIPOIMPRESSORA || '|' || SERIE || '|' || PDV || '|' || "
                                     "EH_CAIXA || '|' || EMPRESA_ATIVA FROM VENDAS_TERMINAIS WHERE NOME = "
                                     "'CAIXA3'"))
                  .toString(),
              "1|2|S|S|1");

    // A new row whose checks fail, left with Esc and dropped: nothing written.
    TfrmTerminais tela(std::make_shared<Terminais>(conexao(), 1), QStringLiteral("CAIXA1"), pastaPrograma(),
                       nullptr, nullptr);
    tela.show();
    digitarNome("CAIXA4");
    tela.btnIncluir->click();
    EXPECT_EQ(tela.terminalAtual(), "CAIXA4");
    mensagens.limpar();
    // Sim agrees to drop the new row. The message about the series shows that Esc ran the save
    // checks first.
    mensagens.responderSim();
    QTest::keyClick(&tela, Qt::Key_Escape);
    EXPECT_FALSE(tela.isVisible());
    EXPECT_TRUE(mensagens.mostrou("Digite uma série válida para NFCe!"))
        << mensagens.textos().join('|').toStdString();
    EXPECT_EQ(linhas("CAIXA4"), 0);
}

// The maintenance windows: a cancelled or wrongly named archive imports nothing; the export writes the
// archive; the reset without a supervisor deletes nothing and asks nothing; the script offers the backup
// first and reports the engine's error; the release notes are there.
TEST_F(TelasAdminTest, JanelasDeManutencao) {
    ensureApplication();
    exec(QStringLiteral(
        "INSERT INTO EMPRESA (CODIGO, TIPO, RAZAO, FANTASIA, CNPJ, IE, ENDERECO, BAIRRO, CIDADE, UF, "
        "CEP, FONE, FUNDACAO) VALUES (1, 'JURÍDICA', 'LOJA', 'LOJA', '11222333000181', 'ISENTO', "
        "'RUA', 'CENTRO', 'CURITIBA', 'PR', '80010000', '41', CURRENT_DATE)"));
    // The export works for the session's company, whose CNPJ, 11222333000181, names the folder
    // checked below.
    contexto->sessao().empresa = 1;
    TfrmExportImportDados janela(*contexto);
    // Button 1 is the import and button 0 the export; the test switches between them several
    // times.
    janela.opcao->button(1)->setChecked(true);
    // Answers for the file chooser, taken one at a time: an empty one for a cancelled dialog, then
    // a name that the import does not accept. takeFirst needs an entry, so the list is refilled
    // before each further import.
    QStringList escolhas{QString(), QStringLiteral("/tmp/Cadastros.zip")};
    janela.escolherArquivo = [&](const QString&) { return escolhas.takeFirst(); };
    // From here to the end of the test, questions without an answer of their own are answered with
    // Sim, the question before the deletion of sales included.
    mensagens.confirmacaoPadrao = Mensagens::Resposta::Sim;
    janela.btnIniciarClick();
    // The cancelled chooser ends the import in silence: only the warning and the question were
    // shown.
    EXPECT_EQ(mensagens.textos(),
              (QStringList{"ATENÇÂO! Realize um backup ou cópia de segurança da base de dados",
                           "Tem certeza que deseja importar os dados de cadastros?"}));
    mensagens.limpar();
    janela.btnIniciarClick();
    EXPECT_TRUE(mensagens.mostrou("Arquivo cadastros.zip não encontrado!"))
        << mensagens.textos().join('|').toStdString();
    mensagens.limpar();
    janela.opcao->button(0)->setChecked(true);
    janela.btnIniciarClick();
    EXPECT_TRUE(mensagens.mostrou("Dados exportados com sucesso!"))
        << mensagens.textos().join('|').toStdString();
    EXPECT_TRUE(QFile::exists(pastaExportacao(ortaga::pastaPrograma(), "11222333000181") + "/cadastros.zip"));

    // An archive without products says why nothing came in; one that claims gigabytes is refused with the
    // reason before it is read.
    const QString pasta = pastaPrograma() + "/importar";
    // The archive is well formed but holds none of the three files that the import looks for, so
    // the message has to name them.
    zipar(pasta + "/cadastros.zip", {{"grupos.json", "{}"}});
    escolhas = QStringList{pasta + "/cadastros.zip"};
    janela.opcao->button(1)->setChecked(true);
    mensagens.limpar();
    QTest::mouseClick(janela.btnIniciar, Qt::LeftButton);
    EXPECT_TRUE(mensagens.mostrou("Dados não foram importados!\rO arquivo não traz produtos.json, "
                                  "produto_composicao.json nem produto_grade.json."))
        << mensagens.textos().join('|').toStdString();
    zipar(pasta + "/cadastros.zip", {{"produtos.json", "{}"}});
    // Only the declared size is altered; the entry itself stays tiny. 3000 shifted left by 20 bits
    // is 3000 MB in bytes, 3145728000, which fits an unsigned 32-bit number but not a signed one,
    // hence the u.
    declararTamanho(pasta + "/cadastros.zip", "produtos.json", 3000u << 20);
    escolhas = QStringList{pasta + "/cadastros.zip"};
    mensagens.limpar();
    QTest::mouseClick(janela.btnIniciar, Qt::LeftButton);
    EXPECT_TRUE(
        mensagens.mostrou("Erro ao importar os dados!\rO arquivo cadastros.zip foi recusado: a entrada "
                          "\"produtos.json\" tem 3000 MB descompactada, acima do limite de 256 MB."))
        << mensagens.textos().join('|').toStdString();

    // The import runs off the window's thread, on a connection of its own: while it waits on a row this
    // connection holds, a timer of the window's thread runs, sees it going on, and lets the row go.
    exec("UPDATE OR INSERT INTO GRUPO (CODIGO, EMPRESA, DESCRICAO, ATIVO) VALUES (1, 1, 'G', 'S') MATCHING "
         "(CODIGO)");
    // A table with no columns and no rows, enough for an import that finds its files and succeeds
    // without changing data.
    const QByteArray vazio = R"({"colunas":[],"linhas":[]})";
    zipar(pasta + "/cadastros.zip", {{"grupos.json", vazio}, {"produtos.json", vazio}});
    escolhas = QStringList{pasta + "/cadastros.zip"};
    mensagens.limpar();
    // Setting the description to itself changes nothing, but the open transaction then holds the
    // row. The import, on another connection, has to wait until it is committed.
    auto trava = std::make_unique<Transacao>(conexao());
    conexao().executar("UPDATE GRUPO SET DESCRICAO = DESCRICAO WHERE EMPRESA = 1");
    bool durante = false;
    // Armed before the click and fired only if the window's thread still handles events while the
    // import waits. Were the import to block that thread, the timer could not run and the row
    // would stay held. The flag needs both signs of an import in progress: the button disabled and
    // no success message yet.
    QTimer::singleShot(0, &janela, [&] {
        durante = !janela.btnIniciar->isEnabled() && !mensagens.mostrou("Dados importados com sucesso!");
        trava->commit();
    });
    QTest::mouseClick(janela.btnIniciar, Qt::LeftButton);
    EXPECT_TRUE(durante) << "a janela ficou parada durante a importação";
    EXPECT_TRUE(mensagens.mostrou("Dados importados com sucesso!"))
        << mensagens.textos().join('|').toStdString();
    // The transaction object goes before the reset below works on the same connection.
    trava.reset();

    TfrmZerarBancoDados zerar(*contexto);
    // Authorisation is refused first: the general warning appears, but the question about deleting
    // sales must not, and the program stays open.
    zerar.autorizar = [] { return false; };
    int encerrou = 0;
    zerar.encerrarPrograma = [&] { ++encerrou; };
    mensagens.limpar();
    zerar.btnIniciarClick();
    EXPECT_EQ(mensagens.textos(),
              QStringList{"ATENÇÂO! Realize um backup ou cópia de segurança da base de dados"});
    EXPECT_EQ(encerrou, 0);
    // The same window is used again, so the earlier refusal must not have left it unable to run.
    zerar.autorizar = [] { return true; };
    mensagens.limpar();
    zerar.btnIniciarClick();
    EXPECT_TRUE(mensagens.mostrou(
        "Operação realizada com sucesso!\r\nReinicie o Sistema para aplicar as alterações."));
    EXPECT_EQ(encerrou, 1);
    // The question that deletes every sale has Não as its default button.
    const auto pergunta =
        std::find_if(mensagens.mostradas().cbegin(), mensagens.mostradas().cend(),
                     [](const Mensagens::Mostrada& m) { return m.tipo == Mensagens::Tipo::Confirmacao; });
    // The question is found by its kind and not by position, so other messages may come before it.
    // The fatal check keeps the lines below from reading past the end of the list.
    ASSERT_NE(pergunta, mensagens.mostradas().cend());
    EXPECT_EQ(pergunta->texto, "ATENÇÂO! Tem certeza que deseja apagar todas as vendas do Sistema?");
    EXPECT_TRUE(pergunta->naoPadrao);
    {
        TfrmZerarBancoDados fechar(*contexto);
        fechar.show();
        QTest::keyClick(&fechar, Qt::Key_Escape);
        EXPECT_EQ(fechar.result(), QDialog::Rejected);
        EXPECT_FALSE(fechar.isVisible()) << "Esc fecha a janela";
    }

    TfrmScript script(*contexto);
    int backups = 0;
    script.oferecerBackup = [&] { ++backups; };
    // No country has code -1, so the script runs without changing a row, and success here doesn't
    // depend on the data.
    script.MemoSql->setPlainText(QStringLiteral("UPDATE PAISES SET NOME = 'X' WHERE CODIGO = -1;"));
    mensagens.limpar();
    script.Button1Click();
    EXPECT_EQ(backups, 1);
    EXPECT_EQ(mensagens.textos(), QStringList{"SQL executado com sucesso!"});
    // A script that fails half-way leaves nothing of itself.
    script.MemoSql->setPlainText(
        QStringLiteral("INSERT INTO PAISES (CODIGO, NOME) VALUES (9201, 'ANTES');\nDELETE FROM NAO_EXISTE"));
    mensagens.limpar();
    QTest::mouseClick(script.Button1, Qt::LeftButton);
    ASSERT_EQ(mensagens.textos().size(), 1);
    EXPECT_TRUE(mensagens.textos().first().contains("NAO_EXISTE"));
    // The first command is valid on its own and would have left one row. A count of 0 shows that
    // it was undone together with the one that failed.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PAISES WHERE CODIGO = 9201").toInt(), 0);
    EXPECT_EQ(script.lblMsg->text(), "Nenhum comando do script foi aplicado: tudo foi desfeito.");

    TfrmCorrecoes notas;
    EXPECT_TRUE(notas.MemoCorrecoes->toPlainText().contains("Versão Ortaga: "));
}

// An update that fails in its window started without a button (as the main window runs it) shows its error
// with the window already gone, not an empty frame behind the box.
TEST_F(TelasAdminTest, AtualizacaoQueFalhaNaoDeixaJanelaVaziaAtras) {
    ensureApplication();
    // The work given to the window reports some progress first, so the window is really in use,
    // and then fails with an exception that executar has to turn into a message.
    TFrmAtualiza tela(QStringLiteral(" Atualizador Automático"), [](const ProgressoAtualizacao& p) {
        p(QStringLiteral("Baixando atualização"), 10);
        throw Erro(QStringLiteral("O pacote de atualização foi recusado: ele não está assinado."));
    });
    tela.BtnAtualizar->hide();
    tela.show();
    // Optional, so that three outcomes can be told apart: no message at all, a message over a
    // visible window, and a message with the window already gone.
    std::optional<bool> visivelNaMensagem;
    QString texto;
    // The window's state has to be sampled while the message is being shown; after executar
    // returns it would no longer tell the order. The previous responder is kept, and the guard
    // puts it back because it is shared beyond this test.
    const Mensagens::Respondedor anterior = Mensagens::definirRespondedor([&](const Mensagens::Mostrada& m) {
        visivelNaMensagem = tela.isVisible();
        texto = m.texto;
        return Mensagens::Resposta::Ok;
    });
    const auto devolver = qScopeGuard([&] { Mensagens::definirRespondedor(anterior); });
    // The failure is reported twice: to the user by the message and to the caller by false.
    EXPECT_FALSE(tela.executar());
    ASSERT_TRUE(visivelNaMensagem.has_value());
    EXPECT_FALSE(*visivelNaMensagem);
    EXPECT_EQ(texto,
              "Erro ao atualizar: O pacote de atualização foi recusado: ele não está assinado.\r\nEntre "
              "em contato com o suporte técnico.");
}

} // namespace
} // namespace ortaga::test
