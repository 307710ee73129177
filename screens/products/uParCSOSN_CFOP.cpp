/*
 * Prints the sales totals by CFOP for the current company, over a chosen period or over all dates.
 * The constructor lays out the period fields and wires the buttons and F4; btnImpClick then
 * queries the fiscal files service and fills the report's dataset. The period box drives both the
 * dates queried and the text from parametro, so the heading matches the figures.
 */
#include "uParCSOSN_CFOP.h"

#include "Mensagens.h"
#include "Relatorios.h"
#include "Report.h"
#include "ServicoArquivosFiscais.h"
#include "VendasCfop.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using ortaga::Mensagens;
using ortaga::report::MemoryDataset;
using ortaga::report::Report;

TfrmParCSOSN_CFOP::TfrmParCSOSN_CFOP(ortaga::Contexto& contexto, QWidget* parent,
                                     const ortaga::forms::Abertura& abertura)
    : TfrmDefault(contexto, parent) {
    setObjectName(QStringLiteral("frmParCSOSN_CFOP"));
    setWindowTitle(QStringLiteral("Parâmentros CFOP"));
    Habilitacoes(abertura.comando);
    // Read once, to fill the fields: the period starts as the first of the month up to today.
    const QDate hoje = QDate::currentDate();

    auto* raiz = new QVBoxLayout(this);
    chkPeriodo = new QCheckBox(QStringLiteral("Informar Periodo"), this);
    chkPeriodo->setObjectName(QStringLiteral("chkPeriodo"));
    raiz->addWidget(chkPeriodo);
    auto* periodo = new QHBoxLayout;
    edtDataInicial = new QDateEdit(QDate(hoje.year(), hoje.month(), 1), this);
    edtDataInicial->setObjectName(QStringLiteral("edtDataInicial"));
    edtDataFinal = new QDateEdit(hoje, this);
    edtDataFinal->setObjectName(QStringLiteral("edtDataFinal"));
    for (QDateEdit* d : {edtDataInicial, edtDataFinal}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    periodo->addWidget(edtDataInicial);
    periodo->addWidget(new QLabel(QStringLiteral("até"), this));
    periodo->addWidget(edtDataFinal);
    raiz->addLayout(periodo);
    auto* botoes = new QHBoxLayout;
    btnImp = new QPushButton(QStringLiteral("F4 | Imprimir"), this);
    btnImp->setObjectName(QStringLiteral("btnImp"));
    btnSair = new QPushButton(QStringLiteral("Esc | Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    // Keeps Enter in a date field from pressing one of these buttons when the form is a dialog.
    for (QPushButton* b : {btnImp, btnSair}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    raiz->addLayout(botoes);

    // Leaving the start date: the end date becomes the last day of its month.
    connect(edtDataInicial, &QDateEdit::editingFinished, this, [this] {
        // A start of 05/04/2024 sets the end to 30/04/2024, replacing what was there. To use
        // another end date, change it after the start.
        const QDate d = edtDataInicial->date();
        edtDataFinal->setDate(QDate(d.year(), d.month(), d.daysInMonth()));
    });
    connect(btnImp, &QPushButton::clicked, this, &TfrmParCSOSN_CFOP::btnImpClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmParCSOSN_CFOP::fecharSemPerguntar);
    teclaBotao(Qt::Key_F4, btnImp);
}

// Reads the widgets at the time of the call, so it has to be called while the fields still hold
// the dates that were queried.
QString TfrmParCSOSN_CFOP::parametro() const {
    if (!chkPeriodo->isChecked())
        return QStringLiteral("TODOS");
    return QStringLiteral("PERÍODO DE ") + edtDataInicial->date().toString(QStringLiteral("dd/MM/yyyy")) +
           QStringLiteral(" ATÉ ") + edtDataFinal->date().toString(QStringLiteral("dd/MM/yyyy"));
}

bool TfrmParCSOSN_CFOP::btnImpClick() {
    const bool periodo = chkPeriodo->isChecked();
    // With the box unticked, the date fields are ignored and these wide bounds take their place,
    // so one query covers both cases.
    const QDate inicio = periodo ? edtDataInicial->date() : QDate(1900, 1, 1);
    const QDate fim = periodo ? edtDataFinal->date() : QDate(9999, 12, 31);
    try {
        auto linhas = std::make_shared<MemoryDataset>(
            QStringList{QStringLiteral("TIPO"), QStringLiteral("CFOP"), QStringLiteral("TOTAL")});
        // The values follow the order of the column names above: l.codigo fills the CFOP column,
        // and the total goes in as text with two decimals.
        for (const auto& l : contexto().servico<ortaga::taxfiles::ServicoArquivosFiscais>().vendasPorCfop(
                 sessao().empresa, inicio, fim))
            linhas->addRow({l.tipo, l.codigo, l.total.toString(2)});
        Report rel;
        rel.load(QStringLiteral("RelCFOP_CST_CSOSN"));
        rel.setDataset(QStringLiteral("frxDBVendas"), linhas);
        rel.setDataset(ortaga::forms::NomeDatasetEmpresa, ortaga::forms::datasetEmpresa(contexto()));
        rel.setVariable(QStringLiteral("PARAMETRO"), parametro());
        ortaga::forms::mostrarRelatorio(rel, this);
    } catch (const std::exception& e) {
        // An error in the query, in loading the report or in showing it ends here, with one
        // message and false as the result.
        Mensagens::erro(QStringLiteral("Não foi possível gerar o relatório."), e);
        return false;
    }
    return true;
}
