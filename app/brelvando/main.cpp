// Brelvando: uploads the fiscal XML files of the configured folders to the document service.
//   brelvando            the tray program (one instance per computer user)
//   brelvando --uma-vez  one run in the terminal, then the program ends (support and scripts)
#include "ConfigFiscal.h"
#include "Form1.h"
#include "InstanciaUnica.h"
#include "LogEnvio.h"
#include "Processa.h"
#include "SchemaUploader.h"

#include "BancoIni.h"
#include "CaixasMensagem.h"
#include "Conexao.h"
#include "FirebirdEmbutido.h"
#include "Mensagens.h"
#include "Programa.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QSocketNotifier>
#include <QSystemTrayIcon>
#include <QTextStream>

#include <cstdio>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

using namespace brelvando;

namespace {

const QString MsgJaAtivo = QStringLiteral("Brelvando já está ativo!");

void prepararBanco(const QString& pasta, const ortaga::BancoIni& banco) {
    if (!banco.embutido() || !ortaga::raizFirebird().isEmpty())
        return;
    QString erro;
    if (!ortaga::prepararRaizFirebird(QDir(pasta).filePath(QStringLiteral("firebird")), &erro))
        TLog::GetInstance().ERRO(QStringLiteral("main"), QStringLiteral("ERRO: ") + erro);
}

int g_sinal[2] = {-1, -1};

void aoSinal(int) {
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(g_sinal[1], &c, 1);
}

// SIGTERM (end of the session) and SIGINT reach the event loop through a pipe. Installed before the database
// engine, which keeps and calls the handlers it finds.
void instalarSinais() {
    if (::pipe2(g_sinal, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    struct sigaction sa {};
    sa.sa_handler = &aoSinal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGINT, &sa, nullptr);
}

int umaVez(const QString& pasta) {
    QTextStream saida(stdout);
    ortaga::InstanciaUnica instancia(QStringLiteral("Brelvando"));
    if (!instancia.adquirir()) {
        saida << MsgJaAtivo << Qt::endl;
        return 2;
    }
    const ortaga::BancoIni banco = ortaga::BancoIni::ler(pasta);
    prepararBanco(pasta, banco);
    const ConfigFiscal config = ConfigFiscal::ler(pasta);

    ortaga::Conexao conexao(QStringLiteral("Brelvando"));
    conexao.configurar(banco, pasta);
    conexao.aposConectar = [&conexao] { atualizarSchemaUploader(conexao); };
    try {
        QString cnpj;
        const QString motivo = conferirEmpresa(conexao, cnpj);
        if (!motivo.isEmpty()) {
            saida << carimbo() << " - Error: " << motivo << Qt::endl;
            return 1;
        }
    } catch (const ortaga::Erro& e) {
        saida << carimbo() << " - Error: " << e.mensagem() << Qt::endl;
        return 1;
    }

    ParametrosRun p;
    p.pastaPrograma = pasta;
    p.Url = config.Url;
    p.chave = config.chave;
    p.envio = config.envio();
    SaidaRun linhas;
    linhas.memo = [&saida](const QString& l) { saida << l << Qt::endl; };
    Varredura run(p, conexao, linhas);
    run.Execute();
    const ResumoRun& r = run.resumo();
    saida << "Enviados: " << r.enviados << ", já enviados: " << r.jaEnviados
          << ", não enviados: " << r.recusados << ", inválidos: " << r.invalidos
          << ", pastas com erro: " << r.errosPasta << (r.interrompido ? ", interrompido" : "") << Qt::endl;
    return (r.recusados || r.invalidos || r.errosPasta || r.interrompido) ? 1 : 0;
}

} // namespace

int main(int argc, char* argv[]) {
    bool uma = false;
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "--uma-vez") == 0)
            uma = true;

    if (uma) {
        QCoreApplication app(argc, argv);
        const QString pasta = QCoreApplication::applicationDirPath();
        ortaga::definirPastaPrograma(pasta);
        return umaVez(pasta);
    }

    QApplication app(argc, argv);
    ortaga::ui::instalarCaixasMensagem();
    ortaga::ui::instalarTraducoesQt();
    app.setApplicationName(QStringLiteral("Brelvando"));
    app.setQuitOnLastWindowClosed(false);
    const QString pasta = QCoreApplication::applicationDirPath();
    ortaga::definirPastaPrograma(pasta);

    instalarSinais();
    ortaga::InstanciaUnica instancia(QStringLiteral("Brelvando"));
    if (!instancia.adquirir()) {
        instancia.chamarAtiva(1000);
        ortaga::Mensagens::informacao(MsgJaAtivo);
        return 0;
    }
    prepararBanco(pasta, ortaga::BancoIni::ler(pasta));

    TForm1 janela(pasta, QCoreApplication::applicationFilePath());
    janela.reiniciarPrograma = [&instancia] {
        instancia.liberar();
        QProcess::startDetached(QCoreApplication::applicationFilePath(), {},
                                QCoreApplication::applicationDirPath());
        QCoreApplication::quit();
    };
    QObject::connect(&instancia, &ortaga::InstanciaUnica::ativar, &janela, [&janela] {
        janela.ShowFromTrayIcon();
        janela.raise();
        janela.activateWindow();
    });
    if (g_sinal[0] >= 0) {
        auto* aviso = new QSocketNotifier(g_sinal[0], QSocketNotifier::Read, &janela);
        QObject::connect(aviso, &QSocketNotifier::activated, &janela, [&janela] {
            char c[16];
            while (::read(g_sinal[0], c, sizeof c) > 0) {
            }
            janela.encerrarSessao();
        });
    }
    if (!janela.ligadoS())
        janela.show();
    else if (!QSystemTrayIcon::isSystemTrayAvailable())
        janela.showMinimized(); // no tray on this desktop: a plain minimised window

    return app.exec();
}
