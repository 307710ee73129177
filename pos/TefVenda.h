#pragma once

#include "Currency.h"
#include "FechaVenda.h"
#include "TerminalTEF.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

// Card payments of a sale through the TEF client software of the terminal, reached through ClienteTEF (the
// program's is TFrmTEF, made at start-up).
namespace ortaga::pos {

// The TEF client as the closing uses it.
class ClienteTEF {
public:
    virtual ~ClienteTEF() = default;

    // Set before each payment: the card amount of the sale to go through TEF and what TEF has paid so far.
    Currency FTotalVenda, FTotalPago;

    // From the terminal row's TEF settings (TEF_LOG, TEF_VIA_REDUZIDA, TEF_VERSAO, ...).
    virtual void ConfigurarTEF(const TerminalTEF& terminal) = 0;
    virtual void AtivarTEF(int gerenciador) = 0;
    virtual void VerificarTestePayGo() = 0;
    virtual void StatusPagamento() = 0;
    // Charges one line: `operacao` "03" credit or "04" debit; true when approved (the client marks the line
    // FEZ_TEF "S" with its card data).
    virtual bool AdicionarPagamento(const QString& operacao, Currency valor, Currency totalCartaoTEF,
                                    Currency totalTEF, int linha) = 0;
    // Confirms the pending payments, or undoes them.
    virtual void FinalizarVenda() = 0;
    virtual void CancelarVenda() = 0;
    // The slips of the last payments (or of the last administrative operation), in the receipt printer's
    // tag language.
    virtual QStringList linhasImpressao() const = 0;
    // The customer's CPF typed on the pin pad (the client configured and activated first); empty when none.
    virtual QString SolicitaCPF() = 0;
    // The manager's administrative menu, the client configured and activated from the terminal row; its
    // slips are then in linhasImpressao(). Failures are raised.
    virtual void Administrativo(const TerminalTEF& terminal) = 0;
};

struct ResultadoTEF {
    bool aprovado = false;   // the last payment was approved (true also when nothing was left to charge)
    bool transmitiu = false; // the sale was handed to the fiscal receipt
};

// Charges the sale's card lines of TEF methods not yet paid, one by one. When every TEF card amount is paid
// and the last one was approved, the sale is transmitted (`transmitir`, may be empty) and then the payments
// are confirmed (`fechaTef`). Any failure, the transmission's included, undoes the pending payments
// (CancelarVenda) and is raised again: a charge is never confirmed for a sale whose receipt was not issued.
ResultadoTEF ChamaTEF(FechaVenda& servico, ClienteTEF& tef, int venda, const TerminalTEF& terminal,
                      const std::function<void()>& transmitir, const std::function<void()>& fechaTef);

} // namespace ortaga::pos
