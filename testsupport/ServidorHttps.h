#pragma once

// A local HTTPS server for the tests of the libraries that talk to web services, and the certificates it
// and the tests use.

#include <QProcess>
#include <QString>

namespace ortaga::test {

// Certificates made once per build tree (gerar-certificados.sh): the test authority ca.pem; the holder
// titular.pfx (also titular.pem and titular.key), an expired one and one with the CNPJ only in the ICP-Brasil
// extension, all PKCS#12 with the password kSenhaCertificados; servidor.pem/.key for 127.0.0.1 and
// outronome.pem/.key for another host name, both signed by the test authority; intruso.pem/.key, signed by
// nobody; outraempresa.pfx of the authority for CNPJ 99888777000100; autoassinado.pfx of the holder's name
// and CNPJ, signed by itself; the folder autoridades/ holding the authority in DER. The folder name ends with
// "/".
QString pastaCertificados();
// The test authority (an "ICP-Brasil" root) where the set-up installs the ICP-Brasil authorities: the folder
// certs/icp-brasil of the program folder `pastaPrograma`.
void instalarAutoridadeTeste(const QString& pastaPrograma);
inline constexpr char kSenhaCertificados[] = "senha123";

// servidor_https.py on 127.0.0.1 for the life of the object; it asks for a client certificate signed by the
// test authority (optional with `clienteOpcional`) and answers by path:
//   /eco      200, a SOAP answer naming the method, SOAP action, content type, client certificate, body and
//             the number of the connection it came on (<conexao>1</conexao> for the server's first)
//   /erro500  500 with a body     /silencio  answers after 4 s     /vazio  200, empty
//   /pfx      the bytes of titular.pfx
//   /respostas/<name>  the file <name> of `pastaRespostas` (the request body kept as <name> and <name>.<n>
//             in `pastaPedidos`, when given); <name>.1, <name>.2, ... answer in turn; {{chNFe}} and
//             {{digVal}} are filled from the request; a file starting "<!--cair-->" drops the connection
//             unanswered; anything else 404
class ServidorHttps {
public:
    // With `confiavel` false the server presents a certificate no trusted authority signed.
    explicit ServidorHttps(bool confiavel = true, bool clienteOpcional = false);
    // The server presents the named certificate of the folder ("servidor", "outronome", "intruso").
    explicit ServidorHttps(const QString& certificado, bool clienteOpcional = false);
    // A trusted server that demands a client certificate and answers from fixture files.
    ServidorHttps(const QString& pastaRespostas, const QString& pastaPedidos);
    ~ServidorHttps();
    ServidorHttps(const ServidorHttps&) = delete;
    ServidorHttps& operator=(const ServidorHttps&) = delete;

    int porta() const { return m_porta; }
    QString url(const char* path) const;

private:
    void iniciar(const QString& certificado, const QStringList& extras);
    QProcess m_proc;
    int m_porta = 0;
};

} // namespace ortaga::test
