#pragma once

// What the connection's driver and the reads outside transactions share to speak to the engine: the column
// and parameter areas, the engine's messages, and a column's value as the program reads it.

#include <QDate>
#include <QMetaType>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <ibase.h>

#include <functional>
#include <optional>
#include <vector>

namespace ortaga::internal {

// An XSQLDA with room for `vagas` columns or parameters.
struct Descritor {
    std::vector<char> memoria;
    XSQLDA* da() { return reinterpret_cast<XSQLDA*>(memoria.data()); }
    const XSQLDA* da() const { return reinterpret_cast<const XSQLDA*>(memoria.data()); }
    void reservar(short vagas) {
        memoria.assign(XSQLDA_LENGTH(vagas), 0);
        da()->version = SQLDA_VERSION1;
        da()->sqln = vagas;
    }
};

// The engine's first day (17 November 1858): dates are days from it.
const QDate& diaZero();

// Gives every column of `saida` its own buffer and null flag (also those declared NOT NULL).
void reservarColunas(XSQLDA* saida, std::vector<std::vector<char>>& dados, std::vector<short>& nulos);

// The engine's messages of a failed call, joined as Qt's driver joins them.
QString mensagemMotor(const ISC_STATUS* status);
QSqlError erroMotor(const QString& contexto, const ISC_STATUS* status, QSqlError::ErrorType tipo);

// A scaled integer as the engine writes it ("12.50"), or without trailing zeros ("12.5", "0", "-0.05").
QString textoExato(qint64 valor, int escala, bool semZerosFinais = true);

bool escalado(const XSQLVAR& v);

// A text parameter's bytes in its own form (`tipo` SQL_TEXT or SQL_VARYING), as the driver sends it: cut to
// the parameter's room at a character's end, a VARCHAR led by its length (the buffer always the whole room,
// which the client library reads), a CHAR filled with blanks.
QByteArray textoDoParametro(QByteArray bytes, const XSQLVAR& v, int tipo);

// How values come out: Qt's driver's kinds (NUMERIC a double, or text without trailing zeros under
// HighPrecision; a text BLOB as bytes), or the reads' (NUMERIC as the engine writes it, with its scale's
// places; a text BLOB as text).
struct FormaValores {
    QSql::NumericalPrecisionPolicy politica = QSql::HighPrecision;
    bool blobTextoComoTexto = false;
    bool casasDaEscala = false;
};

// The kind of a column's values (also of its null).
QMetaType tipoColuna(const XSQLVAR& v, FormaValores forma);

// A BLOB's bytes in transaction `tr`; nullopt with `status` set when the engine refuses.
std::optional<QByteArray> lerBlob(isc_db_handle* banco, isc_tr_handle* tr, ISC_QUAD id, ISC_STATUS* status);

// The value of the column `v` of the row just fetched (`v.sqlind` set); nullopt when its BLOB could not be
// read (`status` set).
std::optional<QVariant> valorColuna(const XSQLVAR& v, FormaValores forma, isc_db_handle* banco,
                                    isc_tr_handle* tr, ISC_STATUS* status);

} // namespace ortaga::internal
