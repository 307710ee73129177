#pragma once

#include "Currency.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace ortaga {

// One row of a register: the register's columns in order (upper-case) and the values set on them. A column
// the register doesn't have can't be written (a typo throws instead of vanishing); reading one gives null.
// Only the columns set are stored, so a new row leaves the others to the table's defaults.
class Registro {
public:
    Registro() = default;
    explicit Registro(const QStringList& colunas);
    // A row of `valores` whose columns are `colunas` and the keys of `valores`.
    static Registro deMapa(const QVariantMap& valores, const QStringList& colunas = {});

    const QStringList& colunas() const { return m_colunas; }
    // The register has the column.
    bool conhece(const QString& coluna) const;
    // A value is set on the column (null included).
    bool contem(const QString& coluna) const;
    // No value set: the row of a key that is gone.
    bool vazio() const { return m_valores.isEmpty(); }

    // The value, null when not set.
    QVariant valor(const QString& coluna) const;
    // Trimmed text, empty for null.
    QString texto(const QString& coluna) const;
    // The whole number of the value (text trimmed); nothing for null, blank or no number.
    std::optional<qlonglong> inteiro(const QString& coluna) const;
    // The amount of the value, text in the Brazilian form ("1.234,56") or with a point; nothing for null,
    // blank or no number.
    std::optional<Currency> numero(const QString& coluna) const;
    // The date of the value (a date, a date and time, or ISO text); invalid for null.
    QDate data(const QString& coluna) const;

    // Throws Erro for a column the register doesn't have.
    void definir(const QString& coluna, const QVariant& valor);
    // Adds a column the register works out from the others (a text a list shows) and sets it.
    void acrescentar(const QString& coluna, const QVariant& valor);
    // Leaves the column unset.
    void limpar(const QString& coluna);

    // `linha["COLUNA"] = valor` sets the column (as definir does); read, it is the value.
    class Celula {
    public:
        Celula(Registro& registro, QString coluna) : m_registro(registro), m_coluna(std::move(coluna)) {}
        Celula& operator=(const QVariant& v) {
            m_registro.definir(m_coluna, v);
            return *this;
        }
        operator QVariant() const { return m_registro.valor(m_coluna); }

    private:
        Registro& m_registro;
        QString m_coluna;
    };
    Celula operator[](const QString& coluna) { return Celula(*this, coluna); }
    QVariant operator[](const QString& coluna) const { return valor(coluna); }

    // The values set, by column.
    QVariantMap mapa() const;
    // For the callers still written over column maps.
    operator QVariantMap() const { return mapa(); }
    QVariant value(const QString& coluna) const { return valor(coluna); }
    bool isEmpty() const { return vazio(); }

    friend bool operator==(const Registro& a, const Registro& b) {
        return a.m_colunas == b.m_colunas && a.m_valores == b.m_valores;
    }

private:
    QStringList m_colunas;
    QHash<QString, QVariant> m_valores;
};

// Text of a column value: trimmed, empty for null.
QString textoCampo(const Registro& linha, const QString& coluna);

} // namespace ortaga
