#pragma once

#include <QString>

// Brazilian document checks used by the tax-file writers. Each returns an empty text when the value is
// valid, else a Portuguese message.
namespace ortaga::sped {

enum class TOrtaTipoDocumento { docCNPJ, docCPF, docUF, docCEP, docInscEstadual };

QString ValidarCNPJ(const QString& cnpj);
QString ValidarCPF(const QString& cpf);
// State registration of the state `uf`: "ISENTO" is accepted; the digits must have the state's length
// and, where the state publishes a modulo-11 rule checked here, the right check digits.
QString ValidarIE(const QString& ie, const QString& uf);
// docUF: a state abbreviation; docCEP: eight digits inside the ranges of the state `complemento`.
QString ValidarDocumento(TOrtaTipoDocumento tipo, const QString& documento, const QString& complemento = {});

} // namespace ortaga::sped
