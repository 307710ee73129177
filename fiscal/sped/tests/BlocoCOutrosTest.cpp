// Block C documents other than C100 (consumer slips, fiscal printers, utility bills, consolidations, CF-e),
// block 1 from 1500 to 1980 and block B: reference files per register family, field lists by layout version
// and period, the content checks and the counts of the closers and of block 9.
#include "BlocosTesteComum.h"
#include "EfdChecker.h"
#include "EfdFixture.h"

#include <QRegularExpression>

using ortaga::Currency;

using namespace ortaga::fiscal::sped;

using namespace ortaga::fiscal::sped::efd;
using namespace ortaga::fiscal::sped::efd::teste;

namespace {

// Fixture whose defaults are SP and profile C, since under profile A the C300 and C600 families
// bring warnings that would fail the tests expecting none. A test calls prepara(), opens the
// block, adds registers parent first and then calls gera(); the checks read the returned lines,
// bytes and avisos.
class OutrosTest : public EfdFixture {
protected:
    void prepara(int ano, int mes, TOrtaVersaoLeiauteSPEDFiscal versao, const char* uf = "SP",
                 TOrtaIndPerfil perfil = pfPerfilC) {
        periodo(ano, mes);
        preencheEmpresa(efd, versao);
        // Both values are set after preencheEmpresa so that the arguments are the ones that stay.
        efd.Bloco_0()->Registro0000()->UF = uf;
        efd.Bloco_0()->Registro0000()->IND_PERFIL = perfil;
    }
    // Opens block C as having data and returns it, so a test calls it once, before the first
    // register.
    TBloco_C* blocoC() {
        efd.Bloco_C()->RegistroC001New()->SetIND_MOV(imComDados);
        return efd.Bloco_C();
    }
    TBloco_1* bloco1() {
        efd.Bloco_1()->Registro1001New()->SetIND_MOV(imComDados);
        return efd.Bloco_1();
    }
    // The warnings of the blocks written here (block 0 of these small files has its own).
    QStringList avisosDoBloco() const {
        // Warnings that carry no block prefix, such as the profile ones, stay in the result.
        QStringList r;
        for (const QString& a : avisos)
            if (!a.startsWith(QLatin1String("(0-")))
                r << a;
        return r;
    }
    // Fields of the i-th line of reg, counted from 0, with the code at index 0. For an absent line
    // the split gives one empty string, which is returned as is, so value() reads blank rather
    // than failing.
    QStringList campos(const QStringList& linhas, const char* reg, int i = 0) {
        QStringList c = comRegistro(linhas, reg).value(i).split(u'|');
        // "|A|B|" splits into "", "A", "B", "": keep the fields only.
        if (c.size() >= 2) {
            c.removeFirst();
            c.removeLast();
        }
        return c;
    }
};

// Fills the restitution fields shared by C330, C380, C430 and C480, which are all passed here
// through a TRegistroC330 pointer; what differs, such as CST_ICMS and CFOP, is set by the caller.
// The values need six decimals: 0.000005 would vanish at two, and 1.8 must come out padded as
// 1,800000.
void preencheRestituicao(TRegistroC330* r) {
    r->COD_MOT_REST_COMPL = "SP10090";
    r->QUANT_CONV = N("1.123456");
    r->UNID = "UN";
    r->VL_UNIT_CONV = N("10.654321");
    r->VL_UNIT_ICMS_NA_OPERACAO_CONV = N("1.8");
    r->VL_UNIT_ICMS_OP_CONV = N("1.800001");
    r->VL_UNIT_ICMS_OP_ESTOQUE_CONV = N("0.000005");
    r->VL_UNIT_ICMS_ST_ESTOQUE_CONV = N("2.5");
    r->VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV = N("0");
    r->VL_UNIT_ICMS_ST_CONV_REST = N("0.333333");
}

// ---- consumer slips (C300, C350)

TEST_F(OutrosTest, NotasDeConsumidorIgualAoArquivoDeReferencia) {
    prepara(2024, 1, vlVersao117);
    TBloco_C* c = blocoC();
    // The registers of this family are added in the order of their nesting, as a child needs its
    // parent to exist.
    TRegistroC300* r = c->RegistroC300New();
    r->COD_MOD = "02";
    r->SER = "D";
    r->SUB = "1";
    r->NUM_DOC_INI = "100";
    r->NUM_DOC_FIN = "150";
    r->DT_DOC = QDate(2024, 1, 12);
    r->VL_DOC = R("1250.5");
    c->RegistroC310New()->NUM_DOC_CANC = "120";
    TRegistroC320* a = c->RegistroC320New();
    a->CST_ICMS = "000";
    a->CFOP = "5102";
    a->ALIQ_ICMS = R("18");
    // 18% of 1250.50 is 225.09, so the amounts agree with each other.
    a->VL_OPR = a->VL_BC_ICMS = R("1250.5");
    a->VL_ICMS = R("225.09");
    TRegistroC321* i = c->RegistroC321New();
    i->COD_ITEM = "1";
    i->QTD = N("3.1255");
    i->UNID = "KG";
    i->VL_ITEM = R("1250.5");
    preencheRestituicao(c->RegistroC330New());

    TRegistroC350* n = c->RegistroC350New();
    n->SER = "1";
    n->NUM_DOC = "77";
    n->DT_DOC = QDate(2024, 1, 13);
    n->CNPJ_CPF = "12345678909";
    n->VL_MERC = n->VL_DOC = R("10");
    TRegistroC370* ni = c->RegistroC370New();
    ni->NUM_ITEM = "1";
    ni->COD_ITEM = "2";
    ni->QTD = N("1");
    ni->UNID = "UN";
    ni->VL_ITEM = R("10");
    TRegistroC380* rc = c->RegistroC380New();
    preencheRestituicao(rc);
    rc->CST_ICMS = "060";
    rc->CFOP = "5405";
    TRegistroC390* na = c->RegistroC390New();
    na->CST_ICMS = "60";
    na->CFOP = "5405";
    na->VL_OPR = R("10");
    const QStringList linhas = gera();
    confereComReferencia(bytes, "bloco-c-consumidor.txt");
    // Six decimals of the restitution values reach the file (the money mask would round them to two).
    EXPECT_EQ(campos(linhas, "C330").mid(2, 7),
              QStringList({"1,123456", "UN", "10,654321", "1,800000", "1,800001", "0,000005", "2,500000"}));
    // campos() keeps the code, so 16 means fifteen data fields.
    EXPECT_EQ(campos(linhas, "C380").size(), 16);
    EXPECT_EQ(avisosDoBloco(), QStringList());
    EXPECT_EQ(verificaArquivoEfd(bytes), QStringList());
    // Generation empties these lists of the block while C001 itself stays readable.
    EXPECT_TRUE(c->RegistroC001()->RegistroC300.IsEmpty() && c->RegistroC001()->RegistroC350.IsEmpty());
}

TEST_F(OutrosTest, FilhosDoC300SemPaiNomeiamONivelQueFalta) {
    prepara(2024, 1, vlVersao117);
    TBloco_C* c = blocoC();
    // Runs one creation and gives back the text of its ortaga::Erro, or a fixed phrase if nothing
    // was thrown, so a missing exception shows up as a text mismatch.
    const auto mensagem = [](auto&& criar) -> QString {
        try {
            criar();
        } catch (const ortaga::Erro& e) {
            return e.mensagem();
        }
        return QStringLiteral("(nada levantado)");
    };
    EXPECT_EQ(mensagem([&] { c->RegistroC310New(); }),
              "O registro C310 deve ser filho do registro C300, e não existe nenhum C300 pai!");
    EXPECT_EQ(
        mensagem([&] { c->RegistroC321New(); }),
        "O registro C321 deve ser filho de um registro C320 filho de um registro C300, e não existe nenhum "
        "C300 pai!");
    EXPECT_EQ(
        mensagem([&] { c->RegistroC330New(); }),
        "O registro C330 deve ser filho de um registro C321 filho de um registro C320 filho de um registro "
        "C300, e não existe nenhum C300 pai!");
    // With a C300 in place the same C330 call must name C320, and once that exists, C321: the
    // message names the highest level that is absent.
    c->RegistroC300New();
    EXPECT_EQ(
        mensagem([&] { c->RegistroC330New(); }),
        "O registro C330 deve ser filho do registro C321 filho de um registro C320, e não existe nenhum C320 "
        "pai!");
    c->RegistroC320New();
    EXPECT_EQ(mensagem([&] { c->RegistroC330New(); }),
              "O registro C330 deve ser filho do registro C321, e não existe nenhum C321 pai!");
    // Here just the exception matters, not its wording.
    EXPECT_NE(mensagem([&] { c->registroC480New(); }), QStringLiteral("(nada levantado)"));
    // None of the failed calls above may leave a C321 behind.
    EXPECT_EQ(c->RegistroC001()->RegistroC300.Items(0)->RegistroC320.Items(0)->RegistroC321.Count(), 0);
}

TEST_F(OutrosTest, ChecagensDePerfilAvisamUmaVezPorListaEGravamMesmoAssim) {
    prepara(2024, 1, vlVersao117, "SP", pfPerfilA);
    TBloco_C* c = blocoC();
    // Two C300, each with its own C310 list: C300 warns once for the single list of two, C310
    // twice for two lists of one. With one warning each for C600 and C690 that makes five.
    for (int n = 0; n < 2; ++n) {
        c->RegistroC300New();
        c->RegistroC310New();
    }
    c->RegistroC600New();
    c->RegistroC690New();
    const QStringList linhas = gera();
    // The warnings don't hold the registers back.
    EXPECT_EQ(comRegistro(linhas, "C300").size(), 2);
    EXPECT_EQ(comRegistro(linhas, "C690").size(), 1);
    EXPECT_EQ(
        avisos,
        QStringList(
            {"O RegistroC300, não deve ser gerado em movimentações de saída, no PerfilA, conforme ATO COTEPE "
             "09/08",
             "O RegistroC310, não deve ser gerado em movimentações de saída, no PerfilA, conforme ATO COTEPE "
             "09/08",
             "O RegistroC310, não deve ser gerado em movimentações de saída, no PerfilA, conforme ATO COTEPE "
             "09/08",
             "O RegistroC600, não deve ser gerado em movimentações de entrada nem saída, no PerfilA , "
             "conforme "
             "ATO COTEPE 09/08",
             "O RegistroC690, não deve ser gerado em movimentações de entrada nem saída, no PerfilA , "
             "conforme "
             "ATO COTEPE 09/08"}));
}

TEST_F(OutrosTest, QuantidadeConvertidaDoC181ComSeisCasas) {
    prepara(2024, 1, vlVersao117, "SP", pfPerfilA);
    TBloco_C* c = blocoC();
    // The C100 and the C170 come first to give the C181 its parents.
    TRegistroC100* d = c->RegistroC100New();
    d->COD_MOD = "55";
    d->CHV_NFE = "35240111222333000181550010000000011000000010";
    c->RegistroC170New()->NUM_ITEM = "1";
    TRegistroC181* r = c->RegistroC181New();
    r->COD_MOT_REST_COMPL = "SP10090";
    r->QUANT_CONV = N("2.123456");
    const QStringList linhas = gera();
    // Index 2 is QUANT_CONV, after the code and COD_MOT_REST_COMPL; a format with two decimals
    // would cut it to 2,12.
    EXPECT_EQ(campos(linhas, "C181").value(2), QLatin1String("2,123456"));
}

// ---- fiscal printers (C400, C495)

TRegistroC405* reducaoZ(TBloco_C* c) {
    // Adds a C400 with one C405 under it, the base for the slip registers that the tests add next.
    // The C405 date is fixed in September 2013 whatever the period of the file, and NUM_COO_FIN
    // has three digits, so the padding width is visible in the output.
    TRegistroC400* e = c->RegistroC400New();
    e->COD_MOD = "2D";
    e->ECF_MOD = "ECF-IF";
    e->ECF_FAB = "BE0123456789";
    e->ECF_CX = "001";
    TRegistroC405* z = c->RegistroC405New();
    z->DT_DOC = QDate(2013, 9, 30);
    z->CRO = 1;
    z->CRZ = 45;
    z->NUM_COO_FIN = 123;
    z->GT_FIN = R("100000");
    z->VL_BRT = R("500");
    return z;
}

// C465 is created before C470 and C480 yet must be written after them; the order list below pins
// this down, and also that C430 stays under the first C420.
TEST_F(OutrosTest, EmissorDeCupomIgualAoArquivoDeReferenciaComItensAntesDoCfe) {
    prepara(2024, 1, vlVersao117);
    // Registers item 10 in 0200, because a C425 item without an entry there raises a warning and
    // this test expects none.
    TRegistro0200* item = efd.Bloco_0()->Registro0200New();
    item->COD_ITEM = "10";
    item->DESCR_ITEM = "Arroz 5 kg";
    item->UNID_INV = "UN";
    efd.Bloco_0()->Registro0001New()->SetIND_MOV(imComDados);
    TBloco_C* c = blocoC();
    reducaoZ(c);
    c->RegistroC410New()->VL_PIS = R("1.65");
    TRegistroC420* t = c->RegistroC420New();
    t->COD_TOT_PAR = "T1800";
    t->VLR_ACUM_TOT = R("500");
    t->NR_TOT = 1;
    TRegistroC425* i = c->RegistroC425New();
    i->COD_ITEM = "10";
    i->QTD = N("2");
    i->UNID = "UN";
    i->VL_ITEM = R("50");
    TRegistroC430* r430 = c->RegistroC430New();
    preencheRestituicao(r430);
    r430->CST_ICMS = "060";
    r430->CFOP = "5405";
    c->RegistroC420New()->COD_TOT_PAR = "Can-T"; // NR_TOT zero: empty field
    TRegistroC460* cupom = c->RegistroC460New();
    cupom->COD_MOD = "2D";
    cupom->NUM_DOC = "4567";
    cupom->DT_DOC = QDate(2024, 1, 5);
    cupom->VL_DOC = R("50");
    c->RegistroC465New()->CHV_CFE = "35240111222333000181590000000000010000000010";
    TRegistroC470* ci = c->registroC470New();
    ci->COD_ITEM = "10";
    ci->QTD = N("2");
    ci->UNID = "UN";
    ci->VL_ITEM = R("50");
    ci->CST_ICMS = "000";
    ci->CFOP = "5102";
    ci->ALIQ_ICMS = R("18");
    TRegistroC480* r480 = c->registroC480New();
    preencheRestituicao(r480);
    r480->CST_ICMS = "060";
    r480->CFOP = "5405";
    TRegistroC490* a = c->RegistroC490New();
    a->CST_ICMS = "000";
    a->CFOP = "5102";
    a->ALIQ_ICMS = R("18");
    a->VL_OPR = R("50");
    TRegistroC495* resumo = c->RegistroC495New();
    resumo->ALIQ_ICMS = R("18");
    resumo->COD_ITEM = "10";
    resumo->QTD = N("2");
    resumo->UNID = "UN";
    resumo->VL_ITEM = R("50");
    const QStringList linhas = gera();
    confereComReferencia(bytes, "bloco-c-ecf.txt");

    QStringList ordem;
    for (const QString& l : linhas)
        if (l.startsWith(QLatin1String("|C4")))
            ordem << l.mid(1, 4);
    EXPECT_EQ(ordem, QStringList({"C400", "C405", "C410", "C420", "C425", "C430", "C420", "C460", "C470",
                                  "C480", "C465", "C490", "C495"}));
    EXPECT_EQ(avisosDoBloco(), QStringList());
    EXPECT_EQ(verificaArquivoEfd(bytes), QStringList());
}

// The width follows the period: six digits in September 2013 and nine in October, with the version
// held at vlVersao107 so that the date alone makes the difference.
TEST_F(OutrosTest, NumerosDoEmissorDeCupomComSeisOuNoveDigitosPeloPeriodo) {
    struct Caso {
        int mes;
        const char* coo;
        const char* cupom;
    };
    for (const Caso& caso : {Caso{9, "000123", "004567"}, Caso{10, "000000123", "000004567"}}) {
        TOrtaSPEDFiscal outro;
        outro.SetArquivo(dir.filePath("ecf.txt"));
        outro.SetDT_INI(QDate(2013, caso.mes, 1));
        // September has 30 days and October 31, so the last day is computed.
        outro.SetDT_FIN(QDate(2013, caso.mes, QDate(2013, caso.mes, 1).daysInMonth()));
        preencheEmpresa(outro, vlVersao107);
        outro.Bloco_0()->Registro0000()->IND_PERFIL = pfPerfilC;
        outro.Bloco_C()->RegistroC001New()->SetIND_MOV(imComDados);
        reducaoZ(outro.Bloco_C());
        outro.Bloco_C()->RegistroC460New()->NUM_DOC = "4567";
        outro.SaveFileTXT();
        const QStringList linhas = linhasDe(lerArquivo(outro.NomeArquivo()));
        // The split keeps the empty piece before the first bar, so the code is at 1 and
        // NUM_COO_FIN at 5, one higher than in campos(). NUM_DOC of the C460 is likewise at 4.
        EXPECT_EQ(comRegistro(linhas, "C405").value(0).split(u'|').value(5), QLatin1String(caso.coo))
            << caso.mes;
        EXPECT_EQ(comRegistro(linhas, "C460").value(0).split(u'|').value(4), QLatin1String(caso.cupom))
            << caso.mes;
    }
}

TEST_F(OutrosTest, ItemDoEmissorSemCadastroEResumoNaBahiaAvisam) {
    prepara(2014, 1, vlVersao108, "BA");
    TBloco_C* c = blocoC();
    reducaoZ(c);
    c->RegistroC420New();
    // This item has no 0200 entry. The quote inside the code must come through unchanged in the
    // warning.
    c->RegistroC425New()->COD_ITEM = "X\"9";
    // In BA in January 2014 a C495 draws the second warning; in the SP test above the same
    // register gives none.
    c->RegistroC495New();
    gera();
    EXPECT_EQ(
        avisosDoBloco(),
        QStringList({"(C-C425) ITENS: O código do item \"X\"9\" não existe no registro 0200!",
                     "A partir de 01/01/2014, os contribuintes situados na Bahia obrigados a este registro "
                     "devem apresentar o registro C425."}));
}

// ---- utility bills (C500, C600) and consolidations (C700)

TRegistroC500* contaDeLuz(TBloco_C* c) {
    // Electricity bill received from a third party in model 66, the base for several tests that
    // change a few of its fields. FIN_DOCe is written for this model but not for 06, while
    // IND_DEST needs an outgoing bill. The layout version decides how many of these fields reach
    // the file.
    TRegistroC500* r = c->RegistroC500New();
    r->IND_OPER = tpEntradaAquisicao;
    r->IND_EMIT = edTerceiros;
    r->COD_PART = "ENEL";
    r->COD_MOD = "66";
    r->COD_CONS = "01";
    r->SER = "1";
    r->NUM_DOC = "98765";
    r->DT_DOC = r->DT_E_S = QDate(2024, 1, 20);
    r->VL_DOC = r->VL_FORN = R("345.67");
    r->VL_BC_ICMS = R("345.67");
    r->VL_ICMS = R("62.22");
    r->TP_LIGACAO = tlTrifasico;
    r->COD_GRUPO_TENSAO = gtB3;
    r->CHV_DOCe = "35240161695227000193660010000987651000987650";
    r->FIN_DOCe = fedcNormal;
    r->IND_DEST = iedaNaoContribuinte; // an entry: not written
    r->COD_MUN_DEST = "3550308";
    r->COD_CTA = "3.1.1";
    r->ENER_INJET = N("12.5");
    return r;
}

TEST_F(OutrosTest, ContasDeConsumoEConsolidacoesIgualAoArquivoDeReferencia) {
    prepara(2024, 1, vlVersao117);
    TBloco_C* c = blocoC();
    // Three separate trees follow, each with its parent first: C500 with its item and totals, C600
    // with C601, C610 and C690, and C700 with C790 and C791.
    contaDeLuz(c);
    TRegistroC510* i = c->RegistroC510New();
    i->NUM_ITEM = "1";
    i->COD_ITEM = "KWH";
    i->COD_CLASS = "0601";
    i->QTD = N("350.125");
    i->UNID = "KWH";
    i->VL_ITEM = R("345.67");
    i->CST_ICMS = "000";
    i->CFOP = "1253";
    i->IND_REC = trTerceiro;
    TRegistroC590* a = c->RegistroC590New();
    a->CST_ICMS = "000";
    a->CFOP = "1253";
    a->ALIQ_ICMS = R("18");
    a->VL_OPR = R("345.67");
    c->RegistroC591New()->VL_FCP_OP = R("6.91");
    c->RegistroC595New()->COD_OBS = "OB1";
    c->RegistroC597New()->COD_AJ = "SP10000001";

    TRegistroC600* cons = c->RegistroC600New();
    cons->COD_MOD = "06";
    cons->COD_MUN = "3550308";
    cons->SER = "1";
    cons->COD_CONS = "01";
    cons->QTD_CONS = 120;
    cons->QTD_CANC = 2;
    cons->DT_DOC = QDate(2024, 1, 31);
    cons->VL_DOC = R("15000");
    cons->CONS = 98000;
    c->RegistroC601New()->NUM_DOC_CANC = "5";
    TRegistroC610* ci = c->RegistroC610New();
    ci->COD_CLASS = "0101";
    ci->COD_ITEM = "KWH";
    ci->QTD = N("98000.125");
    ci->UNID = "KWH";
    c->RegistroC690New()->CFOP = "5258";

    TRegistroC700* m = c->RegistroC700New();
    m->COD_MOD = "06";
    m->SER = "1";
    m->NRO_ORD_INI = 1;
    m->NRO_ORD_FIN = 120;
    m->DT_DOC_INI = QDate(2024, 1, 1);
    m->DT_DOC_FIN = QDate(2024, 1, 31);
    m->NOM_MEST = "SP1111222233340601U24N01M.001";
    m->CHV_COD_DIG = "0123456789abcdef0123456789abcdef";
    c->RegistroC790New()->CFOP = "5258";
    c->registroC791New()->UF = "RJ";
    const QStringList linhas = gera();
    confereComReferencia(bytes, "bloco-c-contas.txt");
    EXPECT_EQ(campos(linhas, "C610").value(3), QLatin1String("98000,125")) << "quantidade com três casas";
    // The count includes the code, so C690 has ten data fields.
    EXPECT_EQ(campos(linhas, "C690").size(), 11);
    EXPECT_EQ(avisosDoBloco(), QStringList());
    EXPECT_EQ(verificaArquivoEfd(bytes), QStringList());
}

// The period stays at January 2024 while the version changes, so the differences in length come
// from the version alone. The counts include the code: 27 fields end at COD_GRUPO_TENSAO, written
// as 12 for gtB3, 33 end at COD_CTA, and 40 end at OUTRAS_DED, left blank.
TEST_F(OutrosTest, ContaDeConsumoTerminaNoUltimoCampoDaVersao) {
    struct Caso {
        TOrtaVersaoLeiauteSPEDFiscal versao;
        int campos;
        const char* ultimo;
    };
    for (const Caso& caso : {Caso{vlVersao112, 27, "12"}, Caso{vlVersao114, 33, "3.1.1"},
                             Caso{vlVersao115, 40, ""}, Caso{vlVersao117, 40, ""}}) {
        TOrtaSPEDFiscal outro;
        outro.SetArquivo(dir.filePath("c500.txt"));
        outro.SetDT_INI(QDate(2024, 1, 1));
        outro.SetDT_FIN(QDate(2024, 1, 31));
        preencheEmpresa(outro, caso.versao);
        outro.Bloco_C()->RegistroC001New()->SetIND_MOV(imComDados);
        // An unset OUTRAS_DED must leave an empty last field, not drop it, so ENER_INJET stays
        // next to last.
        contaDeLuz(outro.Bloco_C())->OUTRAS_DED = std::nullopt;
        outro.SaveFileTXT();
        const QByteArray arquivo = lerArquivo(outro.NomeArquivo());
        QStringList c = comRegistro(linhasDe(arquivo), "C500").value(0).split(u'|');
        // Drops the empty pieces outside the first and last bars.
        c = c.mid(1, c.size() - 2);
        EXPECT_EQ(c.size(), caso.campos) << caso.versao;
        EXPECT_EQ(c.value(caso.campos - 1), QLatin1String(caso.ultimo)) << caso.versao;
        if (caso.versao >= vlVersao115) {
            EXPECT_EQ(c.value(caso.campos - 2), QLatin1String("12,50")) << "ENER_INJET antes de OUTRAS_DED";
        }
        EXPECT_EQ(verificaArquivoEfd(arquivo), QStringList()) << caso.versao;
    }
}

TEST_F(OutrosTest, CodigosDaContaDeConsumoEModeloForaDaLista) {
    prepara(2024, 1, vlVersao117);
    TBloco_C* c = blocoC();
    // Three bills, written in this order, so index 0 below is the model 06 entry and index 1 the
    // outgoing model 66.
    TRegistroC500* energia = contaDeLuz(c);
    energia->COD_MOD = "06";
    energia->TP_LIGACAO = tlNenhum;
    energia->COD_GRUPO_TENSAO = gtNenhum;
    TRegistroC500* saida = contaDeLuz(c);
    saida->IND_OPER = tpSaidaPrestacao;
    saida->IND_DEST = iedaContribuinteIsentoInscricaoCadastroICMS;
    TRegistroC500* nfe = contaDeLuz(c);
    // Model 55 isn't in the list for C500; it earns the one warning but its line is still written.
    nfe->COD_MOD = "55";
    const QStringList linhas = gera();
    const QStringList m06 = campos(linhas, "C500", 0), m66 = campos(linhas, "C500", 1);
    EXPECT_EQ(m06.value(25), QString()) << "TP_LIGACAO sem tipo";
    EXPECT_EQ(m06.value(26), QString()) << "COD_GRUPO_TENSAO sem grupo";
    EXPECT_EQ(m06.value(28), QString()) << "FIN_DOCe só no modelo 66";
    EXPECT_EQ(m06.value(30), QString()) << "IND_DEST de entrada";
    EXPECT_EQ(m66.value(28), QLatin1String("1"));
    // The recipient code appears now that the bill is outgoing; the same field is blank in the
    // model 06 entry.
    EXPECT_EQ(m66.value(30), QLatin1String("2"));
    EXPECT_EQ(comRegistro(linhas, "C500").size(), 3) << "o modelo fora da lista é gravado";
    EXPECT_EQ(avisos, QStringList({"Registro C500 : O código do modelo \"55\" não está na lista de valores "
                                   "válidos \"[06, 28, 29, 66]\" !"}));
}

// ---- CF-e (C800, C860)

TEST_F(OutrosTest, CupomFiscalEletronicoIgualAoArquivoDeReferencia) {
    prepara(2024, 1, vlVersao117);
    TBloco_C* c = blocoC();
    // The first slip is valid and brings its item, totals and notes; the second is cancelled and
    // has none.
    TRegistroC800* cfe = c->RegistroC800New();
    cfe->COD_MOD = "59";
    cfe->NUM_CFE = "1234";
    cfe->DT_DOC = QDate(2024, 1, 8);
    cfe->VL_CFE = cfe->VL_MERC = R("19.9");
    cfe->VL_PIS = N("0.33");
    cfe->NR_SAT = "900001234";
    cfe->CHV_CFE = "35240111222333000181590009000012340000012341";
    cfe->VL_ICMS = R("3.58");
    TRegistroC810* i = c->RegistroC810New();
    i->NUM_ITEM = "1";
    i->COD_ITEM = "10";
    i->QTD = N("1.23456");
    i->UNID = "KG";
    i->VL_ITEM = R("19.9");
    i->CST_ICMS = "060";
    i->CFOP = "5405";
    // C815 is a part of the C810 and not a list, so its fields are filled directly without a New
    // call; C880 works the same way inside C870.
    i->RegistroC815.COD_MOT_REST_COMPL = "SP10090";
    i->RegistroC815.QUANT_CONV = N("1.234567");
    i->RegistroC815.VL_UNIT_CONV = N("16.119");
    i->RegistroC815.VL_UNIT_ICMS_OP_CONV = N("2.901420");
    TRegistroC850* a = c->RegistroC850New();
    a->CST_ICMS = "060";
    a->CFOP = "5405";
    a->VL_OPR = R("19.9");
    c->RegistroC855New()->COD_OBS = "OB1";
    c->RegistroC857New()->COD_AJ = "SP10000001";

    TRegistroC800* cancelado = c->RegistroC800New();
    cancelado->COD_MOD = "59";
    cancelado->COD_SIT = sdCancelado;
    cancelado->NUM_CFE = "1235";
    cancelado->DT_DOC = QDate(2024, 1, 8);
    // Filled although the slip is cancelled: these amounts must not reach the file, as the
    // expected line below shows.
    cancelado->VL_PIS = cancelado->VL_COFINS = N("0.5");
    cancelado->VL_PIS_ST = N("0");
    cancelado->NR_SAT = "900001234";
    TRegistroC860* eq = c->RegistroC860New();
    eq->COD_MOD = "59";
    eq->NR_SAT = "900001234";
    eq->DT_DOC = QDate(2024, 1, 8);
    eq->DOC_INI = "1234";
    eq->DOC_FIN = "1235";
    // This C870 is created on the list of its C860, not through the block as the others are.
    TRegistroC870* ei = eq->RegistroC870.New();
    ei->COD_ITEM = "10";
    ei->QTD = N("1.23456");
    ei->UNID = "KG";
    ei->CST_ICMS = "060";
    ei->CFOP = "5405";
    ei->RegistroC880.QUANT_CONV = N("1.234567");
    c->RegistroC890New()->CFOP = "5405";
    c->RegistroC895New()->COD_OBS = "OB2";
    c->RegistroC897New()->COD_AJ = "SP10000002";
    const QStringList linhas = gera();
    confereComReferencia(bytes, "bloco-c-cfe.txt");
    // Of the cancelled slip remain the model, status 02, the number padded to six digits, the date
    // and the SAT number; its amounts are blank.
    EXPECT_EQ(comRegistro(linhas, "C800").value(1),
              QStringLiteral("|C800|59|02|001235|08012024|||||900001234||||||||"));
    EXPECT_EQ(campos(linhas, "C810").value(3), QLatin1String("1,23456"));
    EXPECT_EQ(avisosDoBloco(), QStringList());
    EXPECT_EQ(verificaArquivoEfd(bytes), QStringList());
}

TEST_F(OutrosTest, CupomCanceladoFicaComPisECofinsNulos) {
    prepara(2024, 1, vlVersao117);
    TBloco_C* c = blocoC();
    // Denied status, written as 04, with the four PIS and COFINS values set. Those four come out
    // blank, but the ICMS of 10 is still written, so the status does not blank an amount just for
    // being filled in.
    TRegistroC800* cancelado = c->RegistroC800New();
    cancelado->COD_MOD = "59";
    cancelado->COD_SIT = sdDoctoDenegado;
    cancelado->NUM_CFE = "77";
    cancelado->NR_SAT = "900001234";
    cancelado->DT_DOC = QDate(2024, 1, 3);
    cancelado->VL_PIS = cancelado->VL_COFINS = cancelado->VL_PIS_ST = cancelado->VL_COFINS_ST = N("1");
    cancelado->VL_ICMS = R("10");
    // A valid slip for contrast: its unset money amounts come out as 0,00, whereas PIS and COFINS,
    // which can be null, stay blank.
    TRegistroC800* normal = c->RegistroC800New();
    normal->COD_MOD = "59";
    normal->NUM_CFE = "78";
    normal->NR_SAT = "900001234";
    const QStringList linhas = gera();
    EXPECT_EQ(comRegistro(linhas, "C800"),
              QStringList({"|C800|59|04|000077|03012024|||||900001234|||||10,00|||",
                           "|C800|59|00|000078||0,00||||900001234||0,00|0,00|0,00|0,00|||"}));
    // The written list keeps its registers for the next batch: the blank rule left its mark on them.
    EXPECT_FALSE(cancelado->VL_PIS || cancelado->VL_COFINS || cancelado->VL_PIS_ST ||
                 cancelado->VL_COFINS_ST);
}

TEST_F(OutrosTest, ObservacoesDoCfeSoAPartirDaVersaoQueAsTraz) {
    // vlVersao115 and vlVersao116 sit on either side of the change. The registers are created in
    // both, so with the older one the writer has to leave them out of the lines and the 9900
    // census alike.
    for (TOrtaVersaoLeiauteSPEDFiscal v : {vlVersao115, vlVersao116}) {
        TOrtaSPEDFiscal outro;
        outro.SetArquivo(dir.filePath("c855.txt"));
        outro.SetDT_INI(QDate(2024, 1, 1));
        outro.SetDT_FIN(QDate(2024, 1, 31));
        preencheEmpresa(outro, v);
        TBloco_C* c = outro.Bloco_C();
        c->RegistroC001New()->SetIND_MOV(imComDados);
        c->RegistroC800New();
        c->RegistroC855New();
        c->RegistroC857New();
        c->RegistroC860New();
        c->RegistroC895New();
        c->RegistroC897New();
        outro.SaveFileTXT();
        const int esperado = v >= vlVersao116 ? 1 : 0;
        const QByteArray arquivo = lerArquivo(outro.NomeArquivo());
        const QStringList linhas = linhasDe(arquivo);
        for (const char* reg : {"C855", "C857", "C895", "C897"}) {
            EXPECT_EQ(comRegistro(linhas, reg).size(), esperado) << reg << " " << v;
            EXPECT_EQ(comRegistro(linhas, "9900").filter(QStringLiteral("|%1|").arg(reg)).size(), esperado)
                << reg << " " << v;
        }
        EXPECT_EQ(verificaArquivoEfd(arquivo), QStringList()) << v;
    }
}

TEST_F(OutrosTest, GanchosDeC465C470C510EntramNasContagens) {
    prepara(2024, 1, vlVersao117);
    TBloco_C* c = blocoC();
    reducaoZ(c);
    c->RegistroC460New();
    c->registroC470New();
    contaDeLuz(c); // no C510: the list hooks run all the same
    // The hooks receive the text to be written by reference and can add, change or empty it. The
    // lines set here have no closing bar; the writer supplies it, as |C470|antes| below shows.
    TEventsBloco_C* ev = efd.EventsBloco_C();
    ev->SetOnBeforeWriteRegistroC470([](QString& l) { l = QStringLiteral("|C470|antes"); });
    ev->SetOnWriteRegistroC470([](QString& l) { l.clear(); }); // the item's own line is dropped
    // No C465 was created, yet this line reaches the file and has to be counted.
    ev->SetOnAfterWriteRegistroC465([](QString& l) { l = QStringLiteral("|C465|depois"); });
    ev->SetOnBeforeWriteRegistroC510([](QString& l) { l = QStringLiteral("|C510|antes"); });
    ev->SetOnWriteRegistroC460([](QString& l) { l.replace(QLatin1String("|2D|"), QLatin1String("|2E|")); });
    efd.SetOnError([](const QString&) {});
    const QStringList linhas = gera();
    EXPECT_EQ(comRegistro(linhas, "C470"), QStringList({"|C470|antes|"}));
    EXPECT_EQ(comRegistro(linhas, "C465"), QStringList({"|C465|depois|"}));
    EXPECT_EQ(comRegistro(linhas, "C510"), QStringList({"|C510|antes|"}));
    // One C470 in the census: the line from the hook counts and the emptied one does not.
    EXPECT_EQ(comRegistro(linhas, "9900").filter(QStringLiteral("|C470|")), QStringList({"|9900|C470|1|"}));
    // The expected count is taken from the file itself: the lines that start with |C, the C990
    // included.
    EXPECT_EQ(comRegistro(linhas, "C990"),
              QStringList({QStringLiteral("|C990|%1|")
                               .arg(linhas.filter(QRegularExpression(QStringLiteral("^\\|C"))).size())}));
    const QStringList erros = verificaArquivoEfd(bytes);
    // The hook lines have their own shapes; what matters here is that every count agrees with the file.
    for (const QString& e : erros)
        EXPECT_TRUE(e.contains(QLatin1String("campos"))) << e.toStdString();
}

} // namespace
