// Times one idle run over 100,000 fiscal XML files that were all sent before (nothing goes to the service),
// beside the floor of any such run: listing the folders, reading and hashing every file.
// And a run that uploads n new files (n = 1,000 and 10,000) to a local HTTPS service that accepts them,
// through the program's own path (read, digest, XML check, upload, record, log), beside the floor of the
// same request bodies posted by hand on one kept libcurl handle.
#include "LogEnvio.h"
#include "Processa.h"

#include "CurlComum.h"
#include "FirebirdEmbutido.h"
#include "Programa.h"
#include "Schema.h"
#include "ServidorHttps.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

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

// The document service on 127.0.0.1 for the uploads: the tests' HTTPS server (kept-alive connections, no
// client certificate asked), answering every upload as accepted.
class Servico {
public:
    Servico() {
        QFile aceito(QDir(m_respostas.path()).filePath(QStringLiteral("upload")));
        aceito.open(QIODevice::WriteOnly);
        aceito.write(R"({"msg":"100"})");
        aceito.close();
        const QString d = ortaga::test::pastaCertificados();
        m_proc.start(QStringLiteral("python3"),
                     {QStringLiteral(ORTAGA_SERVIDOR_HTTPS), d + QStringLiteral("servidor.pem"),
                      d + QStringLiteral("servidor.key"), d + QStringLiteral("ca.pem"),
                      QStringLiteral("opcional"), QStringLiteral("respostas=") + m_respostas.path()});
        if (m_proc.waitForReadyRead(10000))
            m_porta = m_proc.readLine().trimmed().toInt();
    }
    ~Servico() {
        m_proc.closeWriteChannel();
        if (!m_proc.waitForFinished(3000)) {
            m_proc.kill();
            m_proc.waitForFinished(3000);
        }
    }
    // The address the uploader is given: the route of each folder is added to it.
    QString url() const { return QStringLiteral("https://127.0.0.1:%1/respostas/").arg(m_porta); }
    bool pronto() const { return m_porta > 0; }

private:
    QTemporaryDir m_respostas;
    QProcess m_proc;
    int m_porta = 0;
};

// A program folder with its own database and n NFC-e files never sent, in folders of PorPasta.
struct Novos {
    QTemporaryDir pasta;
    std::unique_ptr<ortaga::Conexao> conexao;
    QString raiz;
    std::vector<QString> arquivos;

    explicit Novos(int n) {
        ortaga::definirPastaPrograma(pasta.path());
        const QString banco = QDir(pasta.path()).filePath(QStringLiteral("dados.fdb"));
        ortaga::criarBancoNovo(banco, QStringLiteral("SYSDBA"), QStringLiteral("x"));
        conexao = std::make_unique<ortaga::Conexao>(QStringLiteral("bench-envios"));
        conexao->configurar(QString(), banco, QStringLiteral("SYSDBA"), QStringLiteral("x"));
        conexao->conectar();
        raiz = QDir(pasta.path()).filePath(QStringLiteral("NFCe"));
        for (int i = 0; i < n; ++i) {
            const QString sub = raiz + QStringLiteral("/%1").arg(i / PorPasta, 3, 10, QLatin1Char('0'));
            if (i % PorPasta == 0)
                QDir().mkpath(sub);
            arquivos.push_back(sub + QStringLiteral("/%1-nfce.xml").arg(i, 6, 10, QLatin1Char('0')));
            QFile f(arquivos.back());
            f.open(QIODevice::WriteOnly);
            f.write(nota(i));
        }
        QFile ini(QDir(pasta.path()).filePath(QStringLiteral("fiscal.ini")));
        ini.open(QIODevice::WriteOnly);
        ini.write(("[DATA]\r\nnfenfce_upload_xml_2=" + raiz + "\r\n").toUtf8());
    }
    // Forgets every upload, and has the engine collect the deleted rows before the next run.
    void esquecerEnvios() {
        conexao->executar(QStringLiteral("delete from XML_ARQUIVO"));
        ortaga::Consulta c(*conexao, QStringLiteral("select count(*) from XML_ARQUIVO"));
        c.executar();
        c.proximo();
    }
};

Servico& servico() {
    static Servico s;
    return s;
}

// One set of files at a time: a new size's folder replaces the earlier one.
Novos& novos(int n) {
    static std::map<int, std::unique_ptr<Novos>> porTamanho;
    if (!porTamanho.contains(n)) {
        porTamanho.clear();
        porTamanho[n] = std::make_unique<Novos>(n);
    }
    return *porTamanho[n];
}

// A run of the uploader over n files it never sent: each is read, digested, checked as XML, uploaded,
// recorded and logged. The records are removed between repetitions, untimed.
void BM_EnviosNovos(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Servico& s = servico();
    Novos& a = novos(n);
    if (!s.pronto())
        return state.SkipWithError("o serviço local não iniciou");
    ParametrosRun p;
    p.pastaPrograma = a.pasta.path();
    p.Url = s.url();
    p.chave = QStringLiteral("chave-de-acesso");
    p.envio.certificadosCA = ortaga::test::pastaCertificados() + QStringLiteral("ca.pem");
    for (auto _ : state) {
        state.PauseTiming();
        a.esquecerEnvios();
        state.ResumeTiming();
        Varredura v(p, *a.conexao, {});
        v.Execute();
        if (v.resumo().enviados != n)
            state.SkipWithError("nem todos os arquivos foram aceitos");
    }
    state.counters["arquivos/s"] =
        benchmark::Counter(double(n) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EnviosNovos)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

size_t juntar(char* ptr, size_t size, size_t n, void* dados) {
    static_cast<QByteArray*>(dados)->append(ptr, qsizetype(size * n));
    return size * n;
}

// Floor: the same n request bodies (the key and the file as a multipart form, made beforehand) posted by
// hand on one libcurl handle kept alive, with the options the uploader sets, each answer collected.
void BM_PisoEnviosMantidos(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Servico& s = servico();
    Novos& a = novos(n);
    if (!s.pronto())
        return state.SkipWithError("o serviço local não iniciou");
    const QByteArray limite = "----OrtagaLimite" + QUuid::createUuid().toRfc4122().toHex();
    std::vector<QByteArray> corpos;
    for (const QString& arquivo : a.arquivos) {
        QFile f(arquivo);
        f.open(QIODevice::ReadOnly);
        corpos.push_back(
            "--" + limite + "\r\nContent-Disposition: form-data; name=\"key\"\r\n\r\nchave-de-acesso\r\n--" +
            limite + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" +
            QFileInfo(arquivo).fileName().toUtf8() + "\"\r\nContent-Type: application/xml\r\n\r\n" +
            f.readAll() + "\r\n--" + limite + "--\r\n");
    }
    ortaga::http::Opcoes o;
    o.autoridades = ortaga::test::pastaCertificados() + QStringLiteral("ca.pem");
    o.tempoConexaoMs = 15000;
    o.tempoLimiteMs = 30000;
    ortaga::http::iniciarCurl();
    CURL* h = curl_easy_init();
    ortaga::http::aplicarOpcoes(h, o);
    const QByteArray url = (s.url() + rota(tpNfeNfceUploadXml_2)).toUtf8();
    const QByteArray tipo = "Content-Type: multipart/form-data; boundary=" + limite;
    curl_slist* cab = curl_slist_append(nullptr, tipo.constData());
    cab = curl_slist_append(cab, "Expect:");
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    curl_easy_setopt(h, CURLOPT_USERAGENT, "Brelvando");
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, cab);
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    QByteArray resposta;
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, juntar);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &resposta);
    for (auto _ : state)
        for (const QByteArray& corpo : corpos) {
            resposta.clear();
            curl_easy_setopt(h, CURLOPT_POSTFIELDS, corpo.constData());
            curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(corpo.size()));
            if (curl_easy_perform(h) != CURLE_OK || !resposta.contains("100"))
                state.SkipWithError("falha no envio");
        }
    curl_slist_free_all(cab);
    curl_easy_cleanup(h);
    state.counters["arquivos/s"] =
        benchmark::Counter(double(n) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PisoEnviosMantidos)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace
