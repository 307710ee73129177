#pragma once

#include <QString>

// Brazilian document checks. Each returns an empty text when the value is valid, else a Portuguese message
// that names the field. The separators ".", "/", "-" and blanks are ignored.
namespace ortaga::validador {

enum class TOrtaTipoDocumento { docCNPJ, docCPF, docUF, docCEP, docInscEstadual };

// 14 characters: the first twelve digits or upper-case letters (alphanumeric CNPJ, a letter is worth its
// character code minus 48), the last two numeric check digits.
QString ValidarCNPJ(const QString& numero);
QString ValidarCPF(const QString& numero);
// State registration by the published rule of the state `uf`; "ISENTO" is accepted for every state.
QString ValidarIE(const QString& ie, const QString& uf);
// docUF: a state abbreviation; docCEP: eight digits inside the ranges of the state `complemento` (any
// range when it is empty); docInscEstadual: `complemento` is the state.
QString ValidarDocumento(TOrtaTipoDocumento tipo, const QString& documento, const QString& complemento = {});

// Barcode of the GTIN family (GTIN-8, -12, -13, -14): digits only, its last one the GS1 check digit.
QString ValidarGTIN(const QString& codigo);
// GS1 check digit of the digits given (the code without its check digit): weights 3 and 1 alternating from
// the rightmost digit; -1 when a character is no digit.
int DigitoGTIN(const QString& semDigito);

} // namespace ortaga::validador
