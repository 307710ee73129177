#pragma once

#include "Conexao.h"

#include <span>

namespace ortaga {

// One back-fill of a name copied into document rows: `selecao` lists CHAVE and FONTE of the rows whose copy
// is still null, `atualizacao` writes :FONTE where :CHAVE.
struct CopiaCampo {
    const char* selecao;
    const char* atualizacao;
};

// Runs the back-fills in order, each written row committed by itself. A failure is logged ("Erro -30") and
// raised again as ortaga::Erro.
void preencherCopias(Conexao& conexao, std::span<const CopiaCampo> copias);

} // namespace ortaga
