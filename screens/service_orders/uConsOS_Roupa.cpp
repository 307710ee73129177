/*
 * Builds the list screen of clothing orders and the printed report of one order. The constructor
 * sets the period and wires tabs, buttons and keys; PosOnShow() runs the first search. localiza()
 * is the centre: it turns the dates, text, tab, idx and vOrdem into a filter, reloads m_linhas and
 * redraws the grid in the same order, so a grid row number is also an index into m_linhas. The
 * actions take their order from atual(); new, alter and a completed cancel reload through
 * btnAtualizarClick(). relatorio() is static and reads from the service, so it needs no open
 * screen.
 */
#include "uConsOS_Roupa.h"

#include "Empresas.h"
#include "Erro.h"
#include "Mensagens.h"
#include "Modal.h"
#include "OrdensServico.h"
#include "PainelLista.h"
#include "Relatorios.h"
#include "ReportDataset.h"
#include "TelasOSInterno.h"
#include "TelasPedido.h"
#include "uCadUniforme.h"
#include "uConsOS.h"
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
using namespace ortaga::forms;

namespace {

// The column order here is shared with kTitulosClique, kLargurasRoupa, the cells written in
// localiza() and the number sent as f.coluna; moving a column means changing all of them.
const char* const kTitulosRoupa[] = {"Número", "Data do Pedido", "Data Entrega", "Cliente", "Total"};
const char* const kTitulosClique[] = {"Número", "Data Pedido", "Data Entrega", "Cliente", "Total"};
// Fractions of the screen's width, not of the grid's. They add up to 0.88: at 1000 pixels the
// columns take 80, 100, 100, 500 and 100, leaving 120 for margins and the scroll bar.
const double kLargurasRoupa[] = {0.08, 0.10, 0.10, 0.50, 0.10};

} // namespace

TfrmConsOS_Roupa::TfrmConsOS_Roupa(ortaga::Contexto& contexto, QWidget* parent,
                                   const ortaga::forms::Partida& partida)
    : TfrmDefault(contexto, parent), m_servico(contexto.servico<Uniformes>()), m_partida(partida) {
    setObjectName(QStringLiteral("frmConsOS_Roupa"));
    setWindowTitle(QStringLiteral("Ordem de Serviços"));
    // DBGrid1 does not exist yet, and resizeEvent() uses it. Qt holds back the resize event of a
    // widget that has not been shown, so it arrives after the constructor is done.
    resize(1000, 600);

    // localiza() uses the tab's position as an index into kSituacoes, so the order of these four
    // tabs must follow that table.
    tabSituacao = abasSituacao({"Todas", "Aberta", "Finalizada", "Cancelada"}, this);
    lblEmpresa = new QLabel(
        contexto.servico<ortaga::Empresas>().campo(sessao().empresa, QStringLiteral("FANTASIA")), this);
    auto* titulo = new QLabel(QStringLiteral("Ordem de Serviços"), this);
    titulo->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt"));

    DBGrid1 = gradeLista(5, "DBGrid1", this);
    for (int c = 0; c < 5; ++c)
        DBGrid1->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromUtf8(kTitulosRoupa[c])));
    pintarGrade(DBGrid1, QColor(0xE7, 0xEB, 0xF1), QColor(0xF5, 0xF8, 0xFA), QColor(0xC0, 0xC0, 0xC0),
                Qt::black, true);
    const LinhaTotal ht = linhaTotal(this, QStringLiteral("0,00"));
    lblTotal = ht.total;

    btnNovo = botao("F2\nAbrir", "btnNovo", this);
    btnAlterar = botao("F3\nAlterar", "btnAlterar", this);
    btnCancelar = botao("F4\nCancelar", "btnCancelar", this);
    btnAtualizar = botao("F5\nAtualizar", "btnAtualizar", this);
    btnDetalhe = botao("F6\nVer Detalhe", "btnDetalhe", this);
    btnImprimir = botao("F7\nImprimir", "btnImprimir", this);
    grpPeriodo = new QGroupBox(QStringLiteral("Período"), this);
    edtInicio = campoData("edtInicio", grpPeriodo);
    edtFim = campoData("edtFim", grpPeriodo);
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
    v->addLayout(ht.layout);
    v->addLayout(hb);

    connect(btnFiltrar, &QPushButton::clicked, this, [this] { localiza(); });
    ligarLista(
        this, edtLoc, tabSituacao, DBGrid1, [this] { localiza(); }, [this](int c) { tituloClicado(c); },
        [this] { btnAlterarClick(); });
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
    // On the two date columns edtLoc is hidden, so the key goes to the start date there and to the
    // search text on the other columns.
    tecla(Qt::Key_F8, [this] {
        if (idx == 1 || idx == 2)
            edtInicio->setFocus();
        else
            edtLoc->setFocus();
    });
    moverComSetas(*this, edtLoc, DBGrid1);

    // The period opens as the month so far: on 10 April it runs from 1 April to 10 April.
    const QDate hoje = QDate::currentDate();
    edtInicio->setText(QDate(hoje.year(), hoje.month(), 1).toString(kData));
    edtFim->setText(hoje.toString(kData));

    // The rights of kTela are requested before direitos is read. Hiding a button also closes its
    // other routes, since the new, alter and cancel handlers return when their button is not
    // visible.
    Habilitacoes(kTela);
    btnNovo->setVisible(direitos.incluir);
    btnAlterar->setVisible(direitos.editar);
    btnCancelar->setVisible(direitos.editar);
}

void TfrmConsOS_Roupa::PosOnShow() {
    localiza();
    edtLoc->setFocus();
}

// Widths are worked out again at every resize, so a width dragged by hand lasts only until the
// next one.
void TfrmConsOS_Roupa::resizeEvent(QResizeEvent* e) {
    TfrmDefault::resizeEvent(e);
    for (int i = 0; i < 5; ++i)
        DBGrid1->setColumnWidth(i, static_cast<int>(std::lround(width() * kLargurasRoupa[i])));
}

void TfrmConsOS_Roupa::tituloClicado(int coluna) {
    {
        // clear() would otherwise emit a text change, which could start a search while idx still
        // holds the previous column.
        const QSignalBlocker b(edtLoc);
        edtLoc->clear();
    }
    // proximaOrdem() needs the previous idx to compare with the clicked column. If idx were
    // replaced first, every click would look like a second click on the same column.
    vOrdem = proximaOrdem(coluna, idx, vOrdem);
    // idx is used for the column width and the search, so it must stay within 0 to 4; a call with
    // 7 is taken as 4.
    idx = std::clamp(coluna, 0, 4);
    marcarColuna(DBGrid1, idx, [](int c) { return QString::fromUtf8(kTitulosClique[c]); });
    // Digits only for the number, digits and the comma for the total.
    if (idx == 0)
        edtLoc->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edtLoc));
    else if (idx == 4)
        edtLoc->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[\\d,]*")), edtLoc));
    else
        edtLoc->setValidator(nullptr);
    // Dates are searched by period alone. The text was cleared above, so the hidden field adds no
    // condition to the search.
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

// The pointer goes into m_linhas and is good only until localiza() replaces the list; callers that
// reload copy the code first. It is null when no row is current.
const LinhaUniforme* TfrmConsOS_Roupa::atual() const {
    const int r = DBGrid1->currentRow();
    return r >= 0 && r < m_linhas.size() ? &m_linhas[r] : nullptr;
}

// A code that is no longer listed leaves the cursor where it is; after a reload with rows, that is
// the first one.
void TfrmConsOS_Roupa::selecionar(int codigo) {
    if (const int r = posicaoDoCodigo(m_linhas, codigo); r >= 0)
        DBGrid1->setCurrentCell(r, 0);
}

void TfrmConsOS_Roupa::localiza() {
    FiltroUniformes f;
    f.empresa = sessao().empresa;
    if (!lerPeriodo(edtInicio, edtFim, f.inicio, f.fim))
        return; // the list keeps its rows
    f.coluna = idx;
    // The comparison includes the leading space. Any value other than " DESC" sorts ascending.
    f.decrescente = vOrdem == QLatin1String(" DESC");
    f.texto = edtLoc->text().toUpper();
    // currentIndex() is -1 when no tab is current; the clamp then takes the first entry.
    f.situacao = QLatin1String(kSituacoes[std::clamp(tabSituacao->currentIndex(), 0, 3)]);
    try {
        m_linhas = m_servico.listar(f);
    } catch (const std::exception& e) {
        // After a failure the grid is emptied, so rows of the previous search are not left
        // standing under the new filter.
        m_linhas.clear();
        Mensagens::erro(QStringLiteral("Ocorreu o erro abaixo ao executar o processo escolhido."), e);
    }
    // Grid signals stay blocked until the method returns, so listeners do not react to half-filled
    // rows, nor to the cursor being set on the first row.
    const QSignalBlocker b(DBGrid1);
    DBGrid1->setRowCount(static_cast<int>(m_linhas.size()));
    Currency total;
    for (int r = 0; r < m_linhas.size(); ++r) {
        const LinhaUniforme& l = m_linhas[r];
        preencherLinha(DBGrid1, r,
                       {QString::number(l.codigo), l.pedido.toString(kData), l.entrega.toString(kData),
                        l.nome, l.total.toBrazilian(2)},
                       {0, 4});
        // The sum takes every row listed, whatever its state, so it follows the chosen tab and
        // search.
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
    DesligaBotao d(btnAtualizar);
    const LinhaUniforme* l = atual();
    // The code is kept rather than the row, because a reload can move the order: one at row 0 may
    // come back at row 1. It must be copied before localiza(), which invalidates l.
    const int codigo = l ? l->codigo : 0;
    localiza();
    selecionar(codigo);
}

void TfrmConsOS_Roupa::NovaOS() {
    // isVisible() is also false while the screen itself is not shown, so a call made before show()
    // does nothing.
    if (!btnNovo->isVisible() || !btnNovo->isEnabled())
        return;
    {
        // The inner braces end d before the list is reloaded.
        DesligaBotao d(btnNovo);
        try {
            // A new order has no code yet, hence 0. The try covers building the dialog as well as
            // running it.
            TfrmCadOS_Roupa tela(contexto(), TfrmCadOS_Roupa::Modo::Novo, 0, this, m_partida);
            ortaga::forms::executarModal(tela);
        } catch (const std::exception& e) {
            Mensagens::erro(ortaga::mensagemDe(e));
        }
    }
    // The dialog's result is not examined, so the list is reloaded even if nothing was saved.
    btnAtualizarClick();
}

void TfrmConsOS_Roupa::btnAlterarClick() {
    if (!btnAlterar->isVisible() || !btnAlterar->isEnabled())
        return;
    const LinhaUniforme* l = atual();
    if (!l)
        return;
    const int codigo = l->codigo;
    // The state tested is the one loaded by the last search, not a fresh read from the database.
    if (l->situacao == QLatin1String("C")) {
        Mensagens::informacao(QStringLiteral("Não é possível alterar OS Cancelada!"));
        return;
    }
    {
        DesligaBotao d(btnAlterar);
        // Only a finished order ("F") reaches AutorizaSupervisor(); for other states the first
        // test is enough. A refusal skips the dialog, but the list is still reloaded below.
        if (l->situacao != QLatin1String("F") ||
            AutorizaSupervisor(contexto(), kTela, QStringLiteral("ALTERAR"),
                               QStringLiteral("Alterar OS nº ") + QString::number(codigo))) {
            try {
                TfrmCadOS_Roupa tela(contexto(), TfrmCadOS_Roupa::Modo::Alterar, codigo, this, m_partida);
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
    const TextosCancelamento textos = textosCancelarOS(codigo, Mensagens::Tipo::Informacao);
    // The cancel itself is in the lambda, which cancelarLinha() decides whether to run. It
    // captures codigo by reference, so it must run before this method returns. The list is
    // reloaded only when the result is true.
    if (cancelarLinha(btnCancelar, contexto(), kTela, l->situacao, textos,
                      [&] { m_servico.cancelar(codigo); }))
        btnAtualizarClick();
}

// Viewing accepts orders in any state, cancelled ones included, and leaves the list as loaded
// because nothing is reloaded afterwards.
void TfrmConsOS_Roupa::btnDetalheClick() {
    const LinhaUniforme* l = atual();
    if (!l || !btnDetalhe->isEnabled())
        return;
    DesligaBotao d(btnDetalhe);
    try {
        TfrmCadOS_Roupa tela(contexto(), TfrmCadOS_Roupa::Modo::Visualizar, l->codigo, this, m_partida);
        ortaga::forms::executarModal(tela);
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
}

ortaga::report::Report TfrmConsOS_Roupa::relatorio(ortaga::Contexto& contexto, int codigo) {
    Uniformes& servico = contexto.servico<Uniformes>();
    const std::optional<PedidoUniforme> p = servico.abrir(codigo);
    // The exception goes to the caller; btnImprimirClick() shows it in its error box.
    if (!p)
        throw ortaga::Erro(QStringLiteral("OS não encontrada!"));
    QString tecido;
    for (const ortaga::ItemLista& t : servico.tecidos())
        if (t.codigo.toInt() == p->FK_TIPO_TECIDO)
            tecido = t.texto;
    QString cliente;
    // The list's text may carry more after " | ", and only the first part is printed: "Time Azul |
    // 123" gives "Time Azul". A customer not in the list leaves the name empty.
    for (const ortaga::ItemLista& c : servico.clientes())
        if (c.codigo.toInt() == p->FK_CLIENTE)
            cliente = c.texto.section(QStringLiteral(" | "), 0, 0);
    // One map serves the order's own product and every line, instead of a search of the list for
    // each. A code not found prints as empty text.
    QMap<int, QString> produtos;
    for (const Uniformes::ProdutoUniforme& x : servico.produtos())
        produtos.insert(x.codigo, x.descricao);
    // The first image in both pictures when there is only one; a missing file leaves its picture empty.
    const QList<ImagemUniforme> imagens = servico.imagens(codigo);
    // With one image, caminho(1) takes min(1, 0) = 0, the same picture again. With three it takes
    // min(1, 2) = 1, and the third appears only in the image dataset below.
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
    // Values are matched to the column names by position, so a field added or moved above must be
    // added or moved here too. Money goes in as text with two decimals.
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
    r.setDataset(ortaga::forms::NomeDatasetEmpresa, ortaga::forms::datasetEmpresa(contexto));
    r.setVariable(QStringLiteral("OS"), QStringLiteral("OS ") + QString::number(codigo));
    return r;
}

// Both building the report and showing it are inside the try, so an order deleted since the last
// search ends in the error box.
void TfrmConsOS_Roupa::btnImprimirClick() {
    const LinhaUniforme* l = atual();
    if (!l || !btnImprimir->isEnabled())
        return;
    DesligaBotao d(btnImprimir);
    try {
        ortaga::forms::mostrarRelatorio(relatorio(contexto(), l->codigo), this);
    } catch (const std::exception& e) {
        Mensagens::erro(QStringLiteral("Ocorreu o erro abaixo ao executar o processo escolhido."), e);
    }
}
