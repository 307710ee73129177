#pragma once

namespace ortaga::pos {
class ServicoVenda;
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
// (sale rows, registers, tables, delivery, orders), the NFC-e service, the product searches and the imports
// of quotes and service orders into a sale.
struct ServicosPDV {
    pos::ServicoVenda& venda;
    pos_fiscal::ServicoNFCe& nfce;
    catalogo::PesquisaProdutos& produtos;
    os::ImportacaoVenda& importacao;
};

} // namespace ortaga::forms
