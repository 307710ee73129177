#pragma once

// Helpers shared by the files of this folder.

#include "Conexao.h"
#include <QString>

namespace ortaga::nfe {

// The company's row as the NF-e services read it, texts trimmed (empty without a row).
struct EmpresaDocs {
    QString cnpj, uf, razao, fantasia;
    QString exibeEstoqueFiscal; // EXIBE_ESTOQUE_FISCAL, as stock moves take it
};

inline EmpresaDocs lerEmpresaDocs(const Conexao& conexao, int empresa) {
    Consulta c(conexao, QStringLiteral("SELECT CNPJ, UF, RAZAO, FANTASIA, EXIBE_ESTOQUE_FISCAL FROM EMPRESA "
                                       "WHERE CODIGO = :E"));
    c.bind(QStringLiteral(":E"), empresa).executar();
    EmpresaDocs e;
    if (c.proximo()) {
        e.cnpj = c.valor(0).toString().trimmed();
        e.uf = c.valor(1).toString().trimmed();
        e.razao = c.valor(2).toString().trimmed();
        e.fantasia = c.valor(3).toString().trimmed();
        e.exibeEstoqueFiscal = c.valor(4).toString().trimmed();
    }
    return e;
}

inline QString digitos(const QString& texto) {
    QString r;
    for (QChar ch : texto)
        if (ch.isDigit())
            r += ch;
    return r;
}

} // namespace ortaga::nfe
