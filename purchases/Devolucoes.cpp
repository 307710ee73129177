/*
 * Builds and runs the SQL that both kinds of return have in common, with the differing table and
 * column names taken from the side's LadoDevolucao and the typed values bound as parameters. A
 * derived service calls the protected methods and turns each row into its own type in the
 * callback. The list and the single read are limited to the session's company; the total and the
 * deletion go by keys alone, so the caller must pass those of a return it has read.
 */
#include "Devolucoes.h"

#include <algorithm>

namespace ortaga::compras {

// Both dates may be the same day, and today itself is accepted as the final date.
QString recusaPeriodo(const QDate& inicio, const QDate& fim, const QDate& hoje) {
    if (!inicio.isValid() || !fim.isValid())
        return QStringLiteral("Intervalo de datas inválido!");
    if (inicio > fim)
        return QStringLiteral("Data final não pode ser menor que a inicial!");
    if (fim > hoje)
        return QStringLiteral("Data final não pode ser maior que a data atual!");
    return QString();
}

// Text that does not parse as a quantity also gives 0.
Quantidade quantidadeEm(const Consulta& c, const char* coluna) {
    const QVariant v = c.valor(QLatin1String(coluna));
    return v.isNull() ? Quantidade() : Quantidade::parse(v.toString()).value_or(Quantidade());
}

ServicoDevolucoes::ServicoDevolucoes(Conexao& conexao, const Sessao& sessao, const LadoDevolucao& lado)
    : m_conexao(conexao), m_sessao(sessao), m_lado(lado) {}

void ServicoDevolucoes::buscarLista(const FiltroDevolucoes& f,
                                    const std::function<void(const Consulta&)>& linha) {
    QString sql = m_lado.select +
                  QStringLiteral("WHERE D.%1 = :E AND D.DATA BETWEEN :D1 AND :D2").arg(m_lado.colunaEmpresa);
    Parametros p{{QStringLiteral(":E"), m_sessao.empresa},
                 {QStringLiteral(":D1"), f.inicio},
                 {QStringLiteral(":D2"), f.fim}};
    // An index outside the list falls to its nearest end: with five columns, 9 becomes 4. The list
    // must hold at least one column.
    const int coluna = std::clamp(f.coluna, 0, static_cast<int>(m_lado.colunas.size()) - 1);
    const LadoDevolucao::Coluna& c = m_lado.colunas[coluna];
    const QString texto = f.texto.trimmed();
    if (!texto.isEmpty() && c.busca != LadoDevolucao::Busca::Nenhuma) {
        const QString campo = QLatin1String(c.campo);
        switch (c.busca) {
        case LadoDevolucao::Busca::Chave: {
            bool ok = false;
            const qint64 n = texto.toLongLong(&ok);
            sql += QStringLiteral(" AND %1 = :T").arg(campo);
            // Text that is not a number searches for -1, which finds nothing as long as keys are
            // positive, instead of dropping the filter.
            p.emplace_back(QStringLiteral(":T"), ok ? n : -1);
            break;
        }
        case LadoDevolucao::Busca::Texto: {
            Consulta e(m_conexao, QStringLiteral("SELECT PESQUISA_POR_PARTE FROM EMPRESA WHERE CODIGO = :E"));
            e.bind(QStringLiteral(":E"), m_sessao.empresa).executar();
            // The setting is read at each search with a text. SILVA becomes SILVA%, or %SILVA%
            // when the company searches by part.
            const bool porParte =
                e.proximo() && e.texto(QStringLiteral("PESQUISA_POR_PARTE")) == QLatin1String("S");
            sql += QStringLiteral(" AND %1 LIKE :T").arg(campo);
            p.emplace_back(QStringLiteral(":T"),
                           (porParte ? QStringLiteral("%") : QString()) + texto + QStringLiteral("%"));
            break;
        }
        case LadoDevolucao::Busca::Minimo:
            // Money as the list shows it ("1.234,56") or with a decimal point.
            sql += QStringLiteral(" AND %1 >= :T").arg(campo);
            // Text that is not money counts as 0.00.
            p.emplace_back(QStringLiteral(":T"), Currency::parse(texto).value_or(Currency()).toString(2));
            break;
        case LadoDevolucao::Busca::Nenhuma:
            break;
        }
    }
    if (f.aba == FiltroDevolucoes::Aba::Aberta)
        sql += QStringLiteral(" AND D.SITUACAO = 'A'");
    else if (f.aba == FiltroDevolucoes::Aba::Fechada)
        sql += QStringLiteral(" AND D.SITUACAO = 'F'");
    // The column chosen for the search is also the one sorted on.
    sql += QStringLiteral(" ORDER BY %1 %2")
               .arg(QLatin1String(c.campo), f.decrescente ? QStringLiteral("DESC") : QStringLiteral("ASC"));
    Consulta q(m_conexao, sql);
    q.bind(p).executar();
    while (q.proximo())
        linha(q);
}

bool ServicoDevolucoes::buscarUma(int codigo, const std::function<void(const Consulta&)>& linha) {
    Consulta c(m_conexao,
               m_lado.select + QStringLiteral("WHERE D.CODIGO = :C AND D.%1 = :E").arg(m_lado.colunaEmpresa));
    c.bind(QStringLiteral(":C"), codigo).bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    if (!c.proximo())
        return false;
    linha(c);
    return true;
}

// A return without rows gets 0, not null. No transaction is opened here: the caller's must hold
// both the change to the rows and this update.
Currency ServicoDevolucoes::guardarTotal(int devolucao) {
    Consulta s(m_conexao, QStringLiteral("SELECT COALESCE(SUM(TOTAL), 0) FROM %1 WHERE %2 = :D")
                              .arg(m_lado.linhas, m_lado.chaveLinhas));
    s.bind(QStringLiteral(":D"), devolucao).executar();
    s.proximo();
    const Currency total = paraMoeda(s.valor(0));
    m_conexao.executar(QStringLiteral("UPDATE %1 SET TOTAL = :T WHERE CODIGO = :D").arg(m_lado.cabecalho),
                       {{QStringLiteral(":T"), total.toString(2)}, {QStringLiteral(":D"), devolucao}});
    return total;
}

// The row goes only if it belongs to the given return. The recalculation runs after the deletion
// so that its sums leave the row out, and an exception from it skips the commit.
void ServicoDevolucoes::apagarLinha(int devolucao, int linha, const std::function<void()>& recalcular) {
    Transacao t(m_conexao);
    m_conexao.executar(
        QStringLiteral("DELETE FROM %1 WHERE CODIGO = :C AND %2 = :D").arg(m_lado.linhas, m_lado.chaveLinhas),
        {{QStringLiteral(":C"), linha}, {QStringLiteral(":D"), devolucao}});
    recalcular();
    t.commit();
}

} // namespace ortaga::compras
