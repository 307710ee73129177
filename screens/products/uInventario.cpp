/*
 * Shows the company's inventory book in a grid, lets its quantities be corrected and its lines
 * removed, regenerates it from the fiscal documents and prints it. Reads and changes go through
 * m_livro, and carregarLista copies the result into m_linhas and the grid. Grid row n must stay
 * entry n of m_linhas, since editing and deleting find their line by row number. m_carregando is
 * raised while code writes to the cells, so that just the user's own edits reach the book.
 */
#include "uInventario.h"

#include "EstoqueFiscal.h"
#include "Mensagens.h"
#include "PainelLista.h"
#include "Relatorios.h"
#include "Report.h"
#include "ServicoArquivosFiscais.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

using ortaga::Mensagens;
using ortaga::catalogo::LinhaInventario;
using ortaga::catalogo::Quantidade;
using ortaga::report::MemoryDataset;
using ortaga::report::Report;

namespace {

// The flags are set as a whole instead of added to the defaults, because a new table item is
// editable by default. Without this, the edit triggers of the grid would open each column.
QTableWidgetItem* celulaInventario(const QString& texto, bool editavel = false) {
    auto* i = new QTableWidgetItem(texto);
    i->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | (editavel ? Qt::ItemIsEditable : Qt::NoItemFlags));
    return i;
}

} // namespace

// The book is tied to the connection and to the session's company as they are when the form opens.
// It is created in the initializer list, so it is ready for the first carregarLista at the end of
// the constructor.
TFrmInventario::TFrmInventario(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmDefault(contexto, parent), m_livro(std::make_unique<ortaga::catalogo::LivroInventario>(
                                         contexto.conexao(), contexto.sessao().empresa)) {
    setObjectName(QStringLiteral("FrmInventario"));
    setWindowTitle(QStringLiteral("Inventário"));
    Habilitacoes(QStringLiteral("MNInventrio"));
    resize(900, 540);

    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    edtLivro = new QLineEdit(this);
    edtLivro->setObjectName(QStringLiteral("edtLivro"));
    // Accepts up to nine digits, or nothing. The number is kept as text and goes to the printed
    // report only.
    edtLivro->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), edtLivro));
    // The reference date starts at the last day of the current year, and the user can change it
    // before generating.
    edtData = new QDateEdit(QDate(QDate::currentDate().year(), 12, 31), this);
    edtData->setObjectName(QStringLiteral("edtData"));
    edtData->setCalendarPopup(true);
    edtData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtLocalizar = new QLineEdit(this);
    edtLocalizar->setObjectName(QStringLiteral("edtLocalizar"));
    edtLocalizar->setPlaceholderText(QStringLiteral("Digite aqui sua pesquisa"));
    edtLocalizar->setToolTip(QStringLiteral("Digite aqui sua pesquisa"));
    topo->addWidget(new QLabel(QStringLiteral("Livro"), this));
    topo->addWidget(edtLivro);
    topo->addWidget(new QLabel(QStringLiteral("Data de Referência"), this));
    topo->addWidget(edtData);
    topo->addWidget(new QLabel(QStringLiteral("Localizar"), this));
    topo->addWidget(edtLocalizar, 1);
    raiz->addLayout(topo);

    DBGrid1 = new QTableWidget(0, 5, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descrição"),
                                        QStringLiteral("Preço Custo"), QStringLiteral("Qtd"),
                                        QStringLiteral("Total")});
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // These triggers apply to the whole grid, but just the quantity cells carry the editable flag,
    // so typing on another column opens no editor.
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    pintarGrade(DBGrid1, corBGR(15854823), corBGR(16447733), corBGR(8421504), corBGR(16777215), false);
    raiz->addWidget(DBGrid1, 1);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // A range of 0 to 0 would make Qt show a moving busy bar, so the idle bar uses 0 to 1.
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    raiz->addWidget(ProgressBar1);
    auto* botoes = new QHBoxLayout;
    btnGerar = new QPushButton(QStringLiteral("F3 | Gerar"), this);
    btnGerar->setObjectName(QStringLiteral("btnGerar"));
    btnImprimir = new QPushButton(QStringLiteral("F4 | Imprimir"), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    for (QPushButton* b : {btnGerar, btnImprimir}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    botoes->addStretch(1);
    raiz->addLayout(botoes);

    connect(btnGerar, &QPushButton::clicked, this, &TFrmInventario::btnGerarClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TFrmInventario::btnImprimirClick);
    // Typing "par" makes setText write "PAR", which fires textChanged again; that second call
    // finds the text already in capitals and loads the list. The else keeps the list from being
    // loaded twice for one key.
    connect(edtLocalizar, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t != t.toUpper())
            edtLocalizar->setText(t.toUpper());
        else
            carregarLista();
    });
    // itemChanged also fires when code changes a cell. The flag filters those changes out, and
    // column 3 is the quantity.
    connect(DBGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        if (!m_carregando && i->column() == 3)
            alterarQuantidade(i->row(), i->text());
    });
    teclaBotao(Qt::Key_F3, btnGerar);
    teclaBotao(Qt::Key_F4, btnImprimir);
    tecla(Qt::Key_F12, [this] { edtData->setFocus(); });
    // Delete is bound to the grid, not to the whole form, as the text fields need the key for
    // themselves.
    teclaEm(Qt::Key_Delete, DBGrid1, [this] { excluirAtual(); });
    carregarLista();
}

TFrmInventario::~TFrmInventario() = default;

// The search text is passed to the book, so m_linhas holds the lines found and not necessarily the
// whole book. Rows and entries are filled in the same order, which keeps the row number valid as
// an index. The flag stays up through the loop, because filling or aligning a quantity cell would
// otherwise be taken for a user's edit and saved.
void TFrmInventario::carregarLista() {
    m_carregando = true;
    m_linhas = m_livro->lista(edtLocalizar->text());
    DBGrid1->setRowCount(static_cast<int>(m_linhas.size()));
    int r = 0;
    for (const LinhaInventario& l : m_linhas) {
        DBGrid1->setItem(r, 0, celulaInventario(QString::number(l.produto)));
        DBGrid1->setItem(r, 1, celulaInventario(l.descricao));
        DBGrid1->setItem(r, 2, celulaInventario(l.custo.toBrazilian(4)));
        DBGrid1->setItem(r, 3, celulaInventario(l.qtd.toBrazilian(4), true));
        DBGrid1->setItem(r, 4, celulaInventario(l.total.toBrazilian(2)));
        for (int c : {0, 2, 3, 4})
            DBGrid1->item(r, c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ++r;
    }
    m_carregando = false;
}

// `linha` is the grid row, while l.linha is the key that the book uses for the same entry; the two
// must not be swapped. Returns true only after the book has accepted the quantity.
bool TFrmInventario::alterarQuantidade(int linha, const QString& texto) {
    if (linha < 0 || linha >= static_cast<int>(m_linhas.size()))
        return false;
    QString t = texto.trimmed();
    // A comma marks the text as Brazilian: the dots are thousands separators and go first, then
    // the comma becomes the decimal point. "1.234,5" becomes "1234.5". Without a comma the dot is
    // the decimal point, so "1.234" stays a little over one.
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    const auto q = Quantidade::parse(t);
    LinhaInventario& l = m_linhas[static_cast<std::size_t>(linha)];
    // Raised before any setText below, which would otherwise call this method again through
    // itemChanged.
    m_carregando = true;
    if (!q) {
        // Text that is not a number is replaced by the last quantity held in m_linhas, and nothing
        // is sent to the book.
        DBGrid1->item(linha, 3)->setText(l.qtd.toBrazilian(4));
        m_carregando = false;
        Mensagens::informacao(QStringLiteral("Quantidade inválida!"));
        return false;
    }
    try {
        // l is a reference, so the line returned by the book replaces the entry in m_linhas. The
        // total shown afterwards is the book's own, not one worked out here.
        l = m_livro->alterarQuantidade(l.linha, *q);
    } catch (const std::exception& e) {
        m_carregando = false;
        Mensagens::erro(QStringLiteral("Não foi possível gravar a quantidade."), e);
        return false;
    }
    DBGrid1->item(linha, 3)->setText(l.qtd.toBrazilian(4));
    DBGrid1->item(linha, 4)->setText(l.total.toBrazilian(2));
    m_carregando = false;
    return true;
}

void TFrmInventario::excluirAtual() {
    // currentRow is -1 when no cell is current, as in an empty grid.
    const int r = DBGrid1->currentRow();
    if (r < 0 || r >= static_cast<int>(m_linhas.size()))
        return;
    if (!Mensagens::confirmacao(QStringLiteral("Deseja excluir o produto do inventário?")))
        return;
    m_livro->excluir(m_linhas[static_cast<std::size_t>(r)].linha);
    // Reloading realigns the rows with m_linhas, since the lines after the removed one move up.
    carregarLista();
}

bool TFrmInventario::btnGerarClick() {
    if (!Mensagens::confirmacao(QStringLiteral("Atenção! Todos os lançamentos e alterações inventários serão "
                                               "excluidos!\nDeseja continuar?")))
        return false;
    // The progress callback lets pending events run, so the button is disabled to keep a second
    // click from starting another generation inside this one. Both ways out enable it again.
    btnGerar->setEnabled(false);
    try {
        // The new lines are fully computed before the book is touched, so an error at this point
        // leaves it as it was.
        const auto linhas = contexto().servico<ortaga::taxfiles::ServicoArquivosFiscais>().livroInventario(
            sessao().empresa, edtData->date());
        // At least 1, because an empty result would otherwise give the 0 to 0 busy bar.
        ProgressBar1->setRange(0, std::max<int>(1, static_cast<int>(linhas.size())));
        ProgressBar1->setValue(0);
        // The bar moves on each call, but events are handled only at multiples of 256 and at the
        // end, as doing it every time would slow the work. Counting one by one to 600, that means
        // 256, 512 and 600.
        m_livro->substituir(linhas, [this](int feitos, int total) {
            ProgressBar1->setValue(feitos);
            if (feitos % 256 == 0 || feitos == total)
                QCoreApplication::processEvents();
        });
    } catch (const std::exception& e) {
        btnGerar->setEnabled(true);
        ProgressBar1->setValue(0);
        Mensagens::erro(QStringLiteral("Não foi possível gerar o inventário; o anterior foi mantido."), e);
        return false;
    }
    Mensagens::informacao(QStringLiteral("Inventário gerado com sucesso!"));
    btnGerar->setEnabled(true);
    carregarLista();
    return true;
}

bool TFrmInventario::btnImprimirClick() {
    try {
        auto linhas = std::make_shared<MemoryDataset>(
            QStringList{QStringLiteral("FK_PRODUTO"), QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO"),
                        QStringLiteral("TRIBUTACAO"), QStringLiteral("PR_CUSTO"), QStringLiteral("QTD"),
                        QStringLiteral("TOTAL")});
        // Grouped by tax situation in the book.
        std::vector<LinhaInventario> ordem = m_linhas;
        // The sort works on a copy, since reordering m_linhas would break its match with the grid
        // rows. Being stable, it keeps the list's order among lines of the same tax situation.
        std::stable_sort(ordem.begin(), ordem.end(), [](const LinhaInventario& a, const LinhaInventario& b) {
            return a.tributacao < b.tributacao;
        });
        // The report gets plain decimal text from toString, while the grid uses toBrazilian. The
        // decimals are the same in both: four for cost and quantity, two for the total.
        for (const LinhaInventario& l : ordem)
            linhas->addRow({l.produto, l.descricao, l.codigo, l.tributacao, l.custo.toString(4),
                            l.qtd.toString(4), l.total.toString(2)});
        auto totais = std::make_shared<MemoryDataset>(
            QStringList{QStringLiteral("CODIGO"), QStringLiteral("TRIBUTACAO"), QStringLiteral("TOTAL")});
        // The totals per tax situation are asked of the book and not summed from the rows above.
        for (const auto& t : m_livro->totais())
            totais->addRow({t.codigo, t.tributacao, t.total.toString(2)});
        Report rel;
        rel.load(QStringLiteral("RelInventario"));
        rel.setDataset(QStringLiteral("frxDBInventario"), linhas);
        rel.setDataset(QStringLiteral("frxDBTotal"), totais);
        rel.setDataset(ortaga::forms::NomeDatasetEmpresa, ortaga::forms::datasetEmpresa(contexto()));
        // Just the year goes in this heading, so 31/12/2024 prints as 2024; the full date goes in
        // DATA.
        rel.setVariable(QStringLiteral("PARAMETRO"), QStringLiteral(" Inventário Ref. ") +
                                                         edtData->date().toString(QStringLiteral("yyyy")));
        rel.setVariable(QStringLiteral("LIVRO"), edtLivro->text());
        rel.setVariable(QStringLiteral("DATA"), edtData->date().toString(QStringLiteral("dd/MM/yyyy")));
        ortaga::forms::mostrarRelatorio(rel, this);
    } catch (const std::exception& e) {
        Mensagens::erro(QStringLiteral("Não foi possível gerar o relatório."), e);
        return false;
    }
    return true;
}
