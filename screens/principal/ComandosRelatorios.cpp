/*
 * Fills part of the command table with the entries that open report windows, pairing a command
 * name with a function that receives the main window and the name it was called by. Some functions
 * build their dialog here, those made by registro go through abrirModal, which also hides and
 * restores the fiscal-menu shortcut, and the rest forward to methods of the main window. No window
 * is created while the table is filled, only when a command runs.
 */
#include "ComandosPrincipal.h"

#include "uConsultaMovimentacao.h"
#include "uHistoricoVendaProduto.h"
#include "uParCSOSN_CFOP.h"
#include "uParComissao.h"
#include "uParCurvaABC.h"
#include "uParEstoqueFI.h"
#include "uParProduto.h"
#include "uParResumoCaixa.h"
#include "uPrecoAlterado.h"
#include "uRelatriosGerenciais.h"

// The sales, stock and management reports.
void TfrmPrincipal::comandosRelatorios(TabelaComandos& tabela) {
    // The product rankings: 1 most sold ... 4 least profitable.
    const auto ranking = [](int tipo) -> Comando {
        // tipo is captured by value: the returned function is stored in the table and runs long
        // after this call of ranking has ended, when a reference to the parameter would dangle.
        return [tipo](TfrmPrincipal& p, const QString&) {
            TfrmParProduto tela(p.m_contexto, tipo, &p);
            ortaga::forms::executarModal(tela);
        };
    };
    const auto parametros = [](const char* vtipo) -> Comando {
        // Only the pointer is captured, not the text. That holds because the callers below pass
        // string literals, which live as long as the program; a pointer into a temporary buffer
        // would be dangling by the time the command runs.
        return [vtipo](TfrmPrincipal& p, const QString&) { p.abrirParametros(QLatin1String(vtipo)); };
    };
    // The null pointers given to registro are never read; their type alone tells the template
    // which screen to open. MNHistoricodeCompras1 and MnListagemdeCompras both pass "3", so they
    // open the same parameters.
    for (const auto& entrada : std::initializer_list<std::pair<QString, Comando>>{
             {QStringLiteral("MnRelatriosGerenciais"),
              [](TfrmPrincipal&p, const QString&) {
                  TfrmRelatriosGerenciais tela(p.m_contexto, &p);
                  ortaga::forms::executarModal(tela);
              }},
             {QStringLiteral("MNCurvaABC"),
              [](TfrmPrincipal&p, const QString&) {
                  TfrmParCurvaABC tela(p.m_contexto, &p);
                  ortaga::forms::executarModal(tela);
              }},
             {QStringLiteral("MNProdutosMaisVendidos"), ranking(1)},
             {QStringLiteral("MNProdutosmenosvendidos"), ranking(2)},
             {QStringLiteral("MNProdutosmaislucrativos"), ranking(3)},
             {QStringLiteral("MNProdutosmenoslucrativos"), ranking(4)},
             {QStringLiteral("MNComissodeVendedores"), registro(static_cast<TfrmParComissao*>(nullptr))},
             {QStringLiteral("MnConsultaMov"), registro(static_cast<TFrmConsultaMovimentacao*>(nullptr))},
             {QStringLiteral("MNRelvendaProd"), registro(static_cast<TfrmHistoricoVendaProduto*>(nullptr))},
             {QStringLiteral("MnRelVendasProdClie"),
              registro(static_cast<TfrmHistoricoVendaProduto_Cliente*>(nullptr))},
             {QStringLiteral("MnRelVendasProdVdd"),
              registro(static_cast<TfrmHistoricoVendaProduto_VDD*>(nullptr))},
             {QStringLiteral("RelaVdProdMono"), registro(static_cast<TfrmParProdutoMono*>(nullptr))},
             {QStringLiteral("MnRelEstoqueFiscal"), registro(static_cast<TfrmParEstoqueFI*>(nullptr))},
             {QStringLiteral("MNRelVendasCFOPCSOSN1"), registro(static_cast<TfrmParCSOSN_CFOP*>(nullptr))},
             {QStringLiteral("ResumoCaixa1"), registro(static_cast<TfrmParResumoCaixa*>(nullptr))},
             {QStringLiteral("MnRelProdPrecoAlterados1"), registro(static_cast<TfrmPrecoAlterado*>(nullptr))},
             {QStringLiteral("MNRelatriodeEstoqueComposio"),
              metodo(&TfrmPrincipal::MNRelatriodeEstoqueComposioClick)},
             {QStringLiteral("MnRelValidade"), metodo(&TfrmPrincipal::MnRelValidadeClick)},
             {QStringLiteral("MNHistoricodeVendas1"), parametros("1")},
             {QStringLiteral("MNHistoricodeCompras1"), parametros("3")},
             {QStringLiteral("MNHistoricodeVendas2"), parametros("2")},
             {QStringLiteral("MnListagemdeVendas"), parametros("4")},
             {QStringLiteral("MnListagemdeCompras"), parametros("3")},
         })
        tabela.insert(entrada.first, entrada.second);
}
