#include "Form1.h"

#include "Diretorio.h"
#include "IniciarComSessao.h"
#include "LogEnvio.h"

#include "Mensagens.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace brelvando {

namespace {

using ortaga::Mensagens;

const QString Titulo = QStringLiteral("Brelvando - Quibo PDV");
const QString MsgJaAtivo = QStringLiteral("Brelvando já está ativo!");
// Lines the memo keeps: the program runs for weeks in the tray and every line is also in the logs.
constexpr int LinhasMemo = 2000;

struct CaixaPasta {
    const char* chave;
    int aba; // 1 NFCe, 2 NFe, 3 CFe
    const char* rotulo;
};
// The folder boxes of the tabs, by fiscal.ini key.
constexpr std::array<CaixaPasta, 8> CaixasPasta = {{
    {"nfenfce_upload_xml_2", 1, "Pasta arquivos Venda"},
    {"events_upload_nfenfce_xml_2", 1, "Pasta arquivos Cancelamento"},
    {"inutilization_upload_nfenfce_xml_2", 1, "Pasta arquivos Inutilização"},
    {"nfenfce_upload_xml_1", 2, "Pasta arquivos Enviado"},
    {"events_upload_nfenfce_xml_1", 2, "Pasta arquivos Cancelamento"},
    {"inutilization_upload_nfenfce_xml_1", 2, "Pasta arquivos Inutilização"},
    {"cfe_upload_xml_2", 3, "Pasta arquivos Venda"},
    {"events_upload_cfe_xml_2", 3, "Pasta arquivos Cancelamento"},
}};

} // namespace

TForm1::TForm1(const QString& pastaPrograma, const QString& programa, QWidget* parent)
    : QWidget(parent), m_pasta(pastaPrograma), m_programa(programa),
      Conexao(QStringLiteral("BrelvandoJanela-%1").arg(reinterpret_cast<quintptr>(this))) {
    encerrarPrograma = [] { QCoreApplication::quit(); };
    reiniciarPrograma = [this] {
        QProcess::startDetached(m_programa, {}, QFileInfo(m_programa).absolutePath());
        encerrarPrograma();
    };
    montarTela();
    FormCreate();
}

TForm1::~TForm1() {
    // A run still going is waited for: the thread object must not go before its thread.
    for (TProcessa* w : findChildren<TProcessa*>())
        w->wait();
}

void TForm1::montarTela() {
    setWindowTitle(Titulo);
    setWindowFlags(Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    auto* raiz = new QHBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    raiz->addWidget(PageControl1, 1);

    auto* config = new QWidget;
    auto* lc = new QVBoxLayout(config);
    chkIniciarWindows = new QCheckBox(QStringLiteral("Iniciar com Windows "));
    chk_notificacao = new QCheckBox(QStringLiteral("Exibir notificação"));
    lc->addWidget(chkIniciarWindows);
    lc->addWidget(chk_notificacao);
    auto* servico = new QGroupBox(QStringLiteral("Serviço de documentos"));
    auto* ls = new QGridLayout(servico);
    edtUrl = new QLineEdit;
    edtUrl->setObjectName(QStringLiteral("edtUrl"));
    edtChave = new QLineEdit;
    edtChave->setObjectName(QStringLiteral("edtChave"));
    edtChave->setEchoMode(QLineEdit::Password);
    edtCertificados = new QLineEdit;
    edtCertificados->setObjectName(QStringLiteral("edtCertificados"));
    auto* btnCertificados = new QPushButton(QStringLiteral("..."));
    ls->addWidget(new QLabel(QStringLiteral("Endereço")), 0, 0);
    ls->addWidget(edtUrl, 0, 1, 1, 2);
    ls->addWidget(new QLabel(QStringLiteral("Chave de acesso")), 1, 0);
    ls->addWidget(edtChave, 1, 1, 1, 2);
    ls->addWidget(new QLabel(QStringLiteral("Certificados (CA)")), 2, 0);
    ls->addWidget(edtCertificados, 2, 1);
    ls->addWidget(btnCertificados, 2, 2);
    connect(btnCertificados, &QPushButton::clicked, this, [this] {
        const QString f = QFileDialog::getOpenFileName(this, QStringLiteral("Certificados da autoridade"),
                                                       m_pasta, QStringLiteral("Certificados (*.pem *.crt)"));
        if (!f.isEmpty())
            edtCertificados->setText(f);
    });
    lc->addWidget(servico);
    GroupBox3 = new QGroupBox(QStringLiteral("Sincronizar"));
    auto* lg = new QHBoxLayout(GroupBox3);
    btn_ligar = new QPushButton(QStringLiteral("LIGAR"));
    btnDesligar = new QPushButton(QStringLiteral("DESLIGAR"));
    editMinutos = new QLineEdit(QStringLiteral("10"));
    editMinutos->setMaxLength(3);
    editMinutos->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), editMinutos));
    editMinutos->setMaximumWidth(50);
    lg->addWidget(btn_ligar);
    lg->addWidget(btnDesligar);
    lg->addWidget(new QLabel(QStringLiteral("a cada")));
    lg->addWidget(editMinutos);
    lg->addWidget(new QLabel(QStringLiteral("minutos")));
    lc->addWidget(GroupBox3);
    cxBtn_sync = new QPushButton(QStringLiteral("SINCRONIZAR"));
    cxBtn_sync->setMinimumHeight(40);
    lc->addWidget(cxBtn_sync);
    lc->addStretch();
    PageControl1->addTab(config, QStringLiteral("Configurações"));

    std::array<QVBoxLayout*, 4> abas{};
    for (int i = 1; i <= 3; ++i) {
        auto* w = new QWidget;
        abas[static_cast<size_t>(i)] = new QVBoxLayout(w);
        PageControl1->addTab(w, QString::fromLatin1(i == 1 ? "NFCe" : i == 2 ? "NFe" : "CFe"));
    }
    for (size_t i = 0; i < CaixasPasta.size(); ++i) {
        const CaixaPasta& c = CaixasPasta[i];
        auto* l = abas[static_cast<size_t>(c.aba)];
        l->addWidget(new QLabel(QString::fromUtf8(c.rotulo)));
        auto* linha = new QHBoxLayout;
        auto* caixa = new QLineEdit;
        auto* botao = new QPushButton(QStringLiteral("..."));
        linha->addWidget(caixa, 1);
        linha->addWidget(botao);
        l->addLayout(linha);
        m_caixasPasta[i] = caixa;
        // GetPath: the chosen folder goes into the box; cancelling leaves it empty.
        connect(botao, &QPushButton::clicked, this, [this, caixa] {
            caixa->setText(
                QFileDialog::getExistingDirectory(this, QStringLiteral("Selecione pasta"), m_pasta));
        });
    }
    for (size_t i = 1; i < abas.size(); ++i)
        abas[i]->addStretch();
    PageControl1->setCurrentIndex(0);

    auto* grupoLog = new QGroupBox(QStringLiteral("LOG"));
    auto* ll = new QVBoxLayout(grupoLog);
    Memo1 = new QPlainTextEdit;
    Memo1->setReadOnly(true);
    Memo1->setMaximumBlockCount(LinhasMemo);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* copiar = new QAction(QStringLiteral("Copiar"), Memo1);
    Memo1->addAction(copiar);
    connect(copiar, &QAction::triggered, this, [this] {
        QGuiApplication::clipboard()->setText(Memo1->toPlainText());
        Mensagens::informacao(QStringLiteral("LOG copiado com sucesso!"));
    });
    ll->addWidget(Memo1);
    raiz->addWidget(grupoLog, 1);
    setFixedSize(760, 480);

    TrayIcon1 = new QSystemTrayIcon(style()->standardIcon(QStyle::SP_DriveNetIcon), this);
    TrayIcon1->setToolTip(QStringLiteral("Brelvando - Sincronizado"));
    auto* menu = new QMenu(this);
    menu->addAction(QStringLiteral("Restaurar"), this, &TForm1::ShowFromTrayIcon);
    Sair1 = menu->addAction(QStringLiteral("Sair"), this, [this] { close(); });
    TrayIcon1->setContextMenu(menu);
    connect(TrayIcon1, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
        if (r == QSystemTrayIcon::Trigger) {
            ShowFromTrayIcon();
        } else if (r == QSystemTrayIcon::DoubleClick) {
            TrayIcon1->hide();
            showNormal();
            raise();
            activateWindow();
        }
    });

    Timer1 = new QTimer(this);
    tmrIniciar = new QTimer(this);
    tmrIniciar->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    connect(tmrIniciar, &QTimer::timeout, this, &TForm1::tmrIniciarTimer);
    connect(cxBtn_sync, &QPushButton::clicked, this, &TForm1::cxBtn_syncClick);
    connect(btn_ligar, &QPushButton::clicked, this, &TForm1::btn_ligarClick);
    connect(btnDesligar, &QPushButton::clicked, this, &TForm1::btnDesligarClick);
}

QLineEdit* TForm1::caixaPasta(const char* chave) const {
    for (size_t i = 0; i < CaixasPasta.size(); ++i)
        if (qstrcmp(CaixasPasta[i].chave, chave) == 0)
            return m_caixasPasta[i];
    return nullptr;
}

QString TForm1::memoTexto() const {
    return Memo1->toPlainText();
}

void TForm1::linhaMemo(const QString& linha) {
    Memo1->appendPlainText(linha);
}

void TForm1::FormCreate() {
    bIniciado = false;
    PageControl1->setCurrentIndex(0);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));

    TLog::GetInstance().INFO(QStringLiteral("TForm1.FormCreate"), QStringLiteral("INICIANDO"));
    Memo1->clear();
    linhaMemo(carimbo() + QStringLiteral(" - Iniciando"));
    linhaMemo(QString());

    m_banco = ortaga::BancoIni::ler(m_pasta);
    try {
        Conexao.configurar(m_banco, m_pasta);
        Conexao.conectar();
    } catch (const ortaga::Erro& e) {
        TLog::GetInstance().ERRO(QStringLiteral("TForm1.FormCreate"),
                                 QStringLiteral("ERRO: ") + e.mensagem());
        linhaMemo(carimbo() + QStringLiteral("ERRO: ") + e.mensagem());
        linhaMemo(QString());
    }

    carregaConfiguracao();

    if (!ligadoS()) {
        TrayIcon1->hide();
        btn_ligar->setVisible(true);
        btnDesligar->setVisible(false);
        return;
    }
    if (QSystemTrayIcon::isSystemTrayAvailable())
        TrayIcon1->show();
    cxBtn_sync->setEnabled(false);
    for (int i = 1; i <= 3; ++i)
        PageControl1->setTabEnabled(i, false);
    btn_ligar->setVisible(false);
    btnDesligar->setVisible(true);
    editMinutos->setEnabled(false);
    editMinutos->setText(tempo);
    paraBandeja();
    if (!aplicarTempo())
        return;
    execute();
}

void TForm1::carregaConfiguracao() {
    m_config = ConfigFiscal::ler(m_pasta);
    for (size_t i = 0; i < CaixasPasta.size(); ++i)
        m_caixasPasta[i]->setText(m_config.pasta(CaixasPasta[i].chave));
    Url = m_config.Url;
    ligado = m_config.ligado;
    tempo = m_config.tempo;
    editMinutos->setText(tempo);
    chkIniciarWindows->setChecked(m_config.inciarwindows);
    chk_notificacao->setChecked(m_config.notificacao);
    edtUrl->setText(m_config.Url);
    edtChave->setText(m_config.chave);
    edtCertificados->setText(m_config.certificadosCA);
    if (!m_config.erroChave.isEmpty()) {
        GravaLog(m_config.erroChave);
        linhaMemo(carimbo() + QStringLiteral(" - Error: chave de acesso do serviço: ") + m_config.erroChave);
    }
}

bool TForm1::aplicarTempo() {
    bool ok = false;
    const int minutos = tempo.trimmed().toInt(&ok);
    if (!ok || minutos < 0) {
        m_tempoValido = false;
        DoHandlerException(QStringLiteral("'%1' não é um número inteiro válido").arg(tempo));
        return false;
    }
    // An interval of 0 minutes never fires, as a disabled timer.
    m_tempoValido = minutos > 0;
    Timer1->setInterval(minutos * 60000);
    return true;
}

void TForm1::salvaConfiguracoes(const QString& liga) {
    ConfigFiscal c = ConfigFiscal::ler(m_pasta);
    for (size_t i = 0; i < CaixasPasta.size(); ++i)
        c.definirPasta(CaixasPasta[i].chave, m_caixasPasta[i]->text());
    c.ligado = liga;
    c.tempo = editMinutos->text();
    c.inciarwindows = chkIniciarWindows->isChecked();
    c.notificacao = chk_notificacao->isChecked();
    c.Url = edtUrl->text().trimmed();
    c.chave = edtChave->text();
    c.certificadosCA = edtCertificados->text().trimmed();
    if (!c.gravar(m_pasta))
        throw ortaga::Erro(QStringLiteral("Não foi possível gravar %1").arg(ConfigFiscal::arquivo(m_pasta)));
    QString erro;
    if (!InciarComWindows(chkIniciarWindows->isChecked(), m_programa, &erro))
        GravaLog(erro);
    else if (QCoreApplication::arguments().value(1) == QLatin1String("/debug"))
        GravaLog(QStringLiteral("0-SincQuiboFiscal"));
    FecharPrograma = true;
    Mensagens::informacao(QStringLiteral("Dados gravados com sucesso!\r\n\r\nAguarde o Brelvando ser "
                                         "reiniciado para efetivar as configurações"));
    // An active run finishes before the program ends.
    if (FRuning)
        m_reiniciarAoTerminar = true;
    else if (reiniciarPrograma)
        reiniciarPrograma();
}

bool TForm1::VerificaEmpresa() {
    auto falha = [this](const QString& m) {
        linhaMemo(carimbo() + QStringLiteral(" - Error: ") + m);
        GravaLog(m);
        return false;
    };
    try {
        QString cnpj;
        const QString motivo = conferirEmpresa(Conexao, cnpj);
        if (!motivo.isEmpty())
            return falha(motivo);
        Cnpj = cnpj;
        return true;
    } catch (const ortaga::Erro& e) {
        return falha(e.mensagem());
    }
}

void TForm1::execute() {
    if (FRuning) {
        Mensagens::informacao(MsgJaAtivo);
        return;
    }
    if (!VerificaEmpresa())
        return;
    iniciarRun();
}

void TForm1::Timer1Timer() {
    if (FRuning)
        return;
    iniciarRun();
}

void TForm1::iniciarRun(bool comJanela) {
    FRuning = true;
    // The interval to the next timed run counts from the end of this one.
    Timer1->stop();
    ParametrosRun p;
    p.pastaPrograma = m_pasta;
    p.Url = Url;
    p.chave = m_config.chave;
    p.envio = m_config.envio();
    if (comJanela) {
        // SINCRONIZAR sends what the window shows, saved or not.
        ConfigFiscal c = m_config;
        c.certificadosCA = edtCertificados->text().trimmed();
        p.Url = edtUrl->text().trimmed();
        p.chave = edtChave->text();
        p.envio = c.envio();
        for (size_t i = 0; i < CaixasPasta.size(); ++i)
            p.pastas.insert(QString::fromLatin1(CaixasPasta[i].chave), m_caixasPasta[i]->text().trimmed());
    }
    auto* worker = new TProcessa(p, m_banco, this);
    connect(worker, &TProcessa::linhaMemo, this, &TForm1::linhaMemo);
    connect(worker, &TProcessa::mensagemBalao, this, &TForm1::mensagens);
    connect(worker, &QThread::finished, this, [this, worker] {
        worker->deleteLater();
        OnTerminate();
    });
    worker->start();
}

void TForm1::OnTerminate() {
    FRuning = false;
    if (ligadoS() && m_tempoValido)
        Timer1->start();
    habilitarSincronizar(true);
    emit execucaoTerminada();
    if (m_encerrarAoTerminar) {
        m_encerrarAoTerminar = false;
        if (encerrarPrograma)
            encerrarPrograma();
        return;
    }
    if (m_reiniciarAoTerminar) {
        m_reiniciarAoTerminar = false;
        if (reiniciarPrograma)
            reiniciarPrograma();
    }
}

void TForm1::habilitarSincronizar(bool habilitado) {
    GroupBox3->setEnabled(habilitado);
    cxBtn_sync->setEnabled(habilitado);
    for (int i = 1; i <= 3; ++i)
        PageControl1->setTabEnabled(i, habilitado);
}

void TForm1::cxBtn_syncClick() {
    if (FRuning) {
        Mensagens::informacao(MsgJaAtivo);
        return;
    }
    if (!VerificaEmpresa())
        return;
    habilitarSincronizar(false);
    iniciarRun(true);
}

void TForm1::btn_ligarClick() {
    try {
        VerificaEmpresa();
        salvaConfiguracoes(QStringLiteral("S"));
    } catch (const ortaga::Erro& e) {
        DoHandlerException(e.mensagem());
    }
}

void TForm1::btnDesligarClick() {
    if (!Mensagens::confirmacao(
            QStringLiteral("Tem certeza que deseja desligar o sincronismo de arquivos XML?")))
        return;
    try {
        salvaConfiguracoes(QStringLiteral("N"));
    } catch (const ortaga::Erro& e) {
        DoHandlerException(e.mensagem());
    }
}

void TForm1::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (bIniciado)
        return;
    bIniciado = true;
    if (chkIniciarWindows->isChecked())
        tmrIniciar->start();
}

void TForm1::tmrIniciarTimer() {
    tmrIniciar->stop();
    bIniciado = true;
    ligado = QStringLiteral("S");
    cxBtn_sync->setEnabled(false);
    btn_ligar->setVisible(false);
    btnDesligar->setVisible(true);
    editMinutos->setEnabled(false);
    editMinutos->setText(tempo);
    aplicarTempo();
    paraBandeja();
}

void TForm1::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange && isMinimized() && !m_indoParaBandeja)
        ApplicationEvents1Minimize();
}

void TForm1::ApplicationEvents1Minimize() {
    if (!ligadoS()) {
        if (encerrarPrograma)
            encerrarPrograma();
        return;
    }
    paraBandeja();
}

void TForm1::encerrarSessao() {
    FecharPrograma = true;
    if (FRuning)
        m_encerrarAoTerminar = true;
    else if (encerrarPrograma)
        encerrarPrograma();
}

void TForm1::paraBandeja() {
    if (!ligadoS())
        return;
    m_indoParaBandeja = true;
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        TrayIcon1->show();
        hide();
    } else if (isVisible()) {
        // No tray on this desktop: the window only stays minimised.
        showMinimized();
    }
    m_indoParaBandeja = false;
    mensagens(Titulo);
}

void TForm1::ShowFromTrayIcon() {
    TrayIcon1->hide();
    showNormal();
    Sair1->setText(isVisible() ? QStringLiteral("Minimizar") : QStringLiteral("Sair"));
}

void TForm1::closeEvent(QCloseEvent* e) {
    if (FecharPrograma) {
        e->accept();
        if (encerrarPrograma)
            encerrarPrograma();
        return;
    }
    if (FRuning) {
        e->ignore();
        Mensagens::atencao(QStringLiteral("ATENÇÂO! Por favor, aguarde finalizar a sincronização de dados"));
        return;
    }
    if (!Mensagens::confirmacao(QStringLiteral("ATENÇÂO! Tem certeza que deseja fechar o Brelvando?\r\n\r\n"
                                               "Não será possível sincronizar arquivos XML no terminal."))) {
        e->ignore();
        return;
    }
    e->accept();
    if (encerrarPrograma)
        encerrarPrograma();
}

void TForm1::mensagens(const QString& mensagem) {
    if (!chk_notificacao->isChecked() || !TrayIcon1->isVisible())
        return;
    TrayIcon1->showMessage(QStringLiteral("Quibo Fiscal"), mensagem, QSystemTrayIcon::Information);
}

void TForm1::GravaLog(const QString& AErro) {
    const QDateTime agora = QDateTime::currentDateTime();
    const QString arquivo = TDiretory::GetInstance().getLOCALLOG() +
                            agora.toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".log");
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    f.write((agora.toString(QStringLiteral("dd/MM/yyyy hh:mm")) + QStringLiteral(" - ") + AErro +
             QStringLiteral("\r\n"))
                .toUtf8());
}

void TForm1::DoHandlerException(const QString& mensagem) {
    TLog::GetInstance().ERRO(QStringLiteral("DoHandlerException"), QStringLiteral("ERRO: ") + mensagem);
    linhaMemo(carimbo() + QStringLiteral("ERRO: ") + mensagem);
    linhaMemo(QString());
}

} // namespace brelvando
