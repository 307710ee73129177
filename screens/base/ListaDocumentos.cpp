/*
 * Builds the widget groups shared by the document list windows and runs the steps their handlers
 * have in common. The builders return plain structs of pointers to widgets owned by their Qt
 * parents, so a struct may be copied or dropped while the widgets live on. The handlers keep no
 * state here: sort column, direction and the listing itself come from the window as references and
 * callbacks. Where a handler resets the search box it does so with signals blocked, then lists
 * once.
 */
#include "ListaDocumentos.h"

#include "Mensagens.h"
#include "Modal.h"
#include "TelasBaseInterno.h"
#include "TelasPedido.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QTableWidget>

namespace ortaga::forms {

namespace {

// The object name is what findChild and style sheets use to reach the edit, so renaming one can
// break code outside this function.
QLineEdit* campo(const char* nome, QWidget* pai) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    return e;
}

} // namespace

FiltroDocumentos filtroDocumentos(const QString& titulo, int tamanho, QWidget* pai) {
    FiltroDocumentos f;
    f.grupo = new QGroupBox(titulo, pai);
    f.localizar = new QLabel(f.grupo);
    f.busca = campo("edtLoc", f.grupo);
    f.busca->setMaxLength(tamanho);
    f.busca->setPlaceholderText(QStringLiteral("Digite aqui sua pesquisa"));
    f.busca->setToolTip(QStringLiteral("Digite aqui sua pesquisa"));
    f.inicio = campo("maskInicio", f.grupo);
    f.fim = campo("maskFim", f.grupo);
    for (QLineEdit* e : {f.inicio, f.fim}) {
        // With this mask an untouched edit returns "//" from text(), not an empty string, so
        // isEmpty() can't tell whether a date was typed.
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        e->setMaximumWidth(100);
    }
    f.filtrar = botao("Filtrar Período", "btnFiltrar", f.grupo);
    f.limpar = botao("Limpar", "btnLimpar", f.grupo);
    // Built on the group box, the layout is installed at once; `linha` is handed out so that
    // widgets added later land after "Limpar".
    auto* h = f.linha = new QHBoxLayout(f.grupo);
    h->addWidget(f.localizar);
    h->addWidget(f.busca, 1);
    h->addWidget(new QLabel(QStringLiteral("Período de"), f.grupo));
    h->addWidget(f.inicio);
    h->addWidget(new QLabel(QStringLiteral("até"), f.grupo));
    h->addWidget(f.fim);
    h->addWidget(f.filtrar);
    h->addWidget(f.limpar);
    return f;
}

void mesAteHoje(QLineEdit* inicio, QLineEdit* fim) {
    // Today is read once so both edits come from the same day even around midnight: on the 15th
    // they show the 1st and the 15th.
    const QDate hoje = QDate::currentDate();
    inicio->setText(QDate(hoje.year(), hoje.month(), 1).toString(kData));
    fim->setText(hoje.toString(kData));
}

QComboBox* comboAmbiente(const char* nome, QWidget* pai) {
    auto* c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    // The order matters: callers that use the index get 0 for the first item and 1 for the second.
    c->addItems({QStringLiteral("Produção"), QStringLiteral("Homologação")});
    return c;
}

LinhaChave linhaChave(const QString& rotulo, QWidget* pai) {
    LinhaChave l;
    l.chave = campo("edtChave", pai);
    l.chave->setReadOnly(true);
    l.copiar = new QPushButton(QStringLiteral("Copiar"), pai);
    l.copiar->setObjectName(QStringLiteral("btnCopiarChave"));
    l.copiar->setToolTip(QStringLiteral("Copiar Chave"));
    // Created without a parent, unlike the widgets: the caller must add it to a layout of `pai`,
    // which then takes ownership.
    l.layout = new QHBoxLayout;
    l.layout->addWidget(new QLabel(rotulo, pai));
    l.layout->addWidget(l.chave, 1);
    l.layout->addWidget(l.copiar);
    return l;
}

void mostrarChave(QLineEdit* chave, QPushButton* copiar, const QString& texto) {
    chave->setText(texto);
    // A key made only of spaces is still shown, but counts as none for the button.
    copiar->setEnabled(!texto.trimmed().isEmpty());
}

void copiarTexto(const QString& texto) {
    if (texto.isEmpty())
        return;
    QApplication::clipboard()->setText(texto);
    Mensagens::informacao(QStringLiteral("Copiado com sucesso!"));
}

QString textoRegistros(qsizetype linhas) {
    return linhas > 0 ? QStringLiteral("%1 registros  ").arg(linhas) : QString();
}

PaginaInutilizacao paginaInutilizacao(const char* nome, bool modelo, const char* enviar, const char* fechar,
                                      QWidget* pai) {
    PaginaInutilizacao p;
    p.pagina = new QGroupBox(QStringLiteral("Inutilização"), pai);
    p.pagina->setObjectName(QLatin1String(nome));
    p.ano = campo("edtAno", p.pagina);
    p.ano->setReadOnly(true);
    // Null when the page has no model edit; both loops below skip it, so its label isn't created
    // either.
    p.modelo = modelo ? campo("edtModelo", p.pagina) : nullptr;
    p.serie = campo("edtSerie", p.pagina);
    p.inicial = campo("edtInicial", p.pagina);
    p.final = campo("edtFinal", p.pagina);
    // The pattern accepts an empty edit, so the sender must still check for missing numbers. Nine
    // digits, at most 999999999, fit a 32-bit int.
    for (QLineEdit* e : {p.modelo, p.serie, p.inicial, p.final})
        if (e)
            e->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), e));
    p.justificativa = campo("edtJustificativa", p.pagina);
    p.justificativa->setMaxLength(255);
    p.enviar = botao("Enviar", enviar, p.pagina);
    p.fechar = botao("Fechar", fechar, p.pagina);
    auto* h = new QHBoxLayout(p.pagina);
    for (auto [rotulo, e] : {std::pair<const char*, QLineEdit*>{"Ano", p.ano},
                             {"Modelo", p.modelo},
                             {"Série", p.serie},
                             {"Numeração Inicial", p.inicial},
                             {"Numeração Final", p.final},
                             {"Justificativa", p.justificativa}}) {
        if (!e)
            continue;
        // The captions are narrow literals with accents ("Série"), which need UTF-8 decoding;
        // Latin-1 would garble them.
        h->addWidget(new QLabel(QString::fromUtf8(rotulo), p.pagina));
        // Only the justification gets a stretch factor, so it takes the spare width of the row.
        h->addWidget(e, e == p.justificativa ? 1 : 0);
    }
    h->addWidget(p.enviar);
    h->addWidget(p.fechar);
    p.pagina->hide();
    return p;
}

std::optional<QString> pedirJustificativa(QWidget* pai, const QString& texto) {
    QInputDialog pergunta(pai);
    pergunta.setObjectName(QStringLiteral("Cancelamento"));
    pergunta.setWindowTitle(QStringLiteral("Cancelamento"));
    pergunta.setLabelText(QStringLiteral("Justificativa"));
    pergunta.setTextValue(texto);
    if (executarModal(pergunta) != QDialog::Accepted)
        return std::nullopt;
    // Accepting with nothing typed returns an empty string, which differs from nullopt; the length
    // of the text is left to the caller.
    return pergunta.textValue();
}

void ordenarPorTitulo(int coluna, int& escolhida, bool& descendente, QTableWidget* grade,
                      const std::function<QString(int)>& titulo, QLabel* localizar, QLineEdit* busca,
                      bool limparBusca, const std::function<void()>& listar, QWidget* foco) {
    // Must run before `escolhida` is updated, since it compares the click with the previous
    // column. With column 2 ascending, a click on 2 gives descending, another gives ascending, and
    // a click on 3 starts ascending.
    descendente = coluna == escolhida && !descendente;
    escolhida = coluna;
    marcarColuna(grade, coluna, titulo, localizar);
    if (limparBusca) {
        // Keeps clear() from emitting textChanged, which would list a second time in a window that
        // searches while typing.
        const QSignalBlocker b(busca);
        busca->clear();
    }
    listar();
    foco->setFocus();
}

void listarPeriodo(bool doBotao, const std::function<bool()>& listar, QLineEdit* busca) {
    // `listar` stands first so that it runs whatever `doBotao` is; the flag decides only whether
    // an empty result is announced.
    if (listar() && doBotao)
        Mensagens::informacao(QStringLiteral("Não foram encontradas vendas para o período selecionado."));
    busca->setFocus();
}

void limparFiltro(QPushButton* limpar, QLineEdit* inicio, QLineEdit* fim, QLineEdit* busca,
                  const std::function<void()>& listar, QWidget* foco) {
    limpar->setEnabled(false);
    // The guard runs on every way out, so the button is enabled again and the focus moved even if
    // `listar` throws. It copies the two pointers, so both widgets must still exist when the
    // function ends.
    const auto liberar = qScopeGuard([limpar, foco] {
        limpar->setEnabled(true);
        foco->setFocus();
    });
    mesAteHoje(inicio, fim);
    {
        // The inner block ends the silence before `listar` runs, so the search box signals
        // normally again by then.
        const QSignalBlocker b(busca);
        busca->clear();
    }
    listar();
}

} // namespace ortaga::forms
