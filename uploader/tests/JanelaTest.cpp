#include "BancoUploader.h"
#include "ConfigFiscal.h"
#include "Form1.h"
#include "IniArquivo.h"
#include "IniciarComSessao.h"
#include "ServidorTeste.h"

#include "RoteiroMensagens.h"
#include "Segredos.h"
#include "TestSupport.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <thread>

using namespace brelvando;
using namespace brelvando::teste;

namespace {

const QString MsgJaAtivo = QStringLiteral("Brelvando já está ativo!");

class JanelaTest : public BancoUploaderTest {
protected:
    void SetUp() override {
        BancoUploaderTest::SetUp();
        qputenv("XDG_CONFIG_HOME", caminho(QStringLiteral("xdg")).toUtf8());
        escrever(QStringLiteral("Banco.ini"), ("[BD]\r\nIP=\r\nPath=" + caminhoBanco() + "\r\n").toUtf8());
        escrever(QStringLiteral("NFCe/Venda/a-nfce.xml"), "<nfeProc><NFe>A</NFe></nfeProc>");
    }
    void TearDown() override {
        qunsetenv("XDG_CONFIG_HOME");
        BancoUploaderTest::TearDown();
    }

    void fiscalIni(const QString& ligado, const QString& tempo) {
        IniArquivo ini(ConfigFiscal::arquivo(pasta()));
        ini.escrever(QStringLiteral("DATA"), QStringLiteral("nfenfce_upload_xml_2"),
                     caminho(QStringLiteral("NFCe/Venda")));
        ini.escrever(QStringLiteral("WEBSERVICE"), QStringLiteral("Url"), servidor.url());
        ini.escrever(QStringLiteral("WEBSERVICE"), QStringLiteral("CertificadosCA"),
                     Certificados::obter().caPem);
        ini.escrever(QStringLiteral("WEBSERVICE"), QStringLiteral("Chave"), QStringLiteral("chave-loja"));
        ini.escrever(QStringLiteral("config"), QStringLiteral("ligado"), ligado);
        ini.escrever(QStringLiteral("config"), QStringLiteral("tempo"), tempo);
        ASSERT_TRUE(ini.gravar());
    }

    std::unique_ptr<TForm1> abrir() {
        auto f = std::make_unique<TForm1>(pasta(), caminho(QStringLiteral("Brelvando")));
        f->encerrarPrograma = [this] { ++encerrou; };
        f->reiniciarPrograma = [this] { ++reiniciou; };
        return f;
    }

    static void digitarEm(QLineEdit* caixa, const QString& texto) {
        caixa->setFocus();
        QTest::keyClicks(caixa, texto);
    }
    static void esperarFim(TForm1& f) {
        if (!f.ativo())
            return;
        QSignalSpy fim(&f, &TForm1::execucaoTerminada);
        ASSERT_TRUE(fim.wait(10000));
    }

    ServidorTeste servidor;
    ortaga::test::RoteiroMensagens mensagens;
    int encerrou = 0;
    int reiniciou = 0;
};

struct CasoInicio {
    const char* nome;
    const char* ligado;
    const char* tempo;
    const char* cnpj; // nullptr: no company
    bool executa;
    int intervaloMs;  // Timer1 after the first run; 0: not active
    const char* memo; // a memo line holding this
};
void PrintTo(const CasoInicio& c, std::ostream* os) {
    *os << c.nome;
}

const CasoInicio CasosInicio[] = {
    {"LigadoExecutaEAgenda", "S", "5", "12345678000199", true, 5 * 60000, " ENVIADO"},
    {"TempoInvalido", "S", "dez", "12345678000199", false, 0, "ERRO: 'dez' não é um número inteiro válido"},
    {"SemEmpresa", "S", "5", nullptr, false, 0, " - Error: Não existe empresa cadastrada!"},
    {"CnpjComPontuacao", "S", "5", "12.345.678/0001-99", false, 0,
     " - Error: Empresa requer CNPJ cadastrado!"},
    {"Desligado", "N", "5", "12345678000199", false, 0, " - Iniciando"},
};

class InicioJanelaTest : public JanelaTest, public ::testing::WithParamInterface<CasoInicio> {};

} // namespace

// Start: switched on with a company and a whole number of minutes, a run at once and the next one
// `tempo` minutes after it ended; otherwise nothing is run or scheduled, and the memo says why.
TEST_P(InicioJanelaTest, PrimeiraExecucaoEAgendamento) {
    const CasoInicio& c = GetParam();
    if (c.cnpj)
        empresa(QString::fromLatin1(c.cnpj));
    fiscalIni(QString::fromLatin1(c.ligado), QString::fromLatin1(c.tempo));
    auto f = abrir();
    EXPECT_EQ(f->ativo(), c.executa);
    esperarFim(*f);
    EXPECT_EQ(servidor.pedidos().size(), c.executa ? 1 : 0);
    EXPECT_EQ(f->timerExecucao()->isActive(), c.intervaloMs > 0);
    if (c.intervaloMs > 0) {
        EXPECT_EQ(f->timerExecucao()->interval(), c.intervaloMs);
    }
    EXPECT_TRUE(f->memoTexto().contains(QString::fromUtf8(c.memo))) << f->memoTexto().toStdString();
    if (!c.cnpj) {
        QFile diario(caminho(QStringLiteral("LOG/") +
                             QDate::currentDate().toString(QStringLiteral("ddMMyyyy")) +
                             QStringLiteral(".log")));
        ASSERT_TRUE(diario.open(QIODevice::ReadOnly));
        EXPECT_TRUE(diario.readAll().contains(" - Não existe empresa cadastrada!\r\n"));
    }
}

INSTANTIATE_TEST_SUITE_P(Inicios, InicioJanelaTest, ::testing::ValuesIn(CasosInicio),
                         [](const auto& i) { return std::string(i.param.nome); });

// While a run is active a manual run and closing are refused; afterwards closing asks first.
TEST_F(JanelaTest, ExecucaoAtivaRecusaSincronizarEFechar) {
    empresa(QStringLiteral("12345678000199"));
    fiscalIni(QStringLiteral("S"), QStringLiteral("5"));
    servidor.definirResposta([](const Pedido&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        return Resposta{};
    });
    auto f = abrir();
    ASSERT_TRUE(f->ativo());
    f->cxBtn_syncClick();
    f->Timer1Timer();
    EXPECT_TRUE(mensagens.mostrou(MsgJaAtivo));
    EXPECT_FALSE(f->close());
    EXPECT_FALSE(f->close());
    EXPECT_EQ(mensagens.textos().filter(QStringLiteral("aguarde finalizar a sincronização")).size(), 2);
    esperarFim(*f);
    EXPECT_EQ(servidor.pedidos().size(), 1);

    mensagens.limpar();
    mensagens.responderNao();
    EXPECT_FALSE(f->close());
    EXPECT_EQ(encerrou, 0);
    mensagens.responderSim();
    EXPECT_TRUE(f->close());
    EXPECT_EQ(encerrou, 1);
    EXPECT_EQ(mensagens.textos().filter(QStringLiteral("Tem certeza que deseja fechar o Brelvando?")).size(),
              2);
}

// Nothing saved yet: SINCRONIZAR says what is missing; then it sends with what the window shows (address,
// key, CA file and a folder typed, not saved), and LIGAR stores them, the key encrypted.
TEST_F(JanelaTest, SincronizarUsaOQueAJanelaMostraELigarGravaOServico) {
    empresa(QStringLiteral("12345678000199"));
    auto f = abrir();
    f->cxBtn_syncClick();
    esperarFim(*f);
    EXPECT_TRUE(f->memoTexto().contains(
        QStringLiteral("Endereço do serviço não informado: preencha-o em Configurações.")))
        << f->memoTexto().toStdString();
    digitarEm(f->caixaUrl(), servidor.url());
    f->cxBtn_syncClick();
    esperarFim(*f);
    EXPECT_TRUE(f->memoTexto().contains(
        QStringLiteral("Nenhuma pasta de XML informada: escolha as pastas nas abas NFCe e NFe.")));
    EXPECT_EQ(servidor.pedidos().size(), 0);

    EXPECT_EQ(f->caixaChave()->echoMode(), QLineEdit::Password);
    f->caixaChave()->clear();
    digitarEm(f->caixaChave(), QStringLiteral("chave-digitada"));
    digitarEm(f->caixaCertificados(), Certificados::obter().caPem);
    digitarEm(f->caixaPasta("nfenfce_upload_xml_2"), caminho(QStringLiteral("NFCe/Venda")));
    f->cxBtn_syncClick();
    esperarFim(*f);
    ASSERT_EQ(servidor.pedidos().size(), 1) << f->memoTexto().toStdString();
    EXPECT_EQ(servidor.pedidos()[0].chave, QByteArray("chave-digitada"));
    EXPECT_FALSE(QFile::exists(ConfigFiscal::arquivo(pasta()))) << "nothing saved by SINCRONIZAR";

    f->btn_ligarClick();
    IniArquivo ini(ConfigFiscal::arquivo(pasta()));
    const QString gravada = ini.ler(QStringLiteral("WEBSERVICE"), QStringLiteral("Chave"));
    EXPECT_TRUE(ortaga::segredoCifrado(gravada)) << gravada.toStdString();
    EXPECT_FALSE(gravada.contains(QStringLiteral("chave-digitada")));
    const ConfigFiscal c = ConfigFiscal::ler(pasta());
    EXPECT_EQ(c.chave, QStringLiteral("chave-digitada"));
    EXPECT_EQ(c.Url, servidor.url());
    EXPECT_EQ(c.certificadosCA, Certificados::obter().caPem);
    EXPECT_EQ(c.pasta("nfenfce_upload_xml_2"), caminho(QStringLiteral("NFCe/Venda")));
}

// The tray program runs for weeks: the memo keeps only its latest lines (the whole history is in the logs).
TEST_F(JanelaTest, MemoGuardaSoAsUltimasLinhas) {
    fiscalIni(QStringLiteral("N"), QString());
    auto f = abrir();
    for (int i = 0; i < 2100; ++i)
        f->VerificaEmpresa(); // no company: one memo line each
    const QStringList linhas = f->memoTexto().split(QLatin1Char('\n'));
    EXPECT_LE(linhas.size(), 2000);
    EXPECT_TRUE(linhas.last().endsWith(QStringLiteral(" - Error: Não existe empresa cadastrada!")));
}

// LIGAR and DESLIGAR write every key of the window, keep the installation's own keys, set the start with
// the desktop session and restart the program.
TEST_F(JanelaTest, LigarEDesligarGravamEReiniciam) {
    fiscalIni(QStringLiteral("N"), QString());
    auto f = abrir();
    f->caixaPasta("events_upload_nfenfce_xml_1")->setText(caminho(QStringLiteral("NFe/Canc")));
    f->caixaMinutos()->setText(QStringLiteral("7"));
    f->caixaIniciar()->setChecked(true);
    f->caixaNotificacao()->setChecked(true);
    f->btn_ligarClick();
    EXPECT_EQ(reiniciou, 1);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Dados gravados com sucesso!\r\n\r\nAguarde o Brelvando ser "
                                                 "reiniciado para efetivar as configurações")));

    ConfigFiscal c = ConfigFiscal::ler(pasta());
    EXPECT_EQ(c.ligado, QStringLiteral("S"));
    EXPECT_EQ(c.tempo, QStringLiteral("7"));
    EXPECT_TRUE(c.inciarwindows);
    EXPECT_TRUE(c.notificacao);
    EXPECT_EQ(c.pasta("events_upload_nfenfce_xml_1"), caminho(QStringLiteral("NFe/Canc")));
    EXPECT_EQ(c.pasta("nfenfce_upload_xml_2"), caminho(QStringLiteral("NFCe/Venda")));
    EXPECT_EQ(c.chave, QStringLiteral("chave-loja"));
    EXPECT_EQ(c.Url, servidor.url());
    QFile inicio(arquivoInicioSessao());
    ASSERT_TRUE(inicio.open(QIODevice::ReadOnly));
    EXPECT_TRUE(
        inicio.readAll().contains(("Exec=\"" + caminho(QStringLiteral("Brelvando")) + "\"\n").toUtf8()));
    inicio.close();

    auto g = abrir();
    mensagens.responderNao();
    g->btnDesligarClick();
    EXPECT_EQ(reiniciou, 1);
    g->caixaIniciar()->setChecked(false);
    mensagens.responderSim();
    g->btnDesligarClick();
    EXPECT_EQ(reiniciou, 2);
    EXPECT_EQ(ConfigFiscal::ler(pasta()).ligado, QStringLiteral("N"));
    EXPECT_FALSE(QFile::exists(arquivoInicioSessao()));
    esperarFim(*g);
    esperarFim(*f);
}
