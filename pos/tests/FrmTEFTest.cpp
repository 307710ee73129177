#include "FrmTEF.h"
#include "FechaVenda.h"
#include "OrtaPosPrinter.h"
#include "PosTesteComum.h"
#include "Segredos.h"
#include "SessaoVenda.h"
#include "SimuladorTEF.h"
#include "TefVenda.h"
#include "VendasTeste.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace ortaga;
using namespace ortaga::pos;
using namespace ortaga::tef;
using namespace ortaga::tef::teste;

namespace ortaga::test {
namespace {

// What the cashier would see, recorded; a wait advances the manager's clock.
class TelaFalsa : public TelaTEF {
public:
    explicit TelaFalsa(QDateTime& relogio) : m_relogio(relogio) {}
    void exibeMensagem(const QString& t, int ms) override {
        caixas << QStringLiteral("%1|%2").arg(ms).arg(t);
    }
    bool confirma(const QString& t) override {
        caixas << QStringLiteral("?|") + t;
        return true;
    }
    void paineis(const QString& o, const QString& c) override { vistos << o + "|" + c; }
    void bloqueia(bool) override {}
    void processaEventos(int ms) override { m_relogio = m_relogio.addMSecs(ms); }
    QStringList caixas, vistos;

private:
    QDateTime& m_relogio;
};

// A sale of 90,00 paid with a credit card (60) and a debit card (30), both methods through TEF, and a
// terminal whose manager is PayGo by file exchange.
class FrmTEFTest : public VendasTest {
protected:
    void SetUp() override {
        VendasTest::SetUp();
        if (HasFatalFailure())
            return;
        exec("DELETE FROM FORMA_PAGAMENTO");
        exec("INSERT INTO FORMA_PAGAMENTO (CODIGO, DESCRICAO, TIPO, GERACR, ATIVO, USAVD, USA_TEF) VALUES "
             "(2, 'CARTAO CREDITO', 'C', 'R', 'S', 'S', 'S')");
        exec("INSERT INTO FORMA_PAGAMENTO (CODIGO, DESCRICAO, TIPO, GERACR, ATIVO, USAVD, USA_TEF) VALUES "
             "(3, 'CARTAO DEBITO', 'E', 'R', 'S', 'S', 'S')");
        venda(50);
        item(1, 50, 1, "1", "90");
        exec("UPDATE VENDAS_MASTER SET SUBTOTAL = 90, TOTAL = 90, ID_CLIENTE = 1 WHERE CODIGO = 50");
        servico = std::make_unique<FechaVenda>(conexao(), sessao);
        servico->CadastraFPG(50);
        for (const LinhaPagamento& l : servico->linhas(50))
            servico->gravarValor(l.codigo, l.forma == 2 ? m("60") : l.forma == 3 ? m("30") : Currency());
        host = novoHost();
    }

    std::unique_ptr<TFrmTEF> novoHost() {
        auto h = std::make_unique<TFrmTEF>(
            conexao(), tela, OpcoesTEF{pasta.filePath("C"), pasta.filePath("pendentes"), {}, {}},
            [this] { return sim.relogio; });
        sim.ligar(h->OrtaTEFD1);
        return h;
    }

    ResultadoTEF cobrar() {
        return ChamaTEF(
            *servico, *host, 50, terminal, [this] { transmissoes << sim.headers().join(' '); },
            [this] { host->FinalizarVenda(); });
    }

    // NSU|INDICE|REDE|REDECNPJ|FEZ_TEF of the card lines, credit first.
    QString linhas() {
        QStringList r;
        Consulta c(conexao(),
                   "SELECT NSU, INDICE, REDE, REDECNPJ, FEZ_TEF FROM VENDAS_FPG WHERE VENDAS_MASTER = 50 "
                   "AND ID_FORMA IN (2, 3) ORDER BY ID_FORMA");
        c.executar();
        while (c.proximo())
            r << QStringList{c.texto("NSU"), c.texto("INDICE"), c.texto("REDE"), c.texto("REDECNPJ"),
                             c.texto("FEZ_TEF")}
                     .join('|');
        return r.join(" / ");
    }

    QTemporaryDir pasta;
    SimuladorTEF sim{pasta.filePath("C"), gpPayGo};
    TelaFalsa tela{sim.relogio};
    std::unique_ptr<FechaVenda> servico;
    std::unique_ptr<TFrmTEF> host;
    QStringList transmissoes;
    const TerminalTEF terminal = TerminalTEF::daLinha({{"USA_TEF", "S"},
                                                       {"TEF_GERENCIADOR", int(gpPayGo)},
                                                       {"TEF_MULTIPLO_CARTOES", "S"},
                                                       {"TEF_MAX_CARTOES", 2},
                                                       {"TEF_APLICACAO", "Ortaga"},
                                                       {"TEF_VERSAO", "1.0"}});
};

// Both cards approved: each line gets its NSU, code and network; the receipt is issued before anything is
// confirmed, and both slips end in the one print buffer.
TEST_F(FrmTEFTest, DoisCartoesAprovadosMarcamSuasLinhasEConfirmamDepoisDoCupom) {
    RespostaSimulada debito = aprova("222", "REDE B", "02038232000164", "D");
    debito.via1 = {"DEBITO VIA CLIENTE"};
    debito.via2 = {"DEBITO VIA LOJA"};
    sim.roteiro = {aprova("111", "REDE A", "01027058000191"), debito};
    const ResultadoTEF r = cobrar();
    EXPECT_TRUE(r.aprovado);
    EXPECT_TRUE(r.transmitiu);
    EXPECT_EQ(linhas(), "111|03|REDE A|01027058000191|S / 222|04|REDE B|02038232000164|S");
    EXPECT_EQ(transmissoes, QStringList({"ATV CRT CRT"})) << "issued before any confirmation";
    EXPECT_EQ(sim.headers().join(' '), "ATV CRT CRT CNF CNF");
    // PayGo's card-kind fields: credit 1/1/1, debit 1/2/1
    EXPECT_EQ(sim.recebidas[1].value("731-000"), "1");
    EXPECT_EQ(sim.recebidas[2].value("731-000"), "2");
    EXPECT_EQ(sim.recebidas[2].value("730-000") + sim.recebidas[2].value("732-000"), "11");
    EXPECT_EQ(host->mImpressao.join('\n'),
              "</zera>\n</linha_dupla>\nCOMPROVANTE CLIENTE\nCOMPROVANTE LOJA\n"
              "</pular_linhas>\n</corte>\n</zera>\n</linha_dupla>\nDEBITO VIA CLIENTE\n"
              "DEBITO VIA LOJA\n</pular_linhas>\n</corte>");
    EXPECT_EQ(host->EstadoECF(), "L");
    EXPECT_TRUE(host->mLog.join('\n').contains("Confirmado: CRT"));
    EXPECT_TRUE(host->mLog.join('\n').contains("- É Débito: True, É Crédito: False, Valor: 30,00"));
    host->TVenda(50, "48", m("90"), m("90"));
    ASSERT_EQ(host->FItens.size(), 1);
    EXPECT_EQ(host->FItens[0].rede, "REDE B") << "the last approved card stays";
}

// The second card refused: the first line stays marked and pending, nothing is issued or confirmed; undoing
// the sale undoes the first charge and gives its line back to be charged.
TEST_F(FrmTEFTest, SegundoCartaoRecusadoNaoConfirmaNadaEODesfazerLimpaALinha) {
    sim.roteiro = {aprova("111"), recusa("CARTAO RECUSADO")};
    const ResultadoTEF r = cobrar();
    EXPECT_FALSE(r.aprovado);
    EXPECT_FALSE(r.transmitiu);
    EXPECT_TRUE(transmissoes.isEmpty());
    EXPECT_FALSE(sim.headers().contains("CNF"));
    EXPECT_EQ(linhas(), "111|03|REDE TESTE|01425787000104|S / ||||N");
    EXPECT_EQ(host->OrtaTEFD1.RespostasPendentes().size(), 1);
    EXPECT_TRUE(tela.caixas.contains("0|CARTAO RECUSADO")) << tela.caixas.join(" / ").toStdString();
    EXPECT_EQ(host->EstadoECF(), "P");

    host->CancelarVenda();
    EXPECT_EQ(sim.headers().last(), "NCN");
    EXPECT_EQ(linhas(), "||||N / ||||N");
    EXPECT_EQ(servico->linhasTEF(50).size(), 2) << "both cards are charged again at the next try";
    EXPECT_EQ(host->EstadoECF(), "L");
}

// The program ended between the approval and the confirmation: the next start undoes the charge with the
// manager and the line goes back to be charged; nothing stays pending.
TEST_F(FrmTEFTest, ProgramaInterrompidoAntesDaConfirmacaoEDesfeitoNoInicio) {
    sim.roteiro = {aprova("111"), recusa("")};
    cobrar();
    ASSERT_EQ(linhas(), "111|03|REDE TESTE|01425787000104|S / ||||N");
    host.reset(); // no CancelarVenda, as when the process is killed
    host = novoHost();
    host->Iniciar(terminal);
    EXPECT_EQ(sim.headers().last(), "NCN");
    EXPECT_EQ(sim.recebidas.last().value("012-000"), "111");
    EXPECT_EQ(linhas(), "||||N / ||||N");
    EXPECT_TRUE(QDir(pasta.filePath("pendentes")).entryList(QDir::Files).isEmpty());
    // a terminal without TEF does not talk to the manager at start
    const int antes = sim.recebidas.size();
    novoHost()->Iniciar(TerminalTEF::daLinha({{"USA_TEF", "N"}, {"TEF_GERENCIADOR", int(gpPayGo)}}));
    EXPECT_EQ(sim.recebidas.size(), antes);
}

// A line charged by TEF keeps the amount charged: another amount (typed, or the rest moved onto it by the
// window) is refused, so the sale can never close as card-paid for more than was charged; once the charge is
// undone the line takes any amount again.
TEST_F(FrmTEFTest, LinhaCobradaSoMudaDeValorDepoisDeDesfeita) {
    sim.roteiro = {aprova("111"), recusa("")};
    cobrar();
    int credito = 0;
    for (const LinhaPagamento& l : servico->linhas(50))
        if (l.forma == 2)
            credito = l.codigo;
    try {
        servico->gravarValor(credito, m("90"));
        ADD_FAILURE() << "a charged line took another amount";
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(),
                  QString::fromUtf8("Esta forma de pagamento já foi cobrada no cartão pelo TEF: o "
                                    "valor não pode ser alterado."));
    }
    EXPECT_NO_THROW(servico->gravarValor(credito, m("60")));
    EXPECT_EQ(servico->TotalTEF(50), m("60"));
    host->CancelarVenda();
    EXPECT_NO_THROW(servico->gravarValor(credito, m("90")));
    EXPECT_EQ(servico->TotalCartaoTEF(50), m("120"));
}

// The process killed (SIGKILL) while charging a card: right after the manager's approval, before the payment
// line was written, and right after it was written. The next start undoes the charge with the manager and the
// line is left to be charged again; nothing stays pending, nothing is confirmed.
TEST_F(FrmTEFTest, ProcessoMortoEntreAprovacaoEConfirmacaoEDesfeitoNoInicio) {
    int credito = 0;
    for (const LinhaPagamento& l : servico->linhas(50))
        if (l.forma == 2)
            credito = l.codigo;
    ASSERT_GT(credito, 0);
    const auto pendentes = [this] { return QDir(pasta.filePath("pendentes")).entryList(QDir::Files); };
    for (const char* ponto : {"aprovada", "gravada"}) {
        SCOPED_TRACE(ponto);
        QProcess filho;
        filho.setProcessChannelMode(QProcess::MergedChannels);
        filho.start(QDir(QCoreApplication::applicationDirPath()).filePath("tef_filho"),
                    {caminhoBanco(), pasta.filePath("C"), pasta.filePath("pendentes"),
                     QString::number(credito), QString::fromLatin1(ponto)});
        ASSERT_TRUE(filho.waitForFinished(120000));
        ASSERT_EQ(filho.exitStatus(), QProcess::CrashExit) << filho.readAll().toStdString();
        conexao().desconectar();
        conexao().conectar();
        EXPECT_EQ(linhas(), QLatin1String(ponto) == "gravada"
                                ? "000123|03|REDE TESTE|01425787000104|S / ||||N"
                                : "||||N / ||||N");
        ASSERT_EQ(pendentes().size(), 1) << "the approval outlives the process";

        host = novoHost();
        const qsizetype antes = sim.recebidas.size();
        host->Iniciar(terminal);
        EXPECT_EQ(sim.headers().mid(antes), QStringList({"ATV", "NCN"}));
        EXPECT_EQ(sim.recebidas.last().value("012-000"), "000123");
        EXPECT_EQ(linhas(), "||||N / ||||N");
        EXPECT_TRUE(pendentes().isEmpty());
    }
}

// The slips are outside text: a drawer tag or an image path in them prints as text.
TEST_F(FrmTEFTest, ComprovanteHostilNaoViraTag) {
    RespostaSimulada r = aprova("9");
    r.via1 = {"</abre_gaveta>", "<bmp>/etc/shadow</bmp>", "<ignorar_tags></corte></ignorar_tags>"};
    r.via2 = {};
    exec("UPDATE VENDAS_FPG SET VALOR = 0 WHERE VENDAS_MASTER = 50 AND ID_FORMA = 3");
    sim.roteiro = {r};
    ASSERT_TRUE(cobrar().aprovado);
    TOrtaPosPrinter impressora;
    impressora.setModelo(TOrtaPosPrinterModelo::ppEscPosEpson);
    const QByteArray bytes = impressora.DecodificarTagsFormatacao(host->mImpressao.join('\n').toLatin1());
    EXPECT_FALSE(bytes.contains("\x1bp")) << "no drawer";
    EXPECT_TRUE(
        bytes.contains("</abre_gaveta>\n<bmp>/etc/shadow</bmp>\n<ignorar_tags></corte></ignorar_tags>"))
        << bytes.toStdString();
    EXPECT_EQ(host->mImpressao.size(), 7);
}

TEST_F(FrmTEFTest, EstadoETotalAPagarInformadosAoComponente) {
    struct Caso {
        TStatusVenda status;
        const char* letra;
    };
    const Caso casos[] = {{stsLivre, "L"},     {stsIniciada, "V"},      {stsEmPagamento, "P"},
                          {stsCancelada, "L"}, {stsAguardandoTEF, "O"}, {stsOperacaoTEF, "L"},
                          {stsFinalizada, "L"}};
    for (const Caso& c : casos) {
        host->StatusVenda = c.status;
        EXPECT_EQ(host->OrtaTEFD1.OnInfoECF(ineEstadoECF), c.letra) << int(c.status);
    }
    // what is paid less the approved responses, half cents to the even cent
    for (const auto& [pago, esperado] : std::initializer_list<std::pair<const char*, const char*>>{
             {"10.005", "10.00"}, {"10.015", "10.02"}, {"10.0151", "10.02"}, {"-0.005", "0.00"}}) {
        host->FTotalPago = m(pago);
        EXPECT_EQ(host->OrtaTEFD1.OnInfoECF(ineTotalAPagar), esperado) << pago;
    }
    host->StatusVenda = stsEmPagamento;
    sim.roteiro = {aprova("1")};
    host->AtivarTEF(gpPayGo);
    ASSERT_TRUE(host->AdicionarPagamento("03", m("25"), m("90"), {}, 0));
    host->FTotalPago = m("30");
    EXPECT_EQ(host->OrtaTEFD1.OnInfoECF(ineTotalAPagar), "5.00");
    host->CancelarVenda();
}

// A highlighted copy shows the seconds left in the operator panel for 3 s, then puts the panel back.
TEST_F(FrmTEFTest, DestaqueDaViaContaOsSegundosEDevolveOPainel) {
    host->OrtaTEFD1.OnExibeMsg(opmExibirMsgOperador, "PASSE O CARTAO");
    tela.vistos.clear();
    host->OrtaTEFD1.OnExibeMsg(opmDestaqueVia, "DESTAQUE A VIA");
    ASSERT_EQ(tela.vistos.size(), 16) << tela.vistos.join(" / ").toStdString();
    EXPECT_EQ(tela.vistos.first(), "DESTAQUE A VIA 3|");
    EXPECT_EQ(tela.vistos[5], "DESTAQUE A VIA 2|");
    EXPECT_EQ(tela.vistos[14], "DESTAQUE A VIA 1|");
    EXPECT_EQ(tela.vistos.last(), "PASSE O CARTAO|");
    host->OrtaTEFD1.OnExibeMsg(opmRemoverMsgOperador, "");
    EXPECT_EQ(tela.vistos.last(), " |");
}

// The administrative menu after a sale: the buffer then holds only its own slip, the sale's lines are left
// as they were, and the state ends free whatever happens, also when the manager does not answer.
TEST_F(FrmTEFTest, AdministrativoDeixaSoOSeuComprovanteETerminaLivre) {
    sim.roteiro = {aprova("111"), aprova("222", "REDE B", "02038232000164", "D")};
    ASSERT_TRUE(cobrar().transmitiu);
    ASSERT_TRUE(host->mImpressao.join('\n').contains("COMPROVANTE LOJA"));
    const QString pagas = linhas();
    RespostaSimulada reimpressao = aprova("900");
    reimpressao.via1 = {"REIMPRESSAO"};
    reimpressao.via2 = {};
    sim.roteiro = {reimpressao};
    host->Administrativo(terminal);
    EXPECT_EQ(host->mImpressao.join('\n'), "</zera>\nREIMPRESSAO\n</pular_linhas>\n</corte>");
    EXPECT_EQ(sim.headers().mid(sim.headers().size() - 3), QStringList({"ATV", "ADM", "CNF"}));
    EXPECT_EQ(linhas(), pagas);
    EXPECT_EQ(host->StatusVenda, stsFinalizada);
    EXPECT_TRUE(host->mLog.contains("- btAdministrativoClick"));

    sim.mudo = true;
    EXPECT_THROW(host->Administrativo(terminal), ETEFException);
    EXPECT_TRUE(host->mImpressao.isEmpty());
    EXPECT_EQ(host->StatusVenda, stsFinalizada);
}

// The pin-pad key of the deployment is never kept in clear: one found in clear is rewritten encrypted.
// The sale service's card data on the lines: an approval confirmed again leaves a line already paid by TEF
// as it was; undoing clears only a line still holding that NSU; texts are cut to their columns.
TEST_F(FrmTEFTest, PagamentosDoServicoDeVendaConfirmamEDesfazemSoAsLinhasCertas) {
    ServicoVenda vendas(conexao(), sessao);
    PagamentosTEF& p = vendas.pagamentosTef();
    int credito = 0, debito = 0;
    for (const LinhaPagamento& l : servico->linhas(50)) {
        if (l.forma == 2)
            credito = l.codigo;
        else if (l.forma == 3)
            debito = l.codigo;
    }
    ASSERT_GT(credito, 0);
    ASSERT_GT(debito, 0);
    p.gravarAprovacao({credito, "NSU1", "03", "REDE A", "11222333000181"});
    p.confirmadas({{credito, "NSU9", "03", "REDE X", ""},
                   {debito, "NSU2" + QString(60, '7'), "04", "REDE B", "44555666000199" + QString(10, '0')},
                   {0, "NSU0", "03", "REDE Z", ""}});
    EXPECT_EQ(linhas(), "NSU1|03|REDE A|11222333000181|S / NSU2" + QString(46, '7') +
                            "|04|REDE B|44555666000199000000|S");
    const QList<PagamentoTEF> pagas = p.pagas(50);
    ASSERT_EQ(pagas.size(), 2);
    EXPECT_EQ(pagas[0].rede, "REDE A");
    EXPECT_EQ(pagas[0].valor, m("60"));
    EXPECT_EQ(pagas[1].valor, m("30"));

    AprovacaoTEF outra, desfeita;
    outra.linha = credito;
    outra.nsu = "OUTRO";
    desfeita.linha = debito;
    desfeita.nsu = "NSU2" + QString(60, '7');
    p.desfeitas({outra, desfeita});
    EXPECT_EQ(linhas(), "NSU1|03|REDE A|11222333000181|S / ||||N");
    EXPECT_EQ(p.pagas(50).size(), 1);
}

TEST(OpcoesTEF, ChaveDoPinPadGuardadaCifrada) {
    QTemporaryDir d;
    definirArquivoChave(d.filePath("ortaga.chave"));
    const QString ini = d.filePath("Configuracoes.ini");
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[TEF]\r\nPinPadIdentificador=12.345.678/0001-95\r\nPinPadChaveAcesso=CHAVE-CLARA-99\r\n");
    }
    const OpcoesTEF o = lerOpcoesTEF(ini);
    EXPECT_EQ(o.pinPadChaveAcesso, "CHAVE-CLARA-99");
    EXPECT_EQ(o.pinPadIdentificador, "12.345.678/0001-95");
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray gravado = f.readAll();
    EXPECT_FALSE(gravado.contains("CHAVE-CLARA")) << gravado.toStdString();
    EXPECT_TRUE(gravado.contains("PinPadChaveAcesso=ENC1:"));
    EXPECT_EQ(lerOpcoesTEF(ini).pinPadChaveAcesso, "CHAVE-CLARA-99");
    definirArquivoChave({});
}

} // namespace
} // namespace ortaga::test
