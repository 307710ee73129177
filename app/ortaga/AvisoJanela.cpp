#include "AvisoJanela.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QWidget>

#include <cstdio>

namespace ortaga::app {

namespace {

// VmHWM of /proc/self/status in kB (0 when unreadable): this process's own peak, which a parent that started
// it with vfork can't get from wait4() (the child's figure there starts from the parent's own).
long long picoResidenteKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& linha : status.readAll().split('\n'))
        if (linha.startsWith("VmHWM:"))
            return linha.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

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
                    std::fprintf(stdout, "janela %s %lld\n", m_classe.constData(), picoResidenteKb());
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
