#pragma once

#include <QString>

namespace ortaga {

// The program's own Firebird root: a folder with firebird.conf (ServerMode = Classic) and links to the
// engine's plugins, so that Ortaga, Brelvando and a test's second connection open one file at the same time.
// Its client settings also bound the attach to a network server (`TempoLimiteConexao` seconds): a server that
// takes the connection and never answers fails then, instead of after the client's default three minutes.
// Must run before the first connection of the process (it sets the FIREBIRD variable).
// Returns false (and the reason) when the folder cannot be prepared.
bool prepararRaizFirebird(const QString& pasta, QString* erro = nullptr);
inline constexpr int TempoLimiteConexao = 8;
// Pages each embedded connection keeps in memory (8 KB pages: 16 MB at most, taken as pages are read); the
// engine's own default for Classic is a few hundred. The engine sets up its bookkeeping for every page when
// the connection opens (about 0.8 KB each, resident from the start on), so a larger cache costs every run
// from its first window; searches and a sale's closing on 100,000 products keep their times with this one.
inline constexpr int PaginasCache = 2048;

// The folder given to the last successful prepararRaizFirebird(), empty before.
QString raizFirebird();

// Ends the engine of this process (its threads and the files it holds open), every connection closed first.
// A process that removes its Firebird root before exiting calls it before: the engine still running reads
// that folder as the process ends.
void encerrarFirebird();

// Creates an empty database file with UTF8 as default character set through the Firebird client API.
// `servidor` empty: embedded (the file path is opened directly); otherwise "host" with optional port.
// Throws ortaga::Erro with the engine's message on failure.
void criarArquivoBanco(const QString& caminho, const QString& usuario, const QString& senha,
                       const QString& servidor = QString(), int porta = 0);
// Drops the database `caminho` (on `servidor` as above) through the client API, so that a file on a server's
// disks goes without access to them. Throws ortaga::Erro with the engine's message (in use, no such file).
void apagarArquivoBanco(const QString& caminho, const QString& usuario, const QString& senha,
                        const QString& servidor = QString(), int porta = 0);

// Turns the engine's synchronous page writes of an embedded database file on or off (the header flag that
// gfix -write sets). Off, a commit leaves its pages to the system's cache: only for files that can be made
// again, such as the tests' template. Throws ortaga::Erro with the engine's message on failure.
void definirEscritaForcada(const QString& caminho, const QString& usuario, const QString& senha,
                           bool forcada);

} // namespace ortaga
