#pragma once

// Pieces shared by the sale and the cancellation documents: the XML text handed to the readers, the key
// taken from the "Id" attribute, attribute text, the tax authority's observations and the signature.

#include "CFe.h"
#include "xml/OrtaXmlDom.h"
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

// Reading goes through the XML parser (a DOCTYPE refused, no network). Element names are compared ignoring
// case, as the texts of the SAT devices vary; a field is the first element of its name below the group.
class TNo {
public:
    TNo() = default;
    explicit TNo(const TOrtaXmlNode& no) : m_no(no) {}
    explicit operator bool() const { return !m_no.isNull(); }

    // The first element of that name below this one, in document order; null when there is none.
    TNo grupo(QStringView tag) const;
    // Every element of that name below this one, in document order.
    QList<TNo> grupos(QStringView tag) const;
    // The child elements, in order.
    QList<TNo> filhos() const;
    QString nome() const { return m_no.name(); }
    bool temAtributo(const QString& nome) const { return m_no.hasAttribute(nome); }
    QString atributo(const QString& nome) const { return m_no.attribute(nome).trimmed(); }

    bool tem(QStringView tag) const { return bool(grupo(tag)); }
    // Trimmed text of the field; empty when absent.
    QString texto(QStringView tag) const;
    // A point or a comma as separator; 0 when absent or not a number.
    Currency decimal(QStringView tag) const;
    // The digits of the field; 0 without digits or beyond an int.
    int inteiro(QStringView tag) const;
    // YYYYMMDD and HHMMSS; an absent field gives the zero date and midnight, a bad one raises EOrtaException.
    QDate data(QStringView tag) const;
    QTime hora(QStringView tag) const;
    // CNPJ, or CPF when CNPJ is blank.
    QString cnpjcpf() const;

private:
    TOrtaXmlNode m_no;
};

// Parses the text handed to a reader (TextoParaLeitura) into the document; raises EOrtaXmlException when
// it is not XML. The root element.
TNo LerDocumento(TOrtaXmlDocument& documento, const QString& texto);
void LerObsFisco(const QList<TNo>& grupos, TobsFiscoCollection& lista);
void LerAssinatura(const TNo& raiz, dfeSignature::TSignature& assinatura);

} // namespace internal

} // namespace ortaga::fiscal::sat
