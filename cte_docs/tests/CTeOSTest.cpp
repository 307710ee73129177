// CT-e OS: the filling of the model from a row, and the rows' numbering, transmission, cancellation and
// voiding against the local SEFAZ (HTTPS, client certificate demanded).

#include "CTeOS.h"
#include "CteTeste.h"
#include "DmCTe.h"
#include "Erro.h"
#include "OrtaCTe.h"
#include "OrtaCTeConfiguracoes.h"
#include "OrtaCTeConhecimentos.h"
#include "Segredos.h"
#include "ServidorHttps.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace ortaga::test {
namespace {

using namespace ortaga::cte_docs;
using namespace ortaga::fiscal;
using namespace ortaga::fiscal::cte;

// A complete row that preencherCTeOS accepts and that passes the 4.00 schemas. The model tests
// copy it and change single fields, so a new value here also moves what they expect.
DadosCTeOS baseOS() {
    DadosCTeOS d;
    d.os.numero = 12;
    d.os.cfop = 5357;
    d.os.codMunIni = 3550308;
    d.os.munIni = QStringLiteral("SÃO PAULO");
    d.os.ufIni = QStringLiteral("SP");
    d.os.codMunFim = 3509502;
    d.os.munFim = QStringLiteral("CAMPINAS");
    d.os.ufFim = QStringLiteral("SP");
    d.os.descricaoServico = QStringLiteral("FRETAMENTO DE ONIBUS");
    d.os.qtd = Currency::fromInt(40);
    // The row's number is not the one printed: 5 comes out as <tpServ>6</tpServ>.
    d.os.tipoServico = 5;
    d.os.total = *Currency::parse(QStringLiteral("3500.00"));
    d.os.recebido = d.os.total;
    // One decimal and a thousands digit on purpose: the transparency text must show it as
    // R$1.234,50.
    d.os.vtottrib = *Currency::parse(QStringLiteral("1234.5"));
    d.os.respSeg = 4;
    d.os.xSeg = QStringLiteral("SEGURA SA");
    d.os.nApolice = QStringLiteral("AP1");
    d.os.taf = QStringLiteral("123456789012");
    // The fields are given by position, so a member added or moved in EmitenteCTe shifts every
    // value after it.
    d.emitente = EmitenteCTe{QStringLiteral("11.222.333/0001-81"),
                             QStringLiteral("110.042.490.114"),
                             QStringLiteral("TRANSPORTES LTDA"),
                             QStringLiteral("TRANSPORTES"),
                             QStringLiteral("RUA A"),
                             QStringLiteral("100"),
                             QString(),
                             QStringLiteral("CENTRO"),
                             QStringLiteral("SÃO PAULO"),
                             QStringLiteral("SP"),
                             QStringLiteral("01001000"),
                             QStringLiteral("(11) 3333-4444"),
                             3550308,
                             35,
                             3};
    // The CPF is masked and the IE holds two blanks: the document must carry the CPF as digits
    // only and have no IE element after it.
    d.tomador = DadosCTeOS::Tomador{QStringLiteral("123.456.789-09"),
                                    QStringLiteral("  "),
                                    QStringLiteral("JOSE"),
                                    QStringLiteral("JOSE"),
                                    QStringLiteral("RUA B"),
                                    QStringLiteral("1"),
                                    QStringLiteral("CENTRO"),
                                    QStringLiteral("CAMPINAS"),
                                    QStringLiteral("SP"),
                                    QStringLiteral("13010000"),
                                    3509502};
    d.veiculo =
        DadosCTeOS::Veiculo{QStringLiteral("ABC1D23"), QStringLiteral("12345678901"), QStringLiteral("SP")};
    d.ambiente = 1;
    d.tipoContribuinte = 2;
    d.serie = QStringLiteral("1");
    return d;
}

// The document of a row, signed and checked against the published schemas in the configured layout.
QString documento(const DadosCTeOS& d, TVersaoCTe versao = TVersaoCTe::ve400) {
    // A component of its own for each call, so no setting or document passes from one test to the
    // next.
    TOrtaCTe cte;
    TConfiguracoesCTe& c = cte.Configuracoes();
    c.Geral().SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    c.Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    c.Geral().SetModeloDF(TModeloCTe::moCTeOS);
    // This choice reaches the document: with ve300 the XML carries versao="3.00".
    c.Geral().SetVersaoDF(versao);
    c.Certificados().SetArquivoPFX(pastaCertificados() + QStringLiteral("titular.pfx"));
    c.Certificados().SetSenha("senha123");
    c.Arquivos().SetPathSchemas(cteSchemasDir());
    c.Arquivos().Salvar = false;
    c.WebServices().TimeZoneConf.ModoDeteccao = TTimeZoneModoDeteccao::tzTabelaUF;
    c.WebServices().SetUF(QStringLiteral("SP"));
    c.WebServices().Ambiente = TOrtaTipoAmbiente::taHomologacao;
    Conhecimento& item = cte.Conhecimentos().Add();
    // A fixed issue time and a fixed numeric code take the place of the clock and a random number,
    // so the document is the same in every run.
    preencherCTeOS(item.CTe(), d, QDateTime(QDate(2026, 12, 17), QTime(10, 0)), 12345678);
    // Signing comes before validation because the published schema requires the signature element.
    item.Assinar();
    // Only the 4.00 document is held against the schemas; one in 3.00 is returned signed but not
    // validated.
    if (versao == TVersaoCTe::ve400)
        item.Validar();
    return item.XMLOriginal();
}

TEST(CTeOSModelo, DocumentoDaLinhaPassaNosSchemas) {
    const QString xml = documento(baseOS());
    EXPECT_TRUE(xml.contains(QStringLiteral("<CTeOS"))) << xml.left(300).toStdString();
    // The issuer's state is filled in, so the tax goes into the group for another state. With the
    // state cleared, the next test gets the plain ICMS90 group.
    EXPECT_TRUE(xml.contains(QStringLiteral("<ICMSOutraUF><CST>90</CST>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("de R$1.234,50 Fonte: IBPT</infAdFisco>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<respSeg>4</respSeg>"))) << "the typed responsible is mapped";
    EXPECT_TRUE(xml.contains(QStringLiteral("<TAF>123456789012</TAF>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<tpServ>6</tpServ>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<verProc>4.0</verProc>")));
    EXPECT_FALSE(xml.contains(QStringLiteral("<toma><CPF>12345678909</CPF><IE>")))
        << "a blank IE of the taker is left out";
}

TEST(CTeOSModelo, GrupoDeICMSPeloEstadoDaEmpresaEVersaoDaConfiguracao) {
    DadosCTeOS d = baseOS();
    // Without the company's state the filling falls back from ICMSOutraUF to ICMS90, still with
    // CST 90.
    d.emitente.uf.clear();
    TCTe cte;
    // There is no component here to supply the layout version, so it is set by hand before the
    // filling reads it. verProc repeats it with one decimal, "3.0", while the XML attribute has
    // two.
    cte.infCTe.versao = 3.0;
    preencherCTeOS(cte, d, QDateTime::currentDateTime(), 1);
    EXPECT_EQ(cte.imp.ICMS.SituTrib, TCSTIcms::cst90);
    EXPECT_EQ(cte.imp.ICMS.ICMS90.CST, TCSTIcms::cst90);
    EXPECT_EQ(cte.ide.verProc, QStringLiteral("3.0"));
    EXPECT_TRUE(documento(baseOS(), TVersaoCTe::ve300).contains(QStringLiteral("versao=\"3.00\"")));
    // A type of service out of the list leaves the model's own.
    TCTe outro;
    d.os.tipoServico = 9;
    preencherCTeOS(outro, d, QDateTime::currentDateTime(), 1);
    // Compared with a fresh TCTe and not with a named value, so the check follows the model's
    // default if that changes.
    EXPECT_EQ(outro.ide.tpServ, TCTe().ide.tpServ);
    // A zero amount is still printed in full as R$0,00, and the sentence around it stays.
    EXPECT_EQ(textoTransparencia(Currency()),
              QStringLiteral("Lei da Transparencia: O valor aproximado de tributos incidentes sobre o preço "
                             "deste servico é de "
                             "R$0,00 Fonte: IBPT"));
}

// Each case spoils one field of a good row, and the filling must refuse it with Erro instead of
// producing a partial document. The name in the first column identifies the failing case.
TEST(CTeOSModelo, LinhasQueNaoFazemDocumento) {
    const struct {
        const char* caso;
        std::function<void(DadosCTeOS&)> mudar;
    } casos[] = {
        {"serie", [](DadosCTeOS& d) { d.serie = QStringLiteral("A"); }},
        {"cep da empresa", [](DadosCTeOS& d) { d.emitente.cep.clear(); }},
        {"tomador ausente", [](DadosCTeOS& d) { d.tomador.reset(); }},
        {"responsavel remetente", [](DadosCTeOS& d) { d.os.respSeg = 0; }},
        {"passageiros sem TAF", [](DadosCTeOS& d) { d.os.taf.clear(); }},
    };
    for (const auto& c : casos) {
        // A new copy for each case, so a refusal can come only from that case's change.
        DadosCTeOS d = baseOS();
        c.mudar(d);
        TCTe cte;
        EXPECT_THROW(preencherCTeOS(cte, d, QDateTime::currentDateTime(), 1), Erro) << c.caso;
    }
    // The counterpart of the "passageiros sem TAF" case: TAF may be empty when the state
    // registration number is given, so either one of the two is enough.
    DadosCTeOS estadual = baseOS();
    estadual.os.taf.clear();
    estadual.os.nroRegEstadual = QStringLiteral("12345");
    TCTe cte;
    EXPECT_NO_THROW(preencherCTeOS(cte, estadual, QDateTime::currentDateTime(), 1));
}

// Runs CTesOS against a real database and a local HTTPS server with canned answers. The server and
// its folder of requests last for the whole suite, while the output folder and the TdmCTe are new
// for each test. A test first calls servicos() to choose the answers, then usually osAberto() for
// a row to work on, and checks the stored columns through campo().
class CTeOSTest : public CteTeste {
protected:
    // Created on first use and kept until the program ends, so the path given to the server stays
    // valid for as long as the server runs.
    static QTemporaryDir& pedidos() {
        static QTemporaryDir d;
        return d;
    }
    static void SetUpTestSuite() {
        servidor = new ServidorHttps(QStringLiteral(ORTAGA_SOURCE_DIR "/cte_docs/tests/data/respostas"),
                                     pedidos().path());
    }
    static void TearDownTestSuite() { delete servidor; }

    void SetUp() override {
        CteTeste::SetUp();
        // A fatal assertion in the base SetUp only leaves that function. Without this test the
        // statements below would run on a database that was not set up.
        if (HasFatalFailure())
            return;
        // removeRecursively() deletes the folder itself as well, so it must be made again for the
        // server to write into. Emptying it here makes the counts of pedidosDe() belong to one
        // test.
        QDir(pedidos().path()).removeRecursively();
        QDir().mkpath(pedidos().path());
        exec(
            "UPDATE EMPRESA SET CNPJ = '11222333000181', IE = '110042490114', UF = 'SP', CIDADE = 'SÃO "
            "PAULO', "
            "ID_CIDADE = 3550308, ID_UF = 35, CRT = 3, NUMERO = '100', ENDERECO = 'RUA A', CEP = '01001000', "
            "FONE = '(11) 3333-4444', BAIRRO = 'CENTRO', RESPONSAVEL_TECNICO = 'N' WHERE CODIGO = 1");
        // Any parameters already there go first, so the row inserted next is the only one and its
        // series and paths are the ones in force.
        exec("DELETE FROM VENDAS_PARAMETROS");
        // The output paths lie inside this test's temporary folder, so the files written there
        // disappear with the fixture. CTE_SERIE and CTE_NUMERO are both 1, which the numbering
        // tests build on.
        exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, UF, AMBIENTE, CTE_SERIE, CTE_NUMERO, "
             "CAMINHO_CERTIFICADO, "
             "SENHACERTIFICADO, PATH_SCHEMA_CTE, PATH_ENVIADAS_CTE, PATH_PDF_CTE, PATH_EVENTO_CTE, "
             "PATH_INU_CTE, "
             "TIPO_CONTRIBUINTE_CTE) VALUES (1, 'SP', 1, '1', 1, :PFX, :S, :SCH, :ENV, :PDF, :EVE, :INU, 2)",
             {{":PFX", pastaCertificados() + "titular.pfx"},
              {":S", cifrarSegredo(QString::fromLatin1(kSenhaCertificados))},
              {":SCH", cteSchemasDir()},
              {":ENV", pasta.path() + "/cte"},
              {":PDF", pasta.path() + "/pdf"},
              {":EVE", pasta.path() + "/eventos"},
              {":INU", pasta.path() + "/inu"}});
        exec("INSERT INTO TOMADOR (CODIGO, RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO, CODMUN, MUNICIPIO, UF, "
             "CEP, "
             "CNPJ, IE) VALUES (3, 'JOSE TOMADOR', 'JOSE', 'RUA B', '1', 'CENTRO', 3550308, 'SÃO PAULO', "
             "'SP', "
             "'01001000', '123.456.789-09', '')");
        dm = std::make_unique<TdmCTe>(conexao(), 1);
    }
    // The same answers for the CT-e and the CT-e OS sections of São Paulo (homologation).
    void servicos(const QMap<QString, QString>& respostas) {
        // Each entry becomes a line that joins a service name to the address of an answer file:
        // RecepcaoEvento_4.00 with eve-135.xml gives "RecepcaoEvento_4.00=" followed by the
        // server's address of /respostas/eve-135.xml.
        QString linhas;
        for (auto it = respostas.cbegin(); it != respostas.cend(); ++it)
            linhas += QStringLiteral("%1=%2\n").arg(it.key(), servidor->url("/respostas/") + it.value());
        const QString arquivo = pasta.path() + "/OrtaCTeServicos.ini";
        QFile f(arquivo);
        // Truncate replaces the whole file, so a service left out of the latest call has no
        // address in it any more. Tests that call servicos() again must name everything they still
        // need.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(("[CTe_SP_H]\n" + linhas + "[CTeOS_SP_H]\n" + linhas).toUtf8());
        f.close();
        TConfiguracoesCTe& c = dm->OrtaCTe().Configuracoes();
        c.Certificados().SetArquivoCA(pastaCertificados() + "ca.pem");
        c.WebServices().TimeZoneConf.ModoDeteccao = TTimeZoneModoDeteccao::tzTabelaUF;
        c.Arquivos().SetIniServicos(arquivo);
        // The parameters are emptied before the file is read again, so that addresses from an
        // earlier call in the same test do not stay in use.
        c.WebServices().Params.clear();
        dm->OrtaCTe().LerParamsIni(false);
    }
    // The server leaves files named after the answer it was asked for, so this counts the requests
    // for that answer; 0 shows that the service was not called with it.
    int pedidosDe(const QString& nome) const {
        return QDir(pedidos().path()).entryList({nome + ".*"}, QDir::Files).size();
    }
    // Makes an open CT-e OS that is ready to send, through novo(), ler() and gravar() as the
    // program would, and returns its CODIGO. The row therefore has a real number and has passed
    // the checks of gravar().
    int osAberto() {
        CTesOS servico(conexao(), dados->sessao);
        const int codigo = servico.novo();
        CTeOS os = *servico.ler(codigo);
        os.tomador = 3;
        os.transportador = 0;
        os.cfop = 5357;
        os.codMunIni = os.codMunFim = 3550308;
        os.munIni = os.munFim = QStringLiteral("SÃO PAULO");
        os.ufIni = os.ufFim = QStringLiteral("SP");
        os.descricaoServico = QStringLiteral("FRETAMENTO");
        os.qtd = Currency::fromInt(40);
        os.total = os.recebido = Currency::fromInt(3500);
        os.taf = QStringLiteral("123456789012");
        os.respSeg = 5;
        // RDB$DATABASE has exactly one row in Firebird, so this SELECT inserts carrier 4 once, or
        // nothing when it is already there. It must run before gravar(), as the order then refers
        // to that carrier.
        exec("INSERT INTO TRANSPORTADORA (CODIGO, NOME, PLACA, RENAVAM, UFPLACA, ATIVO, EMPRESA) SELECT 4, "
             "'ONIBUS SA', 'ABC1D23', '12345678901', 'SP', 'S', 1 FROM RDB$DATABASE WHERE NOT EXISTS (SELECT "
             "1 FROM "
             "TRANSPORTADORA WHERE CODIGO = 4)");
        os.transportador = 4;
        servico.gravar(os);
        return codigo;
    }
    // coluna is put into the SQL text as it is, so it may be a whole expression such as "SITUACAO
    // || '/' || PROTOCOLO". In SQL one NULL makes the whole concatenation NULL, which reads here
    // as an empty string; wrap optional columns in COALESCE.
    QString campo(int codigo, const char* coluna) {
        return escalar(
                   QStringLiteral("SELECT %1 FROM CTE_MASTER WHERE CODIGO = :C").arg(QLatin1String(coluna)),
                   {{":C", codigo}})
            .toString()
            .trimmed();
    }

    static inline ServidorHttps* servidor = nullptr;
    QTemporaryDir pasta;
    std::unique_ptr<TdmCTe> dm;
};

TEST_F(CTeOSTest, NovoNumeradoComOsDaSerieEGravacaoChecada) {
    // An authorised road CT-e with number 41 in series 1. The parameters start at 1, so the 42
    // expected below can only come from counting this row.
    exec("INSERT INTO CTE_MASTER (CODIGO, FKEMPRESA, NUMERO, SERIE, MODELO, SITUACAO) VALUES (90, 1, 41, 1, "
         "57, "
         "'T')");
    CTesOS servico(conexao(), dados->sessao);
    const int a = servico.novo();
    EXPECT_EQ(campo(a, "NUMERO || '|' || SITUACAO || '|' || MODELO || '|' || TIPOSERVICO || '|' || "
                       "COALESCE(TAF, '') || '|' || RESPSEG"),
              QStringLiteral("42|1|67|5||5"))
        << "the road CT-e of the series count; no TAF is made up";
    CTeOS os = *servico.ler(a);
    // The message is compared, not just the throw, because other fields are still missing and
    // their refusal must not pass for this one.
    try {
        servico.gravar(os);
        ADD_FAILURE() << "saved without a taker";
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Informe o Tomador do Serviço"));
    }
    os.tomador = 3;
    os.transportador = 4;
    os.cfop = 5357;
    os.codMunIni = os.codMunFim = 3550308;
    os.numero = 41; // typed by hand: the road CT-e 41 holds it
    // The number is taken by a document of model 57 while this one is 67, so the check goes by
    // series across both models.
    try {
        servico.gravar(os);
        ADD_FAILURE() << "a number twice in the series";
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Já existe CTe com esta numeração!"));
    }
    os.numero = 43;
    // 40 characters go in and gravar() stores the first 30 instead of failing.
    os.descricaoServico = QStringLiteral("X").repeated(40);
    servico.gravar(os);
    EXPECT_EQ(campo(a, "NUMERO || '|' || CHAR_LENGTH(DESCRICAOSERVICO)"), QStringLiteral("43|30"));
    // The status changes in the table only. The os in memory is the one that was just saved
    // without trouble, so the refusal that follows comes from the stored row.
    exec("UPDATE CTE_MASTER SET SITUACAO = '2' WHERE CODIGO = :C", {{":C", a}});
    EXPECT_THROW(servico.gravar(os), Erro);
}

TEST_F(CTeOSTest, ChaveGuardadaAntesDoEnvioEModeloVoltaAoCTe) {
    // The reception drops the connection: the row stays open with its key and signed XML.
    servicos({{"CTeRecepcaoOS_4.00", "nao-existe.xml"}});
    const int codigo = osAberto();
    CTesOS servico(conexao(), dados->sessao);
    // Any exception will do, as the point is what the row holds after a failed connection.
    EXPECT_ANY_THROW(servico.transmitir(*dm, codigo));
    EXPECT_EQ(campo(codigo, "SITUACAO"), QStringLiteral("1"));
    // A CT-e key has 44 characters. It must be stored before the send: when the answer is lost,
    // the key is what lets the next attempt ask the authority about the document.
    EXPECT_EQ(campo(codigo, "CHAVE").size(), 44);
    EXPECT_TRUE(campo(codigo, "XML").contains(QStringLiteral("<CTeOS")));
    // The component is shared with the road CT-e, so the model must be back at moCTe even when the
    // transmission ends in an exception.
    EXPECT_EQ(dm->OrtaCTe().Configuracoes().Geral().ModeloDF(), TModeloCTe::moCTe);

    // Sent again: the stored key is asked for first, then the document goes out and is authorised.
    servicos({{"CTeRecepcaoOS_4.00", "aut-os-100.xml"}, {"CTeConsultaProtocolo_4.00", "sit-217.xml"}});
    const CTesOS::Transmissao r = servico.transmitir(*dm, codigo);
    // An assertion that stops the test, since everything below needs an authorised row.
    ASSERT_EQ(r.resultado, CTesOS::Transmissao::Resultado::Autorizado) << r.mensagem.toStdString();
    EXPECT_EQ(campo(codigo, "SITUACAO"), QStringLiteral("2"));
    EXPECT_EQ(campo(codigo, "PROTOCOLO"), QStringLiteral("135260000000301"));
    // The signed document has been replaced by the cteOSProc, which joins it to its protocol.
    EXPECT_TRUE(campo(codigo, "XML").contains(QStringLiteral("<cteOSProc")));
    // The failed attempt was answered from another file name, so this counts only the second
    // sending.
    EXPECT_EQ(pedidosDe("aut-os-100.xml"), 1);
    EXPECT_EQ(dm->OrtaCTe().Configuracoes().Geral().ModeloDF(), TModeloCTe::moCTe);
    EXPECT_THROW(servico.transmitir(*dm, codigo), Erro) << "no longer open";

    // Its DACTE goes to WhatsApp as one queued row; a number of 10 digits queues nothing.
    exec("DELETE FROM MENSAGEM_ZAP");
    // The first number has 10 digits and the second 11. The count of one row after both calls
    // shows that the refused one left nothing in the queue.
    EXPECT_THROW(servico.enfileirarWhatsApp(*dm, codigo, QStringLiteral("(11) 9999-8888")), Erro);
    servico.enfileirarWhatsApp(*dm, codigo, QStringLiteral("(11) 99999-8888"));
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM MENSAGEM_ZAP").toInt(), 1);
    // The queue holds a path and not the file's content, so the file must already exist when the
    // row is written.
    const QString anexo = escalar("SELECT ANEXO FROM MENSAGEM_ZAP").toString();
    EXPECT_TRUE(QFile::exists(anexo)) << anexo.toStdString();
    EXPECT_EQ(dm->OrtaCTe().Configuracoes().Geral().ModeloDF(), TModeloCTe::moCTe);
}

// The authority's answers name another CT-e's key: nothing is stored as authorised, found or cancelled.
TEST_F(CTeOSTest, RespostaDeOutraChaveNaoAutorizaNemCancela) {
    servicos({{"CTeRecepcaoOS_4.00", "aut-os-100-outra.xml"}});
    const int codigo = osAberto();
    CTesOS servico(conexao(), dados->sessao);
    // Both ways of refusing are accepted: an Erro-like exception that speaks of "outra chave", or
    // a result other than Autorizado. The row, checked afterwards, must be untouched in either
    // case.
    try {
        const CTesOS::Transmissao r = servico.transmitir(*dm, codigo);
        EXPECT_NE(r.resultado, CTesOS::Transmissao::Resultado::Autorizado) << r.mensagem.toStdString();
    } catch (const std::exception& e) {
        EXPECT_TRUE(mensagemDe(e).contains(QStringLiteral("outra chave"))) << mensagemDe(e).toStdString();
    }
    EXPECT_EQ(campo(codigo, "SITUACAO"), QStringLiteral("1"));
    EXPECT_EQ(campo(codigo, "PROTOCOLO"), QString());

    // The stored key asked again: another key's authorisation is no duplicity.
    servicos({{"CTeRecepcaoOS_4.00", "aut-os-100.xml"}, {"CTeConsultaProtocolo_4.00", "sit-100-outra.xml"}});
    // Had the query's answer been taken for this document, the result would be Duplicidade and
    // nothing would be sent. Autorizado shows that the foreign key was ignored and the document
    // went out.
    ASSERT_EQ(servico.transmitir(*dm, codigo).resultado, CTesOS::Transmissao::Resultado::Autorizado);
    EXPECT_EQ(campo(codigo, "SITUACAO"), QStringLiteral("2"));

    // The query does answer 101 here, but the event's answer belongs to another key, so the 101
    // alone must not mark the row as cancelled.
    servicos({{"RecepcaoEvento_4.00", "eve-135-outra.xml"}, {"CTeConsultaProtocolo_4.00", "sit-101.xml"}});
    EXPECT_ANY_THROW(servico.cancelar(*dm, codigo, QStringLiteral("Viagem não realizada")));
    EXPECT_EQ(campo(codigo, "SITUACAO"), QStringLiteral("2"));
}

TEST_F(CTeOSTest, ChaveJaAutorizadaViraDuplicidadeSemEnviar) {
    servicos({{"CTeRecepcaoOS_4.00", "aut-os-100.xml"}, {"CTeConsultaProtocolo_4.00", "sit-100.xml"}});
    const int codigo = osAberto();
    // Planted by hand to stand for a key kept from an earlier attempt; with a key in the row,
    // transmitir() asks the authority before it sends.
    exec("UPDATE CTE_MASTER SET CHAVE = '35251211222333000181570010000005001123456783' WHERE CODIGO = :C",
         {{":C", codigo}});
    const CTesOS::Transmissao r = CTesOS(conexao(), dados->sessao).transmitir(*dm, codigo);
    EXPECT_EQ(r.resultado, CTesOS::Transmissao::Resultado::Duplicidade);
    EXPECT_EQ(r.mensagem, QStringLiteral("CT-e Já Transmitida!"));
    // Status 4 records the duplicity. The next test shows the way out of it: recuperar() brings
    // such a row back to 2 with its protocol.
    EXPECT_EQ(campo(codigo, "SITUACAO"), QStringLiteral("4"));
    // No request for the reception's answer: the query alone settled the result.
    EXPECT_EQ(pedidosDe("aut-os-100.xml"), 0);
}

TEST_F(CTeOSTest, CanceladoSoDepoisDaConsultaResponder101) {
    servicos({{"CTeRecepcaoOS_4.00", "aut-os-100.xml"},
              {"RecepcaoEvento_4.00", "eve-135.xml"},
              {"CTeConsultaProtocolo_4.00", "sit-100.xml"}});
    const int codigo = osAberto();
    CTesOS servico(conexao(), dados->sessao);
    ASSERT_EQ(servico.transmitir(*dm, codigo).resultado, CTesOS::Transmissao::Resultado::Autorizado);
    // A row whose answer was lost comes back authorised from the query.
    exec("UPDATE CTE_MASTER SET SITUACAO = '4', PROTOCOLO = NULL WHERE CODIGO = :C", {{":C", codigo}});
    // The first value of the pair is the authority's status code. The protocol checked next ends
    // in 201, while the reception's answer gives one ending in 301, so it must have come from the
    // query.
    EXPECT_EQ(servico.recuperar(*dm, codigo).first, 100);
    EXPECT_EQ(campo(codigo, "SITUACAO || '/' || PROTOCOLO"), QStringLiteral("2/135260000000201"));
    // Shorter than the 15 characters that the CT-e layout asks of a cancellation reason; "Viagem
    // não realizada" has 20.
    EXPECT_THROW(servico.cancelar(*dm, codigo, QStringLiteral("14 caracteres")), Erro);
    // The event registered, the authority still reports the CT-e authorised: not cancelled here.
    try {
        servico.cancelar(*dm, codigo, QStringLiteral("Viagem não realizada"));
        ADD_FAILURE() << "cancelled without the authority's 101";
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Cancelamento não foi realizado!"));
    }
    EXPECT_EQ(campo(codigo, "SITUACAO"), QStringLiteral("2"));
    // The event's answer is the same as before and only the query moves from sit-100 to sit-101,
    // so it is the query that decides the cancellation.
    servicos({{"RecepcaoEvento_4.00", "eve-135.xml"}, {"CTeConsultaProtocolo_4.00", "sit-101.xml"}});
    const QString evento = servico.cancelar(*dm, codigo, QStringLiteral("Viagem não realizada"));
    EXPECT_TRUE(evento.contains(QStringLiteral("<procEventoCTe"))) << evento.left(200).toStdString();
    EXPECT_EQ(campo(codigo, "SITUACAO"), QStringLiteral("3"));
    EXPECT_EQ(dm->OrtaCTe().Configuracoes().Geral().ModeloDF(), TModeloCTe::moCTe);
}

// A correction letter goes only to an authorised CT-e OS ("2"): refused while it is open, and the road
// CT-e's path (authorised "T") refuses the OS row.
TEST_F(CTeOSTest, CartaDeCorrecaoSoDoOSTransmitido) {
    servicos({{"CTeRecepcaoOS_4.00", "aut-os-100.xml"}, {"RecepcaoEvento_4.00", "eve-135.xml"}});
    const int codigo = osAberto();
    CTesOS servico(conexao(), dados->sessao);
    const QList<CTesRodoviarios::Correcao> correcao{{"compl", "xObs", "TEXTO NOVO"}};
    // The row has not been sent yet and is still at status 1.
    EXPECT_THROW(servico.enviarCartaCorrecao(*dm, codigo, correcao), Erro);
    ASSERT_EQ(servico.transmitir(*dm, codigo).resultado, CTesOS::Transmissao::Resultado::Autorizado);
    // Tried after the authorisation on purpose: the OS row is then at "2", so the road path
    // refuses it for not being at "T" and not for being open.
    EXPECT_THROW(CTesRodoviarios(conexao(), dados->sessao).enviarCartaCorrecao(*dm, codigo, correcao), Erro);
    EXPECT_EQ(servico.enviarCartaCorrecao(*dm, codigo, correcao), 1);
    // A single row in CTE_CARTA: the two refused attempts left nothing behind and did not use up a
    // sequence number.
    EXPECT_EQ(escalar("SELECT LIST(SEQUENCIA || '/' || CAMPO) FROM CTE_CARTA").toString(),
              QStringLiteral("1/xObs"));
    EXPECT_EQ(campo(codigo, "SITUACAO"), QStringLiteral("2"));
}

TEST_F(CTeOSTest, InutilizacaoMarcaCincoSoNaSerie) {
    // With VERSAO_CTE at 1 the voiding goes to the 3.00 service, the only address given in the
    // next line.
    exec("UPDATE VENDAS_PARAMETROS SET VERSAO_CTE = 1");
    servicos({{"CTeInutilizacao_3.00", "inu-102.xml"}});
    // Number 10 exists in both series, and 12 only in series 2, so a voiding or a numbering that
    // ignored the series would show.
    for (const auto& [codigo, numero, serie, situacao] :
         {std::tuple{1, 10, 1, "1"}, std::tuple{2, 10, 2, "1"}, std::tuple{3, 12, 2, "1"}})
        exec("INSERT INTO CTE_MASTER (CODIGO, FKEMPRESA, NUMERO, SERIE, MODELO, SITUACAO) VALUES (:C, 1, :N, "
             ":S, 67, "
             ":X)",
             {{":C", codigo}, {":N", numero}, {":S", serie}, {":X", QLatin1String(situacao)}});
    CTesOS servico(conexao(), dados->sessao);
    // Voids numbers 10 to 11 of series 1 for the year 2026.
    const QString pdf =
        servico.inutilizar(*dm, 2026, 1, 10, 11, QStringLiteral("Numeração pulada por falha"));
    EXPECT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
    // Number 10 of series 1 had a row and moves to status 5; 11 had none and gets one, also at 5;
    // series 2 keeps its rows at 1. novo() then continues after 11 and takes 12, although series 2
    // already has a 12.
    EXPECT_EQ(
        escalar("SELECT LIST(NUMERO || '/' || SERIE || '/' || SITUACAO || '/' || MODELO, ' ') FROM (SELECT * "
                "FROM CTE_MASTER ORDER BY SERIE, NUMERO)")
            .toString(),
        QStringLiteral("10/1/5/67 11/1/5/67 10/2/1/67 12/2/1/67"));
    // The next new one does not take a voided number.
    EXPECT_EQ(campo(servico.novo(), "NUMERO"), QStringLiteral("12"));
    EXPECT_EQ(dm->OrtaCTe().Configuracoes().Geral().ModeloDF(), TModeloCTe::moCTe);
}

TEST_F(CTeOSTest, ListaSoDoCTeOSDaEmpresa) {
    // The tuples hold code, number, status, model, company and total. Rows 1 and 5 belong in the
    // list; row 2 has status 6, row 3 is a road CT-e and row 4 is of company 2, so each is left
    // out for one reason.
    for (const auto& [codigo, numero, situacao, modelo, empresa, total] :
         {std::tuple{1, 5, "2", 67, 1, "1234.50"}, std::tuple{2, 6, "6", 67, 1, "10"},
          std::tuple{3, 7, "T", 57, 1, "10"}, std::tuple{4, 8, "1", 67, 2, "10"},
          std::tuple{5, 9, "1", 67, 1, "99"}})
        exec("INSERT INTO CTE_MASTER (CODIGO, FKEMPRESA, NUMERO, SERIE, MODELO, SITUACAO, DATA, TOTAL) "
             "VALUES (:C, :E, "
             ":N, 1, :M, :S, CURRENT_DATE, :T)",
             {{":C", codigo},
              {":E", empresa},
              {":N", numero},
              {":M", modelo},
              {":S", QLatin1String(situacao)},
              {":T", QLatin1String(total)}});
    CTesOS servico(conexao(), dados->sessao);
    // The filter is taken by value and both dates are set to today, the DATA of the inserted rows,
    // so each call differs only in the fields it passes.
    const auto numeros = [&](CTesOS::Filtro f) {
        f.de = f.ate = QDate::currentDate();
        QStringList r;
        for (const auto& l : servico.listar(f))
            r << QString::number(l.numero);
        return r;
    };
    // The higher number comes first, and an empty filter still leaves out status 6.
    EXPECT_EQ(numeros({}), (QStringList{"9", "5"}));
    // The typed text uses the decimal comma, and "1234,5" must find the stored 1234.50.
    EXPECT_EQ(numeros({{}, {}, 4, QStringLiteral("1234,5"), true}), QStringList{"5"});
    // The quotation mark must stay part of the searched value. Were the text joined into the SQL,
    // OR 1=1 would match rows and the list would not be empty.
    EXPECT_TRUE(numeros({{}, {}, 2, QStringLiteral("' OR 1=1 --"), true}).isEmpty());
}

} // namespace
} // namespace ortaga::test
