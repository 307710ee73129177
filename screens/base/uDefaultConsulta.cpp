/*
 * Joins a search list to the register window that maintains its rows. Buttons, function keys, a
 * double click and Delete in the grid lead to the same handlers, which create a register window
 * through FFormCadastro, run it modally and list again. A screen therefore sets FFormCadastro and
 * FTabelaCpChave before the user can reach those commands. The first listing waits until the
 * window is first shown, so the screen can still adjust controls and conditions after
 * construction.
 */
#include "uDefaultConsulta.h"

#include "Mensagens.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using ortaga::Mensagens;

TfrmDefaultConsulta::TfrmDefaultConsulta(ortaga::Contexto& contexto,
                                         std::unique_ptr<ortaga::Cadastro> cadastro, QWidget* parent)
    : TfrmDefault(contexto, parent), dtsDefault(cadastro.get()), m_cadastro(std::move(cadastro)) {
    if (!dtsDefault)
        throw ortaga::Erro(QStringLiteral("DataSet não foi assinalado, favor conferir!"));
    lista = new PainelLista(dtsDefault, this);
    lista->escolhaPorTitulo = false;
    lista->tituloLocalizar = QStringLiteral("Àrea de Pesquisa");
    lista->grpLocalizar->setTitle(lista->tituloLocalizar);
    lista->grpLocalizar->setObjectName(QStringLiteral("BoxPesquisa"));
    lista->edtLoc->setObjectName(QStringLiteral("edtTextoPesquisa"));
    lista->DBGrid1->setObjectName(QStringLiteral("DBGrid"));
    lista->lblRegistros->hide();
    // The virtual call is made when the list asks for its conditions, not here, so a screen's
    // override of GetCondicoes() takes part.
    lista->condicoesExtras = [this] { return GetCondicoes(); };
    // These three only point at controls inside `lista`; they are shortcuts, not further widgets.
    DBGrid = lista->DBGrid1;
    BoxPesquisa = lista->grpLocalizar;
    edtTextoPesquisa = lista->edtLoc;
    const auto botao = [this](const char* nome, const char* titulo) {
        auto* b = new QPushButton(QString::fromUtf8(titulo), lista);
        b->setObjectName(QLatin1String(nome));
        // In a dialog, Enter would otherwise click an auto-default button instead of moving on to
        // the next control.
        b->setAutoDefault(false);
        lista->pnlBotoes->addWidget(b);
        return b;
    };
    btnNovo = botao("btnNovo", "F2 | Novo");
    btnAlterar = botao("btnAlterar", "F3 | Alterar");
    btnDeletar = botao("btnDeletar", "F4 | Cancelar");
    btnAtualizar = botao("btnAtualizar", "F5 | Atualizar");
    lista->pnlBotoes->addStretch();
    auto* v = new QVBoxLayout(this);
    v->addWidget(lista);

    connect(btnNovo, &QPushButton::clicked, this, [this] { btnNovoClick(); });
    connect(btnAlterar, &QPushButton::clicked, this, [this] { btnAlterarClick(); });
    connect(btnDeletar, &QPushButton::clicked, this, [this] { btnDeletarClick(); });
    connect(btnAtualizar, &QPushButton::clicked, this, [this] { btnAtualizarClick(); });
    connect(lista, &PainelLista::dadosMudaram, this, [this] { AtualizarBotoes(); });
    connect(lista, &PainelLista::duploClique, this, [this] {
        // A double click does not pass through the button, so its visibility is checked here.
        // isVisibleTo() looks at the button's own state relative to this window.
        if (btnAlterar->isVisibleTo(this))
            btnAlterarClick();
    });
    // These keys act only while their button is visible, so hiding btnAlterar in AtualizarBotoes()
    // turns off F3 as well.
    teclaBotao(Qt::Key_F2, btnNovo);
    teclaBotao(Qt::Key_F3, btnAlterar);
    teclaBotao(Qt::Key_F4, btnDeletar);
    teclaBotao(Qt::Key_F5, btnAtualizar);
    // Bound to the grid alone, so Delete still erases text in the search box.
    teclaEm(Qt::Key_Delete, DBGrid, [this] {
        if (btnDeletar->isVisibleTo(this))
            btnDeletarClick();
    });
    // During construction this runs this class's version, even where a screen overrides it; later
    // calls reach the override.
    AtualizarBotoes();
}

void TfrmDefaultConsulta::AtualizarBotoes() {
    const bool linhas = lista->quantidade() > 0;
    btnAlterar->setVisible(linhas);
    btnDeletar->setVisible(linhas);
}

void TfrmDefaultConsulta::PosOnShow() {
    AjustarControles();
    lista->limpar();
    if (FAbrirQuery)
        AbrirConsulta();
}

// Only ortaga::Erro is turned into a message; other exceptions pass on to the caller.
void TfrmDefaultConsulta::AbrirConsulta(const QVariant& chave) {
    try {
        lista->localiza(chave);
    } catch (const ortaga::Erro& e) {
        Mensagens::erro(QStringLiteral("Ocorreu o erro abaixo ao executar o processo escolhido.\r\n") +
                        e.mensagem());
    }
}

std::unique_ptr<TfrmDefaultCadastro> TfrmDefaultConsulta::janelaCadastro() {
    // Calling an empty std::function would throw std::bad_function_call; this check raises an Erro
    // instead, which the button handlers show as a message.
    if (!FFormCadastro)
        throw ortaga::Erro(
            QStringLiteral("DataSet não foi assinalado no formulário de manutenção, favor corrigir!"));
    return FFormCadastro();
}

void TfrmDefaultConsulta::btnNovoClick() {
    try {
        auto tela = janelaCadastro();
        const TRetornoCadastro r = TfrmDefaultCadastro::incluir(*tela, FTabelaCpChave);
        if (r.Alterado)
            AbrirConsulta(r.Identificador);
    } catch (const ortaga::Erro& e) {
        Mensagens::erro(e.mensagem());
    }
}

void TfrmDefaultConsulta::btnAlterarClick() {
    if (lista->quantidade() == 0)
        return;
    try {
        auto tela = janelaCadastro();
        // Read before the window opens and used again afterwards to return to the same row.
        const QVariant chave = lista->chaveAtual();
        const TRetornoCadastro r = TfrmDefaultCadastro::alterar(*tela, FTabelaCpChave, chave);
        if (r.Alterado)
            AbrirConsulta(chave);
    } catch (const ortaga::Erro& e) {
        Mensagens::erro(e.mensagem());
    }
}

void TfrmDefaultConsulta::btnDeletarClick() {
    if (lista->quantidade() == 0)
        return;
    try {
        auto tela = janelaCadastro();
        // The result is not looked at: the list is read again even after a cancel, and without a
        // key, since the row may be gone.
        TfrmDefaultCadastro::excluir(*tela, FTabelaCpChave, lista->chaveAtual());
        AbrirConsulta();
    } catch (const ortaga::Erro& e) {
        Mensagens::erro(e.mensagem());
    }
}

void TfrmDefaultConsulta::btnAtualizarClick() {
    // While the button is hidden, neither a click nor F5 can start a second refresh.
    btnAtualizar->hide();
    try {
        lista->localiza();
    } catch (const std::exception&) {
        // the list stays as it was
    }
    btnAtualizar->show();
}

void TfrmDefaultConsulta::Manutencao(QWidget* container, std::unique_ptr<TfrmDefaultConsulta> tela) {
    static QPointer<TfrmDefaultConsulta> anterior;
    // The QPointer turns null when the container has already destroyed the window, and deleting
    // null does nothing. There is a single slot for all containers, so showing a window in one
    // also removes the window last shown in another.
    delete anterior.data();
    anterior = tela.get();
    TfrmDefaultConsulta* t = tela.release();
    // The container now owns the window, which is why it was released above. Qt::Widget makes the
    // dialog an embedded child, and as setParent() hides it, show() is needed at the end.
    t->setParent(container, Qt::Widget);
    if (!container->layout()) {
        auto* l = new QVBoxLayout(container);
        l->setContentsMargins(0, 0, 0, 0);
    }
    container->layout()->addWidget(t);
    t->show();
}
