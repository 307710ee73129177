#include "Numerador.h"

#include "FiltroSql.h"

namespace ortaga {

namespace {

// Reservations older than this are taken over by any connection (the caller gave up without inserting).
constexpr int MinutosReserva = 10;

} // namespace

qint64 proximaChave(Conexao& conexao, const QString& Tabela, const QString& Campo, const QString& filtra,
                    const QString& where, const QString& Valor) {
    exigirIdentificador(Tabela);
    exigirIdentificador(Campo);
    const bool filtrar = filtra == QLatin1String("S");
    if (!filtrar && filtra != QLatin1String("N"))
        throw Erro(QStringLiteral("Numerador: filtro \"%1\" inválido").arg(filtra));
    if (filtrar)
        exigirIdentificador(where);

    // An integer key is bound as a number; any other text as text (compared by the engine, never pasted).
    bool inteiro = false;
    const qlonglong numero = Valor.trimmed().toLongLong(&inteiro);
    inteiro = inteiro && QString::number(numero) == Valor.trimmed();
    QString sql = QStringLiteral("SELECT MAX(%1) AS MAIOR FROM %2").arg(Campo, Tabela);
    if (filtrar)
        sql += inteiro ? QStringLiteral(" WHERE %1 = :VALOR").arg(where)
                       : QStringLiteral(" WHERE %1 = CAST(:VALOR AS VARCHAR(100))").arg(where);
    Consulta maior(conexao, sql);
    if (filtrar)
        maior.bind(QStringLiteral(":VALOR"), inteiro ? QVariant(numero) : QVariant(Valor));
    maior.executar();
    qint64 chave = (maior.proximo() ? maior.valor(0).toLongLong() : 0) + 1;

    const QString filtro = filtrar ? where.toUpper() + QLatin1Char('=') + Valor : QStringLiteral("");
    return reservarNumero(conexao, Tabela, Campo, filtro, chave);
}

qint64 reservarNumero(Conexao& conexao, const QString& Tabela, const QString& Campo, const QString& filtro,
                      qint64 candidato) {
    // Reserve the key: a concurrent caller that computed the same greatest value moves on to the next one.
    // Reservations commit by themselves (the caller's own transaction may stay open for a while).
    const QString tabela = Tabela.toUpper();
    const QString campo = Campo.toUpper();
    if (filtro.size() > 100)
        throw Erro(QStringLiteral("Numerador: filtro longo demais (%1)").arg(filtro.left(40)));
    Parametros p{{QStringLiteral(":T"), tabela},
                 {QStringLiteral(":C"), campo},
                 {QStringLiteral(":F"), filtro.isNull() ? QStringLiteral("") : filtro},
                 {QStringLiteral(":M"), MinutosReserva}};
    try {
        conexao.executar(QStringLiteral("EXECUTE PROCEDURE NUMERADOR_LIMPAR(:T, :C, :F, :M)"), p);
    } catch (const ErroBanco& e) {
        if (e.codigo() == QLatin1String("-204") || e.codigo() == QLatin1String("-805"))
            return candidato; // no reservations in this database (not yet upgraded)
        throw;
    }
    for (int tentativa = 0; tentativa < 100000; ++tentativa, ++candidato) {
        Consulta r(conexao, QStringLiteral("SELECT OK FROM NUMERADOR_RESERVAR(:T, :C, :F, :V, :M)"));
        r.bind(p).bind(QStringLiteral(":V"), candidato).executar();
        if (r.proximo() && r.valor(0).toInt() == 1)
            return candidato;
    }
    throw Erro(
        QStringLiteral("Numerador: não foi possível reservar uma chave para %1.%2").arg(Tabela, Campo));
}

} // namespace ortaga
