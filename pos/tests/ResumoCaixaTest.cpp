/*
 * Checks the summary of a register shift against rows written straight into the database. A test
 * writes movements, payments and receipts, has ExecutaSql work out and store the shift's lines,
 * and then reads lines, totals and report back. FechaCaixa records the counted cash as a line with
 * flag B, and Finaliza does that and also posts the closing to the CAIXA table when there is
 * something to post. Shift and user together select the rows, so several tests add rows of another
 * shift or user that must stay out. The list of sales, the shifts of a day and the messages of the
 * cash check are covered too.
 */
#include "ResumoCaixa.h"
#include "BancoModelo.h"
#include "PosTesteComum.h"
#include "VendasTeste.h"

using namespace ortaga;
using namespace ortaga::pos;

namespace ortaga::test {
namespace {

// Register 1 "CAIXA 1" held by user 3 ("CAIXA") under shift 40; a general cash account, a sales plan, cash
// (1), card (2) and pix (3) methods, and customer 9.
class ResumoCaixaTest : public VendasTest {
protected:
    // An ASSERT that fails in the base SetUp only leaves that function, so the fatal failure is
    // tested here before more rows are inserted.
    void SetUp() override {
        VendasTest::SetUp();
        if (HasFatalFailure())
            return;
        // Register 1 carries its holder and open shift (user 3, shift 40), the same values
        // movimento uses by default. Register 2 is inserted without either.
        exec("INSERT INTO CONTAS (CODIGO, DESCRICAO, TIPO, ATIVO, SITUACAO, ID_USUARIO, LOTE) VALUES (1, "
             "'CAIXA 1', 'S', 'S', 'A', 3, 40)");
        exec("INSERT INTO CONTAS (CODIGO, DESCRICAO, TIPO, ATIVO) VALUES (2, 'CAIXA 2', 'S', 'S')");
        exec("INSERT INTO CONTAS (CODIGO, DESCRICAO, TIPO, ATIVO) VALUES (5, 'GERAL', 'X', 'S')");
        exec("INSERT INTO PLANO (CODIGO, DESCRICAO, DC) VALUES (7, 'VENDAS', 'C')");
        // The closing posting takes its plan and account from these two columns: the first test
        // expects FKPLANO 7 and FKCONTA 5.
        exec("UPDATE EMPRESA SET ID_PLANO_VENDA = 7, ID_CAIXA_GERAL = 5 WHERE CODIGO = 1");
        exec("INSERT INTO FORMA_PAGAMENTO (CODIGO, DESCRICAO, TIPO) VALUES (1, 'DINHEIRO', 'D')");
        exec("INSERT INTO FORMA_PAGAMENTO (CODIGO, DESCRICAO, TIPO) VALUES (2, 'CARTAO', 'C')");
        exec("INSERT INTO FORMA_PAGAMENTO (CODIGO, DESCRICAO, TIPO) VALUES (3, 'PIX', 'P')");
        // Legal and trade name differ so that a test can tell which one is shown: receipts in the
        // summary read "REC.MARIA DA SILVA", while the sales list shows "MARIA".
        exec(
            "INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO, "
            "CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO) VALUES (9, 1, "
            "'F', '12345678909', '', 'MARIA DA SILVA', 'MARIA', 'RUA', '1', 'CENTRO', 1, 'CAMPINAS', 'SP', "
            "'13000000', 'S', 'N', 'N', 'N', 'N', 'N', 'S', CURRENT_DATE)");
    }
    // The defaults describe a movement of today on register 1, by user 3 in shift 40, with no sale
    // (0). A test overrides only what should set the row apart.
    void movimento(const char* historico, const char* entrada, const char* saida, int venda = 0,
                   int lote = 40, int usuario = 3, const char* hora = "08:00:00", int conta = 1) {
        const int codigo = escalar("SELECT COALESCE(MAX(CODIGO), 0) + 1 FROM CONTAS_MOVIMENTO").toInt();
        exec("INSERT INTO CONTAS_MOVIMENTO (CODIGO, ID_CONTA_CAIXA, DATA, HORA, FKVENDA, LOTE, ID_USUARIO, "
             "HISTORICO, ENTRADA, SAIDA) VALUES (:C, :CONTA, CURRENT_DATE, :H, :V, :L, :U, :HIST, :E, :S)",
             {{":C", codigo},
              {":CONTA", conta},
              {":H", QString::fromLatin1(hora)},
              {":V", venda},
              {":L", lote},
              {":U", usuario},
              {":HIST", QString::fromUtf8(historico)},
              {":E", QString::fromLatin1(entrada)},
              {":S", QString::fromLatin1(saida)}});
    }
    // The row holds no shift or user, only the sale. The amount is what was handed over, before
    // the change is taken off. State "F" is a finished payment; "A" marks one of a sale still
    // open.
    void pagamento(int venda, int forma, const char* valor, const char* troco, const char* situacao = "F") {
        const int codigo = escalar("SELECT COALESCE(MAX(CODIGO), 0) + 1 FROM VENDAS_FPG").toInt();
        exec("INSERT INTO VENDAS_FPG (CODIGO, VENDAS_MASTER, ID_FORMA, VALOR, TROCO, SITUACAO) VALUES (:C, "
             ":V, :F, :VL, :T, :S)",
             {{":C", codigo},
              {":V", venda},
              {":F", forma},
              {":VL", QString::fromLatin1(valor)},
              {":T", QString::fromLatin1(troco)},
              {":S", QString::fromLatin1(situacao)}});
    }
    // Here the shift comes before the user, the reverse of ExecutaSql(3, 40, ...) and the readers.
    // Both are plain numbers, so a swap would compile.
    FechamentoTurno fechamento(const char* contado) { return {40, 3, 1, 1, m(contado)}; }
    // Closings posted to the cash book, for all shifts together.
    int postagens() { return escalar("SELECT COUNT(*) FROM CAIXA WHERE RESUMO_CAIXA = 'S'").toInt(); }
    // Counted-cash lines of all shifts; a shift must never hold more than one, however often it is
    // closed.
    int linhasB() { return escalar("SELECT COUNT(*) FROM RESUMO_CAIXA WHERE FLAG = 'B'").toInt(); }
};

// Finaliza returns true only when it posts. The first call posts 100; the second, for the same
// shift, replaces the counted cash and returns false.
TEST_F(ResumoCaixaTest, SoAberturaFechaComSaldoZeroEPostaUmaVez) {
    // The trailing space is part of the stored text; the summary line is expected without it.
    movimento("ABERTURA DE CAIXA ", "100", "0");
    ResumosCaixa r(conexao());
    r.ExecutaSql(3, 40, 1, 1);
    const QList<TResumo> linhas = r.linhas(3, 40);
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0].Historico, "ABERTURA DE CAIXA");
    EXPECT_EQ(linhas[0].Tipo, "D");
    EXPECT_EQ(linhas[0].Flag, "A");
    EXPECT_EQ(linhas[0].Entrada, m("100"));
    EXPECT_EQ(linhas[0].Caixa, 1);
    EXPECT_EQ(r.Dinheiro(3, 40), m("100"));

    // Counted 100 less expected 100 leaves a TotalD of zero, and the counted amount itself appears
    // as SaidaD.
    EXPECT_TRUE(r.Finaliza(fechamento("100")));
    EXPECT_EQ(r.relatorio(3, 40).TotalD, Currency()) << "contado menos esperado";
    EXPECT_EQ(r.relatorio(3, 40).SaidaD, m("100"));
    // The posting is an outflow of the counted 100 under plan 7 and general account 5, with cash
    // as method 1 and user 3.
    EXPECT_EQ(texto("SELECT DOC || '|' || SAIDA || '|' || ENTRADA || '|' || TIPO_MOVIMENTO || '|' || FKPLANO "
                    "|| '|' || FKCONTA || '|' || FPG || '|' || ID_USUARIO FROM CAIXA"),
              "CX.1|100.00|0.00|VA|7|5|1|3");
    EXPECT_TRUE(texto("SELECT HISTORICO FROM CAIXA").startsWith("FECHAMENTO DO CX:CAIXA 1-CAIXA-"));

    // Finished again after the close was not authorised: the counted cash is replaced, the posting kept.
    EXPECT_FALSE(r.Finaliza(fechamento("90")));
    EXPECT_EQ(postagens(), 1);
    EXPECT_EQ(linhasB(), 1);
    EXPECT_EQ(texto("SELECT SAIDA || '' FROM RESUMO_CAIXA WHERE FLAG = 'B'"), "90.0000");
    // Another shift of the same user posts its own closing.
    movimento("ABERTURA DE CAIXA ", "20", "0", 0, 41);
    // Shift 41 needs its own ExecutaSql, since the lines are stored by user and shift. Its closing
    // is not taken for a repeat of shift 40's, so the count goes to 2.
    r.ExecutaSql(3, 41, 1, 1);
    EXPECT_TRUE(r.Finaliza({41, 3, 1, 1, m("20")}));
    EXPECT_EQ(postagens(), 2);
}

// Follows each kind of source row into its summary line. Rows with the same description and
// payment type are added up, and rows of shift 39, of user 4 or of an open sale leave no trace.
TEST_F(ResumoCaixaTest, LinhasDoTurno) {
    movimento("ABERTURA DE CAIXA ", "100", "0");
    // Both texts beginning with TROCO end up in one line, SUPRIMENTO DE CAIXA, of 30 + 5 = 35.
    movimento("TROCO", "30", "0");
    movimento("TROCO EXTRA", "5", "0");
    // Two payments with the same text become one line of 15 + 10 = 25, and the apostrophe has to
    // come through unchanged.
    movimento("PAGAMENTO D'AGUA", "0", "15");
    movimento("PAGAMENTO D'AGUA", "0", "10");
    movimento("DEPOSITO", "0", "40");
    movimento("OUTRO TURNO", "0", "99", 0, 39);
    movimento("OUTRO USUARIO", "0", "99", 0, 40, 4);
    // Sale 70: 50,00 cash with 10,00 change and 20,00 card; sale 71 card; sale 72 of another shift;
    // sale 73 still open (its lines not finished).
    for (int v : {70, 71, 72, 73})
        venda(v, "F");
    // Sale movements give no line of their own: the 60 of sale 70 shows up through its payments,
    // as 50 - 10 = 40 in cash and 20 on card. Otherwise the sale would count twice.
    movimento("REF.VENDA Nº70", "60", "0", 70);
    movimento("REF.VENDA Nº71", "15", "0", 71);
    movimento("REF.VENDA Nº72", "33", "0", 72, 39);
    movimento("REF.VENDA Nº73", "8", "0", 73);
    pagamento(70, 1, "50", "10");
    pagamento(70, 2, "20", "0");
    // A payment of zero adds no line, so the only pix line expected is the one from the receipts.
    pagamento(70, 3, "0", "0");
    pagamento(71, 2, "15", "0");
    pagamento(72, 1, "33", "0");
    pagamento(73, 1, "8", "0", "A");
    exec("INSERT INTO CRECEBER (CODIGO, FKCLIENTE, VALOR) VALUES (1, 9, 100)");
    // The list's element type is deduced from the first entry, which is why only that one names
    // std::tuple. Receipts are grouped by customer and method: 12.5 + 7.5 = 20 in cash, 10 in pix,
    // while the 99 belongs to shift 39.
    for (const auto& [codigo, valor, forma, lote] :
         {std::tuple{1, "12.5", 1, 40}, {2, "7.5", 1, 40}, {3, "10", 3, 40}, {4, "99", 1, 39}})
        exec("INSERT INTO CRRECEBIMENTO (CODIGO, FKRECEBER, VALOR_RECEBIDO, FK_FORMA_PGTO, FKUSUARIO, "
             "ID_SUBCAIXA) VALUES (:C, 1, :V, :F, 3, :L)",
             {{":C", codigo}, {":V", QString::fromLatin1(valor)}, {":F", forma}, {":L", lote}});

    struct Linha {
        const char* historico;
        const char* tipo;
        const char* entrada;
        const char* saida;
    };
    // The order counts, because lines are compared by position. Card is 20 + 15 = 35 from sales 70
    // and 71.
    const Linha esperadas[] = {
        {"ABERTURA DE CAIXA", "D", "100", "0"},
        {"SUPRIMENTO DE CAIXA", "D", "35", "0"},
        {"DEPOSITO", "D", "0", "40"},
        {"PAGAMENTO D'AGUA", "D", "0", "25"},
        {"REC.MARIA DA SILVA", "D", "20", "0"},
        {"REC.MARIA DA SILVA", "P", "10", "0"},
        {"CARTAO", "C", "35", "0"},
        {"DINHEIRO", "D", "40", "0"},
    };
    // consultar works the lines out directly; no ExecutaSql has run for this shift yet.
    const QList<TResumo> linhas = ResumosCaixa(conexao()).consultar(3, 40);
    // Has to be an ASSERT: the loop below indexes esperadas by the number of lines found.
    ASSERT_EQ(linhas.size(), std::size(esperadas));
    for (int i = 0; i < linhas.size(); ++i) {
        const Linha& e = esperadas[i];
        EXPECT_EQ(linhas[i].Historico, QString::fromUtf8(e.historico)) << i;
        EXPECT_EQ(linhas[i].Tipo, e.tipo) << e.historico;
        EXPECT_EQ(linhas[i].Entrada, m(e.entrada)) << e.historico;
        EXPECT_EQ(linhas[i].Saida, m(e.saida)) << e.historico;
    }
    ResumosCaixa r(conexao());
    r.ExecutaSql(3, 40, 1, 1);
    // Cash: 100 + 35 - 40 - 25 + 20 + 40.
    EXPECT_EQ(r.Dinheiro(3, 40), m("130"));
    // Totals cover every payment type: in, 100 + 35 + 20 + 10 + 35 + 40 = 240; out, 40 + 25 = 65.
    const TotaisResumo t = r.totais(3, 40);
    EXPECT_EQ(t.entrada, m("240"));
    EXPECT_EQ(t.saida, m("65"));
    // The T fields hold what is not cash, card 35 + pix 10 = 45. TotalD is counted less expected,
    // so with nothing counted it is 0 - 130.
    const TRelatorio rel = r.relatorio(3, 40);
    EXPECT_EQ(rel.EntradaT, m("45"));
    EXPECT_EQ(rel.TotalT, m("45"));
    EXPECT_EQ(rel.TotalD, m("-130")) << "nada contado ainda";
}

// FechaCaixa may be called repeatedly before the shift is finished: the second amount replaces the
// first, and nothing goes to the cash book.
TEST_F(ResumoCaixaTest, DinheiroContadoSubstituidoERecalculoOApaga) {
    movimento("ABERTURA DE CAIXA ", "50", "0");
    ResumosCaixa r(conexao());
    r.ExecutaSql(3, 40, 1, 1);
    r.FechaCaixa(fechamento("30"));
    r.FechaCaixa(fechamento("12.345"));
    EXPECT_EQ(linhasB(), 1);
    // The counted cash is stored as an outflow, rounded from 12.345 to 12.35. Were it included in
    // Dinheiro, the expected cash would drop from 50 to 37.65.
    EXPECT_EQ(texto("SELECT HISTORICO || '|' || TIPO || '|' || ENTRADA || '|' || SAIDA || '|' || FPG || '|' "
                    "|| CAIXA FROM RESUMO_CAIXA WHERE FLAG = 'B'"),
              "FECHAMENTO DE CAIXA|D|0.0000|12.3500|1|1")
        << "arredondado aos centavos";
    EXPECT_EQ(r.Dinheiro(3, 40), m("50")) << "o contado não entra no esperado";

    // Opening the summary again during the shift recomputes it and drops the counted cash.
    movimento("TROCO", "10", "0");
    r.ExecutaSql(3, 40, 1, 1);
    EXPECT_EQ(linhasB(), 0);
    EXPECT_EQ(r.linhas(3, 40).size(), 2);
    // Expected cash is now 50 + 10 = 60, from the opening and the added change.
    EXPECT_EQ(r.Dinheiro(3, 40), m("60"));
    EXPECT_EQ(postagens(), 0);
}

// With nothing expected and nothing counted, Finaliza returns false on its very first call, so
// false does not imply an earlier posting. The zero count is still stored as a B line.
TEST_F(ResumoCaixaTest, NadaEsperadoNemContadoFinalizaSemLivroCaixa) {
    ResumosCaixa r(conexao());
    r.ExecutaSql(3, 40, 1, 1);
    EXPECT_TRUE(r.linhas(3, 40).isEmpty());
    EXPECT_EQ(r.Dinheiro(3, 40), Currency()) << "sem linhas";
    EXPECT_FALSE(r.Finaliza(fechamento("0")));
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CAIXA").toInt(), 0);
    EXPECT_EQ(linhasB(), 1);
}

// Money counted where none is expected gives a message at any time, but a missing count only when
// finishing. A plain difference, such as 7 counted against 10, gives none. No fixture is used, as
// the check takes only its three arguments.
TEST(ConferirDinheiroTest, Mensagens) {
    struct Caso {
        const char* esperado;
        const char* contado;
        bool finalizando;
        const char* mensagem;
    };
    for (const Caso& c :
         {Caso{"0", "0", true, ""}, Caso{"0", "5", false, "Atenção! Total em dinheiro no caixa é zero!"},
          Caso{"0", "5", true, "Atenção! Total em dinheiro no caixa é zero!"}, Caso{"10", "0", false, ""},
          Caso{"10", "0", true, "Atenção! Informe o total em dinheiro no caixa!"}, Caso{"10", "7", true, ""}})
        EXPECT_EQ(conferirDinheiro(m(c.esperado), m(c.contado), c.finalizando), QString::fromUtf8(c.mensagem))
            << c.esperado << " " << c.contado << " " << c.finalizando;
}

TEST_F(ResumoCaixaTest, TurnoDeOutroUsuarioEOutroCaixa) {
    // User 4 ("BIA") worked shift 30 on register 2; register 1 is user 3's today.
    movimento("ABERTURA DE CAIXA ", "20", "0", 0, 30, 4, "07:00:00", 2);
    ResumosCaixa r(conexao());
    TurnoResumo t = r.turno(4, 30);
    EXPECT_EQ(t.login, "BIA");
    EXPECT_EQ(t.caixa, 2) << "sem linhas guardadas, o caixa dos movimentos";
    EXPECT_EQ(t.descricaoCaixa, "CAIXA 2");
    // From here on the shift has stored lines, and the register must still come out as 2.
    r.ExecutaSql(4, 30, 2, 1);
    t = r.turno(4, 30);
    EXPECT_EQ(t.caixa, 2);
    EXPECT_EQ(t.descricaoCaixa, "CAIXA 2");
}

// A period of the sales list reads its own days by their index, not the whole history.
TEST_F(ResumoCaixaTest, ListaDeVendasLeSoOsDiasDoPeriodo) {
    const QString plano = planoConsulta(
        conexao(), "SELECT VM.CODIGO FROM VENDAS_MASTER VM WHERE DATA_SAIDA BETWEEN :INICIO AND :FIM");
    EXPECT_TRUE(plano.contains("IX_VENDAS_MASTER_DATA_SAIDA")) << plano.toStdString();
    // NATURAL in a Firebird plan means reading the whole table without an index.
    EXPECT_FALSE(plano.contains("NATURAL")) << plano.toStdString();
}

TEST_F(ResumoCaixaTest, ListaDeVendasETurnosDoDia) {
    const QDate hoje = QDate::currentDate();
    venda(80, "F");
    venda(81, "X");
    venda(82, "C");
    venda(83, "F");
    venda(84, "F");
    // Without a WHERE this sets all five sales alike, so it has to run before the updates that
    // single out 82, 83 and 84.
    exec("UPDATE VENDAS_MASTER SET DATA_SAIDA = CURRENT_DATE, HORA_SAIDA = '10:00:00', TOTAL = 10, "
         "ID_CLIENTE = 9");
    exec("UPDATE VENDAS_MASTER SET HORA_SAIDA = '11:30:00' WHERE CODIGO = 82");
    exec("UPDATE VENDAS_MASTER SET TOTAL = 0 WHERE CODIGO = 83");
    exec("UPDATE VENDAS_MASTER SET DATA_SAIDA = DATEADD(-1 DAY TO CURRENT_DATE) WHERE CODIGO = 84");
    ResumosCaixa r(conexao());
    // Sales 82 and 80 remain: 81 is open, 83 has a zero total and 84 left yesterday. A cancelled
    // sale (82) is still listed.
    const QList<VendaConsulta> vendas = r.vendas(hoje, hoje);
    ASSERT_EQ(vendas.size(), 2) << "aberta, total zero e fora do período não aparecem";
    EXPECT_EQ(vendas[0].codigo, 82) << "mais tarde primeiro no dia";
    EXPECT_EQ(vendas[0].situacao, "C");
    EXPECT_EQ(vendas[0].cliente, "MARIA");
    EXPECT_EQ(vendas[0].momento, QDateTime(hoje, QTime(11, 30)));
    // Both ends of the period count, so starting a day earlier adds sale 84.
    EXPECT_EQ(r.vendas(hoje.addDays(-1), hoje).size(), 3);

    item(1, 80, 1, "2", "5");
    item(2, 80, 4, "1", "3");
    const QList<ItemConsulta> itens = r.itensVenda(80);
    ASSERT_EQ(itens.size(), 2);
    EXPECT_EQ(itens[1].produto, 4);
    EXPECT_FALSE(itens[0].descricao.isEmpty());

    // User 3 opened two shifts today; user 4 one, yesterday.
    movimento("ABERTURA DE CAIXA ", "10", "0", 0, 40, 3, "08:05:00");
    movimento("REF.VENDA Nº80", "10", "0", 80, 40, 3, "11:40:00");
    movimento("ABERTURA DE CAIXA ", "10", "0", 0, 41, 3, "14:00:00", 2);
    movimento("TROCO", "5", "0", 0, 41, 3, "18:20:00", 2);
    // The period runs from the first to the last movement of the shift on that day, written
    // without seconds.
    const QList<TurnoDia> turnos = r.turnosDoDia(hoje, 3);
    ASSERT_EQ(turnos.size(), 2);
    EXPECT_EQ(turnos[0].lote, 40);
    EXPECT_EQ(turnos[0].periodo(), "08:05 - 11:40");
    EXPECT_EQ(turnos[1].lote, 41);
    EXPECT_EQ(turnos[1].descricao, "CAIXA 2");
    EXPECT_EQ(turnos[1].periodo(), "14:00 - 18:20");
    // User -1 matches nobody; it does not stand for all users.
    EXPECT_TRUE(r.turnosDoDia(hoje, -1).isEmpty());
    EXPECT_TRUE(r.turnosDoDia(hoje.addDays(-1), 3).isEmpty());

    // A shift across midnight is listed on both days, with that day's times.
    movimento("ABERTURA DE CAIXA ", "10", "0", 0, 42, 3, "23:00:00");
    // Must run before the next movement is inserted, as it moves every row of shift 42 to
    // yesterday.
    exec("UPDATE CONTAS_MOVIMENTO SET DATA = DATEADD(-1 DAY TO CURRENT_DATE) WHERE LOTE = 42");
    movimento("TROCO", "5", "0", 0, 42, 3, "00:30:00");
    const QList<TurnoDia> ontem = r.turnosDoDia(hoje.addDays(-1), 3);
    ASSERT_EQ(ontem.size(), 1);
    // A single movement that day is both start and end.
    EXPECT_EQ(ontem[0].periodo(), "23:00 - 23:00");
    const QList<TurnoDia> agora = r.turnosDoDia(hoje, 3);
    ASSERT_EQ(agora.size(), 3);
    // Shift 42 comes ahead of 40 and 41 because the list follows the times of the day, not the
    // shift numbers.
    EXPECT_EQ(agora[0].lote, 42);
    EXPECT_EQ(agora[0].periodo(), "00:30 - 00:30");
}

} // namespace
} // namespace ortaga::test
