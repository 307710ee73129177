// A month with every block of the file filled: the structural check of the whole file and a golden copy.
#include "EpcFixture.h"

using namespace ortaga::fiscal::sped::epc;
using namespace ortaga::fiscal::sped::epc::teste;

namespace {

// Fills block M, PIS in M100 to M410 and Cofins from M500 on. The New calls take no parent, so
// their order is what places a child under its parent: M105 has to follow the M100 it details. The
// amounts are entered by hand and have to agree with each other.
void preencheM(TBloco_M* m) {
    m->RegistroM001New()->SetIND_MOV(imComDados);
    TRegistroM100* cred = m->RegistroM100New();
    cred->COD_CRED = "101";
    cred->VL_BC_PIS = NumeroExato("1000");
    cred->ALIQ_PIS = NumeroExato("1.65");
    // 1.65% of 1000 is 16.5; with 10 of it used, the 6.5 set below is left, hence idcParcial.
    cred->VL_CRED = cred->VL_CRED_DISP = valor("16.5");
    cred->IND_DESC_CRED = idcParcial;
    cred->VL_CRED_DESC = NumeroExato("10");
    cred->SLD_CRED = valor("6.5");
    TRegistroM105* base = m->RegistroM105New();
    base->NAT_BC_CRED = bccAqBensRevenda;
    base->CST_PIS = stpisOperCredExcRecTribMercInt;
    base->VL_BC_PIS_TOT = base->VL_BC_PIS = NumeroExato("1000");
    m->RegistroM110New()->VL_AJ = valor("1");
    m->RegistroM115New()->DET_ALIQ = valor("1.65");
    TRegistroM200* m200 = m->RegistroM200New();
    // The three totals form one sum: 33 due, less 10 of credit, leaves 23 to pay, which M205
    // repeats as its debit.
    m200->VL_TOT_CONT_NC_PER = valor("33");
    m200->VL_TOT_CRED_DESC = valor("10");
    m200->VL_TOT_CONT_REC = valor("23");
    TRegistroM205* deb = m->RegistroM205New();
    // Given short on purpose of the check at the end: "8" and "6912" are expected in the file as
    // "08" and "006912".
    deb->NUM_CAMPO = "8";
    deb->COD_REC = "6912";
    deb->VL_DEBITO = valor("23");
    TRegistroM210* cont = m->RegistroM210New();
    cont->VL_REC_BRT = cont->VL_BC_CONT = cont->VL_BC_CONT_AJUS = valor("2000");
    cont->ALIQ_PIS = NumeroExato("1.65");
    // 1.65% of the 2000 base, the same 33 that opens M200.
    cont->VL_CONT_APUR = cont->VL_CONT_PER = valor("33");
    m->RegistroM215New()->VL_AJ_BC = valor("2");
    m->RegistroM220New()->NUM_DOC = "AJ1";
    m->RegistroM225New()->DESC_AJ = "Detalhe";
    m->RegistroM230New()->CNPJ = "11444777000161";
    m->RegistroM300New()->PER_APUR = "122023";
    TRegistroM350* folha = m->RegistroM350New();
    folha->VL_TOT_FOL = folha->VL_TOT_BC = valor("5000");
    folha->ALIQ_PIS_FOL = valor("1");
    // 1% of the 5000 payroll.
    folha->VL_TOT_CONT_FOL = valor("50");
    TRegistroM400* nt = m->RegistroM400New();
    nt->CST_PIS = stpisAliquotaZero;
    // Equal to the single M410 below, which breaks this total down by kind of revenue.
    nt->VL_TOT_REC = valor("300");
    TRegistroM410* nat = m->RegistroM410New();
    nat->NAT_REC = "101";
    nat->VL_REC = valor("300");
    m->RegistroM500New()->COD_CRED = "101";
    m->RegistroM505New()->NAT_BC_CRED = bccVazio;
    m->RegistroM510New()->IND_AJ = indAjAcressimo;
    m->RegistroM515New()->DET_BC_CRED = valor("1.5");
    m->RegistroM600New()->VL_TOT_CONT_REC = valor("120");
    m->RegistroM605New()->COD_REC = "5856";
    m->RegistroM610New()->ALIQ_COFINS = NumeroExato("7.6");
    // These four registers are added with no field set, so the writer also has to cope with
    // untouched defaults.
    m->RegistroM615New();
    m->RegistroM620New();
    m->RegistroM625New();
    m->RegistroM630New();
    m->RegistroM700New()->NAT_CRED_DESC = ncdPresAgroindustria;
    m->RegistroM800New()->CST_COFINS = stcofinsAliquotaZero;
    m->RegistroM810New()->NAT_REC = "101";
}

// Fills block 1 with a register of each kind used here. Several fields that are enumerations
// elsewhere are plain integers in this block, such as CST_PIS = 1 in 1011.
void preenche1(TBloco_1* b) {
    b->Registro1001New()->SetIND_MOV(imComDados);
    TRegistro1010* acao = b->Registro1010New();
    acao->NUM_PROC = "0001234-56.2023.4.03.6100";
    acao->IND_NAT_ACAO = 1;
    acao->DT_SENT_JUD = QDate(2023, 11, 30);
    TRegistro1011* doc = b->Registro1011New();
    doc->REG_REF = "C170";
    doc->VL_OPER = valor("100");
    doc->CST_PIS = 1;
    doc->VL_BC_PIS = NumeroExato("100");
    doc->ALIQ_PIS = NumeroExato("1.65");
    doc->VL_PIS = NumeroExato("1.65");
    b->Registro1020New()->IND_NAT_ACAO = 2;
    b->Registro1050New()->VL_AJ_TOT = valor("7");
    TRegistro1100* cp = b->Registro1100New();
    cp->PER_APU_CRED = 122023;
    cp->COD_CRED = 101;
    cp->SLD_CRED_FIM = valor("6.5");
    TRegistro1101* cpd = b->Registro1101New();
    cpd->CFOP = 1102;
    // CST 56 is what lets the 1102 below be written. Register 1501 uses 50 instead, so its 1502 is
    // left out; the test checks both outcomes.
    cpd->CST_PIS = 56;
    cpd->ALIQ_PIS = valor("1.65");
    b->Registro1102New()->VL_CRED_PIS_EXP = NumeroExato("1");
    b->Registro1200New()->PER_APUR_ANT = 112023;
    b->Registro1210New()->CST_PIS = stpisValorAliquotaNormal;
    b->Registro1220New()->COD_CRED = 101;
    b->Registro1300New()->IND_NAT_RET = 99;
    b->Registro1500New()->COD_CRED = 101;
    b->Registro1501New()->CST_COFINS = 50;
    b->Registro1502New()->VL_CRED_COFINS_EXP = NumeroExato("1"); // CST 50: not written
    b->Registro1600New()->VL_CONT_APUR = valor("9");
    b->Registro1610New()->ALIQ_COFINS = valor("7.6");
    b->Registro1620New()->ORIG_CRED = 1;
    b->Registro1700New()->VL_RET_APU = valor("3");
    b->Registro1800New()->INC_IMOB = "Edifício Aurora";
    b->Registro1809New()->IND_PROC = opSecexRFB;
    TRegistro1900* caixa = b->Registro1900New();
    caixa->CNPJ = "11222333000181";
    caixa->COD_MOD = "65";
    caixa->VL_TOT_REC = valor("1500");
    caixa->QUANT_DOC = 30;
    caixa->CFOP = 5102;
}

// Fills the blocks in file order, generates once and then checks the result in three ways: the
// structural verifier, a few lines picked by register, and the full reference copy.
TEST_F(EpcFixture, MesComTodosOsBlocosPassaNaConferenciaEIgualAReferencia) {
    periodo(2024, 1);
    empresa();
    estabelecimento();
    // Added right after estabelecimento(), so that 0145 follows the 0140 it belongs to.
    TRegistro0145* cprbBase = epc.Bloco_0()->Registro0145New();
    cprbBase->COD_INC_TRIB = "1";
    cprbBase->VL_REC_TOT = valor("1000");

    epc.Bloco_A()->RegistroA001New()->SetIND_MOV(imComDados);
    epc.Bloco_A()->RegistroA010New()->CNPJ = "11222333000181";
    epc.Bloco_A()->RegistroA100New()->VL_DOC = valor("100");
    epc.Bloco_A()->RegistroA170New()->VL_ITEM = valor("100");

    // Opens C001 and C010 before any document; the C400 and C860 groups below then fall under the
    // same establishment.
    blocoC();
    documento("1");
    epc.Bloco_C()->RegistroC400New()->COD_MOD = "2D";
    epc.Bloco_C()->RegistroC405New()->DT_DOC = QDate(2024, 1, 2);
    epc.Bloco_C()->RegistroC481New()->VL_ITEM = valor("50");
    epc.Bloco_C()->RegistroC860New()->COD_MOD = "59";
    epc.Bloco_C()->RegistroC870New()->CFOP = "5102";

    epc.Bloco_D()->RegistroD001New()->SetIND_MOV(imComDados);
    epc.Bloco_D()->RegistroD010New()->CNPJ = "11222333000181";
    epc.Bloco_D()->RegistroD100New()->COD_MOD = "57";
    epc.Bloco_D()->RegistroD101New()->VL_ITEM = valor("80");

    epc.Bloco_F()->RegistroF001New()->SetIND_MOV(imComDados);
    epc.Bloco_F()->RegistroF010New()->CNPJ = "11222333000181";
    epc.Bloco_F()->RegistroF600New()->VL_RET = valor("3");

    TBloco_I* i = epc.Bloco_I();
    i->RegistroI001New()->SetIND_MOV(imComDados);
    i->RegistroI010New()->CNPJ = "11222333000181";
    i->RegistroI100New()->VL_REC = valor("900");
    i->RegistroI199New()->NUM_PROC = "P1";
    i->RegistroI200New()->NUM_CAMPO = "5";
    i->RegistroI299New()->NUM_PROC = "P2";
    i->RegistroI300New()->COD_COMP = "C1";
    i->RegistroI399New()->IND_PROC = opNenhum;

    preencheM(epc.Bloco_M());

    TBloco_P* p = epc.Bloco_P();
    p->RegistroP001New()->SetIND_MOV(imComDados);
    p->RegistroP010New()->CNPJ = "11222333000181";
    TRegistroP100* cprb = p->RegistroP100New();
    cprb->DT_INI = QDate(2024, 1, 1);
    cprb->DT_FIM = QDate(2024, 1, 31);
    cprb->VL_REC_TOT_EST = cprb->VL_BC_CONT = valor("1000");
    cprb->ALIQ_CONT = valor("1.5");
    // 1.5% of the 1000 base.
    cprb->VL_CONT_APU = valor("15");
    p->RegistroP110New()->DET_VALOR = valor("1");
    p->RegistroP199New()->IND_PROC = "1";
    // Text, unlike the numeric PER_APU_CRED of 1100, so January keeps its leading zero.
    p->RegistroP200New()->PER_REF = "012024";
    p->RegistroP210New()->VL_AJ = valor("2");

    preenche1(epc.Bloco_1());

    const QStringList linhas = gera();
    // Comparing with an empty list makes a failure print the findings themselves. EXPECT lets the
    // later checks run as well.
    EXPECT_EQ(verificaArquivoEpc(bytes), QStringList());
    EXPECT_EQ(avisos, QStringList());
    EXPECT_EQ(comRegistro(linhas, "1102").size(), 1);
    EXPECT_TRUE(comRegistro(linhas, "1502").isEmpty());
    // Shows the padding of both codes and the comma with two decimals.
    EXPECT_EQ(comRegistro(linhas, "M205"), QStringList{"|M205|08|006912|23,00|"});
    EXPECT_EQ(comRegistro(linhas, "P010").size(), 1);
    // Compares the whole file, so a deliberate change to any register filled above means renewing
    // the reference too.
    confereComReferencia(bytes, "mes-completo-2024.txt");
}

} // namespace
