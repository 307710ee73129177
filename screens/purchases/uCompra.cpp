/*
 * Lists the purchases of a period in a grid and starts what can be done with them: create, change,
 * cancel, view, import XML, print, and zip a month's XML to e-mail it. The filter boxes, the tabs
 * and the sort column feed localiza, which asks the list service for the rows, keeps them in
 * m_linhas and rebuilds the grid, so grid row r is always m_linhas[r]. The handlers take the
 * selected purchase from atual, call the service or open a modal window, and those that may change
 * data run localiza again. That reload replaces m_linhas, so whatever is still needed from a row
 * has to be copied first.
 */
#include "uCompra.h"

#include "DmNFe.h"
#include "GravaLog.h"
#include "LeXmlNE.h"
#include "Mensagens.h"
#include "Modal.h"
#include "Programa.h"
#include "Relatorios.h"
#include "ServicoNFCe.h"
#include "TelasComprasInterno.h"
#include "XmlCompras.h"
#include "uCadCompra.h"
#include "uSupervisor.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <Report.h>
#include <ReportDataset.h>

using namespace ortaga::compras;
using ortaga::Currency;
using ortaga::Erro;
using ortaga::Mensagens;

namespace {

// The screen key used both to load this user's rights and to ask for a supervisor's authorisation.
const QString kTela = QStringLiteral("MnCompra");
// The position in this list is the column number: the header texts, kLarguras, the row texts built
// in localiza and the Col constants must all keep the same order.
const QStringList kTitulos = {"Código", "Data Emissão", "Data Entrada", "Série", "Número",
                              "Chave",  "CPF/CNPJ",     "Fornecedor",   "XML",   "Total"};
// Percentages of the screen width. They add up to 129, so the columns together are wider than the
// screen and the grid scrolls sideways.
const int kLarguras[] = {6, 7, 8, 7, 7, 25, 10, 32, 20, 7};

// The parent owns the button. Auto-default is turned off because in a dialog such a button reacts
// to Enter pressed in a field, and here Enter moves the focus from one date box to the next.
QPushButton* botao(QWidget* pai, const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    return b;
}

// Holds the function that prints a purchase's XML. The static is created on first use and returned
// by reference, so definirImpressaoXml can replace it for every window of the process. The default
// builds a TdmNFe for the session's company and lives only for that one print.
TfrmCompra::ImpressaoXml& impressaoXml() {
    static TfrmCompra::ImpressaoXml f = [](ortaga::Contexto& c, const QString& xml) {
        ortaga::pos_fiscal::TdmNFe dm(c.conexao(), c.sessao().empresa);
        dm.aoConfigurar = c.servico<ortaga::pos_fiscal::ServicoNFCe>().aoConfigurarModulo;
        dm.SetTerminal(c.terminal());
        dm.ImprimirNFe(xml, QStringLiteral("T"), QStringLiteral("NFe"));
    };
    return f;
}

QString dinheiro(Currency v) {
    return v.toBrazilian(2);
}

} // namespace

// Returns the function that was in place, so a caller can put it back when done. The replacement
// is shared state, not tied to one window.
TfrmCompra::ImpressaoXml TfrmCompra::definirImpressaoXml(ImpressaoXml impressao) {
    ImpressaoXml anterior = impressaoXml();
    impressaoXml() = std::move(impressao);
    return anterior;
}

// Builds the widgets first, then connects the signals, then applies the user's rights, and only at
// the end loads the list through ordenar. Filling the boxes and tabs before connecting means their
// initial values trigger no search.
TfrmCompra::TfrmCompra(ortaga::Contexto& contexto, QWidget* parent, const ortaga::forms::Partida& partida)
    : TfrmDefault(contexto, parent), m_servico(contexto.servico<ListaCompras>()), m_partida(partida) {
    setObjectName(QStringLiteral("frmCompra"));
    setWindowTitle(QStringLiteral("Compras"));

    bbNovo = botao(this, "bbNovo", QStringLiteral("F2 | Novo"));
    bbAlterar = botao(this, "bbAlterar", QStringLiteral("F3 | Alterar"));
    btnCancelar = botao(this, "btnCancelar", QStringLiteral("F4 | Cancelar"));
    btnAtualizar = botao(this, "btnAtualizar", QStringLiteral("F5 | Atualizar"));
    btnGerar = botao(this, "btnGerar", QStringLiteral("F6 | XML"));
    btnImp = botao(this, "btnImp", QStringLiteral("F7 | Imprimir"));
    bbView = botao(this, "bbView", QStringLiteral("F8 | Visualizar"));
    btnPDF = botao(this, "btnPDF", QStringLiteral("F9 | Fechar\nMês"));

    gbFiltro = new QGroupBox(QStringLiteral("F12  | Filtrar "), this);
    const QDate hoje = QDate::currentDate();
    maskInicio = new QLineEdit(gbFiltro);
    maskInicio->setObjectName(QStringLiteral("maskInicio"));
    maskInicio->setInputMask(QStringLiteral("99/99/9999;_"));
    // The period starts as the first day of this month up to today: opened on 15/03, it shows
    // 01/03 to 15/03. This default passes the checks in btnFiltrarClick, which refuse an end date
    // in the future.
    maskInicio->setText(QDate(hoje.year(), hoje.month(), 1).toString(kData));
    maskFim = new QLineEdit(gbFiltro);
    maskFim->setObjectName(QStringLiteral("maskFim"));
    maskFim->setInputMask(QStringLiteral("99/99/9999;_"));
    maskFim->setText(hoje.toString(kData));
    btnFiltrar = botao(gbFiltro, "btnFiltrar", QStringLiteral("Filtrar Período"));
    lblLoc = new QLabel(gbFiltro);
    edtLoc = new QLineEdit(gbFiltro);
    edtLoc->setObjectName(QStringLiteral("edtLoc"));
    edtLoc->setMaxLength(44);
    edtLoc->setPlaceholderText(QStringLiteral("Digite aqui sua pesquisa"));
    edtLoc->setToolTip(QStringLiteral("Digite aqui sua pesquisa"));
    auto* filtro = new QHBoxLayout(gbFiltro);
    filtro->addWidget(maskInicio);
    filtro->addWidget(new QLabel(QStringLiteral("até"), gbFiltro));
    filtro->addWidget(maskFim);
    filtro->addWidget(btnFiltrar);
    filtro->addWidget(lblLoc);
    filtro->addWidget(edtLoc, 1);

    // localiza casts the tab index straight to FiltroListaCompras::Aba, so the order of these tabs
    // must follow the values of that enum.
    abas = new QTabBar(this);
    for (const char* a : {"Todas", "Aberta", "Fechada", "Cancelada"})
        abas->addTab(QString::fromUtf8(a));
    grid = new QTableWidget(0, 10, this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->setVisible(false);
    grid->setStyleSheet(QStringLiteral(
        "QTableWidget::item:selected { background: #C0C0C0; color: black; font-weight: bold; }"));
    // Without a primary screen a width of 1366 is assumed.
    const int largura =
        QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size().width() : 1366;
    // Multiplies before dividing, since kLarguras[c] / 100 alone would be 0 for every column. With
    // a width of 1366 the first column gets 1366 * 6 / 100 = 81 pixels.
    for (int c = 0; c < 10; ++c)
        grid->setColumnWidth(c, largura * kLarguras[c] / 100);
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblRegistros = new QLabel(this);
    lblRegistros->setObjectName(QStringLiteral("lblRegistros"));

    // The panel for the monthly package stays hidden until btnPDFClick shows it.
    pnlPacote = new QWidget(this);
    pnlPacote->setObjectName(QStringLiteral("pnlPacote"));
    BitBtn1 = botao(pnlPacote, "BitBtn1", QStringLiteral("Gerar"));
    BitBtn2 = botao(pnlPacote, "BitBtn2", QStringLiteral("Sair"));
    progresso = new QProgressBar(pnlPacote);
    edtEmail = new QComboBox(pnlPacote);
    edtEmail->setObjectName(QStringLiteral("edtEmail"));
    edtEmail->setEditable(true);
    edtArquivo = new QLineEdit(pnlPacote);
    edtArquivo->setObjectName(QStringLiteral("edtArquivo"));
    edtArquivo->setReadOnly(true);
    Button1 = botao(pnlPacote, "Button1", QStringLiteral("Enviar E-mail"));
    auto* pacote = new QHBoxLayout(pnlPacote);
    pacote->addWidget(BitBtn1);
    pacote->addWidget(progresso, 1);
    pacote->addWidget(new QLabel(QStringLiteral("E-mail Contador"), pnlPacote));
    pacote->addWidget(edtEmail, 1);
    pacote->addWidget(new QLabel(QStringLiteral("Arquivo"), pnlPacote));
    pacote->addWidget(edtArquivo, 1);
    pacote->addWidget(Button1);
    pacote->addWidget(BitBtn2);
    pnlPacote->hide();

    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {bbNovo, bbAlterar, btnCancelar, btnAtualizar, btnGerar, btnImp, bbView, btnPDF})
        botoes->addWidget(b);
    botoes->addStretch();
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(lblTotal);
    rodape->addStretch();
    rodape->addWidget(lblRegistros);
    auto* v = new QVBoxLayout(this);
    v->addLayout(botoes);
    v->addWidget(gbFiltro);
    v->addWidget(abas);
    v->addWidget(grid, 1);
    v->addWidget(pnlPacote);
    v->addLayout(rodape);

    connect(abas, &QTabBar::currentChanged, this, [this] { localiza(); });
    // Searches on each keystroke, always in upper case. The blocker keeps the corrected text from
    // firing textChanged again, so one keystroke makes one search, and the cursor is put back
    // because setText moves it to the end.
    connect(edtLoc, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t != t.toUpper()) {
            const QSignalBlocker b(edtLoc);
            const int pos = edtLoc->cursorPosition();
            edtLoc->setText(t.toUpper());
            edtLoc->setCursorPosition(pos);
        }
        localiza();
    });
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { ordenar(c); });
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { bbAlterarClick(); });
    connect(btnFiltrar, &QPushButton::clicked, this, [this] { btnFiltrarClick(); });
    connect(bbNovo, &QPushButton::clicked, this, [this] { bbNovoClick(); });
    connect(bbAlterar, &QPushButton::clicked, this, [this] { bbAlterarClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    connect(btnAtualizar, &QPushButton::clicked, this, [this] { btnAtualizarClick(); });
    connect(btnGerar, &QPushButton::clicked, this, [this] { btnGerarClick(); });
    connect(btnImp, &QPushButton::clicked, this, [this] { btnImpClick(); });
    connect(bbView, &QPushButton::clicked, this, [this] { bbViewClick(); });
    connect(btnPDF, &QPushButton::clicked, this, [this] { btnPDFClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { pnlPacote->hide(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    teclaBotao(Qt::Key_F2, bbNovo);
    teclaBotao(Qt::Key_F3, bbAlterar);
    teclaBotao(Qt::Key_F4, btnCancelar);
    teclaBotao(Qt::Key_F5, btnAtualizar);
    teclaBotao(Qt::Key_F6, btnGerar);
    teclaBotao(Qt::Key_F7, btnImp);
    teclaBotao(Qt::Key_F8, bbView);
    teclaBotao(Qt::Key_F9, btnPDF);
    tecla(Qt::Key_F12, [this] { maskInicio->setFocus(); });
    teclaEm(Qt::Key_Return, maskInicio, [this] { maskFim->setFocus(); });
    teclaEm(Qt::Key_Enter, maskInicio, [this] { maskFim->setFocus(); });
    teclaEm(Qt::Key_Return, maskFim, [this] { btnFiltrar->setFocus(); });
    teclaEm(Qt::Key_Enter, maskFim, [this] { btnFiltrar->setFocus(); });
    // The arrows move the grid selection while the focus stays in the search box. The limits stop
    // at the ends: with 5 rows and row 4 selected, min(5, 4) stays on 4. On an empty grid the row
    // asked for does not exist and selectRow ignores it.
    teclaEm(Qt::Key_Down, edtLoc,
            [this] { grid->selectRow(std::min(grid->currentRow() + 1, grid->rowCount() - 1)); });
    teclaEm(Qt::Key_Up, edtLoc, [this] { grid->selectRow(std::max(grid->currentRow() - 1, 0)); });

    // Must come before the visibility lines below, which read direitos. A hidden button is also
    // how the handlers know that the user lacks the right, as they test isVisibleTo before acting.
    Habilitacoes(kTela);
    const bool supervisor = sessao().supervisor;
    bbNovo->setVisible(supervisor || direitos.incluir);
    bbAlterar->setVisible(supervisor || direitos.editar);
    btnCancelar->setVisible(supervisor || direitos.editar);
    btnGerar->setVisible(supervisor || direitos.editar);
    // While this flag is set localiza returns at once; clearing it here lets the ordenar call
    // below do the first load.
    m_preparando = false;
    // Opens sorted by "Série" descending: the database's order.
    m_coluna = ColSerie;
    // Set to false on purpose: ordenar sees the column already current and not descending, and
    // flips it to true.
    m_decrescente = false;
    ordenar(ColSerie);
}

QString TfrmCompra::pastaPacote() const {
    return QDir(ortaga::pastaPrograma()).filePath(QStringLiteral("Xml_Compra"));
}

// Chooses the sort column, marks it in the header and starts a new search. Clicking "Número" while
// sorted by "Série" gives ascending; clicking "Número" again gives descending, and a third click
// ascending.
void TfrmCompra::ordenar(int coluna) {
    // A new column, or the sorted one while descending, sorts ascending.
    m_decrescente = coluna == m_coluna && !m_decrescente;
    m_coluna = coluna;
    for (int c = 0; c < 10; ++c) {
        // The grid takes ownership of each header item and deletes the one it replaces, so
        // rebuilding them on every click leaks nothing.
        auto* t = new QTableWidgetItem(c == coluna ? QStringLiteral(">>") + kTitulos[c] : kTitulos[c]);
        QFont f = t->font();
        f.setBold(c == coluna);
        t->setFont(f);
        grid->setHorizontalHeaderItem(c, t);
    }
    lblLoc->setText(QStringLiteral("F6 | Localizar <<") + kTitulos[coluna] + QStringLiteral(">>"));
    gbFiltro->setTitle(coluna == ColEntrada ? QStringLiteral("Período | Entrada")
                                            : QStringLiteral("Período | Emissão"));
    {
        // The search text belongs to the former column, so it is dropped. Blocking the signal
        // keeps clear() from starting a search of its own before the one below.
        const QSignalBlocker b(edtLoc);
        edtLoc->clear();
    }
    localiza();
    // For a date column the period is what the user is likely to type next, so the focus goes
    // there instead of to the search box.
    if (coluna == ColEmissao || coluna == ColEntrada)
        maskInicio->setFocus();
    else
        edtLoc->setFocus();
}

// Reads the filter from the widgets, reloads m_linhas and redraws the rows, the total and the
// accountant's e-mails. It leaves the first row selected, so callers that want to keep the user's
// row call selecionar afterwards.
void TfrmCompra::localiza() {
    if (m_preparando)
        return;
    FiltroListaCompras f;
    // currentIndex is -1 when no tab is current; that counts as the first tab, "Todas".
    f.aba = static_cast<FiltroListaCompras::Aba>(std::max(0, abas->currentIndex()));
    // A date that is incomplete or does not exist becomes an invalid QDate and goes to the service
    // as it is. Only btnFiltrarClick checks the period and tells the user.
    f.inicio = QDate::fromString(maskInicio->text(), kData);
    f.fim = QDate::fromString(maskFim->text(), kData);
    f.coluna = m_coluna;
    f.decrescente = m_decrescente;
    f.texto = edtLoc->text();
    try {
        m_linhas = m_servico.localiza(f);
    } catch (const std::exception& e) {
        // A failed search is logged and shown as an empty list, without a message box: this runs
        // on every keystroke in the search box.
        GravaLog(QStringLiteral("Erro -282: ") + QString::fromUtf8(e.what()));
        m_linhas.clear();
    }
    grid->setRowCount(static_cast<int>(m_linhas.size()));
    Currency total;
    for (int r = 0; r < m_linhas.size(); ++r) {
        const LinhaCompra& l = m_linhas[r];
        const QStringList t = {QString::number(l.id),
                               l.dtEmissao.toString(kData),
                               l.dtEntrada.toString(kData),
                               l.serie,
                               l.nrNota,
                               l.chave,
                               l.cnpj,
                               l.razao.isEmpty() ? l.nome : l.razao,
                               l.temXml ? QStringLiteral("SIM") : QStringLiteral("NÃO"),
                               dinheiro(l.total)};
        // Odd record numbers (from 1) one shade, even ones the other.
        const QColor fundo = r % 2 == 0 ? QColor(0xE7, 0xEC, 0xF1) : QColor(0xF5, 0xF8, 0xFA);
        for (int c = 0; c < t.size(); ++c) {
            auto* item = new QTableWidgetItem(t[c]);
            item->setBackground(fundo);
            if (c == ColTotal || c == ColCodigo)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(r, c, item);
        }
        // The total covers just the rows listed, so it follows the filter and the search text.
        total += l.total;
    }
    if (!m_linhas.isEmpty())
        grid->selectRow(0);
    lblTotal->setText(QStringLiteral("TOTAL  |") + dinheiro(total));
    lblRegistros->setText(m_linhas.isEmpty() ? QString()
                                             : QStringLiteral("%1 registros  ").arg(m_linhas.size()));
    // clear() also empties the edit text, so an address already typed or chosen is saved and put
    // back even if it is not in the list. On the first load there is none and the first address of
    // the list stays current.
    const QString primeiro = edtEmail->currentText();
    const QStringList emails = m_servico.emailsContador();
    edtEmail->clear();
    edtEmail->addItems(emails);
    if (!primeiro.isEmpty())
        edtEmail->setCurrentText(primeiro);
}

// The only path that checks the period: both dates must exist, the end may not precede the start,
// and the end may not be after today. The first failure shows its message, moves the focus to the
// box concerned and leaves the list as it was.
void TfrmCompra::btnFiltrarClick() {
    const QDate inicio = QDate::fromString(maskInicio->text(), kData);
    const QDate fim = QDate::fromString(maskFim->text(), kData);
    if (!inicio.isValid() || !fim.isValid()) {
        Mensagens::erro(QStringLiteral("Intervalo de datas inválido!"));
        maskInicio->setFocus();
        return;
    }
    if (fim < inicio) {
        Mensagens::informacao(QStringLiteral("Data final não pode ser menor que a inicial!"));
        maskFim->setFocus();
        return;
    }
    if (fim > QDate::currentDate()) {
        Mensagens::informacao(QStringLiteral("Data final não pode ser maior que a data atual!"));
        maskFim->setFocus();
        return;
    }
    localiza();
    edtLoc->setFocus();
}

// Gives the selected purchase, or null when no row is current. The pointer refers into m_linhas
// and is valid only until the next localiza.
const LinhaCompra* TfrmCompra::atual() const {
    const int r = grid->currentRow();
    return r >= 0 && r < m_linhas.size() ? &m_linhas[r] : nullptr;
}

// When the id is not listed, because it is 0 or the filter no longer includes it, nothing changes
// and the first row chosen by localiza stays selected.
void TfrmCompra::selecionar(int id) {
    for (int r = 0; r < m_linhas.size(); ++r)
        if (m_linhas[r].id == id) {
            grid->selectRow(r);
            return;
        }
}

void TfrmCompra::btnAtualizarClick() {
    const LinhaCompra* l = atual();
    // The id is copied before localiza, which invalidates l.
    const int id = l ? l->id : 0;
    localiza();
    selecionar(id);
}

// Viewing takes precedence over the id; otherwise id 0 opens a new purchase and any other id opens
// that one for change. The window is built inside the try, so a purchase that cannot be loaded
// ends in a message too. Reloading the list is left to the caller.
void TfrmCompra::abrirCompra(int id, bool visualizar) {
    try {
        TfrmCadCompra tela(contexto(), id,
                           visualizar ? TfrmCadCompra::Modo::Visualizar
                                      : (id ? TfrmCadCompra::Modo::Alterar : TfrmCadCompra::Modo::Novo),
                           this, m_partida);
        ortaga::forms::executarModal(tela);
    } catch (const Erro& e) {
        Mensagens::erro(e.mensagem());
    } catch (const std::exception& e) {
        Mensagens::erro(QString::fromUtf8(e.what()));
    }
}

void TfrmCompra::bbNovoClick() {
    if (!bbNovo->isVisibleTo(this))
        return;
    abrirCompra(0, false);
    localiza();
    maskInicio->setFocus();
}

// Also called directly by a double click on the grid, so the right to edit is tested here and not
// left to the button. A cancelled purchase ("C") is refused, a finished one ("F") must first be
// reopened, and any other status goes straight to the editor.
void TfrmCompra::bbAlterarClick() {
    const LinhaCompra* l = atual();
    if (!bbAlterar->isVisibleTo(this) || !l)
        return;
    // A copy, because the failure path and the end of this method use it after localiza or a modal
    // window may have replaced the rows.
    const LinhaCompra compra = *l;
    if (compra.status == QLatin1String("C")) {
        Mensagens::informacao(QStringLiteral("Compra cancelada não pode ser alterada!"));
        return;
    }
    // Reopening passes four steps in order: the service's reasons to refuse, the user's
    // confirmation, the supervisor's authorisation, and the change itself. It is complete before
    // the editor opens, and nothing here finishes the purchase again if the user just closes the
    // editor.
    if (compra.status == QLatin1String("F")) {
        const QString recusa = m_servico.recusaReabertura(compra.id);
        if (!recusa.isEmpty()) {
            Mensagens::erro(recusa);
            return;
        }
        if (!Mensagens::confirmacao(QStringLiteral("Tem certeza que deseja reabrir a compra?")))
            return;
        if (!AutorizaSupervisor(contexto(), kTela, QStringLiteral("REABRIR"),
                                QStringLiteral("Reabriu a compra %1").arg(compra.id)))
            return;
        try {
            m_servico.reabrir(compra.id);
        } catch (const Erro& e) {
            Mensagens::erro(e.mensagem());
            // The failure may mean the listed status is out of date, so the list is read again.
            localiza();
            return;
        }
    }
    abrirCompra(compra.id, false);
    localiza();
    selecionar(compra.id);
    maskFim->setFocus();
}

// Asks the service whether the purchase can be cancelled, gets a supervisor's authorisation if it
// was finished, then confirms and cancels. Here the authorisation comes before the question, the
// reverse of reopening.
void TfrmCompra::btnCancelarClick() {
    const LinhaCompra* l = atual();
    if (!btnCancelar->isVisibleTo(this) || !btnCancelar->isEnabled() || !l)
        return;
    const LinhaCompra compra = *l;
    const QString recusa = m_servico.recusaCancelamento(compra.id);
    if (!recusa.isEmpty()) {
        // For a purchase already cancelled the refusal is shown as information; for the others it
        // is an error.
        if (compra.status == QLatin1String("C"))
            Mensagens::informacao(recusa);
        else
            Mensagens::erro(recusa);
        return;
    }
    if (compra.status == QLatin1String("F") &&
        !AutorizaSupervisor(contexto(), kTela, QStringLiteral("CANCELAR"),
                            QStringLiteral("Cancelou a compra %1").arg(compra.id)))
        return;
    // Disabled only after the early returns above, so none of them can leave it disabled. The
    // isEnabled test at the top then turns away a second call while the question or the
    // cancellation is running.
    btnCancelar->setEnabled(false);
    if (Mensagens::confirmacao(QStringLiteral("Tem certeza que deseja cancelar a compra?"))) {
        try {
            m_servico.cancelar(compra.id);
            Mensagens::informacao(QStringLiteral("Compra cancelada com sucesso!"));
        } catch (const Erro& e) {
            Mensagens::erro(e.mensagem());
        } catch (const std::exception& e) {
            GravaLog(QStringLiteral("Erro -283: ") + QString::fromUtf8(e.what()));
            Mensagens::erro(QString::fromUtf8(e.what()));
        }
        // Reloads after a failure as well as after success, but not when the user answers no.
        localiza();
        selecionar(compra.id);
    }
    btnCancelar->setEnabled(true);
}

void TfrmCompra::btnGerarClick() {
    if (!btnGerar->isVisibleTo(this))
        return;
    try {
        TFrmXml tela(contexto(), this, m_partida);
        ortaga::forms::executarModal(tela);
    } catch (const Erro& e) {
        Mensagens::erro(e.mensagem());
    } catch (const std::exception& e) {
        Mensagens::erro(QString::fromUtf8(e.what()));
    }
    // Runs even if the reader window failed, since purchases may have been created before the
    // error.
    localiza();
    // The user's staging rows are not kept once the reader is closed.
    try {
        // A failure here is only logged: the user's work in the reader is already over.
        contexto().servico<Compras>().leituraXml().limpar();
    } catch (const std::exception& e) {
        GravaLog(QStringLiteral("Erro -284: ") + QString::fromUtf8(e.what()));
    }
}

// A purchase with stored XML is printed from it; one without, such as a purchase typed by hand, is
// printed with the built-in layout from two in-memory datasets. Every failure is logged and shown,
// and the button is enabled again on each path past the first checks.
void TfrmCompra::btnImpClick() {
    const LinhaCompra* l = atual();
    if (!l || !btnImp->isEnabled())
        return;
    const int id = l->id;
    btnImp->setEnabled(false);
    try {
        Compras& compras = contexto().servico<Compras>();
        // Read again by id because the list row holds only what the grid shows, without the XML
        // text or the tax totals.
        const auto compra = compras.ler(id);
        if (!compra)
            throw Erro(QStringLiteral("Registro não encontrado!"));
        if (!compra->xml.trimmed().isEmpty()) {
            impressaoXml()(contexto(), compra->xml);
        } else {
            auto cab = std::make_shared<ortaga::report::MemoryDataset>(
                QStringList{"NOME", "NR_NOTA", "DTEMISSAO", "DTENTRADA", "CHAVE", "SUBTOTAL", "BASE_ICM",
                            "TOTAL_ICM", "BASE_IPI", "TOTAL_IPI", "BASE_ST", "TOTAL_ST", "FRETE", "SEGURO",
                            "DESPESAS", "TOTAL", "DESCONTO"});
            // The values go by position, so they must follow the 17 field names above exactly.
            // They are already formatted as text, which leaves the layout only to place them.
            cab->addRow({compra->nome, compra->nrNota, compra->dtEmissao.toString(kData),
                         compra->dtEntrada.toString(kData), compra->chave, dinheiro(compra->subtotal),
                         dinheiro(compra->baseIcm), dinheiro(compra->totalIcm), dinheiro(compra->baseIpi),
                         dinheiro(compra->totalIpi), dinheiro(compra->baseSt), dinheiro(compra->totalSt),
                         dinheiro(compra->frete), dinheiro(compra->seguro), dinheiro(compra->despesas),
                         dinheiro(compra->total), dinheiro(compra->desconto)});
            auto itens = std::make_shared<ortaga::report::MemoryDataset>(
                QStringList{"ITEM", "DESCRICAO", "CFOP", "VL_UNITARIO", "QTD", "VL_ITEM", "ALIQ_IPI"});
            for (const ItemCompra& i : compras.itens(id))
                itens->addRow({i.item, i.descricao, i.cfop,
                               dinheiro(i.vlUnitario.to<Currency>(ortaga::Rounding::HalfAwayFromZero)),
                               i.qtd.toBrazilian(3), dinheiro(i.vlItem), dinheiro(i.aliqIpi)});
            ortaga::report::Report relatorio;
            ortaga::forms::carregarLayoutInterno(relatorio, QStringLiteral("frxCompra"));
            // These dataset names are the ones through which the frxCompra layout finds its data;
            // renaming one means changing the layout as well.
            relatorio.setDataset(QStringLiteral("frxDBCompra"), cab);
            relatorio.setDataset(QStringLiteral("frxDBItens"), itens);
            relatorio.setDataset(ortaga::forms::NomeDatasetEmpresa,
                                 ortaga::forms::datasetEmpresa(contexto()));
            ortaga::forms::mostrarRelatorio(relatorio, this);
        }
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("Erro -285: ") + e.mensagem());
        Mensagens::erro(e.mensagem());
    } catch (const std::exception& e) {
        GravaLog(QStringLiteral("Erro -285: ") + QString::fromUtf8(e.what()));
        Mensagens::erro(QString::fromUtf8(e.what()));
    }
    btnImp->setEnabled(true);
}

// Needs no right of its own and does not reload the list, as the window is opened for viewing
// only.
void TfrmCompra::bbViewClick() {
    if (const LinhaCompra* l = atual())
        abrirCompra(l->id, true);
}

// Only prepares the panel: it proposes the first accountant's address, creates the folder and
// shows the expected file name. The package itself is made by BitBtn1Click.
void TfrmCompra::btnPDFClick() {
    const QStringList emails = m_servico.emailsContador();
    if (!emails.isEmpty())
        edtEmail->setCurrentText(emails.first());
    QDir().mkpath(pastaPacote());
    const QDate inicio = QDate::fromString(maskInicio->text(), kData);
    // The month comes from the start of the period, or from today when that date is invalid.
    const QString mes = nomeMesPacote(inicio.isValid() ? inicio : QDate::currentDate());
    edtArquivo->setText(QDir(pastaPacote()).filePath(mes + QStringLiteral(".zip")));
    pnlPacote->show();
}

// Zips the XML of the period and shows the path of the result, which Button1Click then sends. The
// period is read from the filter boxes again, so a change made after the panel opened counts.
void TfrmCompra::BitBtn1Click() {
    if (!BitBtn1->isEnabled())
        return;
    const QDate inicio = QDate::fromString(maskInicio->text(), kData);
    const QDate fim = QDate::fromString(maskFim->text(), kData);
    if (const QString recusa = recusaPeriodoPacote(inicio, fim); !recusa.isEmpty()) {
        Mensagens::erro(recusa);
        return;
    }
    BitBtn1->setEnabled(false);
    progresso->setValue(0);
    try {
        const QString arquivo =
            m_servico.gerarPacote(pastaPacote(), inicio, fim, [this](int feito, int total) {
                progresso->setMaximum(total);
                progresso->setValue(feito);
                // Lets the bar repaint during the long call. User input is held back so that a
                // click or key cannot start another action in the middle of the package.
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
        edtArquivo->setText(arquivo);
        Mensagens::informacao(QStringLiteral("Compactação dos arquivos XML foi concluída!"));
    } catch (const Erro& e) {
        // On a refusal by the service the box goes back to the expected path for that month, built
        // the same way as in btnPDFClick.
        edtArquivo->setText(QDir(pastaPacote()).filePath(nomeMesPacote(inicio) + QStringLiteral(".zip")));
        Mensagens::erro(e.mensagem());
    } catch (const std::exception& e) {
        GravaLog(QStringLiteral("Erro -286: ") + QString::fromUtf8(e.what()));
        Mensagens::erro(QString::fromUtf8(e.what()));
    }
    BitBtn1->setEnabled(true);
}

void TfrmCompra::Button1Click() {
    if (!Button1->isEnabled())
        return;
    const LinhaCompra* l = atual();
    // The selected purchase's entry date is the reference for the e-mail; with an empty list, the
    // start of the period takes its place.
    const QDate referencia = l ? l->dtEntrada : QDate::fromString(maskInicio->text(), kData);
    Button1->setEnabled(false);
    try {
        // The bar counts the steps of the sending, not files: each PassoEmail value is its
        // position, and Concluido fills the bar.
        progresso->setMaximum(static_cast<int>(ortaga::PassoEmail::Concluido));
        m_servico.enviarPacote(contexto().email(), edtEmail->currentText(), edtArquivo->text(), referencia,
                               [this](ortaga::PassoEmail p) {
                                   progresso->setValue(static_cast<int>(p));
                                   QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                               });
        Mensagens::informacao(QStringLiteral("E-mail enviado com sucesso!"));
    } catch (const Erro& e) {
        // The case is recognised by the exact text of the message, so a change of that wording in
        // the service would turn this warning into an error box.
        if (e.mensagem() == QLatin1String("Arquivo não existe!"))
            Mensagens::atencao(e.mensagem());
        else
            Mensagens::erro(e.mensagem());
    } catch (const std::exception& e) {
        GravaLog(QStringLiteral("Erro -287: ") + QString::fromUtf8(e.what()));
        Mensagens::erro(QString::fromUtf8(e.what()));
    }
    Button1->setEnabled(true);
}
