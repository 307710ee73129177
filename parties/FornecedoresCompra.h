#pragma once

#include "Conexao.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace ortaga::pessoas {

// A supplier as the purchase screens list it.
struct FornecedorCompra {
    int codigo = 0;
    QString razao, uf, cnpj;
};

// A supplier registered from its own fiscal document.
struct NovoFornecedor {
    int empresa = 0;
    QString cnpj; // punctuated as PESSOA.CNPJ keeps it
    bool fisica = false;
    QString razao, fantasia, ie, endereco, numero, bairro, municipio, uf, cep, fone;
    int codmun = 0;
    // A customer of one of the company's own sale documents instead of a supplier (CLI "S", FORN "N").
    bool cliente = false;
    QString isento = QStringLiteral("N"); // ISENTO as the register keeps it
    QString regimeTributario;             // REGIME_TRIBUTARIO; empty: not written
};

// CNPJ (14 digits) or CPF (11) punctuated as the people register keeps it; other texts as they are.
QString documentoFormatado(const QString& digitos);

// The supplier reads of the purchase screens (people with FORN "S").
class FornecedoresCompra {
public:
    explicit FornecedoresCompra(Conexao& conexao) : m_conexao(conexao) {}

    // Suppliers whose name is like `razao` or whose CNPJ is like `cnpj` (LIKE patterns, bound), by name.
    QList<FornecedorCompra> buscar(const QString& razao, const QString& cnpj);
    std::optional<FornecedorCompra> ler(int codigo);
    // The party (of any role and company) with this document text, or nullopt.
    std::optional<int> porDocumento(const QString& documento);
    // Registers the supplier (active, supplier only; or customer only when `cliente`) and returns its code.
    // Joins the caller's transaction.
    int cadastrar(const NovoFornecedor& f, const QDate& hoje);

private:
    Conexao& m_conexao;
};

} // namespace ortaga::pessoas
