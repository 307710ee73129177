// Times a CNAB 240 and a CNAB 400 remittance of Banco do Brasil at 1,000 and 10,000 titles: the records
// written by the bank's tables and the file saved as the remittance screen saves it, beside the floor of the
// very bytes that run wrote, read back and saved the same way.
#include "BancosCobranca.h"
#include "Boleto.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using namespace ortaga::boleto;

Remessa remessaDe(LayoutRemessa layout, int titulos) {
    Remessa r;
    r.layout = layout;
    r.sequencia = 7;
    r.chave = 31;
    r.geracao = QDateTime(QDate(2026, 12, 17), QTime(10, 20, 30));
    Cedente& c = r.cedente;
    c.nome = QStringLiteral("Loja Ação Ltda");
    c.cnpjCpf = QStringLiteral("11.222.333/0001-81");
    c.agencia = QStringLiteral("1234");
    c.agenciaDigito = QStringLiteral("5");
    c.conta = QStringLiteral("98765");
    c.contaDigito = QStringLiteral("4");
    c.convenio = QStringLiteral("1234567");
    c.modalidade = QStringLiteral("019");
    r.titulos.reserve(titulos);
    for (int i = 0; i < titulos; ++i) {
        Titulo t;
        t.numeroDocumento = QString::number(100000 + i);
        t.nossoNumero = QStringLiteral("17") + QString::number(100000 + i);
        t.valor = ortaga::Currency::fromRaw(qint64(1000 + i % 5000) * 1234567);
        t.vencimento = QDate(2027, 1, 15).addDays(i % 90);
        t.dataDocumento = QDate(2026, 12, 1);
        t.carteira = QStringLiteral("17");
        t.especieDoc = QStringLiteral("DM");
        t.sacado.nome = QStringLiteral("José da Conceição Cliente %1").arg(i);
        t.sacado.cnpjCpf = i % 2 ? QStringLiteral("123.456.789-09") : QStringLiteral("11.444.777/0001-61");
        t.sacado.endereco = QStringLiteral("Rua das Flores");
        t.sacado.numero = QString::number(i % 900 + 1);
        t.sacado.bairro = QStringLiteral("Umarizal");
        t.sacado.cidade = QStringLiteral("Belém");
        t.sacado.uf = QStringLiteral("PA");
        t.sacado.cep = QStringLiteral("66.055-000");
        t.instrucao1 = i % 3 ? QStringLiteral("00") : QStringLiteral("50");
        r.titulos << t;
    }
    return r;
}

// As the remittance screen saves the file.
void salvar(const QString& caminho, const QByteArray& dados) {
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size() || !f.commit())
        std::abort();
}

LayoutRemessa layoutDoArgumento(std::int64_t a) {
    return a == 400 ? LayoutRemessa::Cnab400 : LayoutRemessa::Cnab240;
}

void BM_Remessa(benchmark::State& state) {
    const Remessa r = remessaDe(layoutDoArgumento(state.range(0)), int(state.range(1)));
    const BancoDoBrasil banco;
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(nomeArquivoRemessa(r));
    for (auto _ : state)
        salvar(caminho, gerarRemessa(banco, r));
    state.counters["bytes"] = double(QFile(caminho).size());
    state.SetItemsProcessed(state.iterations() * state.range(1));
}

// The floor: the file the path writes, read back, saved again.
void BM_PisoRemessa(benchmark::State& state) {
    const Remessa r = remessaDe(layoutDoArgumento(state.range(0)), int(state.range(1)));
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(nomeArquivoRemessa(r));
    salvar(caminho, gerarRemessa(BancoDoBrasil(), r));
    QFile lido(caminho);
    if (!lido.open(QIODevice::ReadOnly))
        std::abort();
    const QByteArray dados = lido.readAll();
    lido.close();
    for (auto _ : state)
        salvar(caminho, dados);
    state.counters["bytes"] = double(dados.size());
    state.SetItemsProcessed(state.iterations() * state.range(1));
}

void tamanhos(benchmark::internal::Benchmark* b) {
    for (int layout : {240, 400})
        for (int titulos : {1000, 10000})
            b->Args({layout, titulos});
    b->ArgNames({"cnab", "titulos"})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Remessa)->Apply(tamanhos);
BENCHMARK(BM_PisoRemessa)->Apply(tamanhos);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
