/*
 * Adds the cash, accounts, bank slip and financial report entries to the command table, from which
 * they are run later by name. Filling the table opens no window. The work itself lives in the main
 * window's own click methods or in the screen classes named here, so this code only decides which
 * name leads to which of them.
 */
#include "ComandosPrincipal.h"

#include "uContas.h"
#include "uFichaCliente.h"
#include "uParBalanco.h"
#include "uParFinanceiro.h"
#include "uParTitulos.h"
#include "uRecibo.h"
#include "uRemessa.h"
#include "uTransferencia.h"

// Cash, titles, bank slips and the financial reports.
void TfrmPrincipal::comandosFinanceiro(TabelaComandos& tabela) {
    // Three forms of entry appear. metodo() wraps a click method the main window already has, so
    // the menu item and a direct call to that method do the same work. registro() gets a typed
    // null pointer, used to name the screen class. The two lambdas open the client record and the
    // remittance screen as tabs through AbrirAba. The keys must match the names used for lookup,
    // accents dropped and all, as in "MNBalanoFinanceiro".
    for (const auto& entrada : std::initializer_list<std::pair<QString, Comando>>{
             {QStringLiteral("MnCaixa"), metodo(&TfrmPrincipal::btnCaixaClick)},
             {QStringLiteral("MnCR"), metodo(&TfrmPrincipal::btnReceberClick)},
             {QStringLiteral("MNCP"), metodo(&TfrmPrincipal::btnPagarClick)},
             {QStringLiteral("MNContas"), registro(static_cast<TfrmContas*>(nullptr))},
             {QStringLiteral("MNPlano"), registro(static_cast<TfrmPlano*>(nullptr))},
             {QStringLiteral("MNFPG"), registro(static_cast<TfrmFPG*>(nullptr))},
             {QStringLiteral("MnTransfConta"), registro(static_cast<TfrmTransferencia*>(nullptr))},
             {QStringLiteral("MNFichadeCliente"),
              [](TfrmPrincipal&p, const QString&) { p.AbrirAba<TfrmFichaCliente>(); }},
             {QStringLiteral("Remessa1"),
              [](TfrmPrincipal&p, const QString&) { p.AbrirAba<TfrmREMESSAmanutencao>(); }},
             {QStringLiteral("Configurao1"), registro(static_cast<TfrmCBRconfig*>(nullptr))},
             {QStringLiteral("MnRecibo"), registro(static_cast<TfrmRecibo*>(nullptr))},
             {QStringLiteral("MnRelatriodeContasReceber"), registro(static_cast<TfrmParReceber*>(nullptr))},
             {QStringLiteral("MnRelatriodeContasPagar"), registro(static_cast<TfrmParPagar*>(nullptr))},
             {QStringLiteral("MnRelatriodeLivroCaixa"), registro(static_cast<TfrmParCaixa*>(nullptr))},
             {QStringLiteral("MNDiriodeCaixa"), registro(static_cast<TfrmParDiario*>(nullptr))},
             {QStringLiteral("MNMapadeAnliseFinanceira"), registro(static_cast<TfrmParFPG*>(nullptr))},
             {QStringLiteral("MNFluxodeCaixa"), registro(static_cast<TfrmParFinanceiro*>(nullptr))},
             {QStringLiteral("MNRelatriodeCartao"), registro(static_cast<TfrmParFinanceiroCartao*>(nullptr))},
             {QStringLiteral("RelatrioporPlanodeContas1"),
              registro(static_cast<TfrmParPlanoConta*>(nullptr))},
             {QStringLiteral("MNBalanoFinanceiro"), registro(static_cast<TfrmParBalanco*>(nullptr))},
         })
        tabela.insert(entrada.first, entrada.second);
}
