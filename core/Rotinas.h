#pragma once

#include <QString>

// Company data handed to the party registers by the CNPJ lookup.
struct TPessoa {
    QString razao, fantasia, logradouro, numero, bairro, municipio, uf, cep, email, complemento;
    void Clear() { *this = TPessoa(); }
};

// Company lookup by CNPJ through the program's HTTP client (HTTPS only, TLS 1.2 or later, server's
// certificate and host name checked). The service's address is the setting [CNPJ] Url; the request is
// GET <Url>/v1/cnpj/<14 digits>.
class TDMRotinas {
public:
    TPessoa Pessoa;

    // Fills Pessoa from the service's JSON reply. Throws ortaga::Erro: with a short sentence and the HTTP
    // status when the reply is not a company record (the reply itself, cut short and cleaned, goes to the
    // log only); with a Portuguese sentence and the transport's text as detail when no answer came or it
    // was longer than TamanhoMaximoRespostaCNPJ; and before any request when the CNPJ is not 14 digits
    // (punctuation is dropped first).
    void BuscaCNPJ(const QString& CNPJ);
    static constexpr qint64 TamanhoMaximoRespostaCNPJ = 1024 * 1024;
    static constexpr qsizetype TamanhoTrechoLogCNPJ = 500;

    // Overrides of the settings (tests): empty keeps the setting.
    QString urlBase;
    QString arquivoCA;
};

// TCP connectivity check: 0 when a connection to host:porta opened within timeOut ms, 10 on time-out,
// otherwise the socket error code (1 when there is none). Throws ortaga::Erro "Host inválido" / "Porta
// inválida". Gives up with 1 as soon as `parar` (when given) is set: the program is ending.
int Ping(unsigned TimeOut, const QString& cHost, quint16 Porta, const bool* parar = nullptr);
// Internet check of the login and the main window: Ping of [Rede] HostVerificacao (empty:
// Configuracoes::HostVerificacaoGeral) on port 80 within one second (1 when the host set is not valid).
int pingInternet(const bool* parar = nullptr);
