#pragma once

#include "Conexao.h"
#include "Lista.h"
#include "Sessao.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace ortaga {

// The users' action history (LOG_MASTER, with its text in LOG_DETALHE).
class Historico {
public:
    explicit Historico(Conexao& conexao);

    QStringList telas(); // screens present in the history, in order
    Lista usuarios();    // "<Todos>" (code 0) and every user

    struct Filtro {
        QDate inicio, fim;
        int usuario = 0; // 0: everyone
        QString tela;    // empty: every screen
    };
    // The actions of the period (newest first), with the user's LOGIN; values bound, never pasted.
    Consulta acoes(const Filtro& filtro);
    // The text of an action; empty when it has none.
    QString detalhe(int acao);

    // Records that the supervisor `supervisor` authorised `quem` to do `operacao` on `tela`, with who, for
    // whom, what and when in its text; both rows in one transaction.
    void registrarAutorizacao(int supervisor, const Sessao& quem, const QString& tela,
                              const QString& operacao, const QString& descricao, const QDateTime& quando);

private:
    Conexao& m_conexao;
};

} // namespace ortaga
