/*
 * Runs one web service call through TOrtaIntegrador's folders instead of the network and checks
 * both directions. Status supplies the service's constants and judges the answer;
 * IntegradorRoteiro is installed as the client's clock, so whenever the client waits, the scripted
 * peer reads the request file from the input folder and writes an answer to the output folder.
 * Everything therefore happens in one thread, inside Executar. The test then compares what the
 * peer recorded with what the client and the service should have sent.
 */
#include "DFeWebService.h"
#include "OrtaIntegrador.h"
#include "xml/OrtaXmlDom.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace ortaga::fiscal;

using ortaga::fiscal::sat::TRelogioIntegrador;

namespace {

class Componente : public TOrtaDFe {};

// A status call as a document family's service writes it; the answer body is its "eco" element.
class Status : public TDFeWebService {
public:
    explicit Status(TOrtaDFe& owner) : TDFeWebService(owner) {}
    const char* ClassName() const override { return "Status"; }

protected:
    // Nothing in the test serves this loopback address, so a call that went over HTTP instead of
    // through the folders would not bring back the expected eco element.
    void DefinirURL() override { URL = QStringLiteral("https://127.0.0.1:1/nunca"); }
    void DefinirServicoEAction() override {
        Servico = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4");
        SoapAction = Servico + QStringLiteral("/nfeStatusServicoNF");
        VersaoServico = QStringLiteral("4.00");
    }
    void DefinirDadosMsg() override {
        DadosMsg = QStringLiteral("<consStatServ><xServ>STATUS</xServ></consStatServ>");
    }
    // The base version runs first, so the two names set here are the ones that remain. The method
    // name is given without its leading H; the test expects it to arrive as HNfeStatusServico4.
    void DefinirDadosIntegrador() override {
        TDFeWebService::DefinirDadosIntegrador();
        FPDFeOwner.Integrador->SetNomeComponente(QStringLiteral("NFCE"));
        FPDFeOwner.Integrador->SetNomeMetodo(QStringLiteral("NfeStatusServico4"), true);
    }
    QString GerarVersaoDadosSoap() override { return QStringLiteral("<versaoDados>4.00</versaoDados>"); }
    void SalvarEnvio() override {}
    void SalvarResposta() override {}
    // Demands the decoded element exactly: an answer still in Base64, or one carrying other fields
    // of the response, makes the call fail.
    bool TratarResposta() override {
        RetWS = RetornoWS;
        return RetWS == QLatin1String("<eco>em operacao</eco>");
    }
};

// The Integrador at every pause of the client: it answers each request with the method's seven fields, the
// last one the SEFAZ answer in Base64, and keeps what it was sent.
class IntegradorRoteiro : public TRelogioIntegrador {
public:
    IntegradorRoteiro(QString entrada, QString saida)
        : m_entrada(std::move(entrada)), m_saida(std::move(saida)) {}
    // Fixed start time that moves only in Esperar, so waiting costs no real time and any timeout
    // the client measures with Agora runs on simulated milliseconds.
    QDateTime agora = QDateTime(QDate(2026, 12, 17), QTime(9, 30, 0));
    // Pairs of name and value in the order sent. They accumulate over requests, so the test's
    // count of four also shows that just one request was answered.
    QList<QPair<QString, QString>> parametros;
    QString componente, metodo;

    QDateTime Agora() override { return agora; }
    void Esperar(int ms) override {
        agora = agora.addMSecs(ms);
        for (const QString& nome : QDir(m_entrada).entryList({QStringLiteral("*.xml")}, QDir::Files)) {
            QFile f(m_entrada + nome);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            TOrtaXmlDocument doc;
            doc.loadFromXml(f.readAll());
            // Removing the request once it is read keeps the next pause from answering it again.
            f.remove();
            const TOrtaXmlNode raiz = doc.root();
            // The session number is echoed twice in the answer, as the identifier and as the first
            // field of the return text.
            const QString sessao = raiz.childByName(QStringLiteral("Identificador"))
                                       .childByName(QStringLiteral("Valor"))
                                       .content();
            const TOrtaXmlNode c = raiz.childByName(QStringLiteral("Componente"));
            componente = c.attribute(QStringLiteral("Nome"));
            metodo = c.childByName(QStringLiteral("Metodo")).attribute(QStringLiteral("Nome"));
            for (const TOrtaXmlNode& p : c.findDescendant(QStringLiteral("Parametros")).childNodes())
                parametros << qMakePair(p.childByName(QStringLiteral("Nome")).content(),
                                        p.childByName(QStringLiteral("Valor")).content());
            QFile r(m_saida + QStringLiteral("resposta.xml"));
            ASSERT_TRUE(r.open(QIODevice::WriteOnly));
            // The fields are split by bars: position 0 is the session, position 1 is 107, and
            // position 6 is the Base64 text. Base64 has no bar in its alphabet, so the XML inside
            // cannot upset the split.
            r.write(QStringLiteral(
                        "<Integrador><Identificador><Valor>%1</Valor></Identificador><IntegradorResposta>"
                        "<Codigo>AP</Codigo><Valor>Arquivo processado</Valor></IntegradorResposta>"
                        "<Resposta><retorno>%1|107|Servico em Operacao|1|2|3|%2</retorno></Resposta>"
                        "</Integrador>")
                        .arg(sessao, QString::fromLatin1(QByteArray("<eco>em operacao</eco>").toBase64()))
                        .toUtf8());
        }
    }

private:
    QString m_entrada, m_saida;
};

} // namespace

TEST(ServicoPeloIntegrador, WebServiceCallTravelsAsIntegradorMethod) {
    QTemporaryDir raiz;
    // The trailing slashes matter: the scripted peer joins folder and file name by plain
    // concatenation.
    const QString entrada = raiz.path() + QStringLiteral("/Input/"),
                  saida = raiz.path() + QStringLiteral("/Output/");
    for (const QString& p : {entrada, saida}) {
        ASSERT_TRUE(QDir().mkpath(p));
        ::chmod(QFile::encodeName(p).constData(), 0700);
    }
    // Declared before the client, and the client before its owner, because each is held by pointer
    // in the next; destruction in reverse order keeps the pointers valid.
    IntegradorRoteiro integrador(entrada, saida);
    sat::TOrtaIntegrador cliente;
    cliente.SetPastaInput(entrada);
    cliente.SetPastaOutput(saida);
    cliente.SetRelogio(&integrador);
    Componente dfe;
    // The state CE is what yields the cUF value 23 checked below.
    dfe.Configuracoes().WebServices().SetUF(QStringLiteral("CE"));
    dfe.Integrador = &cliente;

    Status status(dfe);
    ASSERT_TRUE(status.Executar());
    EXPECT_EQ(integrador.componente, QStringLiteral("NFCE"));
    EXPECT_EQ(integrador.metodo, QStringLiteral("HNfeStatusServico4"));
    ASSERT_EQ(integrador.parametros.size(), 4);
    const QStringList nomes = {integrador.parametros[0].first, integrador.parametros[1].first,
                               integrador.parametros[2].first, integrador.parametros[3].first};
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("numeroSessao"), QStringLiteral("versaoDados"),
                                  QStringLiteral("cUF"), QStringLiteral("dados")}));
    EXPECT_EQ(integrador.parametros[0].second, QString::number(cliente.NumeroSessao));
    EXPECT_EQ(integrador.parametros[1].second, QStringLiteral("4.00"));
    EXPECT_EQ(integrador.parametros[2].second, QStringLiteral("23"));
    // The last parameter is the whole envelope in Base64, so it is decoded before looking for the
    // body written by DefinirDadosMsg.
    const QString envelope =
        QString::fromUtf8(QByteArray::fromBase64(integrador.parametros[3].second.toLatin1()));
    EXPECT_TRUE(envelope.contains(QLatin1String("<consStatServ><xServ>STATUS</xServ></consStatServ>")))
        << envelope.toStdString();
    EXPECT_EQ(cliente.Respostas.value(1), QStringLiteral("107"));
}
