// Blocks G (ICMS credit on fixed assets) and K (production and stock) of the EFD ICMS/IPI file: field lists
// by layout version and period, the shortened layout of block K, its checks and the counts of block 9.
#include "BlocosTesteComum.h"
#include "EfdChecker.h"
#include "EfdFixture.h"

using ortaga::Currency;

using namespace ortaga::fiscal::sped;

using namespace ortaga::fiscal::sped::efd;
using namespace ortaga::fiscal::sped::efd::teste;

namespace {

// A file of the given month and layout, written through the component.
struct Arquivo {
    // The period covers the whole month, with daysInMonth() giving the last day, so February 2024
    // ends on the 29th. Year, month and version go into the file name, so two instances sharing a
    // directory write to the same path only when all three are equal.
    Arquivo(const QTemporaryDir& dir, int ano, int mes, TOrtaVersaoLeiauteSPEDFiscal versao) {
        efd.SetArquivo(dir.filePath(QStringLiteral("efd-%1-%2-%3.txt").arg(ano).arg(mes).arg(versao)));
        const QDate ini(ano, mes, 1);
        efd.SetDT_INI(ini);
        efd.SetDT_FIN(QDate(ano, mes, ini.daysInMonth()));
        // The handler holds a pointer to this very object, so an Arquivo has to stay where it was
        // built: a copy would go on adding its warnings to the first one's list.
        efd.SetOnError([this](const QString& m) { avisos << m; });
        preencheEmpresa(efd, versao);
    }
    // Registers must be filled in before this call. It saves and then reads the file back from
    // disk, so the tests see what was really written, and it keeps the raw bytes for the checker
    // and the reference comparison.
    QStringList gera() {
        efd.SaveFileTXT();
        bytes = lerArquivo(efd.NomeArquivo());
        return linhasDe(bytes);
    }
    TOrtaSPEDFiscal efd;
    // Warnings do not stop the run, so a file can be complete and still have entries here; a
    // broken rule of block K arrives as an exception from SaveFileTXT() instead.
    QStringList avisos;
    QByteArray bytes;
};

// A warning starts with its block and register, as in "(G-G140) ITENS: ...". Dropping those that
// start with "(0-" lets a test compare an exact list for its own block without depending on the
// company data.
QStringList avisosDosBlocos(const QStringList& avisos) {
    QStringList r;
    for (const QString& a : avisos)
        if (!a.startsWith(QLatin1String("(0-")))
            r << a;
    return r;
}

// ---- block G

void ciap(TBloco_G* g) {
    // Announcing data comes first because a block without it is written as two lines, whatever
    // registers it holds. After that, parents are created before children, since a child is
    // attached to a parent that must already exist.
    g->RegistroG001New()->SetIND_MOV(imComDados);
    TRegistroG110* t = g->RegistroG110New();
    t->DT_INI = QDate(2024, 1, 1);
    t->DT_FIN = QDate(2024, 1, 31);
    t->MODO_CIAP = "C";
    t->SALDO_IN_ICMS = R("1200");
    t->SALDO_FN_ICMS = R("1100");
    t->SOM_PARC = R("25");
    t->VL_TRIB_EXP = R("800");
    t->VL_TOTAL = R("1000");
    // The index is a given value, not the quotient of the two totals: 800 / 1000 would be 0.8, yet
    // the file is expected to show 0,50000000. ICMS_APROP does agree with it, 25 x 0.5 = 12.5.
    t->IND_PER_SAI = N("0.5");
    t->ICMS_APROP = R("12.5");
    TRegistroG125* m = g->RegistroG125New();
    m->COD_IND_BEM = "BEM1";
    m->DT_MOV = QDate(2024, 1, 10);
    m->TIPO_MOV = mbcIM;
    m->VL_IMOB_ICMS_OP = R("1200");
    // Written with three digits, so 5 is expected as "005" in G125.
    m->NUM_PARC = 5;
    m->VL_PARC_PASS = R("25");
    m->VL_PARC_APROP = R("12.5");
    TRegistroG126* o = g->RegistroG126New();
    o->DT_INI = QDate(2024, 1, 1);
    o->DT_FIN = QDate(2024, 1, 31);
    o->NUM_PARC = 5;
    // Eight significant decimal places, so that losing even the last one would show in the output.
    o->IND_PER_SAI = N("0.12345678");
    TRegistroG130* d = g->RegistroG130New();
    d->IND_EMIT = edTerceiros;
    d->COD_PART = "F1";
    d->COD_MOD = "55";
    d->SERIE = "1";
    d->NUM_DOC = "999";
    d->DT_DOC = QDate(2024, 1, 9);
    d->NUM_DA = "DA1";
    TRegistroG140* i = g->RegistroG140New();
    // One character longer than the field: "1234" is expected to come out as "123".
    i->NUM_ITEM = "1234";
    // No item with this code is registered in 0200, which makes the run give its one block G
    // warning and still finish the file.
    i->COD_ITEM = "MAQ";
    i->QTDE = N("1");
    i->UNID = "UN";
    i->VL_ICMS_OP_APLICADO = N("1200");
}

TEST(BlocoG, CamposPelaVersaoDoLeiaute) {
    QTemporaryDir dir;
    struct Caso {
        // The expected numbers of fields include the register code itself. G126 has a flag
        // instead, because for it the question is whether the line exists at all.
        TOrtaVersaoLeiauteSPEDFiscal versao;
        int g110, g125, g130, g140;
        bool g126;
    };
    // The versions sit on both sides of two changes. From 102 to 103, G110 goes from 12 to 10
    // fields, G125 from 11 to 10, and G126 appears; from 112 to 113, G130 gains one field and G140
    // grows from 3 to 9. The period is the same in all four cases, so the version alone makes the
    // difference.
    for (const Caso& c : {Caso{vlVersao102, 12, 11, 8, 3, false}, Caso{vlVersao103, 10, 10, 8, 3, true},
                          Caso{vlVersao112, 10, 10, 8, 3, true}, Caso{vlVersao113, 10, 10, 9, 9, true}}) {
        Arquivo a(dir, 2024, 1, c.versao);
        ciap(a.efd.Bloco_G());
        const QStringList linhas = a.gera();
        // A line has one more bar than fields: "|G990|2|" has three bars and two fields. A
        // register that is missing gives -1, which can match no expected number.
        const auto campos = [&](const char* reg) {
            return comRegistro(linhas, reg).value(0).count(u'|') - 1;
        };
        EXPECT_EQ(campos("G110"), c.g110) << c.versao;
        EXPECT_EQ(campos("G125"), c.g125) << c.versao;
        EXPECT_EQ(campos("G130"), c.g130) << c.versao;
        EXPECT_EQ(campos("G140"), c.g140) << c.versao;
        EXPECT_EQ(comRegistro(linhas, "G126").size(), c.g126 ? 1 : 0) << c.versao;
        // Takes the four characters after the first bar of each block G line, so the comparison
        // catches a wrong order as well as a missing or repeated register.
        QStringList ordem;
        for (const QString& l : linhas)
            if (l.startsWith(QLatin1String("|G")))
                ordem << l.mid(1, 4);
        EXPECT_EQ(ordem, c.g126 ? QStringList({"G001", "G110", "G125", "G126", "G130", "G140", "G990"})
                                : QStringList({"G001", "G110", "G125", "G130", "G140", "G990"}))
            << c.versao;
        EXPECT_EQ(verificaArquivoEfd(a.bytes), QStringList()) << c.versao;
    }
}

TEST(BlocoG, ArquivoDeReferenciaComIndiceDeOitoCasasEItemSemCadastro) {
    QTemporaryDir dir;
    // The default locale belongs to the whole process. It is set to one with a decimal comma here
    // and to one with a decimal point for the second file, to show that the output follows
    // neither.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    Arquivo a(dir, 2024, 1, vlVersao117);
    ciap(a.efd.Bloco_G());
    const QStringList linhas = a.gera();
    confereComReferencia(a.bytes, "bloco-g.txt");
    // Splitting puts an empty string before the first bar, so position 1 is the register code and
    // position 8 is the eighth field, the index.
    EXPECT_EQ(comRegistro(linhas, "G110").value(0).split(u'|').value(8), QLatin1String("0,50000000"));
    EXPECT_EQ(comRegistro(linhas, "G126").value(0).split(u'|').value(8), QLatin1String("0,12345678"));
    EXPECT_EQ(comRegistro(linhas, "G125").value(0).split(u'|').value(9), QLatin1String("005"));
    EXPECT_EQ(comRegistro(linhas, "G140").value(0).split(u'|').value(2), QLatin1String("123"));
    EXPECT_EQ(avisosDosBlocos(a.avisos),
              QStringList({"(G-G140) ITENS: O código do item \"MAQ\" não existe no registro 0200!"}));

    // The index keeps its comma whatever the process number settings.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Another month gives another file name and leaves the first file alone. As ciap() fills in
    // January dates, the start of G110 is then moved into February by hand.
    Arquivo ingles(dir, 2024, 2, vlVersao117);
    ciap(ingles.efd.Bloco_G());
    ingles.efd.Bloco_G()->RegistroG001()->RegistroG110.Items(0)->DT_INI = QDate(2024, 2, 1);
    const QStringList l2 = ingles.gera();
    // Restored before the check rather than after it, so the tests that follow in the same process
    // start from the C locale whether or not the check passes.
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(comRegistro(l2, "G110").value(0).split(u'|').value(8), QLatin1String("0,50000000"));
}

TEST(BlocoG, AntesDe2011NaoHaBlocoGESemDadosSaoDuasLinhas) {
    QTemporaryDir dir;
    // The period decides here, not the layout: version 103 does write block G, G126 included, for
    // January 2024 in the first test, but for December 2010 the filled registers must leave no
    // line.
    Arquivo antes(dir, 2010, 12, vlVersao103);
    ciap(antes.efd.Bloco_G());
    const QStringList l2010 = antes.gera();
    for (const QString& l : l2010)
        EXPECT_FALSE(l.startsWith(QLatin1String("|G"))) << l.toStdString();
    EXPECT_EQ(verificaArquivoEfd(antes.bytes), QStringList());

    Arquivo vazio(dir, 2024, 1, vlVersao117);
    vazio.efd.Bloco_G()->RegistroG110New(); // no data announced: not written
    const QStringList l2024 = vazio.gera();
    EXPECT_EQ(comRegistro(l2024, "G001"), QStringList({"|G001|1|"}));
    // The closing count includes the opening line and the closing line itself, hence 2 for an
    // empty block.
    EXPECT_EQ(comRegistro(l2024, "G990"), QStringList({"|G990|2|"}));
    EXPECT_TRUE(comRegistro(l2024, "G110").isEmpty());
}

TEST(BlocoG, FilhoSemPaiLevantaComONivelQueFalta) {
    TBloco_G g;
    // Turns the exception into its text. When nothing is thrown it returns a fixed phrase, so the
    // comparison fails with a readable message.
    const auto mensagem = [](auto&& criar) -> QString {
        try {
            criar();
        } catch (const ortaga::Erro& e) {
            return e.mensagem();
        }
        return QStringLiteral("(nada levantado)");
    };
    EXPECT_EQ(mensagem([&] { g.RegistroG125New(); }),
              "O registro G125 deve ser filho do registro G110, e não existe nenhum G110 pai!");
    g.RegistroG110New();
    EXPECT_EQ(mensagem([&] { g.RegistroG126New(); }),
              "O registro G126 deve ser filho do registro G125, e não existe nenhum G125 pai!");
    g.RegistroG125New();
    // G110 and G125 exist by now and only G130 is lacking, so the message has to name the direct
    // parent and not a higher level.
    EXPECT_EQ(mensagem([&] { g.RegistroG140New(); }),
              "O registro G140 deve ser filho do registro G130, e não existe nenhum G130 pai!");
    // The failed call for G140 must not have created the missing G130 on its way.
    EXPECT_EQ(g.RegistroG001()->RegistroG110.Items(0)->RegistroG125.Items(0)->RegistroG130.Count(), 0);
}

// ---- block K

// A month of production with every list of block K filled once.
void producao(TBloco_K* k, TOrtaIndTipoLeiaute tipo = itlSimplificado) {
    k->RegistroK001New()->SetIND_MOV(imComDados);
    k->RegistroK010New()->IND_TIPO_LEIAUTE = tipo;
    TRegistroK100* p = k->RegistroK100New();
    p->DT_INI = QDate(2024, 1, 1);
    p->DT_FIN = QDate(2024, 1, 31);
    TRegistroK200* e = k->RegistroK200New();
    // Tied to the end of K100 because a stock date that differs from it stops the generation.
    e->DT_EST = p->DT_FIN;
    e->COD_ITEM = "PA";
    e->QTD = N("1.5");
    // Left without COD_DOC_OS and DT_INI_OS. Once these two are set, DT_FIN_OS is required as
    // well, which is how one of the rule cases breaks this register.
    TRegistroK210* d = k->RegistroK210New();
    d->COD_ITEM_ORI = "KIT";
    d->QTD_ORI = N("1");
    k->RegistroK215New()->QTD_DES = N("2");
    TRegistroK220* m = k->RegistroK220New();
    m->DT_MOV = QDate(2024, 1, 5);
    m->QTD = N("1");
    m->QTD_DEST = N("2");
    TRegistroK230* op = k->RegistroK230New();
    op->DT_INI_OP = QDate(2024, 1, 2);
    op->COD_DOC_OP = "OP1";
    op->COD_ITEM = "PA";
    op->QTD_ENC = N("1.5");
    TRegistroK235* c = k->RegistroK235New();
    // The same day as DT_INI_OP of the K230 above, the earliest date the rule accepts.
    c->DT_SAIDA = QDate(2024, 1, 2);
    c->QTD = N("3");
    k->RegistroK250New()->DT_PROD = QDate(2024, 1, 20);
    k->RegistroK255New()->QTD = N("1");
    k->RegistroK260New()->DT_SAIDA = QDate(2024, 1, 20);
    k->RegistroK265New()->QTD_CONS = N("1");
    TRegistroK270* cor = k->RegistroK270New();
    cor->QTD_COR_NEG = N("2");
    cor->ORIGEM = "1";
    k->RegistroK275New()->QTD_COR_POS = N("1");
    TRegistroK280* ce = k->RegistroK280New();
    // The last day that passes: a corrected stock must be dated strictly before DT_INI of K100, so
    // 1 January is already refused.
    ce->DT_EST = QDate(2023, 12, 31);
    ce->QTD_COR_POS = N("4");
    k->RegistroK290New();
    k->RegistroK291New()->QTD = N("1");
    k->RegistroK292New()->QTD = N("1");
    k->RegistroK300New()->DT_PROD = QDate(2024, 1, 25);
    k->RegistroK301New()->QTD = N("1");
    k->RegistroK302New()->QTD = N("1");
}

TEST(BlocoK, LeiauteSimplificadoDe018DeixaDeFora) {
    QTemporaryDir dir;
    // Registers that depend on the layout type in version 117. Those in the second list must
    // appear once in every case, since producao() fills each of them once.
    const QStringList soCompleto = {"K210", "K215", "K235", "K255", "K260", "K265", "K275", "K292", "K302"};
    const QStringList sempre = {"K100", "K200", "K220", "K230", "K250", "K270",
                                "K280", "K290", "K291", "K300", "K301"};
    struct Caso {
        TOrtaVersaoLeiauteSPEDFiscal versao;
        TOrtaIndTipoLeiaute tipo;
        bool completo;
    };
    // In version 117 both the simplified and the restricted type leave the first list out. Version
    // 116 writes everything even when the type says simplified, so the type has an effect on the
    // contents only in the later version.
    for (const Caso& c :
         {Caso{vlVersao117, itlSimplificado, false}, Caso{vlVersao117, itlRestritoSaldoEstoque, false},
          Caso{vlVersao117, itlCompleto, true}, Caso{vlVersao116, itlSimplificado, true}}) {
        Arquivo a(dir, 2024, 1, c.versao);
        producao(a.efd.Bloco_K(), c.tipo);
        // Left-out registers are not checked either: this one would break its rule.
        a.efd.Bloco_K()->RegistroK001()->RegistroK100.Items(0)->RegistroK260.Items(0)->DT_SAIDA =
            QDate(2024, 2, 1);
        // Where K260 is written its date is checked too, so the valid one has to be put back or
        // SaveFileTXT() would throw.
        if (c.completo)
            a.efd.Bloco_K()->RegistroK001()->RegistroK100.Items(0)->RegistroK260.Items(0)->DT_SAIDA =
                QDate(2024, 1, 20);
        const QStringList linhas = a.gera();
        for (const QString& r : soCompleto)
            EXPECT_EQ(comRegistro(linhas, r).size(), c.completo ? 1 : 0)
                << r.toStdString() << " " << c.versao;
        for (const QString& r : sempre)
            EXPECT_EQ(comRegistro(linhas, r).size(), 1) << r.toStdString() << " " << c.versao;
        // K010 appears in all four cases, version 116 included, and carries the numeric value of
        // the enumerator.
        EXPECT_EQ(comRegistro(linhas, "K010"),
                  QStringList({QStringLiteral("|K010|%1|").arg(static_cast<int>(c.tipo))}));
        EXPECT_EQ(verificaArquivoEfd(a.bytes), QStringList()) << c.versao;
    }
}

TEST(BlocoK, ArquivoDeReferenciaCompletoComQuantidadesPorVersao) {
    QTemporaryDir dir;
    Arquivo a(dir, 2024, 1, vlVersao117);
    producao(a.efd.Bloco_K(), itlCompleto);
    const QStringList linhas = a.gera();
    confereComReferencia(a.bytes, "bloco-k.txt");
    // The number of decimal places depends on the register: 1.5 becomes "1,500000" in K230 and
    // "1,500" in K200.
    EXPECT_EQ(comRegistro(linhas, "K230").value(0).split(u'|').value(6), QLatin1String("1,500000"));
    EXPECT_EQ(comRegistro(linhas, "K200").value(0).split(u'|').value(4), QLatin1String("1,500"));
    // Takes the two correction quantities together. The positive one was never set and must be
    // blank, not zero.
    EXPECT_EQ(comRegistro(linhas, "K270").value(0).split(u'|').mid(6, 2), QStringList({"", "2,000000"}));

    Arquivo antigo(dir, 2018, 1, vlVersao111);
    producao(antigo.efd.Bloco_K(), itlCompleto);
    // producao() uses dates around January 2024. The ones the checks look at are moved to the same
    // days of 2018, otherwise the date rules would end the run before any line could be compared.
    auto* k100 = antigo.efd.Bloco_K()->RegistroK001()->RegistroK100.Items(0);
    k100->DT_INI = QDate(2018, 1, 1);
    k100->DT_FIN = QDate(2018, 1, 31);
    k100->RegistroK200.Items(0)->DT_EST = k100->DT_FIN;
    k100->RegistroK220.Items(0)->DT_MOV = QDate(2018, 1, 5);
    k100->RegistroK230.Items(0)->DT_INI_OP = QDate(2018, 1, 2);
    k100->RegistroK230.Items(0)->RegistroK235.Items(0)->DT_SAIDA = QDate(2018, 1, 2);
    k100->RegistroK250.Items(0)->DT_PROD = QDate(2018, 1, 20);
    k100->RegistroK260.Items(0)->DT_SAIDA = QDate(2018, 1, 20);
    k100->RegistroK280.Items(0)->DT_EST = QDate(2017, 12, 31);
    k100->RegistroK300.Items(0)->DT_PROD = QDate(2018, 1, 25);
    const QStringList l012 = antigo.gera();
    EXPECT_EQ(comRegistro(l012, "K230").value(0).split(u'|').value(6), QLatin1String("1,500"));
    EXPECT_EQ(comRegistro(l012, "K270").value(0).split(u'|').mid(6, 2), QStringList({"", "2,000"}));
    // producao() did create a K010, but this layout does not write it.
    EXPECT_TRUE(comRegistro(l012, "K010").isEmpty());
    EXPECT_EQ(comRegistro(l012, "K220").value(0).count(u'|') - 1, 6) << "janeiro de 2018 termina em QTD_DEST";
}

TEST(BlocoK, RegrasQueEncerramAGeracao) {
    QTemporaryDir dir;
    struct Caso {
        const char* nome;
        // Receives the K100 of a month that passes every check and spoils it in one place, so the
        // error raised can be tied to that change.
        std::function<void(TRegistroK100*)> estraga;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"K100 antes do arquivo", [](TRegistroK100* p) { p->DT_INI = QDate(2023, 12, 31); },
         "A data inicial está fora do periodo do EFD!"},
        {"K100 fim depois", [](TRegistroK100* p) { p->DT_FIN = QDate(2024, 2, 1); },
         "A data final está fora do periodo do EFD!"},
        {"K200 data", [](TRegistroK100* p) { p->RegistroK200.Items(0)->DT_EST = QDate(2024, 1, 30); },
         "A data do estoque deve ser igual à data final do período de apuração – campo DT_FIN do Registro "
         "K100"},
        {"K200 participante",
         [](TRegistroK100* p) {
             p->RegistroK200.Items(0)->IND_EST = estPropTerceirosInformante;
             // Blanks count as empty, so three spaces do not satisfy the required participant.
             p->RegistroK200.Items(0)->COD_PART = "   ";
         },
         "O campo COD_PART será obrigatório conforme informação do campo IND_EST"},
        {"K210 sem fim",
         [](TRegistroK100* p) {
             p->RegistroK210.Items(0)->COD_DOC_OS = "OS1";
             p->RegistroK210.Items(0)->DT_INI_OS = QDate(2024, 1, 2);
         },
         "O campo DT_FIN_OS deve estar compreendido no período de apuração do Registro K100"},
        {"K220 fora", [](TRegistroK100* p) { p->RegistroK220.Items(0)->DT_MOV = QDate(2024, 2, 1); },
         "A data deve estar compreendida no período informado nos campos DT_INI e DT_FIN do Registro K100"},
        {"K230 sem documento", [](TRegistroK100* p) { p->RegistroK230.Items(0)->COD_DOC_OP.clear(); },
         "O campo COD_DOC_OP será obrigatório conforme informação do campo DT_INI_OP ou DT_FIN_OP"},
        {"K235 antes",
         [](TRegistroK100* p) {
             // Still inside January but one day before DT_INI_OP, so it breaks the rule that ties
             // K235 to K230 and no rule about the period.
             p->RegistroK230.Items(0)->RegistroK235.Items(0)->DT_SAIDA = QDate(2024, 1, 1);
         },
         "A data de saída deve ser igual ou posterior ao início da produção, informado em DT_INI_OP do "
         "Registro "
         "K230"},
        {"K280 depois", [](TRegistroK100* p) { p->RegistroK280.Items(0)->DT_EST = QDate(2024, 1, 1); },
         "A data do estoque que está sendo corrigido deve ser anterior à data informada no campo DT_INI do "
         "Registro K100"},
        {"K291 zero", [](TRegistroK100* p) { p->RegistroK290.Items(0)->RegistroK291.Items(0)->QTD = N("0"); },
         "Não é admitida quantidade negativa, valor deve ser maior que zero, informado em QTD do Registro "
         "K291"},
        {"K302 negativa",
         [](TRegistroK100* p) { p->RegistroK300.Items(0)->RegistroK302.Items(0)->QTD = N("-1"); },
         "Não é admitida quantidade negativa, valor deve ser maior que zero, informado em QTD do Registro "
         "K302"},
    };
    for (const Caso& c : casos) {
        Arquivo a(dir, 2024, 1, vlVersao117);
        // The full type is needed: the simplified one leaves out registers such as K210, K235 and
        // K302 without checking them, and their cases would raise nothing.
        producao(a.efd.Bloco_K(), itlCompleto);
        c.estraga(a.efd.Bloco_K()->RegistroK001()->RegistroK100.Items(0));
        // Stays empty when nothing is thrown, which then fails the comparison with the message.
        QString erro;
        try {
            a.efd.SaveFileTXT();
        } catch (const ortaga::Erro& e) {
            erro = e.mensagem();
        }
        EXPECT_EQ(erro, QString::fromUtf8(c.mensagem)) << c.nome;
        // The cases share one file name, so a file left behind by any of them would also be found
        // by those after it.
        EXPECT_FALSE(QFileInfo::exists(a.efd.NomeArquivo())) << c.nome << ": nenhum arquivo pela metade";
    }
}

TEST(BlocoK, QuantidadesNoLimiteDoNumeroExatoNaoTransbordam) {
    QTemporaryDir dir;
    Arquivo a(dir, 2024, 1, vlVersao117);
    producao(a.efd.Bloco_K(), itlCompleto);
    auto* k100 = a.efd.Bloco_K()->RegistroK001()->RegistroK100.Items(0);
    // Fifteen digits before the point and three after, 18 in all, more than a double can hold
    // exactly. The K230 value splits the same 18 digits as 12 and 6.
    k100->RegistroK200.Items(0)->QTD = N("999999999999999.999");
    k100->RegistroK230.Items(0)->QTD_ENC = N("999999999999.999999");
    // Eighteen integer digits written with six decimal places make 24 digits. Scaling the value to
    // millionths would need about 1.2E23, far above the 9.2E18 limit of a signed 64-bit integer.
    k100->RegistroK230.Items(0)->RegistroK235.Items(0)->QTD = N("123456789012345678");
    const QStringList linhas = a.gera();
    EXPECT_EQ(comRegistro(linhas, "K200").value(0).split(u'|').value(4),
              QLatin1String("999999999999999,999"));
    EXPECT_EQ(comRegistro(linhas, "K230").value(0).split(u'|').value(6),
              QLatin1String("999999999999,999999"));
    EXPECT_EQ(comRegistro(linhas, "K235").value(0).split(u'|').value(4),
              QLatin1String("123456789012345678,000000"));
}

TEST(BlocoK, SemDadosSaoDuasLinhasEFilhoSemPaiLevanta) {
    QTemporaryDir dir;
    Arquivo a(dir, 2024, 1, vlVersao117);
    a.efd.Bloco_K()->RegistroK100New();
    const QStringList linhas = a.gera();
    EXPECT_EQ(comRegistro(linhas, "K001"), QStringList({"|K001|1|"}));
    EXPECT_EQ(comRegistro(linhas, "K990"), QStringList({"|K990|2|"}));

    // A block on its own, outside the component: the parent is checked when the child is created,
    // not when the file is written.
    TBloco_K k;
    EXPECT_THROW(k.RegistroK200New(), ortaga::Erro);
    EXPECT_THROW(k.RegistroK301New(), ortaga::Erro);
    k.RegistroK100New();
    try {
        k.RegistroK215New();
        // Reached only if the call above returns without throwing.
        ADD_FAILURE() << "K215 sem K210";
    } catch (const ortaga::Erro& e) {
        EXPECT_EQ(e.mensagem(),
                  "O registro K215 deve ser filho do registro K210, e não existe nenhum K210 pai!");
    }
}

} // namespace
