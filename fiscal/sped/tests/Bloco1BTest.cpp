// Block 1 from 1500 to 1980 and block B (ISS of the Federal District) of the EFD ICMS/IPI file.
#include "BlocosTesteComum.h"
#include "EfdChecker.h"
#include "EfdFixture.h"

using ortaga::Currency;

using namespace ortaga::fiscal::sped;

using namespace ortaga::fiscal::sped::efd;
using namespace ortaga::fiscal::sped::efd::teste;

namespace {

// Fields of a line with the register code at index 0: |A|B| splits into four pieces and the middle
// two are kept. An empty line, as value(0) gives for an absent register, yields an empty list
// instead of a bad slice.
QStringList camposDe(const QString& linha) {
    QStringList c = linha.split(u'|');
    return c.size() >= 2 ? c.mid(1, c.size() - 2) : QStringList();
}

// Fixture for tests that write one file through efd: prepara() sets period, version and state,
// then bloco1() opens the block that the registers hang from. Tests that compare versions or
// periods build their own TOrtaSPEDFiscal instead.
class Bloco1BTest : public EfdFixture {
protected:
    void prepara(int ano, int mes, TOrtaVersaoLeiauteSPEDFiscal versao, const char* uf) {
        periodo(ano, mes);
        preencheEmpresa(efd, versao);
        // Set after preencheEmpresa so that the test's state is the one that stays; it decides
        // whether 1960 to 1980 (PE) and the block B registers (DF) are written.
        efd.Bloco_0()->Registro0000()->UF = uf;
    }
    TBloco_1* bloco1() {
        efd.Bloco_1()->Registro1001New()->SetIND_MOV(imComDados);
        return efd.Bloco_1();
    }
};

// Adds a filled 1500 and returns it so that a test can alter fields before the file is generated.
// The connection type and voltage group set here are written as 2 and 05, the last two fields.
TRegistro1500* energia(TBloco_1* b) {
    TRegistro1500* r = b->Registro1500New();
    r->IND_OPER = "1";
    r->IND_EMIT = "0";
    r->COD_PART = "C1";
    r->COD_MOD = "06";
    r->SER = "1";
    r->COD_CONS = ccIndustrial;
    r->NUM_DOC = "321";
    r->DT_DOC = QDate(2024, 1, 15);
    r->VL_DOC = R("1000");
    r->VL_DESC = R("10");
    r->VL_FORN = R("990");
    r->TP_LIGACAO = tlBifasico;
    r->COD_GRUPO_TENSAO = gtA4;
    return r;
}

// The order of the New calls matters, because a child goes under the latest parent: 1922 and 1923
// belong to the first 1921, and 1925 follows the second.
TEST_F(Bloco1BTest, RegistrosDe1500a1980IgualAoArquivoDeReferencia) {
    prepara(2024, 1, vlVersao117, "PE");
    TBloco_1* b = bloco1();
    energia(b);
    TRegistro1510* i = b->Registro1510New();
    i->NUM_ITEM = "1";
    i->COD_ITEM = "KWH";
    i->COD_CLASS = "0101";
    i->QTD = NumeroExato("1200.5");
    i->UNID = "KWH";
    i->VL_ITEM = R("990");
    i->CST_ICMS = "000";
    i->CFOP = "6251";
    TRegistro1600* cartao = b->Registro1600New();
    cartao->COD_PART = "ADM1";
    cartao->TOT_CREDITO = R("5432.1");
    cartao->TOT_DEBITO = R("1234.56");
    TRegistro1601* ip = b->Registro1601New();
    ip->COD_PART_IP = "IP1";
    ip->TOT_VS = R("99.9");
    TRegistro1700* d = b->Registro1700New();
    d->COD_DISP = cdaBlocos;
    d->COD_MOD = "1";
    d->SER = "1";
    d->NUM_DOC_INI = "1";
    d->NUM_DOC_FIN = "500";
    d->NUM_AUT = "123";
    TRegistro1710* canc = b->Registro1710New();
    // The blanks around 7 must not count as bad characters: the result is 000000000007 and no
    // warning.
    canc->NUM_DOC_INI = " 7 ";
    canc->NUM_DOC_FIN = "9";
    TRegistro1800* aereo = b->Registro1800New();
    aereo->VL_CARGA = R("100");
    aereo->IND_RAT = R("0.5");
    TRegistro1900* o = b->Registro1900New();
    o->IND_APUR_ICMS = "3";
    o->DESCR_COMPL_OUT_APUR = "Apuração em separado";
    TRegistro1910* p = b->Registro1910New();
    p->DT_INI = QDate(2024, 1, 1);
    p->DT_FIN = QDate(2024, 1, 31);
    b->Registro1920New()->VL_ICMS_RECOLHER_OA = R("45.6");
    b->Registro1921New()->COD_AJ_APUR = "PE020001";
    b->Registro1922New()->NUM_PROC = "P1";
    b->Registro1923New()->COD_PART = "C1";
    b->Registro1921New()->COD_AJ_APUR = "PE020002";
    b->Registro1925New()->COD_INF_ADIC = "PE100001";
    TRegistro1926* obr = b->Registro1926New();
    obr->COD_OR = "000";
    obr->VL_OR = R("45.6");
    obr->DT_VCTO = QDate(2024, 2, 9);
    obr->MES_REF = "012024";
    TRegistro1960* g1 = b->Registro1960New();
    g1->IND_AP = "01";
    g1->G1_11 = R("11");
    TRegistro1970* g3 = b->Registro1970New();
    g3->IND_AP = "02";
    g3->G3_T = R("7.5");
    b->Registro1975New()->ALIQ_IMP_BASE = R("3.5");
    TRegistro1980* g4 = b->Registro1980New();
    g4->IND_AP = "03";
    g4->G4_12 = R("12");
    const QStringList linhas = gera();
    confereComReferencia(bytes, "bloco1-1500-1980.txt");

    // The codes that start with 19, in file order, show the nesting of the 1900 family and that
    // 1960 to 1980 come after it and before the closer 1990.
    QStringList ordem;
    for (const QString& l : linhas)
        if (l.startsWith(QLatin1String("|19")))
            ordem << l.mid(1, 4);
    EXPECT_EQ(ordem, QStringList({"1900", "1910", "1920", "1921", "1922", "1923", "1921", "1925", "1926",
                                  "1960", "1970", "1975", "1980", "1990"}));
    const QStringList c1500 = camposDe(comRegistro(linhas, "1500").value(0));
    EXPECT_EQ(c1500.size(), 27) << "código e 26 campos";
    // Index 0 is the code, so 12 and 13 are the thirteenth and fourteenth fields.
    EXPECT_EQ(c1500.mid(12, 2), QStringList({"1000,00", "10,00"})) << "VL_DOC antes de VL_DESC";
    // Numbers are padded with zeros to fixed widths: COD_MOD to 2, SER to 4, the document numbers
    // to 12 and NUM_AUT to 60, here 57 zeros and 123.
    EXPECT_EQ(comRegistro(linhas, "1700").value(0),
              "|1700|04|01|0001|000|000000000001|000000000500|" + QString(57, u'0') + "123|");
    EXPECT_EQ(comRegistro(linhas, "1710").value(0), QStringLiteral("|1710|000000000007|000000000009|"));
    EXPECT_EQ(avisos.filter(QStringLiteral("(1-")), QStringList()) << "número com brancos em volta passa";
    EXPECT_EQ(verificaArquivoEfd(bytes), QStringList());
}

TEST_F(Bloco1BTest, LigacaoSemTipoEGrupoSemTensaoSaemVazios) {
    prepara(2024, 1, vlVersao117, "SP");
    TBloco_1* b = bloco1();
    energia(b);
    TRegistro1500* sem = energia(b);
    sem->TP_LIGACAO = tlNenhum;
    sem->COD_GRUPO_TENSAO = gtNenhum;
    const QStringList linhas = comRegistro(gera(), "1500");
    // With 27 fields, mid(25) leaves the last two, TP_LIGACAO and COD_GRUPO_TENSAO.
    EXPECT_EQ(camposDe(linhas.value(0)).mid(25), QStringList({"2", "05"}));
    EXPECT_EQ(camposDe(linhas.value(1)).mid(25), QStringList({"", ""}))
        << "sem tipo de ligação não é monofásico";
}

TEST_F(Bloco1BTest, NumeracaoDeDocumentosUsadosAvisaEGravaMesmoAssim) {
    prepara(2024, 1, vlVersao117, "SP");
    TBloco_1* b = bloco1();
    // NUM_AUT stays unset, which accounts for one of the four warnings below; the final number 20
    // is valid and gives none.
    TRegistro1700* d = b->Registro1700New();
    d->NUM_DOC_INI = "12a";
    d->NUM_DOC_FIN = "20";
    TRegistro1710* c = b->Registro1710New();
    c->NUM_DOC_INI = "";
    c->NUM_DOC_FIN = "1|2";
    const QStringList linhas = gera();
    // The leading bar plus the width of each field with its closing bar: 4+1 for the code, up to
    // 60+1 for NUM_AUT, 108 in total. The bad numbers therefore leave the fixed widths as they
    // are.
    EXPECT_EQ(comRegistro(linhas, "1700").value(0).size(), 1 + 5 + 3 + 3 + 5 + 4 + 13 + 13 + 61);
    // An empty number becomes twelve zeros, and 1|2 loses its bar and becomes 12, so it can't
    // split the line into an extra field.
    EXPECT_EQ(comRegistro(linhas, "1710").value(0), QStringLiteral("|1710|000000000000|000000000012|"));
    EXPECT_EQ(avisos,
              QStringList(
                  {"(1-1700) Documento Fiscal: Numeração incorreta \"12a\" para Documento Inicial",
                   "(1-1700) Documento Fiscal: Numeração incorreta \"\" para Número Autorização",
                   "(1-1710) Documento Fiscal Cancelado: Numeração incorreta \"\" para Documento Inicial",
                   "(1-1710) Documento Fiscal Cancelado: Numeração incorreta \"1|2\" para Documento Final"}));
}

TEST_F(Bloco1BTest, RateioAereoZeradoSaiComNoveCamposVazios) {
    prepara(2024, 1, vlVersao117, "SP");
    bloco1()->Registro1800New();
    // Zero amounts are left blank here, not written as 0,00.
    EXPECT_EQ(comRegistro(gera(), "1800"), QStringList({"|1800||||||||||"}));
}

TEST_F(Bloco1BTest, DeclaracoesDePernambucoSoParaPEApartirDaVersao013) {
    struct Caso {
        const char* uf;
        TOrtaVersaoLeiauteSPEDFiscal versao;
        int linhas;
    };
    // The period is January 2019 in the three cases, so state and version alone decide: PE gets
    // the registers in vlVersao112 but not in vlVersao111, and SP has none even in vlVersao117.
    for (const Caso& caso :
         {Caso{"PE", vlVersao111, 0}, Caso{"SP", vlVersao117, 0}, Caso{"PE", vlVersao112, 1}}) {
        TOrtaSPEDFiscal outro;
        outro.SetArquivo(dir.filePath("giaf.txt"));
        outro.SetDT_INI(QDate(2019, 1, 1));
        outro.SetDT_FIN(QDate(2019, 1, 31));
        preencheEmpresa(outro, caso.versao);
        outro.Bloco_0()->Registro0000()->UF = caso.uf;
        TBloco_1* b = outro.Bloco_1();
        b->Registro1001New()->SetIND_MOV(imComDados);
        b->Registro1960New();
        b->Registro1970New();
        b->Registro1975New();
        b->Registro1980New();
        // The generation clears the blocks afterwards: the counts are read from the file and its census.
        int contagens[3] = {-1, -1, -1};
        outro.SaveFileTXT();
        const QByteArray arquivo = lerArquivo(outro.NomeArquivo());
        const QStringList linhas = linhasDe(arquivo);
        contagens[0] = static_cast<int>(comRegistro(linhas, "1960").size());
        contagens[1] = static_cast<int>(comRegistro(linhas, "1975").size());
        // 1980 is counted through its 9900 line, so the case also shows that a withheld register
        // leaves the census.
        contagens[2] = static_cast<int>(comRegistro(linhas, "9900").filter(QStringLiteral("|1980|")).size());
        for (int n : contagens)
            EXPECT_EQ(n, caso.linhas) << caso.uf << caso.versao;
        EXPECT_EQ(verificaArquivoEfd(arquivo), QStringList()) << caso.uf << caso.versao;
    }
}

// Builds the tree one level at a time and tries a child whose parent is still absent: 1926 needs
// more than a 1900, and 1922 needs a 1921 under the 1920. The failed calls must leave nothing
// behind, so the tree ends with the single 1920 that was added properly.
TEST_F(Bloco1BTest, OutraApuracaoSemNivelAcimaLevantaENaoCria) {
    prepara(2024, 1, vlVersao117, "SP");
    TBloco_1* b = bloco1();
    EXPECT_THROW(b->Registro1920New(), ortaga::Erro);
    b->Registro1900New();
    EXPECT_THROW(b->Registro1926New(), ortaga::Erro);
    b->Registro1910New();
    EXPECT_THROW(b->Registro1923New(), ortaga::Erro);
    b->Registro1920New();
    EXPECT_THROW(b->Registro1922New(), ortaga::Erro);
    EXPECT_THROW(b->Registro1510New(), ortaga::Erro);
    EXPECT_EQ(b->Registro1001()->Registro1900.Items(0)->Registro1910.Items(0)->Registro1920.Count(), 1);
}

// ---- block B

TEST_F(Bloco1BTest, BlocoBSoAPartirDe2019) {
    // The version is vlVersao112 in both years, so the period alone switches the block on. The
    // chosen months both have 31 days, which the fixed last day below relies on.
    for (int ano : {2018, 2019}) {
        TOrtaSPEDFiscal outro;
        outro.SetArquivo(dir.filePath("b.txt"));
        const QDate ini = ano == 2018 ? QDate(2018, 12, 1) : QDate(2019, 1, 1);
        outro.SetDT_INI(ini);
        outro.SetDT_FIN(QDate(ini.year(), ini.month(), 31));
        preencheEmpresa(outro, vlVersao112);
        outro.SaveFileTXT();
        const QByteArray arquivo = lerArquivo(outro.NomeArquivo());
        const QStringList linhas = linhasDe(arquivo);
        if (ano == 2018) {
            EXPECT_TRUE(comRegistro(linhas, "B001").isEmpty());
            EXPECT_TRUE(comRegistro(linhas, "B990").isEmpty());
        } else {
            // Nothing was added to block B, yet its frame is written: the opener says 1 for no
            // data and the closer counts 2, the opener and itself.
            EXPECT_EQ(comRegistro(linhas, "B001"), QStringList({"|B001|1|"}));
            EXPECT_EQ(comRegistro(linhas, "B990"), QStringList({"|B990|2|"}));
        }
        EXPECT_EQ(verificaArquivoEfd(arquivo), QStringList()) << ano;
    }
}

TEST_F(Bloco1BTest, ForaDoDFAberturaDizSemDadosENadaSegue) {
    prepara(2024, 1, vlVersao117, "SP");
    TBloco_B* b = efd.Bloco_B();
    b->RegistroB001New()->SetIND_MOV(imComDados);
    b->RegistroB020New()->NUM_DOC = "1";
    const QStringList linhas = gera();
    EXPECT_EQ(comRegistro(linhas, "B001"), QStringList({"|B001|1|"}));
    EXPECT_TRUE(comRegistro(linhas, "B020").isEmpty());
    // The generation changes the opener in the object too, not just in the file, overriding the
    // imComDados set above.
    EXPECT_EQ(b->RegistroB001()->IND_MOV(), imSemDados);
    EXPECT_EQ(comRegistro(linhas, "9900").filter(QStringLiteral("|B")),
              QStringList({"|9900|B001|1|", "|9900|B990|1|"}));
    EXPECT_EQ(verificaArquivoEfd(bytes), QStringList());
}

TEST_F(Bloco1BTest, BlocoBDoDistritoFederalIgualAoArquivoDeReferencia) {
    prepara(2024, 1, vlVersao117, "DF");
    TBloco_B* b = efd.Bloco_B();
    b->RegistroB001New()->SetIND_MOV(imComDados);
    TRegistroB020* n = b->RegistroB020New();
    n->IND_OPER = tpSaidaPrestacao;
    n->COD_PART = "P1";
    n->COD_MOD = "03";
    n->SER = "A";
    n->NUM_DOC = "55";
    n->DT_DOC = QDate(2024, 1, 9);
    n->COD_MUN_SERV = "5300108";
    n->VL_CONT = n->VL_BC_ISS = R("1000");
    n->VL_ISS = R("50");
    // The two services split the note: 500 + 500 makes its 1000, and 25 + 25 its ISS of 50.
    for (const char* serv : {"0101", "0102"}) {
        TRegistroB025* s = b->RegistroB025New();
        s->VL_CONT_P = s->VL_BC_ISS_P = R("500");
        s->ALIQ_ISS = R("5");
        s->VL_ISS_P = R("25");
        s->COD_SERV = serv;
    }
    TRegistroB030* simp = b->RegistroB030New();
    simp->COD_MOD = "3A";
    simp->NUM_DOC_INI = "1";
    simp->NUM_DOC_FIN = "9";
    simp->DT_DOC = QDate(2024, 1, 10);
    b->RegistroB035New()->COD_SERV = "0101";
    const QStringList linhas = gera();
    // B001, B020, two B025, B030, B035 and B990 itself make 7.
    EXPECT_EQ(comRegistro(linhas, "B990"), QStringList({"|B990|7|"}));
    EXPECT_EQ(
        comRegistro(linhas, "9900").filter(QStringLiteral("|B0")),
        QStringList({"|9900|B001|1|", "|9900|B020|1|", "|9900|B025|2|", "|9900|B030|1|", "|9900|B035|1|"}));
    // Generation empties these child lists but B001 stays readable, so the counts above have to
    // come from the file.
    EXPECT_TRUE(b->RegistroB001()->RegistroB020.IsEmpty() && b->RegistroB001()->RegistroB030.IsEmpty());
    EXPECT_EQ(comRegistro(linhas, "B030"), QStringList({"|B030|3A||1|9|10012024|0,00||||||"}))
        << "valores zerados vazios, QTD_CANC zero escrito";
    EXPECT_EQ(verificaArquivoEfd(bytes), QStringList());

    // The other registers of the block, in a file of their own.
    TOrtaSPEDFiscal outro;
    outro.SetArquivo(dir.filePath("bloco-b-resto.txt"));
    outro.SetDT_INI(QDate(2024, 1, 1));
    outro.SetDT_FIN(QDate(2024, 1, 31));
    preencheEmpresa(outro, vlVersao117);
    outro.Bloco_0()->Registro0000()->UF = "DF";
    TBloco_B* r = outro.Bloco_B();
    r->RegistroB001New()->SetIND_MOV(imComDados);
    TRegistroB350* conta = r->RegistroB350New();
    conta->COD_CTD = "1.1";
    conta->CTA_ISS = "Tarifas";
    conta->CTA_COSIF = "7175";
    conta->QTD_OCOR = R("3");
    conta->COD_SERV = "1501";
    conta->VL_CONT = R("30");
    r->RegistroB420New()->COD_SERV = "0101";
    TRegistroB440* ret = r->RegistroB440New();
    ret->IND_OPER = tpSaidaPrestacao;
    ret->COD_PART = "P1";
    TRegistroB460* ded = r->RegistroB460New();
    ded->IND_DED = tidOutros;
    ded->IND_PROC = tipOutros;
    ded->IND_OBR = tioISSUniprofissionais;
    r->RegistroB470New()->VL_ISS_REC_UNI = R("14");
    TRegistroB500* soc = r->RegistroB500New();
    soc->VL_REC = R("9000");
    soc->QTD_PROF = R("2");
    TRegistroB510* prof = r->RegistroB510New();
    prof->IND_PROF = "0";
    prof->CPF = "12345678909";
    prof->NOME = "Ana Souza";
    outro.SaveFileTXT();
    const QByteArray resto = lerArquivo(outro.NomeArquivo());
    // Both files share one reference, joined in this order. The structure check runs on each
    // alone, since the joined bytes hold two sequences from 0000 to 9999.
    confereComReferencia(bytes + resto, "bloco-b-df.txt");
    EXPECT_EQ(comRegistro(linhasDe(resto), "B350").value(0).left(6), QStringLiteral("|B350|"));
    EXPECT_EQ(verificaArquivoEfd(resto), QStringList());
}

// The block is used alone, without RegistroB001New. RegistroB001() can still be read, and its B500
// list must be empty after the failed B510, so no parent was made up for the child.
TEST_F(Bloco1BTest, FilhoDoBlocoBSemPaiLevantaENaoCria) {
    TBloco_B b;
    EXPECT_THROW(b.RegistroB510New(), ortaga::Erro);
    EXPECT_THROW(b.RegistroB025New(), ortaga::Erro);
    EXPECT_THROW(b.RegistroB035New(), ortaga::Erro);
    EXPECT_EQ(b.RegistroB001()->RegistroB500.Count(), 0);
}

} // namespace
