#pragma once

#include "Conexao.h"
#include "Currency.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// The ABC curve of the products sold: each product's quantity and value in a period, ordered by value, the
// cumulative share of the value and its class. Computed for each print and handed to the report: nothing is
// kept in the database, so two terminals printing at once each get their own result.
namespace ortaga::pos {

struct LinhaCurvaABC {
    int produto = 0;
    QString descricao;
    Currency qtd, total;
    Currency percentual; // cumulative share up to and including this product, 2 places
    QString curva;       // "A", "B" or "C"
};

// Shares and classes of rows already ordered by value, greatest first. The class follows the share of the
// products before this one: below 80 % "A", from 80 % to below 95 % "B", from 95 % on "C" (so a product alone
// is "A", and 500/300/150/50 give A, A, B, C). With a total of zero or less every share is 0 and every class
// "A". Shares round half to even.
void classificarCurvaABC(QList<LinhaCurvaABC>& linhas);

struct FiltroCurvaABC {
    int empresa = 0; // 0: every company
    std::optional<QDate> inicio, fim;
};

class CurvaABC {
public:
    explicit CurvaABC(Conexao& conexao) : m_conexao(conexao) {}
    // Items of sales that are neither cancelled nor awaiting approval (open and saved ones count), lines not
    // cancelled, per product, classified. Read from the sales summed ahead (ResumoVendas), the same sums a
    // pass over the lines would give. Values are bound.
    QList<LinhaCurvaABC> calcular(const FiltroCurvaABC& f);

private:
    Conexao& m_conexao;
};

} // namespace ortaga::pos
