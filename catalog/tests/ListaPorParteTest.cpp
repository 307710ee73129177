/*
 * Checks the product list's search by part of a text against a plain statement that reads the
 * company's whole product table. Each comparison fills a filter, asks the plain statement for the
 * expected codes, then asks the list for its rows, pages and count and compares them as text. Spot
 * checks with written-out codes guard the plain statement itself. Further tests follow the stored
 * pieces of text as products change, bound the records a page may read, and run the database
 * upgrade twice to see that it builds indexes and pieces once.
 */
#include "AtualizacaoBanco.h"
#include "CatalogoTeste.h"
#include "ListaProdutos.h"
#include "Versao.h"

#include <gtest/gtest.h>

using namespace ortaga;
using namespace ortaga::catalogo;

namespace {

// The list searched by part of the reference, barcode or description: the rows, their order and the count
// must be those of the whole-table statement the list ran before it read the pieces.
class ListaPorParteTest : public test::CatalogoTest {
protected:
    // The company is created with PESQUISA_POR_PARTE 'S', which makes the list search by part; one
    // test later turns it to 'N' to search from the start. The session must name user and company
    // before a list is built on it.
    void SetUp() override {
        CatalogoTest::SetUp();
        inserirEmpresa(1, "SP", "CRT, PESQUISA_POR_PARTE", "3, 'S'");
        exec("INSERT INTO GRUPO (EMPRESA, CODIGO, DESCRICAO, ATIVO) VALUES (1, 1, 'BEBIDAS', 'S')");
        exec("INSERT INTO GRUPO (EMPRESA, CODIGO, DESCRICAO, ATIVO) VALUES (1, 2, 'LIMPEZA', 'S')");
        sessao.usuario = 1;
        sessao.empresa = 1;
        // A null pointer stands for NULL in the column. The rows are chosen to separate cases: 9
        // is another company's, 8 and 12 are inactive, 7 holds "AGUA" only in its reference, 5
        // repeats the start of 4 in lower case, and 10 has a reference that is a piece of another
        // product's description.
        const struct {
            int codigo;
            const char *descricao, *referencia, *barras, *ativo;
            int grupo, empresa;
        } produtos[] = {
            {1, "AGUA MINERAL", "A1", "7891000000001", "S", 1, 1},
            {2, "SABAO EM PO 50%", "S50%", "7892000000002", "S", 2, 1},
            {3, "BISCOITO O'BRIEN", "R9X", nullptr, "S", 1, 1},
            {4, "AÇÚCAR CRISTAL", "AC_1", "7891000000004", "S", 1, 1},
            {5, "açúcar mascavo", nullptr, nullptr, "S", 1, 1},
            {6, "PRODUTO A_C", "ZZ", nullptr, "S", 2, 1},
            {7, "REFRIGERANTE", "AGUA7", nullptr, "S", 1, 1},
            {8, "LIMPA VIDRO", nullptr, "7891999", "N", 2, 1},
            {9, "AGUA DE OUTRA LOJA", "AGUA", "7891000000009", "S", 1, 2},
            {10, "CAFE", "GUA", nullptr, "S", 2, 1},
            {11, "DETERGENTE NEUTRO 500ML LIMAO", "X500", "5000", "S", 2, 1},
            {12, "ÁGUA DE COCO", "789", nullptr, "N", 1, 1},
        };
        // Each product is inserted with defaults and then updated with bound values, so the quote
        // in O'BRIEN and the accents need no escaping in the SQL.
        for (const auto& p : produtos) {
            inserirProduto(p.codigo);
            exec("UPDATE PRODUTO SET EMPRESA = :E, DESCRICAO = :D, REFERENCIA = :R, CODBARRA = :B, ATIVO = "
                 ":A, "
                 "GRUPO = :G WHERE CODIGO = :C",
                 {{":C", p.codigo},
                  {":E", p.empresa},
                  {":D", QString::fromUtf8(p.descricao)},
                  {":R", p.referencia ? QVariant(QString::fromUtf8(p.referencia)) : QVariant()},
                  {":B", p.barras ? QVariant(QString::fromLatin1(p.barras)) : QVariant()},
                  {":A", p.ativo},
                  {":G", p.grupo}});
        }
    }

    // Joins the codes in the order received, so comparing two texts checks the rows and their
    // order at once. An empty list gives "".
    static std::string junto(const QList<LinhaProduto>& l) {
        QStringList r;
        for (const LinhaProduto& x : l)
            r << QString::number(x.codigo);
        return r.join(' ').toStdString();
    }
    // The statement the list ran for a search by part before the pieces: every product of the company read.
    // `inteiro`: the text compared whole, where the statement cut it to the shorter column's size.
    QStringList comoAntes(const FiltroLista& f, bool inteiro = false) {
        // LIKE treats "%" and "_" as wildcards, so they get a backslash, and so does the backslash
        // itself. A typed "50%" becomes "50\%" and is bound as "%50\%%", which matches only a real
        // percent sign.
        QString escapado;
        for (const QChar c : f.texto) {
            if (c == '\\' || c == '%' || c == '_')
                escapado += '\\';
            escapado += c;
        }
        // The barcode is compared with STARTING WITH, which has no wildcards, and therefore takes
        // the text unescaped in its own parameter. A reference or description may hold the text
        // anywhere; a barcode must begin with it.
        QString sql = "SELECT PRO.CODIGO FROM PRODUTO PRO WHERE PRO.EMPRESA = 1 AND (PRO.REFERENCIA LIKE :P1 "
                      "ESCAPE '\\' OR PRO.CODBARRA STARTING WITH :P2 OR PRO.DESCRICAO LIKE :P1 ESCAPE '\\')";
        // A parameter otherwise takes the size of the column it is compared with. The cast gives
        // it room for a longer text, so a long search text is compared in full.
        if (inteiro)
            sql.replace(":P1", "CAST(:P1 AS VARCHAR(8191))").replace(":P2", "CAST(:P2 AS VARCHAR(8191))");
        if (f.situacao == SituacaoLista::Ativos)
            sql += " AND PRO.ATIVO = 'S'";
        // Group 0 means every group.
        if (f.grupo > 0)
            sql += QString(" AND PRO.GRUPO = %1").arg(f.grupo);
        // Ties on the column were in no defined order: here by code.
        const char* const colunas[] = {"PRO.REFERENCIA", "PRO.CODBARRA", "PRO.DESCRICAO"};
        // The column is picked by its distance from Referencia in the enum, so this array must
        // keep the enum's order: reference, barcode, description. The location is not among them
        // and has its own statement, comoAntesLocalizacao.
        const QString coluna = colunas[int(f.coluna) - int(ColunaLista::Referencia)];
        const QString sentido = f.decrescente ? " DESC" : " ASC";
        // The code follows the direction of the column, so a descending list also shows equal
        // values by descending code. Without a tie-break the expected order would not be fixed and
        // comparisons could fail at random.
        Consulta c(conexao(), sql + " ORDER BY " + coluna + sentido + ", PRO.CODIGO" + sentido);
        c.bind({{":P1", "%" + escapado + "%"}, {":P2", f.texto}}).executar();
        QStringList r;
        while (c.proximo())
            r << c.valor(0).toString();
        return r;
    }
    // 3,000 products, every column with ties: descriptions "MOLHO n" (six each), references (three each),
    // barcodes (two each), locations (about six each).
    void inserirComEmpates() {
        // Codes start at 100, clear of the twelve products from SetUp. The multipliers 7, 13 and
        // 11 share no factor with 500, 1000 and 1500, so the values spread evenly: 3,000 codes
        // over 500 descriptions is six each. Neighbouring codes get distant texts, so code order
        // never passes for text order.
        exec(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 100; BEGIN WHILE (I < 3100) DO BEGIN "
            "INSERT INTO PRODUTO (EMPRESA, CODIGO, DESCRICAO, REFERENCIA, CODBARRA, LOCALIZACAO, GRUPO, "
            "DT_CADASTRO, ULT_COMPRA, ULT_COMPRA_ANTERIOR, PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, "
            "PR_VENDA_ANTERIOR, QTD_ATUAL, QTD_MIN, ALIQ_ICM, ALIQ_PIS, ALIQ_COF) VALUES (1, :I, 'MOLHO ' || "
            "MOD(:I * 7, 500), 'R' || MOD(:I * 13, 1000), '78' || (5000 + MOD(:I * 11, 1500)), 'C' || "
            "MOD(:I, 40) || '-P' || MOD(:I * 5, 12), 1, '2026-01-01', 0, 0, 1, 0, 2, 0, 0, 0, 0, 0, 0, 0); "
            "I = I + 1; END END");
    }
    // The statement the list ran for a search by part of the location: every product of the company read.
    QStringList comoAntesLocalizacao(const FiltroLista& f) {
        // The same escaping as in comoAntes, so that "_" finds only locations with an underscore.
        QString escapado;
        for (const QChar c : f.texto) {
            if (c == '\\' || c == '%' || c == '_')
                escapado += '\\';
            escapado += c;
        }
        // A location is matched anywhere in its text, and a product whose location is NULL never
        // matches.
        QString sql = "SELECT PRO.CODIGO FROM PRODUTO PRO WHERE PRO.EMPRESA = 1 AND PRO.LOCALIZACAO LIKE :P1 "
                      "ESCAPE '\\'";
        if (f.situacao == SituacaoLista::Ativos)
            sql += " AND PRO.ATIVO = 'S'";
        if (f.grupo > 0)
            sql += QString(" AND PRO.GRUPO = %1").arg(f.grupo);
        // Ties on the location were in no defined order: here by code.
        const QString sentido = f.decrescente ? " DESC" : " ASC";
        Consulta c(conexao(), sql + " ORDER BY PRO.LOCALIZACAO" + sentido + ", PRO.CODIGO" + sentido);
        c.bind({{":P1", "%" + escapado + "%"}}).executar();
        QStringList r;
        while (c.proximo())
            r << c.valor(0).toString();
        return r;
    }
    // Records this connection has read so far, in order or by index.
    qint64 registrosLidos() {
        // Adds sequential and indexed reads, so neither a table scan nor a long walk along an
        // index escapes the count. The figure is a running total for the connection; only the
        // difference between two calls says anything.
        return escalar("SELECT COALESCE(SUM(R.MON$RECORD_SEQ_READS + R.MON$RECORD_IDX_READS), 0) FROM "
                       "MON$ATTACHMENTS A JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = A.MON$STAT_ID WHERE "
                       "A.MON$ATTACHMENT_ID = CURRENT_CONNECTION")
            .toLongLong();
    }
    Sessao sessao;
};

TEST_F(ListaPorParteTest, MesmasLinhasOrdemEContagemQueALeituraDeTodos) {
    // One and two letters, runs common and rare, quote, "%" and "_" typed as themselves, accents and case as
    // stored (no folding), reference-only and barcode-only matches, a text longer than any reference.
    const char* const textos[] = {"A",     "AG",  "AGU",   "GUA", "GUA MIN", "'",    "O'B",
                                  "%",     "50%", "_",     "A_C", "Ç",       "ÇÚ",   "AÇÚCAR",
                                  "açú",   "ÁGU", "R9",    "9X",  "S5",      "7891", "78910",
                                  "00000", "500", "X",     "QQQ", " ",       "A ",   "NEUTRO 500ML LIMAO",
                                  "\\",    "789", "AGUA7", "ZZ",  "CAFE 1",  "Z",    "1",
                                  "0%"};
    ListaProdutos lista(conexao(), sessao);
    // Each text runs through 2 situations x 3 columns x 2 directions x 2 groups = 24 filters,
    // since the list may choose another way of reading for each combination.
    for (const char* texto : textos)
        for (const SituacaoLista situacao : {SituacaoLista::Ativos, SituacaoLista::Todos})
            for (const ColunaLista coluna :
                 {ColunaLista::Descricao, ColunaLista::Referencia, ColunaLista::CodigoBarras})
                for (const bool decrescente : {false, true})
                    for (const int grupo : {0, 2}) {
                        FiltroLista f;
                        f.texto = QString::fromUtf8(texto);
                        f.situacao = situacao;
                        f.coluna = coluna;
                        f.decrescente = decrescente;
                        f.grupo = grupo;
                        const QStringList antes = comoAntes(f);
                        // Names the combination in the failure message, as a bare difference
                        // between two code lists would not tell which filter produced it.
                        const QString caso = QString("'%1' situacao %2 coluna %3 decrescente %4 grupo %5")
                                                 .arg(f.texto)
                                                 .arg(int(situacao))
                                                 .arg(int(coluna))
                                                 .arg(decrescente)
                                                 .arg(grupo);
                        EXPECT_EQ(lista.contar(f), antes.size()) << caso.toStdString();
                        EXPECT_EQ(junto(lista.listar(f)), antes.join(' ').toStdString())
                            << caso.toStdString();
                        // Skips one row and takes two. When fewer rows exist, mid() returns what
                        // is left or nothing, and the list must do the same.
                        EXPECT_EQ(junto(lista.listar(f, 1, 2)), antes.mid(1, 2).join(' ').toStdString())
                            << caso.toStdString();
                        const PaginaLista p = lista.pagina(f, 2);
                        EXPECT_EQ(junto(p.linhas), antes.mid(0, 2).join(' ').toStdString())
                            << caso.toStdString();
                        // The total is known only when the page was not filled. Two rows on a page
                        // of two may or may not be all, so the answer is no value, even when
                        // exactly two exist.
                        EXPECT_EQ(p.total, antes.size() < 2 ? std::optional<int>(antes.size()) : std::nullopt)
                            << caso.toStdString();
                    }
    // Spot checks of what the statement above gives, so that it is no blind oracle.
    FiltroLista f;
    f.situacao = SituacaoLista::Todos;
    // Product 12, "ÁGUA DE COCO", is missing because the accent counts; 9 is missing because it is
    // company 2's.
    f.texto = "AGUA";
    EXPECT_EQ(junto(lista.listar(f)), "1 7") << "the description, or only the reference";
    f.texto = "7891";
    EXPECT_EQ(junto(lista.listar(f)), "1 4 8")
        << "barcodes from their start, in the order of the stored text";
    // Product 11 contains "500ML" and "X500" but no "50%", so it would appear here if the percent
    // sign were read as a wildcard.
    f.texto = "50%";
    EXPECT_EQ(junto(lista.listar(f)), "2");
    f.texto = "A_C";
    EXPECT_EQ(junto(lista.listar(f)), "6") << "'_' is no wildcard";
    // Product 4 holds the same letters in capitals and stays out.
    f.texto = "açú";
    EXPECT_EQ(junto(lista.listar(f)), "5") << "case as stored";
    f.texto = "O'B";
    EXPECT_EQ(junto(lista.listar(f)), "3");
    f.texto = "A";
    f.coluna = ColunaLista::Referencia;
    // Products 8 and 12 contain "A" in their descriptions. 8 has no reference and leads; 12
    // follows with "789", as digits sort before letters. 3 and 5 are absent, having no capital "A"
    // in either text.
    EXPECT_EQ(junto(lista.listar(f)), "8 12 1 4 7 10 2 11 6") << "no reference first, then by reference";
    f.decrescente = true;
    // Exactly the ascending result reversed, NULLs included.
    EXPECT_EQ(junto(lista.listar(f)), "6 11 2 10 7 4 1 12 8") << "no reference last";
    f.coluna = ColunaLista::CodigoBarras;
    f.decrescente = false;
    // 6, 7, 10 and 12 have no barcode and come by code. The rest compare as text, not as numbers,
    // so "7891999" falls after the longer "7891000000004".
    EXPECT_EQ(junto(lista.listar(f)), "6 7 10 12 11 1 4 8 2") << "no barcode first, ties by code";
    f.coluna = ColunaLista::Descricao;
    f.decrescente = true;
    // "ÁGUA" comes before "SABAO" when descending, and "AÇÚCAR" before "AGUA": accented letters
    // sort after all the plain ones.
    EXPECT_EQ(junto(lista.listar(f)), "12 2 7 6 8 11 10 4 1");
}

// A text longer than the reference or the barcode is compared whole, never cut to their size: the rows and
// count of the statement that compares it whole, in every order.
TEST_F(ListaPorParteTest, TextoMaisLongoQueAReferenciaComparadoInteiro) {
    // Gives product 2 a reference and a barcode of 20 characters each. Its description has nothing
    // to do with detergent, so it can answer "DETERGENTE NEUTRO 500ML" only if the text is wrongly
    // cut to those 20 characters.
    exec("UPDATE PRODUTO SET CODBARRA = '78912345678901234567', REFERENCIA = 'DETERGENTE NEUTRO 50' WHERE "
         "CODIGO = 2");
    // Here the text fits but its pattern does not: "B%CDEFGHIJKLMNOPQR" has 18 characters, becomes
    // 19 with the escape and 21 with the two wildcards around it, beyond the 20 of a reference.
    exec("UPDATE PRODUTO SET REFERENCIA = 'AB%CDEFGHIJKLMNOPQR' WHERE CODIGO = 6");
    ListaProdutos lista(conexao(), sessao);
    for (const char* texto :
         {"DETERGENTE NEUTRO 500ML", "DETERGENTE NEUTRO 500ML LIMAO", "DETERGENTE NEUTRO 50",
          "789123456789012345678", "78912345678901234567", "B%CDEFGHIJKLMNOPQR"})
        for (const ColunaLista coluna :
             {ColunaLista::Descricao, ColunaLista::Referencia, ColunaLista::CodigoBarras})
            for (const bool decrescente : {false, true}) {
                FiltroLista f;
                f.texto = texto;
                f.coluna = coluna;
                f.decrescente = decrescente;
                // Asks for the whole comparison; with the default, the plain statement would bind
                // its parameters at the columns' sizes.
                const QStringList antes = comoAntes(f, true);
                const std::string caso = QString("'%1' coluna %2 decrescente %3")
                                             .arg(texto)
                                             .arg(int(coluna))
                                             .arg(decrescente)
                                             .toStdString();
                EXPECT_EQ(junto(lista.listar(f)), antes.join(' ').toStdString()) << caso;
                EXPECT_EQ(lista.contar(f), antes.size()) << caso;
                // A page of 200 is larger than the twelve products in the table, so the total must
                // be known in each case.
                const PaginaLista p = lista.pagina(f, 200);
                EXPECT_EQ(p.total, antes.size()) << caso;
            }
    FiltroLista f;
    f.coluna = ColunaLista::Referencia;
    f.texto = "DETERGENTE NEUTRO 500ML";
    EXPECT_EQ(junto(lista.listar(f)), "11") << "not the reference cut to 20 characters";
    EXPECT_EQ(lista.contar(f), 1);
    // At exactly 20 characters the text does match the reference of product 2, and product 11 by
    // its description. The order is by reference: "DETERGENTE NEUTRO 50" before "X500".
    f.texto = "DETERGENTE NEUTRO 50";
    EXPECT_EQ(junto(lista.listar(f)), "2 11");
    // One digit longer than the barcode of product 2; cut to 20 digits it would find that product.
    f.texto = "789123456789012345678";
    EXPECT_EQ(junto(lista.listar(f)), "") << "no barcode is that long";
    f.texto = "78912345678901234567";
    EXPECT_EQ(junto(lista.listar(f)), "2");
    f.texto = "B%CDEFGHIJKLMNOPQR";
    EXPECT_EQ(junto(lista.listar(f)), "6") << "18 characters, one more once escaped";
    // From the start as well: the reference "DETERGENTE NEUTRO 50" does not start with the longer text.
    exec("UPDATE EMPRESA SET PESQUISA_POR_PARTE = 'N'");
    // The same texts now take the search from the start. The answers stay equal because every
    // match here already begins with its text.
    for (const ColunaLista coluna :
         {ColunaLista::Descricao, ColunaLista::Referencia, ColunaLista::CodigoBarras})
        for (const bool decrescente : {false, true}) {
            f.coluna = coluna;
            f.decrescente = decrescente;
            f.texto = "DETERGENTE NEUTRO 500ML";
            EXPECT_EQ(junto(lista.listar(f)), "11") << int(coluna) << decrescente;
            EXPECT_EQ(lista.contar(f), 1) << int(coluna) << decrescente;
            f.texto = "789123456789012345678";
            EXPECT_EQ(junto(lista.listar(f)), "") << int(coluna) << decrescente;
            f.texto = "DETERGENTE NEUTRO 50";
            // By reference "DETERGENTE…" before "X500"; by description and barcode product 11 first.
            const bool onzeAntes = coluna != ColunaLista::Referencia;
            // The two flags cancel out: ascending by description gives "11 2", descending "2 11",
            // and by reference the other way round.
            EXPECT_EQ(junto(lista.listar(f)), onzeAntes != decrescente ? "11 2" : "2 11")
                << int(coluna) << decrescente;
        }
    // No product has this text in its location, so the description of product 11 must not leak
    // into a search by location.
    f.coluna = ColunaLista::Localizacao;
    f.texto = "DETERGENTE NEUTRO 500ML";
    EXPECT_EQ(lista.contar(f), 0);
}

// A text most of 4,200 products hold, in every order (read along the column's index either way, the
// description's along the pieces): the same pages and count as the whole statement.
TEST_F(ListaPorParteTest, TextoComumEmOutraOrdem) {
    // Fills codes 100 to 4299. The multipliers share no factor with 4300, so each new product has
    // its own description, reference and barcode and no ties arise among them; ties have their own
    // test below.
    exec("EXECUTE BLOCK AS DECLARE I INTEGER = 100; BEGIN WHILE (I < 4300) DO BEGIN "
         "INSERT INTO PRODUTO (EMPRESA, CODIGO, DESCRICAO, REFERENCIA, CODBARRA, GRUPO, DT_CADASTRO, "
         "ULT_COMPRA, ULT_COMPRA_ANTERIOR, PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, "
         "QTD_ATUAL, QTD_MIN, ALIQ_ICM, ALIQ_PIS, ALIQ_COF) VALUES (1, :I, 'MOLHO ' || MOD(:I * 7, 4300), "
         "'R' || MOD(:I * 13, 4300), '78' || (5000 + MOD(:I * 11, 4300)), 1 + MOD(:I, 2), '2026-01-01', "
         "0, 0, 1, 0, 2, 0, 0, 0, 0, 0, 0, 0); I = I + 1; END END");
    ListaProdutos lista(conexao(), sessao);
    for (const char* texto : {"O", "OL", "MOLHO 1"})
        for (const ColunaLista coluna :
             {ColunaLista::Descricao, ColunaLista::Referencia, ColunaLista::CodigoBarras})
            for (const bool decrescente : {false, true}) {
                FiltroLista f;
                f.texto = texto;
                f.coluna = coluna;
                f.decrescente = decrescente;
                // Half of the new products, those with an odd code, are in group 2. The group
                // therefore drops about every second match while a page is being gathered, and the
                // page must still come out full.
                f.grupo = 2;
                const QStringList antes = comoAntes(f);
                const std::string caso = QString("'%1' coluna %2 decrescente %3")
                                             .arg(texto)
                                             .arg(int(coluna))
                                             .arg(decrescente)
                                             .toStdString();
                // Guarantees that both pages compared below, rows 0 to 49 and 200 to 249, are
                // full. Otherwise two empty lists could agree and prove nothing.
                ASSERT_GT(antes.size(), 300) << caso;
                EXPECT_EQ(junto(lista.listar(f, 0, 50)), antes.mid(0, 50).join(' ').toStdString()) << caso;
                EXPECT_EQ(junto(lista.listar(f, 200, 50)), antes.mid(200, 50).join(' ').toStdString())
                    << caso;
                EXPECT_EQ(lista.contar(f), antes.size()) << caso;
            }
}

// Descending with ties on every column, texts on both sides of the number of products up to which the list
// sorts them (a few hundred may hold "R1" or "50"; "MOLHO" and "O 1" far more): the same pages, ties by key,
// and count as the whole statement.
TEST_F(ListaPorParteTest, DecrescenteComEmpatesDosDoisLadosDoLimite) {
    inserirComEmpates();
    ListaProdutos lista(conexao(), sessao);
    // The number of matches varies widely: "MOLHO" is in all 3,000 new products, "O 1" in 666 (111
    // numbers below 500 starting with 1, six products each), "R1" in 333 and "R99" in 33 (R99 and
    // R990 to R999, three each).
    for (const char* texto : {"MOLHO", "O 1", "MOLHO 4", "R1", "50", "785", "R99"})
        for (const ColunaLista coluna :
             {ColunaLista::Descricao, ColunaLista::Referencia, ColunaLista::CodigoBarras}) {
            FiltroLista f;
            f.texto = texto;
            f.coluna = coluna;
            f.decrescente = true;
            const QStringList antes = comoAntes(f);
            const std::string caso = QString("'%1' coluna %2").arg(texto).arg(int(coluna)).toStdString();
            ASSERT_GT(antes.size(), 2) << caso;
            EXPECT_EQ(junto(lista.listar(f, 0, 50)), antes.mid(0, 50).join(' ').toStdString()) << caso;
            // For a text with fewer than 201 matches, such as "R99", this page lies past the end
            // and must come back empty.
            EXPECT_EQ(junto(lista.listar(f, 200, 50)), antes.mid(200, 50).join(' ').toStdString()) << caso;
            // Starts seven rows before the end and asks for fifty, so the last page must stop at
            // the seven that exist.
            const int ultima = static_cast<int>(antes.size()) - 7;
            EXPECT_EQ(junto(lista.listar(f, ultima, 50)), antes.mid(ultima).join(' ').toStdString()) << caso;
            const PaginaLista p = lista.pagina(f, 200);
            EXPECT_EQ(junto(p.linhas), antes.mid(0, 200).join(' ').toStdString()) << caso;
            // For more than 200 matches the page is full and carries no total; contar gives the
            // number on its own.
            EXPECT_EQ(p.total, antes.size() < 200 ? std::optional<int>(antes.size()) : std::nullopt) << caso;
            EXPECT_EQ(lista.contar(f), antes.size()) << caso;
        }
    // Spot check of the ties: "MOLHO 499" is held by six products, which come by key, descending.
    FiltroLista f;
    // The numbers end at 499, so no longer description also starts with this text, and the matches
    // are exactly one group of ties.
    f.texto = "MOLHO 499";
    f.decrescente = true;
    const QStringList empatados = comoAntes(f);
    ASSERT_EQ(empatados.size(), 6);
    // Compares the codes as numbers, since as text "900" would rank above "1400". This checks the
    // plain statement's tie order before the list is held to it.
    for (qsizetype i = 1; i < empatados.size(); ++i)
        EXPECT_GT(empatados.at(i - 1).toInt(), empatados.at(i).toInt());
    EXPECT_EQ(junto(lista.listar(f)), empatados.join(' ').toStdString());
    // The same for a group of three equal references, with the direction still descending.
    f.coluna = ColunaLista::Referencia;
    f.texto = "R999";
    EXPECT_EQ(junto(lista.listar(f)), comoAntes(f).join(' ').toStdString());
    EXPECT_EQ(comoAntes(f).size(), 3);
}

// A page of a text every product holds, either way, reads about the page and not every product: the
// statement and the pieces are read along their indexes (the location's along its pieces).
TEST_F(ListaPorParteTest, PaginaDecrescenteLeSoAPagina) {
    inserirComEmpates();
    ListaProdutos lista(conexao(), sessao);
    for (const ColunaLista coluna : {ColunaLista::Descricao, ColunaLista::Referencia,
                                     ColunaLista::CodigoBarras, ColunaLista::Localizacao})
        for (const bool decrescente : {false, true}) {
            FiltroLista f;
            // Each text is held by all 3,000 new products, "-P" through the location and "MOLHO"
            // through the description, so a full read would be plain in the count.
            f.texto = coluna == ColunaLista::Localizacao ? "-P" : "MOLHO";
            f.coluna = coluna;
            f.decrescente = decrescente;
            const std::string caso =
                QString("coluna %1 decrescente %2").arg(int(coluna)).arg(decrescente).toStdString();
            // The first call also works out the counts behind the choice of reading. Repeating it
            // below measures the page alone.
            ASSERT_EQ(lista.listar(f, 0, 50).size(), 50) << caso; // the pieces' counts, once
            const qint64 antes = registrosLidos();
            ASSERT_EQ(lista.listar(f, 0, 50).size(), 50) << caso;
            // Fifty rows may cost fewer than 600 reads, that is under 12 records for each row
            // shown. Reading every product would take at least 3,000.
            EXPECT_LT(registrosLidos() - antes, 600) << caso;
        }
}

// A database from before the descending indexes: the upgrade makes them once.
TEST_F(ListaPorParteTest, AtualizacaoCriaOsIndicesDecrescentesUmaVez) {
    const char* const indices[] = {"DX_PRODUTO_DESCRICAO", "DX_PRODUTO_REFERENCIA", "DX_PRODUTO_CODBARRA",
                                   "DX_PRODUTO_TRIGRAMA_DESCRICAO", "DX_PRODUTO_TRIGRAMA_REF_DESCR"};
    // The indexes are dropped first, to put the database in its earlier state.
    for (const char* i : indices)
        exec(QString("DROP INDEX %1").arg(i));
    // Describes each index as table, type and fields, read from the system tables. Type 1 is a
    // descending index, and a NULL type is shown as 0, ascending. The inner query sorts by field
    // position, so LIST names the fields in key order, which matters as much as their presence.
    const auto criados = [&] {
        QStringList r;
        for (const char* i : indices)
            r << texto("SELECT TABELA || ' ' || TIPO || ' ' || LIST(CAMPO, ',') FROM (SELECT "
                       "TRIM(I.RDB$RELATION_NAME) TABELA, COALESCE(I.RDB$INDEX_TYPE, 0) TIPO, "
                       "TRIM(S.RDB$FIELD_NAME) CAMPO FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S ON "
                       "S.RDB$INDEX_NAME = I.RDB$INDEX_NAME WHERE I.RDB$INDEX_NAME = :N ORDER BY "
                       "S.RDB$FIELD_POSITION) GROUP BY TABELA, TIPO",
                       {{":N", i}});
        return r.join(" / ").toStdString();
    };
    // Five empty descriptions with four separators between them: no index is left.
    EXPECT_EQ(criados(), " /  /  /  / ");
    // The first pass has to create the indexes. The second finds them in place and must succeed
    // without changing them.
    for (int vez = 0; vez < 2; ++vez) {
        // The stored version is set back on each pass, as the first upgrade may have moved it on
        // and the second would then have nothing to do.
        exec("UPDATE CONFIG SET VERSAO = 426140");
        definirVersaoPrograma("4.26.15.0");
        const bool atualizado = atualizarBanco(conexao());
        // Reset before the ASSERT, which leaves the test at once when it fails and would otherwise
        // carry the version override into the tests that follow.
        definirVersaoPrograma(QString());
        ASSERT_TRUE(atualizado) << vez;
        EXPECT_EQ(criados(), "PRODUTO 1 DESCRICAO,CODIGO / PRODUTO 1 REFERENCIA,CODIGO / PRODUTO 1 "
                             "CODBARRA,CODIGO / PRODUTO_TRIGRAMA 1 TRIGRAMA,DESCRICAO,CODIGO / "
                             "PRODUTO_TRIGRAMA_REFERENCIA 1 TRIGRAMA,DESCRICAO,CODIGO")
            << vez;
    }
}

// By part of the location: the same rows, order (ties by code), pages and count as the whole statement, for
// texts typed as themselves ("%", "_", a quote, case and accents as stored, blanks).
TEST_F(ListaPorParteTest, LocalizacaoPorParteComoALeituraDeTodos) {
    // 1 and 7 share a location to give a tie, 2 differs from them only in case, 10 is empty rather
    // than NULL, 12 extends the shared text, and 9 holds it for another company. Product 5 is not
    // given a location here.
    const std::pair<int, const char*> locais[] = {
        {1, "A1-03"},    {2, "a1-03"}, {3, "B2 %"}, {4, "C_1"},     {6, "GÔNDOLA 4"}, {7, "A1-03"},
        {8, "DEPÓSITO"}, {9, "A1-03"}, {10, ""},    {11, "O'B 10"}, {12, "A1-03 X"}};
    for (const auto& [codigo, local] : locais)
        exec("UPDATE PRODUTO SET LOCALIZACAO = :L WHERE CODIGO = :C",
             {{":L", QString::fromUtf8(local)}, {":C", codigo}});
    const char* const textos[] = {"A", "A1",  "A1-", "A1-03", "a1", "1-0", "%",       "B2 %",
                                  "_", "C_1", "'",   "O'B",   "Ô",  "ÔN",  "GÔNDOLA", "gôn",
                                  " ", "03 ", "\\",  "ZZZ",   "0",  "Ó"};
    ListaProdutos lista(conexao(), sessao);
    for (const char* texto : textos)
        for (const SituacaoLista situacao : {SituacaoLista::Ativos, SituacaoLista::Todos})
            for (const bool decrescente : {false, true})
                for (const int grupo : {0, 1}) {
                    FiltroLista f;
                    f.coluna = ColunaLista::Localizacao;
                    f.texto = QString::fromUtf8(texto);
                    f.situacao = situacao;
                    f.decrescente = decrescente;
                    f.grupo = grupo;
                    // Each text is compared under 2 situations x 2 directions x 2 groups = 8
                    // filters, against the statement that reads every product.
                    const QStringList antes = comoAntesLocalizacao(f);
                    const std::string caso = QString("'%1' situacao %2 decrescente %3 grupo %4")
                                                 .arg(f.texto)
                                                 .arg(int(situacao))
                                                 .arg(decrescente)
                                                 .arg(grupo)
                                                 .toStdString();
                    EXPECT_EQ(lista.contar(f), antes.size()) << caso;
                    EXPECT_EQ(junto(lista.listar(f)), antes.join(' ').toStdString()) << caso;
                    EXPECT_EQ(junto(lista.listar(f, 1, 2)), antes.mid(1, 2).join(' ').toStdString()) << caso;
                    // As in the other searches, the total is expected only when fewer than two
                    // rows came back.
                    const PaginaLista p = lista.pagina(f, 2);
                    EXPECT_EQ(junto(p.linhas), antes.mid(0, 2).join(' ').toStdString()) << caso;
                    EXPECT_EQ(p.total, antes.size() < 2 ? std::optional<int>(antes.size()) : std::nullopt)
                        << caso;
                }
    // Spot checks, so that the statement above is no blind oracle.
    FiltroLista f;
    f.coluna = ColunaLista::Localizacao;
    f.situacao = SituacaoLista::Todos;
    f.texto = "A1-03";
    EXPECT_EQ(junto(lista.listar(f)), "1 7 12")
        << "case as stored, ties by code, the other company's left out";
    f.decrescente = true;
    // Descending also turns the tie around: 7 now comes before 1, both at "A1-03".
    EXPECT_EQ(junto(lista.listar(f)), "12 7 1");
    f.texto = "_";
    EXPECT_EQ(junto(lista.listar(f)), "4") << "'_' is no wildcard";
    // "GÔNDOLA 4" is stored in capitals, so lower case finds nothing.
    f.texto = "gôn";
    EXPECT_EQ(junto(lista.listar(f)), "");
    f.texto = "O'B";
    EXPECT_EQ(junto(lista.listar(f)), "11");
    // Product 8's location, "DEPÓSITO", is the beginning of this text. It must not be found
    // through a cut text, and the length must not raise an error.
    f.texto = QString::fromUtf8("DEPÓSITO CENTRAL DOS FUNDOS NO SEGUNDO ANDAR");
    EXPECT_EQ(junto(lista.listar(f)), "") << "longer than any location";
    EXPECT_EQ(lista.contar(f), 0);
}

// Descending and ascending with about six products on each location, pages over the whole list.
TEST_F(ListaPorParteTest, LocalizacaoComEmpatesEmPaginas) {
    inserirComEmpates();
    ListaProdutos lista(conexao(), sessao);
    // From one letter held by all the new products down to "C17-P1", which can match only the
    // codes that leave 17 when divided by 40, 75 at most. For the latter, the page starting at row
    // 200 is empty.
    for (const char* texto : {"C", "-P1", "C1", "C17-P1", "7-P"})
        for (const bool decrescente : {false, true}) {
            FiltroLista f;
            f.coluna = ColunaLista::Localizacao;
            f.texto = texto;
            f.decrescente = decrescente;
            const QStringList antes = comoAntesLocalizacao(f);
            const std::string caso = QString("'%1' decrescente %2").arg(texto).arg(decrescente).toStdString();
            ASSERT_GT(antes.size(), 2) << caso;
            EXPECT_EQ(junto(lista.listar(f, 0, 50)), antes.mid(0, 50).join(' ').toStdString()) << caso;
            EXPECT_EQ(junto(lista.listar(f, 200, 50)), antes.mid(200, 50).join(' ').toStdString()) << caso;
            EXPECT_EQ(lista.contar(f), antes.size()) << caso;
        }
}

// The location's pieces follow each change of its product's location and key, and go with the product.
TEST_F(ListaPorParteTest, PedacosDaLocalizacaoAcompanhamOProduto) {
    ListaProdutos lista(conexao(), sessao);
    FiltroLista f;
    f.coluna = ColunaLista::Localizacao;
    f.situacao = SituacaoLista::Todos;
    // Gives rows and count together, as "3 / 1", because the list obtains them through separate
    // calls that might disagree after a change. The filter is captured by reference, so column and
    // situation stay as set above.
    const auto achados = [&](const char* texto) {
        f.texto = QString::fromUtf8(texto);
        return junto(lista.listar(f)) + " / " + std::to_string(lista.contar(f));
    };
    exec("UPDATE PRODUTO SET LOCALIZACAO = 'K77' WHERE CODIGO = 3");
    EXPECT_EQ(achados("K7"), "3 / 1");
    // The new text must be found and the old one must not: adding pieces without removing the
    // former ones would still find "K77".
    exec("UPDATE PRODUTO SET LOCALIZACAO = 'K78' WHERE CODIGO = 3");
    EXPECT_EQ(achados("K77"), " / 0");
    EXPECT_EQ(achados("K78"), "3 / 1");
    exec("UPDATE PRODUTO SET LOCALIZACAO = 'K70' WHERE CODIGO = 7");
    // "K70" sorts before "K78", so product 7 leads although its code is higher.
    EXPECT_EQ(achados("K7"), "7 3 / 2");
    // The key itself changes, so pieces left under 7 would point to a product that no longer
    // exists.
    exec("UPDATE PRODUTO SET CODIGO = 70 WHERE CODIGO = 7");
    EXPECT_EQ(achados("K7"), "70 3 / 2");
    // A location set to NULL must take its pieces away, as a deletion does.
    exec("UPDATE PRODUTO SET LOCALIZACAO = NULL WHERE CODIGO = 70");
    EXPECT_EQ(achados("K7"), "3 / 1");
    // A change that does not touch the location must leave the pieces as they are, neither lost
    // nor doubled.
    exec("UPDATE PRODUTO SET PR_VENDA = 9 WHERE CODIGO = 3");
    EXPECT_EQ(achados("K7"), "3 / 1");
    exec("DELETE FROM PRODUTO WHERE CODIGO = 3");
    EXPECT_EQ(achados("K7"), " / 0");
    // Looks at the table itself, since pieces without a product might never show in the list. The
    // old key 7 is included.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PRODUTO_TRIGRAMA_LOCALIZACAO WHERE CODIGO IN (3, 7, 70)").toInt(),
              0);
}

// A database from before the location pieces: the upgrade writes those of the products it holds, once.
TEST_F(ListaPorParteTest, AtualizacaoEscreveOsPedacosDasLocalizacoesQueJaExistiam) {
    // The trigger goes first, then the procedure, then the table, because Firebird refuses to drop
    // an object on which another still depends.
    for (const char* s :
         {"DROP TRIGGER PRODUTO_PESQUISA_LOCALIZACAO", "DROP PROCEDURE PRODUTO_TRIGRAMAS_LOCALIZACAO",
          "DROP TABLE PRODUTO_TRIGRAMA_LOCALIZACAO", "ALTER TABLE PRODUTO_TRIGRAMA_CARGA DROP LOCALIZACOES"})
        exec(s);
    // With the trigger gone these updates leave no pieces behind, so only the upgrade can make the
    // two locations searchable.
    exec("UPDATE PRODUTO SET LOCALIZACAO = 'PRATELEIRA QW3' WHERE CODIGO = 10");
    exec("UPDATE PRODUTO SET LOCALIZACAO = 'PRATELEIRA 2' WHERE CODIGO = 4");
    // Keeps the result in a variable so that the version override is reset whatever the upgrade
    // returns.
    const auto atualizar = [&] {
        exec("UPDATE CONFIG SET VERSAO = 426140");
        definirVersaoPrograma("4.26.15.0");
        const bool atualizado = atualizarBanco(conexao());
        definirVersaoPrograma(QString());
        return atualizado;
    };
    const auto pedacos = [&](int codigo) {
        return escalar("SELECT COUNT(*) FROM PRODUTO_TRIGRAMA_LOCALIZACAO WHERE CODIGO = :C",
                       {{":C", codigo}})
            .toInt();
    };
    ASSERT_TRUE(atualizar());
    ListaProdutos lista(conexao(), sessao);
    FiltroLista f;
    f.coluna = ColunaLista::Localizacao;
    f.situacao = SituacaoLista::Todos;
    // Two letters from the middle of "QW3", a match that does not sit at the start of the location
    // or of a word.
    f.texto = "W3";
    EXPECT_EQ(junto(lista.listar(f)), "10");
    f.texto = "PRAT";
    EXPECT_EQ(junto(lista.listar(f)), "4 10");
    // The two locations have 14 and 12 characters. More than 20 pieces for each means more than
    // one piece for a starting character, so the text was split at several lengths and not just
    // stored once.
    EXPECT_GT(pedacos(10), 20);
    EXPECT_GT(pedacos(4), 20);
    // Run again, the upgrade leaves the pieces as they are: the ones taken out stay out.
    exec("DELETE FROM PRODUTO_TRIGRAMA_LOCALIZACAO WHERE CODIGO = 4");
    ASSERT_TRUE(atualizar());
    // Product 4 still has its location, so a second loading would write its pieces again; zero
    // shows that the upgrade did not repeat the work.
    EXPECT_EQ(pedacos(4), 0) << "written once";
    EXPECT_GT(pedacos(10), 20);
}

// The pieces follow each change of a product's reference, description and key, and go with the product.
TEST_F(ListaPorParteTest, PedacosAcompanhamOProduto) {
    ListaProdutos lista(conexao(), sessao);
    FiltroLista f;
    f.situacao = SituacaoLista::Todos;
    // Rows and count in one text, as in the location's test, but here by description, the order
    // used when the filter names no column.
    const auto achados = [&](const char* texto) {
        f.texto = QString::fromUtf8(texto);
        return junto(lista.listar(f)) + " / " + std::to_string(lista.contar(f));
    };
    EXPECT_EQ(achados("R9X"), "3 / 1");
    exec("UPDATE PRODUTO SET REFERENCIA = 'K77' WHERE CODIGO = 3");
    // The old reference must stop matching at once, not just the new one start.
    EXPECT_EQ(achados("R9X"), " / 0");
    EXPECT_EQ(achados("K7"), "3 / 1");
    // Reference-only rows come in the order of the description, which they keep beside them.
    exec("UPDATE PRODUTO SET REFERENCIA = 'K78' WHERE CODIGO = 7");
    EXPECT_EQ(achados("K7"), "3 7 / 2");
    // Only the description changes, yet the result turns from "3 7" to "7 3": the copy of the
    // description kept beside the reference pieces has to be updated too.
    exec("UPDATE PRODUTO SET DESCRICAO = 'ABACATE' WHERE CODIGO = 7");
    EXPECT_EQ(achados("K7"), "7 3 / 2");
    exec("UPDATE PRODUTO SET CODIGO = 70 WHERE CODIGO = 7");
    EXPECT_EQ(achados("K7"), "70 3 / 2");
    // Without a reference, product 70 has nothing left that contains "K7".
    exec("UPDATE PRODUTO SET REFERENCIA = NULL WHERE CODIGO = 70");
    EXPECT_EQ(achados("K7"), "3 / 1");
    exec("DELETE FROM PRODUTO WHERE CODIGO = 3");
    EXPECT_EQ(achados("K7"), " / 0");
    // Counted in the table for the old and the new key, so pieces left behind by the key change or
    // the delete are seen even if the list would skip them.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PRODUTO_TRIGRAMA_REFERENCIA WHERE CODIGO IN (3, 7, 70)").toInt(),
              0);
    // A page that is not full is its own count; a full one is left to the count.
    f.texto = "A";
    const PaginaLista cheia = lista.pagina(f, 3);
    EXPECT_EQ(cheia.linhas.size(), 3);
    EXPECT_EQ(cheia.total, std::nullopt);
    EXPECT_GT(lista.contar(f), 3);
    const PaginaLista sobra = lista.pagina(f, 100);
    // An optional without a value equals no number, so this also proves that the page did bring a
    // total.
    EXPECT_EQ(sobra.total, lista.listar(f).size());
    EXPECT_EQ(sobra.total, lista.contar(f));
}

// A database from before the reference pieces: the upgrade writes those of the products it holds, once.
TEST_F(ListaPorParteTest, AtualizacaoEscreveOsPedacosDasReferenciasQueJaExistiam) {
    // Same order as a dependency demands: trigger, procedure, table. The column dropped from
    // PRODUTO_TRIGRAMA_CARGA goes too, so the database looks as it did before reference pieces
    // existed.
    for (const char* s :
         {"DROP TRIGGER PRODUTO_PESQUISA_REFERENCIA", "DROP PROCEDURE PRODUTO_TRIGRAMAS_REFERENCIA",
          "DROP TABLE PRODUTO_TRIGRAMA_REFERENCIA", "ALTER TABLE PRODUTO_TRIGRAMA_CARGA DROP REFERENCIAS"})
        exec(s);
    // Written while no trigger is there to make pieces, so finding "W3" afterwards depends on the
    // upgrade alone.
    exec("UPDATE PRODUTO SET REFERENCIA = 'QW3' WHERE CODIGO = 10");
    definirVersaoPrograma("4.26.15.0");
    exec("UPDATE CONFIG SET VERSAO = 426140");
    const bool atualizado = atualizarBanco(conexao());
    definirVersaoPrograma(QString());
    ASSERT_TRUE(atualizado);
    ListaProdutos lista(conexao(), sessao);
    FiltroLista f;
    f.situacao = SituacaoLista::Todos;
    f.texto = "W3";
    EXPECT_EQ(junto(lista.listar(f)), "10");
    // Taken after the first upgrade as the measure for the second. A repeated loading that added
    // pieces would raise it, and one that lost them would lower it.
    const int pedacos = escalar("SELECT COUNT(*) FROM PRODUTO_TRIGRAMA_REFERENCIA").toInt();
    EXPECT_GT(pedacos, 0);
    // Sets the stored version back so that the upgrade goes through its steps again over a
    // database that already has the pieces.
    exec("UPDATE CONFIG SET VERSAO = 426140");
    definirVersaoPrograma("4.26.15.0");
    ASSERT_TRUE(atualizarBanco(conexao()));
    definirVersaoPrograma(QString());
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PRODUTO_TRIGRAMA_REFERENCIA").toInt(), pedacos) << "written once";
}

} // namespace
