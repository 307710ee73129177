#include "UploadXML.h"

#include "Erro.h"
#include "LogEnvio.h"

#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QUrl>

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace brelvando {

namespace {

const QString ClasseLog = QStringLiteral("UploadXML");

class FalhaEnvio : public ortaga::Erro {
public:
    explicit FalhaEnvio(const QString& m, bool tempo = false,
                        std::source_location onde = std::source_location::current())
        : ortaga::Erro(m, onde), tempoEsgotado(tempo) {}
    bool tempoEsgotado;
};

constexpr qsizetype TamanhoTrecho = 200;

// At most TamanhoTrecho characters of the body, on one line, blanks run together.
QString trecho(const QByteArray& corpo) {
    QString t = textoDeUmaLinha(QString::fromUtf8(corpo.left(TamanhoTrecho * 4))).simplified();
    if (t.size() > TamanhoTrecho)
        t = t.left(TamanhoTrecho) + QStringLiteral("…");
    return t;
}

struct Resposta {
    QByteArray corpo;
    qint64 maximo = 0;
    bool excedeu = false;
};

size_t receber(char* dados, size_t tamanho, size_t n, void* usuario) {
    auto* r = static_cast<Resposta*>(usuario);
    const size_t total = tamanho * n;
    if (r->corpo.size() + static_cast<qint64>(total) > r->maximo) {
        r->excedeu = true;
        return 0;
    }
    r->corpo.append(dados, static_cast<qsizetype>(total));
    return total;
}

bool enderecoLocal(const QString& host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    QHostAddress a;
    if (!a.setAddress(host))
        return false;
    if (a.isLoopback())
        return true;
    if (a.protocol() == QAbstractSocket::IPv4Protocol) {
        const quint32 v = a.toIPv4Address();
        return (v >> 24) == 10 || (v >> 20) == ((172u << 4) | 1u) || (v >> 16) == ((192u << 8) | 168u);
    }
    return a.isUniqueLocalUnicast() || a.isLinkLocal();
}

// JSON text with every character outside 32..127 written as \uXXXX.
QString jsonEscapado(const QJsonObject& o) {
    const QString texto = QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto) {
        const ushort u = c.unicode();
        if (u < 32 || u > 127)
            r += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
        else
            r += c;
    }
    return r;
}

QString comoTexto(const QJsonValue& v) {
    switch (v.type()) {
    case QJsonValue::String:
        return v.toString();
    case QJsonValue::Double: {
        const double d = v.toDouble();
        if (d == static_cast<double>(static_cast<qint64>(d)))
            return QString::number(static_cast<qint64>(d));
        return QString::number(d, 'g', 17);
    }
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    default:
        return QString();
    }
}

// The address as shown in messages and logs: a user name or password written into it never appears.
QString paraMensagem(const QString& url) {
    const QUrl u(url);
    return u.isValid() ? u.toDisplayString(QUrl::RemoveUserInfo) : url;
}

void iniciarCurl() {
    static std::once_flag uma;
    std::call_once(uma, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

QByteArray postar(const QString& url, const QString& chave, const QString& arquivo,
                  const OpcoesEnvio& opcoes) {
    const QString recusa = motivoEnderecoRecusado(url);
    if (!recusa.isEmpty())
        throw FalhaEnvio(recusa);

    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw FalhaEnvio(
            QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(arquivo, f.errorString()));
    const QByteArray conteudo = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw FalhaEnvio(
            QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(arquivo, f.errorString()));
    f.close();

    iniciarCurl();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl)
        throw FalhaEnvio(QStringLiteral("Não foi possível iniciar o cliente HTTP"));
    std::unique_ptr<curl_mime, decltype(&curl_mime_free)> form(curl_mime_init(curl.get()), &curl_mime_free);
    const QByteArray chaveUtf8 = chave.toUtf8();
    curl_mimepart* parte = curl_mime_addpart(form.get());
    curl_mime_name(parte, "key");
    curl_mime_data(parte, chaveUtf8.constData(), static_cast<size_t>(chaveUtf8.size()));
    parte = curl_mime_addpart(form.get());
    curl_mime_name(parte, "file");
    curl_mime_data(parte, conteudo.constData(), static_cast<size_t>(conteudo.size()));
    curl_mime_filename(parte, QFileInfo(arquivo).fileName().toUtf8().constData());
    curl_mime_type(parte, "application/xml");

    const bool https = QUrl(url).scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    const QByteArray urlUtf8 = url.toUtf8();
    const QByteArray ca = opcoes.certificadosCA.toLocal8Bit();
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> cabecalhos(
        curl_slist_append(nullptr, "Expect:"), &curl_slist_free_all);
    Resposta resposta;
    resposta.maximo = opcoes.respostaMaxima;
    char erro[CURL_ERROR_SIZE] = {};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, urlUtf8.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, https ? "https" : "http");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, opcoes.tempoConexaoS);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, opcoes.tempoLimiteS);
    curl_easy_setopt(c, CURLOPT_MIMEPOST, form.get());
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, cabecalhos.get());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &receber);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &resposta);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erro);
    const CURLcode rc = curl_easy_perform(c);
    if (resposta.excedeu)
        throw FalhaEnvio(QStringLiteral("A resposta do serviço excede %1 bytes").arg(opcoes.respostaMaxima));
    if (rc == CURLE_OPERATION_TIMEDOUT)
        throw FalhaEnvio(
            QStringLiteral("O serviço não respondeu em %1 %2 (%3)")
                .arg(opcoes.tempoLimiteS)
                .arg(opcoes.tempoLimiteS == 1 ? QStringLiteral("segundo") : QStringLiteral("segundos"))
                .arg(paraMensagem(url)),
            true);
    if (rc != CURLE_OK) {
        const QString detalhe = erro[0] ? QString::fromUtf8(erro) : QString::fromUtf8(curl_easy_strerror(rc));
        throw FalhaEnvio(QStringLiteral("Falha no envio para %1: %2").arg(paraMensagem(url), detalhe));
    }
    return resposta.corpo;
}

} // namespace

QString motivoEnderecoRecusado(const QString& url) {
    const QUrl u(url, QUrl::StrictMode);
    if (!u.isValid() || u.host().isEmpty())
        return QStringLiteral("Endereço do serviço inválido: %1").arg(paraMensagem(url));
    const QString esquema = u.scheme().toLower();
    if (esquema == QLatin1String("https"))
        return QString();
    if (esquema == QLatin1String("http") && enderecoLocal(u.host()))
        return QString();
    return QStringLiteral("O endereço do serviço deve usar https: %1").arg(paraMensagem(url));
}

Julgamento julgarResposta(const QByteArray& corpo) {
    Julgamento j;
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(corpo, &erro);
    if (erro.error != QJsonParseError::NoError || doc.isNull()) {
        const QString t = trecho(corpo);
        j.erro = t.isEmpty() ? QStringLiteral("Resposta vazia do serviço")
                             : QStringLiteral("Resposta inválida do serviço: ") + t;
        j.linhaLog = j.erro;
        return j;
    }
    if (!doc.isObject()) {
        j.erro = QStringLiteral("A resposta do serviço não é um objeto JSON");
        j.linhaLog = j.erro;
        return j;
    }
    const QJsonObject o = doc.object();
    if (!o.contains(QLatin1String("msg"))) {
        j.linhaLog = jsonEscapado(o);
        return j;
    }
    j.aceito = comoTexto(o.value(QLatin1String("msg"))) == QLatin1String("100");
    return j;
}

ResultadoEnvio enviarXML(const QString& Url, const QString& Key, const QString& Arquivo,
                         const OpcoesEnvio& opcoes) {
    ResultadoEnvio r;
    try {
        const Julgamento j = julgarResposta(postar(Url, Key, Arquivo, opcoes));
        r.aceito = j.aceito;
        r.erro = j.erro;
        if (!j.linhaLog.isEmpty())
            TLog::GetInstance().ERRO(ClasseLog, j.linhaLog);
        return r;
    } catch (const FalhaEnvio& e) {
        r.erro = e.mensagem();
        r.tempoEsgotado = e.tempoEsgotado;
    } catch (const std::exception& e) {
        r.erro = QString::fromLocal8Bit(e.what());
    } catch (...) {
        r.erro = QStringLiteral("Erro desconhecido no envio");
    }
    TLog::GetInstance().ERRO(ClasseLog, r.erro);
    return r;
}

bool UploadXML(const QString& Url, const QString& Key, const QString& Arquivo, QString& Error,
               const OpcoesEnvio& opcoes) {
    const ResultadoEnvio r = enviarXML(Url, Key, Arquivo, opcoes);
    Error = r.erro;
    return r.aceito;
}

} // namespace brelvando
