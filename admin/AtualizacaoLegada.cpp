/*
 * Brings an older Firebird database to the layout of the embedded schema script and repairs its
 * data, one statement at a time. atualizarBancoLegado drives the steps: it compares
 * CONFIG.DATA_ATUALIZACAO with the program's date, drops old objects, completes columns, runs the
 * schema, seeds first rows and corrects values. The steps share one Execucao, whose falhas list
 * gathers the statements that failed. Their order matters, because the schema step makes what is
 * missing after the drops, and the defaults returned by completarColunas are consumed at the end
 * by corrigirValores. The date is recorded when falhas is empty, so a run with failures is
 * repeated.
 */
#include "AtualizacaoLegada.h"

#include "Erro.h"
#include "GravaLog.h"
#include "Schema.h"

#include <QRegularExpression>

#include <map>

namespace ortaga::admin {

namespace {

// Tables, triggers and constraints of older releases that the program does not want any more.
const char* const kTabelasVelhas[] = {"DELIVERY_BEBIDA",
                                      "DELIVERY_CARDAPIO",
                                      "DELIVERY_ENDERECO",
                                      "DELIVERY_ITEMPEDIDO",
                                      "DELIVERY_LISTANEGRA",
                                      "DELIVERY_PEDIDO",
                                      "DELIVERY_PIZZA",
                                      "DELIVERY_SABORES",
                                      "COMANDA_ITENS",
                                      "COMANDA_RATEIO",
                                      "COMANDA_PESSOA",
                                      "COMANDA_MASTER",
                                      "MESA",
                                      "CBR_TITULOS"};
// apagarVelhos looks up each name in RDB$TRIGGERS first, so a trigger the database never had costs
// one query and adds no entry to the failures.
const char* const kGatilhosVelhos[] = {
    "VENDAS_DETALHE_BD0",          "NFE_ATUALIZA_ESTOQUE",      "BAIXA_ESTOQUE_REAL",
    "ADD_ESTOQUE_COMPRA",          "ADD_ESTOQUE_COMPRA_FI",     "COMPOSICAO_ADD_ESTOQUE",
    "COMPOSICAO_BAIXA_ESTOQUE",    "COMPRA_CANCELA_UPDT",       "COMPRA_DEL_BAIXA_ESTOQUE",
    "COMPRA_DEL_BX_EST_FI",        "COMPRA_UPD_BAIXA_ESTOQUE",  "COMPRA_UPD_BX_EST_FI",
    "GRADE_ADD_ESTOQUE",           "GRADE_BAIXA_ESTOQUE",       "NFCE_ADD_ESTOQUE_FISCAL",
    "NFCE_BAIXA_ESTOQUE_FISCAL",   "NFCE_BAIXA_UPD_ESTOQUE_FI", "NFE_ATUALIZA_QTD_PRO",
    "NFE_DELETE_BX_ESTOQUE",       "NFE_DELETE_ESTQOUE_FISCAL", "NFE_ESTOQUE_CANCELA_NF",
    "PRODUTO_FABRICADOS_ADD_COMP", "PRODUTO_FABRICADOS_APAGA",  "PRODUTO_FABRICADOS_APAGA_COMP"};

// Carries the connection and the failures through the whole run. Statements sent through rodar
// turn an Erro into an entry of falhas, while the lookups do not catch it: a failed statement lets
// the work go on, a failed lookup ends the step that asked.
class Execucao {
public:
    explicit Execucao(Conexao& c) : m_conexao(c) {}
    QStringList falhas;

    // Runs one statement by itself; a failure is recorded, and the work goes on.
    bool rodar(const QString& sql, const Parametros& p = {}) {
        try {
            m_conexao.executar(sql, p);
            return true;
        } catch (const Erro& e) {
            // The statement is folded to one line and cut at 120 characters, so that a long INSERT
            // still gives a readable entry; rodarSchema builds its entries in the same form.
            falhas << sql.simplified().left(120) + QStringLiteral(": ") + e.mensagem();
            GravaLog(QStringLiteral("Atualiza Tabelas e Campos: ") + falhas.last());
            return false;
        }
    }
    // The answer is whether a row came back, not what it holds, so callers may select a constant.
    bool existe(const QString& sql, const Parametros& p = {}) {
        Consulta c(m_conexao, sql);
        c.bind(p).executar();
        return c.proximo();
    }
    bool tabela(const QString& t) { return tabelaExiste(m_conexao, t); }
    bool coluna(const QString& t, const QString& c) {
        // The system tables keep names in blank-padded columns, hence the TRIM. Unquoted
        // identifiers are stored in upper case, so both names must be passed in upper case to
        // match. A missing table gives false just as a missing column does.
        return existe(
            QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE TRIM(RDB$RELATION_NAME) = :T AND "
                           "TRIM(RDB$FIELD_NAME) = :C"),
            {{QStringLiteral(":T"), t}, {QStringLiteral(":C"), c}});
    }
    // A table name can't be a bound parameter, so it is joined to the text. FIRST 1 stops at the
    // first row, which keeps the check cheap on a large table. The table must exist, or the query
    // itself fails.
    bool vazia(const QString& t) {
        // Table names come from the fixed lists of this file.
        return !existe(QStringLiteral("SELECT FIRST 1 1 FROM ") + t);
    }
    Conexao& conexao() { return m_conexao; }

private:
    // Held by reference: the connection must outlive this object.
    Conexao& m_conexao;
};

// Splits the inside of "CREATE TABLE t (...)" at the commas outside parentheses and quotes.
QStringList partesDoCreate(const QString& corpo) {
    QStringList partes;
    QString atual;
    // Depth of open parentheses. In "VALOR NUMERIC(15,2), NOME VARCHAR(40)" the comma of (15,2) is
    // met at depth 1 and stays in the text, the next one at depth 0 and splits, which gives two
    // parts.
    int nivel = 0;
    bool aspas = false;
    for (const QChar c : corpo) {
        // A doubled quote inside a literal flips the flag twice and leaves it as it was, so
        // 'D''AGUA, SP' stays whole.
        if (c == QLatin1Char('\''))
            aspas = !aspas;
        if (!aspas) {
            if (c == QLatin1Char('('))
                ++nivel;
            else if (c == QLatin1Char(')'))
                --nivel;
            else if (c == QLatin1Char(',') && nivel == 0) {
                partes << atual.trimmed();
                atual.clear();
                continue;
            }
        }
        atual += c;
    }
    // The last part has no comma after it and is added here; a blank tail adds nothing. An empty
    // part between two commas does get into the list, and colunasDoCreate skips it.
    if (!atual.trimmed().isEmpty())
        partes << atual.trimmed();
    return partes;
}

// What completarColunas has to know of an existing column to decide whether to widen it.
struct ColunaBanco {
    int tipo = 0;        // RDB$FIELD_TYPE (37 VARCHAR, 14 CHAR)
    int comprimento = 0; // characters
};

// Gives the existing columns of one table by name. The type lies in the domain that
// RDB$FIELD_SOURCE points to, hence the join. The length is in characters, not bytes, so it
// compares directly with the n of VARCHAR(n) even in a multi-byte character set; where the
// database has null it is 0.
std::map<QString, ColunaBanco> colunasDoBanco(Conexao& conexao, const QString& tabela) {
    Consulta c(conexao,
               QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME) AS NOME, F.RDB$FIELD_TYPE AS TIPO, "
                              "COALESCE(F.RDB$CHARACTER_LENGTH, 0) AS COMPRIMENTO FROM RDB$RELATION_FIELDS "
                              "RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE "
                              "TRIM(RF.RDB$RELATION_NAME) = :T"));
    c.bind(QStringLiteral(":T"), tabela).executar();
    std::map<QString, ColunaBanco> r;
    while (c.proximo())
        r[c.texto(QStringLiteral("NOME"))] = {int(c.inteiro(QStringLiteral("TIPO"))),
                                              int(c.inteiro(QStringLiteral("COMPRIMENTO")))};
    return r;
}

// Old tables and triggers out; old layouts the current schema replaces out too.
void apagarVelhos(Execucao& x) {
    // The existence test is needed for more than tidiness: dropping an absent table would fail,
    // enter falhas and keep the date from being recorded.
    for (const char* t : kTabelasVelhas)
        if (x.tabela(QLatin1String(t)))
            x.rodar(QStringLiteral("DROP TABLE ") + QLatin1String(t));
    for (const char* g : kGatilhosVelhos)
        if (x.existe(QStringLiteral("SELECT 1 FROM RDB$TRIGGERS WHERE TRIM(RDB$TRIGGER_NAME) = :N"),
                     {{QStringLiteral(":N"), QLatin1String(g)}}))
            x.rodar(QStringLiteral("DROP TRIGGER ") + QLatin1String(g));
    // The constraint is looked up by its name alone; the table is needed for the ALTER TABLE.
    for (const auto& [tabela, restricao] : {std::pair{"PRODUTO_GRADE", "FK_PRODUTO_GRADE_1"},
                                            std::pair{"PRODUTO_COMPOSICAO", "FK_PRODUTO_COMPOSICAO_1"}})
        if (x.existe(
                QStringLiteral("SELECT 1 FROM RDB$RELATION_CONSTRAINTS WHERE TRIM(RDB$CONSTRAINT_NAME) = :N"),
                {{QStringLiteral(":N"), QLatin1String(restricao)}}))
            x.rodar(QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2")
                        .arg(QLatin1String(tabela), QLatin1String(restricao)));
    // MODELO_DLL is dropped only while ENTREGADOR does not exist; a database that has that table
    // keeps the column.
    if (!x.tabela(QStringLiteral("ENTREGADOR")) &&
        x.coluna(QStringLiteral("VENDAS_PARAMETROS"), QStringLiteral("MODELO_DLL")))
        x.rodar(QStringLiteral("ALTER TABLE VENDAS_PARAMETROS DROP MODELO_DLL"));
    if (x.coluna(QStringLiteral("EMPRESA"), QStringLiteral("AUTO_ATUALIZA")))
        x.rodar(QStringLiteral("ALTER TABLE EMPRESA DROP AUTO_ATUALIZA"));
    // Without DOC_SAIDA the table has the older layout and goes whole, rows included, instead of
    // being altered. This has to come before rodarSchema, which passes over objects that exist.
    if (x.tabela(QStringLiteral("PRODUTO_SERIAL")) &&
        !x.coluna(QStringLiteral("PRODUTO_SERIAL"), QStringLiteral("DOC_SAIDA")))
        x.rodar(QStringLiteral("DROP TABLE PRODUTO_SERIAL"));
    // The missing CARACTERES column decides for both tables: ETIQUETAS goes along without a test
    // of its own layout.
    if (x.tabela(QStringLiteral("ETIQUETA_CAMPOS")) &&
        !x.coluna(QStringLiteral("ETIQUETA_CAMPOS"), QStringLiteral("CARACTERES"))) {
        x.rodar(QStringLiteral("DROP TABLE ETIQUETA_CAMPOS"));
        if (x.tabela(QStringLiteral("ETIQUETAS")))
            x.rodar(QStringLiteral("DROP TABLE ETIQUETAS"));
    }
}

// The columns the program's tables have and the database's lack are added; shorter texts are widened.
// Returns the added columns with a default ("TABLE.COLUMN" -> default), filled afterwards.
std::map<QString, QString> completarColunas(Execucao& x, const QList<ComandoScript>& script) {
    // Captures n from a definition such as "NOME VARCHAR(40) NOT NULL", here 40. Other types do
    // not match, so they are never widened.
    static const QRegularExpression varchar(QStringLiteral("^\\w+\\s+VARCHAR\\((\\d+)\\)"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Captures the default as SQL text, quotes included, so that corrigirValores can put it into
    // an UPDATE as it stands: 'N' keeps its quotes, -1.5 comes bare. A default written as a word,
    // such as CURRENT_DATE, does not match and counts as none.
    static const QRegularExpression padrao(QStringLiteral("\\bDEFAULT\\s+('(?:[^']|'')*'|[-\\d.]+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression naoNulo(QStringLiteral("\\s+NOT\\s+NULL\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    std::map<QString, QString> comPadrao;
    for (const ComandoScript& comando : script) {
        QString tabela;
        // Statements other than CREATE TABLE give an empty list. Tables the database lacks are
        // skipped too, since rodarSchema makes them whole later.
        const QList<ColunaSchema> colunas = colunasDoCreate(comando.sql, &tabela);
        if (colunas.isEmpty() || !x.tabela(tabela))
            continue;
        const auto banco = colunasDoBanco(x.conexao(), tabela);
        const bool temLinhas = !x.vazia(tabela);
        for (const ColunaSchema& c : colunas) {
            // Both sides are in upper case: colunasDoCreate raises the name, and the database
            // stores unquoted names that way.
            const auto b = banco.find(c.nome);
            if (b == banco.end()) {
                // A copy, because NOT NULL may be cut from it. With rows in the table, "CODMUN
                // INTEGER NOT NULL" is added as "CODMUN INTEGER", while "ATIVO CHAR(1) DEFAULT 'S'
                // NOT NULL" goes in unchanged. Later runs find the column and do not put the
                // constraint back.
                QString definicao = c.definicao;
                // Rows already there would break a required column without a default.
                if (temLinhas && !padrao.match(definicao).hasMatch())
                    definicao.remove(naoNulo);
                // The default is noted only when the ALTER worked, so that corrigirValores does
                // not update a column that is not there.
                if (x.rodar(QStringLiteral("ALTER TABLE %1 ADD %2").arg(tabela, definicao)))
                    if (const auto m = padrao.match(definicao); m.hasMatch())
                        comPadrao[tabela + QLatin1Char('.') + c.nome] = m.captured(1);
                continue;
            }
            // Lengths only grow: 20 in the database against 40 in the script becomes 40, while 60
            // against 40 is left alone and no text is cut. The type test leaves out columns the
            // database holds as something other than VARCHAR.
            if (const auto m = varchar.match(c.definicao);
                m.hasMatch() && b->second.tipo == 37 && b->second.comprimento < m.captured(1).toInt())
                x.rodar(QStringLiteral("ALTER TABLE %1 ALTER %2 TYPE VARCHAR(%3)")
                            .arg(tabela, c.nome, m.captured(1)));
        }
    }
    return comPadrao;
}

// The program's schema: what is missing is made, the code tables seeded; what exists is passed over.
void rodarSchema(Execucao& x, const QList<ComandoScript>& script) {
    for (const ComandoScript& comando : script) {
        if (comandoVazio(comando.sql))
            continue;
        // The existence check stands inside the try as well, so an Erro from either call becomes
        // one entry in falhas and the loop moves on to the next statement.
        try {
            if (objetoJaExiste(x.conexao(), comando.sql))
                continue;
            executarComandoSchema(x.conexao(), comando.sql);
        } catch (const Erro& e) {
            x.falhas << comando.sql.simplified().left(120) + QStringLiteral(": ") + e.mensagem();
            GravaLog(QStringLiteral("Atualiza Tabelas e Campos: ") + x.falhas.last());
        }
    }
}

// Each insert is guarded by a lookup, so a run repeated after a failure does not double the rows.
// It must follow rodarSchema: the lookups read GRUPO, UNIDADE, MARCA and PLANO directly and would
// fail on a missing table.
void primeirasLinhas(Execucao& x) {
    // The table test comes first, because vazia needs an existing table.
    const bool temEmpresa = x.tabela(QStringLiteral("EMPRESA")) && !x.vazia(QStringLiteral("EMPRESA"));
    if (temEmpresa && x.vazia(QStringLiteral("GRUPO")))
        x.rodar(QStringLiteral(
            "INSERT INTO GRUPO (EMPRESA, CODIGO, DESCRICAO, ATIVO) VALUES (1, 1, 'DIVERSOS', 'S')"));
    if (temEmpresa && x.vazia(QStringLiteral("UNIDADE")))
        x.rodar(QStringLiteral("INSERT INTO UNIDADE (CODIGO, DESCRICAO) VALUES ('UN', 'UNIDADE')"));
    if (x.vazia(QStringLiteral("MARCA")))
        x.rodar(QStringLiteral("INSERT INTO MARCA (CODIGO, DESCRICAO, ATIVO) VALUES (1, 'DIVERSOS', 'S')"));
    // The last account of the list marks the chart as complete: when it is found, the whole list
    // is skipped. Otherwise each code is tried by itself, so a shop with codes 1 to 10 gets 11 to
    // 16.
    if (!x.existe(QStringLiteral("SELECT 1 FROM PLANO WHERE DESCRICAO = 'BOLETO BANCÁRIO'"))) {
        const struct {
            int codigo;
            const char* descricao;
            const char* dc;
        } plano[] = {{1, "FORNECEDORES", "D"},
                     {2, "VENDAS DE MERCADORIA", "C"},
                     {3, "TRANSFERENCIA (C)", "C"},
                     {4, "TRANSFERENCIA (D)", "D"},
                     {5, "ENERGIA", "D"},
                     {6, "FUNCIONÁRIOS", "D"},
                     {7, "IMPOSTOS", "D"},
                     {8, "ÁGUA", "D"},
                     {9, "CONTADOR", "D"},
                     {10, "RECEBIMENTODE CONTAS", "C"},
                     {11, "RETIRADA DE CAIXA", "D"},
                     {12, "DEVOLUÇÃO DE MERCADORIA", "C"},
                     {13, "TAXA DE CARTÃO", "D"},
                     {14, "ABERTURA DE CAIXA", "D"},
                     {15, "COMPRA DE MERCADORIA", "D"},
                     {16, "BOLETO BANCÁRIO", "D"}};
        // Accounts the shop has under those codes stay as they are.
        for (const auto& p : plano)
            if (!x.existe(QStringLiteral("SELECT 1 FROM PLANO WHERE CODIGO = :C"),
                          {{QStringLiteral(":C"), p.codigo}}))
                x.rodar(QStringLiteral(
                            "INSERT INTO PLANO (CODIGO, DESCRICAO, DC, FKEMPRESA) VALUES (:C, :D, :DC, 1)"),
                        {{QStringLiteral(":C"), p.codigo},
                         {QStringLiteral(":D"), QString::fromUtf8(p.descricao)},
                         {QStringLiteral(":DC"), QLatin1String(p.dc)}});
    }
    // The countries come with the schema (datamodule), as in a new database.
    x.rodar(QStringLiteral("UPDATE CONFIG SET ESTILO = 'Sapphire Kamri' WHERE ESTILO IS NULL OR ESTILO IN "
                           "('Iceberg Classico', 'SAPPHIRE KAMRI')"));
    // Both must be absent: a final consumer under another code is enough, and a person who already
    // has code 1 keeps it.
    if (!x.existe(QStringLiteral("SELECT 1 FROM PESSOA WHERE RAZAO = 'CONSUMIDOR FINAL'")) &&
        !x.existe(QStringLiteral("SELECT 1 FROM PESSOA WHERE CODIGO = 1")))
        x.rodar(QStringLiteral("INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, FANTASIA, RAZAO, "
                               "ENDERECO, NUMERO, BAIRRO, CODMUN, "
                               "MUNICIPIO, UF, CEP, LIMITE, SALARIO, FATURA, CHEQUE, CCF, SPC, FORN, FUN, "
                               "FAB, TRAN, ADM, ISENTO, CLI, "
                               "ATIVO, DT_CADASTRO, REFERENCIA) VALUES (1, 1, 'FÍSICA', ' ', ' ', "
                               "'CONSUMIDOR FINAL', 'CONSUMIDOR "
                               "FINAL', '', '', '', 0, '', '', '', 0, 0, 'N', 'N', 'N', 'N', 'N', 'N', 'N', "
                               "'N', 'N', '2', 'S', 'S', "
                               "'2019-04-24', 1)"));
}

// Old values corrected; columns added with a default filled where older releases left them empty.
void corrigirValores(Execucao& x, const std::map<QString, QString>& comPadrao) {
    // The key "PRODUTO.ATIVO" with the value 'S' becomes UPDATE PRODUTO SET ATIVO = 'S' WHERE
    // ATIVO IS NULL. The value is already SQL text, so it is placed in the statement and not
    // bound.
    for (const auto& [coluna, valor] : comPadrao) {
        const QString tabela = coluna.section(QLatin1Char('.'), 0, 0),
                      nome = coluna.section(QLatin1Char('.'), 1);
        x.rodar(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %2 IS NULL").arg(tabela, nome, valor));
    }
    x.rodar(
        QStringLiteral("UPDATE MOTIVO_DESONERACAO SET DESCRICAO = 'USO NA AGROPECUARIA' WHERE DESCRICAO = "
                       "'USUO NA AGROPECUARIA'"));
    // Must run before the next statement, which looks for exactly 0: a rest of -0.01 becomes 0
    // here and gets SITUACAO 'T' there.
    x.rodar(QStringLiteral("UPDATE CRECEBER SET VL_RESTANTE = 0 WHERE VL_RESTANTE < 0"));
    x.rodar(QStringLiteral("UPDATE CRECEBER SET SITUACAO = 'T' WHERE VL_RESTANTE = 0"));
    for (const char* tabela : {"EMPRESA", "PRODUTO"}) {
        const QString t = QLatin1String(tabela);
        const QString cst = t == QLatin1String("PRODUTO") ? QStringLiteral("CSTICMS") : QStringLiteral("CST");
        // Keeps the last three digits and puts a 6 in front: 5102 gives 6102. Codes that are not
        // four characters long, null included, are left out. The columns are tested first, since a
        // failed UPDATE would count against the whole run.
        if (x.coluna(t, QStringLiteral("CFOP_EXTERNO")) && x.coluna(t, QStringLiteral("CFOP")))
            x.rodar(QStringLiteral("UPDATE %1 SET CFOP_EXTERNO = '6' || SUBSTRING(CFOP FROM 2 FOR 3) WHERE "
                                   "CFOP_EXTERNO IS NULL AND CHAR_LENGTH(CFOP) = 4")
                        .arg(t));
        // Only null values are filled, so a code the shop entered stays; the same holds for
        // CSOSN_EXTERNO below.
        if (x.coluna(t, QStringLiteral("CST_EXTERNO")) && x.coluna(t, cst))
            x.rodar(QStringLiteral(
                        "UPDATE %1 SET CST_EXTERNO = SUBSTRING(%2 FROM 1 FOR 3) WHERE CST_EXTERNO IS NULL")
                        .arg(t, cst));
        if (x.coluna(t, QStringLiteral("CSOSN_EXTERNO")) && x.coluna(t, QStringLiteral("CSOSN")))
            x.rodar(QStringLiteral(
                        "UPDATE %1 SET CSOSN_EXTERNO = SUBSTRING(CSOSN FROM 1 FOR 3) WHERE CSOSN_EXTERNO "
                        "IS NULL")
                        .arg(t));
    }
    x.rodar(QStringLiteral("UPDATE VENDAS_TERMINAIS SET BALANCA_MARCA = '0' WHERE BALANCA_MARCA = 'TOLEDO'"));
    // Starts NUMERO_BOLETO from the highest CODIGO of type 'B', with 1 in place of 0: a highest
    // code of 350 stores 350, no such row stores 1. A number already there is kept.
    if (x.tabela(QStringLiteral("CBR_CONFIG"))) {
        Consulta c(x.conexao(),
                   QStringLiteral("SELECT COALESCE(MAX(CODIGO), 0) FROM CRECEBER WHERE TIPO = 'B'"));
        c.executar();
        const qint64 numero = c.proximo() ? c.valor(0).toLongLong() : 0;
        x.rodar(QStringLiteral("UPDATE CBR_CONFIG SET NUMERO_BOLETO = :N WHERE NUMERO_BOLETO IS NULL"),
                {{QStringLiteral(":N"), numero == 0 ? 1 : numero}});
    }
    // Moves the mark forward only; a later date stays.
    x.rodar(QStringLiteral(
        "UPDATE CONFIG SET DATA_SCRIPT = '2019-05-01' WHERE DATA_SCRIPT IS NULL OR DATA_SCRIPT "
        "< '2019-05-01'"));
}

} // namespace

// Line comments are removed first, since a comma or parenthesis in one would upset the split. The
// greedy body runs to the last closing parenthesis, so VARCHAR(40) stays inside it; only blanks
// may follow, so the statement must come without its semicolon.
QList<ColunaSchema> colunasDoCreate(const QString& sql, QString* tabela) {
    static const QRegularExpression create(
        QStringLiteral("^\\s*CREATE\\s+TABLE\\s+(\\w+)\\s*\\((.*)\\)\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // Tied to the start of the part: "PRIMARY KEY (CODIGO)" is a constraint and skipped, "CODIGO
    // INTEGER PRIMARY KEY" is a column and kept.
    static const QRegularExpression restricao(QStringLiteral("^(CONSTRAINT|PRIMARY|UNIQUE|FOREIGN|CHECK)\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    QString semComentarios = sql;
    semComentarios.remove(QRegularExpression(QStringLiteral("--[^\\n]*")));
    const auto m = create.match(semComentarios);
    if (!m.hasMatch())
        return {};
    // Written only for a CREATE TABLE; otherwise the caller's text stays as it was.
    if (tabela)
        *tabela = m.captured(1).toUpper();
    QList<ColunaSchema> r;
    for (const QString& parte : partesDoCreate(m.captured(2))) {
        if (parte.isEmpty() || restricao.match(parte).hasMatch())
            continue;
        // Line breaks and runs of blanks become single spaces, so the first space ends the name.
        const QString definicao = parte.simplified();
        r.append({definicao.section(QLatin1Char(' '), 0, 0).toUpper(), definicao});
    }
    return r;
}

ResultadoLegado atualizarBancoLegado(Conexao& conexao, const QDateTime& dataPrograma) {
    Execucao x(conexao);
    ResultadoLegado r;
    // A scale prefix nobody uses is cleared, whatever else happens.
    if (x.tabela(QStringLiteral("PRODUTO")) &&
        x.coluna(QStringLiteral("PRODUTO"), QStringLiteral("PREFIXO_BALANCA")) &&
        !x.existe(QStringLiteral("SELECT FIRST 1 PREFIXO_BALANCA FROM PRODUTO WHERE PREFIXO_BALANCA <> ''")))
        x.rodar(QStringLiteral("UPDATE VENDAS_PARAMETROS SET PREFIXO_BALANCA = NULL"));
    // Without the column, or with null in it, the date stays invalid and the full run follows. An
    // equal date counts as done, so the same program file does not repeat the work.
    if (x.coluna(QStringLiteral("CONFIG"), QStringLiteral("DATA_ATUALIZACAO"))) {
        Consulta c(conexao, QStringLiteral("SELECT MAX(DATA_ATUALIZACAO) FROM CONFIG"));
        c.executar();
        const QDateTime feita = c.proximo() ? c.valor(0).toDateTime() : QDateTime();
        if (feita.isValid() && feita >= dataPrograma) {
            r.falhas = x.falhas;
            return r;
        }
    }
    r.executado = true;
    const QList<ComandoScript> script = separarScript(scriptEmbutido());
    // The drops come first, so that no columns are added to a table about to go and the schema can
    // make it anew. The corrections come last, over the completed and seeded tables.
    apagarVelhos(x);
    const auto comPadrao = completarColunas(x, script);
    rodarSchema(x, script);
    primeirasLinhas(x);
    corrigirValores(x, comPadrao);
    // Recorded only when whole, so that a failed step runs again next time.
    if (x.falhas.isEmpty())
        x.rodar(QStringLiteral("UPDATE CONFIG SET DATA_ATUALIZACAO = :D"),
                {{QStringLiteral(":D"), dataPrograma}});
    // Taken after the date is written, so that a failure to record it is reported too.
    r.falhas = x.falhas;
    return r;
}

} // namespace ortaga::admin
