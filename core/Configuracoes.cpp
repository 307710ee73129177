#include "Configuracoes.h"

#include "Crypt.h"
#include "Erro.h"
#include "Programa.h"

#include <QDateTime>
#include <QLocale>
#include <QDir>
#include <QSettings>
#include <QUuid>

#include <curl/curl.h>

#include <cstring>

namespace ortaga {

QString Configuracoes::arquivo() { return QDir(pastaPrograma()).filePath(QString::fromLatin1(NomeArquivo)); }

ContaSuporte Configuracoes::contaSuporte()
{
    QSettings ini(arquivo(), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("SuporteEmail"));
    ContaSuporte c;
    c.servidor = ini.value(QStringLiteral("Servidor")).toString();
    c.porta = ini.value(QStringLiteral("Porta"), c.porta).toInt();
    c.protocolo = ini.value(QStringLiteral("Protocolo"), c.protocolo).toString();
    c.usuario = ini.value(QStringLiteral("Usuario")).toString();
    try {
        c.senha = Crypt(QStringLiteral("D"), ini.value(QStringLiteral("Senha")).toString());
    } catch (const Erro&) {
        c.senha.clear();
    }
    c.remetente = ini.value(QStringLiteral("Remetente")).toString();
    c.destinatario = ini.value(QStringLiteral("Destinatario")).toString();
    return c;
}

void Configuracoes::gravarContaSuporte(const ContaSuporte& c)
{
    QSettings ini(arquivo(), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("SuporteEmail"));
    ini.setValue(QStringLiteral("Servidor"), c.servidor);
    ini.setValue(QStringLiteral("Porta"), c.porta);
    ini.setValue(QStringLiteral("Protocolo"), c.protocolo);
    ini.setValue(QStringLiteral("Usuario"), c.usuario);
    ini.setValue(QStringLiteral("Senha"), Crypt(QStringLiteral("C"), c.senha));
    ini.setValue(QStringLiteral("Remetente"), c.remetente);
    ini.setValue(QStringLiteral("Destinatario"), c.destinatario);
}

void Configuracoes::aplicarChaveCrypt()
{
    QSettings ini(arquivo(), QSettings::IniFormat);
    const QString alfabeto = ini.value(QStringLiteral("Seguranca/ChaveCrypt")).toString();
    if (alfabeto.isEmpty())
        return;
    bool ok = false;
    const int byte = ini.value(QStringLiteral("Seguranca/ByteCrypt")).toString().toInt(&ok, 0);
    definirChaveCrypt({alfabeto, ok ? byte : chaveCrypt().byteInicial});
}

namespace {

struct Leitor {
    QByteArray dados;
    qsizetype pos = 0;
};

size_t lerMensagem(char* buffer, size_t tamanho, size_t n, void* usuario)
{
    auto* l = static_cast<Leitor*>(usuario);
    const size_t resta = static_cast<size_t>(l->dados.size() - l->pos);
    const size_t k = std::min(resta, tamanho * n);
    std::memcpy(buffer, l->dados.constData() + l->pos, k);
    l->pos += static_cast<qsizetype>(k);
    return k;
}

QByteArray cabecalhoUtf8(const QString& s) { return "=?UTF-8?B?" + s.toUtf8().toBase64() + "?="; }

} // namespace

void enviarEmailHtml(const ContaSuporte& conta, const QString& para, const QString& assunto, const QString& html)
{
    if (conta.servidor.isEmpty() || para.isEmpty())
        throw Erro(QStringLiteral("Servidor de e-mail ou destinatário não configurado."));
    for (const QString& endereco : {conta.remetente, para})
        if (endereco.contains(QLatin1Char('\r')) || endereco.contains(QLatin1Char('\n')) ||
            endereco.contains(QLatin1Char('<')) || endereco.contains(QLatin1Char('>')))
            throw Erro(QStringLiteral("Endereço de e-mail inválido: %1").arg(endereco));

    Leitor leitor;
    QByteArray& m = leitor.dados;
    m += "Date: " + QLocale::c().toString(QDateTime::currentDateTime(), "ddd, dd MMM yyyy hh:mm:ss t").toLatin1() + "\r\n";
    m += "From: <" + conta.remetente.toUtf8() + ">\r\n";
    m += "To: <" + para.toUtf8() + ">\r\n";
    m += "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@ortaga>\r\n";
    m += "Subject: " + cabecalhoUtf8(assunto) + "\r\n";
    m += "MIME-Version: 1.0\r\nContent-Type: text/html; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    const QByteArray corpo = html.toUtf8().toBase64();
    for (qsizetype i = 0; i < corpo.size(); i += 76)
        m += corpo.mid(i, 76) + "\r\n";

    CURL* curl = curl_easy_init();
    if (!curl)
        throw Erro(QStringLiteral("Não foi possível iniciar o envio de e-mail."));
    const QByteArray url = QStringLiteral("%1://%2:%3").arg(conta.protocolo, conta.servidor).arg(conta.porta).toUtf8();
    const QByteArray usuario = conta.usuario.toUtf8(), senha = conta.senha.toUtf8();
    const QByteArray de = "<" + conta.remetente.toUtf8() + ">";
    curl_slist* rcpt = curl_slist_append(nullptr, ("<" + para.toUtf8() + ">").constData());
    char erro[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    if (!usuario.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, senha.constData());
    }
    curl_easy_setopt(curl, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, de.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, lerMensagem);
    curl_easy_setopt(curl, CURLOPT_READDATA, &leitor);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, erro);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 15L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
    const CURLcode rc = curl_easy_perform(curl);
    curl_slist_free_all(rcpt);
    curl_easy_cleanup(curl);
    if (rc != CURLE_OK)
        throw Erro(QStringLiteral("Falha ao enviar o e-mail: %1")
                       .arg(QString::fromUtf8(erro[0] ? erro : curl_easy_strerror(rc))));
}

} // namespace ortaga
