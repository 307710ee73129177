#pragma once

#include "Email.h"
#include "OrtaDFe.h"

#include <QStringList>

#include <functional>

// The mail component of the e-mail form, which the NF-e component also sends through: one message to one
// recipient over the program's SMTP client (TLS with the server's certificate checked before the login).
class TMailSmtp : public ortaga::fiscal::TOrtaMail {
public:
    ortaga::ContaEmail conta;
    QString nomeRemetente;
    QString nomeDestinatario;
    // Hears the steps of each sending.
    std::function<void(ortaga::PassoEmail)> progresso;

    void Clear() override;
    void AddAddress(const QString& email) override;
    // Copies and reply-to lists are not sent by this component: asking for them fails.
    void AddCC(const QString& email) override;
    void AddBCC(const QString& email) override;
    void AddReplyTo(const QString& email) override;
    void SetSubject(const QString& subject) override { m_mensagem.assunto = subject; }
    void SetBody(const QString& html, const QString& altText) override;
    void ClearAttachments() override { m_mensagem.anexos.clear(); }
    void AddAttachment(const QByteArray& data, const QString& name) override;
    // Reads the file now, under its own name or `nome`; a missing file fails.
    void AddAttachmentFile(const QString& path) override { AddAttachmentFile(path, QString()); }
    void AddAttachmentFile(const QString& path, const QString& nome);
    void Send() override;

    const ortaga::MensagemEmail& mensagem() const { return m_mensagem; }

private:
    ortaga::MensagemEmail m_mensagem;
};
