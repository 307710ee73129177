/*
 * Cleans a person's document, asks the state registry about it through a module made for that one
 * call, reduces the answer to digits and one of two regimes, and leaves it to a separate step to
 * copy the result into the person.
 */
#include "CadastroIEPessoa.h"

#include "GravaLog.h"

namespace ortaga::pos_fiscal {

std::optional<InscricaoPessoa> inscricaoDoCadastroIE(const CadastroIE& cadastro) {
    if (!cadastro.encontrado)
        return std::nullopt;
    QString ie;
    for (QChar c : cadastro.ie)
        if (c.isDigit())
            ie += c;
    // Anything but exactly "NORMAL", an empty regime included, becomes "SIMPLES".
    return InscricaoPessoa{ie.left(20), cadastro.regime == QLatin1String("NORMAL")
                                            ? QStringLiteral("NORMAL")
                                            : QStringLiteral("SIMPLES")};
}

pessoas::Pessoa comInscricao(pessoas::Pessoa pessoa, const InscricaoPessoa& inscricao) {
    pessoa.ie = inscricao.ie;
    pessoa.regimeTributario = inscricao.regime;
    return pessoa;
}

std::optional<InscricaoPessoa>
consultarCadastroIEPessoa(const std::function<std::unique_ptr<TdmNFe>()>& modulo, const QString& documento,
                          const QString& uf) {
    QString digitos;
    // Letters stay as well as digits: "12.abc.345/01" is asked as "12ABC34501".
    for (QChar c : documento)
        if (c.isLetterOrNumber())
            digitos += c.toUpper();
    try {
        const std::unique_ptr<TdmNFe> dm = modulo();
        return inscricaoDoCadastroIE(dm->ConsultaIE(digitos, uf.trimmed().toUpper()));
    } catch (const std::exception& e) {
        // The module itself could not be made: the look-up stays silent, as the registry's own failures.
        GravaLog(QStringLiteral("Consulta de IE: ") + QString::fromUtf8(e.what()));
        return std::nullopt;
    }
}

} // namespace ortaga::pos_fiscal
