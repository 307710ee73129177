/*
 * Builds block D records through the component, writes the SPED text file and checks the lines
 * that come out. Records are added parent first, because a child hangs from the parent created
 * before it. Most tests share the fixture's component and call gera(), then read the returned
 * lines along with bytes and avisos. The two tests about a change of rule by date use a second
 * component, one file per period. Positions given to campo() start at 0 with the register code, so
 * position 1 is the first field after it.
 */
#include "EpcFixture.h"

using namespace ortaga::fiscal::sped::epc;
using namespace ortaga::fiscal::sped::epc::teste;

namespace {

class BlocoDTest : public EpcFixture {
protected:
    // Opens the block as having data and starts a new D010, under which later documents fall. It
    // may be called again for a second establishment: the repeated RegistroD001New() adds no
    // second D001 line, as the D990 total of 6 in SemDadosEContagem shows.
    TRegistroD010* estabelecimentoD(const char* cnpj = "11222333000181") {
        epc.Bloco_D()->RegistroD001New()->SetIND_MOV(imComDados);
        TRegistroD010* e = epc.Bloco_D()->RegistroD010New();
        e->CNPJ = QLatin1String(cnpj);
        return e;
    }
    // Adds a CT-e with its identification filled in and every amount left unset, so a test can see
    // how unset amounts are written or set its own. Call estabelecimentoD() first.
    TRegistroD100* cte(TOrtaCodSit sit = sdfRegular) {
        TRegistroD100* d = epc.Bloco_D()->RegistroD100New();
        d->IND_OPER = "0";
        d->IND_EMIT = iedfTerceiro;
        d->COD_PART = "9";
        d->COD_MOD = "57";
        d->COD_SIT = sit;
        d->SER = "1";
        d->NUM_DOC = "456";
        d->CHV_CTE = "35240111222333000181570010000004561000004561";
        d->DT_DOC = d->DT_A_P = QDate(2024, 1, 8);
        d->TP_CT_e = "0";
        d->IND_FRT = tfPorContaDestinatario;
        return d;
    }
    // A file of its own for one period: the D lines.
    QStringList linhasNoPeriodo(const QDate& inicio, const std::function<void(TBloco_D*)>& preenche) {
        // A separate component keeps the period under test away from epc, which the fixture owns.
        // It also means gera() is not involved, so this method has to do the saving and reading
        // itself.
        TOrtaSPEDPisCofins outro;
        // The month goes into the name so that two periods tried in one test get separate files:
        // June 2012 gives d-201206.txt.
        outro.SetArquivo(dir.filePath(QStringLiteral("d-%1.txt").arg(inicio.toString("yyyyMM"))));
        outro.SetDT_INI(inicio);
        outro.SetDT_FIN(QDate(inicio.year(), inicio.month(), inicio.daysInMonth()));
        outro.Bloco_D()->RegistroD001New()->SetIND_MOV(imComDados);
        outro.Bloco_D()->RegistroD010New()->CNPJ = "11222333000181";
        // The callback runs once D010 exists, so it can add documents directly.
        preenche(outro.Bloco_D());
        outro.SaveFileTXT();
        // The fixture's bytes is replaced here because callers pass it to verificaArquivoEpc()
        // afterwards; without this the check would not be looking at this file.
        bytes = lerArquivo(outro.NomeArquivo());
        return linhasDe(bytes);
    }
};

// Every register of block D in a golden file.
TEST_F(BlocoDTest, BlocoDCompletoIgualAoArquivoDeReferencia) {
    periodo(2024, 1);
    empresa();
    estabelecimentoD();
    TBloco_D* d = epc.Bloco_D();
    // From here on the order of creation matters: D101, D105 and D111 belong to this D100, and the
    // same holds for the children that follow D200, D300, D350, D500 and D600.
    TRegistroD100* c = cte();
    c->VL_DOC = c->VL_SERV = valor("250");
    TRegistroD101* d101 = d->RegistroD101New();
    d101->IND_NAT_FRT = nfcCompraGeraCred;
    d101->VL_ITEM = valor("250");
    d101->NAT_BC_CRED = bccArmazenagemMercadoria;
    d101->VL_BC_PIS = valor("250");
    d101->ALIQ_PIS = valor("1.65");
    // The amount is supplied already rounded: 1.65% of 250 is 4.125, given as 4.13.
    d101->VL_PIS = valor("4.13");
    TRegistroD105* d105 = d->RegistroD105New();
    d105->IND_NAT_FRT = nfcOutras;
    d105->ALIQ_COFINS = valor("7.6");
    d->RegistroD111New()->NUM_PROC = "P1";
    TRegistroD200* d200 = d->RegistroD200New();
    d200->COD_MOD = "07";
    d200->COD_SIT = sdfExtComplementar;
    d200->NUM_DOC_INI = 1;
    d200->NUM_DOC_FIN = 99;
    d200->CFOP = 5357;
    d200->DT_REF = QDate(2024, 1, 31);
    d->RegistroD201New()->ALIQ_PIS = valor("0.65");
    d->RegistroD205New()->ALIQ_COFINS = valor("3");
    d->RegistroD209New()->IND_PROC = opNenhum;
    TRegistroD300* d300 = d->RegistroD300New();
    d300->COD_MOD = "13";
    d300->SUB = 1;
    d300->NUM_DOC_INI = 10;
    d300->NUM_DOC_FIN = 20;
    d300->CFOP = 5357;
    d->RegistroD309New()->NUM_PROC = "P3";
    TRegistroD350* d350 = d->RegistroD350New();
    d350->COD_MOD = "2E";
    d350->CRO = 1;
    d350->CRZ = 45;
    d350->NUM_COO_FIN = 100;
    d350->GT_FIN = valor("1000.5");
    d350->VL_BC_PIS = NumeroExato("10");
    d350->QUANT_BC_PIS = NumeroExato("1.234");
    d->RegistroD359New()->NUM_PROC = "P4";
    TRegistroD500* d500 = d->RegistroD500New();
    d500->IND_OPER = itoPrestado;
    d500->COD_MOD = "22";
    d500->COD_SIT = sdfCancelado;
    d500->NUM_DOC = 5;
    // The period is January 2024 and D500 carries its key only from April 2025, so this text must
    // not reach the file. If it did, the comparison with the golden file would fail.
    d500->CHV_DOC_E = "NAO-ESCRITA";
    d->RegistroD501New()->NAT_BC_CRED = bccAqServUtiComoInsumo;
    d->RegistroD505New()->VL_ITEM = valor("1");
    d->RegistroD509New()->NUM_PROC = "P5";
    TRegistroD600* d600 = d->RegistroD600New();
    d600->COD_MOD = "21";
    d600->COD_MUN = 3550308;
    d600->IND_REC = irTerceiros;
    d600->QTD_CONS = 42;
    // COD_CLASS is a number here but four digits in the file, 101 becoming 0101. The 01 expected
    // further along both lines is the default of a field the test leaves alone.
    TRegistroD601* d601 = d->RegistroD601New();
    d601->COD_CLASS = 101;
    d601->VL_ITEM = NumeroExato("9.9");
    d->RegistroD605New()->COD_CLASS = 101;
    d->RegistroD609New()->NUM_PROC = "P6";
    const QStringList linhas = gera();
    // The verifier returns a list of problems, so an empty list means the file's structure passed.
    EXPECT_EQ(verificaArquivoEpc(bytes), QStringList());
    EXPECT_EQ(avisos, QStringList());
    // D601 writes a PIS never given as zero, its twin D605 an empty field.
    EXPECT_EQ(comRegistro(linhas, "D601"), QStringList{"|D601|0101|9,90||01|||0,00||"});
    EXPECT_EQ(comRegistro(linhas, "D605"), QStringList{"|D605|0101|||01|||||"});
    confereComReferencia(bytes, "bloco-d-completo-2024.txt");
}

// Two documents that differ only in status, neither with amounts. The cancelled one must leave the
// amount fields empty, while the regular one must write 0,00 in the same positions.
TEST_F(BlocoDTest, DocumentoAnuladoSemValoresERegularComZeros) {
    periodo(2024, 1);
    empresa();
    estabelecimentoD();
    cte(sdfCancelado);
    cte(sdfRegular);
    const QStringList d100 = comRegistro(gera(), "D100");
    // ASSERT rather than EXPECT, because the loop indexes both lines and must not run with fewer.
    ASSERT_EQ(d100.size(), 2);
    // Position 16 is skipped since it holds the freight code, not an amount.
    for (const int c : {14, 15, 17, 18, 19, 20}) {
        EXPECT_EQ(campo(d100[0], c), "") << c;
        EXPECT_EQ(campo(d100[1], c), "0,00") << c;
    }
}

// The same enum value maps to a different code depending on the period: tfPorContaEmitente gives 1
// in June 2012 and 0 from July 2012.
TEST_F(BlocoDTest, FreteMudouDeCodigoEmJulhoDe2012) {
    for (const auto& [mes, codigo] : {std::pair{6, "1"}, std::pair{7, "0"}}) {
        const QStringList d100 = comRegistro(linhasNoPeriodo(QDate(2012, mes, 1),
                                                             [](TBloco_D* d) {
                                                                 TRegistroD100* r = d->RegistroD100New();
                                                                 r->COD_MOD = "57";
                                                                 r->IND_FRT = tfPorContaEmitente;
                                                             }),
                                             "D100");
        // value(0) gives an empty string when no D100 was written, whereas d100[0] would index out
        // of range.
        EXPECT_EQ(campo(d100.value(0), 16), QLatin1String(codigo)) << mes;
    }
}

TEST_F(BlocoDTest, ChaveDoD500SoDesdeAbrilDe2025) {
    for (const int mes : {3, 4}) {
        const QStringList d500 = comRegistro(linhasNoPeriodo(QDate(2025, mes, 1),
                                                             [](TBloco_D* d) {
                                                                 TRegistroD500* r = d->RegistroD500New();
                                                                 r->COD_MOD = "21";
                                                                 r->COD_SIT = sdfDenegado;
                                                                 r->CHV_DOC_E = "CHAVE";
                                                             }),
                                             "D500");
        ASSERT_EQ(d500.size(), 1);
        // A line has one bar before each field and one at the end, so the bars minus 2 give the
        // fields after the register code: 23 bars make 21 in March, 24 make 22 in April.
        EXPECT_EQ(d500[0].count(u'|') - 2, mes == 3 ? 21 : 22) << mes;
        EXPECT_EQ(d500[0].endsWith(QLatin1String("|CHAVE|")), mes == 4);
        EXPECT_EQ(campo(d500[0], 5), ""); // a denied document has no code here
        EXPECT_EQ(verificaArquivoEpc(bytes), QStringList());
    }
}

// An unknown model produces a warning but does not stop the record from being written. The check
// is looser than a match against single codes: "7" and "08 8B" pass without a warning, while "99"
// and the empty text are reported in the order the records were added.
TEST_F(BlocoDTest, ModeloForaDaListaAvisaEGravaMesmoAssim) {
    struct Caso {
        const char* modelo;
        bool aceito;
    };
    const Caso casos[] = {{"57", true}, {"7", true}, {"08 8B", true}, {"99", false}, {"", false}};
    periodo(2024, 1);
    empresa();
    estabelecimentoD("");
    for (const Caso& c : casos)
        epc.Bloco_D()->RegistroD100New()->COD_MOD = QLatin1String(c.modelo);
    const QStringList linhas = gera();
    EXPECT_EQ(avisos, (QStringList{"(D-100) O Modelo do Documento \"99\" é inválido!",
                                   "(D-100) O Modelo do Documento \"\" é inválido!"}));
    EXPECT_EQ(comRegistro(linhas, "D100").size(), 5);
    // An empty CNPJ is written as fourteen zeros, not as an empty field.
    EXPECT_EQ(comRegistro(linhas, "D010"), QStringList{"|D010|00000000000000|"});
}

TEST_F(BlocoDTest, SemDadosEContagem) {
    periodo(2024, 1);
    empresa();
    {
        const QStringList linhas = gera();
        EXPECT_TRUE(linhas.contains("|D001|1|"));
        // The closing total includes the opener and D990 itself, hence 2 for an empty block.
        EXPECT_TRUE(linhas.contains("|D990|2|"));
    }
    epc.LimpaRegistros();
    estabelecimentoD();
    cte()->COD_MOD = "57";
    estabelecimentoD("11444777000161");
    cte()->COD_MOD = "57";
    const QStringList linhas = gera();
    // D001, two D010, two D100 and D990 add up to 6.
    EXPECT_TRUE(linhas.contains("|D990|6|"));
    EXPECT_TRUE(linhas.contains("|9900|D010|2|"));
    EXPECT_TRUE(linhas.contains("|9900|D100|2|"));
    EXPECT_EQ(epc.Bloco_D()->RegistroD100Count(), 0); // the component cleared the block after the file
    // With the block emptied there is no D100 for a D105 to hang from, so creation itself throws.
    EXPECT_THROW(epc.Bloco_D()->RegistroD105New(), EOrtaSPEDException);
}

} // namespace
