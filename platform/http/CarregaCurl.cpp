// libcurl loaded when the first transfer needs it, not when the program starts: the library and what it
// brings (its TLS, Kerberos, LDAP, SSH and RTMP stacks) cost a few megabytes of memory in every run, also in
// those that never send anything. The libcurl functions the program calls are defined here and hand each call
// to the library loaded on first use; without the library a transfer fails to start as it would without a
// handle.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#undef curl_easy_setopt
#undef curl_easy_getinfo

#include <cstdarg>
#include <mutex>

#include <dlfcn.h>

namespace {

struct Curl {
    void* biblioteca = nullptr;
    CURLcode (*global_init)(long) = nullptr;
    CURL* (*easy_init)() = nullptr;
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easy_perform)(CURL*) = nullptr;
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
    void (*easy_cleanup)(CURL*) = nullptr;
    void (*easy_reset)(CURL*) = nullptr;
    const char* (*easy_strerror)(CURLcode) = nullptr;
    curl_slist* (*slist_append)(curl_slist*, const char*) = nullptr;
    void (*slist_free_all)(curl_slist*) = nullptr;

    template <class F> bool achar(F& f, const char* nome) {
        f = reinterpret_cast<F>(dlsym(biblioteca, nome));
        return f != nullptr;
    }
    bool carregar() {
        biblioteca = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!biblioteca)
            return false;
        const bool ok =
            achar(global_init, "curl_global_init") && achar(easy_init, "curl_easy_init") &&
            achar(easy_setopt, "curl_easy_setopt") && achar(easy_perform, "curl_easy_perform") &&
            achar(easy_getinfo, "curl_easy_getinfo") && achar(easy_cleanup, "curl_easy_cleanup") &&
            achar(easy_reset, "curl_easy_reset") && achar(easy_strerror, "curl_easy_strerror") &&
            achar(slist_append, "curl_slist_append") && achar(slist_free_all, "curl_slist_free_all");
        if (!ok) {
            dlclose(biblioteca);
            biblioteca = nullptr;
        }
        return ok;
    }
};

// The library, loaded once; null when it cannot be.
const Curl* curl() {
    static Curl c;
    static std::once_flag uma;
    std::call_once(uma, [] { c.carregar(); });
    return c.biblioteca ? &c : nullptr;
}

} // namespace

extern "C" {

CURLcode curl_global_init(long flags) {
    const Curl* c = curl();
    return c ? c->global_init(flags) : CURLE_FAILED_INIT;
}

CURL* curl_easy_init() {
    const Curl* c = curl();
    return c ? c->easy_init() : nullptr;
}

// Each option takes one value, of the kind its number's range gives.
CURLcode curl_easy_setopt(CURL* h, CURLoption opcao, ...) {
    const Curl* c = curl();
    if (!c || !h)
        return CURLE_BAD_FUNCTION_ARGUMENT;
    va_list a;
    va_start(a, opcao);
    CURLcode r;
    if (opcao < CURLOPTTYPE_OBJECTPOINT)
        r = c->easy_setopt(h, opcao, va_arg(a, long));
    else if (opcao >= CURLOPTTYPE_OFF_T && opcao < CURLOPTTYPE_BLOB)
        r = c->easy_setopt(h, opcao, va_arg(a, curl_off_t));
    else
        r = c->easy_setopt(h, opcao, va_arg(a, void*));
    va_end(a);
    return r;
}

CURLcode curl_easy_perform(CURL* h) {
    const Curl* c = curl();
    return c && h ? c->easy_perform(h) : CURLE_FAILED_INIT;
}

// Every piece of information is written through the one pointer given.
CURLcode curl_easy_getinfo(CURL* h, CURLINFO info, ...) {
    const Curl* c = curl();
    if (!c || !h)
        return CURLE_BAD_FUNCTION_ARGUMENT;
    va_list a;
    va_start(a, info);
    const CURLcode r = c->easy_getinfo(h, info, va_arg(a, void*));
    va_end(a);
    return r;
}

void curl_easy_cleanup(CURL* h) {
    if (const Curl* c = curl(); c && h)
        c->easy_cleanup(h);
}

void curl_easy_reset(CURL* h) {
    if (const Curl* c = curl(); c && h)
        c->easy_reset(h);
}

const char* curl_easy_strerror(CURLcode codigo) {
    const Curl* c = curl();
    return c ? c->easy_strerror(codigo) : "libcurl não disponível";
}

curl_slist* curl_slist_append(curl_slist* lista, const char* texto) {
    const Curl* c = curl();
    return c ? c->slist_append(lista, texto) : nullptr;
}

void curl_slist_free_all(curl_slist* lista) {
    if (const Curl* c = curl(); c && lista)
        c->slist_free_all(lista);
}

} // extern "C"
