/*
 * Shows a given text in a read-only box under a red warning strip and closes as accepted on Enter.
 */
#include "uMsgNFCePendente.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyle>
#include <QVBoxLayout>

TfrmMsgNFCePendente::TfrmMsgNFCePendente(const QString& texto, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMsgNFCePendente"));
    setWindowTitle(QStringLiteral("NFCe Contingência"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    auto* l = new QVBoxLayout(this);
    auto* faixa = new QLabel(QStringLiteral("ATENÇÃO!"), this);
    faixa->setAlignment(Qt::AlignCenter);
    faixa->setStyleSheet(
        QStringLiteral("background-color: rgb(200, 0, 0); color: white; font-weight: bold;"));
    l->addWidget(faixa);
    Memo = new QPlainTextEdit(this);
    Memo->setReadOnly(true);
    Memo->setStyleSheet(QStringLiteral("color: rgb(200, 0, 0); font-weight: bold;"));
    // The copy is needed because replace changes the string in place and texto is const; "a\r\nb"
    // is shown as "a\nb".
    Memo->setPlainText(QString(texto).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    l->addWidget(Memo);
    resize(420, 220);
}

void TfrmMsgNFCePendente::keyPressEvent(QKeyEvent* e) {
    // Return is the main key, Enter the one on the keypad. Other keys, Esc included, keep
    // QDialog's handling.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(e);
}
