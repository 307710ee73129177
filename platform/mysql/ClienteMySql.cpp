/*
 * Runs SQL on a MySQL or MariaDB server through prepared statements and turns failures into Erro
 * with a text for the user. conectar comes first: it checks that the library is loaded and sets
 * m_mysql, the handle the other methods test before they call the library. executar and consultar
 * both go through rodar, which sends parameters as text and reads columns back as text. Statements
 * without a result set are kept in m_preparados by their SQL and live until desconectar, which
 * conectar and the destructor also run.
 */
#include "ClienteMySql.h"

#include "CarregaMariaDb.h"
#include "Erro.h"

#include <errmsg.h>
#include <mysql.h>
#include <mysqld_error.h>

// Every client call goes to the library loaded at the first connection (conectar checks that it is there).
#define ORTAGA_CHAMA_MARIADB(nome) (ortaga::mysql::interno::mariaDb()->nome)
// These defines must stay below the includes of mysql.h and CarregaMariaDb.h, or they would
// rewrite the declarations there. Inside its own expansion a macro name is not expanded again, so
// mysql_init becomes mariaDb()->mysql_init and stops. The result dereferences mariaDb(), so no
// call may run before conectar has found it non-null. A newly used function needs a line here and
// one in ORTAGA_FUNCOES_MARIADB.
#define mysql_init ORTAGA_CHAMA_MARIADB(mysql_init)
#define mysql_close ORTAGA_CHAMA_MARIADB(mysql_close)
#define mysql_options ORTAGA_CHAMA_MARIADB(mysql_options)
#define mysql_ssl_set ORTAGA_CHAMA_MARIADB(mysql_ssl_set)
#define mysql_real_connect ORTAGA_CHAMA_MARIADB(mysql_real_connect)
#define mysql_autocommit ORTAGA_CHAMA_MARIADB(mysql_autocommit)
#define mysql_commit ORTAGA_CHAMA_MARIADB(mysql_commit)
#define mysql_rollback ORTAGA_CHAMA_MARIADB(mysql_rollback)
#define mysql_errno ORTAGA_CHAMA_MARIADB(mysql_errno)
#define mysql_error ORTAGA_CHAMA_MARIADB(mysql_error)
#define mysql_get_ssl_cipher ORTAGA_CHAMA_MARIADB(mysql_get_ssl_cipher)
#define mysql_insert_id ORTAGA_CHAMA_MARIADB(mysql_insert_id)
#define mysql_num_fields ORTAGA_CHAMA_MARIADB(mysql_num_fields)
#define mysql_fetch_fields ORTAGA_CHAMA_MARIADB(mysql_fetch_fields)
#define mysql_free_result ORTAGA_CHAMA_MARIADB(mysql_free_result)
#define mysql_stmt_init ORTAGA_CHAMA_MARIADB(mysql_stmt_init)
#define mysql_stmt_close ORTAGA_CHAMA_MARIADB(mysql_stmt_close)
#define mysql_stmt_prepare ORTAGA_CHAMA_MARIADB(mysql_stmt_prepare)
#define mysql_stmt_errno ORTAGA_CHAMA_MARIADB(mysql_stmt_errno)
#define mysql_stmt_error ORTAGA_CHAMA_MARIADB(mysql_stmt_error)
#define mysql_stmt_field_count ORTAGA_CHAMA_MARIADB(mysql_stmt_field_count)
#define mysql_stmt_param_count ORTAGA_CHAMA_MARIADB(mysql_stmt_param_count)
#define mysql_stmt_bind_param ORTAGA_CHAMA_MARIADB(mysql_stmt_bind_param)
#define mysql_stmt_bind_result ORTAGA_CHAMA_MARIADB(mysql_stmt_bind_result)
#define mysql_stmt_execute ORTAGA_CHAMA_MARIADB(mysql_stmt_execute)
#define mysql_stmt_affected_rows ORTAGA_CHAMA_MARIADB(mysql_stmt_affected_rows)
#define mysql_stmt_result_metadata ORTAGA_CHAMA_MARIADB(mysql_stmt_result_metadata)
#define mysql_stmt_attr_set ORTAGA_CHAMA_MARIADB(mysql_stmt_attr_set)
#define mysql_stmt_store_result ORTAGA_CHAMA_MARIADB(mysql_stmt_store_result)
#define mysql_stmt_fetch ORTAGA_CHAMA_MARIADB(mysql_stmt_fetch)
#define mysql_stmt_fetch_column ORTAGA_CHAMA_MARIADB(mysql_stmt_fetch_column)

#include <QRegularExpression>

#include <memory>
#include <vector>

namespace ortaga::mysql {

namespace {

// unique_ptr skips its deleter on a null pointer, so an empty one never reaches the library.
struct FechaStmt {
    void operator()(MYSQL_STMT* s) const { mysql_stmt_close(s); }
};
struct LiberaResultado {
    void operator()(MYSQL_RES* r) const { mysql_free_result(r); }
};

// One table serves both the client's CR_ codes and the server's ER_ codes, since their numbers do
// not overlap.
struct TextoErro {
    unsigned int codigo;
    const char* mensagem;
};

// What the user reads for each error the exchange meets; the library's text goes to the log.
constexpr TextoErro kTextosErro[] = {
    {CR_CONNECTION_ERROR,
     "Não foi possível conectar ao servidor: confira o endereço e a porta e se o servidor "
     "está no ar."},
    {CR_CONN_HOST_ERROR,
     "Não foi possível conectar ao servidor: confira o endereço e a porta e se o servidor "
     "está no ar."},
    {CR_UNKNOWN_HOST, "O endereço do servidor não foi encontrado: confira o nome do servidor e a rede."},
    {CR_SERVER_GONE_ERROR, "A conexão com o servidor caiu: tente novamente."},
    {CR_SERVER_LOST, "A conexão com o servidor caiu ou o servidor não respondeu a tempo: tente novamente."},
    {CR_SSL_CONNECTION_ERROR,
     "A conexão segura (TLS) com o servidor falhou: o servidor não aceita TLS, ou o seu certificado não é "
     "de uma autoridade confiável ou não é deste endereço."},
    {ER_ACCESS_DENIED_ERROR, "O servidor recusou o usuário ou a senha do aplicativo de vendas."},
    {ER_DBACCESS_DENIED_ERROR, "O usuário do aplicativo de vendas não tem acesso a este banco de dados."},
    {ER_BAD_DB_ERROR, "O banco de dados do aplicativo de vendas não existe no servidor."},
    {ER_NO_SUCH_TABLE, "Uma tabela do aplicativo de vendas não existe no banco de dados do servidor."},
    {ER_BAD_FIELD_ERROR, "Uma coluna do aplicativo de vendas não existe no banco de dados do servidor."},
    {ER_LOCK_WAIT_TIMEOUT,
     "O servidor está ocupado com outra alteração dos mesmos registros: tente novamente."},
    {ER_LOCK_DEADLOCK, "O servidor está ocupado com outra alteração dos mesmos registros: tente novamente."},
};

} // namespace

// The library's text is used only for ER_DATA_TOO_LONG, to pull out the column name: "column
// 'razao'" gives razao, and a text without that pattern gives "?". Other codes are looked up in
// kTextosErro, and one that is not there gets the general sentence with its number.
QString mensagemErroMySql(unsigned int codigo, const QString& texto) {
    if (codigo == ER_DATA_TOO_LONG) {
        // "Data too long for column 'razao' at row 1"
        static const QRegularExpression coluna(QStringLiteral("column '([^']+)'"));
        const QString nome = coluna.match(texto).captured(1);
        return QStringLiteral(
                   "Um valor é maior que o campo \"%1\" do banco de dados do servidor; encurte-o no "
                   "cadastro e envie de novo.")
            .arg(nome.isEmpty() ? QStringLiteral("?") : nome);
    }
    for (const TextoErro& t : kTextosErro)
        if (t.codigo == codigo)
            return QString::fromUtf8(t.mensagem);
    return QStringLiteral("O servidor do aplicativo de vendas recusou a operação (erro %1).").arg(codigo);
}

// Text and code are copied out before the throw, because unwinding rodar closes a statement that
// is not kept in m_preparados, and its error buffer goes with it.
void ClienteMySql::falharStmt(MYSQL_STMT* stmt) const {
    const QString texto = QString::fromUtf8(mysql_stmt_error(stmt));
    const unsigned int codigo = mysql_stmt_errno(stmt);
    throw Erro(mensagemErroMySql(codigo, texto), texto, codigo);
}

ClienteMySql::ClienteMySql() = default;

// On an object that never connected there are no statements and no handle, so nothing here touches
// a library that may not be loaded.
ClienteMySql::~ClienteMySql() {
    desconectar();
}

// Statements belong to the connection, so they are closed before it. Emptying m_preparados keeps a
// later connection from reusing a dead statement, and the null m_mysql makes a second call
// harmless.
void ClienteMySql::desconectar() {
    for (MYSQL_STMT* s : std::as_const(m_preparados))
        mysql_stmt_close(s);
    m_preparados.clear();
    if (m_mysql) {
        mysql_close(m_mysql);
        m_mysql = nullptr;
    }
}

// With no handle, or when the library reports no error, the code is 0 and the message is the
// context alone, without a colon and a reason.
void ClienteMySql::falhar(const QString& contexto) const {
    const QString texto = m_mysql ? QString::fromUtf8(mysql_error(m_mysql)) : QString();
    const unsigned int codigo = m_mysql ? mysql_errno(m_mysql) : 0;
    throw Erro(codigo ? contexto + QStringLiteral(": ") + mensagemErroMySql(codigo, texto) : contexto, texto,
               codigo);
}

// The old connection is dropped before anything is checked, so a failed call leaves the object
// disconnected, even if it was connected before.
void ClienteMySql::conectar(const ParametrosMySql& p) {
    desconectar();
    m_servidor = p.servidor.trimmed();
    if (m_servidor.isEmpty())
        throw Erro(QStringLiteral("Servidor do aplicativo de vendas não configurado."), QString(), 0);
    // This has to precede the first mysql_ call below, which would otherwise go through a null
    // table.
    if (!interno::mariaDb())
        throw Erro(QStringLiteral("O cliente MariaDB (%1) não está instalado: instale-o para conectar ao "
                                  "servidor do aplicativo de vendas.")
                       .arg(QLatin1String(interno::BibliotecaMariaDb)),
                   QString(), 0);
    // TLS checked against the authorities, as the program's other connections are; only a setting written by
    // hand takes a server without it.
    const bool verificar = p.exigirTls || !p.arquivoCA.isEmpty();
    // At most two passes: the first sets the TLS options, the second leaves them out. With
    // exigirTls or a CA file the loop ends before the second pass, so such a connection never
    // falls back to plain text.
    for (const bool tls : {true, false}) {
        if (!tls && verificar)
            break;
        // Options belong to the handle and must be set before mysql_real_connect, so each pass
        // starts from a new one.
        m_mysql = mysql_init(nullptr);
        if (!m_mysql)
            throw Erro(QStringLiteral("Sem memória para a conexão com o servidor."), QString(), 0);
        // The limits are in seconds; 0 or a negative setting becomes 1.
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
            const my_bool sim = verificar ? 1 : 0;
            mysql_options(m_mysql, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &sim);
            mysql_options(m_mysql, MYSQL_OPT_SSL_ENFORCE, &sim);
        }
        // These byte arrays are named variables because the connect call receives raw pointers
        // into them.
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
        // Only a TLS failure leads to the second pass. A wrong password or an unknown host would
        // fail the same way again, so it is reported at once.
        if (tls && erro == CR_SSL_CONNECTION_ERROR && !verificar) {
            desconectar();
            continue;
        }
        // Read before desconectar, which frees the handle that owns the message.
        const QString texto = QString::fromUtf8(mysql_error(m_mysql));
        desconectar();
        throw Erro(mensagemErroMySql(erro, texto), texto, erro);
    }
    throw Erro(QStringLiteral("Não foi possível conectar ao servidor do aplicativo de vendas."), QString(),
               0);
}

// Empty both without a connection and when the library names no cipher.
QString ClienteMySql::cifraTls() const {
    const char* c = m_mysql ? mysql_get_ssl_cipher(m_mysql) : nullptr;
    return c ? QString::fromLatin1(c) : QString();
}

// Gives the number of affected rows; a statement that does return rows has them read and dropped,
// and gives 0.
quint64 ClienteMySql::executar(const QString& sql, const QVariantList& valores) {
    return rodar(sql, valores, nullptr);
}

QList<QVariantMap> ClienteMySql::consultar(const QString& sql, const QVariantList& valores) {
    QList<QVariantMap> linhas;
    rodar(sql, valores, &linhas);
    return linhas;
}

// The value belongs to the connection, not to a statement, so read it right after the insert.
quint64 ClienteMySql::ultimoId() const {
    return m_mysql ? mysql_insert_id(m_mysql) : 0;
}

// Autocommit, turned on by conectar, is suspended from here until confirmar or desfazer.
void ClienteMySql::iniciarTransacao() {
    executar(QStringLiteral("START TRANSACTION"));
}

void ClienteMySql::confirmar() {
    if (!m_mysql || mysql_commit(m_mysql) != 0)
        falhar(QStringLiteral("Falha ao confirmar a transação"));
}

// Never throws: the result of the rollback is ignored and a missing connection is accepted, so it
// can be called while another error is being handled.
void ClienteMySql::desfazer() {
    if (m_mysql)
        mysql_rollback(m_mysql);
}

// linhas chooses the mode: null for executar, which may reuse a kept statement, or a list for
// consultar, whose statement is prepared anew and closed at the end of the call.
quint64 ClienteMySql::rodar(const QString& sql, const QVariantList& valores, QList<QVariantMap>* linhas) {
    if (!m_mysql)
        throw Erro(QStringLiteral("Sem conexão com o servidor do aplicativo de vendas."), QString(), 0);
    // A statement run before without a result is reused; anything else is prepared for this call.
    MYSQL_STMT* guardado = linhas ? nullptr : m_preparados.value(sql, nullptr);
    std::unique_ptr<MYSQL_STMT, FechaStmt> st(guardado ? nullptr : mysql_stmt_init(m_mysql));
    if (!guardado) {
        if (!st)
            falhar(QStringLiteral("Falha ao preparar o comando"));
        const QByteArray texto = sql.toUtf8();
        if (mysql_stmt_prepare(st.get(), texto.constData(), static_cast<unsigned long>(texto.size())) != 0)
            falharStmt(st.get());
        // Ownership moves from st to m_preparados, so st no longer closes the statement. Only
        // statements without result columns are kept, up to 32; once the table is full, further
        // ones still run but are closed after the call.
        if (!linhas && mysql_stmt_field_count(st.get()) == 0 && m_preparados.size() < 32)
            guardado = m_preparados.insert(sql, st.release()).value();
    }
    MYSQL_STMT* stmt = guardado ? guardado : st.get();
    const unsigned long n = mysql_stmt_param_count(stmt);
    // Checked before binding, because the library reads as many binds as the statement has
    // markers, whatever the length of the list.
    if (n != static_cast<unsigned long>(valores.size()))
        throw Erro(QStringLiteral("Número de parâmetros incorreto no comando do servidor."), QString(), 0);

    // Sized once and never grown: each bind holds addresses inside dados and tamanhos, which must
    // stay put until the statement has run.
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
        // Numbers and dates also travel as text, and the server converts them to the column's
        // type.
        dados[i] = v.toString().toUtf8();
        tamanhos[i] = static_cast<unsigned long>(dados[i].size());
        b.buffer_type = MYSQL_TYPE_STRING;
        b.buffer = dados[i].data();
        b.buffer_length = tamanhos[i];
        b.length = &tamanhos[i];
    }
    if (n > 0 && mysql_stmt_bind_param(stmt, param.data()) != 0)
        falharStmt(stmt);
    if (mysql_stmt_execute(stmt) != 0)
        falharStmt(stmt);

    // No metadata means no result set, as after an INSERT or UPDATE, so the row count is the
    // answer.
    std::unique_ptr<MYSQL_RES, LiberaResultado> meta(mysql_stmt_result_metadata(stmt));
    if (!meta)
        return mysql_stmt_affected_rows(stmt);
    // Must be set before mysql_stmt_store_result, which measures the longest value of each column
    // only when asked.
    const my_bool maximo = 1;
    mysql_stmt_attr_set(stmt, STMT_ATTR_UPDATE_MAX_LENGTH, &maximo);
    if (mysql_stmt_store_result(stmt) != 0)
        falharStmt(stmt);
    const unsigned int colunas = mysql_num_fields(meta.get());
    const MYSQL_FIELD* campos = mysql_fetch_fields(meta.get());
    std::vector<MYSQL_BIND> res(colunas);
    std::vector<QByteArray> buffers(colunas);
    std::vector<unsigned long> compr(colunas);
    std::vector<my_bool> nulos(colunas);
    std::vector<my_bool> erros(colunas);
    QStringList nomes;
    for (unsigned int c = 0; c < colunas; ++c) {
        // Lower case lets callers look up a column however the server spells it. Two columns whose
        // names differ only in case share one entry, and the later one wins.
        nomes << QString::fromUtf8(campos[c].name).toLower();
        // Room for the longest value, with a floor of 64, plus one byte: a max_length of 10 gives
        // 65, one of 200 gives 201.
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
        falharStmt(stmt);
    for (;;) {
        const int r = mysql_stmt_fetch(stmt);
        if (r == MYSQL_NO_DATA)
            break;
        // 1 is an error. A truncated row has another code and goes on, because the length check of
        // each column below deals with it.
        if (r == 1)
            falharStmt(stmt);
        QVariantMap linha;
        for (unsigned int c = 0; c < colunas; ++c) {
            // An SQL NULL becomes an invalid QVariant, which keeps it apart from an empty text.
            if (nulos[c]) {
                linha.insert(nomes[c], QVariant());
                continue;
            }
            // compr holds the full length of the value, even when the buffer took only part of it.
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
    // For a query this is the number of rows appended.
    return static_cast<quint64>(linhas ? linhas->size() : 0);
}

} // namespace ortaga::mysql
