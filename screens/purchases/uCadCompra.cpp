#include "uCadCompra.h"

#include "Dados.h"
#include "GravaLog.h"
#include "Mensagens.h"
#include "Modal.h"
#include "TelasComprasInterno.h"
#include "uCadPessoa.h"
#include "uCadProduto.h"
#include "uCompraPagar.h"
#include "uGradeCompra.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace ortaga::compras;
using ortaga::Currency;
using ortaga::Mensagens;

namespace {

Currency moeda(const QLineEdit* e) {
    return Currency::parse(e->text().trimmed()).value_or(Currency());
}

void aviso(Mensagens::Tipo tipo, const QString& texto) {
    switch (tipo) {
    case Mensagens::Tipo::Atencao:
        Mensagens::atencao(texto);
        break;
    case Mensagens::Tipo::Erro:
        Mensagens::erro(texto);
        break;
    case Mensagens::Tipo::Simples:
        Mensagens::simples(texto);
        break;
    default:
        Mensagens::informacao(texto);
    }
}

void numerico(QLineEdit* e) {
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), e));
}

QLineEdit* caixa(const char* nome, QWidget* pai) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    return e;
}

QPushButton* botao(QWidget* pai, const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    return b;
}

QString cnpjMascarado(const QString& cnpj) {
    if (cnpj.size() != 14)
        return cnpj;
    return QStringLiteral("%1.%2.%3/%4-%5")
        .arg(cnpj.left(2), cnpj.mid(2, 3), cnpj.mid(5, 3), cnpj.mid(8, 4), cnpj.mid(12, 2));
}

} // namespace

TfrmCadCompra::TfrmCadCompra(ortaga::Contexto& contexto, int compra, Modo modo, QWidget* parent,
                             const ortaga::forms::Partida& partida)
    : TfrmDefault(contexto, parent), m_servico(contexto.servico<Compras>()), m_partida(partida) {
    setObjectName(QStringLiteral("frmCadCompra"));
    setWindowTitle(QStringLiteral("Compras"));
    resize(1280, 700);
    montar();
    m_visualizar = modo == Modo::Visualizar;
    if (compra > 0) {
        const auto lida = m_servico.ler(compra);
        if (!lida)
            throw ortaga::Erro(QStringLiteral("Registro não encontrado!"));
        m_compra = *lida;
        m_vpessoa = m_compra.nome;
    } else {
        m_compra = m_servico.nova(QDate::currentDate());
    }
    m_chave = m_compra.chave;
    m_lida = m_compra;
    // A purchase read from a supplier's document shows the ST of the document's items.
    if (m_compra.leuXml && m_compra.status == statusCompra::Aberta)
        m_servico.AtualizaST(m_compra);
    carregarProdutos();
    mostrarCompra();
    mostrarItens();
    habilitarItem(false);
    if (m_visualizar)
        for (QWidget* w : std::initializer_list<QWidget*>{
                 btnAdicionar, btnEditar, btnExcluirItem, btnSalvarItem, btnCancelarItem, edtCodigoBarras,
                 btnFinalizar, btnProdutos, btnPessoas, pnTotais, pnCabecalho})
            w->setEnabled(false);
    btnProdutos->setVisible(m_partida.liberaProduto);
    btnPessoas->setVisible(m_partida.liberaPessoa);
}

void TfrmCadCompra::montar() {
    montarCabecalho();
    auto* grpBarras =
        new QGroupBox(QStringLiteral("F11 | Passe o código de barras para adicionar item"), this);
    edtCodigoBarras = caixa("edtCodigoBarras", grpBarras);
    edtCodigoBarras->setMaxLength(40);
    (new QHBoxLayout(grpBarras))->addWidget(edtCodigoBarras);

    montarGrade();
    QHBoxLayout* bi = montarItem();
    montarTotais();
    btnFinalizar = botao(this, "btnFinalizar", QStringLiteral("F3 - Finalizar"));
    btnProdutos = botao(this, "btnProdutos", QStringLiteral("F4 | Produtos"));
    btnPessoas = botao(this, "btnPessoas", QStringLiteral("F5 | Pessoas"));
    btnSair = botao(this, "btnSair", QStringLiteral("Esc | Sair"));
    auto* rodape = new QHBoxLayout;
    for (QPushButton* b : {btnFinalizar, btnProdutos, btnPessoas})
        rodape->addWidget(b);
    rodape->addStretch();
    rodape->addWidget(btnSair);

    auto* v = new QVBoxLayout(this);
    v->addWidget(pnCabecalho);
    v->addWidget(grpBarras);
    v->addWidget(gridItens, 1);
    v->addLayout(bi);
    v->addWidget(pnItem);
    v->addWidget(pnTotais);
    v->addLayout(rodape);
    ligarFornecedor();
    ligarComandos();
}

void TfrmCadCompra::montarCabecalho() {
    // Header
    pnCabecalho = new QGroupBox(QStringLiteral("Compra"), this);
    edtFornecedor = caixa("edtFornecedor", pnCabecalho);
    lstFornecedores = new QListWidget(pnCabecalho);
    lstFornecedores->setObjectName(QStringLiteral("lstFornecedores"));
    lstFornecedores->setMaximumHeight(90);
    lstFornecedores->hide();
    lblUF = new QLabel(pnCabecalho);
    lblCNPJ = new QLabel(pnCabecalho);
    edtModelo = caixa("edtModelo", pnCabecalho);
    edtModelo->setMaxLength(3);
    edtSerie = caixa("edtSerie", pnCabecalho);
    edtSerie->setMaxLength(3);
    edtNumero = caixa("edtNumero", pnCabecalho);
    edtNumero->setMaxLength(15);
    edtChave = caixa("edtChave", pnCabecalho);
    edtChave->setMaxLength(44);
    edtEmissao = caixa("edtEmissao", pnCabecalho);
    edtEmissao->setInputMask(QStringLiteral("99/99/9999"));
    edtEntrada = caixa("edtEntrada", pnCabecalho);
    edtEntrada->setInputMask(QStringLiteral("99/99/9999"));
    chkGeraCp = new QCheckBox(QStringLiteral("Gerar financeiro"), pnCabecalho);
    chkGeraEs = new QCheckBox(QStringLiteral("Gerar estoque"), pnCabecalho);
    chkAjustaPv = new QCheckBox(QStringLiteral("Ajusta preço de venda"), pnCabecalho);
    lblSituacao = new QLabel(pnCabecalho);
    lblSituacao->setObjectName(QStringLiteral("lblSituacao"));
    auto* gc = new QGridLayout(pnCabecalho);
    gc->addWidget(new QLabel(QStringLiteral("Razão Social ou CNPJ"), pnCabecalho), 0, 0);
    gc->addWidget(edtFornecedor, 0, 1, 1, 3);
    gc->addWidget(new QLabel(QStringLiteral("UF"), pnCabecalho), 0, 4);
    gc->addWidget(lblUF, 0, 5);
    gc->addWidget(new QLabel(QStringLiteral("CNPJ"), pnCabecalho), 0, 6);
    gc->addWidget(lblCNPJ, 0, 7);
    gc->addWidget(lblSituacao, 0, 8);
    gc->addWidget(lstFornecedores, 1, 1, 1, 3);
    gc->addWidget(new QLabel(QStringLiteral("Modelo"), pnCabecalho), 2, 0);
    gc->addWidget(edtModelo, 2, 1);
    gc->addWidget(new QLabel(QStringLiteral("Série"), pnCabecalho), 2, 2);
    gc->addWidget(edtSerie, 2, 3);
    gc->addWidget(new QLabel(QStringLiteral("Número"), pnCabecalho), 2, 4);
    gc->addWidget(edtNumero, 2, 5);
    gc->addWidget(new QLabel(QStringLiteral("Emissão"), pnCabecalho), 2, 6);
    gc->addWidget(edtEmissao, 2, 7);
    gc->addWidget(new QLabel(QStringLiteral("Entrada"), pnCabecalho), 2, 8);
    gc->addWidget(edtEntrada, 2, 9);
    gc->addWidget(new QLabel(QStringLiteral("Chave"), pnCabecalho), 3, 0);
    gc->addWidget(edtChave, 3, 1, 1, 5);
    gc->addWidget(chkGeraCp, 3, 6);
    gc->addWidget(chkGeraEs, 3, 7);
    gc->addWidget(chkAjustaPv, 3, 8, 1, 2);
}

void TfrmCadCompra::montarGrade() {
    // Items
    gridItens = new QTableWidget(0, 21, this);
    gridItens->setObjectName(QStringLiteral("gridItens"));
    gridItens->setHorizontalHeaderLabels({"Item",
                                          "Código",
                                          "Descrição",
                                          "CFOP",
                                          "CST",
                                          "Qtd. Compra",
                                          "Preço",
                                          "Total Item",
                                          "Preço  Anterior",
                                          "Margem",
                                          "Preço Sugerido",
                                          "Preço Venda Ant.",
                                          "Preço Venda",
                                          "Base ICMS",
                                          "Alíq. ICMS",
                                          "Val. ICMS",
                                          "Base ST",
                                          "Valor ST",
                                          "Alíq. IPI",
                                          "FCP",
                                          "CSOSN"});
    for (int c : {13, 14, 15})
        gridItens->setColumnHidden(c, true);
    gridItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridItens->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridItens->setSelectionMode(QAbstractItemView::SingleSelection);
    gridItens->setAlternatingRowColors(true);
    gridItens->setStyleSheet(
        QStringLiteral("QTableWidget{alternate-background-color: palette(tool-tip-base);} "
                       "QTableWidget::item:selected{background: silver; color: black; font-weight: bold;}"));
}

// The item's fields; returns the row of its buttons.
QHBoxLayout* TfrmCadCompra::montarItem() {
    pnItem = new QGroupBox(QStringLiteral("Item"), this);
    edtCodigo = caixa("edtCodigo", pnItem);
    edtCodigo->setReadOnly(true);
    cbProduto = new QComboBox(pnItem);
    cbProduto->setObjectName(QStringLiteral("cbProduto"));
    cbProduto->setEditable(true);
    cbProduto->setInsertPolicy(QComboBox::NoInsert);
    edtCfop = caixa("edtCfop", pnItem);
    edtCfop->setMaxLength(4);
    edtCst = caixa("edtCst", pnItem);
    edtCst->setMaxLength(4);
    edtQtd = caixa("edtQtd", pnItem);
    edtUnitario = caixa("edtUnitario", pnItem);
    edtTotalItem = caixa("edtTotalItem", pnItem);
    edtTotalItem->setReadOnly(true);
    edtPrAnterior = caixa("edtPrAnterior", pnItem);
    edtPrAnterior->setReadOnly(true);
    edtMargem = caixa("edtMargem", pnItem);
    edtSugerido = caixa("edtSugerido", pnItem);
    edtSugerido->setReadOnly(true);
    edtVendaAnterior = caixa("edtVendaAnterior", pnItem);
    edtVendaAnterior->setReadOnly(true);
    edtVenda = caixa("edtVenda", pnItem);
    edtAliqIcms = caixa("edtAliqIcms", pnItem);
    edtAliqIpi = caixa("edtAliqIpi", pnItem);
    edtBaseStItem = caixa("edtBaseStItem", pnItem);
    edtAliqSt = caixa("edtAliqSt", pnItem);
    edtValorStItem = caixa("edtValorStItem", pnItem);
    edtFcp = caixa("edtFcp", pnItem);
    edtCsosn = caixa("edtCsosn", pnItem);
    edtCsosn->setMaxLength(3);
    lblItem = new QLabel(pnItem);
    for (QLineEdit* e :
         {edtQtd, edtUnitario, edtTotalItem, edtPrAnterior, edtMargem, edtSugerido, edtVendaAnterior,
          edtVenda, edtAliqIcms, edtAliqIpi, edtBaseStItem, edtAliqSt, edtValorStItem, edtFcp, edtCsosn})
        numerico(e);
    auto* gi = new QGridLayout(pnItem);
    const QList<QPair<QString, QWidget*>> campos = {{"Código", edtCodigo},
                                                    {"Descrição", cbProduto},
                                                    {"CFOP", edtCfop},
                                                    {"CST", edtCst},
                                                    {"Quantidade", edtQtd},
                                                    {"Valor Unitário", edtUnitario},
                                                    {"Valor Total", edtTotalItem},
                                                    {"Valor Un Anterior", edtPrAnterior},
                                                    {"Margem", edtMargem},
                                                    {"Valor Sugerido", edtSugerido},
                                                    {"Valor Venda Anterior", edtVendaAnterior},
                                                    {"Valor Venda", edtVenda},
                                                    {"Alíq. ICMS", edtAliqIcms},
                                                    {"Alíq. IPI", edtAliqIpi},
                                                    {"Base ST", edtBaseStItem},
                                                    {"Alíq. ST", edtAliqSt},
                                                    {"Valor ST", edtValorStItem},
                                                    {"FCP", edtFcp},
                                                    {"CSOSN", edtCsosn},
                                                    {"Item", lblItem}};
    for (int i = 0; i < campos.size(); ++i) {
        const int linha = (i / 10) * 2;
        const int coluna = i % 10;
        gi->addWidget(new QLabel(campos[i].first, pnItem), linha, coluna);
        gi->addWidget(campos[i].second, linha + 1, coluna);
    }
    gi->setColumnStretch(1, 3);
    btnAdicionar = botao(this, "btnAdicionar", QStringLiteral("Adicionar"));
    btnEditar = botao(this, "btnEditar", QStringLiteral("Editar"));
    btnExcluirItem = botao(this, "btnExcluirItem", QStringLiteral("Excluir"));
    btnSalvarItem = botao(this, "btnSalvarItem", QStringLiteral("Salvar"));
    btnCancelarItem = botao(this, "btnCancelarItem", QStringLiteral("Cancelar"));
    auto* bi = new QHBoxLayout;
    for (QPushButton* b : {btnAdicionar, btnEditar, btnExcluirItem, btnSalvarItem, btnCancelarItem})
        bi->addWidget(b);
    bi->addStretch();

    return bi;
}

void TfrmCadCompra::montarTotais() {
    // Totals
    pnTotais = new QGroupBox(QStringLiteral("Totais"), this);
    edtBaseIcms = caixa("edtBaseIcms", pnTotais);
    edtValorIcms = caixa("edtValorIcms", pnTotais);
    edtBaseIpi = caixa("edtBaseIpi", pnTotais);
    edtValorIpi = caixa("edtValorIpi", pnTotais);
    edtBaseSt = caixa("edtBaseSt", pnTotais);
    edtValorSt = caixa("edtValorSt", pnTotais);
    edtFrete = caixa("edtFrete", pnTotais);
    edtSeguro = caixa("edtSeguro", pnTotais);
    edtOutras = caixa("edtOutras", pnTotais);
    edtDesconto = caixa("edtDesconto", pnTotais);
    edtSubTotal = caixa("edtSubTotal", pnTotais);
    edtSubTotal->setReadOnly(true);
    edtTotal = caixa("edtTotal", pnTotais);
    edtTotal->setReadOnly(true);
    auto* gt = new QGridLayout(pnTotais);
    const QList<QPair<QString, QLineEdit*>> totais = {
        {"Base ICMS", edtBaseIcms}, {"Valor ICMS", edtValorIcms}, {"Base IPI", edtBaseIpi},
        {"Valor IPI", edtValorIpi}, {"Base ST", edtBaseSt},       {"Valor ST", edtValorSt},
        {"Frete", edtFrete},        {"Seguro", edtSeguro},        {"Outras", edtOutras},
        {"Desconto", edtDesconto},  {"SubTotal", edtSubTotal},    {"Total", edtTotal}};
    for (int i = 0; i < totais.size(); ++i) {
        gt->addWidget(new QLabel(totais[i].first, pnTotais), 0, i);
        gt->addWidget(totais[i].second, 1, i);
        numerico(totais[i].second);
    }
}

void TfrmCadCompra::ligarFornecedor() {
    // Supplier search
    connect(edtFornecedor, &QLineEdit::textEdited, this, [this] { buscarFornecedores(); });
    connect(lstFornecedores, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) {
        edtFornecedor->setText(i->text());
        GetFornecedor();
    });
    teclaEm(Qt::Key_Down, edtFornecedor, [this] {
        if (lstFornecedores->count() > 0)
            lstFornecedores->setCurrentRow(
                std::min(lstFornecedores->currentRow() + 1, lstFornecedores->count() - 1));
    });
    teclaEm(Qt::Key_Up, edtFornecedor, [this] {
        if (lstFornecedores->count() > 0)
            lstFornecedores->setCurrentRow(std::max(lstFornecedores->currentRow() - 1, 0));
    });
    teclaEm(Qt::Key_Return, lstFornecedores, [this] {
        if (lstFornecedores->currentItem())
            edtFornecedor->setText(lstFornecedores->currentItem()->text());
        GetFornecedor();
        edtModelo->setFocus();
    });
    connect(edtFornecedor, &QLineEdit::editingFinished, this, [this] { sairDoFornecedor(); });
}

void TfrmCadCompra::ligarComandos() {
    connect(edtChave, &QLineEdit::editingFinished, this, [this] { chaveAlterada(); });
    connect(cbProduto, &QComboBox::activated, this, [this] { produtoEscolhido(); });
    connect(edtQtd, &QLineEdit::editingFinished, this, [this] { quantidadeOuPreco(edtQtd); });
    connect(edtUnitario, &QLineEdit::editingFinished, this, [this] { quantidadeOuPreco(edtUnitario); });
    connect(edtMargem, &QLineEdit::editingFinished, this, [this] { margemAlterada(); });
    connect(edtAliqIcms, &QLineEdit::editingFinished, this, [this] { aliquotaIcms(); });
    for (QLineEdit* e : {edtValorIpi, edtFrete, edtSeguro, edtOutras, edtDesconto})
        connect(e, &QLineEdit::editingFinished, this, [this] { totalAlterado(); });

    connect(btnAdicionar, &QPushButton::clicked, this, [this] { btnAdicionarClick(); });
    connect(btnEditar, &QPushButton::clicked, this, [this] { btnEditarClick(); });
    connect(btnExcluirItem, &QPushButton::clicked, this, [this] { btnExcluirItemClick(); });
    connect(btnSalvarItem, &QPushButton::clicked, this, [this] { BtnGravarItemClick(); });
    connect(btnCancelarItem, &QPushButton::clicked, this, [this] { btnCancelarItemClick(); });
    connect(btnFinalizar, &QPushButton::clicked, this, [this] { btnFinalizarClick(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { reject(); });
    connect(btnProdutos, &QPushButton::clicked, this, [this] {
        btnProdutos->setEnabled(false);
        TFrmCadProduto::incluir(contexto(), {}, this);
        btnProdutos->setEnabled(true);
        carregarProdutos();
    });
    connect(btnPessoas, &QPushButton::clicked, this, [this] {
        btnPessoas->setEnabled(false);
        TfrmCadPessoa::incluir(contexto(), {{QStringLiteral("FORN"), QStringLiteral("S")}}, this);
        btnPessoas->setEnabled(true);
    });
    connect(gridItens, &QTableWidget::cellDoubleClicked, this, [this](int linha) {
        if (linha < 0 || linha >= m_itens.size())
            return;
        if (!m_partida.liberaProduto) {
            Mensagens::informacao(
                QStringLiteral("Usuário não tem permissão para alterar os dados cadastrais do produto!"));
            return;
        }
        TFrmCadProduto::alterar(contexto(), m_itens[linha].produto, this);
        carregarProdutos();
    });
    teclaBotao(Qt::Key_F3, btnFinalizar);
    teclaBotao(Qt::Key_F4, btnProdutos);
    teclaBotao(Qt::Key_F5, btnPessoas);
    tecla(Qt::Key_F11, [this] {
        if (edtCodigoBarras->isEnabled())
            edtCodigoBarras->setFocus();
    });
    // The grid never deletes by itself.
    teclaEm(Qt::Key_Delete, gridItens, [] {});
    // In the barcode box Enter adds the item instead of moving on.
    teclaEm(Qt::Key_Return, edtCodigoBarras, [this] { InsereItem(); });
    teclaEm(Qt::Key_Enter, edtCodigoBarras, [this] { InsereItem(); });
    edtCodigoBarras->installEventFilter(this);
    setTabOrder(edtFornecedor, edtModelo);
}

void TfrmCadCompra::carregarProdutos() {
    m_produtos = m_servico.produtos();
    const QSignalBlocker b(cbProduto);
    cbProduto->clear();
    for (const auto& p : m_produtos)
        cbProduto->addItem(p.descricao, p.codigo);
    cbProduto->setCurrentIndex(cbProduto->findData(m_item.produto));
}

void TfrmCadCompra::mostrarCompra() {
    const Compra& c = m_compra;
    edtFornecedor->setText(c.nome);
    lblUF->setText(c.ufFornecedor);
    lblCNPJ->setText(cnpjMascarado(c.cnpjFornecedor));
    edtModelo->setText(c.modelo);
    edtSerie->setText(c.serie);
    edtNumero->setText(c.nrNota);
    edtChave->setText(c.chave);
    edtEmissao->setText(c.dtEmissao.toString(kData));
    edtEntrada->setText(c.dtEntrada.toString(kData));
    chkGeraCp->setChecked(c.geraCp);
    chkGeraEs->setChecked(c.geraEs);
    chkAjustaPv->setChecked(c.ajustaPv);
    lblSituacao->setText(textoSituacao(c.status));
    const QList<QPair<QLineEdit*, Currency>> valores = {
        {edtBaseIcms, c.baseIcm},  {edtValorIcms, c.totalIcm}, {edtBaseIpi, c.baseIpi},
        {edtValorIpi, c.totalIpi}, {edtBaseSt, c.baseSt},      {edtValorSt, c.totalSt},
        {edtFrete, c.frete},       {edtSeguro, c.seguro},      {edtOutras, c.despesas},
        {edtDesconto, c.desconto}, {edtSubTotal, c.subtotal},  {edtTotal, c.total}};
    for (const auto& [e, v] : valores) {
        e->setText(v.toBrazilian(2));
        if (e != edtSubTotal && e != edtTotal)
            e->setReadOnly(c.leuXml);
    }
    // A purchase read from a supplier's document keeps its header and totals.
    for (QWidget* w :
         std::initializer_list<QWidget*>{edtFornecedor, edtModelo, edtSerie, edtNumero, edtChave, edtEmissao})
        w->setEnabled(!c.leuXml);
    edtCodigoBarras->setEnabled(!c.leuXml && !m_visualizar);
}

void TfrmCadCompra::mostrarItens(int selecionar) {
    m_itens = m_compra.id ? m_servico.itens(m_compra.id) : QList<ItemCompra>();
    gridItens->setRowCount(static_cast<int>(m_itens.size()));
    int atual = m_itens.isEmpty() ? -1 : 0;
    for (int r = 0; r < m_itens.size(); ++r) {
        const ItemCompra& i = m_itens[r];
        if (i.id == selecionar)
            atual = r;
        const QStringList textos = {QString::number(i.item),
                                    QString::number(i.produto),
                                    i.descricao,
                                    i.cfop,
                                    i.cstIcm,
                                    i.qtd.toBrazilian(3),
                                    i.vlUnitario.toBrazilian(4),
                                    i.vlItem.toBrazilian(2),
                                    i.prAnterior.toBrazilian(4),
                                    i.prMargem.toBrazilian(2),
                                    i.prSugestao.toBrazilian(2),
                                    i.prVendaAnterior.toBrazilian(2),
                                    i.prVenda.toBrazilian(2),
                                    i.baseIcms.toBrazilian(2),
                                    i.aliqIcms.toBrazilian(2),
                                    i.vlIcms.toBrazilian(2),
                                    i.baseSt.toBrazilian(2),
                                    i.vlSt.toBrazilian(2),
                                    i.aliqIpi.toBrazilian(2),
                                    i.vfcp.toBrazilian(2),
                                    i.csosn};
        for (int c = 0; c < textos.size(); ++c)
            gridItens->setItem(r, c, new QTableWidgetItem(textos[c]));
    }
    if (atual >= 0)
        gridItens->selectRow(atual);
    // Whether the items enter stock is chosen before the first one.
    chkGeraEs->setEnabled(m_itens.isEmpty() && !m_visualizar);
    mostrarCompra();
}

void TfrmCadCompra::mostrarItem() {
    const ItemCompra& i = m_item;
    edtCodigo->setText(i.produto ? QString::number(i.produto) : QString());
    {
        const QSignalBlocker b(cbProduto);
        cbProduto->setCurrentIndex(cbProduto->findData(i.produto));
        if (cbProduto->currentIndex() < 0)
            cbProduto->setEditText(i.descricao);
    }
    edtCfop->setText(i.cfop);
    edtCst->setText(i.cstIcm);
    edtQtd->setText(i.qtd.toBrazilian(3));
    edtUnitario->setText(i.vlUnitario.toBrazilian(4));
    edtTotalItem->setText(i.vlItem.toBrazilian(2));
    edtPrAnterior->setText(i.prAnterior.toBrazilian(4));
    edtMargem->setText(i.prMargem.toBrazilian(3));
    edtSugerido->setText(i.prSugestao.toBrazilian(2));
    edtVendaAnterior->setText(i.prVendaAnterior.toBrazilian(2));
    edtVenda->setText(i.prVenda.toBrazilian(2));
    edtAliqIcms->setText(i.aliqIcms.toBrazilian(2));
    edtAliqIpi->setText(i.aliqIpi.toBrazilian(2));
    edtBaseStItem->setText(i.baseSt.toBrazilian(2));
    edtAliqSt->setText(i.aliqSt.toBrazilian(2));
    edtValorStItem->setText(i.vlSt.toBrazilian(2));
    edtFcp->setText(i.vfcp.toBrazilian(2));
    edtCsosn->setText(i.csosn);
    lblItem->setText(i.item ? QString::number(i.item) : QString());
}

bool TfrmCadCompra::lerItem() {
    // Values that are no number are refused where they are typed; what reaches here is read as shown.
    m_item.cfop = edtCfop->text().trimmed();
    m_item.cstIcm = edtCst->text().trimmed();
    m_item.csosn = edtCsosn->text().trimmed();
    m_item.prVenda = moeda(edtVenda);
    m_item.aliqIcms = moeda(edtAliqIcms);
    m_item.aliqIpi = moeda(edtAliqIpi);
    m_item.aliqSt = moeda(edtAliqSt);
    m_item.vfcp = moeda(edtFcp);
    if (m_compra.leuXml) {
        m_item.baseSt = moeda(edtBaseStItem);
        m_item.vlSt = moeda(edtValorStItem);
    }
    if (cbProduto->currentIndex() < 0 ||
        cbProduto->currentText() != cbProduto->itemText(cbProduto->currentIndex()))
        m_item.produto = 0;
    return true;
}

void TfrmCadCompra::habilitarItem(bool editando) {
    m_editando = editando;
    pnItem->setEnabled(editando && !m_visualizar);
    btnSalvarItem->setEnabled(editando && !m_visualizar);
    btnCancelarItem->setEnabled(editando && !m_visualizar);
    for (QPushButton* b : {btnAdicionar, btnEditar, btnExcluirItem})
        b->setEnabled(!editando && !m_visualizar);
}

void TfrmCadCompra::lerCabecalho() {
    if (m_compra.status != statusCompra::Aberta)
        return;
    m_compra.modelo = edtModelo->text().trimmed();
    m_compra.serie = edtSerie->text().trimmed();
    m_compra.nrNota = edtNumero->text().trimmed();
    m_compra.chave = m_chave;
    const QDate emissao = QDate::fromString(edtEmissao->text(), kData);
    const QDate entrada = QDate::fromString(edtEntrada->text(), kData);
    if (emissao.isValid())
        m_compra.dtEmissao = emissao;
    if (entrada.isValid())
        m_compra.dtEntrada = entrada;
    m_compra.geraCp = chkGeraCp->isChecked();
    m_compra.geraEs = chkGeraEs->isChecked();
    m_compra.ajustaPv = chkAjustaPv->isChecked();
    if (!m_compra.leuXml) {
        m_compra.frete = moeda(edtFrete);
        m_compra.seguro = moeda(edtSeguro);
        m_compra.despesas = moeda(edtOutras);
        m_compra.desconto = moeda(edtDesconto);
        m_compra.baseIcm = moeda(edtBaseIcms);
        m_compra.totalIcm = moeda(edtValorIcms);
        m_compra.baseIpi = moeda(edtBaseIpi);
        m_compra.totalIpi = moeda(edtValorIpi);
        m_compra.baseSt = moeda(edtBaseSt);
        m_compra.totalSt = moeda(edtValorSt);
        m_compra.total = totalCompra(m_compra);
    }
}

void TfrmCadCompra::buscarFornecedores() {
    // Names are kept in upper case, as the box types them.
    const QString texto = edtFornecedor->text().toUpper();
    lstFornecedores->clear();
    if (texto == m_vpessoa || texto.isEmpty()) {
        lstFornecedores->hide();
        return;
    }
    for (const auto& f : m_servico.fornecedores(texto)) {
        auto* i = new QListWidgetItem(f.razao, lstFornecedores);
        i->setData(Qt::UserRole, f.codigo);
        i->setData(Qt::UserRole + 1, f.uf);
        i->setData(Qt::UserRole + 2, f.cnpj);
    }
    if (lstFornecedores->count() > 0)
        lstFornecedores->setCurrentRow(0);
    lstFornecedores->show();
}

void TfrmCadCompra::GetFornecedor() {
    QListWidgetItem* i = lstFornecedores->currentItem();
    if (i) {
        m_compra.fornecedor = i->data(Qt::UserRole).toInt();
        m_compra.nome = i->text();
        m_compra.ufFornecedor = i->data(Qt::UserRole + 1).toString();
        m_compra.cnpjFornecedor = i->data(Qt::UserRole + 2).toString();
        m_vpessoa = m_compra.nome;
        edtFornecedor->setText(m_compra.nome);
        lblUF->setText(m_compra.ufFornecedor);
        lblCNPJ->setText(cnpjMascarado(m_compra.cnpjFornecedor));
    }
    lstFornecedores->clear();
    lstFornecedores->hide();
}

void TfrmCadCompra::sairDoFornecedor() {
    if (lstFornecedores->hasFocus())
        return; // choosing in the list
    if (edtFornecedor->text() != m_vpessoa && lstFornecedores->count() > 0)
        GetFornecedor();
    else {
        lstFornecedores->hide();
        edtFornecedor->setText(m_compra.nome);
    }
}

void TfrmCadCompra::chaveAlterada() {
    const QString chave = edtChave->text().trimmed().toUpper();
    if (chave == m_chave.trimmed())
        return;
    if (chave.isEmpty()) {
        m_chave.clear();
        m_compra.ehFiscal = false;
        return;
    }
    const auto dados = lerChave(chave);
    if (!dados) {
        Mensagens::informacao(QStringLiteral("Chave da NFe é inválida"));
        edtChave->setText(m_chave);
        edtChave->setFocus();
        return;
    }
    m_chave = chave;
    edtChave->setText(chave);
    edtModelo->setText(dados->modelo);
    edtSerie->setText(dados->serie);
    edtNumero->setText(dados->nrNota);
    m_compra.ehFiscal = dados->fiscal;
}

void TfrmCadCompra::produtoEscolhido() {
    if (!m_editando)
        return;
    lerItem();
    const int codigo = cbProduto->currentData().toInt();
    for (const auto& p : m_produtos)
        if (p.codigo == codigo) {
            m_servico.aplicarProduto(m_compra, m_item, p);
            mostrarItem();
            return;
        }
}

void TfrmCadCompra::quantidadeOuPreco(QLineEdit* campo) {
    if (!m_editando || m_compra.leuXml)
        return;
    lerItem(); // what else was typed stays when the panel is shown again
    const auto qtd = Quantidade::parse(edtQtd->text().trimmed());
    const auto unitario = PrecoUnitario::parse(edtUnitario->text().trimmed());
    QString recusa;
    if (!qtd || !unitario)
        recusa = campo == edtQtd ? QStringLiteral("Quantidade inválida!") : QStringLiteral("Valor inválido!");
    else if (*unitario < PrecoUnitario())
        recusa = QStringLiteral("Valor inválido!");
    else
        recusa = recusaQuantidadeValor(campo == edtQtd ? qtd->rounded(3) : m_item.qtd, m_item.vlItem);
    if (!recusa.isEmpty()) {
        Mensagens::informacao(recusa);
        mostrarItem(); // the old value stays
        campo->setFocus();
        return;
    }
    m_item.qtd = qtd->rounded(3);
    m_item.vlUnitario = *unitario;
    if (recusaMargem(m_item.prMargem).isEmpty())
        recalcularValores(m_item);
    else
        m_item.vlItem = valorItem(m_item.qtd, m_item.vlUnitario), m_item.baseIcms = m_item.vlItem;
    aliquotaIcms();
    mostrarItem();
}

void TfrmCadCompra::margemAlterada() {
    if (!m_editando)
        return;
    lerItem();
    const auto margem = Currency::parse(edtMargem->text().trimmed());
    const QString recusa = margem ? recusaMargem(*margem) : QStringLiteral("Valor inválido!");
    if (!recusa.isEmpty()) {
        // The margin is refused whole: no price is made of it.
        Mensagens::simples(recusa);
        edtMargem->setFocus();
        return;
    }
    m_item.prMargem = margem->rounded(3);
    if (!m_compra.leuXml) {
        m_item.prSugestao = sugestaoVenda(m_item.vlUnitario, m_item.prMargem);
        m_item.prVenda = m_item.prSugestao;
    }
    mostrarItem();
}

void TfrmCadCompra::aliquotaIcms() {
    if (!m_editando)
        return;
    m_item.aliqIcms = moeda(edtAliqIcms);
    m_item.vlIcms = m_item.baseIcms * m_item.aliqIcms / Currency::fromInt(100);
}

void TfrmCadCompra::totalAlterado() {
    if (m_compra.leuXml || m_compra.status != statusCompra::Aberta)
        return;
    lerCabecalho();
    edtTotal->setText(m_compra.total.toBrazilian(2));
}

void TfrmCadCompra::btnAdicionarClick() {
    lerCabecalho();
    if (m_compra.fornecedor <= 0) {
        Mensagens::informacao(QStringLiteral("Informe o fornecedor!"));
        edtFornecedor->setFocus();
        return;
    }
    m_item = m_servico.novoItem(m_compra);
    mostrarItem();
    habilitarItem(true);
    cbProduto->setFocus();
}

void TfrmCadCompra::btnEditarClick() {
    const int r = gridItens->currentRow();
    if (r < 0 || r >= m_itens.size())
        return;
    m_item = m_itens[r];
    mostrarItem();
    habilitarItem(true);
    cbProduto->setFocus();
}

void TfrmCadCompra::btnCancelarItemClick() {
    habilitarItem(false);
    m_item = ItemCompra();
    mostrarItem();
}

void TfrmCadCompra::btnExcluirItemClick() {
    const int r = gridItens->currentRow();
    if (r < 0 || r >= m_itens.size())
        return;
    if (!Mensagens::confirmacao(QStringLiteral("Deseje excluir o item selecionado?")))
        return;
    lerCabecalho();
    try {
        m_servico.excluirItem(m_compra, m_itens[r].id, &m_lida);
    } catch (const ortaga::Erro& e) {
        Mensagens::atencao(e.mensagem());
        return;
    }
    m_lida = m_compra;
    mostrarItens();
}

void TfrmCadCompra::BtnGravarItemClick() {
    if (!m_editando)
        return;
    lerItem();
    if (const auto recusa = m_servico.recusaItem(m_item)) {
        aviso(recusa->tipo(), recusa->mensagem());
        if (recusa->campo() == QLatin1String("FK_PRODUTO"))
            cbProduto->setFocus();
        else if (recusa->campo() == QLatin1String("CFOP"))
            edtCfop->setFocus();
        else if (recusa->campo() == QLatin1String("CST_ICM"))
            edtCst->setFocus();
        else if (recusa->campo() == QLatin1String("PR_MARGEM"))
            edtMargem->setFocus();
        return;
    }
    QList<GradeCompra> grade = m_servico.gradeNova(m_item);
    if (!grade.isEmpty()) {
        TFrmGradeCo dialogo(contexto(), m_item.qtd, grade, this);
        ortaga::forms::executarModal(dialogo);
        grade = dialogo.grade();
    }
    lerCabecalho();
    try {
        m_servico.salvarItem(m_compra, m_item, grade, &m_lida);
    } catch (const ortaga::ErroCampo& e) {
        aviso(e.tipo(), e.mensagem());
        return;
    } catch (const ortaga::Erro& e) {
        Mensagens::atencao(e.mensagem());
        return;
    }
    m_lida = m_compra;
    habilitarItem(false);
    mostrarItens(m_item.id);
}

void TfrmCadCompra::InsereItem() {
    if (!edtCodigoBarras->isEnabled())
        return;
    const QString texto = edtCodigoBarras->text().trimmed();
    if (texto.isEmpty()) {
        edtBaseIcms->setFocus();
        return;
    }
    if (m_compra.fornecedor <= 0) {
        Mensagens::informacao(QStringLiteral("Informe o fornecedor antes de incluir os itens!"));
        edtFornecedor->setFocus();
        return;
    }
    lerCabecalho();
    try {
        m_item = m_servico.inserirPorCodigo(m_compra, texto, &m_lida);
    } catch (const ortaga::Erro& e) {
        Mensagens::informacao(e.mensagem());
        return;
    }
    m_lida = m_compra;
    edtCodigoBarras->clear();
    mostrarItens(m_item.id);
    mostrarItem();
    habilitarItem(true);
    edtQtd->setFocus();
}

void TfrmCadCompra::btnFinalizarClick() {
    if (!btnFinalizar->isEnabled())
        return;
    btnFinalizar->setEnabled(false);
    const auto fim = qScopeGuard([this] { btnFinalizar->setEnabled(true); });
    if (m_editando)
        BtnGravarItemClick();
    lerCabecalho();
    const QString recusa = m_servico.recusaFinalizacao(m_compra);
    if (!recusa.isEmpty()) {
        if (recusa.startsWith(QStringLiteral("Já existe")))
            Mensagens::atencao(recusa);
        else
            Mensagens::informacao(recusa);
        if (m_compra.fornecedor <= 0)
            edtFornecedor->setFocus();
        else if (m_compra.nrNota.isEmpty())
            edtNumero->setFocus();
        return;
    }
    if (!Mensagens::confirmacao(QStringLiteral("Tem certeza que deseja finalizar a compra?")))
        return;
    try {
        m_servico.gravar(m_compra, &m_lida);
        m_lida = m_compra;
        std::optional<Parcelamento> parcelamento;
        if (m_servico.pedeParcelas(m_compra)) {
            TfrmCPParcela parcelas(contexto(), m_compra.id, m_compra.total, this);
            ortaga::forms::executarModal(parcelas);
            if (!parcelas.resultado)
                return;
            parcelamento = parcelas.resultado;
        }
        m_servico.finalizar(m_compra, parcelamento, QDate::currentDate(), QTime::currentTime());
    } catch (const std::exception& e) {
        GravaLog(QStringLiteral("Erro -290: ") + ortaga::mensagemDe(e));
        Mensagens::erro(QStringLiteral("Não foi possível finalizar a compra.\r\n") + ortaga::mensagemDe(e) +
                        QStringLiteral("\r\nEntre em contato com o suporte técnico"));
        return;
    }
    mostrarCompra();
    QDialog::done(QDialog::Accepted);
}

void TfrmCadCompra::reject() {
    // An open purchase keeps what was typed in its header: only that, so that what another window or
    // terminal did meanwhile (finished it, changed other fields) stays.
    if (!m_visualizar && m_compra.id > 0 && m_compra.status == statusCompra::Aberta) {
        lerCabecalho();
        try {
            m_servico.gravar(m_compra, &m_lida);
            m_lida = m_compra;
        } catch (const ortaga::Erro& e) {
            Mensagens::atencao(e.mensagem());
        } catch (const std::exception& e) {
            Mensagens::erro(ortaga::mensagemDe(e));
        }
    }
    TfrmDefault::reject();
}
