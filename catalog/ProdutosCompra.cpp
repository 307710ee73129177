/*
 * Runs the lookups that purchase entry needs: products by code, company, barcode or description,
 * plus variants, CFOPs, units and unit conversions. The full product reads share one column list
 * and one row reader, so they fill ProdutoCompra alike. The description search works in two steps,
 * a loose match in the database and then an exact one on the form made by semAcentos(). Lookups of
 * a single item give nullopt when nothing matches, and those of several give an empty container.
 * Apart from criarUnidade(), nothing here writes.
 */
#include "ProdutosCompra.h"

namespace ortaga::catalogo {

namespace {

// Ends in a blank because callers append their WHERE directly. A column read in lerProdutoCompra()
// has to be listed here too.
const QString kColunas = QStringLiteral(
    "SELECT CODIGO, DESCRICAO, CODBARRA, REFERENCIA, PR_VENDA, PR_CUSTO, MARGEM, CSTE, CSTIPI, ALIQ_PIS, "
    "ALIQ_COF, CSOSN, GRADE, GRUPO, UNIDADE FROM PRODUTO ");

// Expects the query to stand on a row, after a proximo() that returned true. Values are fetched by
// name, so the order of the column list does not matter.
ProdutoCompra lerProdutoCompra(const Consulta& c) {
    ProdutoCompra p;
    p.codigo = static_cast<int>(c.inteiro(QStringLiteral("CODIGO")));
    p.descricao = c.texto(QStringLiteral("DESCRICAO"));
    p.codbarra = c.texto(QStringLiteral("CODBARRA"));
    p.referencia = c.texto(QStringLiteral("REFERENCIA"));
    p.cste = c.texto(QStringLiteral("CSTE"));
    p.cstipi = c.texto(QStringLiteral("CSTIPI"));
    p.csosn = c.texto(QStringLiteral("CSOSN"));
    p.prCusto = c.moeda(QStringLiteral("PR_CUSTO"));
    p.prVenda = c.moeda(QStringLiteral("PR_VENDA"));
    p.margem = c.moeda(QStringLiteral("MARGEM"));
    p.aliqPis = c.moeda(QStringLiteral("ALIQ_PIS"));
    p.aliqCof = c.moeda(QStringLiteral("ALIQ_COF"));
    p.grade = marcado(c.valor(QStringLiteral("GRADE")));
    p.grupo = static_cast<int>(c.inteiro(QStringLiteral("GRUPO")));
    p.unidade = c.texto(QStringLiteral("UNIDADE"));
    return p;
}

} // namespace

QString semAcentos(const QString& texto) {
    // The two strings are matched by position and must keep the same length and order: the letter
    // at index i of `de` becomes the one at index i of `para`. A letter missing from the table,
    // such as ñ or è, stays as it is.
    static const QString de = QStringLiteral("àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ");
    static const QString para = QStringLiteral("AAEOUAOAEIOUÇUAAEOUAOAEIOUÇU");
    QString r = texto;
    for (QChar& c : r) {
        // Example: "Pão de Açúcar 1kg" becomes "PAO DE AÇUCAR 1KG".
        const qsizetype i = de.indexOf(c);
        if (i >= 0)
            c = para.at(i);
        else if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return r;
}

std::optional<int> ProdutosCompra::porDescricao(const QString& descricao, const QString& codigoBarras) {
    const QString procurada = semAcentos(descricao);
    // The accent- and case-blind collation narrows the rows; the exact form decides among them.
    QString sql =
        QStringLiteral("SELECT CODIGO, DESCRICAO FROM PRODUTO WHERE DESCRICAO COLLATE UNICODE_CI_AI "
                       "= CAST(:D AS VARCHAR(100) CHARACTER SET UTF8) COLLATE UNICODE_CI_AI");
    // This condition and the one at the bind below must stay the same, or the statement and its
    // parameters no longer match.
    if (!codigoBarras.isEmpty())
        sql += QStringLiteral(" AND CODBARRA = :B");
    Consulta c(m_conexao, sql + QStringLiteral(" ORDER BY CODIGO"));
    // Cut to the length of the CAST, which gives the parameter the UTF8 character set that the
    // collation belongs to.
    c.bind(QStringLiteral(":D"), descricao.left(100));
    if (!codigoBarras.isEmpty())
        c.bind(QStringLiteral(":B"), codigoBarras);
    c.executar();
    // The collation takes "AÇO" and "ACO" as equal, but semAcentos() keeps the cedilla, so only
    // the true match passes. Rows come by code, so the lowest matching one wins.
    while (c.proximo())
        if (semAcentos(c.texto(QStringLiteral("DESCRICAO"))) == procurada)
            return static_cast<int>(c.inteiro(QStringLiteral("CODIGO")));
    return std::nullopt;
}

QList<ProdutoCompra> ProdutosCompra::daEmpresa(int empresa) {
    Consulta c(m_conexao, kColunas + QStringLiteral("WHERE EMPRESA = :E ORDER BY DESCRICAO"));
    c.bind(QStringLiteral(":E"), empresa).executar();
    QList<ProdutoCompra> r;
    while (c.proximo())
        r << lerProdutoCompra(c);
    return r;
}

std::optional<ProdutoCompra> ProdutosCompra::ler(int codigo) {
    Consulta c(m_conexao, kColunas + QStringLiteral("WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), codigo).executar();
    if (!c.proximo())
        return std::nullopt;
    return lerProdutoCompra(c);
}

QHash<int, ProdutoCompra> ProdutosCompra::ler(const QList<int>& codigos) {
    // Codes in groups of a fixed size (the last one repeats its final code): one statement text, prepared
    // once for the connection.
    constexpr qsizetype Grupo = 64;
    // Built on the first call and reused: the names :C0 to :C63, which fit the IN list below.
    static const QStringList nomes = [] {
        QStringList r;
        for (qsizetype i = 0; i < Grupo; ++i)
            r << QStringLiteral(":C%1").arg(i);
        return r;
    }();
    static const QString sql =
        kColunas + QStringLiteral("WHERE CODIGO IN (%1)").arg(nomes.join(QStringLiteral(", ")));
    QHash<int, ProdutoCompra> r;
    // An empty list never enters the loop and gives an empty result.
    for (qsizetype inicio = 0; inicio < codigos.size(); inicio += Grupo) {
        Consulta c(m_conexao, sql);
        const qsizetype fim = std::min(inicio + Grupo, codigos.size());
        // Every parameter gets a value, even in a short last group. With 70 codes the second round
        // starts at 64 and `fim` is 70: the first six parameters take codes 64 to 69 by index, and
        // the other 58 repeat the one at 69. A repeated value in an IN list does not return its
        // row twice.
        for (qsizetype i = 0; i < Grupo; ++i)
            c.bind(nomes[i], codigos[std::min(inicio + i, fim - 1)]);
        c.executar();
        while (c.proximo()) {
            ProdutoCompra p = lerProdutoCompra(c);
            // Codes without a product are simply absent from the hash, so callers must check for
            // them.
            r.insert(p.codigo, p);
        }
    }
    return r;
}

std::optional<ProdutoCompra> ProdutosCompra::porCodigoBarras(const QString& codigoBarras, int empresa) {
    // A blank barcode is refused before the query, as it would otherwise match a product stored
    // with an empty one.
    if (codigoBarras.trimmed().isEmpty())
        return std::nullopt;
    // The CASE sorts the company's own products before the rest, then by code. Only the first row
    // is read, so another company's product is the answer just when this company has none with the
    // barcode.
    Consulta c(m_conexao, kColunas + QStringLiteral("WHERE CODBARRA = :B ORDER BY CASE WHEN EMPRESA = :E "
                                                    "THEN 0 ELSE 1 END, CODIGO"));
    c.bind(QStringLiteral(":B"), codigoBarras.trimmed()).bind(QStringLiteral(":E"), empresa).executar();
    if (!c.proximo())
        return std::nullopt;
    return lerProdutoCompra(c);
}

QList<VarianteCompra> ProdutosCompra::variantes(int produto) {
    // The join checks GRADE on the product itself, so variant rows left under an unmarked product
    // are not offered.
    Consulta c(m_conexao,
               QStringLiteral("SELECT G.CODIGO, G.DESCRICAO FROM PRODUTO_GRADE G JOIN PRODUTO P ON "
                              "P.CODIGO = G.FK_PRODUTO WHERE G.FK_PRODUTO = :P AND P.GRADE = 'S' "
                              "ORDER BY G.CODIGO"));
    c.bind(QStringLiteral(":P"), produto).executar();
    QList<VarianteCompra> r;
    while (c.proximo())
        r << VarianteCompra{static_cast<int>(c.inteiro(QStringLiteral("CODIGO"))),
                            c.texto(QStringLiteral("DESCRICAO"))};
    return r;
}

QStringList ProdutosCompra::cfopsAtivos() {
    Consulta c(m_conexao, QStringLiteral("SELECT CODIGO FROM CFOP WHERE ATIVO = 'S' ORDER BY CODIGO"));
    c.executar();
    QStringList r;
    while (c.proximo())
        r << c.texto(QStringLiteral("CODIGO")).trimmed();
    return r;
}

bool ProdutosCompra::unidadeExiste(const QString& codigo) {
    Consulta c(m_conexao, QStringLiteral("SELECT CODIGO FROM UNIDADE WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), codigo).executar();
    // The row's presence is the whole answer; its value is not read.
    return c.proximo();
}

void ProdutosCompra::criarUnidade(const QString& codigo, const QString& descricao) {
    Consulta c(m_conexao, QStringLiteral("INSERT INTO UNIDADE (CODIGO, DESCRICAO) VALUES (:C, :D)"));
    // At most 10 characters of the code and 30 of the description are stored.
    c.bind(QStringLiteral(":C"), codigo.left(10)).bind(QStringLiteral(":D"), descricao.left(30)).executar();
}

std::optional<ConversaoUnidade> ProdutosCompra::conversao(const QString& origem, const QString& destino) {
    // Only this direction is looked up; a conversion stored from `destino` to `origem` is not
    // inverted. If the pair is stored more than once, the lowest CODIGO decides.
    Consulta c(m_conexao,
               QStringLiteral("SELECT FIRST 1 TIPO, FATOR FROM CONVERSAO_UNIDADE WHERE COD_UN_ORIG = :O "
                              "AND COD_UN_DEST = :D ORDER BY CODIGO"));
    c.bind(QStringLiteral(":O"), origem).bind(QStringLiteral(":D"), destino).executar();
    // nullopt tells the caller that no conversion is stored, which is not the same as a factor of
    // 1.
    if (!c.proximo())
        return std::nullopt;
    return ConversaoUnidade{c.texto(QStringLiteral("TIPO")), c.moeda(QStringLiteral("FATOR"))};
}

} // namespace ortaga::catalogo
