/*
 * Builds the form that prints product movements, and runs the report when asked. The constructor
 * creates the widgets, loads the company's products into the three linked choice boxes and wires
 * the buttons and F4. On print, btnImprimirClick checks the dates, turns the product and period
 * choices into plain ranges, asks the fiscal files service for the lines and copies them into an
 * in-memory dataset for the report. The product always comes from escolha, never from the text of
 * the boxes, and the current day always comes from hoje.
 */
#include "uHistoricoProduto.h"

#include "EscolhaProdutos.h"
#include "HistoricoProdutos.h"
#include "Mensagens.h"
#include "Relatorios.h"
#include "Report.h"
#include "ServicoArquivosFiscais.h"
#include "ServicoCatalogo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using ortaga::Mensagens;
using ortaga::report::MemoryDataset;
using ortaga::report::Report;

// hoje has to be set before the date fields are made, because their first values come from it.
// Replacing it after construction leaves those values alone and changes just the check against
// today in btnImprimirClick.
TfrmHistoricoProduto::TfrmHistoricoProduto(ortaga::Contexto& contexto, QWidget* parent,
                                           const ortaga::forms::Abertura& abertura)
    : TfrmDefault(contexto, parent) {
    setObjectName(QStringLiteral("frmHistoricoProduto"));
    setWindowTitle(QStringLiteral("Histórico de Produtos"));
    Habilitacoes(abertura.comando);
    hoje = [] { return QDate::currentDate(); };

    auto* raiz = new QVBoxLayout(this);
    auto* grade = new QGridLayout;
    cbCodigo = new QComboBox(this);
    cbCodigo->setObjectName(QStringLiteral("cbCodigo"));
    cbDescricao = new QComboBox(this);
    cbDescricao->setObjectName(QStringLiteral("cbDescricao"));
    cbReferencia = new QComboBox(this);
    cbReferencia->setObjectName(QStringLiteral("cbReferencia"));
    // The boxes are editable so that a product can be searched by typing. NoInsert keeps the typed
    // text from being added to the list as if it were a product.
    for (QComboBox* c : {cbCodigo, cbDescricao, cbReferencia}) {
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
    }
    cbDescricao->setMinimumWidth(360);
    // The labels get no parent here; the form becomes their parent when the grid layout is added
    // to raiz.
    grade->addWidget(new QLabel(QStringLiteral("Código")), 0, 0);
    grade->addWidget(new QLabel(QStringLiteral("Produto")), 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Referência")), 0, 2);
    grade->addWidget(cbCodigo, 1, 0);
    grade->addWidget(cbDescricao, 1, 1);
    grade->addWidget(cbReferencia, 1, 2);
    raiz->addLayout(grade);

    // The period starts as the current month so far: on 18/03/2024 the fields show 01/03/2024 and
    // 18/03/2024.
    const QDate agora = hoje();
    auto* periodo = new QHBoxLayout;
    chkPeriodo = new QCheckBox(QStringLiteral("Período"), this);
    chkPeriodo->setObjectName(QStringLiteral("chkPeriodo"));
    edtDataInicial = new QDateEdit(QDate(agora.year(), agora.month(), 1), this);
    edtDataInicial->setObjectName(QStringLiteral("edtDataInicial"));
    edtDataFinal = new QDateEdit(agora, this);
    edtDataFinal->setObjectName(QStringLiteral("edtDataFinal"));
    for (QDateEdit* d : {edtDataInicial, edtDataFinal}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    periodo->addWidget(chkPeriodo);
    periodo->addWidget(edtDataInicial);
    periodo->addWidget(new QLabel(QStringLiteral("até")));
    periodo->addWidget(edtDataFinal);
    periodo->addStretch();
    raiz->addLayout(periodo);

    auto* botoes = new QHBoxLayout;
    btnImprimir = new QPushButton(QStringLiteral("F4 | Imprimir"), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnSair = new QPushButton(QStringLiteral("Esc | Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    // In a dialog, an auto-default button can be pressed by Enter typed in another field, so this
    // is turned off.
    for (QPushButton* b : {btnImprimir, btnSair}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    raiz->addLayout(botoes);

    // The three boxes must exist by now, since escolha works on them as one choice. The products
    // are loaded right after.
    escolha = new EscolhaProdutos(cbCodigo, cbDescricao, cbReferencia, QStringLiteral("<todos os produtos>"),
                                  QStringLiteral(" Todos"), this);
    escolha->carregar(contexto.servico<ortaga::catalogo::ServicoCatalogo>().produtosDaEmpresa());

    // Leaving the start date: the end date becomes the last day of its month.
    connect(edtDataInicial, &QDateEdit::editingFinished, this, [this] {
        // A start of 10/02/2024 sets the end to 29/02/2024. An end date entered earlier is
        // replaced, so the start has to be filled in first.
        const QDate d = edtDataInicial->date();
        edtDataFinal->setDate(QDate(d.year(), d.month(), d.daysInMonth()));
    });
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmHistoricoProduto::btnImprimirClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmHistoricoProduto::fecharSemPerguntar);
    teclaBotao(Qt::Key_F4, btnImprimir);
}

// Each refused check shows its message and returns before the service is called. The order
// matters: validity comes first because the comparisons after it need real dates.
bool TfrmHistoricoProduto::btnImprimirClick() {
    const QDate inicio = edtDataInicial->date(), fim = edtDataFinal->date();
    if (!inicio.isValid() || !fim.isValid()) {
        Mensagens::erro(QStringLiteral("Intervalo de datas inválido."));
        return false;
    }
    if (fim < inicio) {
        Mensagens::erro(QStringLiteral("Data final não pode ser menor que a inicial"));
        edtDataFinal->setFocus();
        return false;
    }
    if (fim > hoje()) {
        Mensagens::erro(QStringLiteral("Data final não pode ser maior que a data atual"));
        edtDataFinal->setFocus();
        return false;
    }
    const int produto = escolha->produto();
    // Product 0 means that none was chosen. The service takes a range of codes, so product 57 is
    // asked for as 57 to 57, and no choice as 0 to 1000000.
    const int de = produto != 0 ? produto : 0, ate = produto != 0 ? produto : 1000000;
    // Without the period box the dates become bounds wide enough to leave nothing out, so the same
    // query serves both cases.
    const QDate d1 = chkPeriodo->isChecked() ? inicio : QDate(1000, 1, 1);
    const QDate d2 = chkPeriodo->isChecked() ? fim : QDate(9999, 12, 31);
    try {
        auto linhas = std::make_shared<MemoryDataset>(
            QStringList{QStringLiteral("TIPO"), QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"),
                        QStringLiteral("DATA"), QStringLiteral("NUMERO"), QStringLiteral("QTDRENTRADA"),
                        QStringLiteral("QTDRSAIDA")});
        // The values must follow the order of the column names given to the dataset. Both
        // quantities go in as text with three decimals. An empty result has no special case: the
        // report is still built.
        for (const auto& l : contexto().servico<ortaga::taxfiles::ServicoArquivosFiscais>().historicoProdutos(
                 de, ate, d1, d2))
            linhas->addRow({l.tipo, l.codigo, l.descricao, l.data, l.numero, l.entrada.toString(3),
                            l.saida.toString(3)});
        Report rel;
        rel.load(QStringLiteral("RelHistoricoProduto"));
        rel.setDataset(QStringLiteral("frxDBHistorico"), linhas);
        rel.setDataset(ortaga::forms::NomeDatasetEmpresa, ortaga::forms::datasetEmpresa(contexto()));
        // The heading must agree with the range queried above, so it depends on the same box. The
        // two-argument arg fills both dates in one pass.
        rel.setVariable(QStringLiteral("PARAMETRO"),
                        chkPeriodo->isChecked() ? QStringLiteral("PERÍODO DE %1 ATÉ %2")
                                                      .arg(inicio.toString(QStringLiteral("dd/MM/yyyy")),
                                                           fim.toString(QStringLiteral("dd/MM/yyyy")))
                                                : QStringLiteral("TODOS OS PERÍODOS"));
        ortaga::forms::mostrarRelatorio(rel, this);
    } catch (const std::exception& e) {
        Mensagens::erro(QStringLiteral("Não foi possível gerar o relatório."), e);
        return false;
    }
    return true;
}
