/*
 * Tests the writer of a Brazilian SPED Fiscal (EFD) text file, both through TOrtaSPEDFiscal and
 * through the command-line tool ortaga_efd. A typical case sets the period, fills the company and
 * block 0, calls gera() and then examines the shared results: the lines it returns, the raw bytes
 * and the list of warnings. Those bytes go through verificaArquivoEfd for structure or through
 * confereComReferencia against a stored file, while comRegistro picks out single registers. The
 * tool cases run the built program as a separate process and judge it by exit code, error text and
 * whether an output file exists. The last two tests need no fixture and pin the enum-to-code
 * conversions and the field validators.
 */
#include "EfdChecker.h"
#include "EfdFixture.h"
#include "OrtaSPEDFiscal.h"
#include "OrtaTXTUtils.h"
#include "QtPrint.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using ortaga::Currency;

using namespace ortaga::fiscal::sped;

using namespace ortaga::fiscal::sped::efd;

namespace {
using namespace ortaga::fiscal::sped::efd::teste;

// Every register of block 0, at least once.
void preencheBloco0Completo(TOrtaSPEDFiscal& efd) {
    // Call periodo() first, because a date below is copied from the component. The records are
    // filled whatever the layout version or activity; the tests rely on the writer to leave out
    // what a version does not have, so nothing here may be made conditional on it.
    TBloco_0* b = efd.Bloco_0();
    b->Registro0001New()->SetIND_MOV(imComDados);
    b->Registro0002New()->CLAS_ESTAB_IND = "01";
    TRegistro0005* r5 = b->Registro0005New();
    r5->FANTASIA = QStringLiteral("São Jorge");
    r5->CEP = "01001000";
    r5->ENDERECO = QStringLiteral("Praça da Sé");
    r5->NUM = "100";
    TRegistro0015* r15 = b->Registro0015New();
    // The state registration is checked by the rules of its own state, so UF_ST and IE_ST must
    // change together; this number is a valid one for RJ.
    r15->UF_ST = "RJ";
    r15->IE_ST = "81265097";
    TRegistro0100* r100 = b->Registro0100New();
    r100->NOME = "Contabilidade Exata";
    // Tax ids, postal codes and municipality codes here have to pass the validators, since the
    // version tests expect an empty warning list. For 529982247 the weighted sums are 295 and 347,
    // which leave 9 and 6 modulo 11 and so give the check digits 2 and 5.
    r100->CPF = "52998224725";
    r100->CRC = "SP123456";
    r100->CEP = "01001000";
    r100->COD_MUN = 3550308;
    for (int i = 1; i <= 3; ++i) {
        TRegistro0150* p = b->Registro0150New();
        p->COD_PART = QString::number(i);
        p->NOME = QStringLiteral("Cliente %1").arg(i);
        p->COD_PAIS = "1058";
        p->CPF = "52998224725";
        p->COD_MUN = 3304557;
        p->ENDERECO = "Rua das Flores";
    }
    // A child register needs its parent to exist already: 0175 comes after a 0150, 0205 to 0221
    // after a 0200, and 0305 after a 0300. Moving one ahead of its parent raises
    // EOrtaSPEDFiscalException.
    TRegistro0175* alt = b->Registro0175New();
    // The start of the period is a date that lies inside it for any month a test picks. A date
    // outside the period would add a warning.
    alt->DT_ALT = efd.DT_INI();
    alt->NR_CAMPO = "3";
    alt->CONT_ANT = "Nome antigo";
    for (const char* u : {"UN", "KG"}) {
        TRegistro0190* un = b->Registro0190New();
        un->UNID = u;
        un->DESCR = QStringLiteral("Unidade %1").arg(u);
    }
    TRegistro0200* item = b->Registro0200New();
    item->COD_ITEM = "1";
    item->DESCR_ITEM = QStringLiteral("Feijão 1kg");
    item->UNID_INV = "UN";
    item->COD_NCM = "07133399";
    item->ALIQ_ICMS = 18;
    item->CEST = "1700100";
    b->Registro0205New()->DESCR_ANT_ITEM = "Feijao";
    b->Registro0206New()->COD_COMB = "320102001";
    TRegistro0210* comp = b->Registro0210New();
    comp->COD_ITEM_COMP = "2";
    comp->QTD_COMP = NumeroExato("1.5");
    TRegistro0220* conv = b->Registro0220New();
    conv->UNID_CONV = "CX";
    conv->FAT_CONV = 12;
    // This extra value reaches the file only from the layout that gives 0220 a fourth field; with
    // vlVersao111 or vlVersao113 the line still has three.
    conv->COD_BARRA = "7891234567895";
    b->Registro0221New()->COD_ITEM_ATOMICO = "3";
    TRegistro0300* bem = b->Registro0300New();
    bem->COD_IND_BEM = "B1";
    bem->IDENT_MERC = 1;
    bem->NR_PARC = 48;
    TRegistro0305* uso = b->Registro0305New();
    uso->COD_CCUS = "10";
    uso->FUNC = "Balcão";
    uso->VIDA_UTIL = 60;
    b->Registro0400New()->COD_NAT = "5102";
    b->Registro0450New()->COD_INF = "1";
    b->Registro0460New()->COD_OBS = "1";
    TRegistro0500* conta = b->Registro0500New();
    conta->COD_NAT_CC = "01";
    conta->IND_CTA = "A";
    b->Registro0600New()->COD_CCUS = "10";
}

// Periods and layout versions that change what block 0 and the block frame hold.
struct CasoVersao {
    // Becomes the suffix of the generated test name, so it must be unique in the table and made of
    // letters, digits and underscores only.
    const char* nome;
    int ano, mes;
    TOrtaVersaoLeiauteSPEDFiscal versao;
    TOrtaIndAtiv ativ;
    // Expected presence of version- and period-dependent lines.
    int campos0200;
    // Field counts include the register code itself: a 0220 line with code, unit and factor counts
    // 3, and the bar code makes it 4 from vlVersao115 on.
    int campos0220;
    // Two flags stand for two registers each: tem0221 also decides K010, and tem0300 also decides
    // 0500.
    bool tem0221, tem0002, tem0300, temB, temG, temK;
};

// Neighbouring rows straddle the changes. 0200 grows from 12 to 13 fields between vlVersao109 and
// vlVersao111, and 0220 from 3 to 4 between vlVersao113 and vlVersao115. The values are
// positional, so a new field in CasoVersao must be added at the same place in each row.
const CasoVersao kVersoes[] = {
    {"v2010_sem_bens", 2010, 3, vlVersao102, atIndustrial, 12, 3, false, false, false, false, false, false},
    {"v2015_sem_k", 2015, 6, vlVersao108, atOutros, 12, 3, false, false, true, false, true, false},
    {"v2016_sem_cest", 2016, 12, vlVersao109, atOutros, 12, 3, false, false, true, false, true, true},
    {"v2018_sem_b", 2018, 5, vlVersao111, atIndustrial, 13, 3, false, false, true, false, true, true},
    {"v2020_industrial", 2020, 2, vlVersao113, atIndustrial, 13, 3, false, true, true, true, true, true},
    {"v2022_cod_barra", 2022, 1, vlVersao115, atOutros, 13, 4, false, false, true, true, true, true},
    {"v2024_itens_atomicos", 2024, 1, vlVersao117, atIndustrial, 13, 4, true, true, true, true, true, true},
};

// Joins the fixture's fresh component and folder with a table row as parameter. Each TEST_P below
// runs once per row, so two tests over seven rows make fourteen runs.
class VersaoTest : public EfdFixture, public ::testing::WithParamInterface<CasoVersao> {};

TEST_P(VersaoTest, ArquivoCompletoPassaNaVerificacaoEstrutural) {
    const CasoVersao& c = GetParam();
    periodo(c.ano, c.mes);
    preencheEmpresa(efd, c.versao, c.ativ);
    preencheBloco0Completo(efd);
    // Block K is declared as having data in each row, so what appears depends on the version,
    // period and activity alone: 2015 gives no block K, 2022 gives K001 without K010, and only the
    // 2024 row gives both.
    efd.Bloco_K()->RegistroK001New()->SetIND_MOV(imComDados);
    const QStringList linhas = gera();

    EXPECT_EQ(verificaArquivoEfd(bytes), QStringList());
    EXPECT_EQ(avisos, QStringList());
    // A line starts with the delimiter, so splitting "|0000|018|..." yields an empty item, then
    // 0000, then the version at index 2.
    EXPECT_EQ(linhas.first().split(u'|').value(2), CodVerToStr(c.versao));

    // The size has to be asserted before element 0 is read, otherwise a missing register would
    // index an empty list.
    ASSERT_EQ(comRegistro(linhas, "0200").size(), 1);
    // The delimiter stands before the first field and after each one, so n fields make n + 1
    // delimiters. A line with 14 bars therefore has 13 fields.
    EXPECT_EQ(comRegistro(linhas, "0200")[0].count(u'|') - 1, c.campos0200);
    ASSERT_EQ(comRegistro(linhas, "0220").size(), 1);
    EXPECT_EQ(comRegistro(linhas, "0220")[0].count(u'|') - 1, c.campos0220);
    EXPECT_EQ(comRegistro(linhas, "0221").size(), c.tem0221 ? 1 : 0);
    EXPECT_EQ(comRegistro(linhas, "K010").size(), c.tem0221 ? 1 : 0);
    EXPECT_EQ(comRegistro(linhas, "0002").size(), c.tem0002 ? 1 : 0);
    EXPECT_EQ(comRegistro(linhas, "0300").size(), c.tem0300 ? 1 : 0);
    EXPECT_EQ(comRegistro(linhas, "0500").size(), c.tem0300 ? 1 : 0);
    EXPECT_EQ(comRegistro(linhas, "B001").size(), c.temB ? 1 : 0);
    EXPECT_EQ(comRegistro(linhas, "G001").size(), c.temG ? 1 : 0);
    EXPECT_EQ(comRegistro(linhas, "K001").size(), c.temK ? 1 : 0);
}

TEST_P(VersaoTest, ArquivoSemUmaLinhaFalhaNaVerificacao) {
    const CasoVersao& c = GetParam();
    periodo(c.ano, c.mes);
    preencheEmpresa(efd, c.versao, c.ativ);
    preencheBloco0Completo(efd);
    const QStringList linhas = gera();
    // The whole file must pass first; without this, a failure after removing a line would prove
    // nothing.
    ASSERT_EQ(verificaArquivoEfd(bytes), QStringList());
    // Whichever line goes, the counts no longer match.
    for (int i : {0, 3, static_cast<int>(linhas.size()) / 2, static_cast<int>(linhas.size()) - 3,
                  static_cast<int>(linhas.size()) - 1}) {
        // Works on a copy, so each pass drops exactly one line from the complete file instead of
        // piling up removals.
        QStringList menos = linhas;
        menos.removeAt(i);
        // The lines are put back together as the writer delivers them, with CR LF after each one
        // including the last and in Latin-1, so that the missing line is the only difference the
        // checker can report.
        EXPECT_FALSE(verificaArquivoEfd((menos.join("\r\n") + "\r\n").toLatin1()).isEmpty())
            << "linha removida: " << linhas[i].toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Periodos, VersaoTest, ::testing::ValuesIn(kVersoes),
                         [](const auto& caso) { return std::string(caso.param.nome); });

// Values that exercise every field formatter of block 0: quantities with several decimals, rates, accents,
// a delimiter inside a value, dates and codes.
void preencheValoresDeFormato(TOrtaSPEDFiscal& efd) {
    // Each child here attaches to block 0 after preencheBloco0Completo has run in both callers, so
    // these records come in addition to the plain ones and do not replace them.
    TBloco_0* b = efd.Bloco_0();
    TRegistro0150* p = b->Registro0150New();
    p->COD_PART = "F|9";
    p->NOME = QStringLiteral("  Distribuidora Ação & Cia  ");
    // The same country code as the "1058" used above, now with a leading zero, so that the
    // reference files pin how both spellings are written.
    p->COD_PAIS = "01058";
    p->CNPJ = "11444777000161";
    p->IE = "110042490114";
    p->COD_MUN = 3550308;
    p->ENDERECO = QStringLiteral("Av. São João");
    p->NUM = "1500";
    // The en dash here and the curly quotes in the item description below do not exist in Latin-1,
    // unlike the accented letters. The reference files fix what the conversion makes of them.
    p->COMPL = QStringLiteral("Sala 2 – fundos");
    p->BAIRRO = QStringLiteral("Centro");
    TRegistro0200* item = b->Registro0200New();
    item->COD_ITEM = "000123";
    item->DESCR_ITEM = QStringLiteral("Óleo de soja 900ml “especial”");
    item->COD_BARRA = "7891234567895";
    item->UNID_INV = "UN";
    item->TIPO_ITEM = tiProdutoAcabado;
    item->COD_NCM = "15079011";
    // ALIQ_ICMS is a variant: here it carries a Currency, in the other helper a plain integer, so
    // both types pass through the rate formatter. Left unset, it is written as an empty field and
    // not as zero.
    item->ALIQ_ICMS = QVariant::fromValue(Currency::fromRaw(175000));
    item->CEST = "1700300";
    TRegistro0205* ant = b->Registro0205New();
    ant->DESCR_ANT_ITEM = QStringLiteral("Óleo 900ml");
    ant->DT_INI = QDate(2023, 1, 1);
    ant->DT_FIN = QDate(2023, 12, 31);
    ant->COD_ANT_ITEM = "123";
    TRegistro0210* comp = b->Registro0210New();
    comp->COD_ITEM_COMP = "9";
    comp->QTD_COMP = NumeroExato("0.123456");
    comp->PERDA = NumeroExato("2.5");
    TRegistro0220* conv = b->Registro0220New();
    conv->UNID_CONV = "CX";
    conv->FAT_CONV = NumeroExato("24.000001");
    TRegistro0221* atom = b->Registro0221New();
    atom->COD_ITEM_ATOMICO = "77";
    atom->QTDE_CONTIDA = 6;
    TRegistro0300* bem = b->Registro0300New();
    bem->COD_IND_BEM = "B2";
    bem->IDENT_MERC = 2;
    bem->DESCR_ITEM = QStringLiteral("Balcão refrigerado");
    bem->NR_PARC = 48;
    TRegistro0450* inf = b->Registro0450New();
    inf->COD_INF = "2";
    inf->TXT = QStringLiteral("Informação complementar");
}

TEST_F(EfdFixture, Bloco0CompletoIgualAoArquivoDeReferencia) {
    periodo(2024, 1);
    preencheEmpresa(efd, vlVersao117, atIndustrial);
    preencheBloco0Completo(efd);
    // Has to follow the first helper if the record order of the reference file is to hold, since
    // registers of one kind are written in the order they were created.
    preencheValoresDeFormato(efd);
    gera();
    EXPECT_EQ(verificaArquivoEfd(bytes), QStringList());
    confereComReferencia(bytes, "bloco0-2024.txt");
}

TEST_F(EfdFixture, Bloco0De2015IgualAoArquivoDeReferencia) {
    periodo(2015, 6);
    preencheEmpresa(efd, vlVersao108);
    preencheBloco0Completo(efd);
    preencheValoresDeFormato(efd);
    // The mask is component state and must be set before gera() for it to affect the values
    // written.
    efd.SetCurMascara("#,##0.00");
    gera();
    confereComReferencia(bytes, "bloco0-2015.txt");
}

TEST_F(EfdFixture, SoBloco0GeraOsDemaisBlocosComAberturaEFechamento) {
    periodo(2024, 1);
    preencheEmpresa(efd, vlVersao117);
    const QStringList linhas = gera();
    // The totals can be checked by hand. Block 0 has 3 lines and the eight empty blocks have 2
    // each, which makes 19. Block 9 has 9001, 23 lines of 9900, 9990 and 9999, which makes 26, the
    // value of 9990. The sum is 45, the value of 9999. The 23 comes from 19 register kinds outside
    // block 9 plus its own four, so 9900 counts itself too.
    const QStringList esperado = {
        QStringLiteral(
            "|0000|018|0|01012024|31012024|Mercadinho São Jorge Ltda|11222333000181||SP|110042490114|"
            "3550308|||A|1|"),
        "|0001|1|",
        "|0990|3|",
        "|B001|1|",
        "|B990|2|",
        "|C001|1|",
        "|C990|2|",
        "|D001|1|",
        "|D990|2|",
        "|E001|1|",
        "|E990|2|",
        "|G001|1|",
        "|G990|2|",
        "|H001|1|",
        "|H990|2|",
        "|K001|1|",
        "|K990|2|",
        "|1001|1|",
        "|1990|2|",
        "|9001|0|",
        "|9900|0000|1|",
        "|9900|0001|1|",
        "|9900|0990|1|",
        "|9900|B001|1|",
        "|9900|B990|1|",
        "|9900|C001|1|",
        "|9900|C990|1|",
        "|9900|D001|1|",
        "|9900|D990|1|",
        "|9900|E001|1|",
        "|9900|E990|1|",
        "|9900|G001|1|",
        "|9900|G990|1|",
        "|9900|H001|1|",
        "|9900|H990|1|",
        "|9900|K001|1|",
        "|9900|K990|1|",
        "|9900|1001|1|",
        "|9900|1990|1|",
        "|9900|9001|1|",
        "|9900|9900|23|",
        "|9900|9990|1|",
        "|9900|9999|1|",
        "|9990|26|",
        "|9999|45|"};
    EXPECT_EQ(linhas, esperado);
    // Confirms the encoding on the raw bytes: the letter ã is the single byte E3, where UTF-8
    // would need two. The hex escape ends at the "o" because that is no hex digit; a letter from a
    // to f there would be swallowed by it.
    EXPECT_TRUE(bytes.contains("Mercadinho S\xE3o Jorge"));
}

TEST_F(EfdFixture, Bloco0SemDadosEscreveSoAberturaMesmoComRegistros) {
    periodo(2024, 1);
    preencheEmpresa(efd, vlVersao117, atIndustrial);
    preencheBloco0Completo(efd);
    // Asking for 0001 a second time changes the opening already there, as only one 0001 line comes
    // out. The records filled before stay in memory but are not written.
    efd.Bloco_0()->Registro0001New()->SetIND_MOV(imSemDados);
    const QStringList linhas = gera();
    // 0002 is the exception that survives an empty block for an industrial company, so 0990 counts
    // 4 lines: 0000, 0001, 0002 and itself.
    EXPECT_EQ(linhas.mid(1, 3), (QStringList{"|0001|1|", "|0002|01|", "|0990|4|"}));
    EXPECT_EQ(verificaArquivoEfd(bytes), QStringList());
}

TEST_F(EfdFixture, RegrasDeCampoDoBloco0) {
    periodo(2024, 1);
    preencheEmpresa(efd, vlVersao117);
    TBloco_0* b = efd.Bloco_0();
    b->Registro0001New()->SetIND_MOV(imComDados);
    b->Registro0100New()->NOME = "Contador";
    // This call must reach the same 0100 as the one before. A 0100 without a name causes a
    // warning, and the test expects none.
    b->Registro0100New()->COD_MUN = 3550308;
    b->Registro0005New()->CEP = "01001000";
    TRegistro0150* exterior = b->Registro0150New();
    exterior->COD_PART = "X1";
    exterior->NOME = "Importadora | Ltda";
    // With this country code the municipality set below does not reach the file: the expected line
    // holds 9999999 in its place.
    exterior->COD_PAIS = "5860";
    exterior->COD_MUN = 3550308;
    exterior->ENDERECO = "Main St";
    TRegistro0200* servico = b->Registro0200New();
    servico->COD_ITEM = "S";
    servico->TIPO_ITEM = tiServicos;
    // One digit on purpose: the line must show it padded to "05". The second item has no code at
    // all and keeps the field empty rather than "00".
    servico->COD_GEN = "5";
    TRegistro0200* outro = b->Registro0200New();
    outro->COD_ITEM = "O";
    outro->TIPO_ITEM = tiOutras;
    TRegistro0500* conta = b->Registro0500New();
    conta->COD_NAT_CC = "1";
    conta->IND_CTA = "S";
    const QStringList linhas = gera();

    // The delimiter inside the name is dropped, not replaced, which leaves the two spaces that
    // surrounded it. If it were kept, the line would gain a field and the ones after it would
    // shift.
    EXPECT_EQ(comRegistro(linhas, "0150"),
              QStringList{"|0150|X1|Importadora  Ltda|5860||||9999999||Main St||||"});
    EXPECT_EQ(comRegistro(linhas, "0200"), (QStringList{"|0200|S|||||09|||05||||", "|0200|O|||||99|||||||"}));
    EXPECT_EQ(comRegistro(linhas, "0500"), QStringList{"|0500||01|S||||"});
    EXPECT_EQ(verificaArquivoEfd(bytes), QStringList());
    EXPECT_EQ(avisos, QStringList());
}

TEST_F(EfdFixture, ChecagensDeConteudoAvisamEGravamMesmoAssim) {
    // The second day of the month is what triggers the first expected warning, and it also becomes
    // the lower limit quoted in the 0175 message.
    QDate inicio(2024, 1, 2);
    efd.SetDT_INI(inicio);
    efd.SetDT_FIN(QDate(2024, 1, 31));
    preencheEmpresa(efd, vlVersao117);
    // Registro0000New() gives access to the record preencheEmpresa filled, so only the fields
    // named here change; the state stays SP, as the postal code warning shows. The valid number
    // ends in 81, and 80 breaks its second check digit.
    efd.Bloco_0()->Registro0000New()->CNPJ = "11222333000180";
    efd.Bloco_0()->Registro0000New()->COD_MUN = 1234567;
    TBloco_0* b = efd.Bloco_0();
    b->Registro0001New()->SetIND_MOV(imComDados);
    b->Registro0100New()->COD_MUN = 3550308;
    b->Registro0005New()->CEP = "20000000"; // Rio, not São Paulo
    TRegistro0150* p = b->Registro0150New();
    p->COD_PART = "9";
    p->NOME = "Ana";
    p->CPF = "12345678900";
    p->ENDERECO = "Rua";
    b->Registro0175New()->DT_ALT = QDate(2024, 2, 1);
    b->Registro0200New()->COD_GEN = "ABC";
    TRegistro0500* conta = b->Registro0500New();
    conta->COD_NAT_CC = "07";
    conta->IND_CTA = "X";
    const QStringList linhas = gera();

    // The comparison covers order as well as text. Warnings follow the order in which registers
    // are written, not created: 0005 is reported before 0100 although it was created after it, and
    // 0500 reports its two fields in turn.
    const QStringList esperados = {
        QStringLiteral(
            "CHECAGEM INICIAL: A data inicial deve corresponder ao primeiro dia do mês informado!"),
        QStringLiteral("(0-0000) ENTIDADE: O CNPJ \"11222333000180\" digitado é inválido!"),
        QStringLiteral("(0-0000) ENTIDADE: O código do município \"1234567\" digitado é inválido!"),
        QStringLiteral(
            "(0-0005) COMPLEMENTO DA ENTIDADE \"\": O CEP \"20000000\" digitada é inválido para a unidade "
            "de federação \"SP\"!"),
        QStringLiteral("(0-0100) CONTADOR: O nome do contabilista/escritório é obrigatório!"),
        QStringLiteral("(0-0150) 9-Ana, o CPF \"12345678900\" digitado é inválido!"),
        QStringLiteral(
            "(0-0175) ALTERAÇÃO NO CADASTRO DE CLIENTES/FORNECEDORES: A data da alteração deve estar no "
            "intervalo de: 02/01/2024 a 31/01/2024!"),
        QStringLiteral("(0-0200) O código do gênero \"ABC\" digitado é inválido! Produto  "),
        QStringLiteral("(0-0500) O código da natureza da conta/grupo de contas \"07\" digitado é inválido!"),
        QStringLiteral("(0-0500) O indicador \"X\" do tipo de conta, deve ser informado  S ou A!"),
    };
    EXPECT_EQ(avisos, esperados);
    // A warning does not suppress the record. The structural check passes as well, because it does
    // not judge the contents that were complained about.
    EXPECT_EQ(comRegistro(linhas, "0175").size(), 1);
    EXPECT_EQ(verificaArquivoEfd(bytes), QStringList());
}

TEST_F(EfdFixture, RegistroFilhoSemPaiLevantaENaoCria) {
    struct Caso {
        std::function<void()> cria;
        const char* msg;
    };
    TBloco_0* b = efd.Bloco_0();
    const Caso casos[] = {
        {[&] { b->Registro0175New(); },
         "O registro 0175 deve ser filho do registro 0150, e não existe nenhum 0150 pai!"},
        {[&] { b->Registro0205New(); },
         "O registro 0205 deve ser filho do registro 0200, e não existe nenhum 0200 pai!"},
        {[&] { b->Registro0206New(); },
         "O registro 0206 deve ser filho do registro 0200, e não existe nenhum 0200 pai!"},
        {[&] { b->Registro0210New(); },
         "O registro 0210 deve ser filho do registro 0200, e não existe nenhum 0200 pai!"},
        {[&] { b->Registro0220New(); },
         "O registro 0220 deve ser filho do registro 0200, e não existe nenhum 0200 pai!"},
        {[&] { b->Registro0221New(); },
         "O registro 0221 deve ser filho do registro 0200, e não existe nenhum 0200 pai!"},
    };
    for (const Caso& c : casos) {
        try {
            // If the call returns, ADD_FAILURE records it without leaving the loop, so the
            // remaining registers are still tried.
            c.cria();
            ADD_FAILURE() << "esperava exceção: " << c.msg;
        } catch (const EOrtaSPEDFiscalException& e) {
            // The expected text has accents and is kept as a char pointer, so it has to be decoded
            // as UTF-8 before the comparison.
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.msg));
        }
    }
    EXPECT_THROW(b->Registro0305New(), EOrtaSPEDFiscalException);
}

TEST_F(EfdFixture, ErrosDeConfiguracaoNaoApagamOArquivoNemOsRegistros) {
    // Puts a file where the output will go. The refused attempts must leave its content alone,
    // which means the settings are checked before the target is touched.
    QFile antigo(dir.filePath("EFD.txt"));
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("antigo");
    antigo.close();
    preencheEmpresa(efd, vlVersao117);
    try {
        efd.SaveFileTXT();
        FAIL();
    } catch (const EOrtaSPEDFiscalException& e) {
        EXPECT_EQ(e.mensagem(),
                  QStringLiteral("Informe a data inicial das informações contidas no arquivo!"));
    }
    efd.SetDT_INI(QDate(2024, 1, 1));
    // The start date alone is not enough; the end date is still missing, so generation is refused
    // again.
    EXPECT_THROW(efd.SaveFileTXT(), EOrtaSPEDFiscalException);
    EXPECT_EQ(lerArquivo(dir.filePath("EFD.txt")), QByteArray("antigo"));
    // The records must outlive a refused attempt, so the caller can correct the setting and
    // generate without filling everything again.
    EXPECT_EQ(efd.Bloco_0()->Registro0000()->NOME, QStringLiteral("Mercadinho São Jorge Ltda"));

    efd.SetDT_FIN(QDate(2024, 1, 31));
    EXPECT_THROW(efd.WriteBloco_0(), EOrtaSPEDFiscalException); // no generation started
    EXPECT_THROW(efd.SetPath(""), EOrtaSPEDFiscalException);
    EXPECT_THROW(efd.SetDelimitador(""), EOrtaSPEDFiscalException);
    EXPECT_THROW(efd.SetCurMascara(""), EOrtaSPEDFiscalException);
    // A refused setter leaves the former value in place. The generation that follows depends on
    // this, as it runs with the same component after all the failed calls.
    EXPECT_EQ(efd.Delimitador(), QStringLiteral("|"));
    gera();
    EXPECT_EQ(verificaArquivoEfd(bytes), QStringList());
}

TEST_F(EfdFixture, ArquivoComPastaMudaOCaminho) {
    efd.SetArquivo(dir.filePath("sub/SPED.txt"));
    // A folder given with the file name is split off into Path, with a closing slash, and Arquivo
    // keeps the bare name. A later name without a folder leaves that path as it is.
    EXPECT_EQ(efd.Path(), dir.filePath("sub") + u'/');
    EXPECT_EQ(efd.Arquivo(), QStringLiteral("SPED.txt"));
    efd.SetArquivo("OUTRO.txt");
    EXPECT_EQ(efd.Path(), dir.filePath("sub") + u'/');
}

TEST_F(EfdFixture, FalhaNoMeioDaGeracaoNaoDeixaArquivoParcial) {
    periodo(2024, 1);
    preencheEmpresa(efd, vlVersao117);
    preencheBloco0Completo(efd);
    efd.SetLinhasBuffer(2); // blocks 0 to D reach the disk before block E fails
    efd.EventsBloco_E()->SetOnAfterWriteRegistroE990(
        [](QString&) { throw EOrtaSPEDFiscalException(QStringLiteral("falha do chamador")); });
    EXPECT_THROW(efd.SaveFileTXT(), EOrtaSPEDFiscalException);
    // Lists the whole folder instead of testing one name, so a temporary file left behind would be
    // noticed as well.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());

    // The handler has to be removed first, or the second attempt would fail at the same register.
    efd.EventsBloco_E()->SetOnAfterWriteRegistroE990(nullptr);
    efd.SetDT_INI(efd.DT_INI());
    gera();
    EXPECT_EQ(verificaArquivoEfd(bytes), QStringList());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"EFD.txt"});
}

TEST_F(EfdFixture, SegundaGeracaoSaiComRegistrosVazios) {
    periodo(2024, 1);
    preencheEmpresa(efd, vlVersao117);
    preencheBloco0Completo(efd);
    gera();
    const QStringList linhas = gera();
    // A finished generation empties the records, so the second 0000 line has version 001, a zero
    // municipality and blank dates. The component itself still holds the period, as the next check
    // shows; a caller has to fill the records again for each file.
    EXPECT_EQ(linhas.first(), QStringLiteral("|0000|001|0||||||||0000000|||A|0|"));
    EXPECT_EQ(efd.DT_INI(), QDate(2024, 1, 1));
}

TEST_F(EfdFixture, GeracaoEmEtapasComBlocoCEmLotes) {
    periodo(2024, 1);
    preencheEmpresa(efd, vlVersao117);
    efd.SetLinhasBuffer(2);
    efd.IniciaGeracao();
    efd.WriteBloco_0();
    efd.Bloco_C()->RegistroC001New()->SetIND_MOV(imComDados);
    // The argument false leaves the block open for another batch. Two such calls must still give
    // one C001 and one C990, and that C990 counts 2 lines.
    efd.WriteBloco_C(false);
    efd.WriteBloco_C(false);
    // C990 has not been requested up to here, and blocks such as D and E were not written by the
    // caller. The file must nevertheless be structurally complete after this call.
    efd.WriteBloco_9();
    efd.WriteBloco_9(); // already written: nothing more
    // Cancelling after block 9 is finished must not remove the file, which is read back right
    // after.
    efd.CancelaGeracao();
    bytes = lerArquivo(efd.NomeArquivo());
    EXPECT_EQ(verificaArquivoEfd(bytes), QStringList());
    EXPECT_EQ(comRegistro(linhasDe(bytes), "C001"), QStringList{"|C001|0|"});
    EXPECT_EQ(comRegistro(linhasDe(bytes), "C990"), QStringList{"|C990|2|"});
}

TEST_F(EfdFixture, FerramentaDeLinhaDeComandoGeraArquivoValido) {
    // The macro is a string literal set by the build and joined to the path at compile time. The
    // tool must have been built before this test runs.
    const QString ferramenta = QStringLiteral(ORTAGA_BINARY_DIR "/bin/ortaga_efd");
    const QString saida = dir.filePath("amostra.txt");
    QProcess p;
    p.start(ferramenta, {"--amostra", saida});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(verificaArquivoEfd(lerArquivo(saida)), QStringList());
    confereComReferencia(lerArquivo(saida), "amostra.txt");
    const QStringList amostra = linhasDe(lerArquivo(saida));
    // These registers are asked for by name, so replacing the stored sample with a poorer one
    // would not go unnoticed.
    for (const char* reg : {"C100", "C170", "C190", "E100", "E110", "H005", "H010", "1010"})
        EXPECT_FALSE(comRegistro(amostra, reg).isEmpty()) << reg;

    QFile json(dir.filePath("entrada.json"));
    ASSERT_TRUE(json.open(QIODevice::WriteOnly));
    json.write(R"({"DT_INI":"2023-05-01","DT_FIN":"2023-05-31","COD_VER":"017","NOME":"Loja","UF":"PR",
                   "CNPJ":"11222333000181","IE":"1234567850","COD_MUN":4106902,
                   "contador":{"NOME":"Fulano","CPF":"52998224725","COD_MUN":4106902},
                   "unidades":[{"UNID":"UN","DESCR":"Unidade"}],
                   "itens":[{"COD_ITEM":"7","DESCR_ITEM":"Café","UNID_INV":"UN","TIPO_ITEM":"00","ALIQ_ICMS":12}]})");
    json.close();
    p.start(ferramenta, {json.fileName(), dir.filePath("json.txt")});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QByteArray gerado = lerArquivo(dir.filePath("json.txt"));
    EXPECT_EQ(verificaArquivoEfd(gerado), QStringList());
    // Shows the whole conversion of one item: the UTF-8 "é" of the input becomes the byte E9, the
    // JSON number 12 becomes "12,00" with a decimal comma, and the absent CEST leaves the last
    // field empty.
    EXPECT_TRUE(gerado.contains("|0200|7|Caf\xE9|||UN|00|||||12,00||\r\n"));

    // Unreadable input, broken JSON, no layout version: an error and no file.
    QFile sem(dir.filePath("sem-versao.json"));
    ASSERT_TRUE(sem.open(QIODevice::WriteOnly));
    sem.write(R"({"DT_INI":"2023-05-01","DT_FIN":"2023-05-31"})");
    sem.close();
    QFile quebrado(dir.filePath("quebrado.json"));
    ASSERT_TRUE(quebrado.open(QIODevice::WriteOnly));
    quebrado.write("{\"DT_INI\":");
    quebrado.close();
    for (const QString& entrada : {dir.filePath("nao-existe.json"), sem.fileName(), quebrado.fileName()}) {
        p.start(ferramenta, {entrada, dir.filePath("x.txt")});
        ASSERT_TRUE(p.waitForFinished(30000));
        // Exit code 2 stands for an input error in these tests and 0 for success, so a change of
        // codes in the tool has to be made here too.
        EXPECT_EQ(p.exitCode(), 2) << entrada.toStdString();
        EXPECT_TRUE(p.readAllStandardError().startsWith("Erro: "));
        EXPECT_FALSE(QFile::exists(dir.filePath("x.txt")));
    }
}

// A month of many notes is written a portion at a time: every note is in the file, in order, and a bad
// note late in the list (a bad value, broken JSON) still leaves no file behind.
TEST_F(EfdFixture, FerramentaComMuitasNotasGravaTodasOuNenhuma) {
    const QString ferramenta = QStringLiteral(ORTAGA_BINARY_DIR "/bin/ortaga_efd");
    constexpr int kNotas = 2345;
    // Builds a month of kNotas notes: numbers 1 to 2344 are regular, each followed by a comma, and
    // the caller supplies the last one. That puts a faulty note behind 2344 good ones.
    auto mes = [](const QByteArray& ultima) {
        QByteArray j =
            R"({"DT_INI":"2024-01-01","DT_FIN":"2024-01-31","COD_VER":"018","NOME":"Loja","UF":"SP",
                          "CNPJ":"11222333000181","COD_MUN":3550308,"documentos":[)";
        for (int n = 1; n < kNotas; ++n)
            j += QStringLiteral(R"({"IND_OPER":"1","COD_MOD":"65","NUM_DOC":"%1","VL_DOC":"%1.50",
                                   "CHV_NFE":"3524011122233300018165001000%2","itens":[{"NUM_ITEM":"1",
                                   "QTD":"1","VL_ITEM":"%1.50"}]},)")
                     .arg(n)
                     .arg(n, 16, 10, QLatin1Char('0'))
                     .toUtf8();
        j += ultima + R"(], "indicadores": {"IND_EXP": "N"}})";
        return j;
    };
    // Returns exit code and error text. The checks inside are EXPECT and not ASSERT, because a
    // fatal assertion can only be used in a function that returns void.
    auto roda = [&](const QByteArray& json, const QString& saida) {
        QFile f(dir.filePath("mes.json"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(json);
        f.close();
        QProcess p;
        p.start(ferramenta, {f.fileName(), saida});
        EXPECT_TRUE(p.waitForFinished(60000));
        return std::pair{p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
    };

    // "ok" is the exit code, so success is 0. The last note has no items, which is why C170 below
    // is expected once less than C100.
    const auto [ok, saidaErro] =
        roda(mes(R"({"COD_MOD":"65","NUM_DOC":"fim","CHV_NFE":"x"})"), dir.filePath("mes.txt"));
    ASSERT_EQ(ok, 0) << saidaErro.toStdString();
    const QByteArray gerado = lerArquivo(dir.filePath("mes.txt"));
    EXPECT_EQ(verificaArquivoEfd(gerado), QStringList());
    const QStringList c100 = comRegistro(linhasDe(gerado), "C100");
    ASSERT_EQ(c100.size(), kNotas);
    // Note n is at index n - 1. The samples lie on both sides of position 1000 and close to the
    // end, so a note lost or swapped between portions shifts the ones after it.
    for (int n : {1, 1000, 1001, 2000, kNotas - 1})
        EXPECT_TRUE(c100[n - 1].contains(QStringLiteral("|%1|").arg(n))) << n;
    EXPECT_TRUE(c100.last().contains(QStringLiteral("|fim|")));
    EXPECT_EQ(comRegistro(linhasDe(gerado), "C170").size(), kNotas - 1);
    // The indicators come after the long list in the input, so this also shows that reading goes
    // on past the documents.
    EXPECT_EQ(comRegistro(linhasDe(gerado), "1010").size(), 1);

    // The comma between the two names is missing. The expected position is taken from
    // QJsonDocument on the same text, since it depends on the length of the notes before it.
    const QByteArray quebrada = mes(R"({"NUM_DOC": "fim" "VL_DOC": "1"})");
    QJsonParseError esperado{};
    QJsonDocument::fromJson(quebrada, &esperado);
    const QString posicao = QStringLiteral("na posição %1)").arg(esperado.offset);
    const std::pair<QByteArray, QString> ruins[] = {
        {mes(R"({"NUM_DOC":"fim","VL_DOC":"dez"})"), QStringLiteral("Campo VL_DOC")},
        {quebrada, posicao},
        {mes(R"({"NUM_DOC":"fim"},)"), QStringLiteral("JSON inválido")},
    };
    for (const auto& [json, mensagem] : ruins) {
        const auto [codigo, erro] = roda(json, dir.filePath("ruim.txt"));
        EXPECT_EQ(codigo, 2) << mensagem.toStdString();
        EXPECT_TRUE(erro.contains(QStringLiteral("Erro: ")) && erro.contains(mensagem)) << erro.toStdString();
        EXPECT_FALSE(QFile::exists(dir.filePath("ruim.txt")));
    }
    // The wildcard also catches files whose name only begins like the output, such as a partial
    // one with a suffix.
    EXPECT_EQ(QDir(dir.path()).entryList({"ruim.txt*"}, QDir::Files), QStringList());
}

// Unusual but valid input (escapes, numbers as JSON numbers, repeated names, nulls, elements that are not
// objects, the list of documents first) and input that only QJsonDocument takes (a byte order mark, raw
// tabs, "1.", a lone surrogate half): the files the tool wrote before its own JSON reader, byte for byte.
TEST_F(EfdFixture, FerramentaLeJsonIncomumComoAntes) {
    const QString ferramenta = QStringLiteral(ORTAGA_BINARY_DIR "/bin/ortaga_efd");
    for (const char* nome : {"json-incomum", "json-so-qt"}) {
        // Adds the input name to a failure inside this pass, which would otherwise not tell which
        // file it belongs to.
        SCOPED_TRACE(nome);
        const QString entrada = QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/referencias/%1.json").arg(nome);
        const QString saida = dir.filePath(QStringLiteral("%1.txt").arg(nome));
        QProcess p;
        p.start(ferramenta, {entrada, saida});
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        confereComReferencia(lerArquivo(saida), (QByteArray(nome) + ".txt").constData());
    }
}

// Hostile input ends in an error naming the JSON fault, with no file and no crash.
TEST_F(EfdFixture, FerramentaRecusaJsonHostil) {
    const QString ferramenta = QStringLiteral(ORTAGA_BINARY_DIR "/bin/ortaga_efd");
    const QByteArray inicio = R"({"DT_INI":"2024-01-01","DT_FIN":"2024-01-31","COD_VER":"018","NOME":"Loja",
                                 "UF":"SP","CNPJ":"11222333000181","COD_MUN":3550308,"documentos":[)";
    // In order: arrays nested 100000 deep; a number beyond the range of a double, which ends near
    // 1.8e308; an overlong UTF-8 sequence; a valid list followed by a name without value; and a
    // text cut at 40 bytes, inside the end date. The third needs an ordinary literal because raw
    // strings do not process escapes.
    const QByteArray casos[] = {
        inicio + QByteArray(100000, '[') + QByteArray(100000, ']') + "]}",
        inicio + R"({"VL_DOC": 1e400}]})",
        inicio + "{\"NUM_DOC\": \"\xC0\xAF\"}]}",
        inicio + R"({"NUM_DOC": "1"}], "x": )",
        inicio.left(40),
    };
    for (const QByteArray& json : casos) {
        QFile f(dir.filePath("hostil.json"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(json);
        f.close();
        QProcess p;
        p.start(ferramenta, {f.fileName(), dir.filePath("hostil.txt")});
        ASSERT_TRUE(p.waitForFinished(60000));
        // Qt's exit code is only meaningful after a normal exit, so this check separates a crash
        // from a reported error.
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        // Only the tail of the input goes into the failure message, as the nested case is over
        // 200000 bytes long.
        EXPECT_EQ(p.exitCode(), 2) << json.right(60).toStdString();
        EXPECT_TRUE(p.readAllStandardError().startsWith("Erro: JSON inválido ("));
        EXPECT_FALSE(QFile::exists(dir.filePath("hostil.txt")));
    }
}

// The tool says what is wrong in Portuguese and truly: a valid JSON that is no object, a fault of the text,
// a file above the size it reads (refused before it is read), a text of the reader refuses that is too large
// to be read whole again.
TEST_F(EfdFixture, FerramentaDizAVerdadeSobreJsonGrandeOuQueNaoEhObjeto) {
    const QString ferramenta = QStringLiteral(ORTAGA_BINARY_DIR "/bin/ortaga_efd");
    const QString entrada = dir.filePath("entrada.json");
    // Writes the text and, when tamanho exceeds its length, extends the file to that size; 0
    // leaves it as written. The lambda returns nothing, so ASSERT_TRUE leaves only the lambda and
    // not the test.
    const auto gravar = [&](const QByteArray& json, qint64 tamanho) {
        QFile f(entrada);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(json);
        if (tamanho > json.size()) {
            ASSERT_TRUE(f.resize(tamanho)); // the rest reads as zeros and takes no disk
        }
    };
    struct Caso {
        QByteArray json;
        qint64 tamanho;
        QString mensagem;
    } casos[] = {
        {"[1, 2]", 0, "Erro: JSON inválido (o documento não é um objeto \"{ }\")."},
        {R"({"DT_INI": "2024-01-01" "DT_FIN": "2024-01-31"})", 0,
         "Erro: JSON inválido (objeto sem o \"}\" de fechamento na posição 25)."},
        {"{", 1024ll * 1024 * 1024 + 1,
         "Erro: o arquivo \"" + entrada +
             "\" tem 1025 MB, acima do limite de 1024 MB: divida o período em "
             "arquivos menores."},
        {"\xEF\xBB\xBF{\"DT_INI\": \"2024-01-01\"", 300ll * 1024 * 1024,
         "Erro: JSON inválido ou fora do formato simples que um arquivo acima de 256 MB deve seguir (JSON "
         "sem BOM, "
         "nomes sem sequências de escape, até 256 níveis)."},
    };
    // The numbers in the messages follow from the inputs. In the second text the brace, name and
    // date end at character 23, a space is 24 and the quote found instead of a comma is 25. One
    // byte more than 1024 MB is reported as 1025, rounded up. 300 MB lies between the 256 MB and
    // 1024 MB limits.
    for (const Caso& c : casos) {
        gravar(c.json, c.tamanho);
        QProcess p;
        p.start(ferramenta, {entrada, dir.filePath("saida.txt")});
        ASSERT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitCode(), 2) << c.mensagem.toStdString();
        // The complete message is compared, without the line end that the tool prints after it.
        EXPECT_EQ(QString::fromUtf8(p.readAllStandardError()).trimmed(), c.mensagem);
        EXPECT_FALSE(QFile::exists(dir.filePath("saida.txt")));
    }
    QFile::remove(entrada);
}

TEST(Enumeracoes, ConversoesParaCodigo) {
    // Version codes run one ahead of the last digits of the enum name: vlVersao100 is "001" and
    // vlVersao116 is "017". Values meaning "none" or "undefined" give an empty text, which leaves
    // the field blank in the file.
    const std::pair<QString, const char*> casos[] = {
        {CodVerToStr(vlVersao100), "001"},
        {CodVerToStr(vlVersao116), "017"},
        {CodVerToStr(vlVersao119), "020"},
        {IndPerfilToStr(pfPerfilC), "C"},
        {IndPerfilToStr(pfNenhum), ""},
        {IndOperToStr(tpSaidaPrestacao), "1"},
        {IndEmitToStr(edTerceiros), "1"},
        {CodSitToStr(sdRegular), "00"},
        {CodSitToStr(sdRegimeEspecNEsp), "08"},
        {GrupoTensaoToStr(gtNenhum), ""},
        {GrupoTensaoToStr(gtB2Rural), "10"},
        {GrupoTensaoToStr(gtB4b), "14"},
        {MovimentoBensToStr(mbcBA), "BA"},
        {MotivoRessarcimentoToStr(mrNenhum), ""},
        {MotivoRessarcimentoToStr(mrOutros), "9"},
        {IndicadorDeducaoToStr(tidOutros), "9"},
        {IndicadorProcessoToStr(tipJusticaEstadual), "2"},
        {IndicadorObrigacaoToStr(tioISSUniprofissionais), "2"},
        {FinalidadeEmissaoDocEletToStr(fedcNaoDefinida), ""},
        {FinalidadeEmissaoDocEletToStr(fedcNormalComAjuste), "3"},
        {IndFormaPagtoToStr(fpgPosPago), "1"},
        {FinEmissaoFatEletToStr(ffcNormal), "0"},
        {FinEmissaoFatEletToStr(ffcSubstituicao), "3"},
        {FinEmissaoFatEletToStr(ffcAjuste), "4"},
        {TipoFaturamentoDOCeToStr(tfdeCofaturamento), "2"},
        {IndTipoOperacaoStToStr(toRecusadeRecebimento), "2"},
        {CodSitToStr(static_cast<TOrtaCodSit>(12)), ""},
    };
    for (const auto& [obtido, esperado] : casos)
        EXPECT_EQ(obtido, QString::fromLatin1(esperado));
    EXPECT_EQ(TipoLigacaoToInt(tlTrifasico), 3);
    EXPECT_EQ(IndicadorDestinatarioAcessanteToInt(iedaNaoContribuinte), 9);
    // Conversions differ on a value outside the enum: these three raise an exception, whereas
    // CodSitToStr in the table returns an empty text for 12. Callers cannot rely on one behaviour
    // for all of them.
    EXPECT_THROW(FinEmissaoFatEletToStr(static_cast<TOrtaFinEmissaoFaturaEletronica>(7)),
                 EOrtaSPEDFiscalException);
    EXPECT_THROW(FinalidadeEmissaoDocEletToStr(static_cast<TOrtaFinalidadeEmissaoDocumentoEletronico>(7)),
                 EOrtaSPEDFiscalException);
    EXPECT_THROW(IndicadorDestinatarioAcessanteToInt(static_cast<TOrtaIndicadorDestinatarioAcessante>(3)),
                 EOrtaSPEDFiscalException);
}

TEST(Validadores, RespondemSimOuNao) {
    // An empty CNPJ or CPF counts as valid, so whether a field is mandatory has to be checked
    // elsewhere.
    EXPECT_TRUE(funChecaCNPJ(""));
    EXPECT_TRUE(funChecaCNPJ("11222333000181"));
    EXPECT_TRUE(funChecaCNPJ("11.222.333/0001-81"));
    EXPECT_FALSE(funChecaCNPJ("11222333000180"));
    // Fourteen zeros satisfy the check digit arithmetic, and so does a CPF of eleven ones further
    // down. Both are refused by a rule beyond the calculation.
    EXPECT_FALSE(funChecaCNPJ("00000000000000"));
    EXPECT_TRUE(funChecaCPF(""));
    EXPECT_TRUE(funChecaCPF("529.982.247-25"));
    EXPECT_FALSE(funChecaCPF("52998224724"));
    EXPECT_FALSE(funChecaCPF("11111111111"));
    EXPECT_TRUE(funChecaMUN(9999999));
    EXPECT_TRUE(funChecaMUN(3550308));
    EXPECT_TRUE(funChecaMUN(5300108));
    EXPECT_FALSE(funChecaMUN(0));
    // The seventh digit is a check digit: 355030 leads to 8, so the same code ending in 9 is
    // refused.
    EXPECT_FALSE(funChecaMUN(3550309));
    EXPECT_TRUE(funChecaUF("SP"));
    EXPECT_FALSE(funChecaUF("XX"));
    EXPECT_TRUE(funChecaCEP("01001-000", "SP"));
    EXPECT_TRUE(funChecaCEP("69301000", "RR"));
    // Postal codes starting with 69 are shared by neighbouring states, so the first two digits do
    // not settle the state.
    EXPECT_FALSE(funChecaCEP("69301000", "AM"));
    EXPECT_FALSE(funChecaCEP("0100100", "SP"));
    EXPECT_TRUE(funChecaIE("110.042.490.114", "SP"));
    EXPECT_FALSE(funChecaIE("110042490115", "SP"));
    EXPECT_TRUE(funChecaIE("ISENTO", "MG"));
    EXPECT_TRUE(funChecaIE("81265097", "RJ"));
    EXPECT_FALSE(funChecaIE("81265090", "RJ"));
    EXPECT_TRUE(funChecaIE("1234567850", "PR"));
    EXPECT_TRUE(funChecaIE("2243658792", "RS"));
    EXPECT_FALSE(funChecaIE("123", "BA"));
    EXPECT_FALSE(funChecaIE("110042490114", "XX"));
    EXPECT_TRUE(funChecaGENERO("00"));
    // The validator wants two digits. The block 0 test gives the same "5" to an item and gets "05"
    // without a warning.
    EXPECT_FALSE(funChecaGENERO("5"));
    EXPECT_TRUE(funChecaCOD_CONS("06", "08"));
    EXPECT_FALSE(funChecaCOD_CONS("28", "09"));
    EXPECT_TRUE(funChecaCOD_CONS("29", "99"));
    EXPECT_FALSE(funChecaCOD_CONS("29", "08"));
    // The accepted consumption codes depend on the first argument; for "55" even a text that is no
    // code passes.
    EXPECT_TRUE(funChecaCOD_CONS("55", "qualquer"));
    EXPECT_EQ(funStrZero("5", 3), QStringLiteral("005"));
    // Pads to a minimum width and never shortens, so a longer value can exceed the width asked
    // for.
    EXPECT_EQ(funStrZero("12345", 3), QStringLiteral("12345"));
}

} // namespace
