#include "MunicipiosIbge.h"
#include "ClienteHttpFalso.h"

#include <gtest/gtest.h>

using namespace ortaga::http;

namespace {

QString nomes(const QList<MunicipioIbge>& lista) {
    QStringList r;
    for (const MunicipioIbge& m : lista)
        r << QStringLiteral("%1=%2/%3").arg(m.codigo).arg(m.nome).arg(m.codigoUf());
    return r.join(QLatin1Char(' '));
}

} // namespace

TEST(MunicipiosIbge, ReadsCodeAndNameAndSkipsWhatIsNoMunicipality) {
    const QByteArray json = R"([{"id":3550308,"nome":"São Paulo","microrregiao":{"id":35061}},
        {"id":5300108,"nome":"Brasília"},
        {"id":35503,"nome":"Código curto"},
        {"id":35503080,"nome":"Código longo"},
        {"id":-3550308,"nome":"Negativo"},
        {"id":"3509502","nome":"Código em texto"},
        {"id":3509502},
        {"id":3548500,"nome":"  Santos\r\nlinha  forjada "},
        7, "texto", null])";
    EXPECT_EQ(nomes(lerMunicipiosIbge(json)),
              QStringLiteral("3550308=São Paulo/35 5300108=Brasília/53 3548500=Santos linha forjada/35"));
    EXPECT_TRUE(lerMunicipiosIbge("[]").isEmpty());
}

TEST(MunicipiosIbge, AnythingButAListIsRefused) {
    const char* casos[] = {
        "",
        "<html>fora do ar</html>",
        R"({"id":3550308,"nome":"São Paulo"})",
        R"([{"id":3550308,"nome":"São Paulo"})",
        "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY x \"y\">]><a>&x;</a>",
    };
    for (const char* c : casos)
        EXPECT_THROW(lerMunicipiosIbge(QByteArray(c)), ortaga::Erro) << c;
}

TEST(MunicipiosIbge, DownloadGoesThroughTheClient) {
    // Plays the real client's refusal of plain http where it is not allowed.
    ClienteHttpFalso falso([](const Pedido& p, const Opcoes& o) {
        if (!o.permitirHttp && !p.url.startsWith(QLatin1String("https://")))
            throw Erro(Erro::Tipo::Endereco, QStringLiteral("O endereço não é aceito."), {}, 1);
        return Resposta{200, {}, R"([{"id":4205407,"nome":"Florianópolis"}])"};
    });
    const QString https =
        QStringLiteral("https://servicodados.ibge.gov.br/api/v1/localidades/estados/SC/municipios");
    EXPECT_EQ(nomes(baixarMunicipiosIbge(falso, https)), QStringLiteral("4205407=Florianópolis/42"));
    EXPECT_EQ(nomes(baixarMunicipiosIbge(falso, QStringLiteral("http://127.0.0.1:8080/SC"))),
              QStringLiteral("4205407=Florianópolis/42"));
    EXPECT_THROW(baixarMunicipiosIbge(falso, QStringLiteral("http://ibge.exemplo.com/SC")), Erro);

    const QList<ClienteHttpFalso::Envio> envios = falso.envios();
    ASSERT_EQ(envios.size(), 3);
    EXPECT_EQ(envios[0].pedido.metodo, "GET");
    EXPECT_EQ(envios[0].pedido.url, https);
    EXPECT_FALSE(envios[0].opcoes.permitirHttp);
    EXPECT_GT(envios[0].opcoes.respostaMaxima, 0);
    EXPECT_TRUE(envios[1].opcoes.permitirHttp) << "plain http to this computer";
    EXPECT_FALSE(envios[2].opcoes.permitirHttp) << "never to another computer";
}

TEST(MunicipiosIbge, FailureOfTheServiceRaises) {
    ClienteHttpFalso falha500(ClienteHttpFalso::sempre(500, R"([{"id":4205407,"nome":"Florianópolis"}])"));
    try {
        baixarMunicipiosIbge(falha500, QStringLiteral("https://u:segredo@ibge.exemplo.com/SC"));
        ADD_FAILURE() << "a 500 is no list";
    } catch (const ortaga::Erro& e) {
        EXPECT_EQ(
            e.mensagem(),
            QStringLiteral("O serviço do IBGE respondeu com o código 500 em https://ibge.exemplo.com/SC."));
    }
    ClienteHttpFalso semResposta([](const Pedido&, const Opcoes&) -> Resposta {
        throw Erro(Erro::Tipo::TempoEsgotado, QStringLiteral("O servidor x não respondeu."), {}, 28);
    });
    EXPECT_THROW(baixarMunicipiosIbge(semResposta, QStringLiteral("https://x/SC")), Erro);
}
