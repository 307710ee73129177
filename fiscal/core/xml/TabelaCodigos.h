#pragma once

// Code tables of the fiscal layouts, each written once as data: the value of an enumeration, the code the
// XML carries and, where the printed forms have one, its text. Every conversion of a table comes from that
// one list, so writing, strict reading and lenient reading can never disagree.
//
// Writing a table (any document kind; CodigosDFe.h holds the shared ones):
//
//     constexpr ortaga::fiscal::Codigo<TModal> kModalLinhas[] = {
//         {TModal::mdRodoviario, "01", "RODOVIÁRIO"},
//         {TModal::mdAereo, "02", "AÉREO"},
//     };
//     constexpr auto tabModal = ortaga::fiscal::tabelaCodigos("TModal", kModalLinhas);
//
//     QString TpModalToStr(TModal v) { return tabModal.codigo(v); }
//     TModal StrToTpModal(const QString& c) { return tabModal.ler(c); }                      // strict
//     TModal StrToTpModal(bool& ok, const QString& c) { return tabModal.lerTolerante(ok, c); } // lenient
//
// Rules of a table:
// - A value's first row gives its written code and text. A later row with the same value only adds a code
//   that is also read as that value (an old or informal spelling).
// - A row may name a read code of its own (fourth column) when the layout reads the value from another text
//   than the one written (`cstPart10` is written "10" and read from "10part").
// - Strict reading compares exactly (letter case and blanks count): the first matching row wins, no match
//   raises EOrtaException "Valor string inválido para <type>: <code>".
// - Lenient reading ignores letter case: the last matching row wins; no match answers the first row's value
//   with ok false. Put the value a missing or unknown code should read as first.

#include "OrtaException.h"

#include <QString>
#include <array>
#include <cstddef>
#include <span>

namespace ortaga::fiscal {

template <typename E> struct Codigo {
    E valor;
    const char* codigo;               // written in the XML (ASCII)
    const char* texto = "";           // printed text (UTF-8), empty when the table has none
    const char* codigoLido = nullptr; // read code when it differs from the written one
};

template <typename E, std::size_t N> class TabelaCodigos {
public:
    constexpr TabelaCodigos(const char* tipo, const std::array<Codigo<E>, N>& linhas)
        : m_tipo(tipo), m_linhas(linhas) {}

    // The value's written code; empty for a value no row holds.
    QString codigo(E valor) const {
        const Codigo<E>* l = linhaDe(valor);
        return l ? QString::fromLatin1(l->codigo) : QString();
    }

    // The value's printed text; empty for a value no row holds.
    QString texto(E valor) const {
        const Codigo<E>* l = linhaDe(valor);
        return l ? QString::fromUtf8(l->texto) : QString();
    }

    bool contem(E valor) const { return linhaDe(valor) != nullptr; }

    // Strict reading without raising.
    bool tentarLer(const QString& codigo, E& valor) const {
        for (const Codigo<E>& l : m_linhas) {
            if (codigo == QLatin1StringView(lido(l))) {
                valor = l.valor;
                return true;
            }
        }
        return false;
    }

    E ler(const QString& codigo) const {
        E valor{};
        if (!tentarLer(codigo, valor))
            throw EOrtaException(
                QStringLiteral("Valor string inválido para %1: %2").arg(QLatin1StringView(m_tipo), codigo));
        return valor;
    }

    E lerTolerante(bool& ok, const QString& codigo) const {
        ok = false;
        E valor = m_linhas.front().valor;
        for (const Codigo<E>& l : m_linhas) {
            if (codigo.compare(QLatin1StringView(lido(l)), Qt::CaseInsensitive) == 0) {
                valor = l.valor;
                ok = true;
            }
        }
        return valor;
    }

    const char* tipo() const { return m_tipo; }
    std::span<const Codigo<E>> linhas() const { return m_linhas; }

private:
    static const char* lido(const Codigo<E>& l) { return l.codigoLido ? l.codigoLido : l.codigo; }

    const Codigo<E>* linhaDe(E valor) const {
        for (const Codigo<E>& l : m_linhas)
            if (l.valor == valor)
                return &l;
        return nullptr;
    }

    const char* m_tipo;
    std::array<Codigo<E>, N> m_linhas;
};

// A table from its rows (a named constant array, or a braced list with the enumeration given:
// `tabelaCodigos<TModal>("TModal", {{...}, {...}})`).
template <typename E, std::size_t N>
constexpr TabelaCodigos<E, N> tabelaCodigos(const char* tipo, const Codigo<E> (&linhas)[N]) {
    static_assert(N > 0, "a code table has at least one row");
    std::array<Codigo<E>, N> a{};
    for (std::size_t i = 0; i < N; ++i)
        a[i] = linhas[i];
    return TabelaCodigos<E, N>(tipo, a);
}

} // namespace ortaga::fiscal
