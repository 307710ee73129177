/*
 * Drives the login, supervisor and password-change windows against a test database, pressing their
 * buttons or keys and then checking the messages, the dialog result, the session data and the
 * USUARIOS row. The fixture creates two companies and two users, and entrar performs one whole
 * login attempt. Pauses after wrong passwords are tested by changing the base delay and then
 * moving either the stored failure time or the clock of the window, so no test has to wait. The
 * recovery test runs a local mail server and reads the temporary password out of the message.
 */
#include "FormsFixture.h"

#include "Crypt.h"
#include "Dados.h"
#include "GravaLog.h"
#include "Programa.h"
#include "uAcesso.h"
#include "uSupervisor.h"
#include "uTrocaSenha.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>

using namespace ortaga;
using namespace ortaga::forms;
using ortaga::test::FormsTest;

namespace {

// ANA (1) is a supervisor with password SENHA1, BIA (2) an ordinary user with SENHA2. The tests
// rely on these codes and on both companies being there.
class AcessoTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        // A fatal assertion in the base set-up only leaves that function. Without this check the
        // inserts below would run on a fixture that is not ready.
        if (HasFatalFailure())
            return;
        criaEmpresa(1);
        criaEmpresa(2);
        criaUsuario(1, QStringLiteral("ANA"), QStringLiteral("SENHA1"), true);
        criaUsuario(2, QStringLiteral("BIA"), QStringLiteral("SENHA2"));
        // Zero stands for nobody logged in, and refused logins are expected to leave it so.
        dados->idUsuario = 0;
    }

    // Opens the login window, chooses the user and company, types the password and presses "Acessar".
    // This computer's clock the login windows of the test read (none: the real one).
    std::function<QDateTime()> relogio;
    // Returns the window still alive, so that the test can read its result, boxes and visibility
    // after the attempt.
    std::unique_ptr<TfrmAcesso> entrar(const QString& login, const QString& senha, int empresa = 1) {
        auto t = std::make_unique<TfrmAcesso>(*contexto);
        // The clock goes in before the window is shown, so the whole attempt runs on it.
        if (relogio)
            t->relogio = relogio;
        t->show();
        t->CbUsuario->setCurrentIndex(t->CbUsuario->findText(login));
        t->CbEmpresa->setCurrentIndex(t->CbEmpresa->findData(empresa));
        t->edtSenha->setText(senha);
        // Cleared right before the click, so the messages left are those of this attempt.
        mensagens.limpar();
        t->BitBtn1Click();
        return t;
    }

    QVariant coluna(int codigo, const char* c) {
        // A column name cannot be a bound parameter, so it is put into the text; the callers pass
        // fixed names. The user code is bound.
        return escalar(QStringLiteral("SELECT %1 FROM USUARIOS WHERE CODIGO = :C").arg(QLatin1String(c)),
                       {{QStringLiteral(":C"), codigo}});
    }
};

// The refusals cover wrong case, an empty password and another user's password. The accepted cases
// check that company 2 is taken as chosen and that the supervisor flag follows the user.
TEST_F(AcessoTest, SenhaErradaAvisaLimpaEFicaASenhaCertaPreencheOEstado) {
    struct Caso {
        const char* login;
        const char* senha;
        int empresa;
        bool entra;
        bool supervisor;
    } casos[] = {
        {"ANA", "senha1", 1, false, false}, {"ANA", "", 1, false, false},
        {"BIA", "SENHA1", 1, false, false}, {"ANA", "SENHA1", 2, true, true},
        {"BIA", "SENHA2", 1, true, false},
    };
    for (const Caso& c : casos) {
        // An accepted case leaves its user in the session, which would spoil the check for 0 in a
        // later refusal.
        dados->idUsuario = 0;
        auto t = entrar(QLatin1String(c.login), QLatin1String(c.senha), c.empresa);
        SCOPED_TRACE(std::string(c.login) + "/" + c.senha);
        if (!c.entra) {
            // Comparing the whole list also proves that no second message was shown.
            EXPECT_EQ(mensagens.textos(), QStringList{QStringLiteral("Senha incorreta!")});
            EXPECT_TRUE(t->edtSenha->text().isEmpty());
            EXPECT_TRUE(t->isVisible());
            EXPECT_EQ(dados->idUsuario, 0);
            t->close(); // Alt+F4 is refused while the login is pending
            EXPECT_TRUE(t->isVisible());
        } else {
            EXPECT_TRUE(mensagens.textos().isEmpty())
                << mensagens.textos().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(t->result(), QDialog::Accepted);
            EXPECT_FALSE(t->isVisible());
            EXPECT_EQ(dados->vUsuario, QLatin1String(c.login));
            EXPECT_EQ(dados->idEmpresa, c.empresa);
            EXPECT_EQ(dados->eSupervisor, c.supervisor);
        }
    }
    // A failed login is logged without the password typed.
    QFile log(
        QDir(pastaPrograma()).filePath(QStringLiteral("log/") + nomeArquivoLogDiario(QDate::currentDate())));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(texto.contains(QStringLiteral("senha incorreta para o usuário ANA")));
    // "senha1" is what the first case typed for ANA, so finding it would mean that the log keeps
    // passwords.
    EXPECT_FALSE(texto.contains(QStringLiteral("senha1")));
    // ANA's wrong attempts come before her right one in the list, so a zero here means the success
    // reset the count.
    EXPECT_EQ(coluna(1, "FALHAS_LOGIN").toInt(), 0) << "acesso certo zera as falhas";
}

// Enter typed after the password logs in, as the button does; Enter on the user moves on to the password.
TEST_F(AcessoTest, EnterNaSenhaEntra) {
    auto t = std::make_unique<TfrmAcesso>(*contexto);
    t->show();
    t->CbUsuario->setCurrentIndex(t->CbUsuario->findText("BIA"));
    t->CbUsuario->setFocus();
    QTest::keyClick(t->CbUsuario, Qt::Key_Return);
    // The first Return only moves the focus; the login takes place at the second one, typed in the
    // password box.
    EXPECT_EQ(t->focusWidget(), t->edtSenha);
    QTest::keyClicks(t->edtSenha, "SENHA2");
    QTest::keyClick(t->edtSenha, Qt::Key_Return);
    EXPECT_EQ(t->result(), QDialog::Accepted) << mensagens.textos().join('|').toStdString();
    EXPECT_EQ(dados->vUsuario, "BIA");
}

// The window opens on the password when the user is chosen already (user 1), so the password typed at
// once logs in; with no user chosen it opens on the user.
TEST_F(AcessoTest, SenhaDigitadaLogoAoAbrirEntraComOUsuarioJaEscolhido) {
    auto t = std::make_unique<TfrmAcesso>(*contexto);
    t->show();
    QApplication::setActiveWindow(t.get());
    ASSERT_EQ(t->CbUsuario->currentText(), "ANA");
    EXPECT_EQ(t->focusWidget(), t->edtSenha);
    // The keys go to whichever box has the focus, as they would for someone typing at once, so a
    // wrong opening focus fails the test.
    QTest::keyClicks(t->focusWidget(), "SENHA1");
    QTest::keyClick(t->focusWidget(), Qt::Key_Return);
    EXPECT_EQ(t->result(), QDialog::Accepted) << mensagens.textos().join('|').toStdString();
    EXPECT_EQ(dados->vUsuario, "ANA");

    // BIA is still active, yet the next window must not choose her in place of user 1.
    exec("UPDATE USUARIOS SET ATIVO = 'N' WHERE CODIGO = 1");
    auto semUsuario = std::make_unique<TfrmAcesso>(*contexto);
    semUsuario->show();
    EXPECT_EQ(semUsuario->CbUsuario->currentIndex(), -1);
    EXPECT_EQ(semUsuario->focusWidget(), semUsuario->CbUsuario);
}

TEST_F(AcessoTest, SenhaEmbaralhadaAntigaViraHashNoPrimeiroAcesso) {
    // Puts the row in the old form: a scrambled SENHA and no hash.
    exec(QStringLiteral("UPDATE USUARIOS SET SENHA = :S, SENHA_HASH = NULL WHERE CODIGO = 2"),
         {{QStringLiteral(":S"), ortaga::Crypt(QStringLiteral("C"), QStringLiteral("VELHA"))}});
    auto t = entrar(QStringLiteral("BIA"), QStringLiteral("ERRADA"));
    // A wrong password must not convert the row, or the hash of a wrong text could be stored.
    EXPECT_TRUE(coluna(2, "SENHA_HASH").toString().isEmpty());
    t = entrar(QStringLiteral("BIA"), QStringLiteral("VELHA"));
    EXPECT_EQ(t->result(), QDialog::Accepted);
    // The first right login moves the password over: the scrambled copy is gone and the hash
    // matches the same text.
    EXPECT_TRUE(coluna(2, "SENHA").isNull());
    EXPECT_TRUE(conferirHashSenha(QStringLiteral("VELHA"), coluna(2, "SENHA_HASH").toString()));
    // With SENHA now null, this login can succeed only through the hash.
    t = entrar(QStringLiteral("BIA"), QStringLiteral("VELHA"));
    EXPECT_EQ(t->result(), QDialog::Accepted) << "entra de novo pelo hash";
}

TEST_F(AcessoTest, TentativasErradasImpoemEsperaCrescente) {
    // The pause doubles with each failure and then stops growing: with a base of 1000 ms, no
    // failure gives 0, one gives 1000, three give 1000 x 2 x 2 = 4000, and forty are held at
    // 300000, five minutes.
    EXPECT_EQ(TfrmAcesso::atrasoMs(0, 1000), 0);
    EXPECT_EQ(TfrmAcesso::atrasoMs(1, 1000), 1000);
    EXPECT_EQ(TfrmAcesso::atrasoMs(3, 1000), 4000);
    EXPECT_EQ(TfrmAcesso::atrasoMs(40, 1000), 300000);

    Configuracoes cfg = Configuracoes::ler();
    // A base of one minute makes sure that the next attempt falls within the pause, however slow
    // the machine.
    cfg.atrasoBaseMs = 60000;
    cfg.gravar();
    auto t = entrar(QStringLiteral("ANA"), QStringLiteral("X"));
    EXPECT_EQ(mensagens.textos(), QStringList{QStringLiteral("Senha incorreta!")});
    t = entrar(QStringLiteral("ANA"), QStringLiteral("SENHA1"));
    ASSERT_EQ(mensagens.textos().size(), 1);
    // Only the start of the message is compared.
    EXPECT_TRUE(mensagens.textos().first().startsWith(QStringLiteral("Muitas tentativas")));
    EXPECT_NE(t->result(), QDialog::Accepted) << "mesmo a senha certa espera";
    // Once the pause has passed, the right password is accepted.
    exec(QStringLiteral(
        "UPDATE USUARIOS SET ULTIMA_FALHA = DATEADD(-2 MINUTE TO CURRENT_TIMESTAMP) WHERE CODIGO = 1"));
    // One failure at this base means 60 seconds, and ULTIMA_FALHA now lies 120 seconds back.
    t = entrar(QStringLiteral("ANA"), QStringLiteral("SENHA1"));
    EXPECT_EQ(t->result(), QDialog::Accepted);
}

TEST_F(AcessoTest, EsperaContaPeloRelogioDestaMaquinaMesmoComServidorAdiantado) {
    // This computer's clock an hour behind the database server's: the pause after a wrong password is
    // still the configured one, not an hour more.
    qint64 passo = -3600 * 1000;
    // passo is held by reference, so adding to it later moves the clock that the following windows
    // read.
    relogio = [&passo] { return QDateTime::currentDateTime().addMSecs(passo); };
    Configuracoes cfg = Configuracoes::ler();
    // One failure gives a pause of one second, which the two-second step below is enough to pass.
    cfg.atrasoBaseMs = 1000;
    cfg.gravar();
    auto t = entrar(QStringLiteral("ANA"), QStringLiteral("X"));
    EXPECT_EQ(mensagens.textos(), QStringList{QStringLiteral("Senha incorreta!")});
    passo += 2000; // two seconds later on this computer
    // Had the failure been timed by the server's clock, about an hour would still be left here and
    // the right password would be refused.
    t = entrar(QStringLiteral("ANA"), QStringLiteral("SENHA1"));
    EXPECT_TRUE(mensagens.textos().isEmpty()) << mensagens.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(t->result(), QDialog::Accepted);
}

TEST_F(AcessoTest, UsuarioDesativadoComAJanelaAbertaNaoEntra) {
    // The login window stays open at a register; meanwhile the user is switched off at another computer.
    auto t = std::make_unique<TfrmAcesso>(*contexto);
    t->show();
    t->CbUsuario->setCurrentIndex(t->CbUsuario->findText(QStringLiteral("BIA")));
    t->CbEmpresa->setCurrentIndex(t->CbEmpresa->findData(1));
    // BIA was chosen while still active, so the window goes on showing her. The refusal can come
    // only from reading the row again at the click.
    exec(QStringLiteral("UPDATE USUARIOS SET ATIVO = 'N' WHERE CODIGO = 2"));
    t->edtSenha->setText(QStringLiteral("SENHA2"));
    mensagens.limpar();
    t->BitBtn1Click();
    // The password typed is right, so the message names the real reason instead of a wrong
    // password.
    EXPECT_EQ(mensagens.textos(), QStringList{QStringLiteral("Usuário inativo!")});
    EXPECT_NE(t->result(), QDialog::Accepted);
    EXPECT_TRUE(t->isVisible());
    EXPECT_EQ(dados->idUsuario, 0);
}

TEST_F(AcessoTest, TrocaDeSenhaConfereAtualEConfirmacao) {
    // The password-change window works on the user of the session, here BIA.
    dados->idUsuario = 2;
    const struct {
        const char* atual;
        const char* nova;
        const char* confirma;
        const char* mensagem;
    } casos[] = {
        {"ERRADA", "Nova#123", "Nova#123", "Senha atual incorreta!"},
        {"senha2", "Nova#123", "Nova#123", "Senha atual incorreta!"},
        {"SENHA2", "Nova1", "Nova1", "A senha deve ter pelo menos 6 caracteres!"},
        {"SENHA2", "Nova#123", "nova#123", "Senhas não são iguais!"},
        {"SENHA2", "Nova#123", "Nova#123", nullptr},
    };
    // Each case opens a new window. The refused ones must leave the password alone, as the last
    // case still gives SENHA2 as the current one. "Nova1" has five characters, one short of the
    // minimum, and "nova#123" differs from the new password only in case.
    for (const auto& c : casos) {
        TFrmTrocaSenha t(*contexto);
        t.show();
        t.Edit1->setText(QLatin1String(c.atual));
        t.Edit2->setText(QLatin1String(c.nova));
        t.Edit3->setText(QLatin1String(c.confirma));
        mensagens.limpar();
        t.btnGravarClick();
        if (c.mensagem) {
            EXPECT_EQ(mensagens.textos(), QStringList{QString::fromUtf8(c.mensagem)});
            EXPECT_TRUE(t.isVisible());
        } else {
            EXPECT_EQ(t.result(), QDialog::Accepted);
        }
    }
    // A login window still open after a refusal gives Rejected too, since that is the value a
    // QDialog starts with. The old password and the upper-case form of the new one must fail; the
    // text exactly as typed must pass.
    EXPECT_EQ(entrar(QStringLiteral("BIA"), QStringLiteral("SENHA2"))->result(), QDialog::Rejected);
    EXPECT_EQ(entrar(QStringLiteral("BIA"), QStringLiteral("NOVA#123"))->result(), QDialog::Rejected);
    EXPECT_EQ(entrar(QStringLiteral("BIA"), QStringLiteral("Nova#123"))->result(), QDialog::Accepted);
}

// The supervisor dialog and the password change keep the case typed and pause after wrong passwords as the
// login does: a user cannot guess a supervisor's password without limit through a guarded command.
TEST_F(AcessoTest, SupervisorETrocaDeSenhaEsperamAposSenhaErradaComoOAcesso) {
    exec(QStringLiteral("DELETE FROM USUARIOS WHERE CODIGO = 1"));
    // ANA is created again with a mixed-case password, so that a box changing the case of what is
    // typed would be noticed.
    criaUsuario(1, QStringLiteral("ANA"), QStringLiteral("Chefe#123"), true);
    Configuracoes cfg = Configuracoes::ler();
    cfg.atrasoBaseMs = 60000;
    cfg.gravar();
    // BIA is the one at the computer; ANA is only asked to authorise.
    dados->idUsuario = 2;
    dados->vUsuario = QStringLiteral("BIA");
    auto autorizar = [this](const char* senha) {
        TFrmSupervisor s(*contexto);
        s.show();
        s.cbEmpresa->setCurrentIndex(s.cbEmpresa->findText(QStringLiteral("ANA")));
        // Typed key by key, not set with setText, so that whatever the box does to typed text
        // takes effect.
        QTest::keyClicks(s.Edit2, QString::fromUtf8(senha));
        mensagens.limpar();
        s.BitBtn1Click();
        // Acceptance alone is not enough: the window must also say who authorised.
        return s.result() == QDialog::Accepted && s.autorizador > 0;
    };
    EXPECT_FALSE(autorizar("CHEFE#123"));
    EXPECT_EQ(mensagens.textos(), QStringList{QStringLiteral("Senha inválida!")});
    // The password is right this time, but the wrong-case attempt just before has started a pause
    // of one minute.
    EXPECT_FALSE(autorizar("Chefe#123"));
    ASSERT_EQ(mensagens.textos().size(), 1);
    EXPECT_TRUE(mensagens.textos().first().startsWith(QStringLiteral("Muitas tentativas")))
        << "nem a certa passa";
    exec(QStringLiteral(
        "UPDATE USUARIOS SET ULTIMA_FALHA = DATEADD(-2 MINUTE TO CURRENT_TIMESTAMP) WHERE CODIGO = 1"));
    EXPECT_TRUE(autorizar("Chefe#123")) << "a caixa guarda a senha como digitada";

    auto trocar = [this](const char* atual) {
        TFrmTrocaSenha t(*contexto);
        t.show();
        t.Edit1->setText(QString::fromUtf8(atual));
        t.Edit2->setText(QStringLiteral("Outra#123"));
        t.Edit3->setText(QStringLiteral("Outra#123"));
        mensagens.limpar();
        t.btnGravarClick();
        return t.result() == QDialog::Accepted;
    };
    EXPECT_FALSE(trocar("ERRADA"));
    // SENHA2 is BIA's right current password; it is refused only because of the failure one line
    // above.
    EXPECT_FALSE(trocar("SENHA2"));
    ASSERT_EQ(mensagens.textos().size(), 1);
    EXPECT_TRUE(mensagens.textos().first().startsWith(QStringLiteral("Muitas tentativas")));
    EXPECT_EQ(entrar(QStringLiteral("BIA"), QStringLiteral("Outra#123"))->result(), QDialog::Rejected);
}

// Enter in the supervisor box's "Senha" releases as a click on "Liberar" does: a wrong password says so and
// clears the box, the right one authorises.
TEST_F(AcessoTest, EnterNaSenhaDoSupervisorLibera) {
    exec(QStringLiteral("DELETE FROM USUARIOS WHERE CODIGO = 1"));
    criaUsuario(1, QStringLiteral("ANA"), QStringLiteral("Chefe#123"), true);
    dados->idUsuario = 2;
    dados->vUsuario = QStringLiteral("BIA");
    TFrmSupervisor s(*contexto);
    s.show();
    s.cbEmpresa->setCurrentIndex(s.cbEmpresa->findText(QStringLiteral("ANA")));
    s.Edit2->setFocus();
    QTest::keyClicks(s.Edit2, QStringLiteral("errada"));
    mensagens.limpar();
    QTest::keyClick(s.Edit2, Qt::Key_Return);
    EXPECT_EQ(mensagens.textos(), QStringList{QStringLiteral("Senha inválida!")});
    // The box has to be empty for the rest of the test as well: the next keys would otherwise be
    // added after "errada".
    EXPECT_EQ(s.Edit2->text(), QString());
    EXPECT_EQ(s.autorizador, 0);
    // Takes away the time of the failure, so that no pause can stand between the two attempts.
    exec(QStringLiteral("UPDATE USUARIOS SET ULTIMA_FALHA = NULL WHERE CODIGO = 1"));
    QTest::keyClicks(s.Edit2, QStringLiteral("Chefe#123"));
    // The first attempt used the main Return key, this one the keypad's Enter; both must release.
    QTest::keyClick(s.Edit2, Qt::Key_Enter);
    EXPECT_EQ(s.result(), QDialog::Accepted);
    EXPECT_EQ(s.autorizador, 1);
}

// SMTP sink on 127.0.0.1 (python3-aiosmtpd), printing each message it receives.
class CaixaPostal {
public:
    // Starts the server and waits until it answers. pronta stays false if it never does, and the
    // test checks that before going on.
    CaixaPostal() {
        QTcpServer livre;
        // Port 0 lets the system choose a free port. The listener is then closed, as the server
        // started below has to bind the same number.
        livre.listen(QHostAddress::LocalHost, 0);
        porta = livre.serverPort();
        livre.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Python holds back its output when it writes to a pipe; unbuffered, each message can be
        // read as soon as it is printed.
        env.insert(QStringLiteral("PYTHONUNBUFFERED"), QStringLiteral("1"));
        processo.setProcessEnvironment(env);
        processo.setProcessChannelMode(QProcess::MergedChannels);
        processo.start(QStringLiteral("/usr/bin/python3"),
                       {QStringLiteral("-m"), QStringLiteral("aiosmtpd"), QStringLiteral("-n"),
                        QStringLiteral("-l"), QStringLiteral("127.0.0.1:%1").arg(porta)});
        QElapsedTimer r;
        r.start();
        // The process needs a moment before it listens, so the connection is tried again and again
        // for up to ten seconds.
        while (r.elapsed() < 10000) {
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, porta);
            if (s.waitForConnected(200)) {
                pronta = true;
                break;
            }
            QThread::msleep(100);
        }
    }
    ~CaixaPostal() { parar(); }
    // Called by the test to cut the mail off and again by the destructor; the state check makes
    // the second call do nothing. Waiting after the kill lets the process end before its QProcess
    // is destroyed.
    void parar() {
        if (processo.state() != QProcess::NotRunning) {
            processo.kill();
            processo.waitForFinished(3000);
        }
    }
    // Everything received so far, with Base64 body lines decoded.
    QString recebido() {
        processo.waitForReadyRead(500);
        // Output is added up over the calls, so a message that arrives in pieces is complete in a
        // later one.
        saida += processo.readAll();
        QString texto = QString::fromUtf8(saida);
        QByteArray corpo;
        // Takes a line as Base64 when the whole of it, at least eight characters, is from that
        // alphabet. The lines are joined before decoding, since an encoded body is broken over
        // several.
        static const QRegularExpression b64(QStringLiteral("^[A-Za-z0-9+/=]{8,}$"));
        for (const QString& linha : texto.split(QLatin1Char('\n')))
            if (b64.match(linha.trimmed()).hasMatch())
                corpo += linha.trimmed().toLatin1();
        // The text as received comes first and the decoded body after it, so one search covers
        // headers and body.
        return texto + QString::fromUtf8(QByteArray::fromBase64(corpo));
    }
    quint16 porta = 0;
    bool pronta = false;

private:
    QProcess processo;
    QByteArray saida;
};

TEST_F(AcessoTest, RecuperacaoEnviaSenhaTemporariaQueObrigaATrocaEAntigaContinuaValendo) {
    CaixaPostal caixa;
    // Stops here with the name of the package the test needs when the server did not come up.
    ASSERT_TRUE(caixa.pronta) << "python3-aiosmtpd";
    Configuracoes cfg = Configuracoes::ler();
    cfg.email.host = QStringLiteral("127.0.0.1");
    cfg.email.porta = caixa.porta;
    cfg.email.seguranca = QStringLiteral("NENHUMA");
    cfg.email.usuario = QStringLiteral("naoresponda@quibo.com.br");
    cfg.gravar();

    // Asks for a recovery for BIA in a new login window and answers yes to the question; the
    // outcome is read from the messages.
    auto recuperar = [&](int empresa) {
        TfrmAcesso t(*contexto);
        t.show();
        t.CbUsuario->setCurrentIndex(t.CbUsuario->findText(QStringLiteral("BIA")));
        t.CbEmpresa->setCurrentIndex(t.CbEmpresa->findData(empresa));
        mensagens.limpar();
        mensagens.responderSim();
        t.SpeedButton2Click();
    };
    // No company e-mail: nothing is sent, nothing changes.
    recuperar(1);
    EXPECT_EQ(mensagens.textos().last(), QStringLiteral("E-mail da empresa não cadastrado!"));
    EXPECT_TRUE(coluna(2, "SENHA_TEMP").isNull());

    // Stored with spaces around it and mixed case; the message below expects it trimmed and in
    // lower case.
    exec(QStringLiteral("UPDATE EMPRESA SET EMAIL = ' Dono@Loja.com.BR ' WHERE CODIGO = 1"));
    recuperar(1);
    EXPECT_EQ(mensagens.textos().last(),
              QStringLiteral("E-mail de recuperação de conta enviado para dono@loja.com.br"));
    QString mail;
    // Delivery may lag behind the message on screen. Up to 20 reads of at most half a second each
    // give it about ten seconds.
    for (int i = 0; i < 20 && !mail.contains(QStringLiteral("Senha: ")); ++i)
        mail = caixa.recebido();
    EXPECT_TRUE(mail.contains(QStringLiteral("dono@loja.com.br")));
    EXPECT_TRUE(mail.contains(QStringLiteral("Usuário: BIA")));
    // The temporary password is expected to be ten capitals or digits, and is captured for the
    // logins below.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Senha: ([A-Z0-9]{10})")).match(mail);
    ASSERT_TRUE(m.hasMatch()) << mail.toStdString();
    const QString temporaria = m.captured(1);
    EXPECT_FALSE(mail.contains(QStringLiteral("SENHA2"))) << "a senha guardada nunca é enviada";

    EXPECT_EQ(entrar(QStringLiteral("BIA"), QStringLiteral("SENHA2"))->result(), QDialog::Accepted)
        << "a senha antiga vale até a troca";

    // The temporary password leads to the password change; the login ends after it.
    passos.push_back([](QDialog& d) {
        auto& troca = como<TFrmTrocaSenha>(d);
        // The current password is not asked for after a login with the temporary one, so its box
        // is locked.
        EXPECT_FALSE(troca.Edit1->isEnabled());
        troca.Edit2->setText(QStringLiteral("Nova2#segura"));
        troca.Edit3->setText(QStringLiteral("Nova2#segura"));
        troca.btnGravarClick();
    });
    // The step above had to be queued first: the password change opens inside this click, and
    // entrar returns only after it has closed.
    auto t = entrar(QStringLiteral("BIA"), temporaria);
    EXPECT_EQ(t->result(), QDialog::Accepted);
    // Exactly one window was opened on the way in: the password change.
    EXPECT_EQ(janelas, QStringList{QStringLiteral("FrmTrocaSenha")});
    for (const char* velha : {"SENHA2"})
        EXPECT_EQ(entrar(QStringLiteral("BIA"), QLatin1String(velha))->result(), QDialog::Rejected);
    EXPECT_EQ(entrar(QStringLiteral("BIA"), temporaria)->result(), QDialog::Rejected) << "uso único";
    EXPECT_EQ(entrar(QStringLiteral("BIA"), QStringLiteral("Nova2#segura"))->result(), QDialog::Accepted);

    // A failed send leaves the stored passwords as they were.
    caixa.parar();
    // Read after the password change above, so it is the hash of the newest password that must
    // survive the failed send.
    const QVariant hash = coluna(2, "SENHA_HASH");
    recuperar(1);
    EXPECT_EQ(
        mensagens.textos().last(),
        QStringLiteral(
            "Erro ao enviar o e-mail de recuperação de conta!\r\nEntre em contato com o suporte técnico."));
    // The temporary password must not stay stored when the message carrying it never left.
    EXPECT_TRUE(coluna(2, "SENHA_TEMP").isNull());
    EXPECT_EQ(coluna(2, "SENHA_HASH"), hash);
}

} // namespace
