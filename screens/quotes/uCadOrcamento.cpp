/*
 * Runs the quote entry window: it builds the widgets in code, loads a new or existing quote into
 * m_orc and pushes user edits through the quote service. Header fields stay in the widgets until
 * lerCabecalho copies them into m_orc, which the save, line-write, insert and delete paths do
 * before calling the service. The item grid mirrors m_itens row by row and is rebuilt from the
 * service after a line changes, so grid edits go through celulaAlterada and gravarLinha instead of
 * altering the list in place. While the form fills itself, m_carregando keeps the change handlers
 * from treating that as user input. Discount percentage and discount value are kept in step in
 * m_orc, and mostrarTotais redraws both.
 */
#include "uCadOrcamento.h"

#include "Dados.h"
#include "Erro.h"
#include "Mensagens.h"
#include "PainelLista.h"
#include "ReferenciasPessoa.h"
#include "TelasPedido.h"
#include "uCadPessoa.h"
#include "uCadProduto.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using ortaga::Currency;
using ortaga::Mensagens;
using namespace ortaga::orcamentos;
using namespace ortaga::forms;

namespace {

// The combo in montarCabecalho puts a blank entry ahead of these, so AC sits at index 1 and index
// 0 means no state chosen.
const char* const kUFs[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO",
                            "MA", "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR",
                            "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

// Keeps the digits and drops all else, so "12.345-678" becomes "12345678". An untouched masked
// field, whose text is just the mask's punctuation, becomes an empty string. It works on a copy
// because remove() changes the string it is called on.
QString semMascara(const QString& texto) {
    return QString(texto).remove(QRegularExpression(QStringLiteral("[^0-9]")));
}

} // namespace

// The widgets must exist before the quote is shown, so montar() runs first, then the quote is
// obtained according to the mode, and the header and lines are filled last. Codigo matters when
// altering or viewing; a new quote ignores it.
TfrmCadOrcamento::TfrmCadOrcamento(ortaga::Contexto& contexto, Modo modo, int codigo, QWidget* parent,
                                   const ortaga::forms::Partida& partida)
    : TfrmDefault(contexto, parent), m_modo(modo),
      m_servico(contexto.servico<ortaga::orcamentos::Orcamentos>()),
      m_pessoas(contexto.servico<ortaga::pessoas::ServicoPessoas>().pessoas()), m_partida(partida) {
    setObjectName(QStringLiteral("frmCadOrcamento"));
    setWindowTitle(QStringLiteral("Lançamento de Orçamento"));
    montar();
    // Must be set before carregarItens, which uses it to decide whether the product code of an
    // existing line can be edited.
    m_porParte = m_servico.pesquisaPorParte();
    switch (modo) {
    case Modo::Novo:
        m_orc = m_servico.novo(sessao().empresa, QDate::currentDate());
        break;
    case Modo::Alterar:
        m_orc = m_servico.abrirParaAlterar(codigo);
        // Remembers the customer name already on the quote. pesquisarClientes and GetCliente
        // compare against it, so retyping that same name neither opens the result list nor
        // overwrites the address fields.
        vpessoa = m_orc.CLIENTE;
        break;
    case Modo::Visualizar: {
        const std::optional<Orcamento> o = m_servico.abrir(codigo);
        // Thrown from the constructor, so the caller gets the exception and no window object.
        if (!o)
            throw ortaga::Erro(QStringLiteral("Orçamento não encontrado!"));
        m_orc = *o;
        break;
    }
    }
    const bool editavel = modo != Modo::Visualizar;
    // Disabling a container disables its children too. The state of pnlCabecalho also serves as
    // the read-only test in InsereItem and pesquisarClientes. The grid is left out, so it can
    // still be scrolled and double-clicked in view mode.
    for (QWidget* w : std::initializer_list<QWidget*>{btnSalvar, btnFinalizar, btnProdutos, btnPessoas,
                                                      pnlCabecalho, pnlTotais, grpCodigoBarras, memObs})
        w->setEnabled(editavel);
    // View mode: the lines are read, never written.
    grdItens->setEditTriggers(editavel
                                  ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                        QAbstractItemView::AnyKeyPressed
                                  : QAbstractItemView::NoEditTriggers);
    // A hidden button also turns off its action, since btnProdutosClick returns when the button is
    // not visible.
    btnProdutos->setVisible(m_partida.liberaProduto);
    mostrarCabecalho();
    carregarItens();
    confirmacaoSaida = QStringLiteral("Deseja Sair da Tela?");
}

// Panels and buttons are created before the layout that holds them, and the signals are connected
// last because the handlers and key bindings need the finished widget pointers.
void TfrmCadOrcamento::montar() {
    resize(1100, 680);
    montarCabecalho();
    montarAbas();
    montarTotais();
    btnSalvar = botao("F2 - Salvar", "btnSalvar", this);
    btnFinalizar = botao("F3 - Finalizar", "btnFinalizar", this);
    btnProdutos = botao("F6 | Produtos", "btnProdutos", this);
    btnPessoas = botao("F7 | Pessoas", "btnPessoas", this);
    btnSair = botao("Esc | Sair", "btnSair", this);
    auto* hbt = new QHBoxLayout;
    for (QPushButton* b : {btnSalvar, btnFinalizar, btnProdutos, btnPessoas})
        hbt->addWidget(b);
    hbt->addStretch();
    hbt->addWidget(btnSair);

    auto* v = new QVBoxLayout(this);
    v->addWidget(pnlCabecalho);
    // The customer list sits between header and tabs. While hidden it takes no space in the
    // layout; when shown it pushes the tabs down.
    v->addWidget(grdClientes);
    v->addWidget(pgcOrcamento, 1);
    v->addWidget(pnlTotais);
    v->addLayout(hbt);

    ligarComandos();
    ligarClientes();
}

void TfrmCadOrcamento::montarCabecalho() {
    pnlCabecalho = new QWidget(this);
    edtCodigo = campoTexto("edtCodigo", 10, pnlCabecalho);
    // The number is not typed by the user; it is refreshed from m_orc.CODIGO after a line is
    // written or the quote is saved.
    edtCodigo->setReadOnly(true);
    edtCodigo->setFocusPolicy(Qt::NoFocus);
    edtCliente = campoTexto("edtCliente", 50, pnlCabecalho);
    grdClientes = new QTableWidget(0, 2, this);
    grdClientes->setObjectName(QStringLiteral("grdClientes"));
    grdClientes->setHorizontalHeaderLabels({QStringLiteral("Razão Social"), QStringLiteral("CPF/CNPJ")});
    grdClientes->setColumnWidth(0, 450);
    grdClientes->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdClientes->setSelectionMode(QAbstractItemView::SingleSelection);
    grdClientes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without focus, a click on the list leaves the cursor in edtCliente. If the list took focus,
    // editingFinished would fire on the first click and GetCliente would hide the list before a
    // double click could complete.
    grdClientes->setFocusPolicy(Qt::NoFocus);
    grdClientes->verticalHeader()->hide();
    grdClientes->setMaximumHeight(150);
    grdClientes->hide();
    edtCNPJ = campoTexto("edtCNPJ", 20, pnlCabecalho);
    edtEndereco = campoTexto("edtEndereco", 50, pnlCabecalho);
    edtNumero = campoTexto("edtNumero", 10, pnlCabecalho);
    edtBairro = campoTexto("edtBairro", 35, pnlCabecalho);
    edtCEP = campoTexto("edtCEP", 10, pnlCabecalho);
    // The mask's punctuation is part of text(), which is why lerCabecalho passes this field and
    // the two phone fields through semMascara.
    edtCEP->setInputMask(QStringLiteral("99.999-999;_"));
    edtCidade = campoTexto("edtCidade", 35, pnlCabecalho);
    cbUF = new QComboBox(pnlCabecalho);
    cbUF->setObjectName(QStringLiteral("cbUF"));
    cbUF->addItem(QString());
    for (const char* uf : kUFs)
        cbUF->addItem(QLatin1String(uf));
    edtTelefone = campoTexto("edtTelefone", 14, pnlCabecalho);
    edtTelefone->setInputMask(QStringLiteral("(99) 9999-9999;_"));
    edtCelular = campoTexto("edtCelular", 16, pnlCabecalho);
    edtCelular->setInputMask(QStringLiteral("(99) 9 9999-9999;_"));
    cbVendedor = new QComboBox(pnlCabecalho);
    cbVendedor->setObjectName(QStringLiteral("cbVendedor"));
    // The blank entry carries 0, the value that btnSalvarClick and btnFinalizarClick refuse as no
    // seller chosen.
    cbVendedor->addItem(QString(), 0);
    for (const ortaga::ItemLista& v : m_pessoas.vendedores())
        cbVendedor->addItem(v.texto, v.codigo.toInt());
    edtFormaPagamento = campoTexto("edtFormaPagamento", 60, pnlCabecalho);
    edtValidade = campoTexto("edtValidade", 4, pnlCabecalho);
    // Accepts nothing or up to four digits, so 0 to 9999. Empty has to be acceptable, because
    // QLineEdit holds back editingFinished while the validator rejects the text.
    edtValidade->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), edtValidade));

    auto* g = new QGridLayout(pnlCabecalho);
    g->setContentsMargins(0, 0, 0, 0);
    // The captions hold accented characters in UTF-8, hence fromUtf8. In the grid below, captions
    // go on even rows and their fields on the odd row beneath.
    const auto rotulo = [this](const char* t) { return new QLabel(QString::fromUtf8(t), pnlCabecalho); };
    g->addWidget(rotulo("Número"), 0, 0);
    g->addWidget(edtCodigo, 1, 0);
    g->addWidget(rotulo("Razão Social ou CNPJ"), 0, 1, 1, 3);
    g->addWidget(edtCliente, 1, 1, 1, 3);
    g->addWidget(rotulo("CPF/CNPJ"), 0, 4);
    g->addWidget(edtCNPJ, 1, 4);
    g->addWidget(rotulo("Fone Fixo"), 0, 5);
    g->addWidget(edtTelefone, 1, 5);
    g->addWidget(rotulo("WhatsApp"), 0, 6);
    g->addWidget(edtCelular, 1, 6);
    g->addWidget(rotulo("Endereço"), 2, 0, 1, 2);
    g->addWidget(edtEndereco, 3, 0, 1, 2);
    g->addWidget(rotulo("Número"), 2, 2);
    g->addWidget(edtNumero, 3, 2);
    g->addWidget(rotulo("Bairro"), 2, 3);
    g->addWidget(edtBairro, 3, 3);
    g->addWidget(rotulo("CEP"), 2, 4);
    g->addWidget(edtCEP, 3, 4);
    g->addWidget(rotulo("Cidade"), 2, 5);
    g->addWidget(edtCidade, 3, 5);
    g->addWidget(rotulo("UF"), 2, 6);
    g->addWidget(cbUF, 3, 6);
    g->addWidget(rotulo("Vendedor"), 4, 0, 1, 2);
    g->addWidget(cbVendedor, 5, 0, 1, 2);
    g->addWidget(rotulo("Forma de Pagamento"), 4, 2, 1, 3);
    g->addWidget(edtFormaPagamento, 5, 2, 1, 3);
    g->addWidget(rotulo("Validade"), 4, 5);
    auto* validade = new QHBoxLayout;
    validade->addWidget(edtValidade);
    validade->addWidget(rotulo("dias"));
    g->addLayout(validade, 5, 5);
    g->setColumnStretch(1, 2);
    g->setColumnStretch(3, 1);
}

void TfrmCadOrcamento::montarAbas() {
    pgcOrcamento = new QTabWidget(this);
    pgcOrcamento->setObjectName(QStringLiteral("pgcOrcamento"));
    auto* tabItens = new QWidget(pgcOrcamento);
    grpCodigoBarras =
        new QGroupBox(QStringLiteral("F11 | Passe o Código de Barras para Adicionar Item"), tabItens);
    EdtProduto = campoTexto("EdtProduto", 40, grpCodigoBarras);
    auto* hb = new QHBoxLayout(grpCodigoBarras);
    hb->addWidget(EdtProduto);
    // The eight columns are addressed through the Col constants, and carregarItens loops over the
    // same number when it clears the blank row, so a new column means changing both places and the
    // header labels.
    grdItens = new QTableWidget(0, 8, tabItens);
    grdItens->setObjectName(QStringLiteral("grdItens"));
    grdItens->setHorizontalHeaderLabels(
        {QStringLiteral("Cód."), QStringLiteral("Pesquisar por Código ou Descrição"),
         QStringLiteral("Quant."), QStringLiteral("Un."), QStringLiteral("Preço"), QStringLiteral("Total"),
         QStringLiteral("Grade"), QStringLiteral("Local")});
    grdItens->setToolTip(QStringLiteral("Dê Duplo Click para Alterar os Dados Produto"));
    grdItens->verticalHeader()->hide();
    grdItens->setSelectionMode(QAbstractItemView::SingleSelection);
    grdItens->horizontalHeader()->setSectionResizeMode(ColDescricao, QHeaderView::Stretch);
    for (int c : {ColCodigo, ColQtd, ColUnidade, ColPreco, ColTotal})
        grdItens->setColumnWidth(c, 80);
    grdItens->setColumnWidth(ColGrade, 140);
    grdItens->setColumnWidth(ColLocal, 90);
    auto* vi = new QVBoxLayout(tabItens);
    vi->addWidget(grpCodigoBarras);
    auto* lblExcluir =
        new QLabel(QStringLiteral("     Clique na tecla [DELETE] para excluir ITEM"), tabItens);
    vi->addWidget(lblExcluir);
    vi->addWidget(grdItens, 1);
    pgcOrcamento->addTab(tabItens, QStringLiteral("Itens"));
    memObs = new QPlainTextEdit(pgcOrcamento);
    memObs->setObjectName(QStringLiteral("memObs"));
    pgcOrcamento->addTab(memObs, QStringLiteral("Observações"));
}

void TfrmCadOrcamento::montarTotais() {
    pnlTotais = new QWidget(this);
    edtSubtotal = campoTexto("edtSubtotal", 18, pnlTotais);
    edtSubtotal->setReadOnly(true);
    edtSubtotal->setFocusPolicy(Qt::NoFocus);
    // This field and edtDesconto are two views of one discount: leaving either one recalculates
    // the other.
    edtPercentual = campoTexto("edtPercentual", 8, pnlTotais);
    edtDesconto = campoTexto("edtDesconto", 18, pnlTotais);
    edtTotal = campoTexto("edtTotal", 18, pnlTotais);
    edtTotal->setReadOnly(true);
    edtTotal->setFocusPolicy(Qt::NoFocus);
    auto* ht = new QHBoxLayout(pnlTotais);
    ht->setContentsMargins(0, 0, 0, 0);
    ht->addStretch();
    ht->addWidget(new QLabel(QStringLiteral("SUBTOTAL  |"), pnlTotais));
    ht->addWidget(edtSubtotal);
    ht->addWidget(new QLabel(QStringLiteral("DESCONTO %"), pnlTotais));
    ht->addWidget(edtPercentual);
    ht->addWidget(new QLabel(QStringLiteral("R$"), pnlTotais));
    ht->addWidget(edtDesconto);
    ht->addWidget(new QLabel(QStringLiteral("TOTAL  |"), pnlTotais));
    ht->addWidget(edtTotal);
}

void TfrmCadOrcamento::ligarComandos() {
    connect(btnSalvar, &QPushButton::clicked, this, [this] { btnSalvarClick(); });
    connect(btnFinalizar, &QPushButton::clicked, this, [this] { btnFinalizarClick(); });
    connect(btnProdutos, &QPushButton::clicked, this, [this] { btnProdutosClick(); });
    connect(btnPessoas, &QPushButton::clicked, this, [this] { btnPessoasClick(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { reject(); });
    teclaBotao(Qt::Key_F2, btnSalvar);
    teclaBotao(Qt::Key_F3, btnFinalizar);
    teclaBotao(Qt::Key_F6, btnProdutos);
    teclaBotao(Qt::Key_F7, btnPessoas);
    // In view mode the barcode group is disabled, so EdtProduto reports disabled too and the key
    // does nothing. The tab is switched first because a field on a hidden page cannot show the
    // cursor.
    tecla(Qt::Key_F11, [this] {
        if (EdtProduto->isEnabled()) {
            pgcOrcamento->setCurrentIndex(0);
            EdtProduto->setFocus();
        }
    });
    // Qt reports the main Enter key and the keypad one as different codes, so both are bound.
    teclaEm(Qt::Key_Return, EdtProduto, [this] { InsereItem(); });
    teclaEm(Qt::Key_Enter, EdtProduto, [this] { InsereItem(); });
    teclaEm(Qt::Key_Delete, grdItens, [this] { excluirItem(); });
    connect(edtPercentual, &QLineEdit::editingFinished, this, [this] { sairPercentual(); });
    connect(edtDesconto, &QLineEdit::editingFinished, this, [this] { sairDesconto(); });
    // editingFinished fires on Enter and also when focus leaves. On Enter the field still has
    // focus and the cursor jumps to the grid; when the user has already moved elsewhere, the focus
    // test keeps them there.
    connect(edtValidade, &QLineEdit::editingFinished, this, [this] {
        if (!m_carregando && edtValidade->hasFocus()) {
            pgcOrcamento->setCurrentIndex(0);
            grdItens->setFocus();
        }
    });
}

// The search hangs on textEdited, which setText does not raise, so filling the customer name from
// code does not start another search.
void TfrmCadOrcamento::ligarClientes() {
    // The customer field searches as it is typed; Up/Down walk the results, Enter takes one, leaving takes
    // the highlighted one.
    connect(edtCliente, &QLineEdit::textEdited, this, [this] { pesquisarClientes(); });
    const auto mover = [this](int passo) {
        if (grdClientes->isHidden() || grdClientes->rowCount() == 0)
            return;
        // With nothing selected currentRow() is -1, so Down gives row 0 and Up gives -2, clamped
        // to 0. On the last row Down stays put instead of wrapping.
        const int r = std::clamp(grdClientes->currentRow() + passo, 0, grdClientes->rowCount() - 1);
        grdClientes->setCurrentCell(r, 0);
    };
    teclaEm(Qt::Key_Down, edtCliente, [mover] { mover(1); });
    teclaEm(Qt::Key_Up, edtCliente, [mover] { mover(-1); });
    // The chosen name goes into the field before GetCliente runs, since that method tests the text
    // against vpessoa. Moving focus on makes editingFinished call GetCliente again, but the list
    // is hidden by then and the second call changes nothing.
    const auto escolher = [this] {
        const int r = grdClientes->currentRow();
        if (!grdClientes->isHidden() && r >= 0 && r < m_clientes.size())
            edtCliente->setText(m_clientes[r].razao);
        GetCliente();
        focusNextChild();
    };
    teclaEm(Qt::Key_Return, edtCliente, escolher);
    teclaEm(Qt::Key_Enter, edtCliente, escolher);
    connect(grdClientes, &QTableWidget::cellDoubleClicked, this, [this](int r) {
        if (r >= 0 && r < m_clientes.size())
            edtCliente->setText(m_clientes[r].razao);
        GetCliente();
    });
    connect(edtCliente, &QLineEdit::editingFinished, this, [this] { GetCliente(); });

    connect(grdItens, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* c) { celulaAlterada(c); });
    // Unit, location and total cannot be edited in the cell, so a double click there is free to
    // open the product's record. Other columns return early and keep their own editing.
    connect(grdItens, &QTableWidget::cellDoubleClicked, this, [this](int linha, int coluna) {
        if (coluna != ColUnidade && coluna != ColLocal && coluna != ColTotal)
            return;
        if (!m_partida.liberaProduto) {
            Mensagens::atencao(
                QStringLiteral("Usuário não tem permissão para alterar os dados cadastrais do produto!"));
            return;
        }
        // The blank entry row has index m_itens.size(), and a line may have no product; neither
        // opens anything.
        if (linha >= 0 && linha < m_itens.size() && m_itens[linha].FK_PRODUTO > 0)
            TFrmCadProduto::alterar(contexto(), m_itens[linha].FK_PRODUTO, this);
    });
}

// Copies m_orc into the widgets, the reverse of lerCabecalho. The flag is raised for the whole
// fill so that the leave handlers ignore it.
void TfrmCadOrcamento::mostrarCabecalho() {
    m_carregando = true;
    edtCodigo->setText(QString::number(m_orc.CODIGO));
    edtCliente->setText(m_orc.CLIENTE);
    edtCNPJ->setText(m_orc.CNPJ);
    edtEndereco->setText(m_orc.ENDERECO);
    edtNumero->setText(m_orc.NUMERO);
    edtBairro->setText(m_orc.BAIRRO);
    edtCEP->setText(m_orc.CEP);
    edtCidade->setText(m_orc.CIDADE);
    // findText returns -1 for a state that is not in the list; max turns that into the blank
    // entry. The seller combo is handled the same way.
    cbUF->setCurrentIndex(std::max(0, cbUF->findText(m_orc.UF)));
    edtTelefone->setText(m_orc.TELEFONE);
    edtCelular->setText(m_orc.CELULAR);
    int v = cbVendedor->findData(m_orc.FKVENDEDOR);
    cbVendedor->setCurrentIndex(std::max(0, v));
    edtFormaPagamento->setText(m_orc.FORMA_PAGAMENTO);
    // A validity of 0 shows as blank, and lerCabecalho turns blank back into 0 because toInt
    // yields 0 for empty text.
    edtValidade->setText(m_orc.VALIDADE > 0 ? QString::number(m_orc.VALIDADE) : QString());
    memObs->setPlainText(m_orc.OBS);
    mostrarTotais();
    m_carregando = false;
}

// The total is not stored here but worked out on display: a subtotal of 200 with a discount of 10
// shows 190. Calling this after a rejected entry also puts the last accepted figures back in the
// fields.
void TfrmCadOrcamento::mostrarTotais() {
    edtSubtotal->setText(m_orc.SUBTOTAL.toBrazilian(2));
    edtPercentual->setText(m_orc.PERCENTUAL.toBrazilian(2));
    edtDesconto->setText(m_orc.DESCONTO.toBrazilian(2));
    edtTotal->setText((m_orc.SUBTOTAL - m_orc.DESCONTO).toBrazilian(2));
}

// Takes over what is in the header at this moment. Customer code, percentage and discount are not
// read here, because LocalizaCliente and the two discount handlers write them straight to m_orc.
void TfrmCadOrcamento::lerCabecalho() {
    m_orc.CLIENTE = edtCliente->text().trimmed().toUpper();
    m_orc.CNPJ = edtCNPJ->text().trimmed();
    m_orc.ENDERECO = edtEndereco->text().trimmed();
    m_orc.NUMERO = edtNumero->text().trimmed();
    m_orc.BAIRRO = edtBairro->text().trimmed();
    m_orc.CEP = semMascara(edtCEP->text());
    m_orc.CIDADE = edtCidade->text().trimmed();
    m_orc.UF = cbUF->currentText();
    m_orc.TELEFONE = semMascara(edtTelefone->text());
    m_orc.CELULAR = semMascara(edtCelular->text());
    m_orc.FKVENDEDOR = cbVendedor->currentData().toInt();
    m_orc.FORMA_PAGAMENTO = edtFormaPagamento->text().trimmed();
    m_orc.VALIDADE = edtValidade->text().toInt();
    m_orc.OBS = memObs->toPlainText();
}

// Rebuilds the whole grid from the service, dropping any text in the cells that was not stored.
// That makes it the way to undo a rejected edit as well as to show a stored one. selecionar is the
// row to make current afterwards; a row outside the grid selects nothing.
void TfrmCadOrcamento::carregarItens(int selecionar) {
    m_carregando = true;
    // Filling cells would raise itemChanged for each one. The blocker stops the signal at the
    // grid, and m_carregando is a second barrier checked in celulaAlterada.
    const QSignalBlocker bloqueio(grdItens);
    // A quote that is not stored yet has no lines to ask for, so the list is empty without a
    // query.
    m_itens = m_orc.gravado ? m_servico.itens(m_orc.CODIGO) : QList<ItemOrcamento>();
    const bool editavel = m_modo != Modo::Visualizar;
    // An empty last row takes a new line while the quote can be edited.
    grdItens->setRowCount(static_cast<int>(m_itens.size()) + (editavel ? 1 : 0));
    const auto celula = [this](int r, int c, const QString& t, bool edita, bool direita = false) {
        celulaItem(grdItens, r, c, t, edita, direita);
    };
    for (int r = 0; r < grdItens->rowCount(); ++r) {
        // Combos from the previous load stay attached to their cells unless removed, and would
        // cover a line that has no variants. Qt deletes the removed widget later from the event
        // loop, so a combo whose own signal led here outlives its handler.
        grdItens->removeCellWidget(r, ColGrade);
        // Rows past the list are the blank entry row: with 3 items there are 4 rows and row 3 is
        // blank. It opens for code and description alone, since a line starts with its product.
        if (r >= m_itens.size()) {
            for (int c = 0; c < 8; ++c)
                celula(r, c, QString(), c == ColCodigo || c == ColDescricao);
            continue;
        }
        const ItemOrcamento& i = m_itens[r];
        // Unit and location come from the product at each load, not from the line. A line without
        // a product, or whose product is not found, shows them blank.
        const std::optional<ProdutoOrcamento> p =
            i.FK_PRODUTO > 0 ? m_servico.produtoOrcamento(i.FK_PRODUTO) : std::nullopt;
        celula(r, ColCodigo, i.FK_PRODUTO > 0 ? QString::number(i.FK_PRODUTO) : QString(),
               editavel && !m_porParte, true);
        celula(r, ColDescricao, i.DESCRICAO, editavel);
        celula(r, ColQtd, textoQtd(i.QTD), editavel, true);
        celula(r, ColUnidade, p ? p->unidade : QString(), false);
        celula(r, ColPreco, i.PRECO.toBrazilian(2), editavel, true);
        celula(r, ColTotal, i.TOTAL.toBrazilian(2), false, true);
        celula(r, ColLocal, p ? p->local : QString(), false);
        const QList<GradeOrcamento> grades =
            i.FK_PRODUTO > 0 ? m_servico.grades(i.FK_PRODUTO) : QList<GradeOrcamento>();
        QString grade;
        for (const GradeOrcamento& g : grades)
            if (g.codigo == i.FK_GRADE)
                grade = g.descricao;
        celula(r, ColGrade, grade, false);
        // The variant's name stays as plain text in the cell; the combo is laid over it when the
        // quote is editable and the product has variants.
        if (editavel && !grades.isEmpty()) {
            auto* cb = new QComboBox(grdItens);
            cb->setObjectName(QStringLiteral("cbGrade%1").arg(r));
            cb->addItem(QString(), 0);
            for (const GradeOrcamento& g : grades)
                cb->addItem(g.descricao, g.codigo);
            cb->setCurrentIndex(std::max(0, cb->findData(i.FK_GRADE)));
            // activated is raised by the user's choice and not by setCurrentIndex. Capturing the
            // row number works because every reload creates the combos anew for their current
            // rows.
            connect(cb, &QComboBox::activated, this,
                    [this, r, cb](int) { escolherGrade(r, cb->currentData().toInt()); });
            grdItens->setCellWidget(r, ColGrade, cb);
        }
    }
    if (selecionar >= 0 && selecionar < grdItens->rowCount())
        grdItens->setCurrentCell(selecionar, ColQtd);
    m_carregando = false;
}

// Takes the item by value, so m_itens keeps the stored version until the reload. If the service
// throws, the message is shown and the reload puts the old line back in the grid.
void TfrmCadOrcamento::gravarLinha(int linha, ItemOrcamento item) {
    lerCabecalho();
    try {
        m_servico.gravarItem(m_orc, item);
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
        carregarItens(linha);
        return;
    }
    edtCodigo->setText(QString::number(m_orc.CODIGO));
    mostrarTotais();
    carregarItens(linha);
}

// Turns one edited cell into a changed copy of its line and hands it to gravarLinha. Rejected
// input ends in carregarItens, which restores what the row showed before.
void TfrmCadOrcamento::celulaAlterada(QTableWidgetItem* celula) {
    if (m_carregando || m_modo == Modo::Visualizar)
        return;
    const int r = celula->row();
    // The blank row's index equals m_itens.size(), so there is no item behind it to copy. The new
    // line starts with quantity 1, which the price lookup below needs.
    const bool nova = r >= m_itens.size();
    ItemOrcamento item;
    if (nova) {
        item.QTD = Quantidade::fromInt(1);
    } else {
        item = m_itens[r];
    }
    const QString texto = celula->text().trimmed();
    switch (celula->column()) {
    case ColCodigo:
    case ColDescricao: {
        if (texto.isEmpty()) {
            carregarItens(r);
            return;
        }
        bool numero = false;
        // toInt accepts the text only as a whole: "12" is looked up as code 12, while "12A" is not
        // a number. A number typed in the description column is also treated as a code, without
        // falling back to a text search. Text in the code column finds nothing and ends in the
        // error below.
        const int codigo = texto.toInt(&numero);
        std::optional<ProdutoOrcamento> p;
        if (numero && codigo > 0) {
            p = m_servico.produtoOrcamento(codigo);
        } else if (celula->column() == ColDescricao) {
            // With m_porParte on, new text over an existing product line is first searched for. A
            // match replaces the product with the first one found; no match keeps product and
            // price and stores the text as the line's own description.
            if (!nova && m_porParte && item.FK_PRODUTO > 0 && texto.toUpper() != item.DESCRICAO) {
                // The line's own description, typed over the product's.
                const QList<ProdutoOrcamento> achados = m_servico.produtos(texto.toUpper());
                if (achados.isEmpty()) {
                    item.DESCRICAO = texto.toUpper();
                    gravarLinha(r, item);
                    return;
                }
                p = achados.first();
            } else {
                const QList<ProdutoOrcamento> achados = m_servico.produtos(texto.toUpper());
                if (!achados.isEmpty())
                    p = achados.first();
            }
        }
        if (!p) {
            Mensagens::erro(QStringLiteral("Produto não encontrado!"));
            carregarItens(r);
            return;
        }
        item.FK_PRODUTO = p->codigo;
        item.DESCRICAO = p->descricao;
        // Picking a product replaces the line's price, including one typed by hand, while the
        // quantity carries over.
        item.PRECO = m_servico.BuscaPreco(p->codigo, item.FK_GRADE, item.QTD, QDate::currentDate());
        gravarLinha(r, item);
        return;
    }
    case ColQtd: {
        if (nova) {
            carregarItens(r);
            return;
        }
        // Unreadable text and a readable but refused quantity give different messages. *q is read
        // below after both tests have passed, when it is certain to hold a value.
        const std::optional<Quantidade> q = lerBrasileiro<Quantidade>(texto);
        const std::optional<QString> erro =
            q ? validarQuantidade(*q) : std::optional<QString>(QStringLiteral("Quantidade Inválida!"));
        if (erro) {
            Mensagens::erro(*erro);
            carregarItens(r);
            return;
        }
        item.QTD = *q;
        gravarLinha(r, item);
        return;
    }
    case ColPreco: {
        if (nova) {
            carregarItens(r);
            return;
        }
        // Same two-stage check as the quantity: first whether the text reads as money, then
        // validarPreco.
        const std::optional<Currency> p = lerBrasileiro<Currency>(texto);
        const std::optional<QString> erro =
            p ? validarPreco(*p) : std::optional<QString>(QStringLiteral("Valor Inválido!"));
        if (erro) {
            Mensagens::erro(*erro);
            carregarItens(r);
            return;
        }
        item.PRECO = *p;
        gravarLinha(r, item);
        return;
    }
    default:
        return;
    }
}

// A grade of 0 is the combo's blank entry, so choosing it removes the variant from the line. The
// price is looked up again for the line's current quantity.
void TfrmCadOrcamento::escolherGrade(int linha, int grade) {
    if (linha < 0 || linha >= m_itens.size())
        return;
    ItemOrcamento item = m_itens[linha];
    item.FK_GRADE = grade;
    // A variant priced 0 keeps the line's price.
    const Currency preco = m_servico.BuscaPreco(item.FK_PRODUTO, grade, item.QTD, QDate::currentDate());
    if (preco > Currency())
        item.PRECO = preco;
    gravarLinha(linha, item);
}

void TfrmCadOrcamento::InsereItem() {
    if (!pnlCabecalho->isEnabled())
        return;
    const QString texto = EdtProduto->text().trimmed();
    // Enter on an empty box ends item entry and moves on to the discount.
    if (texto.isEmpty()) {
        edtPercentual->setFocus();
        return;
    }
    lerCabecalho();
    try {
        m_servico.InsereItem(m_orc, texto, QDate::currentDate());
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
        return; // the box keeps its text
    }
    edtCodigo->setText(QString::number(m_orc.CODIGO));
    mostrarTotais();
    carregarItens();
    // Selects the last real line, not the blank row after it: with 3 items, row 2. The cursor then
    // returns to the box, ready for the next code.
    if (!m_itens.isEmpty())
        grdItens->setCurrentCell(static_cast<int>(m_itens.size()) - 1, ColQtd);
    EdtProduto->clear();
    EdtProduto->setFocus();
}

void TfrmCadOrcamento::excluirItem() {
    if (m_modo == Modo::Visualizar)
        return;
    const int r = grdItens->currentRow();
    // The blank entry row has nothing to delete, so it is left out along with no selection.
    if (r < 0 || r >= m_itens.size())
        return;
    if (!Mensagens::confirmacao(QStringLiteral("Deseja Excluir Produto?")))
        return;
    lerCabecalho();
    try {
        m_servico.excluirItem(m_orc, m_itens[r].CODIGO);
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
    mostrarTotais();
    // The row is worked out before the reload, so m_itens still counts the deleted line. Deleting
    // row 2 of 3 gives min(2, 1) = 1, the new last line; deleting row 0 stays on 0; deleting the
    // sole line gives -1, which selects nothing.
    carregarItens(std::min(r, static_cast<int>(m_itens.size()) - 2));
}

// Accepts 0 to 100 inclusive and derives the discount value from the subtotal. The result stays in
// m_orc; nothing is stored at this point.
void TfrmCadOrcamento::sairPercentual() {
    if (m_carregando || m_modo == Modo::Visualizar)
        return;
    const std::optional<Currency> p = lerBrasileiro<Currency>(edtPercentual->text());
    if (!p || *p < Currency() || *p > Currency::fromInt(100)) {
        Mensagens::erro(QStringLiteral("Desconto Inválido!"));
        mostrarTotais();
        return;
    }
    m_orc.PERCENTUAL = *p;
    m_orc.DESCONTO = descontoDePercentual(m_orc.SUBTOTAL, *p);
    mostrarTotais();
}

// The mirror of sairPercentual: the typed value is checked against the subtotal and the percentage
// follows from it. The current percentage is passed in as well, so it must not be overwritten
// before the call.
void TfrmCadOrcamento::sairDesconto() {
    if (m_carregando || m_modo == Modo::Visualizar)
        return;
    const std::optional<Currency> d = lerBrasileiro<Currency>(edtDesconto->text());
    const std::optional<QString> erro = d ? validarDesconto(*d, m_orc.SUBTOTAL)
                                          : std::optional<QString>(QStringLiteral("Desconto Inválido!"));
    if (erro) {
        Mensagens::erro(*erro);
        mostrarTotais();
        return;
    }
    m_orc.DESCONTO = *d;
    m_orc.PERCENTUAL = percentualDeDesconto(m_orc.SUBTOTAL, *d, m_orc.PERCENTUAL);
    mostrarTotais();
}

// Refills m_clientes and the list together, so a row number in grdClientes is also an index into
// m_clientes; the selection code relies on that match.
void TfrmCadOrcamento::pesquisarClientes() {
    if (!pnlCabecalho->isEnabled())
        return;
    const QString t = edtCliente->text().toUpper();
    buscarClientes(
        t, m_porParte, [this](const QString& n, const QString& d) { return m_pessoas.clientes(n, d); },
        m_clientes, grdClientes);
    grdClientes->setVisible(t != vpessoa && !m_clientes.isEmpty());
}

// Runs on Enter, double click and leaving the field. It takes the highlighted customer if the list
// is open, the row is valid and the text is neither empty nor the name in vpessoa. Otherwise the
// typed text stays as it is. The list closes either way.
void TfrmCadOrcamento::GetCliente() {
    const int r = grdClientes->currentRow();
    const QString texto = edtCliente->text().trimmed();
    if (!grdClientes->isHidden() && r >= 0 && r < m_clientes.size() && !texto.isEmpty() &&
        texto.toUpper() != vpessoa)
        LocalizaCliente(m_clientes[r]);
    grdClientes->hide();
}

// The customer code has no field on screen, so it goes straight into m_orc; the rest waits in the
// widgets for lerCabecalho. Seller, payment terms and notes are left alone.
void TfrmCadOrcamento::LocalizaCliente(const ortaga::pessoas::ClienteBusca& c) {
    m_orc.FK_CLIENTE = c.codigo;
    edtCliente->setText(c.razao);
    edtCNPJ->setText(c.cnpj);
    edtEndereco->setText(c.endereco);
    edtNumero->setText(c.numero);
    edtBairro->setText(c.bairro);
    edtCidade->setText(c.municipio);
    cbUF->setCurrentIndex(std::max(0, cbUF->findText(c.uf)));
    edtCEP->setText(c.cep);
    // Reduced to digits first so that the field's own mask supplies the punctuation.
    edtTelefone->setText(semMascara(c.fone1));
    edtCelular->setText(semMascara(c.celular1));
}

// The header is read before the checks, so they test what is on screen now. A missing seller is
// reported before a missing customer.
void TfrmCadOrcamento::btnSalvarClick() {
    if (!btnSalvar->isVisible() || !btnSalvar->isEnabled())
        return;
    lerCabecalho();
    if (m_orc.FKVENDEDOR == 0) {
        Mensagens::simples(QStringLiteral("Informe o Vendedor!"));
        return;
    }
    if (m_orc.CLIENTE.isEmpty()) {
        Mensagens::simples(QStringLiteral("Informe o Cliente!"));
        return;
    }
    // While the service works the button is off, so a repeated trigger stops at the test at the
    // top. Both outcomes switch it back on before a message appears.
    btnSalvar->setEnabled(false);
    try {
        m_servico.salvar(m_orc);
        btnSalvar->setEnabled(true);
    } catch (const std::exception& e) {
        btnSalvar->setEnabled(true);
        Mensagens::erro(ortaga::mensagemDe(e));
        return;
    }
    edtCodigo->setText(QString::number(m_orc.CODIGO));
    mostrarTotais();
    carregarItens();
    Mensagens::simples(QStringLiteral("Orçamento Salvo com Sucesso!"));
}

void TfrmCadOrcamento::btnFinalizarClick() {
    if (!btnFinalizar->isVisible() || !btnFinalizar->isEnabled())
        return;
    lerCabecalho();
    // gravado is tested first, so an unsaved quote is refused without a query. The lines are asked
    // from the service again, not taken from m_itens.
    if (!m_orc.gravado || m_servico.itens(m_orc.CODIGO).isEmpty()) {
        Mensagens::simples(QStringLiteral("Informe os Itens do Orçamento!"));
        return;
    }
    if (m_orc.FKVENDEDOR == 0) {
        Mensagens::simples(QStringLiteral("Informe o Vendedor!"));
        return;
    }
    if (m_orc.CLIENTE.isEmpty()) {
        Mensagens::simples(QStringLiteral("Informe o Cliente!"));
        return;
    }
    if (!Mensagens::confirmacao(QStringLiteral("Tem certeza que FINALIZAR ORÇAMENTO?")))
        return;
    btnFinalizar->setEnabled(false);
    try {
        m_servico.finalizar(m_orc);
    } catch (const std::exception& e) {
        // Switched back on after a failure so that the user can correct the quote and try again.
        btnFinalizar->setEnabled(true);
        Mensagens::erro(ortaga::mensagemDe(e));
        return;
    }
    btnFinalizar->setEnabled(true);
    reject();
}

void TfrmCadOrcamento::btnProdutosClick() {
    if (!btnProdutos->isVisible() || !btnProdutos->isEnabled())
        return;
    TFrmCadProduto::incluir(contexto(), {}, this);
}

void TfrmCadOrcamento::btnPessoasClick() {
    if (!btnPessoas->isVisible() || !btnPessoas->isEnabled())
        return;
    // The person form opens with CLI already set to S. Nothing is copied back into this quote, so
    // the customer still has to be picked in edtCliente.
    TfrmCadPessoa::incluir(contexto(), {{QStringLiteral("CLI"), QStringLiteral("S")}}, this);
}

// A variant combo is also a child of the grid, so Esc there first returns focus to the grid, and
// the next Esc goes on to the base class.
void TfrmCadOrcamento::reject() {
    // Esc while a grid cell is being typed cancels the cell, not the window.
    if (QWidget* f = focusWidget(); f && f != grdItens && grdItens->isAncestorOf(f)) {
        grdItens->setFocus();
        return;
    }
    TfrmDefault::reject();
}
