/*
 * Charges the unpaid card lines of a sale in order and closes the TEF session around them. The
 * client is configured, activated and checked before the first charge. Once the card total equals
 * the TEF total, the receipt callback runs before the confirming one, so a receipt that throws
 * still finds the payments pending and cancellable.
 */
#include "TefVenda.h"

namespace ortaga::pos {

ResultadoTEF ChamaTEF(FechaVenda& servico, ClienteTEF& tef, int venda, const TerminalTEF& terminal,
                      const std::function<void()>& transmitir, const std::function<void()>& fechaTef) {
    ResultadoTEF r;
    const QList<LinhaTEF> linhas = servico.linhasTEF(venda);
    // Cards already paid by TEF (a second Concluir) leave nothing to charge: the sale goes on.
    if (linhas.isEmpty()) {
        r.aprovado = true;
        return r;
    }
    try {
        tef.ConfigurarTEF(terminal);
        tef.AtivarTEF(terminal.gerenciador);
        tef.VerificarTestePayGo();
        tef.StatusPagamento();
        for (const LinhaTEF& l : linhas) {
            // Read again on each turn, because an approved payment changes what TEF has paid so
            // far.
            const Currency cartaoTef = servico.TotalCartaoTEF(venda);
            const Currency pago = servico.TotalTEF(venda);
            tef.FTotalVenda = cartaoTef.rounded(4);
            tef.FTotalPago = pago.rounded(4);
            r.aprovado = tef.AdicionarPagamento(l.tipo == QLatin1String("C") ? QStringLiteral("03")
                                                                             : QStringLiteral("04"),
                                                l.valor, cartaoTef, pago, l.codigo);
        }
        if (r.aprovado && servico.TotalCartaoTEF(venda) == servico.TotalTEF(venda)) {
            if (transmitir) {
                r.transmitiu = true;
                transmitir();
            }
            fechaTef();
        }
    } catch (...) {
        tef.CancelarVenda();
        throw;
    }
    return r;
}

} // namespace ortaga::pos
