// The product form's satellites: variants ("Grade"), serial numbers ("Serial") and the composition
// ("Composição"/"Itens"). Rows are kept in the form and stored by the product's save, with its checks.
#include "uCadProduto.h"

#include "GravaLog.h"
#include "Mensagens.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

using ortaga::Currency;
using ortaga::Mensagens;
using namespace ortaga::catalogo;

namespace {

// Returns an empty, single-selection table that `pai` owns, so no caller has to delete it. The
// number of columns follows from `titulos`, and the rows come later, when the form fills the table
// from `m_satelites`.
QTableWidget* grade(QWidget* pai, const char* nome, const QStringList& titulos) {
    auto* g = new QTableWidget(0, static_cast<int>(titulos.size()), pai);
    g->setObjectName(QLatin1String(nome));
    g->setHorizontalHeaderLabels(titulos);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// Auto-default is switched off because Qt would otherwise let Enter, pressed in a field of a
// dialog, click one of these buttons.
QPushButton* comando(QWidget* pai, const char* nome, const char* texto) {
    auto* b = new QPushButton(QString::fromUtf8(texto), pai);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    return b;
}

QLineEdit* campo(QWidget* pai, const char* nome, bool somenteLeitura = false) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setReadOnly(somenteLeitura);
    return e;
}

// Table items are editable by default, so a read-only cell has just that one flag taken off and
// can still be selected. The caller hands the item to a table, which then owns it.
QTableWidgetItem* celula(const QString& texto, bool editavel) {
    auto* i = new QTableWidgetItem(texto);
    if (!editavel)
        i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    return i;
}

// A number typed with a decimal comma (or point); nullopt when it is none.
template <typename N> std::optional<N> numero(const QString& texto) {
    // Spaces around the number are dropped first. Callers use the empty result to keep the value
    // they already had.
    return N::parse(texto.trimmed());
}

// 2 equals its truncation and is shown without decimals, while 1.5 differs from 1 and gets three.
QString texto(Quantidade q) {
    // Whole quantities without decimals, others with the three the stock columns keep.
    return q == q.truncated(0) ? q.toBrazilian(0) : q.toBrazilian(3);
}

} // namespace

// Creates the widgets of the three tabs without connecting anything. It has to run before
// ligarSatelites and the mostrar methods, which use these pointers as they are.
void TFrmCadProduto::montarSatelites() {
    // Grade
    grdGrade = grade(tsGrade, "grdGrade",
                     {QStringLiteral("Descrição"), QStringLiteral("Quantidade"), QStringLiteral("Preço")});
    btnAdicionarGrade = comando(tsGrade, "btnAdicionarGrade", "Adicionar");
    btnExcluirGrade = comando(tsGrade, "btnExcluirGrade", "Excluir");
    lblTotalGrade = new QLabel(tsGrade);
    lblTotalGrade->setObjectName(QStringLiteral("lblTotalGrade"));
    auto* vg = new QVBoxLayout(tsGrade);
    vg->addWidget(grdGrade, 1);
    auto* hg = new QHBoxLayout;
    hg->addWidget(btnAdicionarGrade);
    hg->addWidget(btnExcluirGrade);
    hg->addStretch(1);
    hg->addWidget(new QLabel(QStringLiteral("Quantidade:"), tsGrade));
    hg->addWidget(lblTotalGrade);
    vg->addLayout(hg);
    // Serial
    grdSerial =
        grade(tsSerial, "grdSerial",
              {QStringLiteral("Número de Série"), QStringLiteral("Doc.Saída"), QStringLiteral("Baixa")});
    btnAdicionarSerial = comando(tsSerial, "btnAdicionarSerial", "Adicionar");
    btnExcluirSerial = comando(tsSerial, "btnExcluirSerial", "Excluir");
    auto* vs = new QVBoxLayout(tsSerial);
    vs->addWidget(grdSerial, 1);
    auto* hs = new QHBoxLayout;
    hs->addWidget(btnAdicionarSerial);
    hs->addWidget(btnExcluirSerial);
    hs->addStretch(1);
    vs->addLayout(hs);
    // Composição
    grdComposicao = grade(tsComposicao, "grdComposicao",
                          {QStringLiteral("Código"), QStringLiteral("Referência"),
                           QStringLiteral("Descrição"), QStringLiteral("Unidade"), QStringLiteral("Qtd"),
                           QStringLiteral("Custo"), QStringLiteral("Total Item")});
    // This grid is never typed into. Its rows change through the fields of `pnlItem`, so that each
    // one passes the checks of btnSalvarItemClick.
    grdComposicao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    btnAdicionarItem = comando(tsComposicao, "btnAdicionarItem", "Adicionar");
    btnEditarItem = comando(tsComposicao, "btnEditarItem", "Editar");
    btnExcluirItem = comando(tsComposicao, "btnExcluirItem", "Excluir");
    btnSalvarItem = comando(tsComposicao, "btnSalvarItem", "Salvar");
    btnCancelarItem = comando(tsComposicao, "btnCancelarItem", "Cancelar");
    // The editor fields share one parent so that modoItem can switch them all on or off through
    // it.
    pnlItem = new QWidget(tsComposicao);
    pnlItem->setObjectName(QStringLiteral("pnlItem"));
    edtItemCodigo = campo(pnlItem, "edtItemCodigo");
    cbItem = new QComboBox(pnlItem);
    cbItem->setObjectName(QStringLiteral("cbItem"));
    edtItemQtd = campo(pnlItem, "edtItemQtd");
    edtItemCusto = campo(pnlItem, "edtItemCusto");
    // Total and unit are read-only: the total is computed from quantity and cost, and the unit
    // comes from the chosen component.
    edtItemTotal = campo(pnlItem, "edtItemTotal", true);
    edtItemUnidade = campo(pnlItem, "edtItemUnidade", true);
    auto* fi = new QFormLayout(pnlItem);
    fi->addRow(QStringLiteral("Código"), edtItemCodigo);
    fi->addRow(QStringLiteral("Descrição"), cbItem);
    fi->addRow(QStringLiteral("Qtd"), edtItemQtd);
    fi->addRow(QStringLiteral("Custo"), edtItemCusto);
    fi->addRow(QStringLiteral("Total Item"), edtItemTotal);
    fi->addRow(QStringLiteral("Unidade"), edtItemUnidade);
    lblTotalComposicao = new QLabel(tsComposicao);
    lblTotalComposicao->setObjectName(QStringLiteral("lblTotalComposicao"));
    auto* vc = new QVBoxLayout(tsComposicao);
    auto* hc = new QHBoxLayout;
    for (QPushButton* b : {btnAdicionarItem, btnEditarItem, btnExcluirItem, btnSalvarItem, btnCancelarItem})
        hc->addWidget(b);
    hc->addStretch(1);
    vc->addLayout(hc);
    vc->addWidget(grdComposicao, 1);
    vc->addWidget(pnlItem);
    vc->addWidget(lblTotalComposicao, 0, Qt::AlignRight);
    // Starts with the editor closed and empty. This touches the buttons, the panel and its fields,
    // so it must follow their creation.
    modoItem(false);
}

void TFrmCadProduto::ligarSatelites() {
    // Variants: a row typed is kept as typed; its total shows at once.
    connect(btnAdicionarGrade, &QPushButton::clicked, this, [this] {
        if (!m_editando)
            return;
        // The row goes into `m_satelites` first and the grid is rebuilt from it. The new row is
        // therefore the last one, and its first cell is opened for typing.
        m_satelites.grade.append(LinhaGrade{});
        m_satelites.grade.last().alterada = true;
        mostrarSatelites();
        grdGrade->setCurrentCell(grdGrade->rowCount() - 1, 0);
        grdGrade->editItem(grdGrade->item(grdGrade->rowCount() - 1, 0));
    });
    connect(btnExcluirGrade, &QPushButton::clicked, this, [this] {
        if (m_editando && grdGrade->currentRow() >= 0) {
            // Grid row and list index are the same number, because mostrarSatelites fills the grid
            // in list order.
            m_satelites.removerGrade(grdGrade->currentRow());
            mostrarSatelites();
        }
    });
    connect(grdGrade, &QTableWidget::cellChanged, this, [this](int linha, int coluna) {
        // Filling the grid from code also raises cellChanged. Without the flag, each redraw would
        // be taken for typing and mark every row as changed.
        if (m_mostrandoSatelites || linha >= m_satelites.grade.size())
            return;
        LinhaGrade& g = m_satelites.grade[linha];
        const QString t = grdGrade->item(linha, coluna)->text();
        // The description is cut to 20 characters. Text that is no number leaves the stored value
        // as it was: with a quantity of 5, typing "abc" keeps 5 in the list. Prices are rounded to
        // two decimals.
        if (coluna == 0)
            g.descricao = t.trimmed().left(20);
        else if (coluna == 1)
            g.qtd = numero<Quantidade>(t).value_or(g.qtd);
        else
            g.preco = numero<Currency>(t).value_or(g.preco).rounded(2);
        g.alterada = true;
        // The grid is not rebuilt here: the item that changed is still in use.
        lblTotalGrade->setText(texto(m_satelites.totalGrade()));
    });
    // Serial numbers, stored in upper case.
    connect(btnAdicionarSerial, &QPushButton::clicked, this, [this] {
        if (!m_editando)
            return;
        m_satelites.seriais.append(LinhaSerial{});
        m_satelites.seriais.last().alterada = true;
        mostrarSatelites();
        grdSerial->setCurrentCell(grdSerial->rowCount() - 1, 0);
        grdSerial->editItem(grdSerial->item(grdSerial->rowCount() - 1, 0));
    });
    connect(btnExcluirSerial, &QPushButton::clicked, this, [this] {
        if (m_editando && grdSerial->currentRow() >= 0) {
            m_satelites.removerSerial(grdSerial->currentRow());
            mostrarSatelites();
        }
    });
    connect(grdSerial, &QTableWidget::cellChanged, this, [this](int linha, int coluna) {
        // Only the serial number is taken from the grid; the other two columns are display only.
        if (m_mostrandoSatelites || coluna != 0 || linha >= m_satelites.seriais.size())
            return;
        LinhaSerial& n = m_satelites.seriais[linha];
        // The cut to 200 comes after the upper-casing because that can lengthen a text ("ß"
        // becomes "SS"), so the limit holds for what is stored.
        n.numeroSerie = grdSerial->item(linha, 0)->text().trimmed().toUpper().left(200);
        n.alterada = true;
        // Writing the normalized text back raises cellChanged again; the flag makes that nested
        // call return at once.
        m_mostrandoSatelites = true;
        grdSerial->item(linha, 0)->setText(n.numeroSerie);
        m_mostrandoSatelites = false;
    });
    // Composition editor.
    connect(btnAdicionarItem, &QPushButton::clicked, this, [this] { btnAdicionarItemClick(); });
    connect(btnEditarItem, &QPushButton::clicked, this, [this] { btnEditarItemClick(); });
    connect(btnExcluirItem, &QPushButton::clicked, this, [this] { btnExcluirItemClick(); });
    connect(btnSalvarItem, &QPushButton::clicked, this, [this] { btnSalvarItemClick(); });
    connect(btnCancelarItem, &QPushButton::clicked, this, [this] { btnCancelarItemClick(); });
    // `activated` is raised by the user's choice only, so the setCurrentIndex calls in this form
    // do not come back here. The index fits `m_componentes` because the combo is filled in that
    // order.
    connect(cbItem, &QComboBox::activated, this, [this](int i) {
        if (i >= 0 && i < m_componentes.size())
            escolherComponente(m_componentes[i].codigo);
    });
    // This signal comes on Enter and also when the field loses focus. Comparing with the current
    // component matters because escolherComponente resets the quantity to 1: passing through the
    // field of a component with quantity 3 must leave the 3 alone.
    connect(edtItemCodigo, &QLineEdit::editingFinished, this, [this] {
        bool ok = false;
        const int codigo = edtItemCodigo->text().trimmed().toInt(&ok);
        if (ok && codigo != m_item.idProduto)
            escolherComponente(codigo);
    });
    // `textEdited` is not raised by setText, so filling the fields from code does not recompute
    // the total.
    for (QLineEdit* e : {edtItemQtd, edtItemCusto})
        connect(e, &QLineEdit::textEdited, this, [this] { atualizarTotalItem(); });
    // Esc inside the composition grid does not ask to leave the window.
    teclaEm(Qt::Key_Escape, grdComposicao, [] {});
}

// Redraws all three grids from `m_satelites`, which holds the data; the grids are just its view.
// Every setItem deletes the item it replaces, so no pointer to a cell may be kept across this
// call.
void TFrmCadProduto::mostrarSatelites() {
    m_mostrandoSatelites = true;
    grdGrade->setRowCount(static_cast<int>(m_satelites.grade.size()));
    for (int i = 0; i < m_satelites.grade.size(); ++i) {
        const LinhaGrade& g = m_satelites.grade[i];
        grdGrade->setItem(i, 0, celula(g.descricao, m_editando));
        grdGrade->setItem(i, 1, celula(texto(g.qtd), m_editando));
        grdGrade->setItem(i, 2, celula(g.preco.toBrazilian(2), m_editando));
    }
    lblTotalGrade->setText(texto(m_satelites.totalGrade()));
    grdSerial->setRowCount(static_cast<int>(m_satelites.seriais.size()));
    for (int i = 0; i < m_satelites.seriais.size(); ++i) {
        const LinhaSerial& n = m_satelites.seriais[i];
        grdSerial->setItem(i, 0, celula(n.numeroSerie, m_editando));
        grdSerial->setItem(i, 1, celula(n.docSaida, false));
        // An invalid date turns into an empty text, so a serial number without one shows a blank
        // cell.
        grdSerial->setItem(i, 2, celula(n.dataBaixa.toString(QStringLiteral("dd/MM/yyyy")), false));
    }
    // The flag can fall before the composition is drawn, since no cellChanged handler is connected
    // to that grid here.
    m_mostrandoSatelites = false;
    mostrarComposicao();
}

// Redraws the composition and its total, and keeps the current row when that row still exists.
// After the last of three rows is removed, index 2 is out of range and is not set again.
void TFrmCadProduto::mostrarComposicao() {
    const int atual = grdComposicao->currentRow();
    grdComposicao->setRowCount(static_cast<int>(m_satelites.composicao.size()));
    for (int i = 0; i < m_satelites.composicao.size(); ++i) {
        const LinhaComposicao& c = m_satelites.composicao[i];
        // The order must match the column titles given in montarSatelites.
        const QStringList valores = {
            QString::number(c.idProduto), c.referencia,           c.descricao,           c.unidade,
            texto(c.quantidade),          c.preco.toBrazilian(2), c.total.toBrazilian(2)};
        for (int j = 0; j < valores.size(); ++j)
            grdComposicao->setItem(i, j, celula(valores[j], false));
    }
    if (atual >= 0 && atual < grdComposicao->rowCount())
        grdComposicao->setCurrentCell(atual, 0);
    lblTotalComposicao->setText(QStringLiteral("Total: ") + m_satelites.totalComposicao().toBrazilian(2));
}

// Opens or closes the component editor. Opening leaves `m_itemEditado` alone, so the caller has to
// set it afterwards; closing resets it and throws away the item being worked on. The grid's own
// buttons work only while the editor is closed and the product itself is being edited.
void TFrmCadProduto::modoItem(bool editando) {
    if (!editando)
        m_itemEditado = SemItem;
    pnlItem->setEnabled(editando);
    btnSalvarItem->setEnabled(editando);
    btnCancelarItem->setEnabled(editando);
    for (QPushButton* b : {btnAdicionarItem, btnEditarItem, btnExcluirItem})
        b->setEnabled(!editando && m_editando);
    if (!editando) {
        // The item and the fields are emptied together, so the next component does not start with
        // values of the last one.
        m_item = {};
        for (QLineEdit* e : {edtItemCodigo, edtItemQtd, edtItemCusto, edtItemTotal, edtItemUnidade})
            e->clear();
        cbItem->setCurrentIndex(-1);
    }
}

void TFrmCadProduto::btnAdicionarItemClick() {
    if (!m_editando || editandoItem())
        return;
    // The offered components are read again each time the editor opens, for the product now in the
    // form.
    m_componentes = m_cadastro->componentesDisponiveis(m_produto.codigo());
    {
        // Clearing and filling the combo moves its current index; the blocker holds those signals
        // back until the block ends.
        const QSignalBlocker bloqueio(cbItem);
        cbItem->clear();
        // The code is stored as item data, which is what the findData calls look up.
        for (const Componente& c : std::as_const(m_componentes))
            cbItem->addItem(c.descricao, c.codigo);
    }
    // Closing first empties item and fields and takes the combo off the entry that filling it
    // selected. Then the editor opens.
    modoItem(false);
    modoItem(true);
    // -1 stands for a row not yet in the list, while 0 and above is the index of the row being
    // edited. It is set last because modoItem(false) resets it.
    m_itemEditado = -1;
    cbItem->setFocus();
}

void TFrmCadProduto::btnEditarItemClick() {
    const int linha = grdComposicao->currentRow();
    if (!m_editando || editandoItem() || linha < 0 || linha >= m_satelites.composicao.size())
        return;
    // Editing opens the editor just as adding does, then puts the row number in place of the -1
    // and loads a copy of the row. The list itself stays unchanged until btnSalvarItemClick.
    btnAdicionarItemClick();
    m_itemEditado = linha;
    m_item = m_satelites.composicao[linha];
    edtItemCodigo->setText(QString::number(m_item.idProduto));
    cbItem->setCurrentIndex(cbItem->findData(m_item.idProduto));
    edtItemUnidade->setText(m_item.unidade);
    edtItemQtd->setText(texto(m_item.quantidade));
    edtItemCusto->setText(m_item.preco.toBrazilian(2));
    edtItemTotal->setText(m_item.total.toBrazilian(2));
}

// Makes `codigo` the component of the open editor, whether it was picked in the combo or typed. A
// component already in the composition closes the editor and drops what was entered.
void TFrmCadProduto::escolherComponente(int codigo) {
    if (!editandoItem())
        return;
    if (m_satelites.indiceComponente(codigo, m_itemEditado) >= 0) {
        Mensagens::informacao(QStringLiteral("O produto selecionado já faz parte da composição"));
        modoItem(false);
        return;
    }
    // The fields are reset before the search, so a code that is not offered keeps nothing of the
    // previous component. It stays with quantity 1, no cost and an empty unit.
    m_item.idProduto = codigo;
    m_item.quantidade = Quantidade::fromInt(1);
    m_item.preco = {};
    m_item.referencia.clear();
    m_item.descricao.clear();
    m_item.unidade.clear();
    m_item.fracionado = false;
    for (const Componente& c : std::as_const(m_componentes))
        if (c.codigo == codigo) {
            m_item.preco = c.custo;
            m_item.referencia = c.referencia;
            m_item.descricao = c.descricao;
            m_item.unidade = c.unidade;
            m_item.fracionado = c.fracionado;
        }
    edtItemCodigo->setText(QString::number(codigo));
    cbItem->setCurrentIndex(cbItem->findData(codigo));
    edtItemUnidade->setText(m_item.unidade);
    edtItemQtd->setText(texto(m_item.quantidade));
    edtItemCusto->setText(m_item.preco.toBrazilian(2));
    // Comes after the fields are filled, because the total is computed from their text.
    atualizarTotalItem();
}

// Brings `m_item` in line with the fields. Text that is no number, such as a field emptied halfway
// through typing, leaves the last valid value in force. The cost is rounded before the total is
// taken, so the total rests on the rounded cost.
void TFrmCadProduto::atualizarTotalItem() {
    if (!editandoItem())
        return;
    if (const auto q = numero<Quantidade>(edtItemQtd->text()))
        m_item.quantidade = *q;
    if (const auto p = numero<Currency>(edtItemCusto->text()))
        m_item.preco = p->rounded(2);
    m_item.total = totalItem(m_item.quantidade, m_item.preco);
    edtItemTotal->setText(m_item.total.toBrazilian(2));
}

void TFrmCadProduto::btnSalvarItemClick() {
    if (!editandoItem())
        return;
    // Takes over the field texts once more, so the checks below see what is on screen.
    atualizarTotalItem();
    // A component only in the list of offered ones (a code typed that is none counts as none chosen).
    if (cbItem->findData(m_item.idProduto) < 0)
        m_item.idProduto = 0;
    // On a failure the editor stays open with its contents, and the focus goes to the field to
    // correct. A failure in neither quantity nor cost leads to the component combo.
    if (const auto falha = verificarComponente(m_item)) {
        if (falha->tipo == FalhaComponente::Tipo::Atencao)
            Mensagens::atencao(falha->mensagem);
        else
            Mensagens::erro(falha->mensagem);
        if (falha->campo == QLatin1String("QUANTIDADE"))
            edtItemQtd->setFocus();
        else if (falha->campo == QLatin1String("PRECO"))
            edtItemCusto->setFocus();
        else
            cbItem->setFocus();
        return;
    }
    // If row 2 held component 12 and now holds 15, then 12 is added to `composicaoRemovida` and
    // the row becomes 15. With the same component the row is simply replaced.
    if (m_itemEditado >= 0) {
        // Another component chosen for the row: the one it held is taken out.
        if (m_satelites.composicao[m_itemEditado].idProduto != m_item.idProduto)
            m_satelites.composicaoRemovida << m_satelites.composicao[m_itemEditado].idProduto;
        m_satelites.composicao[m_itemEditado] = m_item;
    } else {
        m_satelites.composicao << m_item;
    }
    // Must follow the storing above, since closing the editor empties `m_item` and forgets the
    // row.
    modoItem(false);
    mostrarComposicao();
    recalcularKit();
}

// Nothing has to be undone: the edits were made in `m_item`, not in the list.
void TFrmCadProduto::btnCancelarItemClick() {
    modoItem(false);
}

void TFrmCadProduto::btnExcluirItemClick() {
    const int linha = grdComposicao->currentRow();
    if (!m_editando || editandoItem() || linha < 0 || linha >= m_satelites.composicao.size())
        return;
    if (!Mensagens::confirmacao(QStringLiteral("Deseja excluir o item da composição?")))
        return;
    // Removal, redraw and cost follow in this order, because the last two read the list as it is
    // after the removal.
    m_satelites.removerComponente(linha);
    mostrarComposicao();
    recalcularKit();
}

// Has to be called after each change to the composition, as the product's cost takes the total
// from the list at that moment.
void TFrmCadProduto::recalcularKit() {
    aplicar([this](Produto& p) { aplicarCustoComposicao(p, m_satelites.totalComposicao()); });
}

// Returns false only when verificarGrade reports an error, which is logged and shown here. Product
// and variant total are both read again from `m_cadastro`, so rows typed in the form and not yet
// stored do not count.
bool TFrmCadProduto::gradeConfere() {
    if (m_novo)
        return true; // nothing of it is stored
    const auto guardado = m_cadastro->ler(m_produto.codigo());
    // With no stored product there is nothing to compare, which counts as agreement.
    if (!guardado)
        return true;
    const QString erro = verificarGrade(m_cadastro->bloqueiaEstoqueNegativo(), *guardado,
                                        m_cadastro->satelites(guardado->codigo()).totalGrade());
    if (erro.isEmpty())
        return true;
    GravaLog(erro);
    Mensagens::erro(erro);
    return false;
}
