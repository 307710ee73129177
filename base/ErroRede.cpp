/*
 * Translates technical network error text into a Portuguese sentence by trying an ordered table of
 * patterns. The search stops at the first group that matches, and a generic sentence stands when
 * none does. The trimmed technical text is then appended, so the support detail survives even for
 * an unrecognised cause.
 */
#include "ErroRede.h"

#include <QRegularExpression>
#include <QStringList>

namespace ortaga {

namespace {

// Pieces of the English texts of libcurl and of Qt's network classes (patterns, case ignored), and what they
// mean to the user.
struct Causa {
    // Regular expressions, so a literal special character needs escaping; one match anywhere in
    // the text selects the group.
    QStringList trechos;
    // Points to a string literal, which lives as long as the program; it is decoded as UTF-8 only
    // when chosen.
    const char* frase;
};

// Built once, on first use. Order matters because a text can fit several groups: "SSL connection
// timeout" takes the timeout sentence, since that group stands before the SSL one.
const QList<Causa>& causas() {
    static const QList<Causa> lista = {
        {{QStringLiteral("resolve host"), QStringLiteral("resolve proxy"),
          QStringLiteral("host\\s+\\S+\\s+not found"), QStringLiteral("name or service not known"),
          QStringLiteral("temporary failure in name resolution")},
         "Não foi possível encontrar o servidor. Verifique a conexão com a Internet e o endereço "
         "configurado."},
        {{QStringLiteral("timed out"), QStringLiteral("timeout")},
         "O servidor não respondeu a tempo. Tente novamente em alguns instantes."},
        {{QStringLiteral("ssl"), QStringLiteral("tls"), QStringLiteral("certificate"),
          QStringLiteral("handshake")},
         "Não foi possível estabelecer uma conexão segura com o servidor (certificado ou protocolo "
         "recusado)."},
        {{QStringLiteral("connection refused"), QStringLiteral("couldn't connect"),
          QStringLiteral("could not connect"), QStringLiteral("failed to connect")},
         "O servidor recusou a conexão ou não está disponível no momento."},
        {{QStringLiteral("network is unreachable"), QStringLiteral("no route to host"),
          QStringLiteral("network access is disabled"), QStringLiteral("network session")},
         "Sem acesso à rede. Verifique os cabos, o Wi-Fi e o roteador."},
        {{QStringLiteral("login denied"), QStringLiteral("authentication"), QStringLiteral("access denied")},
         "O servidor recusou o usuário ou a senha configurados."},
        {{QStringLiteral("connection closed"), QStringLiteral("remote host closed"),
          QStringLiteral("empty reply"), QStringLiteral("connection reset"), QStringLiteral("recv failure"),
          QStringLiteral("send failure")},
         "A conexão com o servidor foi interrompida."},
    };
    return lista;
}

} // namespace

QString textoErroRede(const QString& tecnico) {
    // Trimmed first, so text made only of blanks counts as empty and gets no "Detalhe" line.
    const QString detalhe = tecnico.trimmed();
    QString frase = QStringLiteral("Falha de comunicação com o servidor.");
    for (const Causa& c : causas()) {
        bool achou = false;
        // Once a pattern has matched, the short circuit skips building the remaining expressions.
        for (const QString& t : c.trechos)
            achou =
                achou || detalhe.contains(QRegularExpression(t, QRegularExpression::CaseInsensitiveOption));
        if (achou) {
            frase = QString::fromUtf8(c.frase);
            break;
        }
    }
    return detalhe.isEmpty() ? frase : frase + QStringLiteral("\r\nDetalhe: ") + detalhe;
}

} // namespace ortaga
