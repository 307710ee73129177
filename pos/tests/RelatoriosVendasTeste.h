/*
 * Writes the rows that report tests run against with plain INSERTs, bypassing the program's own
 * sales code. A test inserts a header first and then its lines, tied together by the sale code.
 * Nothing is computed or checked here, so amounts that should agree with each other have to agree
 * in the arguments.
 */
#pragma once

#include "VendasTeste.h"

namespace ortaga::test {

// Sales as the reports read them: header rows with their date, customer and seller, lines with their value,
// discount and stored cost, sellers and customers.
class RelatoriosVendasTest : public VendasTest {
protected:
    // One date fills both DATA_EMISSAO and DATA_SAIDA, so a report finds the sale on the same day
    // by either column. A default QVariant is null, which stores a sale without customer or
    // seller.
    void vendaEm(int codigo, const char* situacao, const QDate& data, const QVariant& cliente = QVariant(),
                 const QVariant& vendedor = QVariant(), int empresa = 1) {
        // The header's amounts are inserted as 0; expected figures have to come from the lines
        // given to linha.
        exec("INSERT INTO VENDAS_MASTER (CODIGO, SITUACAO, FK_USUARIO, FKEMPRESA, TELA, DATA_EMISSAO, "
             "DATA_SAIDA, "
             "ID_CLIENTE, FK_VENDEDOR, SUBTOTAL, DESCONTO, ACRESCIMO, FRETE, TOTAL) VALUES (:C, :S, 3, :E, "
             "'PDV', "
             ":D, :D2, :CL, :V, 0, 0, 0, 0, 0)",
             {{":C", codigo},
              {":S", QString::fromLatin1(situacao)},
              {":E", empresa},
              {":D", data},
              {":D2", data},
              {":CL", cliente},
              {":V", vendedor}});
    }
    // A line: quantity, unit price, item value (quantity x price), total after the spread, discount, cost.
    void linha(int codigo, int venda, int produto, const char* qtd, const char* preco, const char* valor,
               const char* total, const QVariant& desconto = QStringLiteral("0"), const char* custo = "0") {
        // The line's code doubles as its ITEM number, so codes unique in the table also keep items
        // distinct within a sale. A null desconto is stored as NULL, which is not the same row as
        // the default "0".
        exec("INSERT INTO VENDAS_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO, QTD, PRECO, VALOR_ITEM, "
             "VDESCONTO, "
             "TOTAL, VALOR_CUSTO, CANCELADO) VALUES (:C, :V, :I, :P, :Q, :PR, :VL, :DE, :T, :CU, 'N')",
             {{":C", codigo},
              {":V", venda},
              {":I", codigo},
              {":P", produto},
              {":Q", QString::fromLatin1(qtd)},
              {":PR", QString::fromLatin1(preco)},
              {":VL", QString::fromLatin1(valor)},
              {":DE", desconto},
              {":T", QString::fromLatin1(total)},
              {":CU", QString::fromLatin1(custo)}});
    }
    void vendedor(int codigo, const char* nome, const QVariant& cma) {
        exec("INSERT INTO VENDEDORES (CODIGO, NOME, EMPRESA, ATIVO, CMA) VALUES (:C, :N, 1, 'S', :CMA)",
             {{":C", codigo}, {":N", QString::fromUtf8(nome)}, {":CMA", cma}});
    }
    void cliente(int codigo, const char* razao) {
        // The trade name is the legal name cut to 50 characters, so the two differ only for longer
        // names.
        exec(
            "INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO, "
            "CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO) VALUES (:C, 1, "
            "'FÍSICA', '000.000.000-00', '', :R, :R2, 'RUA', '1', 'B', 3550308, 'SAO PAULO', 'SP', "
            "'01001000', "
            "'S', 'N', 'N', 'N', 'N', 'N', 'S', '2026-01-05')",
            {{":C", codigo}, {":R", QString::fromUtf8(razao)}, {":R2", QString::fromUtf8(razao).left(50)}});
    }
};

} // namespace ortaga::test
