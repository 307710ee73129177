/*
 * Runs raw transport error texts through textoErroRede and compares the complete result, so both
 * the chosen sentence and the layout of the detail are fixed. A table pairs each input with its
 * sentence, one loop rebuilds the expected string from the pair, and a last check covers blank
 * input.
 */
#include "ErroRede.h"

#include <gtest/gtest.h>

using ortaga::textoErroRede;

// Texts libcurl and Qt give, each turned into the Portuguese sentence of its cause with the text as detail.
TEST(ErroRede, EachCauseInPortugueseWithTheTechnicalTextAsDetail) {
    const struct {
        const char* tecnico;
        const char* frase;
    } casos[] = {
        {"Could not resolve host: receitaws.com.br", "Não foi possível encontrar o servidor. Verifique a "
                                                     "conexão com a Internet e o endereço configurado."},
        {"Host servicodados.ibge.gov.br not found", "Não foi possível encontrar o servidor. Verifique a "
                                                    "conexão com a Internet e o endereço configurado."},
        {"Operation timed out after 30001 milliseconds with 0 bytes received",
         "O servidor não respondeu a tempo. Tente novamente em alguns instantes."},
        {"SSL certificate problem: unable to get local issuer certificate",
         "Não foi possível estabelecer uma conexão segura com o servidor (certificado ou protocolo "
         "recusado)."},
        {"Failed to connect to 127.0.0.1 port 1 after 0 ms: Couldn't connect to server",
         "O servidor recusou a conexão ou não está disponível no momento."},
        {"Connection refused", "O servidor recusou a conexão ou não está disponível no momento."},
        {"Network is unreachable", "Sem acesso à rede. Verifique os cabos, o Wi-Fi e o roteador."},
        {"Login denied", "O servidor recusou o usuário ou a senha configurados."},
        {"Empty reply from server", "A conexão com o servidor foi interrompida."},
        {"Error transferring https://x/ - server replied: Not Found", "Falha de comunicação com o servidor."},
        {"Something nobody foresaw", "Falha de comunicação com o servidor."},
    };
    // The input itself must come back unchanged after a CRLF and "Detalhe: ", even when no cause
    // is recognised. The "server replied: Not Found" row expects the general sentence, so the
    // words "not found" alone, in whatever case, must not be taken for an unknown host.
    for (const auto& c : casos)
        EXPECT_EQ(textoErroRede(QString::fromUtf8(c.tecnico)).toStdString(),
                  std::string(c.frase) + "\r\nDetalhe: " + c.tecnico);
    // Blank input leaves nothing to quote, so the sentence must stand alone, without the line
    // break and the label.
    EXPECT_EQ(textoErroRede("  ").toStdString(), "Falha de comunicação com o servidor.");
}
