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
// - A row whose read code is `soEscrito` is written but never read (its code reads as another value).
// - Strict reading compares exactly (letter case and blanks count): the first matching row wins, no match
//   raises EOrtaException "Valor string inválido para <type>: <code>" (or what the table's own refusal
//   raises, for a document kind that words it differently).
// - Lenient reading ignores letter case: the last matching row wins; no match answers the first row's value
//   with ok false. Put the value a missing or unknown code should read as first.

#include "OrtaException.h"

#include <QString>
#include <array>
#include <cstddef>
#include <span>

namespace ortaga::fiscal {

// Read code of a row that is only written.
inline constexpr char soEscrito[] = "";

// Raises the error of a strict reading that found no row.
using RecusaCodigo = void (*)(const char* tipo, const QString& codigo);

template <typename E> struct Codigo {
    E valor;
    const char* codigo;               // written in the XML (ASCII)
    const char* texto = "";           // printed text (UTF-8), empty when the table has none
    const char* codigoLido = nullptr; // read code when it differs from the written one
};

template <typename E, std::size_t N> class TabelaCodigos {
public:
    constexpr TabelaCodigos(const char* tipo, const std::array<Codigo<E>, N>& linhas,
                            RecusaCodigo recusa = nullptr)
        : m_tipo(tipo), m_linhas(linhas), m_recusa(recusa) {}

    // The value's written code; empty for a value no row holds.
    QString codigo(E valor) const {
        const Codigo<E>* l = linhaDe(valor);
        return l ? QString::fromLatin1(l->codigo) : QString();
    }

    // The written code as the table holds it (for writers that copy bytes); "" for a value no row holds.
    const char* codigoAscii(E valor) const {
        const Codigo<E>* l = linhaDe(valor);
        return l ? l->codigo : "";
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
            if (l.codigoLido != soEscrito && codigo == QLatin1StringView(lido(l))) {
                valor = l.valor;
                return true;
            }
        }
        return false;
    }

    E ler(const QString& codigo) const {
        E valor{};
        if (tentarLer(codigo, valor))
            return valor;
        if (m_recusa)
            m_recusa(m_tipo, codigo);
        throw EOrtaException(
            QStringLiteral("Valor string inválido para %1: %2").arg(QLatin1StringView(m_tipo), codigo));
    }

    E lerTolerante(bool& ok, const QString& codigo) const {
        ok = false;
        E valor = m_linhas.front().valor;
        for (const Codigo<E>& l : m_linhas) {
            if (l.codigoLido != soEscrito &&
                codigo.compare(QLatin1StringView(lido(l)), Qt::CaseInsensitive) == 0) {
                valor = l.valor;
                ok = true;
            }
        }
        return valor;
    }

    // Lenient reading where an unknown code simply reads as the first row's value.
    E lerTolerante(const QString& codigo) const {
        bool ok = false;
        return lerTolerante(ok, codigo);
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
    RecusaCodigo m_recusa;
};

// A table from its rows (a named constant array, or a braced list with the enumeration given:
// `tabelaCodigos<TModal>("TModal", {{...}, {...}})`).
template <typename E, std::size_t N>
constexpr TabelaCodigos<E, N> tabelaCodigos(const char* tipo, const Codigo<E> (&linhas)[N],
                                            RecusaCodigo recusa = nullptr) {
    static_assert(N > 0, "a code table has at least one row");
    std::array<Codigo<E>, N> a{};
    for (std::size_t i = 0; i < N; ++i)
        a[i] = linhas[i];
    return TabelaCodigos<E, N>(tipo, a, recusa);
}

} // namespace ortaga::fiscal
