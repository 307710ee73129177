/*
 * An event filter on the application sees key presses before their widgets do and turns a plain
 * Enter or Return on a push or tool button into a click. Returning true consumes the key;
 * everything else passes on unchanged.
 */
#include "BotaoEnter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

namespace ortaga::ui {

namespace {

class EnterNosBotoes : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() != QEvent::KeyPress)
            return false;
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter)
            return false;
        // The numeric keypad's Enter carries KeypadModifier, so it is let through; Ctrl+Enter, for
        // one, is not handled here.
        if (tecla->modifiers() & ~(Qt::KeypadModifier))
            return false;
        auto* botao = qobject_cast<QAbstractButton*>(alvo);
        if (!botao || !(qobject_cast<QPushButton*>(botao) || qobject_cast<QToolButton*>(botao)))
            return false;
        // Key events reach the widget that has the focus.
        if (!botao->isEnabled() || !botao->isVisible())
            return false;
        // Holding the key clicks once: its repeats are swallowed.
        if (!tecla->isAutoRepeat())
            botao->click();
        return true;
    }
};

} // namespace

void instalarEnterNosBotoes() {
    // The named child of qApp marks the filter as installed, so repeated calls add no second one.
    if (!qApp ||
        qApp->findChild<QObject*>(QStringLiteral("ortagaEnterNosBotoes"), Qt::FindDirectChildrenOnly))
        return;
    auto* filtro = new EnterNosBotoes(qApp);
    filtro->setObjectName(QStringLiteral("ortagaEnterNosBotoes"));
    qApp->installEventFilter(filtro);
}

} // namespace ortaga::ui
