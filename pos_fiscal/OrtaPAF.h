#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace ortaga::fiscal {
class TDFeSSL;
}

// The PAF-NFC-e register files: fixed-width records (U1, A2, P1/P2, E1/E2, S2/S3, J1/J2, Z1-Z4) written as
// Windows-1252 text with CRLF line ends, closed by the EAD line (the RSA signature of the file's MD5 with the
// software house's private key, in hexadecimal), and the "menuFiscal" XML that carries a file signed with the
// taxpayer's certificate. No database here: the builder (PAFNFCe.h) fills the records.
namespace ortaga::pos_fiscal {

// One record: its type ("P2"), its fields by name, and whether its row digest matched. A record whose digest
// did not match is written with "?" in place of the blanks that pad its text fields (the layout's mark for
// an altered record).
struct RegistroPAF {
    QString tipo;
    QVariantMap campos;
    bool valido = true;
};

// Field of a record's layout: name, kind ('N' number, right-aligned with zeros and `decimais` implied
// places; 'X' text, left-aligned with blanks; 'D' date yyyyMMdd; 'H' moment yyyyMMddHHmmss) and width. A
// number whose places come from another field of the record names it in `casasDe`.
struct CampoPAF {
    const char* nome;
    char tipo;
    int largura;
    int decimais = 0;
    const char* casasDe = nullptr;
};
// The layout of a record type (empty for an unknown type).
const QList<CampoPAF>& leiautePAF(const QString& tipo);

// One record as its line (without the line end). Raises ortaga::Erro naming the record and field when a
// value does not fit its width or a number cannot be read.
QString linhaPAF(const RegistroPAF& r);

// Text without accents (Ç to C, Ã to A ...), as the layout's fields are written.
QString semAcentosPAF(const QString& texto);

// The EAD line's signature of `conteudo`: MD5 of the bytes, signed with RSA (PKCS#1 v1.5 over the raw
// digest) under the private key in PEM, as lower-case hexadecimal. Raises ortaga::Erro when the key cannot
// be read.
QByteArray assinaturaEAD(const QByteArray& conteudo, const QByteArray& chavePrivadaPem);

// Reads the EAD private key from its installation file. Refused (ortaga::Erro) when the file is missing or
// can be read by other users than its owner: the key signs the files in the software house's name.
QByteArray lerChaveEAD(const QString& arquivo);

// The text-file writer: records in the order they are added, then the EAD line.
class TOrtaPAF {
public:
    void LimparRegistros() { m_registros.clear(); }
    void Adicionar(RegistroPAF r) { m_registros << std::move(r); }
    const QList<RegistroPAF>& Registros() const { return m_registros; }

    // The file's bytes: every record's line, then "EAD" + the signature of the lines before it. Raises
    // ortaga::Erro as linhaPAF and assinaturaEAD.
    QByteArray Gerar(const QByteArray& chavePrivadaPem) const;
    // Writes the file whole (through a temporary file, so a failure leaves no half file) and clears the
    // records. Raises ortaga::Erro.
    void SalvarArquivo(const QString& arquivo, const QByteArray& chavePrivadaPem);

private:
    QList<RegistroPAF> m_registros;
};

// The menuFiscal XML of one text file: the file's name and content (Base64) with when it was made and the
// architecture of the installation, signed (enveloped XML signature over infMenuFiscal) with the
// taxpayer's certificate.
class TOrtaPAFNFCe {
public:
    enum class Arquitetura { Local = 1, Remota = 2 };

    void Limpar() { *this = TOrtaPAFNFCe(); }
    // Raises ortaga::Erro when the file cannot be read.
    void CarregarArquivo(const QString& arquivo);

    int NumeroArquivo = 0;
    QString CNPJ;
    QDate DataGeracaoArquivo;
    QTime HoraGeracaoArquivo;
    Arquitetura ArquiteturaBD = Arquitetura::Local;
    Arquitetura ArquiteturaSistema = Arquitetura::Local;

    QString GerarXML() const;
    // Signed with the certificate loaded in `ssl`; raises what the signer raises.
    QString Assinar(fiscal::TDFeSSL& ssl) const;

private:
    QString m_nomeArquivo;
    QByteArray m_conteudo;
};

} // namespace ortaga::pos_fiscal
