/*
 * Builds the refusal text for a person still in use and creates people registers that carry the
 * domains' checks.
 */
#include "ReferenciasPessoa.h"

#include "Pessoas.h"

namespace ortaga::pessoas {

QString pessoaVinculada(const QString& descricao) {
    return QStringLiteral("Pessoa vinculada a %1.").arg(descricao);
}

std::optional<QString> primeiroVinculo(Conexao& conexao, int codigo,
                                       std::span<const ReferenciaColuna> colunas) {
    // Stops at the first column with a row, so the order of the list decides which reason is
    // given.
    for (const ReferenciaColuna& r : colunas) {
        Consulta uso(conexao, QString::fromLatin1(r.consulta));
        uso.bind(QStringLiteral(":C"), codigo).executar();
        if (uso.proximo())
            return pessoaVinculada(QString::fromUtf8(r.descricao));
    }
    return std::nullopt;
}

ServicoPessoas::ServicoPessoas(Conexao& conexao, const Sessao& sessao, ListaReferencias referencias)
    : m_conexao(conexao), m_sessao(sessao), m_referencias(std::move(referencias)) {}

Pessoas ServicoPessoas::pessoas() const {
    // The list is copied, but the copies share the same check objects.
    return Pessoas(m_conexao, m_referencias);
}

} // namespace ortaga::pessoas
