#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace ortaga::orcamentos {

// What the register closing knows when it packs the month's receipt XML files.
struct EntradaBackupXml {
    QString tipoAplicativo; // VENDAS_PARAMETROS.TIPO_APLICATIVO: "N" NFC-e, "S" SAT, "M" MF-e
    QString cnpj;           // EMPRESA.CNPJ as stored (punctuation is removed here)
    QString pastaPrograma;
    QDate hoje;
    // The NFC-e component's document folder of model 65 for the CNPJ digits and the day (asked only for "N").
    std::function<QString(const QDate& hoje, const QString& cnpj)> pastaNfce;
    // The component's folder of the month's NFC-e cancellation events, packed beside the NFC-e (the
    // accountant needs both); none: only the documents.
    std::function<QString(const QDate& hoje, const QString& cnpj)> pastaCancelamentosNfce = {};
    // The CF-e sale folder (VENDAS_PARAMETROS.PASTA_CFE_VENDA); empty: CFe/Venda under the program's folder.
    QString pastaCfe = {};
};

// Adds the full path of every file (not folder) of `pasta` whose name matches "*.*xml", any case; with
// `recursivo` the matching subfolders are entered too.
void ListarArquivos(const QString& pasta, bool recursivo, QStringList& lista);
// Writes pasta/nome.zip (replacing it) with every file of `arquivos` stored under its own name, deflated; an
// empty list gives an empty archive.
void compactanfce(const QString& pasta, const QString& nome, const QStringList& arquivos);
// Packs the month's receipt XML files into backup/xml/[CFe/]CNPJ/yyyymm/yyyymmdd.zip under the program's
// folder and returns the zip's path; empty when the receipt kind has no backup. Raises on any failure. The
// CF-e are taken from the month's folder of every CNPJ they were filed under. `arquivos`, when given,
// receives the number of files packed.
QString BackupXml(const EntradaBackupXml& e, int* arquivos = nullptr);

} // namespace ortaga::orcamentos
