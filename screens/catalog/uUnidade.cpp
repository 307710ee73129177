/*
 * Maintains measurement units and, for the unit current in the main list, its conversions to other
 * units. The base class runs the unit register; this code adds a conversion list and a conversion
 * form as two further pages of `PageControl1`. `mostrarConversoes` ties them to the unit by giving
 * its key to `m_conversoes` before the list is read. A conversion goes from `editarConversao`,
 * which stores record and key, to `btnGravarConversaoClick`, which writes them and returns to the
 * list. `m_editandoConversao` marks the time between the two.
 */
#include "uUnidade.h"

#include "Mensagens.h"
#include "Modal.h"
#include "Unidades.h"
#include "uGrupo.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using ortaga::Currency;

using ortaga::Mensagens;

// The base class receives the `Unidades` object and keeps it in `m_cadastro`; `m_unidades` is a
// typed pointer to that same object and owns nothing. The cast holds only while the base is given
// a `Unidades`.
TfrmUnidade::TfrmUnidade(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmListaEdicao(contexto, std::make_unique<ortaga::Unidades>(contexto.conexao(), contexto.sessao()),
                      parent),
      m_unidades(static_cast<ortaga::Unidades*>(m_cadastro.get())),
      m_conversoes(std::make_unique<ortaga::ConversoesUnidade>(contexto.conexao(), contexto.sessao())) {
    setObjectName(QStringLiteral("frmUnidade"));
    setWindowTitle(QStringLiteral("Unidades"));
    lista->definirColunas(
        {{QStringLiteral("CODIGO"), QStringLiteral("Código"), ColunaLista::Busca::Inicio},
         {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), ColunaLista::Busca::Inicio}});
    lista->definirCores(corBGR(15854823), corBGR(16447733), corBGR(12632256), Qt::black, true);
    colunaInicial = 0;

    edtCodigo = new QLineEdit(pnlCampos);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtCodigo->setMaxLength(10);
    edtNome = new QLineEdit(pnlCampos);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    edtNome->setMaxLength(30);
    edtDecimais = new QLineEdit(pnlCampos);
    edtDecimais->setObjectName(QStringLiteral("edtDecimais"));
    edtDecimais->setMaxLength(1);
    auto* f = new QFormLayout(pnlCampos);
    f->addRow(QStringLiteral("Código"), edtCodigo);
    f->addRow(QStringLiteral("Nome"), edtNome);
    f->addRow(QStringLiteral("Casas Decimais"), edtDecimais);
    campos.texto(edtCodigo, QStringLiteral("CODIGO"));
    campos.texto(edtNome, QStringLiteral("DESCRICAO"));
    campos.texto(edtDecimais, QStringLiteral("N_DECIMAL"));
    focoEdicao = edtCodigo;

    // Conversion list.
    tabConversao = new QWidget;
    tabConversao->setObjectName(QStringLiteral("tabConversao"));
    // The panel works on `m_conversoes` through a plain pointer, so that object has to stay in
    // place while the panel is in use.
    listaConversao = new PainelLista(m_conversoes.get(), tabConversao);
    listaConversao->setObjectName(QStringLiteral("pnlConversao"));
    listaConversao->DBGrid1->setObjectName(QStringLiteral("DBGrid2"));
    // This list is used without its search box and row counter, and the choice of a column by its
    // title is switched off with them.
    listaConversao->escolhaPorTitulo = false;
    listaConversao->grpLocalizar->hide();
    listaConversao->lblRegistros->hide();
    // The factor is shown with three decimals, the same number its editor is given further down. A
    // value that `Currency::parse` cannot read is shown as it is stored.
    listaConversao->definirColunas(
        {{QStringLiteral("COD_UN_DEST"), QStringLiteral("Código")},
         {QStringLiteral("TIPO"), QStringLiteral("Tipo")},
         {QStringLiteral("FATOR"), QStringLiteral("Fator"), ColunaLista::Busca::Nenhuma,
          [](const QVariant& v, const ortaga::Registro&) {
              const auto n = Currency::parse(v.toString());
              return n ? n->toBrazilian(3) : v.toString();
          }}});
    listaConversao->definirCores(corBGR(15854823), corBGR(16447733), corBGR(12632256), Qt::black, true);
    // Buttons lose `autoDefault` because in a dialog Enter would otherwise press one of them while
    // the user is in a field.
    const auto botao = [this](const char* nome, const char* titulo) {
        auto* b = new QPushButton(QString::fromUtf8(titulo), listaConversao);
        b->setObjectName(QLatin1String(nome));
        b->setAutoDefault(false);
        listaConversao->pnlBotoes->addWidget(b);
        return b;
    };
    btnAlterarConversao = botao("btnAlterarConversao", "F3 | Alterar");
    btnNovaConversao = botao("btnNovaConversao", "F2 | Novo");
    btnExcluirConversao = botao("btnExcluirConversao", "F7 | Excluir");
    listaConversao->pnlBotoes->addStretch();
    (new QVBoxLayout(tabConversao))->addWidget(listaConversao);

    // Conversion edit page.
    tabEdConversao = new QWidget;
    tabEdConversao->setObjectName(QStringLiteral("tabEdConversao"));
    pnlConversao = new QWidget(tabEdConversao);
    pnlConversao->setObjectName(QStringLiteral("pnlEdConversao"));
    cbUnidade = new QComboBox(pnlConversao);
    cbUnidade->setObjectName(QStringLiteral("cbUnidade"));
    btnUnidade = new QPushButton(QStringLiteral("F2 | Unidade"), pnlConversao);
    btnUnidade->setObjectName(QStringLiteral("btnUnidade"));
    btnUnidade->setAutoDefault(false);
    cbTipo = new QComboBox(pnlConversao);
    cbTipo->setObjectName(QStringLiteral("cbTipo"));
    // Text and data are the same letter, as with the unit codes that `carregarDestinos` adds to
    // `cbUnidade`.
    cbTipo->addItem(QStringLiteral("D"), QStringLiteral("D"));
    cbTipo->addItem(QStringLiteral("M"), QStringLiteral("M"));
    edtFator = new QLineEdit(pnlConversao);
    edtFator->setObjectName(QStringLiteral("edtFator"));
    auto* fc = new QFormLayout(pnlConversao);
    auto* linhaUnidade = new QHBoxLayout;
    linhaUnidade->addWidget(cbUnidade, 1);
    linhaUnidade->addWidget(btnUnidade);
    fc->addRow(QStringLiteral("F2 | Unidade"), linhaUnidade);
    fc->addRow(QStringLiteral("Tipo"), cbTipo);
    fc->addRow(QStringLiteral("Fator"), edtFator);
    camposConversao.lista(cbUnidade, QStringLiteral("COD_UN_DEST"));
    camposConversao.lista(cbTipo, QStringLiteral("TIPO"));
    camposConversao.numero(edtFator, QStringLiteral("FATOR"), 3);
    btnGravarConversao = new QPushButton(QStringLiteral("F5 | Salvar"), tabEdConversao);
    btnGravarConversao->setObjectName(QStringLiteral("btnGravarConversao"));
    btnCancelarConversao = new QPushButton(QStringLiteral("Esc | Cancelar"), tabEdConversao);
    btnCancelarConversao->setObjectName(QStringLiteral("btnCancelarConversao"));
    auto* vc = new QVBoxLayout(tabEdConversao);
    vc->addWidget(pnlConversao);
    vc->addStretch();
    auto* bc = new QHBoxLayout;
    bc->addStretch();
    for (QPushButton* b : {btnGravarConversao, btnCancelarConversao}) {
        b->setAutoDefault(false);
        bc->addWidget(b);
    }
    vc->addLayout(bc);

    PageControl1->setTabText(0, QStringLiteral("Cadastro"));
    PageControl1->addTab(tabConversao, QStringLiteral("Conversão"));
    PageControl1->addTab(tabEdConversao, QStringLiteral("Conversão"));
    PageControl1->tabBar()->show();
    // Both form pages keep their place in `PageControl1` but have no visible tab, so the user
    // cannot click into a form with no record loaded; code opens the conversion form with
    // `setCurrentWidget`. This is also why two tabs may share the title "Conversão": only the
    // list's can be seen.
    PageControl1->setTabVisible(PageControl1->indexOf(tabCadastro), false);
    PageControl1->setTabVisible(PageControl1->indexOf(tabEdConversao), false);

    connect(btnNovaConversao, &QPushButton::clicked, this, [this] { btnNovaConversaoClick(); });
    connect(btnAlterarConversao, &QPushButton::clicked, this, [this] { btnAlterarConversaoClick(); });
    connect(btnExcluirConversao, &QPushButton::clicked, this, [this] { btnExcluirConversaoClick(); });
    connect(btnGravarConversao, &QPushButton::clicked, this, [this] { btnGravarConversaoClick(); });
    connect(btnCancelarConversao, &QPushButton::clicked, this, [this] { btnCancelarConversaoClick(); });
    connect(btnUnidade, &QPushButton::clicked, this, [this] { btnUnidadeClick(); });
    connect(listaConversao, &PainelLista::duploClique, this, [this] {
        if (btnAlterarConversao->isVisibleTo(this))
            btnAlterarConversaoClick();
    });
    connect(lista, &PainelLista::dadosMudaram, this, [this] { aoMudarUnidade(); });
    // Covers a click on the tab as well as a return from the form by code, so the conversions are
    // read again whenever their page comes to the front.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int i) {
        if (PageControl1->widget(i) == tabConversao)
            mostrarConversoes();
    });
    // These keys are registered for the conversion form, and F2 for `cbUnidade` alone, because F5,
    // Esc and F2 also have other uses in this window.
    teclaBotao(Qt::Key_F5, btnGravarConversao, tabEdConversao);
    teclaBotao(Qt::Key_Escape, btnCancelarConversao, tabEdConversao);
    teclaEm(Qt::Key_F2, cbUnidade, [this] { btnUnidade->click(); });

    Habilitacoes(QStringLiteral("MNUnidades"));
    Botoes();
    // Follows `Habilitacoes`, since the rights are read here. Hiding the button also blocks the
    // action: the click methods return early when their button is not visible.
    btnNovaConversao->setVisible(direitos.incluir);
    btnAlterarConversao->setVisible(direitos.editar);
}

TfrmUnidade::~TfrmUnidade() = default;

void TfrmUnidade::PosOnShow() {
    // The unit list must be filled before the window is used; the base class then does its own
    // work on showing.
    carregarDestinos();
    TfrmListaEdicao::PosOnShow();
}

// Refills the list without losing the choice: the current code is remembered, then looked up
// again. If that unit no longer exists, `findData` returns -1 and nothing is selected.
void TfrmUnidade::carregarDestinos() {
    const QVariant atual = cbUnidade->currentData();
    cbUnidade->clear();
    for (const QString& c : m_unidades->codigos())
        cbUnidade->addItem(c, c);
    cbUnidade->setCurrentIndex(cbUnidade->findData(atual));
}

// Without a current unit there is nothing a conversion could start from, so the tab is hidden.
// This runs each time the main list reports changed data.
void TfrmUnidade::aoMudarUnidade() {
    const bool atual = lista->quantidade() > 0 && !lista->linhaAtual().isEmpty();
    PageControl1->setTabVisible(PageControl1->indexOf(tabConversao), atual);
}

void TfrmUnidade::mostrarConversoes() {
    // The origin must be set before `localiza`, or the panel would list the conversions of the
    // unit shown before.
    m_conversoes->definirOrigem(lista->chaveAtual().toString());
    listaConversao->localiza();
    // Coming from the form, this changes the page and so calls this method once more through
    // `currentChanged`. The second call finds the page already current, no further signal follows
    // and it ends there.
    PageControl1->setCurrentWidget(tabConversao);
}

void TfrmUnidade::BtnExcluirClick() {
    // `isVisibleTo(this)` does not need the window to be on screen, but it is false if the button
    // or a parent between it and the window is hidden.
    if (!BtnExcluir->isVisibleTo(this) || lista->quantidade() == 0)
        return;
    // The system's units are refused before any question.
    try {
        m_unidades->verificarPadrao(lista->chaveAtual());
    } catch (const ortaga::Erro& e) {
        Mensagens::erro(e.mensagem());
        return;
    }
    // The base class does the actual deletion, and it is reached only when `verificarPadrao` did
    // not throw.
    TfrmListaEdicao::BtnExcluirClick();
}

void TfrmUnidade::btnImpClick() {
    // Prints the records now in the list, using a template from the report folder because
    // `interno` is false.
    imprimirCadastro(btnImp, QStringLiteral("RelUnidade.fr3"), false, QStringLiteral("frxDBUnidade"),
                     {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")}, lista->registros(), contexto(),
                     this);
}

// Opens the form for both a new and an existing conversion. An empty `chave` means new; it is kept
// in `m_chaveConversao` and handed to `gravar` on saving.
void TfrmUnidade::editarConversao(ortaga::Registro linha, const QVariant& chave) {
    // The units are loaded before the record is written to the editors, so that `cbUnidade`
    // already holds the code to be selected.
    carregarDestinos();
    m_conversao = std::move(linha);
    m_chaveConversao = chave;
    m_editandoConversao = true;
    PageControl1->setCurrentWidget(tabEdConversao);
    pnlConversao->setEnabled(true);
    camposConversao.escrever(m_conversao);
    cbUnidade->setFocus();
}

void TfrmUnidade::btnNovaConversaoClick() {
    if (!btnNovaConversao->isVisibleTo(this))
        return;
    // A new conversion starts from a record that has the table's columns and goes with an empty
    // key.
    editarConversao(ortaga::Registro(m_conversoes->colunas()), QVariant());
}

void TfrmUnidade::btnAlterarConversaoClick() {
    if (!btnAlterarConversao->isVisibleTo(this) || listaConversao->quantidade() == 0)
        return;
    const QVariant chave = listaConversao->chaveAtual();
    // The record is read again by its key instead of being taken from the list row.
    editarConversao(m_conversoes->ler(chave), chave);
}

void TfrmUnidade::btnExcluirConversaoClick() {
    if (listaConversao->quantidade() == 0)
        return;
    try {
        m_conversoes->excluir(listaConversao->chaveAtual());
    } catch (const std::exception& e) {
        // After a failure the list is not read again and keeps its rows and its selection.
        return mostrarFalha(e);
    }
    listaConversao->localiza();
}

void TfrmUnidade::btnGravarConversaoClick() {
    // With no edit open there is nothing to write, and saving only leads back to the list.
    if (!m_editandoConversao) {
        mostrarConversoes();
        return;
    }
    // The editors are read into a copy, so a refused save leaves `m_conversao` as it was loaded.
    ortaga::Registro linha = m_conversao;
    camposConversao.ler(linha);
    QVariant chave;
    try {
        chave = m_conversoes->gravar(linha, m_chaveConversao);
    } catch (const ortaga::ErroCampo& e) {
        mostrarMensagem(e.tipo(), e.mensagem());
        // The error names the column, and `editor` finds the widget bound to it; an error on a
        // column without an editor shows the message and leaves the focus alone. The form stays
        // open and `m_editandoConversao` stays true, so the user can correct the value and save
        // again.
        if (QWidget* w = camposConversao.editor(e.campo()))
            w->setFocus();
        return;
    } catch (const std::exception& e) {
        return mostrarFalha(e);
    }
    m_editandoConversao = false;
    mostrarConversoes();
    // Has to come after `mostrarConversoes`, which reads the list anew. The key is the one
    // returned by `gravar`, so a conversion just added can be found too.
    listaConversao->selecionar(chave);
}

void TfrmUnidade::btnCancelarConversaoClick() {
    m_editandoConversao = false;
    mostrarConversoes();
}

// Opens a second window of this same class so that a unit can be looked up or added in the middle
// of a conversion, then takes the row it was closed on.
void TfrmUnidade::btnUnidadeClick() {
    btnUnidade->setEnabled(false);
    // Declared outside the block because the code must outlast the second window, which is
    // destroyed before the lists here are read again.
    QVariant escolhida;
    {
        TfrmUnidade outra(contexto());
        ortaga::forms::executarModal(outra);
        escolhida = outra.registroAtual().value(QStringLiteral("CODIGO"));
    }
    btnUnidade->setEnabled(true);
    lista->localiza(); // the other register may have added or changed units
    carregarDestinos();
    // An empty code, as when the other window had no current row, keeps the previous choice. The
    // units were reloaded just before, so one added a moment ago can be selected.
    if (m_editandoConversao && !escolhida.isNull())
        cbUnidade->setCurrentIndex(cbUnidade->findData(escolhida.toString()));
}
