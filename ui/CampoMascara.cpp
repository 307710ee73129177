/*
 * An application-wide event filter corrects the cursor of masked line edits when a mouse button is
 * released, using fimDoDigitado to find the limit.
 */
#include "CampoMascara.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>

namespace ortaga::ui {

namespace {

class CursorNasMascaras : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() != QEvent::MouseButtonRelease)
            return false;
        auto* campo = qobject_cast<QLineEdit*>(alvo);
        // A selection dragged with the mouse is the user's.
        if (!campo || campo->inputMask().isEmpty() || campo->hasSelectedText())
            return false;
        // The press has already placed the cursor. It is pulled back only from beyond the typed
        // part, so clicks inside the text can still correct a digit.
        const int fim = fimDoDigitado(*campo);
        if (campo->cursorPosition() > fim)
            campo->setCursorPosition(fim);
        // False lets the field handle the release as usual.
        return false;
    }
};

} // namespace

int fimDoDigitado(const QLineEdit& campo) {
    // The blank character follows the mask's last ";" (a space when none is given).
    const QString mascara = campo.inputMask();
    const qsizetype separador = mascara.lastIndexOf(QLatin1Char(';'));
    const QChar branco =
        separador >= 0 && separador + 1 < mascara.size() ? mascara.at(separador + 1) : QLatin1Char(' ');
    const QString mostrado = campo.displayText();
    // With the mask "00.000-000;_" the blank is "_", and a field showing "12.3__-___" gives 4.
    // Separators before the first blank count as typed.
    const qsizetype primeiro = mostrado.indexOf(branco);
    return static_cast<int>(primeiro < 0 ? mostrado.size() : primeiro);
}

void instalarCursorNasMascaras() {
    if (!qApp ||
        qApp->findChild<QObject*>(QStringLiteral("ortagaCursorNasMascaras"), Qt::FindDirectChildrenOnly))
        return;
    auto* filtro = new CursorNasMascaras(qApp);
    filtro->setObjectName(QStringLiteral("ortagaCursorNasMascaras"));
    qApp->installEventFilter(filtro);
}

} // namespace ortaga::ui
