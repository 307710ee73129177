#pragma once

#include "Conexao.h"
#include "Contexto.h"
#include "Partida.h"
#include "Permissoes.h"
#include "TerminalPrograma.h"
#include "uTDI.h"

#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <optional>
#include <type_traits>

class QAction;
class QLabel;
class QMenu;
class QToolBar;

// The back-office main window: start-up sequence (first run, first user, login, title, status bar,
// connectivity check, menus, terminal row, companion programs), tabs and shut-down. The login fills the
// context's session; the window hands the context to every screen it opens.
class TfrmPrincipal : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmPrincipal(ortaga::Contexto& contexto, QWidget* parent = nullptr);
    ~TfrmPrincipal() override;

    void CarregaSistema();
    void TituloEmpresa();
    // At start: the reversals of cancelled NF-e and NFC-e that were cut short are finished.
    void concluirPendenciasFiscais();
    // Reads the CONFIG row again (qryParametro).
    void ConfiguraSistema();
    void AtualizaFormaPagto();
    void MnFecharJanelasClick();
    void MnUsuariosClick();
    void MnAlterarSenhaClick();
    void MnHistoricodeUsuriosClick();
    void btnCaixaClick();   // the cash book, as a tab
    void btnReceberClick(); // receivables, as a tab
    void MnMDFeClick();     // the MDF-e list, as a tab
    void btnPagarClick();   // payables, as a tab
    // The sale screen and the fiscal screens, each after the checks of what it needs.
    void MnPDVClick();
    void btnPDVClick();
    void ChamaPDV();
    void btnNFeClick();
    void MnNFCeClick();
    void MnNFeClick();
    // The fiscal document component checks the certificate's validity itself (the launch then lets an
    // expired one through to it).
    bool verificarValidadeCertificado = true;
    // The moment the sale-screen command checks the certificate's expiry against (tests set it).
    std::function<QDateTime()> agora = [] { return QDateTime::currentDateTime(); };
    // Lists the window prints itself: the template lists of the menu table, the kits and the products
    // whose validity ends within 7 days.
    void imprimirLista(const QString& comando);
    void MNRelatriodeEstoqueComposioClick();
    void MnRelValidadeClick();
    // Listing and history report parameters of that kind ("1" sales per customer, "2" per seller,
    // "3" purchases, "4" sales).
    void abrirParametros(const QString& vtipo);
    void FormActivate();

    // Screen registry and menu rights.
    void InsereTela();
    void DesabilitaMenus();
    void HabilitaMenus();
    void MNAjustaMenuClick();
    // Runs a menu or tool-bar command by its identifier, after checking the user's right on it.
    void executarComando(const QString& nome);
    // What each command runs, by name; the command's rules are in the menu table (MenuPrincipal.h).
    using Comando = std::function<void(TfrmPrincipal&, const QString&)>;
    static const QHash<QString, Comando>& comandos();
    // The menu item, top-level menu or tool button of that identifier (nullptr when none).
    QAction* acao(const QString& nome) const { return m_acoes.value(nome); }
    QAction* acao(const char* nome) const { return m_acoes.value(QLatin1String(nome)); }
    const QList<QMenu*>& menus() const { return m_menus; }
    // Opens web addresses (tests replace it on the window); only http and https addresses reach it.
    std::function<void(const QUrl&)> abrirEndereco = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    // Starts a program with its arguments, detached and never through a shell (tests replace it on the
    // window); false when it could not be started.
    static bool iniciarDestacado(const QString& programa, const QStringList& argumentos);
    std::function<bool(const QString& programa, const QStringList& argumentos)> iniciarPrograma =
        &TfrmPrincipal::iniciarDestacado;
    // This computer's terminal row and the settings rows the program keeps open.
    ortaga::TerminalPrograma& terminalPrograma() { return m_contexto.servico<ortaga::TerminalPrograma>(); }
    // The program's restart the context was handed (none outside the program).
    std::function<void()> reinicioPrograma() const;
    // "Suporte Remoto": the remote-support tool the settings name.
    void SuporteRemoto1Click();
    // Shows the fiscal-menu strip (when the company's state calls for it) or hides it around a screen.
    void MenuFiscal(bool mostrar);

    // What the start-up decided for the screens this window opens.
    const ortaga::forms::Partida& partida() const { return m_partida; }
    // Changes what the start-up decided; the screens it opened read the change.
    template <class F> void decidirPartida(F&& decidir) { decidir(m_partida); }

    // Opens a screen as a tab; the first one opened becomes the host's default screen. A screen that takes
    // the context (or the session) gets this window's, one that takes the start-up's decisions gets this
    // window's record, and one that takes the command it is opened as gets `abertura`.
    template <class T> void AbrirAba(const ortaga::forms::Abertura& abertura = {}) {
        if constexpr (std::is_constructible_v<T, ortaga::Contexto&, QWidget*, const ortaga::forms::Partida&>)
            abrirAba({&T::staticMetaObject, [c = &m_contexto, p = &m_partida](QWidget* pai) -> QWidget* {
                          return new T(*c, pai, *p);
                      }});
        else if constexpr (std::is_constructible_v<T, ortaga::Contexto&, QWidget*,
                                                   const ortaga::forms::Abertura&>)
            abrirAba({&T::staticMetaObject, [c = &m_contexto, abertura](QWidget* pai) -> QWidget* {
                          return new T(*c, pai, abertura);
                      }});
        else if constexpr (std::is_constructible_v<T, ortaga::Contexto&, QWidget*>)
            abrirAba({&T::staticMetaObject,
                      [c = &m_contexto](QWidget* pai) -> QWidget* { return new T(*c, pai); }});
        else if constexpr (std::is_constructible_v<T, ortaga::Sessao&, QWidget*>)
            abrirAba(
                {&T::staticMetaObject, [s = &m_sessao](QWidget* pai) -> QWidget* { return new T(*s, pai); }});
        else
            abrirAba(TTDI::classe<T>());
    }
    void abrirAba(const TTDI::Classe& classe);

    // Starts a companion program when `<ini>` [config] ligado is "S", the program exists in the program
    // folder and is not running. Returns true when it was started.
    static bool iniciaCompanheiro(const QString& ini, const QString& programa);
    static QString RemoveAcento(const QString& texto);

    // A column of the session's company row (empty text when missing).
    QString campoEmpresa(const char* coluna) const;

    // The start-up sequence runs when the window is first shown (tests run it themselves).
    bool carregarAoMostrar = true;
    // The program ran the start-up up to the login before it built this window (EntradaSistema.h): the
    // window's sequence goes on from after the login, once. "Trocar usuário" runs the whole sequence.
    bool entrouAntes = false;
    // Runs once, right after the first successful login: the program makes there what only the windows of a
    // logged-in user need.
    std::function<void()> aposPrimeiroLogin;
    QPointer<TTDI> FTDI;
    int Response_Ping = -1;
    QLabel* lblInternet;
    QList<QLabel*> StatusBar1;
    QWidget* pnMENUFISCAL;
    QLabel* lblMenuFiscal;
    QAction* MnUsuarios;
    QAction* MnAlterarSenha;
    QAction* MnPDV;
    QAction* MnNFCe;
    QAction* MnRelatriosGerenciais;
    QAction* MNRelatriodeEstoqueGrade;
    QAction* MnFecharJanelas;
    QAction* MnSair;
    QToolBar* barra;
    QAction* btnPDV;
    QAction* btnProdutos;
    QAction* btnPessoas;
    QAction* btnFecharJanelas;
    QAction* btnSair;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;

private:
    void carregar();
    void falhaNaPartida(const std::exception& e);
    void liberarMenus(bool liberar);
    void atualizarFecharJanelas();
    void abrirTelaPDV();
    template <class F> void comandoRelatorio(F&& imprimir);
    template <class Tela, class Ajuste>
    void abrirModal(Ajuste&& ajustar, const ortaga::forms::Abertura& abertura = {});
    // The command table, by menu family (Comandos*.cpp), and its shared ways: a register opened as a modal
    // window that takes the command's name for its rights, and a method of this window.
    using TabelaComandos = QHash<QString, Comando>;
    static void comandosCadastros(TabelaComandos& tabela);
    static void comandosMovimento(TabelaComandos& tabela);
    static void comandosFinanceiro(TabelaComandos& tabela);
    static void comandosRelatorios(TabelaComandos& tabela);
    static void comandosSistema(TabelaComandos& tabela);
    template <class Tela> static Comando registro(Tela*);
    static Comando metodo(void (TfrmPrincipal::*m)());
    bool direitoComando(const QString& nome);
    // Opens the web address of the command `nome`; `onde` tells the user where that address is set.
    void abrirLink(const QString& nome, const QString& endereco, const QString& onde);
    void MnTrocaClick();
    void MMPermissesClick();
    void MnCidadesClick();
    void mostraInternet();
    // The update server: the program (at start and from the menu; `avisarSemNovidade` says when there is
    // nothing newer), the IBPT table (before the sale) and the supplier directory. Each asks before it works
    // and does nothing when no server is configured.
    void verificarAtualizacaoPrograma(bool avisarSemNovidade);
    void verificarAtualizacaoIBPT();
    void verificarAtualizacaoFornecedores();
    QHash<QString, QAction*> m_acoes;
    QList<QMenu*> m_menus;
    ortaga::Contexto& m_contexto;
    ortaga::Sessao& m_sessao;
    ortaga::forms::Partida m_partida;
    bool m_carregou = false;
};

// Runs the main window: shows it (the start-up sequence follows) and the event loop; returns the exit code.
// The context's data module must be connected already.
int executarPrincipal(ortaga::Contexto& contexto);

// The application's handler of exceptions that no code caught: logs "UnitName: ... FormName: ...
// ClassName: ... Error: ..." and shows the message in an error box; the program goes on.
void DoHandlerException(QObject* sender, const std::exception& E);

// Application object that hands every uncaught exception of an event handler to DoHandlerException.
class TAplicacao : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};
