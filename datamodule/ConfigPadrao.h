#pragma once

#include "Conexao.h"
#include "Segredos.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>
#include <vector>

namespace ortaga::admin {

// Column → value of a row to insert.
using Valores = std::vector<std::pair<QString, QVariant>>;

// The one place where new rows of the settings tables get their defaults.

// A new company (EMPRESA) before the user fills it: tax regime and codes, numbering, chart-of-accounts
// links, sale switches, foundation date today. The key is given by the opener.
Valores padraoEmpresa();

// A new VENDAS_PARAMETROS row of company `empresa` whose state is `uf`; the document folders lie under
// `pastaPrograma`.
Valores padraoVendasParametros(int empresa, const QString& uf, const QString& pastaPrograma);

// The four default tax rows of a company, CODIGO 1 to 4.
struct ImpostoPadrao {
    int codigo;
    const char* sigla;
    const char* descricao;
};
const std::vector<ImpostoPadrao>& impostosPadrao();

// Inserts the company row `codigo`: the defaults, then `informados` over them. Throws ErroBanco.
void inserirEmpresa(Conexao& conexao, int codigo, const Valores& informados);

// Creates the VENDAS_PARAMETROS row of a company that has none (UF taken from its EMPRESA row, `informados`
// over the defaults). Returns true when a row was created.
bool criarParametrosEmpresa(Conexao& conexao, int empresa, const QString& pastaPrograma,
                            const Valores& informados = {});

// Creates the four PRODUTO_IMPOSTOS_PADRAO rows of a company that has none; returns the rows created (4 or
// 0).
int criarImpostosPadrao(Conexao& conexao, int empresa);

// IBGE code of a state abbreviation ("SP" 35); 0 for anything else.
int codigoUfIbge(const QString& uf);
// IBGE code of city `nome` of state `uf`, letter case, accents and blanks aside: from CIDADE, else from the
// municipality list the set-up installs (OrtaIBGE.txt, "code;name;UF" lines, in `pastaPrograma`), whose
// cities of every state are then added to CIDADE (so the registers list them). 0 when neither has it.
int codigoCidadeIbge(Conexao& conexao, const QString& nome, const QString& uf, const QString& pastaPrograma);
// Adds to CIDADE every city of the installed municipality list (all states) it lacks; returns how many.
int completarCidadesInstaladas(Conexao& conexao, const QString& pastaPrograma);
// The company's IBGE codes: ID_UF follows its UF, an empty ID_CIDADE is filled from its city and state
// (codigoCidadeIbge). Returns true when the row changed. Throws ErroBanco.
bool preencherCodigosIbge(Conexao& conexao, int empresa, const QString& pastaPrograma);

// Creates the single CONFIG row (VERSAO 500) when the table is empty; returns true when created.
bool criarConfigGlobal(Conexao& conexao);

// Character lengths of the text columns (CHAR, VARCHAR) of a table, by column name.
QHash<QString, int> tamanhosTexto(const Conexao& conexao, const QString& tabela);

// Secret columns of a settings table ("VENDAS_PARAMETROS", "CONFIG"); empty for other tables.
const QStringList& colunasSecretas(const QString& tabela);
bool colunaSecreta(const QString& tabela, const QString& coluna);
// Old form of a secret column (EMAILSENHA and SENHA_APP were scrambled, the others in clear).
FormaAntiga formaAntiga(const QString& coluna);

// Secret columns of VENDAS_PARAMETROS (row of `empresa`) and CONFIG (its single row; `empresa` ignored):
// written encrypted with the installation's key (Segredos.h), read in clear. Other columns are refused.
void gravarSegredo(Conexao& conexao, const QString& tabela, const QString& coluna, int empresa,
                   const QString& claro);
QString lerSegredo(const Conexao& conexao, const QString& tabela, const QString& coluna, int empresa);

// Web-service timing columns (AGUARDAR, INTERVALO, TIMEOUT): seconds, or milliseconds above 999; null or
// empty gives `padraoMs`.
int tempoEmMs(const QVariant& valor, int padraoMs);

} // namespace ortaga::admin
