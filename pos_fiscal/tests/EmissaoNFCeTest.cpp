/*
 * Drives the issue, the recovery and the resending of an NFC-e against a local HTTPS server that
 * answers with prepared XML files. A test names the answers through servicos, which writes the ini
 * the component is configured from, and then runs transmitir for the till or enviar for the back
 * office. The results are read from several sides: the returned outcome, the receipt and sale
 * rows, the messages gathered in vistos, the request files the server leaves and the text sent to
 * the printer file. The services must be set before the issue they are meant for, and SetUp leaves
 * an authorising answer in place. TransmissaoTest builds on the same sale, and two tests let a
 * child process die in the middle of an issue to see what the database still holds.
 */
#include "EmissaoNFCe.h"
#include "EmissaoTeste.h"
#include "ReciboTeste.h"
#include "RegistrosPAF.h"
#include "Segredos.h"
#include "ServidorHttps.h"
#include "TelasFiscaisPDV.h"
#include "TransmissaoNFCe.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

using namespace ortaga;
using namespace ortaga::pos_fiscal;

namespace ortaga::test {
namespace {

// The issue of a 3-item sale of 70.00 against the local SEFAZ, printing to a file.
class EmissaoTest : public ReciboTest {
protected:
    // TransmissaoTest inherits this function, so GoogleTest runs it for both suites. The null
    // check makes the second run keep the server that is already up.
    static void SetUpTestSuite() {
        if (!s_servidor)
            s_servidor =
                new ServidorHttps(QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/data/respostas"), pedidos().path());
    }
    // The server is given this path once, when it is created, so the folder has to keep the same
    // path for the whole run. The function-local static creates it on first use.
    static QTemporaryDir& pedidos() {
        static QTemporaryDir d;
        return d;
    }
    static inline ServidorHttps* s_servidor = nullptr;

    void SetUp() override {
        ReciboTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone; without this check
        // the statements below would run on a database that may not be there.
        if (HasFatalFailure())
            return;
        // Request files are counted per test, so what an earlier test left has to go. The folder
        // is made again under the same path because the server still writes there.
        QDir(pedidos().path()).removeRecursively();
        QDir().mkpath(pedidos().path());
        exec("UPDATE EMPRESA SET CNPJ = '11222333000181', IE = '110042490114', ID_UF = 35, ID_CIDADE = "
             "3550308, "
             "CIDADE = 'SAO PAULO', UF = 'SP', NUMERO = '10', EXIBE_ESTOQUE_FISCAL = 'S'");
        exec("UPDATE VENDAS_PARAMETROS SET AMBIENTE = 1, CLIENTE_PADRAO = 1");
        // The three products start with a fiscal stock of 10. The sale takes 1, 2 and 3 of them,
        // which is why the authorised receipt leaves 9, 8 and 7.
        exec("UPDATE PRODUTO SET NCM = '10063021', CFOP = '5102', CSTICMS = '000', CSTS = '01', ALIQ_ICM = "
             "18, "
             "ALIQ_PIS = 1.65, ALIQ_COF = 7.6, UNIDADE = 'UN', QTD_FISCAL = 10 WHERE CODIGO IN (1, 4, 5)");
        // The "file:" prefix sends the printout to the file that danfes reads, so the copies can
        // be counted without a printer.
        exec("UPDATE VENDAS_TERMINAIS SET MODELO = 'EPSON', PORTA = :P, COLUNAS = 48 WHERE NOME = 'CAIXA01'",
             {{":P", QStringLiteral("file:") + impresso()}});
        exec(
            "INSERT INTO FORMA_PAGAMENTO (CODIGO, DESCRICAO, TIPO, ATIVO) VALUES (91, 'DINHEIRO', 'D', 'S')");
        // The amounts have to agree: 1 x 20, 2 x 10 and 3 x 10 give 20 + 20 + 30 = 70, the same as
        // the sale total, the cash field and the payment row. SITUACAO 'X' is the open state here;
        // the tests expect 'F' once the sale is closed.
        vendaCom(1, "70");
        exec("UPDATE VENDAS_MASTER SET DINHEIRO = 70, ID_CLIENTE = 1, SITUACAO = 'X' WHERE CODIGO = 1");
        linha(1, 1, 1, "1", "20", "20");
        linha(2, 1, 4, "2", "10", "20");
        linha(3, 1, 5, "3", "10", "30");
        exec("INSERT INTO VENDAS_FPG (CODIGO, VENDAS_MASTER, ID_FORMA, VALOR) VALUES (1, 1, 91, 70)");
        servicos(QStringLiteral("aut-100.xml"));
    }

    QString impresso() const { return m_pasta.filePath(QStringLiteral("impressora.prn")); }
    QString ini() const { return m_pasta.filePath(QStringLiteral("servicos.ini")); }
    // Rewrites the whole ini, so a call replaces both addresses. The query defaults to an answer
    // that doesn't know the key; a test that wants a document confirmed by query has to name
    // another file, such as sit-aut.xml.
    void servicos(const QString& autorizacao,
                  const QString& consulta = QStringLiteral("sit-nao-consta.xml")) {
        gravarServicos(ini(), s_servidor->url("/respostas/") + autorizacao,
                       s_servidor->url("/respostas/") + consulta);
    }
    // A port where nothing listens: the authority can't be reached.
    void semSefaz() {
        gravarServicos(ini(), QStringLiteral("https://127.0.0.1:1/nfce"),
                       QStringLiteral("https://127.0.0.1:1/c"));
    }
    // The server leaves one file per request, named after the answer plus a running number: the
    // second request for aut-539.xml is aut-539.xml.2. The dot in the pattern keeps similar names
    // apart, so "aut-100.xml" doesn't count requests for "aut-100-outra.xml".
    int pedidosDe(const QString& nome) const {
        return int(QDir(pedidos().path()).entryList({nome + QStringLiteral(".*")}, QDir::Files).size());
    }
    // How many receipts the printer file holds (each DANFE ends with the paper cut).
    int danfes() const {
        QFile f(impresso());
        // Nothing printed yet means there is no file, which counts as zero receipts; the rejection
        // test relies on this.
        if (!f.open(QIODevice::ReadOnly))
            return 0;
        // The text stops just before the accented letter, so the count doesn't depend on how the
        // printer encoding writes it.
        return int(f.readAll().count("Documento Auxiliar da Nota Fiscal de Consumidor Eletr"));
    }

    // Builds an issue whose windows are replaced by recorders: messages go to vistos with a prefix
    // for their kind, and the stock window and the printed order are counted. The caller owns dm
    // and has to keep it alive until the issue is finished.
    std::unique_ptr<EmissaoNFCe> emissao(TdmNFe& dm) {
        ParametrosEmissao p;
        p.empresa = 1;
        p.terminal = QStringLiteral("CAIXA01");
        p.usuario = QStringLiteral("CAIXA");
        p.turno.usuario = 3;
        p.instalacao = instalacaoTeste();
        InterfaceEmissao ui;
        ui.informar = [this](const QString& m) { vistos << QStringLiteral("info:") + m; };
        ui.avisar = [this](const QString& m) { vistos << QStringLiteral("aviso:") + m; };
        ui.erro = [this](const QString& m) { vistos << QStringLiteral("erro:") + m; };
        ui.estoqueInsuficiente = [this](int venda) {
            ++substituicoes;
            if (conexao().emTransacao())
                dentroDeTransacao << QStringLiteral("janela de estoque");
            return substituirSemEstoque(conexao(), venda) > 0;
        };
        ui.imprimirPedido = [this](int) { ++pedidosImpressos; };
        auto e = std::make_unique<EmissaoNFCe>(conexao(), dm, sessao, p, ui);
        // Neither a cashier's window nor an answer of the authority comes inside a transaction.
        e->aoPasso = [this](PassoEmissao) {
            if (conexao().emTransacao())
                dentroDeTransacao << QStringLiteral("resposta");
        };
        // The path is copied into the callback, so configuring the component later needs nothing
        // from the fixture.
        const QString arquivo = ini();
        e->configurarComponente = [arquivo](fiscal::nfe::TOrtaNFe& nfe) {
            configurarComponenteTeste(nfe, arquivo);
        };
        return e;
    }
    // Makes a new TdmNFe and a new EmissaoNFCe on each call. A second call in the same test
    // therefore knows the first one only through the database, like a later F4 at the till.
    ResultadoEmissao transmitir() {
        TdmNFe dm(conexao(), 1);
        return emissao(dm)->Transmitir(1);
    }

    // dentroDeTransacao collects the places where a window or a step came while a transaction was
    // open; a test that checks it expects it to stay empty. GoogleTest creates a new fixture
    // object per test, so these lists, the counters and the folder with the ini and the printer
    // file start fresh.
    QStringList vistos, dentroDeTransacao;
    int substituicoes = 0, pedidosImpressos = 0;
    QTemporaryDir m_pasta;
};

// Follows the normal path to its end: the receipt row goes to 'T' with protocol and processed XML,
// the sale goes to 'F' and takes the receipt number in NECF, the stock drops by the quantities
// sold and one copy is printed.
TEST_F(EmissaoTest, AuthorisedReceiptClosesTheSaleMovesFiscalStockAndPrintsOnce) {
    const ResultadoEmissao r = transmitir();
    ASSERT_EQ(r.desfecho, Desfecho::Transmitida) << vistos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(r.finalizou);
    EXPECT_EQ(cabecalho(r.recibo, "SITUACAO"), "T");
    EXPECT_EQ(cabecalho(r.recibo, "TIPO_EMISSAO"), "1");
    EXPECT_EQ(cabecalho(r.recibo, "PROTOCOLO"), "135260000000101");
    EXPECT_EQ(cabecalho(r.recibo, "CSTAT"), "100");
    EXPECT_EQ(cabecalho(r.recibo, "CHAVE"), r.chave);
    EXPECT_TRUE(cabecalho(r.recibo, "XML").contains(QLatin1String("<nfeProc")));
    EXPECT_EQ(campo(1, "SITUACAO"), "F");
    EXPECT_EQ(campo(1, "FLAG_NFCE"), "S");
    EXPECT_EQ(campo(1, "NECF"), cabecalho(r.recibo, "NUMERO"));
    EXPECT_EQ(
        texto("SELECT LIST(QTD_FISCAL, '/') FROM (SELECT QTD_FISCAL FROM PRODUTO WHERE CODIGO IN (1, 4, 5) "
              "ORDER BY CODIGO)"),
        "9.0000/8.0000/7.0000");
    EXPECT_EQ(danfes(), 1);
    EXPECT_TRUE(
        vistos.contains(QStringLiteral("aviso:EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL\r\nEntre "
                                       "em contato com o suporte técnico")));

    // A second F4 on the same sale sends nothing.
    const ResultadoEmissao de_novo = transmitir();
    EXPECT_EQ(de_novo.desfecho, Desfecho::Transmitida);
    // The services still point to the authorising answer, so a second send would succeed and show
    // up here as 2. The outcome of the repeated call has to come from what is stored.
    EXPECT_EQ(pedidosDe(QStringLiteral("aut-100.xml")), 1);
    EXPECT_TRUE(dentroDeTransacao.isEmpty()) << dentroDeTransacao.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(conexao().emTransacao());
}

// Only a failure to reach the authority leads to contingency; the off-line document carries its own key.
TEST_F(EmissaoTest, UnreachableAuthorityIssuesOffLineUnderANewKeyWithTwoCopies) {
    semSefaz();
    const ResultadoEmissao r = transmitir();
    ASSERT_EQ(r.desfecho, Desfecho::Contingencia) << vistos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(cabecalho(r.recibo, "SITUACAO"), "O");
    EXPECT_EQ(cabecalho(r.recibo, "TIPO_EMISSAO"), "9");
    EXPECT_EQ(cabecalho(r.recibo, "XJUST"), "Problema de conexão com a Internet");
    const QString chave = cabecalho(r.recibo, "CHAVE");
    // Positions count from 0 in the 44-digit key: the document number takes 25 to 33 and the
    // emission type is the digit at 34. A key kept from the normal attempt would show 1 here.
    EXPECT_EQ(chave.mid(34, 1), "9") << "the emission type inside the key";
    const QString xml = cabecalho(r.recibo, "XML");
    // The row, the Id and the tpEmis inside the signed XML have to tell the same story. Changing
    // the row to off-line without building and signing the document again would leave them apart.
    EXPECT_TRUE(xml.contains(QStringLiteral("Id=\"NFe") + chave));
    EXPECT_TRUE(xml.contains(QLatin1String("<tpEmis>9</tpEmis>")));
    EXPECT_TRUE(xml.contains(QLatin1String("<Signature")));
    EXPECT_EQ(campo(1, "SITUACAO"), "F");
    EXPECT_EQ(danfes(), 2);
    EXPECT_TRUE(vistos.first().startsWith(QStringLiteral("aviso:Falha na conexão com o servidor da SEFAZ!")));
}

// The connection drops after the authority took the document: it is asked for by key and stored as
// authorised, never issued again off-line under another key.
TEST_F(EmissaoTest, LostAnswerIsAskedForByKeyBeforeAnyContingency) {
    servicos(QStringLiteral("aut-cai.xml"), QStringLiteral("sit-aut.xml"));
    const ResultadoEmissao r = transmitir();
    ASSERT_EQ(r.desfecho, Desfecho::Transmitida) << vistos.join(QLatin1Char('|')).toStdString();
    // Type 1 proves that the document first sent is the one that was stored; a switch to
    // contingency would have left 9.
    EXPECT_EQ(cabecalho(r.recibo, "TIPO_EMISSAO"), "1");
    EXPECT_EQ(pedidosDe(QStringLiteral("aut-cai.xml")), 1);
    EXPECT_EQ(pedidosDe(QStringLiteral("sit-aut.xml")), 1);
    EXPECT_EQ(danfes(), 1);
}

// The authority refuses with 204, duplicate, but the query by key finds this very document
// authorised, so the sale is closed as usual. The same 204 with the default query, which doesn't
// know the key, ends as a rejection in the next test.
TEST_F(EmissaoTest, DuplicateConfirmedByTheQueryIsStoredAsAuthorised) {
    servicos(QStringLiteral("aut-204.xml"), QStringLiteral("sit-aut.xml"));
    const ResultadoEmissao r = transmitir();
    ASSERT_EQ(r.desfecho, Desfecho::Transmitida) << vistos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(cabecalho(r.recibo, "SITUACAO"), "T");
    EXPECT_EQ(campo(1, "SITUACAO"), "F");
    EXPECT_EQ(pedidosDe(QStringLiteral("sit-aut.xml")), 1);
}

// A refusal (schema, duplicate the query does not confirm) is shown and leaves the sale open, never in
// contingency; the next issue builds the document again.
TEST_F(EmissaoTest, RejectionIsShownAndKeepsTheSaleOpen) {
    struct Caso {
        const char* autorizacao;
        const char* mostrado;
    };
    // The first case is refused outright; the second goes through the query, whose default answer
    // doesn't confirm the document. The two headings differ in spelling, "NFC-e" and "NFCe", and
    // are compared as they stand, so they can't be merged into one constant.
    for (const Caso& c :
         {Caso{"aut-225.xml", "erro:Erro ao enviar a NFC-e!\r\nRejeição: Falha no Schema XML"},
          Caso{"aut-204.xml", "erro:Erro ao enviar a NFCe!\r\nRejeição: Duplicidade de NF-e"}}) {
        SCOPED_TRACE(c.autorizacao);
        // Cleared so that last() below can't pick up a message from the previous case.
        vistos.clear();
        servicos(QLatin1String(c.autorizacao));
        const ResultadoEmissao r = transmitir();
        EXPECT_EQ(r.desfecho, Desfecho::Rejeitada);
        EXPECT_FALSE(r.finalizou);
        ASSERT_FALSE(vistos.isEmpty());
        EXPECT_TRUE(vistos.last().startsWith(QString::fromUtf8(c.mostrado))) << vistos.last().toStdString();
        EXPECT_EQ(campo(1, "SITUACAO"), "X");
        EXPECT_EQ(cabecalho(r.recibo, "SITUACAO"), "O");
        // A contingency receipt has SITUACAO 'O' as well, so the status alone wouldn't show the
        // difference; the emission type does.
        EXPECT_NE(cabecalho(r.recibo, "TIPO_EMISSAO"), "9");
        EXPECT_EQ(danfes(), 0);
    }
    // The refused receipt row is still there, so this also shows that a sale can be issued again
    // over the leftovers of a rejection.
    servicos(QStringLiteral("aut-100.xml"));
    EXPECT_EQ(transmitir().desfecho, Desfecho::Transmitida);
    EXPECT_EQ(campo(1, "SITUACAO"), "F");
}

// Every denial the authority registers keeps the document it denied: key, signed XML and the protocol of
// the denial; the sale is closed and a second F4 sends nothing.
TEST_F(EmissaoTest, DeniedReceiptKeepsItsKeyXmlAndProtocol) {
    for (const char* resposta : {"aut-110.xml", "aut-301.xml", "aut-302.xml"}) {
        SCOPED_TRACE(resposta);
        // A denial closes the sale and leaves a receipt that blocks another send. Both are undone
        // here, and the request folder is emptied, so that the next answer starts from an open
        // sale with no receipt.
        exec("DELETE FROM NFCE_MASTER");
        exec("UPDATE VENDAS_MASTER SET SITUACAO = 'X' WHERE CODIGO = 1");
        QDir(pedidos().path()).removeRecursively();
        QDir().mkpath(pedidos().path());
        servicos(QLatin1String(resposta));
        const ResultadoEmissao r = transmitir();
        ASSERT_EQ(r.desfecho, Desfecho::Denegada) << vistos.join(QLatin1Char('|')).toStdString();
        // Takes the status code out of the file name: "aut-301.xml" gives "301". The expected
        // protocol is built from it further down: 13526000000, then 301, then 9 gives
        // 135260000003019.
        const QString codigo = QString::fromLatin1(resposta).mid(4, 3);
        EXPECT_EQ(cabecalho(r.recibo, "SITUACAO"), "X");
        EXPECT_EQ(cabecalho(r.recibo, "CSTAT"), codigo);
        EXPECT_EQ(cabecalho(r.recibo, "PROTOCOLO"), QStringLiteral("13526000000%1").arg(codigo) + "9");
        const QString chave = cabecalho(r.recibo, "CHAVE");
        EXPECT_EQ(chave.size(), 44);
        EXPECT_TRUE(cabecalho(r.recibo, "XML").contains(QStringLiteral("Id=\"NFe") + chave));
        EXPECT_EQ(campo(1, "SITUACAO"), "F");
        // The services still give the same denial, so the outcome alone proves little; the count
        // of one request in the next check shows that the stored denial was used.
        EXPECT_EQ(transmitir().desfecho, Desfecho::Denegada);
        EXPECT_EQ(pedidosDe(QLatin1String(resposta)), 1) << "a denied document is never sent again";
    }
}

// An answer about another access key settles nothing about this document: it is neither authorised nor
// denied, its key stays for the query by key and the sale stays open.
TEST_F(EmissaoTest, AnswerNamingAnotherKeyIsNeverStoredAsTheOutcome) {
    // The sale isn't reopened between the two answers because it has to stay open by itself. The
    // receipt is deleted, since a stored key would turn the next issue into a query instead of a
    // send.
    for (const char* resposta : {"aut-100-outra.xml", "aut-301-outra.xml"}) {
        SCOPED_TRACE(resposta);
        exec("DELETE FROM NFCE_MASTER");
        servicos(QLatin1String(resposta));
        const ResultadoEmissao r = transmitir();
        EXPECT_EQ(r.desfecho, Desfecho::Pendente) << vistos.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(cabecalho(r.recibo, "SITUACAO"), "O");
        EXPECT_EQ(cabecalho(r.recibo, "PROTOCOLO"), "nulo");
        EXPECT_NE(cabecalho(r.recibo, "CHAVE"), "nulo");
        EXPECT_NE(cabecalho(r.recibo, "TIPO_EMISSAO"), "9") << "no off-line twin either";
        EXPECT_EQ(campo(1, "SITUACAO"), "X");
        EXPECT_TRUE(vistos.last().contains(QStringLiteral("outra chave de acesso")))
            << vistos.last().toStdString();
    }
    // The next F4 asks by key; an answer about another key there is no authorisation either.
    servicos(QStringLiteral("aut-100.xml"), QStringLiteral("sit-outra.xml"));
    const ResultadoEmissao r = transmitir();
    EXPECT_EQ(r.desfecho, Desfecho::Pendente);
    EXPECT_EQ(cabecalho(r.recibo, "SITUACAO"), "O");
    EXPECT_EQ(pedidosDe(QStringLiteral("sit-outra.xml")), 1);
    EXPECT_EQ(pedidosDe(QStringLiteral("aut-100.xml")), 0)
        << "nothing is sent again while the key is unsettled";
    EXPECT_EQ(campo(1, "SITUACAO"), "X");
}

// The number of the first send is refused as voided, so the issue takes the next one, builds the
// document again and sends it to the same address. Two requests are expected, and the new number
// has to reach the receipt row, the key and the sale.
TEST_F(EmissaoTest, VoidedNumberIsRenumberedAndSentAgain) {
    servicos(QStringLiteral("aut-206.xml"));
    const ResultadoEmissao r = transmitir();
    ASSERT_EQ(r.desfecho, Desfecho::Transmitida) << vistos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(pedidosDe(QStringLiteral("aut-206.xml")), 2);
    EXPECT_EQ(cabecalho(r.recibo, "NUMERO"), "501");
    // The number fills nine digits of the key from position 25, padded with zeros, so 501 reads
    // 000000501.
    EXPECT_EQ(r.chave.mid(25, 9), "000000501");
    EXPECT_EQ(campo(1, "NECF"), "501");
    EXPECT_EQ(campo(1, "SITUACAO"), "F");
}

TEST_F(EmissaoTest, ShortFiscalStockOpensTheSubstitutionAndPrintsTheOrder) {
    exec("UPDATE PRODUTO SET QTD_FISCAL = 0 WHERE CODIGO = 5");
    exec("UPDATE PRODUTO SET QTD_FISCAL = 50 WHERE CODIGO = 4");
    const ResultadoEmissao r = transmitir();
    ASSERT_EQ(r.desfecho, Desfecho::Transmitida) << vistos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(substituicoes, 1);
    EXPECT_EQ(texto("SELECT ID_PRODUTO_SIMILAR FROM VENDAS_DETALHE WHERE CODIGO = 3"), "4");
    EXPECT_EQ(pedidosImpressos, 1);
    EXPECT_TRUE(dentroDeTransacao.isEmpty()) << dentroDeTransacao.join(QLatin1Char('|')).toStdString();

    // Without any product to stand in, nothing is issued and the sale stays open.
    exec("UPDATE PRODUTO SET QTD_FISCAL = 0");
    exec("UPDATE VENDAS_DETALHE SET ID_PRODUTO_SIMILAR = NULL");
    vendaCom(2, "10");
    exec("UPDATE VENDAS_MASTER SET SITUACAO = 'X' WHERE CODIGO = 2");
    linha(4, 2, 1, "1", "10", "10");
    EXPECT_THROW(substituirSemEstoque(conexao(), 2), Erro);
    TdmNFe dm(conexao(), 1);
    // transmitir is tied to sale 1, so the issue of sale 2 is built by hand here.
    auto e = emissao(dm);
    vistos.clear();
    EXPECT_THROW(e->Transmitir(2), Erro);
    EXPECT_EQ(campo(2, "SITUACAO"), "X");
    EXPECT_FALSE(conexao().emTransacao()) << "a failed issue leaves no transaction open";
}

// The process dies between the authority's answer and the store: the next start finds the receipt by its
// stored key, records the authorisation and closes the sale, without a second send.
TEST_F(EmissaoTest, KilledAfterTheAnswerIsRecoveredByQueryAtTheNextStart) {
    // The child opens the same database file and uses the same ini, so its request reaches this
    // test's server and its committed rows can be read here.
    QProcess filho;
    filho.start(QStringLiteral(ORTAGA_EMISSAO_FILHO), {caminhoBanco(), QStringLiteral("1"), ini()});
    ASSERT_TRUE(filho.waitForFinished(60000));
    // A killed process is reported as CrashExit. If the child had stopped early with exit code 1
    // or 2, this would fail and show its error text, rather than letting the checks below run on a
    // sale that was never sent.
    ASSERT_EQ(filho.exitStatus(), QProcess::CrashExit) << filho.readAllStandardError().toStdString();
    EXPECT_EQ(pedidosDe(QStringLiteral("aut-100.xml")), 1);

    const int recibo = texto("SELECT CODIGO FROM NFCE_MASTER WHERE FK_VENDA = 1").toInt();
    // The child died right after the answer and still the key is in the row, so it was committed
    // before the document went out. The recovery depends on that order: without a stored key there
    // would be nothing to ask the authority for.
    EXPECT_NE(cabecalho(recibo, "CHAVE"), "nulo");
    EXPECT_EQ(cabecalho(recibo, "SITUACAO"), "O");
    EXPECT_EQ(campo(1, "SITUACAO"), "X");

    servicos(QStringLiteral("aut-100.xml"), QStringLiteral("sit-aut.xml"));
    TdmNFe dm(conexao(), 1);
    // The return value is the number of receipts settled: one now, and zero on the second call
    // below, because a receipt in 'T' is no longer pending.
    EXPECT_EQ(emissao(dm)->RecuperaPendentes(), 1);
    EXPECT_EQ(cabecalho(recibo, "SITUACAO"), "T");
    EXPECT_EQ(campo(1, "SITUACAO"), "F");
    EXPECT_EQ(pedidosDe(QStringLiteral("aut-100.xml")), 1) << "never a second authorisation";
    EXPECT_EQ(pedidosDe(QStringLiteral("sit-aut.xml")), 1);
    // Nothing left to recover.
    EXPECT_EQ(emissao(dm)->RecuperaPendentes(), 0);
}

// F4 again after a send cut short: the stored key is asked for; the authority does not have it, so the
// receipt goes again, once.
TEST_F(EmissaoTest, SecondIssueAfterACutShortSendAsksByKeyFirst) {
    QProcess filho;
    servicos(QStringLiteral("aut-cai.xml"));
    filho.start(QStringLiteral(ORTAGA_EMISSAO_FILHO), {caminhoBanco(), QStringLiteral("1"), ini()});
    ASSERT_TRUE(filho.waitForFinished(60000));
    ASSERT_EQ(filho.exitStatus(), QProcess::CrashExit) << filho.readAllStandardError().toStdString();
    const int recibo = texto("SELECT CODIGO FROM NFCE_MASTER WHERE FK_VENDA = 1").toInt();
    // An ASSERT, because without a stored key the next issue would simply send and the rest of the
    // test would prove nothing about the query.
    ASSERT_NE(cabecalho(recibo, "CHAVE"), "nulo");

    servicos(QStringLiteral("aut-100.xml"), QStringLiteral("sit-nao-consta.xml"));
    const ResultadoEmissao r = transmitir();
    ASSERT_EQ(r.desfecho, Desfecho::Transmitida) << vistos.join(QLatin1Char('|')).toStdString();
    // One query and one send: the query has to say that the key is unknown before the receipt goes
    // out again. The send cut short was made to another file name, so it isn't counted here.
    EXPECT_EQ(pedidosDe(QStringLiteral("sit-nao-consta.xml")), 1);
    EXPECT_EQ(pedidosDe(QStringLiteral("aut-100.xml")), 1);
    EXPECT_EQ(campo(1, "SITUACAO"), "F");
    EXPECT_TRUE(dentroDeTransacao.isEmpty()) << dentroDeTransacao.join(QLatin1Char('|')).toStdString();
}

// Needs no database or server, so it is a plain TEST. The connection cases are recognised from the
// message text even when semResposta is false, in Portuguese as well as in English, while a
// rejection text gives false. Taking a rejection for a lost connection would issue off-line a
// document the authority had refused.
TEST(FalhaDeConexao, OnlyTransportFailuresLeadToContingency) {
    struct Caso {
        const char* mensagem;
        bool semResposta, falha;
    };
    for (const Caso& c : {Caso{"Rejeição: Falha no Schema XML", false, false},
                          Caso{"Erro Interno: 7\r\nErro HTTP: 0\r\n", true, true},
                          Caso{"Erro Interno: 12029", false, true}, Caso{"Connection timed out", false, true},
                          Caso{"o tempo limite da operação foi atingido", false, true},
                          Caso{"Rejeição: Duplicidade", false, false}})
        EXPECT_EQ(falhaDeConexao(QString::fromUtf8(c.mensagem), c.semResposta), c.falha) << c.mensagem;
}

// The back office sends stored receipts again: an off-line one as it was signed, a saved one filled from its
// rows; the answer decides the status, and the fiscal stock leaves once.
class TransmissaoTest : public EmissaoTest {
protected:
    void SetUp() override {
        EmissaoTest::SetUp();
        if (HasFatalFailure())
            return;
        // The IBPT row has the same NCM that EmissaoTest::SetUp gives the products. The resend of
        // a saved receipt looks it up, and the last part of RejectionKeepsTheStatusWithTheAnswer
        // shows what happens when it is missing.
        exec("INSERT INTO IBPT (CODIGO, NACIONALFEDERAL, IMPORTADOSFEDERAL, ESTADUAL, MUNICIPAL) VALUES "
             "('10063021', '10', '12', '18', '0')");
        sessao.empresa = 1;
        sessao.usuario = 3;
        sessao.login = QStringLiteral("CAIXA");
    }
    // Plays the back office: a new object per call, working from the receipt's code instead of the
    // sale's. Messages come back in the result, so vistos holds nothing from it.
    ResultadoTransmissao enviar(int recibo) {
        TdmNFe dm(conexao(), 1);
        TransmissaoNFCe t(conexao(), dm, sessao, QStringLiteral("CAIXA01"), instalacaoTeste());
        const QString arquivo = ini();
        t.configurarComponente = [arquivo](fiscal::nfe::TOrtaNFe& nfe) {
            configurarComponenteTeste(nfe, arquivo);
        };
        return t.Transmitir(recibo);
    }
    // A record of sale 1 saved but never sent.
    int gravado() {
        // The receipt is built from the sale and its status then set to 'G' by hand. The tests
        // compare with that 'G' to see whether an answer moved the status.
        const int r = construir(1);
        exec("UPDATE NFCE_MASTER SET SITUACAO = 'G' WHERE CODIGO = :C", {{":C", r}});
        return r;
    }
    QString estoqueFiscal() {
        return texto(
            "SELECT LIST(QTD_FISCAL, '/') FROM (SELECT QTD_FISCAL FROM PRODUTO WHERE CODIGO IN (1, 4, 5) "
            "ORDER BY CODIGO)");
    }
};

TEST_F(TransmissaoTest, OffLineReceiptIsSentAsSignedAndItsStockLeavesOnce) {
    semSefaz();
    const ResultadoEmissao e = transmitir();
    ASSERT_EQ(e.desfecho, Desfecho::Contingencia) << vistos.join(QLatin1Char('|')).toStdString();
    const QString chave = cabecalho(e.recibo, "CHAVE");
    // Taken after the off-line issue and compared after the send: the fiscal stock of a
    // contingency receipt leaves when the authority accepts it, not when the consumer gets the
    // paper.
    const QString estoqueAntes = estoqueFiscal();

    servicos(QStringLiteral("aut-100.xml"));
    const ResultadoTransmissao r = enviar(e.recibo);
    ASSERT_EQ(r.desfecho, DesfechoTransmissao::Transmitida) << r.mensagem.toStdString();
    EXPECT_EQ(cabecalho(e.recibo, "SITUACAO"), "T");
    EXPECT_EQ(cabecalho(e.recibo, "CHAVE"), chave) << "the key handed to the consumer";
    EXPECT_EQ(cabecalho(e.recibo, "PROTOCOLO"), "135260000000101");
    EXPECT_NE(estoqueFiscal(), estoqueAntes);
    const QString estoqueDepois = estoqueFiscal();
    EXPECT_EQ(enviar(e.recibo).desfecho, DesfechoTransmissao::Ignorada) << "an authorised one is not sent";
    EXPECT_EQ(estoqueFiscal(), estoqueDepois) << "the stock left once";
}

TEST_F(TransmissaoTest, AnswerDecidesTheStatus) {
    const int recibo = gravado();
    servicos(QStringLiteral("aut-563.xml"));
    ResultadoTransmissao r = enviar(recibo);
    EXPECT_EQ(r.desfecho, DesfechoTransmissao::Inutilizada) << r.mensagem.toStdString();
    EXPECT_EQ(cabecalho(recibo, "SITUACAO"), "D") << "a voided number is a duplicate to renumber, not \"I\"";
    EXPECT_EQ(cabecalho(recibo, "CSTAT"), "563");

    // Duplicate under another key: the authority does not have this one, so it takes the next number.
    const QString numero = cabecalho(recibo, "NUMERO");
    // The default query answer doesn't know this key, and that settles the doubt: the number
    // belongs to another document, so this one moves on by one. The row is in 'D' from the step
    // before, which shows that this status can still be sent.
    servicos(QStringLiteral("aut-539.xml"));
    r = enviar(recibo);
    EXPECT_EQ(r.desfecho, DesfechoTransmissao::Transmitida) << r.mensagem.toStdString();
    EXPECT_EQ(cabecalho(recibo, "SITUACAO"), "T");
    EXPECT_EQ(cabecalho(recibo, "NUMERO").toInt(), numero.toInt() + 1);
    // Renumbering builds the document again but must not repeat or lose its lines: still items 1,
    // 2 and 3.
    EXPECT_EQ(itens(recibo, "ITEM"), "1/2/3");
}

// 233 and 234 are rejections in this layout (the recipient's registration), not denials: the status stays.
// The denials of the sale are the document screen's as well.
TEST_F(TransmissaoTest, DenialSetIsTheSalesAnd233IsARejection) {
    const int recibo = gravado();
    servicos(QStringLiteral("aut-233.xml"));
    ResultadoTransmissao r = enviar(recibo);
    EXPECT_EQ(r.desfecho, DesfechoTransmissao::Erro) << r.mensagem.toStdString();
    EXPECT_EQ(cabecalho(recibo, "SITUACAO"), "G");
    EXPECT_EQ(cabecalho(recibo, "CSTAT"), "233");

    // The same row is used again: since 233 left it in 'G', it can still be sent, and now a real
    // denial moves it to 'X' with the protocol of that denial.
    servicos(QStringLiteral("aut-301.xml"));
    r = enviar(recibo);
    EXPECT_EQ(r.desfecho, DesfechoTransmissao::Denegada) << r.mensagem.toStdString();
    EXPECT_EQ(cabecalho(recibo, "SITUACAO"), "X");
    EXPECT_EQ(cabecalho(recibo, "PROTOCOLO"), "135260000003019");
}

// The back office never stores an answer about another key as this document's outcome.
TEST_F(TransmissaoTest, AnswerNamingAnotherKeyKeepsTheStatus) {
    // One row serves both answers, because the first must leave it in 'G' without a protocol.
    // Where the till reports Pendente for such an answer, the back office returns Erro and puts
    // the reason in the message.
    const int recibo = gravado();
    for (const char* resposta : {"aut-100-outra.xml", "aut-301-outra.xml"}) {
        SCOPED_TRACE(resposta);
        servicos(QLatin1String(resposta));
        const ResultadoTransmissao r = enviar(recibo);
        EXPECT_EQ(r.desfecho, DesfechoTransmissao::Erro);
        EXPECT_TRUE(r.mensagem.contains(QStringLiteral("outra chave de acesso"))) << r.mensagem.toStdString();
        EXPECT_EQ(cabecalho(recibo, "SITUACAO"), "G");
        EXPECT_EQ(cabecalho(recibo, "PROTOCOLO"), "nulo");
    }
}

// An off-line receipt whose number the authority holds under another key (539) takes the next number: it
// is built again and signed, and the row, its key and its XML all carry that number.
TEST_F(TransmissaoTest, OffLineReceiptRenumberedIsRebuiltAndSignedUnderItsNewKey) {
    semSefaz();
    const ResultadoEmissao e = transmitir();
    ASSERT_EQ(e.desfecho, Desfecho::Contingencia) << vistos.join(QLatin1Char('|')).toStdString();
    const QString antiga = cabecalho(e.recibo, "CHAVE");
    const int numero = cabecalho(e.recibo, "NUMERO").toInt();

    servicos(QStringLiteral("aut-539.xml"));
    const ResultadoTransmissao r = enviar(e.recibo);
    ASSERT_EQ(r.desfecho, DesfechoTransmissao::Transmitida) << r.mensagem.toStdString();
    EXPECT_EQ(cabecalho(e.recibo, "NUMERO").toInt(), numero + 1);
    const QString chave = cabecalho(e.recibo, "CHAVE");
    EXPECT_NE(chave, antiga);
    // Reading the nine digits as a number drops the leading zeros, so 000000502 compares as 502.
    EXPECT_EQ(chave.mid(25, 9).toInt(), numero + 1) << chave.toStdString();
    const QString xml = cabecalho(e.recibo, "XML");
    EXPECT_TRUE(xml.contains(QStringLiteral("Id=\"NFe") + chave));
    EXPECT_TRUE(xml.contains(QStringLiteral("<nNF>%1</nNF>").arg(numero + 1)));
    EXPECT_TRUE(xml.contains(QLatin1String("<SignatureValue>")));
    EXPECT_EQ(cabecalho(e.recibo, "SITUACAO"), "T");
    // What the authority received the second time is that document.
    QFile pedido(pedidos().filePath(QStringLiteral("aut-539.xml.2")));
    ASSERT_TRUE(pedido.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pedido.readAll().contains((QStringLiteral("Id=\"NFe") + chave).toUtf8()));
}

TEST_F(TransmissaoTest, RejectionKeepsTheStatusWithTheAnswer) {
    const int recibo = gravado();
    servicos(QStringLiteral("aut-225.xml"));
    const ResultadoTransmissao r = enviar(recibo);
    EXPECT_EQ(r.desfecho, DesfechoTransmissao::Erro);
    EXPECT_EQ(cabecalho(recibo, "SITUACAO"), "G");
    // The status stays, but the answer is still recorded in the row, so the reason for the refusal
    // can be looked up later.
    EXPECT_NE(cabecalho(recibo, "CSTAT"), "nulo");
    EXPECT_TRUE(r.mensagem.startsWith(QStringLiteral("Retorno: "))) << r.mensagem.toStdString();

    // The missing tax row has to come back as an Erro result with a message: enviar doesn't catch
    // anything, so an exception would end the test here.
    exec("DELETE FROM IBPT");
    const ResultadoTransmissao semIbpt = enviar(recibo);
    EXPECT_EQ(semIbpt.desfecho, DesfechoTransmissao::Erro);
    EXPECT_TRUE(semIbpt.mensagem.contains(QStringLiteral("Não foi encontrado na tabela IBPT")))
        << semIbpt.mensagem.toStdString();
}

// In Santa Catarina every issued NFC-e carries its row digests and adds its payments to the day's
// accumulator: at the closing, and for an off-line one when the back office sends it.
TEST_F(TransmissaoTest, InSantaCatarinaIssuedReceiptsCarryTheirDigestsAndTheDaysAccumulator) {
    // The digests need a key file, which is set through a free function and so outlives the
    // fixture. The last line of the test sets it back to empty for the tests that follow.
    definirArquivoChave(pastaPrograma() + QStringLiteral("/ortaga.chave"));
    exec("UPDATE EMPRESA SET UF = 'SC'");
    const ResultadoEmissao e = transmitir();
    ASSERT_EQ(e.desfecho, Desfecho::Transmitida) << vistos.join(QLatin1Char('|')).toStdString();
    // Reads the rows back, works out the digest fields again and compares them with the stored
    // HASH values. An item's digest takes in fields of the master as well, so a change to the
    // master row has to renew the item digests too. The items are paired by position, which is why
    // the query is ordered by ITEM.
    auto confere = [&](int recibo) {
        const MestreJ1 m = lerMestreJ1(conexao(), recibo);
        EXPECT_TRUE(digestoConfere(camposJ1(m), cabecalho(recibo, "HASH")));
        const QList<ItemJ2> lidos = lerItensJ2(conexao(), recibo);
        EXPECT_EQ(lidos.size(), 3);
        Consulta c(conexao(),
                   QStringLiteral("SELECT HASH FROM NFCE_DETALHE WHERE FKVENDA = :C ORDER BY ITEM"));
        c.bind(QStringLiteral(":C"), recibo).executar();
        for (const ItemJ2& i : lidos) {
            ASSERT_TRUE(c.proximo());
            EXPECT_TRUE(digestoConfere(camposJ2(m, i), c.texto(QStringLiteral("HASH")))) << i.item;
        }
    };
    confere(e.recibo);
    const QString dia = cabecalho(e.recibo, "DATA_EMISSAO");
    // One row is expected, with the description of payment form 91 and the 70 paid. Joining with
    // text makes the database return the values as strings, ready to compare.
    EXPECT_EQ(texto("SELECT MEIO_PAGAMENTO || ' ' || VALOR_ACUM FROM PAGAMENTO_ACUM"), "DINHEIRO 70.00");
    EXPECT_EQ(texto("SELECT DT_MOV || '' FROM PAGAMENTO_ACUM"), dia);

    // A second sale issued off-line, then sent from the back office: its digests are written again.
    exec("UPDATE VENDAS_MASTER SET SITUACAO = 'X' WHERE CODIGO = 1");
    exec("DELETE FROM NFCE_MASTER");
    exec("DELETE FROM PAGAMENTO_ACUM");
    semSefaz();
    const ResultadoEmissao o = transmitir();
    ASSERT_EQ(o.desfecho, Desfecho::Contingencia) << vistos.join(QLatin1Char('|')).toStdString();
    confere(o.recibo);
    EXPECT_EQ(texto("SELECT VALOR_ACUM || '' FROM PAGAMENTO_ACUM"), "70.00");
    servicos(QStringLiteral("aut-100.xml"));
    ASSERT_EQ(enviar(o.recibo).desfecho, DesfechoTransmissao::Transmitida);
    confere(o.recibo);
    // The off-line issue had already added the 70.00. Adding it again on the send would give
    // 140.00, although the digests do have to match the row as changed by the authorisation.
    EXPECT_EQ(texto("SELECT VALOR_ACUM || '' FROM PAGAMENTO_ACUM"), "70.00") << "the payments counted once";
    definirArquivoChave(QString());
}

} // namespace
} // namespace ortaga::test
