#include "TfrmConexaoBD.h"

#include <QCloseEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>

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
    Label1->setText(QStringLiteral("Por favor, aguarde...\nTentando conectar com banco de dados"));
    QDialog::showEvent(e);
}

void TfrmConexaoBD::keyPressEvent(QKeyEvent* e) {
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
