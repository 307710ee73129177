#include "BancoTeste.h"
#include "Modal.h"
#include "Segredos.h"
#include "TestSupport.h"
#include "uCadEmpresa.h"
#include "uConfig.h"
#include "uConsEmpresa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace ortaga::test {
namespace {

using namespace ortaga::admin;

class TelasAdminTest : public BancoDadosTest {
protected:
    void SetUp() override {
        BancoDadosTest::SetUp();
        definirArquivoChave(pastaPrograma() + QStringLiteral("/ortaga.chave"));
        exec(QStringLiteral(
            "INSERT INTO CIDADE (CODIGO, DESCRICAO, CODUF, UF) VALUES (4106902, 'CURITIBA', 41, 'PR')"));
        exec(QStringLiteral("INSERT INTO PAISES (CODIGO, NOME) VALUES (1058, 'BRASIL')"));
        m_anterior = forms::definirExecutorModal([this](QDialog& d) {
            if (passos.empty()) {
                ADD_FAILURE() << "janela modal inesperada: " << d.objectName().toStdString();
                return static_cast<int>(QDialog::Rejected);
            }
            auto passo = passos.front();
            passos.erase(passos.begin());
            passo(d);
            return d.result();
        });
    }
    void TearDown() override {
        forms::definirExecutorModal(m_anterior);
        definirArquivoChave(QString());
        BancoDadosTest::TearDown();
    }
    std::vector<std::function<void(QDialog&)>> passos;

private:
    forms::ExecutorModal m_anterior;
};

void preencher(TfrmCadEmpresa& e) {
    e.cbTipo->setCurrentText(QStringLiteral("JURÍDICA"));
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
    direitos.incluir = direitos.editar = true;
    TfrmConsEmpresa cons(sessao, servico, direitos);
    cons.resize(1300, 700);
    cons.show();
    EXPECT_TRUE(cons.btnNovo->isEnabled()) << "lista vazia";
    EXPECT_EQ(cons.grpLocalizar->title(), QStringLiteral("F5 | Localizar <<Nome Fantasia>>"));
    bool gravou = false;
    cons.aoGravar = [&] { gravou = true; };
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
        e.abrirTributacao();
        e.abrirTributacao();
        EXPECT_EQ(e.gridTributacao->rowCount(), 4);
        e.gridTributacao->setCurrentCell(0, 0);
        e.edtCstDentro->setText(QStringLiteral("060"));
        e.edtEmail->setText(QStringLiteral("loja@teste.com.br"));
        mensagens.limpar();
        e.btnSalvarClick();
        EXPECT_EQ(e.result(), QDialog::Accepted) << mensagens.textos().join(QLatin1Char('|')).toStdString();
    });
    QTest::keyClick(&cons, Qt::Key_F2);
    EXPECT_TRUE(passos.empty());
    EXPECT_TRUE(gravou);
    ASSERT_EQ(cons.grid->rowCount(), 1);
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
    QTest::keyClicks(cons.edtLocalizar, QStringLiteral("x' or '1'='1"));
    EXPECT_EQ(cons.grid->rowCount(), 0);
    cons.edtLocalizar->clear();
    cons.pesquisar();
    passos.push_back([](QDialog& d) {
        auto& e = dynamic_cast<TfrmCadEmpresa&>(d);
        EXPECT_EQ(e.edtRazao->text(), QStringLiteral("MERCEARIA TESTE LTDA"));
        e.edtFantasia->setText(QStringLiteral("NOVO NOME"));
        QTest::keyClick(&e, Qt::Key_F5);
    });
    QTest::keyClick(&cons, Qt::Key_F3);
    EXPECT_EQ(escalar(QStringLiteral("SELECT FANTASIA FROM EMPRESA")).toString(),
              QStringLiteral("NOVO NOME"));
}

// Person kind: the CNPJ-only controls hide, the name label changes, and the CNPJ look-up refuses a person.
TEST_F(TelasAdminTest, RegraDaPessoaFisica) {
    ensureApplication();
    CadastroEmpresas servico(conexao());
    TfrmCadEmpresa e(servico, servico.nova());
    e.show();
    e.cbTipo->setCurrentText(QStringLiteral("FÍSICA"));
    emit e.cbTipo->activated(e.cbTipo->currentIndex());
    EXPECT_FALSE(e.edtIE->isVisible());
    EXPECT_FALSE(e.btnPesquisarCNPJ->isVisible());
    EXPECT_EQ(e.lblRazao->text(), QStringLiteral("Nome *"));
    EXPECT_EQ(e.edtCNPJ->maxLength(), 11);
    e.btnPesquisarCNPJClick();
    EXPECT_TRUE(
        mensagens.mostrou(QStringLiteral("Não é possivel buscar informações de pessoa física (CPF)!")));
    EXPECT_TRUE(e.btnPesquisarCNPJ->isEnabled());
    // A CST of two digits on the tax page is refused with the list and cleared.
    e.edtCstDentro->setText(QStringLiteral("06"));
    QFocusEvent saida(QEvent::FocusOut);
    QCoreApplication::sendEvent(e.edtCstDentro, &saida);
    ASSERT_FALSE(mensagens.mostradas().isEmpty());
    EXPECT_TRUE(mensagens.textos().last().startsWith(
        QStringLiteral("CST inválido.\r\nSegue a lista de CST válidos")));
    EXPECT_TRUE(e.edtCstDentro->text().isEmpty());
    e.edtCstIpi->setText(QStringLiteral("53"));
    mensagens.limpar();
    QCoreApplication::sendEvent(e.edtCstIpi, &saida);
    EXPECT_TRUE(mensagens.mostradas().isEmpty());
    EXPECT_EQ(e.edtCstIpi->text(), QStringLiteral("53"));
}

TEST_F(TelasAdminTest, ConfiguracaoFiscalVerificaEGrava) {
    ensureApplication();
    exec(QStringLiteral(
        "INSERT INTO EMPRESA (CODIGO, TIPO, RAZAO, FANTASIA, CNPJ, IE, ENDERECO, BAIRRO, CIDADE, UF, CEP, "
        "FONE, FUNDACAO) VALUES (1, 'JURÍDICA', 'LOJA', 'LOJA', '11222333000181', 'ISENTO', 'RUA', "
        "'CENTRO', 'CURITIBA', 'PR', '80010000', '41', CURRENT_DATE)"));
    auto cfg = std::make_shared<ConfiguracoesSistema>(conexao(), 1, 1);
    auto etq = std::make_shared<Etiquetas>(conexao());
    TfrmConfig t(TfrmConfig::Modo::Fiscal, cfg, etq, pastaPrograma());
    int reinicios = 0;
    t.reiniciar = [&] { ++reinicios; };
    t.show();
    EXPECT_FALSE(t.pgcConfig->isTabVisible(7)) << "Etiquetas só no modo sistema";
    auto* tipo = static_cast<QComboBox*>(t.campo(PapelConfig::TipoAplicativo));
    auto* uf = static_cast<QComboBox*>(t.campo(PapelConfig::Uf));
    EXPECT_EQ(uf->count(), 27);
    EXPECT_GE(uf->findText(QStringLiteral("MT")), 0);

    tipo->setCurrentIndex(tipo->findData(QStringLiteral("S")));
    emit tipo->activated(tipo->currentIndex());
    EXPECT_EQ(uf->currentText(), QStringLiteral("SP"));
    EXPECT_FALSE(uf->isEnabled());
    EXPECT_TRUE(t.pgcConfig->isTabVisible(4));
    EXPECT_EQ(t.pgcConfig->tabText(4), QStringLiteral("SAT"));
    QTest::keyClick(&t, Qt::Key_F10);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("UF da Empresa difere da UF da SEFAZ/SP!")));
    EXPECT_EQ(reinicios, 0);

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
    EXPECT_TRUE(
        segredoCifrado(escalar(QStringLiteral("SELECT SENHACERTIFICADO FROM VENDAS_PARAMETROS")).toString()));
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM CONFIG")).toInt(), 1);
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
    t.pgcConfig->setCurrentIndex(7);
    t.btnNovaEtiquetaClick();
    EXPECT_TRUE(t.editandoEtiqueta());
    t.edtEtqDescricao->setText(QStringLiteral("GONDOLA"));
    t.edtEtqLargura->setValue(33);
    t.edtEtqAltura->setValue(22);
    t.edtEtqColunas->setValue(2);
    t.cbEtqModelo->setCurrentText(QStringLiteral("etqZPLI"));
    for (int i = 0; i < 6; ++i)
        t.btnAdicionarCampoClick();
    EXPECT_EQ(t.gridCampos->rowCount(), 5) << "sexto campo recusado";
    static_cast<QComboBox*>(t.gridCampos->cellWidget(0, 0))->setCurrentText(QStringLiteral("DESCRIÇÃO"));
    static_cast<QSpinBox*>(t.gridCampos->cellWidget(0, 1))->setValue(2);
    t.btnVisualizarClick();
    EXPECT_EQ(t.preview->paineis.size(), 2u);
    QByteArray enviado;
    t.impressora.enviar = [&](const QString&, const QByteArray& c) { enviado = c; };
    t.pedirCopias = [] { return QStringLiteral("abc"); };
    t.btnImprimirClick();
    EXPECT_TRUE(enviado.contains("^PQ1\n")) << enviado.toStdString();
    EXPECT_TRUE(enviado.contains("BATATA"));
    t.btnGravarEtiquetaClick();
    EXPECT_FALSE(t.editandoEtiqueta());
    EXPECT_EQ(t.gridEtiquetas->rowCount(), 1);
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM ETIQUETA_CAMPOS")).toInt(), 5);

    // Editing and leaving with Esc cancels the template's change; the screen stays open.
    t.btnAlterarEtiquetaClick();
    EXPECT_EQ(t.btnSair->text(), QStringLiteral("Esc | Cancelar"));
    t.edtEtqDescricao->setText(QStringLiteral("OUTRA"));
    mensagens.responderSim();
    QTest::keyClick(&t, Qt::Key_Escape);
    EXPECT_FALSE(t.editandoEtiqueta());
    EXPECT_EQ(t.btnSair->text(), QStringLiteral("Esc | Sair"));
    EXPECT_EQ(escalar(QStringLiteral("SELECT DESCRICAO FROM ETIQUETAS")).toString(),
              QStringLiteral("GONDOLA"));

    QTest::keyClick(&t, Qt::Key_F10);
    EXPECT_EQ(t.result(), QDialog::Accepted) << "sem verificação fiscal";
}

} // namespace
} // namespace ortaga::test
