/*
 * Asks for a period and prints the products whose sale price changed in it. The check box decides
 * whether the two dates count; when it is off, both limits stay empty. The same pair of limits
 * goes to the query and to the PARAMETRO text, so the heading always describes the rows below it.
 * Printing starts from the button or from F4, and both run btnImprimirClick.
 */
#include "uPrecoAlterado.h"

#include "Currency.h"
#include "Mensagens.h"
#include "RegrasPreco.h"
#include "Relatorios.h"
#include "Report.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

// The connection is held by reference and must outlive the window, while the session is copied as
// it was when the window was created.
TfrmPrecoAlterado::TfrmPrecoAlterado(ortaga::Contexto& contexto, QWidget* parent)
    : QDialog(parent), m_conexao(contexto.conexao()), m_sessao(contexto.sessao()) {
    setObjectName(QStringLiteral("frmPrecoAlterado"));
    setWindowTitle(QStringLiteral("Produto Preço Alterado"));
    ckPeriodo = new QCheckBox(QStringLiteral("Informar Periodo"), this);
    ckPeriodo->setObjectName(QStringLiteral("ckPeriodo"));
    ckPeriodo->setChecked(true);
    const QDate hoje = QDate::currentDate();
    // On 17 March the period starts as 1 to 17 March; on the first of a month both dates are the
    // same day.
    edtInicio = new QDateEdit(QDate(hoje.year(), hoje.month(), 1), this);
    edtInicio->setObjectName(QStringLiteral("edtInicio"));
    edtFim = new QDateEdit(hoje, this);
    edtFim->setObjectName(QStringLiteral("edtFim"));
    for (QDateEdit* d : {edtInicio, edtFim}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    btnImprimir = new QPushButton(QStringLiteral("F4 | Imprimir"), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnSair = new QPushButton(QStringLiteral("Esc | Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    for (QPushButton* b : {btnImprimir, btnSair})
        b->setAutoDefault(false);
    auto* f = new QFormLayout;
    f->addRow(ckPeriodo);
    f->addRow(QStringLiteral("Início"), edtInicio);
    f->addRow(QStringLiteral("Fim"), edtFim);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnImprimir);
    botoes->addWidget(btnSair);
    auto* l = new QVBoxLayout(this);
    l->addLayout(f);
    l->addLayout(botoes);
    // The box was checked before this connection was made, which is fine: date boxes start
    // enabled, as the checked state asks.
    connect(ckPeriodo, &QCheckBox::toggled, this, [this](bool usa) {
        edtInicio->setEnabled(usa);
        edtFim->setEnabled(usa);
    });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmPrecoAlterado::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F4) {
        btnImprimirClick();
        return;
    }
    // The other keys must reach QDialog, which closes the window on Esc.
    QDialog::keyPressEvent(e);
}

void TfrmPrecoAlterado::btnImprimirClick() {
    // Empty limits stand for no period at all; they are set together or not at all.
    std::optional<QDate> de, ate;
    if (ckPeriodo->isChecked()) {
        de = edtInicio->date();
        ate = edtFim->date();
    }
    const QStringList campos{QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"),
                             QStringLiteral("LOCALIZACAO"), QStringLiteral("PR_VENDA")};
    auto dados = std::make_shared<ortaga::report::MemoryDataset>(campos);
    // The values follow the order of campos, and the price goes in as text ready for printing,
    // with two decimals.
    for (const ortaga::catalogo::PrecoAlterado& p :
         ortaga::catalogo::produtosPrecoAlterado(m_conexao, m_sessao.empresa, de, ate))
        dados->addRow({p.codigo, p.descricao, p.localizacao, p.precoVenda.toBrazilian(2)});
    ortaga::report::Report r;
    ortaga::forms::carregarLayoutInterno(r, QStringLiteral("frxPrecoAlterado"));
    r.setDataset(QStringLiteral("frxDBProduto"), dados);
    r.setDataset(ortaga::forms::NomeDatasetEmpresa,
                 ortaga::forms::datasetEmpresa(m_conexao, m_sessao.empresa));
    r.setVariable(QStringLiteral("PARAMETRO"), ortaga::catalogo::parametroPeriodo(de, ate));
    ortaga::forms::mostrarRelatorio(r, this);
}
