/*
 * Keeps a list and the form that edits its rows on two pages of one window. New and edit load
 * `m_registro`, note the original key and the state, and turn to the form; saving stores the row,
 * lists again at its key and turns back, while cancelling only turns back. `m_estado` tells
 * whether a row is being typed, and callers set it, not the page-switching methods. The user's
 * rights act through button visibility, which keys, double click and handlers all respect.
 */
#include "uListaEdicao.h"

#include "GravaLog.h"
#include "Mensagens.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using ortaga::Mensagens;

// Shows a text with the kind of message an error carries; a kind without its own case is shown as
// information. The register window uses it too for field errors.
void mostrarMensagem(Mensagens::Tipo tipo, const QString& texto) {
    switch (tipo) {
    case Mensagens::Tipo::Erro:
        Mensagens::erro(texto);
        break;
    case Mensagens::Tipo::Atencao:
        Mensagens::atencao(texto);
        break;
    case Mensagens::Tipo::Simples:
        Mensagens::simples(texto);
        break;
    default:
        Mensagens::informacao(texto);
        break;
    }
}

TfrmListaEdicao::TfrmListaEdicao(ortaga::Contexto& contexto, std::unique_ptr<ortaga::Cadastro> cadastro,
                                 QWidget* parent)
    : TfrmDefault(contexto, parent), m_cadastro(std::move(cadastro)) {
    montar();
}

void TfrmListaEdicao::montar() {
    // Checked before anything is built, because the list below receives the raw pointer.
    if (!m_cadastro)
        throw ortaga::Erro(QStringLiteral("DataSet não foi setado na tela de cadastro, favor corrigir."));
    resize(520, 440);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Without tabs to click, the pages are turned by mostrarLista() and mostrarEdicao(), which
    // also lock and unlock the fields.
    PageControl1->tabBar()->hide();

    tabLista = new QWidget;
    tabLista->setObjectName(QStringLiteral("tabLista"));
    lista = new PainelLista(m_cadastro.get(), tabLista);
    auto* vl = new QVBoxLayout(tabLista);
    vl->addWidget(lista);
    const auto botao = [this](const char* nome, const char* titulo) {
        auto* b = new QPushButton(QString::fromUtf8(titulo), lista);
        b->setObjectName(QLatin1String(nome));
        b->setAutoDefault(false);
        lista->pnlBotoes->addWidget(b);
        return b;
    };
    bbNovo = botao("bbNovo", "F2 | Novo");
    bbAlterar = botao("bbAlterar", "F3 | Alterar");
    BtnExcluir = botao("BtnExcluir", "F7 | Excluir");
    btnImp = botao("btnImp", "F4 | Imprimir");
    lista->pnlBotoes->addStretch();

    tabCadastro = new QWidget;
    tabCadastro->setObjectName(QStringLiteral("tabCadastro"));
    pnlCampos = new QWidget(tabCadastro);
    pnlCampos->setObjectName(QStringLiteral("pnlCampos"));
    pnlCampos->setEnabled(false);
    btnGravar = new QPushButton(QStringLiteral("F5 | Salvar"), tabCadastro);
    btnGravar->setObjectName(QStringLiteral("btnGravar"));
    btnCancelar = new QPushButton(QStringLiteral("Esc | Cancelar"), tabCadastro);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    for (QPushButton* b : {btnGravar, btnCancelar})
        b->setAutoDefault(false);
    auto* ve = new QVBoxLayout(tabCadastro);
    ve->addWidget(pnlCampos);
    ve->addStretch();
    auto* be = new QHBoxLayout;
    be->addStretch();
    be->addWidget(btnGravar);
    be->addWidget(btnCancelar);
    ve->addLayout(be);

    PageControl1->addTab(tabLista, QStringLiteral("Lista"));
    PageControl1->addTab(tabCadastro, QStringLiteral("Cadastro"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(PageControl1);

    connect(bbNovo, &QPushButton::clicked, this, [this] { bbNovoClick(); });
    connect(bbAlterar, &QPushButton::clicked, this, [this] { bbAlterarClick(); });
    connect(BtnExcluir, &QPushButton::clicked, this, [this] { BtnExcluirClick(); });
    connect(btnImp, &QPushButton::clicked, this, [this] { btnImpClick(); });
    connect(btnGravar, &QPushButton::clicked, this, [this] { btnGravarClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    connect(lista, &PainelLista::duploClique, this, [this] {
        if (bbAlterar->isVisibleTo(this))
            bbAlterarClick();
    });

    tecla(Qt::Key_Delete, Qt::ControlModifier, {}); // the grid never deletes by itself
    // The last argument ties a key to a page: F2 does nothing while a row is being edited, and F5
    // saves only there. Esc cancels the edit on the form page, but on the list page it goes on to
    // reject().
    teclaBotao(Qt::Key_F2, bbNovo, tabLista);
    teclaBotao(Qt::Key_F3, bbAlterar, tabLista);
    teclaBotao(Qt::Key_F4, btnImp, tabLista);
    tecla(
        Qt::Key_F6, [this] { lista->edtLoc->setFocus(); }, tabLista);
    teclaBotao(Qt::Key_F7, BtnExcluir, tabLista);
    teclaBotao(Qt::Key_F5, btnGravar, tabCadastro);
    teclaBotao(Qt::Key_Escape, btnCancelar, tabCadastro);
}

// Remembers the button as well as hiding it; otherwise the next Botoes() would show it again to a
// user with the right.
void TfrmListaEdicao::semBotao(QPushButton* botao) {
    m_semUso.insert(botao);
    botao->hide();
}

// Applies `direitos` as they stand at the call, so it belongs after Habilitacoes(). A button given
// to semBotao() stays hidden whatever the rights.
void TfrmListaEdicao::Botoes() {
    const auto mostrar = [this](QPushButton* b, bool direito) {
        b->setVisible(direito && !m_semUso.contains(b));
    };
    mostrar(bbNovo, direitos.incluir);
    mostrar(bbAlterar, direitos.editar);
    // The right counts only when the screen demands it: with exclusaoExigeDireito false the button
    // shows even if direitos.excluir is false.
    mostrar(BtnExcluir, !exclusaoExigeDireito || direitos.excluir);
    mostrar(btnImp, true);
}

void TfrmListaEdicao::PosOnShow() {
    mostrarLista();
    lista->escolherColuna(colunaInicial);
}

void TfrmListaEdicao::mostrarLista() {
    pnlCampos->setEnabled(false);
    PageControl1->setCurrentWidget(tabLista);
    lista->edtLoc->setFocus();
}

// Expects `m_registro` to be loaded already. The page is turned and the fields enabled before the
// focus is set, since a disabled widget cannot take it.
void TfrmListaEdicao::mostrarEdicao() {
    PageControl1->setCurrentWidget(tabCadastro);
    pnlCampos->setEnabled(true);
    campos.escrever(m_registro);
    // The screen's own choice wins over the first bound field; with neither, the focus is left
    // alone.
    if (QWidget* foco = focoEdicao ? focoEdicao : campos.primeiro())
        foco->setFocus();
}

// A field error is something the user can correct, so it is shown with the focus on its field and
// not logged. Anything else is logged under the form's name and then shown.
void TfrmListaEdicao::mostrarFalha(const std::exception& e) {
    if (const auto* campo = dynamic_cast<const ortaga::ErroCampo*>(&e)) {
        mostrarMensagem(campo->tipo(), campo->mensagem());
        if (QWidget* w = campos.editor(campo->campo()))
            w->setFocus();
        return;
    }
    const auto* erro = dynamic_cast<const ortaga::Erro*>(&e);
    const QString texto = erro ? erro->mensagem() : QString::fromUtf8(e.what());
    GravaLog(objectName() + QStringLiteral(": ") + texto);
    Mensagens::erro(texto);
}

void TfrmListaEdicao::bbNovoClick() {
    if (!bbNovo->isVisibleTo(this))
        return;
    try {
        // State and page change only after this succeeds, so a failure leaves the user on the
        // list.
        m_registro = m_cadastro->novoRegistro();
    } catch (const std::exception& e) {
        return mostrarFalha(e);
    }
    // Drops the key of an earlier edit; a null original key goes with a new row.
    m_chaveOriginal = QVariant();
    m_estado = Estado::Inserindo;
    mostrarEdicao();
}

void TfrmListaEdicao::bbAlterarClick() {
    // Double click and direct calls arrive here too, so the user's right, seen through the button,
    // and the presence of a row are checked again.
    if (!bbAlterar->isVisibleTo(this) || lista->quantidade() == 0)
        return;
    const QVariant chave = lista->chaveAtual();
    try {
        m_registro = m_cadastro->lerRegistro(chave);
    } catch (const std::exception& e) {
        return mostrarFalha(e);
    }
    if (m_registro.isEmpty()) { // deleted meanwhile at another terminal
        lista->localiza();
        return;
    }
    // Kept apart from the fields, so saving still knows which row was read even if its key column
    // was edited.
    m_chaveOriginal = chave;
    m_estado = Estado::Editando;
    mostrarEdicao();
}

void TfrmListaEdicao::BtnExcluirClick() {
    if (!BtnExcluir->isVisibleTo(this) || lista->quantidade() == 0)
        return;
    // An empty confirmacaoExclusao deletes without asking.
    if (!confirmacaoExclusao.isEmpty() && !Mensagens::confirmacao(confirmacaoExclusao))
        return;
    try {
        m_cadastro->excluir(lista->chaveAtual());
    } catch (const std::exception& e) {
        return mostrarFalha(e);
    }
    lista->localiza();
}

void TfrmListaEdicao::btnGravarClick() {
    // With no row being inserted or edited there is nothing to store, so the button just goes back
    // to the list.
    if (m_estado == Estado::Navegando) {
        mostrarLista();
        return;
    }
    // Works on a copy: if reading or storing fails, `m_registro`, the state and the typed values
    // stay, and the user can correct and save again.
    ortaga::Registro linha = m_registro;
    QVariant chave;
    try {
        campos.ler(linha); // a field bound to a column the register doesn't have throws
        chave = m_cadastro->gravarRegistro(linha, m_chaveOriginal);
    } catch (const std::exception& e) {
        return mostrarFalha(e);
    }
    m_registro = linha;
    m_estado = Estado::Navegando;
    // Going to the stored key puts a newly inserted row in view as the current one.
    lista->localiza(chave);
    mostrarLista();
}

void TfrmListaEdicao::btnCancelarClick() {
    // `m_registro` keeps its old content, which the next new or edit replaces before showing the
    // form.
    m_estado = Estado::Navegando;
    mostrarLista();
}

void TfrmListaEdicao::reject() {
    // The base may ask first, and the user may decline. The window is then still visible, and the
    // state must survive so that the row can still be saved.
    TfrmDefault::reject();
    if (!isVisible()) // a row still being typed is dropped with the window
        m_estado = Estado::Navegando;
}
