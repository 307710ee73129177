#pragma once

#include "Conexao.h"

#include <QList>
#include <QString>

#include <optional>

namespace ortaga::pessoas {

// A supplier as the purchase screens list it.
struct FornecedorCompra {
    int codigo = 0;
    QString razao, uf, cnpj;
};

// The supplier reads of the purchase screens (people with FORN "S").
class FornecedoresCompra {
public:
    explicit FornecedoresCompra(const Conexao& conexao) : m_conexao(conexao) {}

    // Suppliers whose name is like `razao` or whose CNPJ is like `cnpj` (LIKE patterns, bound), by name.
    QList<FornecedorCompra> buscar(const QString& razao, const QString& cnpj);
    std::optional<FornecedorCompra> ler(int codigo);

private:
    const Conexao& m_conexao;
};

} // namespace ortaga::pessoas
