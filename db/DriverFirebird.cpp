/*
 * Runs a Qt SQL connection's queries directly on Firebird's client API, while a wrapped base
 * connection opens the attachment and answers questions about tables and identifiers. Each result
 * registers with the driver, prepares its own statement, binds by position and reads rows through
 * descriptor buffers. It runs in the connection's transaction when one is open, otherwise in a
 * local one that ends with the run or its cursor. The driver raises m_epoca whenever its
 * transaction ends, which is how a result learns that its cursor is gone. Closing must release the
 * results first, then the transaction, then the attachment.
 */
#include "DriverFirebird.h"

#include "ColunasConsulta.h"
#include "Currency.h"
#include "FormatoNumero.h"
#include "Preparos.h"
#include "ValoresFirebird.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <QTime>

#include <ibase.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace ortaga::internal {

// Copies the engine's statement handle out of a query; the query's result still owns it, so the
// copy is good only until that result prepares again or is destroyed. A query with nothing
// prepared gives no value.
std::optional<isc_stmt_handle> comandoDe(const QSqlQuery& q) {
    if (!q.result())
        return std::nullopt;
    const QVariant h = q.result()->handle();
    // The stored type is checked before the cast below, because another driver's result can carry
    // a different kind of handle and reading it as this one would be undefined.
    if (!h.isValid() || h.metaType() != QMetaType::fromType<isc_stmt_handle>())
        return std::nullopt;
    const isc_stmt_handle c = *static_cast<const isc_stmt_handle*>(h.constData());
    return c ? std::optional(c) : std::nullopt;
}

// Describes a prepared statement's parameters (entrada) or its columns. The entries are copied out
// of the temporary buffer and carry no storage for values.
std::optional<std::vector<XSQLVAR>> descrever(isc_stmt_handle comando, bool entrada) {
    short vagas = 32;
    for (;;) {
        std::vector<char> memoria(XSQLDA_LENGTH(vagas));
        auto* da = reinterpret_cast<XSQLDA*>(memoria.data());
        da->version = SQLDA_VERSION1;
        da->sqln = vagas;
        ISC_STATUS_ARRAY status;
        const ISC_STATUS r = entrada ? isc_dsql_describe_bind(status, &comando, SQL_DIALECT_V6, da)
                                     : isc_dsql_describe(status, &comando, SQL_DIALECT_V6, da);
        if (r)
            return std::nullopt;
        // The engine reports the full count even when the slots were too few. With 40 columns the
        // first pass gives sqld 40 against 32 slots, and the second pass, with 40 slots, fits.
        if (da->sqld > da->sqln) {
            vagas = da->sqld;
            continue;
        }
        return std::vector<XSQLVAR>(da->sqlvar, da->sqlvar + da->sqld);
    }
}

namespace {

// The engine's messages, as Qt's driver reports them.
QSqlError erroDoStatus(const char* contexto, const ISC_STATUS* status, QSqlError::ErrorType tipo) {
    return erroMotor(QCoreApplication::translate("QIBaseResult", contexto), status, tipo);
}

// A scaled parameter's value as exact text in the parameter's scale (halves away from zero). What is no
// number goes as Qt's driver took it: its value as a double, 0 for text that is none.
QByteArray parametroExato(const QVariant& v, int casas) {
    std::optional<NumeroExato> n = numeroExato(v);
    if (!n) {
        // Text such as "abc" converts to 0 here. Infinity and NaN have no exact form and end as
        // the default NumeroExato.
        const double d = v.toDouble();
        n = std::isfinite(d) ? numeroExato(QVariant(d)) : std::nullopt;
    }
    return formatarNumero(n.value_or(NumeroExato()), casas).toLatin1();
}

// Null as Qt's drivers take it: a null text is NULL too.
bool valorNulo(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return true;
    // In Qt 6 a QVariant holding a null QString does not itself report null, so the content is
    // asked. An empty but non-null text is still a value.
    if (v.typeId() == QMetaType::QString)
        return v.toString().isNull();
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray().isNull();
    return false;
}

// Asks the engine what kind of statement was prepared; 0 means the question failed, which matches
// none of the kinds tested later.
int tipoComando(isc_stmt_handle& comando, ISC_STATUS* status) {
    char item = isc_info_sql_stmt_type;
    char resposta[16] = {};
    if (isc_dsql_sql_info(status, &comando, 1, &item, sizeof resposta, resposta) ||
        resposta[0] != isc_info_sql_stmt_type)
        return 0;
    // The reply is one item byte, a two-byte length and then the value: the length is read at
    // offset 1 and the value at offset 3.
    const short n = static_cast<short>(isc_vax_integer(resposta + 1, 2));
    return static_cast<int>(isc_vax_integer(resposta + 3, n));
}

} // namespace

// A query of the connection on the engine's own statement.
class ResultadoFirebird : public QSqlResult {
public:
    // createResult is const and hands over a const driver, but registering changes the driver's
    // set of live results, hence the cast.
    explicit ResultadoFirebird(const DriverFirebird* driver)
        : QSqlResult(driver), m_driver(const_cast<DriverFirebird*>(driver)) {
        m_driver->registrar(this);
    }
    ~ResultadoFirebird() override {
        // After abandonar there is nothing left to free here, so a query may be destroyed later
        // than its driver. driver() is null once that object is gone, and then there is no set to
        // leave.
        liberar();
        if (driver())
            m_driver->esquecer(this);
    }

    // Every value bound so far made null again, the statement kept.
    void limparValores() {
        // Entries are overwritten rather than removed, so the list keeps its length and every
        // value its position.
        for (QVariant& v : boundValues())
            v = QVariant();
    }

    // The prepared statement's columns by upper-case name (the first of two alike), as the driver names them:
    // the alias, blanks folded.
    const QHash<QString, int>& posicoes() {
        if (m_posicoes.isEmpty())
            for (qsizetype i = qsizetype(m_descritoSaida.size()) - 1; i >= 0; --i) {
                const XSQLVAR& v = m_descritoSaida[size_t(i)];
                m_posicoes.insert(QString::fromLatin1(v.aliasname, v.aliasname_length).simplified().toUpper(),
                                  int(i));
            }
        return m_posicoes;
    }

    // The attachment ends: nothing of this query may outlive it.
    void abandonar() {
        // Must run while the driver still counts as open, since liberar drops the statement on the
        // engine only then.
        liberar();
        setActive(false);
        setAt(QSql::BeforeFirstRow);
    }

protected:
    QVariant handle() const override { return QVariant(QMetaType::fromType<isc_stmt_handle>(), &m_comando); }

    bool prepare(const QString& sql) override {
        // Ends whatever the previous statement held: its cursor, its local transaction and its
        // handle.
        liberar();
        setActive(false);
        setAt(QSql::BeforeFirstRow);
        if (!aberto())
            return false;
        ISC_STATUS_ARRAY status;
        if (isc_dsql_allocate_statement(status, m_driver->banco(), &m_comando)) {
            setLastError(erroDoStatus("Could not allocate statement", status, QSqlError::StatementError));
            m_comando = 0;
            return false;
        }
        // Preparing needs a transaction: the one open, or the one this query's run will use.
        isc_tr_handle tr = m_driver->transacao();
        if (!tr) {
            if (!iniciarLocal())
                return false;
            // This local transaction stays open after prepare. exec uses it for the run, or ends
            // it if the connection has begun its own by then.
            tr = m_local;
        }
        m_saida.reservar(32);
        // The bytes must outlive the call below, where length 0 means that the text ends at its
        // null character.
        const QByteArray texto = sql.toUtf8();
        contarPreparo();
        if (isc_dsql_prepare(status, &tr, &m_comando, 0, texto.constData(), SQL_DIALECT_V6, m_saida.da())) {
            setLastError(erroDoStatus("Could not prepare statement", status, QSqlError::StatementError));
            liberar();
            return false;
        }
        // More columns than the 32 slots reserved: the description is incomplete, so the
        // descriptor grows to the real count and is filled again.
        if (m_saida.da()->sqld > m_saida.da()->sqln) {
            m_saida.reservar(m_saida.da()->sqld);
            if (isc_dsql_describe(status, &m_comando, SQL_DIALECT_V6, m_saida.da())) {
                setLastError(erroDoStatus("Could not describe statement", status, QSqlError::StatementError));
                liberar();
                return false;
            }
        }
        m_entrada.reservar(1);
        // The second half runs only when the first describe succeeded but found more parameters
        // than slots. With three parameters, sqld 3 exceeds sqln 1, the descriptor grows to 3, and
        // the repeated describe decides the result.
        if (isc_dsql_describe_bind(status, &m_comando, SQL_DIALECT_V6, m_entrada.da()) ||
            (m_entrada.da()->sqld > m_entrada.da()->sqln &&
             (m_entrada.reservar(m_entrada.da()->sqld),
              isc_dsql_describe_bind(status, &m_comando, SQL_DIALECT_V6, m_entrada.da())))) {
            setLastError(
                erroDoStatus("Could not describe input statement", status, QSqlError::StatementError));
            liberar();
            return false;
        }
        m_tipo = tipoComando(m_comando, status);
        const XSQLDA* e = m_entrada.da();
        // preencherParametros overwrites types, lengths and scales in the live descriptor, so the
        // engine's own description is kept to start each run from.
        m_descritoEntrada.assign(e->sqlvar, e->sqlvar + e->sqld);
        XSQLDA* s = m_saida.da();
        // Copied before reservarColunas works on the descriptor; record and posicoes read this
        // copy.
        m_descritoSaida.assign(s->sqlvar, s->sqlvar + s->sqld);
        m_posicoes.clear();
        reservarColunas(s, m_dadosSaida, m_nulosSaida);
        // A procedure that returns values counts as a select, so that its single row can be
        // fetched like any other.
        setSelect(m_tipo == isc_info_sql_stmt_select || m_tipo == isc_info_sql_stmt_select_for_upd ||
                  (m_tipo == isc_info_sql_stmt_exec_procedure && s->sqld > 0));
        return true;
    }

    bool reset(const QString& sql) override { return prepare(sql) && exec(); }

    // Runs the prepared statement with the values bound now. A plain select leaves a cursor open
    // for the fetch methods; everything else is finished when this returns, including the commit
    // of a local transaction.
    bool exec() override {
        setActive(false);
        setAt(QSql::BeforeFirstRow);
        // Has to come before m_transacaoCursor and m_epocaCursor are replaced below, because
        // closing still judges the old cursor by them.
        fecharCursor();
        m_linhas.clear();
        m_atual = -1;
        m_fim = false;
        m_linhaProcedimento = false;
        if (!m_comando || !aberto())
            return false;
        isc_tr_handle tr = m_driver->transacao();
        if (tr) {
            // The connection has a transaction now, so a local one left from prepare or an earlier
            // run is ended. The statement stays prepared.
            encerrarLocal(true);
        } else {
            if (!m_local && !iniciarLocal())
                return false;
            tr = m_local;
        }
        m_transacaoCursor = tr;
        // 0 marks a cursor in the local transaction. This object ends that transaction itself, so
        // the epoch checks skip it.
        m_epocaCursor = tr == m_local ? 0 : m_driver->epoca();
        // BLOB values are written during this step and must belong to the transaction that runs
        // the statement. On failure only a local transaction is rolled back; the connection's own
        // is left to its caller.
        if (!preencherParametros(tr)) {
            encerrarLocal(false);
            return false;
        }
        ISC_STATUS_ARRAY status;
        XSQLDA* e = m_entrada.da()->sqld ? m_entrada.da() : nullptr;
        const bool procedimento = m_tipo == isc_info_sql_stmt_exec_procedure;
        XSQLDA* s = m_saida.da()->sqld ? m_saida.da() : nullptr;
        // A procedure's output arrives with the call itself, so the output descriptor is passed
        // along and no cursor is opened.
        const ISC_STATUS r = procedimento ? isc_dsql_execute2(status, &tr, &m_comando, SQL_DIALECT_V6, e, s)
                                          : isc_dsql_execute(status, &tr, &m_comando, SQL_DIALECT_V6, e);
        if (r) {
            setLastError(erroDoStatus("Unable to execute query", status, QSqlError::StatementError));
            encerrarLocal(false);
            return false;
        }
        if (procedimento && s) {
            // The one row came back with the run.
            m_linha.clear();
            // Read before the local transaction ends below, because BLOB columns are fetched
            // through it.
            if (!lerLinha(m_linha)) {
                encerrarLocal(false);
                return false;
            }
            m_linhaProcedimento = true;
        }
        if (!isSelect() || procedimento) {
            // Outside a connection transaction each such run commits by itself, and a refused
            // commit makes the run fail.
            if (m_local && !encerrarLocal(true))
                return false;
        } else {
            m_cursorAberto = true;
        }
        setActive(true);
        return true;
    }

    QVariant data(int i) override {
        const QVector<QVariant>* linha = linhaAtual();
        return linha && i >= 0 && i < linha->size() ? linha->at(i) : QVariant();
    }
    bool isNull(int i) override {
        const QVector<QVariant>* linha = linhaAtual();
        if (!linha || i < 0 || i >= linha->size())
            return true;
        const std::vector<bool>& nulos =
            isForwardOnly() ? m_nulosLinha : m_nulosCache[static_cast<size_t>(m_atual)];
        // A column beyond the row counts as null.
        return i < static_cast<int>(nulos.size()) ? nulos[static_cast<size_t>(i)] : true;
    }

    bool fetch(int i) override {
        if (i < 0 || !isActive() || !isSelect())
            return false;
        if (isForwardOnly()) {
            // A forward-only query cannot go back. From row 3, asking for 3 succeeds, asking for 1
            // fails, and asking for 5 reads two more rows.
            if (i < at() || (at() >= 0 && i == at()))
                return i == at();
            while (at() < i)
                if (!fetchNext())
                    return false;
            return true;
        }
        // Rows are read only as far as needed. If the cursor ends before row i, the position stays
        // where it was.
        while (static_cast<qsizetype>(m_linhas.size()) <= i) {
            if (!lerParaCache())
                return false;
        }
        m_atual = i;
        setAt(i);
        return true;
    }
    bool fetchFirst() override { return fetch(0); }
    bool fetchLast() override {
        if (!isActive() || !isSelect())
            return false;
        if (isForwardOnly()) {
            bool algum = false;
            while (fetchNext())
                algum = true;
            return algum;
        }
        // The work is in the condition: it reads every remaining row into the cache. An empty
        // result then gives false.
        while (lerParaCache()) {
        }
        if (m_linhas.empty())
            return false;
        m_atual = static_cast<int>(m_linhas.size()) - 1;
        setAt(m_atual);
        return true;
    }
    bool fetchNext() override {
        if (!isActive() || !isSelect())
            return false;
        // Goes through fetch so that rows already read come from the cache. Any negative position
        // starts at row 0.
        if (!isForwardOnly())
            return fetch(at() < 0 ? 0 : at() + 1);
        if (!proxima(m_linha, m_nulosLinha)) {
            setAt(QSql::AfterLastRow);
            return false;
        }
        setAt(at() < 0 ? 0 : at() + 1);
        return true;
    }
    bool fetchPrevious() override {
        if (isForwardOnly() || at() <= 0)
            return false;
        return fetch(at() - 1);
    }

    // -1 tells Qt that the row count is not known in advance.
    int size() override { return -1; }

    // Asks the engine for its change counters and picks the one that matches the statement kind;
    // -1 when the kind has none or the question fails.
    int numRowsAffected() override {
        if (!m_comando)
            return -1;
        char contagem = 0;
        bool procedimento = false;
        switch (m_tipo) {
        case isc_info_sql_stmt_select:
        case isc_info_sql_stmt_select_for_upd:
            contagem = isc_info_req_select_count;
            break;
        case isc_info_sql_stmt_update:
            contagem = isc_info_req_update_count;
            break;
        case isc_info_sql_stmt_delete:
            contagem = isc_info_req_delete_count;
            break;
        case isc_info_sql_stmt_insert:
            contagem = isc_info_req_insert_count;
            break;
        case isc_info_sql_stmt_exec_procedure:
            procedimento = true; // the sum of every change
            break;
        default:
            return -1;
        }
        static char pedido[] = {isc_info_sql_records};
        char resposta[64] = {};
        ISC_STATUS_ARRAY status;
        if (isc_dsql_sql_info(status, &m_comando, sizeof pedido, pedido, sizeof resposta, resposta))
            return -1;
        int resultado = -1;
        // After the item byte and two length bytes come groups of one type byte, a two-byte length
        // and a value. An UPDATE of five rows returns at the group whose type is the update
        // counter, with 5.
        for (char* p = resposta + 3; p < resposta + sizeof resposta && *p != isc_info_end;) {
            const char tipo = *p++;
            const short n = static_cast<short>(isc_vax_integer(p, 2));
            p += 2;
            const int valor = static_cast<int>(isc_vax_integer(p, n));
            p += n;
            if (procedimento) {
                // A procedure may change several tables, so the counters add up: two inserts and
                // one update give 3. Rows it merely selected are not counted.
                if (tipo == isc_info_req_insert_count || tipo == isc_info_req_update_count ||
                    tipo == isc_info_req_delete_count)
                    resultado = (resultado < 0 ? 0 : resultado) + valor;
            } else if (tipo == contagem) {
                return valor;
            }
        }
        return resultado;
    }

    QSqlRecord record() const override {
        QSqlRecord r;
        if (!isActive() || !m_comando)
            return r;
        for (const XSQLVAR& v : m_descritoSaida) {
            if (escalado(v)) {
                // As reports format it: a double, the scale as precision.
                QSqlField f(QString::fromLatin1(v.aliasname, v.aliasname_length).simplified(),
                            QMetaType::fromType<double>(),
                            QString::fromLatin1(v.relname, v.relname_length).simplified());
                // The lowest bit of sqltype only says whether nulls are allowed and is masked off
                // to compare the type. A four-byte integer column with scale -2 gets length 9 and
                // precision 2.
                const int tipo = v.sqltype & ~1;
                f.setLength(tipo == SQL_SHORT ? 4 : tipo == SQL_LONG ? 9 : 18);
                f.setPrecision(-v.sqlscale);
                f.setRequiredStatus((v.sqltype & 1) == 0 ? QSqlField::Required : QSqlField::Optional);
                f.setSqlType(v.sqltype);
                r.append(f);
                continue;
            }
            QSqlField f(QString::fromLatin1(v.aliasname, v.aliasname_length).simplified(),
                        tipoColuna(v, {QSql::LowPrecisionDouble, false}),
                        QString::fromLatin1(v.relname, v.relname_length));
            // For text this is a length in bytes, not in characters.
            f.setLength(v.sqllen);
            f.setPrecision(qAbs(v.sqlscale));
            f.setRequiredStatus((v.sqltype & 1) == 0 ? QSqlField::Required : QSqlField::Optional);
            f.setSqlType(v.sqltype);
            r.append(f);
        }
        return r;
    }

    void detachFromResultSet() override {
        // The statement stays prepared, so the query can run again without a new prepare.
        fecharCursor();
        if (m_local)
            encerrarLocal(true);
    }

private:
    // driver() is tested first because it is null once the driver object has been destroyed.
    bool aberto() const { return driver() && driver()->isOpen() && !driver()->isOpenError(); }

    bool iniciarLocal() {
        ISC_STATUS_ARRAY status;
        // The empty parameter block asks for the engine's default kind of transaction.
        if (isc_start_transaction(status, &m_local, 1, m_driver->banco(), 0, nullptr)) {
            m_local = 0;
            setLastError(erroDoStatus("Could not start transaction", status, QSqlError::TransactionError));
            return false;
        }
        return true;
    }

    // Ends the transaction of a run outside the connection's own; false (with the error) when its commit
    // was refused.
    bool encerrarLocal(bool confirmar) {
        if (!m_local)
            return true;
        // A cursor reading in this transaction is closed before the transaction ends; one
        // belonging to the connection's transaction is left alone.
        if (m_transacaoCursor == m_local)
            fecharCursor();
        ISC_STATUS_ARRAY status;
        bool ok = true;
        if (confirmar) {
            if (isc_commit_transaction(status, &m_local)) {
                setLastError(
                    erroDoStatus("Unable to commit transaction", status, QSqlError::TransactionError));
                // A refused commit leaves the transaction active, so it is rolled back before the
                // handle is forgotten. The error is recorded first because this call reuses the
                // status array.
                isc_rollback_transaction(status, &m_local);
                ok = false;
            }
        } else {
            isc_rollback_transaction(status, &m_local);
        }
        m_local = 0;
        return ok;
    }

    void fecharCursor() {
        if (!m_cursorAberto)
            return;
        m_cursorAberto = false;
        // A cursor of the connection's transaction ended with it.
        if (m_epocaCursor != 0 && m_epocaCursor != m_driver->epoca())
            return;
        ISC_STATUS_ARRAY status;
        // DSQL_close ends only the cursor and keeps the statement ready for another run; liberar
        // uses DSQL_drop to give up the statement itself.
        isc_dsql_free_statement(status, &m_comando, DSQL_close);
    }

    // Releases in order: cursor, local transaction, statement. Calling it again is harmless, since
    // each part is marked as gone once released.
    void liberar() {
        fecharCursor();
        encerrarLocal(true);
        if (m_comando) {
            ISC_STATUS_ARRAY status;
            // Without an open connection there is no engine to tell, so the handle is only
            // forgotten.
            if (aberto())
                isc_dsql_free_statement(status, &m_comando, DSQL_drop);
            m_comando = 0;
        }
        m_linhas.clear();
        m_nulosCache.clear();
        m_linha.clear();
        m_atual = -1;
    }

    // The pointer holds until the next fetch or run: reading more rows can move the cached ones in
    // memory.
    const QVector<QVariant>* linhaAtual() const {
        if (at() < 0)
            return nullptr;
        if (isForwardOnly())
            return &m_linha;
        return m_atual >= 0 && m_atual < static_cast<int>(m_linhas.size()) ? &m_linhas[m_atual] : nullptr;
    }

    bool lerParaCache() {
        QVector<QVariant> linha;
        std::vector<bool> nulos;
        // Read into locals and appended only on success, so a failed read adds no partial row.
        if (!proxima(linha, nulos))
            return false;
        m_linhas.push_back(std::move(linha));
        m_nulosCache.push_back(std::move(nulos));
        return true;
    }

    // The next row of the cursor; at the end the cursor closes and a transaction of its own commits.
    bool proxima(QVector<QVariant>& linha, std::vector<bool>& nulos) {
        if (m_tipo == isc_info_sql_stmt_exec_procedure) {
            if (!m_linhaProcedimento)
                return false;
            // The single row is handed out once; the next call reports the end.
            m_linhaProcedimento = false;
            // A forward-only query passes m_linha itself, which already holds the row.
            if (&linha != &m_linha)
                linha = m_linha;
            nulos.resize(m_nulosSaida.size());
            for (size_t i = 0; i < nulos.size(); ++i)
                nulos[i] = m_nulosSaida[i] < 0;
            return true;
        }
        if (!m_cursorAberto || m_fim)
            return false;
        // A cursor opened in epoch 4 is gone once a commit moves the driver to epoch 5. It is
        // reported as an error here instead of being fetched from, and the flag is cleared so that
        // nothing tries to close it.
        if (m_epocaCursor != 0 && m_epocaCursor != m_driver->epoca()) {
            m_cursorAberto = false;
            setLastError(QSqlError(QCoreApplication::translate("QIBaseResult", "Could not fetch next item"),
                                   QStringLiteral("Cursor da transação já encerrada"),
                                   QSqlError::StatementError));
            return false;
        }
        ISC_STATUS_ARRAY status;
        const ISC_STATUS r = isc_dsql_fetch(status, &m_comando, SQL_DIALECT_V6, m_saida.da());
        // 100 is the fetch call's code for no more rows, not a failure. Rows already read stay
        // valid after the commit below, since lerLinha has converted their values, BLOB contents
        // included.
        if (r == 100) {
            m_fim = true;
            fecharCursor();
            if (m_local && m_transacaoCursor == m_local)
                encerrarLocal(true);
            return false;
        }
        if (r) {
            setLastError(erroDoStatus("Could not fetch next item", status, QSqlError::StatementError));
            return false;
        }
        if (!lerLinha(linha))
            return false;
        nulos.resize(m_nulosSaida.size());
        for (size_t i = 0; i < m_nulosSaida.size(); ++i)
            nulos[i] = m_nulosSaida[i] < 0;
        return true;
    }

    // Turns the descriptor's buffers into values of their own, because the next fetch overwrites
    // those buffers. BLOBs are read at once, in the transaction the cursor belongs to.
    bool lerLinha(QVector<QVariant>& linha) {
        const XSQLDA* s = m_saida.da();
        linha.resize(s->sqld);
        m_nulosLinha.resize(s->sqld);
        for (int i = 0; i < s->sqld; ++i) {
            ISC_STATUS_ARRAY status;
            isc_tr_handle tr = m_transacaoCursor;
            std::optional<QVariant> v = valorColuna(s->sqlvar[i], {numericalPrecisionPolicy(), false},
                                                    m_driver->banco(), &tr, status);
            if (!v) {
                setLastError(erroDoStatus("Unable to read BLOB", status, QSqlError::StatementError));
                return false;
            }
            linha[i] = std::move(*v);
            // The engine marks a null column with a negative indicator.
            m_nulosLinha[static_cast<size_t>(i)] = m_nulosSaida[static_cast<size_t>(i)] < 0;
        }
        return true;
    }

    // Stores the bytes as a new BLOB and gives back its id, which is what the statement receives
    // as the parameter. Empty bytes make a BLOB without segments.
    bool escreverBlob(isc_tr_handle tr, const QByteArray& bytes, ISC_QUAD& id) {
        ISC_STATUS_ARRAY status;
        isc_blob_handle blob = 0;
        if (isc_create_blob2(status, m_driver->banco(), &tr, &blob, &id, 0, nullptr)) {
            setLastError(erroDoStatus("Unable to create BLOB", status, QSqlError::StatementError));
            return false;
        }
        qsizetype feito = 0;
        while (feito < bytes.size()) {
            // A segment's length is an unsigned short, so the data goes in pieces: 70000 bytes
            // become 32767, 32767 and 4466.
            const auto n = static_cast<unsigned short>(std::min<qsizetype>(bytes.size() - feito, 32767));
            if (isc_put_segment(status, &blob, n, bytes.constData() + feito)) {
                setLastError(erroDoStatus("Unable to write BLOB", status, QSqlError::StatementError));
                ISC_STATUS_ARRAY s2;
                // Discards the half-written BLOB, with a status array of its own.
                isc_cancel_blob(s2, &blob);
                return false;
            }
            feito += n;
        }
        if (isc_close_blob(status, &blob)) {
            setLastError(erroDoStatus("Unable to close BLOB", status, QSqlError::StatementError));
            return false;
        }
        return true;
    }

    // The values bound, each in its parameter's form, as Qt's driver converts them; a scaled number as
    // exact text the engine converts to the parameter's own type.
    bool preencherParametros(isc_tr_handle tr) {
        XSQLDA* e = m_entrada.da();
        const QList<QVariant>& valores = boundValues();
        // Both lists get their final size before the loop, because the descriptor keeps pointers
        // into them and growing them later would leave those pointers dangling.
        m_dadosEntrada.resize(e->sqld);
        m_nulosEntrada.assign(e->sqld, 0);
        for (int i = 0; i < e->sqld; ++i) {
            XSQLVAR& v = e->sqlvar[i];
            // Starts again from the engine's description, since the previous run may have turned
            // this entry into text.
            v = m_descritoEntrada[static_cast<size_t>(i)];
            QByteArray& dados = m_dadosEntrada[static_cast<size_t>(i)];
            short& nulo = m_nulosEntrada[static_cast<size_t>(i)];
            // A parameter the engine describes as not nullable (a NOT NULL column's value) takes a null as
            // Qt's driver writes it there: the empty or zero value of its kind. A scaled number goes NULL.
            const bool anulavel = (v.sqltype & 1) || escalado(v);
            v.sqltype |= 1;
            v.sqlind = &nulo;
            // A parameter without a bound value is treated as null.
            const QVariant valor = i < valores.size() ? valores[i] : QVariant();
            if (anulavel && valorNulo(valor)) {
                // The indicator carries the null; sqldata still gets real, zeroed storage.
                nulo = -1;
                dados = QByteArray(v.sqllen + 2 + 8, '\0');
                v.sqldata = dados.data();
                continue;
            }
            const int tipo = v.sqltype & ~1;
            // The type of n decides how many bytes are stored, so each case below casts to exactly
            // the size its SQL type has.
            const auto inteiro = [&](auto n) {
                dados = QByteArray(reinterpret_cast<const char*>(&n), sizeof n);
                v.sqldata = dados.data();
            };
            // 12.34 for a parameter of scale -2 goes as the five characters "12.34" with scale 0,
            // so no binary fraction comes in between.
            if (escalado(v)) {
                dados = parametroExato(valor, -v.sqlscale);
                v.sqltype = SQL_TEXT | 1;
                v.sqlsubtype = 0;
                v.sqlscale = 0;
                v.sqllen = static_cast<ISC_SHORT>(dados.size());
                v.sqldata = dados.data();
                continue;
            }
            switch (tipo) {
            case SQL_INT64:
                inteiro(qint64(valor.toLongLong()));
                break;
            case SQL_LONG:
                if (v.sqllen == 4)
                    inteiro(qint32(valor.toInt()));
                else
                    inteiro(qint64(valor.toLongLong()));
                break;
            case SQL_SHORT:
                inteiro(qint16(valor.toInt()));
                break;
            case SQL_FLOAT:
                inteiro(float(valor.toDouble()));
                break;
            case SQL_DOUBLE:
                inteiro(double(valor.toDouble()));
                break;
            case SQL_TIMESTAMP: {
                const QDateTime dt = valor.toDateTime();
                ISC_TIMESTAMP t{};
                // Days counted from diaZero, and below the time of day in units of a tenth of a
                // millisecond: 01:00 is 3,600,000 ms and is stored as 36,000,000. Invalid dates
                // and times count as 0, which gives a null its zero value where the parameter is
                // not nullable.
                t.timestamp_date = static_cast<ISC_DATE>(diaZero().daysTo(dt.date()));
                t.timestamp_time = static_cast<ISC_TIME>(QTime(0, 0).msecsTo(dt.time()) * 10);
                inteiro(t);
                break;
            }
            case SQL_TYPE_TIME:
                inteiro(static_cast<ISC_TIME>(QTime(0, 0).msecsTo(valor.toTime()) * 10));
                break;
            case SQL_TYPE_DATE:
                inteiro(static_cast<ISC_DATE>(diaZero().daysTo(valor.toDate())));
                break;
            case SQL_BOOLEAN:
                inteiro(static_cast<unsigned char>(valor.toBool() ? 1 : 0));
                break;
            case SQL_BLOB: {
                // Text is stored as UTF-8, while a byte array goes in unchanged.
                const QByteArray bytes =
                    valor.typeId() == QMetaType::QString ? valor.toString().toUtf8() : valor.toByteArray();
                ISC_QUAD id{};
                if (!escreverBlob(tr, bytes, id))
                    return false;
                inteiro(id);
                break;
            }
            case SQL_TEXT:
            case SQL_VARYING: {
                dados = textoDoParametro(valor.toString().toUtf8(), v, tipo);
                v.sqldata = dados.data();
                break;
            }
            default:
                // Anything else as text, which the engine converts.
                dados = valor.toString().toUtf8();
                v.sqltype = SQL_TEXT | 1;
                v.sqlsubtype = 4;
                v.sqlscale = 0;
                v.sqllen = static_cast<ISC_SHORT>(std::min<qsizetype>(dados.size(), 32767));
                // The length was taken first, so an empty text keeps length 0 while sqldata still
                // points to real storage.
                if (dados.isEmpty())
                    dados = QByteArray(1, '\0');
                v.sqldata = dados.data();
                break;
            }
        }
        return true;
    }

    DriverFirebird* m_driver;
    isc_stmt_handle m_comando = 0;
    int m_tipo = 0;
    // The descriptors hold pointers into the buffers declared below, which must therefore stay in
    // place between filling and the engine's call.
    Descritor m_saida;
    Descritor m_entrada;
    // The engine's descriptions as prepared, not altered by runs.
    std::vector<XSQLVAR> m_descritoSaida;
    std::vector<XSQLVAR> m_descritoEntrada;
    QHash<QString, int> m_posicoes; // the columns by upper-case name, taken at the first look-up
    std::vector<std::vector<char>> m_dadosSaida;
    std::vector<short> m_nulosSaida;
    std::vector<QByteArray> m_dadosEntrada;
    std::vector<short> m_nulosEntrada;
    isc_tr_handle m_local = 0;           // a run's own transaction outside the connection's
    isc_tr_handle m_transacaoCursor = 0; // the transaction the open cursor reads in
    quint64 m_epocaCursor = 0;           // the connection's transaction of the cursor, 0 for a run's own
    bool m_cursorAberto = false;
    bool m_fim = false;
    bool m_linhaProcedimento = false; // the row of a procedure call not yet taken
    QVector<QVariant> m_linha;        // the current row of a forward-only query
    std::vector<bool> m_nulosLinha;
    std::vector<QVector<QVariant>> m_linhas; // every row read, for a query that moves back
    std::vector<std::vector<bool>> m_nulosCache;
    // Index of the current row in m_linhas; forward-only queries do not use it.
    int m_atual = -1;
};

// Returns false, changing nothing, when the query belongs to another driver.
bool limparValores(QSqlQuery& query) {
    auto* r = dynamic_cast<ResultadoFirebird*>(const_cast<QSqlResult*>(query.result()));
    if (r)
        r->limparValores();
    return r != nullptr;
}

// The map belongs to the query's result: the pointer must not be kept past its next prepare or its
// destruction. An inactive query or one of another driver gives null.
const QHash<QString, int>* posicoesColunas(const QSqlQuery& query) {
    if (!query.isActive())
        return nullptr;
    auto* r = dynamic_cast<ResultadoFirebird*>(const_cast<QSqlResult*>(query.result()));
    return r ? &r->posicoes() : nullptr;
}

// The false keeps Qt from opening the base connection here; open does that with the caller's
// settings.
DriverFirebird::DriverFirebird(const QString& base) : m_base(QSqlDatabase::database(base, false)) {}

DriverFirebird::~DriverFirebird() {
    // Queries can outlive this object, so each gives up its handles now, while the driver can
    // still be reached.
    liberarResultados();
}

bool DriverFirebird::hasFeature(DriverFeature f) const {
    // With this refused, Qt rewrites named placeholders to positional ones and fills every
    // position of a repeated name. preencherParametros relies on that order.
    if (f == NamedPlaceholders)
        return false;
    return m_base.driver() && m_base.driver()->hasFeature(f);
}

void DriverFirebird::copiarErro(const QSqlError& erro) {
    setLastError(erro);
}

bool DriverFirebird::open(const QString& db, const QString& user, const QString& password,
                          const QString& host, int port, const QString& connOpts) {
    if (!m_base.isValid()) {
        setOpenError(true);
        copiarErro(QSqlError(QStringLiteral("O driver do Firebird (QIBASE) não está disponível."), QString(),
                             QSqlError::ConnectionError));
        return false;
    }
    if (isOpen())
        close();
    m_base.setDatabaseName(db);
    m_base.setUserName(user);
    m_base.setPassword(password);
    m_base.setHostName(host);
    m_base.setPort(port);
    m_base.setConnectOptions(connOpts);
    if (!m_base.open()) {
        setOpenError(true);
        copiarErro(m_base.lastError());
        return false;
    }
    // The attachment handle is shared with the base connection, which opened it and detaches it in
    // close. A handle of another type is taken as 0.
    const QVariant h = m_base.driver()->handle();
    m_banco = h.isValid() && h.metaType() == QMetaType::fromType<isc_db_handle>()
                  ? *static_cast<const isc_db_handle*>(h.constData())
                  : 0;
    m_transacao = 0;
    ++m_epoca;
    setOpen(true);
    setOpenError(false);
    return true;
}

void DriverFirebird::liberarResultados() {
    // Walks a copy, so a change to the set during the loop cannot break the iteration. The results
    // stay registered and can prepare again after a reopen.
    const std::set<ResultadoFirebird*> vivos = m_resultados;
    for (ResultadoFirebird* r : vivos)
        r->abandonar();
}

void DriverFirebird::close() {
    if (isOpen()) {
        // Results go first because dropping their statements needs the live attachment. A
        // transaction still open is then rolled back, so uncommitted work is lost on close.
        liberarResultados();
        if (m_transacao) {
            ISC_STATUS_ARRAY status;
            isc_rollback_transaction(status, &m_transacao);
            m_transacao = 0;
        }
        ++m_epoca;
    }
    if (m_base.isOpen())
        m_base.close();
    m_banco = 0;
    setOpen(false);
    setOpenError(false);
}

QSqlResult* DriverFirebird::createResult() const {
    return new ResultadoFirebird(this);
}

bool DriverFirebird::beginTransaction() {
    if (!isOpen() || isOpenError())
        return false;
    // Transactions do not nest: a second begin fails and leaves the open one untouched.
    if (m_transacao)
        return false;
    ISC_STATUS_ARRAY status;
    if (isc_start_transaction(status, &m_transacao, 1, &m_banco, 0, nullptr)) {
        m_transacao = 0;
        copiarErro(erroDoStatus("Could not start transaction", status, QSqlError::TransactionError));
        return false;
    }
    return true;
}

bool DriverFirebird::terminar(bool confirmar) {
    if (!isOpen() || isOpenError() || !m_transacao)
        return false;
    ISC_STATUS_ARRAY status;
    const ISC_STATUS r = confirmar ? isc_commit_transaction(status, &m_transacao)
                                   : isc_rollback_transaction(status, &m_transacao);
    if (r) {
        copiarErro(erroDoStatus(confirmar ? "Unable to commit transaction" : "Unable to rollback transaction",
                                status, QSqlError::TransactionError));
        // The handle and the epoch stay as they were after a refusal, so the caller can still roll
        // back and open cursors remain tied to the transaction.
        return false;
    }
    m_transacao = 0;
    // Tells every result that cursors opened in this transaction are gone.
    ++m_epoca;
    return true;
}

bool DriverFirebird::commitTransaction() {
    return terminar(true);
}

bool DriverFirebird::rollbackTransaction() {
    return terminar(false);
}

QStringList DriverFirebird::tables(QSql::TableType tipo) const {
    // Questions about the schema, value formatting and identifiers go to the base driver, here and
    // in the methods below, with an empty answer or Qt's generic one when there is none.
    return m_base.driver() ? m_base.driver()->tables(tipo) : QStringList();
}

QSqlIndex DriverFirebird::primaryIndex(const QString& tabela) const {
    return m_base.driver() ? m_base.driver()->primaryIndex(tabela) : QSqlIndex();
}

QSqlRecord DriverFirebird::record(const QString& tabela) const {
    return m_base.driver() ? m_base.driver()->record(tabela) : QSqlRecord();
}

QString DriverFirebird::formatValue(const QSqlField& campo, bool aparar) const {
    return m_base.driver() ? m_base.driver()->formatValue(campo, aparar)
                           : QSqlDriver::formatValue(campo, aparar);
}

QString DriverFirebird::escapeIdentifier(const QString& nome, IdentifierType tipo) const {
    return m_base.driver() ? m_base.driver()->escapeIdentifier(nome, tipo)
                           : QSqlDriver::escapeIdentifier(nome, tipo);
}

int DriverFirebird::maximumIdentifierLength(IdentifierType tipo) const {
    return m_base.driver() ? m_base.driver()->maximumIdentifierLength(tipo)
                           : QSqlDriver::maximumIdentifierLength(tipo);
}

QVariant DriverFirebird::handle() const {
    return m_base.driver() ? m_base.driver()->handle() : QVariant();
}

} // namespace ortaga::internal
