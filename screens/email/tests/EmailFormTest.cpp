#include "uEmail.h"

#include "BancoTeste.h"
#include "CaixaSmtp.h"
#include "ConfigPadrao.h"
#include "OrtaCTe.h"
#include "OrtaCTeConhecimentos.h"
#include "ServidorHttps.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

namespace ortaga::test {
namespace {

// The base64 parts of a message as the sink printed it, decoded.
QStringList partesDecodificadas(const QString& recebido) {
    QStringList partes;
    const QStringList linhas = recebido.split(QRegularExpression("\r?\n"));
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        if (!linhas[i].startsWith("Content-Transfer-Encoding: base64"))
            continue;
        while (i < linhas.size() && !linhas[i].isEmpty())
            ++i;
        QByteArray b64;
        for (++i; i < linhas.size() && !linhas[i].startsWith("--") && !linhas[i].isEmpty(); ++i)
            b64 += linhas[i].trimmed().toLatin1();
        partes << QString::fromUtf8(QByteArray::fromBase64(b64));
    }
    return partes;
}

class EmailFormTest : public BancoDadosTest {
protected:
    void SetUp() override {
        BancoDadosTest::SetUp();
        exec("INSERT INTO EMPRESA (CODIGO, TIPO, RAZAO, FANTASIA, CNPJ, IE, ENDERECO, BAIRRO, CIDADE, UF, "
             "CEP, "
             "FONE, FUNDACAO) VALUES (1, 'MATRIZ', 'MERCEARIA TESTE LTDA', 'MERCEARIA', '11222333000181', "
             "'ISENTO', 'RUA A', 'CENTRO', 'CIDADE', 'SC', '88000000', '4833330000', '2020-01-01')");
        dados->sessao = Sessao{1, "ADMIN", true, 1};
    }
    void configurar(quint16 porta, const char* ssl, const char* tls) {
        exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, EMAILHOST, EMAILPORTA, EMAILUSER, EMAILSSL, EMAILTLS) "
             "VALUES (1, '127.0.0.1', :P, 'Loja@Exemplo.com.br', :S, :T)",
             {{":P", QString::number(porta)}, {":S", ssl}, {":T", tls}});
    }
    void preencher(TFrmEmail& f) {
        f.vNome = QString::fromUtf8("MERCEARIA");
        f.vTipo = "ORCAMENTO";
        f.vTituloAnexo = "ORCAMENTO N.15";
        f.vNumero = 15;
        f.AnexaArquivo = true;
        f.autoridades = pastaCertificados() + "ca.pem";
        f.edtEmail->setText("Cliente@Exemplo.COM.br");
        f.EdtAssunto->setText(QString::fromUtf8("Orçamento nº 15"));
        f.edtMensagem->setText(QString::fromUtf8("Segue o orçamento"));
    }
};

TEST_F(EmailFormTest, OrcamentoComDoisAnexosChegaPorStartTls) {
    CaixaSmtp caixa(CaixaSmtp::Tls::StartTls, pastaCertificados() + "servidor.pem",
                    pastaCertificados() + "servidor.key");
    ASSERT_TRUE(caixa.pronta) << "python3-aiosmtpd";
    configurar(caixa.porta, "N", "N"); // no flag: TLS all the same
    QTemporaryDir pasta;
    const struct {
        const char* nome;
        QByteArray conteudo;
    } arquivos[] = {{"orcamento.pdf", "%PDF-1.4 teste\n"}, {"itens.csv", "codigo;descricao\n1;ARROZ\n"}};
    TFrmEmail f(*contexto);
    preencher(f);
    for (const auto& a : arquivos) {
        QFile arq(pasta.filePath(a.nome));
        ASSERT_TRUE(arq.open(QIODevice::WriteOnly));
        arq.write(a.conteudo);
        arq.close();
        f.adicionarAnexo(arq.fileName());
    }
    QList<PassoEmail> passos;
    const auto original = f.Mail().progresso;
    f.Mail().progresso = [&](PassoEmail p) {
        passos << p;
        original(p);
    };
    f.btnEnviarClick();
    EXPECT_TRUE(mensagens.mostrou(QString::fromUtf8("E-mail Enviado com Sucesso!")));
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.windowTitle(), "Enviar Email");
    EXPECT_TRUE(f.btnEnviar->isEnabled());
    EXPECT_EQ(passos,
              (QList<PassoEmail>{PassoEmail::Iniciando, PassoEmail::Cabecalho, PassoEmail::Conectando,
                                 PassoEmail::IniciandoEnvios, PassoEmail::Destinatarios, PassoEmail::ListaCC,
                                 PassoEmail::ListaBCC, PassoEmail::ListaReplyTo, PassoEmail::EnviandoDados,
                                 PassoEmail::Logout, PassoEmail::Concluido}));

    const QString recebido = caixa.aguardar("--\r\n");
    EXPECT_TRUE(recebido.contains("<cliente@exemplo.com.br>")) << "recipient in lower case";
    EXPECT_TRUE(recebido.contains("<loja@exemplo.com.br>")) << "sender: the settings' user in lower case";
    EXPECT_EQ(recebido.count("Content-Disposition: inline; filename="), 2) << recebido.toStdString();
    EXPECT_TRUE(recebido.contains("=?UTF-8?B?" + QByteArray("ORCAMENTO N.15.pdf").toBase64() + "?="));
    EXPECT_TRUE(recebido.contains("=?UTF-8?B?" + QByteArray("ORCAMENTO N.15.csv").toBase64() + "?="));
    const QStringList partes = partesDecodificadas(recebido);
    EXPECT_TRUE(partes.contains(QString::fromUtf8("Enviado P/ MERCEARIA TESTE LTDA\r\nSegue o orçamento")))
        << partes.join(" | ").toStdString();
    for (const auto& a : arquivos)
        EXPECT_TRUE(partes.contains(QString::fromUtf8(a.conteudo))) << a.nome;
}

// The settings' port 25 without TLS flags never sends in the clear: a server without TLS is refused before
// anything else, the button comes back and the form stays open.
TEST_F(EmailFormTest, ServidorSemTlsERecusadoEOFormularioContinua) {
    CaixaSmtp caixa(CaixaSmtp::Tls::Nenhum);
    ASSERT_TRUE(caixa.pronta) << "python3-aiosmtpd";
    configurar(caixa.porta, "N", "N");
    TFrmEmail f(*contexto);
    preencher(f);
    try {
        f.btnEnviarClick();
        ADD_FAILURE() << "enviou sem TLS";
    } catch (const Erro& e) {
        EXPECT_TRUE(e.mensagem().startsWith("Falha ao enviar o e-mail")) << e.mensagem().toStdString();
    }
    EXPECT_TRUE(f.btnEnviar->isEnabled());
    EXPECT_NE(f.result(), QDialog::Accepted);
    EXPECT_FALSE(caixa.recebido().contains("Segue")) << "nothing delivered";
}

// A CT-e loaded into the form goes with its XML and its DACTE, over the shop's account.
TEST_F(EmailFormTest, CTeVaiComOXmlEODacte) {
    CaixaSmtp caixa(CaixaSmtp::Tls::StartTls, pastaCertificados() + "servidor.pem",
                    pastaCertificados() + "servidor.key");
    ASSERT_TRUE(caixa.pronta) << "python3-aiosmtpd";
    configurar(caixa.porta, "N", "N");
    TFrmEmail f(*contexto);
    f.vNome = "MERCEARIA";
    f.vTipo = "CTE";
    f.vNumero = 123;
    f.eCTe = true;
    f.autoridades = pastaCertificados() + "ca.pem";
    ASSERT_TRUE(f.CTe().Conhecimentos().LoadFromFile(ORTAGA_CTE_DADOS "/cteProc-campos.xml"));
    f.edtEmail->setText("tomador@exemplo.com.br");
    f.EdtAssunto->setText(QString::fromUtf8("CTE nº123"));
    f.edtMensagem->setText("SEGUE EM ANEXO XML E DACTE CTE nº123");
    f.btnEnviarClick();
    EXPECT_TRUE(mensagens.mostrou(QString::fromUtf8("E-mail Enviado com Sucesso!")))
        << mensagens.textos().join('|').toStdString();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    const QString recebido = caixa.aguardar("--\r\n");
    const QString chave = "35250311222333000181570010000001231123456787";
    EXPECT_TRUE(recebido.contains("=?UTF-8?B?" + (chave + "-cte.xml").toUtf8().toBase64() + "?="))
        << recebido.left(3000).toStdString();
    EXPECT_TRUE(recebido.contains("=?UTF-8?B?" + (chave + "-cte.pdf").toUtf8().toBase64() + "?="));
    const QStringList partes = partesDecodificadas(recebido);
    EXPECT_TRUE(std::any_of(partes.cbegin(), partes.cend(),
                            [&](const QString& p) { return p.contains("<infCte") && p.contains(chave); }));
    EXPECT_TRUE(
        std::any_of(partes.cbegin(), partes.cend(), [](const QString& p) { return p.startsWith("%PDF"); }));

    // Nothing loaded: said plainly, nothing sent.
    TFrmEmail vazio(*contexto);
    vazio.eCTe = true;
    vazio.edtEmail->setText("tomador@exemplo.com.br");
    vazio.EdtAssunto->setText("CTE");
    vazio.edtMensagem->setText("CTE");
    try {
        vazio.btnEnviarClick();
        ADD_FAILURE() << "enviou sem CT-e";
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(), "Nenhum CT-e carregado para enviar.");
    }
    EXPECT_NE(vazio.result(), QDialog::Accepted);
}

TEST_F(EmailFormTest, CamposObrigatoriosEExclusaoDeAnexo) {
    TFrmEmail f(*contexto);
    const struct {
        const char *email, *assunto, *mensagem, *aviso;
    } casos[] = {{" ", "a", "m", "Informe o Email!"},
                 {"a@b.com", "  ", "m", "Informe o Assunto!"},
                 {"a@b.com", "a", "", "Informe a Mensagem!"}};
    for (const auto& c : casos) {
        f.edtEmail->setText(c.email);
        f.EdtAssunto->setText(c.assunto);
        f.edtMensagem->setText(c.mensagem);
        mensagens.limpar();
        f.btnEnviarClick();
        EXPECT_TRUE(mensagens.mostrou(QString::fromUtf8(c.aviso))) << c.aviso;
    }
    f.adicionarAnexo("/tmp/a.txt");
    f.adicionarAnexo("/tmp/b.txt");
    f.LstAnexo->setCurrentRow(0);
    mensagens.responderNao();
    f.btnExcluirClick();
    EXPECT_EQ(f.LstAnexo->count(), 2);
    mensagens.responderSim();
    f.btnExcluirClick();
    ASSERT_EQ(f.LstAnexo->count(), 1);
    EXPECT_EQ(f.LstAnexo->item(0)->text(), "/tmp/b.txt");
}

} // namespace
} // namespace ortaga::test
