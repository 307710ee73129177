/*
 * Produces the two EFD text files, ICMS/IPI and Contribuições, from staged rows. Both public
 * generators go through executa, which takes the company's lock, refills the staging of that
 * generation, reads it back, calls the writer and commits last; they differ in the import and
 * write functions they pass. Parties, units, products and inventory are loaded whole into Geracao,
 * while documents are streamed by LeitorDocumentos and flushed in portions. The cursors must
 * therefore be opened after the imports and stay open while block C is written. The remaining
 * functions fill the choices of a screen or work out file names, layout versions and notices.
 */
#include "GeraSped.h"
#include "DocumentosProducao.h"

#include "DadosSped.h"
#include "Erro.h"
#include "OrtaSPEDFiscal.h"
#include "OrtaSpedPisCofins.h"
#include "OrtaUtil.h"
#include "TaxfilesInterno.h"

#include <QDir>
#include <QHash>

#include <map>

namespace ortaga::taxfiles {

namespace efd = fiscal::sped::efd;
namespace epc = fiscal::sped::epc;

namespace {

// A text field of the file: a "|" or a line break inside it would shift every later field of the line.
QString limpa(const QString& s) {
    QString r;
    r.reserve(s.size());
    for (const QChar c : s) {
        if (c == QLatin1Char('|'))
            continue;
        // A control character becomes a blank instead of vanishing, so the words on both sides of
        // a line break stay apart: "A|B", line break, "C" gives "AB C".
        r += c.unicode() < 0x20 || c.unicode() == 0x7f ? QLatin1Char(' ') : c;
    }
    // Trimmed last, so that blanks made from line breaks at the ends go too.
    return r.trimmed();
}

QString txtLimpo(const Consulta& c, const char* coluna) {
    return limpa(c.texto(QLatin1String(coluna)));
}
// Narrows to int, which suits codes and municipality numbers. Party codes put a prefix before the
// person's code and are read as 64-bit numbers instead.
int inteiroSped(const Consulta& c, const char* coluna) {
    return static_cast<int>(c.inteiro(QLatin1String(coluna)));
}

// Text here has already been through limpa, so the writers copy it to the records as it is.
struct Empresa {
    int codigo = 0, cidade = 0;
    QString razao, fantasia, cnpj, ie, im, uf, endereco, numero, complemento, bairro, cep, fone, fax, email;
};

// A missing company raises an error, so no file goes out with a blank declarant.
Empresa empresa(const Conexao& conexao, int codigo) {
    Consulta c(conexao, QStringLiteral("SELECT CODIGO, RAZAO, FANTASIA, CNPJ, IE, IM, UF, ENDERECO, NUMERO,"
                                       " COMPLEMENTO, BAIRRO, CEP, FONE, FAX, EMAIL, ID_CIDADE FROM EMPRESA"
                                       " WHERE CODIGO = :E"));
    c.bind(QStringLiteral(":E"), codigo).executar();
    if (!c.proximo())
        throw Erro(QStringLiteral("Empresa %1 não encontrada.").arg(codigo));
    Empresa e;
    e.codigo = codigo;
    e.cidade = inteiroSped(c, "ID_CIDADE");
    e.razao = txtLimpo(c, "RAZAO");
    e.fantasia = txtLimpo(c, "FANTASIA");
    // Document numbers, postal code and phones lose their punctuation: "01000-000" becomes
    // "01000000". The IM below keeps its punctuation.
    e.cnpj = digitosSped(txtLimpo(c, "CNPJ"));
    e.ie = digitosSped(txtLimpo(c, "IE"));
    e.im = txtLimpo(c, "IM");
    e.uf = txtLimpo(c, "UF");
    e.endereco = txtLimpo(c, "ENDERECO");
    e.numero = txtLimpo(c, "NUMERO");
    e.complemento = txtLimpo(c, "COMPLEMENTO");
    e.bairro = txtLimpo(c, "BAIRRO");
    e.cep = digitosSped(txtLimpo(c, "CEP"));
    e.fone = digitosSped(txtLimpo(c, "FONE"));
    e.fax = digitosSped(txtLimpo(c, "FAX"));
    e.email = txtLimpo(c, "EMAIL");
    return e;
}

struct Contador {
    QString nome, cpf, cnpj, crc, cep, endereco, numero, complemento, bairro, fone, fax, email;
    int codMun = 0;
};

// Code 0 or one that was deleted ends in the message below. It is called from the write step, so
// the error comes before the commit.
Contador contador(const Conexao& conexao, int codigo) {
    Consulta c(conexao,
               QStringLiteral("SELECT NOME, CNPJ, CPF, CRC, CEP, ENDERECO, NUMERO, COMPLEMENTO, BAIRRO,"
                              " FONE, FAX, EMAIL, COD_MUN FROM CONTADOR WHERE CODIGO = :C"));
    c.bind(QStringLiteral(":C"), codigo).executar();
    if (!c.proximo())
        throw Erro(
            QStringLiteral("Escolha o contador da empresa (cadastre-o em \"Contador\" antes de gerar o "
                           "SPED)."));
    Contador r;
    r.nome = txtLimpo(c, "NOME");
    // The CNPJ column may hold either document, and its length decides: 11 digits go to `cpf`, 14
    // to `cnpj`. Any other length leaves `cnpj` empty and takes `cpf` from its own column; with 14
    // digits that column is read as well, so both fields can be filled.
    const QString doc = digitosSped(txtLimpo(c, "CNPJ"));
    r.cpf = doc.size() == 11 ? doc : digitosSped(txtLimpo(c, "CPF"));
    r.cnpj = doc.size() == 14 ? doc : QString();
    r.crc = txtLimpo(c, "CRC");
    r.cep = digitosSped(txtLimpo(c, "CEP"));
    r.endereco = txtLimpo(c, "ENDERECO");
    r.numero = txtLimpo(c, "NUMERO");
    r.complemento = txtLimpo(c, "COMPLEMENTO");
    r.bairro = txtLimpo(c, "BAIRRO");
    r.fone = digitosSped(txtLimpo(c, "FONE"));
    r.fax = digitosSped(txtLimpo(c, "FAX"));
    r.email = txtLimpo(c, "EMAIL");
    r.codMun = inteiroSped(c, "COD_MUN");
    return r;
}

// The company's EFD profile; a company without one reads as empty columns.
QHash<QString, QString> perfil(const Conexao& conexao, int empresa) {
    // Columns are read by whatever names the table has and stored in upper case, so lookups have
    // to use upper-case names. Only the first row counts. A lookup that finds nothing gives an
    // empty text, for which each writer has its own default.
    Consulta c(conexao, QStringLiteral("SELECT * FROM SPED_CONFIG WHERE FK_EMPRESA = :E"));
    c.bind(QStringLiteral(":E"), empresa).executar();
    QHash<QString, QString> r;
    if (c.proximo())
        for (const QString& col : c.colunas())
            r.insert(col.toUpper(), c.texto(col).trimmed());
    return r;
}

// Staged rows of one generation, read back in the order the files take them.
struct Participante {
    // `codPart` has to be the same number that DocSped::participante holds: it is written in 0150
    // and the C100 refers to it.
    QString codPart, nome, cnpj, cpf, ie, endereco, numero, complemento, bairro;
    int codMun = 0;
};
// `unidade` is the key of the staged unit, not its text; Geracao::unidade turns it into the code
// the file shows. `codItem` must match the product code of the items in C170 and H010.
struct ProdutoSped {
    QString codItem, descricao, codBarra, tipo, ncm;
    int unidade = 0;
};
// The CST codes stay as the staged text, because one file writes them as text and the other
// converts them to enumerations.
struct ItemSped {
    QString produto, descricao, cstIcms, cfop, cstIpi, cstPis, cstCofins;
    int unidade = 0;
    Currency qtd, vlItem, vlDesc, vlBcIcms, aliqIcms, vlIcms, vlBcIcmsSt, aliqSt, vlIcmsSt, vlBcIpi, aliqIpi,
        vlIpi, vlBcPis, aliqPis, vlPis, vlBcCofins, aliqCofins, vlCofins;
};
// One total of a document for a combination of CST, CFOP and rate. The reader fills it by
// position, so the order of the fields must follow the columns of its SELECT.
struct Analitico {
    QString cst, cfop;
    Currency aliq, vlOpr, vlBcIcms, vlIcms, vlBcIcmsSt, vlIcmsSt, vlRedBc, vlIpi;
};
// `indOper` "1" is an exit and anything else is treated as an entry; `indEmit` "1" is a document
// issued by a third party.
struct DocSped {
    QString indOper, indEmit, codMod, codSit, ser, chave;
    qint64 numDoc = 0, participante = 0;
    int indFrt = 0;
    QDate dtDoc, dtES;
    Currency vlDoc, vlDesc, vlAbatNt, vlMerc, vlSeguro, vlOutDa, vlBcIcms, vlIcms, vlBcIcmsSt, vlIcmsSt,
        vlIpi, vlPis, vlCofins, vlPisSt, vlCofinsSt, vlFrete;
    std::vector<ItemSped> itens;
    std::vector<Analitico> analiticos;
    // Cancelled, denied or voided: identification only, no children.
    bool soIdentificacao() const {
        return codSit == QLatin1String("02") || codSit == QLatin1String("03") ||
               codSit == QLatin1String("04") || codSit == QLatin1String("05");
    }
};
// Filled by position from the H010 query, so the fields keep the order of its columns.
struct ItemInventario {
    QString produto;
    int unidade = 0;
    Currency qtd, vlUnit, vlItem;
};
// `existe` tells a generation without inventory from one whose inventory is worth zero.
struct Inventario {
    bool existe = false;
    QDate data;
    Currency valor;
    std::vector<ItemInventario> itens;
};

// What a generation holds apart from its documents. Units are kept twice: by text for the 0190
// records, and by staged key to resolve products, items and inventory lines. A key that was not
// staged resolves to an empty text.
struct Geracao {
    std::vector<Participante> participantes;
    std::map<QString, QString> unidades;  // UNIDADE -> DESCRICAO, ordered by unit
    QHash<int, QString> unidadePorCodigo; // SPED_UNIDADE.CODIGO -> UNIDADE
    std::vector<ProdutoSped> produtos;
    Inventario inventario;
    QString unidade(int codigo) const { return unidadePorCodigo.value(codigo); }
};

// Fixes the order of the records in the file, since the writers go through these lists as they
// come. Documents are left out because a month of them may not fit comfortably in memory.
Geracao leGeracao(const Conexao& conexao, int codSped) {
    Geracao g;
    // Binds and also executes: after it the cursor is ready for proximo().
    const auto bindS = [codSped](Consulta& c) { c.bind(QStringLiteral(":S"), codSped).executar(); };
    {
        Consulta c(conexao,
                   QStringLiteral("SELECT * FROM SPED_PARTICIPANTES WHERE FK_SPED = :S ORDER BY CODIGO"));
        bindS(c);
        while (c.proximo()) {
            Participante p;
            p.codPart = QString::number(c.inteiro(QStringLiteral("COD_PART")));
            p.nome = txtLimpo(c, "NOME");
            p.cnpj = digitosSped(txtLimpo(c, "CNPJ"));
            p.cpf = digitosSped(txtLimpo(c, "CPF"));
            p.ie = digitosSped(txtLimpo(c, "IE"));
            p.codMun = inteiroSped(c, "COD_MUN");
            p.endereco = txtLimpo(c, "ENDERECO");
            p.numero = txtLimpo(c, "NUMERO");
            p.complemento = txtLimpo(c, "COMPLEMENTO");
            p.bairro = txtLimpo(c, "BAIRRO");
            g.participantes.push_back(p);
        }
    }
    {
        Consulta c(conexao,
                   QStringLiteral("SELECT CODIGO, UNIDADE, DESCRICAO FROM SPED_UNIDADE WHERE FK_SPED = :S "
                                  "ORDER BY UNIDADE"));
        bindS(c);
        while (c.proximo()) {
            // Units whose text is equal after cleaning share one entry, so 0190 does not repeat a
            // code; the last description read wins. Their separate keys are still recorded on the
            // next line and lead to the same text.
            g.unidades[txtLimpo(c, "UNIDADE")] = txtLimpo(c, "DESCRICAO");
            g.unidadePorCodigo.insert(inteiroSped(c, "CODIGO"), txtLimpo(c, "UNIDADE"));
        }
    }
    {
        Consulta c(conexao,
                   QStringLiteral("SELECT FK_PRODUTO, DESCRICAO, COD_BARRA, TIPO_ITEM, COD_NCM, FK_UNIDADE "
                                  "FROM SPED_PRODUTOS WHERE FK_SPED = :S ORDER BY FK_PRODUTO"));
        bindS(c);
        // Filled by position: the values must follow the order of the fields in ProdutoSped.
        while (c.proximo())
            g.produtos.push_back({QString::number(c.inteiro(QStringLiteral("FK_PRODUTO"))),
                                  txtLimpo(c, "DESCRICAO"), txtLimpo(c, "COD_BARRA"),
                                  txtLimpo(c, "TIPO_ITEM"), txtLimpo(c, "COD_NCM"),
                                  inteiroSped(c, "FK_UNIDADE")});
    }
    {
        Consulta c(conexao,
                   QStringLiteral("SELECT H.CODIGO, H.DT_INV, H.VL_INV FROM SPED_H005 H WHERE H.FK_SPED = :S "
                                  "ORDER BY H.CODIGO"));
        bindS(c);
        // A generation has one inventory header at most in the file: only the row with the lowest
        // CODIGO is taken, and the items are those that point to it.
        if (c.proximo()) {
            g.inventario.existe = true;
            // DT_INV is held as a count of days from 30 December 1899. Dividing the raw value by
            // Scale gives the whole days, after rounding has removed any fraction: 45657 is 31
            // December 2024.
            g.inventario.data =
                QDate(1899, 12, 30).addDays(moeda(c, "DT_INV").rounded(0).raw() / Currency::Scale);
            g.inventario.valor = moeda(c, "VL_INV");
            Consulta i(conexao,
                       QStringLiteral("SELECT FK_PRODUTO, FK_UNIDADE, QTD, VL_UNIT, VL_ITEM FROM SPED_H010 "
                                      "WHERE FK_H005 = :H ORDER BY CODIGO"));
            i.bind(QStringLiteral(":H"), c.inteiro(QStringLiteral("CODIGO"))).executar();
            while (i.proximo())
                g.inventario.itens.push_back({QString::number(i.inteiro(QStringLiteral("FK_PRODUTO"))),
                                              inteiroSped(i, "FK_UNIDADE"), moeda(i, "QTD"),
                                              moeda(i, "VL_UNIT"), moeda(i, "VL_ITEM")});
        }
    }
    return g;
}

// The staged documents of one generation with their items and totals, one document at a time in the order
// the files take them: three cursors walked side by side, so that a month of any size holds one document.
// Items and totals are reached from this generation's documents, never by reading every generation kept.
class LeitorDocumentos {
public:
    // Each inner SELECT sorts only record keys and the outer join then fetches the wide rows,
    // which keeps the sort small. The three statements share the leading order IND_OPER, NUM_DOC,
    // CODIGO, on which the walk in proximo() depends, so a change to one must be made in all. The
    // PLAN clauses name indexes: the statements cannot be prepared if one of them is dropped or
    // renamed.
    LeitorDocumentos(const Conexao& conexao, int codSped)
        : m_docs(conexao, QStringLiteral("SELECT CODIGO, IND_OPER, IND_EMIT, COD_MOD, COD_SIT, SER, NUM_DOC, "
                                         "CHV_NFE, DT_DOC, DT_E_S, VL_DOC, VL_DESC, VL_ABAT_NT, VL_MERC, "
                                         "IND_FRT, VL_SEGURO, VL_OUT_DA, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, "
                                         "VL_ICMS_ST, VL_IPI, VL_PIS, VL_COFINS, VL_PIS_ST, VL_COFINS_ST, "
                                         "VL_FRETE, FK_PARTICIPANTES FROM (SELECT RDB$DB_KEY AS K FROM "
                                         "SPED_C100 WHERE FK_SPED = :S ORDER BY IND_OPER, NUM_DOC, "
                                         "CODIGO) X JOIN SPED_C100 C ON C.RDB$DB_KEY = X.K")),
          m_itens(conexao,
                  QStringLiteral("SELECT I.FK_C100, I.FK_PRODUTO, I.DESCRICAO, I.FK_UNIDADE, I.QTD, "
                                 "I.VL_ITEM, I.VL_DESC, I.CST_ICMS, I.CFOP, I.VL_BC_ICMS, I.ALIQ_ICM, "
                                 "I.VL_ICMS, I.VL_BC_ICMS_ST, I.ALIQ_ST, I.VL_ICMS_ST, I.CST_IPI, "
                                 "I.VL_BC_IPI, I.ALIQ_IPI, I.VL_IPI, I.CST_PIS, I.VL_BC_PIS, "
                                 "I.ALIQ_PIS_PERC, I.VL_PIS, I.CST_COFINS, I.VL_BC_COFINS, "
                                 "I.ALIQ_COFINS_PERC, I.VL_COFINS FROM (SELECT I.RDB$DB_KEY AS K FROM "
                                 "SPED_C100 C JOIN SPED_C170 I ON I.FK_C100 = C.CODIGO WHERE "
                                 "C.FK_SPED = :S PLAN SORT (JOIN (C INDEX (IX_SPED_C100_SPED), I INDEX "
                                 "(IX_SPED_C170_C100))) ORDER BY C.IND_OPER, C.NUM_DOC, C.CODIGO, "
                                 "I.FK_PRODUTO, I.CODIGO) X JOIN SPED_C170 I ON I.RDB$DB_KEY = X.K")),
          m_analiticos(conexao,
                       QStringLiteral("SELECT A.FK_C100, A.CST_ICMS, A.CFOP, A.ALIQ_ICMS, "
                                      "A.VL_OPR, A.VL_BC_ICMS, A.VL_ICMS, A.VL_BC_ICMS_ST, "
                                      "A.VL_ICMS_ST, A.VL_RED_BC, A.VL_IPI FROM (SELECT A.RDB$DB_KEY AS K "
                                      "FROM SPED_C100 C JOIN SPED_C190 A ON A.FK_C100 = C.CODIGO "
                                      "WHERE C.FK_SPED = :S PLAN SORT (JOIN (C INDEX "
                                      "(IX_SPED_C100_SPED), A INDEX (IX_SPED_C190_C100))) ORDER BY "
                                      "C.IND_OPER, C.NUM_DOC, C.CODIGO, A.CST_ICMS, A.CFOP, "
                                      "A.ALIQ_ICMS) X JOIN SPED_C190 A ON A.RDB$DB_KEY = X.K")) {
        for (Consulta* c : {&m_docs, &m_itens, &m_analiticos})
            c->bind(QStringLiteral(":S"), codSped).executar();
        // Items and totals are read one row ahead, so each cursor already stands on its first row
        // when the first document asks for its children.
        m_temItem = m_itens.proximo();
        m_temAnalitico = m_analiticos.proximo();
    }

    // The next document into `d`; false after the last. Columns by their place in the statements above.
    bool proximo(DocSped& d) {
        if (!m_docs.proximo())
            return false;
        const Consulta& c = m_docs;
        // Callers reuse one DocSped for the whole walk; without this reset the items and totals of
        // the previous document would stay in the lists.
        d = DocSped();
        d.indOper = texto(c, 1);
        d.indEmit = texto(c, 2);
        d.codMod = texto(c, 3);
        d.codSit = texto(c, 4);
        d.ser = texto(c, 5);
        d.numDoc = inteiro(c, 6);
        d.chave = texto(c, 7);
        d.dtDoc = c.valor(8).toDate();
        d.dtES = c.valor(9).toDate();
        d.vlDoc = valor(c, 10);
        d.vlDesc = valor(c, 11);
        d.vlAbatNt = valor(c, 12);
        d.vlMerc = valor(c, 13);
        // The freight code is read through the money conversion and brought back to an integer, so
        // a stored 2 gives 2.
        d.indFrt = static_cast<int>(valor(c, 14).rounded(0).raw() / Currency::Scale);
        d.vlSeguro = valor(c, 15);
        d.vlOutDa = valor(c, 16);
        d.vlBcIcms = valor(c, 17);
        d.vlIcms = valor(c, 18);
        d.vlBcIcmsSt = valor(c, 19);
        d.vlIcmsSt = valor(c, 20);
        d.vlIpi = valor(c, 21);
        d.vlPis = valor(c, 22);
        d.vlCofins = valor(c, 23);
        d.vlPisSt = valor(c, 24);
        d.vlCofinsSt = valor(c, 25);
        d.vlFrete = valor(c, 26);
        d.participante = inteiro(c, 27);
        const qint64 codigo = inteiro(c, 0);
        // Takes rows while they belong to this document and leaves the cursor on the first row of
        // a later one. With documents 10 and 12 and items of 10, 10, 12, the first call takes two
        // items and the next call starts at the third. A document without items takes none and
        // moves nothing. If the orders differed, the cursor would stop at a row whose document had
        // already passed, and later documents would come out empty.
        for (; m_temItem && inteiro(m_itens, 0) == codigo; m_temItem = m_itens.proximo())
            d.itens.push_back(item(m_itens));
        // The same walk over the analytic totals. REGC190 stages them, so it has to run before the
        // cursors are opened.
        for (; m_temAnalitico && inteiro(m_analiticos, 0) == codigo;
             m_temAnalitico = m_analiticos.proximo()) {
            const Consulta& a = m_analiticos;
            d.analiticos.push_back({texto(a, 1), texto(a, 2), valor(a, 3), valor(a, 4), valor(a, 5),
                                    valor(a, 6), valor(a, 7), valor(a, 8), valor(a, 9), valor(a, 10)});
        }
        return true;
    }

private:
    // Positions replace column names in these helpers, so inserting a column in a SELECT means
    // renumbering the reads after it.
    static QString texto(const Consulta& c, int coluna) { return limpa(c.valor(coluna).toString()); }
    static Currency valor(const Consulta& c, int coluna) { return paraMoeda(c.valor(coluna)); }
    // A null reads as 0 here.
    static qint64 inteiro(const Consulta& c, int coluna) { return c.valor(coluna).toLongLong(); }

    // Column 0 is the document's key, used by the walk in proximo(), so the item's own data starts
    // at 1.
    static ItemSped item(const Consulta& c) {
        ItemSped i;
        i.produto = QString::number(inteiro(c, 1));
        i.descricao = texto(c, 2);
        i.unidade = static_cast<int>(inteiro(c, 3));
        i.qtd = valor(c, 4);
        i.vlItem = valor(c, 5);
        i.vlDesc = valor(c, 6);
        i.cstIcms = texto(c, 7);
        i.cfop = texto(c, 8);
        i.vlBcIcms = valor(c, 9);
        i.aliqIcms = valor(c, 10);
        i.vlIcms = valor(c, 11);
        i.vlBcIcmsSt = valor(c, 12);
        i.aliqSt = valor(c, 13);
        i.vlIcmsSt = valor(c, 14);
        i.cstIpi = texto(c, 15);
        i.vlBcIpi = valor(c, 16);
        i.aliqIpi = valor(c, 17);
        i.vlIpi = valor(c, 18);
        i.cstPis = texto(c, 19);
        i.vlBcPis = valor(c, 20);
        i.aliqPis = valor(c, 21);
        i.vlPis = valor(c, 22);
        i.cstCofins = texto(c, 23);
        i.vlBcCofins = valor(c, 24);
        i.aliqCofins = valor(c, 25);
        i.vlCofins = valor(c, 26);
        return i;
    }

    Consulta m_docs, m_itens, m_analiticos;
    // True while m_itens stands on a row not yet handed out. Once it is false there is no current
    // row to read, which is why the loops test it before comparing keys.
    bool m_temItem = false;
    bool m_temAnalitico = false;
};

// Documents written to the file a portion at a time: the writer keeps only those not yet written.
constexpr int DocumentosPorParte = 500;

// Staged item type ("00" to "10", "99") as the ordinal of both writers' item-type enumerations.
int tipoItem(const QString& codigo) {
    // Only the first two characters count, so a code followed by its description works: "07 - ..."
    // gives 7. "99" gives 11, the position after 0 to 10. Text that is not a number, has a single
    // character or lies outside the list gives 0.
    bool ok = false;
    const int n = codigo.left(2).toInt(&ok);
    if (!ok || codigo.size() < 2)
        return 0;
    if (n >= 0 && n <= 10)
        return n;
    return n == 99 ? 11 : 0;
}

QString numeroDocumento(qint64 n) {
    // Pads to eight digits: 1234 becomes "00001234". A longer number is kept whole.
    return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
}

// The C100 fields both files fill alike: the document's identification and, unless it is only identified
// (cancelled, voided, denied), its values. False for a document only identified.
template <typename C100> bool preencherC100(C100* c, const DocSped& d) {
    // A template because the C100 of each writer is a type of its own with fields of the same
    // names. What differs between the files (operation, situation, payment, freight) is left to
    // the callers.
    const bool so = d.soIdentificacao();
    // Only a complete model 55 document names its party. An NFC-e, model 65, goes without one, as
    // does a document that is only identified.
    if (d.codMod == QLatin1String("55") && !so)
        c->COD_PART = QString::number(d.participante);
    c->COD_MOD = d.codMod;
    c->SER = d.ser;
    c->NUM_DOC = numeroDocumento(d.numDoc);
    c->CHV_NFE = d.chave;
    c->DT_DOC = d.dtDoc;
    c->DT_E_S = d.dtES;
    // From here on there are values, which a document only identified must not carry. The result
    // tells the caller to leave out its children as well.
    if (so)
        return false;
    c->VL_DOC = d.vlDoc;
    c->VL_DESC = d.vlDesc;
    c->VL_ABAT_NT = d.vlAbatNt;
    // The discount is added back to the staged goods value: 90.00 with a discount of 10.00 is
    // written as 100.00, and the 10.00 appears separately in VL_DESC.
    c->VL_MERC = d.vlMerc + d.vlDesc;
    c->VL_SEG = d.vlSeguro;
    c->VL_FRT = d.vlFrete;
    c->VL_OUT_DA = d.vlOutDa;
    c->VL_BC_ICMS = d.vlBcIcms;
    c->VL_ICMS = d.vlIcms;
    c->VL_BC_ICMS_ST = d.vlBcIcmsSt;
    c->VL_ICMS_ST = d.vlIcmsSt;
    c->VL_IPI = d.vlIpi;
    c->VL_PIS = d.vlPis;
    c->VL_COFINS = d.vlCofins;
    c->VL_PIS_ST = d.vlPisSt;
    c->VL_COFINS_ST = d.vlCofinsSt;
    return true;
}

// The C170 fields both files fill alike for item number `n`.
template <typename C170> void preencherC170(C170* r, int n, const ItemSped& i, const QString& unidade) {
    // The caller counts from 1 within each document. The caller also resolves the unit's text,
    // since the item holds only its key, and fills the CST, PIS and COFINS fields, whose types or
    // rules are not the same in both files.
    r->NUM_ITEM = QString::number(n);
    r->COD_ITEM = i.produto;
    r->DESCR_COMPL = i.descricao;
    r->QTD = i.qtd.exato();
    r->UNID = unidade;
    r->VL_ITEM = i.vlItem;
    r->VL_DESC = i.vlDesc;
    r->CFOP = i.cfop;
    r->VL_BC_ICMS = i.vlBcIcms;
    r->ALIQ_ICMS = i.aliqIcms;
    r->VL_ICMS = i.vlIcms;
    r->VL_BC_ICMS_ST = i.vlBcIcmsSt;
    r->ALIQ_ST = i.aliqSt;
    r->VL_ICMS_ST = i.vlIcmsSt;
    r->VL_BC_IPI = i.vlBcIpi;
    r->ALIQ_IPI = i.aliqIpi;
    r->VL_IPI = i.vlIpi;
}

// The period's generation row of this company and file: updated when it exists, else created. Holds the
// company's lock row for the rest of the transaction.
int registraGeracao(Conexao& conexao, const ParametrosSped& p, const QString& arquivo) {
    // Writing the company's row is what locks it, because the engine holds a changed row until the
    // transaction ends. This needs an open transaction and has to come before the staging is
    // touched; otherwise two terminals could empty and fill the same generation together.
    try {
        conexao.executar(QStringLiteral("UPDATE OR INSERT INTO SPED_TRAVA (FK_EMPRESA, INICIO) VALUES (:E, "
                                        "CURRENT_TIMESTAMP) MATCHING (FK_EMPRESA)"),
                         {{QStringLiteral(":E"), p.empresa}});
    } catch (const ErroBanco& e) {
        // Only a lock conflict means that another terminal is busy. Other database errors go up
        // unchanged.
        if (e.conflito())
            throw Erro(
                QStringLiteral("O SPED desta empresa está sendo gerado em outro terminal. Aguarde o fim "
                               "e gere novamente."));
        throw;
    }
    // The file's letter is part of the key, so a month has one row for "F" and another for "C",
    // and generating one leaves the staging of the other alone. The lock is already held, so no
    // other run of this company can insert the same row between this search and the INSERT.
    Consulta c(conexao, QStringLiteral("SELECT CODIGO FROM SPED WHERE FK_EMPRESA = :E AND DATA_INI = :I AND "
                                       "DATA_FIM = :F AND ARQUIVO = :A ORDER BY CODIGO"));
    c.bind(QStringLiteral(":E"), p.empresa)
        .bind(QStringLiteral(":I"), p.inicio)
        .bind(QStringLiteral(":F"), p.fim)
        .bind(QStringLiteral(":A"), arquivo)
        .executar();
    // Values common to the UPDATE and the INSERT. The receipt is kept only for a substitute file,
    // trimmed and cut to 41 characters, so a later original generation of the same period clears
    // it.
    const Parametros valores = {
        {QStringLiteral(":CONTADOR"), p.contador},
        {QStringLiteral(":HOJE"), p.hoje},
        {QStringLiteral(":REMESSA"), p.substituto ? QStringLiteral("S") : QStringLiteral("O")},
        {QStringLiteral(":SEM"), p.semMovimento ? QStringLiteral("T") : QStringLiteral("F")},
        {QStringLiteral(":RECIBO"), p.substituto ? p.recibo.trimmed().left(41) : QString()},
        {QStringLiteral(":USUARIO"), p.usuario}};
    if (c.proximo()) {
        // Reusing the code keeps one generation per period and file. It also lets the caller's
        // ApagaRegistro find and remove what the previous run staged under it.
        const int codigo = inteiroSped(c, "CODIGO");
        Parametros u = valores;
        u.emplace_back(QStringLiteral(":C"), codigo);
        conexao.executar(
            QStringLiteral("UPDATE SPED SET FK_CONTADOR = :CONTADOR, DTEMISSAO = :HOJE, REMESSA = "
                           ":REMESSA, SEMMOVIMENTO = :SEM, RECIBO = :RECIBO, FK_USUARIO = :USUARIO "
                           "WHERE CODIGO = :C"),
            u);
        return codigo;
    }
    // A generator does not go back on a rollback: a run that fails leaves a gap in the codes, and
    // no code is handed out twice.
    Consulta g(conexao, QStringLiteral("SELECT GEN_ID(GEN_SPED, 1) FROM RDB$DATABASE"));
    g.executar();
    g.proximo();
    const int codigo = g.valor(0).toInt();
    Parametros n = valores;
    n.emplace_back(QStringLiteral(":C"), codigo);
    n.emplace_back(QStringLiteral(":I"), p.inicio);
    n.emplace_back(QStringLiteral(":F"), p.fim);
    n.emplace_back(QStringLiteral(":E"), p.empresa);
    n.emplace_back(QStringLiteral(":A"), arquivo);
    conexao.executar(
        QStringLiteral("INSERT INTO SPED (CODIGO, DATA_INI, DATA_FIM, DTEMISSAO, REMESSA, "
                       "SEMMOVIMENTO, RECIBO, FK_CONTADOR, FK_EMPRESA, FK_USUARIO, ARQUIVO) VALUES (:C, "
                       ":I, :F, :HOJE, :REMESSA, :SEM, :RECIBO, :CONTADOR, :E, :USUARIO, :A)"),
        n);
    return codigo;
}

// Runs before the lock, the folder and the transaction, so a refused request leaves nothing
// behind. A period of a single day is accepted.
void verifica(const ParametrosSped& p) {
    if (!p.inicio.isValid() || !p.fim.isValid() || p.fim < p.inicio)
        throw Erro(QStringLiteral("Período inválido."));
    if (p.substituto && p.recibo.trimmed().isEmpty())
        throw Erro(QStringLiteral("Digite o número do recibo do sped declarado anteriomente!"));
}

// One run: lock, generation row, own staging emptied and filled again, file written, all committed together.
QString
executa(Conexao& conexao, const ParametrosSped& p, const QString& pasta, const QString& arquivo,
        const ProgressoSped& progresso, const std::function<void(TDadosSped&, int&, int)>& importa,
        const std::function<void(const Geracao&, LeitorDocumentos&, const QString&, const QString&)>& escreve,
        int passos) {
    verifica(p);
    // The name comes before the folder and the transaction because it raises an error when the
    // CNPJ has no digits.
    const QString nome = nomeArquivoSped(
        cnpjEmpresaSped(conexao, p.empresa),
        arquivo == QLatin1String("F") ? QStringLiteral("SPF") : QStringLiteral("SPC"), p.inicio);
    if (!QDir().mkpath(pasta))
        throw Erro(QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(pasta));
    int passo = 0;
    // Counts before reporting, so the first step is 1. Without a progress function nothing is
    // counted.
    const auto avanca = [&](const QString& etapa) {
        if (progresso)
            progresso(++passo, passos, etapa);
    };
    Transacao t(conexao);
    avanca(QStringLiteral("Preparando a geração"));
    TDadosSped dados(conexao, p.usuario);
    // Must be set before any other call on `dados`: ApagaRegistro and the imports act on the
    // generation this field names.
    dados.CodSped = registraGeracao(conexao, p, arquivo);
    dados.ApagaRegistro();
    // Without movement the staging stays empty, and the file is still written, from an empty
    // Geracao.
    if (!p.semMovimento)
        importa(dados, passo, passos);
    // Puts the last two steps at `passos` - 1 and `passos` whatever the imports counted. With 10
    // steps, reading is 9 and writing is 10, even when there was no movement and the count stood
    // at 1.
    passo = passos - 2;
    avanca(QStringLiteral("Lendo os registros"));
    const Geracao g = leGeracao(conexao, dados.CodSped);
    // The constructor executes its three queries, so it comes after the imports; opened earlier,
    // it could miss their rows.
    LeitorDocumentos documentos(conexao, dados.CodSped);
    avanca(QStringLiteral("Gravando o arquivo"));
    escreve(g, documentos, pasta, nome);
    // Comes after the file is written: an error in `escreve` skips the commit, so the generation
    // is not recorded as done.
    t.commit();
    return QDir(pasta).filePath(nome);
}

// The imports both files share, each a step of the progress.
void importaDocumentos(TDadosSped& d, const ParametrosSped& p, const QString& tela, int& passo, int passos,
                       const ProgressoSped& progresso) {
    // Reports before running, so the name on the screen is that of the step under way. These steps
    // count towards the `passos` of both generators; adding one here means raising both numbers.
    const auto etapa = [&](const QString& nome, const std::function<void()>& f) {
        if (progresso)
            progresso(++passo, passos, nome);
        f();
    };
    // Parties, units and products go ahead of the documents that refer to them, and units ahead of
    // products, which carry a unit's key.
    etapa(QStringLiteral("Participantes"), [&] { d.ImportaParticipante(p.empresa, p.inicio, p.fim); });
    etapa(QStringLiteral("Unidades"), [&] { d.ImportaUNidade(p.empresa, p.inicio, p.fim); });
    etapa(QStringLiteral("Produtos"), [&] { d.ImportaProduto(p.empresa, tela, p.inicio, p.fim); });
    etapa(QStringLiteral("Compras"), [&] { d.ImportaEntradaCompra(p.empresa, p.inicio, p.fim); });
    etapa(QStringLiteral("NF-e de entrada"), [&] { d.ImportaEntradaNFe(p.empresa, p.inicio, p.fim); });
    etapa(QStringLiteral("NFC-e"), [&] { d.ImportaSaidaNCFe(p.empresa, p.inicio, p.fim); });
    etapa(QStringLiteral("NF-e de saída"), [&] { d.ImportaSaidaNFe(p.empresa, p.inicio, p.fim); });
}

} // namespace

std::vector<OpcaoSped> empresasSped(const Conexao& conexao) {
    // Sorted by RAZAO although the text returned is FANTASIA, so the list may not look
    // alphabetical. CODIGO settles ties.
    Consulta c(conexao, QStringLiteral("SELECT CODIGO, FANTASIA FROM EMPRESA ORDER BY RAZAO, CODIGO"));
    c.executar();
    std::vector<OpcaoSped> r;
    while (c.proximo())
        r.push_back({inteiroSped(c, "CODIGO"), c.texto(QStringLiteral("FANTASIA"))});
    return r;
}

std::vector<OpcaoSped> contadoresSped(const Conexao& conexao) {
    Consulta c(conexao, QStringLiteral("SELECT CODIGO, NOME FROM CONTADOR ORDER BY NOME, CODIGO"));
    c.executar();
    std::vector<OpcaoSped> r;
    while (c.proximo())
        r.push_back({inteiroSped(c, "CODIGO"), c.texto(QStringLiteral("NOME"))});
    return r;
}

// Returns the number as stored, punctuation included, or an empty text for an unknown company.
// nomeArquivoSped removes the punctuation and refuses a text without digits.
QString cnpjEmpresaSped(const Conexao& conexao, int empresa) {
    Consulta c(conexao, QStringLiteral("SELECT CNPJ FROM EMPRESA WHERE CODIGO = :E"));
    c.bind(QStringLiteral(":E"), empresa).executar();
    return c.proximo() ? c.texto(QStringLiteral("CNPJ")) : QString();
}

QString nomeArquivoSped(const QString& cnpj, const QString& tipo, const QDate& inicio) {
    QString digitos;
    // Compares with '0' to '9' because QChar's own digit test also accepts digits of other
    // scripts, which do not belong in the name.
    for (const QChar c : cnpj)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digitos += c;
    if (digitos.isEmpty())
        throw Erro(QStringLiteral("O CNPJ da empresa não tem dígitos: corrija o cadastro da empresa."));
    // The month has no leading zero and the year has four digits: March 2024 ends in "_32024.txt"
    // and November 2024 in "_112024.txt".
    return QStringLiteral("%1_%2_%3%4.txt")
        .arg(digitos, tipo)
        .arg(inicio.month())
        .arg(inicio.year(), 4, 10, QLatin1Char('0'));
}

efd::TOrtaVersaoLeiauteSPEDFiscal versaoSpedFiscal(const QDate& inicio) {
    // The last day each version covers; from 2020 on, one version per year.
    static const std::pair<QDate, efd::TOrtaVersaoLeiauteSPEDFiscal> limites[] = {
        {QDate(2008, 12, 31), efd::vlVersao100}, {QDate(2009, 12, 31), efd::vlVersao101},
        {QDate(2010, 12, 31), efd::vlVersao102}, {QDate(2011, 12, 31), efd::vlVersao103},
        {QDate(2012, 6, 30), efd::vlVersao104},  {QDate(2012, 12, 31), efd::vlVersao105},
        {QDate(2013, 12, 31), efd::vlVersao106}, {QDate(2014, 12, 31), efd::vlVersao107},
        {QDate(2015, 12, 31), efd::vlVersao108}, {QDate(2016, 12, 31), efd::vlVersao109},
        {QDate(2017, 12, 31), efd::vlVersao110}, {QDate(2018, 12, 31), efd::vlVersao111},
        {QDate(2019, 12, 31), efd::vlVersao112}, {QDate(2020, 12, 31), efd::vlVersao113},
        {QDate(2021, 12, 31), efd::vlVersao114}, {QDate(2022, 12, 31), efd::vlVersao115},
        {QDate(2023, 12, 31), efd::vlVersao116}, {QDate(2024, 12, 31), efd::vlVersao117},
        {QDate(2025, 12, 31), efd::vlVersao118}};
    // The first limit not before the start date wins, so the table must stay in ascending order. A
    // period starting on 30 June 2012 gets vlVersao104 and one starting the next day vlVersao105.
    // Dates after the last limit fall through to vlVersao119, so a new version needs a limit for
    // the one before it.
    for (const auto& [limite, versao] : limites)
        if (inicio <= limite)
            return versao;
    return efd::vlVersao119;
}

// Tested from the newest date back, so the first match is the latest version in force: January
// 2019 gets vlVersao202, because vlVersao310 starts in July of that year. Anything before July
// 2012 gets vlVersao200.
epc::TOrtaVersaoLeiauteSPEDContribuicoes versaoSpedContribuicoes(const QDate& inicio) {
    if (inicio >= QDate(2020, 7, 1))
        return epc::vlVersao320;
    if (inicio >= QDate(2019, 7, 1))
        return epc::vlVersao310;
    if (inicio >= QDate(2018, 7, 1))
        return epc::vlVersao202;
    if (inicio >= QDate(2012, 7, 1))
        return epc::vlVersao201;
    return epc::vlVersao200;
}

// Both dates must be equal to those of the row, as in registraGeracao: a generation of half the
// month does not count for the whole month. A generation of the Contribuições file does not count
// either.
bool spedFiscalGerado(const Conexao& conexao, int empresa, const QDate& inicio, const QDate& fim) {
    Consulta c(conexao,
               QStringLiteral("SELECT FIRST 1 CODIGO FROM SPED WHERE FK_EMPRESA = :E AND DATA_INI = :I "
                              "AND DATA_FIM = :F AND ARQUIVO = 'F'"));
    c.bind(QStringLiteral(":E"), empresa).bind(QStringLiteral(":I"), inicio).bind(QStringLiteral(":F"), fim);
    c.executar();
    return c.proximo();
}

int documentosHomologacao(const Conexao& conexao, int empresa, const QDate& inicio, const QDate& fim) {
    // Two counts in one row, taken from the one-row table RDB$DATABASE. Each subquery has its own
    // numbered parameters, which the loop below binds by the same suffix.
    Consulta c(
        conexao,
        QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM NFCE_MASTER M WHERE M.FKEMPRESA = :E1 AND "
            "M.DATA_EMISSAO BETWEEN :I1 AND :F1 AND M.SITUACAO IN ('T', 'C') AND " ORTAGA_SQL_EM_HOMOLOGACAO(
                "M.") "), (SELECT COUNT(*) FROM NFE_MASTER M WHERE M.FKEMPRESA = :E2 AND "
                      "M.DATA_EMISSAO BETWEEN :I2 AND :F2 AND M.SITUACAO IN ('2', '3', '5', "
                      "'6') AND " ORTAGA_SQL_EM_HOMOLOGACAO("M.") ") FROM RDB$DATABASE"));
    for (int n : {1, 2})
        c.bind(QStringLiteral(":E%1").arg(n), empresa)
            .bind(QStringLiteral(":I%1").arg(n), inicio)
            .bind(QStringLiteral(":F%1").arg(n), fim);
    c.executar();
    return c.proximo() ? int(c.valor(0).toLongLong() + c.valor(1).toLongLong()) : 0;
}

QString avisoHomologacao(int documentos) {
    // With nothing left out the notice is empty, which the caller can test.
    if (documentos <= 0)
        return {};
    return QStringLiteral("%1 documento(s) emitido(s) em homologação no período ficaram de fora do arquivo: "
                          "não têm valor fiscal.")
        .arg(documentos);
}

// ---------------------------------------------------------------- EFD Contribuições

namespace {

// Builds the text-to-value table from the writer's own conversion, so that the two cannot
// disagree. It goes through the integers from `primeiro` to `ultimo`, so the enumeration must have
// no holes between them. If two values gave the same text, the later one would stay.
template <typename E> QHash<QString, E> porCodigo(E primeiro, E ultimo, QString (*paraTexto)(E)) {
    QHash<QString, E> r;
    for (int v = primeiro; v <= ultimo; ++v)
        r.insert(paraTexto(static_cast<E>(v)), static_cast<E>(v));
    return r;
}

// The result has a value even for zero, so a zero amount reaches the record as a number and not as
// an unset field.
std::optional<NumeroExato> opt(Currency v) {
    return v.exato();
}

// Block 0 of the EFD Contribuições: the company, its accountant and profile and, with movement, the parties,
// units and items the documents name.
void bloco0Contribuicoes(epc::TOrtaSPEDPisCofins& w, const ParametrosSped& p, const Empresa& e,
                         const Contador& ct, const QHash<QString, QString>& perfil, const Geracao& g) {
    using namespace epc;
    TBloco_0* b0 = w.Bloco_0();
    TRegistro0000* r0 = b0->Registro0000New();
    r0->COD_VER = versaoSpedContribuicoes(p.inicio);
    r0->TIPO_ESCRIT = p.substituto ? tpEscrRetificadora : tpEscrOriginal;
    // Only a substitute file refers to an earlier receipt; verifica has already made sure that it
    // is not blank.
    if (p.substituto)
        r0->NUM_REC_ANTERIOR = limpa(p.recibo);
    r0->DT_INI = p.inicio;
    r0->DT_FIN = p.fim;
    r0->NOME = e.razao;
    r0->CNPJ = e.cnpj;
    r0->UF = e.uf;
    r0->COD_MUN = e.cidade;
    r0->IND_NAT_PJ = indNatPJSocEmpresariaGeral;
    // No special situation (opening, split, merger, closing) unless one is declared; the window offers none.
    r0->IND_SIT_ESP = indNenhum;
    static const QHash<QString, TOrtaIndAtiv> ativ = {{QStringLiteral("O"), indAtivoOutros},
                                                      {QStringLiteral("I"), indAtivIndustrial},
                                                      {QStringLiteral("C"), indAtivComercio},
                                                      {QStringLiteral("P"), indAtivPrestadorServico}};
    // A profile without a known activity is written here as industrial. The ICMS/IPI file does the
    // opposite and writes others, so the same empty setting shows differently in the two files.
    r0->IND_ATIV = ativ.value(perfil.value(QStringLiteral("IND_ATIV")), indAtivIndustrial);
    // With or without movement, 0100, 0110 and 0140 are required.
    b0->Registro0001New()->SetIND_MOV(imComDados);
    TRegistro0100* r100 = b0->Registro0100New();
    r100->NOME = ct.nome;
    r100->CPF = ct.cpf;
    r100->CNPJ = ct.cnpj;
    r100->CRC = ct.crc;
    r100->CEP = ct.cep;
    r100->ENDERECO = ct.endereco;
    r100->NUM = ct.numero;
    r100->COMPL = ct.complemento;
    r100->BAIRRO = ct.bairro;
    r100->FONE = ct.fone;
    r100->FAX = ct.fax;
    r100->EMAIL = ct.email;
    r100->COD_MUN = ct.codMun;
    TRegistro0110* r110 = b0->Registro0110New();
    static const QHash<QString, TOrtaCodIncTrib> inc = {{QStringLiteral("1"), codEscrOpIncNaoCumulativo},
                                                        {QStringLiteral("2"), codEscrOpIncCumulativo},
                                                        {QStringLiteral("3"), codEscrOpIncAmbos}};
    // Missing or unknown settings fall back to a fixed choice: non-cumulative here, direct
    // appropriation, basic rate and cash regime in the fields that follow.
    r110->COD_INC_TRIB = inc.value(perfil.value(QStringLiteral("COD_INC_TRIB")), codEscrOpIncNaoCumulativo);
    r110->IND_APRO_CRED = perfil.value(QStringLiteral("IND_APRO_CRED")) == QLatin1String("2")
                              ? indMetodoDeRateioProporcional
                              : indMetodoApropriacaoDireta;
    r110->COD_TIPO_CONT = perfil.value(QStringLiteral("COD_TIPO_CONT")) == QLatin1String("2")
                              ? codIndTipoAliqEspecificas
                              : codIndTipoConExclAliqBasica;
    static const QHash<QString, TOrtaIndRegCum> cum = {
        {QStringLiteral("1"), codRegimeCaixa},
        {QStringLiteral("2"), codRegimeCompetEscritConsolidada},
        {QStringLiteral("9"), codRegimeCompetEscritDetalhada}};
    r110->IND_REG_CUM = cum.value(perfil.value(QStringLiteral("IND_REG_CUM")), codRegimeCaixa);
    TRegistro0140* r140 = b0->Registro0140New();
    r140->COD_EST = QString::number(e.codigo);
    r140->NOME = e.razao;
    r140->CNPJ = e.cnpj;
    r140->UF = e.uf;
    r140->IE = e.ie;
    r140->COD_MUN = e.cidade;
    r140->IM = e.im;
    // Without movement no document names a party, unit or item, so these records are left out
    // along with the account.
    if (!p.semMovimento) {
        for (const Participante& pa : g.participantes) {
            TRegistro0150* r = b0->Registro0150New();
            r->COD_PART = pa.codPart;
            r->NOME = pa.nome;
            // The same country code for each party: the staging holds none.
            r->COD_PAIS = QStringLiteral("1058");
            r->CNPJ = pa.cnpj;
            r->CPF = pa.cpf;
            r->IE = pa.ie;
            r->COD_MUN = pa.codMun;
            r->ENDERECO = pa.endereco;
            r->NUM = pa.numero;
            r->COMPL = pa.complemento;
            r->BAIRRO = pa.bairro;
        }
        for (const auto& [unid, descr] : g.unidades) {
            TRegistro0190* r = b0->Registro0190New();
            r->UNID = unid;
            r->DESCR = descr;
        }
        for (const ProdutoSped& pr : g.produtos) {
            TRegistro0200* r = b0->Registro0200New();
            r->COD_ITEM = pr.codItem;
            r->DESCR_ITEM = pr.descricao;
            r->COD_BARRA = pr.codBarra;
            r->UNID_INV = g.unidade(pr.unidade);
            r->TIPO_ITEM = static_cast<TOrtaTipoItem>(tipoItem(pr.tipo));
            r->COD_NCM = pr.ncm;
        }
        // One account stands for the whole movement. Its code "01" is the one written in COD_CTA
        // of each C170, so the two texts must stay equal.
        TRegistro0500* conta = b0->Registro0500New();
        conta->DT_ALT = p.inicio;
        conta->COD_NAT_CC = ncgAtivo;
        conta->IND_CTA = indCTASintetica;
        conta->NIVEL = QStringLiteral("0");
        conta->COD_CTA = QStringLiteral("01");
        conta->NOME_CTA = e.razao;
        conta->COD_CTA_REF = QStringLiteral("0");
        conta->CNPJ_EST = e.cnpj;
    }
}

void blocosContribuicoes(epc::TOrtaSPEDPisCofins& w, const ParametrosSped& p, const Empresa& e,
                         const Contador& ct, const QHash<QString, QString>& perfil, const Geracao& g,
                         LeitorDocumentos& documentos) {
    using namespace epc;
    bloco0Contribuicoes(w, p, e, ct, perfil, g);
    TBloco_C* bc = w.Bloco_C();
    // The block is still opened, to state that it has no data, and the documents are not read.
    if (p.semMovimento) {
        bc->RegistroC001New()->SetIND_MOV(imSemDados);
        return;
    }
    // Opened before the loop, because the loop may already send a portion of the block to the
    // file.
    bc->RegistroC001New()->SetIND_MOV(imComDados);
    TRegistroC010* c010 = bc->RegistroC010New();
    c010->CNPJ = e.cnpj;
    c010->IND_ESCRI = IndEscriIndividualizado;
    // Static, so the four tables are built on the first run and reused afterwards.
    static const auto cstIcms = porCodigo(sticmsTributadaIntegralmente, csticms890, &CstIcmsToStr);
    static const auto cstPis = porCodigo(stpisValorAliquotaNormal, stpisOutrasOperacoes, &CstPisToStr);
    static const auto cstCofins =
        porCodigo(stcofinsValorAliquotaNormal, stcofinsOutrasOperacoes, &CstCofinsToStr);
    static const auto cstIpi = porCodigo(stipiEntradaRecuperacaoCredito, stipiOutrasSaidas, &CstIpiToStr);
    DocSped d;
    for (int lidos = 1; documentos.proximo(d); ++lidos) {
        // Done before the document just read is added, so a portion holds whole documents with
        // their children. `lidos` counts documents read, skipped ones included: the first portion
        // goes out when the 500th is read and holds at most 499.
        if (lidos % DocumentosPorParte == 0)
            w.WriteBloco_C(false);
        // Only NF-e and NFC-e have a C100 here. The count still advances, because the step belongs
        // to the `for`.
        if (d.codMod != QLatin1String("55") && d.codMod != QLatin1String("65"))
            continue;
        TRegistroC100* c = bc->RegistroC100New();
        c->IND_OPER = d.indOper == QLatin1String("1") ? tpSaidaPrestacao : tpEntradaAquisicao;
        c->IND_EMIT = d.indEmit == QLatin1String("1") ? edTerceiros : edEmissaoPropria;
        bool ok = false;
        const int sit = d.codSit.toInt(&ok);
        // "00" to "08" are used as the position in the enumeration, so "02" becomes value 2. A
        // text of another length, not a number or beyond 8 is taken as regular.
        c->COD_SIT =
            ok && d.codSit.size() == 2 && sit >= 0 && sit <= 8 ? static_cast<TOrtaCodSit>(sit) : sdfRegular;
        // The record stays in the block with its identification, and its items are skipped.
        if (!preencherC100(c, d))
            continue;
        // Payment and freight are fixed in this file; the staged freight code is used only in the
        // ICMS/IPI file.
        c->IND_PGTO = tpSemPagamento;
        c->IND_FRT = tfSemCobrancaFrete;
        int n = 0;
        for (const ItemSped& i : d.itens) {
            TRegistroC170* r = bc->RegistroC170New();
            preencherC170(r, ++n, i, g.unidade(i.unidade));
            r->IND_MOV = mfNao;
            r->CST_ICMS = cstIcms.value(i.cstIcms, sticmsNenhum);
            r->IND_APUR = iaVazio;
            // An item without an IPI code keeps the field empty. A code that is present but
            // unknown becomes the first entry code instead.
            r->CST_IPI =
                i.cstIpi.isEmpty() ? stipiVazio : cstIpi.value(i.cstIpi, stipiEntradaRecuperacaoCredito);
            r->CST_PIS = cstPis.value(i.cstPis, stpisValorAliquotaNormal);
            // The rate decides whether the tax is declared: a base of 200.00 at rate 0 goes out as
            // base 0, rate 0 and value 0, while at 1.65 the three staged values are kept. COFINS
            // has its own test below, so one tax may be zeroed and the other not.
            const bool pis = i.aliqPis > Currency();
            r->VL_BC_PIS = opt(pis ? i.vlBcPis : Currency());
            r->ALIQ_PIS_PERC = opt(pis ? i.aliqPis : Currency());
            r->VL_PIS = opt(pis ? i.vlPis : Currency());
            r->CST_COFINS = cstCofins.value(i.cstCofins, stcofinsValorAliquotaNormal);
            const bool cofins = i.aliqCofins > Currency();
            r->VL_BC_COFINS = opt(cofins ? i.vlBcCofins : Currency());
            r->ALIQ_COFINS_PERC = opt(cofins ? i.aliqCofins : Currency());
            r->VL_COFINS = opt(cofins ? i.vlCofins : Currency());
            r->COD_CTA = QStringLiteral("01");
        }
    }
}

} // namespace

QString gerarSpedContribuicoes(Conexao& conexao, const ParametrosSped& p, const QString& pasta,
                               const ProgressoSped& progresso) {
    // One step of preparation, seven imports, and two for reading and writing.
    const int passos = 10;
    return executa(
        conexao, p, pasta, QStringLiteral("C"), progresso,
        [&](TDadosSped& d, int& passo, int total) {
            // "P" also stages the products of NF-e and NFC-e, because in this file exits too have
            // C170 items, and each needs its 0200 record.
            importaDocumentos(d, p, QStringLiteral("P"), passo, total, progresso);
        },
        [&](const Geracao& g, LeitorDocumentos& documentos, const QString& dir, const QString& nome) {
            // Read before the writer is set up, so a missing company or accountant stops the run
            // before any writing.
            const Empresa e = empresa(conexao, p.empresa);
            const Contador ct = contador(conexao, p.contador);
            epc::TOrtaSPEDPisCofins w;
            w.SetDelimitador(QStringLiteral("|"));
            w.SetReplaceDelimitador(false);
            w.SetTrimString(true);
            w.SetCurMascara(QStringLiteral("#0.00"));
            w.SetPath(dir);
            w.SetArquivo(nome);
            w.SetDT_INI(p.inicio);
            w.SetDT_FIN(p.fim);
            // Folder, name and period are set before this point, since block C starts sending
            // portions to the file while the blocks are still being filled.
            w.IniciaGeracao();
            blocosContribuicoes(w, p, e, ct, perfil(conexao, p.empresa), g, documentos);
            w.SaveFileTXT();
        },
        passos);
}

// ---------------------------------------------------------------- EFD ICMS/IPI

namespace {

// Codes 5 to 8 and any other number not listed become tfNenhum, so an odd staged value does not
// pass for one of the known kinds of freight.
efd::TOrtaIndFrt freteFiscal(int codigo) {
    using namespace efd;
    switch (codigo) {
    case 0:
        return tfPorContaEmitente;
    case 1:
        return tfPorContaDestinatario;
    case 2:
        return tfPorContaTerceiros;
    case 3:
        return tfProprioPorContaRemetente;
    case 4:
        return tfProprioPorContaDestinatario;
    case 9:
        return tfSemCobrancaFrete;
    default:
        return tfNenhum;
    }
}

// Block 0 of the EFD ICMS/IPI: the company, its accountant and profile, the parties, units and items.
void bloco0Fiscal(efd::TOrtaSPEDFiscal& w, const ParametrosSped& p, const Empresa& e, const Contador& ct,
                  const QHash<QString, QString>& perfil, const Geracao& g) {
    using namespace efd;
    const QString ativ = perfil.value(QStringLiteral("IND_ATIV"));
    TBloco_0* b0 = w.Bloco_0();
    TRegistro0000* r0 = b0->Registro0000New();
    // The first day of the period chooses the layout, not the date of generation: redoing an old
    // month uses the version of that month.
    r0->COD_VER = versaoSpedFiscal(p.inicio);
    r0->COD_FIN = p.substituto ? raSubstituto : raOriginal;
    r0->NOME = e.razao;
    r0->CNPJ = e.cnpj;
    r0->UF = e.uf;
    r0->IE = e.ie;
    r0->COD_MUN = e.cidade;
    r0->IM = e.im;
    static const QHash<QString, TOrtaIndPerfil> perfis = {
        {QStringLiteral("A"), pfPerfilA}, {QStringLiteral("B"), pfPerfilB}, {QStringLiteral("C"), pfPerfilC}};
    // A missing or unknown profile is written as A.
    r0->IND_PERFIL = perfis.value(perfil.value(QStringLiteral("IND_PERFIL")), pfPerfilA);
    // Only "I" is industrial. The same letter makes blocosFiscal add the IPI assessment, so the
    // two tests should agree.
    r0->IND_ATIV = ativ == QLatin1String("I") ? atIndustrial : atOutros;
    b0->Registro0001New()->SetIND_MOV(imComDados);
    TRegistro0005* r5 = b0->Registro0005New();
    r5->FANTASIA = e.fantasia;
    r5->CEP = e.cep;
    r5->ENDERECO = e.endereco;
    r5->NUM = e.numero;
    r5->COMPL = e.complemento;
    r5->BAIRRO = e.bairro;
    r5->FONE = e.fone;
    r5->FAX = e.fax;
    r5->EMAIL = e.email;
    TRegistro0100* r100 = b0->Registro0100New();
    r100->NOME = ct.nome;
    r100->CPF = ct.cpf;
    r100->CNPJ = ct.cnpj;
    r100->CRC = ct.crc;
    r100->CEP = ct.cep;
    r100->ENDERECO = ct.endereco;
    r100->NUM = ct.numero;
    r100->COMPL = ct.complemento;
    r100->BAIRRO = ct.bairro;
    r100->FONE = ct.fone;
    r100->FAX = ct.fax;
    r100->EMAIL = ct.email;
    r100->COD_MUN = ct.codMun;
    // There is no test for movement here: without it nothing was staged and the three loops have
    // nothing to write.
    for (const Participante& pa : g.participantes) {
        TRegistro0150* r = b0->Registro0150New();
        r->COD_PART = pa.codPart;
        // Accents are removed from party names, and from product descriptions below, in this file
        // only; the Contribuições file keeps them.
        r->NOME = fiscal::OrtaUtil::TiraAcentos(pa.nome);
        r->COD_PAIS = QStringLiteral("1058");
        r->CNPJ = pa.cnpj;
        r->CPF = pa.cpf;
        r->IE = pa.ie;
        r->COD_MUN = pa.codMun;
        r->ENDERECO = pa.endereco;
        r->NUM = pa.numero;
        r->COMPL = pa.complemento;
        r->BAIRRO = pa.bairro;
    }
    for (const auto& [unid, descr] : g.unidades) {
        TRegistro0190* r = b0->Registro0190New();
        r->UNID = unid;
        r->DESCR = descr;
    }
    for (const ProdutoSped& pr : g.produtos) {
        TRegistro0200* r = b0->Registro0200New();
        r->COD_ITEM = pr.codItem;
        r->DESCR_ITEM = fiscal::OrtaUtil::TiraAcentos(pr.descricao);
        r->COD_BARRA = pr.codBarra;
        r->UNID_INV = g.unidade(pr.unidade);
        r->TIPO_ITEM = static_cast<TOrtaTipoItem>(tipoItem(pr.tipo));
        r->COD_NCM = pr.ncm;
    }
}

// ICMS of the documents of block C: of exits (debits) and of entries (credits).
struct ApuracaoIcms {
    // Returned and unpacked by position, debits first; swapping the two fields would turn tax due
    // into credit.
    Currency debitos, creditos;
};

// Block C of the EFD ICMS/IPI, written a portion of documents at a time.
ApuracaoIcms blocoCFiscal(efd::TOrtaSPEDFiscal& w, const ParametrosSped& p, const Geracao& g,
                          LeitorDocumentos& documentos) {
    using namespace efd;
    TBloco_C* bc = w.Bloco_C();
    // The IPI codes accepted on an entry item. Any other code, an empty one included, is replaced
    // by "49" where the item is written.
    static const QSet<QString> ipiEntrada = {QStringLiteral("01"), QStringLiteral("02"),
                                             QStringLiteral("03"), QStringLiteral("04"),
                                             QStringLiteral("05"), QStringLiteral("49")};
    // The assessment follows the documents: ICMS of exits is debit, of entries credit.
    Currency debitos, creditos;
    // Turns true with the first document that is really written. The opener depends on it, because
    // documents read may still be skipped and leave the block empty.
    bool comDocumentos = false;
    DocSped d;
    // `semMovimento` is tested first, so in that case not even one document is read.
    for (int lidos = 1; !p.semMovimento && documentos.proximo(d); ++lidos) {
        // The opener says there are documents before the first portion goes out.
        if (comDocumentos && lidos % DocumentosPorParte == 0)
            w.WriteBloco_C(false);
        if (d.codMod != QLatin1String("55") && d.codMod != QLatin1String("65"))
            continue;
        // The Guia Prático dropped the codes of denied (04) and voided (05) NF-e from January 2023: from
        // then on those documents are not written.
        const bool negadaOuInutilizada = d.codSit == QLatin1String("04") || d.codSit == QLatin1String("05");
        // The start of the period decides, not the document's date: December 2022 still writes
        // them and January 2023 does not. They are skipped before `comDocumentos` is set, so a
        // month with nothing else is declared as having no data.
        if (negadaOuInutilizada && p.inicio >= QDate(2023, 1, 1))
            continue;
        TRegistroC100* c = bc->RegistroC100New();
        if (!comDocumentos)
            bc->RegistroC001New()->SetIND_MOV(imComDados);
        comDocumentos = true;
        // Also chooses between credit and debit further down, and whether the items are written.
        const bool entrada = d.indOper != QLatin1String("1");
        c->IND_OPER = entrada ? tpEntradaAquisicao : tpSaidaPrestacao;
        c->IND_EMIT = d.indEmit == QLatin1String("1") ? edTerceiros : edEmissaoPropria;
        bool ok = false;
        const int sit = d.codSit.toInt(&ok);
        c->COD_SIT =
            ok && d.codSit.size() == 2 && sit >= 0 && sit <= 8 ? static_cast<TOrtaCodSit>(sit) : sdRegular;
        // Kept in a variable because the key still has to be cleared for voided numbers, which are
        // among the documents only identified. The clearing comes after this call, since the call
        // fills the key.
        const bool completo = preencherC100(c, d);
        // A voided number never became a document: its identification has no key.
        if (c->COD_SIT == sdDoctoNumInutilizada)
            c->CHV_NFE.clear();
        if (!completo)
            continue;
        c->IND_PGTO = tpOutros;
        c->IND_FRT = freteFiscal(d.indFrt);
        // Items are written for entries only. Exits are represented by their analytic totals.
        if (entrada) {
            int n = 0;
            for (const ItemSped& i : d.itens) {
                TRegistroC170* r = bc->RegistroC170New();
                preencherC170(r, ++n, i, g.unidade(i.unidade));
                r->IND_MOV = mfNao;
                r->CST_ICMS = i.cstIcms;
                r->IND_APUR = iaNenhum;
                // An entry cannot carry an exit code: "99" goes out as "49", while "03" is kept.
                r->CST_IPI = ipiEntrada.contains(i.cstIpi) ? i.cstIpi : QStringLiteral("49");
                r->CST_PIS = i.cstPis;
                // As in the other file, base, rate and value are written only when the rate is
                // above zero, so a staged base with rate 0 is written as 0.
                const bool pis = i.aliqPis > Currency();
                r->VL_BC_PIS = pis ? i.vlBcPis : Currency();
                r->ALIQ_PIS_PERC = pis ? i.aliqPis : Currency();
                r->VL_PIS = pis ? i.vlPis : Currency();
                r->CST_COFINS = i.cstCofins;
                const bool cofins = i.aliqCofins > Currency();
                r->VL_BC_COFINS = cofins ? i.vlBcCofins : Currency();
                r->ALIQ_COFINS_PERC = cofins ? i.aliqCofins : Currency();
                r->VL_COFINS = cofins ? i.vlCofins : Currency();
            }
        }
        // Written for both directions, and the source of the assessment: two exit lines with ICMS
        // of 180.00 and 70.00 add 250.00 to the debits. Documents only identified never get here,
        // so they do not change the totals.
        for (const Analitico& a : d.analiticos) {
            TRegistroC190* r = bc->RegistroC190New();
            r->CST_ICMS = a.cst;
            r->CFOP = a.cfop;
            r->ALIQ_ICMS = a.aliq;
            r->VL_OPR = a.vlOpr;
            r->VL_BC_ICMS = a.vlBcIcms;
            r->VL_ICMS = a.vlIcms;
            r->VL_BC_ICMS_ST = a.vlBcIcmsSt;
            r->VL_ICMS_ST = a.vlIcmsSt;
            r->VL_RED_BC = a.vlRedBc;
            r->VL_IPI = a.vlIpi;
            (entrada ? creditos : debitos) += a.vlIcms;
        }
    }

    // Nothing was written, so the block is opened only now, as empty. The opener is created here
    // or with the first document, never in both places.
    if (!comDocumentos)
        bc->RegistroC001New()->SetIND_MOV(imSemDados);
    return {debitos, creditos};
}

void blocosFiscal(efd::TOrtaSPEDFiscal& w, const ParametrosSped& p, const Empresa& e, const Contador& ct,
                  const QHash<QString, QString>& perfil, const Geracao& g, LeitorDocumentos& documentos) {
    using namespace efd;
    const QString ativ = perfil.value(QStringLiteral("IND_ATIV"));
    bloco0Fiscal(w, p, e, ct, perfil, g);
    // The assessment in block E needs the totals of the whole month, which are known only once
    // every document has been read.
    const auto [debitos, creditos] = blocoCFiscal(w, p, g, documentos);

    TBloco_E* be = w.Bloco_E();
    be->RegistroE001New()->SetIND_MOV(imComDados);
    TRegistroE100* e100 = be->RegistroE100New();
    e100->DT_INI = p.inicio;
    e100->DT_FIN = p.fim;
    TRegistroE110* e110 = be->RegistroE110New();
    e110->VL_TOT_DEBITOS = debitos;
    e110->VL_TOT_CREDITOS = creditos;
    // Debits of 500.00 and credits of 320.00 leave 180.00 to pay and nothing to carry. Debits of
    // 300.00 and credits of 450.00 give -150.00: nothing to pay, and 150.00 written as a positive
    // credit to carry forward.
    const Currency saldo = debitos - creditos;
    e110->VL_SLD_APURADO = saldo > Currency() ? saldo : Currency();
    // No deductions are filled in, so the amount to pay is the whole balance.
    e110->VL_ICMS_RECOLHER = e110->VL_SLD_APURADO;
    e110->VL_SLD_CREDOR_TRANSPORTAR = saldo < Currency() ? -saldo : Currency();
    // The IPI assessment is added only for an industrial profile, for the same period as the ICMS
    // one.
    if (ativ == QLatin1String("I")) {
        TRegistroE500* e500 = be->RegistroE500New();
        e500->IND_APUR = iaMensal;
        e500->DT_INI = p.inicio;
        e500->DT_FIN = p.fim;
        be->RegistroE520New();
    }

    // Needs both the request and a staged header. Without movement the import does not run, so the
    // block is not filled even when the inventory was requested.
    if (p.inventario && g.inventario.existe) {
        TBloco_H* bh = w.Bloco_H();
        bh->RegistroH001New()->SetIND_MOV(imComDados);
        TRegistroH005* h5 = bh->RegistroH005New();
        h5->DT_INV = g.inventario.data;
        h5->VL_INV = g.inventario.valor;
        for (const ItemInventario& i : g.inventario.itens) {
            TRegistroH010* h = bh->RegistroH010New();
            h->COD_ITEM = i.produto;
            h->UNID = g.unidade(i.unidade);
            // Quantity and unit value are passed as exact numbers, while the line's value stays as
            // money and is copied from the staging, not multiplied again here.
            h->QTD = i.qtd.exato();
            h->VL_UNIT = i.vlUnit.exato();
            h->VL_ITEM = i.vlItem;
            h->IND_PROP = piInformante;
        }
    }

    TBloco_1* b1 = w.Bloco_1();
    b1->Registro1001New()->SetIND_MOV(imComDados);
    TRegistro1010* r1010 = b1->Registro1010New();
    // Only "S" counts as yes. An empty column or a company without a profile gives "N", so the
    // field is never blank.
    const auto sn = [&](const char* coluna) {
        const QString v = perfil.value(QLatin1String(coluna));
        return v == QLatin1String("S") ? v : QStringLiteral("N");
    };
    r1010->IND_EXP = sn("IND_EXP");
    r1010->IND_CCRF = sn("IND_CCRF");
    r1010->IND_COMB = sn("IND_COMB");
    r1010->IND_USINA = sn("IND_USINA");
    r1010->IND_VA = sn("IND_VA");
    r1010->IND_EE = sn("IND_EE");
    r1010->IND_CART = sn("IND_CART");
    r1010->IND_FORM = sn("IND_FORM");
    r1010->IND_AER = sn("IND_AER");
    // These four are not read from the profile.
    r1010->IND_GIAF1 = r1010->IND_GIAF3 = r1010->IND_GIAF4 = r1010->IND_REST_RESSARC_COMPL_ICMS =
        QStringLiteral("N");
}

} // namespace

QString gerarSpedFiscal(Conexao& conexao, const ParametrosSped& p, const QString& pasta,
                        const ProgressoSped& progresso) {
    // Two more than the other file: the analytic totals and the inventory.
    const int passos = 12;
    return executa(
        conexao, p, pasta, QStringLiteral("F"), progresso,
        [&](TDadosSped& d, int& passo, int total) {
            importaDocumentos(d, p, QStringLiteral("F"), passo, total, progresso);
            if (progresso)
                progresso(++passo, total, QStringLiteral("Totais analíticos"));
            // Totals the staged documents, so it has to follow all the document imports; what it
            // stages becomes the C190 records and the ICMS assessment.
            d.REGC190(p.empresa);
            // Reported even when no inventory was requested, so the steps add up to `passos`.
            if (progresso)
                progresso(++passo, total, QStringLiteral("Inventário"));
            if (p.inventario)
                d.ImportaInventario(p.empresa, p.inicio, p.fim);
        },
        [&](const Geracao& g, LeitorDocumentos& documentos, const QString& dir, const QString& nome) {
            const Empresa e = empresa(conexao, p.empresa);
            const Contador ct = contador(conexao, p.contador);
            efd::TOrtaSPEDFiscal w;
            w.SetDelimitador(QStringLiteral("|"));
            w.SetReplaceDelimitador(false);
            w.SetTrimString(true);
            w.SetCurMascara(QStringLiteral("#0.00"));
            w.SetPath(dir);
            w.SetArquivo(nome);
            w.SetDT_INI(p.inicio);
            w.SetDT_FIN(p.fim);
            w.IniciaGeracao();
            // The profile is read here, inside the run, so the file uses the settings in force at
            // the time of writing.
            blocosFiscal(w, p, e, ct, perfil(conexao, p.empresa), g, documentos);
            w.SaveFileTXT();
        },
        passos);
}

} // namespace ortaga::taxfiles
