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

TfrmFechaVenda::TfrmFechaVenda(Contexto& contexto, QWidget* parent)
    : QDialog(parent), m_contexto(contexto), m_sessao(contexto.sessao()), m_conexao(contexto.conexao()),
      m_servico(contexto.servico<pos::FechaVenda>()) {
    m_servico.definirOrdens(contexto.ordensServico());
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
    for (const ClienteLista& c : m_servico.clientes()) {
        cbCliente->addItem(c.lista(), c.codigo);
        cbCliente->setItemData(cbCliente->count() - 1, c.razao.trimmed(), Qt::UserRole + 1);
    }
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

PagamentoConcluido TfrmFechaVenda::pagar(Contexto& contexto, const Pagamento& pedido) {
    TfrmFechaVenda fecha(contexto);
    fecha.abrir(pedido);
    try {
        forms::executarModal(fecha);
    } catch (const Erro& e) {
        Mensagens::erro(e.mensagem());
    }
    return {fecha.vFinalizou};
}

void TfrmFechaVenda::abrir(const Pagamento& pedido) {
    const bool caixa = pedido.terminalCaixa;
    vPessoa = pedido.cliente;
    Tag = pedido.tabelaPreco ? 2 : 1;
    PageControl1->setCurrentIndex(0);
    setWindowTitle(TituloPagamento);
    resize(width(), caixa ? 600 : 350);
    TerminalCaixa = caixa;
    Delivery = pedido.delivery;
    idCaixa = pedido.caixa;
    Lote = pedido.lote;
    GavetaVisivel = pedido.gavetaVisivel;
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
        m_pagamento = m_servico.abrirPagamento(qryVenda->codigo, configuracao);
        m_pagamentoAberto = true;
        qryVenda = m_pagamento.venda;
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
    pagamento();
    qryVendasFPG = m_pagamento.linhas;
    qrySomaFPG = m_pagamento.somas();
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
    m_pagamento.atual = JVDBGrid1->currentRow();
    vLoop = false;
    mostrarPagamento();
}

void TfrmFechaVenda::mostrarPagamento() {
    m_restante = m_pagamento.restante();
    lblRestante->setText(m_restante.toBrazilian(2));
    lblTroco->setText(troco().toBrazilian(2));
    const int l = linhaAtual();
    edtValor->setText(l >= 0 && l < qryVendasFPG.size() ? qryVendasFPG[l].valor.toBrazilian(2) : QString());
    if (edtValor->hasFocus())
        edtValor->selectAll();
}

Currency TfrmFechaVenda::troco() const {
    return qryVenda ? m_pagamento.troco() : Currency();
}

void TfrmFechaVenda::MudarLinha(int linha) {
    if (vSetas || vLoop || !qryVenda)
        return;
    try {
        pagamento().escolher(linha);
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("Erro -89: ") + e.mensagem());
        Mensagens::erro(e.mensagem() + QStringLiteral("\r\nEntre em contato com o suporte técnico"));
    }
    recarregarLinhas(linha);
}

void TfrmFechaVenda::LinhaPorTecla(QChar tecla) {
    if (!linhaDaTecla(tecla, static_cast<int>(qryVendasFPG.size())))
        return;
    try {
        pagamento().escolherPorTecla(tecla);
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("Erro -92: ") + e.mensagem());
        Mensagens::erro(e.mensagem() + QStringLiteral("\r\nEntre em contato com o suporte técnico"));
    }
    recarregarLinhas(m_pagamento.atual);
    // On to the line's amount, taken whole: what is typed next replaces it.
    edtValor->setFocus();
    edtValor->selectAll();
}

void TfrmFechaVenda::Setas(bool abaixo) {
    if (linhaAtual() < 0)
        return;
    vSetas = true;
    try {
        pagamento().seta(abaixo);
    } catch (const Erro& e) {
        GravaLog((abaixo ? QStringLiteral("Erro -95: ") : QStringLiteral("Erro -96: ")) + e.mensagem());
        Mensagens::erro(e.mensagem() + QStringLiteral("\r\nEntre em contato com o suporte técnico"));
    }
    recarregarLinhas(m_pagamento.atual);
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
        m_pagamento.definirValor(l, digitado->valor);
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
    PagamentoVenda& p = pagamento();
    m_servico.gravarVenda(p);
    if (gerar && m_pagamentoAberto)
        m_servico.gerar(p);
    qryVenda = p.venda;
    mostrarVenda();
}

PagamentoVenda& TfrmFechaVenda::pagamento() {
    if (qryVenda)
        m_pagamento.venda = *qryVenda;
    return m_pagamento;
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
    qryVenda->nomeCliente = cbCliente->itemData(indice, Qt::UserRole + 1).toString();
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
    for (const Pendencia& p : m_servico.pendencias(pagamento())) {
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
        const QList<int> titulos = m_contexto.servico<financeiro::Cobranca>().titulosDaVenda(venda, cartao);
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
    if (!prepararConclusao(valorDoCampo))
        return;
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
        try {
            m_servico.gravarPagamento(pagamento());
        } catch (const Erro& e) {
            Mensagens::erro(e.mensagem());
            return;
        }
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

bool TfrmFechaVenda::prepararConclusao(bool valorDoCampo) {
    try {
        const std::optional<ValorLinha> digitado =
            valorDoCampo ? valorDigitado() : std::optional<ValorLinha>();
        if (digitado) {
            // A refused amount does not stop the sale: its message is shown and the closing goes on.
            try {
                m_pagamento.definirValor(linhaAtual(), digitado->valor);
            } catch (const Erro& e) {
                erroValor(QStringLiteral("Erro -82: "), e.mensagem());
            }
            recarregarLinhas(linhaAtual());
        }
        // The sale as stored (its fields are saved as they are left) with what is saved only here.
        const int codigo = qryVenda->codigo;
        std::optional<VendaFechamento> lida = m_servico.lerVenda(codigo);
        if (!lida)
            throw Erro(QStringLiteral("Venda %1 não encontrada!").arg(codigo));
        lida->observacoes = memoObs->toPlainText();
        lida->cpfNota = edtCPF->text().trimmed();
        m_pagamento.venda = *lida;
        m_servico.completarVenda(m_pagamento);
        qryVenda = m_pagamento.venda;
        mostrarVenda();
        FTotalCartao = m_pagamento.soma({QStringLiteral("C"), QStringLiteral("E")});
        qrySomaFPG = m_pagamento.somas();
        releTerminal();
    } catch (const Erro& e) {
        Mensagens::erro(e.mensagem());
        return false;
    }
    return true;
}

void TfrmFechaVenda::fecharNoCaixa() {
    qrySomaFPG = m_pagamento.somas();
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
        m_servico.ValidaCPF_CNPJ(*qryVenda);
    } catch (const Erro&) {
        if (edtCPF->isVisible())
            edtCPF->setFocus();
        throw;
    }
    const Checagem checagem{[this](const QString& aviso) { return autorizarAviso(aviso); },
                            [](const QString& texto) { Mensagens::informacao(texto); }};
    if (!m_servico.ChecaFaturas(pagamento(), checagem) || !m_servico.ChecaNotinhas(m_pagamento, checagem) ||
        !m_servico.ChecaLimite(m_pagamento, checagem))
        return;
    Decisoes decisoes;
    // A dialog cancelled ends the closing here, silently, with nothing posted.
    if (!decidirPendencias(decisoes))
        return;
    // A register that finishes at once without a fiscal receipt (ModoImpressao's "F", below) finishes the
    // sale in the same write as its money.
    const bool finalizaJa = !m_terminal.usaTef && !m_terminal.usaPos && !configuracao.transmitirCartaoAuto &&
                            m_terminal.flag == QLatin1String("F");
    const int venda = qryVenda->codigo;
    // The sale row, the lines as typed and the closing's money in one write.
    qryVenda = m_servico.concluir(pagamento(), decisoes, Delivery && qryVenda->frete > Currency(),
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
    if (qryVenda) {
        m_servico.EstornaFinanceiro(qryVenda->codigo);
        // The lines stay as typed for the next closing of the sale.
        if (m_pagamentoAberto) {
            try {
                m_servico.gravarPagamento(pagamento());
            } catch (const Erro& e) {
                GravaLog(QStringLiteral("Erro -324: ") + e.mensagem());
            }
        }
    }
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
    tef->ConfigurarTEF(m_terminal.tef);
    tef->AtivarTEF(m_terminal.tef.gerenciador);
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
        // No amount has a letter: it chooses its line, as in the grid, after what was typed here is kept.
        if (!k->text().isEmpty() && k->text().at(0).isLetter() && k->modifiers() == Qt::NoModifier) {
            if (linhaDaTecla(k->text().at(0), static_cast<int>(qryVendasFPG.size()))) {
                if (edtValor->isModified())
                    GravarValorDigitado();
                LinhaPorTecla(k->text().at(0));
            }
            return true;
        }
    } else if (alvo == edtCPF && enter) {
        btnConcluirClick();
        return true;
    }
    return QDialog::eventFilter(alvo, evento);
}
