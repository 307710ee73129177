/*
 * Reads, prints and numbers program versions, and decides whether a database schema is behind the
 * program. versaoPrograma takes the version set by hand, then the application's own, and passes
 * either through ler so that its form is uniform. bancoDesatualizado chooses the comparison by the
 * size of the stored number.
 */
#include "Versao.h"

#include <QCoreApplication>
#include <QStringList>

namespace ortaga {

std::optional<Versao> Versao::ler(const QString& texto) {
    const QStringList p = texto.trimmed().split(QLatin1Char('.'));
    // Splitting an empty text gives one empty part, so it gets past this test and fails in toInt
    // below.
    if (p.isEmpty() || p.size() > 4)
        return std::nullopt;
    Versao v;
    v.partes = {0, 0, 0, 0};
    for (qsizetype i = 0; i < p.size(); ++i) {
        bool ok = false;
        const int n = p[i].toInt(&ok);
        if (!ok || n < 0)
            return std::nullopt;
        v.partes[static_cast<size_t>(i)] = n;
    }
    return v;
}

QString Versao::texto() const {
    return QStringLiteral("%1.%2.%3.%4").arg(partes[0]).arg(partes[1]).arg(partes[2]).arg(partes[3]);
}

qint64 Versao::numeroAntigo() const {
    return QStringLiteral("%1%2%3%4")
        .arg(partes[0])
        .arg(partes[1])
        .arg(partes[2])
        .arg(partes[3])
        .toLongLong();
}

qint64 Versao::numeroBanco() const {
    qint64 n = 0;
    for (int p : partes)
        n = n * 100 + std::clamp(p, 0, 99);
    return InicioNumeroBanco + n;
}

namespace {
QString& versaoDefinida() {
    static QString v;
    return v;
}
} // namespace

QString versaoPrograma() {
    QString v = versaoDefinida();
    if (v.isEmpty() && QCoreApplication::instance())
        v = QCoreApplication::applicationVersion();
    const auto lida = Versao::ler(v);
    return lida && !v.isEmpty() ? lida->texto() : QStringLiteral("1.0.0");
}

void definirVersaoPrograma(const QString& versao) {
    versaoDefinida() = versao;
}

bool bancoDesatualizado(qint64 gravado, const Versao& atual) {
    if (gravado >= Versao::InicioNumeroBanco)
        return gravado < atual.numeroBanco();
    return gravado != atual.numeroAntigo();
}

} // namespace ortaga
