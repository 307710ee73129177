/*
 * Keeps one shared wait window and the list of windows it disabled. AbrirEspera creates or reuses
 * it, FecharEspera undoes the disabling and destroys it, and esperaDaJanela wraps the pair in a
 * callback. Openings are not counted: a single close ends several of them. TfrmStatus stands
 * apart, as its caller creates it and it leaves other windows enabled.
 */
#include "uEspera.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QThread>
#include <QVBoxLayout>

namespace {
// Becomes null by itself if the window is destroyed along with its owner, so the next opening
// creates a new one.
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
        // Done only on creation. Windows already disabled stay off the list, so closing does not
        // enable what something else had disabled.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != g_espera && w->isEnabled()) {
                g_espera->WindowsList << w;
                w->setEnabled(false);
            }
        g_espera->lblMensagem->setText(texto);
    }
    g_espera->show();
    // Takes 8 pixels per character plus 110: "Aguarde..." has 10 characters, giving 190.
    g_espera->resize(8 * static_cast<int>(texto.trimmed().size()) + 110, g_espera->height());
    g_espera->repaint();
    g_espera->raise();
    QWidget* base = owner ? owner->window() : nullptr;
    const QRect area =
        base ? base->frameGeometry()
             : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect());
    if (area.isValid())
        g_espera->move(area.center() - QPoint(g_espera->width() / 2, g_espera->height() / 2));
    // Lets the window be drawn before the sleep, during which this thread handles no events.
    QCoreApplication::processEvents();
    if (segundos > 0)
        QThread::msleep(static_cast<unsigned long>(segundos) * 1000);
}

void FecharEspera() {
    if (!g_espera)
        return;
    // Runs before the delete because the list belongs to the wait window; a window destroyed
    // meanwhile reads as null and is skipped.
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

std::function<void(const QString&, bool)> esperaDaJanela(QWidget* dono) {
    // The callback may outlive the window; the message is then centred on the primary screen.
    QPointer<QWidget> janela(dono);
    return [janela](const QString& texto, bool ocioso) {
        if (ocioso)
            FecharEspera();
        else
            AbrirEspera(janela, texto, 0);
        QApplication::processEvents();
    };
}
