#pragma once

#include "Currency.h"

#include <QString>
#include <QVariantMap>

namespace ortaga::pos {

// The TEF settings of this computer's terminal row (VENDAS_TERMINAIS: USA_TEF and the TEF_* columns; texts
// trimmed, "S" flags as booleans).
struct TerminalTEF {
    bool usaTef = false;
    int gerenciador = 0; // TEF_GERENCIADOR: the manager (tef::TefTipo)
    QString log;         // TEF_LOG: the client's log file
    bool viaReduzida = false;
    Currency trocoMaximo;
    bool multiplosCartoes = false;
    int maxCartoes = 0;
    QString softHouse; // TEF_SOFT_HOUSE, TEF_REGISTRO, TEF_APLICACAO, TEF_VERSAO: the program's identity
    QString registro;
    QString aplicacao;
    QString versao;

    static TerminalTEF daLinha(const QVariantMap& linha);
};

} // namespace ortaga::pos
