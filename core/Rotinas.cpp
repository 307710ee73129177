#include "Rotinas.h"

#include "Configuracoes.h"
#include "Dados.h"
#include "Erro.h"
#include "ErroRede.h"

#include <curl/curl.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>

namespace {

size_t juntar(char* ptr, size_t tamanho, size_t n, void* usuario) {
    static_cast<QByteArray*>(usuario)->append(ptr, static_cast<qsizetype>(tamanho * n));
    return tamanho * n;
}

} // namespace

void TDMRotinas::BuscaCNPJ(const QString& CNPJ) {
    using ortaga::Erro;
    QString digitos;
    for (QChar c : CNPJ)
        if (c.isDigit())
            digitos += c;
        else if (c != QLatin1Char('.') && c != QLatin1Char('/') && c != QLatin1Char('-') && !c.isSpace())
            throw Erro(QStringLiteral("CNPJ inválido: %1").arg(CNPJ));
    if (digitos.size() != 14)
        throw Erro(QStringLiteral("CNPJ inválido: %1").arg(CNPJ));

    const auto cfg = ortaga::Configuracoes::ler();
    QString base = urlBase.isEmpty() ? cfg.urlCnpj : urlBase;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    if (!base.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        throw Erro(QStringLiteral("O endereço do serviço de consulta de CNPJ deve começar com https://"));
    const QByteArray url = (base + QStringLiteral("/v1/cnpj/") + digitos).toUtf8();
    const QByteArray ca = (arquivoCA.isEmpty() ? cfg.arquivoCACnpj : arquivoCA).toLocal8Bit();

    CURL* curl = curl_easy_init();
    if (!curl)
        throw Erro(QStringLiteral("Não foi possível iniciar a consulta de CNPJ."));
    QByteArray corpo;
    char erro[CURL_ERROR_SIZE] = {0};
    curl_slist* cab =
        curl_slist_append(nullptr, "Accept: application/json, text/plain; q=0.9, text/html;q=0.8,");
    cab = curl_slist_append(cab, "Accept-Charset: utf-8, *;q=0.8");
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, cab);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_SSLVERSION,
                     static_cast<long>(CURL_SSLVERSION_TLSv1_2 | CURL_SSLVERSION_MAX_TLSv1_2));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, juntar);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &corpo);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, erro);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 15L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    const CURLcode rc = curl_easy_perform(curl);
    curl_slist_free_all(cab);
    curl_easy_cleanup(curl);
    if (rc != CURLE_OK)
        throw Erro(ortaga::textoErroRede(QString::fromUtf8(erro[0] ? erro : curl_easy_strerror(rc))));

    // Any status: the body decides (a server error's body is read like any other reply).
    const QString texto = QString::fromUtf8(corpo);
    const QJsonDocument doc = QJsonDocument::fromJson(corpo);
    if (!doc.isObject() || doc.object().isEmpty() || !texto.contains(QLatin1String("nome")))
        throw Erro(texto);
    const QJsonObject o = doc.object();
    auto campo = [&o](const char* nome) {
        const QJsonValue v = o.value(QLatin1String(nome));
        return v.isString() ? v.toString() : (v.isDouble() ? QString::number(v.toDouble()) : QString());
    };
    Pessoa.razao = campo("nome");
    Pessoa.fantasia = campo("fantasia");
    Pessoa.logradouro = campo("logradouro");
    Pessoa.numero = campo("numero");
    Pessoa.bairro = campo("bairro");
    Pessoa.municipio = campo("municipio");
    Pessoa.uf = campo("uf");
    Pessoa.cep = campo("cep");
    Pessoa.email = campo("email");
    Pessoa.complemento = campo("complemento");
}

int pingInternet() {
    try {
        return Ping(1000, ortaga::Configuracoes::ler().hostVerificacao, 80);
    } catch (const ortaga::Erro&) {
        return 1;
    }
}

int Ping(unsigned TimeOut, const QString& cHost, quint16 Porta) {
    if (cHost.trimmed().isEmpty())
        throw ortaga::Erro(QStringLiteral("Host inválido"));
    if (Porta == 0)
        throw ortaga::Erro(QStringLiteral("Porta inválida"));
    QTcpSocket s;
    if (cHost.at(0).isDigit())
        s.connectToHost(QHostAddress(cHost.trimmed()), Porta);
    else
        s.connectToHost(cHost.trimmed(), Porta);
    QElapsedTimer relogio;
    relogio.start();
    int erro = 0;
    for (;;) {
        if (Dados && Dados->vFechaPrograma)
            return 1;
        if (s.state() == QAbstractSocket::ConnectedState)
            break;
        if (s.state() == QAbstractSocket::UnconnectedState) {
            switch (s.error()) {
            case QAbstractSocket::ConnectionRefusedError:
                erro = 10061;
                break;
            case QAbstractSocket::HostNotFoundError:
                erro = 11001;
                break;
            case QAbstractSocket::NetworkError:
                erro = 10051;
                break;
            case QAbstractSocket::SocketTimeoutError:
                erro = 10;
                break;
            default:
                erro = 1;
                break;
            }
            break;
        }
        if (relogio.elapsed() > static_cast<qint64>(TimeOut)) {
            erro = 10;
            break;
        }
        s.waitForConnected(20);
        QCoreApplication::processEvents();
    }
    const bool conectado = s.state() == QAbstractSocket::ConnectedState;
    s.abort();
    return conectado ? 0 : erro;
}
