/*
 * Asks for a period and a company and prints the financial balance for them. The button or F4
 * leads to btnImpClick, which has montar read the fields and build the report and then passes it
 * to the function held in mostrar. When a date can't be read, montar returns nothing and no report
 * is shown.
 */
#include "uParBalanco.h"

#include "BalancoFinanceiro.h"
#include "Empresas.h"
#include "Mensagens.h"
#include "ParametrosRelatorio.h"
#include "Relatorios.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace ortaga;

namespace {

// Companies by trade name.
Lista empresasPorNome(Conexao& conexao) {
    Lista l = Empresas(conexao).lista();
    // The stable sort keeps companies with the same name in the order lista() gave them.
    std::stable_sort(l.begin(), l.end(),
                     [](const ItemLista& a, const ItemLista& b) { return a.texto < b.texto; });
    return l;
}

} // namespace

TfrmParBalanco::TfrmParBalanco(ortaga::Contexto& contexto, QWidget* parent) : TfrmDefault(contexto, parent) {
    setObjectName(QStringLiteral("frmParBalanco"));
    setWindowTitle(QStringLiteral("Parâmetros - Balanço Financeiro"));
    const QDate hoje = QDate::currentDate();
    // The period starts as the whole current month: on 10 February 2024 it runs from the 1st to
    // the 29th.
    MaskInicio = telas::campoData(this, "MaskInicio", QDate(hoje.year(), hoje.month(), 1));
    Maskfim = telas::campoData(this, "Maskfim", QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
    cbEmpresa = telas::lista(this, "cbEmpresa");
    telas::encher(cbEmpresa, QStringLiteral("<todas as empresas>"), empresasPorNome(contexto.conexao()));
    btnImp = new QPushButton(QStringLiteral("F4 | Imprimir"), this);
    btnImp->setObjectName(QStringLiteral("btnImp"));
    bbSair = new QPushButton(QStringLiteral("Esc | Sair"), this);
    bbSair->setObjectName(QStringLiteral("bbSair"));
    // In a QDialog, Enter in a field presses an auto-default button; switching this off keeps
    // Enter from printing or closing the window.
    for (QPushButton* b : {btnImp, bbSair})
        b->setAutoDefault(false);
    auto* form = new QFormLayout;
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(MaskInicio);
    periodo->addWidget(new QLabel(QStringLiteral("Até"), this));
    periodo->addWidget(Maskfim);
    periodo->addStretch();
    form->addRow(QStringLiteral("Período de "), periodo);
    form->addRow(QStringLiteral("Selecione Empresa"), cbEmpresa);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnImp);
    botoes->addWidget(bbSair);
    auto* l = new QVBoxLayout(this);
    l->addLayout(form);
    l->addStretch();
    l->addLayout(botoes);
    mostrar = [this](const report::Report& r) { forms::mostrarRelatorio(r, this); };
    connect(btnImp, &QPushButton::clicked, this, [this] { btnImpClick(); });
    connect(bbSair, &QPushButton::clicked, this, [this] { fecharSemPerguntar(); });
    teclaBotao(Qt::Key_F4, btnImp);
}

// The start date is read first, and if it gives no value the end date isn't read at all.
std::optional<report::Report> TfrmParBalanco::montar() {
    const std::optional<QDate> inicio = telas::lerData(MaskInicio);
    if (!inicio)
        return std::nullopt;
    const std::optional<QDate> fim = telas::lerData(Maskfim);
    if (!fim)
        return std::nullopt;
    QList<QVariantList> dados;
    // The five values of each row must stay in the order of the column names given to setDataset
    // below, since they are matched by position.
    for (const financeiro::LinhaBalanco& b : financeiro::balancoFinanceiro(
             contexto().conexao(), *inicio, *fim, telas::codigo(cbEmpresa), QDate::currentDate()))
        dados.append({b.conta, b.data, b.nome, telas::valor(b.entrada), telas::valor(b.saida)});
    report::Report r;
    r.load(QStringLiteral("RelBalancoFi.fr3"));
    r.setDataset(QStringLiteral("frxDBBalanco"),
                 telas::dataset({"CONTA", "DATA", "NOME", "ENTRADA", "SAIDA"}, dados));
    r.setDataset(forms::NomeDatasetEmpresa, forms::datasetEmpresa(contexto()));
    // The heading is built from the texts on screen, so with no single company chosen it carries
    // the list's own "<todas as empresas>".
    r.setVariable(QStringLiteral("PARAMETRO"), QStringLiteral("PERÍODO DE :") + MaskInicio->text() +
                                                   QStringLiteral("ATÉ: ") + Maskfim->text() +
                                                   QStringLiteral(" | EMPRESA:") + cbEmpresa->currentText());
    return r;
}

// The disabled button marks a report in progress: a second call made while mostrar is still
// running returns at once.
void TfrmParBalanco::btnImpClick() {
    if (!btnImp->isEnabled())
        return;
    btnImp->setEnabled(false);
    try {
        if (std::optional<report::Report> r = montar())
            mostrar(*r);
    } catch (const std::exception& e) {
        Mensagens::erro(QStringLiteral("Ocorreu o erro abaixo ao executar o processo escolhido."), e);
    }
    // Reached after a shown report, an unreadable date or a caught exception alike, so the user
    // can try again.
    btnImp->setEnabled(true);
}
