/*
 * Drives the component through whole payments and checks what the manager received, which host
 * events ran and which pending files remain. Most tests use a fixture that ties the component to a
 * simulated file-exchange manager, so waiting moves a fake clock instead of real time. Answers are
 * queued in `sim.roteiro`, requests pile up in `sim.recebidas`, and the host events append text to
 * `eventos`, so one list comparison checks both content and order. The last two tests need no
 * fixture: one feeds text straight to the parser, the other talks to a real TCP server in a second
 * thread.
 */
#include "OrtaTEFD.h"
#include "SimuladorTEF.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <future>
#include <thread>

using namespace ortaga;
using namespace ortaga::tef;
using namespace ortaga::tef::teste;

namespace {

// The text must be a valid amount with a point as decimal separator, because the parse result is
// dereferenced unchecked.
Currency reais(const char* v) {
    return *Currency::parse(QString::fromLatin1(v));
}

// Holds one simulated manager and one component already wired to it. The lists only grow, so a
// test that checks several steps clears `eventos` between them.
class OrtaTEFDTest : public ::testing::Test {
protected:
    OrtaTEFDTest() : sim(dir.filePath("C"), gpTefDial) { preparar(tef); }

    // Kept apart from the constructor so that a test can wire further components to the same
    // manager and the same pending folder, as a second run of the program would be. The print and
    // ECF handlers return 1 for success; tests replace one with a handler returning 0 to make it
    // fail.
    void preparar(TOrtaTEFD& t) {
        sim.ligar(t);
        t.PastaPendentes = dir.filePath("pendentes");
        t.MultiplosCartoes = true;
        t.OnInfoECF = [](TInfoECF) { return QStringLiteral("P"); };
        t.OnGravarLog = [this](const QString& l) { log << l; };
        t.OnComandaECFAbreVinculado = [this](const QString&, const QString& indice, Currency v) {
            eventos << "abre " + indice + " " + v.toBrazilian();
            return 1;
        };
        // Lines are joined with '|', so a two-line slip shows up as "via 1: CANCELAMENTO|VIA
        // CLIENTE".
        t.OnComandaECFImprimeVia = [this](TTipoRelatorio, int via, const QStringList& linhas) {
            eventos << QStringLiteral("via %1: ").arg(via) + linhas.join('|');
            return 1;
        };
        t.OnComandaECF = [this](TOperacaoECF op) {
            eventos << NomeOperacaoECF(op);
            return 1;
        };
        // With no reference set the text keeps its trailing space, as in "confirmada 9001 ".
        t.OnDepoisConfirmarTransacoes = [this](const QList<TRespostaTEF>& l) {
            for (const auto& r : l)
                eventos << "confirmada " + r.NSU + " " + r.Referencia;
        };
        t.OnDepoisCancelarTransacoes = [this](const QList<TRespostaTEF>& l) {
            for (const auto& r : l)
                eventos << "desfeita " + r.NSU + " " + r.Referencia;
        };
    }

    // Gives an empty list also when the folder does not exist yet.
    QStringList pendentesNoDisco() const {
        return QDir(dir.filePath("pendentes")).entryList({"*.tef"}, QDir::Files);
    }

    // Must stay declared before `sim`, whose initialiser takes its exchange root from this folder.
    QTemporaryDir dir;
    SimuladorTEF sim;
    TOrtaTEFD tef;
    QStringList eventos, log;
};

TEST_F(OrtaTEFDTest, CartaoAprovadoFicaPendenteAteImprimirEConfirmar) {
    tef.Inicializar(gpTefDial);
    sim.roteiro = {aprova("777", "CIELO", "01027058000191")};
    tef.Referencia = "linha 5";
    ASSERT_TRUE(tef.CRT(reais("48.50"), "01"));
    ASSERT_EQ(sim.headers(), QStringList({"ATV", "CRT"}));
    // The amount travels in cents without a separator: 48.50 becomes "4850".
    EXPECT_EQ(sim.recebidas[1].value("003-000"), "4850");
    EXPECT_EQ(sim.recebidas[1].value("717-000"), "01");
    ASSERT_EQ(tef.RespostasPendentes().size(), 1);
    // A reference into the pending list, valid only until ImprimirTransacoesPendentes empties that
    // list below.
    const TRespostaTEF& r = tef.RespostasPendentes()[0];
    EXPECT_EQ(r.NSU, "777");
    EXPECT_EQ(r.Rede, "CIELO");
    EXPECT_EQ(r.NFCeSAT.CNPJCredenciadora, "01027058000191");
    EXPECT_TRUE(r.Credito);
    EXPECT_EQ(r.ValorTotal, reais("48.50"));
    EXPECT_EQ(pendentesNoDisco().size(), 1) << "an approval survives the process";
    // Approval alone runs none of the recorded events; printing and confirming wait for the
    // explicit call.
    EXPECT_TRUE(eventos.isEmpty()) << eventos.join(", ").toStdString();

    tef.ImprimirTransacoesPendentes();
    EXPECT_EQ(eventos, QStringList({"abre 01 48,50", "via 1: COMPROVANTE CLIENTE", "via 2: COMPROVANTE LOJA",
                                    "opeFechaVinculado", "confirmada 777 linha 5"}));
    EXPECT_EQ(sim.headers().last(), "CNF");
    // The confirmation names the sale twice: by the NSU of the answer and, in 027-000, by the ID
    // the CRT request carried in 001-000. The simulated answer has no 027-000, so the component
    // has to supply it.
    EXPECT_EQ(sim.recebidas.last().value("012-000"), "777");
    EXPECT_EQ(sim.recebidas.last().value("027-000"), sim.recebidas[1].value("001-000"));
    EXPECT_TRUE(tef.RespostasPendentes().isEmpty());
    EXPECT_TRUE(pendentesNoDisco().isEmpty());
}

TEST_F(OrtaTEFDTest, RecusaNaoDeixaNadaPendenteEMostraAMensagem) {
    QStringList msgs;
    tef.OnExibeMsg = [&](TOperacaoMensagem op, const QString& m) {
        msgs << QString::number(op) + " " + m;
        return true;
    };
    tef.Inicializar(gpTefDial);
    sim.roteiro = {recusa("TRANSACAO NEGADA")};
    EXPECT_FALSE(tef.CRT(reais("10"), "01"));
    EXPECT_TRUE(tef.RespostasPendentes().isEmpty());
    EXPECT_TRUE(pendentesNoDisco().isEmpty());
    // The leading 0 is the value of opmOK, the first of the message kinds.
    EXPECT_EQ(msgs, QStringList({"0 TRANSACAO NEGADA"}));
}

TEST_F(OrtaTEFDTest, GerenciadorParadoFalhaNoTempoDeStatusSemTravar) {
    sim.mudo = true;
    // The fake clock moves only when the component waits, so the difference measured below is the
    // time it spent waiting, and the test itself does not sleep.
    const QDateTime inicio = sim.relogio;
    try {
        tef.Inicializar(gpTefDial);
        FAIL() << "a silent manager must be reported";
    } catch (const ETEFException& e) {
        EXPECT_EQ(e.mensagem(), "Gerenciador Padrão não está ativo!");
    }
    EXPECT_EQ(inicio.secsTo(sim.relogio), 8) << "EsperaSTS 7 s on the fake clock";
    EXPECT_FALSE(tef.Inicializado());
    // A request file left in place would be picked up by a manager that starts later, long after
    // the caller was told of the failure.
    EXPECT_FALSE(QFile::exists(dir.filePath("C/TEF_DIAL/req/intpos.001"))) << "no request left behind";
}

TEST_F(OrtaTEFDTest, EventoDoECFComFalhaDeixaATransacaoPendente) {
    tef.Inicializar(gpTefDial);
    ASSERT_TRUE(tef.CRT(reais("20"), "01"));
    // Fails after the linked receipt was opened, so the error strikes in the middle of printing.
    // The transaction must then stay pending, leaving the host free to print again or, as here, to
    // undo it.
    tef.OnComandaECFImprimeVia = [](TTipoRelatorio, int, const QStringList&) { return 0; };
    EXPECT_THROW(tef.ImprimirTransacoesPendentes(), ETEFException);
    EXPECT_EQ(tef.RespostasPendentes().size(), 1);
    EXPECT_FALSE(sim.headers().contains("CNF"));
    tef.CancelarTransacoesPendentes();
    EXPECT_EQ(sim.headers().last(), "NCN");
    EXPECT_TRUE(pendentesNoDisco().isEmpty());
}

// The administrative menu: an operation with slips prints both copies as a management report and is then
// confirmed; a slip the host cannot take undoes it. One without slips (a refusal, a report on screen) leaves
// nothing to confirm.
TEST_F(OrtaTEFDTest, AdministrativoImprimeAsDuasViasEConfirmaOuDesfaz) {
    tef.Inicializar(gpTefDial);
    RespostaSimulada cancelamento = aprova("9001");
    cancelamento.via1 = {"CANCELAMENTO", "VIA CLIENTE"};
    cancelamento.via2 = {"CANCELAMENTO", "VIA LOJA"};
    sim.roteiro = {cancelamento};
    EXPECT_TRUE(tef.ADM());
    EXPECT_EQ(eventos,
              QStringList({"opeAbreGerencial", "via 1: CANCELAMENTO|VIA CLIENTE",
                           "via 2: CANCELAMENTO|VIA LOJA", "opeFechaGerencial", "confirmada 9001 "}));
    EXPECT_EQ(sim.headers(), QStringList({"ATV", "ADM", "CNF"}));
    EXPECT_TRUE(pendentesNoDisco().isEmpty());

    // The refusal must add neither an event nor a request after ADM, so the list starts empty
    // again.
    eventos.clear();
    sim.roteiro = {recusa("OPERACAO CANCELADA")};
    EXPECT_FALSE(tef.ADM());
    EXPECT_TRUE(eventos.isEmpty()) << eventos.join(", ").toStdString();
    EXPECT_EQ(sim.headers().last(), "ADM");

    sim.roteiro = {cancelamento};
    // Unlike ImprimirTransacoesPendentes, which leaves the transaction pending when an event
    // fails, ADM itself sends the NCN before raising the exception.
    tef.OnComandaECFImprimeVia = [](TTipoRelatorio, int, const QStringList&) { return 0; };
    EXPECT_THROW(tef.ADM(), ETEFException);
    EXPECT_EQ(sim.headers().last(), "NCN");
    EXPECT_EQ(sim.recebidas.last().value("012-000"), "9001");
    EXPECT_TRUE(pendentesNoDisco().isEmpty());
}

// A program killed between the approval and the confirmation leaves the transaction in its file; the next
// start resolves it with the manager and tells the host which one, with the host's reference.
TEST_F(OrtaTEFDTest, PendenteDeUmaExecucaoInterrompidaEResolvidaNoProximoInicio) {
    for (const bool confirmar : {false, true}) {
        eventos.clear();
        {
            // Goes out of scope with its sale unresolved, standing for the killed program. The
            // file has to outlive the object, which the count after the block checks.
            TOrtaTEFD morto;
            preparar(morto);
            morto.Inicializar(gpTefDial);
            morto.Referencia = "linha 9";
            sim.roteiro = {aprova(confirmar ? "2" : "1")};
            ASSERT_TRUE(morto.CRT(reais("30"), "01"));
        }
        ASSERT_EQ(pendentesNoDisco().size(), 1);
        TOrtaTEFD novo;
        preparar(novo);
        novo.ConfirmarTransacoesPendentes = confirmar;
        novo.Inicializar(gpTefDial);
        EXPECT_EQ(sim.headers().last(), confirmar ? "CNF" : "NCN");
        // `novo` never had a reference set, so "linha 9" can only have come from the pending file.
        EXPECT_EQ(eventos, QStringList({confirmar ? "confirmada 2 linha 9" : "desfeita 1 linha 9"}));
        EXPECT_TRUE(pendentesNoDisco().isEmpty());
        // initialising again in the same run keeps this run's own pending transactions
        sim.roteiro = {aprova("3")};
        ASSERT_TRUE(novo.CRT(reais("5"), "01"));
        novo.Inicializar(gpTefDial);
        EXPECT_EQ(novo.RespostasPendentes().size(), 1);
        // Empties the folder for the second pass, which expects exactly one file after its own
        // sale.
        novo.CancelarTransacoesPendentes();
    }
}

TEST_F(OrtaTEFDTest, ChaveDoPinPadNuncaVaiParaLogNemArquivo) {
    tef.ArqLOG = dir.filePath("tef.log");
    tef.PinPadChaveAcesso = "CHAVE-SECRETA-123";
    tef.PinPadIdentificador = "12.345.678/0001-95";
    tef.Inicializar(gpTefDial);
    sim.roteiro = {digita("12345678909")};
    EXPECT_EQ(tef.CDP("F"), "12345678909");
    ASSERT_TRUE(tef.CRT(reais("1"), "01"));
    QFile l(tef.ArqLOG);
    ASSERT_TRUE(l.open(QIODevice::ReadOnly));
    const QByteArray tudo = l.readAll();
    // An empty log would let the next check pass without proving anything.
    EXPECT_FALSE(tudo.isEmpty());
    EXPECT_FALSE(tudo.contains("CHAVE-SECRETA"));
    EXPECT_FALSE(log.join('\n').contains("CHAVE-SECRETA"));
    for (const auto& r : sim.recebidas)
        for (const QString& v : r)
            EXPECT_FALSE(v.contains("CHAVE-SECRETA"));
    // The CRT above is still pending, so there is a file to look into.
    for (const QString& p : pendentesNoDisco()) {
        QFile f(dir.filePath("pendentes/" + p));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_FALSE(f.readAll().contains("CHAVE-SECRETA"));
    }
}

// The manager's answer is outside input: a line break inside a field cannot make a new field, a huge line
// count is not trusted, and the answer of another request is not taken.
TEST(RespostaTEF, EntradaHostil) {
    const TRespostaTEF r =
        TRespostaTEF::ler("000-000 = CRT\r\n001-000 = 7\r\n009-000 = 0\r\n028-000 = 99999999\r\n"
                          "029-001 = \"LINHA\"\r\n003-000 = 99999999999999999999\r\n"
                          "lixo sem igual\r\n012-000 = 55\r\n999-999 = 0\r\n");
    // The line without '=' is skipped and reading goes on, since the NSU after it is still found.
    // The 20-digit amount does not fit and reads as zero, and the announced 99999999 slip lines
    // are cut to 999, the highest three-digit sequence number.
    EXPECT_EQ(r.ID, 7);
    EXPECT_EQ(r.NSU, "55");
    EXPECT_EQ(r.ValorTotal, Currency());
    EXPECT_EQ(r.ImagemComprovante1aVia.size(), 999);
    EXPECT_EQ(r.ImagemComprovante1aVia.first(), "LINHA");
    TRequisicaoTEF q;
    q.Header = "CRT";
    // Written as it stands, this value would close the message early and add an amount field of
    // its own.
    q.GravaInformacao(2, 0, "doc\r\n999-999 = 0\r\n003-000 = 1");
    EXPECT_EQ(q.texto().count("\n999-999"), 1);
    const TRespostaTEF volta = TRespostaTEF::ler(q.texto());
    // A missing key gives a null string, which compares equal to "".
    EXPECT_EQ(volta.Campos.value("003-000"), "");
}

// The socket manager on this machine: the request goes as text and the answer comes back on the same
// connection; the transaction names are the manager's.
TEST(SocketTEF, CartaoPeloGerenciadorNoLoopback) {
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    // Filled by the server thread and read here only after the join, so it needs no lock.
    QStringList recebidos;
    // Hands over the port once the server listens, so the client cannot connect too early; 0
    // reports that listening failed.
    std::promise<quint16> escutando;
    std::thread par([&] {
        QTcpServer s;
        if (!s.listen(QHostAddress::LocalHost, 0)) {
            escutando.set_value(0);
            return;
        }
        escutando.set_value(s.serverPort());
        // Each request comes on its own connection: activation, sale and undo make three. The time
        // limits let the thread end even when a request never comes.
        for (int n = 0; n < 3 && s.waitForNewConnection(10000); ++n) {
            QTcpSocket* c = s.nextPendingConnection();
            QByteArray pedido;
            // TCP may deliver the request in pieces, so reading goes on until the closing line
            // shows up.
            while (!pedido.contains("999-999") && c->waitForReadyRead(10000))
                pedido += c->readAll();
            const TRespostaTEF r = TRespostaTEF::ler(QString::fromUtf8(pedido));
            recebidos << r.Header + "/" + r.Campos.value("027-001");
            c->write(
                QStringLiteral("000-000 = %1\r\n001-000 = %2\r\n009-000 = 0\r\n012-000 = 42\r\n010-000 = "
                               "REDE\r\n999-999 = 0\r\n")
                    .arg(r.Header)
                    .arg(r.ID)
                    .toUtf8());
            c->waitForBytesWritten(10000);
            c->disconnectFromHost();
            delete c;
        }
    });
    const quint16 porta = escutando.get_future().get();
    TOrtaTEFD tef;
    tef.PortaSocket = porta;
    tef.MultiplosCartoes = true;
    QTemporaryDir dir;
    tef.PastaPendentes = dir.path();
    ASSERT_NE(porta, 0);
    tef.Inicializar(gpVeSPague);
    // Kept in a variable and asserted after the join: a failed ASSERT returns at once, and
    // destroying a thread that was not joined ends the process.
    const bool aprovado = tef.CRT(reais("12.34"), "01");
    if (aprovado)
        tef.CancelarTransacoesPendentes();
    par.join();
    ASSERT_TRUE(aprovado);
    // The socket manager gets "Cartao Vender" where the file exchange sends CRT, and the undo is
    // "Administracao Pendente" with 0 in 027-001.
    EXPECT_EQ(recebidos, QStringList({"ATV/", "Cartao Vender/", "Administracao Pendente/0"}));
}

} // namespace
