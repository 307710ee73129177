/*
 * Drives the report parameter window against a real database and checks what comes out on paper.
 * Each test inserts sales, NF-e or purchases through the fixture's helpers, opens the window for
 * one report kind, sets its choosers and prints. A handler installed in SetUp takes the prepared
 * report in place of a preview, writes it as a PDF and reads it back with pdftotext, so most
 * expectations are lines of printed text. The fixture's fields carry the last report from the
 * handler to the test, and the handler must be in place before anything prints. Other tests check
 * the window itself, the shared purchase dataset and the company header.
 */
#include "FormsFixture.h"
#include "Permissoes.h"

#include "ConjuntoCompras.h"
#include "Dados.h"
#include "Formatos.h"
#include "Relatorios.h"
#include "TestSupport.h"
#include "TextosCortados.h"
#include "uParametros.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <iostream>

using namespace ortaga;
using ortaga::test::FormsTest;

namespace {

// A name with the characters that mean something elsewhere: the apostrophe ends a string in SQL,
// and square brackets mark a field in report templates, as in [frxDBEmpresa.RAZAO]. It is customer
// and supplier 2, so the name passes through lookups, filters, the parameter text and the printed
// rows.
const QString Aspas = QStringLiteral("D'ÁVILA & FILHOS [LTDA]");

// Runs pdftotext with -layout, which keeps the cells of a printed row on one text line; the line
// matching in this file depends on that. The last argument "-" sends the text to standard output.
// If the program cannot start, the result is an empty string, so the tests' "not empty" assertions
// fail as they do when no report came. Pages are separated by form feeds.
QString pdfTexto(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                          QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Lines of the report rows: kind, date and number at the start of the line.
const QRegularExpression LinhaDocumento(QStringLiteral(R"(^\s*(PDV|NFE)\s+(\d\d/\d\d/\d\d\d\d)\s+(\d+)\s)"));
// Groups: 1 purchase code, 2 note number, 3 issue date, 4 entry date. For "1 9001 05/01/2026
// 06/01/2026 FORNECEDOR SUL" group 1 is "1". Item lines carry no dates and so do not match. The
// note number must be filled and free of spaces for a row to be recognised.
const QRegularExpression
    LinhaCompra(QStringLiteral(R"(^\s*(\d+)\s+(\S+)\s+(\d\d/\d\d/\d\d\d\d)\s+(\d\d/\d\d/\d\d\d\d)\s)"));

// Customers 1 (ANA), 2 (D'ÁVILA, also a supplier), 3 (partner BETO), supplier 4 (FORNECEDOR SUL);
// sellers 1 (CARLOS) and 2 (DIANA); products 1 and 2; payment methods 1 (DINHEIRO) and 2 (CARTAO).
class ParametrosTest : public FormsTest {
protected:
    // Builds on the base fixture, then adds the report handler and the people, sellers, products
    // and payment methods that the tests refer to by code. A fatal failure in the base only
    // returns from the base's own SetUp, so it is checked here before going on.
    void SetUp() override {
        FormsTest::SetUp();
        if (HasFatalFailure())
            return;
        // The tables are checked before the first insert. GTEST_SKIP returns from SetUp and the
        // test body is not run, so a database built without one of these tables gives a skipped
        // test instead of a row of SQL errors. TearDown still runs after a skip.
        for (const char* t :
             {"PESSOA", "VENDEDORES", "PRODUTO", "VENDAS_MASTER", "VENDAS_DETALHE", "VENDAS_FPG",
              "FORMA_PAGAMENTO", "NFE_MASTER", "NFE_DETALHE", "CAIXA", "CRECEBER", "COMPRA", "COMPRA_ITENS"})
            if (!tabelaExiste(t)) {
                GTEST_SKIP() << "tabela " << t << " ausente: a pasta que a define não foi configurada";
            }
        // The expected texts are written as 1.234,56 and dd/mm/yyyy, so the formats must not
        // depend on the machine that runs the tests.
        forcarFormatosBrasileiros();
        criaEmpresa();
        // The insert helpers below write company 1 into every row that has a company column, so
        // the current company has to be 1 for those rows to be found.
        dados->idEmpresa = 1;
        dados->idUsuario = 1;
        ortaga::test::ensureApplication();
        report::Report::setTemplateFolder(ortaga::test::binaryDir() + QStringLiteral("/bin/Relatorio"));
        // Stands in for the preview and runs while the print call is still in progress, which is
        // why a test can read texto as soon as that call returns. Each report gets its own
        // numbered PDF, so the latest one is always rel<relatorios>.pdf. The reading time is kept
        // apart so that the timing test can take it out.
        forms::definirTratadorRelatorio([this](const report::PreparedReport& r) {
            ++relatorios;
            ultimo = r;
            const QString pdf = m_tmp.filePath(QStringLiteral("rel%1.pdf").arg(relatorios));
            r.writePdf(pdf);
            paginas = r.pageCount();
            QElapsedTimer leitura;
            leitura.start();
            texto = pdfTexto(pdf);
            msLeitura = leitura.elapsed();
        });

        // The last three arguments are the customer, supplier and partner flags. Person 5 has none
        // of them and is there to be absent: the window test expects ZECA in neither the customer
        // nor the supplier list.
        pessoa(1, QStringLiteral("ANA COMERCIO"), "S", "N", "N");
        pessoa(2, Aspas, "S", "S", "N");
        pessoa(3, QStringLiteral("BETO PARCEIRO"), "N", "N", "S");
        pessoa(4, QStringLiteral("FORNECEDOR SUL"), "N", "S", "N");
        pessoa(5, QStringLiteral("ZECA FUNCIONARIO"), "N", "N", "N");
        vendedor(1, QStringLiteral("CARLOS"));
        vendedor(2, QStringLiteral("DIANA"));
        produto(1, QStringLiteral("ARROZ TIPO 1"));
        produto(2, QStringLiteral("FEIJAO PRETO"));
        forma(1, QStringLiteral("DINHEIRO"));
        forma(2, QStringLiteral("CARTAO"));
    }

    // The handler captures this fixture, so it is removed before the fixture goes away; a report
    // shown later would otherwise call into a destroyed object. The template folder is global too
    // and is reset for the next test.
    void TearDown() override {
        forms::definirTratadorRelatorio({});
        report::Report::setTemplateFolder(QString());
        FormsTest::TearDown();
    }

    // Inserts a person whose flags decide the lookups they appear in: customers come from cli or
    // parc, suppliers from forn. The trade name takes only the first 50 characters of the name,
    // while the name itself is bound whole.
    void pessoa(int codigo, const QString& razao, const char* cli, const char* forn, const char* parc) {
        exec(QStringLiteral(
                 "INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, "
                 "BAIRRO, CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, PARC, "
                 "DT_CADASTRO) VALUES (:C, 1, 'JURÍDICA', '', '', :R, :R2, 'RUA B', '1', 'CENTRO', "
                 "3550308, 'SAO PAULO', 'SP', '01001000', :CLI, :FORN, 'N', 'N', 'N', 'N', 'S', :PARC, "
                 "CURRENT_DATE)"),
             {{QStringLiteral(":C"), codigo},
              {QStringLiteral(":R"), razao},
              {QStringLiteral(":R2"), razao.left(50)},
              {QStringLiteral(":CLI"), QLatin1String(cli)},
              {QStringLiteral(":FORN"), QLatin1String(forn)},
              {QStringLiteral(":PARC"), QLatin1String(parc)}});
    }
    void vendedor(int codigo, const QString& nome) {
        exec(QStringLiteral("INSERT INTO VENDEDORES (CODIGO, NOME, EMPRESA) VALUES (:C, :N, 1)"),
             {{QStringLiteral(":C"), codigo}, {QStringLiteral(":N"), nome}});
    }
    // Inserts a product with all prices and quantities at zero; the reports under test show the
    // price and quantity stored in the item rows, so only the code and the description matter
    // here.
    void produto(int codigo, const QString& descricao) {
        exec(QStringLiteral(
                 "INSERT INTO PRODUTO (CODIGO, EMPRESA, DESCRICAO, GRUPO, DT_CADASTRO, ULT_COMPRA, "
                 "ULT_COMPRA_ANTERIOR, PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, "
                 "QTD_ATUAL, QTD_MIN, ALIQ_ICM, ALIQ_PIS, ALIQ_COF) "
                 "VALUES (:C, 1, :D, 1, CURRENT_DATE, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)"),
             {{QStringLiteral(":C"), codigo}, {QStringLiteral(":D"), descricao}});
    }
    void forma(int codigo, const QString& descricao) {
        exec(QStringLiteral("INSERT INTO FORMA_PAGAMENTO (CODIGO, DESCRICAO) VALUES (:C, :D)"),
             {{QStringLiteral(":C"), codigo}, {QStringLiteral(":D"), descricao}});
    }
    // A sale with subtotal = total + discount - surcharge.
    void venda(int codigo, const QDate& data, const char* situacao, int cliente, int vendedor,
               const char* total, const char* desconto = "0", const char* acrescimo = "0") {
        // The arguments are number texts with a decimal point and are dereferenced without a
        // check, so they must parse. Example: total 1234.56, discount 10 and surcharge 5.5 store a
        // subtotal of 1234.56 + 10 - 5.5 = 1239.06.
        const Currency t = *Currency::parse(QLatin1String(total));
        const Currency d = *Currency::parse(QLatin1String(desconto));
        const Currency a = *Currency::parse(QLatin1String(acrescimo));
        // Customer or seller 0 is stored as null, not as code 0. That gives a sale without
        // customer or seller, which the reports must still list.
        exec(QStringLiteral(
                 "INSERT INTO VENDAS_MASTER (CODIGO, FKEMPRESA, DATA_EMISSAO, SITUACAO, ID_CLIENTE, "
                 "FK_VENDEDOR, SUBTOTAL, DESCONTO, ACRESCIMO, TOTAL) "
                 "VALUES (:C, 1, :D, :S, :CLI, :VEN, :SUB, :DES, :ACR, :TOT)"),
             {{QStringLiteral(":C"), codigo},
              {QStringLiteral(":D"), data},
              {QStringLiteral(":S"), QLatin1String(situacao)},
              {QStringLiteral(":CLI"), cliente ? QVariant(cliente) : QVariant()},
              {QStringLiteral(":VEN"), vendedor ? QVariant(vendedor) : QVariant()},
              {QStringLiteral(":SUB"), (t + d - a).toString(2)},
              {QStringLiteral(":DES"), d.toString(2)},
              {QStringLiteral(":ACR"), a.toString(2)},
              {QStringLiteral(":TOT"), t.toString(2)}});
    }
    // codigo is the key of the item row, venda the code of the sale it belongs to, and item its
    // position within the sale. Quantity, price and total are bound as text, so they do not pass
    // through a binary floating point number, and the total is stored as given, not multiplied
    // out.
    void itemVenda(int codigo, int venda, int item, int produto, const char* qtd, const char* preco,
                   const char* total) {
        exec(QStringLiteral(
                 "INSERT INTO VENDAS_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO, QTD, PRECO, TOTAL) "
                 "VALUES (:C, :V, :I, :P, :Q, :PR, :T)"),
             {{QStringLiteral(":C"), codigo},
              {QStringLiteral(":V"), venda},
              {QStringLiteral(":I"), item},
              {QStringLiteral(":P"), produto},
              {QStringLiteral(":Q"), QLatin1String(qtd)},
              {QStringLiteral(":PR"), QLatin1String(preco)},
              {QStringLiteral(":T"), QLatin1String(total)}});
    }
    // Stores one payment of a sale; forma refers to the payment methods made in SetUp. Several
    // rows may belong to one sale, and the detailed report prints a line for each that is not
    // zero.
    void pagamento(int codigo, int venda, int forma, const char* valor) {
        exec(QStringLiteral(
                 "INSERT INTO VENDAS_FPG (CODIGO, VENDAS_MASTER, ID_FORMA, VALOR) VALUES (:C, :V, :F, :VL)"),
             {{QStringLiteral(":C"), codigo},
              {QStringLiteral(":V"), venda},
              {QStringLiteral(":F"), forma},
              {QStringLiteral(":VL"), QLatin1String(valor)}});
    }
    // The defaults describe an NF-e that the sales report lists: status 2, not linked to a sale,
    // GERA_ES "S", customer 1 and seller 1. Tests use designated initializers and name only what
    // differs, and these must follow the order of the members here, so moving a member breaks the
    // callers.
    struct Nfe {
        int codigo;
        int numero;
        QDate data;
        const char* situacao = "2";
        // Null means that the NF-e does not come from a sale. With a sale's code in it the report
        // leaves the NF-e out, so the same transaction is not listed twice.
        QVariant fkvenda{};
        const char* geraEs = "S";
        int cliente = 1;
        int vendedor = 1;
        const char* subtotal = "100";
        const char* desconto = "0";
        const char* total = "100";
    };
    // Surcharges: despesas 1, frete 2, outros 3, IPI 4, seguro null (counts as 0).
    void nfe(const Nfe& n) {
        // The printed surcharge is 1 + 2 + 3 + 4 = 10 for each NF-e made here. In SQL a null term
        // makes a whole sum null, so the null insurance shows that the report treats it as zero.
        // The total is stored as passed and need not agree with the other amounts: subtotal 100,
        // surcharge 10 and total 99 print just like that.
        exec(QStringLiteral(
                 "INSERT INTO NFE_MASTER (CODIGO, NUMERO, FKEMPRESA, DATA_EMISSAO, SITUACAO, FKVENDA, "
                 "GERA_ES, ID_CLIENTE, FK_VENDEDOR, SUBTOTAL, DESCONTO, DESPESAS, FRETE, OUTROS, "
                 "TOTAL_IPI, SEGURO, TOTAL) "
                 "VALUES (:C, :N, 1, :D, :S, :V, :G, :CLI, :VEN, :SUB, :DES, 1, 2, 3, 4, NULL, :TOT)"),
             {{QStringLiteral(":C"), n.codigo},
              {QStringLiteral(":N"), n.numero},
              {QStringLiteral(":D"), n.data},
              {QStringLiteral(":S"), QLatin1String(n.situacao)},
              {QStringLiteral(":V"), n.fkvenda},
              {QStringLiteral(":G"), QLatin1String(n.geraEs)},
              {QStringLiteral(":CLI"), n.cliente},
              {QStringLiteral(":VEN"), n.vendedor},
              {QStringLiteral(":SUB"), QLatin1String(n.subtotal)},
              {QStringLiteral(":DES"), QLatin1String(n.desconto)},
              {QStringLiteral(":TOT"), QLatin1String(n.total)}});
    }
    // nfe is the CODIGO of the NF-e, not its printed number. The item has a description of its
    // own, and the report prints that one rather than the product's, which the tests show by
    // giving the two different texts.
    void itemNfe(int codigo, int nfe, int item, int produto, const QString& descricao, const char* qtd,
                 const char* preco, const char* total) {
        exec(QStringLiteral(
                 "INSERT INTO NFE_DETALHE (CODIGO, FKNFE, ITEM, ID_PRODUTO, DESCRICAO, QTD, PRECO, TOTAL) "
                 "VALUES (:C, :N, :I, :P, :DS, :Q, :PR, :T)"),
             {{QStringLiteral(":C"), codigo},
              {QStringLiteral(":N"), nfe},
              {QStringLiteral(":I"), item},
              {QStringLiteral(":P"), produto},
              {QStringLiteral(":DS"), descricao},
              {QStringLiteral(":Q"), QLatin1String(qtd)},
              {QStringLiteral(":PR"), QLatin1String(preco)},
              {QStringLiteral(":T"), QLatin1String(total)}});
    }
    // A cash entry tied to an NF-e. The detailed report adds up such rows per NF-e and prints the
    // sum as "A VISTA": entries of 40 and 9 give one line with 49,00.
    void caixaNfe(int codigo, int nfe, const char* entrada) {
        exec(QStringLiteral("INSERT INTO CAIXA (CODIGO, EMPRESA, EMISSAO, ENTRADA, SAIDA, FK_NFE) "
                            "VALUES (:C, 1, CURRENT_DATE, :E, 0, :N)"),
             {{QStringLiteral(":C"), codigo},
              {QStringLiteral(":N"), nfe},
              {QStringLiteral(":E"), QLatin1String(entrada)}});
    }
    // A receivable tied to an NF-e, the counterpart of caixaNfe. The rows of one NF-e are added up
    // into the "A PRAZO" line, so two instalments of 25 print as 50,00.
    void receberNfe(int codigo, int nfe, const char* valor) {
        exec(
            QStringLiteral("INSERT INTO CRECEBER (CODIGO, FKEMPRESA, FKCLIENTE, FK_NFE, DTVENCIMENTO, VALOR) "
                           "VALUES (:C, 1, 1, :N, CURRENT_DATE, :V)"),
            {{QStringLiteral(":C"), codigo},
             {QStringLiteral(":N"), nfe},
             {QStringLiteral(":V"), QLatin1String(valor)}});
    }
    // Issue and entry date are separate because the purchase report filters and sorts by one or
    // the other, depending on the chosen order. The total is bound under two names and also fills
    // the subtotal, with discount, freight and taxes at zero. Only status "F" is listed in the
    // report.
    void compra(int id, int fornecedor, const QDate& emissao, const QDate& entrada, const char* status,
                const char* nota, const char* total) {
        exec(QStringLiteral(
                 "INSERT INTO COMPRA (ID, EMPRESA, FORNECEDOR, DTEMISSAO, DTENTRADA, STATUS, NR_NOTA, TOTAL, "
                 "GERA_CP, GERA_ES, AJUSTA_PV, AJUSTA_PC, EHFISCAL, LEUXML, SUBTOTAL, FRETE, SEGURO, "
                 "DESPESAS, DESCONTO, BASE_ICM, TOTAL_ICM, BASE_ST, TOTAL_ST, BASE_IPI, TOTAL_IPI, "
                 "BASE_PIS, TOTAL_PIS, BASE_COF, TOTAL_COF) "
                 "VALUES (:I, 1, :F, :E, :EN, :S, :N, :T, 'N', 'S', 'N', 'N', 'S', 'N', :T2, 0, 0, 0, 0, "
                 "0, 0, 0, 0, 0, 0, 0, 0, 0, 0)"),
             {{QStringLiteral(":I"), id},
              {QStringLiteral(":F"), fornecedor},
              {QStringLiteral(":E"), emissao},
              {QStringLiteral(":EN"), entrada},
              {QStringLiteral(":S"), QLatin1String(status)},
              {QStringLiteral(":N"), QLatin1String(nota)},
              {QStringLiteral(":T"), QLatin1String(total)},
              {QStringLiteral(":T2"), QLatin1String(total)}});
    }
    // compra is the ID of the purchase and id the key of the item itself. The value is stored as
    // given. The unit price may have more than two decimals: 34.5678 is printed as 34,57.
    void itemCompra(int id, int compra, int item, int produto, const char* qtd, const char* unitario,
                    const char* valor) {
        exec(QStringLiteral(
                 "INSERT INTO COMPRA_ITENS (ID, FK_COMPRA, EMPRESA, ITEM, FK_PRODUTO, QTD, VL_UNITARIO, "
                 "VL_ITEM, CFOP, CST_ICM, BASE_ICMS, ALIQ_ICMS, VL_ICMS, BASE_ST, VL_ST, BASE_IPI, "
                 "ALIQ_IPI, VL_IPI, BASE_PIS, ALIQ_PIS, VL_PIS, BASE_COF, ALIQ_COF, VL_COF, FRETE1, "
                 "SEGURO, DESPESA, DESCONTO) "
                 "VALUES (:I, :C, 1, :IT, :P, :Q, :U, :V, '1102', '041', 0, 0, 0, 0, 0, 0, 0, 0, 0, "
                 "0, 0, 0, 0, 0, 0, 0, 0, 0)"),
             {{QStringLiteral(":I"), id},
              {QStringLiteral(":C"), compra},
              {QStringLiteral(":IT"), item},
              {QStringLiteral(":P"), produto},
              {QStringLiteral(":Q"), QLatin1String(qtd)},
              {QStringLiteral(":U"), QLatin1String(unitario)},
              {QStringLiteral(":V"), QLatin1String(valor)}});
    }

    // Prints kind `vtipo` as the screen stands after `ajuste`; the report's text (empty when none came).
    QString imprime(const char* vtipo, const char* tipo,
                    const std::function<void(TFrmParametros&)>& ajuste = {}) {
        // Cleared first, so that a run which prints nothing returns empty text and not the
        // previous report.
        texto.clear();
        TFrmParametros f(*contexto);
        // vtipo is set before show, as in all tests here, and the window then stands with the
        // title, choosers and orders of that kind. The layout is chosen next and ajuste runs last,
        // so a test can change anything before printing.
        f.vtipo = QLatin1String(vtipo);
        f.show();
        f.cbTipo->setCurrentText(QLatin1String(tipo));
        if (ajuste)
            ajuste(f);
        // Read just before printing, so that the test can look for this same text in the header of
        // the report.
        parametroUsado = f.parametro();
        f.btnImprimirClick();
        return texto;
    }

    // Returns one captured group from each line that matches, in printed order; headings, item
    // lines and totals drop out because they do not match. With LinhaCompra and group 1 this is
    // the list of purchase codes.
    static QStringList linhasDe(const QString& t, const QRegularExpression& re, int grupo) {
        QStringList r;
        for (const QString& l : t.split(QLatin1Char('\n'))) {
            const auto m = re.match(l);
            if (m.hasMatch())
                r << m.captured(grupo);
        }
        return r;
    }
    // "PDV 7" / "NFE 12": kind and number of each listed document, in printed order.
    static QStringList documentos(const QString& t) {
        // The third group is the printed number. For a sale that is its code, for an NF-e its
        // NUMERO, so an NF-e with code 1 and number 501 gives "NFE 501". The date in group 2 is
        // not used.
        QStringList r;
        for (const QString& l : t.split(QLatin1Char('\n'))) {
            const auto m = LinhaDocumento.match(l);
            if (m.hasMatch())
                r << m.captured(1) + QLatin1Char(' ') + m.captured(3);
        }
        return r;
    }
    // True when a single line holds all the parts. The parts are matched as substrings and their
    // order does not count, so "10,00" is also found inside "2.010,00". Use distinct amounts where
    // a column has to be told apart.
    static bool temLinha(const QString& t, const QStringList& partes) {
        for (const QString& l : t.split(QLatin1Char('\n'))) {
            bool todas = true;
            for (const QString& p : partes)
                todas = todas && l.contains(p);
            if (todas)
                return true;
        }
        return false;
    }
    // Selects by the code stored with the row, not by position; code 0 is the "all" row. A failed
    // assertion returns only from this helper: the test is marked as failed but its next
    // statements still run.
    static void escolhe(QComboBox* c, int codigo) {
        const int i = c->findData(codigo);
        ASSERT_GE(i, 0) << codigo;
        c->setCurrentIndex(i);
    }
    // Turns the period on and sets both ends. The two days themselves belong to the period, as the
    // filter tests show with documents dated exactly on its first and last day.
    static void periodo(TFrmParametros& f, const QDate& inicio, const QDate& fim) {
        f.chkPeriodo->setChecked(true);
        f.edtInicio->setDate(inicio);
        f.edtFim->setDate(fim);
    }

    // Holds the PDFs of this test and is deleted with the fixture, so a test may open any of its
    // reports again until it ends.
    QTemporaryDir m_tmp;
    // Counts the reports that reached the handler and also numbers their files. Tests compare it
    // before and after an action to see whether that action printed.
    int relatorios = 0;
    // The prepared report itself, for what the extracted text cannot tell: its display title and
    // whether a text was cut at the edge of its box.
    report::PreparedReport ultimo;
    int paginas = 0;
    qint64 msLeitura = 0; // pdftotext of the last report
    QString texto;
    QString parametroUsado;
};

// The four kinds and what the window shows for each.
TEST_F(ParametrosTest, JanelaDeCadaTipo) {
    struct Caso {
        const char* vtipo;
        const char* titulo;
        bool cliente, vendedor, fornecedor;
        QStringList ordens;
    };
    // The flags say which chooser is visible for each kind. Kinds 1 and 2 have one chooser each,
    // kind 4 has both of them, and kind 3 exchanges them for the supplier and has an extra order,
    // by entry date.
    const Caso casos[] = {
        {"1", "Rel. de Vendas p/ Cliente", true, false, false, {"DATA", "VALOR"}},
        {"2", "Rel. de Vendas p/ Vendedor", false, true, false, {"DATA", "VALOR"}},
        {"3", "Histórico de Compras", false, false, true, {"EMISSÃO", "ENTRADA", "VALOR"}},
        {"4", "Histórico de Vendas", true, true, false, {"DATA", "VALOR"}},
    };
    const QDate hoje = QDate::currentDate();
    // A company that translates, with one text of the window in the current language.
    exec(QStringLiteral("UPDATE EMPRESA SET MULTI_IDIOMA = 'S'"));
    exec(QStringLiteral("INSERT INTO IDIOMAS (CODIGO, DESCRICAO) VALUES (1, 'ESPANHOL')"));
    exec(QStringLiteral(
        "INSERT INTO TRADUTOR (CODIGO, CODIGO_IDIOMA, TELA, OBJETO, TEXTO_PT_BR, TEXTO_TRADUZIDO) "
        "VALUES (1, 1, 'FrmParametros', 'btnSair', '', 'Esc | Salir')"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.vtipo);
        TFrmParametros f(*contexto);
        f.vtipo = QLatin1String(c.vtipo);
        f.show();
        EXPECT_EQ(f.windowTitle(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(f.height(), 360);
        EXPECT_EQ(f.btnSair->text(), QStringLiteral("Esc | Salir"))
            << "the window's activation reached the translation";
        EXPECT_EQ(f.cbCliente->isVisible(), c.cliente);
        EXPECT_EQ(f.cbVendedor->isVisible(), c.vendedor);
        EXPECT_EQ(f.cbFornecedor->isVisible(), c.fornecedor);
        // The status chooser stays hidden for all four kinds.
        EXPECT_FALSE(f.cbSituacao->isVisible());
        EXPECT_TRUE(f.cbTipo->isVisible());
        EXPECT_TRUE(f.cbOrdem->isVisible());
        QStringList ordens;
        for (int i = 0; i < f.cbOrdem->count(); ++i)
            ordens << f.cbOrdem->itemText(i);
        EXPECT_EQ(ordens, c.ordens);
        EXPECT_EQ(f.cbOrdem->currentIndex(), 0);
        EXPECT_EQ(f.cbTipo->currentText(), QStringLiteral("RESUMIDO"));
        EXPECT_EQ(f.cbTipo->count(), 2);
        EXPECT_FALSE(f.chkPeriodo->isChecked());
        // The suggested period runs from the first day of the current month to today. The dates
        // are filled in even though the period is switched off at first.
        EXPECT_EQ(f.edtInicio->date(), QDate(hoje.year(), hoje.month(), 1));
        EXPECT_EQ(f.edtFim->date(), hoje);
        // Lookups: the "all" row (code 0) first and selected, then by name.
        EXPECT_EQ(f.cbCliente->currentData().toInt(), 0);
        EXPECT_EQ(f.cbCliente->currentText(), QStringLiteral("<Todos os clientes>"));
        QStringList clientes;
        for (int i = 0; i < f.cbCliente->count(); ++i)
            clientes << f.cbCliente->itemText(i);
        // BETO is in the customer list as a partner although he is not flagged as a customer.
        // FORNECEDOR SUL, only a supplier, and ZECA, with no flag, are missing. The lists are
        // checked for every kind, so they are filled even when their chooser is hidden.
        EXPECT_EQ(clientes,
                  (QStringList{QStringLiteral("<Todos os clientes>"), QStringLiteral("ANA COMERCIO"),
                               QStringLiteral("BETO PARCEIRO"), Aspas}));
        EXPECT_EQ(f.cbVendedor->itemText(0), QStringLiteral("<Todos os vendedores>"));
        EXPECT_EQ(f.cbVendedor->count(), 3);
        QStringList fornecedores;
        for (int i = 0; i < f.cbFornecedor->count(); ++i)
            fornecedores << f.cbFornecedor->itemText(i);
        EXPECT_EQ(fornecedores, (QStringList{QStringLiteral("<Todos os fornecedores>"), Aspas,
                                             QStringLiteral("FORNECEDOR SUL")}));
    }
}

TEST_F(ParametrosTest, TextoParametro) {
    const QDate d1(2026, 1, 1), d2(2026, 1, 31);
    struct Caso {
        const char* vtipo;
        int cliente, vendedor, fornecedor;
        bool comPeriodo;
        QString esperado;
    };
    // The text begins with a space and names only the choosers of the kind: the second case also
    // selects seller 2, but a kind 1 text mentions just the customer. In kind 4 customer and
    // seller are separated by a space, and only the period is set off with " | ".
    const Caso casos[] = {
        {"1", 0, 0, 0, false, QStringLiteral(" CLIENTE:<Todos os clientes>")},
        {"1", 1, 2, 0, true, QStringLiteral(" CLIENTE:ANA COMERCIO | PERÍODO DE:01/01/2026 ATÉ 31/01/2026")},
        {"2", 0, 2, 0, false, QStringLiteral(" VENDEDOR:DIANA")},
        {"3", 0, 0, 2, true,
         QStringLiteral(" FORNECEDOR:") + Aspas + QStringLiteral(" | PERÍODO DE:01/01/2026 ATÉ 31/01/2026")},
        {"4", 0, 0, 0, false, QStringLiteral(" CLIENTE:<Todos os clientes> VENDEDOR:<Todos os vendedores>")},
        {"4", 2, 1, 0, false, QStringLiteral(" CLIENTE:") + Aspas + QStringLiteral(" VENDEDOR:CARLOS")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado.toStdString());
        TFrmParametros f(*contexto);
        f.vtipo = QLatin1String(c.vtipo);
        f.show();
        // All three choosers are set for every kind, the hidden ones too. This works because the
        // window fills each lookup whatever the kind.
        escolhe(f.cbCliente, c.cliente);
        escolhe(f.cbVendedor, c.vendedor);
        escolhe(f.cbFornecedor, c.fornecedor);
        if (c.comPeriodo)
            periodo(f, d1, d2);
        EXPECT_EQ(f.parametro(), c.esperado);
    }
}

// One sale and one NF-e (and purchases) of known values, every kind in both layouts.
TEST_F(ParametrosTest, CadaTipoResumidoEDetalhadoImprime) {
    // The amounts are picked so that lines can be told apart. The payments 1000 + 234.56 make up
    // the total 1234.56, while the item's 2 x 620.53 = 1241.06 differs from the subtotal 1239.06,
    // so finding 1.241,06 proves that the item line itself was printed.
    venda(1, QDate(2026, 1, 10), "F", 1, 1, "1234.56", "10", "5.5");
    itemVenda(1, 1, 1, 1, "2", "620.53", "1241.06");
    pagamento(1, 1, 1, "1000");
    pagamento(2, 1, 2, "234.56");
    // Code 1 and number 501 differ, so the report is seen to print the number. Subtotal 2000 plus
    // the fixed surcharges of 10 gives the total 2010.
    nfe({.codigo = 1, .numero = 501, .data = QDate(2026, 1, 12), .subtotal = "2000", .total = "2010"});
    itemNfe(1, 1, 1, 2, QStringLiteral("FEIJAO PRETO NF"), "10", "200", "2000");
    caixaNfe(1, 1, "10");
    receberNfe(1, 1, "2000");
    compra(1, 4, QDate(2026, 1, 5), QDate(2026, 1, 6), "F", "9001", "3456.78");
    itemCompra(1, 1, 1, 1, "100", "34.5678", "3456.78");

    struct Caso {
        const char* vtipo;
        const char* tipo;
        const char* titulo;
        QStringList linhas; // tokens of the lines the report must show
        QString total;      // grand total
    };
    const QStringList pdv{"PDV",      "10/01/2026", "ANA COMERCIO", "CARLOS",
                          "1.239,06", "10,00",      "5,50",         "1.234,56"};
    const QStringList nf{"NFE", "12/01/2026", "501", "ANA COMERCIO", "2.000,00", "10,00", "2.010,00"};
    const QStringList co{"9001", "05/01/2026", "06/01/2026", "FORNECEDOR SUL", "3.456,78"};
    // Kinds 1, 2 and 4 print the same sales history and differ only in their filters. With those
    // left at "all" they reach the same grand total, 1234.56 + 2010 = 3244.56.
    const Caso casos[] = {
        {"1", "RESUMIDO", "HISTÓRICO DE VENDAS", {}, "3.244,56"},
        {"2", "RESUMIDO", "HISTÓRICO DE VENDAS", {}, "3.244,56"},
        {"4", "RESUMIDO", "HISTÓRICO DE VENDAS", {}, "3.244,56"},
        {"1", "DETALHADO", "HISTÓRICO DE VENDAS - DETALHADO", {}, "3.244,56"},
        {"2", "DETALHADO", "HISTÓRICO DE VENDAS - DETALHADO", {}, "3.244,56"},
        {"4", "DETALHADO", "HISTÓRICO DE VENDAS - DETALHADO", {}, "3.244,56"},
        {"3", "RESUMIDO", "HISTÓRICO DE COMPRAS", {}, "3.456,78"},
        {"3", "DETALHADO", "HISTÓRICO DE COMPRAS - DETALHADO", {}, "3.456,78"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.vtipo) + " " + c.tipo);
        const QString t = imprime(c.vtipo, c.tipo);
        ASSERT_FALSE(t.isEmpty()) << mensagens.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(mensagens.textos().isEmpty()) << mensagens.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(t.contains(QString::fromUtf8(c.titulo)));
        EXPECT_TRUE(t.contains(QStringLiteral("LOJA"))) << "company header";
        // The leading space of the parameter text is trimmed, since spacing in the extracted text
        // follows the page layout and not the string.
        EXPECT_TRUE(t.contains(parametroUsado.trimmed())) << parametroUsado.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("Página 1 de 1")));
        EXPECT_TRUE(temLinha(t, {QStringLiteral("TOTAL GERAL"), c.total})) << t.toStdString();
        // Used below as the expected value: the same search must find the item and payment lines
        // in the detailed layout and must not find them in the summary.
        const bool detalhado = QLatin1String(c.tipo) == QLatin1String("DETALHADO");
        if (QLatin1String(c.vtipo) == QLatin1String("3")) {
            EXPECT_TRUE(temLinha(t, co)) << t.toStdString();
            EXPECT_EQ(linhasDe(t, LinhaCompra, 1), QStringList{QStringLiteral("1")});
            EXPECT_EQ(temLinha(t, {QStringLiteral("ARROZ TIPO 1"), QStringLiteral("100,000"),
                                   QStringLiteral("34,57"), QStringLiteral("3.456,78")}),
                      detalhado)
                << t.toStdString();
            continue;
        }
        // Without a choice the order is by date, so the sale of 10/01 comes before the NF-e of
        // 12/01.
        EXPECT_EQ(documentos(t), (QStringList{QStringLiteral("PDV 1"), QStringLiteral("NFE 501")}));
        EXPECT_TRUE(temLinha(t, pdv)) << t.toStdString();
        EXPECT_TRUE(temLinha(t, nf)) << t.toStdString();
        // The sale and the NF-e added by column: 1239.06 + 2000 = 3239.06, discount 10 + 0,
        // surcharge 5.5 + 10 = 15.5 and total 3244.56.
        EXPECT_TRUE(temLinha(t, {QStringLiteral("3.239,06"), QStringLiteral("10,00"), QStringLiteral("15,50"),
                                 QStringLiteral("3.244,56")}))
            << "column totals";
        EXPECT_EQ(temLinha(t, {QStringLiteral("ARROZ TIPO 1"), QStringLiteral("2,000"),
                               QStringLiteral("620,53"), QStringLiteral("1.241,06")}),
                  detalhado);
        EXPECT_EQ(temLinha(t, {QStringLiteral("DINHEIRO"), QStringLiteral("1.000,00")}), detalhado);
        EXPECT_EQ(temLinha(t, {QStringLiteral("CARTAO"), QStringLiteral("234,56")}), detalhado);
        EXPECT_EQ(temLinha(t, {QStringLiteral("FEIJAO PRETO NF"), QStringLiteral("2.000,00")}), detalhado);
        EXPECT_EQ(temLinha(t, {QStringLiteral("A VISTA"), QStringLiteral("10,00")}), detalhado);
        EXPECT_EQ(temLinha(t, {QStringLiteral("A PRAZO"), QStringLiteral("2.000,00")}), detalhado);
    }
}

// Which sales and NF-e are listed, without a period every date; order by date or by value.
TEST_F(ParametrosTest, FiltrosDeSituacaoPeriodoEOrdem) {
    // Sales 1, 4, 5 and 6 must be listed; C and A are not. The years 1900 and 9999 would reveal a
    // date limit applied while the period is off. Of the NF-e only numbers 10 and 3 qualify: 11
    // has another status, 12 is linked to a sale and 13 has GERA_ES "N".
    venda(1, QDate(2026, 1, 10), "F", 1, 1, "50");
    venda(2, QDate(2026, 1, 10), "C", 1, 1, "60"); // cancelled
    venda(3, QDate(2026, 1, 11), "A", 1, 1, "70"); // open
    venda(4, QDate(1900, 1, 1), "F", 1, 1, "80");
    venda(5, QDate(9999, 12, 31), "F", 1, 1, "80");
    venda(6, QDate(2026, 2, 1), "X", 1, 1, "300");
    nfe({.codigo = 1, .numero = 10, .data = QDate(2026, 1, 15), .total = "80"});
    nfe({.codigo = 2, .numero = 11, .data = QDate(2026, 1, 15), .situacao = "3"});
    nfe({.codigo = 3, .numero = 12, .data = QDate(2026, 1, 15), .fkvenda = 1});
    nfe({.codigo = 4, .numero = 13, .data = QDate(2026, 1, 15), .geraEs = "N"});
    nfe({.codigo = 5, .numero = 3, .data = QDate(2026, 1, 20), .total = "500"});

    struct Caso {
        const char* ordem;
        QDate inicio, fim; // null: no period
        QStringList esperado;
    };
    // By value the largest comes first: 500, 300, then the three documents of 80, then 50. Among
    // the equal ones the sales 4 and 5 precede NF-e 10, although sale 5 has the latest date. The
    // third case has documents on both end days and keeps them. The last one lists nothing, yet a
    // report is still printed.
    const Caso casos[] = {
        {"DATA", {}, {}, {"PDV 4", "PDV 1", "NFE 10", "NFE 3", "PDV 6", "PDV 5"}},
        {"VALOR", {}, {}, {"NFE 3", "PDV 6", "PDV 4", "PDV 5", "NFE 10", "PDV 1"}},
        {"DATA", QDate(2026, 1, 10), QDate(2026, 1, 15), {"PDV 1", "NFE 10"}},
        {"DATA", QDate(2026, 1, 16), QDate(2026, 1, 31), {"NFE 3"}},
        {"VALOR", QDate(2026, 1, 1), QDate(2026, 2, 1), {"NFE 3", "PDV 6", "NFE 10", "PDV 1"}},
        {"DATA", QDate(2025, 1, 1), QDate(2025, 12, 31), {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.ordem) + " " + c.inicio.toString().toStdString());
        const QString t = imprime("4", "RESUMIDO", [&](TFrmParametros& f) {
            f.cbOrdem->setCurrentText(QLatin1String(c.ordem));
            if (c.inicio.isValid())
                periodo(f, c.inicio, c.fim);
        });
        ASSERT_FALSE(t.isEmpty()) << mensagens.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(documentos(t), c.esperado) << t.toStdString();
    }
}

// Customer and seller filters act on sales and NF-e alike; a name with quotes and brackets is only a name.
TEST_F(ParametrosTest, FiltrosDeClienteEVendedor) {
    venda(1, QDate(2026, 1, 1), "F", 1, 1, "10");
    venda(2, QDate(2026, 1, 2), "F", 2, 1, "20");
    venda(3, QDate(2026, 1, 3), "F", 2, 2, "30");
    venda(4, QDate(2026, 1, 4), "F", 0, 0, "40"); // no customer, no seller
    venda(5, QDate(2026, 1, 5), "F", 3, 2, "50");
    nfe({.codigo = 1, .numero = 7, .data = QDate(2026, 1, 6), .cliente = 2, .vendedor = 2});
    nfe({.codigo = 2, .numero = 8, .data = QDate(2026, 1, 7), .cliente = 1, .vendedor = 1});

    struct Caso {
        const char* vtipo;
        int cliente, vendedor;
        QStringList esperado;
    };
    // Customer and seller filters must both hold: customer 1 only bought from seller 1, so
    // customer 1 with seller 2 lists nothing. Customer 3 is a partner and can be filtered like any
    // customer. Sale 4, with neither, shows up only when both choosers stand at "all".
    const Caso casos[] = {
        {"1", 0, 0, {"PDV 1", "PDV 2", "PDV 3", "PDV 4", "PDV 5", "NFE 7", "NFE 8"}},
        {"1", 2, 0, {"PDV 2", "PDV 3", "NFE 7"}},
        {"1", 3, 0, {"PDV 5"}},
        {"2", 0, 2, {"PDV 3", "PDV 5", "NFE 7"}},
        {"4", 2, 2, {"PDV 3", "NFE 7"}},
        {"4", 1, 2, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1: %2/%3")
                         .arg(QLatin1String(c.vtipo))
                         .arg(c.cliente)
                         .arg(c.vendedor)
                         .toStdString());
        const QString t = imprime(c.vtipo, "RESUMIDO", [&](TFrmParametros& f) {
            escolhe(f.cbCliente, c.cliente);
            escolhe(f.cbVendedor, c.vendedor);
        });
        ASSERT_FALSE(t.isEmpty()) << mensagens.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(documentos(t), c.esperado) << t.toStdString();
        if (c.cliente == 2) {
            EXPECT_TRUE(t.contains(QStringLiteral("CLIENTE:") + Aspas)) << t.toStdString();
        }
    }
    // A sale without customer or seller is listed with those columns blank.
    const QString t = imprime("4", "RESUMIDO");
    EXPECT_TRUE(temLinha(t, {QStringLiteral("PDV"), QStringLiteral("04/01/2026"), QStringLiteral("40,00")}));
}

// A sale and an NF-e whose number equals the sale's code: each row prints its own items and payments.
TEST_F(ParametrosTest, DetalhadoLigaItensEPagamentosAoProprioDocumento) {
    venda(5, QDate(2026, 1, 1), "F", 1, 1, "30");
    itemVenda(1, 5, 1, 1, "3", "10", "30");
    pagamento(1, 5, 1, "30");
    pagamento(2, 5, 2, "0"); // zero payments are left out
    venda(6, QDate(2026, 1, 3), "F", 1, 1, "12");
    itemVenda(2, 6, 1, 1, "1", "12", "12");
    pagamento(3, 6, 2, "12");
    // NF-e code 6 (the other sale's code) with number 5 (this sale's code).
    nfe({.codigo = 6, .numero = 5, .data = QDate(2026, 1, 2), .total = "99"});
    // Sale 6 sold product 1 and NF-e 6 sold product 2. If items were looked up by code without
    // regard to the kind of document, this description would turn up under the sale.
    itemNfe(1, 6, 1, 2, QStringLiteral("FEIJAO DA NOTA"), "9", "11", "99");
    // Two rows of each sort, to see them added: 40 + 9 prints as "A VISTA 49,00" and 25 + 25 as "A
    // PRAZO 50,00".
    caixaNfe(1, 6, "40");
    caixaNfe(2, 6, "9");
    receberNfe(1, 6, "25");
    receberNfe(2, 6, "25");
    // NF-e without any payment row.
    nfe({.codigo = 7, .numero = 6, .data = QDate(2026, 1, 4), .total = "5"});

    const QString t = imprime("4", "DETALHADO");
    ASSERT_FALSE(t.isEmpty()) << mensagens.textos().join(QLatin1Char('|')).toStdString();
    // The body lines between the first document and the summary, blank lines dropped.
    QStringList corpo;
    // Set by the first document line, so the page header and column heads above it are skipped;
    // the grand total ends the body. Runs of spaces are reduced to one, so the comparison does not
    // depend on column widths.
    bool dentro = false;
    for (const QString& l : t.split(QLatin1Char('\n'))) {
        if (LinhaDocumento.match(l).hasMatch())
            dentro = true;
        if (l.contains(QStringLiteral("TOTAL GERAL")))
            break;
        if (dentro && !l.trimmed().isEmpty())
            corpo << l.simplified();
    }
    // Sales and NF-e are mixed by date, and each is followed by its own items and payments. The
    // zero CARTAO payment of sale 5 is missing, and the last NF-e, with neither items nor
    // payments, is printed without their headings.
    const QStringList esperado{
        QStringLiteral("PDV 01/01/2026 5 ANA COMERCIO CARLOS 30,00 0,00 0,00 30,00"),
        QStringLiteral("Item Código Descrição Qtd Preço Total"),
        QStringLiteral("1 1 ARROZ TIPO 1 3,000 10,00 30,00"),
        QStringLiteral("Forma de pagamento Valor"),
        QStringLiteral("DINHEIRO 30,00"),
        QStringLiteral("NFE 02/01/2026 5 ANA COMERCIO CARLOS 100,00 0,00 10,00 99,00"),
        QStringLiteral("Item Código Descrição Qtd Preço Total"),
        QStringLiteral("1 2 FEIJAO DA NOTA 9,000 11,00 99,00"),
        QStringLiteral("Forma de pagamento Valor"),
        QStringLiteral("A VISTA 49,00"),
        QStringLiteral("A PRAZO 50,00"),
        QStringLiteral("PDV 03/01/2026 6 ANA COMERCIO CARLOS 12,00 0,00 0,00 12,00"),
        QStringLiteral("Item Código Descrição Qtd Preço Total"),
        QStringLiteral("1 1 ARROZ TIPO 1 1,000 12,00 12,00"),
        QStringLiteral("Forma de pagamento Valor"),
        QStringLiteral("CARTAO 12,00"),
        QStringLiteral("NFE 04/01/2026 6 ANA COMERCIO CARLOS 100,00 0,00 10,00 5,00"),
    };
    EXPECT_EQ(corpo, esperado) << t.toStdString();
}

// Names and descriptions as long as their columns allow: every layout prints them whole (wrapped), none is
// cut at its column's edge, the header's PARAMETRO included.
TEST_F(ParametrosTest, TextosLongosQuebramSemCortar) {
    // Besides the accents, these texts contain an apostrophe, square brackets and the "|" that the
    // parameter text uses as its separator, so wrapping is tested together with characters that
    // could be taken for syntax.
    const QString razao = QStringLiteral(
        "COMERCIAL DISTRIBUIDORA DE HORTIFRUTIGRANJEIROS IRMÃOS D'ÁVILA | [FILIAL] & CIA LTDA ME FINAL");
    const QString descricao = QStringLiteral(
        "AÇÚCAR CRISTAL UNIÃO PACOTE 5KG EMBALAGEM ECONÔMICA D'ÁVILA [PROMOÇÃO] | LEVE 3 PAGUE 2 ATÉ O FIM");
    const QString vendedor = QStringLiteral("MARIA APARECIDA DOS SANTOS SILVEIRA LIMA");
    exec(QStringLiteral("UPDATE PESSOA SET RAZAO = :R WHERE CODIGO = 2"), {{QStringLiteral(":R"), razao}});
    exec(QStringLiteral("UPDATE VENDEDORES SET NOME = :N WHERE CODIGO = 2"),
         {{QStringLiteral(":N"), vendedor}});
    exec(QStringLiteral("UPDATE PRODUTO SET DESCRICAO = :D WHERE CODIGO = 1"),
         {{QStringLiteral(":D"), descricao}});
    // Amounts with seven digits before the comma, to fill the number columns as well: 1000 x
    // 1234.56789 = 1234567.89.
    venda(1, QDate(2026, 1, 10), "F", 2, 2, "1234567.89");
    itemVenda(1, 1, 1, 1, "1000", "1234.56789", "1234567.89");
    pagamento(1, 1, 1, "1234567.89");
    nfe({.codigo = 1, .numero = 123456, .data = QDate(2026, 1, 12), .cliente = 2, .vendedor = 2});
    itemNfe(1, 1, 1, 1, descricao, "1", "100", "100");
    compra(1, 2, QDate(2026, 1, 5), QDate(2026, 1, 6), "F", "123456789", "1234567.89");
    itemCompra(1, 1, 1, 1, "1000", "1234.56789", "1234567.89");

    struct Caso {
        const char* vtipo;
        const char* tipo;
    };
    for (const Caso& c :
         {Caso{"4", "RESUMIDO"}, Caso{"4", "DETALHADO"}, Caso{"3", "RESUMIDO"}, Caso{"3", "DETALHADO"}}) {
        SCOPED_TRACE(std::string(c.vtipo) + " " + c.tipo);
        // Choosing one customer, seller and supplier and a period makes the parameter text in the
        // header long too: in kind 4 it holds both names and the dates.
        const QString t = imprime(c.vtipo, c.tipo, [&](TFrmParametros& f) {
            escolhe(f.cbCliente, 2);
            escolhe(f.cbVendedor, 2);
            escolhe(f.cbFornecedor, 2);
            periodo(f, QDate(2026, 1, 1), QDate(2026, 1, 31));
        });
        ASSERT_FALSE(t.isEmpty()) << mensagens.textos().join(QLatin1Char('|')).toStdString();
        // Checked on the prepared report, where the size of each box is still known; in the
        // extracted text a cut name would only look like a shorter one.
        EXPECT_EQ(test::textosCortados(ultimo), QStringList());
        const QString corrido = t.simplified();
        // The words are looked for one by one, because a wrapped name continues on a further line
        // and the text of neighbouring columns comes between its parts. The product description is
        // added for the detailed layouts only, as the summaries print no items.
        QStringList partes = razao.split(' ');
        if (QLatin1String(c.tipo) == QLatin1String("DETALHADO"))
            partes += descricao.split(' ');
        for (const QString& parte : partes)
            EXPECT_TRUE(corrido.contains(parte)) << parte.toStdString();
    }
}

// A sale whose amounts were never filled prints its line with blank amounts and leaves the totals to the
// other rows.
TEST_F(ParametrosTest, VendaSemValoresNaoQuebraOsTotais) {
    venda(1, QDate(2026, 1, 10), "F", 1, 1, "100", "2", "1");
    // Leaves out the amounts and the seller. The row must still be counted, hence "(2 registros)",
    // while the totals stay those of sale 1: 100 + 2 - 1 = 101 for the subtotal, then 2, 1 and
    // 100.
    exec(QStringLiteral("INSERT INTO VENDAS_MASTER (CODIGO, FKEMPRESA, DATA_EMISSAO, SITUACAO, ID_CLIENTE) "
                        "VALUES (2, 1, '2026-01-11', 'F', 1)"));
    for (const char* tipo : {"RESUMIDO", "DETALHADO"}) {
        SCOPED_TRACE(tipo);
        const QString t = imprime("4", tipo);
        ASSERT_FALSE(t.isEmpty()) << mensagens.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(documentos(t), (QStringList{QStringLiteral("PDV 1"), QStringLiteral("PDV 2")}));
        EXPECT_TRUE(temLinha(t, {QStringLiteral("TOTAL GERAL (2 registros)"), QStringLiteral("101,00"),
                                 QStringLiteral("2,00"), QStringLiteral("1,00"), QStringLiteral("100,00")}))
            << t.toStdString();
    }
}

// A document whose items run onto the next page: that page starts with the document's line again, then the
// items' heads, so no item is printed without its document.
TEST_F(ParametrosTest, DetalhadoRepeteODocumentoNaPaginaEmQueSeusItensContinuam) {
    // Ninety items do not fit on one page, which the check on paginas below confirms. The
    // quantities and prices are all 1, so the lines differ only in their item number.
    venda(1, QDate(2026, 1, 10), "F", 1, 1, "90");
    for (int i = 1; i <= 90; ++i)
        itemVenda(i, 1, i, 2, "1", "1", "1");
    venda(2, QDate(2026, 1, 11), "F", 1, 1, "5");
    compra(7, 4, QDate(2026, 1, 5), QDate(2026, 1, 6), "F", "9001", "90");
    for (int i = 1; i <= 90; ++i)
        itemCompra(i, 7, i, 2, "1", "1", "1");

    struct Caso {
        const char* vtipo;
        QString documento; // start of the document's line
        QString cabecaItens;
    };
    for (const Caso& c : {Caso{"4", QStringLiteral("PDV 10/01/2026 1 ANA COMERCIO"),
                               QStringLiteral("Item Código Descrição Qtd Preço Total")},
                          Caso{"3", QStringLiteral("7 9001 05/01/2026 06/01/2026 FORNECEDOR SUL"),
                               QStringLiteral("Item Código Descrição Qtd Unitário Total")}}) {
        SCOPED_TRACE(c.vtipo);
        imprime(c.vtipo, "DETALHADO");
        ASSERT_GE(paginas, 2);
        // The body of page 2: its lines after the column heads of the documents.
        QStringList linhas;
        // pdftotext ends each page with a form feed, so part 1 of the split is page 2. value(1)
        // gives empty text when there is no such part, and the assertions below then fail instead
        // of the index going out of range.
        for (const QString& l : pdfTexto(m_tmp.filePath(QStringLiteral("rel%1.pdf").arg(relatorios)))
                                    .split(QLatin1Char('\f'))
                                    .value(1)
                                    .split(QLatin1Char('\n')))
            if (!l.trimmed().isEmpty())
                linhas << l.simplified();
        // A regular expression given to indexOf must match the whole string. The line therefore
        // has to start with Tipo (sales) or Código (purchases), and the items' heading, "Item
        // Código ...", is not taken for it.
        const int cabecas = int(linhas.indexOf(QRegularExpression(QStringLiteral("(Tipo|Código) .*"))));
        ASSERT_GE(cabecas, 0) << linhas.join('\n').toStdString();
        // Guards the three indexes used next: the repeated document line, the items' heading and
        // the first continued item.
        ASSERT_GT(linhas.size(), cabecas + 3);
        EXPECT_TRUE(linhas[cabecas + 1].startsWith(c.documento)) << linhas[cabecas + 1].toStdString();
        EXPECT_EQ(linhas[cabecas + 2], c.cabecaItens);
        // The item number is left open, since the place of the page break depends on the layout;
        // product 2 and quantity 1,000 are fixed by the rows above.
        EXPECT_TRUE(
            linhas[cabecas + 3].contains(QRegularExpression(QStringLiteral("^\\d+ 2 FEIJAO PRETO 1,000"))))
            << "the items go on: " << linhas[cabecas + 3].toStdString();
    }
}

// Purchases: only finished ones; without a period all of them whatever the order; the period's column
// follows the order; supplier filter; the shared purchase dataset keeps the rows and its total.
TEST_F(ParametrosTest, HistoricoDeCompras) {
    // The two dates of purchases 2 and 5 fall on different sides of January: 2 was issued in
    // January and entered in March, 5 was issued in December and entered in January. Only so can
    // the test tell which date the period applies to.
    compra(1, 4, QDate(2026, 1, 5), QDate(2026, 1, 6), "F", "100", "300");
    compra(2, 2, QDate(2026, 1, 20), QDate(2026, 3, 1), "F", "200", "100");
    compra(3, 4, QDate(2026, 1, 7), QDate(2026, 1, 7), "A", "300", "50"); // open
    compra(4, 4, QDate(2026, 1, 8), QDate(2026, 1, 8), "C", "400", "50"); // cancelled
    compra(5, 4, QDate(2025, 12, 31), QDate(2026, 1, 2), "F", "500", "200");

    struct Caso {
        const char* tipo;
        const char* ordem;
        int fornecedor;
        QDate inicio, fim;
        QStringList esperado; // purchase codes in printed order
    };
    // Purchases by value go from the smallest up, 100, 200, 300, the reverse of the sales report.
    // For January, EMISSÃO lists 1 and 2, while ENTRADA lists 5 and 1.
    const Caso casos[] = {
        {"RESUMIDO", "EMISSÃO", 0, {}, {}, {"5", "1", "2"}},
        {"RESUMIDO", "ENTRADA", 0, {}, {}, {"5", "1", "2"}},
        {"DETALHADO", "ENTRADA", 0, {}, {}, {"5", "1", "2"}},
        {"RESUMIDO", "VALOR", 0, {}, {}, {"2", "5", "1"}},
        {"RESUMIDO", "EMISSÃO", 0, QDate(2026, 1, 1), QDate(2026, 1, 31), {"1", "2"}},
        {"RESUMIDO", "ENTRADA", 0, QDate(2026, 1, 1), QDate(2026, 1, 31), {"5", "1"}},
        {"DETALHADO", "EMISSÃO", 0, QDate(2026, 1, 1), QDate(2026, 1, 31), {"1", "2"}},
        {"RESUMIDO", "EMISSÃO", 2, {}, {}, {"2"}},
        {"DETALHADO", "EMISSÃO", 4, {}, {}, {"5", "1"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.ordem + " " + std::to_string(c.fornecedor));
        const QString t = imprime("3", c.tipo, [&](TFrmParametros& f) {
            // Converted from UTF-8 because EMISSÃO has an accent; read as Latin-1 it would not
            // match the entry in the list and the order would stay as it was.
            f.cbOrdem->setCurrentText(QString::fromUtf8(c.ordem));
            escolhe(f.cbFornecedor, c.fornecedor);
            if (c.inicio.isValid())
                periodo(f, c.inicio, c.fim);
        });
        ASSERT_FALSE(t.isEmpty()) << mensagens.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(linhasDe(t, LinhaCompra, 1), c.esperado) << t.toStdString();
        if (c.fornecedor == 2) {
            EXPECT_TRUE(t.contains(QStringLiteral("FORNECEDOR:") + Aspas));
        }
    }
    // The last summary run left its rows in the shared dataset, with their total.
    imprime("3", "RESUMIDO");
    // A reference to the one dataset that the report also uses, so the next print changes what
    // lista shows. The total is 300 + 100 + 200 = 600, with the open and cancelled purchases left
    // out.
    ConjuntoDados& lista = contexto->servico<compras::ConjuntoCompras>().conjunto();
    EXPECT_EQ(lista.quantidade(), 3);
    EXPECT_EQ(lista.textoExibicao(QStringLiteral("TTOTAL")), QStringLiteral("600,00"));
    // A period without purchases must empty the dataset instead of leaving the earlier rows, and
    // its total reads 0,00 rather than blank.
    imprime("3", "RESUMIDO", [](TFrmParametros& f) { periodo(f, QDate(2020, 1, 1), QDate(2020, 1, 2)); });
    EXPECT_EQ(lista.quantidade(), 0);
    EXPECT_EQ(lista.textoExibicao(QStringLiteral("TTOTAL")), QStringLiteral("0,00"));
}

// The shared purchase list as the data module opens it: one company's purchases with the supplier's name and
// CNPJ, and the display text of their total.
TEST_F(ParametrosTest, ConjuntoDeComprasDaEmpresa) {
    compra(1, 4, QDate(2026, 1, 5), QDate(2026, 1, 6), "F", "100", "1000.5");
    compra(2, 2, QDate(2026, 1, 6), QDate(2026, 1, 6), "A", "101", "234.06");
    compra(3, 4, QDate(2026, 1, 7), QDate(2026, 1, 7), "F", "102", "99");
    // Moves purchase 3 to another company, so it may count neither in the rows nor in the total:
    // 1000.5 + 234.06 = 1234.56. Purchase 2 is open and still included, as the dataset opened this
    // way does not filter by status.
    exec(QStringLiteral("UPDATE COMPRA SET EMPRESA = 2 WHERE ID = 3"));
    exec(QStringLiteral("UPDATE PESSOA SET CNPJ = '11222333000181' WHERE CODIGO = 4"));
    ConjuntoDados& q = contexto->servico<compras::ConjuntoCompras>().conjunto();
    // The parameter named ID is the company's code, not a purchase's. A new value takes effect
    // when the dataset is opened again.
    q.parametro(QStringLiteral("ID"), 1);
    q.abrir();
    ASSERT_EQ(q.quantidade(), 2);
    EXPECT_EQ(q.campo(QStringLiteral("ID")).toInt(), 1);
    EXPECT_EQ(q.texto(QStringLiteral("RAZAO")), QStringLiteral("FORNECEDOR SUL"));
    EXPECT_EQ(q.texto(QStringLiteral("CNPJ")), QStringLiteral("11222333000181"));
    EXPECT_EQ(q.textoExibicao(QStringLiteral("TTOTAL")), QStringLiteral("1.234,56"));
    q.proximo();
    EXPECT_EQ(q.texto(QStringLiteral("RAZAO")), Aspas);
    // The total belongs to the whole list, so it reads the same on each row.
    EXPECT_EQ(q.textoExibicao(QStringLiteral("TTOTAL")), QStringLiteral("1.234,56"));
    // Company 3, which has no purchases; purchase 3 belongs to company 2.
    q.parametro(QStringLiteral("ID"), 3);
    q.abrir();
    EXPECT_EQ(q.quantidade(), 0);
    EXPECT_EQ(q.textoExibicao(QStringLiteral("TTOTAL")), QStringLiteral("0,00"));
}

// A missing template is an error box, not an empty preview; F4 prints and Esc closes.
TEST_F(ParametrosTest, ModeloAusenteETeclas) {
    venda(1, QDate(2026, 1, 10), "F", 1, 1, "50");
    QTemporaryDir vazio;
    // An existing but empty folder, so each template lookup fails. It is changed back further
    // down, before the keys are tested, because F4 has to print there.
    report::Report::setTemplateFolder(vazio.path());
    struct Caso {
        const char* vtipo;
        const char* tipo;
        const char* mensagem; // null: prints (built-in layout)
    };
    // Each case names the template file that its kind and layout load. The detailed purchase
    // report comes without a file, so it prints even from the empty folder.
    const Caso casos[] = {
        {"1", "RESUMIDO", "Relatório não encontrado: RelHist_Vendas.fr3"},
        {"4", "DETALHADO", "Relatório não encontrado: RelHist_Vendas_D.fr3"},
        {"3", "RESUMIDO", "Relatório não encontrado: RelHist_Compras.fr3"},
        {"3", "DETALHADO", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.vtipo) + " " + c.tipo);
        mensagens.limpar();
        const int antes = relatorios;
        imprime(c.vtipo, c.tipo);
        if (!c.mensagem) {
            EXPECT_EQ(relatorios, antes + 1);
            EXPECT_TRUE(mensagens.textos().isEmpty());
            continue;
        }
        // The handler was not called, so no preview would have opened; exactly one error box tells
        // the user which file is missing. The size is asserted before element 0 is read.
        EXPECT_EQ(relatorios, antes);
        ASSERT_EQ(mensagens.mostradas().size(), 1);
        EXPECT_EQ(mensagens.mostradas()[0].tipo, Mensagens::Tipo::Erro);
        EXPECT_EQ(mensagens.mostradas()[0].texto, QString::fromUtf8(c.mensagem));
    }

    report::Report::setTemplateFolder(ortaga::test::binaryDir() + QStringLiteral("/bin/Relatorio"));
    mensagens.limpar();
    TFrmParametros f(*contexto);
    f.vtipo = QStringLiteral("1");
    f.show();
    const int antes = relatorios;
    QTest::keyClick(&f, Qt::Key_F4);
    EXPECT_EQ(relatorios, antes + 1);
    EXPECT_TRUE(f.isVisible());
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(mensagens.textos().isEmpty());
}

// A period without documents still prints the column headings above its zero totals, and the preview
// names the report as its reader knows it.
TEST_F(ParametrosTest, RelatorioVazioMostraOsTitulosDasColunas) {
    struct Caso {
        const char* vtipo;
        const char* tipo;
        const char* titulo;
        QStringList cabecalho;
    };
    // displayTitle is the title in normal spelling, unlike the capitals printed on the page. The
    // headings of a case must all stand on the same line.
    const Caso casos[] = {
        {"4", "RESUMIDO", "Histórico de Vendas", {"Emissão", "Cliente", "Vendedor", "Subtotal", "Total"}},
        {"4", "DETALHADO", "Histórico de Vendas - Detalhado", {"Emissão", "Cliente", "Total"}},
        {"3", "RESUMIDO", "Histórico de Compras", {"Fornecedor"}},
        {"3", "DETALHADO", "Histórico de Compras - Detalhado", {"Fornecedor"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.vtipo) + " " + c.tipo);
        // No sales or purchases are inserted in this test, so the reports have no rows in any
        // period; the period adds the usual parameter text.
        const QString t = imprime(c.vtipo, c.tipo, [](TFrmParametros& f) {
            f.chkPeriodo->setChecked(true);
            f.edtInicio->setDate(QDate(2001, 1, 1));
            f.edtFim->setDate(QDate(2001, 1, 31));
        });
        EXPECT_EQ(ultimo.displayTitle(), QString::fromUtf8(c.titulo));
        QStringList cabecalho;
        for (const QString& h : c.cabecalho)
            cabecalho << h;
        EXPECT_TRUE(temLinha(t, cabecalho)) << t.toStdString();
        EXPECT_TRUE(temLinha(t, {QStringLiteral("TOTAL GERAL"), QStringLiteral("0,00")})) << t.toStdString();
    }
}

// F4 prints from any box of the window, also a combo box, which would take the key to open its list.
TEST_F(ParametrosTest, F4ImprimeDeQualquerCaixa) {
    TFrmParametros f(*contexto);
    f.vtipo = QStringLiteral("4");
    f.show();
    // Two lookups, the order list and a date box. The key goes to the focused box itself and not
    // to the window, so the window has to catch it before the box acts on it.
    for (QWidget* caixa :
         std::initializer_list<QWidget*>{f.cbCliente, f.cbVendedor, f.cbOrdem, f.edtInicio}) {
        const int antes = relatorios;
        caixa->setFocus();
        QTest::keyClick(caixa, Qt::Key_F4);
        EXPECT_EQ(relatorios, antes + 1) << caixa->objectName().toStdString();
        // Only the combo boxes have a list that could open; for the date box the cast gives null
        // and the check is skipped.
        if (auto* combo = qobject_cast<QComboBox*>(caixa)) {
            EXPECT_FALSE(combo->view()->isVisible()) << "a lista não abre";
        }
    }
    EXPECT_EQ(f.chkPeriodo->text(), QStringLiteral("Informar Período"));
    EXPECT_EQ(f.cbVendedor->itemText(0), QStringLiteral("<Todos os vendedores>"));
    EXPECT_EQ(f.cbCliente->itemText(0), QStringLiteral("<Todos os clientes>"));
}

// A lookup that cannot be read is an error box; the window still opens with the other choosers.
TEST_F(ParametrosTest, ErroAoAbrirAsListasVaiParaUmaCaixaDeErro) {
    // Makes just the seller lookup fail. One box must report it, and the customer list and the
    // default dates must still be filled, so a failed lookup may not stop the rest of the window's
    // opening.
    exec(QStringLiteral("DROP TABLE VENDEDORES"));
    TFrmParametros f(*contexto);
    f.vtipo = QStringLiteral("4");
    f.show();
    EXPECT_TRUE(f.isVisible());
    ASSERT_EQ(mensagens.mostradas().size(), 1);
    EXPECT_EQ(mensagens.mostradas()[0].tipo, Mensagens::Tipo::Erro);
    EXPECT_TRUE(mensagens.mostradas()[0].texto.contains(QStringLiteral("VENDEDORES")))
        << mensagens.mostradas()[0].texto.toStdString();
    EXPECT_EQ(f.cbCliente->currentText(), QStringLiteral("<Todos os clientes>"));
    EXPECT_EQ(f.edtFim->date(), QDate::currentDate());
}

// 10,000 sales in the summary layout, prepared and written as PDF.
TEST_F(ParametrosTest, DezMilVendas) {
    exec(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 10000) DO BEGIN "
        "INSERT INTO VENDAS_MASTER (CODIGO, FKEMPRESA, DATA_EMISSAO, SITUACAO, ID_CLIENTE, FK_VENDEDOR, "
        "SUBTOTAL, "
        "DESCONTO, ACRESCIMO, TOTAL) VALUES (:I, 1, DATEADD(MOD(:I, 365) DAY TO DATE '2025-01-01'), 'F', "
        "MOD(:I, 3) + 1, MOD(:I, 2) + 1, 100 + MOD(:I, 1000), 1, 0.5, 99.5 + MOD(:I, 1000)); I = I + 1; END "
        "END"));
    QElapsedTimer relogio;
    relogio.start();
    const QString t = imprime("4", "RESUMIDO");
    // The handler runs pdftotext within the measured call, so its time is subtracted. What stays
    // is opening the window, the query, the layout and writing the PDF.
    const qint64 ms = relogio.elapsed() - msLeitura;
    std::cout << "[ tempo    ] 10.000 vendas, RESUMIDO, consulta + páginas + PDF: " << ms << " ms, "
              << paginas << " páginas (pdftotext " << msLeitura << " ms)\n";
    ASSERT_FALSE(t.isEmpty()) << mensagens.textos().join(QLatin1Char('|')).toStdString();
    // Each sale must give exactly one recognisable line, so rows lost or doubled at page breaks
    // would change the count.
    EXPECT_EQ(documentos(t).size(), 10000);
    // Sum of 99,50 + (i mod 1000) for i = 1..10000 = 995.000 + 10 x 499.500.
    EXPECT_TRUE(
        temLinha(t, {QStringLiteral("TOTAL GERAL (10000 registros)"), QStringLiteral("5.990.000,00")}))
        << t.right(2000).toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Página %1 de %1").arg(paginas)));
    EXPECT_LT(ms, 20000);
}

// The company every report header prints is the session's, read when the report is made; the payment
// book's note (a text blob) prints as text; an unknown company gives no row but the fields still resolve.
TEST_F(ParametrosTest, CabecalhoDaEmpresaDaSessao) {
    criaEmpresa(2);
    // UF is not changed, so the second company still prints SP. OBS_CARNE is filled for company 2
    // only; company 1 shows what an unfilled note looks like.
    exec("UPDATE EMPRESA SET RAZAO = 'OUTRA LOJA', CIDADE = 'CAMPINAS', OBS_CARNE = 'OBRIGADO PELA "
         "PREFERÊNCIA!' WHERE CODIGO = 2");
    const QByteArray modelo = R"(<?xml version="1.0" encoding="UTF-8"?>
<report title="Empresa" orientation="portrait" margins="10 10 10 10" font="Arial" size="8">
  <masterData dataset="frxDBEmpresa">
    <record height="20">
      <text x="0" y="1" h="5">EMPRESA [frxDBEmpresa.RAZAO] EM [frxDBEmpresa.CIDADE]/[frxDBEmpresa.UF]</text>
      <text x="0" y="8" h="5">NOTA [frxDBEmpresa.OBS_CARNE] FIM</text>
    </record>
  </masterData>
</report>)";
    // Builds a new report and asks for the company dataset on each call, so a change of the
    // session's company shows in the next print. The handler fills texto during mostrarRelatorio.
    // simplified reduces the gap left by an unfilled note, hence "NOTA FIM".
    const auto imprimir = [&] {
        texto.clear();
        report::Report rel;
        rel.loadFromData(modelo, QStringLiteral("Empresa"));
        rel.setDataset(forms::NomeDatasetEmpresa, forms::datasetEmpresa(*contexto));
        forms::mostrarRelatorio(rel);
        return texto.simplified();
    };
    contexto->sessao().empresa = 1;
    QString t = imprimir();
    EXPECT_TRUE(t.contains("EMPRESA LOJA LTDA EM SAO PAULO/SP")) << t.toStdString();
    EXPECT_TRUE(t.contains("NOTA FIM")) << t.toStdString();

    contexto->sessao().empresa = 2;
    t = imprimir();
    EXPECT_TRUE(t.contains("EMPRESA OUTRA LOJA EM CAMPINAS/SP")) << t.toStdString();
    EXPECT_TRUE(t.contains("NOTA OBRIGADO PELA PREFERÊNCIA! FIM")) << t.toStdString();

    // No company has code 9. The dataset is empty but still knows its columns, so a template that
    // refers to one of them can be resolved without a row.
    contexto->sessao().empresa = 9;
    const auto nenhuma = forms::datasetEmpresa(*contexto);
    EXPECT_EQ(nenhuma->rowCount(), 0);
    EXPECT_GE(nenhuma->fieldIndex(QStringLiteral("LOGOMARCA")), 0);
    // No company chosen: the first one.
    const auto primeira = forms::datasetEmpresa(conexao(), 0);
    ASSERT_EQ(primeira->rowCount(), 1);
    // The field is asked for in lower case here and in capitals above; the lookup of names does
    // not depend on case.
    EXPECT_EQ(primeira->value(0, primeira->fieldIndex(QStringLiteral("razao"))).toString(), "LOJA LTDA");
}

} // namespace
