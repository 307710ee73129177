// The sale commands of the sale screen: F6 cancels the sale, table or order, F7 opens its payment, F3 picks
// its seller, Ctrl+C registers a customer. The rules are the sale session's; this file asks and shows.
#include "uPDV.h"
#include "uPDVEntrada.h"
#include "uPDVMesas.h"

#include "Caixas.h"
#include "Cobranca.h"
#include "Erro.h"
#include "Mensagens.h"
#include "Modal.h"
#include "ServicoNFCe.h"
#include "uCadPessoa.h"
#include "uConsVendas.h"
#include "uConsVendedor.h"
#include "uFechaVenda.h"
#include "uImportarPDV.h"
#include "uSupervisor.h"

#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>

using namespace ortaga;
using namespace ortaga::pos;

// Cancels the current sale after a confirmation whose text also carries whatever GerouNFCe
// returns. Three of the refusals are explained to the user; otherwise a supervisor may be asked
// for, and the sale is cancelled only when there is no refusal at all.
void TFrmPDV::btnCancVendaClick() {
    // Kept in a local because mesaCancelada needs the number of the cancelled sale after cancelar
    // has run.
    const int codigo = codigoVenda();
    const QString nfce = servicos().vendas().GerouNFCe(codigo, QStringLiteral("CANCELA VENDA"),
                                                       m_venda.configuracao.tipoAplicativo());
    if (Mensagens::confirmacao(m_venda.perguntaCancelamento() + nfce)) {
        const RecusaCancelamento recusa = m_venda.recusaCancelamento();
        if (recusa == RecusaCancelamento::NFCeAutorizada || recusa == RecusaCancelamento::NFCePendente ||
            recusa == RecusaCancelamento::ParcelaRecebida) {
            Mensagens::atencao(Vendas::mensagem(recusa));
        } else {
            // A denied authorization leaves at once: the entry fields keep their content and the
            // steps at the end of the method are skipped.
            if (m_venda.cancelamentoPedeSupervisor() &&
                !AutorizaSupervisor(m_contexto, objectName(), QStringLiteral("Cancelar Venda"),
                                    QStringLiteral("Venda nº %1").arg(codigo)))
                return;
            // A refusal other than the three above gets here without a message; the sale is then
            // left alone and only the entry fields are cleared.
            if (recusa == RecusaCancelamento::Nenhuma) {
                m_venda.cancelar();
                if (m_venda.modo() == ModoVenda::Mesas)
                    m_paginaMesas->mesaCancelada(codigo);
            }
            m_entrada->limpar();
            m_entrada->focoProduto();
        }
    }
    // This also runs when the user answers no or the cancellation is refused, so the screen is
    // brought up to date in those cases too.
    VendaExiste();
    if (m_venda.caixaAberto() && DBGridP()->rowCount() == 0)
        caixaLivre();
}

void TFrmPDV::statusLivre() {
    if (m_venda.caixaAberto() && m_venda.itens().isEmpty())
        caixaLivre();
}

// Checks that the sale can be closed, fills a Pagamento from the session and hands it to the
// payment window, then moves on according to the result. An Erro from any step is shown and still
// reaches the lines after the catch, which put the screen back to item entry; the two early
// returns skip them.
void TFrmPDV::btnFinalizaClick() {
    Vendas& vendas = servicos().vendas();
    try {
        if (!m_venda.clientePadraoDefinido()) {
            Mensagens::informacao(QStringLiteral(
                "Selecione a opção Configurações e informe o código do cliente Consumidor Final!"));
            return;
        }
        // Read before the payment and used after it, to choose between freeing the table and
        // opening the next sale.
        const bool restaurante = m_venda.modo() == ModoVenda::Mesas;
        m_venda.exigirFechamento(mesaSelecionada());
        const int codigo = codigoVenda();
        const QString nome = m_venda.prepararFechamento();
        mostrarItens();
        const bool caixa = m_venda.configuracao.terminalCaixa();
        if (m_venda.itens().isEmpty()) {
            if (caixa)
                Mensagens::informacao(QStringLiteral("Adicione itens para finalizar a venda!"));
            else
                Mensagens::simples(QStringLiteral("Digite os itens!"));
            m_entrada->focar(TEntradaPDV::Foco::Inicio);
            return;
        }
        vendas.limparPagamentos(codigo, caixa);
        Pagamento pedido;
        pedido.venda = codigo;
        pedido.cliente = nome;
        pedido.tabelaPreco = m_venda.tabelaPreco();
        pedido.terminalCaixa = caixa;
        pedido.delivery = m_venda.modo() == ModoVenda::Delivery;
        // A yes or no, not the amount: true only when the freight is greater than a default
        // Currency.
        pedido.taxaEntrega = m_venda.venda().frete > Currency();
        pedido.caixa = m_venda.caixa();
        pedido.lote = m_venda.lote();
        pedido.gavetaVisivel = !btnGaveta()->isHidden();
        // The stage stays at Pagamento while the payment window is in use and goes back to Itens
        // after the try block, whether the payment was finished, abandoned or failed with an Erro.
        m_item.etapa = EtapaVenda::Pagamento;
        const ServicosFechamento fechamento{m_servicos.fechamento, m_servicos.cobranca, m_servicos.nfce};
        const bool finalizou = TfrmFechaVenda::pagar(m_contexto, fechamento, pedido).finalizada;
        m_edtFone->clear();
        if (finalizou) {
            // In table mode the returned number is ignored and the table is freed instead. In the
            // other modes a number above zero is the sale to open next, and zero opens nothing.
            const int proxima = m_venda.concluirPago(codigo, contexto());
            if (restaurante)
                m_paginaMesas->mesaFechada(codigo);
            else if (proxima > 0)
                AbreVenda(proxima);
        } else {
            // An unfinished payment reloads the same sale, so the user can go on with it.
            AbreVenda(codigo);
        }
        statusLivre();
        if (m_venda.nfce())
            mostrarUltimaNFCe();
    } catch (const Erro& e) {
        Mensagens::erro(e.mensagem());
    }
    m_item.etapa = EtapaVenda::Itens;
    DBGridSetFocus();
    m_entrada->focar(TEntradaPDV::Foco::Produto);
}

// The picker starts with the current seller, so closing it without a choice leaves the id equal to
// atual and nothing is written.
void TFrmPDV::btnVendedorClick() {
    Vendas& vendas = servicos().vendas();
    const int atual = m_venda.venda().vendedor;
    TFrmConsVendedor picker(m_contexto);
    picker.idVendedor = atual;
    picker.vNome = vendas.nomeVendedor(atual);
    try {
        forms::executarModal(picker);
    } catch (const Erro& e) {
        Mensagens::erro(e.mensagem());
    }
    if (picker.idVendedor != atual)
        AtualizaVendedor(picker.idVendedor);
    // The seller is read from the session again, not from the picker: if AtualizaVendedor returned
    // early, the panel still shows the seller the sale really has.
    paineis()[2]->setText(QStringLiteral("Vendedor: ") + vendas.nomeVendedor(m_venda.venda().vendedor));
}

void TFrmPDV::AtualizaVendedor(int idVendedor) {
    // The register as it stands now, not as it was when the screen was last shown.
    if (m_venda.codigoVenda() == 0 || !m_venda.lerCaixa())
        return;
    // The sale is opened again after the write so that the session holds the new seller.
    servicos().vendas().AtualizaVendedor(codigoVenda(), idVendedor);
    AbreVenda(codigoVenda());
}

// Only registers the customer; the sale on screen isn't changed here.
void TFrmPDV::actClienteExecute() {
    try {
        TfrmCadPessoa::incluir(TfrmDefault::contexto(), {}, this);
    } catch (const Erro& e) {
        Mensagens::erro(e.mensagem());
    }
}

void TFrmPDV::btnImportarClick() {
    // The import menu is given the current sale's number, so VendaExiste runs first when there is
    // none.
    if (codigoVenda() == 0)
        VendaExiste();
    TfrmImportarPDV menu(m_contexto, m_servicos, contexto(), codigoVenda(), this);
    forms::executarModal(menu);
    if (menu.vendaImportada() > 0)
        AbreVenda(menu.vendaImportada());
    m_entrada->focoProduto();
}

void TFrmPDV::btnConsultarVendasClick() {
    pos::ResumosCaixa resumos(m_contexto.conexao());
    TfrmConsVendas consulta(m_contexto, resumos);
    forms::executarModal(consulta);
    const int venda = consulta.codigo();
    if (consulta.escolha() == TfrmConsVendas::Escolha::Nenhuma || venda <= 0)
        return;
    // A finished sale is read-only here: it is only loaded to be cancelled.
    if (consulta.escolha() != TfrmConsVendas::Escolha::Cancelar && servicos().vendaEncerrada(venda)) {
        Mensagens::atencao(VendaEncerrada);
        return;
    }
    // The sale opens on the page of the mode that made it.
    const ModoVenda modo = modoDoTexto(consulta.tela());
    // The flag is raised only while the code itself switches the page. The mode is set before
    // AbreVenda, so the sale is loaded under the mode it was made in.
    m_mudandoPagina = true;
    m_PgCtlPDV->setCurrentWidget(abaDoModo(modo));
    m_mudandoPagina = false;
    m_venda.definirModo(modo);
    AbreVenda(venda);
    // Cancelling from the list takes the same path as F6, with its question, refusals and
    // supervisor, and acts on the sale just opened.
    if (consulta.escolha() == TfrmConsVendas::Escolha::Cancelar)
        btnCancVendaClick();
}
