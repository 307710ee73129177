/*
 * Builds the main window and carries the program from start-up to exit. The constructor lays out
 * menus, toolbar and status bar; the first show queues CarregaSistema(), which makes sure a
 * company exists, runs the login, fills in the window and starts the companion programs. The
 * global Dados holds the shared state, and its vFechaPrograma tells the steps that the program is
 * ending. Screens open in a tab host created on demand or as modal forms. Exceptions that escape
 * an event handler end in TAplicacao::notify(), which has them logged and shown.
 */
#include "uPrincipal.h"

#include "Configuracao.h"
#include "Dados.h"
#include "Formatos.h"
#include "GravaLog.h"
#include "Modal.h"
#include "Permissoes.h"
#include "Programa.h"
#include "Rotinas.h"
#include "UUsuarios.h"
#include "uAcesso.h"
#include "uConfInicial.h"
#include "uEmpresa.h"
#include "uTrocaSenha.h"
#include "ui/Mensagens.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHostInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QNetworkInterface>
#include <QProcess>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <cxxabi.h>
#include <typeinfo>

using ortaga::Consulta;
using ortaga::Mensagens;

namespace {

QString erroSuporte(const QString& inicio, const QString& mensagem) {
    return inicio + QStringLiteral("\r\n") + mensagem +
           QStringLiteral("\r\nEntre em contato com o suporte técnico.");
}

// True when the query gives at least one row. The text takes no parameters, and database errors go
// on to the caller.
bool haLinha(const char* sql) {
    Consulta c(Dados->Conexao, QLatin1String(sql));
    c.executar();
    return c.proximo();
}

} // namespace

TfrmPrincipal::TfrmPrincipal(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmPrincipal"));
    setWindowTitle(QStringLiteral("Quibo PDV"));
    resize(1024, 700);

    MnCadastros = menuBar()->addMenu(QStringLiteral("Cadastros"));
    MnCadastros->setObjectName(QStringLiteral("MnCadastros"));
    MnUsuarios = MnCadastros->addAction(QStringLiteral("Usuários"));
    MnUsuarios->setObjectName(QStringLiteral("MnUsuarios"));
    MnPDV = MnCadastros->addAction(QStringLiteral("PDV"));
    MnPDV->setObjectName(QStringLiteral("MnPDV"));
    MnNFCe = MnCadastros->addAction(QStringLiteral("NFC-e"));
    MnNFCe->setObjectName(QStringLiteral("MnNFCe"));
    MnRelatriosGerenciais = MnCadastros->addAction(QStringLiteral("Relatórios Gerenciais"));
    MnRelatriosGerenciais->setObjectName(QStringLiteral("MnRelatriosGerenciais"));
    MNRelatriodeEstoqueGrade = MnCadastros->addAction(QStringLiteral("Relatório de Estoque - Grade"));
    MNRelatriodeEstoqueGrade->setObjectName(QStringLiteral("MNRelatriodeEstoqueGrade"));
    MnSistema = menuBar()->addMenu(QStringLiteral("Sistema"));
    MnSistema->setObjectName(QStringLiteral("MnSistema"));
    MnAlterarSenha = MnSistema->addAction(QStringLiteral("Alterar Senha"));
    MnAlterarSenha->setObjectName(QStringLiteral("MnAlterarSenha"));
    MnFecharJanelas = MnSistema->addAction(QStringLiteral("Fechar Janelas"));
    MnFecharJanelas->setObjectName(QStringLiteral("MnFecharJanelas"));
    MnSair = MnSistema->addAction(QStringLiteral("Sair"));
    MnSair->setObjectName(QStringLiteral("MnSair"));

    barra = addToolBar(QStringLiteral("Principal"));
    barra->setObjectName(QStringLiteral("ToolBar1"));
    btnPDV = barra->addAction(QStringLiteral("PDV"));
    btnPDV->setObjectName(QStringLiteral("btnPDV"));
    btnProdutos = barra->addAction(QStringLiteral("Produtos"));
    btnProdutos->setObjectName(QStringLiteral("btnProdutos"));
    btnPessoas = barra->addAction(QStringLiteral("Pessoas"));
    btnPessoas->setObjectName(QStringLiteral("btnPessoas"));
    btnFecharJanelas = barra->addAction(QStringLiteral("Fechar Janelas"));
    btnFecharJanelas->setObjectName(QStringLiteral("btnFecharJanelas"));
    btnSair = barra->addAction(QStringLiteral("Sair"));
    btnSair->setObjectName(QStringLiteral("btnSair"));

    auto* centro = new QWidget(this);
    centro->setObjectName(QStringLiteral("pnCentro"));
    auto* cl = new QVBoxLayout(centro);
    cl->setContentsMargins(0, 0, 0, 0);
    pnMENUFISCAL = new QWidget(centro);
    pnMENUFISCAL->setObjectName(QStringLiteral("pnMENUFISCAL"));
    lblMenuFiscal = new QLabel(QStringLiteral("F1  MENU FISCAL"), pnMENUFISCAL);
    lblMenuFiscal->setObjectName(QStringLiteral("lblMenuFiscal"));
    (new QHBoxLayout(pnMENUFISCAL))->addWidget(lblMenuFiscal);
    cl->addWidget(pnMENUFISCAL);
    cl->addStretch();
    lblInternet = new QLabel(centro);
    lblInternet->setObjectName(QStringLiteral("lblInternet"));
    cl->addWidget(lblInternet, 0, Qt::AlignRight);
    setCentralWidget(centro);

    // Six widths make six labels, StatusBar1[0] to StatusBar1[5]. CarregaSistema() writes to
    // indexes 1 to 5, so taking a width out of this list would put its last write past the end.
    const int larguras[] = {240, 192, 120, 170, 100, 150};
    for (int w : larguras) {
        auto* l = new QLabel(this);
        l->setMinimumWidth(w);
        statusBar()->addWidget(l);
        StatusBar1 << l;
    }

    connect(MnUsuarios, &QAction::triggered, this, &TfrmPrincipal::MnUsuariosClick);
    connect(MnAlterarSenha, &QAction::triggered, this, &TfrmPrincipal::MnAlterarSenhaClick);
    connect(MnFecharJanelas, &QAction::triggered, this, &TfrmPrincipal::MnFecharJanelasClick);
    connect(btnFecharJanelas, &QAction::triggered, this, &TfrmPrincipal::MnFecharJanelasClick);
    // Both exits go through close(), so the question and the clean-up in closeEvent() apply to
    // them too.
    connect(MnSair, &QAction::triggered, this, &QWidget::close);
    connect(btnSair, &QAction::triggered, this, &QWidget::close);
    for (QAction* a :
         {MnPDV, MnNFCe, btnPDV, btnProdutos, btnPessoas, MnRelatriosGerenciais, MNRelatriodeEstoqueGrade})
        connect(a, &QAction::triggered, this, &TfrmPrincipal::naoDisponivel);

    // FormCreate
    ortaga::forcarFormatosBrasileiros();
    // The whole path is compared in capitals: "/home/ana/Desktop/quibo" is stopped, and so is any
    // other folder with those letters in its path.
    if (ortaga::pastaPrograma().toUpper().contains(QLatin1String("DESKTOP"))) {
        Mensagens::informacao(QStringLiteral("Não é possível executar o Quibo PDV na área de trabalho!"));
        ortaga::forms::encerrarPrograma();
        m_carregou = true; // nothing else runs
        return;
    }
    Dados->vRetaguarda = true;
    // From here on this flag means that the program is ending. It silences the question in
    // closeEvent(), stops FormActivate() on window activation and keeps executarPrincipal() from
    // entering the event loop.
    Dados->vFechaPrograma = false;
    pnMENUFISCAL->hide();
    MnRelatriosGerenciais->setVisible(false);
    MNRelatriodeEstoqueGrade->setVisible(false);
    // No tab host exists yet. abrirAba() enables both actions and MnFecharJanelasClick() disables
    // them again.
    MnFecharJanelas->setEnabled(false);
    btnFecharJanelas->setEnabled(false);
    ConfiguraSistema();
}

// Deleting the host takes it out of its parent, so the base destructor does not meet it again.
// After MnFecharJanelasClick() the pointer is null and the delete does nothing.
TfrmPrincipal::~TfrmPrincipal() {
    delete FTDI.data();
}

void TfrmPrincipal::naoDisponivel() {
    Mensagens::informacao(QStringLiteral("Esta função não está disponível nesta versão."));
}

// Reads one column of the current company. A column name cannot be a bound parameter, so it is put
// into the SQL text: pass literals from the code, never typed text. A missing row and a database
// error both give an empty string, which callers comparing with "S" or "SC" take as "no".
QString TfrmPrincipal::campoEmpresa(const char* coluna) {
    try {
        Consulta c(Dados->Conexao,
                   QStringLiteral("SELECT %1 FROM EMPRESA WHERE CODIGO = :C").arg(QLatin1String(coluna)));
        c.bind(QStringLiteral(":C"), Dados->idEmpresa).executar();
        return c.proximo() ? c.texto(QLatin1String(coluna)) : QString();
    } catch (const ortaga::ErroBanco&) {
        return {};
    }
}

// m_carregou lets the loading start once, however often the window is hidden and shown again. The
// zero timer lets this event finish first, since the loading opens modal forms.
void TfrmPrincipal::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (!m_carregou && carregarAoMostrar) {
        m_carregou = true;
        QTimer::singleShot(0, this, &TfrmPrincipal::CarregaSistema);
    }
}

// Activation also happens while the company and login forms come and go, so nothing is refreshed
// until a user is set. The event still goes on to the base class.
bool TfrmPrincipal::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && !Dados->vFechaPrograma && Dados->idUsuario > 0)
        FormActivate();
    return QMainWindow::event(e);
}

void TfrmPrincipal::FormActivate() {
    AtualizaFormaPagto();
    Dados->vForm = this;
    ortaga::forms::GetComponentes();
}

// For companies with LANCAR_CARTAO_CR = 'S', turns card payment forms from GERACR 'R' to 'X' with
// no instalments. "CARTAO VISA" matches the pattern, "DINHEIRO" does not. It runs at each
// activation; changed rows no longer match, so repeating it is harmless.
void TfrmPrincipal::AtualizaFormaPagto() {
    if (campoEmpresa("LANCAR_CARTAO_CR") != QLatin1String("S"))
        return;
    try {
        Dados->Conexao.executar(QStringLiteral("UPDATE FORMA_PAGAMENTO SET GERACR = 'X', PARCELAS = 0 "
                                               "WHERE DESCRICAO LIKE 'CART%' AND GERACR = 'R'"));
        Dados->Conexao.commit();
    } catch (const ortaga::ErroBanco& e) {
        // Code -204 is tolerated and the window goes on without the change; other codes are thrown
        // again and reach TAplicacao::notify().
        if (e.codigo() != QLatin1String("-204"))
            throw;
    }
}

void TfrmPrincipal::CarregaSistema() {
    using namespace ortaga::forms;
    if (Dados->vFechaPrograma)
        return;
    // The two steps answer in opposite senses: CriaEmpresa() returns true to go on, ChamaLogin()
    // returns true to stop.
    if (!CriaEmpresa()) {
        Dados->AtualizaTerminal();
        encerrarPrograma();
        return;
    }
    // A cancelled login makes ChamaLogin() return false after closing the window, so the flag has
    // to be tested as well.
    if (ChamaLogin() || Dados->vFechaPrograma)
        return;
    TituloEmpresa();

    // The fiscal menu panel and the managerial reports are shown for companies in the state SC; an
    // unreadable UF hides them.
    const bool sc = campoEmpresa("UF") == QLatin1String("SC");
    pnMENUFISCAL->setVisible(sc);
    MnRelatriosGerenciais->setVisible(sc);

    StatusBar1[1]->setText(QStringLiteral("Usuário: ") + Dados->vUsuario +
                           (Dados->eSupervisor ? QStringLiteral(" (Supervisor)") : QString()));
    QString ip;
    // Takes the first IPv4 address that is not loopback. With several network cards the system's
    // order decides, and with none the label stays "IP: ".
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) {
            ip = a.toString();
            break;
        }
    StatusBar1[2]->setText(QStringLiteral("IP: ") + ip);
    const QString programa = QCoreApplication::applicationFilePath();
    StatusBar1[3]->setText(QStringLiteral("Atualizado Em: ") +
                           ortaga::formatarData(QFileInfo(programa).lastModified().date()));
    StatusBar1[4]->setText(QStringLiteral("Versão: ") + TDados::GetBuildInfo(programa));
    StatusBar1[5]->setText(QStringLiteral("Computador: ") + TDados::Getcomputer());

    Dados->VersaoLibera = true;
    try {
        // Zero means that the host answered. An ortaga::Erro counts as no connection, and the
        // loading goes on in both cases.
        Response_Ping = Ping(1000, Configuracao::ler().hostVerificacao, 80);
    } catch (const ortaga::Erro&) {
        Response_Ping = 1;
    }
    if (Response_Ping != 0) {
        lblInternet->setText(QStringLiteral("Internet: Sem Conexão"));
        lblInternet->setStyleSheet(QStringLiteral("color: red"));
        lblInternet->setToolTip(QStringLiteral(
            "Verificar os cabos de rede, modem e roteador\nConectar à rede Ethernet/Wi-Fi novamente"));
    } else {
        lblInternet->setText(QStringLiteral("Internet: Conectado"));
        lblInternet->setStyleSheet(QStringLiteral("color: rgb(0, 128, 0)"));
        lblInternet->setToolTip(QStringLiteral("Você está conectado à Internet"));
    }

    AjustaPermissoes();

    // Any value but "S" hides both entries, including the empty text of a failed read.
    if (campoEmpresa("USA_PDV") != QLatin1String("S")) {
        MnPDV->setVisible(false);
        btnPDV->setVisible(false);
    } else {
        MnPDV->setVisible(true);
        btnPDV->setVisible(true);
    }
    QString tipo;
    try {
        Consulta c(Dados->Conexao,
                   QStringLiteral("SELECT TIPO_APLICATIVO FROM VENDAS_PARAMETROS WHERE EMPRESA = :E"));
        c.bind(QStringLiteral(":E"), Dados->idEmpresa).executar();
        if (c.proximo())
            tipo = c.texto(QStringLiteral("TIPO_APLICATIVO"));
    } catch (const ortaga::ErroBanco&) {
    }
    // "S" and "M" name the entry SAT. Another value, no row or a database error leaves tipo
    // without a match, and the entry reads NFC-e.
    MnNFCe->setText(tipo == QLatin1String("S") || tipo == QLatin1String("M") ? QStringLiteral("SAT")
                                                                             : QStringLiteral("NFC-e"));
    // Copies the buttons' visibility as it stands now, so whatever hides them has to run before
    // these two lines.
    Dados->vLiberaProduto = btnProdutos->isVisible();
    Dados->vLiberaPessoa = btnPessoas->isVisible();
    Dados->AtualizaTerminal();

    // Each companion has its own try block: if one fails, the failure is logged and shown, and the
    // other is still started. A companion that is switched off, absent or already running returns
    // false and passes in silence.
    try {
        iniciaCompanheiro(QStringLiteral("app.ini"), QStringLiteral("Velmoriz"));
    } catch (const std::exception& e) {
        GravaLog(QStringLiteral("Erro -360: ") + QString::fromUtf8(e.what()));
        Mensagens::erro(
            erroSuporte(QStringLiteral("Não foi possível abrir o Velmoriz!"), QString::fromUtf8(e.what())));
    }
    try {
        iniciaCompanheiro(QStringLiteral("fiscal.ini"), QStringLiteral("Brelvando"));
    } catch (const std::exception& e) {
        GravaLog(QStringLiteral("Erro -230: ") + QString::fromUtf8(e.what()));
        Mensagens::erro(
            erroSuporte(QStringLiteral("Não foi possível abrir o Brelvando!"), QString::fromUtf8(e.what())));
    }
    // Called directly because event() skips activations that arrive before a user is set.
    FormActivate();
}

// Returns true when a company exists, already or after registration. On false the caller updates
// the terminal and ends the program.
bool TfrmPrincipal::CriaEmpresa() {
    using namespace ortaga::forms;
    if (haLinha("SELECT FIRST 1 CODIGO FROM EMPRESA"))
        return true;
    {
        TFrmConfInicial conf;
        executarModal(conf);
        // A negative Tag ends the start-up. Tag 1 opens the database settings, if a handler is
        // set, and ends it too. Other values go on to register the company.
        if (conf.Tag < 0)
            return false;
        if (conf.Tag == 1) {
            if (Dados->abrirConfiguracaoBanco)
                Dados->abrirConfiguracaoBanco();
            return false;
        }
    }
    Dados->LimpaTerminais();
    {
        // The form receives the next free company number from Numerador().
        TfrmEmpresa empresa(
            static_cast<int>(Dados->Numerador(QStringLiteral("EMPRESA"), QStringLiteral("CODIGO"))));
        executarModal(empresa);
    }
    // The form may have been closed without saving, so the table is asked again instead of relying
    // on how the form ended.
    if (haLinha("SELECT FIRST 1 CODIGO FROM EMPRESA"))
        return true;
    Mensagens::atencao(QStringLiteral(
        "Não existe empresa cadastrada. O Sistema será fechado!\r\nEntre em contato com o suporte técnico!"));
    Dados->vFechaPrograma = true;
    return false;
}

// Returns true when the program must stop because no first user was registered. With an empty
// USUARIOS table the user form comes first, then the login.
bool TfrmPrincipal::ChamaLogin() {
    using namespace ortaga::forms;
    if (!haLinha("SELECT FIRST 1 CODIGO FROM USUARIOS")) {
        Mensagens::informacao(QStringLiteral("Cadastre um usuário para acessar o Sistema!"));
        TFrmUsuarios usuarios;
        usuarios.layoutPrimeiroUsuario();
        Dados->aUsuario = QStringLiteral("Novo");
        executarModal(usuarios);
        if (Dados->vFechaPrograma)
            return true; // cancelled: the program is ending
        if (!haLinha("SELECT FIRST 1 CODIGO FROM USUARIOS")) {
            Mensagens::erro(QStringLiteral("Nenhum usuário foi cadastrado!\r\nO Sistema será fechado!"));
            encerrarPrograma();
            return true;
        }
    }
    {
        // The inner block destroys the login form before the main window is closed below.
        TfrmAcesso acesso;
        executarModal(acesso);
    }
    // The flag is already set, so closeEvent() accepts without asking.
    if (Dados->vFechaPrograma)
        close();
    return false;
}

void TfrmPrincipal::TituloEmpresa() {
    setWindowTitle(QStringLiteral("Quibo PDV | ") + campoEmpresa("FANTASIA").trimmed());
}

// Passing true is a request: the panel still appears for SC companies alone. Passing false hides
// it without reading the database, because && stops at the first operand.
void TfrmPrincipal::MenuFiscal(bool mostrar) {
    pnMENUFISCAL->setVisible(mostrar && campoEmpresa("UF") == QLatin1String("SC"));
}

// The first call creates the tab host with this class as its first screen; later calls hand the
// class to the same host.
void TfrmPrincipal::abrirAba(const TTDI::Classe& classe) {
    if (!FTDI) {
        FTDI = new TTDI(centralWidget(), classe);
        // Position 1 is just below the fiscal panel and above the empty stretch and the internet
        // label. The factor 1 gives the host the free height. The cast holds because the
        // constructor gave the central widget a QVBoxLayout.
        static_cast<QVBoxLayout*>(centralWidget()->layout())->insertWidget(1, FTDI, 1);
    } else {
        FTDI->MostrarFormulario(classe, false);
    }
    FTDI->show();
    MnFecharJanelas->setEnabled(true);
    btnFecharJanelas->setEnabled(true);
}

// Also called by closeEvent(), so a missing host is normal and ends the method at once.
void TfrmPrincipal::MnFecharJanelasClick() {
    if (!FTDI)
        return;
    FTDI->setFormPadrao({}); // the host goes away: no default screen comes back
    FTDI->Fechar(true);
    MnFecharJanelas->setEnabled(false);
    btnFecharJanelas->setEnabled(false);
    delete FTDI.data();
    FTDI = nullptr;
    MenuFiscal(true);
}

void TfrmPrincipal::MnUsuariosClick() {
    Dados->aMenu = QStringLiteral("MnUsuarios");
    MenuFiscal(false);
    TFrmUsuarios usuarios;
    Dados->aUsuario = QStringLiteral("Principal");
    ortaga::forms::executarModal(usuarios);
    MenuFiscal(true);
}

void TfrmPrincipal::MnAlterarSenhaClick() {
    Dados->aMenu = QStringLiteral("MnAlterarSenha");
    MenuFiscal(false);
    TFrmTrocaSenha troca;
    ortaga::forms::executarModal(troca);
    MenuFiscal(true);
}

// F1 is taken while the fiscal panel is on screen; otherwise the key goes to the base class.
void TfrmPrincipal::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1 && pnMENUFISCAL->isVisible() && lblMenuFiscal->isVisible()) {
        naoDisponivel();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

// A refused question leaves the window and its tabs untouched. Otherwise the tabs are closed and
// the terminal updated before the flag is set, while the database is still in use: closing the
// tabs may read the company's UF again.
void TfrmPrincipal::closeEvent(QCloseEvent* e) {
    if (!Dados->vFechaPrograma && !Mensagens::confirmacao(QStringLiteral("Deseja sair do Sistema?"))) {
        e->ignore();
        return;
    }
    MnFecharJanelasClick();
    Dados->AtualizaTerminal();
    Dados->vFechaPrograma = true;
    e->accept();
}

// Tells whether a program with this file name is running. Numeric folders of /proc are processes:
// "1234" is examined, "sys" is skipped. The exe link gives the full path, of which the file name
// is compared without regard to case. A link that cannot be read is empty and counts as no match.
bool TfrmPrincipal::VerificaExeWin(const QString& programa) {
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numero = false;
        pid.toInt(&numero);
        if (!numero)
            continue;
        const QString exe = QFileInfo(proc.filePath(pid + QStringLiteral("/exe"))).symLinkTarget();
        if (!exe.isEmpty() && QFileInfo(exe).fileName().compare(programa, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Starts a companion from the program folder and returns true. Returns false when its ini file or
// executable is missing, the switch is not exactly "S", or it is already running. Throws when the
// start itself fails.
bool TfrmPrincipal::iniciaCompanheiro(const QString& ini, const QString& programa) {
    const QDir pasta(ortaga::pastaPrograma());
    if (!QFileInfo::exists(pasta.filePath(ini)))
        return false;
    QSettings s(pasta.filePath(ini), QSettings::IniFormat);
    if (s.value(QStringLiteral("config/ligado")).toString() != QLatin1String("S"))
        return false;
    const QString caminho = pasta.filePath(programa);
    if (!QFileInfo::exists(caminho) || VerificaExeWin(programa))
        return false;
    // Detached, the companion keeps running after this program ends; its working folder is the
    // program folder.
    if (!QProcess::startDetached(caminho, {}, pasta.path()))
        throw ortaga::Erro(QStringLiteral("Falha ao iniciar %1").arg(caminho));
    return true;
}

// The two strings run in parallel and must keep equal length and order. In "São", "ã" is at index
// 5 of com and sem[5] is "a", giving "Sao". Characters outside the list stay as they are.
QString TfrmPrincipal::RemoveAcento(const QString& texto) {
    static const QString com = QStringLiteral("àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ");
    static const QString sem = QStringLiteral("aaeouaoaeioucuAAEOUAOAEIOUCU");
    QString r = texto;
    for (QChar& c : r) {
        const qsizetype i = com.indexOf(c);
        if (i >= 0)
            c = sem[i];
    }
    return r;
}

int executarPrincipal() {
    TfrmPrincipal principal;
    // The constructor may already have ended the program; entering the event loop without a window
    // would leave it waiting.
    if (Dados->vFechaPrograma)
        return 0;
    principal.show();
    return QApplication::exec();
}

void DoHandlerException(QObject* sender, const std::exception& E) {
    int estado = 0;
    // Gives a readable class name, such as "std::runtime_error" for "St13runtime_error". The
    // buffer comes from malloc, hence std::free; on failure the raw name is used.
    char* nome = abi::__cxa_demangle(typeid(E).name(), nullptr, nullptr, &estado);
    const QString classe = QString::fromLatin1(estado == 0 && nome ? nome : typeid(E).name());
    std::free(nome);
    const auto* erro = dynamic_cast<const ortaga::Erro*>(&E);
    const QString mensagem = erro ? erro->mensagem() : QString::fromUtf8(E.what());
    QWidget* ativa = QApplication::activeWindow();
    // Logged before the message box, so the record exists even if the box is never answered.
    GravaLog(QStringLiteral("UnitName: ") +
             (sender ? QString::fromLatin1(sender->metaObject()->className()) : QString()) +
             QStringLiteral("  FormName: ") + (ativa ? ativa->objectName() : QString()) +
             QStringLiteral("  ClassName: ") + classe + QStringLiteral("  Error: ") + mensagem);
    Mensagens::erro(mensagem);
}

// Events of the main thread pass through here, so an exception in a slot or timer ends as a
// message and the program goes on. The event then counts as not handled.
bool TAplicacao::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        DoHandlerException(receiver, e);
    }
    return false;
}
