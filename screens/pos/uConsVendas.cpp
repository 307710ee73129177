/*
 * Lists the sales of a period with the items of the selected one, and lets the user leave with a
 * choice to change or cancel that sale. Filtering reads both dates, loads m_vendas and refills the
 * sales grid; moving to another row loads m_itens and repaints. The current row is the single
 * source for codigo(), tela() and the final choice. No sale is altered here: the choice is
 * recorded and the window accepts.
 */
#include "uConsVendas.h"

#include "EstadosVenda.h"
#include "Formatos.h"
#include "LivroCaixa.h"
#include "Mensagens.h"
#include "ResumoCaixa.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace ortaga;

namespace {

// Row colours as the sales grid draws them.
const QColor Alternada(231, 235, 241);
const QColor Branca(255, 255, 255);
const QColor Cancelada(255, 0, 0);
const QColor Selecionada(192, 192, 192);

// Cells cannot be edited and one whole row is selected at a time, so the current row stands for
// one record.
QTableWidget* grade(QWidget* pai, const char* nome, const QStringList& titulos) {
    auto* g = new QTableWidget(0, static_cast<int>(titulos.size()), pai);
    g->setObjectName(QLatin1String(nome));
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    return g;
}

// A cell of the grid: text, or money with two decimals aligned to the right.
struct Celula {
    QString texto;
    bool dinheiro = false;
    // Both constructors are implicit, which lets a row be written as a plain list mixing text and
    // amounts; the Currency one also marks the cell for right alignment.
    Celula(const QString& t) : texto(t) {}
    Celula(Currency valor) : texto(valor.toBrazilian(2)), dinheiro(true) {}
};

// Fills the grid from the rows, one cell per column.
template <class Linha>
void preencher(QTableWidget* g, const QList<Linha>& linhas, QList<Celula> (*celulas)(const Linha&)) {
    // The rows must exist before setItem can place anything in them. Resizing can move the current
    // cell, which is why callers block the grid's signals around this call. The grid deletes an
    // item when another replaces it.
    g->setRowCount(static_cast<int>(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        const QList<Celula> linha = celulas(linhas[i]);
        for (int c = 0; c < linha.size(); ++c) {
            auto* item = new QTableWidgetItem(linha[c].texto);
            if (linha[c].dinheiro)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            g->setItem(i, c, item);
        }
    }
}

// The cells must follow the order of the titles given to grdVendas, where the last one, tela,
// falls under "Tipo". A new column has to be added in both places.
QList<Celula> celulasVenda(const pos::VendaConsulta& v) {
    return {QString::number(v.codigo),
            v.cliente,
            formatarDataHora(v.momento),
            v.acrescimo,
            v.desconto,
            v.total,
            v.tela};
}

QList<Celula> celulasItem(const pos::ItemConsulta& i) {
    return {QString::number(i.item), i.descricao, i.preco, i.quantidade, i.valorItem, i.desconto, i.total};
}

// Alternating rows, the current one in bold on grey; `cancelada` rows in bold white on red.
void colorir(QTableWidget* g, const std::function<bool(int)>& cancelada) {
    for (int i = 0; i < g->rowCount(); ++i) {
        const bool atual = i == g->currentRow();
        // An empty function marks no row as cancelled, which is how the items grid is coloured.
        const bool vermelha = cancelada && cancelada(i);
        QColor fundo = i % 2 == 0 ? Alternada : Branca;
        QColor letra = Qt::black;
        if (vermelha) {
            fundo = Cancelada;
            letra = Branca;
        }
        // Tested last, so the current row wins: a cancelled sale shows white on red until it is
        // selected, then black on grey, and is bold in both cases.
        if (atual) {
            fundo = Selecionada;
            letra = Qt::black;
        }
        for (int c = 0; c < g->columnCount(); ++c) {
            QTableWidgetItem* item = g->item(i, c);
            if (!item)
                continue;
            item->setBackground(fundo);
            item->setForeground(letra);
            QFont f = item->font();
            f.setBold(atual || vermelha);
            item->setFont(f);
        }
    }
}

} // namespace

TfrmConsVendas::TfrmConsVendas(ortaga::Contexto& contexto, pos::ResumosCaixa& resumos, QWidget* parent)
    : TfrmDefault(contexto, parent), m_resumos(resumos) {
    setObjectName(QStringLiteral("frmConsVendas"));
    setWindowTitle(QStringLiteral("Consultar Vendas"));
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    edtInicio = new QLineEdit(hoje, this);
    edtInicio->setObjectName(QStringLiteral("edtInicio"));
    edtFim = new QLineEdit(hoje, this);
    edtFim->setObjectName(QStringLiteral("edtFim"));
    // The mask fixes where digits and slashes go, not that the date exists: day 31 of month 02 can
    // be typed and is left to lerPeriodo.
    for (QLineEdit* e : {edtInicio, edtFim})
        e->setInputMask(QStringLiteral("99/99/9999"));
    btnFiltrar = new QPushButton(QStringLiteral("Filtrar Período"), this);
    grdVendas = grade(this, "grdVendas",
                      {QStringLiteral("Código"), QStringLiteral("Nome do Cliente"),
                       QStringLiteral("Data Saída"), QStringLiteral("Acréscimo"), QStringLiteral("Desconto"),
                       QStringLiteral("Valor Total"), QStringLiteral("Tipo")});
    grdVendas->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grdItens = grade(this, "grdItens",
                     {QStringLiteral("Item"), QStringLiteral("Descrição Produto"),
                      QStringLiteral("Valor Unitário"), QStringLiteral("Qtd."), QStringLiteral("Valor Item"),
                      QStringLiteral("Desconto"), QStringLiteral("Valor Total")});
    grdItens->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    lblRegistros = new QLabel(this);
    lblRegistros->setObjectName(QStringLiteral("lblRegistros"));
    btnAlterar = new QPushButton(QStringLiteral("F3 | Alterar"), this);
    btnCancelar = new QPushButton(QStringLiteral("F4 | Cancelar"), this);
    for (QPushButton* b : {btnFiltrar, btnAlterar, btnCancelar})
        b->setAutoDefault(false);

    auto* filtro = new QHBoxLayout;
    filtro->addWidget(new QLabel(QStringLiteral("F12  | Filtrar "), this));
    filtro->addWidget(edtInicio);
    filtro->addWidget(new QLabel(QStringLiteral("até"), this));
    filtro->addWidget(edtFim);
    filtro->addWidget(btnFiltrar);
    filtro->addStretch();
    auto* comandos = new QHBoxLayout;
    comandos->addWidget(btnAlterar);
    comandos->addWidget(btnCancelar);
    comandos->addStretch();
    comandos->addWidget(lblRegistros);
    auto* l = new QVBoxLayout(this);
    l->addLayout(filtro);
    l->addWidget(grdVendas, 2);
    l->addWidget(grdItens, 1);
    l->addLayout(comandos);
    resize(900, 600);

    connect(btnFiltrar, &QPushButton::clicked, this, &TfrmConsVendas::btnFiltrarClick);
    connect(btnAlterar, &QPushButton::clicked, this, [this] { escolher(Escolha::Alterar); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { escolher(Escolha::Cancelar); });
    // Fires when the user moves to another cell; mostrarVendas blocks it and makes the same two
    // calls itself.
    connect(grdVendas, &QTableWidget::currentCellChanged, this, [this] {
        mostrarItens();
        pintar();
    });
    connect(grdItens, &QTableWidget::currentCellChanged, this, [this] { colorir(grdItens, {}); });
    teclaBotao(Qt::Key_F3, btnAlterar);
    teclaBotao(Qt::Key_F4, btnCancelar);
    tecla(Qt::Key_F12, [this] { edtInicio->setFocus(); });

    // The first query, for today, runs inside the constructor, so it has to come after the widgets
    // it fills have been created.
    btnFiltrarClick();
}

// On a bad period the focus goes to the end field when the error points there, otherwise to the
// start, and the sales already listed remain.
void TfrmConsVendas::btnFiltrarClick() {
    financeiro::Periodo periodo;
    if (const auto erro =
            financeiro::lerPeriodo(edtInicio->text(), edtFim->text(), QDate::currentDate(), periodo)) {
        Mensagens::erro(erro->mensagem);
        (erro->focoNoFim ? edtFim : edtInicio)->setFocus();
        return;
    }
    m_vendas = m_resumos.vendas(periodo.inicio, periodo.fim);
    mostrarVendas();
}

// The flag is set before filtering because mostrarVendas reads it to keep the Alterar and Cancelar
// buttons disabled. The dates are written in the mask's format and read back through the normal
// filter, which replaces the list loaded by the constructor.
void TfrmConsVendas::somenteConsulta(const QDate& inicio, const QDate& fim) {
    m_somenteConsulta = true;
    edtInicio->setText(inicio.toString(QStringLiteral("dd/MM/yyyy")));
    edtFim->setText(fim.toString(QStringLiteral("dd/MM/yyyy")));
    edtInicio->setEnabled(false);
    edtFim->setEnabled(false);
    btnFiltrar->hide();
    btnFiltrarClick();
}

void TfrmConsVendas::mostrarVendas() {
    // Without the block, refilling and setCurrentCell could fire currentCellChanged and query the
    // items in passing. With it, they are read once, at the end, when the first row is already
    // current.
    const QSignalBlocker bloqueio(grdVendas);
    preencher(grdVendas, m_vendas, celulasVenda);
    if (!m_vendas.isEmpty())
        grdVendas->setCurrentCell(0, 0);
    lblRegistros->setText(m_vendas.isEmpty() ? QString()
                                             : QStringLiteral("%1 registros  ").arg(m_vendas.size()));
    btnAlterar->setEnabled(!m_somenteConsulta && !m_vendas.isEmpty());
    btnCancelar->setEnabled(!m_somenteConsulta && !m_vendas.isEmpty());
    mostrarItens();
    pintar();
}

void TfrmConsVendas::mostrarItens() {
    const int venda = codigo();
    // Without a selected sale no query is made and the items grid is emptied.
    m_itens = venda > 0 ? m_resumos.itensVenda(venda) : QList<pos::ItemConsulta>();
    const QSignalBlocker bloqueio(grdItens);
    preencher(grdItens, m_itens, celulasItem);
    colorir(grdItens, {});
}

void TfrmConsVendas::pintar() {
    colorir(grdVendas, [this](int linha) {
        return ortaga::pos::SituacaoVenda::daLetra(m_vendas.value(linha).situacao) ==
               ortaga::pos::SituacaoVenda::Valor::Cancelada;
    });
}

// The row number is used directly as an index into m_vendas, so the grid must not be sorted or
// reordered apart from the list. With no current row the index is -1 and value() returns a default
// record, whose code 0 the callers take as no sale.
pos::VendaConsulta TfrmConsVendas::vendaAtual() const {
    return m_vendas.value(grdVendas->currentRow());
}

int TfrmConsVendas::codigo() const {
    return vendaAtual().codigo;
}

QString TfrmConsVendas::tela() const {
    return vendaAtual().tela.trimmed();
}

// Repeats the conditions that already disable the buttons, then refuses a cancelled sale for
// either choice. m_escolha is set only after these checks, just before accept, and the grid keeps
// its current row for codigo() and tela().
void TfrmConsVendas::escolher(Escolha escolha) {
    const pos::VendaConsulta venda = vendaAtual();
    if (m_somenteConsulta || venda.codigo == 0)
        return;
    if (ortaga::pos::SituacaoVenda::daLetra(venda.situacao.trimmed()) ==
        ortaga::pos::SituacaoVenda::Valor::Cancelada) {
        Mensagens::informacao(QStringLiteral("Venda já está cancelada!"));
        return;
    }
    m_escolha = escolha;
    accept();
}
