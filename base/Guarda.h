#pragma once

#include <exception>
#include <utility>

namespace ortaga {

namespace internal {

// Runs `f` when the scope ends by an error (and, unless `soNoErro`, also when it ends normally). On the way
// out of an error an error of `f` itself is dropped: the caller sees the first one.
template <typename F, bool soNoErro> class Guarda {
public:
    explicit Guarda(F f) : m_f(std::move(f)) {}
    Guarda(const Guarda&) = delete;
    Guarda& operator=(const Guarda&) = delete;
    ~Guarda() noexcept(soNoErro) {
        if (std::uncaught_exceptions() <= m_erros) {
            if constexpr (!soNoErro)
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

} // namespace internal

// Runs `f` when the scope ends, however it ends: the clean-up that must follow a call whether or not it
// raised. After a clean run an error of `f` is the caller's.
template <typename F> class AoSair : public internal::Guarda<F, false> {
public:
    using internal::Guarda<F, false>::Guarda;
};
template <typename F> AoSair(F) -> AoSair<F>;

// Runs `f` only when the scope ends by an error, which then goes on as it was.
template <typename F> class AoFalhar : public internal::Guarda<F, true> {
public:
    using internal::Guarda<F, true>::Guarda;
};
template <typename F> AoFalhar(F) -> AoFalhar<F>;

} // namespace ortaga
