#include "FormsFixture.h"

#include "ArquivoIni.h"
#include "BancoIni.h"
#include "Dados.h"
#include "EntradaSistema.h"
#include "GravaLog.h"
#include "Programa.h"
#include "ServidorFtp.h"
#include "UUsuarios.h"
#include "uAcesso.h"
#include "uConfInicial.h"
#include "uConfigDatabase.h"
#include "uEmpresa.h"
#include "uEspera.h"
#include "uPrincipal.h"
#include "uSplash.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileSystemWatcher>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <memory>
#include <stdexcept>

using namespace ortaga;
using ortaga::test::FormsTest;

namespace {

class PrincipalTest : public FormsTest {
protected:
    // The connectivity check answered by `internet` on port 80 of an address of the loopback range of its
    // own. False when that port can't be opened on this machine.
    static constexpr const char* EnderecoInternet = "127.71.83.1";
    bool abrirInternet(QTcpServer& internet) {
        if (!internet.listen(QHostAddress(QString::fromLatin1(EnderecoInternet)), 80))
            return false;
        Configuracoes cfg = Configuracoes::ler();
        cfg.hostVerificacao = QString::fromLatin1(EnderecoInternet);
        cfg.gravar();
        return true;
    }
    // The update server at 127.0.0.1:`porta`, user "loja" (and `senha` when given).
    void apontarServidorAtualizacao(quint16 porta, const QString& senha = {}) {
        ArquivoIni ini(QDir(pastaPrograma()).filePath(QStringLiteral("Configuracoes.ini")));
        for (const char* chave : {"HostA", "HostB"})
            ini.escrever(QStringLiteral("Atualizacao"), QLatin1String(chave), QStringLiteral("127.0.0.1"));
        if (!senha.isEmpty())
            for (const char* chave : {"SenhaA", "SenhaB"})
                ini.escrever(QStringLiteral("Atualizacao"), QLatin1String(chave), senha);
        ini.escrever(QStringLiteral("Atualizacao"), QStringLiteral("Porta"), QString::number(porta));
        ini.escrever(QStringLiteral("Atualizacao"), QStringLiteral("Usuario"), QStringLiteral("loja"));
        ASSERT_TRUE(ini.gravar());
    }
    // Publishes in `publicado` version 99.0.0.0 with its package signed by a key made in `trabalho`, whose
    // public half the program folder trusts.
    void publicarPacoteAssinado(const QString& publicado, const QString& trabalho) {
        const auto gravar = [](const QString& arquivo, const QByteArray& bytes) {
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        const auto rodar = [](const QString& programa, const QStringList& argumentos, const QString& pasta) {
            QProcess p;
            p.setWorkingDirectory(pasta);
            p.setProcessChannelMode(QProcess::MergedChannels);
            p.start(programa, argumentos);
            const bool ok = p.waitForFinished(-1) && p.exitCode() == 0;
            EXPECT_TRUE(ok) << programa.toStdString() << ": " << p.readAll().toStdString();
            return ok;
        };
        gravar(publicado + "/versionFTP.ini", "[version]\r\nnumber=99.0.0.0\r\n");
        gravar(trabalho + "/version.ini", "[version]\r\nnumber=99.0.0.0\r\n");
        gravar(trabalho + "/Ortaga", "programa novo");
        ASSERT_TRUE(rodar("python3",
                          {"-m", "zipfile", "-c", publicado + "/update.zip", "version.ini", "Ortaga"},
                          trabalho));
        ASSERT_TRUE(rodar("openssl", {"ecparam", "-genkey", "-name", "prime256v1", "-noout", "-out", "k.pem"},
                          trabalho));
        ASSERT_TRUE(rodar("openssl",
                          {"ec", "-in", "k.pem", "-pubout", "-out", pastaPrograma() + "/atualizacao.pem"},
                          trabalho));
        ASSERT_TRUE(rodar("openssl",
                          {"dgst", "-sha256", "-sign", "k.pem", "-out", publicado + "/update.zip.sig",
                           publicado + "/update.zip"},
                          trabalho));
    }
    // An update server on loopback publishing version 99.0.0.0 with its signed package; the program's
    // settings point at it.
    void servidorComAtualizacao() {
        const QString publicado = m_remotoAtualizacao.path() + "/autoupdate";
        ASSERT_TRUE(QDir().mkpath(publicado));
        publicarPacoteAssinado(publicado, m_pacoteAtualizacao.path());
        m_ftpAtualizacao =
            std::make_unique<ortaga::test::ServidorFtp>(m_remotoAtualizacao.path(), "loja", "Qm7#vRbe2K");
        ASSERT_TRUE(m_ftpAtualizacao->pronto);
        apontarServidorAtualizacao(m_ftpAtualizacao->porta, QStringLiteral("Qm7#vRbe2K"));
    }
    // Waits for the start's offer of an update.
    bool ofereceuAtualizacao() {
        const QString oferta = QStringLiteral(
            "Há uma atualização disponível que inclui melhorias e correções de erros importantes que é "
            "recomendada para todos os usuários.\r\nDeseja atualizar agora?");
        return QTest::qWaitFor([&] { return mensagens.mostrou(oferta); }, 30000);
    }
    QTemporaryDir m_remotoAtualizacao, m_pacoteAtualizacao;
    std::unique_ptr<ortaga::test::ServidorFtp> m_ftpAtualizacao;
    void escolherPrimeiroPasso(int opcao) {
        passos.push_back([opcao](QDialog& d) {
            auto& conf = como<TFrmConfInicial>(d);
            conf.RgConfiguracao->button(opcao)->setChecked(true);
            conf.cbTipoAplicativo->setCurrentIndex(0); // NFC-e
            conf.cbRegime->setCurrentIndex(2);         // regime normal
            conf.btnConcluirClick();
        });
    }
    void cadastrarEmpresa() {
        passos.push_back([](QDialog& d) {
            auto& e = como<TfrmEmpresa>(d);
            e.edtCNPJ->setText(QStringLiteral("11.222.333/0001-81"));
            e.edtRazao->setText(QStringLiteral("MINHA LOJA LTDA"));
            e.edtFantasia->setText(QStringLiteral("  MINHA LOJA "));
            e.edtIE->setText(QStringLiteral("isento"));
            e.edtEndereco->setText(QStringLiteral("RUA DAS FLORES"));
            e.edtNumero->setText(QStringLiteral("10"));
            e.edtBairro->setText(QStringLiteral("CENTRO"));
            e.edtCidade->setText(QStringLiteral("CURITIBA"));
            e.cbUF->setCurrentText(QStringLiteral("PR"));
            e.edtFone->setText(QStringLiteral("4133334444"));
            e.edtEmail->setText(QStringLiteral("Dono@Loja.com.br"));
            e.edtCEP->setText(QStringLiteral("80000-000"));
            e.btnGravarClick();
        });
    }
    void cadastrarPrimeiroUsuario() {
        passos.push_back([](QDialog& d) {
            auto& u = como<TFrmUsuarios>(d);
            EXPECT_EQ(u.aUsuario, QStringLiteral("Novo"));
            EXPECT_FALSE(u.DBLookupComboBox1->isVisible());
            u.DBEdit1->setText(QStringLiteral("ADMIN"));
            u.edtSenha->setText(QStringLiteral("Senha#123"));
            u.edtConfirma->setText(QStringLiteral("Senha#123"));
            u.btnGravarClick();
        });
    }
    void entrar(const QString& senha, const QString& login = QStringLiteral("ADMIN")) {
        passos.push_back([this, senha, login](QDialog& d) {
            auto& a = como<TfrmAcesso>(d);
            a.CbUsuario->setCurrentIndex(a.CbUsuario->findText(login));
            a.edtSenha->setText(senha);
            a.BitBtn1Click();
        });
    }
};

TEST_F(PrincipalTest, BancoVazioPassaPorEmpresaPrimeiroUsuarioEAcessoAteAJanelaPrincipal) {
    escolherPrimeiroPasso(0);
    cadastrarEmpresa();
    cadastrarPrimeiroUsuario();
    TfrmPrincipal w(*contexto);
    w.carregarAoMostrar = false;
    passos.push_back([this, &w](QDialog& d) {
        auto& a = como<TfrmAcesso>(d);
        a.CbUsuario->setCurrentIndex(a.CbUsuario->findText(QStringLiteral("ADMIN")));
        a.edtSenha->setText(QStringLiteral("SENHA#123"));
        a.BitBtn1Click();
        EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Senha incorreta!"))) << "the case typed counts";
        EXPECT_TRUE(a.isVisible());
        EXPECT_FALSE(w.menuBar()->isEnabled()) << "nothing of the main window before the login";
        w.executarComando(QStringLiteral("MnUsuarios"));
        a.edtSenha->setText(QStringLiteral("Senha#123"));
        a.BitBtn1Click();
    });
    EXPECT_FALSE(w.menuBar()->isEnabled());
    w.CarregaSistema();

    EXPECT_EQ(janelas, (QStringList{QStringLiteral("FrmConfInicial"), QStringLiteral("frmEmpresa"),
                                    QStringLiteral("FrmUsuarios"), QStringLiteral("frmAcesso")}));
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Cadastre um usuário para acessar o Sistema!")));
    EXPECT_EQ(encerramentos, 0);
    EXPECT_FALSE(ortaga::forms::estadoPrograma(*contexto).encerrando());
    EXPECT_EQ(escalar(QStringLiteral("SELECT CNPJ FROM EMPRESA")).toString(),
              QStringLiteral("11222333000181"));
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM VENDAS_PARAMETROS")).toInt(), 1);
    // What the first-run window asked, and the starting rows of the sale: a register to open and cash.
    EXPECT_EQ(escalar(QStringLiteral("SELECT TIPO_APLICATIVO FROM VENDAS_PARAMETROS")).toString(), "N");
    EXPECT_EQ(escalar(QStringLiteral("SELECT CRT FROM EMPRESA")).toInt(), 3);
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM CONTAS WHERE TIPO = 'S' AND ATIVO = 'S'")).toInt(),
              1);
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM FORMA_PAGAMENTO WHERE TIPO = 'D' AND ATIVO = 'S'"))
                  .toInt(),
              1);
    EXPECT_EQ(dados->vUsuario, QStringLiteral("ADMIN"));
    EXPECT_TRUE(dados->eSupervisor);
    EXPECT_EQ(dados->idEmpresa, 1);
    EXPECT_EQ(escalar(QStringLiteral("SELECT EMPRESA_ATIVA FROM VENDAS_TERMINAIS WHERE NOME = :N"),
                      {{QStringLiteral(":N"), dados->terminal()}})
                  .toInt(),
              1)
        << "linha do terminal criada no acesso";
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Quibo PDV | MINHA LOJA"));
    EXPECT_EQ(w.StatusBar1[1]->text(), QStringLiteral("Usuário: ADMIN (Supervisor)"));
    // The check host is this machine's port 80: refused here, unless some web server listens there.
    EXPECT_EQ(w.lblInternet->text(), w.Response_Ping == 0 ? QStringLiteral("Internet: Conectado")
                                                          : QStringLiteral("Internet: Sem Conexão"));
    EXPECT_TRUE(w.partida().versaoLibera);
    EXPECT_TRUE(w.menuBar()->isEnabled());
    EXPECT_TRUE(dados->qryConfig->aberto()) << "the company's fiscal settings, opened after the login";
    EXPECT_EQ(dados->qryConfig->campo(QStringLiteral("EMPRESA")).toInt(), 1);
    EXPECT_FALSE(w.pnMENUFISCAL->isVisibleTo(&w)) << "PR: sem menu fiscal";
    w.show();
    EXPECT_TRUE(w.isVisible());
}

// The start reads what the login needs in one transaction, and no window of the start waits for the user
// with it open (a transaction left open would hold the engine's garbage back for as long as the login waits):
// the first run's windows and a later start's login.
TEST_F(PrincipalTest, NenhumaJanelaDaPartidaEsperaComTransacaoAberta) {
    const auto conferirCadaJanela = [this] {
        for (Passo& p : passos)
            p = [this, passo = std::move(p)](QDialog& d) {
                EXPECT_FALSE(conexao().emTransacao()) << d.objectName().toStdString();
                passo(d);
            };
    };
    const Passo sair = [](QDialog& d) { como<TfrmAcesso>(d).SpeedButton1Click(); };
    escolherPrimeiroPasso(0);
    cadastrarEmpresa();
    cadastrarPrimeiroUsuario();
    passos.push_back(sair);
    conferirCadaJanela();
    {
        TfrmPrincipal w(*contexto);
        w.carregarAoMostrar = false;
        w.CarregaSistema();
        EXPECT_FALSE(conexao().emTransacao());
    }
    EXPECT_EQ(janelas, (QStringList{QStringLiteral("FrmConfInicial"), QStringLiteral("frmEmpresa"),
                                    QStringLiteral("FrmUsuarios"), QStringLiteral("frmAcesso")}));

    // A later start: the login window holds the companies and users read before it.
    janelas.clear();
    ortaga::forms::estadoPrograma(*contexto).retomar();
    passos.push_back([&sair](QDialog& d) {
        auto& a = como<TfrmAcesso>(d);
        EXPECT_EQ(a.CbEmpresa->count(), 1);
        EXPECT_NE(a.CbUsuario->findText(QStringLiteral("ADMIN")), -1);
        sair(d);
    });
    conferirCadaJanela();
    TfrmPrincipal w(*contexto);
    w.carregarAoMostrar = false;
    w.CarregaSistema();
    EXPECT_FALSE(conexao().emTransacao());
    EXPECT_EQ(janelas, QStringList{QStringLiteral("frmAcesso")});
    EXPECT_EQ(encerramentos, 2);
}

// A read that fails inside the start's transaction: the failure reaches its messages with the transaction
// ended.
TEST_F(PrincipalTest, FalhaNaPartidaNaoDeixaTransacaoAberta) {
    exec(QStringLiteral("DROP TABLE EMPRESA"));
    mensagens.responder(Mensagens::Resposta::Nao);
    TfrmPrincipal w(*contexto);
    w.carregarAoMostrar = false;
    w.CarregaSistema();
    EXPECT_FALSE(conexao().emTransacao());
    EXPECT_TRUE(ortaga::forms::estadoPrograma(*contexto).encerrando());
    EXPECT_EQ(encerramentos, 1);
    EXPECT_TRUE(mensagens.textos().value(0).startsWith(QStringLiteral("Não foi possível iniciar o sistema!")))
        << mensagens.textos().join(QLatin1Char('|')).toStdString();
}

TEST_F(PrincipalTest, PrimeiraExecucaoAbandonadaEncerraOPrograma) {
    struct Caso {
        const char* nome;
        std::function<void()> roteiro;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"primeiros passos fechado", [this] { passos.push_back([](QDialog&) {}); }, nullptr},
        {"empresa não gravada",
         [this] {
             escolherPrimeiroPasso(0);
             passos.push_back([](QDialog& d) { d.reject(); });
         },
         "Não existe empresa cadastrada. O Sistema será fechado!\r\nEntre em contato com o suporte técnico!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        encerramentos = 0;
        ortaga::forms::estadoPrograma(*contexto).retomar();
        mensagens.limpar();
        c.roteiro();
        TfrmPrincipal w(*contexto);
        w.carregarAoMostrar = false;
        w.CarregaSistema();
        EXPECT_EQ(encerramentos, 1);
        EXPECT_TRUE(ortaga::forms::estadoPrograma(*contexto).encerrando());
        EXPECT_EQ(mensagens.textos(),
                  c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{});
    }
    // First user abandoned: the register's cancel ends the program and no login follows.
    criaEmpresa();
    ortaga::forms::estadoPrograma(*contexto).retomar();
    encerramentos = 0;
    passos.push_back([](QDialog& d) { como<TFrmUsuarios>(d).btnCancelarClick(); });
    TfrmPrincipal w(*contexto);
    w.carregarAoMostrar = false;
    w.CarregaSistema();
    EXPECT_EQ(encerramentos, 1);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Quibo PDV"));
}

// A start that fails before the login (here a database without its company table, as a first run killed
// while it was being made left it) ends in the database settings or closes the program; the main window
// never offers its menus meanwhile.
TEST_F(PrincipalTest, FalhaNaPartidaLevaAsConfiguracoesDoBancoOuFechaSemLiberarOsMenus) {
    exec(QStringLiteral("DROP TABLE EMPRESA"));
    for (bool configurar : {true, false}) {
        SCOPED_TRACE(configurar ? "configurar o banco" : "fechar");
        ortaga::forms::estadoPrograma(*contexto).retomar();
        encerramentos = 0;
        int configuracoes = 0;
        dados->abrirConfiguracaoBanco = [&] { ++configuracoes; };
        mensagens.limpar();
        mensagens.responder(configurar ? Mensagens::Resposta::Sim : Mensagens::Resposta::Nao);
        TfrmPrincipal w(*contexto);
        w.carregarAoMostrar = false;
        w.show();
        w.CarregaSistema();
        ASSERT_EQ(mensagens.mostradas().size(), 2) << mensagens.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(mensagens.mostradas()[0].tipo, Mensagens::Tipo::Erro);
        EXPECT_TRUE(
            mensagens.textos()[0].startsWith(QStringLiteral("Não foi possível iniciar o sistema!\r\n")));
        EXPECT_TRUE(mensagens.textos()[0].contains(QStringLiteral("EMPRESA")))
            << "the engine's text as detail";
        EXPECT_EQ(mensagens.mostradas()[1].tipo, Mensagens::Tipo::Confirmacao);
        EXPECT_EQ(configuracoes, configurar ? 1 : 0);
        EXPECT_EQ(encerramentos, 1);
        EXPECT_TRUE(ortaga::forms::estadoPrograma(*contexto).encerrando());
        EXPECT_FALSE(w.menuBar()->isEnabled());
        EXPECT_FALSE(w.barra->isEnabled());
        w.executarComando(QStringLiteral("MnUsuarios")); // no window may open: none is scripted
        EXPECT_FALSE(w.isVisible());
    }
    dados->abrirConfiguracaoBanco = {};
}

// The main window opens maximised; on a 1366 x 768 screen it fits, and the connectivity label is whole.
TEST_F(PrincipalTest, JanelaPrincipalMaximizadaCabeNumaTela1366x768ComOAvisoDeInternetInteiro) {
    criaEmpresa();
    criaUsuario(1, QStringLiteral("ADMIN"), QStringLiteral("Senha#123"), true);
    entrar(QStringLiteral("Senha#123"));
    TfrmPrincipal w(*contexto);
    w.carregarAoMostrar = false;
    EXPECT_TRUE(w.windowState().testFlag(Qt::WindowMaximized));
    w.CarregaSistema();
    w.lblInternet->setText(QStringLiteral("Internet: Sem Conexão")); // the longer of its two texts
    const QSize tela(1366, 768 - 40);                                // less a 40-pixel panel
    EXPECT_LE(w.minimumSizeHint().width(), tela.width());
    EXPECT_LE(w.minimumSizeHint().height(), tela.height());
    w.setWindowState(Qt::WindowNoState);
    w.resize(tela);
    w.show();
    QCoreApplication::processEvents();
    for (const QSize& tamanho : {tela, QSize(1024, 700)}) {
        w.resize(tamanho);
        QCoreApplication::processEvents();
        const QRect rotulo(w.lblInternet->mapTo(&w, QPoint(0, 0)), w.lblInternet->size());
        EXPECT_TRUE(w.rect().contains(rotulo)) << "inside the window";
        EXPECT_LE(rotulo.right(), w.width() - 10) << "off the right edge, where a frame would cut it";
        EXPECT_GE(w.lblInternet->width(), w.lblInternet->sizeHint().width()) << "not cut";
    }
}

// The update server is asked at start beside the window: an FTP server that takes the connection and never
// answers leaves the start to finish, the window usable, and the check's failure comes later to the log.
// The connectivity check reaches this machine's port 80 on an address of the loopback range of its own.
TEST_F(PrincipalTest, VerificacaoDeAtualizacaoNaPartidaNaoPrendeAJanela) {
    QTcpServer internet;
    if (!abrirInternet(internet))
        GTEST_SKIP() << "a porta 80 de " << EnderecoInternet
                     << " não pode ser aberta: " << internet.errorString().toStdString();
    QTcpServer mudo;
    ASSERT_TRUE(mudo.listen(QHostAddress::LocalHost, 0));
    apontarServidorAtualizacao(mudo.serverPort());
    const auto log = [this] {
        QFile f(QDir(pastaPrograma())
                    .filePath(QStringLiteral("log/") + nomeArquivoLogDiario(QDate::currentDate())));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };

    criaEmpresa();
    criaUsuario(1, QStringLiteral("ADMIN"), QStringLiteral("S3NHA"), true);
    entrar(QStringLiteral("S3NHA"));
    TfrmPrincipal w(*contexto);
    w.carregarAoMostrar = false;
    w.CarregaSistema();
    ASSERT_EQ(w.Response_Ping, 0);
    EXPECT_TRUE(w.menuBar()->isEnabled());
    EXPECT_FALSE(log().contains(QStringLiteral("Erro -172"))) << "a partida esperou pelo servidor";
    EXPECT_TRUE(w.partida().versaoLibera);

    // The server gives up on the check: its failure reaches the log through the window's thread.
    ASSERT_TRUE(QTest::qWaitFor([&] { return mudo.hasPendingConnections(); }, 20000));
    mudo.nextPendingConnection()->abort();
    EXPECT_TRUE(QTest::qWaitFor([&] { return log().contains(QStringLiteral("Erro -172")); }, 30000))
        << log().toStdString();
    EXPECT_TRUE(mensagens.textos().isEmpty()) << mensagens.textos().join('|').toStdString();
}

// The supplier table's check asks the update server beside the window, as the program's does: a server that
// takes the connection and never answers leaves the directory open and the window usable; its failure comes
// back later in Portuguese, the transfer library's words in the log only.
TEST_F(PrincipalTest, VerificacaoDeFornecedoresNaoPrendeAJanela) {
    QTcpServer internet;
    if (!abrirInternet(internet))
        GTEST_SKIP() << "a porta 80 de " << EnderecoInternet
                     << " não pode ser aberta: " << internet.errorString().toStdString();
    QTcpServer mudo;
    ASSERT_TRUE(mudo.listen(QHostAddress::LocalHost, 0));
    criaEmpresa();
    criaUsuario(1, QStringLiteral("ADMIN"), QStringLiteral("S3NHA"), true);
    entrar(QStringLiteral("S3NHA"));
    TfrmPrincipal w(*contexto);
    w.carregarAoMostrar = false;
    w.CarregaSistema();
    // Set after the start, so that only the directory's check asks the server.
    apontarServidorAtualizacao(mudo.serverPort());
    mensagens.limpar();
    w.executarComando(QStringLiteral("btnFornecedores"));
    EXPECT_TRUE(mensagens.textos().isEmpty())
        << "a janela esperou pelo servidor: " << mensagens.textos().join('|').toStdString();
    ASSERT_TRUE(w.FTDI);

    ASSERT_TRUE(QTest::qWaitFor([&] { return mudo.hasPendingConnections(); }, 20000));
    mudo.nextPendingConnection()->abort();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mensagens.textos().isEmpty(); }, 30000));
    const QString m = mensagens.textos().first();
    EXPECT_TRUE(
        m.startsWith("Não foi possível verificar a atualização da tabela fornecedores!\r\nFalha na conexão "
                     "com o servidor FTP: "))
        << m.toStdString();
    EXPECT_FALSE(m.contains(QLatin1Char('('))) << "o texto da biblioteca fica no log: " << m.toStdString();
}

// The update offered at start comes only with a package signed by the shop's key; declined, the program
// goes on as it is and the sale screen still opens a register.
TEST_F(PrincipalTest, AtualizacaoRecusadaNaPartidaNaoTravaOCaixa) {
    QTcpServer internet;
    if (!abrirInternet(internet))
        GTEST_SKIP() << "a porta 80 de " << EnderecoInternet
                     << " não pode ser aberta: " << internet.errorString().toStdString();
    servidorComAtualizacao();
    if (HasFatalFailure())
        return;

    criaEmpresa();
    criaUsuario(1, QStringLiteral("ADMIN"), QStringLiteral("S3NHA"), true);
    entrar(QStringLiteral("S3NHA"));
    TfrmPrincipal w(*contexto);
    w.carregarAoMostrar = false;
    mensagens.limpar();
    w.CarregaSistema();
    ASSERT_EQ(w.Response_Ping, 0);
    ASSERT_TRUE(ofereceuAtualizacao()) << mensagens.textos().join('|').toStdString();
    EXPECT_TRUE(w.partida().versaoLibera) << "recusada, o caixa não abre até a próxima partida";
    EXPECT_FALSE(QFile::exists(pastaPrograma() + "/versionLocal.ini")) << "nada instalado";
}

// A shop whose update server is on its own network and has no internet is still offered the update at start;
// the start of the version an update installed removes what that update left (its package and backups).
TEST_F(PrincipalTest, AtualizacaoOferecidaSemInternetQuandoOServidorResponde) {
    Configuracoes cfg = Configuracoes::ler();
    cfg.hostVerificacao = QStringLiteral("127.71.83.2"); // nothing listens: no internet
    cfg.gravar();
    servidorComAtualizacao();
    if (HasFatalFailure())
        return;
    // This build is the one the last update recorded: its leftovers go at this start.
    ArquivoIni local(QDir(pastaPrograma()).filePath(QStringLiteral("versionLocal.ini")));
    local.escrever(QStringLiteral("version"), QStringLiteral("number"),
                   TDados::GetBuildInfo(QCoreApplication::applicationFilePath()));
    ASSERT_TRUE(local.gravar());
    for (const char* sobra : {"OrtagaBackup", "update.zip.sig"}) {
        QFile f(QDir(pastaPrograma()).filePath(QLatin1String(sobra)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    criaEmpresa();
    criaUsuario(1, QStringLiteral("ADMIN"), QStringLiteral("S3NHA"), true);
    entrar(QStringLiteral("S3NHA"));
    TfrmPrincipal w(*contexto);
    w.carregarAoMostrar = false;
    mensagens.limpar();
    w.CarregaSistema();
    EXPECT_NE(w.Response_Ping, 0);
    EXPECT_EQ(w.lblInternet->text(), QStringLiteral("Internet: Sem Conexão"));
    EXPECT_FALSE(QFile::exists(QDir(pastaPrograma()).filePath(QStringLiteral("OrtagaBackup"))));
    ASSERT_TRUE(ofereceuAtualizacao()) << mensagens.textos().join('|').toStdString();
}

TEST_F(PrincipalTest, PerguntaDeSaidaComNaoMantemAJanelaESairDoAcessoFecha) {
    criaEmpresa();
    criaUsuario(1, QStringLiteral("ADMIN"), QStringLiteral("S3NHA"), true);
    entrar(QStringLiteral("S3NHA"));
    TfrmPrincipal w(*contexto);
    w.carregarAoMostrar = false;
    w.CarregaSistema();
    w.show();
    w.AbrirAba<TfrmStatus>();
    ASSERT_TRUE(w.FTDI);
    mensagens.limpar();
    mensagens.responderNao();
    EXPECT_FALSE(w.close());
    EXPECT_EQ(mensagens.textos(), QStringList{QStringLiteral("Deseja sair do Sistema?")});
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.FTDI) << "abas ficam";
    EXPECT_FALSE(ortaga::forms::estadoPrograma(*contexto).encerrando());
    mensagens.responderSim();
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(w.FTDI);
    EXPECT_TRUE(ortaga::forms::estadoPrograma(*contexto).encerrando());

    // "Sair do Sistema" on the login window ends the program without asking.
    ortaga::forms::estadoPrograma(*contexto).retomar();
    passos.push_back([](QDialog& d) { como<TfrmAcesso>(d).SpeedButton1Click(); });
    TfrmPrincipal w2(*contexto);
    w2.carregarAoMostrar = false;
    w2.show();
    mensagens.limpar();
    w2.CarregaSistema();
    EXPECT_TRUE(ortaga::forms::estadoPrograma(*contexto).encerrando());
    EXPECT_FALSE(w2.isVisible());
    EXPECT_FALSE(mensagens.mostrou(QStringLiteral("Deseja sair do Sistema?")));
}

// The program logs in before it builds its main window: the window then goes on from after the login, and a
// login closed ends the program with no main window built.
TEST_F(PrincipalTest, AcessoAntesDaJanelaPrincipal) {
    criaEmpresa();
    criaUsuario(1, QStringLiteral("ADMIN"), QStringLiteral("S3NHA"), true);
    passos.push_back([this](QDialog& d) {
        auto& a = como<TfrmAcesso>(d);
        a.CbUsuario->setCurrentIndex(a.CbUsuario->findText(QStringLiteral("ADMIN")));
        a.edtSenha->setText(QStringLiteral("errada"));
        a.BitBtn1Click();
        EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Senha incorreta!")));
        const QWidgetList janelasAbertas = QApplication::topLevelWidgets();
        EXPECT_TRUE(std::none_of(janelasAbertas.begin(), janelasAbertas.end(), [](QWidget* w) {
            return qobject_cast<TfrmPrincipal*>(w) != nullptr;
        })) << "no main window behind the login";
        a.edtSenha->setText(QStringLiteral("S3NHA"));
        a.BitBtn1Click();
    });
    {
        forms::EntradaSistema entrada(*contexto);
        ASSERT_TRUE(entrada.entrar()) << mensagens.textos().join('|').toStdString();
    }
    EXPECT_EQ(janelas, QStringList{QStringLiteral("frmAcesso")});
    EXPECT_TRUE(contexto->sessao().logado());
    EXPECT_FALSE(forms::estadoPrograma(*contexto).encerrando());
    {
        TfrmPrincipal w(*contexto);
        w.carregarAoMostrar = false;
        w.entrouAntes = true;
        w.CarregaSistema();
        EXPECT_EQ(janelas, QStringList{QStringLiteral("frmAcesso")}) << "no second login";
        EXPECT_TRUE(w.menuBar()->isEnabled());
        EXPECT_EQ(encerramentos, 0);
        // "Trocar usuário" asks the login again.
        passos.push_back([](QDialog& d) { como<TfrmAcesso>(d).SpeedButton1Click(); });
        w.executarComando(QStringLiteral("MnTroca"));
        EXPECT_EQ(janelas.size(), 2);
        EXPECT_TRUE(forms::estadoPrograma(*contexto).encerrando());
    }

    // "Sair do Sistema" on the login window: the program ends, no main window.
    forms::estadoPrograma(*contexto).retomar();
    contexto->sessao().usuario = 0;
    const int antes = encerramentos;
    passos.push_back([](QDialog& d) { como<TfrmAcesso>(d).SpeedButton1Click(); });
    EXPECT_FALSE(forms::EntradaSistema(*contexto).entrar());
    EXPECT_EQ(janelas.size(), 3);
    EXPECT_TRUE(forms::estadoPrograma(*contexto).encerrando());
    EXPECT_EQ(encerramentos, antes + 1);
    EXPECT_FALSE(contexto->sessao().logado());
}

// The first run's network choice: the database window opens on the server choice, and once it names the
// shop's server the empty local database the start made is gone (nothing else is written to it).
TEST_F(PrincipalTest, PrimeiraExecucaoEmRedeNaoDeixaBancoLocalVazio) {
    const QString pastaTeste = pastaPrograma();
    QTemporaryDir novaPasta;
    definirPastaPrograma(novaPasta.path());
    const auto volta = qScopeGuard([&] { definirPastaPrograma(pastaTeste); });
    TDados novo("PrimeiraExecucaoRede");
    novo.criarBancoIni = true;
    novo.abrirConfiguracaoBanco = [] { admin::abrirConfiguracaoBanco(); };
    ASSERT_TRUE(novo.DataModuleCreate()) << mensagens.textos().join('|').toStdString();
    const QString local = QDir(novaPasta.path()).filePath("dados/dados.fdb");
    ASSERT_TRUE(QFile::exists(local));
    Contexto ctx(novo);
    int saidas = 0;
    forms::estadoPrograma(ctx).sair = [&] { ++saidas; };

    escolherPrimeiroPasso(1);
    passos.push_back([](QDialog& d) {
        auto& banco = como<TFrmConfigDatabase>(d);
        EXPECT_TRUE(banco.rbServidor->isChecked()) << "a janela abre na escolha do servidor da rede";
        banco.EdtServer->setText(QStringLiteral("192.168.0.10/3051"));
        banco.EdtPath->setText(QStringLiteral("/srv/ortaga/dados.fdb"));
        QTest::keyClick(&banco, Qt::Key_F5);
    });
    EXPECT_FALSE(forms::EntradaSistema(ctx).entrar());
    EXPECT_EQ(saidas, 1);
    EXPECT_FALSE(QFile::exists(local)) << "nenhum banco vazio fica neste computador";
    const BancoIni ini = BancoIni::ler(novaPasta.path());
    EXPECT_EQ(ini.ip, QStringLiteral("192.168.0.10"));
    EXPECT_EQ(ini.porta, 3051);
    EXPECT_EQ(ini.path, QStringLiteral("/srv/ortaga/dados.fdb"));
}

TEST_F(PrincipalTest, ProgramasCompanheirosSoComLigadoSENaPastaDoPrograma) {
    const QDir pasta(pastaPrograma());
    const QString marca = pasta.filePath(QStringLiteral("iniciou.txt"));
    // A name of this process's own: a companion of another test run on the machine, even one ending, counts
    // as already running.
    const QString programa = QStringLiteral("Velmoriz%1").arg(QCoreApplication::applicationPid());
    auto escreveIni = [&](const char* valor) {
        QSettings ini(pasta.filePath(QStringLiteral("app.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("config/ligado"), QLatin1String(valor));
    };
    auto criaPrograma = [&] {
        QFile f(pasta.filePath(programa));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\necho ok > '%1'\n").arg(marca).toUtf8());
        f.close();
        f.setPermissions(f.permissions() | QFile::ExeOwner);
    };
    EXPECT_FALSE(TfrmPrincipal::iniciaCompanheiro(QStringLiteral("app.ini"), programa)) << "sem ini";
    escreveIni("S");
    EXPECT_FALSE(TfrmPrincipal::iniciaCompanheiro(QStringLiteral("app.ini"), programa)) << "sem programa";
    criaPrograma();
    escreveIni("s");
    EXPECT_FALSE(TfrmPrincipal::iniciaCompanheiro(QStringLiteral("app.ini"), programa)) << "minúsculo";
    escreveIni("S");
    QFileSystemWatcher vigia({pasta.path()});
    QSignalSpy mudou(&vigia, &QFileSystemWatcher::directoryChanged);
    EXPECT_TRUE(TfrmPrincipal::iniciaCompanheiro(QStringLiteral("app.ini"), programa));
    while (!QFile::exists(marca) && mudou.wait(5000)) {
    }
    EXPECT_TRUE(QFile::exists(marca));
}

TEST(RemoveAcento, TrocaSoOsVinteEOitoAcentuados) {
    const struct {
        const char* de;
        const char* para;
    } casos[] = {{"Ação Única", "Acao Unica"}, {"Pêra ñ", "Pera ñ"}, {"èìò ÇÜ", "èìò CU"}, {"", ""}};
    for (const auto& c : casos)
        EXPECT_EQ(TfrmPrincipal::RemoveAcento(QString::fromUtf8(c.de)), QString::fromUtf8(c.para)) << c.de;
}

} // namespace

namespace {

TEST_F(PrincipalTest, JanelasDeEsperaStatusEAbertura) {
    QWidget dono;
    dono.show();
    FecharEspera(); // none open: nothing happens
    AbrirEspera(&dono, QString(), 0);
    ASSERT_NE(janelaEspera(), nullptr);
    EXPECT_EQ(janelaEspera()->width(), 110);
    EXPECT_FALSE(dono.isEnabled());
    TfrmMENSAGEMespera* primeira = janelaEspera();
    AbrirEspera(&dono, QStringLiteral("Enviando..."), 0);
    EXPECT_EQ(janelaEspera(), primeira) << "uma janela só";
    EXPECT_EQ(janelaEspera()->lblMensagem->text(), QStringLiteral("Enviando..."));
    EXPECT_EQ(janelaEspera()->width(), 8 * 11 + 110);
    FecharEspera();
    EXPECT_EQ(janelaEspera(), nullptr);
    EXPECT_TRUE(dono.isEnabled());

    TfrmStatus status;
    status.lblstatus->setText(QStringLiteral("Imprimindo..."));
    status.show();
    EXPECT_EQ(status.lblstatus->text(), QStringLiteral("Imprimindo..."));

    exec(
        QStringLiteral("UPDATE CONFIG SET TELA_ABERTURA = '/nao/existe.png', BLOQUEAR_PERSONALIZACAO = 'S'"));
    if (escalar(QStringLiteral("SELECT COUNT(*) FROM CONFIG")).toInt() == 0)
        exec(
            QStringLiteral("INSERT INTO CONFIG (VERSAO, TELA_ABERTURA, BLOQUEAR_PERSONALIZACAO) VALUES (500, "
                           "'/nao/existe.png', 'S')"));
    TfrmSplash splash(*contexto);
    splash.show();
    EXPECT_TRUE(splash.Label1->isVisible());
    EXPECT_TRUE(splash.Timer1->isActive());
    EXPECT_EQ(splash.Timer1->interval(), 3000);
    splash.Image1DblClick(); // locked: no picture dialog
    EXPECT_TRUE(splash.Timer1->isActive());
}

} // namespace

namespace {

TEST_F(PrincipalTest, ExcecaoNaoTratadaVaiAoLogEAoAviso) {
    QDialog origem;
    origem.setObjectName(QStringLiteral("frmTeste"));
    const int linha = __LINE__ + 2;
    DoHandlerException(&origem,
                       ortaga::ErroBanco(QStringLiteral("falha de gravação"), QStringLiteral("-803")));
    EXPECT_EQ(mensagens.textos(), QStringList{QStringLiteral("falha de gravação")});
    QFile log(
        QDir(pastaPrograma()).filePath(QStringLiteral("log/") + nomeArquivoLogDiario(QDate::currentDate())));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(texto.contains(QStringLiteral("UnitName: QDialog  FormName: ")));
    EXPECT_TRUE(texto.contains(QStringLiteral("ClassName: ortaga::ErroBanco  Error: falha de gravação")));
    // Where the error was raised, for whoever reads the log.
    EXPECT_TRUE(texto.contains(QStringLiteral("  Local: PrincipalTest.cpp:%1").arg(linha)))
        << texto.toStdString();
    ASSERT_EQ(mensagens.mostradas().size(), 1);
    EXPECT_EQ(mensagens.mostradas().front().detalhe,
              QStringLiteral("falha de gravação (PrincipalTest.cpp:%1)").arg(linha));
}

// A library's error in English never reaches the user as such: a Portuguese sentence, its text as the detail.
TEST_F(PrincipalTest, ExcecaoDeForaDoProgramaMostraUmaFraseComODetalhe) {
    QDialog origem;
    DoHandlerException(&origem, std::out_of_range("vector::_M_range_check"));
    ASSERT_EQ(mensagens.mostradas().size(), 1);
    EXPECT_EQ(mensagens.mostradas().front().texto,
              QStringLiteral("Ocorreu um erro inesperado. A operação não foi concluída."));
    EXPECT_EQ(mensagens.mostradas().front().detalhe, QStringLiteral("vector::_M_range_check"));
}

} // namespace

namespace {

// What the program prepares for a logged-in user's windows is made once, after the first login that
// succeeds: not while the login window waits, not for a login abandoned, not again when the user changes.
TEST_F(PrincipalTest, PreparoDoProgramaRodaUmaVezDepoisDoPrimeiroAcesso) {
    criaEmpresa();
    criaUsuario(1, QStringLiteral("ADMIN"), QStringLiteral("S3NHA"), true);
    int preparos = 0;
    {
        passos.push_back([&preparos](QDialog& d) {
            EXPECT_EQ(preparos, 0);
            como<TfrmAcesso>(d).SpeedButton1Click();
        });
        TfrmPrincipal w(*contexto);
        w.carregarAoMostrar = false;
        w.aposPrimeiroLogin = [&preparos] { ++preparos; };
        w.CarregaSistema();
        EXPECT_EQ(preparos, 0) << "login abandonado";
    }
    ortaga::forms::estadoPrograma(*contexto).retomar();
    passos.push_back([&preparos](QDialog& d) {
        EXPECT_EQ(preparos, 0) << "nada antes do acesso";
        auto& a = como<TfrmAcesso>(d);
        a.CbUsuario->setCurrentIndex(a.CbUsuario->findText(QStringLiteral("ADMIN")));
        a.edtSenha->setText(QStringLiteral("S3NHA"));
        a.BitBtn1Click();
    });
    TfrmPrincipal w(*contexto);
    w.carregarAoMostrar = false;
    w.aposPrimeiroLogin = [&preparos] { ++preparos; };
    w.CarregaSistema();
    EXPECT_EQ(dados->vUsuario, QStringLiteral("ADMIN"));
    EXPECT_EQ(preparos, 1);
    criaUsuario(2, QStringLiteral("CAIXA"), QStringLiteral("LOJA"));
    entrar(QStringLiteral("LOJA"), QStringLiteral("CAIXA"));
    w.executarComando(QStringLiteral("MnTroca"));
    EXPECT_EQ(dados->vUsuario, QStringLiteral("CAIXA"));
    EXPECT_EQ(preparos, 1) << "a troca de usuário não prepara de novo";
}

TEST_F(PrincipalTest, TrocarUsuarioFechaAsAbasEEntraDeNovo) {
    criaEmpresa();
    criaUsuario(1, QStringLiteral("ADMIN"), QStringLiteral("S3NHA"), true);
    entrar(QStringLiteral("S3NHA"));
    TfrmPrincipal w(*contexto);
    w.carregarAoMostrar = false;
    w.CarregaSistema();
    w.show();
    EXPECT_TRUE(w.acao("MnUsuarios")->isEnabled()) << "único usuário recebe todos os direitos";
    w.AbrirAba<TfrmStatus>();
    ASSERT_TRUE(w.FTDI);
    criaUsuario(2, QStringLiteral("CAIXA"), QStringLiteral("LOJA"));
    entrar(QStringLiteral("LOJA"), QStringLiteral("CAIXA"));
    w.executarComando(QStringLiteral("MnTroca"));
    EXPECT_FALSE(w.FTDI);
    EXPECT_EQ(dados->vUsuario, QStringLiteral("CAIXA"));
    EXPECT_FALSE(dados->eSupervisor);
    EXPECT_EQ(w.StatusBar1[1]->text(), QStringLiteral("Usuário: CAIXA"));
    EXPECT_FALSE(w.acao("MnUsuarios")->isEnabled()) << "novo usuário começa sem direitos";
    EXPECT_FALSE(w.acao("btnFornecedores")->isVisible());
}

} // namespace
