// Carries the shared precompiled header of the libraries; no code of its own.
