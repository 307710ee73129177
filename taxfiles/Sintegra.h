#pragma once

#include "Conexao.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// The Sintegra file of a period: the company's purchases, own NF-e, NFC-e and (on request) its inventory read
// from the database and written as fixed-width records.
namespace ortaga::taxfiles {

struct ParametrosSintegra {
    int empresa = 0;
    QDate inicio, fim;
    // Records 74 of the stock at `dataInventario`.
    bool inventario = false;
    QDate dataInventario;
    // "1" normal, "2" total rectification, "5" undoing a file.
    QString finalidade = QStringLiteral("1");
};

// A period check that failed: the message and whether the focus goes to the end date (else the start).
struct ErroPeriodo {
    QString mensagem;
    bool naDataFinal = false;
};

// The company's CNPJ and IE as stored.
struct IdentificacaoEmpresa {
    QString cnpj, ie;
};
IdentificacaoEmpresa identificacaoEmpresa(const Conexao& conexao, int empresa);

// The period as typed ("dd/MM/yyyy"), checked in order: both dates readable, start not after end, end not
// after today. Fills `inicio` and `fim` when both are readable.
std::optional<ErroPeriodo> verificarPeriodo(const QString& inicio, const QString& fim, const QDate& hoje,
                                            QDate& dataInicio, QDate& dataFim);

// "<digits of the CNPJ>_<mmyyyy>.txt". Only the digits 0-9 of the CNPJ make the name; raises when it has
// none.
QString nomeArquivoSintegra(const QString& cnpj, const QDate& inicio);

// Every record of the file, in order: 10, 11, 50, 53, 54, 61, 61R, 74 (when asked), 75 and the 90 lines.
QStringList linhasSintegra(const Conexao& conexao, const ParametrosSintegra& p);

// Writes the file into `pasta` (created when missing) and returns its path. The records are built first
// and the file replaced at once: a failure leaves any previous file as it was.
QString gerarSintegra(const Conexao& conexao, const ParametrosSintegra& p, const QString& pasta);

} // namespace ortaga::taxfiles
