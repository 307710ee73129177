/*
 * Holds the rows of a SELECT in memory as maps keyed by upper-case column name and writes changes
 * to a row back to one table. abrir runs the filtered SQL and fills the rows; campo and definir
 * then work on the row at m_atual, which is -1 when there is none. inserir and editar open a
 * change, postar turns it into an INSERT or UPDATE, and cancelar undoes it in memory. m_estado
 * guards these steps, and the event handlers run inside them, so each step sets its state before
 * calling the handler that depends on it.
 */
#include "ConjuntoDados.h"

#include <QSqlRecord>

namespace ortaga {

ConjuntoDados::ConjuntoDados(Conexao& conexao, QString nome, QString sql, QString tabela, QStringList chaves)
    : m_conexao(conexao), m_nome(std::move(nome)), m_sql(std::move(sql)), m_tabela(std::move(tabela)),
      m_chaves(std::move(chaves)) {
    // Table and key names are spliced into the SQL text, where they cannot be bound as parameters,
    // so they pass exigirIdentificador here. An empty table is accepted and makes postar and
    // excluir refuse.
    if (!m_tabela.isEmpty())
        exigirIdentificador(m_tabela);
    for (QString& c : m_chaves)
        c = chave(exigirIdentificador(c));
}

void ConjuntoDados::parametro(const QString& nome, const QVariant& valor) {
    // "ID", ":ID" and ":id" reach the same entry: the colon is added when absent and case is
    // ignored. Setting a name again replaces its value in place, and values survive a reopen.
    const QString n = nome.startsWith(QLatin1Char(':')) ? nome : QLatin1Char(':') + nome;
    for (auto& p : m_parametros)
        if (p.first.compare(n, Qt::CaseInsensitive) == 0) {
            p.second = valor;
            return;
        }
    m_parametros.emplace_back(n, valor);
}

QVariant ConjuntoDados::parametro(const QString& nome) const {
    const QString n = nome.startsWith(QLatin1Char(':')) ? nome : QLatin1Char(':') + nome;
    for (const auto& p : m_parametros)
        if (p.first.compare(n, Qt::CaseInsensitive) == 0)
            return p.second;
    return {};
}

void ConjuntoDados::abrir() {
    Consulta c(m_conexao);
    m_filtro.preparar(c, m_sql);
    c.bind(m_parametros).executar();
    // The old rows go only after the query has run, so an exception from it leaves the previous
    // contents in place.
    m_linhas.clear();
    m_colunas.clear();
    for (const QString& nome : c.colunas())
        m_colunas << chave(nome);
    while (c.proximo()) {
        QVariantMap linha;
        // Two columns whose names differ only in case share one key, and the later one's value
        // stays.
        for (int i = 0; i < m_colunas.size(); ++i)
            linha.insert(m_colunas[i], c.valor(i));
        m_linhas << linha;
    }
    m_atual = m_linhas.isEmpty() ? -1 : 0;
    m_estado = Estado::Navegando;
    if (aposAbrir)
        aposAbrir(*this);
}

void ConjuntoDados::fechar() {
    m_linhas.clear();
    m_atual = -1;
    m_estado = Estado::Fechado;
}

bool ConjuntoDados::primeiro() {
    m_atual = m_linhas.isEmpty() ? -1 : 0;
    return m_atual >= 0;
}

bool ConjuntoDados::ultimo() {
    m_atual = static_cast<int>(m_linhas.size()) - 1;
    return m_atual >= 0;
}

bool ConjuntoDados::proximo() {
    // On the last row this returns false without moving, so the current row remains usable after a
    // loop.
    if (m_atual + 1 >= m_linhas.size())
        return false;
    ++m_atual;
    return true;
}

bool ConjuntoDados::localizar(const QString& campo, const QVariant& valor) {
    // Values are compared as text, so 10 matches "10", and a null matches an empty text. When
    // nothing matches, the current row does not move.
    for (int i = 0; i < m_linhas.size(); ++i)
        if (m_linhas[i].value(chave(campo)).toString() == valor.toString()) {
            m_atual = i;
            return true;
        }
    return false;
}

QVariant ConjuntoDados::campo(const QString& nome) const {
    // Calculated fields come first and hide a column of the same name. Look-ups use the upper-case
    // name, so handlers must be registered under upper-case keys.
    const auto calc = calculados.find(chave(nome));
    if (calc != calculados.end())
        return m_atual >= 0 ? calc->second(*this) : QVariant();
    if (m_atual < 0 || m_atual >= m_linhas.size())
        return QVariant();
    return m_linhas[m_atual].value(chave(nome));
}

QString ConjuntoDados::textoExibicao(const QString& nome) const {
    const auto e = exibicao.find(chave(nome));
    return e != exibicao.end() ? e->second(campo(nome)) : campo(nome).toString();
}

void ConjuntoDados::definir(const QString& nome, const QVariant& valor) {
    if (m_estado != Estado::Editando && m_estado != Estado::Inserindo)
        throw Erro(QStringLiteral("%1 não está em edição").arg(m_nome));
    const auto v = validadores.find(chave(nome));
    if (v != validadores.end()) {
        const QString recusa = v->second(valor);
        if (!recusa.isEmpty())
            throw Erro(recusa);
    }
    // Stored after the validator and before aoMudar: a refused value never reaches the row, and
    // the change handler already reads the new one. A handler that sets its own field calls itself
    // again.
    m_linhas[m_atual].insert(chave(nome), valor);
    const auto m = aoMudar.find(chave(nome));
    if (m != aoMudar.end())
        m->second(*this);
}

QVariantMap ConjuntoDados::linha() const {
    return m_atual >= 0 && m_atual < m_linhas.size() ? m_linhas[m_atual] : QVariantMap();
}

QVariant ConjuntoDados::original(const QString& nome) const {
    return m_estado == Estado::Editando ? m_original.value(chave(nome)) : QVariant();
}

void ConjuntoDados::inserir() {
    if (m_estado == Estado::Fechado)
        throw Erro(QStringLiteral("%1 não está aberto").arg(m_nome));
    // A pending change is posted first; if that throws, no row is added and the change stays open.
    if (m_estado == Estado::Editando || m_estado == Estado::Inserindo)
        postar();
    if (antesInserir && !antesInserir(*this))
        return;
    QVariantMap nova;
    for (const QString& c : m_colunas)
        nova.insert(c, QVariant());
    m_linhas << nova;
    m_atual = static_cast<int>(m_linhas.size()) - 1;
    // Set before aoNovoRegistro, because definir throws outside an edit or insert and that handler
    // fills in initial values through it.
    m_estado = Estado::Inserindo;
    if (aoNovoRegistro)
        aoNovoRegistro(*this);
}

void ConjuntoDados::editar() {
    if (m_atual < 0)
        throw Erro(QStringLiteral("%1 não tem registro para editar").arg(m_nome));
    if (m_estado == Estado::Editando || m_estado == Estado::Inserindo)
        return;
    // This snapshot serves cancelar, original and the comparison in postar. The early return above
    // keeps a second call from replacing it with half-edited values.
    m_original = m_linhas[m_atual];
    m_estado = Estado::Editando;
}

bool ConjuntoDados::gravavel(const QString& coluna) const {
    return !coluna.startsWith(QLatin1String("VIRTUAL_")) && calculados.find(coluna) == calculados.end() &&
           identificadorValido(coluna);
}

void ConjuntoDados::postar() {
    if (m_estado != Estado::Editando && m_estado != Estado::Inserindo)
        return;
    if (m_tabela.isEmpty())
        throw Erro(QStringLiteral("%1 é somente leitura").arg(m_nome));
    if (antesPostar)
        antesPostar(*this);
    // Taken after antesPostar, so whatever that handler set is written too.
    const QVariantMap& l = m_linhas[m_atual];
    Parametros p;
    int n = 0;
    auto parametroDe = [&](const QVariant& v) {
        const QString nome = QStringLiteral(":P%1").arg(++n);
        p.emplace_back(nome, v);
        return nome;
    };
    if (m_estado == Estado::Inserindo) {
        QStringList colunas, valores;
        // Null columns are left out of the INSERT, which lets the table's defaults apply to them.
        for (auto it = l.begin(); it != l.end(); ++it)
            if (gravavel(it.key()) && !it.value().isNull()) {
                colunas << it.key();
                valores << parametroDe(it.value());
            }
        m_conexao.executar(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(m_tabela, colunas.join(QLatin1String(", ")), valores.join(QLatin1String(", "))),
            p);
    } else {
        QStringList sets, onde;
        // Only changed columns are sent. With two changes and one key, SET uses :P1 and :P2 and
        // WHERE uses :P3.
        for (auto it = l.begin(); it != l.end(); ++it)
            if (gravavel(it.key()) && it.value() != m_original.value(it.key()))
                sets << it.key() + QLatin1String(" = ") + parametroDe(it.value());
        for (const QString& k : m_chaves) {
            // The key comes from the snapshot, so an edit that changes the key itself still finds
            // the stored row.
            const QVariant v = m_original.value(k);
            onde << (v.isNull() ? k + QLatin1String(" IS NULL") : k + QLatin1String(" = ") + parametroDe(v));
        }
        if (m_chaves.isEmpty())
            throw Erro(QStringLiteral("%1 não tem chave para gravar").arg(m_nome));
        // No row updated: the row went away meanwhile (deleted or its key changed elsewhere); the edit stays
        // open so that nothing typed is lost without a word.
        if (!sets.isEmpty() && m_conexao.executar(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                                      .arg(m_tabela, sets.join(QLatin1String(", ")),
                                                           onde.join(QLatin1String(" AND "))),
                                                  p) == 0)
            throw Erro(QStringLiteral("O registro não foi gravado: ele foi excluído ou alterado em outro "
                                      "computador (%1).")
                           .arg(m_nome));
    }
    // Reached also when nothing changed: no UPDATE runs, yet the commit and aposPostar still do.
    // Being back in Navegando lets aposPostar start another edit.
    m_estado = Estado::Navegando;
    if (commitAposAlterar)
        m_conexao.commit();
    if (aposPostar)
        aposPostar(*this);
}

void ConjuntoDados::cancelar() {
    if (m_estado == Estado::Inserindo) {
        m_linhas.removeAt(m_atual);
        // With four rows and the new one at index 3, removal leaves three and min(3, 2) selects
        // index 2. The row current before the insert is not restored.
        m_atual = m_linhas.isEmpty() ? -1 : std::min(m_atual, static_cast<int>(m_linhas.size()) - 1);
    } else if (m_estado == Estado::Editando) {
        m_linhas[m_atual] = m_original;
    }
    if (m_estado != Estado::Fechado)
        m_estado = Estado::Navegando;
}

void ConjuntoDados::excluir() {
    if (m_atual < 0)
        return;
    if (m_tabela.isEmpty() || m_chaves.isEmpty())
        throw Erro(QStringLiteral("%1 é somente leitura").arg(m_nome));
    if (m_estado == Estado::Inserindo) {
        cancelar();
        return;
    }
    // An unsaved edit is dropped first: the row deleted is the stored one, not the key typed over it.
    if (m_estado == Estado::Editando)
        cancelar();
    if (antesExcluir)
        antesExcluir(*this);
    Parametros p;
    QStringList onde;
    for (const QString& k : m_chaves) {
        const QString n = QStringLiteral(":K%1").arg(p.size() + 1);
        onde << k + QLatin1String(" = ") + n;
        p.emplace_back(n, m_linhas[m_atual].value(k));
    }
    m_conexao.executar(
        QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_tabela, onde.join(QLatin1String(" AND "))), p);
    m_linhas.removeAt(m_atual);
    // The index is kept, so the following row becomes current; after the last row is deleted, the
    // one before it does.
    m_atual = m_linhas.isEmpty() ? -1 : std::min(m_atual, static_cast<int>(m_linhas.size()) - 1);
    m_estado = Estado::Navegando;
    if (commitAposAlterar)
        m_conexao.commit();
    if (aposExcluir)
        aposExcluir(*this);
}

} // namespace ortaga
