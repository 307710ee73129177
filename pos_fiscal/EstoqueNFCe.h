#pragma once

#include "Conexao.h"
#include "DMEstoque.h"
#include "Sessao.h"

#include <QString>

namespace ortaga::pos_fiscal {

// The fiscal stock of a fiscal receipt's items (NFCE_DETALHE: NFC-e and CF-e), read here, moved by the
// catalog's stock service.
class EstoqueNFCe {
public:
    EstoqueNFCe(Conexao& conexao, const Sessao& sessao);

    // Fiscal stock of every item of receipt aRecibo, when aFiscal is "S".
    void AtualizaEstoqueFiscal(int aRecibo, const QString& aMovimento, const QString& aFiscal);

private:
    Conexao& m_conexao;
    catalogo::TDMEstoque m_estoque;
};

} // namespace ortaga::pos_fiscal
