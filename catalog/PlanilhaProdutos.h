#pragma once

#include "ArquivoLinhas.h"
#include "Conexao.h"
#include "ListaProdutos.h"
#include "Produto.h"
#include "Produtos.h"
#include "Sessao.h"

#include <QByteArray>
#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace ortaga::catalogo {

// The product spreadsheet: a ";"-separated text file (".csv", Windows-1252, CR LF) with a fixed header of
// 18 columns, written from the product list and read back by the import (which also reads the sheets of 17
// columns written before the last one, "Bar/Cozinha", was added).
namespace planilha {

// The 18 column names, in order.
const QStringList& cabecalho();
// The columns of a sheet without "Bar/Cozinha".
constexpr qsizetype ColunasSemBarCozinha = 17;
// The "Bar/Cozinha" column's text of a product's TIPO_ALIMENTO: "Bar" for "B", "Cozinha" for any other.
QString barCozinha(const QString& tipoAlimento);
// Splits one line: blanks after each ";" are skipped; a field opened by a double quote runs to its closing
// quote ("" inside is one quote) and any text after it up to the next ";" is a field of its own; a final
// ";" adds an empty field.
QStringList dividir(const QString& linha);
// The next record of a sheet: a line whose quoted field is still open at its end goes on in the next lines,
// joined by "\n" (a description with a line break, as the export writes it). A quote that never closes
// within the line limit leaves the line alone, as dividir reads it, and the next lines are read on their own.
bool proximoRegistro(ArquivoLinhas& arquivo, LinhaArquivo& registro);
// A number as typed in a spreadsheet: the last "." or "," is the decimal point, the others are dropped;
// anything that is no number, or nothing, is 0.
Quantidade numero(const QString& texto);
// Whether the text is a number beyond what the sheet's values hold (MaiorNumero and below -MaiorNumero),
// which numero() can't read.
bool numeroGrande(const QString& texto);
// Whether the text holds something that is no number (numero() would read it as 0); blanks are no such text.
bool naoNumero(const QString& texto);
// The largest value of cost, price and stock the import takes: the stock column holds 12 whole digits.
inline constexpr const char* MaiorNumero = "999999999999.99";
// A number as written: the comma as decimal point, at least 2 and at most `maximo` decimals, no thousands.
QString escreverNumero(const Quantidade& valor, int maximo);
// A text field as written: quoted when it holds ";", a quote or a line break; prefixed with "'" when a
// spreadsheet program would take it for a formula (=, +, -, @), and when it begins with "'" itself.
QString escreverTexto(const QString& texto);
// A text field as read: the "'" the writer put before a formula sign or an "'" is removed.
QString lerTexto(const QString& campo);
// The line of one product; `crt` chooses the CST/CSOSN column.
QString linha(const LinhaProduto& p, int crt);
// Windows-1252 with CR LF; characters that code page lacks become "?".
QByteArray codificar(const QStringList& linhas);
// Lines of a file: UTF-8 or UTF-16 by its byte-order mark, Windows-1252 without one.
QStringList decodificar(const QByteArray& conteudo);
// A sheet opened to be read line by line within limites(); throws Erro "Arquivo ... não encontrado!" when
// it does not exist, and Erro with the limit when it is larger.
std::unique_ptr<ArquivoLinhas> abrir(const QString& caminho);
// The lines of a file, as abrir() reads them.
QStringList lerArquivo(const QString& caminho);
// Writes the lines, replacing the file; throws Erro when it can't.
void gravarArquivo(const QString& caminho, const QStringList& linhas);

} // namespace planilha

// How an import ended.
struct ResultadoImportacao {
    enum class Fim { Concluida, CabecalhoInvalido, Interrompida };
    Fim fim = Fim::Concluida;
    int rejeitadas = 0; // lines rejected or failed
    int gravadas = 0;   // lines stored
    QString erro;       // what stopped it (Interrompida) or the header's message
    QStringList avisos; // notices of the run that refused nothing (each once, also in the log)
};

// Reads the product spreadsheet into PRODUTO: each line updates the session company's product of the same
// description or inserts a new one, creating missing groups of the company; every line is checked column by
// column and stored on its own, in one transaction (one commit) per line, and every rejection goes to the log
// with its line number.
class ImportacaoProdutos {
public:
    ImportacaoProdutos(Conexao& conexao, const Sessao& sessao);

    // One log line (a rejection is followed by an empty line).
    std::function<void(const QString&)> registrar;
    // Read before each line: true stops the import ("Operation aborted").
    std::function<bool()> cancelado;
    // After each line checked: position and maximum of the progress.
    std::function<void(int, int)> progresso;

    // The sheet as read from its file, line by line.
    ResultadoImportacao importar(ArquivoLinhas& arquivo, const QDate& hoje);
    // The same over lines in memory.
    ResultadoImportacao importar(const QStringList& linhas, const QDate& hoje);

private:
    struct Empresa {
        int codigo = 0;
        QString uf;
        int crt = 0;
        QVariant lucroPadrao, aliqIcms, aliqPis, aliqCof;
    };
    void carregar();
    void log(const QString& texto);
    // The columns of one line, as read.
    struct LinhaPlanilha {
        QString nome, barras, referencia, categoria, tipo, ncm;
        Quantidade custo, preco, estoque;
        bool pesado = false;
        bool kit = false;           // "Sim" in the kit column
        bool naoComposicao = false; // "Não" in the kit column
        QVariant tipoAlimento;      // "B", "C" or null (the column blank or missing)
    };
    // The first failed check's message; empty when the line was stored.
    QString gravarLinha(const QStringList& campos, const QDate& hoje);
    QString lerLinha(const QStringList& campos, LinhaPlanilha& l);
    // A new product of the line, or the update of the company's product `lido` of the same description.
    QString incluir(const QStringList& campos, const LinhaPlanilha& l, const QDate& hoje);
    QString alterar(const QStringList& campos, const LinhaPlanilha& l, const Produto& lido,
                    const QDate& hoje);
    // The columns a new product starts with besides the sheet's.
    static void padroesNovo(Produto& p, const LinhaPlanilha& l);
    // Description, barcode (unique but for `proprio`, the product's own code or -1), reference and group.
    QString identificacao(Produto& p, const LinhaPlanilha& l, int proprio);
    QString verificarBarras(Produto& p, const QString& barras, int proprio);
    static QString grande(const QStringList& campos, int i);
    static QString estoque(const QStringList& campos, const LinhaPlanilha& l);
    static QString verificarTipo(Produto& p, const QString& tipo);
    QString verificarNcm(Produto& p, const QString& ncm);
    QString verificarPisCofins(Produto& p, const QStringList& campos);
    QString fiscal(Produto& p, const QStringList& campos, bool cstCest, bool cfopSituacao);
    QString cest(Produto& p, const QStringList& campos);
    int grupo(const QString& nome);
    // The line's product, new: its key from this connection's block.
    Produto novo(const QDate& hoje);

    Conexao& m_conexao;
    Sessao m_sessao;
    Produtos m_produtos; // one for the run: the table's columns are read once
    Empresa m_empresa;
    EmpresaProduto m_empresaProduto;
    QSet<QString> m_cfops, m_csosn, m_pisCofins, m_ncms, m_cests;
    // An empty IBPT table can't judge an NCM: kept unchecked, as the product form does, with one notice.
    bool m_avisouIbptVazio = false;
    QStringList m_avisos;
    QHash<QString, int> m_grupos; // the company's groups found or made in this run, by name
};

} // namespace ortaga::catalogo
