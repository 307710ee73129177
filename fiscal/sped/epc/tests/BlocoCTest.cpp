/*
 * Checks block C for the C100 documents with their children and for the C180 and C190
 * consolidations: exact lines, a reference file, missing parents and writing in portions.
 * Registers go under the newest possible parent, so the New calls follow the order of the file.
 * PartesTest opens the generation in SetUp, alternates new registers with WriteBloco_C(false) and
 * ends in fecha(). Its tests rest on two rules: a written establishment remains the parent of
 * later documents, and it is closed once the next one has been written.
 */
#include "EpcFixture.h"

#include <QFile>

#include <functional>

using namespace ortaga::fiscal::sped::epc;
using namespace ortaga::fiscal::sped::epc::teste;

namespace {

const char* const kChave = "35240111222333000181550010000010011000010010";

TEST_F(EpcFixture, DocumentoAnuladoLevaSoAIdentificacao) {
    // Pairs a document status with the whole C100 line it must produce.
    struct Caso {
        TOrtaCodSit sit;
        const char* linha;
    };
    // The documents differ in status alone. Cancelled and denied ones keep the key in field 8,
    // status 05 loses it too, and all three lose the participant in field 3, the dates and the
    // amounts.
    const Caso casos[] = {
        {sdfCancelado,
         "|C100|1|0||55|02|1|7|35240111222333000181550010000010011000010010|||||||||||||||||||||"},
        {sdfDenegado,
         "|C100|1|0||55|04|1|7|35240111222333000181550010000010011000010010|||||||||||||||||||||"},
        {sdfInutilizado, "|C100|1|0||55|05|1|7||||||||||||||||||||||"},
        {sdfRegular,
         "|C100|1|0|1|55|00|1|7|35240111222333000181550010000010011000010010|15012024|15012024|1234,50|1|"
         "0,00|0,00|1234,50|9|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|"},
    };
    periodo(2024, 1);
    empresa();
    blocoC();
    // All four documents have number 7 and no duplicate is refused. Their lines come out in the
    // order of creation, so the expected list can simply follow the table.
    for (const Caso& c : casos)
        documento("7", c.sit);
    const QStringList linhas = gera();
    QStringList esperadas;
    for (const Caso& c : casos)
        esperadas << QLatin1String(c.linha);
    EXPECT_EQ(comRegistro(linhas, "C100"), esperadas);
    EXPECT_EQ(verificaArquivoEpc(bytes), QStringList());
}

TEST_F(EpcFixture, SemPagamentoMudouDeCodigoEmJulhoDe2012) {
    // The period decides the code: June 2012 gives 9 and July gives 2. The C100 gets no date of
    // its own, so the document cannot influence the choice.
    for (const auto& [mes, codigo] : {std::pair{6, "9"}, std::pair{7, "2"}}) {
        TOrtaSPEDPisCofins outro;
        outro.SetArquivo(dir.filePath(QStringLiteral("pgto-%1.txt").arg(mes)));
        outro.SetDT_INI(QDate(2012, mes, 1));
        outro.SetDT_FIN(QDate(2012, mes, 30));
        outro.Bloco_C()->RegistroC001New()->SetIND_MOV(imComDados);
        outro.Bloco_C()->RegistroC010New()->CNPJ = "11222333000181";
        outro.Bloco_C()->RegistroC100New()->IND_PGTO = tpSemPagamento;
        outro.SaveFileTXT();
        const QStringList c100 = comRegistro(linhasDe(lerArquivo(outro.NomeArquivo())), "C100");
        // Has to be fatal, because the next line reads element 0 and must not run on an empty
        // list.
        ASSERT_EQ(c100.size(), 1);
        EXPECT_EQ(campo(c100[0], 12), QLatin1String(codigo)) << mes;
    }
}

TEST_F(EpcFixture, ItemComQuantidadeEAliquotasDecimaisComVirgula) {
    periodo(2024, 1);
    empresa();
    blocoC();
    documento("1");
    TRegistroC170* i = epc.Bloco_C()->RegistroC170New();
    i->NUM_ITEM = "1";
    i->COD_ITEM = "10";
    i->QTD = NumeroExato(1);
    i->UNID = "UN";
    i->VL_ITEM = valor("10");
    i->CST_ICMS = sticmsIsenta;
    i->CFOP = "5102";
    i->CST_PIS = stpisValorAliquotaNormal;
    // No PIS amount is given. 10 at 1.65% would be 0.165, but the line has 0,00 in field 29, so
    // nothing is calculated from base and rate. The COFINS base, also not given, comes out empty
    // instead.
    i->VL_BC_PIS = NumeroExato("10");
    i->ALIQ_PIS_PERC = NumeroExato("1.65");
    i->CST_COFINS = stcofinsValorAliquotaNormal;
    i->ALIQ_COFINS_PERC = NumeroExato("7.6");
    i->VL_COFINS = NumeroExato("0.76");
    const QStringList linhas = gera();
    // The number of places depends on the field: five for the quantity, four for the rates and two
    // for money.
    EXPECT_EQ(
        comRegistro(linhas, "C170"),
        QStringList{"|C170|1|10||1,00000|UN|10,00|0,00|0|040|5102||0,00|0,00|0,00|0,00|0,00|0,00|0|00|||||01|"
                    "10,00|1,6500|||0,00|01||7,6000|||0,76||"});
    EXPECT_EQ(verificaArquivoEpc(bytes), QStringList());
}

TEST_F(EpcFixture, EstabelecimentoCnpjCortadoOuCompletadoEImportacaoSemDrawback) {
    periodo(2024, 1);
    empresa();
    // Three digits are filled with zeros on the left to the fourteen of a CNPJ.
    blocoC("123");
    documento("1");
    epc.Bloco_C()->RegistroC120New()->NUM_DOC__IMP = "DI1";
    TRegistroC010* longo = epc.Bloco_C()->RegistroC010New();
    // Fifteen digits: the line keeps the first fourteen and drops the final 9.
    longo->CNPJ = "112223330001819";
    // The newest C010 is now longo, so this consolidation and its C199 go under it and not under
    // the establishment of document 1.
    epc.Bloco_C()->RegistroC190New()->COD_MOD = "55";
    epc.Bloco_C()->RegistroC199New()->NUM_DOC__IMP = "DI2";
    const QStringList linhas = gera();
    EXPECT_EQ(comRegistro(linhas, "C010"),
              (QStringList{"|C010|00000000000123|2|", "|C010|11222333000181|1|"}));
    // Neither import gets a drawback number, and the two registers write that differently: C120
    // fills the field with twenty zeros, C199 leaves it empty.
    EXPECT_EQ(comRegistro(linhas, "C120"), QStringList{"|C120|0|DI1|0,00|0,00|00000000000000000000|"});
    EXPECT_EQ(comRegistro(linhas, "C199"), QStringList{"|C199|0|DI2|0,00|0,00||"});
}

// Every register of this block, in a golden file: documents with their children and the consolidations.
TEST_F(EpcFixture, BlocoCCompletoIgualAoArquivoDeReferencia) {
    periodo(2024, 1);
    empresa();
    blocoC();
    TBloco_C* c = epc.Bloco_C();
    // The registers from C110 to C175 below are children of this document.
    documento("1");
    TRegistroC110* inf = c->RegistroC110New();
    inf->COD_INF = "1";
    inf->TXT_COMPL = "Entrega na loja";
    TRegistroC111* proc = c->RegistroC111New();
    proc->NUM_PROC = "0001234";
    proc->IND_PROC = opSecexRFB;
    TRegistroC120* imp = c->RegistroC120New();
    imp->COD_DOC_IMP = diSimplificadaImport;
    imp->NUM_DOC__IMP = "DSI99";
    imp->PIS_IMP = valor("1.5");
    imp->COFINS_IMP = valor("6.9");
    imp->NUM_ACDRAW = "ACD1";
    TRegistroC170* item = c->RegistroC170New();
    item->NUM_ITEM = "1";
    item->COD_ITEM = "1";
    item->QTD = NumeroExato("1.5");
    item->VL_ITEM = valor("1234.5");
    item->CST_IPI = stipiSaidaTributada;
    item->VL_BC_IPI = valor("1234.5");
    item->ALIQ_IPI = valor("5");
    // 5% of 1234.50 is 61.725, supplied already rounded.
    item->VL_IPI = valor("61.73");
    // This item is charged by quantity, so it has units and a rate per unit instead of a base and
    // a percentage: 1.5 at 0.1234 gives 0.1851, supplied as 0.19.
    item->CST_PIS = stpisQtdeAliquotaUnidade;
    item->QUANT_BC_PIS = NumeroExato("1.5");
    item->ALIQ_PIS_R = NumeroExato("0.1234");
    item->VL_PIS = NumeroExato("0.19");
    item->CST_COFINS = stcofinsNenhum;
    TRegistroC175* cons = c->RegistroC175New();
    cons->CFOP = "5102";
    cons->VL_OPR = NumeroExato("100");
    cons->CST_PIS = stpisAliquotaZero;
    // A zero given explicitly, unlike a rate that is never set; the reference file fixes how it is
    // written.
    cons->ALIQ_PIS = NumeroExato("0");
    cons->CST_COFINS = stcofinsAliquotaZero;
    cons->INFO_COMPL = "Cupom";
    // Starts a consolidation beside the documents. C181, C185 and C188 go under it, as C191 to
    // C199 do under the C190 further down.
    TRegistroC180* venda = c->RegistroC180New();
    venda->COD_MOD = "55";
    venda->DT_DOC_INI = QDate(2024, 1, 1);
    venda->DT_DOC_FIN = QDate(2024, 1, 31);
    venda->COD_ITEM = "1";
    venda->VL_TOT_ITEM = valor("500");
    TRegistroC181* p181 = c->RegistroC181New();
    p181->CFOP = "5102";
    p181->VL_ITEM = valor("500");
    p181->VL_BC_PIS = NumeroExato("500");
    p181->ALIQ_PIS = NumeroExato("1.65");
    p181->VL_PIS = NumeroExato("8.25");
    TRegistroC185* c185 = c->RegistroC185New();
    c185->CFOP = "5102";
    c185->VL_ITEM = valor("500");
    c185->ALIQ_COFINS = NumeroExato("7.6");
    c->RegistroC188New()->NUM_PROC = "99";
    TRegistroC190* compra = c->RegistroC190New();
    compra->COD_MOD = "55";
    compra->DT_REF_INI = QDate(2024, 1, 1);
    compra->DT_REF_FIN = QDate(2024, 1, 31);
    compra->COD_ITEM = "1";
    compra->VL_TOT_ITEM = valor("300");
    TRegistroC191* p191 = c->RegistroC191New();
    p191->CNPJ_CPF_PART = "11444777000161";
    p191->CST_PIS = stpisOperCredExcRecTribMercInt;
    // The CFOP is a number in C191 and C195 but text in C170, C175, C181 and C185.
    p191->CFOP = 1102;
    p191->VL_ITEM = valor("300");
    p191->VL_BC_PIS = NumeroExato("300");
    p191->ALIQ_PIS = NumeroExato("1.65");
    p191->VL_PIS = NumeroExato("4.95");
    TRegistroC195* c195 = c->RegistroC195New();
    c195->CNPJ_CPF_PART = "11444777000161";
    c195->CST_COFINS = stcofinsOperCredExcRecTribMercInt;
    c195->CFOP = 1102;
    c195->VL_ITEM = valor("300");
    c195->VL_COFINS = valor("22.8");
    TRegistroC198* p198 = c->RegistroC198New();
    p198->NUM_PROC = "77";
    p198->IND_PROC = opNenhum;
    c->RegistroC199New()->NUM_DOC__IMP = "DI3";
    gera();
    EXPECT_EQ(verificaArquivoEpc(bytes), QStringList());
    // The sample must also pass without a single notice, so data changed here has to remain
    // acceptable to the generator.
    EXPECT_EQ(avisos, QStringList());
    confereComReferencia(bytes, "bloco-c-completo-2024.txt");
}

TEST_F(EpcFixture, FilhoSemPaiNoBlocoCLevanta) {
    TBloco_C* c = epc.Bloco_C();
    // With no C010 at all, even C170 names C010 as the missing parent and not C100: the highest
    // missing level is reported first.
    const std::pair<std::function<void()>, const char*> semC010[] = {
        {[&] { c->RegistroC100New(); },
         "O registro C100 deve ser filho do registro C010, e não existe nenhum C010 pai!"},
        {[&] { c->RegistroC170New(); },
         "O registro C170 deve ser filho do registro C010, e não existe nenhum C010 pai!"},
    };
    // Once a C010 exists, the message names the direct parent, so C170 now asks for a C100.
    const std::pair<std::function<void()>, const char*> comC010[] = {
        {[&] { c->RegistroC170New(); },
         "O registro C170 deve ser filho do registro C100, e não existe nenhum C100 pai!"},
        {[&] { c->RegistroC185New(); },
         "O registro C185 deve ser filho do registro C180, e não existe nenhum C180 pai!"},
        {[&] { c->RegistroC199New(); },
         "O registro C199 deve ser filho do registro C190, e não existe nenhum C190 pai!"},
    };
    // Runs each call and compares the full message. A call that does not throw is a non-fatal
    // failure, so the remaining cases still run; an exception of another type would leave the
    // lambda and end the test.
    auto confere = [](const auto& casos) {
        for (const auto& [cria, mensagem] : casos) {
            try {
                cria();
                ADD_FAILURE() << mensagem;
            } catch (const EOrtaSPEDException& e) {
                EXPECT_EQ(e.mensagem(), QString::fromUtf8(mensagem));
            }
        }
    };
    // Must run before the C010 is created, since these messages depend on its absence.
    confere(semC010);
    c->RegistroC010New();
    confere(comC010);
    // The refused calls left no half-made C100 under the establishment.
    EXPECT_EQ(c->RegistroC001()->RegistroC010.Items(0)->RegistroC100.Count(), 0);
}

// ---- writing in portions

class PartesTest : public EpcFixture {
protected:
    // Period and company come before IniciaGeracao, and block 0 is written before the first
    // portion of block C. C001 is opened here without a C010, so each test adds its own
    // establishments.
    void SetUp() override {
        EpcFixture::SetUp();
        periodo(2024, 1);
        empresa();
        epc.SetLinhasBuffer(3);
        epc.IniciaGeracao();
        epc.WriteBloco_0();
        epc.Bloco_C()->RegistroC001New()->SetIND_MOV(imComDados);
    }
    // Adds just the C010, since SetUp has already opened C001. Later documents go under it until
    // the next call.
    TRegistroC010* estabelecimento(const char* cnpj) {
        TRegistroC010* e = epc.Bloco_C()->RegistroC010New();
        e->CNPJ = QLatin1String(cnpj);
        return e;
    }
    // Registers not yet written go out in SaveFileTXT, so a test may end without a last
    // WriteBloco_C. Refreshing bytes makes verificaArquivoEpc look at this file.
    QStringList fecha() {
        epc.SaveFileTXT();
        bytes = lerArquivo(epc.NomeArquivo());
        return linhasDe(bytes);
    }
    // Register code and document number (or CNPJ) of each block C line.
    static QStringList linhasC(const QStringList& linhas) {
        // The number of a C100 is in field 7; the other registers show field 1, which for C990 is
        // the line count.
        QStringList out;
        for (const QString& l : linhas)
            if (l.startsWith(QLatin1String("|C")))
                out << campo(l, 0) + u' ' +
                           (campo(l, 0) == QLatin1String("C100") ? campo(l, 7) : campo(l, 1));
        return out;
    }
};

// A portion's items are filled into the registers the previous portion wrote: nothing of the old values
// may come back in the new lines.
TEST_F(PartesTest, ItemDaParteSeguinteNaoHerdaOsValoresDaAnterior) {
    estabelecimento("11222333000181");
    for (const char* num : {"1", "2"}) {
        documento(num)->VL_DOC = valor("99.99");
        // Two items in each of two documents, with nearly every field filled, so a value surviving
        // in a reused register would show up in the last line.
        for (int k = 0; k < 2; ++k) {
            TRegistroC170* i = epc.Bloco_C()->RegistroC170New();
            i->NUM_ITEM = QString::number(k + 1);
            i->COD_ITEM = QStringLiteral("ITEM%1").arg(k);
            i->DESCR_COMPL = QStringLiteral("Descrição longa do item");
            i->QTD = NumeroExato("2.5");
            i->UNID = "KG";
            i->VL_ITEM = i->VL_DESC = i->VL_BC_ICMS = i->VL_ICMS = i->VL_IPI = valor("7.77");
            i->IND_MOV = mfNao;
            i->CST_ICMS = sticmsTributadaIntegralmente;
            i->CFOP = "5102";
            i->COD_NAT = "N1";
            i->COD_ENQ = "999";
            i->CST_PIS = stpisValorAliquotaNormal;
            i->VL_BC_PIS = i->ALIQ_PIS_PERC = i->QUANT_BC_PIS = i->ALIQ_PIS_R = i->VL_PIS =
                NumeroExato("3.3");
            i->VL_BC_COFINS = i->ALIQ_COFINS_PERC = i->QUANT_BC_COFINS = i->ALIQ_COFINS_R = i->VL_COFINS =
                NumeroExato("4.4");
            i->COD_CTA = "01";
        }
    }
    epc.WriteBloco_C(false);
    TRegistroC100* novo = documento("3");
    // A new document starts without items, whatever the earlier documents held.
    EXPECT_EQ(novo->RegistroC170.Count(), 0);
    epc.Bloco_C()->RegistroC170New()->NUM_ITEM = "1";
    const QStringList linhas = fecha();
    // Skips the four items of the first portion. What remains has the item number and the values
    // of an unset item, such as CFOP 0000 and CST 01, with the quantity and the rates empty.
    EXPECT_EQ(comRegistro(linhas, "C170").mid(4),
              QStringList{"|C170|1|||||0,00|0,00|0||0000||0,00|0,00|0,00|0,00|0,00|0,00|0|00|||||01|||||0,00|"
                          "01|||||0,00||"});
}

TEST_F(PartesTest, DuasPartesComUmEstabelecimentoCadaContamDoisC010) {
    estabelecimento("11222333000181");
    documento("1");
    epc.WriteBloco_C(false);
    // Counts the C010 lines of the whole generation and not those of the latest portion: 1 here, 2
    // after the next write, and 2 again in the 9900 line.
    EXPECT_EQ(epc.Bloco_C()->RegistroC010Count(), 1);
    estabelecimento("11444777000161");
    documento("2");
    epc.WriteBloco_C(false);
    EXPECT_EQ(epc.Bloco_C()->RegistroC010Count(), 2);
    const QStringList linhas = fecha();
    EXPECT_EQ(linhasC(linhas), (QStringList{"C001 0", "C010 11222333000181", "C100 1", "C010 11444777000161",
                                            "C100 2", "C990 6"}));
    EXPECT_TRUE(linhas.contains("|9900|C010|2|"));
    EXPECT_EQ(verificaArquivoEpc(bytes), QStringList());
}

TEST_F(PartesTest, ParteSemEstabelecimentoNovoEscreveSoOsDocumentosNovos) {
    estabelecimento("11222333000181");
    documento("1");
    epc.WriteBloco_C(false);
    EXPECT_EQ(epc.Bloco_C()->RegistroC001()->RegistroC010.Items(0)->RegistroC100.Count(), 0); // freed
    documento("2");
    documento("3");
    epc.WriteBloco_C(false);
    epc.WriteBloco_C(false); // nothing new
    const QStringList linhas = fecha();
    // The empty third portion adds nothing, not even a repeated C010: C001, C010, three C100 and
    // C990 make 6.
    EXPECT_EQ(linhasC(linhas),
              (QStringList{"C001 0", "C010 11222333000181", "C100 1", "C100 2", "C100 3", "C990 6"}));
    EXPECT_EQ(verificaArquivoEpc(bytes), QStringList());
}

TEST_F(PartesTest, DocumentosDoEstabelecimentoJaGravadoNaoSePerdemComUmNovo) {
    estabelecimento("11222333000181");
    documento("1");
    epc.WriteBloco_C(false);
    documento("2"); // still under the first establishment
    estabelecimento("11444777000161");
    documento("3");
    // Document 2 is still pending here, so closing must first write it under the old
    // establishment, then the new C010 and document 3.
    const QStringList linhas = fecha();
    EXPECT_EQ(linhasC(linhas), (QStringList{"C001 0", "C010 11222333000181", "C100 1", "C100 2",
                                            "C010 11444777000161", "C100 3", "C990 7"}));
    EXPECT_TRUE(linhas.contains("|9900|C100|3|"));
    EXPECT_EQ(verificaArquivoEpc(bytes), QStringList());
}

TEST_F(PartesTest, DocumentoSobEstabelecimentoJaEncerradoLevantaEmVezDeSumir) {
    estabelecimento("11222333000181");
    documento("1");
    estabelecimento("11444777000161");
    documento("2");
    epc.WriteBloco_C(false);
    // Put straight under the first establishment, whose place in the file is behind the second one.
    epc.Bloco_C()->RegistroC001()->RegistroC010.Items(0)->RegistroC100.New()->NUM_DOC = "9";
    try {
        epc.WriteBloco_C(false);
        // Ends the test at once, so the two checks after the catch run just when the exception has
        // come.
        FAIL() << "o documento sumiu sem aviso";
    } catch (const EOrtaSPEDException& e) {
        EXPECT_EQ(e.mensagem(),
                  QStringLiteral("Registros acrescentados ao estabelecimento 11222333000181 (C010) "
                                 "depois que o seguinte já foi gravado não podem mais entrar no "
                                 "arquivo!"));
    }
    // After the failed portion the generation cannot be completed: saving throws too, and no file
    // is left under the final name.
    EXPECT_THROW(epc.SaveFileTXT(), EOrtaSPEDException);
    EXPECT_FALSE(QFile::exists(epc.NomeArquivo()));
}

} // namespace
