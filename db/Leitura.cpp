/*
 * Runs SELECTs straight through the Firebird client API on the attachment that the Qt driver
 * opened, inside one read-only transaction shared by the connection. A read outside a transaction
 * takes its prepared statement out of the connection's cache by SQL text, or prepares a new one,
 * fetches rows as they are asked for, and gives the statement back when it is destroyed. Inside a
 * transaction the work goes to a Consulta instead. Two numbers guard the handles: `geracao` tells
 * whether the attachment a statement was prepared on is still the current one, `epoca` whether the
 * transaction holding its cursor is. Engine errors travel as QSqlError internally and reach the
 * caller as ErroBanco, after one attempt to reopen a lost attachment when a read starts.
 */
#include "Leitura.h"

#include "Preparos.h"
#include "ValoresFirebird.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSqlDriver>
#include <QTime>

#include <ibase.h>

#include <atomic>
#include <cstring>
#include <utility>
#include <vector>

namespace ortaga {

namespace internal {

namespace {

// Cap on the idle statements kept per connection. With 64 in the cache, a finished statement is
// freed; none already there is evicted for it.
constexpr qsizetype LimiteComandos = 64;

QSqlError erroSql(const ISC_STATUS* status) {
    return erroMotor(QStringLiteral("Não foi possível ler os dados"), status, QSqlError::StatementError);
}

// The statement's text with "?" for each ":NAME" (outside quotes and comments), and the names in order.
QByteArray posicional(const QString& sql, QStringList& nomes) {
    // The colon stays in the collected name and the name goes to upper case: "A = :Nome AND B =
    // ':x'" gives "A = ? AND B = ':x'" and the list {":NOME"}. A name used twice gives two "?" and
    // two entries, so an index in `nomes` is also the index of the engine's parameter.
    QString r;
    r.reserve(sql.size());
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            // A doubled quote needs no case of its own: 'a''b' is copied as two quoted pieces in a
            // row. A quote that is never closed copies the rest of the text.
            const qsizetype fim = sql.indexOf(c, i + 1);
            const qsizetype ate = fim < 0 ? n : fim + 1;
            r += QStringView(sql).mid(i, ate - i);
            i = ate;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            const qsizetype fim = sql.indexOf(QLatin1Char('\n'), i);
            const qsizetype ate = fim < 0 ? n : fim;
            r += QStringView(sql).mid(i, ate - i);
            i = ate;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype fim = sql.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype ate = fim < 0 ? n : fim + 2;
            r += QStringView(sql).mid(i, ate - i);
            i = ate;
        } else if (c == u':' && i + 1 < n && (sql[i + 1].isLetter() || sql[i + 1] == u'_')) {
            qsizetype j = i + 1;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == u'_' || sql[j] == u'$'))
                ++j;
            // Starting at the colon, `j` stops at the first character that cannot be part of a
            // name, so in ":ID)" the parenthesis is left for the next turn.
            nomes << sql.mid(i, j - i).toUpper();
            r += QLatin1Char('?');
            i = j;
        } else {
            r += c;
            ++i;
        }
    }
    return r.toUtf8();
}

// The reads' values: NUMERIC as the engine writes it, a text BLOB as text.
constexpr FormaValores FormaLeitura{QSql::HighPrecision, true, true};

} // namespace

// The read-only, read-committed transaction of one attachment and its prepared statements.
class LeiturasConexao {
public:
    // The driver's attachment handle, copied here and not owned: encerrar() only forgets it.
    isc_db_handle banco = 0;
    isc_tr_handle transacao = 0;
    quint64 geracao = 0; // the attachment's (Conexao::geracao)
    quint64 epoca = 0;   // the transaction's, never reused in the process; 0 without one
    // Idle statements by their exact SQL text, owned by this map. One that a Leitura is using has
    // been taken out, so it is not found here and encerrar() does not delete it.
    QHash<QString, ComandoLeitura*> comandos;

    ~LeiturasConexao() { encerrar(); }
    void encerrar();
};

// One prepared statement with its descriptors and buffers. The cursor and the row buffers belong
// to the object, so it serves one Leitura at a time.
class ComandoLeitura {
public:
    ComandoLeitura(LeiturasConexao& leituras, const QString& sql)
        : m_geracao(leituras.geracao), m_epoca(leituras.epoca), m_sql(sql) {
        // The destructor does not run for an object whose constructor throws, so a statement
        // allocated before the failure has to be dropped here.
        try {
            preparar(leituras);
        } catch (...) {
            liberar();
            throw;
        }
    }

    ~ComandoLeitura() { liberar(); }

    // Frees the statement, unless its attachment is gone (the engine freed it with the attachment).
    void liberar(bool abandonar = false) {
        if (!m_comando)
            return;
        if (!abandonar) {
            ISC_STATUS_ARRAY status;
            isc_dsql_free_statement(status, &m_comando, DSQL_drop);
        }
        // Zeroed in both cases: after abandoning, the destructor calls liberar() again and must
        // find nothing to drop.
        m_comando = 0;
    }

    const QString& sql() const { return m_sql; }
    quint64 geracao() const { return m_geracao; }
    quint64 epoca() const { return m_epoca; }
    int colunas() { return static_cast<int>(m_saida.da()->sqld); }

private:
    void preparar(LeiturasConexao& leituras) {
        const QString& sql = m_sql;
        ISC_STATUS_ARRAY status;
        const QByteArray texto = posicional(sql, m_nomes);
        if (isc_dsql_allocate_statement(status, &leituras.banco, &m_comando))
            throw erroSql(status);
        // Room for 32 columns spares most statements a second describe. With 40 columns the engine
        // reports sqld = 40 against sqln = 32, the area is enlarged to 40 and described again.
        m_saida.reservar(32);
        contarPreparo();
        if (isc_dsql_prepare(status, &leituras.transacao, &m_comando, 0, texto.constData(), SQL_DIALECT_V6,
                             m_saida.da()))
            throw erroSql(status);
        if (m_saida.da()->sqld > m_saida.da()->sqln) {
            m_saida.reservar(m_saida.da()->sqld);
            if (isc_dsql_describe(status, &m_comando, SQL_DIALECT_V6, m_saida.da()))
                throw erroSql(status);
        }
        m_entrada.reservar(static_cast<short>(std::max<qsizetype>(1, m_nomes.size())));
        if (isc_dsql_describe_bind(status, &m_comando, SQL_DIALECT_V6, m_entrada.da()))
            throw erroSql(status);
        if (m_entrada.da()->sqld > m_entrada.da()->sqln) {
            m_entrada.reservar(m_entrada.da()->sqld);
            if (isc_dsql_describe_bind(status, &m_comando, SQL_DIALECT_V6, m_entrada.da()))
                throw erroSql(status);
        }
        // A "?" written directly in the SQL is a parameter to the engine but has no name in the
        // list. The counts then differ, and the statement is refused before a value is bound to
        // the wrong position.
        if (m_entrada.da()->sqld != m_nomes.size())
            throw ErroBanco(QStringLiteral("Parâmetros do comando não conferem: ") + sql, QString());
        // Binding overwrites type, scale and length in the descriptor, so the engine's own
        // description is kept and each run starts from it.
        m_descritoEntrada.assign(m_entrada.da()->sqlvar, m_entrada.da()->sqlvar + m_entrada.da()->sqld);
        reservarColunas(m_saida.da(), m_dadosSaida, m_nulosSaida);
    }

public:
    void executar(LeiturasConexao& leituras, const Parametros& valores) {
        ISC_STATUS_ARRAY status;
        // A cursor left open by the previous run has to be closed before the statement can execute
        // again.
        fechar();
        m_epoca = leituras.epoca;
        XSQLDA* e = m_entrada.da();
        // Both vectors get their full size before the loop, because the descriptor keeps pointers
        // into their elements and a later reallocation would leave those dangling.
        m_dadosEntrada.resize(e->sqld);
        m_nulosEntrada.assign(e->sqld, 0);
        for (int i = 0; i < e->sqld; ++i) {
            XSQLVAR& v = e->sqlvar[i];
            v = m_descritoEntrada[i];
            // The last value bound under this name, as the driver binds it.
            QVariant valor;
            // Searched from the end: :N bound to 1 and then to 2 runs with 2. A name that was
            // never bound leaves an invalid QVariant, which goes to the engine as NULL.
            for (auto it = valores.rbegin(); it != valores.rend(); ++it)
                if (it->first.toUpper() == m_nomes[i]) {
                    valor = it->second;
                    break;
                }
            if (!preencherParametro(v, valor, m_dadosEntrada[i], m_nulosEntrada[i]))
                return; // no row: the cursor stays closed
        }
        if (isc_dsql_execute(status, &leituras.transacao, &m_comando, SQL_DIALECT_V6, e->sqld ? e : nullptr))
            throw erroSql(status);
        m_aberto = true;
    }

    // The next row into `linha`; false at the end.
    bool proxima(LeiturasConexao& leituras, QVector<QVariant>& linha) {
        // Also the way out after the last row, and after a run whose text did not fit its
        // parameter: both leave the cursor closed.
        if (!m_aberto)
            return false;
        ISC_STATUS_ARRAY status;
        const ISC_STATUS r = isc_dsql_fetch(status, &m_comando, SQL_DIALECT_V6, m_saida.da());
        // 100 is the API's code for the end of the rows, not an error. Closing at once makes later
        // calls return false without asking the engine again.
        if (r == 100) {
            fechar();
            return false;
        }
        if (r)
            throw erroSql(status);
        XSQLDA* s = m_saida.da();
        linha.resize(s->sqld);
        // The handles go along because the row buffer holds only an id for a BLOB, and its content
        // is read separately within the same transaction.
        for (int i = 0; i < s->sqld; ++i) {
            std::optional<QVariant> v =
                valorColuna(s->sqlvar[i], FormaLeitura, &leituras.banco, &leituras.transacao, status);
            if (!v)
                throw erroSql(status);
            linha[i] = std::move(*v);
        }
        return true;
    }

    void fechar() {
        if (!m_aberto)
            return;
        // DSQL_close ends the cursor and keeps the statement prepared, which is what makes running
        // it again cheap.
        m_aberto = false;
        ISC_STATUS_ARRAY status;
        isc_dsql_free_statement(status, &m_comando, DSQL_close);
    }

private:
    // False when the value cannot be the parameter's: a text with more characters than the parameter holds
    // matches no row (the driver's read ends without rows there; the engine refuses the value).
    static bool preencherParametro(XSQLVAR& v, const QVariant& valor, QByteArray& dados, short& nulo) {
        if (valor.isNull()) {
            // The buffer covers the declared length plus the two-byte length that a VARYING value
            // carries in front. The low bit of `sqltype` says that a null indicator is present,
            // and -1 in it means NULL.
            dados = QByteArray(v.sqllen + 2 + 8, '\0');
            v.sqldata = dados.data();
            v.sqltype |= 1;
            nulo = -1;
            v.sqlind = &nulo;
            return true;
        }
        // The low bit is the nullable flag; without removing it a nullable column's type would not
        // equal SQL_TEXT or SQL_VARYING below.
        const int descrito = v.sqltype & ~1;
        v.sqlind = &nulo;
        switch (valor.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long: {
            const qint64 n = valor.toLongLong();
            dados = QByteArray(reinterpret_cast<const char*>(&n), sizeof n);
            v.sqltype = SQL_INT64 | 1;
            // The described scale must not survive: a NUMERIC(15,2) parameter comes with scale -2,
            // under which the integer 5 would be read as 0.05. With scale 0 the engine converts it
            // to 5.00.
            v.sqlscale = 0;
            v.sqlsubtype = 0;
            v.sqllen = sizeof n;
            v.sqldata = dados.data();
            return true;
        }
        default:
            break;
        }
        // Anything else goes as text, which the engine converts to the parameter's type.
        QString texto;
        switch (valor.typeId()) {
        case QMetaType::QDate:
            texto = valor.toDate().toString(Qt::ISODate);
            break;
        case QMetaType::QDateTime:
            texto = valor.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
            break;
        case QMetaType::QTime:
            texto = valor.toTime().toString(QStringLiteral("HH:mm:ss.zzz"));
            break;
        case QMetaType::Bool:
            texto = valor.toBool() ? QStringLiteral("true") : QStringLiteral("false");
            break;
        default:
            texto = valor.toString();
            break;
        }
        QByteArray bytes = texto.toUtf8();
        if (descrito == SQL_TEXT || descrito == SQL_VARYING) {
            // `sqllen` counts bytes while the limit is in characters. A VARCHAR(20) in UTF8 is
            // described with 80 bytes, and 80 / 4 gives the 20 characters allowed. Counting in
            // UCS-4 makes a character outside the basic plane one, where QString::size() would
            // count two.
            const int porCaractere = (v.sqlsubtype & 0xFF) == 4 ? 4 : (v.sqlsubtype & 0xFF) == 3 ? 3 : 1;
            if (texto.toUcs4().size() > v.sqllen / porCaractere)
                return false;
            dados = textoDoParametro(std::move(bytes), v, descrito);
            v.sqltype = static_cast<ISC_SHORT>(descrito | 1);
            v.sqldata = dados.data();
            return true;
        }
        dados = bytes;
        v.sqltype = SQL_TEXT | 1;
        v.sqlsubtype = 4; // UTF8
        v.sqlscale = 0;
        // `sqllen` is a signed 16-bit field, so the length is held at its maximum instead of
        // wrapping to a negative one.
        v.sqllen = static_cast<ISC_SHORT>(std::min<qsizetype>(dados.size(), 32767));
        // Done after `sqllen` was set, so an empty text still goes with length 0 while the pointer
        // has a byte behind it.
        if (dados.isEmpty())
            dados = QByteArray(1, '\0');
        v.sqldata = dados.data();
        return true;
    }

    quint64 m_geracao;
    quint64 m_epoca; // transaction of the last run: its cursor ends with it
    QString m_sql;
    QStringList m_nomes;
    isc_stmt_handle m_comando = 0;
    Descritor m_saida;
    Descritor m_entrada;
    // The parameters as the engine described them, one for each entry of `m_nomes`.
    std::vector<XSQLVAR> m_descritoEntrada;
    // Storage that `m_saida` points into; it must live as long as the statement, since each fetch
    // writes there.
    std::vector<std::vector<char>> m_dadosSaida;
    std::vector<short> m_nulosSaida;
    std::vector<QByteArray> m_dadosEntrada;
    std::vector<short> m_nulosEntrada;
    // True from a successful execute until the end of the rows or fechar().
    bool m_aberto = false;
};

void LeiturasConexao::encerrar() {
    // The statements go before the transaction and the handles, because dropping them needs the
    // attachment. A statement still held by a Leitura is not in the map; it notices through
    // `epoca`, which becomes 0 here while real ones start at 1.
    for (ComandoLeitura* c : std::as_const(comandos))
        delete c;
    comandos.clear();
    if (transacao) {
        ISC_STATUS_ARRAY status;
        // Read-only: nothing to keep or undo.
        if (isc_commit_transaction(status, &transacao))
            isc_rollback_transaction(status, &transacao);
        transacao = 0;
    }
    banco = 0;
    epoca = 0;
}

namespace {

// The reads of this attachment, their transaction started on first use.
LeiturasConexao& leiturasDe(std::shared_ptr<LeiturasConexao>& leituras, const Conexao& conexao) {
    if (!leituras)
        leituras = std::make_shared<LeiturasConexao>();
    LeiturasConexao& l = *leituras;
    // Both conditions count: after a reopening the old transaction handle may still be set, but it
    // belongs to an attachment that has been replaced.
    if (l.transacao && l.geracao == conexao.geracao())
        return l;
    l.encerrar();
    const QVariant h = conexao.db().driver() ? conexao.db().driver()->handle() : QVariant();
    // The type is compared before the cast because the handle comes as an untyped QVariant, and
    // reading another type through this pointer would give a meaningless handle.
    if (!h.isValid() || h.metaType() != QMetaType::fromType<isc_db_handle>() || !conexao.conectado())
        throw ErroBanco(QStringLiteral("Conexão com o banco de dados não está aberta."), QString());
    l.banco = *static_cast<const isc_db_handle*>(h.constData());
    l.geracao = conexao.geracao();
    // One counter for the whole process, so equal numbers mean the same transaction even across
    // connections; atomic because connections may live in different threads.
    static std::atomic<quint64> epocas{0};
    // With rec_version, a row that another transaction is changing is read in its last committed
    // version, so a read neither waits for a writer nor fails because of one.
    static const char parametros[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                                      isc_tpb_rec_version, isc_tpb_nowait};
    ISC_STATUS_ARRAY status;
    if (isc_start_transaction(status, &l.transacao, 1, &l.banco,
                              static_cast<unsigned short>(sizeof parametros), parametros)) {
        // Left at 0 so that the test at the top of the next call does not take a failed start for
        // an open transaction.
        l.transacao = 0;
        throw erroSql(status);
    }
    l.epoca = ++epocas;
    return l;
}

} // namespace

} // namespace internal

void Conexao::encerrarLeituras() {
    // The object itself stays, so the next executar() starts a new transaction in it. A Leitura
    // with rows still to fetch gets an ErroBanco from proximo().
    if (m_leituras)
        m_leituras->encerrar();
}

namespace {
// The statement's attachment is still open (otherwise the engine freed the statement with it).
bool anexacaoViva(const Conexao& conexao, const internal::ComandoLeitura& c) {
    return c.geracao() == conexao.geracao() && conexao.conectado();
}
} // namespace

// Nothing is prepared until executar(). The connection is kept by reference and used again in the
// destructor, so it must outlive the read.
Leitura::Leitura(Conexao& conexao, const QString& sql) : m_conexao(conexao), m_sql(sql) {}

Leitura::~Leitura() {
    if (!m_comando)
        return;
    if (!anexacaoViva(m_conexao, *m_comando)) {
        m_comando->liberar(true);
        return;
    }
    // The cursor is closed before the statement goes to the cache, where the next user expects it
    // ready to execute.
    m_comando->fechar();
    // Kept for the next read of the same text in the same transaction.
    internal::LeiturasConexao* l = m_conexao.m_leituras.get();
    // Two reads of the same text can be open at once, each with its own statement. The first to
    // finish is cached; the contains() test sends the second to be freed, because inserting it
    // would replace the first pointer and leak that statement.
    if (l && l->transacao && l->epoca == m_comando->epoca() &&
        l->comandos.size() < internal::LimiteComandos && !l->comandos.contains(m_comando->sql())) {
        internal::ComandoLeitura* c = m_comando.release();
        l->comandos.insert(c->sql(), c);
        return;
    }
    m_comando->liberar();
}

Leitura& Leitura::bind(const QString& nome, const QVariant& valor) {
    // Values are appended, not replaced, and the last one counts. "nome" and ":NOME" end up as the
    // same parameter, since the colon is added here and case is ignored when binding.
    m_valores.emplace_back(nome.startsWith(QLatin1Char(':')) ? nome : QLatin1Char(':') + nome, valor);
    return *this;
}

Leitura& Leitura::bind(const Parametros& parametros) {
    for (const auto& [nome, valor] : parametros)
        bind(nome, valor);
    return *this;
}

void Leitura::executarNativo() {
    internal::LeiturasConexao& l = internal::leiturasDe(m_conexao.m_leituras, m_conexao);
    // The statement came from an attachment since replaced, so it is only forgotten and prepared
    // anew below.
    if (m_comando && m_comando->geracao() != l.geracao) {
        m_comando->liberar(true);
        m_comando.reset();
    }
    // A statement of an ended transaction runs again in the new one (its cursor ended with the old one).
    if (!m_comando) {
        // take() removes the statement from the cache, so a nested read of the same text prepares
        // its own and does not disturb this one's cursor.
        if (internal::ComandoLeitura* pronto = l.comandos.take(m_sql))
            m_comando.reset(pronto);
        else
            m_comando = std::make_unique<internal::ComandoLeitura>(l, m_sql);
    }
    m_comando->executar(l, m_valores);
}

// A read's failure as the user reads it: an attachment gone gives the one Portuguese message (the engine's
// text to the log) and leaves the connection to be opened again by the next action.
ErroBanco Leitura::erroDaLeitura(const QSqlError& e) const {
    if (internal::conexaoPerdida(e)) {
        m_conexao.m_perdida = true;
        return internal::erroSemConexao(e.databaseText());
    }
    return ErroBanco(e.databaseText(), e.nativeErrorCode());
}

Leitura& Leitura::executar() {
    m_linha.clear();
    if (m_conexao.emTransacao()) {
        // Only the cursor is closed: the statement is kept for a later run of this object outside
        // a transaction.
        if (m_comando && anexacaoViva(m_conexao, *m_comando))
            m_comando->fechar();
        m_consulta.emplace(m_conexao, m_sql);
        m_colunasConsulta = -1;
        m_consulta->bind(m_valores).executar();
        return *this;
    }
    // proximo() looks at `m_consulta` first, so one left over from a run inside a transaction
    // would hide the new rows.
    m_consulta.reset();
    // Lost by an earlier failure (inside a transaction, or with the server still down): opened again first.
    if (m_conexao.perdida() && !m_conexao.reabrirSePerdida(QSqlError()))
        throw internal::erroSemConexao(QStringLiteral("reabrir a conexão para a leitura"));
    try {
        executarNativo();
    } catch (const QSqlError& e) {
        // A lost attachment is opened again and the read runs once more on the new one.
        if (m_comando) {
            m_comando->liberar(true);
            m_comando.reset();
        }
        // Three outcomes: reopened, and the read runs again below; still lost, and the user gets
        // the no-connection message; or an ordinary error of the statement, passed on with the
        // engine's code.
        if (!m_conexao.reabrirSePerdida(e)) {
            if (m_conexao.perdida())
                throw internal::erroSemConexao(e.databaseText());
            throw erroDaLeitura(e);
        }
        try {
            executarNativo();
        } catch (const QSqlError& de) {
            throw erroDaLeitura(de);
        }
    }
    return *this;
}

bool Leitura::proximo() {
    if (m_consulta) {
        if (!m_consulta->proximo())
            return false;
        if (m_colunasConsulta < 0)
            m_colunasConsulta = static_cast<int>(m_consulta->colunas().size());
        const int n = m_colunasConsulta;
        m_linha.resize(n);
        for (int i = 0; i < n; ++i)
            m_linha[i] = m_consulta->valor(i);
        return true;
    }
    if (!m_comando)
        return false;
    internal::LeiturasConexao* l = m_conexao.m_leituras.get();
    // A cursor ends with its transaction. When the connection was closed or reopened between two
    // rows the numbers differ, and the list stops with a clear message instead of a fetch on a
    // dead cursor.
    if (!l || !l->transacao || l->epoca != m_comando->epoca())
        throw ErroBanco(QStringLiteral("A leitura foi interrompida: a conexão com o banco de dados foi "
                                       "fechada ou reaberta."),
                        QString());
    try {
        if (!m_comando->proxima(*l, m_linha))
            return false;
    } catch (const QSqlError& e) {
        // Unlike executar(), nothing is run again here: starting over would give the caller the
        // rows already read a second time.
        throw erroDaLeitura(e);
    }
    // Text values lose their trailing blanks, as Consulta gives them.
    for (QVariant& v : m_linha)
        if (v.typeId() == QMetaType::QString) {
            QString s = v.toString();
            qsizetype n = s.size();
            // Only blanks go, not tabs or line breaks: a CHAR(5) holding "AB" arrives as "AB   "
            // and leaves as "AB".
            while (n > 0 && s[n - 1] == u' ')
                --n;
            if (n != s.size()) {
                s.truncate(n);
                v = s;
            }
        }
    return true;
}

QVariant Leitura::valor(int indice) const {
    // An index out of range, or a call before the first row, gives an invalid QVariant. After the
    // end of the rows the last one is still readable.
    return indice >= 0 && indice < m_linha.size() ? m_linha[indice] : QVariant();
}

int Leitura::numeroColunas() const {
    if (m_consulta)
        return static_cast<int>(m_consulta->colunas().size());
    return m_comando ? m_comando->colunas() : 0;
}

} // namespace ortaga
