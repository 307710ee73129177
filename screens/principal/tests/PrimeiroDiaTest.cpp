// A new shop's first day through the windows alone: the first run, the fiscal settings and the terminal as a
// user types them, one product, the register, sales by scanning, the NFC-e authorised by a local authority
// and printed, the sales list, a cancel and the closing. Every window shown is measured against 1366 x 768.
#include "PrimeiroDia.h"
#include "CabeNaTela.h"

#include "ConfigSistema.h"
#include "Dados.h"
#include "DmNFe.h"
#include "OrtaNFe.h"
#include "Programa.h"
#include "RecibosNFCe.h"
#include "ServicoNFCe.h"
#include "ServicoNFe.h"
#include "ServidorHttps.h"
#include "TestSupport.h"
#include "UUsuarios.h"
#include "uAcesso.h"
#include "uCadEmpresa.h"
#include "uCadProduto.h"
#include "uCaixaPDV.h"
#include "uConfInicial.h"
#include "uConfig.h"
#include "uConsEmpresa.h"
#include "uConsVendas.h"
#include "uEmpresa.h"
#include "uFechaVenda.h"
#include "uPDV.h"
#include "uPrincipal.h"
#include "uProdutos.h"
#include "uResumoCaixa.h"
#include "uSplash.h"
#include "uTDI.h"
#include "uTerminais.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace ortaga;
using ortaga::test::FormsTest;
using ortaga::test::PrimeiroDiaTeste;

namespace {

class PrimeiroDiaTest : public PrimeiroDiaTeste {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        if (HasFatalFailure())
            return;
        instalarPastaPrograma();
        if (HasFatalFailure())
            return;
        // The local authority: authorises every NFC-e it gets.
        const QString ini = servicosLocais(
            QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/../../../pos_fiscal/tests/data/respostas"),
            QStringLiteral("[NFCe_SP_H]\nNfeAutorizacao_4.00=%1\nNfeRetAutorizacao_4.00=%1\n"
                           "NfeConsultaProtocolo_4.00=%2\n"
                           "URL-QRCode=https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode\n"
                           "URL-ConsultaNFCe=https://www.homologacao.nfce.fazenda.sp.gov.br/consulta\n"
                           "URL-QRCode_2.00=https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode\n"
                           "URL-ConsultaNFCe_2.00=https://www.homologacao.nfce.fazenda.sp.gov.br/consulta\n"),
            {QStringLiteral("aut-100.xml"), QStringLiteral("sit-aut.xml")});
        const auto aoConfigurar = autoridadeLocal(ini);
        contexto->servico<pos_fiscal::ServicoNFCe>().aoConfigurarModulo = aoConfigurar;
        contexto->servico<nfe::ServicoNFe>().aoConfigurarModulo = aoConfigurar;
        // The program's restart, as the program hands it to the windows.
        contexto->definirServico(
            std::make_shared<ReinicioPrograma>(ReinicioPrograma{[this] { ++reinicios; }}));
        // The sale's fiscal receipts, as the program hands them to the sale services.
        m_recibos = std::make_unique<pos_fiscal::RecibosNFCe>(conexao());
        contexto->definirServicosVenda(m_recibos.get(), contexto->ordensServico());
        mensagens.confirmacaoPadrao = Mensagens::Resposta::Sim; // the shop's owner says yes to each question
        // Each window shown is measured as shown before its step runs.
        aoMostrar = [this](QDialog& d) { medir(d); };
    }
    void TearDown() override {
        contexto->definirServicosVenda(nullptr, contexto->ordensServico());
        EXPECT_TRUE(foraDaTela.isEmpty()) << foraDaTela.join('\n').toStdString();
        FormsTest::TearDown();
    }

    void medir(QWidget& w) {
        const QStringList falhas = test::naoCabeComoMostrada(w);
        if (!falhas.isEmpty())
            foraDaTela << w.objectName() + QStringLiteral(": ") + falhas.join(QStringLiteral(", "));
    }
    QString ultimaMensagem() const {
        return mensagens.mostradas().isEmpty() ? QString() : mensagens.mostradas().last().texto;
    }
    QString impresso() const { return QDir(pastaPrograma()).filePath(QStringLiteral("cupom.prn")); }
    int danfes() const {
        QFile f(impresso());
        return f.open(QIODevice::ReadOnly)
                   ? int(f.readAll().count("Documento Auxiliar da Nota Fiscal de Consumidor Eletr"))
                   : 0;
    }

    std::unique_ptr<pos_fiscal::RecibosNFCe> m_recibos;
    QStringList foraDaTela;
    int reinicios = 0;
};

TEST_F(PrimeiroDiaTest, LojaNovaVendeEEmiteNFCePelasJanelas) {
    // ---- First run: the welcome, the choices, the company, the first user, the login.
    passos.push_back([](QDialog& d) {
        auto& c = como<TFrmConfInicial>(d);
        QTest::mouseClick(c.btnAvancar, Qt::LeftButton);
        ASSERT_TRUE(c.RgConfiguracao->button(0)->isChecked());
        escolher(c.cbTipoAplicativo, QStringLiteral("NFC-e"));
        escolher(c.cbRegime, QStringLiteral("1 - Simples Nacional"));
        EXPECT_TRUE(c.ckCaixaRapido->isChecked()) << "a counter scans: fast-cashier mode by default";
        EXPECT_EQ(c.edtSerieNFCe->value(), 1);
        QTest::mouseClick(c.btnConcluir, Qt::LeftButton);
    });
    passosEmpresaUsuarioELogin({QStringLiteral("11222333000181"), QStringLiteral("MERCEARIA TESTE LTDA"),
                                QStringLiteral("MERCEARIA TESTE"), QStringLiteral("ISENTO"),
                                QStringLiteral("10"), QStringLiteral("dono@mercearia.com.br")},
                               [](TfrmEmpresa& e) {
                                   EXPECT_LE(
                                       e.edtCNPJ->fontMetrics().horizontalAdvance(e.edtCNPJ->displayText()),
                                       e.edtCNPJ->contentsRect().width() - 4)
                                       << "the whole CNPJ shows";
                               });
    TfrmPrincipal w(*contexto);
    w.carregarAoMostrar = false;
    w.CarregaSistema();
    ASSERT_EQ(janelas, (QStringList{"FrmConfInicial", "frmEmpresa", "FrmUsuarios", "frmAcesso"}))
        << mensagens.textos().join('|').toStdString();
    ASSERT_EQ(dados->vUsuario, QStringLiteral("ADMIN"));
    w.show();
    // What the first run stored works here with nothing typed by hand.
    EXPECT_EQ(texto("SELECT ID_UF || '/' || ID_CIDADE || '/' || CAIXA_RAPIDO || '/' || CRT FROM EMPRESA"),
              "35/3550308/S/1");
    EXPECT_EQ(texto("SELECT CRYPTLIB || HTTPLIB || XMLSIGN || TIPO_EMISSAO FROM VENDAS_PARAMETROS"), "1341");
    // Stored relative to the program folder, so each terminal reads it against its own.
    const QString schemas =
        caminhoNoPrograma(texto("SELECT PATHSCHEMAS FROM VENDAS_PARAMETROS"), pastaPrograma());
    EXPECT_EQ(schemas, pastaSchemasNFe(pastaPrograma()));
    EXPECT_TRUE(QFile::exists(schemas + "/nfe_v4.00.xsd"));
    // The CT-e and MDF-e: series 1, the current layouts and the installed schema packages.
    EXPECT_EQ(texto("SELECT CTE_SERIE || '/' || VERSAO_CTE || '/' || MDFE_SERIE || '/' || MDFE_VERSAO FROM "
                    "VENDAS_PARAMETROS"),
              "1/2/1/1");
    EXPECT_TRUE(QFile::exists(texto("SELECT PATH_SCHEMA_CTE FROM VENDAS_PARAMETROS") + "/cte_v4.00.xsd"));
    EXPECT_TRUE(QFile::exists(texto("SELECT MDFE_PATH_SCHEMA FROM VENDAS_PARAMETROS") + "/mdfe_v3.00.xsd"));
    // Every state's cities, from the installed municipality list.
    EXPECT_EQ(texto("SELECT COUNT(DISTINCT UF) FROM CIDADE"), "27");
    EXPECT_EQ(texto("SELECT UF FROM CIDADE WHERE CODIGO = 3304557"), "RJ");
    EXPECT_EQ(texto("SELECT LIST(DESCRICAO) FROM GRUPO WHERE ATIVO = 'S'"), "GERAL");
    EXPECT_EQ(texto("SELECT SERIE FROM VENDAS_TERMINAIS"), "1");

    // ---- Sistema → Empresa on the new database: a parameter changed and F5 saves it.
    bool marcado = false;
    passos.push_back([this, &marcado](QDialog& d) {
        auto& e = como<TfrmCadEmpresa>(d);
        EXPECT_EQ(e.edtCodPais->text(), "1058");
        QCheckBox* bloquear = nullptr;
        const auto& parametros = admin::parametrosEmpresa();
        for (size_t i = 0; i < parametros.size(); ++i)
            if (qstrcmp(parametros[i].coluna, "BLOQUEAR_PRECO") == 0)
                bloquear = qobject_cast<QCheckBox*>(e.parametros[i]);
        ASSERT_NE(bloquear, nullptr);
        // Its page shown, as the user's clicks on the tabs do.
        for (QWidget* p = bloquear; p->parentWidget(); p = p->parentWidget())
            if (auto* abas = qobject_cast<QTabWidget*>(p->parentWidget()->parentWidget());
                abas && qobject_cast<QStackedWidget*>(p->parentWidget()))
                abas->setCurrentWidget(p);
        ASSERT_TRUE(bloquear->isVisible());
        QTest::mouseClick(bloquear, Qt::LeftButton);
        marcado = bloquear->isChecked();
        mensagens.limpar();
        QTest::keyClick(&e, Qt::Key_F5);
        EXPECT_EQ(e.result(), QDialog::Accepted) << mensagens.textos().join('|').toStdString();
    });
    w.acao("MnEmpresa")->trigger();
    auto* empresas = w.findChild<TfrmConsEmpresa*>();
    ASSERT_NE(empresas, nullptr);
    QTest::keyClick(empresas, Qt::Key_F3);
    EXPECT_TRUE(passos.empty());
    EXPECT_EQ(texto("SELECT BLOQUEAR_PRECO || '/' || CODIGO_PAIS FROM EMPRESA"),
              QLatin1String(marcado ? "S" : "N") + QStringLiteral("/1058"))
        << mensagens.textos().join('|').toStdString();

    // ---- The sale screen says at once everything the NFC-e still needs, and where.
    mensagens.limpar();
    w.acao("MnPDV")->trigger();
    const QString falta = mensagens.textos().join('|');
    EXPECT_TRUE(falta.contains("certificado digital") && falta.contains("Token/CSC") &&
                falta.contains(QStringLiteral("Fiscal → Configurações")))
        << falta.toStdString();
    EXPECT_FALSE(falta.contains(QStringLiteral("Série"))) << "the first run asked the series";
    EXPECT_FALSE(falta.contains(QStringLiteral("cidade"))) << falta.toStdString();

    // ---- Fiscal settings: the A1 certificate, its password and the CSC, as the user types them.
    passos.push_back([this](QDialog& d) {
        auto& t = como<TfrmConfig>(d);
        auto* cripto = static_cast<QComboBox*>(t.campo(admin::PapelConfig::CryptLib));
        QStringList libs;
        for (int i = 0; i < cripto->count(); ++i)
            libs << cripto->itemText(i);
        EXPECT_EQ(libs, QStringList({"cryNone", "cryOpenSSL"})) << "only what this build has";
        EXPECT_EQ(cripto->currentText(), "cryOpenSSL");
        digitarCertificado(t, QStringLiteral("titular.pfx"));
        digitar(campoConfig(t, "IDTOKEN"), QStringLiteral("1"));
        digitar(campoConfig(t, "TOKEN"), QStringLiteral("0123456789ABCDEF0123456789ABCDEF0123"));
        QTest::keyClick(&t, Qt::Key_F10);
        EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Dados gravados com sucesso!\r\nAguarde o Quibo PDV ser "
                                                     "reiniciado para efetivar as configurações")))
            << mensagens.textos().join('|').toStdString();
    });
    w.acao("MnConfig")->trigger();
    EXPECT_EQ(reinicios, 1) << "one restart, asked of the program";

    // ---- Sistema → Terminais: the receipt printer on a file.
    ASSERT_LE(("file:" + impresso()).size(), 50);
    passos.push_back([this](QDialog& d) {
        auto& t = como<TfrmTerminais>(d);
        escolher(static_cast<QComboBox*>(t.campo("MODELO")), QStringLiteral("EPSON"));
        auto* porta = static_cast<QComboBox*>(t.campo("PORTA"));
        porta->setFocus();
        porta->setEditText("file:" + impresso());
        QTest::keyClick(&t, Qt::Key_F10);
    });
    w.acao("erminais1")->trigger();
    EXPECT_EQ(reinicios, 2) << mensagens.textos().join('|').toStdString();
    EXPECT_EQ(texto("SELECT MODELO || ' ' || PORTA FROM VENDAS_TERMINAIS"), "EPSON file:" + impresso());

    // ---- One product typed into the product form (F2 of the product list), the IBPT table empty.
    passos.push_back([this](QDialog& d) {
        auto& p = como<TFrmCadProduto>(d);
        digitar(p.edtDescricao, QStringLiteral("ARROZ TIPO 1 5KG"));
        digitar(p.edtCodBarra, Barras);
        digitar(p.edtPrVenda, QStringLiteral("25,00"));
        digitar(p.edtQtdAtual, QStringLiteral("10"));
        digitar(p.edtNCM, QStringLiteral("10063021"));
        p.cbGrupo->setFocus(); // leaving the NCM: kept, with the notice of the empty table
        EXPECT_EQ(p.edtNCM->text(), "10063021");
        EXPECT_TRUE(ultimaMensagem().contains(QStringLiteral("tabela IBPT não está carregada")))
            << mensagens.textos().join('|').toStdString();
        escolher(p.cbGrupo, QStringLiteral("GERAL"));
        p.PageControl1->setCurrentWidget(p.tsImpostos);
        escolher(p.cbOrigem, p.cbOrigem->itemText(0));
        escolher(p.cbSitTrib, QStringLiteral("Tributado"));
        EXPECT_EQ(p.cbCFOP->currentData().toString(), "5102") << "the situation fills the company defaults";
        EXPECT_EQ(p.cbCSOSN->currentData().toString(), "102");
        QTest::keyClick(&p, Qt::Key_F5);
    });
    produtoPelaLista(w);
    ASSERT_EQ(texto("SELECT COUNT(*) FROM PRODUTO"), "1") << mensagens.textos().join('|').toStdString();
    EXPECT_EQ(texto("SELECT NCM || ' ' || CFOP || ' ' || CSOSN || ' ' || CAST(QTD_ATUAL AS INTEGER) FROM "
                    "PRODUTO"),
              "10063021 5102 102 10");
    w.MnFecharJanelasClick();

    // ---- The sale screen: F2 opens the register with an opening amount; sales by scanning.
    const auto estoque = [this] { return texto("SELECT CAST(QTD_ATUAL AS INTEGER) FROM PRODUTO"); };
    passos.push_back([](QDialog& d) { como<TfrmSplash>(d); }); // the shop's opening picture first
    passos.push_back([&, this](QDialog& d) {
        auto& pdv = como<TFrmPDV>(d);
        abrirCaixa(pdv, QStringLiteral("100,00"));
        if (HasFatalFailure())
            return;

        // Two scans (the second read while the focus sat in the quantity), 60,00 cash for 50,00, F4.
        vender(pdv, 2, QStringLiteral("60,00"), Qt::Key_F4);
        EXPECT_EQ(estoque(), "8");
        EXPECT_EQ(texto("SELECT LIST(SITUACAO) FROM NFCE_MASTER"), "T")
            << mensagens.textos().join('|').toStdString();
        EXPECT_EQ(
            texto("SELECT SITUACAO || ' ' || TOTAL || ' ' || TROCO FROM VENDAS_MASTER WHERE SITUACAO = 'F'"),
            "F 50.00 10.00");
        EXPECT_EQ(danfes(), 1) << "the receipt DANFE on the file port";
        EXPECT_EQ(texto("SELECT SUM(ENTRADA) - SUM(SAIDA) FROM CAIXA"), "150") << "opening and the sale";

        // A second sale issued off-line: pending at the authority, its sale can't be cancelled.
        vender(pdv, 1, QStringLiteral("25,00"), Qt::Key_F3);
        EXPECT_EQ(texto("SELECT LIST(SITUACAO, '') FROM (SELECT SITUACAO FROM NFCE_MASTER ORDER BY CODIGO)"),
                  "TO");
        EXPECT_EQ(estoque(), "7");
        EXPECT_EQ(texto("SELECT SUM(ENTRADA) - SUM(SAIDA) FROM CAIXA"), "175");
        const int offline = escalar("SELECT FK_VENDA FROM NFCE_MASTER WHERE SITUACAO = 'O'").toInt();
        passos.push_back([offline](QDialog& c) {
            auto& v = como<TfrmConsVendas>(c);
            ASSERT_GE(v.campos().grdVendas->rowCount(), 2);
            v.campos().grdVendas->setFocus();
            for (int r = 0; r < v.campos().grdVendas->rowCount() && v.codigo() != offline; ++r)
                QTest::keyClick(v.campos().grdVendas, r == 0 ? Qt::Key_Home : Qt::Key_Down);
            ASSERT_EQ(v.codigo(), offline);
            QTest::keyClick(&v, Qt::Key_F4);
        });
        QTest::keyClick(&pdv, Qt::Key_W, Qt::ControlModifier);
        EXPECT_TRUE(mensagens.textos().join('|').contains(QStringLiteral("pendente de autorização")))
            << mensagens.textos().join('|').toStdString();
        EXPECT_EQ(texto("SELECT LIST(SITUACAO, '') FROM (SELECT SITUACAO FROM NFCE_MASTER ORDER BY CODIGO)"),
                  "TO");
        EXPECT_EQ(texto("SELECT COUNT(*) FROM VENDAS_MASTER WHERE SITUACAO = 'C'"), "0");
        EXPECT_EQ(estoque(), "7");

        // A third sale cancelled on the screen (F6): its stock comes back.
        pdv.EdtProdutoP()->setFocus();
        QTest::keyClicks(pdv.EdtProdutoP(), Barras);
        QTest::keyClick(pdv.EdtProdutoP(), Qt::Key_Return);
        EXPECT_EQ(estoque(), "6");
        QTest::keyClick(&pdv, Qt::Key_F6);
        EXPECT_EQ(texto("SELECT COUNT(*) FROM VENDAS_MASTER WHERE SITUACAO = 'C'"), "1");
        EXPECT_EQ(estoque(), "7");

        // A fourth sale: two scans and a code typed and left with Tab (the price shown is the product's),
        // the first line chosen and deleted, then 20,00 by card first and 40,00 in cash for the 50,00.
        QApplication::setActiveWindow(&pdv); // leaving a field is a focus change the screen sees
        for (int i = 0; i < 2; ++i) {
            pdv.EdtProdutoP()->setFocus();
            QTest::keyClicks(pdv.EdtProdutoP(), Barras);
            QTest::keyClick(pdv.EdtProdutoP(), Qt::Key_Return);
        }
        pdv.EdtProdutoP()->setFocus();
        QTest::keyClicks(pdv.EdtProdutoP(), Barras);
        while (pdv.focusWidget() != pdv.EdtPrecoP()) {
            QWidget* antes = pdv.focusWidget();
            QTest::keyClick(antes, Qt::Key_Tab);
            ASSERT_NE(pdv.focusWidget(), antes);
        }
        EXPECT_EQ(pdv.EdtPrecoP()->text().remove(",00"), "25");
        QTest::keyClick(pdv.EdtPrecoP(), Qt::Key_Return);
        ASSERT_EQ(pdv.DBGridP()->rowCount(), 3) << mensagens.textos().join('|').toStdString();
        EXPECT_EQ(estoque(), "4");
        QTest::mouseClick(pdv.DBGridP()->viewport(), Qt::LeftButton, {},
                          pdv.DBGridP()->visualRect(pdv.DBGridP()->model()->index(0, 1)).center());
        QTest::keyClick(pdv.DBGridP(), Qt::Key_Delete);
        EXPECT_TRUE(
            mensagens.textos().join('|').contains(QStringLiteral("Deseja excluir o item?\r\nItem 1 - ")))
            << mensagens.textos().join('|').toStdString();
        ASSERT_EQ(pdv.DBGridP()->rowCount(), 2);
        EXPECT_EQ(estoque(), "5");
        passos.push_back([this](QDialog& j) {
            auto& f = como<TfrmFechaVenda>(j);
            f.tela().JVDBGrid1->setFocus();
            QTest::keyClick(f.tela().JVDBGrid1, Qt::Key_B);
            QTest::keyClicks(f.tela().edtValor, QStringLiteral("20,00"));
            QTest::keyClick(f.tela().edtValor, Qt::Key_A);
            QTest::keyClicks(f.tela().edtValor, QStringLiteral("40,00"));
            QTest::keyClick(f.tela().edtValor, Qt::Key_Tab);
            EXPECT_EQ(f.tela().lblTroco->text(), "10,00");
            f.tela().edtValor->setFocus();
            QTest::keyClick(f.tela().edtValor, Qt::Key_Return);
            ASSERT_EQ(f.tela().PageControl1->currentIndex(), 1) << mensagens.textos().join('|').toStdString();
            QTest::keyClick(&f, Qt::Key_F4);
        });
        QTest::keyClick(&pdv, Qt::Key_F7);
        const QString quarta = texto("SELECT MAX(CODIGO) FROM VENDAS_MASTER WHERE SITUACAO = 'F'");
        EXPECT_EQ(texto("SELECT TOTAL || ' ' || DINHEIRO || ' ' || TROCO FROM VENDAS_MASTER WHERE CODIGO = " +
                        quarta),
                  "50.00 40.00 10.00")
            << mensagens.textos().join('|').toStdString();
        EXPECT_EQ(texto("SELECT LIST(ID_FORMA || '=' || VALOR, ' ') FROM (SELECT * FROM VENDAS_FPG WHERE "
                        "VENDAS_MASTER = " +
                        quarta + " ORDER BY ID_FORMA)"),
                  "1=40.00 2=20.00");
        EXPECT_EQ(texto("SELECT LIST(SITUACAO, '') FROM (SELECT SITUACAO FROM NFCE_MASTER ORDER BY CODIGO)"),
                  "TOT");

        // The closing: the summary, the backup named with its year, the register closed.
        passos.push_back([](QDialog& r) {
            auto& resumo = como<TfrmResumoCaixa>(r);
            digitar(resumo.tela().edtDinheiro, QStringLiteral("205,00"));
            QTest::mouseClick(resumo.tela().btnFinalizar, Qt::LeftButton);
        });
        QTest::keyClick(&pdv, Qt::Key_F2);
    });
    mensagens.limpar();
    w.acao("MnPDV")->trigger();
    ASSERT_TRUE(janelas.contains("FrmPDV")) << mensagens.textos().join('|').toStdString();
    EXPECT_EQ(texto("SELECT SITUACAO FROM CONTAS WHERE TIPO = 'S'"), "F")
        << mensagens.textos().join('|').toStdString();
    const QStringList backups = QDir(pastaPrograma() + "/backup").entryList({"*.fbk"}, QDir::Files);
    ASSERT_EQ(backups.size(), 1);
    EXPECT_TRUE(backups.first().contains(QDate::currentDate().toString(" yyyy ")))
        << backups.first().toStdString();
    EXPECT_EQ(texto("SELECT SUM(ENTRADA) - SUM(SAIDA) FROM CAIXA"), "0")
        << "the cash book, the register closed";

    // ---- The next day's register killed while closing (a child process doing the closing's write, stopped
    // right after it, before the backups): the next start of the sale screen makes them.
    passos.push_back([](QDialog& d) { como<TfrmSplash>(d); });
    passos.push_back([this](QDialog& d) {
        auto& pdv = como<TFrmPDV>(d);
        passos.push_back([](QDialog& a) {
            auto& f = como<TfrmAbreCaixa>(a);
            digitar(f.tela().edtValor, QStringLiteral("10,00"));
            QTest::mouseClick(f.tela().btnAbrir, Qt::LeftButton);
        });
        QTest::keyClick(&pdv, Qt::Key_F2);
        d.reject();
    });
    w.acao("MnPDV")->trigger();
    ASSERT_EQ(texto("SELECT SITUACAO FROM CONTAS WHERE TIPO = 'S'"), "A");
    const QString conta = texto("SELECT CODIGO FROM CONTAS WHERE TIPO = 'S'");
    const QString lote = texto("SELECT LOTE FROM CONTAS WHERE TIPO = 'S'");
    QProcess filho;
    filho.setProcessChannelMode(QProcess::MergedChannels);
    filho.start(QDir(QCoreApplication::applicationDirPath()).filePath("fechamento_filho"),
                {caminhoBanco(), "caixa", "turno-encerrado", conta, lote, pastaPrograma(),
                 texto("SELECT ID_USUARIO FROM CONTAS WHERE TIPO = 'S'"), "10"});
    ASSERT_TRUE(filho.waitForFinished(120000));
    ASSERT_EQ(filho.exitStatus(), QProcess::CrashExit) << filho.readAll().toStdString();
    conexao().desconectar();
    conexao().conectar();
    passos.push_back([](QDialog& d) { como<TfrmSplash>(d); });
    passos.push_back([](QDialog& d) {
        auto& pdv = como<TFrmPDV>(d);
        EXPECT_EQ(pdv.btnCaixa()->Tag(), 1) << "closed whole: F2 opens a register";
        d.reject();
    });
    mensagens.limpar();
    w.acao("MnPDV")->trigger();
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("O último fechamento de caixa foi interrompido antes das "
                                                 "cópias de segurança.\r\nAs cópias são feitas agora.")))
        << mensagens.textos().join('|').toStdString();
    EXPECT_EQ(texto("SELECT SITUACAO FROM CONTAS WHERE TIPO = 'S'"), "F");
    EXPECT_TRUE(
        mensagens.textos().join('|').contains(QStringLiteral("Backup dos dados realizado com sucesso!")))
        << mensagens.textos().join('|').toStdString();
    EXPECT_FALSE(QFile::exists(pastaPrograma() + "/backup/fechamento-pendente"));
}

} // namespace
