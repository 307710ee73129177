/*
 * Lists sales and their items, cancels or reopens them, and fills an open sale from an imported
 * document. The two recusa methods return the first reason against an operation, or nothing;
 * cancelar and reabrirPedido run them again inside their own transaction once the row is locked,
 * so an earlier answer given to a screen is not relied on. The import methods each commit their
 * own step: checking the context, clearing the items, adding new ones, writing the header and
 * applying the discount. Stock, totals and state changes are left to ItensVenda, Vendas and
 * mudarSituacaoVenda.
 */
#include "PedidosVenda.h"

#include "GravaLog.h"
#include "ItensVenda.h"
#include "PosInterno.h"
#include "SessaoVenda.h"

namespace ortaga::pos {

namespace {

const QString ComVenda = QStringLiteral("Venda não pode ser cancelada!\r");

// A fiscal receipt stands when it was transmitted or issued off-line; a cancelled, denied or only saved one
// does not.
bool receitaEmitida(const QStringList& situacoes) {
    for (const QString& s : situacoes) {
        // A letter that daLetra does not know gives an empty optional, which equals neither state,
        // so it does not count as an issued receipt.
        const std::optional<EstadoNFCe> e = EstadoNFCe::daLetra(s);
        if (e == EstadoNFCe::Transmitido || e == EstadoNFCe::Contingencia)
            return true;
    }
    return false;
}

bool temDevolucao(Conexao& conexao, int venda) {
    // One line with a returned quantity is enough; COALESCE makes a line that holds none count as
    // 0.
    return inteiro(conexao,
                   QStringLiteral("SELECT COUNT(*) FROM VENDAS_DETALHE WHERE FKVENDA = :V AND "
                                  "COALESCE(QTD_DEVOLVIDA, 0) > 0"),
                   {{QStringLiteral(":V"), venda}}) > 0;
}

} // namespace

QString textoSituacaoVenda(const QString& situacao) {
    static const QHash<QString, QString> textos = {
        {QStringLiteral("A"), QStringLiteral("ABERTO")},    {QStringLiteral("F"), QStringLiteral("FECHADO")},
        {QStringLiteral("C"), QStringLiteral("CANCELADO")}, {QStringLiteral("G"), QStringLiteral("GRAVADO")},
        {QStringLiteral("X"), QStringLiteral("EM ABERTO")},
    };
    // The trim lets a blank-padded column value match; an unknown letter gives an empty text.
    return textos.value(situacao.trimmed());
}

QString textoTipoVenda(const QString& tipo) {
    if (tipo.trimmed() == QLatin1String("P"))
        return QStringLiteral("PEDIDO");
    if (tipo.trimmed() == QLatin1String("V"))
        return QStringLiteral("VENDA");
    return {};
}

PedidosVenda::PedidosVenda(Conexao& conexao, const Sessao& sessao, RecibosVenda* recibos)
    : m_conexao(conexao), m_sessao(sessao), m_recibos(recibos) {}

QList<LinhaPedidoVenda> PedidosVenda::listar(const FiltroPedidosVenda& f) {
    // The left joins keep sales that have no customer or seller on record. Everything typed is
    // bound as a parameter; only fixed fragments are appended to the text.
    QString sql = QStringLiteral(
        "SELECT PV.CODIGO, PV.DATA_EMISSAO, PV.TOTAL, PV.SITUACAO, PV.TIPO, PES.RAZAO, VE.NOME AS VENDEDOR "
        "FROM VENDAS_MASTER PV LEFT JOIN PESSOA PES ON PES.CODIGO = PV.ID_CLIENTE LEFT JOIN VENDEDORES VE "
        "ON VE.CODIGO = PV.FK_VENDEDOR WHERE PV.FKEMPRESA = :EMP AND PV.DATA_EMISSAO >= :INI AND "
        "PV.DATA_EMISSAO <= :FIM");
    Parametros p{{QStringLiteral(":EMP"), f.empresa},
                 {QStringLiteral(":INI"), f.inicio},
                 {QStringLiteral(":FIM"), f.fim}};
    const QString texto = f.texto.trimmed();
    if (!texto.isEmpty()) {
        // The column number picks both the field searched here and the sort order further down.
        // Column 1, the issue date, has no text search: the text is ignored and the period alone
        // filters.
        switch (f.coluna) {
        case 0: {
            bool ok = false;
            // Text that is no whole number cannot match a sale number, so the answer is an empty
            // list rather than an unfiltered one.
            const int numero = texto.toInt(&ok);
            if (!ok)
                return {};
            sql += QStringLiteral(" AND PV.CODIGO = :NUM");
            p.emplace_back(QStringLiteral(":NUM"), numero);
            break;
        }
        case 2:
            sql += QStringLiteral(" AND PES.RAZAO LIKE :TXT");
            // Matches from the start of the name only: "MAR" finds "MARIA" but not "OSMAR".
            p.emplace_back(QStringLiteral(":TXT"), texto + QLatin1Char('%'));
            break;
        case 3:
            sql += QStringLiteral(" AND VE.NOME LIKE :TXT");
            p.emplace_back(QStringLiteral(":TXT"), texto + QLatin1Char('%'));
            break;
        case 4: {
            // Accepts a decimal comma: "12,50" becomes 12.50 and lists the totals from that amount
            // upwards, not just equal ones.
            const std::optional<Currency> valor = Currency::parse(QString(texto).replace(',', '.'));
            if (!valor)
                return {};
            sql += QStringLiteral(" AND PV.TOTAL >= :TOT");
            p.emplace_back(QStringLiteral(":TOT"), valor->toString(2));
            break;
        }
        default:
            break;
        }
    }
    // Positions follow the numbers of f.estado. State X has no filter of its own and shows up only
    // under position 0.
    static const char* const estados[] = {" AND PV.SITUACAO IN ('A', 'F', 'C', 'G', 'X')",
                                          " AND PV.SITUACAO = 'A'", " AND PV.SITUACAO = 'G'",
                                          " AND PV.SITUACAO = 'F'", " AND PV.SITUACAO = 'C'"};
    // The clamp keeps the index inside the array: -1 reads as 0 (all five states) and 7 as 4
    // (cancelled).
    sql += QLatin1String(estados[std::clamp(f.estado, 0, 4)]);
    // Sales without a fiscal receipt number above 1; an empty number is neither.
    if (f.fiscal == 0)
        sql += QStringLiteral(" AND NOT (PV.NECF > 1)");
    else if (f.fiscal == 1)
        sql += QStringLiteral(" AND PV.NECF > 1");
    // Same numbering as the search columns. The sale code is added as a second key so that rows
    // with equal dates, names or totals keep a fixed order.
    static const char* const ordens[] = {" ORDER BY PV.CODIGO", " ORDER BY PV.DATA_EMISSAO",
                                         " ORDER BY PES.RAZAO", " ORDER BY VE.NOME", " ORDER BY PV.TOTAL"};
    // Any other column number leaves the query without an ORDER BY, so the row order is then up to
    // the database.
    if (f.coluna >= 0 && f.coluna <= 4)
        sql += QLatin1String(ordens[f.coluna]) +
               (f.decrescente ? QStringLiteral(" DESC, PV.CODIGO DESC") : QStringLiteral(" ASC, PV.CODIGO"));
    Consulta c(m_conexao, sql);
    c.bind(p).executar();
    QList<LinhaPedidoVenda> r;
    while (c.proximo())
        r << LinhaPedidoVenda{static_cast<int>(c.inteiro(QStringLiteral("CODIGO"))),
                              c.valor(QStringLiteral("DATA_EMISSAO")).toDate(),
                              c.texto(QStringLiteral("RAZAO")),
                              c.texto(QStringLiteral("VENDEDOR")),
                              c.moeda(QStringLiteral("TOTAL")),
                              c.texto(QStringLiteral("SITUACAO")).trimmed(),
                              c.texto(QStringLiteral("TIPO")).trimmed()};
    return r;
}

QList<ItemPedidoVenda> PedidosVenda::itens(int venda) {
    // The left join keeps lines whose product has no record, with an empty description. Cancelled
    // lines are listed too, since nothing here filters them; CODIGO orders lines that share an
    // item number.
    Consulta c(m_conexao, QStringLiteral("SELECT PV.ITEM, PV.ID_PRODUTO, PRO.DESCRICAO, PV.QTD, PV.PRECO, "
                                         "PV.VALOR_ITEM, PV.VDESCONTO, PV.TOTAL FROM VENDAS_DETALHE PV LEFT "
                                         "JOIN PRODUTO PRO ON PRO.CODIGO = PV.ID_PRODUTO WHERE PV.FKVENDA = "
                                         ":V ORDER BY PV.ITEM, PV.CODIGO"));
    c.bind(QStringLiteral(":V"), venda).executar();
    QList<ItemPedidoVenda> r;
    while (c.proximo())
        r << ItemPedidoVenda{static_cast<int>(c.inteiro(QStringLiteral("ITEM"))),
                             static_cast<int>(c.inteiro(QStringLiteral("ID_PRODUTO"))),
                             c.texto(QStringLiteral("DESCRICAO")),
                             catalogo::quantidadeDe(c.valor(QStringLiteral("QTD"))).toString(3),
                             c.moeda(QStringLiteral("PRECO")),
                             c.moeda(QStringLiteral("VALOR_ITEM")),
                             c.moeda(QStringLiteral("VDESCONTO")),
                             c.moeda(QStringLiteral("TOTAL"))};
    return r;
}

std::optional<QString> PedidosVenda::recusaCancelamento(int venda) {
    // The checks run in order and the first hit is the message shown, so a sale that is already
    // cancelled is reported as such even if it also has receipts or returns.
    if (situacaoVenda(m_conexao, venda) == SituacaoVenda::Valor::Cancelada)
        return QStringLiteral("Pedido de Venda já está CANCELADO!");
    Vendas vendas(m_conexao, m_recibos);
    if (vendas.temRecebimento(venda))
        return ComVenda + QStringLiteral("Existem parcelas recebidas desta venda!");
    if (receitaEmitida(vendas.situacoesNFCe(venda)))
        return ComVenda + QStringLiteral("Existe NFC-e emitida para esta venda!");
    if (temDevolucao(m_conexao, venda))
        return ComVenda + QStringLiteral("Existe Devolução para esta venda!");
    return std::nullopt;
}

bool PedidosVenda::cancelamentoExigeSupervisor(int venda) {
    // For the caller to settle before cancelar, which takes no authorisation argument.
    return situacaoVenda(m_conexao, venda) == SituacaoVenda::Valor::Finalizada;
}

void PedidosVenda::cancelar(int venda) {
    Transacao t(m_conexao);
    // The row is locked first, so that the checks and the cancel see the same sale.
    m_conexao.executar(QStringLiteral("UPDATE VENDAS_MASTER SET SITUACAO = SITUACAO WHERE CODIGO = :C"),
                       {{QStringLiteral(":C"), venda}});
    // Must stay after the lock and before CancelaVenda: a receipt or return recorded since the
    // screen asked is found here, and the exception leaves before anything is cancelled or
    // committed.
    if (const std::optional<QString> recusa = recusaCancelamento(venda))
        throw Erro(*recusa);
    Vendas(m_conexao, m_recibos).CancelaVenda(venda, m_sessao);
    t.commit();
    // Logged after the commit, so the log names only cancellations that went through.
    GravaLog(QStringLiteral("Pedido de Venda %1 cancelado pelo usuário %2").arg(venda).arg(m_sessao.usuario));
}

QList<DocumentoImportavel> PedidosVenda::pedidosImportaveis(const ContextoVenda& c, const QDate& inicio,
                                                            const QDate& fim, int vendaAtual) {
    // COALESCE matters for rows without a state: NULL <> 'C' is not true in SQL and would drop
    // them. Finished sales are offered too; the sale being filled is left out so that it cannot be
    // imported into itself.
    Consulta q(
        m_conexao,
        QStringLiteral("SELECT CODIGO, DATA_EMISSAO, TOTAL FROM VENDAS_MASTER WHERE FKEMPRESA = :E AND "
                       "TELA = :T AND DATA_EMISSAO >= :D1 AND DATA_EMISSAO <= :D2 AND TOTAL > 0 AND "
                       "COALESCE(SITUACAO, '') <> 'C' AND CODIGO <> :ATUAL ORDER BY DATA_EMISSAO "
                       "DESC, CODIGO DESC"));
    q.bind({{QStringLiteral(":E"), c.empresa},
            {QStringLiteral(":T"), c.tela},
            {QStringLiteral(":D1"), inicio},
            {QStringLiteral(":D2"), fim},
            {QStringLiteral(":ATUAL"), vendaAtual}})
        .executar();
    QList<DocumentoImportavel> r;
    while (q.proximo())
        r << DocumentoImportavel{static_cast<int>(q.inteiro(QStringLiteral("CODIGO"))),
                                 q.valor(QStringLiteral("DATA_EMISSAO")).toDate(),
                                 q.moeda(QStringLiteral("TOTAL"))};
    return r;
}

bool PedidosVenda::reaberturaExigeSupervisor(int pedido) {
    // Lets a screen ask for the supervisor beforehand; reabrirPedido tests the same condition
    // itself.
    return situacaoVenda(m_conexao, pedido) == SituacaoVenda::Valor::Finalizada;
}

std::optional<QString> PedidosVenda::recusaReabertura(int pedido, const ContextoVenda& c) {
    // The number alone is not enough: the order must belong to the context's company and screen
    // mode, and otherwise it is reported as not found.
    const int achou = inteiro(
        m_conexao,
        QStringLiteral("SELECT COUNT(*) FROM VENDAS_MASTER WHERE CODIGO = :C AND FKEMPRESA = "
                       ":E AND TELA = :T"),
        {{QStringLiteral(":C"), pedido}, {QStringLiteral(":E"), c.empresa}, {QStringLiteral(":T"), c.tela}});
    if (achou != 1)
        return QStringLiteral("Pedido não encontrado nesta empresa e neste modo de tela!");
    if (situacaoVenda(m_conexao, pedido) == SituacaoVenda::Valor::Cancelada)
        return QStringLiteral("Não é possivel importar Pedido Cancelado");
    Vendas vendas(m_conexao, m_recibos);
    for (const QString& s : vendas.situacoesNFCe(pedido)) {
        // One still waiting for the authority's word or cancelled does not stand in the way.
        const std::optional<EstadoNFCe> e = EstadoNFCe::daLetra(s);
        // An empty letter passes, but one that daLetra does not know blocks the reopening. This is
        // stricter than receitaEmitida, where an unknown letter is ignored.
        if (!s.isEmpty() && !(e && (e->pendente() || *e == EstadoNFCe::Cancelado)))
            return QStringLiteral("Já existe NFC-e gerada para esta venda!");
    }
    if (vendas.temRecebimento(pedido))
        return QStringLiteral(
            "Não é possível importar este pedido!\rExistem parcelas recebidas desta venda!");
    if (temDevolucao(m_conexao, pedido))
        return QStringLiteral("Não é possível importar este pedido!\rExiste Devolução para esta venda!");
    return std::nullopt;
}

void PedidosVenda::reabrirPedido(int pedido, const ContextoVenda& c, bool autorizado) {
    Transacao t(m_conexao);
    // Locks the order: a second terminal importing it waits and then sees it re-opened.
    m_conexao.executar(QStringLiteral("UPDATE VENDAS_MASTER SET SITUACAO = SITUACAO WHERE CODIGO = :C"),
                       {{QStringLiteral(":C"), pedido}});
    if (const std::optional<QString> recusa = recusaReabertura(pedido, c))
        throw Erro(*recusa);
    // Read once, under the lock and before the state changes: the authorisation test and the log
    // line at the end both need the former state.
    const std::optional<SituacaoVenda> situacao = situacaoVenda(m_conexao, pedido);
    const bool finalizada = situacao == SituacaoVenda::Valor::Finalizada;
    if (finalizada && !autorizado)
        throw Erro(QStringLiteral("Reabrir uma venda finalizada exige a autorização do supervisor!"));
    // Runs while the order still has its former state. It shares the transaction with the change
    // below, so an order is not left open with only half of the work done.
    Vendas(m_conexao).estornarFinanceiro(pedido);
    // Besides the state, the order takes over the user, register and lot of the context that
    // reopens it, replacing those it was made under.
    mudarSituacaoVenda(
        m_conexao, pedido, SituacaoVenda::Valor::Aberta,
        {QStringLiteral("FLAG_NFCE = 'N', TIPO_DESCONTO = 'D', FK_USUARIO = :U, FK_CAIXA = :CX, "
                        "LOTE = :L"),
         {},
         {{QStringLiteral(":U"), c.usuario},
          {QStringLiteral(":CX"), c.caixa},
          {QStringLiteral(":L"), c.lote}}});
    t.commit();
    // The authorisation is mentioned only where it was needed: an order that was not finished is
    // logged without it even when autorizado is true.
    GravaLog(QStringLiteral("Pedido %1 (situação %2) reaberto no PDV pelo usuário %3%4")
                 .arg(pedido)
                 .arg(situacao ? situacao->letra() : QString())
                 .arg(c.usuario)
                 .arg(autorizado && finalizada ? QStringLiteral(" com autorização") : QString()));
}

void PedidosVenda::exigirVendaDoContexto(int venda, const ContextoVenda& c) {
    // A single count covers an unknown number, another company and any state but X; all three end
    // in the same error.
    const int ok = inteiro(m_conexao,
                           QStringLiteral("SELECT COUNT(*) FROM VENDAS_MASTER WHERE CODIGO = :C AND "
                                          "FKEMPRESA = :E AND SITUACAO = 'X'"),
                           {{QStringLiteral(":C"), venda}, {QStringLiteral(":E"), c.empresa}});
    if (ok != 1)
        throw Erro(VendaNaoAberta);
}

void PedidosVenda::apagarItens(int venda) {
    // The line codes are collected first and the query goes out of scope before the first removal,
    // so no cursor is open on the table while its rows are being changed.
    QList<int> linhas;
    {
        Consulta c(m_conexao, QStringLiteral("SELECT CODIGO FROM VENDAS_DETALHE WHERE FKVENDA = :V"));
        c.bind(QStringLiteral(":V"), venda).executar();
        while (c.proximo())
            linhas << static_cast<int>(c.inteiro(QStringLiteral("CODIGO")));
    }
    Transacao t(m_conexao);
    ItensVenda itens(m_conexao, m_sessao, RegrasItem{});
    // Lines go one by one through the item service instead of a single DELETE. One transaction
    // surrounds them, so an exception halfway does not reach the commit.
    for (int linha : linhas)
        itens.excluirItem(linha, EtapaVenda::Itens);
    t.commit();
}

void PedidosVenda::adicionarItens(int venda, const QList<ItemImportado>& itens, bool daOS,
                                  bool limitarEstoque) {
    // The whole list is one unit: an exception at the third item also leaves the first two
    // uncommitted.
    Transacao t(m_conexao);
    RegrasItem regras;
    // The stock limit is given twice, in the rules of the service and as an argument of each
    // insertion; keep the two equal.
    regras.bloquearEstoque = limitarEstoque;
    ItensVenda entrada(m_conexao, m_sessao, regras);
    for (const ItemImportado& i : itens)
        entrada.InsereItemImportado(venda, i.produto, i.qtd, i.preco, i.grade, daOS, limitarEstoque);
    t.commit();
}

void PedidosVenda::gravarCabecalho(int venda, const CabecalhoImportado& c) {
    // Seller and customer are written in every case, while the columns below are touched only when
    // the source supplies them. An absent name keeps the one on the sale, but a present empty one
    // overwrites it.
    QString sql = QStringLiteral("UPDATE VENDAS_MASTER SET FK_VENDEDOR = :VEN, ID_CLIENTE = :CLI");
    Parametros p{{QStringLiteral(":VEN"), c.vendedor}, {QStringLiteral(":CLI"), c.cliente}};
    if (c.nome) {
        sql += QStringLiteral(", NOME = :NOME");
        p.emplace_back(QStringLiteral(":NOME"), c.nome->left(100));
    }
    if (c.observacoes) {
        sql += QStringLiteral(", OBSERVACOES = :OBS");
        p.emplace_back(QStringLiteral(":OBS"), *c.observacoes);
    }
    if (c.os > 0) {
        sql += QStringLiteral(", FK_OS = :OS");
        p.emplace_back(QStringLiteral(":OS"), c.os);
    }
    if (c.orcamento > 0) {
        sql += QStringLiteral(", FKORCAMENTO = :ORC");
        p.emplace_back(QStringLiteral(":ORC"), c.orcamento);
    }
    // Bound last because the WHERE clause is added only after the optional columns.
    p.emplace_back(QStringLiteral(":C"), venda);
    Transacao t(m_conexao);
    m_conexao.executar(sql + QStringLiteral(" WHERE CODIGO = :C"), p);
    t.commit();
}

TotaisVenda PedidosVenda::aplicarDesconto(int venda, Currency desconto) {
    Transacao t(m_conexao);
    Vendas vendas(m_conexao);
    // The first calculation supplies the current subtotal, which is the upper bound of the
    // discount; it has to follow any change to the items.
    const Currency subtotal = vendas.CalculaTotalVenda(venda).subtotal;
    // Never a negative total: the discount stays within 0 and the subtotal.
    const Currency d = std::clamp(desconto.rounded(2), Currency(), subtotal);
    m_conexao.executar(QStringLiteral("UPDATE VENDAS_MASTER SET DESCONTO = :D WHERE CODIGO = :C"),
                       {{QStringLiteral(":D"), d.toString(2)}, {QStringLiteral(":C"), venda}});
    // Calculated again because the first result predates the new discount; the caller gets the
    // totals that include it.
    const TotaisVenda r = vendas.CalculaTotalVenda(venda);
    t.commit();
    return r;
}

} // namespace ortaga::pos
