#include "RelatoriosVendasFiscais.h"

#include <QMap>

#include <algorithm>

namespace ortaga::nfe {

QList<pos::LinhaComissao> comissaoNFe(const Conexao& conexao, const pos::FiltroComissao& f) {
    QString sql = QStringLiteral(
        "SELECT V.CODIGO, V.NOME, N.NUMERO, N.DATA_EMISSAO, ND.ID_PRODUTO, P.DESCRICAO, ND.QTD, ND.PRECO, "
        "COALESCE(ND.TOTAL, 0) - COALESCE(ND.DESCONTO, 0), COALESCE(V.CMA, 0) FROM NFE_MASTER N "
        "JOIN NFE_DETALHE ND ON ND.FKNFE = N.CODIGO LEFT JOIN VENDEDORES V ON V.CODIGO = N.FK_VENDEDOR "
        "LEFT JOIN PRODUTO P ON P.CODIGO = ND.ID_PRODUTO WHERE N.SITUACAO = '2' AND N.GERA_ES = 'S' "
        "AND N.DATA_EMISSAO BETWEEN :INI AND :FIM");
    Parametros p{{QStringLiteral(":INI"), f.inicio}, {QStringLiteral(":FIM"), f.fim}};
    if (f.empresa > 0) {
        sql += QStringLiteral(" AND N.ID_EMITENTE = :EMP");
        p.emplace_back(QStringLiteral(":EMP"), f.empresa);
    }
    if (f.vendedor > 0) {
        sql += QStringLiteral(" AND N.FK_VENDEDOR = :VEN");
        p.emplace_back(QStringLiteral(":VEN"), f.vendedor);
    }
    Consulta c(conexao, sql);
    c.bind(p).executar();
    QList<pos::LinhaComissao> r;
    while (c.proximo()) {
        pos::LinhaComissao l;
        l.tipo = QStringLiteral("NFE");
        if (!c.valor(0).isNull()) {
            l.vendedor = c.valor(0).toInt();
            l.nome = c.valor(1).toString().trimmed();
            l.percentual = paraMoeda(c.valor(9));
        }
        l.numero = c.valor(2).toInt();
        l.data = c.valor(3).toDate();
        l.produto = c.valor(4).toInt();
        l.descricao = c.valor(5).toString().trimmed();
        l.qtd = paraMoeda(c.valor(6));
        l.preco = paraMoeda(c.valor(7));
        l.base = paraMoeda(c.valor(8));
        l.valor = pos::valorComissao(l.base, l.percentual);
        r << l;
    }
    return r;
}

QList<LinhaMonofasico> produtosMonofasicos(const Conexao& conexao, const FiltroMonofasico& f) {
    // A denied NFC-e ("D") is no sale.
    Parametros p{{QStringLiteral(":EMP"), f.empresa}, {QStringLiteral(":INI"), f.inicio},
                 {QStringLiteral(":FIM"), f.fim},     {QStringLiteral(":EMP2"), f.empresa},
                 {QStringLiteral(":INI2"), f.inicio}, {QStringLiteral(":FIM2"), f.fim}};
    QString filtroProduto1, filtroProduto2;
    if (f.detalhado && f.produto > 0) {
        filtroProduto1 = QStringLiteral(" AND P.CODIGO = :PRO");
        filtroProduto2 = QStringLiteral(" AND P.CODIGO = :PRO2");
        p.emplace_back(QStringLiteral(":PRO"), f.produto);
        p.emplace_back(QStringLiteral(":PRO2"), f.produto);
    }
    const QString sql =
        QStringLiteral(
            "SELECT 'NFC-e', P.CODIGO, P.DESCRICAO, P.NCM, N.NUMERO, N.DATA_EMISSAO, N.CHAVE, "
            "COALESCE(ND.TOTAL, 0) FROM NFCE_MASTER N JOIN NFCE_DETALHE ND ON ND.FKVENDA = N.CODIGO "
            "JOIN PRODUTO P ON P.CODIGO = ND.ID_PRODUTO WHERE P.TRIBUTACAO_MONOFASICA = 'S' AND "
            "N.SITUACAO IN ('T', 'O') AND N.FKEMPRESA = :EMP AND N.DATA_EMISSAO BETWEEN :INI AND :FIM") +
        filtroProduto1 +
        QStringLiteral(
            " UNION ALL SELECT 'NF-e', P.CODIGO, P.DESCRICAO, P.NCM, N.NUMERO, N.DATA_EMISSAO, "
            "N.CHAVE, COALESCE(ND.TOTAL, 0) FROM NFE_MASTER N JOIN NFE_DETALHE ND ON ND.FKNFE = "
            "N.CODIGO JOIN PRODUTO P ON P.CODIGO = ND.ID_PRODUTO WHERE P.TRIBUTACAO_MONOFASICA = 'S' "
            "AND N.SITUACAO IN ('2', '4', '7') AND N.MOVIMENTO = 'S' AND N.FINALIDADE IN ('0', '1') "
            "AND N.FKEMPRESA = :EMP2 AND N.DATA_EMISSAO BETWEEN :INI2 AND :FIM2") +
        filtroProduto2 + QStringLiteral(" ORDER BY 1, 2, 3, 5");
    Consulta c(conexao, sql);
    c.bind(p).executar();
    QList<LinhaMonofasico> itens;
    while (c.proximo()) {
        LinhaMonofasico l;
        l.tipo = c.valor(0).toString().trimmed();
        l.produto = c.valor(1).toInt();
        l.descricao = c.valor(2).toString().trimmed();
        l.ncm = c.valor(3).toString().trimmed();
        l.numero = c.valor(4).toInt();
        l.data = c.valor(5).toDate();
        l.chave = c.valor(6).toString().trimmed();
        l.total = paraMoeda(c.valor(7));
        itens << l;
    }
    if (f.detalhado)
        return itens;
    QMap<int, LinhaMonofasico> soma;
    for (const LinhaMonofasico& l : itens) {
        auto it = soma.find(l.produto);
        if (it == soma.end()) {
            LinhaMonofasico s;
            s.produto = l.produto;
            s.descricao = l.descricao;
            s.ncm = l.ncm;
            it = soma.insert(l.produto, s);
        }
        it->total += l.total;
    }
    return soma.values();
}

} // namespace ortaga::nfe
