/*
 * Picks the text of a caught exception by a runtime type check: an Erro gives its own QString
 * message and, for technical text, its place; other exceptions fall back to what() read as UTF-8.
 */
#include "Erro.h"

namespace ortaga {

QString Erro::local() const {
    const QString arquivo = QString::fromUtf8(m_onde.file_name());
    // Without a slash lastIndexOf gives -1, so mid(0) keeps the whole name.
    const qsizetype barra = arquivo.lastIndexOf(QLatin1Char('/'));
    return arquivo.mid(barra + 1) + QLatin1Char(':') + QString::number(m_onde.line());
}

QString mensagemDe(const std::exception& e) {
    if (const auto* erro = dynamic_cast<const Erro*>(&e))
        return erro->mensagem();
    return QString::fromUtf8(e.what());
}

QString detalheTecnico(const std::exception& e) {
    if (const auto* erro = dynamic_cast<const Erro*>(&e))
        return erro->mensagem() + QStringLiteral(" (") + erro->local() + QLatin1Char(')');
    return QString::fromUtf8(e.what());
}

} // namespace ortaga
