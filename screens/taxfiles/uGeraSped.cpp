/*
 * Implements the common part of the two Sped dialogs: the constructor creates the shared widgets,
 * and the derived constructor adds its own rows and then calls terminaLayout(). At run time the
 * derived btnExecuteClicked() takes the values from parametros() and passes a generating function
 * to executa(). That method drives the progress bar, turns exceptions into messages and enables
 * the button again. The dates, m_cnpj and m_tipoArquivo feed NomeCaminho(), which has to run after
 * each change of period to keep the displayed file name current.
 */
#include "uGeraSped.h"

#include "Erro.h"
#include "Mensagens.h"
#include "Programa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using ortaga::Mensagens;

namespace {

QDateEdit* campoDataSped(const QString& nome, const QDate& valor) {
    auto* e = new QDateEdit(valor);
    e->setObjectName(nome);
    e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    e->setCalendarPopup(true);
    return e;
}

} // namespace

TFrmSpedBase::TFrmSpedBase(ortaga::Contexto& contexto, const QString& titulo, const QString& tipoArquivo,
                           QWidget* parent)
    : QDialog(parent), m_contexto(contexto), m_tipoArquivo(tipoArquivo) {
    setWindowTitle(titulo);
    hoje = [] { return QDate::currentDate(); };
    pasta = QDir(ortaga::pastaPrograma()).filePath(QStringLiteral("Sped"));
    const int empresa = contexto.sessao().empresa;
    const auto& arquivos = contexto.servico<ortaga::taxfiles::ServicoArquivosFiscais>();

    auto* raiz = new QVBoxLayout(this);
    m_form = new QFormLayout;
    raiz->addLayout(m_form);
    cbEmpresa = new QComboBox;
    cbEmpresa->setObjectName(QStringLiteral("cbEmpresa"));
    cbContador = new QComboBox;
    cbContador->setObjectName(QStringLiteral("cbContador"));
    // A list that cannot be read stays empty; generating then names the fault.
    try {
        // The three reads share one try, so a failure skips those after it: m_cnpj can stay empty
        // although both lists were filled.
        for (const auto& e : arquivos.empresas())
            cbEmpresa->addItem(e.nome, e.codigo);
        for (const auto& c : arquivos.contadores())
            cbContador->addItem(c.nome, c.codigo);
        m_cnpj = arquivos.cnpjEmpresa(empresa);
    } catch (const std::exception&) {
    }
    // findData() gives -1 when the company is not in the list. The combo then has no selection and
    // parametros() delivers company 0.
    cbEmpresa->setCurrentIndex(cbEmpresa->findData(empresa));
    cbEmpresa->setEnabled(false);
    const int contador = cbContador->findData(1);
    // The accountant with code 1 is preselected, or the first in the list when there is no such
    // code.
    cbContador->setCurrentIndex(contador >= 0 ? contador : 0);
    m_form->addRow(QStringLiteral("Empresa"), cbEmpresa);
    m_form->addRow(QStringLiteral("Contador"), cbContador);

    const QDate agora = QDate::currentDate();
    const QDate inicio(agora.year(), agora.month(), 1);
    dtIni = campoDataSped(QStringLiteral("dtIni"), inicio);
    // Going one month on and one day back finds the last day for any month length: 01/02/2024
    // becomes 01/03/2024, then 29/02/2024.
    dtFim = campoDataSped(QStringLiteral("dtFim"), inicio.addMonths(1).addDays(-1));
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(dtIni);
    periodo->addWidget(new QLabel(QStringLiteral("até")));
    periodo->addWidget(dtFim);
    periodo->addStretch();
    m_form->addRow(QStringLiteral("Período de"), periodo);
    connect(dtIni, &QDateEdit::editingFinished, this, &TFrmSpedBase::dtIniExit);
    connect(dtFim, &QDateEdit::editingFinished, this, &TFrmSpedBase::dtFimExit);

    edArq = new QLineEdit;
    edArq->setObjectName(QStringLiteral("edArq"));
    edArq->setReadOnly(true);
    edArq->setFocusPolicy(Qt::NoFocus);
    m_form->addRow(QStringLiteral("Arquivo"), edArq);
    CbTipo = new QComboBox;
    CbTipo->setObjectName(QStringLiteral("CbTipo"));
    CbTipo->addItems({QStringLiteral("ORIGINAL"), QStringLiteral("SUBSTITUTO")});
    m_form->addRow(QStringLiteral("Tipo"), CbTipo);
    ckSemMovimento = new QCheckBox(QStringLiteral("Sem Movimento"));
    ckSemMovimento->setObjectName(QStringLiteral("ckSemMovimento"));

    pbProgresso = new QProgressBar;
    pbProgresso->setObjectName(QStringLiteral("pbProgresso"));
    pbProgresso->setValue(0);
    lbEtapa = new QLabel;
    lbEtapa->setObjectName(QStringLiteral("lbEtapa"));
    btnExecute = new QPushButton(QStringLiteral("F2 | Gerar"));
    btnExecute->setObjectName(QStringLiteral("btnExecute"));
    btnSair = new QPushButton(QStringLiteral("Esc | Sair"));
    btnSair->setObjectName(QStringLiteral("btnSair"));
    // The virtual call is resolved at the click, when the derived dialog is complete, so its own
    // generation runs.
    connect(btnExecute, &QPushButton::clicked, this, [this] { btnExecuteClicked(); });
    connect(btnSair, &QPushButton::clicked, this, &TFrmSpedBase::btnSairClick);
    // Has to come last: it reads dtIni and m_cnpj and writes to edArq.
    NomeCaminho();
}

// An empty label lets the field span the whole row, which suits a checkbox that carries its own
// text. Rows added here land between "Tipo" and "Sem Movimento".
void TFrmSpedBase::adicionaLinha(const QString& rotulo, QWidget* campo) {
    if (rotulo.isEmpty())
        m_form->addRow(campo);
    else
        m_form->addRow(rotulo, campo);
}

// Must be called once, at the end of the derived constructor. Until then ckSemMovimento, the
// progress widgets and the buttons belong to no layout and have no parent. The cast relies on the
// base constructor having installed a QVBoxLayout.
void TFrmSpedBase::terminaLayout() {
    m_form->addRow(ckSemMovimento);
    auto* raiz = static_cast<QVBoxLayout*>(layout());
    raiz->addWidget(lbEtapa);
    raiz->addWidget(pbProgresso);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnExecute);
    botoes->addWidget(btnSair);
    raiz->addLayout(botoes);
}

void TFrmSpedBase::dtIniExit() {
    const QDate d = dtIni->date();
    // Leaving 10/02/2024 sets the end to 29/02/2024. setDate() does not emit editingFinished, so
    // the two exit handlers do not trigger each other.
    dtFim->setDate(QDate(d.year(), d.month(), d.daysInMonth()));
    NomeCaminho();
}

void TFrmSpedBase::dtFimExit() {
    const QDate d = dtFim->date();
    dtIni->setDate(QDate(d.year(), d.month(), 1));
    NomeCaminho();
}

void TFrmSpedBase::NomeCaminho() {
    try {
        edArq->setText(ortaga::taxfiles::nomeArquivoSped(m_cnpj, m_tipoArquivo, dtIni->date()));
    } catch (const std::exception&) {
        // A name that cannot be built leaves the field blank rather than showing the name of the
        // previous period.
        edArq->clear();
    }
}

void TFrmSpedBase::btnSairClick() {
    reject();
}

ortaga::taxfiles::ParametrosSped TFrmSpedBase::parametros() const {
    ortaga::taxfiles::ParametrosSped p;
    p.empresa = cbEmpresa->currentData().toInt();
    p.contador = cbContador->currentData().toInt();
    p.usuario = m_contexto.sessao().usuario;
    p.inicio = dtIni->date();
    p.fim = dtFim->date();
    p.hoje = hoje();
    p.substituto = CbTipo->currentText() == QLatin1String("SUBSTITUTO");
    p.semMovimento = ckSemMovimento->isChecked();
    return p;
}

// Runs `gera` synchronously, so callers may capture their locals by reference. The caller disables
// btnExecute beforehand; this method enables it again on success and on a caught failure, in both
// cases before the message opens.
QString TFrmSpedBase::executa(const std::function<QString(const ortaga::taxfiles::ProgressoSped&)>& gera,
                              const QString& sucesso) {
    const auto progresso = [this](int passo, int total, const QString& etapa) {
        pbProgresso->setMaximum(total);
        pbProgresso->setValue(passo);
        lbEtapa->setText(etapa);
        // The window stays drawn during the run; the keys wait for its end.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    QString arquivo;
    try {
        arquivo = gera(progresso);
    } catch (const std::exception& e) {
        pbProgresso->setValue(0);
        lbEtapa->clear();
        btnExecute->setEnabled(true);
        Mensagens::erro(ortaga::mensagemDe(e));
        return {};
    }
    // Fills the bar even if the last reported step was below the total.
    pbProgresso->setValue(pbProgresso->maximum());
    lbEtapa->clear();
    btnExecute->setEnabled(true);
    Mensagens::informacao(sucesso);
    const ortaga::taxfiles::ParametrosSped p = parametros();
    if (const QString aviso = m_contexto.servico<ortaga::taxfiles::ServicoArquivosFiscais>().avisoHomologacao(
            p.empresa, p.inicio, p.fim);
        !aviso.isEmpty())
        Mensagens::informacao(aviso);
    return arquivo;
}

void TFrmSpedBase::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Escape:
        btnSairClick();
        return;
    case Qt::Key_F2:
        // A disabled button does not stop the key, so without this test F2 could start a
        // generation while the button is disabled.
        if (btnExecute->isEnabled())
            btnExecuteClicked();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Handled here because QDialog would otherwise use Enter to press its default button.
        focusNextChild();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}
