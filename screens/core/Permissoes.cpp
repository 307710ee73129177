#include "Permissoes.h"

#include "Dados.h"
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

Traducoes traducoes() {
    return Traducoes(Dados->Conexao);
}

Telas telas() {
    return Telas(Dados->Conexao);
}

// Name of a grid column as recorded: the grid's name, a point and the column's field name (kept in the
// header item's user data, or its text when none).
QString nomeColuna(QTableWidget* grade, int coluna) {
    QTableWidgetItem* item = grade->horizontalHeaderItem(coluna);
    if (!item)
        return {};
    const QString campo = item->data(Qt::UserRole).toString();
    return grade->objectName() + QLatin1Char('.') + (campo.isEmpty() ? item->text() : campo);
}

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

int idiomaAtual() {
    return traducoes().idiomaAtual();
}

void InserePermissoes(int aTela, int usuario, bool unicoUsuario) {
    telas().inserirPermissao(aTela, usuario, unicoUsuario);
}

void AjustaPermissoes() {
    telas().ajustarPermissoes();
}

void UpdateTela(const QString& aform) {
    telas().vincularFormulario(Dados->aMenu, aform);
}

Direitos Habilitacoes(const QString& aMenu, const QString& aform) {
    Q_UNUSED(aMenu); // the screen row is found through Dados.aMenu, which callers pass here
    UpdateTela(aform);
    return telas().direitos(aform, Dados->idUsuario);
}

void GetComponentes() {
    Dados->aMenu.clear();
    QWidget* form = Dados->vForm;
    if (!form || !traducoes().multiIdioma(Dados->idEmpresa))
        return;
    const QHash<QString, QString> traducao = traducoes().textos(form->objectName(), idiomaAtual());
    if (traducao.isEmpty())
        return;
    paraCadaTexto(form, [&traducao](const QString& objeto, const QString&, const auto& definir) {
        const auto it = traducao.constFind(objeto.left(Traducoes::TamanhoNome));
        if (it != traducao.constEnd())
            definir(*it);
    });
}

void CadastraObjeto(const QString& Formulario, const QString& objeto, const QString& Valor) {
    traducoes().cadastrar(Formulario, objeto, Valor, idiomaAtual());
}

void SetComponentes() {
    QWidget* form = Dados->vForm;
    if (!form || !traducoes().multiIdioma(Dados->idEmpresa))
        return;
    paraCadaTexto(form, [form](const QString& objeto, const QString& texto, const auto&) {
        CadastraObjeto(form->objectName(), objeto, texto);
    });
}

} // namespace ortaga::forms
