#pragma once

#include "Conexao.h"
#include "DmNFe.h"
#include "Registros.h"

#include <optional>

#include <functional>
#include <memory>

// The people register's state-registration look-up: a company's registration and tax regime as its state's
// taxpayer registry answers them.
namespace ortaga::pos_fiscal {

// A registration the registry found: its digits (at most 20) and the tax regime, "NORMAL" or "SIMPLES".
struct InscricaoPessoa {
    QString ie;
    QString regime;
};

// The registration of a registry answer; nothing when the registry found none.
std::optional<InscricaoPessoa> inscricaoDoCadastroIE(const CadastroIE& cadastro);
// The person with the registration and the regime of `inscricao`.
pessoas::Pessoa comInscricao(pessoas::Pessoa pessoa, const InscricaoPessoa& inscricao);

// Asks the registry of `uf` (through the NF-e module `modulo` makes, with its company's settings) about
// `documento` (punctuation ignored). Never raises: no module, a company without NF-e settings, a registry
// that does not answer or one that knows no registration gives nothing, and the form keeps what it has.
std::optional<InscricaoPessoa>
consultarCadastroIEPessoa(const std::function<std::unique_ptr<TdmNFe>()>& modulo, const QString& documento,
                          const QString& uf);

} // namespace ortaga::pos_fiscal
