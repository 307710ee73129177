/*
 * Asks for the criteria of the sales and purchase history reports and prints them. The caller's
 * `vtipo` decides the caption, the visible boxes and the orderings, and must be set before the
 * dialog is shown, since ajustaTipo applies it on showing. Printing goes through btnImprimirClick,
 * which picks imprimeCompras for "3" and imprimeVendas for the rest; both turn the boxes into a
 * filter, load a layout, copy the query results into in-memory datasets and open the report.
 * Errors thrown on the way end there as a message, with the dialog still open.
 */
#include "uParametros.h"
#include "TerminalPrograma.h"

#include "ConjuntoCompras.h"
#include "ConsultasRelatorios.h"
#include "Dados.h"
#include "Formatos.h"
#include "Mensagens.h"
#include "Modal.h"
#include "Permissoes.h"
#include "Relatorios.h"

#include "Report.h"
#include "ReportDataset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

using ortaga::Currency;

using ortaga::ConsultasRelatorios;
using ortaga::FiltroCompras;
using ortaga::FiltroVendas;
using ortaga::Mensagens;
using ortaga::report::MemoryDataset;
using ortaga::report::Report;

namespace {

// What each kind shows.
struct Tipo {
    const char* vtipo;
    const char* caption;
    bool cliente, vendedor, fornecedor;
    // These texts are shown in cbOrdem and also passed to the queries as the ordering, so changing
    // one changes what the query receives.
    QStringList ordens;
};

// An unknown or empty `vtipo` falls back to the first entry. The table is static, so the returned
// reference stays valid after the call.
const Tipo& tipoDe(const QString& vtipo) {
    static const Tipo tipos[] = {
        {"1", "Rel. de Vendas p/ Cliente", true, false, false, {"DATA", "VALOR"}},
        {"2", "Rel. de Vendas p/ Vendedor", false, true, false, {"DATA", "VALOR"}},
        {"3", "Histórico de Compras", false, false, true, {"EMISSÃO", "ENTRADA", "VALOR"}},
        {"4", "Histórico de Vendas", true, true, false, {"DATA", "VALOR"}},
    };
    for (const Tipo& t : tipos)
        if (vtipo == QLatin1String(t.vtipo))
            return t;
    return tipos[0];
}

// The purchases of the detailed history and their items, with the fields of the built-in layout.
std::shared_ptr<MemoryDataset> linhasCompras(const std::vector<ortaga::compras::CompraRelatorio>& compras) {
    using ortaga::relatorio::campo;
    using ortaga::relatorio::texto;
    // addRow takes its values by position, so they must follow the order of these names. The same
    // holds for the other datasets built here.
    auto d = std::make_shared<MemoryDataset>(
        QStringList{QStringLiteral("ID"), QStringLiteral("DTEMISSAO"), QStringLiteral("DTENTRADA"),
                    QStringLiteral("NR_NOTA"), QStringLiteral("RAZAO"), QStringLiteral("TOTAL")});
    for (const ortaga::compras::CompraRelatorio& c : compras)
        d->addRow({campo(c.id), campo(c.emissao), campo(c.entrada), texto(c.nota), texto(c.fornecedor),
                   QVariant::fromValue(c.total)});
    return d;
}

// FK_COMPRA carries the purchase code of each item, the counterpart of the ID column in
// linhasCompras; it is what ties the two datasets together.
std::shared_ptr<MemoryDataset>
linhasItensCompras(const std::vector<ortaga::compras::ItemCompraRelatorio>& itens) {
    using ortaga::relatorio::campo;
    using ortaga::relatorio::texto;
    auto d = std::make_shared<MemoryDataset>(
        QStringList{QStringLiteral("FK_COMPRA"), QStringLiteral("ITEM"), QStringLiteral("FK_PRODUTO"),
                    QStringLiteral("DESCRICAO"), QStringLiteral("QTD"), QStringLiteral("VL_UNITARIO"),
                    QStringLiteral("VL_ITEM")});
    for (const ortaga::compras::ItemCompraRelatorio& i : itens)
        d->addRow({campo(i.compra), campo(i.item), campo(i.produto), texto(i.descricao),
                   QVariant::fromValue(i.qtd), QVariant::fromValue(i.unitario),
                   QVariant::fromValue(i.total)});
    return d;
}

// A null amount stays null instead of turning into 0, so the report can tell a missing total from
// a zero one.
QVariant dinheiro(const QVariant& v) {
    if (v.isNull())
        return QVariant();
    return QVariant::fromValue(ortaga::paraMoeda(v));
}

// Adds what the three print paths have in common: the company's dataset and the line that
// describes the chosen criteria. Each of them calls it once its layout is loaded.
void preparaRelatorio(ortaga::Contexto& contexto, Report& rel, const QString& parametro) {
    rel.setDataset(ortaga::forms::NomeDatasetEmpresa, ortaga::forms::datasetEmpresa(contexto));
    rel.setVariable(QStringLiteral("PARAMETRO"), parametro);
}

// Items and payments of the listed documents, one dataset keyed by kind and document code, items first.
const char* const CamposDetalhe[] = {
    "TIPO",  "CODIGO", "PARTE",    "SECAO",       "ITEM",          "PRODUTO", "DESCRICAO", "QTD",
    "PRECO", "VALOR",  "CAB_ITEM", "CAB_PRODUTO", "CAB_DESCRICAO", "CAB_QTD", "CAB_PRECO", "CAB_VALOR"};

// Returns the 16 values in the order of CamposDetalhe. PARTE is 1 here and 2 in linhaPagamento,
// which separates the two sections of a document. The CAB_ values are the column headings,
// repeated on every row because the same columns have other headings for payments.
QVariantList linhaItem(const QString& tipo, const ortaga::pos::ItemRelatorio& i) {
    using ortaga::relatorio::campo;
    return {tipo,
            i.documento,
            1,
            QStringLiteral("ITENS"),
            campo(i.item),
            campo(i.produto),
            campo(i.descricao),
            campo(i.qtd),
            campo(i.preco),
            campo(i.total),
            QStringLiteral("Item"),
            QStringLiteral("Código"),
            QStringLiteral("Descrição"),
            QStringLiteral("Qtd"),
            QStringLiteral("Preço"),
            QStringLiteral("Total")};
}

// A payment reuses the item columns: its form goes to DESCRICAO and its amount to VALOR. The item
// columns with no meaning here are null and their headings empty.
QVariantList linhaPagamento(const QString& tipo, int codigo, const QString& forma, const QVariant& valor) {
    return {tipo,
            codigo,
            2,
            QStringLiteral("PAGAMENTOS"),
            QVariant(),
            QVariant(),
            forma,
            QVariant(),
            QVariant(),
            valor,
            QString(),
            QString(),
            QStringLiteral("Forma de pagamento"),
            QString(),
            QString(),
            QStringLiteral("Valor")};
}

// The listed sales and notes, with the columns the history templates read.
std::shared_ptr<MemoryDataset> linhasVendas(const std::vector<ortaga::nfe::DocumentoRelatorio>& documentos) {
    using ortaga::relatorio::campo;
    // TIPO and CODIGO together identify a document, because a sale and a note may have the same
    // code. detalheVendas starts its rows with the same pair.
    auto d = std::make_shared<MemoryDataset>(QStringList{
        QStringLiteral("TIPO"), QStringLiteral("CODIGO"), QStringLiteral("EMISSAO"), QStringLiteral("NUMERO"),
        QStringLiteral("CLIENTE"), QStringLiteral("VENDEDOR"), QStringLiteral("SUBTOTAL"),
        QStringLiteral("DESCONTO"), QStringLiteral("ACRESCIMO"), QStringLiteral("TOTAL")});
    for (const ortaga::nfe::DocumentoRelatorio& v : documentos)
        d->addRow({campo(v.tipo), campo(v.codigo), campo(v.emissao), campo(v.numero), campo(v.cliente),
                   campo(v.vendedor), campo(v.subtotal), campo(v.desconto), campo(v.acrescimo),
                   campo(v.total)});
    return d;
}

// Runs four queries with one filter and appends their rows query by query: sale items, note items,
// sale payments, note payments. The rows of one document are therefore not adjacent, and a reader
// has to select them by TIPO and CODIGO.
std::shared_ptr<MemoryDataset> detalheVendas(ConsultasRelatorios& consultas, const FiltroVendas& f) {
    QStringList campos;
    for (const char* c : CamposDetalhe)
        campos << QLatin1String(c);
    auto d = std::make_shared<MemoryDataset>(campos);
    for (const ortaga::pos::ItemRelatorio& i : consultas.itensVendas(f))
        d->addRow(linhaItem(QStringLiteral("PDV"), i));
    for (const ortaga::pos::ItemRelatorio& i : consultas.itensNfe(f))
        d->addRow(linhaItem(QStringLiteral("NFE"), i));
    for (const ortaga::pos::PagamentoRelatorio& p : consultas.pagamentosVendas(f))
        d->addRow(linhaPagamento(QStringLiteral("PDV"), p.venda, p.forma, ortaga::relatorio::campo(p.valor)));
    for (const ortaga::nfe::PagamentoNFeRelatorio& p : consultas.pagamentosNfe(f)) {
        // A missing amount counts as zero, and only amounts above zero give a row. With 40 in
        // `vista` and 60 in `prazo` the note gets two rows, A VISTA first; with 100 and nothing it
        // gets one.
        const Currency vista = p.vista.value_or(Currency());
        const Currency prazo = p.prazo.value_or(Currency());
        if (vista > Currency())
            d->addRow(linhaPagamento(QStringLiteral("NFE"), p.nfe, QStringLiteral("A VISTA"),
                                     QVariant::fromValue(vista)));
        if (prazo > Currency())
            d->addRow(linhaPagamento(QStringLiteral("NFE"), p.nfe, QStringLiteral("A PRAZO"),
                                     QVariant::fromValue(prazo)));
    }
    return d;
}

// Rows of the shared purchase dataset with the columns the purchase templates print.
std::shared_ptr<MemoryDataset> linhasCompra(ortaga::ConjuntoDados& q) {
    static const char* const campos[] = {"ID",        "EMPRESA",   "FORNECEDOR", "RAZAO", "NR_NOTA",
                                         "DTEMISSAO", "DTENTRADA", "STATUS",     "TOTAL"};
    QStringList nomes;
    for (const char* c : campos)
        nomes << QLatin1String(c);
    auto d = std::make_shared<MemoryDataset>(nomes);
    // `primeiro` already stands on the first row, hence the do-while: calling `proximo` first
    // would skip it. An empty dataset gives a result with the columns and no rows.
    if (q.primeiro()) {
        do {
            QVariantList v;
            // TOTAL alone is converted, so that it reaches the report as Currency; the other
            // columns are copied as the dataset gives them.
            for (const char* c : campos)
                v << (qstrcmp(c, "TOTAL") == 0 ? dinheiro(q.campo(QLatin1String(c)))
                                               : q.campo(QLatin1String(c)));
            d->addRow(std::move(v));
        } while (q.proximo());
        // Leaves the shared dataset on its first row again instead of past the last one. The
        // report works on the copy, so printing does not move this cursor.
        q.primeiro();
    }
    return d;
}

QComboBox* combo(QWidget* pai, const char* nome) {
    auto* c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    return c;
}

QLabel* rotulo(QWidget* pai, const char* nome, const char* texto) {
    auto* l = new QLabel(QString::fromUtf8(texto), pai);
    l->setObjectName(QLatin1String(nome));
    return l;
}

QDateEdit* caixaDataParametro(QWidget* pai, const char* nome) {
    auto* e = new QDateEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    e->setCalendarPopup(true);
    // The limits are the same dates that imprimeVendas uses when no period is asked for. A
    // QDateEdit holds a valid date at any moment, so the print methods need no check for blank or
    // half-typed dates.
    e->setMinimumDate(QDate(1900, 1, 1));
    e->setMaximumDate(QDate(9999, 12, 31));
    return e;
}

// A lookup: the "all" row (code 0) first, then the rows of the list.
void carregaLookup(QComboBox* c, const QString& todos, const ortaga::Lista& itens) {
    c->clear();
    // Code 0 is what `codigo` hands to the filters when no particular row is chosen. As this row
    // is selected at the end, each reload drops an earlier choice.
    c->addItem(todos, 0);
    for (const ortaga::ItemLista& i : itens)
        c->addItem(i.texto, i.codigo);
    c->setCurrentIndex(0);
}

} // namespace

// Builds the boxes for all report kinds at once; the lists, the orderings and the dates are filled
// later, when the dialog is shown.
TFrmParametros::TFrmParametros(ortaga::Contexto& contexto, QWidget* parent)
    : QDialog(parent), m_contexto(contexto), m_sessao(contexto.sessao()) {
    setObjectName(QStringLiteral("FrmParametros"));
    resize(470, 360);
    setFixedHeight(360);

    lblCliente = rotulo(this, "lblCliente", "Cliente");
    cbCliente = combo(this, "cbCliente");
    lblVendedor = rotulo(this, "lblVendedor", "Vendedor");
    cbVendedor = combo(this, "cbVendedor");
    lblFornecedor = rotulo(this, "lblFornecedor", "Fornecedor");
    cbFornecedor = combo(this, "cbFornecedor");
    chkPeriodo = new QCheckBox(QStringLiteral("Informar Período"), this);
    chkPeriodo->setObjectName(QStringLiteral("chkPeriodo"));
    edtInicio = caixaDataParametro(this, "edtInicio");
    edtFim = caixaDataParametro(this, "edtFim");
    lblOrdem = rotulo(this, "lblOrdem", "Ordernado Por");
    cbOrdem = combo(this, "cbOrdem");
    lblTipo = rotulo(this, "lblTipo", "Tipo");
    cbTipo = combo(this, "cbTipo");
    // The print methods compare the current text with "DETALHADO", so this entry and those
    // comparisons must change together.
    cbTipo->addItems({QStringLiteral("RESUMIDO"), QStringLiteral("DETALHADO")});
    lblSituacao = rotulo(this, "lblSituacao", "Situação");
    cbSituacao = combo(this, "cbSituacao");
    btnImprimir = new QPushButton(QStringLiteral("F4 | Imprimir"), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnImprimir->setAutoDefault(false);
    btnSair = new QPushButton(QStringLiteral("Esc | Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnSair->setAutoDefault(false);

    auto* g = new QGridLayout;
    // `linha` goes up with the last widget of each row, so a new row can be put in between without
    // renumbering the others.
    int linha = 0;
    g->addWidget(lblCliente, linha, 0);
    g->addWidget(cbCliente, linha++, 1, 1, 3);
    g->addWidget(lblVendedor, linha, 0);
    g->addWidget(cbVendedor, linha++, 1, 1, 3);
    g->addWidget(lblFornecedor, linha, 0);
    g->addWidget(cbFornecedor, linha++, 1, 1, 3);
    g->addWidget(chkPeriodo, linha, 0);
    g->addWidget(edtInicio, linha, 1);
    g->addWidget(rotulo(this, "lblAte", "até"), linha, 2);
    g->addWidget(edtFim, linha++, 3);
    g->addWidget(lblOrdem, linha, 0);
    g->addWidget(cbOrdem, linha++, 1, 1, 3);
    g->addWidget(lblTipo, linha, 0);
    g->addWidget(cbTipo, linha++, 1, 1, 3);
    g->addWidget(lblSituacao, linha, 0);
    g->addWidget(cbSituacao, linha++, 1, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnImprimir);
    botoes->addStretch();
    botoes->addWidget(btnSair);

    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addStretch();
    v->addLayout(botoes);

    connect(btnImprimir, &QPushButton::clicked, this, &TFrmParametros::btnImprimirClick);
    connect(btnSair, &QPushButton::clicked, this, &TFrmParametros::btnSairClick);
    // This and the loop below come after the widgets are created, because findChildren returns
    // just those that exist now. A widget added later would not pass its F4 through eventFilter.
    ortaga::forms::enterComoTab(this);
    // F4 prints from any box: a combo box would otherwise take it to open its list.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

// Returning true keeps F4 from the box that has the focus and ends the event there, so
// keyPressEvent does not print a second time.
bool TFrmParametros::eventFilter(QObject* alvo, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        if (k->key() == Qt::Key_F4 && k->modifiers() == Qt::NoModifier) {
            btnImprimirClick();
            return true;
        }
    }
    return QDialog::eventFilter(alvo, evento);
}

void TFrmParametros::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Restoring a minimized window also sends a show event, a spontaneous one; without this return
    // it would reload the lists and put the dates back.
    if (e->spontaneous())
        return;
    ortaga::forms::centralizarNaTela(this);
    FormShow();
    FormActivate();
}

// For `vtipo` "3" the supplier row is shown, the customer and seller rows are hidden, and the
// orderings are EMISSÃO, ENTRADA and VALOR. The list is cleared first, or a second showing would
// add the orderings again. cbSituacao is hidden for each kind, and no filter reads it.
void TFrmParametros::ajustaTipo() {
    const Tipo& t = tipoDe(vtipo);
    setWindowTitle(QString::fromUtf8(t.caption));
    lblCliente->setVisible(t.cliente);
    cbCliente->setVisible(t.cliente);
    lblVendedor->setVisible(t.vendedor);
    cbVendedor->setVisible(t.vendedor);
    lblFornecedor->setVisible(t.fornecedor);
    cbFornecedor->setVisible(t.fornecedor);
    lblSituacao->hide();
    cbSituacao->hide();
    cbOrdem->clear();
    for (const QString& o : t.ordens)
        cbOrdem->addItem(o);
    cbOrdem->setCurrentIndex(0);
    cbTipo->setCurrentIndex(0);
}

void TFrmParametros::FormShow() {
    ajustaTipo();
}

void TFrmParametros::FormActivate() {
    try {
        ortaga::forms::GetComponentes(m_contexto, this);
        abreConsultas();
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
    // Placed after the try block, so the dates are set even when loading the lists fails. On
    // 15/03/2024 the period becomes 01/03/2024 to 15/03/2024; it takes effect only while
    // chkPeriodo is checked.
    const QDate hoje = QDate::currentDate();
    edtInicio->setDate(QDate(hoje.year(), hoje.month(), 1));
    edtFim->setDate(hoje);
}

// Loads the three lists whatever the report kind, hidden boxes included. If one query throws, the
// later lists are not loaded, and the caller shows the message.
void TFrmParametros::abreConsultas() {
    ConsultasRelatorios& consultas = m_contexto.servico<ConsultasRelatorios>();
    carregaLookup(cbCliente, QStringLiteral("<Todos os clientes>"), consultas.clientes());
    carregaLookup(cbVendedor, QStringLiteral("<Todos os vendedores>"), consultas.vendedores());
    carregaLookup(cbFornecedor, QStringLiteral("<Todos os fornecedores>"), consultas.fornecedores());
}

// A combo with no current row has no valid data and gives 0, the same value as its "all" row.
int TFrmParametros::codigo(const QComboBox* c) const {
    const QVariant v = c->currentData();
    return v.isValid() ? v.toInt() : 0;
}

QString TFrmParametros::parametro() const {
    QString p;
    if (vtipo == QLatin1String("1"))
        p = QStringLiteral(" CLIENTE:") + cbCliente->currentText();
    else if (vtipo == QLatin1String("2"))
        p = QStringLiteral(" VENDEDOR:") + cbVendedor->currentText();
    else if (vtipo == QLatin1String("3"))
        p = QStringLiteral(" FORNECEDOR:") + cbFornecedor->currentText();
    else if (vtipo == QLatin1String("4"))
        p = QStringLiteral(" CLIENTE:") + cbCliente->currentText() + QStringLiteral(" VENDEDOR:") +
            cbVendedor->currentText();
    if (chkPeriodo->isChecked())
        p += QStringLiteral(" | PERÍODO DE:") + ortaga::formatarData(edtInicio->date()) +
             QStringLiteral(" ATÉ ") + ortaga::formatarData(edtFim->date());
    return p;
}

void TFrmParametros::btnImprimirClick() {
    try {
        // The unknown kinds that tipoDe shows as "1" are also printed as sales here, so both
        // places agree.
        if (vtipo == QLatin1String("3"))
            imprimeCompras();
        else
            imprimeVendas();
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
}

void TFrmParametros::imprimeVendas() {
    FiltroVendas f;
    // Both codes are read even when a box is hidden. A hidden box stays on its "all" row after
    // loading, so it gives 0 and does not narrow a report that has no such criterion.
    f.cliente = codigo(cbCliente);
    f.vendedor = codigo(cbVendedor);
    if (chkPeriodo->isChecked()) {
        f.data1 = edtInicio->date();
        f.data2 = edtFim->date();
    } else {
        // Without a period the filter still gets two dates, wide enough to take in the whole range
        // that the date boxes allow.
        f.data1 = QDate(1900, 1, 1);
        f.data2 = QDate(9999, 12, 31);
    }
    const bool detalhado = cbTipo->currentText() == QLatin1String("DETALHADO");
    // The template first: a missing file is reported before any query runs.
    Report rel;
    rel.load(detalhado ? QStringLiteral("RelHist_Vendas_D.fr3") : QStringLiteral("RelHist_Vendas.fr3"));

    // The selected ordering goes along as text. The rows are copied into a dataset of their own,
    // so the report does not depend on an open query.
    const auto relatorio =
        linhasVendas(m_contexto.servico<ConsultasRelatorios>().vendas(f, cbOrdem->currentText()));

    preparaRelatorio(m_contexto, rel, parametro());
    rel.setDataset(QStringLiteral("frxDBRelatorio"), relatorio);
    // The detail queries run just for the detailed layout. They take the same `f` as the list
    // above, so the items and payments are chosen by the same customer, seller and dates.
    if (detalhado)
        rel.setDataset(QStringLiteral("frxDBDetalhe"),
                       detalheVendas(m_contexto.servico<ConsultasRelatorios>(), f));
    ortaga::forms::mostrarRelatorio(rel, this);
}

void TFrmParametros::imprimeCompras() {
    const bool detalhado = cbTipo->currentText() == QLatin1String("DETALHADO");
    // Without a period every finished purchase is listed, whatever its dates.
    FiltroCompras filtro;
    filtro.ordem = cbOrdem->currentText();
    // The flag decides whether the dates count; they are filled in either way. imprimeVendas has
    // no such flag and widens the dates instead.
    filtro.periodo = chkPeriodo->isChecked();
    filtro.inicio = edtInicio->date();
    filtro.fim = edtFim->date();
    filtro.fornecedor = codigo(cbFornecedor);
    ConsultasRelatorios& consultas = m_contexto.servico<ConsultasRelatorios>();

    Report rel;
    if (detalhado) {
        // The detailed report uses a built-in layout, not an .fr3 file as the summary does, and
        // reads purchases and items with the same filter into two datasets. Their names and
        // columns are what the layout looks up, so renaming one breaks the link.
        ortaga::forms::carregarLayoutInterno(rel, QStringLiteral("RelHist_Compras_D"));
        const auto compras = linhasCompras(consultas.compras(filtro));
        const auto itens = linhasItensCompras(consultas.itensCompras(filtro));

        preparaRelatorio(m_contexto, rel, parametro());
        rel.setDataset(QStringLiteral("frxDBCompraD"), compras);
        rel.setDataset(QStringLiteral("frxDBCompraItens"), itens);
        ortaga::forms::mostrarRelatorio(rel, this);
        return;
    }

    rel.load(QStringLiteral("RelHist_Compras.fr3"));
    // A reference to the dataset held by the service, not a copy: other code that uses it sees the
    // rows this filter leaves in it.
    ortaga::ConjuntoDados& qryCompra = m_contexto.servico<ortaga::compras::ConjuntoCompras>().conjunto();
    // Has to come before linhasCompra, which only walks through the rows already in the dataset.
    consultas.abrirCompras(qryCompra, filtro);

    preparaRelatorio(m_contexto, rel, parametro());
    rel.setDataset(QStringLiteral("frxDBCompra"), linhasCompra(qryCompra));
    ortaga::forms::mostrarRelatorio(rel, this);
}

void TFrmParametros::btnSairClick() {
    close();
}

// Handles F4 when the dialog itself has the focus; from a child widget the key is caught in
// eventFilter. With a modifier, as in Alt+F4, neither key is treated here and the event goes on to
// QDialog.
void TFrmParametros::keyPressEvent(QKeyEvent* e) {
    if (e->modifiers() == Qt::NoModifier) {
        if (e->key() == Qt::Key_F4) {
            btnImprimirClick();
            return;
        }
        if (e->key() == Qt::Key_Escape) {
            btnSairClick();
            return;
        }
    }
    QDialog::keyPressEvent(e);
}
