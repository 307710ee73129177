/*
 * Lists closed quotes and finished service orders and copies one of them into an open sale. Both
 * imports run their steps inside emTransacao in the same order: refuse a document in the wrong
 * state, check the sale, clear its lines if asked, write the header, add the lines and apply the
 * discount. The log line is written after the transaction. A quote brings its own customer, seller
 * and variants, while an order takes the company's defaults and goes in without variants.
 */
#include "ImportacaoVenda.h"

#include "GravaLog.h"
#include "Orcamentos.h"
#include "Rateio.h"

namespace ortaga::os {

namespace {

struct Padroes {
    int cliente = 0;
    int vendedor = 0;
    bool bloquearEstoque = false;
};

// A company without a VENDAS_PARAMETROS row leaves customer and seller at 0.
Padroes padroes(Conexao& conexao, int empresa) {
    Padroes r;
    Consulta c(conexao, QStringLiteral("SELECT CLIENTE_PADRAO, VENDEDOR_PADRAO FROM VENDAS_PARAMETROS WHERE "
                                       "EMPRESA = :E"));
    c.bind(QStringLiteral(":E"), empresa).executar();
    if (c.proximo()) {
        r.cliente = static_cast<int>(c.inteiro(QStringLiteral("CLIENTE_PADRAO")));
        r.vendedor = static_cast<int>(c.inteiro(QStringLiteral("VENDEDOR_PADRAO")));
    }
    Consulta e(conexao, QStringLiteral("SELECT BLOQUEAR_ESTOQUE_NEGATIVO FROM EMPRESA WHERE CODIGO = :E"));
    e.bind(QStringLiteral(":E"), empresa).executar();
    // proximo() has to come first, as it moves to the row that texto() reads; with no row, or a
    // value other than "S", the block stays off.
    r.bloquearEstoque =
        e.proximo() && e.texto(QStringLiteral("BLOQUEAR_ESTOQUE_NEGATIVO")) == QLatin1String("S");
    return r;
}

// Takes the names of the date and total columns; the query behind `c` must also select CODIGO.
QList<pos::DocumentoImportavel> documentos(Consulta& c, const char* data, const char* total) {
    QList<pos::DocumentoImportavel> r;
    while (c.proximo())
        r << pos::DocumentoImportavel{static_cast<int>(c.inteiro(QStringLiteral("CODIGO"))),
                                      c.valor(QLatin1String(data)).toDate(), c.moeda(QLatin1String(total))};
    return r;
}

} // namespace

ImportacaoVenda::ImportacaoVenda(Conexao& conexao, const Sessao& sessao)
    : m_conexao(conexao), m_sessao(sessao) {}

QList<pos::DocumentoImportavel> ImportacaoVenda::orcamentos(const QDate& inicio, const QDate& fim) {
    orcamentos::FiltroOrcamentos f;
    f.empresa = m_sessao.empresa;
    f.inicio = inicio;
    f.fim = fim;
    f.situacao = QStringLiteral("F");
    QList<pos::DocumentoImportavel> r;
    for (const orcamentos::LinhaOrcamento& l : orcamentos::Orcamentos(m_conexao, m_sessao.empresa).listar(f))
        r << pos::DocumentoImportavel{l.codigo, l.data, l.total};
    // The order in which listar gives the quotes is not relied on: the list is sorted here by
    // number.
    std::sort(r.begin(), r.end(), [](const auto& a, const auto& b) { return a.codigo < b.codigo; });
    return r;
}

QList<pos::DocumentoImportavel> ImportacaoVenda::ordens(const QDate& inicio, const QDate& fim) {
    Consulta c(m_conexao, QStringLiteral("SELECT CODIGO, DATA_EMISSAO, TOTAL_GERAL FROM OS_MASTER WHERE "
                                         "FK_EMPRESA = :E AND SITUACAO = 'F' AND DATA_INICIO >= :D1 AND "
                                         "DATA_INICIO <= :D2 ORDER BY CODIGO"));
    c.bind({{QStringLiteral(":E"), m_sessao.empresa},
            {QStringLiteral(":D1"), inicio},
            {QStringLiteral(":D2"), fim}})
        .executar();
    return documentos(c, "DATA_EMISSAO", "TOTAL_GERAL");
}

void ImportacaoVenda::importarOrcamento(int orcamento, int venda, const pos::ContextoVenda& c,
                                        bool apagarItens) {
    orcamentos::Orcamentos orcs(m_conexao, m_sessao.empresa);
    pos::PedidosVenda pedidos(m_conexao, m_sessao);
    const Padroes padrao = padroes(m_conexao, m_sessao.empresa);
    // A rerun after another terminal changed the quote first reads it again.
    emTransacao(m_conexao, [&] {
        const std::optional<orcamentos::Orcamento> o = orcs.abrir(orcamento);
        if (!o || o->FKEMPRESA != m_sessao.empresa)
            throw Erro(QStringLiteral("Orçamento não encontrado!"));
        // Tested before marcarImportado so that a quote already imported gets its own message; one
        // that cannot be marked for another reason gets the message below.
        if (o->SITUACAO == QLatin1String("I"))
            throw Erro(QStringLiteral("Não permitido Importar Orçamento já Importado."));
        // The quote is marked before the sale is touched, in the same transaction, so a later
        // failure takes the mark back too.
        if (!orcs.marcarImportado(orcamento))
            throw Erro(QStringLiteral("Só são importados orçamentos fechados!"));
        pedidos.exigirVendaDoContexto(venda, c);
        if (apagarItens)
            pedidos.apagarItens(venda);
        pos::CabecalhoImportado cab;
        cab.cliente = o->FK_CLIENTE > 0 ? o->FK_CLIENTE : padrao.cliente;
        cab.vendedor = o->FKVENDEDOR;
        cab.nome = o->CLIENTE;
        cab.observacoes = o->OBS;
        cab.orcamento = orcamento;
        pedidos.gravarCabecalho(venda, cab);
        // The list is built inside the block, so a rerun starts from an empty one and does not add
        // the lines twice.
        QList<pos::ItemImportado> itens;
        for (const orcamentos::ItemOrcamento& i : orcs.itens(orcamento))
            itens << pos::ItemImportado{i.FK_PRODUTO, i.QTD, i.PRECO, i.FK_GRADE};
        pedidos.adicionarItens(venda, itens, false, padrao.bloquearEstoque);
        // The lines go in first and the discount next, because the split below is given just the
        // sale number and has to find both already stored.
        pedidos.aplicarDesconto(venda, o->DESCONTO);
        // Each line shows its share of the quote's discount, as the total has it.
        pos::Rateio(m_conexao).RatearDesconto(venda);
    });
    GravaLog(QStringLiteral("Orçamento %1 importado para a venda %2 pelo usuário %3")
                 .arg(orcamento)
                 .arg(venda)
                 .arg(c.usuario));
}

void ImportacaoVenda::importarOS(int os, int venda, const pos::ContextoVenda& c, bool apagarItens) {
    pos::PedidosVenda pedidos(m_conexao, m_sessao);
    pos::Vendas vendas(m_conexao);
    const Padroes padrao = padroes(m_conexao, m_sessao.empresa);
    emTransacao(m_conexao, [&] {
        // vendaDaOS gives 0 when no sale holds the order, which skips the throw.
        if (const int outra = vendas.vendaDaOS(os))
            throw Erro(QStringLiteral("OS já foi importada para o Pedido nº") + QString::number(outra));
        // Locks the order: a second terminal importing it waits, runs again and finds the sale above.
        const int achou = m_conexao.executar(
            QStringLiteral(
                "UPDATE OS_MASTER SET SITUACAO = SITUACAO WHERE CODIGO = :C AND SITUACAO = 'F' AND "
                "FK_EMPRESA = :E"),
            {{QStringLiteral(":C"), os}, {QStringLiteral(":E"), m_sessao.empresa}});
        // Zero rows means an unknown number, another company's order or one that is not "F"; the
        // message is the same for the three.
        if (achou != 1)
            throw Erro(QStringLiteral("OS não encontrada!"));
        // The sale gets one discount made of both: 10.00 on parts and 5.50 on services become
        // 15.50.
        Currency desconto;
        {
            Consulta o(m_conexao,
                       QStringLiteral("SELECT VL_DESC_PECAS, VL_DESC_SERVICOS FROM OS_MASTER WHERE "
                                      "CODIGO = :C"));
            o.bind(QStringLiteral(":C"), os).executar();
            if (o.proximo())
                desconto =
                    o.moeda(QStringLiteral("VL_DESC_PECAS")) + o.moeda(QStringLiteral("VL_DESC_SERVICOS"));
        }
        QList<pos::ItemImportado> itens;
        {
            Consulta d(m_conexao, QStringLiteral("SELECT FK_PRODUTO, QTD, PRECO FROM OS_DETALHE WHERE "
                                                 "FK_OS_MASTER = :C ORDER BY CODIGO"));
            d.bind(QStringLiteral(":C"), os).executar();
            while (d.proximo())
                itens << pos::ItemImportado{static_cast<int>(d.inteiro(QStringLiteral("FK_PRODUTO"))),
                                            catalogo::quantidadeDe(d.valor(QStringLiteral("QTD"))),
                                            d.moeda(QStringLiteral("PRECO")), 0};
        }
        pedidos.exigirVendaDoContexto(venda, c);
        if (apagarItens)
            pedidos.apagarItens(venda);
        pos::CabecalhoImportado cab;
        cab.cliente = padrao.cliente;
        cab.vendedor = padrao.vendedor;
        // This link is what the vendaDaOS test above finds when the same order is imported again.
        cab.os = os;
        pedidos.gravarCabecalho(venda, cab);
        // The last argument switches off the negative-stock block that the quote import takes from
        // the company: these parts left the stock when the order's lines were saved.
        pedidos.adicionarItens(venda, itens, true, false);
        pedidos.aplicarDesconto(venda, desconto);
    });
    GravaLog(
        QStringLiteral("OS %1 importada para a venda %2 pelo usuário %3").arg(os).arg(venda).arg(c.usuario));
}

} // namespace ortaga::os
