#include "BancoTeste.h"

#include "ListaServicos.h"

#include <memory>

using namespace ortaga;
using ortaga::test::BancoDadosTest;

namespace {

class ListaServicosTest : public BancoDadosTest {
protected:
    void SetUp() override {
        BancoDadosTest::SetUp();
        lista = std::make_unique<ListaServicos>(conexao());
        for (const auto& [codigo, descricao] : {std::pair{"0101", "ANALISE E DESENVOLVIMENTO DE SISTEMAS"},
                                                {"0102", "PROGRAMACAO"},
                                                {"0103", "ANALISE_100% DE DADOS"},
                                                {"1401", "LUBRIFICACAO E LIMPEZA"},
                                                {"0701", "ENGENHARIA O'BRIEN"}})
            exec("INSERT INTO NFSE_LCP (CODIGO, DESCRICAO, ATIVO) VALUES (:C, :D, 'S')",
                 {{":C", QString::fromLatin1(codigo)}, {":D", QString::fromLatin1(descricao)}});
    }
    QStringList codigos(const BuscaLCP& b) {
        QStringList r;
        for (const ServicoLCP& s : lista->localizar(b))
            r << s.codigo;
        return r;
    }
    static BuscaLCP busca(BuscaLCP::Coluna coluna, const char* texto, bool decrescente = false) {
        BuscaLCP b;
        b.coluna = coluna;
        b.texto = QString::fromUtf8(texto);
        b.decrescente = decrescente;
        return b;
    }

    std::unique_ptr<ListaServicos> lista;
};

TEST_F(ListaServicosTest, BuscaPorCodigoEDescricao) {
    using C = BuscaLCP::Coluna;
    const struct {
        BuscaLCP busca;
        QStringList esperado;
    } casos[] = {
        {busca(C::Codigo, "101"), {"0101"}},
        {busca(C::Codigo, "0101"), {"0101"}},
        {busca(C::Codigo, "99999"), {}},
        {busca(C::Codigo, ""), {"0101", "0102", "0103", "0701", "1401"}},
        {busca(C::Codigo, "", true), {"1401", "0701", "0103", "0102", "0101"}},
        {busca(C::Descricao, "ANALISE"), {"0101", "0103"}},
        {busca(C::Descricao, "analise", true), {"0103", "0101"}},
        // Typed wildcards and quotes are plain text.
        {busca(C::Descricao, "ANALISE_"), {"0103"}},
        {busca(C::Descricao, "%"), {}},
        {busca(C::Descricao, "ENGENHARIA O'"), {"0701"}},
        {busca(C::Descricao, "' OR 1=1 --"), {}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(codigos(c.busca), c.esperado) << c.busca.texto.toStdString();
}

TEST_F(ListaServicosTest, CliqueNoTituloAlternaAOrdem) {
    BuscaLCP b;
    b.texto = "X";
    b.clicarTitulo(BuscaLCP::Coluna::Descricao);
    EXPECT_FALSE(b.decrescente);
    EXPECT_TRUE(b.texto.isEmpty());
    EXPECT_EQ(lista->localizar(b).first().descricao, "ANALISE E DESENVOLVIMENTO DE SISTEMAS");
    b.clicarTitulo(BuscaLCP::Coluna::Descricao);
    EXPECT_TRUE(b.decrescente);
    EXPECT_EQ(lista->localizar(b).first().descricao, "PROGRAMACAO");
    b.clicarTitulo(BuscaLCP::Coluna::Codigo);
    EXPECT_FALSE(b.decrescente);
    EXPECT_EQ(codigos(b).first(), "0101");
}

TEST_F(ListaServicosTest, NovoComCodigoDigitadoEAlteracao) {
    lista->salvar({"1701", "assessoria", true}, true);
    const ServicoLCP s = lista->localizar(busca(BuscaLCP::Coluna::Codigo, "1701")).value(0);
    EXPECT_EQ(s.descricao, "ASSESSORIA");
    EXPECT_TRUE(s.ativo);

    lista->salvar({"1701", "assessoria ou consultoria", false}, false);
    const ServicoLCP alterado = lista->localizar(busca(BuscaLCP::Coluna::Codigo, "1701")).value(0);
    EXPECT_EQ(alterado.descricao, "ASSESSORIA OU CONSULTORIA");
    EXPECT_FALSE(alterado.ativo);

    const struct {
        ServicoLCP servico;
        bool novo;
        const char* mensagem;
    } erros[] = {
        {{"1702", "  ", true}, true, "Digite o Descrição!"},
        {{"", "X", true}, true, "Digite o Código com 4 dígitos!"},
        {{"17A2", "X", true}, true, "Digite o Código com 4 dígitos!"},
        {{"101", "X", true}, true, "Digite o Código com 4 dígitos!"},
        {{"0101", "X", true}, true, "Código já cadastrado!"},
        {{"9999", "X", true}, false, "Serviço 9999 não encontrado!"},
    };
    for (const auto& e : erros) {
        try {
            lista->salvar(e.servico, e.novo);
            ADD_FAILURE() << e.mensagem;
        } catch (const Erro& erro) {
            EXPECT_EQ(erro.mensagem(), QString::fromUtf8(e.mensagem));
        }
    }
    EXPECT_EQ(escalar("SELECT DESCRICAO FROM NFSE_LCP WHERE CODIGO = '0101'").toString(),
              "ANALISE E DESENVOLVIMENTO DE SISTEMAS");
}

} // namespace
