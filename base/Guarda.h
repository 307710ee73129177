#pragma once

#include <exception>
#include <utility>

namespace ortaga {

// Runs `f` when the scope ends, however it ends: the clean-up that must follow a call whether or not it
// raised. When the scope ends by an error, an error of `f` itself is dropped: the caller sees the first one.
template <typename F> class AoSair {
public:
    explicit AoSair(F f) : m_f(std::move(f)) {}
    AoSair(const AoSair&) = delete;
    AoSair& operator=(const AoSair&) = delete;
    ~AoSair() noexcept(false) {
        if (std::uncaught_exceptions() <= m_erros) {
            m_f();
            return;
        }
        try {
            m_f();
        } catch (...) {
        }
    }

private:
    F m_f;
    int m_erros = std::uncaught_exceptions();
};

// Runs `f` only when the scope ends by an error, which then goes on as it was (an error of `f` is dropped).
template <typename F> class AoFalhar {
public:
    explicit AoFalhar(F f) : m_f(std::move(f)) {}
    AoFalhar(const AoFalhar&) = delete;
    AoFalhar& operator=(const AoFalhar&) = delete;
    ~AoFalhar() {
        if (std::uncaught_exceptions() <= m_erros)
            return;
        try {
            m_f();
        } catch (...) {
        }
    }

private:
    F m_f;
    int m_erros = std::uncaught_exceptions();
};

} // namespace ortaga
