#pragma once

#include <QString>
#include <QStringList>

namespace ortaga::test {

// The payment methods of the closing's tests, the window's and the model's: cash, credit card, PIX and
// store credit offered at the point of sale (listed in code order) and a cheque switched off.
inline QStringList insercoesFormasDoFechamento() {
    const char* formas[] = {
        "(4, 'A PRAZO', 'F', 'R', 'S', 'S', 3, 30)", "(1, 'Dinheiro', 'D', 'X', 'S', 'S', 0, 0)",
        "(2, 'CARTAO CREDITO', 'C', 'R', 'S', 'S', 1, 30)", "(3, 'PIX', 'P', 'X', 'S', 'S', 0, 0)",
        "(5, 'CHEQUE', 'Q', 'R', 'N', 'S', 1, 30)"};
    QStringList r;
    for (const char* f : formas)
        r << QStringLiteral("INSERT INTO FORMA_PAGAMENTO (CODIGO, DESCRICAO, TIPO, GERACR, ATIVO, USAVD, "
                            "PARCELAS, INTERVALO) VALUES ") +
                 QLatin1String(f);
    return r;
}

} // namespace ortaga::test
