/*
 * Sets up the purchases query and a total worked out once per opening: the hook that runs after
 * opening walks the rows and leaves their sum in a shared value, which the calculated field TTOTAL
 * then returns on every row.
 */
#include "ConjuntoCompras.h"

#include "Conexao.h"
#include "Currency.h"

namespace ortaga::compras {

ConjuntoCompras::ConjuntoCompras(Conexao& conexao)
    : m_conjunto(std::make_unique<ConjuntoDados>(
          conexao, QStringLiteral("qryCompra"),
          QStringLiteral(
              "SELECT CO.*, PES.RAZAO, PES.CNPJ FROM COMPRA CO LEFT JOIN PESSOA PES ON PES.CODIGO = "
              "CO.FORNECEDOR WHERE CO.EMPRESA = :ID /*where*/ /*ordem*/"))) {
    auto total = std::make_shared<QVariant>();
    // The sum goes back to null first, so a reopening that finds no rows shows "0,00" and not the
    // last sum.
    m_conjunto->aposAbrir = [total](ConjuntoDados& d) {
        *total = QVariant();
        const int atual = d.indice();
        if (!d.primeiro())
            return;
        Currency soma;
        do
            soma += paraMoeda(d.campo("TOTAL"));
        while (d.proximo());
        *total = QVariant::fromValue(soma);
        // Back to the row the walk started from.
        d.primeiro();
        for (int i = 0; i < atual; ++i)
            d.proximo();
    };
    m_conjunto->calculados["TTOTAL"] = [total](const ConjuntoDados&) { return *total; };
    m_conjunto->exibicao["TTOTAL"] = [](const QVariant& v) {
        return v.isNull() ? QStringLiteral("0,00") : v.value<Currency>().toBrazilian(2);
    };
}

} // namespace ortaga::compras
