#pragma once

// Whether the certificate that signed a fiscal document belongs to the ICP-Brasil: it must chain to one of
// the ICP-Brasil root authorities of a folder (the bundle the set-up installs in the program folder) at the
// moment the document was signed. What the certificate names (CNPJ or CPF) is read as well, so that the
// caller can compare it with the document's issuer.

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace ortaga::fiscal {

struct TCertificadoAssinante {
    bool Confiavel = false; // chains to an ICP-Brasil root of the folder
    QString Motivo;         // why it does not (Portuguese, for the user)
    QString CNPJ;           // the tax number it names: the ICP-Brasil field, else the end of its common name
    QString Titular;        // its subject's common name
};

// `der`: the certificate; `pastaAutoridades`: a folder of PEM or DER files (self-signed certificates of the
// organisation "ICP-Brasil" are the roots, every other file an intermediate authority); `momento`: when the
// document was signed (now when invalid). The folder is read once per process.
TCertificadoAssinante VerificarCertificadoICPBrasil(const QByteArray& der, const QString& pastaAutoridades,
                                                    const QDateTime& momento);

} // namespace ortaga::fiscal
