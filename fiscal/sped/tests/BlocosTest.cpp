// Blocks C, E, H and 1 of the EFD ICMS/IPI file: field lists by period and layout version, batches,
// hooks and the counts of block 9.
#include "BlocosTesteComum.h"
#include "EfdChecker.h"
#include "EfdFixture.h"

using ortaga::Currency;

using namespace ortaga::fiscal::sped;

using namespace ortaga::fiscal::sped::efd;
using namespace ortaga::fiscal::sped::efd::teste;

namespace {

// One NF-e of sale with one item and its analytic total.
TRegistroC100* documento(TBloco_C* c, const QString& numero, const char* modelo = "55") {
    // The item and the total are attached to the document just created. The pointer returned lets
    // the caller adjust it, but only until it is written, because the document is freed then.
    TRegistroC100* d = c->RegistroC100New();
    d->IND_OPER = tpSaidaPrestacao;
    d->COD_PART = "1";
    d->COD_MOD = modelo;
    d->SER = "1";
    d->NUM_DOC = numero;
    // The same key for every document, whatever its number or model; tests that need it absent
    // clear it afterwards.
    d->CHV_NFE = "35240111222333000181550010000000011000000010";
    d->DT_DOC = QDate(2024, 1, 10);
    d->DT_E_S = QDate(2024, 1, 10);
    d->VL_DOC = R("100.00");
    d->IND_PGTO = tpVista;
    d->VL_MERC = R("100.00");
    d->IND_FRT = tfSemCobrancaFrete;
    d->VL_BC_ICMS = R("100.00");
    d->VL_ICMS = R("18.00");
    TRegistroC170* i = c->RegistroC170New();
    i->NUM_ITEM = "1";
    i->COD_ITEM = "1";
    i->QTD = NumeroExato("2.5");
    i->UNID = "UN";
    i->VL_ITEM = R("100.00");
    // Given with one digit and written with three: "0" becomes "000" in C170.
    i->CST_ICMS = "0";
    i->CFOP = "5102";
    i->VL_BC_ICMS = R("100.00");
    i->ALIQ_ICMS = R("18");
    i->VL_ICMS = R("18.00");
    TRegistroC190* t = c->RegistroC190New();
    t->CST_ICMS = "000";
    t->CFOP = "5102";
    t->ALIQ_ICMS = R("18");
    t->VL_OPR = R("100.00");
    t->VL_BC_ICMS = R("100.00");
    t->VL_ICMS = R("18.00");
    return d;
}

class BlocosTest : public EfdFixture {
protected:
    // The base class goes first. Tests that need another month or layout change the period and
    // COD_VER afterwards, over the values set here.
    void SetUp() override {
        EfdFixture::SetUp();
        periodo(2024, 1);
        preencheEmpresa(efd, vlVersao117);
    }
    // Without the announcement of data, the documents added to the block would not be written at
    // all.
    TBloco_C* blocoC() {
        efd.Bloco_C()->RegistroC001New()->SetIND_MOV(imComDados);
        return efd.Bloco_C();
    }
};

TEST_F(BlocosTest, NotaCanceladaSaiComCamposEmBrancoENfceSemIpiZerado) {
    TBloco_C* c = blocoC();
    TRegistroC100* cancelada = documento(c, "2");
    cancelada->COD_SIT = sdCancelado;
    cancelada->VL_DOC = cancelada->VL_MERC = cancelada->VL_BC_ICMS = cancelada->VL_ICMS = Currency();
    // The cancelled note is the first document in the list. Its item and total are removed so that
    // just its C100 line reaches the file.
    c->RegistroC001()->RegistroC100.Items(0)->RegistroC170.Clear();
    c->RegistroC001()->RegistroC100.Items(0)->RegistroC190.Clear();
    documento(c, "3");
    documento(c, "4", "65")->CHV_NFE.clear();
    const QStringList linhas = gera();

    // The cancelled note keeps its identification and key, and everything after that is blank,
    // dates included. In the model 65 line the three amounts after VL_ICMS are blank where model
    // 55 has 0,00.
    EXPECT_EQ(comRegistro(linhas, "C100"),
              (QStringList{
                  "|C100|1|0|1|55|02|1|2|35240111222333000181550010000000011000000010|||||||||||||||||||||",
                  "|C100|1|0|1|55|00|1|3|35240111222333000181550010000000011000000010|10012024|10012024|"
                  "100,00|0|0,00|0,00|100,00|9|0,00|0,00|0,00|100,00|18,00|0,00|0,00|0,00|||||",
                  "|C100|1|0|1|65|00|1|4||10012024|10012024|100,00|0|0,00|0,00|100,00|9|0,00|0,00|0,00|"
                  "100,00|18,00||||||||"}));
    // With the items of the cancelled note gone, the first C170 belongs to note 3. The quantity
    // 2.5 is written with five places, as 2,50000.
    EXPECT_EQ(
        comRegistro(linhas, "C170")[0],
        QStringLiteral("|C170|1|1||2,50000|UN|100,00|0,00|0|000|5102||100,00|18,00|18,00|0,00|0,00|0,00|0|"
                       "||0,00|0,00|0,00|||||||||||||||"));
    EXPECT_EQ(avisos, QStringList()) << "o modelo 65 sem chave não é aviso";
    EXPECT_EQ(verificaArquivoEfd(bytes), QStringList());
}

TEST_F(BlocosTest, RegraDeBrancoAlteraORegistroEChaveAusenteAvisa) {
    TRegistroC100* d = documento(blocoC(), "10");
    d->COD_SIT = sdDoctoDenegado;
    d->CHV_NFE.clear();
    // The document is freed once written: look at it while its items are written.
    TRegistroC100* visto = nullptr;
    bool dataVazia = false, semFrete = false, semPagamento = false;
    // The check hook is used here to get hold of the register the writer is working on; it leaves
    // the skip flag alone, so the document is written.
    efd.ChecksBloco_C()->SetOnCheckRegistroC100([&](TRegistroC100* r, bool&) { visto = r; });
    // This runs while the document still exists. It shows that blanking changes the register's own
    // fields and not merely the text of its line.
    efd.EventsBloco_C()->SetOnBeforeWriteRegistroC170([&](QString&) {
        dataVazia = !visto->DT_DOC.isValid() && !visto->DT_E_S.isValid();
        semFrete = visto->IND_FRT == tfNenhum;
        semPagamento = visto->IND_PGTO == tpNenhum;
    });
    gera();
    EXPECT_TRUE(dataVazia && semFrete && semPagamento);
    // Stops the test here when there is no warning, since the next check reads the first element.
    ASSERT_EQ(avisos.size(), 1);
    // The warning still shows the issue date 10/01/2024, although the register's date is already
    // blank when its items are written.
    EXPECT_EQ(
        avisos[0],
        QStringLiteral("(C-C100) Nota: 10\r\n         Série: 1\r\n         Emitida no dia: 10/01/2024\r\n"
                       "         Modelo: 55\r\n         ChaveNF: \r\n"));
}

// The expected codes are strings because "none" is written as an empty field, which a number could
// not express.
struct CasoFrete {
    int ano, mes;
    TOrtaIndFrt frete;
    TOrtaIndPgto pagamento;
    const char* codigoFrete;
    const char* codigoPagamento;
};

TEST_F(BlocosTest, CodigosDeFreteEPagamentoPeloInicioDoPeriodo) {
    // One enumerator can give different codes over time: tfPorContaEmitente is "1" in December
    // 2011 and "0" a month later, and tfProprioPorContaRemetente is "0" in July 2012 and "3" in
    // January 2018.
    const CasoFrete casos[] = {
        {2011, 12, tfPorContaEmitente, tpVista, "1", "0"},
        {2012, 1, tfPorContaEmitente, tpPrazo, "0", "1"},
        {2012, 6, tfPorContaTerceiros, tpSemPagamento, "2", "9"},
        {2012, 7, tfProprioPorContaRemetente, tpOutros, "0", "2"},
        {2018, 1, tfProprioPorContaRemetente, tpNenhum, "3", ""},
        {2018, 1, tfProprioPorContaDestinatario, tpVista, "4", "0"},
        {2024, 1, tfNenhum, tpPrazo, "", "1"},
    };
    for (const CasoFrete& c : casos) {
        TOrtaSPEDFiscal outro;
        outro.SetArquivo(dir.filePath("frete.txt"));
        const QDate ini(c.ano, c.mes, 1);
        outro.SetDT_INI(ini);
        outro.SetDT_FIN(QDate(c.ano, c.mes, ini.daysInMonth()));
        // The layout stays the same in every case, so a difference in the codes can only come from
        // the period.
        preencheEmpresa(outro, vlVersao105);
        outro.Bloco_C()->RegistroC001New()->SetIND_MOV(imComDados);
        TRegistroC100* d = documento(outro.Bloco_C(), "1");
        d->IND_FRT = c.frete;
        d->IND_PGTO = c.pagamento;
        outro.SaveFileTXT();
        const QStringList campos =
            comRegistro(linhasDe(lerArquivo(outro.NomeArquivo())), "C100").value(0).split(u'|');
        // Counting the register code as field 1, payment is field 13 and freight is field 17 of
        // C100.
        EXPECT_EQ(campos.value(13), QLatin1String(c.codigoPagamento)) << c.ano << "-" << c.mes;
        EXPECT_EQ(campos.value(17), QLatin1String(c.codigoFrete)) << c.ano << "-" << c.mes;
    }
}

TEST_F(BlocosTest, C177SoParaEmpresaDePernambuco) {
    for (const char* uf : {"PE", "SP"}) {
        TOrtaSPEDFiscal outro;
        outro.SetArquivo(dir.filePath(QStringLiteral("c177-%1.txt").arg(uf)));
        outro.SetDT_INI(QDate(2024, 1, 1));
        outro.SetDT_FIN(QDate(2024, 1, 31));
        preencheEmpresa(outro, vlVersao117);
        // Set after preencheEmpresa(), so that this state is the one in force when block C is
        // written.
        outro.Bloco_0()->Registro0000New()->UF = uf;
        outro.Bloco_C()->RegistroC001New()->SetIND_MOV(imComDados);
        documento(outro.Bloco_C(), "1");
        // Created for both states. For SP it is left out at writing time, so the count below stays
        // 0 although the register exists.
        outro.Bloco_C()->RegistroC177New()->COD_INF_ITEM = "X1";
        // The steps are called one by one, not through SaveFileTXT(), because the register count
        // has to be read while the generation is open; after a full run it is back to zero.
        outro.IniciaGeracao();
        outro.WriteBloco_C(true);
        const int esperado = QLatin1String(uf) == QLatin1String("PE") ? 1 : 0;
        EXPECT_EQ(outro.Bloco_C()->RegistroC177Count(), esperado) << uf;
        outro.WriteBloco_9();
        // Comes after block 9 has been written and leaves the file in place, as it is read right
        // below.
        outro.CancelaGeracao();
        const QByteArray arq = lerArquivo(outro.NomeArquivo());
        EXPECT_EQ(comRegistro(linhasDe(arq), "C177"), esperado ? QStringList{"|C177|X1|"} : QStringList())
            << uf;
        EXPECT_EQ(verificaArquivoEfd(arq), QStringList()) << uf;
    }
}

TEST_F(BlocosTest, DoisLotesDoBlocoCUmaAberturaECadaDocumentoUmaVez) {
    // A setting much lower than the eleven lines of block C, so the batches are not tested with a
    // buffer that could hold the whole block.
    efd.SetLinhasBuffer(3);
    efd.IniciaGeracao();
    efd.WriteBloco_0();
    TBloco_C* c = blocoC();
    documento(c, "1");
    documento(c, "2");
    // With false the block stays open for more documents and no C990 is written yet; true closes
    // it.
    efd.WriteBloco_C(false);
    // Written documents leave the list, which keeps the next batch from writing them again.
    EXPECT_EQ(c->RegistroC001()->RegistroC100.Count(), 0);
    documento(c, "3");
    efd.WriteBloco_C(false);
    // No document is waiting at this point, so this call has nothing to do but close the block.
    efd.WriteBloco_C(true);
    efd.WriteBloco_9();
    efd.CancelaGeracao();
    bytes = lerArquivo(efd.NomeArquivo());
    const QStringList linhas = linhasDe(bytes);
    EXPECT_EQ(comRegistro(linhas, "C001"), QStringList{"|C001|0|"});
    EXPECT_EQ(comRegistro(linhas, "C100").size(), 3);
    // One opening line, three documents of three lines each (C100, C170, C190) and the closing
    // line: 1 + 9 + 1 = 11. The count therefore runs across the batches.
    EXPECT_EQ(comRegistro(linhas, "C990"), QStringList{"|C990|11|"});
    EXPECT_TRUE(linhas.contains("|9900|C100|3|"));
    EXPECT_EQ(verificaArquivoEfd(bytes), QStringList());
}

TEST_F(BlocosTest, ChecagemDoC100DecideDocumentoADocumento) {
    TBloco_C* c = blocoC();
    for (const char* n : {"1", "2", "3"})
        documento(c, n);
    // The flag applies to the document at hand together with its children: with note 2 skipped,
    // block 9 must count two C170 lines as well as two C100 lines.
    efd.ChecksBloco_C()->SetOnCheckRegistroC100([](TRegistroC100* r, bool& pular) {
        if (r->NUM_DOC == QLatin1String("2"))
            pular = true;
    });
    const QStringList linhas = gera();
    QStringList numeros;
    for (const QString& l : comRegistro(linhas, "C100"))
        numeros << l.split(u'|').value(8);
    EXPECT_EQ(numeros, (QStringList{"1", "3"}));
    EXPECT_TRUE(linhas.contains("|9900|C100|2|"));
    EXPECT_TRUE(linhas.contains("|9900|C170|2|"));
    EXPECT_EQ(verificaArquivoEfd(bytes), QStringList());
}

TEST_F(BlocosTest, LinhasDosGanchosContamComoGravadas) {
    TBloco_C* c = blocoC();
    documento(c, "1");
    documento(c, "2");
    TEventsBloco_C* ev = efd.EventsBloco_C();
    // One item line dropped, one line of the caller's own before each item list.
    ev->SetOnWriteRegistroC170([](QString& linha) {
        if (linha.startsWith(QLatin1String("|C170|1|")))
            linha.clear();
    });
    // Numbers the inserted lines, which shows that the hook runs once per document: 1 for the
    // first, 2 for the second.
    int listas = 0;
    // The text is given without its final bar; the line in the file has it.
    ev->SetOnBeforeWriteRegistroC170(
        [&](QString& linha) { linha = QStringLiteral("|C195|%1|Observação").arg(++listas); });
    // A hook that leaves its line empty must add nothing to the file or to the counts.
    efd.EventsBloco_E()->SetOnAfterWriteRegistroE990([](QString&) {});
    // The hook receives the line before its last bar is added: appending "|X" gives the ending
    // "|1|X|" and not "|1||X|".
    efd.EventsBloco_0()->SetOnWriteRegistro0000([](QString& linha) { linha += QStringLiteral("|X"); });
    const QStringList linhas = gera();
    EXPECT_EQ(comRegistro(linhas, "C170").size(), 0);
    EXPECT_EQ(comRegistro(linhas, "C195"), (QStringList{"|C195|1|Observação|", "|C195|2|Observação|"}));
    EXPECT_EQ(efd.Bloco_C()->RegistroC170Count(), 0); // counts were zeroed with the registers
    // Block 9 counts the lines that were written, by the code in their text. The C195 lines are
    // counted though they came from a hook of C170, and the dropped C170 lines are not.
    EXPECT_TRUE(linhas.contains("|9900|C195|2|"));
    EXPECT_FALSE(linhas.contains("|9900|C170|2|"));
    EXPECT_TRUE(linhas.first().endsWith(QLatin1String("|1|X|")));
    const QStringList erros = verificaArquivoEfd(bytes);
    // The extra 0000 field is the caller's doing; every count still agrees with the file.
    EXPECT_EQ(erros, QStringList{QStringLiteral("linha 1: registro 0000 com 16 campos, esperados 15")});
}

TEST_F(BlocosTest, BlocosSemDadosTemDuasLinhasMesmoComRegistros) {
    // Registers are created in four blocks without announcing data in any of them, so their
    // contents must not reach the file.
    efd.Bloco_E()->RegistroE100New();
    efd.Bloco_H()->RegistroH005New();
    efd.Bloco_1()->Registro1010New();
    efd.Bloco_C()->RegistroC100New();
    const QStringList linhas = gera();
    for (const char* b : {"C", "E", "H", "1"}) {
        const QString bloco = QLatin1String(b);
        EXPECT_EQ(comRegistro(linhas, bloco + "001"), QStringList{u'|' + bloco + "001|1|"});
        EXPECT_EQ(comRegistro(linhas, bloco + "990"), QStringList{u'|' + bloco + "990|2|"});
    }
    EXPECT_EQ(verificaArquivoEfd(bytes), QStringList());
}

TEST_F(BlocosTest, E310PeloFimDoPeriodo) {
    // December 2016 and January 2017 are neighbouring months written with the same layout, so the
    // 13 or 21 fields follow from the date alone.
    const std::pair<int, int> casos[] = {{2016, 13}, {2017, 21}};
    for (const auto& [ano, campos] : casos) {
        TOrtaSPEDFiscal outro;
        outro.SetArquivo(dir.filePath("e310.txt"));
        outro.SetDT_INI(QDate(ano, ano == 2016 ? 12 : 1, 1));
        // Day 31 suits both cases, as December and January are equally long.
        outro.SetDT_FIN(QDate(ano, ano == 2016 ? 12 : 1, 31));
        preencheEmpresa(outro, vlVersao110);
        TBloco_E* e = outro.Bloco_E();
        e->RegistroE001New()->SetIND_MOV(imComDados);
        e->RegistroE300New()->UF = "RJ";
        e->RegistroE310New()->IND_MOV_DIFAL = mDifalComOperacaoICMS;
        e->RegistroE311New()->COD_AJ_APUR = "RJ100001";
        e->RegistroE312New()->IND_PROC = opNenhum;
        e->RegistroE316New()->MES_REF = "122016";
        outro.SaveFileTXT();
        const QByteArray arq = lerArquivo(outro.NomeArquivo());
        const QStringList e310 = comRegistro(linhasDe(arq), "E310");
        ASSERT_EQ(e310.size(), 1);
        // Subtracting two leaves the register code out of the number: "|H990|123|" has three bars
        // and would give 1.
        EXPECT_EQ(e310[0].count(u'|') - 2, campos) << ano;
        // opNenhum is written as "9", while the fields that were not set stay blank.
        EXPECT_EQ(comRegistro(linhasDe(arq), "E312"), QStringList{"|E312|||9|||"});
        EXPECT_EQ(verificaArquivoEfd(arq), QStringList()) << ano;
    }
}

TEST_F(BlocosTest, H990ContaOsItensDoInventario) {
    // Replaces the month chosen in SetUp(); the layout on the next line has to be replaced
    // separately.
    periodo(2020, 1);
    efd.Bloco_0()->Registro0000New()->COD_VER = vlVersao113;
    TBloco_H* h = efd.Bloco_H();
    h->RegistroH001New()->SetIND_MOV(imComDados);
    TRegistroH005* inv = h->RegistroH005New();
    inv->DT_INV = QDate(2019, 12, 31);
    // Written as given, not added up from the items: 120 items of 3.75 would make 450, yet H005 is
    // expected to show 1200,00.
    inv->VL_INV = R("1200");
    for (int i = 0; i < 120; ++i) {
        TRegistroH010* item = h->RegistroH010New();
        item->COD_ITEM = QString::number(i + 1);
        item->UNID = "UN";
        item->QTD = NumeroExato("2.5");
        item->VL_UNIT = NumeroExato("1.5");
        item->VL_ITEM = R("3.75");
    }
    const QStringList linhas = gera();
    // The reason for the inventory was not set and comes out as "01".
    EXPECT_EQ(comRegistro(linhas, "H005"), QStringList{"|H005|31122019|1200,00|01|"});
    EXPECT_EQ(comRegistro(linhas, "H010").value(0),
              QStringLiteral("|H010|1|UN|2,500|1,500000|3,75|0||||0,00|"));
    // H001, H005, the 120 items and H990 itself: 123 lines.
    EXPECT_EQ(comRegistro(linhas, "H990"), QStringList{"|H990|123|"});
    EXPECT_TRUE(linhas.contains("|9900|H010|120|"));
    EXPECT_EQ(verificaArquivoEfd(bytes), QStringList());
}

TEST_F(BlocosTest, Indicadores1010PelaVersao) {
    const std::pair<TOrtaVersaoLeiauteSPEDFiscal, int> casos[] = {
        {vlVersao111, 9}, {vlVersao112, 12}, {vlVersao113, 13}, {vlVersao118, 13}};
    for (const auto& [versao, campos] : casos) {
        TOrtaSPEDFiscal outro;
        outro.SetArquivo(dir.filePath("1010.txt"));
        outro.SetDT_INI(QDate(2024, 1, 1));
        outro.SetDT_FIN(QDate(2024, 1, 31));
        preencheEmpresa(outro, versao);
        outro.Bloco_1()->Registro1001New()->SetIND_MOV(imComDados);
        TRegistro1010* r = outro.Bloco_1()->Registro1010New();
        // All thirteen indicators receive "N", in this statement and the next, whatever the
        // version. The writer decides how many of them go out.
        r->IND_EXP = r->IND_CCRF = r->IND_COMB = r->IND_USINA = r->IND_VA = r->IND_EE = r->IND_CART = "N";
        r->IND_FORM = r->IND_AER = r->IND_GIAF1 = r->IND_GIAF3 = r->IND_GIAF4 =
            r->IND_REST_RESSARC_COMPL_ICMS = "N";
        outro.SaveFileTXT();
        const QStringList linhas = linhasDe(lerArquivo(outro.NomeArquivo()));
        // Counting the letter N in the line counts the indicators written: 9 in version 111, 12 in
        // 112, and 13 in both 113 and 118.
        EXPECT_EQ(comRegistro(linhas, "1010").value(0).count(u'N'), campos)
            << CodVerToStr(versao).toStdString();
        EXPECT_EQ(comRegistro(linhas, "1990"), QStringList{"|1990|3|"});
    }
}

TEST_F(BlocosTest, RegistroFilhoSemPaiLevantaENaoCria) {
    struct Caso {
        std::function<void()> cria;
        const char* msg;
        // True where the exception must not be an EOrtaSPEDFiscalException. Block C raises that
        // class, while blocks E, H and 1 raise another one; both kinds are caught as ortaga::Erro.
        bool geral; // general exception class, not the component's own
    };
    TBloco_C* c = efd.Bloco_C();
    TBloco_E* e = efd.Bloco_E();
    TBloco_H* h = efd.Bloco_H();
    TBloco_1* b1 = efd.Bloco_1();
    // The cases share one component, which works because none of the calls may create anything.
    // With no 1100 either, the message for 1110 still names its direct parent, 1105.
    const Caso casos[] = {
        {[&] { c->RegistroC105New(); },
         "O registro C105 deve ser filho do registro C100, e não existe nenhum C100 pai!", false},
        {[&] { c->RegistroC170New(); },
         "O registro C170 deve ser filho do registro C100, e não existe nenhum C100 pai!", false},
        {[&] { e->RegistroE520New(); },
         "O registro E520 deve ser filho do registro E500, e não existe nenhum E500 pai!", true},
        {[&] { e->RegistroE111New(); },
         "O registro E111 deve ser filho do registro E110, e não existe nenhum E110 pai!", true},
        {[&] { h->RegistroH010New(); },
         "O registro H010 deve ser filho do registro H005, e não existe nenhum H005 pai!", true},
        {[&] { b1->Registro1105New(); },
         "O registro 1105 deve ser filho do registro 1100, e não existe nenhum 1100 pai!", true},
        {[&] { b1->Registro1110New(); },
         "O registro 1110 deve ser filho do registro 1105, e não existe nenhum 1105 pai!", true},
    };
    for (const Caso& k : casos) {
        try {
            k.cria();
            ADD_FAILURE() << "esperava exceção: " << k.msg;
        } catch (const ortaga::Erro& ex) {
            EXPECT_EQ(ex.mensagem(), QString::fromUtf8(k.msg));
            // A null result of the cast means that the exception is not of the component's own
            // class.
            EXPECT_EQ(dynamic_cast<const EOrtaSPEDFiscalException*>(&ex) == nullptr, k.geral) << k.msg;
        }
    }
    // A grandparent is not enough: 1110 still needs a 1105, and the failed call must not create
    // one.
    b1->Registro1100New();
    EXPECT_THROW(b1->Registro1110New(), ortaga::Erro);
    EXPECT_EQ(b1->Registro1001()->Registro1100.Items(0)->Registro1105.Count(), 0);
}

// A month with every block filled: documents with items and totals, the assessments, the inventory and
// block 1 registers, written in full and checked against the reference file.
void preencheMes(TOrtaSPEDFiscal& efd) {
    TBloco_C* c = efd.Bloco_C();
    c->RegistroC001New()->SetIND_MOV(imComDados);
    TRegistroC100* d = documento(c, "1");
    // Attached to the document, not to its item, so it may be created after documento() has
    // already added a C170.
    c->RegistroC101New()->VL_ICMS_UF_DEST = R("1.5");
    c->RegistroC110New()->COD_INF = "1";
    c->RegistroC113New()->NUM_DOC = "77";
    TRegistroC170* item = c->RegistroC170New();
    item->NUM_ITEM = "2";
    item->COD_ITEM = "2";
    item->DESCR_COMPL = QStringLiteral("Feijão\tcarioca");
    // Six decimal places, one more than C170 writes.
    item->QTD = NumeroExato("1.123456");
    item->UNID = "KG";
    item->VL_ITEM = R("9.99");
    item->CST_ICMS = "60";
    item->CFOP = "5405";
    item->IND_APUR = iaNenhum;
    item->CST_PIS = "01";
    item->VL_BC_PIS = R("9.99");
    item->ALIQ_PIS_PERC = R("1.65");
    item->VL_PIS = R("0.16");
    // Belongs to the latest item, number 2. In the same way, the C191 below goes with the second
    // C190.
    c->RegistroC176New()->QUANT_ULT_E = NumeroExato("3");
    c->RegistroC190New()->CFOP = "5405";
    c->RegistroC191New()->VL_FCP_OP = R("0.2");
    c->RegistroC195New()->COD_OBS = "1";
    c->RegistroC197New()->COD_AJ = "SP10090718";
    // The sum of the two items, 100.00 + 9.99. The pointer is still good because nothing has been
    // written yet.
    d->VL_DOC = R("109.99");

    TBloco_E* e = efd.Bloco_E();
    e->RegistroE001New()->SetIND_MOV(imComDados);
    TRegistroE100* apur = e->RegistroE100New();
    // Taken from the component, so the assessment fits both January 2024 and December 2016, the
    // two months this function is used for.
    apur->DT_INI = efd.DT_INI();
    apur->DT_FIN = efd.DT_FIN();
    e->RegistroE110New()->VL_TOT_DEBITOS = R("18");
    e->RegistroE110New()->VL_ICMS_RECOLHER = R("18");
    e->RegistroE111New()->COD_AJ_APUR = "SP000207";
    e->RegistroE112New()->IND_PROC = opOutros;
    e->RegistroE113New()->CHV_NFE = "35240111222333000181550010000000011000000010";
    e->RegistroE116New()->MES_REF = "012024";
    TRegistroE500* ipi = e->RegistroE500New();
    ipi->DT_INI = efd.DT_INI();
    ipi->DT_FIN = efd.DT_FIN();
    e->RegistroE510New()->CFOP = "102";
    e->RegistroE520New()->VL_DEB_IPI = R("5");
    e->RegistroE530New()->IND_DOC = odOutros;
    e->RegistroE531New()->NUM_DOC = "1";

    TBloco_H* h = efd.Bloco_H();
    h->RegistroH001New()->SetIND_MOV(imComDados);
    TRegistroH005* inv = h->RegistroH005New();
    inv->DT_INV = QDate(2023, 12, 31);
    inv->MOT_INV = miControleMercadoriaSujeitaST;
    TRegistroH010* hi = h->RegistroH010New();
    hi->COD_ITEM = "1";
    hi->QTD = NumeroExato("10");
    hi->VL_UNIT = NumeroExato("4.123456");
    h->RegistroH020New()->CST_ICMS = "060";
    // One millionth, a value that would vanish if fewer than six decimal places were kept.
    h->RegistroH030New()->VL_FCP = NumeroExato("0.000001");

    TBloco_1* b1 = efd.Bloco_1();
    b1->Registro1001New()->SetIND_MOV(imComDados);
    TRegistro1010* ind = b1->Registro1010New();
    ind->IND_EXP = "S";
    b1->Registro1100New()->TP_CHC = ceHNaoIATA;
    b1->Registro1105New()->COD_MOD = "55";
    b1->Registro1110New()->QTD = NumeroExato("1.5");
    b1->Registro1200New()->COD_AJ_APUR = "SP020001";
    b1->Registro1210New()->TIPO_UTIL = "SP01";
    b1->Registro1250New()->VL_ICMS_ST_REST = R("1");
    b1->Registro1255New()->COD_MOT_REST_COMPL = "SP000001";
    b1->Registro1300New()->COD_ITEM = "9";
    b1->Registro1310New()->NUM_TANQUE = "1";
    b1->Registro1320New()->NUM_BICO = "1";
    b1->Registro1350New()->TIPO_MEDICAO = medDigital;
    b1->Registro1360New()->NUM_LACRE = "L1";
    b1->Registro1370New()->NUM_BICO = "1";
    b1->Registro1390New()->COD_PROD = "01";
    b1->Registro1391New()->TP_RESIDUO = 0;
    TRegistro1400* ipm = b1->Registro1400New();
    // Spaces around the codes are removed, and a blank COD_ITEM_IPM gives way to COD_ITEM: the
    // line expected is "|1400|9|3550308|10,00|".
    ipm->COD_ITEM = " 9 ";
    ipm->COD_ITEM_IPM = "   ";
    ipm->MUN = " 3550308 ";
    ipm->VALOR = R("10");
}

TEST_F(BlocosTest, MesCompletoPassaNaVerificacaoEIgualAoArquivoDeReferencia) {
    preencheMes(efd);
    const QStringList linhas = gera();
    EXPECT_EQ(verificaArquivoEfd(bytes), QStringList());
    EXPECT_EQ(comRegistro(linhas, "1400"), QStringList{"|1400|9|3550308|10,00|"});
    // Section 4 is the field after the amount, where miControleMercadoriaSujeitaST is written as
    // "06".
    EXPECT_EQ(comRegistro(linhas, "H005").value(0).section(u'|', 4, 4), QStringLiteral("06"));
    // The checker looks at the structure of the file, while this comparison also catches a changed
    // value that would still be well formed.
    confereComReferencia(bytes, "mes-completo-2024.txt");
}

TEST_F(BlocosTest, VersoesAntigasDeixamCamposDeFora) {
    // Layout "010" of December 2016: no C191, C170 ends at COD_CTA, C176 ends at VL_UNIT_BC_ST, E113
    // without the key, E240 with it.
    periodo(2016, 12);
    efd.Bloco_0()->Registro0000New()->COD_VER = vlVersao109;
    preencheMes(efd);
    // These registers are added here, not in preencheMes(), so the 2024 reference file does not
    // contain them.
    efd.Bloco_E()->RegistroE200New()->UF = "RJ";
    efd.Bloco_E()->RegistroE210New();
    efd.Bloco_E()->RegistroE220New();
    // Any text will do, since the test looks at the number of fields in E240 and not at the key.
    efd.Bloco_E()->RegistroE240New()->CHV_NFE = "X";
    const QStringList linhas = gera();
    EXPECT_EQ(verificaArquivoEfd(bytes), QStringList());
    // preencheMes() did create a C191, so its absence comes from the layout.
    EXPECT_EQ(comRegistro(linhas, "C191").size(), 0);
    EXPECT_EQ(comRegistro(linhas, "C170").value(0).count(u'|') - 2, 36);
    EXPECT_EQ(comRegistro(linhas, "E240").value(0).count(u'|') - 2, 9);
}

} // namespace
