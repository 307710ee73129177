/*
 * Keeps quotes and their items in ORCAMENTO and ORCAMENTO_ITEM, from numbering and pricing to
 * closing, importing, listing and printing. The caller holds one Orcamento and passes it along:
 * gravarItem and excluirItem change a line and let CalculaTotais sum the table again, which ends
 * in gravarCabecalho writing the header. salvar and finalizar also spread the discount over the
 * lines through RatearDesconto. SITUACAO goes from A (open) to F (finished) to I (imported), with
 * C for cancelled, and abrirParaAlterar takes a finished quote back to A. Products are read
 * through pos::ItensVenda, built from the session.
 */
#include "Orcamentos.h"

#include "Erro.h"
#include "ItensVenda.h"
#include "MensagemZap.h"
#include "Numerador.h"
#include "PesquisaProdutos.h"

namespace ortaga::orcamentos {

namespace {

// In the structs a code of 0 means that nothing is linked. The column gets NULL instead, so no row
// points at a code 0.
QVariant nuloSeZero(int v) {
    return v == 0 ? QVariant() : QVariant(v);
}

QString moedaSql(Currency v) {
    return v.toString(2);
}

// Needs q to stand on a row that has all the header columns, as the SELECT * in abrir gives it.
Orcamento lerCabecalho(const Consulta& q) {
    Orcamento o;
    o.CODIGO = static_cast<int>(q.inteiro(QStringLiteral("CODIGO")));
    o.DATA = q.valor(QStringLiteral("DATA")).toDate();
    o.FKEMPRESA = static_cast<int>(q.inteiro(QStringLiteral("FKEMPRESA")));
    o.FK_CLIENTE = static_cast<int>(q.inteiro(QStringLiteral("FK_CLIENTE")));
    o.CLIENTE = q.texto(QStringLiteral("CLIENTE"));
    o.CNPJ = q.texto(QStringLiteral("CNPJ"));
    o.ENDERECO = q.texto(QStringLiteral("ENDERECO"));
    o.NUMERO = q.texto(QStringLiteral("NUMERO"));
    o.BAIRRO = q.texto(QStringLiteral("BAIRRO"));
    o.CIDADE = q.texto(QStringLiteral("CIDADE"));
    o.UF = q.texto(QStringLiteral("UF"));
    o.CEP = q.texto(QStringLiteral("CEP"));
    o.TELEFONE = q.texto(QStringLiteral("TELEFONE"));
    o.CELULAR = q.texto(QStringLiteral("CELULAR"));
    o.FKVENDEDOR = static_cast<int>(q.inteiro(QStringLiteral("FKVENDEDOR")));
    o.FK_TRANSP = static_cast<int>(q.inteiro(QStringLiteral("FK_TRANSP")));
    o.FORMA_PAGAMENTO = q.texto(QStringLiteral("FORMA_PAGAMENTO"));
    o.VALIDADE = static_cast<int>(q.inteiro(QStringLiteral("VALIDADE")));
    o.OBS = q.texto(QStringLiteral("OBS"));
    o.SUBTOTAL = q.moeda(QStringLiteral("SUBTOTAL"));
    o.PERCENTUAL = q.moeda(QStringLiteral("PERCENTUAL"));
    o.DESCONTO = q.moeda(QStringLiteral("DESCONTO"));
    o.TOTAL = q.moeda(QStringLiteral("TOTAL"));
    o.SITUACAO = q.texto(QStringLiteral("SITUACAO"));
    // Tells gravarCabecalho to update this row; without it the next save would insert a second
    // quote under a new number.
    o.gravado = true;
    return o;
}

} // namespace

// With only a company at hand, the object uses its own session, where nothing but empresa is set.
Orcamentos::Orcamentos(Conexao& conexao, int empresa) : m_conexao(conexao), m_sessao(&m_propria) {
    m_propria.empresa = empresa;
}

// Only the address of the caller's session is kept, so that session must outlive this object. A
// later change of its company is seen here too.
Orcamentos::Orcamentos(Conexao& conexao, const Sessao& sessao) : m_conexao(conexao), m_sessao(&sessao) {}

// The products and variants are the catalogue's; they are read through the sale's item service.
pos::ItensVenda Orcamentos::catalogo() {
    // The service is built anew on each call, so it follows the session's current company and that
    // company's search setting.
    pos::RegrasItem regras;
    regras.pesquisaPorParte = pesquisaPorParte();
    return pos::ItensVenda(m_conexao, *m_sessao, regras);
}

// The answer is cached together with the company it was read for, and read again once the
// session's company differs. A company without a row counts as not searching by part.
bool Orcamentos::pesquisaPorParte() {
    if (!m_porParte || m_empresaPorParte != m_sessao->empresa) {
        m_empresaPorParte = m_sessao->empresa;
        Consulta q(m_conexao, QStringLiteral("SELECT PESQUISA_POR_PARTE FROM EMPRESA WHERE CODIGO = :E"));
        q.bind(QStringLiteral(":E"), m_sessao->empresa).executar();
        m_porParte = q.proximo() && q.texto(QStringLiteral("PESQUISA_POR_PARTE")) == QLatin1String("S");
    }
    return *m_porParte;
}

QString Orcamentos::fantasiaEmpresa(int empresa) {
    Consulta q(m_conexao, QStringLiteral("SELECT FANTASIA FROM EMPRESA WHERE CODIGO = :E"));
    q.bind(QStringLiteral(":E"), empresa).executar();
    return q.proximo() ? q.texto(QStringLiteral("FANTASIA")) : QString();
}

namespace {

ProdutoOrcamento produtoDe(const pos::ProdutoVenda& p) {
    ProdutoOrcamento r;
    r.codigo = p.codigo;
    r.descricao = p.descricao;
    r.unidade = p.unidade;
    r.referencia = p.referencia;
    r.local = p.localizacao;
    r.preco = p.prVenda;
    r.estoque = p.qtdAtual;
    return r;
}

} // namespace

QList<ProdutoOrcamento> Orcamentos::produtos(const QString& texto, int codigo) {
    QList<ProdutoOrcamento> r;
    // The search is made for a quantity of one, so prVenda is the price the item service gives for
    // a single unit.
    for (const pos::ProdutoVenda& p : catalogo().PesquisaDescricao(texto, codigo, Quantidade::fromInt(1)))
        r << produtoDe(p);
    return r;
}

std::optional<ProdutoOrcamento> Orcamentos::produtoOrcamento(int codigo) {
    const std::optional<pos::ProdutoVenda> p = catalogo().produto(codigo, Quantidade::fromInt(1));
    return p ? std::optional<ProdutoOrcamento>(produtoDe(*p)) : std::nullopt;
}

QList<GradeOrcamento> Orcamentos::grades(int produto) {
    QList<GradeOrcamento> r;
    for (const catalogo::LinhaGrade& g : catalogo::PesquisaProdutos(m_conexao).grades(produto))
        r << GradeOrcamento{g.codigo, g.descricao, g.preco};
    return r;
}

// Writes nothing to ORCAMENTO. The number is only a proposal for the screen: gravarCabecalho takes
// a fresh one when the quote is first stored. A company without a row in VENDAS_PARAMETROS leaves
// the seller as the struct sets it.
Orcamento Orcamentos::novo(int empresa, const QDate& hoje) {
    Orcamento o;
    o.CODIGO =
        static_cast<int>(proximaChave(m_conexao, QStringLiteral("ORCAMENTO"), QStringLiteral("CODIGO")));
    o.DATA = hoje;
    o.FKEMPRESA = empresa;
    o.SITUACAO = QStringLiteral("A");
    Consulta q(m_conexao, QStringLiteral("SELECT VENDEDOR_PADRAO FROM VENDAS_PARAMETROS WHERE EMPRESA = :E"));
    q.bind(QStringLiteral(":E"), empresa).executar();
    if (q.proximo())
        o.FKVENDEDOR = static_cast<int>(q.inteiro(QStringLiteral("VENDEDOR_PADRAO")));
    return o;
}

std::optional<Orcamento> Orcamentos::abrir(int codigo) {
    Consulta q(m_conexao, QStringLiteral("SELECT * FROM ORCAMENTO WHERE CODIGO = :C"));
    q.bind(QStringLiteral(":C"), codigo).executar();
    if (!q.proximo())
        return std::nullopt;
    return lerCabecalho(q);
}

// Only finished and open quotes get through; cancelled and imported ones are refused.
Orcamento Orcamentos::abrirParaAlterar(int codigo) {
    std::optional<Orcamento> o = abrir(codigo);
    if (!o)
        throw Erro(QStringLiteral("Orçamento não encontrado!"));
    if (o->SITUACAO == QLatin1String("C"))
        throw Erro(QStringLiteral("Orçamento Cancelado não pode ser Alterado!"));
    // Reopened, an imported quote could be imported a second time.
    if (o->SITUACAO == QLatin1String("I"))
        throw Erro(QStringLiteral("Orçamento Importado não pode ser Alterado!"));
    // Changed in memory only: the row keeps its old situation until the next gravarCabecalho. From
    // that save on, a quote that was finished is open again, and marcarImportado refuses it until
    // finalizar has run.
    o->SITUACAO = QStringLiteral("A");
    return *o;
}

// Inserts or updates the header, depending on gravado, and changes o on the way: TOTAL is derived
// here, and a first save also sets CODIGO and gravado. It opens no transaction itself; gravarItem,
// salvar, finalizar and gravarPedidoWeb call it inside theirs.
void Orcamentos::gravarCabecalho(Orcamento& o) {
    if (const std::optional<QString> erro = validarDesconto(o.DESCONTO, o.SUBTOTAL))
        throw Erro(*erro);
    // Whatever TOTAL the caller left is replaced: a subtotal of 100.00 with a discount of 15.00
    // gives 85.00.
    o.TOTAL = o.SUBTOTAL - o.DESCONTO;
    // Longer texts are cut without an error, and only in the row: of a customer name of 60
    // characters, 50 are stored while o.CLIENTE keeps all 60.
    const Parametros p = {{":DATA", o.DATA},
                          {":FKEMPRESA", nuloSeZero(o.FKEMPRESA)},
                          {":FK_CLIENTE", nuloSeZero(o.FK_CLIENTE)},
                          {":CLIENTE", o.CLIENTE.left(50)},
                          {":CNPJ", o.CNPJ.left(20)},
                          {":ENDERECO", o.ENDERECO.left(50)},
                          {":NUMERO", o.NUMERO.left(10)},
                          {":BAIRRO", o.BAIRRO.left(35)},
                          {":CIDADE", o.CIDADE.left(35)},
                          {":UF", o.UF.left(2)},
                          {":CEP", o.CEP.left(8)},
                          {":TELEFONE", o.TELEFONE.left(13)},
                          {":CELULAR", o.CELULAR.left(13)},
                          {":FKVENDEDOR", nuloSeZero(o.FKVENDEDOR)},
                          {":FK_TRANSP", nuloSeZero(o.FK_TRANSP)},
                          {":FORMA_PAGAMENTO", o.FORMA_PAGAMENTO.left(60)},
                          {":VALIDADE", o.VALIDADE},
                          {":OBS", o.OBS},
                          {":SUBTOTAL", moedaSql(o.SUBTOTAL)},
                          {":PERCENTUAL", moedaSql(o.PERCENTUAL)},
                          {":DESCONTO", moedaSql(o.DESCONTO)},
                          {":TOTAL", moedaSql(o.TOTAL)},
                          {":SITUACAO", o.SITUACAO}};
    // Both statements are built from this one list. Each name needs a parameter of the same name
    // in p, and the separator must stay a comma and one space, because the code below replaces and
    // splits on exactly that. CODIGO_WEB is not in it, so an ordinary save leaves that column
    // alone.
    const QString campos = QStringLiteral(
        "DATA, FKEMPRESA, FK_CLIENTE, CLIENTE, CNPJ, ENDERECO, NUMERO, BAIRRO, CIDADE, UF, CEP, TELEFONE, "
        "CELULAR, FKVENDEDOR, FK_TRANSP, FORMA_PAGAMENTO, VALIDADE, OBS, SUBTOTAL, PERCENTUAL, DESCONTO, "
        "TOTAL, "
        "SITUACAO");
    if (!o.gravado) {
        // The number shown may have been taken meanwhile by another terminal: take the next one now.
        o.CODIGO =
            static_cast<int>(proximaChave(m_conexao, QStringLiteral("ORCAMENTO"), QStringLiteral("CODIGO")));
        Parametros q = p;
        q.emplace_back(QStringLiteral(":CODIGO"), o.CODIGO);
        // Turns "DATA, FKEMPRESA" into ":DATA, :FKEMPRESA"; the first colon is added by hand
        // because no separator comes before the first name.
        QString valores = QStringLiteral(":") + campos;
        valores.replace(QStringLiteral(", "), QStringLiteral(", :"));
        m_conexao.executar(
            QStringLiteral("INSERT INTO ORCAMENTO (CODIGO, %1) VALUES (:CODIGO, %2)").arg(campos, valores),
            q);
        o.gravado = true;
    } else {
        // Gives "DATA = :DATA, FKEMPRESA = :FKEMPRESA" and so on, using the same parameters as the
        // insert.
        QStringList sets;
        for (const QString& c : campos.split(QStringLiteral(", ")))
            sets << c + QStringLiteral(" = :") + c;
        Parametros q = p;
        q.emplace_back(QStringLiteral(":CODIGO"), o.CODIGO);
        m_conexao.executar(QStringLiteral("UPDATE ORCAMENTO SET %1 WHERE CODIGO = :CODIGO")
                               .arg(sets.join(QStringLiteral(", "))),
                           q);
    }
}

// CODIGO settles the order of lines with the same ITEM, so screen, report and discount shares see
// one sequence.
QList<ItemOrcamento> Orcamentos::itens(int orcamento) {
    QList<ItemOrcamento> r;
    Consulta q(m_conexao,
               QStringLiteral("SELECT CODIGO, FK_ORCAMENTO, ITEM, FK_PRODUTO, FK_GRADE, DESCRICAO, QTD, "
                              "PRECO, TOTAL, DESCONTO FROM ORCAMENTO_ITEM WHERE FK_ORCAMENTO = :O "
                              "ORDER BY ITEM, CODIGO"));
    q.bind(QStringLiteral(":O"), orcamento).executar();
    while (q.proximo()) {
        ItemOrcamento i;
        i.CODIGO = static_cast<int>(q.inteiro(QStringLiteral("CODIGO")));
        i.FK_ORCAMENTO = orcamento;
        i.ITEM = static_cast<int>(q.inteiro(QStringLiteral("ITEM")));
        i.FK_PRODUTO = static_cast<int>(q.inteiro(QStringLiteral("FK_PRODUTO")));
        i.FK_GRADE = static_cast<int>(q.inteiro(QStringLiteral("FK_GRADE")));
        i.DESCRICAO = q.texto(QStringLiteral("DESCRICAO"));
        i.QTD = catalogo::quantidadeDe(q.valor(QStringLiteral("QTD")));
        i.PRECO = q.moeda(QStringLiteral("PRECO"));
        i.TOTAL = q.moeda(QStringLiteral("TOTAL"));
        i.DESCONTO = q.moeda(QStringLiteral("DESCONTO"));
        r << i;
    }
    return r;
}

std::optional<pos::ProdutoVenda> Orcamentos::produto(int codigo) {
    return catalogo().produto(codigo, Quantidade());
}

// A variant has its own price, so with grade above 0 the product is not read at all. Otherwise the
// product's price rule for the quantity and day decides, and an unknown product gives zero.
Currency Orcamentos::BuscaPreco(int produto, int grade, Quantidade qtd, const QDate& hoje) {
    if (grade > 0)
        return precoItem({}, catalogo().precoGrade(grade), qtd, hoje);
    const std::optional<pos::ProdutoVenda> p = this->produto(produto);
    return p ? pos::precoRegra(*p, qtd, hoje) : Currency();
}

// Adds a line from one barcode reading. lerCodigoBarras splits the text into the code to look for
// and the quantity, and the price is then asked for that quantity, without a variant. gravarItem
// does the storing, so on a new quote this call creates the header too.
ItemOrcamento Orcamentos::InsereItem(Orcamento& o, const QString& textoCodigoBarras, const QDate& hoje) {
    const EntradaCodigoBarras e = lerCodigoBarras(textoCodigoBarras);
    // The barcode only: product codes and references are typed in the grid.
    std::optional<pos::ProdutoVenda> achado;
    // The rows found are not taken on trust: only one whose codBarra equals the code is accepted,
    // and the first such row wins. An empty code is not searched and ends in the same error as an
    // unknown one.
    if (!e.vPesquisa.isEmpty())
        for (const pos::ProdutoVenda& p : catalogo().PesquisaCodBarraGeral(e.vPesquisa, e.vQtd))
            if (p.codBarra == e.vPesquisa) {
                achado = p;
                break;
            }
    if (!achado)
        throw Erro(QStringLiteral("Produto não encontrado!"));
    ItemOrcamento i;
    i.FK_PRODUTO = achado->codigo;
    i.DESCRICAO = achado->descricao;
    i.QTD = e.vQtd;
    i.PRECO = BuscaPreco(i.FK_PRODUTO, 0, i.QTD, hoje);
    gravarItem(o, i);
    return i;
}

// Stores one line and brings the header's totals up to date in the same transaction, so the two
// cannot be committed apart. The checks run before the transaction opens, and a refused item
// leaves the database as it was.
void Orcamentos::gravarItem(Orcamento& o, ItemOrcamento& item) {
    if (item.DESCRICAO.trimmed().isEmpty())
        throw Erro(QStringLiteral("Informe a Descrição do Produto"));
    if (const std::optional<QString> erro = validarQuantidade(item.QTD))
        throw Erro(*erro);
    if (const std::optional<QString> erro = validarPreco(item.PRECO))
        throw Erro(*erro);
    // The line total is computed here from quantity and price, so a value set by the caller does
    // not count.
    item.TOTAL = totalLinha(item.QTD, item.PRECO);
    Transacao t(m_conexao);
    // The first item of a new quote creates its header. This has to come before o.CODIGO is used
    // below, since the insert may give the quote another number than the one shown.
    if (!o.gravado)
        gravarCabecalho(o);
    item.FK_ORCAMENTO = o.CODIGO;
    const Parametros p = {{":P", nuloSeZero(item.FK_PRODUTO)}, {":G", nuloSeZero(item.FK_GRADE)},
                          {":D", item.DESCRICAO.left(100)},    {":Q", item.QTD.toString(3)},
                          {":PR", moedaSql(item.PRECO)},       {":T", moedaSql(item.TOTAL)}};
    // A code of 0 marks a line not stored yet; the new code is put into item, so a second call
    // with the same object updates that line.
    if (item.CODIGO == 0) {
        item.CODIGO = static_cast<int>(
            proximaChave(m_conexao, QStringLiteral("ORCAMENTO_ITEM"), QStringLiteral("CODIGO")));
        Consulta n(m_conexao, QStringLiteral("SELECT COALESCE(MAX(ITEM), 0) + 1 AS N FROM ORCAMENTO_ITEM "
                                             "WHERE FK_ORCAMENTO = :O"));
        n.bind(QStringLiteral(":O"), o.CODIGO).executar();
        item.ITEM = n.proximo() ? static_cast<int>(n.inteiro(QStringLiteral("N"))) : 1;
        // The discount share starts at 0 in the insert; RatearDesconto fills it in when the quote
        // is saved or finished.
        Parametros q = p;
        q.emplace_back(QStringLiteral(":C"), item.CODIGO);
        q.emplace_back(QStringLiteral(":O"), o.CODIGO);
        q.emplace_back(QStringLiteral(":I"), item.ITEM);
        m_conexao.executar(
            QStringLiteral("INSERT INTO ORCAMENTO_ITEM (CODIGO, FK_ORCAMENTO, ITEM, FK_PRODUTO, "
                           "FK_GRADE, DESCRICAO, QTD, PRECO, TOTAL, DESCONTO) VALUES (:C, :O, "
                           ":I, :P, :G, :D, :Q, :PR, :T, 0)"),
            q);
    } else {
        Parametros q = p;
        q.emplace_back(QStringLiteral(":C"), item.CODIGO);
        q.emplace_back(QStringLiteral(":O"), o.CODIGO);
        // The quote's code in the WHERE keeps a line of another quote from being changed. ITEM is
        // not in the SET list, so an edited line keeps its place.
        m_conexao.executar(QStringLiteral("UPDATE ORCAMENTO_ITEM SET FK_PRODUTO = :P, FK_GRADE = :G, "
                                          "DESCRICAO = :D, QTD = :Q, PRECO = :PR, TOTAL = :T "
                                          "WHERE CODIGO = :C AND FK_ORCAMENTO = :O"),
                           q);
    }
    // Must follow the insert or update, because the subtotal is summed from the table and not from
    // the item in memory.
    CalculaTotais(o);
    t.commit();
}

// The line is looked up within this quote only. A code that matches nothing deletes nothing, and
// the totals are still summed and saved again.
void Orcamentos::excluirItem(Orcamento& o, int codigoItem) {
    Transacao t(m_conexao);
    m_conexao.executar(QStringLiteral("DELETE FROM ORCAMENTO_ITEM WHERE CODIGO = :C AND FK_ORCAMENTO = :O"),
                       {{":C", codigoItem}, {":O", o.CODIGO}});
    CalculaTotais(o);
    t.commit();
}

// Sets the subtotal from the stored lines, fits the discount to it and saves the header. A
// discount that still fits keeps both its amount and its percentage.
void Orcamentos::CalculaTotais(Orcamento& o) {
    Consulta q(
        m_conexao,
        QStringLiteral("SELECT COALESCE(SUM(TOTAL), 0) AS S FROM ORCAMENTO_ITEM WHERE FK_ORCAMENTO = :O"));
    q.bind(QStringLiteral(":O"), o.CODIGO).executar();
    o.SUBTOTAL = q.proximo() ? q.moeda(QStringLiteral("S")) : Currency();
    // Lines removed under the discount: the discount follows the subtotal down, never below a zero total.
    if (o.DESCONTO > o.SUBTOTAL) {
        // With a discount of 30.00 and lines reduced to 20.00, the discount becomes 20.00, the
        // percentage 100 and the total 0.00. With no lines left, both discount and percentage are
        // zero. This comes before gravarCabecalho, which checks the discount against the subtotal
        // and raises an error if the check fails.
        o.DESCONTO = o.SUBTOTAL;
        o.PERCENTUAL = o.SUBTOTAL > Currency() ? Currency::fromInt(100) : Currency();
    }
    // Placed after the first limit, so a negative subtotal, which would pull the discount below
    // zero, also ends with no discount.
    if (o.DESCONTO < Currency())
        o.DESCONTO = Currency();
    gravarCabecalho(o);
}

// Splits the header's discount over the stored lines, so the lines must be in the table first. The
// discount itself comes from o, not from the row.
void Orcamentos::RatearDesconto(const Orcamento& o) {
    const QList<ItemOrcamento> linhas = itens(o.CODIGO);
    std::vector<Currency> totais;
    for (const ItemOrcamento& i : linhas)
        totais.push_back(i.TOTAL);
    // The shares are read by position: partes[i] belongs to linhas[i], so totais must keep the
    // order of linhas.
    const std::vector<Currency> partes = ratearDesconto(o.DESCONTO, totais);
    Transacao t(m_conexao);
    // TOTAL keeps the full line value and the net goes to its own column: a line of 50.00 with a
    // share of 5.00 gets TOTAL_C_DESCONTO 45.00. CalculaTotais can therefore go on summing TOTAL
    // without taking the discount off twice.
    for (qsizetype i = 0; i < linhas.size(); ++i)
        m_conexao.executar(QStringLiteral("UPDATE ORCAMENTO_ITEM SET DESCONTO = :D, TOTAL_C_DESCONTO = :T "
                                          "WHERE CODIGO = :C"),
                           {{":D", moedaSql(partes[static_cast<std::size_t>(i)])},
                            {":T", moedaSql(linhas[i].TOTAL - partes[static_cast<std::size_t>(i)])},
                            {":C", linhas[i].CODIGO}});
    t.commit();
}

// Shared by salvar and finalizar and called before they open a transaction. The seller is asked
// for first, so with both missing only that message appears.
void Orcamentos::checarCliente(const Orcamento& o) {
    if (o.FKVENDEDOR == 0)
        throw Erro(QStringLiteral("Informe o Vendedor!"));
    if (o.CLIENTE.trimmed().isEmpty())
        throw Erro(QStringLiteral("Informe o Cliente!"));
}

// Saves without changing the situation: the row gets whatever SITUACAO holds, which is A after
// novo or abrirParaAlterar. Header and discount shares are committed together.
void Orcamentos::salvar(Orcamento& o) {
    checarCliente(o);
    Transacao t(m_conexao);
    gravarCabecalho(o);
    RatearDesconto(o);
    t.commit();
}

// The lines are counted in the database, so a quote that was never stored is refused along with an
// empty one.
void Orcamentos::finalizar(Orcamento& o) {
    if (!o.gravado || itens(o.CODIGO).isEmpty())
        throw Erro(QStringLiteral("Informe os Itens do Orçamento!"));
    checarCliente(o);
    Transacao t(m_conexao);
    // gravarCabecalho writes SITUACAO from o, so it has to be set before the save. If one of the
    // two writes throws, the old value is put back, and the caller's object does not show as
    // finished a quote whose row is not.
    const QString antes = o.SITUACAO;
    o.SITUACAO = QStringLiteral("F");
    try {
        gravarCabecalho(o);
        RatearDesconto(o);
    } catch (...) {
        o.SITUACAO = antes;
        throw;
    }
    t.commit();
}

// Stores a web order as a quote, and running it again for the same order updates that quote
// instead of adding another. The header is a copy, so the caller learns the local number only from
// the return value.
int Orcamentos::gravarPedidoWeb(Orcamento o, int codigoWeb, const QList<ItemOrcamento>& itens) {
    Transacao t(m_conexao);
    std::optional<Orcamento> existente = o.CODIGO > 0 ? abrir(o.CODIGO) : std::nullopt;
    if (!existente) {
        // A download cut short after the quote was saved: the web order still points nowhere.
        Consulta q(m_conexao, QStringLiteral("SELECT FIRST 1 CODIGO FROM ORCAMENTO WHERE CODIGO_WEB = :W AND "
                                             "FKEMPRESA = :E ORDER BY CODIGO DESC"));
        // The web code is searched within the order's company; if several quotes carry it, the one
        // with the highest number is used.
        q.bind(QStringLiteral(":W"), codigoWeb).bind(QStringLiteral(":E"), o.FKEMPRESA).executar();
        if (q.proximo())
            existente = abrir(static_cast<int>(q.inteiro(QStringLiteral("CODIGO"))));
    }
    // These two lines choose between insert and update in gravarCabecalho. Without a match the
    // code is 0 for now and the insert assigns the real one.
    o.gravado = existente.has_value();
    o.CODIGO = existente ? existente->CODIGO : 0;
    if (existente) {
        // Fields the web order does not carry keep their local values.
        o.CNPJ = o.CNPJ.isEmpty() ? existente->CNPJ : o.CNPJ;
        o.VALIDADE = existente->VALIDADE;
        o.OBS = existente->OBS;
        o.FK_TRANSP = existente->FK_TRANSP;
    }
    // The web totals are taken as they come; a discount above the subtotal is kept within it.
    if (o.DESCONTO > o.SUBTOTAL)
        o.DESCONTO = o.SUBTOTAL;
    // A discount of 100.00 on a subtotal of 80.00 has become 80.00 above, for a total of zero; a
    // negative one becomes zero here. PERCENTUAL stays as it came.
    if (o.DESCONTO < Currency())
        o.DESCONTO = Currency();
    // Must run before the statements below, because a new quote has no number until this call.
    gravarCabecalho(o);
    m_conexao.executar(QStringLiteral("UPDATE ORCAMENTO SET CODIGO_WEB = :W WHERE CODIGO = :C"),
                       {{":W", codigoWeb}, {":C", o.CODIGO}});
    // The lines are replaced as a whole, so repeating a download does not double them. Being in
    // the same transaction, the old lines come back if an insert fails.
    m_conexao.executar(QStringLiteral("DELETE FROM ORCAMENTO_ITEM WHERE FK_ORCAMENTO = :O"),
                       {{":O", o.CODIGO}});
    // Lines are numbered from 1 in the order of the list; an ITEM set by the caller is not used.
    int n = 0;
    for (const ItemOrcamento& i : itens) {
        const qint64 codigo =
            proximaChave(m_conexao, QStringLiteral("ORCAMENTO_ITEM"), QStringLiteral("CODIGO"));
        m_conexao.executar(
            QStringLiteral("INSERT INTO ORCAMENTO_ITEM (CODIGO, FK_ORCAMENTO, ITEM, FK_PRODUTO, "
                           "DESCRICAO, QTD, PRECO, TOTAL, DESCONTO) VALUES (:C, :O, :I, :P, :D, :Q, "
                           ":PR, :T, 0)"),
            {{":C", codigo},
             {":O", o.CODIGO},
             {":I", ++n},
             {":P", nuloSeZero(i.FK_PRODUTO)},
             {":D", i.DESCRICAO.isEmpty() ? QVariant() : QVariant(i.DESCRICAO.left(100))},
             {":Q", i.QTD.toString(3)},
             {":PR", moedaSql(i.PRECO)},
             {":T", moedaSql(i.TOTAL)}});
    }
    t.commit();
    return o.CODIGO;
}

// Only a quote already cancelled is refused; open, finished and imported ones can all be
// cancelled. The row and its items stay, and just the situation changes.
void Orcamentos::cancelar(int codigo) {
    const std::optional<Orcamento> o = abrir(codigo);
    if (!o)
        throw Erro(QStringLiteral("Orçamento não encontrado!"));
    if (o->SITUACAO == QLatin1String("C"))
        throw Erro(QStringLiteral("Orçamento já está CANCELADO!"));
    m_conexao.executar(QStringLiteral("UPDATE ORCAMENTO SET SITUACAO = 'C' WHERE CODIGO = :C"),
                       {{":C", codigo}});
}

// True means that this call made the change. A quote that is open, cancelled, already imported or
// missing changes no row and gives false.
bool Orcamentos::marcarImportado(int codigo) {
    // Checked and changed by one statement: of two terminals importing the quote, one changes it.
    return m_conexao.executar(
               QStringLiteral("UPDATE ORCAMENTO SET SITUACAO = 'I' WHERE CODIGO = :C AND SITUACAO = 'F'"),
               {{":C", codigo}}) == 1;
}

bool Orcamentos::devolverDeVendaCancelada(int codigo) {
    // Another sale still carrying it keeps it imported.
    if (pos::Vendas(m_conexao).vendaDoOrcamento(codigo) > 0)
        return false;
    return m_conexao.executar(
               QStringLiteral("UPDATE ORCAMENTO SET SITUACAO = 'F' WHERE CODIGO = :C AND SITUACAO = 'I'"),
               {{":C", codigo}}) == 1;
}

// A sale that came from no quote passes 0 and needs nothing. Company 0 is enough here, as
// devolverDeVendaCancelada does not read the session.
void OrcamentosDaVenda::vendaCancelada(Conexao& conexao, int, int orcamento, int) {
    if (orcamento > 0)
        Orcamentos(conexao, 0).devolverDeVendaCancelada(orcamento);
}

// Lists a company's quotes in a date range. The chosen column decides both how the typed text
// filters and how the rows are sorted. The left joins keep quotes that have no seller or carrier.
QList<LinhaOrcamento> Orcamentos::listar(const FiltroOrcamentos& f) {
    QString sql = QStringLiteral("SELECT orc.CODIGO, orc.DATA, orc.CLIENTE, ve.NOME AS VENDEDOR, tr.NOME AS "
                                 "TRANSPORTADOR, orc.CIDADE, "
                                 "orc.UF, orc.TOTAL, orc.SITUACAO FROM ORCAMENTO orc "
                                 "LEFT JOIN VENDEDORES ve ON ve.CODIGO = orc.FKVENDEDOR "
                                 "LEFT JOIN TRANSPORTADORA tr ON tr.CODIGO = orc.FK_TRANSP "
                                 "WHERE orc.FKEMPRESA = :EMPRESA AND orc.DATA BETWEEN :INICIO AND :FIM");
    Parametros p = {{":EMPRESA", f.empresa}, {":INICIO", f.inicio}, {":FIM", f.fim}};
    const QString t = f.texto.trimmed();
    // Typing "ana" searches for "ana%", names that begin so, or for "%ana%" with porParte, names
    // that contain it.
    const QString parte = f.porParte ? QStringLiteral("%") : QString();
    // The positions are the values of f.coluna and the case numbers below, so a new column must be
    // added to the array, the limit of 6 and the switch together.
    static const char* const kOrdem[] = {"orc.CODIGO", "orc.DATA", "orc.CLIENTE", "ve.NOME",
                                         "orc.CIDADE", "orc.UF",   "orc.TOTAL"};
    // An unknown column falls back to the quote number. Because of this limit only names from
    // kOrdem are placed into the SQL text; the typed text is bound as a parameter.
    const int coluna = f.coluna >= 0 && f.coluna <= 6 ? f.coluna : 0;
    if (!t.isEmpty()) {
        switch (coluna) {
        // The number is compared as text, so 12 finds 12, 120 and 1234.
        case 0:
            sql += QStringLiteral(" AND CAST(orc.CODIGO AS VARCHAR(12)) STARTING WITH :T");
            p.emplace_back(QStringLiteral(":T"), t);
            break;
        // On the date column the typed text is ignored, since the date range already filters.
        case 1:
            break;
        case 2:
        case 3:
        case 4:
            sql += QStringLiteral(" AND %1 LIKE :T").arg(QLatin1String(kOrdem[coluna]));
            p.emplace_back(QStringLiteral(":T"), parte + t + QStringLiteral("%"));
            break;
        case 5:
            sql += QStringLiteral(" AND orc.UF = :T");
            p.emplace_back(QStringLiteral(":T"), t);
            break;
        case 6: {
            // Takes Brazilian notation: "1.234,56" loses its dots and the comma becomes a dot,
            // giving 1234.56. The figure is a lower limit, and text that is not a number counts as
            // zero.
            const std::optional<Currency> v = Currency::parse(
                QString(t).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')));
            sql += QStringLiteral(" AND orc.TOTAL >= :T");
            p.emplace_back(QStringLiteral(":T"), moedaSql(v.value_or(Currency())));
            break;
        }
        }
    }
    if (!f.situacao.isEmpty()) {
        sql += QStringLiteral(" AND orc.SITUACAO = :S");
        p.emplace_back(QStringLiteral(":S"), f.situacao);
    }
    // The quote number as second key gives a fixed order to rows that are equal in the chosen
    // column.
    sql += QStringLiteral(" ORDER BY %1, orc.CODIGO").arg(QLatin1String(kOrdem[coluna]));
    Consulta q(m_conexao, sql);
    q.bind(p).executar();
    QList<LinhaOrcamento> r;
    while (q.proximo()) {
        LinhaOrcamento l;
        l.codigo = static_cast<int>(q.inteiro(QStringLiteral("CODIGO")));
        l.data = q.valor(QStringLiteral("DATA")).toDate();
        l.cliente = q.texto(QStringLiteral("CLIENTE"));
        l.vendedor = q.texto(QStringLiteral("VENDEDOR"));
        l.transportador = q.texto(QStringLiteral("TRANSPORTADOR"));
        l.cidade = q.texto(QStringLiteral("CIDADE"));
        l.uf = q.texto(QStringLiteral("UF"));
        l.total = q.moeda(QStringLiteral("TOTAL"));
        l.situacao = q.texto(QStringLiteral("SITUACAO"));
        r << l;
    }
    return r;
}

// Collects what the printed report needs: the header, the names behind its codes, and each line
// with its product data.
OrcamentoRelatorio Orcamentos::relatorio(int codigo) {
    OrcamentoRelatorio r;
    const std::optional<Orcamento> o = abrir(codigo);
    if (!o)
        throw Erro(QStringLiteral("Orçamento não encontrado!"));
    r.cabecalho = *o;
    Consulta n(m_conexao,
               QStringLiteral("SELECT ve.NOME AS VENDEDOR, tr.NOME AS TRANSPORTADOR FROM ORCAMENTO orc "
                              "LEFT JOIN VENDEDORES ve ON ve.CODIGO = orc.FKVENDEDOR "
                              "LEFT JOIN TRANSPORTADORA tr ON tr.CODIGO = orc.FK_TRANSP "
                              "WHERE orc.CODIGO = :C"));
    n.bind(QStringLiteral(":C"), codigo).executar();
    if (n.proximo()) {
        r.vendedor = n.texto(QStringLiteral("VENDEDOR"));
        r.transportador = n.texto(QStringLiteral("TRANSPORTADOR"));
    }
    for (const ItemOrcamento& i : itens(codigo)) {
        // Starts with the description stored in the line, which remains when the product is not
        // found; otherwise the product's current description is shown beside it.
        ItemRelatorio l{i, i.DESCRICAO, {}, {}, {}, {}};
        if (const std::optional<pos::ProdutoVenda> p = produto(i.FK_PRODUTO)) {
            l.produto = p->descricao;
            l.unidade = p->unidade;
            l.referencia = p->referencia;
            l.local = p->localizacao;
        }
        // The line stores only the variant's code, so its name is looked up among the product's
        // variants. If that code is no longer there, the name stays empty.
        if (i.FK_GRADE > 0)
            for (const catalogo::LinhaGrade& g : catalogo::PesquisaProdutos(m_conexao).grades(i.FK_PRODUTO))
                if (g.codigo == i.FK_GRADE)
                    l.grade = g.descricao;
        r.itens << l;
    }
    return r;
}

// Builds the text for the receipt roll from the stored quote; the layout itself is made by
// textoBobina. The heading is that of the company passed in, which need not be the quote's own.
QString Orcamentos::bobina(int codigo, int empresa, const QDateTime& agora) {
    const std::optional<Orcamento> o = abrir(codigo);
    if (!o)
        throw Erro(QStringLiteral("Orçamento não encontrado!"));
    EmpresaBobina e;
    Consulta qe(m_conexao,
                QStringLiteral("SELECT FANTASIA, ENDERECO, NUMERO, BAIRRO, CIDADE, UF, FONE FROM EMPRESA "
                               "WHERE CODIGO = :E"));
    qe.bind(QStringLiteral(":E"), empresa).executar();
    if (qe.proximo())
        e = {qe.texto(QStringLiteral("FANTASIA")), qe.texto(QStringLiteral("ENDERECO")),
             qe.texto(QStringLiteral("NUMERO")),   qe.texto(QStringLiteral("BAIRRO")),
             qe.texto(QStringLiteral("CIDADE")),   qe.texto(QStringLiteral("UF")),
             qe.texto(QStringLiteral("FONE"))};
    OrcamentoBobina b;
    b.codigo = o->CODIGO;
    b.data = o->DATA;
    b.cliente = o->CLIENTE;
    b.endereco = o->ENDERECO;
    b.numero = o->NUMERO;
    b.bairro = o->BAIRRO;
    b.telefone = o->TELEFONE;
    b.obs = o->OBS;
    b.subtotal = o->SUBTOTAL;
    b.desconto = o->DESCONTO;
    b.total = o->TOTAL;
    Consulta qv(m_conexao, QStringLiteral("SELECT NOME FROM VENDEDORES WHERE CODIGO = :V"));
    qv.bind(QStringLiteral(":V"), o->FKVENDEDOR).executar();
    // A quote without a seller has code 0; when no row matches, the seller's name is left blank.
    if (qv.proximo())
        b.vendedor = qv.texto(QStringLiteral("NOME"));
    for (const ItemOrcamento& i : itens(codigo)) {
        // As in relatorio, the stored description is the fallback and the product's current one
        // takes its place when found.
        ItemBobina l{i.FK_PRODUTO, i.DESCRICAO, QString(), i.QTD, i.PRECO, i.TOTAL};
        if (const std::optional<pos::ProdutoVenda> p = produto(i.FK_PRODUTO))
            l.descricao = p->descricao;
        if (i.FK_GRADE > 0)
            for (const catalogo::LinhaGrade& g : catalogo::PesquisaProdutos(m_conexao).grades(i.FK_PRODUTO))
                if (g.codigo == i.FK_GRADE)
                    l.grade = g.descricao;
        b.itens << l;
    }
    return textoBobina(e, b, agora);
}

// Builds the message and hands it to InsereMensagemZap. The number is checked first, so a bad one
// is refused before the quote is read.
void Orcamentos::enviarWhatsapp(int codigo, int empresa, const QString& pdf, const QString& numero,
                                const QDateTime& agora) {
    if (!foneWhatsappValido(numero))
        throw Erro(QStringLiteral("Numero de Celular Inválido!"));
    const std::optional<Orcamento> o = abrir(codigo);
    if (!o)
        throw Erro(QStringLiteral("Orçamento não encontrado!"));
    Consulta qe(m_conexao, QStringLiteral("SELECT RAZAO FROM EMPRESA WHERE CODIGO = :E"));
    qe.bind(QStringLiteral(":E"), empresa).executar();
    MensagemZap m;
    m.anexo = pdf;
    // The check above looks at the number as typed; the message carries it as limparFone returns
    // it.
    m.fone = limparFone(numero);
    m.mensagem = QStringLiteral("Conforme solicitado, segue Orçamento:");
    m.nome = o->CLIENTE;
    m.empresa = qe.proximo() ? qe.texto(QStringLiteral("RAZAO")) : QString();
    m.origem = QStringLiteral("ORCAMENTO");
    InsereMensagemZap(m_conexao, m, agora);
}

} // namespace ortaga::orcamentos
