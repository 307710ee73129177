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

QWidget* painel(QWidget* pai, const QString& rotulo, QWidget* campo) {
    auto* p = new QWidget(pai);
    auto* l = new QHBoxLayout(p);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new QLabel(rotulo, p));
    l->addWidget(campo, 1);
    return p;
}

QPushButton* botao(QWidget* pai, const QString& texto) {
    auto* b = new QPushButton(texto, pai);
    b->setAutoDefault(false);
    return b;
}

} // namespace

TfrmFechaVenda::TfrmFechaVenda(Contexto& contexto, QWidget* parent)
    : QDialog(parent), m_contexto(contexto), m_sessao(contexto.sessao()), m_conexao(contexto.conexao()),
      m_servico(m_conexao, m_sessao, contexto.ordensServico()) {
    tef = contexto.tef();
    setObjectName(QStringLiteral("frmFechaVenda"));
    setWindowTitle(TituloPagamento);
    setModal(true);
    montarTela();
    configuracao = m_servico.configuracao();
    btnOffline->setVisible(configuracao.tipoAplicativo == QLatin1String("N"));
    if (configuracao.tipoAplicativo == QLatin1String("N"))
        ligarNFCe();
    else if (configuracao.tipoAplicativo == QLatin1String("S") ||
             configuracao.tipoAplicativo == QLatin1String("M"))
        ligarCFe();
    for (const ClienteLista& c : m_servico.clientes())
        cbCliente->addItem(c.lista(), c.codigo);
    cbTabela->addItem(QString(), 0);
    for (const TabelaPreco& t : m_servico.tabelas())
        cbTabela->addItem(t.descricao, t.codigo);
    pnSubtotal->setVisible(configuracao.habilitaDesconto);
    pnDesconto->setVisible(configuracao.habilitaDesconto);
    pnAcrescimo->setVisible(configuracao.habilitaAcrescimo);
    pnRateio->setVisible(false);
    lblCPF->setVisible(true);
    edtCPF->setEnabled(true);
    nomeTerminal = contexto.terminal();
}

void TfrmFechaVenda::montarTela() {
    PageControl1 = new QStackedWidget(this);
    TabPrecoNormal = new QWidget;
    TabFinaliza = new QWidget;
    PageControl1->addWidget(TabPrecoNormal);
    PageControl1->addWidget(TabFinaliza);

    // Payment page.
    pngeral = new QWidget(TabPrecoNormal);
    cbCliente = new QComboBox(pngeral);
    cbCliente->setEditable(true);
    cbCliente->setInsertPolicy(QComboBox::NoInsert);
    pnCliente = painel(pngeral, QStringLiteral("F2 | Selecione Pessoa"), cbCliente);
    cbTabela = new QComboBox(pngeral);
    pnTabela = painel(pngeral, QStringLiteral("F3 | Tabela de Preço"), cbTabela);
    lblSubtotal = new QLabel(pngeral);
    pnSubtotal = painel(pngeral, QStringLiteral("Subtotal"), lblSubtotal);
    edtPercentual = new QLineEdit(pngeral);
    edtDesconto = new QLineEdit(pngeral);
    pnDesconto = new QWidget(pngeral);
    {
        auto* l = new QHBoxLayout(pnDesconto);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new QLabel(QStringLiteral("F4 | Desconto %"), pnDesconto));
        l->addWidget(edtPercentual);
        l->addWidget(new QLabel(QStringLiteral("R$"), pnDesconto));
        l->addWidget(edtDesconto);
    }
    edtPercAcrescimo = new QLineEdit(pngeral);
    edtAcrescimo = new QLineEdit(pngeral);
    pnAcrescimo = new QWidget(pngeral);
    {
        auto* l = new QHBoxLayout(pnAcrescimo);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new QLabel(QStringLiteral("F5 | Acréscimo %"), pnAcrescimo));
        l->addWidget(edtPercAcrescimo);
        l->addWidget(new QLabel(QStringLiteral("R$"), pnAcrescimo));
        l->addWidget(edtAcrescimo);
    }
    for (QLineEdit* e : {edtPercentual, edtPercAcrescimo})
        e->setMaxLength(5);
    edtFrete = new QLineEdit(pngeral);
    edtFrete->setReadOnly(true);
    pnTaxaEntrega = painel(pngeral, QStringLiteral("F7 | Taxa de Entrega"), edtFrete);
    lblTotal = new QLabel(pngeral);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    edtDivisor = new QLineEdit(QStringLiteral("1"), pngeral);
    edtDivisor->setMaxLength(2);
    edtDivisor->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), edtDivisor));
    lblRateio = new QLabel(pngeral);
    pnRateio = new QWidget(pngeral);
    {
        auto* l = new QHBoxLayout(pnRateio);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new QLabel(QStringLiteral("Dividir a conta por "), pnRateio));
        l->addWidget(edtDivisor);
        l->addWidget(lblRateio, 1);
    }
    JVDBGrid1 = new QTableWidget(0, 3, pngeral);
    JVDBGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("Tecla"), QStringLiteral("Forma"), QStringLiteral("Valor")});
    JVDBGrid1->horizontalHeader()->setStretchLastSection(true);
    JVDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    JVDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    JVDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    edtValor = new QLineEdit(pngeral);
    lblRestante = new QLabel(pngeral);
    lblTroco = new QLabel(pngeral);
    lblCPF = new QLabel(QStringLiteral("F6 | CPF"), pngeral);
    edtCPF = new QLineEdit(pngeral);
    edtCPF->setMaxLength(14);
    edtCPF->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtCPF));
    memoObs = new QPlainTextEdit;
    Totais = new QWidget;
    PageControl2 = new QTabWidget(pngeral);
    PageControl2->addTab(Totais, QStringLiteral("Totais"));
    PageControl2->addTab(memoObs, QStringLiteral("Informações Adicionais"));
    btnConcluir = botao(TabPrecoNormal, QStringLiteral("F10\nConcluir"));
    btnCancelar = botao(TabPrecoNormal, QStringLiteral("ESC\nCancelar"));

    auto* totais = new QFormLayout(Totais);
    totais->addRow(JVDBGrid1);
    totais->addRow(QStringLiteral("Valor"), edtValor);
    totais->addRow(QStringLiteral("Valor Restante"), lblRestante);
    totais->addRow(QStringLiteral("Troco"), lblTroco);
    auto* geral = new QVBoxLayout(pngeral);
    for (QWidget* w : {pnCliente, pnTabela, pnSubtotal, pnDesconto, pnAcrescimo, pnTaxaEntrega})
        geral->addWidget(w);
    auto* total = new QHBoxLayout;
    total->addWidget(new QLabel(QStringLiteral("Total a Pagar"), pngeral));
    total->addWidget(lblTotal, 1);
    geral->addLayout(total);
    geral->addWidget(pnRateio);
    geral->addWidget(PageControl2, 1);
    auto* cpf = new QHBoxLayout;
    cpf->addWidget(lblCPF);
    cpf->addWidget(edtCPF, 1);
    geral->addLayout(cpf);
    auto* pagina = new QVBoxLayout(TabPrecoNormal);
    pagina->addWidget(pngeral, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnConcluir);
    botoes->addWidget(btnCancelar);
    pagina->addLayout(botoes);

    // Finishing page.
    lblVenda = new QLabel(TabFinaliza);
    lblTrocoFinal = new QLabel(TabFinaliza);
    chkEntrega = new QCheckBox(QStringLiteral("Imprimir endereço do cliente"), TabFinaliza);
    btnOffline = botao(TabFinaliza, QStringLiteral(" F3 - Contingência"));
    btnTransmitir = botao(TabFinaliza, QStringLiteral("F4 - Transmitir"));
    btnPedido = botao(TabFinaliza, QStringLiteral("F5 - Pedido       "));
    btnFinalizar = botao(TabFinaliza, QStringLiteral("F6 - Finalizar"));
    ProgressBar1 = new QProgressBar(TabFinaliza);
    auto* fim = new QVBoxLayout(TabFinaliza);
    fim->addWidget(lblVenda);
    fim->addWidget(lblTrocoFinal);
    fim->addWidget(chkEntrega);
    for (QPushButton* b : {btnOffline, btnTransmitir, btnPedido, btnFinalizar})
        fim->addWidget(b);
    fim->addWidget(ProgressBar1);
    connect(btnOffline, &QPushButton::clicked, this, [this] { comando([this] { Contingencia(); }); });
    connect(btnTransmitir, &QPushButton::clicked, this, [this] { comando([this] { Transmitir(); }); });
    connect(btnPedido, &QPushButton::clicked, this, [this] { comando([this] { btnPedidoClick(); }); });
    connect(btnFinalizar, &QPushButton::clicked, this, [this] { ActFinalizarExecute(); });
    // The orders of a cash register, whose finishing page shows only the fiscal commands.
    TabFinaliza->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* imprimirPedido = new QAction(QStringLiteral("Imprimir Pedido"), TabFinaliza);
    auto* finalizarPedido = new QAction(QStringLiteral("Finalizar Pedido"), TabFinaliza);
    TabFinaliza->addAction(imprimirPedido);
    TabFinaliza->addAction(finalizarPedido);
    connect(imprimirPedido, &QAction::triggered, this, [this] {
        comando([this] { btnPedidoClick(); });
        if (!vFinalizou && Mensagens::confirmacao(QStringLiteral("Deseja Finalizar Pedido?")))
            ActFinalizarExecute();
    });
    connect(finalizarPedido, &QAction::triggered, this, [this] { ActFinalizarExecute(); });

    auto* l = new QVBoxLayout(this);
    l->addWidget(PageControl1);

    connect(btnConcluir, &QPushButton::clicked, this, &TfrmFechaVenda::btnConcluirClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmFechaVenda::btnCancelarClick);
    connect(JVDBGrid1, &QTableWidget::currentCellChanged, this, [this](int linha, int, int anterior, int) {
        if (linha != anterior)
            MudarLinha(linha);
    });
    connect(edtPercentual, &QLineEdit::editingFinished, this, &TfrmFechaVenda::DescontoPercentualSaida);
    connect(edtDesconto, &QLineEdit::editingFinished, this, &TfrmFechaVenda::DescontoValorSaida);
    connect(edtPercAcrescimo, &QLineEdit::editingFinished, this, &TfrmFechaVenda::AcrescimoPercentualSaida);
    connect(edtAcrescimo, &QLineEdit::editingFinished, this, &TfrmFechaVenda::AcrescimoValorSaida);
    connect(edtFrete, &QLineEdit::editingFinished, this, [this] {
        if (!edtFrete->isReadOnly())
            aplicar(edtFrete, &VendaFechamento::frete, aplicarValorAcrescimo, true);
    });
    connect(cbTabela, qOverload<int>(&QComboBox::activated), this, &TfrmFechaVenda::TabelaEscolhida);
    connect(cbCliente, qOverload<int>(&QComboBox::activated), this, &TfrmFechaVenda::ClienteEscolhido);
    connect(edtDivisor, &QLineEdit::returnPressed, this, &TfrmFechaVenda::DividirConta);
    for (QWidget* w :
         {static_cast<QWidget*>(JVDBGrid1), static_cast<QWidget*>(edtValor), static_cast<QWidget*>(edtCPF)})
        w->installEventFilter(this);
}

void TfrmFechaVenda::AbreVenda(int codigo) {
    qryVenda = m_servico.lerVenda(codigo);
    mostrarVenda();
}

void TfrmFechaVenda::mostrarVenda() {
    if (!qryVenda)
        return;
    const VendaFechamento& v = *qryVenda;
    lblSubtotal->setText(v.subtotal.toBrazilian(2));
    edtPercentual->setText(v.percentual.toBrazilian(2));
    edtDesconto->setText(v.desconto.toBrazilian(2));
    edtPercAcrescimo->setText(v.percentualAcrescimo.toBrazilian(2));
    edtAcrescimo->setText(v.acrescimo.toBrazilian(2));
    edtFrete->setText(v.frete.toBrazilian(2));
    lblTotal->setText(v.total.toBrazilian(2));
    edtCPF->setText(v.cpfNota);
    if (memoObs->toPlainText() != v.observacoes)
        memoObs->setPlainText(v.observacoes);
    const int cliente = cbCliente->findData(v.cliente);
    cbCliente->setCurrentIndex(cliente);
    cbTabela->setCurrentIndex(std::max(0, cbTabela->findData(v.tabela)));
    lblVenda->setText(QStringLiteral("Venda Nº ") + QString::number(v.codigo));
}

void TfrmFechaVenda::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!std::exchange(m_mostrada, true))
        FormShow();
}

void TfrmFechaVenda::FormShow() {
    if (!qryVenda)
        return;
    vSetas = false;
    vLoop = false;
    if (Tag == 2) {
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
        else if (TerminalCaixa)
            edtValor->setFocus();
    }
    vFinalizou = false;
    try {
        vInsereFPG = true;
        m_servico.abrirPagamento(qryVenda->codigo);
        vInsereFPG = false;
    } catch (const Erro& e) {
        vInsereFPG = false;
        GravaLog(QStringLiteral("Erro -324: ") + e.mensagem());
        Mensagens::atencao(e.mensagem());
    }
    recarregarLinhas(0);
    JVDBGrid1->setFocus();
    // A sale from a service order or a quote keeps the discount it came with.
    pnDesconto->setEnabled(!qryVenda->importada());
    if (configuracao.mostraRateio) {
        pnRateio->setVisible(true);
        edtDivisor->setText(QStringLiteral("1"));
        lblRateio->setText(qryVenda->total.toString(2).replace(QLatin1Char('.'), QLatin1Char(',')));
    }
}

int TfrmFechaVenda::linhaAtual() const {
    return JVDBGrid1->currentRow();
}

void TfrmFechaVenda::recarregarLinhas(int atual) {
    if (!qryVenda)
        return;
    vLoop = true;
    qryVendasFPG = m_servico.linhas(qryVenda->codigo);
    qrySomaFPG = m_servico.somas(qryVenda->codigo);
    JVDBGrid1->setRowCount(0);
    for (int i = 0; i < qryVendasFPG.size(); ++i) {
        const LinhaPagamento& l = qryVendasFPG[i];
        JVDBGrid1->insertRow(i);
        JVDBGrid1->setItem(i, 0, new QTableWidgetItem(teclaLinha(i)));
        JVDBGrid1->setItem(i, 1, new QTableWidgetItem(l.descricao));
        JVDBGrid1->setItem(i, 2, new QTableWidgetItem(l.valor.toBrazilian(2)));
    }
    if (atual >= 0 && atual < qryVendasFPG.size())
        JVDBGrid1->setCurrentCell(atual, 2);
    m_linhaAnterior = JVDBGrid1->currentRow();
    vLoop = false;
    mostrarPagamento();
}

void TfrmFechaVenda::mostrarPagamento() {
    m_restante = pos::valorRestante(qryVenda->total, qrySomaFPG.total);
    lblRestante->setText(m_restante.toBrazilian(2));
    lblTroco->setText(troco().toBrazilian(2));
    const int l = linhaAtual();
    edtValor->setText(l >= 0 && l < qryVendasFPG.size() ? qryVendasFPG[l].valor.toBrazilian(2) : QString());
    if (edtValor->hasFocus())
        edtValor->selectAll();
}

Currency TfrmFechaVenda::troco() const {
    return qryVenda ? CalculaTroco(qrySomaFPG, qryVenda->total) : Currency();
}

void TfrmFechaVenda::MudarLinha(int linha) {
    if (vSetas || vLoop || !qryVenda)
        return;
    const int anterior = m_linhaAnterior;
    m_linhaAnterior = linha;
    try {
        // The whole total leaves with the line it was on.
        if (anterior >= 0 && anterior < qryVendasFPG.size() &&
            qryVendasFPG[anterior].valor == qryVenda->total)
            m_servico.gravarValor(qryVendasFPG[anterior].codigo, Currency());
        qrySomaFPG = m_servico.somas(qryVenda->codigo);
        const Currency restante = pos::valorRestante(qryVenda->total, qrySomaFPG.total);
        if (linha >= 0 && linha < qryVendasFPG.size() && restante > Currency())
            m_servico.gravarValor(qryVendasFPG[linha].codigo, qryVendasFPG[linha].valor + restante);
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("Erro -89: ") + e.mensagem());
        Mensagens::erro(e.mensagem() + QStringLiteral("\r\nEntre em contato com o suporte técnico"));
    }
    recarregarLinhas(linha);
}

void TfrmFechaVenda::LinhaPorTecla(QChar tecla) {
    const std::optional<int> linha = linhaDaTecla(tecla, static_cast<int>(qryVendasFPG.size()));
    if (!linha)
        return;
    JVDBGrid1->setFocus();
    vLoop = true;
    JVDBGrid1->setCurrentCell(*linha, 2);
    vLoop = false;
    m_linhaAnterior = *linha;
    try {
        if (m_restante > Currency())
            m_servico.gravarValor(qryVendasFPG[*linha].codigo, qryVendasFPG[*linha].valor + m_restante);
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("Erro -92: ") + e.mensagem());
        Mensagens::erro(e.mensagem() + QStringLiteral("\r\nEntre em contato com o suporte técnico"));
    }
    recarregarLinhas(*linha);
}

void TfrmFechaVenda::Setas(bool abaixo) {
    const int atual = linhaAtual();
    const int proxima = atual + (abaixo ? 1 : -1);
    if (atual < 0 || proxima < 0 || proxima >= qryVendasFPG.size())
        return;
    vSetas = true;
    try {
        if (qryVendasFPG[atual].valor == qryVenda->total) {
            m_servico.gravarValor(qryVendasFPG[atual].codigo, Currency());
            m_servico.gravarValor(qryVendasFPG[proxima].codigo, qryVenda->total);
        }
    } catch (const Erro& e) {
        GravaLog((abaixo ? QStringLiteral("Erro -95: ") : QStringLiteral("Erro -96: ")) + e.mensagem());
        Mensagens::erro(e.mensagem() + QStringLiteral("\r\nEntre em contato com o suporte técnico"));
    }
    recarregarLinhas(proxima);
    vSetas = false;
    edtValor->selectAll();
}

std::optional<ValorLinha> TfrmFechaVenda::valorDigitado() {
    const int l = linhaAtual();
    if (l < 0 || l >= qryVendasFPG.size())
        return std::nullopt;
    std::optional<Currency> valor = lerValor(edtValor->text());
    if (!valor || *valor < Currency()) {
        Mensagens::atencao(QStringLiteral("Valor informado está incorreto!"));
        valor = m_restante;
    }
    return ValorLinha{qryVendasFPG[l].codigo, *valor};
}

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
        m_servico.gravarValor(digitado->linha, digitado->valor);
    } catch (const Erro& e) {
        erroValor(QStringLiteral("Erro -82: "), e.mensagem());
    }
    recarregarLinhas(l);
}

void TfrmFechaVenda::gravarVenda(bool gerar) {
    if (!qryVenda)
        return;
    qryVenda->observacoes = memoObs->toPlainText();
    qryVenda->cpfNota = edtCPF->text().trimmed();
    m_servico.gravarVenda(*qryVenda, gerar);
    mostrarVenda();
}

void TfrmFechaVenda::aplicar(QLineEdit* campo, Currency VendaFechamento::*destino,
                             const std::function<void(VendaFechamento&)>& regra, bool geraSoNoCaixa) {
    if (!qryVenda)
        return;
    const std::optional<Currency> valor = lerValor(campo->text());
    if (!valor || *valor < Currency()) {
        mostrarVenda();
        return;
    }
    if ((*qryVenda).*destino == valor->rounded(2) && campo != edtPercentual && campo != edtPercAcrescimo)
        return;
    (*qryVenda).*destino = valor->rounded(2);
    regra(*qryVenda);
    try {
        // The row and the lines prefilled again in one write.
        const bool gerar = !geraSoNoCaixa || TerminalCaixa;
        gravarVenda(gerar);
        if (gerar)
            recarregarLinhas(std::max(0, linhaAtual()));
    } catch (const Erro& e) {
        Mensagens::erro(e.mensagem());
    }
}

void TfrmFechaVenda::DescontoPercentualSaida() {
    if (qryVenda && !qryVenda->importada())
        aplicar(edtPercentual, &VendaFechamento::percentual, aplicarPercentualDesconto, true);
}

void TfrmFechaVenda::DescontoValorSaida() {
    aplicar(edtDesconto, &VendaFechamento::desconto, aplicarValorDesconto, true);
}

void TfrmFechaVenda::AcrescimoPercentualSaida() {
    if (configuracao.habilitaAcrescimo)
        aplicar(edtPercAcrescimo, &VendaFechamento::percentualAcrescimo, aplicarPercentualAcrescimo, false);
}

void TfrmFechaVenda::AcrescimoValorSaida() {
    if (configuracao.habilitaAcrescimo)
        aplicar(edtAcrescimo, &VendaFechamento::acrescimo, aplicarValorAcrescimo, true);
}

void TfrmFechaVenda::TabelaEscolhida(int indice) {
    if (!qryVenda || indice < 0)
        return;
    const int codigo = cbTabela->itemData(indice).toInt();
    Currency taxa;
    for (const TabelaPreco& t : m_servico.tabelas())
        if (t.codigo == codigo)
            taxa = t.acrescimo;
    aplicarTabelaPreco(*qryVenda, codigo, taxa);
    try {
        gravarVenda(true);
        recarregarLinhas(std::max(0, linhaAtual()));
    } catch (const Erro& e) {
        Mensagens::erro(e.mensagem());
    }
    edtValor->setFocus();
}

void TfrmFechaVenda::ClienteEscolhido(int indice) {
    if (!qryVenda || indice < 0)
        return;
    qryVenda->cliente = cbCliente->itemData(indice).toInt();
    qryVenda->nome = nomeDaLista(cbCliente->itemText(indice));
    try {
        gravarVenda();
    } catch (const Erro& e) {
        Mensagens::erro(e.mensagem());
    }
}

void TfrmFechaVenda::DividirConta() {
    if (!qryVenda)
        return;
    bool ok = false;
    const int divisor = edtDivisor->text().toInt(&ok);
    if (!ok || divisor <= 0) {
        edtDivisor->setText(QStringLiteral("1"));
        edtDivisor->setFocus();
        Mensagens::erro(QStringLiteral("Valor inválido!"));
        return;
    }
    lblRateio->setText((qryVenda->total / Currency::fromInt(divisor)).rounded(2).toBrazilian(2));
}

void TfrmFechaVenda::LiberarFrete() {
    if (!m_sessao.supervisor && !liberaSupervisor())
        return;
    if (pnTaxaEntrega->isVisible()) {
        edtFrete->setReadOnly(false);
        edtFrete->setFocus();
        edtFrete->selectAll();
    }
}

bool TfrmFechaVenda::decidirPendencias(Decisoes& decisoes) {
    m_boletos.clear();
    for (const Pendencia& p : m_servico.pendencias(qryVenda->codigo)) {
        if (p.tipo == Pendencia::Tipo::Parcelas) {
            TfrmCRParcela parcelas(this);
            parcelas.idVenda = qryVenda->codigo;
            parcelas.idCliente = p.cliente;
            parcelas.idForma = p.forma;
            parcelas.idvendedor = qryVenda->vendedor;
            parcelas.vValor = p.valor;
            parcelas.eOpcao = p.opcao;
            parcelas.edtParcelas->setText(QString::number(p.parcelas));
            parcelas.edtIntervalo->setText(QString::number(p.intervalo));
            forms::executarModal(parcelas);
            if (!parcelas.vChamaImpressao)
                return false;
            decisoes.parcelas.insert(p.linha, parcelas.parcelas);
            if (parcelas.emitirBoletos && !m_boletos.contains(p.opcao))
                m_boletos << p.opcao;
        } else {
            TFrmContaDeposito deposito(m_servico.contasDeposito(), this);
            deposito.idCodigo = qryVenda->codigo;
            deposito.idForma = p.forma;
            deposito.vValor = p.valor;
            deposito.cbConta->setCurrentIndex(std::max(0, deposito.cbConta->findData(p.contaDestino)));
            forms::executarModal(deposito);
            if (!deposito.vChamaImpressao)
                return false;
            decisoes.contasDeposito.insert(p.linha, deposito.conta);
        }
    }
    return true;
}

void TfrmFechaVenda::emitirBoletos(int venda) {
    const QStringList cartoes = std::exchange(m_boletos, {});
    for (const QString& cartao : cartoes) {
        const QList<int> titulos =
            financeiro::Cobranca(m_conexao, m_sessao.empresa).titulosDaVenda(venda, cartao);
        if (titulos.isEmpty())
            Mensagens::informacao(QStringLiteral("Não existem contas a serem baixadas"));
        else
            TdtmCBR(m_contexto, this).ImprimirBoletos(titulos, TdtmCBR::Venda);
    }
}

namespace {

const QString S = QStringLiteral("S");
const QString TituloFinaliza = QStringLiteral("Tipo de Impressão");
const QString AvisoSupervisor = QStringLiteral("\r\nVerifique a permissão do Supervisor");

} // namespace

void TfrmFechaVenda::releTerminal() {
    m_terminal = carregarTerminal(m_conexao, nomeTerminal);
}

TDMImpressao* TfrmFechaVenda::impressora() const {
    if (impressao)
        return impressao;
    return m_contexto.temImpressao() ? &m_contexto.impressao() : nullptr;
}

Turno TfrmFechaVenda::turno() const {
    return {idCaixa, Lote, m_sessao.usuario};
}

bool TfrmFechaVenda::liberaSupervisor() {
    TFrmSupervisor supervisor(m_contexto, m_sessao, this);
    return forms::executarModal(supervisor) == QDialog::Accepted && supervisor.autorizador > 0;
}

bool TfrmFechaVenda::autorizarAviso(const QString& aviso) {
    Mensagens::atencao(aviso);
    if (!m_sessao.supervisor)
        return liberaSupervisor();
    return Mensagens::confirmacao(QStringLiteral("Deseja continuar a venda?"));
}

void TfrmFechaVenda::progresso(int valor) {
    ProgressBar1->setValue(valor);
    if (ClicouPedido || pausaProgressoMs <= 0)
        return;
    QEventLoop espera;
    QTimer::singleShot(pausaProgressoMs, &espera, &QEventLoop::quit);
    espera.exec();
}

void TfrmFechaVenda::comando(const std::function<void()>& acao) {
    try {
        acao();
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("Erro -33: ") + e.mensagem());
        if (e.mensagem().contains(QStringLiteral("Porta não definida")))
            Mensagens::erro(QStringLiteral(
                "Erro: Verifique se a impressora foi configurada corretamente ou está desligada"));
        else
            Mensagens::erro(e.mensagem());
    }
}

void TfrmFechaVenda::btnConcluirClick() {
    concluir(edtValor->hasFocus());
}

void TfrmFechaVenda::concluir(bool valorDoCampo) {
    if (!qryVenda)
        return;
    btnConcluir->setEnabled(false);
    const auto reabilitar = qScopeGuard([this] { btnConcluir->setEnabled(true); });
    m_transmitiu = false;
    try {
        // The amount in the value field and the sale row in one write.
        const std::optional<ValorLinha> digitado =
            valorDoCampo ? valorDigitado() : std::optional<ValorLinha>();
        qryVenda->observacoes = memoObs->toPlainText();
        qryVenda->cpfNota = edtCPF->text().trimmed();
        const QString recusa = m_servico.gravarConclusao(*qryVenda, digitado);
        if (!recusa.isEmpty())
            erroValor(QStringLiteral("Erro -82: "), recusa);
        if (digitado)
            recarregarLinhas(linhaAtual());
        mostrarVenda();
        const int codigo = qryVenda->codigo;
        qryVenda = m_servico.lerVenda(codigo);
        if (!qryVenda)
            throw Erro(QStringLiteral("Venda %1 não encontrada!").arg(codigo));
        FTotalCartao = m_servico.SomaCartao(qryVenda->codigo);
        qrySomaFPG = m_servico.somas(qryVenda->codigo);
        releTerminal();
    } catch (const Erro& e) {
        Mensagens::erro(e.mensagem());
        return;
    }
    vImprime = m_terminal.imprime;
    if (pos::valorRestante(qryVenda->total, qrySomaFPG.total) > Currency()) {
        Mensagens::atencao(QStringLiteral("Valor recebido é menor que o valor total da venda!"));
        JVDBGrid1->setFocus();
        return;
    }
    if (qryVenda->nomeCliente.isEmpty()) {
        Mensagens::informacao(QStringLiteral("Selecione um cliente!"));
        return;
    }
    if (qryVenda->nomeVendedor.isEmpty()) {
        Mensagens::informacao(QStringLiteral("Selecione um vendedor!"));
        return;
    }
    if (acimaDoLimite(qryVenda->percentual, configuracao.descontoMaximo)) {
        Mensagens::atencao(QStringLiteral("Desconto maior que o máximo permitido!") + AvisoSupervisor);
        if (!liberaSupervisor())
            return;
    }
    if (acimaDoLimite(qryVenda->percentualAcrescimo, configuracao.acrescimoMaximo)) {
        Mensagens::atencao(QStringLiteral("Acréscimo maior que o máximo permitido!") + AvisoSupervisor);
        if (!liberaSupervisor())
            return;
    }
    if (!m_terminal.cadastrado) {
        Mensagens::informacao(QStringLiteral("Terminal não cadastrado!"));
        return;
    }
    chkEntrega->setEnabled(!Delivery);
    if (Delivery)
        chkEntrega->setChecked(true);
    lblVenda->setText(QStringLiteral("Venda: ") + QString::number(qryVenda->codigo));
    if (!m_terminal.caixa) {
        // A pre-sale is stored as it is: nothing is posted here.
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
    comando([this] { fecharNoCaixa(); });
}

void TfrmFechaVenda::fecharNoCaixa() {
    const int venda = qryVenda->codigo;
    qrySomaFPG = m_servico.somas(venda);
    const QString recusa = recusaPagamento(qrySomaFPG, qryVenda->total);
    if (!recusa.isEmpty()) {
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
        m_servico.ValidaCPF_CNPJ(venda);
    } catch (const Erro&) {
        if (edtCPF->isVisible())
            edtCPF->setFocus();
        throw;
    }
    const Checagem checagem{[this](const QString& aviso) { return autorizarAviso(aviso); },
                            [](const QString& texto) { Mensagens::informacao(texto); }};
    if (!m_servico.ChecaFaturas(venda, checagem) || !m_servico.ChecaNotinhas(venda, checagem) ||
        !m_servico.ChecaLimite(venda, checagem))
        return;
    Decisoes decisoes;
    // A dialog cancelled ends the closing here, silently, with nothing posted.
    if (!decidirPendencias(decisoes))
        return;
    // A register that finishes at once without a fiscal receipt (ModoImpressao's "F", below) finishes the
    // sale in the same write as its money.
    const bool finalizaJa = !m_terminal.usaTef && !m_terminal.usaPos && !configuracao.transmitirCartaoAuto &&
                            m_terminal.flag == QLatin1String("F");
    qryVenda = m_servico.concluir(venda, decisoes, Delivery && qryVenda->frete > Currency(),
                                  finalizaJa ? std::optional<Turno>(turno()) : std::nullopt);
    emitirBoletos(venda);
    lblTrocoFinal->setText(QStringLiteral("Troco: ") + qryVenda->troco.toBrazilian(2));

    chkEntrega->setVisible(true);
    const QString aplicativo = configuracao.tipoAplicativo;
    const bool f3 = aoContingencia && m_terminal.exibeF3 && aplicativo != QLatin1String("S") &&
                    aplicativo != QLatin1String("M");
    const bool f4 = aoTransmitir && m_terminal.exibeF4;
    btnOffline->setVisible(f3);
    btnTransmitir->setVisible(f4);
    // Without a fiscal command on this terminal the sale must still be finishable with the page's keys:
    // the order receipt (F5) or a plain finish (F6).
    btnPedido->setVisible(!f3 && !f4);
    btnFinalizar->setVisible(!f3 && !f4);

    if (FTotalCartao > Currency()) {
        if (m_terminal.usaTef && !ChamaTEF())
            return;
        if (vFinalizou)
            return;
        if (configuracao.transmitirCartaoAuto && !m_transmitiu) {
            Transmitir();
            if (vFinalizou)
                return;
        }
    }
    if (finalizaJa)
        finalizaPedido(true);
    else
        ModoImpressao();
    if (!vFinalizou) {
        PageControl1->setCurrentIndex(1);
        setWindowTitle(TituloFinaliza);
        QCoreApplication::processEvents();
    }
    if (GavetaVisivel && (qryVenda->dinheiro > Currency() || qryVenda->troco > Currency()))
        abrirGaveta(QStringLiteral("Erro -242: "));
}

void abrirGavetaDinheiro(TDMImpressao* impressao, const QString& codigoErro) {
    if (!impressao)
        return;
    try {
        impressao->ConfiguraImpressora();
        if (impressao->OrtaPosPrinter1.Ativo())
            impressao->OrtaPosPrinter1.AbrirGaveta();
    } catch (const Erro& e) {
        GravaLog(codigoErro + e.mensagem());
        Mensagens::erro(QStringLiteral("Erro ao abrir a gaveta de dinheiro!\r\n") + e.mensagem() +
                        QStringLiteral("\r\nEntre em contato com o suporte técnico"));
    }
}

void TfrmFechaVenda::abrirGaveta(const QString& codigoErro) {
    abrirGavetaDinheiro(impressora(), codigoErro);
}

bool TfrmFechaVenda::ChamaTEF() {
    const int venda = qryVenda->codigo;
    if (!tef) {
        if (m_servico.linhasTEF(venda).isEmpty())
            return true;
        Mensagens::erro(QStringLiteral("Não há cliente TEF instalado neste computador: o cartão não pode ser "
                                       "cobrado pelo TEF.\r\nReceba o cartão na maquininha ou desmarque "
                                       "\"Usa TEF\" no cadastro do terminal."));
        return false;
    }
    const std::function<void()> transmitir =
        aoTransmitir ? std::function<void()>([this] { Transmitir(); }) : std::function<void()>();
    return pos::ChamaTEF(m_servico, *tef, venda, m_terminal.linha, transmitir, [this] { FechaTef(); })
        .aprovado;
}

void TfrmFechaVenda::FechaTef() {
    try {
        tef->FinalizarVenda();
        if (TDMImpressao* dm = impressora())
            imprimirRecibo(*dm, tef->linhasImpressao().join(QLatin1Char('\n')), QStringLiteral("tef.txt"),
                           false);
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("Erro -239: ") + e.mensagem());
        Mensagens::erro(QStringLiteral("Erro ao imprimir!\r\n") + e.mensagem() +
                        QStringLiteral("\r\nEntre em contato com o suporte técnico"));
    }
}

void TfrmFechaVenda::Transmitir() {
    if (!aoTransmitir)
        return;
    m_transmitiu = true;
    TipoEmissao = QStringLiteral("ON");
    aoTransmitir();
}

void TfrmFechaVenda::Contingencia() {
    if (aoContingencia)
        aoContingencia();
}

void TfrmFechaVenda::ModoImpressao() {
    if (m_terminal.usaTef || m_terminal.usaPos || configuracao.transmitirCartaoAuto)
        return;
    const QString flag = m_terminal.flag;
    if (flag == QLatin1String("O"))
        Contingencia();
    else if (flag == QLatin1String("N") && !m_transmitiu)
        Transmitir();
    else if (flag == QLatin1String("P"))
        btnPedidoClick();
    else if (flag == QLatin1String("F"))
        ActFinalizarExecute();
}

void TfrmFechaVenda::btnPedidoClick() {
    if (!qryVenda || vFinalizou)
        return;
    ClicouPedido = true;
    btnPedido->setEnabled(false);
    const auto fim = qScopeGuard([this] {
        ClicouPedido = false;
        btnPedido->setEnabled(true);
    });
    const int venda = qryVenda->codigo;
    progresso(0);
    progresso(25);
    TipoEmissao = QStringLiteral("OFF");
    releTerminal();
    QCoreApplication::processEvents();
    if (m_terminal.usaGaveta && GavetaVisivel)
        abrirGaveta(QStringLiteral("Erro -245: "));
    progresso(50);
    if (!vImprime || Mensagens::confirmacao(QStringLiteral("Deseja imprimir o pedido?"))) {
        const QString tipo = m_terminal.tipoImpressora;
        if (tipo == QLatin1String("1")) {
            m_servico.gravarFormaPagamento(venda, m_servico.Parcelas(venda));
            ImprimeA4(m_conexao, m_sessao.empresa, venda, chkEntrega->isChecked(), this);
        } else if (tipo == QLatin1String("2") && impressora()) {
            OpcoesPedido opcoes;
            opcoes.terminalCaixa = m_terminal.caixa;
            opcoes.enderecoCliente = chkEntrega->isChecked();
            opcoes.gaveta = GavetaVisivel;
            opcoes.hora = QTime::currentTime();
            const int vias = std::max(1, m_terminal.vias);
            for (int i = 0; i < vias; ++i)
                ImprimePedido(*impressora(), m_conexao, m_sessao.empresa, venda, opcoes);
            if (vias == 1 && configuracao.segundaViaNfce &&
                Mensagens::confirmacao(QStringLiteral("Deseja imprimir 2a via do DANFe NFCe?")))
                ImprimePedido(*impressora(), m_conexao, m_sessao.empresa, venda, opcoes);
            ImprimeTicket(*impressora(), m_conexao, m_sessao.empresa, venda);
        }
    }
    progresso(75);
    progresso(100);
    FinalizaPedido();
}

void TfrmFechaVenda::ActFinalizarExecute() {
    if (!qryVenda || vFinalizou)
        return;
    comando([this] {
        releTerminal();
        FinalizaPedido();
    });
}

void TfrmFechaVenda::FinalizaPedido() {
    finalizaPedido(false);
}

void TfrmFechaVenda::finalizaPedido(bool finalizada) {
    ProgressBar1->setVisible(true);
    progresso(0);
    TipoEmissao = QStringLiteral("OFF");
    btnFinalizar->setEnabled(false);
    const auto habilitar = qScopeGuard([this] { btnFinalizar->setEnabled(true); });
    if (!finalizada)
        m_servico.finalizar(qryVenda->codigo, QStringLiteral("N"), turno());
    for (int p : {25, 50, 75, 100})
        progresso(p);
    vFinalizou = true;
    accept();
}

void TfrmFechaVenda::FechaVenda(const QString& flag, std::optional<int> necf) {
    m_servico.fecharVenda(qryVenda->codigo, flag, turno(), necf);
}

void TfrmFechaVenda::ApagaFpgZerada() {
    m_servico.ApagaFpgZerada(qryVenda->codigo);
}

void TfrmFechaVenda::btnCancelarClick() {
    reject();
}

void TfrmFechaVenda::reject() {
    if (vFinalizou) {
        QDialog::reject();
        return;
    }
    if (PageControl1->currentIndex() != 0) {
        // Back to the payment page: what the finishing step posted goes.
        if (qryVenda)
            m_servico.EstornaFinanceiro(qryVenda->codigo);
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
    if (qryVenda)
        m_servico.EstornaFinanceiro(qryVenda->codigo);
    QDialog::reject();
}

bool TfrmFechaVenda::DesfazTEF() {
    if (!tef)
        return true;
    try {
        tef->CancelarVenda();
        return true;
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("TEF: ") + e.mensagem());
        Mensagens::erro(e.mensagem());
        return false;
    }
}

void TfrmFechaVenda::CPFPeloPinPad() {
    releTerminal();
    if (!m_terminal.usaTef || !tef || !qryVenda)
        return;
    tef->ConfigurarTEF(m_terminal.linha);
    tef->AtivarTEF(m_terminal.linha.value(QStringLiteral("TEF_GERENCIADOR")).toInt());
    // The pin pad's text is outside input: only its digits, as the field takes them.
    QString cpf;
    for (const QChar c : tef->SolicitaCPF())
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            cpf += c;
    if (cpf.isEmpty() || cpf.size() > edtCPF->maxLength())
        return;
    edtCPF->setText(cpf);
    gravarVenda();
}

void TfrmFechaVenda::keyPressEvent(QKeyEvent* e) {
    if (memoObs->hasFocus()) {
        QDialog::keyPressEvent(e);
        return;
    }
    const bool pagamento = PageControl1->currentIndex() == 0;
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
        edtCPF->setFocus();
        comando([this] { CPFPeloPinPad(); });
        return;
    case Qt::Key_F7:
        LiberarFrete();
        return;
    case Qt::Key_F8:
        JVDBGrid1->setFocus();
        if (!qryVendasFPG.isEmpty())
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

bool TfrmFechaVenda::eventFilter(QObject* alvo, QEvent* evento) {
    // The amount left by Tab or a click is the line's: what is above the bill shows as change at once.
    if (evento->type() == QEvent::FocusOut && alvo == edtValor) {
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
            GravarValorDigitado();
            Setas(k->key() == Qt::Key_Down);
            return true;
        }
    } else if (alvo == edtCPF && enter) {
        btnConcluirClick();
        return true;
    }
    return QDialog::eventFilter(alvo, evento);
}
