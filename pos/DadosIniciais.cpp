/*
 * Runs the finance and people seeding under one transaction, so a failure in either reaches no
 * commit here.
 */
#include "DadosIniciais.h"

#include "Conexao.h"
#include "DadosIniciaisFinanceiro.h"
#include "DadosIniciaisPessoas.h"

namespace ortaga::pos {

int criarDadosIniciais(Conexao& conexao, int empresa) {
    Transacao t(conexao);
    const int linhas =
        financeiro::criarDadosIniciais(conexao, empresa) + pessoas::criarDadosIniciais(conexao, empresa);
    t.commit();
    return linhas;
}

} // namespace ortaga::pos
