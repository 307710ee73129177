#include "ManifestoNFe.h"
#include "BancoTeste.h"
#include "OrtaNFe.h"
#include "OrtaNFeConfiguracoes.h"
#include "OrtaNFeRecepcao.h"
#include "ServidorHttps.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace ortaga;
using namespace ortaga::nfe;
using namespace ortaga::fiscal;
using namespace ortaga::fiscal::nfe;

namespace {

const QString kChave = QStringLiteral("35261299888777000166550010000045671000045678");
const QString kOutra = QStringLiteral("35261299888777000166550010000045681000045689");
const QString kNS = QStringLiteral("xmlns=\"http://www.portalfiscal.inf.br/nfe\"");

QString resNFe(const QString& chave, const QString& xNome, int cSit = 1) {
    return QStringLiteral(
               "<resNFe %1 versao=\"1.01\"><chNFe>%2</chNFe><CNPJ>99888777000166</CNPJ><xNome>%3</xNome>"
               "<IE>111111111111</IE><dhEmi>2026-12-01T10:00:00-03:00</dhEmi><tpNF>1</tpNF>"
               "<vNF>1250.75</vNF><digVal>abc=</digVal><dhRecbto>2026-12-01T10:00:05-03:00</dhRecbto>"
               "<nProt>135260000000002</nProt><cSitNFe>%4</cSitNFe></resNFe>")
        .arg(kNS, chave, xNome)
        .arg(cSit);
}

QString resEvento(const QString& chave) {
    return QStringLiteral(
               "<resEvento %1 versao=\"1.01\"><cOrgao>35</cOrgao><CNPJ>99888777000166</CNPJ>"
               "<chNFe>%2</chNFe><dhEvento>2026-12-01T11:00:00-03:00</dhEvento><tpEvento>110110</tpEvento>"
               "<nSeqEvento>1</nSeqEvento><xEvento>Carta de Correcao</xEvento>"
               "<dhRecbto>2026-12-01T11:00:03-03:00</dhRecbto><nProt>135260000000003</nProt></resEvento>")
        .arg(kNS, chave);
}

QString nfeProc(const QString& chave) {
    return QStringLiteral(
               "<nfeProc %1 versao=\"4.00\"><NFe><infNFe versao=\"4.00\" Id=\"NFe%2\"><ide><tpNF>1</tpNF>"
               "<dhEmi>2026-12-01T10:00:00-03:00</dhEmi></ide><emit><CNPJ>99888777000166</CNPJ>"
               "<xNome>FORNECEDOR "
               "COMPLETO</xNome><IE>111111111111</IE></emit><total><ICMSTot><vNF>1250.75</vNF>"
               "</ICMSTot></total></infNFe></NFe><protNFe versao=\"4.00\"><infProt><chNFe>%2</chNFe>"
               "<digVal>xyz=</digVal><dhRecbto>2026-12-01T10:00:09-03:00</dhRecbto><nProt>135260000000004</"
               "nProt>"
               "<cStat>100</cStat></infProt></protNFe></nfeProc>")
        .arg(kNS, chave);
}

QString docZip(int nsu, const char* schema, const QString& xml) {
    return QStringLiteral("<docZip NSU=\"%1\" schema=\"%2\">%3</docZip>")
        .arg(QString::number(nsu).rightJustified(15, QLatin1Char('0')), QLatin1String(schema),
             ortaga::fiscal::nfe::internal::CompactarGZipBase64(xml));
}

QString distribuicao(int cStat, const QString& xMotivo, int ultNSU, const QString& docs) {
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
               "xmlns:soap=\"http://www.w3.org/2003/05/"
               "soap-envelope\"><soap:Body><nfeDistDFeInteresseResponse "
               "xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/"
               "NFeDistribuicaoDFe\"><nfeDistDFeInteresseResult>"
               "<retDistDFeInt %1 versao=\"1.01\"><tpAmb>2</tpAmb><verAplic>1.7.6</verAplic><cStat>%2</cStat>"
               "<xMotivo>%3</xMotivo><dhResp>2026-12-02T09:00:00-03:00</dhResp><ultNSU>%4</ultNSU>"
               "<maxNSU>000000000000090</maxNSU>%5</retDistDFeInt></nfeDistDFeInteresseResult>"
               "</nfeDistDFeInteresseResponse></soap:Body></soap:Envelope>")
        .arg(kNS)
        .arg(cStat)
        .arg(xMotivo, QString::number(ultNSU).rightJustified(15, QLatin1Char('0')),
             docs.isEmpty()
                 ? QString()
                 : QStringLiteral("<loteDistDFeInt>") + docs + QStringLiteral("</loteDistDFeInt>"));
}

QString evento(int cStat, const char* xMotivo, const QString& chave) {
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
               "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><nfeResultMsg "
               "xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeRecepcaoEvento4\"><retEnvEvento "
               "versao=\"1.00\" "
               "%1><idLote>1</idLote><tpAmb>2</tpAmb><verAplic>AN_1.0</verAplic><cOrgao>91</cOrgao>"
               "<cStat>128</cStat><xMotivo>Lote de evento processado</xMotivo><retEvento versao=\"1.00\">"
               "<infEvento><tpAmb>2</tpAmb><verAplic>AN_1.0</verAplic><cOrgao>91</cOrgao><cStat>%2</cStat>"
               "<xMotivo>%3</xMotivo><chNFe>%4</chNFe><tpEvento>210200</tpEvento><xEvento>Confirmacao da "
               "Operacao</xEvento><nSeqEvento>1</nSeqEvento><dhRegEvento>2026-12-02T09:31:00-03:00</"
               "dhRegEvento>"
               "<nProt>%5</nProt></infEvento></retEvento></retEnvEvento></nfeResultMsg></soap:Body></"
               "soap:Envelope>")
        .arg(kNS)
        .arg(cStat)
        .arg(QLatin1String(xMotivo), chave, cStat == 135 ? QStringLiteral("891260000000001") : QString());
}

void gravar(const QString& caminho, const QString& texto) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto.toUtf8());
}

// Company 1 (the test certificate's CNPJ, São Paulo) against the local authority: each test names the answer
// files of the distribution and of the events.
class ManifestoNFeTest : public test::BancoDadosTest {
protected:
    static QTemporaryDir& respostas() {
        static QTemporaryDir d;
        return d;
    }
    static QTemporaryDir& pedidos() {
        static QTemporaryDir d;
        return d;
    }
    static void SetUpTestSuite() {
        const QString r = respostas().path() + QLatin1Char('/');
        // A summary, an event of the same key, then the full document of that key; a second key; the batch's
        // ultNSU is beyond every item.
        gravar(r + QStringLiteral("dist-138.xml"),
               distribuicao(
                   138, QStringLiteral("Documento localizado"), 40,
                   docZip(11, "resNFe_v1.01.xsd", resNFe(kChave, QStringLiteral("FORNECEDOR D'OESTE"))) +
                       docZip(12, "resEvento_v1.01.xsd", resEvento(kChave)) +
                       docZip(13, "procNFe_v4.00.xsd", nfeProc(kChave)) +
                       docZip(14, "resNFe_v1.01.xsd", resNFe(kOutra, QStringLiteral("OUTRO")))));
        gravar(r + QStringLiteral("dist-eventos.xml"),
               distribuicao(138, QStringLiteral("Documento localizado"), 55,
                            docZip(50, "resEvento_v1.01.xsd", resEvento(kChave))));
        // The entity must not be expanded into the row.
        gravar(r + QStringLiteral("dist-hostil.xml"),
               distribuicao(138, QStringLiteral("Documento localizado"), 60,
                            docZip(57, "resNFe_v1.01.xsd",
                                   QStringLiteral("<!DOCTYPE resNFe [<!ENTITY x \"EXPANDIDO\">]>") +
                                       resNFe(kOutra, QStringLiteral("&x;"))) +
                                docZip(58, "resNFe_v1.01.xsd", resNFe(kChave, QStringLiteral("BOM")))));
        // A last NSU that is no number, beside a key that would be new.
        gravar(r + QStringLiteral("dist-nsu-ruim.xml"),
               distribuicao(138, QStringLiteral("Documento localizado"), 41,
                            docZip(41, "resNFe_v1.01.xsd", resNFe(kOutra, QStringLiteral("OUTRO"))))
                   .replace(QStringLiteral("<ultNSU>000000000000041</ultNSU>"),
                            QStringLiteral("<ultNSU>ABC../x</ultNSU>")));
        gravar(r + QStringLiteral("dist-137.xml"),
               distribuicao(137, QStringLiteral("Nenhum documento localizado"), 0, QString()));
        gravar(r + QStringLiteral("dist-656.xml"),
               distribuicao(656, QStringLiteral("Rejeicao: Consumo Indevido"), 0, QString()));
        gravar(r + QStringLiteral("dist-cancelada.xml"),
               distribuicao(138, QStringLiteral("Documento localizado"), 0,
                            docZip(70, "resNFe_v1.01.xsd", resNFe(kChave, QStringLiteral("CANCELADA"), 3))));
        gravar(r + QStringLiteral("dist-proc.xml"),
               distribuicao(138, QStringLiteral("Documento localizado"), 0,
                            docZip(13, "procNFe_v4.00.xsd", nfeProc(kChave))));
        gravar(r + QStringLiteral("eve-135.xml"),
               evento(135, "Evento registrado e vinculado a NF-e", kChave));
        gravar(r + QStringLiteral("eve-573.xml"), evento(573, "Rejeicao: Duplicidade de evento", kChave));
        gravar(r + QStringLiteral("eve-596.xml"),
               evento(596, "Rejeicao: Evento apresentado apos o prazo permitido", kChave));
        s_servidor = new test::ServidorHttps(respostas().path(), pedidos().path());
    }
    static void TearDownTestSuite() {
        delete s_servidor;
        s_servidor = nullptr;
    }

    void SetUp() override {
        BancoDadosTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_GT(s_servidor->porta(), 0);
        QDir(pedidos().path()).removeRecursively();
        QDir().mkpath(pedidos().path());
        exec("INSERT INTO EMPRESA (CODIGO, TIPO, RAZAO, FANTASIA, CNPJ, IE, ENDERECO, BAIRRO, CIDADE, UF, "
             "ID_UF, "
             "CEP, FONE, FUNDACAO) VALUES (1, 'JURÍDICA', 'LOJA LTDA', 'LOJA', '11.222.333/0001-81', "
             "'ISENTO', "
             "'RUA A', 'CENTRO', 'SAO PAULO', 'SP', 35, '01001000', '1133334444', CURRENT_DATE)");
        TConfiguracoesNFe& c = nfe.Configuracoes();
        c.Geral().SetSSLLib(TSSLLib::libOpenSSL);
        c.Arquivos().SetPathSchemas(test::nfeSchemasDir());
        c.Arquivos().PathNFe = pasta.path() + QStringLiteral("/NFe");
        c.Arquivos().SetPathSalvar(pasta.path() + QStringLiteral("/Docs"));
        c.Arquivos().DownloadDFe.PathDownload = pasta.path() + QStringLiteral("/Down");
        c.Certificados().SetArquivoPFX(test::pastaCertificados() + QStringLiteral("titular.pfx"));
        c.Certificados().SetSenha(test::kSenhaCertificados);
        c.Certificados().SetArquivoCA(test::pastaCertificados() + QStringLiteral("ca.pem"));
        c.WebServices().SetUF(QStringLiteral("SP"));
        c.WebServices().SetTimeOut(5000);
        servicos("dist-138.xml", "eve-135.xml");
    }

    void servicos(const char* distribuicao, const char* evento) {
        const QString url = s_servidor->url("/respostas/");
        const QString arquivo = pasta.path() + QStringLiteral("/OrtaNFeServicos.ini");
        const QString secao = QStringLiteral("NFeDistribuicaoDFe_1.01=%1\nRecepcaoEvento_1.00=%2\n")
                                  .arg(url + QLatin1String(distribuicao), url + QLatin1String(evento));
        gravar(arquivo, QStringLiteral("[NFe_SP_H]\n") + secao + QStringLiteral("[NFe_AN_H]\n") + secao);
        nfe.Configuracoes().Arquivos().SetIniServicos(arquivo);
        nfe.Configuracoes().WebServices().Params.clear();
        nfe.LerParamsIni(false);
    }
    QString pedido(const char* nome) const {
        QFile f(pedidos().path() + QLatin1Char('/') + QLatin1String(nome));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QString ultimoNsu() { return valor("SELECT ULTIMONSU FROM EMPRESA WHERE CODIGO = 1").toString(); }
    QVariant valor(const QString& sql) {
        Consulta c(conexao(), sql);
        c.executar();
        return c.proximo() ? c.valor(0) : QVariant();
    }
    QString situacao(const QString& chave) {
        Consulta c(conexao(), QStringLiteral("SELECT SITUACAO FROM NFE_MANIFESTO WHERE CHAVE = :c"));
        c.bind(QStringLiteral(":c"), chave).executar();
        return c.proximo() ? c.texto(QStringLiteral("SITUACAO")) : QStringLiteral("<nenhuma>");
    }
    QString erro(const std::function<void()>& f) {
        try {
            f();
        } catch (const std::exception& e) {
            return mensagemDe(e);
        }
        return QStringLiteral("<sem erro>");
    }
    ManifestoNFe servico() {
        return ManifestoNFe(conexao(), nfe, 1, 7, [] { return QDate(2026, 12, 2); });
    }
    FiltroManifesto todas() const {
        FiltroManifesto f;
        f.inicio = QDate(2026, 12, 1);
        f.fim = QDate(2026, 12, 31);
        return f;
    }

    QTemporaryDir pasta;
    TOrtaNFe nfe;
    static inline test::ServidorHttps* s_servidor = nullptr;
};

// One row per key, from the first document of that key; the last NSU is the answer's, not a row's.
TEST_F(ManifestoNFeTest, BatchStoresEachKeyOnceAndKeepsTheAnswersLastNsu) {
    exec("UPDATE EMPRESA SET ULTIMONSU = '000000000000007' WHERE CODIGO = 1");
    ManifestoNFe m = servico();
    const auto r = m.consultaLote();
    EXPECT_TRUE(r.processou);
    EXPECT_EQ(r.adicionadas, 2);
    EXPECT_TRUE(pedido("dist-138.xml").contains(QLatin1String("<ultNSU>000000000000007</ultNSU>")));
    EXPECT_TRUE(pedido("dist-138.xml").contains(QLatin1String("<CNPJ>11222333000181</CNPJ>")));
    EXPECT_EQ(ultimoNsu(), QStringLiteral("000000000000040"));

    const QList<LinhaManifesto> l = m.lista(todas());
    ASSERT_EQ(l.size(), 2);
    const LinhaManifesto& a = l[0].chave == kChave ? l[0] : l[1];
    EXPECT_EQ(a.situacao, QStringLiteral("P"));
    EXPECT_EQ(a.nsu, QStringLiteral("000000000000011"));
    EXPECT_EQ(a.numero, QStringLiteral("000004567"));
    EXPECT_EQ(a.serie, QStringLiteral("001"));
    EXPECT_EQ(a.nome, QStringLiteral("FORNECEDOR D'OESTE"));
    EXPECT_EQ(a.cnpj, QStringLiteral("99888777000166"));
    EXPECT_EQ(a.valor.toString(), QStringLiteral("1250.75"));
    EXPECT_EQ(a.emissao, QDate(2026, 12, 1));
    EXPECT_EQ(a.entrada, QDate(2026, 12, 2));
    EXPECT_EQ(valor("SELECT FK_USUARIO FROM NFE_MANIFESTO WHERE NSU = '000000000000011'").toInt(), 7);

    // The same answer again adds nothing.
    EXPECT_EQ(m.consultaLote().adicionadas, 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM NFE_MANIFESTO").toInt(), 2);
}

// A batch of events only still moves the last NSU on, or the next request would ask for the same again.
TEST_F(ManifestoNFeTest, EventOnlyBatchAdvancesTheLastNsu) {
    servicos("dist-eventos.xml", "eve-135.xml");
    const auto r = servico().consultaLote();
    EXPECT_TRUE(r.processou);
    EXPECT_EQ(r.adicionadas, 0);
    EXPECT_EQ(ultimoNsu(), QStringLiteral("000000000000055"));
}

// 137 is a message; other statuses and a broken last NSU are errors; none changes anything.
TEST_F(ManifestoNFeTest, NothingFoundAndRejectionsLeaveEverythingAsItWas) {
    exec("UPDATE EMPRESA SET ULTIMONSU = '000000000000033' WHERE CODIGO = 1");
    servicos("dist-137.xml", "eve-135.xml");
    const auto r = servico().consultaLote();
    EXPECT_FALSE(r.processou);
    EXPECT_EQ(r.mensagem, QStringLiteral("Nenhum documento localizado"));
    EXPECT_EQ(ultimoNsu(), QStringLiteral("000000000000033"));

    servicos("dist-656.xml", "eve-135.xml");
    const QString e = erro([&] { servico().consultaLote(); });
    EXPECT_TRUE(e.startsWith(QStringLiteral("Retorno:Rejeicao: Consumo Indevido\nErro:"))) << e.toStdString();
    EXPECT_EQ(ultimoNsu(), QStringLiteral("000000000000033"));

    exec("UPDATE EMPRESA SET ULTIMONSU = '9999999999' WHERE CODIGO = 1");
    EXPECT_TRUE(erro([&] { servico().consultaLote(); }).startsWith(QStringLiteral("Retorno:\nErro:")));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM NFE_MANIFESTO").toInt(), 0);
}

// An answer whose last NSU is no number is refused whole: the stored NSU and the keys stay as they were, and
// the next batch still runs.
TEST_F(ManifestoNFeTest, LastNsuThatIsNoNumberIsRefusedAndLaterBatchesStillRun) {
    exec("UPDATE EMPRESA SET ULTIMONSU = '000000000000007' WHERE CODIGO = 1");
    servicos("dist-nsu-ruim.xml", "eve-135.xml");
    const QString e = erro([&] { servico().consultaLote(); });
    EXPECT_EQ(e, QStringLiteral("Retorno:Documento localizado\nErro:a resposta trouxe um último NSU inválido "
                                "(\"ABC../x\"); nada foi gravado e o próximo lote pede de novo a partir do "
                                "NSU 000000000000007"));
    EXPECT_EQ(ultimoNsu(), QStringLiteral("000000000000007"));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM NFE_MANIFESTO").toInt(), 0);

    servicos("dist-138.xml", "eve-135.xml");
    const auto r = servico().consultaLote();
    EXPECT_TRUE(r.processou);
    EXPECT_EQ(r.adicionadas, 2);
    EXPECT_EQ(ultimoNsu(), QStringLiteral("000000000000040"));
}

// A DOCTYPE inside a delivered item is refused, never expanded; the rest of the batch is stored and the next
// batch asks again from the refused item.
TEST_F(ManifestoNFeTest, HostileItemIsNotExpandedAndIsAskedForAgain) {
    servicos("dist-hostil.xml", "eve-135.xml");
    servico().consultaLote();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM NFE_MANIFESTO WHERE NOME CONTAINING 'EXPANDIDO'").toInt(), 0);
    EXPECT_EQ(situacao(kChave), QStringLiteral("P"));
    EXPECT_EQ(ultimoNsu(), QStringLiteral("000000000000056"));
}

TEST_F(ManifestoNFeTest, KeyDownloadChecksTheKeyAndTakesAuthorisedNotesOnly) {
    for (const QString& chave :
         {kChave.left(43), kChave + QLatin1Char('1'), QString(kChave).replace(0, 1, "'")})
        EXPECT_EQ(erro([&] { servico().consultaChave(chave); }), QStringLiteral("Chave Inválida"));
    EXPECT_TRUE(pedido("dist-138.xml").isEmpty());

    servicos("dist-cancelada.xml", "eve-135.xml");
    EXPECT_EQ(servico().consultaChave(kChave).adicionadas, 0);
    EXPECT_EQ(situacao(kChave), QStringLiteral("<nenhuma>"));
    EXPECT_TRUE(pedido("dist-cancelada.xml").contains(QStringLiteral("<chNFe>") + kChave));

    servicos("dist-138.xml", "eve-135.xml");
    EXPECT_EQ(servico().consultaChave(kChave).adicionadas, 2);
    EXPECT_EQ(ultimoNsu(), QString()); // a key download is no batch
}

// The row changes only when the authority registered the event (or had it already).
TEST_F(ManifestoNFeTest, ManifestationStateFollowsTheEventsAnswer) {
    ManifestoNFe m = servico();
    m.consultaLote();
    servicos("dist-138.xml", "eve-596.xml");
    EXPECT_TRUE(
        erro([&] { m.manifestar(kChave, Manifestacao::Confirmacao); }).contains(QStringLiteral("596")));
    EXPECT_EQ(situacao(kChave), QStringLiteral("P"));

    servicos("dist-138.xml", "eve-135.xml");
    EXPECT_EQ(m.manifestar(kChave, Manifestacao::Confirmacao), QStringLiteral("M"));
    EXPECT_EQ(situacao(kChave), QStringLiteral("M"));
    const QString enviado = pedido("eve-135.xml");
    EXPECT_TRUE(enviado.contains(QLatin1String("<tpEvento>210200</tpEvento>"))) << enviado.toStdString();
    EXPECT_TRUE(enviado.contains(QLatin1String("<cOrgao>91</cOrgao>")));
    EXPECT_TRUE(enviado.contains(QLatin1String("<CNPJ>11222333000181</CNPJ>")));

    servicos("dist-138.xml", "eve-573.xml");
    EXPECT_EQ(m.manifestar(kOutra, Manifestacao::Desconhecimento), QStringLiteral("D"));
    EXPECT_EQ(situacao(kOutra), QStringLiteral("D"));
    // Manifesting leaves the batch position alone.
    EXPECT_EQ(ultimoNsu(), QStringLiteral("000000000000040"));
}

// The stored XML is replaced only by a full document of the key; a failure keeps what was there.
TEST_F(ManifestoNFeTest, FullXmlReplacesTheStoredOneOnlyOnSuccess) {
    ManifestoNFe m = servico();
    m.consultaLote();
    exec(QStringLiteral("UPDATE NFE_MANIFESTO SET XML = '<anterior/>' WHERE CHAVE = '%1'").arg(kChave));
    servicos("dist-656.xml", "eve-135.xml");
    const QString e = erro([&] { m.baixarXml(kChave); });
    EXPECT_TRUE(e.contains(QStringLiteral("*  Só serão baixadas notas com até 90 dias de emissão")))
        << e.toStdString();
    servicos("dist-137.xml", "eve-135.xml");
    EXPECT_EQ(erro([&] { m.baixarXml(kChave); }), QStringLiteral("Nenhum documento localizado"));
    servicos("dist-cancelada.xml", "eve-135.xml"); // a summary is not the document
    EXPECT_NE(erro([&] { m.baixarXml(kChave); }), QStringLiteral("<sem erro>"));
    EXPECT_EQ(m.xml(kChave), QStringLiteral("<anterior/>"));

    servicos("dist-proc.xml", "eve-135.xml");
    const QString xml = m.baixarXml(kChave);
    EXPECT_TRUE(xml.contains(QLatin1String("<nProt>135260000000004</nProt>")));
    EXPECT_EQ(m.xml(kChave), xml);
}

TEST_F(ManifestoNFeTest, ListFiltersByTabPeriodAndLocatedText) {
    ManifestoNFe m = servico();
    m.consultaLote();
    servicos("dist-138.xml", "eve-135.xml");
    m.manifestar(kChave, Manifestacao::Confirmacao);
    exec("INSERT INTO EMPRESA (CODIGO, TIPO, RAZAO, FANTASIA, CNPJ, IE, ENDERECO, BAIRRO, CIDADE, UF, CEP, "
         "FONE, "
         "FUNDACAO) VALUES (2, 'JURÍDICA', 'OUTRA', 'OUTRA', '1', 'ISENTO', 'R', 'C', 'C', 'SP', '1', '1', "
         "CURRENT_DATE)");
    // The other key belongs to another company: never listed here.
    exec(QStringLiteral("UPDATE NFE_MANIFESTO SET FK_EMPRESA = 2 WHERE CHAVE = '%1'").arg(kOutra));

    FiltroManifesto f = todas();
    f.situacao = QStringLiteral("M");
    ASSERT_EQ(m.lista(f).size(), 1);
    EXPECT_EQ(m.lista(f)[0].chave, kChave);
    f.situacao = QStringLiteral("P");
    EXPECT_EQ(m.lista(f).size(), 0);

    struct Caso {
        ColunaManifesto coluna;
        QString texto;
        bool porParte;
        QDate inicio;
        int linhas;
    } casos[] = {
        {ColunaManifesto::Nome, QStringLiteral("FORNECEDOR D'O"), false, QDate(2026, 12, 1), 1},
        {ColunaManifesto::Nome, QStringLiteral("D'OESTE"), false, QDate(2026, 12, 1), 0},
        {ColunaManifesto::Nome, QStringLiteral("D'OESTE"), true, QDate(2026, 12, 1), 1},
        // no period applies to the name column
        {ColunaManifesto::Nome, QString(), false, QDate(2027, 1, 1), 1},
        {ColunaManifesto::Entrada, QString(), false, QDate(2027, 1, 1), 0},
        {ColunaManifesto::Valor, QStringLiteral("1250,75"), false, QDate(2026, 12, 1), 1},
        {ColunaManifesto::Valor, QStringLiteral("1250,76"), false, QDate(2026, 12, 1), 0},
        {ColunaManifesto::Numero, QStringLiteral("0000045"), false, QDate(2026, 12, 1), 1},
        {ColunaManifesto::Nsu, QString(60, QLatin1Char('9')), false, QDate(2026, 12, 1), 0},
        {ColunaManifesto::Numero, QStringLiteral("' OR 1=1 --"), false, QDate(2026, 12, 1), 0},
        {ColunaManifesto::Chave, kChave.mid(10), true, QDate(2026, 12, 1), 1},
    };
    for (const Caso& c : casos) {
        FiltroManifesto g = todas();
        g.coluna = c.coluna;
        g.texto = c.texto;
        g.porParte = c.porParte;
        g.inicio = c.inicio;
        g.fim = c.inicio.addMonths(1);
        EXPECT_EQ(m.lista(g).size(), c.linhas) << c.texto.toStdString() << " coluna " << int(c.coluna);
    }
}

TEST_F(ManifestoNFeTest, PurchaseWithTheKeyMarksTheRow) {
    ManifestoNFe m = servico();
    m.consultaLote();
    EXPECT_FALSE(m.gerouCompra(kChave));
    EXPECT_EQ(situacao(kChave), QStringLiteral("P"));
    exec(QStringLiteral(
             "INSERT INTO COMPRA (ID, EMPRESA, DTENTRADA, DTEMISSAO, FORNECEDOR, CHAVE, GERA_CP, GERA_ES, "
             "AJUSTA_PV, AJUSTA_PC, EHFISCAL, LEUXML, STATUS, SUBTOTAL, FRETE, SEGURO, DESPESAS, DESCONTO, "
             "BASE_ICM, TOTAL_ICM, BASE_ST, TOTAL_ST, BASE_IPI, TOTAL_IPI, BASE_PIS, TOTAL_PIS, BASE_COF, "
             "TOTAL_COF, TOTAL) VALUES (1, 1, CURRENT_DATE, CURRENT_DATE, 1, '%1', 'N', 'N', 'N', 'N', "
             "'S', 'S', 'A', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)")
             .arg(kChave));
    EXPECT_TRUE(m.gerouCompra(kChave));
    EXPECT_EQ(situacao(kChave), QStringLiteral("C"));
}

} // namespace
