#include "uNFe.h"

#include "Dados.h"
#include "GravaLog.h"
#include "Mensagens.h"
#include "Modal.h"
#include "OrtaNFe.h"
#include "OrtaNFeDANFeRL.h"
#include "OrtaNFeNotasFiscais.h"
#include "ReportPreview.h"
#include "uBoletos.h"
#include "uCadPessoa.h"
#include "uCadProduto.h"
#include "uCadTransp.h"
#include "uEspera.h"
#include "uImportarNFe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using ortaga::Currency;
using ortaga::Erro;
using ortaga::Mensagens;
using namespace ortaga::nfe;

namespace {

const QString Suporte = QStringLiteral("Entre em contato com o suporte técnico");

// Columns of the item grid.
enum ColunaItem {
    cItem,
    cCodigo,
    cBarras,
    cDescricao,
    cCfop,
    cCst,
    cCsosn,
    cQtd,
    cPreco,
    cUnd,
    cTotal,
    cPedido
};
// Columns of the tax grid that can be typed; the others are computed when the item is saved.
enum ColunaImposto {
    iCodigo,
    iInfo = 1,
    iCstIpi = 7,
    iEnqIpi = 8,
    iAliqIpi = 9,
    iCst = 11,
    iAliqIcms = 13,
    iAliqPis = 15,
    iAliqCof = 17
};

QString brl(Currency v, int casas = 2) {
    return v.toBrazilian(casas);
}

Currency numero(const QString& texto) {
    const auto v = Currency::parse(texto.trimmed());
    return v ? *v : Currency();
}

void preencherCombo(QComboBox* c, const QList<OpcaoCodigo>& opcoes) {
    for (const OpcaoCodigo& o : opcoes)
        c->addItem(o.texto, o.codigo);
}

void escolherCodigo(QComboBox* c, const QString& codigo) {
    c->setCurrentIndex(c->findData(codigo));
}

QLineEdit* caixa(QWidget* pai, const char* nome, int maximo = 0) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    if (maximo > 0)
        e->setMaxLength(maximo);
    return e;
}

QTableWidgetItem* celula(const QString& texto, bool editavel) {
    auto* i = new QTableWidgetItem(texto);
    if (!editavel)
        i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    return i;
}

} // namespace

TfrmCadNFe::TfrmCadNFe(ortaga::Contexto& contexto, int codigo, QWidget* parent)
    : TfrmDefault(contexto, parent), m_servico(contexto.conexao(), contexto.sessao()) {
    setObjectName(QStringLiteral("frmCadNFe"));
    m_empresa = m_servico.empresa();
    montar();
    Habilitacoes(QStringLiteral("MnNFe"));
    if (const auto n = m_servico.ler(codigo))
        m_nota = *n;
    carregar();
}

void TfrmCadNFe::montar() {
    setWindowTitle(m_empresa.formaEmissao != 0 ? QStringLiteral("Emissão NFe - EM CONTINGÊNCIA")
                                               : QStringLiteral("Emissão NFe"));
    resize(1280, 690);

    // Header.
    pnlCabecalho = new QWidget(this);
    pnlCabecalho->setObjectName(QStringLiteral("pnlCabecalho"));
    edtNumero = caixa(pnlCabecalho, "edtNumero");
    edtNumero->setReadOnly(true);
    edtNumero->setFocusPolicy(Qt::NoFocus);
    edtNome = caixa(pnlCabecalho, "edtNome", 100);
    lstPessoas = new QListWidget(pnlCabecalho);
    lstPessoas->setObjectName(QStringLiteral("lstPessoas"));
    lstPessoas->setMaximumHeight(90);
    lstPessoas->hide();
    edtUF = caixa(pnlCabecalho, "edtUF");
    edtUF->setReadOnly(true);
    edtCNPJ = caixa(pnlCabecalho, "edtCNPJ");
    edtCNPJ->setReadOnly(true);
    cbNatureza = new QComboBox(pnlCabecalho);
    cbNatureza->setObjectName(QStringLiteral("cbNatureza"));
    edtCFOP = caixa(pnlCabecalho, "edtCFOP", 4);
    edtEmissao = new QDateEdit(pnlCabecalho);
    edtEmissao->setObjectName(QStringLiteral("edtEmissao"));
    edtEmissao->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtSaida = new QDateEdit(pnlCabecalho);
    edtSaida->setObjectName(QStringLiteral("edtSaida"));
    edtSaida->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtPedido = caixa(pnlCabecalho, "edtPedido", 15);
    chkConsumidorFinal = new QCheckBox(QStringLiteral("Consumidor Final"), pnlCabecalho);
    chkConsumidorFinal->setObjectName(QStringLiteral("chkConsumidorFinal"));
    cbFinalidade = new QComboBox(pnlCabecalho);
    cbFinalidade->setObjectName(QStringLiteral("cbFinalidade"));
    preencherCombo(cbFinalidade, finalidades());
    cbMovimento = new QComboBox(pnlCabecalho);
    cbMovimento->setObjectName(QStringLiteral("cbMovimento"));
    preencherCombo(cbMovimento, movimentos());
    cbIndPag = new QComboBox(pnlCabecalho);
    cbIndPag->setObjectName(QStringLiteral("cbIndPag"));
    preencherCombo(cbIndPag, condicoesPagamento());
    cbTpPag = new QComboBox(pnlCabecalho);
    cbTpPag->setObjectName(QStringLiteral("cbTpPag"));
    preencherCombo(cbTpPag, meiosPagamento());

    auto* cab = new QGridLayout(pnlCabecalho);
    cab->setContentsMargins(0, 0, 0, 0);
    cab->addWidget(new QLabel(QStringLiteral("Número")), 0, 0);
    cab->addWidget(edtNumero, 1, 0);
    cab->addWidget(new QLabel(QStringLiteral("Cliente/Fornecedor")), 0, 1, 1, 3);
    cab->addWidget(edtNome, 1, 1, 1, 3);
    cab->addWidget(lstPessoas, 2, 1, 1, 3);
    cab->addWidget(new QLabel(QStringLiteral("UF")), 0, 4);
    cab->addWidget(edtUF, 1, 4);
    cab->addWidget(new QLabel(QStringLiteral("CNPJ/CPF")), 0, 5);
    cab->addWidget(edtCNPJ, 1, 5);
    cab->addWidget(new QLabel(QStringLiteral("Natureza da Operação")), 3, 0, 1, 3);
    cab->addWidget(edtCFOP, 4, 0);
    cab->addWidget(cbNatureza, 4, 1, 1, 2);
    cab->addWidget(new QLabel(QStringLiteral("Emissão")), 3, 3);
    cab->addWidget(edtEmissao, 4, 3);
    cab->addWidget(new QLabel(QStringLiteral("Saída")), 3, 4);
    cab->addWidget(edtSaida, 4, 4);
    cab->addWidget(new QLabel(QStringLiteral("Nº Pedido")), 3, 5);
    cab->addWidget(edtPedido, 4, 5);
    cab->addWidget(chkConsumidorFinal, 5, 0);
    cab->addWidget(new QLabel(QStringLiteral("Finalidade")), 5, 1);
    cab->addWidget(cbFinalidade, 6, 1);
    cab->addWidget(new QLabel(QStringLiteral("Movimento")), 5, 2);
    cab->addWidget(cbMovimento, 6, 2);
    cab->addWidget(new QLabel(QStringLiteral("Forma de Pagamento")), 5, 3);
    cab->addWidget(cbIndPag, 6, 3);
    cab->addWidget(new QLabel(QStringLiteral("Meio de Pagamento")), 5, 4, 1, 2);
    cab->addWidget(cbTpPag, 6, 4, 1, 2);
    for (const ortaga::catalogo::CfopAtivo& c : m_servico.cfops())
        cbNatureza->addItem(c.descricao, c.codigo);
    // With the CFOP taken from the products, the nature list takes the code box's room.
    edtCFOP->setVisible(m_empresa.puxaCfopProduto != QLatin1String("S"));

    // Tabs.
    pgDados = new QTabWidget(this);
    pgDados->setObjectName(QStringLiteral("pgDados"));

    auto* tabItens = new QWidget;
    gridItens = new QTableWidget(0, 12, tabItens);
    gridItens->setObjectName(QStringLiteral("gridItens"));
    gridItens->setHorizontalHeaderLabels(
        {QStringLiteral("Item"), QStringLiteral("Código"), QStringLiteral("Cód. Barras"),
         QStringLiteral("Descrição"), QStringLiteral("CFOP"), QStringLiteral("CST"), QStringLiteral("CSOSN"),
         QStringLiteral("Qtd."), QStringLiteral("Preço"), QStringLiteral("Und."), QStringLiteral("Total"),
         QStringLiteral("Pedido")});
    gridItens->horizontalHeader()->setSectionResizeMode(cDescricao, QHeaderView::Stretch);
    gridItens->setSelectionBehavior(QAbstractItemView::SelectRows);
    pgDados->setUsesScrollButtons(true);
    // The situation column the company's regime uses.
    const bool simples = m_empresa.crt == 1 || m_empresa.crt == 4;
    gridItens->setColumnHidden(cCst, simples);
    gridItens->setColumnHidden(cCsosn, !simples);
    edtCodigoBarras = caixa(tabItens, "edtCodigoBarras", 40);
    edtCodigoBarras->setAlignment(Qt::AlignCenter);
    auto* vi = new QVBoxLayout(tabItens);
    vi->addWidget(gridItens);
    vi->addWidget(new QLabel(QStringLiteral("F11 | Passe o código de barras para adicionar item")));
    vi->addWidget(edtCodigoBarras);
    pgDados->addTab(tabItens, QStringLiteral("Itens"));

    gridImpostos = new QTableWidget(0, 26, this);
    gridImpostos->setObjectName(QStringLiteral("gridImpostos"));
    gridImpostos->setHorizontalHeaderLabels({QStringLiteral("Código"),
                                             QStringLiteral("Informações Adicionais do Produto"),
                                             QStringLiteral("Total"),
                                             QStringLiteral("Seguro"),
                                             QStringLiteral("Frete"),
                                             QStringLiteral("Outros"),
                                             QStringLiteral("Desconto"),
                                             QStringLiteral("CST IPI"),
                                             QStringLiteral("Cod.Enq.IPI"),
                                             QStringLiteral("Aliq.IPI"),
                                             QStringLiteral("Valor IPI"),
                                             QStringLiteral("CST"),
                                             QStringLiteral("Base ICMS"),
                                             QStringLiteral("Aliq.ICMS"),
                                             QStringLiteral("Valor ICMS"),
                                             QStringLiteral("Aliq.PIS"),
                                             QStringLiteral("Valor PIS"),
                                             QStringLiteral("Aliq.COF"),
                                             QStringLiteral("Valor COFINS"),
                                             QStringLiteral("Base ST"),
                                             QStringLiteral("% MVA"),
                                             QStringLiteral("Valor Icms ST"),
                                             QStringLiteral("Motivo da Desoneração"),
                                             QStringLiteral("Base Deson"),
                                             QStringLiteral("Desc. Deson"),
                                             QStringLiteral("Valor Deson")});
    pgDados->addTab(gridImpostos, QStringLiteral("Impostos /Outros"));

    auto* tabPagamento = new QTabWidget;
    tabPagamento->setObjectName(QStringLiteral("pgPagamento"));
    auto* tabPrazo = new QWidget;
    gridParcelas = new QTableWidget(0, 3, tabPrazo);
    gridParcelas->setObjectName(QStringLiteral("gridParcelas"));
    gridParcelas->setHorizontalHeaderLabels(
        {QStringLiteral("Número"), QStringLiteral("Vencimento"), QStringLiteral("Valor")});
    gridParcelas->horizontalHeader()->setStretchLastSection(true);
    edtParcelas = caixa(tabPrazo, "edtParcelas", 3);
    edtParcelas->setText(QStringLiteral("1"));
    edtParcelas->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtParcelas));
    btnGerar = new QPushButton(QStringLiteral("Gerar"), tabPrazo);
    btnGerar->setObjectName(QStringLiteral("btnGerar"));
    btnGerar->setAutoDefault(false);
    lblTotalParcelas = new QLabel(tabPrazo);
    lblTotalParcelas->setObjectName(QStringLiteral("lblTotalParcelas"));
    auto* gp = new QGridLayout(tabPrazo);
    gp->addWidget(new QLabel(QStringLiteral("Parcelas")), 0, 0);
    gp->addWidget(edtParcelas, 0, 1);
    gp->addWidget(btnGerar, 0, 2);
    gp->addWidget(lblTotalParcelas, 0, 3);
    gp->addWidget(gridParcelas, 1, 0, 1, 4);
    tabPagamento->addTab(tabPrazo, QStringLiteral("À Prazo"));
    auto* tabVista = new QWidget;
    edtDinheiro = caixa(tabVista, "edtDinheiro", 18);
    auto* fp = new QFormLayout(tabVista);
    fp->addRow(QStringLiteral("Dinheiro"), edtDinheiro);
    tabPagamento->addTab(tabVista, QStringLiteral("À Vista"));
    pgDados->addTab(tabPagamento, QStringLiteral("Pagamento"));
    connect(tabPagamento, &QTabWidget::currentChanged, this, [this] { mostrarParcelas(); });
    connect(btnGerar, &QPushButton::clicked, this, [this] { btnGerarClick(); });
    connect(gridParcelas, &QTableWidget::cellChanged, this, [this](int l, int) {
        if (!m_carregando)
            parcelaEditada(l);
    });

    auto* tabVolumes = new QWidget;
    edtEspecie = caixa(tabVolumes, "edtEspecie", 40);
    edtMarca = caixa(tabVolumes, "edtMarca", 40);
    edtQVol = caixa(tabVolumes, "edtQVol", 9);
    edtPesoL = caixa(tabVolumes, "edtPesoL", 18);
    edtPesoB = caixa(tabVolumes, "edtPesoB", 18);
    edtNumeracao = caixa(tabVolumes, "edtNumeracao", 10);
    auto* fv = new QFormLayout(tabVolumes);
    fv->addRow(QStringLiteral("Espécie"), edtEspecie);
    fv->addRow(QStringLiteral("Marca"), edtMarca);
    fv->addRow(QStringLiteral("Quantidade"), edtQVol);
    fv->addRow(QStringLiteral("Peso Líquido"), edtPesoL);
    fv->addRow(QStringLiteral("Peso Bruto"), edtPesoB);
    fv->addRow(QStringLiteral("Numeração"), edtNumeracao);
    pgDados->addTab(tabVolumes, QStringLiteral("Volumes"));

    memFisco = new QPlainTextEdit(this);
    memFisco->setObjectName(QStringLiteral("memFisco"));
    memFisco->setTabChangesFocus(true);
    pgDados->addTab(memFisco, QStringLiteral("Informações do Fisco"));
    memContribuinte = new QPlainTextEdit(this);
    memContribuinte->setObjectName(QStringLiteral("memContribuinte"));
    memContribuinte->setTabChangesFocus(true);
    pgDados->addTab(memContribuinte, QStringLiteral("Informações do Contribuinte"));

    auto* tabTransp = new QWidget;
    cbFrete = new QComboBox(tabTransp);
    cbFrete->setObjectName(QStringLiteral("cbFrete"));
    preencherCombo(cbFrete, modalidadesFrete());
    cbTransportadora = new QComboBox(tabTransp);
    cbTransportadora->setObjectName(QStringLiteral("cbTransportadora"));
    edtPlaca = caixa(tabTransp, "edtPlaca", 7);
    edtUFPlaca = caixa(tabTransp, "edtUFPlaca", 2);
    edtRNTC = caixa(tabTransp, "edtRNTC", 8);
    auto* ft = new QFormLayout(tabTransp);
    ft->addRow(QStringLiteral("Frete por Conta"), cbFrete);
    ft->addRow(QStringLiteral("Transportadora"), cbTransportadora);
    ft->addRow(QStringLiteral("Placa"), edtPlaca);
    ft->addRow(QStringLiteral("UF da Placa"), edtUFPlaca);
    ft->addRow(QStringLiteral("RNTC"), edtRNTC);
    pgDados->addTab(tabTransp, QStringLiteral("Transportadora"));

    gridReferencias = new QTableWidget(0, 1, this);
    gridReferencias->setObjectName(QStringLiteral("gridReferencias"));
    gridReferencias->setHorizontalHeaderLabels(
        {QStringLiteral("Chave referenciada (Insert inclui, Delete exclui)")});
    gridReferencias->horizontalHeader()->setStretchLastSection(true);
    pgDados->addTab(gridReferencias, QStringLiteral("Referência"));

    auto* tabContingencia = new QWidget;
    edtMotivoContingencia = caixa(tabContingencia, "edtMotivoContingencia", 100);
    auto* fc = new QFormLayout(tabContingencia);
    fc->addRow(QStringLiteral("Justificativa"), edtMotivoContingencia);
    pgDados->addTab(tabContingencia, QStringLiteral("Contingência"));

    auto* tabCartao = new QWidget;
    cbIntegracao = new QComboBox(tabCartao);
    cbIntegracao->setObjectName(QStringLiteral("cbIntegracao"));
    preencherCombo(cbIntegracao, integracoesCartao());
    edtCNPJCartao = caixa(tabCartao, "edtCNPJCartao", 20);
    cbBandeira = new QComboBox(tabCartao);
    cbBandeira->setObjectName(QStringLiteral("cbBandeira"));
    preencherCombo(cbBandeira, bandeirasCartao());
    edtAutorizacao = caixa(tabCartao, "edtAutorizacao", 50);
    auto* fk = new QFormLayout(tabCartao);
    fk->addRow(QStringLiteral("Integração"), cbIntegracao);
    fk->addRow(QStringLiteral("CNPJ da Credenciadora"), edtCNPJCartao);
    fk->addRow(QStringLiteral("Bandeira"), cbBandeira);
    fk->addRow(QStringLiteral("Nº Autorização"), edtAutorizacao);
    pgDados->addTab(tabCartao, QStringLiteral("Cartão de Crédito"));

    // Totals.
    pnlTotais = new QWidget(this);
    pnlTotais->setObjectName(QStringLiteral("pnlTotais"));
    lblTotais = new QLabel(pnlTotais);
    lblTotais->setObjectName(QStringLiteral("lblTotais"));
    lblTotais->setWordWrap(true);
    edtFrete = caixa(pnlTotais, "edtFrete", 18);
    edtSeguro = caixa(pnlTotais, "edtSeguro", 18);
    edtOutros = caixa(pnlTotais, "edtOutros", 18);
    edtPercDesconto = caixa(pnlTotais, "edtPercDesconto", 8);
    edtDesconto = caixa(pnlTotais, "edtDesconto", 18);
    edtTotal = caixa(pnlTotais, "edtTotal", 18);
    edtTotal->setReadOnly(true);
    auto* tt = new QGridLayout(pnlTotais);
    tt->setContentsMargins(0, 0, 0, 0);
    tt->addWidget(lblTotais, 0, 0, 1, 6);
    const std::pair<const char*, QLineEdit*> caixas[] = {
        {"Frete", edtFrete},          {"Seguro", edtSeguro},
        {"Outros", edtOutros},        {"Desconto %", edtPercDesconto},
        {"Desconto R$", edtDesconto}, {"Total", edtTotal}};
    int coluna = 0;
    for (const auto& [rotulo, edit] : caixas) {
        tt->addWidget(new QLabel(QString::fromUtf8(rotulo)), 1, coluna);
        tt->addWidget(edit, 2, coluna++);
    }

    // Commands.
    const auto botao = [this](const char* texto, const char* nome) {
        auto* b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(QLatin1String(nome));
        b->setAutoDefault(false);
        return b;
    };
    btnSair = botao("Esc | Sair", "btnSair");
    btnSalvar = botao("F2 | Salvar", "btnSalvar");
    btnVisualizar = botao("F3 | Visualizar", "btnVisualizar");
    btnVisualizar->setToolTip(QStringLiteral("Visualizar DANFe"));
    btnTransmitir = botao("F4 | Transmitir", "btnTransmitir");
    btnImprimir = botao("F5 | Imprimir", "btnImprimir");
    btnImportar = botao("F6 | Importar", "btnImportar");
    btnBoleto = botao("F7 | Boleto", "btnBoleto");
    btnProdutos = botao("F8 | Produtos", "btnProdutos");
    btnPessoas = botao("F9 | Pessoas", "btnPessoas");
    btnTransportadora = botao("F10 | Transportadora", "btnTransportadora");
    // Two rows of commands: one row would be wider than a 1366-pixel screen.
    auto* bl = new QGridLayout;
    int posicao = 0;
    for (QPushButton* b : {btnSalvar, btnVisualizar, btnTransmitir, btnImprimir, btnImportar, btnBoleto,
                           btnProdutos, btnPessoas, btnTransportadora, btnSair}) {
        bl->addWidget(b, posicao / 5, posicao % 5);
        ++posicao;
    }

    auto* v = new QVBoxLayout(this);
    v->addWidget(pnlCabecalho);
    v->addWidget(pgDados, 1);
    v->addWidget(pnlTotais);
    v->addLayout(bl);

    // Long texts (CFOP descriptions, card integration) must not widen the window past the screen.
    for (QComboBox* c : findChildren<QComboBox*>()) {
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(12);
    }

    btnProdutos->setVisible(contexto().partida().liberaProduto);

    connect(btnSair, &QPushButton::clicked, this, [this] { reject(); });
    connect(btnSalvar, &QPushButton::clicked, this, [this] { btnSalvarClick(); });
    connect(btnVisualizar, &QPushButton::clicked, this, [this] { btnPreviewClick(); });
    connect(btnTransmitir, &QPushButton::clicked, this, [this] { btnTransmitirClick(); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(btnImportar, &QPushButton::clicked, this, [this] {
        if (TfrmImportarNFe::abrir(contexto(), m_nota, this))
            carregar();
    });
    connect(btnBoleto, &QPushButton::clicked, this, [this] { btnBoletoClick(); });
    connect(btnProdutos, &QPushButton::clicked, this, [this] { btnProdutosClick(); });
    connect(btnPessoas, &QPushButton::clicked, this, [this] { btnPessoasClick(); });
    connect(btnTransportadora, &QPushButton::clicked, this, [this] { btnTransportadoraClick(); });
    teclaBotao(Qt::Key_F2, btnSalvar);
    teclaBotao(Qt::Key_F3, btnVisualizar);
    teclaBotao(Qt::Key_F4, btnTransmitir);
    teclaBotao(Qt::Key_F5, btnImprimir);
    teclaBotao(Qt::Key_F6, btnImportar);
    teclaBotao(Qt::Key_F7, btnBoleto);
    teclaBotao(Qt::Key_F8, btnProdutos);
    teclaBotao(Qt::Key_F9, btnPessoas);
    teclaBotao(Qt::Key_F10, btnTransportadora);
    tecla(Qt::Key_F11, [this] {
        pgDados->setCurrentIndex(0);
        edtCodigoBarras->setFocus();
    });

    // Recipient search.
    connect(edtNome, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t.toUpper() != vPessoa)
            pesquisarPessoas(t);
    });
    teclaEm(Qt::Key_Down, edtNome, [this] {
        if (lstPessoas->count() > 0)
            lstPessoas->setCurrentRow(qMin(lstPessoas->currentRow() + 1, lstPessoas->count() - 1));
    });
    teclaEm(Qt::Key_Up, edtNome, [this] {
        if (lstPessoas->count() > 0)
            lstPessoas->setCurrentRow(qMax(lstPessoas->currentRow() - 1, 0));
    });
    const auto enterNome = [this] {
        if (lstPessoas->isVisible())
            GetCliente();
        else
            focusNextChild();
    };
    teclaEm(Qt::Key_Return, edtNome, enterNome);
    teclaEm(Qt::Key_Enter, edtNome, enterNome);
    connect(lstPessoas, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* i) { escolherPessoa(lstPessoas->row(i)); });
    connect(edtNome, &QLineEdit::editingFinished, this, [this] {
        if (lstPessoas->isVisible() && !lstPessoas->hasFocus())
            GetCliente();
    });

    // Header fields: each change is stored at once.
    connect(cbNatureza, &QComboBox::activated, this, [this] { naturezaEscolhida(); });
    connect(edtCFOP, &QLineEdit::editingFinished, this, [this] { cfopDigitado(); });
    for (QComboBox* c : {cbFinalidade, cbMovimento, cbIndPag, cbTpPag, cbFrete, cbIntegracao, cbBandeira})
        connect(c, &QComboBox::activated, this, [this] { cabecalhoEditado(); });
    connect(cbTransportadora, &QComboBox::activated, this, [this] {
        // The carrier's vehicle comes with it.
        const int i = cbTransportadora->currentIndex() - 1;
        if (i >= 0 && i < m_transportadoras.size()) {
            edtPlaca->setText(m_transportadoras[i].placa);
            edtUFPlaca->setText(m_transportadoras[i].ufPlaca);
            edtRNTC->setText(m_transportadoras[i].rntc);
        }
        cabecalhoEditado();
    });
    for (QDateEdit* d : {edtEmissao, edtSaida})
        connect(d, &QDateEdit::editingFinished, this, [this] { cabecalhoEditado(); });
    connect(chkConsumidorFinal, &QCheckBox::clicked, this, [this] { cabecalhoEditado(); });
    for (QLineEdit* e :
         {edtPedido, edtDinheiro, edtEspecie, edtMarca, edtQVol, edtPesoL, edtPesoB, edtNumeracao, edtPlaca,
          edtUFPlaca, edtRNTC, edtMotivoContingencia, edtCNPJCartao, edtAutorizacao})
        connect(e, &QLineEdit::editingFinished, this, [this] { cabecalhoEditado(); });
    for (QPlainTextEdit* m : {memFisco, memContribuinte})
        connect(m, &QPlainTextEdit::textChanged, this, [this] {
            if (!m_carregando)
                m_salvo = false;
        });
    connect(edtPercDesconto, &QLineEdit::editingFinished, this, [this] { descontoPercentualSaiu(); });
    connect(edtDesconto, &QLineEdit::editingFinished, this, [this] { descontoValorSaiu(); });
    for (QLineEdit* e : {edtFrete, edtSeguro, edtOutros})
        connect(e, &QLineEdit::editingFinished, this, [this] { encargoSaiu(); });
    // While typed, the total runs without ST and relief.
    for (QLineEdit* e : {edtFrete, edtSeguro, edtOutros, edtDesconto})
        connect(e, &QLineEdit::textEdited, this, [this] {
            NotaFiscal n = m_nota;
            n.frete = numero(edtFrete->text());
            n.seguro = numero(edtSeguro->text());
            n.outros = numero(edtOutros->text());
            n.desconto = numero(edtDesconto->text());
            edtTotal->setText(brl(totalDigitado(n)));
        });

    // Items.
    teclaEm(Qt::Key_Return, edtCodigoBarras, [this] { codigoBarrasEnter(); });
    teclaEm(Qt::Key_Enter, edtCodigoBarras, [this] { codigoBarrasEnter(); });
    teclaEm(Qt::Key_Delete, gridItens, [this] { excluirItem(); });
    teclaEm(Qt::Key_Insert, gridItens, [this] { novoItem(); });
    tecla(
        Qt::Key_Delete, Qt::ControlModifier, [] {}, gridItens);
    connect(gridItens, &QTableWidget::cellChanged, this, [this](int l, int c) {
        if (!m_carregando)
            itemEditado(l, c);
    });
    connect(gridImpostos, &QTableWidget::cellChanged, this, [this](int l, int c) {
        if (m_carregando || l < 0 || l >= static_cast<int>(m_itens.size()))
            return;
        ItemNFe i = m_itens[static_cast<std::size_t>(l)];
        const QString t = gridImpostos->item(l, c)->text().trimmed();
        switch (c) {
        case iInfo:
            i.descricaoComplementar = t;
            break;
        case iCstIpi:
            i.cstIpi = t;
            break;
        case iEnqIpi:
            i.codEnqIpi = t;
            break;
        case iAliqIpi:
            i.aliqIpi = numero(t);
            break;
        case iCst:
            i.cst = t;
            break;
        case iAliqIcms:
            i.aliqIcms = numero(t);
            break;
        case iAliqPis:
            i.aliqPis = numero(t);
            break;
        case iAliqCof:
            i.aliqCofins = numero(t);
            break;
        default:
            return;
        }
        gravarItem(i);
    });
    connect(gridItens, &QTableWidget::cellDoubleClicked, this, [this](int l, int) {
        if (!contexto().partida().liberaProduto) {
            Mensagens::informacao(
                QStringLiteral("Usuário não tem permissão para alterar os dados cadastrais do produto!"));
            return;
        }
        if (l < 0 || l >= static_cast<int>(m_itens.size()) ||
            m_itens[static_cast<std::size_t>(l)].idProduto <= 0)
            return;
        tentar("Erro -1", [this, l] {
            TFrmCadProduto cadastro(contexto(), this);
            if (cadastro.editar(m_itens[static_cast<std::size_t>(l)].idProduto))
                ortaga::forms::executarModal(cadastro);
        });
    });

    // References.
    teclaEm(Qt::Key_Insert, gridReferencias, [this] {
        if (m_nota.situacao != situacao::Aberta)
            return;
        tentar("Erro -2", [this] {
            m_servico.novaReferencia(m_nota.codigo);
            mostrarReferencias();
        });
    });
    teclaEm(Qt::Key_Delete, gridReferencias, [this] {
        const int l = gridReferencias->currentRow();
        if (m_nota.situacao != situacao::Aberta || l < 0 || l >= m_referencias.size())
            return;
        tentar("Erro -3", [this, l] {
            m_servico.excluirReferencia(m_referencias[l].codigo);
            mostrarReferencias();
        });
    });
    connect(gridReferencias, &QTableWidget::cellChanged, this, [this](int l, int) {
        if (!m_carregando)
            referenciaEditada(l);
    });
    connect(pgDados, &QTabWidget::currentChanged, this, [this](int) {
        if (pgDados->currentWidget() == gridReferencias)
            mostrarReferencias();
        else if (pgDados->tabText(pgDados->currentIndex()) == QLatin1String("Pagamento"))
            mostrarParcelas();
    });
}

void TfrmCadNFe::carregar() {
    m_transportadoras = m_servico.transportadoras();
    {
        const QSignalBlocker b(cbTransportadora);
        cbTransportadora->clear();
        cbTransportadora->addItem(QString(), 0);
        for (const ortaga::pessoas::Transportadora& t : m_transportadoras)
            cbTransportadora->addItem(t.nome, t.codigo);
    }
    m_itens = m_servico.itens(m_nota.codigo);
    if (m_nota.nome.isEmpty() && m_nota.idCliente > 0)
        if (const auto d = m_servico.destinatario(m_nota.idCliente))
            m_nota.nome = d->razao;
    mostrarCabecalho();
    mostrarItens();
    mostrarReferencias();
    mostrarParcelas();
    pgDados->setCurrentIndex(0);
}

void TfrmCadNFe::mostrarCabecalho() {
    m_carregando = true;
    edtNumero->setText(QString::number(m_nota.numero));
    edtNome->setText(m_nota.nome);
    const auto d = m_servico.destinatario(m_nota.idCliente);
    edtUF->setText(d ? d->uf : QString());
    edtCNPJ->setText(d ? d->cnpj : QString());
    cbNatureza->setCurrentIndex(cbNatureza->findData(m_nota.cfop));
    edtCFOP->setText(m_nota.cfop > 0 ? QString::number(m_nota.cfop) : QString());
    edtEmissao->setDate(m_nota.dataEmissao.isValid() ? m_nota.dataEmissao : QDate::currentDate());
    edtSaida->setDate(m_nota.dataSaida.isValid() ? m_nota.dataSaida : QDate::currentDate());
    edtPedido->setText(m_nota.nPedido);
    chkConsumidorFinal->setChecked(m_nota.consumidorFinal == QLatin1String("S"));
    escolherCodigo(cbFinalidade, m_nota.finalidade);
    escolherCodigo(cbMovimento, m_nota.movimento);
    escolherCodigo(cbIndPag, QString::number(m_nota.indPag));
    escolherCodigo(cbTpPag, QString::number(m_nota.tpPag));
    edtDinheiro->setText(brl(m_nota.dinheiro));
    edtEspecie->setText(m_nota.especie);
    edtMarca->setText(m_nota.marca);
    edtQVol->setText(QString::number(m_nota.qvol));
    edtPesoL->setText(brl(m_nota.pesoL, 3));
    edtPesoB->setText(brl(m_nota.pesoB, 3));
    edtNumeracao->setText(m_nota.numeracao);
    memFisco->setPlainText(m_nota.obsFisco);
    memContribuinte->setPlainText(m_nota.obsContribuinte);
    escolherCodigo(cbFrete, m_nota.tipoFrete);
    cbTransportadora->setCurrentIndex(qMax(0, cbTransportadora->findData(m_nota.idTransportador)));
    edtPlaca->setText(m_nota.placa);
    edtUFPlaca->setText(m_nota.ufPlaca);
    edtRNTC->setText(m_nota.rntc);
    edtMotivoContingencia->setText(m_nota.motivoContingencia);
    escolherCodigo(cbIntegracao, QString::number(m_nota.tpIntegra));
    edtCNPJCartao->setText(m_nota.cnpjCartao);
    escolherCodigo(cbBandeira, QString::number(m_nota.tpBandeira));
    edtAutorizacao->setText(m_nota.numeroAutorizacao);
    m_carregando = false;
    mostrarTotais();
    aplicarEstado();
}

void TfrmCadNFe::mostrarTotais() {
    m_carregando = true;
    const NotaFiscal& n = m_nota;
    lblTotais->setText(
        QStringLiteral(
            "Subtotal: %1   Base ICMS: %2   ICMS: %3   Base ST: %4   ICMS ST: %5   IPI: %6   PIS: %7   "
            "COFINS: %8   ICMS Desonerado: %9")
            .arg(brl(n.subtotal), brl(n.baseIcms), brl(n.totalIcms), brl(n.baseIcmsSt), brl(n.valorIcmsSt),
                 brl(n.totalIpi), brl(n.totalPis), brl(n.totalCofins), brl(n.totalDesoneracao)));
    edtFrete->setText(brl(n.frete));
    edtSeguro->setText(brl(n.seguro));
    edtOutros->setText(brl(n.outros));
    edtPercDesconto->setText(brl(n.percDesconto));
    edtDesconto->setText(brl(n.desconto));
    edtTotal->setText(brl(n.total));
    m_carregando = false;
}

void TfrmCadNFe::mostrarItens() {
    m_carregando = true;
    const bool aberta = m_nota.situacao == situacao::Aberta;
    gridItens->setRowCount(static_cast<int>(m_itens.size()));
    gridImpostos->setRowCount(static_cast<int>(m_itens.size()));
    for (int l = 0; l < static_cast<int>(m_itens.size()); ++l) {
        const ItemNFe& i = m_itens[static_cast<std::size_t>(l)];
        const QStringList linha = {QString::number(i.item),
                                   i.idProduto > 0 ? QString::number(i.idProduto) : QString(),
                                   i.codBarra,
                                   i.descricao,
                                   i.cfop,
                                   i.cst,
                                   i.csosn,
                                   brl(i.qtd, 3),
                                   brl(i.preco, 3),
                                   i.unidade,
                                   brl(i.total, 3),
                                   i.nPedido > 0 ? QString::number(i.nPedido) : QString()};
        for (int c = 0; c < linha.size(); ++c) {
            const bool editavel = aberta && c != cItem && c != cBarras && c != cUnd;
            gridItens->setItem(l, c, celula(linha[c], editavel));
        }
        const QStringList impostos = {QString::number(i.idProduto),
                                      i.descricaoComplementar,
                                      brl(i.total),
                                      brl(i.seguro),
                                      brl(i.frete),
                                      brl(i.outros),
                                      brl(i.desconto),
                                      i.cstIpi,
                                      i.codEnqIpi,
                                      brl(i.aliqIpi),
                                      brl(i.valorIpi),
                                      i.cst,
                                      brl(i.baseIcms),
                                      brl(i.aliqIcms),
                                      brl(i.valorIcms),
                                      brl(i.aliqPis),
                                      brl(i.valorPis),
                                      brl(i.aliqCofins),
                                      brl(i.valorCofins),
                                      brl(i.baseIcmsSt),
                                      brl(i.mva),
                                      brl(i.valorIcmsSt),
                                      i.motDesIcms > 0 ? QString::number(i.motDesIcms) : QString(),
                                      brl(i.baseDesoneracao, 4),
                                      brl(i.aliqDesoneracao),
                                      brl(i.vicmsDeson)};
        for (int c = 0; c < impostos.size(); ++c) {
            const bool editavel = aberta && (c == iInfo || c == iCstIpi || c == iEnqIpi || c == iAliqIpi ||
                                             c == iCst || c == iAliqIcms || c == iAliqPis || c == iAliqCof);
            gridImpostos->setItem(l, c, celula(impostos[c], editavel));
        }
    }
    m_carregando = false;
}

void TfrmCadNFe::mostrarReferencias() {
    m_carregando = true;
    m_referencias = m_servico.referencias(m_nota.codigo);
    gridReferencias->setRowCount(m_referencias.size());
    for (int l = 0; l < m_referencias.size(); ++l)
        gridReferencias->setItem(l, 0,
                                 celula(m_referencias[l].referencia, m_nota.situacao == situacao::Aberta));
    m_carregando = false;
}

void TfrmCadNFe::aplicarEstado() {
    const QString& s = m_nota.situacao;
    const bool aberta = s == situacao::Aberta;
    // A duplicate answer ("4") is saved again with its items; its header stays as sent.
    const bool itensEditaveis = aberta || s == situacao::Duplicidade;
    btnSalvar->setEnabled(itensEditaveis);
    btnTransmitir->setEnabled(s == situacao::Contingencia || (aberta && m_salvo));
    btnVisualizar->setEnabled(btnTransmitir->isEnabled());
    btnImprimir->setEnabled(s == situacao::Transmitida || s == situacao::Contingencia);
    btnImportar->setEnabled(aberta);
    pnlCabecalho->setEnabled(aberta);
    pnlTotais->setEnabled(aberta);
    for (int t = 0; t < pgDados->count(); ++t)
        if (pgDados->widget(t) != gridItens->parentWidget() && pgDados->widget(t) != gridImpostos)
            pgDados->widget(t)->setEnabled(aberta);
    edtCodigoBarras->setEnabled(itensEditaveis);
    const auto edicao = itensEditaveis
                            ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                  QAbstractItemView::AnyKeyPressed
                            : QAbstractItemView::NoEditTriggers;
    gridItens->setEditTriggers(edicao);
    gridParcelas->setEditTriggers(edicao);
    btnGerar->setEnabled(aberta);
    edtParcelas->setEnabled(aberta);
    gridImpostos->setEditTriggers(edicao);
    // Cash of an NF-e made from a sale comes from the sale.
    edtDinheiro->setEnabled(aberta && m_nota.fkVenda <= 0);
}

void TfrmCadNFe::lerCabecalho() {
    NotaFiscal& n = m_nota;
    n.nome = edtNome->text().trimmed();
    n.dataEmissao = edtEmissao->date();
    n.dataSaida = edtSaida->date();
    n.nPedido = edtPedido->text().trimmed();
    n.consumidorFinal = chkConsumidorFinal->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    n.finalidade = cbFinalidade->currentData().toString();
    n.movimento = cbMovimento->currentData().toString();
    n.indPag = cbIndPag->currentData().toInt();
    n.tpPag = cbTpPag->currentData().toInt();
    n.dinheiro = numero(edtDinheiro->text());
    n.especie = edtEspecie->text().trimmed();
    n.marca = edtMarca->text().trimmed();
    n.qvol = edtQVol->text().trimmed().toInt();
    n.pesoL = numero(edtPesoL->text());
    n.pesoB = numero(edtPesoB->text());
    n.numeracao = edtNumeracao->text().trimmed();
    n.obsFisco = memFisco->toPlainText();
    n.obsContribuinte = memContribuinte->toPlainText();
    n.tipoFrete = cbFrete->currentData().toString();
    n.idTransportador = cbTransportadora->currentData().toInt();
    n.placa = edtPlaca->text().trimmed();
    n.ufPlaca = edtUFPlaca->text().trimmed();
    n.rntc = edtRNTC->text().trimmed();
    n.motivoContingencia = edtMotivoContingencia->text().trimmed();
    n.tpIntegra = cbIntegracao->currentData().toInt();
    n.cnpjCartao = edtCNPJCartao->text().trimmed();
    n.tpBandeira = cbBandeira->currentData().toInt();
    n.numeroAutorizacao = edtAutorizacao->text().trimmed();
    n.frete = numero(edtFrete->text());
    n.seguro = numero(edtSeguro->text());
    n.outros = numero(edtOutros->text());
    n.desconto = numero(edtDesconto->text());
    n.percDesconto = numero(edtPercDesconto->text());
}

void TfrmCadNFe::postarCabecalho() {
    if (m_nota.situacao != situacao::Aberta)
        return;
    lerCabecalho();
    tentar("Erro -4", [this] { m_servico.gravar(m_nota); });
}

void TfrmCadNFe::cabecalhoEditado() {
    if (m_carregando || m_nota.situacao != situacao::Aberta)
        return;
    m_salvo = false;
    postarCabecalho();
    aplicarEstado();
}

void TfrmCadNFe::pesquisarPessoas(const QString& texto) {
    tentar("Erro -5", [this, &texto] { m_pessoas = m_servico.pesquisarDestinatarios(texto.toUpper()); });
    lstPessoas->clear();
    for (const ortaga::pessoas::Destinatario& d : m_pessoas)
        lstPessoas->addItem(QStringLiteral("%1 - %2").arg(d.razao, d.cnpj));
    if (!m_pessoas.isEmpty())
        lstPessoas->setCurrentRow(0);
    lstPessoas->show();
}

void TfrmCadNFe::GetCliente() {
    if (m_pessoas.isEmpty() || lstPessoas->currentRow() < 0) {
        lstPessoas->hide();
        m_nota.idCliente = 0;
        m_nota.nome.clear();
        edtNome->clear();
        postarCabecalho();
        Mensagens::erro(QStringLiteral("Pessoa não foi encontrada!"));
        return;
    }
    escolherPessoa(lstPessoas->currentRow());
}

void TfrmCadNFe::escolherPessoa(int linha) {
    if (linha < 0 || linha >= m_pessoas.size())
        return;
    lstPessoas->hide();
    lerCabecalho();
    m_servico.escolherDestinatario(m_nota, m_pessoas[linha]);
    vPessoa = m_nota.nome.toUpper();
    m_salvo = false;
    tentar("Erro -6", [this] { m_servico.gravar(m_nota); });
    mostrarCabecalho();
}

void TfrmCadNFe::naturezaEscolhida() {
    if (m_carregando)
        return;
    m_nota.cfop = cbNatureza->currentData().toInt();
    edtCFOP->setText(QString::number(m_nota.cfop));
    cabecalhoEditado();
}

void TfrmCadNFe::cfopDigitado() {
    if (m_carregando || m_nota.situacao != situacao::Aberta)
        return;
    const int cfop = edtCFOP->text().trimmed().toInt();
    if (cfop == m_nota.cfop)
        return;
    const int indice = cbNatureza->findData(cfop);
    if (indice < 0) {
        Mensagens::informacao(QStringLiteral("CFOP não encontrado!"));
        edtCFOP->setText(m_nota.cfop > 0 ? QString::number(m_nota.cfop) : QString());
        return;
    }
    m_nota.cfop = cfop;
    cbNatureza->setCurrentIndex(indice);
    cabecalhoEditado();
    if (!m_itens.empty() && Mensagens::confirmacao(QStringLiteral("Deseja alterar o CFOP dos itens?")))
        tentar("Erro -7", [this, cfop] {
            m_servico.aplicarCfopNosItens(m_nota.codigo, cfop);
            m_itens = m_servico.itens(m_nota.codigo);
            mostrarItens();
        });
}

void TfrmCadNFe::novoItem() {
    if (m_nota.situacao != situacao::Aberta)
        return;
    lerCabecalho();
    tentar("Erro -8", [this] {
        m_servico.gravar(m_nota);
        ItemNFe i = m_servico.novoItem(m_nota);
        m_itens.push_back(i);
        mostrarItens();
        gridItens->setCurrentCell(static_cast<int>(m_itens.size()) - 1, cCodigo);
        gridItens->setFocus();
        m_salvo = false;
        aplicarEstado();
    });
}

void TfrmCadNFe::itemEditado(int linha, int coluna) {
    if (linha < 0 || linha >= static_cast<int>(m_itens.size()))
        return;
    ItemNFe i = m_itens[static_cast<std::size_t>(linha)];
    const QString t = gridItens->item(linha, coluna)->text().trimmed();
    switch (coluna) {
    case cCodigo: {
        i.idProduto = t.toInt();
        if (!tentar("Erro -9", [this, &i] { m_servico.preencherDoProduto(i, m_nota); }))
            return;
        break;
    }
    case cDescricao:
        i.descricao = t;
        break;
    case cCfop:
        i.cfop = t.left(4);
        break;
    case cCst:
        i.cst = t.left(3);
        break;
    case cCsosn:
        i.csosn = t.left(4);
        break;
    case cQtd:
    case cPreco:
        if (coluna == cQtd)
            i.qtd = numero(t).rounded(3);
        else
            i.preco = numero(t).rounded(3);
        i.total = ortaga::produto<Currency>(i.qtd, i.preco, ortaga::Rounding::HalfAwayFromZero).rounded(2);
        break;
    case cTotal:
        i.total = numero(t).rounded(3);
        break;
    case cPedido:
        i.nPedido = t.toInt();
        break;
    default:
        return;
    }
    gravarItem(i);
}

void TfrmCadNFe::gravarItem(ItemNFe& item) {
    lerCabecalho();
    const bool ok = tentar("Erro -10", [this, &item] { m_servico.gravarItem(m_nota, item); });
    m_salvo = false;
    // A refused item keeps its row for the next try; the stored ones are read back with their taxes.
    std::vector<ItemNFe> pendentes;
    for (const ItemNFe& i : m_itens)
        if (!ok && i.codigo == item.codigo)
            pendentes.push_back(item);
    m_itens = m_servico.itens(m_nota.codigo);
    for (const ItemNFe& p : pendentes) {
        bool gravado = false;
        for (const ItemNFe& i : m_itens)
            gravado = gravado || i.codigo == p.codigo;
        if (!gravado)
            m_itens.push_back(p);
    }
    if (const auto n = m_servico.ler(m_nota.codigo))
        m_nota = *n;
    mostrarItens();
    mostrarCabecalho();
}

void TfrmCadNFe::excluirItem() {
    const int l = gridItens->currentRow();
    if (m_nota.situacao != situacao::Aberta || l < 0 || l >= static_cast<int>(m_itens.size()))
        return;
    if (!Mensagens::confirmacao(QStringLiteral("Deseja excluir o item de produto?")))
        return;
    lerCabecalho();
    tentar("Erro -11",
           [this, l] { m_servico.excluirItem(m_nota, m_itens[static_cast<std::size_t>(l)].codigo); });
    m_salvo = false;
    m_itens = m_servico.itens(m_nota.codigo);
    mostrarItens();
    mostrarCabecalho();
}

void TfrmCadNFe::codigoBarrasEnter() {
    if (!pnlCabecalho->isEnabled())
        return;
    const QString texto = edtCodigoBarras->text().trimmed();
    if (texto.isEmpty()) {
        edtFrete->setFocus();
        return;
    }
    lerCabecalho();
    QString mensagem;
    bool ok = false;
    tentar("Erro -12", [&] { ok = m_servico.inserirPorCodigoBarras(m_nota, texto, &mensagem); });
    if (!ok && !mensagem.isEmpty())
        Mensagens::informacao(mensagem);
    m_salvo = false;
    m_itens = m_servico.itens(m_nota.codigo);
    if (const auto n = m_servico.ler(m_nota.codigo))
        m_nota = *n;
    mostrarItens();
    mostrarCabecalho();
    edtCodigoBarras->clear();
    edtCodigoBarras->setFocus();
}

void TfrmCadNFe::descontoPercentualSaiu() {
    if (m_carregando)
        return;
    lerCabecalho();
    m_nota.desconto = descontoDoPercentual(m_nota.percDesconto, m_nota.subtotal);
    m_nota.total = totalNota(m_nota);
    mostrarTotais();
    cabecalhoEditado();
}

void TfrmCadNFe::descontoValorSaiu() {
    if (m_carregando)
        return;
    lerCabecalho();
    m_nota.percDesconto = percentualDoDesconto(m_nota.desconto, m_nota.subtotal);
    m_nota.total = totalNota(m_nota);
    mostrarTotais();
    cabecalhoEditado();
}

void TfrmCadNFe::encargoSaiu() {
    if (m_carregando)
        return;
    lerCabecalho();
    m_nota.total = totalNota(m_nota);
    mostrarTotais();
    cabecalhoEditado();
}

void TfrmCadNFe::referenciaEditada(int linha) {
    if (linha < 0 || linha >= m_referencias.size())
        return;
    m_referencias[linha].referencia = gridReferencias->item(linha, 0)->text().trimmed();
    tentar("Erro -13", [this, linha] { m_servico.gravarReferencia(m_referencias[linha]); });
}

void TfrmCadNFe::btnSalvarClick() {
    if (!btnSalvar->isEnabled())
        return;
    pgDados->setCurrentIndex(0);
    if (edtPedido->isEnabled())
        edtPedido->setFocus();
    lerCabecalho();
    QString mensagem;
    const bool ok = tentar("Erro -14", [this, &mensagem] { mensagem = m_servico.salvar(m_nota); });
    if (!ok)
        return;
    if (!mensagem.isEmpty()) {
        Mensagens::informacao(mensagem);
        if (mensagem == QLatin1String("Informe o nome!"))
            edtNome->setFocus();
        return;
    }
    m_itens = m_servico.itens(m_nota.codigo);
    if (const auto n = m_servico.ler(m_nota.codigo))
        m_nota = *n;
    mostrarItens();
    mostrarCabecalho();
    m_salvo = true;
    aplicarEstado();
    btnSalvar->setEnabled(false);
}

void TfrmCadNFe::btnPessoasClick() {
    btnPessoas->setEnabled(false);
    tentar("Erro -15", [this] { TfrmCadPessoa::incluir(contexto(), {}, this); });
    btnPessoas->setEnabled(true);
}

void TfrmCadNFe::btnProdutosClick() {
    tentar("Erro -16", [this] { TFrmCadProduto::incluir(contexto(), {}, this); });
}

void TfrmCadNFe::btnTransportadoraClick() {
    btnTransportadora->setEnabled(false);
    tentar("Erro -17", [this] { TfrmCadTransp::incluir(contexto(), this); });
    btnTransportadora->setEnabled(true);
    lerCabecalho();
    carregar();
}

void TfrmCadNFe::mostrarParcelas() {
    m_carregando = true;
    m_parcelas = m_servico.parcelas(m_nota.codigo);
    Currency total;
    gridParcelas->setRowCount(m_parcelas.size());
    for (int l = 0; l < m_parcelas.size(); ++l) {
        const ortaga::financeiro::ParcelaNFe& p = m_parcelas[l];
        total += p.valor;
        gridParcelas->setItem(l, 0, celula(p.doc, false));
        gridParcelas->setItem(l, 1, celula(p.vencimento.toString(QStringLiteral("dd/MM/yyyy")), true));
        gridParcelas->setItem(l, 2, celula(brl(p.valor), true));
    }
    lblTotalParcelas->setText(QStringLiteral("Total Parcelas: %1").arg(brl(total)));
    m_carregando = false;
}

void TfrmCadNFe::parcelaEditada(int linha) {
    if (linha < 0 || linha >= m_parcelas.size() || m_nota.situacao != situacao::Aberta)
        return;
    const QDate vencimento =
        QDate::fromString(gridParcelas->item(linha, 1)->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!vencimento.isValid()) {
        Mensagens::informacao(QStringLiteral("Data de vencimento inválida!"));
        mostrarParcelas();
        return;
    }
    const Currency valor = numero(gridParcelas->item(linha, 2)->text());
    tentar("Erro -18", [&] { m_servico.alterarParcela(m_parcelas[linha].codigo, vencimento, valor); });
    mostrarParcelas();
}

void TfrmCadNFe::btnGerarClick() {
    if (!btnGerar->isEnabled())
        return;
    lerCabecalho();
    if (const QString recusa = m_servico.recusaParcelas(m_nota); !recusa.isEmpty()) {
        Mensagens::erro(recusa);
        return;
    }
    if (!Mensagens::confirmacao(QStringLiteral("Deseja gerar as parcelas?")))
        return;
    btnGerar->setEnabled(false);
    QString mensagem;
    tentar("Erro -19", [&] {
        mensagem = m_servico.gerarParcelas(m_nota, edtParcelas->text().toInt(), QDate::currentDate());
    });
    if (!mensagem.isEmpty())
        Mensagens::informacao(mensagem);
    btnGerar->setEnabled(true);
    m_salvo = false;
    mostrarParcelas();
    mostrarCabecalho();
}

void TfrmCadNFe::btnBoletoClick() {
    QList<int> titulos;
    tentar("Erro -20", [&] {
        titulos =
            ortaga::financeiro::Cobranca(contexto().conexao(), sessao().empresa).titulosDaNFe(m_nota.codigo);
    });
    if (titulos.isEmpty()) {
        Mensagens::informacao(QStringLiteral("Não existem contas a serem baixadas"));
        return;
    }
    btnBoleto->setEnabled(false);
    TdtmCBR(contexto(), this).ImprimirBoletos(titulos, TdtmCBR::NFe);
    btnBoleto->setEnabled(true);
    mostrarParcelas();
}

TfrmCadNFe::FabricaDmNFe& TfrmCadNFe::fabricaDmNFe() {
    static FabricaDmNFe f = [](ortaga::Contexto& c) {
        auto dm = std::make_unique<ortaga::pos_fiscal::TdmNFe>(c.conexao(), c.sessao().empresa);
        dm->SetTerminal(c.terminal());
        return dm;
    };
    return f;
}

std::function<void(ortaga::fiscal::nfe::TOrtaNFe&)>& TfrmCadNFe::configurarComponente() {
    static std::function<void(ortaga::fiscal::nfe::TOrtaNFe&)> f;
    return f;
}

std::function<void(ortaga::fiscal::nfe::TOrtaNFe&, QWidget*)>& TfrmCadNFe::exibirDanfe() {
    static std::function<void(ortaga::fiscal::nfe::TOrtaNFe&, QWidget*)> f =
        [](ortaga::fiscal::nfe::TOrtaNFe& nfe, QWidget* pai) {
            ortaga::fiscal::danfe::TOrtaNFeDANFeRL danfe;
            for (int i = 0; i < nfe.NotasFiscais().Count(); ++i) {
                ortaga::report::ReportPreviewDialog previa(danfe.Preparar(nfe.NotasFiscais()[i].NFe(), false),
                                                           pai);
                previa.setWindowTitle(QStringLiteral("DANFe"));
                previa.exec();
            }
        };
    return f;
}

ortaga::nfe::InstalacaoNFe TfrmCadNFe::instalacao() const {
    ortaga::nfe::InstalacaoNFe i;
    i.versao = QCoreApplication::applicationVersion().isEmpty() ? QStringLiteral("1.0")
                                                                : QCoreApplication::applicationVersion();
    return i;
}

std::unique_ptr<ortaga::pos_fiscal::TdmNFe> TfrmCadNFe::modulo() {
    auto dm = fabricaDmNFe()(contexto());
    dm->AoMudarStatus = esperaDaJanela(this);
    return dm;
}

void TfrmCadNFe::prepararModulo(ortaga::pos_fiscal::TdmNFe& dm, int erroConfig, int erroImpressora) {
    try {
        if (configurarComponente())
            configurarComponente()(dm.OrtaNFe());
        else
            dm.ConfiguraNFe(QStringLiteral("NFe"));
    } catch (const std::exception& e) {
        const QString m = ortaga::mensagemDe(e);
        GravaLog(QStringLiteral("Erro -%1: ").arg(erroConfig) + m);
        Mensagens::erro(QStringLiteral("Erro: ") + m + QStringLiteral("\r\n") + Suporte);
    }
    try {
        dm.ImpressoraA4NFe(QStringLiteral("NFe"));
    } catch (const std::exception& e) {
        const QString m = ortaga::mensagemDe(e);
        GravaLog(QStringLiteral("Erro -%1: ").arg(erroImpressora) + m);
        if (m.contains(QStringLiteral("Porta não definida")))
            Mensagens::atencao(QStringLiteral(
                "Erro: Verifique se a impressora foi configurada corretamente ou está desligada"));
        else
            Mensagens::erro(QStringLiteral("Erro: ") + m + QStringLiteral("\r\n") + Suporte);
    }
}

void TfrmCadNFe::btnTransmitirClick() {
    if (!btnTransmitir->isVisible() || !btnTransmitir->isEnabled())
        return;
    btnTransmitir->setEnabled(false);
    btnVisualizar->setEnabled(false);
    pgDados->setCurrentIndex(0);
    auto dm = modulo();
    ortaga::nfe::TransmissaoNFe t(contexto().conexao(), sessao(), *dm, instalacao());
    if (configurarComponente())
        t.configurarComponente = configurarComponente();
    ortaga::nfe::DialogoEnvio d;
    d.perguntar = [](const QString& q) { return Mensagens::confirmacao(q); };
    d.informar = [](const QString& m) { Mensagens::informacao(m); };
    d.avisar = [](const QString& m) { Mensagens::atencao(m); };
    d.erro = [](const QString& m) { Mensagens::erro(m); };
    d.visualizar = [this](ortaga::fiscal::nfe::TOrtaNFe& nfe) { exibirDanfe()(nfe, this); };
    const ortaga::nfe::DesfechoNFe r = t.Transmitir(m_nota.codigo, d);
    if (const auto n = m_servico.ler(m_nota.codigo))
        m_nota = *n;
    carregar();
    aplicarEstado();
    using ortaga::nfe::DesfechoNFe;
    if (r == DesfechoNFe::Cancelada || r == DesfechoNFe::Denegada || r == DesfechoNFe::Duplicidade ||
        r == DesfechoNFe::Inutilizada)
        TfrmDefault::reject();
}

void TfrmCadNFe::btnPreviewClick() {
    if (!btnVisualizar->isVisible() || !btnVisualizar->isEnabled())
        return;
    m_itens = m_servico.itens(m_nota.codigo);
    auto dm = modulo();
    prepararModulo(*dm, 313, 314);
    pgDados->setCurrentIndex(0);
    ortaga::nfe::DocumentoNFe documento(contexto().conexao(), sessao(), instalacao());
    try {
        documento.GerarNFe(dm->OrtaNFe(), m_nota.codigo);
    } catch (const std::exception& e) {
        GravaLog(QStringLiteral("Erro -253: ") + ortaga::mensagemDe(e));
        Mensagens::erro(ortaga::mensagemDe(e));
        return;
    }
    for (const QString& a : documento.avisos)
        Mensagens::atencao(a);
    try {
        exibirDanfe()(dm->OrtaNFe(), this);
    } catch (const std::exception& e) {
        GravaLog(QStringLiteral("Erro -253: ") + ortaga::mensagemDe(e));
        Mensagens::erro(QStringLiteral("Erro ao visualizar o DANFe!\r\n") + ortaga::mensagemDe(e) +
                        QStringLiteral("\r\n") + Suporte);
    }
    if (const auto n = m_servico.ler(m_nota.codigo))
        m_nota.chave = n->chave;
    btnTransmitir->setEnabled(true);
}

void TfrmCadNFe::btnImprimirClick() {
    if (!btnImprimir->isVisible() || !btnImprimir->isEnabled())
        return;
    const auto n = m_servico.ler(m_nota.codigo);
    if (!n || (n->situacao != situacao::Transmitida && n->situacao != situacao::Contingencia))
        return;
    btnImprimir->setEnabled(false);
    auto dm = modulo();
    prepararModulo(*dm, 317, 230);
    try {
        dm->DANFeA4NFe().MostraPreview = false;
        dm->ImprimirNFe(m_servico.xmlDanfe(m_nota.codigo), n->situacao, QStringLiteral("NFe"));
    } catch (const std::exception& e) {
        const QString m = ortaga::mensagemDe(e);
        GravaLog(QStringLiteral("Erro -230: ") + m);
        if (m.contains(QStringLiteral("Porta não definida")))
            Mensagens::atencao(QStringLiteral(
                "Erro: Verifique se a impressora foi configurada corretamente ou está desligada"));
        else
            Mensagens::erro(QStringLiteral("Erro ao imprimir o DANFe!\r\n") + m + QStringLiteral("\r\n") +
                            Suporte);
    }
    btnImprimir->setEnabled(true);
}

bool TfrmCadNFe::tentar(const char* onde, const std::function<void()>& acao) {
    try {
        acao();
        return true;
    } catch (const Erro& e) {
        GravaLog(QLatin1String(onde) + QStringLiteral(": ") + e.mensagem());
        Mensagens::erro(e.mensagem());
    } catch (const std::exception& e) {
        GravaLog(QLatin1String(onde) + QStringLiteral(": ") + QString::fromUtf8(e.what()));
        Mensagens::erro(QString::fromUtf8(e.what()) + QStringLiteral("\r\n") + Suporte);
    }
    return false;
}

void TfrmCadNFe::reject() {
    const bool sair = Mensagens::confirmacao(QStringLiteral("Tem certeza de que deseja sair da tela?"));
    // Whatever the answer, what was typed in the header is kept once the NF-e has items.
    if (!m_itens.empty())
        postarCabecalho();
    if (sair)
        TfrmDefault::reject();
}
