#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

namespace brelvando {

// One instance per computer user: a lock file in the temporary folder (a stale lock of a dead process is
// taken over) and a local socket through which a second start asks the first to show its window.
class InstanciaUnica : public QObject {
    Q_OBJECT
public:
    explicit InstanciaUnica(const QString& nome, QObject* parent = nullptr);
    ~InstanciaUnica() override;

    // True when this process is the only instance. Otherwise, with `pedirParaMostrar`, the running one is
    // asked to show its window.
    bool adquirir(bool pedirParaMostrar = true);
    // Releases the lock before a restart.
    void liberar();

signals:
    void pedidoMostrar();

private:
    QString m_nome;
    std::unique_ptr<QLockFile> m_trava;
    std::unique_ptr<QLocalServer> m_servidor;
};

} // namespace brelvando
