// Cancelling a stored NFC-e (the sale reversed only after the authority registered it) and voiding number
// ranges, against a fake authority.
#include "CancelamentoNFCe.h"
#include "AmostraNFe.h"
#include "OrtaNFeNotasFiscais.h"
#include "ReciboTeste.h"
#include "RecibosNFCe.h"
#include "Segredos.h"

using namespace ortaga;
using namespace ortaga::pos_fiscal;
using namespace ortaga::fiscal;
using namespace ortaga::fiscal::nfe;

namespace ortaga::test {
namespace {

class AutoridadeFalsa : public TdmNFe {
public:
    using TdmNFe::TdmNFe;
    // Each test fills these before it acts. The same object serves the whole test, so an answer
    // stays in force until it is replaced.
    RespostaSefaz evento, consulta, inutilizacao;
    // Counts events and voidings but not protocol queries, so an unchanged count means that
    // nothing was sent which could alter a document.
    int pedidos = 0;

protected:
    RespostaSefaz enviarEventos() override {
        ++pedidos;
        return daNota(evento);
    }
    RespostaSefaz consultarProtocolo() override { return daNota(consulta); }
    // An answer scripted without a key is about the loaded document.
    RespostaSefaz daNota(RespostaSefaz r) {
        // Only an empty key is filled in, which lets a test script an answer about a foreign
        // document. The count check keeps index 0 from being read when no document is loaded.
        if (r.chave.isEmpty() && OrtaNFe().NotasFiscais().Count() > 0)
            r.chave = OrtaNFe().NotasFiscais()[0].NumID();
        return r;
    }
    RespostaSefaz inutilizar(const QString&, const QString&, int, int, int, int, int) override {
        ++pedidos;
        return inutilizacao;
    }
};

// Starts each test from sale 1 of company 1: two units of product 11 for 30, one cash row, and an
// authorised NFC-e with its XML stored. The tests then look at those same places (document, sale,
// stock, cash) to tell a full reversal from none.
class CancelamentoNFCeTest : public ReciboTest {
protected:
    void SetUp() override {
        ReciboTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so this check is
        // what stops the rest from running on a half-prepared database.
        if (HasFatalFailure())
            return;
        definirArquivoChave(pastaPrograma() + QStringLiteral("/ortaga.chave"));
        exec("UPDATE VENDAS_PARAMETROS SET UF = 'SP', AMBIENTE = 1 WHERE EMPRESA = 1");
        sessao.empresa = 1;
        sessao.usuario = 3;
        // Stock is 10 before the sale and is set to 8 at the end of this method, so a reversal
        // done exactly once must bring it back to 10.
        exec("UPDATE PRODUTO SET QTD_ATUAL = 10 WHERE CODIGO = 11");
        vendaCom(1, "30");
        linha(1, 1, 11, "2", "15", "30");
        exec("INSERT INTO CAIXA (CODIGO, EMPRESA, FKVENDA, ENTRADA, SAIDA) VALUES (1, 1, 1, 30, 0)");
        // The record built from the sale is then made an authorised one by hand. The stored XML is
        // needed because cancelling refuses a document that has none.
        recibo = construir(1);
        exec("UPDATE NFCE_MASTER SET SITUACAO = 'T', XML = :X WHERE CODIGO = :C",
             {{":X", xmlNFCe()}, {":C", recibo}});
        exec("UPDATE PRODUTO SET QTD_ATUAL = 8 WHERE CODIGO = 11"); // the sale took 2
        dm = std::make_unique<AutoridadeFalsa>(conexao(), 1);
    }
    // The module was built on the fixture's connection, so it is destroyed before the base class
    // takes its environment down. The key file setting outlives the object and has to be cleared
    // as well.
    void TearDown() override {
        dm.reset();
        definirArquivoChave(QString());
        ReciboTest::TearDown();
    }
    static QString xmlNFCe() {
        TOrtaNFe nfe;
        nfe.Configuracoes().Geral().SetModeloDF(TpcnModeloDF::moNFCe);
        NotaFiscal& n = nfe.NotasFiscais().Add();
        amostra::amostraCompleta(n.NFe(), 65, 1);
        return n.GerarXML();
    }
    // Turns the outcome into text: an empty string for success, the message for an Erro. A new
    // CancelamentoNFCe is built on each call, so what carries over between calls is the database,
    // the session and the fake authority.
    QString cancelar(const char* justificativa = "Cliente desistiu da compra") {
        try {
            CancelamentoNFCe(conexao(), *dm, sessao).Cancelar(recibo, QString::fromUtf8(justificativa));
            return QString();
        } catch (const Erro& e) {
            return e.mensagem();
        }
    }
    int recibo = 0;
    std::unique_ptr<AutoridadeFalsa> dm;
};

// Pins both ends of the accepted length: 14 characters are refused, 15 and 100 pass, 101 is
// refused.
TEST_F(CancelamentoNFCeTest, JustificationsOf14To101Characters) {
    EXPECT_EQ(checarJustificativaCancelamento(QString(14, QLatin1Char('a'))),
              QStringLiteral("Justificativa de cancelamento deve ter mais de 15 caracteres!"));
    // Surrounding spaces do not count: this text has 18 characters, but the 14 left after trimming
    // decide.
    EXPECT_EQ(checarJustificativaCancelamento(QStringLiteral("  ") + QString(14, QLatin1Char('a')) +
                                              QStringLiteral("  ")),
              QStringLiteral("Justificativa de cancelamento deve ter mais de 15 caracteres!"));
    EXPECT_EQ(checarJustificativaCancelamento(QString(15, QLatin1Char('a'))), QString());
    EXPECT_EQ(checarJustificativaCancelamento(QString(100, QLatin1Char('a'))), QString());
    EXPECT_EQ(checarJustificativaCancelamento(QString(101, QLatin1Char('a'))),
              QStringLiteral("Justificativa de cancelamento deve ter no máximo 100 caracteres"));
    // The same check guards the real cancellation: these 12 characters are turned down before an
    // event goes out.
    EXPECT_EQ(cancelar("curta demais"),
              QStringLiteral("Justificativa de cancelamento deve ter mais de 15 caracteres!"));
    EXPECT_EQ(dm->pedidos, 0) << "nothing is sent";
}

TEST_F(CancelamentoNFCeTest, SaleIsReversedOnlyAfterTheAuthorityRegisteredTheCancellation) {
    // Refused: the document stays authorised and the sale untouched.
    dm->evento = {true, 573, QStringLiteral("Rejeição: Duplicidade de evento"), {}, {}, 0, {}};
    // The query still answers 100, authorised, so it gives no ground to read the refused event as
    // a cancellation already made.
    dm->consulta = {true, 100, QStringLiteral("Autorizado o uso da NF-e"), {}, {}, 0, {}};
    EXPECT_TRUE(cancelar().contains(QStringLiteral("Duplicidade de evento")));
    // All four places are checked after the refusal, since a reversal that ran too early would
    // show in one of them.
    EXPECT_EQ(cabecalho(recibo, "SITUACAO"), "T");
    EXPECT_EQ(campo(1, "SITUACAO"), "F");
    EXPECT_EQ(estoque(11), "8.000000");
    EXPECT_EQ(texto("SELECT COUNT(*) FROM CAIXA WHERE FKVENDA = 1"), "1");

    // Status 135 is the registration. From here the document and the sale both become "C", the two
    // units return to stock and the cash row is deleted.
    dm->evento = {true, 135, QStringLiteral("Evento registrado"), QStringLiteral("135260000000999"), {},
                  0,    {}};
    EXPECT_EQ(cancelar(), QString());
    EXPECT_EQ(cabecalho(recibo, "SITUACAO"), "C");
    EXPECT_EQ(campo(1, "SITUACAO"), "C");
    EXPECT_EQ(estoque(11), "10.000000");
    EXPECT_EQ(texto("SELECT COUNT(*) FROM CAIXA WHERE FKVENDA = 1"), "0") << "its cash rows are gone";

    // The scripted answer is still a success, so the refusal comes from the stored status. A
    // second reversal would have raised the stock to 12.
    EXPECT_EQ(cancelar(), QStringLiteral("NFC-e ja´foi cancelada!"));
    EXPECT_EQ(estoque(11), "10.000000") << "a second cancel returns nothing";
}

// The authority registered the cancellation but the reversal of the sale failed (here the database refuses
// it once): the document is "C" with its reversal owed, the next try finishes it without sending anything,
// and so does the next start for a document nobody tries again.
TEST_F(CancelamentoNFCeTest, AReversalCutShortIsFinishedAtTheNextTryOrAtTheNextStart) {
    // The trigger makes any update that sets the sale to "C" fail, which breaks the reversal after
    // the authority has already answered.
    exec("CREATE EXCEPTION E_TESTE_ESTORNO 'estorno interrompido'");
    exec("CREATE TRIGGER T_TESTE_ESTORNO FOR VENDAS_MASTER BEFORE UPDATE AS BEGIN IF (NEW.SITUACAO = 'C') "
         "THEN EXCEPTION E_TESTE_ESTORNO; END");
    dm->evento = {true, 135, QStringLiteral("Evento registrado"), QStringLiteral("135260000000999"), {},
                  0,    {}};
    EXPECT_TRUE(cancelar().contains(QStringLiteral("estorno interrompido")));
    // The document's new status must survive the failure of the sale's reversal. The sale, by
    // contrast, stays whole: still "F", with stock at 8.
    EXPECT_EQ(cabecalho(recibo, "SITUACAO"), "C") << "the authority holds it cancelled";
    EXPECT_EQ(cabecalho(recibo, "ESTORNO_PENDENTE"), "S");
    EXPECT_EQ(campo(1, "SITUACAO"), "F");
    EXPECT_EQ(estoque(11), "8.000000");
    // The trigger uses the exception, so it is dropped first.
    exec("DROP TRIGGER T_TESTE_ESTORNO");
    exec("DROP EXCEPTION E_TESTE_ESTORNO");

    // Taken after the first attempt, so the comparison below covers the second attempt alone.
    const int pedidos = dm->pedidos;
    EXPECT_EQ(cancelar(), QString());
    EXPECT_EQ(dm->pedidos, pedidos) << "nothing is sent again";
    EXPECT_EQ(campo(1, "SITUACAO"), "C");
    EXPECT_EQ(estoque(11), "10.000000");
    EXPECT_EQ(texto("SELECT COUNT(*) FROM CAIXA WHERE FKVENDA = 1"), "0");
    // Clearing the mark is what separates a finished cancellation from an owed one: the next call
    // reports the document as already cancelled instead of reversing again.
    EXPECT_EQ(cabecalho(recibo, "ESTORNO_PENDENTE"), "nulo");
    EXPECT_EQ(cancelar(), QStringLiteral("NFC-e ja´foi cancelada!"));
    EXPECT_EQ(estoque(11), "10.000000") << "reversed once";

    // Cut short again, then nobody tries: the next start finishes it.
    exec("UPDATE NFCE_MASTER SET ESTORNO_PENDENTE = 'S' WHERE CODIGO = :C", {{":C", recibo}});
    // Document mark, sale status and stock are put back by hand. The cash row is not restored, so
    // this part checks only status and stock.
    exec("UPDATE VENDAS_MASTER SET SITUACAO = 'F' WHERE CODIGO = 1");
    exec("UPDATE PRODUTO SET QTD_ATUAL = 8 WHERE CODIGO = 11");
    // The return value is the number of reversals finished: 1 for the marked document, then 0
    // because the mark is gone.
    EXPECT_EQ(concluirEstornosNFCe(conexao(), sessao), 1);
    EXPECT_EQ(campo(1, "SITUACAO"), "C");
    EXPECT_EQ(estoque(11), "10.000000");
    EXPECT_EQ(concluirEstornosNFCe(conexao(), sessao), 0);
}

// A cancellation answer about another key (the event's or the query's) cancels nothing here.
TEST_F(CancelamentoNFCeTest, AnswerAboutAnotherKeyCancelsNothing) {
    // A full 44-digit key of a different document. Since it is not empty, daNota passes it on
    // unchanged.
    const QString outra = QStringLiteral("35261211222333000181650010000009991000009990");
    dm->evento = {true, 135,  QStringLiteral("Evento registrado"), QStringLiteral("135260000000999"), {}, 0,
                  {},   outra};
    // Both answers carry a status that would normally confirm a cancellation, 135 for the event
    // and 101 for the query, so only the comparison of keys can stop it.
    dm->consulta = {true, 101, QStringLiteral("Cancelamento de NF-e homologado"), {}, {}, 0, {}, outra};
    const QString erro = cancelar();
    // Refused naming the other document, never with the answer's success text.
    EXPECT_TRUE(erro.contains(QStringLiteral("outra chave de acesso (") + outra)) << erro.toStdString();
    EXPECT_FALSE(erro.contains(QStringLiteral("Evento registrado"))) << erro.toStdString();
    EXPECT_EQ(cabecalho(recibo, "SITUACAO"), "T");
    EXPECT_EQ(cabecalho(recibo, "ESTORNO_PENDENTE"), "nulo");
    EXPECT_EQ(campo(1, "SITUACAO"), "F");
    EXPECT_EQ(estoque(11), "8.000000");
}

// The sale screen's checks read the sale's NFC-e through the receipts the program hands them: an authorised
// one blocks the sale's own cancel, an off-line one too (it would be sent later for a cancelled sale), a
// cancelled one nothing.
TEST_F(CancelamentoNFCeTest, TheSaleScreenSeesTheSalesNFCe) {
    // The sale object keeps working through this reader, so the reader is declared first and
    // outlives it.
    RecibosNFCe recibos(conexao());
    pos::Vendas vendas(conexao(), &recibos);
    const QString existe =
        QStringLiteral("Existe uma NFCe nº %1 emitida para esta venda!").arg(cabecalho(recibo, "NUMERO"));
    // Pairs a document status with what three separate checks must say: the warning on cancelling,
    // the warning on deleting an item, and the reason for refusing the cancel.
    struct Caso {
        const char* situacao;
        bool avisaCancelamento, avisaExclusao;
        pos::RecusaCancelamento recusa;
    };
    // The off-line row is the one where the checks differ: it warns before a cancel but not before
    // an item is deleted, and it has its own refusal reason.
    const Caso casos[] = {
        {"T", true, true, pos::RecusaCancelamento::NFCeAutorizada},
        {"O", true, false, pos::RecusaCancelamento::NFCePendente},
        {"C", false, false, pos::RecusaCancelamento::Nenhuma},
    };
    for (const Caso& c : casos) {
        exec("UPDATE NFCE_MASTER SET SITUACAO = :S WHERE CODIGO = :C",
             {{":S", QString::fromLatin1(c.situacao)}, {":C", recibo}});
        EXPECT_EQ(vendas.situacoesNFCe(1), QStringList{QString::fromLatin1(c.situacao)});
        EXPECT_EQ(vendas.GerouNFCe(1, "CANCELA VENDA", "N"), c.avisaCancelamento ? existe : QString())
            << c.situacao;
        EXPECT_EQ(vendas.GerouNFCe(1, "EXCLUIR ITEM", "N"), c.avisaExclusao ? existe : QString())
            << c.situacao;
        EXPECT_EQ(vendas.podeCancelar(1), c.recusa) << c.situacao;
    }

    exec("UPDATE NFCE_MASTER SET SITUACAO = 'T' WHERE CODIGO = :C", {{":C", recibo}});
    try {
        // The loop above asked only for opinions; this call tries the cancel itself. ADD_FAILURE
        // does not end the test, so the state checks below run either way.
        vendas.CancelaVenda(1, sessao);
        ADD_FAILURE() << "a sale with an authorised NFC-e was cancelled";
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(), pos::Vendas::mensagem(pos::RecusaCancelamento::NFCeAutorizada));
    }
    EXPECT_EQ(campo(1, "SITUACAO"), "F");
    EXPECT_EQ(estoque(11), "8.000000");
    EXPECT_EQ(texto("SELECT COUNT(*) FROM CAIXA WHERE FKVENDA = 1"), "1");
}

// Each refusal here must come from stored data alone, so the request count is compared with zero
// after the status and XML cases.
TEST_F(CancelamentoNFCeTest, PendingDocumentsAndReceivedMoneyAreRefusedBeforeSending) {
    for (const char* s : {"O", "G", "D"}) {
        exec("UPDATE NFCE_MASTER SET SITUACAO = :S WHERE CODIGO = :C",
             {{":S", QString::fromLatin1(s)}, {":C", recibo}});
        EXPECT_EQ(cancelar(), QStringLiteral("Não pode cancelar uma NFC-e pendente de autorização!")) << s;
    }
    // The status goes back to "T" so that the call gets past the status check and reaches the one
    // for the missing XML.
    exec("UPDATE NFCE_MASTER SET SITUACAO = 'T', XML = NULL WHERE CODIGO = :C", {{":C", recibo}});
    EXPECT_TRUE(cancelar().startsWith(QStringLiteral("Erro XML não encontrado")));
    EXPECT_EQ(dm->pedidos, 0);
    // The document belongs to company 1. With the session on company 2 the search must not find
    // it, whatever its status.
    sessao.empresa = 2;
    EXPECT_EQ(cancelar(), QStringLiteral("Nenhum registro encontrado!")) << "another company's document";
}

// The range n - 1 to n + 1 covers three situations at once, and each number must end up
// differently after the same accepted request.
TEST_F(CancelamentoNFCeTest, VoidingARangeKeepsTheAuthorisedNumber) {
    const QString serie = cabecalho(recibo, "SERIE");
    const int n = cabecalho(recibo, "NUMERO").toInt();
    // n - 1 saved but never authorised, with an item; n authorised; n + 1 never used.
    exec("INSERT INTO NFCE_MASTER (CODIGO, NUMERO, SERIE, SITUACAO, FKEMPRESA, XML, CHAVE) VALUES (90, :N, "
         ":S, "
         "'G', 1, 'xml', '3526')",
         {{":N", n - 1}, {":S", serie}});
    exec("INSERT INTO NFCE_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO) VALUES (91, 90, 1, 11)");
    CancelamentoNFCe c(conexao(), *dm, sessao);
    dm->inutilizacao = {true, 241, QStringLiteral("Rejeição: Um número da faixa já foi utilizado"), {}, {},
                        0,    {}};
    // The refusal surfaces as an exception, and the two existing rows, the fixture's receipt and
    // row 90, remain the only ones.
    EXPECT_THROW(c.Inutilizar(QStringLiteral("QUEBRA DE SEQUÊNCIA DE NUMERAÇÃO"), serie, 2026, n - 1, n + 1),
                 Erro);
    EXPECT_EQ(texto("SELECT COUNT(*) FROM NFCE_MASTER"), "2") << "a refusal records nothing";

    dm->inutilizacao = {true, 102, QStringLiteral("Inutilização de número homologado"), {}, {}, 0, {}};
    EXPECT_TRUE(c.Inutilizar(QStringLiteral("QUEBRA DE SEQUÊNCIA DE NUMERAÇÃO"), serie, 2026, n - 1, n + 1));
    // The unauthorised row is kept but turned into a voided one: status "I", a fixed text in place
    // of its key, and no XML. Its item rows are deleted.
    EXPECT_EQ(
        texto("SELECT SITUACAO || ' ' || CHAVE || ' ' || COALESCE(XML, 'sem xml') FROM NFCE_MASTER WHERE "
              "CODIGO = 90"),
        QString::fromUtf8("I CHAVE NÃO GERADA sem xml"));
    EXPECT_EQ(texto("SELECT COUNT(*) FROM NFCE_DETALHE WHERE FKVENDA = 90"), "0");
    EXPECT_EQ(cabecalho(recibo, "SITUACAO"), "T");
    // The number that was never used gets a new row, model 65 with a zero total, so the sequence
    // has no gap in the table.
    EXPECT_EQ(texto("SELECT SITUACAO || ' ' || MODELO || ' ' || TOTAL FROM NFCE_MASTER WHERE NUMERO = :N",
                    {{":N", n + 1}}),
              QStringLiteral("I 65 0.00"));

    // A document issued off-line holds its number: the range is refused before anything is sent.
    exec("UPDATE NFCE_MASTER SET SITUACAO = 'O' WHERE CODIGO = 90");
    // The authority is still scripted to accept, so the exception together with an unchanged count
    // shows that the stored status stopped the request.
    const int antes = dm->pedidos;
    EXPECT_THROW(c.Inutilizar(QStringLiteral("QUEBRA DE SEQUÊNCIA DE NUMERAÇÃO"), serie, 2026, n - 1, n - 1),
                 Erro);
    EXPECT_EQ(dm->pedidos, antes);
    // The range runs backwards, from n + 5 to n + 4, so no number lies in it and the three rows
    // stay as they are.
    c.InutilizaNFCe(serie, n + 5, n + 4);
    EXPECT_EQ(texto("SELECT COUNT(*) FROM NFCE_MASTER"), "3")
        << "a last number below the first records nothing";
}

} // namespace
} // namespace ortaga::test
