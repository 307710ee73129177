#include "Permissoes.h"

#include "Dados.h"
#include "GravaLog.h"

#include <QAbstractButton>
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QWidget>

#include <set>

namespace ortaga::forms {

namespace {

// Width of the TRADUTOR text columns.
constexpr int TamanhoNome = 50;

Conexao& con() {
    return Dados->Conexao;
}

bool multiIdioma() {
    try {
        Consulta c(con(), QStringLiteral("SELECT MULTI_IDIOMA FROM EMPRESA WHERE CODIGO = :C"));
        c.bind(QStringLiteral(":C"), Dados->idEmpresa).executar();
        return c.proximo() && c.texto(QStringLiteral("MULTI_IDIOMA")) == QLatin1String("S");
    } catch (const Erro&) {
        return false; // no company table yet: nothing to translate
    }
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
    Consulta c(con(), QStringLiteral("SELECT FIRST 1 CODIGO FROM IDIOMAS ORDER BY DESCRICAO"));
    c.executar();
    return c.proximo() ? static_cast<int>(c.inteiro(QStringLiteral("CODIGO"))) : 0;
}

void InserePermissoes(int aTela, int usuario, bool unicoUsuario) {
    const QString v = unicoUsuario ? QStringLiteral("S") : QStringLiteral("N");
    try {
        con().executar(
            QStringLiteral("INSERT INTO PEMISSOES (FKUSUARIO, FKTELA, VISUALIZAR, EXCLUIR, EDITAR, INCLUIR, "
                           "VISIVEL) VALUES (:U, :T, :V, :V, :V, :V, :V)"),
            {{QStringLiteral(":U"), usuario}, {QStringLiteral(":T"), aTela}, {QStringLiteral(":V"), v}});
        con().commit();
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("Erro -11: ") + e.mensagem());
        throw Erro(e.mensagem());
    }
}

void AjustaPermissoes() {
    std::vector<int> telas;
    {
        Consulta t(con(), QStringLiteral("SELECT CODIGO FROM TELAS ORDER BY CODIGO"));
        t.executar();
        while (t.proximo())
            telas.push_back(static_cast<int>(t.inteiro(QStringLiteral("CODIGO"))));
    }
    std::vector<int> usuarios;
    {
        Consulta u(con(), QStringLiteral("SELECT CODIGO FROM USUARIOS ORDER BY LOGIN"));
        u.executar();
        while (u.proximo())
            usuarios.push_back(static_cast<int>(u.inteiro(QStringLiteral("CODIGO"))));
    }
    const bool unico = usuarios.size() == 1;
    for (int usuario : usuarios) {
        std::set<int> tem;
        Consulta p(con(), QStringLiteral("SELECT FKTELA FROM PEMISSOES WHERE FKUSUARIO = :U"));
        p.bind(QStringLiteral(":U"), usuario).executar();
        while (p.proximo())
            tem.insert(static_cast<int>(p.inteiro(QStringLiteral("FKTELA"))));
        for (int tela : telas)
            if (!tem.count(tela))
                InserePermissoes(tela, usuario, unico);
    }
}

void UpdateTela(const QString& aform) {
    if (Dados->aMenu.isEmpty())
        return;
    try {
        con().executar(QStringLiteral("UPDATE TELAS SET GRUPO = :GRUPO WHERE TELA = :TELA"),
                       {{QStringLiteral(":GRUPO"), aform}, {QStringLiteral(":TELA"), Dados->aMenu}});
        con().commit();
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("Erro -293: ") + e.mensagem());
        con().rollback();
    }
}

Direitos Habilitacoes(const QString& aMenu, const QString& aform) {
    Q_UNUSED(aMenu); // the screen row is found through Dados.aMenu, which callers pass here
    UpdateTela(aform);
    Direitos d;
    Consulta c(con(), QStringLiteral("SELECT FIRST 1 P.VISUALIZAR, P.EDITAR, P.INCLUIR, P.EXCLUIR, P.VISIVEL "
                                     "FROM PEMISSOES P JOIN TELAS T ON T.CODIGO = P.FKTELA "
                                     "WHERE T.GRUPO = :GRUPO AND P.FKUSUARIO = :USUARIO ORDER BY T.CODIGO"));
    c.bind(QStringLiteral(":GRUPO"), aform).bind(QStringLiteral(":USUARIO"), Dados->idUsuario).executar();
    if (c.proximo()) {
        d.encontrado = true;
        const auto s = [&c](const char* col) { return c.texto(QLatin1String(col)) == QLatin1String("S"); };
        d.visualizar = s("VISUALIZAR");
        d.editar = s("EDITAR");
        d.incluir = s("INCLUIR");
        d.excluir = s("EXCLUIR");
        d.visivel = s("VISIVEL");
    }
    return d;
}

void GetComponentes() {
    Dados->aMenu.clear();
    QWidget* form = Dados->vForm;
    if (!form || !multiIdioma())
        return;
    Consulta t(con(), QStringLiteral("SELECT OBJETO, TEXTO_TRADUZIDO FROM TRADUTOR WHERE TELA = :TELA AND "
                                     "CODIGO_IDIOMA = :CODIGO"));
    t.bind(QStringLiteral(":TELA"), form->objectName().left(TamanhoNome))
        .bind(QStringLiteral(":CODIGO"), idiomaAtual())
        .executar();
    QHash<QString, QString> traducao;
    while (t.proximo()) {
        const QString texto = t.texto(QStringLiteral("TEXTO_TRADUZIDO"));
        if (!texto.trimmed().isEmpty())
            traducao.insert(t.texto(QStringLiteral("OBJETO")), texto);
    }
    if (traducao.isEmpty())
        return;
    paraCadaTexto(form, [&traducao](const QString& objeto, const QString&, const auto& definir) {
        const auto it = traducao.constFind(objeto.left(TamanhoNome));
        if (it != traducao.constEnd())
            definir(*it);
    });
}

void CadastraObjeto(const QString& Formulario, const QString& objeto, const QString& Valor) {
    if (Valor.trimmed().isEmpty())
        return;
    // Names are kept cut to their columns, so they are looked up cut too (else a long name is added again
    // at every recording).
    const QString tela = Formulario.left(TamanhoNome);
    const QString nome = objeto.left(TamanhoNome);
    const int idioma = idiomaAtual();
    Consulta existe(con(),
                    QStringLiteral("SELECT COUNT(*) FROM TRADUTOR WHERE TELA = :TELA AND CODIGO_IDIOMA = :I "
                                   "AND OBJETO = :O"));
    existe.bind(QStringLiteral(":TELA"), tela)
        .bind(QStringLiteral(":I"), idioma)
        .bind(QStringLiteral(":O"), nome)
        .executar();
    if (existe.proximo() && existe.valor(0).toInt() > 0)
        return;
    const qint64 codigo = Dados->Numerador(QStringLiteral("TRADUTOR"), QStringLiteral("CODIGO"));
    con().executar(QStringLiteral("INSERT INTO TRADUTOR (CODIGO, CODIGO_IDIOMA, TELA, OBJETO, TEXTO_PT_BR, "
                                  "TEXTO_TRADUZIDO) VALUES (:C, :I, :T, :O, :P, '')"),
                   {{QStringLiteral(":C"), codigo},
                    {QStringLiteral(":I"), idioma},
                    {QStringLiteral(":T"), tela},
                    {QStringLiteral(":O"), nome},
                    {QStringLiteral(":P"), Valor.left(TamanhoNome)}});
    con().commit();
}

void SetComponentes() {
    QWidget* form = Dados->vForm;
    if (!form || !multiIdioma())
        return;
    paraCadaTexto(form, [form](const QString& objeto, const QString& texto, const auto&) {
        CadastraObjeto(form->objectName(), objeto, texto);
    });
}

} // namespace ortaga::forms
