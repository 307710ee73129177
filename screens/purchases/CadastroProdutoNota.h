/*
 * Turns a product proposed from an invoice item into a map of column name to value, which TFrmXml
 * passes to the product window as its starting data. Small converters fix how nulls, tax rates and
 * yes/no flags are written. A column can be absent from the map, present as null or present with a
 * value, and the map keeps these three cases apart.
 */
#pragma once

#include "XmlCompras.h"

#include <QVariantMap>

// The product register window starts from PRODUTO columns: a product registered from a supplier's NF-e
// item, as those columns.
namespace ortaga::compras::telas {

inline QVariantMap colunasProduto(const ProdutoDaNota& n) {
    // A company's empty default stays a null column; a tax rate as the database gives it ("18", "7.6").
    const auto texto = [](const QString& v) {
        // isNull() and not isEmpty(): a null QString gives a null variant of text type, while one
        // that is set but empty is passed on as empty text.
        return v.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(v);
    };
    const auto aliquota = [](const std::optional<Currency>& v) {
        if (!v)
            return QVariant(QMetaType::fromType<QString>());
        QString t = v->toString(4);
        // Stripping stops at the decimal point, so the zeros of the whole part survive: "10.0000"
        // becomes "10." and then "10", and "7.6000" becomes "7.6". A rate of zero ends as "0",
        // unlike a missing rate, which is null.
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
        return QVariant(t);
    };
    const auto sn = [](bool v) { return v ? QStringLiteral("S") : QStringLiteral("N"); };
    QVariantMap p;
    p[QStringLiteral("ATIVO")] = sn(n.ativo);
    p[QStringLiteral("PR_CUSTO")] = n.custo.toString(4);
    p[QStringLiteral("PR_CUSTO2")] = n.custoComEncargos.toString(4);
    p[QStringLiteral("PERC_CUSTO")] = n.percentualCusto.toString(2);
    p[QStringLiteral("PR_VENDA")] = n.venda.toString(2);
    // Without a margin the key is left out altogether instead of being set to null; supplier,
    // group, CEST and tax situation below follow the same rule.
    if (n.margem)
        p[QStringLiteral("MARGEM")] = n.margem->toString(4);
    p[QStringLiteral("DESCRICAO")] = n.descricao;
    p[QStringLiteral("CODBARRA")] = n.codbarra;
    p[QStringLiteral("REFERENCIA")] = n.referencia;
    if (n.fornecedor)
        p[QStringLiteral("ULTFORN")] = *n.fornecedor;
    // A product still to be registered has no earlier prices and no stock, so these columns start
    // as the number 0 and not as null.
    for (const char* zero :
         {"PR_CUSTO_ANTERIOR", "PR_VENDA_ANTERIOR", "ULT_COMPRA", "ULT_COMPRA_ANTERIOR", "PRECO_ATACADO",
          "COMISSAO", "QTD_ATUAL", "QTD_FISCAL", "E_MEDIO", "QTD_ATACADO"})
        p[QLatin1String(zero)] = 0;
    p[QStringLiteral("QTD_MIN")] = n.qtdMinima;
    p[QStringLiteral("PRECO_VARIAVEL")] = sn(n.precoVariavel);
    p[QStringLiteral("GRADE")] = sn(n.grade);
    p[QStringLiteral("DATA_PRECO")] = n.dataPreco;
    p[QStringLiteral("EMPRESA")] = n.empresa;
    if (n.grupo)
        p[QStringLiteral("GRUPO")] = *n.grupo;
    if (!n.cest.isEmpty())
        p[QStringLiteral("CEST")] = n.cest;
    p[QStringLiteral("UNIDADE")] = n.unidade;
    p[QStringLiteral("NCM")] = n.ncm;
    p[QStringLiteral("CSOSN_EXTERNO")] = n.csosnExterno;
    p[QStringLiteral("TIPO")] = n.tipo;
    p[QStringLiteral("ALIQ_ICM")] = aliquota(n.aliqIcms);
    p[QStringLiteral("ALIQ_PIS")] = aliquota(n.aliqPis);
    p[QStringLiteral("ALIQ_COF")] = aliquota(n.aliqCofins);
    p[QStringLiteral("ALIQ_IPI")] = aliquota(n.aliqIpi);
    p[QStringLiteral("CSTICMS")] = texto(n.cstIcms);
    p[QStringLiteral("CST_EXTERNO")] = texto(n.cstExterno);
    p[QStringLiteral("CSTE")] = texto(n.cstEntrada);
    p[QStringLiteral("CSTS")] = texto(n.cstSaida);
    p[QStringLiteral("CSTIPI")] = texto(n.cstIpi);
    p[QStringLiteral("ORIGEM")] = n.origem;
    if (!n.situacaoTributaria.isEmpty())
        p[QStringLiteral("SITUACAO_TRIBUTARIA")] = n.situacaoTributaria;
    p[QStringLiteral("CFOP")] = n.cfop;
    p[QStringLiteral("CSOSN")] = n.csosn;
    p[QStringLiteral("PAGA_COMISSAO")] = sn(n.pagaComissao);
    p[QStringLiteral("EFISCAL")] = sn(n.fiscal);
    return p;
}

} // namespace ortaga::compras::telas
