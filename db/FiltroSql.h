#pragma once

#include "Conexao.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace ortaga {

// True for a plain SQL name (letter or "_" first, then letters, digits, "_" or "$"; at most 63 characters).
// Table and column names reach SQL text only from code and only after this check.
bool identificadorValido(const QString& nome);
// Throws ortaga::Erro when `nome` is not a plain SQL name.
const QString& exigirIdentificador(const QString& nome);

// Builds what a list screen puts at the markers "/*where*/" and "/*ordem*/" of its SELECT from its filter
// controls. Values are always bound parameters (:F1, :F2 ...); column names come from code and are checked;
// sort columns must be in the screen's whitelist.
class FiltroSql {
public:
    enum class Busca { Inicio, QualquerParte };

    explicit FiltroSql(QStringList colunasOrdenaveis = {});

    FiltroSql& igual(const QString& coluna, const QVariant& valor);
    FiltroSql& diferente(const QString& coluna, const QVariant& valor);
    FiltroSql& maiorIgual(const QString& coluna, const QVariant& valor);
    FiltroSql& menorIgual(const QString& coluna, const QVariant& valor);
    FiltroSql& entre(const QString& coluna, const QVariant& de, const QVariant& ate);
    // Text search ignoring case; "%" and "_" typed by the user match themselves.
    FiltroSql& texto(const QString& coluna, const QString& valor, Busca busca);
    FiltroSql& nulo(const QString& coluna);
    // A condition written in code with its own parameter names (":X"); the values are bound.
    FiltroSql& condicao(const QString& sqlFixo, const Parametros& parametros = {});

    // Chooses the sort column (must be in the whitelist; throws ortaga::Erro otherwise).
    FiltroSql& ordenar(const QString& coluna, bool decrescente = false);
    // Grid-title click: same column toggles ascending/descending, another column sorts ascending.
    FiltroSql& alternarOrdem(const QString& coluna);
    QString colunaOrdem() const { return m_ordem; }
    bool decrescente() const { return m_decrescente; }

    void limparCondicoes();
    bool vazio() const { return m_condicoes.isEmpty(); }

    // The SELECT with "/*where*/" replaced by the conditions ("WHERE ..." or "AND ..." when the statement
    // already has its own WHERE before the marker) and "/*ordem*/" by "ORDER BY ...".
    QString aplicar(const QString& sql) const;
    const Parametros& parametros() const { return m_parametros; }
    // Prepares `sql` with the conditions on the query and binds every value.
    void preparar(Consulta& consulta, const QString& sql) const;

private:
    QString novoParametro(const QVariant& valor);

    QStringList m_ordenaveis;
    QStringList m_condicoes;
    Parametros m_parametros;
    QString m_ordem;
    bool m_decrescente = false;
};

} // namespace ortaga
