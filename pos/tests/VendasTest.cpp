/*
 * Runs the sale operations against a test database, from opening a row through totals and
 * finishing to cancelling, and then checks the terminal's configuration and warnings. Most tests
 * insert rows with SQL or fixture helpers, call one operation and compare the stored columns as
 * text, so the number of decimal places counts too. The context passed to the operations holds the
 * user, screen and register role; tests alter it between calls, so the order of statements inside
 * a test matters.
 */
#include "ConfiguracaoPDV.h"
#include "ConfiguracaoPDVLinha.h"
#include "PosTesteComum.h"
#include "VendasTeste.h"

#include <QDate>

using namespace ortaga;
using namespace ortaga::pos;

namespace ortaga::test {
namespace {

TEST(TotaisVendaTest, TotalEPercentuaisSobreOSubtotal) {
    struct Caso {
        const char *subtotal, *desconto, *acrescimo, *frete, *total, *percentual, *percentualAcrescimo;
    };
    // The first row gives 200 - 10 + 5 + 7 = 202, with 10/200 = 5% and 5/200 = 2.5%. Freight
    // enters the total but neither percentage. In the third row 2/3 is 66.666..., which rounds up
    // to 66.67.
    const Caso casos[] = {
        {"200", "10", "5", "7", "202.00", "5.00", "2.50"},
        // a third of a percent is kept at the column's two places
        {"300", "1", "0", "0", "299.00", "0.33", "0.00"},
        {"3", "2", "0", "0", "1.00", "66.67", "0.00"},
        // no subtotal: no percentage (and no division by zero)
        {"0", "0", "0", "5", "5.00", "0.00", "0.00"},
    };
    for (const Caso& c : casos) {
        const TotaisVenda t = calcularTotais(m(c.subtotal), m(c.desconto), m(c.acrescimo), m(c.frete));
        EXPECT_EQ(t.total.toString(), c.total) << c.subtotal;
        EXPECT_EQ(t.percentual.toString(), c.percentual) << c.subtotal;
        EXPECT_EQ(t.percentualAcrescimo.toString(), c.percentualAcrescimo) << c.subtotal;
    }
}

TEST_F(VendasTest, NovaVendaNasceAbertaComOsValoresDeAbertura) {
    struct Caso {
        const char* nome;
        int usuario;
        const char* tela;
        bool caixa;
        const char* tipo;
        const char* vendedor;
    };
    // On the PDV screen the type depends on the register flag, V with it and P without. The table
    // and delivery screens give R and D. User 3 falls back to seller 2, while user 4 brings seller
    // 9.
    const Caso casos[] = {
        {"caixa no balcão, vendedor padrão", 3, "PDV", true, "V", "2"},
        {"pré-venda no balcão", 3, "PDV", false, "P", "2"},
        {"usuário com vendedor próprio", 4, "PDV", true, "V", "9"},
        {"mesa", 3, "RESTAURANTE", true, "R", "2"},
        {"entrega", 3, "DELIVERY", true, "D", "2"},
    };
    Vendas vendas(conexao());
    for (const Caso& c : casos) {
        // The context outlives the loop, so the sale inserted after it is made with the last
        // case's values: user 3 on the delivery screen.
        contexto.usuario = c.usuario;
        contexto.tela = QString::fromLatin1(c.tela);
        contexto.terminalCaixa = c.caixa;
        const int codigo = vendas.inserevenda(contexto);
        EXPECT_EQ(campo(codigo, "TIPO"), c.tipo) << c.nome;
        EXPECT_EQ(campo(codigo, "FK_VENDEDOR"), c.vendedor) << c.nome;
        EXPECT_EQ(campo(codigo, "SITUACAO") + campo(codigo, "TELA"), QStringLiteral("X") + c.tela) << c.nome;
    }
    const int codigo = vendas.inserevenda(contexto);
    EXPECT_EQ(campo(codigo, "FK_TABELA"), "1");
    EXPECT_EQ(campo(codigo, "TIPO_DESCONTO"), "D");
    EXPECT_EQ(campo(codigo, "CPF_NOTA"), "");
    EXPECT_EQ(campo(codigo, "ID_CLIENTE"), "1");
    EXPECT_EQ(campo(codigo, "TOTAL") + "|" + campo(codigo, "SUBTOTAL") + "|" + campo(codigo, "DESCONTO"),
              "0.00|0.00|0.00");
    EXPECT_EQ(campo(codigo, "FK_CAIXA") + "|" + campo(codigo, "LOTE"), "7|12");
    EXPECT_EQ(campo(codigo, "DATA_EMISSAO"), QDate::currentDate().toString(Qt::ISODate));
    // A null column reads as "nulo" here, unlike CPF_NOTA above, which must hold an empty string.
    // These must stay null until a later step fills them.
    for (const char* nula :
         {"NECF", "FKORCAMENTO", "FK_OS", "PEDIDO", "FLAG_NFCE", "GERA_FINANCEIRO", "FK_MESA"})
        EXPECT_EQ(campo(codigo, nula), "nulo") << nula;
    // Five sales from the loop and one after it: the keys run from 1 without gaps.
    EXPECT_EQ(codigo, 6) << "chaves seguidas";
}

TEST_F(VendasTest, VendaExisteReabreALinhaAbertaDoUsuarioNoModo) {
    // Sales 5 and 7 both fit the user and the screen, and the higher number is expected. The next
    // three each miss on one point: user, situation or screen.
    venda(5);
    venda(7);
    venda(8, "X", 4); // another user
    venda(9, "F");    // finished
    venda(10, "X", 3, "DELIVERY");
    Vendas vendas(conexao());
    EXPECT_EQ(vendas.BuscaNumeroVenda(contexto), 7);
    EXPECT_EQ(vendas.VendaExiste(contexto), 7);
    // Reopening also stamps the current register, batch and date on the sale found. Sale 5 keeps a
    // null register, which shows that the other open sale is not touched.
    EXPECT_EQ(campo(7, "FK_CAIXA") + "|" + campo(7, "LOTE") + "|" + campo(7, "DATA_EMISSAO"),
              "7|12|" + QDate::currentDate().toString(Qt::ISODate));
    EXPECT_EQ(campo(5, "FK_CAIXA"), "nulo");
    EXPECT_EQ(vendas.AbreVenda(7, "PDV").codigo, 7);
    // The sale must belong to the screen that asks; otherwise the result has code 0 and no
    // exception is thrown.
    EXPECT_EQ(vendas.AbreVenda(7, "DELIVERY").codigo, 0);
    contexto.tela = TelaRestaurante;
    // No restaurant sale is open, so one is inserted with the key after the highest, 10 + 1.
    EXPECT_EQ(vendas.VendaExiste(contexto), 11) << "modo sem linha aberta ganha uma nova";
    contexto.mesa = 4;
    // Sale 11 is open on this screen but was made without table 4, so it does not match. This
    // search reports 0 where VendaExiste would insert a sale.
    EXPECT_EQ(vendas.BuscaNumeroVenda(contexto), 0) << "a mesa escolhida restringe a busca";
}

TEST_F(VendasTest, TotaisRecalculadosDasLinhas) {
    venda(20);
    exec("UPDATE VENDAS_MASTER SET DESCONTO = 10, ACRESCIMO = 5, FRETE = 7 WHERE CODIGO = 20");
    // The last argument is the amount of the whole line, not a unit price: 150 + 50 gives the
    // subtotal 200, whatever the quantities are.
    item(1, 20, 1, "1", "150");
    item(2, 20, 4, "2", "50");
    Vendas vendas(conexao());
    // The discount, surcharge and freight are taken from the stored row; the lines supply only the
    // subtotal, and both percentages are worked out again from it.
    vendas.CalculaTotalVenda(20);
    EXPECT_EQ(campo(20, "SUBTOTAL") + " " + campo(20, "TOTAL") + " " + campo(20, "PERCENTUAL") + " " +
                  campo(20, "PERCENTUAL_ACRESCIMO"),
              "200.00 202.00 5.00 2.50");

    // Without lines the amounts go; the discount of a sale brought from a service order stays.
    struct Caso {
        const char* nome;
        const char* coluna;
        const char* descontoFinal;
    };
    // A link to a service order or to a quote is enough to keep the discount and its percentage.
    // The surcharge is cleared in all three cases, and the total is 0.00 even where a discount of
    // 10 stays, not -10.
    const Caso casos[] = {{"venda comum", nullptr, "0.00 0.00"},
                          {"de ordem de serviço", "FK_OS", "10.00 5.00"},
                          {"de orçamento", "FKORCAMENTO", "10.00 5.00"}};
    int codigo = 30;
    for (const Caso& c : casos) {
        venda(++codigo);
        exec("UPDATE VENDAS_MASTER SET SUBTOTAL = 200, DESCONTO = 10, PERCENTUAL = 5, ACRESCIMO = 4, TOTAL = "
             "194 "
             "WHERE CODIGO = :C",
             {{":C", codigo}});
        // A column name cannot be a bound parameter, so it is put into the text, and the sale's
        // number is still bound. The common sale keeps both links null.
        if (c.coluna)
            exec(QStringLiteral("UPDATE VENDAS_MASTER SET %1 = 3 WHERE CODIGO = :C")
                     .arg(QLatin1String(c.coluna)),
                 {{":C", codigo}});
        vendas.CalculaTotalVenda(codigo);
        EXPECT_EQ(campo(codigo, "SUBTOTAL") + " " + campo(codigo, "TOTAL") + " " + campo(codigo, "ACRESCIMO"),
                  "0.00 0.00 0.00")
            << c.nome;
        EXPECT_EQ(campo(codigo, "DESCONTO") + " " + campo(codigo, "PERCENTUAL"), c.descontoFinal) << c.nome;
    }
}

TEST_F(VendasTest, FinalizarFechaSoAVendaPagaEAbreAProxima) {
    venda(5);
    venda(7);
    Vendas vendas(conexao());
    // The return value is the sale the screen goes on with: 7 is already open, so it is handed
    // back instead of a new one.
    EXPECT_EQ(vendas.FinalizaVenda(5, contexto), 7);
    EXPECT_EQ(campo(5, "SITUACAO") + campo(7, "SITUACAO"), "FX")
        << "a outra venda aberta não é fechada sem pagar";
    EXPECT_EQ(campo(5, "FK_CAIXA") + "|" + campo(5, "LOTE"), "7|12");
    // Closing 7 leaves no open sale for this context, so a new one is inserted with key 8.
    EXPECT_EQ(vendas.FinalizaVenda(7, contexto), 8) << "sem venda aberta, uma nova";

    // A pre-sale terminal leaves the row open for the pre-sale step.
    contexto.terminalCaixa = false;
    vendas.FinalizaVenda(8, contexto);
    EXPECT_EQ(campo(8, "SITUACAO"), "X");
    // It is this call that moves sale 8 from X to G; the one before left its situation alone.
    vendas.FecharPrevenda(8, contexto);
    EXPECT_EQ(campo(8, "SITUACAO"), "G");
}

TEST_F(VendasTest, PedidoDeEntregaDoClienteEKitSemComponentes) {
    contexto.tela = TelaDelivery;
    Vendas vendas(conexao());
    const int novo = vendas.ReabrirPedido(15, contexto);
    EXPECT_EQ(campo(novo, "ID_CLIENTE") + campo(novo, "TIPO"), "15D") << "cliente sem pedido aberto ganha um";
    // The second call finds the order made by the first, so a customer does not collect
    // duplicates.
    EXPECT_EQ(vendas.ReabrirPedido(15, contexto), novo);
    venda(90);
    exec("UPDATE VENDAS_MASTER SET ID_CLIENTE = 16 WHERE CODIGO = 90");
    // Sale 90 is open for customer 16 but not on the delivery screen. The answer is 0: the sale is
    // not taken over, and no second order is opened beside it.
    EXPECT_EQ(vendas.ReabrirPedido(16, contexto), 0)
        << "pedido aberto de outro modo não vira a venda da tela";

    // Product 3 is a kit that has components, so it passes.
    EXPECT_NO_THROW(vendas.ValidaComboFiscal(3));
    // Product 5 becomes a composed product without any component row, which is the state that must
    // be refused.
    exec("UPDATE PRODUTO SET COMPOSICAO = 'S' WHERE CODIGO = 5");
    try {
        vendas.ValidaComboFiscal(5);
        FAIL() << "kit sem componentes";
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(), "Adicione itens na composição do produto para venda!");
    }
}

TEST_F(VendasTest, CancelarDevolveOEstoqueMenosDasLinhasDeOrdemDeServico) {
    venda(40, "F");
    exec("INSERT INTO PRODUTO_GRADE (CODIGO, FK_PRODUTO, DESCRICAO, QTD, PRECO) VALUES (1, 1, 'P', 3, 0)");
    // What the sale took: 2 of product 1 (variant 1), one kit (2 of product 4), 1 of product 5 from an order.
    exec("UPDATE PRODUTO SET QTD_ATUAL = 8 WHERE CODIGO = 1");
    // Product 4 is the component of the kit, product 3. Selling one kit took two of it, so 10 went
    // down to 8.
    exec("UPDATE PRODUTO SET QTD_ATUAL = 8 WHERE CODIGO = 4");
    exec("UPDATE PRODUTO SET QTD_ATUAL = 9 WHERE CODIGO = 5");
    exec("UPDATE PRODUTO_GRADE SET QTD = 1");
    // The last two arguments are the service order mark and the variant. Only the third line
    // carries the mark S.
    item(1, 40, 1, "2", "20", "N", 1);
    item(2, 40, 3, "1", "30");
    item(3, 40, 5, "1", "15", "S");
    exec("INSERT INTO CAIXA (CODIGO, EMPRESA, FKVENDA, ENTRADA, SAIDA) VALUES (1, 1, 40, 65, 0)");
    exec("INSERT INTO CRECEBER (CODIGO, FKEMPRESA, VALOR, VRECEBIDO, FK_VENDA) VALUES (1, 1, 65, 0, 40)");
    exec("INSERT INTO CONTAS_MOVIMENTO (CODIGO, FKVENDA, ENTRADA) VALUES (1, 40, 65)");

    // Product 1 goes from 8 back to 10 and its variant from 1 to 3. One kit returns 1 x 2 of
    // product 4, again 8 to 10, while the kit's own stock stays 0. Product 5 stays at 9, because
    // its line came from a service order.
    Vendas(conexao()).CancelaVenda(40, sessao);
    EXPECT_EQ(campo(40, "SITUACAO"), "C");
    EXPECT_EQ(estoque(1) + " " + estoque(3) + " " + estoque(4) + " " + estoque(5),
              "10.000000 0.000000 10.000000 9.000000")
        << "o kit volta pelos componentes, a linha da ordem de serviço não volta";
    EXPECT_EQ(texto("SELECT QTD || '' FROM PRODUTO_GRADE"), "3.000");
    // Counts cannot be negative, so a sum of 0 proves that the three tables are each empty.
    EXPECT_EQ(
        escalar("SELECT (SELECT COUNT(*) FROM CAIXA) + (SELECT COUNT(*) FROM CRECEBER) + (SELECT COUNT(*) "
                "FROM CONTAS_MOVIMENTO) FROM RDB$DATABASE")
            .toInt(),
        0);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM VENDAS_DETALHE WHERE FKVENDA = 40").toInt(), 3)
        << "as linhas ficam";
}

// The register movements are this folder's, the rest of the sale's money the finance service's: both go in
// one transaction, and a failure in the second half leaves the first.
TEST_F(VendasTest, EstornoDoFinanceiroLevaOsMovimentosDoCaixaJuntoOuNada) {
    // Sale 41 is the control: its rows must still be there after sale 40 is reversed.
    for (int v : {40, 41}) {
        venda(v, "F");
        exec("INSERT INTO CAIXA (CODIGO, EMPRESA, FKVENDA, ENTRADA, SAIDA) VALUES (:V, 1, :V2, 65, 0)",
             {{":V", v}, {":V2", v}});
        exec("INSERT INTO CONTAS_MOVIMENTO (CODIGO, FKVENDA, ENTRADA) VALUES (:V, :V2, 65)",
             {{":V", v}, {":V2", v}});
    }
    // Gives the register rows and the account rows of one sale as a pair, such as "1 1".
    const auto linhas = [&](int v) {
        return escalar(
                   "SELECT (SELECT COUNT(*) FROM CAIXA WHERE FKVENDA = :V) || ' ' || (SELECT COUNT(*) FROM "
                   "CONTAS_MOVIMENTO WHERE FKVENDA = :V2) FROM RDB$DATABASE",
                   {{":V", v}, {":V2", v}})
            .toString();
    };
    exec("CREATE EXCEPTION E_TESTE 'falha de teste'");
    // The trigger makes every delete on CAIXA fail, which breaks the reversal partway.
    exec("CREATE TRIGGER T_FALHA FOR CAIXA ACTIVE BEFORE DELETE POSITION 0 AS BEGIN EXCEPTION E_TESTE; END");
    EXPECT_THROW(Vendas(conexao()).estornarFinanceiro(40), Erro);
    // Both rows must be there, so whatever was deleted before the failure has been rolled back
    // with it.
    EXPECT_EQ(linhas(40), "1 1");
    // Without this the second attempt would fail in the same way. Run again on the same sale, it
    // must now remove both rows.
    exec("DROP TRIGGER T_FALHA");
    Vendas(conexao()).estornarFinanceiro(40);
    EXPECT_EQ(linhas(40), "0 0");
    EXPECT_EQ(linhas(41), "1 1");
}

TEST_F(VendasTest, CancelamentoRecusadoNaoMexeEmNada) {
    criarNFCe();
    struct Caso {
        const char* nome;
        const char* situacaoNfce; // nullptr: no receipt
        const char* recebido;
        bool cancela;
    };
    // A sale can be cancelled when its receipt is itself cancelled or absent, and nothing has been
    // received on its instalment. The receipt cases all have 0 received, so that only the receipt
    // decides them.
    const Caso casos[] = {
        {"NFCe autorizada", "T", "0", false},
        {"NFCe cancelada", "C", "0", true},
        // Still to be sent: it would be authorised later for a cancelled sale.
        {"NFCe fora de linha", "O", "0", false},
        {"NFCe gravada", "G", "0", false},
        {"NFCe em duplicidade", "D", "0", false},
        {"parcela já recebida", nullptr, "10", false},
        {"parcela em aberto", nullptr, "0", true},
    };
    int codigo = 50;
    for (const Caso& c : casos) {
        venda(++codigo, "F");
        // Set again for each case, because an accepted cancellation of the one unit raises the
        // shared product's stock to 10.
        exec("UPDATE PRODUTO SET QTD_ATUAL = 9 WHERE CODIGO = 1");
        item(codigo, codigo, 1, "1", "10");
        if (c.situacaoNfce)
            exec("INSERT INTO NFCE_MASTER (CODIGO, NUMERO, FK_VENDA, SITUACAO) VALUES (:C, 77, :C2, :S)",
                 {{":C", codigo}, {":C2", codigo}, {":S", QString::fromLatin1(c.situacaoNfce)}});
        exec("INSERT INTO CRECEBER (CODIGO, FKEMPRESA, VALOR, VRECEBIDO, FK_VENDA) VALUES (:C, 1, 10, :R, "
             ":C2)",
             {{":C", codigo}, {":R", QString::fromLatin1(c.recebido)}, {":C2", codigo}});
        // Declared before the sales object that is given its address, so it is destroyed after it.
        RecibosDoTeste recibos(conexao());
        Vendas vendas(conexao(), &recibos);
        if (c.cancela) {
            EXPECT_NO_THROW(vendas.CancelaVenda(codigo, sessao)) << c.nome;
        } else {
            EXPECT_THROW(vendas.CancelaVenda(codigo, sessao), Erro) << c.nome;
        }
        // A refusal must leave all three as they were: situation F, stock 9 and the receivable
        // still stored. An accepted cancellation changes them together.
        EXPECT_EQ(campo(codigo, "SITUACAO"), c.cancela ? "C" : "F") << c.nome;
        EXPECT_EQ(estoque(1), c.cancela ? "10.000000" : "9.000000") << c.nome;
        EXPECT_EQ(escalar("SELECT COUNT(*) FROM CRECEBER WHERE FK_VENDA = :V", {{":V", codigo}}).toInt(),
                  c.cancela ? 0 : 1)
            << c.nome;
    }
    // A missing sale is answered with a reason of its own and does not throw; the static function
    // turns the reason into text for the operator.
    EXPECT_EQ(Vendas::mensagem(Vendas(conexao()).podeCancelar(999)), "Venda não encontrada!");
    EXPECT_TRUE(Vendas::mensagem(RecusaCancelamento::NFCePendente).contains("pendente de autorização"));
}

TEST_F(VendasTest, ReciboFiscalEExigenciaDeSupervisor) {
    criarNFCe();
    venda(60, "F");
    venda(61);
    // Sale 60 has an offline receipt and sale 61 has none; the checks below rest on that
    // difference.
    exec("INSERT INTO NFCE_MASTER (CODIGO, NUMERO, FK_VENDA, SITUACAO) VALUES (1, 123, 60, 'O')");
    EXPECT_EQ(Vendas(conexao()).GerouNFCe(60, "CANCELA VENDA", "N"), "")
        << "a program without the fiscal side hands no receipts";
    RecibosDoTeste recibos(conexao());
    Vendas vendas(conexao(), &recibos);
    // The same offline receipt blocks the cancelling of the sale but not the removal of an item,
    // so the operation's name takes part in the decision.
    EXPECT_EQ(vendas.GerouNFCe(60, "CANCELA VENDA", "N"), "Existe uma NFCe nº 123 emitida para esta venda!");
    EXPECT_EQ(vendas.GerouNFCe(60, "EXCLUIR ITEM", "N"), "")
        << "fora de linha não bloqueia a exclusão de item";
    EXPECT_EQ(vendas.GerouNFCe(60, "CANCELA VENDA", "S"), "") << "só numa instalação de NFC-e";
    EXPECT_EQ(vendas.GerouNFCe(61, "CANCELA VENDA", "N"), "");

    struct Caso {
        int venda;
        const char* excluiPdv;
        bool exige;
    };
    // Either reason is enough by itself. Sale 60 needs the supervisor because of its receipt, even
    // when the setting is N or empty; sale 61 needs one only when the setting is S.
    for (const Caso& c : {Caso{60, "N", true}, Caso{60, "", true}, Caso{61, "N", false}, Caso{61, "S", true}})
        EXPECT_EQ(vendas.cancelamentoExigeSupervisor(c.venda, QString::fromLatin1(c.excluiPdv)), c.exige)
            << c.venda << " " << c.excluiPdv;
}

} // namespace
} // namespace ortaga::test

namespace ortaga::test {
namespace {

TEST(AvisosPDVTest, ContingenciaSoDepoisDeTresDias) {
    const QDate hoje(2026, 12, 17);
    // The limit is exclusive: exactly three days gives no warning and four days does.
    EXPECT_EQ(pos::avisoContingencia(false, hoje.addDays(-3), hoje), "");
    // A null date means there is no pending receipt to count from.
    EXPECT_EQ(pos::avisoContingencia(false, QDate(), hoje), "");
    // The number shown is one less than the days elapsed: 4 days read as more than 3, and 10 days
    // below as more than 9.
    EXPECT_EQ(pos::avisoContingencia(false, hoje.addDays(-4), hoje),
              "ATENÇÂO!  Existem NFCe pendentes em contingência à mais de 3 dias. O prazo máximo para "
              "autorizar é de "
              "até 24 horas após sua emissão");
    // The test environment notice comes first in the same string, and the run of spaces between
    // the two sentences is part of the expected text.
    EXPECT_TRUE(
        pos::avisoContingencia(true, hoje.addDays(-10), hoje)
            .startsWith(
                "ATENÇÂO! Este terminal está em AMBIENTE DE HOMOLOGAÇÃO        Existem NFCe pendentes "
                "em contingência à mais de 9 dias."));
}

TEST(AvisosPDVTest, AvisosDaEmpresaNaOrdem) {
    struct Caso {
        const char* nome;
        QVariantMap empresa, parametros;
        QStringList avisos;
    };
    const QVariantMap completa{{"CRT", 1}, {"IE", "123"}};
    // The certificate path is blank but a serial number is present, and one of the two is enough
    // to avoid the certificate warning.
    const QVariantMap nfce{{"TIPO_APLICATIVO", "N"},
                           {"CAMINHO_CERTIFICADO", " "},
                           {"NUMEROSERIECERTFICADO", "AB"},
                           {"IDTOKEN", "1"},
                           {"TOKEN", "X"}};
    // The lists are compared in order, so the sequence of the warnings is fixed as well. A null
    // value and a text of only spaces both count as not configured. With type S the certificate
    // and the token are not asked for, though both are absent.
    const Caso casos[] = {
        {"tudo configurado", completa, nfce, {}},
        {"sem nada na NFC-e",
         {{"CRT", QVariant()}, {"IE", " "}},
         {{"TIPO_APLICATIVO", "N"}, {"IDTOKEN", "1"}, {"TOKEN", QVariant()}},
         {"Empresa não possui certificado digital cadastrado!",
          "Regime tributário da Empresa não configurado!", "Inscrição estadual da Empresa não configurado!",
          "Token/CSC da Empresa não cadastrado!"}},
        {"SAT não pede certificado nem token", completa, {{"TIPO_APLICATIVO", "S"}}, {}},
    };
    for (const Caso& c : casos) {
        pos::ConfiguracaoPDV cfg;
        cfg.empresa = pos::EmpresaPDV::daLinha(c.empresa);
        cfg.parametros = pos::ParametrosPDV::daLinha(c.parametros);
        EXPECT_EQ(pos::avisosEmpresa(cfg), c.avisos) << c.nome;
    }
}

TEST_F(VendasTest, ContadorFiscalEContingencia) {
    exec("INSERT INTO VENDAS_TERMINAIS (NOME, IP, SERIE, NUMERACAO_INICIAL, EH_CAIXA) VALUES ('CAIXA1', "
         "'10.0.0.2', '2', 50, 'S')");
    pos::ConfiguracaoPDV cfg = pos::carregarConfiguracao(conexao(), 1, "CAIXA1");
    ASSERT_TRUE(cfg.terminalCadastrado());
    EXPECT_TRUE(cfg.terminalCaixa());
    EXPECT_EQ(cfg.terminal.nome, "CAIXA1");
    EXPECT_EQ(cfg.terminal.serie, "2");
    EXPECT_EQ(cfg.terminal.numeracaoInicial, 50);
    // An unknown terminal does not throw; it gives a configuration marked as not registered, which
    // the caller has to test.
    EXPECT_FALSE(pos::carregarConfiguracao(conexao(), 1, "OUTRO").terminalCadastrado());
    // The number shown is the one passed in, 71, not the terminal's initial number 50; the series
    // comes from the terminal's row.
    EXPECT_EQ(pos::painelFiscal(cfg, 71), "NFCe nº 71  Série: 2  SEFAZ-");
}

// The terminal's row read at the start (outside any transaction) is the same whole row a transaction reads:
// every column by its name, a column added later among them.
TEST_F(VendasTest, TerminalLidoForaEDentroDeTransacaoEhAMesmaLinha) {
    // Added after the table was created, so only a reader that takes whatever columns the row has
    // will return it.
    exec("ALTER TABLE VENDAS_TERMINAIS ADD COLUNA_NOVA VARCHAR(10)");
    exec("INSERT INTO VENDAS_TERMINAIS (NOME, IP, SERIE, NUMERACAO_INICIAL, EH_CAIXA, COLUNAS, COLUNA_NOVA) "
         "VALUES ('CAIXA1', '10.0.0.2', '2', 50, 'S', 48, 'nova')");
    // The second name has no row: a missing terminal must also read the same both ways.
    for (const char* nome : {"CAIXA1", "OUTRO"}) {
        const pos::TerminalPDV fora = pos::carregarTerminal(conexao(), nome);
        const QVariantMap linhaFora = pos::linhaTerminal(conexao(), nome);
        // Declared outside the block so that the values can be compared once the transaction has
        // ended.
        pos::TerminalPDV dentro;
        QVariantMap linhaDentro;
        {
            Transacao t(conexao());
            dentro = pos::carregarTerminal(conexao(), nome);
            linhaDentro = pos::linhaTerminal(conexao(), nome);
            t.commit();
        }
        EXPECT_EQ(linhaFora, linhaDentro) << nome;
        EXPECT_EQ(fora.cadastrado, dentro.cadastrado) << nome;
    }
    const pos::TerminalPDV t = pos::carregarTerminal(conexao(), "CAIXA1");
    const QVariantMap linha = pos::linhaTerminal(conexao(), "CAIXA1");
    EXPECT_EQ(linha.value("COLUNA_NOVA").toString(), "nova");
    EXPECT_EQ(linha.value("IP").toString(), "10.0.0.2");
    EXPECT_EQ(t.colunas, 48);
    EXPECT_TRUE(t.caixa);
    // Compares the number of values read with the table's columns in the system catalogue, so a
    // column left out fails here without being named.
    EXPECT_EQ(linha.size(), escalar("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                                    "'VENDAS_TERMINAIS'")
                                .toInt());
    // A row changed meanwhile is read as it now is.
    exec("UPDATE VENDAS_TERMINAIS SET SERIE = '3' WHERE NOME = 'CAIXA1'");
    // Each call must go to the table again; a copy kept from the earlier reads would still say 2.
    EXPECT_EQ(pos::carregarTerminal(conexao(), "CAIXA1").serie, "3");
}

} // namespace
} // namespace ortaga::test
