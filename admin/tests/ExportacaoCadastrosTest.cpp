/*
 * Exports one company's registers to cadastros.zip, damages the database or forges an archive, and
 * checks what an import brings back or refuses. The fixture seeds two companies' rows, and
 * produtos() turns the product table into one text, so that before and after are compared with a
 * single equality. Archives come from a real export or from zipCom, which writes entries under
 * whatever names it is given. An import has three outcomes here: true when data came in, false
 * when there was nothing to import, and an Erro when the archive or a row is refused. The refusal
 * tests compare the database with its earlier state, since a refused import must leave nothing
 * behind.
 */
#include "ExportacaoCadastros.h"
#include "CatalogoTeste.h"
#include "Erro.h"
#include "ZipTeste.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <zip.h>

namespace ortaga::test {
namespace {

using namespace ortaga::admin;

// Seeds groups of two companies, units, a brand and three products. The tests work as company 1,
// or as company 99, which owns none of these rows.
class ExportacaoCadastrosTest : public CatalogoTest {
protected:
    void SetUp() override {
        // The statements below write to the database the base fixture prepares, so its SetUp has
        // to come first.
        CatalogoTest::SetUp();
        // UPDATE OR INSERT with MATCHING overwrites a row that already has the code instead of
        // failing on the duplicate, so the descriptions the tests compare are known whatever the
        // table held before.
        exec("UPDATE OR INSERT INTO GRUPO (CODIGO, EMPRESA, DESCRICAO, ATIVO) VALUES (1, 1, 'DIVERSOS', 'S') "
             "MATCHING (CODIGO)");
        // Group 5 belongs to company 2. An import for company 1 must leave it alone, which the
        // first test checks by its description.
        exec(
            "UPDATE OR INSERT INTO GRUPO (CODIGO, EMPRESA, DESCRICAO, ATIVO) VALUES (5, 2, 'DA FILIAL', 'S') "
            "MATCHING (CODIGO)");
        exec("UPDATE OR INSERT INTO UNIDADE (CODIGO, DESCRICAO) VALUES ('UN', 'UNIDADE') MATCHING (CODIGO)");
        exec("UPDATE OR INSERT INTO UNIDADE (CODIGO, DESCRICAO) VALUES ('KG', 'QUILO') MATCHING (CODIGO)");
        // The doubled quotes are SQL escaping: the stored name is MARCA 'X', with single quotes
        // around the X.
        exec("UPDATE OR INSERT INTO MARCA (CODIGO, DESCRICAO, ATIVO) VALUES (3, 'MARCA ''X''', 'S') MATCHING "
             "(CODIGO)");
        // Product 10 carries the values a careless round trip would lose: a stock with three
        // decimals, a unit other than UN, a brand and a food type.
        inserirProduto(10, "UNIDADE, QTD_ATUAL, FK_MARCA, TIPO_ALIMENTO", "'KG', 2.125, 3, 'B'");
        inserirProduto(11, "COMPOSICAO", "'S'");
        inserirProduto(12);
        // Product 11 is composed of 2 of product 10, so both products must exist before this row.
        exec("INSERT INTO PRODUTO_COMPOSICAO (FK_PRODUTO, ID_PRODUTO, QUANTIDADE, PRECO) VALUES (11, 10, 2, "
             "1.5)");
    }
    // Gives one text for the whole product table, for example 10:PRODUTO 10:KG:2.125000:3 for the
    // first row, with a bar between rows. The inner ORDER BY keeps the rows in code order.
    // COALESCE is needed because a null in a concatenation makes the whole row null and LIST skips
    // nulls, so a product without a brand would vanish from the comparison.
    QString produtos() {
        return escalar(
                   "SELECT LIST(CODIGO || ':' || DESCRICAO || ':' || UNIDADE || ':' || QTD_ATUAL || ':' || "
                   "COALESCE(FK_MARCA, 0), '|') FROM (SELECT * FROM PRODUTO ORDER BY CODIGO)")
            .toString();
    }
};

// The archive of one company's registers brings them back as they were: products (with a stock of three
// decimals and a quote in a brand's name), compositions, units (the "UN" row kept, never doubled); the other
// company's group stays.
TEST_F(ExportacaoCadastrosTest, ArquivoDevolveOsCadastrosDaEmpresa) {
    // The slash in the document is kept, so the archive lands two folders deep, in 0001-81 inside
    // 11.222.333. The parent steps of ../../etc are dropped, which keeps the result below the
    // export folder.
    const QString pasta = pastaExportacao(pastaPrograma(), "11.222.333/0001-81");
    EXPECT_EQ(pasta, pastaPrograma() + "/exportação/11.222.333/0001-81");
    EXPECT_EQ(pastaExportacao(pastaPrograma(), "../../etc"), pastaPrograma() + "/exportação/etc");
    std::vector<int> valores;
    // The callback gets a percentage and a text; the text is ignored here. The last percentage
    // reported must be 100.
    const QString arquivo = ExportacaoCadastros(conexao(), 1).exportar(pasta, [&](int v, const QString&) {
        valores.push_back(v);
    });
    ASSERT_EQ(arquivo, pasta + "/cadastros.zip");
    EXPECT_EQ(valores.back(), 100);
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files), QStringList{"cadastros.zip"}) << "nada além do arquivo";
    // Taken before the damage below, as the state the import has to restore.
    const QString antes = produtos();

    // Four kinds of damage for the import to repair: a lost composition, a lost product, a changed
    // row and a lost brand.
    exec("DELETE FROM PRODUTO_COMPOSICAO");
    exec("DELETE FROM PRODUTO WHERE CODIGO = 12");
    exec("UPDATE PRODUTO SET DESCRICAO = 'MUDOU' WHERE CODIGO = 10");
    exec("DELETE FROM MARCA");
    ASSERT_TRUE(ExportacaoCadastros(conexao(), 1).importar(arquivo));
    EXPECT_EQ(produtos(), antes);
    // Two empty texts would also be equal, so this pins real content: the stock 2.125 comes out as
    // 2.125000 and the brand is 3.
    EXPECT_TRUE(antes.contains("10:PRODUTO 10:KG:2.125000:3")) << antes.toStdString();
    EXPECT_EQ(
        escalar("SELECT QUANTIDADE FROM PRODUTO_COMPOSICAO WHERE FK_PRODUTO = 11").toString().toDouble(), 2);
    EXPECT_EQ(escalar("SELECT DESCRICAO FROM MARCA WHERE CODIGO = 3").toString(), "MARCA 'X'");
    EXPECT_EQ(escalar("SELECT TIPO_ALIMENTO FROM PRODUTO WHERE CODIGO = 10").toString(), "B")
        << "the bar item stays the bar's";
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM UNIDADE WHERE TRIM(CODIGO) = 'UN'").toInt(), 1);
    EXPECT_EQ(escalar("SELECT DESCRICAO FROM GRUPO WHERE CODIGO = 5").toString(), "DA FILIAL");
}

// Writes cadastros.zip in the folder with the given entries and returns its path. Names go in
// unchanged, so a test can forge one such as ../grupos.json. An earlier archive in the same folder
// is replaced, so a path returned before then leads to the new content.
QString zipCom(const QString& pasta, const std::vector<std::pair<const char*, QByteArray>>& entradas) {
    QDir().mkpath(pasta);
    const QString arquivo = pasta + "/cadastros.zip";
    QFile::remove(arquivo);
    int erro = 0;
    zip_t* z = zip_open(QFile::encodeName(arquivo).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    for (const auto& [nome, conteudo] : entradas) {
        auto* copia = new QByteArray(conteudo); // freed with the process: the test's archive is tiny
        // libzip keeps the pointer and reads the bytes later, when zip_close writes the archive,
        // so they must outlive this loop. The last argument of zip_source_buffer, 0, tells libzip
        // not to free them.
        zip_file_add(z, nome, zip_source_buffer(z, copia->constData(), zip_uint64_t(copia->size()), 0), 0);
    }
    zip_close(z);
    return arquivo;
}

// An archive with an entry outside its root is refused as a whole; one with the groups only imports nothing;
// one whose rows the database refuses changes nothing.
TEST_F(ExportacaoCadastrosTest, ArquivosRecusadosNaoMudamNada) {
    const QString antes = produtos();
    // The row follows the order of the columns: EMPRESA 9, CODIGO 1, DESCRICAO NOVO. Writing it
    // over group 1 would replace DIVERSOS, so finding DIVERSOS afterwards shows the row did not
    // get in.
    const QByteArray grupos =
        R"({"tabela":"GRUPO","colunas":[{"nome":"EMPRESA","tipo":"inteiro"},{"nome":"CODIGO","tipo":"inteiro"},)"
        R"({"nome":"DESCRICAO","tipo":"texto"},{"nome":"ATIVO","tipo":"texto"}],"linhas":[[9,1,"NOVO","S"]]})";
    const QString pasta = pastaPrograma() + "/hostil";
    try {
        // The content is the same as in the groups-only archive below, which is not refused, so
        // the entry's name alone causes this error.
        ExportacaoCadastros(conexao(), 1).importar(zipCom(pasta, {{"../grupos.json", grupos}}));
        ADD_FAILURE() << "entrada fora da pasta aceita";
    } catch (const Erro& e) {
        EXPECT_TRUE(e.mensagem().contains("fora da pasta")) << e.mensagem().toStdString();
    }
    // With groups but no products entry the answer is false, not an exception.
    EXPECT_FALSE(ExportacaoCadastros(conexao(), 1).importar(zipCom(pasta, {{"grupos.json", grupos}})));
    EXPECT_EQ(escalar("SELECT DESCRICAO FROM GRUPO WHERE CODIGO = 1").toString(), "DIVERSOS");

    // Product 77 comes with a null description. The groups entry travels in the same archive, so
    // the check on group 1 below covers the other table as well.
    const QByteArray produtoRuim =
        R"({"tabela":"PRODUTO","colunas":[{"nome":"CODIGO","tipo":"inteiro"},{"nome":"DESCRICAO","tipo":"texto"}],)"
        R"("linhas":[[77,null]]})";
    EXPECT_THROW(ExportacaoCadastros(conexao(), 1)
                     .importar(zipCom(pasta, {{"grupos.json", grupos}, {"produtos.json", produtoRuim}})),
                 Erro);
    EXPECT_EQ(produtos(), antes);
    EXPECT_EQ(escalar("SELECT DESCRICAO FROM GRUPO WHERE CODIGO = 1").toString(), "DIVERSOS");
    // A path with no file behind it is an error, unlike an archive with nothing to import, which
    // returns false.
    EXPECT_THROW(ExportacaoCadastros(conexao(), 1).importar(pasta + "/nao-existe.zip"), Erro);
}

// A few kilobytes of zip can claim gigabytes: entries that are none of the tables are not read at all, and a
// table's entry or the tables together larger than the limits are refused by what they declare, with the
// reason and nothing changed.
TEST_F(ExportacaoCadastrosTest, ArquivoQueDeclaraGigabytesRecusadoComMensagem) {
    const QString antes = produtos();
    const QString pasta = pastaPrograma() + "/bomba";
    // Six entries of five bytes each, made to declare 512 MB apiece, 3 GB together. That is far
    // above both limits, yet the import answers false instead of refusing, because names that are
    // no table do not count towards them.
    std::vector<std::pair<const char*, QByteArray>> lixo;
    const char* nomes[] = {"a.bin", "b.bin", "c.bin", "d.bin", "e.bin", "f.bin"};
    for (const char* n : nomes)
        lixo.emplace_back(n, "zeros");
    QString arquivo = zipCom(pasta, lixo);
    // The size is changed in the finished archive, so zipCom must run first: libzip records the
    // real size when it writes.
    for (const char* n : nomes)
        declararTamanho(arquivo, n, 512u << 20);
    EXPECT_FALSE(ExportacaoCadastros(conexao(), 1).importar(arquivo));

    // In the first case one entry of 300 MB passes the 256 MB allowed for an entry. In the second
    // each entry has 200 MB, which is allowed, but the sum goes 200, 400, 600 and passes 512 MB at
    // the third.
    struct Caso {
        std::vector<std::pair<const char*, quint32>> declarados;
        const char* mensagem;
    } casos[] = {
        {{{"grupos.json", 10}, {"produtos.json", 300u << 20}},
         "O arquivo cadastros.zip foi recusado: a entrada \"produtos.json\" tem 300 MB descompactada, acima "
         "do "
         "limite de 256 MB."},
        {{{"grupos.json", 200u << 20}, {"marcas.json", 200u << 20}, {"produtos.json", 200u << 20}},
         "O arquivo cadastros.zip foi recusado: o conteúdo descompactado passa de 512 MB, o limite."},
    };
    for (const Caso& c : casos) {
        std::vector<std::pair<const char*, QByteArray>> entradas;
        for (const auto& [nome, tamanho] : c.declarados)
            entradas.emplace_back(nome, "{}");
        arquivo = zipCom(pasta, entradas);
        // A size of 10 or less is not forged: grupos.json in the first case keeps its real two
        // bytes, so the products entry is the one refused.
        for (const auto& [nome, tamanho] : c.declarados)
            if (tamanho > 10)
                declararTamanho(arquivo, nome, tamanho);
        try {
            ExportacaoCadastros(conexao(), 1).importar(arquivo);
            ADD_FAILURE() << c.mensagem;
        } catch (const Erro& e) {
            // The whole message is compared, so the entry's name, its size and the limit are all
            // part of what must stay.
            EXPECT_EQ(e.mensagem().toStdString(), c.mensagem);
        }
    }
    EXPECT_EQ(produtos(), antes);
    EXPECT_EQ(escalar("SELECT DESCRICAO FROM GRUPO WHERE CODIGO = 1").toString(), "DIVERSOS");
}

// A refused row is said in Portuguese naming its file and row, and a text cut short or out of shape names the
// byte it goes wrong at; the rows before it are not kept.
TEST_F(ExportacaoCadastrosTest, LinhaRecusadaDizArquivoELinhaENadaFica) {
    const QString antes = produtos();
    // The columns and a row of this program's own export, changed case by case.
    const QString exportado = ExportacaoCadastros(conexao(), 1).exportar(pastaPrograma() + "/modelo");
    int erro = 0;
    zip_t* z = zip_open(QFile::encodeName(exportado).constData(), ZIP_RDONLY, &erro);
    ASSERT_TRUE(z);
    zip_stat_t st;
    // The uncompressed size from the entry's header sizes the buffer below.
    ASSERT_EQ(zip_stat(z, "produtos.json", 0, &st), 0);
    QByteArray json(qsizetype(st.size), Qt::Uninitialized);
    zip_file_t* f = zip_fopen(z, "produtos.json", 0);
    // The buffer starts uninitialized, so a short read would leave garbage at its end. Hence the
    // check that every byte arrived.
    ASSERT_EQ(zip_fread(f, json.data(), st.size), zip_int64_t(st.size));
    zip_fclose(f);
    // Closes the archive without writing to it, as it was opened just for reading.
    zip_discard(z);
    const QJsonObject modelo = QJsonDocument::fromJson(json).object();
    const QJsonArray cols = modelo.value("colunas").toArray();
    // Rows are plain lists whose values follow the order of the columns, so a value is reached
    // through its column's position. An unknown name is recorded as a failure and yields 0,
    // because a lambda that returns a value cannot use a fatal assertion.
    const auto indice = [&](const char* nome) {
        for (int i = 0; i < cols.size(); ++i)
            if (cols[i].toObject().value("nome").toString() == nome)
                return i;
        ADD_FAILURE() << nome;
        return 0;
    };
    // Copies the first exported row and replaces its code and description. The other columns keep
    // values the import accepts, so a refusal comes from what the case changed.
    const auto linha = [&](int codigo, const QJsonValue& descricao = "A") {
        QJsonArray l = modelo.value("linhas").toArray().at(0).toArray();
        l[indice("CODIGO")] = codigo;
        l[indice("DESCRICAO")] = descricao;
        return QJsonDocument(l).toJson(QJsonDocument::Compact);
    };
    // The text stops after the comma on purpose: each case appends its own rows. The columns go
    // first because the import refuses rows that come before them.
    const QByteArray colunas = R"({"colunas":)" + QJsonDocument(cols).toJson(QJsonDocument::Compact) + ",";
    const QByteArray naoLista = colunas + R"("linhas":[)" + linha(70) + R"(,{"a":1}]})";
    // The second row is cut after 40 bytes, so the text ends inside it. The byte named in the
    // message is then the length of the whole text.
    const QByteArray cortado = colunas + R"("linhas":[)" + linha(70) + "," + linha(71).left(40);
    // Rows are counted from 1 and bytes from 0: in the case with rows before columns, byte 10 is
    // the bracket that opens the list of rows. Descriptions are measured in characters, so 101
    // accented letters are reported as 101 although they take 202 bytes in UTF-8. The message
    // quotes the first 30 characters and an ellipsis.
    const struct {
        const char* caso;
        QByteArray produtos;
        QString mensagem;
    } casos[] = {
        {"código repetido", colunas + R"("linhas":[)" + linha(70) + "," + linha(70) + "]}",
         "Dados não foram importados: a linha 2 de produtos.json foi recusada (o código já está em outra "
         "linha). Nada foi alterado."},
        {"cortado no meio de uma linha", cortado,
         QStringLiteral(
             "Arquivo cadastros.zip inválido: produtos.json não pode ser lido (o texto acaba antes "
             "do fim, no byte %1).")
             .arg(cortado.size())},
        {"linhas antes das colunas", R"({"linhas":[[70,"A"]],"colunas":[]})",
         "Arquivo cadastros.zip inválido: produtos.json não pode ser lido (as linhas vêm antes das colunas, "
         "no "
         "byte 10)."},
        {"descrição de 5.000 caracteres",
         colunas + R"("linhas":[)" + linha(70) + "," + linha(71, QString(5000, 'D')) + "]}",
         "Dados não foram importados: a linha 2 de produtos.json (código 71, "
         "\"DDDDDDDDDDDDDDDDDDDDDDDDDDDDDD…\") "
         "foi recusada (DESCRICAO tem 5000 caracteres; a coluna aceita até 100). Nada foi alterado."},
        {"descrição de 101 letras acentuadas",
         colunas + R"("linhas":[)" + linha(70, QString(101, QChar(0xC7))) + "]}",
         QStringLiteral(
             "Dados não foram importados: a linha 1 de produtos.json (código 70, \"%1…\") foi recusada "
             "(DESCRICAO tem 101 caracteres; a coluna aceita até 100). Nada foi alterado.")
             .arg(QString(30, QChar(0xC7)))},
        {"linha que não é lista", naoLista,
         QStringLiteral(
             "Arquivo cadastros.zip inválido: produtos.json não pode ser lido (a linha 2 não é uma "
             "lista, no byte %1).")
             .arg(naoLista.indexOf("{\"a\""))},
    };
    // This groups entry has no EMPRESA column, and the import reports it as an empty value in that
    // column. The products entry beside it is the untouched export, so the groups are what fails.
    const QByteArray semEmpresa = R"({"colunas":[{"nome":"CODIGO","tipo":"inteiro"},{"nome":"DESCRICAO",)"
                                  R"("tipo":"texto"}],"linhas":[[9,"NOVO"]]})";
    try {
        ExportacaoCadastros(conexao(), 1)
            .importar(
                zipCom(pastaPrograma() + "/grupos", {{"grupos.json", semEmpresa}, {"produtos.json", json}}));
        ADD_FAILURE() << "grupo sem empresa";
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem().toStdString(),
                  "Dados não foram importados: a linha 1 de grupos.json foi recusada (a "
                  "coluna EMPRESA não aceita o valor vazio). Nada foi alterado.");
    }
    const QString pasta = pastaPrograma() + "/recusada";
    // In several cases row 1, product 70, is valid and row 2 is not. Comparing the products after
    // each case shows that the valid row was not kept either.
    for (const auto& c : casos) {
        try {
            ExportacaoCadastros(conexao(), 1).importar(zipCom(pasta, {{"produtos.json", c.produtos}}));
            ADD_FAILURE() << c.caso;
        } catch (const Erro& e) {
            EXPECT_EQ(e.mensagem().toStdString(), c.mensagem.toStdString()) << c.caso;
        }
        EXPECT_EQ(produtos().toStdString(), antes.toStdString()) << c.caso;
    }
    // A description as long as its column, accents and all, comes in whole.
    const QString cem(100, QChar(0xC7));
    // The boundary case: 100 characters fit the column of 100 although they take 200 bytes in
    // UTF-8. The archive holds just the products and still imports, while one with just the groups
    // returns false.
    ASSERT_TRUE(
        ExportacaoCadastros(conexao(), 1)
            .importar(zipCom(pasta, {{"produtos.json", colunas + R"("linhas":[)" + linha(70, cem) + "]}"}})));
    EXPECT_EQ(escalar("SELECT DESCRICAO FROM PRODUTO WHERE CODIGO = 70").toString(), cem);
}

// An export with no rows to write returns an empty path. Both exports go to the same folder, so
// the last check also shows that the second one leaves no archive from the first behind.
TEST_F(ExportacaoCadastrosTest, EmpresaSemCadastrosNaoGravaArquivo) {
    const QString pasta = pastaPrograma() + "/vazia";
    // Brands, payment methods and units belong to every company: they alone make an archive.
    EXPECT_FALSE(ExportacaoCadastros(conexao(), 99).exportar(pasta).isEmpty());
    // With the shared tables emptied, nothing is left that company 99 could export.
    exec("DELETE FROM MARCA");
    exec("DELETE FROM FORMA_PAGAMENTO");
    exec("DELETE FROM UNIDADE");
    EXPECT_TRUE(ExportacaoCadastros(conexao(), 99).exportar(pasta).isEmpty());
    EXPECT_FALSE(QFile::exists(pasta + "/cadastros.zip"));
}

// A new shop with no groups nor products yet: the archive still holds every table, the empty ones as empty
// lists, and the same program takes it back.
TEST_F(ExportacaoCadastrosTest, LojaSemProdutosExportaEImporta) {
    const QString pasta = pastaPrograma() + "/nova";
    const QString arquivo = ExportacaoCadastros(conexao(), 99).exportar(pasta);
    ASSERT_FALSE(arquivo.isEmpty());
    int erro = 0;
    zip_t* z = zip_open(QFile::encodeName(arquivo).constData(), ZIP_RDONLY, &erro);
    ASSERT_NE(z, nullptr);
    QStringList nomes;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i)
        nomes << QString::fromUtf8(zip_get_name(z, zip_uint64_t(i), 0));
    zip_discard(z);
    // The comparison covers the order too: groups, brands and units come before the products that
    // refer to them, and products before their compositions.
    EXPECT_EQ(nomes, (QStringList{"grupos.json", "marcas.json", "forma_pagamento.json", "unidades.json",
                                  "produtos.json", "produto_composicao.json", "produto_grade.json"}));

    const QString marcas = escalar("SELECT LIST(CODIGO) FROM MARCA").toString();
    // This returns true although there is no product to bring in: produtos.json is present with an
    // empty list, unlike the groups-only archive, where the entry is absent.
    EXPECT_TRUE(ExportacaoCadastros(conexao(), 99).importar(arquivo));
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PRODUTO WHERE EMPRESA = 99").toInt(), 0);
    EXPECT_EQ(escalar("SELECT LIST(CODIGO) FROM MARCA").toString(), marcas);
    // Two bars separate three products, the ones numbered 10, 11 and 12 that the fixture created.
    EXPECT_EQ(produtos().count('|'), 2) << "os produtos da outra empresa ficam";
}

} // namespace
} // namespace ortaga::test
