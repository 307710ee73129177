#include "MailSmtp.h"

#include "Erro.h"

#include <QFile>
#include <QFileInfo>

using ortaga::Erro;

void TMailSmtp::Clear() {
    m_mensagem = ortaga::MensagemEmail();
}

void TMailSmtp::AddAddress(const QString& email) {
    if (!m_mensagem.para.isEmpty())
        throw Erro(QStringLiteral("O e-mail é enviado a um destinatário por vez."));
    m_mensagem.para = email;
}

void TMailSmtp::AddCC(const QString&) {
    throw Erro(QStringLiteral("Envio de cópias (CC) não disponível."));
}

void TMailSmtp::AddBCC(const QString&) {
    throw Erro(QStringLiteral("Envio de cópias ocultas (BCC) não disponível."));
}

void TMailSmtp::AddReplyTo(const QString&) {
    throw Erro(QStringLiteral("Endereço de resposta não disponível."));
}

void TMailSmtp::SetBody(const QString& html, const QString& altText) {
    m_mensagem.html = html;
    m_mensagem.texto = altText;
}

void TMailSmtp::AddAttachment(const QByteArray& data, const QString& name) {
    m_mensagem.anexos.append({name, data});
}

void TMailSmtp::AddAttachmentFile(const QString& path, const QString& nome) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Erro(QStringLiteral("Não foi possível ler o anexo \"%1\": %2").arg(path, f.errorString()));
    m_mensagem.anexos.append({nome.isEmpty() ? QFileInfo(path).fileName() : nome, f.readAll()});
}

void TMailSmtp::Send() {
    m_mensagem.nomeRemetente = nomeRemetente;
    m_mensagem.nomeDestinatario = nomeDestinatario;
    ortaga::enviarEmail(conta, m_mensagem, progresso);
}
