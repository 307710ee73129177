// The sale screen's scale: settings with their defaults, the set-up errors and what a reading writes.
#include "BalancaPDV.h"

#include "Erro.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

using namespace ortaga;
using namespace ortaga::pos;

namespace {

TEST(BalancaPDVTest, ParametrosVaziosTomamOsPadroes) {
    // Each value fails in its own way: blanks around the port, an empty text, a zero, a negative
    // number and a text that is no number. The port is trimmed and the others fall back to their
    // defaults.
    const ParametrosBalanca vazio = parametrosBalanca({{"BALANCA_PORTA", " COM1 "},
                                                       {"BALANCA_DATABITS", ""},
                                                       {"BALANCA_INTERVALO", 0},
                                                       {"BALANCA_TIMEOUT", -5},
                                                       {"BALANCA_VELOCIDADE", "abc"}});
    EXPECT_EQ(vazio.porta, "COM1");
    EXPECT_EQ(vazio.dataBits, 8) << "8 data bits, not 5";
    EXPECT_EQ(vazio.velocidade, 9600);
    EXPECT_EQ(vazio.intervalo, 200);
    EXPECT_EQ(vazio.timeout, 2000);
    // Numbers are taken both as text and as integers, since settings may arrive either way.
    const ParametrosBalanca dado = parametrosBalanca(
        {{"BALANCA_DATABITS", "7"}, {"BALANCA_VELOCIDADE", "4800"}, {"BALANCA_TIMEOUT", 500}});
    EXPECT_EQ(dado.dataBits, 7);
    EXPECT_EQ(dado.velocidade, 4800);
    EXPECT_EQ(dado.timeout, 500);
}

TEST(BalancaPDVTest, LeituraViraQuantidadeOuMensagem) {
    // A reading fills the quantity or the error, and -5 fills neither. Quantities have a decimal
    // comma and four places, so 0.005 stays 0,0050 and is not rounded to cents.
    const struct {
        const char* peso;
        const char* quantidade;
        const char* erro;
    } casos[] = {
        {"1.25", "1,2500", ""},
        {"0.005", "0,0050", ""},
        {"-1", "", "Peso instável! \r\nTente nova leitura"},
        {"-2", "", "Peso negativo!"},
        {"-10", "", "Sobrepeso!"},
        {"0", "", "Tempo esgotado!\r\nColoque o produto sobre a balança!"},
        {"-5", "", ""},
    };
    for (const auto& c : casos) {
        const LeituraPeso l = lerPeso(*serial::Peso::parse(QLatin1String(c.peso)));
        EXPECT_EQ(l.quantidade, QLatin1String(c.quantidade)) << c.peso;
        EXPECT_EQ(l.erro, QString::fromUtf8(c.erro)) << c.peso;
    }
}

TEST(BalancaPDVTest, ConfiguracaoIncompletaOuPortaAusenteDaErroDaBalanca) {
    QTemporaryDir pasta;
    serial::TOrtaBAL bal;
    // Turns the outcome into text: the message of the Erro, or an empty string when the set-up
    // succeeds. All calls share bal, so each case starts from what the previous one left.
    const auto erro = [&](const ParametrosBalanca& p) {
        try {
            ConfiguraBalanca(bal, p, pasta.filePath("Log"), QDate(2026, 12, 17));
        } catch (const Erro& e) {
            return e.mensagem();
        }
        return QString();
    };
    ParametrosBalanca p;
    EXPECT_EQ(erro(p), "Balança habilitada! Verifique a configuração da balança:\r\n"
                       "A porta da balança não foi configurada.");
    p.porta = "COM1";
    EXPECT_EQ(erro(p), "Balança habilitada! Verifique a configuração da balança:\r\n"
                       "Modelo da balança não configurado.");
    // This port can't be opened, so the error now comes from the device. Only the fixed beginning
    // of the message is compared, and the scale must be left inactive.
    p.porta = "/dev/pts/999999";
    p.marca = "2";
    EXPECT_TRUE(erro(p).startsWith("Balança habilitada! Verifique a configuração da balança:\r\n"));
    EXPECT_FALSE(bal.Ativo());

    // A pseudo-terminal stands in for the scale's serial port.
    const int mestre = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(mestre, 0);
    // The other end of the pseudo-terminal can be opened by name only after grantpt and unlockpt.
    ASSERT_EQ(::grantpt(mestre), 0);
    ASSERT_EQ(::unlockpt(mestre), 0);
    // ptsname returns a static buffer, so its text is copied at once.
    p.porta = QString::fromLocal8Bit(::ptsname(mestre));
    EXPECT_EQ(erro(p), QString());
    EXPECT_TRUE(bal.Ativo());
    EXPECT_EQ(bal.Device().DataBits, 8);
    EXPECT_EQ(bal.Device().DeviceToString().left(8), "9600,8,N");
    // The date passed by the lambda names the log, and the test itself never creates the Log
    // folder.
    EXPECT_EQ(bal.ArqLog, pasta.filePath("Log/BAL_20261217.TXT"));
    EXPECT_TRUE(QFile::exists(bal.ArqLog));
    bal.Desativar();
    ::close(mestre);
}

} // namespace
