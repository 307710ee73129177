#include "Conexao.h"

#include "BancoIni.h"
#include "ColunasConsulta.h"
#include "DriverFirebird.h"
#include "GravaLog.h"
#include "Preparos.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <utility>

namespace ortaga {

namespace {

void executarAposConfirmar(const std::function<void()>& acao) {
    try {
        acao();
    } catch (const std::exception& e) {
        GravaLog(QStringLiteral("Após confirmar a transação: ") + QString::fromUtf8(e.what()));
    }
}

using internal::conexaoPerdida;

ErroBanco erroDe(const QSqlError& e) {
    if (conexaoPerdida(e))
        return internal::erroSemConexao(e.databaseText().trimmed() + QLatin1Char(' ') +
                                        e.driverText().trimmed());
    QString texto = e.databaseText().trimmed();
    const QString driver = e.driverText().trimmed();
    if (texto.isEmpty())
        texto = driver;
    else if (!driver.isEmpty() && !texto.contains(driver))
        texto = driver + QLatin1String(": ") + texto;
    return ErroBanco(texto, e.nativeErrorCode());
}

std::atomic<quint64> g_preparos{0};

} // namespace

// Texts of the engine for an attachment that is gone (the connection must be opened again).
bool internal::conexaoPerdida(const QSqlError& e) {
    static const char* const marcas[] = {
        "connection shutdown", "connection lost", "error reading data from the connection",
        "error writing data to the connection", "unable to complete network request"};
    const QString texto = e.databaseText() + QLatin1Char(' ') + e.driverText();
    for (const char* m : marcas)
        if (texto.contains(QLatin1String(m), Qt::CaseInsensitive))
            return true;
    return false;
}

ErroBanco internal::erroSemConexao(const QString& detalhe) {
    const QString texto =
        QString::fromUtf8("Sem conexão com o servidor do banco de dados: a operação não foi "
                          "concluída. O sistema está tentando de novo; repita a operação.");
    GravaLog(texto + QLatin1String(" (") + detalhe.trimmed() + QLatin1Char(')'));
    return ErroBanco(texto, QString());
}

void internal::contarPreparo() {
    g_preparos.fetch_add(1, std::memory_order_relaxed);
}

quint64 internal::preparosFeitos() {
    return g_preparos.load(std::memory_order_relaxed);
}

namespace {
// Qt's own Firebird connection under the program's one, which speaks through the exact driver.
QString nomeBase(const QString& nome) {
    return nome + QStringLiteral("#QIBASE");
}
} // namespace

Conexao::Conexao(const QString& nome) : m_nome(nome) {
    QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), nomeBase(m_nome));
    QSqlDatabase::addDatabase(new internal::DriverFirebird(nomeBase(m_nome)), m_nome);
}

Conexao::~Conexao() {
    esquecerPreparadas();
    encerrarLeituras();
    {
        QSqlDatabase d = QSqlDatabase::database(m_nome, false);
        if (d.isOpen())
            d.close();
    }
    QSqlDatabase::removeDatabase(m_nome);
    QSqlDatabase::removeDatabase(nomeBase(m_nome));
}

void Conexao::configurar(const QString& servidor, const QString& banco, const QString& usuario,
                         const QString& senha, int porta) {
    QSqlDatabase d = db();
    m_servidor = servidor;
    m_banco = banco;
    d.setHostName(servidor);
    d.setDatabaseName(banco);
    d.setUserName(usuario);
    d.setPassword(senha);
    d.setPort(porta > 0 ? porta : -1);
    d.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
}

void Conexao::configurar(const BancoIni& ini, const QString& pastaPrograma) {
    configurar(ini.ip, ini.caminhoBanco(pastaPrograma), ini.usuario, ini.senha,
               ini.embutido() ? 0 : ini.porta);
}

void Conexao::conectar() {
    QSqlDatabase d = db();
    if (!QSqlDatabase::database(nomeBase(m_nome), false).isValid())
        throw ErroBanco(QStringLiteral("O driver do Firebird (QIBASE) não está disponível."), QString());
    encerrarLeituras();
    if (!d.open())
        throw erroDe(d.lastError());
    static std::atomic<quint64> geracoes{0};
    m_geracao = ++geracoes;
    esquecerPreparadas();
    m_emTransacao = false;
    m_perdida = false;
    if (aposConectar) {
        try {
            aposConectar();
        } catch (const ErroBanco&) {
            encerrarLeituras();
            d.close();
            throw;
        } catch (const std::exception& e) {
            encerrarLeituras();
            d.close();
            throw ErroBanco(QString::fromStdString(e.what()), QString());
        }
    }
}

void Conexao::desconectar() {
    esquecerPreparadas();
    encerrarLeituras();
    QSqlDatabase d = db();
    if (d.isOpen())
        d.close();
    m_emTransacao = false;
    m_perdida = false;
}

bool Conexao::conectado() const {
    return db().isOpen();
}

QSqlDatabase Conexao::db() const {
    return QSqlDatabase::database(m_nome, false);
}

void Conexao::commit() {
    if (!m_emTransacao)
        return;
    m_emTransacao = false;
    auto acoes = std::move(m_aposConfirmar);
    m_aposConfirmar.clear();
    QSqlDatabase d = db();
    if (!d.commit())
        throw erroDe(d.lastError());
    for (const auto& acao : acoes)
        executarAposConfirmar(acao);
}

void Conexao::aposConfirmar(std::function<void()> acao) {
    if (m_emTransacao)
        m_aposConfirmar.push_back(std::move(acao));
    else
        executarAposConfirmar(acao);
}

void Conexao::rollback() {
    if (!m_emTransacao)
        return;
    m_emTransacao = false;
    m_desfeita = m_transacao;
    m_aposConfirmar.clear();
    QSqlDatabase d = db();
    if (!d.rollback())
        throw erroDe(d.lastError());
}

std::optional<QSqlQuery> Conexao::retirarPreparada(const QString& sql) const {
    const auto i = m_preparadas.find(sql);
    if (i == m_preparadas.end())
        return std::nullopt;
    QSqlQuery q = std::move(i.value());
    m_preparadas.erase(i);
    // Values of the statement's last run are not carried into the next one.
    if (!internal::limparValores(q)) {
        const qsizetype n = q.boundValues().size();
        for (qsizetype p = 0; p < n; ++p)
            q.bindValue(static_cast<int>(p), QVariant());
    }
    return q;
}

void Conexao::devolverPreparada(const QString& sql, QSqlQuery query) const {
    // A connection running hundreds of kinds of statements keeps the first ones.
    constexpr qsizetype Limite = 256;
    // Whatever the last run left open (a cursor, a read's own transaction) ends here.
    query.finish();
    if (!m_guardarPreparadas || !conectado() || m_preparadas.size() >= Limite || m_preparadas.contains(sql))
        return;
    m_preparadas.insert(sql, std::move(query));
}

void Conexao::guardarPreparadas(bool guardar) {
    m_guardarPreparadas = guardar;
    if (!guardar)
        esquecerPreparadas();
}

void Conexao::esquecerPreparadas() const {
    m_preparadas.clear();
}

bool Conexao::reabrirSePerdida(const QSqlError& erro) const {
    auto* self = const_cast<Conexao*>(this);
    // Inside a transaction the work is lost with the attachment: the caller fails, and the next action
    // outside it opens the connection again.
    if (m_emTransacao) {
        if (conexaoPerdida(erro))
            self->m_perdida = true;
        return false;
    }
    // Also a connection that an earlier failure left lost (the server was still down, or a transaction
    // was running then).
    if (!conexaoPerdida(erro) && !m_perdida)
        return false;
    try {
        self->desconectar();
        self->conectar();
    } catch (const Erro&) {
        self->m_perdida = true;
        return false;
    }
    return true;
}

namespace {
bool pareceDefinicao(const QString& sql) {
    static const QRegularExpression definicao(
        QStringLiteral(R"(^\s*(CREATE|ALTER|DROP|RECREATE|DECLARE|COMMENT|SET\s+GENERATOR|GRANT|REVOKE)\b)"),
        QRegularExpression::CaseInsensitiveOption);
    return definicao.match(sql).hasMatch();
}
bool comandoDeDados(const QString& sql) {
    static const QRegularExpression dml(QStringLiteral("^\\s*(INSERT|UPDATE|DELETE|MERGE)\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    return dml.match(sql).hasMatch();
}
} // namespace

int Conexao::executar(const QString& sql, const Parametros& parametros) {
    if (parametros.empty() &&
        (sql.contains(QLatin1Char(':')) || pareceDefinicao(sql) || !comandoDeDados(sql))) {
        // Run as written: without values there is nothing to bind, and ":NAME" inside procedure and trigger
        // bodies must reach the engine untouched. A definition may change what the statements kept by this
        // connection were prepared for, and the engine refuses to change a table a prepared statement holds:
        // they are let go first.
        if (pareceDefinicao(sql) || !comandoDeDados(sql)) {
            esquecerPreparadas();
            encerrarLeituras();
        }
        QSqlQuery q(db());
        q.setForwardOnly(true);
        if (!q.exec(sql)) {
            if (!reabrirSePerdida(q.lastError()))
                throw erroDe(q.lastError());
            q = QSqlQuery(db());
            if (!q.exec(sql))
                throw erroDe(q.lastError());
        }
        // A statement of its own is committed inside exec(): a definition the engine refuses only then (a
        // table a view still uses) comes back as the query's error.
        if (q.lastError().isValid())
            throw erroDe(q.lastError());
        return comandoDeDados(sql) ? q.numRowsAffected() : 0;
    }
    Consulta c(*this, sql);
    c.bind(parametros).executar();
    // Row counts exist only for data statements.
    return comandoDeDados(sql) ? c.linhasAfetadas() : 0;
}

Consulta::Consulta(const Conexao& conexao) : m_conexao(&conexao), m_query(conexao.db()) {
    m_query.setForwardOnly(true);
    m_query.setNumericalPrecisionPolicy(QSql::HighPrecision);
}

Consulta::~Consulta() {
    devolver();
}

Consulta::Consulta(Consulta&& outra) noexcept
    : m_conexao(outra.m_conexao), m_query(std::move(outra.m_query)), m_sql(std::move(outra.m_sql)),
      m_valores(std::move(outra.m_valores)), m_colunas(std::move(outra.m_colunas)),
      m_guardar(std::exchange(outra.m_guardar, false)) {}

Consulta& Consulta::operator=(Consulta&& outra) noexcept {
    if (this == &outra)
        return *this;
    devolver();
    m_conexao = outra.m_conexao;
    m_query = std::move(outra.m_query);
    m_sql = std::move(outra.m_sql);
    m_valores = std::move(outra.m_valores);
    m_colunas = std::move(outra.m_colunas);
    m_guardar = std::exchange(outra.m_guardar, false);
    return *this;
}

bool Consulta::devolver() {
    if (!std::exchange(m_guardar, false))
        return false;
    m_conexao->devolverPreparada(m_sql, std::move(m_query));
    return true;
}

void Consulta::novaQuery() {
    m_guardar = false;
    m_colunas.clear();
    m_query = QSqlQuery(m_conexao->db());
    m_query.setForwardOnly(true);
    m_query.setNumericalPrecisionPolicy(QSql::HighPrecision);
}

Consulta::Consulta(const Conexao& conexao, const QString& sql) : Consulta(conexao) {
    preparar(sql);
}

void Consulta::preparar(const QString& sql) {
    // The statement this query held stays with the connection: this one starts on a query of its own.
    if (devolver())
        novaQuery();
    m_sql = sql;
    m_valores.clear();
    m_colunas.clear();
    if (std::optional<QSqlQuery> pronta = m_conexao->retirarPreparada(sql)) {
        m_query = std::move(*pronta);
        m_query.setForwardOnly(true);
        m_query.setNumericalPrecisionPolicy(QSql::HighPrecision);
        m_guardar = true;
        return;
    }
    if (m_query.prepare(sql)) {
        m_guardar = true;
        return;
    }
    if (!m_conexao->reabrirSePerdida(m_query.lastError()))
        throw erroDe(m_query.lastError());
    novaQuery();
    if (!m_query.prepare(sql))
        throw erroDe(m_query.lastError());
}

Consulta& Consulta::bind(const QString& nome, const QVariant& valor) {
    const QString n = nome.startsWith(QLatin1Char(':')) ? nome : QLatin1Char(':') + nome;
    m_query.bindValue(n, valor);
    m_valores.emplace_back(n, valor);
    return *this;
}

Consulta& Consulta::bind(const QString& nome, Currency valor) {
    return bind(nome, QVariant(valor.toString(4)));
}

Consulta& Consulta::bind(const Parametros& parametros) {
    for (const auto& [nome, valor] : parametros)
        bind(nome, valor);
    return *this;
}

Consulta& Consulta::executar() {
    if (m_query.exec())
        return *this;
    if (!m_conexao->reabrirSePerdida(m_query.lastError()))
        throw erroDe(m_query.lastError());
    // The statement again on the new attachment, with the same values.
    novaQuery();
    if (!m_query.prepare(m_sql))
        throw erroDe(m_query.lastError());
    m_guardar = true;
    for (const auto& [nome, valor] : m_valores)
        m_query.bindValue(nome, valor);
    if (!m_query.exec())
        throw erroDe(m_query.lastError());
    return *this;
}

bool Consulta::proximo() {
    return m_query.next();
}

namespace {
// CHAR columns come padded to their byte length (UTF8: four per character); trailing blanks are dropped.
QVariant semBrancosFinais(QVariant v) {
    if (v.typeId() != QMetaType::QString)
        return v;
    QString s = v.toString();
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ')
        --n;
    if (n == s.size())
        return v;
    s.truncate(n);
    return s;
}
} // namespace

QStringList Consulta::colunas() const {
    if (std::optional<QStringList> doComando = internal::colunasFirebird(m_query))
        return *doComando;
    QStringList nomes;
    const QSqlRecord r = m_query.record();
    for (int i = 0; i < r.count(); ++i)
        nomes << r.fieldName(i);
    return nomes;
}

int Consulta::indice(const QString& coluna) const {
    if (const QHash<QString, int>* posicoes = internal::posicoesColunas(m_query)) {
        if (const auto i = posicoes->constFind(coluna); i != posicoes->cend())
            return i.value();
        return posicoes->value(coluna.toUpper(), -1);
    }
    if (m_colunas.isEmpty()) {
        const QStringList nomes = colunas();
        // The first of two columns with one name, as the driver's own look-up.
        for (qsizetype i = nomes.size() - 1; i >= 0; --i)
            m_colunas.insert(nomes[i].toUpper(), static_cast<int>(i));
    }
    // Names are mostly written in capitals already: no upper-cased copy for those.
    if (const auto i = m_colunas.constFind(coluna); i != m_colunas.cend())
        return i.value();
    return m_colunas.value(coluna.toUpper(), -1);
}

QVariant Consulta::valor(const QString& coluna) const {
    return semBrancosFinais(m_query.value(indice(coluna)));
}
QVariant Consulta::valor(int indice) const {
    return semBrancosFinais(m_query.value(indice));
}
bool Consulta::nulo(const QString& coluna) const {
    const int i = indice(coluna);
    return i < 0 || m_query.isNull(i);
}
QString Consulta::texto(const QString& coluna) const {
    return valor(coluna).toString();
}
qint64 Consulta::inteiro(const QString& coluna) const {
    return m_query.value(indice(coluna)).toLongLong();
}
Currency Consulta::moeda(const QString& coluna) const {
    return paraMoeda(m_query.value(indice(coluna)));
}
int Consulta::linhasAfetadas() const {
    return m_query.numRowsAffected();
}

bool ErroBanco::conflito() const {
    // -913: deadlock / update conflict after waiting for the other transaction; -901 with a lock conflict.
    return m_codigo == QLatin1String("-913") ||
           (m_codigo == QLatin1String("-901") && mensagem().contains(QLatin1String("lock conflict")));
}

void emTransacao(Conexao& conexao, const std::function<void()>& operacao, int tentativas) {
    if (conexao.emTransacao()) {
        operacao();
        return;
    }
    constexpr qint64 LimiteMs = 30000;
    QElapsedTimer relogio;
    relogio.start();
    for (int tentativa = 1;; ++tentativa) {
        try {
            Transacao t(conexao);
            operacao();
            t.commit();
            return;
        } catch (const ErroBanco& e) {
            const bool esgotou = tentativas > 0 ? tentativa >= tentativas : relogio.elapsed() > LimiteMs;
            if (!e.conflito() || esgotou)
                throw;
        }
        // A short, growing and random pause, so that two computers retrying do not meet again at once.
        const unsigned teto = static_cast<unsigned>(std::min(4 * tentativa + 2, 100));
        QThread::msleep(QRandomGenerator::global()->bounded(1u, teto));
    }
}

Transacao::Transacao(Conexao& conexao) : m_conexao(conexao) {
    if (m_conexao.m_emTransacao)
        return;
    QSqlDatabase d = m_conexao.db();
    if (!d.transaction()) {
        // Nothing done yet: a lost attachment is opened again before the transaction starts.
        if (!m_conexao.reabrirSePerdida(d.lastError()))
            throw erroDe(d.lastError());
        d = m_conexao.db();
        if (!d.transaction())
            throw erroDe(d.lastError());
    }
    static std::atomic<quint64> transacoes{0};
    m_conexao.m_transacao = ++transacoes;
    m_conexao.m_emTransacao = true;
    m_numero = m_conexao.m_transacao;
    m_dona = true;
}

Transacao::~Transacao() {
    if (m_concluida || !m_conexao.m_emTransacao)
        return;
    try {
        m_conexao.rollback();
    } catch (...) {
    }
}

void Transacao::commit() {
    m_concluida = true;
    if (!m_dona)
        return;
    // A joined scope left without commit undid this transaction: what it wrote is gone, and saying it was
    // stored would lose it silently.
    if (!m_conexao.m_emTransacao && m_conexao.m_desfeita == m_numero)
        throw Erro(QStringLiteral("A operação foi desfeita antes de ser gravada: nada foi gravado.\r\nTente "
                                  "novamente."));
    m_conexao.commit();
}

bool AtualizarTabela(Consulta& tabela, const QString& campo, const QVariant& dado) {
    QVariant alvo = dado;
    if (!campo.isEmpty() && !alvo.isValid() && tabela.query().isValid())
        alvo = tabela.valor(campo);
    tabela.executar();
    if (campo.isEmpty())
        return tabela.proximo();
    while (tabela.proximo())
        if (tabela.valor(campo).toString() == alvo.toString())
            return true;
    return false;
}

Currency paraMoeda(const QVariant& valor) {
    if (valor.isNull())
        return Currency();
    switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return Currency::fromInt(valor.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return Currency::fromDouble(valor.toDouble());
    default:
        break;
    }
    return Currency::parse(valor.toString()).value_or(Currency());
}

} // namespace ortaga
