// The SAT component against the stand-in device library: loading by path, the command frame, the session
// check and recovery, the documents and files the device's answers produce.
#include "Exemplos.h"
#include "OrtaSAT.h"
#include "Programa.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>

using namespace ortaga::fiscal;
using namespace ortaga::fiscal::sat;

namespace {

// Key of the sale in cfe-sat-008.xml. Digits 7 to 20 are the issuer's CNPJ, 07345182000181, which
// reappears in the folder names expected below.
const QString kChave = QStringLiteral("35240507345182000181590001234560001236543237");
// A cancellation has a key of its own; the file it is saved in is named by this one and not by the
// key of the sale.
const QString kChaveCanc = QStringLiteral("35240507345182000181590001234560001241122333");
// An answer is a list of fields separated by bars. The device library puts the session number it
// received in place of $S, so the answer passes the session check whatever number was drawn.
const QString kStatus = QStringLiteral(
    "$S|10000|Resposta com Sucesso.|0000||900004019|ipfix|10.0.0.5|00:11:22:33:44:55|255.255.255.0|10.0.0.1|"
    "8.8.8.8|8.8.4.4|CONECTADO|MEDIO|4 GB|120 MB|20240510143000|01.00.00|00.08|000123|L1|L2|20240510143000|"
    "20240510150000|20230101000000|20280101000000|0");

// Builds the answer to an accepted sale, with sessao as its first field. The document goes in
// base64, whose alphabet has no bar, so it can't break the separation into fields.
QString respostaVenda(const QString& sessao, const QByteArray& xml) {
    return sessao + QStringLiteral("|06000|0000|Emitido com sucesso + conteudo notas.|||") +
           QString::fromLatin1(xml.toBase64()) + QStringLiteral("|20240510143000|CFe") + kChave +
           QStringLiteral("|10.00|12345678909|QRCODE");
}

// Gives each test a temporary program folder, its own copy of the device library and a configured
// component that is not yet initialised, so tests can still change the settings before calling
// Inicializar.
class SATComponente : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(raiz.isValid());
        pastaLib = raiz.filePath(QStringLiteral("lib"));
        ASSERT_TRUE(QDir().mkpath(pastaLib));
        ::chmod(QFile::encodeName(pastaLib).constData(), 0755);
        // The folder's mode was fixed at 0755 above because the component refuses a library that
        // other users can change, and the umask alone might leave the folder writable by the
        // group.
        biblioteca = copiar("completa");
        // The default folders for sales, cancellations and sent data lie under this path, so files
        // saved by a test vanish with it.
        ortaga::definirPastaPrograma(raiz.path());
        // The test drives the same library instance the component loads.
        controle = ::dlopen(QFile::encodeName(biblioteca).constData(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(controle, nullptr) << ::dlerror();
        programar =
            reinterpret_cast<void (*)(const char*, const char*)>(::dlsym(controle, "FakeSat_Programar"));
        registro = reinterpret_cast<const char* (*)()>(::dlsym(controle, "FakeSat_Registro"));
        // Empties the call register and the programmed answers.
        reinterpret_cast<void (*)()>(::dlsym(controle, "FakeSat_Limpar"))();

        // Only the lib subfolder is allowed, so a file placed directly under raiz serves as one
        // outside the policy.
        sat.PoliticaBiblioteca.PastasPermitidas = {pastaLib};
        sat.SetModelo(TOrtaSATModelo::satDinamico_cdecl);
        sat.SetNomeDLL(biblioteca);
        // A recognisable value: tests look for it in the arguments that reach the library and
        // check that it is missing from the log.
        sat.OnGetcodigoDeAtivacao = [](QByteArray& c) { c = "codigo-secreto"; };
        // Collects the log lines in memory. The second parameter, which marks a line as handled,
        // is left as it came.
        sat.OnGravarLog = [this](const QString& l, bool&) { log << l; };
        sat.Config().SetEhUTF8(true);
    }
    // The component lets go of the library before the test drops its own reference. The handle is
    // null when SetUp stopped before loading.
    void TearDown() override {
        sat.DesInicializar();
        if (controle)
            ::dlclose(controle);
    }

    // Copies a library variant into the allowed folder and returns its path. The old file is
    // removed first because QFile::copy doesn't overwrite, and the mode is set so that the
    // permission check passes.
    QString copiar(const char* variante) {
        const QString destino = pastaLib + QStringLiteral("/fake_sat_%1.so").arg(QLatin1String(variante));
        QFile::remove(destino);
        EXPECT_TRUE(QFile::copy(QStringLiteral(FAKE_SAT_DIR "/fake_sat_%1.so").arg(QLatin1String(variante)),
                                destino));
        ::chmod(QFile::encodeName(destino).constData(), 0755);
        return destino;
    }
    // Sets the answer the named function gives from now on, for repeated calls too. An empty text
    // plays a device that doesn't answer.
    void responde(const char* funcao, const QString& resposta) {
        programar(funcao, resposta.toUtf8().constData());
    }
    // One line per call, with the function's name and its arguments in parentheses.
    QString chamadas() const { return QString::fromUtf8(registro()); }
    // Turns on saving with separation by CNPJ, year and month. The month goes through its setter
    // because it is tied to the day option, which it switches off when it is itself turned off.
    void configurarArquivos() {
        auto& a = sat.ConfigArquivos();
        a.SalvarCFe = a.SalvarCFeCanc = a.SalvarEnvio = true;
        a.SepararPorCNPJ = a.SepararPorAno = true;
        a.SetSepararPorMes(true);
    }

    // Declared first and so destroyed last: the folder is removed only after the component is
    // gone.
    QTemporaryDir raiz;
    QString pastaLib;
    QString biblioteca;
    void* controle = nullptr;
    void (*programar)(const char*, const char*) = nullptr;
    const char* (*registro)() = nullptr;
    TOrtaSAT sat;
    QStringList log;
};

// Runs f and returns the text of the component's own error. Any other exception passes through and
// fails the test, and the fixed text for no error makes a failed comparison readable.
std::string mensagem(const std::function<void()>& f) {
    try {
        f();
    } catch (const EOrtaSATErro& e) {
        return e.mensagem().toStdString();
    }
    return "(sem erro)";
}

// The copy without TesteFimAFim must be refused with the function named; the one without the last
// function must load.
TEST_F(SATComponente, BibliotecaSemFuncaoObrigatoriaNaoInicializaAOpcionalPodeFaltar) {
    const QString semTeste = copiar("sem_teste");
    sat.SetNomeDLL(semTeste);
    EXPECT_EQ(mensagem([&] { sat.Inicializar(); }),
              QStringLiteral("Erro ao carregar a função: TesteFimAFim na Biblioteca: %1")
                  .arg(semTeste)
                  .toStdString());
    EXPECT_FALSE(sat.Inicializado());

    const QString semUltima = copiar("sem_ultima");
    sat.SetNomeDLL(semUltima);
    sat.Inicializar();
    ASSERT_TRUE(sat.Inicializado());
    // The cast to a reference throws if the model had created another driver, so the test can't go
    // on with the wrong type.
    auto& driver = dynamic_cast<TOrtaSATDinamico_cdecl&>(sat.SAT());
    // Indexes start at 0: 14 is the last mandatory function and 15 the optional one that this copy
    // lacks.
    EXPECT_TRUE(driver.Vinculada(14));
    EXPECT_FALSE(driver.Vinculada(15));
    sat.DesInicializar();
    // The driver object outlives the release and can be asked again. Index 15 is left out because
    // it was not bound in the first place.
    for (int i = 0; i < 15; ++i)
        EXPECT_FALSE(driver.Vinculada(i)) << i;
    sat.Inicializar(); // binds again after a release
    EXPECT_TRUE(driver.Vinculada(0));
}

// A link in the allowed folder: the file checked behind it is the one loaded, never the link, which could be
// pointed elsewhere between the check and the load.
TEST_F(SATComponente, CarregaOArquivoVerificadoENaoOAtalho) {
    const QString real = copiar("sem_ultima");
    const QString atalho = pastaLib + QStringLiteral("/atalho.so");
    ASSERT_TRUE(QFile::link(real, atalho));
    sat.SetNomeDLL(atalho);
    sat.Inicializar();
    ASSERT_TRUE(sat.Inicializado());
    QStringList carregadas;
    // Walks the objects loaded in the process. The C callback can't capture, so the list travels
    // through the untyped pointer.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* dados) {
            // The main program is reported with an empty name and is skipped.
            if (info->dlpi_name && *info->dlpi_name)
                static_cast<QStringList*>(dados)->append(QString::fromLocal8Bit(info->dlpi_name));
            // Zero tells dl_iterate_phdr to continue with the next object.
            return 0;
        },
        &carregadas);
    // The canonical path is compared because the temporary folder may itself be reached through a
    // link.
    EXPECT_TRUE(carregadas.contains(QFileInfo(real).canonicalFilePath()))
        << carregadas.join(' ').toStdString();
    EXPECT_FALSE(carregadas.contains(atalho));
}

// Takes the refusals one at a time, restoring what each step changed, so that a single rule
// applies whenever a message is compared.
TEST_F(SATComponente, CaminhoDaBibliotecaSoAbsolutoEmPastaPermitidaENaoAlteravelPorOutros) {
    const QString fora = raiz.filePath(QStringLiteral("fora.so"));
    QFile::copy(biblioteca, fora);
    const QString semArquivo = pastaLib + QStringLiteral("/nada.so");
    // The refusal names the allowed folders and how to add one.
    const std::string comoPermitir =
        "\r\nPastas permitidas: " + pastaLib.toStdString() +
        "\r\nPara usar outra pasta, escolha a biblioteca pelo botão ao lado do campo em Sistema → Terminais, "
        "página SAT, ou acrescente a pasta a PastasBiblioteca na seção [SAT] do Configuracoes.ini.";
    // Covers a missing file, a bare name, a file outside the allowed folder and a link that leads
    // outside it.
    const struct {
        QString caminho;
        std::string esperado;
    } casos[] = {
        {semArquivo, ("Arquivo não encontrado: " + semArquivo).toStdString()},
        {QStringLiteral("SAT.DLL"), "A biblioteca do SAT deve ser informada com o caminho completo: SAT.DLL"},
        {fora, ("A biblioteca do SAT está fora das pastas permitidas: " + fora).toStdString() + comoPermitir},
        // a link inside the allowed folder to a file outside it is outside
        {pastaLib + QStringLiteral("/link.so"),
         ("A biblioteca do SAT está fora das pastas permitidas: " + pastaLib + "/link.so").toStdString() +
             comoPermitir},
    };
    // Must exist before the loop, or the last case would be answered with the not-found message.
    QFile::link(fora, pastaLib + QStringLiteral("/link.so"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caminho.toStdString());
        sat.SetNomeDLL(c.caminho);
        EXPECT_EQ(mensagem([&] { sat.Inicializar(); }), c.esperado);
        EXPECT_FALSE(sat.Inicializado());
    }

    // A valid path again, so what remains is the mode: 0775 lets the group write the file and must
    // be refused.
    sat.SetNomeDLL(biblioteca);
    ::chmod(QFile::encodeName(biblioteca).constData(), 0775);
    EXPECT_EQ(mensagem([&] { sat.Inicializar(); }),
              "A biblioteca do SAT ou sua pasta pode ser alterada por outros usuários: " +
                  biblioteca.toStdString());
    ::chmod(QFile::encodeName(biblioteca).constData(), 0755);
    ::chmod(QFile::encodeName(pastaLib).constData(), 0777);
    // Now the file is in order and the folder, at 0777, is not; the message names the folder
    // instead of the file.
    EXPECT_EQ(mensagem([&] { sat.Inicializar(); }),
              "A biblioteca do SAT ou sua pasta pode ser alterada por outros usuários: " +
                  pastaLib.toStdString());
    ::chmod(QFile::encodeName(pastaLib).constData(), 0755);

    // 64 characters is the right length for a SHA-256 in hexadecimal, so the refusal comes from
    // the value and not from its format.
    sat.PoliticaBiblioteca.Sha256 = QByteArray(64, 'a');
    EXPECT_EQ(mensagem([&] { sat.Inicializar(); }),
              "A biblioteca do SAT não confere com a assinatura SHA-256 configurada: " +
                  biblioteca.toStdString());
    QFile f(biblioteca);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The configured digest is given in upper case on purpose: letter case must not matter in the
    // comparison.
    sat.PoliticaBiblioteca.Sha256 =
        QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex().toUpper();
    sat.Inicializar();
    EXPECT_TRUE(sat.Inicializado());
}

// Runs the same commands through the drivers for both calling conventions and compares what the
// library received.
TEST_F(SATComponente, ArgumentosChegamIguaisNasDuasConvencoes) {
    responde("ConsultarSAT", QStringLiteral("$S|08000|SAT em operação||"));
    responde("ConsultarStatusOperacional", kStatus);
    QStringList registros;
    for (const auto modelo : {TOrtaSATModelo::satDinamico_cdecl, TOrtaSATModelo::satDinamico_stdcall}) {
        // The model can't be changed while the component is initialised, so the first driver is
        // released before the second is chosen.
        sat.DesInicializar();
        sat.SetModelo(modelo);
        // A fixed session number, since the two registers could not match with numbers drawn at
        // random.
        sat.OnGetNumeroSessao = [](int& s) { s = 4321; };
        sat.Inicializar();
        EXPECT_EQ(sat.ConsultarSAT(), QStringLiteral("4321|08000|SAT em operação||"));
        sat.ConsultarStatusOperacional();
        auto& driver = sat.SAT();
        // The empty first argument reaches the library as the configured activation code, and the
        // new code is sent twice, as the register below shows.
        driver.TrocarCodigoDeAtivacao("", 1, "novo-codigo");
        // Here 77 is the session being asked about; the call itself carries its own number, 4321.
        driver.ConsultarNumeroSessao(77);
        registros << chamadas();
        // Clears the register so that the second pass starts empty. The programmed answers go with
        // it and must be set again.
        reinterpret_cast<void (*)()>(::dlsym(controle, "FakeSat_Limpar"))();
        responde("ConsultarSAT", QStringLiteral("$S|08000|SAT em operação||"));
        responde("ConsultarStatusOperacional", kStatus);
    }
    EXPECT_EQ(registros[0].toStdString(),
              "ConsultarSAT(4321)\n"
              "ConsultarStatusOperacional(4321,codigo-secreto)\n"
              "TrocarCodigoDeAtivacao(4321,codigo-secreto,1,novo-codigo,novo-codigo)\n"
              "ConsultarNumeroSessao(4321,codigo-secreto,77)\n");
    // With the first register checked literally, equality is enough to prove the second.
    EXPECT_EQ(registros[0], registros[1]);
}

TEST_F(SATComponente, StatusPreencheStatusERedeEDesinicializarLimpa) {
    responde("ConsultarStatusOperacional", kStatus);
    // Set before the query because the status answer has no SSID: a value that survives shows the
    // query fills only the fields it receives.
    sat.Rede().SSID = QStringLiteral("loja");
    sat.Inicializar();
    sat.ConsultarStatusOperacional();
    EXPECT_EQ(sat.Resposta().codigoDeRetorno, 10000);
    EXPECT_EQ(sat.Status().NSERIE, QStringLiteral("900004019"));
    EXPECT_EQ(sat.Status().VER_LAYOUT, QStringLiteral("00.08"));
    // The text ipfix in the answer becomes the enumeration value.
    EXPECT_EQ(sat.Rede().tipoLan, TTipoLan::lanIPFIX);
    EXPECT_EQ(sat.Rede().lanIP, QStringLiteral("10.0.0.5"));
    EXPECT_EQ(sat.Rede().lanMask, QStringLiteral("255.255.255.0"));
    EXPECT_EQ(sat.Rede().lanGW, QStringLiteral("10.0.0.1"));
    EXPECT_EQ(sat.Rede().lanDNS1, QStringLiteral("8.8.8.8"));
    EXPECT_EQ(sat.Rede().lanDNS2, QStringLiteral("8.8.4.4"));
    EXPECT_EQ(sat.Rede().SSID, QStringLiteral("loja")); // not in the answer: kept

    // a refused status leaves the last one
    responde("ConsultarStatusOperacional", QStringLiteral("$S|10099|Erro desconhecido||"));
    sat.ConsultarStatusOperacional();
    EXPECT_EQ(sat.Status().NSERIE, QStringLiteral("900004019"));

    // Releasing the library also clears the status, the last answer and the network settings,
    // including the SSID that the queries had kept.
    sat.DesInicializar();
    EXPECT_TRUE(sat.Status().NSERIE.isEmpty());
    EXPECT_TRUE(sat.Rede().lanIP.isEmpty());
    EXPECT_TRUE(sat.Rede().SSID.isEmpty());
    EXPECT_EQ(sat.Resposta().codigoDeRetorno, 0);
}

TEST_F(SATComponente, VersaoDoLayoutLidaDoEquipamentoQuandoNaoConfigurada) {
    // Zero means not configured, and makes Inicializar ask the device for its layout version.
    sat.Config().infCFe_versaoDadosEnt = ortaga::Currency();
    responde("ConsultarStatusOperacional", kStatus);
    sat.Inicializar();
    // The status field 00.08 is read as a number: 0.0800.
    EXPECT_EQ(sat.Config().infCFe_versaoDadosEnt.toString(4), QStringLiteral("0.0800"));

    sat.DesInicializar();
    // The first part stored a version in the settings. Without this reset Inicializar would have
    // no reason to query, and the refused answer below would not be reached.
    sat.Config().infCFe_versaoDadosEnt = ortaga::Currency();
    responde("ConsultarStatusOperacional", QStringLiteral("$S|10001|Código de ativação inválido||"));
    EXPECT_EQ(mensagem([&] { sat.Inicializar(); }), "VerificarVersaoSAT: Erro ao ConsultarStatusOperacional");
    // The version is checked after the library has been loaded, so the error leaves the component
    // initialised; a caller who catches it still has to release it.
    EXPECT_TRUE(sat.Inicializado());
}

TEST_F(SATComponente, SessaoEstranhaSemValidacaoSoRegistra) {
    // A literal number in place of $S, so the answer names a session other than the one sent.
    responde("ConsultarSAT", QStringLiteral("999999|08000|SAT em operação||"));
    sat.Inicializar();
    // With validation off the answer is returned unchanged: the mismatch is logged once and the
    // device is not asked again.
    EXPECT_EQ(sat.ConsultarSAT(), QStringLiteral("999999|08000|SAT em operação||"));
    EXPECT_TRUE(
        log.filter(QStringLiteral("   ERRO: Sessao retornada pelo SAT [999999], diferente da enviada"))
            .size() == 1);
    EXPECT_FALSE(chamadas().contains(QStringLiteral("ConsultarNumeroSessao")));

    // a tax-authority message reaches its event; an answer without one does not
    std::vector<std::pair<int, QString>> mensagens;
    sat.OnMensagemSEFAZ = [&](int codigo, const QString& m) { mensagens.emplace_back(codigo, m); };
    responde("ConsultarSAT", QStringLiteral("$S|08000|SAT em operação||"));
    sat.ConsultarSAT();
    EXPECT_TRUE(mensagens.empty());
    // The fourth field is the authority's code and the fifth its text; with both empty, as in the
    // previous answer, the event must not fire.
    responde("ConsultarSAT", QStringLiteral("$S|08000|SAT em operação|1234|Aviso da SEFAZ"));
    sat.ConsultarSAT();
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].first, 1234);
    EXPECT_EQ(mensagens[0].second, QStringLiteral("Aviso da SEFAZ"));
}

// The command and all three queries are answered for the wrong session. The component must give up
// with the mismatch error after the third query instead of asking for ever.
TEST_F(SATComponente, SessaoEstranhaEmTodasAsConsultasFalhaNaQuartaTentativa) {
    sat.ValidarNumeroSessaoResposta = true;
    sat.NumeroTentativasValidarSessao = 3;
    responde("ConsultarSAT", QStringLiteral("999999|08000|SAT em operação||"));
    responde("ConsultarNumeroSessao", QStringLiteral("999999|11003|Sessão não existe||"));
    sat.Inicializar();
    int primeira = -1;
    // Keeps only the first number, the command's. The queries may draw numbers of their own, which
    // must not replace it.
    sat.OnGetNumeroSessao = [&](int& s) {
        if (primeira < 0)
            primeira = s;
    };
    const std::string erro = mensagem([&] { sat.ConsultarSAT(); });
    EXPECT_NE(erro.find("ERRO: Sessao retornada pelo SAT [999999], diferente da enviada ["),
              std::string::npos)
        << erro;
    const QStringList tentativas = log.filter(QStringLiteral("   Consultando Sessao ["));
    ASSERT_EQ(tentativas.size(), 3);
    // Every attempt asks about the original session, numbered from 1 to 3.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(tentativas[i],
                  QStringLiteral("   Consultando Sessao [%1], tentativa: %2").arg(primeira).arg(i + 1));
    EXPECT_EQ(chamadas().count(QStringLiteral("ConsultarNumeroSessao(")), 3);
    // A failure must release the component, or the next command would be refused as busy.
    EXPECT_FALSE(sat.AguardandoResposta());

    // the next command starts a fresh count
    log.clear();
    responde("ConsultarSAT", QStringLiteral("$S|08000|SAT em operação||"));
    EXPECT_NO_THROW(sat.ConsultarSAT());
}

TEST_F(SATComponente, SessaoNaoEncontradaNaRecuperacao) {
    sat.ValidarNumeroSessaoResposta = true;
    sat.NumeroTentativasValidarSessao = 3;
    responde("ConsultarSAT", QStringLiteral("999999|08000|SAT em operação||"));
    // This time the query's answer belongs to its own session but says the one asked for doesn't
    // exist. The error therefore reports a session without an answer, not a mismatch.
    responde("ConsultarNumeroSessao", QStringLiteral("$S|11003|Sessão não existe||"));
    sat.Inicializar();
    int primeira = -1;
    sat.OnGetNumeroSessao = [&](int& s) {
        if (primeira < 0)
            primeira = s;
    };
    const std::string erro = mensagem([&] { sat.ConsultarSAT(); });
    EXPECT_EQ(erro, QStringLiteral("ERRO: SAT nao respondeu a sessao [%1]").arg(primeira).toStdString());
}

// The sale's answer is lost, but the query for its session brings back the document, which must be
// loaded and saved as if it had arrived directly.
TEST_F(SATComponente, VendaRecuperadaPelaConsultaDeSessaoECarregadaEGravada) {
    sat.ValidarNumeroSessaoResposta = true;
    sat.NumeroTentativasValidarSessao = 3;
    configurarArquivos();
    const QByteArray xml = ortaga::fiscal::sat::teste::arquivo("cfe-sat-008.xml");
    responde("EnviarDadosVenda", QStringLiteral("999999|08000|Outra sessão||"));
    // The answer the device would have given to the sale, delivered through the session query.
    responde("ConsultarNumeroSessao", respostaVenda(QStringLiteral("$C"), xml));
    sat.Inicializar();
    const QString r = sat.EnviarDadosVenda(ortaga::fiscal::sat::teste::arquivo("venda-009.xml"));
    EXPECT_EQ(r, QStringLiteral("999999|08000|Outra sessão||")); // the command's own answer
    // Resposta holds the recovered answer, while the return value above is still the raw text of
    // the command. The code 06000 is read as the number 6000.
    EXPECT_EQ(sat.Resposta().codigoDeRetorno, 6000);
    EXPECT_EQ(sat.CFe().infCFe.ID, kChave);
    EXPECT_EQ(log.filter(QStringLiteral("recuperada com sucesso")).size(), 1);
    // The CNPJ, year and month in the path match the sale itself: no issuer is configured in this
    // test and the current date plays no part.
    EXPECT_TRUE(QFile::exists(
        raiz.filePath(QStringLiteral("Vendas/07345182000181/2024/05/AD") + kChave + QStringLiteral(".xml"))));
}

// An answer that never came back is asked for by the sale's session, as one naming another session is; a
// failure on this side of the command asks nothing.
TEST_F(SATComponente, VendaSemRespostaConsultadaPelaSessaoDaVenda) {
    sat.ValidarNumeroSessaoResposta = true;
    sat.NumeroTentativasValidarSessao = 3;
    const QByteArray xml = ortaga::fiscal::sat::teste::arquivo("cfe-sat-008.xml");
    // An empty answer to the sale, and below to the queries too, so that all three attempts are
    // used up.
    responde("EnviarDadosVenda", QString());
    responde("ConsultarNumeroSessao", QString());
    sat.Inicializar();
    int venda = -1;
    sat.OnGetNumeroSessao = [&](int& s) {
        if (venda < 0)
            venda = s;
    };
    const std::string erro = mensagem([&] { sat.EnviarDadosVenda(teste::arquivo("venda-009.xml")); });
    EXPECT_EQ(erro,
              QStringLiteral("ERRO: SAT não respondeu ao comando da sessão [%1].").arg(venda).toStdString());
    EXPECT_EQ(chamadas().count(QStringLiteral("ConsultarNumeroSessao(")), 3);
    // Counts calls whose last argument is the sale's session. The sale call ends in its XML, so
    // only the queries can match.
    EXPECT_EQ(chamadas().count(QStringLiteral(",%1)\n").arg(venda)), 3) << chamadas().toStdString();
    EXPECT_FALSE(sat.AguardandoResposta());

    // Lets the handler catch the session of the next sale, which has a number of its own.
    venda = -1;
    responde("ConsultarNumeroSessao=enviada", respostaVenda(QStringLiteral("$C"), xml));
    sat.EnviarDadosVenda(teste::arquivo("venda-009.xml"));
    EXPECT_EQ(sat.Resposta().codigoDeRetorno, 6000);
    EXPECT_EQ(sat.CFe().infCFe.ID, kChave);
    EXPECT_EQ(log.filter(QStringLiteral("Sessao [%1] recuperada com sucesso").arg(venda)).size(), 1);

    const qsizetype antes = chamadas().count(QStringLiteral("ConsultarNumeroSessao("));
    // The exception comes from this program's event and not from the device. It must reach the
    // caller as it is, and the number of queries must stay the same.
    sat.OnEnviarDadosVenda = [](const QString&, QString&) { throw std::runtime_error("falha"); };
    EXPECT_THROW(sat.EnviarDadosVenda(QByteArray("<CFe/>")), std::runtime_error);
    EXPECT_EQ(chamadas().count(QStringLiteral("ConsultarNumeroSessao(")), antes);
}

TEST_F(SATComponente, VendaAceitaGravaEnvioERecebidoNasPastasPorCnpjAnoEMes) {
    configurarArquivos();
    const QByteArray xml = ortaga::fiscal::sat::teste::arquivo("cfe-sat-008.xml");
    responde("EnviarDadosVenda", respostaVenda(QStringLiteral("$S"), xml));
    // Written with punctuation, yet the folder name must hold only digits. This is the CNPJ used
    // for the folder of sent data.
    sat.Config().emit_CNPJ = QStringLiteral("07.345.182/0001-81");
    sat.Inicializar();
    // Fills the document held by the component, which EnviarDadosVenda without arguments then
    // turns into XML and sends.
    ortaga::fiscal::sat::teste::vendaEmDinheiro(sat.CFe());
    sat.EnviarDadosVenda();
    EXPECT_FALSE(sat.AguardandoResposta());
    EXPECT_EQ(log.filter(QRegularExpression(
                             QStringLiteral("^  Tempo de Processamento: [0-9]+\\.[0-9]{3} segundos$")))
                  .size(),
              1);
    // After an accepted answer CFe() holds the document returned by the device, key included, and
    // no longer the one that was sent.
    ASSERT_EQ(sat.CFe().infCFe.ID, kChave);

    const QString recebido =
        raiz.filePath(QStringLiteral("Vendas/07345182000181/2024/05/AD") + kChave + ".xml");
    QFile f(recebido);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << recebido.toStdString();
    // The bytes must be those of the device's document, unchanged, not a text generated again from
    // the fields.
    EXPECT_EQ(f.readAll(), xml);

    // Sent data is filed under today's date, while the received document goes under its own,
    // 2024/05.
    const QString hoje = QDate::currentDate().toString(QStringLiteral("yyyy/MM"));
    const QStringList enviados = QDir(raiz.filePath(QStringLiteral("Enviado/07345182000181/") + hoje))
                                     .entryList({QStringLiteral("AD*-env.xml")}, QDir::Files);
    ASSERT_EQ(enviados.size(), 1);
    // The name has 14 digits, a hyphen, 6 digits and the ending -env, after the prefix AD.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^AD[0-9]{14}-[0-9]{6}-env\\.xml$")).match(enviados[0]).hasMatch())
        << enviados[0].toStdString();

    // the cancellation of that sale, under its own key
    QByteArray canc = ortaga::fiscal::sat::teste::arquivo("canc-sat-008.xml");
    responde("CancelarUltimaVenda", QStringLiteral("$S|07000|0000|Cancelamento autorizado|||") +
                                        QString::fromLatin1(canc.toBase64()) + QStringLiteral("|x|y|z"));
    // Without arguments it cancels the sale loaded in CFe(), so it depends on the sale sent above.
    sat.CancelarUltimaVenda();
    // The key must reach the library with the CFe prefix, followed by the cancellation's XML.
    EXPECT_TRUE(chamadas().contains(QStringLiteral(",CFe") + kChave + QStringLiteral(",<?xml")));
    EXPECT_TRUE(QFile::exists(
        raiz.filePath(QStringLiteral("Cancelamentos/07345182000181/2024/05/ADC") + kChaveCanc + ".xml")));
    EXPECT_EQ(sat.CFeCanc().infCFe.ID, kChaveCanc);
}

// A file name is derived from the key in the document, so a key containing path steps must stop
// the saving before any file is created.
TEST_F(SATComponente, RespostaComCaminhoNaChaveERecusada) {
    configurarArquivos();
    QByteArray xml = ortaga::fiscal::sat::teste::arquivo("cfe-sat-008.xml");
    // Replaces the key inside the document only; the separate key field of the answer stays
    // correct, so the refusal comes from the document's ID.
    xml.replace(QByteArray("CFe") + kChave.toLatin1(), "CFe../../../../../../tmp/ortaga-sat-invasor");
    responde("EnviarDadosVenda", respostaVenda(QStringLiteral("$S"), xml));
    sat.Inicializar();
    EXPECT_NE(mensagem([&] {
                  sat.EnviarDadosVenda(ortaga::fiscal::sat::teste::arquivo("venda-009.xml"));
              }).find("Chave de acesso inválida para o nome do arquivo"),
              std::string::npos);
    // The error occurs while the answer is being handled, and must still free the component.
    EXPECT_FALSE(sat.AguardandoResposta());
    // The name is looked for in both cases, in case the text is converted to capitals before use.
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/ortaga-sat-invasor.xml")));
    EXPECT_FALSE(QFile::exists(QStringLiteral("/TMP/ORTAGA-SAT-INVASOR.xml")));

    // a document with a DOCTYPE is refused by the reader and nothing is saved
    QByteArray doctype = ortaga::fiscal::sat::teste::arquivo("cfe-sat-008.xml");
    doctype.replace("<CFe>", "<!DOCTYPE CFe [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><CFe>");
    responde("EnviarDadosVenda", respostaVenda(QStringLiteral("$S"), doctype));
    EXPECT_ANY_THROW(sat.EnviarDadosVenda(ortaga::fiscal::sat::teste::arquivo("venda-009.xml")));
    EXPECT_FALSE(sat.AguardandoResposta());
    // The folder was not even created, which covers both answers of this test.
    EXPECT_FALSE(QDir(raiz.filePath(QStringLiteral("Vendas"))).exists());
}

TEST_F(SATComponente, DocumentoSemDeclaracaoGanhaADeclaracaoUtf8) {
    configurarArquivos();
    QByteArray xml = ortaga::fiscal::sat::teste::arquivo("cfe-sat-008.xml");
    const QByteArray declaracao = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    // Makes sure that the bytes removed next are the declaration and not part of the document.
    ASSERT_TRUE(xml.startsWith(declaracao));
    xml.remove(0, declaracao.size());
    responde("EnviarDadosVenda", respostaVenda(QStringLiteral("$S"), xml));
    sat.Inicializar();
    sat.EnviarDadosVenda(QByteArray("<CFe/>"));
    // The stored text gets the declaration back exactly once, with the rest unchanged.
    EXPECT_EQ(sat.CFe().XMLOriginal(), declaracao + xml);
    // sale data without a declaration is sent as UTF-8 with one
    EXPECT_TRUE(chamadas().contains(QStringLiteral(",codigo-secreto,") + QString::fromLatin1(declaracao) +
                                    QStringLiteral("<CFe/>)")));
}

// Follows the life of a component: the checks before initialisation come first, then those on
// parameters, and last the state while a command is running.
TEST_F(SATComponente, ErrosDoQuadroDeComando) {
    EXPECT_EQ(mensagem([&] { sat.ConsultarSAT(); }), "OrtaSAT não foi inicializado corretamente");
    TOrtaSAT semModelo;
    EXPECT_EQ(mensagem([&] { semModelo.Inicializar(); }), "Modelo de SAT não definido");
    sat.Inicializar();
    EXPECT_EQ(mensagem([&] { sat.SetModelo(TOrtaSATModelo::satDinamico_stdcall); }),
              "Não é possível mudar o Modelo com o SAT Inicializado");
    // Choosing the model already in use changes nothing, so it is accepted even while initialised.
    EXPECT_NO_THROW(sat.SetModelo(TOrtaSATModelo::satDinamico_cdecl));
    // Text made only of spaces counts as not informed.
    EXPECT_EQ(mensagem([&] { sat.EnviarDadosVenda(QByteArray("  ")); }),
              "Parâmetro: \"dadosVenda\" não informado");
    EXPECT_EQ(mensagem([&] { sat.CancelarUltimaVenda("", "x"); }), "Parâmetro: \"chave\" não informado");
    EXPECT_EQ(mensagem([&] { sat.CancelarUltimaVenda("CFe1", " "); }),
              "Parâmetro: \"dadosCancelamento\" não informado");

    // a command started while another waits for its answer
    std::string ocupado;
    // The event runs while the sale is waiting for its answer, so a second command started inside
    // it must be refused. The error is caught there, and the outer sale carries on with the answer
    // given in r.
    sat.OnEnviarDadosVenda = [&](const QString&, QString& r) {
        ocupado = mensagem([&] { sat.ConsultarSAT(); });
        // The third field is the error code, read as 1999 below. The session 0 differs from 55,
        // which doesn't matter here because validation is off.
        r = QStringLiteral("0|06001|1999|Rejeitado||");
    };
    // Fixes the number that the busy message is expected to name.
    sat.OnGetNumeroSessao = [](int& s) { s = 55; };
    sat.EnviarDadosVenda(QByteArray("<CFe/>"));
    EXPECT_EQ(ocupado, "SAT ocupado!\r\nAguardando resposta da sessão 55");
    EXPECT_FALSE(sat.AguardandoResposta());
    EXPECT_EQ(sat.Resposta().codigoDeErro, 1999);

    // an error inside the command frees the component
    sat.OnEnviarDadosVenda = [](const QString&, QString&) { throw std::runtime_error("falha"); };
    EXPECT_THROW(sat.EnviarDadosVenda(QByteArray("<CFe/>")), std::runtime_error);
    EXPECT_FALSE(sat.AguardandoResposta());
}

TEST_F(SATComponente, LogSemCodigoDeAtivacaoNemDadosDoConsumidor) {
    const QString arq = raiz.filePath(QStringLiteral("SAT_20240510.TXT"));
    // Without the handler the lines go to the file named in ArqLOG.
    sat.OnGravarLog = nullptr;
    sat.ArqLOG = arq;
    const QByteArray xml = ortaga::fiscal::sat::teste::arquivo("cfe-sat-008.xml");
    responde("EnviarDadosVenda", respostaVenda(QStringLiteral("$S"), xml));
    sat.Inicializar();
    // The consumer's data takes two ways into the log: inside the XML sent, and as a plain field
    // of the answer, where the same CPF appears.
    sat.EnviarDadosVenda(
        QByteArray("<CFe><infCFe><dest><CPF>12345678909</CPF><xNome>Maria Souza</xNome></dest>"
                   "</infCFe></CFe>"));
    sat.DesInicializar();
    QFile f(arq);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(f.readAll());
    EXPECT_FALSE(texto.contains(QStringLiteral("codigo-secreto")));
    EXPECT_FALSE(texto.contains(QStringLiteral("12345678909")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Maria Souza")));
    // The CPF keeps its last two digits, behind nine asterisks; the name keeps its first letter
    // followed by three asterisks, whatever its length.
    EXPECT_TRUE(texto.contains(QStringLiteral("<CPF>*********09</CPF><xNome>M***</xNome>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("OrtaSAT.Inicializado")));
    EXPECT_TRUE(texto.contains(QStringLiteral("OrtaSAT.DesInicializado")));
    EXPECT_TRUE(texto.contains(QStringLiteral("|*********09|")));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(arq).constData(), &st), 0);
    // The owner reads and writes, the group only reads, and others have no access.
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    // a handled line goes nowhere else
    const qint64 antes = QFileInfo(arq).size();
    // Setting the flag tells the component that the line was dealt with. Inicializar logs again,
    // and the file must not grow.
    sat.OnGravarLog = [](const QString&, bool& tratado) { tratado = true; };
    sat.Inicializar();
    EXPECT_EQ(QFileInfo(arq).size(), antes);
}

// Checks how the folder for a document is put together from the base and the optional levels, in
// the order CNPJ, model, year, month and day.
TEST(SATConfigArquivos, PastasPorNiveis) {
    QTemporaryDir raiz;
    ortaga::definirPastaPrograma(raiz.path());
    TOrtaSAT sat;
    auto& a = sat.ConfigArquivos();
    EXPECT_EQ(a.PastaCFeVenda(), raiz.filePath(QStringLiteral("Vendas")));
    // Spaces around the path and slashes at its end are removed.
    a.SetPastaCFeVenda(QStringLiteral("  /base/vendas//  "));
    EXPECT_EQ(a.PastaCFeVenda(), QStringLiteral("/base/vendas"));
    const QDateTime dia(QDate(2024, 3, 7), QTime(10, 0));
    // The CNPJ of the document comes first and the configured issuer is the fallback; with both
    // empty that level is left out. The month alone gives 202403, but under a year folder just 03.
    // Asking for the day brings the month along, as the last row shows.
    const struct {
        bool cnpj, modelo, ano, mes, dia;
        const char* cnpjDado;
        const char* emitente;
        const char* esperado;
    } casos[] = {
        {false, false, false, false, false, "", "", "/base/vendas/"},
        {true, true, true, true, false, "07.345.182/0001-81", "", "/base/vendas/07345182000181/CFe/2024/03/"},
        {true, false, false, true, false, "", "11.222.333/0001-81", "/base/vendas/11222333000181/202403/"},
        {true, false, false, false, false, "", "", "/base/vendas/"},
        {false, false, true, false, true, "", "", "/base/vendas/2024/03/07/"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.esperado);
        a.SepararPorCNPJ = c.cnpj;
        a.SepararPorModelo = c.modelo;
        a.SepararPorAno = c.ano;
        // The month is set before the day because turning it off also turns the day off. In the
        // other order the last row would lose its day folder.
        a.SetSepararPorMes(c.mes);
        if (c.dia)
            a.SetSepararPorDia(true);
        sat.Config().emit_CNPJ = QLatin1String(c.emitente);
        // The empty first argument selects the configured sales folder as the base.
        EXPECT_EQ(a.CalcPath({}, QLatin1String(c.cnpjDado), dia), QLatin1String(c.esperado));
    }
    a.SetSepararPorMes(false);
    EXPECT_FALSE(a.SepararPorDia());
}

TEST(SATComponenteSemBiblioteca, NomeDaBibliotecaECancelamentoSemId) {
    TOrtaSAT sat;
    // Clearing a name that has not been set leaves it empty, whereas doing the same after a name
    // was given, further down, yields the default file name.
    sat.SetNomeDLL(QString());
    EXPECT_TRUE(sat.NomeDLL().isEmpty());
    sat.SetNomeDLL(QStringLiteral(" /opt/sat/libsat.so "));
    EXPECT_EQ(sat.NomeDLL(), QStringLiteral("/opt/sat/libsat.so"));
    // A path ending in a slash is taken as a folder, and the default library name is appended to
    // it.
    sat.SetNomeDLL(QStringLiteral("/opt/sat/"));
    EXPECT_EQ(sat.NomeDLL(), QStringLiteral("/opt/sat/SAT.DLL"));
    sat.SetNomeDLL(QString());
    EXPECT_EQ(sat.NomeDLL(), QStringLiteral("SAT.DLL"));

    QTemporaryDir raiz;
    // The cancellation has no ID yet, so its file is named after the cancelled sale's key, without
    // the CFe prefix.
    sat.CFeCanc().infCFe.chCanc = QStringLiteral("CFe") + kChave;
    EXPECT_EQ(sat.CalcCFeCancNomeArq(raiz.path()), raiz.path() + QStringLiteral("/ADC") + kChave + ".xml");
    // A name that contains a folder step is refused with an error, not shortened to its last part.
    EXPECT_EQ(mensagem([&] { sat.CalcCFeNomeArq(raiz.path(), QStringLiteral("../fora")); }),
              "Nome de arquivo inválido: \"../fora.xml\"");
}

} // namespace

namespace {

// Records which print was requested instead of printing, so the order of the calls can be
// compared.
class ExtratoDeTeste : public TOrtaSATExtrato {
public:
    void ImprimirExtrato() override { impressos << QStringLiteral("venda"); }
    void ImprimirExtratoCancelamento() override { impressos << QStringLiteral("cancelamento"); }
    QStringList impressos;
};

TEST(SATComponenteSemBiblioteca, ImpressaoPeloExtratoAssociado) {
    TOrtaSAT sat;
    EXPECT_EQ(mensagem([&] { sat.ImprimirExtrato(); }), "Nenhum componente \"OrtaSATExtrato\" associado");
    {
        // Lives in an inner block so that it is destroyed while the component still exists.
        ExtratoDeTeste extrato;
        sat.SetExtrato(&extrato);
        // SetExtrato links both ways: the receipt component also learns which TOrtaSAT it belongs
        // to.
        EXPECT_EQ(extrato.OrtaSAT(), &sat);
        EXPECT_EQ(mensagem([&] { sat.ImprimirExtrato(); }), "Nenhum CFe carregado na memória");
        EXPECT_EQ(mensagem([&] { sat.ImprimirExtratoCancelamento(); }),
                  "Nenhum CFeCanc ou CFe carregado na memória");
        // The ID alone makes the sale count as loaded.
        sat.CFe().infCFe.ID = kChave;
        sat.ImprimirExtrato();
        sat.ImprimirExtratoCancelamento(); // the sale alone is enough to print its cancellation
        EXPECT_EQ(extrato.impressos, QStringList({QStringLiteral("venda"), QStringLiteral("cancelamento")}));
    }
    // a destroyed receipt component leaves no dangling reference
    EXPECT_EQ(sat.Extrato(), nullptr);
    EXPECT_EQ(mensagem([&] { sat.ImprimirExtrato(); }), "Nenhum componente \"OrtaSATExtrato\" associado");
}

TEST(SATComponenteSemBiblioteca, InicializaCFeCopiaAConfiguracao) {
    TOrtaSAT sat;
    sat.Config().ide_CNPJ = QStringLiteral("11222333000181");
    sat.Config().ide_numeroCaixa = 7;
    sat.Config().emit_CNPJ = QStringLiteral("07345182000181");
    sat.Config().emit_IE = QStringLiteral("111111111111");
    sat.Config().emit_cRegTrib = TRegTrib::RTRegimeNormal;
    sat.Config().infCFe_versaoDadosEnt = *ortaga::Currency::parse(QStringLiteral("0.08"));
    sat.OnGetsignAC = [](QByteArray& s) { s = "ASSINATURA"; };
    // Left from an earlier sale; InicializaCFe must clear the document before copying the
    // settings, or this name would appear in the next one.
    sat.CFe().Dest.xNome = QStringLiteral("resto de outra venda");
    sat.InicializaCFe();
    const TCFe& c = sat.CFe();
    EXPECT_TRUE(c.Dest.xNome.isEmpty());
    EXPECT_EQ(c.ide.CNPJ, QStringLiteral("11222333000181"));
    EXPECT_EQ(c.ide.numeroCaixa, 7);
    EXPECT_EQ(c.ide.signAC, QStringLiteral("ASSINATURA"));
    // Not set in this test, so 59 comes from the component's defaults.
    EXPECT_EQ(c.ide.modelo, 59);
    EXPECT_EQ(c.Emit.CNPJ, QStringLiteral("07345182000181"));
    EXPECT_EQ(c.Emit.IE, QStringLiteral("111111111111"));
    EXPECT_EQ(c.Emit.cRegTrib, TRegTrib::RTRegimeNormal);
    EXPECT_EQ(c.infCFe.versaoDadosEnt.toString(4), QStringLiteral("0.0800"));
}

} // namespace
