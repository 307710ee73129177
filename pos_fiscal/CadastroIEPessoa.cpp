#include "CadastroIEPessoa.h"

#include "GravaLog.h"

namespace ortaga::pos_fiscal {

QVariantMap valoresDoCadastroIE(const CadastroIE& cadastro) {
    QVariantMap v;
    if (!cadastro.encontrado)
        return v;
    QString ie;
    for (QChar c : cadastro.ie)
        if (c.isDigit())
            ie += c;
    v.insert(QStringLiteral("IE"), ie.left(20));
    v.insert(QStringLiteral("REGIME_TRIBUTARIO"), cadastro.regime == QLatin1String("NORMAL")
                                                      ? QStringLiteral("NORMAL")
                                                      : QStringLiteral("SIMPLES"));
    return v;
}

QVariantMap consultarCadastroIEPessoa(const std::function<std::unique_ptr<TdmNFe>()>& modulo,
                                      const QString& documento, const QString& uf) {
    QString digitos;
    for (QChar c : documento)
        if (c.isLetterOrNumber())
            digitos += c.toUpper();
    try {
        const std::unique_ptr<TdmNFe> dm = modulo();
        return valoresDoCadastroIE(dm->ConsultaIE(digitos, uf.trimmed().toUpper()));
    } catch (const std::exception& e) {
        // The module itself could not be made: the look-up stays silent, as the registry's own failures.
        GravaLog(QStringLiteral("Consulta de IE: ") + QString::fromUtf8(e.what()));
        return {};
    }
}

} // namespace ortaga::pos_fiscal
