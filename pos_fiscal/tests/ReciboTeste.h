/*
 * Gives the receipt tests a database with a terminal, a kit and helpers that write sales and read
 * receipts back. A test first calls vendaCom for the sale, then linha for its lines, then
 * construir, which returns the key of the header; cabecalho and itens take that key. Amounts are
 * passed as text, so that no binary fraction changes a cent on the way. The helpers do not check
 * that the lines agree with the amounts of the sale, which lets a test make them differ on
 * purpose.
 */
#pragma once

#include "ReciboFiscal.h"
#include "VendasTeste.h"

namespace ortaga::test {

// Company 1 in SP (normal regime), terminal "CAIXA01" of series 1 starting at 500; a kit 10 of products 11,
// 12 and 13 (component totals 20.00, 5.00 and 5.00).
class ReciboTest : public VendasTest {
protected:
    void SetUp() override {
        VendasTest::SetUp();
        // Without the base fixture's database the inserts below would only add misleading errors.
        if (HasFatalFailure())
            return;
        exec("UPDATE EMPRESA SET CRT = 3");
        terminal("CAIXA01", "1", 500);
        inserirProduto(10, "COMPOSICAO", "'S'");
        // All three carry the same ICMS rate, so differences between the items of a kit come from
        // their values alone.
        for (int p : {11, 12, 13})
            inserirProduto(p, "ALIQ_ICM, NCM", "18, '22021000'");
        componente(10, 11, "20");
        componente(10, 12, "5");
        componente(10, 13, "5");
    }
    void terminal(const char* nome, const char* serie, int inicial, const char* usarInicial = "N") {
        exec("INSERT INTO VENDAS_TERMINAIS (NOME, IP, SERIE, NUMERACAO_INICIAL, USAR_NUMERO_INICIAL) VALUES "
             "(:N, '127.0.0.1', :S, :I, :U)",
             {{":N", QString::fromLatin1(nome)},
              {":S", QString::fromLatin1(serie)},
              {":I", inicial},
              {":U", QString::fromLatin1(usarInicial)}});
    }
    // The quantity is always 1, so price and total are the same amount.
    void componente(int kit, int produto, const char* total) {
        exec("INSERT INTO PRODUTO_COMPOSICAO (FK_PRODUTO, ID_PRODUTO, QUANTIDADE, PRECO, TOTAL) VALUES (:K, "
             ":P, "
             "1, :T, :T2)",
             {{":K", kit},
              {":P", produto},
              {":T", QString::fromLatin1(total)},
              {":T2", QString::fromLatin1(total)}});
    }
    // A sale with its amounts (TOTAL = subtotal - discount + surcharge + freight unless given).
    void vendaCom(int codigo, const char* subtotal, const char* desconto = "0", const char* total = nullptr,
                  const char* acrescimo = "0") {
        // The base helper creates the row; the statement below then replaces its amounts.
        venda(codigo, "F");
        // The SQL comes in two forms. A given total is written into the text as a literal;
        // otherwise the total is computed from second copies of the values (:S2, :D2, :A2), cast
        // to two decimals. The parameter list has to match the form chosen, so both choices test
        // the same pointer.
        exec(QStringLiteral(
                 "UPDATE VENDAS_MASTER SET SUBTOTAL = :S, DESCONTO = :D, ACRESCIMO = :A, TOTAL = %1 "
                 "WHERE CODIGO = :C")
                 .arg(total ? QStringLiteral("'%1'").arg(QLatin1String(total))
                            : QStringLiteral("CAST(:S2 AS NUMERIC(18,2)) - CAST(:D2 AS NUMERIC(18,2)) + "
                                             "CAST(:A2 AS NUMERIC(18,2))")),
             total ? Parametros{{":S", QString::fromLatin1(subtotal)},
                                {":D", QString::fromLatin1(desconto)},
                                {":A", QString::fromLatin1(acrescimo)},
                                {":C", codigo}}
                   : Parametros{{":S", QString::fromLatin1(subtotal)},
                                {":D", QString::fromLatin1(desconto)},
                                {":A", QString::fromLatin1(acrescimo)},
                                {":S2", QString::fromLatin1(subtotal)},
                                {":D2", QString::fromLatin1(desconto)},
                                {":A2", QString::fromLatin1(acrescimo)},
                                {":C", codigo}});
    }
    // A sale line; TOTAL = value - discount.
    void linha(int codigo, int venda, int produto, const char* qtd, const char* preco, const char* valor,
               const char* desconto = "0", const char* cancelado = "N") {
        // The code doubles as the ITEM number, so lines are ordered by code and two lines of a
        // test need different codes even when they belong to different sales.
        exec(
            "INSERT INTO VENDAS_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO, UNIDADE, QTD, PRECO, VALOR_ITEM, "
            "VDESCONTO, ACRESCIMO, VFRETE, TOTAL, CANCELADO) VALUES (:C, :V, :I, :P, 'UN', :Q, :PR, :VL, :D, "
            "0, "
            "0, CAST(:VL2 AS NUMERIC(18,2)) - CAST(:D2 AS NUMERIC(18,2)), :X)",
            {{":C", codigo},
             {":V", venda},
             {":I", codigo},
             {":P", produto},
             {":Q", QString::fromLatin1(qtd)},
             {":PR", QString::fromLatin1(preco)},
             {":VL", QString::fromLatin1(valor)},
             {":D", QString::fromLatin1(desconto)},
             {":VL2", QString::fromLatin1(valor)},
             {":D2", QString::fromLatin1(desconto)},
             {":X", QString::fromLatin1(cancelado)}});
    }
    // One column of the receipt header as text ("nulo" when null).
    QString cabecalho(int codigo, const char* coluna) {
        // The column name goes into the SQL text itself, so it must be a literal of the test.
        // Joining with an empty string turns numbers into text with their stored decimals, such as
        // "20.00".
        return texto(QStringLiteral("SELECT COALESCE(%1 || '', 'nulo') FROM NFCE_MASTER WHERE CODIGO = :C")
                         .arg(QLatin1String(coluna)),
                     {{":C", codigo}});
    }
    // One column of every item, in item order, joined by "/".
    QString itens(int codigo, const char* coluna) {
        // An empty value leaves an empty place between the slashes, and a receipt without items
        // gives an empty string. Unlike in the header helper, nothing marks a null.
        Consulta c(conexao(),
                   QStringLiteral("SELECT %1 || '' FROM NFCE_DETALHE WHERE FKVENDA = :C ORDER BY ITEM")
                       .arg(QLatin1String(coluna)));
        c.bind(QStringLiteral(":C"), codigo).executar();
        QStringList r;
        while (c.proximo())
            r << c.valor(0).toString();
        return r.join(QLatin1Char('/'));
    }
    // A new ReciboFiscal for every call, so whatever carries over from one receipt to the next
    // comes from the database or the connection, not from this object.
    int construir(int venda, const char* terminal = "CAIXA01") {
        pos_fiscal::ReciboFiscal r(conexao());
        return r.ImportaPedido(venda, QString::fromLatin1(terminal));
    }
};

} // namespace ortaga::test
