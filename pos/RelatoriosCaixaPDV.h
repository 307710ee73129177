#pragma once

#include "RelatoriosCaixa.h"

namespace ortaga::pos {

// The cash reports read from the sales: the registers' movements of a day and the sales by payment method.
// Filters as the other cash reports take them (a code of 0 is "all"); every value is bound.
class RelatoriosCaixaPDV {
public:
    explicit RelatoriosCaixaPDV(Conexao& conexao);

    // The movements of the registers on `f.data` (register `f.conta`, user `f.usuario`), by time and sale.
    QList<QVariantMap> diario(const financeiro::FiltroRelatorioCaixa& f);
    // What closed sales of the period took by payment method (change left out): one total per method, or
    // each sale's amount when `f.detalhado`.
    QList<QVariantMap> vendasPorForma(const financeiro::FiltroRelatorioCaixa& f);

private:
    QList<QVariantMap> ler(const QString& sql, const Parametros& p, const QStringList& dinheiro);
    Conexao& m_conexao;
};

} // namespace ortaga::pos
