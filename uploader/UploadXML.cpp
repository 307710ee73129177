/*
 * Sends one XML file to the document service as a multipart POST and turns the outcome into a
 * verdict. The public upload calls meet in enviar, which has postar check the address, read the
 * file if the caller gave no bytes, build the form and pass it to the HTTP client; the answer's
 * body then goes to julgarResposta. Failures travel as exceptions up to enviar, which turns them
 * into a ResultadoEnvio and an error log line. No upload state is kept here between calls.
 */
#include "UploadXML.h"

#include "Erro.h"
#include "LogEnvio.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QUrl>

#include "ClienteHttp.h"

#include <QUuid>

namespace brelvando {

namespace {

const QString ClasseLog = QStringLiteral("UploadXML");

// Failure whose message is already worded for the user. The flag travels with it up to enviar, so
// that a time-out can end the whole run while other failures concern one file.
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
    // A UTF-8 character takes at most 4 bytes, so the first 800 bytes are enough for 200
    // characters before blanks are collapsed, and a body of megabytes is not decoded whole for one
    // message.
    QString t = textoDeUmaLinha(QString::fromUtf8(corpo.left(TamanhoTrecho * 4))).simplified();
    if (t.size() > TamanhoTrecho)
        t = t.left(TamanhoTrecho) + QStringLiteral("…");
    return t;
}

// JSON text with every character outside 32..127 written as \uXXXX.
QString jsonEscapado(const QJsonObject& o) {
    // The object is serialised anew, with its keys sorted by QJsonObject, so the text may differ
    // from the bytes the service sent.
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

// Gives a number and a string of the same digits the same text, which lets julgarResposta compare
// once: 100, 100.0 and "100" all become 100, while 100.5 stays 100.5.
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
        // Reached for Undefined, the value of an absent key; julgarResposta tests for the key
        // first.
        return QString();
    }
}

// The multipart form of the upload: "key" = the key, "file" = the file's bytes with its name. Quotes and line
// ends in the file name are written as %22, %0D and %0A, so that no name can add a header of its own.
QByteArray formulario(const QByteArray& chave, const QByteArray& conteudo, const QString& nomeArquivo,
                      QByteArray* limite) {
    // The separator must not occur in the data, or the receiver would end a part early, so a new
    // one is drawn until neither the file nor the key contains it. The caller gets it back because
    // the Content-Type header has to name the same one.
    do
        *limite = "----OrtagaLimite" + QUuid::createUuid().toRfc4122().toHex();
    while (conteudo.contains(*limite) || chave.contains(*limite));
    QByteArray nome = nomeArquivo.toUtf8();
    nome.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    QByteArray corpo;
    corpo += "--" + *limite + "\r\nContent-Disposition: form-data; name=\"key\"\r\n\r\n" + chave + "\r\n";
    corpo += "--" + *limite + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" + nome +
             "\"\r\nContent-Type: application/xml\r\n\r\n" + conteudo + "\r\n";
    // The two hyphens after the separator close the form; without them the receiver would wait for
    // another part.
    corpo += "--" + *limite + "--\r\n";
    return corpo;
}

QByteArray lerParaEnvio(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw FalhaEnvio(
            QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(arquivo, f.errorString()));
    const QByteArray conteudo = f.readAll();
    // readAll returns what it got even when reading breaks off, so the error state is asked
    // afterwards; otherwise a truncated file would be uploaded.
    if (f.error() != QFileDevice::NoError)
        throw FalhaEnvio(
            QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(arquivo, f.errorString()));
    return conteudo;
}

// `conteudo`: the bytes of `arquivo`, or null to read them here.
QByteArray postar(const QString& url, const QString& chave, const QString& arquivo, const QByteArray* lido,
                  const OpcoesEnvio& opcoes) {
    // Checked first, so a refused address costs neither a file read nor a connection.
    const QString recusa = motivoEnderecoRecusado(url);
    if (!recusa.isEmpty())
        throw FalhaEnvio(recusa);
    // QByteArray shares its buffer, so taking the caller's bytes copies nothing. The path is still
    // needed below for the file name in the form.
    const QByteArray conteudo = lido ? *lido : lerParaEnvio(arquivo);

    namespace http = ortaga::http;
    http::Pedido pedido;
    pedido.metodo = "POST";
    pedido.url = url;
    QByteArray limite;
    pedido.corpo = formulario(chave.toUtf8(), conteudo, QFileInfo(arquivo).fileName(), &limite);
    pedido.cabecalhos = {{"Content-Type", "multipart/form-data; boundary=" + limite}, {"Expect", {}}};
    http::Opcoes o;
    o.autoridades = opcoes.certificadosCA;
    o.tempoConexaoMs = int(opcoes.tempoConexaoS * 1000);
    o.tempoLimiteMs = int(opcoes.tempoLimiteS * 1000);
    // motivoEnderecoRecusado let plain http through only for a local service.
    o.permitirHttp = QUrl(url).scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0;
    o.respostaMaxima = opcoes.respostaMaxima;
    o.agente = "Brelvando";
    // One connection for a run of uploads; a file sent twice after a dropped connection is stored once.
    o.manterConexao = true;
    try {
        // Holds the program's client alive until the request ends; it stays null when the caller
        // supplied a client, which remains the caller's to keep alive.
        const std::shared_ptr<http::ClienteHttp> padrao = opcoes.cliente ? nullptr : http::clientePadrao();
        return (opcoes.cliente ? *opcoes.cliente : *padrao).enviar(pedido, o).corpo;
    } catch (const http::Erro& e) {
        using T = http::Erro::Tipo;
        if (e.tipo() == T::RespostaGrande)
            throw FalhaEnvio(
                QStringLiteral("A resposta do serviço excede %1 bytes").arg(opcoes.respostaMaxima));
        // The one failure that sets the time-out flag, through the last argument. The message
        // quotes the whole-request limit, in the singular when it is 1.
        if (e.tipo() == T::TempoEsgotado)
            throw FalhaEnvio(
                QStringLiteral("O serviço não respondeu em %1 %2 (%3)")
                    .arg(opcoes.tempoLimiteS)
                    .arg(opcoes.tempoLimiteS == 1 ? QStringLiteral("segundo") : QStringLiteral("segundos"))
                    .arg(http::enderecoParaMensagem(url)),
                true);
        throw FalhaEnvio(QStringLiteral("Falha no envio para %1: %2 (%3)")
                             .arg(http::enderecoParaMensagem(url), e.mensagem(), e.detalhe()));
    }
}

} // namespace

QString motivoEnderecoRecusado(const QString& url) {
    // Strict mode rejects a malformed address instead of repairing it, so what is judged is what
    // was configured. The host is tested separately because a URL can be valid without one.
    const QUrl u(url, QUrl::StrictMode);
    if (!u.isValid() || u.host().isEmpty())
        return QStringLiteral("Endereço do serviço inválido: %1")
            .arg(ortaga::http::enderecoParaMensagem(url));
    const QString esquema = u.scheme().toLower();
    if (esquema == QLatin1String("https"))
        return QString();
    if (esquema == QLatin1String("http") && ortaga::http::enderecoLocal(u.host()))
        return QString();
    return QStringLiteral("O endereço do serviço deve usar https: %1")
        .arg(ortaga::http::enderecoParaMensagem(url));
}

// An answer without a verdict fills linhaLog, which enviar logs; a refusal fills only erro and is
// left for the caller to report. An accepted answer leaves both empty.
Julgamento julgarResposta(const QByteArray& corpo) {
    Julgamento j;
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(corpo, &erro);
    if (erro.error != QJsonParseError::NoError || doc.isNull()) {
        const QString t = trecho(corpo);
        // A body of spaces alone counts as empty too, since the excerpt trims them.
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
    // An object without the key is not accepted: its full text goes to the log line, while erro
    // stays empty.
    if (!o.contains(QLatin1String("msg"))) {
        j.linhaLog = jsonEscapado(o);
        return j;
    }
    // An exact text comparison: "0100" or "100 " is a refusal, as is true, which is rendered as a
    // word.
    j.aceito = comoTexto(o.value(QLatin1String("msg"))) == QLatin1String("100");
    // A refusal carries the service's own answer as its reason (escaped, short): the run's log line then
    // says why the file was not taken.
    if (!j.aceito) {
        // The limit counts escaped text, so an accented letter uses 6 of the 200 characters.
        QString motivo = jsonEscapado(o);
        if (motivo.size() > TamanhoTrecho)
            motivo = motivo.left(TamanhoTrecho) + QStringLiteral("…");
        j.erro = QStringLiteral("Recusado pelo serviço: ") + motivo;
    }
    return j;
}

namespace {

// Common end of both enviarXML forms, and the place where exceptions stop: whatever is thrown
// while posting or judging comes back as a result that is not accepted.
ResultadoEnvio enviar(const QString& Url, const QString& Key, const QString& Arquivo,
                      const QByteArray* conteudo, const OpcoesEnvio& opcoes) {
    ResultadoEnvio r;
    try {
        const Julgamento j = julgarResposta(postar(Url, Key, Arquivo, conteudo, opcoes));
        r.aceito = j.aceito;
        r.erro = j.erro;
        if (!j.linhaLog.isEmpty())
            TLog::GetInstance().ERRO(ClasseLog, j.linhaLog);
        return r;
    } catch (const FalhaEnvio& e) {
        // Handled ahead of the general cases because only this type carries the time-out flag.
        r.erro = e.mensagem();
        r.tempoEsgotado = e.tempoEsgotado;
    } catch (const std::exception& e) {
        r.erro = QString::fromLocal8Bit(e.what());
    } catch (...) {
        r.erro = QStringLiteral("Erro desconhecido no envio");
    }
    // Reached only through one of the handlers, as the try block returns on its own; erro has been
    // set by then.
    TLog::GetInstance().ERRO(ClasseLog, r.erro);
    return r;
}

} // namespace

ResultadoEnvio enviarXML(const QString& Url, const QString& Key, const QString& Arquivo,
                         const OpcoesEnvio& opcoes) {
    // The null pointer makes postar read the file itself.
    return enviar(Url, Key, Arquivo, nullptr, opcoes);
}

ResultadoEnvio enviarXML(const QString& Url, const QString& Key, const QString& Arquivo,
                         const QByteArray& conteudo, const OpcoesEnvio& opcoes) {
    // The bytes are used only during this call, so the caller's array need not outlive it.
    return enviar(Url, Key, Arquivo, &conteudo, opcoes);
}

bool UploadXML(const QString& Url, const QString& Key, const QString& Arquivo, QString& Error,
               const OpcoesEnvio& opcoes) {
    const ResultadoEnvio r = enviarXML(Url, Key, Arquivo, opcoes);
    // Assigned on every call: success clears an earlier message, and a refusal arrives with the
    // service's reason.
    Error = r.erro;
    return r.aceito;
}

} // namespace brelvando
