/*
 * Hands out NF-e numbers per company and series and lists the numbers that occur twice. Both
 * number functions take the greatest stored number, derive a candidate from it and pass that to
 * reservarNumero under the same kind of filter text. What comes back, not the candidate, is the
 * number to use.
 */
#include "NumeracaoNFe.h"

#include "Erro.h"
#include "Numerador.h"

#include <QStringList>

namespace ortaga::nfe {

namespace {

// Series " 1 " of company 2 gives "SERIE=1;FKEMPRESA=2"; trimming keeps a padded series from
// forming a different filter.
QString filtro(int empresa, const QString& serie) {
    return QStringLiteral("SERIE=%1;FKEMPRESA=%2").arg(serie.trimmed()).arg(empresa);
}

qint64 maiorNumero(Conexao& conexao, int empresa, const QString& serie) {
    // MAX over no rows is null, so COALESCE turns an empty series into 0.
    Consulta c(conexao,
               QStringLiteral("SELECT COALESCE(MAX(NUMERO), 0) FROM NFE_MASTER WHERE SERIE = :SERIE AND "
                              "FKEMPRESA = :EMPRESA"));
    c.bind(QStringLiteral(":SERIE"), serie).bind(QStringLiteral(":EMPRESA"), empresa).executar();
    return c.proximo() ? c.valor(0).toLongLong() : 0;
}

} // namespace

int GeraNumeroNFe(Conexao& conexao, int empresa, int serie) {
    const qint64 maior = maiorNumero(conexao, empresa, QString::number(serie));
    const qint64 reservado = reservarNumero(conexao, QStringLiteral("NFE_MASTER"), QStringLiteral("NUMERO"),
                                            filtro(empresa, QString::number(serie)), maior + 1);
    // With 41 as the greatest and 42 reserved this returns 41, and the caller's plus one arrives
    // at 42 again.
    return static_cast<int>(reservado - 1);
}

int ReservaNumeroNFe(Conexao& conexao, int empresa, const QString& serie, int inicial, bool usarInicial) {
    const qint64 primeiro = std::max(inicial, 1);
    qint64 candidato = primeiro;
    if (!usarInicial) {
        const qint64 maior = maiorNumero(conexao, empresa, serie);
        // With `inicial` 100, an empty series gives 100, while a series that ends at 41 gives 42.
        candidato = maior == 0 ? primeiro : maior + 1;
    }
    // The start number itself is reserved too: two computers starting a series get it and the next one.
    const qint64 numero = reservarNumero(conexao, QStringLiteral("NFE_MASTER"), QStringLiteral("NUMERO"),
                                         filtro(empresa, serie), candidato);
    // Needed above all for `usarInicial`, where the candidate does not come from the greatest
    // number and may be stored already.
    Consulta existe(conexao,
                    QStringLiteral("SELECT 1 FROM NFE_MASTER WHERE NUMERO = :N AND FKEMPRESA = :E AND "
                                   "SERIE = :S"));
    existe.bind(QStringLiteral(":N"), numero)
        .bind(QStringLiteral(":E"), empresa)
        .bind(QStringLiteral(":S"), serie)
        .executar();
    if (existe.proximo())
        throw Erro(QStringLiteral("Já existe uma NFe com esta numeração!"));
    return static_cast<int>(numero);
}

QStringList numerosRepetidosNFe(Conexao& conexao, int empresa) {
    // Rows without a number are left out, since GROUP BY would gather them into one group and
    // report them as repeats.
    Consulta c(conexao,
               QStringLiteral("SELECT SERIE, NUMERO, COUNT(*) FROM NFE_MASTER WHERE FKEMPRESA = :E AND "
                              "NUMERO IS NOT NULL GROUP BY SERIE, NUMERO HAVING COUNT(*) > 1 ORDER BY "
                              "SERIE, NUMERO"));
    c.bind(QStringLiteral(":E"), empresa).executar();
    QStringList r;
    while (c.proximo())
        r << QStringLiteral("série %1, número %2: %3 notas")
                 .arg(c.valor(0).toString().trimmed())
                 .arg(c.valor(1).toLongLong())
                 .arg(c.valor(2).toInt());
    return r;
}

} // namespace ortaga::nfe
