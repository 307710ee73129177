/*
 * Runs the receipt list and the dialog that edits one receipt. The list keeps its search, period
 * and sort order in m_filtro; Atualizar reloads m_recibos from it and fills the grid row for row,
 * so the grid's current row is also the index into m_recibos. Editing, viewing and slip printing
 * start from atual, which relies on that match. New and edit open TfrmCadRecibo on a copy of the
 * receipt and reload the list afterwards, whether or not something was saved.
 */
#include "uRecibo.h"

#include "DMImpressao.h"
#include "Mensagens.h"
#include "Programa.h"
#include "Relatorios.h"
#include "Report.h"
#include "ReportDataset.h"
#include "TelasFinanceiroInterno.h"
#include "uSupervisor.h"

#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSaveFile>
#include <QTableWidget>
#include <QVBoxLayout>

using ortaga::Currency;
using ortaga::Mensagens;
using namespace ortaga::financeiro;

namespace {

// Indexed by grid column, the same number that m_filtro.coluna holds.
const char* const kTitulosRecibo[] = {"Código", "Data", "Nominal", "Valor"};

// Reads an amount in Brazilian notation: "1.234,56" loses its dot, the comma becomes a dot, and
// "1234.56" is parsed. A dot is always taken as a thousands mark, so "1.50" reads as 150. Blank
// text counts as 0; text that cannot be parsed gives nullopt, which callers must keep apart from
// zero.
std::optional<Currency> lerValor(const QString& texto) {
    QString t = texto.trimmed();
    t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    try {
        return Currency::parse(t.isEmpty() ? QStringLiteral("0") : t);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

TfrmRecibo::TfrmRecibo(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmDefault(contexto, parent), m_recibos_servico(contexto.conexao(), contexto.sessao()) {
    setObjectName(QStringLiteral("frmRecibo"));
    setWindowTitle(QStringLiteral("Recibo"));
    resize(900, 560);
    const QDate hoje = QDate::currentDate();
    edtLoc = new QLineEdit(this);
    edtLoc->setObjectName(QStringLiteral("edtLoc"));
    edtInicio = campoData(this, "edtInicio", QDate(hoje.year(), hoje.month(), 1));
    edtFim = campoData(this, "edtFim", hoje);
    btnFiltrar = botao(this, QStringLiteral("Filtrar Período"), "btnFiltrar");
    grade = new QTableWidget(0, 4, this);
    grade->setObjectName(QStringLiteral("grade"));
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->verticalHeader()->setVisible(false);
    grade->horizontalHeader()->setStretchLastSection(true);
    grade->setColumnWidth(2, 420);
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    btnNovo = botao(this, QStringLiteral("F2 | Novo"), "btnNovo");
    btnAlterar = botao(this, QStringLiteral("F3 | Alterar"), "btnAlterar");
    btnImprimir = botao(this, QStringLiteral("F4 | Imprimir"), "btnImprimir");
    btnAtualizar = botao(this, QStringLiteral("F5 | Atualizar"), "btnAtualizar");
    // The output panel starts hidden and is shown by the print button, and only when a receipt is
    // selected.
    pnlImpressao = new QGroupBox(QStringLiteral("Impressão | Recibo"), this);
    pnlImpressao->setObjectName(QStringLiteral("pnlImpressao"));
    btnVisualizar = botao(pnlImpressao, QStringLiteral("Visualizar"), "btnVisualizar");
    btnBobina = botao(pnlImpressao, QStringLiteral("Bobina"), "btnBobina");
    btnSair = botao(pnlImpressao, QStringLiteral("Sair"), "btnSair");
    auto* hp = new QHBoxLayout(pnlImpressao);
    hp->addWidget(btnVisualizar);
    hp->addWidget(btnBobina);
    hp->addWidget(btnSair);
    pnlImpressao->hide();

    auto* filtros = new QHBoxLayout;
    filtros->addWidget(new QLabel(QStringLiteral("Localizar"), this));
    filtros->addWidget(edtLoc, 1);
    filtros->addWidget(new QLabel(QStringLiteral("Período de"), this));
    filtros->addWidget(edtInicio);
    filtros->addWidget(new QLabel(QStringLiteral("Até"), this));
    filtros->addWidget(edtFim);
    filtros->addWidget(btnFiltrar);
    auto* comandos = new QHBoxLayout;
    for (QPushButton* b : {btnNovo, btnAlterar, btnImprimir, btnAtualizar})
        comandos->addWidget(b);
    comandos->addStretch();
    comandos->addWidget(lblTotal);
    auto* v = new QVBoxLayout(this);
    v->addLayout(comandos);
    v->addLayout(filtros);
    v->addWidget(grade, 1);
    v->addWidget(pnlImpressao);

    // Both callbacks can be replaced. The default here uses exec, which returns only when the
    // dialog closes; the click handlers count on that, since they build the dialog on the stack
    // and reload straight after.
    abrirCadastro = [](TfrmCadRecibo& c) { c.exec(); };
    mostrar = [this](const ortaga::report::Report& r) { ortaga::forms::mostrarRelatorio(r, this); };

    // textEdited fires for typing but not for setText, so filling the box from code does not
    // reload the list.
    connect(edtLoc, &QLineEdit::textEdited, this, [this] { Atualizar(); });
    connect(btnFiltrar, &QPushButton::clicked, this, [this] { Atualizar(); });
    connect(btnNovo, &QPushButton::clicked, this, [this] { btnNovoClick(); });
    connect(btnAlterar, &QPushButton::clicked, this, [this] { btnAlterarClick(); });
    connect(grade, &QTableWidget::doubleClicked, this, [this] { btnAlterarClick(); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] {
        if (atual())
            pnlImpressao->show();
    });
    // Passes the current code so the same receipt stays selected after the reload, or 0 when none
    // is selected.
    connect(btnAtualizar, &QPushButton::clicked, this, [this] { Atualizar(atual() ? atual()->codigo : 0); });
    connect(btnVisualizar, &QPushButton::clicked, this, [this] { btnVisualizarClick(); });
    connect(btnBobina, &QPushButton::clicked, this, [this] { btnBobinaClick(); });
    connect(btnSair, &QPushButton::clicked, pnlImpressao, &QWidget::hide);
    connect(grade->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { ordenar(c); });
    teclaBotao(Qt::Key_F2, btnNovo);
    teclaBotao(Qt::Key_F3, btnAlterar);
    teclaBotao(Qt::Key_F4, btnImprimir);
    teclaBotao(Qt::Key_F5, btnAtualizar);
    teclaBotao(Qt::Key_F9, btnFiltrar);
    tecla(Qt::Key_F12, [this] { edtInicio->setFocus(); });
    // Lets the user move through the grid while the focus stays in the search box. The row is held
    // within the list: with 5 rows and row 4 current, min(4, 5) stays at 4. An empty grid gives
    // -1, which selects nothing.
    teclaEm(Qt::Key_Down, edtLoc,
            [this] { grade->setCurrentCell(std::min(grade->rowCount() - 1, grade->currentRow() + 1), 0); });
    teclaEm(Qt::Key_Up, edtLoc, [this] { grade->setCurrentCell(std::max(0, grade->currentRow() - 1), 0); });

    Habilitacoes(QStringLiteral("MnRecibo"));
    // Supervisors get both buttons whatever direitos holds. Hiding is also what denies the action:
    // the handlers test the button's visibility, which covers the double click on the grid as
    // well.
    btnNovo->setVisible(sessao().supervisor || direitos.incluir);
    btnAlterar->setVisible(sessao().supervisor || direitos.editar);
    // If this setting cannot be read, the window still opens and the filter keeps the value it
    // had.
    try {
        m_filtro.pesquisaPorParte = m_recibos_servico.pesquisaPorParte();
    } catch (const std::exception&) {
    }
    // Draws the headings, loads the list for the first time and sets the focus, so it has to run
    // after the widgets and the filter are ready.
    ordenar(0);
}

// Returns null when no row is current. The pointer leads into m_recibos and is valid only until
// Atualizar replaces that list, so callers must copy what they need beyond a reload.
const Recibo* TfrmRecibo::atual() const {
    const int l = grade->currentRow();
    return l >= 0 && l < m_recibos.size() ? &m_recibos[l] : nullptr;
}

// Sorts by the clicked column; numbers outside 0 to 3 are ignored.
void TfrmRecibo::ordenar(int coluna) {
    if (coluna < 0 || coluna > 3)
        return;
    // A new column starts ascending, and the same column again flips the direction: with column 0
    // active, clicking 2 gives ascending, 2 again descending, and 2 once more ascending. The
    // comparison needs the old column, so coluna is updated only afterwards.
    m_filtro.descendente = coluna == m_filtro.coluna ? !m_filtro.descendente : false;
    if (coluna != m_filtro.coluna)
        m_filtro.descendente = false;
    m_filtro.coluna = coluna;
    for (int i = 0; i < 4; ++i) {
        // The heading is rebuilt to move the ">>" mark and the bold type to the active column. The
        // table takes ownership of the new item and deletes the one it replaces.
        auto* item = new QTableWidgetItem((i == coluna ? QStringLiteral(">>") : QString()) +
                                          QString::fromUtf8(kTitulosRecibo[i]));
        QFont f = item->font();
        f.setBold(i == coluna);
        item->setFont(f);
        grade->setHorizontalHeaderItem(i, item);
    }
    // The focus moves after the reload: to the start date when sorting by date, otherwise to the
    // search box.
    Atualizar();
    (coluna == 1 ? static_cast<QWidget*>(edtInicio) : edtLoc)->setFocus();
}

// Reloads the list from the current filter and selects the receipt whose code is manter, if it is
// still listed.
void TfrmRecibo::Atualizar(int manter) {
    m_filtro.texto = edtLoc->text();
    m_filtro.inicio = QDate::fromString(edtInicio->text(), kData);
    m_filtro.fim = QDate::fromString(edtFim->text(), kData);
    try {
        m_recibos = m_recibos_servico.listar(m_filtro);
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
        // Emptied so that a failed query leaves an empty grid rather than rows from an earlier
        // filter.
        m_recibos.clear();
    }
    // Going through zero rows discards the old items and the old selection before the new rows are
    // made.
    grade->setRowCount(0);
    grade->setRowCount(m_recibos.size());
    Currency total;
    // The first row is the fallback when manter is not found, for example because the edited
    // receipt no longer fits the filter; -1 stands for an empty list.
    int selecionar = m_recibos.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_recibos.size(); ++i) {
        const Recibo& r = m_recibos[i];
        if (r.codigo == manter)
            selecionar = i;
        auto* c = new QTableWidgetItem(QString::number(r.codigo));
        c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grade->setItem(i, 0, c);
        grade->setItem(i, 1, new QTableWidgetItem(r.emissao.toString(kData)));
        grade->setItem(i, 2, new QTableWidgetItem(r.nominal));
        auto* v = new QTableWidgetItem(r.valor.rounded(2).toBrazilian(2));
        v->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grade->setItem(i, 3, v);
        // Adds the amounts as loaded, not the rounded texts in the cells; rounding happens once,
        // on the final total.
        total = total + r.valor;
    }
    // With -1 no cell is current, so atual returns null and the actions that need a receipt do
    // nothing.
    grade->setCurrentCell(selecionar, 0);
    lblTotal->setText(QStringLiteral("TOTAL  |  ") + total.rounded(2).toBrazilian(2));
}

void TfrmRecibo::btnNovoClick() {
    // isVisibleTo tells whether the button itself was hidden, regardless of whether the window is
    // on screen yet.
    if (!btnNovo->isVisibleTo(this))
        return;
    try {
        TfrmCadRecibo cadastro(contexto(), m_recibos_servico, m_recibos_servico.novo(QDate::currentDate()),
                               this);
        abrirCadastro(cadastro);
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
    Atualizar();
}

void TfrmRecibo::btnAlterarClick() {
    const Recibo* r = atual();
    if (!r || !btnAlterar->isVisibleTo(this))
        return;
    // Copied because the reload at the end replaces the list that r points into.
    const int codigo = r->codigo;
    // Receipts in situation "F" or "C" need a supervisor's approval before they can be changed;
    // for others the && stops early and no approval is asked. A refusal leaves before the dialog
    // opens.
    if ((r->situacao == QLatin1String("F") || r->situacao == QLatin1String("C")) &&
        !AutorizaSupervisor(contexto(), QStringLiteral("MnRecibo"), QStringLiteral("ALTERAR"),
                            QStringLiteral("Alteração do recibo ") + QString::number(codigo)))
        return;
    TfrmCadRecibo cadastro(contexto(), m_recibos_servico, *r, this);
    abrirCadastro(cadastro);
    Atualizar(codigo);
}

void TfrmRecibo::btnVisualizarClick() {
    const Recibo* r = atual();
    if (!r)
        return;
    btnImprimir->setEnabled(false);
    try {
        // Names and values are matched by position, seven each. The amount goes in as finished
        // text, so the template gets it already rounded to two places.
        auto ds = std::make_shared<ortaga::report::MemoryDataset>(
            QStringList{"CODIGO", "DATA_EMISSAO", "NOMINAL", "REFERENTE1", "REFERENTE2", "VALOR", "EXTENSO"});
        ds->addRow({r->codigo, r->emissao, r->nominal, r->referente1, r->referente2,
                    r->valor.rounded(2).toBrazilian(2), r->extenso()});
        ortaga::report::Report relatorio;
        relatorio.load(QStringLiteral("RelRecibo.fr3"));
        relatorio.setDataset(QStringLiteral("frxDBRecibo"), ds);
        relatorio.setDataset(ortaga::forms::NomeDatasetEmpresa, ortaga::forms::datasetEmpresa(contexto()));
        mostrar(relatorio);
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
    btnImprimir->setEnabled(true);
}

void TfrmRecibo::btnBobinaClick() {
    const Recibo* r = atual();
    if (!r)
        return;
    try {
        const QString texto = textoReciboBobina(*r, m_recibos_servico.empresa(), QDate::currentDate());
        // QSaveFile writes to a temporary file and puts it in place only on commit, so a failed
        // write leaves an existing Recibo.txt as it was.
        QSaveFile f(QDir(ortaga::pastaPrograma()).filePath(QStringLiteral("Recibo.txt")));
        if (!f.open(QIODevice::WriteOnly) || f.write(texto.toUtf8()) < 0 || !f.commit())
            throw ortaga::Erro(QStringLiteral("Não foi possível gravar Recibo.txt: ") + f.errorString());
        // Checked after the file is written, so Recibo.txt is produced even on a terminal without
        // a slip printer. It must come before impressao() is used.
        if (!contexto().temImpressao())
            throw ortaga::Erro(QStringLiteral("Impressora de cupom não configurada neste terminal."));
        auto& impressao = contexto().impressao();
        // The printer is set up first, then the logo goes out above the text.
        impressao.ConfiguraImpressora();
        impressao.ImprimeLogo();
        impressao.ImprimeTexto(texto);
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
}

// ---------------------------------------------------------------------------------------------------------

TfrmCadRecibo::TfrmCadRecibo(ortaga::Contexto& contexto, Recibos& servico, const Recibo& recibo,
                             QWidget* parent)
    : TfrmDefault(contexto, parent), m_servico(servico), m_recibo(recibo) {
    setObjectName(QStringLiteral("frmCadRecibo"));
    setWindowTitle(QStringLiteral("Cadastro de Recibo"));
    resize(720, 320);
    // The dialog edits its own copy, and that copy is set to "A" at once. A receipt opened in
    // situation "F" or "C" is therefore stored as "A" when saved, while cancelling leaves the
    // stored one untouched.
    m_recibo.situacao = QStringLiteral("A");
    edtCodigo = new QLineEdit(QString::number(recibo.codigo), this);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtCodigo->setReadOnly(true);
    edtEmissao = campoData(this, "edtEmissao", recibo.emissao);
    edtNominal = new QLineEdit(recibo.nominal, this);
    edtNominal->setObjectName(QStringLiteral("edtNominal"));
    edtNominal->setMaxLength(200);
    edtValor = new QLineEdit(recibo.valor.rounded(2).toBrazilian(2), this);
    edtValor->setObjectName(QStringLiteral("edtValor"));
    edtValor->setMaxLength(22);
    // Limits typing to digits, dots, commas and a leading minus. It does not ensure that the text
    // is a number; lerValor decides that.
    edtValor->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9.,]*")), edtValor));
    edtReferente1 = new QLineEdit(recibo.referente1, this);
    edtReferente1->setObjectName(QStringLiteral("edtReferente1"));
    edtReferente1->setMaxLength(150);
    edtReferente2 = new QLineEdit(recibo.referente2, this);
    edtReferente2->setObjectName(QStringLiteral("edtReferente2"));
    edtReferente2->setMaxLength(150);
    edtExtenso = new QLineEdit(recibo.extenso(), this);
    edtExtenso->setObjectName(QStringLiteral("edtExtenso"));
    edtExtenso->setReadOnly(true);
    btnSalvar = botao(this, QStringLiteral("F5 | Salvar"), "btnSalvar");
    btnCancelar = botao(this, QStringLiteral("Esc | Cancelar"), "btnCancelar");

    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Código"), edtCodigo);
    f->addRow(QStringLiteral("Emissão"), edtEmissao);
    f->addRow(QStringLiteral("Recebi de"), edtNominal);
    f->addRow(QStringLiteral("Valor"), edtValor);
    f->addRow(QStringLiteral("Referente a"), edtReferente1);
    f->addRow(QString(), edtReferente2);
    f->addRow(QStringLiteral("Extenso"), edtExtenso);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btnSalvar);
    b->addWidget(btnCancelar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addStretch();
    v->addLayout(b);

    // Keeps the amount in words in step with the typed amount and blanks it while the text cannot
    // be read. The temporary Recibo exists only because extenso works on a receipt's valor.
    connect(edtValor, &QLineEdit::textChanged, this, [this] {
        const auto valor = lerValor(edtValor->text());
        Recibo r;
        if (valor)
            r.valor = *valor;
        edtExtenso->setText(valor ? r.extenso() : QString());
    });
    connect(btnSalvar, &QPushButton::clicked, this, [this] { btnSalvarClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { fecharSemPerguntar(); });
    teclaBotao(Qt::Key_F5, btnSalvar);
    confirmacaoSaida = QStringLiteral("Tem Certeza de que deseja sair do cadastro de recibo?");
}

// Starts from m_recibo so that fields without a widget, such as situacao, are carried over. An
// unreadable amount keeps the previous one without notice, so the caller has to test the text
// itself.
Recibo TfrmCadRecibo::lerCampos() const {
    Recibo r = m_recibo;
    r.emissao = QDate::fromString(edtEmissao->text(), kData);
    r.nominal = edtNominal->text().trimmed();
    r.referente1 = edtReferente1->text();
    r.referente2 = edtReferente2->text();
    if (const auto v = lerValor(edtValor->text()))
        r.valor = *v;
    return r;
}

void TfrmCadRecibo::btnSalvarClick() {
    const Recibo r = lerCampos();
    // Tested on the text because lerCampos would otherwise pass off the old amount as the typed
    // one.
    if (!lerValor(edtValor->text())) {
        Mensagens::atencao(QStringLiteral("Valor inválido: ") + edtValor->text());
        edtValor->setFocus();
        return;
    }
    if (!r.emissao.isValid()) {
        Mensagens::atencao(QStringLiteral("Informe a data de emissão!"));
        edtEmissao->setFocus();
        return;
    }
    // A non-empty result is the message to show. The focus goes to the name if that is blank,
    // otherwise to the first reference line.
    if (const QString m = Recibos::validar(r); !m.isEmpty()) {
        Mensagens::atencao(m);
        (r.nominal.isEmpty() ? edtNominal : edtReferente1)->setFocus();
        return;
    }
    // On failure the dialog stays open with its fields intact, so the user can try again.
    try {
        m_servico.gravar(r);
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
        return;
    }
    // Set only once gravar has returned without an error, so it marks a completed save.
    gravou = true;
    m_recibo = r;
    fecharSemPerguntar();
}
