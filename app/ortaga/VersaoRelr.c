/* A reference to the C library's marker of compact relative relocations: the link then records that the
 * program needs a loader that applies them, and an older one refuses to start it instead of running it
 * unrelocated. */
extern char GLIBC_ABI_DT_RELR[] __attribute__((weak));
__attribute__((used)) static void* const referenciaRelr = GLIBC_ABI_DT_RELR;
