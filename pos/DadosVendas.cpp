/*
 * Builds the three sale datasets in one constructor, each from its SQL text and the caller's
 * connection. Only qryPV names a table and key column and carries the filter markers; the other
 * two are narrowed by parameters alone.
 */
#include "DadosVendas.h"

#include "DadosFinanceiro.h"

using ortaga::ConjuntoDados;

TDadosVendas::TDadosVendas(ortaga::Conexao& conexao) {
    qryPV = std::make_unique<ConjuntoDados>(
        conexao, QStringLiteral("qryPV"),
        QStringLiteral(
            "SELECT VM.*, P.RAZAO AS VIRTUAL_CLIENTE, V.NOME AS VIRTUAL_VENDEDOR, C.DESCRICAO AS "
            "VIRTUAL_CAIXA FROM VENDAS_MASTER VM LEFT JOIN PESSOA P ON P.CODIGO = VM.ID_CLIENTE LEFT "
            "JOIN VENDEDORES V ON V.CODIGO = VM.FK_VENDEDOR LEFT JOIN CONTAS C ON C.CODIGO = "
            "VM.FK_CAIXA /*where*/ /*ordem*/"),
        QStringLiteral("VENDAS_MASTER"), QStringList{QStringLiteral("CODIGO")});
    // TTOTAL is the sum of the TOTAL column.
    totalizar(*qryPV, {{QStringLiteral("TTOTAL"), QStringLiteral("TOTAL")}});

    qryPV_Itens = std::make_unique<ConjuntoDados>(
        conexao, QStringLiteral("qryPV_Itens"),
        QStringLiteral(
            "SELECT VD.*, PR.DESCRICAO AS VIRTUAL_PRODUTO, PR.UNIDADE AS VIRTUAL_UNIDADE FROM "
            "VENDAS_DETALHE VD LEFT JOIN PRODUTO PR ON PR.CODIGO = VD.ID_PRODUTO WHERE VD.FKVENDA = "
            ":CODIGO ORDER BY VD.ITEM"));

    // The inner join ties each payment to its sale, which holds the date, register, user and
    // company. The outer join keeps takings whose payment method has no row, with an empty
    // description. "Today" is the database server's date.
    qryResumoCaixa = std::make_unique<ConjuntoDados>(
        conexao, QStringLiteral("qryResumoCaixa"),
        QStringLiteral(
            "SELECT VF.ID_FORMA, FP.DESCRICAO, FP.TIPO, SUM(VF.VALOR) AS VALOR FROM VENDAS_FPG VF "
            "JOIN VENDAS_MASTER VM ON VM.CODIGO = VF.VENDAS_MASTER LEFT JOIN FORMA_PAGAMENTO FP ON "
            "FP.CODIGO = VF.ID_FORMA WHERE VM.DATA_EMISSAO = CURRENT_DATE AND VM.FK_CAIXA = :CAIXA "
            "AND VM.FK_USUARIO = :USUARIO AND VM.FKEMPRESA = :ID GROUP BY VF.ID_FORMA, FP.DESCRICAO, "
            "FP.TIPO ORDER BY VF.ID_FORMA"));
}
