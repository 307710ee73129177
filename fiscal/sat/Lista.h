#pragma once

#include "OrtaException.h"

#include <deque>

namespace ortaga::fiscal::sat {

// Ordered list of one repeatable group of a document. It owns its items; `New` hands out a reference that
// stays valid while the item is in the list (a deque never moves what it holds when it grows at the end).
template <typename Item> class TLista {
public:
    Item& New() { return m_itens.emplace_back(); }
    Item& Add() { return New(); }
    Item& Items(int i) { return m_itens.at(indice(i)); }
    const Item& Items(int i) const { return m_itens.at(indice(i)); }
    int Count() const { return int(m_itens.size()); }
    void Clear() { m_itens.clear(); }

    auto begin() { return m_itens.begin(); }
    auto end() { return m_itens.end(); }
    auto begin() const { return m_itens.begin(); }
    auto end() const { return m_itens.end(); }

private:
    std::size_t indice(int i) const {
        if (i < 0 || i >= Count())
            throw EOrtaDFeException(QStringLiteral("Índice da lista fora dos limites (%1)").arg(i));
        return std::size_t(i);
    }

    std::deque<Item> m_itens;
};

} // namespace ortaga::fiscal::sat
