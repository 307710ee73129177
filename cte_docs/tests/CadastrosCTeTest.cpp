#include "CadastrosCTe.h"
#include "CteTeste.h"
#include "Rotinas.h"
#include "ServidorConsultas.h"

namespace ortaga::test {
namespace {

using namespace ortaga::cte_docs;
using P = CadastroPartesCTe::Papel;

QString erroDe(const std::function<void()>& f) {
    try {
        f();
    } catch (const Erro& e) {
        return e.mensagem();
    }
    return {};
}

QStringList coluna(const QList<Registro>& linhas, const char* nome) {
    QStringList r;
    for (const Registro& l : linhas)
        r << l.value(QLatin1String(nome)).toString().trimmed();
    return r;
}

PedidoLista pedido(const QString& coluna, CondicaoLista::Tipo tipo, const QString& valor,
                   const QString& ordem, bool decrescente = false) {
    PedidoLista p;
    p.condicoes << CondicaoLista{coluna, tipo, valor};
    p.ordem = ordem;
    p.decrescente = decrescente;
    return p;
}

// A party with every required field; `pessoa` and `documento` as given.
QVariantMap parte(const QString& nome, const QString& pessoa, const QString& documento, const QString& ie) {
    return {{"NOME", nome},        {"PESSOA", pessoa},   {"CNPJ", documento},    {"IE", ie},
            {"ENDERECO", "RUA A"}, {"BAIRRO", "CENTRO"}, {"CIDADE", "CURITIBA"}, {"ID_CIDADE", 4106902},
            {"UF", "PR"},          {"CEP", "80.010-000"}};
}

class CadastrosCTeTest : public CteTeste {};

TEST_F(CadastrosCTeTest, TomadorNovoVemDaEmpresaEExigeRazaoEFantasia) {
    CadastroTomadores t(conexao(), dados->sessao);
    Registro novo = t.novo();
    EXPECT_EQ(novo.value("TIPO").toString(), QStringLiteral("JURÍDICA"));
    EXPECT_EQ(novo.value("CODMUN").toInt(), 4106902);
    EXPECT_EQ(novo.value("MUNICIPIO").toString(), QStringLiteral("CURITIBA"));
    EXPECT_EQ(novo.value("CEP").toString(), QStringLiteral("80010000"));
    EXPECT_EQ(novo.value("FKEMPRESA").toInt(), 1);

    Registro l = novo;
    EXPECT_EQ(erroDe([&] { t.gravar(l, {}); }), QStringLiteral("Informe a Razão Social do Tomador !"));
    l.definir("RAZAO", "transportes sul ltda");
    EXPECT_EQ(erroDe([&] { t.gravar(l, {}); }), QStringLiteral("Informe a Fantasia do Tomador !"));
    l.definir("FANTASIA", "sul");
    const QVariant chave = t.gravar(l, {});
    EXPECT_EQ(t.ler(chave).value("RAZAO").toString(), QStringLiteral("TRANSPORTES SUL LTDA"));
    EXPECT_FALSE(erroDe([&] { t.excluir(chave); }).isEmpty());
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM TOMADOR").toInt(), 1);
}

TEST_F(CadastrosCTeTest, TomadorPorCodigoListaOsQueComecamComOsDigitos) {
    for (int c : {12, 120, 1234, 21, 3})
        exec("INSERT INTO TOMADOR (CODIGO, RAZAO, FANTASIA, FKEMPRESA) VALUES (:C, :R, 'F', 2)",
             {{":C", c}, {":R", QStringLiteral("T%1").arg(c)}});
    CadastroTomadores t(conexao(), dados->sessao);
    using T = CondicaoLista::Tipo;
    EXPECT_EQ(coluna(t.listar(pedido("CODIGO", T::Numero, "12", "CODIGO")), "CODIGO"),
              (QStringList{"12", "120", "1234"}));
    // Takers of every company are listed; by name descending.
    EXPECT_EQ(coluna(t.listar(pedido("RAZAO", T::Inicio, "T1", "RAZAO", true)), "RAZAO"),
              (QStringList{"T1234", "T120", "T12"}));
    // Hostile text finds nothing and changes nothing.
    EXPECT_TRUE(t.listar(pedido("CODIGO", T::Numero, "1' OR '1'='1", "CODIGO")).isEmpty());
    EXPECT_TRUE(t.listar(pedido("RAZAO", T::Inicio, "x'; DELETE FROM TOMADOR; --", "RAZAO")).isEmpty());
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM TOMADOR").toInt(), 5);
}

TEST_F(CadastrosCTeTest, ChecagemDasPartesNaOrdemDoCadastro) {
    struct Caso {
        P papel;
        QVariantMap linha;
        QString campo;
        QString mensagem; // empty: saved
    };
    const QString J = QStringLiteral("JURÍDICA");
    const QString F = QStringLiteral("FÍSICA");
    auto sem = [](QVariantMap l, const char* c) {
        l.remove(QLatin1String(c));
        return l;
    };
    const QVariantMap empresa = parte("SUL", J, "11.222.333/0001-81", "123.45678-50");
    const QList<Caso> casos{
        {P::Remetente, sem(empresa, "PESSOA"), "PESSOA", "Digite o Tipo de Pessoa!"},
        {P::Remetente, sem(empresa, "CNPJ"), "CNPJ", "Digite CNPJ!"},
        {P::Destinatario, sem(empresa, "NOME"), "NOME", "Digite NOME!"},
        {P::Remetente, parte("SUL", J, "11.222.333/0001-82", "0"), "CNPJ", "*"},
        {P::Remetente, parte("ANA", F, "529.982.247-24", ""), "CNPJ", "*"},
        {P::Remetente, parte("SUL", J, "11.222.333/0001-81", "123.45678-51"), "IE", "*"},
        // A company's blank IE: a sender's is checked (and refused), a recipient's is not.
        {P::Remetente, parte("SUL", J, "11.222.333/0001-81", ""), "IE", "*"},
        {P::Destinatario, parte("SUL", J, "11.222.333/0001-81", ""), "", ""},
        {P::Remetente, parte("SUL", J, "11.222.333/0001-81", "0"), "", ""},
        {P::Remetente, parte("SUL", J, "00.000.000/0000-00", "123.45678-50"), "", ""},
        {P::Destinatario, parte("ANA", F, "000.000.000-00", ""), "", ""},
        {P::Destinatario, parte("ANA", F, "529.982.247-25", "12345"), "", ""},
        {P::Destinatario, sem(parte("ANA", F, "529.982.247-25", ""), "ENDERECO"), "ENDERECO",
         "Digite ENDEREÇO!"},
        {P::Destinatario, sem(parte("ANA", F, "529.982.247-25", ""), "BAIRRO"), "BAIRRO", "Digite BAIRRO!"},
        {P::Remetente, sem(parte("ANA", F, "529.982.247-25", ""), "CIDADE"), "ID_CIDADE",
         "Digite MUNICIPIO!"},
        {P::Remetente, sem(parte("ANA", F, "529.982.247-25", ""), "UF"), "UF", "Digite UF!"},
    };
    for (const Caso& c : casos) {
        CadastroPartesCTe cad(conexao(), dados->sessao, c.papel);
        Registro l = cad.novo();
        for (auto i = c.linha.constBegin(); i != c.linha.constEnd(); ++i)
            l.definir(i.key(), i.value());
        const QString rotulo = c.linha.value("NOME").toString() + "/" + c.linha.value("CNPJ").toString() +
                               "/" + c.linha.value("IE").toString() + " -> " + c.mensagem;
        try {
            const QVariant chave = cad.gravar(l, {});
            EXPECT_TRUE(c.mensagem.isEmpty()) << rotulo.toStdString();
            EXPECT_EQ(cad.ler(chave).value("CEP").toString(), QStringLiteral("80010000"));
        } catch (const ErroCampo& e) {
            EXPECT_EQ(e.campo(), c.campo) << rotulo.toStdString();
            if (c.mensagem == QLatin1String("*"))
                EXPECT_FALSE(e.mensagem().isEmpty());
            else
                EXPECT_EQ(e.mensagem(), c.mensagem) << rotulo.toStdString();
        }
    }
}

TEST_F(CadastrosCTeTest, PartesSaoDaEmpresaEDestinatarioPesquisaPorParte) {
    for (const auto& [codigo, tabela, nome, empresa] :
         {std::tuple{1, "CTE_REMETENTE", "JOSE DA SILVA", 1},
          std::tuple{2, "CTE_REMETENTE", "MARIA SILVA", 2}, std::tuple{3, "CTE_REMETENTE", "SILVANA", 1},
          std::tuple{1, "CTE_DESTINATARIO", "JOSE DA SILVA", 1},
          std::tuple{2, "CTE_DESTINATARIO", "SILVANA", 1},
          std::tuple{3, "CTE_DESTINATARIO", "PEDRO SILVA", 2}})
        exec(QStringLiteral("INSERT INTO %1 (CODIGO, NOME, FK_EMPRESA) VALUES (:C, :N, :E)").arg(tabela),
             {{":C", codigo}, {":N", QString::fromLatin1(nome)}, {":E", empresa}});
    exec("UPDATE EMPRESA SET PESQUISA_POR_PARTE = 'S' WHERE CODIGO = 1");
    using T = CondicaoLista::Tipo;
    CadastroPartesCTe rem(conexao(), dados->sessao, P::Remetente);
    CadastroPartesCTe dest(conexao(), dados->sessao, P::Destinatario);
    EXPECT_EQ(coluna(rem.listar({{}, "CODIGO"}), "NOME"), (QStringList{"JOSE DA SILVA", "SILVANA"}));
    EXPECT_EQ(coluna(rem.listar(pedido("NOME", T::Inicio, "silva", "NOME")), "NOME"), QStringList{"SILVANA"});
    EXPECT_EQ(coluna(dest.listar(pedido("NOME", T::Pesquisa, "silva", "NOME")), "NOME"),
              (QStringList{"JOSE DA SILVA", "SILVANA"}));
    EXPECT_TRUE(rem.ler(2).isEmpty()); // another company's sender
    EXPECT_TRUE(rem.listar(pedido("CODIGO", T::Numero, "abc", "CODIGO")).isEmpty());
}

TEST_F(CadastrosCTeTest, ExclusaoExigeDireitoERecusaParteUsada) {
    exec("INSERT INTO CTE_REMETENTE (CODIGO, NOME, FK_EMPRESA) VALUES (1, 'USADO', 1)");
    exec("INSERT INTO CTE_REMETENTE (CODIGO, NOME, FK_EMPRESA) VALUES (2, 'LIVRE', 1)");
    exec("INSERT INTO CTE_DESTINATARIO (CODIGO, NOME, FK_EMPRESA) VALUES (1, 'NA NOTA', 1)");
    exec("INSERT INTO CTE_DESTINATARIO (CODIGO, NOME, FK_EMPRESA) VALUES (2, 'OUTRA EMPRESA', 2)");
    exec("INSERT INTO CTE_MASTER (CODIGO, FKEMPRESA, NUMERO, SERIE, MODELO, SITUACAO, FK_REMETENTE) "
         "VALUES (1, 1, 1, 1, 57, 'A', 1)");
    exec("INSERT INTO CTE_DETALHE (CODIGO, FK_CTE_MASTER, FK_DESTINATARIO) VALUES (1, 1, 1)");
    CadastroPartesCTe rem(conexao(), dados->sessao, P::Remetente);
    CadastroPartesCTe dest(conexao(), dados->sessao, P::Destinatario);

    direitoExcluir("frmRemetente", false);
    EXPECT_EQ(erroDe([&] { rem.excluir(2); }),
              QStringLiteral("Você não tem permissão para excluir este registro!"));
    direitoExcluir("frmRemetente", true);
    EXPECT_EQ(erroDe([&] { rem.excluir(1); }),
              QStringLiteral("Não é possível excluir: o remetente consta em CT-e."));
    EXPECT_EQ(erroDe([&] { rem.excluir(2); }), QString());
    EXPECT_EQ(escalar("SELECT LIST(NOME) FROM CTE_REMETENTE").toString(), QStringLiteral("USADO"));

    direitoExcluir("frmDestinatario", true);
    EXPECT_EQ(erroDe([&] { dest.excluir(1); }),
              QStringLiteral("Não é possível excluir: o destinatário consta em CT-e."));
    EXPECT_EQ(erroDe([&] { dest.excluir(2); }), QStringLiteral("Registro não encontrado!"));
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CTE_DESTINATARIO").toInt(), 2);

    // A manifest's document names the recipient: its city is where the cargo unloads.
    exec("INSERT INTO CTE_DESTINATARIO (CODIGO, NOME, FK_EMPRESA) VALUES (3, 'NO MANIFESTO', 1)");
    exec("INSERT INTO MDFE_DETALHE (CODIGO, FK_MDFE_MASTER, CHAVE, FK_DESTINATARIO) VALUES (1, 1, 'K', 3)");
    EXPECT_EQ(erroDe([&] { dest.excluir(3); }),
              QStringLiteral("Não é possível excluir: o destinatário consta em MDF-e."));
    exec("DELETE FROM MDFE_DETALHE");
    EXPECT_EQ(erroDe([&] { dest.excluir(3); }), QString());
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CTE_DESTINATARIO").toInt(), 2);
}

class ConsultasCTeTest : public CteTeste {
protected:
    static void SetUpTestSuite() { servidor = new ServidorConsultas; }
    static void TearDownTestSuite() { delete servidor; }
    void SetUp() override {
        CteTeste::SetUp();
        ASSERT_GT(servidor->porta, 0) << "servidor local de consultas";
    }
    TDMRotinas rotinas() const {
        TDMRotinas r;
        r.urlBase = servidor->endereco();
        r.arquivoCA = servidor->cert;
        return r;
    }
    static inline ServidorConsultas* servidor = nullptr;
};

TEST_F(ConsultasCTeTest, CepECnpjPreenchemEnderecoECodigoIbge) {
    pessoas::TOrtaCEP cep(servidor->configCep());
    CadastroTomadores tomadores(conexao(), dados->sessao);
    auto v = tomadores.porCep(cep, QStringLiteral("01001-000"));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->value("ENDERECO").toString(), QStringLiteral("PRAÇA DA SÉ"));
    EXPECT_EQ(v->value("BAIRRO").toString(), QStringLiteral("SÉ"));
    EXPECT_EQ(v->value("MUNICIPIO").toString(), QStringLiteral("SÃO PAULO"));
    EXPECT_EQ(v->value("CODMUN").toInt(), 3550308);
    // A city the register does not have leaves the code at 0.
    v = tomadores.porCep(cep, QStringLiteral("69999999"));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->value("CODMUN").toInt(), 0);
    EXPECT_FALSE(tomadores.porCep(cep, QStringLiteral("99999999")));

    CadastroPartesCTe rem(conexao(), dados->sessao, P::Remetente);
    v = rem.porCep(cep, QStringLiteral("80010000"));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->value("CIDADE").toString(), QStringLiteral("CURITIBA"));
    EXPECT_EQ(v->value("ID_CIDADE").toInt(), 4106902);

    TDMRotinas r = rotinas();
    const QVariantMap e = rem.porCnpj(r, QStringLiteral("JURÍDICA"), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(e.value("NOME").toString(), QStringLiteral("PADARIA PÃO QUENTE LTDA"));
    EXPECT_EQ(e.value("CIDADE").toString(), QStringLiteral("LONDRINA"));
    EXPECT_EQ(e.value("CEP").toString(), QStringLiteral("86010000"));
    EXPECT_EQ(e.value("ID_CIDADE").toInt(), 4113700);
    const QVariantMap t = tomadores.porCnpj(r, QStringLiteral("JURÍDICA"), QStringLiteral("11222333000181"));
    EXPECT_EQ(t.value("RAZAO").toString(), QStringLiteral("PADARIA PÃO QUENTE LTDA"));
    EXPECT_EQ(t.value("CODMUN").toInt(), 4113700);

    EXPECT_EQ(erroDe([&] { rem.porCnpj(r, QStringLiteral("FÍSICA"), QStringLiteral("11222333000181")); }),
              QStringLiteral("Não é possivel buscar informações de pessoas físicas!"));
    EXPECT_FALSE(erroDe([&] {
                     rem.porCnpj(r, QStringLiteral("JURÍDICA"), QStringLiteral("11222333000182"));
                 }).isEmpty());
}

TEST_F(CadastrosCTeTest, VeiculosPorPlacaDescricaoEReboques) {
    CadastroVeiculos v(conexao(), dados->sessao);
    Registro l = v.novo();
    EXPECT_EQ(l.value("ATIVO").toString(), QStringLiteral("S"));
    EXPECT_EQ(erroDe([&] { v.gravar(l, {}); }), QStringLiteral("Digite a Placa!"));
    l.definir("PLACA", "abc-1234");
    EXPECT_EQ(erroDe([&] { v.gravar(l, {}); }), QStringLiteral("Digite o Descrição!"));
    l.definir("DESCRICAO", "scania r450");
    l.definir("CARROCERIA", "2");
    l.definir("TARA", "x");
    EXPECT_EQ(erroDe([&] { v.gravar(l, {}); }), QStringLiteral("Valor inválido em \"Tara\"!"));
    l.definir("TARA", "8.500,5");
    EXPECT_EQ(v.gravar(l, {}).toString(), QStringLiteral("ABC1234"));
    EXPECT_EQ(escalar("SELECT CAST(TARA AS VARCHAR(20)) FROM VEICULOS_CAVALO").toString(),
              QStringLiteral("8500.500"));
    EXPECT_EQ(erroDe([&] { v.gravar(l, {}); }), QStringLiteral("Placa já cadastrada!"));
    l.definir("PLACA", "XYZ9876");
    l.definir("DESCRICAO", "VOLVO FH");
    v.gravar(l, {});

    using T = CondicaoLista::Tipo;
    EXPECT_EQ(coluna(v.listar(pedido("PLACA", T::Igual, "ABC1234", "PLACA")), "DESCRICAO"),
              QStringList{"SCANIA R450"});
    EXPECT_TRUE(v.listar(pedido("PLACA", T::Igual, "ABC", "PLACA")).isEmpty());
    EXPECT_EQ(coluna(v.listar(pedido("DESCRICAO", T::Inicio, "VOL", "DESCRICAO")), "PLACA"),
              QStringList{"XYZ9876"});
    EXPECT_EQ(coluna(v.listar({{}, "PLACA", true}), "VIRTUAL_CARROCERICA"),
              (QStringList{"FECHADA/BAÚ", "FECHADA/BAÚ"}));

    // An edit keeps the plate its trailers hang on.
    v.gravarReboque("ABC1234", {{"PLACA", "rbq-0001"}, {"UF", "pr"}, {"CARROCERIA", 1}});
    v.gravarReboque("ABC1234", {{"PLACA", "RBQ0002"}});
    Registro alterado = v.ler("ABC1234");
    alterado.definir("PLACA", "ZZZ0000");
    alterado.definir("DESCRICAO", "SCANIA");
    v.gravar(alterado, "ABC1234");
    EXPECT_EQ(v.ler("ABC1234").value("DESCRICAO").toString(), QStringLiteral("SCANIA"));
    const auto reboques = v.reboques("ABC1234");
    EXPECT_EQ(coluna(reboques, "PLACA"), (QStringList{"RBQ0001", "RBQ0002"}));
    EXPECT_EQ(reboques.first().value("VIRTUAL_CARROCERIA").toString(), QStringLiteral("ABERTA"));
    EXPECT_TRUE(v.reboques("XYZ9876").isEmpty());
    EXPECT_TRUE(v.reboques("").isEmpty());
    EXPECT_FALSE(erroDe([&] { v.excluir("XYZ9876"); }).isEmpty());
}

} // namespace
} // namespace ortaga::test
