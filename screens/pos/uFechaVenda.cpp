/*
 * Drives the closing of a sale: discounts and surcharges, payment lines, the posting of the money
 * and the step that prints or issues. The payment page edits the sale and the lines held by
 * m_modelo and stores them through m_servico. concluir checks amounts, limits and terminal, then
 * either stores a pre-sale or goes on to fecharNoCaixa, which posts the money and hands over to
 * m_finaliza. Until the sale is finished, reject takes the postings back. abrir must load the sale
 * before the window is shown, because FormShow does nothing without one.
 */
#include "uFechaVenda.h"

#include "ConfiguracaoPDV.h"
#include "DMImpressao.h"
#include "Dados.h"
#include "Erro.h"
#include "GravaLog.h"
#include "Mensagens.h"
#include "Modal.h"
#include "PedidoA4.h"
#include "Recibos.h"
#include "TefVenda.h"
#include "uBoletos.h"
#include "uCRParcela.h"
#include "uCaixaPDV.h"
#include "uSupervisor.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace ortaga;
using namespace ortaga::pos;

namespace {

const QString TituloPagamento = QStringLiteral("Forma de Pagamento");

} // namespace

// m_finaliza is built from m_modelo, m_nfce and the window itself, so those members must be
// declared ahead of it: C++ initializes members in the order of their declaration. montar has to
// run before ligarSinais and the lines after it, which use the widgets.
TfrmFechaVenda::TfrmFechaVenda(Contexto& contexto, const ServicosFechamento& servicos, QWidget* parent)
    : QDialog(parent), m_contexto(contexto), m_sessao(contexto.sessao()), m_conexao(contexto.conexao()),
      m_servico(servicos.fechamento), m_cobranca(servicos.cobranca), m_nfce(servicos.nfce),
      m_modelo(m_servico, contexto.terminal()), m_finaliza(contexto, m_modelo, m_nfce, tela(), *this) {
    m_servico.definirOrdens(contexto.ordensServico());
    setObjectName(QStringLiteral("frmFechaVenda"));
    setWindowTitle(TituloPagamento);
    setModal(true);
    montar(this);
    ligarSinais();
    btnOffline->setVisible(m_modelo.config().tipoAplicativo == QLatin1String("N"));
    m_finaliza.ligar(m_modelo.config().tipoAplicativo);
    for (const ClienteLista& c : m_servico.clientes()) {
        // Each customer carries two values: the code, by which mostrarVenda finds the entry, and
        // the trimmed razao under UserRole + 1, which ClienteEscolhido copies into the sale.
        cbCliente->addItem(c.lista(), c.codigo);
        cbCliente->setItemData(cbCliente->count() - 1, c.razao.trimmed(), Qt::UserRole + 1);
    }
    // The blank entry with code 0 must come first: mostrarVenda falls back to index 0 when the
    // sale's price table is not in the list.
    cbTabela->addItem(QString(), 0);
    for (const TabelaPreco& t : m_servico.tabelas())
        cbTabela->addItem(t.descricao, t.codigo);
    pnSubtotal->setVisible(m_modelo.config().habilitaDesconto);
    pnDesconto->setVisible(m_modelo.config().habilitaDesconto);
    pnAcrescimo->setVisible(m_modelo.config().habilitaAcrescimo);
    pnRateio->setVisible(false);
    lblCPF->setVisible(true);
    edtCPF->setEnabled(true);
}

void TfrmFechaVenda::ligarSinais() {
    connect(btnConcluir, &QPushButton::clicked, this, &TfrmFechaVenda::btnConcluirClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmFechaVenda::btnCancelarClick);
    // The signal also comes when only the column changes; the line is chosen again only for a new
    // row.
    connect(JVDBGrid1, &QTableWidget::currentCellChanged, this, [this](int linha, int, int anterior, int) {
        if (linha != anterior)
            MudarLinha(linha);
    });
    connect(edtPercentual, &QLineEdit::editingFinished, this, &TfrmFechaVenda::DescontoPercentualSaida);
    connect(edtDesconto, &QLineEdit::editingFinished, this, &TfrmFechaVenda::DescontoValorSaida);
    connect(edtPercAcrescimo, &QLineEdit::editingFinished, this, &TfrmFechaVenda::AcrescimoPercentualSaida);
    connect(edtAcrescimo, &QLineEdit::editingFinished, this, &TfrmFechaVenda::AcrescimoValorSaida);
    // The freight counts only while the field is open for editing, which LiberarFrete sees to. It
    // goes through the same rule as the surcharge's amount.
    connect(edtFrete, &QLineEdit::editingFinished, this, [this] {
        if (!edtFrete->isReadOnly())
            aplicar(edtFrete, &VendaFechamento::frete, aplicarValorAcrescimo, true);
    });
    // activated comes only from the user's own choice. currentIndexChanged would also fire when
    // mostrarVenda sets the index, and showing a sale would then save it again.
    connect(cbTabela, qOverload<int>(&QComboBox::activated), this, &TfrmFechaVenda::TabelaEscolhida);
    connect(cbCliente, qOverload<int>(&QComboBox::activated), this, &TfrmFechaVenda::ClienteEscolhido);
    connect(edtDivisor, &QLineEdit::returnPressed, this, &TfrmFechaVenda::DividirConta);
    // In these three widgets some keys must be caught before the widget itself acts on them;
    // eventFilter does that.
    for (QWidget* w :
         {static_cast<QWidget*>(JVDBGrid1), static_cast<QWidget*>(edtValor), static_cast<QWidget*>(edtCPF)})
        w->installEventFilter(this);
    connect(btnOffline, &QPushButton::clicked, this,
            [this] { comandoFechamento([this] { m_finaliza.Contingencia(); }); });
    connect(btnTransmitir, &QPushButton::clicked, this,
            [this] { comandoFechamento([this] { m_finaliza.Transmitir(); }); });
    connect(btnPedido, &QPushButton::clicked, this,
            [this] { comandoFechamento([this] { m_finaliza.btnPedidoClick(); }); });
    connect(btnFinalizar, &QPushButton::clicked, this, [this] { m_finaliza.ActFinalizarExecute(); });
    // The actions are taken by position, so TabFinaliza must hold the print action first and the
    // finish action second.
    QAction* imprimirPedido = TabFinaliza->actions().at(0);
    QAction* finalizarPedido = TabFinaliza->actions().at(1);
    connect(imprimirPedido, &QAction::triggered, this, [this] {
        comandoFechamento([this] { m_finaliza.btnPedidoClick(); });
        // Asked only if the sale is still open after the print command, since a finished one has
        // nothing left to confirm.
        if (!m_modelo.finalizada() && Mensagens::confirmacao(QStringLiteral("Deseja Finalizar Pedido?")))
            m_finaliza.ActFinalizarExecute();
    });
    connect(finalizarPedido, &QAction::triggered, this, [this] { m_finaliza.ActFinalizarExecute(); });
}

PagamentoConcluido TfrmFechaVenda::pagar(Contexto& contexto, const ServicosFechamento& servicos,
                                         const Pagamento& pedido) {
    // abrir stands outside the try, so an Erro while the sale is being read goes to the caller.
    // One that comes out of the modal run is told here, and the result is returned all the same.
    TfrmFechaVenda fecha(contexto, servicos);
    fecha.abrir(pedido);
    try {
        forms::executarModal(fecha);
    } catch (const Erro& e) {
        Mensagens::erro(e.mensagem());
    }
    return fecha.resultado();
}

void TfrmFechaVenda::abrir(const Pagamento& pedido) {
    const bool caixa = pedido.terminalCaixa;
    // Stored before the sale is read and the window shown, because FormShow and the closing take
    // their choices from it. A register gets the payment lines and a height of 600; another
    // terminal gets 350, no grid and the second page of PageControl2.
    m_modelo.pedido() = pedido;
    PageControl1->setCurrentIndex(0);
    setWindowTitle(TituloPagamento);
    resize(width(), caixa ? 600 : 350);
    AbreVenda(pedido.venda);
    JVDBGrid1->setVisible(caixa);
    PageControl2->setCurrentIndex(caixa ? 0 : 1);
    if (caixa) {
        pngeral->setEnabled(true);
        Totais->setEnabled(true);
        pnTaxaEntrega->setVisible(pedido.taxaEntrega);
    }
}

void TfrmFechaVenda::AbreVenda(int codigo) {
    m_modelo.lerVenda(codigo);
    mostrarVenda();
}

// Copies the sale into the fields. setText and setCurrentIndex raise neither editingFinished nor
// activated, so showing a sale starts no save.
void TfrmFechaVenda::mostrarVenda() {
    if (!m_modelo.venda())
        return;
    const VendaFechamento& v = *m_modelo.venda();
    lblSubtotal->setText(v.subtotal.toBrazilian(2));
    edtPercentual->setText(v.percentual.toBrazilian(2));
    edtDesconto->setText(v.desconto.toBrazilian(2));
    edtPercAcrescimo->setText(v.percentualAcrescimo.toBrazilian(2));
    edtAcrescimo->setText(v.acrescimo.toBrazilian(2));
    edtFrete->setText(v.frete.toBrazilian(2));
    lblTotal->setText(v.total.toBrazilian(2));
    edtCPF->setText(v.cpfNota);
    // Replaced only when different, since setPlainText sends the cursor to the start and clears
    // the undo history.
    if (memoObs->toPlainText() != v.observacoes)
        memoObs->setPlainText(v.observacoes);
    // A customer who is not in the list gives -1, which leaves the combo without a choice.
    const int cliente = cbCliente->findData(v.cliente);
    cbCliente->setCurrentIndex(cliente);
    cbTabela->setCurrentIndex(std::max(0, cbTabela->findData(v.tabela)));
    lblVenda->setText(QStringLiteral("Venda Nº ") + QString::number(v.codigo));
}

void TfrmFechaVenda::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // exchange returns the flag's former value, so FormShow runs at the first show only; a later
    // one would open the payment again over what was typed.
    if (!std::exchange(m_mostrada, true))
        FormShow();
}

// Prepares the window around a sale already loaded: the panels and the first focus, then the
// terminal, then the payment with its lines. A request for a price table hides discount and
// surcharge and shows the table instead.
void TfrmFechaVenda::FormShow() {
    if (!m_modelo.venda())
        return;
    vSetas = false;
    vLoop = false;
    if (m_modelo.pedido().tabelaPreco) {
        pnDesconto->setVisible(false);
        pnAcrescimo->setVisible(false);
        pnTabela->setVisible(true);
        cbTabela->setFocus();
    } else {
        pnTabela->setVisible(false);
        if (pnDesconto->isVisible())
            edtPercentual->setFocus();
        else if (pnAcrescimo->isVisible())
            edtPercAcrescimo->setFocus();
        else if (m_modelo.pedido().terminalCaixa)
            edtValor->setFocus();
    }
    m_modelo.definirFinalizada(false);
    // This computer's terminal, once for the closing.
    m_modelo.lerTerminalUmaVez();
    try {
        // The flag is up only while abrirPagamento runs, and both ways out lower it. A failure is
        // logged and told, but the window stays open with the lines the model has.
        vInsereFPG = true;
        m_modelo.abrirPagamento();
        vInsereFPG = false;
    } catch (const Erro& e) {
        vInsereFPG = false;
        GravaLog(QStringLiteral("Erro -324: ") + e.mensagem());
        Mensagens::atencao(e.mensagem());
    }
    recarregarLinhas(0);
    JVDBGrid1->setFocus();
    // A sale from a service order or a quote keeps the discount it came with.
    pnDesconto->setEnabled(!m_modelo.venda()->importada());
    if (m_modelo.config().mostraRateio) {
        // The bill starts undivided: the divisor is 1 and the share is the whole total.
        pnRateio->setVisible(true);
        edtDivisor->setText(QStringLiteral("1"));
        lblRateio->setText(m_modelo.venda()->total.toString(2).replace(QLatin1Char('.'), QLatin1Char(',')));
    }
}

int TfrmFechaVenda::linhaAtual() const {
    return JVDBGrid1->currentRow();
}

// Rebuilds the grid from the model's lines and makes row `atual` current again, or none if it is
// out of range. vLoop stays up meanwhile because clearing and filling can move the current cell,
// and each move would come back through MudarLinha, which calls this method.
void TfrmFechaVenda::recarregarLinhas(int atual) {
    if (!m_modelo.venda())
        return;
    vLoop = true;
    m_modelo.pagamento();
    JVDBGrid1->setRowCount(0);
    for (int i = 0; i < m_modelo.linhas().linhas.size(); ++i) {
        const LinhaPagamento& l = m_modelo.linhas().linhas[i];
        JVDBGrid1->insertRow(i);
        JVDBGrid1->setItem(i, 0, new QTableWidgetItem(teclaLinha(i)));
        JVDBGrid1->setItem(i, 1, new QTableWidgetItem(l.descricao));
        JVDBGrid1->setItem(i, 2, new QTableWidgetItem(l.valor.toBrazilian(2)));
    }
    if (atual >= 0 && atual < m_modelo.linhas().linhas.size())
        JVDBGrid1->setCurrentCell(atual, 2);
    // The model's current line follows the grid, so it is -1 when no cell is current.
    m_modelo.emCurso().atual = JVDBGrid1->currentRow();
    vLoop = false;
    mostrarPagamento();
}

// Works out again what is left to pay, the change and the amount in the field. concluir later
// reads the stored remainder to choose its message, so this must follow any change to the lines,
// as it does through recarregarLinhas.
void TfrmFechaVenda::mostrarPagamento() {
    m_modelo.restante() = m_modelo.emCurso().restante();
    lblRestante->setText(m_modelo.restante().toBrazilian(2));
    lblTroco->setText(troco().toBrazilian(2));
    const int l = linhaAtual();
    edtValor->setText(l >= 0 && l < m_modelo.linhas().linhas.size()
                          ? m_modelo.linhas().linhas[l].valor.toBrazilian(2)
                          : QString());
    if (edtValor->hasFocus())
        edtValor->selectAll();
}

// Answers the user's own change of row. vSetas keeps out the moves made by the arrow handling and
// vLoop those made while the grid is refilled. The reload also runs after an Erro, so the grid
// shows what the model holds and not what was attempted.
void TfrmFechaVenda::MudarLinha(int linha) {
    if (vSetas || vLoop || !m_modelo.venda())
        return;
    try {
        m_modelo.pagamento().escolher(linha);
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("Erro -89: ") + e.mensagem());
        Mensagens::erro(e.mensagem() + QStringLiteral("\r\nEntre em contato com o suporte técnico"));
    }
    recarregarLinhas(linha);
}

void TfrmFechaVenda::LinhaPorTecla(QChar tecla) {
    // A letter without a line ends here, before the choice or the focus changes.
    if (!linhaDaTecla(tecla, static_cast<int>(m_modelo.linhas().linhas.size())))
        return;
    try {
        m_modelo.pagamento().escolherPorTecla(tecla);
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("Erro -92: ") + e.mensagem());
        Mensagens::erro(e.mensagem() + QStringLiteral("\r\nEntre em contato com o suporte técnico"));
    }
    recarregarLinhas(m_modelo.emCurso().atual);
    // On to the line's amount, taken whole: what is typed next replaces it.
    edtValor->setFocus();
    edtValor->selectAll();
}

void TfrmFechaVenda::Setas(bool abaixo) {
    if (linhaAtual() < 0)
        return;
    // Stays up through the reload as well as the step, so the row change it causes is not taken by
    // MudarLinha for a second choice.
    vSetas = true;
    try {
        m_modelo.pagamento().seta(abaixo);
    } catch (const Erro& e) {
        GravaLog((abaixo ? QStringLiteral("Erro -95: ") : QStringLiteral("Erro -96: ")) + e.mensagem());
        Mensagens::erro(e.mensagem() + QStringLiteral("\r\nEntre em contato com o suporte técnico"));
    }
    recarregarLinhas(m_modelo.emCurso().atual);
    vSetas = false;
    edtValor->selectAll();
}

// Nothing to take gives nullopt, and the callers then leave the line's amount alone. An amount
// marked as refused is told to the user but still returned, so the caller carries on with the
// value the model put in its place.
std::optional<ValorLinha> TfrmFechaVenda::valorDigitado() {
    const std::optional<SessaoPagamento::Digitado> d = m_modelo.digitado(linhaAtual(), edtValor->text());
    if (!d)
        return std::nullopt;
    if (d->recusado)
        Mensagens::atencao(QStringLiteral("Valor informado está incorreto!"));
    return d->valor;
}

// The code goes to the log only; the user sees the message with the advice to call support.
void TfrmFechaVenda::erroValor(const QString& codigo, const QString& mensagem) {
    GravaLog(codigo + mensagem);
    Mensagens::erro(mensagem + QStringLiteral("\r\nEntre em contato com o suporte técnico"));
}

void TfrmFechaVenda::GravarValorDigitado() {
    const int l = linhaAtual();
    const std::optional<ValorLinha> digitado = valorDigitado();
    if (!digitado)
        return;
    try {
        m_modelo.emCurso().definirValor(l, digitado->valor);
    } catch (const Erro& e) {
        erroValor(QStringLiteral("Erro -82: "), e.mensagem());
    }
    // Runs after a failed definirValor too, which puts the model's amount back in the field.
    recarregarLinhas(l);
}

// Stores the sale and, with `gerar` and a payment already open, makes its lines again. The notes
// and the CPF are taken from their fields first, because leaving those fields saves nothing by
// itself. The sale comes back from the payment afterwards, so that the window shows it as the
// service left it.
void TfrmFechaVenda::gravarVenda(bool gerar) {
    if (!m_modelo.venda())
        return;
    m_modelo.venda()->observacoes = memoObs->toPlainText();
    m_modelo.venda()->cpfNota = edtCPF->text().trimmed();
    PagamentoVenda& p = m_modelo.pagamento();
    m_servico.gravarVenda(p);
    if (gerar && m_modelo.pagamentoAberto())
        m_servico.gerar(p);
    m_modelo.venda() = p.venda;
    mostrarVenda();
}

// The path shared by the discount, surcharge and freight fields. `destino` names the member of the
// sale that the field feeds, and `regra` then brings the rest of the sale into line with it. Text
// that is no number, or a negative one, is dropped and the sale's own values are shown again.
void TfrmFechaVenda::aplicar(QLineEdit* campo, Currency VendaFechamento::*destino,
                             const std::function<void(VendaFechamento&)>& regra, bool geraSoNoCaixa) {
    if (!m_modelo.venda())
        return;
    const std::optional<Currency> valor = lerValor(campo->text());
    if (!valor || *valor < Currency()) {
        mostrarVenda();
        return;
    }
    // Merely passing through a field must not write the sale and prefill the lines again. With
    // 10.00 in the sale, a value of 10.004 rounds to 10.00 and ends here. The two percentage
    // fields go on even when unchanged, so their rule is applied each time they are left.
    if ((*m_modelo.venda()).*destino == valor->rounded(2) && campo != edtPercentual &&
        campo != edtPercAcrescimo)
        return;
    (*m_modelo.venda()).*destino = valor->rounded(2);
    regra(*m_modelo.venda());
    try {
        // The row and the lines prefilled again in one write.
        const bool gerar = !geraSoNoCaixa || m_modelo.pedido().terminalCaixa;
        // With `geraSoNoCaixa` the lines are made again only at a register; elsewhere just the
        // sale is stored. The surcharge's percentage is the one field that passes false and so
        // makes them again on any terminal.
        gravarVenda(gerar);
        if (gerar)
            recarregarLinhas(std::max(0, linhaAtual()));
    } catch (const Erro& e) {
        Mensagens::erro(e.mensagem());
    }
}

void TfrmFechaVenda::DescontoPercentualSaida() {
    if (m_modelo.venda() && !m_modelo.venda()->importada())
        aplicar(edtPercentual, &VendaFechamento::percentual, aplicarPercentualDesconto, true);
}

void TfrmFechaVenda::DescontoValorSaida() {
    aplicar(edtDesconto, &VendaFechamento::desconto, aplicarValorDesconto, true);
}

void TfrmFechaVenda::AcrescimoPercentualSaida() {
    if (m_modelo.config().habilitaAcrescimo)
        aplicar(edtPercAcrescimo, &VendaFechamento::percentualAcrescimo, aplicarPercentualAcrescimo, false);
}

void TfrmFechaVenda::AcrescimoValorSaida() {
    if (m_modelo.config().habilitaAcrescimo)
        aplicar(edtAcrescimo, &VendaFechamento::acrescimo, aplicarValorAcrescimo, true);
}

void TfrmFechaVenda::TabelaEscolhida(int indice) {
    if (!m_modelo.venda() || indice < 0)
        return;
    const int codigo = cbTabela->itemData(indice).toInt();
    // Stays zero when no table has the code, as for the blank entry, so choosing that entry
    // applies no surcharge rate.
    Currency taxa;
    for (const TabelaPreco& t : m_servico.tabelas())
        if (t.codigo == codigo)
            taxa = t.acrescimo;
    aplicarTabelaPreco(*m_modelo.venda(), codigo, taxa);
    try {
        gravarVenda(true);
        recarregarLinhas(std::max(0, linhaAtual()));
    } catch (const Erro& e) {
        Mensagens::erro(e.mensagem());
    }
    edtValor->setFocus();
}

void TfrmFechaVenda::ClienteEscolhido(int indice) {
    if (!m_modelo.venda() || indice < 0)
        return;
    // The code, the name cut from the list's text and the razao kept with the entry are set
    // together, so the sale never mixes two customers.
    m_modelo.venda()->cliente = cbCliente->itemData(indice).toInt();
    m_modelo.venda()->nome = nomeDaLista(cbCliente->itemText(indice));
    m_modelo.venda()->nomeCliente = cbCliente->itemData(indice, Qt::UserRole + 1).toString();
    try {
        gravarVenda();
    } catch (const Erro& e) {
        Mensagens::erro(e.mensagem());
    }
}

void TfrmFechaVenda::DividirConta() {
    if (!m_modelo.venda())
        return;
    bool ok = false;
    const int divisor = edtDivisor->text().toInt(&ok);
    if (!ok || divisor <= 0) {
        edtDivisor->setText(QStringLiteral("1"));
        edtDivisor->setFocus();
        Mensagens::erro(QStringLiteral("Valor inválido!"));
        return;
    }
    // Only the share on the screen changes; the sale is not touched. It is rounded to cents, so
    // 100.00 divided by 3 shows 33,33 and three shares make 99.99.
    lblRateio->setText((m_modelo.venda()->total / Currency::fromInt(divisor)).rounded(2).toBrazilian(2));
}

void TfrmFechaVenda::LiberarFrete() {
    // A supervisor's own session needs no authorization; anyone else must get one before the field
    // opens.
    if (!m_sessao.supervisor && !liberaSupervisor())
        return;
    if (pnTaxaEntrega->isVisible()) {
        edtFrete->setReadOnly(false);
        edtFrete->setFocus();
        edtFrete->selectAll();
    }
}

// Collects what the pending lines need before any money is posted: an instalment plan, or the
// account a deposit goes to, each stored under its line's number. The first dialog not confirmed
// returns false, and fecharNoCaixa then stops without using the answers gathered so far.
bool TfrmFechaVenda::decidirPendencias(Decisoes& decisoes) {
    // Cleared first, so that a closing given up halfway leaves no request for slips to the next
    // one.
    m_modelo.boletos().clear();
    for (const Pendencia& p : m_servico.pendencias(m_modelo.pagamento())) {
        if (p.tipo == Pendencia::Tipo::Parcelas) {
            TfrmCRParcela parcelas(PedidoParcelas{m_modelo.venda()->codigo, p.valor, p.parcelas, p.intervalo},
                                   this);
            forms::executarModal(parcelas);
            const ParcelasAceitas& aceitas = parcelas.resultado();
            if (!aceitas.vChamaImpressao)
                return false;
            decisoes.parcelas.insert(p.linha, aceitas.parcelas);
            // Each method is listed once. emitirBoletos looks up all the titles of the sale for
            // it, so a second entry would print the same slips again.
            if (aceitas.emitirBoletos && !m_modelo.boletos().contains(p.opcao))
                m_modelo.boletos() << p.opcao;
        } else {
            TFrmContaDeposito deposito(m_servico.contasDeposito(), p.valor, p.contaDestino, this);
            forms::executarModal(deposito);
            if (!deposito.resultado().vChamaImpressao)
                return false;
            decisoes.contasDeposito.insert(p.linha, deposito.resultado().conta);
        }
    }
    return true;
}

void TfrmFechaVenda::emitirBoletos(int venda) {
    // The list is emptied as it is taken, so another call does not print these slips again.
    const QStringList cartoes = std::exchange(m_modelo.boletos(), {});
    for (const QString& cartao : cartoes) {
        const QList<int> titulos = m_cobranca.titulosDaVenda(venda, cartao);
        if (titulos.isEmpty())
            Mensagens::informacao(QStringLiteral("Não existem contas a serem baixadas"));
        else
            TdtmCBR(m_cobranca, this).ImprimirBoletos(titulos, TdtmCBR::Venda);
    }
}

namespace {

const QString S = QStringLiteral("S");
const QString TituloFinaliza = QStringLiteral("Tipo de Impressão");
const QString AvisoSupervisor = QStringLiteral("\r\nVerifique a permissão do Supervisor");

} // namespace

void TfrmFechaVenda::releTerminal() {
    m_modelo.lerTerminalUmaVez();
}

Turno TfrmFechaVenda::turno() const {
    return m_modelo.turno(m_sessao.usuario);
}

bool TfrmFechaVenda::liberaSupervisor() {
    TFrmSupervisor supervisor(m_contexto, m_sessao, this);
    // An accepted window is not enough: it must also name an authorizer with a code above zero.
    return forms::executarModal(supervisor) == QDialog::Accepted && supervisor.autorizador > 0;
}

// Gives the service's customer checks their answer. An ordinary user needs a supervisor's
// authorization to go on, while a supervisor is only asked to confirm.
bool TfrmFechaVenda::autorizarAviso(const QString& aviso) {
    Mensagens::atencao(aviso);
    if (!m_sessao.supervisor)
        return liberaSupervisor();
    return Mensagens::confirmacao(QStringLiteral("Deseja continuar a venda?"));
}

void TfrmFechaVenda::btnConcluirClick() {
    // F10 leaves the focus in the amount, so the text there still has to be taken. When the field
    // was left by Tab or the mouse, eventFilter has already kept it.
    concluir(edtValor->hasFocus());
}

// The order matters: prepararConclusao reads the sale and the terminal again, and the refusals,
// limits and terminal check below work on that fresh state. Only then does the way split between a
// pre-sale and a register.
void TfrmFechaVenda::concluir(bool valorDoCampo) {
    if (!m_modelo.venda())
        return;
    btnConcluir->setEnabled(false);
    // Runs at every way out, an exception included, so the button cannot stay disabled.
    const auto reabilitar = qScopeGuard([this] { btnConcluir->setEnabled(true); });
    m_modelo.definirTransmitiu(false);
    if (!prepararConclusao(valorDoCampo))
        return;
    m_finaliza.definirImprime(m_modelo.terminal().imprime);
    if (const QString recusa = m_modelo.recusaConclusao(); !recusa.isEmpty()) {
        // Something still to pay is a warning on the lines; a missing customer or seller is told.
        if (m_modelo.restante() > Currency()) {
            Mensagens::atencao(recusa);
            JVDBGrid1->setFocus();
        } else {
            Mensagens::informacao(recusa);
        }
        return;
    }
    // Each limit is authorized on its own, so a sale above both asks twice. The supervisor's
    // window opens even in a supervisor's session.
    if (m_modelo.descontoAcimaDoLimite()) {
        Mensagens::atencao(QStringLiteral("Desconto maior que o máximo permitido!") + AvisoSupervisor);
        if (!liberaSupervisor())
            return;
    }
    if (m_modelo.acrescimoAcimaDoLimite()) {
        Mensagens::atencao(QStringLiteral("Acréscimo maior que o máximo permitido!") + AvisoSupervisor);
        if (!liberaSupervisor())
            return;
    }
    if (!m_modelo.terminal().cadastrado) {
        Mensagens::informacao(QStringLiteral("Terminal não cadastrado!"));
        return;
    }
    // A delivery sale has the box checked and locked; in any other the user decides.
    chkEntrega->setEnabled(!m_modelo.pedido().delivery);
    if (m_modelo.pedido().delivery)
        chkEntrega->setChecked(true);
    lblVenda->setText(QStringLiteral("Venda: ") + QString::number(m_modelo.venda()->codigo));
    if (!m_modelo.terminal().caixa) {
        // A pre-sale is stored as it is: nothing is posted here.
        try {
            m_servico.gravarPagamento(m_modelo.pagamento());
        } catch (const Erro& e) {
            Mensagens::erro(e.mensagem());
            return;
        }
        // For a pre-sale the second page offers just the order's print and the finish. A
        // register's buttons are chosen in fecharNoCaixa.
        btnOffline->setVisible(false);
        btnTransmitir->setVisible(false);
        btnPedido->setVisible(true);
        btnFinalizar->setVisible(true);
        ProgressBar1->setValue(0);
        PageControl1->setCurrentIndex(1);
        setWindowTitle(TituloFinaliza);
        return;
    }
    ProgressBar1->setValue(0);
    comandoFechamento([this] { fecharNoCaixa(); });
}

bool TfrmFechaVenda::prepararConclusao(bool valorDoCampo) {
    try {
        // Empty both when the field is not to be read and when it holds nothing to take; in either
        // case the line keeps its amount.
        const std::optional<ValorLinha> digitado =
            valorDoCampo ? valorDigitado() : std::optional<ValorLinha>();
        if (digitado) {
            // A refused amount does not stop the sale: its message is shown and the closing goes on.
            try {
                m_modelo.emCurso().definirValor(linhaAtual(), digitado->valor);
            } catch (const Erro& e) {
                erroValor(QStringLiteral("Erro -82: "), e.mensagem());
            }
            recarregarLinhas(linhaAtual());
        }
        // The sale as stored (its fields are saved as they are left) with what is saved only here.
        const int codigo = m_modelo.venda()->codigo;
        // Throwing for a missing sale leads to the catch below, which tells the user and returns
        // false, so the closing stops.
        std::optional<VendaFechamento> lida = m_servico.lerVenda(codigo);
        if (!lida)
            throw Erro(QStringLiteral("Venda %1 não encontrada!").arg(codigo));
        lida->observacoes = memoObs->toPlainText();
        lida->cpfNota = edtCPF->text().trimmed();
        // The payment's sale is replaced and completed first and then copied to the model's, so
        // both hold the same one when it is shown and checked.
        m_modelo.emCurso().venda = *lida;
        m_servico.completarVenda(m_modelo.emCurso());
        m_modelo.venda() = m_modelo.emCurso().venda;
        mostrarVenda();
        // Taken once the lines have their last amounts; fecharNoCaixa decides by this total
        // whether the card steps run.
        m_modelo.tomarTotalCartao();
        releTerminal();
    } catch (const Erro& e) {
        Mensagens::erro(e.mensagem());
        return false;
    }
    return true;
}

// Closes the sale at a register. Every refusal and dialog comes before the service's concluir, so
// giving up there posts nothing. From that write on, an early return leaves the money posted with
// the sale unfinished, and reject is what takes it back.
void TfrmFechaVenda::fecharNoCaixa() {
    const QString recusa = m_modelo.recusaLinhas();
    if (!recusa.isEmpty()) {
        // The branch depends on the exact wording. A wrong amount sets the displayed change to
        // zero and selects the text for retyping; other refusals lead to the lines.
        if (recusa == QLatin1String("Valor do pagamento está incorreto!")) {
            if (edtValor->hasFocus())
                edtValor->selectAll();
            lblTroco->setText(Currency().toBrazilian(2));
        } else {
            JVDBGrid1->setFocus();
        }
        Mensagens::atencao(recusa);
        return;
    }
    try {
        // The handler only moves the focus to the document and throws the same Erro on, so the
        // closing still stops here.
        m_servico.ValidaCPF_CNPJ(*m_modelo.venda());
    } catch (const Erro&) {
        if (edtCPF->isVisible())
            edtCPF->setFocus();
        throw;
    }
    // The service's checks speak to the user through these two functions: the answer of the first
    // decides whether the closing goes on, the second only informs.
    const Checagem checagem{[this](const QString& aviso) { return autorizarAviso(aviso); },
                            [](const QString& texto) { Mensagens::informacao(texto); }};
    // The || stops at the first check that refuses, so the user is not asked about the ones after
    // it.
    if (!m_servico.ChecaFaturas(m_modelo.pagamento(), checagem) ||
        !m_servico.ChecaNotinhas(m_modelo.emCurso(), checagem) ||
        !m_servico.ChecaLimite(m_modelo.emCurso(), checagem))
        return;
    Decisoes decisoes;
    // A dialog cancelled ends the closing here, silently, with nothing posted.
    if (!decidirPendencias(decisoes))
        return;
    // A register that finishes at once without a fiscal receipt (ModoImpressao's "F", below) finishes the
    // sale in the same write as its money.
    const bool finalizaJa = m_modelo.finalizaJa();
    // Read before the sale is replaced by the result of concluir. That call counts the sale as a
    // charged delivery only if it was requested as one and its freight is above zero, and it gets
    // the shift only when the sale is to be finished at once.
    const int venda = m_modelo.venda()->codigo;
    // The sale row, the lines as typed and the closing's money in one write.
    m_modelo.venda() = m_servico.concluir(m_modelo.pagamento(), decisoes,
                                          m_modelo.pedido().delivery && m_modelo.venda()->frete > Currency(),
                                          finalizaJa ? std::optional<Turno>(turno()) : std::nullopt);
    // The slips are printed from the sale's titles, so this has to follow the write that closes
    // it.
    emitirBoletos(venda);
    lblTrocoFinal->setText(QStringLiteral("Troco: ") + m_modelo.venda()->troco.toBrazilian(2));

    chkEntrega->setVisible(true);
    const TeclasFinaliza teclas = m_modelo.teclas(m_finaliza.temContingencia(), m_finaliza.temTransmissao());
    btnOffline->setVisible(teclas.contingencia);
    btnTransmitir->setVisible(teclas.transmitir);
    btnPedido->setVisible(teclas.pedido);
    btnFinalizar->setVisible(teclas.finalizar);

    // Card sales have their own steps first. A TEF that does not go through ends the method,
    // leaving the payment page in view. TEF or the transmission may finish the sale by itself, so
    // finalizada is asked after each, and transmitiu keeps a receipt already sent from being sent
    // again.
    if (m_modelo.totalCartao() > Currency()) {
        if (m_modelo.terminal().usaTef && !m_finaliza.ChamaTEF())
            return;
        if (m_modelo.finalizada())
            return;
        if (m_modelo.config().transmitirCartaoAuto && !m_modelo.transmitiu()) {
            m_finaliza.Transmitir();
            if (m_modelo.finalizada())
                return;
        }
    }
    if (finalizaJa)
        m_finaliza.finalizaPedido(true);
    else
        m_finaliza.ModoImpressao();
    // The finishing page is shown only if something is left to do there; processEvents lets it be
    // painted before the drawer is opened.
    if (!m_modelo.finalizada()) {
        PageControl1->setCurrentIndex(1);
        setWindowTitle(TituloFinaliza);
        QCoreApplication::processEvents();
    }
    // The drawer opens only if cash came in or change goes out: a sale paid wholly by card,
    // without change, leaves it shut.
    if (m_modelo.pedido().gavetaVisivel &&
        (m_modelo.venda()->dinheiro > Currency() || m_modelo.venda()->troco > Currency()))
        m_finaliza.abrirGaveta(QStringLiteral("Erro -242: "));
}

void TfrmFechaVenda::btnCancelarClick() {
    reject();
}

// Cancel, Esc and the window's close button all end here. A finished sale closes at once, the
// finishing page goes back to the payment, and the payment page asks first, then undoes the card
// charges and the postings before it closes.
void TfrmFechaVenda::reject() {
    if (m_modelo.finalizada()) {
        QDialog::reject();
        return;
    }
    if (PageControl1->currentIndex() != 0) {
        // Back to the payment page: what the finishing step posted goes.
        if (m_modelo.venda())
            m_servico.EstornaFinanceiro(m_modelo.venda()->codigo);
        PageControl1->setCurrentIndex(0);
        setWindowTitle(TituloPagamento);
        return;
    }
    if (!Mensagens::confirmacao(QStringLiteral("Tem certeza de que deseja sair da tela de pagamento?"))) {
        DesfazTEF();
        return;
    }
    // Card charges approved but not confirmed go before the window closes: the sale's payment lines are made
    // again at its next closing, and a charge left pending would be confirmed with another sale.
    if (!DesfazTEF())
        return;
    if (m_modelo.venda()) {
        m_servico.EstornaFinanceiro(m_modelo.venda()->codigo);
        // The lines stay as typed for the next closing of the sale.
        if (m_modelo.pagamentoAberto()) {
            try {
                // A failure here is only logged: the money has already been taken back, and lost
                // lines are no reason to hold the window open.
                m_servico.gravarPagamento(m_modelo.pagamento());
            } catch (const Erro& e) {
                GravaLog(QStringLiteral("Erro -324: ") + e.mensagem());
            }
        }
    }
    QDialog::reject();
}

// True when there is no TEF or its cancelling went through. On false, reject keeps the window open
// so that the charges can be tried again.
bool TfrmFechaVenda::DesfazTEF() {
    if (!m_finaliza.tef())
        return true;
    try {
        m_finaliza.tef()->CancelarVenda();
        return true;
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("TEF: ") + e.mensagem());
        Mensagens::erro(e.mensagem());
        return false;
    }
}

void TfrmFechaVenda::CPFPeloPinPad() {
    // The pin pad's own read: TEF switched off counts at once.
    m_modelo.lerTerminal();
    if (!m_modelo.terminal().usaTef || !m_finaliza.tef() || !m_modelo.venda())
        return;
    // The TEF has to be set up and started with this terminal's settings before the pin pad can be
    // asked.
    m_finaliza.tef()->ConfigurarTEF(m_modelo.terminal().tef);
    m_finaliza.tef()->AtivarTEF(m_modelo.terminal().tef.gerenciador);
    // The pin pad's text is outside input: only its digits, as the field takes them.
    QString cpf;
    for (const QChar c : m_finaliza.tef()->SolicitaCPF())
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            cpf += c;
    // No digits, or more than the field takes, leaves the CPF as it was instead of cutting the
    // number short. An answer such as 12.3-4 would arrive here as 1234.
    if (cpf.isEmpty() || cpf.size() > edtCPF->maxLength())
        return;
    edtCPF->setText(cpf);
    gravarVenda();
}

void TfrmFechaVenda::keyPressEvent(QKeyEvent* e) {
    // While the notes are being written the keys belong to the text, so the function keys and
    // Enter keep their usual meaning there.
    if (memoObs->hasFocus()) {
        QDialog::keyPressEvent(e);
        return;
    }
    const bool pagamento = PageControl1->currentIndex() == 0;
    // F3 to F6 mean other things on the finishing page, so it is handled apart. The key of a
    // hidden or disabled button is swallowed and does nothing.
    if (!pagamento) {
        const std::pair<int, QPushButton*> teclas[] = {{Qt::Key_F3, btnOffline},
                                                       {Qt::Key_F4, btnTransmitir},
                                                       {Qt::Key_F5, btnPedido},
                                                       {Qt::Key_F6, btnFinalizar}};
        for (const auto& [tecla, b] : teclas)
            if (e->key() == tecla) {
                if (b->isVisible() && b->isEnabled())
                    b->click();
                return;
            }
        QDialog::keyPressEvent(e);
        return;
    }
    switch (e->key()) {
    case Qt::Key_F2:
        cbCliente->setFocus();
        return;
    case Qt::Key_F3:
        if (pnTabela->isVisible())
            cbTabela->setFocus();
        return;
    case Qt::Key_F4:
        if (pnDesconto->isVisible())
            edtPercentual->setFocus();
        return;
    case Qt::Key_F5:
        if (pnAcrescimo->isVisible())
            edtPercAcrescimo->setFocus();
        return;
    case Qt::Key_F6:
        // The focus goes there first, so the number can be typed by hand when the pin pad gives
        // none.
        edtCPF->setFocus();
        comandoFechamento([this] { CPFPeloPinPad(); });
        return;
    case Qt::Key_F7:
        LiberarFrete();
        return;
    case Qt::Key_F8:
        JVDBGrid1->setFocus();
        if (!m_modelo.linhas().linhas.isEmpty())
            JVDBGrid1->setCurrentCell(0, 2);
        return;
    case Qt::Key_F10:
        btnConcluirClick();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter moves on through the amounts.
        focusNextChild();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

// Catches keys before the grid, the amount or the CPF acts on them; returning true keeps the
// widget from handling the key as well. Whatever is not dealt with goes on to QDialog.
bool TfrmFechaVenda::eventFilter(QObject* alvo, QEvent* evento) {
    // The amount left by Tab or a click is the line's: what is above the bill shows as change at once.
    if (evento->type() == QEvent::FocusOut && alvo == edtValor) {
        // Other reasons, such as a message box or another window taking the focus, do not count as
        // leaving the field. isModified is false after setText, so an amount that was only shown
        // is not stored as if typed.
        const Qt::FocusReason r = static_cast<QFocusEvent*>(evento)->reason();
        if ((r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::MouseFocusReason) &&
            edtValor->isModified())
            GravarValorDigitado();
    }
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(alvo, evento);
    auto* k = static_cast<QKeyEvent*>(evento);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (alvo == JVDBGrid1) {
        if (enter) {
            edtValor->setFocus();
            edtValor->selectAll();
            return true;
        }
        if (k->key() == Qt::Key_Down || k->key() == Qt::Key_Up) {
            Setas(k->key() == Qt::Key_Down);
            return true;
        }
        // The letter picks a line only without modifiers, so combinations with Ctrl or Alt still
        // reach the grid.
        if (!k->text().isEmpty() && k->text().at(0).isLetter() && k->modifiers() == Qt::NoModifier) {
            LinhaPorTecla(k->text().at(0));
            return true;
        }
    } else if (alvo == edtValor) {
        if (enter) {
            concluir(true);
            return true;
        }
        if (k->key() == Qt::Key_Down || k->key() == Qt::Key_Up) {
            // Kept before the row moves: the reload in Setas fills the field from the model and
            // would wipe out what was typed.
            GravarValorDigitado();
            Setas(k->key() == Qt::Key_Down);
            return true;
        }
        // No amount has a letter: it chooses its line, as in the grid, after what was typed here is kept.
        if (!k->text().isEmpty() && k->text().at(0).isLetter() && k->modifiers() == Qt::NoModifier) {
            // A letter with no line stores nothing, but it is swallowed all the same and never
            // enters the amount.
            if (linhaDaTecla(k->text().at(0), static_cast<int>(m_modelo.linhas().linhas.size()))) {
                if (edtValor->isModified())
                    GravarValorDigitado();
                LinhaPorTecla(k->text().at(0));
            }
            return true;
        }
    } else if (alvo == edtCPF && enter) {
        // Enter in the CPF closes the sale like F10. The focus is not in the amount, so the lines
        // go in as they stand.
        btnConcluirClick();
        return true;
    }
    return QDialog::eventFilter(alvo, evento);
}
