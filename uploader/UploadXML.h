#pragma once

#include <QByteArray>
#include <QString>

namespace brelvando {

// How uploads reach the service. Only https with a verified server certificate is used, except an http
// address on this computer or on a private network address, which is taken as a local service.
struct OpcoesEnvio {
    QString certificadosCA;  // CA bundle file; empty: the system's bundle
    long tempoConexaoS = 30; // connect time-out
    long tempoLimiteS = 300; // whole request time-out
    qint64 respostaMaxima = 16 * 1024 * 1024;
};

// Checks the service address before any connection; empty when it may be used, else the reason.
QString motivoEnderecoRecusado(const QString& url);

// Result of judging the service's answer body.
struct Julgamento {
    bool aceito = false;
    QString erro;     // conversion error (a JSON value that is not an object)
    QString linhaLog; // text of the ERRO log line, empty when none is due
};
// Acceptance: a JSON object whose "msg", rendered as text, is "100".
Julgamento julgarResposta(const QByteArray& corpo);

// Posts the file `Arquivo` as the multipart form "key" = Key, "file" = the file to the complete address Url.
// True when the service accepted it. Error holds the failure's message when the request failed; a refusal by
// the service leaves it empty. Never raises; failures are logged, the key never is.
bool UploadXML(const QString& Url, const QString& Key, const QString& Arquivo, QString& Error,
               const OpcoesEnvio& opcoes = {});

} // namespace brelvando
