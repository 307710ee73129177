#include "FormsFixture.h"

#include "ConfigPadrao.h"
#include "ConfiguracaoPDV.h"
#include "Dados.h"
#include "LancamentoPDV.h"
#include "ServidorHttps.h"
#include "uMsgCertificadoValidade.h"
#include "uPrincipal.h"

#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

using namespace ortaga;

namespace ortaga::test {
namespace {

// The sale-screen command of a company that issues NFC-e, its terminal row and certificate; no seller, so a
// launch that passes every check ends at "Nenhum vendedor cadastrado!" without opening the sale screen.
class LancamentoFiscalTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        if (HasFatalFailure())
            return;
        criaEmpresa();
        exec("UPDATE EMPRESA SET CRT = '1', IE = '123456'");
        exec("DELETE FROM FORMA_PAGAMENTO");
        criaUsuario(1, QStringLiteral("ADMIN"), QStringLiteral("CHEFE"), true);
        dados->idEmpresa = 1;
        dados->idUsuario = 1;
        dados->sessao.empresa = 1;
        dados->sessao.usuario = 1;
        exec("INSERT INTO VENDAS_TERMINAIS (NOME, IP, EMPRESA, EH_CAIXA, SERIE, NUMERACAO_INICIAL) VALUES "
             "(:N, "
             "'127.0.0.1', 1, 'S', '1', 1)",
             {{":N", dados->terminal()}});
        janela = std::make_unique<TfrmPrincipal>(*contexto);
        janela->carregarAoMostrar = false;
    }
    void parametros(const QString& tipo, const QString& certificado) {
        exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, TIPO_APLICATIVO, AMBIENTE, CAMINHO_CERTIFICADO, "
             "IDTOKEN, "
             "TOKEN, PATHNFE, PATHCAN, PATHEVENTO, PATHPDF) VALUES (1, :T, 0, :C, '1', 'CSC', '/x', '/c', "
             "'/e', "
             "'/p')",
             {{":T", tipo}, {":C", certificado}});
        admin::gravarSegredo(conexao(), "VENDAS_PARAMETROS", "SENHACERTIFICADO", 1, kSenhaCertificados);
    }
    QStringList textos() const {
        QStringList r;
        for (const auto& m : mensagens.mostradas())
            r << m.texto;
        return r;
    }
    // The next modal window is the certificate notice: its text is kept and Enter closes it.
    void esperarAvisoCertificado() {
        passos.push_back([this](QDialog& d) {
            auto* aviso = qobject_cast<TfrmMsgCertificadoValidade*>(&d);
            ASSERT_NE(aviso, nullptr) << d.objectName().toStdString();
            avisoCertificado = aviso->memMensagem->toPlainText();
            QTest::keyClick(&d, Qt::Key_Return);
            EXPECT_FALSE(d.isVisible()) << "Enter closes the notice";
        });
    }
    std::unique_ptr<TfrmPrincipal> janela;
    QString avisoCertificado;
};

TEST_F(LancamentoFiscalTest, TipoDeAplicativoVazioParaOPdvEONfce) {
    parametros("", "");
    janela->btnPDVClick();
    EXPECT_EQ(textos(), QStringList({QString::fromUtf8("Não existem produtos cadastrados!"),
                                     QString::fromUtf8("Não existem formas de pagamento cadastradas!"),
                                     QString::fromUtf8("Tipo de aplicativo não configurado!")}));
    mensagens.limpar();
    janela->MnNFCeClick();
    EXPECT_EQ(textos(), QStringList({QString::fromUtf8("Tipo de aplicativo não configurado!")}));
}

// A certificate that expires in 10 days shows the notice and the launch goes on to its last checks.
TEST_F(LancamentoFiscalTest, CertificadoQueVenceEm10DiasMostraOAvisoESegue) {
    QTemporaryDir pasta;
    const QString pfx = pasta.filePath("loja.pfx");
    QProcess openssl;
    openssl.setWorkingDirectory(pasta.path());
    openssl.start("sh",
                  {"-c", QStringLiteral("openssl req -x509 -newkey rsa:2048 -nodes -keyout k.pem -out c.pem "
                                        "-days 10 -subj '/C=BR/O=ICP-Brasil/CN=LOJA LTDA:11222333000262' && "
                                        "openssl pkcs12 -export -inkey k.pem -in c.pem -out loja.pfx "
                                        "-passout pass:%1")
                             .arg(QLatin1String(kSenhaCertificados))});
    ASSERT_TRUE(openssl.waitForFinished(30000));
    ASSERT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();
    parametros("N", pfx);
    esperarAvisoCertificado();
    janela->btnPDVClick();
    const QString validade = QDate::currentDate().addDays(10).toString("dd/MM/yyyy");
    const QStringList t = textos();
    EXPECT_EQ(janelas, QStringList{QStringLiteral("frmMsgCertificadoValidade")});
    EXPECT_EQ(avisoCertificado, QString::fromUtf8("\nCertificado digital é válido até ") + validade)
        << "an empty first line, then the message";
    ASSERT_GE(t.size(), 2) << t.join(" | ").toStdString();
    EXPECT_FALSE(t.join('|').contains(QString::fromUtf8("válido até"))) << "not a plain message box";
    EXPECT_TRUE(
        t.contains(QString::fromUtf8("Impressora não está configurada!\r\nObrigatoriedade de impressão do "
                                     "DANFE NFCe")));
    EXPECT_EQ(t.last(),
              QString::fromUtf8("Nenhum vendedor cadastrado!\r\nCadastre um vendedor para iniciar o PDV"));
}

// The notice's boundary on an injected clock, counted from the certificate's own expiry moment: 30 whole
// days left (also 30 days and 23 hours) shows it and the launch goes on; 31 days, or less than one day, shows
// none. Expired while the component does not check validity itself: the expiry notice, and the sale screen
// does not open, so no receipt is sent with it; with the component's check on, the launch goes on and the
// component refuses every send itself.
TEST_F(LancamentoFiscalTest, AvisoDoCertificadoDe1A30DiasEVencidoBloqueia) {
    QTemporaryDir pasta;
    QProcess openssl;
    openssl.setWorkingDirectory(pasta.path());
    openssl.start("sh",
                  {"-c", QStringLiteral("openssl req -x509 -newkey rsa:2048 -nodes -keyout k.pem -out c.pem "
                                        "-days 400 -subj '/C=BR/O=ICP-Brasil/CN=LOJA LTDA:11222333000181' && "
                                        "openssl pkcs12 -export -inkey k.pem -in c.pem -out loja.pfx "
                                        "-passout pass:%1")
                             .arg(QLatin1String(kSenhaCertificados))});
    ASSERT_TRUE(openssl.waitForFinished(30000));
    ASSERT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();
    parametros("N", pasta.filePath("loja.pfx"));
    const QDateTime validade =
        pos::carregarCertificado(conexao(), pos::carregarConfiguracao(conexao(), 1, dados->terminal()), 1)
            .validade;
    ASSERT_TRUE(validade.isValid());
    const QString data = validade.date().toString("dd/MM/yyyy");
    const QString aviso = QString::fromUtf8("\nCertificado digital é válido até ") + data;
    const QString expirou =
        QString::fromUtf8("\nData de validade do certificado digital já expirou em ") + data;
    const QString segue =
        QString::fromUtf8("Nenhum vendedor cadastrado!\r\nCadastre um vendedor para iniciar o PDV");
    const qint64 dia = 86400;
    const struct {
        const char* nome;
        qint64 faltam; // seconds from the clock to the expiry
        bool componenteConfere;
        QString aviso;
        bool abre;
    } casos[] = {
        {"30 dias", 30 * dia, true, aviso, true},
        {"30 dias e 23 horas", 31 * dia - 3600, true, aviso, true},
        {"31 dias", 31 * dia, true, {}, true},
        {"1 dia", dia, true, aviso, true},
        {"menos de um dia", dia - 1, true, {}, true},
        {"vencido, componente não confere", -1, false, expirou, false},
        {"vencido, componente confere", -1, true, {}, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        mensagens.limpar();
        janela->agora = [&validade, &c] { return validade.addSecs(-c.faltam); };
        janela->verificarValidadeCertificado = c.componenteConfere;
        avisoCertificado.clear();
        janelas.clear();
        if (!c.aviso.isEmpty())
            esperarAvisoCertificado();
        janela->btnPDVClick();
        const QStringList t = textos();
        EXPECT_EQ(avisoCertificado, c.aviso);
        EXPECT_EQ(janelas.size(), c.aviso.isEmpty() ? 0 : 1) << "the notice is shown once or not at all";
        EXPECT_TRUE(passos.empty()) << "the notice was expected";
        passos.clear();
        EXPECT_EQ(t.last() == segue, c.abre) << t.join(" | ").toStdString();
    }
}

// The notice as the user sees it: the red "ATENÇÃO!" heading with its picture over a read-only, borderless
// yellow memo holding the caller's lines centred; it fits a 1366x768 screen and Enter closes it.
TEST_F(LancamentoFiscalTest, AvisoDoCertificadoTemCabecalhoVermelhoEMemoAmarelo) {
    TfrmMsgCertificadoValidade aviso;
    aviso.LimparMensagem();
    aviso.AdicionarLinha(QString());
    aviso.AdicionarLinha(QStringLiteral("Certificado digital é válido até 31/12/2026"));
    aviso.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(aviso.windowTitle(), QStringLiteral("Certificado Digital"));
    EXPECT_EQ(aviso.lblAtencao->text(), QString::fromUtf8("ATENÇÃO!"));
    EXPECT_FALSE(aviso.imgAtencao->pixmap().isNull());
    const QImage cabecalho = aviso.lblAtencao->parentWidget()->grab().toImage();
    EXPECT_EQ(cabecalho.pixelColor(2, 2), QColor(255, 0, 0));
    const QImage memo = aviso.memMensagem->viewport()->grab().toImage();
    EXPECT_EQ(memo.pixelColor(2, memo.height() - 3), QColor(255, 255, 0));
    EXPECT_TRUE(aviso.memMensagem->isReadOnly());
    EXPECT_EQ(aviso.memMensagem->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(aviso.memMensagem->document()->lastBlock().blockFormat().alignment() & Qt::AlignHCenter,
              Qt::AlignHCenter);
    EXPECT_LE(aviso.frameGeometry().width(), 1366);
    EXPECT_LE(aviso.frameGeometry().height(), 768);
    QTest::keyClick(&aviso, Qt::Key_Return);
    EXPECT_FALSE(aviso.isVisible());
    EXPECT_EQ(aviso.result(), QDialog::Accepted);
}

} // namespace
} // namespace ortaga::test
