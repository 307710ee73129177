// Receipt record -> filled NFC-e model -> signed, schema-checked XML for a 5-item and a 50-item sale, beside
// a floor measured in the same run: signing and validating the same document alone.

#include "NFCeRecibo.h"
#include "OrtaNFeNotasFiscais.h"

#include <QFile>
#include <QProcess>
#include <QTimeZone>

#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace ortaga;
using namespace ortaga::pos_fiscal;
using namespace ortaga::fiscal;
using namespace ortaga::fiscal::nfe;

namespace {

// The trailing slash is required, because the file names used below are appended to this string as
// they are.
const QString kPastaCertificados = QStringLiteral(ORTAGA_BINARY_DIR "/nfce-bench-certs/");

// The text must be one that Currency::parse accepts, since the result is dereferenced without a
// check.
Currency c(const char* t) {
    return *Currency::parse(QString::fromLatin1(t));
}

// Builds a record whose header totals are the sums of its lines, so any item count stays
// consistent: 5 items give a subtotal of 50.00, ICMS 9.00, PIS 0.85 and COFINS 3.80.
DadosNFCe recibo(int itens) {
    DadosNFCe d;
    d.numero = 12;
    d.serie = 1;
    d.cnf = 12345678;
    d.ambiente = 1;
    EmpresaNFCe& e = d.empresa;
    e.cnpj = QStringLiteral("11222333000181");
    e.ie = QStringLiteral("110042490114");
    e.razao = QStringLiteral("Mercearia Ortaga Ltda");
    e.endereco = QStringLiteral("Rua das Palmeiras");
    e.numero = QStringLiteral("120");
    e.bairro = QStringLiteral("Centro");
    e.uf = QStringLiteral("SP");
    e.cep = QStringLiteral("01001000");
    e.crt = 3;
    e.idUf = 35;
    e.idCidade = 3550308;
    e.cidade = QStringLiteral("São Paulo");
    for (int n = 1; n <= itens; ++n) {
        ItemNFCe i;
        i.item = n;
        i.produto = n;
        i.descricao = QStringLiteral("PRODUTO %1").arg(n);
        i.ncm = QStringLiteral("10063021");
        i.cfop = QStringLiteral("5102");
        i.unidade = QStringLiteral("UN");
        i.cst = QStringLiteral("000");
        i.cstPis = i.cstCofins = QStringLiteral("01");
        i.qtd = c("2");
        i.preco = c("5");
        // 2 units at 5 give 10, which is also the base of the three taxes: 18% is 1.80, 1.65% is
        // 0.165 stored as 0.17, and 7.6% is 0.76.
        i.valorItem = i.total = i.baseIcms = i.basePis = i.baseCofins = c("10");
        i.aliqIcms = c("18");
        i.valorIcms = c("1.80");
        i.aliqPis = c("1.65");
        i.valorPis = c("0.17");
        i.aliqCofins = c("7.6");
        i.valorCofins = c("0.76");
        d.itens << i;
        d.subtotal += i.valorItem;
        d.baseIcms += i.baseIcms;
        d.totalIcms += i.valorIcms;
        d.totalPis += i.valorPis;
        d.totalCofins += i.valorCofins;
    }
    // The sale has no discount and no change, so a single payment covers the whole subtotal.
    d.total = d.totalVenda = d.dinheiro = d.subtotal;
    d.pagamentos << PagamentoNFCe{QStringLiteral("D"), d.total};
    d.terminal = QStringLiteral("CAIXA01");
    d.usuario = QStringLiteral("MARIA");
    return d;
}

void configurar(TOrtaNFe& nfe) {
    // The initializer of a local static runs on the first call only, so the certificates are made
    // once per process, before a timed loop starts. If the script fails, the exception leaves the
    // static uninitialised and the next call runs the script again.
    static const bool pronto = [] {
        if (QProcess::execute(QStringLiteral("bash"),
                              {QStringLiteral(ORTAGA_CERT_SCRIPT), kPastaCertificados}) != 0)
            throw std::runtime_error("gerar-certificados.sh falhou");
        return true;
    }();
    (void)pronto;
    TConfiguracoesNFe& cf = nfe.Configuracoes();
    cf.Geral().SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    cf.Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    cf.Geral().SetModeloDF(TpcnModeloDF::moNFCe);
    cf.Geral().SetVersaoDF(TpcnVersaoDF::ve400);
    cf.Geral().SetIdCSC(QStringLiteral("1"));
    cf.Geral().SetCSC(QStringLiteral("0123456789ABCDEF0123456789ABCDEF0123"));
    cf.Certificados().SetArquivoPFX(kPastaCertificados + QStringLiteral("titular.pfx"));
    cf.Certificados().SetSenha("senha123");
    cf.Arquivos().SetPathSchemas(QStringLiteral(ORTAGA_BINARY_DIR "/bin/NFe/Schemas/PL_010b_V1.30"));
    cf.Arquivos().Salvar = false;
    cf.WebServices().SetUF(QStringLiteral("SP"));
    cf.WebServices().Ambiente = TOrtaTipoAmbiente::taHomologacao;
    // The services file is rewritten on each call and closed before its path is handed over, so
    // the component finds the complete text on disk.
    const QString ini = kPastaCertificados + QStringLiteral("servicos.ini");
    QFile servicos(ini);
    if (!servicos.open(QIODevice::WriteOnly))
        throw std::runtime_error("servicos.ini");
    servicos.write("[NFCe_SP_H]\n"
                   "URL-QRCode_2.00=https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode\n"
                   "URL-ConsultaNFCe_2.00=https://www.homologacao.nfce.fazenda.sp.gov.br/consulta\n");
    servicos.close();
    cf.Arquivos().SetIniServicos(ini);
}

// A fixed instant, three hours behind UTC (the offset is in seconds, -10800), keeps the issue time
// the same in each run.
const QDateTime kAgora(QDate(2026, 12, 1), QTime(10, 0), QTimeZone(-3 * 3600));

// The whole road from the record to the document ready to send.
void BM_ReciboAteXmlAssinado(benchmark::State& state) {
    // Record and component are prepared outside the loop, so their cost stays out of the timing.
    const DadosNFCe d = recibo(int(state.range(0)));
    InstalacaoNFCe inst;
    inst.versao = QStringLiteral("1.0.1");
    TOrtaNFe nfe;
    configurar(nfe);
    for (auto _ : state) {
        // Emptying the list first makes each pass start from the same state instead of carrying
        // over the note of the pass before.
        nfe.NotasFiscais().Clear();
        NotaFiscal& nota = GerarNFCe(nfe, d, inst, TipoEmissao::Normal, kAgora);
        nota.Assinar();
        nota.Validar();
        benchmark::DoNotOptimize(nota.XMLAssinado().size());
    }
}

// Floor: signing and validating the same document alone.
void BM_PisoAssinarValidar(benchmark::State& state) {
    const DadosNFCe d = recibo(int(state.range(0)));
    InstalacaoNFCe inst;
    inst.versao = QStringLiteral("1.0.1");
    TOrtaNFe nfe;
    configurar(nfe);
    // The note is built once and its reference reused, so the list must not be cleared in the
    // loop. The time of the other benchmark minus this one is the cost of clearing and filling the
    // model.
    NotaFiscal& nota = GerarNFCe(nfe, d, inst, TipoEmissao::Normal, kAgora);
    for (auto _ : state) {
        nota.Assinar();
        nota.Validar();
        benchmark::DoNotOptimize(nota.XMLAssinado().size());
    }
}

} // namespace

// Arg reaches the function as state.range(0), the item count. Both benchmarks use the same two
// counts so that their rows can be compared in pairs.
BENCHMARK(BM_ReciboAteXmlAssinado)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PisoAssinarValidar)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond);
