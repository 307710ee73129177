// The first call of a function of CarregaBibliotecas.S: its library loaded (once; later calls find it
// loaded), the function found and kept in its entry, so that its next calls jump straight to it.
#include <cstdio>
#include <cstdlib>

#include <dlfcn.h>

namespace {

struct Entrada {
    void** endereco;
    const char* biblioteca;
    const char* nome;
};

void* achar(const char* biblioteca, const char* nome) {
    void* b = dlopen(biblioteca, RTLD_NOW | RTLD_LOCAL);
    void* f = b ? dlsym(b, nome) : nullptr;
    if (!f) {
        // As the loader would at the start, had the library been missing then.
        const char* erro = dlerror();
        std::fprintf(stderr, "%s: %s\n", nome, erro ? erro : biblioteca);
        std::abort();
    }
    return f;
}

using Liberar = void (*)(void*);

void liberarXml(void* p);

} // namespace

extern "C" {

__attribute__((visibility("hidden"))) void* ortaga_carregar_funcao(const Entrada* e) {
    void* f = achar(e->biblioteca, e->nome);
    __atomic_store_n(e->endereco, f, __ATOMIC_RELEASE);
    return f;
}

// libxml2's xmlFree is a variable, the function that frees what the library gave: here it frees through the
// library's own.
__attribute__((visibility("hidden"))) Liberar xmlFree = liberarXml;
}

namespace {

void liberarXml(void* p) {
    static Liberar* const daBiblioteca = static_cast<Liberar*>(achar("libxml2.so.2", "xmlFree"));
    (*daBiblioteca)(p);
}

} // namespace
