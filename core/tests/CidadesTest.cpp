#include "BancoTeste.h"
#include "CidadesIBGE.h"

#include "Configuracoes.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>

using namespace ortaga;
using ortaga::test::BancoDadosTest;

namespace {

// Answers GET .../<UF>/municipios with the fixture of that state; 500 for any other.
class IbgeLocal : public QTcpServer {
public:
    QStringList pedidos;
    QMap<QString, QByteArray> respostas;
    IbgeLocal()
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* s = nextPendingConnection();
            connect(s, &QTcpSocket::readyRead, s, [this, s] {
                const QByteArray pedido = s->readAll();
                const QString caminho = QString::fromLatin1(pedido.split(' ').value(1));
                const QString uf = caminho.section('/', -2, -2);
                pedidos << uf;
                const bool tem = respostas.contains(uf);
                const QByteArray corpo = tem ? respostas.value(uf) : QByteArray("erro");
                s->write((tem ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 500 Erro\r\n") +
                         QByteArray("Content-Type: application/json\r\nConnection: close\r\nContent-Length: ") +
                         QByteArray::number(corpo.size()) + "\r\n\r\n" + corpo);
                s->disconnectFromHost();
            });
        });
    }
};

} // namespace

TEST_F(BancoDadosTest, CitiesOfEveryStateButDFAreCompleted)
{
    IbgeLocal ibge;
    ibge.respostas["SP"] = R"([{"id":3550308,"nome":"São Paulo"},{"id":3509502,"nome":"Campinas"},
                              {"id":3548500,"nome":"Santos"}])";
    QSettings(Configuracoes::arquivo(), QSettings::IniFormat)
        .setValue("IBGE/Url", QStringLiteral("http://127.0.0.1:%1/estados/%2/municipios").arg(ibge.serverPort()).arg("%1"));
    exec("INSERT INTO CIDADE (CODIGO, DESCRICAO, CODUF, UF) VALUES (3550308, 'SAO PAULO', 35, 'SP')");
    exec("INSERT INTO CIDADE (CODIGO, DESCRICAO, CODUF, UF) VALUES (5300108, 'BRASILIA', 53, 'DF')");
    AtualizaCidades(conexao());
    EXPECT_EQ(ibge.pedidos, QStringList{"SP"});
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CIDADE WHERE UF = 'SP'").toInt(), 3);
    EXPECT_EQ(escalar("SELECT DESCRICAO FROM CIDADE WHERE CODIGO = 3550308").toString(), "SAO PAULO");
    EXPECT_EQ(escalar("SELECT DESCRICAO || '/' || CODUF FROM CIDADE WHERE CODIGO = 3548500").toString(), "Santos/35");
    AtualizaCidades(conexao()); // all present: nothing more
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CIDADE").toInt(), 4);

    exec("INSERT INTO CIDADE (CODIGO, DESCRICAO, CODUF, UF) VALUES (4205407, 'FLORIANOPOLIS', 42, 'SC')");
    EXPECT_THROW(AtualizaCidades(conexao()), Erro); // the service fails for SC
}

TEST_F(BancoDadosTest, CodigoIbgePeloNomeExatoEUF)
{
    exec("INSERT INTO CIDADE (CODIGO, DESCRICAO, CODUF, UF) VALUES (4205407, 'Florianópolis', 42, 'SC')");
    exec("INSERT INTO CIDADE (CODIGO, DESCRICAO, CODUF, UF) VALUES (4314902, 'Porto Alegre', 43, 'RS')");
    struct Caso {
        const char* nome;
        const char* uf;
        int codigo;
    };
    const Caso casos[] = {{"Florianópolis", "SC", 4205407}, {"Florianopolis", "SC", 0}, {"FLORIANÓPOLIS", "SC", 0},
                          {"Porto Alegre", "SC", 0},        {"Porto Alegre", "RS", 4314902}, {"' OR ''='", "SC", 0}};
    for (const Caso& c : casos)
        EXPECT_EQ(BuscaCodigoIbge(conexao(), QString::fromUtf8(c.nome), c.uf), c.codigo) << c.nome << "/" << c.uf;
}
