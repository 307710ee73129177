/*
 * Keeps one wait window for the whole process and builds a status strip and a timed opening
 * picture. AbrirEspera creates the window, or changes the text of the one already open, and
 * FecharEspera destroys it; openings are not counted, so one close ends several. Other top-level
 * windows stay disabled in between, so callers must reach the closing call on error paths too. The
 * picture's path is kept in CONFIG and reached through Dados.
 */
#include "uEspera.h"

#include "Dados.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Turns null by itself when the owner deletes the window, so the tests on it do not meet a
// dangling pointer.
QPointer<TfrmMENSAGEMespera> g_espera;
}

TfrmMENSAGEMespera::TfrmMENSAGEMespera(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmMENSAGEMespera"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(255, 255, 255));
    setPalette(p);
    resize(416, 71);
    auto* icone = new QLabel(this);
    icone->setFixedSize(52, 65);
    icone->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    lblMensagem = new QLabel(this);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    lblMensagem->setAlignment(Qt::AlignCenter);
    lblMensagem->setWordWrap(true);
    auto* l = new QHBoxLayout(this);
    l->addWidget(icone);
    l->addWidget(lblMensagem, 1);
}

TfrmMENSAGEMespera* janelaEspera() {
    return g_espera;
}

void AbrirEspera(QWidget* owner, const QString& texto, int segundos) {
    if (g_espera) {
        g_espera->lblMensagem->setText(texto);
    } else {
        g_espera = new TfrmMENSAGEMespera(owner);
        // Just the windows enabled now go into WindowsList; one that was already disabled stays so
        // after FecharEspera.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != g_espera && w->isEnabled()) {
                g_espera->WindowsList << w;
                w->setEnabled(false);
            }
        g_espera->lblMensagem->setText(texto);
    }
    g_espera->show();
    // The width follows the text: 20 characters ask for 8 * 20 + 110 = 270 pixels. This comes
    // before the centring below, which uses the resulting width.
    g_espera->resize(8 * static_cast<int>(texto.trimmed().size()) + 110, g_espera->height());
    g_espera->repaint();
    g_espera->raise();
    QWidget* base = owner ? owner->window() : nullptr;
    const QRect area =
        base ? base->frameGeometry()
             : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect());
    if (area.isValid())
        g_espera->move(area.center() - QPoint(g_espera->width() / 2, g_espera->height() / 2));
    // Lets the window be drawn before the caller blocks this thread. The optional pause blocks it
    // as well: 2 gives 2000 ms.
    QCoreApplication::processEvents();
    if (segundos > 0)
        QThread::msleep(static_cast<unsigned long>(segundos) * 1000);
}

void FecharEspera() {
    if (!g_espera)
        return;
    for (const QPointer<QWidget>& w : g_espera->WindowsList)
        if (w)
            w->setEnabled(true);
    delete g_espera.data();
    g_espera = nullptr;
}

TfrmStatus::TfrmStatus(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmStatus"));
    setWindowTitle(QStringLiteral("Aguarde..."));
    resize(475, 41);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(255, 255, 255));
    setPalette(p);
    lblstatus = new QLabel(this);
    lblstatus->setObjectName(QStringLiteral("lblstatus"));
    lblstatus->setAlignment(Qt::AlignCenter);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    l->addWidget(lblstatus);
}

TfrmSplash::TfrmSplash(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmSplash"));
    resize(666, 222);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->installEventFilter(this);
    Label1 = new QLabel(QStringLiteral("DÊ UM DUPLO CLIQUE E COLOQUE SUA LOGO AQUI"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setStyleSheet(QStringLiteral("color: grey"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(Image1, 1);
    l->addWidget(Label1);
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(3000);
    connect(Timer1, &QTimer::timeout, this, &QDialog::accept);
}

namespace {

// The column name becomes part of the SQL text, as a name cannot be bound, so callers must pass
// fixed names. No row and a database error both give an empty string.
QString configTexto(const char* coluna) {
    try {
        ortaga::Consulta c(Dados->Conexao,
                           QStringLiteral("SELECT FIRST 1 %1 FROM CONFIG").arg(QLatin1String(coluna)));
        c.executar();
        return c.proximo() ? c.texto(QLatin1String(coluna)) : QString();
    } catch (const ortaga::Erro&) {
        return {};
    }
}

} // namespace

void TfrmSplash::CarregaImagem() {
    const QString arquivo = configTexto("TELA_ABERTURA");
    QPixmap imagem;
    if (!arquivo.isEmpty() && QFileInfo::exists(arquivo) && imagem.load(arquivo)) {
        // Fits the picture inside the dialog without distortion: in 666 x 222, an 800 x 600 image
        // is limited by its height (222 / 600 = 0.37) and becomes 296 x 222.
        Image1->setPixmap(imagem.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        Label1->hide();
    } else {
        Image1->clear();
        Label1->show();
    }
}

void TfrmSplash::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    CarregaImagem();
    Timer1->start();
}

bool TfrmSplash::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == Image1 && evento->type() == QEvent::MouseButtonDblClick) {
        Image1DblClick();
        return true;
    }
    return QDialog::eventFilter(alvo, evento);
}

void TfrmSplash::Image1DblClick() {
    if (configTexto("BLOQUEAR_PERSONALIZACAO") == QLatin1String("S"))
        return;
    // The file dialog runs its own event loop, in which the timer would still fire and close the
    // splash beneath it. The full 3 seconds start again afterwards, also when the choice is
    // cancelled.
    Timer1->stop();
    const QString arquivo = QFileDialog::getOpenFileName(
        this, QString(), QString(),
        QStringLiteral("JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;Portable Network Graphics "
                       "(*.png);;Bitmaps (*.bmp)"));
    if (!arquivo.isEmpty()) {
        // Only the path is stored, so the picture file must stay where it is. There is no WHERE:
        // every CONFIG row gets the path.
        Dados->Conexao.executar(QStringLiteral("UPDATE CONFIG SET TELA_ABERTURA = :T"),
                                {{QStringLiteral(":T"), arquivo}});
        Dados->Conexao.commit();
        CarregaImagem();
    }
    Timer1->start();
}
