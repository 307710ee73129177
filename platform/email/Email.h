#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace ortaga {

// An SMTP account.
struct ContaEmail {
    QString host;
    int porta = 465; // 0: 465 with "SSL", 25 otherwise
    QString usuario;
    QString senha;                             // clear text in memory only
    QString seguranca = QStringLiteral("SSL"); // "SSL" implicit TLS, "STARTTLS" or "NENHUMA"
    QString arquivoCA;                         // extra trusted certificates; empty: the system's
    QString remetente;                         // sender address; empty: the user name
};

// A file sent inline with the message.
struct AnexoEmail {
    QString nome; // name the recipient sees
    QByteArray dados;
};

struct MensagemEmail {
    QString nomeRemetente; // optional display name of the sender
    QString para;
    QString assunto;
    QString html;                    // UTF-8 HTML body
    QString texto{};                 // plain-text alternative of the body; empty: none
    QList<AnexoEmail> anexos{};      // inline attachments
    QString nomeDestinatario{};      // optional display name of the recipient
    QStringList copias{};            // further recipients, shown in "Cc"
    bool confirmacaoLeitura = false; // asks the reader's program for a reading confirmation to the sender
};

// Steps of a sending, as the progress callback gets them.
enum class PassoEmail {
    Iniciando = 0,
    Cabecalho = 1,
    Conectando = 2,
    Logando = 3,
    IniciandoEnvios = 4,
    Destinatarios = 5,
    ListaCC = 6,
    ListaBCC = 7,
    ListaReplyTo = 8,
    EnviandoDados = 9,
    Logout = 10,
    Concluido = 11,
};

// Sends one HTML mail through the account. "SSL" and "STARTTLS" need TLS 1.2 or later and verify the server's
// certificate before logging in; the password goes only over TLS or to a server on this machine.
// `progresso` (optional) hears each step. Throws ortaga::Erro with the reason on failure.
void enviarEmail(const ContaEmail& conta, const MensagemEmail& mensagem,
                 const std::function<void(PassoEmail)>& progresso = {});

} // namespace ortaga
