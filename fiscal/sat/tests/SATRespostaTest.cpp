// The device answer, the operational status and the network settings read from the device's texts.
#include "Rede.h"
#include "SATClass.h"

#include <gtest/gtest.h>

using namespace ortaga::fiscal::sat;

namespace {

struct CasoResposta {
    const char* resposta;
    int sessao, retorno, erro;
    const char* mensagem;
    int codSefaz;
    const char* msgSefaz;
    int campos;
};

TEST(SATResposta, CamposConformeOCodigoDeErroDeQuatroDigitos) {
    const CasoResposta casos[] = {
        // a sale answer: four-digit error code in field 2 moves the message to field 3
        {"123|06000|0000|Emitido com sucesso|0|ok sefaz|QkFTRTY0", 123, 6000, 0, "Emitido com sucesso", 0,
         "ok sefaz", 7},
        {"7|06001|1234| Rejeitado |321| Nota |", 7, 6001, 1234, "Rejeitado", 321, "Nota", 7},
        // five digits or letters are no error code: the message stays in field 2
        {"5|06001|12345|msg|1|x", 5, 6001, 0, "12345", 0, "1", 6},
        {"5|06001|ABCD|msg|1|x", 5, 6001, 0, "ABCD", 0, "1", 6},
        // a status answer: the message is field 2
        {"9|10000|Resposta com Sucesso.|0|msg|900004019", 9, 10000, 0, "Resposta com Sucesso.", 0, "msg", 6},
        // too few fields: the whole answer is the message
        {"5|10000", 5, 10000, 0, "5|10000", 0, "", 2},
        {"8|06001|1234|so a mensagem", 8, 6001, 1234, "8|06001|1234|so a mensagem", 0, "", 4},
        {"", 0, 0, 0, "", 0, "", 0},
        {"falha geral do equipamento", 0, 0, 0, "falha geral do equipamento", 0, "", 1},
        // not numbers, empty fields and a final "|" kept
        {"a|b||d|", 0, 0, 0, "", 0, "", 5},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.resposta);
        TOrtaSATResposta r;
        r.SetRetornoStr(QStringLiteral("lixo|1|2|3|4|5")); // a new answer clears the last
        r.SetRetornoStr(QString::fromUtf8(c.resposta));
        EXPECT_EQ(r.numeroSessao, c.sessao);
        EXPECT_EQ(r.codigoDeRetorno, c.retorno);
        EXPECT_EQ(r.codigoDeErro, c.erro);
        EXPECT_EQ(r.mensagemRetorno, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(r.codigoSEFAZ, c.codSefaz);
        EXPECT_EQ(r.mensagemSEFAZ, QString::fromUtf8(c.msgSefaz));
        EXPECT_EQ(r.RetornoLst.size(), c.campos);
        EXPECT_EQ(r.RetornoStr(), QString::fromUtf8(c.resposta));
    }
}

QStringList status(bool comListaFinal, const QString& estado) {
    QStringList c =
        QStringLiteral("1|10000|Resposta com Sucesso.|0000||900004019|DHCP|10.0.0.5|00:11:22:33:44:55|"
                       "255.255.255.0|10.0.0.1|8.8.8.8|8.8.4.4|nao_conectado|medio|4 GB|120 MB|"
                       "20240510143000|01.00.00|00.08|000123|LISTA1|LISTA2|20240510143100|20240230120000|"
                       "20230101000000|20280101235959")
            .split(QLatin1Char('|'));
    if (!comListaFinal)
        c.removeAt(22);
    c << estado;
    return c;
}

TEST(SATStatus, CamposDaRespostaComESemListaFinal) {
    for (const bool comLista : {true, false}) {
        SCOPED_TRACE(comLista);
        TOrtaSATStatus s;
        const QStringList c = status(comLista, QStringLiteral("2"));
        ASSERT_EQ(c.size(), comLista ? 28 : 27);
        s.Preencher(c);
        EXPECT_EQ(s.NSERIE, QStringLiteral("900004019"));
        EXPECT_EQ(s.LAN_MAC, QStringLiteral("00:11:22:33:44:55"));
        EXPECT_EQ(s.STATUS_LAN, TOrtaSATStatusLan::lanNAO_CONECTADO);
        EXPECT_EQ(s.NIVEL_BATERIA, TOrtaSATNivelBateria::batMEDIO);
        EXPECT_EQ(s.MT_TOTAL, QStringLiteral("4 GB"));
        EXPECT_EQ(s.MT_USADA, QStringLiteral("120 MB"));
        EXPECT_EQ(s.DH_ATUAL, QDateTime(QDate(2024, 5, 10), QTime(14, 30, 0)));
        EXPECT_EQ(s.VER_SB, QStringLiteral("01.00.00"));
        EXPECT_EQ(s.VER_LAYOUT, QStringLiteral("00.08"));
        EXPECT_EQ(s.ULTIMO_CFe, QStringLiteral("000123"));
        EXPECT_EQ(s.LISTA_INICIAL, QStringLiteral("LISTA1"));
        EXPECT_EQ(s.LISTA_FINAL, comLista ? QStringLiteral("LISTA2") : QString());
        EXPECT_EQ(s.DH_CFe, QDateTime(QDate(2024, 5, 10), QTime(14, 31, 0)));
        EXPECT_FALSE(s.DH_ULTIMA.isValid()); // 30 February
        EXPECT_EQ(s.CERT_EMISSAO, QDateTime(QDate(2023, 1, 1), QTime(0, 0)));
        EXPECT_EQ(s.CERT_VENCIMENTO, QDateTime(QDate(2028, 1, 1), QTime(23, 59, 59)));
        EXPECT_EQ(s.ESTADO_OPERACAO, TOrtaSATEstadoOperacao::opBLOQUEIO_CONTRIBUINTE);
        s.Clear();
        EXPECT_TRUE(s.NSERIE.isEmpty());
        EXPECT_EQ(s.STATUS_LAN, TOrtaSATStatusLan::lanCONECTADO);
        EXPECT_FALSE(s.DH_ATUAL.isValid());
    }
}

TEST(SATStatus, EstadoDeOperacaoPorNumeroOuTexto) {
    const struct {
        const char* texto;
        TOrtaSATEstadoOperacao esperado;
    } casos[] = {
        {"0", TOrtaSATEstadoOperacao::opDESBLOQUEADO},
        {"4", TOrtaSATEstadoOperacao::opBLOQUEIO_DESATIVACAO},
        {"9", TOrtaSATEstadoOperacao::opDESBLOQUEADO},
        {"bloqueio_sefaz", TOrtaSATEstadoOperacao::opBLOQUEIO_SEFAZ},
        {"BLOQUEIO_AUTONOMO", TOrtaSATEstadoOperacao::opBLOQUEIO_AUTONOMO},
        {"QUALQUER", TOrtaSATEstadoOperacao::opDESBLOQUEADO},
        {"", TOrtaSATEstadoOperacao::opDESBLOQUEADO},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        TOrtaSATStatus s;
        s.Preencher(status(true, QLatin1String(c.texto)));
        EXPECT_EQ(s.ESTADO_OPERACAO, c.esperado);
    }
    EXPECT_EQ(TOrtaSATStatus::EstadoOperacaoToStr(TOrtaSATEstadoOperacao::opBLOQUEIO_CONTRIBUINTE),
              QStringLiteral("BLOQUEIO_CONTRIBUINTE"));
    EXPECT_EQ(TOrtaSATStatus::StatusLanToStr(TOrtaSATStatusLan::lanNAO_CONECTADO),
              QStringLiteral("NAO_CONECTADO"));
    EXPECT_EQ(TOrtaSATStatus::StrToStatusLan(QStringLiteral("conectado")), TOrtaSATStatusLan::lanCONECTADO);
    EXPECT_EQ(TOrtaSATStatus::StrToStatusLan(QStringLiteral("DESCONHECIDO")),
              TOrtaSATStatusLan::lanNAO_CONECTADO);
    EXPECT_EQ(TOrtaSATStatus::StrToNivelBateria(QStringLiteral("Baixo")), TOrtaSATNivelBateria::batBAIXO);
    EXPECT_EQ(TOrtaSATStatus::StrToNivelBateria(QStringLiteral("??")), TOrtaSATNivelBateria::batALTO);
}

TEST(SATRede, TipoDeLanSemDiferencaDeCaixa) {
    const struct {
        const char* texto;
        TTipoLan esperado;
        bool ok;
    } casos[] = {{"ipfix", TTipoLan::lanIPFIX, true},
                 {"PPPOE", TTipoLan::lanPPPoE, true},
                 {"DHCP", TTipoLan::lanDHCP, true},
                 {"ESTATICO", TTipoLan::lanDHCP, false},
                 {"", TTipoLan::lanDHCP, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        bool ok = !c.ok;
        EXPECT_EQ(StrToTipoLan(ok, QLatin1String(c.texto)), c.esperado);
        EXPECT_EQ(ok, c.ok);
    }
}

} // namespace
