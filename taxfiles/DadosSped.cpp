/*
 * Copies a company's purchases, NF-e, NFC-e and year-end stock for a period into the SPED_*
 * staging tables, under the generation key `CodSped`. Parties, units, products and inventory are
 * inserted row by row with keys from `chave()`, while document headers and items are copied inside
 * the database by INSERT ... SELECT. Order matters: products and units are staged before the items
 * that look them up, headers before their items, and the C190 totals after all items. The caches
 * of staged rows belong to one generation and are emptied by `sincroniza()` when `CodSped` changes
 * or `ApagaRegistro` has deleted the rows.
 */
#include "DadosSped.h"
#include "DocumentosProducao.h"

#include "Erro.h"
#include "TaxfilesInterno.h"

#include <QRegularExpression>

#include <initializer_list>
#include <map>
#include <vector>

namespace ortaga::taxfiles {

namespace {

// Keys are taken from GEN_SPED this many at a time.
constexpr int ChavesPorBloco = 1000;

using Linha = std::vector<std::pair<QString, QVariant>>;

// Amounts are bound as decimal text with two places, so no binary floating point comes between the
// value and the column.
QVariant dinheiro(Currency v) {
    return v.rounded(2).toString(2);
}
// Four places for quantities; it does not round by itself, so the inventory rounds the balance
// before passing it.
QVariant quatro(Currency v) {
    return v.toString(4);
}
qint64 inteiro(const Consulta& c, const char* coluna) {
    return c.inteiro(QLatin1String(coluna));
}

// Serial day number of a date, counted from 30/12/1899.
qint64 diaSerial(const QDate& d) {
    // 30/12/1899 itself gives 0 and 01/01/1900 gives 2; earlier dates give negative numbers. The
    // inventory date DT_INV is staged in this form.
    return QDate(1899, 12, 30).daysTo(d);
}

// Purchase models that are staged as documents, ready to follow IN. Parties, products, headers and
// corrections of purchases share it; if one of them used another list, a header could name a party
// that was never staged.
const QString kModelos = QStringLiteral("('01', '1B', '04', '55', '65')");

} // namespace

// Drops white space and the marks ( ) , - . / and keeps everything else, letters included:
// "123.456.789-09" gives the 11 characters "12345678909". The caller tells CNPJ from CPF by the
// length of the result.
QString digitosSped(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto)
        if (!c.isSpace() && !QStringLiteral("(),-./").contains(c))
            r += c;
    return r;
}

// Joins the digits instead of adding: prefix 1 and person 25 give 125, prefix 2 gives 225, so
// somebody who is both supplier and customer has two codes. The SQL in `comprasPeloMotor` and
// `notas` builds FK_PARTICIPANTES by the same concatenation; change one and documents no longer
// find their party.
qint64 TDadosSped::codigoParticipante(int prefixo, qint64 pessoa) {
    return QStringLiteral("%1%2").arg(prefixo).arg(pessoa).toLongLong();
}

// Prepared inserts, one per table and column list, and the look-ups run once per row.
struct TDadosSped::Consultas {
    explicit Consultas(Conexao& c) : conexao(c) {}
    Conexao& conexao;
    // Keyed by table and column list, for example "SPED_H005:CODIGO,DT_INV,...": the same table
    // with other columns gets a statement of its own.
    std::map<QString, std::unique_ptr<Consulta>> insercoes;
    std::unique_ptr<Consulta> pessoa, produto, unidade;

    // Prepares the INSERT at the first row of its kind and rebinds it for later ones. Table and
    // column names become part of the SQL text, so they must be constants of the program; the
    // values are bound.
    void inserir(const QString& tabela, const Linha& linha) {
        QStringList nomes;
        for (const auto& [nome, valor] : linha)
            nomes << nome;
        const QString chave = tabela + QLatin1Char(':') + nomes.join(QLatin1Char(','));
        // A new key creates an empty pointer, which marks a statement still to be prepared. If
        // preparing throws, the pointer stays empty and the next row tries again.
        auto& q = insercoes[chave];
        if (!q) {
            QStringList params;
            for (const QString& n : nomes)
                params << QLatin1Char(':') + n;
            q = std::make_unique<Consulta>(conexao, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                        .arg(tabela, nomes.join(QStringLiteral(", ")),
                                                             params.join(QStringLiteral(", "))));
        }
        // Each column of the list is bound again for each row, so no value of the row before can
        // remain.
        for (const auto& [nome, valor] : linha)
            q->query().bindValue(QLatin1Char(':') + nome, valor);
        q->executar();
    }
    // `sql` counts at the first call only; afterwards the kept statement is returned and the text
    // is ignored. Each pointer must therefore belong to a single statement, and callers rebind and
    // execute before reading.
    Consulta& preparada(std::unique_ptr<Consulta>& q, const QString& sql) {
        if (!q)
            q = std::make_unique<Consulta>(conexao, sql);
        return *q;
    }
};

TDadosSped::TDadosSped(Conexao& conexao, int usuario)
    : m_conexao(conexao), m_usuario(usuario), m_q(std::make_unique<Consultas>(conexao)) {}

// Defined here because destroying the unique_ptr to `Consultas` needs the complete type, which is
// declared above.
TDadosSped::~TDadosSped() = default;

// Hands out keys from a reserved block, asking the database once per 1000 rows. GEN_ID returns the
// end of the block: a generator moved from 5000 to 6000 gives the keys 5001 to 6000. Generators
// work outside transactions, so two connections get separate blocks and unused keys just leave
// gaps. The INSERT ... SELECT statements draw from the same generator one at a time, so a key from
// a block may be smaller than one drawn earlier.
qint64 TDadosSped::chave() {
    if (m_proxima >= m_fimBloco) {
        Consulta g(m_conexao,
                   QStringLiteral("SELECT GEN_ID(GEN_SPED, %1) FROM RDB$DATABASE").arg(ChavesPorBloco));
        g.executar();
        g.proximo();
        // One past the last reserved key: the block is used up when `m_proxima` reaches it.
        m_fimBloco = g.valor(0).toLongLong() + 1;
        m_proxima = m_fimBloco - ChavesPorBloco;
    }
    return m_proxima++;
}

// Empties the generation so that it can be staged again. C190, C170 and H010 rows are tied to it
// only through their parent's key, so they must go while the parents still exist.
void TDadosSped::ApagaRegistro() {
    const Parametros s = {{QStringLiteral(":S"), CodSped}};
    // The children of the generation's documents and inventory go first, one statement per table over the
    // key range of their parents: the engine reads them in the table's order, as a range of keys. A statement
    // per parent read them out of order, and a large month no longer fit the page cache. Keys come from one
    // sequence: when a parent of another generation took a key in that range (two terminals at once), each
    // child is checked against its parent. Table names are our own constants.
    const struct {
        const char* pai;
        // Column of the child tables that holds the parent's key.
        const char* chave;
        std::initializer_list<const char*> filhas;
    } familias[] = {{"SPED_C100", "FK_C100", {"SPED_C190", "SPED_C170"}},
                    {"SPED_H005", "FK_H005", {"SPED_H010"}}};
    for (const auto& f : familias) {
        // Inside this loop `chave` is the column name and hides the method of the same name.
        const QLatin1String pai(f.pai), chave(f.chave);
        Consulta faixa(m_conexao,
                       QStringLiteral("SELECT MIN(CODIGO), MAX(CODIGO) FROM %1 WHERE FK_SPED = :S").arg(pai));
        faixa.bind(QStringLiteral(":S"), CodSped).executar();
        // MIN over no rows still returns one row, holding null: a generation without parents of
        // this kind has no children to delete.
        if (!faixa.proximo() || faixa.valor(0).isNull())
            continue;
        // `:S` must stay last, because the deletion below drops the last parameter when its text
        // does not use it.
        const Parametros p = {{QStringLiteral(":I"), faixa.valor(0).toLongLong()},
                              {QStringLiteral(":F"), faixa.valor(1).toLongLong()},
                              {QStringLiteral(":S"), CodSped}};
        // IS DISTINCT FROM also counts a parent whose FK_SPED is null as foreign, where a plain <>
        // would pass over it.
        Consulta outra(m_conexao,
                       QStringLiteral("SELECT FIRST 1 1 FROM %1 WHERE CODIGO BETWEEN :I AND :F AND "
                                      "FK_SPED IS DISTINCT FROM :S")
                           .arg(pai));
        outra.bind(p).executar();
        // With own parents 100 to 180 and a foreign one at 150, the range alone would delete the
        // children of 150 too; the EXISTS keeps them. Without a foreign parent the text is empty
        // and the plain range is enough.
        const QString conferida =
            outra.proximo() ? QStringLiteral(" AND EXISTS (SELECT 1 FROM %1 P WHERE P.CODIGO = X.%2 AND "
                                             "P.FK_SPED = :S)")
                                  .arg(pai, chave)
                            : QString();
        // The condition follows :F directly, so it has to begin with a space. `:S` is passed only
        // when the condition that names it is there.
        for (const char* filha : f.filhas)
            m_conexao.executar(QStringLiteral("DELETE FROM %1 X WHERE X.%2 BETWEEN :I AND :F%3")
                                   .arg(QLatin1String(filha), chave, conferida),
                               conferida.isEmpty() ? Parametros(p.begin(), p.end() - 1) : p);
    }
    for (const char* t : {"SPED_C100", "SPED_H005", "SPED_PRODUTOS", "SPED_UNIDADE", "SPED_PARTICIPANTES"})
        m_conexao.executar(QStringLiteral("DELETE FROM %1 WHERE FK_SPED = :S").arg(QLatin1String(t)), s);
    // The caches still list the rows just deleted. `CodSped` may stay the same, so the remembered
    // generation is spoiled first to make `sincroniza()` clear them; otherwise the next import
    // would skip those rows as already staged.
    m_geracao = -1;
    sincroniza();
}

// Ties the caches to the current `CodSped` and does nothing while it stays the same. Units are
// read back from their table at the next use, but parties and products start empty and know just
// what this object stages from here on. The cities of the companies are kept, since they do not
// depend on a generation.
void TDadosSped::sincroniza() {
    if (m_geracao == CodSped)
        return;
    m_geracao = CodSped;
    m_unidadesDe = -1;
    m_unidades.clear();
    m_participantes.clear();
    m_produtos.clear();
}

// City code of the company, read once and kept. A company that is not found gives 0, and that 0 is
// remembered too.
int TDadosSped::cidadeEmpresa(int empresa) {
    const auto i = m_cidades.constFind(empresa);
    if (i != m_cidades.cend())
        return *i;
    Consulta c(m_conexao, QStringLiteral("SELECT ID_CIDADE FROM EMPRESA WHERE CODIGO = :E"));
    c.bind(QStringLiteral(":E"), empresa).executar();
    const int cidade = c.proximo() ? static_cast<int>(c.inteiro(QStringLiteral("ID_CIDADE"))) : 0;
    m_cidades.insert(empresa, cidade);
    return cidade;
}

// Stages a party once per code, so callers may pass the same one for each of its documents. A
// person used with both prefixes gets two rows with different COD_PART. A person missing from
// PESSOA, or with an unusable document number, stops the run with a message naming them.
void TDadosSped::participante(int empresa, qint64 codPart, qint64 pessoa) {
    if (m_participantes.contains(codPart))
        return;
    Consulta& c =
        m_q->preparada(m_q->pessoa, QStringLiteral("SELECT CODIGO, CNPJ, IE, RAZAO, ENDERECO, NUMERO, "
                                                   "BAIRRO, CODMUN FROM PESSOA WHERE CODIGO = :C"));
    c.query().bindValue(QStringLiteral(":C"), pessoa);
    c.executar();
    if (!c.proximo())
        throw Erro(
            QStringLiteral("O participante %1 de um documento do período não está cadastrado.").arg(pessoa));
    const QString doc = digitosSped(txt(c, "CNPJ"));
    // 14 characters make a CNPJ; anything shorter goes to the CPF column, even when it is empty.
    // The state registration IE is kept for a CNPJ only.
    const bool cnpj = doc.size() == 14;
    // A CPF has 11 digits: a longer number that is no CNPJ would stop the file at the validator.
    if (!cnpj && doc.size() > 11)
        throw Erro(QStringLiteral("O CPF/CNPJ \"%1\" do participante %2 - %3 é inválido. Corrija o cadastro "
                                  "e gere o arquivo novamente.")
                       .arg(txt(c, "CNPJ"))
                       .arg(pessoa)
                       .arg(txt(c, "RAZAO")));
    // Zero or less means no city on record, and the company's own city is staged instead.
    const qint64 codMun = inteiro(c, "CODMUN");
    const QString endereco = txt(c, "ENDERECO");
    m_q->inserir(QStringLiteral("SPED_PARTICIPANTES"),
                 {{"CODIGO", chave()},
                  {"COD_PART", codPart},
                  {"NOME", txt(c, "RAZAO").left(100)},
                  {"COD_PAIS", QStringLiteral("1058")},
                  {"CNPJ", cnpj ? doc : QString()},
                  {"CPF", cnpj ? QString() : doc},
                  {"IE", cnpj ? digitosSped(txt(c, "IE")).left(20) : QString()},
                  {"COD_MUN", codMun > 0 ? codMun : cidadeEmpresa(empresa)},
                  {"ENDERECO", endereco.isEmpty() ? QStringLiteral("SEM ENDEREÇO") : endereco.left(60)},
                  {"NUMERO", txt(c, "NUMERO").left(10)},
                  {"COMPLEMENTO", QString()},
                  {"BAIRRO", txt(c, "BAIRRO").left(60)},
                  {"FK_SPED", CodSped},
                  {"FK_EMPRESA", empresa},
                  {"FK_USUARIO", m_usuario}});
    // Remembered after the insert has succeeded, so a failed one does not leave the code marked as
    // staged.
    m_participantes.insert(codPart);
}

// Stages the suppliers of finished purchases with prefix 1 and the customers of authorised NF-e
// with prefix 2. The UNION removes repeats, so a supplier with ten purchases comes back once, and
// the sort makes the rows follow the same order in each run. Each half of the query has its own
// placeholders, which is why company and dates are bound twice.
void TDadosSped::ImportaParticipante(int Empresa, const QDate& dtini, const QDate& dtfim) {
    sincroniza();
    Consulta c(
        m_conexao,
        QStringLiteral("SELECT 1 AS PREFIXO, C.FORNECEDOR AS PESSOA FROM COMPRA C"
                       " WHERE C.EMPRESA = :E1 AND C.DTENTRADA BETWEEN :I1 AND :F1 AND C.STATUS = 'F'"
                       " AND C.MODELO IN %1"
                       " UNION SELECT 2, M.ID_CLIENTE FROM NFE_MASTER M"
                       " WHERE M.FKEMPRESA = :E2 AND M.DATA_EMISSAO BETWEEN :I2 AND :F2 AND M.SITUACAO = '2'"
                       " AND M.ID_CLIENTE IS NOT NULL ORDER BY 1, 2")
            .arg(kModelos));
    c.bind(QStringLiteral(":E1"), Empresa)
        .bind(QStringLiteral(":I1"), dtini)
        .bind(QStringLiteral(":F1"), dtfim);
    c.bind(QStringLiteral(":E2"), Empresa)
        .bind(QStringLiteral(":I2"), dtini)
        .bind(QStringLiteral(":F2"), dtfim);
    c.executar();
    while (c.proximo()) {
        const qint64 pessoa = inteiro(c, "PESSOA");
        participante(Empresa, codigoParticipante(static_cast<int>(inteiro(c, "PREFIXO")), pessoa), pessoa);
    }
}

// Loads the units already staged, so that a second import into the same generation reuses their
// keys. The load is remembered by generation alone, so calls under one `CodSped` must all be for
// the same company.
void TDadosSped::carregaUnidades(int empresa) {
    if (m_unidadesDe == CodSped)
        return;
    m_unidades.clear();
    Consulta c(m_conexao, QStringLiteral("SELECT CODIGO, UNIDADE FROM SPED_UNIDADE WHERE FK_SPED = :S AND "
                                         "FK_EMPRESA = :E"));
    c.bind(QStringLiteral(":S"), CodSped).bind(QStringLiteral(":E"), empresa).executar();
    while (c.proximo())
        m_unidades.insert(txt(c, "UNIDADE"), static_cast<int>(inteiro(c, "CODIGO")));
    // Set after the loop: if reading fails, the next call loads the units again.
    m_unidadesDe = CodSped;
}

// Returns the SPED_UNIDADE key of a unit, staging it at first sight. The code is compared trimmed,
// as the item copies do with TRIM. A blank code gives 0, the same value those copies store through
// COALESCE when they find no staged unit.
int TDadosSped::unidade(int empresa, const QString& codigo) {
    carregaUnidades(empresa);
    const QString u = codigo.trimmed();
    if (u.isEmpty())
        return 0;
    const auto i = m_unidades.constFind(u);
    if (i != m_unidades.cend())
        return *i;
    // A unit that no purchase of the period used (a sale's unit): staged here so that every item names one.
    Consulta& c =
        m_q->preparada(m_q->unidade, QStringLiteral("SELECT DESCRICAO FROM UNIDADE WHERE CODIGO = :C"));
    c.query().bindValue(QStringLiteral(":C"), u);
    c.executar();
    // A unit that is not registered is staged all the same with an empty description: "UN" with
    // "UNIDADE" gives "UN-UNIDADE", without it "UN-".
    const QString descricao = c.proximo() ? txt(c, "DESCRICAO") : QString();
    const int codigoSped = static_cast<int>(chave());
    m_q->inserir(QStringLiteral("SPED_UNIDADE"), {{"CODIGO", codigoSped},
                                                  {"UNIDADE", u.left(10)},
                                                  {"DESCRICAO", (u + QLatin1Char('-') + descricao).left(50)},
                                                  {"FK_SPED", CodSped},
                                                  {"FK_EMPRESA", empresa},
                                                  {"FK_USUARIO", m_usuario}});
    m_unidades.insert(u, codigoSped);
    return codigoSped;
}

// Stages the units of the products bought in the period. Purchases of all models count here,
// unlike the documents, which are limited to `kModelos`. DISTINCT spares repeated look-ups, and
// `unidade()` still drops codes that differ only in surrounding blanks or are already staged.
void TDadosSped::ImportaUNidade(int Empresa, const QDate& dtini, const QDate& dtfim) {
    sincroniza();
    Consulta c(m_conexao,
               QStringLiteral("SELECT DISTINCT P.UNIDADE FROM COMPRA C"
                              " JOIN COMPRA_ITENS I ON I.FK_COMPRA = C.ID"
                              " JOIN PRODUTO P ON P.CODIGO = I.FK_PRODUTO"
                              " WHERE C.EMPRESA = :E AND C.DTENTRADA BETWEEN :I AND :F AND C.STATUS = 'F'"
                              " ORDER BY 1"));
    c.bind(QStringLiteral(":E"), Empresa).bind(QStringLiteral(":I"), dtini).bind(QStringLiteral(":F"), dtfim);
    c.executar();
    while (c.proximo())
        unidade(Empresa, txt(c, "UNIDADE"));
}

namespace {

// The columns that staging a product needs, in one shape for the bulk query and the look-up by
// key.
struct Produto {
    qint64 codigo = 0;
    QString descricao, codBarra, unidade, tipo, ncm;
};

// The query must return all six columns under these names; `ImportaProduto` and `produto()` both
// feed it.
Produto produtoDe(const Consulta& c) {
    Produto p;
    p.codigo = c.inteiro(QStringLiteral("CODIGO"));
    p.descricao = txt(c, "DESCRICAO");
    p.codBarra = txt(c, "CODBARRA");
    p.unidade = txt(c, "UNIDADE");
    p.tipo = txt(c, "TIPO");
    p.ncm = txt(c, "NCM");
    return p;
}

} // namespace

// Stages the products of the finished purchases and, when `Tela` is "P", those of authorised NF-e
// and NFC-e as well. Products that an earlier step has staged are skipped. The inner join leaves
// out codes that are not registered; it is `produto()` that reports those, when a document needs
// them.
void TDadosSped::ImportaProduto(int Empresa, const QString& Tela, const QDate& dtini, const QDate& dtfim) {
    sincroniza();
    const QString compras = QStringLiteral("SELECT I.FK_PRODUTO AS PROD FROM COMPRA C JOIN COMPRA_ITENS I ON "
                                           "I.FK_COMPRA = C.ID WHERE C.EMPRESA = :E1 AND C.DTENTRADA BETWEEN "
                                           ":I1 AND :F1 AND C.STATUS = 'F'");
    // Begins with UNION, so it can only be appended to `compras`, and the result takes its column
    // name PROD from there. UNION already removes repeated codes; the purchases alone need the
    // DISTINCT below.
    const QString vendas = QStringLiteral(
        " UNION SELECT D.ID_PRODUTO FROM NFE_MASTER M JOIN NFE_DETALHE D ON D.FKNFE = M.CODIGO"
        " WHERE M.ID_EMITENTE = :E2 AND M.DATA_EMISSAO BETWEEN :I2 AND :F2 AND M.SITUACAO = '2'"
        " UNION SELECT D.ID_PRODUTO FROM NFCE_MASTER M JOIN NFCE_DETALHE D ON D.FKVENDA = M.CODIGO"
        " WHERE M.ID_EMITENTE = :E3 AND M.DATA_EMISSAO BETWEEN :I3 AND :F3 AND M.SITUACAO = 'T'");
    const bool todos = Tela == QLatin1String("P");
    // The distinct codes first, then their products by key: no document table is searched per product.
    Consulta c(m_conexao,
               QStringLiteral("SELECT P.CODIGO, P.DESCRICAO, P.CODBARRA, P.UNIDADE, P.TIPO, P.NCM FROM "
                              "(%1) L JOIN PRODUTO P ON P.CODIGO = L.PROD ORDER BY P.CODIGO")
                   .arg(todos ? compras + vendas
                              : QStringLiteral("SELECT DISTINCT X.PROD FROM (%1) X").arg(compras)));
    // The statement has three sets of placeholders with the sales and one without, and only those
    // that exist may be bound.
    for (int i = 1; i <= (todos ? 3 : 1); ++i)
        c.bind(QStringLiteral(":E%1").arg(i), Empresa)
            .bind(QStringLiteral(":I%1").arg(i), dtini)
            .bind(QStringLiteral(":F%1").arg(i), dtfim);
    c.executar();
    while (c.proximo()) {
        const Produto p = produtoDe(c);
        if (!m_produtos.contains(p.codigo))
            gravaProduto(Empresa, p.codigo, p.descricao, p.codBarra, p.unidade, p.tipo, p.ncm);
    }
}

// The unit comes first because the product row stores its key. The map from product to unit key
// serves twice: it tells that the product is staged, and `ImportaInventario` takes the item's unit
// from it.
void TDadosSped::gravaProduto(int empresa, qint64 codigo, const QString& descricao, const QString& codBarra,
                              const QString& unidade, const QString& tipo, const QString& ncm) {
    // `this->` is needed: the parameter `unidade` hides the method.
    const int fkUnidade = this->unidade(empresa, unidade);
    m_q->inserir(QStringLiteral("SPED_PRODUTOS"), {{"CODIGO", chave()},
                                                   {"FK_PRODUTO", codigo},
                                                   {"FK_UNIDADE", fkUnidade},
                                                   {"DESCRICAO", descricao.left(120)},
                                                   {"COD_BARRA", codBarra.left(20)},
                                                   {"TIPO_ITEM", tipo.left(2)},
                                                   {"COD_NCM", ncm.left(10)},
                                                   {"ALIQ_ICMS", 0},
                                                   {"FK_SPED", CodSped},
                                                   {"FK_EMPRESA", empresa},
                                                   {"FK_USUARIO", m_usuario}});
    m_produtos.insert(codigo, fkUnidade);
}

// Makes sure that a product used by a document is staged, doing nothing when it already is. An
// unregistered product throws, and `produtosDasCompras` relies on this to raise the message for
// the first missing one.
void TDadosSped::produto(int empresa, qint64 codigo) {
    if (m_produtos.contains(codigo))
        return;
    Consulta& c = m_q->preparada(m_q->produto, QStringLiteral("SELECT CODIGO, DESCRICAO, CODBARRA, UNIDADE, "
                                                              "TIPO, NCM FROM PRODUTO WHERE CODIGO = :C"));
    c.query().bindValue(QStringLiteral(":C"), codigo);
    c.executar();
    if (!c.proximo())
        throw Erro(
            QStringLiteral("O produto %1 de um documento do período não está cadastrado.").arg(codigo));
    const Produto p = produtoDe(c);
    gravaProduto(empresa, p.codigo, p.descricao, p.codBarra, p.unidade, p.tipo, p.ncm);
}

namespace {

// Digits of a document number kept as text ("000123" gives 123; no digits gives 0).
qint64 numero(const QString& texto) {
    QString d;
    for (const QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            d += c;
    // 18 digits always fit in a qint64, so a longer text is cut instead of overflowing to 0.
    // "NF-12/3" gives 123.
    return d.left(18).toLongLong();
}

// Walks the items of a query ordered by their document's key alongside the documents.
class Itens {
public:
    // Reads the first row at once, so the query must have been executed before the cursor is
    // built.
    Itens(Consulta& c, const char* coluna) : m_c(c), m_coluna(QLatin1String(coluna)) {
        m_tem = m_c.proximo();
    }
    // Calls `f` for each item of document `doc` (items of earlier keys are skipped).
    template <typename F> void de(qint64 doc, F f) {
        // Works in one forward pass: the items must be sorted by `m_coluna`, and `de` must be
        // called with rising keys. An item that has been passed cannot be reached again.
        while (m_tem && m_c.inteiro(m_coluna) < doc)
            m_tem = m_c.proximo();
        while (m_tem && m_c.inteiro(m_coluna) == doc) {
            // `f` may read the current row but must not advance the query, since the loop does
            // that itself.
            f(m_c);
            m_tem = m_c.proximo();
        }
    }

private:
    // Held by reference: the query must outlive the cursor and must not be executed again while it
    // is in use.
    Consulta& m_c;
    QString m_coluna;
    bool m_tem = false;
};

// A purchase value as it is read into the program (4 places, halves away from zero) and an amount as it is
// staged (2 places): the engine's casts round the same way.
QString quatroCasas(const char* coluna) {
    // Null counts as 0, so one empty column does not turn a whole sum into null.
    return QStringLiteral("CAST(COALESCE(%1, 0) AS NUMERIC(18,4))").arg(QLatin1String(coluna));
}
// Applied on top of `quatroCasas` it rounds twice, which is not the same as once: 1.00495 becomes
// 1.0050 and then 1.01, while a direct cast to two places gives 1.00.
QString duasCasas(const QString& expressao) {
    return QStringLiteral("CAST(%1 AS NUMERIC(18,2))").arg(expressao);
}

// A number of digits only (or none) is the document's number as it stands.
const QString kNumeroSoDigitos = QStringLiteral("COALESCE(TRIM(C.NR_NOTA), '') SIMILAR TO '[0-9]*'");
// A purchase with an ST base apportions ST and the other charges over its items.
const QString kCompraComSt = QStringLiteral("CAST(C.BASE_ST AS NUMERIC(18,4)) > 0");

} // namespace

// Prepares what the purchase items refer to: each product and unit must be staged before
// `comprasPeloMotor` joins on them. Only finished purchases count, because cancelled ones are
// staged without items.
void TDadosSped::produtosDasCompras(int empresa, const QDate& dtini, const QDate& dtfim) {
    const QString filtro = QStringLiteral("C.EMPRESA = :E AND C.DTENTRADA BETWEEN :I AND :F AND C.MODELO IN "
                                          "%1 AND C.STATUS = 'F'")
                               .arg(kModelos);
    // Binds the period and executes, so the callers go straight to reading rows.
    const auto periodo = [&](Consulta& c) {
        c.bind(QStringLiteral(":E"), empresa)
            .bind(QStringLiteral(":I"), dtini)
            .bind(QStringLiteral(":F"), dtfim)
            .executar();
    };
    // The first item, in the purchases' order, whose product is not registered stops the run.
    Consulta faltando(
        m_conexao, QStringLiteral("SELECT FIRST 1 I.FK_PRODUTO FROM COMPRA C JOIN COMPRA_ITENS I ON "
                                  "I.FK_COMPRA = C.ID LEFT JOIN PRODUTO P ON P.CODIGO = I.FK_PRODUTO WHERE "
                                  "%1 AND P.CODIGO IS NULL ORDER BY I.FK_COMPRA, I.ITEM, I.ID")
                       .arg(filtro));
    periodo(faltando);
    // The product is known to be missing, so this call does not find it either and throws its
    // message before any document is copied.
    if (faltando.proximo())
        produto(empresa, faltando.inteiro(QStringLiteral("FK_PRODUTO")));
    Consulta c(m_conexao, QStringLiteral("SELECT DISTINCT I.FK_PRODUTO, P.UNIDADE FROM COMPRA C JOIN "
                                         "COMPRA_ITENS I ON I.FK_COMPRA = C.ID JOIN PRODUTO P ON P.CODIGO = "
                                         "I.FK_PRODUTO WHERE %1")
                              .arg(filtro));
    periodo(c);
    while (c.proximo()) {
        produto(empresa, c.inteiro(QStringLiteral("FK_PRODUTO")));
        unidade(empresa, txt(c, "UNIDADE"));
    }
}

// Copies the purchases with two statements, headers into SPED_C100 and then items into SPED_C170.
// Finished and cancelled purchases get a header, with COD_SIT '00' and '02', but only finished
// ones get items. Two things are left for `ImportaEntradaCompra` to correct: numbers that are not
// plain digits, and the ST values of purchases with an ST base.
void TDadosSped::comprasPeloMotor(int empresa, const QDate& dtini, const QDate& dtfim) {
    const QString filtro =
        QStringLiteral("C.EMPRESA = :E AND C.DTENTRADA BETWEEN :I AND :F AND C.MODELO IN %1").arg(kModelos);
    // `m` gives a column at four places for sums and rates, `v` the amount at two places as it is
    // staged. Sums are built from `m` and cast once at the end, so the parts are not rounded to
    // cents one by one.
    const auto m = [](const char* coluna) { return quatroCasas(coluna); };
    const auto v = [](const char* coluna) { return duasCasas(quatroCasas(coluna)); };
    // What the total holds beyond its parts goes to the other charges.
    const QString partes = QStringLiteral("(%1 + %2 + %3 + %4 - %5 + %6 + %7)")
                               .arg(m("C.SUBTOTAL"), m("C.FRETE"), m("C.SEGURO"), m("C.DESPESAS"),
                                    m("C.DESCONTO"), m("C.TOTAL_IPI"), m("C.TOTAL_ST"));
    // A total of 110 with a subtotal of 100 and freight of 5 leaves 5 for the other charges, which
    // are added to DESPESAS in VL_OUT_DA. A total below its parts gives 0 and not a negative
    // charge. `ImportaEntradaCompra` repeats this calculation in C++, so both must change
    // together.
    const QString outras =
        QStringLiteral("CASE WHEN %1 >= %2 THEN %1 - %2 ELSE 0 END").arg(m("C.TOTAL"), partes);
    // Keys in the purchases' order: the engine numbers the rows as they leave the sort.
    Consulta docs(
        m_conexao,
        QStringLiteral(
            "INSERT INTO SPED_C100 (CODIGO, IND_OPER, IND_EMIT, COD_MOD, COD_SIT, SER, NUM_DOC, CHV_NFE, "
            "DT_DOC, DT_E_S, VL_DOC, IND_PGTO, VL_DESC, VL_MERC, IND_FRT, VL_SEGURO, VL_OUT_DA, VL_BC_ICMS, "
            "VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_IPI, VL_PIS, VL_COFINS, VL_FRETE, FK_PARTICIPANTES, "
            "FK_SPED, TABELA, TABELA_CODIGO) SELECT GEN_ID(GEN_SPED, 1), '0', '1', C.MODELO, CASE C.STATUS "
            "WHEN 'F' THEN '00' ELSE '02' END, SUBSTRING(TRIM(C.SERIE) FROM 1 FOR 10), CASE WHEN %1 THEN "
            "CAST(0 || COALESCE(TRIM(C.NR_NOTA), '') AS BIGINT) END, SUBSTRING(TRIM(C.CHAVE) FROM 1 FOR 50), "
            "C.DTEMISSAO, C.DTENTRADA, %2, '9', %3, %4, 2, %5, %6, %7, %8")
                .arg(kNumeroSoDigitos, v("C.TOTAL"), v("C.DESCONTO"), v("C.SUBTOTAL"), v("C.SEGURO"),
                     duasCasas(QStringLiteral("(%1 + %2)").arg(m("C.DESPESAS"), outras)), v("C.BASE_ICM"),
                     v("C.TOTAL_ICM")) +
            QStringLiteral(", %1, %2, %3, %4, %5, %6, CASE WHEN C.FORNECEDOR >= 0 THEN CAST('1' || "
                           "C.FORNECEDOR AS BIGINT) ELSE 0 END, :S, 'COMPRA', C.ID FROM COMPRA C WHERE %7 "
                           "AND C.STATUS IN ('F', 'C') ORDER BY C.ID")
                .arg(v("C.BASE_ST"), v("C.TOTAL_ST"), v("C.TOTAL_IPI"), v("C.TOTAL_PIS"), v("C.TOTAL_COF"),
                     v("C.FRETE"), filtro));
    // A blank number is staged as 0 through the leading 0 in the cast, while one with other
    // characters stays null for now. TABELA and TABELA_CODIGO record the source row, and the items
    // find their header through them. A supplier code of 25 becomes party 125, as in
    // `codigoParticipante`.
    docs.bind(QStringLiteral(":S"), CodSped)
        .bind(QStringLiteral(":E"), empresa)
        .bind(QStringLiteral(":I"), dtini)
        .bind(QStringLiteral(":F"), dtfim)
        .executar();

    // Entries take the credit CST of the supplier's PIS CST for both taxes.
    const QString credito =
        QStringLiteral("CASE TRIM(I.CST_PIS) WHEN '01' THEN '50' WHEN '02' THEN '50' WHEN '03' THEN '50'"
                       " WHEN '04' THEN '50' WHEN '05' THEN '50' WHEN '06' THEN '50' WHEN '07' THEN '71'"
                       " WHEN '08' THEN '74' WHEN '09' THEN '72' WHEN '49' THEN '99' ELSE %1 END");
    // ST and operation value of a purchase without ST base; those with one are apportioned afterwards.
    const QString operacao = duasCasas(QStringLiteral("(%1 + %2 + %3 + %4 + %5 + %6 - %7)")
                                           .arg(m("I.VL_ITEM"), m("I.VL_IPI"), m("I.SEGURO"), m("I.DESPESA"),
                                                m("I.FRETE1"), m("I.VL_ST"), m("I.DESCONTO")));
    // The join on SPED_C100 needs the headers inserted just above: an item without one would be
    // left out silently. Product and unit are left joins, with 0 for a unit that was not staged.
    // The sort by purchase, item and ID decides the order of the keys, and the ST correction pairs
    // rows by that order. An own ST value below zero is staged as 0.
    Consulta itens(
        m_conexao,
        QStringLiteral(
            "INSERT INTO SPED_C170 (CODIGO, DESCRICAO, QTD, VL_ITEM, VL_DESC, IND_MOV, CFOP, CST_ICMS, "
            "VL_BC_ICMS, ALIQ_ICM, VL_ICMS, VL_BC_ICMS_ST, ALIQ_ST, VL_ICMS_ST, CST_IPI, VL_BC_IPI, "
            "ALIQ_IPI, VL_IPI, CST_PIS, VL_BC_PIS, ALIQ_PIS_PERC, VL_PIS, CST_COFINS, VL_BC_COFINS, "
            "ALIQ_COFINS_PERC, VL_COFINS, VL_OPR, FK_PRODUTO, FK_UNIDADE, FK_C100) SELECT GEN_ID(GEN_SPED, "
            "1), "
            "SUBSTRING(TRIM(P.DESCRICAO) FROM 1 FOR 120), %1, %2, %3, '0', SUBSTRING(TRIM(I.CFOP) FROM 1 FOR "
            "4), SUBSTRING(TRIM(I.CST_ICM) FROM 1 FOR 3), %4, %5, %6, %7, %8, %9")
                .arg(m("I.QTD"), v("I.VL_ITEM"), v("I.DESCONTO"), v("I.BASE_ICMS"), m("I.ALIQ_ICMS"),
                     v("I.VL_ICMS"), v("I.BASE_ST"), m("I.ALIQ_ST"),
                     duasCasas(QStringLiteral("CASE WHEN %1 > 0 THEN %1 ELSE 0 END").arg(m("I.VL_ST")))) +
            QStringLiteral(", SUBSTRING(TRIM(I.CST_IPI) FROM 1 FOR 3), %1, %2, %3, %4, %5, %6, %7, %8, %9")
                .arg(v("I.BASE_IPI"), m("I.ALIQ_IPI"), v("I.VL_IPI"),
                     credito.arg(QStringLiteral("SUBSTRING(TRIM(I.CST_PIS) FROM 1 FOR 3)")), v("I.BASE_PIS"),
                     m("I.ALIQ_PIS"), v("I.VL_PIS"),
                     credito.arg(QStringLiteral("SUBSTRING(TRIM(I.CST_COF) FROM 1 FOR 3)")),
                     v("I.BASE_COF")) +
            QStringLiteral(", %1, %2, %3, I.FK_PRODUTO, COALESCE(U.CODIGO, 0), S.CODIGO FROM COMPRA C JOIN "
                           "COMPRA_ITENS I ON I.FK_COMPRA = C.ID JOIN SPED_C100 S ON S.FK_SPED = :S1 AND "
                           "S.TABELA = 'COMPRA' AND S.TABELA_CODIGO = C.ID LEFT JOIN PRODUTO P ON P.CODIGO = "
                           "I.FK_PRODUTO LEFT JOIN SPED_UNIDADE U ON U.FK_SPED = :S2 AND U.UNIDADE = "
                           "TRIM(P.UNIDADE) WHERE %4 AND C.STATUS = 'F' ORDER BY I.FK_COMPRA, I.ITEM, I.ID")
                .arg(m("I.ALIQ_COF"), v("I.VL_COF"), operacao, filtro));
    itens.bind(QStringLiteral(":S1"), CodSped)
        .bind(QStringLiteral(":S2"), CodSped)
        .bind(QStringLiteral(":E"), empresa)
        .bind(QStringLiteral(":I"), dtini)
        .bind(QStringLiteral(":F"), dtfim)
        .executar();
}

// Stages the period's purchases in four steps: products and units, the copy by the engine, the
// document numbers, the ST values. The last two update rows that the copy has written, so the
// order is fixed. Parties are not staged here; that is the work of `ImportaParticipante`.
void TDadosSped::ImportaEntradaCompra(int Empresa, const QDate& dtini, const QDate& dtfim) {
    sincroniza();
    produtosDasCompras(Empresa, dtini, dtfim);
    comprasPeloMotor(Empresa, dtini, dtfim);
    // The same selection as in `comprasPeloMotor`; if it were wider, the corrections would look
    // for purchases that were not copied.
    const QString filtro =
        QStringLiteral("C.EMPRESA = :E AND C.DTENTRADA BETWEEN :I AND :F AND C.MODELO IN %1").arg(kModelos);
    const auto periodo = [&](Consulta& c) {
        c.bind(QStringLiteral(":E"), Empresa)
            .bind(QStringLiteral(":I"), dtini)
            .bind(QStringLiteral(":F"), dtfim)
            .executar();
    };
    // The staged document of a purchase, and its items in key order.
    Consulta staged(m_conexao,
                    QStringLiteral("SELECT S.CODIGO, I.CODIGO AS ITEM FROM SPED_C100 S LEFT JOIN "
                                   "SPED_C170 I ON I.FK_C100 = S.CODIGO WHERE S.FK_SPED = :S AND "
                                   "S.TABELA = 'COMPRA' AND S.TABELA_CODIGO = :C ORDER BY I.CODIGO"));
    // A number with other characters than digits keeps only its digits.
    {
        // Picks exactly the numbers that the copy left null, since it tests the negation of the
        // same condition. "A-000123" is then stored as 123.
        Consulta c(m_conexao, QStringLiteral("SELECT C.ID, C.NR_NOTA FROM COMPRA C WHERE %1 AND C.STATUS IN "
                                             "('F', 'C') AND NOT (%2)")
                                  .arg(filtro, kNumeroSoDigitos));
        periodo(c);
        while (c.proximo())
            m_conexao.executar(QStringLiteral("UPDATE SPED_C100 SET NUM_DOC = :N WHERE FK_SPED = :S AND "
                                              "TABELA = 'COMPRA' AND TABELA_CODIGO = :C"),
                               {{QStringLiteral(":N"), numero(txt(c, "NR_NOTA"))},
                                {QStringLiteral(":S"), CodSped},
                                {QStringLiteral(":C"), c.inteiro(QStringLiteral("ID"))}});
    }
    // With an ST base, an item without its own ST takes the document's rate, and the charges the header
    // does not itemise are apportioned by the items' ICMS base.
    Consulta docs(
        m_conexao,
        QStringLiteral("SELECT C.ID, C.TOTAL, C.DESCONTO, C.SUBTOTAL, C.SEGURO, C.DESPESAS, C.FRETE,"
                       " C.BASE_ICM, C.BASE_ST, C.TOTAL_ST, C.TOTAL_IPI FROM COMPRA C WHERE %1 AND"
                       " C.STATUS = 'F' AND %2 ORDER BY C.ID")
            .arg(filtro, kCompraComSt));
    // Must select the same purchases as `docs` and sort by their key first, because the cursor
    // walks both lists side by side.
    Consulta itens(
        m_conexao,
        QStringLiteral("SELECT I.FK_COMPRA, I.VL_ITEM, I.DESCONTO, I.BASE_ICMS, I.BASE_ST, I.VL_ST,"
                       " I.VL_IPI, I.SEGURO, I.DESPESA, I.FRETE1 FROM COMPRA C JOIN COMPRA_ITENS I ON"
                       " I.FK_COMPRA = C.ID WHERE %1 AND C.STATUS = 'F' AND %2 ORDER BY I.FK_COMPRA,"
                       " I.ITEM, I.ID")
            .arg(filtro, kCompraComSt));
    periodo(docs);
    // Executed before the cursor is built, as its constructor already fetches the first item.
    periodo(itens);
    Itens cursor(itens, "FK_COMPRA");
    while (docs.proximo()) {
        const qint64 origem = docs.inteiro(QStringLiteral("ID"));
        const Currency vlDoc = moeda(docs, "TOTAL"), vlBcIcms = moeda(docs, "BASE_ICM"),
                       vlBcIcmsSt = moeda(docs, "BASE_ST"), vlIcmsSt = moeda(docs, "TOTAL_ST");
        // The same parts as `partes` in the SQL of `comprasPeloMotor`; what the total holds beyond
        // them is shared out among the items.
        const Currency partes = moeda(docs, "SUBTOTAL") + moeda(docs, "FRETE") + moeda(docs, "SEGURO") +
                                moeda(docs, "DESPESAS") - moeda(docs, "DESCONTO") + moeda(docs, "TOTAL_IPI") +
                                vlIcmsSt;
        const Currency outras = vlDoc >= partes ? vlDoc - partes : Currency();
        using Taxa = Decimal<10>;
        // Other charges of 30 on an ICMS base of 1000 give 0.03, so an item with a base of 200
        // receives 6.00. Ten decimal places keep the rate from losing cents on large bases. A zero
        // base means nothing is apportioned, which also avoids the division.
        const Taxa rateio = !vlBcIcms.isZero() ? outras.to<Taxa>() / vlBcIcms.to<Taxa>() : Taxa();
        // No test for zero is needed: `kCompraComSt` lets through only purchases with an ST base
        // above 0.
        const Taxa taxaSt = vlIcmsSt.to<Taxa>() / vlBcIcmsSt.to<Taxa>();
        staged.query().bindValue(QStringLiteral(":S"), CodSped);
        staged.query().bindValue(QStringLiteral(":C"), origem);
        // Run again for each purchase. Its rows come by rising key, which is the order in which
        // the copy numbered the items, so the n-th staged row belongs to the n-th source item.
        staged.executar();
        cursor.de(origem, [&](const Consulta& c) {
            // Fewer staged rows than items would shift the pairs and put values on the wrong
            // lines, so the run stops instead.
            if (!staged.proximo())
                throw Erro(QStringLiteral("A compra %1 não foi copiada por inteiro.").arg(origem));
            const Currency bcSt = moeda(c, "BASE_ST");
            const Currency vlSt = moeda(c, "VL_ST");
            // ST of 90 on a base of 500 is a rate of 0.18, so an item with an ST base of 100 and
            // no value of its own gets 18.00. A positive value of its own is kept.
            const Currency st = vlSt > Currency()
                                    ? vlSt
                                    : ortaga::produto<Currency>(bcSt, taxaSt, Rounding::HalfAwayFromZero);
            // Only items with an ST base take a share. Their ICMS base is first rounded to cents,
            // the precision at which it is staged.
            const Currency parte = bcSt > Currency()
                                       ? ortaga::produto<Currency>(moeda(c, "BASE_ICMS").rounded(2), rateio,
                                                                   Rounding::HalfAwayFromZero)
                                       : Currency();
            // The same sum as `operacao` in `comprasPeloMotor`, plus the item's share of the other
            // charges.
            const Currency opr = moeda(c, "VL_ITEM") + moeda(c, "VL_IPI") + moeda(c, "SEGURO") +
                                 moeda(c, "DESPESA") + moeda(c, "FRETE1") + vlSt - moeda(c, "DESCONTO") +
                                 parte;
            m_conexao.executar(
                QStringLiteral("UPDATE SPED_C170 SET VL_ICMS_ST = :ST, VL_OPR = :O WHERE CODIGO = :C"),
                {{QStringLiteral(":ST"), dinheiro(st)},
                 {QStringLiteral(":O"), dinheiro(opr)},
                 {QStringLiteral(":C"), staged.inteiro(QStringLiteral("ITEM"))}});
        });
    }
}

namespace {

// True when the period has a document in `origem` under `filtro` (placeholders :E1, :I1, :F1).
bool temDocumento(Conexao& conexao, const QString& origem, const QString& filtro, int empresa,
                  const QDate& inicio, const QDate& fim) {
    // `origem` and `filtro` become part of the SQL text and must come from the program; only
    // company and dates are bound. FIRST 1 lets the engine stop at the first match.
    Consulta c(conexao, QStringLiteral("SELECT FIRST 1 1 FROM %1 WHERE %2").arg(origem, filtro));
    c.bind(QStringLiteral(":E1"), empresa)
        .bind(QStringLiteral(":I1"), inicio)
        .bind(QStringLiteral(":F1"), fim);
    c.executar();
    return c.proximo();
}

} // namespace

// Stages NF-e entries, NF-e exits or NFC-e sales, with `tipo` choosing tables, filter and
// expressions. The path is the same for all three: leave if the period is empty, stage products
// and units, stage the parties of NF-e, copy the headers, copy the items. Both copies are INSERT
// ... SELECT with values matched by position, so each SQL fragment below must keep the number and
// order of its columns.
void TDadosSped::notas(int Empresa, const QDate& dtini, const QDate& dtfim, Nota tipo) {
    sincroniza();
    const bool nfce = tipo == Nota::SaidaNFCe;
    const bool entrada = tipo == Nota::EntradaNFe;
    // The documents are copied by the engine, a statement for the headers and one for the items, so that a
    // month of sales does not cross the connection row by row; what they name (products, units, parties) is
    // staged first.
    QString origem, filtro;
    if (nfce) {
        origem = QStringLiteral("NFCE_MASTER M");
        // %1 is the placeholder number, so the text must go through arg() before it is used:
        // arg(1) gives :E1, :I1 and :F1. The macro supplies a string literal that the compiler
        // joins to its neighbours.
        filtro =
            QStringLiteral("M.FKEMPRESA = :E%1 AND M.DATA_EMISSAO BETWEEN :I%1 AND :F%1 AND M.SITUACAO IN "
                           "('T', 'C') AND " ORTAGA_SQL_EM_PRODUCAO("M."));
    } else {
        origem = QStringLiteral("NFE_MASTER M JOIN CFOP F ON F.CODIGO = M.CFOP");
        // NF-e entries and exits share a table and are told apart by the type of their CFOP. The
        // inner join to CFOP drops a document whose code is not registered there. State '5' is
        // accepted for exits only.
        filtro = entrada ? QStringLiteral("M.ID_EMITENTE = :E%1 AND M.DATA_EMISSAO BETWEEN :I%1 AND :F%1"
                                          " AND M.SITUACAO IN ('2', '3', '6') AND F.TIPO = 'E'"
                                          " AND " ORTAGA_SQL_EM_PRODUCAO("M."))
                         : QStringLiteral("M.FKEMPRESA = :E%1 AND M.DATA_EMISSAO BETWEEN :I%1 AND :F%1"
                                          " AND M.SITUACAO IN ('2', '3', '5', '6') AND F.TIPO = 'S'"
                                          " AND " ORTAGA_SQL_EM_PRODUCAO("M."));
    }
    // Items of the exit NF-e only when authorised; the entry NF-e and NFC-e keep theirs (never written under
    // a cancelled document).
    const QString filtroItens =
        tipo == Nota::SaidaNFe ? filtro + QStringLiteral(" AND M.SITUACAO = '2'") : filtro;
    const QString detalhe = nfce ? QStringLiteral("JOIN NFCE_DETALHE D ON D.FKVENDA = M.CODIGO")
                                 : QStringLiteral("JOIN NFE_DETALHE D ON D.FKNFE = M.CODIGO");
    // Entries use the unit of the registered product, exits the one written on the item. The
    // staging pass and the item copy both use this expression; if they differed, the copy would
    // not find the unit and would store 0.
    const QString unidadeItem =
        entrada ? QStringLiteral("TRIM(P.UNIDADE)") : QStringLiteral("TRIM(D.UNIDADE)");
    // Only binds, unlike the `periodo` of the purchases: the copies have further parameters to
    // bind before they execute.
    const auto periodo = [&](Consulta& c, int n) {
        c.bind(QStringLiteral(":E%1").arg(n), Empresa)
            .bind(QStringLiteral(":I%1").arg(n), dtini)
            .bind(QStringLiteral(":F%1").arg(n), dtfim);
    };
    // A month without documents of this kind is done after one look instead of four passes over them.
    if (!temDocumento(m_conexao, origem, filtro.arg(1), Empresa, dtini, dtfim))
        return;
    {
        // The left join keeps items whose product is not registered, so `produto()` is called with
        // their code and stops the run with its message. An inner join would hide them.
        Consulta c(m_conexao,
                   QStringLiteral("SELECT DISTINCT D.ID_PRODUTO, %1 AS UNIDADE FROM %2 %3 LEFT JOIN PRODUTO "
                                  "P ON P.CODIGO = D.ID_PRODUTO WHERE %4")
                       .arg(unidadeItem, origem, detalhe, filtroItens.arg(1)));
        periodo(c, 1);
        c.executar();
        while (c.proximo()) {
            produto(Empresa, c.inteiro(QStringLiteral("ID_PRODUTO")));
            unidade(Empresa, txt(c, "UNIDADE"));
        }
    }
    // Must agree with the header copy below, which writes the same prefix before ID_CLIENTE.
    const int prefixo = entrada ? 1 : 2;
    // No party is staged for NFC-e, although their headers still carry a code in FK_PARTICIPANTES.
    // For NF-e only authorised documents with a customer code above 0 are considered.
    if (!nfce) {
        // Every party a written document names has its 0150.
        Consulta c(m_conexao,
                   QStringLiteral("SELECT DISTINCT M.ID_CLIENTE FROM %1 WHERE %2 AND M.SITUACAO = '2' AND "
                                  "M.ID_CLIENTE > 0")
                       .arg(origem, filtro.arg(1)));
        periodo(c, 1);
        c.executar();
        while (c.proximo()) {
            const qint64 cliente = c.inteiro(QStringLiteral("ID_CLIENTE"));
            participante(Empresa, codigoParticipante(prefixo, cliente), cliente);
        }
    }
    // Staged with the source key, because an NF-e and an NFC-e may have the same CODIGO; without
    // it the items of one could join the header of the other.
    const QString tabela = nfce ? QStringLiteral("NFCE") : QStringLiteral("NFE");
    // The cases cover the states that the filters let through: for NFC-e 'T' is regular and the
    // only other one, 'C', is cancelled. A state added to an NF-e filter without a case here would
    // be staged with a null COD_SIT, and `REGC190` would leave it out.
    const QString situacao =
        nfce ? QStringLiteral("CASE M.SITUACAO WHEN 'T' THEN '00' ELSE '02' END")
             : QStringLiteral("CASE M.SITUACAO WHEN '2' THEN '00' WHEN '3' THEN '02' WHEN '5' "
                              "THEN '05' WHEN '6' THEN '04' END");
    // Six values, in the order insurance, other charges, freight, ST base, ST value and IPI. NFC-e
    // takes zeros for all of them.
    const QString extras =
        nfce ? QStringLiteral("0, 0, 0, 0, 0, 0")
             : QStringLiteral("COALESCE(M.SEGURO, 0), COALESCE(M.DESPESAS, 0), COALESCE(M.FRETE, 0),"
                              " COALESCE(M.BASE_ST, 0), COALESCE(M.TOTAL_ST, 0), "
                              "COALESCE(M.TOTAL_IPI, 0)");
    // The text is filled by three arg() calls: the first takes %1 to %4, the second %5 and the
    // last %6 to %8. Each later call scans what was inserted before, so no fragment may still
    // contain a %n marker; that is why the filter goes in as `filtro.arg(1)`. A document without a
    // customer counts as customer 0, so an exit gets the code 20.
    Consulta docs(
        m_conexao,
        QStringLiteral(
            "INSERT INTO SPED_C100 (CODIGO, IND_OPER, IND_EMIT, COD_MOD, COD_SIT, SER, NUM_DOC, CHV_NFE, "
            "DT_DOC,"
            " DT_E_S, VL_DOC, IND_PGTO, VL_DESC, VL_MERC, IND_FRT, VL_SEGURO, VL_OUT_DA, VL_FRETE, "
            "VL_BC_ICMS_ST,"
            " VL_ICMS_ST, VL_IPI, VL_BC_ICMS, VL_ICMS, VL_PIS, VL_COFINS, FK_PARTICIPANTES, FK_SPED, TABELA,"
            " TABELA_CODIGO) SELECT GEN_ID(GEN_SPED, 1), '%1', '0', '%2', %3, SUBSTRING(TRIM(M.SERIE) FROM 1 "
            "FOR 10),"
            " M.NUMERO, SUBSTRING(TRIM(M.CHAVE) FROM 1 FOR 50), M.DATA_EMISSAO, M.DATA_EMISSAO, "
            "COALESCE(M.TOTAL, 0),"
            " '9', COALESCE(M.DESCONTO, 0), COALESCE(M.SUBTOTAL, 0), 9, %4, COALESCE(M.BASEICMS, 0),"
            " COALESCE(M.TOTALICMS, 0), COALESCE(M.TOTALICMSPIS, 0), COALESCE(M.TOTALICMSCOFINS, 0),"
            " CAST('%5' || COALESCE(M.ID_CLIENTE, 0) AS BIGINT), :S, '%6', M.CODIGO FROM %7 WHERE %8")
            .arg(entrada ? QStringLiteral("0") : QStringLiteral("1"),
                 nfce ? QStringLiteral("65") : QStringLiteral("55"), situacao, extras)
            .arg(prefixo)
            .arg(tabela, origem, filtro.arg(1)));
    docs.bind(QStringLiteral(":S"), CodSped);
    periodo(docs, 1);
    // Has to run before the item copy, which joins on these headers to get FK_C100.
    docs.executar();

    // PIS/COFINS CST: entries take the credit CST of the supplier's exit CST, NFC-e sales keep theirs, exit
    // NF-e are "49".
    const QString mapa =
        QStringLiteral("CASE WHEN TRIM(D.CST_PIS) IN ('01', '02', '03', '04', '05', '06') THEN '50'"
                       " WHEN TRIM(D.CST_PIS) = '07' THEN '71' WHEN TRIM(D.CST_PIS) = '08' THEN '74'"
                       " WHEN TRIM(D.CST_PIS) = '09' THEN '72' WHEN TRIM(D.CST_PIS) = '49' THEN '99'"
                       " ELSE %1 END");
    const QString pisProprio = QStringLiteral("SUBSTRING(TRIM(D.CST_PIS) FROM 1 FOR 3)");
    const QString cofinsProprio = QStringLiteral("SUBSTRING(TRIM(D.CST_COFINS) FROM 1 FOR 3)");
    // Two values, PIS first and COFINS second. For entries both are chosen by CST_PIS, and each
    // falls back to its own CST when that code is not in the table: '01' gives '50' for both.
    const QString csts = entrada ? mapa.arg(pisProprio) + QStringLiteral(", ") + mapa.arg(cofinsProprio)
                         : nfce  ? pisProprio + QStringLiteral(", ") + cofinsProprio
                                 : QStringLiteral("'49', '49'");
    // Seven values: ST base, rate and value, then CST, base, rate and value of IPI. They must stay
    // in step with the column list of the INSERT below.
    const QString st =
        nfce ? QStringLiteral("0, 0, 0, '99', 0, 0, 0")
             : QStringLiteral("COALESCE(D.BASE_ICMS_ST, 0), COALESCE(D.ALIQ_ICMS_ST, 0),"
                              " COALESCE(D.VALOR_ICMS_ST, 0), SUBSTRING(TRIM(D.CST_IPI) FROM 1 FOR 3),"
                              " COALESCE(D.BASE_IPI, 0), COALESCE(D.ALIQ_IPI, 0), "
                              "COALESCE(D.VALOR_IPI, 0)");
    const QString desconto =
        nfce ? QStringLiteral("COALESCE(D.VDESCONTO, 0)") : QStringLiteral("COALESCE(D.DESCONTO, 0)");
    // An NFC-e item of 50 with a discount of 5 gives 45. An NF-e item also adds IPI, insurance,
    // other charges, freight and ST to its total before the discount is taken off.
    const QString operacao =
        nfce ? QStringLiteral("COALESCE(D.TOTAL, 0) - COALESCE(D.VDESCONTO, 0)")
             : QStringLiteral(
                   "COALESCE(D.TOTAL, 0) + COALESCE(D.VALOR_IPI, 0) + COALESCE(D.SEGURO, 0) + "
                   "COALESCE(D.DESPESAS, 0) + COALESCE(D.FRETE, 0) + COALESCE(D.VALOR_ICMS_ST, 0) - "
                   "COALESCE(D.DESCONTO, 0)");
    // The nine fragments go in with a single arg() call, so the inserted text is not scanned
    // again. The join on S needs generation, source table and source key together, and a unit that
    // was not staged becomes 0.
    Consulta itens(
        m_conexao,
        QStringLiteral(
            "INSERT INTO SPED_C170 (CODIGO, DESCRICAO, QTD, VL_ITEM, VL_DESC, IND_MOV, CFOP, CST_ICMS, "
            "VL_BC_ICMS,"
            " ALIQ_ICM, VL_ICMS, VL_BC_ICMS_ST, ALIQ_ST, VL_ICMS_ST, CST_IPI, VL_BC_IPI, ALIQ_IPI, VL_IPI, "
            "VL_BC_PIS,"
            " ALIQ_PIS_PERC, VL_PIS, VL_BC_COFINS, ALIQ_COFINS_PERC, VL_COFINS, CST_PIS, CST_COFINS, VL_OPR,"
            " FK_PRODUTO, FK_UNIDADE, FK_C100) SELECT GEN_ID(GEN_SPED, 1), SUBSTRING(TRIM(P.DESCRICAO) FROM "
            "1 FOR"
            " 120), COALESCE(D.QTD, 0), COALESCE(D.TOTAL, 0), %1, '0', SUBSTRING(TRIM(D.CFOP) FROM 1 FOR 4),"
            " SUBSTRING(TRIM(D.CST) FROM 1 FOR 3), COALESCE(D.BASE_ICMS, 0), COALESCE(D.ALIQ_ICMS, 0),"
            " COALESCE(D.VALOR_ICMS, 0), %2, COALESCE(D.BASE_PIS_ICMS, 0), COALESCE(D.ALIQ_PIS_ICMS, 0),"
            " COALESCE(D.VALOR_PIS_ICMS, 0), COALESCE(D.BASE_COFINS_ICMS, 0), COALESCE(D.ALIQ_COFINS_ICMS, "
            "0),"
            " COALESCE(D.VALOR_COFINS_ICMS, 0), %3, %4, D.ID_PRODUTO, COALESCE(U.CODIGO, 0), S.CODIGO FROM "
            "%5 %6"
            " LEFT JOIN PRODUTO P ON P.CODIGO = D.ID_PRODUTO JOIN SPED_C100 S ON S.FK_SPED = :S1 AND"
            " S.TABELA = '%7' AND S.TABELA_CODIGO = M.CODIGO LEFT JOIN SPED_UNIDADE U ON U.FK_SPED = :S2 AND"
            " U.UNIDADE = %8 WHERE %9")
            .arg(desconto, st, csts, operacao, origem, detalhe, tabela, unidadeItem, filtroItens.arg(1)));
    itens.bind(QStringLiteral(":S1"), CodSped).bind(QStringLiteral(":S2"), CodSped);
    periodo(itens, 1);
    itens.executar();
}

// Takes the entry NF-e in which the company itself is the issuer; the documents of suppliers come
// in through `ImportaEntradaCompra`.
void TDadosSped::ImportaEntradaNFe(int Empresa, const QDate& dtini, const QDate& dtfim) {
    notas(Empresa, dtini, dtfim, Nota::EntradaNFe);
}

void TDadosSped::ImportaSaidaNCFe(int Empresa, const QDate& dtini, const QDate& dtfim) {
    notas(Empresa, dtini, dtfim, Nota::SaidaNFCe);
}

void TDadosSped::ImportaSaidaNFe(int Empresa, const QDate& dtini, const QDate& dtfim) {
    notas(Empresa, dtini, dtfim, Nota::SaidaNFe);
}

// Sums the staged items per document, CST, CFOP and ICMS rate: two items of 100 and 50 that agree
// in all of these give one row of 150. It must run after the imports of the generation, since it
// reads SPED_C170, and once only, since it adds rows without removing earlier ones. Purchases of
// models other than 55 and 65 get no totals. The argument is not used; `CodSped` selects the
// generation.
void TDadosSped::REGC190(int) {
    // Regular documents only: cancelled, denied and voided ones carry no analytic totals.
    m_conexao.executar(
        QStringLiteral(
            "INSERT INTO SPED_C190 (CODIGO, FK_C100, CST_ICMS, CFOP, ALIQ_ICMS, VL_OPR, VL_BC_ICMS,"
            " VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_IPI)"
            " SELECT GEN_ID(GEN_SPED, 1), X.* FROM (SELECT I.FK_C100, I.CST_ICMS, I.CFOP, I.ALIQ_ICM,"
            " SUM(I.VL_OPR) AS OPR, SUM(I.VL_BC_ICMS) AS BC, SUM(I.VL_ICMS) AS ICMS,"
            " SUM(I.VL_BC_ICMS_ST) AS BCST, SUM(I.VL_ICMS_ST) AS ST, SUM(I.VL_IPI) AS IPI FROM SPED_C100 C "
            "JOIN SPED_C170 I ON I.FK_C100 = C.CODIGO"
            " WHERE C.FK_SPED = :S AND C.COD_MOD IN ('55', '65') AND C.COD_SIT IS NOT NULL"
            " AND C.COD_SIT NOT IN ('', '02', '03', '04', '05')"
            " GROUP BY I.FK_C100, I.CST_ICMS, I.CFOP, I.ALIQ_ICM) X"),
        {{QStringLiteral(":S"), CodSped}});
}

// Stages the stock held at the end of the year before `dtini`, worked out from all movements up to
// that day and not from the current stock column. Entries are fiscal purchases and NF-e with
// movement 'E'; exits are NFC-e and NF-e with movement 'S'. The end of the period is not used.
void TDadosSped::ImportaInventario(int Empresa, const QDate& dtini, const QDate&) {
    sincroniza();
    // Any start date in 2026 gives 31/12/2025.
    const QDate data(dtini.year() - 1, 12, 31);
    // The company's movements up to and including the inventory day.
    Consulta c(
        m_conexao,
        QStringLiteral(
            "SELECT P.CODIGO, P.DESCRICAO, P.PR_CUSTO, SUM(X.E) - SUM(X.S) AS SALDO FROM ("
            " SELECT I.FK_PRODUTO AS PROD, CAST(I.QTD AS NUMERIC(18,6)) AS E, CAST(0 AS NUMERIC(18,6)) AS S"
            " FROM COMPRA C JOIN COMPRA_ITENS I ON I.FK_COMPRA = C.ID WHERE C.EMPRESA = :E1"
            " AND C.DTENTRADA <= :D1 AND C.STATUS = 'F' AND C.EHFISCAL = 'S'"
            " UNION ALL SELECT D.ID_PRODUTO, CAST(D.QTD AS NUMERIC(18,6)), CAST(0 AS NUMERIC(18,6))"
            " FROM NFE_MASTER M JOIN NFE_DETALHE D ON D.FKNFE = M.CODIGO WHERE M.FKEMPRESA = :E2"
            " AND M.DATA_EMISSAO <= :D2 AND M.SITUACAO = '2' AND M.MOVIMENTO = 'E'"
            " UNION ALL SELECT D.ID_PRODUTO, CAST(0 AS NUMERIC(18,6)), CAST(D.QTD AS NUMERIC(18,6))"
            " FROM NFCE_MASTER M JOIN NFCE_DETALHE D ON D.FKVENDA = M.CODIGO WHERE M.FKEMPRESA = :E3"
            " AND M.DATA_EMISSAO <= :D3 AND M.SITUACAO = 'T'"
            " UNION ALL SELECT D.ID_PRODUTO, CAST(0 AS NUMERIC(18,6)), CAST(D.QTD AS NUMERIC(18,6))"
            " FROM NFE_MASTER M JOIN NFE_DETALHE D ON D.FKNFE = M.CODIGO WHERE M.FKEMPRESA = :E4"
            " AND M.DATA_EMISSAO <= :D4 AND M.SITUACAO = '2' AND M.MOVIMENTO = 'S'"
            ") X JOIN PRODUTO P ON P.CODIGO = X.PROD GROUP BY P.CODIGO, P.DESCRICAO, P.PR_CUSTO"
            " HAVING SUM(X.E) - SUM(X.S) > 0 ORDER BY P.DESCRICAO, P.CODIGO"));
    // One company and one date for each of the four branches. They are joined by UNION ALL because
    // a plain UNION would merge equal rows: two sales of 3 pieces would count as 3 and not 6.
    // Products whose balance is zero or negative are left out by the HAVING.
    for (int i = 1; i <= 4; ++i)
        c.bind(QStringLiteral(":E%1").arg(i), Empresa).bind(QStringLiteral(":D%1").arg(i), data);
    c.executar();
    qint64 h005 = 0;
    Currency total;
    while (c.proximo()) {
        // The header is created at the first product, so a company without stock gets no H005 at
        // all. It must exist before the items, which carry its key, and its value starts at 0
        // because the total is not known yet.
        if (h005 == 0) {
            h005 = chave();
            m_q->inserir(QStringLiteral("SPED_H005"), {{"CODIGO", h005},
                                                       {"DT_INV", diaSerial(data)},
                                                       {"VL_INV", 0},
                                                       {"FK_SPED", CodSped},
                                                       {"FK_EMPRESA", Empresa},
                                                       {"FK_USUARIO", m_usuario}});
        }
        const qint64 prod = c.inteiro(QStringLiteral("CODIGO"));
        const Currency saldo = moeda(c, "SALDO").rounded(4);
        const Currency custo = moeda(c, "PR_CUSTO");
        // Uses the cost as read, not the two places staged in VL_UNIT: 100 pieces at 1.2345 are
        // worth 123.45, not 123.00. The total adds these rounded values, so the header equals the
        // sum of its items.
        const Currency valor = (saldo * custo).rounded(2);
        total += valor;
        // Every inventory item has its 0200 and the unit of its product.
        produto(Empresa, prod);
        // Relies on the call above: `produto()` leaves the product in the map, whether it was
        // staged now or by an earlier import. Without it a missing entry would read as unit 0.
        const int fkUnidade = m_produtos.value(prod);
        m_q->inserir(QStringLiteral("SPED_H010"), {{"CODIGO", chave()},
                                                   {"QTD", quatro(saldo)},
                                                   {"VL_UNIT", dinheiro(custo)},
                                                   {"VL_ITEM", dinheiro(valor)},
                                                   {"IND_PROP", QStringLiteral("0")},
                                                   {"FK_H005", h005},
                                                   {"FK_PRODUTO", prod},
                                                   {"FK_UNIDADE", fkUnidade},
                                                   {"FK_EMPRESA", Empresa},
                                                   {"FK_USUARIO", m_usuario}});
    }
    // Writes the final total over the 0 of the insert; without a header there is nothing to
    // update.
    if (h005 != 0)
        m_conexao.executar(QStringLiteral("UPDATE SPED_H005 SET VL_INV = :V WHERE CODIGO = :C"),
                           {{QStringLiteral(":V"), dinheiro(total)}, {QStringLiteral(":C"), h005}});
}

} // namespace ortaga::taxfiles
