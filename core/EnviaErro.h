#pragma once

#include "Conexao.h"
#include "Sessao.h"

#include <QString>

namespace ortaga {

// Mails an error report to the support mailbox ([SuporteEmail] of Configuracoes.ini): the company (of the
// session, else the first one), version, computer, user and system, then the time and `sTexto`. A failure is
// shown in a plain message box.
void EnviaErro(const Conexao& conexao, const Sessao& sessao, const QString& sTexto);
// The report's HTML body; every value is escaped.
QString corpoEnviaErro(const Conexao& conexao, const Sessao& sessao, const QString& sTexto);

} // namespace ortaga
