/*
 * Loads PRODUTO rows into Produto records, hands out keys for new products and saves records as an
 * INSERT or a partial UPDATE. Reads go through primeiro(), which builds the record from the names
 * and values of the result. New products take a key through tomarChave(), which checks it against
 * a process-wide set of held keys, guarded by a mutex and kept per connection name. gravar()
 * compares three states of a product: the record given, the record as first read and the row as
 * stored now. It merges them, settles the values, refreshes the digests where needed and only then
 * builds the statement.
 */
#include "Produtos.h"

#include "Numerador.h"

#include <QMetaType>
#include <QSqlField>
#include <QSqlRecord>
#include <QStringList>

#include <map>
#include <mutex>
#include <set>

namespace ortaga::catalogo {

namespace {

// Keys of new products handed out on each connection and not yet saved or given up. The reservation lets
// a connection take a key it already holds (a product asked again), so two new products open side by side
// on one connection would otherwise get the same key.
struct ChavesConexao {
    // Generation of the connection that the held keys belong to; abertasDe() empties the set when
    // the connection reports another one.
    quint64 geracao = 0;
    std::set<qint64> abertas;
};
// Guards chavesAbertas. It is static state shared by the Produtos objects of the process, whatever
// thread they run on.
std::mutex travaChaves;
// Held keys by connection name, so two Produtos objects on one connection see each other's keys.
std::map<QString, ChavesConexao> chavesAbertas;

// The caller must hold travaChaves while it calls this and for as long as it uses the reference. A
// name seen for the first time gets an empty set.
std::set<qint64>& abertasDe(const Conexao& conexao) {
    ChavesConexao& c = chavesAbertas[conexao.nome()];
    if (c.geracao != conexao.geracao())
        c = ChavesConexao{conexao.geracao(), {}};
    return c.abertas;
}

// Texts made only of blanks count as empty, so null, "" and "   " are one value to mesmoValor()
// and swapping one for another is no edit. A zero is not empty: 0 and null differ.
bool vazioOuNulo(const QVariant& v) {
    return v.isNull() || v.toString().trimmed().isEmpty();
}

// The same stored value: numbers by value ("11.0000" is "11.00"), dates by day, texts without the padding
// of CHAR columns, null as empty.
bool mesmoValor(const QVariant& a, const QVariant& b, bool numero) {
    if (vazioOuNulo(a) || vazioOuNulo(b))
        return vazioOuNulo(a) && vazioOuNulo(b);
    // Bytes are compared before any text conversion, so a picture is matched exactly and never
    // trimmed.
    if (a.typeId() == QMetaType::QByteArray || b.typeId() == QMetaType::QByteArray)
        return a.toByteArray() == b.toByteArray();
    if (numero) {
        // Ten decimals leave room for both the four of money and the six of quantities. If either
        // side does not parse, the comparison goes on below as dates or text.
        const auto x = Decimal<10>::parse(a.toString().trimmed());
        const auto y = Decimal<10>::parse(b.toString().trimmed());
        if (x && y)
            return *x == *y;
    }
    const auto data = [](const QVariant& v) {
        return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
    };
    // The time counts as well: a plain date equals a timestamp of the same day at midnight, but
    // not one at 10:30.
    if (data(a) || data(b))
        return a.toDate() == b.toDate() && a.toDateTime().time() == b.toDateTime().time();
    return a.toString().trimmed() == b.toString().trimmed();
}

// Expects the name in upper case, as Produto keeps its keys. gravar() uses it twice for an edit,
// in the merge and in the column list; the INSERT of a new product does write its stock.
bool colunaEstoque(const QString& coluna) {
    return coluna == QLatin1String("QTD_ATUAL") || coluna == QLatin1String("QTD_FISCAL");
}

std::optional<Produto> primeiro(Consulta& c) {
    c.executar();
    if (!c.proximo())
        return std::nullopt;
    // The names from the statement itself: the driver's record() asks the catalogue once per NUMERIC
    // column, which made reading one product cost dozens of queries.
    const QStringList nomes = c.colunas();
    // Keys go in upper case because Produto looks columns up that way.
    QVariantMap colunas;
    for (int i = 0; i < nomes.size(); ++i)
        colunas.insert(nomes[i].toUpper(), c.valor(i));
    return Produto::daLinha(std::move(colunas));
}

} // namespace

std::optional<Produto> Produtos::ler(int codigo) {
    Consulta c(m_conexao, QStringLiteral("SELECT * FROM PRODUTO WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), codigo);
    return primeiro(c);
}

std::optional<Produto> Produtos::porCodigoBarras(const QString& codigoBarras) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT FIRST 1 * FROM PRODUTO WHERE CODBARRA = :B ORDER BY CODIGO"));
    c.bind(QStringLiteral(":B"), codigoBarras);
    return primeiro(c);
}

EmpresaProduto Produtos::empresa(int empresa) {
    // Without a company row the result keeps only the code: the state is empty and the other
    // values are null.
    EmpresaProduto e;
    e.codigo = empresa;
    Consulta c(
        m_conexao,
        QStringLiteral("SELECT UF, LUCRO_PADRAO, CFOP, CSOSN, CST_ICMS, ALIQ_ICMS, CFOP_EXTERNO, "
                       "CSOSN_EXTERNO, CST_EXTERNO, ALIQ_ICMS_EXTERNO, CST_ENTRADA, CST_SAIDA, CST_IPI, "
                       "ALIQ_PIS, ALIQ_COF, ALIQ_IPI FROM EMPRESA WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), empresa).executar();
    if (!c.proximo())
        return e;
    e.uf = c.texto(QStringLiteral("UF"));
    e.lucroPadrao = c.valor(QStringLiteral("LUCRO_PADRAO"));
    e.cfop = c.valor(QStringLiteral("CFOP"));
    e.csosn = c.valor(QStringLiteral("CSOSN"));
    e.cstIcms = c.valor(QStringLiteral("CST_ICMS"));
    e.aliqIcms = c.valor(QStringLiteral("ALIQ_ICMS"));
    e.cfopExterno = c.valor(QStringLiteral("CFOP_EXTERNO"));
    e.csosnExterno = c.valor(QStringLiteral("CSOSN_EXTERNO"));
    e.cstExterno = c.valor(QStringLiteral("CST_EXTERNO"));
    e.aliqIcmsExterno = c.valor(QStringLiteral("ALIQ_ICMS_EXTERNO"));
    e.cstEntrada = c.valor(QStringLiteral("CST_ENTRADA"));
    e.cstSaida = c.valor(QStringLiteral("CST_SAIDA"));
    e.cstIpi = c.valor(QStringLiteral("CST_IPI"));
    e.aliqPis = c.valor(QStringLiteral("ALIQ_PIS"));
    e.aliqCof = c.valor(QStringLiteral("ALIQ_COF"));
    e.aliqIpi = c.valor(QStringLiteral("ALIQ_IPI"));
    return e;
}

// Returns a key this connection does not hold yet and marks it as held. The lock stays on across
// reservarNumero(), so two threads cannot both find the same key free.
qint64 Produtos::tomarChave(qint64 codigo) {
    // A key this connection already handed to another new product is skipped.
    std::lock_guard trava(travaChaves);
    const std::set<qint64>& abertas = abertasDe(m_conexao);
    while (abertas.count(codigo) > 0) {
        // Steps past the run of held keys before asking again: with 10 and 11 held and 10
        // proposed, the number asked for is 12. The outer loop checks the answer too, since it may
        // itself be held.
        qint64 candidato = codigo;
        while (abertas.count(candidato) > 0)
            ++candidato;
        codigo = reservarNumero(m_conexao, QStringLiteral("PRODUTO"), QStringLiteral("CODIGO"), QString(),
                                candidato);
    }
    // The set is fetched anew, so the key lands in the one of the connection's present generation,
    // even if that changed during the reservation.
    abertasDe(m_conexao).insert(codigo);
    return codigo;
}

Produto Produtos::novo(int empresa, const QDate& hoje) {
    const qint64 codigo =
        tomarChave(proximaChave(m_conexao, QStringLiteral("PRODUTO"), QStringLiteral("CODIGO")));
    // The parameter hides the method of the same name, hence this->.
    return Produto::criar(static_cast<int>(codigo), this->empresa(empresa), hoje);
}

Produto Produtos::novoEmBloco(const EmpresaProduto& empresa, const QDate& hoje) {
    const qint64 codigo =
        tomarChave(proximaChaveEmBloco(m_conexao, QStringLiteral("PRODUTO"), QStringLiteral("CODIGO")));
    return Produto::criar(static_cast<int>(codigo), empresa, hoje);
}

void Produtos::liberar(int codigo) {
    std::lock_guard trava(travaChaves);
    // Releasing a key that is not held does nothing.
    abertasDe(m_conexao).erase(codigo);
}

const QHash<QString, bool>& Produtos::colunasTabela() {
    if (m_colunas.isEmpty()) {
        // FIRST 0 fetches no row but still describes the columns. The answer is kept in m_colunas,
        // so this object asks the driver once.
        Consulta c(m_conexao, QStringLiteral("SELECT FIRST 0 * FROM PRODUTO"));
        c.executar();
        const QSqlRecord r = c.query().record();
        for (int i = 0; i < r.count(); ++i) {
            const int tipo = r.field(i).metaType().id();
            // Columns marked here are compared by value in mesmoValor(). A numeric type left out
            // would be compared as text, where "11.0000" and "11.00" differ and cause a needless
            // update.
            const bool numero = tipo == QMetaType::Double || tipo == QMetaType::Int ||
                                tipo == QMetaType::LongLong || tipo == QMetaType::Float ||
                                tipo == QMetaType::Short || tipo == QMetaType::UInt ||
                                tipo == QMetaType::ULongLong;
            m_colunas.insert(r.fieldName(i).toUpper(), numero);
        }
    }
    return m_colunas;
}

void Produtos::gravar(Produto& produto, bool novo, const QDate& hoje, const Produto* lido) {
    const QString recusa = produto.violacao();
    if (!recusa.isEmpty())
        throw Erro(recusa);

    const QHash<QString, bool>& tabela = colunasTabela();
    Transacao t(m_conexao);
    // An edit is laid over the row as it is now.
    std::optional<Produto> atual;
    if (!novo) {
        atual = ler(produto.codigo());
        if (!atual)
            throw Erro(QStringLiteral("Produto %1 não encontrado: foi excluído em outro computador?")
                           .arg(produto.codigo()));
        // Example: price read as 10 and edited to 12, while another computer raised PR_CUSTO from
        // 5 to 6. The price differs from `lido` and is laid over; the cost still equals `lido` (5)
        // and is skipped, so the stored 6 survives.
        Produto gravado = *atual;
        for (auto it = produto.colunas().cbegin(); it != produto.colunas().cend(); ++it) {
            if (!tabela.contains(it.key()) || it.key() == QLatin1String("CODIGO") || colunaEstoque(it.key()))
                continue;
            if (!lido || !mesmoValor(it.value(), lido->valor(it.key()), tabela.value(it.key())))
                gravado.definir(it.key(), it.value());
        }
        // From here on the caller's record is the merged row, with the stored key and stock in
        // place of its own.
        produto = gravado;
    }
    // Must follow the merge and come before the digests, which have to cover the settled values.
    // The earlier price is that of the row as stored now, not of `lido`; a new product passes
    // null.
    produto.prepararGravacao(hoje, novo, atual ? atual->valor(QStringLiteral("PR_VENDA")) : QVariant());

    Consulta uf(m_conexao, QStringLiteral("SELECT UF FROM EMPRESA WHERE CODIGO = :C"));
    uf.bind(QStringLiteral(":C"), produto.empresa()).executar();
    if (uf.proximo() && uf.texto(QStringLiteral("UF")) == QLatin1String("SC"))
        produto.atualizarDigestos();

    // Only the table's own columns are written (a record read with a join may carry others); an edit writes
    // only what changes the current row.
    QStringList colunas;
    Parametros valores;
    for (auto it = produto.colunas().cbegin(); it != produto.colunas().cend(); ++it) {
        // CODIGO is left out here because it is bound once after the loop, for both statements.
        if (!tabela.contains(it.key()) || it.key() == QLatin1String("CODIGO"))
            continue;
        if (novo && it.value().isNull())
            continue; // the table's default applies
        // `atual` has a value only for an edit, so the test of `novo` must come first.
        if (!novo && (colunaEstoque(it.key()) ||
                      mesmoValor(it.value(), atual->valor(it.key()), tabela.value(it.key()))))
            continue;
        colunas << it.key();
        valores.emplace_back(QLatin1Char(':') + it.key(), it.value());
    }
    valores.emplace_back(QStringLiteral(":CODIGO"), produto.codigo());
    if (novo) {
        QStringList nomes = colunas;
        for (QString& n : nomes)
            n.prepend(QLatin1Char(':'));
        m_conexao.executar(QStringLiteral("INSERT INTO PRODUTO (CODIGO, %1) VALUES (:CODIGO, %2)")
                               .arg(colunas.join(QStringLiteral(", ")), nomes.join(QStringLiteral(", "))),
                           valores);
    } else if (!colunas.isEmpty()) {
        // With no changed column there is no UPDATE, but the steps after this block still run.
        QStringList pares;
        for (const QString& c : colunas)
            pares << c + QStringLiteral(" = :") + c;
        const int linhas = m_conexao.executar(QStringLiteral("UPDATE PRODUTO SET %1 WHERE CODIGO = :CODIGO")
                                                  .arg(pares.join(QStringLiteral(", "))),
                                              valores);
        // The row was found above, yet it may be gone by the time of the UPDATE; the affected row
        // count tells.
        if (linhas == 0)
            throw Erro(QStringLiteral("Produto %1 não encontrado: foi excluído em outro computador?")
                           .arg(produto.codigo()));
    }
    // Applies to new products too, since variants may have been stored under the reserved key
    // before this save.
    if (!produto.temGrade())
        m_conexao.executar(QStringLiteral("DELETE FROM PRODUTO_GRADE WHERE FK_PRODUTO = :C"),
                           {{QStringLiteral(":C"), produto.codigo()}});
    // Each throw above leaves before this point, so the write and the removal of variants take
    // effect together or not at all.
    t.commit();
}

} // namespace ortaga::catalogo
