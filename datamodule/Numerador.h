#pragma once

#include "Conexao.h"

#include <QString>

namespace ortaga {

// Next key: greatest `Campo` of `Tabela` plus one (within `where` = `Valor` when `filtra` is "S"), 1 when
// there is no row. The key is reserved (NUMERADOR_RESERVA, in a transaction of its own), so two connections
// asking at once never receive the same one. Names are checked as identifiers and values bound.
// TDados::Numerador is this on the program's connection.
qint64 proximaChave(Conexao& conexao, const QString& Tabela, const QString& Campo,
                    const QString& filtra = QStringLiteral("N"), const QString& where = QString(),
                    const QString& Valor = QString());

// Next surrogate key (greatest `Campo` of `Tabela` plus one) for callers that take many in a row (sale
// lines): the keys are reserved for this connection in blocks, so most calls reserve nothing and commit
// nothing. A key is never handed to two connections. With one computer numbering, the keys stay the
// greatest plus one; with several, each takes from its own block and the keys may leave gaps.
qint64 proximaChaveEmBloco(Conexao& conexao, const QString& Tabela, const QString& Campo);

// The next key of this connection's block without asking the table for its greatest key: for one insert per
// user action where a statement counts (a scanned line). Each call hands out another key; the caller inserts
// it or gives it back with devolverChaveEmBloco (a refused or failed insert), so that one computer numbering
// alone still leaves no gap. A row that code outside the key service inserted into the block's range makes
// the insert fail as a duplicate: the caller then asks proximaChaveEmBloco, which reads the table.
qint64 tomarChaveEmBloco(Conexao& conexao, const QString& Tabela, const QString& Campo);
// Gives back a key from tomarChaveEmBloco that was not inserted: the next call hands it out again when it
// was the last one handed out (otherwise it stays a gap).
void devolverChaveEmBloco(Conexao& conexao, const QString& Tabela, const QString& Campo, qint64 chave);

// Runs `inserir(chave)` with a key from tomarChaveEmBloco and returns that key: no statement reads the table
// for it. A refused insert gives the key back; a duplicate (a row written into the block's range without the
// key service) runs once more with the key proximaChaveEmBloco reads from the table.
template <class Inserir>
qint64 inserirComChaveEmBloco(Conexao& conexao, const QString& Tabela, const QString& Campo,
                              Inserir&& inserir) {
    const qint64 chave = tomarChaveEmBloco(conexao, Tabela, Campo);
    try {
        inserir(chave);
        return chave;
    } catch (const ErroBanco& e) {
        devolverChaveEmBloco(conexao, Tabela, Campo, chave);
        if (!e.chaveDuplicada())
            throw;
    } catch (...) {
        devolverChaveEmBloco(conexao, Tabela, Campo, chave);
        throw;
    }
    const qint64 lida = proximaChaveEmBloco(conexao, Tabela, Campo);
    inserir(lida);
    return lida;
}

// Reserves the first value from `candidato` up that no other connection holds for `Tabela`.`Campo` within
// `filtro` (a text naming the numbering's scope, such as "SERIE=1;EMPRESA=2"), and returns it. For numbers
// whose next candidate is not simply the greatest key plus one (document numbers per series, bank slips).
qint64 reservarNumero(Conexao& conexao, const QString& Tabela, const QString& Campo, const QString& filtro,
                      qint64 candidato);

} // namespace ortaga
