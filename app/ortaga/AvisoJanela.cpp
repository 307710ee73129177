#include "AvisoJanela.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>

namespace ortaga::app {

namespace {

class FiltroAviso : public QObject {
public:
    FiltroAviso(QByteArray classe, QObject* pai) : QObject(pai), m_classe(std::move(classe)) {}

    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (!m_avisou && evento->type() == QEvent::Paint && alvo->isWidgetType() &&
            static_cast<QWidget*>(alvo)->isWindow() && alvo->inherits(m_classe.constData())) {
            m_avisou = true;
            // Queued: the line goes out once this paint has reached the screen.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    std::fprintf(stdout, "janela %s\n", m_classe.constData());
                    std::fflush(stdout);
                    QCoreApplication::exit(0);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QByteArray m_classe;
    bool m_avisou = false;
};

} // namespace

void instalarAvisoJanela(QCoreApplication& app) {
    const QByteArray classe = qgetenv(VariavelAvisoJanela).trimmed();
    if (classe.isEmpty())
        return;
    app.installEventFilter(new FiltroAviso(classe, &app));
}

} // namespace ortaga::app
