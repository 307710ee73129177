/*
 * Turns each kind of message into one Mostrada record with its title and passes it to mostrar, the
 * single point where an answer is chosen. An installed responder answers first, then the window
 * function, and without either a fixed reply is returned. Both functions are kept in statics
 * shared by the whole program, so setting one affects every later message.
 */
#include "Mensagens.h"

#include "Erro.h"

#include <QCoreApplication>

namespace ortaga {

namespace {

Mensagens::Respondedor& respondedor() {
    static Mensagens::Respondedor r;
    return r;
}

Mensagens::Respondedor& janela() {
    static Mensagens::Respondedor j;
    return j;
}

} // namespace

QString Mensagens::titulo(Tipo tipo) {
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
        // Simples has no fixed title and leaves the switch to take the application name.
        break;
    }
    return QCoreApplication::applicationName();
}

Mensagens::Respondedor Mensagens::definirRespondedor(Respondedor r) {
    // After the swap `r` holds the previous responder, which a test can pass back later to restore
    // it.
    std::swap(respondedor(), r);
    return r;
}

void Mensagens::definirJanela(Respondedor j) {
    janela() = std::move(j);
}

Mensagens::Resposta Mensagens::mostrar(const Mostrada& m) {
    if (respondedor())
        return respondedor()(m);
    if (janela())
        return janela()(m);
    // With nobody to ask, a confirmation counts as refused, so confirmacao returns false.
    return m.tipo == Tipo::Confirmacao ? Resposta::Nao : Resposta::Ok;
}

void Mensagens::informacao(const QString& texto) {
    mostrar({Tipo::Informacao, titulo(Tipo::Informacao), texto});
}
void Mensagens::erro(const QString& texto) {
    mostrar({Tipo::Erro, titulo(Tipo::Erro), texto});
}
void Mensagens::erro(const QString& frase, const std::exception& causa) {
    Mostrada m{Tipo::Erro, titulo(Tipo::Erro), frase};
    m.detalhe = detalheTecnico(causa);
    mostrar(m);
}
void Mensagens::atencao(const QString& texto) {
    mostrar({Tipo::Atencao, titulo(Tipo::Atencao), texto});
}
void Mensagens::simples(const QString& texto) {
    mostrar({Tipo::Simples, titulo(Tipo::Simples), texto});
}

bool Mensagens::confirmacao(const QString& texto) {
    // Only Sim gives true: a box closed with Cancelar or Ok counts as no.
    return mostrar({Tipo::Confirmacao, titulo(Tipo::Confirmacao), texto}) == Resposta::Sim;
}

bool Mensagens::confirmacaoNaoPadrao(const QString& texto) {
    Mostrada m{Tipo::Confirmacao, titulo(Tipo::Confirmacao), texto};
    m.naoPadrao = true;
    return mostrar(m) == Resposta::Sim;
}

Mensagens::Resposta Mensagens::confirmacaoComCancelar(const QString& texto) {
    return mostrar({Tipo::Confirmacao, titulo(Tipo::Confirmacao), texto, true});
}

} // namespace ortaga
