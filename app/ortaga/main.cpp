#include "AvisoJanela.h"
#include "BancoIni.h"
#include "BotaoEnter.h"
#include "CaixasMensagem.h"
#include "CampoMascara.h"
#include "Configuracoes.h"
#include "Contexto.h"
#include "DFeSSL.h"
#include "Dados.h"
#include "Formatos.h"
#include "InstanciaUnica.h"
#include "Mensagens.h"
#include "PinToken.h"
#include "Programa.h"
#include "TfrmConexaoBD.h"
#include "Versao.h"
#include "uEspera.h"

#ifdef ORTAGA_COM_JANELA_PRINCIPAL
#include "ConfiguracaoPDV.h"
#include "EntradaSistema.h"
#include "FrmTEF.h"
#include "GravaLog.h"
#include "Modal.h"
#include "ReferenciasDominios.h"
#include "ReferenciasProdutoCompras.h"
#include "ReferenciasProdutoVendas.h"
#include "ServicosPrograma.h"
#include "SessaoVenda.h"
#include "uConfig.h"
#include "uConfigDatabase.h"
#include "uFrmTEF.h"
#include "uPrincipal.h"
#endif

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

// SIGTERM/SIGINT end the program through its own loop. They are blocked in every thread (set before any
// thread starts) and read from a signalfd, so that no thread of the database engine is interrupted by them.
int bloquearSinaisDeTermino() {
    sigset_t sinais;
    sigemptyset(&sinais);
    sigaddset(&sinais, SIGTERM);
    sigaddset(&sinais, SIGINT);
    pthread_sigmask(SIG_BLOCK, &sinais, nullptr);
    return signalfd(-1, &sinais, SFD_CLOEXEC | SFD_NONBLOCK);
}

// `dados` points to the program's data module once it exists (main() sets it and outlives the loop).
void tratarSinaisDeTermino(QApplication& app, int fd, TDados*& dados) {
    if (fd < 0)
        return;
    auto* n = new QSocketNotifier(fd, QSocketNotifier::Read, &app);
    QObject::connect(n, &QSocketNotifier::activated, &app, [fd, &dados] {
        signalfd_siginfo info;
        while (read(fd, &info, sizeof info) == sizeof info) {
        }
        // A dialog of the start-up sequence may keep the program going: end it shortly, database detached.
        QTimer::singleShot(3000, [&dados] {
            if (dados)
                dados->Conexao.desconectar();
            std::_Exit(0);
        });
        QCoreApplication::exit(0); // leaves the loops without asking the windows (no questions on a signal)
    });
}

} // namespace

// A restart asked by a saved settings screen: the new process starts when this object goes, the last of
// main(), after the windows, the database and the single-instance lock are gone.
struct ReinicioAoSair {
    bool pedido = false;
    ~ReinicioAoSair() {
        if (pedido)
            QProcess::startDetached(QCoreApplication::applicationFilePath(), {}, QDir::currentPath());
    }
};

int main(int argc, char** argv) {
    const int sinais = bloquearSinaisDeTermino();
#ifdef ORTAGA_COM_JANELA_PRINCIPAL
    TAplicacao app(argc, argv); // uncaught exceptions of event handlers are logged and shown
#else
    QApplication app(argc, argv);
#endif
    ReinicioAoSair reinicio; // after `app`: its destructor still reads the program's path
    QApplication::setApplicationName(QString::fromLatin1(ortaga::InstanciaUnica::NomePadrao));
    QApplication::setApplicationVersion(QStringLiteral(ORTAGA_VERSAO));
    ortaga::app::instalarAvisoJanela(app); // only when the start-up benchmark asks for it
    TDados* dadosDoPrograma = nullptr;
    tratarSinaisDeTermino(app, sinais, dadosDoPrograma);
    ortaga::forcarFormatosBrasileiros();
    ortaga::ui::instalarCaixasMensagem();
    ortaga::ui::instalarEnterNosBotoes();
    ortaga::ui::instalarCursorNasMascaras();
    ortaga::ui::instalarTraducoesQt();

    ortaga::InstanciaUnica instancia(ortaga::InstanciaUnica::nomeDaInstalacao(ortaga::pastaPrograma()));
    if (!instancia.adquirir()) {
        ortaga::Mensagens::informacao(QStringLiteral("Sistema Quibo PDV já está ativo!"));
        instancia.chamarAtiva();
        return 0;
    }

    ortaga::Configuracoes::aplicarChaveCrypt();
    // Certificates chosen by serial number: the token's module of this computer, its PIN asked on screen.
    ortaga::fiscal::definirRepositorioPKCS11(ortaga::Configuracoes::moduloPKCS11(),
                                             ortaga::ui::pedirPINToken);
    TDados dados;
    dadosDoPrograma = &dados;
    // What runs before the login runs once a start: its statements are not kept prepared (memory of the
    // engine) until a user has logged in.
    dados.Conexao.guardarPreparadas(false);
    dados.criarBancoIni = true; // first run: the embedded database next to the program
    TfrmConexaoBD* aviso = nullptr;
    dados.avisoConexao = [&aviso, &dados](bool visivel) {
        if (visivel) {
            if (!aviso)
                aviso = new TfrmConexaoBD();
            aviso->servidor = QStringLiteral("%1, porta %2")
                                  .arg(dados.banco.ip)
                                  .arg(dados.banco.porta > 0 ? dados.banco.porta : 3050);
            aviso->mostrarAntesDeBloquear();
        } else if (aviso) {
            aviso->hide();
        }
        QApplication::processEvents();
    };
    // The first run creates the database for a while before any window shows.
    dados.espera = [](const QString& texto) {
        if (texto.isEmpty())
            FecharEspera();
        else
            AbrirEspera(nullptr, texto, 0);
    };
#ifdef ORTAGA_COM_JANELA_PRINCIPAL
    // The database settings window: offered when the connection fails, on the login and on the first run.
    dados.abrirConfiguracaoBanco = [] { ortaga::admin::abrirConfiguracaoBanco(); };
#endif
    if (!dados.DataModuleCreate())
        return 1;
    delete aviso;

    // What every window is handed: the connection, the session, the settings rows and the terminal, and the
    // printer service below.
    ortaga::Contexto contexto(dados);

#ifdef ORTAGA_COM_JANELA_PRINCIPAL
    // The printer, the sale's documents and the CT-e registers the windows are handed.
    ortaga::forms::ServicosPrograma servicos(contexto);
    // A person is deleted only when no row of a domain that records people refers to it.
    contexto.definirServico(std::make_shared<ortaga::pessoas::ServicoPessoas>(
        contexto.conexao(), contexto.sessao(), ortaga::forms::referenciasPessoaDosDominios()));
    // A product is deleted only when no sale or purchase item refers to it; the linking search asks the
    // purchases' links.
    contexto.definirServico(std::make_shared<ortaga::catalogo::ListaProdutos>(
        contexto.conexao(), contexto.sessao(),
        ortaga::catalogo::ListaReferenciasProduto{
            std::make_shared<ortaga::pos::ReferenciasProdutoVendas>(),
            std::make_shared<ortaga::compras::ReferenciasProdutoCompras>()}));
    contexto.definirServico<ortaga::catalogo::VinculosFornecedor>(
        std::make_shared<ortaga::compras::VinculosFornecedorCompras>());

    // A saved settings screen restarts the program: this instance ends without asking, and the new one
    // starts once it has ended (ReinicioAoSair).
    contexto.definirServico(
        std::make_shared<ReinicioPrograma>(ReinicioPrograma{[&reinicio, &contexto, &instancia] {
            reinicio.pedido = true;
            ortaga::forms::encerrarPrograma(contexto);
            QObject::connect(qApp, &QCoreApplication::aboutToQuit, &instancia,
                             [&instancia] { instancia.liberar(); });
        }}));
    // The first run's windows and the login come before the main window is built: a run that ends there never
    // builds it, and the login window is all there is on the screen meanwhile.
    {
        const QMetaObject::Connection trazer =
            QObject::connect(&instancia, &ortaga::InstanciaUnica::ativar, &app, [] {
                if (QWidget* janela = QApplication::activeModalWidget()) {
                    janela->raise();
                    janela->activateWindow();
                }
            });
        const bool entrou = ortaga::forms::EntradaSistema(contexto).entrar();
        QObject::disconnect(trazer);
        if (!entrou)
            return 0;
    }
    dados.Conexao.guardarPreparadas(true);
    TfrmPrincipal janela(contexto);
    janela.entrouAntes = true;
    janela.aposPrimeiroLogin = [&servicos] { servicos.criarCTe(); };
    if (ortaga::forms::estadoPrograma(contexto).encerrando())
        return 0;
#else
    QLabel janela(QStringLiteral("Ortaga — conectado a %1").arg(dados.Conexao.banco()));
    janela.setWindowTitle(QStringLiteral("Ortaga %1").arg(ortaga::versaoPrograma()));
    janela.resize(480, 120);
#endif
    QObject::connect(&instancia, &ortaga::InstanciaUnica::ativar, &janela, [&janela] {
        janela.showNormal();
        janela.raise();
        janela.activateWindow();
    });
    janela.show();
#ifdef ORTAGA_COM_JANELA_PRINCIPAL
    // The TEF client, kept for the whole run; card transactions a previous run left pending are resolved now.
    ortaga::pos::TelaTEFJanela telaTef;
    ortaga::pos::TFrmTEF frmTef(contexto.servico<ortaga::pos::ServicoVenda>().pagamentosTef(), telaTef,
                                ortaga::pos::lerOpcoesTEF(ortaga::Configuracoes::arquivo()));
    contexto.definirTef(&frmTef);
    try {
        frmTef.Iniciar(ortaga::pos::carregarTerminal(contexto.conexao(), contexto.terminal()).tef);
    } catch (const ortaga::Erro& e) {
        GravaLog(QStringLiteral("TEF: ") + e.mensagem());
    }
#endif
    return app.exec();
}
