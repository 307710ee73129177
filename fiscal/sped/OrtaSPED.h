#pragma once

#include "OrtaTXTClass.h"

#include <QDate>

#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace ortaga::fiscal::sped {

// Base of the block writers of the EFD files: a text writer with the period and a written flag.
class TOrtaSPED : public TOrtaTXTClass {
public:
    const QDate& DT_INI() const { return FDT_INI; }
    virtual void SetDT_INI(const QDate& value) { FDT_INI = value; }
    const QDate& DT_FIN() const { return FDT_FIN; }
    virtual void SetDT_FIN(const QDate& value) { FDT_FIN = value; }
    bool Gravado() const { return FGravado; }
    void SetGravado(bool value) { FGravado = value; }

    // Creates the block's fixed registers and zeroes its counters.
    virtual void CriaRegistros() {}
    virtual void LiberaRegistros() {}
    // Back to the freshly built state: registers freed and created again, buffer emptied.
    virtual void LimpaRegistros() {
        LiberaRegistros();
        Conteudo().clear();
        CriaRegistros();
    }

private:
    QDate FDT_INI;
    QDate FDT_FIN;
    bool FGravado = false;
};

// List of registers that owns its items; New appends a fresh item and returns it. Clear keeps the
// registers it empties for the next New, which resets one instead of allocating: a block written in
// batches refills the same objects batch after batch.
// Registers that hold no lists of their own: a spare one is built again in place, which costs less than
// assigning it a fresh register. The others are assigned, so that their lists keep their spare registers.
template <class T> inline constexpr bool kRegistroSemListas = false;

template <class T> class TOrtaRegistroList {
public:
    TOrtaRegistroList() = default;
    TOrtaRegistroList(TOrtaRegistroList&& o) noexcept : FItems(std::move(o.FItems)), FCount(o.FCount) {
        o.FCount = 0;
    }
    // Taking an empty list empties this one and keeps its spare registers.
    TOrtaRegistroList& operator=(TOrtaRegistroList&& o) noexcept {
        if (o.FCount == 0) {
            Clear();
        } else if (this != &o) {
            FItems = std::move(o.FItems);
            FCount = o.FCount;
            o.FItems.clear();
            o.FCount = 0;
        }
        return *this;
    }

    T* New() {
        if (FCount < FItems.size()) {
            T* r = FItems[FCount].get();
            // The spare after it is met next, long after it was last written.
            if (FCount + 1 < FItems.size())
                Antecipa(FItems[FCount + 1].get());
            if constexpr (kRegistroSemListas<T> && std::is_nothrow_default_constructible_v<T>) {
                std::destroy_at(r);
                std::construct_at(r);
            } else if constexpr (std::is_move_assignable_v<T>)
                *r = T();
            else
                FItems[FCount] = std::make_unique<T>();
            ++FCount;
            return FItems[FCount - 1].get();
        }
        FItems.push_back(std::make_unique<T>());
        ++FCount;
        return FItems.back().get();
    }
    // Puts a register filled elsewhere at the end of the list; `r` gets back the spare register whose place
    // it takes (none when there was none), to be filled again.
    T* Acrescenta(std::unique_ptr<T>& r) {
        if (FCount < FItems.size())
            std::swap(FItems[FCount], r);
        else
            FItems.push_back(std::move(r));
        return FItems[FCount++].get();
    }
    int Count() const { return static_cast<int>(FCount); }
    bool IsEmpty() const { return FCount == 0; }
    T* Items(int index) const {
        if (index < 0 || static_cast<size_t>(index) >= FCount)
            throw std::out_of_range("TOrtaRegistroList::Items");
        return FItems[static_cast<size_t>(index)].get();
    }
    T* operator[](int index) const { return Items(index); }
    T* Last() const { return FCount == 0 ? nullptr : FItems[FCount - 1].get(); }
    void Clear() { FCount = 0; }

    // Walking the list asks for the register after the current one ahead of time: each is an allocation of
    // its own, met again long after it was filled.
    struct Iterator {
        typename std::vector<std::unique_ptr<T>>::const_iterator it, fim;
        T& operator*() const { return **it; }
        T* operator->() const { return it->get(); }
        Iterator& operator++() {
            ++it;
            if (fim - it > 1)
                Antecipa((it + 1)->get());
            return *this;
        }
        bool operator!=(const Iterator& o) const { return it != o.it; }
    };
    Iterator begin() const {
        const auto fim = FItems.begin() + static_cast<std::ptrdiff_t>(FCount);
        if (FCount > 0)
            Antecipa(FItems.front().get());
        if (FCount > 1)
            Antecipa(FItems[1].get());
        return {FItems.begin(), fim};
    }
    Iterator end() const {
        const auto fim = FItems.begin() + static_cast<std::ptrdiff_t>(FCount);
        return {fim, fim};
    }

private:
    static void Antecipa(const T* r) {
        const char* p = reinterpret_cast<const char*>(r);
        for (size_t i = 0; i < sizeof(T) && i < 1024; i += 64)
            __builtin_prefetch(p + i);
    }

    std::vector<std::unique_ptr<T>> FItems; // the first FCount are in the list, the rest wait for New
    size_t FCount = 0;
};

// List searched by one text field of its registers (exact, case-sensitive).
template <class T, QString T::*Chave> class TOrtaRegistroListChave : public TOrtaRegistroList<T> {
public:
    bool LocalizaRegistro(const QString& Value) const {
        for (const T& r : *this)
            if (r.*Chave == Value)
                return true;
        return false;
    }
};

// Participants: a key of 14 characters is looked up as a CNPJ, of 11 as a CPF, any other as COD_PART.
template <class T> class TOrtaParticipanteList : public TOrtaRegistroList<T> {
public:
    bool LocalizaRegistro(const QString& Value) const {
        const QString T::*campo = Value.size() == 14 ? &T::CNPJ : Value.size() == 11 ? &T::CPF : &T::COD_PART;
        for (const T& r : *this)
            if (r.*campo == Value)
                return true;
        return false;
    }
};

} // namespace ortaga::fiscal::sped
