#pragma once

#include <QObject>
#include <QString>

class QSocketNotifier;

namespace ortaga {

// One running instance per user: a lock held on a file in the temporary folder stands for the named mutex
// (the system lets it go when the process ends in any way, so no crash leaves it taken) and a local socket
// lets a second start ask the running one to come to the front. Plain system sockets: a start loads no
// network library for it.
class InstanciaUnica : public QObject {
    Q_OBJECT
public:
    static constexpr const char* NomePadrao = "PELQUO QUIBO ORTAGA";

    explicit InstanciaUnica(const QString& nome = QString::fromLatin1(NomePadrao), QObject* parent = nullptr);

    // The name of Ortaga's instance for the installation in `pastaPrograma`: two program folders on one
    // computer are two programs, each with its own instance.
    static QString nomeDaInstalacao(const QString& pastaPrograma);
    ~InstanciaUnica() override;

    // True when no other instance runs; the lock is then held until this object goes.
    bool adquirir();
    // Second start: asks the running instance to show its window. True when it answered.
    bool chamarAtiva(int esperaMs = 2000);
    // Lets the lock go before this object does (a program starting itself again).
    void liberar();

signals:
    void ativar();

private:
    void aceitar();

    QString m_nome;
    QString m_arquivoTrava;
    int m_trava = -1;    // descriptor holding the lock, -1 when not held
    int m_servidor = -1; // listening socket, -1 when not listening
    QSocketNotifier* m_aviso = nullptr;
};

} // namespace ortaga
