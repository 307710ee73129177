/*
 * Backs the point of sale's fiscal windows. One part compares a sale's lines with the fiscal stock
 * and assigns substitute products to the lines that lack it; substituirSemEstoque starts from the
 * list itensSemEstoqueFiscal gives. The other part queries NFCE_MASTER by company and status to
 * list receipts, print one again from its stored XML, find the last number of a series, and report
 * off-line or duplicated receipts. An empty optional from the last two queries means there is
 * nothing to report.
 */
#include "TelasFiscaisPDV.h"

#include "DocumentosNFCe.h"
#include "Erro.h"
#include "EstoqueFiscalProdutos.h"
#include "ItensFiscaisVenda.h"
#include "OrtaNFeDANFeESCPOS.h"
#include "OrtaNFeNotasFiscais.h"

#include <QHash>

namespace ortaga::pos_fiscal {

// Products are collected first so that the stock is asked for in one call, then indexed by code to
// be matched with the lines.
QList<ItemSemEstoque> itensSemEstoqueFiscal(Conexao& conexao, int venda) {
    const QList<pos::LinhaFiscalVenda> linhas = pos::linhasFiscaisDaVenda(conexao, venda);
    QList<int> produtos;
    for (const pos::LinhaFiscalVenda& l : linhas)
        produtos << l.produto;
    QHash<int, catalogo::EstoqueFiscalProduto> estoque;
    for (const catalogo::EstoqueFiscalProduto& p : catalogo::estoqueFiscalDe(conexao, produtos))
        estoque.insert(p.codigo, p);
    QList<ItemSemEstoque> r;
    for (const pos::LinhaFiscalVenda& l : linhas) {
        // A product missing from the stock result gets a default-built record here instead of
        // failing.
        const catalogo::EstoqueFiscalProduto p = estoque.value(l.produto);
        // Stock equal to the quantity is enough: 5 in stock covers a line of 5, while 4 puts the
        // line on the list.
        if (!(p.qtdFiscal < l.qtd))
            continue;
        ItemSemEstoque i;
        i.codigo = l.codigo;
        i.item = l.item;
        i.produto = l.produto;
        i.descricao = p.descricao;
        i.qtd = l.qtd;
        i.qtdFiscal = p.qtdFiscal;
        i.preco = l.preco;
        i.total = l.total;
        r << i;
    }
    return r;
}

// Returns how many lines received a substitute, 0 when none needed one. It is all or nothing: a
// line without a candidate raises the error before the commit, even if earlier lines had found
// theirs.
int substituirSemEstoque(Conexao& conexao, int venda) {
    const QList<ItemSemEstoque> itens = itensSemEstoqueFiscal(conexao, venda);
    if (itens.isEmpty())
        return 0;
    QList<catalogo::EstoqueFiscalProduto> candidatos =
        catalogo::substitutosFiscais(conexao, pos::empresaDaVenda(conexao, venda));
    Transacao tr(conexao);
    for (const ItemSemEstoque& i : itens) {
        // Takes the first candidate, in list order, that is another product and covers the whole
        // line; a line is not split between two substitutes.
        auto it =
            std::find_if(candidatos.begin(), candidatos.end(), [&](const catalogo::EstoqueFiscalProduto& c) {
                return c.codigo != i.produto && !(c.qtdFiscal < i.qtd);
            });
        if (it == candidatos.end())
            throw Erro(QStringLiteral("Não existem produtos com Estoque Fiscal!"));
        // The candidates are read once, so what a line takes is discounted in memory. With a
        // candidate of 5 and two lines of 3, the first leaves 2 and the second must look further;
        // without this both would take the same stock.
        it->qtdFiscal = it->qtdFiscal - i.qtd;
        pos::definirSubstitutoFiscal(conexao, i.codigo, it->codigo);
    }
    tr.commit();
    return int(itens.size());
}

// Both dates are included. The LEFT JOIN keeps receipts whose customer is missing from PESSOA,
// which an inner join would drop from the list.
QList<NFCeReimpressao> listarNFCeReimpressao(Conexao& conexao, int empresa, const QDate& inicio,
                                             const QDate& fim) {
    Consulta c(conexao,
               QStringLiteral("SELECT VM.CODIGO, VM.NUMERO, VM.SERIE, VM.DATA_EMISSAO, PES.RAZAO, VM.TOTAL "
                              "FROM NFCE_MASTER VM LEFT JOIN PESSOA PES ON PES.CODIGO = VM.ID_CLIENTE "
                              "WHERE VM.FKEMPRESA = :E AND VM.DATA_EMISSAO BETWEEN :D1 AND :D2 AND "
                              "VM.SITUACAO IN ('T', 'O') ORDER BY VM.NUMERO DESC, VM.SERIE"));
    c.bind(QStringLiteral(":E"), empresa)
        .bind(QStringLiteral(":D1"), inicio)
        .bind(QStringLiteral(":D2"), fim)
        .executar();
    QList<NFCeReimpressao> r;
    while (c.proximo()) {
        NFCeReimpressao n;
        n.codigo = c.valor(QStringLiteral("CODIGO")).toInt();
        n.numero = c.valor(QStringLiteral("NUMERO")).toInt();
        n.serie = c.texto(QStringLiteral("SERIE"));
        n.emissao = c.valor(QStringLiteral("DATA_EMISSAO")).toDate();
        n.cliente = c.texto(QStringLiteral("RAZAO"));
        n.total = c.moeda(QStringLiteral("TOTAL"));
        r << n;
    }
    return r;
}

// The receipt is found and its XML loaded before the terminal and the printer are set up, so a
// missing receipt, another company's code or a blank XML raises the error without touching the
// printer.
void ReimprimirNFCe(Conexao& conexao, TdmNFe& dm, int empresa, int codigo, const QString& terminal) {
    Consulta c(conexao,
               QStringLiteral("SELECT XML, SITUACAO FROM NFCE_MASTER WHERE CODIGO = :C AND FKEMPRESA = :E"));
    c.bind(QStringLiteral(":C"), codigo).bind(QStringLiteral(":E"), empresa).executar();
    if (!c.proximo() || c.texto(QStringLiteral("XML")).trimmed().isEmpty())
        throw Erro(QStringLiteral("NFCe não encontrada!"));
    const QString situacao = c.texto(QStringLiteral("SITUACAO"));
    fiscal::nfe::TOrtaNFe& nfe = dm.OrtaNFe();
    // The module's list may hold earlier documents, and printing takes position 0, which must be
    // this receipt.
    nfe.NotasFiscais().Clear();
    nfe.NotasFiscais().LoadFromString(c.texto(QStringLiteral("XML")));
    if (nfe.NotasFiscais().Count() == 0)
        throw Erro(QStringLiteral("NFCe não encontrada!"));
    dm.SetTerminal(terminal);
    dm.ImpressoraBobina(QStringLiteral("NFCe"));
    fiscal::danfe::TOrtaNFeDANFeESCPOS& danfe = dm.DANFeBobina();
    danfe.NFeCancelada = EstadoNFCe::daLetra(situacao) == EstadoNFCe::Cancelado;
    // An off-line receipt prints twice: the first pass is marked as the consumer's copy and the
    // second is not. Other statuses print the consumer's copy alone.
    const int vias = EstadoNFCe::daLetra(situacao) == EstadoNFCe::Contingencia ? 2 : 1;
    for (int via = 0; via < vias; ++via) {
        danfe.ViaConsumidor = vias == 1 || via == 0;
        danfe.ImprimirDANFE(&nfe.NotasFiscais()[0].NFe());
    }
    // The print object belongs to the module and keeps its settings, so both flags return to their
    // usual values for the next receipt printed through it.
    danfe.NFeCancelada = false;
    danfe.ViaConsumidor = true;
}

// Gives the last number used, not the next one. A greatest number of 0 is treated like an empty
// series and yields `numeracaoInicial`.
int UltimaNFCe(Conexao& conexao, const QString& serie, int empresa, int numeracaoInicial) {
    Consulta c(conexao,
               QStringLiteral("SELECT FIRST 1 NUMERO FROM NFCE_MASTER WHERE SERIE = :S AND FKEMPRESA = :E "
                              "ORDER BY NUMERO DESC"));
    c.bind(QStringLiteral(":S"), serie).bind(QStringLiteral(":E"), empresa).executar();
    const int numero = c.proximo() ? static_cast<int>(c.inteiro(QStringLiteral("NUMERO"))) : 0;
    return numero == 0 ? numeracaoInicial : numero;
}

// The comparison with CURRENT_DATE is strict: an off-line receipt issued today is not reported,
// one from yesterday is.
std::optional<QDate> nfceContingenciaMaisAntiga(Conexao& conexao, int empresa) {
    Consulta c(conexao,
               QStringLiteral("SELECT FIRST 1 DATA_EMISSAO FROM NFCE_MASTER WHERE SITUACAO = 'O' AND "
                              "DATA_EMISSAO < CURRENT_DATE AND CHAVE IS NOT NULL AND FKEMPRESA = :E ORDER BY "
                              "NUMERO"));
    c.bind(QStringLiteral(":E"), empresa).executar();
    if (!c.proximo())
        return std::nullopt;
    return c.valor(QStringLiteral("DATA_EMISSAO")).toDate();
}

// One row is enough, because the notice has a fixed text and quotes nothing from the receipt
// found.
std::optional<pos::AvisoLancamento> avisoNFCeDuplicada(Conexao& conexao, int empresa) {
    Consulta c(conexao,
               QStringLiteral("SELECT FIRST 1 NUMERO, DATA_EMISSAO FROM NFCE_MASTER WHERE SITUACAO = 'D' "
                              "AND CHAVE IS NOT NULL AND FKEMPRESA = :E"));
    c.bind(QStringLiteral(":E"), empresa).executar();
    if (!c.proximo())
        return std::nullopt;
    return pos::AvisoLancamento{Mensagens::Tipo::Atencao,
                                QStringLiteral("Existem NFCe em duplicidade emitidas em data anterior com a "
                                               "mesma série e número!\r\nEntre em contato com o suporte "
                                               "técnico.")};
}

} // namespace ortaga::pos_fiscal
