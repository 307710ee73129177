#pragma once

#include <QString>

namespace ortaga {

// Settings of the installation kept in "Configuracoes.ini" next to the program (the stand-in for the
// registry). Passwords are stored scrambled with Crypt.
struct ContaSuporte {
    QString servidor;
    int porta = 465;
    QString protocolo = QStringLiteral("smtps"); // implicit TLS; "smtp" only for a local relay
    QString usuario;
    QString senha; // clear text in memory
    QString remetente;
    QString destinatario; // support mailbox
};

class Configuracoes {
public:
    static constexpr const char* NomeArquivo = "Configuracoes.ini";
    static QString arquivo();

    static ContaSuporte contaSuporte();
    static void gravarContaSuporte(const ContaSuporte& conta);

    // Applies the scrambler key of the installation ([Seguranca] ChaveCrypt, ByteCrypt) when present and valid.
    static void aplicarChaveCrypt();
};

// Sends one HTML e-mail in UTF-8 through the account; throws ortaga::Erro with the reason on failure.
void enviarEmailHtml(const ContaSuporte& conta, const QString& para, const QString& assunto, const QString& html);

} // namespace ortaga
