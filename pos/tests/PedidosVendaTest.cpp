/*
 * Checks the sales order list and the operations that start from it: filtering, cancelling,
 * re-opening an order on the sale screen and importing items. The tests write rows straight into
 * the tables, call PedidosVenda, then read back the sale, its stock, its receivables and its
 * serial numbers. The cancelling and re-opening tests walk a table of cases in which an empty
 * message stands for success, and a refusal must leave the data untouched. Cases share one
 * database, so each takes a new sale code and resets the stock it depends on.
 */
#include "PedidosVenda.h"
#include "VendasTeste.h"

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds PrintTo by argument-dependent lookup, so the overloads must sit in the
// namespace of the Qt types. The macros open that namespace when Qt was built with one and expand
// to nothing otherwise.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << l.join(QStringLiteral(" ; ")).toStdString();
}
inline void PrintTo(const QList<int>& l, std::ostream* os) {
    for (int i : l)
        *os << i << ' ';
}
QT_END_NAMESPACE

namespace ortaga::test {
namespace {

using pos::FiltroPedidosVenda;
using pos::ItemImportado;
using pos::PedidosVenda;

class PedidosVendaTest : public VendasTest {
protected:
    void SetUp() override {
        VendasTest::SetUp();
        if (HasFatalFailure())
            return;
        criarNFCe();
        exec("INSERT INTO VENDEDORES (CODIGO, NOME, EMPRESA, ATIVO) VALUES (2, 'ANA', 1, 'S')");
        // The apostrophe and the ampersand are there for the search tests, which must find this
        // customer by typing O'BRIEN.
        pessoa(5, "O'BRIEN & FILHOS");
        pessoa(6, "JOAO");
    }
    void pessoa(int codigo, const char* razao) {
        exec(
            "INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO, "
            "CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO) VALUES (:C, 1, "
            "'F', "
            "'000.000.000-00', '', :R, :R2, 'RUA', '1', 'CENTRO', 1, 'CAMPINAS', 'SP', '13000000', 'S', 'N', "
            "'N', 'N', 'N', 'N', 'S', CURRENT_DATE)",
            {{":C", codigo}, {":R", QString::fromUtf8(razao)}, {":R2", QString::fromUtf8(razao)}});
    }
    // A sale of company `empresa` on `data`, with customer, seller, total and fiscal number.
    void vendaLista(int codigo, const QDate& data, const char* situacao, int cliente, const char* total,
                    const QVariant& necf = {}, int empresa = 1) {
        // User 3 and seller 2 are fixed, and seller 2 is the ANA inserted by SetUp. A default necf
        // is bound as NULL, which the receipt filter treats differently from 0.
        exec("INSERT INTO VENDAS_MASTER (CODIGO, SITUACAO, TIPO, FK_USUARIO, FKEMPRESA, TELA, DATA_EMISSAO, "
             "ID_CLIENTE, FK_VENDEDOR, SUBTOTAL, DESCONTO, ACRESCIMO, FRETE, TOTAL, NECF) VALUES (:C, :S, "
             "'V', "
             "3, :E, 'PDV', :D, :CLI, 2, :T, 0, 0, 0, :T2, :N)",
             {{":C", codigo},
              {":S", QString::fromLatin1(situacao)},
              {":E", empresa},
              {":D", data},
              {":CLI", cliente},
              {":T", QString::fromLatin1(total)},
              {":T2", QString::fromLatin1(total)},
              {":N", necf}});
    }
    QStringList linhasSql(const QString& sql) {
        QStringList r;
        Consulta c(conexao(), sql);
        c.executar();
        while (c.proximo())
            r << c.valor(0).toString();
        return r;
    }
    // Keeps the order in which listar returns the rows, so comparing the result checks the sorting
    // as well as the filter.
    QList<int> codigos(const FiltroPedidosVenda& f) {
        QList<int> r;
        for (const pos::LinhaPedidoVenda& l : PedidosVenda(conexao(), sessao).listar(f))
            r << l.codigo;
        return r;
    }
};

TEST_F(PedidosVendaTest, ListaFiltraEmpresaPeriodoEstadoCupomEPesquisa) {
    const QDate d(2026, 3, 10);
    vendaLista(1, d, "F", 5, "100.50");
    vendaLista(2, d, "F", 6, "99.00", 15);         // with a fiscal receipt number
    vendaLista(3, d, "C", 6, "300.00", 0);         // number 0: no receipt
    vendaLista(4, d.addDays(-1), "F", 5, "10.00"); // outside the period
    vendaLista(5, d, "F", 5, "10.00", {}, 2);      // another company
    vendaLista(6, d, "P", 5, "10.00", 1);          // delivery in production: no state tab
    FiltroPedidosVenda f;
    f.empresa = 1;
    f.inicio = d;
    f.fim = d;
    f.decrescente = true;
    struct Caso {
        const char* nome;
        int coluna, estado, fiscal;
        const char* texto;
        QList<int> esperado;
    };
    // Receipt filter 0 finds only sale 3, whose number is 0; sale 1 has a NULL number and appears
    // only under filter 2. Sale 6 is in state P and stays out even with state 0. Text that does
    // not parse as a number gives an empty list, not an unfiltered one. The total is a minimum:
    // 100,50 keeps 100.50 and 300.00 and drops 99.00.
    const Caso casos[] = {
        {"sem cupom (número vazio só em Todos)", 0, 0, 0, "", {3}},
        {"com cupom", 0, 0, 1, "", {2}},
        {"todos os cupons, por número decrescente", 0, 0, 2, "", {3, 2, 1}},
        {"fechados", 0, 3, 2, "", {2, 1}},
        {"cancelados", 0, 4, 2, "", {3}},
        {"número", 0, 0, 2, "2", {2}},
        {"número que não é número", 0, 0, 2, "2 OR 1=1", {}},
        {"cliente com apóstrofo", 2, 0, 2, "O'BRIEN", {1}},
        {"cliente pelo começo", 2, 0, 2, "JO", {2, 3}},
        {"total mínimo com vírgula", 4, 0, 2, "100,50", {1, 3}},
        {"total que não é número", 4, 0, 2, "1e9", {}},
        {"vendedor", 3, 0, 2, "AN", {1, 2, 3}},
    };
    for (const Caso& c : casos) {
        f.coluna = c.coluna;
        f.estado = c.estado;
        f.fiscal = c.fiscal;
        f.texto = QString::fromUtf8(c.texto);
        // Only the number column is read in descending order. The others are ascending, which is
        // why the minimum total expects sale 1 before sale 3.
        f.decrescente = c.coluna == 0;
        EXPECT_EQ(codigos(f), c.esperado) << c.nome;
    }
    // The filter still holds the last case of the table, seller AN in ascending order, so the
    // first row is sale 1 of customer 5. Moving or replacing that last case changes what the next
    // checks see.
    const QList<pos::LinhaPedidoVenda> linhas = PedidosVenda(conexao(), sessao).listar(f);
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_EQ(linhas.front().cliente, "O'BRIEN & FILHOS");
    EXPECT_EQ(linhas.front().vendedor, "ANA");
    // State X reads as open, while state P and type R have no text and give empty strings.
    EXPECT_EQ(pos::textoSituacaoVenda("X") + "|" + pos::textoSituacaoVenda("P") + "|" +
                  pos::textoTipoVenda("R"),
              "EM ABERTO||");
}

// Each refusal leaves the sale, its stock and its titles as they were; the messages are the list's.
TEST_F(PedidosVendaTest, CancelamentoRecusadoComAMensagemDaLista) {
    struct Caso {
        const char* nome;
        const char* situacao;
        const char* recebido;
        const char* nfce; // nullptr: none
        const char* devolvido;
        QString mensagem; // empty: cancels
    };
    const QString nao = QStringLiteral("Venda não pode ser cancelada!\r");
    // The smallest trace is enough to refuse: one cent received, or half a unit returned out of
    // one. A receipt in state T or O blocks the cancellation and one in state C does not. The sale
    // that is already cancelled gets its own message, without the common prefix.
    const Caso casos[] = {
        {"já cancelada", "C", "0", nullptr, "0", "Pedido de Venda já está CANCELADO!"},
        {"parcela recebida em parte", "F", "0.01", nullptr, "0",
         nao + "Existem parcelas recebidas desta venda!"},
        {"NFC-e transmitida", "F", "0", "T", "0", nao + "Existe NFC-e emitida para esta venda!"},
        {"NFC-e fora de linha", "F", "0", "O", "0", nao + "Existe NFC-e emitida para esta venda!"},
        {"devolução", "F", "0", nullptr, "0.5", nao + "Existe Devolução para esta venda!"},
        {"NFC-e cancelada e parcelas em aberto", "F", "0", "C", "0", {}},
        {"pedido gravado", "G", "0", nullptr, "0", {}},
    };
    int codigo = 100;
    for (const Caso& c : casos) {
        // The code also serves as key of the item, the receivable and the NFC-e row, so it has to
        // be new for each case.
        ++codigo;
        venda(codigo, c.situacao);
        // An earlier case that cancelled has put the stock at 10, so it goes back to 9 here.
        // Inserting the item does not move stock; cancelling must then give 10, and a refusal must
        // leave 9.
        exec("UPDATE PRODUTO SET QTD_ATUAL = 9 WHERE CODIGO = 1");
        item(codigo, codigo, 1, "1", "10");
        exec("UPDATE VENDAS_DETALHE SET QTD_DEVOLVIDA = :D WHERE CODIGO = :C",
             {{":D", QString::fromLatin1(c.devolvido)}, {":C", codigo}});
        exec(
            "INSERT INTO CRECEBER (CODIGO, FKEMPRESA, VALOR, VRECEBIDO, FK_VENDA) VALUES (:C, 1, 10, :R, :V)",
            {{":C", codigo}, {":R", QString::fromLatin1(c.recebido)}, {":V", codigo}});
        if (c.nfce)
            exec("INSERT INTO NFCE_MASTER (CODIGO, NUMERO, FK_VENDA, SITUACAO) VALUES (:C, 1, :V, :S)",
                 {{":C", codigo}, {":V", codigo}, {":S", QString::fromLatin1(c.nfce)}});
        // Declared before pedidos, which is given its address, so that it is destroyed after it.
        RecibosDoTeste recibos(conexao());
        PedidosVenda pedidos(conexao(), sessao, &recibos);
        // The refusal is asked for first and then provoked, because cancelar has to enforce the
        // same rule itself and throw the same message. No refusal is turned into an empty string
        // to match the table.
        EXPECT_EQ(pedidos.recusaCancelamento(codigo).value_or(QString()), c.mensagem) << c.nome;
        if (c.mensagem.isEmpty()) {
            EXPECT_NO_THROW(pedidos.cancelar(codigo)) << c.nome;
        } else {
            try {
                pedidos.cancelar(codigo);
                ADD_FAILURE() << c.nome;
            } catch (const Erro& e) {
                EXPECT_EQ(e.mensagem(), c.mensagem) << c.nome;
            }
        }
        const bool cancela = c.mensagem.isEmpty();
        EXPECT_EQ(campo(codigo, "SITUACAO"), cancela ? "C" : c.situacao) << c.nome;
        EXPECT_EQ(estoque(1), cancela ? "10.000000" : "9.000000") << c.nome;
        EXPECT_EQ(escalar("SELECT COUNT(*) FROM CRECEBER WHERE FK_VENDA = :V", {{":V", codigo}}).toInt(),
                  cancela ? 0 : 1)
            << c.nome;
    }
}

TEST_F(PedidosVendaTest, CancelarLiberaOSerialEDevolveKitPelosComponentes) {
    venda(60, "F");
    exec("INSERT INTO PRODUTO_SERIAL (CODIGO, ID_PRODUTO, NUMERO_SERIE, DOC_SAIDA, SITUACAO, DATA_BAIXA) "
         "VALUES "
         "(8, 1, 'SN-1', '60', 'V', CURRENT_DATE)");
    exec("UPDATE PRODUTO SET QTD_ATUAL = 9 WHERE CODIGO = 1");
    exec("UPDATE PRODUTO SET QTD_ATUAL = 4 WHERE CODIGO = 4"); // 3 kits of 2 left
    item(1, 60, 1, "1", "10");
    exec("UPDATE VENDAS_DETALHE SET ID_SERIAL = 8 WHERE CODIGO = 1");
    item(2, 60, 3, "3", "90");
    item(3, 60, 5, "2", "30", "S"); // a service order's line left stock with the order
    PedidosVenda pedidos(conexao(), sessao);
    EXPECT_TRUE(pedidos.cancelamentoExigeSupervisor(60));
    pedidos.cancelar(60);
    // The kit itself stays at 0 and its component gets 4 + 3 x 2 = 10 back. Product 1 goes from 9
    // to 10, and product 5 stays at 10 because its service order line returns nothing.
    EXPECT_EQ(estoque(1) + " " + estoque(3) + " " + estoque(4) + " " + estoque(5),
              "10.000000 0.000000 10.000000 10.000000");
    // The bare word appears only if the state was set to NULL and no outgoing document number is
    // left.
    EXPECT_EQ(texto("SELECT COALESCE(SITUACAO, 'livre') || COALESCE(DOC_SAIDA, '') FROM PRODUTO_SERIAL"),
              "livre");
    // The supervisor was required while the sale was finished; once it is cancelled the question
    // no longer applies.
    EXPECT_FALSE(pedidos.cancelamentoExigeSupervisor(60));
}

TEST_F(PedidosVendaTest, ReabrirPedidoNaVendaDaTela) {
    struct Caso {
        const char* nome;
        const char* situacao;
        const char* nfce;
        const char* recebido;
        bool autorizado;
        int empresa;
        QString mensagem; // empty: re-opened
    };
    // A receipt in state O does not stop a re-opening, although it stops a cancellation. The
    // supervisor's authorization lifts only the refusal for a finished sale; received money, a
    // transmitted receipt or another company still refuse with it granted.
    const Caso casos[] = {
        {"cancelado", "C", nullptr, "0", true, 1, "Não é possivel importar Pedido Cancelado"},
        {"NFC-e transmitida", "G", "T", "0", true, 1, "Já existe NFC-e gerada para esta venda!"},
        {"finalizado sem supervisor", "F", nullptr, "0", false, 1,
         "Reabrir uma venda finalizada exige a autorização do supervisor!"},
        {"dinheiro recebido", "F", nullptr, "5", true, 1,
         "Não é possível importar este pedido!\rExistem parcelas recebidas desta venda!"},
        {"de outra empresa", "G", nullptr, "0", true, 2,
         "Pedido não encontrado nesta empresa e neste modo de tela!"},
        {"NFC-e fora de linha", "G", "O", "0", false, 1, {}},
        {"finalizado com supervisor", "F", "G", "0", true, 1, {}},
    };
    int codigo = 200;
    for (const Caso& c : casos) {
        ++codigo;
        vendaLista(codigo, QDate::currentDate(), c.situacao, 5, "50.00", {}, c.empresa);
        // Starts from a flag and a user that differ from those expected afterwards, so that the
        // re-opening has to change both.
        exec("UPDATE VENDAS_MASTER SET FLAG_NFCE = 'S', FK_USUARIO = 9 WHERE CODIGO = :C", {{":C", codigo}});
        exec(
            "INSERT INTO CRECEBER (CODIGO, FKEMPRESA, VALOR, VRECEBIDO, FK_VENDA) VALUES (:C, 1, 50, :R, :V)",
            {{":C", codigo}, {":R", QString::fromLatin1(c.recebido)}, {":V", codigo}});
        if (c.nfce)
            exec("INSERT INTO NFCE_MASTER (CODIGO, NUMERO, FK_VENDA, SITUACAO) VALUES (:C, 1, :V, :S)",
                 {{":C", codigo}, {":V", codigo}, {":S", QString::fromLatin1(c.nfce)}});
        RecibosDoTeste recibos(conexao());
        PedidosVenda pedidos(conexao(), sessao, &recibos);
        QString mensagem;
        try {
            pedidos.reabrirPedido(codigo, contexto, c.autorizado);
        } catch (const Erro& e) {
            mensagem = e.mensagem();
        }
        EXPECT_EQ(mensagem, c.mensagem) << c.nome;
        const bool reabre = c.mensagem.isEmpty();
        // Joining SQL text with a NULL gives NULL, and vendaLista sets neither FK_CAIXA nor LOTE,
        // so a refused order reads as nulo. A re-opened one has state X, flag N, user 3, FK_CAIXA
        // 7 and LOTE 12.
        EXPECT_EQ(campo(codigo, "SITUACAO || FLAG_NFCE || FK_USUARIO || '/' || FK_CAIXA || '/' || LOTE"),
                  reabre ? "XN3/7/12" : "nulo")
            << c.nome;
        EXPECT_EQ(campo(codigo, "SITUACAO"), reabre ? "X" : c.situacao) << c.nome;
        EXPECT_EQ(escalar("SELECT COUNT(*) FROM CRECEBER WHERE FK_VENDA = :V", {{":V", codigo}}).toInt(),
                  reabre ? 0 : 1)
            << c.nome;
    }
    // The screen's import list: the company's orders of its mode, not cancelled, newest first.
    QList<int> lista;
    // Of sales 201 to 207, 201 is cancelled, 205 is of company 2 and 207 is the code passed as
    // last argument, which is left out. Sale 202 is listed even though re-opening it was refused
    // above.
    for (const pos::DocumentoImportavel& d :
         PedidosVenda(conexao(), sessao)
             .pedidosImportaveis(contexto, QDate::currentDate(), QDate::currentDate(), 207))
        lista << d.codigo;
    EXPECT_EQ(lista, (QList<int>{206, 204, 203, 202}));
}

TEST_F(PedidosVendaTest, ItensImportadosMovemEstoqueEApagarDevolve) {
    venda(70);
    // With negative stock blocked, an import has to cut or skip what the stock cannot cover.
    // Product 1 has 2.5 of the 4 asked for, product 5 has nothing, and product 6 is a service.
    exec("UPDATE EMPRESA SET BLOQUEAR_ESTOQUE_NEGATIVO = 'S'");
    exec("UPDATE PRODUTO SET QTD_ATUAL = 2.5 WHERE CODIGO = 1");
    exec("UPDATE PRODUTO SET QTD_ATUAL = 0 WHERE CODIGO = 5");
    inserirProduto(6, "SERVICO, QTD_ATUAL", "'S', 0");
    PedidosVenda pedidos(conexao(), sessao);
    const auto q = [](const char* t) { return catalogo::Quantidade::parse(QLatin1String(t)).value(); };
    pedidos.adicionarItens(70,
                           {ItemImportado{1, q("4"), Currency::fromInt(10), 0},
                            ItemImportado{5, q("1"), Currency::fromInt(7), 0},
                            ItemImportado{6, q("2"), Currency::fromInt(50), 0},
                            ItemImportado{3, q("1"), Currency::fromInt(30), 0}},
                           false, true);
    // The skipped product leaves no gap in ITEM, which runs 1, 2, 3. The reduced quantity is also
    // the one charged: 2.5 x 10 = 25.00.
    EXPECT_EQ(
        linhasSql("SELECT ITEM || '|' || ID_PRODUTO || '|' || QTD || '|' || VALOR_ITEM || '|' || OS FROM "
                  "VENDAS_DETALHE WHERE FKVENDA = 70 ORDER BY ITEM"),
        QStringList({"1|1|2.500|25.00|N", "2|6|2.000|100.00|N", "3|3|1.000|30.00|N"}))
        << "sem estoque fica de fora, com pouco vem o que há, serviço vem como orçado";
    // The kit takes two units of its component, 10 - 2 = 8. The subtotal follows the lines
    // actually written, 25 + 100 + 30 = 155.00.
    EXPECT_EQ(estoque(1) + " " + estoque(4), "0.000000 8.000000");
    EXPECT_EQ(campo(70, "SUBTOTAL"), "155.00");

    pedidos.apagarItens(70);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM VENDAS_DETALHE WHERE FKVENDA = 70").toInt(), 0);
    EXPECT_EQ(estoque(1) + " " + estoque(4), "2.500000 10.000000") << "apagar os itens devolve o estoque";

    // The third argument marks the lines as coming from a service order. All 4 units are then kept
    // at 40.00 although the stock is 2.5.
    pedidos.adicionarItens(70, {ItemImportado{1, q("4"), Currency::fromInt(10), 0}}, true, true);
    EXPECT_EQ(estoque(1), "2.500000") << "linhas de OS não movem estoque nem são limitadas";
    EXPECT_EQ(campo(70, "SUBTOTAL"), "40.00");
    // A discount of 55 is cut to the subtotal of 40, so the total stops at zero and does not go
    // negative.
    const pos::TotaisVenda t = pedidos.aplicarDesconto(70, Currency::fromInt(55));
    EXPECT_EQ(t.desconto.toString(2) + "|" + t.total.toString(2), "40.00|0.00") << "desconto até o subtotal";
}

} // namespace
} // namespace ortaga::test
