/*
 * Compares the database the schema scripts build with expectations written out as data. One list
 * holds the shape of each table; it is checked on a new database and used again to drop those
 * tables and let the upgrade recreate them. Further tests cover the seeded card brands and the
 * numbering that the upgrade derives from older remittances. The last test inserts a row per table
 * and reads it back, so that precision, text length and computed columns are proved by stored
 * values. Both lists name the schema file of each entry, and entries whose file is not linked in
 * are skipped.
 */
#include "EsquemaTeste.h"
#include "Schema.h"

#include <QDate>

#include <vector>

// Tables of the NF-e, purchase and finance folders: shape of a new database, the schema upgrade run again on
// it, and values written the way the reports read them.

namespace ortaga::test {
namespace {

struct TabelaEsperada {
    const char* arquivo; // schema file that creates the table
    const char* tabela;
    int colunas;
    const char* chave;        // primary key columns in key order, "," between them (empty: no key)
    const char* obrigatorias; // NOT NULL columns, sorted
    const char* calculadas;   // COMPUTED BY columns, sorted
};

// A column added to the schema, or a NOT NULL put on or taken off, has to be entered here too, or
// the shape test fails.
const TabelaEsperada kTabelas[] = {
    {"110-nfe.sql", "NFE_MASTER", 97, "CODIGO", "CODIGO,SITUACAO", ""},
    {"110-nfe.sql", "NFE_DETALHE", 90, "CODIGO", "CODIGO,FKNFE,ID_PRODUTO", "TPESO_B,TPESO_L,VL_OPERACAO"},
    {"110-nfe.sql", "NFE_REFERENCIA", 3, "CODIGO", "CODIGO", ""},
    {"120-purchases.sql", "COMPRA", 38, "ID",
     "AJUSTA_PC,AJUSTA_PV,BASE_COF,BASE_ICM,BASE_IPI,BASE_PIS,BASE_ST,DESCONTO,DESPESAS,DTEMISSAO,DTENTRADA,"
     "EHFISCAL,EMPRESA,FORNECEDOR,FRETE,GERA_CP,GERA_ES,ID,LEUXML,SEGURO,STATUS,SUBTOTAL,TOTAL,TOTAL_COF,"
     "TOTAL_ICM,TOTAL_IPI,TOTAL_PIS,TOTAL_ST",
     ""},
    {"120-purchases.sql", "COMPRA_ITENS", 54, "ID",
     "ALIQ_COF,ALIQ_ICMS,ALIQ_IPI,ALIQ_PIS,BASE_COF,BASE_ICMS,BASE_IPI,BASE_PIS,BASE_ST,CFOP,CST_ICM,"
     "DESCONTO,"
     "DESPESA,EMPRESA,FK_COMPRA,FK_PRODUTO,FRETE1,ID,ITEM,QTD,SEGURO,VL_COF,VL_ICMS,VL_IPI,VL_ITEM,VL_PIS,VL_"
     "ST,"
     "VL_UNITARIO",
     "QTD_RESTANTE,TOTAL,VL_OPERACAO"},
    {"120-purchases.sql", "COMPRA_GRADE", 8, "CODIGO", "CODIGO", ""},
    {"130-finance.sql", "CAIXA", 32, "CODIGO", "CODIGO,EMPRESA", ""},
    {"130-finance.sql", "CONTAS", 10, "CODIGO", "CODIGO", ""}, // with TERMINAL_ABERTURA (137)
    {"130-finance.sql", "PLANO", 6, "CODIGO", "CODIGO,DC", ""},
    {"130-finance.sql", "FORMA_PAGAMENTO", 25, "CODIGO", "CODIGO", ""},
    {"130-finance.sql", "BANDEIRA", 4, "CODIGO", "CODIGO", ""},
    {"130-finance.sql", "CRECEBER", 53, "CODIGO", "CODIGO,VALOR", ""},
    {"130-finance.sql", "CRRECEBIMENTO", 18, "CODIGO", "CODIGO", ""},
    {"130-finance.sql", "CRRECEBIMENTO_LOTE", 15, "CODIGO", "CODIGO", ""},
    {"130-finance.sql", "CPAGAR", 17, "CODIGO", "CODIGO,VALOR", ""},
    {"130-finance.sql", "CPPAGAMENTO", 17, "CODIGO", "CODIGO", ""},
    {"130-finance.sql", "CPPAGAMENTO_LOTE", 15, "CODIGO", "CODIGO", ""},
    {"130-finance.sql", "PESSOA_CONTA", 15, "CODIGO", "CODIGO", ""},
    {"130-finance.sql", "RECIBO", 8, "CODIGO", "CODIGO", ""},
    {"130-finance.sql", "CBR_CONFIG", 25, "ID_EMPRESA", "ID_EMPRESA", ""},
    {"130-finance.sql", "CBR_REMESSA", 25, "ID_CBR_REMESSA", "ID_CBR_REMESSA", ""},
    {"130-finance.sql", "CBR_REMESSA_TITULOS", 20, "", "", ""},
    {"139-remessa-sequencia.sql", "CBR_REMESSA_SEQUENCIA", 4, "ID_EMPRESA,IDBANCO,CONVENIO",
     "CONVENIO,IDBANCO,ID_EMPRESA,ULTIMO", ""},
};

// Matches the whole file name: with the slash in front of it, "130-finance.sql" cannot match a
// longer name that merely ends the same way. A folder left out of the build gives false, and its
// tables are then skipped.
bool arquivoLigado(const char* arquivo) {
    for (const QString& a : arquivosSchema())
        if (a.endsWith(QLatin1Char('/') + QLatin1String(arquivo)))
            return true;
    return false;
}

// Decimal text without trailing zeros, so that "12.5" (as written) and "12.5000" (as read) compare equal;
// other texts only ever compare with themselves.
QString decimal(QString s) {
    // Only a text with a point loses zeros, so "120" stays "120" while "3.0000" becomes "3." in
    // the loop and "3" once the point goes. The loop cannot run past the point, so "0.00" ends as
    // "0".
    s = s.trimmed();
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    return s;
}

using SchemaDocumentosTest = EsquemaTest;

TEST_F(SchemaDocumentosTest, NovoBancoTemAsTabelasComColunasChavesObrigatoriasECalculadas) {
    // Without this the loop below could skip everything and still pass: at least the finance
    // script has to be linked.
    ASSERT_TRUE(arquivoLigado("130-finance.sql"));
    for (const auto& e : kTabelas) {
        if (!arquivoLigado(e.arquivo))
            continue; // folder left out of this build
        SCOPED_TRACE(e.tabela);
        verificarResumo(conexao(), QString::fromLatin1(e.tabela), e.colunas, e.chave, e.obrigatorias,
                        e.calculadas);
    }
}

TEST_F(SchemaDocumentosTest, BandeirasDeCartaoVemComOBancoComSeusCodigosFiscais) {
    // LIST joins the rows in the order the inner query delivers them, so the sorting sits in the
    // subquery. The codes are text with a leading zero, which keeps "01" first and "99" last.
    EXPECT_EQ(
        escalar("SELECT LIST(CODIGO_FISCAL || '=' || DESCRICAO, ' ') FROM "
                "(SELECT CODIGO_FISCAL, DESCRICAO FROM BANDEIRA WHERE ATIVO = 'S' ORDER BY CODIGO_FISCAL)")
            .toString(),
        QStringLiteral("01=VISA 02=MASTERCARD 03=AMERICAN EXPRESS 04=SOROCRED 05=DINERS CLUB 06=ELO "
                       "07=HIPERCARD 08=AURA 09=CABAL 99=OUTROS"));
}

// The script runs whole at every upgrade: a new database stays as it is (brands not doubled, a brand's row
// restored), and an older one without these tables gets them exactly as a new database has them.
TEST_F(SchemaDocumentosTest, AtualizacaoDeixaOBancoNovoIgualEDaAoAntigoAsMesmasTabelas) {
    const QStringList nova = estruturaBanco(conexao());
    // Row 6 is ELO; a changed description shows whether the upgrade writes seeded rows back
    // instead of just adding those that are absent.
    exec("UPDATE BANDEIRA SET DESCRICAO = 'X' WHERE CODIGO = 6");
    atualizar();
    EXPECT_EQ(estruturaBanco(conexao()), nova);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM BANDEIRA").toInt(), 10);
    EXPECT_EQ(escalar("SELECT DESCRICAO FROM BANDEIRA WHERE CODIGO = 6").toString(), QStringLiteral("ELO"));

    // Turns the database into an older one without these tables. Tables of an unlinked file are
    // left alone, since dropping one that was not created would fail.
    for (const auto& e : kTabelas)
        if (arquivoLigado(e.arquivo))
            exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(e.tabela)));
    // Proves that the drops changed the structure; otherwise the equality after the upgrade would
    // show nothing.
    ASSERT_NE(estruturaBanco(conexao()), nova);
    atualizar();
    EXPECT_EQ(estruturaBanco(conexao()), nova);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM BANDEIRA").toInt(), 10);
}

// Files written before the per-agreement sequence were numbered by the remittance's key: the upgrade starts
// each such agreement's sequence at its greatest key, once, and leaves a sequence that exists alone.
TEST_F(SchemaDocumentosTest, AtualizacaoContinuaANumeracaoDosArquivosDeCadaConvenio) {
    // Inserts a remittance that is not cancelled. CONVENIO and CODIGO_CEDENTE are separate because
    // either can tell sequences apart, and a null file path stands for a remittance that produced
    // no file.
    const auto remessa = [&](int id, int empresa, int banco, const char* convenio, const char* cedente,
                             const QVariant& arquivo) {
        exec("INSERT INTO CBR_REMESSA (ID_CBR_REMESSA, ID_EMPRESA, IDBANCO, CONVENIO, CODIGO_CEDENTE, "
             "LOCAL_ARQUIVO, CANCELADA) VALUES (:ID, :E, :B, :C, :CE, :L, 'N')",
             {{":ID", id},
              {":E", empresa},
              {":B", banco},
              {":C", QString::fromLatin1(convenio)},
              {":CE", QString::fromLatin1(cedente)},
              {":L", arquivo}});
    };
    // These three rows belong to one sequence: the spaces around the agreement in the second are
    // ignored, and key 12 has no file. Of the keys 3, 9 and 12 the greatest that counts is
    // therefore 9.
    remessa(3, 1, 1, "1234567", "", "/r/CB0101000003.REM");
    remessa(9, 1, 1, " 1234567 ", "", "/r/CB0101000009.REM");
    remessa(12, 1, 1, "1234567", "", QVariant()); // never generated
    // With an empty CONVENIO the sequence is told apart by CODIGO_CEDENTE; it is stored after a
    // slash, as "/4567890", where the first agreement reads "1234567/".
    remessa(5, 2, 237, "", "4567890", "/r/CB0101000005.REM");
    atualizar();
    EXPECT_EQ(
        escalar("SELECT LIST(ID_EMPRESA || ':' || IDBANCO || ':' || CONVENIO || '=' || ULTIMO, ' ') FROM "
                "(SELECT * FROM CBR_REMESSA_SEQUENCIA ORDER BY ID_EMPRESA)")
            .toString(),
        QStringLiteral("1:1:1234567/=9 2:237:/4567890=5"));
    // 11 lies above the greatest key with a file, 9, so an upgrade that computed the start again
    // would show up as 9.
    exec("UPDATE CBR_REMESSA_SEQUENCIA SET ULTIMO = 11 WHERE ID_EMPRESA = 1");
    atualizar();
    EXPECT_EQ(escalar("SELECT ULTIMO FROM CBR_REMESSA_SEQUENCIA WHERE ID_EMPRESA = 1").toInt(), 11)
        << "a later upgrade never turns a sequence back";
}

// One row to write and read back. Decimals are given as text, not as double, so that a value such
// as "98765432109.87" is handed over with its exact digits. The type of each QVariant also decides
// how the value is read and compared below.
struct LinhaEsperada {
    const char* arquivo;
    const char* tabela;
    std::vector<std::pair<const char*, QVariant>> valores;       // written, then read back the same
    std::vector<std::pair<const char*, const char*>> calculados; // computed columns and their decimal text
};

TEST_F(SchemaDocumentosTest, ColunasLidasPelosRelatoriosGuardamOsValoresExatos) {
    const QDate dia(2026, 12, 17);
    // A signed XML is longer than any VARCHAR and carries accented text.
    const QString xml = QStringLiteral("<NFe><xNome>AÇÚCAR & CIA</xNome>") +
                        QString(40000, QLatin1Char('x')) + QStringLiteral("</NFe>");
    // The computed values follow from the row: for the NF-e item 2.5 × 1.2345 = 3.08625 in weight,
    // and 7.813 + 1.10 + 0.50 + 0.33 - 0.25 = 9.493 for the operation. For the purchase item 3 ×
    // 40.000001 - 0.000003 = 120, and adding 2.5 + 3.456789 + 1 + 0.5 + 0.25 gives 127.706789.
    const std::vector<LinhaEsperada> linhas = {
        {"110-nfe.sql",
         "NFE_MASTER",
         {{"CODIGO", 1},
          {"NUMERO", 1500},
          {"SERIE", "1"},
          {"FKEMPRESA", 1},
          {"ID_CLIENTE", 7},
          {"NOME",
           QString::fromUtf8("JOÃO DA SILVA & FILHOS LTDA - CONSTRUÇÕES E COMÉRCIO DE MATERIAIS ELÉTRICOS")},
          {"FK_VENDEDOR", 2},
          {"FK_USUARIO", 3},
          {"FKVENDA", 0},
          {"GERA_ES", "S"},
          {"MOVIMENTO", "S"},
          {"DATA_EMISSAO", dia},
          {"SITUACAO", "2"},
          {"SUBTOTAL", "98765432109.87"},
          {"DESCONTO", "0.01"},
          {"DESPESAS", "2.5"},
          {"FRETE", "10.1"},
          {"OUTROS", "0.99"},
          {"TOTAL_IPI", "3.33"},
          {"SEGURO", "1.11"},
          {"TOTAL", "1234582.91"},
          {"CHAVE", "35261212345678000199550010000015001123456780"},
          {"XML", xml},
          {"PESOB", "12.345"}},
         {}},
        {"110-nfe.sql",
         "NFE_DETALHE",
         {{"CODIGO", 1},
          {"FKNFE", 1},
          {"ITEM", 1},
          {"ID_PRODUTO", 10},
          {"QTD", "2.5"},
          {"PRECO", "3.125"},
          {"TOTAL", "7.813"},
          {"PESO_B", "1.2345"},
          {"PESO_L", "1.1"},
          {"FRETE", "1.10"},
          {"OUTROS", "0.50"},
          {"VALOR_IPI", "0.33"},
          {"DESCONTO", "0.25"}},
         // the operation value counts the charges left empty (ST, insurance) as zero
         {{"TPESO_B", "3.08625"}, {"TPESO_L", "2.75"}, {"VL_OPERACAO", "9.493"}}},
        {"120-purchases.sql",
         "COMPRA",
         {{"ID", 1},
          {"EMPRESA", 1},
          {"FORNECEDOR", 5},
          {"DTEMISSAO", dia.addDays(-2)},
          {"DTENTRADA", dia},
          {"STATUS", "F"},
          {"NR_NOTA", "1234"},
          {"TOTAL", "123.456789"},
          {"GERA_CP", "S"},
          {"GERA_ES", "S"},
          {"AJUSTA_PV", "N"},
          {"AJUSTA_PC", "S"},
          {"EHFISCAL", "S"},
          {"LEUXML", "N"},
          {"SUBTOTAL", "120"},
          {"FRETE", "0"},
          {"SEGURO", "0"},
          {"DESPESAS", "0"},
          {"DESCONTO", "0"},
          {"BASE_ICM", "0"},
          {"TOTAL_ICM", "0"},
          {"BASE_ST", "0"},
          {"TOTAL_ST", "0"},
          {"BASE_IPI", "0"},
          {"TOTAL_IPI", "3.456789"},
          {"BASE_PIS", "0"},
          {"TOTAL_PIS", "0"},
          {"BASE_COF", "0"},
          {"TOTAL_COF", "0"}},
         {}},
        // An item entered by barcode: no returned quantity and no FCP yet.
        {"120-purchases.sql",
         "COMPRA_ITENS",
         {{"ID", 1},
          {"FK_COMPRA", 1},
          {"EMPRESA", 1},
          {"ITEM", 1},
          {"FK_PRODUTO", 10},
          {"CFOP", "1102"},
          {"CST_ICM", "041"},
          {"QTD", "3"},
          {"VL_UNITARIO", "40.000001"},
          {"VL_ITEM", "120.000003"},
          {"BASE_ICMS", "0"},
          {"ALIQ_ICMS", "0"},
          {"VL_ICMS", "0"},
          {"BASE_ST", "0"},
          {"VL_ST", "2.5"},
          {"BASE_IPI", "0"},
          {"ALIQ_IPI", "0"},
          {"VL_IPI", "3.456789"},
          {"BASE_PIS", "0"},
          {"ALIQ_PIS", "0"},
          {"VL_PIS", "0"},
          {"BASE_COF", "0"},
          {"ALIQ_COF", "0"},
          {"VL_COF", "0"},
          {"FRETE1", "1"},
          {"SEGURO", "0.5"},
          {"DESPESA", "0.25"},
          {"DESCONTO", "0.000003"}},
         {{"QTD_RESTANTE", "3"}, {"TOTAL", "120"}, {"VL_OPERACAO", "127.706789"}}},
        {"130-finance.sql",
         "CAIXA",
         {{"CODIGO", 1},
          {"EMPRESA", 1},
          {"FK_NFE", 1},
          {"ENTRADA", "1234567890123.45"},
          {"SAIDA", "0"},
          // a ledger payment names the customer in full after its prefix
          {"HISTORICO", QString::fromUtf8("NOTA Nº1234567890 ") + QString::fromUtf8("ÇÃ").repeated(50)}},
         {}},
        {"130-finance.sql", "CRECEBER", {{"CODIGO", 1}, {"FK_NFE", 1}, {"VALOR", "0.07"}}, {}},
        {"130-finance.sql",
         "FORMA_PAGAMENTO",
         {{"CODIGO", 1}, {"DESCRICAO", QString::fromUtf8("CARTÃO DE CRÉDITO PARCELADO")}, {"TAXA", "2.99"}},
         {}},
    };

    for (const auto& l : linhas) {
        if (!arquivoLigado(l.arquivo))
            continue;
        SCOPED_TRACE(l.tabela);
        QStringList colunas, marcas;
        Parametros parametros;
        // Columns, markers and parameters grow in step from one list; each marker is the column
        // name after a colon and serves as the parameter's name too, so the INSERT cannot pair a
        // value with another column.
        for (const auto& [coluna, valor] : l.valores) {
            colunas << QLatin1String(coluna);
            marcas << QLatin1Char(':') + QLatin1String(coluna);
            parametros.emplace_back(marcas.last(), valor);
        }
        // The row under test alone (the script seeds fixed rows, such as payment method 15).
        exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(l.tabela)));
        exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(QLatin1String(l.tabela), colunas.join(QLatin1String(", ")),
                      marcas.join(QLatin1String(", "))),
             parametros);

        // Stored values as the engine prints them: what is kept, whatever the driver makes of it.
        auto comoTexto = [](const QVariant& v) {
            // The limit of 200 matches the VARCHAR(200) casts below; the XML of over 40000
            // characters would not fit, so it is selected as it is. The same test picks the cast
            // here and the comparison later, and both have to agree.
            return v.typeId() == QMetaType::QString && v.toString().size() <= 200;
        };
        // The alias repeats the column name, so a cast column is still found by name when it is
        // read.
        QStringList lidas;
        for (const auto& [coluna, valor] : l.valores)
            lidas << (comoTexto(valor)
                          ? QStringLiteral("CAST(%1 AS VARCHAR(200)) AS %1").arg(QLatin1String(coluna))
                          : QLatin1String(coluna));
        for (const auto& [coluna, esperado] : l.calculados)
            lidas << QStringLiteral("CAST(%1 AS VARCHAR(200)) AS %1").arg(QLatin1String(coluna));
        // No WHERE is needed: the DELETE above left the inserted row as the table's sole one.
        Consulta c(conexao(), QStringLiteral("SELECT %1 FROM %2")
                                  .arg(lidas.join(QLatin1String(", ")), QLatin1String(l.tabela)));
        c.executar();
        ASSERT_TRUE(c.proximo());
        for (const auto& [coluna, valor] : l.valores) {
            const QVariant lido = c.valor(QLatin1String(coluna));
            if (comoTexto(valor)) {
                // Trimmed on both sides: "10.1" as written equals a stored 10.10, and codes
                // without a point, such as CFOP 1102, compare digit for digit.
                EXPECT_EQ(decimal(lido.toString()), decimal(valor.toString())) << coluna;
            } else if (valor.typeId() == QMetaType::QString) {
                // The long text is compared through its bytes, decoded as UTF-8, so the accents in
                // the name are checked along with the length.
                EXPECT_EQ(QString::fromUtf8(lido.toByteArray()), valor.toString()) << coluna;
            } else {
                EXPECT_EQ(lido, valor) << coluna;
            }
        }
        // The expected text is compared as written, so it must be given without trailing zeros:
        // "2.75", not "2.7500".
        for (const auto& [coluna, esperado] : l.calculados)
            EXPECT_EQ(decimal(c.valor(QLatin1String(coluna)).toString()), QLatin1String(esperado)) << coluna;
    }
}

} // namespace
} // namespace ortaga::test
