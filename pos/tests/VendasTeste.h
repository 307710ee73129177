/*
 * Gives the sale tests a seeded database: one company, two users, four products and a kit, with
 * helpers that insert sales and lines and read single columns back as text. A separate receipt
 * source answers from NFCE_MASTER over the same connection, so sales code can be run without the
 * fiscal side. The base fixture sets up first, because the seeding writes through what it
 * prepares. The receipt table is not part of the set-up: a test that reads receipts calls
 * criarNFCe beforehand.
 */
#pragma once

#include "CatalogoTeste.h"
#include "Vendas.h"

namespace ortaga::test {

// The sales' receipts as the fiscal side hands them, read from the NFCE_MASTER a test makes (criarNFCe).
class RecibosDoTeste : public pos::RecibosVenda {
public:
    explicit RecibosDoTeste(Conexao& conexao) : m_conexao(conexao) {}
    QList<pos::ReciboVenda> recibos(int venda) override {
        Consulta c(m_conexao, QStringLiteral("SELECT NUMERO, SITUACAO FROM NFCE_MASTER WHERE FK_VENDA = :V "
                                             "ORDER BY CODIGO"));
        c.bind(QStringLiteral(":V"), venda).executar();
        QList<pos::ReciboVenda> r;
        // SITUACAO is a fixed-width column, so a stored blank is trimmed to an empty text before
        // the sales code compares it.
        while (c.proximo())
            r.append({c.texto(QStringLiteral("NUMERO")), c.texto(QStringLiteral("SITUACAO")).trimmed()});
        return r;
    }

private:
    Conexao& m_conexao;
};

// Company 1 with its sale settings (default customer 1, default seller 2, NFC-e), user 3 without a seller
// of their own and user 4 with seller 9; products: 1 and 4 plain (10 in stock), 3 a kit of 2 x product 4,
// 5 plain (10 in stock) for service-order lines.
class VendasTest : public CatalogoTest {
protected:
    void SetUp() override {
        CatalogoTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function; without this check the
        // inserts below would still run on a half-made database.
        if (HasFatalFailure())
            return;
        inserirEmpresa(1, "SP", "EXCLUI_PDV", "'N'");
        exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, CLIENTE_PADRAO, VENDEDOR_PADRAO, TIPO_APLICATIVO, "
             "AMBIENTE) "
             "VALUES (1, 1, 2, 'N', 0)");
        exec("INSERT INTO USUARIOS (CODIGO, LOGIN, ECAIXA, ATIVO, SUPERVISOR) VALUES (3, 'CAIXA', 'C', 'S', "
             "'N')");
        exec("INSERT INTO USUARIOS (CODIGO, LOGIN, ECAIXA, ATIVO, SUPERVISOR, FK_VENDEDOR) VALUES (4, 'BIA', "
             "'C', "
             "'S', 'N', 9)");
        inserirProduto(1, "QTD_ATUAL", "10");
        inserirProduto(3, "COMPOSICAO", "'S'");
        inserirProduto(4, "QTD_ATUAL", "10");
        inserirProduto(5, "QTD_ATUAL", "10");
        // One unit of product 3 stands for two of product 4.
        exec("INSERT INTO PRODUTO_COMPOSICAO (FK_PRODUTO, ID_PRODUTO, QUANTIDADE) VALUES (3, 4, 2)");
        sessao.empresa = 1;
        sessao.usuario = 3;
        contexto.usuario = 3;
        contexto.empresa = 1;
        contexto.caixa = 7;
        contexto.lote = 12;
    }

    // An open sale row as the screen would leave it, with the given amounts.
    int venda(int codigo, const char* situacao = "X", int usuario = 3, const char* tela = "PDV") {
        // All five amounts start at 0, and item() does not add to them.
        exec("INSERT INTO VENDAS_MASTER (CODIGO, SITUACAO, FK_USUARIO, FKEMPRESA, TELA, SUBTOTAL, DESCONTO, "
             "ACRESCIMO, FRETE, TOTAL) VALUES (:C, :S, :U, 1, :T, 0, 0, 0, 0, 0)",
             {{":C", codigo},
              {":S", QString::fromLatin1(situacao)},
              {":U", usuario},
              {":T", QString::fromLatin1(tela)}});
        return codigo;
    }
    // `codigo` fills both the key and ITEM, and `valor` fills both PRECO and VALOR_ITEM: a
    // quantity of 2 with "5" stores 5 in each, not 10.
    void item(int codigo, int venda, int produto, const char* qtd, const char* valor, const char* os = "N",
              int grade = 0) {
        exec("INSERT INTO VENDAS_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO, QTD, PRECO, VALOR_ITEM, OS, "
             "FK_GRADE) "
             "VALUES (:C, :V, :C2, :P, :Q, :VL, :VL2, :OS, :G)",
             {{":C", codigo},
              {":V", venda},
              {":C2", codigo},
              {":P", produto},
              {":Q", QString::fromLatin1(qtd)},
              {":VL", QString::fromLatin1(valor)},
              {":VL2", QString::fromLatin1(valor)},
              {":OS", QString::fromLatin1(os)},
              {":G", grade}});
    }
    // The column name is spliced into the SQL, so it must be a literal of the test. A null column
    // comes back as "nulo", which tells it from an empty text.
    QString campo(int venda, const char* coluna) {
        return texto(QStringLiteral("SELECT COALESCE(%1 || '', 'nulo') FROM VENDAS_MASTER WHERE CODIGO = :C")
                         .arg(QLatin1String(coluna)),
                     {{":C", venda}});
    }
    QString estoque(int produto) {
        return texto("SELECT QTD_ATUAL || '' FROM PRODUTO WHERE CODIGO = :P", {{":P", produto}});
    }
    // SITUACAO holds one letter. The table made here has no XML and no ESTORNO_PENDENTE column.
    void criarNFCe() {
        criarSeFaltar("NFCE_MASTER",
                      "CREATE TABLE NFCE_MASTER (CODIGO INTEGER NOT NULL PRIMARY KEY, NUMERO INTEGER, "
                      "SERIE VARCHAR(3), CHAVE VARCHAR(50), DATA_EMISSAO DATE, FKEMPRESA INTEGER, "
                      "FK_VENDA INTEGER, SITUACAO CHAR(1), SAT_NUMERO_CFE INTEGER, SAT_NUMERO_SERIE "
                      "VARCHAR(20))");
    }

    Sessao sessao;
    pos::ContextoVenda contexto;
};

} // namespace ortaga::test
