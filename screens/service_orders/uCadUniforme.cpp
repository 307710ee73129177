/*
 * Edits one uniform order in a dialog: m_pedido is the working copy, while its lines and images
 * are lists read back from m_servico. Header text stays in the widgets until lerCabecalho copies
 * it into m_pedido. Line edits take a shorter path: celulaEditada, produtoEscolhido and novaLinha
 * hand one line to gravarPeca, which sends it to m_servico at once and redraws. The mostrar
 * methods run the other way, from m_pedido and m_servico to the screen, which is also how a
 * refused value disappears. They look codes up in the combo boxes, so widgets and pick lists must
 * exist before the first of them runs.
 */
#include "uCadUniforme.h"

#include "Dados.h"
#include "Empresas.h"
#include "Erro.h"
#include "Mensagens.h"
#include "Modal.h"
#include "OrdensServico.h"
#include "TelasOSInterno.h"
#include "TelasPedido.h"
#include "uCadPessoa.h"
#include "uCadProduto.h"

#include <QComboBox>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using ortaga::Currency;
using ortaga::Mensagens;
using namespace ortaga::os;
using ortaga::forms::botao;
using ortaga::forms::DesligaBotao;

namespace {

// A maximo of 0 means no limit of our own and leaves Qt's default in place; passing 0 on to
// setMaxLength would give a field that accepts no text.
QLineEdit* campo(const char* nome, QWidget* pai, int maximo = 0) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    if (maximo > 0)
        e->setMaxLength(maximo);
    return e;
}

// Reads a number as the user types it. With a comma present, dots count as thousands separators:
// "1.234,56" becomes "1234.56". Without one a dot is the decimal point, so "12.5" stays 12.5. The
// percent sign that mostrarTotais appends is dropped first. Empty text is a valid zero, not an
// error; callers get an empty optional only from the final parse.
std::optional<Currency> lerValor(const QString& texto) {
    QString t = texto.trimmed();
    t.remove(QLatin1Char('%'));
    if (t.contains(QLatin1Char(',')))
        t = t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.isEmpty())
        return Currency();
    return Currency::parse(t);
}

} // namespace

// The order of steps matters: montar creates the widgets, the pick lists and m_produtos are filled
// next, and only then is the order shown, because mostrarCabecalho and mostrarLinhas find their
// selections by code in those lists.
TfrmCadOS_Roupa::TfrmCadOS_Roupa(ortaga::Contexto& contexto, Modo modo, int codigo, QWidget* parent,
                                 const ortaga::forms::Partida& partida)
    : TfrmDefault(contexto, parent), m_modo(modo), m_servico(contexto.servico<Uniformes>()),
      m_partida(partida) {
    setObjectName(QStringLiteral("frmCadOS_Roupa"));
    setWindowTitle(QStringLiteral("Cadastro de Ordem de Serviço"));
    resize(1000, 640);
    confirmacaoSaida = QStringLiteral("Tem Certeza de que deseja sair da tela?");

    montar();

    // Pick lists, then the order.
    cbCliente->addItem(QString(), 0);
    // The blank entry added before the loop carries code 0 and sits at index 0, so an order
    // without a client, or with a code the list lacks, falls back to it. The fabric list below is
    // built the same way.
    for (const ortaga::ItemLista& c : m_servico.clientes())
        cbCliente->addItem(c.texto, c.codigo);
    cbTecido->addItem(QString(), 0);
    for (const ortaga::ItemLista& t : m_servico.tecidos())
        cbTecido->addItem(t.texto, t.codigo);
    m_produtos = m_servico.produtos();
    btnProdutos->setVisible(m_partida.liberaProduto);
    btnPessoas->setVisible(m_partida.liberaPessoa);
    edtEmpresa->setText(
        contexto.servico<ortaga::Empresas>().campo(sessao().empresa, QStringLiteral("FANTASIA")));

    if (modo == Modo::Novo) {
        m_pedido = m_servico.novo(QDateTime::currentDateTime());
    } else {
        // For Alterar and Visualizar the order has to exist. If it doesn't, the constructor throws
        // and no dialog comes into being, so whoever opens this screen must be ready to catch the
        // exception.
        const std::optional<PedidoUniforme> p = m_servico.abrir(codigo);
        if (!p)
            throw ortaga::Erro(QStringLiteral("OS não encontrada!"));
        m_pedido = *p;
        // Altering puts a finished order back in "A"; it is stored so at the next save.
        if (modo == Modo::Alterar)
            m_pedido.SITUACAO = QStringLiteral("A");
    }
    mostrarCabecalho();
    mostrarLinhas();
    mostrarImagens();
    // Disabling pgcDados also disables everything on its two pages. pnlTotais and the save and
    // finish buttons lie outside the tabs and need their own calls. btnSair is left enabled so
    // that the view can be closed.
    if (modo == Modo::Visualizar) {
        btnFinalizar->setEnabled(false);
        btnGravar->setEnabled(false);
        grdItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
        pnlTotais->setEnabled(false);
        pnlLateral->setEnabled(false);
        pgcDados->setEnabled(false);
    }
}

// The pages and the totals panel are created before the main layout takes them in, and
// ligarComandos comes last because it connects widgets from all of them; any pointer it uses must
// be set by then.
void TfrmCadOS_Roupa::montar() {
    pgcDados = new QTabWidget(this);
    pgcDados->setObjectName(QStringLiteral("pgcDados"));
    QWidget* paginaDados = montarPaginaDados();
    QWidget* paginaImagens = montarPaginaImagens();
    pgcDados->addTab(paginaDados, QStringLiteral("Dados do Pedido"));
    pgcDados->addTab(paginaImagens, QStringLiteral("Imagens"));

    montarTotais();
    btnGravar = botao("F2 | Gravar", "btnGravar", this);
    btnFinalizar = botao("F3 - Finalizar", "btnFinalizar", this);
    btnProdutos = botao("F6 | Produtos", "btnProdutos", this);
    btnPessoas = botao("F7 | Pessoas", "btnPessoas", this);
    btnSair = botao("Esc | Sair", "btnSair", this);
    lblSituacao = new QLabel(this);
    lblSituacao->setObjectName(QStringLiteral("lblSituacao"));
    lblSituacao->setStyleSheet(QStringLiteral("font-weight: bold"));
    auto* hb = new QHBoxLayout;
    for (QPushButton* b : {btnGravar, btnFinalizar, btnProdutos, btnPessoas, btnSair})
        hb->addWidget(b);
    hb->addStretch();
    hb->addWidget(lblSituacao);

    auto* v = new QVBoxLayout(this);
    v->addWidget(pgcDados, 1);
    v->addWidget(pnlTotais);
    v->addLayout(hb);

    ligarComandos();
}

QWidget* TfrmCadOS_Roupa::montarPaginaDados() {
    auto* paginaDados = new QWidget;
    auto* cab = new QGridLayout;
    edtCodigo = campo("edtCodigo", paginaDados);
    edtCodigo->setReadOnly(true);
    edtEmpresa = campo("edtEmpresa", paginaDados);
    edtEmpresa->setReadOnly(true);
    cbCliente = new QComboBox(paginaDados);
    cbCliente->setObjectName(QStringLiteral("cbCliente"));
    cbCliente->setEditable(false);
    edtFone1 = campo("edtFone1", paginaDados, 14);
    edtDescricao = campo("edtDescricao", paginaDados, 60);
    edtNomeTime = campo("edtNomeTime", paginaDados, 50);
    cbTecido = new QComboBox(paginaDados);
    cbTecido->setObjectName(QStringLiteral("cbTecido"));
    edtTipoServico = campo("edtTipoServico", paginaDados, 100);
    edtDescricao2 = campo("edtDescricao2", paginaDados, 60);
    edtDataPedido = campo("edtDataPedido", paginaDados);
    edtDataEntrega = campo("edtDataEntrega", paginaDados);
    // With this mask an untouched field still returns its separators, so a date left blank reads
    // as "//" and not as empty text. lerCabecalho depends on that when it decides whether a
    // delivery date was given.
    for (QLineEdit* e : {edtDataPedido, edtDataEntrega})
        e->setInputMask(QStringLiteral("99/99/9999"));
    const std::pair<const char*, QWidget*> campos[] = {{"Número", edtCodigo},
                                                       {"Empresa", edtEmpresa},
                                                       {"Cliente", cbCliente},
                                                       {"Fone 1", edtFone1},
                                                       {"Nome do Time", edtNomeTime},
                                                       {"Tipo de Tecido", cbTecido},
                                                       {"Tipo de Serviço", edtTipoServico},
                                                       {"Gola e Manga", edtDescricao2},
                                                       {"Descrição Serviço", edtDescricao},
                                                       {"Data do Pedido", edtDataPedido},
                                                       {"Data da Entrega", edtDataEntrega}};
    // Lays the fields out three to a row, each label directly above its input. Entry 4, "Nome do
    // Time", gets its label in grid row 2, column 1, and its input in row 3 of the same column.
    // The bound 11 is the number of entries in campos and has to change with it.
    for (int i = 0; i < 11; ++i) {
        cab->addWidget(new QLabel(QString::fromUtf8(campos[i].first), paginaDados), (i / 3) * 2, i % 3);
        cab->addWidget(campos[i].second, (i / 3) * 2 + 1, i % 3);
    }

    auto* abasLinhas = new QTabWidget(paginaDados);
    abasLinhas->addTab(montarPaginaServicos(), QStringLiteral("Serviços"));
    auto* vd = new QVBoxLayout(paginaDados);
    vd->addLayout(cab);
    vd->addWidget(abasLinhas, 1);

    return paginaDados;
}

// The order's lines with the side panel that generates them and paints their colours.
QWidget* TfrmCadOS_Roupa::montarPaginaServicos() {
    auto* paginaServicos = new QWidget;
    // The eight columns are bound by position: these headings, the textos list in mostrarLinhas
    // and the Col constants used in celulaEditada must all keep the same order.
    grdItens = new QTableWidget(0, 8, paginaServicos);
    grdItens->setObjectName(QStringLiteral("grdItens"));
    grdItens->setHorizontalHeaderLabels({QStringLiteral("Qtd."), QStringLiteral("Tam"),
                                         QStringLiteral("Número"), QStringLiteral("Nome"),
                                         QStringLiteral("Descrição"), QStringLiteral("Detalhe"),
                                         QStringLiteral("Preço"), QStringLiteral("Total")});
    grdItens->horizontalHeader()->setSectionResizeMode(ColDescricao, QHeaderView::Stretch);
    grdItens->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdItens->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
    pnlLateral = new QWidget(paginaServicos);
    pnlLateral->setObjectName(QStringLiteral("pnlLateral"));
    edtQuantidade = campo("edtQuantidade", pnlLateral);
    edtQuantidade->setText(QStringLiteral("0"));
    btnGerar = botao("F6  Gerar", "btnGerar", pnlLateral);
    btnCores = botao("F7  Cores", "btnCores", pnlLateral);
    btnLimpar = botao("F8  Limpar", "btnLimpar", pnlLateral);
    pnlCores = new QWidget(pnlLateral);
    pnlCores->setObjectName(QStringLiteral("pnlCores"));
    auto* gc = new QGridLayout(pnlCores);
    int n = 0;
    for (const CorUniforme& c : coresUniforme()) {
        auto* amostra = new QPushButton(pnlCores);
        amostra->setObjectName(QStringLiteral("cor") + QString::fromUtf8(c.nome).remove(QLatin1Char(' ')));
        amostra->setToolTip(QString::fromUtf8(c.nome));
        amostra->setFixedSize(28, 28);
        // The sample colour is written as six hex digits padded with zeros, since a shorter number
        // would not be a valid style sheet colour of this form: 255 gives "#0000ff".
        amostra->setStyleSheet(
            QStringLiteral("background-color: #%1").arg(c.amostra, 6, 16, QLatin1Char('0')));
        // The lambda captures its own copy of the name. The loop variable c is only a reference
        // that ends with each pass, whereas the click comes much later.
        const QString nome = QString::fromUtf8(c.nome);
        connect(amostra, &QPushButton::clicked, this, [this, nome] { escolherCor(nome); });
        // Two swatches per row: the fourth one, n = 3, lands in row 1, column 1.
        gc->addWidget(amostra, n / 2, n % 2);
        ++n;
    }
    // The palette stays hidden until btnCores shows it, and escolherCor hides it again after a
    // choice.
    pnlCores->hide();
    auto* vl = new QVBoxLayout(pnlLateral);
    vl->addWidget(new QLabel(QStringLiteral("Quantidade"), pnlLateral));
    for (QWidget* w : std::initializer_list<QWidget*>{edtQuantidade, btnGerar, btnCores, btnLimpar, pnlCores})
        vl->addWidget(w);
    vl->addStretch();
    auto* hs = new QHBoxLayout(paginaServicos);
    hs->addWidget(grdItens, 1);
    hs->addWidget(pnlLateral);
    return paginaServicos;
}

QWidget* TfrmCadOS_Roupa::montarPaginaImagens() {
    auto* paginaImagens = new QWidget;
    grdImagens = new QTableWidget(0, 1, paginaImagens);
    grdImagens->setObjectName(QStringLiteral("grdImagens"));
    grdImagens->setHorizontalHeaderLabels({QStringLiteral("Imagem")});
    grdImagens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdImagens->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdImagens->setMaximumWidth(160);
    imgImagem = new QLabel(paginaImagens);
    imgImagem->setObjectName(QStringLiteral("imgImagem"));
    imgImagem->setMinimumSize(320, 240);
    imgImagem->setAlignment(Qt::AlignCenter);
    imgImagem->setFrameShape(QFrame::Box);
    // A QLabel has no clicked signal, so the dialog watches the label's events itself; eventFilter
    // turns a mouse release on it into a change of picture.
    imgImagem->installEventFilter(this);
    btnAdicionarImagem = botao("Adicionar Imagem", "btnAdicionarImagem", paginaImagens);
    btnExcluirImagem = botao("Excluir Imagem", "btnExcluirImagem", paginaImagens);
    auto* gi = new QGridLayout(paginaImagens);
    gi->addWidget(grdImagens, 0, 0, 2, 1);
    gi->addWidget(imgImagem, 0, 1, 1, 2);
    gi->addWidget(btnAdicionarImagem, 1, 1);
    gi->addWidget(btnExcluirImagem, 1, 2);
    return paginaImagens;
}

// SubTotal and Total are read-only because they only display figures held in m_pedido. The three
// editable fields are taken over by the editingFinished handlers set up in ligarComandos, not by
// lerCabecalho.
void TfrmCadOS_Roupa::montarTotais() {
    pnlTotais = new QWidget(this);
    pnlTotais->setObjectName(QStringLiteral("pnlTotais"));
    edtSubTotal = campo("edtSubTotal", pnlTotais);
    edtSubTotal->setReadOnly(true);
    edtPercDesconto = campo("edtPercDesconto", pnlTotais);
    edtDesconto = campo("edtDesconto", pnlTotais);
    edtTotal = campo("edtTotal", pnlTotais);
    edtTotal->setReadOnly(true);
    edtEntrada = campo("edtEntrada", pnlTotais);
    auto* ht = new QHBoxLayout(pnlTotais);
    const std::pair<const char*, QLineEdit*> totais[] = {{"SubTotal", edtSubTotal},
                                                         {"Descontos %", edtPercDesconto},
                                                         {"Descontos", edtDesconto},
                                                         {"Total", edtTotal},
                                                         {"Entrada", edtEntrada}};
    for (const auto& [rotulo, e] : totais) {
        ht->addWidget(new QLabel(QString::fromUtf8(rotulo), pnlTotais));
        ht->addWidget(e);
    }
}

void TfrmCadOS_Roupa::ligarComandos() {
    // The lambda matters here: clicked carries a checked flag, and a direct connection would pass
    // it to btnGravarClick as perguntar, which would suppress the confirmation.
    connect(btnGravar, &QPushButton::clicked, this, [this] { btnGravarClick(); });
    connect(btnFinalizar, &QPushButton::clicked, this, [this] { btnFinalizarClick(); });
    connect(btnGerar, &QPushButton::clicked, this, [this] { btnGerarClick(); });
    connect(btnCores, &QPushButton::clicked, this, [this] { pnlCores->setVisible(true); });
    connect(btnLimpar, &QPushButton::clicked, this, [this] { btnLimparClick(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { reject(); });
    connect(btnAdicionarImagem, &QPushButton::clicked, this, [this] {
        // An image is attached to a stored order, so the order is saved first, without asking. If
        // the dates are invalid, the save fails or the order is only being viewed, this returns
        // false and no file dialog opens.
        if (!btnGravarClick(false))
            return;
        const QString arquivo = escolherArquivo();
        if (!arquivo.isEmpty())
            adicionarImagem(arquivo);
    });
    connect(btnExcluirImagem, &QPushButton::clicked, this, [this] { btnExcluirImagemClick(); });
    connect(grdImagens, &QTableWidget::currentCellChanged, this, [this](int r) {
        // A file moved away leaves the picture as it was.
        if (r >= 0 && r < m_imagens.size() && QFileInfo::exists(m_imagens[r].CAMINHO))
            imgImagem->setPixmap(
                QPixmap(m_imagens[r].CAMINHO).scaled(imgImagem->size(), Qt::KeepAspectRatio));
    });
    connect(grdItens, &QTableWidget::cellChanged, this, [this](int r, int c) { celulaEditada(r, c); });
    // A double click on the quantity or size cell paints the line with the colour held in Cor; the
    // other columns don't react to it here.
    connect(grdItens, &QTableWidget::cellDoubleClicked, this, [this](int r, int c) {
        if (c == ColQtd || c == ColTamanho)
            pintarLinha(r);
    });
    connect(edtPercDesconto, &QLineEdit::editingFinished, this, [this] { descontoPercentualSaiu(); });
    connect(edtDesconto, &QLineEdit::editingFinished, this, [this] { descontoValorSaiu(); });
    // The down payment is kept in m_pedido.TOTAL_PRODUTOS, in spite of that field's name.
    // Unreadable or negative input is dropped without a message, and mostrarTotais then writes the
    // previous amount back into the field.
    connect(edtEntrada, &QLineEdit::editingFinished, this, [this] {
        if (const std::optional<Currency> e = lerValor(edtEntrada->text()); e && *e >= Currency())
            m_pedido.TOTAL_PRODUTOS = e->rounded(2);
        mostrarTotais();
    });
    connect(btnProdutos, &QPushButton::clicked, this, [this] {
        if (!btnProdutos->isVisible() || !btnProdutos->isEnabled())
            return;
        DesligaBotao d(btnProdutos);
        TFrmCadProduto::incluir(this->contexto(), {}, this);
        // The product list is reloaded before the lines are redrawn. Each line's combo is filled
        // from m_produtos, and produtoEscolhido uses the combo index to look into that same list,
        // so the two must never get out of step.
        m_produtos = m_servico.produtos();
        mostrarLinhas();
    });
    connect(btnPessoas, &QPushButton::clicked, this, [this] {
        if (!btnPessoas->isVisible() || !btnPessoas->isEnabled())
            return;
        DesligaBotao d(btnPessoas);
        TfrmCadPessoa::incluir(this->contexto(), {{QStringLiteral("CLI"), QStringLiteral("S")}}, this);
        // The selected client's code is remembered because clear() discards the selection. After
        // the refill it is looked up again by code, since a new client may have shifted the
        // positions; if it is not found, the blank entry is selected.
        const int atual = cbCliente->currentData().toInt();
        cbCliente->clear();
        cbCliente->addItem(QString(), 0);
        for (const ortaga::ItemLista& c : m_servico.clientes())
            cbCliente->addItem(c.texto, c.codigo);
        cbCliente->setCurrentIndex(std::max(0, cbCliente->findData(atual)));
    });
    teclaBotao(Qt::Key_F2, btnGravar);
    teclaBotao(Qt::Key_F3, btnFinalizar);
    teclaBotao(Qt::Key_F6, btnGerar);
    teclaBotao(Qt::Key_F7, btnCores);
    teclaBotao(Qt::Key_F8, btnLimpar);
    teclaEm(Qt::Key_Insert, grdItens, [this] { novaLinha(); });
    teclaEm(Qt::Key_Delete, grdItens, [this] { excluirLinha(); });
}

// Writes m_pedido over every header field, so text typed since the last lerCabecalho is replaced.
// findData returns -1 for a code that is not in the list, and the max turns that into index 0, the
// blank entry.
void TfrmCadOS_Roupa::mostrarCabecalho() {
    edtCodigo->setText(QString::number(m_pedido.CODIGO));
    cbCliente->setCurrentIndex(std::max(0, cbCliente->findData(m_pedido.FK_CLIENTE)));
    edtFone1->setText(m_pedido.FONE1);
    edtDescricao->setText(m_pedido.DESCRICAO);
    edtNomeTime->setText(m_pedido.NOME_TIME);
    cbTecido->setCurrentIndex(std::max(0, cbTecido->findData(m_pedido.FK_TIPO_TECIDO)));
    edtTipoServico->setText(m_pedido.TIPO_SERVICO);
    edtDescricao2->setText(m_pedido.DESCRICAO2);
    edtDataPedido->setText(m_pedido.DATA_INICIO.toString(kData));
    edtDataEntrega->setText(m_pedido.DATA_TERMINO.toString(kData));
    lblSituacao->setText(textoSituacaoOS(m_pedido.SITUACAO));
    mostrarTotais();
}

// Always formats from m_pedido, so calling it after a refused entry restores the old figure.
// Setting text from code does not raise editingFinished, so the discount handlers can call this
// without being triggered again.
void TfrmCadOS_Roupa::mostrarTotais() {
    edtSubTotal->setText(m_pedido.SUBTOTAL.toBrazilian(2));
    edtPercDesconto->setText(m_pedido.DESC_PERC_SERVICOS.toBrazilian(2) + QLatin1Char('%'));
    edtDesconto->setText(m_pedido.VL_DESC_SERVICOS.toBrazilian(2));
    edtTotal->setText(m_pedido.TOTAL_GERAL.toBrazilian(2));
    edtEntrada->setText(m_pedido.TOTAL_PRODUTOS.toBrazilian(2));
}

// Rereads the lines from m_servico and rebuilds the whole grid, so row r of the grid and
// m_pecas[r] match afterwards. An order that has not been stored yet has no lines to ask for and
// gets an empty list.
void TfrmCadOS_Roupa::mostrarLinhas() {
    m_pecas = m_pedido.gravado ? m_servico.pecas(m_pedido.CODIGO) : QList<PecaUniforme>();
    m_preenchendo = true;
    // Filling cells would otherwise raise cellChanged for each one, and celulaEditada would take
    // that for typing, store the line and end up here again. The blocker stops the signal until
    // this method returns; m_preenchendo makes celulaEditada itself refuse during the fill.
    const QSignalBlocker b(grdItens);
    grdItens->setRowCount(static_cast<int>(m_pecas.size()));
    for (int r = 0; r < m_pecas.size(); ++r) {
        const PecaUniforme& p = m_pecas[r];
        // One text per column, in column order. The description is left empty because the product
        // combo set further down covers that cell.
        const QStringList textos = {
            p.QTD.toString(0),     p.TAMANHO, p.NUMERO, p.NOME, QString(), p.DETALHE, p.PRECO.toBrazilian(2),
            p.TOTAL.toBrazilian(2)};
        const unsigned rgb = corTextoUniforme(p.COR);
        for (int c = 0; c < 8; ++c) {
            auto* item = new QTableWidgetItem(textos[c]);
            item->setForeground(QColor::fromRgb(rgb));
            // The total can't be typed over; celulaEditada has no case for this column.
            if (c == ColTotal)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            grdItens->setItem(r, c, item);
        }
        // Entry 0 is blank and product i of m_produtos sits at entry i + 1, an offset that
        // produtoEscolhido takes off again. The activated signal comes only from a choice by the
        // user, so setCurrentIndex does not store anything. The row number is captured by value,
        // which holds because every reload of the lines creates new combos.
        auto* produto = new QComboBox(grdItens);
        produto->addItem(QString(), 0);
        for (const Uniformes::ProdutoUniforme& x : m_produtos)
            produto->addItem(x.descricao, x.codigo);
        produto->setCurrentIndex(std::max(0, produto->findData(p.FK_PRODUTO)));
        produto->setEnabled(m_modo != Modo::Visualizar);
        connect(produto, &QComboBox::activated, this, [this, r](int i) { produtoEscolhido(r, i); });
        grdItens->setCellWidget(r, ColDescricao, produto);
    }
    m_preenchendo = false;
}

// Fills only the list of image numbers. The picture itself is loaded by the currentCellChanged
// handler when the current row changes, so moving to the first row here is what brings up a
// picture when the screen opens.
void TfrmCadOS_Roupa::mostrarImagens() {
    m_imagens = m_pedido.gravado ? m_servico.imagens(m_pedido.CODIGO) : QList<ImagemUniforme>();
    grdImagens->setRowCount(static_cast<int>(m_imagens.size()));
    for (int r = 0; r < m_imagens.size(); ++r)
        grdImagens->setItem(r, 0, new QTableWidgetItem(QString::number(m_imagens[r].ITEM)));
    if (!m_imagens.isEmpty())
        grdImagens->setCurrentCell(0, 0);
}

// Takes over the header completely or not at all: both dates are checked before the first
// assignment, so a false return leaves m_pedido untouched. The order date is required. Typed texts
// are stored in upper case.
bool TfrmCadOS_Roupa::lerCabecalho() {
    const QDate pedido = QDate::fromString(edtDataPedido->text(), kData);
    if (!pedido.isValid()) {
        Mensagens::erro(QStringLiteral("'%1' não é uma data válida").arg(edtDataPedido->text()));
        return false;
    }
    const QString entrega = edtDataEntrega->text();
    QDate termino;
    // A blank masked date is "//"; without its slashes nothing remains, and termino stays a null
    // date. That is accepted here, and only btnFinalizarClick insists on a delivery date.
    if (!QString(entrega).remove(QLatin1Char('/')).trimmed().isEmpty()) {
        termino = QDate::fromString(entrega, kData);
        if (!termino.isValid()) {
            Mensagens::erro(QStringLiteral("'%1' não é uma data válida").arg(entrega));
            return false;
        }
    }
    m_pedido.DATA_INICIO = pedido;
    m_pedido.DATA_TERMINO = termino;
    m_pedido.FK_CLIENTE = cbCliente->currentData().toInt();
    // The name is replaced only when a client is selected. With the blank entry the order keeps
    // the name it already had, although FK_CLIENTE becomes 0.
    if (!cbCliente->currentText().trimmed().isEmpty())
        m_pedido.NOME = cbCliente->currentText().trimmed().left(50);
    m_pedido.FONE1 = edtFone1->text().toUpper();
    m_pedido.DESCRICAO = edtDescricao->text().toUpper();
    m_pedido.NOME_TIME = edtNomeTime->text().toUpper();
    m_pedido.FK_TIPO_TECIDO = cbTecido->currentData().toInt();
    m_pedido.TIPO_SERVICO = edtTipoServico->text().toUpper();
    m_pedido.DESCRICAO2 = edtDescricao2->text().toUpper();
    return true;
}

// Returns true only when the order was actually stored, which the add-image command relies on
// before it goes on. With perguntar false the question is skipped, but all the other checks still
// apply.
bool TfrmCadOS_Roupa::btnGravarClick(bool perguntar) {
    if (m_modo == Modo::Visualizar || !btnGravar->isEnabled())
        return false;
    if (perguntar && !Mensagens::confirmacao(QStringLiteral("Deseja salvar OS?")))
        return false;
    if (!lerCabecalho())
        return false;
    // Taken after lerCabecalho, so if gravar throws, m_pedido goes back to the header as typed,
    // not to the state before the click. The user can correct the entry and try again.
    const PedidoUniforme antes = m_pedido;
    try {
        m_servico.gravar(m_pedido);
    } catch (const std::exception& e) {
        m_pedido = antes;
        Mensagens::erro(ortaga::mensagemDe(e));
        return false;
    }
    // Shows the order as it now stands, including the upper-case form that lerCabecalho gave to
    // the typed texts.
    mostrarCabecalho();
    return true;
}

// Checks in turn for lines, a delivery date and a client, and asks for confirmation only once all
// three are there. The dialog closes with accept() only after finalizar succeeds; any refusal or
// exception leaves it open with the typed header in m_pedido.
void TfrmCadOS_Roupa::btnFinalizarClick() {
    if (!btnFinalizar->isEnabled() || m_modo == Modo::Visualizar)
        return;
    DesligaBotao d(btnFinalizar);
    if (!lerCabecalho())
        return;
    // The checks first, without storing: the order stays open in the editor.
    if (!m_pedido.gravado || m_pecas.isEmpty()) {
        Mensagens::informacao(QStringLiteral("Informe os Itens da OS!"));
        return;
    }
    if (m_pedido.DATA_TERMINO.isNull()) {
        Mensagens::informacao(QStringLiteral("Informe a data do témino do serviço!"));
        return;
    }
    // Code 0 belongs to the blank entry of the client list, so this catches an order for which
    // nobody was chosen.
    if (m_pedido.FK_CLIENTE <= 0) {
        Mensagens::informacao(QStringLiteral("Informe o cliente!"));
        return;
    }
    if (!Mensagens::confirmacao(QStringLiteral("Tem certeza que FINALIZAR OS?")))
        return;
    try {
        m_servico.finalizar(m_pedido);
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
        return;
    }
    accept();
}

void TfrmCadOS_Roupa::btnGerarClick() {
    // isVisible() is also false while the "Imagens" tab is in front, because the button's page is
    // hidden then; the command has no effect from there.
    if (m_modo == Modo::Visualizar || !btnGerar->isEnabled() || !btnGerar->isVisible())
        return;
    if (!lerCabecalho())
        return;
    bool ok = false;
    // Text that is not a whole number, an empty field included, counts as 1. A number above zero
    // generates that many, so "12" passes 12 to gerar. Zero, the field's initial value, or a
    // negative number generates nothing and just stores the header.
    int n = edtQuantidade->text().trimmed().toInt(&ok);
    if (!ok)
        n = 1;
    try {
        if (n > 0)
            m_servico.gerar(m_pedido, n);
        else
            m_servico.gravar(m_pedido);
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
    // The redraw also runs after an exception, so the screen shows what m_pedido and m_servico
    // hold and not what was hoped for.
    mostrarCabecalho();
    mostrarLinhas();
    mostrarImagens();
}

// Only remembers the colour; no line changes yet. It stays in Cor for any number of lines, each
// painted by a double click that reaches pintarLinha.
void TfrmCadOS_Roupa::escolherCor(const QString& cor) {
    Cor = cor.left(50);
    pnlCores->hide();
}

// The colour is stored by the line's own code, and the grid picks it up by rereading the lines:
// mostrarLinhas turns COR into the text colour of the whole row.
void TfrmCadOS_Roupa::pintarLinha(int linha) {
    if (m_modo == Modo::Visualizar || linha < 0 || linha >= m_pecas.size())
        return;
    try {
        m_servico.definirCor(m_pecas[linha].CODIGO, Cor);
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
    mostrarLinhas();
}

// Works on the order's code, not on a single line, and without asking. An order that was never
// stored has no lines, so there is nothing to clear.
void TfrmCadOS_Roupa::btnLimparClick() {
    if (m_modo == Modo::Visualizar || !btnLimpar->isEnabled() || !m_pedido.gravado)
        return;
    try {
        m_servico.limparCores(m_pedido.CODIGO);
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
    mostrarLinhas();
}

// Common end of every line change. The header is redrawn along with the lines because the order's
// totals are part of it, and both happen after a failure too, which replaces the rejected entry
// with the stored one.
void TfrmCadOS_Roupa::gravarPeca(int linha, PecaUniforme peca) {
    try {
        m_servico.gravarPeca(m_pedido, peca);
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
    mostrarCabecalho();
    mostrarLinhas();
    // Rebuilding the grid may lose the cursor, so it is put back on the edited row. For a new
    // line, linha is the old line count: with 3 lines it is 3, a valid row only if the store added
    // a fourth. If it failed, the test leaves the cursor alone. Column -1 means no current cell,
    // and column 0 is used.
    if (linha >= 0 && linha < grdItens->rowCount())
        grdItens->setCurrentCell(linha, grdItens->currentColumn() < 0 ? 0 : grdItens->currentColumn());
}

// The header is read first because gravarPeca passes m_pedido on and then redraws the header from
// it; typed text would be lost otherwise. An invalid date therefore stops a new line as well.
void TfrmCadOS_Roupa::novaLinha() {
    if (m_modo == Modo::Visualizar || !lerCabecalho())
        return;
    gravarPeca(static_cast<int>(m_pecas.size()), PecaUniforme{});
}

void TfrmCadOS_Roupa::excluirLinha() {
    const int r = grdItens->currentRow();
    if (m_modo == Modo::Visualizar || r < 0 || r >= m_pecas.size())
        return;
    if (!Mensagens::confirmacao(QStringLiteral("Confirma a exclusão do item?")))
        return;
    try {
        m_servico.excluirPeca(m_pedido, m_pecas[r].CODIGO);
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
    mostrarCabecalho();
    mostrarLinhas();
}

// Changes a copy of the line and leaves m_pecas alone; the list is renewed by the reload that
// follows. A cell without an item is read as empty text.
void TfrmCadOS_Roupa::celulaEditada(int linha, int coluna) {
    if (m_preenchendo || linha < 0 || linha >= m_pecas.size())
        return;
    PecaUniforme p = m_pecas[linha];
    const QString texto =
        grdItens->item(linha, coluna) ? grdItens->item(linha, coluna)->text().trimmed() : QString();
    switch (coluna) {
    case ColQtd: {
        const std::optional<Currency> q = lerValor(texto);
        // The text is read by lerValor first, so "1,5" is understood as 1.5, and is then handed to
        // Quantidade with three decimals. An empty cell becomes quantity zero, not an error.
        const std::optional<Quantidade> qtd = q ? Quantidade::parse(q->toString(3)) : std::nullopt;
        if (!qtd) {
            Mensagens::erro(QStringLiteral("Quantidade Inválida!"));
            // Redrawing the lines puts the stored quantity back in place of the unreadable text;
            // the price case does the same.
            return mostrarLinhas();
        }
        p.QTD = *qtd;
        break;
    }
    case ColPreco: {
        const std::optional<Currency> v = lerValor(texto);
        if (!v) {
            Mensagens::erro(QStringLiteral("Valor Inválido!"));
            return mostrarLinhas();
        }
        p.PRECO = *v;
        break;
    }
    case ColTamanho:
        p.TAMANHO = texto.toUpper();
        break;
    case ColNumero:
        p.NUMERO = texto.toUpper();
        break;
    case ColNome:
        p.NOME = texto.toUpper();
        break;
    case ColDetalhe:
        p.DETALHE = texto.toUpper();
        break;
    default:
        return;
    }
    gravarPeca(linha, p);
}

// The blank entry, index 0, removes the product and sets the price to zero. Otherwise index 3
// stands for m_produtos[2], and the line takes that product's price, replacing one typed by hand
// before.
void TfrmCadOS_Roupa::produtoEscolhido(int linha, int indice) {
    if (linha < 0 || linha >= m_pecas.size())
        return;
    PecaUniforme p = m_pecas[linha];
    p.FK_PRODUTO = 0;
    p.PRECO = Currency();
    if (indice > 0 && indice <= m_produtos.size()) {
        p.FK_PRODUTO = m_produtos[indice - 1].codigo;
        p.PRECO = m_produtos[indice - 1].preco;
    }
    gravarPeca(linha, p);
}

// Returns an empty string when the user cancels; both users of this method treat that as nothing
// to do.
QString TfrmCadOS_Roupa::escolherArquivo() {
    return QFileDialog::getOpenFileName(this, QStringLiteral("Abrir Imagem"), QString(),
                                        QStringLiteral("Imagens (*.png *.jpg *.jpeg *.bmp *.gif)"));
}

void TfrmCadOS_Roupa::adicionarImagem(const QString& caminho) {
    try {
        m_servico.adicionarImagem(m_pedido, caminho);
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
    mostrarImagens();
    // Moves to the end of the reloaded list: with 3 images that is row 2.
    if (!m_imagens.isEmpty())
        grdImagens->setCurrentCell(static_cast<int>(m_imagens.size()) - 1, 0);
}

// An empty path means the file dialog was cancelled, and the image stays as it is.
void TfrmCadOS_Roupa::trocarImagem(const QString& caminho) {
    const int r = grdImagens->currentRow();
    if (r < 0 || r >= m_imagens.size() || caminho.isEmpty())
        return;
    try {
        m_servico.trocarImagem(m_imagens[r].CODIGO, caminho);
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
    mostrarImagens();
    // mostrarImagens moves to the first row, so the row noted at the start is selected again here.
    grdImagens->setCurrentCell(r, 0);
}

void TfrmCadOS_Roupa::btnExcluirImagemClick() {
    const int r = grdImagens->currentRow();
    if (m_modo == Modo::Visualizar || r < 0 || r >= m_imagens.size())
        return;
    if (!Mensagens::confirmacao(QStringLiteral("Tem ceretza que deseja excluir imagem?")))
        return;
    try {
        m_servico.excluirImagem(m_imagens[r].CODIGO);
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
    // Cleared before the reload so that a picture loaded by the reload is not wiped. It is also
    // needed when the last image goes: the selection handler ignores row -1, and the deleted
    // picture would stay on show.
    imgImagem->clear();
    mostrarImagens();
}

// Accepts 0 to 100, both included; an empty field counts as zero and so removes the discount. The
// percentage must be in m_pedido before descontoDoPercentual is called, since the order is all it
// receives. Nothing goes to m_servico here, and a refused entry leaves m_pedido as it was.
void TfrmCadOS_Roupa::descontoPercentualSaiu() {
    const std::optional<Currency> p = lerValor(edtPercDesconto->text());
    if (p && *p >= Currency() && *p <= Currency::fromInt(100)) {
        m_pedido.DESC_PERC_SERVICOS = p->rounded(2);
        descontoDoPercentual(m_pedido);
    } else {
        Mensagens::erro(QStringLiteral("O desconto deve ficar entre zero e o SubTotal!"));
    }
    mostrarTotais();
}

// Counterpart of descontoPercentualSaiu, starting from the amount. The upper limit is the subtotal
// itself: with a subtotal of 150,00, "150" is accepted and "150,01" refused, after which
// mostrarTotais restores the earlier amount.
void TfrmCadOS_Roupa::descontoValorSaiu() {
    const std::optional<Currency> v = lerValor(edtDesconto->text());
    if (v && *v >= Currency() && *v <= m_pedido.SUBTOTAL) {
        m_pedido.VL_DESC_SERVICOS = v->rounded(2);
        percentualDoDesconto(m_pedido);
    } else {
        Mensagens::erro(QStringLiteral("O desconto deve ficar entre zero e o SubTotal!"));
    }
    mostrarTotais();
}

bool TfrmCadOS_Roupa::eventFilter(QObject* alvo, QEvent* evento) {
    // A click on the picture replaces the file of the current image.
    if (alvo == imgImagem && evento->type() == QEvent::MouseButtonRelease && m_modo != Modo::Visualizar &&
        !m_imagens.isEmpty()) {
        // A cancelled dialog yields an empty path, which trocarImagem ignores. The event counts as
        // handled either way; all others go on to the base class, which may have filters of its
        // own.
        trocarImagem(escolherArquivo());
        return true;
    }
    return TfrmDefault::eventFilter(alvo, evento);
}
