/*
 * Runs the product list: searching, editing, duplicating, deleting, printing, and exporting or
 * importing the spreadsheet. The search controls lead to pesquisar, which builds one FiltroLista
 * for ModeloProdutos; the model reads 200 rows at a time and the grid asks for more as it scrolls.
 * A command takes the code from the current row, does its work, searches again and may return to
 * that code. Export and import share the log page and the progress bar: ocupado locks the screen,
 * bExporta or bImporta marks the run, bCancela asks it to stop, and fimDaOperacao must end it.
 */
#include "uProdutos.h"

#include "GravaLog.h"
#include "LargurasColunas.h"
#include "Mensagens.h"
#include "Modal.h"
#include "Permissoes.h"
#include "PlanilhaProdutos.h"
#include "Relatorios.h"
#include "Report.h"
#include "uCadProduto.h"
#include "uSupervisor.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace ortaga;
using namespace ortaga::catalogo;

namespace ortaga::produtos {

namespace {

QString u(const char* s) {
    return QString::fromUtf8(s);
}

// The position here is the column number used throughout: in data, in the hidden columns, in the
// keys the search box accepts and, through m_idx, in the cast to ColunaLista. A new column needs a
// change in each of these places and in NumColunas.
const char* const Titulos[] = {"Código",      "Referência", "Cód. Barras", "Descrição", "Grupo",
                               "Localização", "Preço",      "Estoque",     "Unidade",   "Qtd. Fiscal",
                               "NCM",         "CEST",       "CFOP",        "CST",       "CSOSN",
                               "ST",          "Alíq. (%)",  "PIS/COFINS",  "IAT",       "IPPT"};
inline constexpr int NumColunas = 20;

// The pixmap is made transparent first, since a new QPixmap has undefined content and the corners
// around the dot would show it. The circle is 11 pixels wide and starts at 2, which leaves room
// for its outline.
QPixmap bolinha(const QColor& cor) {
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(cor);
    g.setPen(cor.darker());
    g.drawEllipse(2, 2, 11, 11);
    return p;
}

} // namespace

// The list's rows as the grid shows them: alternate row colours and the stock dot.
class ModeloProdutos : public QAbstractTableModel {
public:
    // Rows read per fetch: a screenful and more; the rest comes as the grid scrolls.
    static constexpr int Lote = 200;

    // Only a reference to the list service is kept, so the service must outlive the model.
    ModeloProdutos(ListaProdutos& lista, QObject* pai) : QAbstractTableModel(pai), m_lista(lista) {}

    // Starts a new search. The old rows are replaced between beginResetModel and endResetModel, so
    // views drop their current row and start again from the top.
    void definir(const FiltroLista& filtro) {
        beginResetModel();
        m_filtro = filtro;
        // A keystroke reads the first rows; a common text's matches are counted once typing pauses.
        PaginaLista p = m_lista.pagina(filtro, Lote);
        m_linhas = std::move(p.linhas);
        m_total = p.total;
        // A total that comes with the first page is taken as the sign that the page holds every
        // match. From then on total counts the rows themselves and no more are fetched.
        m_fim = p.total.has_value();
        endResetModel();
    }
    // How many rows the search finds; nullopt until they are counted (contar) or all read.
    std::optional<int> total() const { return m_fim ? std::optional<int>(m_linhas.size()) : m_total; }
    // Does nothing when the number is already known, so a timer that fires after everything was
    // read costs no query.
    void contar() {
        if (!total())
            m_total = m_lista.contar(m_filtro);
    }
    bool canFetchMore(const QModelIndex& pai) const override { return !pai.isValid() && !m_fim; }
    // Qt calls this when the view gets to the end of the loaded rows. The number of rows held is
    // the offset of the next read, so m_linhas must contain exactly the beginning of the search in
    // m_filtro, without gaps.
    void fetchMore(const QModelIndex& pai) override {
        if (!canFetchMore(pai))
            return;
        const QList<LinhaProduto> mais = m_lista.listar(m_filtro, m_linhas.size(), Lote);
        // A short portion marks the end. Of 450 matches definir reads 200, then come 200 and 50,
        // and 50 ends it. With exactly 400 the third read brings nothing and ends it too.
        m_fim = mais.size() < Lote;
        // An empty range must not be announced: with 400 rows it would run from 400 to 399, which
        // Qt does not accept.
        if (mais.isEmpty())
            return;
        beginInsertRows({}, m_linhas.size(), m_linhas.size() + mais.size() - 1);
        m_linhas += mais;
        endInsertRows();
    }
    // Every row of the search: what is not read yet is read now, in one read (portions of FIRST/SKIP would
    // read the list again for each).
    const QList<LinhaProduto>& todas() {
        // Once everything is read this costs no query. The result refers to the model's own list,
        // so it changes with the next search; a caller that needs it longer has to copy it.
        if (!canFetchMore({}))
            return m_linhas;
        // The limit 0 asks for all remaining rows: with 200 held, the read starts after those 200
        // and runs to the end.
        const QList<LinhaProduto> resto = m_lista.listar(m_filtro, m_linhas.size(), 0);
        if (!resto.isEmpty()) {
            beginInsertRows({}, m_linhas.size(), m_linhas.size() + resto.size() - 1);
            m_linhas += resto;
            endInsertRows();
        }
        m_fim = true;
        return m_linhas;
    }
    // Every row of the search as the table holds them now, in one read; the grid shows them too.
    const QList<LinhaProduto>& lerAtuais() {
        // A reset rather than an insertion, because rows already shown may have changed or gone.
        // It also takes away the grid's current row, so the caller has to choose one again.
        beginResetModel();
        m_linhas = m_lista.listar(m_filtro, 0, 0);
        m_fim = true;
        endResetModel();
        return m_linhas;
    }
    const QList<LinhaProduto>& linhas() const { return m_linhas; }
    // An empty text brings back the standard title from Titulos. The signal is needed for the
    // header to repaint.
    void titulo(int coluna, const QString& texto, bool negrito) {
        m_titulos[coluna] = texto;
        m_negrito[coluna] = negrito;
        emit headerDataChanged(Qt::Horizontal, coluna, coluna);
    }

    // A valid parent means a cell, and cells of a table have no children; answering 0 for them is
    // what Qt expects of a flat model.
    int rowCount(const QModelIndex& pai = {}) const override { return pai.isValid() ? 0 : m_linhas.size(); }
    int columnCount(const QModelIndex& pai = {}) const override { return pai.isValid() ? 0 : NumColunas; }
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override {
        if (o != Qt::Horizontal || secao < 0 || secao >= NumColunas)
            return QAbstractTableModel::headerData(secao, o, papel);
        if (papel == Qt::DisplayRole)
            return m_titulos[secao].isEmpty() ? u(Titulos[secao]) : m_titulos[secao];
        if (papel == Qt::FontRole && m_negrito[secao]) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    }
    QVariant data(const QModelIndex& i, int papel) const override {
        // The row is checked against the list because a view may ask with an index older than the
        // last change.
        if (!i.isValid() || i.row() >= m_linhas.size())
            return {};
        const LinhaProduto& l = m_linhas[i.row()];
        if (papel == Qt::BackgroundRole)
            return QColor(i.row() % 2 == 0 ? QColor(231, 236, 241) : QColor(255, 255, 255));
        if (papel == Qt::DecorationRole && i.column() == 7) {
            // Drawn once, at the first painting. QPixmap needs the running application object, so
            // these could not be made while the program is still loading.
            static const QPixmap verde = bolinha(QColor(0, 160, 0));
            static const QPixmap vermelho = bolinha(QColor(220, 0, 0));
            return l.abaixoDoMinimo() ? vermelho : verde;
        }
        if (papel == Qt::TextAlignmentRole) {
            // Unit, IAT and IPPT are centred; below, price, stock, fiscal quantity and tax rate go
            // to the right so that their digits line up. The rest keeps the default.
            if (i.column() == 8 || i.column() == 18 || i.column() == 19)
                return int(Qt::AlignCenter);
            if (i.column() == 6 || i.column() == 7 || i.column() == 9 || i.column() == 16)
                return int(Qt::AlignRight | Qt::AlignVCenter);
            return {};
        }
        if (papel != Qt::DisplayRole)
            return {};
        switch (i.column()) {
        case 0:
            return l.codigo;
        case 1:
            return l.referencia;
        case 2:
            return l.codigoBarras;
        case 3:
            return l.descricao;
        case 4:
            return l.grupo;
        case 5:
            return l.localizacao;
        case 6:
            return l.precoVenda.toBrazilian(2);
        case 7:
            return l.estoque.toBrazilian(3);
        case 8:
            return l.unidade;
        case 9:
            return l.estoqueFiscal.toBrazilian(3);
        case 10:
            return l.ncm;
        case 11:
            return l.cest;
        case 12:
            return l.cfop;
        case 13:
            return l.cstIcms;
        case 14:
            return l.csosn;
        case 15:
            return l.situacaoTributaria;
        case 16:
            return l.aliqIcms;
        case 17:
            return l.csts;
        case 18:
            return l.iat;
        case 19:
            return l.ippt;
        default:
            return {};
        }
    }

private:
    ListaProdutos& m_lista;
    FiltroLista m_filtro;
    // The counted number of matches, used only while rows are still missing; once m_fim is set,
    // the size of m_linhas is the answer.
    std::optional<int> m_total;
    // Starts as true so that a grid attached before the first definir does not fetch rows with a
    // filter nobody has set.
    bool m_fim = true; // every row of the search is read
    QList<LinhaProduto> m_linhas;
    QString m_titulos[NumColunas];
    bool m_negrito[NumColunas] = {};
};

} // namespace ortaga::produtos

using ortaga::produtos::ModeloProdutos;
using ortaga::produtos::NumColunas;

namespace {
QString u(const char* s) {
    return QString::fromUtf8(s);
}
} // namespace

// Has three kinds of answer: a null text when the user cancelled, a single blank when the name
// came back empty, and otherwise the path. Callers test for null first and then trim, so the blank
// becomes empty and leads to the message about an invalid file.
QString TfrmProdutos::escolherArquivo(bool salvar) {
    const QString pasta =
        QDir(QCoreApplication::applicationDirPath()).filePath(salvar ? u("Exportação") : u("Importação"));
    // Creates the folder if it is missing, so that the dialog can open in it.
    QDir().mkpath(pasta);
    const QString filtro = QStringLiteral("Planilha QJ (*.csv)");
    // The overwrite question is the screen's own.
    const QString nome = salvar ? ortaga::forms::escolherArquivoSalvar(this, u("Salvar arquivo"), pasta,
                                                                       filtro, QStringLiteral("csv"))
                                : ortaga::forms::escolherArquivoAbrir(this, u("Abrir arquivo"), pasta, filtro,
                                                                      QStringLiteral("csv"));
    if (nome.isNull())
        return QString();
    return nome.isEmpty() ? QStringLiteral(" ") : nome;
}

TfrmProdutos::TfrmProdutos(Contexto& contexto, QWidget* parent, const forms::Abertura& abertura)
    : QWidget(parent), m_contexto(contexto), m_lista(contexto.servico<ListaProdutos>()) {
    setObjectName(QStringLiteral("frmProdutos"));
    setWindowTitle(QStringLiteral("Produtos"));
    // Without a command from the opener, the rights are looked up under "MNProdutos". They are
    // needed further down, when the buttons are shown or hidden.
    m_direitos = forms::Habilitacoes(
        m_contexto, abertura.comando.isEmpty() ? QStringLiteral("MNProdutos") : abertura.comando,
        objectName());
    m_empresa = m_lista.empresa();

    auto* raiz = new QVBoxLayout(this);
    GroupBox1 = new QGroupBox(u("F6 | Localizar "), this);
    auto* busca = new QHBoxLayout(GroupBox1);
    edtLoc = new QLineEdit(GroupBox1);
    edtLoc->setObjectName(QStringLiteral("edtLoc"));
    edtLoc->setMaxLength(35);
    edtLoc->setToolTip(u("Digite aqui sua pesquisa"));
    // The keys typed here pass through eventFilter first, which moves the list with the arrows and
    // refuses characters that do not suit the search column.
    edtLoc->installEventFilter(this);
    busca->addWidget(edtLoc, 3);
    busca->addWidget(new QLabel(QStringLiteral("Grupo"), GroupBox1));
    DbLkGrupo = new QComboBox(GroupBox1);
    DbLkGrupo->setObjectName(QStringLiteral("DbLkGrupo"));
    // The blank first entry carries code 0, which stands for no group. Clearing the filter relies
    // on it being at index 0.
    DbLkGrupo->addItem(QString(), 0);
    for (const GrupoLista& g : m_lista.grupos())
        DbLkGrupo->addItem(g.descricao, g.codigo);
    busca->addWidget(DbLkGrupo, 2);
    btnLimpar = new QPushButton(QStringLiteral("Limpar"), GroupBox1);
    btnLimpar->setToolTip(u("Limpar filtro da pesquisa"));
    busca->addWidget(btnLimpar);
    raiz->addWidget(GroupBox1);

    // pesquisar casts the tab index to SituacaoLista, so the order of these three tabs must follow
    // that type.
    TabSet2 = new QTabBar(this);
    TabSet2->addTab(QStringLiteral("Ativos"));
    TabSet2->addTab(QStringLiteral("Inativos"));
    TabSet2->addTab(QStringLiteral("Todos"));
    raiz->addWidget(TabSet2);

    PageControl1 = new QTabWidget(this);
    TabSheet1 = new QWidget;
    auto* l1 = new QVBoxLayout(TabSheet1);
    DBGrid1 = new QTableView(TabSheet1);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_modelo = new ModeloProdutos(m_lista, this);
    DBGrid1->setModel(m_modelo);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->verticalHeader()->setDefaultSectionSize(20);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    DBGrid1->installEventFilter(this);
    l1->addWidget(DBGrid1);
    PageControl1->addTab(TabSheet1, QStringLiteral("Produtos"));
    TabSheet2 = new QWidget;
    auto* l2 = new QVBoxLayout(TabSheet2);
    Memo1 = new QPlainTextEdit(TabSheet2);
    Memo1->setReadOnly(true);
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Memo1, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu m;
        m.addAction(QStringLiteral("Copiar"), this, [this] {
            const QString t = Memo1->toPlainText().trimmed();
            if (t.isEmpty())
                return;
            QApplication::clipboard()->setText(t);
            Mensagens::informacao(QStringLiteral("Copiado com sucesso!"));
        });
        m.exec(Memo1->mapToGlobal(p));
    });
    l2->addWidget(Memo1);
    ProgressBar1 = new QProgressBar(TabSheet2);
    l2->addWidget(ProgressBar1);
    raiz->addWidget(PageControl1, 1);

    auto* rodape = new QHBoxLayout;
    lblItem = new QLabel(QStringLiteral("0 registros"), this);
    lblTotal = new QLabel(QStringLiteral("0%"), this);
    lblTotal->hide();
    rodape->addWidget(lblItem);
    rodape->addWidget(lblTotal);
    rodape->addStretch();
    raiz->addLayout(rodape);

    auto* botoes = new QHBoxLayout;
    const auto botao = [&](QPushButton*& b, const char* nome, const char* texto,
                           void (TfrmProdutos::*acao)()) {
        b = new QPushButton(u(texto), this);
        b->setObjectName(QLatin1String(nome));
        // A click leaves the focus where it was, so the user can go on typing in the search box or
        // moving in the list.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, acao);
        botoes->addWidget(b);
    };
    botao(bbNovo, "bbNovo", "F2 | Novo", &TfrmProdutos::bbNovoClick);
    botao(bbAlterar, "bbAlterar", "F3 | Alterar", &TfrmProdutos::bbAlterarClick);
    botao(btnDuplicar, "btnDuplicar", "F8 | Duplicar", &TfrmProdutos::btnDuplicarClick);
    botao(btnAtualizar, "btnAtualizar", "F5 | Atualizar", &TfrmProdutos::btnAtualizarClick);
    botao(btnExcluir, "btnExcluir", "F7 | Excluir", &TfrmProdutos::btnExcluirClick);
    botao(btnImp, "btnImp", "F4 | Imprimir", &TfrmProdutos::btnImpClick);
    botao(btnExportar, "btnExportar", "F9 | Exportar", &TfrmProdutos::btnExportarClick);
    botao(btnImportar, "btnImportar", "F10 | Importar", &TfrmProdutos::btnImportarClick);
    btnExportar->setToolTip(QStringLiteral("Exportar planilha QJ"));
    btnImportar->setToolTip(QStringLiteral("Importar planilha QJ"));
    raiz->addLayout(botoes);

    // A missing right hides the button, and keyPressEvent checks for hidden buttons, so the
    // function key is closed by the same line.
    bbNovo->setVisible(m_direitos.incluir);
    bbAlterar->setVisible(m_direitos.editar);
    btnExcluir->setVisible(m_direitos.excluir);
    mostrarLog(false);
    // The numbers are positions in Titulos: 9 is "Qtd. Fiscal", and 18 and 19 are IAT and IPPT,
    // which are shown only for a company whose uf is SC.
    DBGrid1->setColumnHidden(9, !m_empresa.exibeEstoqueFiscal);
    DBGrid1->setColumnHidden(18, m_empresa.uf != QLatin1String("SC"));
    DBGrid1->setColumnHidden(19, m_empresa.uf != QLatin1String("SC"));

    // textEdited reports only what the user types, so the setText inside cannot call this again.
    // setText moves the cursor to the end, hence the saved position: without it, typing in the
    // middle of a word would jump.
    connect(edtLoc, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper()) {
            const int c = edtLoc->cursorPosition();
            edtLoc->setText(t.toUpper());
            edtLoc->setCursorPosition(c);
        }
    });
    connect(edtLoc, &QLineEdit::textChanged, this, [this] {
        localiza();
        if (edtLoc->text().size() == 13)
            edtLoc->selectAll(); // a scanned EAN-13: the next scan replaces it
    });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfrmProdutos::tituloClick);
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { bbAlterarClick(); });
    connect(TabSet2, &QTabBar::currentChanged, this, [this] {
        // m_ordem is what the next click on a title turns round, and m_decrescente is what the
        // search uses. They are changed together so that the click and the list agree.
        m_ordem = QStringLiteral(" ASC");
        m_decrescente = false;
        localiza();
    });
    // activated comes only from a choice by the user. Code that sets the index back to 0 gets no
    // search from it, which is why the other methods call localiza themselves afterwards.
    connect(DbLkGrupo, &QComboBox::activated, this, [this] {
        m_ordem = QStringLiteral(" ASC");
        m_decrescente = false;
        localiza();
        edtLoc->setFocus();
    });
    connect(btnLimpar, &QPushButton::clicked, this, &TfrmProdutos::btnLimparClick);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TfrmProdutos::paginaMudou);
    // The selection model is created by setModel, so this has to come after it; a later change of
    // model would need a new connection.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfrmProdutos::estadoBotoes);
    // On a reset the selection model forgets the current row without sending a signal, so the
    // buttons must be told separately.
    connect(m_modelo, &QAbstractItemModel::modelReset, this, &TfrmProdutos::estadoBotoes);
    // Has to run before the first search below, since pesquisar starts or stops the timer it
    // creates.
    prepararContagem();

    // Search by description, ascending; the remembered direction ends as " DESC" so that the first click on
    // the description sorts ascending again.
    tituloClick(3);
    m_ordem = QStringLiteral(" DESC");
    resize(1280, 640);
}

TfrmProdutos::~TfrmProdutos() = default;

void TfrmProdutos::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Only the first showing sets the widths, the saved layout and the focus; later ones keep what
    // the user has arranged.
    if (m_mostrado)
        return;
    m_mostrado = true;
    // Counts at least 1000 pixels, so that a narrow window still gets usable columns and scrolls
    // sideways.
    const int largura = qMax(width(), 1000);
    const double fracoes[] = {0.05, 0.05, 0.09, 0.30, 0.20, 0.10, 0.06, 0.05, 0.05, 0.06};
    // The shares cover the first ten columns only. At 1280 pixels the description, with 0.30, gets
    // 384; the barcode gives 115.2 and, after adding 0.5 and cutting, 115.
    for (int i = 0; i < 10; ++i)
        DBGrid1->setColumnWidth(i, static_cast<int>(largura * fracoes[i] + 0.5));
    forms::manterColunasLegiveis(DBGrid1); // the bar code and the stock whole
    forms::GetComponentes(m_contexto, this);
    edtLoc->setFocus();
}

// Gives all rows of the search, not just the loaded ones, so a call may read the database although
// the method is const.
QList<LinhaProduto> TfrmProdutos::linhas() const {
    return m_modelo->todas();
}

int TfrmProdutos::linhaAtual() const {
    const QModelIndex i = DBGrid1->currentIndex();
    return i.isValid() ? i.row() : -1;
}

// Reads the whole search, because the product may lie beyond the loaded rows. If the code is not
// among the matches, the current row stays where it was; callers that depend on the move have to
// check it.
void TfrmProdutos::irParaCodigo(int codigo) {
    const QList<LinhaProduto>& l = m_modelo->todas();
    for (int i = 0; i < l.size(); ++i)
        if (l[i].codigo == codigo) {
            DBGrid1->setCurrentIndex(m_modelo->index(i, 0));
            return;
        }
}

void TfrmProdutos::prepararContagem() {
    m_contagem = new QTimer(this);
    // Each start begins the wait anew, so during fast typing only the last search gets counted,
    // and the label is refreshed right after.
    m_contagem->setSingleShot(true);
    connect(m_contagem, &QTimer::timeout, this, [this] {
        m_modelo->contar();
        estadoBotoes();
    });
}

// Searches only while the product page is in front; on the log page the call does nothing. Code
// that must refresh the list from there calls pesquisar directly.
void TfrmProdutos::localiza() {
    if (PageControl1->currentIndex() == 0)
        pesquisar();
}

void TfrmProdutos::pesquisar() {
    FiltroLista f;
    f.coluna = static_cast<catalogo::ColunaLista>(m_idx);
    f.texto = edtLoc->text();
    // A tab bar gives -1 when no tab is current; this turns it into the first status and keeps the
    // cast within the type.
    f.situacao = static_cast<SituacaoLista>(qMax(0, TabSet2->currentIndex()));
    f.grupo = DbLkGrupo->currentData().toInt();
    f.decrescente = m_decrescente;
    m_modelo->definir(f);
    // When the total is already known, a count still pending from an earlier search is called off;
    // otherwise the wait starts over.
    if (m_modelo->total())
        m_contagem->stop();
    else
        m_contagem->start(pausaContagem);
    // The reset left no current row, and most commands need one, so the first match is chosen.
    if (m_modelo->rowCount() > 0)
        DBGrid1->setCurrentIndex(m_modelo->index(0, 0));
    estadoBotoes();
}

void TfrmProdutos::tituloClick(int coluna) {
    // Another column starts ascending and the same one turns round: after description ascending, a
    // click on it gives descending, and then a click on "Estoque" gives ascending again.
    if (coluna != m_idx)
        m_ordem = QStringLiteral(" ASC");
    else
        m_ordem = m_ordem == QLatin1String(" ASC") ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    m_decrescente = m_ordem == QLatin1String(" DESC");
    m_idx = coluna;
    // Takes the mark and the bold type off whichever column had them before.
    for (int i = 0; i < NumColunas; ++i)
        m_modelo->titulo(i, QString(), false);
    const QString titulo = u(ortaga::produtos::Titulos[coluna]);
    // Reference, barcode and description show one common caption that names all three, whichever
    // of them was clicked.
    if (coluna >= 1 && coluna <= 3)
        GroupBox1->setTitle(u("F6 | Localizar <<Referência | Cód. Barras | Descrição>>"));
    else
        GroupBox1->setTitle(u("F6 | Localizar <<") + titulo + u(">>"));
    m_modelo->titulo(coluna, QStringLiteral(">>") + titulo, true);
    // Code, price, stock and fiscal quantity hold numbers, so a text typed for another column is
    // dropped. The signal is blocked so that the search at the end is the only one.
    if (coluna == 0 || coluna == 6 || coluna == 7 || coluna == 9) {
        const QSignalBlocker b(edtLoc);
        edtLoc->clear();
    }
    edtLoc->setFocus();
    localiza();
}

void TfrmProdutos::estadoBotoes() {
    // During an export or import, row changes and resets still arrive here and would switch on the
    // buttons that ocupado has switched off.
    if (bExporta || bImporta)
        return;
    const bool atual = linhaAtual() >= 0;
    btnDuplicar->setEnabled(atual && m_direitos.incluir);
    bbAlterar->setEnabled(atual && m_direitos.editar);
    btnExcluir->setEnabled(atual && m_direitos.excluir);
    btnExportar->setEnabled(atual);
    btnImp->setEnabled(atual);
    bbNovo->setEnabled(m_direitos.incluir);
    btnAtualizar->setEnabled(true);
    btnImportar->setEnabled(true);
    // With no matches, or while the number is not known yet, the label stays empty instead of
    // showing a wrong count.
    const std::optional<int> n = m_modelo->total();
    lblItem->setText(n.value_or(0) > 0 ? QStringLiteral("%1 registros ").arg(*n) : QString());
}

void TfrmProdutos::btnLimparClick() {
    DbLkGrupo->setCurrentIndex(0);
    TabSet2->setCurrentIndex(0);
    m_ordem = QStringLiteral(" ASC");
    m_decrescente = false;
    edtLoc->clear();
    // The lines above search by themselves only if the tab or the text really changed. This call
    // covers the case where only the group or the order was different.
    localiza();
    edtLoc->setFocus();
}

void TfrmProdutos::paginaMudou() {
    const bool produtos = PageControl1->currentIndex() == 0;
    lblTotal->setVisible(!produtos);
    lblItem->setVisible(produtos);
    TabSet2->setVisible(produtos);
    GroupBox1->setEnabled(produtos && !bExporta && !bImporta);
    // Coming back to the products after a finished run removes the log page and empties the
    // search. While a run is still going nothing is cleared, because its log is still needed.
    if (produtos && !bExporta && !bImporta) {
        mostrarLog(false);
        edtLoc->clear();
        edtLoc->setFocus();
    }
}

void TfrmProdutos::keyPressEvent(QKeyEvent* e) {
    // isHidden tells whether this button itself was hidden, here for want of a right. isVisible
    // would also be false when only a parent is not showing.
    const auto pronto = [](QPushButton* b) { return !b->isHidden() && b->isEnabled(); };
    switch (e->key()) {
    case Qt::Key_F2:
        if (pronto(bbNovo))
            bbNovoClick();
        // Returns even if the button was not ready, so the key counts as used and is not passed on
        // to the parent window.
        return;
    case Qt::Key_F3:
        if (pronto(bbAlterar))
            bbAlterarClick();
        return;
    case Qt::Key_F4:
        if (btnImp->isEnabled())
            btnImpClick();
        return;
    case Qt::Key_F5:
        if (btnAtualizar->isEnabled())
            btnAtualizarClick();
        return;
    case Qt::Key_F6:
        edtLoc->setFocus();
        return;
    case Qt::Key_F7:
        if (pronto(btnExcluir))
            btnExcluirClick();
        return;
    case Qt::Key_F8:
        if (btnDuplicar->isEnabled())
            btnDuplicarClick();
        return;
    case Qt::Key_F9:
        if (btnExportar->isEnabled())
            btnExportarClick();
        return;
    case Qt::Key_F10:
        if (btnImportar->isEnabled())
            btnImportarClick();
        return;
    default:
        QWidget::keyPressEvent(e);
    }
}

bool TfrmProdutos::eventFilter(QObject* alvo, QEvent* e) {
    if (e->type() != QEvent::KeyPress)
        return QWidget::eventFilter(alvo, e);
    auto* k = static_cast<QKeyEvent*>(e);
    // Enter on the list opens the product. It is caught here, before the table handles the key
    // itself.
    if (alvo == DBGrid1 && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
        bbAlterarClick();
        return true;
    }
    if (alvo != edtLoc)
        return QWidget::eventFilter(alvo, e);
    const int linha = linhaAtual();
    // The arrows move the current row while the focus stays in the search box. Enter goes to the
    // list, so a second Enter opens the product.
    switch (k->key()) {
    case Qt::Key_Up:
        if (linha > 0)
            DBGrid1->setCurrentIndex(m_modelo->index(linha - 1, 0));
        return true;
    case Qt::Key_Down:
        if (linha + 1 < m_modelo->rowCount())
            DBGrid1->setCurrentIndex(m_modelo->index(linha + 1, 0));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        DBGrid1->setFocus();
        return true;
    default:
        break;
    }
    // Keys such as Backspace or Ctrl combinations yield no printable character and pass through;
    // only typed characters are checked below.
    const QString t = k->text();
    if (PageControl1->currentIndex() != 0 || t.isEmpty() || !t[0].isPrint())
        return false;
    const bool digito = t[0].isDigit();
    // Returning true swallows the key. Code and barcode take digits only; price, stock and fiscal
    // quantity also take the comma, as in 12,50.
    if ((m_idx == 0 || m_idx == 2) && !digito)
        return true;
    if ((m_idx == 6 || m_idx == 7 || m_idx == 9) && !digito && t[0] != QLatin1Char(','))
        return true;
    return false;
}

void TfrmProdutos::bbNovoClick() {
    if (bbNovo->isHidden())
        return;
    // Goes to the product page first, because localiza does nothing on another page and the new
    // product would not appear.
    PageControl1->setCurrentIndex(0);
    bbNovo->setEnabled(false);
    const TRetornoCadastro r = TFrmCadProduto::incluir(m_contexto, {}, this);
    bbNovo->setEnabled(m_direitos.incluir);
    // The model still holds the rows from before, so the list is read again before looking for the
    // new code. If the product does not fit the current filter, the first row stays chosen.
    if (r.Alterado && r.Identificador.toInt() != 0) {
        localiza();
        irParaCodigo(r.Identificador.toInt());
    }
    GroupBox1->setEnabled(true);
    edtLoc->setFocus();
}

// Also reached from F3, a double click, Enter on the list and after duplicating, so it checks the
// right and the current row itself.
void TfrmProdutos::bbAlterarClick() {
    if (bbAlterar->isHidden() || !bbAlterar->isEnabled() || linhaAtual() < 0)
        return;
    if (!AutorizaSupervisor(m_contexto, objectName(), QStringLiteral("Alterar"), u("Alterar produto")))
        return;
    // The loaded rows are enough here, since the current row is always one of them; todas would
    // read the rest for nothing.
    const int codigo = m_modelo->linhas()[linhaAtual()].codigo;
    bbAlterar->setEnabled(false);
    const TRetornoCadastro r = TFrmCadProduto::alterar(m_contexto, codigo, this);
    bbAlterar->setEnabled(true);
    if (r.Alterado) {
        localiza();
        irParaCodigo(codigo);
    }
    edtLoc->setFocus();
}

void TfrmProdutos::btnDuplicarClick() {
    if (linhaAtual() < 0)
        return;
    const int codigo = m_modelo->linhas()[linhaAtual()].codigo;
    if (!Mensagens::confirmacao(QStringLiteral("Deseja duplicar o produto selecionado?")))
        return;
    int novo = 0;
    try {
        // If this fails, the error goes to the log and to the user, and the list stays as it was.
        novo = m_lista.duplicar(codigo, QDate::currentDate());
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("Erro -79: ") + e.mensagem());
        Mensagens::erro(QStringLiteral("Erro ao duplicar o produto!\r\n") + e.mensagem());
        return;
    }
    localiza();
    irParaCodigo(novo);
    // The copy may not match the current search, and then irParaCodigo has not moved. Without this
    // test the form would open on a different product.
    if (linhaAtual() >= 0 && m_modelo->linhas()[linhaAtual()].codigo == novo) {
        Mensagens::informacao(QStringLiteral("Produto duplicado com sucesso!"));
        bbAlterarClick();
    }
}

void TfrmProdutos::btnExcluirClick() {
    if (btnExcluir->isHidden() || linhaAtual() < 0)
        return;
    if (!AutorizaSupervisor(m_contexto, objectName(), QStringLiteral("Excluir"), u("Excluir produto")))
        return;
    const int codigo = m_modelo->linhas()[linhaAtual()].codigo;
    if (Mensagens::confirmacao(QStringLiteral("Deseja excluir o produto selecionado?"))) {
        // A text here is the reason why the product cannot be deleted and is shown as it is; empty
        // means the deletion may be tried. It can still fail in the database, which the catch
        // below handles.
        const QString impedimento = m_lista.impedimentoExclusao(codigo);
        if (!impedimento.isEmpty()) {
            Mensagens::erro(impedimento);
            return;
        }
        try {
            m_lista.excluir(codigo);
        } catch (const Erro& e) {
            GravaLog(QStringLiteral("Error -130: ") + e.mensagem());
            Mensagens::informacao(u("Não foi possível excluir o produto selecionado!\r\n") + e.mensagem());
            return;
        }
    }
    {
        // Reached after a deletion and also after a No: both clear the search text and list again.
        // A product with an impediment or a failed deletion has returned earlier and keeps the
        // search.
        const QSignalBlocker b(edtLoc);
        edtLoc->clear();
    }
    localiza();
    edtLoc->setFocus();
}

void TfrmProdutos::btnImpClick() {
    // The listing follows the status tab, the group and the order, without the search text.
    m_ordem = QStringLiteral(" ASC");
    m_decrescente = false;
    {
        const QSignalBlocker b(edtLoc);
        edtLoc->clear();
    }
    localiza();
    // A copy, so the report's rows do not depend on the model, which may be searched again while
    // the report is open.
    const QList<LinhaProduto> produtos = m_modelo->todas();
    if (produtos.isEmpty()) {
        Mensagens::informacao(QStringLiteral("Informações não encontradas!"));
        return;
    }
    // Stays off while the report is open, and is switched on again below whether or not an error
    // occurred.
    btnImp->setEnabled(false);
    try {
        const QStringList campos = {"CODIGO",       "CODBARRA",    "DESCRICAO", "REFERENCIA",
                                    "UNIDADE",      "QTD_ATUAL",   "PR_CUSTO",  "PR_VENDA",
                                    "TOTAL_COMPRA", "TOTAL_VENDA", "GRUPO_SL",  "FORNECEDOR_SL"};
        auto dados = std::make_shared<report::MemoryDataset>(campos);
        for (const LinhaProduto& l : produtos) {
            // Stock times price, rounded half away from zero as Currency; only the finished amount
            // becomes a double for the report.
            const auto total = [&](Currency preco) {
                return produto<Currency>(l.estoque, preco, Rounding::HalfAwayFromZero).toDouble();
            };
            // Twelve values in the order of campos. The last one, FORNECEDOR_SL, is always an
            // empty text.
            dados->addRow({l.codigo, l.codigoBarras, l.descricao, l.referencia, l.unidade,
                           l.estoque.toDouble(), l.precoCusto.toDouble(), l.precoVenda.toDouble(),
                           total(l.precoCusto), total(l.precoVenda), l.grupo, QString()});
        }
        report::Report r;
        r.load(QStringLiteral("RelProdutos.fr3"));
        r.setDataset(QStringLiteral("frxDBProduto"), dados);
        r.setDataset(forms::NomeDatasetEmpresa, forms::datasetEmpresa(m_contexto));
        // With the first tab and the default order, the text reads " | SITUAÇÃO: Ativos |
        // ORDENADO: Descrição".
        r.setVariable(QStringLiteral("PARAMETRO"),
                      u(" | SITUAÇÃO: ") + TabSet2->tabText(TabSet2->currentIndex()) + u(" | ORDENADO: ") +
                          u(ortaga::produtos::Titulos[m_idx]));
        forms::mostrarRelatorio(r, this);
    } catch (const std::exception& e) {
        // The program's own errors carry their text as a QString; for others the bytes of what are
        // read as UTF-8.
        const auto* erro = dynamic_cast<const Erro*>(&e);
        Mensagens::erro(erro ? erro->mensagem() : QString::fromUtf8(e.what()));
    }
    btnImp->setEnabled(true);
    // Setting the index from code sends no activated signal, so the list has to be searched again
    // by hand.
    if (DbLkGrupo->currentIndex() > 0) {
        DbLkGrupo->setCurrentIndex(0);
        localiza();
    }
    edtLoc->setFocus();
}

void TfrmProdutos::btnAtualizarClick() {
    m_ordem = QStringLiteral(" ASC");
    m_decrescente = false;
    btnAtualizar->setEnabled(false);
    // The code is remembered instead of the row number, since the row may change with the new
    // reading; 0 means that none was chosen.
    const int atual = linhaAtual() >= 0 ? m_modelo->linhas()[linhaAtual()].codigo : 0;
    if (m_empresa.uf == QLatin1String("SC")) {
        QList<int> codigos;
        // Reads the whole search, so the digests are completed for all its products and not just
        // for those already scrolled to.
        for (const LinhaProduto& l : m_modelo->todas())
            codigos << l.codigo;
        try {
            m_lista.completarDigestos(codigos, QDate::currentDate());
        } catch (const Erro& e) {
            // A failure is only logged: the refresh below still takes place.
            GravaLog(QStringLiteral("Erro -310: ") + e.mensagem());
        }
    }
    DbLkGrupo->setCurrentIndex(0);
    // The group has been reset, but the tab and the search text still apply, so a remembered
    // product that does not fit them is not found again.
    localiza();
    irParaCodigo(atual);
    btnAtualizar->setEnabled(true);
    edtLoc->setFocus();
}

void TfrmProdutos::ocupado(bool sim, const QString& pagina) {
    for (QPushButton* b :
         {bbNovo, bbAlterar, btnDuplicar, btnAtualizar, btnExcluir, btnExportar, btnImportar})
        b->setEnabled(!sim);
    GroupBox1->setEnabled(!sim);
    TabSet2->setVisible(!sim);
    // No painting of the grid while the rows change during a run; fimDaOperacao turns it on again.
    DBGrid1->setUpdatesEnabled(!sim);
    if (sim) {
        Memo1->clear();
        lblItem->hide();
        lblTotal->setText(QStringLiteral("0% "));
        lblTotal->show();
        ProgressBar1->setValue(0);
        // The page has to be added before it can be brought to the front by its index, 1.
        mostrarLog(true, pagina);
        PageControl1->setCurrentIndex(1);
    }
}

// Adds, renames or takes away the log page as needed; asking twice for the same state does no
// harm. removeTab does not delete the page, so its memo and progress bar can be used again in the
// next run.
void TfrmProdutos::mostrarLog(bool mostrar, const QString& titulo) {
    const int i = PageControl1->indexOf(TabSheet2);
    if (mostrar && i < 0)
        PageControl1->addTab(TabSheet2, titulo);
    else if (mostrar)
        PageControl1->setTabText(i, titulo);
    else if (i >= 0)
        PageControl1->removeTab(i);
}

void TfrmProdutos::registrar(const QString& linha) {
    Memo1->appendPlainText(linha);
}

void TfrmProdutos::progresso(int posicao, int maximo) {
    // A maximum of 0 would turn the bar into a moving busy sign, so it is at least 1.
    ProgressBar1->setMaximum(qMax(1, maximo));
    ProgressBar1->setValue(posicao);
    // Whole percentages, cut and not rounded: 3 of 8 gives 37. With nothing to do it shows 100.
    lblTotal->setText(QStringLiteral("%1% ").arg(maximo > 0 ? posicao * 100 / maximo : 100));
    // The work runs in the window's own thread, so without this nothing would be repainted and a
    // request to close, the way to cancel, would not arrive until the end.
    QCoreApplication::processEvents();
}

void TfrmProdutos::fimDaOperacao() {
    // The flags must be cleared before estadoBotoes, which does nothing while one of them is set,
    // and before close, which would ask about cancelling again.
    bExporta = false;
    bImporta = false;
    bCancela = false;
    GroupBox1->setEnabled(PageControl1->currentIndex() == 0);
    DBGrid1->setUpdatesEnabled(true);
    estadoBotoes();
    btnExportar->setEnabled(linhaAtual() >= 0 && m_direitos.incluir);
    if (m_modelo->rowCount() > 0)
        DBGrid1->setCurrentIndex(m_modelo->index(0, 0));
    // Carries out a closing that was asked for during the run. The flag is cleared first, and
    // closeEvent now accepts because no run is marked.
    if (m_fecharAoTerminar) {
        m_fecharAoTerminar = false;
        close();
    }
}

void TfrmProdutos::btnExportarClick() {
    if (bExporta || bImporta)
        return;
    if (!AutorizaSupervisor(m_contexto, objectName(), QStringLiteral("Exportar"), u("Exportar planilha")))
        return;
    const QString escolhido = escolherArquivo(true);
    if (escolhido.isNull())
        return;
    const QString arquivo = escolhido.trimmed();
    if (arquivo.isEmpty()) {
        Mensagens::atencao(u("Arquivo inválido!"));
        return;
    }
    if (QFileInfo::exists(arquivo) &&
        !Mensagens::confirmacao(u("Já existe um arquivo com o mesmo nome, você deseja sobrescrevê-lo?")))
        return;
    bCancela = false;
    ocupado(true, u("Exportação"));
    bExporta = true;
    QStringList linhas{planilha::cabecalho().join(QLatin1Char(';'))};
    // The page and a busy bar are painted before the rows are read, not after.
    ProgressBar1->setRange(0, 0);
    QCoreApplication::processEvents();
    // The rows as they are now: stock and prices may have moved since the list was read.
    const QList<LinhaProduto> produtos = m_modelo->lerAtuais();
    ProgressBar1->setMaximum(qMax(1, static_cast<int>(produtos.size())));
    bool cancelado = false;
    int i = 0;
    for (const LinhaProduto& p : produtos) {
        // bCancela is set by closeEvent, which gets its turn when progresso lets events through.
        if (bCancela) {
            cancelado = true;
            break;
        }
        linhas << planilha::linha(p, m_empresa.crt);
        progresso(++i, static_cast<int>(produtos.size()));
    }
    if (!cancelado) {
        try {
            // The lines are collected in memory and written only here, so a cancelled export
            // creates no file and leaves an existing one as it was.
            planilha::gravarArquivo(arquivo, linhas);
            PageControl1->setCurrentIndex(0);
            // Done here because bExporta is still set, and paginaMudou keeps the log page as long
            // as it is. After an error the page stays open with the message on it.
            mostrarLog(false);
            TabSet2->show();
            lblItem->show();
            lblTotal->hide();
            Mensagens::informacao(QStringLiteral("Produtos exportados com sucesso!"));
        } catch (const Erro& e) {
            registrar(e.mensagem());
            GravaLog(e.mensagem());
            Mensagens::erro(e.mensagem());
        }
    }
    fimDaOperacao();
}

void TfrmProdutos::btnImportarClick() {
    if (bExporta || bImporta)
        return;
    if (!AutorizaSupervisor(m_contexto, objectName(), QStringLiteral("Importar"), u("Importar planilha")))
        return;
    const QString escolhido = escolherArquivo(false);
    if (escolhido.isNull())
        return;
    const QString arquivo = escolhido.trimmed();
    if (arquivo.isEmpty()) {
        Mensagens::atencao(u("Arquivo inválido!"));
        return;
    }
    Mensagens::simples(u("Se o sistema for utilizado em rede, feche todos os terminais!"));
    const QString pergunta =
        m_modelo->rowCount() > 0
            ? u("ATENÇÂO! Realize um backup ou cópia de segurança da base de dados antes de importar a "
                "planilha.\r\nTem certeza que deseja importar os dados da planilha?")
            : u("Tem certeza que deseja importar os dados da planilha ") + arquivo + QLatin1Char('?');
    if (!Mensagens::confirmacao(pergunta))
        return;
    std::unique_ptr<ArquivoLinhas> linhas;
    try {
        // Opened before the screen is locked, so an unreadable file ends in a message with nothing
        // to undo.
        linhas = planilha::abrir(arquivo);
    } catch (const Erro& e) {
        Mensagens::erro(e.mensagem());
        return;
    }
    bCancela = false;
    ocupado(true, u("Importação"));
    // The header line is not counted: a file of 501 lines gives a maximum of 500.
    ProgressBar1->setMaximum(qMax(1, linhas->totalLinhas() - 1));
    bImporta = true;
    ImportacaoProdutos importacao(m_contexto.conexao(), m_contexto.sessao());
    // Each message goes to the page, but only errors and invalid records also go to the program's
    // log.
    importacao.registrar = [this](const QString& l) {
        registrar(l);
        if (l.startsWith(QLatin1String("Erro")) || l.contains(u("registro inválido")))
            GravaLog(l);
    };
    importacao.cancelado = [this] {
        // Lets a request to close come in before the answer is given, so the import can stop at
        // its next question.
        QCoreApplication::processEvents();
        return bCancela;
    };
    importacao.progresso = [this](int p, int m) { progresso(p, m); };
    const ResultadoImportacao r = importacao.importar(*linhas, QDate::currentDate());
    // Called directly, because the log page is in front and localiza would not search. It runs
    // after each outcome, since rows may have been stored even if the import did not finish.
    pesquisar();
    if (r.fim == ResultadoImportacao::Fim::Interrompida) {
        GravaLog(QStringLiteral("Erro -189: ") + r.erro);
        Mensagens::erro(QStringLiteral("Erro ao importar os dados da planilha!\r\n") + r.erro +
                        QStringLiteral("\r\nEntre em contato com o suporte técnico"));
    } else if (r.fim == ResultadoImportacao::Fim::Concluida && r.rejeitadas == 0) {
        // With no line refused there is nothing to read on the log page, so the screen returns to
        // the list. Warnings, if there are some, are added to the message one per line.
        PageControl1->setCurrentIndex(0);
        mostrarLog(false);
        TabSet2->show();
        lblItem->show();
        lblTotal->hide();
        Mensagens::informacao(
            (QStringList{QStringLiteral("Dados da planilha importados com sucesso!")} + r.avisos)
                .join(QStringLiteral("\r\n")));
    } else if (r.fim == ResultadoImportacao::Fim::Concluida) {
        // Lines refused by their checks are no failure of the import: the others are stored.
        Mensagens::atencao(u("Planilha importada: %1 linha(s) gravada(s), %2 recusada(s).\r\nAs linhas "
                             "recusadas estão listadas na página Importação, cada uma com o motivo.")
                               .arg(r.gravadas)
                               .arg(r.rejeitadas));
    } else {
        // The remaining outcome brings no message box, only an entry in the log.
        GravaLog(r.erro);
    }
    fimDaOperacao();
}

void TfrmProdutos::closeEvent(QCloseEvent* e) {
    if (!bImporta && !bExporta) {
        e->accept();
        return;
    }
    // Closing now would take the window away beneath the loop that is still working, since this
    // event arrives from inside it. A Yes only leaves two marks: bCancela stops the loop, and
    // m_fecharAoTerminar lets fimDaOperacao close the window. After a No the run simply goes on.
    e->ignore();
    const QString pergunta = bImporta ? u("Cancelar a operação de importação da planilha?")
                                      : u("Cancelar a operação de exportação de dados?");
    if (Mensagens::confirmacao(pergunta)) {
        bCancela = true;
        m_fecharAoTerminar = true;
    }
}
