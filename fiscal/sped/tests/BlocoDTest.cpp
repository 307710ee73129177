// Block D of the EFD ICMS/IPI file: the transport documents (D100 and its tree), their codes by period,
// the hooks of D100 and D110, the overridable writers and the counts of block 9.
#include "BlocosTesteComum.h"
#include "EfdChecker.h"
#include "EfdFixture.h"

#include <QRegularExpression>

using ortaga::Currency;

using namespace ortaga::fiscal::sped;

using namespace ortaga::fiscal::sped::efd;
using namespace ortaga::fiscal::sped::efd::teste;

namespace {

// A block written on its own, as the component sets it up.
struct BlocoAvulso {
    explicit BlocoAvulso(QDate ini = QDate(2024, 1, 1)) {
        d.SetDelimitador("|");
        d.SetCurMascara("#0.00");
        d.SetTrimString(true);
        d.FixaSeparadores(u',', u'.');
        d.SetDT_INI(ini);
    }
    QStringList escreve() {
        d.WriteRegistroD001();
        d.WriteRegistroD990();
        return d.Conteudo().toStringList();
    }
    TBloco_D d;
};

// A road transport document of 2024 with one item in two municipalities and its analytic total.
TRegistroD100* conhecimento(TBloco_D& d, TOrtaCodSit sit = sdRegular) {
    TRegistroD100* r = d.RegistroD100New();
    r->IND_OPER = tpSaidaPrestacao;
    r->COD_PART = "7";
    r->COD_MOD = "57";
    r->COD_SIT = sit;
    r->SER = "1";
    r->NUM_DOC = "123";
    r->CHV_CTE = "35240111222333000181570010000001231000001230";
    r->DT_DOC = r->DT_A_P = QDate(2024, 1, 5);
    r->TP_CT_e = "0";
    r->VL_DOC = r->VL_SERV = r->VL_BC_ICMS = R("500");
    r->VL_ICMS = R("60");
    r->IND_FRT = tfPorContaEmitente;
    r->COD_MUN_ORIG = "3550308";
    r->COD_MUN_DEST = "3304557";
    return r;
}

TEST(BlocoD, SemDadosSaoDuasLinhasMesmoComRegistros) {
    BlocoAvulso b;
    conhecimento(b.d);
    b.d.RegistroD110New()->NUN_ITEM = 1;
    EXPECT_EQ(b.escreve(), QStringList({"|D001|1|", "|D990|2|"}));
    EXPECT_EQ(b.d.RegistroD100Count(), 0);

    BlocoAvulso vazio;
    vazio.d.RegistroD001New()->SetIND_MOV(imComDados);
    EXPECT_EQ(vazio.escreve(), QStringList({"|D001|0|", "|D990|2|"}));
}

TEST(BlocoD, ArvoreDoDocumentoNaOrdemDoLeiaute) {
    BlocoAvulso b;
    b.d.RegistroD001New()->SetIND_MOV(imComDados);
    conhecimento(b.d);
    b.d.RegistroD101New()->VL_ICMS_UF_DEST = R("1.5");
    TRegistroD110* item = b.d.RegistroD110New();
    item->NUN_ITEM = 7;
    item->COD_ITEM = "FRETE";
    item->VL_SERV = R("500");
    b.d.RegistroD120New()->COD_MUN_ORIG = "3550308";
    b.d.RegistroD120New()->COD_MUN_DEST = "3304557";
    b.d.RegistroD160New();
    b.d.RegistroD161New()->IND_CARGA = ttOutros;
    b.d.RegistroD130New()->IND_FRT_RED = frOutros;
    b.d.RegistroD150New()->IND_TFA = tipOutra;
    TRegistroD190* total = b.d.RegistroD190New();
    total->CST_ICMS = "000";
    total->SetCFOP(" 5.352/");
    total->ALIQ_ICMS = R("12");
    total->VL_OPR = R("500");
    b.d.RegistroD195New()->COD_OBS = "OBS1";
    b.d.RegistroD197New()->ALIQ_ICMS = R("12");
    const QStringList linhas = b.escreve();
    const QStringList esperado = {
        "|D001|0|",
        "|D100|1|0|7|57|00|1||123|35240111222333000181570010000001231000001230|05012024|05012024|0||500,00|0,"
        "00|"
        "0|500,00|500,00|60,00|0,00|||3550308|3304557|",
        "|D101|0,00|1,50|0,00|",
        "|D110|007|FRETE|500,00|0,00|",
        "|D120|3550308||||",
        "|D120||3304557|||",
        "|D130|||9||||0,00|0,00|0,00|0,00|0,00|0,00||",
        "|D150|||||9|0,00|0,00|0,00|0,00|0,00|",
        "|D160||||||||",
        "|D161|9|||||||",
        "|D190|000|5352|12,00|500,00|0,00|0,00|0,00||",
        "|D195|OBS1||",
        "|D197||||0,00|12,00|0,00|0,00|",
        "|D990|14|",
    };
    EXPECT_EQ(linhas, esperado);
    EXPECT_EQ(b.d.RegistroD120Count(), 2);
    EXPECT_EQ(b.d.RegistroD990()->QTD_LIN_D, 14);
}

TEST(BlocoD, SituacaoPeriodoEFreteMudamOsCampos) {
    struct Caso {
        const char* nome;
        TOrtaCodSit sit;
        QDate ini;
        TOrtaIndFrt frete;
        const char* linha;
    };
    const Caso casos[] = {
        // Cancelled and voided documents leave zero amounts empty; a voided one also drops its key.
        {"cancelado", sdCancelado, QDate(2024, 1, 1), tfPorContaEmitente,
         "|D100|1|0|7|57|02|1||123|CHAVE|05012024|05012024|0||||0|||||||||"},
        {"inutilizado", sdDoctoNumInutilizada, QDate(2024, 1, 1), tfNenhum,
         "|D100|1|0|7|57|05|1||123||05012024|05012024|0|||||||||||||"},
        {"regular", sdRegular, QDate(2024, 1, 1), tfSemCobrancaFrete,
         "|D100|1|0|7|57|00|1||123|CHAVE|05012024|05012024|0||0,00|0,00|9|0,00|0,00|0,00|0,00|||||"},
        // The freight code changes in 2012-07; the municipalities come in 2018.
        {"frete_2012_06", sdRegular, QDate(2012, 6, 1), tfPorContaEmitente,
         "|D100|1|0|7|57|00|1||123|CHAVE|05012024|05012024|0||0,00|0,00|1|0,00|0,00|0,00|0,00|||"},
        {"frete_2012_07", sdRegular, QDate(2012, 7, 1), tfPorContaEmitente,
         "|D100|1|0|7|57|00|1||123|CHAVE|05012024|05012024|0||0,00|0,00|0|0,00|0,00|0,00|0,00|||"},
        {"terceiros_2017_12", sdRegular, QDate(2017, 12, 1), tfPorContaTerceiros,
         "|D100|1|0|7|57|00|1||123|CHAVE|05012024|05012024|0||0,00|0,00|2|0,00|0,00|0,00|0,00|||"},
    };
    for (const Caso& c : casos) {
        BlocoAvulso b(c.ini);
        b.d.RegistroD001New()->SetIND_MOV(imComDados);
        TRegistroD100* r = conhecimento(b.d, c.sit);
        r->CHV_CTE = "CHAVE";
        r->VL_DOC = r->VL_SERV = r->VL_BC_ICMS = r->VL_ICMS = Currency();
        r->IND_FRT = c.frete;
        r->COD_MUN_ORIG.clear();
        r->COD_MUN_DEST.clear();
        EXPECT_EQ(b.escreve().value(1), QLatin1String(c.linha)) << c.nome;
    }
}

TEST(BlocoD, CfopGuardadoSemPontuacao) {
    TRegistroD190 r;
    for (const char* escrito : {"5.102", "5-102", "5/102", " 5102 ", "(5,102)"}) {
        r.SetCFOP(QString::fromLatin1(escrito));
        EXPECT_EQ(r.CFOP(), QStringLiteral("5102")) << escrito;
    }
}

TEST(BlocoD, FilhoSemPaiLevantaSemAcrescentarNada) {
    TBloco_D d;
    try {
        d.RegistroD110New();
        FAIL() << "esperava exceção";
    } catch (const EOrtaSPEDFiscalException& e) {
        EXPECT_EQ(e.mensagem(),
                  QStringLiteral("O registro D110 deve ser filho do registro D100, e não existe "
                                 "nenhum D100 pai!"));
    }
    conhecimento(d);
    EXPECT_THROW(d.RegistroD120New(), ortaga::Erro);
    EXPECT_THROW(d.RegistroD197New(), ortaga::Erro);
    EXPECT_TRUE(d.RegistroD001()->RegistroD100.Items(0)->RegistroD110.IsEmpty());
}

// Writers reached through their slots: a derived block changes the totals of every document.
class TBlocoDSemTotais : public TBloco_D {
public:
    void WriteRegistroD190(TRegistroD100*) override { ++chamadas; }
    int chamadas = 0;
};

TEST(BlocoD, TotaisPeloEscritorSobrescrito) {
    TBlocoDSemTotais d;
    d.SetDelimitador("|");
    d.SetCurMascara("#0.00");
    d.FixaSeparadores(u',', u'.');
    d.RegistroD001New()->SetIND_MOV(imComDados);
    for (int i = 0; i < 2; ++i) {
        conhecimento(d);
        d.RegistroD190New()->CST_ICMS = "000";
    }
    d.WriteRegistroD001();
    EXPECT_EQ(d.chamadas, 2);
    EXPECT_EQ(d.RegistroD190Count(), 0);
}

class BlocoDArquivo : public EfdFixture {
protected:
    void SetUp() override {
        EfdFixture::SetUp();
        periodo(2024, 1);
        preencheEmpresa(efd, vlVersao117);
        efd.Bloco_D()->RegistroD001New()->SetIND_MOV(imComDados);
    }
};

// Hook lines and a line a hook empties: D990, the census and 9999 agree with the lines in the file.
TEST_F(BlocoDArquivo, GanchosEContagensConferemComOArquivo) {
    TBloco_D* d = efd.Bloco_D();
    for (const char* num : {"1", "2"}) {
        conhecimento(*d)->NUM_DOC = num;
        d->RegistroD110New()->NUN_ITEM = 1;
        d->RegistroD190New()->SetCFOP("5352");
    }
    int antes = 0;
    efd.EventsBloco_D()->SetOnBeforeWriteRegistroD110([&antes](QString& l) {
        ++antes;
        l = "|D110|000|EXTRA|0,00|0,00";
    });
    efd.EventsBloco_D()->SetOnWriteRegistroD100([](QString& l) {
        if (l.split('|').value(9) == "2")
            l.clear();
    });
    const QStringList linhas = gera();
    EXPECT_EQ(antes, 2);
    EXPECT_EQ(linhas.filter(QRegularExpression("^\\|D100\\|")).size(), 1);
    EXPECT_EQ(linhas.filter(QRegularExpression("^\\|D110\\|")).size(), 4);
    EXPECT_TRUE(linhas.contains("|D990|9|")) << linhas.join('\n').toStdString();
    EXPECT_TRUE(linhas.contains("|9900|D100|1|"));
    EXPECT_TRUE(linhas.contains("|9900|D190|2|"));
    EXPECT_EQ(verificaArquivoEfd(bytes), QStringList());
}

} // namespace
