// Blocks P (contribution on gross revenue) and I (financial institutions).
#include "EpcFixture.h"

using namespace ortaga::fiscal::sped::epc;
using namespace ortaga::fiscal::sped::epc::teste;

namespace {

class BlocoPTest : public EpcFixture {
protected:
    // Block P is written with data only for an establishment that reported its revenue (0145).
    void comReceitaBruta() {
        // The establishment has to exist before the 0145 that hangs from it.
        estabelecimento();
        TRegistro0145* r = epc.Bloco_0()->Registro0145New();
        r->COD_INC_TRIB = "1";
        r->VL_REC_TOT = valor("1000");
    }
};

TEST_F(BlocoPTest, ProcessosDepoisDosDetalhesEAliquotaComAMascara) {
    periodo(2024, 3);
    empresa();
    comReceitaBruta();
    TBloco_P* p = epc.Bloco_P();
    p->RegistroP001New()->SetIND_MOV(imComDados);
    p->RegistroP010New()->CNPJ = "";
    TRegistroP100* r = p->RegistroP100New();
    r->DT_FIM = QDate(2024, 3, 1);
    r->ALIQ_CONT = valor("1.5");
    // Created before P110 on purpose: the file groups the children of P100 by register, so P110
    // still comes out ahead of P199.
    p->RegistroP199New()->NUM_PROC = "P1";
    p->RegistroP110New()->NUM_CAMPO = "10";
    p->RegistroP200New()->PER_REF = "032024";
    p->RegistroP210New()->IND_AJ = "0";
    const QStringList linhas = gera();
    QStringList codigos;
    for (const QString& l : linhas)
        if (l.startsWith(QLatin1String("|P")))
            codigos << campo(l, 0);
    EXPECT_EQ(codigos, (QStringList{"P001", "P010", "P100", "P110", "P199", "P200", "P210", "P990"}));
    EXPECT_EQ(comRegistro(linhas, "P010"), QStringList{"|P010|00000000000000|"});
    const QString p100 = comRegistro(linhas, "P100").value(0);
    // The start date was not set and stays empty, while the end date is written as day, month and
    // year without separators.
    EXPECT_EQ(campo(p100, 1), "");
    EXPECT_EQ(campo(p100, 2), "01032024");
    // This rate has two decimals, 1.5 becoming 1,50.
    EXPECT_EQ(campo(p100, 8), "1,50");
    EXPECT_EQ(verificaArquivoEpc(bytes), QStringList());
}

// From 2025 the block never carries its registers (nor its opener), and the census agrees with the file.
TEST_F(BlocoPTest, De2025NenhumRegistroDoBlocoMesmoComDados) {
    periodo(2025, 1);
    empresa();
    comReceitaBruta();
    TBloco_P* p = epc.Bloco_P();
    // Flag, establishment and revenue are all in place, the conditions under which the 2024 test
    // does get its lines, so only the period can explain their absence.
    p->RegistroP001New()->SetIND_MOV(imComDados);
    p->RegistroP010New()->CNPJ = "11222333000181";
    p->RegistroP200New();
    const QStringList linhas = gera();
    for (const char* reg : {"P001", "P010", "P200"})
        EXPECT_TRUE(comRegistro(linhas, reg).isEmpty()) << reg;
    EXPECT_FALSE(bytes.contains("|9900|P001|"));
    EXPECT_EQ(verificaArquivoEpc(bytes), QStringList());
}

class BlocoIEmPartes : public EpcFixture {
protected:
    void SetUp() override {
        EpcFixture::SetUp();
        periodo(2024, 1);
        empresa();
        epc.IniciaGeracao();
        epc.WriteBloco_0();
        epc.WriteBloco_F();
        epc.Bloco_I()->RegistroI001New()->SetIND_MOV(imComDados);
    }
    // Opens an institution and gives it the requested number of revenue records, which fall under
    // the I010 just created.
    void instituicao(const char* cnpj, int receitas) {
        TRegistroI010* e = epc.Bloco_I()->RegistroI010New();
        e->CNPJ = QLatin1String(cnpj);
        e->IND_ATIV = 1;
        for (int i = 0; i < receitas; ++i)
            epc.Bloco_I()->RegistroI100New()->VL_REC = valor("10");
    }
    // What the block holds so far, written as a portion.
    QStringList parte() {
        TBloco_I* b = epc.Bloco_I();
        // The content accumulates from one call to the next, so its size beforehand marks where
        // the new portion starts.
        const int antes = b->Conteudo().size();
        b->WriteRegistroI001();
        QStringList codigos;
        for (const QString& l : b->Conteudo().toStringList().mid(antes))
            codigos << campo(l, 0);
        return codigos;
    }
};

TEST_F(BlocoIEmPartes, CadaChamadaEscreveSoOQueEntrouDesdeAAnterior) {
    instituicao("11222333000181", 2);
    instituicao("11444777000161", 2);
    // First portion: the opener, then each institution followed by its two revenues, 7 lines. The
    // opener does not appear again in later portions.
    EXPECT_EQ(parte(), (QStringList{"I001", "I010", "I100", "I100", "I010", "I100", "I100"}));
    EXPECT_EQ(epc.Bloco_I()->RegistroI010Count(), 2);
    EXPECT_EQ(epc.Bloco_I()->RegistroI100Count(), 4);
    // Revenue records leave memory once written, yet the count above still says 4, so the totals
    // do not depend on the lists. The institutions themselves stay in their list.
    EXPECT_EQ(epc.Bloco_I()->RegistroI001()->RegistroI010.Items(1)->RegistroI100.Count(), 0);
    TRegistroI100* novo = epc.Bloco_I()->RegistroI100New();
    novo->VL_REC = valor("1");
    epc.Bloco_I()->RegistroI199New()->IND_PROC = opNenhum;
    // The new revenue belongs to the second institution, whose I010 is already in the content and
    // is not repeated.
    EXPECT_EQ(parte(), (QStringList{"I100", "I199"}));
    instituicao("11222333000181", 1);
    EXPECT_EQ(parte(), (QStringList{"I010", "I100"}));
    EXPECT_EQ(epc.Bloco_I()->RegistroI010Count(), 3);
}

// Revenue added to the institution written last goes out before the next institution.
TEST_F(BlocoIEmPartes, ReceitaDaInstituicaoJaGravadaNaoSePerdeComUmaNova) {
    instituicao("11222333000181", 1);
    parte();
    // Goes under the first institution, already written but still the latest one. It must be
    // created before the next call opens another.
    epc.Bloco_I()->RegistroI100New();
    instituicao("11444777000161", 1);
    EXPECT_EQ(parte(), (QStringList{"I100", "I010", "I100"}));
    EXPECT_EQ(epc.Bloco_I()->RegistroI100Count(), 3);
}

// Once a later institution has been written, an earlier one is closed: its new revenue could only
// land under the wrong I010, so writing throws.
TEST_F(BlocoIEmPartes, ReceitaSobInstituicaoJaEncerradaLevantaEmVezDeSumir) {
    instituicao("11222333000181", 1);
    instituicao("11444777000161", 1);
    parte();
    // Items(0) is reached directly because RegistroI100New() would add to the latest institution.
    epc.Bloco_I()->RegistroI001()->RegistroI010.Items(0)->RegistroI100.New();
    EXPECT_THROW(parte(), EOrtaSPEDException);
}

// Uses the base fixture, not BlocoIEmPartes, because the file is generated in one go by gera().
// Short values are padded to the field's width: activity 1 becomes 01, field 5 becomes 05 and
// detail 12 becomes 00012.
TEST_F(EpcFixture, BlocoICamposDeTamanhoFixoEOrigemDoProcesso) {
    periodo(2024, 1);
    empresa();
    TBloco_I* b = epc.Bloco_I();
    b->RegistroI001New()->SetIND_MOV(imComDados);
    b->RegistroI010New()->IND_ATIV = 1;
    TRegistroI100* r = b->RegistroI100New();
    r->ALIQ_PIS = valor("0.65");
    // The origins used across I199, I299 and I399 show that the enum is written as a code, not as
    // its position: opNenhum is 0, opJusticaFederal 1, opSecexRFB 3 and opOutros 9.
    b->RegistroI199New()->IND_PROC = opNenhum;
    b->RegistroI199New()->IND_PROC = opSecexRFB;
    TRegistroI200* d = b->RegistroI200New();
    d->NUM_CAMPO = "5";
    d->COD_DET = "12";
    b->RegistroI299New()->IND_PROC = opOutros;
    b->RegistroI300New()->COD_COMP = "X";
    b->RegistroI399New()->IND_PROC = opJusticaFederal;
    const QStringList linhas = gera();
    EXPECT_EQ(comRegistro(linhas, "I010"), QStringList{"|I010|00000000000000|01||"});
    EXPECT_EQ(comRegistro(linhas, "I199"), (QStringList{"|I199||0|", "|I199||3|"}));
    EXPECT_EQ(comRegistro(linhas, "I200"), QStringList{"|I200|05|00012|0,00|||"});
    EXPECT_EQ(comRegistro(linhas, "I299"), QStringList{"|I299||9|"});
    EXPECT_EQ(comRegistro(linhas, "I399"), QStringList{"|I399||1|"});
    EXPECT_EQ(campo(comRegistro(linhas, "I100").value(0), 6), "0,65");
    EXPECT_EQ(verificaArquivoEpc(bytes), QStringList());
}

} // namespace
