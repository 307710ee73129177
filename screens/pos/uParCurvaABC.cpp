/*
 * Reads a company and an optional period, has m_curva calculate the product lines for them, and
 * prints the lines ordered by class and value. Control goes from btnImpClick to relatorio and from
 * there to filtro. Either of those two can end the run by showing its own message and returning
 * nullopt, which the caller passes on without a second message. The database is queried again on
 * each print, as no lines are kept between runs.
 */
#include "uParCurvaABC.h"

#include "Empresas.h"
#include "Mensagens.h"
#include "Relatorios.h"
#include "ReportDataset.h"
#include "TelasPdvInterno.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ortaga;

namespace {}

TfrmParCurvaABC::TfrmParCurvaABC(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmDefault(contexto, parent), m_curva(contexto.conexao()) {
    setObjectName(QStringLiteral("frmParCurvaABC"));
    setWindowTitle(QStringLiteral("Curva ABC"));
    cbEmpresa = new QComboBox(this);
    cbEmpresa->setObjectName(QStringLiteral("cbEmpresa"));
    // Each entry carries its company code as item data, and 0 stands for all companies. filtro
    // passes the number on, and relatorio tests it with "> 0".
    cbEmpresa->addItem(QStringLiteral("<todas as empresas>"), 0);
    for (const ItemLista& e : Empresas(contexto.conexao()).lista())
        cbEmpresa->addItem(e.texto, e.codigo);
    chkPeriodo = new QCheckBox(QStringLiteral("Informar Periodo"), this);
    chkPeriodo->setObjectName(QStringLiteral("chkPeriodo"));
    MaskInicio = new QLineEdit(this);
    MaskInicio->setObjectName(QStringLiteral("MaskInicio"));
    MaskFim = new QLineEdit(this);
    MaskFim->setObjectName(QStringLiteral("MaskFim"));
    // The mask only forces digits into place: 31/02 fits it as well as a real day does, so filtro
    // still has to check the dates.
    for (QLineEdit* e : {MaskInicio, MaskFim})
        e->setInputMask(QStringLiteral("99/99/9999"));
    const QDate hoje = QDate::currentDate();
    // Written with kData, the same format filtro parses with; the two must stay equal or the
    // initial dates would be refused.
    MaskInicio->setText(QDate(hoje.year(), hoje.month(), 1).toString(kData));
    MaskFim->setText(hoje.toString(kData));
    btnImp = new QPushButton(QStringLiteral("F4 | Imprimir"), this);
    btnImp->setObjectName(QStringLiteral("btnImp"));
    bbSair = new QPushButton(QStringLiteral("Esc | Sair"), this);
    bbSair->setObjectName(QStringLiteral("bbSair"));
    for (QPushButton* b : {btnImp, bbSair})
        b->setAutoDefault(false);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Selecione Empresa"), cbEmpresa);
    form->addRow(chkPeriodo);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(MaskInicio);
    periodo->addWidget(MaskFim);
    form->addRow(QStringLiteral("Período"), periodo);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnImp);
    botoes->addWidget(bbSair);
    auto* l = new QVBoxLayout(this);
    l->addLayout(form);
    l->addLayout(botoes);
    connect(btnImp, &QPushButton::clicked, this, [this] { btnImpClick(); });
    connect(bbSair, &QPushButton::clicked, this, &TfrmParCurvaABC::reject);
    teclaBotao(Qt::Key_F4, btnImp);
}

std::optional<pos::FiltroCurvaABC> TfrmParCurvaABC::filtro() {
    pos::FiltroCurvaABC f;
    f.empresa = cbEmpresa->currentData().toInt();
    // With the box unchecked the dates are not even parsed, and the filter keeps its default
    // inicio and fim. A wrong date left in the fields then has no effect.
    if (chkPeriodo->isChecked()) {
        const QDate inicio = QDate::fromString(MaskInicio->text(), kData);
        const QDate fim = QDate::fromString(MaskFim->text(), kData);
        if (!inicio.isValid() || !fim.isValid()) {
            // Only one date is named. If the start is wrong it is the one shown, even when the end
            // is wrong too; otherwise it is the end.
            Mensagens::erro(QStringLiteral("'%1' não é uma data válida")
                                .arg(inicio.isValid() ? MaskFim->text() : MaskInicio->text()));
            return std::nullopt;
        }
        f.inicio = inicio;
        f.fim = fim;
    }
    return f;
}

std::optional<report::Report> TfrmParCurvaABC::relatorio() {
    const std::optional<pos::FiltroCurvaABC> f = filtro();
    if (!f)
        return std::nullopt;
    const QList<pos::LinhaCurvaABC> linhas = m_curva.calcular(*f);
    if (linhas.isEmpty()) {
        Mensagens::informacao(QStringLiteral("Não existe nenhum registro para ser visualizado!"));
        return std::nullopt;
    }
    // Class first, then value, greatest first.
    QList<pos::LinhaCurvaABC> ordem = linhas;
    // Lines A 500, B 700 and A 900 come out as A 900, A 500, B 700. Lines equal in both class and
    // total keep the order calcular gave them.
    std::stable_sort(ordem.begin(), ordem.end(), [](const auto& a, const auto& b) {
        return a.curva != b.curva ? a.curva < b.curva : b.total < a.total;
    });
    // The names here and the values given to addRow below pair up by position, so a column has to
    // be added or moved in both.
    auto ds = std::make_shared<report::MemoryDataset>(
        QStringList{"ID_PRODUTO", "DESCRICAO", "QTD", "TOTAL", "PERCENTUAL", "CURVA", "FKEMPRESA"});
    // Amounts go in as text with two decimals. FKEMPRESA is a null value, not 0, when the report
    // covers all companies.
    for (const pos::LinhaCurvaABC& l : ordem)
        ds->addRow({l.produto, l.descricao, l.qtd.toString(2), l.total.toString(2), l.percentual.toString(2),
                    l.curva, f->empresa > 0 ? QVariant(f->empresa) : QVariant()});
    report::Report r;
    r.load(QStringLiteral("RelCurvaABC.fr3"));
    r.setDataset(QStringLiteral("frxDBVendas"), ds);
    r.setDataset(forms::NomeDatasetEmpresa, forms::datasetEmpresa(contexto()));
    // The box texts can be printed as typed, because filtro has already parsed them in this same
    // call whenever the period is checked.
    r.setVariable(QStringLiteral("PARAMETRO"), chkPeriodo->isChecked()
                                                   ? QStringLiteral("PERÍODO DE ") + MaskInicio->text() +
                                                         QStringLiteral(" ATÉ ") + MaskFim->text()
                                                   : QStringLiteral("TODOS"));
    return r;
}

void TfrmParCurvaABC::btnImpClick() {
    if (!btnImp->isEnabled())
        return;
    // Stays off while the report is built and shown, so that a repeated call returns at the test
    // above. It is switched on again after a caught error too.
    btnImp->setEnabled(false);
    try {
        if (std::optional<report::Report> r = relatorio())
            forms::mostrarRelatorio(*r, this);
    } catch (const std::exception& e) {
        Mensagens::erro(QStringLiteral("Ocorreu o erro abaixo ao executar o processo escolhido."), e);
    }
    btnImp->setEnabled(true);
}
