/*
 * Checks issuing, cancelling, listing, printing, packing and mailing CF-e receipts against a test
 * database and a device library whose answers are scripted. EmissaoCFeTest prepares sale 1 and the
 * library's answers, transmitir runs one F4, and the tests then compare the receipt row, the sale,
 * the fiscal stock, the log and the record of library calls. The component returned by dm() and
 * the message list vistos outlive one transmission, so a test sees what earlier calls left there.
 * The PreencherCFe tests need no device: they fill a TCFe from plain structures and read its
 * fields. DocumentosCFeTest builds on the first fixture by issuing sale 1 in SetUp, so its tests
 * start from an accepted receipt held in m_recibo.
 */
#include "EmissaoCFe.h"
#include "CaixaSmtp.h"
#include "DocumentosCFe.h"
#include "GravaLog.h"
#include "InstalacaoSat.h"
#include "Programa.h"
#include "ReciboTeste.h"
#include "Report.h"
#include "SatTeste.h"
#include "ServidorHttps.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace ortaga;
using namespace ortaga::pos_fiscal;
using fiscal::TCodigoMP;

namespace ortaga::test {
namespace {

// The CF-e of a 3-item sale of 70.00 (paid in cash) through the stand-in device library of a SAT terminal.
class EmissaoCFeTest : public ReciboTest {
protected:
    // The order matters: the base fixture comes first because the SQL below needs its database,
    // and the library must be loaded before its path is written to the terminal's row. Tests that
    // want another situation change a row or script another answer after this has run.
    void SetUp() override {
        ReciboTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so without this check
        // the statements below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_pasta.isValid());
        definirPastaPrograma(m_pasta.path());
        ASSERT_NO_FATAL_FAILURE(m_sat.carregar(m_pasta.filePath(QStringLiteral("sat/Epson"))));
        exec("UPDATE EMPRESA SET CNPJ = '07345182000181', IE = '111111111111', UF = 'SP', CRT = 3, "
             "EXIBE_ESTOQUE_FISCAL = 'S'");
        exec("UPDATE VENDAS_PARAMETROS SET TIPO_APLICATIVO = 'S', AMBIENTE = 1, CLIENTE_PADRAO = 1, "
             "PASTA_CFE_VENDA = :P",
             {{":P", m_pasta.filePath(QStringLiteral("CFe/Venda"))}});
        // These are the three products sale 1 sells. All start with a fiscal stock of 10, the
        // baseline that fiscal() is compared with: 10/10/10 while nothing is issued, 9/8/7 once
        // quantities 1, 2 and 3 have left.
        exec(
            "UPDATE PRODUTO SET NCM = '10063021', CFOP = '5102', CSTICMS = '000', CSTS = '01', ALIQ_ICM = "
            "18, ALIQ_PIS = 1.65, ALIQ_COF = 7.6, UNIDADE = 'UN', QTD_FISCAL = 10 WHERE CODIGO IN (1, 4, 5)");
        // The printer port is a file, so what the terminal prints can be read back through
        // impresso(). The library path comes from m_sat.biblioteca, which carregar must have set
        // by now.
        exec("UPDATE VENDAS_TERMINAIS SET TIPO_SAT_DLL = 'SAT', CAMINHO_SAT_DLL = :L, CFE_VERSAO = '0.08', "
             "TIPOIMPRESSORA = '2', MODELO = 'EPSON', PORTA = :P, COLUNAS = 48 WHERE NOME = 'CAIXA01'",
             {{":L", m_sat.biblioteca}, {":P", QStringLiteral("file:") + impresso()}});
        exec(
            "INSERT INTO FORMA_PAGAMENTO (CODIGO, DESCRICAO, TIPO, ATIVO) VALUES (91, 'DINHEIRO', 'D', 'S')");
        // The figures have to agree: 1 x 20 + 2 x 10 + 3 x 10 = 70, which is also the sale's
        // DINHEIRO and the one payment row below. A change to one of them has to be carried to the
        // others.
        vendaCom(1, "70");
        // SITUACAO 'X' is the open state. Tests look for it again to show that a failed
        // transmission left the sale alone; an accepted one turns it into 'F'.
        exec("UPDATE VENDAS_MASTER SET DINHEIRO = 70, ID_CLIENTE = 1, SITUACAO = 'X' WHERE CODIGO = 1");
        linha(1, 1, 1, "1", "20", "20");
        linha(2, 1, 4, "2", "10", "20");
        linha(3, 1, 5, "3", "10", "30");
        exec("INSERT INTO VENDAS_FPG (CODIGO, VENDAS_MASTER, ID_FORMA, VALOR, TIPO) VALUES (1, 1, 91, 70, "
             "'D')");
        // The default script is the good path: a device in operation that accepts the sale. A
        // later responde for the same function replaces the answer, which is how the tests below
        // bring in refusals and lost answers.
        m_sat.responde("ConsultarSAT", QStringLiteral("$S|08000|SAT em operação||"));
        m_sat.responde("EnviarDadosVenda", respostaVendaSat(QStringLiteral("$S")));
    }
    void TearDown() override {
        // The component was built on the fixture's connection, so it is released before the base
        // class tears its part down.
        m_dm.reset();
        ReciboTest::TearDown();
    }

    QString impresso() const { return m_pasta.filePath(QStringLiteral("impressora.prn")); }
    // Reads today's log file whole. A file that cannot be opened gives an empty text, so a check
    // for an expected entry fails normally instead of stopping the test.
    QString log() const {
        QFile f(QDir(m_pasta.filePath(QStringLiteral("log")))
                    .filePath(nomeArquivoLogDiario(QDate::currentDate())));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // Builds the component on first use and then hands out the same one, so the CF-e it holds
    // survives from one transmission to the next. A test that needs other installation settings
    // must put its own object in m_dm before the first call, because an existing one is never
    // rebuilt.
    TDMSat& dm() {
        if (!m_dm) {
            InstalacaoSat i;
            i.signACTeste = QStringLiteral("ASSINATURA DE TESTE");
            i.cnpjSoftwareHouse = QStringLiteral("11222333000181");
            // The allowed folder is the one the test library was loaded into; with a different
            // folder here the library is refused, as
            // LibraryOutsideTheAllowedFoldersIsSaidOnceWithItsCause shows.
            i.politica.PastasPermitidas = {m_sat.pasta};
            i.pastaPrograma = m_pasta.path();
            m_dm = std::make_unique<TDMSat>(conexao(), 1, QStringLiteral("CAIXA01"), i);
        }
        return *m_dm;
    }
    // One press of F4: parameters, callbacks and the EmissaoCFe are new on each call, while the
    // component from dm() is shared. What the user would see is appended to vistos with the prefix
    // "aviso:" or "erro:", and nothing clears that list between calls. An Erro is not caught here;
    // use erroDe where one is expected.
    ResultadoCFe transmitir(int venda = 1) {
        ParametrosCFe p;
        p.empresa = 1;
        p.terminal = QStringLiteral("CAIXA01");
        p.usuario = QStringLiteral("CAIXA");
        p.turno.usuario = 3;
        p.turno.caixa = 7;
        p.versao = QStringLiteral("1.0.4");
        InterfaceEmissao ui;
        ui.avisar = [this](const QString& m) { vistos << QStringLiteral("aviso:") + m; };
        ui.erro = [this](const QString& m) { vistos << QStringLiteral("erro:") + m; };
        EmissaoCFe e(conexao(), dm(), sessao, p, ui);
        return e.Transmitir(venda);
    }
    // Turns the outcome into a text that can be compared: the message of the Erro raised, or "(sem
    // erro)" when none was. Other exception types pass through and fail the test. The result of
    // transmitir is dropped, so a call that merely returns finalizou false also reads as "(sem
    // erro)".
    QString erroDe(int venda = 1) {
        try {
            transmitir(venda);
        } catch (const Erro& e) {
            return e.mensagem();
        }
        return QStringLiteral("(sem erro)");
    }
    // Gives the fiscal stock of products 1, 4 and 5 as one text. The inner query sorts by code so
    // that the positions are fixed: "9.0000/8.0000/7.0000" means 9 of product 1, 8 of product 4
    // and 7 of product 5.
    QString fiscal() {
        return texto(
            "SELECT LIST(QTD_FISCAL, '/') FROM (SELECT QTD_FISCAL FROM PRODUTO WHERE CODIGO IN (1, 4, "
            "5) ORDER BY CODIGO)");
    }
    // Returns the code of the newest receipt of the sale, or 0 when none exists. COALESCE supplies
    // that 0, so tests can use it to prove that a transmission stopped before building anything.
    int recibo(int venda = 1) {
        return texto("SELECT COALESCE(MAX(CODIGO), 0) || '' FROM NFCE_MASTER WHERE FK_VENDA = :V",
                     {{":V", venda}})
            .toInt();
    }

    QTemporaryDir m_pasta;
    DispositivoSatTeste m_sat;
    // Declared after m_sat and m_pasta, so it would also be destroyed before them, as members go
    // in reverse order.
    std::unique_ptr<TDMSat> m_dm;
    QStringList vistos;
};

// Follows an accepted sale into each place it must reach: the receipt row, the sale, the stock and
// the printer, and then presses F4 a second time.
TEST_F(EmissaoCFeTest, AcceptedSaleIsRecordedClosedMovesFiscalStockAndPrints) {
    const ResultadoCFe r = transmitir();
    // Fatal on purpose: the checks below use r.recibo as the row to read. The collected messages
    // are printed because they usually say why the sale did not finish.
    ASSERT_TRUE(r.finalizou) << vistos.join(QLatin1Char('|')).toStdString();
    // The Epson library is called in the C convention, the empty layout of the fixture is the terminal's.
    EXPECT_EQ(dm().OrtaSAT1().Modelo(), fiscal::sat::TOrtaSATModelo::satDinamico_cdecl);
    EXPECT_EQ(cabecalho(r.recibo, "SITUACAO"), "T");
    EXPECT_EQ(cabecalho(r.recibo, "CHAVE"), kChaveSat);
    EXPECT_EQ(cabecalho(r.recibo, "CHAVE").size(), 44);
    // The values agree with the parts of the key 35 2405 07345182000181 59 000123456 000123 654323
    // 7: state 35, year and month, CNPJ, model 59, serial number 123456, CF-e number 123, random
    // code 654323 and check digit 7. Together they make the 44 digits checked above.
    EXPECT_EQ(cabecalho(r.recibo, "SAT_NUMERO_CFE"), "123");
    EXPECT_EQ(cabecalho(r.recibo, "SAT_NUMERO_SERIE"), "123456");
    EXPECT_EQ(cabecalho(r.recibo, "CNF"), "654323");
    EXPECT_EQ(cabecalho(r.recibo, "CDV"), "7");
    EXPECT_EQ(cabecalho(r.recibo, "CUF"), "35");
    EXPECT_EQ(cabecalho(r.recibo, "DATA_EMISSAO"), "2024-05-10");
    // Only hours, minutes and seconds are compared, so a fraction of a second in the column's text
    // form makes no difference.
    EXPECT_EQ(cabecalho(r.recibo, "HORA_EMISSAO").left(8), "14:30:00");
    EXPECT_EQ(cabecalho(r.recibo, "PROTOCOLO"), "");
    EXPECT_TRUE(cabecalho(r.recibo, "XML").contains(QLatin1String("<CFe>")));
    EXPECT_NE(cabecalho(r.recibo, "NUMERO_SESSAO"), "nulo");
    EXPECT_EQ(campo(1, "SITUACAO"), "F");
    EXPECT_EQ(campo(1, "FLAG_NFCE"), "S");
    // Each product drops by the quantity sold: 10 - 1, 10 - 2 and 10 - 3.
    EXPECT_EQ(fiscal(), "9.0000/8.0000/7.0000");
    QFile prn(impresso());
    ASSERT_TRUE(prn.open(QIODevice::ReadOnly));
    // The receipt prints the key in eleven groups of four digits, so the unbroken key would not be
    // found in the printer file.
    EXPECT_TRUE(prn.readAll().contains("3524 0507 3451 8200 0181 5900 0123 4560 0012 3654 3237"));
    // The opening parenthesis is part of the search text so that it matches a call and not a mere
    // mention of the name.
    EXPECT_EQ(m_sat.chamadas().count(QStringLiteral("EnviarDadosVenda(")), 1);

    // F4 again on the same sale sends nothing and moves nothing.
    EXPECT_TRUE(transmitir().finalizou);
    EXPECT_EQ(m_sat.chamadas().count(QStringLiteral("EnviarDadosVenda(")), 1);
    EXPECT_EQ(fiscal(), "9.0000/8.0000/7.0000");
}

// The device answers with a return code, an error code and a message. When an error code is
// present it takes precedence: 1999 is stored and shown, not 06001.
TEST_F(EmissaoCFeTest, RefusalStoresTheCodeKeepsTheSaleOpenAndShowsCodeAndMessage) {
    m_sat.responde("EnviarDadosVenda", QStringLiteral("$S|06001|1999|Erro não identificado|||"));
    EXPECT_EQ(erroDe(), QStringLiteral("1999 - Erro não identificado"));
    // The row is looked up once and used again after the second refusal below, which therefore
    // also shows that a new attempt updates the same receipt.
    const int r = recibo();
    ASSERT_GT(r, 0);
    EXPECT_EQ(cabecalho(r, "CSTAT"), "1999");
    EXPECT_EQ(cabecalho(r, "XMOTIVO"), "Erro não identificado");
    EXPECT_EQ(cabecalho(r, "CHAVE"), "nulo");
    EXPECT_NE(cabecalho(r, "SITUACAO"), "T");
    EXPECT_EQ(campo(1, "SITUACAO"), "X");
    EXPECT_EQ(fiscal(), "10.0000/10.0000/10.0000");
    EXPECT_TRUE(log().contains(QStringLiteral("Erro -52: codigoDeErro: 1999")));

    // Without an error code the return code is what is stored and shown.
    m_sat.responde("EnviarDadosVenda", QStringLiteral("$S|06098|SAT em processamento. Tente novamente.|||"));
    EXPECT_EQ(erroDe(), QStringLiteral("6098 - SAT em processamento. Tente novamente."));
    EXPECT_EQ(cabecalho(r, "CSTAT"), "6098");
    EXPECT_TRUE(log().contains(QStringLiteral("Erro -52: codigoDeRetorno: 6098")));
}

TEST_F(EmissaoCFeTest, DeviceNotInOperationStopsBeforeAnythingIsBuiltOrSent) {
    m_sat.responde("ConsultarSAT", QStringLiteral("$S|08098|SAT em processamento||"));
    // The message ends with the device's raw answer. Only the part after its first field is
    // compared, since that field is filled in from the call.
    EXPECT_TRUE(erroDe().endsWith(QStringLiteral("|08098|SAT em processamento||")));
    EXPECT_TRUE(log().contains(QStringLiteral("Erro -53: ")));
    // Zero means that no receipt row exists, so the status query comes before the receipt is
    // built.
    EXPECT_EQ(recibo(), 0);
    EXPECT_FALSE(m_sat.chamadas().contains(QStringLiteral("EnviarDadosVenda(")));
    EXPECT_EQ(campo(1, "SITUACAO"), "X");
}

// A library outside the allowed folders: its cause (naming the allowed folders) and that the device did not
// start, nothing in the component's own words, nothing built or sent.
TEST_F(EmissaoCFeTest, LibraryOutsideTheAllowedFoldersIsSaidOnceWithItsCause) {
    // This component is put in m_dm before transmitir runs, because dm() keeps the object it
    // finds. The allowed folder "outra" is not the one the library was loaded into.
    InstalacaoSat i;
    i.cnpjSoftwareHouse = QStringLiteral("11222333000181");
    i.politica.PastasPermitidas = {m_pasta.filePath(QStringLiteral("outra"))};
    i.pastaPrograma = m_pasta.path();
    m_dm = std::make_unique<TDMSat>(conexao(), 1, QStringLiteral("CAIXA01"), i);
    const ResultadoCFe r = transmitir();
    EXPECT_FALSE(r.finalizou);
    // Fatal because the next checks index both entries. Exactly two messages are expected, the
    // cause first and then the general one.
    ASSERT_EQ(vistos.size(), 2) << vistos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(
        vistos[0].startsWith(QStringLiteral("aviso:A biblioteca do SAT está fora das pastas permitidas: ")))
        << vistos[0].toStdString();
    EXPECT_TRUE(vistos[0].contains(QStringLiteral("Pastas permitidas: ") +
                                   m_pasta.filePath(QStringLiteral("outra"))));
    EXPECT_EQ(
        vistos[1],
        QStringLiteral("aviso:Equipamento SAT não inicializado!\r\nEntre em contato com o suporte técnico"));
    EXPECT_FALSE(vistos.join(QLatin1Char('|')).contains(QLatin1String("OrtaSAT")));
    // An empty call record proves that the library was not even asked for its status.
    EXPECT_EQ(m_sat.chamadas(), QString());
    EXPECT_EQ(recibo(), 0);
    EXPECT_EQ(campo(1, "SITUACAO"), "X");
}

// A receipt without items raises: the CF-e the component still holds from the previous sale is never sent
// under this sale.
TEST_F(EmissaoCFeTest, EmptyReceiptRaisesInsteadOfSendingThePreviousCFe) {
    // Sale 1 is issued first only so that the shared component holds a complete CF-e when the
    // empty sale 2 comes.
    ASSERT_TRUE(transmitir().finalizou);
    vendaCom(2, "10");
    exec("UPDATE VENDAS_MASTER SET DINHEIRO = 10, ID_CLIENTE = 1, SITUACAO = 'X' WHERE CODIGO = 2");
    // With the two extra arguments this line does not count as an item of the receipt. The same
    // line without them, in the test about the typed numbers, gets past this check.
    linha(4, 2, 1, "1", "10", "10", "0", "S");
    EXPECT_TRUE(erroDe(2).startsWith(QStringLiteral("Não existe produto cadastrado para venda!")));
    // The count is still that of sale 1, so its CF-e did not go out a second time under sale 2.
    EXPECT_EQ(m_sat.chamadas().count(QStringLiteral("EnviarDadosVenda(")), 1);
    EXPECT_EQ(campo(2, "SITUACAO"), "X");
}

// The program stopped after the device took the sale and before the answer was recorded: the next F4 asks the
// device for that session and records its CF-e, sending nothing again. A session the device does not know
// is sent afresh.
TEST_F(EmissaoCFeTest, CutShortSendIsAskedForByItsSessionBeforeSendingAgain) {
    // construir makes the receipt without sending it, and the planted session number stands for a
    // send that was started and never completed.
    const int r = construir(1);
    exec("UPDATE NFCE_MASTER SET NUMERO_SESSAO = 4242 WHERE CODIGO = :C", {{":C", r}});
    m_sat.responde("ConsultarNumeroSessao", respostaVendaSat(QStringLiteral("$C")));
    ASSERT_TRUE(transmitir().finalizou) << vistos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(m_sat.chamadas().contains(QStringLiteral(",4242)")));
    EXPECT_FALSE(m_sat.chamadas().contains(QStringLiteral("EnviarDadosVenda(")));
    EXPECT_EQ(cabecalho(r, "SITUACAO"), "T");
    EXPECT_EQ(cabecalho(r, "CHAVE"), kChaveSat);
    // The session number stays the one that the device accepted the sale under, since a later
    // cancellation or query would refer to that sale.
    EXPECT_EQ(cabecalho(r, "NUMERO_SESSAO"), "4242");
    EXPECT_EQ(fiscal(), "9.0000/8.0000/7.0000");
}

// The state is the same as in the test above, but no answer is scripted for the session query. The
// receipt row is kept and sent under a new session number.
TEST_F(EmissaoCFeTest, SessionTheDeviceDoesNotKnowIsSentAfresh) {
    const int r = construir(1);
    exec("UPDATE NFCE_MASTER SET NUMERO_SESSAO = 4242 WHERE CODIGO = :C", {{":C", r}});
    ASSERT_TRUE(transmitir().finalizou) << vistos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(m_sat.chamadas().count(QStringLiteral("EnviarDadosVenda(")), 1);
    EXPECT_EQ(cabecalho(r, "SITUACAO"), "T");
    EXPECT_NE(cabecalho(r, "NUMERO_SESSAO"), "4242") << "the session of the send that was accepted";
}

// A homologation sale without test values in the installation carries the numbers the user typed, never
// zeros; a company without its IE is stopped by name before anything is sent.
TEST_F(EmissaoCFeTest, HomologationRequestCarriesTheTypedNumbersNeverZeros) {
    ASSERT_TRUE(transmitir().finalizou) << vistos.join(QLatin1Char('|')).toStdString();
    // The indentation of the request taken out.
    const QString enviado =
        m_sat.chamadas().replace(QRegularExpression(QStringLiteral(">\\s+<")), QStringLiteral("><"));
    for (const char* trecho : {"<ide><CNPJ>11222333000181</CNPJ><signAC>ASSINATURA DE TESTE</signAC>",
                               "<emit><CNPJ>07345182000181</CNPJ><IE>111111111111</IE>"})
        EXPECT_TRUE(enviado.contains(QLatin1String(trecho))) << trecho << "\n" << enviado.toStdString();
    // Fourteen digits is the length of a CNPJ, so this catches a company or software house number
    // sent as zeros anywhere in the request.
    EXPECT_FALSE(enviado.contains(QStringLiteral("00000000000000")));

    vendaCom(2, "10");
    exec("UPDATE VENDAS_MASTER SET DINHEIRO = 10, ID_CLIENTE = 1, SITUACAO = 'X' WHERE CODIGO = 2");
    linha(4, 2, 1, "1", "10", "10");
    // The IE is cleared only now because sale 1 above needed it. The count of sends below must
    // stay at that one sale.
    exec("UPDATE EMPRESA SET IE = ''");
    EXPECT_EQ(erroDe(2), QStringLiteral("Não é possível emitir o CFe sem: Inscrição estadual da empresa."));
    EXPECT_EQ(m_sat.chamadas().count(QStringLiteral("EnviarDadosVenda(")), 1);
    EXPECT_EQ(campo(2, "SITUACAO"), "X");
}

// The device issued the CF-e but its answer never came back. An answer without a result code is no refusal:
// nothing is stored as the device's code, the sale stays open, and the next F4 asks the device for the
// sale's own session (not for the sessions of the queries) and takes its CF-e: one CF-e for one sale.
TEST_F(EmissaoCFeTest, LostAnswerIsAskedForByTheSaleSessionAndNeverIssuedTwice) {
    // Cuts the session number out of the first send in the call record. 17 is the length of
    // "EnviarDadosVenda(": with the call at position 0 and a six-digit session, the comma is at 23
    // and 23 - 17 = 6 characters are taken. Without a send the result is empty.
    const auto sessaoDaVenda = [this] {
        const QString c = m_sat.chamadas();
        const qsizetype i = c.indexOf(QStringLiteral("EnviarDadosVenda("));
        return i < 0 ? QString() : c.mid(i + 17, c.indexOf(QLatin1Char(','), i) - i - 17);
    };
    // An empty answer is what a lost reply looks like to the caller. It differs from a device that
    // says it does not know the session, after which sending again is correct.
    m_sat.responde("EnviarDadosVenda", QString());
    m_sat.responde("ConsultarNumeroSessao", QString()); // the queries are lost too
    const QString primeira = erroDe();
    EXPECT_TRUE(primeira.startsWith(QStringLiteral("O SAT não respondeu ao envio do CFe (sessão ")))
        << primeira.toStdString();
    // A missing code must not be read as code 0 and shown as if the device had refused with it.
    EXPECT_FALSE(primeira.contains(QStringLiteral("0 - "))) << primeira.toStdString();
    const int r = recibo();
    ASSERT_GT(r, 0);
    const QString daVenda = sessaoDaVenda();
    ASSERT_FALSE(daVenda.isEmpty());
    // Nothing may be stored as the device's code here, because the next F4 decides from this row
    // whether to ask for the session or to send.
    EXPECT_EQ(cabecalho(r, "CSTAT"), "nulo");
    EXPECT_EQ(cabecalho(r, "NUMERO_SESSAO"), daVenda) << "the sale's session, not a query's";
    EXPECT_TRUE(primeira.contains(daVenda));
    EXPECT_EQ(campo(1, "SITUACAO"), "X");
    EXPECT_EQ(fiscal(), "10.0000/10.0000/10.0000");

    // Still no answer to the query: nothing is sent again.
    EXPECT_TRUE(erroDe().startsWith(QStringLiteral("O SAT não respondeu")));
    EXPECT_EQ(m_sat.chamadas().count(QStringLiteral("EnviarDadosVenda(")), 1);

    // The device answers for the session it issued: that CF-e is recorded, the sale closes.
    m_sat.responde("ConsultarNumeroSessao=enviada", respostaVendaSat(QStringLiteral("$C")));
    m_sat.responde("ConsultarNumeroSessao", QStringLiteral("$S|11003|Sessão não existe||"));
    const ResultadoCFe feito = transmitir();
    ASSERT_TRUE(feito.finalizou) << vistos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(feito.recibo, r);
    EXPECT_EQ(m_sat.chamadas().count(QStringLiteral("EnviarDadosVenda(")), 1);
    // The search runs from the comma to the closing parenthesis and line end, so the session must
    // be the last argument and match as a whole number, not as part of a longer one.
    EXPECT_TRUE(m_sat.chamadas().contains(QStringLiteral(",") + daVenda + QStringLiteral(")\n")));
    EXPECT_EQ(cabecalho(r, "SITUACAO"), "T");
    EXPECT_EQ(cabecalho(r, "CHAVE"), kChaveSat);
    // Three presses of F4 have worked on the same receipt row; a second row here would mean a
    // second receipt for one sale.
    EXPECT_EQ(texto("SELECT COUNT(*) || '' FROM NFCE_MASTER WHERE FK_VENDA = 1"), "1");
    EXPECT_EQ(campo(1, "SITUACAO"), "F");
    EXPECT_EQ(fiscal(), "9.0000/8.0000/7.0000");
}

// The answer is lost but the device answers the query for the session at once: one F4 records the CF-e.
// A record an older release marked with code 0 for a lost answer is asked for by its session as well.
TEST_F(EmissaoCFeTest, LostAnswerRecoveredAtOnceAndOldZeroCodeRecordsAskedFor) {
    // The send gets no answer, but the query made within the same transmitir call does, so the
    // user needs no second F4.
    m_sat.responde("EnviarDadosVenda", QString());
    m_sat.responde("ConsultarNumeroSessao=enviada", respostaVendaSat(QStringLiteral("$C")));
    ASSERT_TRUE(transmitir().finalizou) << vistos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(m_sat.chamadas().count(QStringLiteral("EnviarDadosVenda(")), 1);
    EXPECT_EQ(cabecalho(recibo(), "CHAVE"), kChaveSat);

    vendaCom(2, "10");
    exec("UPDATE VENDAS_MASTER SET DINHEIRO = 10, ID_CLIENTE = 1, SITUACAO = 'X' WHERE CODIGO = 2");
    linha(4, 2, 1, "1", "10", "10");
    const int r = construir(2);
    // Session 5151 was not sent in this test, so its answer has to come from the plain query entry
    // scripted below.
    exec("UPDATE NFCE_MASTER SET NUMERO_SESSAO = 5151, CSTAT = 0, XMOTIVO = '' WHERE CODIGO = :C",
         {{":C", r}});
    m_sat.responde("ConsultarNumeroSessao", respostaVendaSat(QStringLiteral("$C")));
    ASSERT_TRUE(transmitir(2).finalizou) << vistos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(m_sat.chamadas().contains(QStringLiteral(",5151)")));
    // The count is still the single send of sale 1: sale 2 was completed from the query alone.
    EXPECT_EQ(m_sat.chamadas().count(QStringLiteral("EnviarDadosVenda(")), 1);
    EXPECT_EQ(cabecalho(r, "SITUACAO"), "T");
}

// ---- Filling, without a device ----

DadosNFCe dadosBase() {
    DadosNFCe d;
    d.clientePadrao = 1;
    d.clienteVenda = 1;
    d.total = d.totalVenda = *Currency::parse(QStringLiteral("80"));
    // The cash of 60 differs on purpose from the cash payment of 50 used in the payments test, so
    // that it is visible which of the two values is sent.
    d.dinheiro = *Currency::parse(QStringLiteral("60"));
    d.terminal = QStringLiteral("CAIXA01");
    d.usuario = QStringLiteral("ANA");
    ItemNFCe i;
    i.item = 1;
    i.produto = 7;
    i.descricao = QStringLiteral("ARROZ 5KG");
    i.codBarra = QStringLiteral("7891000100103");
    i.ncm = QStringLiteral("10063021");
    i.cfop = QStringLiteral("5102");
    i.unidade = QStringLiteral("UN");
    i.cest = QStringLiteral("1700100");
    i.cst = QStringLiteral("000");
    i.csosn = QStringLiteral("102");
    i.cstPis = QStringLiteral("01");
    i.cstCofins = QStringLiteral("01");
    i.qtd = Currency::fromInt(2);
    i.preco = Currency::fromInt(41);
    i.valorItem = Currency::fromInt(82);
    i.desconto = Currency::fromInt(2);
    i.aliqIcms = Currency::fromInt(18);
    i.aliqPis = *Currency::parse(QStringLiteral("1.65"));
    i.basePis = Currency::fromInt(80);
    d.itens << i;
    d.desconto = Currency::fromInt(2);
    return d;
}

// The layout version is parsed into a number because the filling compares versions by size. The
// payment list stays empty unless a test fills it.
EntradaCFe entrada(const char* versao, fiscal::TRegTrib regime = fiscal::TRegTrib::RTRegimeNormal) {
    EntradaCFe e;
    e.versaoDadosEnt = *Currency::parse(QString::fromLatin1(versao));
    e.regime = regime;
    e.numeroCaixa = 7;
    e.versao = QStringLiteral("1.0.4");
    return e;
}

// The literals must be valid numbers: the parsed value is taken without a check.
pos::LinhaPagamento pagamento(const char* tipo, const char* valor, const char* adquirente = "") {
    pos::LinhaPagamento l;
    l.tipo = QString::fromLatin1(tipo);
    l.valor = *Currency::parse(QString::fromLatin1(valor));
    l.codigoFiscal = QString::fromLatin1(adquirente);
    return l;
}

TEST(PreencherCFe, TheSaleDiscountIsSentOnceOnTheItems) {
    fiscal::sat::TCFe cfe;
    preencherCFe(cfe, dadosBase(), entrada("0.08"));
    ASSERT_EQ(cfe.Det.Count(), 1);
    // The 2.00 sits on the item and the subtotal discount stays zero. If both carried it, the
    // total would fall by 4.00 to 78.00 instead of 80.00.
    EXPECT_EQ(cfe.Det[0].Prod.vDesc, Currency::fromInt(2));
    EXPECT_TRUE(cfe.Total.DescAcrEntr.vDescSubtot.isZero());
    const QByteArray xml = cfe.GerarXML(true);
    EXPECT_FALSE(xml.contains("vDescSubtot")) << xml.constData();
    EXPECT_EQ(xml.count("<vDesc>"), 1) << xml.constData();
    // The rate is kept as a percentage but sent as a fraction: 1.65 becomes 0.0165.
    EXPECT_EQ(cfe.Det[0].Imposto.PIS.pPIS, *Currency::parse(QStringLiteral("0.0165")));
    // The stored code 000 has three digits, of which the first is the origin; the remaining 00
    // selects cst00.
    EXPECT_EQ(cfe.Det[0].Imposto.ICMS.CST, fiscal::TCSTIcms::cst00);
    EXPECT_TRUE(cfe.InfAdic.infCpl.contains(QStringLiteral("Quibo PDV versão: 1.0.4")));
    EXPECT_TRUE(cfe.InfAdic.infCpl.endsWith(QStringLiteral(";Terminal: CAIXA01  Usuário: ANA")));
}

// The approximate burden of each item takes the federal value of its origin (the record keeps only that one):
// national goods the national rate's, foreign goods (origin 2 here) the imported rate's.
TEST(PreencherCFe, ApproximateTaxesTakeTheFederalValueOfTheOrigin) {
    DadosNFCe d = dadosBase();
    // The second item copies the first and differs only in number and origin, so a difference in
    // the result can come from the origin alone.
    d.itens << d.itens[0];
    d.itens[1].item = 2;
    d.itens[1].origem = 2;
    for (ItemNFCe& i : d.itens) {
        i.tribFed = *Currency::parse(QStringLiteral("8.00"));
        i.tribImp = *Currency::parse(QStringLiteral("16.00"));
        i.tribEst = *Currency::parse(QStringLiteral("14.40"));
        i.tribMun = *Currency::parse(QStringLiteral("1.60"));
    }
    fiscal::sat::TCFe cfe;
    preencherCFe(cfe, d, entrada("0.08"));
    ASSERT_EQ(cfe.Det.Count(), 2);
    // Federal, state and municipal values are added: 8.00 + 14.40 + 1.60 = 24.00. The foreign item
    // takes 16.00 in place of 8.00 and gives 32.00, and the receipt's total is the sum of the
    // items, 56.00.
    EXPECT_EQ(cfe.Det[0].Imposto.vItem12741.toString(2), "24.00");
    EXPECT_EQ(cfe.Det[1].Imposto.vItem12741.toString(2), "32.00");
    EXPECT_EQ(cfe.Total.vCFeLei12741.toString(2), "56.00");
}

TEST(PreencherCFe, BarcodeByLayoutAndCompanySetting) {
    // The barcode is sent only when the company setting allows it. Without the setting, layouts
    // 0.07 and 0.08 leave the field empty while 0.10 needs the words SEM GTIN. The CEST depends on
    // the layout alone: it is missing at 0.07 and sent from 0.08.
    struct Caso {
        const char* versao;
        bool informarGtin;
        const char* codBarra;
        const char* cEAN;
        const char* cest;
    } casos[] = {
        {"0.07", false, "7891000100103", "", ""},
        {"0.08", false, "7891000100103", "", "1700100"},
        {"0.10", false, "7891000100103", "SEM GTIN", "1700100"},
        {"0.10", true, "7891000100103", "7891000100103", "1700100"},
        {"0.10", true, "SEM GTIN", "SEM GTIN", "1700100"},
        {"0.08", true, "7891000100103", "7891000100103", "1700100"},
    };
    for (const Caso& c : casos) {
        DadosNFCe d = dadosBase();
        d.empresa.informarGtin = c.informarGtin;
        d.itens[0].codBarra = QString::fromLatin1(c.codBarra);
        fiscal::sat::TCFe cfe;
        preencherCFe(cfe, d, entrada(c.versao));
        EXPECT_EQ(cfe.Det[0].Prod.cEAN, QString::fromLatin1(c.cEAN)) << c.versao << " " << c.codBarra;
        EXPECT_EQ(cfe.Det[0].Prod.CEST, QString::fromLatin1(c.cest)) << c.versao;
    }
}

TEST(PreencherCFe, PaymentsFollowTheSaleUnlessTheReceiptWasCapped) {
    DadosNFCe d = dadosBase();
    EntradaCFe e = entrada("0.09");
    // Four rows go in and two come out: X has no value, and Z, though it has one, gives no payment
    // either.
    e.pagamentos = {pagamento("D", "50"), pagamento("C", "30", "004"), pagamento("X", "0"),
                    pagamento("Z", "5")};
    fiscal::sat::TCFe cfe;
    preencherCFe(cfe, d, e);
    ASSERT_EQ(cfe.Pagto.Count(), 2);
    EXPECT_EQ(cfe.Pagto[0].cMP, TCodigoMP::mpDinheiro);
    // The sale row's cash of 60 replaces the 50 of the payment row. With the card's 30 that makes
    // 90, which is 10 above the total of 80.
    EXPECT_EQ(cfe.Pagto[0].vMP, Currency::fromInt(60)); // the cash handed over
    EXPECT_EQ(cfe.Pagto[1].cMP, TCodigoMP::mpCartaodeCredito);
    EXPECT_EQ(cfe.Pagto[1].vMP, Currency::fromInt(30));
    // The acquirer code is text in the sale and a number in the CF-e, so 004 becomes 4.
    EXPECT_EQ(cfe.Pagto[1].cAdmC, 4);

    // Before layout 0.09 no acquirer code is sent.
    fiscal::sat::TCFe antiga;
    // The version is changed on a copy made inside the lambda, because e itself is used again
    // below with layout 0.09.
    preencherCFe(antiga, d, [&] {
        EntradaCFe x = e;
        x.versaoDadosEnt = *Currency::parse(QStringLiteral("0.08"));
        return x;
    }());
    EXPECT_EQ(antiga.Pagto[1].cAdmC, 0);

    // A receipt total capped below the sale's: one cash payment of the receipt.
    d.total = Currency::fromInt(75);
    fiscal::sat::TCFe capada;
    preencherCFe(capada, d, e);
    ASSERT_EQ(capada.Pagto.Count(), 1);
    EXPECT_EQ(capada.Pagto[0].cMP, TCodigoMP::mpDinheiro);
    EXPECT_EQ(capada.Pagto[0].vMP, Currency::fromInt(75));
}

TEST(PreencherCFe, ConsumerAndDeliveryAddress) {
    DadosNFCe d = dadosBase();
    d.cpfNota = QStringLiteral("529.982.247-25");
    fiscal::sat::TCFe padrao;
    preencherCFe(padrao, d, entrada("0.08"));
    // The punctuation of the document number is removed, leaving the eleven digits of the CPF.
    EXPECT_EQ(padrao.Dest.CNPJCPF, QStringLiteral("52998224725"));
    EXPECT_EQ(padrao.Dest.xNome, QStringLiteral("CONSUMIDOR FINAL"));
    EXPECT_FALSE(padrao.Entrega.Preenchida());

    // A number of zeros is what an unfilled mask leaves behind, and it is treated as no document
    // at all.
    d.cpfNota = QStringLiteral("000.000.000-00");
    fiscal::sat::TCFe anonimo;
    preencherCFe(anonimo, d, entrada("0.08"));
    EXPECT_TRUE(anonimo.Dest.CNPJCPF.isEmpty());

    // A customer other than the default one brings in their own name and address; with customer 1
    // the name was CONSUMIDOR FINAL.
    d.clienteVenda = 9;
    d.cpfNota = QStringLiteral("07.345.182/0001-81");
    d.cliente.razao = QStringLiteral("MERCEARIA BOA VISTA");
    d.cliente.endereco = QStringLiteral("RUA DAS FLORES");
    d.cliente.numero = QStringLiteral("5");
    d.cliente.municipio = QStringLiteral("SAO PAULO");
    d.cliente.uf = QStringLiteral("SP");
    // The trailing blank in the screen name does not prevent the match. The address is sent only
    // together with the sale situation E: the last block changes that alone to X and the delivery
    // group is empty.
    d.tela = QStringLiteral("DELIVERY ");
    d.situacaoVenda = QStringLiteral("E");
    fiscal::sat::TCFe entrega;
    preencherCFe(entrega, d, entrada("0.08"));
    EXPECT_EQ(entrega.Dest.CNPJCPF, QStringLiteral("07345182000181"));
    EXPECT_EQ(entrega.Dest.xNome, QStringLiteral("MERCEARIA BOA VISTA"));
    EXPECT_EQ(entrega.Entrega.xLgr, QStringLiteral("RUA DAS FLORES"));
    EXPECT_EQ(entrega.Entrega.UF, QStringLiteral("SP"));
    d.situacaoVenda = QStringLiteral("X");
    fiscal::sat::TCFe balcao;
    preencherCFe(balcao, d, entrada("0.08"));
    EXPECT_FALSE(balcao.Entrega.Preenchida());
}

// The monophasic mark overrides the item's own tax data: the base item has CSOSN 102 and an ICMS
// rate of 18, yet 900 and a zero rate are expected.
TEST(PreencherCFe, SimplifiedRegimeMonophasicAndFuelItems) {
    DadosNFCe d = dadosBase();
    d.itens[0].monofasico = true;
    d.itens[0].combustivel = true;
    d.itens[0].anp = QStringLiteral("320102001");
    fiscal::sat::TCFe cfe;
    preencherCFe(cfe, d, entrada("0.08", fiscal::TRegTrib::RTSimplesNacional));
    EXPECT_EQ(cfe.Det[0].Imposto.ICMS.CSOSN, fiscal::TCSOSNIcms::csosn900);
    EXPECT_TRUE(cfe.Det[0].Imposto.ICMS.pICMS.isZero());
    // Fatal because index 1 is read next. The ANP code is the second of the two observations.
    ASSERT_EQ(cfe.Det[0].Prod.obsFiscoDet.Count(), 2);
    EXPECT_EQ(cfe.Det[0].Prod.obsFiscoDet[1].xCampoDet, QStringLiteral("Cod. Produto ANP"));
    EXPECT_EQ(cfe.Det[0].Prod.obsFiscoDet[1].xTextoDet, QStringLiteral("320102001"));
}

// Each case spoils one value of an otherwise valid receipt, so the message can only come from that
// value. The item is named by product code and description, "7 - ARROZ 5KG", not by its position,
// which is 1.
TEST(PreencherCFe, BadCodesNameTheItem) {
    struct Caso {
        std::function<void(DadosNFCe&, EntradaCFe&)> mudar;
        const char* mensagem;
    } casos[] = {
        {[](DadosNFCe& d, EntradaCFe& e) {
             d.itens[0].csosn = QStringLiteral("999");
             // The regime changes as well because the normal regime of the base takes the CST and
             // would not look at the CSOSN.
             e.regime = fiscal::TRegTrib::RTSimplesNacional;
         },
         "Código CSOSN \"999\" inválido para o item \"7 - ARROZ 5KG\""},
        {[](DadosNFCe& d, EntradaCFe&) { d.itens[0].cst = QStringLiteral("0X9"); },
         "Código do CST \"X9\" inválido para o item \"7 - ARROZ 5KG\""},
        {[](DadosNFCe& d, EntradaCFe&) { d.itens[0].cstPis = QString(); },
         "Código do CST do PIS \"\" inválido para o item \"7 - ARROZ 5KG\""},
        {[](DadosNFCe& d, EntradaCFe&) { d.itens[0].cstCofins = QStringLiteral("77"); },
         "Código do CST da COFINS \"77\" inválido para o item \"7 - ARROZ 5KG\""},
        {[](DadosNFCe& d, EntradaCFe&) { d.itens[0].origem = 12; },
         "Código origem \"12\" inválida para o item \"7 - ARROZ 5KG\""},
        {[](DadosNFCe&, EntradaCFe& e) { e.pagamentos = {pagamento("E", "80", "ABC")}; },
         "'ABC' não é um valor inteiro válido"},
        {[](DadosNFCe& d, EntradaCFe&) { d.itens.clear(); },
         "Não existe produto cadastrado para venda!\r\nNa tela cadastro de produtos marque a opção Permitir "
         "Venda"},
    };
    for (const Caso& c : casos) {
        DadosNFCe d = dadosBase();
        // Layout 0.09 is needed for the case with the acquirer ABC, because earlier layouts do not
        // send that code.
        EntradaCFe e = entrada("0.09");
        c.mudar(d, e);
        fiscal::sat::TCFe cfe;
        try {
            preencherCFe(cfe, d, e);
            // Reached only when nothing was raised. Without it a value accepted by mistake would
            // let its case pass unnoticed.
            ADD_FAILURE() << c.mensagem;
        } catch (const Erro& erro) {
            EXPECT_EQ(erro.mensagem(), QString::fromUtf8(c.mensagem));
        }
    }
}

} // namespace
} // namespace ortaga::test

namespace ortaga::test {
namespace {

// The device library's folders and digest come from the local settings file, never from the shared database.
TEST(InstalacaoSatTest, LibraryPolicyAndTestValuesFromTheSettingsFile) {
    QTemporaryDir pasta;
    const QString ini = pasta.filePath(QStringLiteral("Configuracoes.ini"));
    // Read before the file exists, to show that a missing settings file gives the default policy
    // and an empty digest instead of an error.
    const InstalacaoSat padrao = lerInstalacaoSat(ini, pasta.path());
    EXPECT_EQ(padrao.politica.PastasPermitidas,
              fiscal::sat::TPoliticaBibliotecaSAT::Padrao().PastasPermitidas);
    EXPECT_TRUE(padrao.politica.Sha256.isEmpty());
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[SAT]\r\nPastasBiblioteca=/opt/fabricante/sat; /usr/lib/sat\r\nSHA256Biblioteca=AB12\r\n"
            "SignACTeste=ASSINATURA\r\nCNPJSoftwareHouse=11222333000181\r\n");
    // Closing writes the buffered text to disk; the reading below opens the file by its path.
    f.close();
    const InstalacaoSat i = lerInstalacaoSat(ini, pasta.path());
    // The list is split at the semicolon and the blank after it is dropped. The digest below is
    // turned to lower case, AB12 to ab12, so that its spelling in the file does not matter.
    EXPECT_EQ(i.politica.PastasPermitidas, (QStringList{"/opt/fabricante/sat", "/usr/lib/sat"}));
    EXPECT_EQ(i.politica.Sha256, QByteArray("ab12"));
    EXPECT_EQ(i.signACTeste, QStringLiteral("ASSINATURA"));
    EXPECT_EQ(i.cnpjSoftwareHouse, QStringLiteral("11222333000181"));
    EXPECT_EQ(i.pastaPrograma, pasta.path());
}

} // namespace
} // namespace ortaga::test

namespace ortaga::test {
namespace {

// The back office's CF-e of the company: sale 1 issued through the device, then listed, cancelled, printed
// and packed for the accountant.
class DocumentosCFeTest : public EmissaoCFeTest {
protected:
    // Issues sale 1 for real through the base fixture, so the receipt, the sale and the stock
    // (9/8/7) are in their accepted state when a test begins.
    void SetUp() override {
        EmissaoCFeTest::SetUp();
        if (HasFatalFailure())
            return;
        report::Report::setTemplateFolder(QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/../Relatorio"));
        ASSERT_TRUE(transmitir().finalizou) << vistos.join(QLatin1Char('|')).toStdString();
        m_recibo = recibo();
        // Gives the sale a cash movement, which an accepted cancellation must delete and a refused
        // one must leave.
        exec("INSERT INTO CAIXA (CODIGO, EMPRESA, FKVENDA, ENTRADA, SAIDA) VALUES (999, 1, 1, 70, 0)");
        m_sat.responde("CancelarUltimaVenda", respostaCancelamentoSat(QStringLiteral("$S")));
    }
    // Makes a new object for each use. The callbacks capture the fixture and not the local object,
    // so they stay valid after it is returned, and they add to the same list as transmitir.
    OperacoesCFe operacoes() {
        OperacoesCFe o(conexao(), dm(), sessao);
        o.avisar = [this](const QString& m) { vistos << QStringLiteral("aviso:") + m; };
        o.erro = [this](const QString& m) { vistos << QStringLiteral("erro:") + m; };
        return o;
    }
    // Hides the version of the base class that takes a sale number; tests of this fixture pass the
    // call to be made as a lambda.
    QString erroDe(const std::function<void()>& f) {
        try {
            f();
        } catch (const Erro& e) {
            return e.mensagem();
        }
        return QStringLiteral("(sem erro)");
    }
    // A second record of the company (cancelled, on another day of the month), another company's and one
    // of the next month.
    void outrosRegistros() {
        exec("INSERT INTO NFCE_MASTER (CODIGO, FKEMPRESA, NUMERO, SERIE, SAT_NUMERO_CFE, DATA_EMISSAO, "
             "SITUACAO, CHAVE, XML, XML_CANCELAMENTO, TOTAL, MODELO) VALUES (900, 1, 901, '1', 77, "
             "'2024-05-20', "
             "'C', '35240507345182000181590001234560000775555551', '<CFe>venda 77</CFe>', "
             "'<CFeCanc>cancelamento 77</CFeCanc>', 10.50, '59')");
        exec("INSERT INTO NFCE_MASTER (CODIGO, FKEMPRESA, NUMERO, SERIE, SAT_NUMERO_CFE, DATA_EMISSAO, "
             "SITUACAO, CHAVE, XML, TOTAL, MODELO) VALUES (901, 2, 902, '1', 78, '2024-05-21', 'T', "
             "'35240507345182000181590001234560000785555552', '<CFe>outra empresa</CFe>', 5, '59')");
        exec("INSERT INTO NFCE_MASTER (CODIGO, FKEMPRESA, NUMERO, SERIE, SAT_NUMERO_CFE, DATA_EMISSAO, "
             "SITUACAO, CHAVE, XML, TOTAL, MODELO) VALUES (902, 1, 903, '1', 79, '2024-06-01', 'T', "
             "'35240607345182000181590001234560000795555553', '<CFe>junho</CFe>', 5, '59')");
    }
    int m_recibo = 0;
};

TEST_F(DocumentosCFeTest, ListByTabSearchAndOrder) {
    outrosRegistros();
    exec("INSERT INTO NFCE_MASTER (CODIGO, FKEMPRESA, NUMERO, SERIE, SAT_NUMERO_CFE, DATA_EMISSAO, SITUACAO, "
         "CHAVE, TOTAL, MODELO, FK_CAIXA) VALUES (903, 1, 904, '1', 124, '2024-05-11', 'T', "
         "'35240507345182000181590001234560001245555554', 9.99, '59', 7)");
    DocumentosCFe docs(conexao(), sessao);
    FiltroCFe f;
    f.empresa = 2; // the session's company is listed, whatever the filter says
    f.inicio = QDate(2024, 5, 1);
    f.fim = QDate(2024, 5, 31);
    f.descendente = true;
    // Joins the CF-e numbers in the order they were listed, so one comparison covers both the
    // selection and the sorting.
    auto numeros = [&](const FiltroCFe& x) {
        QStringList r;
        for (const LinhaCFe& l : docs.listar(x))
            r << QString::number(l.numeroCfe);
        return r.join(QLatin1Char(','));
    };
    // Number 77 is in the same company and month but is not listed until the situation C is asked
    // for.
    EXPECT_EQ(numeros(f), "124,123");
    f.descendente = false;
    EXPECT_EQ(numeros(f), "123,124");
    f.situacao = QStringLiteral("C");
    EXPECT_EQ(numeros(f), "77");
    f.situacao = QStringLiteral("T");
    // A total is a lower limit and accepts a decimal comma: 10,5 keeps 70.00 and drops 9.99. The
    // number matches from its start, so 12 finds 123 and 124 while 2 finds neither. The key does
    // too: the first 37 digits reach to 000124 and so exclude 123.
    struct Caso {
        int coluna;
        const char* texto;
        const char* esperado;
    } casos[] = {
        {9, "10,5", "123"}, // total of at least 10.50
        {9, "70", "123"},
        {1, "12", "123,124"}, // number from its start
        {1, "2", ""},
        {3, "3524050734518200018159000123456000124", "124"},
        {6, "CAIXA' OR '1'='1", ""}, // a quote is text, not SQL
        {2, "qualquer", "123,124"},  // no search on the date
    };
    for (const Caso& c : casos) {
        f.coluna = c.coluna;
        f.texto = QString::fromUtf8(c.texto);
        EXPECT_EQ(numeros(f), c.esperado) << c.coluna << " " << c.texto;
    }
    f.coluna = 9;
    f.texto = QStringLiteral("abc");
    EXPECT_EQ(erroDe([&] { docs.listar(f); }), QStringLiteral("'abc' não é um valor válido!"));
    // The copy clears the text because f still holds "abc", which raised an error just above.
    const QList<LinhaCFe> l = docs.listar([&] {
        FiltroCFe x = f;
        x.texto.clear();
        x.coluna = 1;
        return x;
    }());
    ASSERT_FALSE(l.isEmpty());
    EXPECT_EQ(textoSituacaoCFe(l.last().situacao), QStringLiteral("TRANSMITIDO"));
    EXPECT_EQ(docs.itens(m_recibo).size(), 3);
}

TEST_F(DocumentosCFeTest, AcceptedCancellationIsRecordedWithTheSaleAndStockBeforeThePrint) {
    // The printer cannot be written: the cancellation still stands, recorded before the print.
    exec("UPDATE VENDAS_TERMINAIS SET PORTA = 'file:/nao/existe/impressora.prn' WHERE NOME = 'CAIXA01'");
    // Returns normally although the printer fails. The print error goes to the erro callback
    // instead of being raised, since the device has already cancelled the CF-e and the records
    // must agree with it.
    operacoes().Cancelar(m_recibo);
    EXPECT_EQ(cabecalho(m_recibo, "SITUACAO"), "C");
    EXPECT_EQ(cabecalho(m_recibo, "FLAG"), "N");
    EXPECT_TRUE(cabecalho(m_recibo, "XML_CANCELAMENTO").contains(QLatin1String("<CFeCanc>")));
    EXPECT_EQ(campo(1, "SITUACAO"), "C");
    EXPECT_EQ(texto("SELECT COUNT(*) || '' FROM CAIXA WHERE FKVENDA = 1"), "0");
    // The three quantities sold go back: 9 + 1, 8 + 2 and 7 + 3.
    EXPECT_EQ(fiscal(), "10.0000/10.0000/10.0000");
    EXPECT_TRUE(vistos.join(QLatin1Char('|')).contains(QStringLiteral("erro:O CFe foi cancelado")))
        << vistos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(m_sat.chamadas().contains(QStringLiteral("CancelarUltimaVenda(")));

    // Cancelled once: a second cancellation is refused before the device.
    EXPECT_EQ(erroDe([&] { operacoes().Cancelar(m_recibo); }),
              QStringLiteral("Não é possível realizar o cancelamento do CFe não enviado para o SAT"));
    EXPECT_EQ(m_sat.chamadas().count(QStringLiteral("CancelarUltimaVenda(")), 1);
}

TEST_F(DocumentosCFeTest, RefusedCancellationChangesNothing) {
    // As with a refused sale, the error code 1007 is shown and not the return code 07007.
    m_sat.responde("CancelarUltimaVenda",
                   QStringLiteral("$S|07007|1007|Cupom fora do prazo de cancelamento|||"));
    EXPECT_EQ(erroDe([&] { operacoes().Cancelar(m_recibo); }),
              QStringLiteral("1007 - Cupom fora do prazo de cancelamento"));
    EXPECT_TRUE(log().contains(QStringLiteral("Erro -71: 1007 - Cupom fora do prazo de cancelamento")));
    EXPECT_EQ(cabecalho(m_recibo, "SITUACAO"), "T");
    EXPECT_EQ(cabecalho(m_recibo, "XML_CANCELAMENTO"), "nulo");
    EXPECT_EQ(campo(1, "SITUACAO"), "F");
    EXPECT_NE(texto("SELECT COUNT(*) || '' FROM CAIXA WHERE FKVENDA = 1"), "0");
    EXPECT_EQ(fiscal(), "9.0000/8.0000/7.0000");

    // Another company's record is not this screen's.
    Sessao outra = sessao;
    outra.empresa = 2;
    OperacoesCFe o(conexao(), dm(), outra);
    EXPECT_EQ(erroDe([&] { o.Cancelar(m_recibo); }), QStringLiteral("Nenhum registro encontrado!"));
}

// An accepted answer naming another CF-e's cancellation records nothing for this one.
TEST_F(DocumentosCFeTest, CancellationOfAnotherCFeIsNotRecorded) {
    // Takes a valid sample cancellation and changes only the key it refers to. The answer still
    // says success, so the mismatch can be found only by comparing the key inside the document
    // with the receipt's own.
    QByteArray outra = exemploSat("canc-sat-008.xml");
    outra.replace(("chCanc=\"CFe" + kChaveSat).toLatin1(),
                  "chCanc=\"CFe35240507345182000181590001234560009996543230");
    m_sat.responde("CancelarUltimaVenda", QStringLiteral("$S|07000|0000|Cupom cancelado com sucesso.|||") +
                                              QString::fromLatin1(outra.toBase64()) +
                                              QStringLiteral("|20240510144512|CFe") + kChaveCancSat +
                                              QStringLiteral("|70.00||QRCODE"));
    EXPECT_TRUE(erroDe([&] { operacoes().Cancelar(m_recibo); })
                    .startsWith(QStringLiteral("O SAT devolveu o cancelamento de outro CFe (chave "
                                               "35240507345182000181590001234560009996543230)")));
    EXPECT_EQ(cabecalho(m_recibo, "SITUACAO"), "T");
    EXPECT_EQ(cabecalho(m_recibo, "XML_CANCELAMENTO"), "nulo");
    EXPECT_EQ(campo(1, "SITUACAO"), "F");
    EXPECT_EQ(fiscal(), "9.0000/8.0000/7.0000");
}

// A stored document carrying a DOCTYPE is refused before it reaches the device or the printer.
TEST_F(DocumentosCFeTest, StoredXmlWithADoctypeIsRefused) {
    exec("UPDATE NFCE_MASTER SET XML = :X WHERE CODIGO = :C",
         {{":X", QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE CFe [<!ENTITY e SYSTEM "
                                "\"file:///etc/passwd\">]><CFe><infCFe Id=\"CFe&e;\"/></CFe>")},
          {":C", m_recibo}});
    // Only the fact that an Erro is raised is checked; its wording is left open.
    EXPECT_NE(erroDe([&] { operacoes().Cancelar(m_recibo); }), QStringLiteral("(sem erro)"));
    EXPECT_FALSE(m_sat.chamadas().contains(QStringLiteral("CancelarUltimaVenda(")));
    EXPECT_EQ(cabecalho(m_recibo, "SITUACAO"), "T");
    EXPECT_EQ(campo(1, "SITUACAO"), "F");
    // The sale issued in SetUp has already printed here. Without the removal its output would be
    // mistaken for that of the refused reprint.
    QFile::remove(impresso());
    EXPECT_NE(erroDe([&] { operacoes().Imprimir(m_recibo, false); }), QStringLiteral("(sem erro)"));
    EXPECT_FALSE(QFileInfo::exists(impresso()) && QFileInfo(impresso()).size() > 0);
}

// The situation decides which document is needed: a cancelled receipt needs the cancellation XML,
// which sale 1 does not have, and a transmitted one needs the sale XML. The receipt's NUMERO
// follows the message without a blank.
TEST_F(DocumentosCFeTest, PrintWithoutXmlNamesTheNumber) {
    const QString numero = cabecalho(m_recibo, "NUMERO");
    exec("UPDATE NFCE_MASTER SET SITUACAO = 'C' WHERE CODIGO = :C", {{":C", m_recibo}});
    EXPECT_EQ(erroDe([&] { operacoes().Imprimir(m_recibo, true); }),
              QStringLiteral("Erro XML cancelado não encontrado.") + numero);
    exec("UPDATE NFCE_MASTER SET SITUACAO = 'T', XML = NULL WHERE CODIGO = :C", {{":C", m_recibo}});
    EXPECT_EQ(erroDe([&] { operacoes().Imprimir(m_recibo, true); }),
              QStringLiteral("Erro XML não encontrado CFe.") + numero);
}

TEST_F(DocumentosCFeTest, ReprintGoesToTheTerminalsReceiptPrinter) {
    // Removes the print of the original sale, so the key found below can only come from the
    // reprint.
    QFile::remove(impresso());
    operacoes().Imprimir(m_recibo, false);
    QFile prn(impresso());
    ASSERT_TRUE(prn.open(QIODevice::ReadOnly));
    EXPECT_TRUE(prn.readAll().contains("3524 0507 3451 8200 0181 5900 0123 4560 0012 3654 3237"));
}

// Runs pdftotext and takes the page text from its standard output, with the columns kept. If the
// tool is missing the result is empty and the caller's checks fail. The wait ends after 30
// seconds.
QString pdfTexto(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Lists the names in the archive, one per line. They are sorted, so a comparison does not depend
// on the order in which the files were packed.
QStringList entradasZip(const QString& zip) {
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), zip});
    p.waitForFinished(30000);
    QStringList r = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    r.sort();
    return r;
}

TEST_F(DocumentosCFeTest, MonthPackageHoldsExactlyThePeriodsFiles) {
    outrosRegistros();
    DocumentosCFe docs(conexao(), sessao);
    // Start and end must lie in the same month. The whole of February 2024 is accepted, and an
    // empty text means no objection.
    EXPECT_EQ(erroDe([&] { docs.Gerar(QDate(2024, 1, 15), QDate(2024, 2, 10), m_pasta.path()); }),
              QStringLiteral("Período inválido!"));
    EXPECT_EQ(checarPeriodoPacote(QDate(2024, 2, 1), QDate(2024, 2, 29)), QString());
    EXPECT_EQ(checarPeriodoPacote(QDate(2024, 2, 1), QDate(2025, 1, 31)),
              QStringLiteral("Período inválido!"));

    // A file an earlier package left in the month folder stays out of this one.
    const PastasPacoteCFe pastas =
        pastasPacoteCFe(m_pasta.path(), QStringLiteral("07.345.182/0001-81"), QDate(2024, 5, 1));
    EXPECT_TRUE(pastas.mes.endsWith(QStringLiteral("/CFe/Remessa/07345182000181/202405/")));
    QDir().mkpath(pastas.mes);
    QFile velho(pastas.mes + QStringLiteral("35240507345182000181590001234560000015555559.xml"));
    ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
    velho.close();

    int passos = 0;
    const PastasPacoteCFe p =
        docs.Gerar(QDate(2024, 5, 1), QDate(2024, 5, 31), m_pasta.path(), [&](int, int) { ++passos; });
    // One step for each file packed: CF-e 123 and CF-e 77.
    EXPECT_EQ(passos, 2);
    EXPECT_EQ(p.zip, pastas.zip);
    EXPECT_EQ(entradasZip(p.zip),
              (QStringList{QStringLiteral("35240507345182000181590001234560000775555551.xml"),
                           kChaveSat + QStringLiteral(".xml")}));
    QFile cancelado(p.mes + QStringLiteral("35240507345182000181590001234560000775555551.xml"));
    ASSERT_TRUE(cancelado.open(QIODevice::ReadOnly));
    // A cancelled CF-e is packed as its cancellation document, but under the key of the sale.
    EXPECT_EQ(cancelado.readAll(), QByteArray("<CFeCanc>cancelamento 77</CFeCanc>"));
    ASSERT_TRUE(QFileInfo::exists(p.relatorio));
    const QString lista = pdfTexto(p.relatorio);
    EXPECT_TRUE(lista.contains(QStringLiteral("CANCELADO"))) << lista.toStdString();
    EXPECT_TRUE(lista.contains(kChaveSat)) << lista.toStdString();

    // A record without XML stops the package there; a key that is not 44 digits never names a file.
    exec("UPDATE NFCE_MASTER SET XML = NULL WHERE CODIGO = 900");
    EXPECT_EQ(erroDe([&] { docs.Gerar(QDate(2024, 5, 1), QDate(2024, 5, 31), m_pasta.path()); }),
              QStringLiteral("Erro XML não encontrado.901"));
    exec("UPDATE NFCE_MASTER SET XML = '<CFe/>', CHAVE = '../../../../fora' WHERE CODIGO = 900");
    EXPECT_TRUE(erroDe([&] {
                    docs.Gerar(QDate(2024, 5, 1), QDate(2024, 5, 31), m_pasta.path());
                }).startsWith(QStringLiteral("Chave de acesso inválida")));
    // The month folder lies four levels below m_pasta (CFe, Remessa, CNPJ, 202405), so the four
    // steps up in the key would have put the file exactly here.
    EXPECT_FALSE(QFileInfo::exists(m_pasta.filePath(QStringLiteral("fora.xml"))));
}

TEST_F(DocumentosCFeTest, PackageMailReachesTheAccountantWithZipListAndReadingConfirmation) {
    DocumentosCFe docs(conexao(), sessao);
    // The recipient is checked before the file: x.zip was never made either, but the message is
    // about the address. A single blank counts as empty.
    EXPECT_EQ(erroDe([&] {
                  docs.EnviarEmail(QStringLiteral(" "), QStringLiteral("x.zip"), {}, QDate(2024, 5, 1));
              }),
              QStringLiteral("Informe o e-mail do contador!"));
    EXPECT_EQ(erroDe([&] {
                  docs.EnviarEmail(QStringLiteral("c@x.com"), m_pasta.filePath(QStringLiteral("nao.zip")), {},
                                   QDate(2024, 5, 1));
              }),
              QStringLiteral("Arquivo não existe!"));
    const PastasPacoteCFe p = docs.Gerar(QDate(2024, 5, 1), QDate(2024, 5, 31), m_pasta.path());
    CaixaSmtp caixa(CaixaSmtp::Tls::StartTls, pastaCertificados() + QStringLiteral("servidor.pem"),
                    pastaCertificados() + QStringLiteral("servidor.key"));
    // Fatal, since the port written to the settings below is that of this mail server. The text
    // names what has to be installed.
    ASSERT_TRUE(caixa.pronta) << "python3-aiosmtpd";
    exec("UPDATE VENDAS_PARAMETROS SET EMAILHOST = '127.0.0.1', EMAILPORTA = :P, EMAILUSER = "
         "'Loja@Exemplo.com.br', EMAILTLS = 'S'",
         {{":P", QString::number(caixa.porta)}});
    exec("UPDATE EMPRESA SET FANTASIA = 'BOA VISTA'");
    QList<int> passos;
    docs.EnviarEmail(QStringLiteral("Contador@Escritorio.com.br"), p.zip, p.relatorio, QDate(2024, 5, 10),
                     pastaCertificados() + QStringLiteral("ca.pem"), [&](int v) { passos << v; });
    // Header texts arrive encoded: the subject and the two attachment names as UTF-8 Base64 words.
    auto palavra = [](const QString& t) {
        return QStringLiteral("=?UTF-8?B?") + QString::fromLatin1(t.toUtf8().toBase64()) +
               QStringLiteral("?=");
    };
    // The name of the PDF list is the text waited for, so the message checked below already
    // contains that attachment's name.
    const QString recebido = caixa.aguardar(palavra(QStringLiteral("Lista SAT.pdf")));
    EXPECT_TRUE(recebido.contains(QStringLiteral("To: <contador@escritorio.com.br>")))
        << recebido.toStdString();
    // Month and year are written as 052024 and the day of the date is not used. The attached
    // archive has them the other way round, 202405.
    EXPECT_TRUE(recebido.contains(QStringLiteral("Subject: ") +
                                  palavra(QStringLiteral("Arquivos XML SAT CNPJ 07345182000181 mês 052024"))))
        << recebido.toStdString();
    EXPECT_TRUE(recebido.contains(QStringLiteral("filename=\"") + palavra(QStringLiteral("202405.zip"))))
        << recebido.toStdString();
    EXPECT_TRUE(recebido.contains(QStringLiteral("Disposition-Notification-To"))) << recebido.toStdString();
    EXPECT_EQ(docs.assuntoEmail(QDate(2024, 5, 10)),
              QStringLiteral("Arquivos XML SAT CNPJ 07345182000181 mês 052024"));
    ASSERT_FALSE(passos.isEmpty());
    EXPECT_EQ(passos.last(), 11);
}

} // namespace
} // namespace ortaga::test
