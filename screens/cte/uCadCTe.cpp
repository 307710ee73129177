/*
 * Edits one CT-e: its header, carried documents, insurance, keys and taxes, on a tabbed form. The
 * record lives in m_c: mostrar copies it to the controls, lerControles reads them back, and
 * gravarCabecalho stores it through the emission service. Transmission is unlocked by a save that
 * leaves nothing pending, and header edits or changes to the document and insurance lists lock it
 * again through editado or the same two button settings. The situation code in m_c decides what is
 * enabled: "A" allows editing, "T" allows printing. While controls are filled from code,
 * m_carregando must be true, or the change signals would count as user edits.
 */
#include "uCadCTe.h"

#include "AcoesCTe.h"
#include "CamposDocumento.h"
#include "Dados.h"
#include "DmCTe.h"
#include "Erro.h"
#include "Mensagens.h"
#include "Modal.h"
#include "TelasCTeInterno.h"
#include "uCadTransp.h"
#include "uEspera.h"
#include "uImportarCTe.h"
#include "uRemetente.h"
#include "uVeiculos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using ortaga::Currency;
using ortaga::Mensagens;
using namespace ortaga::cte_docs;
using namespace ortaga::cte::telas;

namespace {

QPushButton* botao(const char* texto, const char* nome, QWidget* pai) {
    return botaoComando(texto, nome, pai, 76);
}

// The validator only filters characters: it takes any mix of digits, dots and commas, even an
// empty text, and no minus sign. Whether the text is a number is decided later by numeroDigitado,
// so every reader must handle its empty result.
QLineEdit* numero(const char* nome, QWidget* pai) {
    QLineEdit* e = edicao(nome, pai, 20);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), e));
    e->setAlignment(Qt::AlignRight);
    return e;
}

} // namespace

// The order matters: the widgets are built, then connected, then the lists are filled, and only
// then is the record shown, because mostrar can select only entries that already exist in the
// lists.
TfrmCadCTe::TfrmCadCTe(ortaga::Contexto& contexto, TdmCTe& dm, int codigo, bool novo, QWidget* parent,
                       const ortaga::forms::Partida& partida)
    : TfrmDefault(contexto, parent), m_dm(dm), m_servico(contexto.servico<EmissaoCTe>()), m_novo(novo),
      m_partida(partida) {
    setObjectName(QStringLiteral("frmCadCTe"));
    setWindowTitle(QStringLiteral("Emissao de CTe"));
    resize(1040, 660);
    // Stays true until the end of the constructor, since filling the lists below already fires the
    // signals connected in ligarComandos.
    m_carregando = true;
    // The code has to be set before the read further down, which uses it as the key; a successful
    // read then replaces the whole of m_c.
    m_c.codigo = codigo;

    QGridLayout* cab = montarCabecalho();
    QWidget* pItens = montarPaginas();
    // btnRemetente is created inside this callback, so the bar must exist before ligarComandos
    // connects the button and its F9 key.
    QHBoxLayout* barra = barraComandos(this, 76, [this] {
        btnRemetente = botao("F9\nRemetente", "btnRemetente", this);
        return QList<QPushButton*>{btnRemetente};
    });

    auto* v = new QVBoxLayout(this);
    v->addLayout(barra);
    v->addLayout(cab);
    v->addWidget(paginas, 1);

    // Needs every widget built by the calls above, because it connects them through their member
    // pointers.
    ligarComandos(pItens);

    btnDestinatario->setVisible(m_partida.liberaPessoa);
    // A record that cannot be found is raised as an Erro inside guardar, so it takes the same path
    // as a failure of the service.
    guardar(330, [this] {
        carregarListas();
        if (const std::optional<CabecalhoCTe> c = m_servico.ler(m_c.codigo))
            m_c = *c;
        else
            throw ortaga::Erro(QStringLiteral("CT-e não encontrado!"));
        lblEmitente->setText(m_servico.empresa());
    });
    mostrar();
    carregarDetalhes();
    m_carregando = false;
    btnTransmitir->setEnabled(false); // a save whose checks pass comes first
}

TfrmCadCTe::~TfrmCadCTe() = default;

// Builds the header controls and returns their grid without a parent; the constructor hands it
// over by adding it to the main layout. The data types of the fixed entries matter: cbTomador
// holds strings and cbTipo integers, matching the toString and toInt calls in lerControles.
QGridLayout* TfrmCadCTe::montarCabecalho() {
    auto rotulo = [this](const char* t) { return new QLabel(QString::fromUtf8(t), this); };
    lblNumero = new QLabel(this);
    lblNumero->setObjectName(QStringLiteral("lblNumero"));
    lblNumero->setStyleSheet(QStringLiteral("font-weight: bold; color: blue;"));
    lblEmitente = new QLabel(this);
    lblEmitente->setObjectName(QStringLiteral("lblEmitente"));
    cbCFOP = lista("cbCFOP", this);
    lblCFOP = new QLabel(this);
    lblCFOP->setObjectName(QStringLiteral("lblCFOP"));
    cbTransportador = lista("cbTransportador", this);
    lblData = new QLabel(this);
    lblData->setObjectName(QStringLiteral("lblData"));
    edtDataEntrega = edicao("edtDataEntrega", this);
    edtDataEntrega->setInputMask(QStringLiteral("99/99/9999"));
    cbPlaca = lista("cbPlaca", this);
    gridReboques = grade({QStringLiteral("Reboques")}, "gridReboques", this);
    gridReboques->setMaximumHeight(70);
    cbDestinatario = lista("cbDestinatario", this);
    cbTomador = lista("cbTomador", this);
    cbTomador->addItem(QStringLiteral("REMETENTE"), QStringLiteral("0"));
    cbTomador->addItem(QStringLiteral("DESTINATÁRIO"), QStringLiteral("1"));
    chkDocumento = new QCheckBox(QStringLiteral("Informar Documentos Avulso"), this);
    chkDocumento->setObjectName(QStringLiteral("chkDocumento"));
    cbRemetente = lista("cbRemetente", this);
    cbTipo = lista("cbTipo", this);
    cbTipo->addItem(QStringLiteral("NORMAL"), 0);
    cbTipo->addItem(QStringLiteral("COMPLEMENTAR"), 1);
    cbUFIni = lista("cbUFIni", this);
    cbUFFim = lista("cbUFFim", this);
    // The blank entry at index 0 stands for no state. mostrar falls back to index 0 for an unknown
    // state, and the municipality handlers accept only an index above 0, so it must stay first.
    for (QComboBox* c : {cbUFIni, cbUFFim}) {
        c->addItem(QString());
        c->addItems(ufs());
    }
    cbOrigem = lista("cbOrigem", this);
    cbDestino = lista("cbDestino", this);

    auto* cab = new QGridLayout;
    cab->addWidget(rotulo("Nº CTe"), 0, 0);
    cab->addWidget(lblNumero, 0, 1);
    cab->addWidget(rotulo("Emitente"), 0, 2);
    cab->addWidget(lblEmitente, 0, 3);
    cab->addWidget(rotulo("Data de Emissão"), 0, 4);
    cab->addWidget(lblData, 0, 5);
    cab->addWidget(rotulo("Natureza de Operação / CFOP"), 1, 0);
    cab->addWidget(cbCFOP, 1, 1);
    cab->addWidget(lblCFOP, 1, 2, 1, 2);
    cab->addWidget(rotulo("Data de Entrega"), 1, 4);
    cab->addWidget(edtDataEntrega, 1, 5);
    cab->addWidget(rotulo("Transportador"), 2, 0);
    cab->addWidget(cbTransportador, 2, 1);
    cab->addWidget(rotulo("Placa Principal"), 2, 2);
    cab->addWidget(cbPlaca, 2, 3);
    // Spans rows 2 and 3 and columns 4 and 5, so those cells must stay free of other widgets.
    cab->addWidget(gridReboques, 2, 4, 2, 2);
    cab->addWidget(rotulo("Destinatário"), 3, 0);
    cab->addWidget(cbDestinatario, 3, 1);
    cab->addWidget(rotulo("Tomador Serviço"), 3, 2);
    cab->addWidget(cbTomador, 3, 3);
    cab->addWidget(rotulo("Remetente"), 4, 0);
    cab->addWidget(cbRemetente, 4, 1);
    cab->addWidget(rotulo("Tipo"), 4, 2);
    cab->addWidget(cbTipo, 4, 3);
    cab->addWidget(chkDocumento, 4, 4, 1, 2);
    auto* origem = new QHBoxLayout;
    origem->addWidget(cbUFIni);
    origem->addWidget(cbOrigem, 1);
    auto* destino = new QHBoxLayout;
    destino->addWidget(cbUFFim);
    destino->addWidget(cbDestino, 1);
    cab->addWidget(rotulo("Origem do Carregamento"), 5, 0);
    cab->addLayout(origem, 5, 1);
    cab->addWidget(rotulo("Destino Final do Carregamento"), 5, 2);
    cab->addLayout(destino, 5, 3);
    cab->setColumnStretch(1, 1);
    cab->setColumnStretch(3, 1);

    return cab;
}

// The pages under the header; returns the page of the carried documents.
QWidget* TfrmCadCTe::montarPaginas() {
    paginas = new QTabWidget(this);
    paginas->setObjectName(QStringLiteral("paginas"));
    // This page must be added first, at index 0: the loop in estado starts at 1 and so leaves the
    // document grid usable when the CT-e is no longer open.
    QWidget* pItens = montarPaginaItens();
    memFisco = new QPlainTextEdit(paginas);
    memFisco->setObjectName(QStringLiteral("memFisco"));
    paginas->addTab(memFisco, QStringLiteral("Informações do Fisco"));
    memContribuinte = new QPlainTextEdit(paginas);
    memContribuinte->setObjectName(QStringLiteral("memContribuinte"));
    paginas->addTab(memContribuinte, QStringLiteral("Informações do Contribuinte"));
    // Insurance.
    auto* pSeg = new QWidget(paginas);
    cbResponsavel = lista("cbResponsavel", pSeg);
    cbResponsavel->addItems({QStringLiteral("Emitente do CT-e"), QStringLiteral("Tomador de Serviço")});
    edtSegNome = edicao("edtSegNome", pSeg, 100);
    edtSegNome->setPlaceholderText(QStringLiteral("Nome"));
    edtSegValor = numero("edtSegValor", pSeg);
    edtSegValor->setPlaceholderText(QStringLiteral("Valor"));
    edtSegApolice = edicao("edtSegApolice", pSeg, 100);
    edtSegApolice->setPlaceholderText(QStringLiteral("Apolice"));
    edtSegAverbacao = edicao("edtSegAverbacao", pSeg, 100);
    edtSegAverbacao->setPlaceholderText(QStringLiteral("Averbação"));
    btnIncluirSeguro = new QPushButton(QStringLiteral("Incluir"), pSeg);
    btnIncluirSeguro->setObjectName(QStringLiteral("btnIncluirSeguro"));
    btnIncluirSeguro->setAutoDefault(false);
    gridSeguros = grade({QStringLiteral("Responsável"), QStringLiteral("Nome"), QStringLiteral("Valor"),
                         QStringLiteral("Apolice"), QStringLiteral("Averbação")},
                        "gridSeguros", pSeg);
    auto* hs = new QHBoxLayout;
    hs->addWidget(cbResponsavel);
    hs->addWidget(edtSegNome, 1);
    hs->addWidget(edtSegValor);
    hs->addWidget(edtSegApolice);
    hs->addWidget(edtSegAverbacao);
    hs->addWidget(btnIncluirSeguro);
    auto* vs = new QVBoxLayout(pSeg);
    vs->addLayout(hs);
    vs->addWidget(gridSeguros);
    paginas->addTab(pSeg, QStringLiteral("Seguradora"));
    auto* pChave = new QWidget(paginas);
    edtChaveReferenciada = edicao("edtChaveReferenciada", pChave, 44);
    // Filters out everything but digits, yet also accepts an empty or partly typed key; the length
    // is not checked here.
    edtChaveReferenciada->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtChaveReferenciada));
    auto* fc = new QFormLayout(pChave);
    fc->addRow(QStringLiteral("Chave Referenciada"), edtChaveReferenciada);
    paginas->addTab(pChave, QStringLiteral("Chave Referenciada"));
    // Totals and taxes.
    auto* pTot = new QWidget(paginas);
    edtQtd = numero("edtQtd", pTot);
    cbUnidade = lista("cbUnidade", pTot);
    // The blank entry carries an empty string as its code, so a CT-e without a unit can be shown
    // and read back. The other entries store their code as text, for example "1" for KG.
    cbUnidade->addItem(QString(), QString());
    for (const auto& [texto, codigoUnidade] :
         {std::pair{"M3", "0"}, std::pair{"KG", "1"}, std::pair{"TON", "2"}, std::pair{"UNIDADE", "3"},
          std::pair{"LITROS", "4"}})
        cbUnidade->addItem(QLatin1String(texto), QLatin1String(codigoUnidade));
    edtValorCarga = numero("edtValorCarga", pTot);
    edtValorServico = numero("edtValorServico", pTot);
    // May stay blank, unlike a typed zero: lerControles then leaves m_c.recebido without a value,
    // and mostrar shows it blank again.
    edtRecebido = numero("edtRecebido", pTot);
    edtRecebido->setPlaceholderText(QStringLiteral("o valor do serviço"));
    edtCST = edicao("edtCST", pTot, 3);
    edtBase = numero("edtBase", pTot);
    edtAliquota = numero("edtAliquota", pTot);
    edtValorIcms = numero("edtValorIcms", pTot);
    edtOutros = numero("edtOutros", pTot);
    auto* ft = new QFormLayout(pTot);
    ft->addRow(QStringLiteral("Quantidade"), edtQtd);
    ft->addRow(QStringLiteral("Unidade"), cbUnidade);
    ft->addRow(QStringLiteral("Valor da Carga"), edtValorCarga);
    ft->addRow(QStringLiteral("Valor do Serviço"), edtValorServico);
    ft->addRow(QStringLiteral("Valor Recebido"), edtRecebido);
    ft->addRow(QStringLiteral("CST"), edtCST);
    ft->addRow(QStringLiteral("Base Calculo"), edtBase);
    ft->addRow(QStringLiteral("Alíquota"), edtAliquota);
    ft->addRow(QStringLiteral("Valor ICMS"), edtValorIcms);
    ft->addRow(QStringLiteral("Outros Tributos"), edtOutros);
    paginas->addTab(pTot, QStringLiteral("Totais / Impostos"));

    return pItens;
}

// Builds the document grid with one row of input fields above it. The fields serve both for adding
// and for changing a line, and the caption of btnIncluirDocumento tells which mode is active. The
// page is returned so that Ctrl+Delete can be bound to it.
QWidget* TfrmCadCTe::montarPaginaItens() {
    // Carried documents.
    auto* pItens = new QWidget(paginas);
    gridItens =
        grade({QStringLiteral("Documento"), QStringLiteral("Descrição"), QStringLiteral("Chave Documento"),
               QStringLiteral("Preço"), QStringLiteral("Qtd."), QStringLiteral("Total")},
              "gridItens", pItens);
    gridItens->setToolTip(QStringLiteral("Dê Duplo Click para Alterar os Dados Produto"));
    edtDocNumero = edicao("edtDocNumero", pItens, 9);
    edtDocNumero->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtDocNumero));
    edtDocNumero->setPlaceholderText(QStringLiteral("Documento"));
    edtDocDescricao = edicao("edtDocDescricao", pItens, 100);
    edtDocDescricao->setPlaceholderText(QStringLiteral("Descrição"));
    edtDocChave = edicao("edtDocChave", pItens, 44);
    edtDocChave->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtDocChave));
    edtDocChave->setPlaceholderText(QStringLiteral("Chave Documento"));
    edtDocPreco = numero("edtDocPreco", pItens);
    edtDocPreco->setPlaceholderText(QStringLiteral("Preço"));
    edtDocQtd = numero("edtDocQtd", pItens);
    edtDocQtd->setPlaceholderText(QStringLiteral("Qtd."));
    btnIncluirDocumento = new QPushButton(QStringLiteral("Incluir"), pItens);
    btnIncluirDocumento->setObjectName(QStringLiteral("btnIncluirDocumento"));
    // In a dialog, Return presses an auto-default button from other fields too. With it off,
    // Return includes a document only through the key bound to edtDocQtd.
    btnIncluirDocumento->setAutoDefault(false);
    auto* hd = new QHBoxLayout;
    hd->addWidget(edtDocNumero);
    hd->addWidget(edtDocDescricao, 1);
    hd->addWidget(edtDocChave, 1);
    hd->addWidget(edtDocPreco);
    hd->addWidget(edtDocQtd);
    hd->addWidget(btnIncluirDocumento);
    auto* vi = new QVBoxLayout(pItens);
    vi->addWidget(
        new QLabel(QStringLiteral("     Clique nas teclas [CTRL + Delete] para excluir ITEM"), pItens));
    vi->addLayout(hd);
    vi->addWidget(gridItens);
    paginas->addTab(pItens, QStringLiteral("Itens"));
    return pItens;
}

// Runs once, after all widgets exist and while m_carregando is true. The signals differ in kind:
// currentIndexChanged, toggled and textChanged also fire when code changes the control, while
// textEdited fires only for typing. The first group is the reason editado tests m_carregando.
void TfrmCadCTe::ligarComandos(QWidget* pItens) {
    connect(btnRemetente, &QPushButton::clicked, this, [this] { btnRemetenteClick(); });
    connect(btnIncluirDocumento, &QPushButton::clicked, this, [this] { incluirDocumento(); });
    connect(gridItens, &QTableWidget::cellDoubleClicked, this, [this](int r) { editarDocumento(r); });
    connect(btnIncluirSeguro, &QPushButton::clicked, this, [this] { incluirSeguro(); });
    teclaBotao(Qt::Key_F9, btnRemetente);
    tecla(Qt::Key_F12, [this] { fecharSemPerguntar(); });
    // Bound to the documents page, while plain Delete below is bound to the insurance grid, so
    // each key removes from its own list.
    tecla(
        Qt::Key_Delete, Qt::ControlModifier, [this] { excluirDocumento(); }, pItens);
    teclaEm(Qt::Key_Delete, gridSeguros, [this] { excluirSeguro(); });
    teclaEm(Qt::Key_Return, edtDocQtd, [this] { incluirDocumento(); });

    // Any edit of the header asks for another save before the transmission.
    for (QComboBox* c : {cbCFOP, cbTransportador, cbPlaca, cbDestinatario, cbTomador, cbRemetente, cbTipo,
                         cbUFIni, cbOrigem, cbUFFim, cbDestino, cbUnidade})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { editado(); });
    for (QLineEdit* e : {edtDataEntrega, edtChaveReferenciada, edtQtd, edtValorCarga, edtValorServico,
                         edtRecebido, edtCST, edtBase, edtAliquota, edtValorIcms, edtOutros})
        connect(e, &QLineEdit::textEdited, this, [this] { editado(); });
    for (QPlainTextEdit* m : {memFisco, memContribuinte})
        connect(m, &QPlainTextEdit::textChanged, this, [this] { editado(); });
    connect(chkDocumento, &QCheckBox::toggled, this, [this] { editado(); });
    // Turns the typed CST into capitals at once. setText moves the cursor to the end, so its
    // position is kept and restored, which lets the user type in the middle of the text. setText
    // does not emit textEdited, so the handler does not call itself.
    connect(edtCST, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper()) {
            const int pos = edtCST->cursorPosition();
            edtCST->setText(t.toUpper());
            edtCST->setCursorPosition(pos);
        }
    });
    // Each CFOP entry holds its code in the default user role and its description in the next one;
    // the label shows the description.
    connect(cbCFOP, &QComboBox::currentIndexChanged, this,
            [this] { lblCFOP->setText(cbCFOP->currentData(Qt::UserRole + 1).toString()); });
    connect(cbPlaca, &QComboBox::currentIndexChanged, this, [this] { carregarReboques(); });
    // The state follows the municipality chosen.
    connect(cbOrigem, &QComboBox::activated, this, [this] {
        const QString t = cbOrigem->currentText();
        if (const int i = cbUFIni->findText(t.section(QStringLiteral(" - "), -1)); i > 0)
            cbUFIni->setCurrentIndex(i);
    });
    connect(cbDestino, &QComboBox::activated, this, [this] {
        const QString t = cbDestino->currentText();
        if (const int i = cbUFFim->findText(t.section(QStringLiteral(" - "), -1)); i > 0)
            cbUFFim->setCurrentIndex(i);
    });
}

// Discards the unused row before the base class ends the dialog. m_gravado is set by every
// successful header save, including the one made before adding a document, adding insurance or
// importing, so such a CT-e is kept.
void TfrmCadCTe::done(int r) {
    // A new CT-e left before its first save leaves no row: its number goes to the next one.
    if (m_novo && !m_gravado)
        guardar(331, [this] { m_servico.descartarSeNovo(m_c.codigo); });
    TfrmDefault::done(r);
}

// Refills the lists and thereby loses their current selections. A caller must run mostrar
// afterwards, with m_carregando true, to select the values of m_c again.
void TfrmCadCTe::carregarListas() {
    preencher(cbCFOP, {}, true);
    // Filled by hand instead of through preencher, because the visible text is the code itself and
    // the description goes into a second role for lblCFOP.
    for (const ortaga::ItemLista& i : m_servico.cfops()) {
        cbCFOP->addItem(i.codigo.toString(), i.codigo);
        cbCFOP->setItemData(cbCFOP->count() - 1, i.texto, Qt::UserRole + 1);
    }
    preencher(cbTransportador, m_servico.transportadoras());
    preencher(cbDestinatario, m_servico.destinatarios());
    preencher(cbRemetente, m_servico.remetentes());
    // Origin and destination share one read of the municipalities.
    const ortaga::Lista cidades = m_servico.cidades();
    preencher(cbOrigem, cidades);
    preencher(cbDestino, cidades);
    cbPlaca->clear();
    cbPlaca->addItem(QString(), QString());
    for (const QString& p : m_servico.placas())
        cbPlaca->addItem(p, p);
}

// Used after another register screen was opened, so that new entries appear in the lists. What the
// user has chosen or typed goes into m_c first, because the refill drops the selections and
// mostrar then writes m_c back to the controls.
void TfrmCadCTe::recarregarListas() {
    const bool antes = m_carregando;
    m_carregando = true;
    lerControles();
    guardar(332, [this] { carregarListas(); });
    mostrar();
    m_carregando = antes;
}

// Copies m_c to the controls and then sets what is enabled. It does not fill the document and
// insurance grids; that is done by carregarDetalhes. The previous value of m_carregando is
// restored rather than set to false, so a caller that is still loading stays protected.
void TfrmCadCTe::mostrar() {
    const bool antes = m_carregando;
    m_carregando = true;
    lblNumero->setText(QString::number(m_c.numero));
    lblData->setText(m_c.data.toString(kData));
    escolher(cbCFOP, m_c.cfop);
    // Set directly because no signal fires when the selected index happens to stay the same. The
    // call to carregarReboques below has the same reason.
    lblCFOP->setText(cbCFOP->currentData(Qt::UserRole + 1).toString());
    escolher(cbTransportador, m_c.transportador);
    edtDataEntrega->setText(m_c.dataEntrega.toString(kData));
    // findText returns -1 for a plate that is not in the list, and qMax turns that into 0, the
    // blank entry.
    cbPlaca->setCurrentIndex(qMax(0, cbPlaca->findText(m_c.placa)));
    escolher(cbDestinatario, m_c.destinatario);
    escolher(cbTomador, m_c.tomador);
    chkDocumento->setChecked(m_c.documentosAvulsos);
    escolher(cbRemetente, m_c.remetente);
    escolher(cbTipo, m_c.finalidade);
    cbUFIni->setCurrentIndex(qMax(0, cbUFIni->findText(m_c.ufIni)));
    escolher(cbOrigem, m_c.codMunIni);
    cbUFFim->setCurrentIndex(qMax(0, cbUFFim->findText(m_c.ufFim)));
    escolher(cbDestino, m_c.codMunFim);
    memFisco->setPlainText(m_c.obsFisco);
    memContribuinte->setPlainText(m_c.obsContribuinte);
    edtChaveReferenciada->setText(m_c.chaveReferenciada);
    edtQtd->setText(m_c.qtd.toBrazilian(3));
    escolher(cbUnidade, m_c.metragem);
    edtValorCarga->setText(m_c.valorCarga.toBrazilian(2));
    edtValorServico->setText(m_c.valorServico.toBrazilian(2));
    edtRecebido->setText(m_c.recebido ? m_c.recebido->toBrazilian(2) : QString());
    edtCST->setText(m_c.cst);
    edtBase->setText(m_c.baseIcms.toBrazilian(2));
    edtAliquota->setText(m_c.aliquotaIcms.toBrazilian(2));
    edtValorIcms->setText(m_c.valorIcms.toBrazilian(2));
    edtOutros->setText(m_c.outrosTributos.toBrazilian(2));
    carregarReboques();
    m_carregando = antes;
    estado();
}

// Copies the controls into m_c and stops at the first invalid input, with a warning and the focus
// on that field. Values are stored as it goes, so after a false result m_c holds a mix of new and
// old ones: with a bad "Alíquota", quantity to tax base are already new.
bool TfrmCadCTe::lerControles() {
    m_c.cfop = cbCFOP->currentData().toInt();
    m_c.transportador = cbTransportador->currentData().toInt();
    const QString entrega = edtDataEntrega->text();
    m_c.dataEntrega = QDate::fromString(entrega, kData);
    // The input mask leaves its slashes in the text of an empty field, so these and blanks are
    // removed before testing for emptiness. An empty date is accepted and stored as an invalid
    // QDate, while 31/02/2024 leaves digits behind and is refused.
    if (!m_c.dataEntrega.isValid() &&
        !QString(entrega).remove(QRegularExpression(QStringLiteral("[/ ]"))).isEmpty()) {
        Mensagens::atencao(QStringLiteral("Data de Entrega inválida!"));
        edtDataEntrega->setFocus();
        return false;
    }
    m_c.placa = cbPlaca->currentText();
    m_c.destinatario = cbDestinatario->currentData().toInt();
    m_c.tomador = cbTomador->currentData().toString();
    m_c.documentosAvulsos = chkDocumento->isChecked();
    m_c.remetente = cbRemetente->currentData().toInt();
    m_c.finalidade = cbTipo->currentData().toInt();
    m_c.ufIni = cbUFIni->currentText();
    m_c.codMunIni = cbOrigem->currentData().toInt();
    m_c.ufFim = cbUFFim->currentText();
    m_c.codMunFim = cbDestino->currentData().toInt();
    m_c.obsFisco = memFisco->toPlainText();
    m_c.obsContribuinte = memContribuinte->toPlainText();
    m_c.chaveReferenciada = edtChaveReferenciada->text().trimmed();
    m_c.metragem = cbUnidade->currentData().toString();
    m_c.cst = edtCST->text().trimmed().toUpper();
    // Pairs each field with its target and the name used in the warning. A new mandatory number
    // needs a row here and a line in mostrar.
    const struct {
        QLineEdit* campo;
        Currency* valor;
        const char* nome;
    } numeros[] = {{edtQtd, &m_c.qtd, "Quantidade"},
                   {edtValorCarga, &m_c.valorCarga, "Valor da Carga"},
                   {edtValorServico, &m_c.valorServico, "Valor do Serviço"},
                   {edtBase, &m_c.baseIcms, "Base Calculo"},
                   {edtAliquota, &m_c.aliquotaIcms, "Alíquota"},
                   {edtValorIcms, &m_c.valorIcms, "Valor ICMS"},
                   {edtOutros, &m_c.outrosTributos, "Outros Tributos"}};
    for (const auto& n : numeros) {
        const std::optional<Currency> v = numeroDigitado(n.campo->text());
        if (!v) {
            Mensagens::atencao(QStringLiteral("Valor inválido em \"%1\"!").arg(QString::fromUtf8(n.nome)));
            n.campo->setFocus();
            return false;
        }
        *n.valor = *v;
    }
    // An empty field clears the optional value, which keeps "not informed" distinct from a
    // received value of 0,00.
    if (edtRecebido->text().trimmed().isEmpty()) {
        m_c.recebido.reset();
    } else {
        const std::optional<Currency> v = numeroDigitado(edtRecebido->text());
        if (!v) {
            Mensagens::atencao(QStringLiteral("Valor inválido em \"Valor Recebido\"!"));
            edtRecebido->setFocus();
            return false;
        }
        m_c.recebido = *v;
    }
    return true;
}

// The one place that stores the header; the save button, the import and the adding of documents
// and insurance all pass through it. The situation is tested first, so a CT-e that is not open is
// refused without warnings about its fields. A true result means m_c matches the controls and has
// been stored.
bool TfrmCadCTe::gravarCabecalho() {
    if (m_c.situacao != QLatin1String("A") || !lerControles())
        return false;
    if (!guardar(333, [this] { m_servico.gravar(m_c); }))
        return false;
    m_gravado = true;
    return true;
}

// Reads both lists again and rebuilds the grids in the same order. Grid row r is always
// m_documentos[r] or m_seguros[r], and editing and deleting rely on this, so the grids must not be
// sorted or filtered on their own.
void TfrmCadCTe::carregarDetalhes() {
    guardar(334, [this] {
        m_documentos = m_servico.documentos(m_c.codigo);
        m_seguros = m_servico.seguros(m_c.codigo);
    });
    gridItens->setRowCount(int(m_documentos.size()));
    for (int r = 0; r < m_documentos.size(); ++r) {
        const LinhaDocumentoCTe& d = m_documentos[r];
        linha(gridItens, r,
              {QString::number(d.numero), d.descricao, d.chave, d.preco.toBrazilian(2), d.qtd.toBrazilian(3),
               d.total.toBrazilian(2)});
    }
    gridSeguros->setRowCount(int(m_seguros.size()));
    for (int r = 0; r < m_seguros.size(); ++r) {
        const SeguroCTe& s = m_seguros[r].seguro;
        linha(gridSeguros, r, {s.responsavel, s.nome, s.valor.toBrazilian(2), s.apolice, s.averbacao});
    }
}

void TfrmCadCTe::carregarReboques() {
    QStringList placas;
    guardar(335, [&] { placas = m_servico.reboques(cbPlaca->currentText()); });
    gridReboques->setRowCount(int(placas.size()));
    for (int r = 0; r < placas.size(); ++r)
        gridReboques->setItem(r, 0, new QTableWidgetItem(placas[r]));
}

// Derives the enabled controls from the situation: "A" opens saving, importing and the fields, "T"
// opens printing, and any other value opens neither. Transmission is only switched off here, never
// on; that is left to btnGravarClick and btnTransmitirClick.
void TfrmCadCTe::estado() {
    const bool aberto = m_c.situacao == QLatin1String("A");
    btnGravar->setEnabled(aberto);
    btnImportar->setEnabled(aberto);
    if (!aberto)
        btnTransmitir->setEnabled(false);
    btnImprimir->setEnabled(m_c.situacao == QLatin1String("T"));
    const QList<QWidget*> cabecalho{cbCFOP,    cbTransportador, edtDataEntrega, cbPlaca, cbDestinatario,
                                    cbTomador, chkDocumento,    cbRemetente,    cbTipo,  cbUFIni,
                                    cbOrigem,  cbUFFim,         cbDestino};
    for (QWidget* w : cabecalho)
        w->setEnabled(aberto);
    // Starts at 1 to skip the documents page, whose grid can then still be browsed. Its input
    // fields are switched off one by one below.
    for (int i = 1; i < paginas->count(); ++i)
        paginas->widget(i)->setEnabled(aberto);
    const QList<QWidget*> documento{edtDocNumero, edtDocDescricao, edtDocChave,
                                    edtDocPreco,  edtDocQtd,       btnIncluirDocumento};
    for (QWidget* w : documento)
        w->setEnabled(aberto);
}

// Reacts to a change by the user: the stored row no longer matches the screen, so transmission is
// locked and saving is offered again if the CT-e is open.
void TfrmCadCTe::editado() {
    if (m_carregando)
        return;
    btnTransmitir->setEnabled(false);
    btnGravar->setEnabled(m_c.situacao == QLatin1String("A"));
}

// Saving and checking are separate steps. When pendencia returns a text, the header is already
// stored; the user sees what is missing, and this method does not unlock transmission.
void TfrmCadCTe::btnGravarClick() {
    if (!gravarCabecalho())
        return;
    QString pendente;
    guardar(336, [&] { pendente = m_servico.pendencia(m_c.codigo); });
    if (!pendente.isEmpty()) {
        Mensagens::informacao(pendente);
        return;
    }
    btnGravar->setEnabled(false);
    btnTransmitir->setEnabled(true);
}

// Works on the stored CT-e, passing only its code to the service. The CFOP and CST are tested in
// m_c, as last read from the controls, not in the controls themselves.
void TfrmCadCTe::btnTransmitirClick() {
    if (m_c.cfop == 0) {
        Mensagens::informacao(QStringLiteral("Digite a CFOP!"));
        return;
    }
    if (m_c.cst.trimmed().isEmpty()) {
        Mensagens::informacao(QStringLiteral("Digite o CST!"));
        return;
    }
    // Switched off before the call so that a second click cannot start another transmission of the
    // same CT-e.
    btnTransmitir->setEnabled(false);
    CTesRodoviarios::Transmissao r;
    guardar(337, [&] {
        r = contexto().servico<CTesRodoviarios>().transmitir(m_dm, m_c.codigo);
        // The waiting window is closed before the message is shown. The call after guardar covers
        // the case where transmitir throws and this line is not reached.
        FecharEspera();
        Mensagens::informacao(r.mensagem);
    });
    FecharEspera();
    // The row may have its key, or be authorised or a duplicate now.
    guardar(338, [this] {
        if (const std::optional<CabecalhoCTe> c = m_servico.ler(m_c.codigo))
            m_c = *c;
    });
    mostrar();
    // Still open means it can be sent again without another save. This has to come after mostrar,
    // because estado never switches the button on.
    if (m_c.situacao == QLatin1String("A"))
        btnTransmitir->setEnabled(true);
}

void TfrmCadCTe::btnImprimirClick() {
    if (m_c.situacao != QLatin1String("T"))
        return;
    btnImprimir->setEnabled(false);
    guardar(339, [this] { contexto().servico<CTesRodoviarios>().imprimir(m_dm, m_c.codigo); });
    FecharEspera();
    btnImprimir->setEnabled(true);
}

// The header is saved first because the import screen receives only the code and works on the
// stored row. The CFOP is tested before that, so a refusal stores nothing.
void TfrmCadCTe::btnImportarClick() {
    if (cbCFOP->currentData().toInt() == 0) {
        Mensagens::informacao(QStringLiteral("Informe a Natureza de operação, antes de importar"));
        cbCFOP->setFocus();
        return;
    }
    if (!gravarCabecalho())
        return;
    guardar(340, [&] {
        ImportacaoCTe& importacao = contexto().servico<ImportacaoCTe>();
        TfrmImportarCTe tela(contexto(), importacao, m_c.codigo, this);
        ortaga::forms::executarModal(tela);
    });
    // The import writes the route and the totals: the row is read again.
    guardar(341, [this] {
        carregarListas();
        if (const std::optional<CabecalhoCTe> c = m_servico.ler(m_c.codigo))
            m_c = *c;
    });
    // Held over both calls, since mostrar restores whatever value it finds.
    m_carregando = true;
    mostrar();
    carregarDetalhes();
    m_carregando = false;
    // Called after the flag is cleared, otherwise it would return at once. The imported data must
    // pass a save before transmission.
    editado();
}

void TfrmCadCTe::btnDestinatarioClick() {
    guardar(342, [&] {
        TfrmDestinatario tela(contexto(), this);
        ortaga::forms::executarModal(tela);
    });
    recarregarListas();
}

// The button stays off while the carrier screen is open and comes back once the lists have been
// read again.
void TfrmCadCTe::btnTransportadorClick() {
    btnTransportador->setEnabled(false);
    guardar(343, [&] {
        // A new carrier of the company, in its state and city.
        TfrmCadTransp::incluir(contexto(), this);
    });
    recarregarListas();
    btnTransportador->setEnabled(true);
}

void TfrmCadCTe::btnVeiculosClick() {
    guardar(344, [&] {
        // The vehicle register opens on a new tractor.
        TfrmVeiculos tela(contexto(), this);
        // Must come before the modal call, which returns only when the screen is closed.
        tela.bbNovoClick();
        ortaga::forms::executarModal(tela);
    });
    recarregarListas();
}

void TfrmCadCTe::btnRemetenteClick() {
    guardar(345, [&] {
        TfrmRemetente tela(contexto(), this);
        ortaga::forms::executarModal(tela);
    });
    recarregarListas();
}

void TfrmCadCTe::btnSairClick() {
    if (Mensagens::confirmacao(QStringLiteral("Tem Certeza de que deseja sair da tela?")))
        fecharSemPerguntar();
}

// Adds a new line or changes the one being edited, depending on m_documentoEditado: 0 means new,
// any higher value is the code of the line to change. All input is checked before the header is
// saved, so a refused line stores nothing. The header goes first so that its row is stored before
// a line is attached to it.
void TfrmCadCTe::incluirDocumento() {
    if (m_c.situacao != QLatin1String("A"))
        return;
    const std::optional<Currency> preco = numeroDigitado(edtDocPreco->text());
    const std::optional<Currency> qtd = numeroDigitado(edtDocQtd->text());
    if (!preco || !qtd) {
        Mensagens::atencao(QStringLiteral("Informe o preço e a quantidade em números!"));
        return;
    }
    if (edtDocNumero->text().isEmpty() && edtDocChave->text().isEmpty()) {
        Mensagens::informacao(QStringLiteral("Informe o número ou a chave do documento!"));
        edtDocNumero->setFocus();
        return;
    }
    if (!gravarCabecalho())
        return;
    LinhaDocumentoCTe d;
    // An empty number becomes 0, which is allowed when the key is filled; editarDocumento shows
    // that 0 as blank again.
    d.numero = edtDocNumero->text().toLongLong();
    d.descricao = edtDocDescricao->text();
    d.chave = edtDocChave->text();
    d.preco = *preco;
    d.qtd = *qtd;
    d.codigo = m_documentoEditado;
    if (guardar(346, [&] {
            if (d.codigo > 0)
                m_servico.alterarDocumento(m_c.codigo, d);
            else
                m_servico.adicionarDocumento(m_c.codigo, d);
        })) {
        // Reached only when the line was stored. After a failure the fields and the edit mode
        // remain, so the user can correct the input and try again.
        for (QLineEdit* e : {edtDocNumero, edtDocDescricao, edtDocChave, edtDocPreco, edtDocQtd})
            e->clear();
        m_documentoEditado = 0;
        btnIncluirDocumento->setText(QStringLiteral("Incluir"));
    }
    carregarDetalhes();
    btnTransmitir->setEnabled(false);
    btnGravar->setEnabled(true);
    edtDocNumero->setFocus();
}

// Loads a line into the input fields and remembers its code. Nothing is stored until the user
// presses the button, now captioned "Alterar". The range test guards against a row without an
// entry in m_documentos.
void TfrmCadCTe::editarDocumento(int r) {
    if (m_c.situacao != QLatin1String("A") || r < 0 || r >= m_documentos.size())
        return;
    const LinhaDocumentoCTe& d = m_documentos[r];
    m_documentoEditado = d.codigo;
    edtDocNumero->setText(d.numero > 0 ? QString::number(d.numero) : QString());
    edtDocDescricao->setText(d.descricao);
    edtDocChave->setText(d.chave);
    edtDocPreco->setText(d.preco.toBrazilian(2));
    edtDocQtd->setText(d.qtd.toBrazilian(3));
    btnIncluirDocumento->setText(QStringLiteral("Alterar"));
    edtDocNumero->setFocus();
}

void TfrmCadCTe::excluirDocumento() {
    const int r = gridItens->currentRow();
    if (m_c.situacao != QLatin1String("A") || r < 0 || r >= m_documentos.size())
        return;
    if (!Mensagens::confirmacao(QStringLiteral("Tem certeza que Excluir Item?")))
        return;
    guardar(347, [&] { m_servico.excluirDocumento(m_c.codigo, m_documentos[r].codigo); });
    // If the deleted line was the one being edited, the edit mode ends; otherwise the next press
    // would try to change a line that is gone. The typed fields are kept and would then be added
    // as a new line. The comparison must precede carregarDetalhes, which replaces m_documentos.
    if (m_documentos[r].codigo == m_documentoEditado) {
        m_documentoEditado = 0;
        btnIncluirDocumento->setText(QStringLiteral("Incluir"));
    }
    carregarDetalhes();
    btnTransmitir->setEnabled(false);
    btnGravar->setEnabled(true);
}

// Insurance entries can be added and removed but not edited. The company name is the only field
// that must be filled, and it is checked before the header is saved.
void TfrmCadCTe::incluirSeguro() {
    if (m_c.situacao != QLatin1String("A"))
        return;
    if (edtSegNome->text().trimmed().isEmpty()) {
        Mensagens::informacao(QStringLiteral("Informe o Nome da seguradora!"));
        edtSegNome->setFocus();
        return;
    }
    if (!gravarCabecalho())
        return;
    // gravarCabecalho has just read the controls, so m_c.valorCarga is the cargo value now on
    // screen. With a cargo of 15.000,00 and a blank insured value, the entry gets 15.000,00; a
    // text that is not a number gets the same value without a warning.
    SeguroCTe s;
    s.responsavel = cbResponsavel->currentText();
    s.nome = edtSegNome->text();
    s.apolice = edtSegApolice->text();
    s.averbacao = edtSegAverbacao->text();
    // The insured value starts as the cargo value.
    s.valor = edtSegValor->text().trimmed().isEmpty()
                  ? m_c.valorCarga
                  : numeroDigitado(edtSegValor->text()).value_or(m_c.valorCarga);
    // The fields are emptied only after a successful insert, while cbResponsavel keeps its choice
    // for the next entry.
    if (guardar(348, [&] { m_servico.adicionarSeguro(m_c.codigo, s); }))
        for (QLineEdit* e : {edtSegNome, edtSegValor, edtSegApolice, edtSegAverbacao})
            e->clear();
    carregarDetalhes();
    editado();
}

// Removes the selected entry without asking, unlike excluirDocumento. With no selection currentRow
// returns -1 and nothing happens.
void TfrmCadCTe::excluirSeguro() {
    const int r = gridSeguros->currentRow();
    if (m_c.situacao != QLatin1String("A") || r < 0 || r >= m_seguros.size())
        return;
    guardar(349, [&] { m_servico.excluirSeguro(m_c.codigo, m_seguros[r].codigo); });
    carregarDetalhes();
    editado();
}
