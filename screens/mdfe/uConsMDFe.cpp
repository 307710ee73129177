#include "uConsMDFe.h"

#include "Acoes.h"
#include "Mensagens.h"
#include "Modal.h"
#include "Relatorios.h"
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

using ortaga::Mensagens;
using namespace ortaga::mdfe;
using ortaga::mdfe::telas::guardar;

namespace {

const char* const kTitulos[] = {"Número", "Data", "Chave", "Protocolo", "Valor Carga"};
const QString kSituacoes[] = {situacao::Transmitido, situacao::Aberto, situacao::Encerrado,
                              situacao::Cancelado, situacao::Duplicidade};
const QString kData = QStringLiteral("dd/MM/yyyy");

// Rows painted alternately, the selected one grey with black bold text.
class Pintura : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override {
        QStyledItemDelegate::initStyleOption(o, i);
        if (o->state & QStyle::State_Selected) {
            o->font.setBold(true);
            o->backgroundBrush = QColor(192, 192, 192);
            o->palette.setColor(QPalette::HighlightedText, Qt::black);
            o->palette.setColor(QPalette::Highlight, QColor(192, 192, 192));
        } else {
            o->backgroundBrush = i.row() % 2 == 0 ? QColor(231, 236, 241) : QColor(245, 248, 250);
        }
    }
};

QPushButton* botao(const char* texto, const char* nome, QWidget* pai) {
    auto* b = new QPushButton(QString::fromUtf8(texto), pai);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    b->setMinimumSize(70, 44);
    return b;
}

} // namespace

TfrmConsMDFe::TfrmConsMDFe(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmDefault(contexto, parent),
      m_dm(std::make_unique<TDmMDFe>(contexto.conexao(), contexto.sessao(), cadastrosTransporte())) {
    setObjectName(QStringLiteral("frmConsMDFe"));
    setWindowTitle(QStringLiteral("Manifesto de Transporte Eletrônico - MDFe"));
    resize(1000, 600);
    m_dm->AoMudarStatus = [this](const QString& texto, bool ocioso) {
        if (ocioso)
            FecharEspera();
        else
            AbrirEspera(this, texto, 0);
        QApplication::processEvents();
    };

    btnNovo = botao("F2\nNovo", "btnNovo", this);
    btnAlterar = botao("F3\nAlterar", "btnAlterar", this);
    btnCancelar = botao("F4\nCancelar", "btnCancelar", this);
    btnRecuperar = botao("F6\nRecuperar", "btnRecuperar", this);
    btnEncerrar = botao("F7\nEncerrar", "btnEncerrar", this);
    btnImprimir = botao("F8\nImprimir", "btnImprimir", this);
    btnRelatorio = botao("F10\nRelatório", "btnRelatorio", this);
    btnRelatorio->hide();
    btnEnviar = botao("F11\nEnviar", "btnEnviar", this);
    btnEnviar->hide();
    auto* barra = new QHBoxLayout;
    for (QPushButton* b : {btnNovo, btnAlterar, btnCancelar, btnRecuperar, btnEncerrar, btnImprimir})
        barra->addWidget(b);
    barra->addStretch();

    auto* filtro = new QGroupBox(QStringLiteral("F12 Filtro"), this);
    edtDataInicial = new QLineEdit(filtro);
    edtDataInicial->setObjectName(QStringLiteral("edtDataInicial"));
    edtDataFinal = new QLineEdit(filtro);
    edtDataFinal->setObjectName(QStringLiteral("edtDataFinal"));
    for (QLineEdit* e : {edtDataInicial, edtDataFinal}) {
        e->setInputMask(QStringLiteral("99/99/9999"));
        e->setMaximumWidth(100);
    }
    const QDate hoje = QDate::currentDate();
    edtDataInicial->setText(QDate(hoje.year(), hoje.month(), 1).toString(kData));
    edtDataFinal->setText(hoje.toString(kData));
    btnFiltrar = new QPushButton(QStringLiteral("Filtrar Período"), filtro);
    btnFiltrar->setObjectName(QStringLiteral("btnFiltrar"));
    btnFiltrar->setAutoDefault(false);
    lblLocalizar = new QLabel(QStringLiteral("Localizar"), filtro);
    edtPesquisa = new QLineEdit(filtro);
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    edtPesquisa->setMaxLength(35);
    edtPesquisa->setPlaceholderText(QStringLiteral("Digite aqui sua pesquisa"));
    auto* lf = new QHBoxLayout(filtro);
    lf->addWidget(new QLabel(QStringLiteral("Período de"), filtro));
    lf->addWidget(edtDataInicial);
    lf->addWidget(new QLabel(QStringLiteral("até"), filtro));
    lf->addWidget(edtDataFinal);
    lf->addWidget(btnFiltrar);
    lf->addWidget(lblLocalizar);
    lf->addWidget(edtPesquisa, 1);

    tabSituacao = new QTabBar(this);
    tabSituacao->setObjectName(QStringLiteral("tabSituacao"));
    for (const char* t : {"Transmitido", "Aberto", "Encerrado", "Cancelado", "Duplicidade"})
        tabSituacao->addTab(QLatin1String(t));

    grid = new QTableWidget(0, 5, this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->setItemDelegate(new Pintura(grid));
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
    connect(btnFiltrar, &QPushButton::clicked, this, [this] {
        localiza();
        edtPesquisa->setFocus();
    });
    connect(edtPesquisa, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper()) {
            const int pos = edtPesquisa->cursorPosition();
            edtPesquisa->setText(t.toUpper());
            edtPesquisa->setCursorPosition(pos);
        }
        localiza();
    });
    connect(tabSituacao, &QTabBar::currentChanged, this, [this] {
        aplicarRegras();
        localiza();
    });
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { tituloClick(c); });
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { btnAlterarClick(); });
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
    tecla(Qt::Key_F8, [this] { btnImprimirClick(); });
    tecla(Qt::Key_F10, [this] { btnRelatorioClick(); });
    tecla(Qt::Key_F11, [this] { btnEnviarClick(); });
    tecla(Qt::Key_F12, [this] { edtDataInicial->setFocus(); });
    teclaEm(Qt::Key_Up, edtPesquisa, [this] { grid->selectRow(qMax(0, grid->currentRow() - 1)); });
    teclaEm(Qt::Key_Down, edtPesquisa,
            [this] { grid->selectRow(qMin(grid->rowCount() - 1, grid->currentRow() + 1)); });
    teclaEm(Qt::Key_Return, edtDataInicial, [this] { edtDataFinal->setFocus(); });
    teclaEm(Qt::Key_Return, edtDataFinal, [this] { btnFiltrar->setFocus(); });

    Habilitacoes(QStringLiteral("MnMDFe"));
    guardar(401, [this] {
        m_pesquisaPorParte = lerEmpresaMDFe(this->contexto().conexao(), sessao().empresa).pesquisaPorParte;
    });
    aplicarRegras();
    // The first showing: the month's transmitted manifests by number, the highest first.
    descendente = false;
    tituloClick(0);
}

TfrmConsMDFe::~TfrmConsMDFe() = default;

void TfrmConsMDFe::PosOnShow() {
    const int w = width();
    const double partes[] = {0.065, 0.055, 0.65, 0.09, 0.1};
    for (int i = 0; i < 5; ++i)
        grid->setColumnWidth(i, int(w * partes[i] + 0.5));
    if (grid->rowCount() > 0)
        grid->selectRow(grid->rowCount() - 1);
    edtPesquisa->setFocus();
}

void TfrmConsMDFe::aplicarRegras() {
    const bool supervisor = sessao().supervisor;
    btnNovo->setVisible(supervisor || direitos.incluir);
    for (QPushButton* b : {btnAlterar, btnCancelar, btnEncerrar, btnRecuperar})
        b->setVisible(supervisor || direitos.editar);
    const int aba = tabSituacao->currentIndex();
    btnImprimir->setVisible(aba == 0 || aba == 2 || aba == 3);
}

const LinhaManifesto* TfrmConsMDFe::atual() const {
    const int r = grid->currentRow();
    return r >= 0 && r < m_linhas.size() ? &m_linhas[r] : nullptr;
}

void TfrmConsMDFe::tituloClick(int coluna) {
    descendente = coluna == idx && !descendente;
    idx = coluna;
    QFont normal = grid->horizontalHeader()->font();
    for (int i = 0; i < 5; ++i) {
        auto* item = new QTableWidgetItem((i == idx ? QStringLiteral(">>") : QString()) +
                                          QString::fromUtf8(kTitulos[i]));
        QFont f = normal;
        f.setBold(i == idx);
        item->setFont(f);
        grid->setHorizontalHeaderItem(i, item);
    }
    lblLocalizar->setText(QStringLiteral("Localizar <<") + QString::fromUtf8(kTitulos[idx]) +
                          QStringLiteral(">>"));
    localiza();
    if (idx == 1 || idx == 2)
        edtDataInicial->setFocus();
    else
        edtPesquisa->setFocus();
}

void TfrmConsMDFe::localiza() {
    FiltroManifestos f;
    f.empresa = sessao().empresa;
    f.inicio = QDate::fromString(edtDataInicial->text(), kData);
    f.fim = QDate::fromString(edtDataFinal->text(), kData);
    if (!f.inicio.isValid() || !f.fim.isValid()) {
        Mensagens::atencao(QStringLiteral("Informe um período válido (dd/mm/aaaa)!"));
        return;
    }
    f.coluna = idx;
    f.texto = edtPesquisa->text();
    f.porParte = m_pesquisaPorParte;
    f.situacao = kSituacoes[qBound(0, tabSituacao->currentIndex(), 4)];
    f.descendente = descendente;
    const int anterior = atual() ? atual()->codigo : 0;
    guardar(402, [&] { m_linhas = m_dm->manifestos().lista(f); });
    grid->setRowCount(0);
    grid->setRowCount(int(m_linhas.size()));
    int linhaAnterior = -1;
    for (int r = 0; r < m_linhas.size(); ++r) {
        const LinhaManifesto& l = m_linhas[r];
        const QString textos[] = {QString::number(l.numero), l.data.toString(kData), l.chave, l.protocolo,
                                  l.valorCarga.toBrazilian(2)};
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(textos[c]);
            if (c == 4)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(r, c, item);
        }
        if (l.codigo == anterior)
            linhaAnterior = r;
    }
    if (!m_linhas.isEmpty())
        grid->selectRow(linhaAnterior >= 0 ? linhaAnterior : 0);
}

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
        const Cancelamento c = m_dm->cancelar(codigo, [this] {
            return telas::perguntarTexto(this, QStringLiteral("Cancelamento MDFe"),
                                         QStringLiteral("Justificativa"));
        });
        if (c == Cancelamento::JustificativaCurta)
            Mensagens::atencao(QStringLiteral("A Justificativa deve ter no minímo 15 caracteres!"));
    });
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
    guardar(406, [&] {
        TfrmEncerrar tela(contexto(), this);
        ortaga::forms::executarModal(tela);
    });
    localiza();
}

void TfrmConsMDFe::btnImprimirClick() {
    const LinhaManifesto* l = atual();
    if (!l || l->situacao != situacao::Transmitido)
        return;
    const int codigo = l->codigo;
    guardar(407, [&] {
        m_dm->ConfiguraMDFe();
        const std::optional<Manifesto> m = m_dm->manifestos().ler(codigo);
        const QString pasta = m_dm->OrtaMDFe().Configuracoes().Arquivos().GetPathMDFe(
            QDateTime(m->dataEmissao, QTime(0, 0)), semPontuacao(m_dm->empresa().cnpj));
        m_dm->imprimir(codigo, pasta);
        Mensagens::informacao(QStringLiteral("DAMDFE enviado para a impressora e gravado em ") +
                              m_dm->DAMDFE().ArquivoPDF);
    });
}

void TfrmConsMDFe::btnRelatorioClick() {
    if (m_linhas.isEmpty() || !btnRelatorio->isEnabled())
        return;
    btnRelatorio->setEnabled(false);
    guardar(409, [this] {
        auto dados = std::make_shared<ortaga::report::MemoryDataset>(QStringList{
            QStringLiteral("NUMERO_MDFE"), QStringLiteral("DATA"), QStringLiteral("CHAVE"),
            QStringLiteral("PROTOCOLO"), QStringLiteral("VALOR_CARGA"), QStringLiteral("VIRTUAL_SITUACAO")});
        for (const LinhaManifesto& l : m_linhas)
            dados->addRow({l.numero, l.data.toString(kData), l.chave, l.protocolo,
                           QVariant::fromValue(l.valorCarga), situacao::descricao(l.situacao)});
        ortaga::report::Report relatorio;
        relatorio.load(QStringLiteral("RelMDFe.fr3"));
        relatorio.setDataset(QStringLiteral("frxDBMDFe"), dados);
        relatorio.setDataset(ortaga::forms::NomeDatasetEmpresa,
                             ortaga::forms::datasetEmpresa(contexto().conexao(), sessao().empresa));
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
    if (!l || l->xml.trimmed().isEmpty())
        return;
    const int codigo = l->codigo;
    guardar(408, [&] {
        m_dm->ConfiguraMDFe();
        const QString pdf = m_dm->arquivoPDF(codigo);
        if (pdf.isEmpty())
            return;
        const std::optional<QString> numero = telas::perguntarTexto(
            this, QStringLiteral("Digite o numero do whatsapp"), QStringLiteral("Número:"));
        if (!numero)
            return;
        m_dm->enviarWhatsapp(codigo, *numero);
    });
}
