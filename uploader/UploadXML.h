#pragma once

#include "ClienteHttp.h"

#include <QByteArray>
#include <QString>

namespace brelvando {

// How uploads reach the service. Only https with a verified server certificate is used, except an http
// address on this computer or on a private network address, which is taken as a local service.
struct OpcoesEnvio {
    static constexpr long TempoLimitePadraoS = 30;
    QString certificadosCA;                 // CA bundle file; empty: the system's bundle
    long tempoConexaoS = 15;                // connect time-out
    long tempoLimiteS = TempoLimitePadraoS; // whole request time-out: a hung service costs no more
    qint64 respostaMaxima = 16 * 1024 * 1024;
    ortaga::http::ClienteHttp* cliente = nullptr; // nullptr: the program's client
};

// Checks the service address before any connection; empty when it may be used, else the reason.
QString motivoEnderecoRecusado(const QString& url);

// Result of judging the service's answer body.
struct Julgamento {
    bool aceito = false;
    QString erro;     // why the file was not taken: no verdict (not JSON, not an object) or the refusal
    QString linhaLog; // text of the ERRO log line, empty when none is due
};
// Acceptance: a JSON object whose "msg", rendered as text, is "100". An answer that is no JSON is told by a
// short excerpt on one line, so that no byte of it can forge a log line.
Julgamento julgarResposta(const QByteArray& corpo);

// One upload as the run sees it: the verdict, the failure's message, and whether the service let the
// request run out of time (the run then stops until its next cycle).
struct ResultadoEnvio {
    bool aceito = false;
    QString erro;
    bool tempoEsgotado = false;
};
ResultadoEnvio enviarXML(const QString& Url, const QString& Key, const QString& Arquivo,
                         const OpcoesEnvio& opcoes = {});
// The same with the file's bytes as the caller read them: what is sent is what the caller checked.
ResultadoEnvio enviarXML(const QString& Url, const QString& Key, const QString& Arquivo,
                         const QByteArray& conteudo, const OpcoesEnvio& opcoes = {});

// Posts the file `Arquivo` as the multipart form "key" = Key, "file" = the file to the complete address Url.
// True when the service accepted it. Error holds the failure's message when the request failed; a refusal by
// the service leaves it empty. Never raises; failures are logged, the key never is.
bool UploadXML(const QString& Url, const QString& Key, const QString& Arquivo, QString& Error,
               const OpcoesEnvio& opcoes = {});

} // namespace brelvando
