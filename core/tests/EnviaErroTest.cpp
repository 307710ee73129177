/*
 * Sends an error report through EnviaErro() to a small SMTP server running on a thread of the
 * test, then checks the dialogue and the decoded HTML body. The settings are the only link between
 * the two: the test writes the server's port into the support mailbox and saves it, and
 * EnviaErro() is given no configuration of its own. A second call with a dead port checks that a
 * failed send ends as one message to the user.
 */
#include "BancoTeste.h"

#include "Configuracoes.h"
#include "EnviaErro.h"
#include "Schema.h"

#include <QByteArray>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

using namespace ortaga;
using ortaga::test::BancoDadosTest;

namespace {

// One-session SMTP sink on 127.0.0.1 that records the commands and the message.
class SmtpLocal {
public:
    // The address keeps port 0, so the system picks a free one and getsockname() tells which. The
    // socket already listens when the constructor returns, so a client may connect before the
    // thread reaches accept(). The thread starts last, once the members it uses are set.
    SmtpLocal() {
        m_escuta = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_escuta, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(m_escuta, 1);
        socklen_t n = sizeof a;
        getsockname(m_escuta, reinterpret_cast<sockaddr*>(&a), &n);
        m_porta = ntohs(a.sin_port);
        m_thread = std::thread([this] { atender(); });
    }
    ~SmtpLocal() {
        // If no client ever came, the thread is still blocked in accept(); the shutdown wakes it
        // so that join() can return. The join must come before the members go, since the thread
        // writes to them.
        shutdown(m_escuta, SHUT_RDWR);
        close(m_escuta);
        if (m_thread.joinable())
            m_thread.join();
    }
    int porta() const { return m_porta; }
    // Filled by the server thread: the commands one per line, with any credentials line among
    // them, and the message without its closing dot.
    QByteArray comandos, mensagem;

private:
    // Serves one connection and then ends. Two flags say how the next input is to be read: dados
    // for message text, credenciais for the line that answers a login challenge; otherwise it is a
    // command.
    void atender() {
        const int c = accept(m_escuta, nullptr, nullptr);
        if (c < 0)
            return;
        // The negation and the cast discard the result of write(), which some C libraries mark as
        // one that must be used.
        auto enviar = [c](const char* s) { (void)!write(c, s, strlen(s)); };
        enviar("220 localhost ESMTP\r\n");
        QByteArray buffer;
        bool dados = false;
        bool credenciais = false;
        char bloco[4096];
        for (;;) {
            const ssize_t n = read(c, bloco, sizeof bloco);
            if (n <= 0)
                break;
            buffer.append(bloco, n);
            // One read() may bring half a line or several lines, so the inner loop takes out each
            // complete piece and leaves the rest in the buffer for the next read.
            for (;;) {
                if (dados) {
                    // A line holding only a dot ends the message. The 5 bytes of that mark are
                    // removed with it, and whatever follows is again read as commands.
                    const qsizetype fim = buffer.indexOf("\r\n.\r\n");
                    if (fim < 0)
                        break;
                    mensagem = buffer.left(fim);
                    buffer.remove(0, fim + 5);
                    dados = false;
                    enviar("250 OK\r\n");
                    continue;
                }
                const qsizetype fim = buffer.indexOf("\r\n");
                if (fim < 0)
                    break;
                const QByteArray linha = buffer.left(fim);
                buffer.remove(0, fim + 2);
                comandos += linha + "\n";
                const QByteArray cmd = linha.left(4).toUpper();
                // Tested before the command names, so that encoded credentials are never taken for
                // a command.
                if (credenciais) {
                    credenciais = false;
                    enviar("235 OK\r\n");
                } else if (cmd == "AUTH" && linha.split(' ').size() == 2) {
                    // "AUTH PLAIN" splits into two words, so the client still waits for a
                    // challenge before it sends the credentials. With them on the same line there
                    // are three words, and the AUTH branch below accepts at once.
                    credenciais = true;
                    enviar("334 \r\n");
                } else if (cmd == "EHLO")
                    enviar("250-localhost\r\n250 AUTH PLAIN LOGIN\r\n");
                else if (cmd == "AUTH")
                    enviar("235 OK\r\n");
                else if (cmd == "DATA") {
                    dados = true;
                    enviar("354 go\r\n");
                } else if (cmd == "QUIT") {
                    enviar("221 bye\r\n");
                    close(c);
                    return;
                } else
                    enviar("250 OK\r\n");
            }
        }
        close(c);
    }
    int m_escuta = -1;
    int m_porta = 0;
    std::thread m_thread;
};

} // namespace

TEST_F(BancoDadosTest, ErrorReportGoesToTheSupportMailboxOrItsFailureIsShown) {
    // The test runs with or without EMPRESA in the schema; if it is missing, a small table with
    // the columns needed here is created. The angle brackets in the trade name are there to check
    // the HTML escaping.
    if (tabelaExiste(conexao(), "EMPRESA")) {
        exec("INSERT INTO EMPRESA (CODIGO, TIPO, RAZAO, FANTASIA, CNPJ, IE, ENDERECO, BAIRRO, CIDADE, UF, "
             "CEP, FONE, "
             "FUNDACAO, EMAIL) VALUES (1, 'JURIDICA', 'LOJA A LTDA', 'LOJA <A>', '12345678000190', 'ISENTO', "
             "'RUA A', "
             "'CENTRO', 'BLUMENAU', 'SC', '89010000', '4733330000', '2020-01-01', 'loja@exemplo.com.br')");
    } else {
        exec("CREATE TABLE EMPRESA (CODIGO INTEGER NOT NULL PRIMARY KEY, FANTASIA VARCHAR(60), RAZAO "
             "VARCHAR(60), "
             "CNPJ VARCHAR(18), EMAIL VARCHAR(100))");
        exec("INSERT INTO EMPRESA VALUES (1, 'LOJA <A>', 'LOJA A LTDA', '12345678000190', "
             "'loja@exemplo.com.br')");
    }
    dados->vUsuario = "ANA";

    SmtpLocal smtp;
    Configuracoes cfg = Configuracoes::ler();
    cfg.suporte.host = "127.0.0.1";
    cfg.suporte.porta = smtp.porta();
    cfg.suporte.seguranca = "NENHUMA";
    cfg.suporte.usuario = "conta";
    cfg.suporte.senha = "segredo";
    cfg.suporte.remetente = "sistema@exemplo.com.br";
    cfg.destinatarioSuporte = "suporte@exemplo.com.br";
    // Must come before EnviaErro(), which can learn the server and its port only from the saved
    // settings.
    cfg.gravar();
    {
        QFile ini(Configuracoes::arquivo());
        ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
        EXPECT_FALSE(ini.readAll().contains("segredo")) << "password stored in clear";
    }
    EnviaErro(conexao(), dados->sessao, QString::fromUtf8("Erro -5: falha ao gravar"));
    EXPECT_TRUE(mensagens.mostradas().isEmpty())
        << smtp.comandos.toStdString() << mensagens.textos().join('\n').toStdString();
    EXPECT_TRUE(smtp.comandos.contains("RCPT TO:<suporte@exemplo.com.br>")) << smtp.comandos.toStdString();
    EXPECT_TRUE(smtp.comandos.contains("MAIL FROM:<sistema@exemplo.com.br>"));
    EXPECT_TRUE(smtp.comandos.contains("AUTH")) << "a server on this machine receives the login";
    // The first blank line ends the headers; its 4 bytes are skipped to reach the body. The body
    // is Base64, and fromBase64() ignores the line breaks in it.
    const qsizetype corpo = smtp.mensagem.indexOf("\r\n\r\n");
    ASSERT_GT(corpo, 0);
    const QString html = QString::fromUtf8(QByteArray::fromBase64(smtp.mensagem.mid(corpo + 4)));
    EXPECT_TRUE(html.startsWith("<html><body>\r\n<p>Empresa: LOJA &lt;A&gt;\r\n")) << html.toStdString();
    EXPECT_TRUE(html.contains(QString::fromUtf8("<p>Razão Social: LOJA A LTDA\r\n")));
    EXPECT_TRUE(html.contains(QString::fromUtf8("<p>Usuário: ANA\r\n")));
    EXPECT_TRUE(html.contains(QString::fromUtf8(" - Erro -5: falha ao gravar\r\n</body></html>")));

    cfg.suporte.porta = 1; // nothing listens there
    cfg.gravar();
    EnviaErro(conexao(), dados->sessao, "x");
    // One message in total: the successful send above had shown none.
    ASSERT_EQ(mensagens.mostradas().size(), 1);
    EXPECT_EQ(mensagens.mostradas()[0].tipo, Mensagens::Tipo::Simples);
    EXPECT_TRUE(mensagens.mostradas()[0].texto.startsWith("Falha ao enviar o e-mail"));
}
