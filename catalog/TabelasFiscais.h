#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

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

// What the IBPT reader got from a file: the rows in file order, the file's key, version and source (those of
// its first row) and one message per line it could not read.
struct ArquivoIBPT {
    QList<LinhaIBPT> itens;
    QString chave;
    QString versao;
    QString fonte;
    QStringList erros;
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

template <typename T> struct ArquivoTabela {
    QList<T> itens;
    QStringList erros;
};

// Reads the published IBPT CSV: ";"-separated, fields optionally quoted, a header line, then 13 fields per
// line. Numbers take "." or "," as the decimal separator; dates are dd/mm/yyyy.
ArquivoIBPT lerIBPT(const QByteArray& conteudo);
// CEST codes (7 digits) by NCM (up to 8 digits). The separator (";", ",", tab or "|") and the quote are
// guessed from the first line; a header naming CEST, NCM and DESCRICAO maps the columns by name, otherwise
// they are taken in that order.
ArquivoTabela<LinhaCEST> lerCEST(const QByteArray& conteudo);
// cClassTrib table: ";"-separated, quoted, a header with "CST-IBS/CBS", "cClassTrib" and "Nome cClassTrib".
// Descriptions come back in upper case.
ArquivoTabela<LinhaClassTrib> lerClassTrib(const QByteArray& conteudo);

// A percentage as the IBPT table stores it: shortest form, decimal comma ("4.50" -> "4,5"), whatever the
// process's locale. Empty when the text is not a number.
QString percentualIBPT(const QString& texto);
// The state code an IBPT file name carries at its characters 13 and 14 ("TabelaIBPTaxSP..." -> "SP").
QString ufArquivoIBPT(const QString& caminho);

// Outcome of an import, for the screen to show.
struct ResultadoImportacao {
    enum class Situacao { Importado, ArquivoInexistente, UfInvalida, SemLinhas, Falhou };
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

// Imports the public tax tables into IBPT, CEST and CLASSIFICACAO_TRIBUTARIA. Each import replaces its table
// in one transaction: a file that is refused, yields no row or fails to store leaves the old table whole.
class TabelasFiscais {
public:
    explicit TabelasFiscais(Conexao& conexao) : m_conexao(conexao) {}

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
