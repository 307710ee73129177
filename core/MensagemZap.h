#pragma once

#include "Conexao.h"

#include <QDateTime>
#include <QString>

namespace ortaga {

// One message for the WhatsApp queue, as the quote, NF-e, CT-e and MDF-e screens send it.
struct MensagemZap {
    QString anexo; // full path of the PDF sent with it
    QString fone;  // as typed: area code and number, with or without ( ) - . / , and blanks
    QString mensagem;
    QString mensagemPadrao; // standard text sent along (may be empty)
    QString nome;           // the recipient
    QString empresa;        // the sending company
    QString origem;         // "NFE", "ORCAMENTO", "CTE", "MDFE"
};

// The destination as the sender wants it: "55", the area code (first two digits of the cleaned phone), up to
// ten more characters as the number, "@c.us". The callers check the typed number's length; this does not.
QString FoneZap(const QString& fone);

// Queues the message (MENSAGEM_ZAP, STATUS "PENDENTES") at `agora` with a new key; one statement, committed
// unless the caller's transaction is open.
void InsereMensagemZap(Conexao& conexao, const MensagemZap& m, const QDateTime& agora);

} // namespace ortaga
