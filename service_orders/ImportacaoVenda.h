#pragma once

#include "Conexao.h"
#include "PedidosVenda.h"
#include "Sessao.h"
#include "Vendas.h"

#include <QDate>
#include <QList>

// The sale screen's import of a finalised quote or a finished service order into its open sale. Each
// import is one transaction around the document's state check (on its locked row), the header, the lines
// and their stock, and the discount: a failure leaves the sale, the stock and the document as they were,
// and of two terminals importing one document, one succeeds and the other is refused.
namespace ortaga::os {

class ImportacaoVenda {
public:
    ImportacaoVenda(Conexao& conexao, const Sessao& sessao);

    // The company's finalised quotes ("F") of the period (DATA), by number.
    QList<pos::DocumentoImportavel> orcamentos(const QDate& inicio, const QDate& fim);
    // The company's finished service orders ("F") whose start date lies in the period, by number, each
    // with its issue date and total.
    QList<pos::DocumentoImportavel> ordens(const QDate& inicio, const QDate& fim);

    // Quote `orcamento` into sale `venda` (the context's open sale); `apagarItens` removes the sale's lines
    // first, with their stock back. The quote becomes "I". Messages: "Não permitido Importar Orçamento já
    // Importado.", "Orçamento não encontrado!".
    void importarOrcamento(int orcamento, int venda, const pos::ContextoVenda& c, bool apagarItens);
    // Service order `os` into sale `venda`: its lines as OS "S" (their stock left with the order), the
    // default customer and seller, FK_OS, the order's discounts. Messages: "OS já foi importada para o
    // Pedido nº<n>", "OS não encontrada!".
    void importarOS(int os, int venda, const pos::ContextoVenda& c, bool apagarItens);

private:
    Conexao& m_conexao;
    const Sessao& m_sessao;
};

} // namespace ortaga::os
