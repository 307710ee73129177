/*
 * Builds and runs the report of receivables or payables, and gives the texts and choice lists that
 * go with it. `consultaRelatorioTitulos` turns the filter into SQL and bound values without
 * touching the database, and `relatorio` runs that query, adding up totals as it reads. The
 * positions in the two text lists are the very codes the filter carries, so the lists, the switch
 * on the situation and the column table must change together. For receivables, each row also gets
 * its days of delay and late interest from its own company's rates.
 */
#include "RelatoriosTitulos.h"

#include "Financeiro.h"

#include <QHash>

namespace ortaga::financeiro {

namespace {

// An invalid date gives an empty string.
QString data(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

// The index of each text is the value of `situacao` that the query's switch tests, so the order is
// part of the contract.
QStringList situacoesRelatorio(Lado lado) {
    return lado == Lado::Receber ? QStringList{QStringLiteral("<Todos>"), QStringLiteral("À Receber"),
                                               QStringLiteral("Recebidas"), QStringLiteral("Atrasadas")}
                                 : QStringList{QStringLiteral("<Todos>"), QStringLiteral("À Pagar"),
                                               QStringLiteral("Pagas"), QStringLiteral("Atrasadas")};
}

// Indexed by `tipoPeriodo`; `parametroRelatorioTitulos` also takes its heading from here.
QStringList tiposPeriodoRelatorio(Lado lado) {
    return {QStringLiteral("<Todos>"), QStringLiteral("Emissão"), QStringLiteral("Vencimento"),
            lado == Lado::Receber ? QStringLiteral("Recebimento") : QStringLiteral("Pagamento")};
}

ConsultaRelatorio consultaRelatorioTitulos(const FiltroRelatorioTitulos& f) {
    const bool r = f.lado == Lado::Receber;
    ConsultaRelatorio c;
    c.sql =
        r ? QStringLiteral("SELECT T.*, P.RAZAO FROM CRECEBER T LEFT JOIN PESSOA P ON P.CODIGO = T.FKCLIENTE "
                           "WHERE 1 = 1")
          : QStringLiteral("SELECT T.*, P.RAZAO FROM CPAGAR T LEFT JOIN PESSOA P ON P.CODIGO = T.FKFORNECE "
                           "WHERE 1 = 1");
    // Only these column names reach the text; every value is a parameter.
    const QString baixa = r ? QStringLiteral("DATA_RECEBIMENTO") : QStringLiteral("DATA_PAGAMENTO");
    // One column per period type. Slot 0 is not used to filter, only to sort by issue date when no
    // period is chosen.
    const QString colunas[] = {QStringLiteral("DATA"), QStringLiteral("DATA"), QStringLiteral("DTVENCIMENTO"),
                               baixa};
    // A type outside 0 to 3 falls back to 0, which keeps the array index in range and means no
    // period at all.
    const int tipo = f.tipoPeriodo >= 0 && f.tipoPeriodo <= 3 ? f.tipoPeriodo : 0;
    const QString coluna = colunas[tipo];
    // "<Todos>" is every title, those without a date included.
    if (tipo != 0) {
        // A title whose chosen date is NULL fails BETWEEN, so a period on the settlement date
        // leaves out titles not yet settled.
        c.sql += QStringLiteral(" AND T.%1 BETWEEN :DATA1 AND :DATA2").arg(coluna);
        c.parametros.emplace_back(QStringLiteral(":DATA1"), f.inicio);
        c.parametros.emplace_back(QStringLiteral(":DATA2"), f.fim);
    }
    if (f.empresa > 0) {
        c.sql += QStringLiteral(" AND T.FKEMPRESA = :EMPRESA");
        c.parametros.emplace_back(QStringLiteral(":EMPRESA"), f.empresa);
    }
    if (f.pessoa > 0) {
        c.sql +=
            r ? QStringLiteral(" AND T.FKCLIENTE = :PESSOA") : QStringLiteral(" AND T.FKFORNECE = :PESSOA");
        c.parametros.emplace_back(QStringLiteral(":PESSOA"), f.pessoa);
    }
    // A title due today counts as open (>=) and not as overdue (<), so the two choices do not
    // overlap. Any other value adds no condition.
    switch (f.situacao) {
    case 1:
        c.sql += QStringLiteral(" AND T.DTVENCIMENTO >= :HOJE AND T.SITUACAO <> 'T'");
        c.parametros.emplace_back(QStringLiteral(":HOJE"), f.hoje);
        break;
    case 2:
        c.sql += QStringLiteral(" AND T.SITUACAO = 'T'");
        break;
    case 3:
        c.sql += QStringLiteral(" AND T.DTVENCIMENTO < :HOJE AND T.SITUACAO <> 'T'");
        c.parametros.emplace_back(QStringLiteral(":HOJE"), f.hoje);
        break;
    default:
        break;
    }
    // The code breaks ties between titles of the same date, which keeps the order stable from run
    // to run.
    c.sql += QStringLiteral(" ORDER BY T.%1, T.CODIGO").arg(coluna);
    return c;
}

// Uses the same range test as the query, so the heading names a period exactly when one was
// applied.
QString parametroRelatorioTitulos(const FiltroRelatorioTitulos& f) {
    if (f.tipoPeriodo <= 0 || f.tipoPeriodo > 3)
        return QStringLiteral("<TODO O PERÍODO>");
    return tiposPeriodoRelatorio(f.lado).at(f.tipoPeriodo).toUpper() + QStringLiteral(" DE ") +
           data(f.inicio) + QStringLiteral(" ATÉ ") + data(f.fim);
}

RelatoriosTitulos::RelatoriosTitulos(Conexao& conexao) : m_conexao(conexao) {}

RelatorioTitulos RelatoriosTitulos::relatorio(const FiltroRelatorioTitulos& f) {
    const bool r = f.lado == Lado::Receber;
    const ConsultaRelatorio q = consultaRelatorioTitulos(f);
    // Interest rates and grace days of every company, for the days of delay of each title.
    QHash<qint64, std::pair<Currency, int>> juros;
    // The rates are read once into a map, so no query is needed per title. Payables skip this and
    // leave their delay and interest empty.
    if (r) {
        Consulta e(m_conexao, QStringLiteral("SELECT CODIGO, JUROS_DIA, CARENCIA_JUROS FROM EMPRESA"));
        e.executar();
        while (e.proximo())
            juros.insert(e.inteiro(QStringLiteral("CODIGO")),
                         {e.moeda(QStringLiteral("JUROS_DIA")),
                          static_cast<int>(e.inteiro(QStringLiteral("CARENCIA_JUROS")))});
    }
    Consulta c(m_conexao, q.sql);
    c.bind(q.parametros).executar();
    const QString pago = r ? QStringLiteral("VRECEBIDO") : QStringLiteral("VLPAGO");
    const QString baixa = r ? QStringLiteral("DATA_RECEBIMENTO") : QStringLiteral("DATA_PAGAMENTO");
    RelatorioTitulos rel;
    while (c.proximo()) {
        LinhaRelatorioTitulo l;
        l.codigo = static_cast<int>(c.inteiro(QStringLiteral("CODIGO")));
        l.data = c.valor(QStringLiteral("DATA")).toDate();
        l.vencimento = c.valor(QStringLiteral("DTVENCIMENTO")).toDate();
        l.dataBaixa = c.valor(baixa).toDate();
        l.doc = c.texto(QStringLiteral("DOC"));
        l.historico = c.texto(QStringLiteral("HISTORICO"));
        l.situacao = c.texto(QStringLiteral("SITUACAO"));
        l.razao = c.texto(QStringLiteral("RAZAO"));
        if (!c.nulo(QStringLiteral("FKEMPRESA")))
            l.empresa = static_cast<int>(c.inteiro(QStringLiteral("FKEMPRESA")));
        l.valor = c.moeda(QStringLiteral("VALOR"));
        l.desconto = c.moeda(QStringLiteral("DESCONTO"));
        l.juros = c.moeda(QStringLiteral("JUROS"));
        l.pago = c.moeda(pago);
        l.restante = c.moeda(QStringLiteral("VL_RESTANTE"));
        // The totals come from the same rows that are listed, so they cannot disagree with the
        // list.
        rel.total = rel.total + l.valor;
        rel.juros = rel.juros + l.juros;
        rel.desconto = rel.desconto + l.desconto;
        rel.pago = rel.pago + l.pago;
        rel.saldo = rel.saldo + l.restante;
        if (r) {
            // A company that is not in the map gives a default pair: a rate of zero and no grace
            // days, hence no interest.
            const auto taxa = juros.value(c.inteiro(QStringLiteral("FKEMPRESA")));
            const int dias = DiasAtraso(taxa.second, l.vencimento, f.hoje);
            l.diasAtraso = dias;
            // A rate of 0.1 percent a day, 10 days late and 200.00 still open gives 0.1 x 10 x 200
            // / 100 = 2.00. This is shown beside the title and goes into neither its balance nor
            // the totals, whose `juros` is the interest stored on the title.
            l.jurosAtraso = taxa.first * Currency::fromInt(dias) * l.restante / Currency::fromInt(100);
        }
        rel.linhas << l;
    }
    return rel;
}

Lista RelatoriosTitulos::empresas() {
    Lista l{{0, QStringLiteral("<todas as empresas>")}};
    Consulta c(m_conexao, QStringLiteral("SELECT CODIGO, FANTASIA FROM EMPRESA ORDER BY FANTASIA"));
    c.executar();
    while (c.proximo())
        l << ItemLista{c.valor(QStringLiteral("CODIGO")), c.texto(QStringLiteral("FANTASIA"))};
    return l;
}

// Customers are shown by name alone, while suppliers also get their CNPJ after " | ". People are
// chosen by the CLI or FORN mark, so one with both appears on both sides.
Lista RelatoriosTitulos::pessoas(Lado lado) {
    const bool r = lado == Lado::Receber;
    Lista l{{0, r ? QStringLiteral("<todos os clientes>") : QStringLiteral("<todos os fornecedores>")}};
    Consulta c(m_conexao,
               r ? QStringLiteral("SELECT CODIGO, RAZAO, CNPJ FROM PESSOA WHERE CLI = 'S' ORDER BY RAZAO")
                 : QStringLiteral("SELECT CODIGO, RAZAO, CNPJ FROM PESSOA WHERE FORN = 'S' ORDER BY RAZAO"));
    c.executar();
    while (c.proximo())
        l << ItemLista{c.valor(QStringLiteral("CODIGO")), r ? c.texto(QStringLiteral("RAZAO"))
                                                            : c.texto(QStringLiteral("RAZAO")) +
                                                                  QStringLiteral(" | ") +
                                                                  c.texto(QStringLiteral("CNPJ"))};
    return l;
}

} // namespace ortaga::financeiro
