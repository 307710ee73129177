#pragma once

#include "ConjuntoDados.h"
#include "Pessoas.h"
#include "Sessao.h"

#include <QDate>

#include <functional>
#include <memory>

namespace ortaga::pessoas {

// The shared datasets over the people tables (people, their contacts, delivery and billing addresses,
// sellers, carriers and their drivers) with their events: defaults of a new person, keys taken when a row is
// created and again when it is first saved, the person's reference, a child's link to its parent and a commit
// after every save. A caller sets their parameters and statements, opens them and edits rows; none is opened
// here. The register screens work through the registers of Cadastros.h, which apply the same defaults and
// rules.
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
    // Without them the parent's own rules run (its questions count as Yes) and a refusal is raised as an
    // ErroCampo with the field's message.
    std::function<bool()> validarPessoaPendente;
    std::function<bool()> validarTransportadoraPendente;

    EmpresaPessoas empresa() { return m_pessoas.empresa(m_sessao.empresa); }
    qint64 novaChave(const QString& tabela);

private:
    Conexao& m_conexao;
    const Sessao& m_sessao;
    Pessoas m_pessoas;
};

} // namespace ortaga::pessoas
