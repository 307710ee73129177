#pragma once

#include "ConjuntoDados.h"
#include "Pessoas.h"
#include "Sessao.h"

#include <QDate>

#include <functional>
#include <memory>

namespace ortaga::pessoas {

// The datasets over the people tables (people, their contacts, delivery and billing addresses, sellers,
// carriers and their drivers) with their events: defaults of new rows, keys taken when a row is created and
// again when it is first saved, and a commit after every save. A screen creates one and hands its datasets to
// the forms it opens; none is opened here.
class DadosPessoas {
public:
    DadosPessoas(Conexao& conexao, const Sessao& sessao);
    DadosPessoas(const DadosPessoas&) = delete;
    DadosPessoas& operator=(const DadosPessoas&) = delete;

    using Conjunto = std::unique_ptr<ConjuntoDados>;
    Conjunto qryPessoas;    // PESSOA of the company (:ID), VIRTUAL_EMPRESA; the people list sets its own text
    Conjunto qryClientes;   // customers whose RAZAO is like :RAZAO (read only)
    Conjunto qryFornecedor; // suppliers: CODIGO, RAZAO, UF, CNPJ (read only)
    Conjunto qryContatos;   // PESSOA_CONTATO of one person (:CODIGO), newest first
    Conjunto qryCobranca;   // PESSOA_COBRANCA of one customer (:CLIENTE)
    Conjunto qryEntrega;    // PESSOA_ENTREGA of one customer (:CLIENTE)
    Conjunto qryVendedor;   // VENDEDORES of the company (:ID)
    Conjunto qryVdd;        // every seller by name (read only)
    Conjunto qryTransp;     // TRANSPORTADORA of the company (:ID)
    Conjunto qryMotorista;  // TRANSPORTADORA_MOTORISTA of one carrier (:CODIGO), by name

    // A contact or a driver needs its parent saved first: while the person (or the carrier) has changes
    // pending, these run the parent form's save checks; a false answer keeps the child from being added.
    // Without them the child is refused with a message until the parent is saved.
    std::function<bool()> validarPessoaPendente;
    std::function<bool()> validarTransportadoraPendente;

    Pessoas& pessoas() { return m_pessoas; }
    EmpresaPessoas empresa() { return m_pessoas.empresa(m_sessao.empresa); }
    const Sessao& sessao() const { return m_sessao; }
    qint64 novaChave(const QString& tabela);

    // People list: "F2 | Novo" inserts a person with the list's defaults (an individual customer of the
    // simple tax regime) over the dataset's own.
    void novaPessoa();
    // The person form's save: the checks (questions through `confirmar`), then a contact still being typed
    // and the person are saved and committed.
    Verificacao gravarPessoa(const Confirmar& confirmar);
    // Opens the contacts of the current person.
    void abrirContatos();

    // Sellers: the list's statement (0 code, 1 name; the name from its start), a new seller, the save.
    void filtrarVendedores(int coluna, bool decrescente, const QString& texto);
    void novoVendedor();
    Verificacao gravarVendedor();

    // Carriers: the list's statement (0 code, 1 name, 2 trade name, 3 document, 4 state registration, 5 city,
    // 6 state; always ascending), a new carrier with the company's state and city, the save.
    enum class SituacaoTransportadora { Todas, Ativas, Inativas };
    void filtrarTransportadoras(int coluna, const QString& texto, SituacaoTransportadora situacao);
    void novaTransportadora();
    Verificacao gravarTransportadora();
    // Opens the drivers of the current carrier.
    void abrirMotoristas();

private:
    Conexao& m_conexao;
    const Sessao& m_sessao;
    Pessoas m_pessoas;
};

} // namespace ortaga::pessoas
