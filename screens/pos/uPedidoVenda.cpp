#include "uPedidoVenda.h"

#include "ConfiguracaoPDV.h"
#include "DMImpressao.h"
#include "Erro.h"
#include "Mensagens.h"
#include "Modal.h"
#include "PainelLista.h"
#include "PedidoA4.h"
#include "Programa.h"
#include "Recibos.h"
#include "SessaoVenda.h"
#include "TelasPdvInterno.h"
#include "TelasPedido.h"
#include "uEmail.h"
#include "uSupervisor.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using ortaga::Currency;
using ortaga::Mensagens;
using namespace ortaga::pos;
using namespace ortaga::forms;

namespace {

const QString kTela = QStringLiteral("MNVendas");
const char* const kTitulos[] = {"Número", "Data", "Clientes", "Vendedor", "Total", "Situação", "Tipo"};
const char* const kTitulosClique[] = {"Número", "Data", "Cliente", "Vendedor", "Total", "Situação", "Tipo"};
const double kLarguras[] = {0.07, 0.07, 0.30, 0.15, 0.08, 0.08};

QColor corSituacao(const QString& s) {
    if (s == QLatin1String("C"))
        return QColor(0xFF, 0, 0);
    if (s == QLatin1String("G"))
        return QColor(0, 0, 0xFF);
    if (s == QLatin1String("F"))
        return QColor(0, 0x80, 0);
    return Qt::black;
}

} // namespace

TfrmPedidoVenda::TfrmPedidoVenda(ortaga::Contexto& contexto, const ortaga::forms::ServicosPDV& servicos,
                                 QWidget* parent)
    : TfrmDefault(contexto, parent), m_servicos(servicos.venda),
      m_servico(servicos.venda.pedidos(contexto.recibosVenda())) {
    setObjectName(QStringLiteral("frmPedidoVenda"));
    setWindowTitle(QStringLiteral("Pedido de Vendas"));
    resize(1000, 600);

    std::tie(grpFiltro, edtInicio, edtFim, btnFiltrar, lblLocalizar, edtLoc) = filtroPeriodo(this);
    lblLocalizar->setText(QStringLiteral("Localizar"));
    edtLoc->setPlaceholderText(QStringLiteral("Digite aqui sua pesquisa"));
    tabSituacao = abasSituacao({"Todos", "Aberto", "Gravado", "Fechado", "Cancelado"}, this);

    pgcPaginas = new QTabWidget(this);
    pgcPaginas->setObjectName(QStringLiteral("pgcPaginas"));
    pgcPaginas->setTabPosition(QTabWidget::East);
    auto* paginaVendas = new QWidget;
    DBGrid1 = gradeLista(7, "DBGrid1", paginaVendas);
    for (int c = 0; c < 7; ++c)
        DBGrid1->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromUtf8(kTitulos[c])));
    pintarGrade(DBGrid1, QColor(0xE7, 0xEB, 0xF1), Qt::white, QColor(0xC0, 0xC0, 0xC0), Qt::black, true);
    tabFiscal = new QTabBar(paginaVendas);
    tabFiscal->setObjectName(QStringLiteral("tabFiscal"));
    for (const char* t : {"Pedidos", "Cupom", "Todos"})
        tabFiscal->addTab(QLatin1String(t));
    tabFiscal->setFocusPolicy(Qt::NoFocus);
    auto* vv = new QVBoxLayout(paginaVendas);
    vv->addWidget(DBGrid1, 1);
    vv->addWidget(tabFiscal);
    auto* paginaItens = new QWidget;
    DBGridItens = gradeLista(8, "DBGridItens", paginaItens);
    DBGridItens->setHorizontalHeaderLabels({QStringLiteral("Item"), QStringLiteral("Código"),
                                            QStringLiteral("Produto"), QStringLiteral("Qtd"),
                                            QStringLiteral("Preço"), QStringLiteral("Valor Item"),
                                            QStringLiteral("Desconto"), QStringLiteral("Total")});
    DBGridItens->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    (new QVBoxLayout(paginaItens))->addWidget(DBGridItens);
    pgcPaginas->addTab(paginaVendas, QStringLiteral("Vendas"));
    pgcPaginas->addTab(paginaItens, QStringLiteral("Itens"));

    const LinhaTotal ht = linhaTotal(this, QStringLiteral("0,00"));
    lblTotal = ht.total;

    btnCancelar = botao("F4\nCancelar", "btnCancelar", this);
    btnAtualizar = botao("F5\nAtualizar", "btnAtualizar", this);
    btnImprimir = botao("F6\nImprimir", "btnImprimir", this);
    btnEmail = botao("F9\nEmail", "btnEmail", this);
    auto* hb = new QHBoxLayout;
    for (QPushButton* b : {btnCancelar, btnAtualizar, btnImprimir, btnEmail})
        hb->addWidget(b);
    hb->addStretch();

    std::tie(pnlImprimir, btnVisualizar, btnBobina, btnSairImp) =
        painelImpressao(QStringLiteral("Impressão | Pedido de Venda"), this);
    chkEndereco = new QCheckBox(QStringLiteral("Imprime Endereço do Cliente"), pnlImprimir);
    chkEndereco->setObjectName(QStringLiteral("chkEndereco"));
    pnlImprimir->layout()->addWidget(chkEndereco);
    pnlImprimir->resize(380, 110);

    auto* v = new QVBoxLayout(this);
    v->addWidget(grpFiltro);
    v->addWidget(tabSituacao);
    v->addWidget(pgcPaginas, 1);
    v->addLayout(ht.layout);
    v->addLayout(hb);

    connect(btnFiltrar, &QPushButton::clicked, this, [this] {
        localiza();
        edtLoc->setFocus();
    });
    ligarLista(
        this, edtLoc, tabSituacao, DBGrid1, [this] { localiza(); }, [this](int c) { tituloClicado(c); });
    connect(tabFiscal, &QTabBar::currentChanged, this, [this] { localiza(); });
    // The items grid's titles act as the sales grid's column of the same position.
    connect(DBGridItens->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        if (c < 7)
            tituloClicado(c);
    });
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this] { mostrarItens(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    connect(btnAtualizar, &QPushButton::clicked, this, [this] { btnAtualizarClick(); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { mostrarImpressao(); });
    connect(btnEmail, &QPushButton::clicked, this, [this] { btnEmailClick(); });
    connect(btnVisualizar, &QPushButton::clicked, this, [this] { btnVisualizarClick(); });
    connect(btnBobina, &QPushButton::clicked, this, [this] { ImprimePedido(); });
    connect(btnSairImp, &QPushButton::clicked, this, [this] {
        pnlImprimir->hide();
        edtLoc->setFocus();
    });
    teclaBotao(Qt::Key_F4, btnCancelar);
    teclaBotao(Qt::Key_F5, btnAtualizar);
    teclaBotao(Qt::Key_F6, btnImprimir);
    teclaBotao(Qt::Key_F9, btnEmail);
    tecla(Qt::Key_F12, [this] { edtInicio->setFocus(); });
    teclaEm(Qt::Key_Return, edtInicio, [this] { edtFim->setFocus(); });
    teclaEm(Qt::Key_Enter, edtInicio, [this] { edtFim->setFocus(); });
    teclaEm(Qt::Key_Return, edtFim, [this] { btnFiltrar->click(); });
    teclaEm(Qt::Key_Enter, edtFim, [this] { btnFiltrar->click(); });
    moverComSetas(*this, edtLoc, DBGrid1);

    // The week so far, from Monday.
    const QDate hoje = QDate::currentDate();
    edtInicio->setText(hoje.addDays(1 - hoje.dayOfWeek()).toString(kData));
    edtFim->setText(hoje.toString(kData));

    Habilitacoes(kTela);
    btnCancelar->setVisible(direitos.editar);
}

void TfrmPedidoVenda::PosOnShow() {
    QDir().mkpath(QDir(ortaga::pastaPrograma()).filePath(QStringLiteral("Temp")));
    // The program clicks "Número" once: newest first.
    tituloClicado(0);
    edtLoc->setFocus();
}

void TfrmPedidoVenda::resizeEvent(QResizeEvent* e) {
    TfrmDefault::resizeEvent(e);
    for (int i = 0; i < 6; ++i)
        DBGrid1->setColumnWidth(i, static_cast<int>(std::lround(width() * kLarguras[i])));
    if (pnlImprimir->isVisible())
        mostrarImpressao();
}

void TfrmPedidoVenda::tituloClicado(int coluna) {
    {
        const QSignalBlocker b(edtLoc);
        edtLoc->clear();
    }
    vOrdem = proximaOrdem(coluna, idx, vOrdem);
    idx = std::clamp(coluna, 0, 6);
    // The last two titles keep their names when the column is chosen.
    marcarColuna(
        DBGrid1, idx, [](int c) { return QString::fromUtf8(c < 5 ? kTitulosClique[c] : kTitulos[c]); },
        lblLocalizar);
    localiza();
}

const LinhaPedidoVenda* TfrmPedidoVenda::atual() const {
    const int r = DBGrid1->currentRow();
    return r >= 0 && r < m_linhas.size() ? &m_linhas[r] : nullptr;
}

void TfrmPedidoVenda::selecionar(int codigo) {
    if (const int r = posicaoDoCodigo(m_linhas, codigo); r >= 0)
        DBGrid1->setCurrentCell(r, 0);
}

void TfrmPedidoVenda::pintarLinha(int r) {
    const LinhaPedidoVenda& l = m_linhas[r];
    const QStringList textos = {QString::number(l.codigo),
                                l.emissao.toString(kData),
                                l.cliente,
                                l.vendedor,
                                l.total.toBrazilian(2),
                                textoSituacaoVenda(l.situacao),
                                textoTipoVenda(l.tipo)};
    preencherLinha(DBGrid1, r, textos, {0, 4}, corSituacao(l.situacao));
}

void TfrmPedidoVenda::localiza() {
    FiltroPedidosVenda f;
    f.empresa = sessao().empresa;
    if (!lerPeriodo(edtInicio, edtFim, f.inicio, f.fim))
        return; // the list keeps its rows
    f.coluna = idx;
    f.decrescente = vOrdem == QLatin1String(" DESC");
    f.texto = edtLoc->text().toUpper();
    f.estado = tabSituacao->currentIndex();
    f.fiscal = tabFiscal->currentIndex();
    try {
        m_linhas = m_servico.listar(f);
    } catch (const std::exception& e) {
        m_linhas.clear();
        Mensagens::erro(QStringLiteral("Ocorreu o erro abaixo ao executar o processo escolhido."), e);
    }
    {
        const QSignalBlocker b(DBGrid1);
        DBGrid1->setRowCount(static_cast<int>(m_linhas.size()));
        Currency total;
        for (int r = 0; r < m_linhas.size(); ++r) {
            pintarLinha(r);
            total += m_linhas[r].total;
        }
        lblTotal->setText(total.toBrazilian(2));
        if (!m_linhas.isEmpty())
            DBGrid1->setCurrentCell(0, 0);
    }
    mostrarItens();
}

void TfrmPedidoVenda::mostrarItens() {
    const LinhaPedidoVenda* l = atual();
    QList<ItemPedidoVenda> itens;
    try {
        if (l)
            itens = m_servico.itens(l->codigo);
    } catch (const std::exception& e) {
        Mensagens::erro(QStringLiteral("Ocorreu o erro abaixo ao executar o processo escolhido."), e);
    }
    DBGridItens->setRowCount(static_cast<int>(itens.size()));
    for (int r = 0; r < itens.size(); ++r) {
        const ItemPedidoVenda& i = itens[r];
        const QStringList textos = {QString::number(i.item),
                                    QString::number(i.produto),
                                    i.descricao,
                                    i.qtd,
                                    i.preco.toBrazilian(2),
                                    i.valorItem.toBrazilian(2),
                                    i.desconto.toBrazilian(2),
                                    i.total.toBrazilian(2)};
        for (int c = 0; c < 8; ++c)
            DBGridItens->setItem(r, c, new QTableWidgetItem(textos[c]));
    }
}

void TfrmPedidoVenda::btnAtualizarClick() {
    if (!btnAtualizar->isEnabled())
        return;
    DesligaBotao d(btnAtualizar);
    const LinhaPedidoVenda* l = atual();
    const int codigo = l ? l->codigo : 0;
    localiza();
    selecionar(codigo);
}

void TfrmPedidoVenda::btnCancelarClick() {
    if (!btnCancelar->isVisible() || !btnCancelar->isEnabled())
        return;
    const LinhaPedidoVenda* l = atual();
    if (!l)
        return;
    const int codigo = l->codigo;
    DesligaBotao d(btnCancelar);
    try {
        if (const std::optional<QString> recusa = m_servico.recusaCancelamento(codigo)) {
            Mensagens::informacao(*recusa);
            return;
        }
        if (m_servico.cancelamentoExigeSupervisor(codigo) &&
            !AutorizaSupervisor(contexto(), kTela, QStringLiteral("CANCELAR"),
                                QStringLiteral("Cancelar Pedido de Venda nº ") + QString::number(codigo)))
            return;
        if (!Mensagens::confirmacao(QStringLiteral("Tem certeza que CANCELAR PEDIDO?")))
            return;
        m_servico.cancelar(codigo);
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
        return;
    }
    // The row shows the new state at once; the list is not read again.
    const int r = DBGrid1->currentRow();
    if (r >= 0 && r < m_linhas.size() && m_linhas[r].codigo == codigo) {
        m_linhas[r].situacao = QStringLiteral("C");
        const QSignalBlocker b(DBGrid1);
        pintarLinha(r);
    }
    Mensagens::informacao(QStringLiteral("Pedido de Venda Cancelado Com Sucesso!"));
}

void TfrmPedidoVenda::mostrarImpressao() {
    if (!atual())
        return;
    pnlImprimir->move(width() / 2 - pnlImprimir->width() / 2,
                      static_cast<int>((height() / 2 - pnlImprimir->height() / 2) * 0.7));
    pnlImprimir->show();
    pnlImprimir->raise();
    btnVisualizar->setFocus();
}

void TfrmPedidoVenda::btnVisualizarClick() {
    const LinhaPedidoVenda* l = atual();
    if (!l)
        return;
    DesligaBotao d(btnImprimir);
    try {
        ImprimeA4(contexto(), m_servicos, l->codigo, chkEndereco->isChecked(), this);
    } catch (const std::exception& e) {
        Mensagens::erro(QStringLiteral("Ocorreu o erro abaixo ao executar o processo escolhido."), e);
    }
}

QString TfrmPedidoVenda::textoBobina(int venda) {
    ortaga::Conexao& conexao = contexto().conexao();
    const TerminalPDV terminal = carregarTerminal(conexao, contexto().terminal());
    OpcoesPedido o;
    o.colunas = terminal.colunas > 0 ? terminal.colunas : 48;
    o.terminalCaixa = terminal.caixa;
    o.enderecoCliente = chkEndereco->isChecked();
    o.gaveta = false;
    o.copiaEscritorio = true;
    o.observacaoVenda = observacaoVenda(conexao, sessao().empresa);
    o.emitido = QDateTime::currentDateTime();
    o.hora = o.emitido.time();
    return textoPedido(lerEmpresaRecibo(conexao, sessao().empresa), lerPedido(conexao, venda), o);
}

void TfrmPedidoVenda::ImprimePedido() {
    const LinhaPedidoVenda* l = atual();
    if (!l)
        return;
    DesligaBotao d(btnBobina);
    try {
        const QString texto = textoBobina(l->codigo);
        if (!contexto().temImpressao())
            throw ortaga::Erro(QStringLiteral("Impressora não configurada neste terminal!"));
        if (!imprimirRecibo(contexto().impressao(), texto, QStringLiteral("caixa.txt"), true))
            Mensagens::erro(QStringLiteral("Erro ao imprimir!"));
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
}

void TfrmPedidoVenda::btnEmailClick() {
    const LinhaPedidoVenda* l = atual();
    if (!l || !btnEmail->isEnabled())
        return;
    DesligaBotao d(btnEmail);
    const int codigo = l->codigo;
    try {
        const QString pasta = QDir(ortaga::pastaPrograma()).filePath(QStringLiteral("Temp"));
        QDir().mkpath(pasta);
        const QString pdf = QDir(pasta).filePath(QStringLiteral("PDV.PDF"));
        QFile::remove(pdf);
        // Always the order without the customer's address, whatever the print panel says.
        relatorioPedidoA4(contexto(), m_servicos, codigo, false).exportPdf(pdf);
        const ConfiguracaoPDV cfg = m_servicos.configuracao(contexto().terminal());
        TFrmEmail email(contexto(), this);
        email.vNome = cfg.empresa.fantasia;
        email.vTipo = QStringLiteral("PDV");
        email.vTituloAnexo = QStringLiteral("PDV N.") + QString::number(codigo);
        email.vNumero = codigo;
        email.eNotaFiscal = false;
        email.AnexaArquivo = true;
        email.edtEmail->setText(cfg.empresa.email.toLower());
        email.EdtAssunto->setText(QStringLiteral("PEDIDO DE VENDA N.") + QString::number(codigo));
        email.edtMensagem->setText(QStringLiteral("SEGUE EM ANEXO ") + email.EdtAssunto->text());
        email.LstAnexo->clear();
        email.LstAnexo->addItem(pdf);
        ortaga::forms::executarModal(email);
    } catch (const std::exception& e) {
        Mensagens::erro(QStringLiteral("Ocorreu o erro abaixo ao executar o processo escolhido."), e);
    }
}
