#pragma once

#include "ConjuntoDados.h"

#include <memory>
#include <utility>
#include <vector>

// The shared datasets over the finance tables, with the events they handle whoever posts through them:
// keys of new rows, defaults, the commit after each change, the totals of the lists and the detail rows of
// the current title. Screens set parameters, fill the "/*where*/" and "/*ordem*/" markers through the
// dataset's filter (values always bound) and open them.
// Totals of a list: each (total, column) pair becomes a calculated field holding the sum of the column over
// the rows read (0 for none), shown with two decimals and taken again after each open, post and delete.
void totalizar(ortaga::ConjuntoDados& d, std::vector<std::pair<QString, QString>> somas);

class TDadosFinanceiro {
public:
    explicit TDadosFinanceiro(ortaga::Conexao& conexao);
    TDadosFinanceiro(const TDadosFinanceiro&) = delete;
    TDadosFinanceiro& operator=(const TDadosFinanceiro&) = delete;

    using Conjunto = std::unique_ptr<ortaga::ConjuntoDados>;
    Conjunto qryCaixa;         // CAIXA of one company (:ID) and period (:DATA1, :DATA2); TENTRADA, TSAIDA
    Conjunto qryTransf;        // CAIXA, for inserting only
    Conjunto qryCR;            // CRECEBER of one company (:ID) with RAZAO and VENDEDOR; TTOTAL ... TSALDO
    Conjunto qryCRRecebimento; // settlements of the title current in qryCR
    Conjunto qrySomaRec;       // sums over the settlements of one receivable (:ID)
    Conjunto qryCP;            // CPAGAR of one company (:ID), document (:DOC) and period; TTOTAL ... TSALDO
    Conjunto qryCPPagamento;   // payments of the title current in qryCP
    Conjunto qrySomaPaga;      // sums over the payments of one payable (:ID)
    Conjunto qryContas;        // CONTAS with VIRTUAL_SITUACAO and VIRTUAL_USUARIO
    Conjunto qryPlano;         // PLANO; DC required
    Conjunto qryFPG;           // FORMA_PAGAMENTO with the defaults of a save
    Conjunto qryCC;            // PESSOA_CONTA of one company (:EMPRESA)
    Conjunto qryFichaCliente;  // PESSOA_CONTA with the customer's RAZAO; TENTRADA, TSAIDA
    Conjunto qryBandeira;      // BANDEIRA by description

    // Posts the row being inserted in qryCaixa, a movement from its FKCONTA to FK_CONTA1, together with its
    // mirror on the second account (see espelharTransferencia), in one transaction. Only this call mirrors:
    // a plain post never does, whatever its TRANSFERENCIA holds.
    void postarCaixaComEspelho();

    // Reopens the detail rows of the title current in qryCR or qryCP (also done after each open).
    void atualizarRecebimentos();
    void atualizarPagamentos();

private:
    ortaga::Conexao& m_conexao;
    bool m_espelharPedido = false;
    bool m_espelharEstePost = false;
};
