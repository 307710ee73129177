#pragma once

#include "Conexao.h"
#include "Lista.h"
#include "Titulos.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace ortaga::financeiro {

// Filters of the receivables and payables reports. Code 0 of a choice means "all": no condition at all.
struct FiltroRelatorioTitulos {
    Lado lado = Lado::Receber;
    int empresa = 0;
    int pessoa = 0;
    int situacao = 0;    // 0 "<Todos>", 1 "À Receber"/"À Pagar", 2 "Recebidas"/"Pagas", 3 "Atrasadas"
    int tipoPeriodo = 0; // 0 "<Todos>", 1 "Emissão", 2 "Vencimento", 3 "Recebimento"/"Pagamento"
    QDate inicio;
    QDate fim;
    QDate hoje;
};

// The query of a report: its text (only fixed fragments) and its bound values.
struct ConsultaRelatorio {
    QString sql;
    Parametros parametros;
};

ConsultaRelatorio consultaRelatorioTitulos(const FiltroRelatorioTitulos& filtro);
// "PARAMETRO" of the report: "<TODO O PERÍODO>" or "VENCIMENTO DE dd/mm/yyyy ATÉ dd/mm/yyyy".
QString parametroRelatorioTitulos(const FiltroRelatorioTitulos& filtro);
QStringList situacoesRelatorio(Lado lado);
QStringList tiposPeriodoRelatorio(Lado lado);

// A title of the receivables or payables report with the customer's or supplier's name; for receivables the
// days of delay and the late interest of today.
struct LinhaRelatorioTitulo {
    int codigo = 0;
    QDate data, vencimento, dataBaixa; // issue, due date, receipt or payment
    QString doc, historico, situacao, razao;
    std::optional<int> empresa;
    Currency valor, desconto, juros, pago, restante;
    std::optional<int> diasAtraso;
    std::optional<Currency> jurosAtraso;
};

// The report's titles and their totals.
struct RelatorioTitulos {
    QList<LinhaRelatorioTitulo> linhas;
    Currency total, juros, desconto, pago, saldo;
};

// The receivables and payables reports.
class RelatoriosTitulos {
public:
    explicit RelatoriosTitulos(Conexao& conexao);

    RelatorioTitulos relatorio(const FiltroRelatorioTitulos& filtro);
    // Choice lists, each led by code 0.
    Lista empresas();
    Lista pessoas(Lado lado);

private:
    Conexao& m_conexao;
};

} // namespace ortaga::financeiro
