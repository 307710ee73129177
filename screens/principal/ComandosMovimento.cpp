/*
 * Adds the sales, purchase, service order and fiscal document entries to the command table, keyed
 * by menu item or button name. Lists and work screens mostly open as tabs, while exports, imports
 * and tools run as modal windows built on the stack. The sale screen and several fiscal documents
 * go through click methods of the main window instead. The lambdas take the window as an argument
 * rather than capturing it, and read the session and company data at the moment they run.
 */
#include "ComandosPrincipal.h"

#include "uCompra.h"
#include "uConsCTe.h"
#include "uConsCTe_Rodo.h"
#include "uConsOS.h"
#include "uConsOS_Roupa.h"
#include "uContador.h"
#include "uDevolucao.h"
#include "uDevolucaoCompra.h"
#include "uGeraSF.h"
#include "uGeraSP.h"
#include "uImportarCompra.h"
#include "uImportarXML.h"
#include "uImportarXMLNFe.h"
#include "uManifesto.h"
#include "uMesas.h"
#include "uOrcamento.h"
#include "uParCSOSNCST.h"
#include "uPedidoVenda.h"
#include "uSincronizar.h"
#include "uSintegra.h"

// Sales, purchases, service orders and the fiscal documents.
void TfrmPrincipal::comandosMovimento(TabelaComandos& tabela) {
    // The purchase list in a tab.
    const Comando compra = [](TfrmPrincipal& p, const QString&) { p.AbrirAba<TfrmCompra>(); };
    // Several names may share one command: "MnCompra" and "btnCompra" both open the purchase list,
    // and "MnMDFe" and "btnMDFe" call the same method. The pairs "MnPDV" and "btnPDV", and "MnNFe"
    // and "btnNFe", call different methods, so they cannot be merged without changing what a click
    // does.
    for (const auto& entrada : std::initializer_list<std::pair<QString, Comando>>{
             {QStringLiteral("InventrioporCSOSNCST1"),
              [](TfrmPrincipal&p, const QString&) {
                  // The company number is taken from the session when the command runs, so the
                  // window gets the company in use at that moment.
                  TfrmParCSOSNCST tela(p.m_contexto, p.m_sessao.empresa, &p);
                  ortaga::forms::executarModal(tela);
              }},
             {QStringLiteral("MNSpedFiscal"),
              [](TfrmPrincipal&p, const QString&) {
                  // The main window is the Qt parent, yet the object is on the stack. This works
                  // because the local is destroyed at the end of the command, before its parent,
                  // and Qt then removes it from the parent's children, so it is not deleted twice.
                  TFrmSpedSf tela(p.m_contexto, &p);
                  ortaga::forms::executarModal(tela);
              }},
             {QStringLiteral("MNSpedContribuies"),
              [](TfrmPrincipal&p, const QString&) {
                  TFrmSpedSP tela(p.m_contexto, &p);
                  ortaga::forms::executarModal(tela);
              }},
             {QStringLiteral("MNSintegra"),
              [](TfrmPrincipal&p, const QString&) {
                  // Like the CSOSN/CST inventory, this window takes the company number beside the
                  // context; the two SPED windows receive the context alone.
                  TfrmSintegra tela(p.m_contexto, p.m_sessao.empresa, &p);
                  ortaga::forms::executarModal(tela);
              }},
             {QStringLiteral("MnCompra"), compra},
             {QStringLiteral("MNDevoluodeMercadoria"),
              [](TfrmPrincipal&p, const QString&) { p.AbrirAba<TfrmDevolucao>(); }},
             {QStringLiteral("DevoluodeCompra1"),
              [](TfrmPrincipal&p, const QString&) { p.AbrirAba<TfrmDevolucaoCompra>(); }},
             {QStringLiteral("MNImportarNFCe"),
              [](TfrmPrincipal&p, const QString&) {
                  TfrmImportaXML tela(p.m_contexto, &p);
                  ortaga::forms::executarModal(tela);
              }},
             {QStringLiteral("ImportarNFeVenda1"),
              [](TfrmPrincipal&p, const QString&) {
                  TfrmImportaXMLNFe tela(p.m_contexto, &p);
                  ortaga::forms::executarModal(tela);
              }},
             {QStringLiteral("MnImportaXMLCo"),
              [](TfrmPrincipal&p, const QString&) {
                  // Purchase files have a window class of their own, apart from the two classes
                  // used by "MNImportarNFCe" and "ImportarNFeVenda1".
                  TfrmImportaCompra tela(p.m_contexto, &p);
                  ortaga::forms::executarModal(tela);
              }},
             {QStringLiteral("MNNotasFornecedorLerXML"),
              [](TfrmPrincipal&p, const QString&) {
                  // The NF-e addressed to the company, manifested and read into purchases.
                  p.AbrirAba<TFrmManifesto>();
              }},
             {QStringLiteral("btnCompra"), compra},
             {QStringLiteral("MnOramento"),
              [](TfrmPrincipal&p, const QString&) { p.AbrirAba<TfrmOrcamento>(); }},
             {QStringLiteral("MnMesas"),
              [](TfrmPrincipal&p, const QString&) {
                  TfrmMesas tela(p.m_contexto, &p);
                  ortaga::forms::executarModal(tela);
              }},
             {QStringLiteral("MnContador"),
              [](TfrmPrincipal&p, const QString&) {
                  TfrmContador tela(p.m_contexto, &p);
                  ortaga::forms::executarModal(tela);
              }},
             {QStringLiteral("MNVendas"),
              [](TfrmPrincipal&p, const QString&) {
                  // This tab needs the point-of-sale services as an extra constructor argument, so
                  // it passes its own factory, together with the class's meta-object, instead of
                  // using the AbrirAba template. The factory captures a pointer to the context,
                  // not a copy, so the context must still exist whenever the factory is run.
                  p.abrirAba(
                      {&TfrmPedidoVenda::staticMetaObject, [c = &p.m_contexto](QWidget* pai) -> QWidget* {
                           // The services are requested only when the factory runs, and the new
                           // window receives the parent handed in by abrirAba(), which gives it a
                           // Qt owner.
                           return new TfrmPedidoVenda(*c, ortaga::forms::servicosPDV(*c), pai);
                       }});
              }},
             {QStringLiteral("MNServicos"),
              [](TfrmPrincipal&p, const QString&) {
                  // A uniform shop keeps clothing orders in the same tables.
                  if (p.campoEmpresa("LOJA_ROUPA") == QLatin1String("S"))
                      p.AbrirAba<TfrmConsOS_Roupa>();
                  else
                      p.AbrirAba<TfrmConsOS>();
              }},
             {QStringLiteral("MNSincronizar"),
              [](TfrmPrincipal&p, const QString&) {
                  TFrmSincronizar tela(p.m_contexto, &p);
                  ortaga::forms::executarModal(tela);
              }},
             {QStringLiteral("MNPedidosWeb"),
              [](TfrmPrincipal&p, const QString&) {
                  // Web orders have their own modal window, separate from the synchronisation one
                  // above; both work from the shared context.
                  TFrmPedidoWeb tela(p.m_contexto, &p);
                  ortaga::forms::executarModal(tela);
              }},
             {QStringLiteral("MnPDV"), metodo(&TfrmPrincipal::MnPDVClick)},
             // The sale screen shows the delivery and restaurant tabs its terminal row offers.
             {QStringLiteral("Delivery1"), metodo(&TfrmPrincipal::MnPDVClick)},
             {QStringLiteral("Restaurante1"), metodo(&TfrmPrincipal::MnPDVClick)},
             {QStringLiteral("btnPDV"), metodo(&TfrmPrincipal::btnPDVClick)},
             {QStringLiteral("MnNFCe"), metodo(&TfrmPrincipal::MnNFCeClick)},
             {QStringLiteral("btnNFe"), metodo(&TfrmPrincipal::btnNFeClick)},
             {QStringLiteral("MnNFe"), metodo(&TfrmPrincipal::MnNFeClick)},
             {QStringLiteral("MnMDFe"), metodo(&TfrmPrincipal::MnMDFeClick)},
             {QStringLiteral("btnMDFe"), metodo(&TfrmPrincipal::MnMDFeClick)},
             {QStringLiteral("MNCTe"),
              [](TfrmPrincipal&p, const QString&) {
                  // The road CT-e list, as a tab.
                  p.AbrirAba<TfrmConsCTe_Rodo>();
              }},
             {QStringLiteral("MnCTEOS"),
              [](TfrmPrincipal&p, const QString&) {
                  // The CT-e OS list, as a tab.
                  p.AbrirAba<TfrmConsCTe>();
              }},
         })
        tabela.insert(entrada.first, entrada.second);
}
