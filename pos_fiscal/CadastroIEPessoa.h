#pragma once

#include "Conexao.h"
#include "DmNFe.h"

#include <QVariantMap>

#include <functional>
#include <memory>

// The people register's state-registration look-up: a company's registration and tax regime as its state's
// taxpayer registry answers them, in the columns of the person row.
namespace ortaga::pos_fiscal {

// "IE" (digits) and "REGIME_TRIBUTARIO" ("NORMAL" or "SIMPLES") of a registry answer; nothing when the
// registry found no registration.
QVariantMap valoresDoCadastroIE(const CadastroIE& cadastro);

// Asks the registry of `uf` (through the NF-e module `modulo` makes, with its company's settings) about
// `documento` (punctuation ignored). Never raises: no module, a company without NF-e settings, a registry
// that does not answer or one that knows no registration gives nothing, and the form keeps what it has.
QVariantMap consultarCadastroIEPessoa(const std::function<std::unique_ptr<TdmNFe>()>& modulo,
                                      const QString& documento, const QString& uf);

} // namespace ortaga::pos_fiscal
