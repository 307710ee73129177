/*
 * Runs the people registers against the test database: the checks before a save, the automatic
 * CONSUMIDOR FINAL, the people list, deletion, and the registers of people, sellers, carriers,
 * drivers and contacts. PessoasServicoTest is the base of the other fixtures and replaces the
 * user's dialog with a callback that records the questions and gives prepared answers. Register
 * tests follow the path of a form: novo() gives a record with defaults, the test fills it in, and
 * gravar() checks and stores it. Many results are then read back from the tables, so a refusal
 * must also leave the rows untouched.
 */
#include "Cadastros.h"
#include "DadosPessoas.h"
#include "PessoasTeste.h"
#include "RelatoriosPessoas.h"

#include <QDate>

namespace ortaga::test {
namespace {

using namespace ortaga::pessoas;
using Tipo = Verificacao::Tipo;

class PessoasServicoTest : public PessoasTeste {
protected:
    // Records the questions and answers them from `respostas` (then No).
    Confirmar perguntas(QList<bool> respostas = {}) {
        // The lambda is mutable because it uses up its own copy of the answers. Once they run out
        // it says No, so an unexpected question ends in Desistiu instead of passing unnoticed.
        return [this, respostas](const QString& pergunta) mutable {
            feitas << pergunta;
            return respostas.isEmpty() ? false : respostas.takeFirst();
        };
    }
    // A person that passes the checks as it stands, so a test changes one field to reach one rule.
    // No row in these tests has code 99, so a repeated number or name is not mistaken for the
    // person's own row.
    QVariantMap pessoaNova(const QString& razao, const QString& cpf) {
        QVariantMap l{{"CODIGO", 99},
                      {"TIPO", Fisica},
                      {"CNPJ", cpf},
                      {"RAZAO", razao},
                      {"FANTASIA", razao},
                      {"ENDERECO", "RUA"},
                      {"NUMERO", "1"},
                      {"BAIRRO", "B"},
                      {"MUNICIPIO", "CURITIBA"},
                      {"CEP", "80010000"},
                      {"UF", "PR"},
                      {"ISENTO", "2"},
                      {"REGIME_TRIBUTARIO", "SIMPLES"}};
        return l;
    }
    // Questions pile up over the calls of one test, so a test that counts them clears the list
    // between steps.
    QStringList feitas;
};

// The placeholder CPF is shared by any number of people; a real repeated CPF names its holder when the
// company blocks it, otherwise the user may go on.
TEST_F(PessoasServicoTest, CpfRepetidoBloqueadoOuPerguntadoEVazioDeSinalLivre) {
    pessoa(1, QStringLiteral("CONSUMIDOR FINAL"), QStringLiteral(" "));
    pessoa(2, QStringLiteral("MARIA DA SILVA"), QStringLiteral("529.982.247-25"));
    pessoa(3, QStringLiteral("JOSÉ"), QStringLiteral("000.000.000-00"));
    pessoa(4, QStringLiteral("PEDRO"), QStringLiteral("000.000.000-00"));
    Pessoas pessoas(conexao());

    // JOSÉ and PEDRO already hold this number and blocking is on, yet nothing is refused or asked.
    EXPECT_TRUE(pessoas.verificar(pessoaNova("JOANA", CpfVazio), true, perguntas()).ok());
    EXPECT_TRUE(feitas.isEmpty()) << "vazio de sinal não procura repetido";

    // The second argument turns on the blocking of repeated numbers. The prepared Yes must stay
    // unused, because a blocked number is an error and not a question.
    Verificacao v = pessoas.verificar(pessoaNova("JOANA", "529.982.247-25"), true, perguntas({true}));
    EXPECT_EQ(v.tipo, Tipo::Erro);
    EXPECT_EQ(v.mensagem, QStringLiteral("Já existe pessoa cadastrada com este CPF/CNPJ!\r\nMARIA DA SILVA"));
    EXPECT_TRUE(feitas.isEmpty()) << "bloqueado não pergunta";

    v = pessoas.verificar(pessoaNova("JOANA", "529.982.247-25"), false, perguntas({false}));
    EXPECT_EQ(v.tipo, Tipo::Desistiu);
    ASSERT_EQ(feitas.size(), 1);
    EXPECT_EQ(feitas[0],
              QStringLiteral("Já existe pessoa cadastrada com este CPF/CNPJ!\r\nDeseja continuar?"));
    feitas.clear();
    EXPECT_TRUE(pessoas.verificar(pessoaNova("JOANA", "529.982.247-25"), false, perguntas({true})).ok());

    // The holder's own row is not a repetition.
    QVariantMap maria = pessoaNova("MARIA DA SILVA", "529.982.247-25");
    // Code 2 is the row that holds this number. If the search did not leave it out, MARIA could
    // not be saved again while blocking is on.
    maria.insert("CODIGO", 2);
    feitas.clear();
    EXPECT_TRUE(pessoas.verificar(maria, true, perguntas()).ok());
    EXPECT_TRUE(feitas.isEmpty());
}

TEST_F(PessoasServicoTest, NomeRepetidoSoPerguntaESimSegueParaAsOutrasVerificacoes) {
    pessoa(5, QStringLiteral("JOSÉ"));
    Pessoas pessoas(conexao());
    EXPECT_EQ(pessoas.verificar(pessoaNova("JOSÉ", CpfVazio), false, perguntas({false})).tipo,
              Tipo::Desistiu);
    ASSERT_EQ(feitas.size(), 1);
    EXPECT_EQ(feitas[0],
              QStringLiteral("Já existe uma pessoa cadastrada com este nome!\r\nDeseja continuar?"));
    // The record now has two problems, a repeated name and an empty district. After the Yes the
    // check must go on and stop at the district, instead of taking the answer as approval of the
    // whole record.
    QVariantMap semBairro = pessoaNova("JOSÉ", CpfVazio);
    semBairro.insert("BAIRRO", "");
    const Verificacao v = pessoas.verificar(semBairro, false, perguntas({true}));
    EXPECT_EQ(v.mensagem, QStringLiteral("Digite o Bairro!"));
    // Quick form: its own wording.
    feitas.clear();
    EXPECT_EQ(pessoas.verificarRapida(pessoaNova("JOSÉ", CpfVazio), perguntas()).tipo, Tipo::Desistiu);
    EXPECT_EQ(feitas.value(0),
              QStringLiteral("Já existe pessoa cadastrada com este nome!\r\nDeseja Continuar?"));
}

TEST_F(PessoasServicoTest, ConsumidorFinalCriadoComCodigoUmSoQuandoNaoHaClienteAtivo) {
    Pessoas pessoas(conexao());
    const EmpresaPessoas e = pessoas.empresa(1);
    // PESSOA is still empty, so the new row gets code 1, the one that the people list leaves out.
    ASSERT_TRUE(pessoas.garantirConsumidorFinal(e, QDate(2026, 3, 2)));
    Consulta c(conexao(), "SELECT * FROM PESSOA");
    c.executar();
    ASSERT_TRUE(c.proximo());
    EXPECT_EQ(c.inteiro("CODIGO"), 1);
    EXPECT_EQ(c.texto("RAZAO"), ConsumidorFinal);
    EXPECT_EQ(c.texto("FANTASIA"), ConsumidorFinal);
    EXPECT_EQ(c.texto("TIPO"), Fisica);
    // One comparison covers five columns in this order: CLI S, ATIVO S, FORN N, CCF N and ISENTO
    // 2.
    EXPECT_EQ(c.texto("CLI") + c.texto("ATIVO") + c.texto("FORN") + c.texto("CCF") + c.texto("ISENTO"),
              "SSNN2");
    EXPECT_EQ(c.inteiro("CODMUN"), 4106902);
    EXPECT_EQ(c.texto("MUNICIPIO") + c.texto("UF"), "CURITIBAPR");
    EXPECT_EQ(c.inteiro("REFERENCIA"), 1);
    EXPECT_EQ(c.valor("DT_CADASTRO").toDate(), QDate(2026, 3, 2));
    EXPECT_FALSE(c.proximo());

    // The first call left an active customer, so the second finds nothing to do and returns false.
    EXPECT_FALSE(pessoas.garantirConsumidorFinal(e, QDate(2026, 3, 2))) << "segunda abertura não cria";

    // People, but no active customer: a new one with the next free code.
    exec("UPDATE PESSOA SET ATIVO = 'N'");
    // This row is active, but it is a supplier and not a customer, so a new CONSUMIDOR FINAL is
    // still needed. The highest code is now 8, which makes the new one 9.
    pessoa(8, QStringLiteral("FORNECEDOR"), CpfVazio, "NSS");
    EXPECT_TRUE(pessoas.garantirConsumidorFinal(e, QDate(2026, 3, 2)));
    EXPECT_EQ(escalar("SELECT MAX(CODIGO) FROM PESSOA WHERE RAZAO = 'CONSUMIDOR FINAL'").toInt(), 9);
}

class ListaPessoasTest : public PessoasServicoTest {
protected:
    // The list as the people screen asks for it: the chosen column's search, the role and state tabs.
    QStringList lista(const QString& coluna, CondicaoLista::Tipo busca, const QString& texto,
                      const char* papel = "CLI", const char* ativo = "S", bool decrescente = false) {
        // The register is created anew for each call, so a company setting changed between two
        // searches cannot be hidden by an older object.
        CadastroPessoas cadastro(conexao(), dados->sessao);
        PedidoLista p;
        // An empty text adds no condition, and the same goes for the role and the state below.
        // Passing "" therefore means no filter, not a search for an empty value.
        if (!texto.isEmpty())
            p.condicoes << CondicaoLista{coluna, busca, texto};
        if (*papel)
            p.condicoes << CondicaoLista{QLatin1String(papel), CondicaoLista::Tipo::Igual,
                                         QStringLiteral("S")};
        if (*ativo)
            p.condicoes << CondicaoLista{QStringLiteral("ATIVO"), CondicaoLista::Tipo::Igual,
                                         QLatin1String(ativo)};
        // The searched column also orders the result.
        p.ordem = coluna;
        p.decrescente = decrescente;
        QStringList nomes;
        for (const Registro& l : cadastro.listar(p))
            nomes << l.value("RAZAO").toString();
        return nomes;
    }
    static constexpr auto Pesquisa = CondicaoLista::Tipo::Pesquisa;
    static constexpr auto Inicio = CondicaoLista::Tipo::Inicio;
    static constexpr auto Numero = CondicaoLista::Tipo::Numero;
};

TEST_F(ListaPessoasTest, PesquisaPorColunaPapelSituacaoEOrdem) {
    pessoa(1, QStringLiteral("CONSUMIDOR FINAL"), QStringLiteral(" "));
    pessoa(2, QStringLiteral("ANA SOUZA"), QStringLiteral("529.982.247-25"));
    pessoa(3, QStringLiteral("BRUNO SOUZA"), QStringLiteral("111.444.777-35"));
    pessoa(4, QStringLiteral("CARLA LIMA"), CpfVazio, "SNN");
    pessoa(5, QStringLiteral("DISTRIBUIDORA SOUZA"), QStringLiteral("11.222.333/0001-81"), "NSS");

    // Code 1 is left out although it is an active customer. CARLA is missing because she is
    // inactive, and DISTRIBUIDORA because it is only a supplier.
    EXPECT_EQ(lista("RAZAO", Pesquisa, ""), (QStringList{"ANA SOUZA", "BRUNO SOUZA"})) << "sem o código 1";
    EXPECT_EQ(lista("RAZAO", Pesquisa, "", "CLI", "S", true), (QStringList{"BRUNO SOUZA", "ANA SOUZA"}));
    EXPECT_EQ(lista("RAZAO", Pesquisa, "", "CLI", "N"), QStringList{"CARLA LIMA"});
    EXPECT_EQ(lista("RAZAO", Pesquisa, "", "FORN", ""), QStringList{"DISTRIBUIDORA SOUZA"});

    // SOUZA is never the first word of a name, so a search from the start finds nothing. The same
    // search finds three people once PESQUISA_POR_PARTE is on.
    EXPECT_TRUE(lista("RAZAO", Pesquisa, "SOUZA", "", "").isEmpty()) << "sem pesquisa por parte: do início";
    empresa("PESQUISA_POR_PARTE", "S");
    EXPECT_EQ(lista("RAZAO", Pesquisa, "SOUZA", "", ""),
              (QStringList{"ANA SOUZA", "BRUNO SOUZA", "DISTRIBUIDORA SOUZA"}));
    EXPECT_EQ(lista("CNPJ", Inicio, "529.982", "", ""), QStringList{"ANA SOUZA"});
    // PESQUISA_POR_PARTE is still on, but it does not reach an Inicio condition: 982 is in the
    // middle of 529.982.247-25 and finds nothing.
    EXPECT_TRUE(lista("CNPJ", Inicio, "982", "", "").isEmpty()) << "documento sempre do início";
    EXPECT_EQ(lista("CODIGO", Numero, "3", "", ""), QStringList{"BRUNO SOUZA"});
    EXPECT_TRUE(lista("CODIGO", Numero, "1", "", "").isEmpty()) << "o consumidor final não aparece";
    // The number is too large for an integer column. It must give an empty list, not an error or a
    // code produced by overflow.
    EXPECT_TRUE(lista("CODIGO", Numero, "99999999999999999999999", "", "").isEmpty());
}

// Typed quotes, percent signs and statement text reach the database as values.
TEST_F(ListaPessoasTest, AspasNaPesquisaSaoTextoComum) {
    pessoa(2, QStringLiteral("JOANA D'ARC"));
    pessoa(3, QStringLiteral("JOANA DARC"));
    pessoa(4, QStringLiteral("100% ALGODÃO"));
    // Only the name with the quote may come back. If the quote were dropped from the search, JOANA
    // DARC would match and D'ARC would not.
    EXPECT_EQ(lista("RAZAO", Pesquisa, "JOANA D'", "", ""), QStringList{"JOANA D'ARC"});
    EXPECT_TRUE(lista("RAZAO", Pesquisa, "X' OR '1'='1", "", "").isEmpty());
    EXPECT_TRUE(lista("RAZAO", Pesquisa, "'; DELETE FROM PESSOA; --", "", "").isEmpty());
    EXPECT_TRUE(lista("UF", Inicio, "P' OR ''='", "", "").isEmpty());
    EXPECT_EQ(lista("RAZAO", Pesquisa, "100%", "", ""), QStringList{"100% ALGODÃO"});
    // No name starts with a percent sign, so the list is empty. As a LIKE wildcard it would have
    // matched all three people.
    EXPECT_TRUE(lista("RAZAO", Pesquisa, "%", "", "").isEmpty()) << "o % digitado é o próprio caractere";
    // The three people are still there after the search text that contained a DELETE.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PESSOA").toInt(), 3);
}

class ExclusaoPessoaTest : public PessoasServicoTest {
protected:
    Direitos comDireito() {
        Direitos d;
        d.encontrado = d.excluir = true;
        return d;
    }
    int pessoas() { return escalar("SELECT COUNT(*) FROM PESSOA").toInt(); }
};

TEST_F(ExclusaoPessoaTest, ExcluiComContatosEEnderecosSoComDireito) {
    pessoa(6, QStringLiteral("ANA"));
    exec("INSERT INTO PESSOA_CONTATO (CODIGO, FK_PESSOA, TITULO) VALUES (1, 6, 'LIGAR')");
    exec("INSERT INTO PESSOA_ENTREGA (FKCLIENTE, ENDERECO) VALUES (6, 'RUA X')");
    exec("INSERT INTO PESSOA_COBRANCA (FKCLIENTE, ENDERECO) VALUES (6, 'RUA Y')");
    Pessoas servico(conexao());

    // A default Direitos holds no right to delete, so the call is refused and the row stays.
    Verificacao v = servico.excluir(6, Direitos{});
    EXPECT_EQ(v.mensagem, QStringLiteral("Você não tem permissão para excluir pessoas!"));
    EXPECT_EQ(pessoas(), 1);

    // The contact and both addresses must go with the person, or they would point to a code that
    // no longer exists.
    EXPECT_TRUE(servico.excluir(6, comDireito()).ok());
    EXPECT_EQ(pessoas(), 0);
    for (const char* t : {"PESSOA_CONTATO", "PESSOA_ENTREGA", "PESSOA_COBRANCA"})
        EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))).toInt(), 0) << t;
}

TEST_F(ExclusaoPessoaTest, ConsumidorFinalNuncaEOutroCodigoUmSim) {
    pessoa(1, QStringLiteral("CONSUMIDOR FINAL"));
    Pessoas servico(conexao());
    // The right to delete does not help here: the refusal depends on which person it is, and it
    // comes as information, not as an error.
    const Verificacao v = servico.excluir(1, comDireito());
    EXPECT_EQ(v.tipo, Tipo::Informacao);
    EXPECT_EQ(v.mensagem, QStringLiteral("Não é possível excluir o cliente CONSUMIDOR FINAL!"));
    EXPECT_EQ(pessoas(), 1);
    // The row keeps code 1 and changes only its name, and then it can be deleted. The code alone
    // does not protect it.
    exec("UPDATE PESSOA SET RAZAO = 'LOJA DO ZÉ'");
    EXPECT_TRUE(servico.excluir(1, comDireito()).ok());
    EXPECT_EQ(pessoas(), 0);
}

// A domain's check as the program hands it in: records whom it was asked about, answers `resposta`, or fails.
class ReferenciaDeTeste : public ReferenciasPessoa {
public:
    // An empty answer means that this domain has nothing against the deletion. With falha set the
    // check throws instead of answering.
    explicit ReferenciaDeTeste(std::optional<QString> r = std::nullopt, bool falha = false)
        : resposta(std::move(r)), falhar(falha) {}
    // Each call is noted as code and mark, 10:C for a customer and 10:- for anyone else, so one
    // comparison covers both arguments and the number of calls. The note comes before the throw,
    // so a failing check is recorded as well.
    std::optional<QString> vinculo(Conexao&, int codigo, bool cliente) override {
        perguntas << QStringLiteral("%1:%2").arg(codigo).arg(cliente ? QStringLiteral("C")
                                                                     : QStringLiteral("-"));
        if (falhar)
            throw Erro(QStringLiteral("tabela ausente"));
        return resposta;
    }
    std::optional<QString> resposta;
    bool falhar = false;
    QStringList perguntas;
};

// The domains' checks are asked in their order with the person's code and customer mark; the first that
// answers keeps the person and its answer is the refusal; the registers' own rows are asked after them.
TEST_F(ExclusaoPessoaTest, ReferenciasDosDominiosRecusamNaOrdemComMensagem) {
    // The test and the service share these objects, which lets the test read the questions and
    // change the answers between two calls of excluir().
    auto livre = std::make_shared<ReferenciaDeTeste>();
    auto venda = std::make_shared<ReferenciaDeTeste>(QStringLiteral("Cliente vinculado à uma venda"));
    // pessoaVinculada builds the whole sentence, "Pessoa vinculada a uma compra.", while the text
    // given to venda is passed on as written. excluir() puts the same opening before both.
    auto depois = std::make_shared<ReferenciaDeTeste>(pessoaVinculada(QStringLiteral("uma compra")));
    Pessoas servico(conexao(), {livre, venda, depois});
    pessoa(10, QStringLiteral("REFERIDA"), CpfVazio, "SSN");
    Verificacao v = servico.excluir(10, comDireito());
    EXPECT_EQ(v.tipo, Tipo::Erro);
    EXPECT_EQ(
        v.mensagem,
        QStringLiteral("Não foi possível excluir o registro selecionado! Cliente vinculado à uma venda"));
    EXPECT_EQ(livre->perguntas, QStringList{"10:C"});
    EXPECT_EQ(venda->perguntas, QStringList{"10:C"});
    EXPECT_TRUE(depois->perguntas.isEmpty()) << "the first refusal ends the checks";
    EXPECT_EQ(pessoas(), 1);

    // Two things change for the second round: the person is no longer a customer, so the mark
    // turns into a dash, and venda stops answering, so the chain reaches depois. Its list holds
    // one question because the first round ended before it.
    exec("UPDATE PESSOA SET CLI = 'N'");
    venda->resposta.reset();
    v = servico.excluir(10, comDireito());
    EXPECT_EQ(v.mensagem,
              QStringLiteral("Não foi possível excluir o registro selecionado! Pessoa vinculada a "
                             "uma compra."));
    EXPECT_EQ(depois->perguntas, QStringList{"10:-"});
    EXPECT_EQ(pessoas(), 1);

    // The registers' own rows, once no domain keeps the person.
    depois->resposta.reset();
    // The three domains now answer nothing, so only this row, which makes person 10 the default
    // customer of company 1, can cause the refusal.
    exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, CLIENTE_PADRAO) VALUES (1, 10)");
    v = servico.excluir(10, comDireito());
    EXPECT_EQ(v.tipo, Tipo::Erro);
    EXPECT_EQ(v.mensagem,
              QStringLiteral("Não foi possível excluir o registro selecionado! Pessoa vinculada a "
                             "as configurações fiscais (cliente padrão)."));
    EXPECT_EQ(pessoas(), 1);
    // With the last reference gone the same call succeeds, so the earlier refusals came from the
    // references and left nothing behind.
    exec("DELETE FROM VENDAS_PARAMETROS");
    EXPECT_TRUE(servico.excluir(10, comDireito()).ok());
    EXPECT_EQ(pessoas(), 0);
}

// A check that fails (a table it reads is missing) keeps the person and its contacts: nothing is deleted.
TEST_F(ExclusaoPessoaTest, ReferenciaQueFalhaNaoExcluiNada) {
    pessoa(6, QStringLiteral("ANA"));
    exec("INSERT INTO PESSOA_CONTATO (CODIGO, FK_PESSOA, TITULO) VALUES (1, 6, 'LIGAR')");
    Pessoas servico(conexao(), {std::make_shared<ReferenciaDeTeste>(std::nullopt, true)});
    // The text of the failed check, "tabela ausente", does not reach the user. A check that could
    // not answer counts as a refusal, because deleting on an unknown answer could leave rows
    // pointing to nobody.
    const Verificacao v = servico.excluir(6, comDireito());
    EXPECT_EQ(v.tipo, Tipo::Informacao);
    EXPECT_EQ(v.mensagem, QStringLiteral("Não foi possível excluir o registro selecionado!"));
    EXPECT_EQ(pessoas(), 1);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PESSOA_CONTATO").toInt(), 1);
}

class CadastrosTest : public PessoasServicoTest {
protected:
    // Values go in as text, the way a form hands them over, so the register's own conversion is
    // tested too.
    static void preencher(Registro& l, std::initializer_list<std::pair<const char*, const char*>> valores) {
        for (const auto& [c, v] : valores)
            l.definir(QLatin1String(c), QString::fromUtf8(v));
    }
    // Gives the column and the message of a refused save, as in "RAZAO:Digite o Nome!", or an
    // empty text when the save goes through. An error that is not tied to a column is not caught
    // and fails the test.
    template <class F> QString recusa(F&& f) {
        try {
            f();
        } catch (const ErroCampo& e) {
            return e.campo() + QLatin1Char(':') + e.mensagem();
        }
        return {};
    }
};

TEST_F(CadastrosTest, PessoaNovaTemOsPadroesEGravaComChaveNovaEReferencia) {
    pessoa(40, QStringLiteral("OUTRA"));
    CadastroPessoas cadastro(conexao(), dados->sessao);
    Registro l = cadastro.novo();
    // The highest code is 40, so 41 is proposed. novo() does not reserve it, as the row inserted
    // below with that same code shows.
    EXPECT_EQ(l.value("CODIGO").toInt(), 41);
    EXPECT_EQ(l.value("MUNICIPIO").toString() + l.value("UF").toString() + l.value("ISENTO").toString(),
              QStringLiteral("CURITIBAPR2"));
    EXPECT_EQ(l.value("CLI").toString() + l.value("ATIVO").toString() + l.value("FORN").toString(), "SSN");
    EXPECT_EQ(l.value("CODMUN").toInt(), 4106902);
    EXPECT_TRUE(l.value("TIPO").isNull()) << "o tipo e o regime ficam para o formulário";
    // The values are typed as on a form. "1.500,50" must be stored as 1500.50, the CEP and the
    // phone lose their punctuation, and the unfilled mask "__/__/____" counts as no date instead
    // of an invalid one.
    preencher(l, {{"TIPO", "FÍSICA"},
                  {"CNPJ", "529.982.247-25"},
                  {"RAZAO", "NOVA"},
                  {"FANTASIA", "NOVA"},
                  {"ENDERECO", "RUA"},
                  {"NUMERO", "2"},
                  {"BAIRRO", "B"},
                  {"CEP", "80.010-000"},
                  {"REGIME_TRIBUTARIO", "SIMPLES"},
                  {"FONE1", "(41) 3333-4444"},
                  {"LIMITE", "1.500,50"},
                  {"DT_NASC", "31/12/1990"},
                  {"DT_ADMISSAO", "__/__/____"}});
    // Someone else takes the key meanwhile: the save takes the next one.
    pessoa(41, QStringLiteral("CONCORRENTE"));
    // The null key asks for a new row; the later calls pass the code to change that row.
    const int codigo = cadastro.gravar(l, QVariant()).toInt();
    EXPECT_GT(codigo, 41);
    Consulta c(conexao(), "SELECT * FROM PESSOA WHERE CODIGO = :C");
    c.bind(":C", codigo).executar();
    ASSERT_TRUE(c.proximo());
    // The reference must follow the code the row really got, not the 41 proposed by novo().
    EXPECT_EQ(c.inteiro("REFERENCIA"), codigo);
    EXPECT_EQ(c.texto("CEP") + c.texto("FONE1"), QStringLiteral("800100004133334444"));
    EXPECT_EQ(c.moeda("LIMITE").toString(2), QStringLiteral("1500.50"));
    EXPECT_EQ(c.valor("DT_NASC").toDate(), QDate(1990, 12, 31));
    EXPECT_TRUE(c.nulo("DT_ADMISSAO"));

    l = cadastro.ler(codigo);
    // The text has the shape of a date, but February has no day 31. It must be refused, not moved
    // on into March.
    l.definir("DT_NASC", "31/02/1990");
    EXPECT_EQ(recusa([&] { cadastro.gravar(l, codigo); }), QStringLiteral("DT_NASC:Data inválida!"));
    // The bad date is cleared first; otherwise the save could stop at DT_NASC again and not reach
    // the rule for the name.
    l.definir("DT_NASC", QVariant());
    l.definir("RAZAO", "");
    EXPECT_EQ(recusa([&] { cadastro.gravar(l, codigo); }), QStringLiteral("RAZAO:Digite o Nome!"));
}

TEST_F(CadastrosTest, CpfBloqueadoTambemNaGravacao) {
    pessoa(2, QStringLiteral("MARIA DA SILVA"), QStringLiteral("529.982.247-25"));
    CadastroPessoas cadastro(conexao(), dados->sessao);
    Registro l = cadastro.novo();
    const QVariantMap joana = pessoaNova("JOANA", "529.982.247-25");
    // CODIGO is skipped so that the record keeps the code from novo() instead of the 99 of the
    // sample person.
    for (auto it = joana.begin(); it != joana.end(); ++it)
        if (it.key() != QLatin1String("CODIGO"))
            l.definir(it.key(), it.value());
    empresa("BLOQUEAR_CPF", "S");
    // The save checks the blocking again on its own, so the rule holds even when verificar() was
    // not called before it.
    EXPECT_EQ(recusa([&] { cadastro.gravar(l, QVariant()); }),
              QStringLiteral("CNPJ:Já existe pessoa cadastrada com este CPF/CNPJ!\r\nMARIA DA SILVA"));
    empresa("BLOQUEAR_CPF", "N");
    EXPECT_GT(cadastro.gravar(l, QVariant()).toInt(), 2) << "a pergunta é do formulário";
}

// The seller a user is tied to is chosen among the company's own, by code.
TEST_F(CadastrosTest, VendedoresDaEmpresaPorCodigo) {
    // The rows go in as 9, 7 and 3, with 7 in another company, so the result 3, 9 proves both the
    // order and the company filter.
    exec("INSERT INTO VENDEDORES (CODIGO, NOME, EMPRESA) VALUES (9, 'ZECA', 1)");
    exec("INSERT INTO VENDEDORES (CODIGO, NOME, EMPRESA) VALUES (7, 'DE OUTRA LOJA', 2)");
    exec("INSERT INTO VENDEDORES (CODIGO, NOME, EMPRESA) VALUES (3, 'ANA', 1)");
    const Lista l = RelatoriosPessoas(conexao()).vendedoresDaEmpresa(1);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].codigo.toInt(), 3);
    EXPECT_EQ(l[0].texto, QStringLiteral("ANA"));
    EXPECT_EQ(l[1].codigo.toInt(), 9);
    EXPECT_TRUE(RelatoriosPessoas(conexao()).vendedoresDaEmpresa(5).isEmpty());
}

// The restriction list: customers on SPC or CCF, by name, with the columns the list prints; a limit never
// given stays empty.
TEST_F(CadastrosTest, RestricoesPorNomeComOsCamposDaLista) {
    pessoa(1, QStringLiteral("ZULMIRA"));
    pessoa(2, QStringLiteral("ANTONIO D'ÁVILA"));
    pessoa(3, QStringLiteral("BENTO SEM RESTRICAO"));
    pessoa(5, QStringLiteral("DIRCE FORNECEDORA"), QStringLiteral("000.000.000-00"), "NSS");
    exec("UPDATE PESSOA SET SPC = 'S', LIMITE = 150.5, FONE1 = '4133330000', CELULAR1 = '41999990000' "
         "WHERE CODIGO = 1");
    exec("UPDATE PESSOA SET CCF = 'S', SPC = 'N', CNPJ = '529.982.247-25' WHERE CODIGO = 2");
    exec("UPDATE PESSOA SET SPC = 'S' WHERE CODIGO = 5"); // not a customer
    // Each customer becomes one line of text. ANTONIO has no phones and a null limit, which gives
    // "||-|" in the middle. He comes before ZULMIRA although his code is higher, because the order
    // is by name.
    QStringList linhas;
    // BENTO has neither mark and DIRCE is not a customer, so two of the four people are left.
    for (const ClienteRestrito& c : RelatoriosPessoas(conexao()).restricoes())
        linhas << QStringLiteral("%1|%2|%3|%4/%5|%6|%7|%8|%9")
                      .arg(QString::number(c.codigo), c.razao, c.cnpj, c.municipio, c.uf,
                           c.fone1 + c.celular1, c.limite ? c.limite->toString(2) : QStringLiteral("-"),
                           c.spc, c.ccf);
    EXPECT_EQ(linhas, (QStringList{"2|ANTONIO D'ÁVILA|529.982.247-25|CURITIBA/PR||-|N|S",
                                   "1|ZULMIRA|000.000.000-00|CURITIBA/PR|413333000041999990000|150.50|S|"}));
}

TEST_F(CadastrosTest, VendedorComComissaoDe9999GravaE100NaoGrava) {
    // This seller belongs to company 2. The list must not show him, but his code still counts:
    // codes run over the whole table, so the next one is 8.
    exec("INSERT INTO VENDEDORES (CODIGO, NOME, EMPRESA) VALUES (7, 'DE OUTRA LOJA', 2)");
    CadastroVendedores cadastro(conexao(), dados->sessao);
    EXPECT_TRUE(cadastro.listar({}).isEmpty()) << "só os da empresa";
    Registro v = cadastro.novo();
    EXPECT_EQ(v.value("CODIGO").toInt(), 8) << "próximo código da tabela toda";
    EXPECT_EQ(v.value("ATIVO").toString(), "S");
    // 100,00 is the first value refused, since the commission must stay below 100; 99,99 is
    // accepted further down.
    preencher(v, {{"NOME", "JOÃO"}, {"CMA", "100,00"}, {"CMP", ""}});
    EXPECT_EQ(recusa([&] { cadastro.gravar(v, QVariant()); }),
              QStringLiteral("CMA:Comissão à vista deve ser inferior a 100!"));
    // "1O" ends in the letter O, so it is not a number. CMA is corrected in the same step, so that
    // the check gets as far as CMP.
    preencher(v, {{"CMA", "99,99"}, {"CMP", "1O"}});
    EXPECT_EQ(recusa([&] { cadastro.gravar(v, QVariant()); }),
              QStringLiteral("CMP:Comissão à prazo inválida!"));
    preencher(v, {{"CMP", ""}});
    ASSERT_EQ(cadastro.gravar(v, QVariant()).toInt(), 8);
    Consulta c(conexao(), "SELECT * FROM VENDEDORES WHERE CODIGO = 8");
    c.executar();
    ASSERT_TRUE(c.proximo());
    EXPECT_EQ(c.moeda("CMA").toString(2), QStringLiteral("99.99"));
    EXPECT_EQ(c.moeda("CMP").toString(2), QStringLiteral("0.00")) << "vazia conta como 0";
    EXPECT_EQ(c.texto("ATIVO") + c.texto("EMPRESA"), QStringLiteral("S1"));
    // excluir() throws for this seller, and both rows, 7 and 8, must still be there.
    EXPECT_THROW(cadastro.excluir(8), Erro);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM VENDEDORES").toInt(), 2);
}

TEST_F(CadastrosTest, TransportadoraComMotoristasEOrdemSempreCrescente) {
    CadastroTransportadoras cadastro(conexao(), dados->sessao);
    Registro t = cadastro.novo();
    EXPECT_EQ(t.value("UF").toString() + t.value("CIDADE").toString() + t.value("ATIVO").toString(),
              QStringLiteral("PRCURITIBAS"));
    // Only the defaults are filled in so far, so the save stops at the type of person.
    EXPECT_EQ(recusa([&] { cadastro.gravar(t, QVariant()); }),
              QStringLiteral("PESSOA:Digite o Tipo de Pessoa!"));
    preencher(t, {{"PESSOA", "JURÍDICA"},
                  {"CNPJ", "11.222.333/0001-81"},
                  {"NOME", "TRANS D'OESTE"},
                  {"ENDERECO", "RUA"},
                  {"BAIRRO", "B"},
                  {"CEP", "86.010-000"}});
    t.definir("COD_CIDADE", 4113700); // chosen by code: the name follows it
    const QVariant codigo = cadastro.gravar(t, QVariant());
    // novo() had filled in CURITIBA, so LONDRINA can only come from the chosen city code. The
    // query has no WHERE and relies on this being the only carrier so far, so it must run before
    // ALFA is saved.
    EXPECT_EQ(escalar("SELECT CIDADE || CEP FROM TRANSPORTADORA").toString(),
              QStringLiteral("LONDRINA86010000"));
    t = cadastro.novo();
    preencher(t, {{"PESSOA", "FÍSICA"},
                  {"CNPJ", "000.000.000-00"},
                  {"NOME", "ALFA"},
                  {"ENDERECO", "RUA"},
                  {"BAIRRO", "B"}});
    cadastro.gravar(t, QVariant());

    PedidoLista p;
    p.ordem = QStringLiteral("NOME");
    p.decrescente = true;
    QStringList nomes;
    for (const Registro& l : cadastro.listar(p))
        nomes << l.value("NOME").toString();
    EXPECT_EQ(nomes, (QStringList{"ALFA", "TRANS D'OESTE"})) << "sempre crescente";
    p.condicoes << CondicaoLista{"NOME", CondicaoLista::Tipo::Pesquisa, QStringLiteral("TRANS D'")};
    EXPECT_EQ(cadastro.listar(p).size(), 1);

    // The drivers' register is bound to one carrier by the key that gravar() returned, so the
    // carrier has to be saved first.
    CadastroMotoristas motoristas(conexao(), dados->sessao, codigo);
    Registro m = motoristas.novo();
    preencher(m, {{"NOME", "CARLOS"}, {"CPF", "529.982.247-25"}, {"VALIDADE", "10/05/2030"}});
    motoristas.gravar(m, QVariant());
    ASSERT_EQ(motoristas.motoristas().size(), 1);
    EXPECT_EQ(motoristas.motoristas().first().value("CPF").toString(), QStringLiteral("52998224725"));
    // Drivers go with their carrier.
    exec("DELETE FROM TRANSPORTADORA");
    // The carrier was deleted by a plain statement, not through its register, so it is the
    // database itself that removes the drivers.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM TRANSPORTADORA_MOTORISTA").toInt(), 0);
}

// One contacts service for the whole context: each call names its person, and the stamp is the session's.
TEST_F(CadastrosTest, UmServicoDeContatosParaTodasAsPessoas) {
    pessoa(6, QStringLiteral("ANA"));
    pessoa(7, QStringLiteral("BIA"));
    ContatosPessoas contatos(conexao(), dados->sessao);
    Contato a = contatos.novo(6);
    EXPECT_EQ(a.pessoa, 6);
    EXPECT_EQ(a.usuario, dados->sessao.usuario);
    a.titulo = QStringLiteral("LIGAR");
    const int codigoA = contatos.gravar(6, a, true);
    // The second contact is created after the first was saved. Its code must be higher although
    // the person is another one, since the codes do not start again for each person.
    Contato b = contatos.novo(7);
    EXPECT_EQ(b.pessoa, 7);
    EXPECT_GT(b.codigo, codigoA) << "a fresh key for each contact";
    b.titulo = QStringLiteral("VISITAR");
    contatos.gravar(7, b, true);
    ASSERT_EQ(contatos.lista(6).size(), 1);
    EXPECT_EQ(contatos.lista(6).first().titulo, QStringLiteral("LIGAR"));
    ASSERT_EQ(contatos.lista(7).size(), 1);
    EXPECT_EQ(contatos.lista(7).first().titulo, QStringLiteral("VISITAR"));
    // The person is passed along with the contact's code, and the contact of person 7 must remain.
    contatos.excluir(6, codigoA);
    EXPECT_TRUE(contatos.lista(6).isEmpty());
    EXPECT_EQ(contatos.lista(7).size(), 1);
}

TEST_F(CadastrosTest, ClienteRapidoComCpfVazioDeSinalEApelidoDoNome) {
    CadastroPessoaRapida cadastro(conexao(), dados->sessao);
    // The same name is used twice on purpose. The quick save must accept both the repeated name
    // and the repeated placeholder number, so two rows are expected at the end.
    for (const char* nome : {"ANA", "ANA"}) {
        Registro l = cadastro.novo();
        EXPECT_EQ(l.value("CNPJ").toString(), CpfVazio);
        EXPECT_EQ(l.value("TIPO").toString(), Fisica);
        preencher(l, {{"RAZAO", nome},
                      {"ENDERECO", "RUA"},
                      {"NUMERO", "2"},
                      {"BAIRRO", "B"},
                      {"CEP", "80010000"},
                      {"CELULAR1", "(41)99876-5432"}});
        cadastro.gravar(l, QVariant());
    }
    // One count checks both rows: FANTASIA was taken from RAZAO, the phone was cut to its digits
    // and the tax regime stayed null.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PESSOA WHERE CNPJ = '000.000.000-00' AND FANTASIA = 'ANA' AND "
                      "CELULAR1 = '41998765432' AND REGIME_TRIBUTARIO IS NULL")
                  .toInt(),
              2);
}

// The shared datasets: a new person's defaults and key, its reference, and the first contact, which saves
// the person only after the form's checks.
TEST_F(CadastrosTest, ConjuntosDasPessoasValidamAPessoaAntesDoPrimeiroContato) {
    DadosPessoas d(conexao(), dados->sessao);
    d.qryPessoas->abrir();
    // The new person exists only in the dataset until it is saved, so the counts of PESSOA below
    // must stay at 0.
    d.qryPessoas->inserir();
    ConjuntoDados& p = *d.qryPessoas;
    EXPECT_EQ(p.campo("CODIGO").toInt(), 1);
    EXPECT_EQ(p.texto("MUNICIPIO") + p.texto("ISENTO") + p.texto("CLI"), QStringLiteral("CURITIBA2S"));
    // The contacts are opened for code 1 while that person has no row yet, which is the state the
    // next steps depend on.
    d.qryContatos->parametro("CODIGO", p.campo("CODIGO"));
    d.qryContatos->abrir();
    // No validarPessoaPendente is set yet, so the first contact tries to save the pending person
    // directly and the person's own rules throw.
    EXPECT_THROW(d.qryContatos->inserir(), ErroCampo) << "sem tipo: as regras da pessoa recusam";
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PESSOA").toInt(), 0);

    int validacoes = 0;
    bool aceitar = false;
    // This takes the place of the form's check. It is called before a pending person is saved, and
    // returning false stops the insertion quietly, without an exception.
    d.validarPessoaPendente = [&] {
        ++validacoes;
        return aceitar;
    };
    d.qryContatos->inserir();
    EXPECT_EQ(validacoes, 1);
    EXPECT_EQ(d.qryContatos->estado(), ConjuntoDados::Estado::Navegando) << "recusada: nada inserido";
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PESSOA").toInt(), 0);

    // The pending person is still open after both refusals, so the same record can be completed
    // here.
    for (const auto& [coluna, valor] : {std::pair{"TIPO", "FÍSICA"},
                                        {"CNPJ", "000.000.000-00"},
                                        {"RAZAO", "NOVA"},
                                        {"FANTASIA", "NOVA"},
                                        {"ENDERECO", "RUA"},
                                        {"NUMERO", "2"},
                                        {"BAIRRO", "B"},
                                        {"CEP", "80010000"}})
        p.definir(QLatin1String(coluna), QString::fromUtf8(valor));
    aceitar = true;
    // The order matters: the person is checked, then saved, and only then is the contact opened,
    // so that its FK_PESSOA refers to a row that exists.
    d.qryContatos->inserir();
    EXPECT_EQ(escalar("SELECT REFERENCIA FROM PESSOA WHERE CODIGO = 1").toInt(), 1)
        << "gravada antes do contato";
    ConjuntoDados& c = *d.qryContatos;
    EXPECT_EQ(c.campo("FK_PESSOA").toInt(), 1);
    EXPECT_EQ(c.campo("FK_USUARIO").toInt(), 3);
    c.definir("TITULO", QStringLiteral("RETORNAR"));
    c.postar();
    EXPECT_EQ(escalar("SELECT FK_PESSOA FROM PESSOA_CONTATO WHERE TITULO = 'RETORNAR'").toInt(), 1);
    c.inserir();
    // The two calls are the refused one and the accepted one. The person is no longer pending, so
    // this insertion adds none.
    EXPECT_EQ(validacoes, 2) << "a pessoa gravada não é validada de novo";
    c.cancelar();
}

} // namespace
} // namespace ortaga::test
