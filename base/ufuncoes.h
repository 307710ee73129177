#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

// Text routines for Brazilian document numbers, postal codes, phones, tax codes and SQL literals.
// "*" in a mask takes the next character of the value; other mask characters are copied.
namespace ortaga {

QString PreencherMascara(const QString& mascara, const QString& valor);
QString ApenasDigitos(const QString& texto);

QString FormatarCNAE(const QString& texto);
QString PreencherDir(const QString& texto, QChar pad, int n);
// Every occurrence of `c` removed; with a null character, digits only.
QString RemoveChar(const QString& texto, QChar c = QChar());
QString FormatarCEST(const QString& texto);
QString FormatarCNPJ(const QString& texto);
QString FormatarCEP(const QString& texto);
QString FormatarCPF(const QString& texto);
QString FormatarCNPJCPF(const QString& texto);
QString FormatarInscEstadual(const QString& inscricao, const QString& uf);
// Dates as SQL literal text ("'mm/dd/yyyy'"). Statements bind their dates instead (Consulta::bind,
// FiltroSql::entre): no query text is built from a value.
QString DataHoraToSQL(const QDateTime& momento);
QString FormatarNCM(const QString& texto);
// Throws ortaga::Erro("Erro, data não informada") for a null date.
QString DataToSQL(const QDate& data);
QString FormatarFone(const QString& texto);
QString FormatarTCCC(const QString& texto);

// Routines of the data module.
QString FormataCPFCNPJ(const QString& valor);
bool EhNumero(const QString& s);
QString Spaces(int c);
QString Alinha(const QString& texto, int total, bool lado);
inline QVariant iff(bool condicao, const QVariant& a, const QVariant& b) {
    return condicao ? a : b;
}
QString FormatarMascaraValor(const QString& texto);

} // namespace ortaga
