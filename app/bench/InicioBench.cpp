// Start -> login window of the program on an existing database: bin/ortaga is started as a child process in
// a program folder prepared once (the database made by the program's own first run, then a company and a
// user saved through the services of the first-run windows, then a register of 10k or of 100k products),
// and timed from the start until it says that its
// login window was painted (AvisoJanela.h); its peak resident memory is the one it gives on that line. The
// floors: a bare Qt dialog (ortaga_dialogo_minimo), and a dialog with text that attaches the same database
// with the embedded engine and lists its users (ortaga_dialogo_banco), started and timed the same way.
//
// ORTAGA_INICIO_ANTERIOR=/path/to/ortaga adds the same measure of another build of the program (its own
// program folder, a copy of the same database). Run with --benchmark_enable_random_interleaving=true so that
// the repetitions of the program, the other build and the floor alternate on a loaded machine.
// ORTAGA_INICIO_MANTER=1 keeps the prepared folders (their path on stderr), to profile a start by hand.
#include "AvisoJanela.h"
#include "BancoIni.h"
#include "Conexao.h"
#include "DadosIniciais.h"
#include "Empresas.h"
#include "Erro.h"
#include "FirebirdEmbutido.h"
#include "Programa.h"
#include "Usuarios.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using Relogio = std::chrono::steady_clock;

// How long a start may take before the run counts as failed (a first run makes the database).
constexpr int EsperaMaximaMs = 120000;

struct Partida {
    double segundos = 0;
    double rssMB = 0; // peak resident memory of the child
};

// Starts `programa` (cwd `pasta`) with the notice set for `classe`, waits for its line and for its end.
Partida iniciar(const QString& programa, const QString& pasta, const char* classe) {
    std::vector<std::string> ambiente;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        // The child finds its own Firebird root, as a program started by a user does.
        if (v.rfind("FIREBIRD=", 0) == 0 || v.rfind("QT_QPA_PLATFORM=", 0) == 0 ||
            v.rfind(ortaga::app::VariavelAvisoJanela, 0) == 0)
            continue;
        ambiente.push_back(v);
    }
    ambiente.push_back("QT_QPA_PLATFORM=offscreen");
    ambiente.push_back(std::string(ortaga::app::VariavelAvisoJanela) + "=" + classe);
    std::vector<char*> envp;
    for (std::string& v : ambiente)
        envp.push_back(v.data());
    envp.push_back(nullptr);

    int canal[2];
    if (pipe2(canal, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe");
    const std::string exe = QFile::encodeName(programa).toStdString();
    const std::string log =
        QFile::encodeName(QDir(pasta).filePath(QStringLiteral("inicio.err"))).toStdString();
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    posix_spawn_file_actions_adddup2(&acoes, canal[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&acoes, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_addopen(&acoes, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    const std::string dir = QFile::encodeName(pasta).toStdString();
    posix_spawn_file_actions_addchdir_np(&acoes, dir.c_str());
    char* argv[] = {const_cast<char*>(exe.c_str()), nullptr};

    const Relogio::time_point inicio = Relogio::now();
    pid_t pid = 0;
    const int erro = posix_spawn(&pid, exe.c_str(), &acoes, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&acoes);
    close(canal[1]);
    if (erro != 0) {
        close(canal[0]);
        throw std::runtime_error("não foi possível iniciar " + exe);
    }

    std::string linha;
    Relogio::time_point fim{};
    pollfd p{canal[0], POLLIN, 0};
    while (fim == Relogio::time_point{}) {
        const int restante =
            EsperaMaximaMs -
            static_cast<int>(
                std::chrono::duration_cast<std::chrono::milliseconds>(Relogio::now() - inicio).count());
        if (restante <= 0 || poll(&p, 1, restante) <= 0)
            break;
        char buf[256];
        const ssize_t n = read(canal[0], buf, sizeof buf);
        if (n <= 0)
            break; // the child ended without the line
        linha.append(buf, static_cast<size_t>(n));
        if (linha.find('\n') != std::string::npos)
            fim = Relogio::now();
    }
    close(canal[0]);
    if (fim == Relogio::time_point{})
        kill(pid, SIGTERM); // the program ends through its own loop, its database detached
    int status = 0;
    rusage uso{};
    wait4(pid, &status, 0, &uso);
    if (fim == Relogio::time_point{} || linha.rfind(std::string("janela ") + classe, 0) != 0)
        throw std::runtime_error(exe + ": a janela " + classe + " não apareceu (veja " + log + ")");
    // The child's own peak from its line: wait4()'s figure of a child started by posix_spawn (vfork) begins
    // at this benchmark's own resident memory, so a small child would show the benchmark's size.
    const std::string prefixo = std::string("janela ") + classe + " ";
    const long long picoKb = linha.size() > prefixo.size() ? std::atoll(linha.c_str() + prefixo.size()) : 0;
    return {std::chrono::duration<double>(fim - inicio).count(),
            (picoKb > 0 ? static_cast<double>(picoKb) : static_cast<double>(uso.ru_maxrss)) / 1024.0};
}

// A program folder of its own for `programa`: the executable linked (or copied) into it, so that the
// folder is its program folder, and the installed data folders of bin/ linked beside it.
QString montarPasta(const QString& raiz, const QString& nome, const QString& programa) {
    const QString pasta = QDir(raiz).filePath(nome);
    QDir().mkpath(pasta);
    const QFileInfo exe(programa);
    const QString destino = QDir(pasta).filePath(exe.fileName());
    if (!QFile::exists(destino) &&
        ::link(QFile::encodeName(programa).constData(), QFile::encodeName(destino).constData()) != 0) {
        if (!QFile::copy(programa, destino))
            throw std::runtime_error("não foi possível copiar " + programa.toStdString());
    }
    const QDir bin(QStringLiteral(ORTAGA_BINARY_DIR "/bin"));
    for (const QFileInfo& f : bin.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        static const QStringList doPrograma = {QStringLiteral("firebird"), QStringLiteral("dados"),
                                               QStringLiteral("log"), QStringLiteral("backup")};
        if (!doPrograma.contains(f.fileName()))
            QFile::link(f.absoluteFilePath(), QDir(pasta).filePath(f.fileName()));
    }
    return pasta;
}

// The shop as the first-run windows leave it: the company, its fiscal settings and starting rows, and the
// first user (a supervisor).
void cadastrarLoja(const QString& pasta) {
    ortaga::definirPastaPrograma(pasta);
    if (!ortaga::prepararRaizFirebird(QDir(pasta).filePath(QStringLiteral("firebird"))))
        throw std::runtime_error("raiz do Firebird");
    ortaga::Conexao conexao(QStringLiteral("inicio_bench"));
    conexao.configurar(ortaga::BancoIni::ler(pasta), pasta);
    conexao.conectar();
    ortaga::Empresas(conexao).criar(1,
                                    {{"TIPO", QString::fromUtf8("JURÍDICA")},
                                     {"RAZAO", "LOJA DO BAIRRO LTDA"},
                                     {"FANTASIA", "LOJA DO BAIRRO"},
                                     {"CNPJ", "11222333000181"},
                                     {"IE", "ISENTO"},
                                     {"ENDERECO", "RUA DAS FLORES"},
                                     {"NUMERO", "10"},
                                     {"BAIRRO", "CENTRO"},
                                     {"CIDADE", "CURITIBA"},
                                     {"UF", "PR"},
                                     {"CEP", "80000000"},
                                     {"FONE", "4133334444"},
                                     {"CRT", 1}},
                                    pasta, {{"TIPO_APLICATIVO", "N"}},
                                    [&] { ortaga::pos::criarDadosIniciais(conexao, 1); });
    ortaga::Usuarios usuarios(conexao);
    ortaga::Usuario admin;
    admin.codigo = usuarios.novoCodigo();
    admin.login = QStringLiteral("ADMIN");
    const QString senha = QStringLiteral("Senha#123");
    if (usuarios.gravar(admin, true, senha, senha, ortaga::Sessao{}) != ortaga::Usuarios::Gravacao::Gravado)
        throw std::runtime_error("usuário não gravado");
    conexao.desconectar();
    ortaga::definirPastaPrograma(QString());
}

void cadastrarLojaOuFalhar(const QString& pasta) {
    try {
        cadastrarLoja(pasta);
    } catch (const ortaga::Erro& e) {
        throw std::runtime_error(e.mensagem().toStdString());
    }
}

// The shop's register grown to `produtos` products (a kind and a number each, a bar code, the first group,
// made when the shop has none).
void cadastrarProdutos(const QString& pasta, int produtos) {
    ortaga::definirPastaPrograma(pasta);
    if (!ortaga::prepararRaizFirebird(QDir(pasta).filePath(QStringLiteral("firebird"))))
        throw std::runtime_error("raiz do Firebird");
    ortaga::Conexao conexao(QStringLiteral("inicio_bench_produtos"));
    try {
        conexao.configurar(ortaga::BancoIni::ler(pasta), pasta);
        conexao.conectar();
        conexao.executar(
            QStringLiteral(
                "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE G INTEGER; BEGIN "
                "SELECT MIN(CODIGO) FROM GRUPO INTO :G; IF (G IS NULL) THEN BEGIN G = 1; INSERT INTO GRUPO "
                "(EMPRESA, CODIGO, DESCRICAO, ATIVO) VALUES (1, 1, 'GERAL', 'S'); END WHILE (I <= %1) DO "
                "BEGIN "
                "INSERT INTO PRODUTO (EMPRESA, CODIGO, DESCRICAO, CODBARRA, GRUPO, DT_CADASTRO, ULT_COMPRA, "
                "ULT_COMPRA_ANTERIOR, PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, "
                "QTD_ATUAL, QTD_MIN, ALIQ_ICM, ALIQ_PIS, ALIQ_COF) VALUES (1, :I, "
                "TRIM(SUBSTRING('ARROZ     FEIJAO    MACARRAO  OLEO      ACUCAR    CAFE      LEITE     "
                "QUEIJO    ' FROM MOD(:I, 8) * 10 + 1 FOR 10)) || ' ' || :I, 789000000000 + :I, :G, "
                "CURRENT_DATE, 0, 0, 1, 30, 2, 0, 0, MOD(:I, 7), 1, 18, 0, 0); I = I + 1; END END")
                .arg(produtos));
        conexao.desconectar();
    } catch (const ortaga::Erro& e) {
        throw std::runtime_error(e.mensagem().toStdString());
    }
    ortaga::definirPastaPrograma(QString());
}

// The database files of the program folder `de`, copied into `para`.
void copiarBanco(const QString& de, const QString& para) {
    for (const char* arquivo : {"Banco.ini", "Configuracoes.ini", "dados/dados.fdb"}) {
        const QString a = QString::fromLatin1(arquivo);
        QDir().mkpath(QFileInfo(QDir(para).filePath(a)).absolutePath());
        if (!QFile::copy(QDir(de).filePath(a), QDir(para).filePath(a)))
            throw std::runtime_error("não foi possível copiar " + a.toStdString());
    }
}

// The sizes of the shop's register each start is measured at.
constexpr int Tamanhos[] = {10000, 100000};

struct Ambiente {
    QTemporaryDir raiz{QDir(QDir::tempPath()).filePath(QStringLiteral("ortaga-inicio-XXXXXX"))};
    // Per size of the register: the program's folder, and the other build's (none without
    // ORTAGA_INICIO_ANTERIOR), each with its own copy of the same database.
    std::map<int, QString> pastaOrtaga;
    std::map<int, QString> pastaAnterior;
    QString anterior; // the other build's program file
    QString pastaMinimo;

    Ambiente() {
        static int argc = 1;
        static char nome[] = "inicio_bench";
        static char* argv[] = {nome, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
        if (!raiz.isValid())
            throw std::runtime_error("pasta temporária");
        if (const char* manter = std::getenv("ORTAGA_INICIO_MANTER"); manter && *manter == '1') {
            raiz.setAutoRemove(false);
            std::fprintf(stderr, "pastas mantidas em %s\n", qPrintable(raiz.path()));
        }
        const QString programa = QStringLiteral(ORTAGA_PROGRAMA);
        const QString exe = QFileInfo(programa).fileName();
        const QString loja = montarPasta(raiz.path(), QStringLiteral("ortaga"), programa);
        // A settings file as an installation has one.
        QFile ini(QDir(loja).filePath(QStringLiteral("Configuracoes.ini")));
        if (!ini.open(QIODevice::WriteOnly) || ini.write("[Login]\r\nAtrasoBaseMs=1000\r\n") < 0)
            throw std::runtime_error("Configuracoes.ini");
        ini.close();
        // The program's first run writes Banco.ini and makes the database; it ends at the first-run window.
        iniciar(QDir(loja).filePath(exe), loja, "TFrmConfInicial");
        cadastrarLojaOuFalhar(loja);
        iniciar(QDir(loja).filePath(exe), loja, "TfrmAcesso"); // the shop's one-time work, not timed

        if (const char* outro = std::getenv("ORTAGA_INICIO_ANTERIOR"); outro && *outro)
            anterior = QFile::decodeName(outro);
        for (const int produtos : Tamanhos) {
            const QString pasta =
                montarPasta(raiz.path(), QStringLiteral("ortaga-%1").arg(produtos), programa);
            copiarBanco(loja, pasta);
            cadastrarProdutos(pasta, produtos);
            iniciar(QDir(pasta).filePath(exe), pasta,
                    "TfrmAcesso"); // first start on this register, not timed
            pastaOrtaga[produtos] = pasta;
            if (anterior.isEmpty())
                continue;
            const QString outra =
                montarPasta(raiz.path(), QStringLiteral("anterior-%1").arg(produtos), anterior);
            copiarBanco(pasta, outra);
            iniciar(QDir(outra).filePath(QFileInfo(anterior).fileName()), outra, "TfrmAcesso");
            pastaAnterior[produtos] = outra;
        }
        pastaMinimo = QDir(raiz.path()).filePath(QStringLiteral("minimo"));
        QDir().mkpath(pastaMinimo);
        iniciar(QStringLiteral(ORTAGA_DIALOGO_MINIMO), pastaMinimo, "QDialog");
    }
};

// The prepared folders; nullptr (the reason given to the benchmark) when they could not be made.
Ambiente* ambiente(benchmark::State& state) {
    static std::string falha;
    static std::unique_ptr<Ambiente> a = [] {
        try {
            return std::make_unique<Ambiente>();
        } catch (const std::exception& e) {
            falha = e.what();
            return std::unique_ptr<Ambiente>();
        }
    }();
    if (!a)
        state.SkipWithError(falha.c_str());
    return a.get();
}

void medir(benchmark::State& state, const QString& programa, const QString& pasta, const char* classe) {
    Partida ultima;
    double rss = 0;
    for (auto _ : state) {
        try {
            ultima = iniciar(programa, pasta, classe);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return;
        }
        state.SetIterationTime(ultima.segundos);
        rss = std::max(rss, ultima.rssMB);
    }
    state.counters["RSS_MB"] = rss;
}

// Each start is one timed iteration, 15 of them, reported as their aggregates.
void comoPartida(benchmark::internal::Benchmark* b) {
    b->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(15)
        ->ReportAggregatesOnly(true);
}

// The program, from its start to the login window painted, over a register of 10k and of 100k products.
void BM_InicioAteLogin(benchmark::State& state) {
    if (const Ambiente* a = ambiente(state)) {
        const QString pasta = a->pastaOrtaga.at(static_cast<int>(state.range(0)));
        medir(state, QDir(pasta).filePath(QFileInfo(QStringLiteral(ORTAGA_PROGRAMA)).fileName()), pasta,
              "TfrmAcesso");
    }
}
BENCHMARK(BM_InicioAteLogin)->Arg(Tamanhos[0])->Arg(Tamanhos[1])->Apply(comoPartida);

// The floor with the database: a Qt dialog with text over the embedded engine (the program's own folder
// and database), which reads the users and shows them.
void BM_PisoDialogoComBanco(benchmark::State& state) {
    if (const Ambiente* a = ambiente(state))
        medir(state, QStringLiteral(ORTAGA_DIALOGO_BANCO),
              a->pastaOrtaga.at(static_cast<int>(state.range(0))), "QDialog");
}
BENCHMARK(BM_PisoDialogoComBanco)->Arg(Tamanhos[0])->Arg(Tamanhos[1])->Apply(comoPartida);

// The floor: a bare dialog of a Qt program.
void BM_PisoDialogoQt(benchmark::State& state) {
    if (const Ambiente* a = ambiente(state))
        medir(state, QStringLiteral(ORTAGA_DIALOGO_MINIMO), a->pastaMinimo, "QDialog");
}
BENCHMARK(BM_PisoDialogoQt)->Apply(comoPartida);

// Another build of the program, for before/after figures in the same run.
void BM_InicioAteLoginAnterior(benchmark::State& state) {
    if (const Ambiente* a = ambiente(state)) {
        const QString pasta = a->pastaAnterior.at(static_cast<int>(state.range(0)));
        medir(state, QDir(pasta).filePath(QFileInfo(a->anterior).fileName()), pasta, "TfrmAcesso");
    }
}
const bool registrouAnterior = [] {
    if (const char* outro = std::getenv("ORTAGA_INICIO_ANTERIOR"); outro && *outro)
        benchmark::RegisterBenchmark("BM_InicioAteLoginAnterior", BM_InicioAteLoginAnterior)
            ->Arg(Tamanhos[0])
            ->Arg(Tamanhos[1])
            ->Apply(comoPartida);
    return true;
}();

} // namespace
