/*
 * Compares the stored sales sums with a fresh count of the sale lines. Both sides are brought into
 * maps with the same text keys, made of level, date, company and product. Counted lines and
 * pending rows go through one lambda that spreads them over the levels, while summed rows already
 * have a level and are added directly. The maps are then compared key by key.
 */
#pragma once

#include "Conexao.h"

#include <QDate>
#include <QMap>
#include <QStringList>

namespace ortaga::test {

// Where the ranking's sums (summed rows plus pending ones, at every level) differ from a count of the
// lines themselves: one text per key that differs, empty when they agree.
inline QStringList diferencasResumo(const Conexao& c) {
    struct Soma {
        Currency qtd, total;
        qint64 linhas = 0;
    };
    QMap<QString, Soma> contado, resumo;
    // Adds one row to its day, month and year keys. For 2026-02-10, company 1, product 4 these are
    // D|2026-02-10|1|4, M|2026-02-01|1|4 and A|2026-01-01|1|4.
    const auto somar = [](QMap<QString, Soma>& m, const QVariant& data, qint64 empresa, qint64 produto,
                          const QVariant& qtd, const QVariant& total, qint64 linhas) {
        const QString fim = QStringLiteral("|%1|%2").arg(empresa).arg(produto);
        QStringList chaves;
        // A row without a date belongs to no day, month or year, so it has the single key
        // S|company|product.
        if (data.isNull()) {
            chaves << QStringLiteral("S") + fim;
        } else {
            const QDate d = data.toDate();
            chaves << QStringLiteral("D|") + d.toString(Qt::ISODate) + fim
                   << QStringLiteral("M|") + QDate(d.year(), d.month(), 1).toString(Qt::ISODate) + fim
                   << QStringLiteral("A|") + QDate(d.year(), 1, 1).toString(Qt::ISODate) + fim;
        }
        for (const QString& k : chaves) {
            Soma& s = m[k];
            s.qtd += paraMoeda(qtd);
            s.total += paraMoeda(total);
            s.linhas += linhas;
        }
    };
    // A sale with a null state counts, and so does a line with a null CANCELADO; states A and C do
    // not. The inner join leaves out lines whose sale does not exist.
    Consulta l(c, QStringLiteral("SELECT VM.DATA_EMISSAO, VM.FKEMPRESA, VD.ID_PRODUTO, VD.QTD, VD.TOTAL FROM "
                                 "VENDAS_DETALHE VD JOIN VENDAS_MASTER VM ON VM.CODIGO = VD.FKVENDA WHERE "
                                 "COALESCE(VM.SITUACAO, '') NOT IN ('A', 'C') AND COALESCE(VD.CANCELADO, "
                                 "'N') = 'N'"));
    l.executar();
    while (l.proximo())
        somar(contado, l.valor(0), l.valor(1).toLongLong(), l.valor(2).toLongLong(), l.valor(3), l.valor(4),
              1);
    Consulta p(
        c, QStringLiteral("SELECT DATA, FKEMPRESA, ID_PRODUTO, QTD, TOTAL, LINHAS FROM VENDAS_RESUMO_NOVO"));
    p.executar();
    while (p.proximo())
        somar(resumo, p.valor(0), p.valor(1).toLongLong(), p.valor(2).toLongLong(), p.valor(3), p.valor(4),
              p.valor(5).toLongLong());
    // These rows must not go through somar, which would spread a month's sum over three keys
    // again.
    Consulta r(c, QStringLiteral(
                      "SELECT NIVEL, DATA, FKEMPRESA, ID_PRODUTO, QTD, TOTAL, LINHAS FROM VENDAS_RESUMO"));
    r.executar();
    while (r.proximo()) {
        const QString nivel = r.valor(0).toString();
        // Has to spell keys exactly as somar does, with month and year rows dated on their first
        // day; otherwise equal sums would be reported as different.
        const QString chave =
            (nivel == QLatin1String("S")
                 ? nivel
                 : nivel + QLatin1Char('|') + r.valor(1).toDate().toString(Qt::ISODate)) +
            QStringLiteral("|%1|%2").arg(r.valor(2).toLongLong()).arg(r.valor(3).toLongLong());
        Soma& s = resumo[chave];
        s.qtd += paraMoeda(r.valor(4));
        s.total += paraMoeda(r.valor(5));
        s.linhas += r.valor(6).toLongLong();
    }
    // Keys from both sides are needed, so that a sum without lines is found as well as lines
    // without a sum.
    QStringList chaves = contado.keys() + resumo.keys();
    chaves.removeDuplicates();
    chaves.sort();
    QStringList r2;
    for (const QString& k : chaves) {
        // A key missing on one side reads as zeros, so a stored sum that has gone down to zero is
        // no difference.
        const Soma a = contado.value(k), b = resumo.value(k);
        // The line count is compared too, as amounts alone can agree by chance, for example with
        // lines of zero value. In the text the counted figure comes before the stored one.
        if (a.qtd != b.qtd || a.total != b.total || a.linhas != b.linhas)
            r2 << QStringLiteral("%1 linhas %2/%3 qtd %4/%5 total %6/%7")
                      .arg(k)
                      .arg(a.linhas)
                      .arg(b.linhas)
                      .arg(a.qtd.toString(3), b.qtd.toString(3), a.total.toString(2), b.total.toString(2));
    }
    return r2;
}

} // namespace ortaga::test
