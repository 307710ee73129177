/*
 * Passes the calls of the screens on to the Telas and Traducoes services, adding the user, company
 * and language of the context. Rights follow one path: the form name is tied to a menu command,
 * then the rights are read by that form name. Translation has two directions over the same walk,
 * paraCadaTexto: GetComponentes uses the setter it hands out to replace texts, SetComponentes uses
 * the text it hands out to record them. Both therefore agree on the names a text is stored under.
 */
#include "Permissoes.h"

#include "Traducoes.h"

#include <QAbstractButton>
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QWidget>

namespace ortaga::forms {

namespace {

Traducoes& traducoes(Contexto& contexto) {
    return contexto.servico<Traducoes>();
}

Telas& telas(Contexto& contexto) {
    return contexto.servico<Telas>();
}

// Name of a grid column as recorded: the grid's name, a point and the column's field name (kept in the
// header item's user data, or its text when none).
QString nomeColuna(QTableWidget* grade, int coluna) {
    // A column that was never given a header item has none to read, and yields an empty name.
    QTableWidgetItem* item = grade->horizontalHeaderItem(coluna);
    if (!item)
        return {};
    // The field name stays the same when the title is translated, so the key does too: a column of
    // DBGrid1 with CODIGO in its user data is "DBGrid1.CODIGO" whatever its title shows.
    const QString campo = item->data(Qt::UserRole).toString();
    return grade->objectName() + QLatin1Char('.') + (campo.isEmpty() ? item->text() : campo);
}

// Calls f with the recorded name, the present text and a setter for it. The search goes down
// through nested children but leaves out the form itself. The setters hold plain pointers to the
// widgets, so they are meant for use during the walk.
template <typename F> void paraCadaTexto(QWidget* form, F&& f) {
    // Edit boxes, labels, buttons, tab pages, menu items and grid column titles.
    for (QObject* o : form->findChildren<QObject*>()) {
        const QString nome = o->objectName();
        if (auto* e = qobject_cast<QLineEdit*>(o)) {
            if (!nome.isEmpty())
                f(nome, e->text(), [e](const QString& t) { e->setText(t); });
        } else if (auto* l = qobject_cast<QLabel*>(o)) {
            if (!nome.isEmpty())
                f(nome, l->text(), [l](const QString& t) { l->setText(t); });
        } else if (auto* b = qobject_cast<QAbstractButton*>(o)) {
            if (!nome.isEmpty())
                f(nome, b->text(), [b](const QString& t) { b->setText(t); });
        } else if (auto* a = qobject_cast<QAction*>(o)) {
            if (!nome.isEmpty())
                f(nome, a->text(), [a](const QString& t) { a->setText(t); });
        } else if (auto* abas = qobject_cast<QTabWidget*>(o)) {
            for (int i = 0; i < abas->count(); ++i) {
                // A tab title goes under the name of its page widget, not that of the tab control.
                const QString pagina = abas->widget(i)->objectName();
                if (!pagina.isEmpty())
                    f(pagina, abas->tabText(i), [abas, i](const QString& t) { abas->setTabText(i, t); });
            }
        } else if (auto* g = qobject_cast<QTableWidget*>(o)) {
            for (int i = 0; i < g->columnCount(); ++i)
                if (QTableWidgetItem* item = g->horizontalHeaderItem(i))
                    f(nomeColuna(g, i), item->text(), [item](const QString& t) { item->setText(t); });
        }
    }
}

} // namespace

int idiomaAtual(Contexto& contexto) {
    return traducoes(contexto).idiomaAtual();
}

void InserePermissoes(Contexto& contexto, int aTela, int usuario, bool unicoUsuario) {
    telas(contexto).inserirPermissao(aTela, usuario, unicoUsuario);
}

void AjustaPermissoes(Contexto& contexto) {
    telas(contexto).ajustarPermissoes();
}

void UpdateTela(Contexto& contexto, const QString& comando, const QString& aform) {
    telas(contexto).vincularFormulario(comando, aform);
}

Direitos Habilitacoes(Contexto& contexto, const QString& comando, const QString& aform) {
    // The tie comes first because the rights are looked up by form name on the next line.
    UpdateTela(contexto, comando, aform);
    return telas(contexto).direitos(aform, contexto.sessao().usuario);
}

void GetComponentes(Contexto& contexto, QWidget* form) {
    // A null form or a company that does not translate leaves before any text is read.
    if (!form || !traducoes(contexto).multiIdioma(contexto.sessao().empresa))
        return;
    const QHash<QString, QString> traducao =
        traducoes(contexto).textos(form->objectName(), idiomaAtual(contexto));
    if (traducao.isEmpty())
        return;
    paraCadaTexto(form, [&traducao](const QString& objeto, const QString&, const auto& definir) {
        // Names are cut to TamanhoNome for the lookup, so two names equal up to that length get
        // the same text. A name with no entry keeps the text it has.
        const auto it = traducao.constFind(objeto.left(Traducoes::TamanhoNome));
        if (it != traducao.constEnd())
            definir(*it);
    });
}

void CadastraObjeto(Contexto& contexto, const QString& Formulario, const QString& objeto,
                    const QString& Valor) {
    traducoes(contexto).cadastrar(Formulario, objeto, Valor, idiomaAtual(contexto));
}

void SetComponentes(Contexto& contexto, QWidget* form) {
    if (!form || !traducoes(contexto).multiIdioma(contexto.sessao().empresa))
        return;
    // The text recorded is the one on the widget now, so after GetComponentes it would be the
    // translated one.
    paraCadaTexto(form, [&contexto, form](const QString& objeto, const QString& texto, const auto&) {
        CadastraObjeto(contexto, form->objectName(), objeto, texto);
    });
}

} // namespace ortaga::forms
