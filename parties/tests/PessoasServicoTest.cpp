#include "CadastroRapido.h"
#include "DadosPessoas.h"
#include "PessoasTeste.h"

#include <QDate>

namespace ortaga::test {
namespace {

using namespace ortaga::pessoas;
using Tipo = Verificacao::Tipo;

class PessoasServicoTest : public PessoasTeste {
protected:
    // Records the questions and answers them from `respostas` (then No).
    Confirmar perguntas(QList<bool> respostas = {}) {
        return [this, respostas](const QString& pergunta) mutable {
            feitas << pergunta;
            return respostas.isEmpty() ? false : respostas.takeFirst();
        };
    }
    QVariantMap pessoaNova(const QString& razao, const QString& cpf) {
        QVariantMap l{{"CODIGO", 99},       {"TIPO", Fisica},     {"CNPJ", cpf},         {"RAZAO", razao},
                      {"FANTASIA", razao},  {"ENDERECO", "RUA"},  {"NUMERO", "1"},       {"BAIRRO", "B"},
                      {"MUNICIPIO", "CURITIBA"}, {"CEP", "80010000"}, {"UF", "PR"},     {"ISENTO", "2"},
                      {"REGIME_TRIBUTARIO", "SIMPLES"}};
        return l;
    }
    QStringList feitas;
};

// The placeholder CPF is shared by any number of people; a real repeated CPF names its holder when the company
// blocks it, otherwise the user may go on.
TEST_F(PessoasServicoTest, CpfRepetidoBloqueadoOuPerguntadoEVazioDeSinalLivre) {
    pessoa(1, QStringLiteral("CONSUMIDOR FINAL"), QStringLiteral(" "));
    pessoa(2, QStringLiteral("MARIA DA SILVA"), QStringLiteral("529.982.247-25"));
    pessoa(3, QStringLiteral("JOSÉ"), QStringLiteral("000.000.000-00"));
    pessoa(4, QStringLiteral("PEDRO"), QStringLiteral("000.000.000-00"));
    Pessoas pessoas(conexao());

    EXPECT_TRUE(pessoas.verificar(pessoaNova("JOANA", CpfVazio), true, perguntas()).ok());
    EXPECT_TRUE(feitas.isEmpty()) << "vazio de sinal não procura repetido";

    Verificacao v = pessoas.verificar(pessoaNova("JOANA", "529.982.247-25"), true, perguntas({true}));
    EXPECT_EQ(v.tipo, Tipo::Erro);
    EXPECT_EQ(v.mensagem, QStringLiteral("Já existe pessoa cadastrada com este CPF/CNPJ!\r\nMARIA DA SILVA"));
    EXPECT_TRUE(feitas.isEmpty()) << "bloqueado não pergunta";

    v = pessoas.verificar(pessoaNova("JOANA", "529.982.247-25"), false, perguntas({false}));
    EXPECT_EQ(v.tipo, Tipo::Desistiu);
    ASSERT_EQ(feitas.size(), 1);
    EXPECT_EQ(feitas[0], QStringLiteral("Já existe pessoa cadastrada com este CPF/CNPJ!\r\nDeseja continuar?"));
    feitas.clear();
    EXPECT_TRUE(pessoas.verificar(pessoaNova("JOANA", "529.982.247-25"), false, perguntas({true})).ok());

    // The holder's own row is not a repetition.
    QVariantMap maria = pessoaNova("MARIA DA SILVA", "529.982.247-25");
    maria.insert("CODIGO", 2);
    feitas.clear();
    EXPECT_TRUE(pessoas.verificar(maria, true, perguntas()).ok());
    EXPECT_TRUE(feitas.isEmpty());
}

TEST_F(PessoasServicoTest, NomeRepetidoSoPerguntaESimSegueParaAsOutrasVerificacoes) {
    pessoa(5, QStringLiteral("JOSÉ"));
    Pessoas pessoas(conexao());
    EXPECT_EQ(pessoas.verificar(pessoaNova("JOSÉ", CpfVazio), false, perguntas({false})).tipo, Tipo::Desistiu);
    ASSERT_EQ(feitas.size(), 1);
    EXPECT_EQ(feitas[0], QStringLiteral("Já existe uma pessoa cadastrada com este nome!\r\nDeseja continuar?"));
    QVariantMap semBairro = pessoaNova("JOSÉ", CpfVazio);
    semBairro.insert("BAIRRO", "");
    const Verificacao v = pessoas.verificar(semBairro, false, perguntas({true}));
    EXPECT_EQ(v.mensagem, QStringLiteral("Digite o Bairro!"));
    // Quick form: its own wording.
    feitas.clear();
    EXPECT_EQ(pessoas.verificarRapida(pessoaNova("JOSÉ", CpfVazio), perguntas()).tipo, Tipo::Desistiu);
    EXPECT_EQ(feitas.value(0), QStringLiteral("Já existe pessoa cadastrada com este nome!\r\nDeseja Continuar?"));
}

TEST_F(PessoasServicoTest, ConsumidorFinalCriadoComCodigoUmSoQuandoNaoHaClienteAtivo) {
    Pessoas pessoas(conexao());
    const EmpresaPessoas e = pessoas.empresa(1);
    ASSERT_TRUE(pessoas.garantirConsumidorFinal(e, QDate(2026, 3, 2)));
    Consulta c(conexao(), "SELECT * FROM PESSOA");
    c.executar();
    ASSERT_TRUE(c.proximo());
    EXPECT_EQ(c.inteiro("CODIGO"), 1);
    EXPECT_EQ(c.texto("RAZAO"), ConsumidorFinal);
    EXPECT_EQ(c.texto("FANTASIA"), ConsumidorFinal);
    EXPECT_EQ(c.texto("TIPO"), Fisica);
    EXPECT_EQ(c.texto("CLI") + c.texto("ATIVO") + c.texto("FORN") + c.texto("CCF") + c.texto("ISENTO"), "SSNN2");
    EXPECT_EQ(c.inteiro("CODMUN"), 4106902);
    EXPECT_EQ(c.texto("MUNICIPIO") + c.texto("UF"), "CURITIBAPR");
    EXPECT_EQ(c.inteiro("REFERENCIA"), 1);
    EXPECT_EQ(c.valor("DT_CADASTRO").toDate(), QDate(2026, 3, 2));
    EXPECT_FALSE(c.proximo());

    EXPECT_FALSE(pessoas.garantirConsumidorFinal(e, QDate(2026, 3, 2))) << "segunda abertura não cria";

    // People, but no active customer: a new one with the next free code.
    exec("UPDATE PESSOA SET ATIVO = 'N'");
    pessoa(8, QStringLiteral("FORNECEDOR"), CpfVazio, "NSS");
    EXPECT_TRUE(pessoas.garantirConsumidorFinal(e, QDate(2026, 3, 2)));
    EXPECT_EQ(escalar("SELECT MAX(CODIGO) FROM PESSOA WHERE RAZAO = 'CONSUMIDOR FINAL'").toInt(), 9);
}

class ListaPessoasTest : public PessoasServicoTest {
protected:
    QStringList lista(FiltroLista f) {
        DadosPessoas d(conexao(), dados->sessao);
        Pessoas::filtrarLista(*d.qryPessoas, f);
        d.qryPessoas->abrir();
        QStringList nomes;
        for (bool ok = d.qryPessoas->primeiro(); ok; ok = d.qryPessoas->proximo())
            nomes << d.qryPessoas->texto("RAZAO");
        return nomes;
    }
};

TEST_F(ListaPessoasTest, PesquisaPorColunaPapelSituacaoEOrdem) {
    pessoa(1, QStringLiteral("CONSUMIDOR FINAL"), QStringLiteral(" "));
    pessoa(2, QStringLiteral("ANA SOUZA"), QStringLiteral("529.982.247-25"));
    pessoa(3, QStringLiteral("BRUNO SOUZA"), QStringLiteral("111.444.777-35"));
    pessoa(4, QStringLiteral("CARLA LIMA"), CpfVazio, "SNN");
    pessoa(5, QStringLiteral("DISTRIBUIDORA SOUZA"), QStringLiteral("11.222.333/0001-81"), "NSS");

    FiltroLista f;
    EXPECT_EQ(lista(f), (QStringList{"ANA SOUZA", "BRUNO SOUZA"})) << "clientes ativos sem o código 1";
    f.decrescente = true;
    EXPECT_EQ(lista(f), (QStringList{"BRUNO SOUZA", "ANA SOUZA"}));
    f.decrescente = false;
    f.situacao = FiltroLista::Inativos;
    EXPECT_EQ(lista(f), QStringList{"CARLA LIMA"});
    f.situacao = FiltroLista::TodasSituacoes;
    f.papel = FiltroLista::Fornecedores;
    EXPECT_EQ(lista(f), QStringList{"DISTRIBUIDORA SOUZA"});

    f.papel = FiltroLista::TodosPapeis;
    f.texto = QStringLiteral("SOUZA");
    EXPECT_TRUE(lista(f).isEmpty()) << "sem pesquisa por parte o nome começa pelo texto";
    f.pesquisaPorParte = true;
    EXPECT_EQ(lista(f), (QStringList{"ANA SOUZA", "BRUNO SOUZA", "DISTRIBUIDORA SOUZA"}));
    f.coluna = FiltroLista::Cnpj;
    f.texto = QStringLiteral("529.982");
    EXPECT_EQ(lista(f), QStringList{"ANA SOUZA"});
    f.texto = QStringLiteral("982");
    EXPECT_TRUE(lista(f).isEmpty()) << "documento sempre do início, mesmo com pesquisa por parte";
    f.coluna = FiltroLista::Codigo;
    f.texto = QStringLiteral("3");
    EXPECT_EQ(lista(f), QStringList{"BRUNO SOUZA"});
    f.texto = QStringLiteral("1");
    EXPECT_TRUE(lista(f).isEmpty()) << "o consumidor final não aparece";
    f.texto = QStringLiteral("99999999999999999999999");
    EXPECT_TRUE(lista(f).isEmpty());
}

// Typed quotes, percent signs and statement text reach the database as values.
TEST_F(ListaPessoasTest, AspasNaPesquisaSaoTextoComum) {
    pessoa(2, QStringLiteral("JOANA D'ARC"));
    pessoa(3, QStringLiteral("JOANA DARC"));
    pessoa(4, QStringLiteral("100% ALGODÃO"));
    FiltroLista f;
    f.papel = FiltroLista::TodosPapeis;
    f.texto = QStringLiteral("JOANA D'");
    EXPECT_EQ(lista(f), QStringList{"JOANA D'ARC"});
    f.texto = QStringLiteral("X' OR '1'='1");
    EXPECT_TRUE(lista(f).isEmpty());
    f.texto = QStringLiteral("'; DELETE FROM PESSOA; --");
    EXPECT_TRUE(lista(f).isEmpty());
    f.texto = QStringLiteral("%");
    EXPECT_EQ(lista(f), QStringList{"100% ALGODÃO"}) << "o % digitado é o próprio caractere";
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

    Verificacao v = servico.excluir(6, Direitos{});
    EXPECT_EQ(v.mensagem, QStringLiteral("Você não tem permissão para excluir pessoas!"));
    EXPECT_EQ(pessoas(), 1);

    EXPECT_TRUE(servico.excluir(6, comDireito()).ok());
    EXPECT_EQ(pessoas(), 0);
    for (const char* t : {"PESSOA_CONTATO", "PESSOA_ENTREGA", "PESSOA_COBRANCA"})
        EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))).toInt(), 0) << t;
}

TEST_F(ExclusaoPessoaTest, ConsumidorFinalNuncaEOutroCodigoUmSim) {
    pessoa(1, QStringLiteral("CONSUMIDOR FINAL"));
    Pessoas servico(conexao());
    const Verificacao v = servico.excluir(1, comDireito());
    EXPECT_EQ(v.tipo, Tipo::Informacao);
    EXPECT_EQ(v.mensagem, QStringLiteral("Não é possível excluir o cliente CONSUMIDOR FINAL!"));
    EXPECT_EQ(pessoas(), 1);
    exec("UPDATE PESSOA SET RAZAO = 'LOJA DO ZÉ'");
    EXPECT_TRUE(servico.excluir(1, comDireito()).ok());
    EXPECT_EQ(pessoas(), 0);
}

// Every row that names the person keeps it, and the refusal says which.
TEST_F(ExclusaoPessoaTest, ReferenciasRecusamComMensagem) {
    struct {
        const char* insercao;
        const char* flags;
        const char* motivo;
    } casos[] = {
        {"INSERT INTO VENDAS_MASTER (CODIGO, ID_CLIENTE) VALUES (1, 10)", "SSN", "Cliente vinculado à uma venda"},
        {"INSERT INTO VENDAS_MASTER (CODIGO, ID_CLIENTE) VALUES (1, 10)", "NSS", "Pessoa vinculada a uma venda."},
        {"INSERT INTO NFE_MASTER (CODIGO, ID_CLIENTE) VALUES (1, 10)", "NSS", "Pessoa vinculada a uma NF-e."},
        {"INSERT INTO CRECEBER (CODIGO, FKCLIENTE, VALOR) VALUES (1, 10, 5)", "SSN",
         "Pessoa vinculada a uma conta a receber."},
        {"INSERT INTO CPAGAR (CODIGO, FKFORNECE, VALOR) VALUES (1, 10, 5)", "NSS",
         "Pessoa vinculada a uma conta a pagar."},
        {"INSERT INTO COMPRA (ID, EMPRESA, DTENTRADA, DTEMISSAO, FORNECEDOR) VALUES (1, 1, '2026-01-01', "
         "'2026-01-01', 10)",
         "NSS", "Pessoa vinculada a uma compra."},
        {"INSERT INTO PESSOA_CONTA (CODIGO, FKPESSOA) VALUES (1, 10)", "SSN",
         "Pessoa vinculada a um lançamento da ficha de cliente."},
        {"INSERT INTO VENDAS_PARAMETROS (EMPRESA, CLIENTE_PADRAO) VALUES (1, 10)", "SSN",
         "Pessoa vinculada a as configurações fiscais (cliente padrão)."},
    };
    Pessoas servico(conexao());
    for (const auto& c : casos) {
        pessoa(10, QStringLiteral("REFERIDA"), CpfVazio, c.flags);
        exec(QString::fromUtf8(c.insercao));
        const Verificacao v = servico.excluir(10, comDireito());
        EXPECT_EQ(v.tipo, Tipo::Erro) << c.insercao;
        EXPECT_EQ(v.mensagem, QStringLiteral("Não foi possível excluir o registro selecionado! ") +
                                  QString::fromUtf8(c.motivo));
        EXPECT_EQ(pessoas(), 1) << c.insercao;
        for (const char* t : {"VENDAS_MASTER", "NFE_MASTER", "CRECEBER", "CPAGAR", "COMPRA", "PESSOA_CONTA",
                              "VENDAS_PARAMETROS", "PESSOA"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    }
    // An NF-e's carrier and issuer are other registers' codes, not people.
    pessoa(10, QStringLiteral("SEM VÍNCULO"));
    exec("INSERT INTO NFE_MASTER (CODIGO, ID_EMITENTE, ID_TRANSPORTADOR) VALUES (2, 10, 10)");
    EXPECT_TRUE(servico.excluir(10, comDireito()).ok());
}

class CadastrosTest : public PessoasServicoTest {
protected:
    void SetUp() override {
        PessoasServicoTest::SetUp();
        d = std::make_unique<DadosPessoas>(conexao(), dados->sessao);
    }
    std::unique_ptr<DadosPessoas> d;
};

TEST_F(CadastrosTest, NovaPessoaTemOsPadroesEGravaComChaveEReferencia) {
    pessoa(40, QStringLiteral("OUTRA"));
    Pessoas::filtrarLista(*d->qryPessoas, FiltroLista{});
    d->qryPessoas->abrir();
    d->novaPessoa();
    ConjuntoDados& p = *d->qryPessoas;
    EXPECT_EQ(p.campo("CODIGO").toInt(), 41);
    EXPECT_EQ(p.texto("TIPO"), Fisica);
    EXPECT_EQ(p.texto("REGIME_TRIBUTARIO"), QStringLiteral("SIMPLES"));
    EXPECT_EQ(p.texto("MUNICIPIO") + p.texto("UF") + p.texto("ISENTO"), QStringLiteral("CURITIBAPR2"));
    EXPECT_EQ(p.texto("ESTRANGEIRO") + p.texto("MARKETPLACE") + p.texto("TECNICO") + p.texto("FORN"),
              QStringLiteral("NNNN"));
    for (const auto& [c, v] : {std::pair{"CNPJ", "529.982.247-25"}, {"RAZAO", "NOVA"}, {"FANTASIA", "NOVA"},
                               {"ENDERECO", "RUA"}, {"NUMERO", "2"}, {"BAIRRO", "B"}, {"CEP", "80010000"}})
        p.definir(QLatin1String(c), QString::fromUtf8(v));
    // Someone else takes the key meanwhile: the save takes the next one.
    pessoa(41, QStringLiteral("CONCORRENTE"));
    ASSERT_TRUE(d->gravarPessoa(perguntas()).ok());
    EXPECT_EQ(escalar("SELECT REFERENCIA FROM PESSOA WHERE RAZAO = 'NOVA'").toInt(),
              escalar("SELECT CODIGO FROM PESSOA WHERE RAZAO = 'NOVA'").toInt());
    EXPECT_GT(escalar("SELECT CODIGO FROM PESSOA WHERE RAZAO = 'NOVA'").toInt(), 41);
}

// The first contact of a new person no longer saves the person unchecked: the form's checks run first.
TEST_F(CadastrosTest, PrimeiroContatoValidaAPessoaAntes) {
    Pessoas::filtrarLista(*d->qryPessoas, FiltroLista{});
    d->qryPessoas->abrir();
    d->novaPessoa();
    d->abrirContatos();
    EXPECT_THROW(d->qryContatos->inserir(), Erro) << "sem a validação do formulário";

    int validacoes = 0;
    bool aceitar = false;
    d->validarPessoaPendente = [&] {
        ++validacoes;
        return aceitar;
    };
    d->qryContatos->inserir();
    EXPECT_EQ(validacoes, 1);
    EXPECT_EQ(d->qryContatos->estado(), ConjuntoDados::Estado::Navegando) << "recusada: nada inserido";
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PESSOA").toInt(), 0);

    for (const auto& [c, v] : {std::pair{"RAZAO", "NOVA"}, {"FANTASIA", "NOVA"}, {"ENDERECO", "RUA"},
                               {"NUMERO", "2"}, {"BAIRRO", "B"}, {"CEP", "80010000"}, {"CNPJ", "000.000.000-00"}})
        d->qryPessoas->definir(QLatin1String(c), QString::fromUtf8(v));
    aceitar = true;
    d->qryContatos->inserir();
    const int codigo = escalar("SELECT CODIGO FROM PESSOA").toInt();
    ASSERT_GT(codigo, 0) << "a pessoa foi gravada antes do contato";
    ConjuntoDados& c = *d->qryContatos;
    EXPECT_EQ(c.campo("FK_PESSOA").toInt(), codigo);
    EXPECT_EQ(c.campo("FK_USUARIO").toInt(), 3);
    EXPECT_EQ(c.campo("FK_EMPRESA").toInt(), 1);
    c.definir("TITULO", QStringLiteral("RETORNAR"));
    c.postar();
    EXPECT_EQ(escalar("SELECT FK_PESSOA FROM PESSOA_CONTATO WHERE TITULO = 'RETORNAR'").toInt(), codigo);
    // The person is saved: a second contact does not ask again.
    c.inserir();
    EXPECT_EQ(validacoes, 2);
    c.cancelar();
}

TEST_F(CadastrosTest, VendedorComComissaoDe9999GravaE100NaoGrava) {
    exec("INSERT INTO VENDEDORES (CODIGO, NOME, EMPRESA) VALUES (7, 'DE OUTRA LOJA', 2)");
    d->filtrarVendedores(1, false, QString());
    EXPECT_TRUE(d->qryVendedor->vazio()) << "só os da empresa";
    d->novoVendedor();
    ConjuntoDados& v = *d->qryVendedor;
    EXPECT_EQ(v.campo("CODIGO").toInt(), 8) << "próximo código da tabela toda";
    v.definir("NOME", QStringLiteral("JOÃO"));
    v.definir("CMA", QStringLiteral("100.00"));
    Verificacao r = d->gravarVendedor();
    EXPECT_EQ(r.mensagem, QStringLiteral("Comissão à vista deve ser inferior a 100!"));
    EXPECT_EQ(r.campo, QStringLiteral("CMA"));
    EXPECT_EQ(v.estado(), ConjuntoDados::Estado::Inserindo);
    v.definir("CMA", QStringLiteral("99.99"));
    v.definir("CMP", QVariant());
    ASSERT_TRUE(d->gravarVendedor().ok());
    Consulta c(conexao(), "SELECT * FROM VENDEDORES WHERE CODIGO = 8");
    c.executar();
    ASSERT_TRUE(c.proximo());
    EXPECT_EQ(c.moeda("CMA").toString(2), QStringLiteral("99.99"));
    EXPECT_EQ(c.moeda("CMP").toString(2), QStringLiteral("0.00")) << "vazia conta como 0";
    EXPECT_EQ(c.texto("ATIVO") + c.texto("EMPRESA"), QStringLiteral("S1"));

    exec("INSERT INTO VENDEDORES (CODIGO, NOME, EMPRESA) VALUES (9, 'ANA', 1)");
    d->filtrarVendedores(1, true, QString());
    QStringList nomes;
    for (bool ok = v.primeiro(); ok; ok = v.proximo())
        nomes << v.texto("NOME");
    EXPECT_EQ(nomes, (QStringList{"JOÃO", "ANA"}));
    d->filtrarVendedores(1, false, QStringLiteral("J'"));
    EXPECT_TRUE(v.vazio());
    d->filtrarVendedores(0, false, QStringLiteral("9"));
    EXPECT_EQ(v.texto("NOME"), QStringLiteral("ANA"));
}

TEST_F(CadastrosTest, TransportadoraComMotoristaValidadaEListadaComAspas) {
    d->filtrarTransportadoras(0, QString(), DadosPessoas::SituacaoTransportadora::Todas);
    d->novaTransportadora();
    ConjuntoDados& t = *d->qryTransp;
    EXPECT_EQ(t.texto("UF") + t.texto("CIDADE") + t.texto("ATIVO"), QStringLiteral("PRCURITIBAS"));
    d->abrirMotoristas();
    d->validarTransportadoraPendente = [this] { return d->gravarTransportadora().ok(); };
    d->qryMotorista->inserir();
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM TRANSPORTADORA").toInt(), 0) << "sem tipo não grava";

    for (const auto& [c, v] : {std::pair{"PESSOA", "JURÍDICA"}, {"CNPJ", "11.222.333/0001-81"},
                               {"NOME", "TRANS D'OESTE"}, {"ENDERECO", "RUA"}, {"BAIRRO", "B"}})
        t.definir(QLatin1String(c), QString::fromUtf8(v));
    t.definir("COD_CIDADE", 4113700); // chosen by code: the name follows it
    d->qryMotorista->inserir();
    const int codigo = escalar("SELECT CODIGO FROM TRANSPORTADORA").toInt();
    ASSERT_GT(codigo, 0);
    EXPECT_EQ(escalar("SELECT CIDADE FROM TRANSPORTADORA").toString(), QStringLiteral("LONDRINA"));
    d->qryMotorista->definir("NOME", QStringLiteral("CARLOS"));
    d->qryMotorista->postar();
    EXPECT_EQ(escalar("SELECT FK_TRANSPORTADORA FROM TRANSPORTADORA_MOTORISTA").toInt(), codigo);

    d->filtrarTransportadoras(1, QStringLiteral("TRANS D'"), DadosPessoas::SituacaoTransportadora::Ativas);
    EXPECT_EQ(t.quantidade(), 1);
    d->filtrarTransportadoras(1, QStringLiteral("TRANS D'"), DadosPessoas::SituacaoTransportadora::Inativas);
    EXPECT_TRUE(t.vazio());
    d->filtrarTransportadoras(3, QStringLiteral("11.222"), DadosPessoas::SituacaoTransportadora::Todas);
    EXPECT_EQ(t.quantidade(), 1);

    // Drivers go with their carrier.
    exec("DELETE FROM TRANSPORTADORA");
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM TRANSPORTADORA_MOTORISTA").toInt(), 0);
}

TEST_F(CadastrosTest, ClienteRapidoNovoPeloTelefoneEExistenteEmEdicao) {
    CadastroRapido r(conexao(), dados->sessao);
    r.abrir(QVariant(), QStringLiteral("(41) 99876-5432"));
    ConjuntoDados& q = r.qryPessoa;
    EXPECT_EQ(q.estado(), ConjuntoDados::Estado::Inserindo);
    EXPECT_EQ(q.texto("CELULAR1"), QStringLiteral("41998765432"));
    EXPECT_EQ(q.texto("CNPJ"), CpfVazio);
    for (const auto& [c, v] : {std::pair{"RAZAO", "ANA"}, {"ENDERECO", "RUA"}, {"NUMERO", "2"}, {"BAIRRO", "B"},
                               {"CEP", "80010000"}})
        q.definir(QLatin1String(c), QString::fromUtf8(v));
    ASSERT_TRUE(r.gravar(perguntas()).ok());
    EXPECT_EQ(escalar("SELECT FANTASIA FROM PESSOA WHERE RAZAO = 'ANA'").toString(), QStringLiteral("ANA"))
        << "apelido vazio leva o nome em vez de falhar no banco";
    EXPECT_TRUE(escalar("SELECT REGIME_TRIBUTARIO FROM PESSOA").isNull());

    // A second customer with the same placeholder and name: only the name question.
    CadastroRapido outro(conexao(), dados->sessao);
    outro.abrir(-1, QString());
    for (const auto& [c, v] : {std::pair{"RAZAO", "ANA"}, {"FANTASIA", "ANINHA"}, {"ENDERECO", "RUA"},
                               {"NUMERO", "3"}, {"BAIRRO", "B"}, {"CEP", "80010000"}})
        outro.qryPessoa.definir(QLatin1String(c), QString::fromUtf8(v));
    ASSERT_TRUE(outro.gravar(perguntas({true})).ok());
    EXPECT_EQ(feitas.size(), 1);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PESSOA WHERE CNPJ = '000.000.000-00'").toInt(), 2);

    const int codigo = escalar("SELECT MIN(CODIGO) FROM PESSOA").toInt();
    CadastroRapido existente(conexao(), dados->sessao);
    existente.abrir(codigo, QStringLiteral("999"));
    EXPECT_EQ(existente.qryPessoa.estado(), ConjuntoDados::Estado::Editando);
    EXPECT_EQ(existente.qryPessoa.texto("CELULAR1"), QStringLiteral("41998765432"));
}

} // namespace
} // namespace ortaga::test
