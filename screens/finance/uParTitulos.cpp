/*
 * Builds the parameter window shared by the receivables and payables reports, with Lado deciding
 * titles, choice lists, field names and template. The print button runs btnImprimirClick, which
 * calls montar; that reads the widgets through filtro, queries the service and copies the result
 * into an in-memory dataset bound to the template. The finished report goes to the mostrar
 * callback. Errors thrown on the way surface as a message in btnImprimirClick, so the window stays
 * open for another try.
 */
#include "uParTitulos.h"

#include "Mensagens.h"
#include "Relatorios.h"
#include "ReportDataset.h"
#include "TelasFinanceiroInterno.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using ortaga::Mensagens;
using namespace ortaga::financeiro;

TfrmParTitulos::TfrmParTitulos(ortaga::Contexto& contexto, Lado lado, QWidget* parent)
    : TfrmDefault(contexto, parent), m_lado(lado), m_servico(contexto.conexao()) {
    const bool r = lado == Lado::Receber;
    setObjectName(r ? QStringLiteral("frmParReceber") : QStringLiteral("frmParPagar"));
    setWindowTitle(r ? QStringLiteral("Parâmetros - Contas à Receber")
                     : QStringLiteral("Parâmetros - Contas à Pagar"));
    resize(560, 300);
    const QDate hoje = QDate::currentDate();
    cbPessoa = escolha(this, "cbPessoa");
    cbEmpresa = escolha(this, "cbEmpresa");
    cbSituacao = escolha(this, "cbSituacao");
    // filtro passes on the index of the chosen entry, not its text, so the order of this list
    // carries meaning. The same holds for the period types below.
    cbSituacao->addItems(situacoesRelatorio(lado));
    cbTipoPeriodo = escolha(this, "cbTipoPeriodo");
    cbTipoPeriodo->addItems(tiposPeriodoRelatorio(lado));
    // The default period runs from the first of the current month to today: opened on 17 March it
    // shows 1 March to 17 March, and on the first of a month both dates are equal.
    edtInicio = campoData(this, "edtInicio", QDate(hoje.year(), hoje.month(), 1));
    edtFim = campoData(this, "edtFim", hoje);
    btnImprimir = new QPushButton(QStringLiteral("F4 | Imprimir"), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnSair = new QPushButton(QStringLiteral("Esc | Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    // An auto-default button in a Qt dialog is pressed by Enter when it has the focus; turning
    // this off keeps Enter from printing or closing by accident.
    for (QPushButton* b : {btnImprimir, btnSair})
        b->setAutoDefault(false);
    // A failed query is reported but does not stop construction. The combo boxes then keep
    // whatever was added before the failure, and an empty one gives code 0 in filtro.
    try {
        // The text is what the user sees; the code goes into the item data, where filtro reads it
        // back.
        for (const ortaga::ItemLista& i : m_servico.pessoas(lado))
            cbPessoa->addItem(i.texto, i.codigo);
        for (const ortaga::ItemLista& i : m_servico.empresas())
            cbEmpresa->addItem(i.texto, i.codigo);
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Selecione Cliente"), cbPessoa);
    f->addRow(QStringLiteral(" Selecione a Empresa:"), cbEmpresa);
    f->addRow(QStringLiteral("Situação"), cbSituacao);
    f->addRow(QStringLiteral("Tipo de Período"), cbTipoPeriodo);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(edtInicio);
    periodo->addWidget(new QLabel(QStringLiteral("Até"), this));
    periodo->addWidget(edtFim);
    periodo->addStretch();
    f->addRow(QStringLiteral("Período de"), periodo);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btnImprimir);
    b->addWidget(btnSair);
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addStretch();
    v->addLayout(b);

    mostrar = [this](const ortaga::report::Report& rel) { ortaga::forms::mostrarRelatorio(rel, this); };
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { fecharSemPerguntar(); });
    teclaBotao(Qt::Key_F4, btnImprimir);
}

// Takes a snapshot of the widgets without checking it; the period is checked in montar.
FiltroRelatorioTitulos TfrmParTitulos::filtro() const {
    FiltroRelatorioTitulos f;
    f.lado = m_lado;
    f.empresa = cbEmpresa->currentData().toInt();
    f.pessoa = cbPessoa->currentData().toInt();
    // currentIndex is -1 when nothing is selected, so max turns that into 0, the first entry.
    f.situacao = std::max(0, cbSituacao->currentIndex());
    f.tipoPeriodo = std::max(0, cbTipoPeriodo->currentIndex());
    // Text that does not match kData yields an invalid QDate rather than an error.
    f.inicio = QDate::fromString(edtInicio->text(), kData);
    f.fim = QDate::fromString(edtFim->text(), kData);
    f.hoje = QDate::currentDate();
    return f;
}

ortaga::report::Report TfrmParTitulos::montar() {
    const bool r = m_lado == Lado::Receber;
    // Read once, so the query and the PARAMETRO text describe the same filters even though both
    // depend on the current date.
    const FiltroRelatorioTitulos f = filtro();
    // Period type 0 runs without dates. With any other type both must be valid: type 1 with an
    // empty start date throws here, before the query.
    if (f.tipoPeriodo != 0 && (!f.inicio.isValid() || !f.fim.isValid()))
        throw ortaga::Erro(QStringLiteral("Informe o período!"));
    const RelatorioTitulos rel = m_servico.relatorio(f);
    // These names and the values in the row loop are matched by position: 19 on both sides, plus
    // two more for receivables. A field added here needs its value at the same place there.
    QStringList campos{"CODIGO",
                       "DATA",
                       "DOC",
                       "HISTORICO",
                       "DTVENCIMENTO",
                       "VALOR",
                       "DESCONTO",
                       "JUROS",
                       r ? "VRECEBIDO" : "VLPAGO",
                       "VL_RESTANTE",
                       r ? "DATA_RECEBIMENTO" : "DATA_PAGAMENTO",
                       "SITUACAO",
                       "FKEMPRESA",
                       "RAZAO",
                       "TTOTAL",
                       "TJUROS",
                       "TDESCONTO",
                       "TRECEBIDO",
                       "TSALDO"};
    // Must use the same condition as the append in the row loop, or names and values no longer
    // line up.
    if (r)
        campos << QStringLiteral("DIAS_ATRASO") << QStringLiteral("JUROS_ATRASO");
    auto ds = std::make_shared<ortaga::report::MemoryDataset>(campos);
    // The report totals are repeated in every row, so the template can read them from whichever
    // record is current. An empty result has no rows and therefore carries no totals.
    for (const LinhaRelatorioTitulo& l : rel.linhas) {
        QVariantList valores{campo(l.codigo),     campo(l.data),     campo(l.doc),       campo(l.historico),
                             campo(l.vencimento), campo(l.valor),    campo(l.desconto),  campo(l.juros),
                             campo(l.pago),       campo(l.restante), campo(l.dataBaixa), campo(l.situacao),
                             campo(l.empresa),    campo(l.razao),    campo(rel.total),   campo(rel.juros),
                             campo(rel.desconto), campo(rel.pago),   campo(rel.saldo)};
        if (r)
            valores << campo(l.diasAtraso) << campo(l.jurosAtraso);
        ds->addRow(valores);
    }
    ortaga::report::Report relatorio;
    relatorio.load(r ? QStringLiteral("RelReceber.fr3") : QStringLiteral("RelPagar.fr3"));
    relatorio.setDataset(r ? QStringLiteral("frxDBReceber") : QStringLiteral("frxDBPagar"), ds);
    relatorio.setDataset(ortaga::forms::NomeDatasetEmpresa, ortaga::forms::datasetEmpresa(contexto()));
    relatorio.setVariable(QStringLiteral("PARAMETRO"), parametroRelatorioTitulos(f));
    relatorio.setVariable(QStringLiteral("SALDO"), QStringLiteral("0,00"));
    return relatorio;
}

// The button stays disabled while the report is built and shown, so a second click cannot start
// another run. The catch lets control reach the line that enables it again after an error too.
void TfrmParTitulos::btnImprimirClick() {
    btnImprimir->setEnabled(false);
    try {
        mostrar(montar());
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
    btnImprimir->setEnabled(true);
}

TfrmParReceber::TfrmParReceber(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmParTitulos(contexto, Lado::Receber, parent) {}

TfrmParPagar::TfrmParPagar(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmParTitulos(contexto, Lado::Pagar, parent) {}
