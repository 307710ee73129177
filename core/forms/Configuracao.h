#pragma once

#include <QString>

namespace ortaga::forms {

// Settings of the main window, login and lookups, kept in "Ortaga.ini" of the program folder:
//   [Rede]  HostVerificacao (host probed on port 80 by the connectivity check)
//   [CNPJ]  Url (address of the company lookup service; "/v1/cnpj/<14 digits>" is appended), ArquivoCA
//   [Email] Host, Porta, Usuario, Senha (scrambled), Seguranca ("SSL" implicit TLS, "STARTTLS" or "NENHUMA"),
//           ArquivoCA (extra trusted certificates; empty: the system's)
//   [Login] AtrasoBaseMs (first pause after a wrong password; doubles with each further one)
struct ContaEmail {
    QString host;
    int porta = 465;
    QString usuario;
    QString senha;
    QString seguranca = QStringLiteral("SSL");
    QString arquivoCA;
};

struct Configuracao {
    QString hostVerificacao = QStringLiteral("www.google.com");
    QString urlCnpj = QStringLiteral("https://receitaws.com.br");
    QString arquivoCACnpj;
    ContaEmail email;
    int atrasoBaseMs = 1000;

    static Configuracao ler();
    // Writes every key (the mail password scrambled).
    void gravar() const;
    static QString caminhoArquivo();
};

} // namespace ortaga::forms
