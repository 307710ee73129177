/*
 * Exercises the checks made before the sale screen opens: reading company, parameter and terminal
 * rows into typed settings, judging the fiscal settings, certificate and printer, and looking for
 * missing registers in the database. The first tests need no database: they build rows in memory,
 * change one or more columns and compare the notice that comes back. The row struct converts
 * itself to the settings type, so a test edits raw columns and the real row readers run on the way
 * into the check. The fixture tests at the end add a database with company 1 and go through the
 * connection, the session and a certificate file. Notices are mostly compared by their Portuguese
 * text, so a change of wording in the checks shows up here.
 */
#include "LancamentoPDV.h"
#include "ServicoLancamentoPDV.h"

#include "CatalogoTeste.h"
#include "ConfigPadrao.h"
#include "ServidorHttps.h"

using namespace ortaga;
using namespace ortaga::pos;

namespace {

// The rows of a company and terminal as stored; the settings are read from them as the sale screens read
// theirs.
struct Linhas {
    // Raw column values by column name. Tests edit these and not the typed settings, so trimming,
    // null handling and flag parsing stay part of what is tested.
    QVariantMap empresa, parametros, terminal;
    // Implicit on purpose: a Linhas can be passed straight to a function that takes a
    // ConfiguracaoPDV. The rows are read anew at each conversion, so a change made to the maps
    // after converting does not reach a ConfiguracaoPDV already built.
    operator ConfiguracaoPDV() const {
        ConfiguracaoPDV c;
        c.empresa = EmpresaPDV::daLinha(empresa);
        c.parametros = ParametrosPDV::daLinha(parametros);
        c.terminal = TerminalPDV::daLinha(terminal);
        return c;
    }
};

// An NFC-e installation with every setting the launch asks for.
Linhas nfceCompleta() {
    // AMBIENTE is 0 here and counts as configured; it is a null AMBIENTE that is reported as
    // missing. Tests start from this complete set and spoil single values, so a setting newly
    // required by the check has to be added here or the complete case stops passing.
    Linhas c;
    c.empresa = {{"CRT", "1"}, {"IE", "123"}, {"CNPJ", "11.222.333/0001-81"}, {"ID_CIDADE", 3550308}};
    c.parametros = {{"TIPO_APLICATIVO", "N"}, {"AMBIENTE", 0},      {"CAMINHO_CERTIFICADO", "/c.pfx"},
                    {"IDTOKEN", "1"},         {"TOKEN", "CSC"},     {"PATHNFE", "/x"},
                    {"PATHCAN", "/c"},        {"PATHEVENTO", "/e"}, {"PATHPDF", "/p"}};
    c.terminal = {{"SERIE", "1"}, {"NUMERACAO_INICIAL", 1}};
    return c;
}

// The same for a SAT installation. The parameter map is replaced, not merged, so no certificate,
// token or NFC-e folder remains; that this set passes shows those are not asked for with kind S.
// Company and terminal rows stay as in the NFC-e set.
Linhas satCompleta() {
    Linhas c = nfceCompleta();
    c.parametros = {{"TIPO_APLICATIVO", "S"},        {"AMBIENTE", 0},           {"CODIGO_ATIVACAO", "123"},
                    {"CODIGO_VINCULACAO", "ass"},    {"PASTA_CFE_SCHEMA", "s"}, {"PASTA_CFE_VENDA", "v"},
                    {"PASTA_CFE_CANCELAMENTO", "c"}, {"PASTA_CFE_PDF", "p"}};
    return c;
}

} // namespace

// The terminal row as the sale screens read it: only a trimmed "S" sets a flag; null numbers are 0; the
// mode follows delivery, then restaurant.
TEST(LancamentoPDV, LinhaDoTerminalLidaComoRegistro) {
    // A null that still carries the string type, unlike a default QVariant, which has no type at
    // all. The row with nulls uses it to show that such a column reads as an unset flag or an
    // empty series.
    const QVariant nulo(QMetaType(QMetaType::QString));
    const struct {
        const char* nome;
        // The row under test. An empty map stands for a terminal with no row: cadastrado is false,
        // numbers are 0 and the mode falls back to PDV. The printer counts as configured in the
        // row with type, model and port filled in; with a model of two blanks it does not.
        QVariantMap linha;
        bool cadastrado, caixa, gaveta, tef;
        const char* serie;
        qint64 inicial;
        int vias;
        const char* modo;
        bool impressora;
    } casos[] = {
        {"sem linha", {}, false, false, false, false, "", 0, 0, "PDV", false},
        {"caixa completo",
         {{"NOME", "CAIXA1"},
          {"EH_CAIXA", "S"},
          {"USAGAVETA", "S"},
          {"USA_TEF", "S"},
          {"SERIE", " 2 "},
          {"NUMERACAO_INICIAL", 50},
          {"NVIAS", 2},
          {"PDV", "S"},
          {"DELIVERY", "S"},
          {"TIPOIMPRESSORA", "2"},
          {"MODELO", "TEXTO"},
          {"PORTA", "raw:"}},
         true,
         true,
         true,
         true,
         "2",
         50,
         2,
         "DELIVERY",
         true},
        {"brancos e minúsculas não ligam",
         {{"NOME", "PV"},
          {"EH_CAIXA", " S "},
          {"USAGAVETA", "s"},
          {"USA_TEF", "SIM"},
          {"RESTAURANTE", "S"},
          {"TIPOIMPRESSORA", "2"},
          {"MODELO", "  "},
          {"PORTA", "raw:"}},
         true,
         true,
         false,
         false,
         "",
         0,
         0,
         "RESTAURANTE",
         false},
        {"nulos",
         {{"NOME", "X"},
          {"EH_CAIXA", nulo},
          {"SERIE", nulo},
          {"NUMERACAO_INICIAL", QVariant(QMetaType(QMetaType::Int))},
          {"DELIVERY", nulo},
          {"RESTAURANTE", "N"}},
         true,
         false,
         false,
         false,
         "",
         0,
         0,
         "PDV",
         false},
    };
    // The trace adds the row's name to a failure, since the assertions below share the same lines
    // for all rows. Texts go through fromUtf8 because the table holds plain char literals.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const TerminalPDV t = TerminalPDV::daLinha(c.linha);
        EXPECT_EQ(t.cadastrado, c.cadastrado);
        EXPECT_EQ(t.caixa, c.caixa);
        EXPECT_EQ(t.usaGaveta, c.gaveta);
        EXPECT_EQ(t.usaTef, c.tef);
        EXPECT_EQ(t.serie, QString::fromUtf8(c.serie));
        EXPECT_EQ(t.numeracaoInicial, c.inicial);
        EXPECT_EQ(t.vias, c.vias);
        EXPECT_EQ(t.tipoPDV(), QString::fromUtf8(c.modo));
        EXPECT_EQ(t.impressoraConfigurada(), c.impressora);
        EXPECT_EQ(t.tef.usaTef, c.tef) << "the TEF client gets the row's TEF settings";
    }
}

// The company's and the sale parameters' rows as the screens read them once: blanks trimmed (the CF-e folders
// kept as stored), a null number or token is none while an empty token is one, the fee and the scale's
// columns typed, the bar's path and the scale's port from the terminal row.
TEST(LancamentoPDV, EmpresaEParametrosLidosDasLinhas) {
    // A blank or null column is not the same as a filled one: CRT null gives no value,
    // CAIXA_RAPIDO " N" gives a definite false, and a CHECA_ESTOQUE_FISCAL of one blank reads as
    // true, so that check stays on unless the row says otherwise.
    const EmpresaPDV e = EmpresaPDV::daLinha({{"UF", " SC "},
                                              {"CRT", QVariant()},
                                              {"ID_CIDADE", 4205407},
                                              {"CAIXA_RAPIDO", " N"},
                                              {"CHECA_ESTOQUE_FISCAL", " "},
                                              {"EXCLUI_PDV", "s"},
                                              {"TAXA_ENTREGA", "7.5"}});
    EXPECT_EQ(e.uf, "SC");
    EXPECT_FALSE(e.crt);
    EXPECT_EQ(e.idCidade, 4205407);
    // Compared with a filled optional, so an empty one would fail too: "no" and "not answered"
    // must stay distinguishable.
    EXPECT_EQ(e.caixaRapido, std::optional<bool>(false));
    EXPECT_TRUE(e.checaEstoqueFiscal);
    EXPECT_FALSE(e.excluiPdv) << "only an upper-case S";
    // The column holds a decimal point and the expected value is parsed from a decimal comma; both
    // must give the same 7.50.
    EXPECT_EQ(e.taxaEntrega, Currency::parse("7,50").value());
    // Zero is a stored value here and must not collapse into "none", as the null CRT above does.
    EXPECT_EQ(EmpresaPDV::daLinha({{"CRT", 0}}).crt, std::optional<int>(0));

    const ParametrosPDV p = ParametrosPDV::daLinha({{"TIPO_APLICATIVO", " N "},
                                                    {"AMBIENTE", QVariant()},
                                                    {"IDTOKEN", ""},
                                                    {"TOKEN", QVariant()},
                                                    {"CLIENTE_PADRAO", 12},
                                                    {"PASTA_CFE_PDF", "  "},
                                                    {"PATHPDF", "  "}});
    EXPECT_EQ(p.tipoAplicativo, "N");
    EXPECT_FALSE(p.ambiente);
    // An empty IDTOKEN stays a present, empty string while the null TOKEN becomes no value.
    EXPECT_EQ(p.idToken, std::optional<QString>(""));
    EXPECT_FALSE(p.token);
    EXPECT_EQ(p.clientePadrao, std::optional<int>(12));
    // Two blanks survive in the CF-e folder but are trimmed away in PATHPDF. This difference
    // decides the fiscal check further down: a blank-only CF-e folder passes, a blank-only NFC-e
    // folder is reported.
    EXPECT_EQ(p.pastaCfePdf, "  ");
    EXPECT_EQ(p.pathPdf, "");
    EXPECT_EQ(ParametrosPDV::daLinha({{"AMBIENTE", 1}}).ambiente, std::optional<int>(1));

    // The terminal row also feeds the scale and TEF settings. Flags follow the trimmed upper-case
    // rule, so "S " turns TEF on while "s" leaves the reduced receipt off, and the change limit
    // "50.25" becomes a currency value.
    const TerminalPDV t = TerminalPDV::daLinha({{"CAMINHO_BAR", " /dev/lp1 "},
                                                {"BALANCA_PORTA", " COM2 "},
                                                {"USA_TEF", "S "},
                                                {"TEF_GERENCIADOR", 3},
                                                {"TEF_LOG", " tef.log "},
                                                {"TEF_VIA_REDUZIDA", "s"},
                                                {"TEF_TROCO_MAXIMO", "50.25"},
                                                {"TEF_MULTIPLO_CARTOES", "S"},
                                                {"TEF_MAX_CARTOES", 3},
                                                {"TEF_SOFT_HOUSE", " Ortaga "},
                                                {"TEF_REGISTRO", "R1"},
                                                {"TEF_APLICACAO", "PDV"},
                                                {"TEF_VERSAO", " 2.1 "}});
    EXPECT_EQ(t.caminhoBar, "/dev/lp1");
    EXPECT_EQ(t.balanca.porta, "COM2");
    EXPECT_TRUE(t.tef.usaTef);
    EXPECT_EQ(t.tef.gerenciador, 3);
    EXPECT_EQ(t.tef.log, "tef.log");
    EXPECT_FALSE(t.tef.viaReduzida) << "only an upper-case S";
    EXPECT_EQ(t.tef.trocoMaximo, Currency::parse("50,25").value());
    EXPECT_TRUE(t.tef.multiplosCartoes);
    EXPECT_EQ(t.tef.maxCartoes, 3);
    EXPECT_EQ(t.tef.softHouse, "Ortaga");
    EXPECT_EQ(t.tef.registro, "R1");
    EXPECT_EQ(t.tef.aplicacao, "PDV");
    EXPECT_EQ(t.tef.versao, "2.1");
}

// Each row spoils a complete set and expects the matching item. The signature is asked for only in
// production: with AMBIENTE 1 an empty CODIGO_VINCULACAO passes, with 0 it is refused. Kind M is
// held to the activation code just as kind S is.
TEST(LancamentoPDV, ConfiguracaoFiscalNomeiaCadaFalta) {
    const struct {
        const char* nome;
        Linhas base;
        // Columns laid over the base set; an empty map leaves the base as it is.
        QVariantMap parametros, terminal;
        const char* mensagem; // "" passes
    } casos[] = {
        {"NFC-e completa", nfceCompleta(), {}, {}, ""},
        {"SAT completo", satCompleta(), {}, {}, ""},
        {"tipo vazio", nfceCompleta(), {{"TIPO_APLICATIVO", ""}}, {}, "Tipo de aplicativo não configurado!"},
        {"sem certificado",
         nfceCompleta(),
         {{"CAMINHO_CERTIFICADO", "  "}},
         {},
         "Empresa não possui certificado digital cadastrado!"},
        {"série zero", nfceCompleta(), {}, {{"SERIE", "0"}}, "Série (Zero) inválida para NFCe!"},
        {"número inicial zero",
         nfceCompleta(),
         {},
         {{"NUMERACAO_INICIAL", 0}},
         "Nº inicial (Zero) inválido para NFCe!"},
        {"token em branco", nfceCompleta(), {{"TOKEN", " "}}, {}, "Token/CSC da Empresa não cadastrado!"},
        {"pasta NFC-e só de brancos para",
         nfceCompleta(),
         {{"PATHPDF", "   "}},
         {},
         "Pasta arquivos PDF não configurada!"},
        {"pasta CF-e só de brancos passa", satCompleta(), {{"PASTA_CFE_PDF", "   "}}, {}, ""},
        {"pasta CF-e vazia para",
         satCompleta(),
         {{"PASTA_CFE_VENDA", ""}},
         {},
         "Pasta CFe XML venda não cadastrada!"},
        {"SAT em homologação sem assinatura passa",
         satCompleta(),
         {{"AMBIENTE", 1}, {"CODIGO_VINCULACAO", ""}},
         {},
         ""},
        {"SAT em produção sem assinatura para",
         satCompleta(),
         {{"CODIGO_VINCULACAO", ""}},
         {},
         "Assinatura AC SAT não cadastrada!"},
        {"MF-e sem ativação",
         satCompleta(),
         {{"TIPO_APLICATIVO", "M"}, {"CODIGO_ATIVACAO", ""}},
         {},
         "Código de ativação SAT não cadastrado!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Linhas cfg = c.base;
        // Inserting a map replaces the value of a key already there, so the override wins over the
        // complete set.
        cfg.parametros.insert(c.parametros);
        cfg.terminal.insert(c.terminal);
        const auto aviso = verificarConfiguracaoFiscal(cfg);
        if (*c.mensagem == 0) {
            EXPECT_FALSE(aviso) << aviso->texto.toStdString();
            continue;
        }
        // Stops the test here when no notice came back, because the lines below read through the
        // optional.
        ASSERT_TRUE(aviso);
        EXPECT_TRUE(aviso->texto.contains(QString::fromUtf8(c.mensagem))) << aviso->texto.toStdString();
        // Items begin with a line break and a dash, so counting that mark counts the items. At
        // most one is allowed, as only one setting was spoiled; the notice for a missing kind has
        // no list and counts 0.
        EXPECT_LE(aviso->texto.count(QStringLiteral("\r\n- ")), 1)
            << "one item: " << aviso->texto.toStdString();
    }
    // Compared whole, to show that this notice has neither the heading nor the list the other
    // notices carry.
    Linhas semTipo = nfceCompleta();
    semTipo.parametros.insert("TIPO_APLICATIVO", "");
    EXPECT_EQ(verificarConfiguracaoFiscal(semTipo)->texto,
              QString::fromUtf8("Tipo de aplicativo não configurado!"))
        << "without the kind nothing else is judged";
    // Pins the full layout for a single item: a heading naming the document, the item after a
    // dash, then the menu path on its own line indented by three spaces. An IE of blanks counts as
    // missing.
    Linhas semIe = satCompleta();
    semIe.empresa["IE"] = "  ";
    EXPECT_EQ(verificarConfiguracaoFiscal(semIe)->texto,
              QString::fromUtf8("Para emitir o CF-e ainda falta:\r\n- Inscrição estadual da Empresa não "
                                "configurado!\r\n   em Sistema → Empresa"));
}

// A new shop learns at once everything the NFC-e still needs, and where each is set, instead of one refusal
// per attempt.
TEST(LancamentoPDV, ConfiguracaoFiscalListaTudoQueFaltaNumaMensagem) {
    // Six settings are spoiled but five items are expected, because IDTOKEN and TOKEN share one.
    // The city code is removed from the row altogether and AMBIENTE is set to null, so an absent
    // column and a null one are both covered.
    Linhas c = nfceCompleta();
    c.parametros.insert(
        {{"CAMINHO_CERTIFICADO", ""}, {"IDTOKEN", ""}, {"TOKEN", ""}, {"AMBIENTE", QVariant()}});
    c.empresa.remove(QStringLiteral("ID_CIDADE"));
    // The series is "0" and the first number stays 1, so the series alone is reported for the
    // terminal.
    c.terminal = {{"SERIE", "0"}, {"NUMERACAO_INICIAL", 1}};
    const auto aviso = verificarConfiguracaoFiscal(c);
    ASSERT_TRUE(aviso);
    EXPECT_EQ(aviso->tipo, Mensagens::Tipo::Atencao);
    // The whole text is compared, so the order of the items and their menu paths are fixed as
    // well.
    EXPECT_EQ(aviso->texto.toStdString(),
              "Para emitir a NFC-e ainda falta:\r\n"
              "- Empresa não possui certificado digital cadastrado!\r\n   em Fiscal → Configurações, página "
              "Certificado\r\n"
              "- Código IBGE da cidade da Empresa não configurado!\r\n   em Sistema → Empresa\r\n"
              "- Série (Zero) inválida para NFCe!\r\n   em Sistema → Terminais, página Configurações\r\n"
              "- Token/CSC da Empresa não cadastrado! (Id Token/Id CSC e Token/CSC)\r\n   em Fiscal → "
              "Configurações, página NFCe → Geral\r\n"
              "- Ambiente da SEFAZ (Produção ou Homologação) não configurado!\r\n   em Fiscal → "
              "Configurações, página SEFAZ");
}

// The clock is passed in, so results do not depend on the day of the run. From 17/12/2026, ten
// days ahead gives a notice dated 27/12/2026 and 31 days ahead gives none. The CNPJ comparison
// accepts a branch: 11222333000262 shares the first eight digits with the company's
// 11222333000181, while 99888777000100 does not and stops the launch.
TEST(LancamentoPDV, ValidadeECnpjDoCertificado) {
    const QDateTime agora(QDate(2026, 12, 17), QTime(9, 0));
    const struct {
        const char* nome;
        QDateTime validade;
        const char* cnpj;
        // Decides what an expired certificate does: with true the function neither warns nor
        // stops, with false it returns the expiry text and stops.
        bool verificarValidade;
        const char* aviso;
        bool parar;
    } casos[] = {
        {"vence em 10 dias", agora.addDays(10), "11222333000181", true,
         "Certificado digital é válido até 27/12/2026", false},
        {"vence em 31 dias", agora.addDays(31), "11222333000181", true, "", false},
        {"vence hoje mais tarde", agora.addSecs(3600), "11222333000181", true, "", false},
        {"certificado de uma filial", agora.addDays(400), "11222333000262", true, "", false},
        {"vencido, componente confere", agora.addDays(-1), "11222333000181", true, "", false},
        {"vencido, componente não confere", agora.addDays(-1), "11222333000181", false,
         "Data de validade do certificado digital já expirou em 16/12/2026", true},
        {"CNPJ de outra empresa", agora.addDays(400), "99888777000100", true, "", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const ResultadoCertificado r = avaliarCertificado({c.validade, QLatin1String(c.cnpj)}, agora,
                                                          c.verificarValidade, "11.222.333/0001-81");
        // The notice and the stop are separate results. A foreign CNPJ stops with an empty notice,
        // its text being carried in erro, which is checked after the loop.
        EXPECT_EQ(r.aviso, QString::fromUtf8(c.aviso));
        EXPECT_EQ(r.parar, c.parar);
    }
    // The company's CNPJ comes without punctuation here and with it in the loop; the comparison
    // has to work for both.
    const auto outra =
        avaliarCertificado({agora.addDays(400), "99888777000100"}, agora, true, "11222333000181");
    ASSERT_TRUE(outra.erro);
    EXPECT_EQ(outra.erro->texto,
              QString::fromUtf8("O CNPJ do certificado digital é diferente do CNPJ da Empresa!"));
}

TEST(LancamentoPDV, ImpressoraEAvisoDeContingencia) {
    ConfiguracaoPDV c = nfceCompleta();
    EXPECT_EQ(
        verificarImpressora(c)->texto,
        QString::fromUtf8("Impressora não está configurada!\r\nObrigatoriedade de impressão do DANFE NFCe"));
    // The raw row is kept aside, extended and read again, because c.terminal is already typed and
    // has no columns to change. Type and model alone still bring the notice; adding the port
    // clears it.
    QVariantMap linha = nfceCompleta().terminal;
    linha.insert({{"TIPOIMPRESSORA", "1"}, {"MODELO", "EPSON"}});
    c.terminal = TerminalPDV::daLinha(linha);
    EXPECT_TRUE(verificarImpressora(c)) << "sem porta";
    linha.insert("PORTA", "/dev/usb/lp0");
    c.terminal = TerminalPDV::daLinha(linha);
    EXPECT_FALSE(verificarImpressora(c));
    // The pending notice only on a cash register that issues NFC-e, and only with a receipt waiting.
    const QDate hoje(2026, 12, 17);
    // Set on the typed settings directly, since the row above has no EH_CAIXA column and therefore
    // reads as not a cash register.
    c.terminal.caixa = true;
    // The oldest pending receipt is from 15/12 and today is 17/12, which gives the text for 2
    // days. No pending date gives an empty text.
    EXPECT_EQ(avisoNFCePendente(c, hoje.addDays(-2), hoje), textoNFCePendente(2));
    EXPECT_EQ(avisoNFCePendente(c, std::nullopt, hoje), "");
    ConfiguracaoPDV preVenda = c;
    preVenda.terminal.caixa = false;
    EXPECT_EQ(avisoNFCePendente(preVenda, hoje.addDays(-2), hoje), "");
    EXPECT_EQ(avisoNFCePendente(satCompleta(), hoje.addDays(-2), hoje), "");
    // The day count picks the word: "2 dias" but "1 dia". The line break in the searched text
    // makes sure that the singular really ends there.
    EXPECT_TRUE(textoNFCePendente(2).contains(QString::fromUtf8("contingência à mais de 2 dias\r\n")));
    EXPECT_TRUE(textoNFCePendente(1).contains(QString::fromUtf8("contingência à mais de 1 dia\r\n")));
}

namespace ortaga::test {
namespace {

// Database fixture on top of the catalogue one. It adds company 1 in SC with a parameters row of
// kind N, and the tests below put in the groups, products and other rows they need.
class LancamentoTest : public CatalogoTest {
protected:
    void SetUp() override {
        // Must run first: the inserts that follow need the database the base class prepares.
        CatalogoTest::SetUp();
        inserirEmpresa(1, "SC");
        exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, TIPO_APLICATIVO) VALUES (1, 'N')");
    }
};

TEST_F(LancamentoTest, CadastrosBasicosIbptEVendedores) {
    // Reduces the notices to their texts, so that content and order can be compared as one string
    // list.
    const auto textos = [](const QList<AvisoLancamento>& l) {
        QStringList r;
        for (const auto& a : l)
            r << a.texto;
        return r;
    };
    // Empties the payment forms so that both registers are missing at once; the result must list
    // products first, then payment forms.
    exec("DELETE FROM FORMA_PAGAMENTO");
    EXPECT_EQ(textos(verificarCadastrosBasicos(conexao(), 1)),
              QStringList({QString::fromUtf8("Não existem produtos cadastrados!"),
                           QString::fromUtf8("Não existem formas de pagamento cadastradas!")}));
    exec("INSERT INTO GRUPO (EMPRESA, CODIGO, DESCRICAO, ATIVO) VALUES (1, 1, 'GERAL', 'S')");
    inserirProduto(1);
    // With a product in place only one notice is left, the payment forms still being empty.
    EXPECT_EQ(textos(verificarCadastrosBasicos(conexao(), 1)).size(), 1);

    const QDate hoje(2026, 12, 17);
    EXPECT_TRUE(
        verificarIbpt(conexao(), hoje).aviso->texto.contains(QString::fromUtf8("não há dados cadastrados")));
    // The validity ends on 16/12/2026, the day before the date used for the check, so the table
    // has just expired. The version is returned along with the notice.
    exec("INSERT INTO IBPT (CODIGO, VIGENCIAINICIO, VIGENCIAFIM, VERSAO) VALUES ('09012100', '2026-06-01', "
         "'2026-12-16', '26.2.A')");
    const SituacaoIbpt s = verificarIbpt(conexao(), hoje);
    EXPECT_EQ(s.versao, "26.2.A");
    EXPECT_EQ(s.aviso->texto,
              QString::fromUtf8("Tabela IBPT (Lei Federal 12.741/12) versão 26.2.A expirou a data da "
                                "vigência em 16/12/2026!\r\nEntre em contato com o suporte técnico"));
    // The last day of validity still counts as valid: on 16/12 there is no notice, on 17/12 there
    // is.
    EXPECT_FALSE(verificarIbpt(conexao(), QDate(2026, 12, 16)).aviso);

    // This test puts in no salesperson, and the check must report that.
    EXPECT_TRUE(verificarVendedor(conexao()));
}

// The context's service, made once, checks the company the session has at each call: a company changed at a
// later login is the one whose registers and settings it reads.
TEST_F(LancamentoTest, ServicoDoContextoLeAEmpresaDaSessaoACadaChamada) {
    // Company 2 differs from company 1 in both things looked at: it is of kind S and gets no
    // products, so an answer taken from the wrong company shows up.
    inserirEmpresa(2, "SP");
    exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, TIPO_APLICATIVO) VALUES (2, 'S')");
    exec("INSERT INTO GRUPO (EMPRESA, CODIGO, DESCRICAO, ATIVO) VALUES (1, 1, 'GERAL', 'S')");
    inserirProduto(1);
    contexto->sessao().empresa = 1;
    const auto& lancamento = contexto->servico<ServicoLancamentoPDV>();
    // Looks for the one notice about products and ignores the others, so the state of the other
    // registers does not affect the result.
    const auto semProdutos = [&lancamento] {
        for (const AvisoLancamento& a : lancamento.cadastrosBasicos())
            if (a.texto == QString::fromUtf8("Não existem produtos cadastrados!"))
                return true;
        return false;
    };
    EXPECT_FALSE(semProdutos());
    EXPECT_EQ(lancamento.configuracao(contexto->terminal()).tipoAplicativo(), "N");
    // Only the session changes; the reference to the service is the one taken before, so any value
    // kept from company 1 would make the next two checks fail.
    contexto->sessao().empresa = 2;
    EXPECT_TRUE(semProdutos());
    EXPECT_EQ(lancamento.configuracao(contexto->terminal()).tipoAplicativo(), "S");
    // Compares addresses: asking the context again must give the same object, not an equal one.
    EXPECT_EQ(&contexto->servico<ServicoLancamentoPDV>(), &lancamento);
}

// The company's certificate file and its stored password.
TEST_F(LancamentoTest, CarregaOCertificadoDaEmpresa) {
    Linhas linhas = nfceCompleta();
    linhas.parametros["CAMINHO_CERTIFICADO"] = pastaCertificados() + "titular.pfx";
    // Converted after the path is set, as the conversion reads the rows at that moment.
    const ConfiguracaoPDV c = linhas;
    // The password is stored through the secrets function for company 1 and is not part of the
    // rows, which is why loading takes the connection and the company besides the settings.
    admin::gravarSegredo(conexao(), "VENDAS_PARAMETROS", "SENHACERTIFICADO", 1, kSenhaCertificados);
    ASSERT_TRUE(usaCertificado(c));
    const DadosCertificado d = carregarCertificado(conexao(), c, 1);
    EXPECT_EQ(d.cnpj, "11222333000181");
    // This uses the real clock, so the certificate file must still be in date whenever the test
    // runs.
    EXPECT_GT(d.validade, QDateTime::currentDateTime());
    // The number ending in 000999 differs from the certificate's 000181 only after the first eight
    // digits, so it is treated as the same company and does not stop.
    EXPECT_FALSE(avaliarCertificado(d, QDateTime::currentDateTime(), true, "11222333000999").parar);

    // The settings are unchanged and only the stored password is overwritten, so the second load
    // must read it again and fail with an exception, not return empty data.
    admin::gravarSegredo(conexao(), "VENDAS_PARAMETROS", "SENHACERTIFICADO", 1, "errada");
    EXPECT_ANY_THROW(carregarCertificado(conexao(), c, 1));
}

} // namespace
} // namespace ortaga::test
