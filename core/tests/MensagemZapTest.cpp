/*
 * Checks how a typed phone becomes a WhatsApp destination and how a message enters the
 * MENSAGEM_ZAP queue. The phone is given to the queue as typed, and InsereMensagemZap() stores it
 * in the form that FoneZap() gives.
 */
#include "MensagemZap.h"
#include "BancoTeste.h"

using namespace ortaga;

namespace {

TEST(FoneZap, LimpaOTelefoneEMontaODestino) {
    struct Caso {
        const char* digitado;
        const char* destino;
    };
    const Caso casos[] = {
        {"(48) 99123-4567", "554899123456"
                            "7@c.us"},                // 11 digits
        {"48 3333-4444", "554833334444@c.us"},        // 10 digits
        {"(48) 991234-5678", "55489912345678@c.us"},  // 12 digits: area code and ten
        {"(48) 9912345-6789", "55489912345678@c.us"}, // 13 digits: the last one is lost
        {"48.9.9123/4567,", "554899123456"
                            "7@c.us"},
        {"4", "554@c.us"}, // too short: queued with an empty number
        {"", "55@c.us"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(FoneZap(QString::fromLatin1(c.digitado)).toStdString(), c.destino) << c.digitado;
}

class MensagemZapTest : public test::BancoDadosTest {};

TEST_F(MensagemZapTest, EntraNaFilaComoPendente) {
    const MensagemZap m{"/tmp/NFe 1.pdf", "(48) 99123-4567", "Segue sua NF-e", "", "JOÃO", "LOJA", "NFE"};
    const QDateTime agora(QDate(2026, 3, 5), QTime(14, 30, 15));
    InsereMensagemZap(conexao(), m, agora);
    // The same message queued twice makes two rows, with codes 1 and 2.
    InsereMensagemZap(conexao(), m, agora);
    EXPECT_EQ(escalar("SELECT LIST(CODIGO) FROM (SELECT CODIGO FROM MENSAGEM_ZAP ORDER BY 1)").toString(),
              "1,2");
    EXPECT_EQ(
        escalar("SELECT DATA || ' ' || HORA || '|' || ANEXO || '|' || MENSAGEM || '|' || STATUS || '|' || "
                "FONE || "
                "'|' || MENSAGEM_PADRAO || '|' || NOME || '|' || EMPRESA || '|' || ORIGEM || '|' || "
                "COALESCE(CAMINHO_ANEXO, '-') FROM MENSAGEM_ZAP WHERE CODIGO = 1")
            .toString(),
        QStringLiteral("2026-03-05 14:30:15.0000|/tmp/NFe 1.pdf|Segue sua NF-e|PENDENTES|5548991234567@c.us||"
                       "JOÃO|LOJA|NFE|-"));
}

} // namespace
