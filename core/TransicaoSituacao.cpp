/*
 * Builds and runs the single UPDATE that moves a row from one state to another, and turns "no row
 * changed" into an exception.
 */
#include "TransicaoSituacao.h"

namespace ortaga {

void executarTransicao(Conexao& conexao, const QString& tabela, int codigo, const QString& atual,
                       const QString& nova, const MudancaSituacao& mudanca, const QString& mensagem) {
    QString sql = QStringLiteral("UPDATE %1 SET SITUACAO = :NOVA").arg(tabela);
    if (!mudanca.colunas.isEmpty())
        sql += QStringLiteral(", ") + mudanca.colunas;
    // In SQL "= NULL" is never true, so a row without a state needs IS NULL; :ATUAL is then
    // neither in the text nor bound.
    sql += atual.isEmpty() ? QStringLiteral(" WHERE CODIGO = :CODIGO AND SITUACAO IS NULL")
                           : QStringLiteral(" WHERE CODIGO = :CODIGO AND SITUACAO = :ATUAL");
    if (!mudanca.condicao.isEmpty())
        sql += QStringLiteral(" AND ") + mudanca.condicao;
    // The caller's values must not use the names :NOVA, :CODIGO or :ATUAL, which are added here.
    Parametros p = mudanca.valores;
    p.emplace_back(QStringLiteral(":NOVA"), nova);
    p.emplace_back(QStringLiteral(":CODIGO"), codigo);
    if (!atual.isEmpty())
        p.emplace_back(QStringLiteral(":ATUAL"), atual);
    // The row count is the only sign of a lost race, as an UPDATE that matches nothing is no error
    // to the database.
    if (conexao.executar(sql, p) == 0)
        throw TransicaoRecusada(TransicaoRecusada::Motivo::Concorrente, mensagem);
}

} // namespace ortaga
