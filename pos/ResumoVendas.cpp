/*
 * Runs the two stored procedures that move sales into the sums or rebuild them, each inside a
 * Transacao committed only after its procedure has run.
 */
#include "ResumoVendas.h"

namespace ortaga::pos {

int ResumoVendas::juntarPendentes(int limite) {
    if (m_conexao.emTransacao() || limite <= 0)
        return 0;
    // The Transacao lives inside the try block, so it is already destroyed when the handler looks
    // at the error.
    try {
        Transacao t(m_conexao);
        Consulta c(m_conexao, QStringLiteral("SELECT JUNTADAS FROM VENDAS_RESUMO_JUNTAR(:N)"));
        c.bind(QStringLiteral(":N"), limite).executar();
        const int juntadas = c.proximo() ? c.valor(0).toInt() : 0;
        t.commit();
        return juntadas;
    } catch (const ErroBanco& e) {
        // Another terminal moved the same rows, or added the same new sum, first.
        if (e.conflito() || e.chaveDuplicada())
            return 0;
        throw;
    }
}

void ResumoVendas::refazer() {
    Transacao t(m_conexao);
    m_conexao.executar(QStringLiteral("EXECUTE PROCEDURE VENDAS_RESUMO_REFAZER"));
    t.commit();
}

} // namespace ortaga::pos
