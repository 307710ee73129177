#pragma once

// The MariaDB client library loaded at the first connection, not when the program starts: it and its TLS
// stack cost memory in every run, also in those that never talk to the web sales server. The functions the
// client calls are read from the library once; this folder's code calls them through mariaDb().
#include <mysql.h>

namespace ortaga::mysql::interno {

#define ORTAGA_FUNCOES_MARIADB(X)                                                                            \
    X(mysql_init)                                                                                            \
    X(mysql_close)                                                                                           \
    X(mysql_options)                                                                                         \
    X(mysql_ssl_set)                                                                                         \
    X(mysql_real_connect)                                                                                    \
    X(mysql_autocommit)                                                                                      \
    X(mysql_commit)                                                                                          \
    X(mysql_rollback)                                                                                        \
    X(mysql_errno)                                                                                           \
    X(mysql_error)                                                                                           \
    X(mysql_get_ssl_cipher)                                                                                  \
    X(mysql_insert_id)                                                                                       \
    X(mysql_num_fields)                                                                                      \
    X(mysql_fetch_fields)                                                                                    \
    X(mysql_free_result)                                                                                     \
    X(mysql_stmt_init)                                                                                       \
    X(mysql_stmt_close)                                                                                      \
    X(mysql_stmt_prepare)                                                                                    \
    X(mysql_stmt_errno)                                                                                      \
    X(mysql_stmt_error)                                                                                      \
    X(mysql_stmt_field_count)                                                                                \
    X(mysql_stmt_param_count)                                                                                \
    X(mysql_stmt_bind_param)                                                                                 \
    X(mysql_stmt_bind_result)                                                                                \
    X(mysql_stmt_execute)                                                                                    \
    X(mysql_stmt_affected_rows)                                                                              \
    X(mysql_stmt_result_metadata)                                                                            \
    X(mysql_stmt_attr_set)                                                                                   \
    X(mysql_stmt_store_result)                                                                               \
    X(mysql_stmt_fetch)                                                                                      \
    X(mysql_stmt_fetch_column)

struct FuncoesMariaDb {
#define ORTAGA_FUNCAO_MARIADB(nome) decltype(&::nome) nome = nullptr;
    ORTAGA_FUNCOES_MARIADB(ORTAGA_FUNCAO_MARIADB)
#undef ORTAGA_FUNCAO_MARIADB
};

// The library's functions, loaded at the first call; null when the library or one of them is missing.
const FuncoesMariaDb* mariaDb();

// Name of the library file loaded.
inline constexpr const char* BibliotecaMariaDb = "libmariadb.so.3";

} // namespace ortaga::mysql::interno
