// Block D documents after D100 (passenger tickets, communication bills and invoices) and a month with every
// block of the EFD ICMS/IPI file filled.
#include "BlocosTesteComum.h"
#include "EfdChecker.h"
#include "EfdFixture.h"

using ortaga::Currency;

using namespace ortaga::fiscal::sped;

using namespace ortaga::fiscal::sped::efd;
using namespace ortaga::fiscal::sped::efd::teste;

namespace {

class DOutrosTest : public EfdFixture {
protected:
    void prepara(TOrtaVersaoLeiauteSPEDFiscal versao, TOrtaIndPerfil perfil = pfPerfilB, int ano = 2024) {
        periodo(ano, 1);
        preencheEmpresa(efd, versao);
        efd.Bloco_0()->Registro0000()->IND_PERFIL = perfil;
        efd.Bloco_D()->RegistroD001New()->SetIND_MOV(imComDados);
    }
    QStringList avisosDosBlocos() const {
        QStringList r;
        for (const QString& a : avisos)
            if (!a.startsWith(QLatin1String("(0-")))
                r << a;
        return r;
    }
};

QStringList campos(const QString& linha) {
    QStringList c = linha.split(u'|');
    return c.size() >= 2 ? c.mid(1, c.size() - 2) : QStringList();
}

void passagens(TBloco_D* d) {
    TRegistroD300* r = d->RegistroD300New();
    r->COD_MOD = "13";
    r->SER = "1";
    r->NUM_DOC_INI = "1";
    r->NUM_DOC_FIN = "80";
    r->CST_ICMS = "000";
    r->CFOP = "5357";
    r->ALIQ_ICMS = R("12");
    r->DT_DOC = QDate(2024, 1, 3);
    r->VL_OPR = r->VL_SERV = r->VL_BC_ICMS = R("4000");
    r->VL_ICMS = R("480");
    d->RegistroD301New()->NUM_DOC_CANC = "7";
    d->RegistroD310New()->COD_MUN_ORIG = "3550308";
    TRegistroD350* e = d->RegistroD350New();
    e->COD_MOD = "2E";
    e->ECF_FAB = "BE99";
    TRegistroD355* z = d->RegistroD355New();
    z->DT_DOC = QDate(2024, 1, 4);
    z->CRO = 5;
    z->CRZ = 12;
    z->NUM_COO_FIN = 345;
    d->RegistroD360New()->VL_PIS = R("1.5");
    d->RegistroD365New()->COD_TOT_PAR = "T1200";
    TRegistroD370* m = d->RegistroD370New();
    m->COD_MUN_ORIG = "3550308";
    m->QTD_BILH = 42;
    d->RegistroD390New()->CFOP = "5357";
    TRegistroD400* a = d->RegistroD400New();
    a->COD_MOD = "13";
    a->COD_SIT = sdExtempRegular;
    a->NUM_DOC = "9";
    d->RegistroD410New()->NUM_DOC_INI = "1";
    d->RegistroD411New()->NUM_DOC_CANC = "2";
    d->RegistroD420New()->COD_MUN_ORIG = "3304557";
}

void comunicacao(TBloco_D* d) {
    TRegistroD500* c = d->RegistroD500New();
    c->IND_OPER = tpEntradaAquisicao;
    c->IND_EMIT = edTerceiros;
    c->COD_PART = "TEL";
    c->COD_MOD = "22";
    c->NUM_DOC = "5555";
    c->DT_DOC = c->DT_A_P = QDate(2024, 1, 15);
    c->VL_DOC = c->VL_SERV = R("199.9");
    c->TP_ASSINANTE = assComercialIndustrial;
    TRegistroD510* i = d->RegistroD510New();
    i->NUM_ITEM = "1";
    i->COD_ITEM = "PLANO";
    i->COD_CLASS = "0101";
    i->QTD = NumeroExato("1.0005");
    i->UNID = "UN";
    i->VL_ITEM = R("199.9");
    i->CST_ICMS = "090";
    i->CFOP = "1303";
    i->IND_REC = recTerceiroOutras;
    d->RegistroD530New()->IND_SERV = spOutros;
    TRegistroD590* a = d->RegistroD590New();
    a->CST_ICMS = "090";
    a->CFOP = "1303";
    a->VL_OPR = R("199.9");
    TRegistroD600* cons = d->RegistroD600New();
    cons->COD_MOD = "21";
    cons->COD_MUN = "3550308";
    cons->SER = "1";
    cons->SUB = 1;
    cons->COD_CONS = 1;
    cons->QTD_CONS = 300;
    TRegistroD610* ci = d->RegistroD610New();
    ci->COD_CLASS = 101;
    ci->QTD = NumeroExato("300");
    ci->CST_ICMS = "090";
    ci->CFOP = "5303";
    ci->ALIQ_ICMS = R("18");
    ci->VL_BC_ICMS = R("50");
    ci->VL_ICMS = R("9");
    ci->VL_COFINS = R("1.5");
    ci->COD_CTA = "3.1.01";
    d->RegistroD690New()->CFOP = "5303";
    TRegistroD695* m = d->RegistroD695New();
    m->COD_MOD = "21";
    m->NRO_ORD_INI = 1;
    m->NRO_ORD_FIN = 300;
    d->RegistroD696New()->CFOP = "5303";
    TRegistroD697* u = d->RegistroD697New();
    u->UF = "RJX";
    u->VL_ICMS = R("3");
}

void faturas(TBloco_D* d) {
    TRegistroD700* f = d->RegistroD700New();
    f->IND_OPER = tpSaidaPrestacao;
    f->COD_PART = "C1";
    f->COD_MOD = "62";
    f->SER = "1";
    f->NUM_DOC = "77";
    f->DT_DOC = QDate(2024, 1, 20);
    f->VL_DOC = f->VL_SERV = R("89.9");
    f->CHV_DOCe = "35240111222333000181620010000000771000000770";
    f->TIP_FAT = tfdeFaturamentoCentralizado;
    TRegistroD730* a = d->RegistroD730New();
    a->CST_ICMS = "000";
    a->CFOP = "5307";
    a->ALIQ_ICMS = R("25");
    d->RegistroD731New()->VL_FCP_OP = R("0.9");
    d->RegistroD735New()->COD_OBS = "OB1";
    d->RegistroD737New()->COD_AJ = "SP10000001";
    TRegistroD750* c = d->RegistroD750New();
    c->COD_MOD = "62";
    c->SER = "1";
    c->DT_DOC = QDate(2024, 1, 31);
    c->QTD_CONS = R("150");
    c->IND_PREPAGO = fpgPosPago;
    d->RegistroD760New()->CFOP = "5307";
    d->RegistroD761New()->VL_FCP_OP = R("1.1");
}

TEST_F(DOutrosTest, PassagensComunicacaoEFaturasIgualAoArquivoDeReferencia) {
    prepara(vlVersao117);
    TBloco_D* d = efd.Bloco_D();
    passagens(d);
    comunicacao(d);
    faturas(d);
    const QStringList linhas = gera();
    confereComReferencia(bytes, "bloco-d-outros.txt");
    EXPECT_EQ(campos(comRegistro(linhas, "D355").value(0)).mid(2, 3),
              QStringList({"005", "000012", "000345"}));
    EXPECT_EQ(campos(comRegistro(linhas, "D695").value(0)).value(3), QLatin1String("000000001"));
    EXPECT_EQ(campos(comRegistro(linhas, "D600").value(0)).value(3), QLatin1String("0001"));
    EXPECT_EQ(campos(comRegistro(linhas, "D697").value(0)).value(1), QLatin1String("RJ"));
    EXPECT_EQ(campos(comRegistro(linhas, "D510").value(0)).value(15), QLatin1String("9"));
    EXPECT_EQ(campos(comRegistro(linhas, "D530").value(0)).value(1), QLatin1String("9"));
    QStringList ordem;
    for (const QString& l : linhas)
        if (l.startsWith(QLatin1String("|D7")))
            ordem << l.mid(1, 4);
    EXPECT_EQ(ordem, QStringList({"D700", "D730", "D731", "D735", "D737", "D750", "D760", "D761"}));
    EXPECT_EQ(avisosDosBlocos(), QStringList());
    EXPECT_EQ(verificaArquivoEfd(bytes), QStringList());
}

TEST_F(DOutrosTest, ContaDeComunicacaoCanceladaSaiSemValores) {
    prepara(vlVersao117);
    TBloco_D* d = efd.Bloco_D();
    TRegistroD500* c = d->RegistroD500New();
    c->COD_SIT = sdDoctoDenegado;
    c->COD_MOD = "22";
    TRegistroD500* normal = d->RegistroD500New();
    normal->COD_MOD = "22";
    const QStringList l = comRegistro(gera(), "D500");
    EXPECT_EQ(l, QStringList({"|D500|0|0||22|04|||||||||||||||||||",
                              "|D500|0|0||22|00||||||0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||||||"}));
}

TEST_F(DOutrosTest, ConsolidacaoDeComunicacaoNoPerfilALevantaEVaziaNao) {
    prepara(vlVersao117, pfPerfilA);
    efd.Bloco_D()->RegistroD300New(); // other lists are not refused
    gera();
    EXPECT_EQ(verificaArquivoEfd(bytes), QStringList());

    TOrtaSPEDFiscal outro;
    outro.SetArquivo(dir.filePath("d600.txt"));
    outro.SetDT_INI(QDate(2024, 1, 1));
    outro.SetDT_FIN(QDate(2024, 1, 31));
    preencheEmpresa(outro, vlVersao117);
    outro.Bloco_D()->RegistroD001New()->SetIND_MOV(imComDados);
    outro.Bloco_D()->RegistroD600New();
    outro.Bloco_D()->RegistroD610New();
    try {
        outro.SaveFileTXT();
        ADD_FAILURE() << "D600 no perfil A";
    } catch (const EOrtaSPEDFiscalException& e) {
        EXPECT_EQ(e.mensagem(),
                  "O RegistroD600, não deve ser gerado em movimentações de entrada nem saída, no PerfilA");
    }
    EXPECT_FALSE(QFileInfo::exists(outro.NomeArquivo()));
}

TEST_F(DOutrosTest, FaturaEletronicaPelaVersaoDoLeiaute) {
    struct Caso {
        TOrtaVersaoLeiauteSPEDFiscal versao;
        int d700, d750; // fields with the code; 0: not written
        const char* finDoce;
    };
    for (const Caso& c :
         {Caso{vlVersao115, 0, 0, ""}, Caso{vlVersao117, 31, 16, ""}, Caso{vlVersao118, 32, 17, "0"}}) {
        TOrtaSPEDFiscal outro;
        outro.SetArquivo(dir.filePath("d700.txt"));
        outro.SetDT_INI(QDate(2024, 1, 1));
        outro.SetDT_FIN(QDate(2024, 1, 31));
        preencheEmpresa(outro, c.versao);
        QStringList erros;
        outro.SetOnError([&](const QString& m) {
            if (!m.startsWith(QLatin1String("(0-")))
                erros << m;
        });
        TBloco_D* d = outro.Bloco_D();
        d->RegistroD001New()->SetIND_MOV(imComDados);
        faturas(d);
        TRegistroD700* errada = d->RegistroD700New();
        errada->COD_MOD = "55";
        errada->COD_SIT = sdCancelado;
        outro.SaveFileTXT();
        const QByteArray arquivo = lerArquivo(outro.NomeArquivo());
        const QStringList linhas = linhasDe(arquivo);
        const QStringList d700 = comRegistro(linhas, "D700"), d750 = comRegistro(linhas, "D750");
        if (c.d700 == 0) {
            EXPECT_TRUE(d700.isEmpty() && d750.isEmpty()) << c.versao;
            EXPECT_EQ(d->RegistroD001()->RegistroD700.Count(), 0) << "limpo depois da geração";
            EXPECT_EQ(erros, QStringList());
        } else {
            ASSERT_EQ(d700.size(), 2) << c.versao;
            EXPECT_EQ(campos(d700[0]).size(), c.d700) << c.versao;
            EXPECT_EQ(campos(d750.value(0)).size(), c.d750) << c.versao;
            EXPECT_EQ(campos(d700[0]).value(22), QLatin1String(c.finDoce)) << c.versao;
            if (c.versao >= vlVersao118) {
                EXPECT_EQ(campos(d750.value(0)).mid(14), QStringList({"", "", ""}))
                    << "PIS, COFINS e DED vazios";
            } else {
                EXPECT_EQ(campos(d750.value(0)).mid(14), QStringList({"0,00", "0,00"}));
            }
            EXPECT_EQ(erros,
                      QStringList(
                          {"Registro D700: O código do modelo \"55\" não está na lista de valores válidos "
                           "\"[62]\"!",
                           "Registro D700: O código da situação do documento fiscal \"02\" não está na lista "
                           "de valores válidos \"[00, 08]\"!"}));
        }
        EXPECT_EQ(verificaArquivoEfd(arquivo), QStringList()) << c.versao;
    }
}

TEST_F(DOutrosTest, GanchosDoD510PorContaEFilhoSemPaiLevanta) {
    prepara(vlVersao117);
    TBloco_D* d = efd.Bloco_D();
    d->RegistroD500New();
    d->RegistroD510New();
    d->RegistroD500New();
    efd.EventsBloco_D()->SetOnBeforeWriteRegistroD510([](QString& l) { l = QStringLiteral("|D510|antes"); });
    efd.EventsBloco_D()->SetOnWriteRegistroD510([](QString& l) { l.clear(); });
    const QStringList linhas = gera();
    EXPECT_EQ(comRegistro(linhas, "D510"), QStringList({"|D510|antes|", "|D510|antes|"}));
    // The census counts the lines stored: the two hook lines, not the emptied item line.
    EXPECT_TRUE(linhas.contains("|9900|D510|2|"));
    EXPECT_EQ(verificaArquivoEfd(bytes).filter(QStringLiteral("D990")), QStringList());

    TBloco_D vazio;
    vazio.RegistroD350New();
    vazio.RegistroD355New();
    EXPECT_THROW(vazio.RegistroD370New(), ortaga::Erro);
    EXPECT_EQ(vazio.RegistroD001()->RegistroD350.Items(0)->RegistroD355.Items(0)->RegistroD365.Count(), 0);
}

// ---- every block at once

TEST_F(EfdFixture, MesComTodosOsBlocosPassaNaVerificacaoEstrutural) {
    periodo(2024, 1);
    preencheEmpresa(efd, vlVersao117);
    efd.Bloco_0()->Registro0000()->UF = "DF";
    efd.Bloco_0()->Registro0000()->IND_PERFIL = pfPerfilB;
    // B
    efd.Bloco_B()->RegistroB001New()->SetIND_MOV(imComDados);
    efd.Bloco_B()->RegistroB020New();
    efd.Bloco_B()->RegistroB025New();
    efd.Bloco_B()->RegistroB470New();
    // C
    TBloco_C* c = efd.Bloco_C();
    c->RegistroC001New()->SetIND_MOV(imComDados);
    c->RegistroC500New()->COD_MOD = "06";
    c->RegistroC590New();
    c->RegistroC800New();
    c->RegistroC810New();
    // D
    TBloco_D* d = efd.Bloco_D();
    d->RegistroD001New()->SetIND_MOV(imComDados);
    passagens(d);
    comunicacao(d);
    faturas(d);
    // G
    efd.Bloco_G()->RegistroG001New()->SetIND_MOV(imComDados);
    efd.Bloco_G()->RegistroG110New();
    efd.Bloco_G()->RegistroG125New()->NUM_PARC = 1;
    // K
    TBloco_K* k = efd.Bloco_K();
    k->RegistroK001New()->SetIND_MOV(imComDados);
    TRegistroK100* p = k->RegistroK100New();
    p->DT_INI = QDate(2024, 1, 1);
    p->DT_FIN = QDate(2024, 1, 31);
    k->RegistroK200New()->DT_EST = p->DT_FIN;
    // 1
    TBloco_1* b1 = efd.Bloco_1();
    b1->Registro1001New()->SetIND_MOV(imComDados);
    b1->Registro1600New();
    b1->Registro1800New();
    b1->Registro1900New();
    b1->Registro1910New();
    b1->Registro1920New();
    const QStringList linhas = gera();
    EXPECT_EQ(verificaArquivoEfd(bytes), QStringList());
    for (const char* bloco : {"B", "C", "D", "G", "K", "1"})
        EXPECT_TRUE(linhas.contains(QLatin1String("|") + QLatin1String(bloco) + QLatin1String("001|0|")))
            << bloco;
    EXPECT_EQ(comRegistro(linhas, "9999"), QStringList({QStringLiteral("|9999|%1|").arg(linhas.size())}));
}

} // namespace
