#pragma once

#include "OrtaTEFD.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTimeZone>

namespace ortaga::tef::teste {

// How the simulated manager answers one CRT, ADM or CDP request.
struct RespostaSimulada {
    bool aprova = true;
    QString nsu = QStringLiteral("000123");
    QString rede = QStringLiteral("REDE TESTE");
    QString cnpj = QStringLiteral("01425787000104");
    QString tipo = QStringLiteral("C"); // "C" credit, "D" debit
    QStringList via1 = {QStringLiteral("COMPROVANTE CLIENTE")}, via2 = {QStringLiteral("COMPROVANTE LOJA")};
    QString mensagem;
    QString digitado; // the text typed on the pin pad (CDP)
};

RespostaSimulada aprova(const QString& nsu, const QString& rede = QStringLiteral("REDE TESTE"),
                        const QString& cnpj = QStringLiteral("01425787000104"),
                        const QString& tipo = QStringLiteral("C"));
RespostaSimulada recusa(const QString& mensagem);
RespostaSimulada digita(const QString& texto);

// A card-payment manager of the file-exchange kind, run by the tests: each wait of the component advances a
// fake clock and lets the manager answer what is waiting in its request file.
class SimuladorTEF {
public:
    SimuladorTEF(const QString& raiz, TOrtaTEFTipo gp = gpTefDial);

    bool mudo = false;                       // takes nothing: no status file
    QList<RespostaSimulada> roteiro;         // answers of CRT, ADM and CDP, in order; empty: approve
    QList<QMap<QString, QString>> recebidas; // every request taken, its fields by "NNN-NNN"
    QStringList headers() const;             // "ATV", "CRT", "CNF", ...
    QDateTime relogio = QDateTime(QDate(2026, 12, 18), QTime(10, 0), Qt::UTC);

    // Points the component at this manager's folders, clock and wait.
    void ligar(TOrtaTEFD& tef);
    // Answers the request waiting in the request file, if any.
    void passo();

private:
    QString m_raiz;
    ArquivosTEF m_arquivos;
    int m_nsu = 100;
};

} // namespace ortaga::tef::teste
