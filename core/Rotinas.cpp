#include "Rotinas.h"

#include "ClienteHttp.h"
#include "Configuracoes.h"
#include "Dados.h"
#include "Erro.h"
#include "GravaLog.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>

namespace {

// At most TamanhoTrechoLogCNPJ characters of a body, control characters turned into blanks.
QString trechoDoLog(const QByteArray& corpo) {
    QString t = QString::fromUtf8(corpo.left(TDMRotinas::TamanhoTrechoLogCNPJ * 4));
    for (QChar& c : t)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
            c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    t = t.simplified();
    if (t.size() > TDMRotinas::TamanhoTrechoLogCNPJ)
        t = t.left(TDMRotinas::TamanhoTrechoLogCNPJ) + QStringLiteral("…");
    return t;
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
    ortaga::http::Pedido pedido;
    pedido.url = base + QStringLiteral("/v1/cnpj/") + digitos;
    pedido.cabecalhos = {{"Accept", "application/json, text/plain; q=0.9, text/html;q=0.8,"},
                         {"Accept-Charset", "utf-8, *;q=0.8"}};
    ortaga::http::Opcoes opcoes;
    opcoes.autoridades = arquivoCA.isEmpty() ? cfg.arquivoCACnpj : arquivoCA;
    // A company's data is a few kilobytes: a longer answer is refused before it fills the memory.
    opcoes.respostaMaxima = TamanhoMaximoRespostaCNPJ;
    QByteArray corpo;
    int status = 0;
    try {
        const ortaga::http::Resposta r = ortaga::http::clientePadrao()->enviar(pedido, opcoes);
        corpo = r.corpo;
        status = r.status;
    } catch (const ortaga::http::Erro& e) {
        // What happened in a sentence, the library's text for the support.
        throw Erro(e.mensagem() + QStringLiteral("\r\nDetalhe: ") + e.detalhe());
    }

    // Any status: the body decides (a server error's body is read like any other reply).
    const QJsonDocument doc = QJsonDocument::fromJson(corpo);
    if (!doc.isObject() || doc.object().isEmpty() || !doc.object().contains(QLatin1String("nome"))) {
        // The user gets a sentence; the body (whatever a server sent) goes to the log, short and on one
        // line.
        GravaLog(QStringLiteral("Consulta do CNPJ %1: HTTP %2: %3")
                     .arg(digitos)
                     .arg(status)
                     .arg(trechoDoLog(corpo)));
        throw Erro(QStringLiteral("A consulta do CNPJ não retornou os dados da empresa (HTTP %1). Confira o "
                                  "CNPJ ou tente novamente mais tarde.")
                       .arg(status));
    }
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

int pingInternet(const bool* parar) {
    try {
        const QString host = ortaga::Configuracoes::ler().hostVerificacao;
        return Ping(1000, host.isEmpty() ? QLatin1String(ortaga::Configuracoes::HostVerificacaoGeral) : host,
                    80, parar);
    } catch (const ortaga::Erro&) {
        return 1;
    }
}

int Ping(unsigned TimeOut, const QString& cHost, quint16 Porta, const bool* parar) {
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
        if (parar && *parar)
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
