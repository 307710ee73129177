#pragma once

#include "Conexao.h"
#include "Currency.h"
#include "RegrasCompra.h"
#include "Sessao.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

// What sales returns and purchase returns share: the list of the company's returns by state, period and a
// searched column, the header read by its key, the return's total kept as the sum of its rows, and a row
// deleted with its origin's returned sum kept.
namespace ortaga::compras {

struct FiltroDevolucoes {
    enum class Aba { Todas, Aberta, Fechada } aba = Aba::Todas;
    QDate inicio, fim;
    int coluna = 0; // a column of the side's list
    bool decrescente = false;
    QString texto;
};

// The period's first failing check, or empty: "Intervalo de datas inválido!", the order of the dates, and
// a final date after today.
QString recusaPeriodo(const QDate& inicio, const QDate& fim, const QDate& hoje);

// The stored quantity in a column; 0 when null.
Quantidade quantidadeEm(const Consulta& c, const char* coluna);

// One kind of return: its tables and the columns of its list.
struct LadoDevolucao {
    enum class Busca {
        Chave,  // the typed number, exactly
        Texto,  // starts with the text (or holds it, where the company searches by part)
        Minimo, // at least the typed value
        Nenhuma
    };
    struct Coluna {
        const char* campo; // what the list sorts and searches on
        Busca busca;
    };
    QString cabecalho;     // header table, alias D in `select`
    QString colunaEmpresa; // the header's company column
    QString linhas;        // rows table
    QString chaveLinhas;   // the rows' column naming their header
    QString select;        // "SELECT ... FROM <cabecalho> D ...", ending in a blank
    QList<Coluna> colunas; // in the list's order
};

class ServicoDevolucoes {
protected:
    ServicoDevolucoes(Conexao& conexao, const Sessao& sessao, const LadoDevolucao& lado);

    // The company's returns of the filter, each row handed to `linha`.
    void buscarLista(const FiltroDevolucoes& filtro, const std::function<void(const Consulta&)>& linha);
    // The company's return `codigo` handed to `linha`; false when there is none.
    bool buscarUma(int codigo, const std::function<void(const Consulta&)>& linha);
    // The sum of the return's rows, stored as its total.
    Currency guardarTotal(int devolucao);
    // Deletes a row of the return and runs `recalcular` in the same transaction.
    void apagarLinha(int devolucao, int linha, const std::function<void()>& recalcular);

    Conexao& m_conexao;
    const Sessao& m_sessao; // the context's, followed as it changes

private:
    const LadoDevolucao& m_lado;
};

} // namespace ortaga::compras
