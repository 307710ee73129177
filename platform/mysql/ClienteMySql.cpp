#include "ClienteMySql.h"

#include "Erro.h"

#include <errmsg.h>
#include <mysql.h>

#include <memory>
#include <vector>

namespace ortaga::mysql {

namespace {

struct FechaStmt {
    void operator()(MYSQL_STMT* s) const { mysql_stmt_close(s); }
};
struct LiberaResultado {
    void operator()(MYSQL_RES* r) const { mysql_free_result(r); }
};

QString textoStmt(MYSQL_STMT* s) {
    return QString::fromUtf8(mysql_stmt_error(s));
}

} // namespace

ClienteMySql::ClienteMySql() = default;

ClienteMySql::~ClienteMySql() {
    desconectar();
}

void ClienteMySql::desconectar() {
    for (MYSQL_STMT* s : std::as_const(m_preparados))
        mysql_stmt_close(s);
    m_preparados.clear();
    if (m_mysql) {
        mysql_close(m_mysql);
        m_mysql = nullptr;
    }
}

void ClienteMySql::falhar(const QString& contexto) const {
    const QString m = m_mysql ? QString::fromUtf8(mysql_error(m_mysql)) : QString();
    throw Erro(m.isEmpty() ? contexto : contexto + QStringLiteral(": ") + m);
}

void ClienteMySql::conectar(const ParametrosMySql& p) {
    desconectar();
    if (p.servidor.trimmed().isEmpty())
        throw Erro(QStringLiteral("Servidor do aplicativo de vendas não configurado."));
    // TLS is asked for first; a server without it is accepted only when TLS is not required.
    for (const bool tls : {true, false}) {
        if (!tls && (p.exigirTls || !p.arquivoCA.isEmpty()))
            break;
        m_mysql = mysql_init(nullptr);
        if (!m_mysql)
            throw Erro(QStringLiteral("Sem memória para a conexão com o servidor."));
        const unsigned int tempo = static_cast<unsigned int>(std::max(1, p.tempoLimite));
        mysql_options(m_mysql, MYSQL_OPT_CONNECT_TIMEOUT, &tempo);
        mysql_options(m_mysql, MYSQL_OPT_READ_TIMEOUT, &tempo);
        mysql_options(m_mysql, MYSQL_OPT_WRITE_TIMEOUT, &tempo);
        mysql_options(m_mysql, MYSQL_SET_CHARSET_NAME, "utf8mb4");
        // Only this connection's own statements: no LOAD DATA LOCAL from the server's request.
        const unsigned int semLocal = 0;
        mysql_options(m_mysql, MYSQL_OPT_LOCAL_INFILE, &semLocal);
        const QByteArray ca = p.arquivoCA.toLocal8Bit();
        if (tls) {
            mysql_ssl_set(m_mysql, nullptr, nullptr, ca.isEmpty() ? nullptr : ca.constData(), nullptr,
                          nullptr);
            const my_bool verificar = ca.isEmpty() ? 0 : 1;
            mysql_options(m_mysql, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &verificar);
            const my_bool exigir = p.exigirTls || !ca.isEmpty() ? 1 : 0;
            mysql_options(m_mysql, MYSQL_OPT_SSL_ENFORCE, &exigir);
        }
        const QByteArray servidor = p.servidor.trimmed().toUtf8();
        const QByteArray usuario = p.usuario.toUtf8();
        const QByteArray senha = p.senha.toUtf8();
        const QByteArray banco = p.banco.toUtf8();
        if (mysql_real_connect(m_mysql, servidor.constData(), usuario.constData(), senha.constData(),
                               banco.isEmpty() ? nullptr : banco.constData(), p.porta, nullptr, 0)) {
            mysql_autocommit(m_mysql, 1);
            return;
        }
        const unsigned int erro = mysql_errno(m_mysql);
        if (tls && erro == CR_SSL_CONNECTION_ERROR && !p.exigirTls && ca.isEmpty()) {
            desconectar();
            continue;
        }
        const QString m = QString::fromUtf8(mysql_error(m_mysql));
        desconectar();
        throw Erro(m);
    }
    throw Erro(QStringLiteral("Não foi possível conectar ao servidor do aplicativo de vendas."));
}

QString ClienteMySql::cifraTls() const {
    const char* c = m_mysql ? mysql_get_ssl_cipher(m_mysql) : nullptr;
    return c ? QString::fromLatin1(c) : QString();
}

quint64 ClienteMySql::executar(const QString& sql, const QVariantList& valores) {
    return rodar(sql, valores, nullptr);
}

QList<QVariantMap> ClienteMySql::consultar(const QString& sql, const QVariantList& valores) {
    QList<QVariantMap> linhas;
    rodar(sql, valores, &linhas);
    return linhas;
}

quint64 ClienteMySql::ultimoId() const {
    return m_mysql ? mysql_insert_id(m_mysql) : 0;
}

void ClienteMySql::iniciarTransacao() {
    executar(QStringLiteral("START TRANSACTION"));
}

void ClienteMySql::confirmar() {
    if (!m_mysql || mysql_commit(m_mysql) != 0)
        falhar(QStringLiteral("Falha ao confirmar a transação"));
}

void ClienteMySql::desfazer() {
    if (m_mysql)
        mysql_rollback(m_mysql);
}

quint64 ClienteMySql::rodar(const QString& sql, const QVariantList& valores, QList<QVariantMap>* linhas) {
    if (!m_mysql)
        throw Erro(QStringLiteral("Sem conexão com o servidor do aplicativo de vendas."));
    // A statement run before without a result is reused; anything else is prepared for this call.
    MYSQL_STMT* guardado = linhas ? nullptr : m_preparados.value(sql, nullptr);
    std::unique_ptr<MYSQL_STMT, FechaStmt> st(guardado ? nullptr : mysql_stmt_init(m_mysql));
    if (!guardado) {
        if (!st)
            falhar(QStringLiteral("Falha ao preparar o comando"));
        const QByteArray texto = sql.toUtf8();
        if (mysql_stmt_prepare(st.get(), texto.constData(), static_cast<unsigned long>(texto.size())) != 0)
            throw Erro(textoStmt(st.get()));
        if (!linhas && mysql_stmt_field_count(st.get()) == 0 && m_preparados.size() < 32)
            guardado = m_preparados.insert(sql, st.release()).value();
    }
    MYSQL_STMT* stmt = guardado ? guardado : st.get();
    const unsigned long n = mysql_stmt_param_count(stmt);
    if (n != static_cast<unsigned long>(valores.size()))
        throw Erro(QStringLiteral("Número de parâmetros incorreto no comando do servidor."));

    std::vector<MYSQL_BIND> param(n);
    std::vector<QByteArray> dados(n);
    std::vector<unsigned long> tamanhos(n);
    for (unsigned long i = 0; i < n; ++i) {
        MYSQL_BIND& b = param[i];
        b = MYSQL_BIND{};
        const QVariant& v = valores[static_cast<qsizetype>(i)];
        if (v.isNull()) {
            b.buffer_type = MYSQL_TYPE_NULL;
            continue;
        }
        dados[i] = v.toString().toUtf8();
        tamanhos[i] = static_cast<unsigned long>(dados[i].size());
        b.buffer_type = MYSQL_TYPE_STRING;
        b.buffer = dados[i].data();
        b.buffer_length = tamanhos[i];
        b.length = &tamanhos[i];
    }
    if (n > 0 && mysql_stmt_bind_param(stmt, param.data()) != 0)
        throw Erro(textoStmt(stmt));
    if (mysql_stmt_execute(stmt) != 0)
        throw Erro(textoStmt(stmt));

    std::unique_ptr<MYSQL_RES, LiberaResultado> meta(mysql_stmt_result_metadata(stmt));
    if (!meta)
        return mysql_stmt_affected_rows(stmt);
    const my_bool maximo = 1;
    mysql_stmt_attr_set(stmt, STMT_ATTR_UPDATE_MAX_LENGTH, &maximo);
    if (mysql_stmt_store_result(stmt) != 0)
        throw Erro(textoStmt(stmt));
    const unsigned int colunas = mysql_num_fields(meta.get());
    const MYSQL_FIELD* campos = mysql_fetch_fields(meta.get());
    std::vector<MYSQL_BIND> res(colunas);
    std::vector<QByteArray> buffers(colunas);
    std::vector<unsigned long> compr(colunas);
    std::vector<my_bool> nulos(colunas);
    std::vector<my_bool> erros(colunas);
    QStringList nomes;
    for (unsigned int c = 0; c < colunas; ++c) {
        nomes << QString::fromUtf8(campos[c].name).toLower();
        const unsigned long tamanho = std::max<unsigned long>(campos[c].max_length, 64) + 1;
        buffers[c].resize(static_cast<qsizetype>(tamanho));
        MYSQL_BIND& b = res[c];
        b = MYSQL_BIND{};
        b.buffer_type = MYSQL_TYPE_STRING;
        b.buffer = buffers[c].data();
        b.buffer_length = tamanho;
        b.length = &compr[c];
        b.is_null = &nulos[c];
        b.error = &erros[c];
    }
    if (mysql_stmt_bind_result(stmt, res.data()) != 0)
        throw Erro(textoStmt(stmt));
    for (;;) {
        const int r = mysql_stmt_fetch(stmt);
        if (r == MYSQL_NO_DATA)
            break;
        if (r == 1)
            throw Erro(textoStmt(stmt));
        QVariantMap linha;
        for (unsigned int c = 0; c < colunas; ++c) {
            if (nulos[c]) {
                linha.insert(nomes[c], QVariant());
                continue;
            }
            if (compr[c] > res[c].buffer_length) {
                // Longer than the buffer: fetch the column again whole.
                QByteArray inteiro(static_cast<qsizetype>(compr[c]), '\0');
                MYSQL_BIND b{};
                b.buffer_type = MYSQL_TYPE_STRING;
                b.buffer = inteiro.data();
                b.buffer_length = compr[c];
                mysql_stmt_fetch_column(stmt, &b, c, 0);
                linha.insert(nomes[c], QString::fromUtf8(inteiro));
            } else {
                linha.insert(nomes[c],
                             QString::fromUtf8(buffers[c].constData(), static_cast<qsizetype>(compr[c])));
            }
        }
        if (linhas)
            linhas->append(linha);
    }
    return static_cast<quint64>(linhas ? linhas->size() : 0);
}

} // namespace ortaga::mysql
