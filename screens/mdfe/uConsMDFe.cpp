/*
 * Lists a company's manifests for one situation, period and search text, and starts the actions on
 * the selected one. Tabs, header clicks and finished actions all go through localiza, which
 * queries the service, replaces m_linhas and refills the grid. The grid row number is the index
 * into m_linhas, so both must always be filled in the same order. Actions take the manifest's code
 * from the selected row and work inside guardar, through the data module m_dm shared with the edit
 * screen. ConfiguraMDFe runs first in those that cancel, recover, print or send.
 */
#include "uConsMDFe.h"

#include "Acoes.h"
#include "Mensagens.h"
#include "Modal.h"
#include "PreviaImpressao.h"
#include "Relatorios.h"
#include "ServicoMDFe.h"
#include "uCadMDFe.h"
#include "uEspera.h"
#include "uNaoEncerrado.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

using ortaga::Mensagens;
using namespace ortaga::mdfe;
using ortaga::mdfe::telas::guardar;

namespace {

// Indexed by tab position, so the order must match the tabs added in the constructor: tab 2,
// "Encerrado", selects situacao::Encerrado. Inserting or moving a tab means changing this array,
// the upper bound of 4 in localiza and the tab numbers in aplicarRegras.
const QString kSituacoes[] = {situacao::Transmitido, situacao::Aberto, situacao::Encerrado,
                              situacao::Cancelado, situacao::Duplicidade};
const QString kData = QStringLiteral("dd/MM/yyyy");

} // namespace

// Builds the widgets first, then connects signals and keys, then applies the rights and runs the
// first query. That order matters because the signal handlers use the grid, the filter and
// lblChave, which have to exist by then.
TfrmConsMDFe::TfrmConsMDFe(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmListaFiscal(contexto, {"Número", "Data", "Chave", "Protocolo", "Valor Carga"}, parent),
      m_dm(std::make_unique<TDmMDFe>(contexto.conexao(), contexto.sessao(),
                                     contexto.servicoDefinido<CadastrosTransporte>())) {
    setObjectName(QStringLiteral("frmConsMDFe"));
    setWindowTitle(QStringLiteral("Manifesto de Transporte Eletrônico - MDFe"));
    resize(1000, 600);
    m_dm->DAMDFE().Previa = ortaga::cte::telas::previaDe(this);
    // The data module reports progress here: a busy status opens the wait window with its text, an
    // idle one closes it. The work runs on the interface thread, so processEvents is what lets the
    // window paint meanwhile; it also delivers pending clicks and keys.
    m_dm->AoMudarStatus = [this](const QString& texto, bool ocioso) {
        if (ocioso)
            FecharEspera();
        else
            AbrirEspera(this, texto, 0);
        QApplication::processEvents();
    };

    btnNovo = botao("F2\nNovo", "btnNovo");
    btnAlterar = botao("F3\nAlterar", "btnAlterar");
    btnCancelar = botao("F4\nCancelar", "btnCancelar");
    btnRecuperar = botao("F6\nRecuperar", "btnRecuperar");
    btnEncerrar = botao("F7\nEncerrar", "btnEncerrar");
    btnImprimir = botao("F8\nImprimir", "btnImprimir");
    btnRelatorio = botao("F10\nRelatório", "btnRelatorio");
    btnRelatorio->hide();
    btnEnviar = botao("F11\nEnviar", "btnEnviar");
    btnEnviar->hide();
    auto* barra = new QHBoxLayout;
    for (QPushButton* b : {btnNovo, btnAlterar, btnCancelar, btnRecuperar, btnEncerrar, btnImprimir})
        barra->addWidget(b);
    barra->addStretch();

    montarFiltro(35, true);
    edtPesquisa->setPlaceholderText(QStringLiteral("Digite aqui sua pesquisa"));

    tabSituacao = new QTabBar(this);
    tabSituacao->setObjectName(QStringLiteral("tabSituacao"));
    // QTabBar emits currentChanged when its first tab is added. The signal is connected further
    // down, after this loop, so no query starts before the grid exists.
    for (const char* t : {"Transmitido", "Aberto", "Encerrado", "Cancelado", "Duplicidade"})
        tabSituacao->addTab(QLatin1String(t));

    montarGrade(false);
    lblChave = new QLabel(QStringLiteral("CHAVE MDF-e:"), this);
    lblChave->setObjectName(QStringLiteral("lblChave"));
    lblChave->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* v = new QVBoxLayout(this);
    v->addLayout(barra);
    v->addWidget(filtro);
    v->addWidget(tabSituacao);
    v->addWidget(grid, 1);
    v->addWidget(lblChave);

    connect(btnNovo, &QPushButton::clicked, this, [this] { btnNovoClick(); });
    connect(btnAlterar, &QPushButton::clicked, this, [this] { btnAlterarClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    connect(btnRecuperar, &QPushButton::clicked, this, [this] { btnRecuperarClick(); });
    connect(btnEncerrar, &QPushButton::clicked, this, [this] { btnEncerrarClick(); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(btnEnviar, &QPushButton::clicked, this, [this] { btnEnviarClick(); });
    connect(tabSituacao, &QTabBar::currentChanged, this, [this] {
        aplicarRegras();
        localiza();
    });
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { tituloClick(c); });
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { btnAlterarClick(); });
    // Also runs while the grid is being refilled. With no valid row atual() gives null and only
    // the label's prefix remains.
    connect(grid, &QTableWidget::currentCellChanged, this, [this] {
        const LinhaManifesto* l = atual();
        lblChave->setText(QStringLiteral("CHAVE MDF-e: ") + (l ? l->chave : QString()));
    });

    // New, alter, cancel, close and recover only while their button shows; the others from their keys.
    teclaBotao(Qt::Key_F2, btnNovo);
    teclaBotao(Qt::Key_F3, btnAlterar);
    teclaBotao(Qt::Key_F4, btnCancelar);
    teclaBotao(Qt::Key_F6, btnRecuperar);
    teclaBotao(Qt::Key_F7, btnEncerrar);
    // These three keys call the handlers directly, without looking at a button, so each handler
    // has to check for itself whether it may run.
    tecla(Qt::Key_F8, [this] { btnImprimirClick(); });
    tecla(Qt::Key_F10, [this] { btnRelatorioClick(); });
    tecla(Qt::Key_F11, [this] { btnEnviarClick(); });
    teclasLista();

    // Comes before aplicarRegras, which reads direitos to decide which buttons show.
    Habilitacoes(QStringLiteral("MnMDFe"));
    guardar(401, [this] {
        // The lambda captures only this, so the method is called as this->contexto(); the plain
        // name would find the constructor's parameter. If the read fails, m_pesquisaPorParte keeps
        // its default, false.
        m_pesquisaPorParte = this->contexto().servico<ServicoMDFe>().empresa().pesquisaPorParte;
    });
    aplicarRegras();
    // The first showing: the month's transmitted manifests by number, the highest first.
    descendente = false;
    // Goes through the same toggle as a header click: with idx at 0, the false set above comes out
    // as true, which is descending.
    tituloClick(0);
}

TfrmConsMDFe::~TfrmConsMDFe() = default;

// The five widths follow the header order and add up to 0.96, with the access key taking 0.65.
void TfrmConsMDFe::PosOnShow() {
    larguras({0.065, 0.055, 0.65, 0.09, 0.1});
    if (grid->rowCount() > 0)
        grid->selectRow(grid->rowCount() - 1);
    edtPesquisa->setFocus();
    // Numbers two terminals gave twice before numbers were unique: said once per opening.
    QList<NumeroRepetido> repetidos;
    // The list is declared outside the lambda, so a failed query leaves it empty and the warning
    // is skipped. A number 120 used twice in series 1 gives the line "Série 1, número 120: 2
    // MDFe".
    guardar(410, [&] { repetidos = m_dm->manifestos().numerosRepetidos(sessao().empresa); });
    if (!repetidos.isEmpty()) {
        QStringList linhas;
        for (const NumeroRepetido& r : repetidos)
            linhas
                << QStringLiteral("Série %1, número %2: %3 MDFe").arg(r.serie).arg(r.numero).arg(r.quantos);
        Mensagens::atencao(QStringLiteral("Há MDFe gravados com o mesmo número na mesma série:\n%1\n"
                                          "Confira a situação de cada um na SEFAZ; os novos MDFe não repetem "
                                          "número.")
                               .arg(linhas.join(QLatin1Char('\n'))));
    }
}

// Hides buttons instead of disabling them, and the handlers test isVisible, so visibility is what
// carries the permission. A supervisor passes whatever direitos says. It must run again on each
// tab change because printing depends on the tab.
void TfrmConsMDFe::aplicarRegras() {
    const bool supervisor = sessao().supervisor;
    btnNovo->setVisible(supervisor || direitos.incluir);
    for (QPushButton* b : {btnAlterar, btnCancelar, btnEncerrar, btnRecuperar})
        b->setVisible(supervisor || direitos.editar);
    const int aba = tabSituacao->currentIndex();
    // Tabs 0, 2 and 3 are Transmitido, Encerrado and Cancelado, the same situations
    // btnImprimirClick accepts.
    btnImprimir->setVisible(aba == 0 || aba == 2 || aba == 3);
}

// The pointer goes into m_linhas and is invalid once localiza replaces the list, so handlers copy
// the code before starting work. The upper bound matters during a refill, when the grid may still
// have more rows than a new, shorter list.
const LinhaManifesto* TfrmConsMDFe::atual() const {
    const int r = grid->currentRow();
    return r >= 0 && r < m_linhas.size() ? &m_linhas[r] : nullptr;
}

void TfrmConsMDFe::tituloClick(int coluna) {
    // Only a repeated click on the current column flips the direction; another column starts
    // ascending. From column 0 descending, a click on 0 gives ascending, and a click on 3 gives
    // column 3 ascending. The comparison needs the old idx, so idx is assigned afterwards.
    descendente = coluna == idx && !descendente;
    idx = coluna;
    marcarTitulos();
    localiza();
    if (idx == 1 || idx == 2)
        edtDataInicial->setFocus();
    else
        edtPesquisa->setFocus();
}

void TfrmConsMDFe::localiza() {
    FiltroManifestos f;
    f.empresa = sessao().empresa;
    // When periodo returns false the query is skipped, and the grid and m_linhas stay as they
    // were.
    if (!periodo(f.inicio, f.fim))
        return;
    f.coluna = idx;
    f.texto = edtPesquisa->text();
    f.porParte = m_pesquisaPorParte;
    // currentIndex is -1 when a tab bar has no current tab; qBound turns that into 0, Transmitido,
    // and keeps the index inside the array.
    f.situacao = kSituacoes[qBound(0, tabSituacao->currentIndex(), 4)];
    f.descendente = descendente;
    // Read before the query replaces m_linhas, since atual() looks into that list. It is 0 when no
    // row is selected.
    const int anterior = atual() ? atual()->codigo : 0;
    // If the query fails, the assignment does not happen and the grid is refilled with the
    // previous rows.
    guardar(402, [&] { m_linhas = m_dm->manifestos().lista(f); });
    QList<QStringList> textos;
    QList<int> codigos;
    for (const LinhaManifesto& l : m_linhas) {
        textos << QStringList{QString::number(l.numero), l.data.toString(kData), l.chave, l.protocolo,
                              l.valorCarga.toBrazilian(2)};
        codigos << l.codigo;
    }
    preencher(textos, codigos, anterior, 4);
}

// Code 0 opens a new manifest. The edit screen gets this window's own data module, so both share
// its configuration and status callback. The list is read again however the screen was closed,
// even after an error.
void TfrmConsMDFe::abrirCadastro(int codigo) {
    guardar(403, [&] {
        TfrmCadMDFe tela(contexto(), *m_dm, codigo, this);
        ortaga::forms::executarModal(tela);
    });
    localiza();
}

void TfrmConsMDFe::btnNovoClick() {
    if (!btnNovo->isVisible())
        return;
    btnNovo->setEnabled(false);
    abrirCadastro(0);
    btnNovo->setEnabled(true);
}

void TfrmConsMDFe::btnAlterarClick() {
    if (!btnAlterar->isVisible() || !atual())
        return;
    // Only open manifests can be edited, though the button shows on every tab for those with the
    // right, so the situation is checked here.
    if (atual()->situacao != situacao::Aberto) {
        Mensagens::informacao(QStringLiteral("Não é possivel alterar MDFe!"));
        return;
    }
    btnAlterar->setEnabled(false);
    abrirCadastro(atual()->codigo);
    btnAlterar->setEnabled(true);
}

void TfrmConsMDFe::btnCancelarClick() {
    if (!btnCancelar->isVisible() || !atual())
        return;
    if (!Mensagens::confirmacao(QStringLiteral("Tem Certeza de que Deseja Cancelar MDFe?")))
        return;
    const int codigo = atual()->codigo;
    guardar(404, [&] {
        m_dm->ConfiguraMDFe();
        // The justification is asked for through a callback, so cancelar decides whether and when
        // the question appears. Results other than the two tested below give no message here.
        const Cancelamento c = m_dm->cancelar(codigo, [this] {
            return telas::perguntarTexto(this, QStringLiteral("Cancelamento MDFe"),
                                         QStringLiteral("Justificativa"));
        });
        if (c == Cancelamento::JustificativaCurta)
            Mensagens::atencao(QStringLiteral("A Justificativa deve ter no minímo 15 caracteres!"));
        else if (c == Cancelamento::CanceladoLocal)
            Mensagens::informacao(
                QStringLiteral("MDFe não autorizado pela SEFAZ: cancelado somente no sistema, "
                               "sem evento de cancelamento."));
    });
    // An error can leave the operation before its idle status arrives, so the wait window is
    // closed here as well.
    FecharEspera();
    localiza();
}

void TfrmConsMDFe::btnRecuperarClick() {
    if (!btnRecuperar->isVisible() || !atual())
        return;
    const int codigo = atual()->codigo;
    guardar(405, [&] {
        m_dm->ConfiguraMDFe();
        m_dm->recuperar(codigo);
    });
    FecharEspera();
    localiza();
}

void TfrmConsMDFe::btnEncerrarClick() {
    if (!btnEncerrar->isVisible())
        return;
    // Needs no selected row: the window opened here works on its own list of unclosed manifests.
    // Closing one there can change its situation, hence the new query afterwards.
    guardar(406, [&] {
        TfrmEncerrar tela(contexto(), this);
        ortaga::forms::executarModal(tela);
    });
    localiza();
}

void TfrmConsMDFe::btnImprimirClick() {
    const LinhaManifesto* l = atual();
    if (!l || !btnImprimir->isVisible())
        return;
    const int codigo = l->codigo;
    // A cancelled or closed manifest prints the event that cancelled or closed it.
    if (l->situacao == situacao::Cancelado || l->situacao == situacao::Encerrado) {
        guardar(411, [&] {
            m_dm->ConfiguraMDFe();
            if (!m_dm->imprimirEvento(codigo))
                Mensagens::informacao(QStringLiteral("Este MDFe não tem o evento guardado para imprimir."));
        });
        return;
    }
    if (l->situacao != situacao::Transmitido)
        return;
    guardar(407, [&] {
        m_dm->ConfiguraMDFe();
        const std::optional<Manifesto> m = m_dm->manifestos().ler(codigo);
        // The folder comes from the issue date, taken at midnight, and the company's CNPJ without
        // punctuation.
        const QString pasta = m_dm->OrtaMDFe().Configuracoes().Arquivos().GetPathMDFe(
            QDateTime(m->dataEmissao, QTime(0, 0)), semPontuacao(m_dm->empresa().cnpj));
        m_dm->imprimir(codigo, pasta);
        Mensagens::informacao(QStringLiteral("DAMDFE impresso e gravado em ") + m_dm->DAMDFE().ArquivoPDF);
    });
}

void TfrmConsMDFe::btnRelatorioClick() {
    // The disabled button doubles as a guard: a second F10 while the report is being made or shown
    // ends here.
    if (m_linhas.isEmpty() || !btnRelatorio->isEnabled())
        return;
    btnRelatorio->setEnabled(false);
    guardar(409, [this] {
        // The values in addRow below are matched to these names by position, so both lists must
        // keep the same order.
        auto dados = std::make_shared<ortaga::report::MemoryDataset>(QStringList{
            QStringLiteral("NUMERO_MDFE"), QStringLiteral("DATA"), QStringLiteral("CHAVE"),
            QStringLiteral("PROTOCOLO"), QStringLiteral("VALOR_CARGA"), QStringLiteral("VIRTUAL_SITUACAO")});
        for (const LinhaManifesto& l : m_linhas)
            dados->addRow({l.numero, l.data.toString(kData), l.chave, l.protocolo,
                           QVariant::fromValue(l.valorCarga), situacao::descricao(l.situacao)});
        ortaga::report::Report relatorio;
        relatorio.load(QStringLiteral("RelMDFe.fr3"));
        relatorio.setDataset(QStringLiteral("frxDBMDFe"), dados);
        relatorio.setDataset(ortaga::forms::NomeDatasetEmpresa, ortaga::forms::datasetEmpresa(contexto()));
        relatorio.setVariable(QStringLiteral("SITUACAO"),
                              tabSituacao->tabText(tabSituacao->currentIndex()).toUpper());
        relatorio.setVariable(QStringLiteral("PERIODO"),
                              edtDataInicial->text() + QStringLiteral(" até ") + edtDataFinal->text());
        ortaga::forms::mostrarRelatorio(relatorio, this);
    });
    btnRelatorio->setEnabled(true);
}

void TfrmConsMDFe::btnEnviarClick() {
    const LinhaManifesto* l = atual();
    // A row without stored XML is ignored silently, as is an empty selection.
    if (!l || l->xml.trimmed().isEmpty())
        return;
    const int codigo = l->codigo;
    guardar(408, [&] {
        m_dm->ConfiguraMDFe();
        const QString pdf = m_dm->arquivoPDF(codigo);
        // This return and the one after the question leave only the lambda; an empty PDF path or a
        // dismissed question ends the action with nothing sent.
        if (pdf.isEmpty())
            return;
        const std::optional<QString> numero = telas::perguntarTexto(
            this, QStringLiteral("Digite o numero do whatsapp"), QStringLiteral("Número:"));
        if (!numero)
            return;
        m_dm->enviarWhatsapp(codigo, *numero);
    });
}
