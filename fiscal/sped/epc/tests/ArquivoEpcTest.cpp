/*
 * Checks the generated file from two sides: the component is driven directly, with registers
 * filled through its blocks, and the command-line tool is run as a child process and judged by
 * exit code, messages and output. Files are read back as bytes or lines, and verificaArquivoEpc
 * returns an empty list when it has no complaint. Failure cases look at what remains afterwards:
 * the files in the folder, the registers, and whether the component can generate again. Tests on
 * the fixture set the period and the company before gera(), and several tool tests compare whole
 * files with stored references.
 */
#include "EpcFixture.h"

#include <QFile>
#include <QJsonDocument>
#include <QProcess>

#include <functional>

using namespace ortaga::fiscal::sped::epc;
using namespace ortaga::fiscal::sped::epc::teste;

namespace {

// Field 0 is the text after the first bar, so |A001|1| gives A001.
QStringList registros(const QStringList& linhas) {
    QStringList out;
    for (const QString& l : linhas)
        out << campo(l, 0);
    return out;
}

// Hidden files are listed too, so a temporary file left behind by a generation would show.
QStringList arquivosEm(const QTemporaryDir& dir) {
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
}

TEST_F(EpcFixture, MesSemMovimentoTemSoAberturasEFechamentosEOsTotaisBatem) {
    periodo(2024, 3);
    empresa();
    epc.Bloco_0()->Registro0001New()->SetIND_MOV(imSemDados);
    const QStringList linhas = gera();

    QStringList esperados = {"0000", "0001", "0990", "A001", "A990", "C001", "C990", "D001", "D990",
                             "F001", "F990", "M001", "M990", "P001", "P990", "1001", "1990", "9001"};
    const int censo = 21; // the 18 registers above, 9900, 9990 and 9999
    for (int i = 0; i < censo; ++i)
        esperados << "9900";
    esperados << "9990"
              << "9999";
    EXPECT_EQ(registros(linhas), esperados);
    // Block 0 is left out because its three lines make its closer differ. The 1 in an opener means
    // without data, and the 2 in a closer counts the opener and the closer itself.
    for (const char* b : {"A", "C", "D", "F", "M", "P", "1"}) {
        EXPECT_TRUE(linhas.contains(u'|' + QLatin1String(b) + "001|1|")) << b;
        EXPECT_TRUE(linhas.contains(u'|' + QLatin1String(b) + "990|2|")) << b;
    }
    EXPECT_TRUE(linhas.contains(QStringLiteral("|9900|9900|%1|").arg(censo)));
    EXPECT_EQ(linhas.at(linhas.size() - 2), QStringLiteral("|9990|%1|").arg(censo + 3));
    EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size()));
    EXPECT_EQ(verificaArquivoEpc(bytes), QStringList());
    EXPECT_EQ(avisos, QStringList());
}

struct CasoBlocoI {
    const char* nome;
    int ano, mes;
    bool comDados;
    bool escrito;
};

class BlocoITest : public EpcFixture, public ::testing::WithParamInterface<CasoBlocoI> {};

TEST_P(BlocoITest, SoComDadosEDe2014EmDiante) {
    const CasoBlocoI& c = GetParam();
    periodo(c.ano, c.mes);
    empresa(c.ano < 2014 ? vlVersao201 : vlVersao320);
    if (c.comDados)
        epc.Bloco_I()->RegistroI001New()->SetIND_MOV(imComDados);
    const QStringList linhas = gera();
    EXPECT_EQ(comRegistro(linhas, "I001"), c.escrito ? QStringList{"|I001|0|"} : QStringList());
    EXPECT_EQ(comRegistro(linhas, "I990"), c.escrito ? QStringList{"|I990|2|"} : QStringList());
    // The census must agree with the body: no 9900 line for an opener that was not written.
    EXPECT_EQ(linhas.contains("|9900|I001|1|"), c.escrito);
    EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size()));
    EXPECT_EQ(verificaArquivoEpc(bytes), QStringList());
}

// The first two cases sit on either side of the January 2014 limit, both marked with data; the
// third is recent but unmarked. The names use underscores since GoogleTest accepts only letters,
// digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Periodos, BlocoITest,
                         ::testing::Values(CasoBlocoI{"antes_de_2014", 2013, 12, true, false},
                                           CasoBlocoI{"janeiro_de_2014", 2014, 1, true, true},
                                           CasoBlocoI{"sem_dados", 2024, 5, false, false}),
                         [](const auto& caso) { return std::string(caso.param.nome); });

// From 2025 block P opens without data and closes, like every other block; the census counts both.
TEST_F(EpcFixture, De2025OBlocoPAbreSemDadosEFechaEOCensoContaOsDois) {
    periodo(2025, 2);
    empresa();
    const QStringList linhas = gera();
    EXPECT_EQ(comRegistro(linhas, "P001"), QStringList{"|P001|1|"});
    EXPECT_EQ(comRegistro(linhas, "P990"), QStringList{"|P990|2|"});
    EXPECT_TRUE(linhas.contains("|9900|P001|1|"));
    EXPECT_TRUE(linhas.contains("|9900|P990|1|"));
    EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size()));
    EXPECT_EQ(verificaArquivoEpc(bytes), QStringList());
}

TEST_F(EpcFixture, ValoresSaemComVirgulaEmQualquerConfiguracaoDoProcesso) {
    for (const QLocale& loc : {QLocale::c(), QLocale(QLocale::Portuguese, QLocale::Brazil),
                               QLocale(QLocale::English, QLocale::UnitedStates)}) {
        // The default locale is set before the component is built, so both its construction and
        // its writing run under it.
        QLocale::setDefault(loc);
        TOrtaSPEDPisCofins outro;
        outro.SetArquivo(dir.filePath("locale.txt"));
        outro.SetDT_INI(QDate(2024, 1, 1));
        outro.SetDT_FIN(QDate(2024, 1, 31));
        outro.Bloco_0()->Registro0000New()->COD_VER = vlVersao320;
        outro.Bloco_0()->Registro0110New()->IND_APRO_CRED = indMetodoDeRateioProporcional;
        outro.Bloco_0()->Registro0111New()->REC_BRU_TOTAL = valor("1234.5");
        outro.Bloco_C()->RegistroC001New()->SetIND_MOV(imComDados);
        outro.Bloco_C()->RegistroC010New()->CNPJ = "11222333000181";
        TRegistroC100* d = outro.Bloco_C()->RegistroC100New();
        d->VL_DOC = valor("1234.5");
        // Three decimals go in and two come out, with a comma and no thousands separator:
        // 1234567,89.
        d->VL_MERC = valor("1234567.891");
        outro.SaveFileTXT();
        const QStringList linhas = linhasDe(lerArquivo(outro.NomeArquivo()));
        const std::string nome = loc.name().toStdString();
        ASSERT_EQ(comRegistro(linhas, "C100").size(), 1) << nome;
        // Fields are counted from 0, the register code being 0, so VL_DOC is 11 and VL_MERC 15.
        EXPECT_EQ(campo(comRegistro(linhas, "C100")[0], 11), "1234,50") << nome;
        EXPECT_EQ(campo(comRegistro(linhas, "C100")[0], 15), "1234567,89") << nome;
        // Amounts never set come out as 0,00, not as empty fields.
        EXPECT_EQ(comRegistro(linhas, "0111"), QStringList{"|0111|0,00|0,00|0,00|0,00|1234,50|"}) << nome;
    }
}

// ajusta leaves one setting missing or blank, and mensagem is the exact text expected for it.
struct CasoConfiguracao {
    const char* nome;
    std::function<void(TOrtaSPEDPisCofins&)> ajusta;
    const char* mensagem;
};

TEST_F(EpcFixture, ConfiguracaoIncompletaLevantaSemTocarNoArquivoNemNosRegistros) {
    const QString antigo = dir.filePath("EPC.txt");
    const CasoConfiguracao casos[] = {
        {"sem_data_inicial", [](TOrtaSPEDPisCofins& e) { e.SetDT_FIN(QDate(2024, 1, 31)); },
         "Informe a data inicial das informações contidas no arquivo!"},
        {"sem_data_final", [](TOrtaSPEDPisCofins& e) { e.SetDT_INI(QDate(2024, 1, 1)); },
         "Informe a data final das informações contidas no arquivo!"},
        {"sem_arquivo",
         [](TOrtaSPEDPisCofins& e) {
             e.SetDT_INI(QDate(2024, 1, 1));
             e.SetDT_FIN(QDate(2024, 1, 31));
             e.SetArquivo(" ");
         },
         "Caminho ou nome do arquivo não informado!"},
        {"sem_pasta",
         [](TOrtaSPEDPisCofins& e) {
             e.SetDT_INI(QDate(2024, 1, 1));
             e.SetDT_FIN(QDate(2024, 1, 31));
             e.SetPath("  ");
         },
         "Caminho ou nome do arquivo não informado!"},
    };
    for (const CasoConfiguracao& c : casos) {
        // Rewritten for each case, so one case cannot pass thanks to what an earlier one left.
        QFile f(antigo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("antigo");
        f.close();
        TOrtaSPEDPisCofins outro;
        outro.SetPath(dir.path());
        outro.SetArquivo("EPC.txt");
        // A value to recognise later: settings are checked before the generation starts, so the
        // registers must survive the error.
        outro.Bloco_0()->Registro0000New()->NOME = "Loja";
        c.ajusta(outro);
        try {
            outro.SaveFileTXT();
            ADD_FAILURE() << c.nome << ": gerou sem reclamar";
        } catch (const EOrtaSPEDException& e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.mensagem)) << c.nome;
        }
        EXPECT_EQ(lerArquivo(antigo), QByteArray("antigo")) << c.nome;
        EXPECT_EQ(outro.Bloco_0()->Registro0000()->NOME, QStringLiteral("Loja")) << c.nome;
        EXPECT_EQ(arquivosEm(dir), QStringList{"EPC.txt"}) << c.nome;
    }
}

// An error after the generation has begun ends differently from a missing setting: the output, the
// old file of that name and the registers are all gone, and the component is idle again.
TEST_F(EpcFixture, FalhaNoMeioDaGeracaoNaoDeixaArquivoEVoltaAoInicio) {
    QFile f(dir.filePath("EPC.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("antigo");
    f.close();
    periodo(2024, 1);
    empresa();
    estabelecimento();
    epc.SetLinhasBuffer(2); // block 0 reaches the disk before block C fails
    // Marked with data but given no C010, block C raises while it is being written.
    epc.Bloco_C()->RegistroC001New()->SetIND_MOV(imComDados);
    try {
        epc.SaveFileTXT();
        FAIL() << "gerou sem reclamar";
    } catch (const EOrtaSPEDException& e) {
        EXPECT_EQ(e.mensagem(),
                  QStringLiteral(
                      "O bloco C foi marcado com dados, mas não há nenhum estabelecimento (registro C010)!"));
    }
    EXPECT_EQ(arquivosEm(dir), QStringList());
    EXPECT_TRUE(epc.Bloco_0()->Registro0000()->NOME.isEmpty());
    EXPECT_EQ(epc.Bloco_C()->RegistroC001()->IND_MOV(), imSemDados);

    // Idle again: the next generation runs from the start.
    empresa();
    epc.SetDT_INI(epc.DT_INI());
    gera();
    EXPECT_EQ(verificaArquivoEpc(bytes), QStringList());
    EXPECT_EQ(arquivosEm(dir), QStringList{"EPC.txt"});
}

TEST_F(EpcFixture, PastaQueNaoExisteLevantaSemCriarNada) {
    periodo(2024, 1);
    epc.SetArquivo(dir.filePath("nao-existe/EPC.txt"));
    try {
        epc.SaveFileTXT();
        FAIL() << "gerou sem reclamar";
    } catch (const EOrtaTXTClassErro& e) {
        // Only the beginning is compared; what follows the file name in the message is left open.
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Não foi possível criar o arquivo \"%1\"")
                                                .arg(dir.filePath("nao-existe/EPC.txt"))))
            << e.mensagem().toStdString();
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

TEST_F(EpcFixture, ChecagensDoPeriodoSoAvisam) {
    const QDate daquiAUmAno = QDate::currentDate().addYears(1);
    // The last day of a month a year from now, so the end date can be remarked on only for lying
    // in the future.
    const QDate fim(daquiAUmAno.year(), daquiAUmAno.month(), daquiAUmAno.daysInMonth());
    epc.SetDT_INI(QDate(2024, 1, 2));
    epc.SetDT_FIN(fim);
    empresa();
    gera();
    // The messages format dates with the default locale, so the expected text is built with it
    // too.
    const QLocale loc;
    EXPECT_EQ(
        avisos,
        (QStringList{"CHECAGEM INICIAL: A data inicial deve corresponder ao primeiro dia do mês informado!",
                     QStringLiteral("CHECAGEM INICIAL: A data final \"%1\" não pode ser superior a data "
                                    "atual \"%2\"!")
                         .arg(loc.toString(fim, QLocale::ShortFormat),
                              loc.toString(QDate::currentDate(), QLocale::ShortFormat))}));
    EXPECT_EQ(verificaArquivoEpc(bytes), QStringList());
}

TEST_F(EpcFixture, GeracaoEmEtapasEscreveOArquivoSoAoFechar) {
    periodo(2024, 1);
    empresa();
    epc.IniciaGeracao();
    epc.WriteBloco_0();
    epc.IniciaGeracao(); // in progress: nothing is redone
    // What has been written so far is not visible under the final name before block 9 closes the
    // file.
    EXPECT_FALSE(QFile::exists(epc.NomeArquivo()));
    // Only block 0 was written, so this call first writes the others through the chain of
    // WriteBloco_1.
    epc.WriteBloco_9();
    EXPECT_TRUE(QFile::exists(epc.NomeArquivo()));
    bytes = lerArquivo(epc.NomeArquivo());
    EXPECT_EQ(verificaArquivoEpc(bytes), QStringList());
    EXPECT_EQ(comRegistro(linhasDe(bytes), "0000").size(), 1);
    epc.SaveFileTXT(); // closes the generation: every block was written already
    EXPECT_EQ(lerArquivo(epc.NomeArquivo()), bytes);
    EXPECT_EQ(arquivosEm(dir), QStringList{"EPC.txt"});
}

// WriteBloco_C reaches the check through block A and then block 0, so a late block fails with the
// same message as block 0.
TEST(EpcSemGeracao, EscreverUmBlocoSemIniciarLevanta) {
    TOrtaSPEDPisCofins epc;
    for (const std::function<void()>& escreve : {std::function<void()>([&] { epc.WriteBloco_0(); }),
                                                 std::function<void()>([&] { epc.WriteBloco_C(true); }),
                                                 std::function<void()>([&] { epc.WriteBloco_9(); })}) {
        try {
            escreve();
            ADD_FAILURE() << "escreveu sem geração";
        } catch (const EOrtaSPEDException& e) {
            EXPECT_EQ(e.mensagem(), QStringLiteral("Métodos \"IniciaGeracao\" não foi executado"));
        }
    }
}

TEST(TabelasDeCodigos, CasosDeBorda) {
    // Different values can share a code: 101 and 200 both give 002, and two ICMS values give 300.
    // Converting back from the code alone is therefore not unique.
    EXPECT_EQ(CodVerToStr(vlVersao101), "002");
    EXPECT_EQ(CodVerToStr(vlVersao200), "002");
    EXPECT_EQ(CstIcmsToStr(csticms300), "300");
    EXPECT_EQ(CstIcmsToStr(sticmsSimplesNacionalImune), "300");
    EXPECT_EQ(CstIcmsToStr(sticmsEstrangeiraAdqMercIntOutros), "290");
    EXPECT_EQ(CstIcmsToStr(sticmsEstrangeiraImpDiretaTributacaoMonofasicaCombustiveisCobradoAnteriormente),
              "161");
    EXPECT_EQ(CstCofinsToStr(stcofinsOutrasOperacoesEntrada), "98");
    // These conversions are lenient: values meaning none, and even 42, which is no entry of the
    // table, become an empty string instead of an exception.
    for (const QString& vazio :
         {NatBcCredToStr(bccVazio), CstPisToStr(stpisNenhum), CstCofinsToStr(stcofinsNenhum),
          OrigemProcessoToStr(opNenhum), IndFrtToStr(tfNenhum), CstIcmsToStr(sticmsNenhum),
          CstIpiToStr(stipiVazio), IndFrtToStr(static_cast<TOrtaIndFrt>(42))})
        EXPECT_EQ(vazio, QString());
}

TEST(TabelasDeCodigos, ConversoesEstritasRecusamValorForaDaTabela) {
    // Each conversion is wrapped in a function so that it runs inside the try below. The text is
    // the table's name in the message, which can differ from the type: TOrtaCodVer for
    // TOrtaVersaoLeiauteSPEDContribuicoes. The -1 tries the lower end.
    const std::pair<std::function<QString()>, const char*> casos[] = {
        {[] { return CodVerToStr(static_cast<TOrtaVersaoLeiauteSPEDContribuicoes>(7)); }, "TOrtaCodVer"},
        {[] { return CodSitFToStr(static_cast<TOrtaCodSitF>(3)); }, "TOrtaCodSitF"},
        {[] { return CodContToStr(static_cast<TOrtaCodCont>(-1)); }, "TOrtaCodCont"},
        {[] { return IndTipCoopToStr(static_cast<TOrtaIndTipCoop>(7)); }, "TOrtaIndTipCoop"},
        {[] { return CodAjToStr(static_cast<TOrtaCodAj>(13)); }, "TOrtaCodAj"},
        {[] { return TabCodAjBaseCalcToStr(static_cast<TOrtaTabCodAjBaseCalcContrib>(6)); },
         "TOrtaTabCodAjBaseCalcContrib"},
        {[] { return IndicadorApropAjusteToStr(static_cast<TOrtaIndicadorApropAjuste>(3)); },
         "TOrtaIndicadorApropAjuste"},
    };
    for (const auto& [conversao, tipo] : casos) {
        try {
            conversao();
            ADD_FAILURE() << tipo << ": converteu";
        } catch (const EOrtaSPEDException& e) {
            EXPECT_EQ(e.mensagem(), QStringLiteral("Valor informado inválido para ser convertido em %1")
                                        .arg(QLatin1String(tipo)));
        }
    }
    // Position and code are different things: value 13 was refused above although the code 25
    // exists.
    EXPECT_EQ(CodAjToStr(codAjIcmsDestDFCompl), "25");
    EXPECT_EQ(CodContToStr(ccPISPasepSalarios), "99");
}

// ---- the command-line tool

struct Execucao {
    // Stays -1 when the tool does not start or exceeds the time limit, so no expected exit code
    // can match.
    int codigo = -1;
    QByteArray saida, erro;
};

Execucao executa(const QStringList& args, const QString& lcAll = QStringLiteral("C.UTF-8")) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // LC_ALL overrides LANG and the other LC_ variables, so the result does not depend on the
    // tester's environment.
    env.insert(QStringLiteral("LC_ALL"), lcAll);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ORTAGA_BINARY_DIR "/bin/ortaga_epc"), args);
    Execucao e;
    // 30 seconds; on giving up, the destructor of QProcess kills a tool still running.
    if (!p.waitForFinished(30000))
        return e;
    e.codigo = p.exitCode();
    e.saida = p.readAllStandardOutput();
    e.erro = p.readAllStandardError();
    return e;
}

TEST(FerramentaEpc, MesDeAmostraIgualAReferenciaEmQualquerLocale) {
    QTemporaryDir dir;
    // One output per locale, all compared with the same reference, so a decimal point or another
    // number format would show as a difference.
    for (const char* lc : {"C", "pt_BR.UTF-8", "en_US.UTF-8"}) {
        const QString saida = dir.filePath(QStringLiteral("amostra-%1.txt").arg(QLatin1String(lc)));
        const Execucao e = executa({"--amostra", saida}, QLatin1String(lc));
        ASSERT_EQ(e.codigo, 0) << lc << ": " << e.erro.toStdString();
        EXPECT_TRUE(e.saida.startsWith("Arquivo gerado: ")) << lc;
        const QByteArray gerado = lerArquivo(saida);
        EXPECT_EQ(verificaArquivoEpc(gerado), QStringList()) << lc;
        confereComReferencia(gerado, "amostra.txt");
    }
}

TEST(FerramentaEpc, MesSemMovimentoIgualAReferencia) {
    QTemporaryDir dir;
    const Execucao e = executa({"--vazio", "2024-03", dir.filePath("vazio.txt")});
    ASSERT_EQ(e.codigo, 0) << e.erro.toStdString();
    const QByteArray gerado = lerArquivo(dir.filePath("vazio.txt"));
    EXPECT_EQ(verificaArquivoEpc(gerado), QStringList());
    confereComReferencia(gerado, "sem-movimento.txt");
}

// The version of 0000 follows the published table: 004 from June 2018, 005 from 2019, 006 from 2020.
TEST(FerramentaEpc, VersaoDoLeiauteConformeATabelaPublicada) {
    QTemporaryDir dir;
    const std::pair<const char*, const char*> casos[] = {
        {"2012-06", "002"}, {"2012-07", "003"}, {"2018-05", "003"}, {"2018-06", "004"}, {"2018-12", "004"},
        {"2019-01", "005"}, {"2019-03", "005"}, {"2019-12", "005"}, {"2020-01", "006"}, {"2024-03", "006"},
    };
    for (const auto& [mes, versao] : casos) {
        const QString saida = dir.filePath(QStringLiteral("%1.txt").arg(QLatin1String(mes)));
        const Execucao e = executa({"--vazio", mes, saida});
        ASSERT_EQ(e.codigo, 0) << mes << ": " << e.erro.toStdString();
        const QByteArray gerado = lerArquivo(saida);
        // The version is the second field of 0000, and the bars around it make the match exact.
        EXPECT_TRUE(gerado.startsWith(QByteArray("|0000|") + versao + '|'))
            << mes << ": " << gerado.left(20).toStdString();
    }
}

TEST(FerramentaEpc, EntradaInvalidaSaiComDoisSemGerarArquivo) {
    QTemporaryDir dir;
    const QString x = dir.filePath("x.txt");
    // Month 13, a month that is no number, a period that is too early, a missing output name, an
    // unknown option and no arguments at all.
    const QStringList casos[] = {{"--vazio", "2024-13", x},
                                 {"--vazio", "março", x},
                                 {"--vazio", "2010-12", x},
                                 {"--amostra"},
                                 {"--outra", x},
                                 {}};
    for (const QStringList& args : casos) {
        const Execucao e = executa(args);
        // Exit code 2 is for bad input and 3, below, for an output file that cannot be created.
        EXPECT_EQ(e.codigo, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(e.erro.startsWith("Erro: mês") || e.erro.startsWith("Uso: ")) << e.erro.toStdString();
        EXPECT_FALSE(QFile::exists(x));
    }
    const Execucao ajuda = executa({"--ajuda"});
    EXPECT_EQ(ajuda.codigo, 0);
    EXPECT_TRUE(ajuda.saida.startsWith("Uso: "));

    const Execucao semPasta = executa({"--amostra", dir.filePath("nao-existe/x.txt")});
    EXPECT_EQ(semPasta.codigo, 3);
    EXPECT_TRUE(semPasta.erro.startsWith("Erro: Não foi possível criar o arquivo"))
        << semPasta.erro.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// A period described in a JSON file: the sample month given as data is the sample file, and a month
// without movement the file of --vazio (its list of documents is not read then, even broken).
TEST(FerramentaEpc, PeriodoDeArquivoIgualAReferencia) {
    QTemporaryDir dir;
    const Execucao e = executa(
        {QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/referencias/amostra.json"), dir.filePath("periodo.txt")});
    ASSERT_EQ(e.codigo, 0) << e.erro.toStdString();
    EXPECT_TRUE(e.saida.startsWith("Arquivo gerado: "));
    const QByteArray gerado = lerArquivo(dir.filePath("periodo.txt"));
    EXPECT_EQ(verificaArquivoEpc(gerado), QStringList());
    confereComReferencia(gerado, "amostra.txt");

    QFile vazio(dir.filePath("vazio.json"));
    ASSERT_TRUE(vazio.open(QIODevice::WriteOnly));
    vazio.write(R"({"DT_INI": "2024-03-01", "DT_FIN": "2024-03-31", "NOME": "Mercadinho São Jorge Ltda",
                    "CNPJ": "11222333000181", "UF": "SP", "COD_MUN": 3550308, "IND_ATIV": "2",
                    "sem_movimento": true, "documentos": [{"x" "quebrado"}]})");
    vazio.close();
    const Execucao v = executa({vazio.fileName(), dir.filePath("vazio.txt")});
    ASSERT_EQ(v.codigo, 0) << v.erro.toStdString();
    // The company in the JSON equals the one behind --vazio, otherwise this reference could not
    // match.
    confereComReferencia(lerArquivo(dir.filePath("vazio.txt")), "sem-movimento.txt");
}

// Many documents are written a portion at a time (the list may come before the rest): all of them in
// order; a bad value or broken JSON late in the list leaves no file.
TEST(FerramentaEpc, PeriodoComMuitasNotasGravaTodasOuNenhuma) {
    QTemporaryDir dir;
    // Not a multiple of 100 or 1,000, so the last portion is incomplete.
    constexpr int kNotas = 2345;
    // Builds the month with documents 1 to 2344 and the given one last, and puts the list before
    // the period, so the tool meets the documents before the dates. The 28 fixed digits of CHV_NFE
    // and n padded to 16 make 44; the document's VL_PIS comes as a JSON number, the other amounts
    // as strings.
    auto mes = [](const QByteArray& ultima) {
        QByteArray j = R"({"documentos": [)";
        for (int n = 1; n < kNotas; ++n)
            j += QStringLiteral(R"({"IND_OPER": "1", "COD_MOD": "65", "NUM_DOC": "%1", "VL_DOC": "%1.50",
                                   "DT_DOC": "2024-01-10", "DT_E_S": "2024-01-10", "VL_PIS": 0.1,
                                   "CHV_NFE": "3524011122233300018165001000%2", "itens": [{"NUM_ITEM": "1",
                                   "QTD": "1", "VL_ITEM": "%1.50", "CST_PIS": "01", "VL_BC_PIS": "%1.50",
                                   "ALIQ_PIS": "1.65", "VL_PIS": "0.10", "CST_COFINS": "01"}]},)")
                     .arg(n)
                     .arg(n, 16, 10, QLatin1Char('0'))
                     .toUtf8();
        j += ultima + R"(], "DT_INI": "2024-01-01", "DT_FIN": "2024-01-31", "NOME": "Loja", "UF": "SP",
                          "CNPJ": "11222333000181", "COD_MUN": 3550308,
                          "contador": {"NOME": "Fulano", "CPF": "52998224725", "COD_MUN": 3550308}})";
        return j;
    };
    auto roda = [&](const QByteArray& json, const QString& saida) {
        QFile f(dir.filePath("mes.json"));
        // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile
        // in a function that returns one.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(json);
        f.close();
        return executa({f.fileName(), saida});
    };

    // The last document has no items and a NUM_DOC of its own, so its line and the C170 count can
    // be told apart.
    const Execucao ok =
        roda(mes(R"({"COD_MOD": "65", "NUM_DOC": "fim", "CHV_NFE": "x"})"), dir.filePath("mes.txt"));
    ASSERT_EQ(ok.codigo, 0) << ok.erro.toStdString();
    const QByteArray gerado = lerArquivo(dir.filePath("mes.txt"));
    EXPECT_EQ(verificaArquivoEpc(gerado), QStringList());
    const QStringList c100 = comRegistro(linhasDe(gerado), "C100");
    ASSERT_EQ(c100.size(), kNotas);
    // Numbers on both sides of the limits of a portion, where a document could be lost, repeated
    // or moved.
    for (int n : {1, 1000, 1001, 2000, kNotas - 1})
        EXPECT_TRUE(c100[n - 1].contains(QStringLiteral("|%1|").arg(n))) << n;
    EXPECT_TRUE(c100.last().contains(QStringLiteral("|fim|")));
    // One item for each of the 2,344 generated documents and none for the last.
    EXPECT_EQ(comRegistro(linhasDe(gerado), "C170").size(), kNotas - 1);
    EXPECT_EQ(comRegistro(linhasDe(gerado), "C010").size(), 1);

    const QByteArray quebrada = mes(R"({"NUM_DOC": "fim" "VL_DOC": "1"})");
    QJsonParseError esperado{};
    // The comma missing in quebrada is located by Qt's own parser, so the position expected in the
    // tool's message needs no fixed number.
    QJsonDocument::fromJson(quebrada, &esperado);
    // The faults are in the last document, after 2,344 good ones: an amount in words, a CST
    // outside the table, broken syntax, and 1e400, which exceeds the range of a double.
    const std::pair<QByteArray, QString> ruins[] = {
        {mes(R"({"NUM_DOC": "fim", "VL_DOC": "dez"})"), QStringLiteral("Campo VL_DOC")},
        {mes(R"({"NUM_DOC": "fim", "itens": [{"CST_PIS": "77"}]})"), QStringLiteral("Campo CST_PIS")},
        {quebrada, QStringLiteral("na posição %1)").arg(esperado.offset)},
        {mes(R"({"NUM_DOC": "fim", "VL_DOC": 1e400})"), QStringLiteral("JSON inválido")},
    };
    for (const auto& [json, mensagem] : ruins) {
        const Execucao e = roda(json, dir.filePath("ruim.txt"));
        EXPECT_EQ(e.codigo, 2) << mensagem.toStdString();
        const QString erro = QString::fromUtf8(e.erro);
        EXPECT_TRUE(erro.contains(QStringLiteral("Erro: ")) && erro.contains(mensagem)) << erro.toStdString();
        EXPECT_FALSE(QFile::exists(dir.filePath("ruim.txt")));
    }
    // The pattern also finds names with a suffix after ruim.txt, where a partial output could
    // remain.
    EXPECT_EQ(QDir(dir.path()).entryList({"ruim.txt*"}, QDir::Files), QStringList());
    // A file above the size the tool reads, a valid JSON that is no object: a true message, no file.
    {
        QFile grande(dir.filePath("grande.json"));
        // One byte above 1 GiB; the size is set without writing content. The message rounds up, so
        // 1,073,741,825 bytes appear as 1025 MB.
        ASSERT_TRUE(grande.open(QIODevice::WriteOnly) && grande.resize(1024ll * 1024 * 1024 + 1));
        grande.close();
        const Execucao e = executa({grande.fileName(), dir.filePath("ruim.txt")});
        EXPECT_EQ(e.codigo, 2);
        EXPECT_EQ(QString::fromUtf8(e.erro).trimmed(),
                  "Erro: o arquivo \"" + grande.fileName() +
                      "\" tem 1025 MB, acima do limite de 1024 MB: divida o período em arquivos menores.");
        QFile::remove(grande.fileName());
        const Execucao lista = roda("[1, 2]", dir.filePath("ruim.txt"));
        EXPECT_EQ(lista.codigo, 2);
        EXPECT_EQ(QString::fromUtf8(lista.erro).trimmed(),
                  "Erro: JSON inválido (o documento não é um objeto \"{ }\").");
        EXPECT_FALSE(QFile::exists(dir.filePath("ruim.txt")));
    }
    // Unreadable file, a period before the file existed.
    EXPECT_EQ(executa({dir.filePath("nao-existe.json"), dir.filePath("x.txt")}).codigo, 2);
    // The same lower limit as --vazio 2010-12, here reached through the dates of the file.
    const Execucao antigo =
        roda(R"({"DT_INI": "2010-12-01", "DT_FIN": "2010-12-31"})", dir.filePath("x.txt"));
    EXPECT_EQ(antigo.codigo, 2);
    EXPECT_TRUE(antigo.erro.startsWith("Erro: Período")) << antigo.erro.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("x.txt")));
}

} // namespace
