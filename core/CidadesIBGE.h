#pragma once

#include "Conexao.h"

#include <QList>
#include <QString>

namespace ortaga {

// The cities table (CIDADE) completed from the official municipality list of each state ([IBGE] Url of
// Configuracoes.ini, "%1" standing for the state).
struct CidadeIBGE {
    int codigo = 0;
    QString nome;
    int codUF = 0;
    QString uf;
};

// The municipality list of one state; throws ortaga::Erro when the service cannot be read or `uf` is not a
// state abbreviation.
QList<CidadeIBGE> buscarCidadesIBGE(const QString& uf);
// Inserts the cities of `uf` missing from CIDADE, committing each; a failure is logged and shown and ends
// that state.
void OrtaIBGE1BuscaEfetuada(Conexao& conexao, const QString& uf, const QList<CidadeIBGE>& cidades);
// IBGE code of the city named exactly `nome` (case and accents as stored) in `uf`; 0 when there is none.
int BuscaCodigoIbge(const Conexao& conexao, const QString& nome, const QString& uf);
// Adds the missing cities of every state present in CIDADE (but DF). Throws ortaga::Erro when a state's list
// cannot be read.
void AtualizaCidades(Conexao& conexao);

} // namespace ortaga
