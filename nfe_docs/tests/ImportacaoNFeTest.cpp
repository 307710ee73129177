/*
 * Imports sales, quotes and returns into NF-e notes on a test database and checks the rows that
 * result in the note, receivable and quote tables. The fixture seeds its documents anew before
 * each test and builds NotasFiscais and ImportacaoNFe on one connection and session. A test takes
 * a note from nova(), hands it to one of the importar methods and then reads the stored state back
 * through itens(), cabecalho() or notas->ler(), because the struct in memory is not what is being
 * verified. Tests steer the importer by updating seeded rows with exec between calls.
 */
#include "ImportacaoNFe.h"
#include "BancoTeste.h"
#include "NotasFiscais.h"

using namespace ortaga;
using namespace ortaga::nfe;

namespace {

// Date of the notes and last day of the listed period. The helpers write 9 December for sales and
// returns and 8 December for quotes, so the seeded documents fall within kDia - 5 to kDia, 5 to 10
// December. Changing this date means changing those literals too, or the list test finds nothing.
const QDate kDia(2026, 12, 10);

// A company in SP with NF-e series 1; customers 10 (SP) and 11 (MG); products 100 and 101; finished sales 1
// (2 x 300.00 of product 100, seller 7, discount 5.00) and 2 (1 x 400.00 of product 101, seller 8), open sale
// 3; finished quotes 20 and 21, open quote 22; a finished sales return 30 and purchase return 40.
class ImportacaoNFeTest : public test::BancoDadosTest {
protected:
    void SetUp() override {
        BancoDadosTest::SetUp();
        // A fatal assertion in the base ends only the base's own SetUp, so its outcome has to be
        // asked for here; without this check the inserts would go on after a failed preparation.
        if (HasFatalFailure())
            return;
        // CRT 3 and the 'N' flags at the end are the starting point of the tests. Those that need
        // another regime, the CFOP taken from the product or a search by part update this row, and
        // the importer follows although it was built before the update.
        exec(
            "INSERT INTO EMPRESA (CODIGO, TIPO, RAZAO, FANTASIA, CNPJ, IE, ENDERECO, BAIRRO, CIDADE, UF, "
            "CEP, "
            "FONE, FUNDACAO, CRT, NFE_SERIE, N_INICIAL_NFE, USAR_NUMERO_INICIAL, PUXA_CFOP_PRODUTO, "
            "PESQUISA_POR_PARTE) VALUES (1, 'JURÍDICA', 'LOJA LTDA', 'LOJA', '11.222.333/0001-81', 'ISENTO', "
            "'RUA A', 'CENTRO', 'SAO PAULO', 'SP', '01001000', '1133334444', CURRENT_DATE, 3, 1, 1500, 'N', "
            "'N', 'N')");
        pessoa(10, "MARIA DA SILVA", "123.456.789-09", "SP");
        // The apostrophe would end a string literal early in SQL put together from text, so this
        // name shows that the search passes names as values. The person serves as customer of sale
        // 2 and quote 21 and as supplier of purchase return 40.
        pessoa(11, "O'BRIEN COMERCIO", "22.333.444/0001-55", "MG");
        exec("INSERT INTO GRUPO (EMPRESA, CODIGO, DESCRICAO, ATIVO) VALUES (1, 1, 'GERAL', 'S')");
        produto(100, "REFRIGERANTE", "7891234567895");
        produto(101, "BISCOITO", "");
        // The item comes to 2 x 300 = 600 and the sale's total to 595 after its discount of 5; the
        // import has to arrive at the same 595 on the note.
        venda(1, "F", "MARIA DA SILVA", 7, "5", "595");
        vendaItem(1, 1, 1, 100, "2", "300");
        venda(2, "F", "O'BRIEN COMERCIO", 8, "0", "400");
        vendaItem(2, 2, 1, 101, "1", "400");
        venda(3, "A", "MARIA DA SILVA", 7, "0", "10");
        vendaItem(3, 3, 1, 100, "1", "10");
        orcamento(20, "F", 10, "MARIA DA SILVA", 7);
        orcamento(21, "F", 11, "O'BRIEN COMERCIO", 8);
        orcamento(22, "A", 10, "MARIA DA SILVA", 7);
        // The quote headers above carry zero totals, so the amounts expected on a note can only
        // come from these item rows.
        exec("INSERT INTO ORCAMENTO_ITEM (CODIGO, FK_ORCAMENTO, ITEM, FK_PRODUTO, QTD, PRECO, TOTAL, "
             "DESCONTO) "
             "VALUES (200, 20, 1, 100, 3, 10, 30, 0)");
        exec("INSERT INTO ORCAMENTO_ITEM (CODIGO, FK_ORCAMENTO, ITEM, FK_PRODUTO, QTD, PRECO, TOTAL, "
             "DESCONTO) "
             "VALUES (210, 21, 1, 101, 2, 7.5, 15, 0)");
        exec("INSERT INTO ORCAMENTO_ITEM (CODIGO, FK_ORCAMENTO, ITEM, FK_PRODUTO, QTD, PRECO, TOTAL, "
             "DESCONTO) "
             "VALUES (220, 22, 1, 101, 1, 7.5, 7.5, 0)");
        exec("INSERT INTO DEVOLUCAO_MASTER (CODIGO, FK_VENDA, FK_CLIENTE, FK_VENDEDOR, FKEMPRESA, DATA, "
             "TOTAL, "
             "SITUACAO) VALUES (30, 1, 10, 7, 1, '2026-12-09', 300, 'F')");
        // Two were sold and one came back. The quantities differ so that a note built from
        // QTD_VENDIDA instead of QTD would be noticed; return 40 does the same with 10 bought and
        // 4 returned.
        exec(
            "INSERT INTO DEVOLUCAO_DETALHE (CODIGO, FK_DEVOLUCAO, ITEM, FK_PRODUTO, QTD_VENDIDA, QTD, PRECO, "
            "TOTAL) VALUES (31, 30, 1, 100, 2, 1, 300, 300)");
        // Purchase number 99 is also the FK_COMPRA of the purchase item that the tax test inserts
        // later, so the two have to stay equal.
        exec("INSERT INTO DEVOLUCA_COMPRA_M (CODIGO, DATA, FK_FORNECEDOR, TOTAL, NUMERO_COMPRA, FK_EMPRESA, "
             "SITUACAO) VALUES (40, '2026-12-09', 11, 20, 99, 1, 'F')");
        exec("INSERT INTO DEVOLUCAO_COMPRA_D (CODIGO, FK_DEVOLUCAO_COMPRA_M, ID_PRODUTO, QTD_COMPRADA, "
             "QTD_DEVOLVIDA, PRECO, TOTAL) VALUES (41, 40, 101, 10, 4, 5, 20)");
        // Company and user are filled in before the two objects below receive the session, and 1
        // is the company that owns the seeded documents.
        sessao.empresa = 1;
        sessao.usuario = 1;
        notas = std::make_unique<NotasFiscais>(conexao(), sessao);
        importacao = std::make_unique<ImportacaoNFe>(conexao(), sessao);
    }
    // Persons are stored as customer and supplier at once (CLI and FORN 'S'), which lets the same
    // person receive a sale and a purchase return. :R is bound once and fills both RAZAO and
    // FANTASIA, so a search finds the same name in either column.
    void pessoa(int codigo, const char* razao, const char* documento, const char* uf) {
        exec(
            "INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO, "
            "CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO, ISENTO, "
            "REGIME_TRIBUTARIO) VALUES (:C, 1, 'FÍSICA', :D, ' ', :R, :R, 'RUA', '1', 'CENTRO', 0, 'CIDADE', "
            ":UF, '80000000', 'S', 'S', 'N', 'N', 'N', 'N', 'S', CURRENT_DATE, '2', 'NORMAL')",
            {{":C", codigo},
             {":D", QString::fromUtf8(documento)},
             {":R", QString::fromUtf8(razao)},
             {":UF", QString::fromLatin1(uf)}});
    }
    // An empty barcode is bound as a null variant of type QString, so the column gets NULL and not
    // an empty text. Price, stock and tax columns are the same for both products; tests that
    // depend on amounts take them from the document items.
    void produto(int codigo, const char* descricao, const char* barras) {
        exec("INSERT INTO PRODUTO (EMPRESA, CODIGO, DESCRICAO, CODBARRA, GRUPO, DT_CADASTRO, ULT_COMPRA, "
             "ULT_COMPRA_ANTERIOR, PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, "
             "QTD_ATUAL, "
             "QTD_MIN, ALIQ_ICM, ALIQ_PIS, ALIQ_COF, CSTICMS, CST_EXTERNO, ALIQ_ICMS_EXTERNO, CFOP, "
             "CFOP_EXTERNO, NCM, UNIDADE) VALUES (1, :C, :D, :B, 1, CURRENT_DATE, 0, 0, 1, 0, 99, 0, 0, 50, "
             "0, "
             "18, 0, 0, '000', '000', 4, 5102, 6102, '22021000', 'UN')",
             {{":C", codigo},
              {":D", QString::fromLatin1(descricao)},
              {":B",
               *barras ? QVariant(QString::fromLatin1(barras)) : QVariant(QMetaType(QMetaType::QString))}});
    }
    // A sale records its customer by name only, with no customer code, so nova() has to choose the
    // recipient before a sale is imported. Amounts arrive as text and are converted by the
    // database, which avoids binary fractions.
    void venda(int codigo, const char* situacao, const char* nome, int vendedor, const char* desconto,
               const char* total) {
        exec("INSERT INTO VENDAS_MASTER (CODIGO, DATA_EMISSAO, FK_VENDEDOR, FKEMPRESA, SITUACAO, DESCONTO, "
             "TOTAL, NOME) VALUES (:C, '2026-12-09', :V, 1, :S, :DE, :T, :N)",
             {{":C", codigo},
              {":V", vendedor},
              {":S", situacao},
              {":DE", desconto},
              {":T", total},
              {":N", QString::fromUtf8(nome)}});
    }
    void vendaItem(int codigo, int venda, int item, int produto, const char* qtd, const char* preco) {
        exec("INSERT INTO VENDAS_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO, QTD, PRECO) VALUES (:C, :V, :I, "
             ":P, :Q, :PR)",
             {{":C", codigo}, {":V", venda}, {":I", item}, {":P", produto}, {":Q", qtd}, {":PR", preco}});
    }
    // Unlike a sale, a quote carries the customer's code as well as the name, and the import uses
    // it to change the note's recipient.
    void orcamento(int codigo, const char* situacao, int cliente, const char* nome, int vendedor) {
        exec("INSERT INTO ORCAMENTO (CODIGO, DATA, FKEMPRESA, FK_CLIENTE, CLIENTE, FKVENDEDOR, SITUACAO, "
             "SUBTOTAL, DESCONTO, TOTAL) VALUES (:C, '2026-12-08', 1, :CL, :N, :V, :S, 0, 0, 0)",
             {{":C", codigo},
              {":CL", cliente},
              {":N", QString::fromUtf8(nome)},
              {":V", vendedor},
              {":S", situacao}});
    }
    // Writes an open receivable whose remaining value equals its full value. FK_NFE is left out,
    // so a test can tell from that column whether an import tied the receivable to a note.
    void receber(int codigo, int venda, const char* valor) {
        exec(
            "INSERT INTO CRECEBER (CODIGO, FKEMPRESA, FK_VENDA, VALOR, VL_RESTANTE, SITUACAO) VALUES (:C, 1, "
            ":V, :VA, :VA, 'A')",
            {{":C", codigo}, {":V", venda}, {":VA", valor}});
    }
    // Makes a stored note that passes recusaNota(): it has a recipient and a CFOP. The note is
    // created, read back, completed and saved, in that order, since criar() gives only the code.
    // The copy returned is passed to the importer; expectations on totals read the note again.
    ortaga::nfe::NotaFiscal nova(int cliente = 10) {
        ortaga::nfe::NotaFiscal n = *notas->ler(notas->criar(QDateTime(kDia, QTime(10, 0))));
        n.cfop = 5102;
        notas->escolherDestinatario(n, *notas->destinatario(cliente));
        notas->gravar(n);
        return n;
    }
    QString texto(const QString& sql, const Parametros& p = {}) { return escalar(sql, p).toString(); }
    // ITEM:product:QTD:PRECO:TOTAL:EVENDA:GERA_ES of the NF-e's items.
    QString itens(int nfe) {
        // The rows are sorted in the inner SELECT because LIST itself promises no order. The casts
        // fix two decimals whatever the columns' scale, and a note without items gives NULL, which
        // texto() turns into the empty string that the refusal tests compare with.
        return texto(
            "SELECT LIST(ITEM || ':' || ID_PRODUTO || ':' || CAST(QTD AS NUMERIC(18,2)) || ':' || "
            "CAST(PRECO AS NUMERIC(18,2)) || ':' || CAST(TOTAL AS NUMERIC(18,2)) || ':' || EVENDA || ':' "
            "|| GERA_ES, ' ') FROM (SELECT * FROM NFE_DETALHE WHERE FKNFE = :N ORDER BY ITEM)",
            {{":N", nfe}});
    }
    // Gives seller|discount|sale|IMPORTOU|FINALIDADE|MOVIMENTO. In SQL one NULL makes a whole
    // concatenation NULL, hence the COALESCE around the columns that may be unset: 0 stands for no
    // seller or sale and a dash for a note without the import mark.
    QString cabecalho(int nfe) {
        return texto("SELECT COALESCE(FK_VENDEDOR, 0) || '|' || CAST(DESCONTO AS NUMERIC(18,2)) || '|' || "
                     "COALESCE(FKVENDA, 0) || '|' || COALESCE(IMPORTOU, '-') || '|' || FINALIDADE || '|' || "
                     "MOVIMENTO FROM NFE_MASTER WHERE CODIGO = :N",
                     {{":N", nfe}});
    }

    // Declared before the two objects that are given it, so it is destroyed after them.
    Sessao sessao;
    std::unique_ptr<NotasFiscais> notas;
    std::unique_ptr<ImportacaoNFe> importacao;
};

// The expected codes are in listed order, higher code first: sales 2 and 1 share a date and come
// as "2 1". Open sale 3 and open quote 22 match the period too but must be absent, since only
// finished documents can be imported.
TEST_F(ImportacaoNFeTest, TheListsShowFinishedDocumentsOfThePeriodByName) {
    const auto codigos = [this](OrigemImportacao o, const char* nome) {
        QStringList r;
        for (const DocumentoImportavel& d :
             importacao->listar(o, {kDia.addDays(-5), kDia, QString::fromUtf8(nome)}))
            r << QString::number(d.codigo);
        return r.join(QLatin1Char(' '));
    };
    // With PESQUISA_POR_PARTE 'N' a name matches from its beginning, so MARIA finds sale 1 and
    // SILVA finds nothing. A typed % is an ordinary character: taken as a wildcard it would list
    // both sales.
    const struct {
        const char* caso;
        OrigemImportacao origem;
        const char* nome;
        const char* esperado;
    } casos[] = {
        {"vendas finalizadas", OrigemImportacao::Venda, "", "2 1"},
        {"venda pelo começo do nome", OrigemImportacao::Venda, "MARIA", "1"},
        {"sobrenome sem busca por parte", OrigemImportacao::Venda, "SILVA", ""},
        {"aspas no nome", OrigemImportacao::Venda, "O'BRIEN", "2"},
        {"curinga digitado", OrigemImportacao::Venda, "%", ""},
        {"orçamentos finalizados", OrigemImportacao::Orcamento, "", "21 20"},
        {"devolução de venda", OrigemImportacao::DevolucaoVenda, "", "30"},
        {"devolução de compra", OrigemImportacao::DevolucaoCompra, "O'BRIEN", "40"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(codigos(c.origem, c.nome), QString::fromLatin1(c.esperado));
    }
    // From here the name may match anywhere, so SILVA finds MARIA DA SILVA. The importer is still
    // the one from SetUp, which shows that the setting is read when listing.
    exec("UPDATE EMPRESA SET PESQUISA_POR_PARTE = 'S'");
    EXPECT_EQ(codigos(OrigemImportacao::Venda, "SILVA"), "1");
    EXPECT_EQ(codigos(OrigemImportacao::Orcamento, "SILVA"), "20");
}

// Both receivables of the sale must point to the note, so LIST gives its code twice. The header
// takes seller 7, discount 5.00 and sale 1 from the sale, and IMPORTOU becomes S.
TEST_F(ImportacaoNFeTest, ASaleTiesItsReceivablesAndLeavesTheRestAsCash) {
    receber(500, 1, "200");
    receber(501, 1, "100");
    ortaga::nfe::NotaFiscal n = nova();
    importacao->importarVendas(n, {1});
    EXPECT_EQ(itens(n.codigo), "1:100:2.00:300.00:600.00:S:N");
    EXPECT_EQ(cabecalho(n.codigo), "7|5.00|1|S|0|S");
    EXPECT_EQ(texto("SELECT LIST(FK_NFE) FROM CRECEBER"), QStringLiteral("%1,%1").arg(n.codigo));
    const ortaga::nfe::NotaFiscal lida = *notas->ler(n.codigo);
    // The sale's discount comes off the total: 600.00 - 5.00, less the 300.00 of receivables.
    EXPECT_EQ(lida.total.toString(2), "595.00");
    EXPECT_EQ(lida.dinheiro.toString(2), "295.00");
    EXPECT_EQ(importacao->vendas(n.codigo), QList<int>{1});
}

// The header fields hold one sale, so the last one imported wins: seller 8, discount 0.00, sale 2.
// The 5.00 of sale 1 is therefore not deducted: 600 + 400 gives 1000.00, and less the receivables
// of 100 and 200 leaves 700.00 in cash. vendas() still names both sources.
TEST_F(ImportacaoNFeTest, TwoSalesAppendTheirItemsKeepBothSourcesAndTheLaterHeader) {
    receber(500, 1, "100");
    receber(502, 2, "200");
    ortaga::nfe::NotaFiscal n = nova();
    importacao->importarVendas(n, {1, 2});
    EXPECT_EQ(itens(n.codigo), "1:100:2.00:300.00:600.00:S:N 2:101:1.00:400.00:400.00:S:N");
    EXPECT_EQ(cabecalho(n.codigo), "8|0.00|2|S|0|S");
    EXPECT_EQ(importacao->vendas(n.codigo), (QList<int>{1, 2}));
    const ortaga::nfe::NotaFiscal lida = *notas->ler(n.codigo);
    EXPECT_EQ(lida.total.toString(2), "1000.00");
    EXPECT_EQ(lida.dinheiro.toString(2), "700.00");
}

// Cash is worked out only when the sale has receivables. Sale 2 has none here, so the 12.34 saved
// beforehand must survive although the note's total becomes 400.
TEST_F(ImportacaoNFeTest, ASaleWithoutReceivablesLeavesTheCashAsItWas) {
    ortaga::nfe::NotaFiscal n = nova();
    n.dinheiro = *Currency::parse(QStringLiteral("12.34"));
    notas->gravar(n);
    importacao->importarVendas(n, {2});
    EXPECT_EQ(notas->ler(n.codigo)->dinheiro.toString(2), "12.34");
}

TEST_F(ImportacaoNFeTest, ASaleInALiveNFeIsRefusedAndNothingChanges) {
    ortaga::nfe::NotaFiscal primeira = nova();
    importacao->importarVendas(primeira, {1});
    ortaga::nfe::NotaFiscal segunda = nova();
    // In the second list sale 2 is free and comes first, yet nothing of it may be written. The
    // sales must therefore be checked as a group before the first one is imported.
    for (const QList<int>& vendas : {QList<int>{1}, QList<int>{2, 1}}) {
        try {
            importacao->importarVendas(segunda, vendas);
            ADD_FAILURE() << "importou";
        } catch (const Erro& e) {
            EXPECT_EQ(e.mensagem(),
                      QStringLiteral("Venda 1 já foi importada na NF-e nº %1!").arg(primeira.numero));
        }
        EXPECT_EQ(itens(segunda.codigo), "");
        EXPECT_EQ(importacao->vendas(segunda.codigo), QList<int>{});
    }
    // Into the same NF-e again, too.
    EXPECT_THROW(importacao->importarVendas(primeira, {1}), Erro);
    EXPECT_EQ(itens(primeira.codigo), "1:100:2.00:300.00:600.00:S:N");
    // An open sale is no source.
    EXPECT_THROW(importacao->importarVendas(segunda, {3}), Erro);
    // Once the first NF-e is cancelled the sale may go into another one.
    exec("UPDATE NFE_MASTER SET SITUACAO = '3' WHERE CODIGO = :N", {{":N", primeira.codigo}});
    // Situation 3 releases the sale: notaComVenda() looks for a note that still holds it and
    // answers 0 when there is none.
    EXPECT_EQ(importacao->notaComVenda(1), 0);
    importacao->importarVendas(segunda, {1});
    EXPECT_EQ(itens(segunda.codigo), "1:100:2.00:300.00:600.00:S:N");
}

TEST_F(ImportacaoNFeTest, AFailingItemKeepsTheEarlierSalesAndNothingOfTheFailingOne) {
    receber(502, 2, "200");
    ortaga::nfe::NotaFiscal n = nova();
    int itensGravados = 0;
    // The hook runs once per item, so the second call belongs to the only item of sale 2. Throwing
    // there proves that each sale is a unit of its own: sale 1 stays imported, while the item,
    // receivable 502 and the source link of sale 2 are undone.
    importacao->aposItem = [&](const ItemNFe&) {
        if (++itensGravados == 2)
            throw Erro(QStringLiteral("falhou"));
    };
    EXPECT_THROW(importacao->importarVendas(n, {1, 2}), Erro);
    EXPECT_EQ(itens(n.codigo), "1:100:2.00:300.00:600.00:S:N");
    EXPECT_EQ(importacao->vendas(n.codigo), QList<int>{1});
    EXPECT_EQ(texto("SELECT COALESCE(FK_NFE, 0) FROM CRECEBER WHERE CODIGO = 502"), "0");
    EXPECT_EQ(importacao->notaComVenda(2), 0);
}

TEST_F(ImportacaoNFeTest, QuotesAppendTheirItemsAndBecomeInvoiced) {
    ortaga::nfe::NotaFiscal n = nova();
    importacao->importarOrcamentos(n, {20, 21});
    EXPECT_EQ(itens(n.codigo), "1:100:3.00:10.00:30.00:S:N 2:101:2.00:7.50:15.00:S:N");
    EXPECT_EQ(texto("SELECT LIST(CODIGO || SITUACAO) FROM (SELECT * FROM ORCAMENTO ORDER BY CODIGO)"),
              "20I,21I,22A");
    const ortaga::nfe::NotaFiscal lida = *notas->ler(n.codigo);
    // The note was made for customer 10; the last quote replaces the recipient with its own
    // customer 11 and the seller with 8.
    EXPECT_EQ(lida.idCliente, 11);
    EXPECT_EQ(cabecalho(n.codigo).section('|', 0, 0), "8");
    // Imported quotes leave the list; an open quote is no source.
    EXPECT_EQ(importacao->listar(OrigemImportacao::Orcamento, {kDia.addDays(-5), kDia, QString()}).size(), 0);
    EXPECT_THROW(importacao->importarOrcamentos(n, {22}), Erro);
    EXPECT_THROW(importacao->importarOrcamentos(n, {20}), Erro);
}

TEST_F(ImportacaoNFeTest, ReturnsMakeReturnNFeInTheirDirection) {
    // A sale return brings goods in (MOVIMENTO E) and a purchase return sends them out (S); both
    // set FINALIDADE 3, where an imported sale leaves 0. No sale is linked and IMPORTOU stays
    // unset. Seller 1 is expected, not the 7 recorded on return 30.
    const struct {
        const char* caso;
        bool venda;
        int devolucao;
        const char* cabecalho;
        const char* itens;
    } casos[] = {
        {"devolução de venda", true, 30, "1|0.00|0|-|3|E", "1:100:1.00:300.00:300.00:S:N"},
        {"devolução de compra", false, 40, "1|0.00|0|-|3|S", "1:101:4.00:5.00:20.00:S:N"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        ortaga::nfe::NotaFiscal n = nova(11);
        // The note is saved with a discount of 3.00 first, because the expected 0.00 would
        // otherwise not show that importing a return clears it.
        n.desconto = *Currency::parse(QStringLiteral("3"));
        notas->gravar(n);
        if (c.venda)
            importacao->importarDevolucaoVenda(n, c.devolucao);
        else
            importacao->importarDevolucaoCompra(n, c.devolucao);
        EXPECT_EQ(cabecalho(n.codigo), c.cabecalho);
        EXPECT_EQ(itens(n.codigo), c.itens);
    }
    ortaga::nfe::NotaFiscal n = nova();
    exec("UPDATE DEVOLUCAO_MASTER SET SITUACAO = 'A'");
    try {
        importacao->importarDevolucaoVenda(n, 30);
        ADD_FAILURE();
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(), "Devolução de Venda não está Fechada ou não existe!");
    }
    // Code 0 matches no return at all and gets the same refusal as one that is not finished.
    try {
        importacao->importarDevolucaoCompra(n, 0);
        ADD_FAILURE();
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(), "Devolução de Compra não está Fechada ou não existe!");
    }
}

// A purchase return goes back with the taxes of the purchase in the returned share (4 of 10), under the
// issuer's regime: the purchase charged ICMS 18 % with ST and IPI 10 %.
TEST_F(ImportacaoNFeTest, APurchaseReturnTakesThePurchasesTaxesInTheReturnedShare) {
    // The figures for all 10 units are a base of 50 with ICMS 9, an ST base of 77 with ST 77 x 18
    // % - 9 = 4.86, and IPI 5. The fixture's return line names no purchase item, so the UPDATE
    // that follows ties it to this one.
    exec("INSERT INTO COMPRA_ITENS (ID, FK_COMPRA, EMPRESA, ITEM, FK_PRODUTO, CFOP, CST_ICM, CSOSN, QTD, "
         "VL_UNITARIO, VL_ITEM, BASE_ICMS, ALIQ_ICMS, VL_ICMS, BASE_ST, ALIQ_ST, VL_ST, BASE_IPI, ALIQ_IPI, "
         "VL_IPI, BASE_PIS, ALIQ_PIS, VL_PIS, BASE_COF, ALIQ_COF, VL_COF, CST_IPI, FRETE1, SEGURO, DESPESA, "
         "DESCONTO) VALUES (500, 99, 1, 1, 101, '5403', :CST, NULL, 10, 5, 50, 50, 18, 9, 77, 18, 4.86, 50, "
         "10, "
         "5, 0, 0, 0, 0, 0, 0, :IPI, 0, 0, 0, 0)",
         {{":CST", QStringLiteral("210")}, {":IPI", QStringLiteral("00")}});
    exec("UPDATE DEVOLUCAO_COMPRA_D SET FK_COMPRA_ITEM = 500 WHERE CODIGO = 41");
    // Four tenths of the purchase give base 20.00, ICMS 3.60, ST base 30.80, ST 1.944 rounded to
    // 1.94 and IPI 2.00, so the total is 20.00 + 1.94 + 2.00 = 23.94; ICMS is not added to it. The
    // regime changes only the codes: CRT 3 keeps CST 210 without CSOSN, CRT 1 gives 000 with 900.
    // IPI code 00 becomes 50 in both.
    const struct {
        int crt;
        const char* itens; // CST|CSOSN|base|rate|ICMS|ST base|ST|CST IPI|IPI base|IPI
        const char* total; // BASEICMS|TOTALICMS|BASE_ICMS_ST|VALOR_ICMS_ST|TOTAL_IPI|TOTAL
    } casos[] = {
        {3, "210|-|20.00|18.00|3.60|30.80|1.94|50|20.00|2.00", "20.00|3.60|30.80|1.94|2.00|23.94"},
        {1, "000|900|20.00|18.00|3.60|30.80|1.94|50|20.00|2.00", "20.00|3.60|30.80|1.94|2.00|23.94"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.crt);
        exec("UPDATE EMPRESA SET CRT = :C", {{":C", c.crt}});
        ortaga::nfe::NotaFiscal n = nova(11);
        importacao->importarDevolucaoCompra(n, 40);
        EXPECT_EQ(texto("SELECT CST || '|' || COALESCE(CSOSN, '-') || '|' || BASE_ICMS || '|' || ALIQ_ICMS "
                        "|| '|' || VALOR_ICMS || '|' || BASE_ICMS_ST || '|' || VALOR_ICMS_ST || '|' || "
                        "CST_IPI || '|' || BASE_IPI || '|' || VALOR_IPI FROM NFE_DETALHE WHERE FKNFE = :N",
                        {{":N", n.codigo}}),
                  c.itens);
        EXPECT_EQ(texto("SELECT BASEICMS || '|' || TOTALICMS || '|' || BASE_ICMS_ST || '|' || VALOR_ICMS_ST "
                        "|| '|' || TOTAL_IPI || '|' || TOTAL FROM NFE_MASTER WHERE CODIGO = :N",
                        {{":N", n.codigo}}),
                  c.total);
    }
}

TEST_F(ImportacaoNFeTest, TheNFeMustHaveARecipientAndANature) {
    ortaga::nfe::NotaFiscal n = *notas->ler(notas->criar(QDateTime(kDia, QTime(10, 0))));
    EXPECT_EQ(importacao->recusaNota(n), "Informe o Cliente/Fornecedor!");
    // recusaNota() judges the struct it is given, so these fields are changed without saving. It
    // answers with the first reason, recipient before nature, and with an empty text when the note
    // can take an import.
    n.idCliente = 10;
    n.cfop = 0;
    EXPECT_EQ(importacao->recusaNota(n), "Informe a Natureza da Operação!");
    // When the CFOP is taken from the product, a note without its own nature is acceptable.
    exec("UPDATE EMPRESA SET PUXA_CFOP_PRODUTO = 'S'");
    EXPECT_EQ(importacao->recusaNota(n), "");
    n.situacao = situacao::Transmitida;
    EXPECT_THROW(importacao->importarVendas(n, {1}), Erro);
}

TEST_F(ImportacaoNFeTest, DeletingTheItemsEmptiesTheNFe) {
    ortaga::nfe::NotaFiscal n = nova();
    importacao->importarOrcamentos(n, {20, 21});
    EXPECT_TRUE(importacao->temItens(n.codigo));
    // The two quotes left items of 30.00 and 15.00. Besides removing the rows, the call has to
    // bring the stored total back to 0.00.
    importacao->excluirItens(n);
    EXPECT_FALSE(importacao->temItens(n.codigo));
    EXPECT_EQ(notas->ler(n.codigo)->total.toString(2), "0.00");
}

} // namespace
