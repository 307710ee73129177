/*
 * Hosts the program's screens as tabs of one page control. MostrarFormulario() either activates a
 * tab that already holds the wanted class or has criarNovaAba() build one; fecharAba() closes a
 * single tab and reopens the default screen after the last. A tab's page is a plain container
 * whose first direct child widget is the screen, and Formulario() relies on that to get from an
 * index to a screen. The page control is visible only while it has tabs, and mudouAba tells
 * listeners of openings, closings and switches made here.
 */
#include "uTDI.h"

#include "Guarda.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

TTDI::TTDI(QWidget* owner, Classe formPadrao) : QWidget(owner), FFormPadrao(std::move(formPadrao)) {
    setObjectName(QStringLiteral("FTDI"));
    FPageControl = new QTabWidget(this);
    FPageControl->setObjectName(QStringLiteral("PageControl"));
    FPageControl->setTabsClosable(true);
    FPageControl->setMovable(true);
    FPageControl->setDocumentMode(true);
    FPageControl->setFont(QFont(QStringLiteral("Tahoma"), 9));
    FPageControl->setFocusPolicy(Qt::NoFocus);
    FPageControl->hide();
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(FPageControl);
    // Close button or middle click: the active tab closes.
    connect(FPageControl, &QTabWidget::tabCloseRequested, this, [this](int i) {
        FPageControl->setCurrentIndex(i);
        Fechar(false);
    });
    FPageControl->tabBar()->installEventFilter(this);
    // Entering a tab runs what activating its screen runs (rights and translation).
    connect(FPageControl, &QTabWidget::currentChanged, this, [this](int i) {
        // While criarNovaAba() is adding a tab its page is still empty, so Formulario() gives null
        // and nothing is run for it here.
        if (QWidget* w = Formulario(i)) {
            // Looked up by name, so screens need no common base class. The meta-object lists only
            // slots, signals and Q_INVOKABLE methods; a screen without such a FormActivate() is
            // passed over.
            const int m = w->metaObject()->indexOfMethod("FormActivate()");
            if (m >= 0)
                w->metaObject()->method(m).invoke(w);
        }
    });
    if (FFormPadrao)
        MostrarFormulario(FFormPadrao, false);
}

TTDI::~TTDI() {
    // Keeps fecharAba() from opening the default screen again once the last tab closes during
    // destruction.
    m_destruindo = true;
    Fechar(true);
}

void TTDI::setMostrarMenuPopup(bool mostrar) {
    m_mostrarMenu = mostrar;
    // The menu is built and connected once, on the first call with true; later calls only switch
    // the shortcut and the context menu policy.
    if (mostrar && !FPopup) {
        FPopup = new QMenu(this);
        FPopup->setObjectName(QStringLiteral("pop"));
        QAction* uma = FPopup->addAction(QStringLiteral("Fechar janela"), this, [this] { Fechar(false); });
        uma->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
        uma->setShortcutContext(Qt::WindowShortcut);
        FPopup->addAction(QStringLiteral("Fechar todas as janelas"), this, [this] { Fechar(true); });
        connect(FPageControl->tabBar(), &QWidget::customContextMenuRequested, this, &TTDI::mostrarMenu);
    }
    // The shortcut works in the whole window while the menu is on the strip.
    if (FPopup) {
        // Relies on "Fechar janela" having been added first.
        QAction* uma = FPopup->actions().first();
        if (mostrar)
            addAction(uma);
        else
            removeAction(uma);
    }
    // customContextMenuRequested is emitted only under Qt::CustomContextMenu, so the default
    // policy silences mostrarMenu().
    FPageControl->tabBar()->setContextMenuPolicy(mostrar ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
}

void TTDI::mostrarMenu(const QPoint& ponto) {
    if (!m_mostrarMenu || !FPopup)
        return;
    // The tab under the mouse becomes the active one, the one "Fechar janela" closes.
    const int i = FPageControl->tabBar()->tabAt(ponto);
    if (i >= 0)
        FPageControl->setCurrentIndex(i);
    FPopup->popup(FPageControl->tabBar()->mapToGlobal(ponto));
}

// Calls `visitante` for each open screen except those of class `excluida` or derived from it; null
// excludes none. The visitor must not close tabs, since the loop goes by index and would skip the
// one that moves up.
void TTDI::VisualizarAbas(const std::function<void(QWidget*)>& visitante, const QMetaObject* excluida) const {
    for (int i = 0; i < FPageControl->count(); ++i)
        if (QWidget* tela = Formulario(i); tela && !(excluida && tela->metaObject()->inherits(excluida)))
            visitante(tela);
}

bool TTDI::eventFilter(QObject* alvo, QEvent* evento) {
    // Middle click on a tab: it becomes the active tab and closes.
    if (alvo == FPageControl->tabBar() && evento->type() == QEvent::MouseButtonRelease) {
        auto* m = static_cast<QMouseEvent*>(evento);
        if (m->button() == Qt::MiddleButton) {
            const int i = FPageControl->tabBar()->tabAt(m->position().toPoint());
            if (i >= 0) {
                FPageControl->setCurrentIndex(i);
                Fechar(false);
                return true;
            }
        }
    }
    return QWidget::eventFilter(alvo, evento);
}

QWidget* TTDI::Formulario(int pagina) const {
    if (pagina < 0 || pagina >= FPageControl->count())
        return nullptr;
    QWidget* folha = FPageControl->widget(pagina);
    // The page's layout is a child too but no QWidget, so it isn't found. A page still loading has
    // no child and gives null.
    const auto filhos = folha->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    return filhos.isEmpty() ? nullptr : filhos.first();
}

// Finds a tab for the class or a class derived from it, preferring one other than the active tab.
// With pages X, Y, X: from page 0 the answer is 2, from page 1 it is 0, and from page 2, with
// nothing after it, it is 2 itself. -1 means there is none.
int TTDI::Pagina(const QMetaObject& meta) const {
    const int ativa = FPageControl->currentIndex();
    auto eh = [&](int i) {
        QWidget* w = Formulario(i);
        return w && w->metaObject()->inherits(&meta);
    };
    const int inicio = (ativa >= 0 && eh(ativa)) ? ativa : 0;
    for (int i = inicio; i < FPageControl->count(); ++i)
        if (i != ativa && eh(i))
            return i;
    return (ativa >= 0 && eh(ativa)) ? ativa : -1;
}

void TTDI::MostrarFormulario(const Classe& classe, bool multi) {
    if (!classe)
        return;
    // With `multi` a further tab is opened even if the class is already on screen.
    if (multi) {
        criarNovaAba(classe);
        return;
    }
    const int anterior = FPageControl->currentIndex();
    const int achada = Pagina(*classe.meta);
    if (achada >= 0) {
        // When the tab found is already active nothing changes, and mudouAba isn't emitted.
        if (achada != anterior) {
            FPageControl->setCurrentIndex(achada);
            emit mudouAba();
        }
        return;
    }
    criarNovaAba(classe);
}

// The tab goes up with a placeholder title before the screen is created, as the screen needs the
// page for its parent. Title and focus follow once it exists.
void TTDI::criarNovaAba(const Classe& classe) {
    auto* folha = new QWidget;
    auto* l = new QVBoxLayout(folha);
    l->setContentsMargins(0, 0, 0, 0);
    const int i = FPageControl->addTab(folha, QStringLiteral("Carregando..."));
    FPageControl->show();
    FPageControl->setCurrentIndex(i);
    emit mudouAba();
    QWidget* tela = nullptr;
    {
        // A screen that fails while opening takes its empty tab away with it (it could never be closed).
        ortaga::AoFalhar desfaz([&] {
            // Looked up again rather than using `i`: tabs can be moved, and creating the screen
            // may have changed their order.
            FPageControl->removeTab(FPageControl->indexOf(folha));
            delete folha;
            FPageControl->setVisible(FPageControl->count() > 0);
            emit mudouAba();
        });
        tela = classe.criar(folha);
    }
    // Turns a screen that is a window, such as a QDialog, into an embedded child. Changing the
    // flags hides the widget, hence the show() further down.
    tela->setWindowFlags(Qt::Widget);
    l->addWidget(tela);
    FPageControl->setTabText(FPageControl->indexOf(folha), tela->windowTitle() + QStringLiteral("      "));
    tela->show();
    QWidget* primeiro = tela->nextInFocusChain();
    // Focus goes to the next widget in the focus chain only if it lies inside the screen; the
    // chain of one without children leads elsewhere.
    if (primeiro && tela->isAncestorOf(primeiro))
        primeiro->setFocus();
}

// Returns false, with the tab kept, for an index without a screen or when the screen's close() is
// refused.
bool TTDI::fecharAba(int indice) {
    QWidget* tela = Formulario(indice);
    if (!tela)
        return false;
    if (!tela->close())
        return false; // the screen refused
    QWidget* folha = FPageControl->widget(indice);
    FPageControl->removeTab(indice);
    // removeTab() only detaches the page; deleting it also destroys the screen inside.
    delete folha;
    emit mudouAba();
    FPageControl->setVisible(FPageControl->count() > 0);
    // Closing the last tab brings the default screen back.
    if (!m_destruindo && FPageControl->count() == 0 && FFormPadrao)
        MostrarFormulario(FFormPadrao, false);
    return true;
}

void TTDI::Fechar(bool todas) {
    if (FPageControl->currentIndex() < 0)
        return;
    if (!todas) {
        fecharAba(FPageControl->currentIndex());
        return;
    }
    // Every tab open now gets one close attempt, in tab order.
    QList<QWidget*> folhas;
    for (int i = 0; i < FPageControl->count(); ++i)
        folhas << FPageControl->widget(i);
    for (QWidget* f : folhas) {
        const int i = FPageControl->indexOf(f);
        // A page that has already left the page control gives -1 and is skipped.
        if (i >= 0)
            fecharAba(i);
    }
    FPageControl->setVisible(FPageControl->count() > 0);
}
