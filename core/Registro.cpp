#include "Registro.h"

#include "Erro.h"

#include <QDateTime>

namespace ortaga {

Registro::Registro(const QStringList& colunas) {
    for (const QString& c : colunas) {
        const QString nome = c.toUpper();
        if (!m_colunas.contains(nome))
            m_colunas << nome;
    }
}

Registro Registro::deMapa(const QVariantMap& valores, const QStringList& colunas) {
    Registro r(colunas);
    for (auto i = valores.cbegin(); i != valores.cend(); ++i) {
        const QString nome = i.key().toUpper();
        if (!r.m_colunas.contains(nome))
            r.m_colunas << nome;
        r.m_valores.insert(nome, i.value());
    }
    return r;
}

bool Registro::conhece(const QString& coluna) const {
    return m_colunas.contains(coluna.toUpper());
}

bool Registro::contem(const QString& coluna) const {
    return m_valores.contains(coluna.toUpper());
}

QVariant Registro::valor(const QString& coluna) const {
    return m_valores.value(coluna.toUpper());
}

QString Registro::texto(const QString& coluna) const {
    const QVariant v = valor(coluna);
    return v.isNull() ? QString() : v.toString().trimmed();
}

std::optional<qlonglong> Registro::inteiro(const QString& coluna) const {
    bool ok = false;
    const qlonglong n = texto(coluna).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

std::optional<Currency> Registro::numero(const QString& coluna) const {
    const QVariant v = valor(coluna);
    if (v.isNull())
        return std::nullopt;
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return Currency::fromDouble(v.toDouble());
    const QString t = texto(coluna);
    if (t.isEmpty())
        return std::nullopt;
    return Currency::parse(t);
}

QDate Registro::data(const QString& coluna) const {
    const QVariant v = valor(coluna);
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return QDate::fromString(texto(coluna).left(10), Qt::ISODate);
}

void Registro::definir(const QString& coluna, const QVariant& v) {
    const QString nome = coluna.toUpper();
    if (!m_colunas.contains(nome))
        throw Erro(QStringLiteral("O cadastro não tem a coluna \"%1\".").arg(coluna));
    m_valores.insert(nome, v);
}

void Registro::acrescentar(const QString& coluna, const QVariant& v) {
    const QString nome = coluna.toUpper();
    if (!m_colunas.contains(nome))
        m_colunas << nome;
    m_valores.insert(nome, v);
}

void Registro::limpar(const QString& coluna) {
    m_valores.remove(coluna.toUpper());
}

QVariantMap Registro::mapa() const {
    QVariantMap r;
    for (auto i = m_valores.cbegin(); i != m_valores.cend(); ++i)
        r.insert(i.key(), i.value());
    return r;
}

QString textoCampo(const Registro& linha, const QString& coluna) {
    return linha.texto(coluna);
}

} // namespace ortaga
