/*
 * Builds the opening block of a SPED EFD-Contribuições text file through the library's register
 * objects, writes it, and compares the resulting lines with exact expected text. Registers are
 * created top down: a child register is attached beneath a parent that already exists, so the
 * order of the calls decides the hierarchy. Tests on the fixture's own `epc` set the period and
 * company, add registers and call `gera()`, after which they look at the lines, the raw `bytes`
 * and the warnings in `avisos`. Tests that need several files build a separate
 * `TOrtaSPEDPisCofins` per case and save it in the fixture's directory, so registers from one case
 * cannot leak into the next.
 */
#include "EpcFixture.h"

#include <functional>

using namespace ortaga::fiscal::sped::epc;
using namespace ortaga::fiscal::sped::epc::teste;

namespace {

struct Caso0110 {
    // Becomes the suffix of the generated test name, so it must be unique in the suite and use
    // only ASCII letters, digits and underscores, as GoogleTest requires.
    const char* nome;
    TOrtaVersaoLeiauteSPEDContribuicoes versao;
    TOrtaCodIncTrib incidencia;
    TOrtaIndAproCred apropriacao;
    TOrtaIndRegCum regime;
    TOrtaIndAtiv atividade;
    const char* linha;
    // Whether register 0111 must reach the file. The test creates one in every case, so false
    // means the writer has to leave it out.
    bool com0111;
};

class Registro0110Test : public EpcFixture, public ::testing::WithParamInterface<Caso0110> {};

// Checks which 0110 fields are written, blanked or absent. `v320_nao_cumulativo_rateio` sets a
// cash regime, yet gives `|0110|1|2|1||`: the last field is blank because the incidence is not
// cumulative.
TEST_P(Registro0110Test, FormaDaLinhaPelaVersaoEPeloRegime) {
    const Caso0110& c = GetParam();
    periodo(2024, 1);
    // The activity lives in register 0000 but affects 0110: with cumulative incidence and the
    // detailed regime, commerce ends in `|9|` while the financial activity leaves that field
    // blank.
    empresa(c.versao)->IND_ATIV = c.atividade;
    TRegistro0110* r = epc.Bloco_0()->Registro0110New();
    r->COD_INC_TRIB = c.incidencia;
    r->IND_APRO_CRED = c.apropriacao;
    r->IND_REG_CUM = c.regime;
    // Filled with consistent amounts, 800 + 200.5 = 1000.5. When written, they take a decimal
    // comma and two places, and the two amounts left unset come out as `0,00` rather than blank.
    TRegistro0111* rateio = epc.Bloco_0()->Registro0111New();
    rateio->REC_BRU_NCUM_TRIB_MI = valor("800");
    rateio->REC_BRU_CUM = valor("200.5");
    rateio->REC_BRU_TOTAL = valor("1000.5");
    const QStringList linhas = gera();
    EXPECT_EQ(comRegistro(linhas, "0110"), QStringList{QLatin1String(c.linha)});
    EXPECT_EQ(comRegistro(linhas, "0111"),
              c.com0111 ? QStringList{"|0111|800,00|0,00|0,00|200,50|1000,50|"} : QStringList());
    EXPECT_EQ(verificaArquivoEpc(bytes), QStringList());
}

// The versions differ in shape as well as content. The 200, 101 and 100 lines have no regime field
// at all, whereas 320 and 201 keep it even when blank. A cumulative incidence blanks the credit
// method from 200 on, but version 100 still writes it (`|0110|2|2|1|`). Even there 0111 stays out,
// so its presence depends on the incidence as well as on the method: the cases that write it
// combine apportionment with a non-cumulative or mixed incidence.
INSTANTIATE_TEST_SUITE_P(
    Formas, Registro0110Test,
    ::testing::Values(
        Caso0110{"v320_nao_cumulativo_rateio", vlVersao320, codEscrOpIncNaoCumulativo,
                 indMetodoDeRateioProporcional, codRegimeCaixa, indAtivComercio, "|0110|1|2|1||", true},
        Caso0110{"v320_cumulativo_detalhado", vlVersao320, codEscrOpIncCumulativo,
                 indMetodoDeRateioProporcional, codRegimeCompetEscritDetalhada, indAtivComercio,
                 "|0110|2||1|9|", false},
        Caso0110{"v320_cumulativo_financeira", vlVersao320, codEscrOpIncCumulativo,
                 indMetodoApropriacaoDireta, codRegimeCompetEscritDetalhada, indAtivoFincanceira,
                 "|0110|2||1||", false},
        Caso0110{"v201_ambos_direta", vlVersao201, codEscrOpIncAmbos, indMetodoApropriacaoDireta,
                 codRegimeCompetEscritConsolidada, indAtivComercio, "|0110|3|1|1||", false},
        Caso0110{"v200_cumulativo", vlVersao200, codEscrOpIncCumulativo, indMetodoDeRateioProporcional,
                 codRegimeCaixa, indAtivComercio, "|0110|2||1|", false},
        Caso0110{"v101_ambos_rateio", vlVersao101, codEscrOpIncAmbos, indMetodoDeRateioProporcional,
                 codRegimeCaixa, indAtivComercio, "|0110|3|2|1|", true},
        Caso0110{"v100_sem_esvaziar", vlVersao100, codEscrOpIncCumulativo, indMetodoDeRateioProporcional,
                 codRegimeCaixa, indAtivComercio, "|0110|2|2|1|", false}),
    [](const auto& caso) { return std::string(caso.param.nome); });

// Block 0 with every register, period 2024 (0035 written, 0145 still part of the file).
void preencheBloco0Completo(TBloco_0* b) {
    // The sequence below matters. 0145, 0150, 0190, 0200, 0400 and 0450 need a 0140 created
    // earlier, and 0205, 0206 and 0208 need a 0200; called too soon, they throw.
    TRegistro0035* scp = b->Registro0035New();
    scp->COD_SCP = "11444777000161";
    scp->DESC_SCP = QStringLiteral("Sociedade em conta de participação");
    TRegistro0100* cont = b->Registro0100New();
    cont->NOME = "Contabilidade Exata";
    cont->CPF = "52998224725";
    cont->CRC = "1SP123456";
    cont->CEP = "1001";
    cont->FONE = "11933334444";
    cont->COD_MUN = 3550308;
    TRegistro0110* regime = b->Registro0110New();
    // Needed for the 0111 created next to be written; under direct appropriation the writer drops
    // it.
    regime->IND_APRO_CRED = indMetodoDeRateioProporcional;
    b->Registro0111New()->REC_BRU_TOTAL = valor("1000");
    TRegistro0120* disp = b->Registro0120New();
    disp->MES_DISPENSA = "12023";
    disp->INF_COMP = "Sem receita";
    TRegistro0140* est = b->Registro0140New();
    est->COD_EST = "1";
    est->NOME = "Mercadinho";
    est->CNPJ = "11222333000181";
    est->UF = "SP";
    est->COD_MUN = 3550308;
    TRegistro0145* cprb = b->Registro0145New();
    cprb->COD_INC_TRIB = "1";
    cprb->VL_REC_TOT = valor("1000");
    cprb->VL_REC_ATIV = valor("750.25");
    TRegistro0150* nac = b->Registro0150New();
    nac->COD_PART = "1";
    nac->NOME = "Fornecedor Nacional";
    nac->COD_PAIS = "01058";
    nac->CNPJ = "11444777000161";
    nac->COD_MUN = 3304557;
    TRegistro0150* ext = b->Registro0150New();
    ext->COD_PART = "2";
    ext->NOME = "Supplier Inc";
    ext->COD_PAIS = "249";
    // Set although the country is foreign, so that a blank municipality in the output proves the
    // writer suppressed it and not that it was never filled.
    ext->COD_MUN = 3304557;
    TRegistro0190* un = b->Registro0190New();
    un->UNID = "UN";
    un->DESCR = "Unidade";
    TRegistro0200* item = b->Registro0200New();
    item->COD_ITEM = "1";
    item->DESCR_ITEM = QStringLiteral("Óleo diesel S10");
    item->UNID_INV = "UN";
    item->TIPO_ITEM = tiOutras;
    item->COD_GEN = "27";
    item->ALIQ_ICMS = NumeroExato("12");
    TRegistro0205* ant = b->Registro0205New();
    ant->DESCR_ANT_ITEM = "Diesel";
    ant->DT_INI = QDate(2023, 1, 1);
    ant->DT_FIM = QDate(2023, 12, 31);
    b->Registro0206New()->COD_COMB = "820101034";
    TRegistro0208* tab = b->Registro0208New();
    tab->COD_TAB = codIndTabIII;
    tab->COD_GRU = "01";
    tab->MARCA_COM = "Marca";
    // A second item, so the blank fuel code below has its own parent and does not mix with item 1,
    // which carries a real code.
    TRegistro0200* semComb = b->Registro0200New();
    semComb->COD_ITEM = "2";
    semComb->DESCR_ITEM = "Sabonete";
    b->Registro0206New()->COD_COMB = "   ";
    TRegistro0400* nat = b->Registro0400New();
    nat->COD_NAT = "5102";
    nat->DESCR_NAT = "Venda";
    TRegistro0450* inf = b->Registro0450New();
    inf->COD_INF = "1";
    inf->TXT = "Texto complementar";
    TRegistro0500* conta = b->Registro0500New();
    conta->DT_ALT = QDate(2024, 1, 1);
    conta->COD_NAT_CC = ncgOutras;
    conta->IND_CTA = indCTAnalitica;
    conta->NIVEL = "1";
    conta->COD_CTA = "01";
    TRegistro0600* cc = b->Registro0600New();
    cc->DT_ALT = QDate(2024, 1, 1);
    cc->COD_CCUS = "10";
    cc->CCUS = "Loja";
    TRegistro0900* rec = b->Registro0900New();
    rec->REC_TOTAL_BLOCO_C = valor("1000");
    rec->REC_NRB_BLOCO_C = NumeroExato("10.5");
    rec->REC_TOTAL_PERIODO = valor("1000");
}

// Pins the whole file against a stored reference. Values in `preencheBloco0Completo` and the
// reference text have to change together.
TEST_F(EpcFixture, Bloco0CompletoIgualAoArquivoDeReferencia) {
    periodo(2024, 1);
    empresa();
    preencheBloco0Completo(epc.Bloco_0());
    const QStringList linhas = gera();
    EXPECT_EQ(verificaArquivoEpc(bytes), QStringList());
    EXPECT_EQ(avisos, QStringList());
    confereComReferencia(bytes, "bloco0-completo-2024.txt");
    // A participant abroad has no municipality; blanks are no fuel code; the others come with data only.
    EXPECT_EQ(campo(comRegistro(linhas, "0150")[1], 7), QString());
    // Two 0206 registers were created, but the one holding only spaces is skipped. The 9900 total
    // checked next must count written lines, not created objects, hence 1.
    EXPECT_EQ(comRegistro(linhas, "0206").size(), 1);
    EXPECT_TRUE(linhas.contains("|9900|0206|1|"));
    EXPECT_TRUE(linhas.contains("|P001|1|")); // block P without data
}

// Feeds identical content and the same layout version to three periods, so the differences in the
// output come from the dates alone.
TEST_F(EpcFixture, RegistrosDoBloco0PresosAoPeriodo) {
    struct Caso {
        int ano, mes;
        bool com0035, com0145;
    };
    // February and March 2014 sit on either side of the first month in which 0035 is written.
    // January 2025 shows 0145 already gone, while the January 2024 test still has it.
    for (const Caso c : {Caso{2014, 2, false, true}, Caso{2014, 3, true, true}, Caso{2025, 1, true, false}}) {
        TOrtaSPEDPisCofins outro;
        // Year and month are joined into one number, 2014 * 100 + 2 = 201402, which gives each
        // case its own file name.
        outro.SetArquivo(dir.filePath(QStringLiteral("periodo-%1.txt").arg(c.ano * 100 + c.mes)));
        outro.SetDT_INI(QDate(c.ano, c.mes, 1));
        // The period must end on the month's real last day, so it is computed: 28 for February
        // 2014, 31 for January 2025.
        outro.SetDT_FIN(QDate(c.ano, c.mes, QDate(c.ano, c.mes, 1).daysInMonth()));
        outro.Bloco_0()->Registro0000New()->COD_VER = vlVersao201;
        preencheBloco0Completo(outro.Bloco_0());
        // Block P is marked as having data but gets no further register here. Its closing total is
        // therefore 2: P001 and P990 itself.
        outro.Bloco_P()->RegistroP001New()->SetIND_MOV(imComDados);
        outro.SaveFileTXT();
        const QByteArray arq = lerArquivo(outro.NomeArquivo());
        const QStringList linhas = linhasDe(arq);
        EXPECT_EQ(comRegistro(linhas, "0035").size(), c.com0035 ? 1 : 0) << c.ano;
        EXPECT_EQ(linhas.contains("|9900|0035|1|"), c.com0035) << c.ano;
        EXPECT_EQ(comRegistro(linhas, "0145").size(), c.com0145 ? 1 : 0) << c.ano;
        // Block P with data belongs to the establishments with CPRB revenue; without any it stays out.
        EXPECT_EQ(comRegistro(linhas, "P990"), c.com0145 ? QStringList{"|P990|2|"} : QStringList()) << c.ano;
        EXPECT_EQ(verificaArquivoEpc(arq), QStringList()) << c.ano;
    }
}

struct CasoCampos {
    const char* nome;
    // Runs after the loop has filled register 0000 with defaults, so a case may override them, as
    // the rectifying one does with `IND_ATIV`.
    std::function<void(TBloco_0*)> preenche;
    const char* registro;
    const char* linha;
};

// Compares single lines field by field, mainly for values that are left unset, padded or
// suppressed.
TEST_F(EpcFixture, CamposDoBloco0) {
    const CasoCampos casos[] = {
        {"original_sem_recibo",
         [](TBloco_0* b) {
             // `Registro0000New` hands back the register that already exists: the expected line
             // still carries the name and CNPJ set by the loop. The receipt number is dropped
             // because this is an original filing; the rectifying case below writes the same 123.
             b->Registro0000New()->NUM_REC_ANTERIOR = "123";
             b->Registro0000New()->SUFRAMA = "";
         },
         "0000", "|0000|006|0|0||01012024|31012024|Loja|11222333000181|SP|3550308||00|2|"},
        {"retificadora_com_recibo",
         [](TBloco_0* b) {
             TRegistro0000* r = b->Registro0000New();
             r->TIPO_ESCRIT = tpEscrRetificadora;
             r->NUM_REC_ANTERIOR = "123";
             // The two "nenhum" values produce blank fields, unlike the untouched defaults in the
             // previous case, which print `0` and `00`.
             r->IND_SIT_ESP = indNenhum;
             r->IND_NAT_PJ = indNatPJNenhum;
             r->IND_ATIV = indAtivoOutros;
             // Padded with zeros on the left to nine digits: 12345 becomes 000012345.
             r->SUFRAMA = "12345";
         },
         "0000", "|0000|006|1||123|01012024|31012024|Loja|11222333000181|SP|3550308|000012345||9|"},
        {"contador_fone_fax_cep",
         [](TBloco_0* b) {
             TRegistro0100* r = b->Registro0100New();
             r->NOME = "Fulano";
             r->CPF = "52998224725";
             r->CRC = "1";
             // The postal code is padded to eight digits, 00012345. The phone, left unset here, is
             // written as ten zeros, while the unset fax stays blank.
             r->CEP = "12345";
             r->COD_MUN = 3550308;
         },
         "0100", "|0100|Fulano|52998224725|1||00012345|||||0000000000|||3550308|"},
        {"participante_sem_pais",
         [](TBloco_0* b) {
             b->Registro0140New();
             TRegistro0150* p = b->Registro0150New();
             p->COD_PART = "9";
             p->NOME = "Sem país";
             // Set but absent from the expected line: without a country code the municipality is
             // not written.
             p->COD_MUN = 3550308;
         },
         "0150", "|0150|9|Sem país|||||||||||"},
        {"item_sem_aliquota_e_sem_tabela",
         [](TBloco_0* b) {
             b->Registro0140New();
             // With only the code given, the item type falls back to `00` and the unset ICMS rate
             // is blank, not `0,00`.
             b->Registro0200New()->COD_ITEM = "7";
         },
         "0200", "|0200|7|||||00||||||"},
    };
    for (const CasoCampos& c : casos) {
        TOrtaSPEDPisCofins outro;
        outro.SetArquivo(dir.filePath(QStringLiteral("%1.txt").arg(QLatin1String(c.nome))));
        outro.SetDT_INI(QDate(2024, 1, 1));
        outro.SetDT_FIN(QDate(2024, 1, 31));
        TRegistro0000* r = outro.Bloco_0()->Registro0000New();
        r->COD_VER = vlVersao320;
        r->NOME = "Loja";
        r->CNPJ = "11222333000181";
        r->UF = "SP";
        r->COD_MUN = 3550308;
        r->IND_ATIV = indAtivComercio;
        c.preenche(outro.Bloco_0());
        outro.SaveFileTXT();
        const QStringList linhas = linhasDe(lerArquivo(outro.NomeArquivo()));
        // Decoded as UTF-8 because one expected line contains an accented name.
        EXPECT_EQ(comRegistro(linhas, QLatin1String(c.registro)), QStringList{QString::fromUtf8(c.linha)})
            << c.nome;
    }
}

// Creating a child without its parent must throw a message naming the missing parent, and must
// leave no half-built register behind.
TEST_F(EpcFixture, RegistroSemPaiLevantaENaoCria) {
    TBloco_0* b = epc.Bloco_0();
    const std::pair<std::function<void()>, const char*> casos[] = {
        {[&] { b->Registro0150New(); },
         "O registro 0150 deve ser filho do registro 0140, e não existe nenhum 0140 pai!"},
        {[&] { b->Registro0190New(); },
         "O registro 0190 deve ser filho do registro 0140, e não existe nenhum 0140 pai!"},
        {[&] { b->Registro0200New(); },
         "O registro 0200 deve ser filho do registro 0140, e não existe nenhum 0140 pai!"},
        {[&] { b->Registro0400New(); },
         "O registro 0400 deve ser filho do registro 0140, e não existe nenhum 0140 pai!"},
        {[&] { b->Registro0450New(); },
         "O registro 0450 deve ser filho do registro 0140, e não existe nenhum 0140 pai!"},
        {[&] { b->Registro0145New(); },
         "O registro 0145 deve ser filho do registro 0140, e não existe nenhum 0140 pai!"},
        {[&] { b->Registro0205New(); },
         "O registro 0205 deve ser filho do registro 0140, e não existe nenhum 0140 pai!"},
    };
    // 0205 is two levels down, yet with no establishment at all the message names 0140, the
    // outermost missing parent. Once a 0140 exists, the loop further below expects the same call
    // to name 0200.
    for (const auto& [cria, mensagem] : casos) {
        try {
            cria();
            // Reached only if the call returned without throwing. `ADD_FAILURE` records the
            // problem and lets the remaining cases run.
            ADD_FAILURE() << mensagem;
        } catch (const EOrtaSPEDException& e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(mensagem));
        }
    }
    b->Registro0140New();
    for (const char* filho : {"0205", "0206", "0208"}) {
        try {
            // The final `else` stands for 0208, so a further entry in the list needs its own
            // branch.
            if (QLatin1String(filho) == QLatin1String("0205"))
                b->Registro0205New();
            else if (QLatin1String(filho) == QLatin1String("0206"))
                b->Registro0206New();
            else
                b->Registro0208New();
            ADD_FAILURE() << filho;
        } catch (const EOrtaSPEDException& e) {
            EXPECT_EQ(
                e.mensagem(),
                QStringLiteral("O registro %1 deve ser filho do registro 0200, e não existe nenhum 0200 pai!")
                    .arg(QLatin1String(filho)));
        }
    }
    const TRegistro0140* est = b->Registro0001()->Registro0140.Items(0);
    // Counts cannot be negative, so a zero sum proves that all three lists are empty.
    EXPECT_EQ(est->Registro0150.Count() + est->Registro0190.Count() + est->Registro0200.Count(), 0);
}

TEST_F(EpcFixture, ParticipantePorCnpjCpfOuCodigo) {
    TBloco_0* b = epc.Bloco_0();
    b->Registro0140New();
    TRegistro0150* p = b->Registro0150New();
    // Differs from the CPF on the next line, so a lookup shows which of the two fields matched.
    p->COD_PART = "52998224725"; // a code that looks like a CPF
    p->CPF = "11144477735";
    p->CNPJ = "11222333000181";
    TRegistro0150* q = b->Registro0150New();
    q->COD_PART = "1234";
    const TRegistro0150List& lista = b->Registro0001()->Registro0140.Items(0)->Registro0150;
    EXPECT_TRUE(lista.LocalizaRegistro("11144477735"));
    // This key equals the participant's code, but it has the form of a CPF and must not be found
    // through the code. The plain code 1234 is found, and its prefix 123 is not, so matching is on
    // the full value.
    EXPECT_FALSE(lista.LocalizaRegistro("52998224725"));
    EXPECT_TRUE(lista.LocalizaRegistro("11222333000181"));
    EXPECT_TRUE(lista.LocalizaRegistro("1234"));
    EXPECT_FALSE(lista.LocalizaRegistro("123"));
}

// Invalid content produces warnings without stopping the file: the bad CNPJ still appears in C010,
// and the file check reports nothing.
TEST_F(EpcFixture, ChecagensDeConteudoAvisamEGravamMesmoAssim) {
    periodo(2024, 1);
    TRegistro0000* r = empresa();
    r->CNPJ = "11222333000100";
    r->UF = "XX";
    r->COD_MUN = 1234567;
    TRegistro0100* cont = epc.Bloco_0()->Registro0100New();
    cont->NOME = "Fulano";
    cont->CPF = "52998224700";
    cont->COD_MUN = 3550308;
    // Left without any field on purpose of the hierarchy alone; the expected list has no warning
    // for 0140.
    epc.Bloco_0()->Registro0140New();
    // The name stays unset, which yields a warning of its own and also explains the empty text
    // after `1-` in the CNPJ message.
    TRegistro0150* p = epc.Bloco_0()->Registro0150New();
    p->COD_PART = "1";
    p->CNPJ = "11444777000100";
    epc.Bloco_0()->Registro0200New()->COD_GEN = "1A";
    blocoC("11444777000100");
    const QStringList linhas = gera();
    // The comparison includes order. Warnings follow the registers through the file, and within
    // one register the order of its checks, such as CRC before CPF for the accountant.
    EXPECT_EQ(avisos, (QStringList{
                          "(0-0000) ENTIDADE: O CNPJ \"11222333000100\" digitado é inválido!",
                          "(0-0000) ENTIDADE: A UF \"XX\" digitada é inválido!",
                          "(0-0000) ENTIDADE: O código do município \"1234567\" digitado é inválido!",
                          "(0-0100) CONTADOR Fulano: O CRC é obrigatório!",
                          "(0-0100) CONTADOR Fulano: O CPF \"52998224700\" digitado é inválido!",
                          "(0-0150) 1-, o CNPJ \"11444777000100\" digitado é inválido!",
                          "(0-0150) O nome do participante é obrigatório!",
                          "(0-0200) O código do gênero \"1A\" digitado é inválido!",
                          "(C-010) ESTABELECIMENTO: O CNPJ \"11444777000100\" digitado é inválido!",
                      }));
    EXPECT_EQ(comRegistro(linhas, "C010"), QStringList{"|C010|11444777000100|2|"});
    EXPECT_EQ(verificaArquivoEpc(bytes), QStringList());
}

} // namespace
