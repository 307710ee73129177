/*
 * Tests what can be done with an NF-e after it is issued: cancelling it, sending correction
 * letters and voiding number ranges. GestaoNFe runs on a test database, while DmRoteiro takes the
 * place of the authority and returns the answers a test has scripted. A test sets those answers
 * first, calls GestaoNFe, then reads the tables to see what was kept and the counters to see what
 * was sent. The fixture's note already has its 3 units out of stock, so a reversal shows as 7
 * becoming 10.
 */
#include "GestaoNFe.h"

#include "AmostraNFe.h"
#include "BancoTeste.h"
#include "NFeDocsTesteComum.h"
#include "NotasFiscais.h"
#include "OrtaNFe.h"
#include "OrtaNFeNotasFiscais.h"

using namespace ortaga;
using namespace ortaga::nfe;

namespace {

// The authority's answers, scripted; each request counted.
class DmRoteiro : public pos_fiscal::TdmNFe {
public:
    using TdmNFe::TdmNFe;
    // Set by a test before the call that needs them; an answer stays in force until replaced, so a
    // repeated call gets the same one.
    pos_fiscal::RespostaSefaz evento, consulta, inutilizacao;
    // Events and voidings are counted; consultations are not.
    int eventos = 0, inutilizacoes = 0;

protected:
    pos_fiscal::RespostaSefaz enviarEventos() override {
        ++eventos;
        return daNota(evento);
    }
    pos_fiscal::RespostaSefaz consultarProtocolo() override { return daNota(consulta); }
    // An answer scripted without a key is about the loaded document.
    pos_fiscal::RespostaSefaz daNota(pos_fiscal::RespostaSefaz r) {
        // r is a copy, so the scripted answer itself stays without a key and can serve another
        // document. With no document loaded it goes out as scripted.
        if (r.chave.isEmpty() && OrtaNFe().NotasFiscais().Count() > 0)
            r.chave = OrtaNFe().NotasFiscais()[0].NumID();
        return r;
    }
    // Ignores the range it is asked to void and adds no key, since the request is about numbers
    // and not a loaded document.
    pos_fiscal::RespostaSefaz inutilizar(const QString&, const QString&, int, int, int, int, int) override {
        ++inutilizacoes;
        return inutilizacao;
    }
};

// An authorised NF-e of 3 units of a product (stock 10 before it left), with an open and a paid title.
class GestaoNFeTest : public test::BancoDadosTest {
protected:
    // Builds the note through NotasFiscais and then turns it into an authorised one by SQL, so
    // nothing is sent and no stock moves: the product is inserted with the 7 units that remain of
    // 10.
    void SetUp() override {
        BancoDadosTest::SetUp();
        // A fatal failure in the base only leaves that function, so without this return the
        // inserts would run on a setup that had failed.
        if (HasFatalFailure())
            return;
        exec("INSERT INTO EMPRESA (CODIGO, TIPO, RAZAO, FANTASIA, CNPJ, IE, ENDERECO, BAIRRO, CIDADE, UF, "
             "CEP, "
             "FONE, FUNDACAO, CRT, NFE_SERIE, N_INICIAL_NFE, USAR_NUMERO_INICIAL, PUXA_CFOP_PRODUTO, "
             "EXIBE_ESTOQUE_FISCAL, BAIXAR_ESTOQUE_NFE) VALUES (1, 'JURÍDICA', 'LOJA LTDA', 'LOJA', "
             "'11.222.333/0001-81', '110042490114', 'RUA A', 'CENTRO', 'SAO PAULO', 'SP', '01001000', "
             "'1133334444', CURRENT_DATE, 3, 1, 1500, 'N', 'N', 'S', 'S')");
        exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, UF, AMBIENTE) VALUES (1, 'SP', 1)");
        exec(
            "INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO, "
            "CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO, ISENTO, "
            "REGIME_TRIBUTARIO) VALUES (10, 1, 'FÍSICA', '123.456.789-09', ' ', 'MARIA', 'MARIA', 'RUA', "
            "'1', 'CENTRO', 3550308, 'SAO PAULO', 'SP', '01001000', 'S', 'N', 'N', 'N', 'N', 'N', 'S', "
            "CURRENT_DATE, '2', 'NORMAL')");
        exec("INSERT INTO GRUPO (EMPRESA, CODIGO, DESCRICAO, ATIVO) VALUES (1, 1, 'GERAL', 'S')");
        exec("INSERT INTO PRODUTO (EMPRESA, CODIGO, DESCRICAO, CODBARRA, GRUPO, DT_CADASTRO, ULT_COMPRA, "
             "ULT_COMPRA_ANTERIOR, PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, "
             "QTD_ATUAL, "
             "QTD_FISCAL, QTD_MIN, ALIQ_ICM, ALIQ_PIS, ALIQ_COF, CSTICMS, CFOP, NCM, ATIVO) VALUES (1, 100, "
             "'REFRIGERANTE', '7891234567895', 1, CURRENT_DATE, 0, 0, 1, 0, 10, 0, 0, 7, 7, 0, 18, 0, 0, "
             "'000', 5102, '22021000', 'S')");
        sessao.empresa = 1;
        sessao.usuario = 1;

        NotasFiscais s(conexao(), sessao);
        NotaFiscal n = *s.ler(s.criar(QDateTime::currentDateTime()));
        n.cfop = 5102;
        s.escolherDestinatario(n, *s.destinatario(10));
        s.gravar(n);
        QString msg;
        // The text is quantity, "*" and bar code: 3 units of product 100, worth 30 at its price of
        // 10, which the two titles of 15 below share.
        EXPECT_TRUE(s.inserirPorCodigoBarras(n, QStringLiteral("3*7891234567895"), &msg));
        codigo = n.codigo;
        // The stored XML and key come from one sample document, so they belong together. The
        // sample isn't built from this note's items.
        fiscal::nfe::TOrtaNFe componente;
        auto& amostra = componente.NotasFiscais().Add();
        fiscal::nfe::amostra::amostraCompleta(amostra.NFe(), 55, 1);
        exec("UPDATE NFE_MASTER SET XML = :X, SITUACAO = '2', CHAVE = :K WHERE CODIGO = :C",
             {{":X", amostra.GerarXML()}, {":K", amostra.NumID()}, {":C", codigo}});
        exec("INSERT INTO CRECEBER (CODIGO, VALOR, VRECEBIDO, VL_RESTANTE, SITUACAO, FK_NFE) VALUES (1, 15, "
             "0, "
             "15, 'A', :C)",
             {{":C", codigo}});
        exec("INSERT INTO CRECEBER (CODIGO, VALOR, VRECEBIDO, VL_RESTANTE, SITUACAO, FK_NFE) VALUES (2, 15, "
             "15, "
             "0, 'P', :C)",
             {{":C", codigo}});
    }

    QString situacao(int c) {
        return escalar("SELECT SITUACAO FROM NFE_MASTER WHERE CODIGO = :C", {{":C", c}}).toString();
    }
    // The column name goes into the SQL text because a name can't be a bound parameter.
    Currency estoque(const char* coluna) {
        return paraMoeda(
            escalar(QStringLiteral("SELECT %1 FROM PRODUTO WHERE CODIGO = 100").arg(QLatin1String(coluna))));
    }

    Sessao sessao;
    int codigo = 0;
    // Its 26 characters are inside the limits of 15 to 100, so the tests that use it get past that
    // check.
    const QString justificativa = QStringLiteral("CLIENTE DESISTIU DA COMPRA");
};

// Both limits are inclusive: 15 and 100 letters pass, 14 and 101 don't. Blanks at the ends don't
// count, so the third case, 19 characters with 14 letters, is too short. The flag changes the
// wording of the message.
TEST(GestaoNFe, JustificativaDe15A100Caracteres) {
    const struct {
        QString texto;
        bool cancelamento;
        const char* mensagem;
    } casos[] = {
        {QString(14, QLatin1Char('A')), true,
         "Justificativa de cancelamento deve ter mais de 15 caracteres!"},
        {QString(15, QLatin1Char('A')), true, ""},
        {QStringLiteral("   ") + QString(14, QLatin1Char('A')) + QStringLiteral("  "), true,
         "Justificativa de cancelamento deve ter mais de 15 caracteres!"},
        {QString(100, QLatin1Char('A')), true, ""},
        {QString(101, QLatin1Char('A')), true,
         "Justificativa de cancelamento deve ter no máximo 100 caracteres"},
        {QString(14, QLatin1Char('A')), false, "Justificativa deve ter mais de 15 caracteres!"},
        {QString(101, QLatin1Char('A')), false, "Justificativa deve ter no máximo 100 caracteres"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(recusaJustificativa(c.texto, c.cancelamento), QString::fromUtf8(c.mensagem))
            << c.texto.size();
}

TEST_F(GestaoNFeTest, CancelamentoSoDepoisDoEventoAceitoDevolveEstoqueEVendaEMantemPagos) {
    // The link to sale 77 decides which stocks come back further down.
    exec("INSERT INTO VENDAS_MASTER (CODIGO, FKEMPRESA, SITUACAO) VALUES (77, 1, 'F')");
    exec("UPDATE NFE_MASTER SET FKVENDA = 77 WHERE CODIGO = :C", {{":C", codigo}});
    DmRoteiro dm(conexao(), 1);
    GestaoNFe g(conexao(), sessao, dm);
    EXPECT_THROW(g.Cancelar(codigo, QStringLiteral("CURTA")), Erro);
    EXPECT_EQ(dm.eventos, 0) << "a short justification sends nothing";

    // Refused by the authority, or "still authorised" (100) after the event: nothing changes.
    dm.evento = {true, 573, QStringLiteral("Rejeição: Duplicidade de evento"), {}, {}, 0, {}};
    dm.consulta = {true, 100, QStringLiteral("Autorizado o uso da NF-e"), {}, {}, 0, {}};
    // Code 100 says the note still stands, so the sale, both titles and the stock must be as
    // before.
    EXPECT_THROW(g.Cancelar(codigo, justificativa), Erro);
    EXPECT_EQ(situacao(codigo), "2");
    EXPECT_EQ(escalar("SELECT SITUACAO FROM VENDAS_MASTER WHERE CODIGO = 77").toString(), "F");
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CRECEBER").toInt(), 2);
    EXPECT_EQ(estoque("QTD_FISCAL"), m("7"));

    dm.evento = {true,
                 135,
                 QStringLiteral("Evento registrado e vinculado a NF-e"),
                 QStringLiteral("135260000009999"),
                 {},
                 0,
                 {}};
    dm.consulta = {true, 101, QStringLiteral("Cancelamento de NF-e homologado"), {}, {}, 0, {}};
    // The result is the number of paid titles left in place: title 1, still open, is deleted and
    // title 2 stays.
    EXPECT_EQ(g.Cancelar(codigo, justificativa), 1) << "the paid title stays";
    EXPECT_EQ(situacao(codigo), "3");
    EXPECT_EQ(escalar("SELECT SITUACAO FROM VENDAS_MASTER WHERE CODIGO = 77").toString(), "C");
    EXPECT_EQ(estoque("QTD_FISCAL"), m("10")) << "the fiscal stock comes back";
    EXPECT_EQ(estoque("QTD_ATUAL"), m("7")) << "an NF-e of a sale never moved the real stock";
    EXPECT_EQ(escalar("SELECT LIST(CODIGO) FROM CRECEBER").toString(), "2");

    // Caught by hand because the message itself is checked, not just the type. ADD_FAILURE doesn't
    // throw, so a second cancellation that goes through is reported as such.
    try {
        g.Cancelar(codigo, justificativa);
        ADD_FAILURE() << "cancelled twice";
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("NF-e ja´foi cancelada!"));
    }
}

// The authority registered the cancellation but the reversal failed (the database refuses it once): the
// NF-e is "3" with its reversal owed, the next try finishes it without sending anything, and so does the
// next start for an NF-e nobody tries again.
TEST_F(GestaoNFeTest, EstornoInterrompidoTerminaNaProximaTentativaOuNaPartida) {
    exec("INSERT INTO VENDAS_MASTER (CODIGO, FKEMPRESA, SITUACAO) VALUES (77, 1, 'F')");
    exec("UPDATE NFE_MASTER SET FKVENDA = 77 WHERE CODIGO = :C", {{":C", codigo}});
    exec("CREATE EXCEPTION E_TESTE_ESTORNO 'estorno interrompido'");
    // Refuses the sale's move to 'C', which is part of the reversal, so the reversal breaks after
    // the event was accepted.
    exec("CREATE TRIGGER T_TESTE_ESTORNO FOR VENDAS_MASTER BEFORE UPDATE AS BEGIN IF (NEW.SITUACAO = 'C') "
         "THEN EXCEPTION E_TESTE_ESTORNO; END");
    DmRoteiro dm(conexao(), 1);
    // No consultation is scripted here: the accepted event is enough for the note to be stored as
    // "3".
    dm.evento = {true, 135, QStringLiteral("Evento registrado"), QStringLiteral("135260000009999"), {},
                 0,    {}};
    GestaoNFe g(conexao(), sessao, dm);
    EXPECT_THROW(g.Cancelar(codigo, justificativa), Erro);
    EXPECT_EQ(situacao(codigo), "3") << "the authority holds it cancelled";
    EXPECT_EQ(
        escalar("SELECT ESTORNO_PENDENTE FROM NFE_MASTER WHERE CODIGO = :C", {{":C", codigo}}).toString(),
        "S");
    // The failed reversal left nothing behind: both titles remain and the stock is still 7. The
    // state and the pending mark must therefore be stored apart from it, or they would be undone
    // as well.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CRECEBER").toInt(), 2);
    EXPECT_EQ(estoque("QTD_FISCAL"), m("7"));
    // The trigger goes first, because Firebird won't drop an exception that a trigger still uses.
    exec("DROP TRIGGER T_TESTE_ESTORNO");
    exec("DROP EXCEPTION E_TESTE_ESTORNO");

    EXPECT_EQ(g.Cancelar(codigo, justificativa), 1) << "finished: the paid title stays";
    EXPECT_EQ(dm.eventos, 1) << "nothing is sent again";
    EXPECT_EQ(escalar("SELECT SITUACAO FROM VENDAS_MASTER WHERE CODIGO = 77").toString(), "C");
    EXPECT_EQ(estoque("QTD_FISCAL"), m("10"));
    EXPECT_EQ(escalar("SELECT LIST(CODIGO) FROM CRECEBER").toString(), "2");
    EXPECT_THROW(g.Cancelar(codigo, justificativa), Erro) << "already cancelled and reversed";

    // Cut short again, and nobody tries: the next start finishes it, once.
    exec("UPDATE NFE_MASTER SET ESTORNO_PENDENTE = 'S' WHERE CODIGO = :C", {{":C", codigo}});
    // Puts the stock back to 7 so that the repeated reversal can be seen as 7 + 3 = 10.
    exec("UPDATE PRODUTO SET QTD_FISCAL = 7 WHERE CODIGO = 100");
    EXPECT_EQ(concluirEstornosNFe(conexao(), sessao), 1);
    EXPECT_EQ(estoque("QTD_FISCAL"), m("10"));
    // The first run cleared the mark, so a second start finds nothing owed and returns 0.
    EXPECT_EQ(concluirEstornosNFe(conexao(), sessao), 0);
}

// FKVENDA isn't set here, so the note itself took the goods out and cancelling returns both
// stocks, 7 + 3 = 10. With a sale linked, only the fiscal one returns.
TEST_F(GestaoNFeTest, CancelamentoDeNotaDigitadaDevolveOEstoqueReal) {
    DmRoteiro dm(conexao(), 1);
    dm.evento = {true, 135, QStringLiteral("Evento registrado"), QStringLiteral("135260000009999"), {},
                 0,    {}};
    dm.consulta = {true, 101, QStringLiteral("Cancelamento de NF-e homologado"), {}, {}, 0, {}};
    GestaoNFe(conexao(), sessao, dm).Cancelar(codigo, justificativa);
    EXPECT_EQ(estoque("QTD_ATUAL"), m("10"));
    EXPECT_EQ(estoque("QTD_FISCAL"), m("10"));
}

// After a cancellation the row says so: the authorisation's protocol stays beside the cancellation's event,
// the state code is the cancelled one, and the cash-book row that moved nothing is gone.
TEST_F(GestaoNFeTest, CanceladaGuardaAutorizacaoECodigoESaiDoCaixaSemValor) {
    // Gives the row an authorisation protocol that differs from the event's, so the check below
    // can tell which of the two was kept.
    exec("UPDATE NFE_MASTER SET PROTOCOLO = '135260000000101', CSTAT = 100, XMOTIVO = 'Autorizado o uso da "
         "NF-e' WHERE CODIGO = :C",
         {{":C", codigo}});
    exec("INSERT INTO CAIXA (CODIGO, EMPRESA, DOC, TIPO_MOVIMENTO, HISTORICO, ENTRADA, SAIDA, FK_NFE) VALUES "
         "(1, 1, '1', 'CC', 'NFe Nº 1 MARIA', 0, 0, :C)",
         {{":C", codigo}});
    DmRoteiro dm(conexao(), 1);
    dm.evento = {true, 135, QStringLiteral("Evento registrado"), QStringLiteral("135260000009999"), {},
                 0,    {}};
    dm.consulta = {true, 101, QStringLiteral("Cancelamento de NF-e homologado"), {}, {}, 0, {}};
    GestaoNFe(conexao(), sessao, dm).Cancelar(codigo, justificativa);
    // The protocol is still the authorisation's, while code 101 and its text are the
    // consultation's, not the event's 135.
    EXPECT_EQ(escalar("SELECT SITUACAO || '|' || PROTOCOLO || '|' || CSTAT || '|' || XMOTIVO FROM NFE_MASTER "
                      "WHERE CODIGO = :C",
                      {{":C", codigo}})
                  .toString(),
              "3|135260000000101|101|Cancelamento de NF-e homologado");
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CAIXA WHERE FK_NFE = :C", {{":C", codigo}}).toInt(), 0);
}

// Refused letters use up a number too: the second one throws but its row stays, so the next takes
// 3 and not 2.
TEST_F(GestaoNFeTest, CartasNumeradasPorNotaERecusadaFicaGravada) {
    DmRoteiro dm(conexao(), 1);
    GestaoNFe g(conexao(), sessao, dm);
    dm.evento = {true, 135, QStringLiteral("Evento registrado"), QStringLiteral("1"), {}, 0, {}};
    EXPECT_EQ(
        g.Corrigir(codigo, QStringLiteral("ONDE SE LE RUA A LEIA-SE RUA B"), QDate(2026, 12, 17)).sequencia,
        1);
    dm.evento = {true,
                 594,
                 QStringLiteral("Rejeição: O número de sequencia do evento informado é maior que o "
                                "permitido"),
                 {},
                 {},
                 0,
                 {}};
    EXPECT_THROW(g.Corrigir(codigo, QStringLiteral("SEGUNDA CORRECAO DO ENDERECO"), QDate(2026, 12, 17)),
                 Erro);
    dm.evento = {true, 135, QStringLiteral("Evento registrado"), QStringLiteral("3"), {}, 0, {}};
    EXPECT_EQ(g.Corrigir(codigo, QStringLiteral("TERCEIRA CORRECAO"), QDate(2026, 12, 17)).sequencia, 3);
    EXPECT_EQ(escalar("SELECT LIST(SEQUENCIA, ',') FROM (SELECT SEQUENCIA FROM NFE_CARTA ORDER BY SEQUENCIA)")
                  .toString(),
              "1,2,3");
    EXPECT_EQ(escalar("SELECT CORRECAO FROM NFE_CARTA WHERE SEQUENCIA = 1").toString(),
              "ONDE SE LE RUA A LEIA-SE RUA B");
}

TEST_F(GestaoNFeTest, InutilizacaoMarcaAbertaECriaAsQueFaltamNaSerieDigitada) {
    // NF-e 11 open with an item; 10 and 12 never existed. Another company's 12 is not ours.
    exec("UPDATE NFE_MASTER SET NUMERO = 11, SITUACAO = '1', SERIE = '2' WHERE CODIGO = :C",
         {{":C", codigo}});
    // Same series and a number from the range, but company 9: it must neither be voided nor stop
    // number 12 from being created for company 1.
    exec("INSERT INTO NFE_MASTER (CODIGO, NUMERO, SERIE, MODELO, FKEMPRESA, SITUACAO) VALUES (900, 12, '2', "
         "'55', 9, "
         "'1')");
    DmRoteiro dm(conexao(), 1);
    GestaoNFe g(conexao(), sessao, dm);
    EXPECT_THROW(
        g.Inutilizar(QStringLiteral("CURTA"), QStringLiteral("2"), 2026, 10, 12, QDate(2026, 12, 17)), Erro);

    // Code 563 says that the same range was already voided, so it counts as success and the rows
    // are still brought up to date.
    dm.inutilizacao = {
        true, 563, QStringLiteral("Rejeição: Já existe pedido de inutilização com a mesma faixa"), {}, {},
        0,    {}};
    ASSERT_TRUE(g.Inutilizar(QStringLiteral("QUEBRA DE SEQUÊNCIA DE NUMERAÇÃO"), QStringLiteral("2"), 2026,
                             10, 12, QDate(2026, 12, 17)));
    EXPECT_EQ(situacao(codigo), "5");
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM NFE_DETALHE WHERE FKNFE = :C", {{":C", codigo}}).toInt(), 0);
    // Leaves out the note that existed, so the rows listed are the two created for 10 and 12, with
    // state "5", the typed series and a fixed text in place of a key.
    EXPECT_EQ(
        escalar("SELECT LIST(NUMERO || '/' || SERIE || '/' || SITUACAO || '/' || CHAVE || '/' || AMBIENTE, "
                "',') FROM (SELECT * FROM NFE_MASTER WHERE FKEMPRESA = 1 AND CODIGO <> :C ORDER BY NUMERO)",
                {{":C", codigo}})
            .toString()
            .toStdString(),
        "10/2/5/CHAVE NÃO GERADA/1,12/2/5/CHAVE NÃO GERADA/1");
    EXPECT_EQ(escalar("SELECT SITUACAO FROM NFE_MASTER WHERE CODIGO = 900").toString(), "1");
}

TEST_F(GestaoNFeTest, InutilizacaoRecusaNumeroEmitidoSemEnviar) {
    // Number 11, in contingency, sits in the middle of the range below, and one such number is
    // enough to refuse all of it.
    exec("UPDATE NFE_MASTER SET NUMERO = 11, SITUACAO = '7', SERIE = '1' WHERE CODIGO = :C",
         {{":C", codigo}});
    DmRoteiro dm(conexao(), 1);
    GestaoNFe g(conexao(), sessao, dm);
    try {
        g.Inutilizar(QStringLiteral("QUEBRA DE SEQUÊNCIA DE NUMERAÇÃO"), QStringLiteral("1"), 2026, 10, 12,
                     QDate(2026, 12, 17));
        ADD_FAILURE() << "a contingency number was voided";
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(),
                  QStringLiteral("Não é possível inutilizar o número 11 já associado à uma NFe em "
                                 "contingência"));
    }
    // A transmitted note blocks its number as well, here with a range of just 11 to 11.
    exec("UPDATE NFE_MASTER SET SITUACAO = '2'");
    EXPECT_THROW(g.Inutilizar(QStringLiteral("QUEBRA DE SEQUÊNCIA DE NUMERAÇÃO"), QStringLiteral("1"), 2026,
                              11, 11, QDate(2026, 12, 17)),
                 Erro);
    // Both refusals came before any request to the authority.
    EXPECT_EQ(dm.inutilizacoes, 0);
    // Another series holds no such number.
    dm.inutilizacao = {true, 102, QStringLiteral("Inutilização de número homologado"), {}, {}, 0, {}};
    // A number is taken only within its series: 11 is used in series 1 but free in series 3, and
    // the existing note keeps its state "2".
    EXPECT_TRUE(g.Inutilizar(QStringLiteral("QUEBRA DE SEQUÊNCIA DE NUMERAÇÃO"), QStringLiteral("3"), 2026,
                             11, 11, QDate(2026, 12, 17)));
    EXPECT_EQ(situacao(codigo), "2");
}

} // namespace
