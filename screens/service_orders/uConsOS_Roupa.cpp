#include "uConsOS_Roupa.h"

#include "Empresas.h"
#include "Erro.h"
#include "Mensagens.h"
#include "Modal.h"
#include "OrdensServico.h"
#include "PainelLista.h"
#include "Relatorios.h"
#include "ReportDataset.h"
#include "uCadUniforme.h"
#include "uSupervisor.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

using ortaga::Currency;
using ortaga::Mensagens;
using namespace ortaga::os;

namespace {

const QString kData = QStringLiteral("dd/MM/yyyy");
const QString kTela = QStringLiteral("MNServicos");
const char* const kTitulos[] = {"Número", "Data do Pedido", "Data Entrega", "Cliente", "Total"};
const char* const kTitulosClique[] = {"Numero", "Data Pedido", "Data Entrega", "Cliente", "Total"};
const double kLarguras[] = {0.08, 0.10, 0.10, 0.50, 0.10};
const char* const kSituacoes[] = {"", "A", "F", "C"};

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

TfrmConsOS_Roupa::TfrmConsOS_Roupa(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmDefault(contexto, parent), m_servico(contexto.conexao(), contexto.sessao()) {
    setObjectName(QStringLiteral("frmConsOS_Roupa"));
    setWindowTitle(QStringLiteral("Ordem de Serviços"));
    resize(1000, 600);

    tabSituacao = new QTabBar(this);
    tabSituacao->setObjectName(QStringLiteral("tabSituacao"));
    for (const char* t : {"Todas", "Aberta", "Finalizada", "Cancelada"})
        tabSituacao->addTab(QLatin1String(t));
    tabSituacao->setFocusPolicy(Qt::NoFocus);
    lblEmpresa = new QLabel(
        ortaga::Empresas(contexto.conexao()).campo(sessao().empresa, QStringLiteral("FANTASIA")), this);
    auto* titulo = new QLabel(QStringLiteral("Ordem de Serviços"), this);
    titulo->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt"));

    DBGrid1 = new QTableWidget(0, 5, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int c = 0; c < 5; ++c)
        DBGrid1->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromUtf8(kTitulos[c])));
    pintarGrade(DBGrid1, QColor(0xE7, 0xEB, 0xF1), QColor(0xF5, 0xF8, 0xFA), QColor(0xC0, 0xC0, 0xC0),
                Qt::black, true);
    lblTotal = new QLabel(QStringLiteral("0,00"), this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setStyleSheet(QStringLiteral("font-weight: bold"));
    auto* ht = new QHBoxLayout;
    ht->addStretch();
    ht->addWidget(new QLabel(QStringLiteral("TOTAL  |"), this));
    ht->addWidget(lblTotal);

    btnNovo = botao("F2\nAbrir", "btnNovo", this);
    btnAlterar = botao("F3\nAlterar", "btnAlterar", this);
    btnCancelar = botao("F4\nCancelar", "btnCancelar", this);
    btnAtualizar = botao("F5\nAtualizar", "btnAtualizar", this);
    btnDetalhe = botao("F6\nVer Detalhe", "btnDetalhe", this);
    btnImprimir = botao("F7\nImprimir", "btnImprimir", this);
    grpPeriodo = new QGroupBox(QStringLiteral("Período"), this);
    edtInicio = new QLineEdit(grpPeriodo);
    edtInicio->setObjectName(QStringLiteral("edtInicio"));
    edtFim = new QLineEdit(grpPeriodo);
    edtFim->setObjectName(QStringLiteral("edtFim"));
    for (QLineEdit* e : {edtInicio, edtFim}) {
        e->setInputMask(QStringLiteral("99/99/9999"));
        e->setMaximumWidth(100);
    }
    btnFiltrar = botao("Filtrar", "btnFiltrar", grpPeriodo);
    edtLoc = new QLineEdit(grpPeriodo);
    edtLoc->setObjectName(QStringLiteral("edtLoc"));
    edtLoc->setMaxLength(35);
    edtLoc->setPlaceholderText(QStringLiteral("Digite aqui sua pesquisa"));
    auto* hp = new QHBoxLayout(grpPeriodo);
    hp->addWidget(edtInicio);
    hp->addWidget(edtFim);
    hp->addWidget(btnFiltrar);
    hp->addWidget(edtLoc, 1);
    auto* hb = new QHBoxLayout;
    for (QPushButton* b : {btnNovo, btnAlterar, btnCancelar, btnAtualizar, btnDetalhe, btnImprimir})
        hb->addWidget(b);
    hb->addWidget(grpPeriodo, 1);

    auto* v = new QVBoxLayout(this);
    v->addWidget(tabSituacao);
    v->addWidget(lblEmpresa);
    v->addWidget(titulo);
    v->addWidget(DBGrid1, 1);
    v->addLayout(ht);
    v->addLayout(hb);

    connect(btnFiltrar, &QPushButton::clicked, this, [this] { localiza(); });
    connect(edtLoc, &QLineEdit::textChanged, this, [this] { localiza(); });
    connect(tabSituacao, &QTabBar::currentChanged, this, [this] { localiza(); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { tituloClicado(c); });
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { btnAlterarClick(); });
    connect(btnNovo, &QPushButton::clicked, this, [this] { NovaOS(); });
    connect(btnAlterar, &QPushButton::clicked, this, [this] { btnAlterarClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    connect(btnAtualizar, &QPushButton::clicked, this, [this] { btnAtualizarClick(); });
    connect(btnDetalhe, &QPushButton::clicked, this, [this] { btnDetalheClick(); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    teclaBotao(Qt::Key_F2, btnNovo);
    teclaBotao(Qt::Key_F3, btnAlterar);
    teclaBotao(Qt::Key_F4, btnCancelar);
    teclaBotao(Qt::Key_F5, btnAtualizar);
    teclaBotao(Qt::Key_F6, btnDetalhe);
    teclaBotao(Qt::Key_F7, btnImprimir);
    tecla(Qt::Key_F8, [this] {
        if (idx == 1 || idx == 2)
            edtInicio->setFocus();
        else
            edtLoc->setFocus();
    });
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

void TfrmConsOS_Roupa::PosOnShow() {
    localiza();
    edtLoc->setFocus();
}

void TfrmConsOS_Roupa::resizeEvent(QResizeEvent* e) {
    TfrmDefault::resizeEvent(e);
    for (int i = 0; i < 5; ++i)
        DBGrid1->setColumnWidth(i, static_cast<int>(std::lround(width() * kLarguras[i])));
}

void TfrmConsOS_Roupa::tituloClicado(int coluna) {
    {
        const QSignalBlocker b(edtLoc);
        edtLoc->clear();
    }
    vOrdem =
        coluna != idx || vOrdem != QLatin1String(" ASC") ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    idx = std::clamp(coluna, 0, 4);
    for (int c = 0; c < 5; ++c) {
        QTableWidgetItem* h = DBGrid1->horizontalHeaderItem(c);
        const QString t = QString::fromUtf8(kTitulosClique[c]);
        h->setText(c == idx ? QStringLiteral(">>") + t : t);
        QFont f = h->font();
        f.setBold(c == idx);
        h->setFont(f);
    }
    // Digits only for the number, digits and the comma for the total.
    if (idx == 0)
        edtLoc->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edtLoc));
    else if (idx == 4)
        edtLoc->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[\\d,]*")), edtLoc));
    else
        edtLoc->setValidator(nullptr);
    if (idx == 1 || idx == 2) {
        edtLoc->hide();
        edtInicio->setFocus();
    } else {
        edtLoc->show();
        edtLoc->setMinimumWidth(DBGrid1->columnWidth(idx) + 50);
        edtLoc->setFocus();
    }
    localiza();
}

const LinhaUniforme* TfrmConsOS_Roupa::atual() const {
    const int r = DBGrid1->currentRow();
    return r >= 0 && r < m_linhas.size() ? &m_linhas[r] : nullptr;
}

void TfrmConsOS_Roupa::selecionar(int codigo) {
    for (int r = 0; r < m_linhas.size(); ++r)
        if (m_linhas[r].codigo == codigo) {
            DBGrid1->setCurrentCell(r, 0);
            return;
        }
}

void TfrmConsOS_Roupa::localiza() {
    FiltroUniformes f;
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
        m_linhas = m_servico.listar(f);
    } catch (const std::exception& e) {
        m_linhas.clear();
        Mensagens::erro(QStringLiteral("Ocorreu o erro abaixo ao executar o processo escolhido."), e);
    }
    const QSignalBlocker b(DBGrid1);
    DBGrid1->setRowCount(static_cast<int>(m_linhas.size()));
    Currency total;
    for (int r = 0; r < m_linhas.size(); ++r) {
        const LinhaUniforme& l = m_linhas[r];
        const QStringList textos = {QString::number(l.codigo), l.pedido.toString(kData),
                                    l.entrega.toString(kData), l.nome, l.total.toBrazilian(2)};
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(textos[c]);
            if (c == 0 || c == 4)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBGrid1->setItem(r, c, item);
        }
        total += l.total;
    }
    lblTotal->setText(total.toBrazilian(2));
    if (!m_linhas.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
    grpPeriodo->setTitle(QStringLiteral("Período"));
}

void TfrmConsOS_Roupa::btnAtualizarClick() {
    if (!btnAtualizar->isEnabled())
        return;
    Desliga d(btnAtualizar);
    const LinhaUniforme* l = atual();
    const int codigo = l ? l->codigo : 0;
    localiza();
    selecionar(codigo);
}

void TfrmConsOS_Roupa::NovaOS() {
    if (!btnNovo->isVisible() || !btnNovo->isEnabled())
        return;
    {
        Desliga d(btnNovo);
        try {
            TfrmCadOS_Roupa tela(contexto(), TfrmCadOS_Roupa::Modo::Novo, 0, this);
            ortaga::forms::executarModal(tela);
        } catch (const std::exception& e) {
            Mensagens::erro(ortaga::mensagemDe(e));
        }
    }
    btnAtualizarClick();
}

void TfrmConsOS_Roupa::btnAlterarClick() {
    if (!btnAlterar->isVisible() || !btnAlterar->isEnabled())
        return;
    const LinhaUniforme* l = atual();
    if (!l)
        return;
    const int codigo = l->codigo;
    if (l->situacao == QLatin1String("C")) {
        Mensagens::informacao(QStringLiteral("Não é possível alterar OS Cancelada!"));
        return;
    }
    {
        Desliga d(btnAlterar);
        if (l->situacao != QLatin1String("F") ||
            AutorizaSupervisor(contexto(), kTela, QStringLiteral("ALTERAR"),
                               QStringLiteral("Alterar OS nº ") + QString::number(codigo))) {
            try {
                TfrmCadOS_Roupa tela(contexto(), TfrmCadOS_Roupa::Modo::Alterar, codigo, this);
                ortaga::forms::executarModal(tela);
            } catch (const std::exception& e) {
                Mensagens::erro(ortaga::mensagemDe(e));
            }
        }
    }
    btnAtualizarClick();
}

void TfrmConsOS_Roupa::btnCancelarClick() {
    if (!btnCancelar->isVisible() || !btnCancelar->isEnabled())
        return;
    const LinhaUniforme* l = atual();
    if (!l)
        return;
    const int codigo = l->codigo;
    {
        Desliga d(btnCancelar);
        if (l->situacao == QLatin1String("C")) {
            Mensagens::informacao(QStringLiteral("OS já está CANCELADO!"));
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

void TfrmConsOS_Roupa::btnDetalheClick() {
    const LinhaUniforme* l = atual();
    if (!l || !btnDetalhe->isEnabled())
        return;
    Desliga d(btnDetalhe);
    try {
        TfrmCadOS_Roupa tela(contexto(), TfrmCadOS_Roupa::Modo::Visualizar, l->codigo, this);
        ortaga::forms::executarModal(tela);
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
}

ortaga::report::Report TfrmConsOS_Roupa::relatorio(ortaga::Contexto& contexto, int codigo) {
    Uniformes servico(contexto.conexao(), contexto.sessao());
    const std::optional<PedidoUniforme> p = servico.abrir(codigo);
    if (!p)
        throw ortaga::Erro(QStringLiteral("OS não encontrada!"));
    QString tecido;
    for (const ortaga::ItemLista& t : servico.tecidos())
        if (t.codigo.toInt() == p->FK_TIPO_TECIDO)
            tecido = t.texto;
    QString cliente;
    for (const ortaga::ItemLista& c : servico.clientes())
        if (c.codigo.toInt() == p->FK_CLIENTE)
            cliente = c.texto.section(QStringLiteral(" | "), 0, 0);
    QMap<int, QString> produtos;
    for (const Uniformes::ProdutoUniforme& x : servico.produtos())
        produtos.insert(x.codigo, x.descricao);
    // The first image in both pictures when there is only one; a missing file leaves its picture empty.
    const QList<ImagemUniforme> imagens = servico.imagens(codigo);
    const auto caminho = [&](int i) {
        if (imagens.isEmpty())
            return QString();
        const QString c = imagens[std::min<int>(i, static_cast<int>(imagens.size()) - 1)].CAMINHO;
        return QFileInfo::exists(c) ? c : QString();
    };
    auto mestre = std::make_shared<ortaga::report::MemoryDataset>(QStringList{
        "CODIGO", "NOME", "RAZAO", "FONE1", "DESCRICAO", "NOME_TIME", "TIPO_SERVICO", "DESCRICAO2",
        "TIPOTECIDO", "PRODUTO", "DATA_INICIO", "DATA_TERMINO", "SUBTOTAL", "VL_DESC_SERVICOS", "TOTAL_GERAL",
        "TOTAL_PRODUTOS", "SALDO_RESTANTE", "IMAGEM1", "IMAGEM2"});
    mestre->addRow({p->CODIGO, p->NOME, cliente + p->NOME_TIME, p->FONE1, p->DESCRICAO, p->NOME_TIME,
                    p->TIPO_SERVICO, p->DESCRICAO2, tecido, produtos.value(p->FK_PRODUTO), p->DATA_INICIO,
                    p->DATA_TERMINO, p->SUBTOTAL.toString(2), p->VL_DESC_SERVICOS.toString(2),
                    p->TOTAL_GERAL.toString(2), p->TOTAL_PRODUTOS.toString(2), p->saldo().toString(2),
                    caminho(0), caminho(1)});
    auto detalhe = std::make_shared<ortaga::report::MemoryDataset>(QStringList{
        "CODIGO", "QTD", "PRODUTO", "PRECO", "TOTAL", "TAMANHO", "NUMERO", "NOME", "DETALHE", "COR"});
    for (const PecaUniforme& x : servico.pecas(codigo))
        detalhe->addRow({x.CODIGO, x.QTD.toString(0), produtos.value(x.FK_PRODUTO), x.PRECO.toString(2),
                         x.TOTAL.toString(2), x.TAMANHO, x.NUMERO, x.NOME, x.DETALHE, x.COR});
    auto imagensDs = std::make_shared<ortaga::report::MemoryDataset>(QStringList{"ITEM", "CAMINHO"});
    for (const ImagemUniforme& i : imagens)
        imagensDs->addRow({i.ITEM, i.CAMINHO});
    ortaga::report::Report r;
    r.load(QStringLiteral("RelOS_Roupas.fr3"));
    r.setDataset(QStringLiteral("frxDBOS_Master"), mestre);
    r.setDataset(QStringLiteral("frxDBOS_Detalhe"), detalhe);
    r.setDataset(QStringLiteral("frxDBOS_Imagem"), imagensDs);
    r.setDataset(ortaga::forms::NomeDatasetEmpresa,
                 ortaga::forms::datasetEmpresa(contexto.conexao(), contexto.sessao().empresa));
    r.setVariable(QStringLiteral("OS"), QStringLiteral("OS ") + QString::number(codigo));
    return r;
}

void TfrmConsOS_Roupa::btnImprimirClick() {
    const LinhaUniforme* l = atual();
    if (!l || !btnImprimir->isEnabled())
        return;
    Desliga d(btnImprimir);
    try {
        ortaga::forms::mostrarRelatorio(relatorio(contexto(), l->codigo), this);
    } catch (const std::exception& e) {
        Mensagens::erro(QStringLiteral("Ocorreu o erro abaixo ao executar o processo escolhido."), e);
    }
}
