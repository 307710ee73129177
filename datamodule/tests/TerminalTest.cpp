/*
 * Checks how CriaTerminal prepares a terminal's row in VENDAS_TERMINAIS: a new name gets a row
 * with defaults and a series worked out from the last one, and an existing row is refreshed only
 * when EH_CAIXA is "S". The cases prepare rows by SQL, choose the terminal with usarTerminal,
 * which must come before CriaTerminal, and compare the columns afterwards. The mode given by
 * ChecaPDV, the clearing of the table and the server address are checked along the way.
 */
#include "BancoTeste.h"
#include "Rede.h"

#include <QDate>

using namespace ortaga;
using ortaga::test::BancoDadosTest;

class TerminalTest : public BancoDadosTest {
protected:
    // The column name goes into the SQL text because an identifier cannot be bound; the terminal
    // name is bound. A null column comes back as an empty string, so a test that must tell the two
    // apart calls escalar itself.
    QString campo(const QString& nome, const QString& coluna) {
        return escalar(QStringLiteral("SELECT %1 FROM VENDAS_TERMINAIS WHERE NOME = :N").arg(coluna),
                       {{":N", nome}})
            .toString();
    }
};

TEST_F(TerminalTest, NewRowGetsDefaultsAndTheNextSeriesOnce) {
    struct Case {
        const char* serieUltima;
        const char* esperada;
    };
    // A last series above zero is raised by one, "1" to "2" and "7" to "8"; zero, empty and
    // non-numeric ones all give "0".
    const Case cases[] = {{"1", "2"}, {"0", "0"}, {"", "0"}, {"AB", "0"}, {"7", "8"}};
    for (const auto& c : cases) {
        // Emptied for each case, so that CAIXA2 is new again and the series of CAIXA1 is the only
        // one to count from.
        exec("DELETE FROM VENDAS_TERMINAIS");
        exec("INSERT INTO VENDAS_TERMINAIS (NOME, IP, SERIE) VALUES ('CAIXA1', '1.1.1.1', :S)",
             {{":S", c.serieUltima}});
        dados->usarTerminal("CAIXA2");
        dados->CriaTerminal(0);
        EXPECT_EQ(campo("CAIXA2", "SERIE"), c.esperada) << c.serieUltima;
    }
    // The row exists by now: this call must not insert a second one, and IP still holds its
    // default after it.
    dados->CriaTerminal(1);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM VENDAS_TERMINAIS WHERE NOME = 'CAIXA2'").toInt(), 1);
    EXPECT_EQ(campo("CAIXA2", "IP"), "0.0.0.0");
    const std::pair<const char*, const char*> padroes[] = {
        {"PDV", "S"},
        {"RESTAURANTE", "N"},
        {"DELIVERY", "N"},
        {"EH_CAIXA", "S"},
        {"COLUNAS", "48"},
        {"CFE_VERSAO", "0.08"},
        {"TIPOIMPRESSORA", "2"},
        {"MODELO", "TEXTO"},
        {"PORTA", "raw:"}, // the computer's default printer: a receipt prints before anyone sets a port
        {"L1", "32"},
        {"L3", "1"},
        {"EXIBE_F6", "S"},
        {"UTILIZA_BALANCA", "N"},
        {"NVIAS", "1"},
        {"LARGURA_BOBINA", "302"},
    };
    for (const auto& [coluna, valor] : padroes)
        EXPECT_EQ(campo("CAIXA2", coluna), valor) << coluna;
    EXPECT_EQ(escalar("SELECT DATA_SISTEMA FROM VENDAS_TERMINAIS WHERE NOME = 'CAIXA2'").toDate(),
              QDate::currentDate());
    // The row must also be loaded in CdsTerminal, not just stored.
    EXPECT_EQ(dados->CdsTerminal.value("NOME").toString(), "CAIXA2");
}

// Only a cash register's row is refreshed at login; a null flag is unset, an empty one is a value.
TEST_F(TerminalTest, ExistingCashRegisterRowIsRefreshedAtLoginAndAnyOtherLeftAlone) {
    const QDate hoje = QDate::currentDate();
    struct Case {
        const char* nome;
        const char* pdv;
        const char* rest;
        const char* deliv;
        const char* caixa;
        QDate sistema;
        // A null pointer here means the column must still be null afterwards, which is not the
        // same as empty.
        const char* pdvDepois;
        const char* f3Depois;
        QDate sistemaDepois;
        // Whether the row counts as refreshed: RETAGUARDA filled and IP replaced by this machine's
        // address.
        bool atualizada;
        const char* modo;
    };
    // T1 is a cash register with a null PDV, which becomes "S"; T6 has an empty one, which stays
    // empty. T7 has all three mode flags at "N" and gets PDV "S", while T3 keeps its "N" because
    // other modes are on. T2, T4 and T5 are not cash registers, a null EH_CAIXA included, so even
    // their dates stay. With both RESTAURANTE and DELIVERY on, as in T3, the mode is DELIVERY.
    const Case cases[] = {
        {"T1", nullptr, nullptr, nullptr, "S", hoje.addDays(-3), "S", "S", hoje, true, "PDV"},
        {"T2", "N", "S", "N", "N", hoje.addDays(5), "N", "N", hoje.addDays(5), false, "RESTAURANTE"},
        {"T3", "N", "S", "S", "S", QDate(), "N", "S", hoje, true, "DELIVERY"},
        {"T4", nullptr, nullptr, nullptr, "N", hoje.addDays(-3), nullptr, "N", hoje.addDays(-3), false,
         "PDV"},
        {"T5", nullptr, "N", "N", nullptr, hoje.addDays(-1), nullptr, "N", hoje.addDays(-1), false, "PDV"},
        {"T6", "", nullptr, "N", "S", hoje, "", "S", hoje, true, "PDV"},
        {"T7", "N", "N", "N", "S", hoje, "S", "S", hoje, true, "PDV"},
    };
    // A null pointer becomes a typed null QVariant, stored as NULL; an empty string stays a value.
    // T4 and T6 depend on that difference.
    auto v = [](const char* s) {
        return s ? QVariant(QString::fromLatin1(s)) : QVariant(QMetaType(QMetaType::QString));
    };
    for (const auto& c : cases) {
        // IP 'x' and EXIBE_F3 'N' are markers that a refresh replaces, and RETAGUARDA is left out
        // so that it starts null.
        exec("INSERT INTO VENDAS_TERMINAIS (NOME, IP, PDV, RESTAURANTE, DELIVERY, EH_CAIXA, EXIBE_F3, "
             "DATA_SISTEMA) "
             "VALUES (:N, 'x', :P, :R, :D, :C, 'N', :DS)",
             {{":N", c.nome},
              {":P", v(c.pdv)},
              {":R", v(c.rest)},
              {":D", v(c.deliv)},
              {":C", v(c.caixa)},
              {":DS", c.sistema.isValid() ? QVariant(c.sistema) : QVariant(QMetaType(QMetaType::QDate))}});
        dados->usarTerminal(c.nome);
        dados->CriaTerminal(0);
        const QVariant pdv = escalar("SELECT PDV FROM VENDAS_TERMINAIS WHERE NOME = :N", {{":N", c.nome}});
        // Checked apart from the text, since a null would read as empty and pass for the value T6
        // expects.
        EXPECT_EQ(pdv.isNull(), c.pdvDepois == nullptr) << c.nome;
        if (c.pdvDepois) {
            EXPECT_EQ(pdv.toString(), c.pdvDepois) << c.nome;
        }
        EXPECT_EQ(campo(c.nome, "EXIBE_F3"), c.f3Depois) << c.nome;
        EXPECT_EQ(
            escalar("SELECT DATA_SISTEMA FROM VENDAS_TERMINAIS WHERE NOME = :N", {{":N", c.nome}}).toDate(),
            c.sistemaDepois)
            << c.nome;
        EXPECT_EQ(!campo(c.nome, "RETAGUARDA").isEmpty(), c.atualizada) << c.nome;
        EXPECT_EQ(campo(c.nome, "IP"), c.atualizada ? enderecoLocal() : QStringLiteral("x")) << c.nome;
        EXPECT_EQ(dados->CdsTerminal.value("NOME").toString(), c.nome);
        EXPECT_EQ(dados->ChecaPDV(), c.modo) << c.nome;
    }
    // The terminal in use is still T7, the last of the loop, so the company number lands in its
    // row.
    dados->idEmpresa = 3;
    dados->AtualizaTerminal();
    EXPECT_EQ(campo("T7", "EMPRESA_ATIVA"), "3");
    dados->LimpaTerminais();
    dados->Commit();
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM VENDAS_TERMINAIS").toInt(), 0);
}

TEST_F(TerminalTest, MachineIdentity) {
    // The mixed case shows that the local name is matched whatever its case and turned into this
    // machine's address; another server's address comes back as given.
    conexao().configurar("LocalHost", caminhoBanco(), "SYSDBA", "x");
    EXPECT_EQ(dados->ServidorBD(), enderecoLocal());
    conexao().configurar("192.168.0.10", caminhoBanco(), "SYSDBA", "x");
    EXPECT_EQ(dados->ServidorBD(), "192.168.0.10");
    EXPECT_FALSE(TDados::Getcomputer().isEmpty());
}
