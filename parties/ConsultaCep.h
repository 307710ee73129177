#pragma once

#include "ClienteHttp.h"
#include "RegrasPessoas.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace ortaga::pessoas {

// Settings of the address lookup by CEP, in "cep.ini" of the program folder ([CEP] Url, Chave, ArquivoCA).
// The access key is stored encrypted with the installation's key, and the file is kept readable by its owner
// only; a key typed there in clear is encrypted the first time it is read.
struct ConfigCep {
    static constexpr const char* NomeArquivo = "cep.ini";
    static QString arquivo();

    QString url = QStringLiteral("https://cep.republicavirtual.com.br/web_cep.php");
    QString chave;     // clear text, in memory only
    QString arquivoCA; // extra trusted authorities (empty: the system's)

    // Throws ortaga::Erro when the key cannot be decrypted (the message names the key file, never the key).
    static ConfigCep ler();
    void gravar() const;
};

// The address lookup by CEP: GET <Url>?cep=<8 digits>&formato=json[&chave=<key>] over HTTPS. The answer is a
// JSON object: "resultado" (0 none, 1 a whole address, 2 a city with one CEP), "tipo_logradouro",
// "logradouro", "bairro", "complemento", "cidade", "uf" and, when the service has it, "ibge".
class TOrtaCEP {
public:
    // `http`: the program's client unless given.
    explicit TOrtaCEP(ConfigCep config, std::shared_ptr<http::ClienteHttp> http = {});
    // Reads the settings file.
    TOrtaCEP();

    // The addresses of the CEP (empty: none). Throws ortaga::Erro: "CEP inválido!" when the CEP is not eight
    // digits (punctuation aside), an address that is not https, the transport's failure (its message never
    // holds the access key), or an answer that cannot be read.
    QList<EnderecoCep> BuscarPorCEP(const QString& cep);

private:
    ConfigCep m_config;
    std::shared_ptr<http::ClienteHttp> m_http;
};

// What the first address of the CEP writes into a register's row (valoresDoCep); nullopt when the service has
// no address for it. Throws as BuscarPorCEP.
std::optional<Registro> valoresPorCep(TOrtaCEP& cep, const QString& numero, const ColunasEndereco& colunas,
                                      const CodigoCidade& codigoPorNome);

// The addresses of an answer of the service.
QList<EnderecoCep> lerRespostaCep(const QByteArray& corpo);

} // namespace ortaga::pessoas
