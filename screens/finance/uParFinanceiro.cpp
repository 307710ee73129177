/*
 * Drives one parameter window that serves six financial reports, the Tipo given at construction
 * deciding which controls are shown and which report is built. The constructor creates every
 * control, fills the lists this report needs and hides the rest. On print, btnImprimirClick()
 * calls montar(), which takes a snapshot of the controls through filtro(), checks the dates,
 * queries one of the two services and loads the rows into a report. parametro() then describes the
 * same snapshot in words for the report, and the finished report goes to the mostrar callable.
 * Errors raised on the way are shown as a message and leave the window open.
 */
#include "uParFinanceiro.h"

#include "Mensagens.h"
#include "Relatorios.h"
#include "ReportDataset.h"
#include "TelasFinanceiroInterno.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using ortaga::Currency;
using ortaga::Mensagens;
using namespace ortaga::financeiro;
using ortaga::pos::LinhaDiarioCaixa;
using ortaga::pos::LinhaVendaPorForma;

namespace {

// Stores each code as the item's data, which filtro() later reads back with currentData(). An
// empty list leaves no current item, so the code read back is 0.
void encher(QComboBox* c, const ortaga::Lista& l) {
    for (const ortaga::ItemLista& i : l)
        c->addItem(i.texto, i.codigo);
    c->setCurrentIndex(0);
}

// The report's rows: `campos` named, each row's values in their order.
template <class L, class F>
std::shared_ptr<ortaga::report::MemoryDataset> tabela(const QList<L>& linhas, const QStringList& campos,
                                                      F valores) {
    // Values are matched to field names by position only: the list returned by `valores` must have
    // the same order and length as `campos`. No rows gives an empty dataset that still has its
    // fields.
    auto ds = std::make_shared<ortaga::report::MemoryDataset>(campos);
    for (const L& l : linhas)
        ds->addRow(valores(l));
    return ds;
}

} // namespace

// Both services are built on the same connection, taken from the context.
TfrmParFinanceiroBase::TfrmParFinanceiroBase(ortaga::Contexto& contexto, Tipo tipo, QWidget* parent)
    : TfrmDefault(contexto, parent), m_tipo(tipo), m_servico(contexto.conexao()),
      m_vendas(contexto.conexao()) {
    // Indexed by the numeric value of `tipo`, as is `nomes` below: both arrays must follow the
    // order of the enum and gain an entry whenever it does.
    static const char* const titulos[] = {"Parâmetros - Caixa",
                                          "Parâmetros - Diário de Caixa",
                                          "Parâmetros - Vendas por Forma de Pgto",
                                          "Parâmetros - Resumo Financeiro",
                                          "Parâmetros - Financeiro Cartão",
                                          "Parâmetros - Financeiro Plano Conta"};
    static const char* const nomes[] = {"frmParCaixa",      "frmParDiario",           "frmParFPG",
                                        "frmParFinanceiro", "frmParFinanceiroCartao", "frmParPlanoConta"};
    setObjectName(QLatin1String(nomes[int(tipo)]));
    setWindowTitle(QString::fromUtf8(titulos[int(tipo)]));
    resize(560, 320);
    const QDate hoje = QDate::currentDate();
    // All controls are created whatever the report, because filtro() reads them without asking
    // which ones are in use.
    cbEmpresa = escolha(this, "cbEmpresa");
    cbConta = escolha(this, "cbConta");
    cbPlano = escolha(this, "cbPlano");
    cbUsuario = escolha(this, "cbUsuario");
    cbTipo = escolha(this, "cbTipo");
    chkPeriodo = new QCheckBox(QStringLiteral("Informar Periodo"), this);
    chkPeriodo->setObjectName(QStringLiteral("chkPeriodo"));
    // The suggested period runs from the first of the current month to today: opened on 17 May, it
    // offers 1 May to 17 May.
    edtInicio = campoData(this, "edtInicio", QDate(hoje.year(), hoje.month(), 1));
    edtFim = campoData(this, "edtFim", hoje);
    edtData = campoData(this, "edtData", hoje);
    btnImprimir = new QPushButton(QStringLiteral("F4 | Imprimir"), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnSair = new QPushButton(QStringLiteral("Esc | Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    // In a dialog, push buttons are auto-default and Enter typed in a field could press one; this
    // turns that off.
    for (QPushButton* b : {btnImprimir, btnSair})
        b->setAutoDefault(false);

    const bool empresa = tipo != Tipo::Diario;
    const bool periodo = tipo == Tipo::Caixa || tipo == Tipo::FormaPagamento || tipo == Tipo::Cartao ||
                         tipo == Tipo::PlanoConta;
    const bool pedeData = tipo == Tipo::Diario || tipo == Tipo::Financeiro;
    auto* f = new QFormLayout;
    // A failed query must not stop the window from opening. Each list is read before its row is
    // added, so a failure leaves that row and the later ones of this block out, and the loop
    // further down hides their controls. For Caixa, if contas() throws, only Empresa remains and
    // the account and plan codes are read as 0.
    try {
        if (empresa) {
            encher(cbEmpresa, m_servico.empresas());
            f->addRow(QStringLiteral("Empresa"), cbEmpresa);
        }
        if (tipo == Tipo::Caixa) {
            encher(cbConta, m_servico.contas());
            f->addRow(QStringLiteral("Conta"), cbConta);
        }
        if (tipo == Tipo::Diario) {
            // The diary reuses cbConta for the cash registers, so `conta` in the filter holds a
            // register's code for this report and an account's code for Caixa.
            encher(cbConta, m_servico.caixas());
            encher(cbUsuario, m_servico.usuarios());
            f->addRow(QStringLiteral("Caixa"), cbConta);
            f->addRow(QStringLiteral("Usuário"), cbUsuario);
        }
        if (tipo == Tipo::Caixa || tipo == Tipo::PlanoConta) {
            encher(cbPlano,
                   m_servico.planos(tipo == Tipo::Caixa ? QStringLiteral("<todas os plano de contas>")
                                                        : QStringLiteral("<Todos os planos de contas >")));
            f->addRow(QStringLiteral("Plano de Contas"), cbPlano);
        }
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
    if (tipo == Tipo::FormaPagamento || tipo == Tipo::PlanoConta) {
        // The order matters: filtro() takes index 1 as detailed, whatever the text says.
        cbTipo->addItems({QStringLiteral("RESUMIDO"), QStringLiteral("DETALHADO")});
        f->addRow(QStringLiteral("Tipo"), cbTipo);
    }
    if (tipo == Tipo::Cartao) {
        // Here index 1 of the same box means the receivables as origin, and index 0 the cash.
        cbTipo->addItems({QStringLiteral("CAIXA"), QStringLiteral("CONTAS À RECEBER")});
        f->addRow(QStringLiteral("Origem"), cbTipo);
    }
    if (periodo) {
        auto* h = new QHBoxLayout;
        h->addWidget(chkPeriodo);
        h->addWidget(edtInicio);
        h->addWidget(new QLabel(QStringLiteral("Até"), this));
        h->addWidget(edtFim);
        h->addStretch();
        f->addRow(QStringLiteral("Período"), h);
    }
    if (pedeData)
        f->addRow(QStringLiteral("Data"), edtData);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btnImprimir);
    b->addWidget(btnSair);
    // Installing the layout on the window last gives the form and button rows, built without a
    // parent, their owner.
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addStretch();
    v->addLayout(b);
    // Controls this report does not take stay out of sight.
    for (QWidget* w :
         {static_cast<QWidget*>(cbEmpresa), static_cast<QWidget*>(cbConta), static_cast<QWidget*>(cbPlano),
          static_cast<QWidget*>(cbUsuario), static_cast<QWidget*>(cbTipo)})
        if (f->indexOf(w) < 0)
            w->hide();
    // Tested by flag and not by indexOf() as above: these three sit in a nested row layout, where
    // the form's indexOf() doesn't find them even when they are shown.
    if (!periodo)
        for (QWidget* w : {static_cast<QWidget*>(chkPeriodo), static_cast<QWidget*>(edtInicio),
                           static_cast<QWidget*>(edtFim)})
            w->hide();
    if (!pedeData)
        edtData->hide();

    // Printing goes through this callable, so montar() only builds the report and doesn't depend
    // on how it is displayed.
    mostrar = [this](const ortaga::report::Report& r) { ortaga::forms::mostrarRelatorio(r, this); };
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { fecharSemPerguntar(); });
    teclaBotao(Qt::Key_F4, btnImprimir);
}

// Turns the controls into one filter, hidden ones included. A combo box that was not filled gives
// 0, which parametro() treats as no choice.
FiltroRelatorioCaixa TfrmParFinanceiroBase::filtro() const {
    FiltroRelatorioCaixa f;
    f.empresa = cbEmpresa->currentData().toInt();
    f.conta = cbConta->currentData().toInt();
    f.plano = cbPlano->currentData().toInt();
    f.usuario = cbUsuario->currentData().toInt();
    // Text that doesn't parse gives an invalid QDate and no error here; montar() is what rejects
    // it.
    f.data = QDate::fromString(edtData->text(), kData);
    // Choosing index 1 for Cartao sets this flag too, but montar() looks at it only for
    // FormaPagamento and PlanoConta.
    f.detalhado = cbTipo->currentIndex() == 1;
    f.origemReceber = m_tipo == Tipo::Cartao && cbTipo->currentIndex() == 1;
    // The sales by payment method always take the two dates; the others only when asked.
    if (chkPeriodo->isChecked() || m_tipo == Tipo::FormaPagamento) {
        f.inicio = QDate::fromString(edtInicio->text(), kData);
        f.fim = QDate::fromString(edtFim->text(), kData);
    } else {
        // Without a chosen period the bounds are wide but still valid dates, so they pass the
        // check in montar(). Cartao and PlanoConta also print them in their parameter line.
        f.inicio = m_tipo == Tipo::Caixa ? QDate(1000, 1, 1) : QDate(1900, 1, 1);
        f.fim = QDate(9999, 12, 1);
    }
    return f;
}

// Builds the text of the PARAMETRO variable, from the filter where it can and from the controls
// for names.
QString TfrmParFinanceiroBase::parametro(const FiltroRelatorioCaixa& f) const {
    const QString empresa = cbEmpresa->currentText();
    switch (m_tipo) {
    case Tipo::Caixa:
        // The first match wins and the rest go unmentioned: with no period, company 2 and account
        // 5 chosen, the text is "EMPRESA:2", although the account is still in the filter.
        if (chkPeriodo->isChecked())
            return QStringLiteral("PERÍODO DE ") + f.inicio.toString(kData) + QStringLiteral(" ATÉ ") +
                   f.fim.toString(kData);
        if (f.empresa > 0)
            return QStringLiteral("EMPRESA:") + QString::number(f.empresa);
        if (f.conta > 0)
            return QStringLiteral("CONTA:") + QString::number(f.conta);
        if (f.plano > 0)
            return QStringLiteral("PLANO:") + QString::number(f.plano);
        return QStringLiteral("<Todos>");
    case Tipo::Diario:
        return QStringLiteral("DATA:") + f.data.toString(kData);
    case Tipo::FormaPagamento:
        // Uses the dates as typed. They have been parsed and checked by then, since filtro() reads
        // both fields for this report even with the box unticked.
        return QStringLiteral("Empresa: ") + empresa + QStringLiteral(" | Periodo de :") + edtInicio->text() +
               QStringLiteral(" até") + edtFim->text();
    case Tipo::Financeiro:
        return QStringLiteral("DATA:") + f.data.toString(kData) + QStringLiteral(" | EMPRESA:") + empresa;
    case Tipo::Cartao:
    case Tipo::PlanoConta:
        return QStringLiteral("Empresa:") + empresa + QStringLiteral(" | Periodo de :") +
               f.inicio.toString(kData) + QStringLiteral(" até ") + f.fim.toString(kData);
    }
    return QString();
}

// Reads the filter once and uses it for the check, the query and the parameter text, so the three
// agree even if a control changes meanwhile.
ortaga::report::Report TfrmParFinanceiroBase::montar() {
    const FiltroRelatorioCaixa f = filtro();
    // Checked before any query or template load. The single date counts only for the two reports
    // that show its field.
    if (!f.inicio.isValid() || !f.fim.isValid() ||
        ((m_tipo == Tipo::Diario || m_tipo == Tipo::Financeiro) && !f.data.isValid()))
        throw ortaga::Erro(QStringLiteral("Data inválida."));
    ortaga::report::Report r;
    switch (m_tipo) {
    case Tipo::Caixa: {
        // One call brings the rows, the totals and both balances, so the figures printed together
        // come from the same result.
        const MovimentoCaixa m = m_servico.movimento(f);
        r.load(QStringLiteral("RelMovimentoCaixa.fr3"));
        // The dataset, field and variable names are the link to the template loaded above;
        // renaming one here means renaming it there.
        r.setDataset(QStringLiteral("frxDBCaixa"),
                     tabela(m.linhas,
                            {"CODIGO", "EMISSAO", "DOC", "HISTORICO", "VIRTUAL_PLANO", "VIRTUAL_CONTA",
                             "ENTRADA", "SAIDA"},
                            [](const LinhaMovimentoCaixa& l) {
                                return QVariantList{campo(l.codigo),    campo(l.emissao), campo(l.doc),
                                                    campo(l.historico), campo(l.plano),   campo(l.conta),
                                                    campo(l.entrada),   campo(l.saida)};
                            }));
        // The opening balance travels as a dataset of its own with a single row, while the totals
        // and the final balance are passed as variables.
        auto saldo = std::make_shared<ortaga::report::MemoryDataset>(QStringList{"SALDO"});
        saldo->addRow({QVariant::fromValue(m.saldoAnterior)});
        r.setDataset(QStringLiteral("frxDBSaldo"), saldo);
        r.setVariable(QStringLiteral("TENTRADA"), moedaArredondada(m.entradas));
        r.setVariable(QStringLiteral("TSAIDA"), moedaArredondada(m.saidas));
        r.setVariable(QStringLiteral("SALDO"), moedaArredondada(m.saldoFinal));
        break;
    }
    case Tipo::Diario:
        r.load(QStringLiteral("RelDiario.fr3"));
        r.setDataset(QStringLiteral("frxDBDiario"),
                     tabela(m_vendas.diario(f),
                            {"NUMERO", "HISTORICO", "LOGIN", "DESCRICAO", "DATA", "HORA", "ENTRADA", "SAIDA",
                             "TROCA", "SALDO"},
                            [](const LinhaDiarioCaixa& l) {
                                return QVariantList{campo(l.numero),    campo(l.historico), campo(l.login),
                                                    campo(l.descricao), campo(l.data),      campo(l.hora),
                                                    campo(l.entrada),   campo(l.saida),     campo(l.troca),
                                                    campo(l.saldo)};
                            }));
        break;
    case Tipo::FormaPagamento:
        // The flag picks the template, the dataset name and the columns together; the query call
        // is the same in both branches, with the flag carried inside the filter.
        if (f.detalhado) {
            r.load(QStringLiteral("RelVendasFPGD.fr3"));
            r.setDataset(QStringLiteral("frxDBFPGD"),
                         tabela(m_vendas.vendasPorForma(f),
                                {"DESCRICAO", "CODIGO", "DATA_EMISSAO", "CAIXA", "LOGIN", "VALOR"},
                                [](const LinhaVendaPorForma& l) {
                                    return QVariantList{campo(l.descricao),   campo(l.codigo),
                                                        campo(l.dataEmissao), campo(l.caixa),
                                                        campo(l.login),       campo(l.valor)};
                                }));
        } else {
            r.load(QStringLiteral("RelVendasFpg.fr3"));
            r.setDataset(
                QStringLiteral("frxDBFPG"),
                tabela(m_vendas.vendasPorForma(f), {"DESCRICAO", "VALOR"}, [](const LinhaVendaPorForma& l) {
                    // The summary takes two fields of the same row type that gives six in the
                    // detailed report.
                    return QVariantList{campo(l.descricao), campo(l.valor)};
                }));
        }
        break;
    case Tipo::Financeiro:
        r.load(QStringLiteral("RelFinanceiro.fr3"));
        // Shares its dataset name with the diary report but has other fields. They can't collide,
        // as each call of montar() fills a new Report.
        r.setDataset(
            QStringLiteral("frxDBDiario"),
            tabela(m_servico.resumoFinanceiro(f), {"CONTA", "ENTRADA", "SAIDA", "SALDO"},
                   [](const LinhaResumoFinanceiro& l) {
                       return QVariantList{campo(l.conta), campo(l.entrada), campo(l.saida), campo(l.saldo)};
                   }));
        break;
    case Tipo::Cartao:
        r.load(QStringLiteral("RelFinanceiroCartao.fr3"));
        r.setDataset(QStringLiteral("frxCartao"),
                     tabela(m_servico.cartao(f), {"CODIGO", "DATA_CREDITO", "HISTORICO", "ENTRADA"},
                            [](const LinhaCartao& l) {
                                return QVariantList{campo(l.codigo), campo(l.dataCredito), campo(l.historico),
                                                    campo(l.entrada)};
                            }));
        break;
    case Tipo::PlanoConta:
        // As with the payment methods, one query serves both layouts: eight columns when detailed,
        // five when summarised.
        if (f.detalhado) {
            r.load(QStringLiteral("RelFinanceiroPlanoD.fr3"));
            r.setDataset(QStringLiteral("frxPlanoD"),
                         tabela(m_servico.planoContas(f),
                                {"CODIGO", "DOC", "EMISSAO", "PLANO", "CONTA_COMPLETA", "HISTORICO",
                                 "ENTRADA", "SAIDA"},
                                [](const LinhaPlanoContas& l) {
                                    return QVariantList{campo(l.codigo),        campo(l.doc),
                                                        campo(l.emissao),       campo(l.plano),
                                                        campo(l.contaCompleta), campo(l.historico),
                                                        campo(l.entrada),       campo(l.saida)};
                                }));
        } else {
            r.load(QStringLiteral("RelFinanceiroPlanoR.fr3"));
            r.setDataset(
                QStringLiteral("frxPlanoR"),
                tabela(m_servico.planoContas(f), {"CODIGO", "PLANO", "CONTA_COMPLETA", "ENTRADA", "SAIDA"},
                       [](const LinhaPlanoContas& l) {
                           return QVariantList{campo(l.codigo), campo(l.plano), campo(l.contaCompleta),
                                               campo(l.entrada), campo(l.saida)};
                       }));
        }
        break;
    }
    // Common to the six reports, so it stands after the switch: a new case needs only its
    // template, rows and own variables.
    r.setDataset(ortaga::forms::NomeDatasetEmpresa, ortaga::forms::datasetEmpresa(contexto()));
    r.setVariable(QStringLiteral("PARAMETRO"), parametro(f));
    return r;
}

void TfrmParFinanceiroBase::btnImprimirClick() {
    // Disabled while the report is built and shown, so a second click can't start another run in
    // the meantime.
    btnImprimir->setEnabled(false);
    try {
        mostrar(montar());
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
    // Reached after success and after a reported error alike, because the handler above doesn't
    // rethrow; the user can correct a date and print again.
    btnImprimir->setEnabled(true);
}
