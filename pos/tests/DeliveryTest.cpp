// Delivery orders taken by phone and moved through their queues, and the deliverers register.
#include "VendasTeste.h"

#include "Delivery.h"
#include "Entregadores.h"

using namespace ortaga;
using namespace ortaga::pos;

namespace ortaga::test {
namespace {

// Company 1 (default customer 1) with customers 5 (mobile "11987654321") and 6 (mobile stored with
// punctuation), seller 2, user 3; the delivery fee 7,00 and the minimum order 30,00.
class DeliveryTest : public VendasTest {
protected:
    void SetUp() override {
        VendasTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so this check stops
        // the inserts from running on a half-prepared database.
        if (HasFatalFailure())
            return;
        exec("INSERT INTO VENDEDORES (CODIGO, NOME, EMPRESA, ATIVO) VALUES (2, 'ANA', 1, 'S')");
        exec("UPDATE EMPRESA SET TAXA_ENTREGA = 7, PEDIDO_MINIMO = 30");
        pessoa(1, "CONSUMIDOR FINAL", "11987654000");
        pessoa(5, "MARIA", "11987654321");
        pessoa(6, "JOSE", "(11)98888-7777");
        // Rows inserted through this context become delivery orders; the customer test reads TELA
        // and TIPO back to confirm it.
        contexto.tela = TelaDelivery;
    }
    // The address is stored in lower case on purpose: the tests expect it in capitals, which shows
    // that the conversion happens when the address is put together for display.
    void pessoa(int codigo, const char* razao, const char* celular) {
        exec(
            "INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO, "
            "COMPLEMENTO, CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO, "
            "CELULAR1) VALUES (:C, 1, 'F', '000.000.000-00', '', :R, :R2, 'rua das flores', '12', 'centro', "
            "'fundos', 1, 'campinas', 'SP', '13000000', 'S', 'N', 'N', 'N', 'N', 'N', 'S', CURRENT_DATE, :F)",
            {{":C", codigo},
             {":R", QString::fromUtf8(razao)},
             {":R2", QString::fromUtf8(razao)},
             {":F", QString::fromUtf8(celular)}});
    }
    // A delivery order of customer `cliente` in state `situacao` with one line of `valor`.
    int pedido(int codigo, const char* situacao, int cliente, const char* valor,
               const char* retirar = "False") {
        exec("INSERT INTO VENDAS_MASTER (CODIGO, SITUACAO, TIPO, FK_USUARIO, FK_VENDEDOR, FKEMPRESA, TELA, "
             "ID_CLIENTE, DATA_EMISSAO, DATA_SAIDA, SUBTOTAL, DESCONTO, ACRESCIMO, FRETE, TOTAL, "
             "RETIRAR_BALCAO) VALUES (:C, :S, 'D', 3, 2, 1, 'DELIVERY', :CL, CURRENT_DATE, CURRENT_DATE, :V, "
             "0, "
             "0, 0, :V2, :R)",
             {{":C", codigo},
              {":S", QString::fromLatin1(situacao)},
              {":CL", cliente},
              {":V", QString::fromLatin1(valor)},
              {":V2", QString::fromLatin1(valor)},
              {":R", QString::fromLatin1(retirar)}});
        // A value of "0" makes an order with no line at all, not a line worth zero. QByteArray
        // compares the characters, where two bare const char pointers would compare addresses. The
        // line code is ten times the order code, so lines of different orders never collide.
        if (QByteArray(valor) != "0")
            item(codigo * 10, codigo, 1, "1", valor);
        return codigo;
    }
    // Keeps the queue's own order, so the comparisons check the sequence of the orders as well as
    // which ones are listed.
    QList<int> codigos(FilaDelivery f) {
        QList<int> r;
        for (const PedidoDelivery& p : Delivery(conexao()).fila(f))
            r << p.codigo;
        return r;
    }
};

// The search matches digits anywhere inside the stored mobile. 987654 is found within both
// 11987654000 and 11987654321, while 54321 occurs only at the end of MARIA's number.
TEST_F(DeliveryTest, PesquisaPorFoneAchaOsDigitosEmQualquerParteSemPontuacao) {
    Delivery d(conexao());
    const auto achados = [&d](const QString& digitos) {
        QStringList nomes;
        for (const ClienteFone& c : d.PesquisaCliente(digitos))
            nomes << c.fantasia;
        return nomes;
    };
    EXPECT_EQ(achados(QStringLiteral("987654")), (QStringList{"CONSUMIDOR FINAL", "MARIA"}));
    EXPECT_EQ(achados(QStringLiteral("54321")), QStringList{"MARIA"});
    // Punctuation between the stored digits hides the customer from the digits alone.
    EXPECT_TRUE(achados(QStringLiteral("988887777")).isEmpty());
    // An empty text is contained in every number, yet it must return nobody instead of the whole
    // customer list.
    EXPECT_TRUE(achados(QString()).isEmpty());
    // Hostile text is a bound value: it matches nothing and changes no statement.
    EXPECT_TRUE(achados(QStringLiteral("1' OR '1'='1")).isEmpty());
}

TEST_F(DeliveryTest, FoneDoFormularioRapidoPrecisaDeOnzeDigitos) {
    // Ten digits, twelve digits, eleven characters with a letter among them, and nothing: both the
    // length and the digits are checked.
    for (const char* f : {"1198765432", "119876543210", "1198765432a", ""})
        EXPECT_THROW(VerificaFone(QString::fromLatin1(f)), Erro) << f;
    EXPECT_NO_THROW(VerificaFone(QStringLiteral("11987654321")));
    try {
        VerificaFone(QStringLiteral("123"));
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Número de telefone inválido!"));
    }
}

// pedidoDoCliente picks among three results in turn: the customer's own open order, the empty row
// offered by the page, or a newly inserted order. The steps build on one another, since the order
// taken over first is the one found again later.
TEST_F(DeliveryTest, ClienteAchadoTomaOPedidoAbertoOuReabreOSeuOuGanhaUmNovo) {
    Delivery d(conexao());
    const int atual = Vendas(conexao()).inserevenda(contexto); // the page's empty row, default customer
    EXPECT_EQ(d.cliente(atual, 1).rotulo(), QStringLiteral(" CLIENTE NÃO LOCALIZADO"));

    // Customer 5 has no open order yet, so the page's row changes hands from the default customer
    // and keeps its code.
    EXPECT_EQ(d.pedidoDoCliente(5, atual, contexto), atual);
    const ClienteDelivery c = d.cliente(atual, 1);
    EXPECT_EQ(c.rotulo(), QStringLiteral(" MARIA | 11987654321"));
    EXPECT_EQ(c.enderecoCompleto(), QStringLiteral(" RUA DAS FLORES, 12 | CENTRO | FUNDOS"));

    // Customer 5 again from another empty row: the open order comes back instead of a new one.
    const int outra = Vendas(conexao()).inserevenda(contexto);
    // The offered row is not used up: it stays with default customer 1 and can still be handed out
    // below.
    EXPECT_EQ(d.pedidoDoCliente(5, outra, contexto), atual);
    EXPECT_EQ(campo(outra, "ID_CLIENTE"), QStringLiteral("1"));
    // Once that order left for production the customer gets the empty row.
    exec("UPDATE VENDAS_MASTER SET SITUACAO = 'P' WHERE CODIGO = :C", {{":C", atual}});
    // Only an open order is resumed. The one in state P no longer counts as the customer's current
    // order, so the second row is taken this time.
    EXPECT_EQ(d.pedidoDoCliente(5, outra, contexto), outra);
    // And with no usable row a new order is inserted for the customer.
    const int nova = d.pedidoDoCliente(6, 0, contexto);
    // A row code of 0 means that the page has none to offer, and the insert yields a code above
    // those already used.
    EXPECT_GT(nova, outra);
    EXPECT_EQ(campo(nova, "ID_CLIENTE"), QStringLiteral("6"));
    EXPECT_EQ(campo(nova, "TELA"), QStringLiteral("DELIVERY"));
    EXPECT_EQ(campo(nova, "TIPO"), QStringLiteral("D"));
    // A new order starts with no deliverer; campo() shows the NULL column as the text nulo.
    EXPECT_EQ(campo(nova, "FK_ENTREGADOR"), QStringLiteral("nulo"));
}

// F7 on the order page: the three routes of the table of moves, and an order without items refused.
TEST_F(DeliveryTest, EnvioDoPedidoVaiParaAprovacaoOuProducaoESemItensERecusado) {
    Delivery d(conexao());
    const QDate previsao(2026, 12, 24);
    const QTime hora(18, 30);
    // Approval matters only for an order marked as encomenda: both flags lead to A, encomenda
    // alone to P, and approval alone also to P. The forecast date is passed in each case but
    // stored only for an encomenda.
    struct Caso {
        bool encomenda, aprovacao;
        const char* situacao;
        const char* data;
    } casos[] = {
        {true, true, "A", "2026-12-24"}, {true, false, "P", "2026-12-24"}, {false, true, "P", "nulo"}};
    int codigo = 100;
    for (const Caso& c : casos) {
        pedido(++codigo, "X", 5, "40");
        // The options must be stored before the order is sent, because enviarPedido receives only
        // the code, date and time and has to find the flags in the row.
        d.gravarOpcoes(codigo, {false, c.encomenda, c.aprovacao, QStringLiteral("sem cebola")});
        EXPECT_EQ(d.enviarPedido(codigo, previsao, hora), QLatin1String(c.situacao)) << codigo;
        EXPECT_EQ(campo(codigo, "SITUACAO"), QLatin1String(c.situacao));
        EXPECT_EQ(campo(codigo, "DATA_PREVISAO_ENTREGA"), QLatin1String(c.data)) << codigo;
        EXPECT_EQ(campo(codigo, "OBSERVACOES"), QStringLiteral("sem cebola"));
    }
    // No items, default customer: stays open instead of reaching the kitchen.
    pedido(200, "X", 1, "0");
    try {
        d.enviarPedido(200, previsao, hora);
        // Reached only when no exception came; without it a sent empty order would skip the catch
        // block and go unnoticed here.
        ADD_FAILURE() << "pedido sem itens enviado";
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(), PedidoSemItens);
    }
    // The refusal must leave the row as it was, not just report an error after moving it.
    EXPECT_EQ(campo(200, "SITUACAO"), QStringLiteral("X"));
}

// One order or more per queue, plus rows whose seller, user or customer no longer exists. Such
// orders must still be listed, since an order dropped from its queue would not be seen by those
// who work from it.
TEST_F(DeliveryTest, FilasMostramPedidosSemVendedorOuClienteEAprovacaoGravaAData) {
    pedido(1, "A", 5, "40");
    pedido(2, "P", 5, "40", "True");
    pedido(3, "E", 6, "40");
    pedido(4, "P", 5, "40");
    exec("UPDATE VENDAS_MASTER SET FK_VENDEDOR = 99, FK_USUARIO = 98 WHERE CODIGO = 4"); // rows gone
    pedido(5, "P", 77, "40");                                                            // customer gone
    venda(6, "P");                                                                       // counter row
    EXPECT_EQ(codigos(FilaDelivery::Aprovacao), QList<int>{1});
    // Orders 4 and 5 appear despite their missing related rows, and counter sale 6 stays out
    // although its state is also P.
    EXPECT_EQ(codigos(FilaDelivery::Producao), (QList<int>{2, 4, 5}));
    EXPECT_EQ(codigos(FilaDelivery::Entrega), QList<int>{3});

    const QList<PedidoDelivery> producao = Delivery(conexao()).fila(FilaDelivery::Producao);
    // Order 2 is collected at the counter. With false the text says so; with true the customer's
    // address is given even for a pickup.
    EXPECT_EQ(producao[0].localEntrega(false), QStringLiteral("Local da Entrega:  Retirada no balcão"));
    EXPECT_EQ(producao[0].localEntrega(true),
              QStringLiteral("Local da Entrega: RUA DAS FLORES, 12 - CENTRO - CAMPINAS - SP"));
    EXPECT_EQ(producao[0].tipoPedido(), QStringLiteral("DELIVERY"));
    // Position 1 is order 4, whose seller code 99 has no row: the name comes back empty and the
    // order is kept.
    EXPECT_EQ(producao[1].nomeVendedor, QString());

    Delivery d(conexao());
    // Approval moves the order from A to P and stores the date it is given, not the current day.
    d.aprovar(1, QDate(2026, 12, 17));
    EXPECT_EQ(campo(1, "SITUACAO"), QStringLiteral("P"));
    EXPECT_EQ(campo(1, "DATA_APROVACAO"), QStringLiteral("2026-12-17"));
    d.enviarParaEntrega(4);
    EXPECT_EQ(codigos(FilaDelivery::Entrega), (QList<int>{3, 4}));
    // Only an order in production goes out: a second terminal's late click changes nothing.
    d.enviarParaEntrega(1);
    d.enviarParaEntrega(3);
    EXPECT_EQ(campo(3, "SITUACAO"), QStringLiteral("E"));

    exec("UPDATE VENDAS_MASTER SET SITUACAO = 'F', DATA_SAIDA = '2026-12-10' WHERE CODIGO = 3");
    // The period is compared with DATA_SAIDA and includes both ends: 10 December falls outside 1
    // to 9, but inside a range that starts and ends on the 10th.
    EXPECT_EQ(d.fila(FilaDelivery::Encerrados, QDate(2026, 12, 1), QDate(2026, 12, 9)).size(), 0);
    EXPECT_EQ(d.fila(FilaDelivery::Encerrados, QDate(2026, 12, 10), QDate(2026, 12, 10)).size(), 1);
}

TEST_F(DeliveryTest, PagamentoRecusaClientePadraoEPedidoAbaixoDoMinimo) {
    Delivery d(conexao());
    // The default customer is refused even at 40, above the minimum, so that message does not
    // depend on the value. For customer 5, 25 is refused and exactly 30 passes: the minimum itself
    // is enough.
    struct Caso {
        int cliente;
        const char* valor;
        QString erro;
    } casos[] = {{1, "40", InformeCliente},
                 {5, "25", QStringLiteral("Pedido mínimo de entrega 30,00")},
                 {5, "30", QString()}};
    int codigo = 10;
    for (const Caso& c : casos) {
        pedido(++codigo, "P", c.cliente, c.valor);
        // Stays empty when nothing is thrown, which is what the accepted case expects.
        QString erro;
        try {
            d.verificarPagamento(codigo, 1);
        } catch (const Erro& e) {
            erro = e.mensagem();
        }
        EXPECT_EQ(erro, c.erro) << codigo;
    }
    exec("UPDATE EMPRESA SET PEDIDO_MINIMO = 1234.5");
    // A raw unit is a ten-thousandth, so 5000 adds 0.50 to 1234. The message groups thousands with
    // a point and keeps two decimals.
    EXPECT_EQ(mensagemPedidoMinimo(Currency::fromInt(1234) + Currency::fromRaw(5000)),
              QStringLiteral("Pedido mínimo de entrega 1.234,50"));
}

// The fee belongs to the order that is delivered, whatever the delivery queue holds.
TEST_F(DeliveryTest, TaxaDeEntregaSoNoPedidoEntregue) {
    // Order 1 is a pickup still in production while order 2 sits in the delivery queue. Closing
    // order 1 must not pick up a fee because of order 2.
    pedido(1, "P", 5, "40", "True");
    pedido(2, "E", 5, "40");
    Vendas v(conexao());
    // Both calls pass the same fee of 7, so the difference comes from the orders: order 1 stays at
    // 40.00 and order 2 becomes 40 + 7 = 47.00.
    v.prepararFechamento(1, TelaDelivery, QStringLiteral("7"));
    EXPECT_EQ(campo(1, "FRETE"), QStringLiteral("0.00"));
    EXPECT_EQ(campo(1, "TOTAL"), QStringLiteral("40.00"));
    v.prepararFechamento(2, TelaDelivery, QStringLiteral("7"));
    EXPECT_EQ(campo(2, "FRETE"), QStringLiteral("7.00"));
    EXPECT_EQ(campo(2, "TOTAL"), QStringLiteral("47.00"));
}

// Quantities take a decimal comma but no thousands separator: 1234.125 becomes 1234,125. Only
// zeros after the decimal mark may go, so 10 stays 10.
TEST_F(DeliveryTest, QuantidadeComVirgulaSemZerosSobrando) {
    const std::pair<const char*, const char*> casos[] = {
        {"2", "2"}, {"1.25", "1,25"}, {"0.5", "0,5"}, {"1234.125", "1234,125"}, {"10", "10"}};
    for (const auto& [q, t] : casos)
        EXPECT_EQ(textoQuantidade(*Currency::parse(QLatin1String(q))), QLatin1String(t)) << q;
}

TEST_F(DeliveryTest, EntregadorRecusaNomeVazioGuardaEmMaiusculasENuncaEExcluido) {
    CadastroEntregadores cadastro(conexao(), sessao);
    Registro novo = cadastro.novo();
    EXPECT_EQ(novo.value("CODIGO").toInt(), 1);
    // Blanks alone count as an empty name. The error carries the column name as well as the
    // message, so a form can tell which field it concerns.
    novo.definir("NOME", QStringLiteral("   "));
    try {
        cadastro.gravar(novo, {});
        ADD_FAILURE() << "nome vazio gravado";
    } catch (const ErroCampo& e) {
        EXPECT_EQ(e.campo(), QStringLiteral("NOME"));
        EXPECT_EQ(e.mensagem(), QStringLiteral("Digite o Nome!"));
    }
    // The accent checks that capitals are made beyond plain ASCII, and the apostrophe that the
    // name reaches the database intact.
    novo.definir("NOME", QStringLiteral("zé d'ávila"));
    cadastro.gravar(novo, {});
    EXPECT_EQ(texto("SELECT NOME FROM ENTREGADOR WHERE CODIGO = 1"), QStringLiteral("ZÉ D'ÁVILA"));
    EXPECT_EQ(cadastro.novo().value("CODIGO").toInt(), 2);
    // No order refers to deliverer 1 at this point, so the refusal is not about being in use: the
    // register does not delete.
    EXPECT_THROW(cadastro.excluir(1), Erro);

    Delivery d(conexao());
    pedido(3, "P", 5, "40");
    // The arguments are the order, then the deliverer. The queue must afterwards show the
    // deliverer's name, read from the register through the stored code.
    d.atribuirEntregador(3, 1);
    ASSERT_EQ(d.fila(FilaDelivery::Producao).size(), 1);
    EXPECT_EQ(d.fila(FilaDelivery::Producao).first().nomeEntregador, QStringLiteral("ZÉ D'ÁVILA"));
}

} // namespace
} // namespace ortaga::test
