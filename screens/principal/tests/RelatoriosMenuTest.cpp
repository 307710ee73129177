/*
 * Runs the main window's report commands by name and checks what the user gets from them: printed
 * text, a message or a parameter dialog. A common fixture seeds the database, builds the window
 * and installs a report handler that keeps prepared reports in a list. Tests run a command, turn
 * the one kept report into PDF and then text, and look for tokens that must share a line. Tests of
 * commands that open dialogs queue a step in `passos` before the command runs. Expected totals are
 * worked out from the seed rows, so changing a row moves figures in several tests.
 */
#include "FormsFixture.h"

#include "Dados.h"
#include "Permissoes.h"
#include "Relatorios.h"
#include "RelatoriosPrincipal.h"
#include "Report.h"
#include "TextosCortados.h"
#include "uGeraSF.h"
#include "uGeraSP.h"
#include "uParCSOSNCST.h"
#include "uParResumoCaixa.h"
#include "uParametros.h"
#include "uPrincipal.h"
#include "uSintegra.h"

#include <QDate>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>

#include <vector>

using namespace ortaga;
using ortaga::report::PreparedReport;
using ortaga::report::Report;
using ortaga::test::FormsTest;

namespace {

// Gives today shifted by `dias` in the day-first form the reports print. Negative values go back,
// so hoje(-3) matches the validity date seeded for the rice.
QString hoje(int dias = 0) {
    return QDate::currentDate().addDays(dias).toString(QStringLiteral("dd/MM/yyyy"));
}

// The seeded shop: people with and without restrictions, products with negative, low and counted stock,
// a product with grid variants, two kits and one empty kit, validity dates around today + 7.
class RelatoriosMenuTest : public FormsTest {
protected:
    // The company, the user and the current ids in `dados` are in place before the window is built
    // on the same context. Rows for the reports come last, through semeia().
    void SetUp() override {
        FormsTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // tested here. Going on would use a context or database that may not be ready.
        if (HasFatalFailure())
            return;
        criaEmpresa();
        // The e-mail set here is printed in the company header, where confereCabecalhoERodape
        // looks for it.
        exec(QStringLiteral("UPDATE EMPRESA SET UF = 'SC', EMAIL = 'loja@loja.com.br'"));
        criaUsuario(1, QStringLiteral("ADMIN"), QStringLiteral("CHEFE"), true);
        dados->idEmpresa = 1;
        dados->idUsuario = 1;
        dados->eSupervisor = true;
        janela = std::make_unique<TfrmPrincipal>(*contexto);
        janela->carregarAoMostrar = false;
        janela->InsereTela();
        forms::AjustaPermissoes(*contexto); // one user: every right
        janela->MenuFiscal(true);

        // The report layouts are read from the build's output folder. The folder setting is static
        // and outlives the test, which is why TearDown puts it back to an empty string.
        Report::setTemplateFolder(QStringLiteral(ORTAGA_BINARY_DIR "/bin/Relatorio"));
        // The panel's state has to be read inside the handler, because it is hidden only while the
        // command runs and is visible again once the command returns. isHidden() reads the panel's
        // own flag, so the answer does not depend on the main window being on screen.
        forms::definirTratadorRelatorio([this](const PreparedReport& r) {
            fiscalEscondidoDurante = janela->pnMENUFISCAL->isHidden();
            relatorios << r;
        });
        semeia();
    }

    // The handler goes first: it captures this fixture and dereferences `janela`, so it must not
    // outlive either. The window is then destroyed before the base class takes down what it was
    // built on.
    void TearDown() override {
        forms::definirTratadorRelatorio({});
        Report::setTemplateFolder(QString());
        janela.reset();
        FormsTest::TearDown();
    }

    // Inserts one person of company 1 with fixed contact data, the source of the phones and of
    // "CURITIBA/PR" in the expected rows. The name fills both RAZAO and FANTASIA. `ccf` is a
    // QVariant so that a row can hold NULL there, which is a different case from 'N'. Text passes
    // through QLatin1String, so callers must keep it to ASCII; UTF-8 accents would be stored
    // garbled.
    void pessoa(int codigo, const char* razao, const char* cnpj, const char* cli, const char* spc,
                const QVariant& ccf, const QVariant& limite) {
        exec(QStringLiteral(
                 "INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, "
                 "BAIRRO, CODMUN, MUNICIPIO, UF, CEP, FONE1, CELULAR1, LIMITE, CLI, FORN, FUN, FAB, TRAN, "
                 "ADM, "
                 "ATIVO, SPC, CCF, DT_CADASTRO) VALUES (:C, 1, 'FÍSICA', :CNPJ, '', :R, :R, 'RUA B', '1', "
                 "'CENTRO', 4106902, 'CURITIBA', 'PR', '80000000', '4133330000', '41999990000', :L, :CLI, "
                 "'N', 'N', 'N', 'N', 'N', 'S', :SPC, :CCF, CURRENT_DATE)"),
             {{QStringLiteral(":C"), codigo},
              {QStringLiteral(":CNPJ"), QLatin1String(cnpj)},
              {QStringLiteral(":R"), QLatin1String(razao)},
              {QStringLiteral(":L"), limite},
              {QStringLiteral(":CLI"), QLatin1String(cli)},
              {QStringLiteral(":SPC"), QLatin1String(spc)},
              {QStringLiteral(":CCF"), ccf}});
    }

    // Rows are built by position in semeia(), so the order of these fields is part of the
    // contract: swapping two of the text fields would still compile and seed wrong data.
    // Quantities and prices are decimal text, which avoids binary rounding on the way to the
    // database.
    struct Produto {
        int codigo;
        const char* descricao;
        const char* codbarra;
        const char* qtd;
        const char* minimo;
        const char* custo;
        const char* venda;
        const char* ativo;
        const char* grade;
        const char* composicao;
        // A typed null means no validity date; such products must stay out of the validity list.
        QVariant validade;
        int grupo;
    };
    // Inserts one product of company 1. REFERENCIA is derived from the code, so product 1 gets
    // "REF1", a token the validity test expects on its row.
    void produto(const Produto& p) {
        exec(QStringLiteral(
                 "INSERT INTO PRODUTO (EMPRESA, CODIGO, DESCRICAO, REFERENCIA, CODBARRA, GRUPO, UNIDADE, "
                 "ATIVO, DT_CADASTRO, ULT_COMPRA, ULT_COMPRA_ANTERIOR, PR_CUSTO, MARGEM, PR_VENDA, "
                 "PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, QTD_ATUAL, QTD_MIN, ALIQ_ICM, ALIQ_PIS, ALIQ_COF, "
                 "GRADE, COMPOSICAO, DATA_VALIDADE) VALUES (1, :C, :D, :REF, :B, :G, 'UN', :A, CURRENT_DATE, "
                 "0, 0, :CUSTO, 30, :VENDA, 0, 0, :Q, :M, 0, 0, 0, :GR, :CO, :V)"),
             {{QStringLiteral(":C"), p.codigo},
              {QStringLiteral(":D"), QLatin1String(p.descricao)},
              {QStringLiteral(":REF"), QStringLiteral("REF%1").arg(p.codigo)},
              {QStringLiteral(":B"), QLatin1String(p.codbarra)},
              {QStringLiteral(":G"), p.grupo},
              {QStringLiteral(":A"), QLatin1String(p.ativo)},
              {QStringLiteral(":CUSTO"), QLatin1String(p.custo)},
              {QStringLiteral(":VENDA"), QLatin1String(p.venda)},
              {QStringLiteral(":Q"), QLatin1String(p.qtd)},
              {QStringLiteral(":M"), QLatin1String(p.minimo)},
              {QStringLiteral(":GR"), QLatin1String(p.grade)},
              {QStringLiteral(":CO"), QLatin1String(p.composicao)},
              {QStringLiteral(":V"), p.validade}});
    }

    // Adds one component to a kit. The price is stored on the composition row itself, and the seed
    // repeats the component's cost there: 18.50 for product 1, 6.10 for product 2 and 3.20 for
    // product 3.
    void componente(int kit, int produto, const char* quantidade, const char* preco) {
        exec(QStringLiteral("INSERT INTO PRODUTO_COMPOSICAO (FK_PRODUTO, ID_PRODUTO, QUANTIDADE, PRECO) "
                            "VALUES (:K, :P, :Q, :PR)"),
             {{QStringLiteral(":K"), kit},
              {QStringLiteral(":P"), produto},
              {QStringLiteral(":Q"), QLatin1String(quantidade)},
              {QStringLiteral(":PR"), QLatin1String(preco)}});
    }

    void semeia() {
        // The five people cover the restriction rule from each side. Ana is a customer with SPC
        // and Bruno has CCF without being a customer, so both are listed. Carlos has SPC but is no
        // customer, Daniela has neither mark, and Eduardo's CCF is NULL, so those three are left
        // out. The listed limits add up to 1234.56 + 500 = 1734.56.
        pessoa(1, "ANA CLIENTE SPC", "123.456.789-09", "S", "S", QStringLiteral("N"),
               QStringLiteral("1234.56"));
        pessoa(2, "BRUNO FORNECEDOR CCF", "11.222.333/0001-81", "N", "N", QStringLiteral("S"),
               QStringLiteral("500"));
        pessoa(3, "CARLOS SPC SEM SER CLIENTE", "1", "N", "S", QStringLiteral("N"), QStringLiteral("10"));
        pessoa(4, "DANIELA SEM RESTRICAO", "2", "S", "N", QStringLiteral("N"), QStringLiteral("10"));
        // A typed null string, so the CCF column really holds NULL and the report's filter has to
        // cope with it.
        pessoa(5, "EDUARDO CCF NULO", "3", "S", "N", QVariant(QMetaType::fromType<QString>()),
               QStringLiteral("10"));

        exec(
            QStringLiteral("INSERT INTO GRUPO (EMPRESA, CODIGO, DESCRICAO, ATIVO) VALUES (1, 1, 'MERCEARIA', "
                           "'S')"));
        exec(
            QStringLiteral("INSERT INTO GRUPO (EMPRESA, CODIGO, DESCRICAO, ATIVO) VALUES (1, 2, 'VESTUARIO', "
                           "'S')"));
        const QVariant semData(QMetaType::fromType<QDate>());
        const QDate d = QDate::currentDate();
        // Stock 12 is under the minimum of 20 but not negative, which puts this product in the
        // minimum list and keeps it out of the negative one. Its date, three days ago, makes it
        // the expired case, and its sale price exercises the thousands separator.
        produto({1, "ARROZ TIPO 1 5KG", "7891000000015", "12", "20", "18.50", "1234.56", "S", "N", "N",
                 d.addDays(-3), 1});
        // Its date is the last day the validity list accepts, today + 7. The negative stock also
        // makes its value there negative: -4 x 8.99 = -35.96.
        produto({2, "FEIJAO PRETO 1KG", "7891000000022", "-4", "2", "6.10", "8.99", "S", "N", "N",
                 d.addDays(7), 1});
        // The one inactive product: the stock count list leaves it out, while the negative and
        // minimum lists still show it. With a minimum of 0 and stock of -1.5 it is below minimum,
        // and its date is one day past the validity window.
        produto({3, "LEITE INTEGRAL 1L", "7891000000039", "-1.5", "0", "3.20", "4.79", "N", "N", "N",
                 d.addDays(8), 1});
        // Stock 10 equals the sum of its two variants, 4 + 6, so the grid report's product total
        // agrees with the product row.
        produto({4, "CAMISETA BASICA", "SEM GTIN", "10", "1", "20", "59.90", "S", "S", "N", semData, 2});
        // Kits have stock 0 and minimum 0. They are absent from the minimum list, which shows that
        // stock equal to the minimum does not count as below it.
        produto({5, "KIT CHURRASCO", "SEM GTIN", "0", "0", "43.10", "99.90", "S", "N", "S", semData, 1});
        produto({6, "CESTA BASICA", "SEM GTIN", "0", "0", "28.10", "45", "S", "N", "S", semData, 1});
        produto({7, "KIT VAZIO", "SEM GTIN", "0", "0", "0", "1", "S", "N", "S", semData, 1});
        exec(QStringLiteral("INSERT INTO PRODUTO_GRADE (CODIGO, FK_PRODUTO, DESCRICAO, QTD, PRECO) VALUES "
                            "(1, 4, 'AZUL P', 4, 49.90)"));
        exec(QStringLiteral("INSERT INTO PRODUTO_GRADE (CODIGO, FK_PRODUTO, DESCRICAO, QTD, PRECO) VALUES "
                            "(2, 4, 'AZUL M', 6, 1049.90)"));
        // Both kits contain product 1 in different quantities, 2 and 1, so a component printed
        // under the wrong kit can be told apart.
        componente(5, 1, "2", "18.50");
        componente(5, 2, "1", "6.10");
        componente(6, 1, "1", "18.50");
        componente(6, 3, "3", "3.20");
    }

    // The only report shown, as pdftotext -layout reads its PDF.
    QStringList linhasRelatorio() {
        // ASSERT macros cannot be used in a function that returns a value, so the count is checked
        // with EXPECT and then tested again. An empty list therefore means that no report, or more
        // than one, was shown; callers assert on it before searching.
        EXPECT_EQ(relatorios.size(), 1);
        if (relatorios.size() != 1)
            return {};
        const QString pdf = QDir(pastaPrograma()).filePath(QStringLiteral("relatorio.pdf"));
        relatorios.front().writePdf(pdf);
        QProcess p;
        // The -layout option keeps the cells of a printed row on one text line, which the token
        // searches rely on. The final "-" sends the text to standard output.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(30000));
        return QString::fromUtf8(p.readAllStandardOutput()).split('\n');
    }

    // Index of the first line holding every token, -1 when none.
    static int linhaCom(const QStringList& linhas, const QStringList& tokens) {
        for (int i = 0; i < linhas.size(); ++i)
            if (std::all_of(tokens.begin(), tokens.end(),
                            [&](const QString& t) { return linhas[i].contains(t); }))
                return i;
        return -1;
    }

    // Company header on top and the issue date and page in the footer.
    static void confereCabecalhoERodape(const QStringList& linhas) {
        for (const QStringList& t :
             {QStringList{QStringLiteral("LOJA")}, QStringList{QStringLiteral("LOJA LTDA")},
              QStringList{QStringLiteral("END:RUA A, - CENTRO")},
              QStringList{QStringLiteral("FONE:1133334444 EMAIL:loja@loja.com.br")},
              QStringList{QStringLiteral("Relatório emitido em ") + hoje() + QStringLiteral("- "),
                          QStringLiteral("Pág.1")}})
            EXPECT_GE(linhaCom(linhas, t), 0) << t.join(QStringLiteral(" | ")).toStdString();
    }

    std::unique_ptr<TfrmPrincipal> janela;
    QList<PreparedReport> relatorios;
    // Starts false, so a true value proves both that the handler ran and that the panel was hidden
    // at that moment.
    bool fiscalEscondidoDurante = false;
};

// ---- The five lists printed from template files ----

struct CasoLista {
    const char* comando;
    const char* titulo;
    std::vector<QStringList> linhas; // tokens each seeded row shows on one line
    QStringList ausentes;
    std::vector<QStringList> totais;
};

// GoogleTest finds this function through the parameter's namespace and uses it to name the case in
// its output. Without it a failure would show the struct's raw bytes.
void PrintTo(const CasoLista& c, std::ostream* os) {
    *os << c.comando;
}

class ListasMenuTest : public RelatoriosMenuTest, public ::testing::WithParamInterface<CasoLista> {};

TEST_P(ListasMenuTest, ImprimeUmaLinhaPorRegistroComTotaisECabecalhoDaEmpresa) {
    const CasoLista& caso = GetParam();
    janela->executarComando(QLatin1String(caso.comando));
    // The message texts are streamed into the failure, so an error raised by the command is
    // visible in the test output.
    EXPECT_TRUE(mensagens.textos().isEmpty()) << mensagens.textos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(fiscalEscondidoDurante) << "atalho do menu fiscal escondido durante o relatório";
    EXPECT_FALSE(janela->pnMENUFISCAL->isHidden()) << "e de volta depois";
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM TELAS WHERE GRUPO IS NOT NULL")).toInt(), 0)
        << "a report ties no window to a screen";

    const QStringList linhas = linhasRelatorio();
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_GE(linhaCom(linhas, {QString::fromUtf8(caso.titulo)}), 0) << caso.titulo;
    confereCabecalhoERodape(linhas);
    for (const QStringList& l : caso.linhas)
        EXPECT_GE(linhaCom(linhas, l), 0) << l.join(QStringLiteral(" | ")).toStdString() << "\n"
                                          << linhas.join('\n').toStdString();
    // An absent text must not be on any line of the report, headings included, so each entry has
    // to be a word the layout itself does not print.
    for (const QString& a : caso.ausentes)
        EXPECT_EQ(linhaCom(linhas, {a}), -1) << a.toStdString();
    // Totals are searched apart from the rows, together with their captions where the case gives
    // them, so a matching figure in a data row does not count for a captioned total.
    for (const QStringList& t : caso.totais)
        EXPECT_GE(linhaCom(linhas, t), 0) << t.join(QStringLiteral(" | ")).toStdString() << "\n"
                                          << linhas.join('\n').toStdString();
}

// The totals follow from the seed. Negative stock: -4 - 1.5 = -5.5. Minimum: 12 - 4 - 1.5 = 6.5 in
// stock against 20 + 2 + 0 = 22 required. Grid: 4 + 6 = 10. Stock count: 12 - 4 + 10 and three
// kits at 0 make 18 over six active products.
INSTANTIATE_TEST_SUITE_P(
    Listas, ListasMenuTest,
    ::testing::Values(
        // (CLI and SPC) or CCF: a supplier with CCF is listed, a non-customer with SPC only is not.
        CasoLista{
            "MNListaSPCCCF",
            "LISTA DE CLIENTES COM RESTRIÇÃO - SPC/CCF",
            {{"ANA CLIENTE SPC", "123.456.789-09", "4133330000", "41999990000", "CURITIBA/PR", "1.234,56"},
             {"BRUNO FORNECEDOR CCF", "11.222.333/0001-81", "500,00"}},
            {"CARLOS", "DANIELA", "EDUARDO"},
            {{"TOTAL DE PESSOAS>>> 2", "TOTAL LIMITE>>> 1.734,56"}}},
        CasoLista{"MNEstoqueNegativo",
                  "RELATÓRIO DE ESTOQUE - NEGATIVO",
                  {{"FEIJAO PRETO 1KG", "7891000000022", "UN", "-4,000", "6,10", "8,99"},
                   {"LEITE INTEGRAL 1L", "-1,500", "3,20", "4,79"}},
                  {"ARROZ", "CAMISETA"},
                  {{"TOTAL DE PRODUTOS>>> 2", "QTD. TOTAL>>> -5,500"}}},
        CasoLista{"MNEstoqueMinimo",
                  "RELATÓRIO DE ESTOQUE - MÍNIMO",
                  {{"ARROZ TIPO 1 5KG", "7891000000015", "12,000", "20,000", "18,50", "1.234,56"},
                   {"FEIJAO PRETO 1KG", "-4,000", "2,000"},
                   {"LEITE INTEGRAL 1L", "-1,500", "0,000"}},
                  {"CAMISETA", "KIT CHURRASCO"},
                  {{"TOTAL DE PRODUTOS>>> 3", "6,500", "22,000"}}},
        CasoLista{"MNRelatriodeEstoqueGrade",
                  "RELATÓRIO DE ESTOQUE - GRADE",
                  {{"4", "CAMISETA BASICA"},
                   {"AZUL P", "4,000", "49,90"},
                   {"AZUL M", "6,000", "1.049,90"},
                   {"Total do produto", "10,000"}},
                  {"ARROZ", "KIT"},
                  {{"TOTAL DE VARIAÇÕES>>> 2", "QTD. TOTAL>>> 10,000"}}},
        CasoLista{"MNListaConfEstoque",
                  "LISTAGEM - CONFERÊNCIA DE ESTOQUE",
                  {{"ARROZ TIPO 1 5KG", "12,000", "1.234,56"},
                   {"FEIJAO PRETO 1KG", "-4,000", "8,99"},
                   {"CAMISETA BASICA", "10,000", "59,90"},
                   {"CESTA BASICA"},
                   {"KIT CHURRASCO", "99,90"},
                   {"KIT VAZIO"}},
                  {"LEITE"},
                  {{"TOTAL DE PRODUTOS>>> 6", "18,000"}}}));

TEST_F(RelatoriosMenuTest, ModeloAusenteMostraErroENenhumaVisualizacao) {
    // An empty folder makes the lookup of each layout fail. It is deleted at the end of the test,
    // and TearDown resets the static setting that still points to it.
    QTemporaryDir vazia;
    Report::setTemplateFolder(vazia.path());
    // The loop goes over the program's own table, so a report added there is checked without
    // touching this test.
    for (const forms::RelatorioPrincipal& r : forms::relatoriosPrincipal()) {
        // Messages pile up across commands; clearing them lets the comparison below demand exactly
        // one, naming this report's file.
        mensagens.limpar();
        janela->executarComando(QLatin1String(r.comando));
        EXPECT_EQ(
            mensagens.textos(),
            QStringList{QStringLiteral("Relatório não encontrado: %1.fr3").arg(QLatin1String(r.modelo))});
        // value(0) returns a default entry when the list is empty, so a missing message fails the
        // check instead of reading out of range.
        EXPECT_EQ(mensagens.mostradas().value(0).tipo, Mensagens::Tipo::Erro);
        EXPECT_FALSE(janela->pnMENUFISCAL->isHidden()) << "atalho de volta também após a falha";
    }
    EXPECT_TRUE(relatorios.isEmpty());
}

// ---- Layouts kept in the program ----

TEST_F(RelatoriosMenuTest, ComposicaoListaCadaKitSeguidoDosSeusComponentes) {
    janela->executarComando(QStringLiteral("MNRelatriodeEstoqueComposio"));
    EXPECT_TRUE(mensagens.textos().isEmpty());
    EXPECT_TRUE(fiscalEscondidoDurante);
    const QStringList linhas = linhasRelatorio();
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_GE(linhaCom(linhas, {QStringLiteral("LISTAGEM DE PRODUTOS - COMPOSIÇÃO")}), 0);
    confereCabecalhoERodape(linhas);

    // The positions of the three kit lines mark out the sections of the report. Their expected
    // order is 6, 5, 7, which is alphabetical; sorting by code would put kit 5 first.
    const int cesta = linhaCom(linhas, {QStringLiteral("6"), QStringLiteral("CESTA BASICA")});
    const int churrasco = linhaCom(linhas, {QStringLiteral("5"), QStringLiteral("KIT CHURRASCO")});
    const int vazio = linhaCom(linhas, {QStringLiteral("7"), QStringLiteral("KIT VAZIO")});
    // These must be fatal: the positions bound the slices below, and a -1 or a reversed pair would
    // make them cover the wrong lines.
    ASSERT_GE(cesta, 0);
    ASSERT_GT(churrasco, cesta) << "kits por descrição";
    ASSERT_GT(vazio, churrasco);
    // Each component line between its kit and the next kit, with its quantity and price.
    const auto entre = [&](int de, int ate, const QStringList& tokens) {
        const QStringList trecho = linhas.mid(de + 1, ate - de - 1);
        return linhaCom(trecho, tokens) >= 0;
    };
    EXPECT_TRUE(
        entre(cesta, churrasco,
              {QStringLiteral("ARROZ TIPO 1 5KG"), QStringLiteral("1,000"), QStringLiteral("18,50")}));
    EXPECT_TRUE(
        entre(cesta, churrasco,
              {QStringLiteral("LEITE INTEGRAL 1L"), QStringLiteral("3,000"), QStringLiteral("3,20")}));
    EXPECT_FALSE(entre(cesta, churrasco, {QStringLiteral("FEIJAO")}));
    EXPECT_TRUE(
        entre(churrasco, vazio,
              {QStringLiteral("ARROZ TIPO 1 5KG"), QStringLiteral("2,000"), QStringLiteral("18,50")}));
    EXPECT_TRUE(entre(churrasco, vazio,
                      {QStringLiteral("FEIJAO PRETO 1KG"), QStringLiteral("1,000"), QStringLiteral("6,10")}));
    EXPECT_FALSE(entre(churrasco, vazio, {QStringLiteral("LEITE")}));
    EXPECT_TRUE(entre(cesta, churrasco,
                      {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Qtd."),
                       QStringLiteral("Preço")}));
    // The last kit has no following kit, so its section runs to the end of the report.
    EXPECT_FALSE(entre(vazio, int(linhas.size()), {QStringLiteral("ARROZ")})) << "kit vazio sem componentes";
}

TEST_F(RelatoriosMenuTest, ValidadeIncluiVencidosEAteSeteDiasComTotais) {
    janela->executarComando(QStringLiteral("MnRelValidade"));
    EXPECT_TRUE(mensagens.textos().isEmpty());
    EXPECT_TRUE(fiscalEscondidoDurante);
    EXPECT_FALSE(janela->pnMENUFISCAL->isHidden());
    const QStringList linhas = linhasRelatorio();
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_GE(linhaCom(linhas, {QStringLiteral("LISTAGEM DE PRODUTOS COM VALIDADE A VENCER EM 7 DIAS")}), 0);
    confereCabecalhoERodape(linhas);
    // Each heading is searched together with "CÓDIGO", which proves that they all stand on the
    // same heading line.
    for (const char* cabeca : {"CÓDIGO", "CÓD.BARRA", "DESCRIÇÃO", "REFERÊNCIA", "GRUPO", "UND", "Preço",
                               "ESTOQUE", "TOTAL", "Custo", "VALIDADE"})
        EXPECT_GE(linhaCom(linhas, {QStringLiteral("CÓDIGO"), QString::fromUtf8(cabeca)}), 0) << cabeca;
    // Already past its date: listed. Exactly today + 7: listed. Today + 8 and no date: not listed.
    EXPECT_GE(linhaCom(linhas, {QStringLiteral("ARROZ TIPO 1 5KG"), QStringLiteral("7891000000015"),
                                QStringLiteral("REF1"), QStringLiteral("MERCEARIA"),
                                QStringLiteral("1.234,56"), QStringLiteral("12,000"),
                                QStringLiteral("14.814,72"), QStringLiteral("18,50"), hoje(-3)}),
              0)
        << linhas.join('\n').toStdString();
    EXPECT_GE(linhaCom(linhas, {QStringLiteral("FEIJAO PRETO 1KG"), QStringLiteral("-4,000"),
                                QStringLiteral("-35,96"), hoje(7)}),
              0);
    EXPECT_EQ(linhaCom(linhas, {QStringLiteral("LEITE")}), -1);
    EXPECT_EQ(linhaCom(linhas, {QStringLiteral("CAMISETA")}), -1);
    // Two products remain, rice with 12 at 1234.56 and beans with -4 at 8.99. Quantity: 12 - 4 =
    // 8. Sale value: 14814.72 - 35.96 = 14778.76. Cost: 12 x 18.50 - 4 x 6.10 = 222 - 24.40 =
    // 197.60. Negative stock is subtracted, not skipped.
    EXPECT_GE(linhaCom(linhas, {QStringLiteral("QTD. TOTAL>>>"), QStringLiteral("8,000")}), 0);
    EXPECT_GE(linhaCom(linhas, {QStringLiteral("TOTAL VALOR VENDA>>>"), QStringLiteral("14.778,76")}), 0);
    EXPECT_GE(linhaCom(linhas, {QStringLiteral("TOTAL VALOR CUSTO>>>"), QStringLiteral("197,60")}), 0);
}

TEST_F(RelatoriosMenuTest, ValidadeSemProdutoNoPrazoAvisaENaoMostraRelatorio) {
    // Moves the dated products to one day past the window and leaves the undated ones NULL, so no
    // product qualifies and the information message must replace the report.
    exec(QStringLiteral(
        "UPDATE PRODUTO SET DATA_VALIDADE = CURRENT_DATE + 8 WHERE DATA_VALIDADE IS NOT NULL"));
    janela->executarComando(QStringLiteral("MnRelValidade"));
    EXPECT_EQ(mensagens.textos(), QStringList{QStringLiteral(
                                      "Nenhum produto com data de validade à vencer nos próximos 7 dias")});
    EXPECT_EQ(mensagens.mostradas().value(0).tipo, Mensagens::Tipo::Informacao);
    EXPECT_TRUE(relatorios.isEmpty());
    EXPECT_FALSE(janela->pnMENUFISCAL->isHidden());
}

// Names and descriptions as long as their columns allow, with accents, quotes, brackets and bars: every
// list prints them whole (wrapped), none is cut at its column's edge, and their text stays literal.
TEST_F(RelatoriosMenuTest, TextosLongosQuebramSemCortarNemVirarExpressao) {
    const QString descricao = QStringLiteral(
        "AÇÚCAR CRISTAL UNIÃO PACOTE 5KG EMBALAGEM ECONÔMICA D'ÁVILA [PROMOÇÃO] | LEVE 3 PAGUE 2 ATÉ O FIM");
    const QString razao = QStringLiteral(
        "COMERCIAL DISTRIBUIDORA DE HORTIFRUTIGRANJEIROS IRMÃOS D'ÁVILA | [FILIAL] & CIA LTDA ME FINAL");
    // The sizes count UTF-16 units, so an accented letter counts once. Checking here reports an
    // overlong test text directly, before any row is changed.
    ASSERT_LE(descricao.size(), 100);
    ASSERT_LE(razao.size(), 100);
    // Takes the value as a QString, unlike the seeding helpers, because these texts carry accents
    // that the Latin-1 route would garble.
    const auto atualiza = [&](const char* sql, const QString& valor) {
        exec(QLatin1String(sql), {{QStringLiteral(":V"), valor}});
    };
    // Product 1 is listed by every stock list, is a component of both kits and expires within 7 days.
    atualiza("UPDATE PRODUTO SET DESCRICAO = :V, QTD_ATUAL = -12 WHERE CODIGO IN (1, 4)", descricao);
    atualiza("UPDATE PRODUTO SET CODBARRA = :V WHERE CODIGO = 1", QStringLiteral("78910000000000000015"));
    // The prefix takes 4 characters, so 96 more reach the limit of 100. This cuts the last letter
    // of the 97-character text, but the whole text is still printed in that report as a component
    // of the kit.
    atualiza("UPDATE PRODUTO SET DESCRICAO = :V WHERE CODIGO = 5",
             QStringLiteral("KIT ") + descricao.left(96));
    atualiza("UPDATE GRUPO SET DESCRICAO = :V WHERE CODIGO = 1",
             QStringLiteral("MERCEARIA SECA E BEBIDAS NÃO ALCOÓL"));
    atualiza("UPDATE PRODUTO_GRADE SET DESCRICAO = :V WHERE CODIGO = 1",
             QStringLiteral("AZUL MARINHO [P] |"));
    atualiza("UPDATE PESSOA SET RAZAO = :V WHERE CODIGO = 1", razao);
    atualiza("UPDATE PESSOA SET MUNICIPIO = :V WHERE CODIGO = 1",
             QStringLiteral("SÃO JOSÉ DOS CAMPOS DO SUL DE MINAS"));

    for (const char* comando :
         {"MNListaSPCCCF", "MNEstoqueNegativo", "MNEstoqueMinimo", "MNRelatriodeEstoqueGrade",
          "MNListaConfEstoque", "MNRelatriodeEstoqueComposio", "MnRelValidade"}) {
        SCOPED_TRACE(comando);
        // linhasRelatorio() accepts exactly one report, so the one from the previous command has
        // to go first.
        relatorios.clear();
        janela->executarComando(QLatin1String(comando));
        ASSERT_TRUE(mensagens.textos().isEmpty()) << mensagens.textos().join('|').toStdString();
        ASSERT_EQ(relatorios.size(), 1);
        EXPECT_EQ(test::textosCortados(relatorios.front()), QStringList());
        // Wrapped cells spread over several lines, with text of other columns between them.
        // Joining the lines and checking word by word accepts a break between words but fails when
        // a word is cut or lost.
        const QString texto = linhasRelatorio().join(' ').simplified();
        const bool pessoas = QLatin1String(comando) == QLatin1String("MNListaSPCCCF");
        for (const QString& parte : (pessoas ? razao : descricao).split(' '))
            EXPECT_TRUE(texto.contains(parte)) << parte.toStdString();
    }
}

// ---- Listing and history parameters ----

TEST_F(RelatoriosMenuTest, HistoricosAbremOsParametrosDoTipoDoItem) {
    const std::pair<const char*, const char*> casos[] = {{"MNHistoricodeVendas1", "1"},
                                                         {"MNHistoricodeCompras1", "3"},
                                                         {"MNHistoricodeVendas2", "2"},
                                                         {"MnListagemdeVendas", "4"},
                                                         {"MnListagemdeCompras", "3"}};
    // Each pass queues one step and then runs one command. The step copies what it needs into
    // locals and closes the dialog, and the checks follow once the command has returned. If no
    // dialog opened, `tipo` would stay empty and the comparison would fail.
    for (const auto& [item, vtipo] : casos) {
        QString tipo;
        bool escondido = false;
        passos.push_back([&](QDialog& d) {
            tipo = como<TFrmParametros>(d).vtipo;
            escondido = janela->pnMENUFISCAL->isHidden();
            d.reject();
        });
        janela->executarComando(QLatin1String(item));
        EXPECT_EQ(tipo, QLatin1String(vtipo)) << item;
        EXPECT_TRUE(escondido) << item;
        EXPECT_FALSE(janela->pnMENUFISCAL->isHidden()) << item;
    }
    // One dialog for each of the five items, so none of them opened a second window or none at
    // all.
    EXPECT_EQ(janelas.size(), 5);
    EXPECT_FALSE(mensagens.mostrou(QStringLiteral("Esta função não está disponível nesta versão.")));
}

TEST_F(RelatoriosMenuTest, ResumoCaixaAbreOsParametrosDoTurno) {
    // The step must be queued before the command, since it is what closes the dialog.
    passos.push_back([](QDialog& d) {
        EXPECT_TRUE(qobject_cast<TfrmParResumoCaixa*>(&d));
        d.reject();
    });
    janela->executarComando(QStringLiteral("ResumoCaixa1"));
    EXPECT_EQ(janelas, QStringList{QStringLiteral("frmParResumoCaixa")});
    EXPECT_FALSE(mensagens.mostrou(QStringLiteral("Esta função não está disponível nesta versão.")));
}

// "Sintegra" opens its screen, which writes the previous month's file of the current company.
TEST_F(RelatoriosMenuTest, SintegraAbreATelaDoArquivo) {
    QTemporaryDir pasta;
    passos.push_back([&](QDialog& d) {
        auto* tela = qobject_cast<TfrmSintegra*>(&d);
        ASSERT_TRUE(tela);
        // Sends the output to a temporary folder, so the test leaves nothing behind and can count
        // the files written there.
        tela->pasta = pasta.path();
        EXPECT_FALSE(tela->btnGerarClick().isEmpty()) << mensagens.textos().join('\n').toStdString();
        d.reject();
    });
    janela->executarComando(QStringLiteral("MNSintegra"));
    EXPECT_EQ(janelas, QStringList{QStringLiteral("frmSintegra")});
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Arquivo gerado com sucesso!")));
    EXPECT_FALSE(mensagens.mostrou(QStringLiteral("Esta função não está disponível nesta versão.")));
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files).size(), 1);
}

// "SPED Fiscal" and "SPED Contribuições" open their screens on the current company and month.
TEST_F(RelatoriosMenuTest, SpedAbreAsTelasDosArquivos) {
    QString arquivos;
    // Steps are used in the order in which dialogs open: the first one serves the fiscal screen,
    // the second the contributions screen. The cast in each confirms that the expected screen has
    // arrived.
    passos.push_back([&](QDialog& d) {
        auto* tela = qobject_cast<TFrmSpedSf*>(&d);
        ASSERT_TRUE(tela);
        arquivos += tela->edArq->text();
        d.reject();
    });
    passos.push_back([&](QDialog& d) {
        auto* tela = qobject_cast<TFrmSpedSP*>(&d);
        ASSERT_TRUE(tela);
        arquivos += QLatin1Char(' ') + tela->edArq->text();
        d.reject();
    });
    janela->executarComando(QStringLiteral("MNSpedFiscal"));
    janela->executarComando(QStringLiteral("MNSpedContribuies"));
    EXPECT_EQ(janelas, (QStringList{QStringLiteral("FrmSpedSf"), QStringLiteral("FrmSpedSP")}));
    // This local hides the hoje() function above; here a QDate is needed for its month and year.
    // The month is written without a leading zero, so March 2031 would give "_SPF_32031.txt".
    const QDate hoje = QDate::currentDate();
    EXPECT_TRUE(arquivos.contains(QStringLiteral("_SPF_%1%2.txt").arg(hoje.month()).arg(hoje.year())))
        << arquivos.toStdString();
    EXPECT_TRUE(arquivos.contains(QStringLiteral("_SPC_"))) << arquivos.toStdString();
    EXPECT_FALSE(mensagens.mostrou(QStringLiteral("Esta função não está disponível nesta versão.")));
}

// The CST/CSOSN inventory from its menu command: the period is checked, and the report sums the current
// company's documents only (another company's receipt of the same day stays out).
TEST_F(RelatoriosMenuTest, InventarioCstSoDaEmpresaAtual) {
    const QDate hojeData = QDate::currentDate();
    // Two receipts of the same day and tax codes, differing in company and value. The distinct
    // 77.00 makes any leak from company 2 easy to find in the text.
    for (const auto& [codigo, empresa, total] : {std::tuple{1, 1, "10.50"}, std::tuple{2, 2, "77.00"}}) {
        exec(QStringLiteral(
                 "INSERT INTO NFCE_MASTER (CODIGO, NUMERO, DATA_EMISSAO, SITUACAO, FKEMPRESA) VALUES "
                 "(:C, :C2, :D, 'T', :E)"),
             {{":C", codigo}, {":C2", codigo}, {":D", hojeData}, {":E", empresa}});
        exec(QStringLiteral(
                 "INSERT INTO NFCE_DETALHE (CODIGO, FKVENDA, ID_PRODUTO, CST, CSOSN, VALOR_ITEM) VALUES "
                 "(:C, :C2, 1, '00', '102', :V)"),
             {{":C", codigo}, {":C2", codigo}, {":V", QLatin1String(total)}});
    }
    // Three tries on one dialog, with the start date fixed at today. An end date of yesterday
    // falls before the start and is refused, tomorrow lies in the future and is refused, and today
    // is accepted, so both limits allow equality.
    passos.push_back([&](QDialog& d) {
        auto& tela = como<TfrmParCSOSNCST>(d);
        tela.MaskInicio->setDate(hojeData);
        tela.MaskFim->setDate(hojeData.addDays(-1));
        EXPECT_FALSE(tela.btnImpClick());
        tela.MaskFim->setDate(hojeData.addDays(1));
        EXPECT_FALSE(tela.btnImpClick());
        tela.MaskFim->setDate(hojeData);
        EXPECT_TRUE(tela.btnImpClick());
        d.reject();
    });
    janela->executarComando(QStringLiteral("InventrioporCSOSNCST1"));
    // Comparing the whole list also shows that the accepted try raised no message. The refused
    // tries must not have printed either, because linhasRelatorio() expects a single report.
    EXPECT_EQ(mensagens.textos(),
              (QStringList{QStringLiteral("Data final não pode ser menor que a inicial!"),
                           QStringLiteral("Data final não pode ser maior que a data atual!")}));
    const QStringList linhas = linhasRelatorio();
    const QString dia = hojeData.toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_GE(
        linhaCom(linhas, {QStringLiteral("Lista CSOSN/CST Ref:") + dia + QStringLiteral(" até ") + dia}), 0);
    EXPECT_GE(linhaCom(linhas, {QStringLiteral("Documento: NFCE")}), 0);
    EXPECT_GE(linhaCom(linhas, {QStringLiteral("00"), QStringLiteral("102"), QStringLiteral("10,50")}), 0);
    EXPECT_EQ(linhas.filter(QStringLiteral("TOTAL>>>")).size(), 2);
    EXPECT_EQ(linhas.filter(QStringLiteral("77,00")).size(), 0) << linhas.join('\n').toStdString();
}

} // namespace
