/*
 * Splits an amount into instalments that add up to the cent and checks such lists before they are
 * accepted. Both splitters build on partes, which hands back the rounding remainder: receivables
 * put it on the first instalment, card rows on the last. The refusal functions return the message
 * to show, or an empty text when nothing stands in the way.
 */
#include "Parcelas.h"

#include <algorithm>

namespace ortaga::pos {

namespace {

// Equal parts of `valor` in cents; the difference the rounding leaves is returned for the caller to place.
QList<Currency> partes(Currency valor, int n, Currency& diferenca) {
    QList<Currency> r;
    Currency soma;
    // 100.00 in 3 gives 33.33 each and a remainder of 0.01; 20.00 in 3 gives 6.67 each and a
    // remainder of -0.01. The caller must ensure n is above 0.
    const Currency parte = (valor / Currency::fromInt(n)).rounded(2);
    for (int i = 0; i < n; ++i) {
        r.append(parte);
        soma += parte;
    }
    diferenca = (valor - soma).rounded(2);
    return r;
}

} // namespace

QList<Parcela> gerarParcelas(int venda, Currency valor, int n, int intervalo, const QDate& hoje) {
    QList<Parcela> r;
    if (n <= 0)
        return r;
    Currency diferenca;
    const QList<Currency> valores = partes(valor, n, diferenca);
    // Counting from 1 puts the first due date one interval after hoje. The product is widened to
    // 64 bits before multiplying, so it cannot overflow an int.
    for (int i = 1; i <= n; ++i)
        r.append({QStringLiteral("%1/%2").arg(venda).arg(i).left(15), hoje.addDays(qint64(intervalo) * i),
                  valores[i - 1]});
    r.first().valor += diferenca;
    return r;
}

QString recusaGerarParcelas(int n, int intervalo) {
    if (n <= 0)
        return QStringLiteral("Digite o número de parcelas ");
    if (intervalo <= 0)
        return QStringLiteral("Digite o intervalo entre parcelas ");
    return {};
}

QString recusaGerarParcelas(int n, int intervalo, Currency valor) {
    if (const QString r = recusaGerarParcelas(n, intervalo); !r.isEmpty())
        return r;
    // 0.05 in 6 parts is refused because it is below 0.06.
    if (valor.rounded(2) < Currency::parse(QStringLiteral("0.01")).value() * Currency::fromInt(n))
        return MensagemParcelaMinima;
    return {};
}

bool temParcelaAbaixoDoMinimo(const QList<Parcela>& parcelas) {
    const Currency minimo = Currency::parse(QStringLiteral("0.01")).value();
    // Catches what the check on the count lets through: 0.15 in 10 passes it, but the parts round
    // up to 0.02 and the remainder of -0.05 leaves the first at -0.03.
    return std::any_of(parcelas.begin(), parcelas.end(), [&](const Parcela& p) { return p.valor < minimo; });
}

bool parcelasConferem(const QList<Parcela>& parcelas, Currency total) {
    if (parcelas.isEmpty())
        return true;
    Currency soma;
    for (const Parcela& p : parcelas)
        soma += p.valor;
    return soma.rounded(2) == total.rounded(2);
}

std::optional<TipoReceber> tipoReceber(const QString& opcao) {
    static const struct {
        const char *opcao, *tipo, *cartao;
    } tabela[] = {{"Q", "C", "Q"}, {"F", "T", "F"}, {"C", "R", "C"}, {"E", "R", "E"}};
    for (const auto& t : tabela)
        if (opcao == QLatin1String(t.opcao))
            return TipoReceber{QString::fromLatin1(t.tipo), QString::fromLatin1(t.cartao)};
    return std::nullopt;
}

QList<ParcelaCartao> dividirCartao(Currency valor, Currency taxaPercentual, int n) {
    QList<ParcelaCartao> r;
    if (n < 0)
        return r;
    if (n == 0)
        n = 1;
    // The fee is rounded before it is split, so its parts add up to whole cents: 100.00 at 2.99 %
    // in 3 gives fees of 1.00, 1.00 and 0.99.
    const Currency taxa = (taxaPercentual * valor / Currency::fromInt(100)).rounded(2);
    Currency difValor, difTaxa;
    const QList<Currency> valores = partes(valor, n, difValor);
    const QList<Currency> taxas = partes(taxa, n, difTaxa);
    for (int i = 0; i < n; ++i)
        r.append({valores[i], taxas[i]});
    r.last().valor += difValor;
    r.last().taxa += difTaxa;
    return r;
}

} // namespace ortaga::pos
