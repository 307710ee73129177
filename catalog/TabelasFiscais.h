#pragma once

#include "ArquivoLinhas.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace ortaga {

class Conexao;

// One line of the IBPT table of approximate tax burdens (Lei 12.741/12). Percentages are kept as the
// stored text ("4,5"); `tipo` is 0 NCM, 1 NBS, 2 service list.
struct LinhaIBPT {
    QString codigo;
    QString ex;
    int tipo = 0;
    QString descricao;
    QString nacionalFederal;
    QString importadosFederal;
    QString estadual;
    QString municipal;
    QDate vigenciaInicio;
    QDate vigenciaFim;
};

// What the IBPT reader got from a file besides its rows: the file's key, version and source (those of its
// first row), the validity of its last row, the rows read and the lines it refused.
struct ArquivoIBPT {
    QString chave;
    QString versao;
    QString fonte;
    QDate vigenciaInicio;
    QDate vigenciaFim;
    int linhas = 0;
    int recusadas = 0;
    QStringList erros; // one message per refused line, the first ErrosListados of them
};

struct LinhaCEST {
    QString cest;
    QString ncm;
    QString descricao;
};

struct LinhaClassTrib {
    QString cst;
    QString ctrib;
    QString descricao;
};

// What the CEST and cClassTrib readers got from a file besides its rows.
struct ArquivoTabela {
    int linhas = 0;
    int recusadas = 0;
    QStringList erros;
    bool cortado = false; // its last line has no line break: the file was cut
};

// Refused lines listed in full; the rest are counted in one more message.
inline constexpr int ErrosListados = 100;

// The tax tables are read up to 20 MB, each line up to 10,000 characters.
LimitesArquivo limitesTabela();

// Reads the published IBPT CSV line by line: ";"-separated, fields optionally quoted, a header line, then 13
// fields per line, each row handed to `linha` as it is read. Numbers take "." or "," as the decimal
// separator; dates are dd/mm/yyyy. Rows the table does not keep (codes of other lengths than 8: the NBS and
// service list) are checked for their field count and kind only. A last line without its line break is
// refused: the file was cut.
ArquivoIBPT lerIBPT(ArquivoLinhas& arquivo,
                    const std::function<void(const LinhaIBPT&, const ArquivoIBPT&)>& linha);
// CEST codes (7 digits) by NCM (up to 8 digits). The separator (";", ",", tab or "|") and the quote are
// guessed from the first line; a header naming CEST, NCM and DESCRICAO maps the columns by name, otherwise
// they are taken in that order.
ArquivoTabela lerCEST(ArquivoLinhas& arquivo, const std::function<void(const LinhaCEST&)>& linha);
// cClassTrib table: ";"-separated, quoted, a header with "CST-IBS/CBS", "cClassTrib" and "Nome cClassTrib".
// Descriptions come back in upper case.
ArquivoTabela lerClassTrib(ArquivoLinhas& arquivo, const std::function<void(const LinhaClassTrib&)>& linha);

// A percentage as the IBPT table stores it: shortest form, decimal comma ("4.50" -> "4,5"), whatever the
// process's locale. Empty when the text is not a number.
QString percentualIBPT(const QString& texto);
// The state code an IBPT file name carries at its characters 13 and 14 ("TabelaIBPTaxSP..." -> "SP").
QString ufArquivoIBPT(const QString& caminho);

// Outcome of an import, for the screen to show.
struct ResultadoImportacao {
    // Recusado: lines of the file were refused (IBPT), or the file was cut; the table was left as it was.
    // Mantido: the file would have left far fewer rows than the table held, and the user kept the table.
    enum class Situacao { Importado, ArquivoInexistente, UfInvalida, SemLinhas, Recusado, Falhou, Mantido };
    Situacao situacao = Situacao::Importado;
    QStringList erros;  // lines that could not be read or stored, and the reason of a failure
    int quantidade = 0; // rows in the table afterwards
    // IBPT only: the file's version, key, source and the last row's validity.
    QString versao;
    QString chave;
    QString fonte;
    QDate vigenciaInicio;
    QDate vigenciaFim;

    bool importado() const { return situacao == Situacao::Importado; }
    // The message the screen shows for this outcome.
    QString mensagem() const;
};

// Imports the public tax tables into IBPT, CEST and CLASSIFICACAO_TRIBUTARIA, reading the file line by line.
// Each import replaces its table in one transaction: a file that is refused (too large, cut, and for IBPT any
// refused line), yields no row or fails to store leaves the old table whole. CEST and cClassTrib lines that
// can't be read are listed and left out.
class TabelasFiscais {
public:
    explicit TabelasFiscais(Conexao& conexao) : m_conexao(conexao) {}

    // Asked before a file replaces a table by less than half the rows it holds (a file cut at a line end
    // reads whole): the rows now and the file's. False keeps the table. Unset, the file replaces it.
    std::function<bool(int atuais, int novas)> confirmarReducao;

    // `ufEmpresa`: the current company's state; a file of another state is refused.
    ResultadoImportacao importarIBPT(const QString& caminho, const QString& ufEmpresa);
    ResultadoImportacao importarCEST(const QString& caminho);
    ResultadoImportacao importarClassTrib(const QString& caminho);

    QList<LinhaIBPT> listarIBPT();
    // The version of the newest rows of IBPT (by the end of their validity); empty when the table is empty.
    QString versaoIBPT();
    QList<LinhaCEST> listarCEST();
    QList<LinhaClassTrib> listarClassTrib();

private:
    int contar(const QString& tabela);
    Conexao& m_conexao;
};

} // namespace ortaga
