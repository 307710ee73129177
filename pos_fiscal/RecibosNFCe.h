#pragma once

#include "Conexao.h"
#include "Vendas.h"

namespace ortaga::pos_fiscal {

// The NFC-e of a sale (NFCE_MASTER), as the sale's cancel and item removal check them.
class RecibosNFCe : public pos::RecibosVenda {
public:
    explicit RecibosNFCe(Conexao& conexao) : m_conexao(conexao) {}
    QList<pos::ReciboVenda> recibos(int venda) override;

private:
    Conexao& m_conexao;
};

} // namespace ortaga::pos_fiscal
