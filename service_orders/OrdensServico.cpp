/*
 * Keeps service orders: the header in OS_MASTER, the lines in OS_DETALHE and the stock they use.
 * The caller's OrdemServico travels by reference and is updated along with the row. Saving or
 * deleting a line is one transaction that moves the stock, writes the line, sums the lines again
 * and stores the header with the new totals. A part's product stock moves as soon as its line is
 * saved, but variant stock moves when the order is finished, and comes back when a finished order
 * is reopened or cancelled.
 */
#include "OrdensServico.h"

#include "AuxiliaresPessoas.h"
#include "DMEstoque.h"
#include "Erro.h"
#include "ItensVenda.h"
#include "Numerador.h"
#include "OSInterno.h"
#include "PesquisaProdutos.h"
#include "RegrasOrcamento.h"
#include "Vendas.h"

namespace ortaga::os {

namespace {

// The structs use 0 for "none chosen"; the column gets null instead, so it does not point to a row
// numbered 0.
QVariant nuloSeZero(int v) {
    return v == 0 ? QVariant() : QVariant(v);
}

// Does for times what data() does for dates: an unset value is stored as null.
QVariant hora(const QTime& t) {
    return t.isValid() ? QVariant(t) : QVariant();
}

} // namespace

// A letter outside A, F and C gives an empty text.
QString textoSituacaoOS(const QString& s) {
    if (s == QLatin1String("A"))
        return QStringLiteral("EM ABERTO");
    if (s == QLatin1String("F"))
        return QStringLiteral("CONCLUIDA");
    if (s == QLatin1String("C"))
        return QStringLiteral("CANCELADA");
    return {};
}

std::optional<QString> calcularTotais(OrdemServico& o) {
    if (o.VL_DESC_PECAS < Currency() || o.VL_DESC_SERVICOS < Currency())
        return QStringLiteral("Desconto Inválido!");
    if (o.VL_DESC_PECAS > o.SUBTOTAL_PECAS)
        return QStringLiteral("Desconto das peças maior que o subtotal das peças!");
    if (o.VL_DESC_SERVICOS > o.SUBTOTAL_SERVICOS)
        return QStringLiteral("Desconto dos serviços maior que o subtotal dos serviços!");
    o.TOTAL_PRODUTOS = o.SUBTOTAL_PECAS - o.VL_DESC_PECAS;
    o.TOTAL_SERVICOS = o.SUBTOTAL_SERVICOS - o.VL_DESC_SERVICOS;
    o.TOTAL_GERAL = o.TOTAL_SERVICOS + o.TOTAL_PRODUTOS;
    return std::nullopt;
}

// Overwrites just the two discount amounts; the TOTAL_ fields stay as they were until
// calcularTotais runs.
void descontosDePercentuais(OrdemServico& o) {
    o.VL_DESC_PECAS = orcamentos::descontoDePercentual(o.SUBTOTAL_PECAS, o.DESC_PERC_PECAS);
    o.VL_DESC_SERVICOS = orcamentos::descontoDePercentual(o.SUBTOTAL_SERVICOS, o.DESC_PERC_SERVICOS);
}

// The inverse of descontosDePercentuais, but rounding can keep the two from meeting: 20.00 off
// 150.00 gives 13.33, and 13.33% of 150.00 is 19.995. Call the one that starts from the value the
// user typed, not both in turn.
void percentuaisDeDescontos(OrdemServico& o) {
    // VALUE x 100 / SUBTOTAL, 2 decimals; 0 on a side without subtotal.
    const auto p = [](Currency valor, Currency subtotal) {
        // The test also keeps the division away from a zero subtotal.
        return subtotal > Currency() ? (valor * Currency::fromInt(100) / subtotal).rounded(2) : Currency();
    };
    o.DESC_PERC_PECAS = p(o.VL_DESC_PECAS, o.SUBTOTAL_PECAS);
    o.DESC_PERC_SERVICOS = p(o.VL_DESC_SERVICOS, o.SUBTOTAL_SERVICOS);
}

// An empty result means that the order does not exist, which the caller can tell apart from an
// order whose parts total is zero.
std::optional<Currency> OrdensDaVenda::totalProdutos(int os) {
    Consulta c(m_conexao, QStringLiteral("SELECT TOTAL_PRODUTOS FROM OS_MASTER WHERE CODIGO = :O"));
    c.bind(QStringLiteral(":O"), os).executar();
    if (!c.proximo())
        return std::nullopt;
    return c.moeda(QStringLiteral("TOTAL_PRODUTOS"));
}

OrdensServico::OrdensServico(Conexao& conexao, const Sessao& sessao) : m_conexao(conexao), m_sessao(sessao) {}

// The setting is read once and kept with the company it belongs to, so repeated searches do not
// query EMPRESA again; a session that moved to another company makes it read anew. A missing
// company row counts as "N".
bool OrdensServico::pesquisaPorParte() {
    if (!m_porParte || m_empresaPorParte != m_sessao.empresa) {
        m_empresaPorParte = m_sessao.empresa;
        Consulta q(m_conexao, QStringLiteral("SELECT PESQUISA_POR_PARTE FROM EMPRESA WHERE CODIGO = :E"));
        q.bind(QStringLiteral(":E"), m_sessao.empresa).executar();
        m_porParte = q.proximo() && q.texto(QStringLiteral("PESQUISA_POR_PARTE")) == QLatin1String("S");
    }
    return *m_porParte;
}

// Fills an order in memory without inserting its row. The number is provisional, since
// gravarCabecalho takes another one when it inserts.
OrdemServico OrdensServico::novo(const QDateTime& agora) {
    OrdemServico o;
    o.CODIGO =
        static_cast<int>(proximaChave(m_conexao, QStringLiteral("OS_MASTER"), QStringLiteral("CODIGO")));
    o.FK_EMPRESA = m_sessao.empresa;
    o.FK_USUARIO = m_sessao.usuario;
    o.DATA_EMISSAO = agora.date();
    o.DATA_INICIO = agora.date();
    // Rebuilt from its parts to drop the milliseconds: 14:05:09.730 becomes 14:05:09.
    o.HORA_INICIO = QTime(agora.time().hour(), agora.time().minute(), agora.time().second());
    o.SITUACAO = QStringLiteral("A");
    return o;
}

std::optional<OrdemServico> OrdensServico::abrir(int codigo) {
    Consulta q(m_conexao, QStringLiteral("SELECT * FROM OS_MASTER WHERE CODIGO = :C"));
    q.bind(QStringLiteral(":C"), codigo).executar();
    if (!q.proximo())
        return std::nullopt;
    OrdemServico o;
    const auto i = [&q](const char* c) { return static_cast<int>(q.inteiro(QLatin1String(c))); };
    const auto t = [&q](const char* c) { return q.texto(QLatin1String(c)); };
    const auto m = [&q](const char* c) { return q.moeda(QLatin1String(c)); };
    // A null column gives an invalid date, which data() turns back into null on saving, so an
    // empty date survives a load and a save. The times work the same way through hora().
    const auto d = [&q](const char* c) { return q.valor(QLatin1String(c)).toDate(); };
    const auto h = [&q](const char* c) { return q.valor(QLatin1String(c)).toTime(); };
    o.CODIGO = i("CODIGO");
    o.FK_EMPRESA = i("FK_EMPRESA");
    o.FK_USUARIO = i("FK_USUARIO");
    o.DATA_EMISSAO = d("DATA_EMISSAO");
    o.DATA_INICIO = d("DATA_INICIO");
    o.HORA_INICIO = h("HORA_INICIO");
    o.PREVISAO_ENTREGA = d("PREVISAO_ENTREGA");
    o.DATA_TERMINO = d("DATA_TERMINO");
    o.HORA_TERMINO = h("HORA_TERMINO");
    o.FK_CLIENTE = i("FK_CLIENTE");
    o.NOME = t("NOME");
    o.DOCUMENTO = t("DOCUMENTO");
    o.FONE1 = t("FONE1");
    o.FK_ATENDENDE = i("FK_ATENDENDE");
    o.DESCRICAO = t("DESCRICAO");
    o.MARCA = t("MARCA");
    o.MODELO = t("MODELO");
    o.NUMERO_SERIE = t("NUMERO_SERIE");
    o.ANO = i("ANO");
    o.PROBLEMA = t("PROBLEMA");
    o.OBSERVACOES = t("OBSERVACOES");
    o.SITUACAO = t("SITUACAO");
    o.SUBTOTAL = m("SUBTOTAL");
    o.SUBTOTAL_PECAS = m("SUBTOTAL_PECAS");
    o.SUBTOTAL_SERVICOS = m("SUBTOTAL_SERVICOS");
    o.DESC_PERC_PECAS = m("DESC_PERC_PECAS");
    o.DESC_PERC_SERVICOS = m("DESC_PERC_SERVICOS");
    o.VL_DESC_PECAS = m("VL_DESC_PECAS");
    o.VL_DESC_SERVICOS = m("VL_DESC_SERVICOS");
    o.TOTAL_PRODUTOS = m("TOTAL_PRODUTOS");
    o.TOTAL_SERVICOS = m("TOTAL_SERVICOS");
    o.TOTAL_GERAL = m("TOTAL_GERAL");
    // Makes the next gravarCabecalho update this row instead of inserting a second one.
    o.gravado = true;
    return o;
}

// Stores the header, inserting or updating according to `gravado`. Totals and customer name are
// worked out again here, so values the caller left in those fields do not reach the table. It
// opens no transaction itself; callers that also move stock or write lines hold one around it.
void OrdensServico::gravarCabecalho(OrdemServico& o) {
    if (const std::optional<QString> erro = calcularTotais(o))
        throw Erro(*erro);
    // The name always follows the chosen customer.
    o.NOME =
        o.FK_CLIENTE > 0 ? pessoas::AuxiliaresPessoas(m_conexao).PegaNomePessoa(o.FK_CLIENTE) : QString();
    if (o.DATA_INICIO.isNull() || o.HORA_INICIO.isNull())
        throw Erro(QStringLiteral("Informe a data e a hora de início da OS!"));
    // Each name must be the column name behind a colon, because the column lists below are cut
    // from these entries: a new column needs just one more entry here. Texts are shortened in the
    // parameters alone, so `o` keeps the full text, and PROBLEMA and OBSERVACOES go in whole.
    // Amounts are sent as text with two decimals.
    const Parametros p = {{":FK_EMPRESA", o.FK_EMPRESA},
                          {":FK_USUARIO", nuloSeZero(o.FK_USUARIO)},
                          {":DATA_EMISSAO", data(o.DATA_EMISSAO)},
                          {":DATA_INICIO", data(o.DATA_INICIO)},
                          {":HORA_INICIO", hora(o.HORA_INICIO)},
                          {":PREVISAO_ENTREGA", data(o.PREVISAO_ENTREGA)},
                          {":DATA_TERMINO", data(o.DATA_TERMINO)},
                          {":HORA_TERMINO", hora(o.HORA_TERMINO)},
                          {":FK_CLIENTE", nuloSeZero(o.FK_CLIENTE)},
                          {":NOME", o.NOME.left(50)},
                          {":DOCUMENTO", o.DOCUMENTO.left(20)},
                          {":FONE1", o.FONE1.left(14)},
                          {":FK_ATENDENDE", o.FK_ATENDENDE},
                          {":DESCRICAO", o.DESCRICAO.left(60)},
                          {":MARCA", o.MARCA.left(30)},
                          {":MODELO", o.MODELO.left(30)},
                          {":NUMERO_SERIE", o.NUMERO_SERIE.left(30)},
                          {":ANO", o.ANO > 0 ? QVariant(o.ANO) : QVariant()},
                          {":PROBLEMA", o.PROBLEMA},
                          {":OBSERVACOES", o.OBSERVACOES},
                          {":SITUACAO", o.SITUACAO},
                          {":SUBTOTAL", o.SUBTOTAL.toString(2)},
                          {":SUBTOTAL_PECAS", o.SUBTOTAL_PECAS.toString(2)},
                          {":SUBTOTAL_SERVICOS", o.SUBTOTAL_SERVICOS.toString(2)},
                          {":DESC_PERC_PECAS", o.DESC_PERC_PECAS.toString(2)},
                          {":DESC_PERC_SERVICOS", o.DESC_PERC_SERVICOS.toString(2)},
                          {":VL_DESC_PECAS", o.VL_DESC_PECAS.toString(2)},
                          {":VL_DESC_SERVICOS", o.VL_DESC_SERVICOS.toString(2)},
                          {":TOTAL_PRODUTOS", o.TOTAL_PRODUTOS.toString(2)},
                          {":TOTAL_SERVICOS", o.TOTAL_SERVICOS.toString(2)},
                          {":TOTAL_GERAL", o.TOTAL_GERAL.toString(2)}};
    QStringList campos;
    // Drops the colon: ":FK_CLIENTE" becomes "FK_CLIENTE".
    for (const auto& [nome, valor] : p)
        campos << nome.mid(1);
    Parametros q = p;
    if (!o.gravado) {
        // The number shown may have been taken meanwhile by another terminal: take the next one now.
        o.CODIGO =
            static_cast<int>(proximaChave(m_conexao, QStringLiteral("OS_MASTER"), QStringLiteral("CODIGO")));
        q.emplace_back(QStringLiteral(":CODIGO"), o.CODIGO);
        // The template supplies the colon of the first value and the separator those of the
        // others: FK_EMPRESA and FK_USUARIO alone would give "(CODIGO, FK_EMPRESA, FK_USUARIO)
        // VALUES (:CODIGO, :FK_EMPRESA, :FK_USUARIO)".
        m_conexao.executar(QStringLiteral("INSERT INTO OS_MASTER (CODIGO, %1) VALUES (:CODIGO, :%2)")
                               .arg(campos.join(QStringLiteral(", ")), campos.join(QStringLiteral(", :"))),
                           q);
        o.gravado = true;
    } else {
        // Builds pairs such as "NOME = :NOME". CODIGO is not among them: it is added afterwards as
        // the key of the WHERE.
        QStringList sets;
        for (const QString& c : campos)
            sets << c + QStringLiteral(" = :") + c;
        q.emplace_back(QStringLiteral(":CODIGO"), o.CODIGO);
        m_conexao.executar(QStringLiteral("UPDATE OS_MASTER SET %1 WHERE CODIGO = :CODIGO")
                               .arg(sets.join(QStringLiteral(", "))),
                           q);
    }
}

QString letraTipoItemOS(TipoItemOS tipo) {
    return tipo == TipoItemOS::Peca ? QStringLiteral("P") : QStringLiteral("S");
}

// Whatever is not "P" counts as a service, an empty letter included, so the two conversions are
// exact inverses just for "P" and "S".
TipoItemOS tipoItemOS(const QString& letra) {
    return letra == QLatin1String("P") ? TipoItemOS::Peca : TipoItemOS::Servico;
}

// Without `tipo` both kinds are returned. The order by CODIGO keeps the lines in number order on
// each reading.
QList<ItemOS> OrdensServico::itens(int os, std::optional<TipoItemOS> tipo) {
    QString sql = QStringLiteral("SELECT * FROM OS_DETALHE WHERE FK_OS_MASTER = :O");
    Parametros p = {{":O", os}};
    if (tipo) {
        sql += QStringLiteral(" AND TIPO = :T");
        p.emplace_back(QStringLiteral(":T"), letraTipoItemOS(*tipo));
    }
    Consulta q(m_conexao, sql + QStringLiteral(" ORDER BY CODIGO"));
    q.bind(p).executar();
    QList<ItemOS> r;
    while (q.proximo()) {
        ItemOS i;
        i.CODIGO = static_cast<int>(q.inteiro(QStringLiteral("CODIGO")));
        i.FK_OS_MASTER = os;
        i.TIPO = q.texto(QStringLiteral("TIPO"));
        i.FK_PRODUTO = static_cast<int>(q.inteiro(QStringLiteral("FK_PRODUTO")));
        i.FK_GRADE = static_cast<int>(q.inteiro(QStringLiteral("FK_GRADE")));
        i.DISCRIMINACAO = q.texto(QStringLiteral("DISCRIMINACAO"));
        i.QTD = catalogo::quantidadeDe(q.valor(QStringLiteral("QTD")));
        // Amounts pass through their text form, and a text that parse does not accept counts as
        // zero instead of stopping the whole list.
        i.PRECO = Currency::parse(q.valor(QStringLiteral("PRECO")).toString()).value_or(Currency());
        i.TOTAL = Currency::parse(q.valor(QStringLiteral("TOTAL")).toString()).value_or(Currency());
        i.FK_FUNCIONARIO = static_cast<int>(q.inteiro(QStringLiteral("FK_FUNCIONARIO")));
        i.SITUACAO = q.texto(QStringLiteral("SITUACAO"));
        i.DATA_INICIO = q.valor(QStringLiteral("DATA_INICIO")).toDate();
        i.HORA_INICIO = q.valor(QStringLiteral("HORA_INICIO")).toTime();
        i.DATA_TERMINO = q.valor(QStringLiteral("DATA_TERMINO")).toDate();
        i.HORA_TERMINO = q.valor(QStringLiteral("HORA_TERMINO")).toTime();
        r << i;
    }
    return r;
}

// Finds the order that owns the line and then picks the line out of itens(), so the mapping from
// row to ItemOS is written in one place. The second throw covers a line that the first query saw
// and the second reading did not.
ItemOS OrdensServico::lerItem(int codigo) {
    Consulta q(m_conexao, QStringLiteral("SELECT FK_OS_MASTER FROM OS_DETALHE WHERE CODIGO = :C"));
    q.bind(QStringLiteral(":C"), codigo).executar();
    if (!q.proximo())
        throw Erro(QStringLiteral("Item da OS não encontrado!"));
    const int os = static_cast<int>(q.inteiro(QStringLiteral("FK_OS_MASTER")));
    for (const ItemOS& i : itens(os))
        if (i.CODIGO == codigo)
            return i;
    throw Erro(QStringLiteral("Item da OS não encontrado!"));
}

namespace {

ProdutoOS produtoDe(const pos::ProdutoVenda& p) {
    ProdutoOS r;
    r.codigo = p.codigo;
    r.descricao = p.descricao;
    r.unidade = p.unidade;
    r.codbarra = p.codBarra;
    r.preco = p.prVenda;
    r.estoque = p.qtdAtual;
    r.servico = p.servico;
    r.kit = p.kit();
    r.temGrade = p.temGrade();
    return r;
}

} // namespace

// The lookup is made for a quantity of 1 with default item rules; the result is empty when the
// catalog does not find the code.
std::optional<ProdutoOS> OrdensServico::produto(int codigo) {
    pos::ItensVenda catalogo(m_conexao, m_sessao, pos::RegrasItem{});
    const std::optional<pos::ProdutoVenda> p = catalogo.produto(codigo, Quantidade::fromInt(1));
    return p ? std::optional<ProdutoOS>(produtoDe(*p)) : std::nullopt;
}

// The typed text serves as description and, when it is a whole positive number, as product code
// too: " 123 " searches with code 123, while "123A", "-5" or a number too large for an int search
// with code 0.
QList<ProdutoOS> OrdensServico::produtos(const QString& texto, bool servicos) {
    pos::RegrasItem regras;
    regras.pesquisaPorParte = pesquisaPorParte();
    pos::ItensVenda catalogo(m_conexao, m_sessao, regras);
    bool numero = false;
    const int codigo = texto.trimmed().toInt(&numero);
    QList<ProdutoOS> r;
    for (const pos::ProdutoVenda& p : catalogo.PesquisaDescricao(
             texto.trimmed(), numero && codigo > 0 ? codigo : 0, Quantidade::fromInt(1))) {
        const ProdutoOS o = produtoDe(p);
        // The catalog search returns parts and services together; the caller's choice between them
        // is applied here.
        if (o.servico == servicos)
            r << o;
    }
    return r;
}

QList<GradeOS> OrdensServico::grades(int produto) {
    QList<GradeOS> r;
    for (const catalogo::LinhaGrade& g : catalogo::PesquisaProdutos(m_conexao).grades(produto))
        r << GradeOS{g.codigo, g.descricao, g.preco};
    return r;
}

// Moves the stock of one part, with the direction in `movimento`, so `q` is passed as a positive
// size. Services and zero quantities do nothing. Its callers hold the transaction that ties the
// movement to the change of the line or order.
void OrdensServico::moverPeca(const ProdutoOS& p, Quantidade q, const QString& movimento) {
    if (p.servico || q == Quantidade())
        return;
    catalogo::TDMEstoque estoque(m_conexao, m_sessao);
    // A kit's own row never moves, in either direction: its components do.
    if (!p.kit)
        estoque.AtualizaEstoque(p.codigo, q, Quantidade(), movimento, QStringLiteral("R"));
    estoque.AtualizaComposicao(p.codigo, q, Quantidade(), movimento, QStringLiteral("R"));
}

// Moves the variants of the order's parts as they stand in the table, so pending changes to lines
// must be saved first. It runs on finishing, and in the opposite direction on reopening or
// cancelling; running it twice in one direction would count the variants twice.
void OrdensServico::moverGrades(int os, const QString& movimento) {
    catalogo::TDMEstoque estoque(m_conexao, m_sessao);
    for (const ItemOS& i : itens(os))
        if (i.FK_GRADE > 0 && i.TIPO == QLatin1String("P"))
            estoque.AtualizaGrade(i.FK_PRODUTO, i.FK_GRADE, i.QTD, movimento, Currency());
}

// Inserts the line when CODIGO is 0 and otherwise updates it. The checks run before the
// transaction opens, so a refused line touches no table. On return `item` holds its final TIPO,
// TOTAL, order and number, and `o` the new totals.
void OrdensServico::gravarItem(OrdemServico& o, ItemOS& item) {
    if (item.DISCRIMINACAO.trimmed().isEmpty())
        throw Erro(QStringLiteral("Informe a Descrição do Produto"));
    if (const std::optional<QString> erro = orcamentos::validarQuantidade(item.QTD))
        throw Erro(*erro);
    if (const std::optional<QString> erro = orcamentos::validarPreco(item.PRECO))
        throw Erro(*erro);
    // FK_PRODUTO 0 is a free-text line: it keeps the TIPO it came with, or becomes "S" if that is
    // empty. As a "P" it adds to the parts subtotal but moves no stock, because each movement
    // below needs a product.
    std::optional<ProdutoOS> novo = item.FK_PRODUTO > 0 ? produto(item.FK_PRODUTO) : std::nullopt;
    if (item.FK_PRODUTO > 0 && !novo)
        throw Erro(QStringLiteral("Produto não encontrado!"));
    // The line's own product decides whether it is a part (stock moves) or a service.
    item.TIPO = novo ? (novo->servico ? QStringLiteral("S") : QStringLiteral("P"))
                     : (item.TIPO.isEmpty() ? QStringLiteral("S") : item.TIPO);
    item.TOTAL = orcamentos::totalLinha(item.QTD, item.PRECO);

    Transacao t(m_conexao);
    // The first line of a new order stores the header first, since the order's final number is
    // known just after that and the line needs it.
    if (!o.gravado)
        gravarCabecalho(o);
    item.FK_OS_MASTER = o.CODIGO;
    const bool peca = item.TIPO == QLatin1String("P");
    if (item.CODIGO > 0) {
        // Read before the UPDATE further down, while the row still has the old product and
        // quantity that the stock was moved for.
        const ItemOS antes = lerItem(item.CODIGO);
        if (antes.FK_OS_MASTER != o.CODIGO)
            throw Erro(QStringLiteral("Item da OS não encontrado!"));
        // Just a part with a product had moved stock, so just that has something to give back.
        const bool pecaAntes = antes.TIPO == QLatin1String("P") && antes.FK_PRODUTO > 0;
        const std::optional<ProdutoOS> anterior = pecaAntes ? produto(antes.FK_PRODUTO) : std::nullopt;
        // Example: 5 raised to 8 takes 3 out, 8 lowered to 6 puts 2 back, and an unchanged
        // quantity moves nothing, so editing only the price or text leaves the stock alone.
        if (pecaAntes && peca && antes.FK_PRODUTO == item.FK_PRODUTO && novo) {
            // Same part: only the difference moves, out when raised, back when lowered.
            if (item.QTD > antes.QTD)
                moverPeca(*novo, item.QTD - antes.QTD, Saida);
            else if (item.QTD < antes.QTD)
                moverPeca(*novo, antes.QTD - item.QTD, Entrada);
        } else {
            // The product or the kind changed, so the old quantity returns in full and the new one
            // leaves in full: 2 of product 10 replaced by 3 of product 11 puts back 2 of the first
            // and takes out 3 of the second. A part turned into a service has just the return.
            if (anterior)
                moverPeca(*anterior, antes.QTD, Entrada);
            if (peca && novo)
                moverPeca(*novo, item.QTD, Saida);
        }
    } else if (peca && novo) {
        moverPeca(*novo, item.QTD, Saida);
    }
    // These parameters serve both statements below. Quantities keep three decimals and amounts
    // two. The user and company are added for the INSERT alone, so editing a line does not change
    // who entered it.
    const Parametros p = {{":T", item.TIPO},
                          {":P", nuloSeZero(item.FK_PRODUTO)},
                          {":G", nuloSeZero(item.FK_GRADE)},
                          {":D", item.DISCRIMINACAO.left(50)},
                          {":Q", item.QTD.toString(3)},
                          {":PR", item.PRECO.toString(2)},
                          {":TO", item.TOTAL.toString(2)},
                          {":F", item.FK_FUNCIONARIO},
                          {":S", item.SITUACAO},
                          {":DI", data(item.DATA_INICIO)},
                          {":HI", hora(item.HORA_INICIO)},
                          {":DT", data(item.DATA_TERMINO)},
                          {":HT", hora(item.HORA_TERMINO)}};
    Parametros q = p;
    if (item.CODIGO == 0) {
        // Written back to `item`, so that saving the same object again updates this line.
        item.CODIGO =
            static_cast<int>(proximaChave(m_conexao, QStringLiteral("OS_DETALHE"), QStringLiteral("CODIGO")));
        q.emplace_back(QStringLiteral(":C"), item.CODIGO);
        q.emplace_back(QStringLiteral(":O"), o.CODIGO);
        q.emplace_back(QStringLiteral(":U"), nuloSeZero(m_sessao.usuario));
        q.emplace_back(QStringLiteral(":E"), o.FK_EMPRESA);
        m_conexao.executar(
            QStringLiteral(
                "INSERT INTO OS_DETALHE (CODIGO, FK_OS_MASTER, TIPO, FK_PRODUTO, FK_GRADE, DISCRIMINACAO, "
                "QTD, PRECO, TOTAL, FK_FUNCIONARIO, SITUACAO, DATA_INICIO, HORA_INICIO, DATA_TERMINO, "
                "HORA_TERMINO, FK_USUARIO, FK_EMPRESA) VALUES (:C, :O, :T, :P, :G, :D, :Q, :PR, :TO, :F, "
                ":S, :DI, :HI, :DT, :HT, :U, :E)"),
            q);
    } else {
        q.emplace_back(QStringLiteral(":C"), item.CODIGO);
        m_conexao.executar(
            QStringLiteral("UPDATE OS_DETALHE SET TIPO = :T, FK_PRODUTO = :P, FK_GRADE = :G, "
                           "DISCRIMINACAO = :D, QTD = :Q, PRECO = :PR, TOTAL = :TO, "
                           "FK_FUNCIONARIO = :F, SITUACAO = :S, DATA_INICIO = :DI, HORA_INICIO = "
                           ":HI, DATA_TERMINO = :DT, HORA_TERMINO = :HT WHERE CODIGO = :C"),
            q);
    }
    // Has to follow the write, because the sums are read from the table; it also stores the
    // header.
    CalculaTotais(o);
    t.commit();
}

void OrdensServico::excluirItem(OrdemServico& o, int codigoItem) {
    Transacao t(m_conexao);
    // Read before the DELETE, as product and quantity are needed to put the stock back. It also
    // lets a line of another order be refused before anything moves.
    const ItemOS antes = lerItem(codigoItem);
    if (antes.FK_OS_MASTER != o.CODIGO)
        throw Erro(QStringLiteral("Item da OS não encontrado!"));
    if (antes.TIPO == QLatin1String("P") && antes.FK_PRODUTO > 0)
        if (const std::optional<ProdutoOS> p = produto(antes.FK_PRODUTO))
            moverPeca(*p, antes.QTD, Entrada);
    m_conexao.executar(QStringLiteral("DELETE FROM OS_DETALHE WHERE CODIGO = :C"), {{":C", codigoItem}});
    CalculaTotais(o);
    t.commit();
}

// Adds a line from a scanned or typed text, which lerCodigoBarras splits into a quantity and the
// code to look for. TIPO is left for gravarItem to set from the product. A text without a code
// skips the search and ends in the same message as an unknown one.
ItemOS OrdensServico::InsereItem(OrdemServico& o, const QString& textoCodigoBarras) {
    const orcamentos::EntradaCodigoBarras e = orcamentos::lerCodigoBarras(textoCodigoBarras);
    std::optional<ProdutoOS> achado;
    if (!e.vPesquisa.isEmpty()) {
        pos::ItensVenda catalogo(m_conexao, m_sessao, pos::RegrasItem{});
        // The search may bring other products as well, so just a bar code identical to the one
        // read is taken, and the first such product wins.
        for (const pos::ProdutoVenda& p : catalogo.PesquisaCodBarraGeral(e.vPesquisa, e.vQtd))
            if (p.codBarra == e.vPesquisa) {
                achado = produtoDe(p);
                break;
            }
    }
    if (!achado)
        throw Erro(QStringLiteral("Produto não encontrado!"));
    ItemOS i;
    i.FK_PRODUTO = achado->codigo;
    i.DISCRIMINACAO = achado->descricao;
    i.QTD = e.vQtd;
    i.PRECO = achado->preco;
    gravarItem(o, i);
    return i;
}

// Takes the subtotals from the saved lines, not from the caller's values, adjusts the discounts
// and stores the header. Call it inside the transaction that changed the lines, after the change.
void OrdensServico::CalculaTotais(OrdemServico& o) {
    Consulta q(m_conexao,
               QStringLiteral("SELECT COALESCE(SUM(TOTAL), 0) AS S, COALESCE(SUM(CASE WHEN TIPO = 'P' "
                              "THEN TOTAL ELSE 0 END), 0) AS P, COALESCE(SUM(CASE WHEN TIPO = 'S' THEN "
                              "TOTAL ELSE 0 END), 0) AS SV FROM OS_DETALHE WHERE FK_OS_MASTER = :O"));
    q.bind(QStringLiteral(":O"), o.CODIGO).executar();
    // A sum without GROUP BY gives one row even for an order with no lines, and COALESCE makes its
    // values 0, so the result needs no test.
    q.proximo();
    o.SUBTOTAL = q.moeda(QStringLiteral("S"));
    o.SUBTOTAL_PECAS = q.moeda(QStringLiteral("P"));
    o.SUBTOTAL_SERVICOS = q.moeda(QStringLiteral("SV"));
    // Lines removed under a discount: the discount follows its subtotal down, never below a zero total.
    if (o.VL_DESC_PECAS > o.SUBTOTAL_PECAS) {
        // Example: with a discount of 30.00, parts that fall to 20.00 leave a discount of 20.00 at
        // 100%, and parts that fall to 0.00 leave 0.00 at 0%. Without this, calcularTotais would
        // refuse the header and the line could not be removed.
        o.VL_DESC_PECAS = o.SUBTOTAL_PECAS;
        o.DESC_PERC_PECAS = o.SUBTOTAL_PECAS > Currency() ? Currency::fromInt(100) : Currency();
    }
    if (o.VL_DESC_SERVICOS > o.SUBTOTAL_SERVICOS) {
        o.VL_DESC_SERVICOS = o.SUBTOTAL_SERVICOS;
        o.DESC_PERC_SERVICOS = o.SUBTOTAL_SERVICOS > Currency() ? Currency::fromInt(100) : Currency();
    }
    gravarCabecalho(o);
}

// Sets a service line to "A" and returns the message to show, or an empty text when nothing was
// done because the line is a part or is already running. A line in "F" restarts with its first
// start date and time kept.
QString OrdensServico::iniciarServico(OrdemServico& o, int codigoItem, const QDateTime& agora) {
    ItemOS i = lerItem(codigoItem);
    if (i.TIPO != QLatin1String("S") || i.SITUACAO == QLatin1String("A"))
        return {};
    // Worked out before SITUACAO is overwritten, since both the start time and the message depend
    // on the former state.
    const bool reinicio = i.SITUACAO == QLatin1String("F");
    i.SITUACAO = QStringLiteral("A");
    if (!reinicio) {
        i.DATA_INICIO = agora.date();
        i.HORA_INICIO = QTime(agora.time().hour(), agora.time().minute(), agora.time().second());
    }
    gravarItem(o, i);
    return reinicio ? QStringLiteral("Serviço Reiniciado com Sucesso!")
                    : QStringLiteral("Serviço Iniciado com Sucesso!");
}

// Accepts just a service that is running ("A"); otherwise it returns an empty text and saves
// nothing. Finishing again after a restart replaces the earlier end date and time.
QString OrdensServico::finalizarServico(OrdemServico& o, int codigoItem, const QDateTime& agora) {
    ItemOS i = lerItem(codigoItem);
    if (i.TIPO != QLatin1String("S") || i.SITUACAO != QLatin1String("A"))
        return {};
    i.SITUACAO = QStringLiteral("F");
    i.DATA_TERMINO = agora.date();
    i.HORA_TERMINO = QTime(agora.time().hour(), agora.time().minute(), agora.time().second());
    gravarItem(o, i);
    return QStringLiteral("Serviço Finalizado com Sucesso!");
}

// Closes an open order that has at least one saved line. Product quantities left when the lines
// were saved, so variants are what remains to move.
void OrdensServico::finalizar(OrdemServico& o, const QDateTime& agora) {
    if (!o.gravado || itens(o.CODIGO).isEmpty())
        throw Erro(QStringLiteral("Informe os Itens da OS!"));
    if (o.SITUACAO != QLatin1String("A"))
        throw Erro(QStringLiteral("Somente OS em aberto pode ser finalizada!"));
    // gravarCabecalho and the lines before it change the caller's object. If a step fails, the
    // copy is put back, so the screen does not show a finished order that the table still has
    // open.
    const OrdemServico antes = o;
    try {
        Transacao t(m_conexao);
        o.SITUACAO = QStringLiteral("F");
        o.DATA_TERMINO = agora.date();
        o.HORA_TERMINO = QTime(agora.time().hour(), agora.time().minute(), agora.time().second());
        gravarCabecalho(o);
        moverGrades(o.CODIGO, Saida);
        t.commit();
    } catch (...) {
        o = antes;
        throw;
    }
}

// Undoes finalizar by number. It changes the table and not the caller's object, so an order
// already loaded has to be opened again to show "A". An order that is not "F" is left alone
// without a message.
void OrdensServico::reabrir(int codigo) {
    const std::optional<OrdemServico> o = abrir(codigo);
    if (!o)
        throw Erro(QStringLiteral("OS não encontrada!"));
    if (o->SITUACAO != QLatin1String("F"))
        return;
    Transacao t(m_conexao);
    m_conexao.executar(QStringLiteral("UPDATE OS_MASTER SET SITUACAO = 'A' WHERE CODIGO = :C"),
                       {{":C", codigo}});
    moverGrades(codigo, Entrada);
    t.commit();
}

// Cancels by number, from open or finished, and puts back the stock that its lines took. The
// checks come first, so a refused cancellation moves nothing.
void OrdensServico::cancelar(int codigo) {
    const std::optional<OrdemServico> o = abrir(codigo);
    if (!o)
        throw Erro(QStringLiteral("OS não encontrada!"));
    if (o->SITUACAO == QLatin1String("C"))
        throw Erro(QStringLiteral("OS já está CANCELADO!"));
    // Its parts left with the sale: they come back only when the sale is cancelled.
    if (const int venda = pos::Vendas(m_conexao).vendaDaOS(codigo); venda > 0)
        throw Erro(QStringLiteral("OS importada na venda nº %1: cancele a venda antes de cancelar a OS!")
                       .arg(venda));
    Transacao t(m_conexao);
    m_conexao.executar(QStringLiteral("UPDATE OS_MASTER SET SITUACAO = 'C' WHERE CODIGO = :C"),
                       {{":C", codigo}});
    // Free-text parts have no product and never took stock, so they are passed over.
    for (const ItemOS& i : itens(codigo, TipoItemOS::Peca))
        if (i.FK_PRODUTO > 0)
            if (const std::optional<ProdutoOS> p = produto(i.FK_PRODUTO))
                moverPeca(*p, i.QTD, Entrada);
    // `o` was read before the UPDATE and still tells the former state. An open order has had no
    // variant movement, so returning variants for it would add stock that never left.
    if (o->SITUACAO == QLatin1String("F"))
        moverGrades(codigo, Entrada);
    t.commit();
}

// `coluna` chooses both the column searched by `texto` and the one sorted by. The issue date
// limits the list for whichever column is chosen, and further conditions are added to that.
QList<LinhaOS> OrdensServico::listar(const FiltroOS& f) {
    QString sql =
        QStringLiteral("SELECT os.CODIGO, os.NUMERO_SERIE, os.DATA_INICIO, os.DATA_TERMINO, os.NOME, "
                       "os.DESCRICAO, os.TOTAL_GERAL, os.SITUACAO FROM OS_MASTER os WHERE os.CODIGO > 0 "
                       "AND os.FK_EMPRESA = :EMPRESA AND os.DATA_EMISSAO >= :INICIO AND os.DATA_EMISSAO "
                       "<= :FIM");
    Parametros p = {{":EMPRESA", f.empresa}, {":INICIO", f.inicio}, {":FIM", f.fim}};
    // A column name cannot be a bound parameter, so it comes from this fixed list, whose positions
    // must match the cases below.
    static const char* const kOrdem[] = {"os.CODIGO", "os.NUMERO_SERIE", "os.DATA_INICIO", "os.DATA_TERMINO",
                                         "os.NOME",   "os.DESCRICAO",    "os.TOTAL_GERAL"};
    // Keeps the index inside the list: -1 becomes 0 and 9 becomes 6.
    const int coluna = std::clamp(f.coluna, 0, 6);
    const QString t = f.texto.trimmed();
    switch (coluna) {
    case 0:
        if (!t.isEmpty()) {
            sql += QStringLiteral(" AND os.CODIGO = :T");
            // A text that is not a number becomes 0, which finds nothing because the query asks
            // for CODIGO above 0.
            p.emplace_back(QStringLiteral(":T"), t.toLongLong());
        }
        break;
    case 1:
        if (!t.isEmpty()) {
            sql += QStringLiteral(" AND os.NUMERO_SERIE LIKE :T");
            // The serial number is matched from its beginning, whatever `porParte` says.
            p.emplace_back(QStringLiteral(":T"), t + QStringLiteral("%"));
        }
        break;
    case 2:
    case 3:
        // The period applies to the chosen date as well as to the issue date, and `texto` is not
        // used. By end date, orders without one drop out, since null fails both comparisons.
        sql += QStringLiteral(" AND %1 >= :INICIO2 AND %1 <= :FIM2").arg(QLatin1String(kOrdem[coluna]));
        p.emplace_back(QStringLiteral(":INICIO2"), f.inicio);
        p.emplace_back(QStringLiteral(":FIM2"), f.fim);
        break;
    case 4:
    case 5:
        if (!t.isEmpty()) {
            sql += QStringLiteral(" AND %1 LIKE :T").arg(QLatin1String(kOrdem[coluna]));
            // "ANA" searches "%ANA%" with `porParte` and "ANA%" without it.
            p.emplace_back(QStringLiteral(":T"),
                           (f.porParte ? QStringLiteral("%") : QString()) + t + QStringLiteral("%"));
        }
        break;
    case 6:
        if (!t.isEmpty()) {
            // The decimal comma is accepted: "150,50" becomes 150.50. The value is a minimum, not
            // an exact match, and a text that parse refuses counts as 0.00.
            const std::optional<Currency> v =
                Currency::parse(QString(t).replace(QLatin1Char(','), QLatin1Char('.')));
            sql += QStringLiteral(" AND os.TOTAL_GERAL >= :T");
            p.emplace_back(QStringLiteral(":T"), v.value_or(Currency()).toString(2));
        }
        break;
    }
    // An empty situation lists orders in whatever state they are.
    if (!f.situacao.isEmpty()) {
        sql += QStringLiteral(" AND os.SITUACAO = :S");
        p.emplace_back(QStringLiteral(":S"), f.situacao);
    }
    sql += QStringLiteral(" ORDER BY %1%2")
               .arg(QLatin1String(kOrdem[coluna]),
                    f.decrescente ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    Consulta q(m_conexao, sql);
    q.bind(p).executar();
    QList<LinhaOS> r;
    while (q.proximo()) {
        LinhaOS l;
        l.codigo = static_cast<int>(q.inteiro(QStringLiteral("CODIGO")));
        l.numeroSerie = q.texto(QStringLiteral("NUMERO_SERIE"));
        l.inicio = q.valor(QStringLiteral("DATA_INICIO")).toDate();
        l.termino = q.valor(QStringLiteral("DATA_TERMINO")).toDate();
        l.nome = q.texto(QStringLiteral("NOME"));
        l.descricao = q.texto(QStringLiteral("DESCRICAO"));
        l.situacao = q.texto(QStringLiteral("SITUACAO"));
        l.total = Currency::parse(q.valor(QStringLiteral("TOTAL_GERAL")).toString()).value_or(Currency());
        r << l;
    }
    return r;
}

} // namespace ortaga::os
