/*
 * Keeps a product as a row of column names and values, and puts typed reads and writes over it
 * through one table that ties each field to its column and kind. A record starts either from a
 * stored row (daLinha) or from the company's defaults (criar), and is then changed through the
 * setters. Before storing, violacao gives the first broken rule, prepararGravacao fills in and
 * corrects columns, and atualizarDigestos computes the two digests from the result, so it has to
 * come last. The pricing functions at the end work on raw integers and return amounts rounded to
 * whole cents.
 */
#include "Produto.h"

#include "CatalogoInterno.h"
#include "Conexao.h"
#include "DigestoRegistro.h"

#include <QDateTime>

#include <iterator>

namespace ortaga::catalogo {

// The exact texts violacao accepts in TIPO. The blank at the end of "01-MATÉRIA PRIMA " is part of
// the value: without it the comparison there would fail, which is why daLinha puts it back on rows
// that come without it.
const QStringList TiposItem = {
    QStringLiteral("00-MERCADORIA PARA REVENDA"),
    QStringLiteral("01-MATÉRIA PRIMA "),
    QStringLiteral("02-EMBALAGEM"),
    QStringLiteral("03-PRODUTO EM PROCESSO"),
    QStringLiteral("04-PRODUTO ACABADO"),
    QStringLiteral("05-SUBPRODUTO"),
    QStringLiteral("06-PRODUTO INTERMEDIÁRIO"),
    QStringLiteral("07-MATERIAL DE USO/CONSUMO"),
    QStringLiteral("08-ATIVO IMOBILIZADO"),
    QStringLiteral("09-SERVIÇOS"),
    QStringLiteral("10-OUTROS INSUMOS"),
    QStringLiteral("99-OUTROS"),
};

// Null and text that doesn't parse both become zero, so a caller that must tell "no value" from
// zero has to test for null first, as Produto::quantidade does.
Quantidade quantidadeDe(const QVariant& valor) {
    return valor.isNull() ? Quantidade() : Quantidade::parse(valor.toString()).value_or(Quantidade());
}

// Only a capital "S", with or without blanks around it, counts as set; null, "N" and a small "s"
// all read as false.
bool marcado(const QVariant& flag) {
    return flag.toString().trimmed() == QLatin1String("S");
}

namespace {

// Columns criar starts at "N". The strings are the column keys themselves, so their spelling must
// match the one used elsewhere, as "RESTAUTANTE" does in Campos.
const char* const FlagsNao[] = {"COMBUSTIVEL",   "PRODUTO_PESADO", "FABRICADO",      "CHATBOOT",
                                "PAGA_COMISSAO", "SERVICO",        "PRECO_VARIAVEL", "COMPOSICAO",
                                "RESTAUTANTE",   "SERIAL",         "GRADE",          "FRACIONADO",
                                "ECOMPLEMENTO"};
// Columns criar starts at 0 instead of leaving them null.
const char* const Zerados[] = {"PR_VENDA",
                               "PR_CUSTO",
                               "QTD_ATUAL",
                               "QTD_ATACADO",
                               "PESO_L",
                               "PESO_B",
                               "ICMS_DIFERIDO",
                               "E_MEDIO",
                               "PR_CUSTO_ANTERIOR",
                               "PR_VENDA_ANTERIOR",
                               "QTD_FISCAL",
                               "PRECO_ATACADO",
                               "MVA_NORMAL",
                               "COMISSAO",
                               "DESCONTO",
                               "ULT_COMPRA",
                               "ULT_COMPRA_ANTERIOR",
                               "ORIGEM",
                               "DIAS_VALIDADE"};

QVariant ouZero(const QVariant& v) {
    return v.isNull() ? QVariant(0) : v;
}

// n / d rounded half away from zero (d > 0).
qint64 dividirArredondando(__int128 n, __int128 d) {
    // The sign is taken off first because C++ division truncates toward zero and gives the
    // remainder the dividend's sign, which would defeat the half test below. With n = -25 and d =
    // 10: 25 / 10 is 2, remainder 5, 5 * 2 >= 10 makes it 3, and the result is -3.
    const bool negativo = n < 0;
    if (negativo)
        n = -n;
    __int128 q = n / d;
    if ((n % d) * 2 >= d)
        ++q;
    // The quotient must fit 64 bits; only the intermediate product needs the wider type.
    return static_cast<qint64>(negativo ? -q : q);
}

} // namespace

namespace {

// The one map from the record's fields to the row's columns.
struct DefinicaoCampo {
    CampoProduto campo;
    const char* coluna;
    TipoCampo tipo;
};
using C = CampoProduto;
using T = TipoCampo;
// The rows must stand in the order of CampoProduto, since definicao uses the enumerator's value as
// the index. A new field needs its enumerator and its row at the same position.
const DefinicaoCampo Campos[] = {
    {C::codigo, "CODIGO", T::Inteiro},
    {C::login, "LOGIN", T::Texto},
    {C::dtCadastro, "DT_CADASTRO", T::Data},
    {C::dtAlterado, "DT_ALTERADO", T::Data},
    {C::descricao, "DESCRICAO", T::Texto},
    {C::codBarra, "CODBARRA", T::Texto},
    {C::prefixoBalanca, "PREFIXO_BALANCA", T::Texto},
    {C::referencia, "REFERENCIA", T::Texto},
    {C::tipo, "TIPO", T::Texto},
    {C::localizacao, "LOCALIZACAO", T::Texto},
    {C::complemento, "COMPLEMENTO", T::Texto},
    {C::unidade, "UNIDADE", T::Texto},
    {C::marca, "FK_MARCA", T::Inteiro},
    {C::grupo, "GRUPO", T::Inteiro},
    {C::prCusto, "PR_CUSTO", T::Moeda},
    {C::percCusto, "PERC_CUSTO", T::Moeda},
    {C::prCusto2, "PR_CUSTO2", T::Moeda},
    {C::margem, "MARGEM", T::Moeda},
    {C::prVenda, "PR_VENDA", T::Moeda},
    {C::qtdAtacado, "QTD_ATACADO", T::Qtde},
    {C::precoAtacado, "PRECO_ATACADO", T::Moeda},
    {C::qtdMin, "QTD_MIN", T::Qtde},
    {C::qtdAtual, "QTD_ATUAL", T::Qtde},
    {C::dataValidade, "DATA_VALIDADE", T::Data},
    {C::desconto, "DESCONTO", T::Moeda},
    {C::pesoB, "PESO_B", T::Qtde},
    {C::pesoL, "PESO_L", T::Qtde},
    {C::diasValidade, "DIAS_VALIDADE", T::Inteiro},
    {C::ncm, "NCM", T::Texto},
    {C::cest, "CEST", T::Texto},
    {C::iat, "IAT", T::Texto},
    {C::ippt, "IPPT", T::Texto},
    {C::produtoPesado, "PRODUTO_PESADO", T::Flag},
    {C::combustivel, "COMBUSTIVEL", T::Flag},
    {C::composicao, "COMPOSICAO", T::Flag},
    {C::efiscal, "EFISCAL", T::Flag},
    {C::ativo, "ATIVO", T::Flag},
    {C::fabricado, "FABRICADO", T::Flag},
    {C::fracionado, "FRACIONADO", T::Flag},
    {C::grade, "GRADE", T::Flag},
    {C::serial, "SERIAL", T::Flag},
    {C::restaurante, "RESTAUTANTE", T::Flag},
    {C::servico, "SERVICO", T::Flag},
    {C::origem, "ORIGEM", T::Inteiro},
    {C::situacaoTributaria, "SITUACAO_TRIBUTARIA", T::Texto},
    {C::cfop, "CFOP", T::Texto},
    {C::cstIcms, "CSTICMS", T::Texto},
    {C::csosn, "CSOSN", T::Texto},
    {C::aliqIcm, "ALIQ_ICM", T::Moeda},
    // A code as typed: leading zeros count in the save's checks.
    {C::cfopExterno, "CFOP_EXTERNO", T::Texto},
    {C::cstExterno, "CST_EXTERNO", T::Texto},
    {C::csosnExterno, "CSOSN_EXTERNO", T::Texto},
    {C::aliqIcmsExterno, "ALIQ_ICMS_EXTERNO", T::Moeda},
    {C::codBeneficio, "COD_BENEFICIO", T::Texto},
    {C::motivoDesoneracao, "MOTIVO_DESONERACAO", T::Inteiro},
    {C::fcp, "FCP", T::Moeda},
    {C::reducaoBase, "REDUCAO_BASE", T::Moeda},
    {C::mvaNormal, "MVA_NORMAL", T::Moeda},
    {C::mva, "MVA", T::Moeda},
    {C::icmsDiferido, "ICMS_DIFERIDO", T::Moeda},
    {C::tributacaoMonofasica, "TRIBUTACAO_MONOFASICA", T::Flag},
    {C::cstIpi, "CSTIPI", T::Texto},
    {C::aliqIpi, "ALIQ_IPI", T::Moeda},
    {C::cste, "CSTE", T::Texto},
    {C::csts, "CSTS", T::Texto},
    {C::aliqPis, "ALIQ_PIS", T::Moeda},
    {C::aliqCof, "ALIQ_COF", T::Moeda},
    {C::aliqCbs, "ALIQ_CBS", T::Moeda},
    {C::aliqIbs, "ALIQ_IBS", T::Moeda},
    {C::aliqIs, "ALIQ_IS", T::Moeda},
    {C::cstCbs, "CST_CBS", T::Texto},
    {C::cstIbs, "CST_IBS", T::Texto},
    {C::cstIs, "CST_IS", T::Texto},
    {C::cTrib, "CTRIB", T::Texto},
    {C::inicioPromocao, "INICIO_PROMOCAO", T::Data},
    {C::fimPromocao, "FIM_PROMOCAO", T::Data},
    {C::precoPromoVarejo, "PRECO_PROMO_VAREJO", T::Moeda},
    {C::precoPromoAtacado, "PRECO_PROMO_ATACADO", T::Moeda},
    {C::foto, "FOTO", T::Bytes},
    {C::qtdSabores, "QTD_SABORES", T::Inteiro},
    {C::tipoAlimento, "TIPO_ALIMENTO", T::Texto},
    {C::anp, "ANP", T::Texto},
    {C::glp, "GLP", T::Moeda},
    {C::gnn, "GNN", T::Moeda},
    {C::gni, "GNI", T::Moeda},
    {C::pesoLiq, "PESO_LIQ", T::Moeda},
    {C::adRemIcmsRet, "ADREMICMSRET", T::Moeda},
};
// Compares only the number of rows, and relies on adRemIcmsRet being the last enumerator. Two
// swapped rows still compile; the assertion in definicao is what notices them.
static_assert(std::size(Campos) == static_cast<size_t>(CampoProduto::adRemIcmsRet) + 1,
              "every field has its column");

// Constant-time lookup by position. The order check is a Q_ASSERT, so it works in debug builds
// only; a release build would silently use the wrong column.
const DefinicaoCampo& definicao(CampoProduto campo) {
    const DefinicaoCampo& d = Campos[static_cast<size_t>(campo)];
    Q_ASSERT(d.campo == campo);
    return d;
}

// Every typed accessor gets its column here, so reading a Moeda field through texto(), for
// example, stops a debug build with the column's name.
QString colunaDe(CampoProduto campo, TipoCampo tipo) {
    const DefinicaoCampo& d = definicao(campo);
    Q_ASSERT_X(d.tipo == tipo, d.coluna, "field read or written as another kind");
    // Without assertions the parameter has no other use, and the compiler would warn about it.
    Q_UNUSED(tipo);
    return QString::fromLatin1(d.coluna);
}

} // namespace

TipoCampo Produto::tipo(CampoProduto campo) {
    return definicao(campo).tipo;
}

// Ignores case. Columns the record uses without a field of their own, such as EMPRESA, DATA_PRECO
// or HASH, give nullopt.
std::optional<CampoProduto> Produto::campoDaColuna(const QString& coluna) {
    for (const DefinicaoCampo& d : Campos)
        if (coluna.compare(QLatin1String(d.coluna), Qt::CaseInsensitive) == 0)
            return d.campo;
    return std::nullopt;
}

QString Produto::texto(CampoProduto campo) const {
    const QVariant v = valor(colunaDe(campo, TipoCampo::Texto));
    return v.isNull() ? QString() : v.toString();
}

// A null string clears the column to NULL, while an empty but non-null one is stored as empty
// text; texto() keeps that difference when reading back.
void Produto::definirTexto(CampoProduto campo, const QString& v) {
    definir(colunaDe(campo, TipoCampo::Texto), v.isNull() ? QVariant() : QVariant(v));
}

// Converts through text, so " 12 " gives 12. For a null column `ok` stays false, and text that is
// no whole number, such as "12.5", also ends as nullopt, never as 0.
std::optional<int> Produto::inteiro(CampoProduto campo) const {
    const QVariant v = valor(colunaDe(campo, TipoCampo::Inteiro));
    bool ok = false;
    const int n = v.isNull() ? 0 : v.toString().trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

void Produto::definirInteiro(CampoProduto campo, std::optional<int> v) {
    definir(colunaDe(campo, TipoCampo::Inteiro), v ? QVariant(*v) : QVariant());
}

std::optional<Currency> Produto::moeda(CampoProduto campo) const {
    const QString coluna = colunaDe(campo, TipoCampo::Moeda);
    // Tested here because numero() returns a plain Currency, which has no way to say "no value".
    if (valor(coluna).isNull())
        return std::nullopt;
    return numero(coluna);
}

void Produto::definirMoeda(CampoProduto campo, std::optional<Currency> v) {
    const QString coluna = colunaDe(campo, TipoCampo::Moeda);
    if (v)
        definir(coluna, *v);
    else
        definir(coluna, QVariant());
}

// Only a null column gives nullopt; a value that can't be parsed comes back as zero through
// quantidadeDe.
std::optional<Quantidade> Produto::quantidade(CampoProduto campo) const {
    const QVariant v = valor(colunaDe(campo, TipoCampo::Qtde));
    if (v.isNull())
        return std::nullopt;
    return quantidadeDe(v);
}

void Produto::definirQuantidade(CampoProduto campo, std::optional<Quantidade> v) {
    const QString coluna = colunaDe(campo, TipoCampo::Qtde);
    if (v)
        definir(coluna, *v);
    else
        definir(coluna, QVariant());
}

QDate Produto::data(CampoProduto campo) const {
    return dataDe(valor(colunaDe(campo, TipoCampo::Data)));
}

// An invalid date is the way to clear the column.
void Produto::definirData(CampoProduto campo, const QDate& v) {
    definir(colunaDe(campo, TipoCampo::Data), v.isValid() ? QVariant(v) : QVariant());
}

bool Produto::flag(CampoProduto campo) const {
    return marcado(valor(colunaDe(campo, TipoCampo::Flag)));
}

// Writes "N" for false, never NULL, so a flag once set this way always has an explicit value.
void Produto::definirFlag(CampoProduto campo, bool v) {
    definir(colunaDe(campo, TipoCampo::Flag), v ? QStringLiteral("S") : QStringLiteral("N"));
}

QByteArray Produto::foto() const {
    return valor(colunaDe(CampoProduto::foto, TipoCampo::Bytes)).toByteArray();
}

// An empty array is stored as NULL, so "no photo" has a single form in the row.
void Produto::definirFoto(const QByteArray& v) {
    definir(colunaDe(CampoProduto::foto, TipoCampo::Bytes), v.isEmpty() ? QVariant() : QVariant(v));
}

// Restores the list's own text when TIPO arrives without its outer blanks: "01-MATÉRIA PRIMA"
// becomes "01-MATÉRIA PRIMA ". A text already equal to an entry, or matching none, is left as it
// is, and violacao judges it later.
Produto Produto::daLinha(QVariantMap colunas) {
    const QString tipo = QStringLiteral("TIPO");
    if (const auto it = colunas.find(tipo); it != colunas.end() && !it->isNull())
        for (const QString& t : TiposItem)
            if (t != it->toString() && t.trimmed() == it->toString()) {
                *it = t;
                break;
            }
    return Produto(std::move(colunas));
}

// The result isn't ready to store: GRUPO, among others, is left unset, and violacao refuses the
// product until it is filled in.
Produto Produto::criar(int codigo, const EmpresaProduto& empresa, const QDate& hoje) {
    Produto p;
    p.definir(QStringLiteral("CODIGO"), codigo);
    p.definir(QStringLiteral("EMPRESA"), empresa.codigo);
    p.definir(QStringLiteral("UNIDADE"), QStringLiteral("UN"));
    p.definir(QStringLiteral("ATIVO"), QStringLiteral("S"));
    p.definir(QStringLiteral("EFISCAL"), QStringLiteral("S"));
    for (const char* c : FlagsNao)
        p.definir(QString::fromLatin1(c), QStringLiteral("N"));
    for (const char* c : Zerados)
        p.definir(QString::fromLatin1(c), 0);
    // A kit may not have a minimum stock, so a caller that turns a new product into one must also
    // bring this back to 0 or violacao refuses it.
    p.definir(QStringLiteral("QTD_MIN"), 1);
    // Eight characters, so the default passes violacao's length check.
    p.definir(QStringLiteral("NCM"), QStringLiteral("00000000"));
    p.definir(QStringLiteral("MARGEM"), ouZero(empresa.lucroPadrao));
    p.definir(QStringLiteral("CFOP"), empresa.cfop);
    p.definir(QStringLiteral("CSOSN"), empresa.csosn);
    p.definir(QStringLiteral("CSTICMS"), empresa.cstIcms);
    p.definir(QStringLiteral("ALIQ_ICM"), ouZero(empresa.aliqIcms));
    p.definir(QStringLiteral("CFOP_EXTERNO"), empresa.cfopExterno);
    p.definir(QStringLiteral("CSOSN_EXTERNO"), empresa.csosnExterno);
    p.definir(QStringLiteral("CST_EXTERNO"), empresa.cstExterno);
    // Unlike ALIQ_ICM, this rate and ALIQ_IPI below are copied without ouZero, so a rate missing
    // in the company stays NULL in the product.
    p.definir(QStringLiteral("ALIQ_ICMS_EXTERNO"), empresa.aliqIcmsExterno);
    p.definir(QStringLiteral("CSTE"), empresa.cstEntrada);
    p.definir(QStringLiteral("CSTS"), empresa.cstSaida);
    p.definir(QStringLiteral("CSTIPI"), empresa.cstIpi);
    p.definir(QStringLiteral("ALIQ_PIS"), ouZero(empresa.aliqPis));
    p.definir(QStringLiteral("ALIQ_COF"), ouZero(empresa.aliqCof));
    p.definir(QStringLiteral("ALIQ_IPI"), empresa.aliqIpi);
    p.definir(QStringLiteral("DATA_PRECO"), hoje);
    p.definir(QStringLiteral("DT_CADASTRO"), hoje);
    p.definir(QStringLiteral("TIPO"), TipoPadrao);
    p.definir(QStringLiteral("PRECO_NDECIMAL"), 2);
    // For any other state IAT and IPPT stay unset. Both are part of hash(), so changing these
    // defaults changes the digest of new products.
    if (empresa.uf == QLatin1String("SC")) {
        p.definir(QStringLiteral("IAT"), QStringLiteral("A"));
        p.definir(QStringLiteral("IPPT"), QStringLiteral("T"));
    }
    return p;
}

Currency Produto::numero(const QString& coluna) const {
    return paraMoeda(valor(coluna));
}

// Changes nothing and returns the message of the first rule broken, or an empty string when all
// hold; the order of the checks therefore decides which message the user sees.
QString Produto::violacao() const {
    // The margin must be from 0 up to, but not including, 100: precoPelaMargem divides by 100
    // minus the margin.
    const Currency margem = numero(QStringLiteral("MARGEM"));
    if (margem >= Currency::fromInt(100))
        return u("Margem de lucro deve ser inferior a 100!");
    if (margem < Currency())
        return u("Margem de lucro não deve ser negativa!");
    const QDate inicio = dataDe(valor(QStringLiteral("INICIO_PROMOCAO")));
    const QDate fim = dataDe(valor(QStringLiteral("FIM_PROMOCAO")));
    // A promotion of a single day passes, as does a period with one end missing; the missing end
    // is refused further down, once a promotional price is set.
    if (inicio.isValid() && fim.isValid() && fim < inicio)
        return u("Data de início da promoção não pode ser maior que a data do fim!");
    if (descricao().trimmed().isEmpty())
        return u("Digite a descrição!");
    if (precoVenda().isZero())
        return u("Digite o preço venda!");
    if (unidade().trimmed().isEmpty())
        return u("Digite a Unidade!");
    if (valor(QStringLiteral("GRUPO")).isNull())
        return u("Selecione o Grupo!");
    const Currency zero;
    if ((numero(QStringLiteral("PRECO_ATACADO")) > zero ||
         numero(QStringLiteral("PRECO_PROMO_ATACADO")) > zero) &&
        numero(QStringLiteral("QTD_ATACADO")).isZero())
        return u("Digite a qtd. atacado!");
    if ((numero(QStringLiteral("PRECO_PROMO_VAREJO")) > zero ||
         numero(QStringLiteral("PRECO_PROMO_ATACADO")) > zero) &&
        (!inicio.isValid() || !fim.isValid()))
        return u("Digite a data início e data fim de promoção!");
    if (!TiposItem.contains(texto(QStringLiteral("TIPO"))))
        return u("Tipo do item inválido!");
    // A kit must be sold as "UN" and hold no stock of its own, and is excused from the NCM and
    // CFOP checks, which only other products go through.
    if (kit()) {
        if (unidade() != QLatin1String("UN"))
            return u("Unidade inválida para produto Combo/Kit!");
        if (fabricado())
            return u("Produto Combo/Kit não pode ser fabricado!");
        if (quantidadeDe(valor(QStringLiteral("QTD_MIN"))) > Quantidade())
            return u("Produto com composição não controla quantidade de estoque mínimo!");
        if (estoque() > Quantidade())
            return u("Produto com composição não controla quantidade em estoque!");
    } else {
        if (texto(QStringLiteral("NCM")).size() != 8)
            return u("NCM inválido!");
        if (texto(QStringLiteral("CFOP")).size() != 4)
            return u("CFOP inválido!");
    }
    const QString cest = texto(QStringLiteral("CEST"));
    // A blank CEST is accepted. Otherwise the untrimmed text is measured, so blanks around a code
    // count toward the 7.
    if (!cest.trimmed().isEmpty() && cest.size() != 7)
        return u("CEST inválido!");
    // As a kit must have the unit "UN" and a fractional product must not, no product can be both.
    if (flag(QStringLiteral("FRACIONADO"))) {
        if (unidade() == QLatin1String("UN"))
            return u("Produto fracionado não pode ser vendido unitário!");
        if (flag(QStringLiteral("PRODUTO_PESADO")))
            return u("Produto fracionado não pode ser pesável!");
    }
    return {};
}

// `precoAnterior` is the sale price before the edit and is ignored when `novo` is true. Columns
// the digests cover may change here, PR_VENDA among them, so atualizarDigestos belongs after this
// call.
void Produto::prepararGravacao(const QDate& hoje, bool novo, const QVariant& precoAnterior) {
    if (texto(QStringLiteral("CODBARRA")).trimmed().isEmpty())
        definir(QStringLiteral("CODBARRA"), SemGtin);
    // Falls back to the product's own code, which must therefore be set before this call.
    if (vazio(valor(QStringLiteral("REFERENCIA"))))
        definir(QStringLiteral("REFERENCIA"), QString::number(codigo()));
    // toInt() gives 0 for null and unreadable values as well, so these too become 2 decimals.
    if (valor(QStringLiteral("PRECO_NDECIMAL")).toInt() == 0)
        definir(QStringLiteral("PRECO_NDECIMAL"), 2);
    for (const char* c : {"PR_CUSTO", "PR_CUSTO2", "PR_VENDA"}) {
        const QString coluna = QString::fromLatin1(c);
        // A null price stays null; only a negative one is replaced by 0.
        if (!valor(coluna).isNull() && numero(coluna) < Currency())
            definir(coluna, 0);
    }
    for (const char* c : {"MARGEM", "ALIQ_IS"})
        if (valor(QString::fromLatin1(c)).isNull())
            definir(QString::fromLatin1(c), 0);
    if (valor(QStringLiteral("FRACIONADO")).isNull())
        definir(QStringLiteral("FRACIONADO"), QStringLiteral("N"));
    // Comes after negative prices are zeroed, so the comparison is with the corrected price.
    // Saving a product with its price unchanged keeps the earlier DATA_PRECO.
    if (novo || paraMoeda(precoAnterior) != precoVenda())
        definir(QStringLiteral("DATA_PRECO"), hoje);
    // Taken once from the stock at creation; later saves leave it alone.
    if (novo)
        definir(QStringLiteral("ESTOQUE_INICIAL"), ouZero(valor(QStringLiteral("QTD_ATUAL"))));
}

// The order, trimming and number format of the fields are all part of the digest: altering any of
// them makes stored HASH values differ for unchanged products. Stock is not included, so a stock
// movement leaves this digest as it was.
QString Produto::hash() const {
    return digestoRegistro(
        {QString::number(codigo()), texto(QStringLiteral("CEST")), texto(QStringLiteral("NCM")),
         descricao().trimmed(), unidade().trimmed(), texto(QStringLiteral("IAT")),
         texto(QStringLiteral("IPPT")), texto(QStringLiteral("SITUACAO_TRIBUTARIA")),
         numeroDigesto(valor(QStringLiteral("ALIQ_ICM"))), numeroDigesto(valor(QStringLiteral("PR_VENDA")))});
}

// The stock counterpart of hash(): it takes in QTD_ATUAL and DT_ESTOQUE and leaves out the price,
// so a new price alone doesn't change it.
QString Produto::hashEst() const {
    return digestoRegistro({QString::number(codigo()), texto(QStringLiteral("CEST")),
                            texto(QStringLiteral("NCM")), descricao().trimmed(), unidade().trimmed(),
                            numeroDigesto(valor(QStringLiteral("QTD_ATUAL"))),
                            dataDigesto(dataDe(valor(QStringLiteral("DT_ESTOQUE"))))});
}

// Neither digest reads the other's column, so their order is free, but any later change to a
// column they cover makes them stale.
void Produto::atualizarDigestos() {
    definir(QStringLiteral("HASH"), hash());
    definir(QStringLiteral("HASH_EST"), hashEst());
}

Currency Produto::custoComPercentual(Currency precoCompra, Currency percentualCustos) {
    // compra x (1 + p / 100) in cents: compra.raw x (10^6 + p.raw) / 10^8
    const __int128 n = static_cast<__int128>(precoCompra.raw()) * (1000000 + percentualCustos.raw());
    // Raw values count ten-thousandths, so the quotient in cents is multiplied by 100 to become
    // raw again. For 0.10 plus 5%: 1000 x 1050000 / 10^8 = 10.5, rounded to 11 cents, raw 1100, or
    // 0.11.
    return Currency::fromRaw(dividirArredondando(n, 100000000) * 100);
}

// The margin is a share of the sale price, not a markup on cost: a cost of 60.00 at 40% gives
// 100.00, not 84.00.
Currency Produto::precoPelaMargem(Currency custo, Currency margem) {
    // Keeps the divisor below positive, as dividirArredondando requires; a margin of 100 or more
    // gives a price of zero.
    if (margem >= Currency::fromInt(100))
        return {};
    // custo x 100 / (100 - margem) in cents: custo.raw x 10^4 / (10^6 - margem.raw)
    const __int128 n = static_cast<__int128>(custo.raw()) * 10000;
    // Cost 10.00 at 30%: 100000 x 10^4 / 700000 = 1428.57, rounded to 1429 cents, or 14.29.
    return Currency::fromRaw(dividirArredondando(n, 1000000 - margem.raw()) * 100);
}

} // namespace ortaga::catalogo
