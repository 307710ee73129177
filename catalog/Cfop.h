#pragma once

#include "Cadastro.h"
#include "Currency.h"

#include <optional>
#include <vector>

namespace ortaga {

// The CFOP codes (CFOP): rows with a code above zero; the shop adjusts description and flags, never adds nor
// deletes rows.
class Cfops : public CadastroRegistros {
public:
    Cfops(Conexao& conexao, const Sessao& sessao);

    Registro novoRegistro() override;
    void excluir(const QVariant& chave) override;

protected:
    void validarRegistro(Registro& linha, bool inserindo) override;
};

// One origin state's row of the ICMS rates: a rate per destination, in the order of TabelaIcms::estados()
// (none where the row has none).
struct LinhaIcms {
    QString origem;
    std::vector<std::optional<Currency>> aliquotas;
};

// The interstate ICMS rates (TABELA_ICMS): a row per origin state, a column per destination state (PI and TO
// in P_I and T_O). Rows are neither added nor deleted.
class TabelaIcms {
public:
    explicit TabelaIcms(Conexao& conexao);

    // The 27 states in column order, and the column of one ("PI" → "P_I"; empty for no state).
    static const QStringList& estados();
    static QString coluna(const QString& uf);

    // Rows whose origin starts with `prefixo`, by origin.
    std::vector<LinhaIcms> listar(const QString& prefixo);
    // Stores one rate (an exact number of up to two decimals). Throws Erro for an unknown state or origin.
    void gravar(const QString& origem, const QString& destino, Currency aliquota);
    // The rate of an operation from `origem` to `destino`: 0 when the origin has no row. Throws Erro for a
    // destination that is no state.
    Currency aliquota(const QString& origem, const QString& destino);

private:
    Conexao& m_conexao;
};

} // namespace ortaga
