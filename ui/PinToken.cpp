/*
 * Asks for a PIN in a form and copies it to the caller only on a confirmed, non-empty answer.
 * pedirPINToken settles which thread does the work, and pedirNaTela builds and reads the form
 * there. An executor, kept in a function-local static, can take the place of the modal loop; it
 * gets the finished dialog and returns the dialog's result code.
 */
#include "PinToken.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QThread>

namespace ortaga::ui {

namespace {

ExecutorPIN& executor() {
    static ExecutorPIN e;
    return e;
}

bool pedirNaTela(const QString& token, QByteArray& pin) {
    QDialog janela(QApplication::activeWindow());
    janela.setObjectName(QStringLiteral("frmPINToken"));
    janela.setWindowTitle(QStringLiteral("Certificado digital A3"));
    auto* edtPIN = new QLineEdit;
    edtPIN->setObjectName(QStringLiteral("edtPIN"));
    edtPIN->setEchoMode(QLineEdit::Password);
    // Counts characters, not bytes: the UTF-8 result can be longer, as "é" takes two bytes.
    edtPIN->setMaxLength(64);
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    botoes->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    botoes->button(QDialogButtonBox::Ok)->setDefault(true);
    botoes->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    auto* forma = new QFormLayout(&janela);
    auto* texto =
        new QLabel(QStringLiteral("Digite o PIN do token \"%1\" para usar o certificado:").arg(token));
    texto->setWordWrap(true);
    forma->addRow(texto);
    forma->addRow(QStringLiteral("PIN"), edtPIN);
    forma->addRow(botoes);
    QObject::connect(botoes, &QDialogButtonBox::accepted, &janela, &QDialog::accept);
    QObject::connect(botoes, &QDialogButtonBox::rejected, &janela, &QDialog::reject);
    edtPIN->setFocus();
    const int r = executor() ? executor()(janela) : janela.exec();
    // On any other outcome pin keeps what the caller had in it.
    const bool ok = r == QDialog::Accepted && !edtPIN->text().isEmpty();
    if (ok)
        pin = edtPIN->text().toUtf8();
    edtPIN->clear();
    return ok;
}

} // namespace

ExecutorPIN definirExecutorPIN(ExecutorPIN e) {
    ExecutorPIN anterior = std::move(executor());
    executor() = std::move(e);
    return anterior;
}

bool pedirPINToken(const QString& token, QByteArray& pin) {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app)
        return false;
    if (QThread::currentThread() == app->thread())
        return pedirNaTela(token, pin);
    bool ok = false;
    // A blocking queued call to the caller's own thread would deadlock, hence the direct call
    // above. The wait also keeps ok, token and pin alive for the lambda's references.
    QMetaObject::invokeMethod(
        app, [&] { ok = pedirNaTela(token, pin); }, Qt::BlockingQueuedConnection);
    return ok;
}

} // namespace ortaga::ui
