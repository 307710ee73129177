// Carries the shared precompiled header of the programs; no code of its own.
int main() {
    return 0;
}
