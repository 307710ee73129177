#include "DriverFirebird.h"

#include "Currency.h"
#include "FormatoNumero.h"
#include "GravaLog.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <ibase.h>

#include <cmath>
#include <optional>
#include <vector>

namespace ortaga::internal {

// How one statement text runs: the text prepared, the scale of each "?" that goes as text (-1: as bound)
// and of each column that comes as text (-1: as the driver reads it), with those columns' own fields.
struct PlanoComando {
    QString texto;
    std::vector<int> escalaParametro;
    std::vector<int> escalaColuna;
    QHash<int, QSqlField> campos;
    bool reescrito() const {
        for (int e : escalaParametro)
            if (e >= 0)
                return true;
        for (int e : escalaColuna)
            if (e >= 0)
                return true;
        return false;
    }
};

std::optional<isc_stmt_handle> comandoDe(const QSqlQuery& q) {
    if (!q.result())
        return std::nullopt;
    const QVariant h = q.result()->handle();
    if (!h.isValid() || h.metaType() != QMetaType::fromType<isc_stmt_handle>())
        return std::nullopt;
    const isc_stmt_handle c = *static_cast<const isc_stmt_handle*>(h.constData());
    return c ? std::optional(c) : std::nullopt;
}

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
        if (da->sqld > da->sqln) {
            vagas = da->sqld;
            continue;
        }
        return std::vector<XSQLVAR>(da->sqlvar, da->sqlvar + da->sqld);
    }
}

namespace {

// Room for the text of any NUMERIC(18, s): 19 digits, sign, point and a leading zero.
constexpr const char* TextoNumero = "VARCHAR(32)";
constexpr qsizetype LimitePlanos = 4096;

bool escalado(const XSQLVAR& v) {
    const int tipo = v.sqltype & ~1;
    return v.sqlscale < 0 && (tipo == SQL_SHORT || tipo == SQL_LONG || tipo == SQL_INT64);
}

// The type a parameter was described as, written as SQL.
QString tipoSql(const XSQLVAR& v) {
    const int tipo = v.sqltype & ~1;
    const int precisao = tipo == SQL_SHORT ? 4 : tipo == SQL_LONG ? 9 : 18;
    return QStringLiteral("NUMERIC(%1,%2)").arg(precisao).arg(-v.sqlscale);
}

int tipoComando(isc_stmt_handle comando) {
    ISC_STATUS_ARRAY status;
    char item = isc_info_sql_stmt_type;
    char resposta[16] = {};
    if (isc_dsql_sql_info(status, &comando, 1, &item, sizeof resposta, resposta) ||
        resposta[0] != isc_info_sql_stmt_type)
        return 0;
    const short n = static_cast<short>(isc_vax_integer(resposta + 1, 2));
    return static_cast<int>(isc_vax_integer(resposta + 3, n));
}

// Where the statement's "?" are, and its top-level RETURNING list (outside literals, quoted names and
// comments).
struct Lexico {
    std::vector<qsizetype> interrogacoes;
    qsizetype retorno = -1;                 // just after the word RETURNING
    std::vector<qsizetype> virgulasRetorno; // top-level commas after it
    bool bloqueio = false;                  // WITH LOCK or FOR UPDATE: rows taken, no derived table
};

Lexico analisar(const QString& sql) {
    Lexico l;
    const qsizetype n = sql.size();
    int profundidade = 0;
    QStringView anterior; // the last word at the top level
    const auto palavra = [](QStringView p, const char* w) {
        return p.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    };
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            const qsizetype fim = sql.indexOf(c, i + 1);
            i = fim < 0 ? n : fim + 1;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            const qsizetype fim = sql.indexOf(QLatin1Char('\n'), i);
            i = fim < 0 ? n : fim;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype fim = sql.indexOf(QLatin1String("*/"), i + 2);
            i = fim < 0 ? n : fim + 2;
        } else if (c == u'?') {
            l.interrogacoes.push_back(i++);
        } else if (c == u'(') {
            ++profundidade, ++i;
        } else if (c == u')') {
            --profundidade, ++i;
        } else if (c == u',' && profundidade == 0 && l.retorno >= 0) {
            l.virgulasRetorno.push_back(i++);
        } else if (c.isLetter() || c == u'_') {
            qsizetype j = i + 1;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == u'_' || sql[j] == u'$'))
                ++j;
            const QStringView p = QStringView(sql).mid(i, j - i);
            if (profundidade == 0) {
                if (l.retorno < 0 && palavra(p, "RETURNING"))
                    l.retorno = j;
                if ((palavra(anterior, "WITH") && palavra(p, "LOCK")) ||
                    (palavra(anterior, "FOR") && palavra(p, "UPDATE")))
                    l.bloqueio = true;
                anterior = p;
            }
            i = j;
        } else {
            ++i;
        }
    }
    return l;
}

QString nomeDe(const XSQLVAR& v) {
    // Written back as the engine gave it, so that the new column carries the same bytes.
    return QString::fromUtf8(v.aliasname, v.aliasname_length);
}

QString aspas(const QString& nome) {
    return QLatin1Char('"') + QString(nome).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

// The field Qt's driver would describe for a scaled column: a double, with its scale as precision.
QSqlField campoOriginal(const XSQLVAR& v) {
    QSqlField f(QString::fromLatin1(v.aliasname, v.aliasname_length).simplified(),
                QMetaType::fromType<double>(), QString::fromLatin1(v.relname, v.relname_length).simplified());
    const int tipo = v.sqltype & ~1;
    f.setLength(tipo == SQL_SHORT ? 4 : tipo == SQL_LONG ? 9 : 18);
    f.setPrecision(-v.sqlscale);
    f.setRequiredStatus((v.sqltype & 1) == 0 ? QSqlField::Required : QSqlField::Optional);
    f.setSqlType(v.sqltype);
    return f;
}

// The columns of a SELECT come out of it as a derived table, the scaled ones as text.
QString selectExato(const QString& sql, const std::vector<XSQLVAR>& saida) {
    QString interno = sql;
    while (!interno.isEmpty() && (interno.back().isSpace() || interno.back() == u';'))
        interno.chop(1);
    QStringList colunas, nomes;
    for (size_t i = 0; i < saida.size(); ++i) {
        const QString c = QStringLiteral("ORTAGA_EXATO.C%1").arg(i + 1);
        QString item =
            escalado(saida[i]) ? QStringLiteral("CAST(%1 AS %2)").arg(c, QLatin1String(TextoNumero)) : c;
        if (saida[i].aliasname_length > 0)
            item += QStringLiteral(" AS ") + aspas(nomeDe(saida[i]));
        colunas << item;
        nomes << QStringLiteral("C%1").arg(i + 1);
    }
    // The inner text ends on its own line: a closing "--" comment stays a comment.
    return QStringLiteral("SELECT %1 FROM (\n%2\n) ORTAGA_EXATO (%3)")
        .arg(colunas.join(QStringLiteral(", ")), interno, nomes.join(QStringLiteral(", ")));
}

// The scaled items of a RETURNING list as text, under the names they had.
std::optional<QString> retornoExato(const QString& sql, const Lexico& l, const std::vector<XSQLVAR>& saida) {
    if (l.retorno < 0 || l.virgulasRetorno.size() + 1 != saida.size())
        return std::nullopt;
    static const QRegularExpression apelido(
        QStringLiteral(R"(^(.*?\S)\s+(?:AS\s+)?("(?:[^"]|"")+"|[A-Za-z][A-Za-z0-9_$]*)$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QString r = sql.left(l.retorno);
    qsizetype inicio = l.retorno;
    for (size_t i = 0; i < saida.size(); ++i) {
        const qsizetype fim = i < l.virgulasRetorno.size() ? l.virgulasRetorno[i] : sql.size();
        QString item = sql.mid(inicio, fim - inicio);
        if (escalado(saida[i])) {
            QString expressao = item.trimmed();
            while (expressao.endsWith(QLatin1Char(';')))
                expressao = expressao.chopped(1).trimmed();
            const QString nome = nomeDe(saida[i]);
            if (const auto m = apelido.match(expressao); m.hasMatch()) {
                QString dado = m.captured(2);
                if (dado.startsWith(QLatin1Char('"')))
                    dado = dado.mid(1, dado.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
                else
                    dado = dado.toUpper();
                if (dado == nome)
                    expressao = m.captured(1);
            }
            item = QStringLiteral(" CAST(%1 AS %2) AS %3")
                       .arg(expressao, QLatin1String(TextoNumero), aspas(nome));
        }
        r += item;
        if (i < l.virgulasRetorno.size())
            r += QLatin1Char(',');
        inicio = fim + 1;
    }
    return r;
}

// The plan of a statement Qt's driver has prepared as written.
std::shared_ptr<PlanoComando> planejar(const QString& sql, const QSqlQuery& preparada) {
    auto p = std::make_shared<PlanoComando>();
    p->texto = sql;
    const std::optional<isc_stmt_handle> comando = comandoDe(preparada);
    if (!comando)
        return p;
    const auto entrada = descrever(*comando, true);
    const auto saida = descrever(*comando, false);
    if (!entrada || !saida)
        return p;
    const Lexico l = analisar(sql);
    p->escalaParametro.assign(entrada->size(), -1);
    p->escalaColuna.assign(saida->size(), -1);
    // Parameters: each scaled one as a text cast back to its type.
    QString texto = sql;
    if (l.interrogacoes.size() == entrada->size()) {
        for (qsizetype i = static_cast<qsizetype>(entrada->size()) - 1; i >= 0; --i) {
            const XSQLVAR& v = (*entrada)[static_cast<size_t>(i)];
            if (!escalado(v))
                continue;
            texto.replace(l.interrogacoes[static_cast<size_t>(i)], 1,
                          QStringLiteral("CAST(CAST(? AS VARCHAR(40)) AS %1)").arg(tipoSql(v)));
            p->escalaParametro[static_cast<size_t>(i)] = -v.sqlscale;
        }
    }
    bool colunas = false;
    for (const XSQLVAR& v : *saida)
        colunas = colunas || escalado(v);
    if (colunas) {
        const int tipo = tipoComando(*comando);
        std::optional<QString> exato;
        if (tipo == isc_info_sql_stmt_select && !l.bloqueio)
            exato = selectExato(texto, *saida);
        else if (tipo == isc_info_sql_stmt_insert || tipo == isc_info_sql_stmt_update ||
                 tipo == isc_info_sql_stmt_delete || tipo == isc_info_sql_stmt_exec_procedure)
            // A data statement with RETURNING is described as a procedure call; a call itself has no list.
            exato = retornoExato(texto, analisar(texto), *saida);
        if (exato) {
            texto = *exato;
            for (size_t i = 0; i < saida->size(); ++i)
                if (escalado((*saida)[i])) {
                    p->escalaColuna[i] = -(*saida)[i].sqlscale;
                    p->campos.insert(static_cast<int>(i), campoOriginal((*saida)[i]));
                }
        }
    }
    p->texto = texto;
    return p;
}

// A scaled parameter's value as exact text in the parameter's scale (halves away from zero). What is no
// number goes as Qt's driver took it: its value as a double, 0 for text that is none.
QVariant parametroExato(const QVariant& v, int casas) {
    // Null as Qt's drivers take it: a null text is NULL too.
    if (!v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isNull()) ||
        (v.typeId() == QMetaType::QByteArray && v.toByteArray().isNull()))
        return QVariant(QMetaType::fromType<QString>());
    std::optional<NumeroExato> n = numeroExato(v);
    if (!n) {
        const double d = v.toDouble();
        n = std::isfinite(d) ? numeroExato(QVariant(d)) : std::nullopt;
    }
    return formatarNumero(n.value_or(NumeroExato()), casas);
}

// A column read as text, as Qt's driver gives a NUMERIC under each policy ("12.5" under HighPrecision).
QVariant colunaExata(const QVariant& v, QSql::NumericalPrecisionPolicy politica) {
    if (v.isNull())
        return QVariant(politica == QSql::HighPrecision ? QMetaType::fromType<QString>()
                                                        : QMetaType::fromType<double>());
    QString t = v.toString().trimmed();
    switch (politica) {
    case QSql::LowPrecisionInt32:
        return static_cast<int>(qRound64(t.toDouble()));
    case QSql::LowPrecisionInt64:
        return static_cast<qlonglong>(qRound64(t.toDouble()));
    case QSql::LowPrecisionDouble:
        return t.toDouble();
    case QSql::HighPrecision:
        break;
    }
    if (t.contains(QLatin1Char('.'))) {
        qsizetype n = t.size();
        while (n > 0 && t[n - 1] == u'0')
            --n;
        if (n > 0 && t[n - 1] == u'.')
            --n;
        t.truncate(n);
        if (t == QLatin1String("-0"))
            t = QStringLiteral("0");
    }
    return t;
}

bool pareceSelect(const QString& sql) {
    static const QRegularExpression select(QStringLiteral(R"(^\s*(SELECT|WITH)\b)"),
                                           QRegularExpression::CaseInsensitiveOption);
    return select.match(sql).hasMatch();
}

bool pareceDefinicao(const QString& sql) {
    static const QRegularExpression definicao(
        QStringLiteral(R"(^\s*(CREATE|ALTER|DROP|RECREATE|DECLARE|COMMENT|SET\s+GENERATOR)\b)"),
        QRegularExpression::CaseInsensitiveOption);
    return definicao.match(sql).hasMatch();
}

// A query of the connection: every call goes to a query of Qt's driver, with the plan's text, values and
// columns.
class ResultadoFirebird : public QSqlResult {
public:
    explicit ResultadoFirebird(const DriverFirebird* driver)
        : QSqlResult(driver), m_driver(driver), m_q(driver->base()) {}

protected:
    QVariant handle() const override { return m_q.result() ? m_q.result()->handle() : QVariant(); }

    bool prepare(const QString& sql) override {
        m_plano.reset();
        if (std::shared_ptr<const PlanoComando> p = m_driver->plano(sql)) {
            m_q = nova();
            if (m_q.prepare(p->texto)) {
                m_plano = std::move(p);
                return true;
            }
            m_driver->esquecerPlano(sql);
        }
        m_q = nova();
        if (!m_q.prepare(sql)) {
            setLastError(m_q.lastError());
            return false;
        }
        std::shared_ptr<const PlanoComando> p = planejar(sql, m_q);
        if (p->reescrito()) {
            QSqlQuery exata = nova();
            if (exata.prepare(p->texto)) {
                m_q = std::move(exata);
            } else {
                GravaLog(QStringLiteral("Comando sem leitura exata de NUMERIC (%1): %2")
                             .arg(exata.lastError().text(), p->texto.left(300)));
                auto comoEscrito = std::make_shared<PlanoComando>();
                comoEscrito->texto = sql;
                p = std::move(comoEscrito);
            }
        }
        m_driver->guardarPlano(sql, p);
        m_plano = std::move(p);
        return true;
    }

    bool exec() override {
        const QList<QVariant>& valores = boundValues();
        for (int i = 0; i < valores.size(); ++i) {
            const int casas = m_plano && static_cast<size_t>(i) < m_plano->escalaParametro.size()
                                  ? m_plano->escalaParametro[static_cast<size_t>(i)]
                                  : -1;
            m_q.bindValue(i, casas >= 0 ? parametroExato(valores[i], casas) : valores[i], bindValueType(i));
        }
        return executar(m_q.exec());
    }

    bool reset(const QString& sql) override {
        if (pareceSelect(sql))
            return prepare(sql) && exec();
        if (pareceDefinicao(sql))
            m_driver->esquecerPlanos();
        m_plano.reset();
        m_q = nova();
        return executar(m_q.exec(sql));
    }

    QVariant data(int i) override {
        const QVariant v = m_q.value(i);
        if (!m_plano || i < 0 || static_cast<size_t>(i) >= m_plano->escalaColuna.size() ||
            m_plano->escalaColuna[static_cast<size_t>(i)] < 0)
            return v;
        return colunaExata(v, numericalPrecisionPolicy());
    }
    bool isNull(int i) override { return m_q.isNull(i); }

    bool fetch(int i) override { return mover(m_q.seek(i)); }
    bool fetchFirst() override { return mover(m_q.first()); }
    bool fetchLast() override { return mover(m_q.last()); }
    bool fetchNext() override { return mover(m_q.next()); }
    bool fetchPrevious() override { return mover(m_q.previous()); }

    int size() override { return m_q.size(); }
    int numRowsAffected() override { return m_q.numRowsAffected(); }

    QSqlRecord record() const override {
        QSqlRecord r = m_q.record();
        if (m_plano)
            for (auto i = m_plano->campos.cbegin(); i != m_plano->campos.cend(); ++i)
                if (i.key() < r.count())
                    r.replace(i.key(), i.value());
        return r;
    }

    void setForwardOnly(bool sim) override {
        QSqlResult::setForwardOnly(sim);
        m_q.setForwardOnly(sim);
    }
    void setNumericalPrecisionPolicy(QSql::NumericalPrecisionPolicy politica) override {
        QSqlResult::setNumericalPrecisionPolicy(politica);
        m_q.setNumericalPrecisionPolicy(politica);
    }
    void detachFromResultSet() override { m_q.finish(); }

private:
    QSqlQuery nova() const {
        QSqlQuery q(m_driver->base());
        q.setForwardOnly(isForwardOnly());
        q.setNumericalPrecisionPolicy(numericalPrecisionPolicy());
        return q;
    }

    bool executar(bool ok) {
        setSelect(m_q.isSelect());
        setActive(ok && m_q.isActive());
        setAt(QSql::BeforeFirstRow);
        // Also an error with the run reported done: a definition the engine refuses only at its commit.
        if (!ok || m_q.lastError().isValid())
            setLastError(m_q.lastError());
        return ok;
    }

    bool mover(bool ok) {
        if (ok)
            setAt(m_q.at());
        else if (m_q.lastError().isValid())
            setLastError(m_q.lastError());
        return ok;
    }

    const DriverFirebird* m_driver;
    QSqlQuery m_q;
    std::shared_ptr<const PlanoComando> m_plano;
};

} // namespace

DriverFirebird::DriverFirebird(const QString& base) : m_base(QSqlDatabase::database(base, false)) {}

DriverFirebird::~DriverFirebird() = default;

bool DriverFirebird::hasFeature(DriverFeature f) const {
    if (f == NamedPlaceholders)
        return false;
    return m_base.driver() && m_base.driver()->hasFeature(f);
}

void DriverFirebird::copiarErro(const QSqlError& erro) {
    setLastError(erro);
}

bool DriverFirebird::open(const QString& db, const QString& user, const QString& password,
                          const QString& host, int port, const QString& connOpts) {
    m_planos.clear();
    if (!m_base.isValid()) {
        setOpenError(true);
        copiarErro(QSqlError(QStringLiteral("O driver do Firebird (QIBASE) não está disponível."), QString(),
                             QSqlError::ConnectionError));
        return false;
    }
    if (m_base.isOpen())
        m_base.close();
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
    setOpen(true);
    setOpenError(false);
    return true;
}

void DriverFirebird::close() {
    m_planos.clear();
    if (m_base.isOpen())
        m_base.close();
    setOpen(false);
    setOpenError(false);
}

QSqlResult* DriverFirebird::createResult() const {
    return new ResultadoFirebird(this);
}

bool DriverFirebird::beginTransaction() {
    if (m_base.transaction())
        return true;
    copiarErro(m_base.lastError());
    return false;
}

bool DriverFirebird::commitTransaction() {
    if (m_base.commit())
        return true;
    copiarErro(m_base.lastError());
    return false;
}

bool DriverFirebird::rollbackTransaction() {
    if (m_base.rollback())
        return true;
    copiarErro(m_base.lastError());
    return false;
}

QStringList DriverFirebird::tables(QSql::TableType tipo) const {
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

std::shared_ptr<const PlanoComando> DriverFirebird::plano(const QString& sql) const {
    return m_planos.value(sql);
}

void DriverFirebird::guardarPlano(const QString& sql, std::shared_ptr<const PlanoComando> plano) const {
    // Statement texts are the program's own; a text built with values in it would fill this forever.
    if (m_planos.size() >= LimitePlanos)
        m_planos.clear();
    m_planos.insert(sql, std::move(plano));
}

} // namespace ortaga::internal
