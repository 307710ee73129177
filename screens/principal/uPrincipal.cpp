#include "uPrincipal.h"
#include "ComandosPrincipal.h"
#include "EntradaSistema.h"
#include "uMenuFiscal.h"

#include "ArquivoIni.h"
#include "AtualizacaoLegada.h"
#include "CadastrosFinanceiros.h"
#include "ConfigGlobal.h"
#include "Configuracoes.h"
#include "Dados.h"
#include "Empresas.h"
#include "Formatos.h"
#include "GravaLog.h"
#include "LeXmlNE.h"
#include "Mensagens.h"
#include "MenuPrincipal.h"
#include "Modal.h"
#include "Permissoes.h"
#include "Processos.h"
#include "Programa.h"
#include "RelatoriosPrincipal.h"
#include "Rotinas.h"
#include "ServicoCidades.h"
#include "ServicoNFCe.h"
#include "ServicoNFe.h"
#include "Telas.h"
#include "UUsuarios.h"
#include "Usuarios.h"
#include "uCaixa.h"
#include "uConfig.h"
#include "uConsMDFe.h"
#include "uConsReceber.h"
#include "uConsVendas.h"
#include "uEspera.h"

#include "uHistorico_Usuario.h"
#include "uPDV.h"
#include "uParametros.h"
#include "uPermissoes.h"
#include "uSplash.h"
#include "uSupervisor.h"
#include "uTrocaSenha.h"
#include <QScopeGuard>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHostInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QNetworkInterface>
#include <QProcess>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <cxxabi.h>
#include <typeinfo>
#include <utility>

using ortaga::Mensagens;
using ortaga::forms::erroSuporte;

TfrmPrincipal::TfrmPrincipal(ortaga::Contexto& contexto, QWidget* parent)
    : QMainWindow(parent), m_contexto(contexto), m_sessao(contexto.sessao()) {
    setObjectName(QStringLiteral("frmPrincipal"));
    setWindowTitle(QStringLiteral("Quibo PDV"));
    resize(1024, 700); // the size it comes back to from maximised
    setWindowState(windowState() | Qt::WindowMaximized);

    // Main menu and tool bar from the command table.
    QMenu* topo = nullptr;
    for (const ortaga::forms::ItemMenu& item : ortaga::forms::itensMenuPrincipal()) {
        const QString nome = QLatin1String(item.nome);
        QAction* a = nullptr;
        if (item.nivel == 0) {
            topo = menuBar()->addMenu(QString::fromUtf8(item.titulo));
            topo->setObjectName(nome);
            a = topo->menuAction();
            m_menus << topo;
        } else if (QString::fromUtf8(item.titulo) == QLatin1String("-")) {
            a = topo->addSeparator();
        } else {
            a = topo->addAction(QString::fromUtf8(item.titulo));
            connect(a, &QAction::triggered, this, [this, nome] { executarComando(nome); });
        }
        a->setObjectName(nome);
        a->setVisible(!item.oculto);
        m_acoes.insert(nome, a);
    }
    barra = addToolBar(QStringLiteral("Principal"));
    barra->setObjectName(QStringLiteral("Panel1"));
    for (const ortaga::forms::BotaoBarra& b : ortaga::forms::botoesBarra()) {
        QAction* a = barra->addAction(QString::fromUtf8(b.titulo));
        a->setObjectName(QLatin1String(b.nome));
        a->setVisible(!b.oculto);
        const QString comando = QLatin1String(b.comando);
        connect(a, &QAction::triggered, this, [this, comando] { executarComando(comando); });
        m_acoes.insert(a->objectName(), a);
    }
    MnUsuarios = acao("MnUsuarios");
    MnAlterarSenha = acao("MnAlterarSenha");
    MnPDV = acao("MnPDV");
    MnNFCe = acao("MnNFCe");
    MnRelatriosGerenciais = acao("MnRelatriosGerenciais");
    MNRelatriodeEstoqueGrade = acao("MNRelatriodeEstoqueGrade");
    MnFecharJanelas = acao("MnFecharJanelas");
    MnSair = acao("MnSair");
    btnPDV = acao("btnPDV");
    btnProdutos = acao("btnProdutos");
    btnPessoas = acao("btnPessoas");
    btnFecharJanelas = acao("btnFecharJanelas");
    btnSair = acao("btnSair");
    liberarMenus(false); // nothing of the menus before a login
    acao("MnFiscal")->setEnabled(false);
    acao("btnNFe")->setEnabled(false);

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
    // Kept off the window's right edge, where a frame or the screen's edge would cut its last letters.
    auto* linhaInternet = new QHBoxLayout;
    linhaInternet->setContentsMargins(0, 0, 12, 2);
    linhaInternet->addStretch();
    linhaInternet->addWidget(lblInternet);
    cl->addLayout(linhaInternet);
    setCentralWidget(centro);

    const int larguras[] = {240, 192, 120, 170, 100, 150};
    for (int w : larguras) {
        auto* l = new QLabel(this);
        l->setMinimumWidth(w);
        statusBar()->addWidget(l);
        StatusBar1 << l;
    }

    // FormCreate
    ortaga::forcarFormatosBrasileiros();
    if (!ortaga::forms::EntradaSistema::pastaPermitida(m_contexto)) {
        m_carregou = true; // nothing else runs
        return;
    }
    decidirPartida([](ortaga::forms::Partida& p) { p.retaguarda = true; });
    ortaga::forms::estadoPrograma(m_contexto).retomar();
    // The cash book (a lower family) shows the sales list of the sale screens through this.
    if (!m_contexto.servicoDefinido<TfrmCaixa::ConsultaVendas>())
        m_contexto.definirServico(std::make_shared<TfrmCaixa::ConsultaVendas>(TfrmCaixa::ConsultaVendas{
            [](ortaga::Contexto& contextoVendas, QWidget* pai, const QDate& inicio, const QDate& fim) {
                ortaga::pos::ResumosCaixa resumos(contextoVendas.conexao());
                TfrmConsVendas vendas(contextoVendas, resumos, pai);
                vendas.somenteConsulta(inicio, fim);
                ortaga::forms::executarModal(vendas);
            }}));
    pnMENUFISCAL->hide();
    MnRelatriosGerenciais->setVisible(false);
    MNRelatriodeEstoqueGrade->setVisible(false);
    MnFecharJanelas->setEnabled(false);
    btnFecharJanelas->setEnabled(false);
    // The data module has just read the CONFIG row at its start: read it here only when it could not.
    if (!terminalPrograma().parametrosAbertos())
        ConfiguraSistema();
}

TfrmPrincipal::~TfrmPrincipal() {
    delete FTDI.data();
}

QString TfrmPrincipal::campoEmpresa(const char* coluna) const {
    return m_contexto.servico<ortaga::Empresas>().campo(m_sessao.empresa, QLatin1String(coluna));
}

void TfrmPrincipal::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (!m_carregou && carregarAoMostrar) {
        m_carregou = true;
        QTimer::singleShot(0, this, &TfrmPrincipal::CarregaSistema);
    }
}

bool TfrmPrincipal::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && !ortaga::forms::estadoPrograma(m_contexto).encerrando() &&
        m_sessao.logado())
        FormActivate();
    return QMainWindow::event(e);
}

void TfrmPrincipal::FormActivate() {
    AtualizaFormaPagto();
    HabilitaMenus();
    ortaga::forms::GetComponentes(m_contexto, this);
}

void TfrmPrincipal::AtualizaFormaPagto() {
    ortaga::financeiro::ajustarFormasCartao(m_contexto.conexao(), m_sessao.empresa);
}

void TfrmPrincipal::liberarMenus(bool liberar) {
    menuBar()->setEnabled(liberar);
    barra->setEnabled(liberar);
}

void TfrmPrincipal::ConfiguraSistema() {
    try {
        terminalPrograma().lerParametros();
    } catch (const ortaga::Erro& e) {
        GravaLog(QStringLiteral("Erro -20: ") + e.mensagem());
    }
}

void TfrmPrincipal::CarregaSistema() {
    liberarMenus(false);
    try {
        carregar();
    } catch (const std::exception& e) {
        // Until the sequence ends nothing but the first-run and login windows may be used: a failure ends in
        // the database settings or closes the program.
        falhaNaPartida(e);
    }
}

void TfrmPrincipal::falhaNaPartida(const std::exception& e) {
    ortaga::forms::EntradaSistema::falhaNaPartida(m_contexto, e);
    hide();
}

void TfrmPrincipal::carregar() {
    using namespace ortaga::forms;
    if (ortaga::forms::estadoPrograma(m_contexto).encerrando())
        return;
    if (!std::exchange(entrouAntes, false)) {
        EntradaSistema entrada(m_contexto);
        if (!entrada.sequencia()) {
            if (entrada.loginEncerrou())
                close();
            return;
        }
    }
    // Menus, rights and the company's data take a while after the login: the user sees that they come.
    AbrirEspera(this, QStringLiteral("Preparando o sistema, aguarde..."), 0);
    const auto fimEspera = qScopeGuard([] { FecharEspera(); });
    if (aposPrimeiroLogin)
        std::exchange(aposPrimeiroLogin, nullptr)();
    TituloEmpresa();

    const bool sc = campoEmpresa("UF") == QLatin1String("SC");
    pnMENUFISCAL->setVisible(sc);
    MnRelatriosGerenciais->setVisible(sc);

    StatusBar1[1]->setText(QStringLiteral("Usuário: ") + m_sessao.login +
                           (m_sessao.supervisor ? QStringLiteral(" (Supervisor)") : QString()));
    QString ip;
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

    decidirPartida([](ortaga::forms::Partida& p) { p.versaoLibera = true; });
    Response_Ping = pingInternet(ortaga::forms::estadoPrograma(m_contexto).sinalEncerramento());
    mostraInternet();
    // The update server may be on the shop's network: it is asked whatever the internet check said.
    verificarAtualizacaoPrograma(false);

    InsereTela();
    AjustaPermissoes(m_contexto);
    DesabilitaMenus();
    HabilitaMenus();

    if (campoEmpresa("USA_PDV") != QLatin1String("S")) {
        MnPDV->setVisible(false);
        btnPDV->setVisible(false);
    } else {
        MnPDV->setVisible(true);
        btnPDV->setVisible(true);
    }
    const QString tipo = m_contexto.servico<ortaga::Empresas>().tipoAplicativo(m_sessao.empresa);
    MnNFCe->setText(tipo == QLatin1String("S") || tipo == QLatin1String("M") ? QStringLiteral("SAT")
                                                                             : QStringLiteral("NFC-e"));
    decidirPartida([this](ortaga::forms::Partida& p) {
        p.liberaProduto = btnProdutos->isVisible();
        p.liberaPessoa = btnPessoas->isVisible();
    });
    terminalPrograma().atualizarTerminal();
    terminalPrograma().abrirConjuntosEmpresa();
    concluirPendenciasFiscais();

    // Companion programs are built next to this one under their lower-case names.
    try {
        iniciaCompanheiro(QStringLiteral("app.ini"), QStringLiteral("velmoriz"));
    } catch (const std::exception& e) {
        GravaLog(QStringLiteral("Erro -360: ") + QString::fromUtf8(e.what()));
        Mensagens::erro(
            erroSuporte(QStringLiteral("Não foi possível abrir o Velmoriz!"), QString::fromUtf8(e.what())));
    }
    try {
        iniciaCompanheiro(QStringLiteral("fiscal.ini"), QStringLiteral("brelvando"));
    } catch (const std::exception& e) {
        GravaLog(QStringLiteral("Erro -230: ") + QString::fromUtf8(e.what()));
        Mensagens::erro(
            erroSuporte(QStringLiteral("Não foi possível abrir o Brelvando!"), QString::fromUtf8(e.what())));
    }
    FormActivate();
}

void TfrmPrincipal::concluirPendenciasFiscais() {
    m_contexto.servico<ortaga::pos_fiscal::ServicoNFCe>().concluirEstornos();
    m_contexto.servico<ortaga::nfe::ServicoNFe>().concluirEstornos();
}

void TfrmPrincipal::TituloEmpresa() {
    setWindowTitle(QStringLiteral("Quibo PDV | ") + campoEmpresa("FANTASIA").trimmed());
}

void TfrmPrincipal::MenuFiscal(bool mostrar) {
    pnMENUFISCAL->setVisible(mostrar && campoEmpresa("UF") == QLatin1String("SC"));
}

void TfrmPrincipal::abrirAba(const TTDI::Classe& classe) {
    if (!FTDI) {
        FTDI = new TTDI(centralWidget(), classe);
        static_cast<QVBoxLayout*>(centralWidget()->layout())->insertWidget(1, FTDI, 1);
    } else {
        FTDI->MostrarFormulario(classe, false);
    }
    FTDI->show();
    MnFecharJanelas->setEnabled(true);
    btnFecharJanelas->setEnabled(true);
}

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

void TfrmPrincipal::abrirTelaPDV() {
    // The shop's opening picture for a moment, then the sale screen.
    abrirModal<TfrmSplash>([](TfrmSplash&) {});
    abrirModal<TFrmPDV>([](TFrmPDV&) {});
}

void TfrmPrincipal::MnUsuariosClick() {
    abrirModal<TFrmUsuarios>([](TFrmUsuarios& tela) { tela.aUsuario = QStringLiteral("Principal"); },
                             {QStringLiteral("MnUsuarios")});
}

void TfrmPrincipal::MnAlterarSenhaClick() {
    abrirModal<TFrmTrocaSenha>([](TFrmTrocaSenha&) {});
}

void TfrmPrincipal::btnCaixaClick() {
    AbrirAba<TfrmCaixa>();
}

void TfrmPrincipal::MnMDFeClick() {
    AbrirAba<TfrmConsMDFe>();
}

// The titles lists share the context's service of their side.
void TfrmPrincipal::btnReceberClick() {
    abrirAba({&TfrmConsReceber::staticMetaObject, [c = &m_contexto](QWidget* pai) -> QWidget* {
                  return new TfrmConsReceber(*c, c->servico<ortaga::financeiro::TitulosReceber>(), pai);
              }});
}

void TfrmPrincipal::btnPagarClick() {
    abrirAba({&TfrmConsPagar::staticMetaObject, [c = &m_contexto](QWidget* pai) -> QWidget* {
                  return new TfrmConsPagar(*c, c->servico<ortaga::financeiro::TitulosPagar>(), pai);
              }});
}

void TfrmPrincipal::MnHistoricodeUsuriosClick() {
    abrirModal<TfrmHistorico_usuario>([](TfrmHistorico_usuario&) {});
}

// Way of the report commands: the fiscal-menu shortcut is hidden meanwhile and comes back also after a
// failure, whose text reaches the user through the application's exception handler.
template <class F> void TfrmPrincipal::comandoRelatorio(F&& imprimir) {
    MenuFiscal(false);
    try {
        imprimir();
    } catch (const std::exception& e) {
        DoHandlerException(this, e);
    }
    MenuFiscal(true);
}

void TfrmPrincipal::imprimirLista(const QString& comando) {
    const ortaga::forms::RelatorioPrincipal* relatorio = ortaga::forms::relatorioPrincipal(comando);
    if (!relatorio)
        return;
    comandoRelatorio([&] { ortaga::forms::imprimirRelatorioPrincipal(m_contexto, *relatorio, this); });
}

void TfrmPrincipal::MNRelatriodeEstoqueComposioClick() {
    comandoRelatorio([this] { ortaga::forms::imprimirComposicao(m_contexto, this); });
}

void TfrmPrincipal::MnRelValidadeClick() {
    comandoRelatorio([this] {
        if (!ortaga::forms::imprimirValidade(m_contexto, QDate::currentDate().addDays(7), this))
            Mensagens::informacao(
                QStringLiteral("Nenhum produto com data de validade à vencer nos próximos 7 dias"));
    });
}

void TfrmPrincipal::abrirParametros(const QString& vtipo) {
    abrirModal<TFrmParametros>([&](TFrmParametros& parametros) { parametros.vtipo = vtipo; });
}

void TfrmPrincipal::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1 && pnMENUFISCAL->isVisible() && lblMenuFiscal->isVisible()) {
        abrirModal<TfrmMenuFiscal>([](TfrmMenuFiscal&) {});
        return;
    }
    QMainWindow::keyPressEvent(e);
}

void TfrmPrincipal::closeEvent(QCloseEvent* e) {
    if (!ortaga::forms::estadoPrograma(m_contexto).encerrando() &&
        !Mensagens::confirmacao(QStringLiteral("Deseja sair do Sistema?"))) {
        e->ignore();
        return;
    }
    MnFecharJanelasClick();
    terminalPrograma().atualizarTerminal();
    ortaga::forms::estadoPrograma(m_contexto).marcarEncerramento();
    e->accept();
}

bool TfrmPrincipal::iniciaCompanheiro(const QString& ini, const QString& programa) {
    const QDir pasta(ortaga::pastaPrograma());
    if (!QFileInfo::exists(pasta.filePath(ini)))
        return false;
    // The companion's own settings file, written by it and by hand (the one INI reader of the program).
    if (ortaga::ArquivoIni(pasta.filePath(ini)).ler(QStringLiteral("config"), QStringLiteral("ligado")) !=
        QLatin1String("S"))
        return false;
    const QString caminho = pasta.filePath(programa);
    if (!QFileInfo::exists(caminho) || ortaga::VerificaExeWin(programa))
        return false;
    if (!QProcess::startDetached(caminho, {}, pasta.path()))
        throw ortaga::Erro(QStringLiteral("Falha ao iniciar %1").arg(caminho));
    return true;
}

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

int executarPrincipal(ortaga::Contexto& contexto) {
    TfrmPrincipal principal(contexto);
    if (ortaga::forms::estadoPrograma(contexto).encerrando())
        return 0;
    principal.show();
    return QApplication::exec();
}

void DoHandlerException(QObject* sender, const std::exception& E) {
    int estado = 0;
    char* nome = abi::__cxa_demangle(typeid(E).name(), nullptr, nullptr, &estado);
    const QString classe = QString::fromLatin1(estado == 0 && nome ? nome : typeid(E).name());
    std::free(nome);
    const auto* erro = dynamic_cast<const ortaga::Erro*>(&E);
    const QString mensagem = ortaga::mensagemDe(E);
    QWidget* ativa = QApplication::activeWindow();
    GravaLog(QStringLiteral("UnitName: ") +
             (sender ? QString::fromLatin1(sender->metaObject()->className()) : QString()) +
             QStringLiteral("  FormName: ") + (ativa ? ativa->objectName() : QString()) +
             QStringLiteral("  ClassName: ") + classe + QStringLiteral("  Error: ") + mensagem +
             (erro ? QStringLiteral("  Local: ") + erro->local() : QString()));
    // The program's own errors speak Portuguese; anything else gets a sentence, its text goes to the detail.
    Mensagens::erro(
        erro ? mensagem : QStringLiteral("Ocorreu um erro inesperado. A operação não foi concluída."), E);
}

bool TAplicacao::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        DoHandlerException(receiver, e);
    }
    return false;
}

// ---- Screen registry and menu rights ----

namespace {

// Level (0 top-level, 1 item) and top-level position of every menu entry, in the registry's pass order.
struct Entrada {
    QAction* acao;
    int nivel;
    int pai;
};

QList<Entrada> entradasMenu(const QList<QMenu*>& menus) {
    QList<Entrada> r;
    for (int pai = 0; pai < menus.size(); ++pai)
        r << Entrada{menus[pai]->menuAction(), 0, pai};
    for (int pai = 0; pai < menus.size(); ++pai)
        for (QAction* a : menus[pai]->actions())
            r << Entrada{a, 1, pai};
    return r;
}

bool tem(const QString& nome, unsigned regra) {
    const ortaga::forms::ItemMenu* item = ortaga::forms::comandoMenu(nome);
    return item && (item->regras & regra) != 0;
}

} // namespace

void TfrmPrincipal::InsereTela() {
    QList<ortaga::EntradaMenu> entradas;
    for (const Entrada& e : entradasMenu(m_menus)) {
        const QString titulo = e.acao->isSeparator() ? QStringLiteral("-") : e.acao->text();
        entradas.append({e.acao->objectName(), RemoveAcento(titulo), e.nivel, e.pai});
    }
    try {
        m_contexto.servico<ortaga::Telas>().sincronizar(entradas);
    } catch (const ortaga::Erro& e) {
        GravaLog(QStringLiteral("Erro -10: ") + e.mensagem());
        throw ortaga::Erro(e.mensagem());
    }
}

void TfrmPrincipal::DesabilitaMenus() {
    const QHash<QString, QString> direitos =
        m_contexto.servico<ortaga::Telas>().visualizacoes(m_sessao.usuario);
    for (const Entrada& e : entradasMenu(m_menus)) {
        if (e.nivel == 0) {
            if (direitos.contains(e.acao->objectName()))
                e.acao->setVisible(false);
        } else {
            e.acao->setEnabled(false);
        }
    }
}

void TfrmPrincipal::HabilitaMenus() {
    const QHash<QString, QString> direitos =
        m_contexto.servico<ortaga::Telas>().visualizacoes(m_sessao.usuario);
    for (const Entrada& e : entradasMenu(m_menus)) {
        const auto d = direitos.constFind(e.acao->objectName());
        if (e.nivel == 0) {
            if (d == direitos.constEnd())
                e.acao->setVisible(false);
            else if (*d == QLatin1String("S"))
                e.acao->setVisible(true);
        } else if (d != direitos.constEnd()) {
            e.acao->setEnabled(*d == QLatin1String("S"));
        }
    }
    const auto habilitado = [this](const char* n) { return acao(n) && acao(n)->isEnabled(); };
    acao("btnCaixa")->setVisible(habilitado("MnCaixa"));
    acao("btnPessoas")->setVisible(habilitado("MnPessoas"));
    acao("btnProdutos")->setVisible(habilitado("MNProdutos"));
    acao("btnPagar")->setVisible(habilitado("MNCP"));
    acao("btnReceber")->setVisible(habilitado("MnCR"));
    acao("btnPDV")->setVisible(acao("MnPDV")->isVisible());
    acao("btnCompra")->setVisible(habilitado("MnCompra"));
    // "Fiscal" opens the NFC-e (or SAT) list: it follows that item's right.
    acao("btnNFe")->setEnabled(habilitado("MnNFCe"));
    acao("btnNFe")->setVisible(habilitado("MnNFCe"));
    for (const ortaga::forms::ItemMenu& item : ortaga::forms::itensMenuPrincipal()) {
        if (!item.visivelPor)
            continue;
        const auto d = direitos.constFind(QLatin1String(item.visivelPor));
        if (d != direitos.constEnd())
            acao(item.nome)->setVisible(*d == QLatin1String("S"));
    }
    acao("btnFornecedores")->setVisible(acao("btnProdutos")->isVisible() && m_sessao.supervisor);
    for (const auto* lista : {&ortaga::forms::itensMenuPrincipal(), &ortaga::forms::comandosSemItem()})
        for (const ortaga::forms::ItemMenu& item : *lista)
            if (item.regras & ortaga::forms::SempreHabilitado)
                acao(item.nome)->setEnabled(true);
    acao("MnConfigSistema")->setVisible(true);
    for (const char* n :
         {"MNRelVendasCFOPCSOSN1", "MNDevoluodeMercadoria", "MNNotasFornecedorLerXML", "DevoluodeCompra1"})
        acao(n)->setVisible(true);
    // The bulk XML imports are shown: a shop brings in documents issued or received elsewhere.
    for (const char* n : {"MNImportarNFCe", "MnImportaXMLCo", "ImportarNFeVenda1"})
        acao(n)->setVisible(true);
    liberarMenus(m_sessao.logado());
}

void TfrmPrincipal::MNAjustaMenuClick() {
    QStringList telas;
    for (const Entrada& e : entradasMenu(m_menus))
        if (!e.acao->isSeparator())
            telas << e.acao->objectName();
    m_contexto.servico<ortaga::Telas>().ajustarMenu(telas);
    QCoreApplication::processEvents();
    Mensagens::informacao(QStringLiteral("Menu Ajusta com sucesso!"));
}

bool TfrmPrincipal::direitoComando(const QString& nome) {
    if (tem(nome, ortaga::forms::SempreHabilitado))
        return true;
    // Tool buttons follow the menu item they run.
    QString tela = nome;
    for (const ortaga::forms::BotaoBarra& b : ortaga::forms::botoesBarra())
        if (nome == QLatin1String(b.nome))
            tela = QLatin1String(b.comando);
    if (const auto visualizar = m_contexto.servico<ortaga::Telas>().podeVisualizar(m_sessao.usuario, tela))
        return *visualizar;
    if (tem(tela, ortaga::forms::SemItem))
        return true;
    QAction* a = acao(tela);
    return a && a->isEnabled();
}

bool TfrmPrincipal::iniciarDestacado(const QString& programa, const QStringList& argumentos) {
    return QProcess::startDetached(programa, argumentos, ortaga::pastaPrograma());
}

std::function<void()> TfrmPrincipal::reinicioPrograma() const {
    const auto* r = m_contexto.servicoDefinido<ReinicioPrograma>();
    return r ? r->reiniciar : std::function<void()>();
}

void TfrmPrincipal::abrirLink(const QString& nome, const QString& endereco, const QString& onde) {
    QAction* item = acao(nome);
    const QString titulo = item ? item->text() : nome;
    if (endereco.trimmed().isEmpty()) {
        Mensagens::informacao(
            QStringLiteral("Nenhum endereço está configurado para \"%1\".\r\n%2").arg(titulo, onde));
        return;
    }
    // Only web addresses: a link kept in the settings or the database never starts a program.
    const QUrl url(endereco.trimmed(), QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (esquema != QLatin1String("http") && esquema != QLatin1String("https"))) {
        GravaLog(QStringLiteral("Endereço recusado (não é http/https): ") + endereco);
        Mensagens::atencao(
            QStringLiteral(
                "O endereço configurado para \"%1\" não é um endereço da web (http ou https).\r\n%2")
                .arg(titulo, onde));
        return;
    }
    abrirEndereco(url);
}

void TfrmPrincipal::SuporteRemoto1Click() {
    const ortaga::Configuracoes::ProgramaExterno suporte = ortaga::Configuracoes::suporteRemoto();
    const QString onde = QStringLiteral("Informe o programa em %1, seção [SuporteRemoto], chave Programa.")
                             .arg(QDir::toNativeSeparators(ortaga::Configuracoes::arquivo()));
    if (suporte.programa.isEmpty()) {
        Mensagens::informacao(QStringLiteral("Nenhum programa de suporte remoto está configurado.\r\n") +
                              onde);
        return;
    }
    const QFileInfo programa(suporte.programa);
    if (!programa.isFile() || !programa.isExecutable()) {
        Mensagens::atencao(QStringLiteral("O programa de suporte remoto não foi encontrado:\r\n%1\r\n%2")
                               .arg(QDir::toNativeSeparators(suporte.programa), onde));
        return;
    }
    if (!iniciarPrograma(programa.absoluteFilePath(), suporte.argumentos)) {
        GravaLog(QStringLiteral("Erro -12: suporte remoto não iniciado: ") + suporte.programa);
        Mensagens::erro(QStringLiteral("Não foi possível iniciar o programa de suporte remoto:\r\n") +
                        QDir::toNativeSeparators(suporte.programa) +
                        QStringLiteral("\r\nEntre em contato com o suporte técnico!"));
    }
}

TfrmPrincipal::Comando TfrmPrincipal::metodo(void (TfrmPrincipal::*m)()) {
    return [m](TfrmPrincipal& p, const QString&) { (p.*m)(); };
}

const QHash<QString, TfrmPrincipal::Comando>& TfrmPrincipal::comandos() {
    static const TabelaComandos tabela = [] {
        TabelaComandos t;
        comandosCadastros(t);
        comandosMovimento(t);
        comandosFinanceiro(t);
        comandosRelatorios(t);
        comandosSistema(t);
        return t;
    }();
    return tabela;
}

void TfrmPrincipal::executarComando(const QString& nome) {
    if (!m_sessao.logado())
        return; // no command before a login
    if (!direitoComando(nome)) {
        Mensagens::informacao(QStringLiteral("Você não tem permissão para acessar esta função!"));
        return;
    }
    if (tem(nome, ortaga::forms::ExigeSupervisor) &&
        !AutorizaSupervisor(m_contexto, nome, QStringLiteral("AUTORIZACAO"),
                            QStringLiteral("Acesso a ") + nome))
        return;
    if (tem(nome, ortaga::forms::SemAcao))
        return;
    if (const auto c = comandos().constFind(nome); c != comandos().constEnd())
        return (*c)(*this, nome);
    if (ortaga::forms::relatorioPrincipal(nome))
        return imprimirLista(nome);
    if (tem(nome, ortaga::forms::LinkWeb))
        return abrirLink(nome, ortaga::Configuracoes::link(nome),
                         QStringLiteral("Informe o endereço em %1, seção [Links], chave %2.")
                             .arg(QDir::toNativeSeparators(ortaga::Configuracoes::arquivo()), nome));
    // Every item of the menu table has an action (checked by the tests): nothing else reaches here.
    GravaLog(QStringLiteral("Comando do menu sem ação: ") + nome);
}

void TfrmPrincipal::mostraInternet() {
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
}

void TfrmPrincipal::MnCidadesClick() {
    if (!Mensagens::confirmacao(QStringLiteral("Deseja atualizar a tabela de cidades?")))
        return;
    QAction* item = acao("MnCidades");
    item->setEnabled(false);
    AbrirEspera(this, QStringLiteral("Por favor, aguarde..."), 0);
    try {
        const auto r = m_contexto.servico<ortaga::ServicoCidades>().atualizar();
        FecharEspera();
        if (r.falhaOnline.isEmpty())
            Mensagens::informacao(QStringLiteral("Atualizado com sucesso!"));
        else
            Mensagens::informacao(
                QStringLiteral("Tabela de cidades completada com a lista do IBGE instalada (%1 cidades "
                               "novas).\r\nA consulta on-line ao IBGE não foi possível:\r\n%2")
                    .arg(r.instaladas)
                    .arg(r.falhaOnline));
    } catch (const std::exception& e) {
        FecharEspera();
        GravaLog(QStringLiteral("Erro -17: ") + ortaga::mensagemDe(e));
        Mensagens::erro(
            QStringLiteral("Não foi possível atualizar o sistema com a tabela de cidades do IBGE!\r\n"
                           "Entre em contato com o suporte técnico."),
            e);
    }
    FecharEspera();
    item->setEnabled(true);
}

void TfrmPrincipal::MMPermissesClick() {
    MenuFiscal(false);
    {
        TfrmPermissoes permissoes(m_contexto);
        ortaga::forms::executarModal(permissoes);
    }
    DesabilitaMenus();
    HabilitaMenus();
    MenuFiscal(true);
}

void TfrmPrincipal::MnTrocaClick() {
    if (FTDI)
        MnFecharJanelasClick();
    m_sessao.usuario = 0;
    CarregaSistema();
    ConfiguraSistema();
}
