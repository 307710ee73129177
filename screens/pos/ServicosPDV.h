#pragma once

#include "Titulos.h"

namespace ortaga::pos {
class ServicoVenda;
class FechaVenda;
} // namespace ortaga::pos
namespace ortaga::financeiro {
class Cobranca;
}
namespace ortaga::pos_fiscal {
class ServicoNFCe;
}
namespace ortaga::catalogo {
class PesquisaProdutos;
}
namespace ortaga::os {
class ImportacaoVenda;
}

namespace ortaga::forms {

// What the sale screen and the windows of its family are handed by whoever opens them: the sale services
// (sale rows, registers, tables, delivery, orders), the NFC-e service, the product searches, the imports
// of quotes and service orders into a sale, the closing and slips the payment window is handed, and the
// receivables the register's list shows.
struct ServicosPDV {
    pos::ServicoVenda& venda;
    pos_fiscal::ServicoNFCe& nfce;
    catalogo::PesquisaProdutos& produtos;
    os::ImportacaoVenda& importacao;
    pos::FechaVenda& fechamento;
    financeiro::Cobranca& cobranca;
    financeiro::TitulosReceber& receber;
};

} // namespace ortaga::forms
