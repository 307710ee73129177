#pragma once

#include "Conexao.h"
#include "Currency.h"
#include "Sessao.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Invoicing quotes and sales of the back office as one NFC-e: each user gathers the documents in a batch of
// his own (NFCE_DOCUMENTOS), then one new receipt record ("G") gets the items of them all. The sources are
// not changed.
namespace ortaga::pos_fiscal {

struct DocumentoLote {
    int codigo = 0;
    QString tipo; // "ORCAMENTO" or "PEDIDO"
    int numero = 0;
    Currency subtotal, desconto, acrescimo, total;
};

struct ResultadoLote {
    int recibo = 0;     // NFCE_MASTER.CODIGO of the new record
    QStringList avisos; // sources cut short by an item without IBPT row
};

class FaturamentoNFCe {
public:
    FaturamentoNFCe(Conexao& conexao, const Sessao& sessao, QString terminal);

    // Empties the user's batch.
    void abrirLote();
    QList<DocumentoLote> lote();
    // Adds quote (`orcamento`) or sale number `numero` (a text that is no number looks for 0) of the
    // session's company; a document already in the batch (the same kind and number) adds nothing. Raises
    // "Orçamento não foi localizado!" or "Pedido não foi localizado!", and refuses a cancelled source and one
    // invoiced already (a quote "I", a sale with its own NFC-e or in a live NF-e).
    void adicionar(const QString& numero, bool orcamento);

    // The number of the live NF-e that holds sale `venda`, or 0 (the NF-e family answers it).
    std::function<int(int venda)> notaFiscalDaVenda;
    void excluir(int codigo);

    // The new record: numbered in the terminal's series (reserved, so two terminals never take the same
    // number), status "G", the default customer, then the items of every source in batch order (a kit as
    // one item) and its taxes and totals refreshed; its access key is stored so that the document list shows
    // it and F5 sends it. Raises ortaga::Erro when the batch is empty.
    ResultadoLote gerar();

private:
    // The source of the company as the batch holds it; raises why it cannot be invoiced.
    DocumentoLote fonte(int numero, bool orcamento);

    Conexao& m_conexao;
    const Sessao& m_sessao;
    QString m_terminal;
};

} // namespace ortaga::pos_fiscal
