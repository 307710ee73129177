/*
 * Fills the command table with the people, product, transport and stock entries, keyed by the name
 * of a menu item or button. Nothing opens while the table is filled: each value is a function that
 * later receives the main window and a name, and creates its screen then. Small factories make the
 * commands that differ only by a parameter, registro() covers screens that need no special
 * handling here, and the remaining cases are written out as lambdas. To add a command, add a pair
 * to the list.
 */
#include "ComandosPrincipal.h"

#include "Rotinas.h"
#include "uAcerta.h"
#include "uAcertaSaldo.h"
#include "uAjustaPreco.h"
#include "uBalanca.h"
#include "uCFOP.h"
#include "uEntregador.h"
#include "uEtiquetas.h"
#include "uFabricar.h"
#include "uFornecedores.h"
#include "uGrupo.h"
#include "uHistoricoProduto.h"
#include "uIBPT.h"
#include "uInventario.h"
#include "uLCP.h"
#include "uPessoas.h"
#include "uProdutos.h"
#include "uRemetente.h"
#include "uTabelaPreco.h"
#include "uTomador.h"
#include "uTransportadora.h"
#include "uUnidade.h"
#include "uVeiculos.h"
#include "uVendedor.h"

// The registers (people, products and their tables, transport) and the stock commands.
void TfrmPrincipal::comandosCadastros(TabelaComandos& tabela) {
    // Returns a command that opens the one TfrmIBPT window for a given table: tabelaFiscal("CEST")
    // opens it with "CEST". The lambda keeps the bare pointer, so vtipo must outlive the command;
    // the string literals passed below do. The company's UF is read when the command runs, not
    // when the table is filled.
    const auto tabelaFiscal = [](const char* vtipo) -> Comando {
        return [vtipo](TfrmPrincipal& p, const QString&) {
            TfrmIBPT tela(p.m_contexto.conexao(), QLatin1String(vtipo), p.campoEmpresa("UF"), &p);
            ortaga::forms::executarModal(tela);
        };
    };
    const Comando pessoas = [](TfrmPrincipal& p, const QString&) { p.AbrirAba<TfrmPessoas>(); };
    // The product list, in a tab.
    const Comando produtos = [](TfrmPrincipal& p, const QString&) {
        // The name is fixed instead of taken from the argument, so btnProdutos opens the tab with
        // the same "MNProdutos" as the menu item.
        p.AbrirAba<TfrmProdutos>({QStringLiteral("MNProdutos")});
    };
    // Stock adjustment: the mode (1 real, 2 fiscal) is set on the window, the screen's name in the context's
    // menu.
    const auto acerta = [](int modo) -> Comando {
        // The mode is captured by value, so acerta(1) and acerta(2) give two independent commands
        // for the same window class. The callback is what puts the mode on the window abrirModal()
        // creates.
        return [modo](TfrmPrincipal& p, const QString& nome) {
            p.abrirModal<TfrmAcerta>([modo](TfrmAcerta& tela) { tela.modo = modo; }, {nome});
        };
    };
    // Stock recompute from the documents, real or fiscal.
    const auto saldo = [](ortaga::catalogo::TipoSaldo tipo) -> Comando {
        // The window is a local object, so it exists only for the duration of executarModal() and
        // is destroyed when the command returns.
        return [tipo](TfrmPrincipal& p, const QString&) {
            TfrmAcertaSaldo tela(p.m_contexto.conexao(), tipo, &p);
            ortaga::forms::executarModal(tela);
        };
    };
    // Two menu items share this command and one screen class. The name is passed on because it is
    // the only thing that tells a tab opened by "MnTransportadoras" from one opened by
    // "MNMotorista".
    const Comando transportadoras = [](TfrmPrincipal& p, const QString& nome) {
        p.AbrirAba<TfrmTransportadora>({nome});
    };
    // The strings are lookup keys, so spellings such as "MNInventrio" must stay exactly as they
    // are. The null pointers given to registro() carry no object: their static type alone says
    // which screen class the command is for.
    for (const auto& entrada : std::initializer_list<std::pair<QString, Comando>>{
            {QStringLiteral("MnPessoas"), pessoas},
            {QStringLiteral("btnPessoas"), pessoas},
            {QStringLiteral("MNProdutos"), produtos},
            {QStringLiteral("btnProdutos"), produtos},
            {QStringLiteral("MnTransportadoras"), transportadoras},
            {QStringLiteral("MNMotorista"), transportadoras},
            {QStringLiteral("MnTomador"), registro(static_cast<TfrmTomador*>(nullptr))},
            {QStringLiteral("MnRemetente"), registro(static_cast<TfrmRemetente*>(nullptr))},
            {QStringLiteral("MnDestinatario"), registro(static_cast<TfrmDestinatario*>(nullptr))},
            {QStringLiteral("MnVeiculos"), registro(static_cast<TfrmVeiculos*>(nullptr))},
            {QStringLiteral("MNAcerta"), acerta(1)},
            {QStringLiteral("AjustaEstoqueFiscal1"), acerta(2)},
            {QStringLiteral("MNSaldo"), saldo(ortaga::catalogo::TipoSaldo::Real)},
            {QStringLiteral("AjustaSaldodeEstoqueFiscal1"), saldo(ortaga::catalogo::TipoSaldo::Fiscal)},
            {QStringLiteral("MNHistoricoProduto"), registro(static_cast<TfrmHistoricoProduto*>(nullptr))},
            {QStringLiteral("FabricarProduto1"), registro(static_cast<TfrmFabricar*>(nullptr))},
            {QStringLiteral("MNInventrio"), registro(static_cast<TFrmInventario*>(nullptr))},
            {QStringLiteral("Etiquetas1"), registro(static_cast<TfrmEtiquetas*>(nullptr))},
            {QStringLiteral("MNBalanca"), registro(static_cast<TfrmBalanca*>(nullptr))},
            {QStringLiteral("MNZeraEstoqueNegativo"), registro(static_cast<TfrmZeraNegativo*>(nullptr))},
            {QStringLiteral("MNGrupo"), registro(static_cast<TfrmGrupo*>(nullptr))},
            {QStringLiteral("MNVendedores"), registro(static_cast<TfrmVendedor*>(nullptr))},
            {QStringLiteral("MnEntregador"), registro(static_cast<TfrmEntregador*>(nullptr))},
            {QStringLiteral("MnMarca"), registro(static_cast<TfrmMarca*>(nullptr))},
            {QStringLiteral("MNBeneficio"), registro(static_cast<TfrmBeneficio*>(nullptr))},
            {QStringLiteral("MNUnidades"), registro(static_cast<TfrmUnidade*>(nullptr))},
            {QStringLiteral("MNCFOP1"), registro(static_cast<TfrmCFOP*>(nullptr))},
            {QStringLiteral("MNIBPT"), tabelaFiscal("IBPT")},
            {QStringLiteral("MnCEST"), tabelaFiscal("CEST")},
            {QStringLiteral("MnClassTrib"), tabelaFiscal("ClassTrib")},
            {QStringLiteral("ListaLCP1161"),
             [](TfrmPrincipal& p, const QString&) {
                 // Written out because this window takes the connection and the session
                 // separately, where other screens take the whole context.
                 TfrmLCP tela(p.m_contexto.conexao(), p.m_sessao, &p);
                 ortaga::forms::executarModal(tela);
             }},
            {QStringLiteral("MNTabelaICMS"), registro(static_cast<TFrmICMS*>(nullptr))},
            {QStringLiteral("MNTabelaPreco"), registro(static_cast<TfrmTabelaPreco*>(nullptr))},
            {QStringLiteral("MNAjustaPreco"), registro(static_cast<TFrmAjustaPreco*>(nullptr))},
            {QStringLiteral("btnFornecedores"),
             [](TfrmPrincipal& p, const QString&) {
                 // Connectivity first, then the supplier table check, then the directory.
                 p.Response_Ping = pingInternet(ortaga::forms::estadoPrograma(p.m_contexto).sinalEncerramento());
                 // Response_Ping is stored on the main window before this call and the test below.
                 // Only a result of 0 leads to the supplier check; with another value that check
                 // is skipped and the directory still opens.
                 p.mostraInternet();
                 if (p.Response_Ping == 0)
                     p.verificarAtualizacaoFornecedores();
                 p.AbrirAba<TfrmFornecedores>();
             }},
         })
        tabela.insert(entrada.first, entrada.second);
}
