/*
 * Lists the recorded user actions of a period in a grid and shows the detail text of the selected
 * one. Showing the dialog proposes the current month, fills the user and screen lists and runs the
 * filter; the filter button, the clear button and F5 go through the same btnFiltrarClick, which
 * checks the dates before abreLogMaster reloads the grid. Moving to another row leads to
 * dsLogMasterDataChange, which reads the detail only when the action's code differs from the one
 * in m_detalheDe.
 */
#include "uHistorico_Usuario.h"

#include "Modal.h"

#include "Formatos.h"
#include "Historico.h"
#include "Mensagens.h"
#include "Permissoes.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

using ortaga::Mensagens;

namespace {

// Grid columns: date, time, login, screen, operation, record and description of the action.
struct Coluna {
    const char* titulo;
    int largura;
};
// The order is shared with the `textos` array in abreLogMaster, which fills the cells by position;
// a column added or moved here must be added or moved there too.
const Coluna Colunas[] = {{"Data", 80},      {"Hora", 60},      {"Usuário", 110},  {"Tela", 170},
                          {"Operação", 140}, {"Registro", 100}, {"Descrição", 300}};

QLineEdit* caixaData(QWidget* pai, const char* nome) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    // The mask keeps the slashes in place and shows `_` for a missing digit. An unfilled box
    // therefore reads as "//" and not as an empty string.
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    e->setFixedWidth(90);
    return e;
}

QPushButton* botao(QWidget* pai, const char* nome, const char* titulo) {
    auto* b = new QPushButton(QString::fromUtf8(titulo), pai);
    b->setObjectName(QLatin1String(nome));
    // Push buttons in a QDialog are auto-default, so without this Enter in a date box would click
    // one of them.
    b->setAutoDefault(false);
    return b;
}

// Runs `f` with `b` disabled; `b` is enabled again whatever happens.
template <class F> void comBotaoDesabilitado(QPushButton* b, F&& f) {
    struct Religa {
        QPushButton* b;
        // Being a destructor, this also runs when `f` throws. `b` must still exist when `f`
        // returns.
        ~Religa() { b->setEnabled(true); }
    } religa{b};
    b->setEnabled(false);
    f();
}

} // namespace

TfrmHistorico_usuario::TfrmHistorico_usuario(ortaga::Contexto& contexto, QWidget* parent)
    : QDialog(parent), m_contexto(contexto) {
    setObjectName(QStringLiteral("frmHistorico_usuario"));
    setWindowTitle(QStringLiteral("Histórico de Usuários"));
    setFixedSize(1018, 449);

    gbFiltro = new QGroupBox(QStringLiteral("F12  | Filtrar "), this);
    gbFiltro->setObjectName(QStringLiteral("gbFiltro"));
    MaskInicio = caixaData(gbFiltro, "MaskInicio");
    MaskFim = caixaData(gbFiltro, "MaskFim");
    cbUsuario = new QComboBox(gbFiltro);
    cbUsuario->setObjectName(QStringLiteral("cbUsuario"));
    cbUsuario->setMinimumWidth(150);
    // QComboBox has no signal for receiving the focus, so eventFilter watches for it.
    cbUsuario->installEventFilter(this);
    cbTela = new QComboBox(gbFiltro);
    cbTela->setObjectName(QStringLiteral("cbTela"));
    cbTela->setEditable(true);
    // Typed text filters without being added to the list, which is why the filter reads the
    // current text and not the index.
    cbTela->setInsertPolicy(QComboBox::NoInsert);
    cbTela->setMinimumWidth(180);
    btnFiltrar = botao(gbFiltro, "btnFiltrar", "Filtrar Período");
    btnLimpar = botao(gbFiltro, "btnLimpar", "Limpar");
    auto* fl = new QHBoxLayout(gbFiltro);
    auto* lblPeriodo = new QLabel(QStringLiteral("Período de"), gbFiltro);
    lblPeriodo->setObjectName(QStringLiteral("Label1"));
    auto* lblAte = new QLabel(QStringLiteral("até"), gbFiltro);
    lblAte->setObjectName(QStringLiteral("Label2"));
    auto* lblUsuario = new QLabel(QStringLiteral("Usuário"), gbFiltro);
    lblUsuario->setObjectName(QStringLiteral("Label3"));
    auto* lblTela = new QLabel(QStringLiteral("Tela"), gbFiltro);
    lblTela->setObjectName(QStringLiteral("Label4"));
    fl->addWidget(lblPeriodo);
    fl->addWidget(MaskInicio);
    fl->addWidget(lblAte);
    fl->addWidget(MaskFim);
    fl->addSpacing(12);
    fl->addWidget(lblUsuario);
    fl->addWidget(cbUsuario);
    fl->addWidget(lblTela);
    fl->addWidget(cbTela);
    fl->addWidget(btnFiltrar);
    fl->addWidget(btnLimpar);
    fl->addStretch();

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Created without a parent, like DBMemo1 below; addTab hands both to the tab widget, which
    // then owns them.
    DBGrid1 = new QTableWidget(0, static_cast<int>(std::size(Colunas)));
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    for (int i = 0; i < static_cast<int>(std::size(Colunas)); ++i) {
        auto* h = new QTableWidgetItem(QString::fromUtf8(Colunas[i].titulo));
        DBGrid1->setHorizontalHeaderItem(i, h);
        DBGrid1->setColumnWidth(i, Colunas[i].largura);
    }
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->verticalHeader()->hide();
    DBMemo1 = new QPlainTextEdit;
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setReadOnly(true);
    PageControl1->addTab(DBGrid1, QStringLiteral("Movimentações"));
    PageControl1->addTab(DBMemo1, QStringLiteral("Detalhe"));

    pnlBotoes = new QWidget(this);
    pnlBotoes->setObjectName(QStringLiteral("pnlBotoes"));
    btnAtualizar = botao(pnlBotoes, "btnAtualizar", "F5 | Atualizar");
    btnSair = botao(pnlBotoes, "btnSair", "Esc | Sair");
    auto* bl = new QHBoxLayout(pnlBotoes);
    bl->addWidget(btnAtualizar);
    bl->addStretch();
    bl->addWidget(btnSair);
    // Hiding the panel hides both buttons, but F5 still works because keyPressEvent calls
    // btnAtualizarClick directly.
    pnlBotoes->hide();

    auto* v = new QVBoxLayout(this);
    v->addWidget(gbFiltro);
    v->addWidget(PageControl1, 1);
    v->addWidget(pnlBotoes);

    connect(btnFiltrar, &QPushButton::clicked, this, &TfrmHistorico_usuario::btnFiltrarClick);
    connect(btnLimpar, &QPushButton::clicked, this, &TfrmHistorico_usuario::btnLimparClick);
    connect(btnAtualizar, &QPushButton::clicked, this, &TfrmHistorico_usuario::btnAtualizarClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmHistorico_usuario::btnSairClick);
    // This signal also fires when only the column changes; the slot filters that out by comparing
    // codes.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this] { dsLogMasterDataChange(); });
}

void TfrmHistorico_usuario::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The window system sends a spontaneous show event when, for example, a minimized window is
    // restored. Going on then would reset the filters the user had typed.
    if (e->spontaneous())
        return;
    ortaga::forms::centralizarNaTela(this);
    FormShow();
    FormActivate();
}

bool TfrmHistorico_usuario::eventFilter(QObject* alvo, QEvent* e) {
    // The user list drops down when it receives the focus.
    if (alvo == cbUsuario && e->type() == QEvent::FocusIn) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(e)->reason();
        // Closing the drop-down gives the focus back with the popup reason, so without this test
        // the list would open again at once. Returning from another window does not open it
        // either.
        if (motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason)
            QTimer::singleShot(0, cbUsuario, [c = cbUsuario] {
                // The call waits for the event loop, so the focus may have moved on by then and is
                // checked again. With the combo as context object, the call is dropped if the
                // combo is destroyed first.
                if (c->hasFocus())
                    c->showPopup();
            });
    }
    return QDialog::eventFilter(alvo, e);
}

void TfrmHistorico_usuario::FormShow() {
    const QDate hoje = QDate::currentDate();
    const QDate inicio(hoje.year(), hoje.month(), 1);
    MaskInicio->setText(ortaga::formatarData(inicio));
    // The last day is found by going one month on and one day back: 01/02/2024 gives 01/03/2024,
    // then 29/02/2024. The end of the period can thus lie after today.
    MaskFim->setText(ortaga::formatarData(inicio.addMonths(1).addDays(-1)));

    ortaga::Historico& historico = m_contexto.servico<ortaga::Historico>();
    const QStringList telas = historico.telas();
    cbUsuario->clear();
    for (const ortaga::ItemLista& u : historico.usuarios())
        cbUsuario->addItem(u.texto, u.codigo);
    selecionaTodos();
    cbTela->clear();
    cbTela->addItem(QString());
    cbTela->addItems(telas);
    cbTela->setCurrentIndex(0);
    btnFiltrarClick();
}

void TfrmHistorico_usuario::FormActivate() {
    ortaga::forms::GetComponentes(m_contexto, this);
}

void TfrmHistorico_usuario::selecionaTodos() {
    // If no entry has code 0, findData returns -1 and nothing is selected; abreLogMaster then
    // still uses 0 as the user.
    cbUsuario->setCurrentIndex(cbUsuario->findData(0));
}

// Each failed check shows a message, moves the focus to a date box and returns before the query,
// so the grid keeps its earlier rows. Validity is tested first because the comparisons need two
// real dates. Equal dates pass and list a single day.
void TfrmHistorico_usuario::btnFiltrarClick() {
    const QDate inicio = ortaga::lerData(MaskInicio->text());
    const QDate fim = ortaga::lerData(MaskFim->text());
    if (!inicio.isValid() || !fim.isValid()) {
        Mensagens::erro(QStringLiteral("Intervalo de datas inválido."));
        MaskInicio->setFocus();
        return;
    }
    if (inicio > fim) {
        Mensagens::erro(QStringLiteral("Data final não pode ser menor que a inicial"));
        MaskFim->setFocus();
        return;
    }
    if (inicio > QDate::currentDate()) {
        Mensagens::erro(QStringLiteral("Data final não pode ser maior que a data atual"));
        MaskFim->setFocus();
        return;
    }
    abreLogMaster(inicio, fim);
}

void TfrmHistorico_usuario::abreLogMaster(const QDate& data1, const QDate& data2) {
    // The chosen user and the typed screen go to the query as bound values, never as SQL text.
    ortaga::Historico::Filtro filtro;
    filtro.inicio = data1;
    filtro.fim = data2;
    const QVariant usuario = cbUsuario->currentData();
    filtro.usuario = usuario.isNull() ? 0 : usuario.toInt();
    filtro.tela = cbTela->currentText();
    // Read before the grid is emptied: if the query throws, the earlier rows are still there.
    const std::vector<ortaga::Historico::Acao> acoes = m_contexto.servico<ortaga::Historico>().acoes(filtro);

    // Emptying the grid and selecting the first row would each emit currentCellChanged and could
    // read details during the load. The blocker lasts to the end of the method, so the detail is
    // refreshed by the direct call there.
    const QSignalBlocker bloqueio(DBGrid1);
    DBGrid1->setRowCount(0);
    for (const ortaga::Historico::Acao& a : acoes) {
        const int r = DBGrid1->rowCount();
        DBGrid1->insertRow(r);
        // A null date or time gives an empty cell.
        const QString textos[std::size(Colunas)] = {
            a.data.isNull() ? QString() : ortaga::formatarData(a.data),
            a.hora.isNull() ? QString() : ortaga::formatarHora(a.hora),
            a.login,
            a.tela,
            a.operacao,
            a.registro,
            a.descricao};
        for (int i = 0; i < static_cast<int>(std::size(textos)); ++i) {
            auto* item = new QTableWidgetItem(textos[i]);
            if (i == 0)
                item->setData(Qt::UserRole, a.codigo);
            DBGrid1->setItem(r, i, item);
        }
    }
    if (DBGrid1->rowCount() > 0)
        DBGrid1->setCurrentCell(0, 0);
    // Forces a refresh even when the first row is the action shown before. With no rows
    // codigoAtual gives 0, which differs from -1, so the memo is cleared.
    m_detalheDe = -1;
    dsLogMasterDataChange();
}

int TfrmHistorico_usuario::codigoAtual() const {
    const int r = DBGrid1->currentRow();
    // An empty grid has current row -1, which ends as code 0.
    const QTableWidgetItem* item = r >= 0 ? DBGrid1->item(r, 0) : nullptr;
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

void TfrmHistorico_usuario::dsLogMasterDataChange() {
    const int codigo = codigoAtual();
    if (codigo == m_detalheDe)
        return; // same action: a column change within the row
    m_detalheDe = codigo;
    DBMemo1->clear();
    if (codigo == 0)
        return;
    DBMemo1->setPlainText(m_contexto.servico<ortaga::Historico>().detalhe(codigo));
}

void TfrmHistorico_usuario::btnLimparClick() {
    selecionaTodos();
    cbTela->setCurrentIndex(0);
    // Needed besides the index: when entry 0 is already current, selecting it again changes
    // nothing and typed text would remain. The dates are left as they are.
    cbTela->setEditText(QString());
    btnFiltrarClick();
}

void TfrmHistorico_usuario::btnAtualizarClick() {
    comBotaoDesabilitado(btnAtualizar, [this] { btnFiltrarClick(); });
}

void TfrmHistorico_usuario::btnSairClick() {
    close();
}

// Gets the keys that the focused widget did not use. The rest goes on to QDialog, where Esc closes
// the window.
void TfrmHistorico_usuario::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F12 && e->modifiers() == Qt::NoModifier) {
        MaskInicio->setFocus();
        return;
    }
    if (e->key() == Qt::Key_F5 && e->modifiers() == Qt::NoModifier) {
        btnAtualizarClick();
        return;
    }
    QDialog::keyPressEvent(e);
}
