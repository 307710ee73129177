/*
 * Round-trips the settings through a real INI file in a temporary folder. The first test starts
 * from the defaults, writes every value, then looks at the file both as raw bytes and through
 * ler(). The second starts from a hand-written file with older key names and scrambled passwords,
 * lets gravar() rewrite it, and then reads it under a different key file. The program folder and
 * the key file path are set outside the fixture, so each test sets the folder first and clears
 * both at the end.
 */
#include "Configuracoes.h"

#include "Crypt.h"
#include "Programa.h"
#include "Segredos.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ortaga;

namespace {

class ConfiguracoesTest : public ::testing::Test {
protected:
    // An unusable temporary folder stops the test here, before any path is derived from it.
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        definirPastaPrograma(pasta.path());
    }
    // TearDown() runs before the fixture is destroyed, so both paths are let go while the
    // temporary folder still exists.
    void TearDown() override {
        definirArquivoChave(QString());
        definirPastaPrograma(QString());
    }
    QByteArray conteudo() {
        QFile f(Configuracoes::arquivo());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir pasta;
};

TEST_F(ConfiguracoesTest, UmArquivoComTodasAsSecoesESenhasCifradas) {
    EXPECT_EQ(Configuracoes::arquivo(), QDir(pasta.path()).filePath("Configuracoes.ini"));
    const Configuracoes padrao = Configuracoes::ler();
    EXPECT_EQ(padrao.hostVerificacao, "") << "empty: each check's own host (the NFC-e send: its authority)";
    EXPECT_EQ(padrao.urlCnpj, "https://receitaws.com.br");
    EXPECT_EQ(padrao.email.seguranca, "SSL");
    EXPECT_EQ(padrao.email.porta, 465);
    EXPECT_EQ(padrao.suporte.seguranca, "SSL");
    EXPECT_EQ(padrao.atrasoBaseMs, 1000);
    // The address is a template: %1 marks the place where a value is put in, so a default without
    // it would be of no use.
    EXPECT_TRUE(padrao.urlIbge.contains("%1"));

    Configuracoes c;
    c.hostVerificacao = "10.0.0.1";
    c.urlCnpj = "https://cnpj.example.com";
    c.arquivoCACnpj = "/etc/ca.pem";
    // The braces follow the field order host, porta, usuario, senha, seguranca, arquivoCA,
    // remetente. The accent in the password checks that text outside ASCII survives encryption and
    // reading back.
    c.email = {"smtp.loja.com.br", 587, "loja@loja.com.br", QString::fromUtf8("senhá do e-mail"), "STARTTLS",
               "/etc/mail.pem",    ""};
    c.suporte = {"smtp.suporte.com.br", 465, "conta", "senha do suporte", "SSL", "", "erros@loja.com.br"};
    c.destinatarioSuporte = "suporte@quibo.com.br";
    c.atrasoBaseMs = 250;
    c.urlIbge = "http://127.0.0.1:1/%1";
    c.gravar();

    const QByteArray ini = conteudo();
    EXPECT_FALSE(ini.contains("senha do suporte")) << ini.toStdString();
    EXPECT_FALSE(ini.contains(QString::fromUtf8("senhá do e-mail").toUtf8()));
    // Opened beside Configuracoes to see the passwords as stored; ler() would hand them back
    // already decrypted.
    QSettings bruto(Configuracoes::arquivo(), QSettings::IniFormat);
    for (const char* chave : {"Email/Senha", "SuporteEmail/Senha"})
        EXPECT_TRUE(segredoCifrado(bruto.value(chave).toString())) << chave;
    EXPECT_TRUE(QFile::exists(arquivoChave()));
    EXPECT_FALSE(QFile::exists(QDir(pasta.path()).filePath("Ortaga.ini")));

    const Configuracoes l = Configuracoes::ler();
    EXPECT_EQ(l.hostVerificacao, c.hostVerificacao);
    EXPECT_EQ(l.urlCnpj, c.urlCnpj);
    EXPECT_EQ(l.arquivoCACnpj, c.arquivoCACnpj);
    // Both mail blocks go through the same field-by-field comparison, so a value saved under the
    // other block's key shows up here: porta is 587 in one and 465 in the other.
    for (const auto& [lida, gravada] : {std::pair{l.email, c.email}, std::pair{l.suporte, c.suporte}}) {
        EXPECT_EQ(lida.host, gravada.host);
        EXPECT_EQ(lida.porta, gravada.porta);
        EXPECT_EQ(lida.usuario, gravada.usuario);
        EXPECT_EQ(lida.senha, gravada.senha);
        EXPECT_EQ(lida.seguranca, gravada.seguranca);
        EXPECT_EQ(lida.arquivoCA, gravada.arquivoCA);
        EXPECT_EQ(lida.remetente, gravada.remetente);
    }
    EXPECT_EQ(l.destinatarioSuporte, c.destinatarioSuporte);
    EXPECT_EQ(l.atrasoBaseMs, 250);
    EXPECT_EQ(l.urlIbge, c.urlIbge);

    // Links are not part of the saved structure; link() looks up a name in the Links section, and
    // a name that isn't there gives an empty text, not an error.
    bruto.setValue("Links/Loja", "https://loja.example.com");
    bruto.sync();
    EXPECT_EQ(Configuracoes::link("Loja"), "https://loja.example.com");
    EXPECT_EQ(Configuracoes::link("Outro"), "");
}

TEST_F(ConfiguracoesTest, ArquivoDeVersaoAnteriorLidoEChaveErradaDeixaASenhaVazia) {
    {
        // The inner block destroys this QSettings, which writes the file out, before ler() opens
        // it.
        QSettings ini(Configuracoes::arquivo(), QSettings::IniFormat);
        ini.setValue("SuporteEmail/Servidor", "smtp.antigo.com.br");
        ini.setValue("SuporteEmail/Porta", 25);
        ini.setValue("SuporteEmail/Protocolo", "smtp");
        ini.setValue("SuporteEmail/Usuario", "conta");
        ini.setValue("SuporteEmail/Senha", Crypt("C", "embaralhada"));
        ini.setValue("SuporteEmail/Destinatario", "suporte@quibo.com.br");
        ini.setValue("Email/Host", "smtp.loja.com.br");
        ini.setValue("Email/Senha", Crypt("C", "da loja"));
        // A negative delay is read as 0 (-5 becomes 0), not as the default of 1000.
        ini.setValue("Login/AtrasoBaseMs", -5);
    }
    Configuracoes c = Configuracoes::ler();
    EXPECT_EQ(c.suporte.host, "smtp.antigo.com.br");
    EXPECT_EQ(c.suporte.porta, 25);
    // Protocolo "smtp" is read as no encryption, while the Email section, which has no such key,
    // falls back to SSL.
    EXPECT_EQ(c.suporte.seguranca, "NENHUMA");
    EXPECT_EQ(c.suporte.senha, "embaralhada");
    EXPECT_EQ(c.destinatarioSuporte, "suporte@quibo.com.br");
    EXPECT_EQ(c.email.senha, "da loja");
    EXPECT_EQ(c.email.seguranca, "SSL");
    EXPECT_EQ(c.atrasoBaseMs, 0);

    // Written again, the older keys give way to the new ones and the passwords are encrypted.
    c.gravar();
    const QByteArray ini = conteudo();
    EXPECT_FALSE(ini.contains("Servidor=")) << ini.toStdString();
    EXPECT_FALSE(ini.contains("Protocolo="));
    EXPECT_FALSE(ini.contains(Crypt("C", "embaralhada").toLatin1()));
    c = Configuracoes::ler();
    EXPECT_EQ(c.suporte.host, "smtp.antigo.com.br");
    EXPECT_EQ(c.suporte.seguranca, "NENHUMA");
    EXPECT_EQ(c.suporte.senha, "embaralhada");

    // On a computer with another key the other settings still load; the password is left empty.
    QTemporaryDir outra;
    definirArquivoChave(outra.filePath("outra.chave"));
    // Called only for its effect: it creates the key at the new path, so ler() finds a usable key
    // that did not encrypt these passwords.
    cifrarSegredo("cria a outra chave");
    c = Configuracoes::ler();
    EXPECT_EQ(c.suporte.host, "smtp.antigo.com.br");
    EXPECT_EQ(c.suporte.senha, "");
    EXPECT_EQ(c.email.senha, "");
}

} // namespace
