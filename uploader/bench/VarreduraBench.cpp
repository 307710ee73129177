// Times one idle run over 100,000 fiscal XML files that were all sent before (nothing goes to the service),
// beside the floor of any such run: listing the folders, reading and hashing every file.
#include "LogEnvio.h"
#include "Processa.h"

#include "FirebirdEmbutido.h"
#include "Programa.h"
#include "Schema.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <unistd.h>

using namespace brelvando;

namespace {

constexpr int Arquivos = 100000;
constexpr int PorPasta = 1000;

QByteArray nota(int n) {
    // About 4 KB, the size of a small NFC-e with its protocol.
    QByteArray itens;
    for (int i = 1; i <= 12; ++i)
        itens += "<det nItem=\"" + QByteArray::number(i) + "\"><prod><cProd>" + QByteArray::number(1000 + i) +
                 "</cProd><xProd>PRODUTO DE TESTE " + QByteArray::number(i) +
                 "</xProd><NCM>22021000</NCM><CFOP>5102</CFOP><uCom>UN</uCom><qCom>1.0000</qCom>"
                 "<vUnCom>9.90</vUnCom><vProd>9.90</vProd></prod><imposto><ICMS><ICMSSN102><orig>0</orig>"
                 "<CSOSN>102</CSOSN></ICMSSN102></ICMS></imposto></det>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
           "versao=\"4.00\"><NFe><infNFe Id=\"NFe3526011234567800019965001" +
           QByteArray::number(n).rightJustified(9, '0') + "1000000010" + "\" versao=\"4.00\"><ide><nNF>" +
           QByteArray::number(n) + "</nNF></ide>" + itens + "</infNFe></NFe></nfeProc>\n";
}

struct Ambiente {
    QTemporaryDir pasta;
    std::unique_ptr<ortaga::Conexao> conexao;

    Ambiente() {
        static int argc = 1;
        static char nome[] = "uploader_bench";
        static char* argv[] = {nome, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
        ortaga::prepararRaizFirebird(
            QDir(QDir::tempPath()).filePath(QStringLiteral("ortaga-firebird-%1").arg(getuid())));
        ortaga::definirPastaPrograma(pasta.path());
        const QString banco = QDir(pasta.path()).filePath(QStringLiteral("dados.fdb"));
        ortaga::criarBancoNovo(banco, QStringLiteral("SYSDBA"), QStringLiteral("x"));
        conexao = std::make_unique<ortaga::Conexao>(QStringLiteral("bench"));
        conexao->configurar(QString(), banco, QStringLiteral("SYSDBA"), QStringLiteral("x"));
        conexao->conectar();

        const QString raiz = QDir(pasta.path()).filePath(QStringLiteral("NFCe"));
        ortaga::Transacao t(*conexao);
        ortaga::Consulta ins(
            *conexao, QStringLiteral("insert into XML_ARQUIVO (PATH, HASH, ARQUIVO) values (:p, :h, :a)"));
        for (int n = 0; n < Arquivos; ++n) {
            const QString sub = raiz + QStringLiteral("/%1").arg(n / PorPasta, 3, 10, QLatin1Char('0'));
            if (n % PorPasta == 0)
                QDir().mkpath(sub);
            const QString arquivo = sub + QStringLiteral("/%1-nfce.xml").arg(n, 6, 10, QLatin1Char('0'));
            const QByteArray conteudo = nota(n);
            QFile f(arquivo);
            f.open(QIODevice::WriteOnly);
            f.write(conteudo);
            ins.bind(QStringLiteral("p"), rota(tpNfeNfceUploadXml_2))
                .bind(QStringLiteral("h"), sha1Hex(conteudo))
                .bind(QStringLiteral("a"), arquivo)
                .executar();
        }
        t.commit();
        QFile ini(QDir(pasta.path()).filePath(QStringLiteral("fiscal.ini")));
        ini.open(QIODevice::WriteOnly);
        ini.write(("[DATA]\r\nnfenfce_upload_xml_2=" + raiz + "\r\n").toUtf8());
    }
};

Ambiente& ambiente() {
    static Ambiente a;
    return a;
}

void BM_VarreduraJaEnviados(benchmark::State& state) {
    Ambiente& a = ambiente();
    ParametrosRun p;
    p.pastaPrograma = a.pasta.path();
    p.Url = QStringLiteral("https://127.0.0.1:9/");
    for (auto _ : state) {
        Varredura v(p, *a.conexao, {});
        v.Execute();
        if (v.resumo().enviados || v.resumo().recusados || v.resumo().invalidos)
            state.SkipWithError("a run sent or refused files");
    }
    state.counters["arquivos"] = Arquivos;
}
BENCHMARK(BM_VarreduraJaEnviados)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_PisoListarLerEHash(benchmark::State& state) {
    Ambiente& a = ambiente();
    const QString raiz = QDir(a.pasta.path()).filePath(QStringLiteral("NFCe"));
    for (auto _ : state) {
        int n = 0;
        QDirIterator it(raiz, {QStringLiteral("*.xml")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (!f.open(QIODevice::ReadOnly))
                continue;
            benchmark::DoNotOptimize(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1));
            ++n;
        }
        if (n != Arquivos)
            state.SkipWithError("files missing");
    }
    state.counters["arquivos"] = Arquivos;
}
BENCHMARK(BM_PisoListarLerEHash)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
