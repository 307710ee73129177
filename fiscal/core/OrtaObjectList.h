/*
 * Provides the owning list that document model groups use for repeatable children, together with
 * its index error and a copy helper. Each item lives in its own heap allocation held by a
 * unique_ptr, and access by index, iteration and copying hide that pointer from callers. Index
 * access goes through one bounds check that throws EListError, while copying builds new items from
 * the source's items.
 */
#pragma once

#include "OrtaException.h"

#include <cstddef>
#include <iterator>

#include <QString>
#include <memory>
#include <vector>

namespace ortaga::fiscal {

// Position outside 0 .. Count-1 of a document model's list.
class EListError : public EOrtaDFeException {
public:
    // The default for `onde` is evaluated where the constructor is called, so the recorded
    // position is that of the throw, not of this class.
    explicit EListError(int index, std::source_location onde = std::source_location::current())
        : EOrtaDFeException(QStringLiteral("Índice da lista fora dos limites (%1)").arg(index), onde),
          m_index(index) {}
    int index() const { return m_index; }

private:
    int m_index;
};

// Deep copy for the groups of the document model: every group holds its sub-groups by value.
template <typename T> struct TOrtaAssignable {
    // The cast requires T to derive from TOrtaAssignable<T>. The work is done by T's own copy
    // assignment, so nested TOrtaObjectList members are copied item by item.
    void Assign(const T& Source) { static_cast<T&>(*this) = Source; }
};

// Owning list of one repeatable group of a fiscal document model (NF-e, CT-e, MDF-e, CF-e). Items keep their
// address while they are in the list
// (`Add` hands out a reference that stays valid), and copying the list copies every item.
template <typename Item> class TOrtaObjectList {
public:
    TOrtaObjectList() = default;
    // Written out because a vector of unique_ptr cannot be copied by default.
    TOrtaObjectList(const TOrtaObjectList& other) { Assign(other); }
    TOrtaObjectList& operator=(const TOrtaObjectList& other) {
        if (this != &other)
            Assign(other);
        return *this;
    }
    // Moving hands over the pointers without copying items, so references to them stay valid and
    // now belong to the target list.
    TOrtaObjectList(TOrtaObjectList&&) noexcept = default;
    TOrtaObjectList& operator=(TOrtaObjectList&&) noexcept = default;

    Item& Add() {
        // When the vector grows, it relocates only the pointers. A reference from an earlier `Add`
        // survives later ones, until `Clear`, `Assign` or destruction of the list frees the item.
        m_items.push_back(std::make_unique<Item>());
        return *m_items.back();
    }
    Item& New() { return Add(); }

    Item& Items(int Index) { return *m_items[checked(Index)]; }
    const Item& Items(int Index) const { return *m_items[checked(Index)]; }
    Item& operator[](int Index) { return Items(Index); }
    const Item& operator[](int Index) const { return Items(Index); }

    int Count() const { return static_cast<int>(m_items.size()); }
    void Clear() { m_items.clear(); }

    // Cleared, then refilled with copies of the source's items in order.
    void Assign(const TOrtaObjectList& Source) {
        if (this == &Source)
            return;
        // The copies are completed in a local vector first. If copying an item throws, this list
        // keeps its old content; on success the old items are destroyed and references to them
        // end.
        std::vector<std::unique_ptr<Item>> copy;
        copy.reserve(Source.m_items.size());
        for (const auto& item : Source.m_items)
            copy.push_back(std::make_unique<Item>(*item));
        m_items = std::move(copy);
    }

    // Adds const to the items, which a const unique_ptr alone would not do.
    class const_iterator {
    public:
        using Inner = typename std::vector<std::unique_ptr<Item>>::const_iterator;
        using iterator_category = std::forward_iterator_tag;
        using value_type = Item;
        using difference_type = std::ptrdiff_t;
        using pointer = const Item*;
        using reference = const Item&;
        const_iterator() = default;
        explicit const_iterator(Inner it) : m_it(it) {}
        // Dereferences twice, iterator then unique_ptr, so a range-for yields the item itself.
        const Item& operator*() const { return **m_it; }
        const Item* operator->() const { return m_it->get(); }
        const_iterator& operator++() {
            ++m_it;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator antes = *this;
            ++m_it;
            return antes;
        }
        bool operator==(const const_iterator& o) const { return m_it == o.m_it; }

    private:
        Inner m_it;
    };
    // Iterators follow the vector's rules, not those of the items: an `Add` inside a loop over the
    // list can invalidate them, even though item references remain valid.
    class iterator {
    public:
        using Inner = typename std::vector<std::unique_ptr<Item>>::iterator;
        using iterator_category = std::forward_iterator_tag;
        using value_type = Item;
        using difference_type = std::ptrdiff_t;
        using pointer = Item*;
        using reference = Item&;
        iterator() = default;
        explicit iterator(Inner it) : m_it(it) {}
        Item& operator*() const { return **m_it; }
        Item* operator->() const { return m_it->get(); }
        iterator& operator++() {
            ++m_it;
            return *this;
        }
        iterator operator++(int) {
            iterator antes = *this;
            ++m_it;
            return antes;
        }
        bool operator==(const iterator& o) const { return m_it == o.m_it; }

    private:
        Inner m_it;
    };
    iterator begin() { return iterator(m_items.begin()); }
    iterator end() { return iterator(m_items.end()); }
    const_iterator begin() const { return const_iterator(m_items.begin()); }
    const_iterator end() const { return const_iterator(m_items.end()); }

private:
    std::size_t checked(int Index) const {
        // Tested while still signed, since -1 cast to size_t would become a huge position. With
        // three items 0 to 2 pass and 3 throws; an empty list rejects every index.
        if (Index < 0 || Index >= Count())
            throw EListError(Index);
        return static_cast<std::size_t>(Index);
    }

    std::vector<std::unique_ptr<Item>> m_items;
};

} // namespace ortaga::fiscal
