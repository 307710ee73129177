/*
 * Checks the three tables that store a sale, first their structure and then their behaviour with
 * real values. The expected structure is held once as text in a constant table that goes to a
 * shared helper together with the test connection. The second test writes one closed sale with
 * literal SQL, header first, then lines and payments, and reads it back through queries that
 * compare decimals as text. The last test hands the update scenario to another shared helper. The
 * fixture is an alias of the common schema fixture, so the tests add no state of their own.
 */
#include "EsquemaTeste.h"

namespace ortaga::test {
namespace {

// The column list of a table is one string made of adjacent literals, which the compiler joins
// with nothing in between. The comma or blank at the end of a piece is therefore part of the text:
// without the blank after FK_USUARIO, the name and INTEGER would run together.
const TabelaColunas kTabelas[] = {
    {"VENDAS_MASTER", "CODIGO",
     "CODIGO INTEGER!, DATA_EMISSAO DATE, DATA_SAIDA DATE, HORA_SAIDA TIME, ID_CLIENTE INTEGER, FK_USUARIO "
     "INTEGER,"
     "FK_CAIXA INTEGER, LOTE INTEGER, FK_VENDEDOR INTEGER, FKEMPRESA INTEGER, TELA VARCHAR(20), TIPO CHAR(1),"
     "SITUACAO CHAR(1), CPF_NOTA VARCHAR(20), TIPO_DESCONTO VARCHAR(15), SUBTOTAL NUMERIC(18,2),"
     "DESCONTO NUMERIC(18,2), ACRESCIMO NUMERIC(18,2), FRETE NUMERIC(18,2), TOTAL NUMERIC(18,2),"
     "PERCENTUAL NUMERIC(18,2), PERCENTUAL_ACRESCIMO NUMERIC(18,2), TROCO NUMERIC(18,2), DINHEIRO "
     "NUMERIC(18,2),"
     "TOTAL_TROCA NUMERIC(18,2), FORMA_PAGAMENTO VARCHAR(1000), GERA_FINANCEIRO CHAR(1), FLAG_NFCE CHAR(1),"
     "NECF INTEGER, FK_TABELA INTEGER, FKORCAMENTO INTEGER, FK_OS INTEGER, OS CHAR(1), PEDIDO VARCHAR(30),"
     "FK_MESA INTEGER, FK_ENTREGADOR INTEGER, NOME VARCHAR(100), OBSERVACOES BLOB SUB_TYPE TEXT,"
     "RETIRAR_BALCAO VARCHAR(5), ENCOMENDA VARCHAR(5), NECESSITA_APROVACAO VARCHAR(5),"
     "DATA_PREVISAO_ENTREGA DATE, HORA_PREVISAO_ENTREGA TIME, DATA_APROVACAO DATE, DATA_ENTREGA DATE,"
     "HORA_ENTREGA TIME, NUMERO_CM INTEGER"},
    {"VENDAS_DETALHE", "CODIGO",
     "CODIGO INTEGER!, FKVENDA INTEGER!, ITEM SMALLINT, ID_PRODUTO INTEGER!, DESCRICAO_PROD VARCHAR(100),"
     "COD_BARRA VARCHAR(20), UNIDADE CHAR(3), QTD NUMERIC(18,3), PRECO NUMERIC(18,2), VALOR_ITEM "
     "NUMERIC(18,2),"
     "VDESCONTO NUMERIC(18,2), ACRESCIMO NUMERIC(18,2), VFRETE NUMERIC(18,2), TOTAL NUMERIC(18,2),"
     "E_MEDIO NUMERIC(18,2), VALOR_CUSTO NUMERIC(18,2), SITUACAO CHAR(1), QTD_DEVOLVIDA NUMERIC(18,3),"
     "QTD_RESTANTE NUMERIC(18,3),"
     "OS CHAR(1), OBSERVACAO VARCHAR(150), FK_GRADE INTEGER, ID_SERIAL INTEGER, FK_MESA INTEGER,"
     "N_DECIMAL INTEGER, PRECO_NDECIMAL INTEGER, CANCELADO CHAR(1) DEFAULT 'N', HASH VARCHAR(256),"
     "ID_PRODUTO_SIMILAR INTEGER"},
    {"VENDAS_FPG", "CODIGO",
     "CODIGO INTEGER!, VENDAS_MASTER INTEGER!, ID_FORMA INTEGER, TIPO CHAR(1), VALOR NUMERIC(18,2),"
     "TROCO NUMERIC(18,4), FK_USUARIO INTEGER, SITUACAO CHAR(1), TOTAL NUMERIC(18,2), FEZ_TEF CHAR(1),"
     "NSU VARCHAR(50), INDICE VARCHAR(10), REDE VARCHAR(50), REDECNPJ VARCHAR(20)"},
};

using SchemaVendasTest = EsquemaTest;

TEST_F(SchemaVendasTest, NovoBancoTemAsTabelasComColunasTiposEChaves) {
    verificarTabelas(conexao(), kTabelas);
}

// A closed sale as the screens write it and the reports read it: header, lines and payments keep every
// cent and the third decimal of a weighed quantity, and the report sums come out exact.
TEST_F(SchemaVendasTest, VendaFechadaComItensEPagamentosVoltaExata) {
    exec("INSERT INTO VENDAS_MASTER (CODIGO, DATA_EMISSAO, DATA_SAIDA, HORA_SAIDA, SITUACAO, SUBTOTAL, "
         "DESCONTO, "
         "ACRESCIMO, FRETE, TOTAL, PERCENTUAL, ID_CLIENTE, FK_VENDEDOR, FK_USUARIO, FKEMPRESA, TELA, TIPO, "
         "NOME, "
         "OBSERVACOES, RETIRAR_BALCAO) VALUES (10, '2026-12-16', '2026-12-16', '23:59:58', 'F', :SUB, :DESC, "
         ":ACR, :FRETE, :TOTAL, 3.33, 1, 2, 3, 1, 'DELIVERY', 'D', :NOME, :OBS, 'False')",
         {{":SUB", "1000000.03"},
          {":DESC", "33.34"},
          {":ACR", "0.01"},
          {":FRETE", "7.00"},
          {":TOTAL", "999973.70"},
          {":NOME", QString::fromUtf8("JOSÉ ÂNGELO").leftJustified(100, QLatin1Char('.'))},
          {":OBS", QString::fromUtf8("Sem cebola; entregar após 19h.")}});
    // Decimals stay as text from the INSERT to the comparison, so no binary floating point can
    // round them on the way. Each total is quantity times price at two decimals: 1.235 x 19.99 =
    // 24.68765 gives 24.69, and 0.001 x 0.01 gives 0.00.
    struct Linha {
        int codigo, item;
        const char *qtd, *preco, *total, *barra;
    };
    // The barcode is copied from the product, whose own code takes up to 20 characters.
    const Linha linhas[] = {{1, 1, "1.235", "19.99", "24.69", "7891234567895"},
                            {2, 2, "99999.999", "10.00", "999999.99", "SEM GTIN"},
                            {3, 3, "0.001", "0.01", "0.00", "20000000000012345678"}};
    // The :T value fills both VALOR_ITEM and TOTAL. CANCELADO and QTD_RESTANTE are left out on
    // purpose of the column list, because the checks below expect the database to supply them.
    for (const auto& l : linhas)
        exec("INSERT INTO VENDAS_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO, QTD, PRECO, VALOR_ITEM, TOTAL, "
             "COD_BARRA) VALUES (:C, 10, :I, 500, :Q, :P, :T, :T, :B)",
             {{":C", l.codigo},
              {":I", l.item},
              {":Q", l.qtd},
              {":P", l.preco},
              {":T", l.total},
              {":B", QString::fromLatin1(l.barra)}});
    // The cash payment takes 500000.00 and gives back 26.30, so its TOTAL is 499973.70. With the
    // card's 500000.00 the two payments make 999973.70, the TOTAL of the header.
    exec("INSERT INTO VENDAS_FPG (CODIGO, VENDAS_MASTER, ID_FORMA, TIPO, VALOR, TROCO, FK_USUARIO, FEZ_TEF, "
         "SITUACAO, TOTAL) VALUES (1, 10, 1, 'D', 500000.00, 26.3000, 3, 'N', 'F', 499973.70)");
    exec("INSERT INTO VENDAS_FPG (CODIGO, VENDAS_MASTER, ID_FORMA, TIPO, VALOR, TROCO, FK_USUARIO, FEZ_TEF, "
         "NSU, "
         "INDICE, REDE, REDECNPJ, SITUACAO, TOTAL) VALUES (2, 10, 4, 'C', 500000.00, 0, 3, 'S', "
         "'000123456789', '03', 'REDE EXEMPLO', '01.027.058/0001-91', 'F', 500000.00)");

    Consulta v(conexao(), "SELECT * FROM VENDAS_MASTER WHERE CODIGO = 10");
    v.executar();
    // The assertion ends the test when the row is missing, since the reads below need a current
    // row.
    ASSERT_TRUE(v.proximo());
    EXPECT_EQ(v.moeda("SUBTOTAL").toString(2), "1000000.03");
    EXPECT_EQ(v.moeda("DESCONTO").toString(2), "33.34");
    EXPECT_EQ(v.moeda("ACRESCIMO").toString(2), "0.01");
    EXPECT_EQ(v.moeda("TOTAL").toString(2), "999973.70");
    EXPECT_EQ(v.moeda("PERCENTUAL").toString(2), "3.33");
    EXPECT_EQ(v.valor("HORA_SAIDA").toTime(), QTime(23, 59, 58));
    EXPECT_EQ(v.valor("DATA_EMISSAO").toDate(), QDate(2026, 12, 16));
    // The accented name was padded with dots to 100 characters, the full width of the column. The
    // size counts characters and not bytes, so a cut or a wrongly decoded accent changes it.
    EXPECT_EQ(v.texto("NOME").size(), 100);
    EXPECT_EQ(v.texto("OBSERVACOES"), QString::fromUtf8("Sem cebola; entregar após 19h."));
    // Joining the three texts checks them at once: F, D and DELIVERY. A padding blank left on one
    // of them would also make the comparison fail.
    EXPECT_EQ(v.texto("SITUACAO") + v.texto("TIPO") + v.texto("TELA"), "FDDELIVERY");

    // The loop pairs rows with the array by position, so the ORDER BY is what keeps the first row
    // read against the first line written.
    Consulta d(conexao(),
               "SELECT ITEM, QTD, PRECO, TOTAL, CANCELADO, QTD_RESTANTE, COD_BARRA FROM VENDAS_DETALHE "
               "WHERE FKVENDA = 10 "
               "ORDER BY ITEM");
    d.executar();
    for (const auto& l : linhas) {
        ASSERT_TRUE(d.proximo());
        EXPECT_EQ(d.inteiro("ITEM"), l.item);
        EXPECT_EQ(d.moeda("QTD").toString(3), l.qtd);
        EXPECT_EQ(d.moeda("PRECO").toString(2), l.preco);
        EXPECT_EQ(d.moeda("TOTAL").toString(2), l.total);
        // A fresh line is not cancelled: it counts in the totals that leave cancelled lines out.
        EXPECT_EQ(d.texto("CANCELADO"), "N");
        // Nothing returned yet: the whole quantity can still be returned.
        EXPECT_EQ(d.moeda("QTD_RESTANTE").toString(3), l.qtd);
        EXPECT_EQ(d.texto("COD_BARRA"), QString::fromLatin1(l.barra));
    }

    // The payments are summed in a subquery of their own. Joining them to the lines would repeat
    // each payment for each line, three times here. The sums have no column names, so they are
    // read by position.
    Consulta s(conexao(), "SELECT SUM(D.TOTAL), (SELECT SUM(F.VALOR - F.TROCO) FROM VENDAS_FPG F "
                          "WHERE F.VENDAS_MASTER = 10 AND F.SITUACAO = 'F') FROM VENDAS_DETALHE D "
                          "WHERE D.FKVENDA = 10 AND D.CANCELADO = 'N'");
    s.executar();
    ASSERT_TRUE(s.proximo());
    // 24.69 + 999999.99 + 0.00 = 1000024.68.
    EXPECT_EQ(paraMoeda(s.valor(0)).toString(2), "1000024.68");
    // (500000.00 - 26.3000) + (500000.00 - 0) = 999973.7000, read with four decimals because TROCO
    // is stored with four.
    EXPECT_EQ(paraMoeda(s.valor(1)).toString(4), "999973.7000");

    Consulta f(conexao(), "SELECT TROCO, TOTAL, NSU, REDECNPJ FROM VENDAS_FPG WHERE CODIGO = 1");
    f.executar();
    ASSERT_TRUE(f.proximo());
    EXPECT_EQ(f.moeda("TROCO").toString(4), "26.3000");
    EXPECT_EQ(f.moeda("TOTAL").toString(2), "499973.70");
    // The cash payment was inserted without NSU, and a column left out without a default reads
    // back as null, not as an empty text.
    EXPECT_TRUE(f.nulo("NSU"));
    EXPECT_EQ(escalar("SELECT REDECNPJ FROM VENDAS_FPG WHERE CODIGO = 2").toString(), "01.027.058/0001-91");
}

// The script runs again at every program update: on a database that has these tables it changes nothing,
// and on an older database that lacks some of them it adds them, ending with the structure of a new one.
TEST_F(SchemaVendasTest, AtualizacaoDeixaBancoNovoIgualECompletaBancoAntigo) {
    verificarAtualizacao("VENDAS_FPG.VENDAS_MASTER 8/0/4/0/0/1", "VENDAS_MASTER");
}

} // namespace
} // namespace ortaga::test
