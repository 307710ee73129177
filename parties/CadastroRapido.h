#pragma once

#include "ConjuntoDados.h"
#include "Pessoas.h"
#include "Sessao.h"

namespace ortaga::pessoas {

// The quick customer of a delivery order: one PESSOA row of its own, a customer found by phone or a new
// individual customer with the CPF placeholder; no document or tax checks.
class CadastroRapido {
public:
    CadastroRapido(Conexao& conexao, const Sessao& sessao);

    ConjuntoDados qryPessoa; // the row of :CODIGO

    // Opens the customer of `codigo` in edit; when none has it, a new customer is inserted with the digits of
    // `celular` in CELULAR1.
    void abrir(const QVariant& codigo, const QString& celular);
    // The repeated name (a question) and the required fields, then the row is saved (a new one takes its
    // key again) and committed. An empty nickname takes the name.
    Verificacao gravar(const Confirmar& confirmar);

    Pessoas& pessoas() { return m_pessoas; }

private:
    Conexao& m_conexao;
    const Sessao& m_sessao;
    Pessoas m_pessoas;
};

} // namespace ortaga::pessoas
