/*
 * Looks up an address by its postal code: the settings come from an ini file, a request is built
 * and sent through the HTTP client, and the JSON answer becomes address records. The settings are
 * fixed when the lookup object is built, so a later change to the file needs a new object. Saving
 * the file is followed by narrowing its permissions, because it holds the access key.
 */
#include "ConsultaCep.h"

#include "ArquivoIni.h"
#include "Erro.h"
#include "Programa.h"
#include "Segredos.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrlQuery>

namespace ortaga::pessoas {

namespace {

// Read and write for the owner, nothing for group and others.
void soDono(const QString& arquivo) {
    // A file at 0644 is brought to 0600; one that is already at 0600, or absent, is left
    // untouched.
    constexpr QFileDevice::Permissions outros = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther;
    if (QFile::exists(arquivo) && (QFile::permissions(arquivo) & outros))
        QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Reads a field the service may send as text or as a number: "1" and 1 both give "1". A missing,
// null or boolean field gives an empty string.
QString textoJson(const QJsonObject& o, const char* nome) {
    const QJsonValue v = o.value(QLatin1String(nome));
    if (v.isString())
        return v.toString().trimmed();
    if (v.isDouble())
        return QString::number(v.toInteger());
    return {};
}

} // namespace

QString ConfigCep::arquivo() {
    return QDir(pastaPrograma()).filePath(QLatin1String(NomeArquivo));
}

ConfigCep ConfigCep::ler() {
    ConfigCep c;
    const QString caminho = arquivo();
    if (!QFile::exists(caminho))
        return c;
    soDono(caminho);
    ArquivoIni ini = ArquivoIni::convertido(caminho);
    // Narrowed a second time in case the conversion wrote the file anew with default permissions.
    soDono(caminho);
    const QString secao = QStringLiteral("CEP");
    // Passing c.url as the default keeps the built-in address when the file has no Url entry.
    c.url = ini.ler(secao, QStringLiteral("Url"), c.url).trimmed();
    c.arquivoCA = ini.ler(secao, QStringLiteral("ArquivoCA")).trimmed();
    const QString gravada = ini.ler(secao, QStringLiteral("Chave")).trimmed();
    c.chave = decifrarSegredo(gravada);
    // Only a key found in clear is written back; an empty or already encrypted one leaves the file
    // as it is. The caller gets c.chave in clear text either way.
    if (!gravada.isEmpty() && !segredoCifrado(gravada)) {
        ini.escrever(secao, QStringLiteral("Chave"), cifrarSegredo(c.chave));
        ini.gravar();
        soDono(caminho);
    }
    return c;
}

void ConfigCep::gravar() const {
    const QString caminho = arquivo();
    ArquivoIni ini = ArquivoIni::convertido(caminho);
    const QString secao = QStringLiteral("CEP");
    ini.escrever(secao, QStringLiteral("Url"), url);
    ini.escrever(secao, QStringLiteral("Chave"), cifrarSegredo(chave));
    ini.escrever(secao, QStringLiteral("ArquivoCA"), arquivoCA);
    if (!ini.gravar())
        throw Erro(QStringLiteral("Não foi possível gravar %1").arg(caminho));
    soDono(caminho);
}

TOrtaCEP::TOrtaCEP(ConfigCep config, std::shared_ptr<http::ClienteHttp> http)
    : m_config(std::move(config)), m_http(http ? std::move(http) : http::clientePadrao()) {}

TOrtaCEP::TOrtaCEP() : TOrtaCEP(ConfigCep::ler()) {}

QList<EnderecoCep> TOrtaCEP::BuscarPorCEP(const QString& cep) {
    const QString digitos = semPontuacao(cep);
    static const QRegularExpression oitoDigitos(QStringLiteral("^[0-9]{8}$"));
    if (!oitoDigitos.match(digitos).hasMatch())
        throw Erro(QStringLiteral("CEP inválido!"));
    QUrl url(m_config.url, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() ||
        url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
        throw Erro(QStringLiteral("O endereço do serviço de CEP deve começar com https://"));
    // Starting from the configured address keeps the parameters it already has: "?v=2" becomes
    // "?v=2&cep=01310100&formato=json".
    QUrlQuery consulta(url);
    consulta.addQueryItem(QStringLiteral("cep"), digitos);
    consulta.addQueryItem(QStringLiteral("formato"), QStringLiteral("json"));
    // The key is encoded by hand because QUrlQuery leaves a plus sign as it stands: "a+b" has to
    // travel as "a%2Bb", or a server may read the plus as a space.
    if (!m_config.chave.isEmpty())
        consulta.addQueryItem(QStringLiteral("chave"),
                              QString::fromLatin1(QUrl::toPercentEncoding(m_config.chave)));
    url.setQuery(consulta);
    http::Pedido pedido;
    pedido.url = url.toString(QUrl::FullyEncoded);
    http::Opcoes opcoes;
    opcoes.autoridades = m_config.arquivoCA;
    try {
        return lerRespostaCep(m_http->enviar(pedido, opcoes).corpo);
    } catch (const http::Erro& e) {
        // The address carries the access key: it never reaches a message or the log.
        QString texto = e.mensagem();
        // The query is masked first because it holds the key in encoded form, which the second
        // replacement would not find. The test for an empty key is needed too: replacing an empty
        // string would insert the dots around every character.
        if (!m_config.chave.isEmpty())
            texto.replace(url.query(QUrl::FullyEncoded), QStringLiteral("..."))
                .replace(m_config.chave, QStringLiteral("..."));
        throw Erro(texto);
    }
}

std::optional<Registro> valoresPorCep(TOrtaCEP& cep, const QString& numero, const ColunasEndereco& colunas,
                                      const CodigoCidade& codigoPorNome) {
    const QList<EnderecoCep> enderecos = cep.BuscarPorCEP(numero);
    if (enderecos.isEmpty())
        return std::nullopt;
    return valoresDoCep(enderecos.first(), colunas, codigoPorNome);
}

QList<EnderecoCep> lerRespostaCep(const QByteArray& corpo) {
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(corpo, &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
        throw Erro(QStringLiteral("Resposta inválida do serviço de CEP."));
    const QJsonObject o = doc.object();
    // A missing or non-numeric "resultado" converts to 0 and so counts as no address. With 2 the
    // record is still returned, and fields the service left out stay empty.
    if (textoJson(o, "resultado").toInt() <= 0)
        return {};
    EnderecoCep e;
    e.tipoLogradouro = textoJson(o, "tipo_logradouro");
    e.logradouro = textoJson(o, "logradouro");
    e.bairro = textoJson(o, "bairro");
    e.complemento = textoJson(o, "complemento");
    e.cidade = textoJson(o, "cidade");
    e.uf = textoJson(o, "uf");
    e.ibge = textoJson(o, "ibge");
    return {e};
}

} // namespace ortaga::pessoas
