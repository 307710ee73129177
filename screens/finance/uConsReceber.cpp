/*
 * Lists the titles of one side, receivable or payable, and starts their settlement, reversal,
 * printing, slips and editing. Filtrar is the hub: it turns the widgets into m_filtro, reads the
 * first page into m_lista, draws it and selects a title, which in turn loads m_baixas for the
 * detail. Further pages are appended by carregarMais, and the count and totals of a long list come
 * later through a timer. Grid rows and m_lista.titulos share their positions, so both must change
 * together. Actions that change data end by calling Filtrar with the title to stay on, or with
 * none after a deletion.
 */
#include "uConsReceber.h"

#include "CodigosFinanceiros.h"
#include "uBoletos.h"

#include "Mensagens.h"
#include "Modal.h"
#include "Relatorios.h"
#include "TelasFinanceiroInterno.h"
#include "uBaixaReceber.h"
#include "uSupervisor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

using ortaga::Currency;
using ortaga::Mensagens;
using namespace ortaga::financeiro;

namespace {

// Rows read at a time; the next ones come as the grid is scrolled to its end.
constexpr int kPagina = 300;
// Column widths in per mille of the grid (mark, Número ... Saldo).
const int kLargurasReceber[QuantidadeColunasTitulo] = {25, 55, 55, 60, 150, 200, 60, 55, 55, 55, 55, 60, 55};
// Indexed by ColunaTitulo, like the array above, so both must keep the enum's order and length.
// These shares add up to 955 per mille, the receivables' to 940.
const int kLargurasPagar[QuantidadeColunasTitulo] = {25, 50, 50, 80, 180, 200, 60, 50, 50, 50, 50, 60, 50};

// Dates that are not set come out as empty text, because toString of an invalid QDate is empty.
// The return after the switch covers a value outside the enum.
QString textoColuna(const Titulo& t, ColunaTitulo c) {
    switch (c) {
    case ColunaTitulo::Marca:
        return QString();
    case ColunaTitulo::Numero:
        return QString::number(t.codigo);
    case ColunaTitulo::Emissao:
        return t.data.toString(kData);
    case ColunaTitulo::Historico:
        return t.historico;
    case ColunaTitulo::Doc:
        return t.doc;
    case ColunaTitulo::Pessoa:
        return t.razao;
    case ColunaTitulo::Vencimento:
        return t.vencimento.toString(kData);
    case ColunaTitulo::Valor:
        return moeda(t.valor);
    case ColunaTitulo::Desconto:
        return moeda(t.desconto);
    case ColunaTitulo::Juros:
        return moeda(t.juros);
    case ColunaTitulo::Pago:
        return moeda(t.pago);
    case ColunaTitulo::DataBaixa:
        return t.dataBaixa.toString(kData);
    case ColunaTitulo::Saldo:
        return moeda(t.restante);
    }
    return QString();
}

// Relies on the enum's order: from Valor onwards the columns are amounts, with the settlement date
// as the exception. Another column without an amount placed after Valor would have to be excluded
// here too.
bool valorNumerico(ColunaTitulo c) {
    return c >= ColunaTitulo::Valor && c != ColunaTitulo::DataBaixa;
}

} // namespace

// One class serves both sides. The side is taken from the service and steers names, titles, rights
// and reports through receber(). The service is kept as a pointer and not owned, so it must
// outlive the screen. A sessaoCaixa means the screen was opened from a sales register, which hides
// or blocks some actions.
TfrmConsTitulos::TfrmConsTitulos(ortaga::Contexto& contexto, Titulos& servico, QWidget* parent,
                                 std::optional<int> sessaoCaixa)
    : TfrmDefault(contexto, parent), m_lado(servico.lado()), m_sessaoCaixa(sessaoCaixa), m_servico(&servico),
      m_cobranca(contexto.conexao(), contexto.sessao()) {
    const bool r = receber();
    setObjectName(r ? QStringLiteral("frmConsReceber") : QStringLiteral("frmConsPagar"));
    setWindowTitle(r ? QStringLiteral("Contas à Receber") : QStringLiteral("Contas à Pagar"));
    resize(1200, 680);

    // The montar functions create the member widgets that the layout below uses, so they must all
    // run before it, and before the events are connected.
    QGroupBox* filtros = montarFiltros();
    montarLocalizar();
    QWidget* pagTitulos = montarPaginaTitulos();
    QWidget* pagBaixas = montarPaginaBaixas();
    montarCarne();
    QWidget* comandos = montarComandos();
    auto* v = new QVBoxLayout(this);
    v->addWidget(filtros);
    v->addWidget(grpLocalizar);
    v->addWidget(paginas, 1);
    v->addWidget(pnlCarne);
    v->addWidget(comandos);

    ligarEventos();
    ligarTeclas(pagTitulos, pagBaixas);

    // Filtrar stops and starts this timer, so it has to exist before the first list is read.
    // Single shot with 300 ms means that the totals are queried once after a pause.
    m_timerResumo = new QTimer(this);
    m_timerResumo->setSingleShot(true);
    m_timerResumo->setInterval(300);
    connect(m_timerResumo, &QTimer::timeout, this, [this] { atualizarResumo(); });

    Habilitacoes(r ? QStringLiteral("MnCR") : QStringLiteral("MNCP"));
    // At the register, titles are not created, edited or printed as a list, whatever the user's
    // rights; settling stays possible.
    const bool pdv = m_sessaoCaixa.has_value();
    btnNovo->setVisible(direitos.incluir && !pdv);
    btnAlterar->setVisible(direitos.editar && !pdv);
    btnImprimir->setVisible(!pdv);

    cbPessoa->clear();
    for (const ortaga::ItemLista& i : m_servico->pessoasFiltro())
        cbPessoa->addItem(i.texto, i.codigo.toInt());
    cbPessoa->setCurrentIndex(0);
}

TfrmConsTitulos::~TfrmConsTitulos() = default;

// Names the screen to the supervisor's authorisation, with the same codes the constructor passes
// to Habilitacoes.
QString TfrmConsTitulos::tela() const {
    return receber() ? QStringLiteral("MnCR") : QStringLiteral("MNCP");
}

// The first load happens in escolherColuna, which ends in Filtrar. The " DESC" set here makes sure
// the order comes out as " ASC", since a repeated choice turns to descending just when the order
// was ascending.
void TfrmConsTitulos::PosOnShow() {
    idx = 0;
    vOrdem = QStringLiteral(" DESC");
    escolherColuna(static_cast<int>(ColunaTitulo::Numero));
    edtLoc->setFocus();
}

void TfrmConsTitulos::FormActivate() {
    // Its tab brought to the front again: another window may have settled, cancelled or deleted titles.
    if (isVisible())
        Filtrar();
}

// Both tables are in per mille, and integer division drops the fraction: 1150 pixels with a share
// of 25 give 28. The multiplication has to come first or each width would be 0.
void TfrmConsTitulos::resizeEvent(QResizeEvent* e) {
    TfrmDefault::resizeEvent(e);
    const int largura = grade->viewport()->width();
    const auto& l = receber() ? kLargurasReceber : kLargurasPagar;
    for (int i = 0; i < QuantidadeColunasTitulo; ++i)
        grade->setColumnWidth(i, largura * l[i] / 1000);
}

// Takes a snapshot of the widgets. Later pages and the summary are read with the stored copy, so
// typing between two reads does not mix two different lists.
FiltroTitulos TfrmConsTitulos::filtro() const {
    FiltroTitulos f;
    f.empresa = sessao().empresa;
    f.pessoa = cbPessoa->currentIndex() < 0 ? 0 : cbPessoa->currentData().toInt();
    f.coluna = static_cast<ColunaTitulo>(idx);
    // The text is compared with its leading space, as it is stored in vOrdem.
    f.decrescente = vOrdem == QLatin1String(" DESC");
    f.busca = edtLoc->text();
    f.informarPeriodo = chkPeriodo->isChecked();
    // An incomplete date in a box gives an invalid QDate; informarPeriodo tells whether the period
    // was asked for at all.
    f.inicio = QDate::fromString(edtInicio->text(), kData);
    f.fim = QDate::fromString(edtFim->text(), kData);
    // A tab bar without a current tab gives -1, which is raised to 0, the first tab. On the
    // payables side the type tabs are not consulted.
    f.situacao = static_cast<AbaSituacao>(std::max(0, tabSituacao->currentIndex()));
    f.tipo = receber() ? static_cast<AbaTipo>(std::max(0, tabTipo->currentIndex())) : AbaTipo::Todos;
    f.pesquisaPorParte = m_servico->config(sessao().empresa).pesquisaPorParte;
    f.hoje = QDate::currentDate();
    return f;
}

// Reads the first page again and returns to a title: the one in manter or, when that is 0, the one
// selected now. If reading fails, the message is shown and the grid keeps the rows it had.
void TfrmConsTitulos::Filtrar(int manter) {
    if (!manter && atual())
        manter = atual()->codigo;
    try {
        m_filtro = filtro();
        m_lista = m_servico->listar(m_filtro, kPagina);
    } catch (const ortaga::Erro& e) {
        Mensagens::erro(e.mensagem());
        return;
    }
    // Marks only where a batch can follow.
    const auto aba = static_cast<AbaSituacao>(std::max(0, tabSituacao->currentIndex()));
    const bool marcas = aba == AbaSituacao::Abertas || aba == AbaSituacao::Atrasadas;
    grade->setColumnHidden(0, !marcas);
    chkMarcar->setVisible(marcas);
    btnLote->setVisible(marcas);
    // Carnês and slips exist for open receivables; slips are also left out at the register.
    btnCarne->setVisible(receber() && aba == AbaSituacao::Abertas);
    btnBoleto->setVisible(receber() && aba == AbaSituacao::Abertas && !m_sessaoCaixa);
    preencherGrade();
    // Comes after the drawing, because it sets the current cell in rows that must exist. It may
    // read more pages to reach the title, and may thereby learn the totals that the next test asks
    // about.
    selecionar(manter);
    if (m_lista.resumoConhecido()) {
        m_timerResumo->stop();
        mostrarResumo();
    } else {
        // A long list: its count and totals come a moment later, once the typing pauses.
        lblTotalAberto->setText(QStringLiteral("..."));
        lblTotalPago->setText(QStringLiteral("..."));
        // Starting a running timer begins its 300 ms anew, so each further keystroke that filters
        // postpones the query. Three letters typed 100 ms apart cause one summary query, not
        // three.
        m_timerResumo->start();
    }
}

// Reached from the timer and from carregarMais, whichever comes first. Stopping the timer and
// testing resumoConhecido keep the same list from being summed twice.
void TfrmConsTitulos::atualizarResumo() {
    m_timerResumo->stop();
    if (m_lista.resumoConhecido())
        return;
    try {
        // Uses the filter the list was read with, not the widgets' present state, so the totals
        // belong to the rows shown.
        const ResumoTitulos r = m_servico->resumo(m_filtro);
        m_lista.quantidade = r.quantidade;
        m_lista.totais = r.totais;
    } catch (const ortaga::Erro& e) {
        Mensagens::erro(e.mensagem());
        return;
    }
    mostrarResumo();
}

void TfrmConsTitulos::mostrarResumo() {
    lblTotalAberto->setText(moeda(m_lista.totais.saldo));
    lblTotalPago->setText(moeda(m_lista.totais.pago));
    atualizarEstado();
}

// Draws the rows from desde to the end and leaves the earlier ones as they are, which keeps
// appending a page cheap. With desde at 0 the whole grid is redrawn, and a shorter list drops the
// surplus rows through setRowCount.
void TfrmConsTitulos::preencherGrade(int desde) {
    m_preenchendo = true;
    grade->setRowCount(static_cast<int>(m_lista.titulos.size()));
    const QDate hoje = QDate::currentDate();
    const QColor impar(231, 235, 241), par(255, 255, 255);
    for (int l = desde; l < m_lista.titulos.size(); ++l) {
        const Titulo& t = m_lista.titulos[l];
        // Settled comes first, so a title paid late is green and not red. Due today is not yet
        // overdue: with today the 10th, a title due on the 9th is red and one due on the 10th
        // black.
        const QColor texto = t.quitado()                                       ? QColor(0, 128, 0)
                             : (t.vencimento.isValid() && t.vencimento < hoje) ? QColor(255, 0, 0)
                                                                               : QColor(Qt::black);
        for (int c = 0; c < QuantidadeColunasTitulo; ++c) {
            auto* item = new QTableWidgetItem(textoColuna(t, static_cast<ColunaTitulo>(c)));
            // Setting a check state is what makes the box appear in an item, so just the first
            // column gets one.
            if (c == 0)
                item->setCheckState(t.marcado ? Qt::Checked : Qt::Unchecked);
            if (valorNumerico(static_cast<ColunaTitulo>(c)))
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            item->setForeground(texto);
            item->setBackground(l % 2 == 0 ? impar : par);
            grade->setItem(l, c, item);
        }
    }
    m_preenchendo = false;
}

// Appends the next page and tells whether rows were added. With 300 rows loaded and 120 more to
// come, it reads from position 300, sees a page shorter than 300 and settles the totals, then
// draws rows 300 to 419. A read that brings nothing also counts as the last page, but returns
// false so that callers' loops end.
bool TfrmConsTitulos::carregarMais() {
    if (m_lista.completa())
        return false;
    const int desde = static_cast<int>(m_lista.titulos.size());
    const QList<Titulo> mais = m_servico->continuar(m_filtro, desde, kPagina);
    m_lista.titulos << mais;
    if (mais.size() < kPagina && !m_lista.resumoConhecido()) {
        // The last page: every row is read, the count and totals are theirs.
        atualizarResumo();
    }
    if (mais.isEmpty())
        return false;
    const int atualLinha = grade->currentRow();
    // Follows the append, since the drawing takes its rows from m_lista. The current cell is then
    // put back, with m_preenchendo on to mark the change as the code's own.
    preencherGrade(desde);
    m_preenchendo = true;
    grade->setCurrentCell(atualLinha, std::max(1, grade->currentColumn()));
    m_preenchendo = false;
    return true;
}

// Loads the remaining pages one after another, for work that needs the entire list, such as
// reports and slips. The rows stay in m_lista and in the grid afterwards.
QList<Titulo> TfrmConsTitulos::todos() {
    while (carregarMais()) {
    }
    return m_lista.titulos;
}

// Makes the title with this code current, or the first row when it is not found, or no row at all
// in an empty list. It always ends by refreshing the detail, so the settlements shown belong to
// the new selection.
void TfrmConsTitulos::selecionar(int codigo) {
    int linha = -1;
    // A title further down is brought in with the rows before it, a few pages at most.
    int lidas = 0;
    for (int i = 0; linha < 0; ++i) {
        // At the end of the loaded rows another page is fetched, up to 10 times, so with full
        // pages the search covers at most 300 + 3000 rows. A title at row 750 is reached after two
        // extra pages. Without a code nothing more is read.
        if (i >= m_lista.titulos.size() && (codigo <= 0 || ++lidas > 10 || !carregarMais()))
            break;
        if (i < m_lista.titulos.size() && m_lista.titulos[i].codigo == codigo)
            linha = i;
    }
    if (linha < 0 && !m_lista.titulos.isEmpty())
        linha = 0;
    m_preenchendo = true;
    // The column is kept at 1 or higher because column 0, the mark, is hidden on some tabs.
    if (linha >= 0)
        grade->setCurrentCell(linha, std::max(1, grade->currentColumn()));
    else
        grade->setCurrentCell(-1, -1);
    m_preenchendo = false;
    mostrarDetalhe();
}

// The grid's row is used directly as an index into the list. The range check covers both no
// selection, which is -1, and a grid that still has more rows than the list.
std::optional<Titulo> TfrmConsTitulos::atual() const {
    const int l = grade->currentRow();
    if (l < 0 || l >= m_lista.titulos.size())
        return std::nullopt;
    return m_lista.titulos[l];
}

std::optional<Baixa> TfrmConsTitulos::baixaAtual() const {
    const int l = gradeBaixas->currentRow();
    if (l < 0 || l >= m_baixas.size())
        return std::nullopt;
    return m_baixas[l];
}

// Reads the selected title's settlements from the service on each call, so after a settlement or
// reversal it is enough to select the title again. Without a title, the list of settlements and
// the label are emptied.
void TfrmConsTitulos::mostrarDetalhe() {
    const auto t = atual();
    m_baixas = t ? m_servico->baixas(t->codigo) : QList<Baixa>();
    gradeBaixas->setRowCount(static_cast<int>(m_baixas.size()));
    for (int l = 0; l < m_baixas.size(); ++l) {
        const Baixa& b = m_baixas[l];
        // The order of these values is the column order of gradeBaixas.
        const QStringList valores{
            b.data.toString(kData), moeda(b.valorParcela),
            moeda(b.juros),         moeda(b.desconto),
            moeda(b.valorRecebido), b.cheque.isNull() ? QString() : b.cheque.toString()};
        for (int c = 0; c < valores.size(); ++c) {
            auto* item = new QTableWidgetItem(valores[c]);
            item->setBackground(l % 2 == 0 ? QColor(231, 235, 241) : QColor(255, 255, 255));
            gradeBaixas->setItem(l, c, item);
        }
    }
    // Selecting the first row gives baixaAtual something to return, so a reversal works without a
    // click in the list.
    if (!m_baixas.isEmpty())
        gradeBaixas->setCurrentCell(0, 0);
    // The first arg call fills %1 to %9 with its nine values; the second takes the lowest markers
    // left, %10 to %12. The split must stay at nine for the amounts to land in their places.
    if (t)
        lblDetalhe->setText(
            QStringLiteral("Emissão: %1   Documento: %2   Histórico: %3\n%4: %5   Vencimento: %6\n"
                           "Valor: %7   Desconto: %8   Juros: %9   %10: %11   Saldo: %12")
                .arg(t->data.toString(kData), t->doc, t->historico,
                     receber() ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor"), t->razao,
                     t->vencimento.toString(kData), moeda(t->valor), moeda(t->desconto), moeda(t->juros))
                .arg(receber() ? QStringLiteral("Recebido") : QStringLiteral("Pago"), moeda(t->pago),
                     moeda(t->restante)));
    else
        lblDetalhe->clear();
    atualizarEstado();
}

// The settle button stays enabled without a title, and the click then explains that there is
// nothing to settle. While the total count is unknown, the number of rows loaded is shown with a
// plus, as in "300+ registros".
void TfrmConsTitulos::atualizarEstado() {
    const auto t = atual();
    btnBaixar->setEnabled(!t || !t->quitado());
    lblRegistros->setText(!t ? QString()
                          : m_lista.resumoConhecido()
                              ? QStringLiteral("%1 registros ").arg(m_lista.quantidade)
                              : QStringLiteral("%1+ registros ").arg(m_lista.titulos.size()));
}

// Choosing another column sorts it ascending; choosing the current one again switches between the
// two orders. A column at " ASC" goes to " DESC" and, at the next click, back to " ASC". An index
// outside the columns is ignored.
void TfrmConsTitulos::escolherColuna(int coluna) {
    if (coluna < 0 || coluna >= QuantidadeColunasTitulo)
        return;
    // Clearing the box would announce a text change; with signals blocked, the list is read once,
    // by the Filtrar at the end, with the new column already set.
    const QSignalBlocker b(edtLoc);
    edtLoc->clear();
    // Must come before idx is changed, because it compares the new column with the old one.
    vOrdem =
        (coluna != idx || vOrdem != QLatin1String(" ASC")) ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    idx = coluna;
    for (int c = 0; c < QuantidadeColunasTitulo; ++c) {
        const QString titulo = tituloColuna(m_lado, static_cast<ColunaTitulo>(c));
        auto* item = new QTableWidgetItem(c == idx ? QStringLiteral(">>") + titulo : titulo);
        QFont f = item->font();
        f.setBold(c == idx);
        item->setFont(f);
        grade->setHorizontalHeaderItem(c, item);
    }
    grpLocalizar->setTitle(QStringLiteral("Localizar <<") +
                           tituloColuna(m_lado, static_cast<ColunaTitulo>(idx)) + QStringLiteral(">>"));
    focarBusca();
    Filtrar();
}

// Date columns are searched through the period, so the focus goes to its first box instead of the
// search text.
void TfrmConsTitulos::focarBusca() {
    if (colunaData(static_cast<ColunaTitulo>(idx)))
        edtInicio->setFocus();
    else
        edtLoc->setFocus();
}

// Toggles the mark in the service and reloads, so the tick shown is the stored one. Without the
// edit right, or when the service reports no change, the list is not read again.
void TfrmConsTitulos::cliqueTitulo(int linha) {
    if (linha < 0 || linha >= m_lista.titulos.size() || !direitos.editar)
        return;
    const Titulo t = m_lista.titulos[linha];
    if (m_servico->alternarMarca(t.codigo, sessao().usuario))
        Filtrar(t.codigo);
}

// When the text is blank and the first entry of cbPessoa is chosen, there is nothing to clear and
// the query is spared. The period and the tabs are not touched.
void TfrmConsTitulos::btnLimparClick() {
    if (edtLoc->text().trimmed().isEmpty() && cbPessoa->currentIndex() <= 0)
        return;
    {
        const QSignalBlocker b(edtLoc);
        edtLoc->clear();
    }
    cbPessoa->setCurrentIndex(0);
    Filtrar();
    edtLoc->setFocus();
}

// Both dates must be complete here, although filtro() itself tolerates invalid ones. On the
// payables side the period must also run forwards and end no later than today; receivables skip
// these two checks.
void TfrmConsTitulos::btnFiltrarClick() {
    const QDate de = QDate::fromString(edtInicio->text(), kData);
    const QDate ate = QDate::fromString(edtFim->text(), kData);
    if (!de.isValid() || !ate.isValid()) {
        Mensagens::erro(QStringLiteral("Intervalo de datas inválido."));
        edtInicio->setFocus();
        return;
    }
    if (!receber()) {
        if (de > ate) {
            Mensagens::erro(QStringLiteral("Data final não pode ser menor que a inicial"));
            edtFim->setFocus();
            return;
        }
        if (ate > QDate::currentDate()) {
            Mensagens::erro(QStringLiteral("Data final não pode ser maior que a data atual"));
            edtFim->setFocus();
            return;
        }
    }
    Filtrar();
    edtLoc->setFocus();
}

void TfrmConsTitulos::btnAtualizarClick() {
    Filtrar(atual() ? atual()->codigo : 0);
    focarBusca();
}

// After the form closes, the list goes to the code it saved; if that is 0, Filtrar stays on the
// title that was selected before.
void TfrmConsTitulos::btnNovoClick() {
    if (!btnNovo->isVisible())
        return;
    TfrmCadTitulo cad(contexto(), *m_servico, std::nullopt, this);
    ortaga::forms::executarModal(cad);
    Filtrar(cad.codigoGravado);
    focarBusca();
}

// The refusal is asked before the supervisor, so an authorisation is not requested for a change
// that cannot be made.
void TfrmConsTitulos::btnAlterarClick() {
    const auto t = atual();
    if (!btnAlterar->isVisible() || !t)
        return;
    if (const RecusaTitulo r = m_servico->recusaAlteracao(t->codigo)) {
        Mensagens::informacao(r.mensagem);
        return;
    }
    if (!AutorizaSupervisor(contexto(), tela(), QStringLiteral("ALTERAR"),
                            QStringLiteral("Alteração do título ") + QString::number(t->codigo)))
        return;
    // The title is read again from the service, since the row in the list may be older than the
    // stored one.
    TfrmCadTitulo cad(contexto(), *m_servico, m_servico->ler(t->codigo), this);
    ortaga::forms::executarModal(cad);
    Filtrar(t->codigo);
    focarBusca();
}

// Works through the register test, the delete right, the service's refusal, the authorisation and
// the confirmation, in that order. Nothing is deleted at the register.
void TfrmConsTitulos::btnExcluirClick() {
    const auto t = atual();
    if (m_sessaoCaixa || !t)
        return;
    if (!direitos.excluir) {
        Mensagens::atencao(QStringLiteral("Usuário sem permissão para excluir títulos."));
        return;
    }
    if (const RecusaTitulo r = m_servico->recusaExclusao(t->codigo)) {
        Mensagens::erro(r.mensagem);
        return;
    }
    bool autorizado = false;
    if (receber()) {
        // Asked of everyone, supervisors too.
        TFrmSupervisor s(contexto(), this);
        // Closing the dialog as accepted is not enough; it must also name an authorising user
        // above 0.
        autorizado = ortaga::forms::executarModal(s) == QDialog::Accepted && s.autorizador > 0;
    } else {
        autorizado = AutorizaSupervisor(contexto(), tela(), QStringLiteral("EXCLUIR"),
                                        QStringLiteral("Exclusão do título ") + QString::number(t->codigo));
    }
    if (!autorizado || !Mensagens::confirmacao(QStringLiteral("Tem certeza que deseja excluir Lançamento?")))
        return;
    try {
        m_servico->excluir(t->codigo);
    } catch (const ortaga::Erro& e) {
        Mensagens::erro(e.mensagem());
    }
    // Runs after a failure as well, so the grid shows what is really stored.
    Filtrar();
    focarBusca();
}

// The checks run from the user's right to the title's state, each with its own message, because
// the button can be enabled with no title selected.
void TfrmConsTitulos::btnBaixarClick() {
    if (!direitos.editar) {
        Mensagens::atencao(QStringLiteral("Usuário sem permissão para baixar títulos."));
        return;
    }
    const auto t = atual();
    if (!t) {
        Mensagens::informacao(QStringLiteral("Não existem contas a serem baixadas"));
        return;
    }
    if (t->quitado()) {
        Mensagens::informacao(QStringLiteral("Conta já baixada!"));
        return;
    }
    // The results are copied out because the dialog is destroyed at the end of the block, before
    // the list is read again and the receipt is printed.
    int baixa = 0;
    bool imprimir = false;
    {
        TfrmBaixaTitulo b(contexto(), *m_servico, *t, m_sessaoCaixa, this);
        ortaga::forms::executarModal(b);
        baixa = b.baixaGravada;
        imprimir = b.imprimirComprovante;
    }
    Filtrar(t->codigo);
    // A settlement code of 0 means none was recorded, so the wish to print is ignored then.
    if (baixa && imprimir)
        imprimirRecibo(t->codigo, baixa, 0);
}

void TfrmConsTitulos::btnLoteClick() {
    if (!direitos.editar) {
        Mensagens::atencao(QStringLiteral("Usuário sem permissão para baixar títulos."));
        return;
    }
    // A batch belongs to one person. No selection gives 0, and any code that is not above 0 is
    // turned away with a message.
    const int pessoa = cbPessoa->currentIndex() < 0 ? 0 : cbPessoa->currentData().toInt();
    if (pessoa <= 0) {
        Mensagens::informacao(receber() ? QStringLiteral("Selecione o Cliente!")
                                        : QStringLiteral("Selecione o fornecedor!"));
        cbPessoa->setFocus();
        return;
    }
    const auto t = atual();
    if (!t) {
        Mensagens::informacao(QStringLiteral("Não existem contas a serem baixadas"));
        return;
    }
    if (t->quitado()) {
        Mensagens::informacao(QStringLiteral("Conta já baixada!"));
        return;
    }
    // Gives nothing when there are not enough titles for a batch, and the user is then sent to the
    // single settlement.
    auto lote = m_servico->prepararLote(pessoa, sessao().empresa, QDate::currentDate());
    if (!lote) {
        Mensagens::informacao(QStringLiteral(
            "Não é possivel fazer baixa em lote para apenas um registro!\r\nFaça a baixa individual!"));
        return;
    }
    int gravado = 0;
    bool imprimir = false;
    {
        TfrmBaixaLote b(contexto(), *m_servico, *lote, m_sessaoCaixa, this);
        ortaga::forms::executarModal(b);
        gravado = b.loteGravado;
        imprimir = b.imprimirComprovante;
    }
    Filtrar(t->codigo);
    // The batch number alone identifies the receipt, so title and settlement are passed as 0.
    if (gravado && imprimir)
        imprimirRecibo(0, 0, gravado);
}

// Reverses the settlement selected in the lower list, not the title as a whole. It needs the right
// of its side, a yes from the user and a supervisor before the service is called, and it returns
// to the same title afterwards, even when the service fails.
void TfrmConsTitulos::btnEstornarClick() {
    const auto b = baixaAtual();
    if (!b) {
        Mensagens::informacao(QStringLiteral("Não existem parcelas para serem estornadas"));
        return;
    }
    const bool r = receber();
    // Undoing money is a deletion: the screen's delete right (receivables) or edit right (payables), and a
    // supervisor's authorisation.
    if (r ? !direitos.excluir : !direitos.editar) {
        Mensagens::atencao(QStringLiteral("Usuário sem permissão para estornar."));
        return;
    }
    // At a register, a receipt can be reversed just by the session that took it: with session 12
    // open, one whose subcaixa is 9 is refused. A null subcaixa converts to 0.
    if (r && m_sessaoCaixa && b->subcaixa.toInt() != *m_sessaoCaixa) {
        Mensagens::informacao(QStringLiteral("Recebimento não foi feita por este caixa!"));
        return;
    }
    if (!Mensagens::confirmacao(r ? QStringLiteral("Tem certeza que deseja ESTORNAR parcela recebida?")
                                  : QStringLiteral("Tem certeza que deseja ESTORNAR parcela paga?")))
        return;
    if (!AutorizaSupervisor(contexto(), tela(), QStringLiteral("ESTORNAR"),
                            QStringLiteral("Estorno da baixa ") + QString::number(b->codigo) +
                                QStringLiteral(" do título ") + QString::number(b->titulo)))
        return;
    try {
        // The register session is passed on for receivables; payables are always reversed without
        // one.
        m_servico->estornar(b->codigo, r ? m_sessaoCaixa : std::nullopt);
    } catch (const ortaga::Erro& e) {
        Mensagens::erro(e.mensagem());
        Filtrar(b->titulo);
        return;
    }
    Filtrar(b->titulo);
    Mensagens::informacao(QStringLiteral("Estorno de título efetuado com sucesso!"));
}

namespace {

// Turns the list into the table the reports read. Column names differ by side in three places, and
// the 25 names must stay in step with the 25 values of addRow, which are matched by position.
std::shared_ptr<ortaga::report::MemoryDataset> datasetTitulos(Lado lado, const ListaTitulos& lista,
                                                              bool somenteMarcados) {
    const bool r = lado == Lado::Receber;
    auto ds =
        std::make_shared<ortaga::report::MemoryDataset>(QStringList{"CODIGO",
                                                                    "DATA",
                                                                    r ? "FKCLIENTE" : "FKFORNECE",
                                                                    "DOC",
                                                                    "HISTORICO",
                                                                    "DTVENCIMENTO",
                                                                    "VALOR",
                                                                    "DESCONTO",
                                                                    "JUROS",
                                                                    r ? "VRECEBIDO" : "VLPAGO",
                                                                    "VL_RESTANTE",
                                                                    r ? "DATA_RECEBIMENTO" : "DATA_PAGAMENTO",
                                                                    "SITUACAO",
                                                                    "TIPO",
                                                                    "FKEMPRESA",
                                                                    "RAZAO",
                                                                    "VENDEDOR",
                                                                    "NBOLETO",
                                                                    "TTOTAL",
                                                                    "TJUROS",
                                                                    "TDESCONTO",
                                                                    "TRECEBIDO",
                                                                    "TSALDO",
                                                                    "DIAS_ATRASO",
                                                                    "JUROS_ATRASO"});
    // The totals are those of the complete list and are repeated in each row. They are not summed
    // again when somenteMarcados leaves rows out.
    const TotaisTitulos& t = lista.totais;
    for (const Titulo& l : lista.titulos) {
        if (somenteMarcados && !l.marcado)
            continue;
        ds->addRow({l.codigo,
                    l.data,
                    l.pessoa,
                    l.doc,
                    l.historico,
                    l.vencimento,
                    QVariant::fromValue(l.valor),
                    QVariant::fromValue(l.desconto),
                    QVariant::fromValue(l.juros),
                    QVariant::fromValue(l.pago),
                    QVariant::fromValue(l.restante),
                    l.dataBaixa,
                    l.situacao,
                    l.tipo,
                    l.empresa,
                    l.razao,
                    l.vendedor,
                    l.boleto,
                    QVariant::fromValue(t.total),
                    QVariant::fromValue(t.juros),
                    QVariant::fromValue(t.desconto),
                    QVariant::fromValue(t.pago),
                    QVariant::fromValue(t.saldo),
                    QVariant(), // the days and interest of delay are the report screen's
                    QVariant()});
    }
    return ds;
}

} // namespace

// Prints the complete list under the current filter, not just the pages seen so far.
void TfrmConsTitulos::btnImprimirClick() {
    if (!btnImprimir->isVisible())
        return;
    btnImprimir->setEnabled(false);
    // Enables the button again on every exit from the method, exceptions included.
    struct Volta {
        QPushButton* b;
        ~Volta() { b->setEnabled(true); }
    } volta{btnImprimir};
    Filtrar();
    // Reads the rest of the pages before the dataset is built. Coming to the last page also
    // fetches the totals if they were still pending, and each printed row carries them.
    todos();
    ortaga::report::Report relatorio;
    relatorio.load(receber() ? QStringLiteral("RelReceber.fr3") : QStringLiteral("RelPagar.fr3"));
    relatorio.setDataset(receber() ? QStringLiteral("frxDBReceber") : QStringLiteral("frxDBPagar"),
                         datasetTitulos(m_lado, m_lista, false));
    relatorio.setDataset(ortaga::forms::NomeDatasetEmpresa, ortaga::forms::datasetEmpresa(contexto()));
    relatorio.setVariable(QStringLiteral("PARAMETRO"),
                          QStringLiteral(" SITUAÇÃO:") + tabSituacao->tabText(tabSituacao->currentIndex()) +
                              QStringLiteral(" | ORDENADO: ") +
                              tituloColuna(m_lado, static_cast<ColunaTitulo>(idx)));
    ortaga::forms::mostrarRelatorio(relatorio, this);
    focarBusca();
}

// Opens the panel for printing the carnê, if the selected title is open. The list is read again
// first, and the panel stays closed when it comes back empty.
void TfrmConsTitulos::btnCarneClick() {
    const auto t = atual();
    if (!t ||
        ortaga::financeiro::situacaoPorCodigo(t->situacao) != ortaga::financeiro::SituacaoTitulo::Aberto)
        return;
    Filtrar(t->codigo);
    if (!m_lista.titulos.isEmpty())
        pnlCarne->show();
}

// Issues slips for the marked titles of the customer chosen in cbPessoa. A customer is required
// even though marks may exist on titles of others, because the titles passed on must belong to one
// person.
void TfrmConsTitulos::btnBoletoClick() {
    // isVisibleTo asks whether the button would show if the window were shown, so the test follows
    // what Filtrar set and not whether the window is on screen.
    if (!receber() || !btnBoleto->isVisibleTo(this))
        return;
    grade->viewport()->update();
    if (!Mensagens::confirmacao(QStringLiteral("Tem certeza que deseja gerar boleto?")))
        return;
    const int cliente = cbPessoa->currentData().toInt();
    if (cliente <= 0) {
        Mensagens::informacao(QStringLiteral("Selecione o Cliente!"));
        cbPessoa->setFocus();
        return;
    }
    if (m_lista.titulos.isEmpty()) {
        Mensagens::informacao(QStringLiteral("Não existem contas a serem baixadas"));
        return;
    }
    if (const auto t = atual(); t && t->quitado()) {
        Mensagens::informacao(QStringLiteral("Conta já baixada!"));
        return;
    }
    QList<int> titulos;
    for (const Titulo& t : todos())
        if (t.marcado && t.pessoa == cliente)
            titulos << t.codigo;
    if (titulos.isEmpty()) {
        Mensagens::informacao(QStringLiteral("Clique na aba Receber e selecione as Parcelas!"));
        return;
    }
    imprimirBoletos(titulos);
    try {
        // After the slips, these same titles take the state of the chkMarcar box: unticked, their
        // marks are removed and they do not slip into the next batch. The Filtrar below then shows
        // the stored marks, also after an error.
        m_servico->marcarTodos(titulos, chkMarcar->isChecked(), sessao().usuario);
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
    Filtrar();
}

// Prints the marked titles alone, after loading all pages so that marks further down are included.
// The flag chooses the layout; the data is the same for both.
void TfrmConsTitulos::imprimirCarne(bool bobina) {
    todos();
    ortaga::report::Report relatorio;
    relatorio.load(bobina ? QStringLiteral("CarneBobina.fr3") : QStringLiteral("Carne.fr3"));
    relatorio.setDataset(QStringLiteral("frxDBReceber"), datasetTitulos(m_lado, m_lista, true));
    relatorio.setDataset(ortaga::forms::NomeDatasetEmpresa, ortaga::forms::datasetEmpresa(contexto()));
    ortaga::forms::mostrarRelatorio(relatorio, this);
}

// Prints the receipt of a batch when lote is not 0, otherwise that of one settlement of a title.
// Both ways fill a dataset registered as frxDBRecibo and share the customer, company and variables
// below. If the batch, settlement or title cannot be found, it returns without printing or showing
// a message.
void TfrmConsTitulos::imprimirRecibo(int titulo, int baixa, int lote) {
    try {
        ortaga::report::Report relatorio;
        int pessoa = 0;
        if (lote) {
            relatorio.load(QStringLiteral("RelReciboBobinaLote.fr3"));
            auto ds = std::make_shared<ortaga::report::MemoryDataset>(
                QStringList{"CODIGO", "DATA", "SALDO", "JUROS_PERC", "JUROS_VALOR", "TOTAL_C_JUROS",
                            "DESCONTO_PERC", "DESCONTO_VALOR", "TOTAL_FINAL", "TOTAL_RECEBIDO"});
            const auto l = m_servico->loteGravado(lote);
            if (!l)
                return;
            pessoa = l->pessoa;
            ds->addRow({l->codigo, l->data, QVariant::fromValue(l->saldo), QVariant::fromValue(l->jurosPerc),
                        QVariant::fromValue(l->jurosValor), QVariant::fromValue(l->totalComJuros),
                        QVariant::fromValue(l->descontoPerc), QVariant::fromValue(l->descontoValor),
                        QVariant::fromValue(l->totalFinal), QVariant::fromValue(l->recebido)});
            relatorio.setDataset(QStringLiteral("frxDBRecibo"), ds);
        } else {
            relatorio.load(QStringLiteral("RelReciboBobina.fr3"));
            std::optional<Baixa> b;
            // The settlement is found among those of its title by its code; b stays empty when
            // there is no match, and the title is then not read.
            for (const Baixa& x : m_servico->baixas(titulo))
                if (x.codigo == baixa)
                    b = x;
            const auto t = b ? m_servico->ler(b->titulo) : std::nullopt;
            if (!b || !t)
                return;
            pessoa = t->pessoa;
            // An instalment of 100.00 with interest of 2.50 gives 102.50 here; with a discount of
            // 5.00 the TSALDO column becomes 97.50. Both steps are rounded to two places, so the
            // second starts from the rounded sum.
            const Currency comJuros = (b->valorParcela + b->juros).rounded(2);
            auto ds = std::make_shared<ortaga::report::MemoryDataset>(
                QStringList{"CODIGO", "FKRECEBER", "DOC", "DATA", "VALOR_PARCELA", "PERC_JUROS", "JUROS",
                            "PERC_DESCONTO", "DESCONTO", "VALOR_RECEBIDO", "SALDO_C_JUROS", "TSALDO"});
            ds->addRow({b->codigo, b->titulo, t->doc, b->data, QVariant::fromValue(b->valorParcela),
                        QVariant::fromValue(b->percJuros), QVariant::fromValue(b->juros),
                        QVariant::fromValue(b->percDesconto), QVariant::fromValue(b->desconto),
                        QVariant::fromValue(b->valorRecebido), QVariant::fromValue(comJuros),
                        QVariant::fromValue((comJuros - b->desconto).rounded(2))});
            relatorio.setDataset(QStringLiteral("frxDBRecibo"), ds);
        }
        auto clientes = std::make_shared<ortaga::report::MemoryDataset>(
            QStringList{"BAIRRO", "CEP", "CIDADE", "CNPJ", "CODIGO", "CODMUN", "ENDERECO", "FONE1",
                        "MUNICIPIO", "NUMERO", "RAZAO", "UF"});
        // When the person is not found, one row without values is added, so the dataset still has
        // a record.
        if (const auto p = m_servico->pessoaRecibo(pessoa))
            clientes->addRow({p->bairro, p->cep, p->cidade, p->cnpj, p->codigo, p->codMun, p->endereco,
                              p->fone1, p->municipio, p->numero, p->razao, p->uf});
        else
            clientes->addRow({});
        relatorio.setDataset(QStringLiteral("frxDBClientes"), clientes);
        relatorio.setDataset(ortaga::forms::NomeDatasetEmpresa, ortaga::forms::datasetEmpresa(contexto()));
        relatorio.setVariable(QStringLiteral("CAIXA"), QStringLiteral("CAIXA GERAL"));
        relatorio.setVariable(QStringLiteral("USUARIO"), sessao().login);
        ortaga::forms::mostrarRelatorio(relatorio, this);
    } catch (const std::exception& e) {
        Mensagens::erro(QStringLiteral("Não foi possível imprimir o comprovante."), e);
    }
}
