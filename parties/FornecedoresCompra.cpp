#include "FornecedoresCompra.h"

namespace ortaga::pessoas {

namespace {

FornecedorCompra linha(const Consulta& c) {
    return {static_cast<int>(c.inteiro(QStringLiteral("CODIGO"))), c.texto(QStringLiteral("RAZAO")),
            c.texto(QStringLiteral("UF")), c.texto(QStringLiteral("CNPJ"))};
}

} // namespace

QList<FornecedorCompra> FornecedoresCompra::buscar(const QString& razao, const QString& cnpj) {
    Consulta c(m_conexao, QStringLiteral("SELECT CODIGO, RAZAO, UF, CNPJ FROM PESSOA WHERE FORN = 'S' AND "
                                         "(RAZAO LIKE :RAZAO OR CNPJ LIKE :CNPJ) ORDER BY RAZAO"));
    c.bind(QStringLiteral(":RAZAO"), razao).bind(QStringLiteral(":CNPJ"), cnpj).executar();
    QList<FornecedorCompra> r;
    while (c.proximo())
        r << linha(c);
    return r;
}

std::optional<FornecedorCompra> FornecedoresCompra::ler(int codigo) {
    Consulta c(m_conexao, QStringLiteral("SELECT CODIGO, RAZAO, UF, CNPJ FROM PESSOA WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), codigo).executar();
    if (!c.proximo())
        return std::nullopt;
    return linha(c);
}

} // namespace ortaga::pessoas
