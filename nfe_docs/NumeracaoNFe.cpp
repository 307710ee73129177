#include "NumeracaoNFe.h"

#include "Numerador.h"

namespace ortaga::nfe {

int GeraNumeroNFe(Conexao& conexao, int empresa, int serie) {
    Consulta c(conexao,
               QStringLiteral("SELECT COALESCE(MAX(NUMERO), 0) FROM NFE_MASTER WHERE SERIE = :SERIE AND "
                              "FKEMPRESA = :EMPRESA"));
    c.bind(QStringLiteral(":SERIE"), QString::number(serie))
        .bind(QStringLiteral(":EMPRESA"), empresa)
        .executar();
    const qint64 maior = c.proximo() ? c.valor(0).toLongLong() : 0;
    const qint64 reservado =
        reservarNumero(conexao, QStringLiteral("NFE_MASTER"), QStringLiteral("NUMERO"),
                       QStringLiteral("SERIE=%1;FKEMPRESA=%2").arg(serie).arg(empresa), maior + 1);
    return static_cast<int>(reservado - 1);
}

} // namespace ortaga::nfe
