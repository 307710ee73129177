/*
 * Collects the window helpers of the screens: running dialogs modally, picking files, ending the
 * program, centring a window and making Enter act as Tab. Both file pickers set up a QFileDialog
 * and share one routine that runs it and extracts the path. Ending the program goes through the
 * context's EstadoPrograma, so that code polling it can stop as well.
 */
#include "Modal.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>

namespace ortaga::forms {

namespace {

class FiltroEnter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(evento);
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
                k->modifiers() == Qt::NoModifier) {
                if (auto* w = qobject_cast<QWidget*>(alvo)) {
                    // sendEvent() delivers before it returns, so an event on the stack is enough.
                    // It passes through this filter again, but as a Tab it is let through.
                    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                    QCoreApplication::sendEvent(w, &tab);
                    // Swallows the Enter, so the edit box does not emit returnPressed and the
                    // dialog's default button is not triggered.
                    return true;
                }
            }
        }
        return QObject::eventFilter(alvo, evento);
    }
};

} // namespace

int executarModal(QDialog& janela) {
    return janela.exec();
}

namespace {

QString escolherArquivo(QFileDialog& dialogo) {
    if (executarModal(dialogo) != QDialog::Accepted)
        return QString();
    const QStringList escolhidos = dialogo.selectedFiles();
    // Null means that nothing was chosen; callers can test for it with isNull().
    return escolhidos.isEmpty() ? QString() : escolhidos.constFirst();
}

} // namespace

QString escolherArquivoAbrir(QWidget* pai, const QString& titulo, const QString& pasta, const QString& filtro,
                             const QString& sufixo) {
    QFileDialog dialogo(pai, titulo, pasta, filtro);
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    dialogo.setFileMode(QFileDialog::ExistingFile);
    dialogo.setDefaultSuffix(sufixo);
    return escolherArquivo(dialogo);
}

QString escolherArquivoSalvar(QWidget* pai, const QString& titulo, const QString& pasta,
                              const QString& filtro, const QString& sufixo) {
    QFileDialog dialogo(pai, titulo, pasta, filtro);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setFileMode(QFileDialog::AnyFile);
    dialogo.setDefaultSuffix(sufixo);
    dialogo.setOption(QFileDialog::DontConfirmOverwrite);
    return escolherArquivo(dialogo);
}

void encerrarPrograma(Contexto& contexto) {
    // Marked before the loop is asked to quit, so whatever runs from sair() already sees the
    // program as ending.
    estadoPrograma(contexto).marcarEncerramento();
    // When set, this function replaces the application's own quit entirely.
    if (const std::function<void()>& sair = estadoPrograma(contexto).sair) {
        sair();
        return;
    }
    // Queued so that the request waits for the event loop: a direct quit() before the loop has
    // started would have no effect.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
}

void centralizarNaTela(QWidget* janela) {
    // On a free area of 1920 x 1040 at the origin, an 800 x 600 window goes to (959 - 399, 519 -
    // 299) = (560, 220). The window needs its final size before this call; without a screen it
    // stays where it is.
    if (const QScreen* tela = janela->screen())
        janela->move(tela->availableGeometry().center() - janela->rect().center());
}

void enterComoTab(QWidget* janela) {
    auto* filtro = new FiltroEnter(janela);
    // Covers edit boxes at any depth, but only those that exist now; one created later keeps its
    // usual Enter. The window owns the single filter they share.
    for (QLineEdit* e : janela->findChildren<QLineEdit*>())
        e->installEventFilter(filtro);
}

} // namespace ortaga::forms
