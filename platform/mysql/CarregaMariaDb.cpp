/*
 * Opens the client library with dlopen and fills one shared table of pointers from the macro list,
 * under a once guard, so a failed load is not tried again in the same run.
 */
#include "CarregaMariaDb.h"

#include <mutex>

#include <dlfcn.h>

namespace ortaga::mysql::interno {

namespace {

template <class F> bool achar(void* biblioteca, F& f, const char* nome) {
    f = reinterpret_cast<F>(dlsym(biblioteca, nome));
    return f != nullptr;
}

bool carregar(FuncoesMariaDb& f) {
    void* biblioteca = dlopen(BibliotecaMariaDb, RTLD_NOW | RTLD_LOCAL);
    if (!biblioteca)
        return false;
    bool ok = true;
#define ORTAGA_ACHA_MARIADB(nome) ok = ok && achar(biblioteca, f.nome, #nome);
    ORTAGA_FUNCOES_MARIADB(ORTAGA_ACHA_MARIADB)
#undef ORTAGA_ACHA_MARIADB
    if (!ok) {
        // Only a failed load closes the library; after a good one it stays open, because the
        // pointers in f lead into it.
        f = FuncoesMariaDb();
        dlclose(biblioteca);
    }
    return ok;
}

} // namespace

const FuncoesMariaDb* mariaDb() {
    static FuncoesMariaDb f;
    static bool carregada = false;
    static std::once_flag uma;
    std::call_once(uma, [] { carregada = carregar(f); });
    return carregada ? &f : nullptr;
}

} // namespace ortaga::mysql::interno
