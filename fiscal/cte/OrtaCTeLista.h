#pragma once

// Owning list of one repeatable group of the CT-e model. Items keep their address while they are in the
// list (the reference `New` hands out stays valid as more items are added) and are freed with it.

#include "Erro.h"

#include <QString>
#include <deque>

namespace ortaga::fiscal::cte {

// A position outside 0 .. Count-1.
class EListError : public ortaga::Erro {
public:
    explicit EListError(int index, std::source_location onde = std::source_location::current())
        : ortaga::Erro(QStringLiteral("Índice da lista fora dos limites (%1)").arg(index), onde),
          m_index(index) {}
    int index() const { return m_index; }

private:
    int m_index;
};

template <typename Item> class TOrtaObjectList {
public:
    // A new item in its initial state, appended.
    Item& New() { return m_items.emplace_back(); }
    Item& Add() { return New(); }

    Item& Items(int i) { return m_items[checked(i)]; }
    const Item& Items(int i) const { return m_items[checked(i)]; }

    int Count() const { return static_cast<int>(m_items.size()); }
    void Clear() { m_items.clear(); }

    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::size_t checked(int i) const {
        if (i < 0 || i >= Count())
            throw EListError(i);
        return static_cast<std::size_t>(i);
    }
    std::deque<Item> m_items;
};

} // namespace ortaga::fiscal::cte
