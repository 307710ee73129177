/*
 * Draws a waiting notice that refuses close requests until its owner permits them.
 * mostrarAntesDeBloquear shows it, and showEvent builds the text at that moment, so servidor has
 * to be set beforehand. Keys and close requests are filtered separately, and fechamentoPermitido
 * must be true before a close request goes through.
 */
#include "TfrmConexaoBD.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QWindow>

TfrmConexaoBD::TfrmConexaoBD(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint) {
    setWindowTitle(QStringLiteral("Atenção!"));
    auto* layout = new QHBoxLayout(this);
    auto* figura = new QLabel(this);
    figura->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    layout->addWidget(figura);
    Label1 = new QLabel(this);
    Label1->setWordWrap(true);
    QFont f = Label1->font();
    f.setBold(true);
    Label1->setFont(f);
    layout->addWidget(Label1, 1);
    resize(360, 110);
}

void TfrmConexaoBD::showEvent(QShowEvent* e) {
    Label1->setText(servidor.isEmpty()
                        ? QStringLiteral("Por favor, aguarde...\nTentando conectar com banco de dados")
                        : QStringLiteral("Por favor, aguarde...\nTentando conectar com o banco de "
                                         "dados no servidor %1")
                              .arg(servidor));
    QDialog::showEvent(e);
}

void TfrmConexaoBD::mostrarAntesDeBloquear() {
    show();
    raise();
    // The window system maps the window and asks for its first paint asynchronously: wait (briefly) for it.
    QElapsedTimer espera;
    espera.start();
    // The handle exists only once the native window is created. Each pass handles events for up to
    // about 20 ms, and after 500 ms the loop gives up, so a window that is never exposed does not
    // hold the caller for good.
    while ((!windowHandle() || !windowHandle()->isExposed()) && espera.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    repaint();
    QCoreApplication::processEvents();
}

void TfrmConexaoBD::keyPressEvent(QKeyEvent* e) {
    // Left to QDialog, Escape would reject the notice.
    if (e->key() == Qt::Key_F4 || e->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(e);
}

void TfrmConexaoBD::closeEvent(QCloseEvent* e) {
    if (!fechamentoPermitido)
        e->ignore();
    else
        QDialog::closeEvent(e);
}
