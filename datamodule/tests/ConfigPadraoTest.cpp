/*
 * Checks the rows that the admin functions create for a company, its parameters, its taxes and the
 * global settings, against a test database and a program folder on disk. Most tests insert a
 * company first, call the function under test on the same connection, then read the stored columns
 * back and compare them as text or numbers. Folder defaults depend on what lies in the program
 * folder, so some tests put schema packages or the municipality list there first and remove them
 * at the end. The last two tests call plain conversion functions and need no database.
 */
#include "ConfigPadrao.h"
#include "BancoTeste.h"
#include "Programa.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QSqlRecord>

namespace ortaga::test {
namespace {

using admin::Valores;

// Gives a full set of column and value pairs in which only the name and the state vary. The result
// is an ordered list, so a test can append a further pair, even for a column already present; the
// tests below rely on the appended value being the one stored.
Valores empresa(const QString& razao, const QString& uf) {
    return {{QStringLiteral("TIPO"), QString::fromUtf8("JURÍDICA")},
            {QStringLiteral("RAZAO"), razao},
            {QStringLiteral("FANTASIA"), razao},
            {QStringLiteral("CNPJ"), QStringLiteral("11222333000181")},
            {QStringLiteral("IE"), QStringLiteral("ISENTO")},
            {QStringLiteral("ENDERECO"), QStringLiteral("RUA A")},
            {QStringLiteral("BAIRRO"), QStringLiteral("CENTRO")},
            {QStringLiteral("CIDADE"), QStringLiteral("JOINVILLE")},
            {QStringLiteral("UF"), uf},
            {QStringLiteral("CEP"), QStringLiteral("89201000")},
            {QStringLiteral("FONE"), QStringLiteral("4733334444")}};
}

class ConfigPadraoTest : public BancoDadosTest {
protected:
    // Text of each column of one row, NUMERIC as exact decimals.
    QMap<QString, QString> linha(const QString& sql, const Parametros& p) {
        // Reads only the first row of the query. No row gives an empty map, which a caller can
        // tell apart with isEmpty. A NULL becomes an empty string, so an expected "" in the tables
        // below stands for a column without a value.
        Consulta c(conexao(), sql);
        c.bind(p).executar();
        QMap<QString, QString> r;
        if (!c.proximo())
            return r;
        const QSqlRecord rec = c.query().record();
        for (int i = 0; i < rec.count(); ++i)
            r.insert(rec.fieldName(i), c.query().isNull(i) ? QString() : c.valor(i).toString());
        return r;
    }
    // The path is cleaned so that it can be compared as text: a doubled separator or a "." would
    // make two names of one folder differ.
    QString pasta(const char* relativo) const {
        return QDir::cleanPath(QDir(pastaPrograma()).filePath(relativo));
    }
};

// The schema folder of a new row is the package the set-up installed (the newest one holding the NF-e
// schema), never a folder that does not exist.
TEST_F(ConfigPadraoTest, PastaDeSchemasEhOPacoteInstalado) {
    QDir base(pasta("NFe/Schemas"));
    // PL_011_VAZIO has the highest number but gets no schema file, and PL_009_V4 has the file but
    // is older. Only PL_010b_V1.30 meets both conditions, so choosing by name alone or by file
    // alone gives the wrong answer.
    for (const char* pacote : {"PL_009_V4", "PL_010b_V1.30", "PL_011_VAZIO"})
        ASSERT_TRUE(base.mkpath(QString::fromLatin1(pacote)));
    for (const char* pacote : {"PL_009_V4", "PL_010b_V1.30"}) {
        // Opening for writing creates an empty file, which is enough because the choice rests on
        // the file being there and not on its content.
        QFile f(base.filePath(QString::fromLatin1(pacote) + "/nfe_v4.00.xsd"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    admin::inserirEmpresa(conexao(), 1, empresa(QStringLiteral("LOJA UM"), QStringLiteral("SP")));
    ASSERT_TRUE(admin::criarParametrosEmpresa(conexao(), 1, pastaPrograma()));
    // The stored text itself is compared here, without the program folder in front: these two
    // columns hold a relative path with forward slashes.
    EXPECT_EQ(escalar("SELECT PATHSCHEMAS FROM VENDAS_PARAMETROS").toString(), "NFe/Schemas/PL_010b_V1.30");
    EXPECT_EQ(escalar("SELECT PATHSCHEMAS_NFE FROM VENDAS_PARAMETROS").toString(),
              "NFe/Schemas/PL_010b_V1.30");
    // With no package present the default is the bare NFe/Schemas, which another test expects, so
    // a package left in the same program folder would change that result.
    base.removeRecursively();
}

// The CT-e and MDF-e packages likewise: the newest one holding the document's schema.
TEST_F(ConfigPadraoTest, PastasDeSchemasDoCTeEDoMDFeSaoOsPacotesInstalados) {
    // Each case has a decoy without the schema: PL_CTe_500_VAZIO is numbered above the right
    // package, and PL_MDFeDistDFe_100 shares the start of its name. PL_CTe_400 and PL_CTe_400_RTC
    // both hold the schema, and the longer name must win.
    const struct {
        const char* raiz;
        const char* xsd;
        QStringList pacotes;   // made under the root
        QStringList completos; // those holding the schema
        const char* coluna;
        const char* esperado;
    } casos[] = {
        {"CTe/Schemas",
         "cte_v4.00.xsd",
         {"PL_CTe_300", "PL_CTe_400", "PL_CTe_400_RTC", "PL_CTe_500_VAZIO"},
         {"PL_CTe_400", "PL_CTe_400_RTC"},
         "PATH_SCHEMA_CTE",
         "CTe/Schemas/PL_CTe_400_RTC"},
        {"MDFe/Schemas",
         "mdfe_v3.00.xsd",
         {"PL_MDFeDistDFe_100", "PL_MDFe_300a"},
         {"PL_MDFe_300a"},
         "MDFE_PATH_SCHEMA",
         "MDFe/Schemas/PL_MDFe_300a"},
    };
    // Both roots are filled before the company's row is created, because a single call to
    // criarParametrosEmpresa sets both columns.
    for (const auto& c : casos) {
        QDir base(pasta(c.raiz));
        for (const QString& p : c.pacotes)
            ASSERT_TRUE(base.mkpath(p));
        for (const QString& p : c.completos) {
            QFile f(base.filePath(p + QLatin1Char('/') + QLatin1String(c.xsd)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }
    admin::inserirEmpresa(conexao(), 1, empresa(QStringLiteral("LOJA UM"), QStringLiteral("SP")));
    ASSERT_TRUE(admin::criarParametrosEmpresa(conexao(), 1, pastaPrograma()));
    for (const auto& c : casos) {
        // Unlike the NF-e columns of the previous test, these two hold the whole path, so the
        // stored text is compared with the full folder name. The column name is put into the SQL
        // text because a column cannot be a bound parameter.
        EXPECT_EQ(escalar(QStringLiteral("SELECT %1 FROM VENDAS_PARAMETROS").arg(QLatin1String(c.coluna)))
                      .toString(),
                  pasta(c.esperado));
        QDir(pasta(c.raiz)).removeRecursively();
    }
}

TEST_F(ConfigPadraoTest, CadaEmpresaRecebeSuaLinhaDeConfiguracoesESeusQuatroImpostosPadrao) {
    admin::inserirEmpresa(conexao(), 1, empresa(QStringLiteral("LOJA UM"), QStringLiteral("SC")));
    admin::inserirEmpresa(conexao(), 2, empresa(QStringLiteral("LOJA DOIS"), QStringLiteral("SP")));

    // The functions report what they created: true or the number of rows the first time, false or
    // 0 afterwards. Running the whole sequence for company 1 before company 2 shows that rows of
    // one company do not count as already present for the other.
    for (int codigo : {1, 2}) {
        EXPECT_TRUE(admin::criarParametrosEmpresa(conexao(), codigo, pastaPrograma()));
        EXPECT_EQ(admin::criarImpostosPadrao(conexao(), codigo), 4);
        // Later openings create nothing more.
        EXPECT_FALSE(admin::criarParametrosEmpresa(conexao(), codigo, pastaPrograma()));
        EXPECT_EQ(admin::criarImpostosPadrao(conexao(), codigo), 0);
    }
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM VENDAS_PARAMETROS").toInt(), 2);
    // Four taxes for each of two companies give 8 rows; the repeated calls must not have raised
    // that number.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PRODUTO_IMPOSTOS_PADRAO").toInt(), 8);

    // One table serves both companies, so it holds only values that do not depend on the company.
    // The state does, and is checked apart after the loop. Schema folders appear here without a
    // package name because this test installs none.
    const struct {
        const char* coluna;
        QString esperado;
    } casos[] = {
        {"AMBIENTE", "1"},
        {"TIPO_EMISSAO", "1"},
        {"CRYPTLIB", "1"},
        {"HTTPLIB", "3"},
        {"XMLSIGN", "4"},
        {"SSL_TIPO", "5"},
        {"VERSAODF", "3"},
        {"VERSAONFE", "3"},
        {"VERSAOQRCODE", "2"},
        {"MODELODF", "1"},
        {"FORMAEMISSAO", "0"},
        {"SERIE", "1"},
        {"SERIE_NFE", "1"},
        {"AGUARDAR", "5"},
        {"TENTATIVAS", "5"},
        {"INTERVALO", "10"},
        {"TIMEOUT", ""},
        {"AJUSTARAUTO", "S"},
        {"RETIRARACENTOS", "S"},
        {"ATUALIZARXML", "S"},
        {"SALVARSOAP", "N"},
        {"FORMATOALERTA", "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%."},
        {"PASTAMENSAL", "S"},
        {"SEPARARPORCNPJ", "S"},
        {"SEPARARPORMODELO", "N"},
        {"CLIENTE_PADRAO", "1"},
        {"VENDEDOR_PADRAO", "1"},
        {"PESQUISA", QString::fromUtf8("DESCRIÇÃO")},
        {"EMAILSSL", "N"},
        {"EMAILTLS", ""},
        {"TIPO_APLICATIVO", ""},
        {"TOKEN", ""},
        {"PATHSALVAR", pasta("NFCe/xml")},
        {"PATHSCHEMAS", pasta("NFe/Schemas")},
        {"PATHNFE", pasta("NFCe/enviadas")},
        {"PATHCAN", pasta("NFCe/Cancelamento")},
        {"PATHINUTI", pasta("NFCe/Inutilizacao")},
        {"PATHEVENTO", pasta("NFCe/Evento")},
        {"PATHPDF", pasta("NFCe/PDF")},
        {"PATHCCE", ""},
        {"PATHDPEC", ""},
        {"PATHSALVARNFE", pasta("NFE/Xml")},
        {"PATHSCHEMAS_NFE", pasta("NFe/Schemas")},
        {"PATHENVIADA_NFE", pasta("NFE/enviadas")},
        {"PATHCAN_NFE", pasta("NFE/Cancelamento")},
        {"PATHCCE_NFE", pasta("NFE/CCe")},
        {"PATHINUTI_NFE", pasta("NFE/Inutilizacao")},
        {"PATHEVENTO_NFE", pasta("NFE/Evento")},
        {"PATHPDF_NFE", pasta("NFE/PDF")},
        {"PATHDPEC_NFE", ""},
        {"PASTA_CFE_VENDA", pasta("CFe/Venda")},
        {"PASTA_CFE_CANCELAMENTO", pasta("CFe/Cancelamento")},
        {"PASTA_CFE_ENVIO", pasta("CFe/Envio")},
        {"PASTA_CFE_PDF", pasta("CFe/PDF")},
        {"PASTA_CFE_SCHEMA", pasta("CFe/Schemas")},
        {"MFE_INPUT", ""},
        {"PATH_SALVAR_CTE", ""},
        // CT-e 4.00 and MDF-e 3.00 in series 1, with the schema packages the set-up installs.
        {"CTE_SERIE", "1"},
        {"VERSAO_CTE", "2"},
        {"PATH_SCHEMA_CTE", pasta("CTe/Schemas")},
        {"PATH_ENVIADAS_CTE", pasta("CTe/enviadas")},
        {"PATH_CCE_CTE", pasta("CTe/CCe")},
        {"PATH_INU_CTE", pasta("CTe/Inutilizacao")},
        {"PATH_EVENTO_CTE", pasta("CTe/Evento")},
        {"PATH_PDF_CTE", pasta("CTe/PDF")},
        {"MDFE_SERIE", "1"},
        {"MDFE_VERSAO", "1"},
        {"MDFE_PATH_SCHEMA", pasta("MDFe/Schemas")},
        {"MDFE_PATH_SALVAR", pasta("MDFe/Xml")},
        {"MDFE_PATH_MDFE", pasta("MDFe/enviadas")},
        {"MDFE_PATH_EVENTO", pasta("MDFe/Evento")},
        {"MDFE_PATH_PDF", pasta("MDFe/PDF")},
    };
    for (int codigo : {1, 2}) {
        const auto r = linha(QStringLiteral("SELECT * FROM VENDAS_PARAMETROS WHERE EMPRESA = :E"),
                             {{QStringLiteral(":E"), codigo}});
        for (const auto& c : casos) {
            // The NFC-e and NF-e folders are kept relative to the program folder (each terminal reads them
            // against its own): the folder they name here is the same.
            const QString guardado = r.value(QString::fromLatin1(c.coluna));
            // A relative column is resolved against the program folder before the comparison, so a
            // stored NFe/Schemas matches the full path in the table. Other columns are compared
            // just as stored.
            const bool relativo = colunaCaminhoDoPrograma(QString::fromLatin1(c.coluna));
            EXPECT_EQ((relativo ? caminhoNoPrograma(guardado, pastaPrograma()) : guardado).toStdString(),
                      c.esperado.toStdString())
                << "empresa " << codigo << " " << c.coluna;
            if (relativo) {
                // Needed besides the comparison above, to show that the stored text is really
                // relative and does not carry the program folder within it.
                EXPECT_FALSE(guardado.contains(pastaPrograma())) << c.coluna;
            }
        }
        // The state is taken from the company's own record: SC for company 1 and SP for company 2.
        EXPECT_EQ(r.value(QStringLiteral("UF")), codigo == 1 ? QStringLiteral("SC") : QStringLiteral("SP"));

        // The rows are joined in CODIGO order into one text, so a missing, extra or swapped row
        // fails a single comparison. The brackets make an empty CFOP_DENTRO visible as [].
        Consulta imp(conexao(), QStringLiteral("SELECT CODIGO, SIGLA, DESCRICAO, CFOP_DENTRO FROM "
                                               "PRODUTO_IMPOSTOS_PADRAO WHERE EMPRESA = :E ORDER BY CODIGO"));
        imp.bind(QStringLiteral(":E"), codigo).executar();
        QStringList linhas;
        while (imp.proximo())
            linhas << QStringLiteral("%1 %2 %3 [%4]")
                          .arg(imp.texto("CODIGO"), imp.texto("SIGLA"), imp.texto("DESCRICAO"),
                               imp.texto("CFOP_DENTRO"));
        EXPECT_EQ(linhas.join(QLatin1Char('|')).toStdString(),
                  "1 T TRIBUTADO []|2 F SUBSTITUIÇÃO TRIBUTARIA []|3 I ISENTO []|4 N NÃO TRIBUTADO []");
    }
}

TEST_F(ConfigPadraoTest, NovaEmpresaRecebeOsPadroesEOsValoresInformadosPrevalecem) {
    Valores v = empresa(QStringLiteral("LOJA"), QStringLiteral("PR"));
    // The column name is given in lower case on purpose: it must still be recognised as CRT, and
    // the 3 must be stored in place of any default.
    v.emplace_back(QStringLiteral("crt"), 3);
    admin::inserirEmpresa(conexao(), 7, v);
    const auto r = linha(QStringLiteral("SELECT * FROM EMPRESA WHERE CODIGO = 7"), {});
    ASSERT_FALSE(r.isEmpty());
    const struct {
        const char* coluna;
        const char* esperado;
    } casos[] = {
        {"CRT", "3"},
        {"CFOP", "5102"},
        {"CST_ICMS", "041"},
        {"CSOSN", "102"},
        {"CFOP_EXTERNO", "6102"},
        {"CST_ENTRADA", "07"},
        {"CST_SAIDA", "07"},
        {"CST_IPI", "53"},
        {"DIFAL_ORIGEM", "0"},
        {"DIFAL_DESTINO", "100"},
        {"ALIQUOTA_SIMPLES", ""},
        {"INFORMAR_GTIN", "S"},
        {"CODIGO_PAIS", "1058"},
        {"ULTIMONSU", "0"},
        {"NFE_SERIE", "1"},
        {"ID_PLANO_VENDA", "2"},
        {"ID_PLANO_TRANSFERENCIA_C", "3"},
        {"ID_PLANO_TRANSFERENCIA_D", "4"},
        {"ID_PLANO_TAXA_CARTAO", "8"},
        {"ID_PLANO_CONTA_DEVOLUCAO", "9"},
        {"ID_PLA_CONTA_FICHA_CLI", "10"},
        {"ID_PLANO_CONTA_RETIRADA", "11"},
        {"ID_PLANO_ABERTURA", "14"},
        {"ID_PLANO_COMPRA", "15"},
        {"ID_PLANO_BOLETO", "16"},
        {"CHECA_ESTOQUE_FISCAL", "S"},
        {"PESQUISA_POR_PARTE", "S"},
        {"BLOQUEAR_PRECO", "S"},
        {"PRAZO_MAXIMO", "1"},
        {"LIMITE_DIARIO", "1"},
        {"OBS_CARNE", "OBRIGADO PELA PREFERÊNCIA!"},
        {"MULTI_IDIOMA", "N"},
        {"MOSTRA_RESUMO_CAIXA", "S"},
        {"USU_CAD", "0"},
        {"CNPJ_REPRESENTANTE", ""},
    };
    for (const auto& c : casos) {
        QString valor = r.value(QString::fromLatin1(c.coluna));
        bool numero = false;
        const double n = valor.toDouble(&numero);
        // Only a number with a decimal point is shortened. Codes such as "041" and "07" also
        // convert to numbers, and without the test for the point they would lose their leading
        // zero and become "41" and "7". QString::number keeps six significant digits, enough for
        // the decimals expected here.
        if (numero && valor.contains(QLatin1Char('.')))
            valor = QString::number(n); // "100.00" → "100"
        EXPECT_EQ(valor.toStdString(), c.esperado) << c.coluna;
    }
    // The founding date was not given, so it takes the current day, stored as a date that reads
    // back in ISO form.
    EXPECT_EQ(r.value("FUNDACAO"), QDate::currentDate().toString(Qt::ISODate));
}

// The NFC-e folders are kept relative to the program folder and fit; a folder kept whole does not.
TEST_F(ConfigPadraoTest, PastaDoProgramaLongaDemaisRecusadaComMensagemQueNomeiaAColuna) {
    // The 90 letters plus "/NFE/Cancelamento", 17 characters, make 107 and so pass the limit of
    // 100 by themselves, however short the test's own program folder is.
    const QString longa = QDir(pastaPrograma()).filePath(QString(90, QLatin1Char('p')));
    try {
        admin::criarParametrosEmpresa(conexao(), 1, longa);
        // Reached only when no error was thrown, which would mean that the path was accepted.
        ADD_FAILURE() << "criou a linha";
    } catch (const Erro& e) {
        EXPECT_TRUE(e.mensagem().contains(QLatin1String("VENDAS_PARAMETROS.PATHCAN_NFE")))
            << e.mensagem().toStdString();
        EXPECT_TRUE(e.mensagem().contains(QLatin1String("100"))) << e.mensagem().toStdString();
    }
    // The refusal must leave no partial row behind, otherwise a later opening would find the row
    // present and create nothing.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM VENDAS_PARAMETROS").toInt(), 0);
}

TEST_F(ConfigPadraoTest, LinhaGlobalCriadaUmaVezComVersao500) {
    // Starts from an empty table, since a row already there would make the first call return
    // false.
    exec(QStringLiteral("DELETE FROM CONFIG"));
    EXPECT_TRUE(admin::criarConfigGlobal(conexao()));
    EXPECT_FALSE(admin::criarConfigGlobal(conexao()));
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CONFIG").toInt(), 1);
    EXPECT_EQ(escalar("SELECT VERSAO FROM CONFIG").toInt(), 500);
}

// The NFC-e takes cUF and cMunFG from the company's codes: the state code follows the state, an empty city
// code comes from the city table (case and accents aside) or from the installed municipality list, which
// then fills the city table of every state for the registers.
TEST_F(ConfigPadraoTest, CodigosIbgeDaEmpresaPeloEstadoEPelaCidade) {
    Valores sp = empresa(QStringLiteral("LOJA SP"), QStringLiteral("SP"));
    // This second CIDADE pair replaces JOINVILLE from the helper. It is written without capitals
    // or accent so that finding 'SÃO PAULO' proves the loose comparison.
    sp.push_back({QStringLiteral("CIDADE"), QStringLiteral("sao paulo")});
    admin::inserirEmpresa(conexao(), 1, sp);
    exec("INSERT INTO CIDADE (CODIGO, DESCRICAO, CODUF, UF) VALUES (3550308, 'SÃO PAULO', 35, 'SP')");
    // The municipality list has not been copied to the program folder yet, so the city code must
    // come from the row just inserted in CIDADE.
    EXPECT_TRUE(admin::preencherCodigosIbge(conexao(), 1, pastaPrograma()));
    EXPECT_EQ(escalar("SELECT ID_UF FROM EMPRESA WHERE CODIGO = 1").toInt(), 35);
    EXPECT_EQ(escalar("SELECT ID_CIDADE FROM EMPRESA WHERE CODIGO = 1").toInt(), 3550308);
    EXPECT_FALSE(admin::preencherCodigosIbge(conexao(), 1, pastaPrograma())) << "nothing more to fill";

    // The state changed by hand: its code follows; the city code stays as it is.
    exec("UPDATE EMPRESA SET UF = 'RJ' WHERE CODIGO = 1");
    // The two codes follow different rules: the state code is rewritten from 35 to 33 although it
    // was already filled, while the city code is filled only when empty.
    EXPECT_TRUE(admin::preencherCodigosIbge(conexao(), 1, pastaPrograma()));
    EXPECT_EQ(escalar("SELECT ID_UF FROM EMPRESA WHERE CODIGO = 1").toInt(), 33);
    EXPECT_EQ(escalar("SELECT ID_CIDADE FROM EMPRESA WHERE CODIGO = 1").toInt(), 3550308);

    // A city the table lacks: the installed list gives it, and every state's cities join the table.
    ASSERT_TRUE(QFile::copy(municipiosIbge(), QDir(pastaPrograma()).filePath("OrtaIBGE.txt")));
    admin::inserirEmpresa(conexao(), 2, empresa(QStringLiteral("LOJA SC"), QStringLiteral("SC")));
    EXPECT_TRUE(admin::preencherCodigosIbge(conexao(), 2, pastaPrograma()));
    EXPECT_EQ(escalar("SELECT ID_UF FROM EMPRESA WHERE CODIGO = 2").toInt(), 42);
    // JOINVILLE is not in the table at this point, so 4209102 can only come from the list. Its
    // first two digits are the state code, 42.
    EXPECT_EQ(escalar("SELECT ID_CIDADE FROM EMPRESA WHERE CODIGO = 2").toInt(), 4209102);
    EXPECT_GT(escalar("SELECT COUNT(*) FROM CIDADE WHERE UF = 'SC'").toInt(), 290);
    EXPECT_EQ(escalar("SELECT COUNT(DISTINCT UF) FROM CIDADE").toInt(), 27) << "every state's cities";
    EXPECT_GT(escalar("SELECT COUNT(*) FROM CIDADE").toInt(), 5500);
    EXPECT_EQ(escalar("SELECT UF || '/' || CODUF FROM CIDADE WHERE CODIGO = 3304557").toString(),
              QStringLiteral("RJ/33"));
    // São Paulo was inserted by hand earlier and is also in the list, so filling the table must
    // skip codes it already has.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CIDADE WHERE CODIGO = 3550308").toInt(), 1)
        << "kept, not doubled";
    EXPECT_EQ(admin::completarCidadesInstaladas(conexao(), pastaPrograma()), 0) << "nothing more to add";
    // Spaces at the ends and repeated between words are ignored, and the state may be in lower
    // case.
    EXPECT_EQ(admin::codigoCidadeIbge(conexao(), QStringLiteral("  Balneário   Camboriú "),
                                      QStringLiteral("sc"), pastaPrograma()),
              4202008);
    // Hostile or unknown names find nothing and write nothing.
    const int antes = escalar("SELECT COUNT(*) FROM CIDADE").toInt();
    // The SQL fragments must be treated as ordinary names: the answer is 0, and the count taken
    // before stays the same. The empty name also gives 0.
    for (const char* nome : {"CIDADE QUE NAO EXISTE", "' OR 1=1 --", "", "JOINVILLE; DROP TABLE CIDADE"})
        EXPECT_EQ(admin::codigoCidadeIbge(conexao(), QString::fromUtf8(nome), "SC", pastaPrograma()), 0)
            << nome;
    // The city exists, but under another state. An unknown state gives 0 and does not fall back to
    // a search by name alone.
    EXPECT_EQ(admin::codigoCidadeIbge(conexao(), "JOINVILLE", "XX", pastaPrograma()), 0);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CIDADE").toInt(), antes);
    QFile::remove(QDir(pastaPrograma()).filePath("OrtaIBGE.txt"));
}

// The two lists are matched by position, so a state and its code must be added or moved together.
TEST(ConfigPadraoRegras, CodigoIbgeDeCadaEstado) {
    const QStringList ufs{"RO", "AC", "AM", "RR", "PA", "AP", "TO", "MA", "PI", "CE", "RN", "PB", "PE", "AL",
                          "SE", "BA", "MG", "ES", "RJ", "SP", "PR", "SC", "RS", "MS", "MT", "GO", "DF"};
    const int codigos[] = {11, 12, 13, 14, 15, 16, 17, 21, 22, 23, 24, 25, 26, 27,
                           28, 29, 31, 32, 33, 35, 41, 42, 43, 50, 51, 52, 53};
    for (qsizetype i = 0; i < ufs.size(); ++i)
        EXPECT_EQ(admin::codigoUfIbge(ufs[i]), codigos[i]) << ufs[i].toStdString();
    // Spaces and case are ignored; an abbreviation outside the list, or an empty one, gives 0.
    EXPECT_EQ(admin::codigoUfIbge(" sp "), 35);
    EXPECT_EQ(admin::codigoUfIbge("EX"), 0);
    EXPECT_EQ(admin::codigoUfIbge(""), 0);
}

// Values below 1000 are taken as seconds and multiplied, and from 1000 on as milliseconds already:
// 999 becomes 999000 but 1000 stays 1000. A null or empty value gives the default unchanged, and
// text is trimmed before it is converted.
TEST(ConfigPadraoRegras, TemposDosServicosEmMilissegundos) {
    const struct {
        QVariant valor;
        int padrao;
        int esperado;
    } casos[] = {
        {1500, 0, 1500},
        {15, 0, 15000},
        {999, 0, 999000},
        {1000, 0, 1000},
        {QVariant(), 5000, 5000},
        {QString(), 5000, 5000},
        {QStringLiteral(" 10 "), 0, 10000},
    };
    for (const auto& c : casos)
        EXPECT_EQ(admin::tempoEmMs(c.valor, c.padrao), c.esperado) << c.valor.toString().toStdString();
}

} // namespace
} // namespace ortaga::test
