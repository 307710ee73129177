/*
 * Exercises the small record tables behind the catalogue (groups, brands, tax benefits, units and
 * their conversions, CFOP codes, ICMS rates) against a test database, plus the JSON export of
 * groups, which needs none. The tests build a Registro from a map, save it and compare the exact
 * message when a rule refuses it. An empty key passed to gravar inserts and gives back the new
 * key; a filled one names the row to change. Later steps of a test build on rows that earlier
 * steps stored, so their order matters.
 */
#include "BancoTeste.h"

#include "Cfop.h"
#include "Grupos.h"
#include "Unidades.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <functional>
#include <memory>

using namespace ortaga;
using ortaga::test::BancoDadosTest;

namespace {

class RegistrosTest : public BancoDadosTest {
protected:
    void SetUp() override {
        BancoDadosTest::SetUp();
        sessao.empresa = 1;
        sessao.usuario = 1;
    }
    // Stores a product straight by SQL, past the rules of the product register, so that a group,
    // unit or brand is in use. The company is fixed at 2 while the session works in company 1,
    // which makes the refusals depend on use in any company. With no brand given, the null
    // QVariant stores NULL.
    void produto(int codigo, int grupo, const char* unidade = "UN", QVariant marca = QVariant()) {
        exec(QStringLiteral(
                 "INSERT INTO PRODUTO (EMPRESA, CODIGO, DESCRICAO, GRUPO, UNIDADE, FK_MARCA, DT_CADASTRO, "
                 "ULT_COMPRA, ULT_COMPRA_ANTERIOR, PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, "
                 "PR_VENDA_ANTERIOR, QTD_ATUAL, QTD_MIN, ALIQ_ICM, ALIQ_PIS, ALIQ_COF) VALUES (2, :C, "
                 "'PRODUTO', :G, :U, :M, CURRENT_DATE, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)"),
             {{QStringLiteral(":C"), codigo},
              {QStringLiteral(":G"), grupo},
              {QStringLiteral(":U"), QLatin1String(unidade)},
              {QStringLiteral(":M"), marca}});
    }
    // Gives the message of the Erro that f throws, or "(nenhuma)" when it throws nothing, so one
    // comparison checks both that a refusal happened and its wording. Exceptions of other types
    // pass through and fail the test.
    static QString falha(const std::function<void()>& f) {
        try {
            f();
        } catch (const Erro& e) {
            return e.mensagem();
        }
        return QStringLiteral("(nenhuma)");
    }
    Sessao sessao;
};

TEST_F(RegistrosTest, GrupoEMarcaUsadosPorProdutoNaoSaoExcluidos) {
    Grupos grupos(conexao(), sessao);
    Marcas marcas(conexao(), sessao);
    // The returned key is what excluir and the product's foreign key need below; one group gets
    // used and the other stays free.
    const QVariant usado = grupos.gravar(
        Registro::deMapa({{"DESCRICAO", "BEBIDAS"}, {"ATIVO", "S"}, {"EMPRESA", 1}}, grupos.colunas()), {});
    const QVariant livre = grupos.gravar(
        Registro::deMapa({{"DESCRICAO", "LIMPEZA"}, {"ATIVO", "S"}, {"EMPRESA", 1}}, grupos.colunas()), {});
    const QVariant marca =
        marcas.gravar(Registro::deMapa({{"DESCRICAO", "ACME"}, {"ATIVO", "S"}}, marcas.colunas()), {});
    marcas.gravar(Registro::deMapa({{"DESCRICAO", "OUTRA"}, {"ATIVO", "S"}}, marcas.colunas()), {});
    produto(1, usado.toInt(), "UN", marca); // a product of another company still holds them

    EXPECT_EQ(falha([&] { grupos.excluir(usado); }),
              QStringLiteral("O grupo não pode ser excluído. Grupo vinculado à um produto!"));
    EXPECT_EQ(falha([&] { marcas.excluir(marca); }),
              QStringLiteral("A marca não pode ser excluída. Marca vinculada à um produto!"));
    // The free group goes, so 2 - 1 = 1 group is left, while both brands remain because the only
    // deletion tried on them was refused.
    grupos.excluir(livre);
    EXPECT_EQ(grupos.listar({}).size(), 1);
    EXPECT_EQ(marcas.listar({}).size(), 2);

    // Blanks alone count as no description.
    EXPECT_EQ(
        falha([&] {
            grupos.gravar(Registro::deMapa({{"DESCRICAO", "  "}, {"ATIVO", "S"}}, grupos.colunas()), {});
        }),
        QStringLiteral("Digite a descrição!"));
    // A new record starts with the company of the session and as active, before the user types
    // anything.
    EXPECT_EQ(grupos.novo().value("EMPRESA").toInt(), 1);
    EXPECT_EQ(grupos.novo().value("ATIVO").toString(), QStringLiteral("S"));
}

TEST_F(RegistrosTest, BeneficioPedeOCodigoEAceitaTodasAsSituacoesN) {
    Beneficios b(conexao(), sessao);
    Registro linha = b.novo();
    // novo has to fill each situation column with "N", so a benefit that applies to none of them
    // can be saved without touching them.
    for (const QString& c : Beneficios::colunasCst())
        EXPECT_EQ(linha.value(c).toString(), QStringLiteral("N"));
    linha.definir("DESCRICAO", "ISENCAO");
    try {
        b.gravar(linha, {});
        // Reached only if gravar accepts the record without its code; FAIL then leaves the test at
        // once.
        FAIL();
    } catch (const ErroCampo& e) {
        EXPECT_EQ(e.campo(), QStringLiteral("ABREVIATURA"));
        EXPECT_EQ(e.mensagem(), QStringLiteral("Digite Cód. Benefício!"));
    }
    // The same record is saved again after the refusal, with only the code added, which shows that
    // the code was the one thing in the way.
    linha.definir("ABREVIATURA", "SP810001");
    const QVariant chave = b.gravar(linha, {});
    EXPECT_EQ(b.ler(chave).value("CST90").toString(), QStringLiteral("N"));
}

TEST_F(RegistrosTest, UnidadeValidaNaOrdemEPadraoNaoSaiNemMudaDeCodigo) {
    Unidades u(conexao(), sessao);
    // Each row breaks one rule, and the error must name the column as well as the message. UN is
    // refused as a duplicate although the test never stored it, so it comes with the database.
    // Five decimals and the letter x get the same answer, because both fall outside 0 to 4.
    struct Caso {
        QVariantMap linha;
        const char* campo;
        const char* mensagem;
    } casos[] = {
        {{{"CODIGO", "UN"}, {"DESCRICAO", "X"}},
         "CODIGO",
         "Já existe uma unidade cadastrada com este código!"},
        {{{"CODIGO", " "}, {"DESCRICAO", "X"}}, "CODIGO", "Digite o Código!"},
        {{{"CODIGO", "CX"}, {"DESCRICAO", ""}}, "DESCRICAO", "Digite a Descrição!"},
        {{{"CODIGO", "CX"}, {"DESCRICAO", "CAIXA"}, {"N_DECIMAL", "5"}},
         "N_DECIMAL",
         "Casas decimais deve estar entre 0 e 4"},
        {{{"CODIGO", "CX"}, {"DESCRICAO", "CAIXA"}, {"N_DECIMAL", "x"}},
         "N_DECIMAL",
         "Casas decimais deve estar entre 0 e 4"},
    };
    for (const Caso& c : casos) {
        try {
            u.gravar(Registro::deMapa(c.linha, u.colunas()), {});
            // Reports the case that was wrongly accepted and goes on with the next one.
            ADD_FAILURE() << c.mensagem;
        } catch (const ErroCampo& e) {
            EXPECT_EQ(e.campo(), QLatin1String(c.campo));
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.mensagem));
        }
    }
    // An empty number of decimals is accepted and stays empty.
    u.gravar(Registro::deMapa({{"CODIGO", "CX"}, {"DESCRICAO", "CAIXA"}, {"N_DECIMAL", ""}}, u.colunas()),
             {});
    // The empty text is stored as NULL and not as zero, which would mean a unit without decimals.
    EXPECT_TRUE(escalar("SELECT N_DECIMAL FROM UNIDADE WHERE CODIGO = 'CX'").isNull());

    EXPECT_EQ(falha([&] { u.excluir(QStringLiteral("UN")); }),
              QStringLiteral("A unidade não pode ser excluída. Unidade padrão do Sistema!"));
    // The second argument is the code the row has now, so a record with another code is a rename.
    // For the system's own unit that is refused just like its deletion.
    EXPECT_EQ(falha([&] {
                  u.gravar(Registro::deMapa({{"CODIGO", "UND"}, {"DESCRICAO", "UNIDADE"}}, u.colunas()),
                           QStringLiteral("UN"));
              }),
              QStringLiteral("A unidade não pode ser alterada. Unidade padrão do Sistema!"));
    // From here CX is in use, which blocks deleting and renaming it but not changing its
    // description.
    produto(1, 1, "CX");
    EXPECT_EQ(falha([&] { u.excluir(QStringLiteral("CX")); }),
              QStringLiteral("A unidade não pode ser excluída. Unidade vinculada à um produto!"));
    EXPECT_EQ(falha([&] {
                  u.gravar(Registro::deMapa({{"CODIGO", "CXA"}, {"DESCRICAO", "CAIXA"}}, u.colunas()),
                           QStringLiteral("CX"));
              }),
              QStringLiteral("A unidade não pode ser alterada. Unidade vinculada à um produto!"));
    u.gravar(Registro::deMapa({{"CODIGO", "CX"}, {"DESCRICAO", "CAIXA FECHADA"}}, u.colunas()),
             QStringLiteral("CX")); // same code: fine
    // CX is the only unit this test added, so the other four were there before. A refused rename
    // that had still written UND or CXA would change the count.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM UNIDADE").toInt(), 5);
}

TEST_F(RegistrosTest, ConversaoCaixaParaUnidadeGuardadaERepetidaRecusada) {
    Unidades u(conexao(), sessao);
    u.gravar(Registro::deMapa({{"CODIGO", "CX"}, {"DESCRICAO", "CAIXA"}, {"N_DECIMAL", "0"}}, u.colunas()),
             {});
    // Bound to the origin unit CX: the rows saved through it do not name their origin, and
    // COD_UN_ORIG is still CX when read back.
    ConversoesUnidade conv(conexao(), sessao, QStringLiteral("CX"));
    // The factor is typed in the Brazilian way: "12,000" is twelve with three decimals, not twelve
    // thousand.
    const QVariant chave = conv.gravar(
        Registro::deMapa({{"COD_UN_DEST", "UN"}, {"TIPO", "M"}, {"FATOR", "12,000"}}, conv.colunas()), {});
    ASSERT_EQ(conv.listar({}).size(), 1);
    const Registro gravada = conv.ler(chave);
    EXPECT_EQ(gravada.value("COD_UN_ORIG").toString(), QStringLiteral("CX"));
    EXPECT_EQ(paraMoeda(gravada.value("FATOR")), Currency::fromInt(12));
    // "M" multiplies and "D" divides by the factor: 2 boxes of 12 make 24 units, and 24 units make
    // 2 boxes.
    EXPECT_EQ(
        converterQuantidade(Currency::fromInt(2), QStringLiteral("M"), paraMoeda(gravada.value("FATOR"))),
        Currency::fromInt(24));
    EXPECT_EQ(converterQuantidade(Currency::fromInt(24), QStringLiteral("D"), Currency::fromInt(12)),
              Currency::fromInt(2));

    // The conversion to UN already exists, so the first row is a duplicate. The other rows break
    // one rule each, and the factor has to be a number above zero: 0, -1 and "abc" share one
    // message.
    struct Caso {
        QVariantMap linha;
        const char* mensagem;
    } casos[] = {
        {{{"COD_UN_DEST", "UN"}, {"TIPO", "M"}, {"FATOR", "6"}},
         "Já existe uma conversão cadastrada com este código!"},
        {{{"COD_UN_DEST", ""}, {"TIPO", "M"}, {"FATOR", "6"}}, "Selecione a Unidade para conversão!"},
        {{{"COD_UN_DEST", "MIL"}, {"TIPO", ""}, {"FATOR", "6"}}, "Selecione o Tipo de conversão!"},
        {{{"COD_UN_DEST", "MIL"}, {"TIPO", "X"}, {"FATOR", "6"}}, "Tipo de conversão inválido!"},
        {{{"COD_UN_DEST", "MIL"}, {"TIPO", "M"}, {"FATOR", "0"}}, "Fator de conversão inválido!"},
        {{{"COD_UN_DEST", "MIL"}, {"TIPO", "M"}, {"FATOR", "-1"}}, "Fator de conversão inválido!"},
        {{{"COD_UN_DEST", "MIL"}, {"TIPO", "M"}, {"FATOR", "abc"}}, "Fator de conversão inválido!"},
        {{{"COD_UN_DEST", "CX"}, {"TIPO", "M"}, {"FATOR", "6"}},
         "Unidade para conversão não pode ser igual a unidade de origem!"},
        {{{"COD_UN_DEST", "KG"}, {"TIPO", "M"}, {"FATOR", "6"}},
         "Casas decimais da unidade para conversão diverge da unidade de origem"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(falha([&] { conv.gravar(Registro::deMapa(c.linha, conv.colunas()), {}); }),
                  QString::fromUtf8(c.mensagem));
    // Editing the conversion itself is no duplicate; pointing it at its own origin is refused.
    conv.gravar(Registro::deMapa({{"CODIGO", chave}, {"COD_UN_DEST", "UN"}, {"TIPO", "M"}, {"FATOR", "10"}},
                                 conv.colunas()),
                chave);
    EXPECT_EQ(falha([&] {
                  conv.gravar(Registro::deMapa(
                                  {{"CODIGO", chave}, {"COD_UN_DEST", "CX"}, {"TIPO", "M"}, {"FATOR", "10"}},
                                  conv.colunas()),
                              chave);
              }),
              QStringLiteral("Unidade para conversão não pode ser igual a unidade de origem!"));
    // A conversion that starts from the unit holds it in the same way as a product does.
    EXPECT_EQ(
        falha([&] { u.excluir(QStringLiteral("CX")); }),
        QStringLiteral("A unidade não pode ser excluída. Unidade vinculada à outra unidade de conversão!"));
}

TEST_F(RegistrosTest, AspasDigitadasEmQualquerPesquisaSaoSoTexto) {
    // Pasted into a statement, the quote would end the text and OR 1=1 would match each row. An
    // empty result shows that it was compared as plain text.
    const QString hostil = QStringLiteral("' OR 1=1 --");
    Grupos grupos(conexao(), sessao);
    grupos.gravar(
        Registro::deMapa({{"DESCRICAO", "D'AGUA"}, {"ATIVO", "S"}, {"EMPRESA", 1}}, grupos.colunas()), {});
    // Handled through the common base class, so the same two searches run over five different
    // tables.
    std::unique_ptr<CadastroRegistros> registros[] = {
        std::make_unique<Grupos>(conexao(), sessao), std::make_unique<Marcas>(conexao(), sessao),
        std::make_unique<Beneficios>(conexao(), sessao), std::make_unique<Unidades>(conexao(), sessao),
        std::make_unique<Cfops>(conexao(), sessao)};
    for (auto& r : registros) {
        PedidoLista p;
        p.condicoes << CondicaoLista{QStringLiteral("DESCRICAO"), CondicaoLista::Tipo::Pesquisa, hostil};
        EXPECT_TRUE(r->listar(p).isEmpty());
        PedidoLista n;
        // Text that is no number, in a condition on a numeric column, has to give an empty list,
        // neither an error nor the whole table.
        n.condicoes << CondicaoLista{QStringLiteral("CODIGO"), CondicaoLista::Tipo::Numero, hostil};
        EXPECT_TRUE(r->listar(n).isEmpty());
    }
    // The counterpart of the loop: a quote that really occurs in a description is found, so quotes
    // are matched and not merely dropped.
    PedidoLista aspas;
    aspas.condicoes << CondicaoLista{QStringLiteral("DESCRICAO"), CondicaoLista::Tipo::Pesquisa,
                                     QStringLiteral("D'")};
    EXPECT_EQ(grupos.listar(aspas).size(), 1);
    // TabelaIcms is no CadastroRegistros and has its own search, so it is tried apart. Its 27
    // rows, one for each Brazilian state and the Federal District, must still be there.
    EXPECT_TRUE(TabelaIcms(conexao()).listar(hostil).empty());
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM TABELA_ICMS").toInt(), 27);
}

TEST_F(RegistrosTest, CfopPesquisaCodigoExatoEFiltroDeAtivos) {
    Cfops c(conexao(), sessao);
    // Code 51 is the beginning of 5102, which the table also holds. The search for 51 must return
    // one row, so it compares the whole code.
    exec("INSERT INTO CFOP (CODIGO, DESCRICAO, TIPO, OPERACAO, MOV_ES, ATIVO) VALUES (51, 'VENDA TESTE', "
         "'S', 'I', 'S', 'N')");
    exec("INSERT INTO CFOP (CODIGO, DESCRICAO, ATIVO) VALUES (0, 'NENHUM', 'S')");
    PedidoLista codigo;
    codigo.condicoes << CondicaoLista{"CODIGO", CondicaoLista::Tipo::Numero, "51"};
    ASSERT_EQ(c.listar(codigo).size(), 1);
    PedidoLista inativos;
    inativos.condicoes << CondicaoLista{"ATIVO", CondicaoLista::Tipo::Igual, "N"};
    EXPECT_EQ(c.listar(inativos).size(), 1);
    // The row with code 0 stored above is left out of the list, hence the count of codes above
    // zero.
    EXPECT_EQ(c.listar({}).size(), escalar("SELECT COUNT(*) FROM CFOP WHERE CODIGO > 0").toInt());
    PedidoLista venda;
    venda.condicoes << CondicaoLista{"DESCRICAO", CondicaoLista::Tipo::Pesquisa, "VENDA"};
    for (const Registro& l : c.listar(venda))
        EXPECT_TRUE(l.value("DESCRICAO").toString().startsWith(QLatin1String("VENDA")));

    Registro linha = c.ler(5102);
    linha.definir("DESCRICAO", "VENDA DE MERCADORIA");
    linha.definir("ATIVO", "N");
    // The key is the code itself, and the record read from the database is written back with two
    // columns changed.
    c.gravar(linha, 5102);
    EXPECT_EQ(c.ler(5102).value("ATIVO").toString(), QStringLiteral("N"));
    linha.definir("DESCRICAO", " ");
    EXPECT_EQ(falha([&] { c.gravar(linha, 5102); }), QStringLiteral("Digite a descrição"));
    // Deleting a CFOP is refused, and the row can still be read afterwards.
    EXPECT_THROW(c.excluir(5102), Erro);
    EXPECT_FALSE(c.ler(5102).isEmpty());
}

TEST_F(RegistrosTest, TabelaIcmsLeDaLinhaDeOrigemEColunaDoDestino) {
    TabelaIcms t(conexao());
    // The first argument is the origin and selects the row, the second is the destination and
    // selects the column.
    EXPECT_EQ(t.aliquota("SP", "PI"), Currency::fromInt(7));
    EXPECT_EQ(t.aliquota("SP", "SP"), Currency::fromInt(18));
    EXPECT_EQ(t.aliquota("BA", "SP"), Currency::fromInt(12));
    // An unknown origin has no row and gives a rate of zero, while an unknown destination throws.
    // The destination is the name of a column, which SQL cannot bind as a parameter, so it has to
    // be one of the known states.
    EXPECT_EQ(t.aliquota("XX", "SP"), Currency());
    EXPECT_THROW(t.aliquota("SP", "P_I; DELETE FROM CFOP"), Erro);
    QStringList origens;
    // One letter lists the origins that begin with it, in alphabetical order, and an empty text
    // lists the whole table.
    for (const LinhaIcms& l : t.listar("S"))
        origens << l.origem;
    EXPECT_EQ(origens, (QStringList{"SC", "SE", "SP"}));
    EXPECT_EQ(t.listar("").size(), 27u);
    // Each rate in the column of its destination, as the window shows them.
    const std::vector<LinhaIcms> sp = t.listar("SP");
    ASSERT_EQ(sp.size(), 1u);
    ASSERT_EQ(sp[0].aliquotas.size(), static_cast<size_t>(TabelaIcms::estados().size()));
    // aliquotas has no names of its own: the rate for a state sits at the position of that state
    // in estados(). at() throws if the state is not found, because -1 becomes a huge index.
    EXPECT_EQ(sp[0].aliquotas.at(static_cast<size_t>(TabelaIcms::estados().indexOf("PI"))),
              Currency::fromInt(7));
    EXPECT_EQ(sp[0].aliquotas.at(static_cast<size_t>(TabelaIcms::estados().indexOf("SP"))),
              Currency::fromInt(18));
    // Typed with a comma and compared with a point, both meaning four and a half.
    t.gravar("SP", "TO", *Currency::parse("4,5"));
    EXPECT_EQ(t.aliquota("SP", "TO"), *Currency::parse("4.5"));
}

TEST(ExportacaoGrupos, GravaOsCamposEAsLinhasNaOrdem) {
    QTemporaryDir pasta;
    // filePath only builds the name. The folder with the accent does not exist yet in the fresh
    // temporary directory, so the export has to create it.
    const QString arquivo = pasta.filePath(QStringLiteral("Exportação/Grupos.json"));
    Grupos::exportarJson(
        {Registro::deMapa({{"EMPRESA", 1}, {"CODIGO", 3}, {"DESCRICAO", "BEBIDAS"}, {"ATIVO", "S"}}),
         Registro::deMapa({{"EMPRESA", 1}, {"CODIGO", 1}, {"DESCRICAO", "D'AGUA"}, {"ATIVO", "N"}})},
        arquivo);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonObject tabela =
        QJsonDocument::fromJson(f.readAll())["FDBS"]["Manager"]["TableList"][0].toObject();
    QStringList campos;
    for (const QJsonValue& c : tabela["ColumnList"].toArray())
        campos << c["Name"].toString();
    // A QVariantMap sorts its keys, which would put ATIVO first, so this order has to come from
    // the export and not from the maps given above.
    EXPECT_EQ(campos, (QStringList{"EMPRESA", "CODIGO", "DESCRICAO", "ATIVO"}));
    const QJsonArray linhas = tabela["RowList"].toArray();
    ASSERT_EQ(linhas.size(), 2);
    // The rows keep the order they were given in, code 3 before code 1, and the apostrophe is
    // written as it is.
    EXPECT_EQ(linhas[1]["Original"]["DESCRICAO"].toString(), QStringLiteral("D'AGUA"));
    EXPECT_EQ(linhas[0]["Original"]["CODIGO"].toInt(), 3);
}

} // namespace
