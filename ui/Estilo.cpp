/*
 * Maps a look's name to a Fusion style with a custom palette and applies it to the whole
 * application. It returns the name that took effect, or "Windows" after falling back to the first
 * style Qt offers. Without a QApplication nothing is applied, but the returned name is the same.
 */
#include "Estilo.h"

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace ortaga::ui {

QString ConfiguraEstilo(const QString& Estilo) {
    // The named looks: the Fusion style over a palette of the look's colours (window, base, highlight).
    struct Tema {
        const char* nome;
        const char* janela;
        const char* base;
        const char* destaque;
    };
    static const Tema temas[] = {
        {"Amethyst Kamri", "#e8e0f0", "#ffffff", "#7b5ea7"},
        {"Aqua Light Slate", "#e3edf2", "#ffffff", "#3a8fb7"},
        {"Luna", "#ece9d8", "#ffffff", "#316ac5"},
        {"Cyan Dusk", "#2b3a42", "#34474f", "#2fa4b5"},
        {"Emerald Light Slate", "#e4efe8", "#ffffff", "#2e8b57"},
        {"Iceberg Classico", "#eef3f7", "#ffffff", "#5b8db8"},
        {"Lavender Classico", "#ece8f4", "#ffffff", "#8a74b8"},
        {"Light", "#f5f5f5", "#ffffff", "#3d7bd9"},
        {"Sapphire Kamri", "#dde6f3", "#ffffff", "#2a4f8f"},
        {"Silver", "#e6e6e6", "#ffffff", "#808080"},
        {"Sky", "#e8f2fb", "#ffffff", "#4a90d9"},
        {"Slate Classico", "#dfe3e6", "#ffffff", "#5a6b78"},
        {"Smokey Quartz Kamri", "#e9e4df", "#ffffff", "#8c7b6b"},
    };
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    for (const Tema& t : temas) {
        // The match is exact, including case.
        if (Estilo != QLatin1String(t.nome))
            continue;
        if (app) {
            if (QStyle* s = QStyleFactory::create(QStringLiteral("Fusion"))) {
                // The application takes ownership of the style, so it is not deleted here; s stays
                // valid for the palette below.
                QApplication::setStyle(s);
                // Starting from Fusion's own palette keeps sensible colours for the roles not set
                // here.
                QPalette p = s->standardPalette();
                const QColor janela(QString::fromLatin1(t.janela)), base(QString::fromLatin1(t.base));
                // Lightness runs from 0 to 255: "#2b3a42" gives about 54, so Cyan Dusk gets white
                // text, while "#ece9d8" gives about 226 and black text.
                const bool escuro = janela.lightness() < 128;
                p.setColor(QPalette::Window, janela);
                p.setColor(QPalette::Button, janela);
                p.setColor(QPalette::Base, base);
                p.setColor(QPalette::AlternateBase, janela);
                p.setColor(QPalette::Highlight, QColor(QString::fromLatin1(t.destaque)));
                p.setColor(QPalette::HighlightedText, Qt::white);
                const QColor texto = escuro ? QColor(Qt::white) : QColor(Qt::black);
                p.setColor(QPalette::WindowText, texto);
                p.setColor(QPalette::Text, texto);
                p.setColor(QPalette::ButtonText, texto);
                QApplication::setPalette(p);
            }
        }
        return Estilo;
    }
    if (app) {
        const QStringList estilos = QStyleFactory::keys();
        if (!estilos.isEmpty())
            if (QStyle* s = QStyleFactory::create(estilos.first())) {
                QApplication::setStyle(s);
                // Replaces the palette a named look may have set earlier, which would otherwise
                // stay on under the new style.
                QApplication::setPalette(s->standardPalette());
            }
    }
    return QStringLiteral("Windows");
}

} // namespace ortaga::ui
