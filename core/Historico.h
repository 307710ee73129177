#pragma once

#include "Conexao.h"
#include "Lista.h"
#include "Sessao.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

#include <vector>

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
    // An action as the history lists it; a null date, time or text is a null column.
    struct Acao {
        int codigo = 0;
        QDate data;
        QTime hora;
        QString login, tela, operacao, registro, descricao;
    };
    // The actions of the period (newest first), with the user's login; values bound, never pasted.
    std::vector<Acao> acoes(const Filtro& filtro);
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
