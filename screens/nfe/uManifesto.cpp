/*
 * Lists supplier notes by tab, period and search text, and passes the user's decision on them to
 * the manifest service. Changes of tab, text or sort column end in localiza, which replaces
 * m_linhas and redraws the grid; grid row i stands for m_linhas[i], and the commands rely on that
 * match. manifeto follows the current row and sets which commands are enabled. The commands get
 * the service through servico, which creates the data module on first use and keeps it in the
 * window.
 */
#include "uManifesto.h"

#include "DmNFe.h"
#include "LeXmlNE.h"
#include "Mensagens.h"
#include "Modal.h"
#include "OrtaNFe.h"
#include "ServicoNFe.h"
#include "TelasNFeInterno.h"
#include "uEspera.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

using ortaga::Currency;
using ortaga::Mensagens;
using namespace ortaga::nfe;

namespace {

// The order is shared by three places: the cells localiza fills, the column number a header click
// delivers, and the values of ColunaManifesto, since tituloClicado casts one to the other. Moving
// a title alone would sort by a column other than the one marked.
const QStringList kTitulos = {QStringLiteral("Data Entrada"), QStringLiteral("Data Emissão"),
                              QStringLiteral("Número"),       QStringLiteral("Chave"),
                              QStringLiteral("CNPJ"),         QStringLiteral("Nome"),
                              QStringLiteral("NSU"),          QStringLiteral("Total")};
// Tabs and the state each lists ("Todas": every state).
const QStringList kAbas = {QStringLiteral("Pendentes"), QStringLiteral("Gerou Compras"),
                           QStringLiteral("Aceitas"), QStringLiteral("Desconhecidas"),
                           QStringLiteral("Todas")};
// Runs parallel to kAbas: tab 1, "Gerou Compras", filters by "C". localiza reads it with value(),
// so a tab index of -1 gives an empty state instead of an out-of-range access.
const QStringList kSituacoes = {QStringLiteral("P"), QStringLiteral("C"), QStringLiteral("M"),
                                QStringLiteral("D"), QString()};
const int kLarguras[] = {7, 7, 5, 24, 9, 26, 9, 7};

// getText returns an empty string when the user cancels. Because of the trim, an answer of blanks
// only counts as cancelled too.
QString pedirChavePadrao(QWidget* pai) {
    return QInputDialog::getText(pai, QStringLiteral("Chave da NFe"), QStringLiteral("Digite a Chave"))
        .trimmed();
}

} // namespace

// The three function members get working defaults here and may be replaced before a command runs.
// The lerXml lambda reads m_partida when it is called, not now, so it does not matter that
// m_partida is initialised after it. The Partida is kept by reference and must outlive the window.
TFrmManifesto::TFrmManifesto(ortaga::Contexto& contexto, QWidget* parent,
                             const ortaga::forms::Partida& partida)
    : TfrmDefault(contexto, parent), fabricaDmNFe(dmNFePadrao), pedirChave(pedirChavePadrao),
      lerXml([this](ortaga::Contexto& c, QWidget* pai, const QString& arquivo) {
          // The reader reads the stored file in place of the user's choice.
          TFrmXml tela(c, pai, m_partida);
          // The file is loaded before the window opens, so the user starts with the note already
          // read.
          tela.importarArquivo(arquivo);
          ortaga::forms::executarModal(tela);
      }),
      m_partida(partida) {
    setObjectName(QStringLiteral("FrmManifesto"));
    setWindowTitle(QStringLiteral("Notas de Fornecedor"));
    // montar creates the widgets that the lines below dereference, so it has to run first.
    montar();
    Habilitacoes(QStringLiteral("MNNotasFornecedorLerXML"));
    // Users without the edit right get the commands hidden, not disabled: manifeto enables and
    // disables buttons row by row and would undo a disabling. The click handlers test isVisible,
    // so a hidden command is refused there as well.
    const bool editar = sessao().supervisor || direitos.editar;
    for (QPushButton* b : {btnChave, btnLote, btnManifestar, btnDesconhecer, btnGerar})
        b->setVisible(editar);
    const QDate hoje = QDate::currentDate();
    // The period starts as the current month so far: opened on the 17th, it runs from the 1st to
    // the 17th.
    maskInicio->setDate(QDate(hoje.year(), hoje.month(), 1));
    maskFim->setDate(hoje);
    m_coluna = ColunaManifesto::Entrada;
    m_descendente = true;
    // -1 keeps the sort set just above, marks its title and runs the first query. It comes last
    // because localiza reads both dates.
    tituloClicado(-1);
}

// Defined here, where DmNFe.h is included, because the header only forward-declares TdmNFe and
// unique_ptr needs the complete type to delete it. Members are destroyed in reverse order, so
// m_servico goes before the m_dm whose component it was built on.
TFrmManifesto::~TFrmManifesto() = default;

// Creates the widgets, lays them out and connects the signals last. The order matters: adding the
// first tab already emits currentChanged, which would run localiza before the grid and the labels
// exist.
void TFrmManifesto::montar() {
    resize(1280, 660);
    maskInicio = new QDateEdit(this);
    maskInicio->setObjectName(QStringLiteral("maskInicio"));
    maskInicio->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    maskFim = new QDateEdit(this);
    maskFim->setObjectName(QStringLiteral("maskFim"));
    maskFim->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    btnFiltrar = new QPushButton(QStringLiteral("Filtrar Período"), this);
    btnFiltrar->setObjectName(QStringLiteral("btnFiltrar"));
    lblLoc = new QLabel(QStringLiteral("Localizar"), this);
    edtLoc = new QLineEdit(this);
    edtLoc->setObjectName(QStringLiteral("edtLoc"));
    // 44 is the length btnChaveClick demands of a key, so a whole key can be pasted into the
    // search.
    edtLoc->setMaxLength(44);
    edtLoc->setPlaceholderText(QStringLiteral("Digite aqui sua pesquisa"));
    auto* filtro = new QGridLayout;
    filtro->addWidget(new QLabel(QStringLiteral("F12 Filtro"), this), 0, 0, 1, 2);
    filtro->addWidget(maskInicio, 1, 0);
    filtro->addWidget(maskFim, 1, 1);
    filtro->addWidget(btnFiltrar, 1, 2);
    filtro->addWidget(lblLoc, 0, 3);
    filtro->addWidget(edtLoc, 1, 3);
    filtro->setColumnStretch(3, 1);

    tabs = new QTabBar(this);
    tabs->setObjectName(QStringLiteral("tabs"));
    for (const QString& a : kAbas)
        tabs->addTab(a);

    grid = new QTableWidget(0, kTitulos.size(), this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setHorizontalHeaderLabels(kTitulos);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The commands act on one current row; confirming several notes is a question in
    // btnManifestarClick, not a selection.
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setAlternatingRowColors(true);
    grid->setStyleSheet(
        QStringLiteral("QTableWidget { background: #F5F8FA; alternate-background-color: #E7ECF1; }"
                       "QTableWidget::item:selected { background: #C0C0C0; color: black; }"));
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);

    edtChave = new QLineEdit(this);
    edtChave->setObjectName(QStringLiteral("edtChave"));
    edtChave->setReadOnly(true);
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(QStringLiteral("CHAVE NFe:"), this));
    rodape->addWidget(edtChave, 1);
    rodape->addWidget(lblTotal);

    const auto botao = [this](const char* nome, const char* texto) {
        auto* b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(QLatin1String(nome));
        // In a dialog, Enter in a field may press an auto-default button; here that could start a
        // command.
        b->setAutoDefault(false);
        return b;
    };
    btnChave = botao("btnChave", "F2 Consulta Chave");
    btnLote = botao("btnLote", "F3 Consulta Lote");
    btnManifestar = botao("btnManifestar", "F4 Confirmar");
    btnDesconhecer = botao("btnDesconhecer", "F5 Desconhecer");
    btnGerar = botao("btnGerar", "F6 Ler XML");
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {btnChave, btnLote, btnManifestar, btnDesconhecer, btnGerar})
        botoes->addWidget(b);
    botoes->addStretch(1);

    auto* v = new QVBoxLayout(this);
    v->addLayout(filtro);
    v->addWidget(tabs);
    v->addWidget(grid, 1);
    v->addLayout(rodape);
    v->addLayout(botoes);

    connect(btnFiltrar, &QPushButton::clicked, this, &TFrmManifesto::localiza);
    // Runs the query again on every change of the text, so the list narrows while the user types.
    connect(edtLoc, &QLineEdit::textChanged, this, &TFrmManifesto::localiza);
    connect(tabs, &QTabBar::currentChanged, this, &TFrmManifesto::localiza);
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrmManifesto::tituloClicado);
    // Also fires while localiza changes the row count, so manifeto has to cope with a row that is
    // out of range; linhaAtual takes care of that.
    connect(grid, &QTableWidget::currentCellChanged, this, [this] { manifeto(); });
    connect(btnChave, &QPushButton::clicked, this, &TFrmManifesto::btnChaveClick);
    connect(btnLote, &QPushButton::clicked, this, &TFrmManifesto::btnLoteClick);
    connect(btnManifestar, &QPushButton::clicked, this, &TFrmManifesto::btnManifestarClick);
    connect(btnDesconhecer, &QPushButton::clicked, this, &TFrmManifesto::btnDesconhecerClick);
    connect(btnGerar, &QPushButton::clicked, this, &TFrmManifesto::btnGerarClick);
    teclaBotao(Qt::Key_F2, btnChave);
    teclaBotao(Qt::Key_F3, btnLote);
    teclaBotao(Qt::Key_F4, btnManifestar);
    teclaBotao(Qt::Key_F5, btnDesconhecer);
    teclaBotao(Qt::Key_F6, btnGerar);
    tecla(Qt::Key_F12, [this] { maskInicio->setFocus(); });
}

// A click on the sorted column turns the order; another column starts descending. -1 only redraws.
void TFrmManifesto::tituloClicado(int coluna) {
    if (coluna >= 0) {
        // With the list sorted by column 0, a click on column 7 sorts by 7 descending, and a
        // second click on 7 turns it ascending.
        const auto nova = static_cast<ColunaManifesto>(coluna);
        m_descendente = nova == m_coluna ? !m_descendente : true;
        m_coluna = nova;
    }
    // Titles are rebuilt from kTitulos rather than edited, so the ">>" mark does not pile up and
    // the former sort column loses it.
    for (int c = 0; c < kTitulos.size(); ++c) {
        auto* item = grid->horizontalHeaderItem(c);
        const bool ativa = c == int(m_coluna);
        item->setText(ativa ? QStringLiteral(">>") + kTitulos[c] : kTitulos[c]);
        QFont f = item->font();
        f.setBold(ativa);
        item->setFont(f);
    }
    lblLoc->setText(QStringLiteral("Localizar <<") + kTitulos[int(m_coluna)] + QStringLiteral(">>"));
    localiza();
}

// Collects the filter from the widgets, queries the service and redraws grid, total and key. The
// current row goes back to the first one, so callers must take what they need from the old row
// beforehand.
void TFrmManifesto::localiza() {
    FiltroManifesto f;
    f.coluna = m_coluna;
    f.descendente = m_descendente;
    f.inicio = maskInicio->date();
    f.fim = maskFim->date();
    f.texto = edtLoc->text();
    f.situacao = kSituacoes.value(tabs->currentIndex());
    f.porParte = contexto().servico<ServicoNFe>().pesquisaPorParte();
    // The new rows are stored before the grid changes, because setRowCount can trigger manifeto,
    // which reads m_linhas.
    m_linhas = contexto().servico<ServicoNFe>().manifestos(f);
    grid->setRowCount(int(m_linhas.size()));
    // Sums the listed rows only, so the total follows the tab, the period and the search text.
    Currency total;
    for (int i = 0; i < m_linhas.size(); ++i) {
        const LinhaManifesto& l = m_linhas[i];
        const auto dir = Qt::AlignRight | Qt::AlignVCenter;
        grid->setItem(i, 0, celula(l.entrada.toString(QStringLiteral("dd/MM/yyyy"))));
        grid->setItem(i, 1, celula(l.emissao.toString(QStringLiteral("dd/MM/yyyy"))));
        grid->setItem(i, 2, celula(l.numero, dir));
        grid->setItem(i, 3, celula(l.chave));
        grid->setItem(i, 4, celula(TFieldGetCPFCNPJFormat(l.cnpj)));
        grid->setItem(i, 5, celula(l.nome));
        grid->setItem(i, 6, celula(l.nsu, dir));
        grid->setItem(i, 7, celula(l.valor.toBrazilian(), dir));
        total += l.valor;
    }
    lblTotal->setText(QStringLiteral("TOTAL DE NFe  |  ") + total.toBrazilian());
    if (!m_linhas.isEmpty())
        grid->setCurrentCell(0, 0);
    else
        edtChave->clear();
    // Called directly because setCurrentCell emits nothing when cell 0,0 was already current,
    // although the note in that row may be another one.
    manifeto();
}

// Gives an index valid for m_linhas, or -1 when no row is current or the grid and the list differ
// in length for a moment.
int TFrmManifesto::linhaAtual() const {
    const int r = grid->currentRow();
    return r >= 0 && r < m_linhas.size() ? r : -1;
}

// "P" may be confirmed or declared unknown; "M" may be read into a purchase; other states keep the buttons.
void TFrmManifesto::manifeto() {
    const int r = linhaAtual();
    edtChave->setText(r >= 0 ? m_linhas[r].chave : QString());
    // With no row the buttons keep their last state, so the handlers test linhaAtual themselves.
    if (r < 0)
        return;
    // Moving from an "M" row to a "C" row changes nothing: F6 stays enabled, F4 and F5 stay
    // disabled.
    const QString s = m_linhas[r].situacao;
    if (s == QLatin1String("P")) {
        btnGerar->setEnabled(false);
        btnManifestar->setEnabled(true);
        btnDesconhecer->setEnabled(true);
    } else if (s == QLatin1String("M")) {
        btnGerar->setEnabled(true);
        btnManifestar->setEnabled(false);
        btnDesconhecer->setEnabled(false);
    }
}

// Creates the data module and, on its component, the service at the first command; later calls
// reuse both. The module has to exist first because the service is built on its OrtaNFe.
ManifestoNFe& TFrmManifesto::servico(bool autoridade) {
    if (!m_dm) {
        m_dm = fabricaDmNFe(contexto());
        m_dm->AoMudarStatus = esperaDaJanela(this);
        m_servico = contexto().servico<ServicoNFe>().manifesto(m_dm->OrtaNFe());
    }
    // Runs on every call that asks for the authority, not just the first. Work on stored data
    // passes false and so is not stopped by a configuration that is refused.
    if (autoridade)
        m_dm->ConfiguraNFe(QStringLiteral("NFe"));
    return *m_servico;
}

void TFrmManifesto::btnChaveClick() {
    if (!btnChave->isVisible() || !btnChave->isEnabled())
        return;
    // The question and the query may let further key presses through; the disabled button makes
    // the test at the top ignore them.
    btnChave->setEnabled(false);
    try {
        const QString chave = pedirChave(this);
        if (!chave.isEmpty()) { // empty: cancelled
            // A key of 43 characters stops here, before servico creates or configures anything.
            if (chave.length() != 44)
                throw ortaga::Erro(QStringLiteral("Chave Inválida"));
            ManifestoNFe& s = servico();
            // Switching tabs already runs localiza, but before the query. Added notes therefore
            // need the second localiza below.
            tabs->setCurrentIndex(0);
            const auto r = s.consultaChave(chave);
            if (!r.mensagem.isEmpty())
                Mensagens::informacao(r.mensagem);
            if (r.adicionadas > 0)
                localiza();
        }
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
    btnChave->setEnabled(true);
}

void TFrmManifesto::btnLoteClick() {
    if (!btnLote->isVisible() || !btnLote->isEnabled())
        return;
    btnChave->setEnabled(false);
    try {
        ManifestoNFe& s = servico();
        tabs->setCurrentIndex(0);
        const auto r = s.consultaLote();
        // The message and processou are tested separately, since the result carries them
        // independently of each other.
        if (!r.mensagem.isEmpty())
            Mensagens::informacao(r.mensagem);
        if (r.processou)
            localiza();
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
    btnChave->setEnabled(true);
}

void TFrmManifesto::btnManifestarClick() {
    if (!btnManifestar->isVisible() || !btnManifestar->isEnabled() || linhaAtual() < 0)
        return;
    try {
        ManifestoNFe& s = servico();
        QStringList chaves;
        // "No" does not cancel: it confirms the current note alone. "Yes" takes all rows in
        // m_linhas, as the tab and the filter left them. With 12 rows listed, "Yes" sends 12
        // confirmations and "No" sends one. The keys are copied first, so the sending loop does
        // not depend on the list or the current row.
        if (Mensagens::confirmacao(QStringLiteral("Deseja Confirma Todos os Conhecimentos?"))) {
            for (const LinhaManifesto& l : m_linhas)
                chaves << l.chave;
        } else {
            chaves << m_linhas[linhaAtual()].chave;
        }
        // An error stops the loop; the notes confirmed before it keep their state.
        for (const QString& chave : chaves)
            s.manifestar(chave, Manifestacao::Confirmacao);
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
    // Runs after an error as well, because notes confirmed before it have already changed.
    localiza();
    edtLoc->setFocus();
}

void TFrmManifesto::btnDesconhecerClick() {
    const int r = linhaAtual();
    if (!btnDesconhecer->isVisible() || !btnDesconhecer->isEnabled() || r < 0)
        return;
    try {
        // A refused configuration is reported before the user is asked to decide.
        ManifestoNFe& s = servico();
        if (!Mensagens::confirmacao(QStringLiteral("Confirma Desconhecimento da Nota ?")))
            return;
        // Only the row in memory takes the returned state; the list is not queried again, so the
        // note stays in view until the next localiza.
        m_linhas[r].situacao = s.manifestar(m_linhas[r].chave, Manifestacao::Desconhecimento);
        manifeto();
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
}

void TFrmManifesto::btnGerarClick() {
    if (!btnGerar->isVisible())
        return;
    // Comes before the test of the button, so an empty list gets an explanation even when F6 is
    // disabled.
    if (m_linhas.isEmpty()) {
        Mensagens::atencao(QStringLiteral("Não existe xml a p/ ser lido!"));
        return;
    }
    const int r = linhaAtual();
    if (!btnGerar->isEnabled() || r < 0)
        return;
    // Copied because localiza replaces m_linhas before the key is used for the last time.
    const QString chave = m_linhas[r].chave;
    QString falha;
    btnGerar->setEnabled(false);
    try {
        // The stored XML is tried without configuring the authority; only a blank one makes the
        // servico() call below, which configures it, and downloads the note.
        ManifestoNFe& s = servico(false);
        if (s.gerouCompra(chave) &&
            !Mensagens::confirmacao(QStringLiteral("Compra já foi gerada, deseja continuar?"))) {
            // This path leaves before the common end of the method, so it has to enable the button
            // and refresh the list itself.
            btnGerar->setEnabled(true);
            localiza();
            return;
        }
        QString xml = s.xml(chave);
        if (xml.trimmed().isEmpty())
            xml = servico().baixarXml(chave);
        // The directory is deleted when the try block ends, so the file exists only until lerXml
        // returns.
        QTemporaryDir pasta;
        const QString arquivo = pasta.path() + QLatin1Char('/') + chave + QStringLiteral("-nfe.xml");
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly) || f.write(xml.toUtf8()) < 0)
            throw ortaga::Erro(QStringLiteral("Não foi possível gravar o XML em ") + arquivo);
        // Closing writes out buffered data before the reader opens the file.
        f.close();
        lerXml(contexto(), this, arquivo);
    } catch (const std::exception& e) {
        falha = ortaga::mensagemDe(e);
    }
    btnGerar->setEnabled(true);
    try {
        // The answer is not used and a failure is ignored, so it neither replaces the text in
        // falha nor prevents the refresh.
        servico(false).gerouCompra(chave);
    } catch (const std::exception&) {
    }
    localiza();
    // Shown last, so the list behind the message is already up to date.
    if (!falha.isEmpty())
        Mensagens::erro(falha);
}
