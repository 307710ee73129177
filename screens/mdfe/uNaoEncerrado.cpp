/*
 * Shows the manifests still awaiting closure and closes the selected one. Searching asks the tax
 * authority through EncerramentoMDFe, and closing sends the selected item to it; both then call
 * carregar, which reads the list again and rebuilds the grid. Grid row r always stands for
 * m_lista[r], so the grid must not be sorted on its own.
 */
#include "uNaoEncerrado.h"

#include "Acoes.h"
#include "Mensagens.h"
#include "ServicoMDFe.h"
#include "uEspera.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using ortaga::Mensagens;
using namespace ortaga::mdfe;
using ortaga::mdfe::telas::guardar;

TfrmEncerrar::TfrmEncerrar(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmDefault(contexto, parent), m_encerramento(contexto.conexao(), contexto.sessao()) {
    setObjectName(QStringLiteral("frmEncerrar"));
    setWindowTitle(QStringLiteral("MDF-e  não encerrados"));
    resize(760, 420);
    // Opens the wait window on a busy status and closes it on an idle one. processEvents lets it
    // paint during a blocking call, but also delivers clicks, which is why the handlers disable
    // their button while they work.
    m_encerramento.AoMudarStatus = [this](const QString& texto, bool ocioso) {
        if (ocioso)
            FecharEspera();
        else
            AbrirEspera(this, texto, 0);
        QApplication::processEvents();
    };
    lblEmpresa = new QLabel(this);
    lblEmpresa->setObjectName(QStringLiteral("lblEmpresa"));
    grid = new QTableWidget(0, 2, this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setHorizontalHeaderLabels({QStringLiteral("Chave"), QStringLiteral("Protocolo")});
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setAlternatingRowColors(true);
    grid->setStyleSheet(
        QStringLiteral("QTableWidget { background: rgb(245, 248, 250); alternate-background-color: "
                       "rgb(231, 236, 241); selection-background-color: rgb(192, 192, 192); "
                       "selection-color: black; }"));
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grid->setColumnWidth(1, 180);
    btnPesquisar = new QPushButton(QStringLiteral("F2 | Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    btnEncerrar = new QPushButton(QStringLiteral("F3 | Encerrar"), this);
    btnEncerrar->setObjectName(QStringLiteral("btnEncerrar"));
    btnSair = new QPushButton(QStringLiteral("Esc | Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    // In a dialog, push buttons are auto-default, so Enter could press one of them; this prevents
    // an accidental search or closure.
    for (QPushButton* b : {btnPesquisar, btnEncerrar, btnSair})
        b->setAutoDefault(false);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Empresa:"), this));
    topo->addWidget(lblEmpresa, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnPesquisar);
    botoes->addWidget(btnEncerrar);
    botoes->addStretch();
    botoes->addWidget(btnSair);
    auto* v = new QVBoxLayout(this);
    v->addLayout(topo);
    v->addWidget(grid, 1);
    v->addLayout(botoes);

    connect(btnPesquisar, &QPushButton::clicked, this, [this] { btnPesquisarClick(); });
    connect(btnEncerrar, &QPushButton::clicked, this, [this] { btnEncerrarClick(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { fecharSemPerguntar(); });
    teclaBotao(Qt::Key_F2, btnPesquisar);
    teclaBotao(Qt::Key_F3, btnEncerrar);

    guardar(201, [this] { lblEmpresa->setText(this->contexto().servico<ServicoMDFe>().empresa().fantasia); });
    // Opening the window reads the list without calling consultar, which runs only on request.
    carregar();
}

void TfrmEncerrar::carregar() {
    // If reading fails, m_lista keeps its earlier content and the grid shows that again.
    guardar(202, [this] { m_lista = m_encerramento.lista(); });
    grid->setRowCount(int(m_lista.size()));
    for (int r = 0; r < m_lista.size(); ++r) {
        grid->setItem(r, 0, new QTableWidgetItem(m_lista[r].chave));
        grid->setItem(r, 1, new QTableWidgetItem(m_lista[r].protocolo));
    }
    if (!m_lista.isEmpty())
        grid->selectRow(0);
}

void TfrmEncerrar::btnPesquisarClick() {
    btnPesquisar->setEnabled(false);
    EncerramentoMDFe::Resposta r;
    // consultar's result only feeds the message below; the rows come from carregar. After an error
    // rodou is false, so the default answer is not mistaken for "none found".
    const bool rodou = guardar(203, [&] { r = m_encerramento.consultar(); });
    FecharEspera();
    btnPesquisar->setEnabled(true);
    carregar();
    // An answer without manifests (112) says so, with the authority's words.
    if (rodou && r.quantos == 0)
        Mensagens::informacao(
            QStringLiteral("Nenhum MDF-e não encerrado na SEFAZ.\r\n%1 - %2").arg(r.cStat).arg(r.xMotivo));
}

void TfrmEncerrar::btnEncerrarClick() {
    const int r = grid->currentRow();
    if (m_lista.isEmpty() || r < 0 || r >= m_lista.size()) {
        Mensagens::informacao(QStringLiteral("Não existe MDFe para ser ENCERRADA "));
        return;
    }
    btnEncerrar->setEnabled(false);
    // Copied because carregar replaces m_lista, and events handled during the call could trigger
    // it; a reference into the list would then dangle.
    const NaoEncerrado item = m_lista[r];
    bool encerrado = false;
    // encerrado stays false after an error, so the success message needs both a completed call and
    // a positive result.
    guardar(204, [&] { encerrado = m_encerramento.encerrar(item); });
    FecharEspera();
    if (encerrado)
        Mensagens::informacao(QStringLiteral("MDFe encerrado com sucesso!"));
    btnEncerrar->setEnabled(true);
    // Runs after failure too, so the grid reflects what is stored, with the first row selected
    // again.
    carregar();
}
