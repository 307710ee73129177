/*
 * Searches the sales of a period and shows them twice, by item with the gross profit and by sale
 * with the net profit. AcBuscaExecute settles the supervisor and the dates, fills a filter,
 * replaces m_movimento with the service's answer and calls mostrar, which rebuilds both grids and
 * the four totals from that one result. A refused or failed search returns before the replacement,
 * so the former result stays on the screen.
 */
#include "uConsultaMovimentacao.h"

#include "Mensagens.h"
#include "uSupervisor.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace ortaga;

namespace {

// The combo entry that means no filter. The constructor adds it and AcBuscaExecute compares the
// chosen text with it, so both must use this constant.
const QString kTodas = QStringLiteral("TODAS");

// Starts with no rows; mostrar sets their number at each search. `nome` is read as Latin-1, so an
// object name must keep to those characters.
QTableWidget* gradeMovimentacao(QWidget* pai, const char* nome, const QStringList& titulos) {
    auto* g = new QTableWidget(0, titulos.size(), pai);
    g->setObjectName(QLatin1String(nome));
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->setVisible(false);
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The chosen row in silver and bold, its text black.
    g->setStyleSheet(
        QStringLiteral("QTableWidget::item:selected { background: rgb(192, 192, 192); color: black; "
                       "font-weight: bold; }"));
    return g;
}

// Rounds to the same number of places it prints. mostrar asks for four places for the card fee's
// discount and keeps the default two for the other amounts.
QString dinheiro(Currency v, int casas = 2) {
    return v.rounded(casas).toBrazilian(casas);
}

QString dataHora(const QDate& d, const QTime& h) {
    return d.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') + h.toString(QStringLiteral("HH:mm"));
}

// Fills row r, which setRowCount must have created already, or the items would not show. Odd rows
// are shaded and even ones white, so the first row, r = 0, is white.
void linha(QTableWidget* g, int r, const QStringList& valores, const QColor& texto) {
    const QColor fundo = r % 2 == 1 ? QColor(231, 236, 241) : QColor(255, 255, 255);
    for (int c = 0; c < valores.size(); ++c) {
        auto* i = new QTableWidgetItem(valores[c]);
        i->setBackground(fundo);
        i->setForeground(texto);
        if (c > 1)
            i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The grid owns the item from here on and deletes the one it replaces, so a new search
        // needs no clearing of the cells first.
        g->setItem(r, c, i);
    }
}

// With `lucro` the color follows the sign, red below zero and green from zero up; it is set at
// each call because a new search can turn a loss into a profit. Without it the label's style is
// left alone.
void total(QLabel* l, Currency v, bool lucro) {
    l->setText(v.rounded(2).toBrazilian(2));
    if (lucro)
        l->setStyleSheet(v < Currency() ? QStringLiteral("color: red; font-weight: bold")
                                        : QStringLiteral("color: rgb(0, 191, 0); font-weight: bold"));
}

} // namespace

TFrmConsultaMovimentacao::TFrmConsultaMovimentacao(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmDefault(contexto, parent), m_servico(contexto.conexao()) {
    setObjectName(QStringLiteral("FrmConsultaMovimentacao"));
    setWindowTitle(QStringLiteral("Consultar Movimentação"));
    resize(1200, 640);
    const QDate hoje = QDate::currentDate();
    DtInicio = new QDateEdit(hoje, this);
    DtInicio->setObjectName(QStringLiteral("DtInicio"));
    DtFim = new QDateEdit(hoje, this);
    DtFim->setObjectName(QStringLiteral("DtFim"));
    for (QDateEdit* d : {DtInicio, DtFim}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    CbFormaPagto = new QComboBox(this);
    CbFormaPagto->setObjectName(QStringLiteral("CbFormaPagto"));
    // Must stay at index 0, ahead of the methods read from the service: btnLimparClick goes back
    // to it by that position.
    CbFormaPagto->addItem(kTodas);
    CbFormaPagto->addItems(m_servico.formasPagamento());
    btnBuscar = new QPushButton(QStringLiteral("Buscar [F6]"), this);
    btnBuscar->setObjectName(QStringLiteral("btnBuscar"));
    btnLimpar = new QPushButton(QStringLiteral("Limpar"), this);
    btnLimpar->setObjectName(QStringLiteral("btnLimpar"));
    btnLimpar->setToolTip(QStringLiteral("Limpar filtro da pesquisa"));
    // Qt makes a push button inside a dialog auto-default, so without this Enter in a date field
    // could press one of them.
    for (QPushButton* b : {btnBuscar, btnLimpar})
        b->setAutoDefault(false);

    auto* filtro = new QGroupBox(QStringLiteral("F12  | Filtrar "), this);
    auto* hf = new QHBoxLayout(filtro);
    hf->addWidget(new QLabel(QStringLiteral("Pesquisar de"), filtro));
    hf->addWidget(DtInicio);
    hf->addWidget(new QLabel(QStringLiteral("à"), filtro));
    hf->addWidget(DtFim);
    hf->addWidget(new QLabel(QStringLiteral("Forma de Pagamento"), filtro));
    hf->addWidget(CbFormaPagto, 1);
    hf->addWidget(btnBuscar);
    hf->addWidget(btnLimpar);

    DBGrid2 = gradeMovimentacao(this, "DBGrid2",
                                {QStringLiteral("Venda"), QStringLiteral("Data Venda"),
                                 QStringLiteral("Produto"), QStringLiteral("Preço Custo"),
                                 QStringLiteral("Qtd."), QStringLiteral("Preço Venda"),
                                 QStringLiteral("Desconto"), QStringLiteral("Acréscimo"),
                                 QStringLiteral("Total Item"), QStringLiteral("Lucro Bruto")});
    DBGrid1 = gradeMovimentacao(
        this, "DBGrid1",
        {QStringLiteral("Venda"), QStringLiteral("Data Venda"), QStringLiteral("Total Custo Produtos"),
         QStringLiteral("Total Venda Produtos"), QStringLiteral("Desconto"), QStringLiteral("Acréscimo"),
         QStringLiteral("Total Venda"), QStringLiteral("Taxa Cartão"), QStringLiteral("Desconto Taxa"),
         QStringLiteral("Lucro Líquido")});
    LbVendas = new QLabel(this);
    LbLucro = new QLabel(this);
    LbVendasL = new QLabel(this);
    LbLucroL = new QLabel(this);
    // Builds one tab: the grid takes the spare height, and the stretch pushes the two captions
    // with their totals to the right. The grid and the labels were created under the window;
    // adding them to this layout makes them children of w.
    const auto pagina = [this](QTableWidget* g, const QString& t1, QLabel* l1, const QString& t2,
                               QLabel* l2) {
        auto* w = new QWidget(this);
        auto* v = new QVBoxLayout(w);
        v->addWidget(g, 1);
        auto* h = new QHBoxLayout;
        h->addStretch();
        h->addWidget(new QLabel(t1, w));
        h->addWidget(l1);
        h->addSpacing(24);
        h->addWidget(new QLabel(t2, w));
        h->addWidget(l2);
        v->addLayout(h);
        return w;
    };
    paginas = new QTabWidget(this);
    paginas->addTab(pagina(DBGrid2, QStringLiteral("Total Produtos Vendidos"), LbVendas,
                           QStringLiteral("Total Lucro Bruto"), LbLucro),
                    QStringLiteral("Produtos Vendidos (Lucro Bruto)"));
    paginas->addTab(pagina(DBGrid1, QStringLiteral("Total das Vendas"), LbVendasL,
                           QStringLiteral("Total Lucro Líquido"), LbLucroL),
                    QStringLiteral("Vendas (Lucro Líquido)"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(filtro);
    l->addWidget(paginas, 1);

    connect(btnBuscar, &QPushButton::clicked, this, [this] { AcBuscaExecute(true); });
    connect(btnLimpar, &QPushButton::clicked, this, [this] { btnLimparClick(); });
    teclaBotao(Qt::Key_F6, btnBuscar);
    tecla(Qt::Key_F12, [this] { DtInicio->setFocus(); });
    // Runs on the still empty result, so the totals have text before the first search.
    mostrar();
}

// True means the search ran, even if it found nothing; false means the supervisor, the dates or
// the service stopped it.
bool TFrmConsultaMovimentacao::AcBuscaExecute(bool acao) {
    const QDate hoje = QDate::currentDate();
    const QDate inicio = DtInicio->date();
    const QDate fim = DtFim->date();
    // The authorization comes before the check of the dates, and the && keeps its window from
    // opening when pedeSupervisor does not ask for one.
    if (pos::pedeSupervisor(inicio, hoje) &&
        !AutorizaSupervisor(contexto(), objectName(), QStringLiteral("Consultar movimentação"),
                            QStringLiteral("Consulta de vendas desde ") +
                                inicio.toString(QStringLiteral("dd/MM/yyyy"))))
        return false;
    const QString erro = pos::conferirDatas(inicio, fim, hoje);
    // An empty text means the dates are accepted. The message also picks the field to return to:
    // one starting with "Intervalo" leads to the start date, any other to the end date, so
    // rewording it can move the focus.
    if (!erro.isEmpty()) {
        Mensagens::erro(erro);
        (erro.startsWith(QStringLiteral("Intervalo")) ? DtInicio : DtFim)->setFocus();
        return false;
    }
    pos::FiltroMovimento f;
    f.inicio = inicio;
    f.fim = fim;
    // For "TODAS" forma is left as the filter creates it, since that word is no payment method.
    if (CbFormaPagto->currentText() != kTodas)
        f.forma = CbFormaPagto->currentText();
    try {
        m_movimento = m_servico.consultar(f);
    } catch (const std::exception& e) {
        Mensagens::erro(QStringLiteral("Ocorreu o erro abaixo ao executar o processo escolhido."), e);
        return false;
    }
    mostrar();
    // Comes after mostrar, so the grids already show the empty result behind the message.
    if (acao && m_movimento.itens.isEmpty())
        Mensagens::informacao(QStringLiteral("Não foram encontradas vendas para o período selecionado."));
    return true;
}

// Puts the filter back to today and all methods and searches at once, so that the grids match the
// fields again. Passing false keeps an empty day from raising a message nobody asked for.
void TFrmConsultaMovimentacao::btnLimparClick() {
    btnLimpar->setEnabled(false);
    DtInicio->setDate(QDate::currentDate());
    DtFim->setDate(QDate::currentDate());
    CbFormaPagto->setCurrentIndex(0);
    AcBuscaExecute(false);
    btnLimpar->setEnabled(true);
}

void TFrmConsultaMovimentacao::mostrar() {
    // Repainting is held back while the items go in, so the grid is drawn once instead of row by
    // row.
    DBGrid2->setUpdatesEnabled(false);
    // The new count drops rows left by a longer earlier result and creates those that linha is
    // about to fill.
    DBGrid2->setRowCount(static_cast<int>(m_movimento.itens.size()));
    int r = 0;
    // The sale number is padded to five digits: 42 shows as 00042, while 123456 keeps all six.
    for (const pos::ItemMovimento& i : m_movimento.itens) {
        // A line that took part of the sale's discount stands out in red.
        linha(DBGrid2, r++,
              {QStringLiteral("%1").arg(i.venda, 5, 10, QLatin1Char('0')), dataHora(i.data, i.hora),
               i.descricao, dinheiro(i.custo), i.qtd.rounded(0).toBrazilian(0), dinheiro(i.preco),
               dinheiro(i.desconto), dinheiro(i.acrescimo), dinheiro(i.valorItem), dinheiro(i.lucroBruto)},
              i.desconto > Currency() ? QColor(Qt::red) : QColor(Qt::black));
    }
    if (DBGrid2->rowCount() > 0)
        DBGrid2->setCurrentCell(0, 0);
    DBGrid2->setUpdatesEnabled(true);
    DBGrid1->setRowCount(static_cast<int>(m_movimento.vendas.size()));
    r = 0;
    for (const pos::VendaMovimento& v : m_movimento.vendas)
        linha(DBGrid1, r++,
              {QStringLiteral("%1").arg(v.codigo, 5, 10, QLatin1Char('0')), dataHora(v.data, v.hora),
               dinheiro(v.totalCusto), dinheiro(v.totalProdutos), dinheiro(v.desconto), dinheiro(v.acrescimo),
               dinheiro(v.total), dinheiro(v.taxa) + QStringLiteral(" %"), dinheiro(v.descontoTaxa, 4),
               dinheiro(v.lucroLiquido)},
              QColor(Qt::black));
    if (DBGrid1->rowCount() > 0)
        DBGrid1->setCurrentCell(0, 0);
    // The totals are the service's own and are not added up from the rounded cells above.
    total(LbVendas, m_movimento.totalItens, false);
    total(LbLucro, m_movimento.totalLucroBruto, true);
    total(LbVendasL, m_movimento.totalVendas, false);
    total(LbLucroL, m_movimento.totalLucroLiquido, true);
}
