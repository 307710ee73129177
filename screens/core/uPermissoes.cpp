/*
 * Builds the editor for one user's screen rights and keeps its grid in step with what is stored.
 * Showing the window fills the user list and the menu tabs; the choice made in them lives in
 * m_usuario and m_pai, the two values carregaDireitos() uses to query and rebuild the grid. A
 * click on a mark or on a box above the grid must pass podeAlterar() before it is written through
 * the Telas service. A mark is held twice in its cell, as "S" or "N" under Qt::UserRole and as a
 * check state, and both must change together.
 */
#include "uPermissoes.h"

#include "Mensagens.h"
#include "Permissoes.h"
#include "Telas.h"
#include "Usuarios.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

using ortaga::Mensagens;
using ortaga::Telas;

namespace {
// Parallel to `titulos` in the constructor: entry i is stored under Qt::UserRole in the header of
// column i, so both arrays must keep the same order and length.
const char* const ColunasPermissao[] = {"NOME", "VISUALIZAR", "INCLUIR", "EDITAR", "EXCLUIR"};
}

// Only builds and connects the widgets; users, tabs and rights are loaded in showEvent(). The
// context is kept by reference and has to outlive the window.
TfrmPermissoes::TfrmPermissoes(ortaga::Contexto& contexto, QWidget* parent)
    : QDialog(parent), m_contexto(contexto), m_sessao(contexto.sessao()) {
    setObjectName(QStringLiteral("frmPermissoes"));
    setWindowTitle(QStringLiteral("Permissões"));
    resize(753, 528);
    DBGridEh1 = new QTableWidget(0, 1, this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setHorizontalHeaderLabels({QStringLiteral("Usuários")});
    DBGridEh1->setFixedWidth(185);
    DBGridEh2 = new QTableWidget(0, 5, this);
    DBGridEh2->setObjectName(QStringLiteral("DBGridEh2"));
    const char* titulos[] = {"Tela", "Ver", "Incluir", "Editar", "Excluir"};
    for (int i = 0; i < 5; ++i) {
        auto* h = new QTableWidgetItem(QString::fromUtf8(titulos[i]));
        h->setData(Qt::UserRole, QLatin1String(ColunasPermissao[i]));
        DBGridEh2->setHorizontalHeaderItem(i, h);
    }
    for (QTableWidget* g : {DBGridEh1, DBGridEh2}) {
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->verticalHeader()->hide();
    }
    DBGridEh2->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // The marks as wide as their titles: the screen's name gets the rest.
    for (int i = 1; i < 5; ++i)
        DBGridEh2->horizontalHeader()->setSectionResizeMode(i, QHeaderView::ResizeToContents);
    TabControl1 = new QTabBar(this);
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    auto chk = [this](const char* nome) {
        auto* c = new QCheckBox(this);
        c->setObjectName(QLatin1String(nome));
        return c;
    };
    chkVer = chk("chkVer");
    chkIncluir = chk("chkIncluir");
    chkEditar = chk("chkEditar");
    chkExcluir = chk("chkExcluir");
    auto* chks = new QHBoxLayout;
    chks->addStretch();
    for (QCheckBox* c : {chkVer, chkIncluir, chkEditar, chkExcluir})
        chks->addWidget(c);
    auto* direita = new QVBoxLayout;
    direita->addWidget(TabControl1);
    direita->addLayout(chks);
    direita->addWidget(DBGridEh2);
    auto* l = new QHBoxLayout(this);
    l->addWidget(DBGridEh1);
    l->addLayout(direita);

    connect(DBGridEh1, &QTableWidget::currentCellChanged, this,
            [this](int linha) { selecionarUsuario(linha); });
    connect(TabControl1, &QTabBar::currentChanged, this, &TfrmPermissoes::TabControl1Change);
    connect(DBGridEh2, &QTableWidget::cellClicked, this, &TfrmPermissoes::DBGridEh2CellClick);
    int col = 1;
    for (QCheckBox* c : {chkVer, chkIncluir, chkEditar, chkExcluir}) {
        // `clicked` fires for the user's own clicks and not for setChecked(). `col` is captured by
        // value, so chkVer keeps 1 and chkExcluir keeps 4 while the loop counts on.
        connect(c, &QCheckBox::clicked, this, [this, col](bool v) { marcarColuna(col, v); });
        ++col;
    }
}

void TfrmPermissoes::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    ortaga::forms::GetComponentes(m_contexto, this);
    // A spontaneous show comes from the window system, for instance on restoring a minimised
    // window. Returning here keeps the selected user and tab instead of reloading them.
    if (e->spontaneous())
        return;
    {
        // Blocked while the rows are rebuilt, so that no currentCellChanged reaches
        // selecionarUsuario() with a half-filled list.
        const QSignalBlocker b(DBGridEh1);
        DBGridEh1->setRowCount(0);
        for (const ortaga::ItemLista& u : m_contexto.servico<ortaga::Usuarios>().lista()) {
            const int r = DBGridEh1->rowCount();
            DBGridEh1->insertRow(r);
            auto* item = new QTableWidgetItem(u.texto);
            item->setData(Qt::UserRole, u.codigo);
            DBGridEh1->setItem(r, 0, item);
        }
    }
    {
        // The first tab added to an empty bar becomes current and emits currentChanged; unblocked,
        // that would query the rights before a user is chosen.
        const QSignalBlocker b(TabControl1);
        while (TabControl1->count() > 0)
            TabControl1->removeTab(0);
        TabControl1->addTab(QStringLiteral("Todos"));
        for (const ortaga::ItemLista& menu : m_contexto.servico<Telas>().menus()) {
            // The label drops the first two characters of the menu's text, while the menu's code
            // goes into the tab data, where TabControl1Change() reads it.
            const int i = TabControl1->addTab(menu.texto.mid(2));
            TabControl1->setTabData(i, menu.codigo);
        }
        TabControl1->setCurrentIndex(0);
    }
    m_pai = -1;
    if (DBGridEh1->rowCount() > 0) {
        // Row 0 stands when no user has the code `usuarioInicial`, as with its default 0 in a list
        // without that code.
        int linha = 0;
        for (int r = 0; r < DBGridEh1->rowCount(); ++r)
            if (DBGridEh1->item(r, 0)->data(Qt::UserRole).toInt() == usuarioInicial)
                linha = r;
        DBGridEh1->setCurrentCell(linha, 0);
        // Called directly because setCurrentCell() emits nothing when the current cell stays the
        // same; the rights are loaded in either case.
        selecionarUsuario(linha);
    }
}

void TfrmPermissoes::selecionarUsuario(int linha) {
    QTableWidgetItem* item = DBGridEh1->item(linha, 0);
    // A row without an item, such as -1 when no cell is current, gives user 0.
    m_usuario = item ? item->data(Qt::UserRole).toInt() : 0;
    carregaDireitos();
}

void TfrmPermissoes::TabControl1Change(int indice) {
    m_pai = indice <= 0 ? -1 : TabControl1->tabData(indice).toInt();
    carregaDireitos();
}

// Rebuilds the grid from the stored rights for the current user and filter. Column 0 carries the
// screen's code under Qt::UserRole, which both writing methods read back.
void TfrmPermissoes::carregaDireitos() {
    DBGridEh2->setRowCount(0);
    for (const Telas::Linha& l : m_contexto.servico<Telas>().direitosDoUsuario(m_usuario, m_pai)) {
        const int r = DBGridEh2->rowCount();
        DBGridEh2->insertRow(r);
        auto* nome = new QTableWidgetItem(l.nome);
        nome->setData(Qt::UserRole, l.tela);
        DBGridEh2->setItem(r, 0, nome);
        // Same order as columns 1 to 4, hence the i - 1 below: column 3 (Editar) takes valores[2].
        const bool valores[] = {l.visualizar, l.incluir, l.editar, l.excluir};
        for (int i = 1; i < 5; ++i) {
            auto* cel = new QTableWidgetItem;
            cel->setData(Qt::UserRole, valores[i - 1] ? QStringLiteral("S") : QStringLiteral("N"));
            cel->setCheckState(valores[i - 1] ? Qt::Checked : Qt::Unchecked);
            // Without Qt::ItemIsUserCheckable a click can't flip the box by itself; the mark
            // changes only through DBGridEh2CellClick(), after the permission check.
            cel->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            DBGridEh2->setItem(r, i, cel);
        }
    }
}

// Tells the user why a change is refused and returns false. The text for one's own rights comes
// from the caller as UTF-8, since the two callers word it differently.
bool TfrmPermissoes::podeAlterar(const char* mensagemProprio) {
    switch (Telas::podeAlterar(m_usuario, m_sessao)) {
    case Telas::Alteracao::SemDireito:
        Mensagens::informacao(QStringLiteral("Somente um supervisor pode alterar permissões!"));
        return false;
    case Telas::Alteracao::ProprioUsuario:
        Mensagens::informacao(QString::fromUtf8(mensagemProprio));
        return false;
    case Telas::Alteracao::Permitida:
        break;
    }
    return true;
}

namespace {

// Right of a column of the rights grid (1 to 4).
Telas::Direito direitoDaColuna(int coluna) {
    static const Telas::Direito direitos[] = {Telas::Direito::Visualizar, Telas::Direito::Incluir,
                                              Telas::Direito::Editar, Telas::Direito::Excluir};
    // No range check here: callers must have limited `coluna` to 1 to 4. Column 1 gives
    // direitos[0], Visualizar.
    return direitos[coluna - 1];
}

} // namespace

void TfrmPermissoes::DBGridEh2CellClick(int linha, int coluna) {
    if (coluna < 1 || coluna > 4 || linha < 0 || linha >= DBGridEh2->rowCount())
        return;
    if (!podeAlterar("Não é possível alterar as permissões do usuário conectado"))
        return;
    QTableWidgetItem* cel = DBGridEh2->item(linha, coluna);
    // Anything but "S" counts as not granted, so a click on "S" writes false and a click on "N"
    // writes true.
    const bool novo = cel->data(Qt::UserRole).toString() != QLatin1String("S");
    m_contexto.servico<Telas>().alterar(m_usuario, {DBGridEh2->item(linha, 0)->data(Qt::UserRole)},
                                        direitoDaColuna(coluna), novo);
    // The cell is repainted after the write has returned, and only this cell, so the grid keeps
    // its position and selection.
    cel->setData(Qt::UserRole, novo ? QStringLiteral("S") : QStringLiteral("N"));
    cel->setCheckState(novo ? Qt::Checked : Qt::Unchecked);
}

void TfrmPermissoes::marcarColuna(int coluna, bool marcado) {
    if (coluna < 1 || coluna > 4)
        return;
    if (!podeAlterar("Não é possível alterar as permissões do usuário logado"))
        return;
    QVariantList telas;
    for (int r = 0; r < DBGridEh2->rowCount(); ++r)
        telas << DBGridEh2->item(r, 0)->data(Qt::UserRole);
    m_contexto.servico<Telas>().alterar(m_usuario, telas, direitoDaColuna(coluna), marcado);
    // Many cells changed at once, so the grid is read again from the service instead of being
    // patched cell by cell.
    carregaDireitos();
}
