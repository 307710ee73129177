/*
 * Fills block 1 through Bloco_1(), generates the text with gera() and compares the resulting
 * lines, whole or by single field. A child register goes under the parent created last, so the
 * order of the New calls shapes the output. Field positions count the register code as 0.
 */
#include "EpcFixture.h"

using namespace ortaga::fiscal::sped::epc;
using namespace ortaga::fiscal::sped::epc::teste;

namespace {

TEST_F(EpcFixture, Bloco1ComDadosSemRegistrosSaoDuasLinhas) {
    periodo(2024, 1);
    empresa();
    epc.Bloco_1()->Registro1001New()->SetIND_MOV(imComDados);
    const QStringList linhas = gera();
    EXPECT_EQ(comRegistro(linhas, "1001"), QStringList{"|1001|0|"});
    // The closing count includes 1001 and the 1990 line itself, hence 2 with no other register in
    // the block.
    EXPECT_EQ(comRegistro(linhas, "1990"), QStringList{"|1990|2|"});
}

// The split of the credit by market only for the CSTs of apportioned credit (53 to 56, 63 to 66).
TEST_F(EpcFixture, Registro1102SoParaCstDeCreditoRateado) {
    // Both ends of each range with their outside neighbours. The CST doubles as the amount, so
    // 53,00 in a 1102 line tells which parent it came from.
    const int csts[] = {50, 52, 53, 56, 57, 62, 63, 66, 67};
    periodo(2024, 1);
    empresa();
    TBloco_1* b = epc.Bloco_1();
    b->Registro1001New()->SetIND_MOV(imComDados);
    b->Registro1100New()->PER_APU_CRED = 12023;
    for (const int cst : csts) {
        TRegistro1101* r = b->Registro1101New();
        r->CST_PIS = cst;
        b->Registro1102New()->VL_CRED_PIS_EXP = NumeroExato(cst);
        b->Registro1500New();
        b->Registro1501New()->CST_COFINS = cst;
        b->Registro1502New()->VL_CRED_COFINS_EXP = NumeroExato(cst);
    }
    const QStringList linhas = gera();
    const QStringList esperado{"|1102|||53,00|", "|1102|||56,00|", "|1102|||63,00|", "|1102|||66,00|"};
    EXPECT_EQ(comRegistro(linhas, "1102"), esperado);
    EXPECT_EQ(comRegistro(linhas, "1502").size(), 4);
    // The period 12023 is a number, so it has lost its leading zero; the line brings it back to
    // six digits.
    EXPECT_EQ(campo(comRegistro(linhas, "1100").value(0), 1), "012023");
    EXPECT_EQ(verificaArquivoEpc(bytes), QStringList());
}

TEST_F(EpcFixture, Bloco1CamposDeTamanhoFixoEOpcionais) {
    periodo(2024, 1);
    empresa();
    TBloco_1* b = epc.Bloco_1();
    b->Registro1001New()->SetIND_MOV(imComDados);
    b->Registro1010New()->IND_NAT_ACAO = 1;
    TRegistro1011* d = b->Registro1011New();
    d->VL_COFINS = NumeroExato(0);
    // 1220 needs a 1200 above it. The refused call leaves nothing behind: exactly one 1220 line is
    // expected further down.
    EXPECT_THROW(b->Registro1220New(), EOrtaSPEDException);
    b->Registro1200New();
    TRegistro1220* c = b->Registro1220New();
    c->ORIG_CRED = 1;
    c->COD_CRED = 101;
    b->Registro1050New()->CNPJ = "123";
    b->Registro1900New()->CFOP = 0;
    EXPECT_THROW(b->Registro1809New(), EOrtaSPEDException);
    const QStringList linhas = gera();
    EXPECT_EQ(campo(comRegistro(linhas, "1010").value(0), 4), "01");
    const QString l1011 = comRegistro(linhas, "1011").value(0);
    EXPECT_EQ(campo(l1011, 10), "");     // VL_PIS not given
    EXPECT_EQ(campo(l1011, 14), "0,00"); // VL_COFINS given as zero
    EXPECT_EQ(comRegistro(linhas, "1220"), QStringList{"|1220|000000|01|101|0,00|"});
    // Filled with zeros on the left to fourteen digits.
    EXPECT_EQ(campo(comRegistro(linhas, "1050").value(0), 3), "00000000000123");
    // A CFOP of 0 is written as an empty field, not as zeros.
    EXPECT_EQ(campo(comRegistro(linhas, "1900").value(0), 10), "");
}

} // namespace
