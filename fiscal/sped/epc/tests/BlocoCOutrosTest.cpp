// Block C: consumer, fiscal-device, utility-service and SAT documents.
#include "EpcFixture.h"

using namespace ortaga::fiscal::sped::epc;
using namespace ortaga::fiscal::sped::epc::teste;

namespace {

// Builds the number from text, so a rate such as 0.65 never passes through a binary fraction in
// the test data.
NumeroExato num(const char* texto) {
    return NumeroExato(texto);
}

// Every register of this part of block C in a golden file.
TEST_F(EpcFixture, BlocoCOutrosDocumentosIgualAoArquivoDeReferencia) {
    periodo(2024, 1);
    empresa();
    blocoC();
    TBloco_C* c = epc.Bloco_C();
    TRegistroC380* c380 = c->RegistroC380New();
    // Model codes are given both short and filled, "2" here and "02" in C395, then "6" in C500 and
    // "06" in C600, so the reference file fixes what is written for each.
    c380->COD_MOD = "2";
    c380->DT_DOC_INI = QDate(2024, 1, 1);
    c380->DT_DOC_FIN = QDate(2024, 1, 31);
    c380->NUM_DOC_FIN = 12;
    c380->VL_DOC = valor("500");
    TRegistroC381* c381 = c->RegistroC381New();
    c381->COD_ITEM = "1";
    c381->VL_ITEM = valor("500");
    c381->VL_BC_PIS = num("500");
    c381->ALIQ_PIS = num("0.65");
    // 500 at 0.65% gives 3.25. The amount is supplied by the test, as is the 45 of C485, which is
    // 1500 at 3%.
    c381->VL_PIS = num("3.25");
    TRegistroC385* c385 = c->RegistroC385New();
    c385->CST_COFINS = stcofinsIsentaContribuicao;
    c385->COD_ITEM = "1";
    c385->VL_ITEM = valor("500");
    TRegistroC395* c395 = c->RegistroC395New();
    c395->COD_MOD = "02";
    c395->COD_PART = "1";
    c395->NUM_DOC = "77";
    c395->DT_DOC = QDate(2024, 1, 9);
    c395->VL_DOC = valor("80");
    // One C396 with a credit nature and one with bccVazio, so the reference holds both forms under
    // the same C395.
    c->RegistroC396New()->NAT_BC_CRED = bccAqBensRevenda;
    TRegistroC396* c396 = c->RegistroC396New();
    c396->NAT_BC_CRED = bccVazio;
    c396->ALIQ_PIS = valor("1.65");
    TRegistroC400* c400 = c->RegistroC400New();
    c400->COD_MOD = "2D";
    c400->ECF_MOD = "MP-4200";
    c400->ECF_FAB = "BE0123";
    c400->ECF_CX = 5;
    TRegistroC405* c405 = c->RegistroC405New();
    c405->DT_DOC = QDate(2024, 1, 2);
    c405->CRO = 1;
    c405->CRZ = 45;
    c405->NUM_COO_FIN = 1234;
    c405->GT_FIN = valor("98765.43");
    c405->VL_BRT = valor("1500");
    TRegistroC481* c481 = c->RegistroC481New();
    c481->VL_ITEM = valor("1500");
    c481->COD_ITEM = "1";
    TRegistroC485* c485 = c->RegistroC485New();
    c485->VL_ITEM = valor("1500");
    c485->VL_BC_COFINS = num("1500");
    c485->ALIQ_COFINS = num("3");
    c485->VL_COFINS = num("45");
    c485->COD_ITEM = "1";
    // Belongs to the C400 and not to the C405 above it; the next test adds one to a C400 that has
    // no C405.
    TRegistroC489* c489 = c->RegistroC489New();
    c489->NUM_PROC = "PROC1";
    c489->IND_PROC = opJusticaFederal;
    TRegistroC490* c490 = c->RegistroC490New();
    c490->DT_DOC_INI = QDate(2024, 1, 1);
    c490->DT_DOC_FIN = QDate(2024, 1, 31);
    c490->COD_MOD = "2D";
    TRegistroC491* c491 = c->RegistroC491New();
    c491->COD_ITEM = "1";
    c491->CFOP = 5102;
    c491->VL_ITEM = valor("10");
    c->RegistroC495New()->CFOP = 5405;
    c->RegistroC499New()->NUM_PROC = "P2";
    TRegistroC500* c500 = c->RegistroC500New();
    c500->COD_PART = "2";
    c500->COD_MOD = "6";
    c500->NUM_DOC = 123;
    c500->DT_DOC = c500->DT_ENT = QDate(2024, 1, 5);
    c500->VL_DOC = valor("321.09");
    c500->CHV_DOCe = "35240111222333000181660010000001231000001231";
    TRegistroC501* c501 = c->RegistroC501New();
    c501->CST_PIS = stpisValorAliquotaNormal;
    c501->VL_ITEM = valor("321.09");
    c501->NAT_BC_CRED = bccEnergiaEletricaTermica;
    c501->ALIQ_PIS = valor("1.65");
    c->RegistroC505New()->NAT_BC_CRED = bccVazio;
    c->RegistroC509New()->NUM_PROC = "P3";
    TRegistroC600* c600 = c->RegistroC600New();
    c600->COD_MOD = "06";
    c600->COD_MUN = 3550308;
    c600->SER = "1";
    c600->COD_CONS = 1;
    c600->QTD_CONS = 30;
    c600->DT_DOC = QDate(2024, 1, 31);
    c600->VL_DOC = valor("900");
    c->RegistroC601New()->VL_ITEM = valor("900");
    c->RegistroC605New()->VL_ITEM = valor("900");
    c->RegistroC609New()->NUM_PROC = "P4";
    // The returned lines are not needed: gera() also leaves the file content in bytes and the
    // notices in avisos, which the checks below read.
    gera();
    EXPECT_EQ(verificaArquivoEpc(bytes), QStringList());
    EXPECT_EQ(avisos, QStringList());
    confereComReferencia(bytes, "bloco-c-outros-2024.txt");
}

TEST_F(EpcFixture, CamposDeDocumentosDeConsumidorEDeEcf) {
    periodo(2024, 1);
    empresa();
    blocoC();
    TBloco_C* c = epc.Bloco_C();
    c->RegistroC380New()->NUM_DOC_INI = 0;
    c->RegistroC400New()->ECF_CX = 5;
    c->RegistroC405New();
    c->RegistroC481New()->COD_ITEM = "7";
    c->RegistroC400New(); // no reduction: its line and then its process
    c->RegistroC489New()->NUM_PROC = "X";
    const QStringList linhas = gera();
    const QString c380 = comRegistro(linhas, "C380").value(0);
    // A first document number of 0 counts as not given: the field is empty, not filled with zeros.
    EXPECT_EQ(campo(c380, 4), "");
    // Number 5 is filled to three digits.
    EXPECT_EQ(campo(comRegistro(linhas, "C400").value(0), 4), "005");
    // Without a hook, the five values never set are empty.
    EXPECT_EQ(comRegistro(linhas, "C481"), QStringList{"|C481|01|0,00||||||7||"});
    QStringList ordem;
    // Keeping just the C4 registers shows the nesting: the second C400 comes after the reduction
    // and the item of the first, and C489 stays with the second.
    for (const QString& l : linhas)
        if (l.startsWith(QLatin1String("|C4")))
            ordem << campo(l, 0);
    EXPECT_EQ(ordem, (QStringList{"C400", "C405", "C481", "C400", "C489"}));
    EXPECT_EQ(verificaArquivoEpc(bytes), QStringList());
}

// The hook's flags live through one reduction's lines and start false again at the next reduction.
TEST_F(EpcFixture, GanchoDoC481GuardaOsFlagsDentroDaReducao) {
    periodo(2024, 1);
    empresa();
    blocoC();
    TBloco_C* c = epc.Bloco_C();
    c->RegistroC400New();
    c->RegistroC405New();
    c->RegistroC481New()->COD_ITEM = "A";
    c->RegistroC481New()->COD_ITEM = "B";
    c->RegistroC405New();
    c->RegistroC481New()->COD_ITEM = "C";
    // Holds the item and the flag as they arrive at each call, before the hook changes anything.
    QStringList recebidos;
    epc.EventsBloco_C()->SetOnBeforeWriteRegistroC481(
        [&](const TRegistroC481& r, bool&, bool& aliq, bool&, bool&, bool&) {
            recebidos << r.COD_ITEM + (aliq ? u'1' : u'0');
            if (r.COD_ITEM == QLatin1String("A"))
                aliq = true;
        });
    EXPECT_EQ(epc.EventsBloco_C()->Name(), "EventsBloco_C");
    const QStringList linhas = gera();
    EXPECT_EQ(recebidos, (QStringList{"A0", "B1", "C0"}));
    // With a hook in place, an unset value is written as zero while its flag is false and left
    // empty once it is true. Field 4, the rate, is therefore empty for A and B and 0,0000 for C.
    EXPECT_EQ(comRegistro(linhas, "C481"), (QStringList{"|C481|01|0,00|0,00||0,000|0,0000|0,00|A||",
                                                        "|C481|01|0,00|0,00||0,000|0,0000|0,00|B||",
                                                        "|C481|01|0,00|0,00|0,0000|0,000|0,0000|0,00|C||"}));
}

TEST_F(EpcFixture, C500ComChaveSoNaVersao006) {
    // Both passes use the same period, so it is COD_VER alone that decides whether the key is
    // written.
    for (const auto versao : {vlVersao310, vlVersao320}) {
        // Each pass has its own generator and file name, so nothing of the first version is
        // carried into the second.
        TOrtaSPEDPisCofins outro;
        outro.SetArquivo(dir.filePath(QStringLiteral("c500-%1.txt").arg(int(versao))));
        outro.SetDT_INI(QDate(2024, 1, 1));
        outro.SetDT_FIN(QDate(2024, 1, 31));
        outro.Bloco_0()->Registro0000New()->COD_VER = versao;
        outro.Bloco_C()->RegistroC001New()->SetIND_MOV(imComDados);
        outro.Bloco_C()->RegistroC010New()->CNPJ = "11222333000181";
        TRegistroC500* r = outro.Bloco_C()->RegistroC500New();
        r->NUM_DOC = 123;
        r->CHV_DOCe = "CHAVE";
        outro.SaveFileTXT();
        const QString c500 = comRegistro(linhasDe(lerArquivo(outro.NomeArquivo())), "C500").value(0);
        // A line with n fields after its code has n + 2 bars, so two are taken off: 16 bars mean
        // the 14 fields of the layout with the key.
        EXPECT_EQ(c500.count(u'|') - 2, versao == vlVersao320 ? 14 : 13) << c500.toStdString();
        // Field 5 is never set and comes out as 000, while the number 123 is filled to nine
        // digits.
        EXPECT_EQ(campo(c500, 5), "000");
        EXPECT_EQ(campo(c500, 6), "000000123");
        EXPECT_EQ(c500.endsWith(QLatin1String("|CHAVE|")), versao == vlVersao320);
    }
}

// SAT documents: the daily consolidation from May 2015 only, the CF-e itself written (and refused
// before May 2015 rather than dropped).
TEST_F(EpcFixture, SatSoAPartirDeMaioDe2015) {
    // April and May lie on the two sides of the limit. Both have a day 30, so the same expression
    // serves for the end date.
    for (const int mes : {4, 5}) {
        TOrtaSPEDPisCofins outro;
        outro.SetArquivo(dir.filePath(QStringLiteral("sat-%1.txt").arg(mes)));
        outro.SetDT_INI(QDate(2015, mes, 1));
        outro.SetDT_FIN(QDate(2015, mes, 30));
        outro.Bloco_C()->RegistroC001New()->SetIND_MOV(imComDados);
        outro.Bloco_C()->RegistroC010New()->CNPJ = "11222333000181";
        TRegistroC860* c860 = outro.Bloco_C()->RegistroC860New();
        c860->COD_MOD = "59";
        c860->NR_SAT = 900001;
        c860->DOC_INI = 1;
        c860->DOC_FIM = 80;
        TRegistroC870* c870 = outro.Bloco_C()->RegistroC870New();
        c870->CFOP = "5102";
        c870->CST_PIS = stpisValorAliquotaPorST;
        c870->CST_COFINS = stcofinsValorAliquotaNormal;
        outro.Bloco_C()->RegistroC880New()->QUANT_BC_PIS = num("2.5");
        outro.Bloco_C()->RegistroC890New()->NUM_PROC = "9";
        outro.SaveFileTXT();
        const QByteArray b = lerArquivo(outro.NomeArquivo());
        const QStringList linhas = linhasDe(b);
        if (mes == 4) {
            for (const char* reg : {"C860", "C870", "C880", "C890"})
                EXPECT_TRUE(comRegistro(linhas, reg).isEmpty()) << reg;
            // What is left out must not be counted either, or block 9 would announce lines that
            // the file does not have.
            EXPECT_FALSE(b.contains("|9900|C860|"));
        } else {
            // Numbers are filled on the left, 900001 to nine digits and 1 and 80 to six; the date
            // was never set and stays empty.
            EXPECT_EQ(comRegistro(linhas, "C860"), QStringList{"|C860|59|000900001||000001|000080|"});
            // Neither rate was given, and the CST decides how that is written: with 05 the PIS
            // rate in field 7 is empty, with 01 the COFINS rate in field 11 is 0,0000.
            EXPECT_EQ(comRegistro(linhas, "C870"),
                      QStringList{"|C870||5102|0,00|0,00|05|0,00||0,00|01|0,00|0,0000|0,00||"});
            // The quantity 2.5 has two places here, while the quantity in C820 is written with
            // three. The CFOP, never set, becomes 0000.
            EXPECT_EQ(comRegistro(linhas, "C880"),
                      QStringList{"|C880||0000|0,00|01|2,50|0,00|0,00|01|0,00|0,00|0,00||"});
            EXPECT_TRUE(b.contains("|9900|C890|1|"));
        }
        // Checked in both months, so the totals must also agree when the SAT registers are left
        // out.
        EXPECT_EQ(verificaArquivoEpc(b), QStringList());
    }
}

TEST_F(EpcFixture, CfeComItensEntraNoArquivo) {
    periodo(2024, 1);
    empresa();
    blocoC();
    TBloco_C* c = epc.Bloco_C();
    // C810, C820 and C830 below all go under this document.
    TRegistroC800* cfe = c->RegistroC800New();
    cfe->COD_MOD = "59";
    cfe->NUM_CFE = 321;
    cfe->DT_DOC = QDate(2024, 1, 3);
    cfe->VL_CFE = num("10");
    // Text here but a number in C860: this one is written as given, without filling it to nine
    // digits.
    cfe->NR_SAT = "900001";
    cfe->CHV_CFE = "CFe35240111222333000181590009000010003211";
    TRegistroC810* item = c->RegistroC810New();
    item->CFOP = "5102";
    item->VL_ITEM = valor("10");
    item->COD_ITEM = "1";
    item->ALIQ_PIS = num("0.65");
    c->RegistroC820New()->QUANT_BC_PIS = num("3");
    c->RegistroC830New()->NUM_PROC = "77";
    const QStringList linhas = gera();
    EXPECT_EQ(
        comRegistro(linhas, "C800"),
        QStringList{
            "|C800|59|00|000321|03012024|10,00||||900001|CFe35240111222333000181590009000010003211|||||||"});
    // Values never given are empty and the given rate has four places, while both CST fields fall
    // back to 01.
    EXPECT_EQ(comRegistro(linhas, "C810"), QStringList{"|C810|5102|10,00|1|01||0,6500||01|||||"});
    EXPECT_EQ(comRegistro(linhas, "C820"), QStringList{"|C820|0000|0,00||01|3,000|||01|||||"});
    EXPECT_EQ(comRegistro(linhas, "C830"), QStringList{"|C830|77|1|"});
    EXPECT_EQ(verificaArquivoEpc(bytes), QStringList());

    TOrtaSPEDPisCofins antigo;
    antigo.SetArquivo(dir.filePath("antigo.txt"));
    antigo.SetDT_INI(QDate(2015, 4, 1));
    antigo.SetDT_FIN(QDate(2015, 4, 30));
    antigo.Bloco_C()->RegistroC001New()->SetIND_MOV(imComDados);
    antigo.Bloco_C()->RegistroC010New()->CNPJ = "11222333000181";
    // Creating the C800 is accepted even for April 2015; the refusal comes when the file is saved.
    // A C860 in the same month is left out without an error.
    antigo.Bloco_C()->RegistroC800New();
    EXPECT_THROW(antigo.SaveFileTXT(), EOrtaSPEDException);
}

TEST_F(EpcFixture, C600PreencheSerieMunicipioEClasse) {
    periodo(2024, 1);
    empresa();
    blocoC();
    TRegistroC600* r = epc.Bloco_C()->RegistroC600New();
    r->SER = "1";
    r->COD_MUN = 3550308;
    r->COD_CONS = 1;
    // Each code has its own width: series 1 becomes 0001, class 1 becomes 01, and field 4, never
    // set, becomes 000.
    const QString c600 = comRegistro(gera(), "C600").value(0);
    EXPECT_EQ(campo(c600, 2), "3550308");
    EXPECT_EQ(campo(c600, 3), "0001");
    EXPECT_EQ(campo(c600, 4), "000");
    EXPECT_EQ(campo(c600, 5), "01");
}

} // namespace
