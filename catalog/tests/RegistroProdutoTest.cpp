/*
 * Stores a product with a known value in each field through CadastroProduto, reads it back from
 * the database, then edits it and reads it again. One table of cases drives both rounds: a variant
 * carries a value of the field's own type, and small helpers pick the matching getter or setter
 * from Produto::tipo. Values are compared as text, so that an empty number and a zero stay apart
 * both in the check and in the failure message. The fixture stores the company, groups, brand and
 * user first, because the cases and the save refer to their codes.
 */
#include "CadastroProduto.h"
#include "CatalogoTeste.h"

#include <QByteArray>

#include <set>
#include <variant>

using namespace ortaga;
using namespace ortaga::catalogo;

namespace ortaga::test {
namespace {

using Valor = std::variant<QString, std::optional<int>, std::optional<Currency>, std::optional<Quantidade>,
                           QDate, bool, QByteArray>;

// Produto::tipo decides which getter may be asked for the field, and the variant remembers that
// type for mostrar. The photo is read without a field argument, so this helper supports a single
// Bytes field. The return after the switch yields a null QString and is reached only for a type
// outside the listed ones.
Valor ler(const Produto& p, CampoProduto c) {
    switch (Produto::tipo(c)) {
    case TipoCampo::Texto:
        return p.texto(c);
    case TipoCampo::Inteiro:
        return p.inteiro(c);
    case TipoCampo::Moeda:
        return p.moeda(c);
    case TipoCampo::Qtde:
        return p.quantidade(c);
    case TipoCampo::Data:
        return p.data(c);
    case TipoCampo::Flag:
        return p.flag(c);
    case TipoCampo::Bytes:
        return p.foto();
    }
    return {};
}

// The mirror of ler. std::get throws std::bad_variant_access when a case holds another type than
// its field has, for instance a Currency in a field of type Qtde, so a wrong table entry fails the
// test instead of being converted.
void definir(Produto& p, CampoProduto c, const Valor& v) {
    switch (Produto::tipo(c)) {
    case TipoCampo::Texto:
        p.definirTexto(c, std::get<QString>(v));
        break;
    case TipoCampo::Inteiro:
        p.definirInteiro(c, std::get<std::optional<int>>(v));
        break;
    case TipoCampo::Moeda:
        p.definirMoeda(c, std::get<std::optional<Currency>>(v));
        break;
    case TipoCampo::Qtde:
        p.definirQuantidade(c, std::get<std::optional<Quantidade>>(v));
        break;
    case TipoCampo::Data:
        p.definirData(c, std::get<QDate>(v));
        break;
    case TipoCampo::Flag:
        p.definirFlag(c, std::get<bool>(v));
        break;
    case TipoCampo::Bytes:
        p.definirFoto(std::get<QByteArray>(v));
        break;
    }
}

// Turns a value into text that keeps differences a plain conversion would lose: an empty optional,
// an invalid date and a null string become "<null>", while a zero keeps its digits and an empty
// but non-null string stays blank. For the photo a null and an empty array both give "", so those
// two count as equal.
std::string mostrar(const Valor& v) {
    // std::visit needs a call that fits each alternative of Valor, so a type added to the variant
    // needs its own overload here.
    struct {
        QString operator()(const QString& s) { return s.isNull() ? QStringLiteral("<null>") : s; }
        QString operator()(const std::optional<int>& n) {
            return n ? QString::number(*n) : QStringLiteral("<null>");
        }
        QString operator()(const std::optional<Currency>& n) {
            return n ? n->toString(4) : QStringLiteral("<null>");
        }
        QString operator()(const std::optional<Quantidade>& n) {
            return n ? n->toString() : QStringLiteral("<null>");
        }
        QString operator()(const QDate& d) {
            return d.isValid() ? d.toString(Qt::ISODate) : QStringLiteral("<null>");
        }
        QString operator()(bool b) { return b ? QStringLiteral("S") : QStringLiteral("N"); }
        QString operator()(const QByteArray& b) { return QString::fromLatin1(b.toHex()); }
    } texto;
    return std::visit(texto, v).toStdString();
}

std::optional<Currency> m(const char* v) {
    return Currency::parse(QString::fromLatin1(v));
}
std::optional<Quantidade> qOpcional(const char* v) {
    return Quantidade::parse(QString::fromLatin1(v));
}
// Typed empties for the table. Valor has three optional alternatives, so std::nullopt would be
// ambiguous, and {} would pick the first alternative, a null QString, which definir then rejects
// for a number.
const std::optional<Currency> semValor;
const std::optional<Quantidade> semQuantidade;
const std::optional<int> semNumero;

class RegistroProdutoTest : public CatalogoTest {
protected:
    // Groups 1 and 2 and brand 7 are the codes used by the cases, and the login of user 1 is the
    // text expected back in C::login.
    void SetUp() override {
        CatalogoTest::SetUp();
        inserirEmpresa(1, "SP", "CRT, CFOP, LUCRO_PADRAO", "1, '5102', 30");
        exec("INSERT INTO GRUPO (EMPRESA, CODIGO, DESCRICAO, ATIVO) VALUES (1, 1, 'GERAL', 'S')");
        exec("INSERT INTO GRUPO (EMPRESA, CODIGO, DESCRICAO, ATIVO) VALUES (1, 2, 'BEBIDAS', 'S')");
        exec("INSERT INTO MARCA (CODIGO, DESCRICAO, ATIVO) VALUES (7, 'PILAO', 'S')");
        exec("INSERT INTO USUARIOS (CODIGO, LOGIN) VALUES (1, 'MARIA')");
        // Filled before CadastroProduto receives it, so the company and user are right whether the
        // constructor copies the session or keeps a reference to it.
        sessao.empresa = 1;
        sessao.usuario = 1;
        cadastro = std::make_unique<CadastroProduto>(conexao(), sessao);
    }
    // Declared before cadastro and therefore destroyed after it, since members are destroyed in
    // reverse order.
    Sessao sessao;
    std::unique_ptr<CadastroProduto> cadastro;
};

// Every field of the record written as a new product, then changed by an edit (many to empty), comes back
// from the database as it was set: texts with quotes and at their column's length, prices in the trillions
// (the database driver binds numbers through a double: 15 significant digits are kept exactly), zeros that
// are not empty, dates and numbers left empty.
TEST_F(RegistroProdutoTest, CadaCampoGravadoVoltaComoFoiDefinido) {
    using C = CampoProduto;
    // One hundred characters but two hundred bytes in UTF-8, so a limit counted in bytes would cut
    // it or refuse it.
    const QString longo = QString(100, QChar(u'Ç'));
    // The length is given because the data holds a zero byte: without the 7, the constructor would
    // stop there and keep only "BM".
    const QByteArray foto = QByteArray("BM\x00\x01'\"\xff", 7);
    struct Caso {
        CampoProduto campo;
        Valor novo;
        Valor editado;
    };
    // The value types must follow Produto::tipo: qtdMin takes a Quantidade, pesoLiq a Currency.
    // The edits cover both ways of having nothing in a number: qtdMin goes from 1.5 to 0,
    // qtdAtacado from 12.5 to empty, and each must come back as set. 9999999999999.99 has 13 + 2 =
    // 15 digits, the most that survive the double. composicao is false in both rounds.
    const Caso casos[] = {
        {C::descricao, QStringLiteral("CAFÉ D'OURO \"ESPECIAL\""),
         QStringLiteral("PÃO'; DROP TABLE PRODUTO;--")},
        {C::codBarra, QStringLiteral("7891000100103"), QStringLiteral("12345678")},
        {C::prefixoBalanca, QStringLiteral("2000012"), QString()},
        {C::referencia, QStringLiteral("REF'01"), QStringLiteral("R-2")},
        {C::tipo, TiposItem.at(1), TiposItem.at(11)}, // the first ends in a blank
        {C::localizacao, QStringLiteral("CORREDOR 3"), QString()},
        {C::complemento, longo, QString()},
        {C::unidade, QStringLiteral("KG"), QStringLiteral("UN")},
        {C::marca, std::optional(7), semNumero},
        {C::grupo, std::optional(1), std::optional(2)},
        {C::dtCadastro, QDate(2020, 2, 29), QDate(2021, 12, 31)},
        {C::prCusto, m("1234.56"), m("9999999999999.99")},
        {C::percCusto, m("12.5"), semValor},
        {C::prCusto2, m("1388.88"), m("0")},
        {C::margem, m("35.1234"), m("0")},
        {C::prVenda, m("9999999999999.99"), m("0.01")},
        {C::qtdAtacado, qOpcional("12.5"), semQuantidade},
        {C::precoAtacado, m("9.99"), semValor},
        {C::qtdMin, qOpcional("1.5"), qOpcional("0")},
        {C::dataValidade, QDate(2027, 2, 28), QDate()},
        {C::desconto, m("10"), semValor},
        {C::pesoB, qOpcional("0.525"), semQuantidade},
        {C::pesoL, qOpcional("0.5"), qOpcional("0")},
        {C::diasValidade, std::optional(30), semNumero},
        {C::ncm, QStringLiteral("09012100"), QStringLiteral("22021000")},
        {C::cest, QStringLiteral("0300700"), QString()},
        {C::iat, QStringLiteral("A"), QStringLiteral("T")},
        {C::ippt, QStringLiteral("T"), QStringLiteral("P")},
        {C::produtoPesado, false, true},
        {C::combustivel, true, false},
        {C::composicao, false, false},
        {C::efiscal, true, false},
        {C::ativo, true, false},
        {C::fabricado, true, false},
        {C::fracionado, true, false},
        {C::grade, true, false},
        {C::serial, false, true},
        {C::restaurante, true, false},
        {C::servico, true, false},
        {C::origem, std::optional(0), std::optional(8)},
        {C::situacaoTributaria, QStringLiteral("F"), QStringLiteral("T")},
        {C::cfop, QStringLiteral("5405"), QStringLiteral("5102")},
        {C::cstIcms, QStringLiteral("060"), QString()},
        {C::csosn, QStringLiteral("500"), QStringLiteral("102")},
        {C::aliqIcm, m("18"), m("0")},
        {C::cfopExterno, QStringLiteral("6102"), QString()},
        {C::cstExterno, QStringLiteral("60"), QString()},
        {C::csosnExterno, QStringLiteral("500"), QString()},
        {C::aliqIcmsExterno, m("12"), semValor},
        {C::codBeneficio, QStringLiteral("SP810001"), QString()},
        {C::motivoDesoneracao, std::optional(9), semNumero},
        {C::fcp, m("2"), semValor},
        {C::reducaoBase, m("33.33"), semValor},
        {C::mvaNormal, m("40.0001"), semValor},
        {C::mva, m("35.5"), semValor},
        {C::icmsDiferido, m("33.3333"), semValor},
        {C::tributacaoMonofasica, true, false},
        {C::cstIpi, QStringLiteral("53"), QString()},
        {C::aliqIpi, m("5"), semValor},
        {C::cste, QStringLiteral("50"), QStringLiteral("70")},
        {C::csts, QStringLiteral("01"), QStringLiteral("49")},
        {C::aliqPis, m("1.65"), m("0")},
        {C::aliqCof, m("7.6"), m("0")},
        {C::aliqCbs, m("0.9"), semValor},
        {C::aliqIbs, m("0.1"), semValor},
        {C::aliqIs, m("1.5"), m("0")},
        {C::cstCbs, QStringLiteral("000"), QString()},
        {C::cstIbs, QStringLiteral("000"), QString()},
        {C::cstIs, QStringLiteral("000"), QString()},
        {C::cTrib, QStringLiteral("000001"), QString()},
        {C::inicioPromocao, QDate(2026, 3, 1), QDate()},
        {C::fimPromocao, QDate(2026, 3, 31), QDate()},
        {C::precoPromoVarejo, m("14.99"), semValor},
        {C::precoPromoAtacado, m("13.5"), semValor},
        {C::foto, foto, QByteArray()},
        {C::qtdSabores, std::optional(2), semNumero},
        {C::tipoAlimento, QStringLiteral("B"), QStringLiteral("C")},
        {C::anp, QStringLiteral("210203001"), QString()},
        {C::glp, m("60"), semValor},
        {C::gnn, m("25.5"), semValor},
        {C::gni, m("14.5"), semValor},
        {C::pesoLiq, m("13.0001"), semValor},
        {C::adRemIcmsRet, m("1.4123"), semValor},
    };
    // Set by the save, not by the user: the key, the stock (moved by the stock service once stored), the
    // day of the change and its user.
    const std::set<CampoProduto> daGravacao = {C::codigo, C::qtdAtual, C::dtAlterado, C::login};
    // Being a set, it counts a field once even if two cases name it, so a repeated case cannot
    // hide one that was left out.
    std::set<CampoProduto> cobertos = daGravacao;
    for (const Caso& c : casos)
        cobertos.insert(c.campo);
    // Takes adRemIcmsRet as the last enumerator of a run that starts at zero, which makes its
    // value plus one the number of fields. A field appended after it has to take its place here,
    // or it goes uncounted.
    EXPECT_EQ(cobertos.size(), static_cast<size_t>(C::adRemIcmsRet) + 1)
        << "a field of the record is not tested";

    // The save is given its date instead of reading the clock, so the day of the change can be
    // compared exactly.
    const QDate hoje(2026, 3, 2);
    Produto p = cadastro->novo(hoje);
    // The key is already set by novo, before anything is saved, and the same key has to find the
    // row afterwards.
    const int codigo = p.codigo();
    for (const Caso& c : casos)
        definir(p, c.campo, c.novo);
    // A new product is stored with its opening stock; the edit below has to leave this figure as
    // it is.
    p.definirQuantidade(C::qtdAtual, qOpcional("4.125"));
    cadastro->gravar(p, true, hoje);
    const std::optional<Produto> lido = cadastro->ler(codigo);
    // Stops the test here when nothing was read, because the lines below dereference the optional.
    ASSERT_TRUE(lido);
    for (const Caso& c : casos)
        EXPECT_EQ(mostrar(ler(*lido, c.campo)), mostrar(c.novo)) << "new product, field " << int(c.campo);
    EXPECT_EQ(lido->inteiro(C::codigo), codigo);
    EXPECT_EQ(lido->quantidade(C::qtdAtual), qOpcional("4.125"));
    EXPECT_EQ(lido->data(C::dtAlterado), hoje);
    EXPECT_EQ(lido->texto(C::login), QStringLiteral("MARIA"));

    // An edit of every field, read as the form reads it when editing begins.
    Produto edicao = *lido;
    for (const Caso& c : casos)
        definir(edicao, c.campo, c.editado);
    // A week after the first save, so an edit that kept the old date of change would show.
    const QDate depois(2026, 3, 9);
    // The last argument is the record as it stood before the edit. edicao is a copy, so lido still
    // holds the values of the first round when the save receives both.
    cadastro->gravar(edicao, false, depois, &*lido);
    const std::optional<Produto> relido = cadastro->ler(codigo);
    ASSERT_TRUE(relido);
    for (const Caso& c : casos)
        EXPECT_EQ(mostrar(ler(*relido, c.campo)), mostrar(c.editado)) << "edit, field " << int(c.campo);
    EXPECT_EQ(relido->quantidade(C::qtdAtual), qOpcional("4.125"))
        << "the stock moves only through the stock service";
    EXPECT_EQ(relido->data(C::dtAlterado), depois);
    // One row means that the edit updated the product and did not insert a second one.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PRODUTO").toInt(), 1);
}

} // namespace
} // namespace ortaga::test
