/*
 * Reads, deletes and writes the two kinds of rows a purchase leaves in finance: payables in
 * CPAGAR, tied by FK_COMPRA, and the down payment in CAIXA, tied by FKCOMPRA. The writing methods
 * only insert, so a purchase written again needs excluirTitulos() and excluirCaixa() first or its
 * rows double. No method opens a transaction, so a failure between two calls is undone only if the
 * caller holds one around them.
 */
#include "PagarCompra.h"

#include "Financeiro.h"
#include "LancarFinanceiro.h"

namespace ortaga::financeiro {

bool PagarCompra::temTitulos(int compra) {
    Consulta c(m_conexao, QStringLiteral("SELECT FIRST 1 CODIGO FROM CPAGAR WHERE FK_COMPRA = :COMPRA"));
    c.bind(QStringLiteral(":COMPRA"), compra).executar();
    return c.proximo();
}

// A null VLPAGO counts as nothing paid, so a purchase whose payables are all untouched gives
// false.
bool PagarCompra::temPagamento(int compra) {
    Consulta c(m_conexao, QStringLiteral("SELECT FIRST 1 CODIGO FROM CPAGAR WHERE FK_COMPRA = :COMPRA AND "
                                         "COALESCE(VLPAGO, 0) > 0"));
    c.bind(QStringLiteral(":COMPRA"), compra).executar();
    return c.proximo();
}

QList<ParcelaCompra> PagarCompra::titulos(int compra) {
    Consulta c(m_conexao, QStringLiteral("SELECT DOC, DTVENCIMENTO, VALOR FROM CPAGAR WHERE FK_COMPRA = "
                                         ":COMPRA ORDER BY DOC"));
    c.bind(QStringLiteral(":COMPRA"), compra).executar();
    QList<ParcelaCompra> r;
    while (c.proximo())
        r << ParcelaCompra{c.texto(QStringLiteral("DOC")), c.valor(QStringLiteral("DTVENCIMENTO")).toDate(),
                           c.moeda(QStringLiteral("VALOR"))};
    return r;
}

// Deletes without looking at VLPAGO, paid payables included; a caller that must keep those asks
// temPagamento() beforehand.
void PagarCompra::excluirTitulos(int compra) {
    m_conexao.executar(QStringLiteral("DELETE FROM CPAGAR WHERE FK_COMPRA = :ID"),
                       {{QStringLiteral(":ID"), compra}});
}

// Removes every cash row tied to the purchase, whatever its TIPO_MOVIMENTO.
void PagarCompra::excluirCaixa(int compra) {
    m_conexao.executar(QStringLiteral("DELETE FROM CAIXA WHERE FKCOMPRA = :ID"),
                       {{QStringLiteral(":ID"), compra}});
}

void PagarCompra::gravarTitulos(int compra, int empresa, int fornecedor, const QDate& hoje,
                                const QList<ParcelaCompra>& parcelas) {
    // An empty list writes nothing. Discount, interest and paid amount start at 0, which is why
    // VL_RESTANTE takes the same :VALOR parameter as VALOR: a parcel of 150.00 starts with 150.00
    // still to pay.
    for (const ParcelaCompra& p : parcelas) {
        Consulta c(m_conexao, QStringLiteral("INSERT INTO CPAGAR (CODIGO, FKEMPRESA, FKFORNECE, DATA, DOC, "
                                             "HISTORICO, DTVENCIMENTO, VALOR, DESCONTO, JUROS, VLPAGO, "
                                             "VL_RESTANTE, SITUACAO, FLAG, FK_COMPRA) VALUES (:C, :E, :F, "
                                             ":DATA, :DOC, :H, :V, :VALOR, 0, 0, 0, :VALOR, 'A', 'N', "
                                             ":COMPRA)"));
        // The key is taken inside the loop because each row needs its own.
        c.bind(QStringLiteral(":C"), proximoCodigo(m_conexao, QStringLiteral("CPAGAR")))
            .bind(QStringLiteral(":E"), empresa)
            .bind(QStringLiteral(":F"), fornecedor)
            .bind(QStringLiteral(":DATA"), hoje)
            .bind(QStringLiteral(":DOC"), p.doc)
            .bind(QStringLiteral(":H"), QStringLiteral("REF.COMPRA Nº") + QString::number(compra))
            .bind(QStringLiteral(":V"), p.vencimento)
            .bind(QStringLiteral(":VALOR"), p.valor.rounded(2))
            .bind(QStringLiteral(":COMPRA"), compra)
            .executar();
    }
}

void PagarCompra::gravarEntrada(int compra, int empresa, const EntradaCompra& entrada) {
    Consulta e(m_conexao,
               QStringLiteral("SELECT ID_CAIXA_GERAL, ID_PLANO_COMPRA FROM EMPRESA WHERE CODIGO = :E"));
    e.bind(QStringLiteral(":E"), empresa).executar();
    // Both stay unset when the company has no row; the cash row is written all the same, without
    // account and plan.
    QVariant conta, plano;
    if (e.proximo()) {
        conta = e.valor(QStringLiteral("ID_CAIXA_GERAL"));
        plano = e.valor(QStringLiteral("ID_PLANO_COMPRA"));
    }
    // The down payment is money going out, so it goes in SAIDA and ENTRADA is 0. Purchase 57 gets
    // DOC "CO.57", and the supplier's name is cut to 50 characters. The value isn't tested, so a
    // caller with no down payment must not call this.
    lancarLinhaCaixa(m_conexao, {{QStringLiteral("EMISSAO"), entrada.emissao},
                                 {QStringLiteral("HORA_EMISSAO"), entrada.hora},
                                 {QStringLiteral("DOC"), QStringLiteral("CO.") + QString::number(compra)},
                                 {QStringLiteral("TIPO_MOVIMENTO"), QStringLiteral("CO")},
                                 {QStringLiteral("FKCONTA"), conta},
                                 {QStringLiteral("FKPLANO"), plano},
                                 {QStringLiteral("HISTORICO"), entrada.fornecedor.left(50)},
                                 {QStringLiteral("ENTRADA"), 0},
                                 {QStringLiteral("SAIDA"), entrada.valor.rounded(2).toString(4)},
                                 {QStringLiteral("EMPRESA"), empresa},
                                 {QStringLiteral("FKCOMPRA"), compra}});
}

} // namespace ortaga::financeiro
