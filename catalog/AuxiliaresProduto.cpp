/*
 * Runs small parameterised queries on the caller's connection and turns the rows into plain
 * values, lists or rate structs. Look-ups that find nothing give an empty result, except the code
 * by barcode, which throws. The two updates are single statements without a commit, and the
 * connection is the only state kept between calls.
 */
#include "AuxiliaresProduto.h"

#include "Cfop.h"

namespace ortaga::catalogo {

// Works for a query whose parameter is called :C and whose result has a DESCRICAO column. Only the
// first row is read.
QString AuxiliaresProduto::descricao(const QString& sql, const QVariant& chave) {
    Consulta c(m_conexao, sql);
    c.bind(QStringLiteral(":C"), chave).executar();
    return c.proximo() ? c.texto(QStringLiteral("DESCRICAO")) : QString();
}

QString AuxiliaresProduto::BuscaDescricaoProduto(int codigo) {
    return descricao(QStringLiteral("SELECT DESCRICAO FROM PRODUTO WHERE CODIGO = :C"), codigo);
}

// Several products may share a barcode. The lowest CODIGO then wins, the same product that
// buscacodigoProduto returns, so code and description match.
QString AuxiliaresProduto::BuscaDescricaoProdutoBarra(const QString& codigoBarras) {
    return descricao(
        QStringLiteral("SELECT FIRST 1 DESCRICAO FROM PRODUTO WHERE CODBARRA = :C ORDER BY CODIGO"),
        codigoBarras);
}

int AuxiliaresProduto::buscacodigoProduto(const QString& codigoBarras) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT FIRST 1 CODIGO FROM PRODUTO WHERE CODBARRA = :C ORDER BY CODIGO"));
    c.bind(QStringLiteral(":C"), codigoBarras).executar();
    // There is no code that could stand for "not found", so the caller gets an exception instead
    // of 0.
    if (!c.proximo())
        throw Erro(QStringLiteral("Produto não encontrado!"));
    return static_cast<int>(c.inteiro(QStringLiteral("CODIGO")));
}

// The sum is made by the database on the stored value, so no earlier read can go stale: 10 in
// stock and -3 leave 7. A null SERVICO counts as "N", thus as goods. A service or an unknown code
// changes no row and raises no error.
void AuxiliaresProduto::AtualizaEstoque(int produto, Quantidade quantidade) {
    m_conexao.executar(QStringLiteral("UPDATE PRODUTO SET QTD_ATUAL = QTD_ATUAL + :Q WHERE CODIGO = :P AND "
                                      "COALESCE(SERVICO, 'N') = 'N'"),
                       {{QStringLiteral(":Q"), quantidade.toString()}, {QStringLiteral(":P"), produto}});
}

// Clears the sale document, the status and the write-off date together. The serial's row and its
// number stay.
void AuxiliaresProduto::estornaserial(int codigoSerial) {
    m_conexao.executar(
        QStringLiteral("UPDATE PRODUTO_SERIAL SET DOC_SAIDA = NULL, SITUACAO = NULL, DATA_BAIXA = NULL "
                       "WHERE CODIGO = :C"),
        {{QStringLiteral(":C"), codigoSerial}});
}

// The first parameter has no name because the rate depends on the two states alone.
Currency AuxiliaresProduto::BuscaIcms(const QString&, const QString& ufOrigem, const QString& ufDestino) {
    return TabelaIcms(m_conexao).aliquota(ufOrigem, ufDestino);
}

AliquotasIBPT AuxiliaresProduto::ibpt(const QString& ncm) {
    AliquotasIBPT a;
    // A blank NCM returns four empty texts without a query.
    if (ncm.trimmed().isEmpty())
        return a;
    Consulta c(m_conexao,
               QStringLiteral("SELECT FIRST 1 NACIONALFEDERAL, IMPORTADOSFEDERAL, ESTADUAL, MUNICIPAL "
                              "FROM IBPT WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), ncm.trimmed()).executar();
    if (c.proximo()) {
        a.nacionalFederal = c.texto(QStringLiteral("NACIONALFEDERAL"));
        a.importadosFederal = c.texto(QStringLiteral("IMPORTADOSFEDERAL"));
        a.estadual = c.texto(QStringLiteral("ESTADUAL"));
        a.municipal = c.texto(QStringLiteral("MUNICIPAL"));
    }
    return a;
}

QList<CfopAtivo> AuxiliaresProduto::cfopsAtivos() {
    Consulta c(m_conexao,
               QStringLiteral("SELECT CODIGO, DESCRICAO FROM CFOP WHERE ATIVO = 'S' ORDER BY DESCRICAO"));
    c.executar();
    QList<CfopAtivo> l;
    while (c.proximo())
        l.append(
            {static_cast<int>(c.inteiro(QStringLiteral("CODIGO"))), c.texto(QStringLiteral("DESCRICAO"))});
    return l;
}

// Takes in only rows with ATIVO "S"; a null there leaves the product out.
QList<ProdutoAtivo> AuxiliaresProduto::produtosAtivos(int empresa) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT CODIGO, DESCRICAO, CODBARRA, QTD_ATUAL, PR_VENDA FROM PRODUTO "
                              "WHERE EMPRESA = :E AND ATIVO = 'S' ORDER BY DESCRICAO"));
    c.bind(QStringLiteral(":E"), empresa).executar();
    QList<ProdutoAtivo> l;
    while (c.proximo())
        l.append({static_cast<int>(c.inteiro(QStringLiteral("CODIGO"))), c.texto(QStringLiteral("DESCRICAO")),
                  c.texto(QStringLiteral("CODBARRA")), c.moeda(QStringLiteral("QTD_ATUAL")),
                  c.moeda(QStringLiteral("PR_VENDA"))});
    return l;
}

QString AuxiliaresProduto::motivoDesoneracao(int codigo) {
    Consulta c(m_conexao, QStringLiteral("SELECT DESCRICAO FROM MOTIVO_DESONERACAO WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), codigo).executar();
    return c.proximo() ? c.texto(QStringLiteral("DESCRICAO")) : QString();
}

} // namespace ortaga::catalogo
