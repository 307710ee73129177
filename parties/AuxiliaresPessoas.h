#pragma once

#include "Conexao.h"

#include <QString>

namespace ortaga::pessoas {

// Small look-ups of people (PESSOA) that screens of many families call instead of writing the same query.
class AuxiliaresPessoas {
public:
    explicit AuxiliaresPessoas(Conexao& conexao) : m_conexao(conexao) {}

    // RAZAO and EMAIL1 of a person; empty when there is no such person.
    QString PegaNomePessoa(int codigo);
    QString buscaemailPessoa(int codigo);

private:
    QString coluna(const QString& sql, int codigo);

    Conexao& m_conexao;
};

// Version of the supplier table of the update server: key "number" of section "version" of
// fornecedorLocal.ini in `pastaPrograma`, its dots removed ("1.2.3" is 123); 0 without the file or a number.
int GetVersaoTabForn(const QString& pastaPrograma);

} // namespace ortaga::pessoas
