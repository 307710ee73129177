/*
 * Keeps uniform orders and their pieces in OS_MASTER and OS_DETALHE, the tables of the service
 * orders, and their picture paths in OS_IMAGEM. Saving a piece stores the header first, moves the
 * stock, writes the line, then sums the lines and stores the header again, so the totals follow
 * the rows. Stock leaves when a piece is saved and comes back when it is reduced, deleted or the
 * order is cancelled; finishing and reopening move none. The caller's PedidoUniforme travels
 * through these steps and is updated in place, number and totals included.
 */
#include "Uniformes.h"

#include "DMEstoque.h"
#include "Numerador.h"
#include "OSInterno.h"
#include "OrdensServico.h"
#include "RelatoriosPessoas.h"
#include "Vendas.h"

namespace ortaga::os {

namespace {

// An id of 0 or less means nothing was chosen and is stored as NULL: 7 stays 7, 0 becomes NULL.
QVariant positivoOuNulo(int v) {
    return v > 0 ? QVariant(v) : QVariant();
}

// Reads by column name, so the query in pecas must select all ten columns used here.
PecaUniforme lerPeca(const Consulta& q) {
    PecaUniforme p;
    p.CODIGO = static_cast<int>(q.inteiro(QStringLiteral("CODIGO")));
    p.FK_PRODUTO = static_cast<int>(q.inteiro(QStringLiteral("FK_PRODUTO")));
    p.QTD = catalogo::quantidadeDe(q.valor(QStringLiteral("QTD")));
    p.TAMANHO = q.texto(QStringLiteral("TAMANHO"));
    p.NUMERO = q.texto(QStringLiteral("NUMERO"));
    p.NOME = q.texto(QStringLiteral("NOME"));
    p.DETALHE = q.texto(QStringLiteral("DETALHE"));
    p.COR = q.texto(QStringLiteral("COR"));
    p.PRECO = q.moeda(QStringLiteral("PRECO"));
    p.TOTAL = q.moeda(QStringLiteral("TOTAL"));
    return p;
}

} // namespace

// Built once, on the first call, so the returned reference stays valid while the program runs.
// White is the one entry whose two values differ: 0xFFFFFF goes with 0x000000.
const QList<CorUniforme>& coresUniforme() {
    static const QList<CorUniforme> cores = {
        {"Preto", 0x000000, 0x000000},       {"Amarelo", 0xFFFF00, 0xFFFF00},
        {"Verde", 0x008000, 0x008000},       {"Cinza", 0x808080, 0x808080},
        {"Azul Claro", 0xA6CAF0, 0xA6CAF0},  {"Lilas", 0x800080, 0x800080},
        {"Azul Escuro", 0x0000FF, 0x0000FF}, {"Branco", 0xFFFFFF, 0x000000},
    };
    return cores;
}

// The name must match an entry exactly, capitals included: "Azul Claro" is found, "azul claro" is
// not. An empty or unknown name falls back to black.
unsigned corTextoUniforme(const QString& cor) {
    for (const CorUniforme& c : coresUniforme())
        if (cor == QLatin1String(c.nome))
            return c.texto;
    return 0x000000;
}

// Recomputes the discount value and the total and leaves the percentage as entered: 12.5 percent
// of 200.00 gives 25.00 and a total of 175.00. Multiplying before dividing leaves the rounding to
// the end, at the two decimals the value is stored with.
void descontoDoPercentual(PedidoUniforme& p) {
    p.VL_DESC_SERVICOS = (p.DESC_PERC_SERVICOS * p.SUBTOTAL / Currency::fromInt(100)).rounded(2);
    p.TOTAL_GERAL = p.SUBTOTAL - p.VL_DESC_SERVICOS;
}

// The inverse of descontoDoPercentual. The value entered is kept and the total comes from it, not
// from the rounded percentage: 10.00 off 30.00 is 33.33 percent, yet the total is exactly 20.00. A
// subtotal of zero or less gives 0 percent, which also avoids the division by zero.
void percentualDoDesconto(PedidoUniforme& p) {
    p.DESC_PERC_SERVICOS = p.SUBTOTAL > Currency()
                               ? (p.VL_DESC_SERVICOS * Currency::fromInt(100) / p.SUBTOTAL).rounded(2)
                               : Currency();
    p.TOTAL_GERAL = p.SUBTOTAL - p.VL_DESC_SERVICOS;
}

// Gives the message of the first rule broken, or nothing when all hold. Both limits are inclusive:
// a discount equal to the subtotal passes and leaves a total of 0. TOTAL_PRODUTOS is checked here
// as the order's down payment.
std::optional<QString> checarDesconto(const PedidoUniforme& p) {
    if (p.VL_DESC_SERVICOS < Currency() || p.VL_DESC_SERVICOS > p.SUBTOTAL)
        return QStringLiteral("O desconto deve ficar entre zero e o SubTotal!");
    if (p.TOTAL_PRODUTOS < Currency())
        return QStringLiteral("Valor de entrada inválido!");
    return std::nullopt;
}

// Accepts quantities from 0 to 9999 and prices from 0 to 999999, limits included. A quantity of 0
// is therefore valid, and moverEstoque then has nothing to move.
std::optional<QString> checarPeca(const PecaUniforme& p) {
    if (p.QTD < Quantidade())
        return QStringLiteral("Quantidade Inválida!");
    if (p.QTD > Quantidade::fromInt(9999))
        return QStringLiteral("Quantidade maior que o permitido!");
    if (p.PRECO < Currency())
        return QStringLiteral("Valor Inválido!");
    if (p.PRECO > Currency::fromInt(999999))
        return QStringLiteral("Valor maior que o permitido!");
    return std::nullopt;
}

Uniformes::Uniformes(Conexao& conexao, const Sessao& sessao) : m_conexao(conexao), m_sessao(sessao) {}

// Prepares the order in memory and inserts nothing. The number is provisional: gravar takes a
// higher one if it has been used by the time of the first save.
PedidoUniforme Uniformes::novo(const QDateTime& agora) {
    PedidoUniforme p;
    p.CODIGO =
        static_cast<int>(proximaChave(m_conexao, QStringLiteral("OS_MASTER"), QStringLiteral("CODIGO")));
    p.FK_EMPRESA = m_sessao.empresa;
    p.FK_USUARIO = m_sessao.usuario;
    p.DATA_EMISSAO = agora.date();
    p.DATA_INICIO = agora.date();
    // Rebuilt from its parts to drop the milliseconds: 14:05:09.750 becomes 14:05:09.
    p.HORA_INICIO = QTime(agora.time().hour(), agora.time().minute(), agora.time().second());
    p.SITUACAO = QStringLiteral("A");
    return p;
}

// Gives nothing when the number has no row. A record read here is marked as stored, so a later
// gravar updates that row instead of inserting another.
std::optional<PedidoUniforme> Uniformes::abrir(int codigo) {
    Consulta q(m_conexao,
               QStringLiteral(
                   "SELECT CODIGO, FK_EMPRESA, FK_USUARIO, FK_CLIENTE, NOME, FONE1, DESCRICAO, NOME_TIME, "
                   "TIPO_SERVICO, DESCRICAO2, FK_TIPO_TECIDO, FK_PRODUTO, DATA_EMISSAO, DATA_INICIO, "
                   "DATA_TERMINO, HORA_INICIO, SITUACAO, SUBTOTAL, DESC_PERC_SERVICOS, VL_DESC_SERVICOS, "
                   "TOTAL_GERAL, TOTAL_PRODUTOS FROM OS_MASTER WHERE CODIGO = :C"));
    q.bind(QStringLiteral(":C"), codigo).executar();
    if (!q.proximo())
        return std::nullopt;
    const auto i = [&q](const char* c) { return static_cast<int>(q.inteiro(QLatin1String(c))); };
    const auto t = [&q](const char* c) { return q.texto(QLatin1String(c)); };
    const auto m = [&q](const char* c) { return q.moeda(QLatin1String(c)); };
    PedidoUniforme p;
    p.CODIGO = i("CODIGO");
    p.FK_EMPRESA = i("FK_EMPRESA");
    p.FK_USUARIO = i("FK_USUARIO");
    p.FK_CLIENTE = i("FK_CLIENTE");
    p.NOME = t("NOME");
    p.FONE1 = t("FONE1");
    p.DESCRICAO = t("DESCRICAO");
    p.NOME_TIME = t("NOME_TIME");
    p.TIPO_SERVICO = t("TIPO_SERVICO");
    p.DESCRICAO2 = t("DESCRICAO2");
    p.FK_TIPO_TECIDO = i("FK_TIPO_TECIDO");
    p.FK_PRODUTO = i("FK_PRODUTO");
    p.DATA_EMISSAO = q.valor(QStringLiteral("DATA_EMISSAO")).toDate();
    p.DATA_INICIO = q.valor(QStringLiteral("DATA_INICIO")).toDate();
    p.DATA_TERMINO = q.valor(QStringLiteral("DATA_TERMINO")).toDate();
    p.HORA_INICIO = q.valor(QStringLiteral("HORA_INICIO")).toTime();
    // Padding around the letter would make the comparison with "C" in cancelar fail.
    p.SITUACAO = t("SITUACAO").trimmed();
    p.SUBTOTAL = m("SUBTOTAL");
    p.DESC_PERC_SERVICOS = m("DESC_PERC_SERVICOS");
    p.VL_DESC_SERVICOS = m("VL_DESC_SERVICOS");
    p.TOTAL_GERAL = m("TOTAL_GERAL");
    p.TOTAL_PRODUTOS = m("TOTAL_PRODUTOS");
    p.gravado = true;
    return p;
}

// Stores the header, by UPDATE or INSERT according to p.gravado. The total is worked out again
// from subtotal and discount, so a TOTAL_GERAL set by the caller has no effect. The checks throw
// before anything is written.
void Uniformes::gravar(PedidoUniforme& p) {
    p.TOTAL_GERAL = p.SUBTOTAL - p.VL_DESC_SERVICOS;
    if (const std::optional<QString> erro = checarDesconto(p))
        throw Erro(*erro);
    // listar always filters on DATA_INICIO, so an order without a start date would not show up in
    // the list.
    if (p.DATA_INICIO.isNull() || p.HORA_INICIO.isNull())
        throw Erro(QStringLiteral("Informe a data do pedido!"));
    // Texts are cut to the given lengths only on their way to the database; the record in memory
    // keeps them whole. :CODIGO must stay the last entry, because the insert below replaces the
    // last value with the final number.
    const Parametros v = {{QStringLiteral(":FK_EMPRESA"), p.FK_EMPRESA},
                          {QStringLiteral(":FK_USUARIO"), positivoOuNulo(p.FK_USUARIO)},
                          {QStringLiteral(":FK_CLIENTE"), positivoOuNulo(p.FK_CLIENTE)},
                          {QStringLiteral(":NOME"), p.NOME.left(50)},
                          {QStringLiteral(":FONE1"), p.FONE1.left(14)},
                          {QStringLiteral(":DESCRICAO"), p.DESCRICAO.left(60)},
                          {QStringLiteral(":NOME_TIME"), p.NOME_TIME.left(50)},
                          {QStringLiteral(":TIPO_SERVICO"), p.TIPO_SERVICO.left(100)},
                          {QStringLiteral(":DESCRICAO2"), p.DESCRICAO2.left(60)},
                          {QStringLiteral(":FK_TIPO_TECIDO"), positivoOuNulo(p.FK_TIPO_TECIDO)},
                          {QStringLiteral(":FK_PRODUTO"), positivoOuNulo(p.FK_PRODUTO)},
                          {QStringLiteral(":DATA_EMISSAO"), data(p.DATA_EMISSAO)},
                          {QStringLiteral(":DATA_INICIO"), data(p.DATA_INICIO)},
                          {QStringLiteral(":DATA_TERMINO"), data(p.DATA_TERMINO)},
                          {QStringLiteral(":HORA_INICIO"), p.HORA_INICIO},
                          {QStringLiteral(":SITUACAO"), p.SITUACAO},
                          {QStringLiteral(":SUBTOTAL"), p.SUBTOTAL.toString(2)},
                          {QStringLiteral(":DESC_PERC_SERVICOS"), p.DESC_PERC_SERVICOS.toString(2)},
                          {QStringLiteral(":VL_DESC_SERVICOS"), p.VL_DESC_SERVICOS.toString(2)},
                          {QStringLiteral(":TOTAL_GERAL"), p.TOTAL_GERAL.toString(4)},
                          {QStringLiteral(":TOTAL_PRODUTOS"), p.TOTAL_PRODUTOS.toString(4)},
                          {QStringLiteral(":CODIGO"), p.CODIGO}};
    if (p.gravado) {
        m_conexao.executar(
            QStringLiteral(
                "UPDATE OS_MASTER SET FK_EMPRESA = :FK_EMPRESA, FK_USUARIO = :FK_USUARIO, FK_CLIENTE = "
                ":FK_CLIENTE, NOME = :NOME, FONE1 = :FONE1, DESCRICAO = :DESCRICAO, NOME_TIME = "
                ":NOME_TIME, TIPO_SERVICO = :TIPO_SERVICO, DESCRICAO2 = :DESCRICAO2, FK_TIPO_TECIDO = "
                ":FK_TIPO_TECIDO, FK_PRODUTO = :FK_PRODUTO, DATA_EMISSAO = :DATA_EMISSAO, DATA_INICIO = "
                ":DATA_INICIO, DATA_TERMINO = :DATA_TERMINO, HORA_INICIO = :HORA_INICIO, SITUACAO = "
                ":SITUACAO, SUBTOTAL = :SUBTOTAL, DESC_PERC_SERVICOS = :DESC_PERC_SERVICOS, "
                "VL_DESC_SERVICOS = :VL_DESC_SERVICOS, TOTAL_GERAL = :TOTAL_GERAL, TOTAL_PRODUTOS = "
                ":TOTAL_PRODUTOS WHERE CODIGO = :CODIGO"),
            v);
        return;
    }
    // A number another terminal took meanwhile is taken again.
    emTransacao(m_conexao, [&] {
        const int maior =
            static_cast<int>(proximaChave(m_conexao, QStringLiteral("OS_MASTER"), QStringLiteral("CODIGO")));
        // If the order was prepared as 41 and the next free number is now 43, it is saved as 43. A
        // number that is not below the next free one is kept.
        if (p.CODIGO < maior)
            p.CODIGO = maior;
        Parametros w = v;
        // The list was built with the number the order had before the check above, so the copy
        // gets the final one.
        w.back().second = p.CODIGO;
        // The columns set to 0 here are not part of the UPDATE, which leaves them as they are.
        m_conexao.executar(
            QStringLiteral(
                "INSERT INTO OS_MASTER (FK_EMPRESA, FK_USUARIO, FK_CLIENTE, NOME, FONE1, DESCRICAO, "
                "NOME_TIME, TIPO_SERVICO, DESCRICAO2, FK_TIPO_TECIDO, FK_PRODUTO, DATA_EMISSAO, "
                "DATA_INICIO, DATA_TERMINO, HORA_INICIO, SITUACAO, SUBTOTAL, DESC_PERC_SERVICOS, "
                "VL_DESC_SERVICOS, TOTAL_GERAL, TOTAL_PRODUTOS, CODIGO, SUBTOTAL_PECAS, "
                "SUBTOTAL_SERVICOS, DESC_PERC_PECAS, VL_DESC_PECAS, FK_ATENDENDE) VALUES (:FK_EMPRESA, "
                ":FK_USUARIO, :FK_CLIENTE, :NOME, :FONE1, :DESCRICAO, :NOME_TIME, :TIPO_SERVICO, "
                ":DESCRICAO2, :FK_TIPO_TECIDO, :FK_PRODUTO, :DATA_EMISSAO, :DATA_INICIO, :DATA_TERMINO, "
                ":HORA_INICIO, :SITUACAO, :SUBTOTAL, :DESC_PERC_SERVICOS, :VL_DESC_SERVICOS, "
                ":TOTAL_GERAL, :TOTAL_PRODUTOS, :CODIGO, 0, 0, 0, 0, 0)"),
            w);
    });
    // Set only once the insert has gone through; after a failed one the order still counts as new
    // and the next save inserts it.
    p.gravado = true;
}

// The pieces in order of their key. An order without pieces gives an empty list, which makes
// finalizar refuse it.
QList<PecaUniforme> Uniformes::pecas(int pedido) {
    Consulta q(m_conexao,
               QStringLiteral("SELECT CODIGO, FK_PRODUTO, QTD, TAMANHO, NUMERO, NOME, DETALHE, COR, PRECO, "
                              "TOTAL FROM OS_DETALHE WHERE FK_OS_MASTER = :C ORDER BY CODIGO"));
    q.bind(QStringLiteral(":C"), pedido).executar();
    QList<PecaUniforme> r;
    while (q.proximo())
        r << lerPeca(q);
    return r;
}

// Moves a quantity in the direction given by `movimento`, so callers pass it as a positive amount.
// Nothing happens for a piece without product, a zero quantity, a product that is not found or a
// service, which lets callers skip these checks themselves.
void Uniformes::moverEstoque(int produto, Quantidade qtd, const QString& movimento) {
    if (produto <= 0 || qtd == Quantidade())
        return;
    const std::optional<ProdutoOS> p = OrdensServico(m_conexao, m_sessao).produto(produto);
    if (!p || p->servico)
        return;
    catalogo::TDMEstoque estoque(m_conexao, m_sessao);
    // A kit's own row never moves: its components do.
    if (!p->kit)
        estoque.AtualizaEstoque(produto, qtd, Quantidade(), movimento, QStringLiteral("R"));
    estoque.AtualizaComposicao(produto, qtd, Quantidade(), movimento, QStringLiteral("R"));
}

// Takes the subtotal from the stored lines, so a line must be written or deleted before this is
// called. The rounding is done once, on the sum: two lines of 10.1240 give 20.25, where rounding
// each first would give 20.24.
void Uniformes::CalculaTotais(PedidoUniforme& p) {
    Consulta q(m_conexao, QStringLiteral("SELECT SUM(TOTAL) FROM OS_DETALHE WHERE FK_OS_MASTER = :C"));
    q.bind(QStringLiteral(":C"), p.CODIGO).executar();
    p.SUBTOTAL = q.proximo() ? paraMoeda(q.valor(0)).rounded(2) : Currency();
    // A discount the lines no longer carry comes down with them.
    if (p.VL_DESC_SERVICOS > p.SUBTOTAL) {
        // With a discount of 50.00 and lines now worth 30.00, the discount becomes 30.00, or 100
        // percent, and the total 0. Without this, checarDesconto would make gravar throw and the
        // change of the lines could not be completed.
        p.VL_DESC_SERVICOS = p.SUBTOTAL;
        percentualDoDesconto(p);
    }
    // Also brings TOTAL_GERAL in line with the new subtotal before storing it.
    gravar(p);
}

// Validates the piece before touching the database, then leaves the writing to
// gravarPecaEmTransacao.
void Uniformes::gravarPeca(PedidoUniforme& p, PecaUniforme& peca) {
    if (const std::optional<QString> erro = checarPeca(peca))
        throw Erro(*erro);
    // A failure rolls the rows back: the records in memory go back with them.
    const PedidoUniforme pedidoAntes = p;
    // The copies cover the keys and the gravado mark as well as the totals. If gravado stayed true
    // for a row that was rolled back, the next save would update a row that does not exist; a
    // leftover piece key would do the same to the line.
    const PecaUniforme pecaAntes = peca;
    try {
        gravarPecaEmTransacao(p, peca);
    } catch (...) {
        p = pedidoAntes;
        peca = pecaAntes;
        throw;
    }
}

// Does the database work of gravarPeca in one transaction and changes both records as it goes,
// relying on its caller to restore them after an exception.
void Uniformes::gravarPecaEmTransacao(PedidoUniforme& p, PecaUniforme& peca) {
    Transacao t(m_conexao);
    // Must come first: a new order gets its final number here, and the line stored below refers to
    // it.
    gravar(p);
    // What the line had: its stock comes back, the new quantity and product leave.
    int produtoAntes = 0;
    Quantidade qtdAntes;
    if (peca.CODIGO > 0) {
        // The old product and quantity come from the row, since `peca` already holds the edited
        // values. Asking for the order as well makes a piece of another order count as not found.
        Consulta q(m_conexao, QStringLiteral("SELECT FK_PRODUTO, QTD FROM OS_DETALHE WHERE CODIGO = :C AND "
                                             "FK_OS_MASTER = :O"));
        q.bind(QStringLiteral(":C"), peca.CODIGO).bind(QStringLiteral(":O"), p.CODIGO).executar();
        if (!q.proximo())
            throw Erro(QStringLiteral("Item da OS não encontrado!"));
        produtoAntes = static_cast<int>(q.inteiro(QStringLiteral("FK_PRODUTO")));
        qtdAntes = catalogo::quantidadeDe(q.valor(QStringLiteral("QTD")));
    }
    // With the same product only the difference moves: from 5 to 8 takes out 3, from 8 to 5 brings
    // back 3. A new piece with a product reaches the other branch, where the return for product 0
    // does nothing and the full quantity leaves. A piece without product moves nothing.
    if (produtoAntes == peca.FK_PRODUTO) {
        const Quantidade diferenca = peca.QTD - qtdAntes;
        if (diferenca > Quantidade())
            moverEstoque(peca.FK_PRODUTO, diferenca, Saida);
        else if (diferenca < Quantidade())
            moverEstoque(peca.FK_PRODUTO, Quantidade() - diferenca, Entrada);
    } else {
        moverEstoque(produtoAntes, qtdAntes, Entrada);
        moverEstoque(peca.FK_PRODUTO, peca.QTD, Saida);
    }
    // The quantity passes through its three-decimal text to become a Currency: 1.500 at 10.00
    // gives 15.0000. A text that cannot be parsed counts as 0. Any TOTAL the caller had set is
    // overwritten.
    peca.TOTAL = (peca.PRECO * Currency::parse(peca.QTD.toString(3)).value_or(Currency())).rounded(4);
    // Taken before the key is assigned, because afterwards CODIGO no longer tells a new piece from
    // an existing one.
    const bool nova = peca.CODIGO == 0;
    if (nova)
        peca.CODIGO = static_cast<int>(
            proximaChaveEmBloco(m_conexao, QStringLiteral("OS_DETALHE"), QStringLiteral("CODIGO")));
    // These values serve both statements below; the insert adds to a copy of them.
    const Parametros v = {{QStringLiteral(":FK_PRODUTO"), positivoOuNulo(peca.FK_PRODUTO)},
                          {QStringLiteral(":QTD"), peca.QTD.toString(3)},
                          {QStringLiteral(":TAMANHO"), peca.TAMANHO.left(10)},
                          {QStringLiteral(":NUMERO"), peca.NUMERO.left(10)},
                          {QStringLiteral(":NOME"), peca.NOME.left(30)},
                          {QStringLiteral(":DETALHE"), peca.DETALHE.left(30)},
                          {QStringLiteral(":COR"), peca.COR.left(30)},
                          {QStringLiteral(":PRECO"), peca.PRECO.toString(4)},
                          {QStringLiteral(":TOTAL"), peca.TOTAL.toString(4)},
                          {QStringLiteral(":CODIGO"), peca.CODIGO}};
    if (nova) {
        // Order, company and user are written only on insertion, so later edits leave them
        // unchanged. The user is the one of the session, who may differ from the order's own.
        Parametros w = v;
        w.emplace_back(QStringLiteral(":OS"), p.CODIGO);
        w.emplace_back(QStringLiteral(":EMP"), p.FK_EMPRESA);
        w.emplace_back(QStringLiteral(":USU"), positivoOuNulo(m_sessao.usuario));
        m_conexao.executar(
            QStringLiteral(
                "INSERT INTO OS_DETALHE (FK_PRODUTO, QTD, TAMANHO, NUMERO, NOME, DETALHE, COR, PRECO, "
                "TOTAL, CODIGO, FK_OS_MASTER, FK_EMPRESA, FK_USUARIO, FK_FUNCIONARIO) VALUES "
                "(:FK_PRODUTO, :QTD, :TAMANHO, :NUMERO, :NOME, :DETALHE, :COR, :PRECO, :TOTAL, :CODIGO, "
                ":OS, :EMP, :USU, 0)"),
            w);
    } else {
        m_conexao.executar(
            QStringLiteral("UPDATE OS_DETALHE SET FK_PRODUTO = :FK_PRODUTO, QTD = :QTD, TAMANHO = "
                           ":TAMANHO, NUMERO = :NUMERO, NOME = :NOME, DETALHE = :DETALHE, COR = "
                           ":COR, PRECO = :PRECO, TOTAL = :TOTAL WHERE CODIGO = :CODIGO"),
            v);
    }
    // Runs inside the transaction, after the line is written, so that the sum includes it and
    // line, stock and header are committed together.
    CalculaTotais(p);
    t.commit();
}

// Returns the piece's stock, deletes the row and refreshes the totals. A piece that is not in this
// order is ignored without an error; nothing has been written at that point.
void Uniformes::excluirPeca(PedidoUniforme& p, int codigoPeca) {
    Transacao t(m_conexao);
    Consulta q(m_conexao, QStringLiteral("SELECT FK_PRODUTO, QTD FROM OS_DETALHE WHERE CODIGO = :C AND "
                                         "FK_OS_MASTER = :O"));
    q.bind(QStringLiteral(":C"), codigoPeca).bind(QStringLiteral(":O"), p.CODIGO).executar();
    if (!q.proximo())
        return;
    // Must precede the DELETE in meaning as well as order: the product and quantity returned are
    // those of the stored row, not of a record the caller may have edited.
    moverEstoque(static_cast<int>(q.inteiro(QStringLiteral("FK_PRODUTO"))),
                 catalogo::quantidadeDe(q.valor(QStringLiteral("QTD"))), Entrada);
    m_conexao.executar(QStringLiteral("DELETE FROM OS_DETALHE WHERE CODIGO = :C"),
                       {{QStringLiteral(":C"), codigoPeca}});
    CalculaTotais(p);
    t.commit();
}

// Adds n pieces of the order's product in size M, numbered from 1 on each call: n = 3 gives "1",
// "2" and "3". A count below 1 does nothing. The price is read once before the loop and stays 0
// when there is no product or it is not found.
void Uniformes::gerar(PedidoUniforme& p, int n) {
    if (n < 1)
        return;
    Currency preco;
    if (p.FK_PRODUTO > 0)
        if (const std::optional<ProdutoOS> produto = OrdensServico(m_conexao, m_sessao).produto(p.FK_PRODUTO))
            preco = produto->preco;
    // gravarPeca restores the order only to the state before its own piece. If the seventh of ten
    // fails, this copy takes it back to before the first, matching the outer transaction that was
    // not committed.
    const PedidoUniforme antes = p;
    Transacao t(m_conexao);
    try {
        for (int i = 1; i <= n; ++i) {
            PecaUniforme peca;
            peca.FK_PRODUTO = p.FK_PRODUTO;
            peca.TAMANHO = QStringLiteral("M");
            peca.NUMERO = QString::number(i);
            peca.PRECO = preco;
            gravarPeca(p, peca);
        }
        t.commit();
    } catch (...) {
        p = antes;
        throw;
    }
}

// Writes the colour alone, without gravarPeca, since it affects neither stock nor totals. The cut
// at 30 characters is the same as there.
void Uniformes::definirCor(int codigoPeca, const QString& cor) {
    m_conexao.executar(QStringLiteral("UPDATE OS_DETALHE SET COR = :COR WHERE CODIGO = :C"),
                       {{QStringLiteral(":COR"), cor.left(30)}, {QStringLiteral(":C"), codigoPeca}});
}

// Sets all pieces of the order to "Branco", which must stay spelled as in coresUniforme for
// corTextoUniforme to find it.
void Uniformes::limparCores(int pedido) {
    m_conexao.executar(QStringLiteral("UPDATE OS_DETALHE SET COR = 'Branco' WHERE FK_OS_MASTER = :C"),
                       {{QStringLiteral(":C"), pedido}});
}

QList<ImagemUniforme> Uniformes::imagens(int pedido) {
    Consulta q(
        m_conexao,
        QStringLiteral("SELECT CODIGO, ITEM, CAMINHO FROM OS_IMAGEM WHERE FK_OS_MASTER = :C ORDER BY ITEM"));
    q.bind(QStringLiteral(":C"), pedido).executar();
    QList<ImagemUniforme> r;
    while (q.proximo())
        r << ImagemUniforme{static_cast<int>(q.inteiro(QStringLiteral("CODIGO"))),
                            static_cast<int>(q.inteiro(QStringLiteral("ITEM"))),
                            q.texto(QStringLiteral("CAMINHO"))};
    return r;
}

// Saves the order first, so that a new one has its row and final number before the picture refers
// to it. A path over 250 characters is refused rather than cut, as a shortened path would no
// longer lead to the same file.
ImagemUniforme Uniformes::adicionarImagem(PedidoUniforme& p, const QString& caminho) {
    if (caminho.size() > 250)
        throw Erro(QStringLiteral("O caminho da imagem passa de 250 caracteres!"));
    Transacao t(m_conexao);
    const bool gravado = p.gravado;
    try {
        gravar(p);
    } catch (...) {
        p.gravado = gravado;
        throw;
    }
    ImagemUniforme i;
    i.CODIGO =
        static_cast<int>(proximaChave(m_conexao, QStringLiteral("OS_IMAGEM"), QStringLiteral("CODIGO")));
    // The next position follows the highest in use, so gaps are not filled: after 1, 2 and 4 comes
    // 5. The first picture gets 1.
    Consulta q(m_conexao,
               QStringLiteral("SELECT COALESCE(MAX(ITEM), 0) + 1 FROM OS_IMAGEM WHERE FK_OS_MASTER = :C"));
    q.bind(QStringLiteral(":C"), p.CODIGO).executar();
    i.ITEM = q.proximo() ? q.valor(0).toInt() : 1;
    i.CAMINHO = caminho;
    m_conexao.executar(
        QStringLiteral("INSERT INTO OS_IMAGEM (CODIGO, FK_OS_MASTER, ITEM, CAMINHO) VALUES (:C, :O, "
                       ":I, :P)"),
        {{QStringLiteral(":C"), i.CODIGO},
         {QStringLiteral(":O"), p.CODIGO},
         {QStringLiteral(":I"), i.ITEM},
         {QStringLiteral(":P"), caminho}});
    t.commit();
    return i;
}

// Changes only the path: the picture keeps its key and its position in the order.
void Uniformes::trocarImagem(int codigoImagem, const QString& caminho) {
    if (caminho.size() > 250)
        throw Erro(QStringLiteral("O caminho da imagem passa de 250 caracteres!"));
    m_conexao.executar(QStringLiteral("UPDATE OS_IMAGEM SET CAMINHO = :P WHERE CODIGO = :C"),
                       {{QStringLiteral(":P"), caminho}, {QStringLiteral(":C"), codigoImagem}});
}

// Removes the row and leaves the file on disk alone. The other pictures keep their ITEM: deleting
// 2 of 1, 2, 3 leaves 1 and 3.
void Uniformes::excluirImagem(int codigoImagem) {
    m_conexao.executar(QStringLiteral("DELETE FROM OS_IMAGEM WHERE CODIGO = :C"),
                       {{QStringLiteral(":C"), codigoImagem}});
}

// Needs a stored order with at least one piece, an end date and a customer, checked in that order.
// No stock moves, because the pieces left it when they were saved. The whole header is stored, so
// other pending edits in `p` are saved too.
void Uniformes::finalizar(PedidoUniforme& p) {
    if (!p.gravado || pecas(p.CODIGO).isEmpty())
        throw Erro(QStringLiteral("Informe os Itens da OS!"));
    if (p.DATA_TERMINO.isNull())
        throw Erro(QStringLiteral("Informe a data do témino do serviço!"));
    if (p.FK_CLIENTE <= 0)
        throw Erro(QStringLiteral("Informe o cliente!"));
    // Kept so that a refused save, for instance over an invalid discount, does not leave the
    // record marked as finished.
    const QString antes = p.SITUACAO;
    p.SITUACAO = QStringLiteral("F");
    try {
        gravar(p);
    } catch (...) {
        p.SITUACAO = antes;
        throw;
    }
}

// The condition on "F" leaves open and cancelled orders untouched, without an error. A cancelled
// order must not return this way, as its stock has already come back.
void Uniformes::reabrir(int codigo) {
    m_conexao.executar(
        QStringLiteral("UPDATE OS_MASTER SET SITUACAO = 'A' WHERE CODIGO = :C AND SITUACAO = 'F'"),
        {{QStringLiteral(":C"), codigo}});
}

// Accepts open and finished orders alike. The status and the stock change in one transaction, and
// the refusals throw before either is altered.
void Uniformes::cancelar(int codigo) {
    Transacao t(m_conexao);
    // Checked and changed on the locked row: a second cancel finds it cancelled and returns no stock.
    m_conexao.executar(QStringLiteral("UPDATE OS_MASTER SET SITUACAO = SITUACAO WHERE CODIGO = :C"),
                       {{QStringLiteral(":C"), codigo}});
    const std::optional<PedidoUniforme> p = abrir(codigo);
    if (!p)
        throw Erro(QStringLiteral("OS não encontrada!"));
    if (p->SITUACAO == QLatin1String("C"))
        throw Erro(QStringLiteral("OS já está CANCELADO!"));
    // Its pieces left with the sale that carries it: they come back when that sale is cancelled.
    if (const int venda = pos::Vendas(m_conexao).vendaDaOS(codigo); venda > 0)
        throw Erro(QStringLiteral("OS importada na venda nº %1: cancele a venda antes de cancelar a OS!")
                       .arg(venda));
    m_conexao.executar(QStringLiteral("UPDATE OS_MASTER SET SITUACAO = 'C' WHERE CODIGO = :C"),
                       {{QStringLiteral(":C"), codigo}});
    // Saving a piece took its quantity out, so each one returns in full; moverEstoque passes over
    // services and pieces without product.
    for (const PecaUniforme& peca : pecas(codigo))
        moverEstoque(peca.FK_PRODUTO, peca.QTD, Entrada);
    t.commit();
}

// Lists a company's orders whose start date lies in the period, both ends included. The chosen
// column (0 number, 1 start, 2 end, 3 name, 4 total) sets both the meaning of the text and the
// sort order; for the two date columns the text is ignored.
QList<LinhaUniforme> Uniformes::listar(const FiltroUniformes& f) {
    QString sql =
        QStringLiteral("SELECT os.CODIGO, os.DATA_INICIO, os.DATA_TERMINO, os.NOME, os.TOTAL_GERAL, "
                       "os.TOTAL_PRODUTOS, os.SITUACAO FROM OS_MASTER os WHERE os.CODIGO > 0 AND "
                       "os.FK_EMPRESA = :EMP AND os.DATA_INICIO >= :INI AND os.DATA_INICIO <= :FIM");
    Parametros p = {{QStringLiteral(":EMP"), f.empresa},
                    {QStringLiteral(":INI"), f.inicio},
                    {QStringLiteral(":FIM"), f.fim}};
    // Keeps the index within `ordens` below: -1 becomes 0 and 9 becomes 4.
    const int coluna = std::clamp(f.coluna, 0, 4);
    const QString t = f.texto.trimmed();
    // The end date must fall in the period too, in addition to the start date, so orders without
    // an end date drop out.
    if (coluna == 2) {
        sql += QStringLiteral(" AND os.DATA_TERMINO >= :INI2 AND os.DATA_TERMINO <= :FIM2");
        p.emplace_back(QStringLiteral(":INI2"), f.inicio);
        p.emplace_back(QStringLiteral(":FIM2"), f.fim);
    } else if (!t.isEmpty() && coluna == 0) {
        bool ok = false;
        const int numero = t.toInt(&ok);
        // A text that is not a number matches no order, so the list is empty instead of
        // unfiltered.
        if (!ok)
            return {};
        sql += QStringLiteral(" AND os.CODIGO = :T");
        p.emplace_back(QStringLiteral(":T"), numero);
    } else if (!t.isEmpty() && coluna == 3) {
        // Matches the beginning of the name: "Jo" finds "Joana" but not "Maria Jo".
        sql += QStringLiteral(" AND os.NOME LIKE :T");
        p.emplace_back(QStringLiteral(":T"), t + QLatin1Char('%'));
    } else if (!t.isEmpty() && coluna == 4) {
        // A decimal comma is accepted: "150,50" becomes 150.50 and lists the orders with a total
        // of at least that.
        const std::optional<Currency> v =
            Currency::parse(QString(t).replace(QLatin1Char(','), QLatin1Char('.')));
        if (!v)
            return {};
        sql += QStringLiteral(" AND os.TOTAL_GERAL >= :T");
        p.emplace_back(QStringLiteral(":T"), v->toString(2));
    }
    // Any other value, the empty one included, adds no condition and shows all statuses.
    if (f.situacao == QLatin1String("A") || f.situacao == QLatin1String("F") ||
        f.situacao == QLatin1String("C")) {
        sql += QStringLiteral(" AND os.SITUACAO = :S");
        p.emplace_back(QStringLiteral(":S"), f.situacao);
    }
    // Indexed by `coluna`, so the sequence must match its meanings. A column name cannot be a
    // bound parameter, which is why it is taken from this fixed table.
    static const char* const ordens[] = {"os.CODIGO", "os.DATA_INICIO", "os.DATA_TERMINO", "os.NOME",
                                         "os.TOTAL_GERAL"};
    // The number settles ties, so equal names or dates keep a stable order; DESC applies to the
    // chosen column alone.
    sql += QStringLiteral(" ORDER BY %1%2, os.CODIGO")
               .arg(QLatin1String(ordens[coluna]), f.decrescente ? QStringLiteral(" DESC") : QString());
    Consulta q(m_conexao, sql);
    q.bind(p).executar();
    QList<LinhaUniforme> r;
    while (q.proximo())
        r << LinhaUniforme{static_cast<int>(q.inteiro(QStringLiteral("CODIGO"))),
                           q.valor(QStringLiteral("DATA_INICIO")).toDate(),
                           q.valor(QStringLiteral("DATA_TERMINO")).toDate(),
                           q.texto(QStringLiteral("NOME")),
                           q.texto(QStringLiteral("SITUACAO")).trimmed(),
                           q.moeda(QStringLiteral("TOTAL_GERAL")),
                           q.moeda(QStringLiteral("TOTAL_PRODUTOS"))};
    return r;
}

Lista Uniformes::clientes() {
    return pessoas::RelatoriosPessoas(m_conexao).clientesOuFornecedores();
}

// Collects products first and services second, then sorts both together, since each query orders
// only its own part at best. The comparison is by character code, so "Z" comes before "a".
QList<Uniformes::ProdutoUniforme> Uniformes::produtos() {
    OrdensServico os(m_conexao, m_sessao);
    QList<ProdutoUniforme> r;
    for (bool servicos : {false, true})
        for (const ProdutoOS& p : os.produtos(QString(), servicos))
            r << ProdutoUniforme{p.codigo, p.descricao, p.preco};
    std::sort(r.begin(), r.end(), [](const auto& a, const auto& b) { return a.descricao < b.descricao; });
    return r;
}

Lista Uniformes::tecidos() {
    Consulta q(m_conexao, QStringLiteral("SELECT CODIGO, DESCRICAO FROM TIPO_TECIDO ORDER BY DESCRICAO"));
    q.executar();
    Lista r;
    while (q.proximo())
        r << ItemLista{q.valor(QStringLiteral("CODIGO")), q.texto(QStringLiteral("DESCRICAO"))};
    return r;
}

} // namespace ortaga::os
