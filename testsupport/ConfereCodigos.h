#pragma once

// Checks a fiscal code table against a golden list written in the test from the published layout: every
// row through every conversion the table has (strict and lenient writing and reading, printed text).

#include <QString>
#include <gtest/gtest.h>

#include <exception>
#include <set>
#include <string>

namespace ortaga::test {

// Read code of a row that is written but never read back as its value.
inline constexpr char soEscrito[] = "";

template <typename E> struct CodigoEsperado {
    E valor;
    const char* codigo;
    const char* texto = nullptr; // null: the text is not checked
    const char* lido = nullptr;  // read code when it differs from the written one
};

// The conversions of one enumeration; a null entry is a conversion the enumeration does not have.
template <typename E> struct ConversoesCodigo {
    QString (*escreve)(E) = nullptr;
    E (*le)(const QString&) = nullptr;
    QString (*escreveTolerante)(E) = nullptr;
    E (*leTolerante)(bool&, const QString&) = nullptr;
    QString (*texto)(E) = nullptr;
};

// A row read as `soEscrito` is only written: its code must not read back as its value.
// With `todosOsValores` the rows must hold every value of the enumeration: ordinals 0 .. k-1 (a row with the
// byte value 255 stands for "absent" and is allowed besides), and nothing is written for ordinal k.
template <typename E, std::size_t N>
void confereCodigos(const char* tipo, const CodigoEsperado<E> (&linhas)[N], const ConversoesCodigo<E>& c,
                    bool todosOsValores = true) {
    std::set<int> ordinais;
    for (const auto& l : linhas) {
        const int ordinal = static_cast<int>(l.valor);
        EXPECT_TRUE(ordinais.insert(ordinal).second) << tipo << ": ordinal " << ordinal << " twice";
        const QString codigo = QString::fromLatin1(l.codigo);
        const QString lido = QString::fromLatin1(l.lido ? l.lido : l.codigo);
        SCOPED_TRACE(std::string(tipo) + " ordinal " + std::to_string(ordinal) + " code '" + l.codigo + "'");
        if (c.escreve) {
            EXPECT_EQ(c.escreve(l.valor), codigo);
        }
        if (c.escreveTolerante) {
            EXPECT_EQ(c.escreveTolerante(l.valor), codigo);
        }
        if (l.lido == soEscrito) {
            if (c.leTolerante) {
                bool ok = false;
                EXPECT_NE(c.leTolerante(ok, codigo), l.valor);
            }
            continue;
        }
        if (c.le) {
            EXPECT_EQ(c.le(lido), l.valor);
        }
        if (c.leTolerante) {
            bool ok = false;
            EXPECT_EQ(c.leTolerante(ok, lido), l.valor);
            EXPECT_TRUE(ok);
        }
        if (c.texto && l.texto) {
            EXPECT_EQ(c.texto(l.valor), QString::fromUtf8(l.texto));
        }
    }
    if (!todosOsValores)
        return;
    ordinais.erase(255);
    const int k = int(ordinais.size());
    EXPECT_EQ(ordinais.empty() ? -1 : *ordinais.rbegin(), k - 1) << tipo << ": a value has no row";
    if (k < 255) {
        // A strict writer may refuse the value instead.
        if (c.escreve) {
            try {
                EXPECT_EQ(c.escreve(static_cast<E>(k)), QString()) << tipo;
            } catch (const std::exception&) {
            }
        }
        if (c.escreveTolerante) {
            EXPECT_EQ(c.escreveTolerante(static_cast<E>(k)), QString()) << tipo;
        }
    }
}

} // namespace ortaga::test
