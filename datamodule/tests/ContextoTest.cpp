#include "Contexto.h"
#include "BancoTeste.h"

#include <vector>

using namespace ortaga;
using ortaga::test::BancoDadosTest;

namespace {

std::vector<int>* ordem = nullptr;

struct DoContexto {
    explicit DoContexto(Contexto& c) : conexao(&c.conexao()) {}
    ~DoContexto() { ordem->push_back(1); }
    Conexao* conexao;
};

struct DaConexao {
    DaConexao(Conexao& c, Sessao&) : conexao(&c) {}
    ~DaConexao() { ordem->push_back(2); }
    Conexao* conexao;
};

struct SoConexao {
    explicit SoConexao(Conexao& c) : conexao(&c) {}
    ~SoConexao() { ordem->push_back(3); }
    Conexao* conexao;
};

} // namespace

class ContextoTest : public BancoDadosTest {};

TEST_F(ContextoTest, AServiceIsMadeOnceAndTheLastMadeGoesFirst) {
    std::vector<int> saidas;
    ordem = &saidas;
    {
        Contexto c(*dados);
        auto& a = c.servico<DoContexto>();
        auto& b = c.servico<DaConexao>();
        auto& d = c.servico<SoConexao>();
        EXPECT_EQ(&a, &c.servico<DoContexto>());
        EXPECT_EQ(d.conexao, &c.conexao());
        EXPECT_EQ(&b, &c.servico<DaConexao>());
        EXPECT_EQ(a.conexao, &c.conexao());
        EXPECT_EQ(b.conexao, &c.conexao());
    }
    EXPECT_EQ(saidas, (std::vector<int>{3, 2, 1}));
    ordem = nullptr;
}

TEST_F(ContextoTest, AServiceSetBeforeItsFirstUseIsTheOneHandedOut) {
    std::vector<int> saidas;
    ordem = &saidas;
    {
        Contexto c(*dados);
        auto proprio = std::make_shared<DaConexao>(c.conexao(), c.sessao());
        c.definirServico(proprio);
        EXPECT_EQ(&c.servico<DaConexao>(), proprio.get());
        EXPECT_THROW(c.definirServico(std::make_shared<DaConexao>(c.conexao(), c.sessao())),
                     std::logic_error);
    }
    EXPECT_EQ(saidas, (std::vector<int>{2, 2})); // the refused one, then the one in use
    ordem = nullptr;
}

namespace {
// What only the program can make: an interface of a lower family, implemented above it.
struct Cadastros {
    virtual ~Cadastros() = default;
    virtual int quantos() = 0;
};
struct CadastrosDoPrograma : Cadastros {
    int quantos() override { return 3; }
};
} // namespace

TEST_F(ContextoTest, AServiceOnlyTheProgramMakesIsNoneUntilHandedIn) {
    std::vector<int> saidas;
    ordem = &saidas;
    {
        Contexto c(*dados);
        EXPECT_EQ(c.servicoDefinido<Cadastros>(), nullptr);
        auto doPrograma = std::make_shared<CadastrosDoPrograma>();
        c.definirServico<Cadastros>(doPrograma);
        ASSERT_EQ(c.servicoDefinido<Cadastros>(), doPrograma.get());
        EXPECT_EQ(c.servicoDefinido<Cadastros>()->quantos(), 3);
        // Asking for one made from the context makes nothing; after its first use it is the one found.
        EXPECT_EQ(c.servicoDefinido<DaConexao>(), nullptr);
        EXPECT_TRUE(saidas.empty());
        auto& feito = c.servico<DaConexao>();
        EXPECT_EQ(c.servicoDefinido<DaConexao>(), &feito);
    }
    EXPECT_EQ(saidas, (std::vector<int>{2})); // made once, gone with the context
    ordem = nullptr;
}
