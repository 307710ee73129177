/*
 * Shows the opening picture for three seconds and lets the user replace it with a double click.
 * Each show reloads the picture from ConfigGlobal and starts Timer1, whose timeout accepts the
 * dialog. Choosing a file suspends that countdown, stores the path and loads the picture through
 * the same CarregaImagem().
 */
#include "uSplash.h"

#include "ConfigGlobal.h"

#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>

TfrmSplash::TfrmSplash(ortaga::Contexto& contexto, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint), m_contexto(contexto) {
    setObjectName(QStringLiteral("frmSplash"));
    resize(666, 222);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    // QLabel has no double-click signal, so eventFilter() catches the event and calls
    // Image1DblClick().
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

void TfrmSplash::CarregaImagem() {
    const QString arquivo = m_contexto.servico<ortaga::ConfigGlobal>().telaAbertura();
    QPixmap imagem;
    // An empty path, a file that is gone and one Qt can't decode all end in the hint text.
    if (!arquivo.isEmpty() && QFileInfo::exists(arquivo) && imagem.load(arquivo)) {
        // Fits the picture inside the dialog without distortion: 1332 x 888 in 666 x 222 is scaled
        // by 0.25 to 333 x 222.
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
    if (m_contexto.servico<ortaga::ConfigGlobal>().personalizacaoBloqueada())
        return;
    // The file dialog runs its own event loop, in which the timer would still fire and close the
    // splash behind it.
    Timer1->stop();
    const QString arquivo = QFileDialog::getOpenFileName(
        this, QString(), QString(),
        QStringLiteral("JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;Portable Network Graphics "
                       "(*.png);;Bitmaps (*.bmp)"));
    if (!arquivo.isEmpty()) {
        m_contexto.servico<ortaga::ConfigGlobal>().gravarTelaAbertura(arquivo);
        CarregaImagem();
    }
    // Runs after a cancelled choice too, and counts the full 3000 ms again.
    Timer1->start();
}
