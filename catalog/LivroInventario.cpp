/*
 * Keeps the INVENTARIO rows of the company given at construction. substituir writes a whole book,
 * and the other methods list, correct, delete and sum its lines. Both paths that write TOTAL get
 * it from totalDe, so it follows quantity and cost.
 */
#include "LivroInventario.h"

namespace ortaga::catalogo {

namespace {

// linhaDe reads these columns by name, so a column added there must be added here. The trailing
// space lets callers append their WHERE.
const char* const kColunasInventario =
    "SELECT CODIGO_LINHA, FK_PRODUTO, DESCRICAO, CODIGO, TRIBUTACAO, PR_CUSTO, QTD, TOTAL FROM INVENTARIO ";

// Reads the current row, so proximo must have returned true first.
LinhaInventario linhaDe(const Consulta& c) {
    LinhaInventario l;
    l.linha = static_cast<int>(c.inteiro(QStringLiteral("CODIGO_LINHA")));
    l.produto = static_cast<int>(c.inteiro(QStringLiteral("FK_PRODUTO")));
    l.descricao = c.texto(QStringLiteral("DESCRICAO"));
    l.codigo = static_cast<int>(c.inteiro(QStringLiteral("CODIGO")));
    l.tributacao = c.texto(QStringLiteral("TRIBUTACAO"));
    l.custo = quantidadeDe(c.valor(QStringLiteral("PR_CUSTO")));
    l.qtd = quantidadeDe(c.valor(QStringLiteral("QTD")));
    l.total = c.moeda(QStringLiteral("TOTAL"));
    return l;
}

} // namespace

LivroInventario::LivroInventario(Conexao& conexao, int empresa) : m_conexao(conexao), m_empresa(empresa) {}

Currency LivroInventario::totalDe(Quantidade qtd, Quantidade custo) {
    // Rounded to cents per line: 3 x 1.3333 = 3.9999 gives 4.00.
    return produto<Currency>(qtd, custo, Rounding::HalfAwayFromZero).rounded(2);
}

void LivroInventario::substituir(const std::vector<LinhaInventario>& linhas,
                                 const std::function<void(int, int)>& progresso) {
    // The delete and the inserts share this transaction, and commit comes last, so an exception
    // midway does not leave a half-written book. An empty `linhas` still deletes, leaving the
    // company with no lines.
    Transacao t(m_conexao);
    m_conexao.executar(QStringLiteral("DELETE FROM INVENTARIO WHERE EMPRESA = :E"),
                       {{QStringLiteral(":E"), m_empresa}});
    Consulta ins(m_conexao);
    ins.preparar(QStringLiteral(
        "INSERT INTO INVENTARIO (CODIGO_LINHA, EMPRESA, FK_PRODUTO, DESCRICAO, CODIGO, TRIBUTACAO, PR_CUSTO, "
        "QTD, TOTAL) VALUES (NEXT VALUE FOR GEN_INVENTARIO, :E, :P, :D, :C, :T, :PC, :Q, :TOT)"));
    int feitos = 0;
    const int total = static_cast<int>(linhas.size());
    for (const LinhaInventario& l : linhas) {
        // The `linha` and `total` of the input are ignored: the generator numbers the row and the
        // total is recomputed. Texts over 100 characters are cut.
        ins.bind(QStringLiteral(":E"), m_empresa)
            .bind(QStringLiteral(":P"), l.produto)
            .bind(QStringLiteral(":D"), l.descricao.left(100))
            .bind(QStringLiteral(":C"), l.codigo)
            .bind(QStringLiteral(":T"), l.tributacao.left(100))
            .bind(QStringLiteral(":PC"), l.custo.toString(4))
            .bind(QStringLiteral(":Q"), l.qtd.toString(4))
            .bind(QStringLiteral(":TOT"), totalDe(l.qtd, l.custo))
            .executar();
        // Calling an empty std::function would throw, hence the test. The calls come before the
        // commit, so even done == total does not mean the book is stored.
        if (progresso)
            progresso(++feitos, total);
    }
    t.commit();
}

std::vector<LinhaInventario> LivroInventario::lista(const QString& filtro) {
    Consulta c(m_conexao);
    // LIKE's own wildcards typed in the search are taken as text.
    QString f = filtro.trimmed().toUpper();
    // The backslash goes first; later it would double the ones added for % and _. "10%" becomes
    // "10\%".
    f.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    c.preparar(QLatin1String(kColunasInventario) +
               QStringLiteral("WHERE EMPRESA = :E AND DESCRICAO LIKE :F ESCAPE '\\' "
                              "ORDER BY DESCRICAO, CODIGO_LINHA"));
    // A blank filter leaves just "%", which matches every description that is not null.
    c.bind(QStringLiteral(":E"), m_empresa).bind(QStringLiteral(":F"), f + QStringLiteral("%")).executar();
    std::vector<LinhaInventario> r;
    while (c.proximo())
        r.push_back(linhaDe(c));
    return r;
}

LinhaInventario LivroInventario::alterarQuantidade(int linha, Quantidade qtd) {
    // A line of another company is treated like an unknown one: nothing is updated and a default
    // line, with `linha` 0, is returned.
    Consulta c(m_conexao, QLatin1String(kColunasInventario) +
                              QStringLiteral("WHERE CODIGO_LINHA = :L AND EMPRESA = :E"));
    c.bind(QStringLiteral(":L"), linha).bind(QStringLiteral(":E"), m_empresa).executar();
    if (!c.proximo())
        return {};
    LinhaInventario l = linhaDe(c);
    // Rounded before the total is computed, so TOTAL agrees with the four decimals stored in QTD.
    l.qtd = qtd.rounded(4);
    l.total = totalDe(l.qtd, l.custo);
    m_conexao.executar(QStringLiteral("UPDATE INVENTARIO SET QTD = :Q, TOTAL = :T WHERE CODIGO_LINHA = :L"),
                       {{QStringLiteral(":Q"), l.qtd.toString(4)},
                        {QStringLiteral(":T"), l.total.toString(2)},
                        {QStringLiteral(":L"), linha}});
    return l;
}

void LivroInventario::excluir(int linha) {
    // An unknown line, or one of another company, matches nothing and raises no error here.
    m_conexao.executar(QStringLiteral("DELETE FROM INVENTARIO WHERE CODIGO_LINHA = :L AND EMPRESA = :E"),
                       {{QStringLiteral(":L"), linha}, {QStringLiteral(":E"), m_empresa}});
}

std::vector<TotalInventario> LivroInventario::totais() {
    // Grouped by both columns, so one CODIGO with two different TRIBUTACAO texts gives two rows.
    // The sums add line totals already rounded to cents, so they agree with the lines listed.
    Consulta c(m_conexao, QStringLiteral("SELECT CODIGO, TRIBUTACAO, SUM(TOTAL) AS TOTAL FROM INVENTARIO "
                                         "WHERE EMPRESA = :E GROUP BY CODIGO, TRIBUTACAO ORDER BY CODIGO, "
                                         "TRIBUTACAO"));
    c.bind(QStringLiteral(":E"), m_empresa).executar();
    std::vector<TotalInventario> r;
    while (c.proximo())
        r.push_back({static_cast<int>(c.inteiro(QStringLiteral("CODIGO"))),
                     c.texto(QStringLiteral("TRIBUTACAO")), c.moeda(QStringLiteral("TOTAL"))});
    return r;
}

} // namespace ortaga::catalogo
