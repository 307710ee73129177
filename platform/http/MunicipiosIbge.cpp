#include "MunicipiosIbge.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace ortaga::http {

QList<MunicipioIbge> lerMunicipiosIbge(const QByteArray& json) {
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isArray())
        throw ortaga::Erro(QStringLiteral("A resposta do serviço do IBGE não é uma lista de municípios."));
    QList<MunicipioIbge> lista;
    for (const QJsonValue& v : doc.array()) {
        const QJsonObject o = v.toObject();
        MunicipioIbge m;
        m.codigo = o.value(QStringLiteral("id")).toInt();
        m.nome = o.value(QStringLiteral("nome")).toString().simplified();
        if (m.codigo >= 1000000 && m.codigo <= 9999999 && !m.nome.isEmpty())
            lista << m;
    }
    return lista;
}

QList<MunicipioIbge> baixarMunicipiosIbge(ClienteHttp& cliente, const QString& url) {
    Pedido pedido;
    pedido.url = url;
    pedido.cabecalhos = {{"Accept", "application/json"}};
    Opcoes opcoes;
    opcoes.permitirHttp = enderecoLocal(QUrl(url).host());
    // The whole country's list is a few megabytes.
    opcoes.respostaMaxima = 64 * 1024 * 1024;
    const Resposta r = cliente.enviar(pedido, opcoes);
    if (r.status != 200)
        throw ortaga::Erro(QStringLiteral("O serviço do IBGE respondeu com o código %1 em %2.")
                               .arg(r.status)
                               .arg(enderecoParaMensagem(url)));
    return lerMunicipiosIbge(r.corpo);
}

} // namespace ortaga::http
