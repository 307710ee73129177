/*
 * Finds products, prices them and writes, removes or cancels the lines of a sale together with the
 * stock they move. A scan goes from a search, whose products already carry the price set by
 * precoRegra, to BuscaPreco, which works out quantity and total from the typed text or scale
 * label, and on to InsereItem, which checks and writes the line. Inserting and removing a line,
 * its components, its stock and the sale's totals happen in one transaction. RegrasItem holds the
 * store's rules that switch checks and kinds of search.
 */
#include "ItensVenda.h"

#include <algorithm>

#include "DigestoRegistro.h"
#include "GravaLog.h"
#include "Leitura.h"
#include "Numerador.h"
#include "Vendas.h"

#include <limits>

namespace ortaga::pos {

namespace {

// Columns of the product search, in order. The names are written here, not asked of the result: the driver
// reads each column's description from the system tables when asked, one query per column.
const QStringList ColunasProduto = {"CODIGO",
                                    "DESCRICAO",
                                    "CFOP",
                                    "CODBARRA",
                                    "NCM",
                                    "REFERENCIA",
                                    "PR_VENDA",
                                    "PRECO_ATACADO",
                                    "QTD_ATACADO",
                                    "QTD_ATUAL",
                                    "QTD_FISCAL",
                                    "COMPOSICAO",
                                    "UNIDADE",
                                    "EFISCAL",
                                    "E_MEDIO",
                                    "LOCALIZACAO",
                                    "PRODUTO_PESADO",
                                    "PRECO_PROMO_VAREJO",
                                    "PRECO_PROMO_ATACADO",
                                    "PRECO_VARIAVEL",
                                    "DESCONTO",
                                    "INICIO_PROMOCAO",
                                    "FIM_PROMOCAO",
                                    "SERVICO",
                                    "REMEDIO",
                                    "GRADE",
                                    "SERIAL",
                                    "PREFIXO_BALANCA",
                                    "PR_CUSTO",
                                    "PRECO_NDECIMAL"};

// The columns keep the order of ColunasProduto and N_DECIMAL comes last, because abrir reads them
// by position. The PRO prefix is needed since UNIDADE also has a CODIGO, and the LEFT JOIN keeps
// products whose unit is not registered.
QString sqlProduto() {
    QStringList colunas;
    for (const QString& c : ColunasProduto)
        colunas << QStringLiteral("PRO.") + c;
    return QStringLiteral(
               "SELECT %1, U.N_DECIMAL FROM PRODUTO PRO LEFT JOIN UNIDADE U ON U.CODIGO = PRO.UNIDADE "
               "WHERE PRO.EMPRESA = :EMP AND PRO.ATIVO = 'S'")
        .arg(colunas.join(QStringLiteral(", ")));
}

const Quantidade Um = Quantidade::fromInt(1);

// Text that cannot be read, or a null, becomes 0. For a product's DESCONTO that means no limit, as
// ValidaItem treats it.
Decimal<6> paraDecimal(const QVariant& v) {
    return Decimal<6>::parse(v.toString()).value_or(Decimal<6>());
}

// Percent limit as the cashier reads it: "10", "7,5".
QString textoPercentual(Decimal<6> d) {
    // The text starts with four decimals, so a comma stands between them and the whole part and
    // stops the loop: 10 goes from "10,0000" to "10," and then "10", keeping its own zero, and 7.5
    // ends as "7,5".
    QString t = d.toBrazilian(4);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char(',')))
        t.chop(1);
    return t;
}

// Sale of a line; 0 when the line is gone.
int vendaDaLinha(Conexao& conexao, int linha) {
    Consulta c(conexao, QStringLiteral("SELECT FKVENDA FROM VENDAS_DETALHE WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), linha).executar();
    return c.proximo() ? static_cast<int>(c.inteiro(QStringLiteral("FKVENDA"))) : 0;
}

} // namespace

// Both ways of inserting a line round here before they compute its value, so the value matches the
// quantity stored: 2.3456 is sold, priced and taken from stock as 2.346.
Quantidade quantidadeGravada(Quantidade digitada) {
    return digitada.rounded(3);
}

// Has to run inside the transaction that changes the sale, since the row is held only until that
// transaction ends.
void exigirVendaAberta(Conexao& conexao, int venda) {
    // A number of zero or less stands for no sale, so there is no row to take.
    if (venda <= 0)
        return;
    // The row is taken for this transaction: a terminal finishing or cancelling the sale at the same time
    // waits for this line, or this line for it, and sees the new state.
    // A conflict goes up to emTransacao, which runs the whole operation again.
    const int aberta = conexao.executar(
        QStringLiteral("UPDATE VENDAS_MASTER SET SITUACAO = SITUACAO WHERE CODIGO = :V AND SITUACAO = 'X'"),
        {{QStringLiteral(":V"), venda}});
    // The update matches only a sale in situation X, so a count other than 1 means that the sale
    // does not exist or is no longer open.
    if (aberta != 1)
        throw RecusaItem(VendaNaoAberta, RecusaItem::Tipo::Aviso);
}

// Rounds to the nearest value and sends an exact half to the even digit. At two places 1.125 stays
// at 1.12 and 1.135 becomes 1.14.
Currency RoundABNT(Decimal<6> valor, int casas) {
    // Currency holds four decimals, so more places than that could not be returned.
    casas = std::clamp(casas, 0, 4);
    // The step is one unit of the last place kept, in raw millionths: 10000 for two places.
    const std::int64_t passo = internal::potencia10(6 - casas);
    std::int64_t q = valor.raw() / passo;
    const std::int64_t resto = valor.raw() % passo;
    const std::int64_t metade = passo / 2;
    // The distance to the half is measured without sign and the step is added away from zero, so
    // -1.135 gives -1.14 just as 1.135 gives 1.14.
    const std::int64_t r = resto < 0 ? -resto : resto;
    const int sinal = valor.raw() < 0 ? -1 : 1;
    if (r > metade || (r == metade && (q % 2) != 0))
        q += sinal;
    // The result is a multiple of at least 100 millionths and so fits four decimals exactly; the
    // rounding mode named here has nothing left to decide.
    return Decimal<6>::fromRaw(q * passo).to<Currency>(Rounding::HalfAwayFromZero);
}

// The product is brought to six decimals first and RoundABNT then takes it to cents: 1.5 x 0.75 is
// 1.125 and gives 1.12.
Currency valorLinha(Quantidade quantidade, Currency preco) {
    return RoundABNT(produto<Decimal<6>>(quantidade, preco, Rounding::HalfAwayFromZero), 2);
}

std::optional<Decimal<6>> lerNumero(const QString& texto) {
    QString t = texto.trimmed();
    // The letter e is refused so that a text such as "1e3" is not read as a thousand.
    if (t.isEmpty() || t.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        return std::nullopt;
    // Without a decimal comma, several dots can only group thousands.
    if (!t.contains(QLatin1Char(',')) && t.count(QLatin1Char('.')) > 1)
        t.remove(QLatin1Char('.'));
    return Decimal<6>::parse(t);
}

// Accepts the digits 0 to 9 and nothing else. An empty text passes as well, so a caller that needs
// digits must check the length, as BuscaPreco does.
bool EhNumero(const QString& texto) {
    for (QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QString TiraPontos(const QString& texto) {
    QString r;
    for (QChar c : texto)
        if (!QStringLiteral(" (),-./_").contains(c))
            r += c;
    return r;
}

// A quantity that is missing and one that cannot be read both count as 1, so "abc*789" asks for
// one piece.
Quantidade EntradaProduto::quantidade() const {
    if (!temQuantidade())
        return Um;
    return lerNumero(textoQuantidade()).value_or(Um);
}

// Recognises a barcode scanned while the cursor was in the quantity field and returns it; an empty
// result means that the text is an ordinary quantity.
QString codigoNaQuantidade(const QString& texto, const QString& antes) {
    const auto codigo = [](const QString& t) {
        // A run of digits longer than the longest quantity allowed can only be a code.
        return t.size() > DigitosQuantidadeMaxima &&
               std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c.isDigit(); });
    };
    const QString t = texto.trimmed();
    const QString a = antes.trimmed();
    // A scanner types after what the field already held. With "1" before and "17891234567890" now,
    // the code is "7891234567890". This is tried before the whole text, which would also pass as a
    // code with the old quantity in front.
    if (!a.isEmpty() && t.startsWith(a) && codigo(t.mid(a.size())))
        return t.mid(a.size());
    return codigo(t) ? t : QString();
}

EntradaProduto analisarEntrada(const QString& texto) {
    EntradaProduto e;
    e.texto = texto.trimmed();
    // vPosicao is the position, counted from 1, where the search text begins. In "2*789" the star
    // has index 1, which gives 3, and the search text is "789". Without a star indexOf gives -1,
    // the position is 1 and the whole text is searched.
    e.vPosicao = static_cast<int>(e.texto.indexOf(QLatin1Char('*'))) + 2;
    if (e.vPosicao < 2)
        e.vPosicao = 1;
    e.vPesquisa = e.texto.mid(e.vPosicao - 1, 1000);
    return e;
}

// Builds the product from a row keyed by column name. A key that is absent yields a null value, so
// its field ends up empty, zero or false without an error.
ProdutoVenda ProdutoVenda::daLinha(const QVariantMap& l) {
    auto valor = [&](const char* c) { return l.value(QLatin1String(c)); };
    // Trimmed so that a flag still equals "S" when its column is padded with blanks.
    auto texto = [&](const char* c) { return valor(c).toString().trimmed(); };
    auto moeda = [&](const char* c) { return paraMoeda(valor(c)); };
    auto quantidade = [&](const char* c) { return catalogo::quantidadeDe(valor(c)); };
    ProdutoVenda p;
    p.codigo = valor("CODIGO").toInt();
    p.descricao = texto("DESCRICAO");
    p.codBarra = texto("CODBARRA");
    p.referencia = texto("REFERENCIA");
    p.unidade = texto("UNIDADE");
    p.localizacao = texto("LOCALIZACAO");
    p.prefixoBalanca = texto("PREFIXO_BALANCA");
    p.composicao = texto("COMPOSICAO");
    p.grade = texto("GRADE");
    p.serial = texto("SERIAL") == QLatin1String("S");
    p.servico = texto("SERVICO") == QLatin1String("S");
    p.precoVariavel = texto("PRECO_VARIAVEL") == QLatin1String("S");
    p.pesado = texto("PRODUTO_PESADO") == QLatin1String("S");
    p.prVenda = moeda("PR_VENDA");
    p.prCusto = moeda("PR_CUSTO");
    p.precoAtacado = moeda("PRECO_ATACADO");
    p.precoPromoVarejo = moeda("PRECO_PROMO_VAREJO");
    p.precoPromoAtacado = moeda("PRECO_PROMO_ATACADO");
    p.qtdAtual = quantidade("QTD_ATUAL");
    p.qtdFiscal = quantidade("QTD_FISCAL");
    p.qtdAtacado = quantidade("QTD_ATACADO");
    p.desconto = paraDecimal(valor("DESCONTO"));
    p.inicioPromocao = valor("INICIO_PROMOCAO").toDate();
    p.fimPromocao = valor("FIM_PROMOCAO").toDate();
    p.eMedio = valor("E_MEDIO").toString();
    // A product without a registered unit leaves nDecimal unset, which is different from a unit
    // with 0 decimals; InsereItem then writes a null.
    if (const QVariant n = valor("N_DECIMAL"); !n.isNull())
        p.nDecimal = n.toInt();
    p.precoNDecimal = valor("PRECO_NDECIMAL").toInt();
    return p;
}

bool emPromocao(const ProdutoVenda& p, const QDate& hoje) {
    // Without an end date there is no promotion. The end date itself still counts: a promotion
    // ending on the 10th applies on the 10th and not on the 11th.
    if (!p.fimPromocao.isValid() || p.fimPromocao < hoje)
        return false;
    // A missing start date means that the promotion has already begun.
    return !p.inicioPromocao.isValid() || p.inicioPromocao <= hoje;
}

bool emPromocao(const QVariantMap& p, const QDate& hoje) {
    return emPromocao(ProdutoVenda::daLinha(p), hoje);
}

// A promotion replaces both the retail and the wholesale price, and the quantity then chooses
// between the two. With 10.00 retail and 8.00 wholesale from 12 pieces, 11 pieces cost 10.00 each
// and 12 cost 8.00 each.
Currency precoRegra(const ProdutoVenda& p, Quantidade q, const QDate& hoje) {
    const bool promocao = emPromocao(p, hoje);
    Currency preco = promocao ? p.precoPromoVarejo : p.prVenda;
    const Currency atacado = promocao ? p.precoPromoAtacado : p.precoAtacado;
    // A wholesale quantity or price of zero means that the product has no wholesale price, so it
    // is not taken.
    if (p.qtdAtacado > Quantidade() && q >= p.qtdAtacado && atacado > Currency())
        preco = atacado;
    return preco;
}

Currency precoRegra(const QVariantMap& p, Quantidade q, const QDate& hoje) {
    return precoRegra(ProdutoVenda::daLinha(p), q, hoje);
}

// Turns the typed or scanned text into quantity, price and total for the screen. It expects a
// product from one of the searches, since the unit price is the VIRTUAL_PRECO they fill in.
Preenchimento BuscaPreco(const ProdutoVenda& produto, const QString& entrada, Quantidade qtdCampo,
                         const RegrasItem& regras) {
    const EntradaProduto e = analisarEntrada(entrada);
    Preenchimento r;
    r.preco = produto.VIRTUAL_PRECO;
    // A scale label is assumed only when both the product and the store have a prefix and the text
    // starts with the first character of the store's.
    const bool etiqueta = !produto.prefixoBalanca.isEmpty() && !regras.prefixoBalanca.isEmpty() &&
                          e.texto.startsWith(regras.prefixoBalanca.left(1));
    // A star means that the cashier typed a quantity, so the text is then handled as an ordinary
    // entry.
    if (etiqueta && !e.texto.contains(QLatin1Char('*'))) {
        // Seven characters identify the product and the next five carry the figure. In
        // "2001234015005" they are "01500".
        const QString digitos = e.texto.mid(7, 5);
        const std::optional<Decimal<6>> n =
            digitos.size() == 5 && EhNumero(digitos) ? Decimal<6>::parse(digitos) : std::nullopt;
        const int modelo = regras.modeloBalanca;
        if (modelo == 1 || modelo == 2 || modelo == 4) {
            // A label with fewer than five characters there, or with one that is no digit, is
            // refused; guessing would sell a wrong quantity.
            if (!n)
                throw Erro(QStringLiteral("Etiqueta de balança inválida!"));
            const QString& un = produto.unidade;
            const bool pecas = un == QLatin1String("UN") || un == QLatin1String("PC");
            // The label holds thousandths of the unit, so "01500" is 1.500, which at 20.00 makes a
            // total of 30.00. For products sold by the piece the figure is the count itself:
            // "00012" is 12.
            r.quantidade = (pecas ? *n : *n / Decimal<6>::fromInt(1000)).truncated(3);
            r.total = valorLinha(r.quantidade, r.preco);
            r.textoQuantidade = r.quantidade.toBrazilian(3);
        } else if (modelo == 3) {
            if (!n)
                throw Erro(QStringLiteral("Etiqueta de balança inválida!"));
            // This model prints the total in cents: "01500" is 15.00. The quantity is worked back
            // from it, and at 20.00 that gives 0.750.
            r.total = RoundABNT(*n / Decimal<6>::fromInt(100), 2);
            // Without a unit price there is nothing to divide by, so one unit is assumed.
            r.quantidade =
                r.preco > Currency() ? (r.total.to<Decimal<6>>() / r.preco.to<Decimal<6>>()).rounded(3) : Um;
            QString t = r.quantidade.toBrazilian(3);
            // Trailing zeros go only while a comma is present: "0,750" becomes "0,75", and
            // "10,000" stops at "10".
            while (t.contains(QLatin1Char(',')) &&
                   (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char(','))))
                t.chop(1);
            r.textoQuantidade = t;
        } else {
            // The label is not interpreted for other models: the quantity field stands and the
            // price is zero, a price that InsereItem refuses.
            r.quantidade = qtdCampo;
            r.preco = {};
        }
        return r;
    }
    // A quantity typed before the star takes precedence over the one in the field.
    if (e.temQuantidade()) {
        r.quantidade = e.quantidade();
        r.textoQuantidade = e.textoQuantidade();
    } else {
        r.quantidade = qtdCampo;
        r.textoQuantidade = qtdCampo.toBrazilian(3);
    }
    r.total = valorLinha(r.quantidade, r.preco);
    return r;
}

ItensVenda::ItensVenda(Conexao& conexao, const Sessao& sessao, RegrasItem regras)
    : m_conexao(conexao), m_sessao(sessao), m_regras(std::move(regras)) {}

// All product searches end up here. The filter continues the WHERE clause and may bring its own
// ORDER BY, so further conditions have to be added before it.
catalogo::LinhasPesquisa<ProdutoVenda> ItensVenda::abrir(const QString& filtro, const Parametros& p,
                                                         Quantidade q) {
    static const QString SqlProduto = sqlProduto();
    QString sql = SqlProduto;
    // Unless the store checks fiscal stock, products with no current stock are not found at all.
    if (!m_regras.checaEstoqueFiscal)
        sql += QStringLiteral(" AND PRO.QTD_ATUAL > 0");
    // Outside a transaction the product is read without one of its own: no page written per scan.
    auto c = std::make_unique<Leitura>(m_conexao, sql + filtro);
    c->bind(QStringLiteral(":EMP"), m_sessao.empresa).bind(p).executar();
    const QDate hoje = QDate::currentDate();
    // The rows are read after this method has returned, so the open query moves into the result
    // and the quantity and date are captured by value. Using one date keeps the whole list priced
    // for the same day.
    return {std::move(c), [q, hoje](const Leitura& l) {
                QVariantMap linha;
                for (int i = 0; i < ColunasProduto.size(); ++i)
                    linha.insert(ColunasProduto[i], l.valor(i));
                // The unit's decimals come right after the product columns, hence the size of the
                // list as index.
                linha.insert(QStringLiteral("N_DECIMAL"), l.valor(static_cast<int>(ColunasProduto.size())));
                ProdutoVenda pv = ProdutoVenda::daLinha(linha);
                // The price depends on the quantity, so a product found for one quantity must be
                // searched or priced again when the quantity changes.
                pv.VIRTUAL_PRECO = precoRegra(pv, q, hoje);
                return pv;
            }};
}

QList<ProdutoVenda> ItensVenda::pesquisar(const QString& filtro, const Parametros& p, Quantidade q) {
    return abrir(filtro, p, q).restantes();
}

QList<ProdutoVenda> ItensVenda::PesquisaCodBarra(const QString& pesquisa, const QString& entrada,
                                                 Quantidade q) {
    const QString t = entrada.trimmed();
    // Only a text of at least 13 characters with the scale's first character and no star is
    // searched as a label. Shorter codes that happen to start with the same digit take the general
    // search.
    if (!m_regras.prefixoBalanca.isEmpty() && t.startsWith(m_regras.prefixoBalanca.left(1)) &&
        pesquisa.size() >= 13 && !t.contains(QLatin1Char('*')))
        return PesquisaCodBarraBalanca(pesquisa, q);
    return PesquisaCodBarraGeral(pesquisa, q);
}

QList<ProdutoVenda> ItensVenda::PesquisaCodBarraGeral(const QString& pesquisa, Quantidade q) {
    // One kind after the other: a barcode never finds the product whose code is its first digits. The order
    // is an expression so that the engine takes the barcode's index, not a walk of the key in order.
    QList<ProdutoVenda> r = pesquisar(QStringLiteral(" AND PRO.CODBARRA = :BARRA ORDER BY PRO.CODIGO + 0"),
                                      {{QStringLiteral(":BARRA"), pesquisa.left(14).trimmed()}}, q);
    // A barcode that is found ends the search, so reference and code are not tried.
    if (!r.isEmpty())
        return r;
    r = pesquisar(QStringLiteral(" AND PRO.REFERENCIA = :REF ORDER BY PRO.CODIGO + 0"),
                  {{QStringLiteral(":REF"), pesquisa.left(19).trimmed()}}, q);
    // The whole text as a code: a longer text is no product code.
    bool numero = false;
    // Read as 64 bits so that a barcode of 13 digits does not overflow. 7891234567895 is above the
    // largest int and is therefore not searched as a product code.
    const qlonglong codigo = pesquisa.trimmed().toLongLong(&numero);
    if (r.isEmpty() && numero && codigo > 0 && codigo <= std::numeric_limits<int>::max())
        r = pesquisar(QStringLiteral(" AND PRO.CODIGO = :CODIGO"),
                      {{QStringLiteral(":CODIGO"), static_cast<int>(codigo)}}, q);
    return r;
}

QList<ProdutoVenda> ItensVenda::PesquisaCodBarraBalanca(const QString& pesquisa, Quantidade q) {
    // The first seven characters are the product's part of the label; BuscaPreco reads the figure
    // from those after them. If several products share the prefix, they all come back.
    return pesquisar(QStringLiteral(" AND PRO.PREFIXO_BALANCA = :PREFIXO ORDER BY PRO.DESCRICAO"),
                     {{QStringLiteral(":PREFIXO"), pesquisa.left(7).trimmed()}}, q);
}

std::pair<QString, Parametros> ItensVenda::filtroDescricao(const QString& texto, int codigo) const {
    // A code takes precedence and the typed text is then ignored.
    if (codigo != 0)
        return {QStringLiteral(" AND PRO.CODIGO = :CODIGO ORDER BY PRO.DESCRICAO"),
                {{QStringLiteral(":CODIGO"), codigo}}};
    // STARTING WITH and CONTAINING take the typed text literally ("%" and "_" are no wildcards).
    const QString descricao = m_regras.pesquisaPorParte
                                  ? QStringLiteral("PRO.DESCRICAO CONTAINING :DESCRICAO")
                                  : QStringLiteral("PRO.DESCRICAO STARTING WITH :DESCRICAO");
    return {QStringLiteral(" AND ((%1) OR (PRO.REFERENCIA STARTING WITH :REF)) ORDER BY PRO.DESCRICAO")
                .arg(descricao),
            {{QStringLiteral(":DESCRICAO"), texto}, {QStringLiteral(":REF"), texto.left(19)}}};
}

QList<ProdutoVenda> ItensVenda::PesquisaDescricao(const QString& texto, int codigo, Quantidade q) {
    return abrirPesquisaDescricao(texto, codigo, q).restantes();
}

// Hands over the open result so that a long list can be read bit by bit; PesquisaDescricao reads
// all of it at once.
catalogo::LinhasPesquisa<ProdutoVenda> ItensVenda::abrirPesquisaDescricao(const QString& texto, int codigo,
                                                                          Quantidade q) {
    const auto [filtro, parametros] = filtroDescricao(texto, codigo);
    return abrir(filtro, parametros, q);
}

// Uses the same conditions as the searches, so nothing is returned for a product that is inactive,
// belongs to another company or is hidden for lack of stock.
std::optional<ProdutoVenda> ItensVenda::produto(int codigo, Quantidade q) {
    const QList<ProdutoVenda> r =
        pesquisar(QStringLiteral(" AND PRO.CODIGO = :CODIGO"), {{QStringLiteral(":CODIGO"), codigo}}, q);
    return r.isEmpty() ? std::nullopt : std::optional<ProdutoVenda>(r.first());
}

// Checks stock and discount before a line is written. A refusal is thrown as RecusaItem; false
// means that the sale is not in the item step, and InsereItem then writes nothing and returns 0.
bool ItensVenda::ValidaItem(const ProdutoVenda& p, Quantidade q, Currency preco, int grade,
                            EtapaVenda etapa) {
    if (etapa != EtapaVenda::Itens)
        return false;
    using T = RecusaItem::Tipo;
    if (m_regras.bloquearEstoque) {
        // Services have no stock to check, and a kit is left to ValidaComposicao, which looks at
        // its components.
        if (p.composicao == QLatin1String("N") && !p.servico) {
            const Quantidade estoque = p.qtdAtual;
            if (estoque < Quantidade())
                throw RecusaItem(QStringLiteral("Estoque negativo!"), T::Aviso);
            if (estoque < q)
                throw RecusaItem(QStringLiteral("Estoque insuficiente!"), T::Aviso);
        }
        if (p.temGrade()) {
            Consulta c(m_conexao, QStringLiteral("SELECT QTD FROM PRODUTO_GRADE WHERE CODIGO = :COD"));
            c.bind(QStringLiteral(":COD"), grade).executar();
            // A grade that has no row counts as zero stock, so a positive quantity is refused.
            const Quantidade disponivel = c.proximo() ? catalogo::quantidadeDe(c.valor(0)) : Quantidade();
            if (disponivel < q)
                throw RecusaItem(QStringLiteral("Quantidade do produto por grade é insuficiente"), T::Erro,
                                 false);
        }
    }
    // Discount limit in percent of the reference price; a reference of 0 allows no division and no limit.
    const Decimal<6> limite = p.desconto;
    const bool promocao = emPromocao(p, QDate::currentDate());
    const auto acimaDoLimite = [&](Currency referencia) {
        // A limit of zero means that the discount is unlimited, not that it is forbidden.
        if (limite <= Decimal<6>() || referencia <= Currency())
            return false;
        // 100 - P / ref x 100 > limit  <=>  P x 100 < ref x (100 - limit)
        const Decimal<6> cem = Decimal<6>::fromInt(100);
        // Multiplying both sides avoids a rounded division exactly at the limit. With a reference
        // of 100.00 and a limit of 10, a price of 90.00 compares 9000 with 9000 and passes, while
        // 89.99 compares 8999 and is refused.
        return preco.to<Decimal<6>>() * cem < referencia.to<Decimal<6>>() * (cem - limite);
    };
    const QString maximo = QStringLiteral("Desconto máximo para este produto é de ") +
                           textoPercentual(limite) + QStringLiteral("%");
    // In promotion the limit is measured from the promotional price, if the store allows such
    // discounts at all; otherwise nothing below that price is accepted. Outside promotion it is
    // measured from PR_VENDA, not from the price the quantity earns.
    if (promocao && m_regras.descontoProdutoPromo) {
        if (acimaDoLimite(p.VIRTUAL_PRECO))
            throw RecusaItem(maximo, T::Mensagem, false);
    } else if (promocao) {
        if (preco < p.VIRTUAL_PRECO)
            throw RecusaItem(QStringLiteral("Não é permitido desconto para produto já em promoção!"),
                             T::Mensagem, false);
    } else if (acimaDoLimite(p.prVenda)) {
        throw RecusaItem(maximo, T::Mensagem, false);
    }
    return true;
}

void ItensVenda::ValidaComposicao(int produto, Quantidade q, EtapaVenda etapa) {
    if (etapa == EtapaVenda::Pagamento || !m_regras.bloquearEstoque)
        return;
    // The query returns rows only for a product marked as a kit, so for other products the loop
    // does not run and the check passes.
    Consulta c(m_conexao,
               QStringLiteral("SELECT PC.QUANTIDADE, P.QTD_ATUAL FROM PRODUTO K JOIN PRODUTO_COMPOSICAO "
                              "PC ON PC.FK_PRODUTO = K.CODIGO JOIN PRODUTO P ON P.CODIGO = "
                              "PC.ID_PRODUTO WHERE K.CODIGO = :ID AND K.COMPOSICAO = 'S'"));
    c.bind(QStringLiteral(":ID"), produto).executar();
    while (c.proximo()) {
        // What the whole line needs of one component: 3 kits with 2 units each need 6, and a stock
        // of 5 refuses the sale. The namespace is written out because the parameter produto hides
        // the function of that name.
        const Quantidade precisa =
            ortaga::produto<Quantidade>(q, catalogo::quantidadeDe(c.valor(0)), Rounding::HalfAwayFromZero);
        if (precisa > catalogo::quantidadeDe(c.valor(1)))
            throw RecusaItem(QStringLiteral("Estoque insuficiente dos itens da composição deste produto!"),
                             RecusaItem::Tipo::Aviso);
    }
}

// Returns the next free item number, not the highest one in use, and 1 for a sale without lines.
// Cancelled lines still hold their number, but the number of a deleted last line is given out
// again.
int ItensVenda::RetornaMaiorItem(int venda) {
    Consulta c(
        m_conexao,
        QStringLiteral("SELECT COALESCE(MAX(ITEM), 0) + 1 FROM VENDAS_DETALHE WHERE FKVENDA = :CODIGO"));
    c.bind(QStringLiteral(":CODIGO"), venda).executar();
    return c.proximo() ? c.valor(0).toInt() : 1;
}

// Adds a line that comes from another document, and returns its key. A result of 0 means that
// nothing was written for lack of stock, so the caller has to look at it.
int ItensVenda::InsereItemImportado(int venda, int produto, Quantidade qtd, Currency preco, int grade,
                                    bool daOS, bool limitarEstoque) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT DESCRICAO, CODBARRA, UNIDADE, QTD_ATUAL, SERVICO, COMPOSICAO, "
                              "PR_CUSTO, E_MEDIO FROM PRODUTO WHERE CODIGO = :P"));
    c.bind(QStringLiteral(":P"), produto).executar();
    if (!c.proximo())
        throw Erro(QStringLiteral("Produto %1 não encontrado!").arg(produto));
    // These flags decide what limits the quantity and, further down, whose stock moves: the
    // product's or that of its components.
    const bool servico = c.texto(QStringLiteral("SERVICO")) == QLatin1String("S");
    const bool kit = c.texto(QStringLiteral("COMPOSICAO")) == QLatin1String("S");
    Quantidade quantidade = quantidadeGravada(qtd);
    // Service-order lines left stock with the order: nothing to limit.
    limitarEstoque = limitarEstoque && !daOS;
    if (limitarEstoque && kit) {
        // A kit keeps no stock of its own: its components must cover it.
        ValidaComposicao(produto, quantidade, EtapaVenda::Itens);
    } else if (limitarEstoque && !servico) {
        const Quantidade disponivel = catalogo::quantidadeDe(c.valor(QStringLiteral("QTD_ATUAL")));
        // What is in stock is sold in part: 10 asked with 4 available writes a line of 4, and with
        // nothing available no line at all. A kit is different, as missing components refuse it
        // whole.
        if (disponivel <= Quantidade())
            return 0;
        quantidade = std::min(quantidade, disponivel);
    }
    // Computed after the quantity was limited, so the value belongs to what is actually sold.
    const Currency valor = valorLinha(quantidade, preco);
    // The line, its components, the stock and the sale's total are committed together, so none of
    // them is stored without the others.
    Transacao t(m_conexao);
    const int codigo = static_cast<int>(
        proximaChaveEmBloco(m_conexao, QStringLiteral("VENDAS_DETALHE"), QStringLiteral("CODIGO")));
    const QVariant nulo;
    m_conexao.executar(
        QStringLiteral(
            "INSERT INTO VENDAS_DETALHE (CODIGO, FKVENDA, ID_PRODUTO, DESCRICAO_PROD, ITEM, COD_BARRA, "
            "QTD, E_MEDIO, PRECO, VALOR_ITEM, VDESCONTO, TOTAL, UNIDADE, QTD_DEVOLVIDA, FK_GRADE, "
            "ID_SERIAL, VALOR_CUSTO, OS, CANCELADO) VALUES (:CODIGO, :FKVENDA, :ID_PRODUTO, "
            ":DESCRICAO_PROD, :ITEM, :COD_BARRA, :QTD, :E_MEDIO, :PRECO, :VALOR_ITEM, 0, :TOTAL, "
            ":UNIDADE, 0, :FK_GRADE, 0, :VALOR_CUSTO, :OS, 'N')"),
        {{QStringLiteral(":CODIGO"), codigo},
         {QStringLiteral(":FKVENDA"), venda},
         {QStringLiteral(":ID_PRODUTO"), produto},
         {QStringLiteral(":DESCRICAO_PROD"), c.texto(QStringLiteral("DESCRICAO")).left(100)},
         {QStringLiteral(":ITEM"), RetornaMaiorItem(venda)},
         {QStringLiteral(":COD_BARRA"), c.texto(QStringLiteral("CODBARRA"))},
         {QStringLiteral(":QTD"), quantidade.toString(3)},
         {QStringLiteral(":E_MEDIO"),
          c.nulo(QStringLiteral("E_MEDIO"))
              ? nulo
              : QVariant(paraMoeda(c.valor(QStringLiteral("E_MEDIO"))).toString(2))},
         {QStringLiteral(":PRECO"), preco.rounded(2).toString(2)},
         {QStringLiteral(":VALOR_ITEM"), valor.toString(2)},
         {QStringLiteral(":TOTAL"), valor.toString(2)},
         {QStringLiteral(":UNIDADE"), c.texto(QStringLiteral("UNIDADE"))},
         {QStringLiteral(":FK_GRADE"), grade > 0 ? QVariant(grade) : nulo},
         {QStringLiteral(":VALOR_CUSTO"), paraMoeda(c.valor(QStringLiteral("PR_CUSTO"))).toString(2)},
         {QStringLiteral(":OS"), daOS ? QStringLiteral("S") : QStringLiteral("N")}});
    if (!daOS) {
        catalogo::TDMEstoque estoque(m_conexao, m_sessao);
        if (kit) {
            // The components are recorded against the new line, and AtualizaComposicao then takes
            // them out of stock. The "S" means out of stock; excluirItem passes "E" to bring the
            // goods back.
            InsereComposicao(codigo, produto, quantidade);
            estoque.AtualizaComposicao(produto, quantidade, {}, QStringLiteral("S"), QStringLiteral("R"));
        } else {
            estoque.AtualizaEstoque(produto, quantidade, {}, QStringLiteral("S"), QStringLiteral("R"));
        }
        if (grade > 0)
            estoque.AtualizaGrade(produto, grade, quantidade, QStringLiteral("S"), {});
    }
    // The new line has to be in the table before the total is read, and both belong to the same
    // transaction.
    Vendas(m_conexao).CalculaTotalVenda(venda);
    t.commit();
    return codigo;
}

// The order and form of these parts are the digest itself: altering either one makes the HASH of
// lines already stored differ from a fresh calculation.
QString digestoLinhaVenda(int produto, const QString& descricao, const QVariant& qtd, const QString& unidade,
                          const QVariant& preco, int mesa, const QVariant& nDecimal,
                          const QVariant& precoNDecimal) {
    // Price decimals that are null or zero count as 2, the same default that InsereItem stores, so
    // line and digest agree.
    const int casasPreco = precoNDecimal.toInt() > 0 ? precoNDecimal.toInt() : 2;
    return digestoRegistro({QString::number(produto), descricao.trimmed(), numeroDigesto(qtd),
                            unidade.trimmed(), numeroDigesto(preco), QString::number(mesa),
                            QString::number(nDecimal.toInt()), QString::number(casasPreco)});
}

QString ItensVenda::digesto(int produto, const QString& descricao, Quantidade q, const QString& unidade,
                            Currency preco, int mesa, const QVariant& nDecimal,
                            const QVariant& precoNDecimal) const {
    return digestoLinhaVenda(produto, descricao, q.toString(), unidade, preco.toString(4), mesa, nDecimal,
                             precoNDecimal);
}

// Checks, prices and writes one line, and returns its key. It returns 0 when there is nothing to
// sell; a broken rule is thrown as RecusaItem, and a database failure as Erro with a hint to call
// support.
int ItensVenda::InsereItem(const ProdutoVenda& p, const NovoItem& item) {
    const QString t = item.entrada.trimmed();
    // An entry that is empty or starts with the star has no usable quantity or code, and a product
    // with code 0 was not found.
    if (t.isEmpty() || t.startsWith(QLatin1Char('*')) || p.codigo == 0)
        return 0;
    using T = RecusaItem::Tipo;
    // Rounded once to the places of their columns (QTD 3, PRECO 2): the line, its value and the stock
    // moved all come from the same figures.
    const Quantidade quantidade = quantidadeGravada(item.quantidade);
    const Currency preco = item.preco.rounded(2);
    // The test runs on the rounded price, so 0.004 counts as zero and is refused.
    if (!(preco > Currency() && preco <= Currency::fromInt(999999)))
        throw RecusaItem(QStringLiteral("Produto com o preço inválido!"), T::Aviso);
    // Checked after rounding too: 0.0004 becomes 0.000 and is refused. It also catches a barcode
    // taken for a quantity, since the upper bound is 9999.
    if (!(quantidade > Quantidade() && quantidade <= Quantidade::fromInt(9999)))
        throw RecusaItem(QStringLiteral("Produto com a quantidade inválida!"), T::Aviso);
    if (p.unidade.isEmpty())
        throw RecusaItem(QStringLiteral("Unidade do produto inválida!"), T::Aviso);
    if (!ValidaItem(p, quantidade, preco, item.grade, item.etapa))
        return 0;
    // Passes at once for a product that is no kit. Running these checks before a key is taken
    // means that a line refused here has none to give back.
    ValidaComposicao(p.codigo, quantidade, item.etapa);

    const QString Tabela = QStringLiteral("VENDAS_DETALHE");
    const QString Campo = QStringLiteral("CODIGO");
    // The key comes from this connection's block without reading the table. A line refused in a transaction
    // of its own gives it back; in a caller's transaction the line may stay, and so does its key.
    int codigo = static_cast<int>(tomarChaveEmBloco(m_conexao, Tabela, Campo));
    // Has to be asked before emTransacao opens a transaction, or the answer would no longer tell
    // whether the caller had one.
    const bool propria = !m_conexao.emTransacao();
    const auto devolver = [&] {
        if (propria)
            devolverChaveEmBloco(m_conexao, Tabela, Campo, codigo);
    };
    const Currency valor = valorLinha(quantidade, preco);
    // Another computer moving the same stock first runs the whole line again, on fresh data.
    const auto gravar = [&] {
        Vendas vendas(m_conexao);
        // The sale row is taken first, as every writer of the sale takes it, with its totals.
        std::optional<VendaTravada> travada;
        if (item.venda > 0) {
            // An empty result means that the sale is not open. Otherwise it tells whether the
            // totals were already written with this line's value, which decides the last step
            // below.
            travada = vendas.travarParaLinha(item.venda, valor);
            if (!travada)
                throw RecusaItem(VendaNaoAberta, T::Aviso);
        }
        const QVariant precoNDecimal(p.precoNDecimal > 0 ? p.precoNDecimal : 2);
        // An unknown number of decimals is passed as a null that still has the integer type.
        const QVariant nDecimal = p.nDecimal ? QVariant(*p.nDecimal) : QVariant(QMetaType(QMetaType::Int));
        // Only stores in SC keep a digest on the line. Elsewhere HASH stays null, and ChecaAtacado
        // then leaves it so.
        const QString hash = m_regras.uf == QLatin1String("SC")
                                 ? digesto(p.codigo, p.descricao, quantidade, p.unidade, preco, item.mesa,
                                           nDecimal, precoNDecimal)
                                 : QString();
        const QVariant nulo;
        // The line number (RetornaMaiorItem) is taken by the insert itself: one statement less per scan.
        const auto inserir = [&] {
            m_conexao.executar(
                QStringLiteral(
                    "INSERT INTO VENDAS_DETALHE (CODIGO, FKVENDA, FK_MESA, ID_PRODUTO, DESCRICAO_PROD, ITEM, "
                    "COD_BARRA, QTD, E_MEDIO, PRECO, VALOR_ITEM, TOTAL, UNIDADE, QTD_DEVOLVIDA, OBSERVACAO, "
                    "FK_GRADE, ID_SERIAL, VALOR_CUSTO, N_DECIMAL, PRECO_NDECIMAL, HASH, CANCELADO) VALUES "
                    "(:CODIGO, :FKVENDA, :FK_MESA, :ID_PRODUTO, :DESCRICAO_PROD, (SELECT "
                    "COALESCE(MAX(ITEM), 0) + 1 FROM VENDAS_DETALHE WHERE FKVENDA = :VENDA_ITEM), "
                    ":COD_BARRA, :QTD, :E_MEDIO, :PRECO, :VALOR_ITEM, :TOTAL, :UNIDADE, 0, :OBSERVACAO, "
                    ":FK_GRADE, :ID_SERIAL, :VALOR_CUSTO, :N_DECIMAL, :PRECO_NDECIMAL, :HASH, 'N')"),
                {{QStringLiteral(":CODIGO"), codigo},
                 {QStringLiteral(":FKVENDA"), item.venda},
                 {QStringLiteral(":FK_MESA"), item.mesa > 0 ? QVariant(item.mesa) : nulo},
                 {QStringLiteral(":ID_PRODUTO"), p.codigo},
                 {QStringLiteral(":DESCRICAO_PROD"), p.descricao.left(100)},
                 {QStringLiteral(":VENDA_ITEM"), item.venda},
                 {QStringLiteral(":COD_BARRA"), p.codBarra},
                 {QStringLiteral(":QTD"), quantidade.toString(3)},
                 {QStringLiteral(":E_MEDIO"), p.eMedio},
                 {QStringLiteral(":PRECO"), preco.toString(2)},
                 {QStringLiteral(":VALOR_ITEM"), valor.toString(2)},
                 {QStringLiteral(":TOTAL"), valor.toString(2)},
                 {QStringLiteral(":UNIDADE"), p.unidade},
                 {QStringLiteral(":OBSERVACAO"), item.observacao.left(150)},
                 {QStringLiteral(":FK_GRADE"), item.grade > 0 ? QVariant(item.grade) : nulo},
                 {QStringLiteral(":ID_SERIAL"), item.serial},
                 {QStringLiteral(":VALOR_CUSTO"), p.prCusto.toString(2)},
                 {QStringLiteral(":N_DECIMAL"), nDecimal},
                 {QStringLiteral(":PRECO_NDECIMAL"), precoNDecimal},
                 {QStringLiteral(":HASH"), hash.isEmpty() ? nulo : QVariant(hash)}});
        };
        try {
            inserir();
        } catch (const ErroBanco& e) {
            // Only a duplicate key is tried again, and only once; a second failure goes up like
            // any other error.
            if (!e.chaveDuplicada())
                throw;
            // A row written into the block's range without the key service: the key from the table.
            codigo = static_cast<int>(proximaChaveEmBloco(m_conexao, Tabela, Campo));
            inserir();
        }

        if (item.serial > 0) {
            // Sold once: a serial that another line took meanwhile is refused.
            const int marcados = m_conexao.executar(
                QStringLiteral("UPDATE PRODUTO_SERIAL SET SITUACAO = 'V', DOC_SAIDA = :DOC, DATA_BAIXA = "
                               "CURRENT_DATE WHERE CODIGO = :S AND SITUACAO IS NULL AND DATA_BAIXA IS NULL"),
                {{QStringLiteral(":DOC"), QString::number(item.venda)}, {QStringLiteral(":S"), item.serial}});
            // The update matches only a serial that is still free, so a count other than 1 means
            // that it was sold after BaixaSerial looked it up. The refusal also undoes the line
            // just inserted.
            if (marcados != 1)
                throw RecusaItem(QStringLiteral("Serial já vendido!"), T::Aviso);
        }
        // Wholesale prices change the sale's other lines: their sum is read again.
        const bool atacado = p.qtdAtacado > Quantidade() && p.precoAtacado > Currency() &&
                             !emPromocao(p, QDate::currentDate());
        // Runs after the insert because it reads the sale's lines from the table, the new one
        // included.
        if (atacado)
            ChecaAtacado(p.codigo, item.venda, item.mesa);

        if (item.etapa != EtapaVenda::Pagamento) {
            // A kit moves the stock of its components and an ordinary product its own; a grade has
            // a stock of its own that moves in addition.
            if (p.kit())
                InsereComposicao(codigo, p.codigo, quantidade);
            catalogo::TDMEstoque estoque(m_conexao, m_sessao);
            if (!p.kit())
                estoque.AtualizaEstoque(p.codigo, quantidade, {}, QStringLiteral("S"), QStringLiteral("R"));
            if (item.grade > 0)
                estoque.AtualizaGrade(p.codigo, item.grade, quantidade, QStringLiteral("S"), {});
            if (p.kit())
                estoque.AtualizaComposicao(p.codigo, quantidade, {}, QStringLiteral("S"),
                                           QStringLiteral("R"));
        }
        // Three cases: without a locked sale, or after repricing, the total is summed again from
        // the lines; with a lock whose totals were not yet written they are stored here; and
        // otherwise travarParaLinha has already written them.
        if (!travada || atacado)
            vendas.CalculaTotalVenda(item.venda);
        else if (!travada->totaisGravados)
            vendas.gravarTotais(item.venda, travada->base, Currency());
    };
    try {
        emTransacao(m_conexao, gravar);
        return codigo;
    } catch (const RecusaItem&) {
        // A refusal is an answer for the cashier, so it keeps its own text and is not logged. This
        // handler stands first to keep it from the one below, which logs and adds the call for
        // support.
        devolver();
        throw;
    } catch (const Erro& e) {
        devolver();
        GravaLog(QStringLiteral("Erro -15: ") + e.mensagem());
        throw Erro(e.mensagem() + QStringLiteral("\r\nEntre em contato com o suporte técnico!"));
    }
}

// Gives the wholesale price to the sale's lines of this product that reach the wholesale quantity.
// Two lines of 6 do not add up to 12, and a line below the quantity keeps its price.
void ItensVenda::ChecaAtacado(int produto, int venda, int mesa) {
    // Each line on its own quantity; value, total and digest follow the new price.
    struct Linha {
        int codigo;
        Quantidade qtd;
        Currency preco, desconto, acrescimo, frete;
        QString descricao, unidade, hash;
        QVariant nDecimal, precoNDecimal;
    };
    // The rows are collected and the query closed before the updates, so the table is not changed
    // while it is being read.
    QList<Linha> linhas;
    {
        Consulta c(
            m_conexao,
            QStringLiteral("SELECT VD.CODIGO, VD.QTD, PRO.PRECO_ATACADO, VD.VDESCONTO, VD.ACRESCIMO, "
                           "VD.VFRETE, VD.DESCRICAO_PROD, VD.UNIDADE, VD.HASH, VD.N_DECIMAL, "
                           "VD.PRECO_NDECIMAL FROM VENDAS_DETALHE VD JOIN PRODUTO PRO ON PRO.CODIGO = "
                           "VD.ID_PRODUTO WHERE VD.FKVENDA = :VD AND VD.ID_PRODUTO = :ID AND VD.QTD >= "
                           "PRO.QTD_ATACADO ORDER BY VD.ITEM"));
        c.bind(QStringLiteral(":VD"), venda).bind(QStringLiteral(":ID"), produto).executar();
        while (c.proximo())
            linhas.append({static_cast<int>(c.inteiro(QStringLiteral("CODIGO"))),
                           catalogo::quantidadeDe(c.valor(QStringLiteral("QTD"))),
                           c.moeda(QStringLiteral("PRECO_ATACADO")), c.moeda(QStringLiteral("VDESCONTO")),
                           c.moeda(QStringLiteral("ACRESCIMO")), c.moeda(QStringLiteral("VFRETE")),
                           c.texto(QStringLiteral("DESCRICAO_PROD")), c.texto(QStringLiteral("UNIDADE")),
                           c.texto(QStringLiteral("HASH")), c.valor(QStringLiteral("N_DECIMAL")),
                           c.valor(QStringLiteral("PRECO_NDECIMAL"))});
    }
    for (const Linha& l : linhas) {
        const Currency valor = valorLinha(l.qtd, l.preco);
        // Discount, surcharge and freight of the line are kept: 12 x 8.00 is 96.00, and with 1.00
        // off and 5.00 freight the total is 100.00.
        const Currency total = valor - l.desconto + l.acrescimo + l.frete;
        // The price is part of the digest, so it is calculated again, but only for a line that had
        // one. The description and unit are those stored on the line, not the product's current
        // ones.
        const QString hash = l.hash.isEmpty() ? QString()
                                              : digesto(produto, l.descricao, l.qtd, l.unidade, l.preco, mesa,
                                                        l.nDecimal, l.precoNDecimal);
        m_conexao.executar(
            QStringLiteral("UPDATE VENDAS_DETALHE SET PRECO = :P, VALOR_ITEM = :V, TOTAL = :T, "
                           "HASH = :H WHERE CODIGO = :C"),
            {{QStringLiteral(":P"), l.preco.toString(2)},
             {QStringLiteral(":V"), valor.toString(2)},
             {QStringLiteral(":T"), total.toString(2)},
             {QStringLiteral(":H"), hash.isEmpty() ? QVariant() : QVariant(hash)},
             {QStringLiteral(":C"), l.codigo}});
    }
}

// Records what the kit consisted of when it was sold, so a later change to its composition does
// not alter this sale. No stock moves here; the callers do that through AtualizaComposicao.
void ItensVenda::InsereComposicao(int linha, int produto, Quantidade q) {
    // Read to the end first, so no query is open while keys are taken and rows are written.
    QList<std::pair<int, Quantidade>> componentes;
    {
        Consulta c(m_conexao, QStringLiteral("SELECT ID_PRODUTO, QUANTIDADE FROM PRODUTO_COMPOSICAO WHERE "
                                             "FK_PRODUTO = :PRODUTO ORDER BY ID_PRODUTO"));
        c.bind(QStringLiteral(":PRODUTO"), produto).executar();
        while (c.proximo())
            componentes.append({static_cast<int>(c.inteiro(QStringLiteral("ID_PRODUTO"))),
                                catalogo::quantidadeDe(c.valor(QStringLiteral("QUANTIDADE")))});
    }
    // The quantity stored is that of the whole line: 3 kits with 2 units each are recorded as
    // 6.000.
    for (const auto& [componente, quantidade] : componentes)
        m_conexao.executar(
            QStringLiteral("INSERT INTO VENDAS_COMPOSICAO (CODIGO, FK_VENDA_DETALHE, ID_PRODUTO, QTD, "
                           "QTD_DEVOLVIDA) VALUES (:C, :L, :P, :Q, 0)"),
            {{QStringLiteral(":C"),
              static_cast<int>(proximaChaveEmBloco(m_conexao, QStringLiteral("VENDAS_COMPOSICAO"),
                                                   QStringLiteral("CODIGO")))},
             {QStringLiteral(":L"), linha},
             {QStringLiteral(":P"), componente},
             {QStringLiteral(":Q"),
              ortaga::produto<Quantidade>(q, quantidade, Rounding::HalfAwayFromZero).toString(3)}});
}

Currency ItensVenda::precoGrade(int grade) {
    Consulta c(m_conexao, QStringLiteral("SELECT PRECO FROM PRODUTO_GRADE WHERE CODIGO = :CODIGO"));
    c.bind(QStringLiteral(":CODIGO"), grade).executar();
    // An unknown grade gives a price of zero.
    return c.proximo() ? c.moeda(QStringLiteral("PRECO")) : Currency();
}

// Finds a serial that is still free and returns its key, without marking it. The marking is done
// by InsereItem, which tests again because another terminal may sell the serial in between.
int ItensVenda::BaixaSerial(int produto, const QString& serie) {
    Consulta c(m_conexao, QStringLiteral("SELECT CODIGO, SITUACAO, DATA_BAIXA FROM PRODUTO_SERIAL WHERE "
                                         "ID_PRODUTO = :ID AND NUMERO_SERIE = :SERIE"));
    c.bind(QStringLiteral(":ID"), produto).bind(QStringLiteral(":SERIE"), serie).executar();
    if (!c.proximo())
        throw RecusaItem(QStringLiteral("Serial não foi encontrado!"), RecusaItem::Tipo::Erro, false);
    // A serial counts as sold as soon as either field is filled, the same condition that the
    // update in InsereItem uses.
    if (!c.nulo(QStringLiteral("SITUACAO")) || !c.nulo(QStringLiteral("DATA_BAIXA")))
        throw RecusaItem(QStringLiteral("Serial já vendido!"), RecusaItem::Tipo::Erro, false);
    return static_cast<int>(c.inteiro(QStringLiteral("CODIGO")));
}

// Deletes a line and takes back what it did: stock, grade, components and serial. A line that no
// longer exists is passed over without an error.
void ItensVenda::excluirItem(int linha, EtapaVenda etapa) {
    // Read again on each run: a rerun after another computer's stock change starts from fresh data.
    emTransacao(m_conexao, [&] {
        // The sale is locked before the line is read. For a line that is gone vendaDaLinha gives
        // 0, which locks nothing, and the read below then ends the work.
        exigirVendaAberta(m_conexao, vendaDaLinha(m_conexao, linha));
        Consulta c(m_conexao,
                   QStringLiteral("SELECT VD.FKVENDA, VD.ID_PRODUTO, VD.QTD, VD.FK_GRADE, VD.OS, "
                                  "VD.ID_SERIAL, PRO.COMPOSICAO FROM VENDAS_DETALHE VD LEFT JOIN PRODUTO "
                                  "PRO ON PRO.CODIGO = VD.ID_PRODUTO WHERE VD.CODIGO = :C"));
        c.bind(QStringLiteral(":C"), linha).executar();
        if (!c.proximo())
            return;
        const int venda = static_cast<int>(c.inteiro(QStringLiteral("FKVENDA")));
        const int produto = static_cast<int>(c.inteiro(QStringLiteral("ID_PRODUTO")));
        const Quantidade qtd = catalogo::quantidadeDe(c.valor(QStringLiteral("QTD")));
        const int grade = static_cast<int>(c.inteiro(QStringLiteral("FK_GRADE")));
        const int serial = static_cast<int>(c.inteiro(QStringLiteral("ID_SERIAL")));
        const bool os = c.texto(QStringLiteral("OS")) == QLatin1String("S");
        const bool kit = c.texto(QStringLiteral("COMPOSICAO")) == QLatin1String("S");

        // A line from a service order did not take stock when it was inserted, so nothing is
        // brought back for it.
        if (!os && etapa != EtapaVenda::Pagamento) {
            catalogo::TDMEstoque estoque(m_conexao, m_sessao);
            if (!kit)
                estoque.AtualizaEstoque(produto, qtd, {}, QStringLiteral("E"), QStringLiteral("R"));
            if (grade > 0)
                estoque.AtualizaGrade(produto, grade, qtd, QStringLiteral("E"), {});
            // Runs before the deletes below, while the line and its recorded components can still
            // be read.
            if (kit)
                devolverComponentes(m_conexao, estoque, linha, produto, qtd);
        }
        // Its recorded components go with it.
        m_conexao.executar(QStringLiteral("DELETE FROM VENDAS_COMPOSICAO WHERE FK_VENDA_DETALHE = :C"),
                           {{QStringLiteral(":C"), linha}});
        m_conexao.executar(QStringLiteral("DELETE FROM VENDAS_DETALHE WHERE CODIGO = :C"),
                           {{QStringLiteral(":C"), linha}});
        // Both fields must be null again for BaixaSerial and InsereItem to accept the serial for
        // another sale.
        if (serial > 0)
            m_conexao.executar(QStringLiteral("UPDATE PRODUTO_SERIAL SET DOC_SAIDA = NULL, SITUACAO = NULL, "
                                              "DATA_BAIXA = NULL WHERE CODIGO = :C"),
                               {{QStringLiteral(":C"), serial}});
        // Summed last, when the line is no longer in the table.
        Vendas(m_conexao).CalculaTotalVenda(venda);
    });
}

// Removes one line per call, the one with the lowest item number among those with this barcode. It
// returns false when the sale has none.
bool ItensVenda::excluirPorCodBarra(int venda, const QString& codBarra, EtapaVenda etapa) {
    Consulta c(m_conexao, QStringLiteral("SELECT FIRST 1 CODIGO FROM VENDAS_DETALHE WHERE FKVENDA = :V AND "
                                         "COD_BARRA = :B ORDER BY ITEM, CODIGO"));
    c.bind(QStringLiteral(":V"), venda).bind(QStringLiteral(":B"), codBarra).executar();
    if (!c.proximo())
        return false;
    excluirItem(static_cast<int>(c.inteiro(QStringLiteral("CODIGO"))), etapa);
    return true;
}

// Marks the line as cancelled and keeps it, with its number, in the sale. Unlike excluirItem it
// moves no stock and leaves the serial as it is.
void ItensVenda::cancelarItem(int linha) {
    emTransacao(m_conexao, [&] {
        Consulta c(m_conexao, QStringLiteral("SELECT FKVENDA FROM VENDAS_DETALHE WHERE CODIGO = :C"));
        c.bind(QStringLiteral(":C"), linha).executar();
        if (!c.proximo())
            return;
        // The sale is locked before the line is changed, so a sale that is no longer open refuses
        // the cancellation and the line stays as it was.
        exigirVendaAberta(m_conexao, static_cast<int>(c.inteiro(QStringLiteral("FKVENDA"))));
        m_conexao.executar(QStringLiteral("UPDATE VENDAS_DETALHE SET CANCELADO = 'S' WHERE CODIGO = :C"),
                           {{QStringLiteral(":C"), linha}});
        Vendas(m_conexao).CalculaTotalVenda(static_cast<int>(c.inteiro(QStringLiteral("FKVENDA"))));
    });
}

// Adds up VALOR_ITEM, the value of quantity times price, so discounts, surcharges and freight of
// the lines are not in the sum.
Currency ItensVenda::somaItens(int venda, bool comCancelados) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT SUM(VALOR_ITEM) FROM VENDAS_DETALHE WHERE FKVENDA = :V") +
                   (comCancelados ? QString() : QStringLiteral(" AND COALESCE(CANCELADO, 'N') = 'N'")));
    c.bind(QStringLiteral(":V"), venda).executar();
    // SUM returns one row even for a sale without lines, and its value is then null.
    return c.proximo() ? paraMoeda(c.valor(0)) : Currency();
}

} // namespace ortaga::pos
