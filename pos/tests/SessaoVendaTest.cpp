// The sale session: its modes and their stored texts, the sale states and their changes, and the rules of
// the cashier's commands on a database (items with no open register, a table's sale after a transfer, the
// delivery fee, the sale of another mode).
#include "SessaoVenda.h"
#include "Erro.h"
#include "PosTesteComum.h"
#include "ServidorFirebird.h"
#include "VendasTeste.h"

#include <functional>

using namespace ortaga;
using namespace ortaga::pos;

namespace ortaga::test {
namespace {

TEST(ModoVendaTest, TextoGravadoDeCadaModo) {
    const std::pair<ModoVenda, const char*> casos[] = {
        {ModoVenda::Balcao, "PDV"}, {ModoVenda::Mesas, "RESTAURANTE"}, {ModoVenda::Delivery, "DELIVERY"}};
    // Each stored text is checked in both directions, so writing a mode to a row and reading it
    // back gives the same mode.
    for (const auto& [modo, texto] : casos) {
        EXPECT_EQ(textoModo(modo), QLatin1String(texto));
        EXPECT_EQ(modoDoTexto(QLatin1String(texto)), modo) << texto;
    }
    // Anything else sells at the counter, as a terminal row without a mode does.
    for (const char* outro : {"", "restaurante", "DELIVERY ", "MESA", "'; DROP TABLE VENDAS_MASTER; --"})
        EXPECT_EQ(modoDoTexto(QLatin1String(outro)), ModoVenda::Balcao) << outro;
}

TEST(SituacaoVendaTest, LetrasGravadasEMudancasPermitidas) {
    using V = SituacaoVenda::Valor;
    // The stored letter is not always the initial of the state's name: an open sale is X and a
    // pre-sale is G. Existing rows carry these letters, so changing one here means changing the
    // data too.
    const std::pair<const char*, V> letras[] = {{"X", V::Aberta},    {"F", V::Finalizada}, {"G", V::PreVenda},
                                                {"C", V::Cancelada}, {"A", V::Aprovacao},  {"P", V::Producao},
                                                {"E", V::Entrega}};
    for (const auto& [letra, valor] : letras) {
        const std::optional<SituacaoVenda> s = SituacaoVenda::daLetra(QLatin1String(letra));
        ASSERT_TRUE(s) << letra;
        EXPECT_EQ(s->valor(), valor);
        EXPECT_EQ(s->letra(), QLatin1String(letra));
    }
    // A trailing blank is accepted, but the letter itself has to match exactly: lower case, an
    // unknown letter, an empty text or two letters give an empty optional, which the caller must
    // test before use.
    EXPECT_EQ(SituacaoVenda::daLetra(QStringLiteral("F ")), SituacaoVenda(V::Finalizada))
        << "CHAR com brancos";
    for (const char* invalida : {"", "x", "Z", "XF"})
        EXPECT_FALSE(SituacaoVenda::daLetra(QLatin1String(invalida))) << invalida;

    // Closed does not mean frozen. A finished sale counts as closed here, yet the table below lets
    // it be reopened or cancelled.
    EXPECT_TRUE(SituacaoVenda(V::Finalizada).encerrada());
    EXPECT_TRUE(SituacaoVenda(V::Cancelada).encerrada());
    EXPECT_FALSE(SituacaoVenda(V::PreVenda).encerrada());
    EXPECT_FALSE(SituacaoVenda(V::Aberta).encerrada());

    struct Caso {
        V de, para;
        bool pode;
    };
    // The delivery path goes one step at a time: open, approval, production, delivery, finished.
    // Approval can be skipped, as open to production is allowed, but open to delivery is not. A
    // cancelled sale neither reopens nor is cancelled again. Pairs that are not listed are not
    // checked, so a new rule needs its own row.
    const Caso casos[] = {
        {V::Aberta, V::Finalizada, true},    {V::Aberta, V::PreVenda, true},
        {V::Aberta, V::Cancelada, true},     {V::Aberta, V::Aprovacao, true},
        {V::Aberta, V::Producao, true},      {V::Aberta, V::Entrega, false},
        {V::Aprovacao, V::Producao, true},   {V::Aprovacao, V::Entrega, false},
        {V::Producao, V::Entrega, true},     {V::Producao, V::Aberta, false},
        {V::PreVenda, V::Aberta, true},      {V::Finalizada, V::Aberta, true},
        {V::Finalizada, V::Cancelada, true}, {V::Entrega, V::Cancelada, true},
        {V::Finalizada, V::PreVenda, false}, {V::Cancelada, V::Cancelada, false},
        {V::Cancelada, V::Aberta, false},    {V::Entrega, V::Finalizada, true},
        {V::Producao, V::Finalizada, true},  {V::Aprovacao, V::Finalizada, false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(SituacaoVenda(c.de).podeIrPara(c.para), c.pode)
            << SituacaoVenda(c.de).letra().toStdString() << "->"
            << SituacaoVenda(c.para).letra().toStdString();
}

// Gives each test a sale service and a session built on the base fixture's connection and logged
// user. The session's settings are plain data that a test overwrites before calling it, so a rule
// can be tried without storing a row for it.
class SessaoVendaTest : public VendasTest {
protected:
    void SetUp() override {
        VendasTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the code below would go on with a database that is not ready.
        if (HasFatalFailure())
            return;
        // The service must exist before the session, which is built from it.
        servicos.emplace(conexao(), sessao);
        sessaoVenda.emplace(*servicos, sessao);
        // Tests run as a cashier terminal unless they clear this flag, which turns the terminal
        // into a pre-sale one.
        sessaoVenda->configuracao.terminal.caixa = true;
    }
    // Stores a free table with no sale for company 1. Occupying it is a separate step that goes
    // through the table service.
    void mesa(int codigo) {
        exec("INSERT INTO MESAS (CODIGO, DESCRICAO, SITUACAO, TOTAL, FK_EMPRESA) VALUES (:C, :D, 'L', 0, 1)",
             {{":C", codigo}, {":D", nomePadraoMesa(codigo)}});
    }
    // Only fills the request in memory, two units at 2.50; nothing is stored until the session
    // inserts it.
    NovoItem novoItem(int venda) {
        NovoItem item;
        item.venda = venda;
        item.entrada = QStringLiteral("1");
        item.preco = m("2.50");
        item.quantidade = q("2");
        item.etapa = pos::EtapaVenda::Itens;
        return item;
    }
    // Counts every stored line of the sale, cancelled ones included, so a refused insert that left
    // something behind would show.
    int linhas(int venda) {
        return escalar("SELECT COUNT(*) FROM VENDAS_DETALHE WHERE FKVENDA = :V", {{":V", venda}}).toInt();
    }

    // Optionals delay construction until SetUp has the connection. Members are destroyed in
    // reverse order, so the session goes before the service it was built from; keep this order.
    std::optional<ServicoVenda> servicos;
    std::optional<SessaoVenda> sessaoVenda;
};

TEST_F(SessaoVendaTest, CadaModoComSeuF7SuaPerguntaESeusComandos) {
    // Some fields stand for two commands: importar is also the expected value for removing an
    // item, and imprimir covers printing the item and printing the order.
    struct Caso {
        ModoVenda modo;
        const char* finaliza;
        const char* pergunta;
        bool importar, busca, imprimir, mesas;
    };
    const Caso casos[] = {
        {ModoVenda::Balcao, "F7 Concluir Venda", "Deseja cancelar a venda?\r\n", true, true, false, false},
        {ModoVenda::Mesas, "F7 Concluir Venda", "Deseja cancelar a mesa?\r\n", false, false, true, true},
        {ModoVenda::Delivery, "F7 Preparar Pedido", "Deseja cancelar o pedido?\r\n", false, false, true,
         false},
    };
    for (const Caso& c : casos) {
        sessaoVenda->definirModo(c.modo);
        EXPECT_EQ(sessaoVenda->textoFinaliza(), QLatin1String(c.finaliza));
        EXPECT_EQ(sessaoVenda->perguntaCancelamento(), QLatin1String(c.pergunta));
        const ComandosModo aberto = sessaoVenda->comandos(true);
        EXPECT_EQ(aberto.importar, c.importar) << c.finaliza;
        EXPECT_EQ(aberto.removerItem, c.importar);
        EXPECT_EQ(aberto.buscaAvancada, c.busca);
        EXPECT_EQ(aberto.imprimirItem, c.imprimir);
        EXPECT_EQ(aberto.imprimirPedido, c.imprimir);
        EXPECT_EQ(aberto.mesas, c.mesas);
        // The register closed: no import nor removal, whatever the mode.
        const ComandosModo fechado = sessaoVenda->comandos(false);
        EXPECT_FALSE(fechado.importar);
        EXPECT_FALSE(fechado.removerItem);
        EXPECT_EQ(fechado.buscaAvancada, c.busca);
    }
}

// Table 4 is passed in every mode, but only the tables mode keeps it; the others turn it into 0.
// Without this a counter sale could be recorded against a table.
TEST_F(SessaoVendaTest, ContextoLevaModoCaixaEMesaSoNasMesas) {
    sessaoVenda->caixaAbertoEm(7, 12);
    const std::pair<ModoVenda, int> casos[] = {
        {ModoVenda::Balcao, 0}, {ModoVenda::Mesas, 4}, {ModoVenda::Delivery, 0}};
    for (const auto& [modo, mesaEsperada] : casos) {
        sessaoVenda->definirModo(modo);
        const ContextoVenda c = sessaoVenda->contexto(4);
        EXPECT_EQ(c.tela, textoModo(modo));
        EXPECT_EQ(c.usuario, 3);
        EXPECT_EQ(c.empresa, 1);
        EXPECT_EQ(c.caixa, 7);
        EXPECT_EQ(c.lote, 12);
        EXPECT_TRUE(c.terminalCaixa);
        EXPECT_EQ(c.mesa, mesaEsperada);
    }
    // Closing the register clears its number and its batch together, so a later context cannot
    // carry half of the old pair.
    sessaoVenda->semCaixa();
    EXPECT_FALSE(sessaoVenda->caixaAberto());
    EXPECT_EQ(sessaoVenda->contexto().caixa, 0);
    EXPECT_EQ(sessaoVenda->contexto().lote, 0);
}

// A cashier's item needs the open register; a pre-sale terminal types orders without one.
TEST_F(SessaoVendaTest, ItemSemCaixaAbertoRecusadoNoCaixaAceitoNaPreVenda) {
    ItensVenda itens(conexao(), sessao, RegrasItem());
    // The product is read once and dereferenced without a check, so product 1 has to exist in the
    // fixture's data.
    const ProdutoVenda produto = *itens.produto(1, q("2"));
    venda(50);
    struct Caso {
        bool terminalCaixa, caixaAberto, grava;
    };
    // The rows are a cashier without a register, a cashier with register 7 open, and a pre-sale
    // terminal without one. The expected line count goes 0, 1, 2.
    const Caso casos[] = {{true, false, false}, {true, true, true}, {false, false, true}};
    int esperadas = 0;
    for (const Caso& c : casos) {
        sessaoVenda->configuracao.terminal.caixa = c.terminalCaixa;
        if (c.caixaAberto)
            sessaoVenda->caixaAbertoEm(7, 12);
        else
            sessaoVenda->semCaixa();
        EXPECT_EQ(sessaoVenda->podeDigitarItens(), c.grava);
        if (c.grava) {
            EXPECT_GT(sessaoVenda->inserirItem(RegrasItem(), produto, novoItem(50)), 0);
            ++esperadas;
        } else {
            // Only the item refusal is caught; an exception of another type escapes and fails the
            // test. ADD_FAILURE covers the case in which nothing is thrown.
            try {
                sessaoVenda->inserirItem(RegrasItem(), produto, novoItem(50));
                ADD_FAILURE() << "gravou sem caixa";
            } catch (const RecusaItem& r) {
                EXPECT_EQ(r.tipo, RecusaItem::Tipo::Aviso);
                EXPECT_FALSE(r.mensagem().isEmpty());
            }
        }
        // Checked after refusals as well as inserts: a refusal must leave no line in the sale.
        EXPECT_EQ(linhas(50), esperadas) << c.terminalCaixa << c.caixaAberto;
    }
}

TEST_F(SessaoVendaTest, VendaDeOutroModoNaoEAbertaEADoModoTrazSuasLinhas) {
    venda(60, "X", 3, "DELIVERY");
    item(1, 60, 1, "2", "10");
    item(2, 60, 4, "1", "5");
    sessaoVenda->definirModo(ModoVenda::Balcao);
    // Opening a sale that belongs to another mode does not throw; the session just stays without a
    // sale, with code 0 and no items.
    sessaoVenda->abrirVenda(60);
    EXPECT_EQ(sessaoVenda->codigoVenda(), 0);
    EXPECT_TRUE(sessaoVenda->itens().isEmpty());
    sessaoVenda->definirModo(ModoVenda::Delivery);
    sessaoVenda->abrirVenda(60);
    EXPECT_EQ(sessaoVenda->codigoVenda(), 60);
    // The size is asserted first because the indexing below would be out of range on a shorter
    // list.
    ASSERT_EQ(sessaoVenda->itens().size(), 2);
    EXPECT_EQ(sessaoVenda->itens()[0].produto, 1);
    EXPECT_EQ(sessaoVenda->itens()[1].produto, 4);
}

// The counter makes its open row when there is none and finds it again; the tables' row is the table's.
TEST_F(SessaoVendaTest, VendaDoContextoNoBalcaoENasMesas) {
    sessaoVenda->caixaAbertoEm(7, 12);
    sessaoVenda->abrirVendaDoContexto();
    const int balcao = sessaoVenda->codigoVenda();
    ASSERT_GT(balcao, 0);
    EXPECT_EQ(campo(balcao, "TELA"), "PDV");
    // The second call has to return the same row. If it made a new one, each return to the counter
    // would leave another empty open sale behind.
    sessaoVenda->abrirVendaDoContexto();
    EXPECT_EQ(sessaoVenda->codigoVenda(), balcao);

    mesa(3);
    sessaoVenda->definirModo(ModoVenda::Mesas);
    sessaoVenda->abrirVendaDoContexto(0);
    EXPECT_EQ(sessaoVenda->codigoVenda(), 0) << "sem mesa, sem venda";
    sessaoVenda->abrirVendaDoContexto(3);
    EXPECT_EQ(sessaoVenda->codigoVenda(), 0) << "mesa livre";
    // The one row is the counter's sale from above. Opening a free table only looks for a sale;
    // the sale is made when the table is occupied, as the next test does.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM VENDAS_MASTER").toInt(), 1) << "nenhuma venda criada para a mesa";
}

// After a transfer the session finds the sale, with every line, at the destination table; the source is free.
TEST_F(SessaoVendaTest, VendaDaMesaTransferidaAbreNaMesaDeDestino) {
    mesa(3);
    mesa(5);
    sessaoVenda->caixaAbertoEm(7, 12);
    sessaoVenda->definirModo(ModoVenda::Mesas);
    // Occupying the table is what creates its sale, and the call returns the code of that sale for
    // the lines below.
    const int velha = servicos->mesas().ocupar(3, sessaoVenda->contexto(3), true);
    item(1, velha, 1, "2", "10");
    item(2, velha, 4, "1", "30");
    // The session holds the sale before the transfer, so the 0 expected afterwards also proves
    // that opening a table with no sale drops the one held before.
    sessaoVenda->abrirVendaDoContexto(3);
    ASSERT_EQ(sessaoVenda->codigoVenda(), velha);

    servicos->mesas().transferir(QStringLiteral("3"), QStringLiteral("5"), sessaoVenda->contexto(3));

    sessaoVenda->abrirVendaDoContexto(3);
    EXPECT_EQ(sessaoVenda->codigoVenda(), 0);
    sessaoVenda->abrirVendaDoContexto(5);
    // Only a positive code is required, so the test does not settle whether the destination keeps
    // the old sale's code or gets another.
    EXPECT_GT(sessaoVenda->codigoVenda(), 0);
    ASSERT_EQ(sessaoVenda->itens().size(), 2);
    // The last argument of item is the total of the line and not its unit price: 10 + 30 = 40.
    EXPECT_EQ(sessaoVenda->venda().total, m("40"));
}

TEST_F(SessaoVendaTest, FechamentoRecusaMesaLivreEVendaEncerrada) {
    mesa(3);
    sessaoVenda->definirModo(ModoVenda::Mesas);
    Mesa livre;
    livre.codigo = 3;
    // Turns the outcome into text, with a marker for no error, so that accepted and refused
    // closings are compared in the same way.
    const auto mensagem = [&](const Mesa* selecionada) {
        try {
            sessaoVenda->exigirFechamento(selecionada);
        } catch (const Erro& e) {
            return e.mensagem();
        }
        return QStringLiteral("(nenhum erro)");
    };
    // No table selected and a free table selected get the same refusal.
    EXPECT_EQ(mensagem(nullptr), "Mesa não está ocupada!");
    EXPECT_EQ(mensagem(&livre), "Mesa não está ocupada!");

    sessaoVenda->definirModo(ModoVenda::Balcao);
    venda(70);
    sessaoVenda->abrirVenda(70);
    EXPECT_EQ(mensagem(nullptr), "(nenhum erro)") << "no balcão a mesa não conta";
    // The row changes behind the session, which is not opened again. The refusal that follows
    // therefore has to come from the stored state and not from the copy in memory.
    exec("UPDATE VENDAS_MASTER SET SITUACAO = 'F' WHERE CODIGO = 70");
    EXPECT_EQ(mensagem(nullptr), VendaEncerrada);

    EXPECT_TRUE(sessaoVenda->clientePadraoDefinido() == false) << "sem parâmetros lidos";
    // The default customer counts as defined once the parameters row carries a code for it.
    sessaoVenda->configuracao.parametros = ParametrosPDV::daLinha({{QStringLiteral("CLIENTE_PADRAO"), 1}});
    EXPECT_TRUE(sessaoVenda->clientePadraoDefinido());
}

// What the company's and the sale's settings decide at the screen, as read from their rows (blanks trimmed).
// After its payment a sale is finished on a cashier and kept as a pre-sale on a pre-sale terminal; the
// counter goes on with the mode's next open row, the tables with none.
TEST_F(SessaoVendaTest, VendaPagaFinalizadaNoCaixaPreVendaNoTerminalDePreVenda) {
    struct Caso {
        bool caixa;
        ModoVenda modo;
        const char* situacao;
        bool proxima;
    };
    const Caso casos[] = {{true, ModoVenda::Balcao, "F", true},
                          {false, ModoVenda::Balcao, "G", true},
                          {true, ModoVenda::Mesas, "F", false}};
    int codigo = 80;
    for (const Caso& c : casos) {
        sessaoVenda->configuracao.terminal.caixa = c.caixa;
        sessaoVenda->definirModo(c.modo);
        venda(codigo, "X", 3, c.modo == ModoVenda::Mesas ? "RESTAURANTE" : "PDV");
        // Returns the code of the next open sale, or no positive code when the mode does not go on
        // by itself, as with the tables.
        const int proxima =
            sessaoVenda->concluirPago(codigo, sessaoVenda->contexto(c.modo == ModoVenda::Mesas ? 1 : 0));
        EXPECT_EQ(campo(codigo, "SITUACAO"), QLatin1String(c.situacao)) << codigo;
        EXPECT_EQ(proxima > 0, c.proxima) << codigo;
        if (proxima > 0) {
            EXPECT_NE(proxima, codigo);
            EXPECT_EQ(campo(proxima, "SITUACAO"), "X") << "the next sale is an open row";
        }
        // Removes the open row that this case left. The counter picks up an existing open row, so
        // the next case would otherwise find this one instead of needing its own.
        exec("DELETE FROM VENDAS_MASTER WHERE SITUACAO = 'X'");
        ++codigo;
    }
}

// F6: no sale row is nothing to cancel; an open sale cancels, asking a supervisor only when the company
// says so; a finished one always asks.
TEST_F(SessaoVendaTest, CancelamentoDaVendaDaSessao) {
    // No sale has been opened yet, so the session has nothing to cancel.
    EXPECT_EQ(sessaoVenda->recusaCancelamento(), RecusaCancelamento::VendaInexistente);
    venda(90);
    sessaoVenda->abrirVenda(90);
    EXPECT_EQ(sessaoVenda->recusaCancelamento(), RecusaCancelamento::Nenhuma);
    for (const bool exige : {false, true}) {
        sessaoVenda->configuracao.empresa.excluiPdv = exige;
        EXPECT_EQ(sessaoVenda->cancelamentoPedeSupervisor(), exige);
    }
    // Back to false, so the supervisor asked for below can only be due to the finished state.
    sessaoVenda->configuracao.empresa.excluiPdv = false;
    exec("UPDATE VENDAS_MASTER SET SITUACAO = 'F' WHERE CODIGO = 90");
    EXPECT_TRUE(sessaoVenda->cancelamentoPedeSupervisor()) << "a finished sale";
    // Reopened directly in the database, so that cancelar meets an ordinary open sale.
    exec("UPDATE VENDAS_MASTER SET SITUACAO = 'X' WHERE CODIGO = 90");
    sessaoVenda->cancelar();
    EXPECT_EQ(campo(90, "SITUACAO"), "C");
    // The throw alone is not enough: the state is read again afterwards to see that the failed
    // call left the sale as it was.
    EXPECT_ANY_THROW(sessaoVenda->cancelar()) << "a cancelled sale is not cancelled again";
    EXPECT_EQ(campo(90, "SITUACAO"), "C");
}

// The screen opens on the counter when the terminal offers it, then on delivery, then on the tables.
TEST_F(SessaoVendaTest, AbaInicialDoTerminal) {
    struct Caso {
        bool pdv, restaurante, delivery;
        std::optional<ModoVenda> aba;
    };
    // With the counter off, delivery wins over the tables even when both are offered. A terminal
    // that offers none gives an empty optional, so the caller has to cope with having no first
    // tab.
    const Caso casos[] = {{true, true, true, ModoVenda::Balcao},    {true, false, false, ModoVenda::Balcao},
                          {false, true, true, ModoVenda::Delivery}, {false, false, true, ModoVenda::Delivery},
                          {false, true, false, ModoVenda::Mesas},   {true, false, true, ModoVenda::Balcao},
                          {false, false, false, std::nullopt}};
    for (const Caso& c : casos) {
        TerminalPDV& t = sessaoVenda->configuracao.terminal;
        t.pdv = c.pdv;
        t.restaurante = c.restaurante;
        t.delivery = c.delivery;
        EXPECT_EQ(sessaoVenda->abaInicial(), c.aba) << c.pdv << c.restaurante << c.delivery;
    }
    EXPECT_EQ(textoFinaliza(ModoVenda::Delivery), "F7 Preparar Pedido");
    EXPECT_EQ(textoFinaliza(ModoVenda::Mesas), "F7 Concluir Venda");
}

TEST_F(SessaoVendaTest, AjustesDaEmpresaComoAsRegrasDaTela) {
    // Each row pairs one stored column with the rule that reads it. The lambda receives the
    // session, so company settings and item rules fit in the same table.
    struct Caso {
        const char* coluna;
        const char* valor;
        std::function<bool(const SessaoVenda&)> regra;
        bool esperado;
    };
    // An empty value does not mean the same for every setting: LER_PESO is then off, while
    // CHECA_ESTOQUE_FISCAL stays on until an explicit N. Flags are case sensitive, as a lower case
    // s does not turn on TABELA_PRECO. Passing true to precoBloqueado lifts the block even when
    // the company has it on.
    const Caso casos[] = {
        {"EXCLUI_PDV", "S", [](const SessaoVenda& s) { return s.supervisorParaExcluir(); }, true},
        {"EXCLUI_PDV", "N", [](const SessaoVenda& s) { return s.supervisorParaExcluir(); }, false},
        {"UF", "SC ", [](const SessaoVenda& s) { return s.empresaSC(); }, true},
        {"UF", "SP", [](const SessaoVenda& s) { return s.empresaSC(); }, false},
        {"BLOQUEAR_PRECO", "S", [](const SessaoVenda& s) { return s.precoBloqueado(false); }, true},
        {"BLOQUEAR_PRECO", "S", [](const SessaoVenda& s) { return s.precoBloqueado(true); }, false},
        {"BLOQUEAR_PRECO", "N", [](const SessaoVenda& s) { return s.precoBloqueado(false); }, false},
        {"LER_PESO", "S", [](const SessaoVenda& s) { return s.lerPeso(); }, true},
        {"LER_PESO", "", [](const SessaoVenda& s) { return s.lerPeso(); }, false},
        {"TABELA_PRECO", "S", [](const SessaoVenda& s) { return s.tabelaPreco(); }, true},
        {"TABELA_PRECO", "s", [](const SessaoVenda& s) { return s.tabelaPreco(); }, false},
        {"CHECA_ESTOQUE_FISCAL", "N", [](const SessaoVenda& s) { return s.regrasItem().checaEstoqueFiscal; },
         false},
        {"CHECA_ESTOQUE_FISCAL", "", [](const SessaoVenda& s) { return s.regrasItem().checaEstoqueFiscal; },
         true},
        {"PESQUISA_POR_PARTE", "S", [](const SessaoVenda& s) { return s.regrasItem().pesquisaPorParte; },
         true},
        {"BLOQUEAR_ESTOQUE_NEGATIVO", "S",
         [](const SessaoVenda& s) { return s.regrasItem().bloquearEstoque; }, true},
        {"DESCONTO_PROD_PROMO", "N", [](const SessaoVenda& s) { return s.regrasItem().descontoProdutoPromo; },
         false},
    };
    for (const Caso& c : casos) {
        // The whole company is replaced by one built from a single column, so nothing from the
        // previous case remains and the other settings take their defaults.
        sessaoVenda->configuracao.empresa =
            EmpresaPDV::daLinha({{QLatin1String(c.coluna), QLatin1String(c.valor)}});
        EXPECT_EQ(c.regra(*sessaoVenda), c.esperado) << c.coluna << "=" << c.valor;
    }

    // This setting has three results: S is yes, N is no even with a blank before it, and anything
    // else is undecided. Reading it as a plain bool would lose the difference between no and not
    // set.
    const std::pair<const char*, std::optional<bool>> rapido[] = {
        {"S", true}, {" N", false}, {"", std::nullopt}, {"X", std::nullopt}};
    for (const auto& [valor, esperado] : rapido) {
        sessaoVenda->configuracao.empresa =
            EmpresaPDV::daLinha({{QStringLiteral("CAIXA_RAPIDO"), QLatin1String(valor)}});
        EXPECT_EQ(sessaoVenda->caixaRapido(), esperado) << valor;
    }

    sessaoVenda->configuracao.empresa = EmpresaPDV::daLinha({{QStringLiteral("UF"), QStringLiteral("SC")}});
    QVariantMap parametros = {{QStringLiteral("PREFIXO_BALANCA"), QStringLiteral(" 2 ")},
                              {QStringLiteral("MODELO_BALANCA"), QStringLiteral("3")},
                              {QStringLiteral("TIPO_APLICATIVO"), QStringLiteral("N")}};
    sessaoVenda->configuracao.parametros = ParametrosPDV::daLinha(parametros);
    // The item rules combine two sources: the state comes from the company, the scale's prefix and
    // model from the parameters. The prefix is trimmed from " 2 " to "2" and the model text
    // becomes the number 3.
    const RegrasItem r = sessaoVenda->regrasItem();
    EXPECT_EQ(r.prefixoBalanca, "2");
    EXPECT_EQ(r.modeloBalanca, 3);
    EXPECT_EQ(r.uf, "SC");
    EXPECT_TRUE(sessaoVenda->nfce());
    EXPECT_EQ(sessaoVenda->clientePadrao(), 0);
    // Inserting an existing key replaces its value in the map, but the session keeps what it was
    // given before, so the parameters are built again below.
    parametros.insert(QStringLiteral("TIPO_APLICATIVO"), QStringLiteral("S"));
    parametros.insert(QStringLiteral("CLIENTE_PADRAO"), 8);
    sessaoVenda->configuracao.parametros = ParametrosPDV::daLinha(parametros);
    EXPECT_FALSE(sessaoVenda->nfce()) << "SAT";
    EXPECT_EQ(sessaoVenda->clientePadrao(), 8);
}

// The sale service is kept for the program's life: its settings are those of the session's company when
// they are asked for, read from the stored rows.
TEST_F(SessaoVendaTest, ConfiguracaoDoServicoSegueAEmpresaDaSessao) {
    // The column names and the values are two parallel lists, so their order must match.
    inserirEmpresa(2, "SC", "EXCLUI_PDV, CAIXA_RAPIDO, TAXA_ENTREGA", "'S', 'N', 4.5");
    exec(
        "INSERT INTO VENDAS_PARAMETROS (EMPRESA, CLIENTE_PADRAO, TIPO_APLICATIVO, AMBIENTE) VALUES (2, NULL, "
        "'S', 1)");
    exec(
        "INSERT INTO VENDAS_TERMINAIS (NOME, IP, SERIE, EH_CAIXA, CAMINHO_BAR) VALUES ('CAIXA1', '10.0.0.2', "
        "'3', 'S', ' /dev/bar ')");
    const ConfiguracaoPDV um = servicos->configuracao("CAIXA1");
    EXPECT_EQ(um.empresa.uf, "SP");
    EXPECT_FALSE(um.empresa.excluiPdv);
    EXPECT_EQ(um.parametros.clientePadrao, std::optional<int>(1));
    EXPECT_EQ(um.tipoAplicativo(), "N");
    EXPECT_FALSE(um.homologacao());
    EXPECT_EQ(um.terminal.serie, "3");

    // The service was built before this change and is not rebuilt. It gives company 2's settings
    // only because it looks at the session's company at the time of the call.
    sessao.empresa = 2;
    const ConfiguracaoPDV dois = servicos->configuracao("CAIXA1");
    EXPECT_EQ(dois.empresa.uf, "SC");
    EXPECT_TRUE(dois.empresa.excluiPdv);
    // The stored N has to arrive as an explicit false, not as an empty optional.
    EXPECT_EQ(dois.empresa.caixaRapido, std::optional<bool>(false));
    EXPECT_EQ(dois.empresa.taxaEntrega, m("4.5"));
    // A NULL customer stays empty in the settings, whereas the session's clientePadrao gives 0
    // when none is set.
    EXPECT_FALSE(dois.parametros.clientePadrao);
    EXPECT_EQ(dois.tipoAplicativo(), "S");
    EXPECT_TRUE(dois.homologacao());
    EXPECT_EQ(servicos->portaBar("CAIXA1"), "/dev/bar");
    // An unknown terminal name is not an error: the result comes back marked as not registered,
    // and callers have to look at that flag.
    EXPECT_FALSE(servicos->terminal("OUTRO").cadastrado);
}

// The company's delivery fee goes on a delivery order only, not on a counter sale of the same company.
TEST_F(SessaoVendaTest, TaxaDeEntregaSoNoPedidoDeDelivery) {
    sessaoVenda->configuracao.empresa =
        EmpresaPDV::daLinha({{QStringLiteral("TAXA_ENTREGA"), QStringLiteral("7")}});
    venda(80, "X", 3, "DELIVERY");
    item(1, 80, 1, "4", "40");
    venda(81, "X", 3, "PDV");
    item(2, 81, 1, "4", "40");

    sessaoVenda->definirModo(ModoVenda::Delivery);
    sessaoVenda->abrirVenda(80);
    sessaoVenda->prepararFechamento();
    // The fee is checked in the stored row and then in the session, because preparing the closing
    // has to write it and also refresh the sale already loaded: 40 + 7 = 47.
    EXPECT_EQ(campo(80, "FRETE"), "7.00");
    EXPECT_EQ(sessaoVenda->venda().frete, m("7"));
    EXPECT_EQ(sessaoVenda->venda().total, m("47")) << "a sessão mostra o total com a taxa";

    sessaoVenda->definirModo(ModoVenda::Balcao);
    sessaoVenda->abrirVenda(81);
    sessaoVenda->prepararFechamento();
    // The company still charges 7 here, so the zero is due to the counter mode alone.
    EXPECT_EQ(campo(81, "FRETE"), "0.00");
    EXPECT_EQ(sessaoVenda->venda().total, m("40"));
}

} // namespace
} // namespace ortaga::test
