// The sales report screens, each previewing its PDF on a seeded year, and the sales movement query.
#include "TelasFixture.h"

#include "Report.h"
#include "uConsultaMovimentacao.h"
#include "uHistoricoVendaProduto.h"
#include "uParBalanco.h"
#include "uParComissao.h"
#include "uParProduto.h"
#include "uSupervisor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace ortaga;

namespace ortaga::test {
namespace {

// Seeds one known year of sales, fiscal notes, bank money and receivables, then drives the report
// screens against it and compares what they print with sums worked out by hand. A screen is filled
// in as a user would, asked for its report, and the report goes to a PDF, through pdftotext and
// into a search for the expected pieces. The base fixture supplies the context, the database
// helper and the records of messages and windows that the later checks read. The last test leaves
// the reports and follows one query screen through its date limits, where each step builds on the
// grid and session left by the one before.
const QString kData = QStringLiteral("dd/MM/yyyy");

// Last year: one closed sale of 100.00 a month (January to September "PASTEL DE QUEIJO", then "COXINHA",
// single-phase), the customer on odd months, seller JOANA (CMA 10 %) on even ones; an NF-e of 200.00 by
// JOANA and an NFC-e of 50.00 of "COXINHA"; a bank with 123.45 and a receivable of 80.00.
class RelatoriosVendasTelaTest : public TelasTest {
protected:
    void SetUp() override {
        TelasTest::SetUp();
        // A fatal assertion in the base set-up only returns from that function, so without this
        // check the inserts below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        // Set through a static call, so it outlives the fixture object; TearDown sets it again for
        // the tests that follow.
        report::Report::setTemplateFolder(QStringLiteral(ORTAGA_BINARY_DIR "/bin/Relatorio"));
        // The year before the current one lies wholly in the past on whatever day the tests run,
        // so no seeded row is dated in the future.
        ano = QDate::currentDate().year() - 1;
        exec("INSERT INTO GRUPO (EMPRESA, CODIGO, DESCRICAO, ATIVO) VALUES (1, 1, 'SALGADOS', 'S')");
        exec("INSERT INTO VENDEDORES (CODIGO, NOME, EMPRESA, ATIVO, CMA) VALUES (2, 'JOANA', 1, 'S', 10)");
        exec(
            "INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO, "
            "CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO) VALUES (9, 1, "
            "'F', "
            "'12345678909', '', 'MARIA DA SILVA', '', 'AV BRASIL', '900', 'JARDIM', 1, 'CAMPINAS', 'SP', "
            "'13000000', 'S', 'N', 'N', 'N', 'N', 'N', 'S', CURRENT_DATE)");
        produto(1, "PASTEL DE QUEIJO", "4", "N", "REF-P");
        produto(2, "COXINHA", "2", "S", "REF-C");
        // The sums the reports must show: product 1 has 9 x 100 = 900, product 2 has 3 x 100 =
        // 300, together 1.200. The six odd months give customer 9 a total of 600 and the six even
        // months give seller 2 another 600.
        for (int mes = 1; mes <= 12; ++mes) {
            // Codes run from 101 (January) to 112 (December), and a sale's single line reuses its
            // code, so a number in a detailed report can be read back as a month.
            const int codigo = 100 + mes;
            exec("INSERT INTO VENDAS_MASTER (CODIGO, SITUACAO, FK_USUARIO, FKEMPRESA, TELA, DATA_EMISSAO, "
                 "DATA_SAIDA, ID_CLIENTE, FK_VENDEDOR, SUBTOTAL, DESCONTO, ACRESCIMO, FRETE, TOTAL) VALUES "
                 "(:C, 'F', "
                 "1, 1, 'PDV', :D, :D2, :CL, :V, 100, 0, 0, 0, 100)",
                 {{":C", codigo},
                  {":D", QDate(ano, mes, 10)},
                  {":D2", QDate(ano, mes, 10)},
                  {":CL", mes % 2 ? QVariant(9) : QVariant()},
                  {":V", mes % 2 ? QVariant() : QVariant(2)}});
            exec("INSERT INTO VENDAS_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO, QTD, PRECO, VALOR_ITEM, "
                 "VDESCONTO, "
                 "TOTAL, OS) VALUES (:C, :V, 1, :P, 1, 100, 100, 0, 100, 'N')",
                 {{":C", codigo}, {":V", codigo}, {":P", mes <= 9 ? 1 : 2}});
        }
        // Carries seller 2, so its 200.00 joins her 600.00 of closed sales as the base of the
        // commission: 800.00 at 10 % is 80.00.
        exec("INSERT INTO NFE_MASTER (CODIGO, NUMERO, SERIE, MODELO, FKEMPRESA, ID_EMITENTE, SITUACAO, "
             "MOVIMENTO, "
             "FINALIDADE, GERA_ES, FK_VENDEDOR, DATA_EMISSAO, CHAVE) VALUES (1, 555, '1', '55', 1, 1, '2', "
             "'S', '1', "
             "'S', 2, :D, '35260511222333000181550010000005551000005550')",
             {{":D", QDate(ano, 5, 20)}});
        exec("INSERT INTO NFE_DETALHE (CODIGO, FKNFE, ID_PRODUTO, ITEM, QTD, PRECO, TOTAL, DESCONTO) VALUES "
             "(1, 1, "
             "2, 1, 2, 100, 200, 0)");
        // Has no seller, so its 50.00 stays out of the commission and counts in the single-phase
        // reports.
        exec("INSERT INTO NFCE_MASTER (CODIGO, NUMERO, SERIE, MODELO, FKEMPRESA, SITUACAO, DATA_EMISSAO, "
             "CHAVE) "
             "VALUES (1, 777, '1', '65', 1, 'T', :D, '35260511222333000181650010000007771000007770')",
             {{":D", QDate(ano, 6, 20)}});
        exec("INSERT INTO NFCE_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO, QTD, PRECO, VALOR_ITEM) VALUES "
             "(1, 1, 1, 2, "
             "1, 50, 50)");
        exec("INSERT INTO CONTAS (CODIGO, DESCRICAO, TIPO) VALUES (10, 'BANCO DO BAIRRO', 'B')");
        exec("INSERT INTO CAIXA (CODIGO, EMPRESA, EMISSAO, ENTRADA, SAIDA, FKCONTA, HISTORICO) VALUES (1, 1, "
             ":D, "
             "123.45, 0, 10, 'DEPOSITO')",
             {{":D", QDate(ano, 2, 1)}});
        exec("INSERT INTO CRECEBER (CODIGO, FKEMPRESA, FKCLIENTE, HISTORICO, DTVENCIMENTO, VALOR, "
             "VL_RESTANTE, "
             "SITUACAO) VALUES (1, 1, 9, 'PARCELA 1/2', :D, 80, 80, 'A')",
             {{":D", QDate(ano, 6, 15)}});
    }
    void TearDown() override {
        report::Report::setTemplateFolder(QString());
        TelasTest::TearDown();
    }
    // The sale price is fixed at 15 while the seeded sales charge 100 a unit, so a report that
    // took the registered price instead of the line's would show other totals. The cost is what
    // the profit report subtracts. The group is fixed at 1, the one SetUp inserts first.
    void produto(int codigo, const char* descricao, const char* custo, const char* monofasico,
                 const char* ref) {
        exec("INSERT INTO PRODUTO (CODIGO, EMPRESA, DESCRICAO, REFERENCIA, GRUPO, DT_CADASTRO, ULT_COMPRA, "
             "ULT_COMPRA_ANTERIOR, PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, "
             "QTD_ATUAL, "
             "QTD_MIN, ALIQ_ICM, ALIQ_PIS, ALIQ_COF, UNIDADE, COMPOSICAO, NCM, TRIBUTACAO_MONOFASICA) VALUES "
             "(:C, 1, "
             ":D, :R, 1, CURRENT_DATE, 0, 0, :CU, 0, 15, 0, 0, 8, 0, 0, 0, 0, 'UN', 'N', '22021000', :M)",
             {{":C", codigo},
              {":D", QLatin1String(descricao)},
              {":R", QLatin1String(ref)},
              {":CU", QLatin1String(custo)},
              {":M", QLatin1String(monofasico)}});
    }
    // The PDF's text of a report.
    QString texto(const report::Report& r) {
        // The counter gives each export its own file, r1.pdf, r2.pdf and so on, so the text read
        // back cannot come from an earlier report.
        const QString pdf = pasta.filePath(QStringLiteral("r%1.pdf").arg(++n));
        r.exportPdf(pdf);
        QProcess p;
        // The layout option keeps a row's columns on one line, and the final dash sends the text
        // to standard output, where it is read below.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        // Also false when the tool could not be started, so a missing pdftotext shows up here
        // before the searches fail on an empty text. It is an EXPECT because a fatal assertion
        // cannot be used in a function that returns a value.
        EXPECT_TRUE(p.waitForFinished(60000));
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // Accepts a null box for a screen without a period switch. Setting the text from code does not
    // emit editingFinished, so a rule tied to leaving a field, such as the month-end one tested
    // below, does not replace the 31/12 written here.
    void doAno(QCheckBox* chk, QLineEdit* inicio, QLineEdit* fim) {
        if (chk)
            chk->setChecked(true);
        inicio->setText(QDate(ano, 1, 1).toString(kData));
        fim->setText(QDate(ano, 12, 31).toString(kData));
    }

    int ano = 0;
    // Deleted with its PDFs when the fixture object is destroyed.
    QTemporaryDir pasta;
    int n = 0;
};

// The bar separates the pieces, so a piece cannot contain one. Pieces may appear anywhere and in
// any order, and a missing one does not stop the search for the rest, so one run lists every gap
// along with the whole text.
void contem(const QString& texto, const char* esperados, const char* caso) {
    for (const QString& e : QString::fromUtf8(esperados).split(QLatin1Char('|')))
        EXPECT_TRUE(texto.contains(e)) << caso << ": " << e.toStdString() << "\n" << texto.toStdString();
}

TEST_F(RelatoriosVendasTelaTest, CadaRelatorioDoAnoEmPdf) {
    const QString periodo = QStringLiteral("01/01/%1 ATÉ 31/12/%1").arg(ano);
    struct Caso {
        const char* nome;
        // The screen lives only inside the lambda, so the report it returns is exported after the
        // screen is gone and must not depend on its widgets. An empty optional means the screen
        // gave no report.
        std::function<std::optional<report::Report>()> montar;
        const char* esperados;
    };
    const Caso casos[] = {
        {"mais vendidos por valor",
         [&] {
             TfrmParProduto t(*contexto, 1);
             // Ten are asked for and two exist: the title repeats the number asked, while the
             // total is 900 + 300 = 1.200, without the 200 and 50 of the fiscal notes.
             t.edtNumero->setText(QStringLiteral("10"));
             t.rbValor->setChecked(true);
             doAno(t.chkPeriodo, t.MaskInicio, t.MaskFim);
             return t.montar();
         },
         "10 PRODUTOS MAIS VENDIDOS|PASTEL DE QUEIJO|900,00|COXINHA|300,00|1.200,00|PERÍODO DE 01/01/"},
        {"mais lucrativos",
         [&] {
             // Kind 3 ranks by profit. Product 1 costs 9 x 4 = 36, leaving 900 - 36 = 864; product
             // 2 leaves 300 - 3 x 2 = 294 and falls outside the limit of one.
             TfrmParProduto t(*contexto, 3);
             t.edtNumero->setText(QStringLiteral("1"));
             return t.montar();
         },
         "1 PRODUTOS MAIS LUCRATIVOS|PASTEL DE QUEIJO|36,00|864,00|TODOS"},
        {"balanço",
         [&] {
             TfrmParBalanco t(*contexto);
             t.MaskInicio->setText(QDate(ano, 1, 1).toString(kData));
             t.Maskfim->setText(QDate(ano, 12, 31).toString(kData));
             return t.montar();
         },
         "BALANÇO FINANCEIRO|CAIXA E BANCOS|BANCO DO BAIRRO|123,45|CONTAS À RECEBER|PARCELA 1/2-|80,00|"
         "EMPRESA:<todas as empresas>"},
        {"comissão resumida",
         [&] {
             TfrmParComissao t(*contexto);
             t.MaskInicio->setText(QDate(ano, 1, 1).toString(kData));
             t.MaskFim->setText(QDate(ano, 12, 31).toString(kData));
             return t.montar();
         },
         "COMISSÃO DE VENDEDORES - RESUMIDO|JOANA|80,00|VENDEDORES:<todos os vendedores>"},
        {"comissão detalhada",
         [&] {
             TfrmParComissao t(*contexto);
             t.MaskInicio->setText(QDate(ano, 1, 1).toString(kData));
             t.MaskFim->setText(QDate(ano, 12, 31).toString(kData));
             // Picked by the seller's code rather than by position, so the order of the list does
             // not matter. The amounts expected are 10 % of one 100.00 sale and of the 200.00
             // NF-e.
             t.cbVendedor->setCurrentIndex(t.cbVendedor->findData(2));
             t.cbSituacao->setCurrentIndex(1);
             return t.montar();
         },
         "DETALHADO|VENDEDOR: JOANA|VENDA|NFE|555|COXINHA|20,00|10,00|VENDEDORES:JOANA"},
        {"vendas por produto resumido",
         [&] {
             TfrmHistoricoVendaProduto t(*contexto);
             doAno(t.chkPeriodo, t.MaskInicio, t.MaskFim);
             return t.montar();
         },
         "VENDAS POR PRODUTOS - RESUMIDO|REF-P|PASTEL DE QUEIJO|900,00|COXINHA|300,00|PERÍODO DE:01/01/"},
        {"vendas por produto detalhado de um vendedor",
         [&] {
             // With no period set, the seller alone narrows the sales to the even months: 102 in
             // February through 112 in December, 6 x 100 = 600.
             TfrmHistoricoVendaProduto t(*contexto);
             t.cbVendedor->setCurrentIndex(t.cbVendedor->findData(2));
             t.cbTipo->setCurrentIndex(1);
             return t.montar();
         },
         "VENDAS POR PRODUTOS - DETALHADO|10/02/|102|10/12/|112|600,00|VENDEDOR:JOANA"},
        {"clientes",
         [&] {
             // Customer 9 has the odd months: five sales of product 1 and one of product 2, 600 in
             // all.
             TfrmHistoricoVendaProduto_Cliente t(*contexto);
             t.cbTipo->setCurrentIndex(1);
             t.cbCliente->setCurrentIndex(t.cbCliente->findData(9));
             return t.montar();
         },
         "CLIENTES - DETALHADO|CLIENTE: 9 - MARIA DA SILVA|SALGADOS|600,00|CLIENTE:MARIA DA SILVA"},
        {"vendedores",
         [&] {
             // The total of 1.200 shows that sales without a seller are counted too, since JOANA's
             // own come to 600.
             TfrmHistoricoVendaProduto_VDD t(*contexto);
             return t.montar();
         },
         "VENDEDORES - RESUMIDO|VENDEDOR: JOANA|PASTEL DE QUEIJO|COXINHA|1.200,00|<Todos>"},
        {"monofásicos resumido",
         [&] {
             // 200 from the NF-e plus 50 from the NFC-e; the 300 of product 2 in the closed sales
             // is not part of this total.
             TfrmParProdutoMono t(*contexto);
             doAno(t.chkPeriodo, t.MaskInicio, t.MaskFim);
             return t.montar();
         },
         "TRIBUTAÇÃO MONOFÁSICA - RESUMIDO|COXINHA|22021000|250,00"},
        {"monofásicos detalhado",
         [&] {
             TfrmParProdutoMono t(*contexto);
             t.cbTipo->setCurrentIndex(1);
             t.cbCodigo->setCurrentIndex(t.cbCodigo->findData(2));
             return t.montar();
         },
         "DETALHADO|NF-e|555|NFC-e|777|35260511222333000181650010000007771000007770|250,00|TODOS"},
    };
    for (const Caso& c : casos) {
        const std::optional<report::Report> r = c.montar();
        // Fatal, because the next line dereferences the optional.
        ASSERT_TRUE(r) << c.nome;
        contem(texto(*r), c.esperados, c.nome);
    }
    // Checked once after the loop, so a message shown by any of the screens fails the test.
    EXPECT_TRUE(mensagens.mostradas().isEmpty()) << mensagens.textos().join('|').toStdString();
}

// The product trio keeps name, reference and code on one product; leaving the start date of the
// single-phase report moves the end to the end of that month.
TEST_F(RelatoriosVendasTelaTest, ProdutoPorNomeReferenciaOuCodigo) {
    TfrmParProdutoMono t(*contexto);
    t.cbRef->setCurrentIndex(t.cbRef->findText(QStringLiteral("REF-C")));
    EXPECT_EQ(t.cbProduto->currentText(), QStringLiteral("COXINHA"));
    EXPECT_EQ(t.cbCodigo->currentText(), QStringLiteral("2"));
    // Clearing one box of the trio must clear the others; the name box then holds no product code.
    t.cbCodigo->setCurrentIndex(0);
    EXPECT_EQ(t.cbProduto->currentData().toInt(), 0);
    t.MaskInicio->setText(QStringLiteral("10/02/2024"));
    // Emitted by hand because setText does not do it. February of a leap year shows that the last
    // day is worked out from the year as well as the month.
    emit t.MaskInicio->editingFinished();
    EXPECT_EQ(t.MaskFim->text(), QStringLiteral("29/02/2024"));
}

// No commission in the period: told, no report.
TEST_F(RelatoriosVendasTelaTest, ComissaoSemRegistros) {
    TfrmParComissao t(*contexto);
    t.MaskInicio->setText(QStringLiteral("01/01/2001"));
    t.MaskFim->setText(QStringLiteral("31/01/2001"));
    bool mostrou = false;
    // Takes the place of the preview and must be set before the button is pressed; the flag then
    // proves whether a report got that far.
    t.mostrar = [&](const report::Report&) { mostrou = true; };
    t.btnImpClick();
    EXPECT_FALSE(mostrou);
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Registros não encontrado.")));
}

// A start date 31 days back searches at once; 32 days back asks a supervisor of a user who is not one, and
// a refusal leaves the lists as they were.
TEST_F(RelatoriosVendasTelaTest, MovimentacaoPedeSupervisorAos32Dias) {
    const QDate hoje = QDate::currentDate();
    exec("INSERT INTO FORMA_PAGAMENTO (CODIGO, DESCRICAO, TIPO, ATIVO, TAXA) VALUES (50, 'CARTAO TESTE', "
         "'C', 'S', "
         "2)");
    exec(
        "INSERT INTO VENDAS_MASTER (CODIGO, SITUACAO, FK_USUARIO, FKEMPRESA, TELA, DATA_EMISSAO, DATA_SAIDA, "
        "HORA_SAIDA, SUBTOTAL, DESCONTO, ACRESCIMO, FRETE, TOTAL) VALUES (500, 'F', 1, 1, 'PDV', :D, :D2, "
        "'10:00:00', 100, 0, 0, 0, 100)",
        {{":D", hoje.addDays(-31)}, {":D2", hoje.addDays(-31)}});
    // The line's own cost is zero, so the profit checked below has to come from the cost
    // registered for the product.
    exec("INSERT INTO VENDAS_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO, QTD, PRECO, VALOR_ITEM, TOTAL, "
         "VALOR_CUSTO) "
         "VALUES (500, 500, 1, 1, 1, 100, 100, 100, 0)");
    exec("INSERT INTO VENDAS_FPG (CODIGO, VENDAS_MASTER, ID_FORMA, TIPO, VALOR, SITUACAO, TOTAL) VALUES "
         "(500, 500, "
         "50, 'C', 100, 'F', 100)");
    // Turned off before the search, since a supervisor's session would never reach the request
    // tested here.
    contexto->sessao().supervisor = false;
    TFrmConsultaMovimentacao t(*contexto);
    // At least 1 means both found and not the first entry; findText gives -1 for a missing text.
    EXPECT_GE(t.CbFormaPagto->findText(QStringLiteral("CARTAO TESTE")), 1);
    t.DtInicio->setDate(hoje.addDays(-31));
    EXPECT_TRUE(t.AcBuscaExecute());
    EXPECT_TRUE(janelas.isEmpty());
    // Fatal, because item(0, 0) is null in an empty grid and the next check reads through it.
    ASSERT_EQ(t.DBGrid1->rowCount(), 1);
    // Cost: the product's cost price (4.00); fee 2 % of 100.00.
    EXPECT_EQ(t.DBGrid1->item(0, 0)->text(), QStringLiteral("00500"));
    // 100.00 sold, less 4.00 of cost and 2.00 of card fee.
    EXPECT_EQ(t.LbLucroL->text(), QStringLiteral("94,00"));
    EXPECT_EQ(t.LbVendas->text(), QStringLiteral("100,00"));

    t.DtInicio->setDate(hoje.addDays(-32));
    // Queued before the search because the supervisor window opens while the search is still
    // running, and the queued step is what answers it with a refusal.
    passos.push_back([](QDialog& d) { como<TFrmSupervisor>(d).BitBtn2->click(); });
    EXPECT_FALSE(t.AcBuscaExecute());
    EXPECT_EQ(janelas, QStringList{QStringLiteral("FrmSupervisor")});
    EXPECT_EQ(t.DBGrid1->rowCount(), 1) << "a refusal keeps the lists";
    EXPECT_TRUE(mensagens.mostradas().isEmpty());

    // Nothing in the period: told only for the search action.
    contexto->sessao().supervisor = true;
    // The sale made with this method is 31 days old, so a period of today alone leaves it out and
    // the grid must be emptied.
    t.CbFormaPagto->setCurrentIndex(t.CbFormaPagto->findText(QStringLiteral("CARTAO TESTE")));
    t.DtInicio->setDate(hoje);
    t.DtFim->setDate(hoje);
    t.btnBuscar->click();
    EXPECT_TRUE(
        mensagens.mostrou(QStringLiteral("Não foram encontradas vendas para o período selecionado.")));
    EXPECT_EQ(t.DBGrid1->rowCount(), 0);
    // Forgets the message just checked, so the next expectation sees only what the clear button
    // causes.
    mensagens.limpar();
    t.btnLimparClick();
    EXPECT_TRUE(mensagens.mostradas().isEmpty());
    EXPECT_EQ(t.CbFormaPagto->currentText(), QStringLiteral("TODAS"));
    // The session is a supervisor's by now, so this also shows that the rank does not lift the ban
    // on a future end date.
    t.DtFim->setDate(hoje.addDays(1));
    EXPECT_FALSE(t.AcBuscaExecute());
    EXPECT_TRUE(mensagens.mostrou(QStringLiteral("Data final não pode ser maior que a data atual!")));
}

} // namespace
} // namespace ortaga::test
