/*
 * Puts the messages of the card manager on screen and runs its administrative menu. TelaTEFJanela
 * sends a message without a wait to the ordinary message box and a timed one to
 * TFormExibeMensagem, whose timer starts on show and whose clock decides when to close. The
 * operator and customer texts live in a separate window that appears and disappears with its
 * contents. AdministrativoTEF runs the manager first and prints the lines it left afterwards, with
 * separate error handling for the two stages.
 */
#include "uFrmTEF.h"

#include "DMImpressao.h"
#include "Erro.h"
#include "GravaLog.h"
#include "Mensagens.h"
#include "Recibos.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TFormExibeMensagem::TFormExibeMensagem(QWidget* parent, std::function<QDateTime()> relogio)
    : QDialog(parent), m_relogio(std::move(relogio)) {
    // Calling an empty std::function throws, so the system clock fills in when the caller gives
    // none. A supplied clock lets the countdown follow another time source.
    if (!m_relogio)
        m_relogio = [] { return QDateTime::currentDateTime(); };
    setObjectName(QStringLiteral("FormExibeMensagem"));
    setWindowTitle(QStringLiteral("Mensagem"));
    setModal(true);
    lMensagem = new QLabel(this);
    lMensagem->setObjectName(QStringLiteral("lMensagem"));
    lMensagem->setAlignment(Qt::AlignCenter);
    lMensagem->setWordWrap(true);
    lMensagem->installEventFilter(this);
    btOk = new QPushButton(QStringLiteral("OK"), this);
    btOk->setObjectName(QStringLiteral("btOk"));
    btOk->setDefault(true);
    // Keys go to the focused button and not to the dialog, so the filter is what lets a key press
    // stop the countdown.
    btOk->installEventFilter(this);
    connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
    tEspera = new QTimer(this);
    tEspera->setInterval(1000);
    connect(tEspera, &QTimer::timeout, this, &TFormExibeMensagem::tEsperaTimer);
    auto* l = new QVBoxLayout(this);
    l->addWidget(lMensagem, 1);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btOk);
    b->addStretch();
    l->addLayout(b);
    resize(400, 130);
}

QString TFormExibeMensagem::Mensagem() const {
    return lMensagem->text();
}

void TFormExibeMensagem::setMensagem(const QString& texto) {
    lMensagem->setText(texto);
    // One more text line for every carriage return.
    const int linha = lMensagem->fontMetrics().boundingRect(QStringLiteral("H")).height();
    // The growth starts from the current height: at 130 pixels, a text with two carriage returns
    // becomes 130 plus two line heights. Line feeds alone do not count.
    const int quebras = int(texto.count(QLatin1Char('\r')));
    if (quebras > 0)
        resize(width(), height() + quebras * linha);
}

void TFormExibeMensagem::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (fTempoEspera >= 1) {
        // The end is kept as a moment in time, not as a number of ticks, so late ticks do not
        // lengthen the wait. fTempoEspera must therefore be set before the dialog is shown.
        fFinalEspera = m_relogio().addMSecs(fTempoEspera);
        tEspera->start();
    } else {
        tEspera->stop();
    }
}

void TFormExibeMensagem::tEsperaTimer() {
    // The division drops the fraction: 3990 ms left shows "OK (3)", while 999 ms gives 0 and
    // accepts the dialog.
    const qint64 segundos = m_relogio().msecsTo(fFinalEspera) / 1000;
    if (segundos > 0) {
        btOk->setText(QStringLiteral("OK (%1)").arg(segundos));
    } else {
        tEspera->stop();
        accept();
    }
}

// With the timer stopped nothing closes the dialog by itself any more; it waits for the user, and
// the button loses its seconds.
void TFormExibeMensagem::pararContagem() {
    tEspera->stop();
    btOk->setText(QStringLiteral("OK"));
}

void TFormExibeMensagem::mousePressEvent(QMouseEvent* e) {
    pararContagem();
    QDialog::mousePressEvent(e);
}

bool TFormExibeMensagem::eventFilter(QObject* o, QEvent* e) {
    if ((o == lMensagem && e->type() == QEvent::MouseButtonPress) ||
        (o == btOk && e->type() == QEvent::KeyPress && tEspera->isActive()))
        pararContagem();
    // The event is only observed: the base class result is returned, so the key or click still has
    // its usual effect on the widget.
    return QDialog::eventFilter(o, e);
}

namespace ortaga::pos {

TelaTEFJanela::TelaTEFJanela() {
    // The window has no parent, so no other widget frees it and the destructor has to.
    pMensagem = new QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
    pMensagem->setObjectName(QStringLiteral("pMensagem"));
    pMensagem->setWindowTitle(QStringLiteral("TEF"));
    auto* l = new QVBoxLayout(pMensagem);
    auto* gOperador = new QGroupBox(QStringLiteral("Mensagem Operador"), pMensagem);
    auto* gCliente = new QGroupBox(QStringLiteral("Mensagem Cliente"), pMensagem);
    pMensagemOperador = new QLabel(gOperador);
    pMensagemCliente = new QLabel(gCliente);
    for (QLabel* p : {pMensagemOperador, pMensagemCliente}) {
        p->setAlignment(Qt::AlignCenter);
        p->setWordWrap(true);
        QFont f = p->font();
        f.setPointSize(f.pointSize() + 4);
        f.setBold(true);
        p->setFont(f);
    }
    (new QVBoxLayout(gOperador))->addWidget(pMensagemOperador);
    (new QVBoxLayout(gCliente))->addWidget(pMensagemCliente);
    l->addWidget(gOperador);
    l->addWidget(gCliente);
    pMensagem->resize(480, 200);
}

TelaTEFJanela::~TelaTEFJanela() {
    // Takes the group boxes and both labels with it, as they are its descendants.
    delete pMensagem;
}

void TelaTEFJanela::exibeMensagem(const QString& texto, int esperaMs) {
    if (esperaMs < 1) {
        ortaga::Mensagens::informacao(texto);
        return;
    }
    TFormExibeMensagem f;
    // Both values go in before exec, because showEvent reads the wait and the text sets the
    // height.
    f.fTempoEspera = esperaMs;
    f.setMensagem(texto);
    f.exec();
}

bool TelaTEFJanela::confirma(const QString& texto) {
    return ortaga::Mensagens::confirmacao(texto);
}

void TelaTEFJanela::paineis(const QString& operador, const QString& cliente) {
    pMensagemOperador->setText(operador);
    pMensagemCliente->setText(cliente);
    // A text of blanks counts as empty, so clearing a panel with " " hides it as well.
    const bool op = !operador.trimmed().isEmpty(), cli = !cliente.trimmed().isEmpty();
    // The label's parent is its group box, so the frame and title disappear together with the
    // text.
    pMensagemOperador->parentWidget()->setVisible(op);
    pMensagemCliente->parentWidget()->setVisible(cli);
    pMensagem->setVisible(op || cli);
}

void TelaTEFJanela::bloqueia(bool bloqueado) {
    pMensagem->setEnabled(!bloqueado);
}

void TelaTEFJanela::processaEventos(int ms) {
    if (ms <= 0) {
        QCoreApplication::processEvents();
        return;
    }
    // A local event loop keeps painting and timers going for the given time, where a plain sleep
    // would freeze the screen. With zero or less, the pending events are handled once and the call
    // returns.
    QEventLoop espera;
    QTimer::singleShot(ms, &espera, &QEventLoop::quit);
    espera.exec();
}

void AdministrativoTEF(Contexto& contexto, const pos::TerminalTEF& terminal) {
    if (!contexto.tef()) {
        Mensagens::erro(QStringLiteral("Não há cliente TEF instalado neste computador."));
        return;
    }
    try {
        contexto.tef()->Administrativo(terminal);
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("TEF: ") + e.mensagem());
        Mensagens::erro(e.mensagem());
        return;
    }
    // The slips are read after the command has ended. With no lines, or no printer configured,
    // there is nothing to print and the function ends quietly.
    const QStringList linhas = contexto.tef()->linhasImpressao();
    if (linhas.isEmpty() || !contexto.temImpressao())
        return;
    try {
        imprimirRecibo(contexto.impressao(), linhas.join(QLatin1Char('\n')), QStringLiteral("tef.txt"),
                       false);
    } catch (const Erro& e) {
        // By now the manager's operation has already finished, so this failure concerns the paper
        // alone and gets its own log entry and message.
        GravaLog(QStringLiteral("Erro -239: ") + e.mensagem());
        Mensagens::erro(QStringLiteral("Erro ao imprimir!\r\n") + e.mensagem() +
                        QStringLiteral("\r\nEntre em contato com o suporte técnico"));
    }
}

} // namespace ortaga::pos
