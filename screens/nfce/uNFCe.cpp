/*
 * Lists a company's NFC-e receipts and runs the commands on them. localiza turns the filter
 * controls into a FiltroNFCe, stores the answer in m_linhas and has preencherLista draw it;
 * aoMudarLinha then fills the detail pages for the row that atual returns. That row is a pointer
 * into m_linhas, so code that needs a receipt after a reload must hold its code instead.
 * Cancelling, voiding numbers, transmitting and consulting build a fresh TdmNFe with modulo,
 * prepare it with prepararModulo and finish by filtering again. The batch page works through
 * faturamento and the grid is redrawn from what that returns.
 */
#include "uNFCe.h"

#include "Configuracoes.h"
#include "Dados.h"
#include "Empresas.h"
#include "EstadosVenda.h"
#include "GravaLog.h"
#include "Mensagens.h"
#include "Modal.h"
#include "OrtaNFeNotasFiscais.h"
#include "PacoteNFCe.h"
#include "Relatorios.h"
#include "ReportPreview.h"
#include "Rotinas.h"
#include "ServicoNFe.h"
#include "TelaCupons.h"
#include "TelasNFCeInterno.h"
#include "TelasPedido.h"
#include "uCadProduto.h"
#include "uEmail.h"
#include "uEspera.h"
#include "uPacoteNFCe.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

using ortaga::Currency;
using ortaga::Mensagens;
using namespace ortaga::pos_fiscal;
using ortaga::cupons::celula;
using ortaga::cupons::dinheiro;
using ortaga::forms::botao;

namespace {

// Begins with its own line break, so it is appended directly to a message.
const QString kSuporte = QStringLiteral("\r\nEntre em contato com o suporte técnico");

// Describes this screen to the shared receipt list. The widths go by column position, one for each
// of the 15 titles: the first eleven add up to 1.00, and the two error columns, 12 and 13, bring
// the sum to 1.26 when they are shown.
ortaga::cupons::ModeloListaCupons modelo() {
    using namespace ortaga::cupons;
    return {.filtro = QStringLiteral("F1  | Filtrar "),
            .tamanhoBusca = 44,
            .abas = titulosAbas(abasNFCe()),
            .titulos = titulosColunas(15, [](int c) { return tituloColunaNFCe(ColunaNFCe(c)); }),
            // 0: hidden or as designed.
            .larguras = {0.04, 0.07, 0.09, 0.23, 0.09, 0.08, 0.08, 0.08, 0.08, 0.08, 0.08, 0, 0.06, 0.2, 0},
            .rotuloChave = QStringLiteral("CHAVE NFCe:"),
            .colunaData = int(ColunaNFCe::DataEmissao),
            .colunaTotal = int(ColunaNFCe::Total),
            .registrosAntesDoTotal = true,
            .limparFocaPeriodo = true};
}

} // namespace

// Builds the widgets around those of the base list, sets their starting state and connects the
// signals last. Because of that order, choosing the environment and the first page here does not
// yet run localiza or the other handlers.
TfrmNFCe::TfrmNFCe(ortaga::Contexto& contexto, QWidget* parent, const ortaga::forms::Partida& partida)
    : TfrmListaCupons(contexto, modelo(), parent),
      m_servico(contexto.servico<ortaga::pos_fiscal::ServicoNFCe>().documentos()), m_partida(partida) {
    setObjectName(QStringLiteral("frmNFCe"));
    setWindowTitle(QStringLiteral("NFC-e"));
    resize(1280, 680);

    cbbAmbiente = ortaga::forms::comboAmbiente("cbbAmbiente", this);
    // The position is looked up from btnLimpar rather than fixed, so the combo box stays just
    // before it if the shared filter row gains a widget.
    linhaFiltro->insertWidget(linhaFiltro->indexOf(btnLimpar), cbbAmbiente);
    btnLimpar->setToolTip(QStringLiteral("Limpar filtro da pesquisa"));

    Button2 = botao("Recuperar NFCe", "Button2", tsItens);
    DBGridCorrecao = new QTableWidget(tsItens);
    DBGridCorrecao->setObjectName(QStringLiteral("DBGridCorrecao"));
    DBGridCorrecao->setColumnCount(3);
    DBGridCorrecao->setHorizontalHeaderLabels(
        {QStringLiteral("Sequência"), QStringLiteral("Data"), QStringLiteral("Correção")});
    DBGridCorrecao->horizontalHeader()->setStretchLastSection(true);
    DBGridCorrecao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridCorrecao->verticalHeader()->hide();
    DBGridCorrecao->setMaximumHeight(110);
    // Starts hidden; aoMudarLinha shows it for a receipt that has correction letters.
    DBGridCorrecao->hide();
    layoutItens->insertWidget(1, DBGridCorrecao);
    linhaTotais->insertWidget(0, Button2);
    tsValidacao = new QWidget;
    ERROVALIDACAO = new QPlainTextEdit(tsValidacao);
    ERROVALIDACAO->setObjectName(QStringLiteral("ERROVALIDACAO"));
    ERROVALIDACAO->setReadOnly(true);
    (new QVBoxLayout(tsValidacao))->addWidget(ERROVALIDACAO);
    // This page is addressed by its index, 2, below and in TabSet1Change. A page inserted before
    // it would shift that number in both places.
    PageControl1->addTab(tsValidacao, QStringLiteral("Validação"));
    // Tab order as laid out: the environment before "Limpar", the items' page before the key.
    for (auto [antes, depois] : {std::pair<QWidget*, QWidget*>{btnFiltrar, cbbAmbiente},
                                 {DBGrid2, Button2},
                                 {Button2, DBGridCorrecao},
                                 {DBGridCorrecao, ERROVALIDACAO}})
        setTabOrder(antes, depois);

    btnAtualizar = botao("F12 | Atualizar", "btnAtualizar", this);
    btnCancelar = botao("F2 | Cancelar", "btnCancelar", this);
    bbInutilizar = botao("F3 | Inutilizar", "bbInutilizar", this);
    btnRecuperar = botao("F4 | Consultar", "btnRecuperar", this);
    btnTransmitir = botao("F5 | Transmitir", "btnTransmitir", this);
    btnLote = botao("F9 | Importar\r\nLote", "btnLote", this);

    montarLote();

    // The helper creates the whole page and returns its widgets. They are kept as members because
    // bbInutilizarClick fills them and btnInutilizarClick reads them back.
    const ortaga::forms::PaginaInutilizacao inutilizacao =
        ortaga::forms::paginaInutilizacao("PagUtilidade", false, "btnInutilizar", "btnFechar", this);
    PagUtilidade = inutilizacao.pagina;
    edtAno = inutilizacao.ano;
    edtSerie = inutilizacao.serie;
    edtInicial = inutilizacao.inicial;
    edtFinal = inutilizacao.final;
    edtJustificativa = inutilizacao.justificativa;
    btnInutilizar = inutilizacao.enviar;
    btnFechar = inutilizacao.fechar;

    auto* comandos = new QHBoxLayout;
    comandos->addWidget(btnCancelar);
    comandos->addWidget(bbInutilizar);
    comandos->addWidget(btnRecuperar);
    comandos->addWidget(btnTransmitir);
    comandos->addWidget(btnLote);
    btnFecharMes = botao("F11 | Fechar\r\nMês", "btnFecharMes", this);
    comandos->addWidget(btnFecharMes);
    btnImprimir = botao("F6 | Imprimir", "btnImprimir", this);
    btnRelatorio = botao("F7 | Relatório", "btnRelatorio", this);
    btnEmail = botao("F8 | E-mail", "btnEmail", this);
    btnVisualizar = botao("F10 | Visualizar", "btnVisualizar", this);
    for (QPushButton* b : {btnImprimir, btnRelatorio, btnEmail, btnVisualizar})
        comandos->addWidget(b);
    comandos->addStretch();
    comandos->addWidget(btnAtualizar);

    layoutTela->addLayout(barraChave);
    layoutTela->addWidget(PagUtilidade);
    layoutTela->addWidget(PagLote);
    layoutTela->addLayout(comandos);

    // Creation: the month so far, the validation page and the error columns hidden.
    PageControl1->setTabVisible(2, false);
    for (int c : {11, 12, 13})
        DBGrid1->setColumnHidden(c, true);
    PageControl1->setCurrentIndex(0);
    const int empresa = sessao().empresa;
    // A setting other than 1 selects index 0; filtro maps the index back to 1 or 0 in the same
    // way.
    cbbAmbiente->setCurrentIndex(m_servico.ambiente(empresa) == 1 ? 1 : 0);
    // Read once for the life of the window, so a changed setting takes effect when the screen is
    // opened again.
    m_porParte = m_servico.pesquisaPorParte(empresa);
    // Botoes reads direitos.editar, so it comes after Habilitacoes has been run for this screen's
    // menu item.
    Habilitacoes(QStringLiteral("MnNFCe"));
    Botoes();
    // Result 0 means the host answered. An ortaga::Erro from Ping becomes 1, so btnTransmitirClick
    // treats it like an unreachable host instead of failing with another message. As a member it
    // can be replaced by a different check.
    verificarInternet = [](const QString& host, quint16 porta) {
        try {
            return Ping(1000, host, porta);
        } catch (const ortaga::Erro&) {
            return 1;
        }
    };
    // The terminal is read when a module is created, not when the window is built. modulo is the
    // place that calls this hook.
    criarModulo = [this] { return familia().modulo(this->contexto().terminal()); };

    ligarComandos();
}

// The page of "F9 | Importar Lote": quotations and orders gathered and sent as one batch.
void TfrmNFCe::montarLote() {
    PagLote = new QGroupBox(QStringLiteral("Importar Documentos"), this);
    PagLote->setObjectName(QStringLiteral("PagLote"));
    edtNumeroLote = new QLineEdit(PagLote);
    edtNumeroLote->setObjectName(QStringLiteral("edtNumeroLote"));
    edtNumeroLote->setMaxLength(9);
    cbTipoLote = new QComboBox(PagLote);
    cbTipoLote->setObjectName(QStringLiteral("cbTipoLote"));
    // The order matters: btnAdicionarClick takes index 0 as a quotation and the other entry as an
    // order.
    cbTipoLote->addItems({QStringLiteral("ORÇAMENTO"), QStringLiteral("PEDIDO")});
    DBGrid3 = new QTableWidget(PagLote);
    DBGrid3->setObjectName(QStringLiteral("DBGrid3"));
    DBGrid3->setColumnCount(3);
    DBGrid3->setHorizontalHeaderLabels(
        {QStringLiteral("Tipo"), QStringLiteral("Número"), QStringLiteral("Total")});
    DBGrid3->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid3->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid3->verticalHeader()->hide();
    DBGrid3->setMaximumHeight(160);
    lblTotalLote = new QLabel(QStringLiteral("0,00"), PagLote);
    lblTotalLote->setObjectName(QStringLiteral("lblTotalLote"));
    btnAdicionar = botao("Adicionar", "btnAdicionar", PagLote);
    btnTransmitirLote = botao("Transmitir", "btnTransmitirLote", PagLote);
    btnSairLote = botao("Sair", "btnSairLote", PagLote);
    auto* ll = new QHBoxLayout(PagLote);
    auto* lc = new QVBoxLayout;
    lc->addWidget(new QLabel(QStringLiteral("Numero"), PagLote));
    lc->addWidget(edtNumeroLote);
    lc->addWidget(new QLabel(QStringLiteral("Tipo"), PagLote));
    lc->addWidget(cbTipoLote);
    lc->addWidget(btnAdicionar);
    lc->addStretch();
    ll->addLayout(lc);
    ll->addWidget(DBGrid3, 1);
    auto* lr = new QVBoxLayout;
    lr->addWidget(new QLabel(QStringLiteral("Total"), PagLote));
    lr->addWidget(lblTotalLote);
    lr->addWidget(btnTransmitirLote);
    lr->addWidget(btnSairLote);
    lr->addStretch();
    ll->addLayout(lr);
    // Stays out of sight until btnLoteClick has opened and drawn the batch.
    PagLote->hide();
}

// Joins buttons, keys and grids to their handlers. The function keys are bound to buttons, while
// the handlers of the editing commands test visibility and the edit right again before they act.
void TfrmNFCe::ligarComandos() {
    connect(btnAtualizar, &QPushButton::clicked, this, [this] { btnAtualizarClick(); });
    connect(cbbAmbiente, &QComboBox::currentIndexChanged, this, [this] { localiza(); });
    connect(TabSet1, &QTabBar::currentChanged, this, [this] { TabSet1Change(); });
    // The receipt's total is shown just while the items' page is in front; on another page, or
    // without a row, the label reads 0,00. aoMudarLinha applies the same rule, so changing the
    // page and changing the row agree.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        const LinhaNFCe* l = atual();
        lblTotalNota->setText(PageControl1->currentWidget() == tsItens && l ? dinheiro(l->total)
                                                                            : QStringLiteral("0,00"));
    });
    connect(DBGrid2, &QTableWidget::cellDoubleClicked, this, [this] { DBGrid2DblClick(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    // "Copiar" of the error tabs' list and of the validation page.
    auto* copiarErro = new QAction(QStringLiteral("Copiar"), DBGrid1);
    DBGrid1->addAction(copiarErro);
    // The action stays attached but has no menu until TabSet1Change moves to a tab with errors and
    // switches the policy.
    DBGrid1->setContextMenuPolicy(Qt::NoContextMenu);
    connect(copiarErro, &QAction::triggered, this, [this] {
        // The row is read when the action fires, so the text belongs to the receipt selected at
        // that moment. A blank reason leaves the clipboard as it was.
        const LinhaNFCe* l = atual();
        if (l && !l->xmotivo.trimmed().isEmpty())
            ortaga::forms::copiarTexto(QStringLiteral("Código: ") + QString::number(l->cstat) +
                                       QStringLiteral("\r\nRejeição: ") + l->xmotivo);
    });
    auto* copiarValidacao = new QAction(QStringLiteral("Copiar"), ERROVALIDACAO);
    ERROVALIDACAO->addAction(copiarValidacao);
    ERROVALIDACAO->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(copiarValidacao, &QAction::triggered, this,
            [this] { ortaga::forms::copiarTexto(ERROVALIDACAO->toPlainText().trimmed()); });
    teclaBotao(Qt::Key_F12, btnAtualizar);
    teclaBotao(Qt::Key_F2, btnCancelar);
    teclaBotao(Qt::Key_F3, bbInutilizar);
    teclaBotao(Qt::Key_F4, btnRecuperar);
    teclaBotao(Qt::Key_F5, btnTransmitir);
    teclaBotao(Qt::Key_F9, btnLote);
    teclaBotao(Qt::Key_F11, btnFecharMes);
    connect(btnFecharMes, &QPushButton::clicked, this, [this] { btnFecharMesClick(); });
    teclaBotao(Qt::Key_F6, btnImprimir);
    teclaBotao(Qt::Key_F7, btnRelatorio);
    teclaBotao(Qt::Key_F8, btnEmail);
    teclaBotao(Qt::Key_F10, btnVisualizar);
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(btnRelatorio, &QPushButton::clicked, this, [this] { btnRelatorioClick(); });
    connect(btnEmail, &QPushButton::clicked, this, [this] { btnEmailClick(); });
    connect(btnVisualizar, &QPushButton::clicked, this, [this] { btnVisualizarClick(); });
    connect(btnLote, &QPushButton::clicked, this, [this] { btnLoteClick(); });
    connect(btnAdicionar, &QPushButton::clicked, this, [this] { btnAdicionarClick(); });
    connect(btnTransmitirLote, &QPushButton::clicked, this, [this] { btnTransmitirLoteClick(); });
    connect(btnSairLote, &QPushButton::clicked, this, [this] { PagLote->hide(); });
    // Delete is bound to the batch grid, so it keeps its usual meaning in the text boxes of the
    // same page.
    teclaEm(Qt::Key_Delete, DBGrid3, [this] { excluirDoLote(); });
    connect(btnTransmitir, &QPushButton::clicked, this, [this] { btnTransmitirClick(); });
    connect(btnRecuperar, &QPushButton::clicked, this, [this] { btnRecuperarClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    connect(bbInutilizar, &QPushButton::clicked, this, [this] { bbInutilizarClick(); });
    connect(btnInutilizar, &QPushButton::clicked, this, [this] { btnInutilizarClick(); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { PagUtilidade->hide(); });
    tecla(Qt::Key_F1, [this] { edtLoc->setFocus(); });
    ortaga::forms::enterComoTab(this);
}

void TfrmNFCe::PosOnShow() {
    // An unregistered terminal brings up a notice but does not close the window; the steps below
    // still run.
    if (!m_servico.terminalCadastrado(contexto().terminal()))
        Mensagens::informacao(QStringLiteral("Terminal não cadastrado!") + kSuporte);
    ordenarPeloNumero();
    maskInicio->setFocus();
    tamanho();
}

// Takes a snapshot of the controls for one search. idx and descendente carry the chosen column and
// direction, the selected tab gives the status letter, and m_porParte comes from the company's
// setting read at creation.
FiltroNFCe TfrmNFCe::filtro() const {
    FiltroNFCe f;
    f.empresa = sessao().empresa;
    f.ambiente = cbbAmbiente->currentIndex() == 1 ? 1 : 0;
    f.inicio = lerDataDigitada(maskInicio->text());
    f.fim = lerDataDigitada(maskFim->text());
    f.coluna = ColunaNFCe(idx);
    f.texto = edtLoc->text();
    f.porParte = m_porParte;
    f.situacao = abasNFCe().value(TabSet1->currentIndex()).situacao;
    f.descendente = descendente;
    return f;
}

// m_linhas is replaced after listar has returned. If the query fails with an ortaga::Erro, the
// earlier list and the grid drawn from it stay in step, and the user sees the message.
void TfrmNFCe::localiza() {
    try {
        m_linhas = m_servico.listar(filtro());
    } catch (const ortaga::Erro& e) {
        Mensagens::erro(e.mensagem());
        return;
    }
    preencherLista();
}

// Draws m_linhas and its totals. The texts must come in column order: textosCupom supplies the
// first ones, then follow the contingency time, status code, reason and file, which with 15
// columns are 11 to 14. A status code of 0 is shown as blank.
void TfrmNFCe::preencherLista() {
    ortaga::cupons::mostrarDocumentos(
        DBGrid1, m_linhas,
        [](const LinhaNFCe& l) {
            return ortaga::cupons::textosCupom(l, l.numero)
                   << l.contingencia.toString(QStringLiteral("dd/MM/yyyy HH:mm"))
                   << (l.cstat ? QString::number(l.cstat) : QString()) << l.xmotivo << l.arquivo;
        },
        lblTotal, lblRegistros);
    // Called directly so that the detail pages are refreshed even when the redraw signals no
    // change of row, for example when the new list is empty.
    aoMudarLinha();
}

// Gives the selected receipt, or null when there is none, so callers test the result. The pointer
// refers to an element of m_linhas and must not be used after localiza.
const LinhaNFCe* TfrmNFCe::atual() const {
    return ortaga::cupons::linhaAtual(DBGrid1, m_linhas);
}

// Refreshes what depends on the selected receipt: key, validation text, items, totals and
// correction letters. Items and letters are read from the service again on each call, which is why
// other methods call this after a change to the data. Without a row, each part falls back to empty
// or zero.
void TfrmNFCe::aoMudarLinha() {
    const LinhaNFCe* l = atual();
    ortaga::forms::mostrarChave(edtChave, btnCopiarChave, l ? l->chave : QString());
    ERROVALIDACAO->setPlainText(l ? l->errovalidacao : QString());
    // Emptied before the test, so moving to no receipt does not leave the items of the former one
    // on screen.
    DBGrid2->setRowCount(0);
    Currency total;
    if (l) {
        const QList<ItemNFCeLista> itens = m_servico.itens(l->codigo, sessao().empresa);
        total = ortaga::cupons::mostrarItens(DBGrid2, itens);
    }
    lblTotalItens->setText(dinheiro(total));
    lblTotalNota->setText(PageControl1->currentWidget() == tsItens && l ? dinheiro(l->total)
                                                                        : QStringLiteral("0,00"));
    const QList<CartaNFCe> cartas = l ? m_servico.cartas(l->codigo, sessao().empresa) : QList<CartaNFCe>();
    DBGridCorrecao->setRowCount(int(cartas.size()));
    for (int r = 0; r < cartas.size(); ++r) {
        DBGridCorrecao->setItem(r, 0, celula(QString::number(cartas[r].sequencia), true));
        DBGridCorrecao->setItem(r, 1, celula(cartas[r].data.toString(kData)));
        DBGridCorrecao->setItem(r, 2, celula(cartas[r].correcao));
    }
    // The small grid takes up space on the items' page just for receipts that have letters.
    DBGridCorrecao->setVisible(!cartas.isEmpty());
}

// Puts the list back into ascending order before it searches; filtro reads descendente, so the
// assignment must come before localiza.
void TfrmNFCe::btnAtualizarClick() {
    btnAtualizar->setEnabled(false);
    descendente = false;
    localiza();
    edtLoc->setFocus();
    btnAtualizar->setEnabled(true);
}

// Adapts the window to the chosen status tab and then searches. The letters D, O and X bring up
// the validation page, the code and reason columns and the copy menu; other tabs hide them. Column
// 11 is not touched and keeps the hidden state set at creation.
void TfrmNFCe::TabSet1Change() {
    const QString s = abasNFCe().value(TabSet1->currentIndex()).situacao;
    const bool erros = s == QLatin1String("D") || s == QLatin1String("O") || s == QLatin1String("X");
    PageControl1->setTabVisible(2, erros);
    DBGrid1->setColumnHidden(12, !erros);
    DBGrid1->setColumnHidden(13, !erros);
    DBGrid1->setContextMenuPolicy(erros ? Qt::ActionsContextMenu : Qt::NoContextMenu);
    // The status filter is taken from the current tab inside filtro, so this search already uses
    // the new one.
    localiza();
}

// Hides the editing commands from a user without the edit right instead of greying them out. The
// handlers rely on that too, since several of them test isVisible before they act.
void TfrmNFCe::Botoes() {
    for (QPushButton* b : {btnCancelar, bbInutilizar, btnRecuperar, btnTransmitir, btnLote, Button2})
        b->setVisible(direitos.editar);
}

// Creates a module for a single command. The caller owns it, and it is destroyed when that command
// ends, so printer and component settings do not carry over to the next one. Its status changes
// are sent to the waiting notice of this window.
std::unique_ptr<TdmNFe> TfrmNFCe::modulo() {
    std::unique_ptr<TdmNFe> dm = criarModulo();
    dm->AoMudarStatus = esperaDaJanela(this);
    return dm;
}

// Decides which host is tried before transmitting. A configured host is used with port 80 and
// needs no module. Otherwise the address is taken from the authorization service of the company's
// state, which requires a configured module; that module is left in dm so the caller can go on
// with it. An empty result means there is nothing to test, not that the network is down.
std::optional<TfrmNFCe::AlvoInternet> TfrmNFCe::alvoInternet(std::unique_ptr<TdmNFe>& dm) {
    const QString host = ortaga::Configuracoes::ler().hostVerificacao;
    if (!host.isEmpty())
        return AlvoInternet{host, 80};
    try {
        dm = modulo();
        dm->ConfiguraNFe(QStringLiteral("NFCe"));
        ortaga::fiscal::nfe::TOrtaNFe& nfe = dm->OrtaNFe();
        const auto& ws = nfe.Configuracoes().WebServices();
        const QUrl url(nfe.LerURLDeParams(QStringLiteral("NFCe"), ws.UF(), ws.Ambiente,
                                          QStringLiteral("NfeAutorizacao"), 4.0));
        if (url.host().isEmpty())
            return std::nullopt;
        // A port written in the address wins; otherwise the scheme decides. An https address
        // without a port gives 443, an http one gives 80, and one ending in :8443 gives 8443.
        return AlvoInternet{url.host(), quint16(url.port(url.scheme() == QLatin1String("http") ? 80 : 443))};
    } catch (const std::exception& e) {
        GravaLog(QStringLiteral("Erro -157: ") + ortaga::mensagemDe(e));
        return std::nullopt;
    }
}

// Sets up the printer, if asked for, and then the NFC-e settings. A failure in either step is
// logged and shown but not thrown on, so the second step runs after a failed first one and the
// caller continues. The a4 flag has an effect just when impressora is true.
void TfrmNFCe::prepararModulo(TdmNFe& dm, bool impressora, bool a4) {
    const QString suporte = kSuporte;
    if (impressora) {
        try {
            if (a4)
                dm.ImpressoraA4NFCe(QStringLiteral("NFCe"));
            else
                dm.ImpressoraNFCeDoTerminal();
        } catch (const std::exception& e) {
            const QString m = ortaga::mensagemDe(e);
            GravaLog(QStringLiteral("Erro -155: ") + m);
            // The case is recognised by the wording of the exception. If that text changes where
            // it is thrown, the user gets the general message instead of the hint about the
            // printer.
            if (m.contains(QStringLiteral("Porta não definida")))
                Mensagens::atencao(QStringLiteral(
                    "Erro: Verifique se a impressora foi configurada corretamente ou está desligada"));
            else
                Mensagens::erro(QStringLiteral("Erro: ") + m + suporte);
        }
    }
    try {
        dm.ConfiguraNFe(QStringLiteral("NFCe"));
    } catch (const std::exception& e) {
        GravaLog(QStringLiteral("Erro -157: ") + ortaga::mensagemDe(e));
        Mensagens::erro(QStringLiteral("Erro: ") + ortaga::mensagemDe(e) + suporte);
    }
}

void TfrmNFCe::btnCancelarClick() {
    // The right is checked here too: a hidden button's key or a stale click does nothing.
    if (!btnCancelar->isVisible() || !direitos.editar)
        return;
    const LinhaNFCe* l = atual();
    if (!l) {
        Mensagens::informacao(QStringLiteral("Nenhum registro encontrado!"));
        return;
    }
    // A cancellation whose reversal was cut short is finished now; nothing goes to the authority.
    if (ortaga::pos::EstadoNFCe::daLetra(l->situacao) == ortaga::pos::EstadoNFCe::Cancelado) {
        try {
            // True means a pending reversal was completed and the command ends here. False means
            // there was none to finish, so the flow goes on to the ordinary refusal test below.
            if (familia().concluirEstorno(l->codigo)) {
                btnFiltrarClick(false);
                Mensagens::informacao(QStringLiteral("O estorno da venda da NFC-e cancelada foi concluído."));
                return;
            }
        } catch (const std::exception& e) {
            Mensagens::erro(ortaga::mensagemDe(e));
            return;
        }
    }
    bool aviso = false;
    // An empty text means the status allows cancelling. Otherwise aviso picks the kind of message
    // box for the refusal.
    if (const QString r = recusaCancelamentoNFCe(l->situacao, &aviso); !r.isEmpty()) {
        aviso ? Mensagens::atencao(r) : Mensagens::informacao(r);
        return;
    }
    // From here on the code alone is used, so the rest does not depend on the row pointer staying
    // valid.
    const int codigo = l->codigo;
    if (!Mensagens::confirmacao(QStringLiteral("Confirmar o cancelamento da NFCe?")))
        return;
    // The supervisor is asked after the user has confirmed and before a module is created, so a
    // refusal ends the command with nothing prepared.
    if (!ortaga::cupons::supervisorAutoriza(*this))
        return;
    btnCancelar->setEnabled(false);
    try {
        std::unique_ptr<TdmNFe> dm = modulo();
        prepararModulo(*dm, true);
        // An empty result means no justification was given. Nothing is cancelled then, and the
        // method still enables the button and filters again. A text that fails the check is
        // answered with its reason and does not reach Cancelar.
        if (const std::optional<QString> justificativa = ortaga::forms::pedirJustificativa(this)) {
            if (const QString r = checarJustificativaCancelamento(*justificativa); !r.isEmpty()) {
                Mensagens::atencao(r);
            } else {
                familia().cancelamento(*dm).Cancelar(codigo, *justificativa);
                Mensagens::informacao(QStringLiteral("Cancelamento da NFC-e realizado com sucesso!"));
            }
        }
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
    btnCancelar->setEnabled(true);
    btnFiltrarClick(false);
}

// Opens the page for voiding numbers with suggestions from the selected receipt. Both ends receive
// the same number, so a row with number 120 proposes 120 to 120 and the user widens the range if
// needed. Without a row, the series and both numbers start blank. The year comes from the
// computer's clock.
void TfrmNFCe::bbInutilizarClick() {
    if (!bbInutilizar->isVisible() || !direitos.editar)
        return;
    const LinhaNFCe* l = atual();
    edtAno->setText(QString::number(QDate::currentDate().year()));
    edtSerie->setText(l ? l->serie : QString());
    edtInicial->setText(l ? QString::number(l->numero) : QString());
    edtFinal->setText(edtInicial->text());
    edtJustificativa->setText(QStringLiteral("QUEBRA DE SEQUÊNCIA DE NUMERAÇÃO"));
    // The batch page and this one take turns; btnLoteClick does the reverse.
    PagLote->hide();
    PagUtilidade->show();
    edtSerie->setFocus();
}

void TfrmNFCe::btnInutilizarClick() {
    // The button that opens the page is tested, because Botoes hides that one and not the send
    // button inside the page.
    if (!bbInutilizar->isVisible() || !direitos.editar)
        return;
    if (!m_servico.pastaInutilizacaoConfigurada(sessao().empresa)) {
        Mensagens::atencao(QStringLiteral("Pasta de arquivos inutilização não configurada!"));
        return;
    }
    // Answering no also closes the page and filters again; the typed values are replaced the next
    // time bbInutilizarClick runs.
    if (!Mensagens::confirmacao(
            QStringLiteral("Confirma a inutilização dos números não usados no período?"))) {
        PagUtilidade->hide();
        btnFiltrarClick(false);
        return;
    }
    btnInutilizar->setEnabled(false);
    PagUtilidade->hide();
    try {
        std::unique_ptr<TdmNFe> dm = modulo();
        prepararModulo(*dm, false);
        // toInt yields 0 for blank or non-numeric text, so such a year or limit reaches Inutilizar
        // as 0. A false result shows no message here; problems that are thrown are shown by the
        // catch.
        if (familia().cancelamento(*dm).Inutilizar(edtJustificativa->text(), edtSerie->text().trimmed(),
                                                   edtAno->text().toInt(), edtInicial->text().toInt(),
                                                   edtFinal->text().toInt()))
            Mensagens::informacao(QStringLiteral("Numeração inutilizada com sucesso!"));
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
    btnInutilizar->setEnabled(true);
    btnFiltrarClick(false);
}

InstalacaoNFCe TfrmNFCe::instalacao() const {
    InstalacaoNFCe i;
    // Falls back to 1.0 when the application has no version set, so the field is not left empty.
    i.versao = QCoreApplication::applicationVersion().isEmpty() ? QStringLiteral("1.0")
                                                                : QCoreApplication::applicationVersion();
    return i;
}

// Sends the selected receipt or the whole list. The connection is tried first, then the status of
// the selected row, and just after that are the module prepared and the question asked. The list
// is filtered again at the end because the statuses may have changed.
void TfrmNFCe::btnTransmitirClick() {
    if (!btnTransmitir->isVisible() || !direitos.editar)
        return;
    std::unique_ptr<TdmNFe> dm;
    const std::optional<AlvoInternet> alvo = alvoInternet(dm);
    // Without a target the test is skipped and the transmission goes ahead. A result other than 0
    // stops the command before a receipt is touched.
    if (alvo && verificarInternet(alvo->host, alvo->porta) != 0) {
        Mensagens::atencao(
            QStringLiteral("Computador sem acesso à Internet!\r\nTente transmitir mais tarde.\r\n"
                           "Endereço testado: %1, porta %2 (configuração [Rede] HostVerificacao do "
                           "arquivo %3; vazia: o servidor da SEFAZ da UF da empresa).")
                .arg(alvo->host)
                .arg(alvo->porta)
                .arg(QString::fromLatin1(ortaga::Configuracoes::NomeArquivo)));
        return;
    }
    const LinhaNFCe* l = atual();
    // An unknown status letter is handled as a cancelled receipt and so stops here. The selected
    // row decides whether the command runs at all, even if the whole list is chosen afterwards.
    if (!l || !ortaga::pos::EstadoNFCe::daLetra(l->situacao)
                   .value_or(ortaga::pos::EstadoNFCe::Cancelado)
                   .pendente())
        return;
    btnTransmitir->setEnabled(false);
    try {
        // alvoInternet leaves a module here when it had to look up the service address; with a
        // configured host there is none yet.
        if (!dm)
            dm = modulo();
        prepararModulo(*dm, true);
        // Yes takes the listed receipts, no takes the selected one, and cancel sends nothing but
        // still leads to the new search at the end.
        const Mensagens::Resposta todas =
            Mensagens::confirmacaoComCancelar(QStringLiteral("Deseja enviar todas as NFCe?"));
        if (todas != Mensagens::Resposta::Cancelar) {
            std::unique_ptr<TransmissaoNFCe> tp = transmissao(*dm);
            TransmissaoNFCe& t = *tp;
            // The codes are gathered before the first transmission, so the loop below does not
            // read m_linhas or the row pointer.
            QList<int> codigos;
            if (todas == Mensagens::Resposta::Sim)
                for (const LinhaNFCe& x : m_linhas)
                    codigos << x.codigo;
            else
                codigos << l->codigo;
            // The number of codes, not the answer given, decides how much is reported. With 30
            // codes, of which 28 are transmitted, one fails and one is denied, just the denial is
            // shown. A list with a single receipt shows its success or error even when the answer
            // was yes.
            for (int codigo : codigos) {
                const ResultadoTransmissao r = t.Transmitir(codigo);
                // Sending them all, only the outcomes that end a document are shown.
                if (r.desfecho == DesfechoTransmissao::Cancelada ||
                    r.desfecho == DesfechoTransmissao::Denegada ||
                    r.desfecho == DesfechoTransmissao::Inutilizada)
                    Mensagens::erro(r.mensagem);
                else if (codigos.size() == 1 && r.desfecho == DesfechoTransmissao::Transmitida)
                    Mensagens::informacao(r.mensagem);
                else if (codigos.size() == 1 && r.desfecho == DesfechoTransmissao::Erro)
                    Mensagens::erro(r.mensagem);
            }
            // Runs once, after the loop, for one receipt as well as for many. An exception during
            // the loop skips it.
            t.ContingenciasComProtocolo();
        }
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
    btnTransmitir->setEnabled(true);
    btnFiltrarClick(false);
}

// Asks the authority about the listed receipts or the selected one. An empty list ends the command
// before a module is created. Unlike transmitting, there is no connection test or status test of
// the row first.
void TfrmNFCe::btnRecuperarClick() {
    if (!btnRecuperar->isVisible() || !direitos.editar || m_linhas.isEmpty())
        return;
    const LinhaNFCe* l = atual();
    btnRecuperar->setEnabled(false);
    try {
        std::unique_ptr<TdmNFe> dm = modulo();
        prepararModulo(*dm, true);
        std::unique_ptr<TransmissaoNFCe> tp = transmissao(*dm);
        TransmissaoNFCe& t = *tp;
        if (configurarComponente)
            configurarComponente(dm->OrtaNFe());
        if (Mensagens::confirmacao(QStringLiteral("Deseja consultar todas as NFCe?"))) {
            // The loop walks over its own copy, so a change of m_linhas during the consultations
            // cannot invalidate it. Copying a QList is cheap because the data is shared until one
            // side changes.
            const QList<LinhaNFCe> todas = m_linhas;
            for (const LinhaNFCe& x : todas)
                t.Consultar(x.codigo);
        } else if (l) {
            t.Consultar(l->codigo);
        }
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
    btnRecuperar->setEnabled(true);
    btnFiltrarClick(false);
}

// Opens the batch before drawing it, since preencherLote shows what faturamento returns at that
// moment. The page for voiding numbers is closed to make room.
void TfrmNFCe::btnLoteClick() {
    if (!btnLote->isVisible() || !direitos.editar)
        return;
    faturamento().abrirLote();
    preencherLote();
    PagUtilidade->hide();
    PagLote->show();
    edtNumeroLote->setFocus();
}

// Redraws the batch grid and sums its total from the stored documents, so it is called after
// adding and removing.
void TfrmNFCe::preencherLote() {
    const QList<DocumentoLote> l = faturamento().lote();
    DBGrid3->setRowCount(int(l.size()));
    Currency total;
    for (int r = 0; r < l.size(); ++r) {
        DBGrid3->setItem(r, 0, celula(l[r].tipo));
        QTableWidgetItem* n = celula(QString::number(l[r].numero), true);
        // The visible number is not what identifies the document for removal. Its code travels
        // hidden in the number's cell, where excluirDoLote reads it; moving it to another column
        // means changing both methods.
        n->setData(Qt::UserRole, l[r].codigo);
        DBGrid3->setItem(r, 1, n);
        DBGrid3->setItem(r, 2, celula(dinheiro(l[r].total), true));
        total += l[r].total;
    }
    lblTotalLote->setText(dinheiro(total));
}

// Returns a new billing object for each call, so the handlers must not expect one object to live
// on between clicks. The callback lets billing ask the NF-e service whether a sale already has an
// invoice. It captures this window, so the object must not outlive it.
FaturamentoNFCe TfrmNFCe::faturamento() {
    FaturamentoNFCe f = familia().faturamento(contexto().terminal());
    f.notaFiscalDaVenda = [this](int venda) {
        return contexto().servico<ortaga::nfe::ServicoNFe>().importacao().notaComVenda(venda);
    };
    return f;
}

void TfrmNFCe::btnAdicionarClick() {
    if (!btnLote->isVisible() || !direitos.editar)
        return;
    try {
        // The second argument is true for a quotation, the first entry of the type list.
        faturamento().adicionar(edtNumeroLote->text(), cbTipoLote->currentIndex() == 0);
    } catch (const ortaga::Erro& e) {
        Mensagens::erro(e.mensagem());
    }
    // Runs after a refusal too: the grid shows the batch as stored, and the number box is cleared
    // and focused for the next entry.
    preencherLote();
    edtNumeroLote->clear();
    edtNumeroLote->setFocus();
}

void TfrmNFCe::excluirDoLote() {
    const int r = DBGrid3->currentRow();
    // currentRow is -1 when no row is selected, and a cell may have no item; both cases end before
    // the question is asked.
    if (r < 0 || !DBGrid3->item(r, 1))
        return;
    if (!Mensagens::confirmacao(QStringLiteral("Deseja excluir o documento?")))
        return;
    faturamento().excluir(DBGrid3->item(r, 1)->data(Qt::UserRole).toInt());
    preencherLote();
}

void TfrmNFCe::btnTransmitirLoteClick() {
    if (!btnLote->isVisible() || !direitos.editar)
        return;
    btnTransmitirLote->setEnabled(false);
    try {
        // Warnings about the batch come back in the result and are shown one after another. An
        // exception ends the run with a single message instead.
        const ResultadoLote r = faturamento().gerar();
        for (const QString& aviso : r.avisos)
            Mensagens::erro(aviso);
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
    btnTransmitirLote->setEnabled(true);
    btnFiltrarClick(false);
}

// Creates the transmission for the given module, the current terminal and this program's version.
// It works with the module the caller owns, so that one has to stay alive while the transmission
// is used. The hook is passed on when it is set; otherwise the object keeps its own.
std::unique_ptr<TransmissaoNFCe> TfrmNFCe::transmissao(TdmNFe& dm) {
    auto t = familia().transmissao(dm, contexto().terminal(), instalacao());
    if (configurarComponente)
        t->configurarComponente = configurarComponente;
    return t;
}

// Opens the product of the double-clicked item, whose code is read from column 2 of the items'
// grid. Permission comes from m_partida.liberaProduto, which is separate from the edit right used
// by the receipt commands.
void TfrmNFCe::DBGrid2DblClick() {
    const LinhaNFCe* l = atual();
    const int r = DBGrid2->currentRow();
    if (!l || r < 0 || !DBGrid2->item(r, 2))
        return;
    if (!m_partida.liberaProduto) {
        Mensagens::atencao(QStringLiteral("Usuário não tem permissão para alterar os dados do produto!"));
        return;
    }
    TFrmCadProduto::alterar(contexto(), DBGrid2->item(r, 2)->text().toInt(), this);
    // Reads the items again, so changes made in the product form can show up in the grid.
    aoMudarLinha();
}

// Rewrites a stored receipt from its XML after the user agrees. True means the update went
// through; a blank XML, a refusal or an error gives false, the errors having been shown already.
// It does not reload the list, which is left to the callers.
bool TfrmNFCe::atualizarDoXml(int codigo) {
    try {
        const QString xml = m_servico.xmlDe(codigo, sessao().empresa);
        if (xml.trimmed().isEmpty()) {
            m_servico.AtualizaNFCe(codigo, sessao().empresa, xml); // logs and raises the blank-XML error
            return false;
        }
        if (!Mensagens::confirmacao(
                QStringLiteral("Tem certeza que deseja atualizar a NFCe com o arquivo XML?")))
            return false;
        m_servico.AtualizaNFCe(codigo, sessao().empresa, xml);
        return true;
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
        return false;
    }
}

void TfrmNFCe::Button2Click() {
    // It rewrites the stored rows: the edit right is asked here as for the other document commands.
    if (!direitos.editar)
        return;
    const LinhaNFCe* l = atual();
    if (!l)
        return;
    // localiza replaces m_linhas, so the code is kept in order to find the receipt again.
    const int codigo = l->codigo;
    if (atualizarDoXml(codigo)) {
        localiza();
        // The row is searched by code because its position may differ after the reload. If the
        // receipt is no longer listed, the selection stays where the search left it.
        for (int r = 0; r < m_linhas.size(); ++r)
            if (m_linhas[r].codigo == codigo)
                DBGrid1->setCurrentCell(r, 0);
        PageControl1->setCurrentWidget(tsItens);
    }
}

// Offers to rewrite, one by one, the receipts of the period that the service reports as divergent,
// and returns how many were updated. With three divergent receipts and one refusal the result is
// 2. An incomplete or invalid date gives 0 without a query.
int TfrmNFCe::CorrigeDivergencia() {
    const QDate inicio = lerDataDigitada(maskInicio->text());
    const QDate fim = lerDataDigitada(maskFim->text());
    if (!inicio.isValid() || !fim.isValid())
        return 0;
    int n = 0;
    for (const DivergenciaNFCe& d : m_servico.divergentes(sessao().empresa, inicio, fim))
        if (atualizarDoXml(d.codigo))
            ++n;
    return n;
}

void TfrmNFCe::btnFecharMesClick() {
    const QDate inicio = lerDataDigitada(maskInicio->text());
    const QDate fim = lerDataDigitada(maskFim->text());
    // The list is read again just when a receipt was rewritten. This comes before the package
    // opens, because whether m_linhas is empty is passed to it.
    if (CorrigeDivergencia() > 0)
        localiza();
    abrirPacoteNFCe(contexto(), this, inicio, fim, m_linhas.isEmpty());
}

void TfrmNFCe::btnRelatorioClick() {
    try {
        CorrigeDivergencia();
        btnRelatorio->setEnabled(false);
        // Enables the button again however the block is left. When an exception is thrown, the
        // guard runs before the catch, so the button is already usable while the message is open.
        const auto liberar = qScopeGuard([this] { btnRelatorio->setEnabled(true); });
        std::unique_ptr<TdmNFe> dm = modulo();
        // The report is limited to the status of the selected tab and to the typed period.
        const QString situacao = abasNFCe().value(TabSet1->currentIndex()).situacao;
        const std::unique_ptr<ortaga::report::Report> r = familia().pacote(*dm).Relatorio(
            lerDataDigitada(maskInicio->text()), lerDataDigitada(maskFim->text()), {situacao});
        ortaga::forms::mostrarRelatorio(*r, this);
    } catch (const std::exception& e) {
        const QString m = ortaga::mensagemDe(e);
        GravaLog(QStringLiteral("Erro -254: ") + m);
        Mensagens::erro(QStringLiteral("Erro no relatório!\r\n") + m + kSuporte);
    }
}

namespace {

// The document of a receipt for its DANFE: a cancelled one as its stored cancelled document when that loads
// as one, else as issued; statuses without a document of their own load nothing.
bool carregarParaDanfe(ortaga::fiscal::nfe::TNotasFiscais& notas, const DanfeNFCe& d) {
    notas.Clear();
    const QString s = d.situacao;
    QStringList tentativas;
    // The order sets the preference. With a blank or unreadable cancelled document, the loop moves
    // on to the issued one.
    if (s == QLatin1String("C"))
        tentativas << d.xmlCancelamento << d.xml;
    else if (s == QLatin1String("T") || s == QLatin1String("O") || s == QLatin1String("D") ||
             s == QLatin1String("X"))
        tentativas << d.xml;
    for (const QString& xml : tentativas) {
        if (xml.trimmed().isEmpty())
            continue;
        try {
            notas.LoadFromString(xml);
        } catch (const std::exception&) {
            // Removes what a failed load may have left behind, so the count below refers to this
            // attempt and the next text starts from an empty list.
            notas.Clear();
        }
        // Success is judged by a document being present, since a load can end without an exception
        // and still bring none.
        if (notas.Count() > 0)
            return true;
    }
    return false;
}

} // namespace

// Shows the receipt's DANFE on screen. The stored data supplies the XML, carregarParaDanfe loads
// the suitable document, and the module's viewing report draws it for the preview dialog.
void TfrmNFCe::btnVisualizarClick() {
    const LinhaNFCe* l = atual();
    if (!l)
        return;
    const int codigo = l->codigo;
    try {
        std::unique_ptr<TdmNFe> dm = modulo();
        dm->VisualizarNFCe();
        prepararModulo(*dm, false);
        if (configurarComponente)
            configurarComponente(dm->OrtaNFe());
        const DanfeNFCe d = m_servico.danfe(codigo, sessao().empresa);
        if (d.xml.trimmed().isEmpty()) {
            GravaLog(QStringLiteral("Erro -297: Erro XML não encontrado"));
            Mensagens::erro(QStringLiteral("Erro XML não encontrado") + kSuporte);
            return;
        }
        ortaga::fiscal::nfe::TNotasFiscais& notas = dm->OrtaNFe().NotasFiscais();
        if (!carregarParaDanfe(notas, d)) {
            // Receipts in these two states are not loaded by carregarParaDanfe, so the command
            // ends without a message. In other states, failing to load is reported as an error.
            if (ortaga::pos::EstadoNFCe::daLetra(d.situacao) == ortaga::pos::EstadoNFCe::Gravado ||
                ortaga::pos::EstadoNFCe::daLetra(d.situacao) == ortaga::pos::EstadoNFCe::Inutilizado)
                return;
            GravaLog(QStringLiteral("Erro -297: Erro ao carregar o XML"));
            Mensagens::erro(QStringLiteral("Erro ao carregar o XML") + kSuporte);
            return;
        }
        ortaga::fiscal::danfe::TOrtaNFeDANFCeFortes& danfe = dm->DANFCeVisualizar();
        // Set before Preparar, which builds the pages from the report's settings.
        danfe.NFeCancelada =
            ortaga::pos::EstadoNFCe::daLetra(d.situacao) == ortaga::pos::EstadoNFCe::Cancelado;
        // The dialog is declared after the module and is therefore destroyed before it, so the
        // report and the document it was prepared from last as long as the preview.
        ortaga::report::ReportPreviewDialog previa(danfe.Preparar(notas[0].NFe(), false), this);
        ortaga::forms::executarModal(previa);
    } catch (const std::exception& e) {
        const QString m = ortaga::mensagemDe(e);
        GravaLog(QStringLiteral("Erro -253: ") + m);
        Mensagens::erro(QStringLiteral("Erro ao visualizar o DANFe!\r\n") + m + kSuporte);
    }
}

void TfrmNFCe::btnImprimirClick() {
    const LinhaNFCe* l = atual();
    if (!l)
        return;
    btnImprimir->setEnabled(false);
    const auto liberar = qScopeGuard([this] { btnImprimir->setEnabled(true); });
    try {
        const DanfeNFCe d = m_servico.danfe(l->codigo, sessao().empresa);
        std::unique_ptr<TdmNFe> dm = modulo();
        // The tax amounts are given to both the A4 and the roll layout, so they are present
        // whichever one ImprimirNFe uses. The federal figure joins two stored parts: 3,00 in
        // tribFed and 1,50 in tribImp give 4,50.
        for (ortaga::fiscal::danfe::TOrtaDFeDANFeReport* danfe :
             std::initializer_list<ortaga::fiscal::danfe::TOrtaDFeDANFeReport*>{&dm->DANFCeA4(),
                                                                                &dm->DANFeBobina()}) {
            danfe->vTribFed = d.tribFed + d.tribImp;
            danfe->vTribEst = d.tribEst;
            danfe->vTribMun = d.tribMun;
        }
        dm->ImprimirNFe(d.xml, d.situacao, QStringLiteral("NFCe"));
    } catch (const std::exception& e) {
        const QString m = ortaga::mensagemDe(e);
        GravaLog(QStringLiteral("Erro -240: ") + m);
        Mensagens::erro(QStringLiteral("Erro ao imprimir!\r\n") + m + kSuporte);
    }
}

// Prepares the e-mail form with the receipt's XML and a PDF of its DANFE. Two components take
// part: the one in the module writes the XML file, and the one in the form sends the message and
// holds its own copy of the document.
void TfrmNFCe::btnEmailClick() {
    const LinhaNFCe* l = atual();
    if (!l)
        return;
    const int codigo = l->codigo;
    try {
        const int empresa = sessao().empresa;
        // Checked first, so an incomplete account is reported before a module is created or a file
        // is written.
        if (!m_servico.contaEmailCompleta(empresa)) {
            Mensagens::atencao(QStringLiteral("Configuração inválida do provedor/conta de e-mail!"));
            return;
        }
        const DanfeNFCe d = m_servico.danfe(codigo, empresa);
        if (d.xml.trimmed().isEmpty())
            throw ortaga::Erro(QStringLiteral("Erro XML não encontrado") + kSuporte);
        // The module outlives the form: the form's component borrows its A4 DANFE.
        std::unique_ptr<TdmNFe> dm = modulo();
        prepararModulo(*dm, true, true);
        if (configurarComponente)
            configurarComponente(dm->OrtaNFe());
        ortaga::fiscal::nfe::TNotasFiscais& notas = dm->OrtaNFe().NotasFiscais();
        notas.Clear();
        notas.LoadFromString(d.xml);
        // Without this test notas[0] below would read from an empty list. The exception is shown
        // by the catch at the end, and the form is not opened.
        if (notas.Count() == 0)
            throw ortaga::Erro(QStringLiteral("Erro ao carregar o XML") + kSuporte);
        notas[0].GravarXML();

        TFrmEmail f(contexto(), this);
        f.vNumero = d.numero;
        f.vNome = contexto().servico<ortaga::Empresas>().campo(empresa, QStringLiteral("FANTASIA"));
        f.vTipo = QStringLiteral("NFCE");
        f.vTituloAnexo.clear();
        f.eNotaFiscal = true;
        f.AnexaArquivo = false;
        // The form's component mails and draws this NFC-e with the company's settings too.
        try {
            // Without stored settings the component keeps its own. A failure here is logged and
            // shown, yet the form still opens.
            if (const std::optional<ConfigNFe> k = familia().configuracao())
                aplicarConfigNFe(f.NFe(), *k, QStringLiteral("NFCe"));
        } catch (const std::exception& e) {
            GravaLog(QStringLiteral("Erro -157: ") + ortaga::mensagemDe(e));
            Mensagens::erro(QStringLiteral("Erro: ") + ortaga::mensagemDe(e) + kSuporte);
        }
        if (configurarComponente)
            configurarComponente(f.NFe());
        // Emptied before loading, so that index 0 used for the PDF is this receipt.
        f.NFe().NotasFiscais().Clear();
        f.adicionarAnexo(d.chave);
        f.NFe().NotasFiscais().LoadFromString(d.xml);
        f.edtEmail->setText(d.emailCliente);
        f.NFe().Configuracoes().Geral().SetModeloDF(ortaga::fiscal::nfe::TpcnModeloDF::moNFCe);
        const QString numero = QString::number(d.numero);
        f.EdtAssunto->setText(QStringLiteral("NFC-e nº ") + numero);
        f.edtMensagem->setText(QStringLiteral("Segue em anexo XML e DANFe da NFC-e nº ") + numero);
        ortaga::fiscal::danfe::TOrtaNFeDANFCeFortesA4& danfe = dm->DANFCeA4();
        f.NFe().SetDANFE(&danfe);
        // The cancelled mark and the tax amounts have to be in place before ImprimirDANFEPDF draws
        // the page.
        danfe.NFeCancelada =
            ortaga::pos::EstadoNFCe::daLetra(d.situacao) == ortaga::pos::EstadoNFCe::Cancelado;
        danfe.vTribFed = d.tribFed + d.tribImp;
        danfe.vTribEst = d.tribEst;
        danfe.vTribMun = d.tribMun;
        // The PDF is produced before the form opens. If the form's component has no document
        // loaded, this step is skipped and the form is still shown.
        if (f.NFe().NotasFiscais().Count() > 0)
            danfe.ImprimirDANFEPDF(&f.NFe().NotasFiscais()[0].NFe());
        ortaga::forms::executarModal(f);
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
}
