#include "Email.h"

#include "CaixaSmtp.h"
#include "Erro.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ortaga;

namespace {

using Caixa = ortaga::test::CaixaSmtp;

TEST(Email, TlsImplicitoOuStartTlsSoComCertificadoDoServidorConferido) {
    QTemporaryDir pasta;
    const QString cert = pasta.filePath("servidor.pem"), chave = pasta.filePath("chave.pem");
    QProcess openssl;
    openssl.start("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                              "-nodes", "-keyout", chave, "-out", cert, "-subj", "/CN=127.0.0.1", "-addext",
                              "subjectAltName=IP:127.0.0.1", "-days", "2"});
    ASSERT_TRUE(openssl.waitForFinished(30000));
    ASSERT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();
    const struct {
        const char* nome;
        Caixa::Tls servidor;
        const char* seguranca;
        bool confiaNoCertificado;
        bool entrega;
        const char* motivo; // of the refusal
    } casos[] = {
        {"implicito", Caixa::Tls::Implicito, "SSL", true, true, ""},
        {"implicito sem confiar no certificado", Caixa::Tls::Implicito, "SSL", false, false, "certificate"},
        {"starttls", Caixa::Tls::StartTls, "STARTTLS", true, true, ""},
        {"starttls sem confiar no certificado", Caixa::Tls::StartTls, "STARTTLS", false, false,
         "certificate"},
        {"starttls exigido de servidor sem TLS", Caixa::Tls::Nenhum, "STARTTLS", true, false, "STARTTLS"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Caixa caixa(c.servidor, cert, chave);
        ASSERT_TRUE(caixa.pronta) << "python3-aiosmtpd";
        ContaEmail conta;
        conta.host = "127.0.0.1";
        conta.porta = caixa.porta;
        conta.seguranca = c.seguranca;
        conta.usuario = "loja@exemplo.com.br";
        conta.arquivoCA = c.confiaNoCertificado ? cert : QString();
        MensagemEmail m{QString::fromUtf8("Não Responda"), "destino@exemplo.com.br", "Teste", "<p>oi</p>"};
        if (c.entrega) {
            EXPECT_NO_THROW(enviarEmail(conta, m));
            QString recebido;
            for (int i = 0; i < 20 && !recebido.contains("destino@exemplo.com.br"); ++i)
                recebido = caixa.recebido();
            EXPECT_TRUE(recebido.contains("To: <destino@exemplo.com.br>")) << recebido.toStdString();
            EXPECT_TRUE(recebido.contains("<loja@exemplo.com.br>")) << recebido.toStdString();
        } else {
            try {
                enviarEmail(conta, m);
                ADD_FAILURE() << "enviou";
            } catch (const Erro& e) {
                EXPECT_TRUE(e.mensagem().startsWith("Falha ao enviar o e-mail: "))
                    << e.mensagem().toStdString();
                EXPECT_TRUE(e.mensagem().contains(QLatin1String(c.motivo))) << e.mensagem().toStdString();
            }
        }
    }
}

TEST(Email, EnderecosQuePoderiamMudarOEnvelopeSaoRecusadosAntesDeConectar) {
    ContaEmail conta;
    conta.host = "127.0.0.1";
    conta.porta = 1;
    conta.usuario = "loja@exemplo.com.br";
    const struct {
        const char* remetente;
        const char* para;
        const char* mensagem;
    } casos[] = {
        {"", "a@b.com\r\nRCPT TO:<x@y.com>", "Destinatário de e-mail inválido"},
        {"", "a@b.com>,<x@y.com", "Destinatário de e-mail inválido"},
        {"", "", "Destinatário de e-mail não configurado."},
        {"sem arroba", "a@b.com", "Remetente de e-mail inválido"},
        {"a@b.com\nBcc: x@y.com", "a@b.com", "Remetente de e-mail inválido"},
    };
    for (const auto& c : casos) {
        conta.remetente = QString::fromUtf8(c.remetente);
        try {
            enviarEmail(conta, {QString(), QString::fromUtf8(c.para), "x", "x"});
            ADD_FAILURE() << c.para;
        } catch (const Erro& e) {
            EXPECT_TRUE(e.mensagem().startsWith(QString::fromUtf8(c.mensagem))) << e.mensagem().toStdString();
        }
    }
    conta.host.clear();
    EXPECT_THROW(enviarEmail(conta, {QString(), "a@b.com", "x", "x"}), Erro);
}

} // namespace
