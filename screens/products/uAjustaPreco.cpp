/*
 * Lists products by brand, group and a search text, previews a new margin on them and applies it
 * after a confirmation. m_linhas holds the working rows and the grid is redrawn from it, with grid
 * row r always showing m_linhas[r]. A search replaces the rows and disables Apply, a preview
 * recalculates them and enables it, and applying hands those same rows to m_ajuste and searches
 * again. Editing a cell takes a separate path: it goes to m_ajuste at once, for that product
 * alone.
 */
#include "uAjustaPreco.h"

#include "Mensagens.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

using ortaga::Currency;
using ortaga::Mensagens;
using Linha = ortaga::catalogo::AjustePrecoMassa::Linha;

namespace {

// Indexed by grid column, so the order must match the column constants and the values built in
// preencherGrade. The first four are also the searchable columns.
const char* const kTitulos[] = {"Código",    "Referência",  "Cód. Barras",   "Descrição",
                                "Pr.Compra", "% Custo",     "Pr. Custo",     "Margem",
                                "Pr.Venda",  "Nova Margem", "Pr. Venda Novo"};
// Search field for each of the first four grid columns, in the same order as kTitulos.
const char* const kCamposBusca[] = {"CODIGO", "REFERENCIA", "CODBARRA", "DESCRICAO"};

QString percentual(ortaga::catalogo::Percentual v) {
    return v.toBrazilian(2);
}

} // namespace

TFrmAjustaPreco::TFrmAjustaPreco(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmDefault(contexto, parent), m_ajuste(contexto.conexao(), contexto.sessao()) {
    setObjectName(QStringLiteral("FrmAjustaPreco"));
    setWindowTitle(QStringLiteral("Ajusta Preço"));
    Habilitacoes(QStringLiteral("MNAjustaPreco"));

    cbMarca = new QComboBox(this);
    cbMarca->setObjectName(QStringLiteral("cbMarca"));
    cbMarca->addItems(m_ajuste.marcas());
    cbGrupo = new QComboBox(this);
    cbGrupo->setObjectName(QStringLiteral("cbGrupo"));
    cbGrupo->addItems(m_ajuste.grupos());
    grpLocalizar = new QGroupBox(this);
    edtLoc = new QLineEdit(grpLocalizar);
    edtLoc->setObjectName(QStringLiteral("edtLoc"));
    (new QHBoxLayout(grpLocalizar))->addWidget(edtLoc);
    DBGrid1 = new QTableWidget(0, NumColunas, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    for (int c = 0; c < NumColunas; ++c)
        DBGrid1->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromUtf8(kTitulos[c])));
    DBGrid1->verticalHeader()->hide();
    // Without the edit right no user action opens a cell editor, whatever the flags of the single
    // items say.
    if (!direitos.editar)
        DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    edtNovaMargem = new QLineEdit(QStringLiteral("0,00"), this);
    edtNovaMargem->setObjectName(QStringLiteral("edtNovaMargem"));
    btnBuscar = new QPushButton(QStringLiteral("Buscar [F6]"), this);
    btnVisualizar = new QPushButton(QStringLiteral("Visualizar [F7]"), this);
    btnAplicar = new QPushButton(QStringLiteral("Aplicar [F9]"), this);
    for (auto [b, nome] : {std::pair{btnBuscar, "btnBuscar"}, std::pair{btnVisualizar, "btnVisualizar"},
                           std::pair{btnAplicar, "btnAplicar"}}) {
        b->setObjectName(QLatin1String(nome));
        // In a dialog, an auto-default button can be pressed by Enter typed in a line edit, which
        // here could start a search, a preview or an apply.
        b->setAutoDefault(false);
    }
    lblAtencao = new QLabel(QStringLiteral("*Atenção - O custo somente é ajustado pelo % Custo"), this);

    auto* filtros = new QGridLayout;
    filtros->addWidget(new QLabel(QStringLiteral("Marca"), this), 0, 0);
    filtros->addWidget(cbMarca, 1, 0);
    filtros->addWidget(new QLabel(QStringLiteral("Grupo"), this), 0, 1);
    filtros->addWidget(cbGrupo, 1, 1);
    filtros->addWidget(grpLocalizar, 0, 2, 2, 1);
    filtros->addWidget(btnBuscar, 1, 3);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(lblAtencao, 1);
    rodape->addWidget(new QLabel(QStringLiteral("Nova Margem %"), this));
    rodape->addWidget(edtNovaMargem);
    rodape->addWidget(btnVisualizar);
    rodape->addWidget(btnAplicar);
    auto* l = new QVBoxLayout(this);
    l->addLayout(filtros);
    l->addWidget(DBGrid1, 1);
    l->addLayout(rodape);
    resize(1000, 600);

    connect(btnBuscar, &QPushButton::clicked, this, [this] { btnBuscarClick(); });
    connect(btnVisualizar, &QPushButton::clicked, this, [this] { btnVisualizarClick(); });
    connect(btnAplicar, &QPushButton::clicked, this, [this] { btnAplicarClick(); });
    // Each change of the text runs a new search, so a preview on screen is dropped as soon as the
    // user types here.
    connect(edtLoc, &QLineEdit::textChanged, this, [this] { btnBuscarClick(); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { tituloClick(c); });
    // cellChanged is also emitted when the code fills the grid; m_preenchendo lets celulaEditada
    // tell the two apart.
    connect(DBGrid1, &QTableWidget::cellChanged, this, [this](int r, int c) { celulaEditada(r, c); });
    tecla(Qt::Key_F6, [this] { btnBuscarClick(); });
    tecla(Qt::Key_F7, [this] { btnVisualizarClick(); });
    // The shortcut does not go through the button, so its enabled state has to be tested here to
    // keep F9 from applying rows without a preview.
    tecla(Qt::Key_F9, [this] {
        if (btnAplicar->isEnabled())
            btnAplicarClick();
    });
    // Selects the initial search column and loads the first list. It must stay last, because it
    // uses the grid headers, the search box and the buttons created above.
    tituloClick(ColDescricao);
}

void TFrmAjustaPreco::PosOnShow() {
    edtLoc->setFocus();
}

// Makes one of the first four columns the search column. A click on a later title keeps the
// current one, but still clears the text and lists again.
void TFrmAjustaPreco::tituloClick(int coluna) {
    if (coluna < 4) {
        m_colunaBusca = coluna;
        for (int c = 0; c < 4; ++c) {
            QTableWidgetItem* h = DBGrid1->horizontalHeaderItem(c);
            QFont f = h->font();
            f.setBold(c == coluna);
            h->setFont(f);
            // Built from kTitulos and not from the present header text, so the marker never piles
            // up: choosing column 1 gives ">>Referência", and leaving it restores "Referência".
            h->setText((c == coluna ? QStringLiteral(">>") : QString()) + QString::fromUtf8(kTitulos[c]));
        }
        grpLocalizar->setTitle(QStringLiteral("F6 | Localizar <<") + QString::fromUtf8(kTitulos[coluna]) +
                               QStringLiteral(">>"));
        grpLocalizar->setMinimumWidth(DBGrid1->columnWidth(coluna) + 50);
    }
    // Clearing the text would trigger a search through textChanged. With the signal blocked, the
    // call below is the only one, and it also runs when the field was already empty.
    const QSignalBlocker b(edtLoc);
    edtLoc->clear();
    btnBuscarClick();
}

void TFrmAjustaPreco::btnBuscarClick() {
    m_linhas = m_ajuste.listar({cbMarca->currentText(), cbGrupo->currentText(),
                                QLatin1String(kCamposBusca[m_colunaBusca]), edtLoc->text()});
    preencherGrade();
    btnVisualizar->setEnabled(!m_linhas.isEmpty());
    // The new rows have not been through a preview yet, so there is nothing to apply.
    btnAplicar->setEnabled(false);
}

void TFrmAjustaPreco::preencherGrade() {
    // Every setItem below emits cellChanged; without this flag, filling the grid would be taken
    // for user edits and written back.
    m_preenchendo = true;
    DBGrid1->setRowCount(static_cast<int>(m_linhas.size()));
    for (int r = 0; r < m_linhas.size(); ++r) {
        const Linha& l = m_linhas[r];
        // Must follow the column order. The names differ from the titles: "Pr.Compra" shows
        // prCusto, while "Pr. Custo" shows prCusto2.
        const QString valores[] = {QString::number(l.codigo),
                                   l.referencia,
                                   l.codbarra,
                                   l.descricao,
                                   l.prCusto.toBrazilian(2),
                                   l.percCusto.toBrazilian(2),
                                   l.prCusto2.toBrazilian(2),
                                   percentual(l.margem),
                                   l.prVenda.toBrazilian(2),
                                   percentual(l.margemNova),
                                   l.prVendaNovo.toBrazilian(2)};
        for (int c = 0; c < NumColunas; ++c) {
            auto* item = new QTableWidgetItem(valores[c]);
            // These are the four columns celulaEditada can map to a field; making another one
            // editable needs a case there too.
            const bool editavel = c == ColPrCompra || c == ColPercCusto || c == ColMargem || c == ColPrVenda;
            if (!editavel)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (c >= ColPrCompra)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBGrid1->setItem(r, c, item);
        }
    }
    m_preenchendo = false;
}

void TFrmAjustaPreco::btnVisualizarClick() {
    ortaga::catalogo::Percentual margem;
    try {
        margem = ortaga::catalogo::AjustePrecoMassa::lerMargem(edtNovaMargem->text());
    } catch (const ortaga::ErroCampo& e) {
        // An unusable margin leaves the rows and the Apply button as they were; the type carried
        // by the exception picks the kind of message.
        edtNovaMargem->setFocus();
        if (e.tipo() == Mensagens::Tipo::Erro)
            Mensagens::erro(e.mensagem());
        else
            Mensagens::informacao(e.mensagem());
        return;
    }
    ortaga::catalogo::AjustePrecoMassa::calcular(m_linhas, margem);
    preencherGrade();
    btnAplicar->setEnabled(true);
}

void TFrmAjustaPreco::btnAplicarClick() {
    if (!Mensagens::confirmacao(QStringLiteral("Deseja aplicar a nova margem?")))
        return;
    try {
        // The rows go out as last calculated. A margin typed after the preview has no effect until
        // the preview is run again.
        m_ajuste.aplicar(m_linhas);
    } catch (const ortaga::Erro& e) {
        Mensagens::erro(e.mensagem());
    }
    // Runs after success and failure alike, so the grid is listed anew and Apply stays disabled
    // until the next preview.
    btnBuscarClick();
}

void TFrmAjustaPreco::celulaEditada(int linha, int coluna) {
    if (m_preenchendo || linha < 0 || linha >= m_linhas.size())
        return;
    using C = ortaga::catalogo::AjustePrecoMassa::Coluna;
    // Any column other than the first three tested becomes PrVenda, which holds only because
    // preencherGrade leaves just four columns editable.
    const C campo = coluna == ColPrCompra    ? C::PrCompra
                    : coluna == ColPercCusto ? C::PercCusto
                    : coluna == ColMargem    ? C::Margem
                                             : C::PrVenda;
    try {
        // Only the typed value is written, against the row as it is now; the grid shows that row.
        const Linha antes = m_linhas[linha];
        QList<Linha> agora{m_ajuste.alterar(antes.codigo, campo, DBGrid1->item(linha, coluna)->text())};
        // calcular takes a list, hence the list of one. A row without margemPropria is
        // recalculated with the margemNova it already had, so one showing 35,00 is given 35,00
        // again; a row with margemPropria gets a default Percentual.
        ortaga::catalogo::AjustePrecoMassa::calcular(
            agora, antes.margemPropria ? ortaga::catalogo::Percentual() : antes.margemNova);
        // Reached only if both calls succeeded, so after an error m_linhas still has the old row.
        m_linhas[linha] = agora.first();
    } catch (const ortaga::Erro& e) {
        Mensagens::erro(e.mensagem());
    }
    // Also needed after an error: redrawing from m_linhas replaces the rejected text with the
    // previous value.
    preencherGrade();
}
