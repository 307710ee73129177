#pragma once

// The documents the accountant gets, in the month's XML package and in the tax files (EFD ICMS/IPI, EFD
// Contribuições, Sintegra): those issued in production. AMBIENTE is 1 for a document of homologation and 0
// for production; rows from before the column have none and count as production. One condition, written
// into each statement: ORTAGA_SQL_EM_PRODUCAO("M.") is "COALESCE(M.AMBIENTE, 0) = 0".
#define ORTAGA_SQL_EM_PRODUCAO(prefixo) "COALESCE(" prefixo "AMBIENTE, 0) = 0"
// The opposite, for counting what was left out.
#define ORTAGA_SQL_EM_HOMOLOGACAO(prefixo) "COALESCE(" prefixo "AMBIENTE, 0) = 1"
