/*
 * Feeds hand-built installation, terminal, settings and company data to TDMSat and checks what
 * reaches its SAT component: calling form, identification numbers, signature, receipt printer,
 * Integrador client and log path. Tests usually build a DadosSat, change the fields under study,
 * pass it to Aplicar and read the result back through the module's accessors. Aplicar may run
 * twice on one module, and the second run has to replace what the first one set. A separate
 * fixture checks lerDadosSat against database rows, and the last test hands the module's
 * Integrador client to an NF-e component.
 */
#include "DmSat.h"
#include "IntegradorMFe.h"
#include "ReciboTeste.h"

#include <QTemporaryDir>

using namespace ortaga;
using namespace ortaga::pos_fiscal;
using fiscal::TOrtaTipoAmbiente;
using fiscal::TRegTrib;
using fiscal::sat::TOrtaSATModelo;

namespace {

// Each test number repeats a single digit, so a failed assertion shows which source was used: 2s
// for the emulator issuer, 5s for the homologation issuer. The software house CNPJ keeps its
// punctuation so that the tests can see it stripped.
InstalacaoSat instalacao(const QString& pasta) {
    InstalacaoSat i;
    i.cnpjSoftwareHouse = QStringLiteral("11.222.333/0001-81");
    i.signACTeste = QStringLiteral("SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT");
    i.cnpjSoftwareHouseEmulador = QStringLiteral("11111111111111");
    i.cnpjEmitenteEmulador = QStringLiteral("22222222222222");
    i.ieEmitenteEmulador = QStringLiteral("333333333333");
    i.cnpjSoftwareHouseHomologacao = QStringLiteral("44444444444444");
    i.cnpjEmitenteHomologacao = QStringLiteral("55555555555555");
    i.ieEmitenteHomologacao = QStringLiteral("666666666666");
    i.pastaPrograma = pasta;
    return i;
}

// The defaults describe a production terminal (ambiente 0) with no DLL model. The company numbers
// carry dots, slashes and dashes on purpose, because Aplicar is expected to keep only the digits.
DadosSat dados(const char* tipo, const char* caminho, int ambiente = 0, const char* aplicativo = "S",
               const char* modeloDll = "") {
    DadosSat d;
    d.terminal.tipoSatDll = QString::fromLatin1(tipo);
    d.terminal.caminhoSatDll = QString::fromLatin1(caminho);
    d.terminal.modeloSatDll = QString::fromLatin1(modeloDll);
    d.terminal.tipoImpressora = QStringLiteral("2");
    ParametrosSat p;
    p.ambiente = ambiente;
    p.tipoAplicativo = QString::fromLatin1(aplicativo);
    p.codigoVinculacao = QStringLiteral("ASSINATURA-DO-AC");
    // The settings are optional in DadosSat. They are always filled here, which is why tests may
    // write through d.parametros-> without checking, and the test of a missing row has to reset
    // them.
    d.parametros = p;
    d.empresa.cnpj = QStringLiteral("07.345.182/0001-81");
    d.empresa.ie = QStringLiteral("111.111.111.111");
    d.empresa.im = QStringLiteral("12.345");
    d.empresa.crt = 2;
    return d;
}

// The module is given semBanco and its log callback captures this fixture, so a module from novo()
// must not outlive the test. Locals in the test body meet that rule, since they are destroyed
// before the fixture's members.
class DmSatTest : public ::testing::Test {
protected:
    QTemporaryDir pasta;
    Conexao semBanco{QStringLiteral("DmSatSemBanco")};
    std::vector<QString> logs;
    std::unique_ptr<TDMSat> novo() {
        auto dm = std::make_unique<TDMSat>(semBanco, 1, QStringLiteral("CAIXA01"), instalacao(pasta.path()));
        dm->GravaLog = [this](const QString& t) { logs.push_back(t); };
        // The fixed day makes dated file names predictable: 10 May 2024 becomes the 20240510 in
        // the expected log paths.
        dm->hoje = [] { return QDate(2024, 5, 10); };
        return dm;
    }
};

} // namespace

// In production both the type and the folder name in the path count. "Epson" gives cdecl but
// "epson" gives stdcall, so the match is case-sensitive, and "MFE" stays stdcall even under Epson.
// Spaces around "SAT" are ignored, and the Integrador type loads no library model at all.
TEST_F(DmSatTest, CallingFormFromTheLibraryAndTheDeviceFamily) {
    struct Caso {
        const char* tipo;
        const char* caminho;
        TOrtaSATModelo esperado;
    } casos[] = {
        {"SAT", "/opt/sat/Epson/libsat.so", TOrtaSATModelo::satDinamico_cdecl},
        {" SAT ", "/opt/sat/Control ID/libsat.so", TOrtaSATModelo::satDinamico_cdecl},
        {"SAT", "/opt/sat/Gertec/libsat.so", TOrtaSATModelo::satDinamico_cdecl},
        {"SAT", "/opt/sat/epson/libsat.so", TOrtaSATModelo::satDinamico_stdcall},
        {"SAT", "/opt/sat/Tanca/libsat.so", TOrtaSATModelo::satDinamico_stdcall},
        {"MFE", "/opt/sat/Epson/libmfe.so", TOrtaSATModelo::satDinamico_stdcall},
        {"mfe_Integrador_XML", "/opt/sat/x.so", TOrtaSATModelo::satNenhum},
    };
    for (const Caso& c : casos) {
        // A new module per row keeps the model chosen for one case from hiding a failure in the
        // next.
        auto dm = novo();
        dm->Aplicar(dados(c.tipo, c.caminho));
        EXPECT_EQ(dm->OrtaSAT1().Modelo(), c.esperado) << c.tipo << " " << c.caminho;
    }
}

TEST_F(DmSatTest, ProductionTakesTheCompanysNumbersAndTheLayoutVersion) {
    auto dm = novo();
    DadosSat d = dados("SAT", "/opt/sat/Epson/libsat.so");
    d.terminal.cfeVersao = QStringLiteral("0.08");
    dm->Aplicar(d);
    // This is a reference to the live configuration, so the checks after the second Aplicar below
    // read the new values through it.
    const auto& c = dm->OrtaSAT1().Config();
    EXPECT_EQ(c.ide_tpAmb, TOrtaTipoAmbiente::taProducao);
    EXPECT_EQ(c.ide_CNPJ, QStringLiteral("11222333000181"));
    EXPECT_EQ(c.emit_CNPJ, QStringLiteral("07345182000181"));
    EXPECT_EQ(c.emit_IE, QStringLiteral("111111111111"));
    EXPECT_EQ(c.emit_IM, QStringLiteral("12345"));
    EXPECT_EQ(c.emit_cRegTrib, TRegTrib::RTSimplesNacional);
    EXPECT_EQ(c.infCFe_versaoDadosEnt, Currency::parse(QStringLiteral("0.08")).value());
    QByteArray sign;
    // The signature is obtained through the component's callback, which fills the array passed in.
    dm->OrtaSAT1().OnGetsignAC(sign);
    EXPECT_EQ(sign, QByteArray("ASSINATURA-DO-AC"));
    EXPECT_EQ(dm->OrtaSAT1().ArqLOG, pasta.path() + QStringLiteral("/CFe/Log/SAT_20240510.TXT"));
    // The temporary folder starts out empty, so the log folder exists only if the module created
    // it.
    EXPECT_TRUE(QFileInfo(pasta.path() + QStringLiteral("/CFe/Log")).isDir());

    // With no layout version on the terminal, 0.09 is used. Regime code 3 must also replace the
    // Simples Nacional set by code 2 in the first run.
    d.terminal.cfeVersao.clear();
    d.empresa.crt = 3;
    dm->Aplicar(d);
    EXPECT_EQ(c.infCFe_versaoDadosEnt, Currency::parse(QStringLiteral("0.09")).value());
    EXPECT_EQ(c.emit_cRegTrib, TRegTrib::RTRegimeNormal);
}

TEST_F(DmSatTest, HomologationTestValues) {
    struct Caso {
        const char* tipo;
        const char* caminho;
        const char* aplicativo;
        const char* modeloDll;
        const char* cnpjEsperado;
        TOrtaSATModelo modelo;
    } casos[] = {
        {"SAT", "/opt/sat/Tanca/l.so", "S", "S", "22222222222222", TOrtaSATModelo::satDinamico_cdecl},
        {"MFE", "/opt/sat/l.so", "M", "S", "55555555555555", TOrtaSATModelo::satDinamico_cdecl},
        {"SAT", "/opt/sat/Gertec/l.so", "S", "", "55555555555555", TOrtaSATModelo::satDinamico_cdecl},
        {"SAT", "/opt/sat/Tanca/l.so", "N", "S", "", TOrtaSATModelo::satDinamico_stdcall},
    };
    // Tanca, stdcall in production, turns cdecl with DLL model "S" and takes the emulator issuer
    // (2s). MFE and Gertec take the homologation issuer (5s). Application type "N" leaves the
    // issuer blank and Tanca at stdcall, despite the same DLL model. The test signature applies to
    // all four rows.
    for (const Caso& c : casos) {
        auto dm = novo();
        dm->Aplicar(dados(c.tipo, c.caminho, 1, c.aplicativo, c.modeloDll));
        EXPECT_EQ(dm->OrtaSAT1().Config().ide_tpAmb, TOrtaTipoAmbiente::taHomologacao);
        EXPECT_EQ(dm->OrtaSAT1().Config().emit_CNPJ, QString::fromLatin1(c.cnpjEsperado)) << c.caminho;
        EXPECT_EQ(dm->OrtaSAT1().Modelo(), c.modelo) << c.caminho;
        QByteArray sign;
        dm->OrtaSAT1().OnGetsignAC(sign);
        EXPECT_EQ(sign, QByteArray("SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT"));
    }
}

// Homologation without the published test values in the installation: the numbers and the signature the
// user typed (company register, "Assinatura AC"), each test value that is given replacing its own; a number
// still blank stops the CF-e by name instead of going out as zeros.
TEST_F(DmSatTest, HomologationWithoutTestValuesUsesWhatTheUserTyped) {
    struct Caso {
        const char* modeloDll;
        const char* caminho;
        const char* emuladorSoftwareHouse; // the only test value the installation gives
        const char* signTeste;
        const char* ide;
        const char* emitente;
        const char* ie;
        const char* sign;
    } casos[] = {
        {"", "/opt/sat/Tanca/l.so", "", "", "11222333000181", "07345182000181", "111111111111",
         "ASSINATURA-DO-AC"},
        {"S", "/opt/sat/Tanca/l.so", "99999999000191", "", "99999999000191", "07345182000181", "111111111111",
         "ASSINATURA-DO-AC"},
        {"", "/opt/sat/Gertec/l.so", "", "SIGN DE TESTE", "11222333000181", "07345182000181", "111111111111",
         "SIGN DE TESTE"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.modeloDll) + " " + c.caminho);
        InstalacaoSat i;
        i.cnpjSoftwareHouse = QStringLiteral("11.222.333/0001-81");
        i.cnpjSoftwareHouseEmulador = QString::fromLatin1(c.emuladorSoftwareHouse);
        i.signACTeste = QString::fromLatin1(c.signTeste);
        i.pastaPrograma = pasta.path();
        // Built directly because novo() always passes the installation with every test value
        // filled in.
        TDMSat dm(semBanco, 1, QStringLiteral("CAIXA01"), i);
        dm.Aplicar(dados("SAT", c.caminho, 1, "S", c.modeloDll));
        const auto& k = dm.OrtaSAT1().Config();
        // In the second row only the emulator software house is given, so 99999999000191 replaces
        // ide_CNPJ while the issuer remains the company's own 07345182000181.
        EXPECT_EQ(k.ide_CNPJ, QString::fromLatin1(c.ide));
        EXPECT_EQ(k.emit_CNPJ, QString::fromLatin1(c.emitente));
        EXPECT_EQ(k.emit_IE, QString::fromLatin1(c.ie));
        EXPECT_EQ(dm.OrtaSAT1().signAC(), QByteArray(c.sign));
        EXPECT_NO_THROW(dm.ConferirIdentificacao());
    }

    InstalacaoSat vazia;
    vazia.pastaPrograma = pasta.path();
    TDMSat dm(semBanco, 1, QStringLiteral("CAIXA01"), vazia);
    DadosSat d = dados("SAT", "/opt/sat/Tanca/l.so", 1);
    d.parametros->codigoVinculacao.clear();
    // "ISENTO" contains no digits, so the state registration counts as blank. The company CNPJ is
    // still present and therefore must not appear in the message.
    d.empresa.ie = QStringLiteral("ISENTO");
    dm.Aplicar(d);
    try {
        dm.ConferirIdentificacao();
        // Without this line the test would pass when nothing is thrown.
        ADD_FAILURE() << "sem erro";
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Não é possível emitir o CFe sem: CNPJ da software house "
                                               "(CNPJSoftwareHouse na seção [SAT] do Configuracoes.ini); "
                                               "Assinatura AC (Fiscal → Configurações → SAT); Inscrição "
                                               "estadual da empresa."));
    }
}

TEST_F(DmSatTest, ReceiptFollowsThePrinterType) {
    auto dm = novo();
    DadosSat d = dados("SAT", "/opt/sat/Epson/l.so");
    // A blank port must not make Aplicar throw: the ESC/POS receipt is still selected, the printer
    // stays inactive and the problem goes to the log.
    d.terminal.porta.clear();
    dm->Aplicar(d);
    EXPECT_EQ(dm->OrtaSAT1().Extrato(), &dm->OrtaSATExtratoESCPOS1());
    EXPECT_FALSE(dm->OrtaPosPrinter1().Ativo());
    EXPECT_NE(std::find(logs.begin(), logs.end(), QStringLiteral("Erro -170: Porta não configurada")),
              logs.end());
    EXPECT_EQ(dm->OrtaSATExtratoESCPOS1().Sistema, QStringLiteral(" "));
    EXPECT_TRUE(dm->OrtaSATExtratoESCPOS1().ImprimeDescAcrescItem);
    d.terminal.tipoImpressora = QStringLiteral("1");
    // For printer type 1 the port text is used as the printer's name.
    d.terminal.porta = QStringLiteral("Balcao");
    dm->Aplicar(d);
    EXPECT_EQ(dm->OrtaSAT1().Extrato(), &dm->OrtaSATExtratoFortes1());
    EXPECT_EQ(dm->OrtaSATExtratoFortes1().Impressora, QStringLiteral("Balcao"));
}

TEST_F(DmSatTest, WithoutSettingsRowNothingChanges) {
    auto dm = novo();
    DadosSat d = dados("SAT", "/opt/sat/Epson/l.so");
    d.parametros.reset();
    try {
        dm->Aplicar(d);
        FAIL();
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Configure os parâmetros para emissão do SAT-CFe!"));
    }
    // The model is still satNenhum, which shows that the missing settings are detected before the
    // component is given one.
    EXPECT_EQ(dm->OrtaSAT1().Modelo(), TOrtaSATModelo::satNenhum);
    EXPECT_EQ(logs.back(), QStringLiteral("Erro -101: Configure os parâmetros para emissão do SAT-CFe!"));
}

// The terminal is found by a bound name: a quote in it is part of the name, not of the query.
class DmSatBancoTest : public test::ReciboTest {};

TEST_F(DmSatBancoTest, ReadsTheRowsWithTheNameBound) {
    terminal("CAIXA'01", "1", 1);
    exec("UPDATE VENDAS_TERMINAIS SET TIPO_SAT_DLL = 'SAT', CAMINHO_SAT_DLL = '/opt/sat/Epson/l.so', "
         "CFE_VERSAO = '0.08', TIPOIMPRESSORA = '2', COLUNAS = 42 WHERE NOME = :N",
         {{":N", QStringLiteral("CAIXA'01")}});
    exec("UPDATE VENDAS_PARAMETROS SET TIPO_APLICATIVO = 'S', AMBIENTE = 1");
    const DadosSat d = lerDadosSat(conexao(), 1, QStringLiteral("CAIXA'01"));
    EXPECT_EQ(d.terminal.tipoSatDll, QStringLiteral("SAT"));
    EXPECT_EQ(d.terminal.colunas, QStringLiteral("42"));
    ASSERT_TRUE(d.parametros.has_value());
    EXPECT_EQ(d.parametros->ambiente, 1);
    EXPECT_EQ(d.empresa.crt, 3);
    // If the name were pasted into the query text, the OR would match the row above and return
    // "SAT". Bound, it matches no terminal and the type stays empty.
    EXPECT_TRUE(lerDadosSat(conexao(), 1, QStringLiteral("CAIXA' OR '1'='1")).terminal.tipoSatDll.isEmpty());
    // No settings row for company 2 yields an empty optional, the state Aplicar refuses.
    EXPECT_FALSE(lerDadosSat(conexao(), 2, QStringLiteral("CAIXA'01")).parametros.has_value());
}

TEST_F(DmSatTest, IntegradorTerminalsGetTheClientWithItsFoldersAndDailyLog) {
    auto dm = novo();
    DadosSat d = dados("mfe_Integrador_XML", "/opt/sat/x.so");
    // One folder is given without a final slash and the other with it; both must end in exactly
    // one.
    d.parametros->mfeInput = QStringLiteral("/srv/Integrador/Input");
    d.parametros->mfeOutput = QStringLiteral("/srv/Integrador/Output/");
    // A value other than the expected 30 proves that Aplicar sets the time-out itself.
    dm->OrtaIntegrador1().SetTimeout(90);
    dm->Aplicar(d);
    fiscal::sat::TOrtaIntegrador& i = dm->OrtaIntegrador1();
    EXPECT_EQ(dm->OrtaSAT1().Integrador, &i);
    EXPECT_EQ(i.PastaInput(), QStringLiteral("/srv/Integrador/Input/"));
    EXPECT_EQ(i.PastaOutput(), QStringLiteral("/srv/Integrador/Output/"));
    EXPECT_EQ(i.Timeout(), 30);
    EXPECT_EQ(i.ArqLOG, pasta.path() + QStringLiteral("/CFe/Log/MFE_20240510.TXT"));

    // Any other family (the exact text only) has no Integrador.
    for (const char* tipo : {"MFE", "SAT", " mfe_Integrador_XML"}) {
        auto outro = novo();
        outro->Aplicar(dados(tipo, "/opt/sat/x.so"));
        EXPECT_EQ(outro->OrtaSAT1().Integrador, nullptr) << tipo;
        EXPECT_TRUE(outro->OrtaIntegrador1().ArqLOG.isEmpty()) << tipo;
    }
}

// An MF-e company's NF-e data module takes the SAT module's Integrador client: its web-service calls go
// through the same client, with the NF-e module's time-out; a terminal without the Integrador hands none.
TEST_F(DmSatTest, NFeModuleGoesThroughTheSatModulesIntegradorClient) {
    auto dm = novo();
    EXPECT_EQ(integradorNFe(*dm), nullptr) << "before the terminal is known";
    DadosSat d = dados("mfe_Integrador_XML", "/opt/sat/x.so", 0, "M");
    d.parametros->mfeInput = QStringLiteral("/srv/Integrador/Input");
    d.parametros->mfeOutput = QStringLiteral("/srv/Integrador/Output");
    dm->Aplicar(d);
    const std::unique_ptr<IIntegrador> integrador = integradorNFe(*dm);
    ASSERT_NE(integrador, nullptr);
    // Set after Aplicar, so the 30 checked below can only come from aplicarConfigNFe.
    dm->OrtaIntegrador1().SetTimeout(90);

    ConfigNFe k;
    k.tipoAplicativo = QStringLiteral("M");
    k.uf = QStringLiteral("CE");
    // Declared after the module, so it is destroyed first and its pointer to the module's client
    // never dangles.
    fiscal::nfe::TOrtaNFe nfe;
    aplicarConfigNFe(nfe, k, QStringLiteral("NFCe"), integrador.get());
    EXPECT_EQ(nfe.Integrador, &dm->OrtaIntegrador1());
    EXPECT_EQ(dm->OrtaIntegrador1().Timeout(), 30);
    EXPECT_EQ(dm->OrtaIntegrador1().PastaInput(), QStringLiteral("/srv/Integrador/Input/"));

    // The same module after the terminal stops using the Integrador hands nothing.
    dm->Aplicar(dados("SAT", "/opt/sat/x.so", 0, "M"));
    EXPECT_EQ(integradorNFe(*dm), nullptr);
    // Passing null has to clear the pointer left by the earlier call; otherwise the NF-e component
    // would keep using the client of a terminal that no longer has the Integrador.
    aplicarConfigNFe(nfe, k, QStringLiteral("NFCe"), integradorNFe(*dm).get());
    EXPECT_EQ(nfe.Integrador, nullptr);
}
