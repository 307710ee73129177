/*
 * Shows the occupied tables and prints them. Opening the window or changing the search text runs
 * localiza, which asks the sales service for the tables, keeps them in m_linhas and redraws the
 * grid from that list. btnImprimirClick prints the same m_linhas without a new query, so the paper
 * matches the last search. The print button follows the list: an empty result switches it off.
 */
#include "uMesasAbertas.h"

#include "Dados.h"
#include "Erro.h"
#include "GravaLog.h"
#include "Mensagens.h"
#include "Programa.h"
#include "SessaoVenda.h"
#include "uEspera.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

using ortaga::Mensagens;
using namespace ortaga::pos;

TfrmMesasAbertas::TfrmMesasAbertas(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmDefault(contexto, parent) {
    setObjectName(QStringLiteral("frmMesasAbertas"));
    setWindowTitle(QStringLiteral("Mesas Abertas"));
    resize(520, 420);
    grpLoc = new QGroupBox(QStringLiteral("F6 | Localizar "), this);
    edtLoc = new QLineEdit(grpLoc);
    edtLoc->setObjectName(QStringLiteral("edtLoc"));
    edtLoc->setMaxLength(9);
    edtLoc->setToolTip(QStringLiteral("Digite aqui código mesa"));
    edtLoc->setPlaceholderText(QStringLiteral("Digite aqui código mesa"));
    // Limits typing to digits; with the nine-character limit the largest number is 999999999,
    // which fits an int. Text set by code skips the validator, so localiza still checks the
    // conversion.
    edtLoc->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtLoc));
    (new QHBoxLayout(grpLoc))->addWidget(edtLoc);
    DBGrid1 = new QTableWidget(0, 4, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral(">>Código"), QStringLiteral("Nome da Mesa"),
                                        QStringLiteral("Data"), QStringLiteral("Hora")});
    DBGrid1->setColumnHidden(1, true);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    btnImprimir = new QPushButton(QStringLiteral("F2 | Imprimir"), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnImprimir->setToolTip(QStringLiteral("Imprimir relatório gerencial de mesas abertas"));
    btnSair = new QPushButton(QStringLiteral("Esc | Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    // In a dialog an auto-default button takes Enter; switching that off keeps Enter in the search
    // box from printing or closing.
    for (QPushButton* b : {btnImprimir, btnSair})
        b->setAutoDefault(false);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnImprimir);
    botoes->addWidget(btnSair);
    auto* v = new QVBoxLayout(this);
    v->addWidget(grpLoc);
    v->addWidget(DBGrid1, 1);
    v->addLayout(botoes);

    connect(edtLoc, &QLineEdit::textChanged, this, [this] { localiza(); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { reject(); });
    teclaBotao(Qt::Key_F2, btnImprimir);
    tecla(Qt::Key_F6, [this] { edtLoc->setFocus(); });
    const auto mover = [this](int passo) {
        // With no rows the upper bound would be -1, below the lower one, which std::clamp does not
        // allow. With 5 rows, Down on row 4 stays on 4, and Up on row 0 stays on 0.
        if (DBGrid1->rowCount() > 0)
            DBGrid1->setCurrentCell(std::clamp(DBGrid1->currentRow() + passo, 0, DBGrid1->rowCount() - 1), 0);
    };
    teclaEm(Qt::Key_Down, edtLoc, [mover] { mover(1); });
    teclaEm(Qt::Key_Up, edtLoc, [mover] { mover(-1); });
}

void TfrmMesasAbertas::PosOnShow() {
    localiza();
    edtLoc->setFocus();
}

void TfrmMesasAbertas::localiza() {
    const QString t = edtLoc->text().trimmed();
    try {
        // A number too long for a table matches none.
        bool ok = true;
        // An empty box passes 0 to the service, and ok stays true because no conversion takes
        // place.
        const int codigo = t.isEmpty() ? 0 : t.toInt(&ok);
        m_linhas =
            !ok ? QList<MesaAberta>() : contexto().servico<ServicoVenda>().mesas().mesasAbertas(codigo);
        // A typed 0 or 000 converts to the same 0 that stands for an empty box, so its result is
        // dropped instead of being shown as if nothing had been typed.
        if (ok && !t.isEmpty() && codigo == 0)
            m_linhas.clear();
    } catch (const std::exception& e) {
        // Drops the rows of the previous search, so a failed query leaves neither an old grid nor
        // a list that could be printed.
        m_linhas.clear();
        Mensagens::erro(ortaga::mensagemDe(e));
    }
    DBGrid1->setRowCount(static_cast<int>(m_linhas.size()));
    for (int r = 0; r < m_linhas.size(); ++r) {
        const MesaAberta& m = m_linhas[r];
        // The number is padded to three digits, so 7 shows as 007 while 1234 keeps its four.
        const QString celulas[] = {QStringLiteral("%1").arg(m.codigo, 3, 10, QLatin1Char('0')), m.descricao,
                                   m.data.toString(QStringLiteral("dd/MM/yyyy")),
                                   m.hora.toString(QStringLiteral("HH:mm"))};
        for (int c = 0; c < 4; ++c)
            DBGrid1->setItem(r, c, new QTableWidgetItem(celulas[c]));
    }
    if (!m_linhas.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
    btnImprimir->setEnabled(!m_linhas.isEmpty());
}

void TfrmMesasAbertas::btnImprimirClick() {
    // The method is public and can be called without the button, so the empty list is tested here
    // as well.
    if (m_linhas.isEmpty())
        return;
    btnImprimir->setEnabled(false);
    TfrmStatus status(this);
    status.lblstatus->setText(QStringLiteral("Imprimindo..."));
    status.show();
    try {
        if (!contexto().temImpressao())
            throw ortaga::Erro(QStringLiteral("Erro ao imprimir!"));
        // A terminal without a configured name is looked up by the computer's name.
        const QString terminal =
            contexto().terminal().isEmpty() ? TDados::Getcomputer() : contexto().terminal();
        imprimirRelatorioMesas(contexto().impressao(), contexto().servico<ServicoVenda>().portaBar(terminal),
                               ortaga::pastaPrograma(), textoMesasAbertas(m_linhas));
    } catch (const std::exception& e) {
        // The status window goes away before the error message opens; the hide after the catch
        // serves the successful path.
        status.hide();
        GravaLog(QStringLiteral("Erro -207: ") + ortaga::mensagemDe(e));
        Mensagens::erro(QStringLiteral("Erro no Relatório Gerencial de Mesas Abertas\r\n") +
                        ortaga::mensagemDe(e));
    }
    status.hide();
    btnImprimir->setEnabled(true);
}
