/*
 * Defines two catalogue windows that work in different ways. The first only configures the shared
 * list-and-edit screen: columns, an extra condition, the edit fields and their bindings, while the
 * base class moves the data. The second is a matrix of rates edited in the grid itself: `localiza`
 * fills it from the table object, and each cell the user changes goes through `celulaAlterada`,
 * which stores the value and reads it back. `m_carregando` separates cells written by the program
 * from cells changed by the user.
 */
#include "uCFOP.h"

#include "Cfop.h"
#include "Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

using ortaga::Currency;

using ortaga::Mensagens;

// The base constructor has already built the list, the buttons and the edit page when this body
// runs, so it only adds to them. Buttons are ruled out and rights loaded before `Botoes` settles
// what is visible.
TfrmCFOP::TfrmCFOP(ortaga::Contexto& contexto, QWidget* parent, const ortaga::forms::Abertura& abertura)
    : TfrmListaEdicao(contexto, std::make_unique<ortaga::Cfops>(contexto.conexao(), contexto.sessao()),
                      parent) {
    setObjectName(QStringLiteral("frmCFOP"));
    setWindowTitle(QStringLiteral("CFOP"));
    ColunaLista descricao{QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"),
                          ColunaLista::Busca::Pesquisa};
    descricao.limpaPesquisa = false;
    lista->definirColunas(
        {{QStringLiteral("CODIGO"), QStringLiteral("Código"), ColunaLista::Busca::Numero}, descricao});
    lista->lblRegistros->hide();
    tabStatus = new QTabBar(lista);
    tabStatus->setObjectName(QStringLiteral("tabStatus"));
    for (const char* t : {"Todos", "Ativos", "Inativos"})
        tabStatus->addTab(QLatin1String(t));
    // The cast relies on the list panel having a vertical box layout, and index 2 on the order of
    // the widgets in it; a change of that panel's layout must be matched here.
    static_cast<QVBoxLayout*>(lista->layout())->insertWidget(2, tabStatus);
    // The function reads the strip each time it is called, so it follows the tab chosen at that
    // moment. Tab 0 adds no condition, tab 1 asks for ATIVO = "S" and tab 2 for "N"; the order of
    // the tabs above is therefore part of the rule.
    lista->condicoesExtras = [this]() -> QList<ortaga::CondicaoLista> {
        if (tabStatus->currentIndex() == 0)
            return {};
        return {{QStringLiteral("ATIVO"), ortaga::CondicaoLista::Tipo::Igual,
                 tabStatus->currentIndex() == 1 ? QStringLiteral("S") : QStringLiteral("N")}};
    };
    semBotao(bbNovo);
    semBotao(BtnExcluir);
    semBotao(btnImp);
    // Starts on the code column, in place of the base default of 1.
    colunaInicial = 0;

    edtCodigo = new QLineEdit(pnlCampos);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtCodigo->setReadOnly(true);
    edtNome = new QLineEdit(pnlCampos);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    edtNome->setMaxLength(150);
    cbOperacao = new QComboBox(pnlCampos);
    cbOperacao->setObjectName(QStringLiteral("cbOperacao"));
    // The letter is the item's data, apart from the text shown. The same letter differs by box:
    // "E" is FORA DO ESTADO here and ENTRADA in `cbTipo`.
    cbOperacao->addItem(QStringLiteral("DENTRO DO ESTADO"), QStringLiteral("I"));
    cbOperacao->addItem(QStringLiteral("FORA DO ESTADO"), QStringLiteral("E"));
    cbTipo = new QComboBox(pnlCampos);
    cbTipo->setObjectName(QStringLiteral("cbTipo"));
    cbTipo->addItem(QStringLiteral("ENTRADA"), QStringLiteral("E"));
    cbTipo->addItem(QStringLiteral("SAÍDA"), QStringLiteral("S"));
    ckMovimenta = new QCheckBox(QStringLiteral("Movimenta Estoque"), pnlCampos);
    ckMovimenta->setObjectName(QStringLiteral("ckMovimenta"));
    ckAtivo = new QCheckBox(QStringLiteral("Ativo"), pnlCampos);
    ckAtivo->setObjectName(QStringLiteral("ckAtivo"));
    auto* f = new QFormLayout(pnlCampos);
    f->addRow(QStringLiteral("Código"), edtCodigo);
    f->addRow(QStringLiteral("Nome"), edtNome);
    f->addRow(QStringLiteral("Operação"), cbOperacao);
    f->addRow(QStringLiteral("Tipo"), cbTipo);
    f->addRow(ckMovimenta);
    f->addRow(ckAtivo);
    campos.texto(edtCodigo, QStringLiteral("CODIGO"));
    campos.texto(edtNome, QStringLiteral("DESCRICAO"));
    campos.lista(cbOperacao, QStringLiteral("OPERACAO"));
    campos.lista(cbTipo, QStringLiteral("TIPO"));
    campos.marca(ckMovimenta, QStringLiteral("MOV_ES"));
    campos.marca(ckAtivo, QStringLiteral("ATIVO"));
    // The first bound field is the read-only code, which would otherwise take the focus when
    // editing starts.
    focoEdicao = edtNome;
    btnGravar->setText(QStringLiteral("F5 | Gravar"));

    // The rights must be loaded first, because the visibility of the buttons is derived from them.
    Habilitacoes(abertura.comando);
    Botoes();
}

void TfrmCFOP::PosOnShow() {
    // Set ahead of the base step, so that step already runs with the ascending order.
    lista->vOrdem = QStringLiteral("ASC");
    TfrmListaEdicao::PosOnShow();
}

void TfrmCFOP::btnCancelarClick() {
    // Answering no leaves the edit page and the typed values as they are.
    if (!Mensagens::confirmacao(QStringLiteral("Tem certeza de que deseja sair?")))
        return;
    TfrmListaEdicao::btnCancelarClick();
}

// Only the structure of the grid is made here; the rows come when the window is shown. Column 0 is
// the origin and state i sits in column i + 1, an offset that `localiza` undoes when it picks a
// rate.
TFrmICMS::TFrmICMS(ortaga::Contexto& contexto, QWidget* parent, const ortaga::forms::Abertura& abertura)
    : TfrmDefault(contexto, parent), m_tabela(std::make_unique<ortaga::TabelaIcms>(contexto.conexao())) {
    setObjectName(QStringLiteral("FrmICMS"));
    setWindowTitle(QStringLiteral("Tabela de ICMS"));
    resize(900, 560);
    grpLocalizar = new QGroupBox(QStringLiteral("F6 | Localizar  <<UF>>"), this);
    grpLocalizar->setObjectName(QStringLiteral("grpLocalizar"));
    edtLoc = new QLineEdit(grpLocalizar);
    edtLoc->setObjectName(QStringLiteral("edtLoc"));
    edtLoc->setMaxLength(35);
    (new QHBoxLayout(grpLocalizar))->addWidget(edtLoc);
    DBGrid1 = new QTableWidget(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->verticalHeader()->hide();
    const QStringList estados = ortaga::TabelaIcms::estados();
    DBGrid1->setColumnCount(static_cast<int>(estados.size()) + 1);
    auto* h = new QTableWidgetItem(QStringLiteral("UF>>"));
    h->setData(Qt::UserRole, QStringLiteral("ORIGEM"));
    DBGrid1->setHorizontalHeaderItem(0, h);
    for (int i = 0; i < estados.size(); ++i) {
        auto* t = new QTableWidgetItem(estados[i]);
        // The column name travels as hidden data, while the visible text stays the state, which
        // `celulaAlterada` reads back as the destination.
        t->setData(Qt::UserRole, ortaga::TabelaIcms::coluna(estados[i]));
        DBGrid1->setHorizontalHeaderItem(i + 1, t);
    }
    pintarGrade(DBGrid1, corBGR(15854823), Qt::white, corBGR(12632256), Qt::black, true);
    auto* v = new QVBoxLayout(this);
    v->addWidget(grpLocalizar);
    v->addWidget(DBGrid1, 1);

    edtLoc->installEventFilter(this);
    connect(edtLoc, &QLineEdit::textChanged, this, [this] { localiza(); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] { edtLoc->setFocus(); });
    connect(DBGrid1, &QTableWidget::cellChanged, this, [this](int l, int c) { celulaAlterada(l, c); });
    tecla(Qt::Key_F6, [this] { edtLoc->setFocus(); });
    tecla(Qt::Key_Delete, Qt::ControlModifier, {}); // rows are neither added nor deleted
    tecla(Qt::Key_Insert, {});

    Habilitacoes(abertura.comando);
    // Depends on `direitos`, so it has to follow `Habilitacoes`. Without the edit right no cell
    // opens for typing.
    DBGrid1->setEditTriggers(direitos.editar ? QAbstractItemView::AllEditTriggers
                                             : QAbstractItemView::NoEditTriggers);
}

// Defined here because the header only forward-declares `TabelaIcms`, and destroying the
// `unique_ptr` needs the complete type.
TFrmICMS::~TFrmICMS() = default;

void TFrmICMS::PosOnShow() {
    // Called explicitly because an untouched search box emits no `textChanged`, and the grid would
    // open without rows.
    localiza();
    edtLoc->setFocus();
}

void TFrmICMS::localiza() {
    // Queried before the flag is raised: if this throws, the old rows stay and later edits are
    // still recognised.
    const std::vector<ortaga::LinhaIcms> linhas = m_tabela->listar(edtLoc->text());
    // Placing an item makes the table emit `cellChanged`; without the flag, filling the grid would
    // write each rate back to storage.
    m_carregando = true;
    DBGrid1->setRowCount(static_cast<int>(linhas.size()));
    for (int r = 0; r < static_cast<int>(linhas.size()); ++r) {
        const ortaga::LinhaIcms& l = linhas[static_cast<size_t>(r)];
        for (int c = 0; c < DBGrid1->columnCount(); ++c) {
            // Column 0 is the origin, then the states in the rows' order.
            QString texto = l.origem;
            if (c > 0) {
                // Rate c - 1 belongs to column c, and `at` throws if a row has fewer rates than
                // there are states. A missing rate shows as an empty cell, unlike a zero, which
                // shows as "0,00".
                const auto& n = l.aliquotas.at(static_cast<size_t>(c - 1));
                texto = n ? n->toBrazilian(2) : QString();
            }
            auto* item = new QTableWidgetItem(texto);
            // The origin identifies the row when a rate is stored, so it stays fixed even for
            // users who may edit.
            if (c == 0)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            DBGrid1->setItem(r, c, item);
        }
    }
    m_carregando = false;
    // Lands on the first rate, not on the origin.
    if (!linhas.empty())
        DBGrid1->setCurrentCell(0, 1);
}

// Takes the origin from column 0 and the destination from the column title, so both texts must
// remain the plain state codes.
void TFrmICMS::celulaAlterada(int linha, int coluna) {
    if (m_carregando || coluna == 0)
        return;
    const QString origem = DBGrid1->item(linha, 0)->text();
    const QString destino = DBGrid1->horizontalHeaderItem(coluna)->text();
    const QString texto = DBGrid1->item(linha, coluna)->text();
    // A cleared cell counts as zero. Text that cannot be parsed gives no value and is thrown
    // inside the `try`, so it shares the message path with a refused write.
    const auto valor = Currency::parse(texto.isEmpty() ? QStringLiteral("0") : texto);
    try {
        if (!valor)
            throw ortaga::Erro(QStringLiteral("'%1' não é um valor válido.").arg(texto));
        m_tabela->gravar(origem, destino, *valor);
    } catch (const ortaga::Erro& e) {
        Mensagens::erro(e.mensagem());
    }
    // The cell shows what is stored.
    const QSignalBlocker bloqueio(DBGrid1);
    // Reached after a failure as well: typing "abc" over "12,00" shows the error and then the
    // stored rate returns. The signals are blocked because `setText` would otherwise raise
    // `cellChanged` and store the value a second time.
    const Currency gravado = m_tabela->aliquota(origem, destino);
    DBGrid1->item(linha, coluna)->setText(gravado.toBrazilian(2));
}

// Lets the arrows move through the grid while the focus stays in the search box. Those keys are
// consumed; other keys, and arrows over an empty grid, go on to the base class.
bool TFrmICMS::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == edtLoc && evento->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(evento)->key();
        if ((k == Qt::Key_Up || k == Qt::Key_Down) && DBGrid1->rowCount() > 0) {
            // The clamp keeps the row inside the grid: with 5 rows, Down on row 4 stays there, and
            // with no current row (-1) Up gives -2, raised to 0.
            const int r =
                std::clamp(DBGrid1->currentRow() + (k == Qt::Key_Up ? -1 : 1), 0, DBGrid1->rowCount() - 1);
            DBGrid1->setCurrentCell(r, std::max(DBGrid1->currentColumn(), 0));
            return true;
        }
    }
    return TfrmDefault::eventFilter(alvo, evento);
}
