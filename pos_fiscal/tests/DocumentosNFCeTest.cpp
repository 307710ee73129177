// The back office's NFC-e documents: the list's search and order, the period check, the divergent totals,
// the PAF row digests and daily accumulators, and a stored receipt filled again as an NFC-e.
#include "DocumentosNFCe.h"
#include "DigestoRegistro.h"
#include "EmissaoTeste.h"
#include "OrtaNFeNotasFiscais.h"
#include "ReciboTeste.h"
#include "RegistrosPAF.h"
#include "Segredos.h"
#include "ServicoNFCe.h"
#include "TelasFiscaisPDV.h"

#include <QMessageAuthenticationCode>
#include <QTemporaryDir>

using namespace ortaga;
using namespace ortaga::pos_fiscal;
using namespace ortaga::fiscal;
using namespace ortaga::fiscal::nfe;

namespace ortaga::test {
namespace {

// Runs the fiscal document code against a test database and compares the rows, sums, digests and
// lists it yields with values worked out by hand. Tests either insert receipts straight through
// nfce(), when just the stored columns matter, or make a sale with vendaCom and linha and turn it
// into a receipt with construir. The period tests and filtro() take this fixed day as today, so
// their results do not move with the calendar. Functions that take no date are tested with days
// counted back from QDate::currentDate(). The register digests are recomputed by hmac(), so the
// key file set in SetUp has to be in place before a digest is written or checked.
const QDate Hoje(2026, 12, 17);

// Adds to the receipt fixture a key file for the digests, a direct way to insert receipts, and a
// base filter whose results are compared as one string of numbers.
class DocumentosNFCeTest : public ReciboTest {
protected:
    void SetUp() override {
        ReciboTest::SetUp();
        // A fatal assertion inside the base SetUp returns from that function alone, so without
        // this check the setup would go on with a half-prepared fixture.
        if (HasFatalFailure())
            return;
        // The digest code and hmac() must derive their keys from the same file. It is named after
        // the base SetUp has run, in the program folder of this test.
        definirArquivoChave(pastaPrograma() + QStringLiteral("/ortaga.chave"));
    }
    // The key path is set outside the fixture object, so it is reset here, in reverse order of
    // SetUp, and does not carry over to the next test.
    void TearDown() override {
        definirArquivoChave(QString());
        ReciboTest::TearDown();
    }
    // A stored receipt row as the list reads it.
    void nfce(int codigo, int numero, const char* chave, const char* total, const char* situacao = "T",
              int empresa = 1, const char* serie = "1", const char* data = "2026-12-10",
              const char* cpf = "") {
        // A null chave is bound as a typed null string, so the column holds NULL and not an empty
        // text; several tests depend on that difference. AMBIENTE is fixed at 0 and the hour at
        // 10:00, and the default date lies inside the period of filtro().
        exec(
            "INSERT INTO NFCE_MASTER (CODIGO, NUMERO, SERIE, CHAVE, TOTAL, SITUACAO, FKEMPRESA, AMBIENTE, "
            "DATA_EMISSAO, HORA_EMISSAO, CPF_NOTA) VALUES (:C, :N, :S, :K, :T, :X, :E, 0, :D, '10:00', :CPF)",
            {{":C", codigo},
             {":N", numero},
             {":S", QString::fromLatin1(serie)},
             {":K", chave ? QVariant(QString::fromLatin1(chave)) : QVariant(QMetaType(QMetaType::QString))},
             {":T", QString::fromLatin1(total)},
             {":X", QString::fromLatin1(situacao)},
             {":E", empresa},
             {":D", QDate::fromString(QString::fromLatin1(data), Qt::ISODate)},
             {":CPF", QString::fromLatin1(cpf)}});
    }
    // Joins the receipt numbers in the order the list returns them, so one comparison checks both
    // which rows were chosen and how they were sorted. No rows gives an empty string.
    QString numeros(const FiltroNFCe& f) {
        QStringList r;
        for (const LinhaNFCe& l : DocumentosNFCe(conexao()).listar(f))
            r << QString::number(l.numero);
        return r.join(QLatin1Char(' '));
    }
    // Company 1, from 1 to 17 December 2026. The remaining fields keep the defaults of FiltroNFCe,
    // and the tests that leave them alone expect the rows of situation T and ambiente 0, sorted by
    // series and number.
    FiltroNFCe filtro() {
        FiltroNFCe f;
        f.empresa = 1;
        f.inicio = QDate(2026, 12, 1);
        f.fim = Hoje;
        return f;
    }
    // The digest computed here from the field texts, as the register check would.
    static QString hmac(const QString& campos) {
        // HMAC-SHA256 over the prefix and the field texts in UTF-8, written as lower-case hex. The
        // fields are joined with no separator, so a test has to give each one in its exact printed
        // form: a missing decimal or an extra blank changes the whole digest.
        return QString::fromLatin1(
            QMessageAuthenticationCode::hash((QStringLiteral("QBPDV#R01") + campos).toUtf8(),
                                             chaveDerivada(QByteArrayLiteral("digesto de registro")),
                                             QCryptographicHash::Sha256)
                .toHex());
    }
};

TEST(LerTotalBusca, BrazilianMoneyOrADecimalPointAndNothingElse) {
    struct Caso {
        const char* texto;
        const char* valor; // nullptr: refused
    };
    // With a comma present, dots are thousands marks and must split groups of three: 1.234,50
    // passes and 1.23,4 does not. Without a comma a single dot is the decimal point, so 1.234
    // becomes 1.23, while 1.234.567 has two dots and reads as thousands. Signs, exponents, inner
    // blanks, a missing whole part and a value too large are refused; blanks around the number are
    // accepted.
    const Caso casos[] = {
        {"1.234,50", "1234.50"}, {"1234,5", "1234.50"},
        {"10.5", "10.50"},       {"1.234.567", "1234567.00"},
        {" 7 ", "7.00"},         {"0,01", "0.01"},
        {"1.234", "1.23"},       {"1e3", nullptr},
        {"1E3", nullptr},        {"1,2,3", nullptr},
        {"12.34.5", nullptr},    {"1.23,4", nullptr},
        {"-5", nullptr},         {"abc", nullptr},
        {"", nullptr},           {"1 234", nullptr},
        {",5", nullptr},         {"99999999999999999999999", nullptr},
    };
    for (const Caso& k : casos) {
        const std::optional<Currency> v = lerTotalBusca(QString::fromLatin1(k.texto));
        // A refusal is turned into the word recusado on both sides, so one comparison covers
        // accepted and refused texts, and a failure shows which of the two was returned.
        EXPECT_EQ(v ? v->toString(2) : QStringLiteral("recusado"),
                  k.valor ? QString::fromLatin1(k.valor) : QStringLiteral("recusado"))
            << k.texto;
    }
}

// Three rows without a key differ in situation alone. The O row is listed, while the T and G rows
// stay hidden even on their own tabs.
TEST_F(DocumentosNFCeTest, OffLineRowWithoutKeyIsListedOnItsTabAndTheTerminalRowIsFoundByName) {
    nfce(1, 20, nullptr, "10.00", "O");
    nfce(2, 21, nullptr, "10.00", "T");
    nfce(3, 22, nullptr, "10.00", "G");
    FiltroNFCe f = filtro();
    f.situacao = QStringLiteral("O");
    EXPECT_EQ(numeros(f), "20");
    // T and G have a stored row that must be held back for lack of a key. D, I, C and X have no
    // row here, so for them the check is that the keyless O row does not leak onto another tab.
    for (const char* s : {"T", "G", "D", "I", "C", "X"}) {
        f.situacao = QString::fromLatin1(s);
        EXPECT_EQ(numeros(f), "") << s;
    }
    DocumentosNFCe d(conexao());
    EXPECT_TRUE(d.terminalCadastrado(QStringLiteral("CAIXA01")));
    EXPECT_FALSE(d.terminalCadastrado(QStringLiteral("CAIXA02")));
    // The quoted text must be compared as a name. Pasted into the SQL, its OR would make the
    // condition true for every row and the answer would be yes.
    EXPECT_FALSE(d.terminalCadastrado(QStringLiteral("CAIXA01' OR '1'='1")));
    EXPECT_FALSE(d.terminalCadastrado(QString()));
}

TEST_F(DocumentosNFCeTest, SearchBindsItsTextForEachKindAndNeverListsRowsWithoutKey) {
    // Numbers 12, 120 and 7 are the rows the base filter should find. The later rows each break
    // one condition: key, company, situation or period. A search that drops one of these
    // conditions therefore shows an extra number.
    nfce(1, 12, "35261211222333000181650010000000121000000012", "10.50", "T", 1, "1", "2026-12-10",
         "12345678909");
    nfce(2, 120, "35261211222333000181650010000001201000001205", "9.99");
    nfce(3, 7, "35261211222333000181650020000000071000000070", "25.00", "T", 1, "2");
    nfce(4, 13, nullptr, "99.00");                                                // no key: never listed
    nfce(5, 14, "35261299888777000166650010000000141000000148", "50.00", "T", 2); // another company
    nfce(6, 15, "35261211222333000181650010000000151000000150", "50.00", "O");    // another tab
    nfce(7, 16, "35261211222333000181650010000000161000000164", "50.00", "T", 1, "1", "2026-11-10");

    struct Caso {
        ColunaNFCe coluna;
        const char* texto;
        // When true the text may match anywhere in the column, otherwise at its start. The key
        // ending 0000001201... shows both: that piece lies in the middle of the key, so it is
        // found by part and not from the start.
        bool porParte;
        const char* esperado;
    };
    // A total is a lower limit: 10,5 finds 10.50 and 25.00 but not 9.99. A total that cannot be
    // read gives no rows instead of dropping the condition. For the issue date and file columns
    // the text is ignored, so any word leaves the list whole.
    const Caso casos[] = {
        {ColunaNFCe::Numero, "", false, "12 120 7"},
        {ColunaNFCe::Numero, "12", false, "12 120"},
        {ColunaNFCe::Numero, "2", true, ""}, // a number matches at its start only
        {ColunaNFCe::Total, "10,5", false, "12 7"},
        {ColunaNFCe::Total, "10.5", false, "12 7"},
        {ColunaNFCe::Total, "abc", false, ""},
        {ColunaNFCe::Serie, "2", false, "7"},
        {ColunaNFCe::Cpf, "123", false, "12"},
        {ColunaNFCe::Chave, "0000001201", false, ""},
        {ColunaNFCe::Chave, "0000001201", true, "120"},
        {ColunaNFCe::Chave, "3526121122", false, "12 120 7"},
        {ColunaNFCe::Chave, "' OR '1'='1", true, ""},
        {ColunaNFCe::Usuario, "x'; DELETE FROM NFCE_MASTER; --", true, ""},
        {ColunaNFCe::DataEmissao, "qualquer", false, "12 120 7"},
        {ColunaNFCe::Arquivo, "qualquer", false, "12 120 7"},
    };
    for (const Caso& k : casos) {
        FiltroNFCe f = filtro();
        f.coluna = k.coluna;
        f.texto = QString::fromLatin1(k.texto);
        f.porParte = k.porParte;
        // Order is not at issue in this table, so both sides are sorted as text before comparing.
        // Skipping empty parts makes an empty result an empty list instead of a list with one
        // blank entry.
        QStringList lista = numeros(f).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        lista.sort();
        QStringList esperado = QString::fromLatin1(k.esperado).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        esperado.sort();
        EXPECT_EQ(lista, esperado) << int(k.coluna) << " '" << k.texto << "'";
        // Checks the statement itself, as an empty result alone would not prove that the text was
        // bound: the SQL must not contain what the user typed.
        EXPECT_FALSE(montarConsultaNFCe(f).sql.contains(QLatin1String("'1'='1")));
    }
    EXPECT_EQ(texto("SELECT COUNT(*) FROM NFCE_MASTER"), "7") << "a hostile search changes nothing";

    FiltroNFCe f = filtro();
    f.situacao = QStringLiteral("O");
    EXPECT_EQ(numeros(f), "15");
    f.situacao = QStringLiteral("T");
    // nfce() stores ambiente 0 in each row, so asking for 1 empties the list.
    f.ambiente = 1;
    EXPECT_EQ(numeros(f), "");
    f.ambiente = 0;
    // Moving the start back to November lets in number 16, issued on 10 November, which gives
    // series 1 three rows to sort.
    f.inicio = QDate(2026, 11, 1);
    EXPECT_EQ(numeros(f), "12 16 120 7") << "series ascending, then number ascending";
    f.descendente = true;
    EXPECT_EQ(numeros(f), "120 16 12 7") << "the direction falls on the number";
    // The series still comes first when sorting by total: series 1 gives 9.99, 10.50 and 50.00,
    // then number 7 of series 2 follows with 25.00, although it is below 50.00.
    f.coluna = ColunaNFCe::Total;
    f.descendente = false;
    EXPECT_EQ(numeros(f), "120 12 16 7");
    // A null start date is refused when the query is built, before the database is asked.
    f.inicio = QDate();
    EXPECT_THROW(montarConsultaNFCe(f), Erro);
}

TEST(PeriodoNFCe, OldStartAsksASupervisorAndBadEndsAreRefused) {
    struct Caso {
        const char *inicio, *fim;
        bool supervisor;
        const char* mensagem;
        bool focoFim;
    };
    // The supervisor limit lies between the 31 days that pass and the 40 that do not. An end after
    // today or before the start gives a message and sends the focus to the end field. A start that
    // is blank or no real date, such as 31/02, gives a message with the focus left off the end
    // field, and also asks for the supervisor.
    const Caso casos[] = {
        {"01/12/2026", "17/12/2026", false, "", false},
        {"16/11/2026", "17/12/2026", false, "", false}, // 31 days
        {"07/11/2026", "17/12/2026", true, "", false},  // 40 days
        {"17/12/2026", "18/12/2026", false, "Data final não pode ser maior que a data atual!", true},
        {"10/12/2026", "01/12/2026", false, "Data final não pode ser menor que a inicial!", true},
        {"  /  /    ", "17/12/2026", true, "Intervalo de datas inválido!", false},
        {"31/02/2026", "17/12/2026", true, "Intervalo de datas inválido!", false},
    };
    for (const Caso& k : casos) {
        const ChecagemPeriodo c =
            checarPeriodo(QString::fromLatin1(k.inicio), QString::fromLatin1(k.fim), Hoje);
        EXPECT_EQ(c.pedeSupervisor, k.supervisor) << k.inicio;
        EXPECT_EQ(c.mensagem, QString::fromUtf8(k.mensagem)) << k.inicio << " " << k.fim;
        EXPECT_EQ(c.focoFim, k.focoFim) << k.inicio << " " << k.fim;
    }
    // The number of digits picks the mask: 11 are written as a CPF and 14 as a CNPJ. An empty text
    // stays empty, with no stray dots or dashes.
    EXPECT_EQ(formatarCpfNota(QStringLiteral("12345678909")), QStringLiteral("123.456.789-09"));
    EXPECT_EQ(formatarCpfNota(QStringLiteral("11222333000181")), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(formatarCpfNota(QStringLiteral("")), QStringLiteral(""));
    EXPECT_EQ(textoSituacaoNFCe(QStringLiteral("O")), QStringLiteral("OFF Line"));
}

// What the sale screen and its launch read of the receipts: the series' last number (the terminal's first
// number before any), the oldest off-line receipt of an earlier day that has a key, and a duplicate.
TEST_F(DocumentosNFCeTest, LastNumberPendingContingencyAndDuplicateOfTheCompany) {
    // With no receipts stored, the terminal's first number comes back as it is, not reduced by
    // one, and the other two queries return an empty result.
    EXPECT_EQ(UltimaNFCe(conexao(), "2", 1, 50), 50);
    EXPECT_FALSE(nfceContingenciaMaisAntiga(conexao(), 1));
    EXPECT_FALSE(avisoNFCeDuplicada(conexao(), 1));
    // These functions take no reference date, so the rows are placed relative to the real current
    // day; fixed dates would make the test depend on when it runs.
    const QDate hoje = QDate::currentDate();
    const QString h = hoje.toString(Qt::ISODate), antes = hoje.addDays(-5).toString(Qt::ISODate),
                  bemAntes = hoje.addDays(-9).toString(Qt::ISODate);
    // The byte array made by toLatin1() lives until the end of the full statement, so the pointer
    // from constData() stays valid while nfce() runs. Keeping that pointer in a variable would
    // leave it dangling.
    nfce(1, 70, "K1", "1.00", "T", 1, "2", h.toLatin1().constData());
    nfce(2, 71, "K2", "1.00", "O", 1, "2", antes.toLatin1().constData());
    nfce(3, 90, nullptr, "1.00", "O", 1, "3", bemAntes.toLatin1().constData());
    nfce(4, 99, "K4", "1.00", "O", 2, "2", bemAntes.toLatin1().constData());
    nfce(5, 72, nullptr, "1.00", "D", 1, "2", antes.toLatin1().constData());
    // The highest number of series 2 wins, whatever its state: 72 is a duplicate without a key and
    // still counts, since its number is taken. Number 90 belongs to series 3 and 99 to company 2.
    EXPECT_EQ(UltimaNFCe(conexao(), "2", 1, 50), 72);
    EXPECT_EQ(UltimaNFCe(conexao(), "2", 2, 50), 99) << "each company its own";
    // Two off-line rows are nine days old, but one has no key and the other belongs to company 2,
    // so the answer is the row from five days ago.
    EXPECT_EQ(nfceContingenciaMaisAntiga(conexao(), 1), hoje.addDays(-5))
        << "without a key it does not count";
    EXPECT_FALSE(avisoNFCeDuplicada(conexao(), 1)) << "a duplicate without a key is not one";
    nfce(6, 73, "K6", "1.00", "D", 1, "2", antes.toLatin1().constData());
    // The next line dereferences the optional, so an empty one has to stop the test here.
    ASSERT_TRUE(avisoNFCeDuplicada(conexao(), 1));
    EXPECT_TRUE(avisoNFCeDuplicada(conexao(), 1)->texto.startsWith("Existem NFCe em duplicidade"));
    EXPECT_FALSE(avisoNFCeDuplicada(conexao(), 2));
}

// The family service kept for the context's life answers for the company the session has when it is asked.
TEST_F(DocumentosNFCeTest, FamilyServiceFollowsTheSessionsCompany) {
    sessao.empresa = 1;
    // The service is made while the company is 1 and is not made again below. The later checks
    // pass only if it reads the session at each call instead of copying the company number.
    const ServicoNFCe servico(conexao(), sessao);
    const QDate hoje = QDate::currentDate();
    const QString h = hoje.toString(Qt::ISODate), antes = hoje.addDays(-5).toString(Qt::ISODate),
                  bemAntes = hoje.addDays(-9).toString(Qt::ISODate);
    nfce(1, 70, "K1", "1.00", "T", 1, "2", h.toLatin1().constData());
    nfce(2, 71, "K2", "2.00", "O", 1, "2", antes.toLatin1().constData());
    nfce(3, 99, "K3", "3.00", "O", 2, "2", bemAntes.toLatin1().constData());
    nfce(4, 98, "K4", "4.00", "C", 2, "2", h.toLatin1().constData());
    // Hides the fixture's numeros() inside this test. It joins the reprint list of the last thirty
    // days in the order the service gives it.
    const auto numeros = [&] {
        QStringList r;
        for (const NFCeReimpressao& n : servico.reimpressoes(hoje.addDays(-30), hoje))
            r << QString::number(n.numero);
        return r.join(QLatin1Char(' '));
    };
    EXPECT_EQ(servico.ultimaNFCe("2", 50), 71);
    EXPECT_EQ(servico.ultimaNFCe("7", 50), 50) << "a series without receipts starts at the terminal's number";
    EXPECT_EQ(servico.contingenciaMaisAntiga(), hoje.addDays(-5));
    EXPECT_EQ(numeros(), "71 70");
    // Changing the session is the whole switch: the same service object must now give 99 as the
    // last number and the day of K3, nine days back, as the oldest off-line receipt.
    sessao.empresa = 2;
    EXPECT_EQ(servico.ultimaNFCe("2", 50), 99);
    EXPECT_EQ(servico.contingenciaMaisAntiga(), hoje.addDays(-9));
    EXPECT_EQ(numeros(), "99") << "a cancelled receipt is not reprinted from the list";
}

// The context's service answers for the session's company at each call (it is made once and kept).
TEST_F(DocumentosNFCeTest, ServicoDoContextoSegueAEmpresaDaSessao) {
    const QString antes = QDate::currentDate().addDays(-5).toString(Qt::ISODate);
    nfce(1, 71, "K1", "1.00", "O", 1, "2", antes.toLatin1().constData());
    nfce(2, 72, "K2", "1.00", "D", 1, "2", antes.toLatin1().constData());
    Contexto& programa = *BancoDadosTest::contexto; // the fixture's own `contexto` is the sale's
    // Company 2 comes first and has no rows, so its answers are empty. A service that kept the
    // company from its first use would still answer empty after the switch to company 1 below.
    programa.sessao().empresa = 2;
    const auto& servico = programa.servico<pos_fiscal::ServicoNFCe>();
    EXPECT_FALSE(servico.contingenciaMaisAntiga());
    EXPECT_FALSE(servico.avisoDuplicada());
    programa.sessao().empresa = 1;
    EXPECT_EQ(servico.contingenciaMaisAntiga(), QDate::currentDate().addDays(-5));
    ASSERT_TRUE(servico.avisoDuplicada());
    EXPECT_TRUE(servico.avisoDuplicada()->texto.startsWith("Existem NFCe em duplicidade"));
}

TEST_F(DocumentosNFCeTest, DivergentTotalsAreThoseOfTheCompanyOnly) {
    vendaCom(1, "30");
    linha(1, 1, 11, "1", "30", "30");
    const int recibo = construir(1);
    // Puts the built receipt in situation T and inside the December period, so that the totals are
    // the one thing that can make it divergent or not.
    exec("UPDATE NFCE_MASTER SET SITUACAO = 'T', DATA_EMISSAO = '2026-12-10' WHERE CODIGO = :C",
         {{":C", recibo}});
    DocumentosNFCe d(conexao());
    EXPECT_EQ(d.ChacaTotais(1, QDate(2026, 12, 1), Hoje), QString());
    // The header now says 31 while its item still adds up to 30, which makes the receipt
    // divergent.
    exec("UPDATE NFCE_MASTER SET TOTAL = 31 WHERE CODIGO = :C", {{":C", recibo}});
    const QString numero = cabecalho(recibo, "NUMERO");
    // A line break stands before each number, not between numbers, so even a single divergent
    // receipt starts with one. With none, the text is empty.
    EXPECT_EQ(d.ChacaTotais(1, QDate(2026, 12, 1), Hoje), QStringLiteral("\r\n") + numero);
    EXPECT_EQ(d.ChacaTotais(2, QDate(2026, 12, 1), Hoje), QString()) << "another company's month";
    // The items are looked up by receipt and company together: the right receipt code with another
    // company gives no lines.
    EXPECT_EQ(d.itens(recibo, 1).size(), 1);
    EXPECT_TRUE(d.itens(recibo, 2).isEmpty());
}

TEST_F(DocumentosNFCeTest, RowDigestsAreTheKeyedDigestOfTheirFieldTexts) {
    // The rate loses its decimal point and trailing zeros, so 18.0000 gives T18 and 12.5000 gives
    // T125. For F the rate is left out altogether.
    EXPECT_EQ(totalizadorParcial(QStringLiteral("T"), QStringLiteral("18.0000")), QStringLiteral("T18"));
    EXPECT_EQ(totalizadorParcial(QStringLiteral("T"), QStringLiteral("12.5000")), QStringLiteral("T125"));
    EXPECT_EQ(totalizadorParcial(QStringLiteral("F"), QStringLiteral("18")), QStringLiteral("F"));
    // Amounts in a digest carry two decimals and a comma, with no thousands mark, and keep their
    // sign.
    EXPECT_EQ(numeroDigesto(QStringLiteral("1234.5")), QStringLiteral("1234,50"));
    EXPECT_EQ(numeroDigesto(QStringLiteral("-3")), QStringLiteral("-3,00"));

    // The name with blanks around it, the CPF with its punctuation and the amounts with few
    // decimals are stored on purpose: the digest must be built from their normalised forms.
    exec(
        "INSERT INTO NFCE_MASTER (CODIGO, NUMERO, SERIE, CHAVE, DATA_EMISSAO, SUBTOTAL, DESCONTO, ACRESCIMO, "
        "TOTAL, SITUACAO, NOME_CLIENTE, CPF_NOTA, TIPO_EMISSAO, FKEMPRESA) VALUES (40, 77, '1', 'K44', "
        "'2026-12-01', 1234.5, 10, 0, 1224.5, 'C', ' JOSE ', '123.456.789-09', 1, 1)");
    exec("INSERT INTO NFCE_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO, DESCRICAO_PROD, QTD, UNIDADE, PRECO, "
         "VALOR_ITEM, VDESCONTO, OUTROS, VACRESCIMO, ST, ALIQ_ICMS, N_DECIMAL, PRECO_NDECIMAL) VALUES (41, "
         "40, 1, "
         "11, 'ARROZ ', 2, 'UN ', 617.25, 1234.5, 10, 0, 0, 'T', 12.5, 3, 2)");
    // One call writes the digest of the header and also those of its items, so both are read back
    // below.
    GerarRegistroJ1(conexao(), 40);
    // Reads as 01/12/2026, then 1234,50 and 10,00, V, 0,00 and 1224,50, followed by the trimmed
    // name, the CPF as bare digits, number 77, series 1 and key K44. The order is part of the
    // digest: swapping two fields breaks each digest already stored.
    EXPECT_EQ(texto("SELECT HASH FROM NFCE_MASTER WHERE CODIGO = 40"),
              hmac(QStringLiteral("01/12/20261234,5010,00V0,001224,50SDJOSE1234567890977"
                                  "1K4411")));
    // The item repeats the receipt's date, number, series and key, which ties it to its header.
    // Its value is net: 2 times 617.25 is 1234.50, less the discount of 10 gives 1224,50. The rate
    // 12.5 appears as T125, followed by the decimal counts 3 and 2.
    EXPECT_EQ(texto("SELECT HASH FROM NFCE_DETALHE WHERE CODIGO = 41"),
              hmac(QStringLiteral("01/12/2026111ARROZ2,00UN617,2510,000,001224,50T12532771K441")));

    // Changing the row in the database without the program leaves a digest that no longer matches.
    exec("UPDATE NFCE_MASTER SET TOTAL = 1.00 WHERE CODIGO = 40");
    // The fields are read again from the changed row, so the text now holds 1,00 where the stored
    // digest was computed over 1224,50.
    EXPECT_FALSE(digestoConfere(camposJ1(lerMestreJ1(conexao(), 40)),
                                texto("SELECT HASH FROM NFCE_MASTER WHERE CODIGO = 40")));
}

TEST_F(DocumentosNFCeTest, AccumulatorsAddPaymentsOfADayAndAReversalHitsTheIssueDay) {
    // The trailing blank in the description is deliberate: the accumulator row and its digest are
    // expected to hold the trimmed name.
    exec("INSERT INTO FORMA_PAGAMENTO (CODIGO, DESCRICAO, TIPO, ATIVO) VALUES (91, 'Dinheiro ', 'D', 'S')");
    // Makes a sale with one line and one payment of the same value, builds its receipt and moves
    // it to the given day. The sale number also serves as the code of the line and of the payment,
    // so each call needs a new one.
    auto reciboPago = [&](int venda, const char* valor, const char* dia) {
        vendaCom(venda, valor);
        linha(venda, venda, 11, "1", valor, valor);
        exec("INSERT INTO VENDAS_FPG (CODIGO, VENDAS_MASTER, ID_FORMA, VALOR) VALUES (:C, :V, 91, :VL)",
             {{":C", venda}, {":V", venda}, {":VL", QString::fromLatin1(valor)}});
        const int r = construir(venda);
        exec("UPDATE NFCE_MASTER SET DATA_EMISSAO = :D WHERE CODIGO = :C",
             {{":D", QDate::fromString(QString::fromLatin1(dia), Qt::ISODate)}, {":C", r}});
        return r;
    };
    const int a = reciboPago(1, "10.00", "2026-12-16");
    const int b = reciboPago(2, "15.50", "2026-12-16");
    GerarPagamentoAcum(conexao(), a);
    GerarPagamentoAcum(conexao(), b);
    // Both receipts share day and payment form, so they add up in a single row: 10.00 + 15.50 =
    // 25.50. A second row would show up as a separate group with its own value.
    EXPECT_EQ(texto("SELECT COUNT(*) || ' ' || MEIO_PAGAMENTO || ' ' || VALOR_ACUM FROM PAGAMENTO_ACUM "
                    "GROUP BY MEIO_PAGAMENTO, VALOR_ACUM"),
              QStringLiteral("1 Dinheiro 25.50"));
    // The digest is written again with each addition and covers the sum of both receipts, not the
    // first amount.
    EXPECT_EQ(texto("SELECT HASH FROM PAGAMENTO_ACUM"), hmac(QStringLiteral("16/12/2026Dinheiro125,50")));

    // Cancelled the next day: the issue day's row goes down; no row is made for the cancellation day.
    EstornarPagamentoAcum(conexao(), a);
    // The reversal takes 10.00 from 25.50 and leaves 15.50. The digest is renewed with it, as the
    // next check shows; otherwise the row would look altered by hand.
    EXPECT_EQ(texto("SELECT VALOR_ACUM || '' FROM PAGAMENTO_ACUM WHERE DT_MOV = '2026-12-16'"), "15.50");
    EXPECT_EQ(texto("SELECT HASH FROM PAGAMENTO_ACUM"), hmac(QStringLiteral("16/12/2026Dinheiro115,50")));
    EXPECT_EQ(texto("SELECT COUNT(*) FROM PAGAMENTO_ACUM"), "1");
    // A stored digest with trailing blanks still matches.
    EXPECT_TRUE(digestoConfere(
        camposPagamentoAcum(QDate(2026, 12, 16), QStringLiteral("Dinheiro"), 1, QStringLiteral("15.50")),
        texto("SELECT HASH FROM PAGAMENTO_ACUM") + QStringLiteral("  "), true));
}

TEST_F(DocumentosNFCeTest, StoredReceiptIsFilledAgainAtItsOwnMomentWithItsItemsRepaired) {
    // Filling an NFC-e needs more than the receipt: the issuer's registration, the sale
    // parameters, the fiscal codes of the products and the tax rates of the IBPT table are set up
    // first.
    exec("UPDATE EMPRESA SET CNPJ = '11222333000181', IE = '110042490114', ID_UF = 35, ID_CIDADE = 3550308, "
         "CIDADE = 'SAO PAULO', UF = 'SP', NUMERO = '10'");
    exec("UPDATE VENDAS_PARAMETROS SET AMBIENTE = 1, CLIENTE_PADRAO = 1");
    exec("UPDATE PRODUTO SET CFOP = '5102', CSTICMS = '000', CSTS = '01', UNIDADE = 'UN'");
    exec("INSERT INTO FORMA_PAGAMENTO (CODIGO, DESCRICAO, TIPO, ATIVO) VALUES (91, 'DINHEIRO', 'D', 'S')");
    exec("INSERT INTO IBPT (CODIGO, NACIONALFEDERAL, IMPORTADOSFEDERAL, ESTADUAL, MUNICIPAL) VALUES "
         "('22021000', '10', '12', '18', '0')");
    vendaCom(1, "60");
    linha(1, 1, 11, "1", "30", "30");
    linha(2, 1, 10, "1", "30", "30"); // a kit: components 11, 12 and 13
    // Cash of 100 for a sale of 60 leaves change of 40, which must reach vTroco in the filled
    // document.
    exec("UPDATE VENDAS_MASTER SET DINHEIRO = 100, TROCO = 40 WHERE CODIGO = 1");
    exec("INSERT INTO VENDAS_FPG (CODIGO, VENDAS_MASTER, ID_FORMA, VALOR) VALUES (1, 1, 91, 60)");
    const int recibo = construir(1);
    // The first 11 is the plain line, and 11, 12 and 13 are the kit's components, so two sale
    // lines make four items. The test stops here if that is not so, since the repair is judged
    // against this count.
    ASSERT_EQ(itens(recibo, "ID_PRODUTO"), "11/11/12/13");
    // Gives the receipt a moment of its own in the past, so that a document filled with the
    // current time would be noticed.
    exec("UPDATE NFCE_MASTER SET SITUACAO = 'O', DATA_EMISSAO = '2026-12-16', HORA_EMISSAO = '09:15:00' "
         "WHERE CODIGO = :C",
         {{":C", recibo}});
    // Items lost: fewer than the sale's lines.
    exec("DELETE FROM NFCE_DETALHE WHERE FKVENDA = :C AND ITEM > 1", {{":C", recibo}});

    TOrtaNFe nfe;
    QTemporaryDir pasta;
    const QString ini = pasta.filePath(QStringLiteral("servicos.ini"));
    // Both service entries point at the local machine, so a connection attempted by mistake would
    // not reach a real service.
    gravarServicos(ini, QStringLiteral("https://127.0.0.1:1/nfce"),
                   QStringLiteral("https://127.0.0.1:1/nfce"));
    configurarComponenteTeste(nfe, ini);
    DocumentosNFCe d(conexao());
    // The filled note is reached by reference through the component, so nfe has to outlive it.
    // Company, terminal and user are passed in rather than taken from the stored receipt.
    NotaFiscal& nota =
        d.GerarNFCe(nfe, recibo, 1, QStringLiteral("CAIXA01"), QStringLiteral("MARIA"), instalacaoTeste());
    const TNFe& n = nota.NFe();
    EXPECT_EQ(n.Ide.dEmi.toString(QStringLiteral("dd/MM/yyyy HH:mm")), QStringLiteral("16/12/2026 09:15"));
    // An off-line document also carries the moment contingency began, and here it must be the
    // stored moment of issue as well.
    EXPECT_EQ(n.Ide.dhCont.toString(QStringLiteral("dd/MM/yyyy HH:mm")), QStringLiteral("16/12/2026 09:15"));
    EXPECT_EQ(n.Ide.tpEmis, TOrtaTipoEmissao::teOffLine);
    EXPECT_EQ(n.Det.Count(), 4) << "the items were built again, the kit in its components";
    // The rebuilt items are saved to the database too, numbered 1 to 4 without gaps, not just
    // placed in the document. The situation stays O.
    EXPECT_EQ(itens(recibo, "ITEM"), "1/2/3/4");
    EXPECT_EQ(cabecalho(recibo, "SITUACAO"), "O");
    // The values of the kit's components must add up to its price: 30 for the plain line plus 30
    // for the kit gives 60.00.
    EXPECT_EQ(n.Total.ICMSTot.vNF.toString(2), "60.00");
    EXPECT_EQ(n.pag.vTroco.toString(2), "40.00");
    EXPECT_EQ(nfe.NotasFiscais().Count(), 1);

    EXPECT_THROW(
        d.GerarNFCe(nfe, recibo, 2, QStringLiteral("CAIXA01"), QStringLiteral("MARIA"), instalacaoTeste()),
        Erro)
        << "another company's receipt";
}

// The stored XML of a 3-item NFC-e (number 500 of series 1, 70.00, issued 01/12/2026 10:00).
QString xmlTresItens() {
    // The folder macro must expand to a string literal, because it is joined to the file name at
    // compile time.
    QFile f(QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/data/nfce-3itens.xml"));
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

TEST_F(DocumentosNFCeTest, ReceiptIsRebuiltFromItsXmlOrLeftAsItWas) {
    // Series 9, the total of 69.00 and the date of 10 December all differ from the XML, so each
    // one shows later whether the header was really rewritten.
    nfce(50, 500, "35261211222333000181650010000005001000005009", "69.00", "T", 1, "9");
    exec("INSERT INTO NFCE_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO, DESCRICAO_PROD, QTD, PRECO, "
         "VALOR_ITEM, "
         "VDESCONTO, OUTROS) VALUES (51, 50, 1, 1, 'ARROZ', 1, 69, 69, 0, 0)");
    // A snapshot of products and item totals, compared after each failed attempt to detect a
    // partial write.
    const QString antes = itens(50, "ID_PRODUTO") + QLatin1Char('|') + itens(50, "TOTAL");
    DocumentosNFCe d(conexao());

    // Failures change nothing: an XML whose product code is no number, a hostile one, a blank one.
    struct Caso {
        QString xml, mensagem;
    };
    QString codigoRuim = xmlTresItens();
    // The bad code sits in the second item, after a valid one. If items were replaced one by one
    // without undoing, the first would already have changed when the error appeared.
    codigoRuim.replace(QStringLiteral("<cProd>4</cProd>"), QStringLiteral("<cProd>A4</cProd>"));
    // Everything up to the first declaration end is cut from the stored XML, so the new text has a
    // single declaration followed by the DOCTYPE. The refusal is then due to the DOCTYPE and not
    // to a doubled declaration.
    const QString hostil = QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE nfeProc [<!ENTITY x \"y\">]>") +
                           xmlTresItens().section(QStringLiteral("?>"), 1);
    for (const Caso& c : {Caso{codigoRuim, QStringLiteral("A4")}, Caso{hostil, QStringLiteral("Erro: ")},
                          Caso{QStringLiteral("  "), QStringLiteral("Erro XML não encontrado")}}) {
        // The exception is caught by hand because its message is checked too: it must name the
        // cause and end with the support notice. If nothing is thrown, the failure is recorded and
        // the row is still compared below.
        try {
            d.AtualizaNFCe(50, 1, c.xml);
            ADD_FAILURE() << "accepted: " << c.mensagem.toStdString();
        } catch (const Erro& e) {
            EXPECT_TRUE(e.mensagem().contains(c.mensagem)) << e.mensagem().toStdString();
            EXPECT_TRUE(e.mensagem().endsWith(QStringLiteral("Entre em contato com o suporte técnico")));
        }
        EXPECT_EQ(itens(50, "ID_PRODUTO") + QLatin1Char('|') + itens(50, "TOTAL"), antes)
            << c.mensagem.toStdString();
        EXPECT_EQ(cabecalho(50, "TOTAL"), "69.00");
    }
    EXPECT_THROW(d.AtualizaNFCe(50, 2, xmlTresItens()), Erro) << "another company's receipt";

    EXPECT_EQ(d.divergentes(1, QDate(2026, 12, 1), Hoje).size(), 0) << "69.00 = 69.00";
    // The header goes to 70 while its item stays at 69, so receipt 50 becomes the one divergence
    // expected in the period.
    exec("UPDATE NFCE_MASTER SET TOTAL = 70 WHERE CODIGO = 50");
    // Its header says 10.00 and its item 1, so the sums do disagree; it must be left out because
    // of its situation.
    nfce(52, 501, "K52", "10.00", "I"); // voided: left alone
    exec("INSERT INTO NFCE_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO, QTD, PRECO, VALOR_ITEM) VALUES (53, "
         "52, "
         "1, 1, 1, 1, 1)");
    nfce(54, 502, "K54", "10.00", "T"); // no items: no sum to disagree with
    const QList<DivergenciaNFCe> div = d.divergentes(1, QDate(2026, 12, 1), Hoje);
    ASSERT_EQ(div.size(), 1);
    EXPECT_EQ(div[0].codigo, 50);
    EXPECT_TRUE(d.divergentes(2, QDate(2026, 12, 1), Hoje).isEmpty());

    // Replaces the single old item with the three of the XML: 1 at 20.00, 2 at 10.00 and 3 at
    // 10.00 give 20 + 20 + 30 = 70.00, the total of the header. The series, subtotal, date and
    // hour come from the XML as well.
    d.AtualizaNFCe(50, 1, xmlTresItens());
    EXPECT_EQ(itens(50, "ITEM"), "1/2/3");
    EXPECT_EQ(itens(50, "ID_PRODUTO"), "1/4/5");
    EXPECT_EQ(itens(50, "QTD"), "1.000/2.000/3.000");
    EXPECT_EQ(itens(50, "PRECO"), "20.00/10.00/10.00");
    EXPECT_EQ(itens(50, "TOTAL"), "20.00/20.00/30.00");
    EXPECT_EQ(itens(50, "CST"), "000/000/000");
    EXPECT_EQ(itens(50, "ALIQ_ICMS"), "18.0000/18.0000/18.0000");
    // Taking the text from the second part onwards leaves the first item's description out of this
    // check.
    EXPECT_EQ(itens(50, "DESCRICAO_PROD").section(QLatin1Char('/'), 1), "PRODUTO 4/PRODUTO 5");
    EXPECT_EQ(cabecalho(50, "TOTAL"), "70.00");
    EXPECT_EQ(cabecalho(50, "SUBTOTAL"), "70.00");
    EXPECT_EQ(cabecalho(50, "SERIE"), "1");
    EXPECT_EQ(cabecalho(50, "DATA_EMISSAO"), "2026-12-01");
    EXPECT_TRUE(cabecalho(50, "HORA_EMISSAO").startsWith(QStringLiteral("10:00:00")))
        << "the moment of issue, not midnight: " << cabecalho(50, "HORA_EMISSAO").toStdString();
    // With header and items both at 70.00, the receipt is no longer divergent.
    EXPECT_TRUE(d.divergentes(1, QDate(2026, 12, 1), Hoje).isEmpty());
}

TEST_F(DocumentosNFCeTest, CorrectionTextsOfTheCompanysReceiptLatestFirst) {
    nfce(60, 600, "K60", "1.00");
    exec("INSERT INTO NFCE_CARTA (CODIGO, FK_NFCE, SEQUENCIA, FK_EMPRESA, DATA, CORRECAO) VALUES (1, 60, 1, "
         "1, "
         "'2026-12-10', 'PRIMEIRA')");
    exec("INSERT INTO NFCE_CARTA (CODIGO, FK_NFCE, SEQUENCIA, FK_EMPRESA, DATA, CORRECAO) VALUES (2, 60, 2, "
         "1, "
         "'2026-12-11', 'SEGUNDA')");
    DocumentosNFCe d(conexao());
    // Letter 2 was entered last and must come first. The lookup takes receipt and company
    // together, so company 2 gets an empty list for the same receipt.
    const QList<CartaNFCe> c = d.cartas(60, 1);
    ASSERT_EQ(c.size(), 2);
    EXPECT_EQ(c[0].sequencia, 2);
    EXPECT_EQ(c[0].correcao, QStringLiteral("SEGUNDA"));
    EXPECT_EQ(c[1].data, QDate(2026, 12, 10));
    EXPECT_TRUE(d.cartas(60, 2).isEmpty());
}

// Each stored letter names one state and back, with the list's text; any other text none.
TEST(EstadoNFCeTest, LetrasGravadas) {
    using E = EstadoNFCe;
    const std::tuple<const char*, E, const char*> casos[] = {
        {"G", E::Gravado, "GRAVADO"},        {"T", E::Transmitido, "TRANSMITIDO"},
        {"O", E::Contingencia, "OFF Line"},  {"D", E::Duplicidade, "DUPLICIDADE"},
        {"C", E::Cancelado, "CANCELADO"},    {"X", E::Denegado, "DENEGADO"},
        {"I", E::Inutilizado, "INUTILIZADO"}};
    for (const auto& [letra, estado, texto] : casos) {
        // Letter to state and state to letter are checked on the same entry, so a pair swapped in
        // one direction alone is caught.
        EXPECT_EQ(E::daLetra(QLatin1String(letra)), estado) << letra;
        EXPECT_EQ(estado.letra(), QLatin1String(letra));
        EXPECT_EQ(textoSituacaoNFCe(estado.letra()), QString::fromUtf8(texto));
    }
    // The match is exact: lower case is refused, and so is a text that merely begins with a valid
    // letter, such as TT.
    for (const char* outra : {"", "A", "t", "TT", "1"})
        EXPECT_FALSE(E::daLetra(QLatin1String(outra))) << outra;
}

// Every move a receipt may make: the table lists the allowed ones, all others are refused; the pending states
// are the ones not cancelled from the list.
TEST(EstadoNFCeTest, MudancasPermitidas) {
    using E = EstadoNFCe;
    // This list and the table below are kept by hand. A new state has to be added to both, or its
    // moves go untested.
    const std::vector<E> todos = {E::Gravado,   E::Transmitido, E::Contingencia, E::Duplicidade,
                                  E::Cancelado, E::Denegado,    E::Inutilizado};
    // Each entry gives a state and where it may go. Off-line receipts may be cancelled but not
    // voided, while duplicates may be voided but not cancelled; a transmitted one can just be
    // cancelled. Cancelled, denied and voided are final, so their lists are empty.
    const std::vector<std::pair<E, std::vector<E>>> permitidas = {
        {E::Gravado,
         {E::Transmitido, E::Contingencia, E::Duplicidade, E::Cancelado, E::Denegado, E::Inutilizado}},
        {E::Contingencia, {E::Transmitido, E::Duplicidade, E::Cancelado, E::Denegado}},
        {E::Duplicidade, {E::Transmitido, E::Inutilizado}},
        {E::Transmitido, {E::Cancelado}},
        {E::Cancelado, {}},
        {E::Denegado, {}},
        {E::Inutilizado, {}}};
    // Tries all 49 pairs, including each state with itself. No list names its own state, so
    // staying put counts as a refused move.
    for (const auto& [de, destinos] : permitidas)
        for (E para : todos)
            EXPECT_EQ(de.podeIrPara(para),
                      std::find(destinos.begin(), destinos.end(), para) != destinos.end())
                << de.letra().toStdString() << " -> " << para.letra().toStdString();
    // Pending does not follow from the table: Gravado and Contingencia count as pending although
    // both may move to Cancelado, so the two rules are checked apart.
    for (E e : todos)
        EXPECT_EQ(e.pendente(), e == E::Gravado || e == E::Contingencia || e == E::Duplicidade)
            << e.letra().toStdString();
}

} // namespace
} // namespace ortaga::test
