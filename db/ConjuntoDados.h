#pragma once

#include "Conexao.h"
#include "FiltroSql.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <map>
#include <optional>

namespace ortaga {

// A dataset on the connection: a SELECT (with its "/*where*/" and "/*ordem*/" markers), its rows in memory,
// a current row, and insert/edit/post/delete of rows of one table with the events the data module handles
// (new record, before insert, before/after post, before/after delete, calculated fields, field validation).
// Columns named VIRTUAL_* and calculated fields are never written; every value is a bound parameter.
class ConjuntoDados {
public:
    enum class Estado { Fechado, Navegando, Editando, Inserindo };

    // `tabela` and `chaves` name the table posts go to (empty for a read-only dataset).
    ConjuntoDados(Conexao& conexao, QString nome, QString sql, QString tabela = QString(),
                  QStringList chaves = {});

    const QString& nome() const { return m_nome; }
    const QString& sql() const { return m_sql; }
    // The table posts go to and the columns that find a row in it (upper case).
    const QString& tabela() const { return m_tabela; }
    const QStringList& chaves() const { return m_chaves; }
    void definirSql(const QString& sql) { m_sql = sql; }
    FiltroSql& filtro() { return m_filtro; }
    void parametro(const QString& nome, const QVariant& valor);
    // Value given to a parameter (null when it was never given).
    QVariant parametro(const QString& nome) const;

    void abrir();
    void fechar();
    void reabrir() {
        fechar();
        abrir();
    }
    bool aberto() const { return m_estado != Estado::Fechado; }
    Estado estado() const { return m_estado; }

    int quantidade() const { return static_cast<int>(m_linhas.size()); }
    bool vazio() const { return m_linhas.isEmpty(); }
    int indice() const { return m_atual; }
    bool primeiro();
    bool ultimo();
    bool proximo();
    bool localizar(const QString& campo, const QVariant& valor);

    // Value of the current row (calculated fields included); null when there is none.
    QVariant campo(const QString& nome) const;
    QString texto(const QString& nome) const { return campo(nome).toString(); }
    // Display text of a field (its display rule, else its text).
    QString textoExibicao(const QString& nome) const;
    // Sets a field of the row being edited or inserted; throws ortaga::Erro with the validator's message
    // (the field keeps its value).
    void definir(const QString& nome, const QVariant& valor);
    QVariantMap linha() const;
    // Value of a field before the current edit (null while inserting or browsing).
    QVariant original(const QString& nome) const;

    void inserir(); // appends a row (before insert, then new record)
    void editar();
    void postar(); // before post, INSERT/UPDATE, after post
    void cancelar();
    void excluir(); // before delete, DELETE, after delete

    // Events.
    std::function<bool(ConjuntoDados&)> antesInserir; // false cancels the insert silently
    std::function<void(ConjuntoDados&)> aoNovoRegistro;
    std::function<void(ConjuntoDados&)> antesPostar;
    std::function<void(ConjuntoDados&)> aposPostar;
    std::function<void(ConjuntoDados&)> antesExcluir;
    std::function<void(ConjuntoDados&)> aposExcluir;
    std::function<void(ConjuntoDados&)> aposAbrir;
    std::map<QString, std::function<QVariant(const ConjuntoDados&)>> calculados;
    std::map<QString, std::function<QString(const QVariant&)>> exibicao;
    // Returns the message refusing a value (empty: accepted).
    std::map<QString, std::function<QString(const QVariant&)>> validadores;
    // Runs after a field changes while editing or inserting.
    std::map<QString, std::function<void(ConjuntoDados&)>> aoMudar;

    // Commits the connection after every post and delete.
    bool commitAposAlterar = false;

private:
    static QString chave(const QString& nome) { return nome.toUpper(); }
    bool gravavel(const QString& coluna) const;

    Conexao& m_conexao;
    QString m_nome, m_sql, m_tabela;
    QStringList m_chaves;
    QStringList m_colunas; // columns of the SELECT, upper case
    Parametros m_parametros;
    FiltroSql m_filtro;
    QList<QVariantMap> m_linhas;
    int m_atual = -1;
    Estado m_estado = Estado::Fechado;
    QVariantMap m_original; // row before an edit
};

} // namespace ortaga
