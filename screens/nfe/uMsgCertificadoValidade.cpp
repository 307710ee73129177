/*
 * Builds a warning dialog with a red header and a yellow read-only text area. m_linhas holds the
 * message and the memo is rewritten from it whenever a line is added. Centring the text and
 * placing the window wait until it is shown, when the text is complete.
 */
#include "uMsgCertificadoValidade.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

TfrmMsgCertificadoValidade::TfrmMsgCertificadoValidade(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMsgCertificadoValidade"));
    setWindowTitle(QStringLiteral("Certificado Digital"));
    // Only the system menu: no minimise, maximise or help buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);

    auto* cabecalho = new QWidget(this);
    cabecalho->setObjectName(QStringLiteral("pnlAtencao"));
    cabecalho->setAutoFillBackground(true);
    // The selector names the panel, so the red does not spread to the labels inside it.
    cabecalho->setStyleSheet(QStringLiteral("#pnlAtencao { background-color: rgb(255, 0, 0); }"));
    auto* lc = new QHBoxLayout(cabecalho);
    imgAtencao = new QLabel(cabecalho);
    imgAtencao->setObjectName(QStringLiteral("imgAtencao"));
    imgAtencao->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    lc->addWidget(imgAtencao);
    lblAtencao = new QLabel(QStringLiteral("ATENÇÃO!"), cabecalho);
    lblAtencao->setObjectName(QStringLiteral("lblAtencao"));
    lblAtencao->setAlignment(Qt::AlignCenter);
    QFont f = lblAtencao->font();
    f.setBold(true);
    f.setPointSize(20);
    lblAtencao->setFont(f);
    lblAtencao->setStyleSheet(QStringLiteral("color: white;"));
    lc->addWidget(lblAtencao, 1);
    l->addWidget(cabecalho);

    memMensagem = new QTextEdit(this);
    memMensagem->setObjectName(QStringLiteral("memMensagem"));
    memMensagem->setReadOnly(true);
    memMensagem->setFrameShape(QFrame::NoFrame);
    memMensagem->setFocusPolicy(Qt::NoFocus); // the keys go to the window: Enter closes it
    memMensagem->setStyleSheet(
        QStringLiteral("QTextEdit { background-color: rgb(255, 255, 0); color: black; }"));
    QFont fm = memMensagem->font();
    fm.setBold(true);
    fm.setPointSize(12);
    memMensagem->setFont(fm);
    l->addWidget(memMensagem, 1);
    resize(460, 200);
}

// Clears both copies; if m_linhas kept its lines, the next AdicionarLinha would bring them back.
void TfrmMsgCertificadoValidade::LimparMensagem() {
    m_linhas.clear();
    memMensagem->clear();
}

void TfrmMsgCertificadoValidade::AdicionarLinha(const QString& linha) {
    m_linhas << linha;
    // "A", an empty line and "B" become three lines. Setting the whole text also drops paragraph
    // formats, which is why showEvent does the centring.
    memMensagem->setPlainText(m_linhas.join(QLatin1Char('\n')));
}

void TfrmMsgCertificadoValidade::showEvent(QShowEvent* e) {
    // The caller's lines, centred, whatever way they were added.
    for (QTextBlock b = memMensagem->document()->begin(); b.isValid(); b = b.next()) {
        QTextCursor c(b);
        QTextBlockFormat fmt = b.blockFormat();
        fmt.setAlignment(Qt::AlignHCenter);
        c.setBlockFormat(fmt);
    }
    // On a 1920x1040 area starting at 0,0, the centre 959,519 less 229,99 puts a 460x200 window at
    // 730,420.
    if (QScreen* tela = screen())
        move(tela->availableGeometry().center() - rect().center());
    QDialog::showEvent(e);
}

void TfrmMsgCertificadoValidade::keyPressEvent(QKeyEvent* e) {
    // Covers the main and the keypad key. The window has no button that Enter could press, so it
    // is accepted here; other keys, such as Esc, keep the dialog's own handling.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(e);
}
