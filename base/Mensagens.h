#pragma once

#include <QString>

#include <exception>
#include <functional>

namespace ortaga {

// Every message box and confirmation of the program passes through here, so that tests can script the
// answers and read the texts shown. Texts keep the program's "\r\n" line breaks; they are shown as lines.
// The boxes themselves belong to the window layer (CaixasMensagem.h), which a program installs at start;
// code below the screens raises messages through here without depending on widgets.
class Mensagens {
public:
    enum class Tipo { Informacao, Erro, Atencao, Confirmacao, Simples };
    enum class Resposta { Ok, Sim, Nao, Cancelar };

    struct Mostrada {
        Tipo tipo;
        QString titulo;
        QString texto;
        bool comCancelar = false;
        // Technical text behind the sentence (the error's own words and where it was raised), shown on
        // request.
        QString detalhe{};
        // The button Enter presses: Não for a question whose Sim loses data.
        bool naoPadrao = false;
    };

    static void informacao(const QString& texto); // "Informação", OK
    static void erro(const QString& texto);       // "Erro", OK
    // "Erro" with a short sentence for the user and the error's technical text as the detail.
    static void erro(const QString& frase, const std::exception& causa);
    static void atencao(const QString& texto);     // "Atenção", OK
    static bool confirmacao(const QString& texto); // "Confirmação", Sim / Não; true for Sim
    // The same with Não as the default button, for a question whose Sim replaces or deletes data.
    static bool confirmacaoNaoPadrao(const QString& texto);
    // "Confirmação" with Sim / Não / Cancelar.
    static Resposta confirmacaoComCancelar(const QString& texto);
    // Plain message box with the application's title and an OK button.
    static void simples(const QString& texto);

    static QString titulo(Tipo tipo);

    // Replaces the real boxes (tests); an empty function restores them. Returns the previous one.
    using Respondedor = std::function<Resposta(const Mostrada&)>;
    static Respondedor definirRespondedor(Respondedor respondedor);
    // The boxes on screen. Until one is set nothing is shown: OK, and "Não" for a confirmation.
    static void definirJanela(Respondedor janela);

private:
    static Resposta mostrar(const Mostrada& m);
};

} // namespace ortaga
