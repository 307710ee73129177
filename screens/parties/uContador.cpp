/*
 * Lists the accountants of a company, with search, sorting and printing, and edits one on a second
 * page of the same window. localiza() fills m_linhas and the grid row by row, and alterar() and
 * imprimir() work from that list without another query. editar() keeps the record in m_editando
 * and shows page 1; salvar() or cancelar() empties it and returns to page 0. The page index
 * decides which commands are accepted, and idx with decrescente holds the current order.
 */
#include "uContador.h"

#include "ListasPessoas.h"
#include "Mensagens.h"
#include "PainelLista.h"
#include "Pessoas.h"
#include "TelasPessoasInterno.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using ortaga::Mensagens;
using namespace ortaga::pessoas;

namespace {

const QString kTela = QStringLiteral("MnContador");
// The position in this array is the grid column and also the value of idx that is passed to the
// service as the search column.
const char* const kTitulos[] = {"Código", "Nome"};

QLineEdit* campo(const char* nome, int maximo, QWidget* pai) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setMaxLength(maximo);
    return e;
}

} // namespace

// Builds both pages, connects them and applies the user's rights. No accountants are read here;
// the first search runs in PosOnShow().
TfrmContador::TfrmContador(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmDefault(contexto, parent), m_servico(contexto.servico<Contadores>()) {
    setObjectName(QStringLiteral("frmContador"));
    setWindowTitle(QStringLiteral("Contador"));
    resize(760, 480);
    paginas = new QStackedWidget(this);

    // Created without a parent; the stacked widget takes ownership when the page is added to it.
    auto* lista = new QWidget;
    grpLocalizar = new QGroupBox(QStringLiteral("F6 | Localizar "), lista);
    edtLoc = campo("edtLoc", 35, grpLocalizar);
    edtLoc->setPlaceholderText(QStringLiteral("Digite aqui sua pesquisa"));
    (new QHBoxLayout(grpLocalizar))->addWidget(edtLoc);
    grdLista = new QTableWidget(0, 2, lista);
    grdLista->setObjectName(QStringLiteral("grdLista"));
    grdLista->verticalHeader()->hide();
    grdLista->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLista->setSelectionMode(QAbstractItemView::SingleSelection);
    grdLista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdLista->horizontalHeader()->setStretchLastSection(true);
    // These header items must exist before tituloClicado() runs, because it changes their text and
    // font without testing for null.
    for (int c = 0; c < 2; ++c)
        grdLista->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromUtf8(kTitulos[c])));
    pintarGrade(grdLista, QColor(0xE7, 0xEC, 0xF1), QColor(0xF5, 0xF8, 0xFA), QColor(0xC0, 0xC0, 0xC0),
                Qt::black, true);
    lblRegistros = new QLabel(lista);
    btnNovo = botao("F2 | Novo", "btnNovo", lista);
    btnAlterar = botao("F3 | Alterar", "btnAlterar", lista);
    btnImprimir = botao("F4 | Imprimir", "btnImprimir", lista);
    auto* hb = new QHBoxLayout;
    for (QPushButton* b : {btnNovo, btnAlterar, btnImprimir})
        hb->addWidget(b);
    hb->addStretch();
    hb->addWidget(lblRegistros);
    auto* vl = new QVBoxLayout(lista);
    vl->addWidget(grpLocalizar);
    vl->addWidget(grdLista, 1);
    vl->addLayout(hb);

    auto* edicao = new QWidget;
    edtCodigo = campo("edtCodigo", 6, edicao);
    edtCodigo->setReadOnly(true);
    edtNome = campo("edtNome", 50, edicao);
    edtDocumento = campo("edtDocumento", 18, edicao);
    edtCep = campo("edtCep", 10, edicao);
    edtCep->setInputMask(QStringLiteral("99.999-999"));
    edtEndereco = campo("edtEndereco", 50, edicao);
    edtNumero = campo("edtNumero", 10, edicao);
    edtBairro = campo("edtBairro", 40, edicao);
    cbCidade = new QComboBox(edicao);
    cbCidade->setObjectName(QStringLiteral("cbCidade"));
    cbUF = new QComboBox(edicao);
    cbUF->setObjectName(QStringLiteral("cbUF"));
    // The blank first entry stands for "no state", and editar() falls back to it at index 0.
    cbUF->addItem(QString());
    for (const char* uf : kUFs)
        cbUF->addItem(QLatin1String(uf));
    edtCrc = campo("edtCrc", 15, edicao);
    edtEmail = campo("edtEmail", 70, edicao);
    manterCaixa(edtEmail);
    edtFone = campo("edtFone", 12, edicao);
    btnSalvar = botao("F5 | Salvar", "btnSalvar", edicao);
    btnCancelar = botao("Esc | Cancelar", "btnCancelar", edicao);
    auto* g = new QGridLayout;
    const std::pair<const char*, QWidget*> campos[] = {
        {"Código", edtCodigo}, {"Nome", edtNome},         {"CPF/CNPJ", edtDocumento},
        {"CEP", edtCep},       {"Endereço", edtEndereco}, {"Número", edtNumero},
        {"Bairro", edtBairro}, {"Cidade", cbCidade},      {"UF", cbUF},
        {"CRC", edtCrc},       {"E-mail", edtEmail},      {"Fone", edtFone}};
    // Two fields per line, each label above its editor. For i = 5 the label goes to row 4 and the
    // editor to row 5, in column 1. The limit must match the number of entries in campos.
    for (int i = 0; i < 12; ++i) {
        g->addWidget(new QLabel(QString::fromUtf8(campos[i].first), edicao), (i / 2) * 2, i % 2);
        g->addWidget(campos[i].second, (i / 2) * 2 + 1, i % 2);
    }
    auto* he = new QHBoxLayout;
    he->addStretch();
    he->addWidget(btnSalvar);
    he->addWidget(btnCancelar);
    auto* ve = new QVBoxLayout(edicao);
    ve->addLayout(g);
    ve->addStretch();
    ve->addLayout(he);
    // The order fixes the page numbers used throughout: 0 is the list and 1 is the edit page.
    paginas->addWidget(lista);
    paginas->addWidget(edicao);
    (new QVBoxLayout(this))->addWidget(paginas);

    // textChanged also fires when code changes the text, so every change of the search box runs a
    // query unless its signals are blocked.
    connect(edtLoc, &QLineEdit::textChanged, this, [this] { localiza(); });
    connect(grdLista->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { tituloClicado(c); });
    connect(grdLista, &QTableWidget::cellDoubleClicked, this, [this] { alterar(); });
    connect(btnNovo, &QPushButton::clicked, this, [this] { novo(); });
    connect(btnAlterar, &QPushButton::clicked, this, [this] { alterar(); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { imprimir(); });
    connect(btnSalvar, &QPushButton::clicked, this, [this] { salvar(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { cancelar(); });
    // Each key is registered with the page it belongs to. The methods behind F2, F3 and F4 also
    // test the current page themselves, since the buttons and the double click reach them too.
    tecla(
        Qt::Key_F2, [this] { novo(); }, lista);
    tecla(
        Qt::Key_F3, [this] { alterar(); }, lista);
    tecla(
        Qt::Key_F4, [this] { imprimir(); }, lista);
    tecla(
        Qt::Key_F6, [this] { edtLoc->setFocus(); }, lista);
    tecla(
        Qt::Key_F5, [this] { salvar(); }, edicao);
    // Moves the selected row while the focus stays in the search box. With 5 rows, Down on row 4
    // gives 5, clamped back to 4; with no current row (-1), either key selects row 0. The test for
    // rows is required, because an empty grid would give std::clamp an upper limit of -1, below
    // its lower one.
    const auto mover = [this](int passo) {
        if (grdLista->rowCount() > 0)
            grdLista->setCurrentCell(std::clamp(grdLista->currentRow() + passo, 0, grdLista->rowCount() - 1),
                                     0);
    };
    teclaEm(Qt::Key_Down, edtLoc, [mover] { mover(1); });
    teclaEm(Qt::Key_Up, edtLoc, [mover] { mover(-1); });

    // The city code goes along as item data; editar() finds the city by it and salvar() reads it
    // back.
    for (const ortaga::ItemLista& c : m_servico.cidades())
        cbCidade->addItem(c.texto, c.codigo);
    // Must come before the two lines that read direitos. Hiding a button takes away the whole
    // command, because novo() and alterar() refuse to run while theirs is not visible.
    Habilitacoes(kTela);
    btnNovo->setVisible(direitos.incluir);
    btnAlterar->setVisible(direitos.editar);
}

// Setting idx to 0 before choosing column 1 makes it a change of column, so the list opens by name
// in ascending order. Were idx already 1, the call would count as a second click and could reverse
// the order.
void TfrmContador::PosOnShow() {
    paginas->setCurrentIndex(0);
    idx = 0;
    tituloClicado(1);
    edtLoc->setFocus();
}

// Chooses the column for searching and sorting. The old search text is dropped because it belonged
// to the previous column; its signal is blocked so that the list is queried once, at the end, with
// the new settings.
void TfrmContador::tituloClicado(int coluna) {
    {
        const QSignalBlocker b(edtLoc);
        edtLoc->clear();
    }
    // Compares with the old idx, so it must precede the assignment. Clicking the same title again
    // switches between ascending and descending; another title starts ascending.
    decrescente = coluna == idx && !decrescente;
    idx = std::clamp(coluna, 0, 1);
    for (int c = 0; c < 2; ++c) {
        QTableWidgetItem* h = grdLista->horizontalHeaderItem(c);
        const QString t = QString::fromUtf8(kTitulos[c]);
        h->setText(c == idx ? QStringLiteral(">>") + t : t);
        QFont f = h->font();
        f.setBold(c == idx);
        h->setFont(f);
    }
    grpLocalizar->setTitle(QStringLiteral("F6 | Localizar <<") + QString::fromUtf8(kTitulos[idx]) +
                           QStringLiteral(">>"));
    // The code column accepts digits only, or nothing at all; for names the null pointer removes
    // the validator.
    edtLoc->setValidator(
        idx == 0 ? new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edtLoc)
                 : nullptr);
    localiza();
}

// Runs the search with the current column, order and text, and rebuilds the grid. The company's
// setting pesquisaPorParte is read on every search and handed to the service.
void TfrmContador::localiza() {
    try {
        const bool porParte =
            contexto().servico<ServicoPessoas>().pessoas().empresa(sessao().empresa).pesquisaPorParte;
        m_linhas = m_servico.listar(sessao().empresa, idx, edtLoc->text().toUpper(), decrescente, porParte);
    } catch (const std::exception& e) {
        // After an error the old rows are dropped as well, so that the grid and m_linhas stay in
        // step.
        m_linhas.clear();
        Mensagens::erro(QStringLiteral("Ocorreu o erro abaixo ao executar o processo escolhido."), e);
    }
    grdLista->setRowCount(static_cast<int>(m_linhas.size()));
    // Grid row r shows m_linhas[r]; alterar() relies on this match to find the selected
    // accountant.
    for (int r = 0; r < m_linhas.size(); ++r) {
        grdLista->setItem(r, 0, new QTableWidgetItem(QString::number(m_linhas[r].CODIGO)));
        grdLista->setItem(r, 1, new QTableWidgetItem(m_linhas[r].NOME));
    }
    if (!m_linhas.isEmpty()) {
        // The first match becomes the current row, so F3 can open it straight from the search box.
        grdLista->setCurrentCell(0, 0);
        lblRegistros->setText(QStringLiteral("%1 registros ").arg(m_linhas.size()));
    }
}

// Opens the edit page for a new or an existing accountant. The whole record is kept in m_editando,
// because fields such as CPF, COMPLEMENTO and FAX have no editor here and would otherwise be lost
// on saving.
void TfrmContador::editar(const Contador& c) {
    m_editando = c;
    edtCodigo->setText(QString::number(c.CODIGO));
    edtNome->setText(c.NOME);
    edtDocumento->setText(c.CNPJ);
    edtCep->setText(c.CEP);
    edtEndereco->setText(c.ENDERECO);
    edtNumero->setText(c.NUMERO);
    edtBairro->setText(c.BAIRRO);
    cbCidade->setCurrentIndex(cbCidade->findData(c.COD_MUN));
    // findText() returns -1 for an unknown state, and the maximum turns that into 0, the blank
    // entry. The city has no such entry and is simply left unselected.
    cbUF->setCurrentIndex(std::max(0, cbUF->findText(c.UF)));
    edtCrc->setText(c.CRC);
    edtEmail->setText(c.EMAIL);
    edtFone->setText(c.FONE);
    paginas->setCurrentIndex(1);
    edtNome->setFocus();
}

// F2 also works through here, so the page and the right to include are tested again. If the
// service fails, editar() is not reached and the list stays on screen.
void TfrmContador::novo() {
    if (paginas->currentIndex() != 0 || !btnNovo->isVisible())
        return;
    try {
        editar(m_servico.novo(sessao().empresa, sessao().usuario));
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
}

// Called by button, F3 and double click. With an empty list currentRow() is -1 and nothing
// happens.
void TfrmContador::alterar() {
    const int r = grdLista->currentRow();
    if (paginas->currentIndex() != 0 || !btnAlterar->isVisible() || r < 0 || r >= m_linhas.size())
        return;
    editar(m_linhas[r]);
}

// Returns true when the edit is finished or there was none, and false when the user has to stay on
// the edit page.
bool TfrmContador::salvar() {
    if (!m_editando) {
        paginas->setCurrentIndex(0);
        edtLoc->setFocus();
        return true;
    }
    // Works on a copy that starts from the opened record. A refused or failed save leaves
    // m_editando untouched, so the user can correct the fields and try again.
    Contador c = *m_editando;
    c.NOME = edtNome->text();
    c.CNPJ = edtDocumento->text();
    c.CEP = edtCep->text();
    c.ENDERECO = edtEndereco->text();
    c.NUMERO = edtNumero->text();
    c.BAIRRO = edtBairro->text();
    // With no city selected, currentData() is invalid and the code becomes 0.
    c.COD_MUN = cbCidade->currentData().toInt();
    c.UF = cbUF->currentText();
    c.CRC = edtCrc->text();
    c.EMAIL = edtEmail->text().toLower();
    c.FONE = edtFone->text();
    // The check returns a value only when it refuses the record: which field, the message, and
    // whether to show it as an error or as information.
    if (const std::optional<RecusaContador> r = checarContador(c)) {
        // A refusal that is for neither the name nor the document puts the focus on the e-mail.
        QLineEdit* foco = r->campo == RecusaContador::Campo::Nome        ? edtNome
                          : r->campo == RecusaContador::Campo::Documento ? edtDocumento
                                                                         : edtEmail;
        foco->setFocus();
        if (r->erro)
            Mensagens::erro(r->mensagem);
        else
            Mensagens::informacao(r->mensagem);
        return false;
    }
    try {
        m_servico.gravar(c, sessao().usuario);
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
        return false;
    }
    // Reached only after a successful write. The list is queried again with the same text and
    // order, so it shows the new data, and the saved accountant is missing from it if it no longer
    // matches the search.
    m_editando.reset();
    paginas->setCurrentIndex(0);
    localiza();
    edtLoc->setFocus();
    return true;
}

// Drops the edit without asking. Nothing was written, so the list needs no new query.
void TfrmContador::cancelar() {
    m_editando.reset();
    paginas->setCurrentIndex(0);
    edtLoc->setFocus();
}

// QDialog calls reject() for Esc, which is why the constructor registers no shortcut for that key.
void TfrmContador::reject() {
    // Esc on the edit page cancels the edit; on the list it closes.
    if (paginas->currentIndex() == 1) {
        cancelar();
        return;
    }
    TfrmDefault::reject();
}

// Prints the rows of the last search, in the order shown on screen.
void TfrmContador::imprimir() {
    if (paginas->currentIndex() != 0 || !btnImprimir->isEnabled())
        return;
    if (m_linhas.isEmpty()) {
        Mensagens::informacao(QStringLiteral("Informações não encontradas!"));
        return;
    }
    // Disabled only after the checks that return early, so those never leave it off. While the
    // report runs, the test of isEnabled() above makes another F4 do nothing.
    btnImprimir->setEnabled(false);
    QList<ortaga::Registro> linhas;
    // The keys must be the same names as in the column list given to imprimirLista() below; a new
    // column has to be added in both places.
    for (const Contador& c : m_linhas)
        linhas << ortaga::Registro::deMapa({{"CODIGO", c.CODIGO},
                                            {"NOME", c.NOME},
                                            {"CNPJ", c.CNPJ},
                                            {"CPF", c.CPF},
                                            {"CRC", c.CRC},
                                            {"ENDERECO", c.ENDERECO},
                                            {"NUMERO", c.NUMERO},
                                            {"COMPLEMENTO", c.COMPLEMENTO},
                                            {"CEP", c.CEP},
                                            {"BAIRRO", c.BAIRRO},
                                            {"COD_MUN", c.COD_MUN},
                                            {"FONE", c.FONE},
                                            {"FAX", c.FAX},
                                            {"EMAIL", c.EMAIL},
                                            {"UF", c.UF},
                                            {"FK_USUARIO", c.FK_USUARIO},
                                            {"FK_EMPRESA", c.FK_EMPRESA}});
    try {
        ortaga::forms::imprimirLista(QStringLiteral("RelContador"), QStringLiteral("frxDBContador"),
                                     {"CODIGO", "NOME", "CNPJ", "CPF", "CRC", "ENDERECO", "NUMERO",
                                      "COMPLEMENTO", "CEP", "BAIRRO", "COD_MUN", "FONE", "FAX", "EMAIL", "UF",
                                      "FK_USUARIO", "FK_EMPRESA"},
                                     {}, linhas, QString(), contexto(), this);
    } catch (const std::exception& e) {
        Mensagens::erro(QStringLiteral("Ocorreu o erro abaixo ao executar o processo escolhido."), e);
    }
    // Reached after success and after a caught error alike, so a failed report can be tried again.
    btnImprimir->setEnabled(true);
}
