/*
 * Holds the main menu, the toolbar and a lookup by command name as plain data. Seven functions
 * each return one top-level menu, itensMenuPrincipal joins them into a single flat list,
 * comandosSemItem keeps the commands that have no row there, and comandoMenu searches both lists.
 * The command names are the shared key: toolbar buttons refer to them, and the command table uses
 * the same spelling. The joined lists are built once, on first use, and never change afterwards,
 * so references and pointers into them stay valid while the program runs.
 */
#include "MenuPrincipal.h"

namespace ortaga::forms {

namespace {

// Each top-level menu and its items, in order.
std::vector<ItemMenu> menuSistema() {
    // The level 0 row is the menu's heading and the level 1 rows after it are its items, so the
    // order of the rows is part of the data. Rows with the caption "-" are separators; they have
    // names too, such as N13 and N6, and no name is used twice across the seven menus. mnZerar is
    // the one row whose last text isn't its own name: it gives "MnBackup", so a change to the
    // backup's entry concerns it as well.
    return {
        {0, "MnSistema", "Sistema", false},
        {1, "MnEmpresa", "Empresa", false},
        {1, "MnUsuarios", "Usuários", false},
        {1, "MMPermisses", "Permissões", true, 0, "MMPermisses"},
        {1, "MnHistoricodeUsurios", "Histórico de Usuários", true, 0, "MnHistoricodeUsurios"},
        {1, "SoftHouse1", "SoftHouse", true, SemAcao},
        {1, "erminais1", "Terminais", true, 0, "erminais1"},
        {1, "MnConfigSistema", "Configurações", true},
        {1, "MNAjustaMenu", "Ajusta Menu", true, 0, "MNAjustaMenu"},
        {1, "N13", "-", false},
        {1, "MnExportar", "Exportar/Importar", false, SempreHabilitado | ExigeSupervisor},
        {1, "MNSincronizar", "Sincronizar App de Vendas", true, 0, "MNSincronizar"},
        {1, "MnBackup", "Backup/Restaurar", true, 0, "MnBackup"},
        {1, "mnZerar", "Zerar Dados", false, SempreHabilitado | ExigeSupervisor, "MnBackup"},
        {1, "N6", "-", false},
        {1, "MnAlterarSenha", "Alterar Senha", false},
        {1, "MnTroca", "Trocar Usuário", false},
        {1, "N15", "-", false},
        {1, "MnSair", "Sair", false, SempreHabilitado}, // leaving is never refused
    };
}

std::vector<ItemMenu> menuAdministrativo() {
    // The values are positional, so a row that gives the last text but no flags must write 0 in
    // the flags' place, as MnContador does. The digit at the end of a name is no parameter:
    // MNHistoricodeVendas1 and MNHistoricodeVendas2 do open with "1" and "2", but
    // MNHistoricodeCompras1 opens with "3", as set in the command table.
    return {
        {0, "MnAdministrativo", "Administrativo", false},
        {1, "MnPessoas", "Pessoas", false},
        {1, "MNVendedores", "Vendedores", false},
        {1, "MnContador", "Contador", true, 0, "MnContador"},
        {1, "MNFPG", "Formas de Pagamento", false, 0, "MNFPG"},
        {1, "MNPlano", "Plano de Contas", false},
        {1, "MNContas", "Contas", false},
        {1, "MnMesas", "Mesas", true, 0, "MnMesas"},
        {1, "MnEntregador", "Entregadores", true, 0, "MnEntregador"},
        {1, "MNTabelaPreco", "Tabela de Preço", true, 0, "MNTabelaPreco"},
        {1, "MnCidades", "Cidades", false},
        // The transport registers of the NF-e, CT-e and MDF-e.
        {1, "N24", "-", false},
        {1, "MnTransportadoras", "Transportadoras", true, 0, "MnTransportadoras"},
        {1, "MNMotorista", "Motoristas", true, 0, "MNMotorista"},
        {1, "MnVeiculos", "Veículos", true, 0, "MnVeiculos"},
        {1, "MnRemetente", "Remetentes", true, 0, "MnRemetente"},
        {1, "MnDestinatario", "Destinatários", true, 0, "MnDestinatario"},
        {1, "MnTomador", "Tomadores de Serviço", true, 0, "MnTomador"},
        {1, "N1", "-", false},
        {1, "MNHistoricodeVendas1", "Histórico de Vendas p/ Cliente", false},
        {1, "MNHistoricodeCompras1", "Histórico de Compras p/ Fornecedor", false},
        {1, "MNHistoricodeVendas2", "Histórico de Vendas p/ Vendedor", false},
        {1, "MNListaSPCCCF", "Lista SPC/CCF", true, 0, "MNListaSPCCCF"},
    };
}

std::vector<ItemMenu> menuEstoque() {
    // Rows are tied to their commands by name and not by position. The four rankings from
    // MNProdutosMaisVendidos to MNProdutosmenoslucrativos get the numbers 1 to 4 from the command
    // table, so moving a row here changes where it stands and not the report it opens.
    // MnRelValidade is the only row of this menu with SempreHabilitado.
    return {
        {0, "MNEstoque", "Estoque", false},
        {1, "MNProdutos", "Produtos", false},
        {1, "MNGrupo", "Grupos", false},
        {1, "MNUnidades", "Unidades", false},
        {1, "MnMarca", "Marcas", false},
        {1, "MNBalanca", "Exporta Balança", true, 0, "MNBalanca"},
        {1, "Etiquetas1", "Impressão de Etiquetas", true, 0, "Etiquetas1"},
        {1, "N2", "-", false},
        {1, "MNAjustaPreco", "Ajusta Preço", false},
        {1, "MNAcerta", "Ajusta Estoque", false},
        {1, "MNSaldo", "Ajusta Saldo de Estoque ", false},
        {1, "MNZeraEstoqueNegativo", "Zera Estoque Negativo", false},
        {1, "FabricarProduto1", "Fabricar Produto", false},
        {1, "N3", "-", false},
        {1, "AjustaEstoqueFiscal1", "Ajusta Estoque Fiscal", true, 0, "AjustaEstoqueFiscal1"},
        {1, "AjustaSaldodeEstoqueFiscal1", "Ajusta Saldo de Estoque Fiscal", true, 0,
         "AjustaSaldodeEstoqueFiscal1"},
        {1, "MNInventrio", "Inventário de Produtos Fiscal", true, 0, "MNInventrio"},
        {1, "MnRelEstoqueFiscal", "Relatório de Estoque Fiscal", true, 0, "MnRelEstoqueFiscal"},
        {1, "N12", "-", false},
        {1, "MNHistoricoProduto", "Histórico de Produtos", false},
        {1, "MNEstoqueNegativo", "Relatório de Estoque  - Negativo", false},
        {1, "MNEstoqueMinimo", "Relatório de Estoque - Mínimo", false},
        {1, "MNRelatriodeEstoqueGrade", "Relatório de Estoque - Grade", true},
        {1, "MNRelatriodeEstoqueComposio", "Relatório de Estoque - Composição", false},
        {1, "MnRelValidade", "Relatório de Estoque - Validade Próx. 7 dias", false, SempreHabilitado},
        {1, "MnRelProdPrecoAlterados1", "Relatório de Produtos com Preço Alterado", false},
        {1, "N9", "-", false},
        {1, "MNProdutosMaisVendidos", "Produtos mais vendidos", false},
        {1, "MNProdutosmenosvendidos", "Produtos menos vendidos", false},
        {1, "MNProdutosmaislucrativos", "Produtos mais lucrativos", false},
        {1, "MNProdutosmenoslucrativos", "Produtos menos lucrativos", false},
        {1, "MNCurvaABC", "Curva ABC", false},
        {1, "N4", "-", false},
        {1, "MNListaConfEstoque", "Listagem - Conferência de Estoque", false},
    };
}

std::vector<ItemMenu> menuFinanceiro() {
    // The captions are only shown, never searched for, so their wording and spacing can change
    // freely. The names can't: "MNComissodeVendedores" and "ResumoCaixa1" must stay equal to the
    // keys in the command table. MNCP, MnCR and MnCaixa are also the commands of toolbar buttons,
    // so renaming one of them means changing botoesBarra too.
    return {
        {0, "MNFinanceiro", "Financeiro", false},
        {1, "MNCP", "Contas à Pagar", false},
        {1, "MnCR", "Contas à Receber", false},
        {1, "MNFichadeCliente", "Ficha de Clientes", true, 0, "MNFichadeCliente"},
        {1, "MnCaixa", "Livro de Caixa", true, 0, "MnCaixa"},
        {1, "MnTransfConta", "Transferência de Contas", true, 0, "MnTransfConta"},
        {1, "N17", "-", false},
        {1, "MnRecibo", "Recibo", true, 0, "MnRecibo"},
        {1, "Remessa1", "Boletos - Remessas", false},
        {1, "Configurao1", "Boletos - Configurações da Cobrança", false},
        {1, "N7", "-", false},
        {1, "MNComissodeVendedores", "Relatório Comissão de  Vendedores  ", false},
        {1, "MNDiriodeCaixa", "Relatório de Vendas por PDV", false},
        {1, "MnRelatriodeLivroCaixa", "Relatório de Movimento Caixa", false},
        {1, "MnRelatriodeContasReceber", "Relatório de Contas à Receber", false},
        {1, "MnRelatriodeContasPagar", "Relatório de Contas à Pagar", false},
        {1, "N11", "-", false},
        {1, "MNMapadeAnliseFinanceira", "Relatório Vendas por Forma de Pagamento", false},
        {1, "MNFluxodeCaixa", "Relatório Resumo Financeiro p/ Conta", false},
        {1, "MNRelatriodeCartao", "Relatório Financeiro  - Cartão", false},
        {1, "MNBalanoFinanceiro", "Relatório Balanço Financeiro", true, 0, "MNBalanoFinanceiro"},
        {1, "ResumoCaixa1", "Relatório Resumo Caixa", false},
        {1, "RelatrioporPlanodeContas1", "Relatório por Plano de Contas", false},
    };
}

std::vector<ItemMenu> menuMovimento() {
    // MnListagemdeVendas and MnListagemdeCompras open the same kind of parameter window as the
    // history rows of the administrative menu, with "4" and "3". MnListadeOramento carries
    // SemAcao, unlike those two. MnPDV and MnCompra are also reached from the toolbar by these
    // names.
    return {
        {0, "MnMovimento", "Movimento", false},
        {1, "MnOramento", "Orçamento", false},
        {1, "MNPedidosWeb", "Pedidos Web", true, 0, "MNPedidosWeb"},
        {1, "MNServicos", "Ordem de Serviço", true, 0, "MNServicos"},
        {1, "MnPDV", "PDV", false},
        {1, "Delivery1", "Delivery", true},
        {1, "Restaurante1", "Decks", true},
        {1, "MNVendas", "Pedido de Vendas", false, 0, "MNVendas"},
        {1, "MnConsultaMov", "Consultar Movimentação", false},
        {1, "N10", "-", false},
        {1, "MnCompra", "Compras", false},
        {1, "MNNotasFornecedorLerXML", "XML Fornecedores", false},
        {1, "MNDevoluodeMercadoria", "Devolução de Venda", false},
        {1, "DevoluodeCompra1", "Devolução de Compra", false},
        {1, "N8", "-", false},
        {1, "MnListadeOramento", "Histórico de Orçamentos", true, SemAcao},
        {1, "MnListagemdeVendas", "Histórico de Vendas", false},
        {1, "MnListagemdeCompras", "Histórico de Compras", false},
        {1, "MNRelvendaProd", "Relatório de Vendas por Produtos - Geral", false},
        {1, "MnRelVendasProdClie", "Relatório de Vendas de Produtos - Clientes", false},
        {1, "MnRelVendasProdVdd", "Relatório de Vendas de Produtos - Vendedores", false},
        {1, "MNRelVendasCFOPCSOSN1", "Relatório de Vendas Por CFOP/CSOSN", false},
        {1, "RelaVdProdMono", "Relatório de Vendas de Produtos c/ Trib.Monofásica", true, 0,
         "RelaVdProdMono"},
    };
}

std::vector<ItemMenu> menuFiscal() {
    // This is the only heading with a flag of its own; the flag belongs to that row alone, and the
    // items that need SempreHabilitado, MnCEST and MnClassTrib, carry it themselves. MnConfig has
    // the same caption as MnConfigSistema in the system menu, but the two names open the settings
    // in different modes, so a caption doesn't identify a command.
    return {
        {0, "MnFiscal", "Fiscal", false, SempreHabilitado},
        {1, "MnConfig", "Configurações", false},
        {1, "MnNFCe", "NFC-e", false},
        {1, "MnNFe", "NF-e", false, 0, "MnNFe"},
        {1, "MNCTe", "CT-e", true, 0, "MNCTe"},
        {1, "MnCTEOS", "CT-e OS", true, 0, "MnCTEOS"},
        {1, "MnMDFe", "MDF-e", true, 0, "MnMDFe"},
        {1, "N5", "-", false},
        {1, "MNCFOP1", "CFOP", false},
        {1, "MNIBPT", "IBPT/NCM", false},
        {1, "MnCEST", "CEST", false, SempreHabilitado},
        {1, "MnClassTrib", "Classificação Tributária", false, SempreHabilitado},
        {1, "ListaLCP1161", "Lista de Serviços (LC 116)", true, 0, "ListaLCP1161"},
        {1, "MNTabelaICMS", "Tabela ICMS", false},
        {1, "MNBeneficio", "Benefícios Fiscais", false},
        {1, "MNImportarNFCe", "Importar XML NFC-e", false},
        {1, "MnImportaXMLCo", "Importar XML NF-e (Compra)", false},
        {1, "ImportarNFeVenda1", "Importar XML NF-e (Venda)", false},
        {1, "N23", "-", false},
        {1, "MNSpedFiscal", "SPED Fiscal", true, 0, "MNSpedFiscal"},
        {1, "MNSpedContribuies", "SPED Contribuições", true, 0, "MNSpedContribuies"},
        {1, "MNSintegra", "Sintegra", false},
        {1, "MNEnviarSped", "Enviar SPED", true, SemAcao},
        {1, "N18", "-", true},
        {1, "InventrioporCSOSNCST1", "Inventário por CSOSN/CST", false},
        {1, "N14", "-", false},
        {1, "MnRelatriosGerenciais", "Relatórios Gerenciais", true},
        {1, "MnArquivosPAFNFCe", "Arquivos PAF-NFC-e", true, SemAcao},
    };
}

std::vector<ItemMenu> menuAjuda() {
    // Flags are joined with | and each stands for itself: MnLoja has both SempreHabilitado and
    // LinkWeb, SuporteviaWhatsapp1 only LinkWeb, SuporteRemoto1 only SempreHabilitado.
    // MNTeinamentos opens an address too, but through its own entry in the command table and
    // without LinkWeb, so the flag doesn't mark every row that leads to a link.
    return {
        {0, "MMAjuda", "Ajuda", false},
        {1, "MNTeinamentos", "Treinamentos", true},
        {1, "SuporteviaWhatsapp1", "Suporte WhatsApp", false, LinkWeb},
        {1, "SuporteRemoto1", "Suporte Remoto", false, SempreHabilitado},
        {1, "DriverimpressoraPOS1", "Driver Impressora", false, SempreHabilitado | LinkWeb},
        {1, "MnAtualiza", "Atualizar Sistema", false},
        {1, "MnListaCorrecoes", "Melhorias e Correções", false},
        {1, "N16", "-", false},
        {1, "MnLoja", "Loja Oficial QJ", false, SempreHabilitado | LinkWeb},
        {1, "CertificadoDigitalA11", "Contabilidade Online", false, SempreHabilitado | LinkWeb},
        {1, "CursoMtodoQJ1", "Curso Método QJ", false, SempreHabilitado | LinkWeb},
        {1, "RegistrodeMarca1", "Registro de Marca", false, SempreHabilitado | LinkWeb},
        {1, "TutorialPdvPelquoquibo1", "Tutorial PDV Pelquo Quibo", true, SempreHabilitado | LinkWeb},
        {1, "BlogSistemaPDV1", "Blog Sistema PDV", true, SempreHabilitado | LinkWeb},
        {1, "InstagramPelquoquibo1", "Instagram Pelquo Quibo", true, SempreHabilitado | LinkWeb},
        {1, "MnSugestao", "Formulário de Sugestões", true, SempreHabilitado | LinkWeb},
        {1, "QuiboChat1", "QuiboChat Bot Cadastro", true, LinkWeb},
        {1, "MnPolticadePrivacidade", "Política de Privacidade", false, SempreHabilitado | LinkWeb},
        {1, "N19", "-", true},
        {1, "MnFecharJanelas", "Fechar Janelas", true},
        {1, "MnExecuteScript", "Executar Script SQL", true, ExigeSupervisor, "MnExecuteScript"},
        {1, "mnTabelasCampos", "Atualiza Tabelas e Campos", true},
        {1, "MnAjustaCampos", "Ajusta Campos", true},
        {1, "MnSobrePelquoQuibo", "Sobre Quibo PDV", true},
    };
}

} // namespace

const std::vector<ItemMenu>& itensMenuPrincipal() {
    // The lambda is called at once and its result initialises the static, so the joining is done
    // on the first call only; later calls return the same list. The language also makes this
    // initialisation happen once when threads race for it.
    static const std::vector<ItemMenu> itens = [] {
        std::vector<ItemMenu> todos;
        // The order here is the order of the top-level menus. The joined list has no end marks: an
        // item belongs to the last level 0 row before it, so each function has to start with its
        // heading, or its items would fall under the previous menu. All seven share one signature,
        // which lets the braced list be deduced.
        for (auto* menu : {&menuSistema, &menuAdministrativo, &menuEstoque, &menuFinanceiro, &menuMovimento,
                           &menuFiscal, &menuAjuda}) {
            // Kept in a variable because begin and end must come from the same vector; calling
            // menu() twice would mix iterators of two different ones.
            const std::vector<ItemMenu> m = menu();
            todos.insert(todos.end(), m.begin(), m.end());
        }
        return todos;
    }();
    return itens;
}

const std::vector<ItemMenu>& comandosSemItem() {
    // Level -1 sets these rows apart from headings and items. They are left out of
    // itensMenuPrincipal, so code that walks the menu doesn't meet them, while comandoMenu still
    // finds them.
    static const std::vector<ItemMenu> semItem{
        {-1, "btnMDFe", "MDF-e", true, SemItem},
        {-1, "btnNFe", "Fiscal", true},
    };
    return semItem;
}

const ItemMenu* comandoMenu(const QString& nome) {
    // Menu rows are searched first, then the commands without one, and the first equal name wins.
    // The comparison is exact, letter case included: "mnZerar" is found and "MnZerar" is not. For
    // "btnNFe" the search passes every menu row and stops at the second row of comandosSemItem.
    // The pointer returned leads into a static list, so the caller must not delete it.
    for (const auto* lista : {&itensMenuPrincipal(), &comandosSemItem()})
        for (const ItemMenu& i : *lista)
            if (nome == QLatin1String(i.nome))
                return &i;
    // An unknown name is an ordinary result and not an error. "btnPDV" ends here, for example,
    // because it names a button and not a command, so callers have to test the pointer before
    // using it.
    return nullptr;
}

const std::vector<BotaoBarra>& botoesBarra() {
    // The first text is the button's own name and the third the command it runs, and the two must
    // not be confused: the button btnNFe runs MnNFCe, not the command btnNFe listed in
    // comandosSemItem. Several buttons may differ from their menu row in caption, as btnPagar does
    // with "Pagar". btnFornecedores gives its own name as the command, and that name is in neither
    // list, so comandoMenu returns null for it.
    static const std::vector<BotaoBarra> botoes{
        {"btnPessoas", "Pessoas", "MnPessoas", false},
        {"btnProdutos", "Produtos", "MNProdutos", false},
        {"btnCaixa", "Caixa", "MnCaixa", false},
        {"btnPagar", "Pagar", "MNCP", false},
        {"btnReceber", "Receber", "MnCR", false},
        {"btnCompra", "Compras", "MnCompra", true},
        {"btnNFe", "Fiscal", "MnNFCe", false},
        {"btnPDV", "PDV", "MnPDV", false},
        {"btnFornecedores", "Fornecedores", "btnFornecedores", false},
        {"btnSuporte", "Suporte", "SuporteviaWhatsapp1", false},
        {"btnFecharJanelas", "Fechar Janelas", "MnFecharJanelas", false},
        {"btnSair", "Sair", "MnSair", false},
    };
    return botoes;
}

} // namespace ortaga::forms
