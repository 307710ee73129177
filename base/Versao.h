#pragma once

#include <QString>

#include <array>
#include <optional>

namespace ortaga {

// Program version "major.minor.release.build" (missing parts read as 0).
struct Versao {
    std::array<int, 4> partes{1, 0, 0, 0};

    static std::optional<Versao> ler(const QString& texto);
    QString texto() const; // "4.26.15.0"
    auto operator<=>(const Versao&) const = default;

    // The older schema-version rule: the text with its dots removed read as a number (4.26.15.0 → 426150).
    qint64 numeroAntigo() const;
    // Schema version stored in CONFIG.VERSAO: 100000000 + each part (0 to 99) in two digits, so that numbers
    // compare as the versions do (4.27.1.0 is newer than 4.26.15.0) and every one of them is above the
    // numbers of the older rule.
    qint64 numeroBanco() const;
    static constexpr qint64 InicioNumeroBanco = 100000000;
};

// Version of the running program ("1.0.0" when unknown), as the program file's version reads.
QString versaoPrograma();
void definirVersaoPrograma(const QString& versao);

// True when a database whose CONFIG.VERSAO holds `gravado` needs the schema of `atual`: numbers of the
// current rule compare as versions; a number of the older rule is up to date only when it is exactly the
// running version's old number.
bool bancoDesatualizado(qint64 gravado, const Versao& atual);

} // namespace ortaga
