/*
 * Runs the main window's commands one after another and compares the form names each leaves in the
 * TELAS table with a fixed list. The fixture sets up the company, the user, the session and one
 * window, then replaces what would reach outside the test. Each round clears the ties, queues
 * rejections for modal dialogs, runs a command, closes the tabs and reads the table back as one
 * string. The window, the database and the queue of steps live through all the rounds, so what one
 * round leaves must be undone before the next.
 */
#include "FormsFixture.h"

#include "Dados.h"
#include "Permissoes.h"
#include "Relatorios.h"
#include "uPrincipal.h"
#include "uTDI.h"

#include <QHash>

using namespace ortaga;
using ortaga::test::FormsTest;

namespace {

// One supervisor (every right) and the registry written from the whole menu; links and programs go nowhere.
class AberturaTelasTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function; without this check
        // the lines below would go on with a half-built context.
        if (HasFatalFailure())
            return;
        criaEmpresa();
        criaUsuario(1, QStringLiteral("ADMIN"), QStringLiteral("CHEFE"), true);
        // The session is filled by hand instead of through a login. The id 1 and the name ADMIN
        // repeat what criaUsuario was given above, so change them together.
        dados->idEmpresa = 1;
        dados->idUsuario = 1;
        dados->eSupervisor = true;
        dados->vUsuario = QStringLiteral("ADMIN");
        janela = std::make_unique<TfrmPrincipal>(*contexto);
        janela->carregarAoMostrar = false;
        janela->abrirEndereco = [](const QUrl&) {};
        janela->iniciarPrograma = [](const QString&, const QStringList&) { return false; };
        janela->InsereTela();
        forms::AjustaPermissoes(*contexto);
        janela->DesabilitaMenus();
        janela->HabilitaMenus();
        // Prepared reports are dropped here. The handler is set through a free function, not on
        // the window, so it would outlive this fixture if TearDown did not clear it.
        forms::definirTratadorRelatorio([](const report::PreparedReport&) {});
    }
    void TearDown() override {
        forms::definirTratadorRelatorio({});
        // The window was built on *contexto, so it goes before the base class tears down. Left to
        // the fixture's destructor, it would outlive that step. After an early return from SetUp
        // the pointer is null and this does nothing.
        janela.reset();
        FormsTest::TearDown();
    }
    // The screens tied to a form, as "TELA=GRUPO" in the order of the screen names.
    QString ligadas() {
        // The inner query sorts, so LIST joins the pairs in a stable order: two ties read
        // "MNAcerta=frmAcerta MNCP=frmConsPagar". With no tie LIST gives NULL, which becomes an
        // empty string and equals the "" rows of the expected table.
        return escalar(QStringLiteral("SELECT LIST(TELA || '=' || GRUPO, ' ') FROM (SELECT TELA, GRUPO FROM "
                                      "TELAS WHERE GRUPO IS NOT NULL ORDER BY TELA)"))
            .toString();
    }
    std::unique_ptr<TfrmPrincipal> janela;
};

// Each command, run from a registry with no form tied, ties the form names of the windows it opens to the
// screens they were always tied to (and nothing else): a window opened as a command takes that command, one
// that names its own screen keeps it, and no command reaches a window opened after it. Every window opened
// is closed at once. Leaving the program and changing the user are not run.
TEST_F(AberturaTelasTest, CadaComandoLigaOsMesmosFormulariosAsTelas) {
    // Each value is the whole text ligadas() must return, so an extra tie fails as surely as a
    // missing one, and case counts. An empty value means no tie, not that no window opens. The key
    // need not appear in the value: btnCompra expects "MnCompra=frmCompra", the tie landing on the
    // menu's screen.
    const QHash<QString, QString> esperado{
        {"AjustaEstoqueFiscal1", "AjustaEstoqueFiscal1=frmAcerta"},
        {"AjustaSaldodeEstoqueFiscal1", ""},
        {"Configurao1", "Configurao1=frmCBRconfig"},
        {"Delivery1", ""},
        {"DevoluodeCompra1", "DevoluodeCompra1=frmDevolucaoCompra"},
        {"Etiquetas1", ""},
        {"FabricarProduto1", "FabricarProduto1=frmFabricar"},
        {"ImportarNFeVenda1", "ImportarNFeVenda1=frmImportaXMLNFe"},
        {"InventrioporCSOSNCST1", ""},
        {"ListaLCP1161", ""},
        {"MMPermisses", ""},
        {"MNAcerta", "MNAcerta=frmAcerta"},
        {"MNAjustaMenu", ""},
        {"MNAjustaPreco", "MNAjustaPreco=FrmAjustaPreco"},
        {"MNBalanca", "MNBalanca=frmBalanca"},
        {"MNBalanoFinanceiro", ""},
        {"MNBeneficio", "MNBeneficio=frmBeneficio"},
        {"MNCFOP1", "MNCFOP1=frmCFOP"},
        {"MNCP", "MNCP=frmConsPagar"},
        {"MNCTe", "MNCTe=frmConsCTe_Rodo"},
        {"MNComissodeVendedores", ""},
        {"MNContas", "MNContas=frmContas"},
        {"MNCurvaABC", ""},
        {"MNDevoluodeMercadoria", "MNDevoluodeMercadoria=frmDevolucao"},
        {"MNDiriodeCaixa", ""},
        {"MNFPG", "MNFPG=frmFPG"},
        {"MNFichadeCliente", "MNFichadeCliente=frmFichaCliente"},
        {"MNFluxodeCaixa", ""},
        {"MNGrupo", "MNGrupo=frmGrupo"},
        {"MNHistoricoProduto", "MNHistoricoProduto=frmHistoricoProduto"},
        {"MNHistoricodeCompras1", ""},
        {"MNHistoricodeVendas1", ""},
        {"MNHistoricodeVendas2", ""},
        {"MNIBPT", ""},
        {"MNImportarNFCe", "MNImportarNFCe=frmImportaXML"},
        {"MNInventrio", "MNInventrio=FrmInventario"},
        {"MNMapadeAnliseFinanceira", ""},
        {"MNMotorista", "MNMotorista=frmTransportadora"},
        {"MNNotasFornecedorLerXML", "MNNotasFornecedorLerXML=FrmManifesto"},
        {"MNPedidosWeb", ""},
        {"MNPlano", "MNPlano=frmPlano"},
        {"MNProdutos", "MNProdutos=frmProdutos"},
        {"MNProdutosMaisVendidos", ""},
        {"MNProdutosmaislucrativos", ""},
        {"MNProdutosmenoslucrativos", ""},
        {"MNProdutosmenosvendidos", ""},
        {"MNRelVendasCFOPCSOSN1", "MNRelVendasCFOPCSOSN1=frmParCSOSN_CFOP"},
        {"MNRelatriodeCartao", ""},
        {"MNRelatriodeEstoqueComposio", ""},
        {"MNRelvendaProd", ""},
        {"MNSaldo", ""},
        {"MNServicos", "MNServicos=frmConsOS"},
        {"MNSincronizar", ""},
        {"MNSintegra", ""},
        {"MNSpedContribuies", ""},
        {"MNSpedFiscal", ""},
        {"MNTabelaICMS", "MNTabelaICMS=FrmICMS"},
        {"MNTabelaPreco", "MNTabelaPreco=frmTabelaPreco"},
        {"MNTeinamentos", ""},
        {"MNUnidades", "MNUnidades=frmUnidade"},
        {"MNVendas", "MNVendas=frmPedidoVenda"},
        {"MNVendedores", "MNVendedores=frmVendedor"},
        {"MNZeraEstoqueNegativo", ""},
        {"MnAjustaCampos", ""},
        {"MnAlterarSenha", ""},
        {"MnAtualiza", ""},
        {"MnBackup", ""},
        {"MnCEST", ""},
        {"MnCR", "MnCR=frmConsReceber"},
        {"MnCTEOS", "MnCTEOS=frmConsCTe"},
        {"MnCaixa", "MnCaixa=frmCaixa"},
        {"MnCidades", ""},
        {"MnClassTrib", ""},
        {"MnCompra", "MnCompra=frmCompra"},
        {"MnConfig", ""},
        {"MnConfigSistema", ""},
        {"MnConsultaMov", ""},
        {"MnContador", "MnContador=frmContador"},
        {"MnDestinatario", "MnDestinatario=frmDestinatario"},
        {"MnEmpresa", "MnEmpresa=frmConsEmpresa"},
        {"MnEntregador", "MnEntregador=frmEntregador"},
        {"MnExecuteScript", ""},
        {"MnExportar", ""},
        {"MnFecharJanelas", ""},
        {"MnHistoricodeUsurios", ""},
        {"MnImportaXMLCo", "MnImportaXMLCo=frmImportaCompra"},
        {"MnListaCorrecoes", ""},
        {"MnListagemdeCompras", ""},
        {"MnListagemdeVendas", ""},
        {"MnMDFe", "MnMDFe=frmConsMDFe"},
        {"MnMarca", "MnMarca=frmMarca"},
        {"MnMesas", "MnMesas=frmMesas"},
        {"MnNFCe", ""},
        {"MnNFe", "MnNFe=frmConsNFe"},
        {"MnOramento", "MnOramento=frmOrcamento"},
        {"MnPDV", ""},
        {"MnPessoas", "MnPessoas=frmPessoas"},
        {"MnRecibo", "MnRecibo=frmRecibo"},
        {"MnRelEstoqueFiscal", "MnRelEstoqueFiscal=frmParEstoqueFI"},
        {"MnRelProdPrecoAlterados1", ""},
        {"MnRelValidade", ""},
        {"MnRelVendasProdClie", ""},
        {"MnRelVendasProdVdd", ""},
        {"MnRelatriodeContasPagar", ""},
        {"MnRelatriodeContasReceber", ""},
        {"MnRelatriodeLivroCaixa", ""},
        {"MnRelatriosGerenciais", ""},
        {"MnRemetente", "MnRemetente=frmRemetente"},
        {"MnSobrePelquoQuibo", ""},
        {"MnTomador", "MnTomador=frmTomador"},
        {"MnTransfConta", "MnTransfConta=frmTransferencia"},
        {"MnTransportadoras", "MnTransportadoras=frmTransportadora"},
        {"MnUsuarios", "MnUsuarios=FrmUsuarios"},
        {"MnVeiculos", "MnVeiculos=frmVeiculos"},
        {"RelaVdProdMono", ""},
        {"RelatrioporPlanodeContas1", ""},
        {"Remessa1", "Remessa1=frmREMESSAmanutencao"},
        {"Restaurante1", ""},
        {"ResumoCaixa1", ""},
        {"SuporteRemoto1", ""},
        {"btnCompra", "MnCompra=frmCompra"},
        {"btnFornecedores", ""},
        {"btnMDFe", "MnMDFe=frmConsMDFe"},
        {"btnNFe", ""},
        {"btnPDV", ""},
        {"btnPessoas", "MnPessoas=frmPessoas"},
        {"btnProdutos", "MNProdutos=frmProdutos"},
        {"erminais1", ""},
        {"mnTabelasCampos", ""},
        {"mnZerar", ""},
    };
    // Names listed here must have no row in the table above, or the final count no longer agrees.
    const QStringList fora{QStringLiteral("MnSair"), QStringLiteral("MnTroca")};
    for (const QString& nome : TfrmPrincipal::comandos().keys()) {
        if (fora.contains(nome))
            continue;
        // Without this check a command lacking a row could pass unnoticed: value() returns an
        // empty string for an unknown key, which matches a command that ties nothing.
        ASSERT_TRUE(esperado.contains(nome)) << nome.toStdString() << ": a new command needs its row here";
        // Ties stay in the table, so without this MNCP run after MNAcerta would show both.
        exec(QStringLiteral("UPDATE TELAS SET GRUPO = NULL"));
        // Eight is an allowance for dialogs opened in a row, not an expected number.
        for (int i = 0; i < 8; ++i)
            passos.push_back([](QDialog& d) { d.reject(); });
        janela->executarComando(nome);
        // Windows held as tabs are not ended by the queued rejections, so they are closed here.
        // The queue is still filled, so a dialog raised while closing can be answered too.
        if (janela->FTDI)
            janela->MnFecharJanelasClick();
        // Unused steps would otherwise pile up from round to round.
        passos.clear();
        EXPECT_EQ(ligadas(), esperado.value(nome)) << nome.toStdString();
    }
    // The loop finds commands without a row; this finds rows without a command. With 10 commands
    // and 2 left out, 8 rows are due, and a stale ninth fails.
    EXPECT_EQ(esperado.size(), TfrmPrincipal::comandos().size() - fora.size());
}

} // namespace
