#pragma once

#include "RelatoriosVendas.h"

namespace ortaga::nfe {

// A sale ("PDV") or NF-e ("NFE") of the period list; an empty optional is a null column.
struct DocumentoRelatorio {
    QString tipo;
    int codigo = 0;
    QDate emissao;
    std::optional<int> numero;
    QString cliente, vendedor;
    std::optional<Currency> subtotal, desconto, acrescimo, total;
};

// What a listed NF-e was paid with: its cash entries and its receivables.
struct PagamentoNFeRelatorio {
    int nfe = 0;
    std::optional<Currency> vista, prazo;
};

// The NF-e of the sales history reports: authorised notes of their own (not issued for a sale) that move
// stock, of the period, customer and seller of the filter.
class RelatoriosNFe {
public:
    explicit RelatoriosNFe(const Conexao& conexao);

    // Sales and NF-e of the period in one list, by date or by value ("VALOR", descending).
    std::vector<DocumentoRelatorio> vendasENotas(const pos::FiltroVendas& filtro, const QString& ordem);
    // The notes' items: NF-e code first, then the item columns, by note.
    std::vector<pos::ItemRelatorio> itens(const pos::FiltroVendas& filtro);
    // NF-e code, cash total and receivables total.
    std::vector<PagamentoNFeRelatorio> pagamentos(const pos::FiltroVendas& filtro);

private:
    const Conexao& m_conexao;
};

} // namespace ortaga::nfe
