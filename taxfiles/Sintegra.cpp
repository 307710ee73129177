/*
 * Produces the Sintegra text file of one company and period. One internal routine reads the
 * documents from the database, turns each row into record lines and hands every line to a callback
 * in file order. One public function collects those lines in a list, another writes them to disk
 * in portions. While the records are made, a counter structure and a set of product codes fill up;
 * the product records and the closing record depend on them and therefore come last. Period
 * checking and file naming are separate helpers.
 */
#include "Sintegra.h"
#include "DocumentosProducao.h"

#include "Erro.h"
#include "TaxfilesInterno.h"
#include "uGeraSintegra.h"

#include <QDir>
#include <QSaveFile>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace ortaga::taxfiles {

using namespace ortaga::sintegra;

namespace {

// One document's amounts by CFOP (and rate) for records 50 and 53.
struct DocSintegra {
    // Decides two things when the record is written: whether the CFOP is converted to an entry
    // code, and whether the issuer is given as "T" (third party) or "P" (own).
    bool compra = false;
    // The CFOP is held as stored in the document. Conversion waits until the line is written,
    // because the test for codes ending in 102 works on the stored code.
    QString cnpj, uf, ie, modelo, serie, numero, cfop, situacao;
    QDate data;
    // The meaning depends on the pass that filled them. In the tax substitution pass, base and
    // valor already hold the substitution base and value, while baseSt, valorSt and aliquota are
    // zero.
    Currency aliquota, total, base, baseSt, valor, valorSt;
};

// One item for record 54.
struct ItemSintegra {
    bool compra = false;
    QDate data;
    // Item and product numbers stay text, as the record generator receives them; they are turned
    // into numbers only for sorting and for the set of products.
    QString cnpj, modelo, serie, numero, cfop, cst, csosn, item, produto;
    Quantidade quantidade;
    // For NF-e items valorSt is a constant 0 from the query, so adding it to the item value
    // changes purchases only.
    Currency valor, desconto, baseIcms, baseSt, valorSt, ipi, aliquota;
};

// Takes the raw integer behind the Currency value unchanged as the raw integer of the quantity,
// with no scaling or rounding. This holds only while both types keep the same number of decimals.
Quantidade quantidade(const Consulta& c, const QString& coluna) {
    return Quantidade::fromRaw(c.moeda(coluna).raw());
}

// Binds :I<n>, :F<n> and :E<n> of each of `partes` parts of a query.
void bindPeriodo(Consulta& c, int partes, const ParametrosSintegra& p) {
    // Numbering starts at 1, and `partes` has to match the numbered parts in the SQL. A query with
    // two UNION parts uses :I1, :F1, :E1 and :I2, :F2, :E2.
    for (int i = 1; i <= partes; ++i) {
        c.bind(QStringLiteral(":I%1").arg(i), p.inicio);
        c.bind(QStringLiteral(":F%1").arg(i), p.fim);
        c.bind(QStringLiteral(":E%1").arg(i), p.empresa);
    }
}

// A purchase is written from the company's side: the supplier's exit CFOP becomes the matching entry CFOP.
QString cfopEntrada(const QString& cfop) {
    // Keyed by the last three digits, so one entry serves codes starting with 5, 6 and 7 alike.
    // Codes not listed keep their last three digits.
    static const std::map<QString, QString> especiais = {
        {QStringLiteral("101"), QStringLiteral("102")}, {QStringLiteral("104"), QStringLiteral("102")},
        {QStringLiteral("105"), QStringLiteral("102")}, {QStringLiteral("106"), QStringLiteral("102")},
        {QStringLiteral("929"), QStringLiteral("102")}, {QStringLiteral("401"), QStringLiteral("403")},
        {QStringLiteral("405"), QStringLiteral("403")}, {QStringLiteral("655"), QStringLiteral("652")},
        {QStringLiteral("658"), QStringLiteral("659")}};
    // The length is tested first, so at(0) is never reached on an empty text. Codes that already
    // start with 1, 2 or 3, and codes of another length, are returned as they are.
    if (cfop.size() != 4 || !QStringLiteral("567").contains(cfop.at(0)))
        return cfop;
    // Subtracting 4 from the character turns '5' into '1', '6' into '2' and '7' into '3'. Thus
    // 5405 becomes 1403, 6101 becomes 2102, and 5910, which has no entry in the table, becomes
    // 1910.
    const QChar origem = QLatin1Char(static_cast<char>(cfop.at(0).toLatin1() - 4));
    const QString resto = cfop.mid(1);
    const auto e = especiais.find(resto);
    return origem + (e == especiais.end() ? resto : e->second);
}

// Translates the stored NF-e state into the state code of the records: "2" gives "N", "3" gives
// "S", "5" gives "4" and "6" gives "2". A state outside the table counts as "N".
QString situacaoNFe(const QString& situacao) {
    static const std::map<QString, QString> tabela = {{QStringLiteral("2"), QStringLiteral("N")},
                                                      {QStringLiteral("3"), QStringLiteral("S")},
                                                      {QStringLiteral("5"), QStringLiteral("4")},
                                                      {QStringLiteral("6"), QStringLiteral("2")}};
    const auto s = tabela.find(situacao);
    return s == tabela.end() ? QStringLiteral("N") : s->second;
}

// The partner's own IE; "ISENTO" when it has none.
QString iePartner(const QString& ie) {
    return ie.isEmpty() ? QStringLiteral("ISENTO") : ie;
}

// Ignores the first digit, so 1102, 5102 and 6102 all match. A text too short for the comparison
// just gives false, because mid returns what is left.
bool terminaEm102(const QString& cfop) {
    return cfop.mid(1, 3) == QLatin1String("102");
}

// Purchases of model 55 and own authorised NF-e (series 920 is reported as a consumer document), by
// document, CFOP and rate; with `st`, only those with tax substitution, by document and CFOP.
// The month's documents, purchases first, each passed to `usa` as it is read.
void documentos(const Conexao& conexao, const ParametrosSintegra& p, bool st,
                const std::function<void(const DocSintegra&)>& usa) {
    // ORDER BY uses column positions: 5 is the date, 1 the purchase, 9 the CFOP and 10 the rate.
    // Moving a column in the list therefore changes the order of the lines. Both variants return
    // the same column names, because a single loop reads them, and the substitution variant fills
    // the unused ones with zero.
    const QString compras =
        st ? QStringLiteral(
                 "SELECT C.ID, P.CNPJ, P.UF, P.IE, C.DTENTRADA AS DATA, C.MODELO, C.SERIE, C.NR_NOTA AS "
                 "NUMERO,"
                 " I.CFOP, CAST(0 AS NUMERIC(18,4)) AS ALIQ, COALESCE(SUM(I.VL_OPERACAO), 0) AS TOTAL,"
                 " COALESCE(SUM(I.BASE_ST), 0) AS BASE, COALESCE(SUM(I.VL_ST), 0) AS VALOR,"
                 " CAST(0 AS NUMERIC(18,4)) AS BASE_ST, CAST(0 AS NUMERIC(18,4)) AS VALOR_ST"
                 " FROM COMPRA C JOIN COMPRA_ITENS I ON I.FK_COMPRA = C.ID"
                 " LEFT JOIN PESSOA P ON P.CODIGO = C.FORNECEDOR"
                 " WHERE C.DTENTRADA BETWEEN :I1 AND :F1 AND C.STATUS = 'F' AND C.MODELO = '55'"
                 " AND C.TOTAL_ST > 0 AND I.BASE_ST > 0 AND C.EMPRESA = :E1"
                 " GROUP BY C.ID, P.CNPJ, P.UF, P.IE, C.DTENTRADA, C.MODELO, C.SERIE, C.NR_NOTA, I.CFOP"
                 " ORDER BY 5, 1, 9")
           : QStringLiteral("SELECT C.ID, P.CNPJ, P.UF, P.IE, C.DTENTRADA AS DATA, C.MODELO, C.SERIE, "
                            "C.NR_NOTA AS NUMERO,"
                            " I.CFOP, I.ALIQ_ICMS AS ALIQ, COALESCE(SUM(I.VL_ITEM), 0) + "
                            "COALESCE(SUM(I.VL_ST), 0) AS TOTAL,"
                            " COALESCE(SUM(I.BASE_ICMS), 0) AS BASE, COALESCE(SUM(I.VL_ICMS), 0) AS VALOR,"
                            " COALESCE(SUM(I.BASE_ST), 0) AS BASE_ST, COALESCE(SUM(I.VL_ST), 0) AS VALOR_ST"
                            " FROM COMPRA C JOIN COMPRA_ITENS I ON I.FK_COMPRA = C.ID"
                            " LEFT JOIN PESSOA P ON P.CODIGO = C.FORNECEDOR"
                            " WHERE C.DTENTRADA BETWEEN :I1 AND :F1 AND C.STATUS = 'F' AND C.MODELO = '55'"
                            " AND COALESCE(C.SERIE, '') <> '920' AND C.EMPRESA = :E1"
                            " GROUP BY C.ID, P.CNPJ, P.UF, P.IE, C.DTENTRADA, C.MODELO, C.SERIE, C.NR_NOTA, "
                            "I.CFOP, I.ALIQ_ICMS"
                            " ORDER BY 5, 1, 9, 10");
    // Here the state takes position 10, which moves the rate to 11 in the ORDER BY. Items whose
    // CFOP is missing from the CFOP table, or has a type other than "E" or "S", fall out through
    // the inner join and its filter; a note without a matching PESSOA row stays.
    // ORTAGA_SQL_EM_PRODUCAO is joined to the neighbouring literals at compile time, so this text
    // has to stay a literal.
    const QString notas =
        st ? QStringLiteral(
                 "SELECT M.CODIGO, P.CNPJ, P.UF, P.IE, M.DATA_EMISSAO AS DATA, M.MODELO, M.SERIE, M.NUMERO,"
                 " D.CFOP, M.SITUACAO, CAST(0 AS NUMERIC(18,4)) AS ALIQ, COALESCE(SUM(D.VL_OPERACAO), 0) AS "
                 "TOTAL,"
                 " COALESCE(SUM(D.BASE_ICMS_ST), 0) AS BASE, COALESCE(SUM(D.VALOR_ICMS_ST), 0) AS VALOR,"
                 " CAST(0 AS NUMERIC(18,4)) AS BASE_ST, CAST(0 AS NUMERIC(18,4)) AS VALOR_ST"
                 " FROM NFE_MASTER M JOIN NFE_DETALHE D ON D.FKNFE = M.CODIGO"
                 " JOIN CFOP F ON CAST(F.CODIGO AS VARCHAR(10)) = D.CFOP"
                 " LEFT JOIN PESSOA P ON P.CODIGO = M.ID_CLIENTE"
                 " WHERE M.DATA_EMISSAO BETWEEN :I1 AND :F1 AND M.SITUACAO = '2' AND M.VALOR_ICMS_ST > 0"
                 " AND F.TIPO IN ('E', 'S') AND M.FKEMPRESA = :E1 AND " ORTAGA_SQL_EM_PRODUCAO(
                     "M.") " GROUP BY M.CODIGO, P.CNPJ, P.UF, P.IE, M.DATA_EMISSAO, M.MODELO, M.SERIE, "
                           "M.NUMERO, "
                           "D.CFOP,"
                           " M.SITUACAO ORDER BY 5, 8, 9")
           : QStringLiteral(
                 "SELECT M.CODIGO, P.CNPJ, P.UF, P.IE, M.DATA_EMISSAO AS DATA, M.MODELO, M.SERIE, M.NUMERO,"
                 " D.CFOP, M.SITUACAO, D.ALIQ_ICMS AS ALIQ, COALESCE(SUM(D.VL_OPERACAO), 0) AS TOTAL,"
                 " COALESCE(SUM(D.BASE_ICMS), 0) AS BASE, COALESCE(SUM(D.VALOR_ICMS), 0) AS VALOR,"
                 " COALESCE(SUM(D.BASE_ICMS_ST), 0) AS BASE_ST, COALESCE(SUM(D.VALOR_ICMS_ST), 0) AS VALOR_ST"
                 " FROM NFE_MASTER M JOIN NFE_DETALHE D ON D.FKNFE = M.CODIGO"
                 " JOIN CFOP F ON CAST(F.CODIGO AS VARCHAR(10)) = D.CFOP"
                 " LEFT JOIN PESSOA P ON P.CODIGO = M.ID_CLIENTE"
                 " WHERE M.DATA_EMISSAO BETWEEN :I1 AND :F1 AND M.SITUACAO = '2'"
                 " AND COALESCE(M.SERIE, '') <> '920' AND F.TIPO IN ('E', 'S') AND M.FKEMPRESA = :E1 "
                 "AND " ORTAGA_SQL_EM_PRODUCAO("M.") " GROUP BY M.CODIGO, P.CNPJ, P.UF, P.IE, "
                                                     "M.DATA_EMISSAO, M.MODELO, M.SERIE, M.NUMERO, "
                                                     "D.CFOP,"
                                                     " M.SITUACAO, D.ALIQ_ICMS ORDER BY 5, 8, 9, 11");
    // Purchases are read to the end before the notes start, so dates run in order within each
    // group but not across the two. itens() is different: it merges both by day.
    for (const bool compra : {true, false}) {
        Consulta c(conexao, compra ? compras : notas);
        bindPeriodo(c, 1, p);
        c.executar();
        while (c.proximo()) {
            DocSintegra d;
            d.compra = compra;
            d.cnpj = txt(c, "CNPJ");
            d.uf = txt(c, "UF");
            // The check for an empty IE comes after tiraPontos, so a text that is empty once
            // cleaned also becomes "ISENTO".
            d.ie = iePartner(tiraPontos(txt(c, "IE")));
            d.data = c.valor(QStringLiteral("DATA")).toDate();
            d.modelo = txt(c, "MODELO");
            d.serie = txt(c, "SERIE");
            d.numero = txt(c, "NUMERO");
            d.cfop = txt(c, "CFOP");
            // The purchase query has no SITUACAO column, so the state is fixed here and the column
            // is read for notes only.
            d.situacao = compra ? QStringLiteral("N") : situacaoNFe(txt(c, "SITUACAO"));
            d.aliquota = moeda(c, "ALIQ");
            d.total = moeda(c, "TOTAL");
            d.base = moeda(c, "BASE");
            d.valor = moeda(c, "VALOR");
            d.baseSt = moeda(c, "BASE_ST");
            d.valorSt = moeda(c, "VALOR_ST");
            // The document is a local that ends with this loop step; a callback that wants to keep
            // it must copy it, not store the reference.
            usa(d);
        }
    }
}

QDate dataDe(const Consulta& c) {
    return c.valor(QStringLiteral("DATA")).toDate();
}

// Works for both item queries because they give their columns the same names. It reads the current
// row without moving on, which lets itens() look at a row's date before deciding to take it.
ItemSintegra itemDe(const Consulta& c, bool compra) {
    ItemSintegra i;
    i.compra = compra;
    i.cnpj = txt(c, "CNPJ");
    i.data = dataDe(c);
    i.modelo = txt(c, "MODELO");
    i.serie = txt(c, "SERIE");
    i.numero = txt(c, "NUMERO");
    i.cfop = txt(c, "CFOP");
    i.cst = txt(c, "CST");
    i.csosn = txt(c, "CSOSN");
    i.item = txt(c, "ITEM");
    i.produto = txt(c, "PRODUTO");
    i.quantidade = quantidade(c, QStringLiteral("QTD"));
    i.valor = moeda(c, "VALOR");
    i.desconto = moeda(c, "DESCONTO");
    i.baseIcms = moeda(c, "BASE_ICMS");
    i.baseSt = moeda(c, "BASE_ST");
    i.valorSt = moeda(c, "VALOR_ST");
    i.ipi = moeda(c, "IPI");
    i.aliquota = moeda(c, "ALIQ_ICMS");
    return i;
}

// The month's items by day, note and item, purchases first among equals, each passed to `usa`: both reads
// come in order of their day, and one day of items is held and sorted at a time.
void itens(const Conexao& conexao, const ParametrosSintegra& p,
           const std::function<void(const ItemSintegra&)>& usa) {
    // The ORDER BY on the date is required: the merge below compares only the current rows of the
    // two reads, and a row out of order would split its day. Order inside a day does not matter
    // here, since each day is sorted in memory.
    static const QString compras = QStringLiteral(
        "SELECT P.CNPJ, C.DTENTRADA AS DATA, C.MODELO, C.SERIE, C.NR_NOTA AS NUMERO, I.CFOP, I.CST_ICM AS "
        "CST,"
        " I.CSOSN, I.ITEM, I.FK_PRODUTO AS PRODUTO, I.QTD, I.VL_ITEM AS VALOR, I.DESCONTO, I.BASE_ICMS,"
        " I.BASE_ST, I.VL_ST AS VALOR_ST, I.VL_IPI AS IPI, I.ALIQ_ICMS"
        " FROM COMPRA C JOIN COMPRA_ITENS I ON I.FK_COMPRA = C.ID LEFT JOIN PESSOA P ON P.CODIGO = "
        "C.FORNECEDOR"
        " WHERE C.DTENTRADA BETWEEN :I1 AND :F1 AND C.STATUS = 'F' AND C.MODELO = '55'"
        " AND COALESCE(C.SERIE, '') <> '920' AND C.EMPRESA = :E1 ORDER BY C.DTENTRADA");
    // VALOR_ST is a constant 0 for notes, present so that both reads offer the same columns.
    static const QString notas = QStringLiteral(
        "SELECT P.CNPJ, M.DATA_EMISSAO AS DATA, M.MODELO, M.SERIE, M.NUMERO, D.CFOP, D.CST, D.CSOSN, D.ITEM,"
        " D.ID_PRODUTO AS PRODUTO, D.QTD, D.VL_OPERACAO AS VALOR, D.DESCONTO, D.BASE_ICMS,"
        " D.BASE_ICMS_ST AS BASE_ST, CAST(0 AS NUMERIC(18,4)) AS VALOR_ST, D.VALOR_IPI AS IPI, D.ALIQ_ICMS"
        " FROM NFE_MASTER M JOIN NFE_DETALHE D ON D.FKNFE = M.CODIGO"
        " JOIN CFOP F ON CAST(F.CODIGO AS VARCHAR(10)) = D.CFOP LEFT JOIN PESSOA P ON P.CODIGO = M.ID_CLIENTE"
        " WHERE M.DATA_EMISSAO BETWEEN :I1 AND :F1 AND M.SITUACAO = '2' AND COALESCE(M.SERIE, '') <> '920'"
        " AND F.TIPO IN ('E', 'S') AND M.FKEMPRESA = :E1 AND " ORTAGA_SQL_EM_PRODUCAO(
            "M.") " ORDER BY M.DATA_EMISSAO");
    Consulta cc(conexao, compras);
    Consulta cn(conexao, notas);
    for (Consulta* c : {&cc, &cn}) {
        bindPeriodo(*c, 1, p);
        c->executar();
    }
    // Each flag says whether its query stands on a row not yet taken. dataDe may be called on a
    // query only while its flag is true.
    bool temCompra = cc.proximo();
    bool temNota = cn.proximo();
    std::vector<ItemSintegra> dia;
    while (temCompra || temNota) {
        // Picks the earliest day still waiting, and asks a query for its date only if it has a row
        // left. With purchases on days 3 and 5 and notes on days 3 and 4, the loop runs for 3, 4
        // and 5.
        const QDate d = !temNota ? dataDe(cc) : !temCompra ? dataDe(cn) : std::min(dataDe(cc), dataDe(cn));
        dia.clear();
        // The flag is tested before the date, so nothing is read past the end. The loop stops with
        // the query on the first row of a later day, ready for the next round.
        for (; temCompra && dataDe(cc) == d; temCompra = cc.proximo())
            dia.push_back(itemDe(cc, true));
        for (; temNota && dataDe(cn) == d; temNota = cn.proximo())
            dia.push_back(itemDe(cn, false));
        // Numbers are compared as integers, so note 9 comes before note 10, which a text
        // comparison would reverse; text that is not a number counts as 0. Purchases were pushed
        // first, and the stable sort keeps them first when note and item are equal.
        std::stable_sort(dia.begin(), dia.end(), [](const ItemSintegra& a, const ItemSintegra& b) {
            if (a.numero.toLongLong() != b.numero.toLongLong())
                return a.numero.toLongLong() < b.numero.toLongLong();
            return a.item.toInt() < b.item.toInt();
        });
        for (const ItemSintegra& i : dia)
            usa(i);
    }
}

// The fields are filled by position in empresaSintegra(). As they are all QString, changing their
// order here without changing it there would still compile and put values in the wrong records.
struct EmpresaSintegra {
    QString cnpj, ie, razao, uf, cidade, fone, endereco, numero, complemento, bairro, cep, responsavel;
};

EmpresaSintegra empresaSintegra(const Conexao& conexao, int codigo) {
    Consulta c(conexao,
               QStringLiteral("SELECT CNPJ, IE, RAZAO, UF, CIDADE, FONE, ENDERECO, NUMERO, COMPLEMENTO,"
                              " BAIRRO, CEP, RESPONSAVEL_EMPRESA FROM EMPRESA WHERE CODIGO = :E"));
    c.bind(QStringLiteral(":E"), codigo);
    c.executar();
    // A company that does not exist stops the run at this point. gerarSintegra() calls this before
    // it touches the disk, so no folder or file is made in that case.
    if (!c.proximo())
        throw Erro(QStringLiteral("Empresa %1 não encontrada.").arg(codigo));
    return {txt(c, "CNPJ"),        txt(c, "IE"),     txt(c, "RAZAO"),    txt(c, "UF"),
            txt(c, "CIDADE"),      txt(c, "FONE"),   txt(c, "ENDERECO"), txt(c, "NUMERO"),
            txt(c, "COMPLEMENTO"), txt(c, "BAIRRO"), txt(c, "CEP"),      txt(c, "RESPONSAVEL_EMPRESA")};
}

} // namespace

// Returns CNPJ and IE as stored, and throws as empresaSintegra() does when the company is missing.
IdentificacaoEmpresa identificacaoEmpresa(const Conexao& conexao, int codigo) {
    const EmpresaSintegra e = empresaSintegra(conexao, codigo);
    return {e.cnpj, e.ie};
}

// Both output dates are written before any check, so after an error they may be invalid or
// refused; use them only when nothing is returned. The flag in the error is false when a text is
// not a date, and true when both dates were read but the range is refused.
std::optional<ErroPeriodo> verificarPeriodo(const QString& inicio, const QString& fim, const QDate& hoje,
                                            QDate& dataInicio, QDate& dataFim) {
    const QString formato = QStringLiteral("dd/MM/yyyy");
    dataInicio = QDate::fromString(inicio.trimmed(), formato);
    dataFim = QDate::fromString(fim.trimmed(), formato);
    // A date that does not exist, such as 31/02/2024, is invalid and ends here, so the comparisons
    // below work on real dates only.
    if (!dataInicio.isValid() || !dataFim.isValid())
        return ErroPeriodo{QStringLiteral("Intervalo de datas inválido."), false};
    // Equal dates pass, so a period of one day is allowed; likewise a period ending on `hoje`
    // passes the next check.
    if (dataInicio > dataFim)
        return ErroPeriodo{QStringLiteral("Data final não pode ser menor que a inicial"), true};
    if (dataFim > hoje)
        return ErroPeriodo{QStringLiteral("Data final não pode ser maior que a data atual"), true};
    return std::nullopt;
}

// A CNPJ written "12.345.678/0001-95" with a period starting in March 2024 gives
// "12345678000195_032024.txt". Only the month of the start is in the name, so two periods of one
// company that start in the same month share a file name.
QString nomeArquivoSintegra(const QString& cnpj, const QDate& inicio) {
    QString digitos;
    // The explicit range is narrower than QChar::isDigit, which would also accept the digits of
    // other scripts.
    for (const QChar c : cnpj)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digitos += c;
    // Without digits the name would shrink to something like "_032024.txt", which every such
    // company would share.
    if (digitos.isEmpty())
        throw Erro(
            QStringLiteral("O CNPJ da empresa (\"%1\") não tem dígitos para o nome do arquivo.").arg(cnpj));
    return digitos + QLatin1Char('_') + inicio.toString(QStringLiteral("MMyyyy")) + QStringLiteral(".txt");
}

namespace {
// Each line goes to `escreve` as it is made, in the file's order.
class LinhasSintegra {
public:
    // Only a reference to the callback is kept, so the std::function must outlive this object.
    // Passing a lambda directly would bind to a temporary that is gone after the constructor.
    explicit LinhasSintegra(const std::function<void(const QString&)>& escreve) : m_escreve(escreve) {}
    LinhasSintegra& operator<<(const QString& linha) {
        m_escreve(linha);
        return *this;
    }
    // Lines of a list are passed on one at a time, so the callback sees single lines whichever
    // overload was used.
    LinhasSintegra& operator<<(const QStringList& linhas) {
        for (const QString& l : linhas)
            m_escreve(l);
        return *this;
    }

private:
    const std::function<void(const QString&)>& m_escreve;
};

// Records 61 and 61R: the consumer documents (NFC-e and the NF-e of series 920) by day and by product.
void registros61(const Conexao& conexao, const ParametrosSintegra& p, LinhasSintegra& linhas, Contagens& n,
                 std::set<qint64>& produtos) {
    {
        // The series 920 notes that documentos() and itens() leave out of the ordinary records
        // come in here as the second part. Each row covers one day, model, series and rate, with a
        // missing rate counted as 0. Documents 101, 102 and 105 of one group give first number 101
        // and last number 105.
        Consulta c(conexao,
                   QStringLiteral(
                       "SELECT DATA, MODELO, SERIE, ALIQ, MIN(PRIMEIRO) AS PRIMEIRO, MAX(ULTIMO) AS ULTIMO,"
                       " SUM(TOTAL) AS TOTAL, SUM(BASE) AS BASE, SUM(VALOR) AS VALOR FROM ("
                       " SELECT M.DATA_EMISSAO AS DATA, CAST(M.MODELO AS VARCHAR(10)) AS MODELO,"
                       "  CAST(M.SERIE AS VARCHAR(10)) AS SERIE, CAST(COALESCE(D.ALIQ_ICMS, 0) AS "
                       "NUMERIC(18,4)) AS ALIQ,"
                       "  M.NUMERO AS PRIMEIRO, M.NUMERO AS ULTIMO, CAST(COALESCE(D.TOTAL, 0) AS "
                       "NUMERIC(18,4)) AS TOTAL,"
                       "  CAST(COALESCE(D.BASE_ICMS, 0) AS NUMERIC(18,4)) AS BASE,"
                       "  CAST(COALESCE(D.VALOR_ICMS, 0) AS NUMERIC(18,4)) AS VALOR"
                       "  FROM NFCE_MASTER M JOIN NFCE_DETALHE D ON D.FKVENDA = M.CODIGO"
                       "  WHERE M.DATA_EMISSAO BETWEEN :I1 AND :F1 AND M.SITUACAO = 'T' AND M.FKEMPRESA = "
                       ":E1 AND " ORTAGA_SQL_EM_PRODUCAO(
                           "M.") " UNION ALL"
                                 " SELECT M.DATA_EMISSAO, CAST(M.MODELO AS VARCHAR(10)), CAST(M.SERIE AS "
                                 "VARCHAR(10)),"
                                 "  CAST(COALESCE(D.ALIQ_ICMS, 0) AS NUMERIC(18,4)), M.NUMERO, M.NUMERO,"
                                 "  CAST(COALESCE(D.VL_OPERACAO, 0) AS NUMERIC(18,4)),"
                                 "  CAST(COALESCE(D.BASE_ICMS, 0) AS NUMERIC(18,4)), "
                                 "CAST(COALESCE(D.VALOR_ICMS, 0) AS "
                                 "NUMERIC(18,4))"
                                 "  FROM NFE_MASTER M JOIN NFE_DETALHE D ON D.FKNFE = M.CODIGO"
                                 "  WHERE M.DATA_EMISSAO BETWEEN :I2 AND :F2 AND M.SITUACAO = '2' AND "
                                 "M.SERIE = '920'"
                                 "  AND M.FKEMPRESA = :E2 AND " ORTAGA_SQL_EM_PRODUCAO(
                                     "M.") ") GROUP BY DATA, MODELO, SERIE, ALIQ ORDER BY DATA, MODELO, "
                                           "SERIE, ALIQ"));
        bindPeriodo(c, 2, p);
        c.executar();
        while (c.proximo()) {
            linhas << gerarReg61(c.valor(QStringLiteral("DATA")).toDate(), txt(c, "MODELO"),
                                 QStringLiteral("D"), txt(c, "SERIE"), txt(c, "PRIMEIRO"), txt(c, "ULTIMO"),
                                 moeda(c, "TOTAL"), moeda(c, "BASE"), moeda(c, "VALOR"), Currency(),
                                 Currency(), moeda(c, "ALIQ"));
            ++n.r61;
        }
    }
    {
        // The same documents are grouped by product this time. The value is VALOR_ITEM for NFC-e
        // and TOTAL for the series 920 notes, while the query above sums TOTAL and VL_OPERACAO, so
        // the two totals come from different columns.
        Consulta c(
            conexao,
            QStringLiteral(
                "SELECT DATA, PRODUTO, ALIQ, SUM(QTD) AS QTD, SUM(VALOR) AS VALOR, SUM(BASE) AS BASE FROM ("
                " SELECT M.DATA_EMISSAO AS DATA, D.ID_PRODUTO AS PRODUTO,"
                "  CAST(COALESCE(D.ALIQ_ICMS, 0) AS NUMERIC(18,4)) AS ALIQ,"
                "  CAST(COALESCE(D.QTD, 0) AS NUMERIC(18,4)) AS QTD,"
                "  CAST(COALESCE(D.VALOR_ITEM, 0) AS NUMERIC(18,4)) AS VALOR,"
                "  CAST(COALESCE(D.BASE_ICMS, 0) AS NUMERIC(18,4)) AS BASE"
                "  FROM NFCE_MASTER M JOIN NFCE_DETALHE D ON D.FKVENDA = M.CODIGO"
                "  WHERE M.DATA_EMISSAO BETWEEN :I1 AND :F1 AND M.SITUACAO = 'T' AND M.FKEMPRESA = :E1 "
                "AND " ORTAGA_SQL_EM_PRODUCAO(
                    "M.") " UNION ALL"
                          " SELECT M.DATA_EMISSAO, D.ID_PRODUTO, CAST(COALESCE(D.ALIQ_ICMS, 0) AS "
                          "NUMERIC(18,4)),"
                          "  CAST(COALESCE(D.QTD, 0) AS NUMERIC(18,4)), CAST(COALESCE(D.TOTAL, 0) AS "
                          "NUMERIC(18,4)),"
                          "  CAST(COALESCE(D.BASE_ICMS, 0) AS NUMERIC(18,4))"
                          "  FROM NFE_MASTER M JOIN NFE_DETALHE D ON D.FKNFE = M.CODIGO"
                          "  WHERE M.DATA_EMISSAO BETWEEN :I2 AND :F2 AND M.SITUACAO = '2' AND M.SERIE = "
                          "'920'"
                          "  AND M.FKEMPRESA = :E2 AND " ORTAGA_SQL_EM_PRODUCAO(
                              "M.") ") GROUP BY DATA, PRODUTO, ALIQ ORDER BY DATA, PRODUTO, ALIQ"));
        bindPeriodo(c, 2, p);
        c.executar();
        while (c.proximo()) {
            // Without an ICMS base the base stays 0.
            const Currency base = std::max(moeda(c, "BASE"), Currency());
            linhas << gerarReg61R(c.valor(QStringLiteral("DATA")).toDate().toString(QStringLiteral("MMyyyy")),
                                  txt(c, "PRODUTO"), quantidade(c, QStringLiteral("QTD")), moeda(c, "VALOR"),
                                  base, moeda(c, "ALIQ"));
            // Remembered so that registros75() can describe the product; the set absorbs repeats
            // from other days and rates.
            produtos.insert(c.inteiro(QStringLiteral("PRODUTO")));
            ++n.r61R;
        }
    }
}

// Records 74: the stock on the inventory day, valued at cost.
void registros74(const Conexao& conexao, const ParametrosSintegra& p, const EmpresaSintegra& e,
                 LinhasSintegra& linhas, Contagens& n, std::set<qint64>& produtos) {
    // Without the inventory option no record is made and no product is added, so items known only
    // from the stock do not appear in the product records.
    if (p.inventario) {
        // There is no starting date: the balance adds up all counted documents up to and including
        // the inventory day. Purchases enter by E_MEDIO, and NF-e count only when their CFOP has
        // MOV_ES "S". HAVING leaves out products with a zero or negative balance. The cost is the
        // one now in PRODUTO, not the cost on that day.
        Consulta c(
            conexao,
            QStringLiteral(
                "SELECT X.PRODUTO, PR.DESCRICAO, COALESCE(PR.PR_CUSTO, 0) AS CUSTO,"
                " SUM(X.ENTRA) - SUM(X.SAI) AS SALDO FROM ("
                " SELECT I.FK_PRODUTO AS PRODUTO, CAST(COALESCE(I.E_MEDIO, 0) AS NUMERIC(18,4)) AS ENTRA,"
                "  CAST(0 AS NUMERIC(18,4)) AS SAI FROM COMPRA_ITENS I JOIN COMPRA C ON C.ID = I.FK_COMPRA"
                "  WHERE C.EHFISCAL = 'S' AND C.STATUS = 'F' AND C.DTENTRADA <= :D1 AND C.EMPRESA = :E1"
                " UNION ALL"
                " SELECT D.ID_PRODUTO, CAST(COALESCE(D.QTD, 0) AS NUMERIC(18,4)), CAST(0 AS NUMERIC(18,4))"
                "  FROM NFE_DETALHE D JOIN NFE_MASTER M ON M.CODIGO = D.FKNFE"
                "  JOIN CFOP F ON CAST(F.CODIGO AS VARCHAR(10)) = D.CFOP"
                "  WHERE M.MOVIMENTO = 'E' AND F.MOV_ES = 'S' AND M.SITUACAO = '2' AND M.DATA_EMISSAO <= :D2"
                "  AND M.FKEMPRESA = :E2 AND " ORTAGA_SQL_EM_PRODUCAO(
                    "M.") " UNION ALL"
                          " SELECT D.ID_PRODUTO, CAST(0 AS NUMERIC(18,4)), CAST(COALESCE(D.QTD, 0) AS "
                          "NUMERIC(18,4))"
                          "  FROM NFCE_DETALHE D JOIN NFCE_MASTER M ON M.CODIGO = D.FKVENDA"
                          "  WHERE M.SITUACAO = 'T' AND M.DATA_EMISSAO <= :D3 AND M.FKEMPRESA = :E3 "
                          "AND " ORTAGA_SQL_EM_PRODUCAO(
                              "M.") " UNION ALL"
                                    " SELECT D.ID_PRODUTO, CAST(0 AS NUMERIC(18,4)), CAST(COALESCE(D.QTD, 0) "
                                    "AS NUMERIC(18,4))"
                                    "  FROM NFE_DETALHE D JOIN NFE_MASTER M ON M.CODIGO = D.FKNFE"
                                    "  JOIN CFOP F ON CAST(F.CODIGO AS VARCHAR(10)) = D.CFOP"
                                    "  WHERE M.MOVIMENTO = 'S' AND F.MOV_ES = 'S' AND M.SITUACAO = '2' AND "
                                    "M.DATA_EMISSAO <= :D4"
                                    "  AND M.FKEMPRESA = :E4 AND " ORTAGA_SQL_EM_PRODUCAO(
                                        "M.") ") X JOIN PRODUTO PR ON PR.CODIGO = X.PRODUTO"
                                              " GROUP BY X.PRODUTO, PR.DESCRICAO, PR.PR_CUSTO"
                                              " HAVING SUM(X.ENTRA) - SUM(X.SAI) > 0 ORDER BY PR.DESCRICAO, "
                                              "X.PRODUTO"));
        // Each of the four parts has an end date and a company but no start date, so bindPeriodo()
        // does not fit this query.
        for (int i = 1; i <= 4; ++i) {
            c.bind(QStringLiteral(":D%1").arg(i), p.dataInventario);
            c.bind(QStringLiteral(":E%1").arg(i), p.empresa);
        }
        c.executar();
        while (c.proximo()) {
            // With a purchase of 10, an NFC-e of 4 and an outgoing NF-e of 1 the balance is 5; at
            // a cost of 2.50 the record's value is 12.50.
            const Quantidade saldo = quantidade(c, QStringLiteral("SALDO"));
            // The stock's value: balance times cost.
            const Currency valor = produto<Currency>(saldo, moeda(c, "CUSTO"), Rounding::HalfAwayFromZero);
            const qint64 codigo = c.inteiro(QStringLiteral("PRODUTO"));
            linhas << gerarReg74(p.dataInventario, codigo, saldo, valor, QStringLiteral("1"),
                                 QStringLiteral("0"), QString(), e.uf);
            produtos.insert(codigo);
            ++n.r74;
        }
    }
}

// Records 75: every product the other records named.
void registros75(const Conexao& conexao, const ParametrosSintegra& p, LinhasSintegra& linhas, Contagens& n,
                 const std::set<qint64>& produtos) {
    {
        // The statement is created once, then bound again and executed for each code in the loop.
        Consulta c(conexao,
                   QStringLiteral("SELECT CODIGO, DESCRICAO, UNIDADE, NCM FROM PRODUTO WHERE CODIGO = :C"));
        // The set yields every code once and in ascending order, which fixes the order of these
        // records.
        for (const qint64 codigo : produtos) {
            c.bind(QStringLiteral(":C"), codigo);
            c.executar();
            if (!c.proximo())
                continue; // an item whose product was removed has no description to give
            linhas << gerarReg75(p.inicio, p.fim, txt(c, "CODIGO"), txt(c, "NCM"), txt(c, "DESCRICAO"),
                                 txt(c, "UNIDADE"), Currency(), Currency(), Currency(), Currency());
            // Counted after the line is written, so a product skipped above does not enter the
            // count passed to the closing record.
            ++n.r75;
        }
    }
}

// Sets the order of the whole file: 10 and 11, then 50, 53, 54, 61, 61R, 74, 75 and finally 90.
// Lines leave as they are made, so nothing can be corrected afterwards, and an exception halfway
// has already sent the earlier lines to the callback.
void escreverSintegra(const Conexao& conexao, const ParametrosSintegra& p,
                      const std::function<void(const QString&)>& escreve) {
    const EmpresaSintegra e = empresaSintegra(conexao, p.empresa);
    Contagens n;
    LinhasSintegra linhas(escreve);
    // Only the first character of `finalidade` goes into the record, so any text after the code is
    // ignored.
    linhas << geraReg10(e.cnpj, e.ie, e.razao, e.uf, e.cidade, e.fone, QStringLiteral("3"),
                        QStringLiteral("3"), p.finalidade.left(1), p.inicio, p.fim);
    linhas << geraReg11(e.endereco, e.numero, e.complemento, e.bairro, e.cep, e.responsavel, e.fone);

    documentos(conexao, p, false, [&](const DocSintegra& d) {
        const QString cfop = d.compra ? cfopEntrada(d.cfop) : d.cfop;
        // Tests the stored CFOP, not the converted one: a purchase stored as 5101 is written as
        // 1102 but does not count as a 102 code here.
        const bool v102 = terminaEm102(d.cfop);
        const Currency zero;
        // ICMS base, value and rate are the items' own for every CFOP.
        const Currency isenta = v102 && d.aliquota <= zero ? d.total : zero;
        // For a total of 100: a 102 code with rate 0 and no substitution gives exempt 100 and
        // others 0. Another code with no ICMS base gives exempt 0 and others 100. With a base of
        // 80 and a substitution value of 5, others is 5.
        const Currency outras = v102 || d.base > zero ? d.valorSt : d.total;
        linhas << gerarReg50(d.cnpj, d.ie, d.data, d.uf, d.modelo, d.serie, d.numero, cfop,
                             d.compra ? QStringLiteral("T") : QStringLiteral("P"), d.total, d.base, d.valor,
                             isenta, outras, d.aliquota, d.situacao);
        ++n.r50;
    });
    // A second read of the documents, this time for substitution only; base and valor now carry
    // the substitution amounts, so they go directly into record 53.
    documentos(conexao, p, true, [&](const DocSintegra& d) {
        linhas << gerarReg53(d.cnpj, d.ie, d.data, d.uf, d.modelo, d.serie, d.numero,
                             d.compra ? cfopEntrada(d.cfop) : d.cfop,
                             d.compra ? QStringLiteral("T") : QStringLiteral("P"), d.base, d.valor,
                             Currency(), d.situacao, QString());
        ++n.r53;
    });
    // Filled by records 54, 61R and 74, and read by registros75() once those are finished.
    std::set<qint64> produtos;
    itens(conexao, p, [&](const ItemSintegra& i) {
        const bool v102 = terminaEm102(i.cfop);
        // The substitution value is added except for 102 codes and stored codes starting with 2.
        // An item of 100 with a substitution value of 8 gives 108 under CFOP 5405 and 100 under
        // 5102.
        const Currency valor = v102 || i.cfop.startsWith(QLatin1Char('2')) ? i.valor : i.valor + i.valorSt;
        linhas << gerarReg54(i.cnpj, i.modelo, i.serie, i.numero, i.compra ? cfopEntrada(i.cfop) : i.cfop,
                             i.cst, i.csosn, i.item, i.produto, i.quantidade, valor, i.desconto, i.baseIcms,
                             i.baseSt, i.ipi, i.aliquota);
        produtos.insert(i.produto.toLongLong());
        ++n.r54;
    });

    // The order of these calls matters beyond the file's layout: registros75() needs the complete
    // product set, and record 90 needs every counter at its final value.
    registros61(conexao, p, linhas, n, produtos);
    registros74(conexao, p, e, linhas, n, produtos);
    registros75(conexao, p, linhas, n, produtos);
    linhas << gerarReg90(e.cnpj, e.ie, n);
}
} // namespace

// Keeps the whole file in memory as a list; gerarSintegra() streams the same lines to disk
// instead.
QStringList linhasSintegra(const Conexao& conexao, const ParametrosSintegra& p) {
    QStringList linhas;
    escreverSintegra(conexao, p, [&](const QString& l) { linhas << l; });
    return linhas;
}

QString gerarSintegra(const Conexao& conexao, const ParametrosSintegra& p, const QString& pasta) {
    // The company is read and the name built before the folder is created, so a missing company or
    // a CNPJ without digits leaves the disk untouched.
    const QString cnpj = empresaSintegra(conexao, p.empresa).cnpj;
    const QString nome = nomeArquivoSintegra(cnpj, p.inicio);
    // mkpath also succeeds when the folder already exists, so this fails only when the path cannot
    // be made.
    if (!QDir().mkpath(pasta))
        throw Erro(QStringLiteral("Não foi possível criar a pasta %1.").arg(pasta));
    const QString caminho = QDir(pasta).filePath(nome);
    // Written beside and renamed over the old file only when complete; the lines go out a portion at a time
    // (each line's bytes are its own, so portions make the same file).
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly))
        throw Erro(QStringLiteral("Não foi possível gravar %1: %2").arg(caminho, arquivo.errorString()));
    QStringList parte;
    // The result of write is not tested here, because QSaveFile remembers a write error and then
    // refuses the commit below.
    const auto descarregar = [&] {
        arquivo.write(arquivoSintegra(parte));
        parte.clear();
    };
    // If a query or a record throws, the QSaveFile is destroyed without a commit, which discards
    // the temporary file and keeps any earlier file of that name.
    escreverSintegra(conexao, p, [&](const QString& l) {
        parte << l;
        // Limits how many lines wait in memory. A file of 4500 lines is written as two portions of
        // 2000 here and one of 500 after the loop.
        if (parte.size() >= 2000)
            descarregar();
    });
    // Needed for the lines still waiting below the limit, among them the closing record 90
    // whenever it did not fill a portion exactly.
    descarregar();
    // This is the moment the finished file takes its final name; a write that failed earlier, such
    // as on a full disk, is reported here too.
    if (!arquivo.commit())
        throw Erro(QStringLiteral("Não foi possível gravar %1: %2").arg(caminho, arquivo.errorString()));
    return caminho;
}

} // namespace ortaga::taxfiles
