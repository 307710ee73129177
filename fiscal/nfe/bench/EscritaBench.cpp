// Build + sign + schema-validate an NFC-e with 1 item and NF-e with 50 and 990 items, beside a floor measured
// in the same run: signing and validating the same bytes alone. Two ways: through the text (written, read
// again to sign, written and read again to validate, as a document from outside goes) and over the tree the
// writer built (signed and validated where it stands, as a NotaFiscal does now).

#include "AmostraNFe.h"
#include "DFeSSL.h"
#include "OrtaNFeXmlWriter.h"
#include "xml/OrtaXmlDom.h"

#include <QProcess>

#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace ortaga::fiscal;
using namespace ortaga::fiscal::nfe;

namespace {

const QString kPastaCertificados = QStringLiteral(ORTAGA_BINARY_DIR "/nfe-bench-certs/");
const QString kSchema = QStringLiteral(ORTAGA_BINARY_DIR "/bin/NFe/Schemas/PL_010b_V1.30/nfe_v4.00.xsd");

struct Caso {
    const char* rotulo;
    int modelo, itens;
};
constexpr Caso kCasos[] = {{"NFC-e 1 item", 65, 1}, {"NF-e 50 itens", 55, 50}, {"NF-e 990 itens", 55, 990}};

void prepararSSL(TDFeSSL& ssl) {
    static const bool pronto = [] {
        if (QProcess::execute(QStringLiteral("bash"),
                              {QStringLiteral(ORTAGA_CERT_SCRIPT), kPastaCertificados}) != 0)
            throw std::runtime_error("gerar-certificados.sh falhou");
        return true;
    }();
    (void)pronto;
    ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    ssl.SetArquivoPFX(kPastaCertificados + QStringLiteral("titular.pfx"));
    ssl.SetSenha("senha123");
    ssl.CarregarCertificado();
}

// The model is filled once; each iteration writes, signs and validates it.
void BM_GerarAssinarValidar(benchmark::State& state) {
    const Caso& c = kCasos[state.range(0)];
    TDFeSSL ssl;
    prepararSSL(ssl);
    TNFe nfe;
    amostra::amostraCompleta(nfe, c.modelo, c.itens);
    TNFeXmlWriter w(nfe);
    QString msg;
    for (auto _ : state) {
        w.GerarXml();
        const QString assinado =
            ssl.Assinar(w.Document().xml(), QStringLiteral("NFe"), QStringLiteral("infNFe"));
        if (!ssl.Validar(assinado, kSchema, msg)) {
            state.SkipWithError(msg.toStdString().c_str());
            return;
        }
    }
    state.SetLabel(c.rotulo);
}

// What a NotaFiscal does: writes the tree and its text, signs the tree in place and validates it.
void BM_GerarAssinarValidarArvore(benchmark::State& state) {
    const Caso& c = kCasos[state.range(0)];
    TDFeSSL ssl;
    prepararSSL(ssl);
    TNFe nfe;
    amostra::amostraCompleta(nfe, c.modelo, c.itens);
    TNFeXmlWriter w(nfe);
    QString msg;
    for (auto _ : state) {
        w.GerarXml();
        const QString assinado =
            ssl.Assinar(w.Document(), w.Document().xml(), QStringLiteral("NFe"), QStringLiteral("infNFe"));
        benchmark::DoNotOptimize(assinado.size());
        if (!ssl.Validar(w.Document(), kSchema, msg)) {
            state.SkipWithError(msg.toStdString().c_str());
            return;
        }
    }
    state.SetLabel(c.rotulo);
}

void BM_PisoAssinarValidar(benchmark::State& state) {
    const Caso& c = kCasos[state.range(0)];
    TDFeSSL ssl;
    prepararSSL(ssl);
    TNFe nfe;
    amostra::amostraCompleta(nfe, c.modelo, c.itens);
    TNFeXmlWriter w(nfe);
    w.GerarXml();
    const QString xml = w.Document().xml();
    QString msg;
    for (auto _ : state) {
        const QString assinado = ssl.Assinar(xml, QStringLiteral("NFe"), QStringLiteral("infNFe"));
        if (!ssl.Validar(assinado, kSchema, msg)) {
            state.SkipWithError(msg.toStdString().c_str());
            return;
        }
    }
    state.SetLabel(c.rotulo);
}

} // namespace

BENCHMARK(BM_GerarAssinarValidar)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GerarAssinarValidarArvore)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PisoAssinarValidar)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
