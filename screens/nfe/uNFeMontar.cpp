// The widgets of "Emissão NFe", built in steps: header, the pages of the tab set, totals, commands, and the
// signals that store each change.
#include "uNFe.h"

#include "Mensagens.h"
#include "Modal.h"
#include "uCadProduto.h"
#include "uImportarNFe.h"
#include "uNFeInterno.h"

#include <QCheckBox>
#include <QComboBox>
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
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using ortaga::Mensagens;
using namespace ortaga::nfe;
using namespace ortaga::telanfe;

// The order of the steps matters. montarAbasItens creates pgDados, and the payment, delivery and
// complement steps add their pages to it. montarComandos places the header, the tab set and the
// totals in the window layout, so all three must exist by then. The two ligar steps come last
// because they connect fields from nearly every page: ligarCabecalho alone reaches the payment,
// volume, carrier, contingency and card boxes.
void TfrmCadNFe::montar() {
    setWindowTitle(m_empresa.formaEmissao != 0 ? QStringLiteral("Emissão NFe - EM CONTINGÊNCIA")
                                               : QStringLiteral("Emissão NFe"));
    resize(1280, 690);

    montarCabecalho();
    montarAbasItens();
    montarAbaPagamento();
    montarAbasEntrega();
    montarAbasComplementos();
    montarTotais();
    montarComandos();
    ligarCabecalho();
    ligarItens();
}

void TfrmCadNFe::montarCabecalho() {
    // Header.
    pnlCabecalho = new QWidget(this);
    pnlCabecalho->setObjectName(QStringLiteral("pnlCabecalho"));
    edtNumero = caixa(pnlCabecalho, "edtNumero");
    // Read-only stops typing, and NoFocus also takes the number out of the Tab sequence, so
    // keyboard entry in the header passes over it.
    edtNumero->setReadOnly(true);
    edtNumero->setFocusPolicy(Qt::NoFocus);
    edtNome = caixa(pnlCabecalho, "edtNome", 100);
    lstPessoas = new QListWidget(pnlCabecalho);
    lstPessoas->setObjectName(QStringLiteral("lstPessoas"));
    lstPessoas->setMaximumHeight(90);
    // The list's visibility doubles as state. ligarCabecalho reads a visible list as a search
    // still waiting for a choice, so Enter in the name box picks a person instead of moving on.
    // Showing the list for another purpose would change what Enter does.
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
    // preencherCombo shows each option's text and keeps its code as item data. Code that reads or
    // selects a value should go through the data, as escolherCodigo does, because positions shift
    // when the option list changes.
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
    // The list has grid row 2 to itself. A hidden widget takes no room in a layout, so the rows
    // below move up until a search shows it.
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
    // The description is what the user sees, and the CFOP code travels as item data, the same
    // arrangement preencherCombo gives the other combos.
    for (const ortaga::catalogo::CfopAtivo& c : m_servico.cfops())
        cbNatureza->addItem(c.descricao, c.codigo);
    // With the CFOP taken from the products, the nature list takes the code box's room.
    edtCFOP->setVisible(m_empresa.puxaCfopProduto != QLatin1String("S"));
}

void TfrmCadNFe::montarAbasItens() {
    // Tabs.
    pgDados = new QTabWidget(this);
    pgDados->setObjectName(QStringLiteral("pgDados"));

    auto* tabItens = new QWidget;
    // The 12 columns, the header texts below and the ColunaItem enum describe the same order, from
    // cItem at 0 to cPedido at 11. A new column has to be added to all three, or edits land in the
    // wrong field.
    gridItens = new QTableWidget(0, 12, tabItens);
    gridItens->setObjectName(QStringLiteral("gridItens"));
    gridItens->setHorizontalHeaderLabels(
        {QStringLiteral("Item"), QStringLiteral("Código"), QStringLiteral("Cód. Barras"),
         QStringLiteral("Descrição"), QStringLiteral("CFOP"), QStringLiteral("CST"), QStringLiteral("CSOSN"),
         QStringLiteral("Qtd."), QStringLiteral("Preço"), QStringLiteral("Und."), QStringLiteral("Total"),
         QStringLiteral("Pedido")});
    // The description takes whatever width the other columns leave, so the grid fills the window
    // at different sizes.
    gridItens->horizontalHeader()->setSectionResizeMode(cDescricao, QHeaderView::Stretch);
    gridItens->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Ten pages end up in this tab set. With scroll buttons the tab bar can be narrower than all
    // its captions together, so it does not force a wider window.
    pgDados->setUsesScrollButtons(true);
    // The situation column the company's regime uses.
    const bool simples = m_empresa.crt == 1 || m_empresa.crt == 4;
    // Exactly one of the two situation columns shows: CRT 1 or 4 gives CSOSN, and other values
    // give CST. The unused column is hidden, not removed, so the ColunaItem positions after it
    // stay valid.
    gridItens->setColumnHidden(cCst, simples);
    gridItens->setColumnHidden(cCsosn, !simples);
    edtCodigoBarras = caixa(tabItens, "edtCodigoBarras", 40);
    edtCodigoBarras->setAlignment(Qt::AlignCenter);
    auto* vi = new QVBoxLayout(tabItens);
    vi->addWidget(gridItens);
    vi->addWidget(new QLabel(QStringLiteral("F11 | Passe o código de barras para adicionar item")));
    vi->addWidget(edtCodigoBarras);
    pgDados->addTab(tabItens, QStringLiteral("Itens"));

    // The header positions must agree with ColunaImposto, whose values are written out because the
    // columns that can be typed are not adjacent. Counting from 0, "CST IPI" is 7, "CST" is 11 and
    // "Aliq.COF" is 17. Inserting a header in the middle shifts the ones after it and would send a
    // typed rate to another field.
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
}

void TfrmCadNFe::montarAbaPagamento() {
    // The payment page is itself a tab set, with one page for instalments and one for cash. It is
    // created without a parent because pgDados takes ownership when it is added at the end of this
    // method.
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
    // The pattern accepts digits and also an empty box, because * allows zero of them. Together
    // with the length of 3, the text ranges from nothing to 999, so whoever reads it must cope
    // with an empty value and with 0.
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
    // Connected after both inner pages are in place. Adding the first page to an empty tab set
    // already emits currentChanged, and an earlier connection would call mostrarParcelas while the
    // screen is still being built.
    connect(tabPagamento, &QTabWidget::currentChanged, this, [this] { mostrarParcelas(); });
    connect(btnGerar, &QPushButton::clicked, this, [this] { btnGerarClick(); });
    // cellChanged fires for cells filled by code as well as for typed ones. The m_carregando test
    // keeps a refill of the grid from being taken as an edit. The column is dropped, so
    // parcelaEditada knows just the row that changed.
    connect(gridParcelas, &QTableWidget::cellChanged, this, [this](int l, int) {
        if (!m_carregando)
            parcelaEditada(l);
    });
}

void TfrmCadNFe::montarAbasEntrega() {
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
    // Without this, Tab would insert a tab character into the note's text instead of moving to the
    // next field. The taxpayer box below gets the same setting.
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
    // The carrier list stays empty here, unlike the freight combo above it. Whatever fills it must
    // keep one entry ahead of the carriers, because the handler in ligarCabecalho subtracts 1 from
    // the position.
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
}

void TfrmCadNFe::montarAbasComplementos() {
    // The grid is the page itself, with no container around it. ligarItens compares the current
    // page with gridReferencias to know when to show the references, so wrapping the grid in
    // another widget would make that comparison fail.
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
}

void TfrmCadNFe::montarTotais() {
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
    // The total is an output: ligarCabecalho rewrites it while the charges or the discount value
    // are being typed.
    edtTotal->setReadOnly(true);
    auto* tt = new QGridLayout(pnlTotais);
    tt->setContentsMargins(0, 0, 0, 0);
    // The summary label spans 6 columns, one for each caption and box pair in the array below. A
    // seventh pair would call for a wider span.
    tt->addWidget(lblTotais, 0, 0, 1, 6);
    const std::pair<const char*, QLineEdit*> caixas[] = {
        {"Frete", edtFrete},          {"Seguro", edtSeguro},
        {"Outros", edtOutros},        {"Desconto %", edtPercDesconto},
        {"Desconto R$", edtDesconto}, {"Total", edtTotal}};
    int coluna = 0;
    for (const auto& [rotulo, edit] : caixas) {
        // The caption goes in row 1 and its box in row 2 of the same column. The counter advances
        // in the second call, after both have used it; moving the increment to the first would put
        // each box one column to the right of its caption.
        tt->addWidget(new QLabel(QString::fromUtf8(rotulo)), 1, coluna);
        tt->addWidget(edit, 2, coluna++);
    }
}

void TfrmCadNFe::montarComandos() {
    // Commands.
    const auto botao = [this](const char* texto, const char* nome) {
        auto* b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(QLatin1String(nome));
        // Push buttons in a dialog are auto-default unless told otherwise, so Enter in a field
        // could press one of them. This screen gives Enter its own meaning in the name and barcode
        // boxes, so no command may react to it.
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
        // Five buttons fit in a row. Position 4, btnImportar, gives row 0 and column 4; position
        // 5, btnBoleto, gives row 1 and column 0; btnSair, at position 9, closes the second row.
        bl->addWidget(b, posicao / 5, posicao % 5);
        ++posicao;
    }

    auto* v = new QVBoxLayout(this);
    v->addWidget(pnlCabecalho);
    // The stretch of 1 gives extra height to the tab set, while the header and the totals keep
    // their natural size.
    v->addWidget(pgDados, 1);
    v->addWidget(pnlTotais);
    v->addLayout(bl);

    // Long texts (CFOP descriptions, card integration) must not widen the window past the screen.
    for (QComboBox* c : findChildren<QComboBox*>()) {
        // findChildren searches the whole tree below the window, so it also reaches the combos
        // inside the tab pages, which pgDados owns by now. A combo created after this loop would
        // keep its default sizing and could widen the window.
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(12);
    }

    // The same permission guards the double click on an item in ligarItens, which opens the
    // product form too. A change to the rule belongs in both places.
    btnProdutos->setVisible(m_partida.liberaProduto);

    connect(btnSair, &QPushButton::clicked, this, [this] { reject(); });
    connect(btnSalvar, &QPushButton::clicked, this, [this] { btnSalvarClick(); });
    connect(btnVisualizar, &QPushButton::clicked, this, [this] { btnPreviewClick(); });
    connect(btnTransmitir, &QPushButton::clicked, this, [this] { btnTransmitirClick(); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(btnImportar, &QPushButton::clicked, this, [this] {
        // The widgets are reloaded from the note when abrir returns true. On false nothing is
        // reloaded and the screen keeps what it shows.
        if (TfrmImportarNFe::abrir(contexto(), m_nota, this))
            carregar();
    });
    connect(btnBoleto, &QPushButton::clicked, this, [this] { btnBoletoClick(); });
    connect(btnProdutos, &QPushButton::clicked, this, [this] { btnProdutosClick(); });
    connect(btnPessoas, &QPushButton::clicked, this, [this] { btnPessoasClick(); });
    connect(btnTransportadora, &QPushButton::clicked, this, [this] { btnTransportadoraClick(); });
    // Each key here is also written in the button's caption, such as "F2 | Salvar". The two are
    // separate texts, so changing a shortcut means changing both.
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
        // Page 0 is the item page, because montarAbasItens adds it first. It is brought forward
        // before the focus moves, since the barcode box sits on it. A page inserted ahead of it
        // would send F11 to the wrong one.
        pgDados->setCurrentIndex(0);
        edtCodigoBarras->setFocus();
    });
}

void TfrmCadNFe::ligarCabecalho() {
    // Recipient search.
    connect(edtNome, &QLineEdit::textEdited, this, [this](const QString& t) {
        // textEdited reports typing and not setText, so a name written by code starts no search.
        // The typed text is put in upper case before the comparison: with vPessoa at "ANA", typing
        // "ana" searches nothing, while "anab" does.
        if (t.toUpper() != vPessoa)
            pesquisarPessoas(t);
    });
    // The arrows move the selection while the focus stays in the name box, so the user can go on
    // typing. With three rows and none selected, currentRow is -1 and Down goes to 0, 1, 2 and
    // then stays at 2.
    teclaEm(Qt::Key_Down, edtNome, [this] {
        if (lstPessoas->count() > 0)
            lstPessoas->setCurrentRow(qMin(lstPessoas->currentRow() + 1, lstPessoas->count() - 1));
    });
    teclaEm(Qt::Key_Up, edtNome, [this] {
        // The lower bound of 0 covers both the first row and no selection: from -1 the subtraction
        // gives -2, which becomes 0.
        if (lstPessoas->count() > 0)
            lstPessoas->setCurrentRow(qMax(lstPessoas->currentRow() - 1, 0));
    });
    const auto enterNome = [this] {
        if (lstPessoas->isVisible())
            GetCliente();
        else
            focusNextChild();
    };
    // Qt tells the main Enter key (Key_Return) from the one on the numeric keypad (Key_Enter), so
    // both are bound to the same action.
    teclaEm(Qt::Key_Return, edtNome, enterNome);
    teclaEm(Qt::Key_Enter, edtNome, enterNome);
    connect(lstPessoas, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* i) { escolherPessoa(lstPessoas->row(i)); });
    connect(edtNome, &QLineEdit::editingFinished, this, [this] {
        // This signal comes on Enter and when the box loses focus. If the focus went to the list,
        // the user is still choosing there with the mouse, and calling GetCliente now would settle
        // the choice before the double click.
        if (lstPessoas->isVisible() && !lstPessoas->hasFocus())
            GetCliente();
    });

    // Header fields: each change is stored at once.
    connect(cbNatureza, &QComboBox::activated, this, [this] { naturezaEscolhida(); });
    connect(edtCFOP, &QLineEdit::editingFinished, this, [this] { cfopDigitado(); });
    // activated is emitted when the user picks an entry, not when code calls setCurrentIndex.
    // Loading a note into these combos therefore does not store it again; currentIndexChanged
    // would.
    for (QComboBox* c : {cbFinalidade, cbMovimento, cbIndPag, cbTpPag, cbFrete, cbIntegracao, cbBandeira})
        connect(c, &QComboBox::activated, this, [this] { cabecalhoEditado(); });
    connect(cbTransportadora, &QComboBox::activated, this, [this] {
        // The carrier's vehicle comes with it.
        const int i = cbTransportadora->currentIndex() - 1;
        // The first entry stands for no listed carrier, so position 1 maps to
        // m_transportadoras[0]. Position 0 gives -1, which fails the test and leaves the plate,
        // state and RNTC as they were.
        if (i >= 0 && i < m_transportadoras.size()) {
            edtPlaca->setText(m_transportadoras[i].placa);
            edtUFPlaca->setText(m_transportadoras[i].ufPlaca);
            edtRNTC->setText(m_transportadoras[i].rntc);
        }
        // This runs after the vehicle fields are filled, so that one call covers the carrier and
        // its vehicle together. setText does not emit editingFinished, so the three boxes would
        // not trigger it by themselves.
        cabecalhoEditado();
    });
    // editingFinished waits until the date is complete and the box is left. dateChanged would call
    // cabecalhoEditado for each section changed along the way.
    for (QDateEdit* d : {edtEmissao, edtSaida})
        connect(d, &QDateEdit::editingFinished, this, [this] { cabecalhoEditado(); });
    connect(chkConsumidorFinal, &QCheckBox::clicked, this, [this] { cabecalhoEditado(); });
    for (QLineEdit* e :
         {edtPedido, edtDinheiro, edtEspecie, edtMarca, edtQVol, edtPesoL, edtPesoB, edtNumeracao, edtPlaca,
          edtUFPlaca, edtRNTC, edtMotivoContingencia, edtCNPJCartao, edtAutorizacao})
        connect(e, &QLineEdit::editingFinished, this, [this] { cabecalhoEditado(); });
    for (QPlainTextEdit* m : {memFisco, memContribuinte})
        connect(m, &QPlainTextEdit::textChanged, this, [this] {
            // Unlike the fields above, the two notes are not stored on each change; typing just
            // marks the form as unsaved. textChanged also fires when code sets the text, so the
            // flag is left alone during a load.
            if (!m_carregando)
                m_salvo = false;
        });
    // The percentage is left out of the live total below, so typing it does not move edtTotal; its
    // effect waits for this handler, when the box is left.
    connect(edtPercDesconto, &QLineEdit::editingFinished, this, [this] { descontoPercentualSaiu(); });
    connect(edtDesconto, &QLineEdit::editingFinished, this, [this] { descontoValorSaiu(); });
    for (QLineEdit* e : {edtFrete, edtSeguro, edtOutros})
        connect(e, &QLineEdit::editingFinished, this, [this] { encargoSaiu(); });
    // While typed, the total runs without ST and relief.
    for (QLineEdit* e : {edtFrete, edtSeguro, edtOutros, edtDesconto})
        connect(e, &QLineEdit::textEdited, this, [this] {
            // The calculation works on a copy, so half-typed amounts do not reach m_nota. They go
            // through encargoSaiu or descontoValorSaiu when the box is left. numero turns empty or
            // unreadable text into zero, so clearing the freight box simply takes the freight out
            // of the total shown.
            NotaFiscal n = m_nota;
            n.frete = numero(edtFrete->text());
            n.seguro = numero(edtSeguro->text());
            n.outros = numero(edtOutros->text());
            n.desconto = numero(edtDesconto->text());
            edtTotal->setText(brl(totalDigitado(n)));
        });
}

void TfrmCadNFe::ligarItens() {
    // Items.
    teclaEm(Qt::Key_Return, edtCodigoBarras, [this] { codigoBarrasEnter(); });
    teclaEm(Qt::Key_Enter, edtCodigoBarras, [this] { codigoBarrasEnter(); });
    teclaEm(Qt::Key_Delete, gridItens, [this] { excluirItem(); });
    teclaEm(Qt::Key_Insert, gridItens, [this] { novoItem(); });
    // Ctrl+Delete in the item grid is bound to an empty action, so that the combination does not
    // act as the plain Delete above, which removes the item.
    tecla(
        Qt::Key_Delete, Qt::ControlModifier, [] {}, gridItens);
    connect(gridItens, &QTableWidget::cellChanged, this, [this](int l, int c) {
        if (!m_carregando)
            itemEditado(l, c);
    });
    connect(gridImpostos, &QTableWidget::cellChanged, this, [this](int l, int c) {
        // A row of the tax grid is used directly as an index into m_itens, so both must keep the
        // same order. The range test covers a signal for a row that has no item behind it.
        if (m_carregando || l < 0 || l >= static_cast<int>(m_itens.size()))
            return;
        // The edit is made on a copy and handed to gravarItem, so this handler itself leaves the
        // entry in m_itens unchanged.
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
            // A rate goes through numero, so a blank or unreadable cell is stored as zero and
            // raises no error. The text columns are stored as typed, without the outer spaces.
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
            // A change in a computed column ends here without saving: column 10, the IPI value,
            // has no case above, so gravarItem is not reached.
            return;
        }
        gravarItem(i);
    });
    connect(gridItens, &QTableWidget::cellDoubleClicked, this, [this](int l, int) {
        // The permission is tested before the row, so a user without it gets the message on any
        // line. After that, lines with no registered product, whose idProduto is 0 or less, are
        // ignored in silence.
        if (!m_partida.liberaProduto) {
            Mensagens::informacao(
                QStringLiteral("Usuário não tem permissão para alterar os dados cadastrais do produto!"));
            return;
        }
        if (l < 0 || l >= static_cast<int>(m_itens.size()) ||
            m_itens[static_cast<std::size_t>(l)].idProduto <= 0)
            return;
        tentar("Erro -1", [this, l] {
            TFrmCadProduto cadastro(contexto(), this);
            // The product form runs when editar returns true for this product. It is a local
            // object, so it is destroyed as soon as the modal call returns.
            if (cadastro.editar(m_itens[static_cast<std::size_t>(l)].idProduto))
                ortaga::forms::executarModal(cadastro);
        });
    });

    // References.
    teclaEm(Qt::Key_Insert, gridReferencias, [this] {
        // References can be added or removed while the note is open; in any other situation the
        // key does nothing. Delete below applies the same test.
        if (m_nota.situacao != situacao::Aberta)
            return;
        tentar("Erro -2", [this] {
            m_servico.novaReferencia(m_nota.codigo);
            mostrarReferencias();
        });
    });
    teclaEm(Qt::Key_Delete, gridReferencias, [this] {
        const int l = gridReferencias->currentRow();
        // currentRow is -1 when no cell is current, which the l < 0 test catches. The row is then
        // used as an index into m_referencias, so grid and list must match.
        if (m_nota.situacao != situacao::Aberta || l < 0 || l >= m_referencias.size())
            return;
        tentar("Erro -3", [this, l] {
            // The removal goes by the reference's own code, not by its row. mostrarReferencias
            // follows so that the rows and m_referencias agree again before the next key.
            m_servico.excluirReferencia(m_referencias[l].codigo);
            mostrarReferencias();
        });
    });
    connect(gridReferencias, &QTableWidget::cellChanged, this, [this](int l, int) {
        if (!m_carregando)
            referenciaEditada(l);
    });
    connect(pgDados, &QTabWidget::currentChanged, this, [this](int) {
        // Connected after the pages are built, so adding them triggers nothing here. The reference
        // page is recognised by its widget and the payment page by its caption, so renaming the
        // "Pagamento" tab in montarAbaPagamento means changing the text here as well.
        if (pgDados->currentWidget() == gridReferencias)
            mostrarReferencias();
        else if (pgDados->tabText(pgDados->currentIndex()) == QLatin1String("Pagamento"))
            mostrarParcelas();
    });
}
