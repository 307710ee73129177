/*
 * Runs the uniform-order service against a test database and checks what it leaves behind in
 * stock, totals, states and lists. The fixture seeds company 1, its products and one customer,
 * builds the service on the test connection and asks it for a new order `p`. Tests change `p` and
 * its lines through the service, then compare the fields it updates with values read back by SQL.
 * Stock is the state that links the steps: each expected figure follows from the 20 shirts and 10
 * shorts of the seed and from the calls made before it in the same test.
 */
#include "Uniformes.h"
#include "CatalogoTeste.h"
#include "Erro.h"
#include "OSTesteComum.h"

#include <gtest/gtest.h>

#include <ostream>

QT_BEGIN_NAMESPACE
QT_END_NAMESPACE

namespace ortaga::test {
namespace {

using os::PecaUniforme;
using os::PedidoUniforme;
using os::Uniformes;

// Company 1: shirt 1 (45,00, stock 20), shorts 2 (30,00, stock 10), a kit 3 of two shirts, a service 4
// (screen printing); customer 9.
class UniformesTest : public CatalogoTest {
protected:
    void SetUp() override {
        CatalogoTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the inserts below would still run on a fixture that was not set up.
        if (HasFatalFailure())
            return;
        inserirEmpresa(1, "SP");
        inserirProduto(1, "DESCRICAO, PR_VENDA, QTD_ATUAL, ATIVO", "'CAMISA', 45, 20, 'S'");
        inserirProduto(2, "DESCRICAO, PR_VENDA, QTD_ATUAL, ATIVO", "'CALCAO', 30, 10, 'S'");
        // The kit's own stock is 0 and stays there: selling it moves its components, which
        // PRODUTO_COMPOSICAO lists below as two of product 1.
        inserirProduto(3, "DESCRICAO, PR_VENDA, QTD_ATUAL, COMPOSICAO, ATIVO", "'KIT', 80, 0, 'S', 'S'");
        inserirProduto(4, "DESCRICAO, PR_VENDA, SERVICO, ATIVO", "'SILK', 5, 'S', 'S'");
        exec("INSERT INTO PRODUTO_COMPOSICAO (FK_PRODUTO, ID_PRODUTO, QUANTIDADE) VALUES (3, 1, 2)");
        exec(
            "INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO, "
            "CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO) VALUES (9, 1, "
            "'F', "
            "'12345678909', '', 'ESPORTE CLUBE', 'EC', 'RUA', '1', 'CENTRO', 1, 'CAMPINAS', 'SP', "
            "'13000000', "
            "'S', 'N', 'N', 'N', 'N', 'N', 'S', CURRENT_DATE)");
        // Company and user are filled in before the service receives the session and creates the
        // order.
        sessao.empresa = 1;
        sessao.usuario = 1;
        servico = std::make_unique<Uniformes>(conexao(), sessao);
        p = servico->novo(kAgora);
    }
    // Reads the stock from the table at each call, so a test sees what the service wrote and not a
    // value kept in memory; no decimals, hence "20".
    QString estoque(int produto) {
        return catalogo::quantidadeDe(
                   escalar("SELECT QTD_ATUAL FROM PRODUTO WHERE CODIGO = :P", {{":P", produto}}))
            .toString(0);
    }
    // Builds a line that is not stored yet. The parse result is dereferenced unchecked, so `preco`
    // must be a valid number with a decimal point.
    PecaUniforme peca(int produto, int qtd, const char* preco = "45") {
        PecaUniforme x;
        x.FK_PRODUTO = produto;
        x.QTD = catalogo::Quantidade::fromInt(qtd);
        x.PRECO = *Currency::parse(QLatin1String(preco));
        return x;
    }
    // Gives the text of the refusal, or an empty string when nothing was thrown, so comparing it
    // with an expected message also fails if the call was accepted. Other exception types pass
    // through to the test.
    QString mensagem(const std::function<void()>& f) {
        try {
            f();
        } catch (const Erro& e) {
            return e.mensagem();
        }
        return {};
    }
    // Declared before `servico`, so it is destroyed after the service that was built from it.
    Sessao sessao;
    std::unique_ptr<Uniformes> servico;
    PedidoUniforme p;
};

TEST_F(UniformesTest, GerarTresLinhasNumeradasTiraTresDoEstoque) {
    servico->gerar(p, 0);
    EXPECT_TRUE(servico->pecas(p.CODIGO).isEmpty()) << "0 gera nada";
    // The order's product is what `gerar` puts on the lines; the price of 45.00 checked below is
    // that product's PR_VENDA.
    p.FK_PRODUTO = 1;
    servico->gerar(p, 3);
    const QList<PecaUniforme> l = servico->pecas(p.CODIGO);
    // Fatal on purpose: the loop indexes three lines and would read past the end of a shorter
    // list.
    ASSERT_EQ(l.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(l[i].NUMERO, QString::number(i + 1));
        EXPECT_EQ(l[i].TAMANHO, "M");
        EXPECT_EQ(l[i].COR, "Preto");
        EXPECT_EQ(l[i].QTD.toString(0), "1");
        EXPECT_EQ(l[i].PRECO.toString(2), "45.00");
    }
    // 20 in stock less three lines of one piece is 17, and 3 x 45.00 is 135.00.
    EXPECT_EQ(estoque(1), "17");
    EXPECT_EQ(p.SUBTOTAL.toString(2), "135.00");
    // The text is joined by the database, so each amount shows the decimals of its own column: two
    // for SUBTOTAL, four for TOTAL_GERAL.
    EXPECT_EQ(
        texto("SELECT SUBTOTAL || '|' || TOTAL_GERAL FROM OS_MASTER WHERE CODIGO = :C", {{":C", p.CODIGO}}),
        "135.00|135.0000");
    // An order without a product generates lines that move nothing.
    PedidoUniforme outro = servico->novo(kAgora);
    servico->gerar(outro, 2);
    EXPECT_EQ(servico->pecas(outro.CODIGO).size(), 2);
    EXPECT_EQ(estoque(1), "17");
}

// Each store moves the difference: up takes out, down puts back; another product gives the old one back;
// a deleted line returns its stock; kits through their components, services never.
TEST_F(UniformesTest, EstoqueSegueALinha) {
    PecaUniforme x = peca(1, 2);
    servico->gravarPeca(p, x);
    EXPECT_EQ(estoque(1), "18");
    // `x` got its key from the first store, so this one changes the same line: 20 - 5 = 15, where
    // a second line would have left 13.
    x.QTD = catalogo::Quantidade::fromInt(5);
    servico->gravarPeca(p, x);
    EXPECT_EQ(estoque(1), "15");
    x.QTD = catalogo::Quantidade::fromInt(4);
    servico->gravarPeca(p, x);
    EXPECT_EQ(estoque(1), "16") << "baixar a quantidade devolve a diferença";
    x.FK_PRODUTO = 2;
    servico->gravarPeca(p, x);
    // The four shirts return (16 + 4 = 20) and four shorts leave (10 - 4 = 6).
    EXPECT_EQ(estoque(1) + " " + estoque(2), "20 6") << "o produto antigo volta inteiro";
    PecaUniforme kit = peca(3, 2, "80");
    PecaUniforme silk = peca(4, 10, "5");
    servico->gravarPeca(p, kit);
    servico->gravarPeca(p, silk);
    // Two kits of two shirts take four: 20 - 4 = 16.
    EXPECT_EQ(estoque(1) + " " + estoque(3), "16 0");
    // The changed line kept its price of 45: 4 x 45 + 2 x 80 + 10 x 5 = 390. After both deletions
    // only the service line's 50 is left.
    EXPECT_EQ(p.SUBTOTAL.toString(2), "390.00");
    servico->excluirPeca(p, kit.CODIGO);
    servico->excluirPeca(p, x.CODIGO);
    EXPECT_EQ(estoque(1) + " " + estoque(2), "20 10");
    EXPECT_EQ(p.SUBTOTAL.toString(2), "50.00");
}

TEST_F(UniformesTest, ChecagensDaLinhaEDoDesconto) {
    struct Caso {
        int qtd;
        const char* preco;
        const char* mensagem;
    };
    // Both ends of each range: quantities 0 to 9999 and prices 0 to 999999 pass, the neighbours
    // outside are refused. An empty message stands for an accepted line, as a null QString equals
    // an empty one.
    const Caso casos[] = {{-1, "1", "Quantidade Inválida!"},
                          {10000, "1", "Quantidade maior que o permitido!"},
                          {1, "-0.01", "Valor Inválido!"},
                          {1, "1000000", "Valor maior que o permitido!"},
                          {0, "0", ""},
                          {9999, "999999", ""}};
    for (const Caso& c : casos)
        EXPECT_EQ(os::checarPeca(peca(1, c.qtd, c.preco)).value_or(QString()), QString::fromUtf8(c.mensagem))
            << c.qtd << " " << c.preco;
    // A refused store leaves the stock and the order as they were.
    PecaUniforme x = peca(1, 10000);
    EXPECT_EQ(mensagem([&] { servico->gravarPeca(p, x); }), "Quantidade maior que o permitido!");
    EXPECT_EQ(estoque(1), "20");
    // The order had not been stored before, and a refused line must not store it as a side effect.
    EXPECT_FALSE(p.gravado);

    PedidoUniforme d;
    d.SUBTOTAL = Currency::fromInt(150);
    d.DESC_PERC_SERVICOS = Currency::fromInt(10);
    // 10% of 150 is 15, leaving 135; the way back below turns 30 of 150 into 20%.
    os::descontoDoPercentual(d);
    EXPECT_EQ(d.VL_DESC_SERVICOS.toString(2) + "|" + d.TOTAL_GERAL.toString(2), "15.00|135.00");
    d.VL_DESC_SERVICOS = Currency::fromInt(30);
    os::percentualDoDesconto(d);
    EXPECT_EQ(d.DESC_PERC_SERVICOS.toString(2), "20.00");
    // With a zero subtotal the percentage becomes 0 instead of a division by zero, while the
    // discount of 30 stays and is therefore above the subtotal.
    d.SUBTOTAL = Currency();
    os::percentualDoDesconto(d);
    EXPECT_EQ(d.DESC_PERC_SERVICOS.toString(2), "0.00");
    EXPECT_TRUE(os::checarDesconto(d).has_value()) << "desconto acima do subtotal";
    p.SUBTOTAL = Currency::fromInt(10);
    p.VL_DESC_SERVICOS = Currency::fromInt(11);
    EXPECT_EQ(mensagem([&] { servico->gravar(p); }), "O desconto deve ficar entre zero e o SubTotal!");
}

TEST_F(UniformesTest, FinalizarCancelarEImagens) {
    // The refusals come in a fixed order: items, end date, customer. Each step supplies what the
    // last message asked for, and the state stays "A" until nothing is missing.
    EXPECT_EQ(mensagem([&] { servico->finalizar(p); }), "Informe os Itens da OS!");
    PecaUniforme x = peca(1, 4);
    servico->gravarPeca(p, x);
    EXPECT_EQ(mensagem([&] { servico->finalizar(p); }), "Informe a data do témino do serviço!");
    p.DATA_TERMINO = QDate(2026, 5, 20);
    EXPECT_EQ(mensagem([&] { servico->finalizar(p); }), "Informe o cliente!");
    EXPECT_EQ(p.SITUACAO, "A");
    p.FK_CLIENTE = 9;
    servico->finalizar(p);
    EXPECT_EQ(servico->abrir(p.CODIGO)->SITUACAO, "F");

    // Image numbers follow the order's greatest one.
    const int i1 = servico->adicionarImagem(p, "/fotos/a.png").CODIGO;
    servico->adicionarImagem(p, "/fotos/b.png");
    servico->excluirImagem(i1);
    // Images 1 and 2 were added and 1 was deleted: the greatest number left is 2, so the next is
    // 3, where counting the images would repeat 2. With none left, numbering starts again at 1.
    EXPECT_EQ(servico->adicionarImagem(p, "/fotos/c.png").ITEM, 3);
    for (const os::ImagemUniforme& i : servico->imagens(p.CODIGO))
        servico->excluirImagem(i.CODIGO);
    EXPECT_EQ(servico->adicionarImagem(p, "/fotos/d.png").ITEM, 1);

    // A finished order can be cancelled too, and its four shirts return to stock.
    servico->cancelar(p.CODIGO);
    EXPECT_EQ(estoque(1), "20");
    EXPECT_EQ(mensagem([&] { servico->cancelar(p.CODIGO); }), "OS já está CANCELADO!");
    EXPECT_EQ(estoque(1), "20") << "o segundo cancelamento não devolve de novo";
}

TEST_F(UniformesTest, CancelarOSNumaVendaVivaRecusado) {
    PecaUniforme x = peca(1, 4);
    servico->gravarPeca(p, x);
    // A sale in state 'F' that points to the order through FK_OS is what blocks the cancellation;
    // the stock stays at 20 - 4 = 16.
    exec("INSERT INTO VENDAS_MASTER (CODIGO, SITUACAO, FKEMPRESA, FK_OS, SUBTOTAL, DESCONTO, ACRESCIMO, "
         "FRETE, "
         "TOTAL) VALUES (70, 'F', 1, :OS, 0, 0, 0, 0, 0)",
         {{":OS", p.CODIGO}});
    EXPECT_EQ(mensagem([&] { servico->cancelar(p.CODIGO); }),
              "OS importada na venda nº 70: cancele a venda antes de cancelar a OS!");
    EXPECT_EQ(estoque(1), "16");
}

TEST_F(UniformesTest, ListaPorPeriodoClienteETotal) {
    struct Pedido {
        QDate pedido, entrega;
        const char* nome;
        const char* total;
        const char* situacao;
    };
    // Each row misses some filter narrowly: 100.49 is a cent off the searched total, 30 April is a
    // day before the period and 1 June a day after it. The apostrophe would end a quoted literal
    // if the name were pasted into the SQL.
    const Pedido pedidos[] = {{QDate(2026, 5, 2), QDate(2026, 5, 9), "JOAO'S TEAM", "100.50", "A"},
                              {QDate(2026, 5, 3), QDate(2026, 6, 1), "JOSE", "100.49", "F"},
                              {QDate(2026, 4, 30), QDate(2026, 5, 5), "JOANA", "500", "A"}};
    for (const Pedido& x : pedidos) {
        PedidoUniforme n = servico->novo(kAgora);
        n.DATA_INICIO = x.pedido;
        n.DATA_TERMINO = x.entrega;
        n.NOME = QString::fromLatin1(x.nome);
        n.SUBTOTAL = *Currency::parse(QLatin1String(x.total));
        n.SITUACAO = QString::fromLatin1(x.situacao);
        servico->gravar(n);
    }
    os::FiltroUniformes f;
    f.empresa = 1;
    f.inicio = QDate(2026, 5, 1);
    f.fim = QDate(2026, 5, 31);
    // Captures `f` by reference, so each call lists with the filter as it stands then; fields set
    // earlier stay in force.
    const auto nomes = [&] {
        QStringList r;
        for (const os::LinhaUniforme& l : servico->listar(f))
            r << l.nome;
        return r.join(',');
    };
    EXPECT_EQ(nomes(), "JOAO'S TEAM,JOSE");
    f.coluna = 2; // delivery date inside too
    // JOSE leaves because of the delivery on 1 June; JOANA's delivery is inside, but her order
    // date still keeps her out.
    EXPECT_EQ(nomes(), "JOAO'S TEAM");
    f.coluna = 3;
    f.texto = "JOAO'";
    EXPECT_EQ(nomes(), "JOAO'S TEAM");
    f.coluna = 4;
    // The total is typed with a decimal comma and must match exactly; text that is no number finds
    // nothing instead of being ignored.
    f.texto = "100,50";
    EXPECT_EQ(nomes(), "JOAO'S TEAM");
    f.texto = "abc";
    EXPECT_EQ(nomes(), "");
    // An empty text switches the total filter off although `coluna` is still 4, leaving period and
    // state to decide.
    f.texto.clear();
    f.situacao = "F";
    EXPECT_EQ(nomes(), "JOSE");
}

} // namespace
} // namespace ortaga::test
