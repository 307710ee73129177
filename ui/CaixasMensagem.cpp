#include "CaixasMensagem.h"

#include "Mensagens.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

namespace ortaga::ui {

namespace {

// The labels of the box's detail button in Portuguese, whatever translations the machine has.
class TraducaoCaixa : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* contexto, const char* texto, const char*, int) const override {
        if (qstrcmp(contexto, "QMessageBox") != 0)
            return {};
        if (qstrcmp(texto, "Show Details...") == 0)
            return QStringLiteral("Mostrar detalhes...");
        if (qstrcmp(texto, "Hide Details...") == 0)
            return QStringLiteral("Ocultar detalhes...");
        return {};
    }
};

// What a window needs across besides its title's text: the icon and the buttons of the title bar.
constexpr int MargemTitulo = 150;

QString paraTela(QString texto) {
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return texto;
}

Mensagens::Resposta mostrar(const Mensagens::Mostrada& m) {
    using Tipo = Mensagens::Tipo;
    using Resposta = Mensagens::Resposta;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return m.tipo == Tipo::Confirmacao ? Resposta::Nao : Resposta::Ok;

    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(m.titulo);
    box.setText(paraTela(m.texto));
    if (!m.detalhe.isEmpty())
        box.setDetailedText(paraTela(m.detalhe));
    switch (m.tipo) {
    case Tipo::Informacao:
        box.setIcon(QMessageBox::Information);
        break;
    case Tipo::Erro:
        box.setIcon(QMessageBox::Critical);
        break;
    case Tipo::Atencao:
        box.setIcon(QMessageBox::Warning);
        break;
    case Tipo::Confirmacao:
        box.setIcon(QMessageBox::Question);
        break;
    case Tipo::Simples:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    if (m.tipo == Tipo::Confirmacao) {
        QPushButton* sim = box.addButton(QStringLiteral("Sim"), QMessageBox::YesRole);
        QPushButton* nao = box.addButton(QStringLiteral("Não"), QMessageBox::NoRole);
        QPushButton* cancelar =
            m.comCancelar ? box.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole) : nullptr;
        box.setDefaultButton(m.naoPadrao ? nao : sim);
        box.setEscapeButton(cancelar ? cancelar : nao);
        larguraDoTitulo(box);
        box.exec();
        if (box.clickedButton() == sim)
            return Resposta::Sim;
        if (cancelar && box.clickedButton() == cancelar)
            return Resposta::Cancelar;
        return Resposta::Nao;
    }
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    larguraDoTitulo(box);
    box.exec();
    return Resposta::Ok;
}

} // namespace

void larguraDoTitulo(QDialog& janela) {
    // The title bar's font is the window manager's: the window's own, one size up, is close enough.
    QFont fonte = janela.font();
    fonte.setPointSizeF(fonte.pointSizeF() * 1.2);
    const int largura = QFontMetrics(fonte).horizontalAdvance(janela.windowTitle()) + MargemTitulo;
    // A message box sizes itself from its contents (its layout is made again as its parts are set: call this
    // last): the width goes in as a spacer of its layout.
    // Dialogs whose layout fixes their size (an input box, which makes its layout when first measured) take
    // it the same way.
    static_cast<void>(janela.sizeHint());
    if (auto* grade = qobject_cast<QGridLayout*>(janela.layout()))
        grade->addItem(new QSpacerItem(largura, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                       grade->rowCount(), 0, 1, grade->columnCount());
    else if (auto* caixa = qobject_cast<QBoxLayout*>(janela.layout()))
        caixa->addSpacerItem(new QSpacerItem(largura, 0, QSizePolicy::Minimum, QSizePolicy::Fixed));
    janela.setMinimumWidth(largura);
}

void instalarCaixasMensagem() {
    if (QCoreApplication* app = QCoreApplication::instance()) {
        static TraducaoCaixa* traducao = nullptr;
        if (!traducao) {
            traducao = new TraducaoCaixa(app);
            QCoreApplication::installTranslator(traducao);
        }
    }
    Mensagens::definirJanela(&mostrar);
}

bool instalarTraducoesQt() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    static QTranslator* instalado = nullptr;
    if (instalado)
        return true;
    auto* tradutor = new QTranslator(app);
    if (!tradutor->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete tradutor;
        return false;
    }
    app->installTranslator(tradutor);
    instalado = tradutor;
    return true;
}

} // namespace ortaga::ui
