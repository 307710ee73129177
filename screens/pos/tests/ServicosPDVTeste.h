#pragma once

#include "Cobranca.h"
#include "Contexto.h"
#include "FechaVenda.h"
#include "ImportacaoVenda.h"
#include "PesquisaProdutos.h"
#include "ServicoNFCe.h"
#include "ServicosPDV.h"
#include "SessaoVenda.h"

namespace ortaga::test {

// The sale family's services as the program hands them to its windows, from the test's context.
inline forms::ServicosPDV servicosPDV(Contexto& c) {
    return {c.servico<pos::ServicoVenda>(),
            c.servico<pos_fiscal::ServicoNFCe>(),
            c.servico<catalogo::PesquisaProdutos>(),
            c.servico<os::ImportacaoVenda>(),
            c.servico<pos::FechaVenda>(),
            c.servico<financeiro::Cobranca>(),
            c.servico<financeiro::TitulosReceber>()};
}

} // namespace ortaga::test
