#pragma once

#include "Conexao.h"
#include "Sessao.h"

#include <QString>

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace ortaga::pessoas {

class Pessoas;

// A domain whose rows record people (sales, notes, titles, purchases ...): whether any of them points at a
// person, said as the refusal to delete the person says it. Each domain above the people registers that
// records people implements it; the program hands every one of them to the people service.
class ReferenciasPessoa {
public:
    virtual ~ReferenciasPessoa() = default;
    // Why person `codigo` cannot go ("Pessoa vinculada a uma venda."), or nullopt when no row of this
    // domain refers to it. `cliente`: the person is marked as a customer. Runs in the delete's transaction.
    virtual std::optional<QString> vinculo(Conexao& conexao, int codigo, bool cliente) = 0;
};

// The domains' checks, asked in this order; the first that answers keeps the person.
using ListaReferencias = std::vector<std::shared_ptr<ReferenciasPessoa>>;

// One column of a domain's table that holds a PESSOA.CODIGO: the statement that finds a row of it
// ("SELECT FIRST 1 1 FROM X WHERE C = :C") and what the refusal calls the row ("uma venda").
struct ReferenciaColuna {
    const char* consulta;
    const char* descricao;
};

// "Pessoa vinculada a <descricao>." for the first of `colunas` with a row of person `codigo`.
std::optional<QString> primeiroVinculo(Conexao& conexao, int codigo,
                                       std::span<const ReferenciaColuna> colunas);
QString pessoaVinculada(const QString& descricao);

// The people family's service: what the people windows are handed besides the connection and session, today
// the checks of the domains that record people. Made by the program with every domain's checks; one made from
// the connection and session alone has none (a person is then kept only by the people registers' own rows).
class ServicoPessoas {
public:
    ServicoPessoas(Conexao& conexao, const Sessao& sessao, ListaReferencias referencias = {});

    const ListaReferencias& referencias() const { return m_referencias; }
    // The people's reads and writes, deletes asking the domains' checks.
    Pessoas pessoas() const;
    Conexao& conexao() { return m_conexao; }
    const Sessao& sessao() const { return m_sessao; }

private:
    Conexao& m_conexao;
    const Sessao& m_sessao;
    ListaReferencias m_referencias;
};

} // namespace ortaga::pessoas
