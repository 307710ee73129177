/*
 * Fills block F, generates the file and checks which registers appear, in what order and how their
 * fields are formatted. Content is added under an establishment, with each child created after its
 * parent. The same content is generated under different periods and tax regimes to show that the
 * writer, not the caller, decides whether some registers are written. Tests that generate several
 * files with the shared component clear it at the start of each round and then set the period and
 * company again.
 */
#include "EpcFixture.h"

using namespace ortaga::fiscal::sped::epc;
using namespace ortaga::fiscal::sped::epc::teste;

namespace {

class BlocoFTest : public EpcFixture {
protected:
    TRegistroF010* estabelecimentoF(const char* cnpj = "11222333000181") {
        epc.Bloco_F()->RegistroF001New()->SetIND_MOV(imComDados);
        TRegistroF010* e = epc.Bloco_F()->RegistroF010New();
        e->CNPJ = QLatin1String(cnpj);
        return e;
    }
    // Every register under one establishment, with a value or two each.
    void preenche() {
        // Needs estabelecimentoF() first. The sequence below must keep each child right after its
        // parent, for example F129 after F120 and F205 after F200, because the New methods take no
        // parent argument and throw when none exists.
        TBloco_F* f = epc.Bloco_F();
        TRegistroF100* f100 = f->RegistroF100New();
        f100->IND_OPER = indRepReceitaAuferida;
        f100->DT_OPER = QDate(2024, 1, 15);
        f100->VL_OPER = valor("1000");
        f100->VL_BC_PIS = valor("1000");
        f100->ALIQ_PIS = valor("1.65");
        f100->VL_PIS = valor("16.5");
        f100->NAT_BC_CRED = bccOutrasOpeComDirCredito;
        f->RegistroF111New()->NUM_PROC = "P1";
        TRegistroF120* f120 = f->RegistroF120New();
        f120->NAT_BC_CRED = bccMaqCredDepreciacao;
        f120->IDENT_BEM_IMOB = iocMaquinas;
        f120->ALIQ_PIS = valor("1.65");
        f->RegistroF129New()->IND_PROC = opNenhum;
        TRegistroF130* f130 = f->RegistroF130New();
        f130->NAT_BC_CRED = bccMaqCredAquisicao;
        // Month and year as plain text, without a separator: 012024 is January 2024.
        f130->MES_OPER_AQUIS = "012024";
        f130->IND_NR_PARC = inr48Meses;
        f->RegistroF139New()->NUM_PROC = "P3";
        f->RegistroF150New()->NAT_BC_CRED = bccEstoqueAberturaBens;
        TRegistroF200* f200 = f->RegistroF200New();
        f200->IND_OPER = "01";
        f200->UNID_IMOB = "01";
        f200->DT_OPER = QDate(2024, 1, 20);
        f->RegistroF205New()->VL_CUS_INC_ACUM = valor("500");
        f->RegistroF210New()->VL_CUS_ORC = valor("800");
        f->RegistroF211New()->NUM_PROC = "P4";
        TRegistroF500* f500 = f->RegistroF500New();
        f500->VL_REC_CAIXA = valor("300");
        f500->VL_BC_PIS = valor("300");
        f500->ALIQ_PIS = valor("0.65");
        f->RegistroF509New()->NUM_PROC = "P5";
        TRegistroF510* f510 = f->RegistroF510New();
        f510->QUANT_BC_PIS = valor("10");
        f->RegistroF519New()->NUM_PROC = "P6";
        TRegistroF525* f525 = f->RegistroF525New();
        f525->VL_REC = valor("300");
        f525->IND_REC = crOutros;
        f->RegistroF550New()->CFOP = 5102;
        // Two processes under one F550 cover both halves of the line: this one has a number and
        // the default origin, the next has an origin and no number.
        f->RegistroF559New()->NUM_PROC = "123";
        f->RegistroF559New()->IND_PROC = opNenhum;
        TRegistroF560* f560 = f->RegistroF560New();
        f560->QUANT_BC_PIS = valor("2.5");
        f->RegistroF569New()->NUM_PROC = "P7";
        TRegistroF600* f600 = f->RegistroF600New();
        f600->IND_NAT_RET = indOutrasRetencoes;
        f600->VL_BC_RET = valor("1000");
        // This value does not appear in the file: the golden test expects position 6 of F600 to be
        // empty.
        f600->IND_NAT_REC = 9;
        TRegistroF700* f700 = f->RegistroF700New();
        f700->IND_ORI_DED = indOutrasDeducoes;
        f700->IND_NAT_DED = indAcumulativa;
        f->RegistroF800New()->COD_CRED = ccRTMIImportacao;
    }
    // Returns the codes in file order, repeats included. The prefix test keeps out the census
    // lines, which also mention F registers but start with |9900|.
    QStringList codigosF(const QStringList& linhas) {
        QStringList out;
        for (const QString& l : linhas)
            if (l.startsWith(QLatin1String("|F")))
                out << campo(l, 0);
        return out;
    }
};

// Every register of block F in a golden file, the processes under F500, F510 and F560 included.
TEST_F(BlocoFTest, BlocoFCompletoIgualAoArquivoDeReferencia) {
    periodo(2024, 1);
    empresa();
    estabelecimentoF();
    preenche();
    const QStringList linhas = gera();
    EXPECT_EQ(verificaArquivoEpc(bytes), QStringList());
    EXPECT_EQ(avisos, QStringList());
    // F559 pads the process number with zeros to a fixed width, so 123 gains leading zeros and a
    // missing number becomes all zeros. F509 below writes its P5 as it is. The default origin
    // comes out as 1 and opNenhum as 0.
    EXPECT_EQ(comRegistro(linhas, "F559"),
              (QStringList{"|F559|00000000000000000123|1|", "|F559|00000000000000000000|0|"}));
    EXPECT_TRUE(linhas.contains("|9900|F559|2|"));
    EXPECT_EQ(comRegistro(linhas, "F509"), QStringList{"|F509|P5|1|"});
    EXPECT_EQ(campo(comRegistro(linhas, "F600").value(0), 6), "");
    // The credit type is written as its table code, ccRTMIImportacao being 108.
    EXPECT_EQ(campo(comRegistro(linhas, "F800").value(0), 5), "108");
    confereComReferencia(bytes, "bloco-f-completo-2024.txt");
}

// Identical content is generated for December 2011 and January 2012, so the period alone explains
// the difference. F500, F510, F525 and F550, with their processes, must be missing from the first
// file and present in the second, while F560 and F569 appear in both.
TEST_F(BlocoFTest, ReceitasDoLucroPresumidoSoDesde2012) {
    for (const auto& [ano, mes] : {std::pair{2011, 12}, std::pair{2012, 1}}) {
        epc.LimpaRegistros();
        periodo(ano, mes);
        empresa();
        estabelecimentoF();
        preenche();
        const QStringList codigos = codigosF(gera());
        for (const char* reg : {"F500", "F509", "F510", "F519", "F525", "F550", "F559"})
            EXPECT_EQ(codigos.contains(QLatin1String(reg)), ano == 2012) << reg << " " << ano;
        EXPECT_TRUE(codigos.contains("F560"));
        EXPECT_TRUE(codigos.contains("F569"));
        // Leaving registers out must not upset the totals, so the structure is verified for both
        // years.
        EXPECT_EQ(verificaArquivoEpc(bytes), QStringList());
    }
}

// F205 depends on the regime declared in 0110: it is left out when the regime is purely cumulative
// and written for the other two.
TEST_F(BlocoFTest, F205SoNosRegimesNaoCumulativos) {
    for (const auto regime : {codEscrOpIncCumulativo, codEscrOpIncNaoCumulativo, codEscrOpIncAmbos}) {
        epc.LimpaRegistros();
        periodo(2024, 1);
        empresa();
        epc.Bloco_0()->Registro0110New()->COD_INC_TRIB = regime;
        estabelecimentoF();
        // No F205 is created here, yet two of the three regimes expect one: the writer adds the
        // line for an F200 that has none.
        epc.Bloco_F()->RegistroF200New();
        epc.Bloco_F()->RegistroF210New();
        const QStringList codigos = codigosF(gera());
        const QStringList esperado = regime == codEscrOpIncCumulativo
                                         ? QStringList{"F001", "F010", "F200", "F210", "F990"}
                                         : QStringList{"F001", "F010", "F200", "F205", "F210", "F990"};
        // Comparing the whole list also fixes the order, with F205 between F200 and F210.
        EXPECT_EQ(codigos, esperado) << regime;
    }
}

// Registers that look alike treat an unset field differently, so their writing code cannot simply
// be shared. Nothing is set on F120, F130, F500 and F510, which leaves the defaults visible: 0,00
// against empty in the first pair, empty against 0000 in the second.
TEST_F(BlocoFTest, CamposQueDiferemEntreRegistrosParecidos) {
    periodo(2024, 1);
    empresa();
    estabelecimentoF("");
    TBloco_F* f = epc.Bloco_F();
    f->RegistroF120New();
    f->RegistroF130New();
    f->RegistroF510New();
    f->RegistroF500New();
    f->RegistroF100New()->ALIQ_PIS = valor("1.65");
    const QStringList linhas = gera();
    EXPECT_EQ(campo(comRegistro(linhas, "F120").value(0), 6), "0,00");
    EXPECT_EQ(campo(comRegistro(linhas, "F130").value(0), 7), "");
    EXPECT_EQ(campo(comRegistro(linhas, "F510").value(0), 13), "0000");
    EXPECT_EQ(campo(comRegistro(linhas, "F500").value(0), 13), "");
    // F100 writes this rate with four decimals, 1.65 becoming 1,6500.
    EXPECT_EQ(campo(comRegistro(linhas, "F100").value(0), 8), "1,6500");
    EXPECT_EQ(comRegistro(linhas, "F010"), QStringList{"|F010|00000000000000|"});
}

TEST_F(BlocoFTest, SemDadosEFilhoSemPai) {
    periodo(2024, 1);
    empresa();
    const QStringList linhas = gera();
    EXPECT_EQ(codigosF(linhas), (QStringList{"F001", "F990"}));
    EXPECT_TRUE(linhas.contains("|F990|2|"));
    // There is no establishment at this point. The next two checks add one and still expect an
    // exception, since F205 needs an F200 and F559 an F550, not just any F010.
    EXPECT_THROW(epc.Bloco_F()->RegistroF205New(), EOrtaSPEDException);
    epc.Bloco_F()->RegistroF010New();
    EXPECT_THROW(epc.Bloco_F()->RegistroF205New(), EOrtaSPEDException);
    EXPECT_THROW(epc.Bloco_F()->RegistroF559New(), EOrtaSPEDException);
}

} // namespace
