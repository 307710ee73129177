/*
 * Provides the common behaviour of the program's dialogs: keyboard shortcuts, upper-case typing,
 * input masks, window placement and the question before closing, plus a ready-made dialog with
 * confirm and cancel buttons. A filter on the whole application brings key presses to a table of
 * shortcuts, searched from the newest entry; an Enter that matches none is turned into Tab.
 * One-time setup runs on the first show and decides from names, labels and hints which edit boxes
 * keep their case, so boxes have to be created and marked before then. Leaving without confirming
 * goes through reject, which asks first unless a flag tells it not to.
 */
#include "uDefault.h"

#include "LargurasColunas.h"

#include "Mensagens.h"
#include "Modal.h"
#include "Permissoes.h"
#include "ufuncoes.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTableView>
#include <QTextEdit>
#include <QVBoxLayout>

using ortaga::Mensagens;

namespace {

const char* const PropriedadeCaixaLivre = "ortagaCaixaLivre";

// Only strings are trimmed and tested for emptiness, so a number 0 or a false counts as a value.
bool branco(const QVariant& v) {
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

QString texto(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

// textEdited fires for the user's typing but not for setText, so writing the formatted text back
// does not call this handler again. Each call connects one more handler, so call it once per box.
void mascara(QLineEdit* edit, QString (*formato)(const QString&)) {
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, formato](const QString& t) {
        int cursor = edit->cursorPosition();
        const QString novo = TfrmDefault::aplicarMascara(t, formato, cursor);
        // setText moves the caret to the end, so the position worked out by aplicarMascara has to
        // be set after it.
        if (novo != t)
            edit->setText(novo);
        edit->setCursorPosition(cursor);
    });
}

// Words of a field's name or label that say its text is a path, a file or folder name, an e-mail, an
// address on the network, a password or a key: such text keeps the case it is typed in.
bool palavraDeCaixaLivre(const QString& palavra) {
    // Entries must be lower case and without accents, as palavras delivers them, and they match
    // whole words only: "E-mail" is split into e and mail, and mail is found here.
    static const QSet<QString> palavras = {
        QStringLiteral("caminho"),     QStringLiteral("caminhos"),   QStringLiteral("pasta"),
        QStringLiteral("pastas"),      QStringLiteral("diretorio"),  QStringLiteral("diretorios"),
        QStringLiteral("path"),        QStringLiteral("dir"),        QStringLiteral("arquivo"),
        QStringLiteral("arquivos"),    QStringLiteral("file"),       QStringLiteral("email"),
        QStringLiteral("mail"),        QStringLiteral("url"),        QStringLiteral("site"),
        QStringLiteral("http"),        QStringLiteral("https"),      QStringLiteral("www"),
        QStringLiteral("senha"),       QStringLiteral("password"),   QStringLiteral("chave"),
        QStringLiteral("key"),         QStringLiteral("token"),      QStringLiteral("csc"),
        QStringLiteral("certificado"), QStringLiteral("servidor"),   QStringLiteral("host"),
        QStringLiteral("smtp"),        QStringLiteral("webservice"), QStringLiteral("database"),
        QStringLiteral("xml"),         QStringLiteral("fdb")};
    return palavras.contains(palavra);
}

// The words of a text: accents dropped, lower case, split at every non-letter and where a name's humps
// begin ("edtPathRestore" gives edt, path, restore).
QStringList palavras(const QString& texto) {
    // Form D splits an accented letter into its base letter and a combining mark; skipping the
    // marks turns "Diretório" into "Diretorio".
    QString simples;
    for (const QChar c : texto.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            simples += c;
    QStringList r;
    QString atual;
    QChar anterior;
    for (const QChar c : simples) {
        // A capital starts a new word only after a lower-case letter, so "XMLPath" stays one word,
        // xmlpath.
        const bool corta = !c.isLetter() || (c.isUpper() && anterior.isLower());
        if (corta && !atual.isEmpty()) {
            r << atual.toLower();
            atual.clear();
        }
        if (c.isLetter())
            atual += c;
        anterior = c;
    }
    if (!atual.isEmpty())
        r << atual.toLower();
    return r;
}

// The path from `layout` down to the item holding `w`: each layout with the index of its item on the way.
bool caminhoAte(QLayout* layout, const QWidget* w, QList<std::pair<QLayout*, int>>& caminho) {
    // Searches depth first. Each step is added before going down and removed when its branch
    // fails, so a failed search leaves caminho as it was; a null layout simply finds nothing.
    for (int i = 0; layout && i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        caminho.append({layout, i});
        if (item->widget() == w || (item->layout() && caminhoAte(item->layout(), w, caminho)))
            return true;
        caminho.removeLast();
    }
    return false;
}

QString textoDe(QLayoutItem* item) {
    // An empty grid cell gives a null item; that and a widget that is not a label both yield empty
    // text, which rotuloDe takes as "keep looking".
    const auto* l = item ? qobject_cast<const QLabel*>(item->widget()) : nullptr;
    return l ? l->text() : QString();
}

} // namespace

// A label whose buddy is the control wins over position. Without one, the label is looked for by
// layout, and an empty string means none was found.
QString TfrmDefault::rotuloDe(const QWidget* w) {
    if (const QWidget* janela = w->window())
        for (const QLabel* l : janela->findChildren<QLabel*>())
            if (l->buddy() == w)
                return l->text();
    // The layout that holds the control, or the row of a layout that holds it: a form row's label, the label
    // before it in a grid row or a box.
    QList<std::pair<QLayout*, int>> caminho;
    for (QWidget* pai = w->parentWidget(); pai && caminho.isEmpty(); pai = pai->parentWidget()) {
        caminhoAte(pai->layout(), w, caminho);
        if (pai->isWindow())
            break;
    }
    // Goes from the innermost layout outwards. A box that comes first in a horizontal layout has
    // nothing before it, so the search moves on to the form row holding that layout and takes the
    // row's label.
    for (qsizetype i = caminho.size() - 1; i >= 0; --i) {
        auto [layout, indice] = caminho[i];
        QString texto;
        if (auto* f = qobject_cast<QFormLayout*>(layout)) {
            int linha = -1;
            QFormLayout::ItemRole papel;
            f->getItemPosition(indice, &linha, &papel);
            if (linha >= 0 && papel == QFormLayout::FieldRole)
                texto = textoDe(f->itemAt(linha, QFormLayout::LabelRole));
        } else if (auto* g = qobject_cast<QGridLayout*>(layout)) {
            int linha = -1, coluna = -1, linhas = 0, colunas = 0;
            g->getItemPosition(indice, &linha, &coluna, &linhas, &colunas);
            // A control at row 2, column 1 takes the label at row 2, column 0; column 0 has no
            // cell to its left.
            if (coluna > 0)
                texto = textoDe(g->itemAtPosition(linha, coluna - 1));
        } else if (indice > 0) {
            texto = textoDe(layout->itemAt(indice - 1));
        }
        if (!texto.isEmpty())
            return texto;
    }
    return {};
}

bool TfrmDefault::caixaLivre(const QLineEdit* e) {
    if (e->property(PropriedadeCaixaLivre).toBool() || e->echoMode() != QLineEdit::Normal)
        return true;
    // The box of an editable combo is known by the combo.
    const QWidget* campo = qobject_cast<const QComboBox*>(e->parentWidget()) ? e->parentWidget() : e;
    const QStringList textos = {campo->objectName(), rotuloDe(campo), e->placeholderText(), campo->toolTip()};
    for (const QString& t : textos)
        for (const QString& p : palavras(t))
            if (palavraDeCaixaLivre(p))
                return true;
    return false;
}

namespace {

QString formatoCPFCNPJ(const QString& t) {
    // Counts digits alone, so separators already in the box do not matter: 11 digits are still
    // formatted as a CPF, and the twelfth switches the box to the CNPJ format.
    const QString d = ortaga::ApenasDigitos(t);
    return d.size() <= 11 ? ortaga::FormatarCPF(d) : ortaga::FormatarCNPJ(d);
}

} // namespace

int TParametrosSelecao::Add(const ortaga::CondicaoLista& condicao) {
    // A condition with a blank column or value is not stored, and Count() comes back as it stands.
    if (condicao.coluna.trimmed().isEmpty() || branco(condicao.valor))
        return Count();
    m_condicoes << condicao;
    return Count() - 1;
}

TfrmDefault::TfrmDefault(ortaga::Contexto& contexto, QWidget* parent)
    : QDialog(parent), m_contexto(contexto), m_sessao(contexto.sessao()) {
    // Only the system menu's close button, as the register windows have it.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Key presses are delivered to the focused control, not to the dialog, so the filter sits on
    // the application to see them first. Qt drops it when this object is destroyed.
    qApp->installEventFilter(this);
}

TfrmDefault::~TfrmDefault() = default;

// objectName must be set before this call: it is the key both for linking the form to the screen
// and for reading the user's rights.
void TfrmDefault::Habilitacoes(const QString& tela) {
    ortaga::Telas& telas = contexto().servico<ortaga::Telas>();
    telas.vincularFormulario(tela, objectName());
    direitos = telas.direitos(objectName(), m_sessao.usuario);
}

void TfrmDefault::tecla(int t, Qt::KeyboardModifiers modificadores, std::function<void()> acao,
                        QWidget* pagina) {
    // New entries go to the front and trataTecla stops at the first match, so a later registration
    // of the same key overrides an earlier one.
    m_teclas.insert(m_teclas.begin(), Tecla{t, modificadores, std::move(acao), pagina});
}

// The button's state is tested when the key is pressed, not here. With the button hidden or
// disabled nothing is clicked, but the key still counts as handled.
void TfrmDefault::teclaBotao(int t, QPushButton* botao, QWidget* pagina) {
    tecla(
        t,
        [this, botao] {
            if (botao->isVisibleTo(this) && botao->isEnabled())
                botao->click();
        },
        pagina);
}

// The entry applies only while the key goes to this control or to a widget inside it; elsewhere
// the search continues with the other entries.
void TfrmDefault::teclaEm(int t, QWidget* controle, std::function<void()> acao) {
    m_teclas.insert(m_teclas.begin(), Tecla{t, Qt::NoModifier, std::move(acao), nullptr, controle});
}

// Must be called before the first show, because aoCriarMostrando reads the mark just once;
// PosOnShow is already too late.
void TfrmDefault::manterCaixa(QLineEdit* edit) {
    edit->setProperty(PropriedadeCaixaLivre, true);
}

bool TfrmDefault::trataTecla(QWidget* alvo, QKeyEvent* k) {
    // Qt marks keys of the numeric pad with their own modifier; removing it lets them match
    // entries registered without it.
    const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
    for (const Tecla& t : m_teclas) {
        if (t.tecla != k->key() || t.modificadores != mods)
            continue;
        // Skipping entries of hidden pages lets several pages register the same key, each with its
        // own action.
        if (t.pagina && !t.pagina->isVisible())
            continue;
        if (t.controle && alvo != t.controle && !t.controle->isAncestorOf(alvo))
            continue;
        if (t.acao)
            t.acao();
        return true;
    }
    // Enter without Ctrl moves on like Tab (multi-line boxes keep their line breaks).
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(mods & Qt::ControlModifier) &&
        !qobject_cast<QTextEdit*>(alvo) && !qobject_cast<QPlainTextEdit*>(alvo)) {
        // The Tab is sent through the application and so passes this filter again; an entry
        // registered for Tab would also run on Enter. Shift+Enter moves forward too, as the new
        // event carries no modifiers.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(alvo, &tab);
        return true;
    }
    return false;
}

bool TfrmDefault::eventFilter(QObject* alvo, QEvent* evento) {
    // The window sees the keys of its own controls first (popups and other windows are left alone; a
    // window shown inside another one still sees its own).
    if (evento->type() == QEvent::KeyPress && alvo->isWidgetType()) {
        auto* w = static_cast<QWidget*>(alvo);
        if ((w == this || isAncestorOf(w)) && isVisible() && isEnabled() &&
            trataTecla(w, static_cast<QKeyEvent*>(evento)))
            return true;
    }
    return QDialog::eventFilter(alvo, evento);
}

void TfrmDefault::aoCriarMostrando() {
    // Plain edit boxes type in upper case, but for paths, file names, e-mails, addresses, passwords and keys.
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        // Compares the exact class, so subclasses with their own meta-object keep the text as
        // typed.
        if (e->metaObject() != &QLineEdit::staticMetaObject || caixaLivre(e))
            continue;
        connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            const QString maiusculas = t.toUpper();
            if (maiusculas == t)
                return;
            // The caret is read before setText, which would move it to the end. setText does not
            // emit textEdited, so the handler does not repeat.
            const int pos = e->cursorPosition();
            e->setText(maiusculas);
            e->setCursorPosition(pos);
        });
    }
    // On an 800 x 600 screen a tall window goes to the top left corner; otherwise it is centred on the main
    // window (or the screen).
    const QScreen* tela = screen();
    if (tela && abreNoCanto(tela->geometry().size(), height())) {
        move(0, 0);
    } else {
        // Puts centre over centre: with the main window centred at (960, 540), a 400 x 300 dialog
        // has its own centre at (199, 149) and moves to (761, 391).
        QWidget* principal = parentWidget() ? parentWidget()->window() : QApplication::activeWindow();
        if (principal && principal != this && principal->isVisible())
            move(principal->frameGeometry().center() - rect().center());
        else if (tela)
            move(tela->availableGeometry().center() - rect().center());
    }
}

void TfrmDefault::showEvent(QShowEvent* e) {
    if (!m_mostrado) {
        // The order matters: case rules and position are set before the window appears, while
        // PosOnShow runs once, after the base class has handled the event and the lists have been
        // adjusted.
        m_mostrado = true;
        aoCriarMostrando();
        QDialog::showEvent(e);
        guardarColunas();
        PosOnShow();
    } else {
        QDialog::showEvent(e);
    }
    ortaga::forms::GetComponentes(contexto(), this);
}

// No list of a window is cut below its titles and values: the lists there when the window is first
// polished (before it shows) and when it is first shown.
void TfrmDefault::guardarColunas() {
    // Runs at polish and again at the first show, so manterColunasLegiveis can receive the same
    // list more than once.
    for (QTableView* grade : findChildren<QTableView*>())
        ortaga::forms::manterColunasLegiveis(grade);
}

bool TfrmDefault::event(QEvent* e) {
    if (e->type() == QEvent::Polish)
        guardarColunas();
    // Activation before the first show has finished its setup is ignored; showEvent makes the same
    // call itself.
    if (e->type() == QEvent::WindowActivate && m_mostrado) {
        ortaga::forms::GetComponentes(contexto(), this);
    }
    return QDialog::event(e);
}

// Esc and the window's close button also arrive here through QDialog. An empty confirmacaoSaida
// closes without a question, and a refusal leaves the window open.
void TfrmDefault::reject() {
    if (!m_fechando && !confirmacaoSaida.isEmpty() && !Mensagens::confirmacao(confirmacaoSaida))
        return;
    // Cleared so that a dialog shown again asks its question the next time.
    m_fechando = false;
    QDialog::reject();
}

void TfrmDefault::fecharSemPerguntar() {
    m_fechando = true;
    reject();
}

QString TfrmDefault::aplicarMascara(const QString& t, const std::function<QString(const QString&)>& formato,
                                    int& cursor) {
    // Digits before the caret: the caret goes back after as many digits of the formatted text.
    const int digitosAntes = static_cast<int>(ortaga::ApenasDigitos(t.left(cursor)).size());
    const QString novo = formato(ortaga::ApenasDigitos(t));
    int vistos = 0;
    int pos = 0;
    while (pos < novo.size() && vistos < digitosAntes) {
        if (novo[pos].isDigit())
            ++vistos;
        ++pos;
    }
    cursor = pos;
    return novo;
}

// Like the other field formatters here, turns a null value into an empty string before formatting
// it.
QString TfrmDefault::TFieldGetFoneFormat(const QVariant& v) {
    return ortaga::FormatarFone(texto(v));
}
QString TfrmDefault::TFieldGetCPFCNPJFormat(const QVariant& v) {
    return ortaga::FormatarCNPJCPF(texto(v));
}
// Needs the whole row, because the format depends on ID_CIDADES_UF as well as on the value.
QString TfrmDefault::TFieldGetIEFormat(const QVariant& v, const ortaga::Registro& linha) {
    return ortaga::FormatarInscEstadual(texto(v), linha.texto(QStringLiteral("ID_CIDADES_UF")));
}
QString TfrmDefault::TFieldGetNCMFormat(const QVariant& v) {
    return ortaga::FormatarNCM(texto(v));
}
QString TfrmDefault::TFieldGetCEPFormat(const QVariant& v) {
    return ortaga::FormatarTCCC(texto(v));
}
QString TfrmDefault::TFieldGetCESTFormat(const QVariant& v) {
    return ortaga::FormatarCEST(texto(v));
}
QString TfrmDefault::TFieldGetCNAEFormat(const QVariant& v) {
    return ortaga::FormatarCNAE(texto(v));
}

void TfrmDefault::TEditMascaraCNPJ(QLineEdit* e) {
    mascara(e, ortaga::FormatarCNPJ);
}
void TfrmDefault::TEditMascaraCPF(QLineEdit* e) {
    mascara(e, ortaga::FormatarCPF);
}
void TfrmDefault::TEditMascaraCEP(QLineEdit* e) {
    mascara(e, ortaga::FormatarCEP);
}
void TfrmDefault::TEditMascaraCPFCNPJ(QLineEdit* e) {
    mascara(e, formatoCPFCNPJ);
}
void TfrmDefault::TEditMascaraCEST(QLineEdit* e) {
    mascara(e, ortaga::FormatarCEST);
}
// Uses the same formatter as TFieldGetNCMFormat, so typed and displayed codes follow one format.
void TfrmDefault::TEditMascaraIBPT(QLineEdit* e) {
    mascara(e, ortaga::FormatarNCM);
}
void TfrmDefault::TEditMascaraTELEFONE(QLineEdit* e) {
    mascara(e, ortaga::FormatarFone);
}

TfrmDefaultClean::TfrmDefaultClean(ortaga::Contexto& contexto, QWidget* parent)
    : TfrmDefault(contexto, parent) {
    pnlConteudo = new QWidget(this);
    pnlConteudo->setObjectName(QStringLiteral("pnlConteudo"));
    pnlComandos = new QWidget(this);
    pnlComandos->setObjectName(QStringLiteral("pnlComandos"));
    btnConfirmar = new QPushButton(QStringLiteral("F5 | Gravar"), pnlComandos);
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    btnCancelar = new QPushButton(QStringLiteral("F11 | Cancelar"), pnlComandos);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    // Push buttons in a QDialog are auto-default, which would let Enter press one; here Enter is
    // meant to move between fields.
    for (QPushButton* b : {btnConfirmar, btnCancelar})
        b->setAutoDefault(false);
    auto* h = new QHBoxLayout(pnlComandos);
    h->addStretch();
    h->addWidget(btnConfirmar);
    h->addWidget(btnCancelar);
    auto* v = new QVBoxLayout(this);
    v->addWidget(pnlConteudo, 1);
    v->addWidget(pnlComandos);
    connect(btnConfirmar, &QPushButton::clicked, this, [this] { btnConfirmarClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    // These keys must agree with the captions given to the buttons above.
    teclaBotao(Qt::Key_F5, btnConfirmar);
    teclaBotao(Qt::Key_F11, btnCancelar);
}

void TfrmDefaultClean::btnConfirmarClick() {
    // Set before accept, so the value is in place when code waiting for the dialog's result goes
    // on.
    FAlterado = true;
    accept();
}

void TfrmDefaultClean::btnCancelarClick() {
    FAlterado = false;
    // The cancel button skips the question in confirmacaoSaida, unlike Esc or the window's close
    // button.
    fecharSemPerguntar();
}
