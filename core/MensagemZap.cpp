/*
 * Queues a message by inserting a pending row in MENSAGEM_ZAP, with the phone number rewritten by
 * FoneZap.
 */
#include "MensagemZap.h"

#include "Numerador.h"

namespace ortaga {

QString FoneZap(const QString& fone) {
    QString limpo;
    for (const QChar c : fone)
        if (!c.isSpace() && !QStringLiteral("(),-./").contains(c))
            limpo += c;
    return QStringLiteral("55") + limpo.left(2) + limpo.mid(2, 10).trimmed() + QStringLiteral("@c.us");
}

// Date and time come from the same agora, so the two columns cannot fall on different sides of
// midnight.
void InsereMensagemZap(Conexao& conexao, const MensagemZap& m, const QDateTime& agora) {
    conexao.executar(
        QStringLiteral(
            "INSERT INTO MENSAGEM_ZAP (CODIGO, DATA, HORA, ANEXO, MENSAGEM, STATUS, FONE, MENSAGEM_PADRAO, "
            "NOME, EMPRESA, ORIGEM) VALUES (:CODIGO, :DATA, :HORA, :ANEXO, :MENSAGEM, 'PENDENTES', :FONE, "
            ":PADRAO, :NOME, :EMPRESA, :ORIGEM)"),
        {{QStringLiteral(":CODIGO"),
          proximaChave(conexao, QStringLiteral("MENSAGEM_ZAP"), QStringLiteral("CODIGO"))},
         {QStringLiteral(":DATA"), agora.date()},
         {QStringLiteral(":HORA"), agora.time()},
         {QStringLiteral(":ANEXO"), m.anexo},
         {QStringLiteral(":MENSAGEM"), m.mensagem},
         {QStringLiteral(":FONE"), FoneZap(m.fone)},
         {QStringLiteral(":PADRAO"), m.mensagemPadrao},
         {QStringLiteral(":NOME"), m.nome},
         {QStringLiteral(":EMPRESA"), m.empresa},
         {QStringLiteral(":ORIGEM"), m.origem}});
}

} // namespace ortaga
