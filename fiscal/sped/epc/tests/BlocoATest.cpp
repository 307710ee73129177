/*
 * Checks how block A, the service documents of each establishment, is written: exact lines, a
 * reference file, notices, missing parents and writing in portions. Registers go under the newest
 * possible parent, so the calls must follow the order of the file. Outside the portions the output
 * comes from a single gera() call. PartesATest opens the generation in SetUp, alternates new
 * registers with WriteBloco_A(false) and finishes through fecha().
 */
#include "EpcFixture.h"

#include <QFile>

using namespace ortaga::fiscal::sped::epc;
using namespace ortaga::fiscal::sped::epc::teste;

namespace {

class BlocoATest : public EpcFixture {
protected:
    // May be called again for a further establishment. RegistroA001New then runs a second time,
    // and the tests in portions expect one A001 line with both A010 under it.
    TRegistroA010* estabelecimentoA(const char* cnpj = "11222333000181") {
        epc.Bloco_A()->RegistroA001New()->SetIND_MOV(imComDados);
        TRegistroA010* e = epc.Bloco_A()->RegistroA010New();
        e->CNPJ = QLatin1String(cnpj);
        return e;
    }
    // Needs an existing A010, otherwise RegistroA100New throws. The key, dates and payment are
    // filled for a cancelled document too, which lets a test see that they are left out of its
    // line.
    TRegistroA100* servico(const char* num, TOrtaCodSit sit = sdfRegular) {
        TRegistroA100* d = epc.Bloco_A()->RegistroA100New();
        d->IND_OPER = itoPrestado;
        d->COD_PART = "1";
        d->COD_SIT = sit;
        d->SER = "A";
        d->NUM_DOC = QLatin1String(num);
        d->CHV_NFSE = "NFSE123";
        d->DT_DOC = d->DT_EXE_SERV = QDate(2024, 1, 10);
        d->IND_PGTO = tpSemPagamento;
        return d;
    }
    // Register code and first field of each block A line.
    static QStringList linhasA(const QStringList& linhas) {
        // A100 shows its document number from field 7, for example "A100 2"; the other registers
        // show field 1, which for A990 is the line count.
        QStringList out;
        for (const QString& l : linhas)
            if (l.startsWith(QLatin1String("|A")))
                out << campo(l, 0) + u' ' +
                           (campo(l, 0) == QLatin1String("A100") ? campo(l, 7) : campo(l, 1));
        return out;
    }
};

// Every register of block A in a golden file, with a cancelled document beside a regular one.
TEST_F(BlocoATest, BlocoACompletoIgualAoArquivoDeReferencia) {
    periodo(2024, 1);
    empresa();
    estabelecimentoA();
    TBloco_A* a = epc.Bloco_A();
    TRegistroA100* d = servico("10");
    d->VL_DOC = d->VL_BC_PIS = d->VL_BC_COFINS = valor("1000");
    d->VL_PIS = valor("16.5");
    d->VL_COFINS = valor("76");
    d->VL_ISS = valor("50");
    TRegistroA110* inf = a->RegistroA110New();
    inf->COD_INF = "1";
    // The text carries the field separator and accented letters, so the reference file also fixes
    // how both are written.
    inf->TXT_COMPL = "Manutenção|mensal";
    TRegistroA111* proc = a->RegistroA111New();
    proc->NUM_PROC = "5001";
    proc->IND_PROC = opOutros;
    TRegistroA120* imp = a->RegistroA120New();
    imp->VL_TOT_SERV = valor("300");
    imp->VL_PIS_IMP = valor("4.95");
    imp->DT_PAG_PIS = QDate(2024, 1, 20);
    imp->LOC_EXE_SERV = lesExecutExterior;
    TRegistroA170* item = a->RegistroA170New();
    item->NUM_ITEM = 1;
    item->COD_ITEM = "SRV1";
    item->VL_ITEM = valor("1000");
    item->NAT_BC_CRED = bccAqServUtiComoInsumo;
    // Gives an empty field 7 in the line expected below, while the two CST fields, never set here,
    // come out as 01.
    item->IND_ORIG_CRED = opcVazio;
    item->VL_BC_PIS = valor("1000");
    item->ALIQ_PIS = valor("1.65");
    item->VL_PIS = valor("16.5");
    item->VL_BC_COFINS = valor("1000");
    item->ALIQ_COFINS = valor("7.6");
    item->VL_COFINS = valor("76");
    // Has to come after the children above: an A110 or A170 added from here on would go under this
    // cancelled document.
    servico("11", sdfCancelado)->VL_DOC = valor("0");
    const QStringList linhas = gera();
    EXPECT_EQ(verificaArquivoEpc(bytes), QStringList());
    EXPECT_EQ(avisos, QStringList());
    // A cancelled document stops at its number: the key, both dates and the payment set by servico
    // come out empty, and so does the zero amount.
    EXPECT_EQ(comRegistro(linhas, "A100").value(1), "|A100|1|0|1|02|A||11||||||||||||||");
    EXPECT_EQ(comRegistro(linhas, "A170").value(0),
              "|A170|1|SRV1||1000,00|0,00|03||01|1000,00|1,6500|16,50|01|1000,00|7,6000|76,00|||");
    confereComReferencia(bytes, "bloco-a-completo-2024.txt");
}

// Rates keep four places and a comma under a point-decimal locale; a regular zero amount is written.
TEST_F(BlocoATest, AliquotaComQuatroCasasEValoresZeroSoSomemNoCancelado) {
    // Sets the default for the whole process, so the commas expected below cannot come from the
    // default locale.
    QLocale::setDefault(QLocale::c());
    periodo(2024, 1);
    empresa();
    estabelecimentoA("");
    servico("1");
    epc.Bloco_A()->RegistroA170New()->ALIQ_PIS = valor("1.65");
    const QStringList linhas = gera();
    EXPECT_EQ(comRegistro(linhas, "A010"), QStringList{"|A010|00000000000000|"});
    EXPECT_EQ(campo(comRegistro(linhas, "A170").value(0), 10), "1,6500");
    EXPECT_EQ(campo(comRegistro(linhas, "A100").value(0), 11), "0,00");
    EXPECT_EQ(campo(comRegistro(linhas, "A100").value(0), 12), "9"); // without payment
}

TEST_F(BlocoATest, CnpjInvalidoAvisaEGravaMesmoAssim) {
    periodo(2024, 1);
    empresa();
    // The check digits for this number would be 81. With 00 one notice is raised, yet the number
    // goes into the file unchanged.
    estabelecimentoA("11222333000100");
    const QStringList linhas = gera();
    EXPECT_EQ(avisos, QStringList{"(A-010) ESTABELECIMENTO: O CNPJ \"11222333000100\" digitado é inválido!"});
    EXPECT_EQ(comRegistro(linhas, "A010"), QStringList{"|A010|11222333000100|"});
}

TEST_F(BlocoATest, SemDadosSoAberturaEFechamento) {
    periodo(2024, 1);
    empresa();
    // No register of block A is created, and still its opening goes out, with 1 instead of 0, and
    // its closing counts two lines.
    const QStringList linhas = gera();
    EXPECT_EQ(linhasA(linhas), (QStringList{"A001 1", "A990 2"}));
    EXPECT_TRUE(linhas.contains("|9900|A001|1|"));
    // A register without lines gets no 9900 entry at all, not one with a zero count.
    EXPECT_FALSE(linhas.contains("|9900|A010|0|"));
}

TEST_F(BlocoATest, FilhoSemPaiLevanta) {
    TBloco_A* a = epc.Bloco_A();
    EXPECT_THROW(a->RegistroA100New(), EOrtaSPEDException);
    // A010 can be created without calling RegistroA001New first, but it is not enough for A170 and
    // A110, which need an A100.
    a->RegistroA010New();
    EXPECT_THROW(a->RegistroA170New(), EOrtaSPEDException);
    EXPECT_THROW(a->RegistroA110New(), EOrtaSPEDException);
}

// ---- writing in portions

class PartesATest : public BlocoATest {
protected:
    // Period and company are set before IniciaGeracao, and block 0 goes out before the first
    // portion of block A. The buffer holds two lines, fewer than the four of a first portion with
    // two documents.
    void SetUp() override {
        BlocoATest::SetUp();
        periodo(2024, 1);
        empresa();
        epc.SetLinhasBuffer(2);
        epc.IniciaGeracao();
        epc.WriteBloco_0();
    }
    // SaveFileTXT also writes what is still pending in block A, so a test may skip the last
    // WriteBloco_A. Refreshing bytes makes verificaArquivoEpc look at this file.
    QStringList fecha() {
        epc.SaveFileTXT();
        bytes = lerArquivo(epc.NomeArquivo());
        return linhasDe(bytes);
    }
};

TEST_F(PartesATest, DuasPartesNoMesmoEstabelecimentoAberturaUmaVez) {
    estabelecimentoA();
    servico("1");
    servico("2");
    // With false the block stays open: no A990 goes out yet, so another portion can follow.
    epc.WriteBloco_A(false);
    // Written documents are released but their A010 stays, so the next servico still finds its
    // parent and the A010 line is not repeated.
    EXPECT_EQ(epc.Bloco_A()->RegistroA001()->RegistroA010.Items(0)->RegistroA100.Count(), 0); // freed
    servico("3");
    servico("4");
    epc.WriteBloco_A(false);
    const QStringList linhas = fecha();
    // The closing count covers both portions: A001, A010, four A100 and A990 make 7.
    EXPECT_EQ(linhasA(linhas), (QStringList{"A001 0", "A010 11222333000181", "A100 1", "A100 2", "A100 3",
                                            "A100 4", "A990 7"}));
    EXPECT_TRUE(linhas.contains("|9900|A010|1|"));
    EXPECT_TRUE(linhas.contains("|9900|A100|4|"));
    EXPECT_EQ(verificaArquivoEpc(bytes), QStringList());
}

// Documents added to the establishment written last go out before the next establishment.
TEST_F(PartesATest, DocumentosDoEstabelecimentoJaGravadoNaoSePerdemComUmNovo) {
    estabelecimentoA();
    servico("1");
    epc.WriteBloco_A(false);
    servico("2"); // still under the first establishment
    estabelecimentoA("11444777000161");
    servico("3");
    // No WriteBloco_A came after document 2, so it, the second establishment and document 3 are
    // all written here, in that order.
    const QStringList linhas = fecha();
    EXPECT_EQ(linhasA(linhas), (QStringList{"A001 0", "A010 11222333000181", "A100 1", "A100 2",
                                            "A010 11444777000161", "A100 3", "A990 7"}));
    EXPECT_EQ(verificaArquivoEpc(bytes), QStringList());
}

TEST_F(PartesATest, DocumentoSobEstabelecimentoJaEncerradoLevantaEmVezDeSumir) {
    estabelecimentoA();
    servico("1");
    estabelecimentoA("11444777000161");
    servico("2");
    epc.WriteBloco_A(false);
    // Goes around RegistroA100New, which would pick the newest A010, to reach the first one, whose
    // place in the file is already behind the second.
    epc.Bloco_A()->RegistroA001()->RegistroA010.Items(0)->RegistroA100.New()->NUM_DOC = "9";
    try {
        epc.WriteBloco_A(false);
        FAIL() << "o documento sumiu sem aviso";
    } catch (const EOrtaSPEDException& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Documentos acrescentados ao estabelecimento 11222333000181 "
                                               "(A010) depois que o seguinte já foi gravado não podem mais "
                                               "entrar no arquivo!"));
    }
    // The error lasts: saving is refused as well, and no file appears under the final name
    // although one portion had been written.
    EXPECT_THROW(epc.SaveFileTXT(), EOrtaSPEDException);
    EXPECT_FALSE(QFile::exists(epc.NomeArquivo()));
}

} // namespace
