/*
 * Runs window actions behind one exception barrier, asks one-line questions through a replaceable
 * function, and reads numbers typed in Brazilian format.
 */
#include "AcoesCTe.h"

#include "Currency.h"
#include "Erro.h"
#include "GravaLog.h"
#include "Mensagens.h"

#include <QInputDialog>

namespace ortaga::cte::telas {

// Only exceptions derived from `std::exception` stop here; others pass through to the caller.
bool guardar(int numero, const std::function<void()>& acao) {
    try {
        acao();
        return true;
    } catch (const std::exception& e) {
        const QString mensagem = mensagemDe(e);
        GravaLog(QStringLiteral("Erro -%1: %2").arg(numero).arg(mensagem));
        Mensagens::erro(mensagem);
    }
    return false;
}

namespace {
// Built on first use and handed out by reference, which lets `definirPerguntaTexto` swap the
// function in place.
PerguntaTexto& pergunta() {
    static PerguntaTexto p = [](QWidget* pai, const QString& titulo, const QString& rotulo) {
        bool ok = false;
        const QString t = QInputDialog::getText(pai, titulo, rotulo, QLineEdit::Normal, QString(), &ok);
        return ok ? std::optional<QString>(t) : std::nullopt;
    };
    return p;
}
} // namespace

PerguntaTexto definirPerguntaTexto(PerguntaTexto nova) {
    PerguntaTexto anterior = pergunta();
    pergunta() = std::move(nova);
    return anterior;
}

std::optional<QString> perguntarTexto(QWidget* pai, const QString& titulo, const QString& rotulo) {
    return pergunta()(pai, titulo, rotulo);
}

std::optional<Currency> numeroDigitado(const QString& texto) {
    QString t = texto.trimmed();
    if (t.isEmpty())
        return Currency();
    // The order matters: points go first, then the comma becomes the point. "1.234,56" turns into
    // "1234.56"; swapped, the decimal point would be removed too. A typed "1.5" therefore reads as
    // 15.
    t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    return Currency::parse(t);
}

} // namespace ortaga::cte::telas
