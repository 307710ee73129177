// Times the main window's activation step that applies the user's rights to every menu item and tool button
// (HabilitaMenus), for a clerk with a row per item, on an embedded database made by the program's schema.
#include "BancoIni.h"
#include "Contexto.h"
#include "Dados.h"
#include "FirebirdEmbutido.h"
#include "MenuPrincipal.h"
#include "Permissoes.h"
#include "Programa.h"
#include "Schema.h"
#include "uPrincipal.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <tuple>

#include <unistd.h>

namespace {

// Members are destroyed in reverse order: the window goes first, then the context, then the data
// module it was built on, and the temporary folder holding the database last. Keep this
// declaration order.
struct Ambiente {
    QTemporaryDir pasta;
    std::unique_ptr<TDados> dados;
    std::unique_ptr<ortaga::Contexto> contexto;
    std::unique_ptr<TfrmPrincipal> janela;

    Ambiente() {
        // Static because QApplication keeps references to argc and argv, which must stay valid as
        // long as the application exists.
        static int argc = 1;
        static char nome[] = "principal_menus_bench";
        static char* argv[] = {nome, nullptr};
        // Must be set before QApplication is created, which reads it then. A platform already
        // chosen in the environment is respected.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        if (!QCoreApplication::instance())
            new QApplication(argc, argv);
        ortaga::prepararRaizFirebird(
            QDir(QDir::tempPath()).filePath(QStringLiteral("ortaga-firebird-%1").arg(getuid())));
        ortaga::definirPastaPrograma(pasta.path());
        QDir(pasta.path()).mkpath(QStringLiteral("dados"));
        ortaga::criarBancoNovo(QDir(pasta.path()).filePath(QStringLiteral("dados/dados.fdb")),
                               QString::fromLatin1(ortaga::BancoIni::UsuarioPadrao),
                               QString::fromLatin1(ortaga::BancoIni::SenhaPadrao), false);
        {
            // The inner block ends the QSettings object's life, which writes pending values to
            // disk before the data module opens. BD/Path is the relative path of the database just
            // created in the program folder.
            QSettings ini(QDir(pasta.path()).filePath(QStringLiteral("Banco.ini")), QSettings::IniFormat);
            ini.setValue(QStringLiteral("BD/IP"), QString());
            ini.setValue(QStringLiteral("BD/Path"), QStringLiteral("dados/dados.fdb"));
        }
        dados = std::make_unique<TDados>();
        if (!dados->DataModuleCreate())
            throw std::runtime_error("banco do benchmark não abriu");
        contexto = std::make_unique<ortaga::Contexto>(*dados);
        ortaga::Conexao& c = dados->Conexao;
        c.executar(QStringLiteral(
            "INSERT INTO EMPRESA (CODIGO, TIPO, RAZAO, FANTASIA, CNPJ, IE, ENDERECO, BAIRRO, CIDADE, UF, "
            "CEP, "
            "FONE, FUNDACAO, ID_UF, ID_CIDADE) VALUES (1, 'JURÍDICA', 'LOJA LTDA', 'LOJA', "
            "'11.222.333/0001-81', "
            "'ISENTO', 'RUA A', 'CENTRO', 'SAO PAULO', 'SP', '01001000', '1133334444', CURRENT_DATE, 35, "
            "3550308)"));
        // User 1 is a supervisor and user 2 is not; the timing is done as user 2.
        for (const auto& [codigo, login, supervisor] :
             {std::tuple{1, "ADMIN", "S"}, std::tuple{2, "CAIXA", "N"}})
            c.executar(QStringLiteral("INSERT INTO USUARIOS (CODIGO, LOGIN, SENHA_HASH, ECAIXA, ATIVO, "
                                      "SUPERVISOR) VALUES (:C, :L, 'x', 'C', 'S', :S)"),
                       {{QStringLiteral(":C"), codigo},
                        {QStringLiteral(":L"), QLatin1String(login)},
                        {QStringLiteral(":S"), QLatin1String(supervisor)}});
        c.commit();
        dados->idEmpresa = 1;
        janela = std::make_unique<TfrmPrincipal>(*contexto);
        janela->carregarAoMostrar = false;
        // The order matters: an UPDATE touches only rows that exist, so InsereTela and
        // AjustaPermissoes run before the view right is granted to user 2.
        janela->InsereTela();
        ortaga::forms::AjustaPermissoes(*contexto);
        c.executar(QStringLiteral("UPDATE PEMISSOES SET VISUALIZAR = 'S' WHERE FKUSUARIO = 2"));
        c.commit();
        // The session becomes the clerk's only after the setup, so the timed calls run without
        // supervisor status.
        dados->idUsuario = 2;
        dados->eSupervisor = false;
        dados->vUsuario = QStringLiteral("CAIXA");
        // Done once, not per iteration: the first timed call starts from disabled menus, and later
        // ones from the state the previous call left.
        janela->DesabilitaMenus();
    }
};

// Built at the first call and reused by all repetitions, so the database is created once.
Ambiente& ambiente() {
    static Ambiente a;
    return a;
}

void BM_HabilitaMenus(benchmark::State& state) {
    // Fetched before the loop, which keeps the cost of the setup out of the measured time.
    Ambiente& a = ambiente();
    for (auto _ : state)
        a.janela->HabilitaMenus();
    // Reports the menu's size beside the time; tool buttons and commands without an item are not
    // in this count.
    state.counters["itens"] = static_cast<double>(ortaga::forms::itensMenuPrincipal().size());
}
// Runs the benchmark five times and prints only the aggregates, such as mean and median, in
// milliseconds.
BENCHMARK(BM_HabilitaMenus)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
