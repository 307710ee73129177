/*
 * Builds and shows the message boxes, with one function, mostrar, deciding how a message is
 * answered. The shortcuts pair a text with the title of its kind and pass both to mostrar, which
 * tries the installed responder first, then a fixed answer when there is no widget application,
 * and a modal box last. The responder sits in one function-local static that definirRespondedor
 * exchanges, so a replacement applies from the next message on.
 */
#include "ui/Mensagens.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace ortaga {

namespace {

Mensagens::Respondedor& respondedor()
{
    static Mensagens::Respondedor r;
    return r;
}

// CRLF goes first: with the lone \r replaced before it, "a\r\nb" would become "a\n\nb" and gain an
// empty line.
QString paraTela(QString texto)
{
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return texto;
}

} // namespace

QString Mensagens::titulo(Tipo tipo)
{
    switch (tipo) {
    case Tipo::Informacao:
        return QStringLiteral("Informação");
    case Tipo::Erro:
        return QStringLiteral("Erro");
    case Tipo::Atencao:
        return QStringLiteral("Atenção");
    case Tipo::Confirmacao:
        return QStringLiteral("Confirmação");
    case Tipo::Simples:
        break;
    }
    return QCoreApplication::applicationName();
}

// After the swap the parameter holds the former responder, so a caller can put it back later; an
// empty one brings back the box.
Mensagens::Respondedor Mensagens::definirRespondedor(Respondedor r)
{
    std::swap(respondedor(), r);
    return r;
}

Mensagens::Resposta Mensagens::mostrar(const Mostrada& m)
{
    if (respondedor())
        return respondedor()(m);
    // With no widgets nobody can agree, so a confirmation counts as refused, even when it offers
    // Cancelar.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return m.tipo == Tipo::Confirmacao ? Resposta::Nao : Resposta::Ok;

    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(m.titulo);
    box.setText(paraTela(m.texto));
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
        box.setDefaultButton(sim);
        // Escape or closing the window counts as Cancelar when that button exists and as Não
        // otherwise.
        box.setEscapeButton(cancelar ? cancelar : nao);
        box.exec();
        if (box.clickedButton() == sim)
            return Resposta::Sim;
        if (cancelar && box.clickedButton() == cancelar)
            return Resposta::Cancelar;
        return Resposta::Nao;
    }
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
    return Resposta::Ok;
}

void Mensagens::informacao(const QString& texto) { mostrar({Tipo::Informacao, titulo(Tipo::Informacao), texto}); }
void Mensagens::erro(const QString& texto) { mostrar({Tipo::Erro, titulo(Tipo::Erro), texto}); }
void Mensagens::atencao(const QString& texto) { mostrar({Tipo::Atencao, titulo(Tipo::Atencao), texto}); }
void Mensagens::simples(const QString& texto) { mostrar({Tipo::Simples, titulo(Tipo::Simples), texto}); }

bool Mensagens::confirmacao(const QString& texto)
{
    return mostrar({Tipo::Confirmacao, titulo(Tipo::Confirmacao), texto}) == Resposta::Sim;
}

Mensagens::Resposta Mensagens::confirmacaoComCancelar(const QString& texto)
{
    return mostrar({Tipo::Confirmacao, titulo(Tipo::Confirmacao), texto, true});
}

} // namespace ortaga
