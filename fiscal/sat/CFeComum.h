#pragma once

// Pieces shared by the sale and the cancellation documents: the XML text handed to the readers, the key
// taken from the "Id" attribute, attribute text, the tax authority's observations and the signature.

#include "CFe.h"
#include "xml/OrtaXmlReader.h"

#include <QStringList>

namespace ortaga::fiscal::sat {

// The 44 digits of a CF-e access key for a file or folder name; "CFe" in front is accepted. Raises
// EOrtaDFeException for anything else, so that a key read from outside never becomes a path.
QString ChaveParaNomeArquivo(const QString& chave);

namespace internal {

inline constexpr Currency kVersao007 = Currency::fromRaw(700);
inline constexpr Currency kVersao008 = Currency::fromRaw(800);
inline constexpr Currency kVersao009 = Currency::fromRaw(900);
inline constexpr Currency kVersao010 = Currency::fromRaw(1000);

QString DeclaracaoXml(bool identar);
// Replaces the file as a whole; raises EOrtaDFeException when it cannot be written.
void GravarArquivo(const QString& arquivo, const QByteArray& conteudo);
// The text the readers work on: UTF-8 (bytes that are not UTF-8 taken as Latin-1), without a UTF-8
// declaration. Refuses a document with a DOCTYPE (EOrtaXmlException).
QString TextoParaLeitura(const QByteArray& xml);

// " nome=\"valor\"" with the value escaped for an attribute.
QString Atributo(const QString& nome, const QString& valor);
// The "Id" attribute upper-cased with every "CFE" removed.
QString ChaveDoId(const QString& id);

// Observation groups ("obsFisco" with the attribute xCampo and the element xTexto) with their alerts.
struct TIdsObsFisco {
    const char* ocorrencias; // alert for more than 10
    const char* campo;       // alerts for xCampo
    const char* texto;       // xTexto
};
void GerarObsFisco(TGerador& g, const TobsFiscoCollection& lista, const TIdsObsFisco& ids);
void GerarAssinatura(TGerador& g, dfeSignature::TSignature& assinatura, const QString& id);
bool Assinada(const dfeSignature::TSignature& assinatura);

// Reading: the opening tag of a group, successive groups of one tag, typed fields of the current group.
QString TagAbertura(const QString& grupo);
QStringList Grupos(const QString& texto, const QString& tag);
bool TemCampo(const TLeitor& l, const QString& tag);
QString LerTexto(TLeitor& l, const QString& tag);
Currency LerDecimal(TLeitor& l, const QString& tag);
int LerInteiro(TLeitor& l, const QString& tag);
QDate LerData(TLeitor& l, const QString& tag);
QTime LerHora(TLeitor& l, const QString& tag);
void LerObsFisco(TLeitor& l, const QString& texto, TobsFiscoCollection& lista);
void LerAssinatura(TLeitor& l, dfeSignature::TSignature& assinatura);

} // namespace internal

} // namespace ortaga::fiscal::sat
