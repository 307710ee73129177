/*
 * Checks the product tables as the built-in script creates them: columns, keys, required columns,
 * defaults, decimal precision and the seeded code tables. Later tests run the upgrade on an
 * existing database and demand the structure of a new one, once with nothing to change and once
 * after columns were turned back into floating point. Values are mostly compared as text made by
 * the database, so that a conversion to double cannot hide a lost digit.
 */
#include "Currency.h"
#include "EsquemaTeste.h"

namespace ortaga::test {
namespace {

// Expected shape of one table. The column lists are compared as text, so their order and
// separators count.
struct TabelaEsperada {
    const char* tabela;
    int colunas;
    const char* chave;        // primary key columns, in key order, separated by ","
    const char* obrigatorias; // NOT NULL columns, sorted, separated by ","
};

// A column added to, removed from or made required in one of these tables has to be changed here
// as well.
const TabelaEsperada kTabelas[] = {
    {"PRODUTO", 132, "CODIGO",
     "ALIQ_COF,ALIQ_ICM,ALIQ_PIS,ATIVO,CODIGO,DESCRICAO,DT_CADASTRO,EMPRESA,GRUPO,MARGEM,NCM,PR_CUSTO,"
     "PR_CUSTO_ANTERIOR,PR_VENDA,PR_VENDA_ANTERIOR,QTD_ATUAL,QTD_MIN,TIPO,ULT_COMPRA,ULT_COMPRA_ANTERIOR,"
     "UNIDADE"},
    {"PRODUTO_GRADE", 5, "CODIGO", "CODIGO"},
    {"PRODUTO_SERIAL", 6, "CODIGO", "CODIGO"},
    {"PRODUTO_COMPOSICAO", 5, "FK_PRODUTO,ID_PRODUTO", "FK_PRODUTO,ID_PRODUTO"},
    {"CSOSN", 2, "CODIGO", "CODIGO"},
    {"CST_ICMS", 2, "CODIGO", "CODIGO"},
    {"CST_IPI", 3, "CODIGO", "CODIGO"},
    {"CTS_PIS_COFINS", 3, "CODIGO", "CODIGO"},
    {"MOTIVO_DESONERACAO", 2, "CODIGO", "CODIGO"},
    {"PRINCIPIO_ATIVO", 2, "CODIGO", "CODIGO"},
    {"GRUPO", 4, "CODIGO", "ATIVO,CODIGO,DESCRICAO,EMPRESA"},
    {"MARCA", 3, "CODIGO", "CODIGO"},
    {"BENEFICIO_FISCAL", 14, "CODIGO", "CODIGO"},
};

class SchemaCatalogoTest : public EsquemaTest {
protected:
    // Reads a single value as text; the queries below pack several columns or rows into one string
    // for it.
    QString texto(const QString& sql) { return escalar(sql).toString(); }
};

TEST_F(SchemaCatalogoTest, NovoBancoTemAsTabelasComColunasChavesEObrigatorias) {
    for (const auto& e : kTabelas) {
        // Adds the table name to a failure, which would otherwise point to the same line for each
        // table.
        SCOPED_TRACE(e.tabela);
        verificarResumo(conexao(), QString::fromLatin1(e.tabela), e.colunas, e.chave, e.obrigatorias);
    }
}

// A product written with the columns the reports and lists read comes back exactly: fixed-point columns keep
// every decimal (also at the edges of their scale), and the columns left out take their stated defaults.
TEST_F(SchemaCatalogoTest, ProdutoESatelitesVoltamExatamente) {
    // The query below joins the product to its group, so without this row it would return nothing.
    exec("INSERT INTO GRUPO (EMPRESA, CODIGO, DESCRICAO, ATIVO) VALUES (1, 7, 'BEBIDAS', 'S')");
    // UNIDADE, ATIVO, TIPO and NCM are required yet left out, so the insert works only if their
    // defaults apply.
    exec("INSERT INTO PRODUTO (EMPRESA, CODIGO, DESCRICAO, REFERENCIA, CODBARRA, GRUPO, DT_CADASTRO, "
         "ULT_COMPRA, "
         "ULT_COMPRA_ANTERIOR, PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, QTD_ATUAL, "
         "QTD_MIN, "
         "ALIQ_ICM, ALIQ_PIS, ALIQ_COF, DATA_VALIDADE, QTD_FISCAL, GRADE, COMPOSICAO) "
         "VALUES (1, 10, 'REFRIGERANTE 2L', '10', '7891234567895', 7, '2026-12-01', 0, 0, 123456789.99, "
         "33.333333, 1234.5, 0, 0, -2.123456, 0.000001, 18, 1.65, 7.6, '2026-12-20', 5.0001, 'S', 'N')");
    exec("INSERT INTO PRODUTO_GRADE (CODIGO, FK_PRODUTO, DESCRICAO, QTD, PRECO) VALUES (1, 10, 'AZUL P', "
         "1.234, 0.01)");
    // Kit 11 has no product row here and the component line is accepted all the same. The total is
    // 2.5 x 3.33 = 8.325, stored as 8.33.
    exec("INSERT INTO PRODUTO_COMPOSICAO (FK_PRODUTO, ID_PRODUTO, QUANTIDADE, PRECO, TOTAL) "
         "VALUES (11, 10, 2.5, 3.33, 8.33)");

    Consulta p(
        conexao(),
        "SELECT P.CODIGO, P.CODBARRA, P.DESCRICAO, P.REFERENCIA, P.UNIDADE, P.QTD_ATUAL, P.QTD_MIN, "
        "P.PR_CUSTO, "
        "P.PR_VENDA, P.DATA_VALIDADE, P.GRUPO, G.DESCRICAO AS GRUPO_SL, P.ATIVO, P.GRADE, P.COMPOSICAO, "
        "P.TIPO, P.NCM, P.EFISCAL, P.SERVICO, P.CHATBOOT, P.PRECO_NDECIMAL, P.MARGEM, P.ALIQ_PIS, P.REMEDIO, "
        "CAST(P.QTD_ATUAL AS VARCHAR(30)) || '|' || CAST(P.QTD_MIN AS VARCHAR(30)) || '|' || "
        "CAST(P.QTD_FISCAL AS VARCHAR(30)) AS QUANTIDADES "
        "FROM PRODUTO P JOIN GRUPO G ON G.CODIGO = P.GRUPO");
    p.executar();
    // Stops the test when there is no row, since the reads below need one.
    ASSERT_TRUE(p.proximo());
    EXPECT_EQ(p.inteiro("CODIGO"), 10);
    EXPECT_EQ(p.texto("CODBARRA"), "7891234567895");
    EXPECT_EQ(p.texto("DESCRICAO"), "REFRIGERANTE 2L");
    EXPECT_EQ(p.texto("GRUPO_SL"), "BEBIDAS");
    EXPECT_EQ(p.moeda("PR_CUSTO"), *Currency::parse("123456789.99"));
    EXPECT_EQ(p.moeda("PR_VENDA"), *Currency::parse("1234.50"));
    EXPECT_EQ(p.valor("DATA_VALIDADE").toDate(), QDate(2026, 12, 20));
    EXPECT_DOUBLE_EQ(p.valor("MARGEM").toDouble(), 33.333333);
    EXPECT_DOUBLE_EQ(p.valor("ALIQ_PIS").toDouble(), 1.65);
    EXPECT_EQ(p.texto("GRADE"), "S");
    EXPECT_EQ(p.texto("COMPOSICAO"), "N");
    // defaults
    EXPECT_EQ(p.texto("UNIDADE"), "UN");
    EXPECT_EQ(p.texto("ATIVO"), "S");
    EXPECT_EQ(p.texto("TIPO"), "00-MERCADORIA PARA REVENDA");
    EXPECT_EQ(p.texto("NCM"), "00000000");
    EXPECT_EQ(p.texto("EFISCAL"), "S");
    EXPECT_EQ(p.texto("SERVICO"), "N");
    EXPECT_EQ(p.texto("CHATBOOT"), "N");
    EXPECT_EQ(p.inteiro("PRECO_NDECIMAL"), 2);
    EXPECT_TRUE(p.nulo("REMEDIO")) << "flags without a stated default stay null";
    // read as text: the driver hands 18-digit decimals over through a double
    EXPECT_EQ(p.texto("QUANTIDADES"), "-2.123456|0.000001|5.0001");
    // One product in one group must give one row; a second would mean that the join multiplies.
    EXPECT_FALSE(p.proximo());

    // Text shows the scale as well: quantities keep three decimals, so 2.5 comes back as 2.500 in
    // the component line.
    EXPECT_EQ(texto("SELECT QTD || '|' || PRECO FROM PRODUTO_GRADE WHERE FK_PRODUTO = 10"), "1.234|0.01");
    EXPECT_EQ(texto("SELECT QUANTIDADE || '|' || PRECO || '|' || TOTAL FROM PRODUTO_COMPOSICAO"),
              "2.500|3.33|8.33");
    // The widest price the column takes, 16 digits before the point and 2 after, must return digit
    // for digit. One more digit is refused below.
    exec("UPDATE PRODUTO SET PR_VENDA = 9999999999999999.99");
    EXPECT_EQ(texto("SELECT CAST(PR_VENDA AS VARCHAR(30)) FROM PRODUTO"), "9999999999999999.99");

    // a component appears once per kit
    EXPECT_THROW(
        conexao().executar("INSERT INTO PRODUTO_COMPOSICAO (FK_PRODUTO, ID_PRODUTO) VALUES (11, 10)"), Erro);
    // a price wider than the column does not fit
    EXPECT_THROW(conexao().executar("UPDATE PRODUTO SET PR_VENDA = 99999999999999999.99"), Erro);
    // required columns refuse a null
    EXPECT_THROW(conexao().executar("UPDATE PRODUTO SET DESCRICAO = NULL"), Erro);
}

// The codes are compared as one sorted list per table, so a missing, extra or changed code fails.
// Where a TIPO letter follows the code, as in 49E and 50S, the pair is checked. The groups and
// active ingredients must start empty.
TEST_F(SchemaCatalogoTest, TabelasDeCodigosVemPreenchidas) {
    struct Caso {
        const char* sql;
        const char* esperado;
    };
    const Caso casos[] = {
        {"SELECT LIST(CODIGO, ',') FROM (SELECT CODIGO FROM CSOSN ORDER BY CODIGO)",
         "101,102,103,201,202,203,300,400,500,900"},
        {"SELECT LIST(CODIGO, ',') FROM (SELECT CODIGO FROM CST_ICMS ORDER BY CODIGO)",
         "00,10,20,30,40,41,50,51,60,70,90"},
        {"SELECT LIST(CODIGO || TIPO, ',') FROM (SELECT CODIGO, TIPO FROM CST_IPI ORDER BY CODIGO)",
         "00E,01E,02E,03E,04E,05E,49E,50S,51S,52S,53S,54S,55S,99S"},
        {"SELECT LIST(CODIGO || TIPO, ',') FROM (SELECT CODIGO, TIPO FROM CTS_PIS_COFINS ORDER BY CODIGO)",
         "01S,02S,03S,04S,05S,06S,07S,08S,09S,49S,50E,51E,52E,53E,54E,55E,56E,60E,61E,62E,63E,64E,65E,66E,"
         "67E,"
         "70E,71E,72E,73E,74E,75E,98E,99E"},
        {"SELECT LIST(CODIGO || '=' || DESCRICAO, ',') FROM (SELECT * FROM MOTIVO_DESONERACAO ORDER BY "
         "CODIGO)",
         "2=USO NA AGROPECUARIA,8=OUTROS,11=ORGÃO DE FOMENTO E DESENVOLVIMENTO AGRO"},
        {"SELECT COUNT(*) FROM (SELECT DESCRICAO FROM CSOSN UNION ALL SELECT DESCRICAO FROM CST_ICMS UNION "
         "ALL "
         "SELECT DESCRICAO FROM CST_IPI UNION ALL SELECT DESCRICAO FROM CTS_PIS_COFINS) WHERE "
         "TRIM(DESCRICAO) = ''",
         "0"},
        {"SELECT COUNT(*) FROM PRINCIPIO_ATIVO", "0"},
        {"SELECT COUNT(*) FROM GRUPO", "0"},
    };
    // Converted to std::string, the result compares by content with the expected characters and a
    // failure prints readable text.
    for (const auto& c : casos)
        EXPECT_EQ(texto(QString::fromUtf8(c.sql)).toStdString(), c.esperado) << c.sql;
}

// Running the built-in script again as an upgrade skips every table of this folder and re-seeds the code
// tables in place: the structure and the rows stay as a new database has them.
TEST_F(SchemaCatalogoTest, AtualizacaoDeixaEstruturaECodigosComoNovo) {
    // Taken before the upgrade as the reference for the comparison afterwards.
    const QStringList antes = estruturaBanco(conexao());
    // Packs the five counts into one text; RDB$DATABASE has exactly one row, so the query returns
    // exactly one.
    const QString codigos = QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM CSOSN) || '/' || (SELECT COUNT(*) FROM CST_ICMS) || '/' || "
        "(SELECT COUNT(*) FROM CST_IPI) || '/' || (SELECT COUNT(*) FROM CTS_PIS_COFINS) || '/' || "
        "(SELECT COUNT(*) FROM MOTIVO_DESONERACAO) FROM RDB$DATABASE");
    // Checked before the upgrade too, so the same figures afterwards show that seeding again
    // neither doubled nor dropped rows.
    EXPECT_EQ(texto(codigos), "10/11/14/33/3");

    const QString relatorio = atualizar();
    // The report must contain the table's statement with its CRLF line end, although the table
    // already exists.
    EXPECT_TRUE(relatorio.contains(QString::fromUtf8("CREATE TABLE PRODUTO (\r\n")));
    EXPECT_EQ(estruturaBanco(conexao()), antes);
    EXPECT_EQ(texto(codigos), "10/11/14/33/3");
}

// Databases made when the rates, margin, discount and commission were DOUBLE PRECISION (and the supplier
// links' codes too) get exact columns in place, with the values that were typed.
TEST_F(SchemaCatalogoTest, AtualizacaoTornaExatasAsColunasFlutuantes) {
    // The structure of a new database is the target that the upgrade has to reach again.
    const QStringList nova = estruturaBanco(conexao());
    // Lists a table's columns by position. System names can be padded with blanks, hence the TRIM.
    const auto ordem = [this](const char* tabela) {
        return texto(QStringLiteral("SELECT LIST(TRIM(RDB$FIELD_NAME), ',') FROM (SELECT RDB$FIELD_NAME FROM "
                                    "RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = '%1' ORDER BY "
                                    "RDB$FIELD_POSITION)")
                         .arg(QLatin1String(tabela)));
    };
    const QString ordemProduto = ordem("PRODUTO");
    // The old column at its old place.
    const auto flutuante = [this](const char* tabela, const char* coluna, const char* tipo) {
        // The position must be read before the column is dropped, because its entry disappears
        // with it.
        const int posicao = escalar(QStringLiteral("SELECT RDB$FIELD_POSITION FROM RDB$RELATION_FIELDS WHERE "
                                                   "RDB$RELATION_NAME = '%1' AND RDB$FIELD_NAME = '%2'")
                                        .arg(QLatin1String(tabela), QLatin1String(coluna)))
                                .toInt();
        // Dropping loses the column's values, so this has to run while the table is still empty.
        // That also lets a NOT NULL column be added without a default.
        exec(QStringLiteral("ALTER TABLE %1 DROP %2").arg(QLatin1String(tabela), QLatin1String(coluna)));
        exec(QStringLiteral("ALTER TABLE %1 ADD %2 %3")
                 .arg(QLatin1String(tabela), QLatin1String(coluna), QLatin1String(tipo)));
        // A column added again lands at the end, so it is moved back. RDB$FIELD_POSITION counts
        // from 0 and POSITION from 1: a column stored at 5 goes to position 6.
        exec(QStringLiteral("ALTER TABLE %1 ALTER %2 POSITION %3")
                 .arg(QLatin1String(tabela), QLatin1String(coluna))
                 .arg(posicao + 1));
    };
    // These four are required columns and must be so again after the upgrade; the five in the next
    // loop accept null.
    for (const char* c : {"MARGEM", "ALIQ_ICM", "ALIQ_PIS", "ALIQ_COF"})
        flutuante("PRODUTO", c, "DOUBLE PRECISION NOT NULL");
    for (const char* c : {"DESCONTO", "COMISSAO", "ALIQ_IBS", "ALIQ_CBS", "ALIQ_IS"})
        flutuante("PRODUTO", c, "DOUBLE PRECISION");
    // Makes sure the old state was really produced; otherwise the comparison after the upgrade
    // would prove nothing.
    ASSERT_NE(estruturaBanco(conexao()), nova);
    exec("INSERT INTO GRUPO (EMPRESA, CODIGO, DESCRICAO, ATIVO) VALUES (1, 7, 'BEBIDAS', 'S')");
    // Values such as 0.1 and 33.333333 have no exact binary form, so the conversion has to round
    // them back to what was typed. COMISSAO is left out to carry a null through.
    exec("INSERT INTO PRODUTO (EMPRESA, CODIGO, DESCRICAO, GRUPO, DT_CADASTRO, ULT_COMPRA, "
         "ULT_COMPRA_ANTERIOR, "
         "PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, QTD_ATUAL, QTD_MIN, ALIQ_ICM, "
         "ALIQ_PIS, ALIQ_COF, DESCONTO, ALIQ_IBS) VALUES (1, 10, 'REFRIGERANTE 2L', 7, '2026-12-01', 0, 0, "
         "10, "
         "33.333333, 15, 0, 0, 0, 0, 12.5, 0.1, 33.3333, 7.6, 0.1)");
    // The supplier links are tested only where the script has created their table.
    const bool vinculos =
        escalar("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'XMLPRODUTO'").toInt() == 1;
    if (vinculos) {
        // The key covers both columns, so it is dropped before them and put back once they exist
        // in their old type.
        exec("ALTER TABLE XMLPRODUTO DROP CONSTRAINT PK_XMLPRODUTO");
        flutuante("XMLPRODUTO", "ID_FORNECEDOR", "DOUBLE PRECISION NOT NULL");
        flutuante("XMLPRODUTO", "ID_PRODUTO_LOCAL", "DOUBLE PRECISION NOT NULL");
        exec("ALTER TABLE XMLPRODUTO ADD CONSTRAINT PK_XMLPRODUTO PRIMARY KEY (ID_PRODUTO_LOCAL, "
             "ID_FORNECEDOR, "
             "ID_PRODUTO_FORN)");
        // Inserted while both codes are floating point, so the upgrade has a stored row to
        // convert.
        exec("INSERT INTO XMLPRODUTO (ID_FORNECEDOR, ID_PRODUTO_FORN, ID_PRODUTO_LOCAL) VALUES (7, 'A-1', "
             "10)");
    }

    atualizar();
    // Equality with the new structure covers the types as well as the required flags and the
    // supplier links' key.
    EXPECT_EQ(estruturaBanco(conexao()), nova);
    // The order is compared on its own, since replacing a column could leave it at the end of the
    // table.
    EXPECT_EQ(ordem("PRODUTO"), ordemProduto);
    // The margin shows ten decimals and the rates four, each padded with zeros and without binary
    // noise. COALESCE is needed for the null, which would otherwise make the whole joined text
    // null.
    EXPECT_EQ(texto("SELECT CAST(MARGEM AS VARCHAR(30)) || '|' || CAST(ALIQ_ICM AS VARCHAR(30)) || '|' || "
                    "CAST(ALIQ_PIS AS VARCHAR(30)) || '|' || CAST(ALIQ_COF AS VARCHAR(30)) || '|' || "
                    "CAST(DESCONTO AS VARCHAR(30)) || '|' || CAST(ALIQ_IBS AS VARCHAR(30)) || '|' || "
                    "COALESCE(CAST(COMISSAO AS VARCHAR(30)), 'null') FROM PRODUTO"),
              "33.3333330000|12.5000|0.1000|33.3333|7.6000|0.1000|null");
    if (vinculos) {
        // Codes without a decimal part show that the columns are whole numbers again and that the
        // link survived the change.
        EXPECT_EQ(texto("SELECT ID_FORNECEDOR || '|' || ID_PRODUTO_LOCAL FROM XMLPRODUTO"), "7|10");
    }
}

} // namespace
} // namespace ortaga::test
