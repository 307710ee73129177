#include "Email.h"

#include "CurlComum.h"
#include "Erro.h"

#include <QDateTime>
#include <QUuid>

#include <cstring>

namespace ortaga {

namespace {

QByteArray cabecalhoCodificado(const QString& texto) {
    return "=?UTF-8?B?" + texto.toUtf8().toBase64() + "?=";
}

// Refuses addresses that could break the SMTP envelope or headers.
bool enderecoValido(const QString& endereco) {
    if (endereco.isEmpty() || endereco.size() > 254 || !endereco.contains(QLatin1Char('@')))
        return false;
    for (QChar c : endereco)
        if (c.unicode() < 0x21 || c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char(',') ||
            c == QLatin1Char(';') || c == QLatin1Char('"'))
            return false;
    return true;
}

struct Leitor {
    QByteArray dados;
    qsizetype pos = 0;
};

size_t lerCorpo(char* buffer, size_t tamanho, size_t n, void* usuario) {
    auto* l = static_cast<Leitor*>(usuario);
    const size_t max = tamanho * n;
    const size_t resta = static_cast<size_t>(l->dados.size() - l->pos);
    const size_t copia = std::min(max, resta);
    std::memcpy(buffer, l->dados.constData() + l->pos, copia);
    l->pos += static_cast<qsizetype>(copia);
    return copia;
}

void base64EmLinhas(QByteArray& corpo, const QByteArray& dados) {
    const QByteArray b64 = dados.toBase64();
    for (qsizetype i = 0; i < b64.size(); i += 76)
        corpo += b64.mid(i, 76) + "\r\n";
}

QByteArray fronteira() {
    return "=_ortaga_" + QUuid::createUuid().toString(QUuid::Id128).toLatin1();
}

// A header parameter that stays one token: control characters and quotes of a file name are dropped.
QByteArray nomeArquivo(const QString& nome) {
    QString limpo;
    for (QChar c : nome)
        if (c.unicode() >= 0x20 && c != QLatin1Char('"') && c != QLatin1Char('\\'))
            limpo += c;
    return cabecalhoCodificado(limpo.isEmpty() ? QStringLiteral("anexo") : limpo);
}

// Maps the commands libcurl sends to the steps the caller hears.
struct Acompanhamento {
    const std::function<void(PassoEmail)>* progresso;
    bool listasAvisadas = false;
    void avisar(PassoEmail p) const {
        if (*progresso)
            (*progresso)(p);
    }
};

int depurar(CURL*, curl_infotype tipo, char* dados, size_t tamanho, void* usuario) {
    if (tipo != CURLINFO_HEADER_OUT)
        return 0;
    auto* a = static_cast<Acompanhamento*>(usuario);
    const QByteArray linha = QByteArray(dados, static_cast<qsizetype>(tamanho)).toUpper();
    if (linha.startsWith("AUTH"))
        a->avisar(PassoEmail::Logando);
    else if (linha.startsWith("MAIL FROM"))
        a->avisar(PassoEmail::IniciandoEnvios);
    else if (linha.startsWith("RCPT TO"))
        a->avisar(PassoEmail::Destinatarios);
    else if (linha.startsWith("DATA")) {
        if (!a->listasAvisadas) {
            a->listasAvisadas = true;
            a->avisar(PassoEmail::ListaCC);
            a->avisar(PassoEmail::ListaBCC);
            a->avisar(PassoEmail::ListaReplyTo);
        }
        a->avisar(PassoEmail::EnviandoDados);
    } else if (linha.startsWith("QUIT"))
        a->avisar(PassoEmail::Logout);
    return 0;
}

bool servidorLocal(const QString& host) {
    return host == QLatin1String("127.0.0.1") || host == QLatin1String("::1") ||
           host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0;
}

} // namespace

void enviarEmail(const ContaEmail& conta, const MensagemEmail& m,
                 const std::function<void(PassoEmail)>& progresso) {
    Acompanhamento acompanhamento{&progresso};
    acompanhamento.avisar(PassoEmail::Iniciando);
    const QString remetente = conta.remetente.isEmpty() ? conta.usuario : conta.remetente;
    if (conta.host.isEmpty())
        throw Erro(QStringLiteral("Servidor de e-mail não configurado."));
    if (!enderecoValido(remetente))
        throw Erro(QStringLiteral("Remetente de e-mail inválido: %1").arg(remetente));
    if (m.para.isEmpty())
        throw Erro(QStringLiteral("Destinatário de e-mail não configurado."));
    if (!enderecoValido(m.para))
        throw Erro(QStringLiteral("Destinatário de e-mail inválido: %1").arg(m.para));
    for (const QString& copia : m.copias)
        if (!enderecoValido(copia))
            throw Erro(QStringLiteral("Destinatário de e-mail inválido: %1").arg(copia));

    QByteArray corpo;
    corpo += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    corpo += "From: ";
    if (!m.nomeRemetente.isEmpty())
        corpo += cabecalhoCodificado(m.nomeRemetente) + " ";
    corpo += "<" + remetente.toUtf8() + ">\r\n";
    corpo += "To: ";
    if (!m.nomeDestinatario.isEmpty())
        corpo += cabecalhoCodificado(m.nomeDestinatario) + " ";
    corpo += "<" + m.para.toUtf8() + ">\r\n";
    if (!m.copias.isEmpty()) {
        QByteArrayList cc;
        for (const QString& copia : m.copias)
            cc << "<" + copia.toUtf8() + ">";
        corpo += "Cc: " + cc.join(", ") + "\r\n";
    }
    if (m.confirmacaoLeitura)
        corpo += "Disposition-Notification-To: <" + remetente.toUtf8() + ">\r\n";
    corpo += "Subject: " + cabecalhoCodificado(m.assunto) + "\r\n";
    corpo += "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@ortaga>\r\n";
    corpo += "MIME-Version: 1.0\r\n";
    const auto parte = [&corpo](const char* tipo, const QString& texto) {
        corpo += QByteArray("Content-Type: ") + tipo + "; charset=UTF-8\r\n";
        corpo += "Content-Transfer-Encoding: base64\r\n\r\n";
        base64EmLinhas(corpo, texto.toUtf8());
    };
    // The body: HTML alone, or the plain text and the HTML as alternatives.
    const auto conteudo = [&] {
        if (m.texto.isEmpty())
            return parte("text/html", m.html);
        const QByteArray alt = fronteira();
        corpo += "Content-Type: multipart/alternative; boundary=\"" + alt + "\"\r\n\r\n";
        corpo += "--" + alt + "\r\n";
        parte("text/plain", m.texto);
        corpo += "--" + alt + "\r\n";
        parte("text/html", m.html);
        corpo += "--" + alt + "--\r\n";
    };
    if (m.anexos.isEmpty()) {
        conteudo();
    } else {
        const QByteArray mix = fronteira();
        corpo += "Content-Type: multipart/mixed; boundary=\"" + mix + "\"\r\n\r\n";
        corpo += "--" + mix + "\r\n";
        conteudo();
        for (const AnexoEmail& a : m.anexos) {
            const QByteArray nome = nomeArquivo(a.nome);
            corpo += "--" + mix + "\r\n";
            corpo += "Content-Type: application/octet-stream; name=\"" + nome + "\"\r\n";
            corpo += "Content-Transfer-Encoding: base64\r\n";
            corpo += "Content-Disposition: inline; filename=\"" + nome + "\"\r\n\r\n";
            base64EmLinhas(corpo, a.dados);
        }
        corpo += "--" + mix + "--\r\n";
    }
    acompanhamento.avisar(PassoEmail::Cabecalho);

    const QString seguranca = conta.seguranca.trimmed().toUpper();
    const bool implicito = seguranca == QLatin1String("SSL");
    const bool starttls = seguranca == QLatin1String("STARTTLS");
    const QByteArray url = QByteArray(implicito ? "smtps://" : "smtp://") + conta.host.toUtf8() + ":" +
                           QByteArray::number(conta.porta > 0 ? conta.porta : (implicito ? 465 : 25));

    http::iniciarCurl();
    CURL* curl = curl_easy_init();
    if (!curl)
        throw Erro(QStringLiteral("Não foi possível iniciar o envio de e-mail."));
    Leitor leitor{corpo};
    const QByteArray de = "<" + remetente.toUtf8() + ">";
    const QByteArray para = "<" + m.para.toUtf8() + ">";
    const QByteArray usuario = conta.usuario.toUtf8();
    const QByteArray senha = conta.senha.toUtf8();
    curl_slist* destinatarios = curl_slist_append(nullptr, para.constData());
    QByteArrayList copias;
    for (const QString& copia : m.copias)
        copias << "<" + copia.toUtf8() + ">";
    for (const QByteArray& copia : copias)
        destinatarios = curl_slist_append(destinatarios, copia.constData());
    char erro[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, de.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, destinatarios);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, lerCorpo);
    curl_easy_setopt(curl, CURLOPT_READDATA, &leitor);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, erro);
    // The program's TLS set-up: TLS 1.2 or later, the server's certificate and host name checked.
    http::Opcoes opcoes;
    opcoes.autoridades = conta.arquivoCA;
    opcoes.tempoConexaoMs = 20000;
    opcoes.tempoLimiteMs = 60000;
    http::aplicarOpcoes(curl, opcoes);
    if (implicito || starttls)
        curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    // Credentials only over TLS, or to a server on this machine (the login is refused otherwise).
    if (!usuario.isEmpty() && !senha.isEmpty() && (implicito || starttls || servidorLocal(conta.host))) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, senha.constData());
    }
    // The connection ends with the transfer, so that QUIT is part of it.
    curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, depurar);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &acompanhamento);
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    acompanhamento.avisar(PassoEmail::Conectando);
    const CURLcode rc = curl_easy_perform(curl);
    curl_slist_free_all(destinatarios);
    curl_easy_cleanup(curl);
    if (rc != CURLE_OK) {
        const http::Erro e = http::erroCurl(rc, erro, QString::fromUtf8(url), opcoes);
        throw Erro(QStringLiteral("Falha ao enviar o e-mail: %1 (%2)").arg(e.mensagem(), e.detalhe()));
    }
    acompanhamento.avisar(PassoEmail::Concluido);
}

} // namespace ortaga
