/*
 * Prints one of three restaurant table reports chosen by radio button. btnImprimirClick reads the
 * chosen option and calls the report's method, which gets its rows from m_mesas, stops with a
 * notice when there are none, and hands the finished text to imprimir(). That method does the
 * printing for all three and shows and logs its failures, so the callers only act on its true or
 * false. The table number is used by the first report alone, and that report also marks the table
 * after a successful print.
 */
#include "uRelatriosGerenciais.h"

#include "Dados.h"
#include "Erro.h"
#include "GravaLog.h"
#include "Mensagens.h"
#include "Mesas.h"
#include "Programa.h"
#include "SessaoVenda.h"
#include "uEspera.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using ortaga::Mensagens;
using namespace ortaga::pos;

TfrmRelatriosGerenciais::TfrmRelatriosGerenciais(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmDefault(contexto, parent), m_mesas(contexto.conexao(), contexto.sessao()) {
    setObjectName(QStringLiteral("frmRelatriosGerenciais"));
    setWindowTitle(QStringLiteral("Relatórios Gerenciais"));
    auto* grupo = new QGroupBox(this);
    m_grupo = new QButtonGroup(this);
    auto* gl = new QVBoxLayout(grupo);
    const QStringList opcoes{QStringLiteral("Conferência de Mesa"),
                             QStringLiteral("Transferências entre Mesas"), QStringLiteral("Mesas Abertas")};
    // The loop index becomes the button's id in the group. opcao(), opcaoEscolhida() and the
    // switch in btnImprimirClick depend on it, so a change in the order of these captions must be
    // made there too.
    for (int i = 0; i < opcoes.size(); ++i) {
        auto* r = new QRadioButton(opcoes[i], grupo);
        r->setObjectName(QStringLiteral("rdgOpcoes%1").arg(i));
        m_grupo->addButton(r, i);
        gl->addWidget(r);
        rdgOpcoes << r;
    }
    // Option 0 starts checked and the number field starts enabled, so the two agree. idClicked is
    // emitted for user clicks only, so opcaoEscolhida() does not run for this initial choice.
    rdgOpcoes.first()->setChecked(true);
    grpLoc = new QGroupBox(QStringLiteral("F6 | Localizar "), this);
    edtLoc = new QLineEdit(grpLoc);
    edtLoc->setObjectName(QStringLiteral("edtLoc"));
    // Nine digits give at most 999999999, which fits in an int, so the later toInt() cannot
    // overflow.
    edtLoc->setMaxLength(9);
    edtLoc->setToolTip(QStringLiteral("Digite aqui código mesa"));
    edtLoc->setPlaceholderText(QStringLiteral("Digite aqui código mesa"));
    // The pattern also accepts an empty text; validarConferencia() deals with that when printing.
    edtLoc->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtLoc));
    (new QHBoxLayout(grpLoc))->addWidget(edtLoc);
    btnImprimir = new QPushButton(QStringLiteral("F2 | Imprimir"), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnSair = new QPushButton(QStringLiteral("Esc | Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    // Without this, Enter in the number field could press one of the buttons instead of only
    // moving the focus.
    for (QPushButton* b : {btnImprimir, btnSair})
        b->setAutoDefault(false);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnImprimir);
    botoes->addWidget(btnSair);
    auto* v = new QVBoxLayout(this);
    v->addWidget(grupo);
    v->addWidget(grpLoc);
    v->addLayout(botoes);

    connect(m_grupo, &QButtonGroup::idClicked, this, [this](int i) { opcaoEscolhida(i); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { reject(); });
    teclaBotao(Qt::Key_F2, btnImprimir);
    // For the reports that take no table number the field is disabled, and F6 then does nothing.
    tecla(Qt::Key_F6, [this] {
        if (edtLoc->isEnabled())
            edtLoc->setFocus();
    });
    for (int k : {Qt::Key_Return, Qt::Key_Enter})
        teclaEm(k, edtLoc, [this] { btnImprimir->setFocus(); });
}

int TfrmRelatriosGerenciais::opcao() const {
    return m_grupo->checkedId();
}

// A number typed for the conference is dropped on each click on an option, even on the one already
// chosen. The field accepts input for option 0 only.
void TfrmRelatriosGerenciais::opcaoEscolhida(int indice) {
    edtLoc->clear();
    edtLoc->setEnabled(indice == 0);
    if (indice == 0)
        edtLoc->setFocus();
}

void TfrmRelatriosGerenciais::btnImprimirClick() {
    switch (opcao()) {
    case 0: {
        // An empty reason means the table can be printed. Otherwise the refused number is cleared
        // for retyping, except when the reason is the request to type a code. That case is
        // recognised by the exact text of the message, so the wording here must match the one in
        // validarConferencia().
        const QString motivo = m_mesas.validarConferencia(edtLoc->text());
        if (!motivo.isEmpty()) {
            Mensagens::informacao(motivo);
            if (motivo != QLatin1String("Digite o código!"))
                edtLoc->clear();
            edtLoc->setFocus();
            return;
        }
        ImprimirConfMesa();
        break;
    }
    case 1:
        ImprimirTransfMesas();
        break;
    case 2:
        ImprimirMesasAbertas();
        break;
    default:
        break;
    }
}

// Sends `texto` to the bar printer port of this terminal. `log` is the prefix of the log entry,
// such as "Erro -208: ", and `titulo` is the first line of the error box.
bool TfrmRelatriosGerenciais::imprimir(const QString& texto, const QString& log, const QString& titulo) {
    // Disabled while the job runs; the catch below does not return, so the button is enabled again
    // after a failure too.
    btnImprimir->setEnabled(false);
    TfrmStatus status(this);
    status.lblstatus->setText(QStringLiteral("Imprimindo..."));
    status.show();
    bool ok = true;
    try {
        // A context without printing is raised as an error, so it is logged and shown by the same
        // catch as a printer failure.
        if (!contexto().temImpressao())
            throw ortaga::Erro(QStringLiteral("Erro ao imprimir!"));
        // The port is looked up by company and terminal name; when the context has no terminal
        // name, the computer's name is used.
        imprimirRelatorioMesas(
            contexto().impressao(),
            portaBarTerminal(contexto().conexao(), sessao().empresa,
                             contexto().terminal().isEmpty() ? TDados::Getcomputer() : contexto().terminal()),
            ortaga::pastaPrograma(), texto);
    } catch (const std::exception& e) {
        ok = false;
        // Hidden before the error box opens, so that "Imprimindo..." is not still on the screen
        // while the operator reads the failure.
        status.hide();
        GravaLog(log + ortaga::mensagemDe(e));
        Mensagens::erro(titulo + QStringLiteral("\r\n") + ortaga::mensagemDe(e) +
                        QStringLiteral("\r\n\r\nEntre em contato com o suporte técnico"));
    }
    status.hide();
    btnImprimir->setEnabled(true);
    return ok;
}

// Reads the table's rows, prints them, marks the table and clears the field for the next number.
// Each earlier stop leaves the table unmarked and the typed number in place.
void TfrmRelatriosGerenciais::ImprimirConfMesa() {
    Mesas& mesas = m_mesas;
    const int mesa = edtLoc->text().trimmed().toInt();
    QList<LinhaConferencia> linhas;
    // Covers the reading only; imprimir() reports its own failures, with the same -209 prefix, so
    // one problem is not shown twice.
    try {
        linhas = mesas.conferencia(mesa);
    } catch (const std::exception& e) {
        GravaLog(QStringLiteral("Erro -209: ") + ortaga::mensagemDe(e));
        Mensagens::erro(QStringLiteral("Erro no Relatório Gerencial Conferência de Mesa\r\n") +
                        ortaga::mensagemDe(e) +
                        QStringLiteral("\r\n\r\nEntre em contato com o suporte técnico"));
        return;
    }
    if (linhas.isEmpty()) {
        Mensagens::informacao(QStringLiteral("Não há mesa aberta!"));
        return;
    }
    if (!imprimir(textoConferenciaMesa(mesa, linhas, QDateTime::currentDateTime()),
                  QStringLiteral("Erro -209: "),
                  QStringLiteral("Erro no Relatório Gerencial Conferência de Mesa")))
        return;
    // The table is marked only once its conference was printed.
    mesas.marcarConferencia(mesa);
    Mensagens::informacao(QStringLiteral("Impressão realizada com sucesso!"));
    edtLoc->clear();
}

// Nothing is marked afterwards, so this report can be printed again at will. A failed print has
// already been reported by imprimir(), so only success needs a message here.
void TfrmRelatriosGerenciais::ImprimirTransfMesas() {
    const QList<LinhaTransferencia> linhas = m_mesas.transferencias();
    if (linhas.isEmpty()) {
        Mensagens::informacao(QStringLiteral("Não há transferências de mesas abertas"));
        return;
    }
    if (imprimir(textoTransferenciasMesas(linhas), QStringLiteral("Erro -208: "),
                 QStringLiteral("Erro no Relatório Gerencial Transferências entre Mesas")))
        Mensagens::informacao(QStringLiteral("Impressão realizada com sucesso!"));
}

// Takes no input from the window: the rows come straight from m_mesas, and an empty list ends with
// a notice instead of a blank receipt.
void TfrmRelatriosGerenciais::ImprimirMesasAbertas() {
    const QList<MesaAberta> linhas = m_mesas.mesasAbertas();
    if (linhas.isEmpty()) {
        Mensagens::informacao(QStringLiteral("Não há mesas abertas"));
        return;
    }
    if (imprimir(textoMesasAbertas(linhas), QStringLiteral("Erro -207: "),
                 QStringLiteral("Erro no Relatório Gerencial de Mesas Abertas")))
        Mensagens::informacao(QStringLiteral("Impressão realizada com sucesso!"));
}
