/*
 * Checks the terminal register and the SAT query from reading a row to the message the user sees.
 * The tests derived from the fixture work on a real database: a Terminal is read by ler(), changed
 * in memory, passed to verificar(), which may alter it, and only then written by gravar(). The SAT
 * query is tried twice, once through the real component with a loadable library and once against
 * an in-memory device that scripts each answer. The printer tests need neither database nor
 * device. Expected texts are compared character by character, including "\r" and "\r\n", so a
 * change of wording in the services shows up here.
 */
#include "Terminais.h"
#include "ArquivoIni.h"
#include "BancoTeste.h"
#include "Erro.h"
#include "InstalacaoSat.h"
#include "Segredos.h"

#include <QDir>
#include <QFile>
#include <dlfcn.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace ortaga::test {
namespace {

using namespace ortaga::admin;
using NT = VerificacaoTerminal::Nivel;

// Gives each test the same four terminals in two companies. The rows are chosen as near misses of
// one another, so changing a series, a cashier flag or a company here changes which checks fire in
// the tests below.
class TerminaisTest : public BancoDadosTest {
protected:
    void SetUp() override {
        BancoDadosTest::SetUp();
        // Both tables are emptied first, because the tests compare the whole list of names and
        // count on a single parameters row for company 1.
        exec(QStringLiteral("DELETE FROM VENDAS_TERMINAIS"));
        exec(QStringLiteral("DELETE FROM VENDAS_PARAMETROS"));
        // The row starts without an activation code. The SAT component test stores one with an
        // UPDATE, which would touch nothing if this row were absent.
        exec(QStringLiteral(
            "INSERT INTO VENDAS_PARAMETROS (EMPRESA, TIPO_APLICATIVO, UF) VALUES (1, 'N', 'PR')"));
        // Series 1 appears three times: on cashier CAIXA1, on ESCRITORIO, which is not a cashier,
        // and on FILIAL, a cashier of company 2. Only another cashier of company 1 taking it
        // counts as a repetition, as when CAIXA2 changes from 2 to 1.
        terminal(QStringLiteral("CAIXA1"), QStringLiteral("S"), QStringLiteral("1"), 1);
        terminal(QStringLiteral("CAIXA2"), QStringLiteral("S"), QStringLiteral("2"), 1);
        terminal(QStringLiteral("ESCRITORIO"), QStringLiteral("N"), QStringLiteral("1"), 1);
        terminal(QStringLiteral("FILIAL"), QStringLiteral("S"), QStringLiteral("1"), 2);
    }
    void terminal(const QString& nome, const QString& caixa, const QString& serie, int empresa) {
        // The IP and the TEF_GERENCIADOR of 3 are fixed values that the save test later looks for,
        // to prove that gravar() left them alone. Series, model, speed and number of copies are
        // filled so that an unchanged row passes the checks.
        exec(QStringLiteral(
                 "INSERT INTO VENDAS_TERMINAIS (NOME, IP, EMPRESA, EMPRESA_ATIVA, EH_CAIXA, PDV, SERIE, "
                 "NUMERACAO_INICIAL, NVIAS, TEF_GERENCIADOR, MODELO, VELOCIDADE) VALUES (:N, '10.0.0.1', "
                 ":E, :E2, :C, 'S', :S, 1, 1, 3, 'EPSON', 115200)"),
             {{QStringLiteral(":N"), nome},
              {QStringLiteral(":E"), empresa},
              {QStringLiteral(":E2"), empresa},
              {QStringLiteral(":C"), caixa},
              {QStringLiteral(":S"), serie}});
    }
};

// The save checks, in order, on the rows of the fixture: the NFC-e series of a cashier is one per company.
TEST_F(TerminaisTest, VerificacoesDaGravacao) {
    Terminais servico(conexao(), 1);
    // Each case spoils one thing on a row that would otherwise pass, so the expected message also
    // tells which check answered. An empty message goes with NT::Gravar.
    const struct {
        const char* caso;
        const char* nome;
        const char* tipo;
        // Runs after the loop has set a printer port, so a case can clear that port again.
        std::function<void(Terminal&)> ajustar;
        NT nivel;
        const char* mensagem;
    } casos[] = {
        {"sem tipo", "CAIXA2", "", [](Terminal&) {}, NT::Atencao, "Tipo de aplicativo não configurado!"},
        {"série repetida de caixa", "CAIXA2", "N", [](Terminal& t) { t["SERIE"] = QStringLiteral("1"); },
         NT::Atencao, "Série 1 da NFCe já associada a outro terminal CAIXA1!"},
        {"série repetida fora do caixa", "ESCRITORIO", "N", [](Terminal&) {}, NT::Gravar, ""},
        {"mesma série de um caixa de outra empresa", "CAIXA1", "N", [](Terminal&) {}, NT::Gravar, ""},
        {"série zero", "CAIXA2", "N", [](Terminal& t) { t["SERIE"] = QStringLiteral("0"); }, NT::Atencao,
         "Digite uma série válida para NFCe!"},
        {"sem vias", "CAIXA2", "N", [](Terminal& t) { t["NVIAS"].clear(); }, NT::Informacao,
         "Digite o nº vias válido para NFCe!"},
        {"MF-e sem consulta", "CAIXA2", "M", [](Terminal& t) { t["TIPO_SAT_DLL"] = QStringLiteral("MFE"); },
         NT::Atencao, "Versão do leiaute CFe não informada!\r\nClique no botão Consultar para continuar"},
        {"MF-e com MFE.DLL", "CAIXA2", "M",
         [](Terminal& t) {
             // The layout version is filled to get past the check of the previous case and reach
             // the library's name. MFE.DLL in capitals does not pass for mfe.dll.
             t["TIPO_SAT_DLL"] = QStringLiteral("MFE");
             t["CFE_VERSAO"] = QStringLiteral("0.08");
             t["NUMERO_SERIE_SAT"] = QStringLiteral("900000001");
             t["CAMINHO_SAT_DLL"] = QStringLiteral("/opt/mfe/MFE.DLL");
         },
         NT::Informacao, "Tipo de aplicativo MFE requer a mfe.dll!"},
        {"SAT com equipamento MF-e", "CAIXA2", "S",
         [](Terminal& t) {
             // The equipment is MFE but the application type is "S"; the version and serial number
             // are present, so the mismatch is what gets reported.
             t["TIPO_SAT_DLL"] = QStringLiteral("MFE");
             t["CFE_VERSAO"] = QStringLiteral("0.08");
             t["NUMERO_SERIE_SAT"] = QStringLiteral("900000001");
             t["CAMINHO_SAT_DLL"] = QStringLiteral("/opt/sat/sat.dll");
         },
         NT::Atencao, "Tipo de equipamento difere do tipo de aplicativo configurado!"},
        {"gaveta sem porta", "CAIXA2", "N",
         [](Terminal& t) {
             // Undoes the port given by the loop; the drawer needs both a model and a port, and
             // EPSON from the fixture supplies the model.
             t["USAGAVETA"] = QStringLiteral("S");
             t["PORTA"].clear();
         },
         NT::Informacao, "Gaveta requer modelo e porta da impressora!"},
        {"modelo sem velocidade", "CAIXA2", "N", [](Terminal& t) { t["VELOCIDADE"].clear(); }, NT::Informacao,
         "Selecione o campo velocidade de impressão!"},
        {"texto sem velocidade", "CAIXA2", "N",
         [](Terminal& t) {
             // The counterpart of the case above: an empty speed stops EPSON but not TEXTO, which
             // has no speed to select.
             aplicarModeloImpressora(t, QStringLiteral("TEXTO"));
             t["VELOCIDADE"].clear();
         },
         NT::Gravar, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The row is read again for every case and never saved, so one case's changes cannot reach
        // the next.
        auto t = servico.ler(QLatin1String(c.nome));
        ASSERT_TRUE(t);
        (*t)["PORTA"] = QStringLiteral("/dev/usb/lp0");
        c.ajustar(*t);
        // verificar() takes the terminal itself, not its name, so it judges the values edited in
        // memory while looking up the other terminals in the database.
        const VerificacaoTerminal v = servico.verificar(*t, QLatin1String(c.tipo));
        EXPECT_EQ(v.nivel, c.nivel);
        // The messages carry accents and are decoded as UTF-8; the names and types are plain
        // ASCII, for which QLatin1String is enough.
        EXPECT_EQ(v.mensagem, QString::fromUtf8(c.mensagem));
    }
}

// A terminal with no role becomes a sale terminal; the save writes only the screen's columns, keeps the TEF
// client it had, and the decimal comma of the margins.
TEST_F(TerminaisTest, GravacaoSoDasColunasDaTela) {
    Terminais servico(conexao(), 1);
    auto t = servico.ler(QStringLiteral("CAIXA2"));
    ASSERT_TRUE(t);
    (*t)["PDV"] = QStringLiteral("N");
    (*t)["RESTAURANTE"] = QStringLiteral("N");
    (*t)["DELIVERY"] = QStringLiteral("N");
    (*t)["MARGEM_ESQUERDA"] = QStringLiteral("2,5");
    (*t)["CAMINHO_COZINHA"] = QStringLiteral("RAW:Cozinha 'fundos'");
    // This call does more than check: with PDV, RESTAURANTE and DELIVERY all "N" it sets PDV to
    // "S" in the object. It has to come before gravar(), or the row would be saved without a role.
    ASSERT_TRUE(servico.verificar(*t, QStringLiteral("N")).ok());
    EXPECT_EQ((*t)["PDV"], QStringLiteral("S"));
    servico.gravar(*t);
    EXPECT_EQ(escalar(QStringLiteral("SELECT PDV FROM VENDAS_TERMINAIS WHERE NOME = 'CAIXA2'")).toString(),
              QStringLiteral("S"));
    EXPECT_EQ(
        escalar(QStringLiteral("SELECT TEF_GERENCIADOR FROM VENDAS_TERMINAIS WHERE NOME = 'CAIXA2'")).toInt(),
        3);
    EXPECT_EQ(escalar(QStringLiteral("SELECT IP FROM VENDAS_TERMINAIS WHERE NOME = 'CAIXA2'")).toString(),
              QStringLiteral("10.0.0.1"));
    // Reading back closes the round trip: "2,5" returns with its comma, and the quotes in the
    // kitchen path survive the write.
    const auto lido = servico.ler(QStringLiteral("CAIXA2"));
    EXPECT_EQ((*lido)["MARGEM_ESQUERDA"], QStringLiteral("2,5"));
    EXPECT_EQ((*lido)["CAMINHO_COZINHA"], QStringLiteral("RAW:Cozinha 'fundos'"));

    // A name with no row makes gravar() throw instead of inserting one; the list of names at the
    // end of the test would show an extra terminal otherwise.
    Terminal sumido = *lido;
    sumido.nome = QStringLiteral("NAO EXISTE");
    EXPECT_THROW(servico.gravar(sumido), Erro);
    servico.excluir(QStringLiteral("CAIXA2"));
    EXPECT_FALSE(servico.ler(QStringLiteral("CAIXA2")));
    // The service was created for company 1, yet FILIAL of company 2 is listed too: the names are
    // not filtered by company.
    EXPECT_EQ(servico.nomes(), (QStringList{QStringLiteral("CAIXA1"), QStringLiteral("ESCRITORIO"),
                                            QStringLiteral("FILIAL")}));
}

// The "Consultar" button through the SAT component and a stand-in device library: the stored activation code
// reaches the device, the answer fills the terminal, a library outside the allowed folder is refused.
TEST_F(TerminaisTest, ConsultaPeloComponenteSat) {
    // The library gets a folder under the program's, which is not among the default allowed
    // folders. The second half of the test depends on that to see it refused.
    const QString pastaLib = pastaPrograma() + QStringLiteral("/sat");
    ASSERT_TRUE(QDir().mkpath(pastaLib));
    ::chmod(QFile::encodeName(pastaLib).constData(), 0755);
    const QString lib = pastaLib + QStringLiteral("/fake_sat_completa.so");
    ASSERT_TRUE(QFile::copy(QStringLiteral(FAKE_SAT_DIR "/fake_sat_completa.so"), lib));
    ::chmod(QFile::encodeName(lib).constData(), 0755);
    // Opening the same file that the component will load gives the same library instance, since
    // the dynamic loader shares it within the process. That lets the test script the answers and
    // read the call log from outside. The handle stays open to the end, so the scripted answer
    // outlives each desinicializar().
    void* controle = ::dlopen(QFile::encodeName(lib).constData(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(controle, nullptr);
    const auto programar =
        reinterpret_cast<void (*)(const char*, const char*)>(::dlsym(controle, "FakeSat_Programar"));
    const auto registro = reinterpret_cast<const char* (*)()>(::dlsym(controle, "FakeSat_Registro"));
    // The fields that matter below are the serial number 900004019, NAO_CONECTADO, which raises
    // the cable warning, layout version 0.08, and the final 1, which comes out as BLOQUEIO_SEFAZ.
    programar(
        "ConsultarStatusOperacional",
        "$S|10000|Resposta com Sucesso.|0000||900004019|DHCP|10.0.0.5|00:11:22:33:44:55|255.255.255.0|"
        "10.0.0.1|8.8.8.8|8.8.4.4|NAO_CONECTADO|ALTO|4 GB|120 MB|20240510143000|01.00.00|0.08|000123|L1|L2|"
        "20240510143000|20240510150000|20230101000000|20280101000000|1");
    // The key file must be set before cifrarSegredo() runs, so that the code is encrypted with the
    // key the component will use to decrypt it.
    definirArquivoChave(pastaPrograma() + QStringLiteral("/ortaga.chave"));
    exec(QStringLiteral("UPDATE VENDAS_PARAMETROS SET CODIGO_ATIVACAO = :C WHERE EMPRESA = 1"),
         {{QStringLiteral(":C"), cifrarSegredo(QStringLiteral("12345678"))}});

    Terminal t;
    t["CAMINHO_SAT_DLL"] = lib;
    auto dispositivo = dispositivoSatComponente(conexao(), 1, {{pastaLib}, {}});
    const auto r = consultarSat(t, QStringLiteral("S"), dispositivo.get());
    // The log shows the clear code as the last argument of a call, although the database holds it
    // encrypted.
    EXPECT_TRUE(QString::fromUtf8(registro()).contains(QStringLiteral(",12345678)\n")));
    EXPECT_EQ(t["NUMERO_SERIE_SAT"], QStringLiteral("900004019"));
    EXPECT_EQ(t["CFE_VERSAO"], QStringLiteral("0.08"));
    EXPECT_TRUE(r.alterado);
    // The cable warning does not replace the status: it comes first and the device's answer
    // follows it.
    ASSERT_EQ(r.avisos.size(), 2u);
    EXPECT_EQ(r.avisos[0].texto,
              QStringLiteral("ATENÇÂO! Cabo de rede do equipamento SAT desconectado ou falha de "
                             "comunicação com a rede local"));
    EXPECT_EQ(r.avisos[1].texto,
              QStringLiteral("10000-Resposta com Sucesso.\rEstado de Operação: BLOQUEIO_SEFAZ"));
    dispositivo->desinicializar();

    // The query under the sale's policy, read from the program folder's settings: outside the allowed folders
    // one message names them and how to add one; the folder allowed, the same device answers; a pinned
    // digest that does not match refuses it again.
    Terminal fora;
    // A new terminal, so that an empty serial number afterwards proves the refused query filled
    // nothing.
    fora["CAMINHO_SAT_DLL"] = lib;
    const auto doPrograma = dispositivoSatComponente(conexao(), 1, pastaPrograma());
    const auto recusada = consultarSat(fora, QStringLiteral("S"), doPrograma.get());
    ASSERT_EQ(recusada.avisos.size(), 1u);
    EXPECT_TRUE(recusada.avisos[0].texto.startsWith(
        QStringLiteral("A biblioteca do SAT está fora das pastas permitidas: ") + lib +
        QStringLiteral("\r\nPastas permitidas: /usr/lib/sat; /usr/local/lib/sat; /opt/sat\r\n")))
        << recusada.avisos[0].texto.toStdString();
    EXPECT_FALSE(recusada.avisos[0].texto.contains(QLatin1String("OrtaSAT")));
    EXPECT_TRUE(fora["NUMERO_SERIE_SAT"].isEmpty());
    doPrograma->desinicializar();

    // The device object is not created again after this. The next query succeeds through the same
    // doPrograma, which shows that the policy is read from the settings when a query starts, not
    // when the object is built.
    ASSERT_TRUE(pos_fiscal::permitirPastaBibliotecaSat(pastaPrograma(), pastaLib));
    EXPECT_EQ(pos_fiscal::instalacaoSatDoPrograma(pastaPrograma()).politica.PastasPermitidas,
              (QStringList{QStringLiteral("/usr/lib/sat"), QStringLiteral("/usr/local/lib/sat"),
                           QStringLiteral("/opt/sat"), pastaLib}));
    consultarSat(fora, QStringLiteral("S"), doPrograma.get());
    EXPECT_EQ(fora["NUMERO_SERIE_SAT"], QStringLiteral("900004019"));
    doPrograma->desinicializar();

    {
        // The value has the 64 hexadecimal digits of a SHA-256 but is not this library's digest.
        // Nothing reaches the file until gravar(), so it must succeed before the next query.
        ArquivoIni ini = ArquivoIni::convertido(pastaPrograma() + QStringLiteral("/Configuracoes.ini"));
        ini.escrever(QStringLiteral("SAT"), QStringLiteral("SHA256Biblioteca"),
                     QString(64, QLatin1Char('a')));
        ASSERT_TRUE(ini.gravar());
    }
    // Another blank terminal is needed, since fora already holds a serial number. The folder is
    // still allowed, so only the digest can cause the refusal.
    Terminal fixada;
    fixada["CAMINHO_SAT_DLL"] = lib;
    const auto naoConfere = consultarSat(fixada, QStringLiteral("S"), doPrograma.get());
    ASSERT_EQ(naoConfere.avisos.size(), 1u);
    EXPECT_TRUE(naoConfere.avisos[0].texto.startsWith(
        QStringLiteral("A biblioteca do SAT não confere com a assinatura SHA-256 configurada")));
    EXPECT_TRUE(fixada["NUMERO_SERIE_SAT"].isEmpty());
    // Removes the added folder and the pinned digest, and then the key path, which is set through
    // a free function and would otherwise stay in force for later tests.
    QFile::remove(pastaPrograma() + QStringLiteral("/Configuracoes.ini"));
    definirArquivoChave(QString());
    ::dlclose(controle);
}

TEST(ModeloImpressora, VelocidadeEPaginaDeCodigo) {
    Terminal t;
    aplicarModeloImpressora(t, QStringLiteral("DARUMA"));
    EXPECT_EQ(t["VELOCIDADE"], QStringLiteral("115200"));
    EXPECT_EQ(t["PAGINA_CODIGO"], QStringLiteral("pc1252"));
    // The same terminal is reused on purpose: TEXTO has to erase the 115200 and pc1252 left by
    // DARUMA, not merely skip setting them.
    aplicarModeloImpressora(t, QStringLiteral("TEXTO"));
    EXPECT_TRUE(t["VELOCIDADE"].isEmpty());
    EXPECT_TRUE(t["PAGINA_CODIGO"].isEmpty());
    for (const char* m : {"EPSON", "QUIBOPDV PRINTER"}) {
        aplicarModeloImpressora(t, QLatin1String(m));
        EXPECT_EQ(t["PAGINA_CODIGO"], QStringLiteral("pc860")) << m;
    }
    aplicarModeloImpressora(t, QStringLiteral("DIEBOLD"));
    EXPECT_EQ(t["PAGINA_CODIGO"], QStringLiteral("pcUTF8"));
}

TEST(PortasImpressora, SeriaisPresentesFilasEDispositivos) {
    // The file probe and the queue list are passed in as functions, so the result does not depend
    // on the machine. Only ttyS2 is reported present, which gives COM3, as COM numbers start at 1
    // and ttyS at 0. The queue gains the "RAW:" prefix, and the four /dev entries are listed even
    // though the probe denies them.
    const QStringList portas =
        portasImpressora([](const QString& f) { return f == QLatin1String("/dev/ttyS2"); },
                         [] { return QStringList{QStringLiteral("Balcao")}; });
    EXPECT_EQ(portas, (QStringList{QStringLiteral("COM3"), QStringLiteral("RAW:Balcao"),
                                   QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyS1"),
                                   QStringLiteral("/dev/usb/lp0"), QStringLiteral("/dev/usb/lp1")}));
}

// A device whose answers are plain fields: a test sets status or iniciaComErro, runs the query and
// looks at the notices. The status is returned as it stands and stays the same between queries
// until the test changes it.
class DispositivoFalso : public DispositivoSat {
public:
    StatusSat status;
    bool iniciaComErro = false;
    bool ativo = false;
    int configuracoes = 0;
    void configurarEInicializar(const Terminal&) override {
        // Counted before the possible throw, so a failed start is counted too and zero means the
        // device was never touched.
        ++configuracoes;
        if (iniciaComErro)
            throw Erro(QStringLiteral("Biblioteca não encontrada"));
        ativo = true;
    }
    bool inicializado() const override { return ativo; }
    StatusSat consultarStatus() override { return status; }
    void desinicializar() override { ativo = false; }
};

// The status query: the library is checked before the device is touched; the device's version and serial
// number go on the row (an empty version as "0.08", an equal one untouched); failures are messages.
TEST(ConsultaSat, RespostasDoEquipamento) {
    using A = AvisoSat::Nivel;
    Terminal t;
    t["CAMINHO_SAT_DLL"] = QStringLiteral("/opt/mfe/MFE.DLL");
    DispositivoFalso d;
    // The equipment type is derived from the application type and written to the row even though
    // the library name is then refused.
    auto r = consultarSat(t, QStringLiteral("M"), &d);
    EXPECT_EQ(t["TIPO_SAT_DLL"], QStringLiteral("MFE"));
    ASSERT_EQ(r.avisos.size(), 1u);
    EXPECT_EQ(r.avisos[0].texto, QStringLiteral("Tipo de aplicativo MFE requer a mfe.dll!"));
    EXPECT_EQ(d.configuracoes, 0);

    t["CAMINHO_SAT_DLL"] = QStringLiteral("/opt/sat/sat.dll");
    t["CFE_VERSAO"] = QStringLiteral("0.07");
    // The values follow the declaration order of StatusSat's members. The serial number has spaces
    // around it to show that it is trimmed before it goes on the row.
    d.status = {10000,
                QStringLiteral("Resposta com Sucesso"),
                0,
                QString(),
                QStringLiteral("10000|..."),
                QStringLiteral("0.07"),
                QStringLiteral(" 900004019 "),
                QStringLiteral("CONECTADO"),
                QStringLiteral("DESBLOQUEADO")};
    r = consultarSat(t, QStringLiteral("S"), &d);
    EXPECT_EQ(t["TIPO_SAT_DLL"], QStringLiteral("SAT"));
    EXPECT_EQ(t["CFE_VERSAO"], QStringLiteral("0.07"));
    EXPECT_EQ(t["NUMERO_SERIE_SAT"], QStringLiteral("900004019"));
    // The version was already 0.07, so it is not the version that marks the row as changed; the
    // serial number was still empty before this query.
    EXPECT_TRUE(r.alterado);
    ASSERT_EQ(r.avisos.size(), 1u);
    EXPECT_EQ(r.avisos[0].nivel, A::Informacao);
    EXPECT_EQ(r.avisos[0].texto,
              QStringLiteral("10000-Resposta com Sucesso\rEstado de Operação: DESBLOQUEADO"));

    // Three changes at once: the missing version becomes "0.08", the disconnected network adds its
    // warning, and the non-zero error code replaces the usual status text with "Erro 1218: ..." at
    // error level.
    d.status.versaoLayout.clear();
    d.status.statusLan = QStringLiteral("NAO_CONECTADO");
    d.status.codigoErro = 1218;
    d.status.mensagemErro = QStringLiteral("Memória cheia");
    r = consultarSat(t, QStringLiteral("S"), &d);
    EXPECT_EQ(t["CFE_VERSAO"], QStringLiteral("0.08"));
    ASSERT_EQ(r.avisos.size(), 2u);
    EXPECT_TRUE(r.avisos[0].texto.startsWith(QStringLiteral("ATENÇÂO! Cabo de rede")));
    EXPECT_EQ(r.avisos[1].nivel, A::Erro);
    EXPECT_EQ(r.avisos[1].texto, QStringLiteral("Erro 1218: Memória cheia"));

    // Busy is recognised by the answer's text, as its return code is still 10000. For any failure
    // here only the start of the message is compared.
    const struct {
        const char* caso;
        int retorno;
        const char* resposta;
        const char* inicio;
    } falhas[] = {
        {"em processamento", 10000, "SAT em processamento",
         "Equipamento SAT em processamento. Tente novamente!"},
        {"desconectado", 10001, "10001|Falha",
         "ATENÇÂO! Equipamento SAT desconectado ou falha de comunicação!\r"
         "10001|Falha\r"},
    };
    for (const auto& f : falhas) {
        SCOPED_TRACE(f.caso);
        // A copy keeps t as it was for the query after the loop.
        Terminal u = t;
        d.status.codigoRetorno = f.retorno;
        d.status.resposta = QLatin1String(f.resposta);
        r = consultarSat(u, QStringLiteral("S"), &d);
        // Error 1218 and NAO_CONECTADO are still set in the status from above, yet there is one
        // notice: a failed answer ends the query before those are considered.
        ASSERT_EQ(r.avisos.size(), 1u);
        EXPECT_TRUE(r.avisos[0].texto.startsWith(QString::fromUtf8(f.inicio)))
            << r.avisos[0].texto.toStdString();
        EXPECT_FALSE(r.alterado);
    }

    // A device that does not start is one message, not that one stacked on the status query's failures.
    d.iniciaComErro = true;
    // The status still holds the 10001 of the last case, so a query that went on after the failed
    // start would add a second notice. The exception's text is kept and the advice to call support
    // is appended.
    r = consultarSat(t, QStringLiteral("S"), &d);
    ASSERT_EQ(r.avisos.size(), 1u);
    EXPECT_EQ(r.avisos[0].texto,
              QStringLiteral("Biblioteca não encontrada\rEntre em contato com o suporte técnico"));
}

} // namespace
} // namespace ortaga::test
