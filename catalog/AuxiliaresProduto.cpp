#include "AuxiliaresProduto.h"

#include <QStringList>

namespace ortaga::catalogo {

QString AuxiliaresProduto::descricao(const QString& sql, const QVariant& chave) {
    Consulta c(m_conexao, sql);
    c.bind(QStringLiteral(":C"), chave).executar();
    return c.proximo() ? c.texto(QStringLiteral("DESCRICAO")) : QString();
}

QString AuxiliaresProduto::BuscaDescricaoProduto(int codigo) {
    return descricao(QStringLiteral("SELECT DESCRICAO FROM PRODUTO WHERE CODIGO = :C"), codigo);
}

QString AuxiliaresProduto::BuscaDescricaoProdutoBarra(const QString& codigoBarras) {
    return descricao(
        QStringLiteral("SELECT FIRST 1 DESCRICAO FROM PRODUTO WHERE CODBARRA = :C ORDER BY CODIGO"),
        codigoBarras);
}

int AuxiliaresProduto::buscacodigoProduto(const QString& codigoBarras) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT FIRST 1 CODIGO FROM PRODUTO WHERE CODBARRA = :C ORDER BY CODIGO"));
    c.bind(QStringLiteral(":C"), codigoBarras).executar();
    if (!c.proximo())
        throw Erro(QStringLiteral("Produto não encontrado!"));
    return static_cast<int>(c.inteiro(QStringLiteral("CODIGO")));
}

void AuxiliaresProduto::AtualizaEstoque(int produto, Quantidade quantidade) {
    m_conexao.executar(QStringLiteral("UPDATE PRODUTO SET QTD_ATUAL = QTD_ATUAL + :Q WHERE CODIGO = :P AND "
                                      "COALESCE(SERVICO, 'N') = 'N'"),
                       {{QStringLiteral(":Q"), quantidade.toString()}, {QStringLiteral(":P"), produto}});
}

void AuxiliaresProduto::estornaserial(int codigoSerial) {
    m_conexao.executar(
        QStringLiteral("UPDATE PRODUTO_SERIAL SET DOC_SAIDA = NULL, SITUACAO = NULL, DATA_BAIXA = NULL "
                       "WHERE CODIGO = :C"),
        {{QStringLiteral(":C"), codigoSerial}});
}

Currency AuxiliaresProduto::BuscaIcms(const QString&, const QString& ufOrigem, const QString& ufDestino) {
    static const QStringList estados = {
        QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"),
        QStringLiteral("BA"), QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"),
        QStringLiteral("GO"), QStringLiteral("MA"), QStringLiteral("MG"), QStringLiteral("MS"),
        QStringLiteral("MT"), QStringLiteral("PA"), QStringLiteral("PB"), QStringLiteral("PE"),
        QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RJ"), QStringLiteral("RN"),
        QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("RS"), QStringLiteral("SC"),
        QStringLiteral("SE"), QStringLiteral("SP"), QStringLiteral("TO")};
    const QString destino = ufDestino.trimmed().toUpper();
    if (!estados.contains(destino))
        throw Erro(QStringLiteral("Campo '%1' não encontrado na tabela de ICMS.").arg(ufDestino));
    // PI and TO are words of the database language: their columns are P_I and T_O.
    const QString coluna = destino == QLatin1String("PI")   ? QStringLiteral("P_I")
                           : destino == QLatin1String("TO") ? QStringLiteral("T_O")
                                                            : destino;
    Consulta c(m_conexao, QStringLiteral("SELECT %1 FROM TABELA_ICMS WHERE ORIGEM = :O").arg(coluna));
    c.bind(QStringLiteral(":O"), ufOrigem).executar();
    return c.proximo() ? c.moeda(coluna) : Currency();
}

} // namespace ortaga::catalogo
