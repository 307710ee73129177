/*
 * Converts between the engine's raw column and parameter buffers and Qt values, and turns its
 * status vectors into error text. On the reading side reservarColunas first gives a described
 * XSQLDA its buffers; after each fetch valorColuna decodes one column from them, going through
 * textoExato for scaled integers and lerBlob for BLOBs. tipoColuna chooses the type that
 * valorColuna gives a null. On the sending side textoDoParametro lays out a text parameter as the
 * client expects it. The FormaValores passed along decides how scaled numbers and text BLOBs come
 * out.
 */
#include "ValoresFirebird.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTime>

#include <cstring>

namespace ortaga::internal {

namespace {
// Days from the engine's first day (17 November 1858).
const QDate DiaZero(1858, 11, 17);
} // namespace

const QDate& diaZero() {
    return DiaZero;
}

// `saida` must already be described, since sqld and each sqllen are read here. The descriptor
// keeps raw pointers into `dados` and `nulos`, so both must outlive it and must not be resized
// while it is in use.
void reservarColunas(XSQLDA* saida, std::vector<std::vector<char>>& dados, std::vector<short>& nulos) {
    dados.resize(saida->sqld);
    nulos.assign(saida->sqld, 0);
    for (int i = 0; i < saida->sqld; ++i) {
        XSQLVAR& v = saida->sqlvar[i];
        // sqllen leaves out the length word of a VARCHAR, hence the added short.
        dados[static_cast<size_t>(i)].assign(static_cast<size_t>(v.sqllen) + sizeof(short) + 8, 0);
        v.sqldata = dados[static_cast<size_t>(i)].data();
        // The low bit of sqltype says that a null flag is present; this is why the type switches
        // mask it off with ~1.
        v.sqltype |= 1;
        v.sqlind = &nulos[static_cast<size_t>(i)];
    }
}

QByteArray textoDoParametro(QByteArray bytes, const XSQLVAR& v, int tipo) {
    if (bytes.size() > v.sqllen) {
        qsizetype corte = v.sqllen;
        // bytes[corte] is the first byte to be dropped. While it is a UTF-8 continuation byte the
        // cut would split a character, so it moves back: "abcé" (5 bytes) in a room of 4 finds the
        // second byte of "é" at index 4, steps to 3 and leaves "abc".
        while (corte > 0 && (static_cast<unsigned char>(bytes[corte]) & 0xC0) == 0x80)
            --corte;
        bytes.truncate(corte);
    }
    if (tipo == SQL_VARYING) {
        // The client copies the parameter's whole room (length word and sqllen bytes) into its message,
        // whatever the length word says: the buffer must hold all of it, or it reads past the end.
        QByteArray r(static_cast<qsizetype>(sizeof(short)) + v.sqllen, '\0');
        const short n = static_cast<short>(bytes.size());
        std::memcpy(r.data(), &n, sizeof n);
        std::memcpy(r.data() + sizeof n, bytes.constData(), static_cast<size_t>(bytes.size()));
        return r;
    }
    return bytes + QByteArray(v.sqllen - bytes.size(), ' ');
}

QString mensagemMotor(const ISC_STATUS* status) {
    QString texto;
    char buffer[512];
    const ISC_STATUS* p = status;
    // Each call writes one message and moves `p` to the next; zero means there are no more.
    while (fb_interpret(buffer, sizeof buffer, &p)) {
        if (!texto.isEmpty())
            texto += QLatin1String(" - ");
        texto += QString::fromUtf8(buffer);
    }
    return texto;
}

QSqlError erroMotor(const QString& contexto, const ISC_STATUS* status, QSqlError::ErrorType tipo) {
    return QSqlError(contexto, mensagemMotor(status), tipo, QString::number(isc_sqlcode(status)));
}

// The point is placed in the decimal digits, so no rounding through a double occurs. 1250 with
// scale -2 gives "12.50", or "12.5" without trailing zeros.
QString textoExato(qint64 valor, int escala, bool semZerosFinais) {
    const bool negativo = valor < 0;
    // The magnitude as unsigned text: also the smallest 64-bit value.
    const quint64 absoluto =
        negativo ? quint64(0) - static_cast<quint64>(valor) : static_cast<quint64>(valor);
    QString digitos = QString::number(absoluto);
    int casas = -escala;
    // Leaves at least one digit before the point: -5 with scale -2 becomes "005", then "-0.05".
    if (digitos.size() <= casas)
        digitos = QString(casas - digitos.size() + 1, QLatin1Char('0')) + digitos;
    qsizetype fim = digitos.size();
    // Stops when no decimal places remain, so zeros of the whole part stay: 1000 with scale -2
    // gives "10".
    while (semZerosFinais && casas > 0 && digitos[fim - 1] == u'0') {
        --fim;
        --casas;
    }
    digitos.truncate(fim);
    if (casas > 0)
        digitos.insert(digitos.size() - casas, QLatin1Char('.'));
    if (negativo)
        digitos.prepend(QLatin1Char('-'));
    return digitos;
}

bool escalado(const XSQLVAR& v) {
    const int tipo = v.sqltype & ~1;
    return v.sqlscale < 0 && (tipo == SQL_SHORT || tipo == SQL_LONG || tipo == SQL_INT64);
}

QMetaType tipoColuna(const XSQLVAR& v, FormaValores forma) {
    if (escalado(v))
        return forma.politica == QSql::HighPrecision ? QMetaType::fromType<QString>()
                                                     : QMetaType::fromType<double>();
    switch (v.sqltype & ~1) {
    case SQL_TEXT:
    case SQL_VARYING:
        return QMetaType::fromType<QString>();
    case SQL_SHORT:
    case SQL_LONG:
        return QMetaType::fromType<int>();
    case SQL_INT64:
        return QMetaType::fromType<qlonglong>();
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return QMetaType::fromType<double>();
    case SQL_TIMESTAMP:
        return QMetaType::fromType<QDateTime>();
    case SQL_TYPE_TIME:
        return QMetaType::fromType<QTime>();
    case SQL_TYPE_DATE:
        return QMetaType::fromType<QDate>();
    case SQL_ARRAY:
        return QMetaType::fromType<QVariantList>();
    case SQL_BLOB:
        return forma.blobTextoComoTexto && v.sqlsubtype == 1 ? QMetaType::fromType<QString>()
                                                             : QMetaType::fromType<QByteArray>();
    case SQL_BOOLEAN:
        return QMetaType::fromType<bool>();
    default:
        return QMetaType();
    }
}

std::optional<QByteArray> lerBlob(isc_db_handle* banco, isc_tr_handle* tr, ISC_QUAD id, ISC_STATUS* status) {
    isc_blob_handle blob = 0;
    if (isc_open_blob2(status, banco, tr, &blob, &id, 0, nullptr))
        return std::nullopt;
    QByteArray r;
    char pedaco[16384];
    for (;;) {
        unsigned short lidos = 0;
        // isc_segment means that the segment is longer than the buffer and more of it follows, so
        // the loop goes on. Any other nonzero code ends it, including the normal end of the BLOB.
        const ISC_STATUS s = isc_get_segment(status, &blob, &lidos, sizeof pedaco, pedaco);
        if (s != 0 && s != isc_segment)
            break;
        r.append(pedaco, lidos);
    }
    const bool fim = status[1] == isc_segstr_eof;
    // Closing uses its own vector so that `status` still holds the read error for the caller.
    // After a good read `status` holds isc_segstr_eof, so success is told by the optional alone.
    ISC_STATUS_ARRAY fechamento;
    isc_close_blob(fechamento, &blob);
    if (!fim)
        return std::nullopt;
    return r;
}

namespace {
// A scaled column under each policy, as Qt's driver converts it (the value itself exact).
QVariant colunaEscalada(qint64 valor, int escala, FormaValores forma) {
    const QString texto = textoExato(valor, escala, !forma.casasDaEscala);
    switch (forma.politica) {
    case QSql::LowPrecisionInt32:
        // Rounds to the nearest whole number instead of cutting: "12.5" gives 13.
        return static_cast<int>(qRound64(texto.toDouble()));
    case QSql::LowPrecisionInt64:
        return static_cast<qlonglong>(qRound64(texto.toDouble()));
    case QSql::LowPrecisionDouble:
        return texto.toDouble();
    case QSql::HighPrecision:
        break;
    }
    return texto;
}

// An empty text is a value, never a null.
QString texto(const char* d, qsizetype n) {
    return n > 0 ? QString::fromUtf8(d, n) : QString(QLatin1String(""));
}

// Copies the bytes out because a char buffer guarantees neither the alignment nor the type of T.
template <class T> T ler(const char* d) {
    T n{};
    std::memcpy(&n, d, sizeof n);
    return n;
}
} // namespace

std::optional<QVariant> valorColuna(const XSQLVAR& v, FormaValores forma, isc_db_handle* banco,
                                    isc_tr_handle* tr, ISC_STATUS* status) {
    // A null keeps its column's type, and the data buffer is not looked at. sqlind must point to a
    // flag, as reservarColunas ensures.
    if (*v.sqlind < 0)
        return QVariant(tipoColuna(v, forma));
    const char* d = v.sqldata;
    switch (v.sqltype & ~1) {
    case SQL_TEXT:
        // A CHAR comes out at its full sqllen, with its padding blanks.
        return QVariant(texto(d, v.sqllen));
    case SQL_VARYING:
        return QVariant(texto(d + sizeof(short), ler<short>(d)));
    case SQL_SHORT:
        return v.sqlscale < 0 ? colunaEscalada(ler<qint16>(d), v.sqlscale, forma)
                              : QVariant(int(ler<qint16>(d)));
    case SQL_LONG:
        return v.sqlscale < 0 ? colunaEscalada(ler<qint32>(d), v.sqlscale, forma)
                              : QVariant(int(ler<qint32>(d)));
    case SQL_INT64:
        return v.sqlscale < 0 ? colunaEscalada(ler<qint64>(d), v.sqlscale, forma)
                              : QVariant(qlonglong(ler<qint64>(d)));
    case SQL_FLOAT:
        return QVariant(double(ler<float>(d)));
    case SQL_DOUBLE:
        return QVariant(ler<double>(d));
    case SQL_TYPE_DATE:
        // Day 0 is DiaZero itself; day 40587 is 1 January 1970.
        return QVariant(DiaZero.addDays(ler<ISC_DATE>(d)));
    case SQL_TYPE_TIME:
        // The engine counts ten-thousandths of a second and Qt milliseconds; the last digit is
        // dropped, so 432001234 becomes 12:00:00.123.
        return QVariant(QTime(0, 0).addMSecs(static_cast<int>(ler<ISC_TIME>(d) / 10)));
    case SQL_TIMESTAMP: {
        const auto t = ler<ISC_TIMESTAMP>(d);
        return QVariant(QDateTime(DiaZero.addDays(t.timestamp_date),
                                  QTime(0, 0).addMSecs(static_cast<int>(t.timestamp_time / 10))));
    }
    case SQL_BOOLEAN:
        return QVariant(*reinterpret_cast<const unsigned char*>(d) != 0);
    case SQL_BLOB: {
        std::optional<QByteArray> bytes = lerBlob(banco, tr, ler<ISC_QUAD>(d), status);
        // A failed read must not pass for a null or an empty BLOB, so it leaves as nullopt with
        // `status` filled in.
        if (!bytes)
            return std::nullopt;
        if (forma.blobTextoComoTexto && v.sqlsubtype == 1)
            return QVariant(QString::fromUtf8(*bytes));
        return QVariant(*bytes);
    }
    default:
        return QVariant();
    }
}

} // namespace ortaga::internal
