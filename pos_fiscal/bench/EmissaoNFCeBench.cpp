// Times the closing key of a paid 3-item sale: receipt record, NFC-e filled, signed, schema-checked, sent to
// the local SEFAZ (answering at once with its authorisation), receipt row, sale and fiscal stock stored,
// receipt DANFE printed to a file port. Beside it, the floor measured in the same run: the same NFC-e signed,
// checked and sent alone over the kept connection (what the issue can't do without). Own time = issue -
// floor. Both run on a database holding 10,000 and 100,000 earlier sales with their NFC-e, so that the
// growth with the history shows.
#include "BancoIni.h"
#include "BancoModelo.h"
#include "Conexao.h"
#include "EmissaoNFCe.h"
#include "OrtaNFeNotasFiscais.h"
#include "ReciboFiscal.h"
#include "ServidorHttps.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <stdexcept>

using namespace ortaga;
using namespace ortaga::pos_fiscal;
using namespace ortaga::fiscal;
using namespace ortaga::fiscal::nfe;

namespace {

// A database, a local server and the files for one size of history. The folder is declared first
// and so destroyed last, after the connection and the server that use what lies in it.
struct Ambiente {
    QTemporaryDir pasta;
    std::unique_ptr<test::ServidorHttps> sefaz;
    std::unique_ptr<Conexao> conexao;
    Sessao sessao;
    QString ini, impressora;
    int anteriores;
    int proximaVenda;

    // The history takes codes 1 to quantas, and the gap of 100 keeps new sales clear of it: with
    // 10000 earlier sales the first new one is 10101.
    explicit Ambiente(int quantas) : anteriores(quantas), proximaVenda(quantas + 100) {
        sefaz = std::make_unique<test::ServidorHttps>(QStringLiteral(ORTAGA_RESPOSTAS_DIR), pasta.path());
        const QString banco = test::copiarBancoModelo(pasta.filePath(QStringLiteral("dados.fdb")));
        // The size goes into the connection's name, as the environments of both histories stay
        // open side by side in one process.
        conexao = std::make_unique<Conexao>(QStringLiteral("Bench%1").arg(anteriores));
        conexao->configurar(QString(), banco, QString::fromLatin1(BancoIni::UsuarioPadrao),
                            QString::fromLatin1(BancoIni::SenhaPadrao), 0);
        conexao->conectar();
        sessao.empresa = 1;
        sessao.usuario = 3;
        ini = pasta.filePath(QStringLiteral("servicos.ini"));
        impressora = pasta.filePath(QStringLiteral("impressora.prn"));
        QFile f(ini);
        // Without the service file the component would not know the local server's addresses, so
        // the setup ends here.
        if (!f.open(QIODevice::WriteOnly))
            throw std::runtime_error("servicos.ini");
        // The three services share one address that serves a fixed answer, so the result does not
        // depend on the document sent.
        const QString url = sefaz->url("/respostas/aut-100.xml");
        // A single arg call fills all three places, as QString replaces every occurrence of the
        // lowest marker. The section name has to agree with the model, state and environment
        // chosen in configurar.
        f.write(QStringLiteral("[NFCe_SP_H]\nNfeAutorizacao_4.00=%1\nNfeRetAutorizacao_4.00=%1\n"
                               "NfeConsultaProtocolo_4.00=%1\n"
                               "URL-QRCode=https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode\n"
                               "URL-ConsultaNFCe=https://www.homologacao.nfce.fazenda.sp.gov.br/consulta\n")
                    .arg(url)
                    .toUtf8());
        // Closed before anything reads it, so that the buffered text is on disk when configurar
        // loads the services.
        f.close();
        semear();
    }

    void exec(const QString& sql, const Parametros& p = {}) { conexao->executar(sql, p); }

    // Fills the copied database with what a sale needs, then with the history. The codes are fixed
    // and are used again in novaVenda and parametros, so they have to change together.
    void semear() {
        exec(QStringLiteral(
            "INSERT INTO EMPRESA (CODIGO, TIPO, RAZAO, FANTASIA, CNPJ, IE, ENDERECO, NUMERO, BAIRRO, CIDADE, "
            "UF, "
            "CEP, FONE, FUNDACAO, ID_UF, ID_CIDADE, CRT, EXIBE_ESTOQUE_FISCAL) VALUES (1, 'MATRIZ', 'LOJA 1 "
            "LTDA', 'LOJA 1', '11222333000181', '110042490114', 'RUA A', '10', 'CENTRO', 'SAO PAULO', 'SP', "
            "'01001000', '1133330000', '2020-01-01', 35, 3550308, 3, 'S')"));
        exec(QStringLiteral("INSERT INTO VENDAS_PARAMETROS (EMPRESA, CLIENTE_PADRAO, VENDEDOR_PADRAO, "
                            "TIPO_APLICATIVO, AMBIENTE) VALUES (1, 1, 2, 'N', 1)"));
        exec(QStringLiteral(
            "INSERT INTO USUARIOS (CODIGO, LOGIN, ECAIXA, ATIVO, SUPERVISOR) VALUES (3, 'CAIXA', "
            "'C', 'S', 'N')"));
        // The port is a file in the temporary folder, so the printing step runs without a device.
        // The terminal's name is the one that parametros passes.
        exec(QStringLiteral(
                 "INSERT INTO VENDAS_TERMINAIS (NOME, IP, SERIE, NUMERACAO_INICIAL, USAR_NUMERO_INICIAL, "
                 "MODELO, PORTA, COLUNAS) VALUES ('CAIXA01', '127.0.0.1', '1', 1, 'N', 'EPSON', :P, 48)"),
             {{QStringLiteral(":P"), QStringLiteral("file:") + impressora}});
        // The three products that novaVenda sells. Each sale takes a few units of a stock of
        // 1,000,000, so the stock lasts through the runs.
        for (int p : {1, 4, 5})
            exec(QStringLiteral(
                     "INSERT INTO PRODUTO (CODIGO, EMPRESA, DESCRICAO, GRUPO, DT_CADASTRO, ULT_COMPRA, "
                     "ULT_COMPRA_ANTERIOR, PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, "
                     "QTD_ATUAL, QTD_MIN, ALIQ_ICM, ALIQ_PIS, ALIQ_COF, NCM, CFOP, CSTICMS, CSTS, UNIDADE, "
                     "QTD_FISCAL) VALUES (:C, 1, :D, 1, '2026-01-01', 0, 0, 1, 0, 10, 0, 0, 1000000, 0, 18, "
                     "1.65, "
                     "7.6, '10063021', '5102', '000', '01', 'UN', 1000000)"),
                 {{QStringLiteral(":C"), p}, {QStringLiteral(":D"), QStringLiteral("PRODUTO %1").arg(p)}});
        exec(QStringLiteral("INSERT INTO FORMA_PAGAMENTO (CODIGO, DESCRICAO, TIPO, ATIVO) VALUES (91, "
                            "'DINHEIRO', 'D', 'S')"));
        // The history: closed sales of 70,00, each with its authorised NFC-e of series 1, a year of days.
        Transacao t(*conexao);
        // The loop runs inside the database, so the whole history costs one statement instead of
        // two round trips per sale. V = 366 is dated one day back, as MOD(366, 365) is 1. The key
        // joins 25 fixed digits with V padded to nine, a 1, V padded to eight and a 0, which makes
        // 44 digits and differs from sale to sale; V = 42 gives 000000042 and 00000042.
        exec(QStringLiteral(
                 "EXECUTE BLOCK AS DECLARE V INTEGER = 1; BEGIN WHILE (V <= %1) DO BEGIN INSERT INTO "
                 "VENDAS_MASTER (CODIGO, SITUACAO, FK_USUARIO, FKEMPRESA, TELA, DATA_EMISSAO, DATA_SAIDA, "
                 "SUBTOTAL, DESCONTO, ACRESCIMO, FRETE, TOTAL, DINHEIRO, ID_CLIENTE, FLAG_NFCE) VALUES (:V, "
                 "'F', 3, 1, 'PDV', DATEADD(-MOD(:V, 365) DAY TO CURRENT_DATE), DATEADD(-MOD(:V, 365) DAY "
                 "TO CURRENT_DATE), 70, 0, 0, 0, 70, 70, 1, 'S'); INSERT INTO NFCE_MASTER (CODIGO, NUMERO, "
                 "SERIE, MODELO, CHAVE, DATA_EMISSAO, DATA_SAIDA, SITUACAO, FLAG, ABERTO, FKEMPRESA, "
                 "FK_VENDA, SUBTOTAL, TOTAL, DINHEIRO, AMBIENTE, TIPO_EMISSAO, CSTAT) VALUES (:V, :V, '1', "
                 "'65', "
                 "'3526011122233300018165001' || LPAD(:V, 9, '0') || '1' || LPAD(:V, 8, '0') || '0', "
                 "DATEADD(-MOD(:V, 365) DAY TO CURRENT_DATE), DATEADD(-MOD(:V, 365) DAY TO CURRENT_DATE), "
                 "'T', 'N', 'N', 1, :V, 70, 70, 70, 2, 1, 100); V = V + 1; END END")
                 .arg(anteriores));
        // Sales and receipts of the history become visible together; an error before this leaves
        // the commit undone.
        t.commit();
    }

    // A paid sale of 70.00 with three lines, as the payment window leaves it.
    int novaVenda() {
        const int v = ++proximaVenda;
        exec(QStringLiteral(
                 "INSERT INTO VENDAS_MASTER (CODIGO, SITUACAO, FK_USUARIO, FKEMPRESA, TELA, SUBTOTAL, "
                 "DESCONTO, ACRESCIMO, FRETE, TOTAL, DINHEIRO, ID_CLIENTE) VALUES (:V, 'X', 3, 1, 'PDV', "
                 "70, 0, 0, 0, 70, 70, 1)"),
             {{QStringLiteral(":V"), v}});
        const int linhas[3][3] = {{1, 1, 20}, {4, 2, 20}, {5, 3, 30}};
        for (int i = 0; i < 3; ++i)
            exec(QStringLiteral(
                     "INSERT INTO VENDAS_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO, UNIDADE, QTD, PRECO, "
                     "VALOR_ITEM, VDESCONTO, ACRESCIMO, VFRETE, TOTAL, CANCELADO) VALUES (:C, :V, :I, :P, "
                     "'UN', :Q, 10, :T, 0, 0, 0, :T2, 'N')"),
                 {{QStringLiteral(":C"), v * 10 + i},
                  {QStringLiteral(":V"), v},
                  {QStringLiteral(":I"), i + 1},
                  {QStringLiteral(":P"), linhas[i][0]},
                  {QStringLiteral(":Q"), linhas[i][1]},
                  {QStringLiteral(":T"), linhas[i][2]},
                  {QStringLiteral(":T2"), linhas[i][2]}});
        // The single payment of 70 equals the sale's total. It can borrow the sale's code as its
        // own because a sale has one payment here.
        exec(QStringLiteral(
                 "INSERT INTO VENDAS_FPG (CODIGO, VENDAS_MASTER, ID_FORMA, VALOR) VALUES (:V, :V2, 91, 70)"),
             {{QStringLiteral(":V"), v}, {QStringLiteral(":V2"), v}});
        return v;
    }

    // Points the component at the test certificate, the schemas and the local server. Model, state
    // and environment are set before the services are loaded at the end.
    void configurar(TOrtaNFe& nfe) const {
        TConfiguracoesNFe& cf = nfe.Configuracoes();
        cf.Geral().SetSSLLib(TSSLLib::libOpenSSL);
        cf.Geral().SetModeloDF(TpcnModeloDF::moNFCe);
        cf.Geral().SetVersaoDF(TpcnVersaoDF::ve400);
        cf.Geral().SetIdCSC(QStringLiteral("1"));
        cf.Geral().SetCSC(QStringLiteral("0123456789ABCDEF0123456789ABCDEF0123"));
        cf.Certificados().SetArquivoPFX(test::pastaCertificados() + QStringLiteral("titular.pfx"));
        cf.Certificados().SetSenha(test::kSenhaCertificados);
        cf.Certificados().SetArquivoCA(test::pastaCertificados() + QStringLiteral("ca.pem"));
        cf.Arquivos().SetPathSchemas(test::nfeSchemasDir());
        // Saving by the component is switched off, which keeps its file writes out of the measured
        // time.
        cf.Arquivos().Salvar = false;
        cf.WebServices().SetUF(QStringLiteral("SP"));
        cf.WebServices().Ambiente = TOrtaTipoAmbiente::taHomologacao;
        cf.WebServices().SetTimeOut(5000);
        // A fixed offset makes the documents' times independent of the zone of the machine that
        // runs the benchmark.
        cf.WebServices().TimeZoneConf.ModoDeteccao = TTimeZoneModoDeteccao::tzManual;
        cf.WebServices().TimeZoneConf.TimeZoneStr = QStringLiteral("-03:00");
        cf.Arquivos().SetIniServicos(ini);
        // Drops parameters loaded earlier and reads them again; this has to come after
        // SetIniServicos, or the addresses would not come from the file written for this
        // environment.
        cf.WebServices().Params.clear();
        nfe.LerParamsIni(false);
    }

    // Company, terminal and user repeat the rows made by semear.
    ParametrosEmissao parametros() const {
        ParametrosEmissao p;
        p.empresa = 1;
        p.terminal = QStringLiteral("CAIXA01");
        p.usuario = QStringLiteral("CAIXA");
        p.turno.usuario = 3;
        p.instalacao.versao = QStringLiteral("1.0.1");
        return p;
    }
};

// The databases of each history, built at their first use.
Ambiente& ambiente(int anteriores) {
    // QCoreApplication keeps a reference to argc and uses argv for as long as it lives, so these
    // are static like the application itself.
    static int argc = 1;
    static char nome[] = "emissao_nfce_bench";
    static char* argv[] = {nome, nullptr};
    static QCoreApplication app(argc, argv);
    // Qt's list of connections is made first, so that it is destroyed after the databases' connections.
    static const bool conexoesDoQt = !QSqlDatabase::connectionNames().contains(QString());
    // Built after the application and so destroyed before it. The environments are held by
    // pointer, and the returned reference stays good when another size is added.
    static std::map<int, std::unique_ptr<Ambiente>> ambientes;
    Q_UNUSED(conexoesDoQt);
    // Looking up a new size leaves an empty pointer, filled just below. If the constructor throws,
    // the entry stays empty and the next call tries again.
    auto& a = ambientes[anteriores];
    if (!a)
        a = std::make_unique<Ambiente>(anteriores);
    return *a;
}

// The closing key, from the paid sale to the printed receipt.
void BM_EmissaoNFCe(benchmark::State& state) {
    // The argument is the size of the history. Building it on first use happens before the timed
    // loop and does not enter the result.
    Ambiente& a = ambiente(static_cast<int>(state.range(0)));
    TdmNFe dm(*a.conexao, 1);
    EmissaoNFCe emissao(*a.conexao, dm, a.sessao, a.parametros(), {});
    // Local to one run of the function: a repetition starts with a new component and sets it up
    // again at its first sale.
    bool configurado = false;
    emissao.configurarComponente = [&](TOrtaNFe& nfe) {
        // Set up once, as the program keeps its component between sales.
        if (!configurado)
            a.configurar(nfe);
        configurado = true;
    };
    for (auto _ : state) {
        // Making the sale is kept off the clock. The sales stay in the database, so the history
        // grows by one with each iteration.
        state.PauseTiming();
        const int venda = a.novaVenda();
        state.ResumeTiming();
        const ResultadoEmissao r = emissao.Transmitir(venda);
        // Any other outcome marks the run as failed, because its time would be that of another
        // path and not of an issue.
        if (r.desfecho != Desfecho::Transmitida)
            state.SkipWithError("a NFC-e não foi autorizada");
    }
}

// Floor: the same kind of NFC-e signed, checked against the schema and sent alone.
void BM_PisoAssinarEnviar(benchmark::State& state) {
    // Uses the same environment as the full issue, so both figures of one history come from the
    // same server and database.
    Ambiente& a = ambiente(static_cast<int>(state.range(0)));
    TdmNFe dm(*a.conexao, 1);
    a.configurar(dm.OrtaNFe());
    const int venda = a.novaVenda();
    // Makes the receipt record from the sale once, outside the loop; its data are then read into
    // memory and serve as the pattern for all iterations.
    ReciboFiscal(*a.conexao).ImportaPedido(venda, QStringLiteral("CAIXA01"));
    Consulta c(*a.conexao, QStringLiteral("SELECT CODIGO FROM NFCE_MASTER WHERE FK_VENDA = :V"));
    c.bind(QStringLiteral(":V"), venda).executar();
    c.proximo();
    const DadosNFCe dados =
        lerDadosNFCe(*a.conexao, c.valor(0).toInt(), QStringLiteral("CAIXA01"), QStringLiteral("CAIXA"));
    // Starts far above the numbers of the largest history, 100,000. These numbers live in the
    // copied data and are not written to the database.
    int numero = 900000;
    for (auto _ : state) {
        state.PauseTiming();
        DadosNFCe d = dados;
        d.numero = ++numero; // a new key each time, as the authority would refuse a repeated one
        // Empties the list so that the batch holds one document; otherwise it would grow with each
        // iteration and the floor with it.
        dm.OrtaNFe().NotasFiscais().Clear();
        NotaFiscal& nota = GerarNFCe(dm.OrtaNFe(), d, a.parametros().instalacao, TipoEmissao::Normal);
        // The clock starts after the document is filled, so filling counts as the issue's own time
        // and not as part of the floor.
        state.ResumeTiming();
        // Signed before it is validated and sent, so that both work on the signed document.
        nota.Assinar();
        nota.Validar();
        if (!enviarLote(dm.OrtaNFe()))
            state.SkipWithError("envio recusado");
    }
}

} // namespace

// Each history is run five times and reported as aggregates such as mean and deviation, without
// the single runs.
BENCHMARK(BM_EmissaoNFCe)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
// Same histories, unit and repetitions as the issue, so the figures can be subtracted pair by
// pair: 10,000 with 10,000 and 100,000 with 100,000.
BENCHMARK(BM_PisoAssinarEnviar)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
