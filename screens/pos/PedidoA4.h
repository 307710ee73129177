#pragma once

#include "Conexao.h"
#include "Contexto.h"
#include "Report.h"

class QWidget;

namespace ortaga::pos {
class ServicoVenda;
}

// The order of a sale finished without a fiscal receipt, printed on an A4 printer: RelPedidoVenda.fr3, or
// RelPedidoVendaEntrega.fr3 with the customer's address, shown in the report preview.

// The report loaded with its datasets ("frxDBPV", "frxDBItens", "frxDBEmpresa", "frxDBCliente") and
// variables ("FPG", "FFPG"). Throws ortaga::Erro or ReportError.
ortaga::report::Report relatorioPedidoA4(ortaga::Conexao& conexao, int empresa, int venda,
                                         bool enderecoCliente);
void ImprimeA4(ortaga::Conexao& conexao, int empresa, int venda, bool enderecoCliente,
               QWidget* parent = nullptr);
// The same for the context's session, read through the sale services and the context's company service.
ortaga::report::Report relatorioPedidoA4(ortaga::Contexto& contexto, ortaga::pos::ServicoVenda& servicos,
                                         int venda, bool enderecoCliente);
void ImprimeA4(ortaga::Contexto& contexto, ortaga::pos::ServicoVenda& servicos, int venda,
               bool enderecoCliente, QWidget* parent = nullptr);
