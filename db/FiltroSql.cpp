/*
 * Turns the filter and sort choices of a list screen into SQL text and bound values. The
 * comparison methods check the column name, store the value under a generated parameter name and
 * append a fragment of text that refers to it. Nothing reaches a statement until aplicar() joins
 * the fragments into a SELECT, and preparar() then binds the stored values to that text. Fragments
 * and values are separate lists that must grow and be emptied together, or the SQL would name
 * parameters that have no value.
 */
#include "FiltroSql.h"

namespace ortaga {

// A letter or "_", then up to 62 letters, digits, "_" or "$" (ASCII), and nothing after them.
bool identificadorValido(const QString& nome) {
    if (nome.isEmpty() || nome.size() > 63)
        return false;
    for (qsizetype i = 0; i < nome.size(); ++i) {
        const char16_t c = nome[i].unicode();
        const bool letra = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
        // Digits and "$" pass only after the first character: "A1" is accepted and "1A" is not.
        if (!letra && (i == 0 || !((c >= u'0' && c <= u'9') || c == u'$')))
            return false;
    }
    return true;
}

// Returns its own argument so that the check can sit inside an expression. The reference lives
// only as long as the string passed in.
const QString& exigirIdentificador(const QString& nome) {
    if (!identificadorValido(nome))
        throw Erro(QStringLiteral("Nome inválido para o banco de dados: \"%1\"").arg(nome));
    return nome;
}

namespace {

// A column reference from code: NAME or ALIAS.NAME.
const QString& exigirColuna(const QString& coluna) {
    // The split keeps empty parts, so "A.", ".B" and an empty string each yield an empty name,
    // which exigirIdentificador() refuses.
    const QStringList partes = coluna.split(QLatin1Char('.'));
    if (partes.size() > 2)
        throw Erro(QStringLiteral("Nome inválido para o banco de dados: \"%1\"").arg(coluna));
    for (const QString& p : partes)
        exigirIdentificador(p);
    return coluna;
}

// Whether the text before `ate` has a WHERE of its own at the outer level (outside parentheses,
// quotes and comments).
bool temWhereExterno(const QString& sql, qsizetype ate) {
    int nivel = 0;
    for (qsizetype i = 0; i < ate; ++i) {
        const QChar c = sql[i];
        if (c == u'\'') {
            const qsizetype f = sql.indexOf(u'\'', i + 1);
            // Lands on the closing quote and the loop steps past it. A doubled quote inside a
            // literal simply closes it and opens the next one. A literal that does not close ends
            // the scan.
            i = f < 0 ? ate : f;
        } else if (c == u'/' && i + 1 < ate && sql[i + 1] == u'*') {
            const qsizetype f = sql.indexOf(QLatin1String("*/"), i + 2);
            i = f < 0 ? ate : f + 1;
        } else if (c == u'-' && i + 1 < ate && sql[i + 1] == u'-') {
            const qsizetype f = sql.indexOf(u'\n', i);
            i = f < 0 ? ate : f;
        } else if (c == u'(') {
            ++nivel;
        } else if (c == u')') {
            --nivel;
        } else if (nivel == 0 && (c == u'W' || c == u'w') &&
                   sql.mid(i, 5).compare(QLatin1String("WHERE"), Qt::CaseInsensitive) == 0) {
            // WHERE must stand as a whole word: a longer name such as WHEREABOUTS or MY_WHERE does
            // not count.
            const bool antes = i == 0 || !(sql[i - 1].isLetterOrNumber() || sql[i - 1] == u'_');
            const bool depois = i + 5 >= sql.size() || !(sql[i + 5].isLetterOrNumber() || sql[i + 5] == u'_');
            if (antes && depois)
                return true;
        }
    }
    return false;
}

QString escaparLike(const QString& s) {
    QString r;
    r.reserve(s.size());
    for (QChar c : s) {
        // The backslash is escaped too, since it is the ESCAPE character of texto(): "10%" becomes
        // "10\%".
        if (c == u'\\' || c == u'%' || c == u'_')
            r += u'\\';
        r += c;
    }
    return r;
}

} // namespace

FiltroSql::FiltroSql(QStringList colunasOrdenaveis) : m_ordenaveis(std::move(colunasOrdenaveis)) {
    for (const QString& c : m_ordenaveis)
        exigirColuna(c);
}

QString FiltroSql::novoParametro(const QVariant& valor) {
    // Numbered from the values already stored, including those added by condicao(): after one
    // igual() and a condicao() with two parameters, the next name is ":F4". Names written by hand
    // in condicao() must therefore stay out of the ":F" series.
    const QString nome = QStringLiteral(":F%1").arg(m_parametros.size() + 1);
    m_parametros.emplace_back(nome, valor);
    return nome;
}

FiltroSql& FiltroSql::igual(const QString& coluna, const QVariant& valor) {
    // A null value matches no row here, because SQL's "=" with NULL is never true; nulo() is the
    // test for that.
    m_condicoes << exigirColuna(coluna) + QLatin1String(" = ") + novoParametro(valor);
    return *this;
}

FiltroSql& FiltroSql::diferente(const QString& coluna, const QVariant& valor) {
    m_condicoes << exigirColuna(coluna) + QLatin1String(" <> ") + novoParametro(valor);
    return *this;
}

FiltroSql& FiltroSql::maiorIgual(const QString& coluna, const QVariant& valor) {
    m_condicoes << exigirColuna(coluna) + QLatin1String(" >= ") + novoParametro(valor);
    return *this;
}

FiltroSql& FiltroSql::menorIgual(const QString& coluna, const QVariant& valor) {
    m_condicoes << exigirColuna(coluna) + QLatin1String(" <= ") + novoParametro(valor);
    return *this;
}

FiltroSql& FiltroSql::entre(const QString& coluna, const QVariant& de, const QVariant& ate) {
    exigirColuna(coluna);
    // Separate statements fix the numbering: the operands of "+" have no guaranteed order, so
    // calls inside the expression could number the upper bound first.
    const QString a = novoParametro(de);
    const QString b = novoParametro(ate);
    m_condicoes << coluna + QLatin1String(" BETWEEN ") + a + QLatin1String(" AND ") + b;
    return *this;
}

FiltroSql& FiltroSql::texto(const QString& coluna, const QString& valor, Busca busca) {
    exigirColuna(coluna);
    QString padrao = escaparLike(valor) + QLatin1Char('%');
    if (busca == Busca::QualquerParte)
        padrao.prepend(QLatin1Char('%'));
    // The cast gives the parameter a type and length of its own instead of one taken from the
    // column. In UTF8, 8191 characters of four bytes are 32764 bytes, just within Firebird's
    // VARCHAR limit of 32765.
    m_condicoes << QStringLiteral("UPPER(%1) LIKE UPPER(CAST(%2 AS VARCHAR(8191))) ESCAPE '\\'")
                       .arg(coluna, novoParametro(padrao));
    return *this;
}

FiltroSql& FiltroSql::nulo(const QString& coluna) {
    m_condicoes << exigirColuna(coluna) + QLatin1String(" IS NULL");
    return *this;
}

FiltroSql& FiltroSql::condicao(const QString& sqlFixo, const Parametros& parametros) {
    // The parentheses keep an OR in the fixed text from mixing with the ANDs that aplicar() puts
    // around it.
    m_condicoes << QLatin1Char('(') + sqlFixo + QLatin1Char(')');
    for (const auto& p : parametros)
        m_parametros.push_back(p);
    return *this;
}

FiltroSql& FiltroSql::ordenar(const QString& coluna, bool decrescente) {
    // The constructor has already checked the names in the list, so membership is enough. A
    // refused column leaves the previous order in place.
    if (!m_ordenaveis.contains(coluna, Qt::CaseInsensitive))
        throw Erro(QStringLiteral("Coluna de ordenação não permitida: \"%1\"").arg(coluna));
    m_ordem = coluna;
    m_decrescente = decrescente;
    return *this;
}

FiltroSql& FiltroSql::alternarOrdem(const QString& coluna) {
    const bool mesma = m_ordem.compare(coluna, Qt::CaseInsensitive) == 0;
    return ordenar(coluna, mesma ? !m_decrescente : false);
}

void FiltroSql::limparCondicoes() {
    // The sort column stays. With the values gone too, numbering starts again at ":F1".
    m_condicoes.clear();
    m_parametros.clear();
}

QString FiltroSql::aplicar(const QString& sql) const {
    QString r = sql;
    const QString marcaWhere = QStringLiteral("/*where*/");
    const qsizetype pw = r.indexOf(marcaWhere, 0, Qt::CaseInsensitive);
    if (pw >= 0) {
        QString trecho;
        if (!m_condicoes.isEmpty())
            trecho = (temWhereExterno(r, pw) ? QLatin1String(" AND ") : QLatin1String(" WHERE ")) +
                     m_condicoes.join(QLatin1String(" AND ")) + QLatin1Char(' ');
        r.replace(pw, marcaWhere.size(), trecho);
    }
    const QString marcaOrdem = QStringLiteral("/*ordem*/");
    const qsizetype po = r.indexOf(marcaOrdem, 0, Qt::CaseInsensitive);
    if (po >= 0) {
        const QString trecho = m_ordem.isEmpty()
                                   ? QString()
                                   : QLatin1String(" ORDER BY ") + m_ordem +
                                         (m_decrescente ? QLatin1String(" DESC ") : QLatin1String(" "));
        r.replace(po, marcaOrdem.size(), trecho);
    }
    return r;
}

void FiltroSql::preparar(Consulta& consulta, const QString& sql) const {
    // The text must be prepared first, as the parameter names exist only in the result of
    // aplicar().
    consulta.preparar(aplicar(sql));
    consulta.bind(m_parametros);
}

} // namespace ortaga
