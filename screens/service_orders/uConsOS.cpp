#include "uConsOS.h"

#include "Erro.h"
#include "Mensagens.h"
#include "Modal.h"
#include "PainelLista.h"
#include "Pessoas.h"
#include "Relatorios.h"
#include "ReportDataset.h"
#include "uCadOS.h"
#include "uSupervisor.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

using ortaga::Currency;
using ortaga::Mensagens;
using namespace ortaga::os;

namespace {

const QString kData = QStringLiteral("dd/MM/yyyy");
const QString kTela = QStringLiteral("MNServicos");
const char* const kTitulos[] = {"Numero",      "Nº Série",  "Data Inicio", "Data termino",
                                "Solicitante", "Descricao", "Total"};
const double kLarguras[] = {0.05, 0.09, 0.07, 0.07, 0.3, 0.3, 0.06};
const char* const kSituacoes[] = {"", "A", "F", "C"};

QString titulo(int c) {
    return QString::fromUtf8(kTitulos[c]);
}

QPushButton* botao(const char* texto, const char* nome, QWidget* pai) {
    auto* b = new QPushButton(QString::fromUtf8(texto), pai);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    return b;
}

struct Desliga {
    QPushButton* b;
    explicit Desliga(QPushButton* botao) : b(botao) { b->setEnabled(false); }
    ~Desliga() { b->setEnabled(true); }
};

} // namespace

TfrmConsOS::TfrmConsOS(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmDefault(contexto, parent), m_servico(contexto.conexao(), contexto.sessao()) {
    setObjectName(QStringLiteral("frmConsOS"));
    setWindowTitle(QStringLiteral("Ordem de Serviços"));
    resize(1000, 600);

    grpFiltro = new QGroupBox(QStringLiteral("F12 Filtro"), this);
    edtInicio = new QLineEdit(grpFiltro);
    edtInicio->setObjectName(QStringLiteral("edtInicio"));
    edtFim = new QLineEdit(grpFiltro);
    edtFim->setObjectName(QStringLiteral("edtFim"));
    for (QLineEdit* e : {edtInicio, edtFim}) {
        e->setInputMask(QStringLiteral("99/99/9999"));
        e->setMaximumWidth(100);
    }
    btnFiltrar = botao("Filtrar Período", "btnFiltrar", grpFiltro);
    lblLocalizar = new QLabel(QStringLiteral("Localizar"), grpFiltro);
    edtLoc = new QLineEdit(grpFiltro);
    edtLoc->setObjectName(QStringLiteral("edtLoc"));
    edtLoc->setMaxLength(35);
    edtLoc->setToolTip(QStringLiteral("Digite aqui sua pesquisa"));
    auto* hf = new QHBoxLayout(grpFiltro);
    hf->addWidget(new QLabel(QStringLiteral("Período de"), grpFiltro));
    hf->addWidget(edtInicio);
    hf->addWidget(new QLabel(QStringLiteral("até"), grpFiltro));
    hf->addWidget(edtFim);
    hf->addWidget(btnFiltrar);
    hf->addSpacing(20);
    hf->addWidget(lblLocalizar);
    hf->addWidget(edtLoc, 1);

    tabSituacao = new QTabBar(this);
    tabSituacao->setObjectName(QStringLiteral("tabSituacao"));
    for (const char* t : {"Todas", "Aberta", "Finalizada", "Cancelada"})
        tabSituacao->addTab(QLatin1String(t));
    tabSituacao->setFocusPolicy(Qt::NoFocus);

    DBGrid1 = new QTableWidget(0, 7, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int c = 0; c < 7; ++c)
        DBGrid1->setHorizontalHeaderItem(c, new QTableWidgetItem(titulo(c)));
    pintarGrade(DBGrid1, QColor(0xE7, 0xEC, 0xF1), QColor(0xF5, 0xF8, 0xFA), QColor(0xC0, 0xC0, 0xC0),
                Qt::black, true);
    lblDescricao = new QLabel(this);
    lblDescricao->setObjectName(QStringLiteral("lblDescricao"));
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setStyleSheet(QStringLiteral("font-weight: bold"));
    auto* ht = new QHBoxLayout;
    ht->addWidget(lblDescricao);
    ht->addStretch();
    ht->addWidget(new QLabel(QStringLiteral("TOTAL  |"), this));
    ht->addWidget(lblTotal);

    btnNovo = botao("F2\nAbrir", "btnNovo", this);
    btnAlterar = botao("F3\nAlterar", "btnAlterar", this);
    btnCancelar = botao("F4\nCancelar", "btnCancelar", this);
    btnAtualizar = botao("F5\nAtualizar", "btnAtualizar", this);
    btnDetalhe = botao("F6\nVer Detalhe", "btnDetalhe", this);
    btnImprimir = botao("F7\nImprimir", "btnImprimir", this);
    auto* hb = new QHBoxLayout;
    for (QPushButton* b : {btnNovo, btnAlterar, btnCancelar, btnAtualizar, btnDetalhe, btnImprimir})
        hb->addWidget(b);
    hb->addStretch();

    pnlImprimir = new QGroupBox(QStringLiteral("Impressão | OS"), this);
    pnlImprimir->setObjectName(QStringLiteral("pnlImprimir"));
    pnlImprimir->setAutoFillBackground(true);
    btnVisualizar = botao("Visualizar", "btnVisualizar", pnlImprimir);
    btnBobina = botao("Bobina", "btnBobina", pnlImprimir);
    btnSairImp = botao("Sair", "btnSairImp", pnlImprimir);
    auto* hp = new QHBoxLayout(pnlImprimir);
    hp->addWidget(btnVisualizar);
    hp->addWidget(btnBobina);
    hp->addWidget(btnSairImp);
    pnlImprimir->resize(360, 80);
    pnlImprimir->hide();

    auto* v = new QVBoxLayout(this);
    v->addWidget(grpFiltro);
    v->addWidget(tabSituacao);
    v->addWidget(DBGrid1, 1);
    v->addLayout(ht);
    v->addLayout(hb);

    connect(btnFiltrar, &QPushButton::clicked, this, [this] {
        localiza();
        edtLoc->setFocus();
    });
    connect(edtLoc, &QLineEdit::textChanged, this, [this] { localiza(); });
    connect(tabSituacao, &QTabBar::currentChanged, this, [this] { localiza(); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { tituloClicado(c); });
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { btnAlterarClick(); });
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this] {
        const LinhaOS* l = atual();
        lblDescricao->setText(l ? l->descricao : QString());
    });
    connect(btnNovo, &QPushButton::clicked, this, [this] { NovaOS(); });
    connect(btnAlterar, &QPushButton::clicked, this, [this] { btnAlterarClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    connect(btnAtualizar, &QPushButton::clicked, this, [this] { btnAtualizarClick(); });
    connect(btnDetalhe, &QPushButton::clicked, this, [this] { btnDetalheClick(); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] {
        if (!atual())
            return;
        pnlImprimir->move(width() / 2 - pnlImprimir->width() / 2, height() / 2 - pnlImprimir->height() / 2);
        pnlImprimir->show();
        pnlImprimir->raise();
        btnVisualizar->setFocus();
    });
    connect(btnVisualizar, &QPushButton::clicked, this, [this] { imprimir(QStringLiteral("RelOS.fr3")); });
    connect(btnBobina, &QPushButton::clicked, this, [this] { imprimir(QStringLiteral("RelOS80.fr3")); });
    connect(btnSairImp, &QPushButton::clicked, this, [this] { pnlImprimir->hide(); });
    teclaBotao(Qt::Key_F2, btnNovo);
    teclaBotao(Qt::Key_F3, btnAlterar);
    teclaBotao(Qt::Key_F4, btnCancelar);
    teclaBotao(Qt::Key_F5, btnAtualizar);
    teclaBotao(Qt::Key_F6, btnDetalhe);
    teclaBotao(Qt::Key_F7, btnImprimir);
    tecla(Qt::Key_F12, [this] { edtInicio->setFocus(); });
    const auto mover = [this](int passo) {
        if (DBGrid1->rowCount() > 0)
            DBGrid1->setCurrentCell(std::clamp(DBGrid1->currentRow() + passo, 0, DBGrid1->rowCount() - 1), 0);
    };
    teclaEm(Qt::Key_Down, edtLoc, [mover] { mover(1); });
    teclaEm(Qt::Key_Up, edtLoc, [mover] { mover(-1); });

    const QDate hoje = QDate::currentDate();
    edtInicio->setText(QDate(hoje.year(), hoje.month(), 1).toString(kData));
    edtFim->setText(hoje.toString(kData));

    Habilitacoes(kTela);
    btnNovo->setVisible(direitos.incluir);
    btnAlterar->setVisible(direitos.editar);
    btnCancelar->setVisible(direitos.editar);
}

void TfrmConsOS::PosOnShow() {
    edtLoc->setFocus();
    // The program clicks "Numero" once: newest first.
    tituloClicado(0);
}

void TfrmConsOS::resizeEvent(QResizeEvent* e) {
    TfrmDefault::resizeEvent(e);
    for (int i = 0; i < 7; ++i)
        DBGrid1->setColumnWidth(i, static_cast<int>(std::lround(width() * kLarguras[i])));
}

void TfrmConsOS::tituloClicado(int coluna) {
    {
        const QSignalBlocker b(edtLoc);
        edtLoc->clear();
    }
    vOrdem =
        coluna != idx || vOrdem != QLatin1String(" ASC") ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    idx = std::clamp(coluna, 0, 6);
    for (int c = 0; c < 7; ++c) {
        QTableWidgetItem* h = DBGrid1->horizontalHeaderItem(c);
        h->setText(c == idx ? QStringLiteral(">>") + titulo(c) : titulo(c));
        QFont f = h->font();
        f.setBold(c == idx);
        h->setFont(f);
    }
    lblLocalizar->setText(QStringLiteral("Localizar <<") + titulo(idx) + QStringLiteral(">>"));
    localiza();
}

const LinhaOS* TfrmConsOS::atual() const {
    const int r = DBGrid1->currentRow();
    return r >= 0 && r < m_linhas.size() ? &m_linhas[r] : nullptr;
}

void TfrmConsOS::selecionar(int codigo) {
    for (int r = 0; r < m_linhas.size(); ++r)
        if (m_linhas[r].codigo == codigo) {
            DBGrid1->setCurrentCell(r, 0);
            return;
        }
}

void TfrmConsOS::localiza() {
    FiltroOS f;
    f.empresa = sessao().empresa;
    f.inicio = QDate::fromString(edtInicio->text(), kData);
    f.fim = QDate::fromString(edtFim->text(), kData);
    if (!f.inicio.isValid() || !f.fim.isValid()) {
        Mensagens::erro(QStringLiteral("'%1' não é uma data válida")
                            .arg(f.inicio.isValid() ? edtFim->text() : edtInicio->text()));
        return; // the list keeps its rows
    }
    f.coluna = idx;
    f.decrescente = vOrdem == QLatin1String(" DESC");
    f.texto = edtLoc->text().toUpper();
    f.situacao = QLatin1String(kSituacoes[std::clamp(tabSituacao->currentIndex(), 0, 3)]);
    try {
        f.porParte = m_servico.pesquisaPorParte();
        m_linhas = m_servico.listar(f);
    } catch (const std::exception& e) {
        m_linhas.clear();
        Mensagens::erro(QStringLiteral("Ocorreu o erro abaixo ao executar o processo escolhido."), e);
    }
    const QSignalBlocker b(DBGrid1);
    DBGrid1->setRowCount(static_cast<int>(m_linhas.size()));
    Currency total;
    for (int r = 0; r < m_linhas.size(); ++r) {
        const LinhaOS& l = m_linhas[r];
        const QStringList textos = {QString::number(l.codigo), l.numeroSerie, l.inicio.toString(kData),
                                    l.termino.toString(kData), l.nome,        l.descricao,
                                    l.total.toBrazilian(2)};
        for (int c = 0; c < 7; ++c) {
            auto* item = new QTableWidgetItem(textos[c]);
            if (c == 0 || c == 6)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBGrid1->setItem(r, c, item);
        }
        total += l.total;
    }
    lblTotal->setText(total.toBrazilian(2));
    if (!m_linhas.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
    const LinhaOS* l = atual();
    lblDescricao->setText(l ? l->descricao : QString());
}

void TfrmConsOS::btnAtualizarClick() {
    if (!btnAtualizar->isEnabled())
        return;
    Desliga d(btnAtualizar);
    const LinhaOS* l = atual();
    const int codigo = l ? l->codigo : 0;
    localiza();
    selecionar(codigo);
    edtLoc->setFocus();
}

void TfrmConsOS::NovaOS() {
    if (!btnNovo->isVisible())
        return;
    edtLoc->setFocus();
    try {
        TfrmCadOS tela(contexto(), TfrmCadOS::Modo::Novo, 0, this);
        ortaga::forms::executarModal(tela);
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
    btnAtualizarClick();
}

void TfrmConsOS::btnAlterarClick() {
    if (!btnAlterar->isVisible() || !btnAlterar->isEnabled())
        return;
    const LinhaOS* l = atual();
    if (!l)
        return;
    const int codigo = l->codigo;
    if (l->situacao == QLatin1String("C")) {
        Mensagens::simples(QStringLiteral("Não é possível alterar OS Cancelada!"));
        return;
    }
    {
        Desliga d(btnAlterar);
        if (l->situacao == QLatin1String("F")) {
            if (!Mensagens::confirmacao(QStringLiteral("Tem certeza que deseja REABRIR OS?")) ||
                !AutorizaSupervisor(contexto(), kTela, QStringLiteral("ALTERAR"),
                                    QStringLiteral("Reabrir OS nº ") + QString::number(codigo))) {
                localiza();
                selecionar(codigo);
                return;
            }
            try {
                m_servico.reabrir(codigo);
            } catch (const std::exception& e) {
                Mensagens::erro(ortaga::mensagemDe(e));
                return;
            }
        }
        try {
            TfrmCadOS tela(contexto(), TfrmCadOS::Modo::Alterar, codigo, this);
            ortaga::forms::executarModal(tela);
        } catch (const std::exception& e) {
            Mensagens::erro(ortaga::mensagemDe(e));
        }
    }
    edtLoc->setFocus();
    btnAtualizarClick();
}

void TfrmConsOS::btnCancelarClick() {
    if (!btnCancelar->isVisible() || !btnCancelar->isEnabled())
        return;
    const LinhaOS* l = atual();
    if (!l)
        return;
    const int codigo = l->codigo;
    {
        Desliga d(btnCancelar);
        if (l->situacao == QLatin1String("C")) {
            Mensagens::simples(QStringLiteral("OS já está CANCELADO!"));
            return;
        }
        if (l->situacao == QLatin1String("F") &&
            !AutorizaSupervisor(contexto(), kTela, QStringLiteral("CANCELAR"),
                                QStringLiteral("Cancelar OS nº ") + QString::number(codigo)))
            return;
        if (!Mensagens::confirmacao(QStringLiteral("Tem certeza que CANCELAR OS?")))
            return;
        try {
            m_servico.cancelar(codigo);
        } catch (const std::exception& e) {
            Mensagens::erro(ortaga::mensagemDe(e));
            return;
        }
        Mensagens::informacao(QStringLiteral("OS Cancelado Com Sucesso!"));
    }
    btnAtualizarClick();
}

void TfrmConsOS::btnDetalheClick() {
    const LinhaOS* l = atual();
    if (!l || !btnDetalhe->isEnabled())
        return;
    Desliga d(btnDetalhe);
    try {
        TfrmCadOS tela(contexto(), TfrmCadOS::Modo::Visualizar, l->codigo, this);
        ortaga::forms::executarModal(tela);
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
}

void TfrmConsOS::imprimir(const QString& modelo) {
    const LinhaOS* l = atual();
    if (!l)
        return;
    Desliga d(btnImprimir);
    try {
        const std::optional<OrdemServico> o = m_servico.abrir(l->codigo);
        if (!o)
            throw ortaga::Erro(QStringLiteral("OS não encontrada!"));
        QString atendente;
        for (const ortaga::ItemLista& a : ortaga::pessoas::Pessoas(contexto().conexao()).atendentes())
            if (a.codigo.toInt() == o->FK_ATENDENDE)
                atendente = a.texto;
        auto mestre = std::make_shared<ortaga::report::MemoryDataset>(QStringList{"CODIGO",
                                                                                  "DATA_EMISSAO",
                                                                                  "DATA_INICIO",
                                                                                  "HORA_INICIO",
                                                                                  "PREVISAO_ENTREGA",
                                                                                  "DATA_TERMINO",
                                                                                  "HORA_TERMINO",
                                                                                  "NOME",
                                                                                  "DOCUMENTO",
                                                                                  "FONE1",
                                                                                  "DESCRICAO",
                                                                                  "MARCA",
                                                                                  "MODELO",
                                                                                  "NUMERO_SERIE",
                                                                                  "ANO",
                                                                                  "PROBLEMA",
                                                                                  "OBSERVACOES",
                                                                                  "SITUACAO",
                                                                                  "VIRTUAL_SITUACAO",
                                                                                  "SUBTOTAL",
                                                                                  "SUBTOTAL_PECAS",
                                                                                  "SUBTOTAL_SERVICOS",
                                                                                  "VL_DESC_PECAS",
                                                                                  "VL_DESC_SERVICOS",
                                                                                  "TOTAL_PRODUTOS",
                                                                                  "TOTAL_SERVICOS",
                                                                                  "TOTAL_GERAL",
                                                                                  "VIRTUAL_ATENDENTE",
                                                                                  "TTOTAL"});
        mestre->addRow({o->CODIGO,
                        o->DATA_EMISSAO,
                        o->DATA_INICIO,
                        o->HORA_INICIO.toString(QStringLiteral("HH:mm")),
                        o->PREVISAO_ENTREGA,
                        o->DATA_TERMINO,
                        o->HORA_TERMINO.toString(QStringLiteral("HH:mm")),
                        o->NOME,
                        o->DOCUMENTO,
                        o->FONE1,
                        o->DESCRICAO,
                        o->MARCA,
                        o->MODELO,
                        o->NUMERO_SERIE,
                        o->ANO > 0 ? QVariant(o->ANO) : QVariant(),
                        o->PROBLEMA,
                        o->OBSERVACOES,
                        o->SITUACAO,
                        textoSituacaoOS(o->SITUACAO),
                        o->SUBTOTAL.toString(2),
                        o->SUBTOTAL_PECAS.toString(2),
                        o->SUBTOTAL_SERVICOS.toString(2),
                        o->VL_DESC_PECAS.toString(2),
                        o->VL_DESC_SERVICOS.toString(2),
                        o->TOTAL_PRODUTOS.toString(2),
                        o->TOTAL_SERVICOS.toString(2),
                        o->TOTAL_GERAL.toString(2),
                        atendente,
                        o->TOTAL_GERAL.toString(2)});
        auto detalhe = std::make_shared<ortaga::report::MemoryDataset>(QStringList{
            "CODIGO", "TIPO", "FK_PRODUTO", "DISCRIMINACAO", "QTD", "PRECO", "TOTAL", "DATA_TERMINO"});
        for (const ItemOS& i : m_servico.itens(o->CODIGO))
            detalhe->addRow(
                {i.CODIGO, i.TIPO == QLatin1String("P") ? QStringLiteral("PEÇA") : QStringLiteral("SERVIÇO"),
                 i.FK_PRODUTO, i.DISCRIMINACAO, i.QTD.toBrazilian(3), i.PRECO.toString(2),
                 i.TOTAL.toString(2), i.DATA_TERMINO});
        ortaga::report::Report relatorio;
        relatorio.load(modelo);
        relatorio.setDataset(QStringLiteral("frxDBOS_Master"), mestre);
        relatorio.setDataset(QStringLiteral("frxDBOS_Detalhe"), detalhe);
        relatorio.setDataset(ortaga::forms::NomeDatasetEmpresa,
                             ortaga::forms::datasetEmpresa(contexto().conexao(), sessao().empresa));
        ortaga::forms::mostrarRelatorio(relatorio, this);
    } catch (const std::exception& e) {
        Mensagens::erro(QStringLiteral("Ocorreu o erro abaixo ao executar o processo escolhido."), e);
    }
    pnlImprimir->hide();
}
