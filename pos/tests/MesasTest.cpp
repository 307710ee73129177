// Restaurant tables: the register, occupying and freeing a table with its one sale, the transfer between
// tables in one transaction, and the receipt reports (golden files).
#include "Mesas.h"
#include "DigestoRegistro.h"
#include "Erro.h"
#include "ItensVenda.h"
#include "ServidorFirebird.h"
#include "SessaoVenda.h"
#include "VendasTeste.h"

#include <QFile>
#include <QRegularExpression>

using namespace ortaga;
using namespace ortaga::pos;

namespace ortaga::test {
namespace {

// Compares the text with a file of the source tree's data folder. With ORTAGA_GRAVAR_GOLDEN set to
// 1 it writes that file instead and returns before comparing, so such a run proves nothing about
// the text. Its ASSERTs leave only this function: the calling test goes on after a missing file,
// though it is marked as failed.
void conferirGoldenTexto(const QString& nome, const QByteArray& obtido) {
    const QString caminho = QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/data/") + nome;
    QFile f(caminho);
    if (qEnvironmentVariableIntValue("ORTAGA_GRAVAR_GOLDEN") == 1) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(obtido);
        return;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    // Both sides are decoded as UTF-8 so that a failure prints readable text. The file is opened
    // without the Text flag, so line endings count in the comparison too.
    EXPECT_EQ(QString::fromUtf8(f.readAll()).toStdString(), QString::fromUtf8(obtido).toStdString())
        << nome.toStdString();
}

// Turns a refusal into a value to compare. When nothing is thrown it returns a fixed text of its
// own, so a call that wrongly succeeds fails the comparison instead of passing in silence.
// Exceptions that are not an Erro go through and fail the test.
template <typename F> QString mensagemDe(F&& f) {
    try {
        f();
    } catch (const Erro& e) {
        return e.mensagem();
    }
    return QStringLiteral("(nenhum erro)");
}

// Fixture of the table tests: it puts the sale context on the restaurant tab and adds helpers that
// write and read rows directly in SQL. The rows are thus prepared and checked without the classes
// under test.
class MesasTest : public VendasTest {
protected:
    void SetUp() override {
        VendasTest::SetUp();
        // A fatal ASSERT in the base SetUp only returns from that function, so the failure has to
        // be looked for here before going on.
        if (HasFatalFailure())
            return;
        contexto.tela = TelaRestaurante;
    }
    // Inserts the row alone: with situation "O" the table is occupied but has no sale, a state
    // that Mesas::ocupar does not leave and that some tests want. Without a name it gets the
    // default one for its number. The company is always 1; tables of another company are inserted
    // by hand in the tests.
    void mesa(int codigo, const char* situacao = "L", const char* nome = nullptr) {
        exec("INSERT INTO MESAS (CODIGO, DESCRICAO, SITUACAO, TOTAL, FK_EMPRESA) VALUES (:C, :D, :S, 0, 1)",
             {{":C", codigo},
              {":D", nome ? QString::fromUtf8(nome) : nomePadraoMesa(codigo)},
              {":S", QString::fromLatin1(situacao)}});
    }
    // The code is also used as the item number, so codes that differ within a test give items that
    // differ. The value is written as given, not worked out from quantity and price: the caller
    // passes three figures that agree, such as 2, 5 and 10.
    void linha(int codigo, int venda, int produto, const char* descricao, const char* qtd, const char* preco,
               const char* valor, const char* cancelado = "N") {
        exec("INSERT INTO VENDAS_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO, DESCRICAO_PROD, UNIDADE, QTD, "
             "PRECO, "
             "VALOR_ITEM, CANCELADO) VALUES (:C, :V, :I, :P, :D, 'UN', :Q, :PR, :VL, :CA)",
             {{":C", codigo},
              {":V", venda},
              {":I", codigo},
              {":P", produto},
              {":D", QString::fromUtf8(descricao)},
              {":Q", QString::fromLatin1(qtd)},
              {":PR", QString::fromLatin1(preco)},
              {":VL", QString::fromLatin1(valor)},
              {":CA", QString::fromLatin1(cancelado)}});
    }
    // Appending '' makes the database return the column as text with its scale, so a zero total
    // reads "0.00". NULL stays NULL through the concatenation and comes back as "nulo", which lets
    // the tests tell an empty FK_VENDA from one that holds 0. The column name goes into the SQL
    // itself because a parameter can't stand for it.
    QString mesaCampo(int codigo, const char* coluna) {
        return texto(QStringLiteral("SELECT COALESCE(%1 || '', 'nulo') FROM MESAS WHERE CODIGO = :C")
                         .arg(QLatin1String(coluna)),
                     {{":C", codigo}});
    }
    // A missing or NULL result also becomes 0, so this suits COUNT queries, which return a row in
    // every case.
    int numero(const QString& sql, const Parametros& p = {}) { return escalar(sql, p).toInt(); }
};

// Two kinds of bad answer are kept apart: blank, zero and negative ones mean no tables (0), while
// text that is not a whole number gives no value at all. 99999999999 belongs to the second kind
// because it does not fit in an int.
TEST(QuantidadeMesasTest, RespostasDaPergunta) {
    struct Caso {
        const char* resposta;
        std::optional<int> esperado;
    } casos[] = {{"3", 3},
                 {" 12 ", 12},
                 {"", 0},
                 {"   ", 0},
                 {"0", 0},
                 {"-4", 0},
                 {"abc", std::nullopt},
                 {"2,5", std::nullopt},
                 {"99999999999", std::nullopt}};
    for (const Caso& c : casos)
        EXPECT_EQ(quantidadeMesas(QString::fromLatin1(c.resposta)), c.esperado) << c.resposta;
}

TEST_F(MesasTest, GerarTresDepoisDaDezFazOnzeADozeLivresDaEmpresa) {
    mesa(10);
    CadastroMesas cadastro(conexao(), sessao);
    // Numbering goes on from the table that exists: after 10, three more are 11, 12 and 13. A
    // count of zero or less creates none and raises no error.
    EXPECT_EQ(cadastro.gerar(3), (QList<int>{11, 12, 13}));
    EXPECT_TRUE(cadastro.gerar(0).isEmpty());
    EXPECT_TRUE(cadastro.gerar(-2).isEmpty());
    for (int c : {11, 12, 13}) {
        EXPECT_EQ(mesaCampo(c, "DESCRICAO"), QStringLiteral("MESA %1").arg(c));
        EXPECT_EQ(mesaCampo(c, "SITUACAO"), "L");
        EXPECT_EQ(mesaCampo(c, "TOTAL"), "0.00");
        EXPECT_EQ(mesaCampo(c, "FK_EMPRESA"), "1");
    }
    const std::optional<Mesa> m = Mesas(conexao(), sessao).mesa(12);
    ASSERT_TRUE(m);
    // The name shown has the number padded to three digits, "MESA 012", while the DESCRICAO stored
    // for the same table is "MESA 12".
    EXPECT_EQ(m->VIRTUAL_MESA(), "MESA 012");
    EXPECT_EQ(m->VIRTUAL_SITUACAO(), "LIVRE");
}

TEST_F(MesasTest, RegistroGravaSoONomeEmMaiusculasERecusaEmBranco) {
    mesa(1, "O");
    // The 44 is just a recognisable number, with no sale created for it. It lets the test see
    // whether saving the name touches the link to the sale.
    exec("UPDATE MESAS SET FK_VENDA = 44 WHERE CODIGO = 1");
    CadastroMesas cadastro(conexao(), sessao);
    Registro l = cadastro.ler(1);
    l.definir("DESCRICAO", "varanda");
    l.definir("SITUACAO", "L"); // what the form read at opening never goes back
    l.definir("FK_VENDA", 0);
    cadastro.gravar(l, 1);
    EXPECT_EQ(mesaCampo(1, "DESCRICAO"), "VARANDA");
    EXPECT_EQ(mesaCampo(1, "SITUACAO"), "O");
    EXPECT_EQ(mesaCampo(1, "FK_VENDA"), "44");

    // The same record is saved again with only spaces as its name. The refusal must carry the
    // field as well as the message, and the name saved before must remain.
    l.definir("DESCRICAO", "   ");
    try {
        cadastro.gravar(l, 1);
        ADD_FAILURE() << "nome em branco gravado";
    } catch (const ErroCampo& e) {
        EXPECT_EQ(e.mensagem(), "Digite o nome da mesa!");
        EXPECT_EQ(e.campo(), "DESCRICAO");
    }
    EXPECT_EQ(mesaCampo(1, "DESCRICAO"), "VARANDA");
}

TEST_F(MesasTest, MesaQueJaTeveVendaNaoEExcluidaMesmoLivre) {
    mesa(1);
    mesa(2);
    venda(50, "F");
    // The table is free and its only sale is closed, so the refusal can come only from the sale
    // row that still points to it. Table 2, with no sale, shows that deletion works otherwise.
    exec("UPDATE VENDAS_MASTER SET FK_MESA = 1 WHERE CODIGO = 50");
    CadastroMesas cadastro(conexao(), sessao);
    EXPECT_EQ(mensagemDe([&] { cadastro.excluir(1); }),
              "A mesa não pode ser excluída. Mesa está vinculada à uma venda!");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM MESAS WHERE CODIGO = 1"), 1);
    cadastro.excluir(2);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM MESAS WHERE CODIGO = 2"), 0);
}

TEST_F(MesasTest, PesquisaComAspasEhSoTexto) {
    mesa(1, "L", "MESA D'AGUA");
    mesa(2);
    CadastroMesas cadastro(conexao(), sessao);
    PedidoLista p;
    p.condicoes << CondicaoLista{"DESCRICAO", CondicaoLista::Tipo::Pesquisa, "MESA D'"};
    p.ordem = "DESCRICAO";
    const QList<Registro> r = cadastro.listar(p);
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].value("CODIGO").toInt(), 1);
    // Read as SQL, this text would close the literal and add a condition true for both tables.
    // Taken as text it matches neither name, so the list must be empty.
    p.condicoes = {CondicaoLista{"DESCRICAO", CondicaoLista::Tipo::Pesquisa, "' OR 1=1 --"}};
    EXPECT_TRUE(cadastro.listar(p).isEmpty());
}

TEST_F(MesasTest, OcuparAbreUmaVendaDaMesaQueOutroGarcomContinua) {
    mesa(7);
    Mesas mesas(conexao(), sessao);
    // The last argument says that the caller saw the table free. With true, an occupied table is
    // refused; with false, as the second waiter does below, the call joins the sale already open
    // and returns its code.
    const int v = mesas.ocupar(7, contexto, true);
    ASSERT_GT(v, 0);
    EXPECT_EQ(mesaCampo(7, "SITUACAO"), "O");
    EXPECT_EQ(mesaCampo(7, "FK_VENDA"), QString::number(v));
    EXPECT_EQ(mesaCampo(7, "TOTAL"), "0.00");
    EXPECT_NE(mesaCampo(7, "DATA_ABERTA"), "nulo");
    EXPECT_EQ(mesaCampo(7, "HASH"), "nulo") << "fora de SC não há digesto";
    EXPECT_EQ(campo(v, "TIPO"), "R");
    EXPECT_EQ(campo(v, "TELA"), "RESTAURANTE");
    EXPECT_EQ(campo(v, "FK_MESA"), "7");
    EXPECT_EQ(campo(v, "SITUACAO"), "X");

    // A second waiter (another user) reaches the same sale, by the table's FK_VENDA.
    ContextoVenda outro = contexto;
    outro.usuario = 4;
    // A wrong total is planted so that the 0.00 expected below proves that joining the sale writes
    // the table's total again: the sale has no lines yet.
    exec("UPDATE MESAS SET TOTAL = 5 WHERE CODIGO = 7");
    EXPECT_EQ(mesas.ocupar(7, outro, false), v);
    EXPECT_EQ(mesas.vendaAberta(7), v);
    EXPECT_EQ(mesaCampo(7, "TOTAL"), "0.00");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM VENDAS_MASTER WHERE FK_MESA = 7"), 1);

    // A terminal that still showed it free is told, and nothing changes.
    EXPECT_EQ(mensagemDe([&] { mesas.ocupar(7, outro, true); }), "Mesa já está ocupada!");
    EXPECT_EQ(mensagemDe([&] { mesas.abrirPorNumero("7", outro); }), "Mesa já está ocupada!");
    EXPECT_EQ(mensagemDe([&] { mesas.abrirPorNumero("sete", outro); }), "Mesa não existe!");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM VENDAS_MASTER WHERE FK_MESA = 7"), 1);
}

TEST_F(MesasTest, EmSCAMesaOcupadaLevaODigestoDaLinha) {
    exec("UPDATE EMPRESA SET UF = 'SC'");
    mesa(3);
    Mesas mesas(conexao(), sessao);
    mesas.ocupar(3, contexto, true);
    const std::optional<Mesa> m = mesas.mesa(3);
    ASSERT_TRUE(m);
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{64}$").match(m->hash).hasMatch()) << m->hash.toStdString();
    EXPECT_EQ(m->hash, digestoMesa(*m));
    // The digest is worked out again from literal fields, which fixes their order and format: date
    // as dd/MM/yyyy, situation, unpadded number, total with a comma. Comparing with digestoMesa
    // alone would still pass if that function and the saved row changed together.
    EXPECT_EQ(m->hash, digestoRegistro({m->dataAberta.toString("dd/MM/yyyy"), "O", "3", "0,00"}));
}

TEST_F(MesasTest, FecharDevolveONomePadraoCancelarMantemNomeEConferencia) {
    mesa(1, "L");
    mesa(2, "L");
    Mesas mesas(conexao(), sessao);
    const int v1 = mesas.ocupar(1, contexto, true);
    const int v2 = mesas.ocupar(2, contexto, true);
    mesas.renomear(1, "aniversario");
    mesas.renomear(2, "familia silva");
    EXPECT_EQ(mensagemDe([&] { mesas.renomear(2, "  "); }), "Digite o nome da mesa!");
    mesas.marcarConferencia(2);

    exec("UPDATE VENDAS_MASTER SET SITUACAO = 'F' WHERE CODIGO = :V", {{":V", v1}});
    mesas.liberarAoFechar(1, v1);
    EXPECT_EQ(mesaCampo(1, "DESCRICAO"), "MESA 1");
    EXPECT_EQ(mesaCampo(1, "SITUACAO"), "L");
    // Closing leaves 0 in FK_VENDA, while a transfer leaves NULL in the origin table, as the
    // transfer test checks. Code that looks for a table without a sale has to accept both.
    EXPECT_EQ(mesaCampo(1, "FK_VENDA"), "0");
    EXPECT_EQ(mesaCampo(1, "DATA_ABERTA"), "nulo");

    mesas.liberarAoCancelar(2, v2);
    EXPECT_EQ(mesaCampo(2, "DESCRICAO"), "FAMILIA SILVA");
    EXPECT_EQ(mesaCampo(2, "SITUACAO"), "L");
    EXPECT_EQ(mesaCampo(2, "CM"), "S");

    // A closing that comes late does not free the table another sale holds now.
    const int v3 = mesas.ocupar(1, contexto, true);
    // Table 1 now holds v3, and the call names v1. The sale passed in must match the one on the
    // table before it is freed, or a late closing would drop the new customers' sale from the
    // table.
    mesas.liberarAoFechar(1, v1);
    EXPECT_EQ(mesaCampo(1, "SITUACAO"), "O");
    EXPECT_EQ(mesaCampo(1, "FK_VENDA"), QString::number(v3));
}

TEST_F(MesasTest, TransferenciaRecusasNaOrdem) {
    mesa(3);
    mesa(5);
    Mesas mesas(conexao(), sessao);
    // Each case passes the checks before its own, so the message shows which one stopped it. "03"
    // and "3" are the same table because they are compared as numbers, and a code that is not a
    // number is reported as a table not registered.
    const struct {
        const char *origem, *destino, *mensagem;
    } casos[] = {
        {"", "5", "Informe a mesa/comanda de origem!"}, {"3", " ", "Informe a mesa/comanda de destino!"},
        {"3", "3", "Origem é igual ao destino!"},       {"03", "3", "Origem é igual ao destino!"},
        {"9", "5", "Mesa de origem não cadastrada!"},   {"x'", "5", "Mesa de origem não cadastrada!"},
        {"3", "9", "Mesa de destino não cadastrada!"}};
    for (const auto& c : casos)
        EXPECT_EQ(mensagemDe([&] { mesas.transferir(c.origem, c.destino, contexto); }).toStdString(),
                  c.mensagem)
            << c.origem << " -> " << c.destino;
}

TEST_F(MesasTest, TransferenciaDeTresParaCincoMoveTudoELogaCadaLinha) {
    mesa(3);
    mesa(5);
    Mesas mesas(conexao(), sessao);
    const int velha = mesas.ocupar(3, contexto, true);
    mesas.renomear(3, "ANIVERSARIO");
    // The lines are worth 10 + 30, plus a cancelled one of 5. All three move and all three are
    // logged, but the new sale's total must be 40.
    linha(1, velha, 1, "REFRIGERANTE", "2", "5", "10");
    linha(2, velha, 4, "PORCAO", "1", "30", "30");
    linha(3, velha, 1, "REFRIGERANTE", "1", "5", "5", "S");

    mesas.transferir("03", "5", contexto);

    EXPECT_EQ(mesaCampo(3, "SITUACAO"), "L");
    EXPECT_EQ(mesaCampo(3, "DESCRICAO"), "MESA 03") << "o número como digitado";
    EXPECT_EQ(mesaCampo(3, "FK_VENDA"), "nulo");
    EXPECT_EQ(mesaCampo(5, "SITUACAO"), "O");
    EXPECT_EQ(mesaCampo(5, "DESCRICAO"), "ANIVERSARIO");
    // The old sale is not handed to the new table: it ends cancelled, and the lines go to a sale
    // newly opened on table 5. Anything that kept the old sale's code must read it again from the
    // table.
    EXPECT_EQ(campo(velha, "SITUACAO"), "C");
    const int nova = mesas.vendaAberta(5);
    ASSERT_GT(nova, 0);
    EXPECT_NE(nova, velha);
    EXPECT_EQ(mesaCampo(5, "FK_VENDA"), QString::number(nova));
    EXPECT_EQ(numero("SELECT COUNT(*) FROM VENDAS_DETALHE WHERE FKVENDA = :V", {{":V", nova}}), 3);
    EXPECT_EQ(campo(nova, "TOTAL"), "40.00") << "a linha cancelada fica fora";
    EXPECT_EQ(
        numero("SELECT COUNT(*) FROM MESAS_TRANSFERENCIAS WHERE FK_MESA_ORIGEM = 3 AND FK_MESA_DESTINO = 5 "
               "AND OBSERVACAO = 'Transf. da Mesa 03' AND FK_EMPRESA = 1"),
        3);

    // Into an occupied table: merged into its open sale, only the moved lines logged.
    mesa(8);
    // Table 8 has one line of its own and receives three, so its sale ends with four lines and the
    // same code. The item numbers must still be unique within the sale after the merge.
    const int oito = mesas.ocupar(8, contexto, true);
    linha(10, oito, 4, "PORCAO", "1", "30", "30");
    mesas.transferir("5", "8", contexto);
    EXPECT_EQ(mesas.vendaAberta(8), oito);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM VENDAS_DETALHE WHERE FKVENDA = :V", {{":V", oito}}), 4);
    EXPECT_EQ(numero("SELECT COUNT(DISTINCT ITEM) FROM VENDAS_DETALHE WHERE FKVENDA = :V", {{":V", oito}}),
              4);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM MESAS_TRANSFERENCIAS WHERE FK_MESA_DESTINO = 8"), 3);

    // From a free table: only the two rows change.
    mesa(9);
    mesas.transferir("9", "3", contexto);
    EXPECT_EQ(mesaCampo(3, "SITUACAO"), "O");
    // Three rows come from the first transfer and three from the second. A free origin has no
    // lines, so this last move adds none.
    EXPECT_EQ(numero("SELECT COUNT(*) FROM MESAS_TRANSFERENCIAS"), 6);
}

TEST_F(MesasTest, TransferenciaQueFalhaNaoDeixaNadaPelaMetade) {
    mesa(3);
    mesa(5);
    Mesas mesas(conexao(), sessao);
    const int velha = mesas.ocupar(3, contexto, true);
    linha(1, velha, 1, "REFRIGERANTE", "2", "5", "10");
    // The log refuses its row midway through the transfer.
    exec("ALTER TABLE MESAS_TRANSFERENCIAS ADD CONSTRAINT CK_TESTE CHECK (FK_PRODUTO <> 1)");
    // Only the fact that an Erro came out is checked, not its words. The checks below then want
    // both tables, the old sale and its line just as they were, which holds only if all the steps
    // share one transaction.
    EXPECT_NE(mensagemDe([&] { mesas.transferir("3", "5", contexto); }), "(nenhum erro)");
    EXPECT_EQ(mesaCampo(3, "SITUACAO"), "O");
    EXPECT_EQ(mesaCampo(5, "SITUACAO"), "L");
    EXPECT_EQ(campo(velha, "SITUACAO"), "X");
    EXPECT_EQ(numero("SELECT COUNT(*) FROM VENDAS_DETALHE WHERE FKVENDA = :V", {{":V", velha}}), 1);
}

TEST_F(MesasTest, ConferenciaListaCadaLinhaUmaVezSemAsCanceladasNoTotal) {
    mesa(3);
    mesa(5);
    Mesas mesas(conexao(), sessao);
    // An earlier occupation of table 5 took product 1 from table 3 (logged, sale long closed).
    const int antiga = mesas.ocupar(3, contexto, true);
    // This leaves a log row saying that product 1 went from table 3 to table 5. It stays after the
    // sale is closed and must not affect the later occupation.
    linha(1, antiga, 1, "REFRIGERANTE LATA 350ML", "1", "5", "5");
    mesas.transferir("3", "5", contexto);
    const int vendaAntiga = mesas.vendaAberta(5);
    exec("UPDATE VENDAS_MASTER SET SITUACAO = 'F' WHERE CODIGO = :V", {{":V", vendaAntiga}});
    mesas.liberarAoFechar(5, vendaAntiga);

    // Now: table 3 again with two lines moved to 5, where one line of product 1 was typed directly.
    const int agora3 = mesas.ocupar(3, contexto, true);
    linha(20, agora3, 1, "REFRIGERANTE LATA 350ML", "2", "5", "10");
    linha(21, agora3, 4, "PORCAO DE FRITAS <corte> GRANDE COM CHEDDAR E BACON", "1", "32.5", "32.5");
    mesas.transferir("3", "5", contexto);
    const int cinco = mesas.vendaAberta(5);
    // Same product as the line moved from table 3 and as two rows of the log. Matching by product
    // alone would list lines twice or give this one an origin; it must appear once, with origin 0.
    linha(30, cinco, 1, "REFRIGERANTE LATA 350ML", "1", "5", "5");
    linha(31, cinco, 5, "AGUA", "1", "3", "3", "S");

    // The answer is the message to show, and an empty text means that the table can be checked.
    // Table 3 is refused as free because its lines have just moved to 5.
    EXPECT_EQ(mesas.validarConferencia(""), "Digite o código!");
    EXPECT_EQ(mesas.validarConferencia("0"), "Código inválido!");
    EXPECT_EQ(mesas.validarConferencia("abc"), "Código inválido!");
    EXPECT_EQ(mesas.validarConferencia("77"), "Código não existe!");
    EXPECT_EQ(mesas.validarConferencia("3"), "Mesa não está ocupada!");
    // Occupied by a direct insert, with no sale behind it, so it reaches the check for items and
    // stops there.
    mesa(6, "O");
    EXPECT_EQ(mesas.validarConferencia("6"), "Não há itens na mesa!");
    EXPECT_EQ(mesas.validarConferencia("5"), "");

    const QList<LinhaConferencia> linhas = mesas.conferencia(5);
    // Two lines moved and two typed directly. The cancelled one is counted here as well.
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(linhas[0].origem, 3);
    EXPECT_EQ(linhas[1].origem, 3);
    EXPECT_EQ(linhas[2].origem, 0) << "a linha digitada na mesa não veio de outra";
    // The date and time are passed in as fixed values, otherwise the text would differ from the
    // golden file at each run.
    conferirGoldenTexto(
        "conferencia-mesa-48.txt",
        textoConferenciaMesa(5, linhas, QDateTime(QDate(2026, 12, 18), QTime(21, 7))).toUtf8());

    mesas.marcarConferencia(5);
    EXPECT_EQ(mesaCampo(5, "CM"), "S");

    conferirGoldenTexto("transferencias-mesas-48.txt",
                        textoTransferenciasMesas(mesas.transferencias()).toUtf8());
}

TEST_F(MesasTest, MesasAbertasDaEmpresa) {
    mesa(2, "O");
    mesa(11, "O");
    mesa(4);
    // Sets the opening time of all the tables so far, so the golden text is stable. Table 4 gets
    // one too and must still be left out, because it is free. The table of company 2 is inserted
    // afterwards.
    exec("UPDATE MESAS SET DATA_ABERTA = '2026-12-18', HORA_ABERTA = '20:05:31'");
    exec("INSERT INTO MESAS (CODIGO, DESCRICAO, SITUACAO, FK_EMPRESA) VALUES (12, 'OUTRA', 'O', 2)");
    Mesas mesas(conexao(), sessao);
    const QList<MesaAberta> abertas = mesas.mesasAbertas();
    ASSERT_EQ(abertas.size(), 2);
    EXPECT_EQ(mesas.mesasAbertas(11).size(), 1);
    EXPECT_TRUE(mesas.mesasAbertas(4).isEmpty());
    conferirGoldenTexto("mesas-abertas-48.txt", textoMesasAbertas(abertas).toUtf8());
}

// The sale service is kept while the program runs: its tables read the session's company at each call, so a
// user who changes company sees that company's tables, not those of the company of the first use.
TEST_F(MesasTest, ServicoVendaSegueAEmpresaDaSessao) {
    mesa(2, "O");
    exec("INSERT INTO MESAS (CODIGO, DESCRICAO, SITUACAO, FK_EMPRESA) VALUES (12, 'OUTRA', 'O', 2)");
    ServicoVenda servico(conexao(), sessao);
    ASSERT_EQ(servico.mesas().mesasAbertas().size(), 1);
    EXPECT_EQ(servico.mesas().mesasAbertas().value(0).codigo, 2);
    // The service is not created again: the change must reach it through the session it was given.
    // A copy of the company kept at construction would still list table 2.
    sessao.empresa = 2;
    ASSERT_EQ(servico.mesas().mesasAbertas().size(), 1);
    EXPECT_EQ(servico.mesas().mesasAbertas().value(0).codigo, 12);
}

// A waiter's terminal of the races below: its connection to the server's database, user 3 + its number on
// the restaurant tab of company 1.
struct Garcom {
    // Terminals 0 and 1 get connections with different names and the users 3 and 4, so each
    // process acts as a waiter of its own.
    explicit Garcom(const TerminalLan& lan) : conexao(QStringLiteral("Garcom%1").arg(lan.numero)) {
        bancoModelo();
        lan.conectar(conexao);
        sessao.empresa = 1;
        sessao.usuario = 3 + lan.numero;
        contexto.usuario = sessao.usuario;
        contexto.empresa = 1;
        contexto.tela = TelaRestaurante;
    }
    // Mesas and ItensVenda are built on these members, so the Garcom has to be declared before
    // them in a test and outlive them.
    Conexao conexao;
    Sessao sessao;
    ContextoVenda contexto;
};

// One terminal of the race below: occupies every table it was given at the same time as the other one.
TEST(TerminalOcupaMesasLan, FilhoOcupaMesas) {
    // This has a value only in a process started as a terminal by the parent test. In an ordinary
    // run of the whole suite the test skips itself.
    const std::optional<TerminalLan> lan = TerminalLan::desteProcesso();
    if (!lan)
        GTEST_SKIP() << "processo filho de DoisTerminaisOcupamAsMesmasMesas";
    Garcom g(*lan);
    Conexao& c = g.conexao;
    const Sessao& sessao = g.sessao;
    const ContextoVenda& contexto = g.contexto;
    Mesas mesas(c, sessao);
    // Both processes go through the tables in the same order, which makes them meet on the same
    // row as often as possible.
    for (int m = 1; m <= 30; ++m) {
        try {
            mesas.ocupar(m, contexto, true);
        } catch (const Erro& e) {
            // The loser is told, with the same words as when the table was seen occupied.
            ASSERT_EQ(e.mensagem(), "Mesa já está ocupada!") << "mesa " << m;
        }
    }
}

TEST_F(MesasTest, DoisTerminaisOcupamAsMesmasMesasUmGanhaOOutroEAvisado) {
    for (int m = 1; m <= 30; ++m)
        mesa(m);
    // The fixture lets go of the database before it is copied for the server. From here on the
    // checks use a connection of their own to the copy.
    conexao().desconectar();
    ServidorFirebird servidor;
    const QString banco = servidor.copiarBanco(caminhoBanco(), "mesas.fdb");
    servidor.iniciar();
    // Runs the child test in two processes, numbered 0 and 1. An empty result means that neither
    // reported a failure, such as an unexpected message in the race.
    EXPECT_EQ(servidor.rodarTerminais(banco, "TerminalOcupaMesasLan.*", {0, 1}).toStdString(), "");

    Conexao c("MesasLan");
    servidor.configurar(c, banco);
    c.conectar();
    const auto numeroEm = [&](const QString& sql) {
        Consulta r(c, sql);
        r.executar();
        // A query without a row gives -1, which can't be mistaken for a count of zero.
        return r.proximo() ? r.valor(0).toInt() : -1;
    };
    EXPECT_EQ(numeroEm("SELECT COUNT(*) FROM MESAS WHERE SITUACAO = 'O'"), 30);
    // The two terminals make 60 attempts on 30 tables. A loser that left its sale behind would
    // push this count above 30.
    EXPECT_EQ(numeroEm("SELECT COUNT(*) FROM VENDAS_MASTER"), 30) << "uma venda por mesa, nenhuma sobrando";
    // The link is checked in both directions, table to sale and sale to table, so a table pointing
    // to the loser's sale would be missed from the count.
    EXPECT_EQ(numeroEm("SELECT COUNT(*) FROM MESAS M JOIN VENDAS_MASTER V ON V.CODIGO = M.FK_VENDA AND "
                       "V.FK_MESA = M.CODIGO AND V.SITUACAO = 'X'"),
              30);
}

// The parent test works out its expected counts from ItensLan, so the child and the parent must
// use the same constants.
constexpr int TransferenciasLan = 40;
constexpr int ItensLan = 80;

// One terminal of the race below. Terminal 0 moves everything between tables 1 and 2, back and forth;
// terminal 1 types items on whichever of them is occupied. Neither may see the engine's text.
TEST(TerminalTransfereMesasLan, FilhoTransfereOuLanca) {
    const std::optional<TerminalLan> lan = TerminalLan::desteProcesso();
    if (!lan)
        GTEST_SKIP() << "processo filho de TransferenciaEnquantoOutroTerminalLancaItens";
    Garcom g(*lan);
    Conexao& c = g.conexao;
    const Sessao& sessao = g.sessao;
    const ContextoVenda& contexto = g.contexto;
    Mesas mesas(c, sessao);
    if (lan->numero == 0) {
        for (int i = 0; i < TransferenciasLan; ++i) {
            // Even rounds go from 1 to 2 and odd ones from 2 to 1. With 40 rounds the last is odd,
            // and everything ends on table 1.
            const QString de = i % 2 == 0 ? "1" : "2", para = i % 2 == 0 ? "2" : "1";
            try {
                mesas.transferir(de, para, contexto);
            } catch (const Erro& e) {
                FAIL() << "transferência " << i << ": " << e.mensagem().toStdString();
            }
        }
        return;
    }
    ItensVenda itens(c, sessao, RegrasItem{});
    const std::optional<ProdutoVenda> p = itens.produto(1, Quantidade::fromInt(1));
    ASSERT_TRUE(p);
    for (int i = 0; i < ItensLan; ++i) {
        bool lancado = false;
        // The table just moved away refuses the item: it goes to where the table is now.
        for (int tentativa = 0; tentativa < 200 && !lancado; ++tentativa) {
            // As the screen does, the item goes on the sale of a table found open; between reading one
            // table free and the other one's sale the table may move back, and that read finds none.
            int mesa = 1;
            int venda = mesas.vendaAberta(1);
            if (venda == 0) {
                mesa = 2;
                venda = mesas.vendaAberta(2);
            }
            if (venda == 0)
                continue;
            NovoItem novo;
            novo.venda = venda;
            novo.mesa = mesa;
            novo.entrada = QStringLiteral("1");
            novo.preco = p->VIRTUAL_PRECO;
            novo.quantidade = Quantidade::fromInt(1);
            novo.etapa = pos::EtapaVenda::Itens; // the screen's state while items are typed (not its tab)
            try {
                lancado = itens.InsereItem(*p, novo) > 0;
            } catch (const RecusaItem& r) {
                // The sale may be closed by a transfer between reading its code and inserting the
                // item. That is the one refusal accepted, and it leads to another attempt; any
                // other message fails the test.
                ASSERT_EQ(r.mensagem(), VendaNaoAberta) << "item " << i;
            }
        }
        ASSERT_TRUE(lancado) << "item " << i;
    }
}

TEST_F(MesasTest, TransferenciaEnquantoOutroTerminalLancaItensNaoPerdeNadaNemMostraOErroDoBanco) {
    mesa(1);
    mesa(2);
    Mesas(conexao(), sessao).ocupar(1, contexto, true);
    // The first transfer needs something to move, and this line is the 1 in the 1 + ItensLan
    // below.
    item(1, Mesas(conexao(), sessao).vendaAberta(1), 1, "1", "10");
    conexao().desconectar();
    ServidorFirebird servidor;
    const QString banco = servidor.copiarBanco(caminhoBanco(), "transferencias.fdb");
    servidor.iniciar();
    EXPECT_EQ(servidor.rodarTerminais(banco, "TerminalTransfereMesasLan.*", {0, 1}).toStdString(), "");

    Conexao c("TransferenciasLan");
    servidor.configurar(c, banco);
    c.conectar();
    const auto numeroEm = [&](const QString& sql) {
        Consulta r(c, sql);
        r.executar();
        return r.proximo() ? r.valor(0).toInt() : -1;
    };
    // 1 + 80 = 81 lines: fewer would mean an item lost in a transfer, more would mean one inserted
    // twice by the retries.
    EXPECT_EQ(numeroEm("SELECT COUNT(*) FROM VENDAS_DETALHE"), 1 + ItensLan);
    EXPECT_EQ(numeroEm("SELECT COUNT(*) FROM VENDAS_DETALHE D JOIN VENDAS_MASTER V ON V.CODIGO = D.FKVENDA "
                       "JOIN MESAS M ON M.FK_VENDA = V.CODIGO AND M.SITUACAO = 'O' WHERE V.SITUACAO = 'X'"),
              1 + ItensLan)
        << "every line is on the occupied table's open sale, none left on a cancelled one";
    EXPECT_EQ(numeroEm("SELECT COUNT(*) FROM MESAS WHERE SITUACAO = 'O'"), 1);
    // A sale without lines would have a NULL sum and escape this comparison. The count above
    // covers that case, since it requires the 81 lines on the occupied table's open sale.
    EXPECT_EQ(numeroEm("SELECT COUNT(*) FROM VENDAS_MASTER V WHERE V.SITUACAO = 'X' AND V.TOTAL <> (SELECT "
                       "SUM(VALOR_ITEM) FROM VENDAS_DETALHE WHERE FKVENDA = V.CODIGO)"),
              0)
        << "the open sale's total is its lines'";
}

} // namespace
} // namespace ortaga::test
