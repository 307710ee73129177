#include "Modal.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>

namespace ortaga::forms {

namespace {

ExecutorModal& executor() {
    static ExecutorModal e;
    return e;
}

class FiltroEnter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(evento);
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
                k->modifiers() == Qt::NoModifier) {
                if (auto* w = qobject_cast<QWidget*>(alvo)) {
                    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                    QCoreApplication::sendEvent(w, &tab);
                    return true;
                }
            }
        }
        return QObject::eventFilter(alvo, evento);
    }
};

} // namespace

ExecutorModal definirExecutorModal(ExecutorModal e) {
    ExecutorModal anterior = std::move(executor());
    executor() = std::move(e);
    return anterior;
}

int executarModal(QDialog& janela) {
    if (executor())
        return executor()(janela);
    return janela.exec();
}

void encerrarPrograma(Contexto& contexto) {
    estadoPrograma(contexto).marcarEncerramento();
    if (const std::function<void()>& sair = estadoPrograma(contexto).sair) {
        sair();
        return;
    }
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
}

void centralizarNaTela(QWidget* janela) {
    if (const QScreen* tela = janela->screen())
        janela->move(tela->availableGeometry().center() - janela->rect().center());
}

void enterComoTab(QWidget* janela) {
    auto* filtro = new FiltroEnter(janela);
    for (QLineEdit* e : janela->findChildren<QLineEdit*>())
        e->installEventFilter(filtro);
}

} // namespace ortaga::forms
