/*
 * Checks the finance helpers, from plain arithmetic on amounts and dates to work that changes
 * several tables and the disk. The first two tests need no database. The rest share a fixture that
 * builds AuxiliaresFinanceiros and Financeiro on one connection, so rows inserted by raw SQL, the
 * methods under test and the queries that read results back see the same data. Results are mostly
 * read as one concatenated string, so a single comparison covers several columns or rows,
 * including their order.
 */
#include "AuxiliaresFinanceiros.h"
#include "BancoTeste.h"
#include "Financeiro.h"

#include <QDir>
#include <QFile>

using namespace ortaga;
using namespace ortaga::financeiro;

namespace {

// Dereferences the parse result unchecked, so the text has to be a valid amount written with a
// decimal point.
Currency v(const char* texto) {
    return *Currency::parse(QString::fromLatin1(texto));
}

TEST(Truncar, CortaParaZeroNasCasasPedidasOuEmDuas) {
    struct Caso {
        int casas;
        const char* valor;
        const char* esperado;
    };
    // Places 1, 3 and 4 are honoured; 0, 2 and 5 all cut at two, so 1.239 gives 1.23. The cut goes
    // towards zero: -1.29 at one place is -1.2, not -1.3, and -0.09 becomes 0.0000 without a minus
    // sign.
    const Caso casos[] = {
        {2, "1.239", "1.2300"},  {5, "1.239", "1.2300"},    {0, "1.239", "1.2300"}, {1, "-1.29", "-1.2000"},
        {3, "1.2399", "1.2390"}, {4, "-0.0001", "-0.0001"}, {1, "-0.09", "0.0000"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Truncar(c.casas, v(c.valor)).toString(4).toStdString(), c.esperado)
            << c.casas << " " << c.valor;
}

TEST(Juros, DiasDeAtrasoContamDoVencimentoPassadaACarencia) {
    // Today is passed in rather than read from the clock, so the expected days hold whenever the
    // test runs.
    const QDate hoje(2026, 3, 20);
    struct Caso {
        int carencia;
        int diasVencido;
        int dias;
        const char* juros; // at 0.33 % a day
    };
    // The grace period decides whether a title is late but is not taken off the count: with 5 days
    // of grace, day 5 still gives 0 and day 6 gives 6, not 1, hence 6 x 0.33 = 1.98.
    const Caso casos[] = {
        {5, 10, 10, "3.3000"}, {5, 4, 0, "0.0000"}, {5, 5, 0, "0.0000"},  {5, 6, 6, "1.9800"},
        {0, 1, 1, "0.3300"},   {0, 0, 0, "0.0000"}, {3, -2, 0, "0.0000"},
    };
    for (const Caso& c : casos) {
        // A negative diasVencido moves the due date ahead: -2 gives 22 March, a title not yet due.
        const QDate vencimento = hoje.addDays(-c.diasVencido);
        EXPECT_EQ(DiasAtraso(c.carencia, vencimento, hoje), c.dias) << c.carencia << "/" << c.diasVencido;
        EXPECT_EQ(CalculaJuros(v("0.33"), c.carencia, vencimento, hoje).toString(4).toStdString(), c.juros);
    }
}

class AuxiliaresFinanceirosTest : public test::BancoDadosTest {
protected:
    // The Boleto folder is made here because arquivoBoleto opens files inside it, and QFile does
    // not create missing folders.
    void SetUp() override {
        BancoDadosTest::SetUp();
        QDir(pastaPrograma()).mkpath("Boleto");
        fin = std::make_unique<AuxiliaresFinanceiros>(conexao());
        servico = std::make_unique<Financeiro>(conexao());
    }
    // valor is spliced into the SQL as a numeric literal, not bound, so it must be a plain number
    // with a decimal point. The customer is fixed at 3 and FLAG at 'S', which the limpaFlagCR
    // check depends on.
    void receber(int codigo, int venda, const QString& vencimento = "2025-01-10", const char* valor = "50",
                 const QString& arquivo = {}, const QString& uuid = {}) {
        exec(QStringLiteral(
                 "INSERT INTO CRECEBER (CODIGO, FK_VENDA, FKCLIENTE, DTVENCIMENTO, VALOR, REMESSA_ARQUIVO, "
                 "ID_CBR_REMESSA_UUID, FLAG) VALUES (:C, :V, 3, :D, %1, :A, :U, 'S')")
                 .arg(QString::fromLatin1(valor)),
             {{":C", codigo}, {":V", venda}, {":D", vencimento}, {":A", arquivo}, {":U", uuid}});
    }
    // base is the key in both tables, so each call in a test needs a different one.
    void lancamentosDaVenda(int venda, int base) {
        exec("INSERT INTO CAIXA (CODIGO, EMPRESA, FKVENDA, ENTRADA) VALUES (:C, 1, :V, 10)",
             {{":C", base}, {":V", venda}});
        exec("INSERT INTO PESSOA_CONTA (CODIGO, FKVENDA, SAIDA) VALUES (:C, :V, 10)",
             {{":C", base}, {":V", venda}});
    }
    // The file is closed when f goes out of scope, so it is complete on disk by the time the
    // caller has the path.
    QString arquivoBoleto(const QString& nome) {
        const QString caminho = QDir(pastaPrograma()).filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("REMESSA");
        return caminho;
    }
    // Gives cash book/receivables/ledger/settlements/CANCELADA flags, such as "1/1/1/1/S". LIST
    // over no rows is null, so '-' stands for no remittance; without the COALESCE the whole string
    // would be null.
    QString contagem() {
        return escalar(
                   "SELECT (SELECT COUNT(*) FROM CAIXA) || '/' || (SELECT COUNT(*) FROM CRECEBER) || '/' || "
                   "(SELECT COUNT(*) FROM PESSOA_CONTA) || '/' || (SELECT COUNT(*) FROM CRRECEBIMENTO) || "
                   "'/' || "
                   "(SELECT COALESCE(LIST(CANCELADA), '-') FROM CBR_REMESSA) FROM RDB$DATABASE")
            .toString();
    }
    // Pointers, because the connection they are built on is available only once SetUp runs.
    std::unique_ptr<AuxiliaresFinanceiros> fin;
    std::unique_ptr<Financeiro> servico;
};

TEST_F(AuxiliaresFinanceirosTest, EstornoTiraOQueAVendaLancouNumaTransacao) {
    const QString remessa = arquivoBoleto("Boleto/rem0001.txt");
    exec("INSERT INTO CBR_REMESSA (ID_CBR_REMESSA, ID_CBR_REMESSA_UUID, CANCELADA) VALUES (1, 'U-1', 'N')");
    receber(1, 7, "2025-01-10", "50", remessa, "U-1");
    receber(2, 7);
    receber(3, 9); // another sale's title
    lancamentosDaVenda(7, 1);
    lancamentosDaVenda(8, 2);
    exec("INSERT INTO CRRECEBIMENTO (CODIGO, FKRECEBER) VALUES (1, 1)");

    // A failure at the ledger step leaves every row, the remittance and its file as they were.
    exec("CREATE EXCEPTION E_TESTE 'ledger locked'");
    // A row trigger fires only when a row is deleted, so the failure depends on sale 7 having the
    // ledger row inserted above.
    exec("CREATE TRIGGER T_TESTE FOR PESSOA_CONTA BEFORE DELETE AS BEGIN EXCEPTION E_TESTE; END");
    // At this point the string is "2/3/2/1/N".
    const QString antes = contagem();
    EXPECT_THROW(servico->EstornaFinanceiro(7), ErroBanco);
    EXPECT_EQ(contagem(), antes);
    EXPECT_TRUE(QFile::exists(remessa));
    // A transaction left open by the failed call would also hold the statements that follow.
    EXPECT_FALSE(conexao().emTransacao());
    exec("DROP TRIGGER T_TESTE");

    servico->EstornaFinanceiro(7);
    // What remains is sale 8's cash-book row, sale 9's title, sale 8's ledger row and the
    // settlement; the remittance tied to title 1 by U-1 is now cancelled.
    EXPECT_EQ(contagem(), "1/1/1/1/S") << "the other sales' rows and the settlement row stay";
    EXPECT_FALSE(QFile::exists(remessa));

    // A sale without receivables still loses its cash-book and ledger rows.
    servico->EstornaFinanceiro(8);
    EXPECT_EQ(contagem(), "0/1/0/1/S");
}

// The remittance path comes from the database: only a file of the program's Boleto folder is deleted.
TEST_F(AuxiliaresFinanceirosTest, RemessaSoSaiDaPastaBoleto) {
    exec("INSERT INTO CBR_REMESSA (ID_CBR_REMESSA, ID_CBR_REMESSA_UUID, CANCELADA) VALUES (1, 'U-1', 'N')");
    exec("INSERT INTO CBR_REMESSA (ID_CBR_REMESSA, ID_CBR_REMESSA_UUID, CANCELADA) VALUES (2, '', 'N')");
    const QString fora = arquivoBoleto("Banco.ini.bak");
    const QString dentro = arquivoBoleto("Boleto/rem.txt");
    // ASSERT, because without the link the third case would pass while checking nothing.
    ASSERT_TRUE(QFile::link(fora, QDir(pastaPrograma()).filePath("Boleto/atalho.txt")));
    QDir(pastaPrograma()).mkpath("Boleto/sub");
    // arquivo is the file whose fate is checked, which can differ from the path handed in: for the
    // link it is the link's target. Empty means there is nothing to look for and the call only has
    // to return normally.
    struct Caso {
        QString caminho;
        QString arquivo;
        bool apagado;
    };
    // The cases run in order on the same files, so fora has to survive three calls in a row.
    // Folders are refused too, even the Boleto folder itself.
    const Caso casos[] = {
        {"Boleto/../Banco.ini.bak", fora, false},
        {fora, fora, false},
        {QDir(pastaPrograma()).filePath("Boleto/atalho.txt"), fora, false},
        {QDir(pastaPrograma()).filePath("Boleto"), QDir(pastaPrograma()).filePath("Boleto"), false},
        {"Boleto/sub", QDir(pastaPrograma()).filePath("Boleto/sub"), false},
        {"Boleto/nao-existe.txt", {}, false},
        {"", {}, false},
        {"Boleto/rem.txt", dentro, true},
    };
    for (const Caso& c : casos) {
        servico->DeletaRemessa(c.caminho, "U-1");
        if (!c.arquivo.isEmpty()) {
            EXPECT_EQ(!QFileInfo::exists(c.arquivo), c.apagado) << c.caminho.toStdString();
        }
    }
    // QFileInfo::exists follows links, so this holds only if both the link and its target are
    // still there.
    EXPECT_TRUE(QFileInfo::exists(QDir(pastaPrograma()).filePath("Boleto/atalho.txt")));
    EXPECT_EQ(escalar("SELECT LIST(ID_CBR_REMESSA || CANCELADA) FROM (SELECT * FROM CBR_REMESSA ORDER BY 1)")
                  .toString(),
              "1S,2N")
        << "an empty id cancels nothing";
}

TEST_F(AuxiliaresFinanceirosTest, NumeroDoBoletoReservadoEntreComputadores) {
    struct Caso {
        const char* nome;
        const char* maiorBoleto; // NULL: none
        const char* inicioConfigurado;
        int esperado;
    };
    // The configured start is used as it is (500), while the highest slip is followed by the next
    // number (501) and wins over a lower start of 10.
    const Caso casos[] = {
        {"nenhum boleto nem configuração", nullptr, nullptr, 1},
        {"início configurado", nullptr, "500", 500},
        {"maior boleto", "500", "10", 501},
    };
    // Keys start above 100 to stay clear of titles 1 and 2, inserted further down while the last
    // case's rows are still in the table.
    int chave = 100;
    for (const Caso& c : casos) {
        exec("DELETE FROM CRECEBER");
        exec("DELETE FROM CBR_CONFIG");
        // A reservation outlives the call that made it, so one left from the previous case could
        // decide the next one's number.
        exec("DELETE FROM NUMERADOR_RESERVA");
        if (c.maiorBoleto) {
            exec(QStringLiteral("INSERT INTO CRECEBER (CODIGO, VALOR, TIPO, NBOLETO) VALUES (:C, 1, 'B', %1)")
                     .arg(c.maiorBoleto),
                 {{":C", ++chave}});
            // A title of another type must not count as a slip: if it did, the answer would be
            // 10000 instead of 501.
            exec("INSERT INTO CRECEBER (CODIGO, VALOR, TIPO, NBOLETO) VALUES (:C, 1, 'T', 9999)",
                 {{":C", ++chave}});
        }
        if (c.inicioConfigurado)
            exec(QStringLiteral("INSERT INTO CBR_CONFIG (ID_EMPRESA, NUMERO_BOLETO) VALUES (1, %1)")
                     .arg(c.inicioConfigurado));
        EXPECT_EQ(fin->RetornoNumeroBoleto(), c.esperado) << c.nome;
    }

    // Two computers asking before either stores its slip get different numbers.
    TDados outro(QStringLiteral("Conexao2"));
    outro.Conexao.configurar(QString(), caminhoBanco(), "SYSDBA", "x");
    outro.Conexao.conectar();
    AuxiliaresFinanceiros deOutro(outro.Conexao);
    EXPECT_EQ(fin->RetornoNumeroBoleto(), 501) << "the same computer asking again keeps its number";
    // The highest stored slip is still 500; 502 comes from skipping the 501 reserved by the first
    // connection.
    EXPECT_EQ(deOutro.RetornoNumeroBoleto(), 502);

    // A title gets its number once.
    receber(1, 7);
    // Title 1 already has number 77 and must keep it. Title 2 takes the reserved 501, and the
    // repeated call must not move it on.
    exec("UPDATE CRECEBER SET NBOLETO = 77, TIPO = 'B' WHERE CODIGO = 1");
    receber(2, 7);
    fin->UpdateTipoBoleto(1);
    fin->UpdateTipoBoleto(2);
    fin->UpdateTipoBoleto(2);
    EXPECT_EQ(escalar("SELECT LIST(CODIGO || TIPO || NBOLETO) FROM (SELECT * FROM CRECEBER WHERE CODIGO < 3 "
                      "ORDER BY 1)")
                  .toString(),
              "1B77,2B501");
}

TEST_F(AuxiliaresFinanceirosTest, ParcelasTaxasEFormasDePagamento) {
    EXPECT_EQ(fin->GetParcelas(7), "");
    // Inserted latest first, yet the text lists the January title first. Each instalment starts
    // with a space, and 1234.5 is shown as 1234,50 with no thousands separator.
    receber(2, 7, "2025-02-10", "1234.5");
    receber(1, 7, "2025-01-10", "50");
    EXPECT_EQ(fin->GetParcelas(7), " 10/01/2025 50,00 10/02/2025 1234,50");

    // Two forms share type 'C' and the higher code goes in first, so the lookups by type below
    // show that the lowest code, 2, is the one chosen.
    exec("INSERT INTO FORMA_PAGAMENTO (CODIGO, TIPO, TAXA, INTERVALO) VALUES (3, 'C', 2.5, 30)");
    exec("INSERT INTO FORMA_PAGAMENTO (CODIGO, TIPO, TAXA, INTERVALO) VALUES (2, 'C', 1, 15)");
    exec("INSERT INTO PLANO (CODIGO, DC) VALUES (8, 'D')");
    EXPECT_EQ(fin->BuscaTaxaCartao(3), v("2.5"));
    EXPECT_EQ(fin->BuscaTaxaCartao(9), Currency());
    EXPECT_TRUE(fin->BuscaPlanoConta(8));
    EXPECT_FALSE(fin->BuscaPlanoConta(9));
    EXPECT_EQ(fin->BuscaIntervalo("C"), 15);
    EXPECT_EQ(fin->buscafpg("C"), 2);
    // The quotes are part of the value looked up, so the text matches no type and gives 0, like
    // any unknown one.
    EXPECT_EQ(fin->buscafpg("' OR ''='"), 0);
    EXPECT_EQ(fin->BuscaIntervalo("X"), 0);
}

TEST_F(AuxiliaresFinanceirosTest, CaixaELimpezas) {
    // The fields are positional. Keys 5, 2, 4 and 9 differ from one another so that a swapped
    // column shows in the row read back below.
    const EntradaCaixa e{1, 5, 2, 4, 9, "RC", 1, "DOC 1", "RECEBIMENTO", 0, "N", v("10.50")};
    {
        // InsereCaixa works inside the caller's transaction: leaving the block without commit
        // takes the entry back.
        Transacao recebimento(conexao());
        fin->InsereCaixa(e);
    } // given up: the entry goes with the caller
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CAIXA").toInt(), 0);
    {
        Transacao recebimento(conexao());
        fin->InsereCaixa(e);
        recebimento.commit();
    }
    // The emission date is compared as its distance from today, the final 0, which keeps a
    // changing date out of the expected text.
    EXPECT_EQ(
        escalar(
            "SELECT EMPRESA || FKRECEBER || FKPLANO || FKCONTA || ID_USUARIO || TIPO_MOVIMENTO || FPG || DOC "
            "|| HISTORICO || ENTRADA || SAIDA || ECARTAO || (EMISSAO - CURRENT_DATE) FROM CAIXA")
            .toString(),
        "15249RC1DOC 1RECEBIMENTO10.500.00N0");

    // 5 is the FKRECEBER the entry was written with.
    servico->LimpaCaixa(5);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CAIXA").toInt(), 0);

    receber(1, 7);
    exec("INSERT INTO CPAGAR (CODIGO, FKFORNECE, VALOR, FLAG) VALUES (1, 4, 1, 'S')");
    exec("INSERT INTO CPAGAR (CODIGO, FKFORNECE, VALOR, FLAG) VALUES (2, 5, 1, 'S')");
    // The arguments are a customer and a supplier, not title keys: 3 is the customer receber
    // writes, and 4 owns payable 1, so payable 2 of supplier 5 keeps its 'S'.
    servico->limpaFlagCR(3);
    servico->limpaFlagCP(4);
    EXPECT_EQ(escalar("SELECT FLAG FROM CRECEBER").toString(), "N");
    EXPECT_EQ(escalar("SELECT LIST(FLAG) FROM (SELECT FLAG FROM CPAGAR ORDER BY CODIGO)").toString(), "N,S");
}

} // namespace
