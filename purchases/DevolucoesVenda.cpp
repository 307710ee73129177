/*
 * Takes back goods from a finished sale, from picking its items to printing the slip. importar
 * copies what can still be returned as rows of quantity 0, alterarItem and excluirItem adjust
 * them, and finalizar closes the return, moving stock and, depending on its kind, instalments or
 * cash. The caller holds the header `d`, which these methods update, while the rows are read again
 * from the database whenever they are needed. Each change of a row goes through recalcular, which
 * keeps the sale item's returned quantity and the return's total equal to the stored rows.
 */
#include "DevolucoesVenda.h"

#include "DMEstoque.h"
#include "EstornoVenda.h"
#include "Numerador.h"
#include "OrtaTagProcessor.h"
#include "VendaDevolucao.h"

#include <QHash>

#include <algorithm>

namespace ortaga::compras {

namespace {

// A key of 0 or less means "none" and becomes a typed NULL, so a return without a customer, seller
// or variant stores no reference instead of pointing at a record 0.
QVariant chave(int valor) {
    return valor > 0 ? QVariant(valor) : QVariant(QMetaType::fromType<int>());
}

// Reads by column name, so each name here must be produced by the SELECT of kLadoVenda; VENDEDOR,
// for one, exists there only as the alias of V.NOME.
DevolucaoVenda lerCabecalhoVenda(const Consulta& c) {
    DevolucaoVenda d;
    d.codigo = static_cast<int>(c.inteiro(QStringLiteral("CODIGO")));
    d.venda = static_cast<int>(c.inteiro(QStringLiteral("FK_VENDA")));
    d.cliente = static_cast<int>(c.inteiro(QStringLiteral("FK_CLIENTE")));
    d.nomeCliente = c.texto(QStringLiteral("RAZAO"));
    d.vendedor = static_cast<int>(c.inteiro(QStringLiteral("FK_VENDEDOR")));
    d.nomeVendedor = c.texto(QStringLiteral("VENDEDOR"));
    d.empresa = static_cast<int>(c.inteiro(QStringLiteral("FKEMPRESA")));
    d.data = c.valor(QStringLiteral("DATA")).toDate();
    d.tipo = c.texto(QStringLiteral("TIPO_DEVOLUCAO"));
    d.total = c.moeda(QStringLiteral("TOTAL"));
    d.observacao = c.texto(QStringLiteral("OBS"));
    d.situacao = c.texto(QStringLiteral("SITUACAO"));
    return d;
}

// What the base class needs to know to work on sale returns: tables, linking columns, header query
// and the searchable columns. The LEFT JOINs keep a return in the results when its customer or
// seller is NULL or has no record.
const LadoDevolucao kLadoVenda{
    QStringLiteral("DEVOLUCAO_MASTER"),
    QStringLiteral("FKEMPRESA"),
    QStringLiteral("DEVOLUCAO_DETALHE"),
    QStringLiteral("FK_DEVOLUCAO"),
    QStringLiteral(
        "SELECT D.CODIGO, D.FK_VENDA, D.FK_CLIENTE, D.FK_VENDEDOR, D.FKEMPRESA, D.DATA, D.TIPO_DEVOLUCAO, "
        "D.TOTAL, D.OBS, D.SITUACAO, P.RAZAO, V.NOME AS VENDEDOR FROM DEVOLUCAO_MASTER D "
        "LEFT JOIN PESSOA P ON P.CODIGO = D.FK_CLIENTE LEFT JOIN VENDEDORES V ON V.CODIGO = D.FK_VENDEDOR "),
    {{"D.CODIGO", LadoDevolucao::Busca::Chave},
     {"D.FK_VENDA", LadoDevolucao::Busca::Chave},
     {"D.DATA", LadoDevolucao::Busca::Nenhuma},
     {"P.RAZAO", LadoDevolucao::Busca::Texto},
     {"V.NOME", LadoDevolucao::Busca::Texto},
     {"D.TIPO_DEVOLUCAO", LadoDevolucao::Busca::Texto},
     {"D.TOTAL", LadoDevolucao::Busca::Minimo}}};

} // namespace

// Whatever is neither "F" nor "C", an empty status included, reads as open.
QString textoSituacaoDevolucao(const QString& situacao) {
    if (situacao == QLatin1String("F"))
        return QStringLiteral("FECHADA");
    if (situacao == QLatin1String("C"))
        return QStringLiteral("CANCELADA");
    return QStringLiteral("ABERTO");
}

// Builds the slip as plain lines mixed with printer tags. Text goes through `linha`, which cuts
// and escapes it; separators and the paper cut are appended to `l` directly, because escaping
// would turn them into printed text.
QString textoDevolucaoBobina(const pos::EmpresaRecibo& e, const DevolucaoVenda& d,
                             const QList<ItemDevolucaoVenda>& itens, int colunas) {
    // A lower bound of 24 keeps the widths worked out below, such as c - 20 and c - 8, above zero.
    const int c = std::max(colunas, 24);
    // Stored texts on one line; every line escaped whole, so that only this function's own tags act.
    const auto v = [](const QString& t) { return t.simplified(); };
    const auto dinheiro = [](Currency x) { return x.rounded(2).toBrazilian(2); };
    QStringList l;
    const auto linha = [&l, c](const QString& t, const char* abre = "", const char* fecha = "") {
        // The text is cut to the width before it is escaped: the tags do not count as columns, and
        // an escape sequence cannot be cut in half.
        l << QLatin1String(abre) + pos::OrtaEscaparTags(t.left(c)) + QLatin1String(fecha);
    };
    linha(v(e.fantasia), "<N>", "</n>");
    linha(v(e.endereco) + QLatin1Char(',') + v(e.numero));
    linha(v(e.bairro) + QStringLiteral(" - ") + v(e.cidade) + QLatin1Char('-') + v(e.uf));
    linha(QStringLiteral("Fone: ") + v(e.fone));
    l << QStringLiteral("</linha_simples>");
    linha(pos::centralizar(QStringLiteral("Devolução de Mercadoria nº %1").arg(d.codigo), c, u' '), "<N>",
          "</n>");
    linha(QStringLiteral("DATA: ") + d.data.toString(QStringLiteral("dd/MM/yyyy")) +
          QStringLiteral("  VENDA nº: ") + QString::number(d.venda));
    linha(QStringLiteral("CLIENTE: ") + v(d.nomeCliente));
    if (!v(d.nomeVendedor).isEmpty())
        linha(QStringLiteral("VENDEDOR: ") + v(d.nomeVendedor));
    linha(QStringLiteral("TIPO: ") + v(d.tipo));
    l << QStringLiteral("</linha_simples>");
    // The four widths add up to c: with 48 columns they are 20, 8, 10 and 10. The figures of each
    // item below use c - 20, 10 and 10, so they end under the same headings.
    linha(QStringLiteral("PRODUTO").leftJustified(c - 28) + QStringLiteral("QTD").rightJustified(8) +
          QStringLiteral("PREÇO").rightJustified(10) + QStringLiteral("TOTAL").rightJustified(10));
    for (const ItemDevolucaoVenda& i : itens) {
        // Rows imported but left at 0 are not part of what came back.
        if (i.qtd <= Quantidade())
            continue;
        // The description whole on its line, the figures under it on the right.
        linha(QString::number(i.produto) + QLatin1Char(' ') + v(i.descricao));
        // Drops the thousands points and then the useless decimals: 1234.500 goes from "1.234,500"
        // to "1234,500" and ends as "1234,5".
        QString qtd = i.qtd.toBrazilian(3).remove(QLatin1Char('.'));
        // The comma stops this loop, so zeros of the whole part survive: "10,000" becomes "10,"
        // here and "10" after the next step, not "1".
        while (qtd.endsWith(QLatin1Char('0')))
            qtd.chop(1);
        if (qtd.endsWith(QLatin1Char(',')))
            qtd.chop(1);
        linha((qtd + QLatin1Char(' ') + v(i.unidade)).rightJustified(c - 20) +
              dinheiro(i.preco).rightJustified(10) + dinheiro(i.total).rightJustified(10));
    }
    l << QStringLiteral("</linha_simples>");
    linha(QStringLiteral("TOTAL DEVOLVIDO: R$ ") + dinheiro(d.total), "<N>", "</n>");
    if (!v(d.observacao).isEmpty())
        linha(QStringLiteral("Observações: ") + v(d.observacao));
    l << QString() << QString() << QString();
    linha(pos::centralizar(QString(c - 8, u'_'), c, u' '));
    linha(pos::centralizar(QStringLiteral("ASSINATURA"), c, u' '));
    l << QStringLiteral("</corte>");
    return l.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

DevolucoesVenda::DevolucoesVenda(Conexao& conexao, const Sessao& sessao)
    : ServicoDevolucoes(conexao, sessao, kLadoVenda) {}

QList<DevolucaoVenda> DevolucoesVenda::listar(const FiltroDevolucoesVenda& f) {
    QList<DevolucaoVenda> r;
    buscarLista(f, [&r](const Consulta& c) { r << lerCabecalhoVenda(c); });
    return r;
}

// Nothing is stored yet; the return gets its key at the first gravar, which importar also calls.
DevolucaoVenda DevolucoesVenda::nova(const QDate& hoje) {
    DevolucaoVenda d;
    d.data = hoje;
    d.empresa = m_sessao.empresa;
    return d;
}

// Stays empty when the search hands over no row, which callers must test before use.
std::optional<DevolucaoVenda> DevolucoesVenda::ler(int codigo) {
    std::optional<DevolucaoVenda> d;
    buscarUma(codigo, [&d](const Consulta& c) { d = lerCabecalhoVenda(c); });
    return d;
}

// Sorted by the sale's item number, with the row key settling ties so that the order is stable. A
// row whose product has no record still comes back, without description and unit.
QList<ItemDevolucaoVenda> DevolucoesVenda::itens(int devolucao) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT D.CODIGO, D.ITEM, D.FK_PRODUTO, D.FK_DEVOLUCAO_ITEM, D.FK_GRADE, "
                              "D.QTD_VENDIDA, D.QTD, D.PRECO, D.TOTAL, P.DESCRICAO, P.UNIDADE FROM "
                              "DEVOLUCAO_DETALHE D LEFT JOIN PRODUTO P ON P.CODIGO = D.FK_PRODUTO "
                              "WHERE D.FK_DEVOLUCAO = :D ORDER BY D.ITEM, D.CODIGO"));
    c.bind(QStringLiteral(":D"), devolucao).executar();
    QList<ItemDevolucaoVenda> r;
    while (c.proximo()) {
        ItemDevolucaoVenda i;
        i.codigo = static_cast<int>(c.inteiro(QStringLiteral("CODIGO")));
        i.item = static_cast<int>(c.inteiro(QStringLiteral("ITEM")));
        i.produto = static_cast<int>(c.inteiro(QStringLiteral("FK_PRODUTO")));
        // Despite its name the column holds the key of the sale item, the one importar writes and
        // recalcular sums by.
        i.itemVenda = static_cast<int>(c.inteiro(QStringLiteral("FK_DEVOLUCAO_ITEM")));
        i.grade = static_cast<int>(c.inteiro(QStringLiteral("FK_GRADE")));
        // This is the most the row may return, not always the quantity sold: importar stores here
        // what was left. With 10 sold and 4 held by other returns it is 6.
        i.qtdVendida = quantidadeEm(c, "QTD_VENDIDA");
        i.qtd = quantidadeEm(c, "QTD");
        i.preco = c.moeda(QStringLiteral("PRECO"));
        i.total = c.moeda(QStringLiteral("TOTAL"));
        i.descricao = c.texto(QStringLiteral("DESCRICAO"));
        i.unidade = c.texto(QStringLiteral("UNIDADE"));
        r << i;
    }
    return r;
}

// Inserts or overwrites the whole header, status and total included, so what `d` holds replaces
// what is stored. Observation and kind are shortened and the observation is upper-cased only in
// the database; `d` keeps the text as typed.
void DevolucoesVenda::gravar(DevolucaoVenda& d) {
    // The key is taken once and put in `d`, so later calls update the same record.
    if (d.codigo == 0)
        d.codigo = static_cast<int>(
            proximaChave(m_conexao, QStringLiteral("DEVOLUCAO_MASTER"), QStringLiteral("CODIGO")));
    m_conexao.executar(
        QStringLiteral(
            "UPDATE OR INSERT INTO DEVOLUCAO_MASTER (CODIGO, FK_VENDA, FK_CLIENTE, FK_VENDEDOR, "
            "FKEMPRESA, DATA, TIPO_DEVOLUCAO, TOTAL, OBS, SITUACAO) VALUES (:C, :V, :CLI, :VEND, :E, "
            ":DATA, :TIPO, :T, :O, :S) MATCHING (CODIGO)"),
        {{QStringLiteral(":C"), d.codigo},
         {QStringLiteral(":V"), chave(d.venda)},
         {QStringLiteral(":CLI"), chave(d.cliente)},
         {QStringLiteral(":VEND"), chave(d.vendedor)},
         {QStringLiteral(":E"), d.empresa},
         {QStringLiteral(":DATA"), d.data},
         {QStringLiteral(":TIPO"),
          d.tipo.trimmed().isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(d.tipo.left(20))},
         {QStringLiteral(":T"), d.total.toString(2)},
         {QStringLiteral(":O"), d.observacao.toUpper().left(50)},
         {QStringLiteral(":S"), d.situacao}});
}

// Fills the return from a sale, or fills it again from the same sale. The refusals come before the
// transaction and before `d` is touched, so a refused import leaves header and rows as they were.
QString DevolucoesVenda::importar(DevolucaoVenda& d, const QString& numero) {
    const QString n = numero.trimmed();
    if (n.isEmpty())
        return QStringLiteral("Digite o número da venda");
    bool ok = false;
    const int numeroVenda = n.toInt(&ok);
    pos::VendaDevolucao vendas(m_conexao);
    // Only a finished sale of this company.
    const std::optional<pos::VendaDevolvivel> venda =
        ok && numeroVenda > 0 ? vendas.vendaFinalizada(numeroVenda, m_sessao.empresa) : std::nullopt;
    // Text that is no number, zero and negative numbers end here too, without a query.
    if (!venda)
        return QStringLiteral("Venda não encontrada ou não está Finalizada!");
    const QList<ItemDevolucaoVenda> existentes = d.codigo > 0 ? itens(d.codigo) : QList<ItemDevolucaoVenda>();
    // A return holds the rows of one sale only.
    if (!existentes.isEmpty() && d.venda > 0 && d.venda != venda->codigo)
        return QStringLiteral("Esta devolução já tem itens da venda nº %1!").arg(d.venda);
    // This return's own rows go back to 0 on a new import, so their quantities are offered again.
    QHash<int, Quantidade> destaDevolucao;
    // Maps a sale item to its row in this return, so that a second import rewrites that row
    // instead of adding another for the same item.
    QHash<int, int> linhaDoItem;
    for (const ItemDevolucaoVenda& i : existentes) {
        destaDevolucao.insert(i.itemVenda, i.qtd);
        linhaDoItem.insert(i.itemVenda, i.codigo);
    }
    struct Linha {
        pos::ItemVendaDevolvivel item;
        Quantidade restante;
        Currency preco;
    };
    QList<Linha> linhas;
    Quantidade soma;
    for (const pos::ItemVendaDevolvivel& i : vendas.itens(venda->codigo)) {
        // If 10 were sold, other returns hold 4 and this one 2, the sale item counts 6 returned
        // and 4 left; adding back this return's 2 offers 6.
        const Quantidade restante = i.restante() + destaDevolucao.value(i.codigo);
        soma += restante;
        if (restante <= Quantidade())
            continue;
        Currency preco;
        // The unit price is what the item's total comes to per unit, rounded to cents: 10.00 for 3
        // units gives 3.33. A quantity of 0 leaves the price at 0 and avoids dividing by it.
        if (i.qtd > pos::QuantidadeVenda())
            preco = (i.total / i.qtd.to<Currency>(Rounding::HalfAwayFromZero)).rounded(2);
        linhas << Linha{i, restante, preco};
    }
    if (soma <= Quantidade())
        return QStringLiteral("Venda já foi devolvida integralmente!");
    // Header, rows and the sale items' returned quantities change together or not at all.
    Transacao t(m_conexao);
    d.venda = venda->codigo;
    d.cliente = venda->cliente;
    d.vendedor = venda->vendedor;
    d.empresa = venda->empresa;
    // Must precede the rows, which carry d.codigo as their link; for a new return the key is only
    // taken here.
    gravar(d);
    for (const Linha& l : linhas) {
        const int codigo = linhaDoItem.contains(l.item.codigo)
                               ? linhaDoItem.value(l.item.codigo)
                               : static_cast<int>(proximaChave(m_conexao, QStringLiteral("DEVOLUCAO_DETALHE"),
                                                               QStringLiteral("CODIGO")));
        m_conexao.executar(
            QStringLiteral("UPDATE OR INSERT INTO DEVOLUCAO_DETALHE (CODIGO, FK_DEVOLUCAO, ITEM, FK_PRODUTO, "
                           "FK_DEVOLUCAO_ITEM, FK_GRADE, QTD_VENDIDA, QTD, PRECO, TOTAL) VALUES (:C, :D, :I, "
                           ":P, :IV, :G, :QV, 0, :PRECO, 0) MATCHING (CODIGO)"),
            {{QStringLiteral(":C"), codigo},
             {QStringLiteral(":D"), d.codigo},
             {QStringLiteral(":I"), l.item.item},
             {QStringLiteral(":P"), l.item.produto},
             {QStringLiteral(":IV"), l.item.codigo},
             {QStringLiteral(":G"), chave(l.item.grade)},
             {QStringLiteral(":QV"), l.restante.toString(3)},
             {QStringLiteral(":PRECO"), l.preco.toString(2)}});
        // The row was just put back to 0, so what it held must leave the sale item's returned
        // quantity: in the case of 6 returned with 2 from here, it drops to 4.
        recalcular(d, l.item.codigo);
    }
    t.commit();
    return QString();
}

void DevolucoesVenda::recalcular(DevolucaoVenda& d, int itemVenda) {
    // The sale item's returned quantity is the sum over every return's rows, open and finished.
    if (itemVenda > 0) {
        // The sum is taken afresh instead of adding a difference, so repeating the call does no
        // harm. COALESCE gives 0 once the last row of the item is gone.
        Consulta s(m_conexao, QStringLiteral("SELECT COALESCE(SUM(QTD), 0) FROM DEVOLUCAO_DETALHE WHERE "
                                             "FK_DEVOLUCAO_ITEM = :I"));
        s.bind(QStringLiteral(":I"), itemVenda).executar();
        s.proximo();
        // The value passes through text because the sale side has its own quantity type; one that
        // cannot be parsed counts as 0.
        pos::VendaDevolucao(m_conexao).definirDevolvida(
            itemVenda, pos::QuantidadeVenda::parse(s.valor(0).toString()).value_or(pos::QuantidadeVenda()));
    }
    // Runs even without a sale item, so the header's total follows the rows in each case.
    d.total = guardarTotal(d.codigo);
}

// Changes quantity and price of one row while the return is open; `item` is the row's key, not its
// number in the sale. Returns the refusal, or empty. A quantity of 0 is accepted: the row stays
// and finalizar removes it.
QString DevolucoesVenda::alterarItem(DevolucaoVenda& d, int item, Quantidade q, Currency preco) {
    if (d.situacao != QLatin1String("A"))
        return QStringLiteral("Devolução FINALIZADA não pode ser alterada!");
    // The limits come from the stored row, not from what the screen shows.
    for (const ItemDevolucaoVenda& i : itens(d.codigo)) {
        if (i.codigo != item)
            continue;
        if (q < Quantidade())
            return QStringLiteral("Quantidade inválida!");
        if (preco < Currency())
            return QStringLiteral("Preço inválido!");
        if (q > i.qtdVendida)
            return QStringLiteral("Quantidade Devolvida não pode ser maior que Quantidade");
        // Another terminal's return of the same sale may have taken part of what was offered meanwhile.
        pos::VendaDevolucao vendas(m_conexao);
        for (const pos::ItemVendaDevolvivel& iv : vendas.itens(d.venda)) {
            if (iv.codigo != i.itemVenda)
                continue;
            // The item's returned quantity already includes this row's old value, which must come
            // off first. With 10 sold, 6 returned and 2 of them here, the others hold 4, so 6 is
            // accepted and 7 refused.
            const Quantidade outras = iv.qtdDevolvida - i.qtd;
            if (outras + q > iv.qtd)
                return QStringLiteral("Quantidade Devolvida não pode ser maior que Quantidade");
        }
        Transacao t(m_conexao);
        const Currency total = produto<Currency>(q, preco, Rounding::HalfAwayFromZero).rounded(2);
        m_conexao.executar(
            QStringLiteral("UPDATE DEVOLUCAO_DETALHE SET QTD = :Q, PRECO = :P, TOTAL = :T WHERE CODIGO = :C"),
            {{QStringLiteral(":Q"), q.toString(3)},
             {QStringLiteral(":P"), preco.rounded(2).toString(2)},
             {QStringLiteral(":T"), total.toString(2)},
             {QStringLiteral(":C"), item}});
        recalcular(d, i.itemVenda);
        t.commit();
        return QString();
    }
    return QStringLiteral("Item não encontrado!");
}

// Does nothing, without a message, unless the return is open.
void DevolucoesVenda::excluirItem(DevolucaoVenda& d, int item) {
    if (d.situacao != QLatin1String("A"))
        return;
    // Looked up while the row still exists, since afterwards nothing links it to its sale item. If
    // the row is not found this stays 0 and recalcular refreshes just the total.
    int itemVenda = 0;
    for (const ItemDevolucaoVenda& i : itens(d.codigo))
        if (i.codigo == item)
            itemVenda = i.itemVenda;
    apagarLinha(d.codigo, item, [&] { recalcular(d, itemVenda); });
}

// Gives the first reason not to finish, or empty, and writes nothing. finalizar calls it after
// reading the stored header again, so the total tested here is the stored one.
QString DevolucoesVenda::recusaFinalizar(const DevolucaoVenda& d) {
    if (d.situacao == QLatin1String("F"))
        return QStringLiteral("Devolução FINALIZADA não pode ser alterada!");
    if (d.codigo == 0 || itens(d.codigo).isEmpty())
        return QStringLiteral("Informe os itens da devolução!");
    if (d.tipo.trimmed().isEmpty())
        return QStringLiteral("Selecione o Tipo de Devolução!");
    // The kind must match one of the three constants exactly, because finalizar chooses the money
    // movement by the same comparison.
    if (d.tipo != kTrocaMercadoria && d.tipo != kDevolveDinheiro && d.tipo != kEstornaParcela)
        return QStringLiteral("Selecione o Tipo de Devolução!");
    financeiro::EstornoVenda estorno(m_conexao);
    if (d.tipo == kEstornaParcela && !estorno.temReceber(d.venda))
        return QStringLiteral("Não existe lançamento em Contas a Receber para esta venda!");
    if (d.tipo == kDevolveDinheiro) {
        const std::optional<pos::VendaDevolvivel> venda =
            pos::VendaDevolucao(m_conexao).vendaFinalizada(d.venda, m_sessao.empresa);
        // A sale that is not found as finished in this company counts as having no cash, so the
        // refund is refused.
        const Currency dinheiro = venda ? venda->emDinheiro() : Currency();
        if (dinheiro <= Currency())
            return QStringLiteral("Venda não foi feita em Dinheiro!");
        // Earlier refunds of the same sale come off the cash that can still be paid back.
        QList<int> outras;
        Consulta c(m_conexao, QStringLiteral("SELECT CODIGO FROM DEVOLUCAO_MASTER WHERE FK_VENDA = :V AND "
                                             "CODIGO <> :D AND SITUACAO = 'F'"));
        c.bind(QStringLiteral(":V"), d.venda).bind(QStringLiteral(":D"), d.codigo).executar();
        while (c.proximo())
            outras << static_cast<int>(c.inteiro(QStringLiteral("CODIGO")));
        // With 100.00 paid in cash and 30.00 refunded by other finished returns, 70.00 is
        // available: a return of 80.00 is refused and the message shows 70,00. The floor of 0
        // keeps a negative amount out of that message.
        const Currency disponivel = std::max(Currency(), dinheiro - estorno.reembolsado(outras));
        if (d.total > disponivel)
            return QStringLiteral("Valor devolvido maior do que o valor pago em dinheiro R$") +
                   disponivel.toBrazilian(2);
    }
    return QString();
}

// Closes the return: checks and authorisation first, then status, stock, money, header and
// clean-up in one transaction. Returns the refusal, or empty; a failure in a step comes out as an
// exception.
QString DevolucoesVenda::finalizar(DevolucaoVenda& d, const QDateTime& agora,
                                   const std::function<bool()>& autorizar) {
    if (const std::optional<DevolucaoVenda> lida = ler(d.codigo)) {
        // Kind and observation come from the screen; the rest is what is stored.
        const QString tipo = d.tipo, obs = d.observacao;
        const QDate data = d.data;
        d = *lida;
        d.tipo = tipo;
        d.observacao = obs;
        d.data = data;
    }
    if (QString recusa = recusaFinalizar(d); !recusa.isEmpty())
        return recusa;
    // Asked only for cash and only when the user is no supervisor; without a callback the answer
    // is no. It stands outside the transaction, so a repeated attempt does not ask again.
    if (d.tipo == kDevolveDinheiro && !m_sessao.supervisor && !(autorizar && autorizar()))
        return QStringLiteral("Devolução em dinheiro precisa da autorização de um supervisor!");
    const auto etapa = [this](const char* e) {
        if (aposEtapa)
            aposEtapa(QLatin1String(e));
    };
    // The closed state is prepared in a copy, so `d` does not read "F" if the transaction fails.
    DevolucaoVenda final = d;
    final.situacao = QStringLiteral("F");
    QString recusa;
    // A conflict with another terminal (the same return, or a return of the same sale touching the same
    // instalments) runs it all again on what that one committed.
    emTransacao(m_conexao, [&] {
        // This block can run more than once, and a refusal left from an earlier attempt would be
        // reported although the last one succeeded.
        recusa.clear();
        // The return leaves "A" once: finished in another window meanwhile, its goods and money are not
        // moved twice.
        if (m_conexao.executar(QStringLiteral("UPDATE DEVOLUCAO_MASTER SET SITUACAO = 'F' WHERE CODIGO = :D "
                                              "AND COALESCE(SITUACAO, 'A') NOT IN ('F', 'C')"),
                               {{QStringLiteral(":D"), d.codigo}}) != 1) {
            recusa = QStringLiteral("Devolução FINALIZADA não pode ser alterada!");
            return;
        }
        const QList<ItemDevolucaoVenda> linhas = itens(d.codigo);
        catalogo::TDMEstoque estoque(m_conexao, m_sessao);
        for (const ItemDevolucaoVenda& i : linhas) {
            // Only rows with a quantity move stock; the ones at 0 are deleted further down.
            if (i.qtd <= Quantidade())
                continue;
            estoque.AtualizaEstoque(i.produto, i.qtd, Quantidade(), QStringLiteral("E"), QStringLiteral("R"));
            // The variant is updated besides the product, not instead of it, and only when the row
            // has one.
            if (i.grade > 0)
                estoque.AtualizaGrade(i.produto, i.grade, i.qtd, QStringLiteral("E"), Currency());
            estoque.AtualizaComposicao(i.produto, i.qtd, Quantidade(), QStringLiteral("E"),
                                       QStringLiteral("R"));
        }
        etapa("estoque");
        financeiro::EstornoVenda estorno(m_conexao);
        // An exchange of goods matches neither branch and moves no money.
        if (d.tipo == kEstornaParcela) {
            // Once the whole sale is back all of it is reversed; otherwise only the value of this
            // return is.
            if (vendaDevolvidaInteira(d.venda, d.codigo))
                estorno.estornarTudo(d.venda);
            else
                estorno.estornarParte(d.venda, d.total);
        } else if (d.tipo == kDevolveDinheiro) {
            financeiro::ReembolsoDevolucao r;
            r.devolucao = d.codigo;
            r.venda = d.venda;
            r.empresa = d.empresa;
            r.usuario = m_sessao.usuario;
            r.valor = d.total;
            r.emissao = agora.date();
            r.hora = agora.time();
            estorno.lancarReembolso(r);
        }
        etapa("financeiro");
        // Must write the copy: `d` still holds the old status and would undo the "F" set at the
        // start. It also stores the kind, observation and date taken from the screen.
        gravar(final);
        // Removes the items that were offered but not returned. They add 0 to each sum, so no
        // recalcular is needed.
        m_conexao.executar(
            QStringLiteral("DELETE FROM DEVOLUCAO_DETALHE WHERE FK_DEVOLUCAO = :D AND QTD = 0"),
            {{QStringLiteral(":D"), d.codigo}});
        etapa("itens");
    });
    if (!recusa.isEmpty())
        return recusa;
    // Reached only after the transaction went through, so the caller sees the return closed when
    // it really is.
    d = final;
    return QString();
}

// Prints what is stored, reading header and rows again, so unsaved changes on the screen do not
// show. Raises Erro when the return does not exist.
QString DevolucoesVenda::bobina(int codigo, int colunas) {
    const std::optional<DevolucaoVenda> d = ler(codigo);
    if (!d)
        throw Erro(QStringLiteral("Registro não encontrado!"));
    return textoDevolucaoBobina(pos::lerEmpresaRecibo(m_conexao, d->empresa), *d, itens(codigo), colunas);
}

// Compares, item by item, what was sold with what is back. With 5 sold, 3 in a finished return and
// 2 in this one the item is complete; with 1 in this one it is not.
bool DevolucoesVenda::vendaDevolvidaInteira(int venda, int devolucao) {
    // Over the whole sale, not over this return's rows (a row deleted from the return is no item returned):
    // every item is back through the finished returns and this one.
    QHash<int, pos::QuantidadeVenda> devolvido;
    // Other open returns are left out, unlike in recalcular: they hold a quantity, but their goods
    // are not back yet. This return is named by its key, so it counts whatever its status.
    Consulta c(m_conexao,
               QStringLiteral("SELECT D.FK_DEVOLUCAO_ITEM, SUM(D.QTD) AS QTD FROM DEVOLUCAO_DETALHE D "
                              "JOIN DEVOLUCAO_MASTER M ON M.CODIGO = D.FK_DEVOLUCAO WHERE M.FK_VENDA "
                              "= :V AND (M.SITUACAO = 'F' OR M.CODIGO = :D) GROUP BY "
                              "D.FK_DEVOLUCAO_ITEM"));
    c.bind(QStringLiteral(":V"), venda).bind(QStringLiteral(":D"), devolucao).executar();
    while (c.proximo())
        devolvido.insert(
            static_cast<int>(c.inteiro(QStringLiteral("FK_DEVOLUCAO_ITEM"))),
            pos::QuantidadeVenda::parse(c.texto(QStringLiteral("QTD"))).value_or(pos::QuantidadeVenda()));
    // An item without returned rows reads as 0 here, so any quantity sold of it makes the answer
    // no.
    for (const pos::ItemVendaDevolvivel& i : pos::VendaDevolucao(m_conexao).itens(venda))
        if (i.qtd > devolvido.value(i.codigo))
            return false;
    return true;
}

} // namespace ortaga::compras
