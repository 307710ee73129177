/*
 * Checks accounts, chart entries, payment methods and transfers by calling their services and then
 * reading the tables back with SQL. The fixtures stack: ContasTest seeds accounts 1 to 5, and the
 * payment-method and transfer fixtures build on them. Registration tests take a record from novo
 * or ler, change its fields and pass it to gravar, with an empty key for a new row and the code
 * for an existing one. Transfer tests build a request, ask verificar for a refusal or call
 * transferir, and then count or read the CAIXA rows. Many expected codes are literals that
 * continue from the seeded rows, so one more seed row shifts them.
 */
#include "FinanceiroFixture.h"

#include "CadastrosFinanceiros.h"
#include "FinanceiroTesteComum.h"
#include "Transferencias.h"

using namespace ortaga;
using namespace ortaga::financeiro;
using ortaga::test::FinanceiroTest;
using ortaga::test::v;

namespace {

// Keeps the order of the rows, so comparing the result checks the sorting as well as the
// selection. No rows give an empty string.
QString codigos(const QList<Registro>& linhas) {
    QStringList r;
    for (const Registro& l : linhas)
        r << l.value("CODIGO").toString();
    return r.join(',');
}

// Company 1 with its general cash (1), an open and a closed register, a bank and a safe.
class ContasTest : public FinanceiroTest {
protected:
    void SetUp() override {
        FinanceiroTest::SetUp();
        conta(1, "CAIXA GERAL");
        conta(2, "PDV 1", "S");
        conta(3, "PDV 2", "S");
        conta(4, "BANCO DO BRASIL", "B");
        // The apostrophe matters to the search test: pasted unescaped into SQL, it would end the
        // literal early.
        conta(5, "COFRE D'OURO", "C");
        exec("UPDATE CONTAS SET SITUACAO = 'A' WHERE CODIGO = 2");
        exec("UPDATE CONTAS SET SITUACAO = 'F' WHERE CODIGO = 3");
    }
};

TEST_F(ContasTest, SearchesAreBoundAndTheStateIsNamed) {
    CadastroContas contas(conexao(), kSessao);
    // One condition, sorted by CODIGO, so the expected strings list the codes in ascending order.
    const auto listar = [&](const char* coluna, CondicaoLista::Tipo tipo, const QString& valor) {
        return codigos(contas.listar({{{QLatin1String(coluna), tipo, valor}}, QStringLiteral("CODIGO")}));
    };
    EXPECT_EQ(listar("DESCRICAO", CondicaoLista::Tipo::Pesquisa, "PDV"), "2,3");
    EXPECT_EQ(listar("DESCRICAO", CondicaoLista::Tipo::Pesquisa, "COFRE D'"), "5");
    // The whole text is looked for as data. No description contains it, so nothing comes back; run
    // as SQL, the OR would return accounts.
    EXPECT_EQ(listar("DESCRICAO", CondicaoLista::Tipo::Pesquisa, "' OR 1=1 --"), "");
    EXPECT_EQ(listar("TIPO", CondicaoLista::Tipo::Igual, "S"), "2,3");
    EXPECT_EQ(listar("CODIGO", CondicaoLista::Tipo::Numero, "4"), "4");
    // Text that is not a plain number must match nothing. Ignoring the condition would give all
    // five accounts, and reading only the leading digit would give 4.
    EXPECT_EQ(listar("CODIGO", CondicaoLista::Tipo::Numero, "4 OR 1=1"), "");

    // An empty condition list selects every account. The sort puts code 2 at index 1 and code 3 at
    // index 2, and the ASSERT on the size stops the test before a missing index is read.
    const auto linhas = contas.listar({{}, QStringLiteral("CODIGO")});
    ASSERT_EQ(linhas.size(), 5);
    EXPECT_EQ(linhas[1].value("VIRTUAL_SITUACAO").toString(), "ABERTO");
    EXPECT_EQ(linhas[2].value("VIRTUAL_SITUACAO").toString(), "FECHADO");
}

TEST_F(ContasTest, TheGeneralCashAndAnOpenRegisterAreNotChanged) {
    CadastroContas contas(conexao(), kSessao);
    // An empty string means the change is allowed; otherwise the result is the refusal text.
    EXPECT_EQ(contas.recusaAlteracao(1), "Não é permitido alterar o caixa geral!");
    EXPECT_EQ(contas.recusaAlteracao(2), "Não é permitido alterar o caixa ABERTO!");
    EXPECT_EQ(contas.recusaAlteracao(3), "");

    Registro geral = contas.ler(1);
    geral["DESCRICAO"] = "OUTRO NOME";
    // gravar refuses by itself, so a caller that never asked recusaAlteracao still cannot rename
    // the general cash.
    EXPECT_THROW(contas.gravar(geral, 1), Erro);
    EXPECT_EQ(texto("SELECT DESCRICAO FROM CONTAS WHERE CODIGO = 1"), "CAIXA GERAL");

    Registro fechado = contas.ler(3);
    // Saving trims and upper-cases the name: " pdv dois " is stored as "PDV DOIS".
    fechado["DESCRICAO"] = " pdv dois ";
    contas.gravar(fechado, 3);
    EXPECT_EQ(texto("SELECT DESCRICAO FROM CONTAS WHERE CODIGO = 3"), "PDV DOIS");
    // Being open to changes does not make an account deletable: register 3 was just saved, yet
    // excluir throws.
    EXPECT_THROW(contas.excluir(3), Erro);
}

TEST_F(ContasTest, ANewAccountTakesTheCompanyAndNeedsAName) {
    CadastroContas contas(conexao(), kSessao);
    Registro nova = contas.novo();
    // The seeded accounts end at 5, so the proposed code is 6.
    EXPECT_EQ(nova.value("CODIGO").toInt(), 6);
    nova["TIPO"] = "B";
    try {
        contas.gravar(nova, {});
        // FAIL records the failure and returns from the test without throwing, so the catch below
        // cannot swallow it.
        FAIL() << "gravou sem nome";
    } catch (const ErroCampo& e) {
        EXPECT_EQ(e.mensagem(), "Digite o Descrição!");
        EXPECT_EQ(e.campo(), "DESCRICAO");
    }
    // The same record is saved again after the refusal and still gets code 6. The accented letter
    // shows that upper-casing goes beyond ASCII.
    nova["DESCRICAO"] = "caixa econômica";
    contas.gravar(nova, {});
    // EMPRESA and ATIVO were not set by the test. In SQL one NULL operand makes the whole
    // concatenation NULL, so a match also proves that all four columns are filled.
    EXPECT_EQ(texto("SELECT DESCRICAO || '|' || TIPO || '|' || EMPRESA || '|' || ATIVO FROM CONTAS WHERE "
                    "CODIGO = 6"),
              "CAIXA ECONÔMICA|B|1|S");
}

TEST_F(ContasTest, AChartEntryNeedsADescriptionAndASide) {
    CadastroPlano planos(conexao(), kSessao);
    Registro p = planos.novo();
    // With the side given, the description is the only thing left to refuse.
    p["DC"] = "C";
    try {
        planos.gravar(p, {});
        FAIL();
    } catch (const ErroCampo& e) {
        EXPECT_EQ(e.mensagem(), "Digite a descrição!");
        EXPECT_EQ(e.campo(), "CONTA_COMPLETA");
    }
    p["DESCRICAO"] = "juros recebidos";
    // Now the reverse: the description is there, and a null side alone must stop the save.
    p["DC"] = QVariant();
    EXPECT_THROW(planos.gravar(p, {}), ErroCampo);
    p["DC"] = "C";
    p["CONTA_COMPLETA"] = "1.1.01";
    // gravar returns the key of the row it wrote, so the checks below need no assumed code.
    const QVariant chave = planos.gravar(p, {});
    EXPECT_EQ(texto("SELECT CONTA_COMPLETA || '|' || DESCRICAO || '|' || DC FROM PLANO WHERE CODIGO = :C",
                    {{":C", chave}}),
              "1.1.01|JUROS RECEBIDOS|C");
    // Equality with a single key also requires that no other chart entry has side C.
    EXPECT_EQ(codigos(planos.listar({{{"DC", CondicaoLista::Tipo::Igual, "C"}}, "CODIGO"})),
              chave.toString());
}

// Payment methods: the saved interval decides the card term, and a method a sale used stays.
class FormasTest : public ContasTest {
protected:
    void SetUp() override {
        ContasTest::SetUp();
        // The callback stands in for the sales lookup. It captures the fixture and reads usadas at
        // each call, so a test can change the list after this point.
        m_formas = std::make_unique<CadastroFormasPagamento>(conexao(), kSessao,
                                                             [this](int f) { return usadas.contains(f); });
    }
    QList<int> usadas{2};
    std::unique_ptr<CadastroFormasPagamento> m_formas;
    CadastroFormasPagamento& formas() { return *m_formas; }
};

// Card sales posted to receivables: the card methods that would post them again stop doing so.
TEST_F(FormasTest, CardMethodsStopPostingReceivablesWhenTheCompanyPostsCardSales) {
    forma(1, "CARTAO CREDITO", "C");
    forma(2, "CARTAO DEBITO", "E");
    forma(3, "BOLETO", "B");
    forma(4, "DINHEIRO", "D");
    // Methods 1 and 3 share GERACR and PARCELAS and differ in type, as do 2 and 4. A change can
    // then be traced to the type, to GERACR or to both.
    exec("UPDATE FORMA_PAGAMENTO SET GERACR = 'R', PARCELAS = 3 WHERE CODIGO IN (1, 3)");
    exec("UPDATE FORMA_PAGAMENTO SET GERACR = 'X', PARCELAS = 1 WHERE CODIGO IN (2, 4)");
    // Each method becomes code, GERACR and PARCELAS run together: "1R3" is method 1 with R and 3
    // instalments.
    const auto estado = [this] {
        QStringList r;
        for (int f = 1; f <= 4; ++f)
            r << texto("SELECT CODIGO || GERACR || PARCELAS FROM FORMA_PAGAMENTO WHERE CODIGO = :C",
                       {{":C", f}});
        return r.join(' ');
    };
    exec("UPDATE EMPRESA SET LANCAR_CARTAO_CR = 'N' WHERE CODIGO = 1");
    ajustarFormasCartao(conexao(), 1);
    EXPECT_EQ(estado(), "1R3 2X1 3R3 4X1") << "a company that does not post card sales";
    exec("UPDATE EMPRESA SET LANCAR_CARTAO_CR = 'S' WHERE CODIGO = 1");
    ajustarFormasCartao(conexao(), 1);
    // Only method 1 is both a card and R, so it alone goes from R3 to X0. Card 2 was not R and
    // keeps its single instalment, and method 3 is R but no card.
    EXPECT_EQ(estado(), "1X0 2X1 3R3 4X1");
}

TEST_F(FormasTest, SavingFillsTheNumbersAndTheTermFollowsTheInterval) {
    struct Caso {
        const char* intervalo;
        const char* parcelas;
        const char* dias;
        const char* esperado; // INTERVALO|PARCELAS|DIAS
    };
    // DIAS is taken from the interval, whatever was typed: 30 with 5 days stores 30, and an empty
    // interval with 7 days stores 0. An empty PARCELAS becomes 1, while a typed 0 stays 0.
    const Caso casos[] = {
        {"30", "3", "5", "30|3|30"},
        {"", "", "7", "0|1|0"},
        {"0", "0", "0", "0|0|0"},
    };
    for (const Caso& c : casos) {
        Registro f = formas().novo();
        f["DESCRICAO"] = "cartao";
        f["INTERVALO"] = c.intervalo;
        f["PARCELAS"] = c.parcelas;
        f["DIAS"] = c.dias;
        // The rate is typed with a decimal comma and must be stored as 2.5.
        f["TAXA"] = "2,5";
        const QVariant chave = formas().gravar(f, {});
        EXPECT_EQ(
            texto("SELECT INTERVALO || '|' || PARCELAS || '|' || DIAS FROM FORMA_PAGAMENTO WHERE CODIGO = :C",
                  {{":C", chave}}),
            c.esperado)
            << c.intervalo << "/" << c.parcelas;
        EXPECT_EQ(moeda("SELECT TAXA FROM FORMA_PAGAMENTO WHERE CODIGO = :C", {{":C", chave}}), v("2.5"));
    }
    // The defaults of a new method, unchanged.
    Registro f = formas().novo();
    f["DESCRICAO"] = "pix";
    const QVariant chave = formas().gravar(f, {});
    EXPECT_EQ(texto("SELECT TIPO || GERACR || USAVD || USACR || USA_TEF || USA_POS || ATIVO || PARCELAS FROM "
                    "FORMA_PAGAMENTO WHERE CODIGO = :C",
                    {{":C", chave}}),
              "CNNNNNS0");
}

// Every refused row passes the checks before its own, which fixes the order: description,
// destination account, type. Account 0 and a null account are refused alike. With GERACR R no
// account is needed, so the last row is saved.
TEST_F(FormasTest, RefusalsComeInOrderWithTheirField) {
    struct Caso {
        const char* descricao;
        const char* geracr;
        QVariant conta;
        const char* tipo;
        const char* mensagem; // empty: saved
        const char* campo;
    };
    const Caso casos[] = {
        {" ", "X", 0, "D", "Digite o Descrição!", "DESCRICAO"},
        {"DINHEIRO", "X", 0, "D", "Informe a Conta de Destino!", "TIPO"},
        {"DINHEIRO", "X", QVariant(), "D", "Informe a Conta de Destino!", "TIPO"},
        {"DINHEIRO", "X", 4, "", "Digite o Tipo de Pagamento!", "TIPO"},
        {"DINHEIRO", "X", 4, "D", "", ""},
        {"CREDIARIO", "R", 0, "F", "", ""},
    };
    // Rows that exist already are left out of the final count by remembering the highest code.
    const int antes = contar("SELECT COALESCE(MAX(CODIGO), 0) FROM FORMA_PAGAMENTO");
    for (const Caso& c : casos) {
        Registro f = formas().novo();
        f["DESCRICAO"] = c.descricao;
        f["GERACR"] = c.geracr;
        f["FKCONTADESTINO"] = c.conta;
        f["TIPO"] = c.tipo;
        try {
            formas().gravar(f, {});
            // Reached only if gravar did not throw, so a case that expects a message fails here.
            EXPECT_STREQ(c.mensagem, "") << c.descricao;
        } catch (const ErroCampo& e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.mensagem));
            EXPECT_EQ(e.campo(), QLatin1String(c.campo));
        }
    }
    EXPECT_EQ(contar("SELECT COUNT(*) FROM FORMA_PAGAMENTO WHERE CODIGO > :C", {{":C", antes}}), 2);
    // CREDIARIO was given account 0 and is stored with NULL, not with a reference to account 0.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM FORMA_PAGAMENTO WHERE GERACR = 'R' AND FKCONTADESTINO IS NULL"),
              1);
}

TEST_F(FormasTest, AMethodUsedByASaleIsNotDeleted) {
    // Starts from an empty table so that the count and the search below see only these two
    // methods.
    exec("DELETE FROM FORMA_PAGAMENTO");
    forma(2, "CARTAO", "C");
    forma(3, "CHEQUE", "Q");
    try {
        // No sale row is needed: the callback reports method 2 as used because usadas holds it.
        formas().excluir(2);
        FAIL();
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(), "Não é possível excluir, forma de pagamento utilizada em vendas no sistema");
    }
    formas().excluir(3);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM FORMA_PAGAMENTO WHERE CODIGO IN (2, 3)"), 1);
    // Lower-case "car" finds CARTAO, so the search ignores case.
    EXPECT_EQ(codigos(formas().listar({{{"DESCRICAO", CondicaoLista::Tipo::Pesquisa, "car"}}, "DESCRICAO"})),
              "2");
}

// Transfers between the cash (1, balance 100 up to March 10th), the bank (4) and a safe of the same name as
// the bank.
class TransferenciaTest : public ContasTest {
protected:
    void SetUp() override {
        ContasTest::SetUp();
        conta(6, "BANCO DO BRASIL", "C");
        // Up to March 10th the balance of account 1 is 150 - 50 + 7 = 107, the 7 coming from
        // company 2. The 500 of March 20th lies past that date.
        caixa(1, QDate(2026, 3, 1), "150", "0", 1);
        caixa(2, QDate(2026, 3, 2), "0", "50", 1);
        caixa(3, QDate(2026, 3, 20), "500", "0", 1);                 // after the transfer's date
        caixa(4, QDate(2026, 3, 3), "7", "0", 1, QVariant(), {}, 2); // another company's row counts too
    }
    Transferencias servico() { return Transferencias(conexao(), kSessao); }
    // Date and amount travel as typed text, day first and with a decimal comma, so parsing them is
    // part of what is tested.
    static PedidoTransferencia pedido(int origem, int destino, const char* valor,
                                      const char* data = "10/03/2026") {
        return {origem, destino, QString::fromLatin1(data), QString::fromLatin1(valor)};
    }
};

TEST_F(TransferenciaTest, ChecksInOrder) {
    struct Caso {
        PedidoTransferencia pedido;
        const char* mensagem;
    };
    // Each request passes the checks above its own. Accounts 4 and 6 have different codes but the
    // same name, and that is enough to count as the same account. 107,01 is one cent over the
    // balance, and account 5 has no rows, so even 0,01 is too much.
    const Caso casos[] = {
        {pedido(0, 4, "10"), "Selecione Conta de origem!"},
        {pedido(1, 0, "10"), "Selecione Conta de Destino!"},
        {pedido(1, 1, "10"), "Transferência não pode ser feita pra mesma conta!"},
        {pedido(4, 6, "10"), "Transferência não pode ser feita pra mesma conta!"},
        {pedido(1, 4, ""), "Informe o valor!"},
        {pedido(1, 4, "0,00"), "Valor não pode ser zero!"},
        {pedido(1, 4, "10", "31/02/2026"), "Data inválida!"},
        {pedido(1, 4, "107,01"), "Saldo da Conta CAIXA GERAL Insuficiente!\r\nSaldo Atual:107,00"},
        {pedido(5, 4, "0,01"), "Saldo da Conta COFRE D'OURO Insuficiente!\r\nSaldo Atual:0,00"},
    };
    for (const Caso& c : casos) {
        // A result that holds a value is a refusal; an empty one means the transfer may go ahead.
        const auto r = servico().verificar(c.pedido);
        ASSERT_TRUE(r) << c.mensagem;
        EXPECT_EQ(r->mensagem, QString::fromUtf8(c.mensagem));
        // transferir must refuse the same request even when verificar was not called first.
        EXPECT_THROW(servico().transferir(c.pedido, QTime(10, 0)), Erro);
    }
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CAIXA"), 4);
}

TEST_F(TransferenciaTest, ThePairIsLinkedByTheOutgoingCodeWithoutAMirror) {
    // The whole balance may go.
    const Transferencia t = servico().transferir(pedido(1, 4, "107,00"), QTime(10, 30));
    // The seeded rows end at 4, so the pair takes 5 and 6, the outgoing row first.
    EXPECT_EQ(t.saida, 5);
    EXPECT_EQ(t.entrada, 6);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CAIXA"), 6);
    const QString colunas = QStringLiteral(
        "SELECT DOC || '|' || HISTORICO || '|' || ENTRADA || '|' || SAIDA || '|' || TIPO_MOVIMENTO || '|' || "
        "FKPLANO || '|' || FKCONTA || '|' || TRANSFERENCIA || '|' || EMPRESA || '|' || ID_USUARIO || '|' || "
        "FKVENDA || '|' || EMISSAO || '|' || HORA_EMISSAO FROM CAIXA WHERE CODIGO = :C");
    // Both rows carry 5 in TRANSFERENCIA, the outgoing row's code, while DOC uses each row's own
    // code. The outgoing side has type TS and plan 4, the incoming one TE and plan 3.
    EXPECT_EQ(texto(colunas, {{":C", 5}}),
              "TRF.5|TRANSFERÊNCIA P/ BANCO DO BRASIL|0.00|107.00|TS|4|1|5|1|7|0|2026-03-10|10:30:00.0000");
    EXPECT_EQ(texto(colunas, {{":C", 6}}),
              "TRF.6|TRANSFERÊNCIA - CAIXA GERAL|107.00|0.00|TE|3|4|5|1|7|0|2026-03-10|10:30:00.0000");
    // 107 - 107 leaves zero, because the balance stops at the given date and the later 500 stays
    // out.
    EXPECT_EQ(servico().saldo(1, QDate(2026, 3, 10)), Currency());
    EXPECT_EQ(servico().saldo(4, QDate(2026, 3, 10)), v("107"));
    // Nothing left to send.
    EXPECT_TRUE(servico().verificar(pedido(1, 4, "0,01")));
}

TEST_F(TransferenciaTest, TheFirstTransferOfTheBookGetsNoMirrorRows) {
    // The outgoing row takes code 1, so both rows carry the link 1: nothing may mirror them again.
    exec("DELETE FROM CAIXA");
    // Code 0 makes the next code 1, and its 80 covers the transfer of 30.
    caixa(0, QDate(2026, 3, 1), "80", "0", 1);
    const Transferencia t = servico().transferir(pedido(1, 4, "30"), QTime(8, 0));
    EXPECT_EQ(t.saida, 1);
    EXPECT_EQ(t.entrada, 2);
    // Each group reads code:account:link. Row 1 links to itself and row 2 to row 1; a mirror would
    // show up as a further group.
    EXPECT_EQ(texto("SELECT LIST(CODIGO || ':' || FKCONTA || ':' || COALESCE(TRANSFERENCIA, 0), ' ') FROM "
                    "(SELECT * FROM CAIXA "
                    "ORDER BY CODIGO)"),
              "0:1:0 1:1:1 2:4:1");
    EXPECT_EQ(servico().saldo(1, QDate(2026, 3, 31)), v("50"));
}

TEST_F(TransferenciaTest, AFailedWriteLeavesNoRow) {
    // The incoming row fails after the outgoing one was written.
    exec("CREATE EXCEPTION E_TESTE 'falha de teste'");
    // Only TE rows trip the trigger, so the TS row goes in first and has to be undone when the
    // second insert fails.
    exec("CREATE TRIGGER T_FALHA FOR CAIXA ACTIVE BEFORE INSERT POSITION 0 AS BEGIN IF (NEW.TIPO_MOVIMENTO = "
         "'TE') THEN EXCEPTION E_TESTE; END");
    EXPECT_ANY_THROW(servico().transferir(pedido(1, 4, "10"), QTime(9, 0)));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CAIXA"), 4);
}

TEST_F(TransferenciaTest, TheDestinationListLeavesOutTheOriginAndRegisters) {
    QStringList nomes;
    for (const ItemLista& i : servico().destinos(1))
        nomes << i.codigo.toString();
    // The order of the list is not under test. Sorting as text is enough for single-digit codes.
    nomes.sort();
    // Account 1 is the origin, and 2 and 3 are registers of type S. Account 6 stays in the list
    // even though it shares its name with 4.
    EXPECT_EQ(nomes.join(','), "4,5,6");
}

} // namespace
