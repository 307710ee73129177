// A road CT-e of the tables transmitted through the CT-e data module to the local SEFAZ (HTTPS, client
// certificate demanded), and the numbering and documents of the road CT-e rows.

#include "CTeOS.h"
#include "CTeRodoviario.h"
#include "CaixaSmtp.h"
#include "CteTeste.h"
#include "DmCTe.h"
#include "Email.h"
#include "OrtaCTe.h"
#include "OrtaCTeConfiguracoes.h"
#include "Segredos.h"
#include "ServidorHttps.h"
#include "TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <optional>

namespace ortaga::test {
namespace {

using namespace ortaga::cte_docs;
using namespace ortaga::fiscal;
using namespace ortaga::fiscal::cte;
using R = CTesRodoviarios::Transmissao::Resultado;

// Each test names the SEFAZ's answers with servicos(), opens a CT-e with cteAberto(), acts through
// CTesRodoviarios and then checks the row, the files written and the requests received. The HTTPS
// server is shared by the suite; the data module and the output folder are new for each test.
class TransmissaoCTeTest : public CteTeste {
protected:
    // A static inside the function exists from its first call on. SetUpTestSuite needs this path
    // before there is a fixture object that could own the folder.
    static QTemporaryDir& pedidos() {
        static QTemporaryDir d;
        return d;
    }
    // Started once for the suite; each test only changes which answer a service address points to.
    static void SetUpTestSuite() {
        servidor = new ServidorHttps(QStringLiteral(ORTAGA_SOURCE_DIR "/fiscal/cte/tests/data/respostas"),
                                     pedidos().path());
    }
    static void TearDownTestSuite() { delete servidor; }

    void SetUp() override {
        CteTeste::SetUp();
        if (HasFatalFailure())
            return;
        // Requests of the previous test are wiped, or the exact counts of pedidosDe() would
        // include them. The folder is made again at the same path because the running server was
        // given that path.
        QDir(pedidos().path()).removeRecursively();
        QDir().mkpath(pedidos().path());
        // The issuer is moved to São Paulo, whose state matches the section servicos() writes and
        // the municipality 3550308 used at both ends of the route.
        exec("UPDATE EMPRESA SET CNPJ = '11222333000181', IE = '110042490114', UF = 'SP', CIDADE = 'SÃO "
             "PAULO', "
             "ID_CIDADE = 3550308, ID_UF = 35, CRT = 3, NUMERO = '100', FONE = '(11) 3333-4444', ENDERECO = "
             "'RUA DAS CARGAS', BAIRRO = 'CENTRO', CEP = '01001000', RESPONSAVEL_TECNICO = 'N' WHERE CODIGO "
             "= 1");
        exec("DELETE FROM VENDAS_PARAMETROS");
        // Numbering starts at 500, the number expected later in the mail subject and the WhatsApp
        // text. The certificate password is stored enciphered, and the output paths lie under the
        // temporary folder, which is deleted with the fixture.
        exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, UF, AMBIENTE, CTE_SERIE, CTE_NUMERO, "
             "CAMINHO_CERTIFICADO, "
             "SENHACERTIFICADO, PATH_SCHEMA_CTE, PATH_ENVIADAS_CTE, PATH_PDF_CTE) VALUES (1, 'SP', 1, '1', "
             "500, "
             ":PFX, :S, :SCH, :ENV, :PDF)",
             {{":PFX", pastaCertificados() + "titular.pfx"},
              {":S", cifrarSegredo(QString::fromLatin1(kSenhaCertificados))},
              {":SCH", cteSchemasDir()},
              {":ENV", pasta.path() + "/cte"},
              {":PDF", pasta.path() + "/pdf"}});
        // Sender 7 and the vehicle below exist so that cteAberto() can refer to them by key.
        exec("INSERT INTO CTE_REMETENTE (CODIGO, NOME, PESSOA, CNPJ, IE, ENDERECO, NUMERO, BAIRRO, CIDADE, "
             "UF, "
             "ID_CIDADE, CEP, CONTRIBUINTE, FK_EMPRESA) VALUES (7, 'ATACADO SUL', 'JURÍDICA', "
             "'11.444.777/0001-61', "
             "'110042490114', 'RUA A', '1', 'CENTRO', 'SÃO PAULO', 'SP', 3550308, '01001000', 'S', 1)");
        exec(
            "INSERT INTO VEICULOS_CAVALO (PLACA, DESCRICAO, RNTC, RENAVAM, TARA, PESO, TIPO, CARROCERIA, UF) "
            "VALUES ('ABC1D23', 'SCANIA', '12345678', '12345678901', 8500, 25000, 3, 2, 'SP')");
        exec("INSERT INTO CFOP (CODIGO, DESCRICAO, TIPO, ATIVO) SELECT 5353, 'PRESTACAO DE SERVICO DE "
             "TRANSPORTE', "
             "'S', 'S' FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM CFOP WHERE CODIGO = 5353)");
        // Built only after the company and its parameters are in the tables, since the module is
        // created for company 1.
        dm = std::make_unique<TdmCTe>(conexao(), 1);
        TConfiguracoesCTe& c = dm->OrtaCTe().Configuracoes();
        // The local server's certificate comes from the test authority, so the client must be told
        // of that CA to accept the connection.
        c.Certificados().SetArquivoCA(pastaCertificados() + "ca.pem");
        c.WebServices().TimeZoneConf.ModoDeteccao = TTimeZoneModoDeteccao::tzTabelaUF;
    }

    // The SEFAZ services of São Paulo answered by the named fixture files.
    void servicos(const QMap<QString, QString>& respostas) {
        // Each pair becomes one line of the section, for example CTeRecepcaoSinc_4.00 set to the
        // server's address followed by /respostas/aut-100.xml. A service left out of the map gets
        // no address.
        QString secao;
        for (auto it = respostas.cbegin(); it != respostas.cend(); ++it)
            secao += QStringLiteral("%1=%2\n").arg(it.key(), servidor->url("/respostas/") + it.value());
        const QString arquivo = pasta.path() + "/OrtaCTeServicos.ini";
        QFile f(arquivo);
        // An ASSERT here ends only this helper; the calling test goes on. It also needs the
        // function to return void.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(("[CTe_SP_H]\n" + secao).toUtf8());
        // Closed before it is read back, otherwise buffered text might not be on disk yet.
        f.close();
        dm->OrtaCTe().Configuracoes().Arquivos().SetIniServicos(arquivo);
        // The parameters already loaded are dropped first, so a second call within one test
        // replaces the first set of answers.
        dm->OrtaCTe().Configuracoes().WebServices().Params.clear();
        dm->OrtaCTe().LerParamsIni(false);
    }
    // The server's files are named after the answer it gave. The dot in the pattern keeps the
    // names apart: "aut-100.xml.*" does not match a request answered with aut-100-outra.xml.
    int pedidosDe(const QString& nome) const {
        return QDir(pedidos().path()).entryList({nome + ".*"}, QDir::Files).size();
    }
    // Opens a CT-e complete enough to be authorised with CST 00. The ICMS amounts agree with each
    // other: 12% of 500 is 60. Passing another CST changes only that column.
    int cteAberto(const char* cst = "00") {
        CTesRodoviarios ctes(conexao(), dados->sessao);
        const int codigo = ctes.novo();
        exec(
            "UPDATE CTE_MASTER SET CFOP = 5353, CODMUNINI = 3550308, UFINI = 'SP', CODMUNFIM = 3550308, "
            "UFFIM = 'SP', FK_REMETENTE = 7, FK_VEICULO = 'ABC1D23', TOMADOR = '0', METRAGEM = '1', QTD = "
            "100, "
            "VALOR_SERVICO = 500, VALOR_CARGA = 10000, CST_ICMS = :CST, BASE_ICMS = 500, ALIQUOTA_ICMS = 12, "
            "VALOR_ICMS = 60 WHERE CODIGO = :C",
            {{":C", codigo}, {":CST", QString::fromLatin1(cst)}});
        // The document carries a full 44-digit NF-e key and a zero amount.
        ctes.adicionarDocumento(codigo,
                                {1, "ARROZ", "35250311444777000161550010000012341000012348", Currency()});
        return codigo;
    }
    // Trimming removes the blanks with which Firebird pads CHAR columns. A NULL reads as an empty
    // string, so tests compare it with QString().
    QString campo(int codigo, const char* coluna) {
        return escalar(
                   QStringLiteral("SELECT %1 FROM CTE_MASTER WHERE CODIGO = :C").arg(QLatin1String(coluna)),
                   {{":C", codigo}})
            .toString()
            .trimmed();
    }

    static inline ServidorHttps* servidor = nullptr;
    // Declared before the data module on purpose: members are destroyed in reverse order, so the
    // module goes first while its folder still exists.
    QTemporaryDir pasta;
    std::unique_ptr<TdmCTe> dm;
};

TEST_F(TransmissaoCTeTest, AutorizadoGuardaProtocoloXmlEDacte) {
    servicos({{"CTeRecepcaoSinc_4.00", "aut-100.xml"}});
    const int codigo = cteAberto();
    CTesRodoviarios ctes(conexao(), dados->sessao);
    // One call does the whole road: it sends the CT-e, stores status, key, protocol and XML in the
    // row, and writes the XML and the DACTE to disk. The checks below take these in turn.
    const auto r = ctes.transmitir(*dm, codigo);
    ASSERT_EQ(r.resultado, R::Autorizado) << r.mensagem.toStdString();
    EXPECT_EQ(campo(codigo, "SITUACAO"), QStringLiteral("T"));
    EXPECT_EQ(campo(codigo, "PROTOCOLO"), QStringLiteral("135260000000201"));
    EXPECT_EQ(campo(codigo, "CHAVE").size(), 44);
    EXPECT_EQ(campo(codigo, "CHAVE"), r.chave);
    // The stored XML is the processed document, with the authority's protocol joined to the CT-e,
    // not just what was sent.
    EXPECT_TRUE(campo(codigo, "XML").contains(QStringLiteral("<cteProc")));
    EXPECT_EQ(pedidosDe("aut-100.xml"), 1);
    QStringList arquivos;
    // The search goes through subfolders, so the test depends on the file names, which start with
    // the key, and not on the folder layout.
    for (QDirIterator it(pasta.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        arquivos << QFileInfo(it.next()).fileName();
    EXPECT_TRUE(arquivos.contains(r.chave + "-cte.xml")) << arquivos.join(",").toStdString();
    EXPECT_TRUE(arquivos.contains(r.chave + "-cte.pdf")) << arquivos.join(",").toStdString();

    // Transmitting again is refused: the row is no longer open.
    EXPECT_THROW(ctes.transmitir(*dm, codigo), Erro);
}

// The authority's answers name another CT-e's key: nothing is stored as authorised or cancelled.
TEST_F(TransmissaoCTeTest, RespostaDeOutraChaveNaoAutorizaNemCancela) {
    servicos({{"CTeRecepcaoSinc_4.00", "aut-100-outra.xml"}});
    const int codigo = cteAberto();
    CTesRodoviarios ctes(conexao(), dados->sessao);
    // Both outcomes are accepted: a result other than authorised, or an exception that speaks of
    // another key. What counts is the state of the row checked afterwards.
    try {
        const auto r = ctes.transmitir(*dm, codigo);
        EXPECT_NE(r.resultado, R::Autorizado) << r.mensagem.toStdString();
    } catch (const std::exception& e) {
        EXPECT_TRUE(mensagemDe(e).contains(QStringLiteral("outra chave"))) << mensagemDe(e).toStdString();
    }
    EXPECT_EQ(campo(codigo, "SITUACAO"), QStringLiteral("A"));
    EXPECT_EQ(campo(codigo, "PROTOCOLO"), QString());
    // Some XML may remain from the attempt, but not one joined to a protocol.
    EXPECT_FALSE(campo(codigo, "XML").contains(QStringLiteral("<cteProc")));

    // Second half: the authorisation now answers properly, and it is the cancellation event that
    // names the wrong key.
    servicos({{"CTeRecepcaoSinc_4.00", "aut-100.xml"}, {"RecepcaoEvento_4.00", "eve-135-outra.xml"}});
    // A stored key makes transmitir() consult the authority first, as the next test shows, and no
    // consultation address is given here. Clearing it leads straight to a new transmission.
    exec("UPDATE CTE_MASTER SET CHAVE = NULL WHERE CODIGO = :C", {{":C", codigo}});
    ASSERT_EQ(ctes.transmitir(*dm, codigo).resultado, R::Autorizado);
    EXPECT_ANY_THROW(ctes.cancelar(*dm, codigo, QStringLiteral("Erro na digitação")));
    // Still T: the row becomes C only after an event for its own key.
    EXPECT_EQ(campo(codigo, "SITUACAO"), QStringLiteral("T"));
}

TEST_F(TransmissaoCTeTest, ChaveJaAutorizadaMarcaDuplicidadeSemEnviar) {
    // The reception address is given as well, so a CT-e sent by mistake would be counted as a
    // request instead of failing for want of an address.
    servicos({{"CTeConsultaProtocolo_4.00", "sit-100.xml"}, {"CTeRecepcaoSinc_4.00", "aut-100.xml"}});
    const int codigo = cteAberto();
    exec("UPDATE CTE_MASTER SET CHAVE = '35251211222333000181570010000005001123456783' WHERE CODIGO = :C",
         {{":C", codigo}});
    CTesRodoviarios ctes(conexao(), dados->sessao);
    // The open row already has a key, so the authority is asked about it first. The answer says
    // authorised: the row is marked D and the CT-e is not sent a second time.
    const auto r = ctes.transmitir(*dm, codigo);
    EXPECT_EQ(r.resultado, R::Duplicidade);
    EXPECT_EQ(r.mensagem, QStringLiteral("Conhecimento de frete já transmitido!"));
    EXPECT_EQ(campo(codigo, "SITUACAO"), QStringLiteral("D"));
    EXPECT_EQ(pedidosDe("sit-100.xml"), 1);
    EXPECT_EQ(pedidosDe("aut-100.xml"), 0);
}

TEST_F(TransmissaoCTeTest, SemGrupoDeICMSFalhaNoSchemaEFicaAberto) {
    servicos({{"CTeRecepcaoSinc_4.00", "aut-100.xml"}});
    // With CST 10 the CT-e ends up without a valid ICMS group, so the schema check stops it on
    // this side and the server receives nothing.
    const int codigo = cteAberto("10");
    CTesRodoviarios ctes(conexao(), dados->sessao);
    EXPECT_ANY_THROW(ctes.transmitir(*dm, codigo));
    EXPECT_EQ(campo(codigo, "SITUACAO"), QStringLiteral("A"));
    // The key is not kept after the failure, so the next attempt does not begin by consulting a
    // CT-e that was never sent.
    EXPECT_EQ(campo(codigo, "CHAVE"), QString());
    EXPECT_EQ(pedidosDe("aut-100.xml"), 0);
}

// The settings screen stores 0 as the first number when none is typed: the road CT-e and the CT-e OS made
// after it are numbered 1 and 2, never 0 (no such nCT) and never refused as taken.
TEST_F(CteTeste, PrimeiroNumeroZeroComecaEmUm) {
    exec("DELETE FROM VENDAS_PARAMETROS");
    exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, CTE_SERIE, CTE_NUMERO) VALUES (1, '1', 0)");
    // The two classes share one sequence: the road CT-e (model 57) takes 1 and the CT-e OS (model
    // 67) continues with 2.
    CTesRodoviarios(conexao(), dados->sessao).novo();
    CTesOS(conexao(), dados->sessao).novo();
    // LIST joins the rows in the order it receives them, so the ORDER BY must stand in the inner
    // SELECT for the text to be predictable.
    EXPECT_EQ(
        escalar("SELECT LIST(NUMERO || '/' || MODELO, ' ') FROM (SELECT * FROM CTE_MASTER ORDER BY NUMERO)")
            .toString(),
        QStringLiteral("1/57 2/67"));
}

TEST_F(CteTeste, NumeracaoPorSerieENfeRepetidaRecusada) {
    exec("DELETE FROM VENDAS_PARAMETROS");
    exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, CTE_SERIE, CTE_NUMERO) VALUES (1, '1', 500)");
    CTesRodoviarios ctes(conexao(), dados->sessao);
    const int a = ctes.novo();
    const int b = ctes.novo();
    EXPECT_EQ(escalar("SELECT LIST(NUMERO || '/' || SERIE || '/' || SITUACAO || '/' || MODELO, ' ') FROM "
                      "(SELECT * FROM CTE_MASTER ORDER BY NUMERO)")
                  .toString(),
              QStringLiteral("500/1/A/57 501/1/A/57"));
    // A CT-e OS of the series counts; another series and another company do not.
    exec("INSERT INTO CTE_MASTER (CODIGO, FKEMPRESA, NUMERO, SERIE, MODELO, SITUACAO) VALUES (90, 1, 700, 1, "
         "67, '1')");
    exec("INSERT INTO CTE_MASTER (CODIGO, FKEMPRESA, NUMERO, SERIE, MODELO, SITUACAO) VALUES (91, 1, 900, 2, "
         "57, 'A')");
    exec("INSERT INTO CTE_MASTER (CODIGO, FKEMPRESA, NUMERO, SERIE, MODELO, SITUACAO) VALUES (92, 2, 950, 1, "
         "57, 'A')");
    // Only rows of company 1 in series 1 count, whatever the model: the highest is 700, the OS, so
    // 701 follows. The 900 of series 2 and the 950 of company 2 are passed over.
    EXPECT_EQ(ctes.proximoNumero(), 701);
    // The database itself refuses a number twice in one series.
    EXPECT_THROW(conexao().executar("INSERT INTO CTE_MASTER (CODIGO, FKEMPRESA, NUMERO, SERIE, MODELO) "
                                    "VALUES (93, 1, 501, 1, 57)"),
                 ErroBanco);

    // The key is what makes a document a repeat within one CT-e; the same object is offered twice
    // to the first CT-e and once to the second.
    const DocumentoCTe nfe{1, "ARROZ", "35250311444777000161550010000012341000012348", Currency()};
    ctes.adicionarDocumento(a, nfe);
    EXPECT_THROW(ctes.adicionarDocumento(a, nfe), Erro);
    EXPECT_NO_THROW(ctes.adicionarDocumento(b, nfe)); // another CT-e may carry it
    exec("UPDATE CTE_MASTER SET SITUACAO = 'T' WHERE CODIGO = :C", {{":C", b}});
    EXPECT_THROW(ctes.adicionarDocumento(b, {2, "FEIJAO", "", Currency()}), Erro);
    // One row in each CT-e: neither the repeated key nor the document for the transmitted CT-e was
    // stored.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CTE_DETALHE").toInt(), 2);
}

} // namespace
} // namespace ortaga::test

namespace ortaga::test {
namespace {

using namespace ortaga::cte_docs;

TEST_F(TransmissaoCTeTest, CancelamentoGuardaOEventoEConfirmaC) {
    servicos({{"CTeRecepcaoSinc_4.00", "aut-100.xml"}, {"RecepcaoEvento_4.00", "eve-135.xml"}});
    // The event gets a folder of its own, so the file count below sees the event alone and not the
    // CT-e's XML and PDF.
    exec("UPDATE VENDAS_PARAMETROS SET PATH_EVENTO_CTE = :P", {{":P", pasta.path() + "/eventos"}});
    const int codigo = cteAberto();
    CTesRodoviarios ctes(conexao(), dados->sessao);
    ASSERT_EQ(ctes.transmitir(*dm, codigo).resultado, CTesRodoviarios::Transmissao::Resultado::Autorizado);
    // The layout asks for at least 15 characters. This text has 14 with its trailing blanks and 12
    // without them, so it is refused before a request leaves; the accepted one has 17.
    EXPECT_THROW(ctes.cancelar(*dm, codigo, QStringLiteral("curta demais  ")), Erro);
    EXPECT_EQ(pedidosDe("eve-135.xml"), 0);
    // Returns the processed event, the request together with the authority's answer, which is also
    // the file kept in the folder.
    const QString proc = ctes.cancelar(*dm, codigo, QStringLiteral("Erro na digitação"));
    EXPECT_TRUE(proc.contains(QStringLiteral("<procEventoCTe"))) << proc.left(200).toStdString();
    EXPECT_EQ(campo(codigo, "SITUACAO"), QStringLiteral("C"));
    QStringList eventos;
    for (QDirIterator it(pasta.path() + "/eventos", QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        eventos << QFileInfo(it.next()).fileName();
    ASSERT_EQ(eventos.size(), 1);
    EXPECT_TRUE(eventos.first().endsWith(QStringLiteral("-procEventoCTe.xml")));
    // A cancelled CT-e is not cancelled again.
    EXPECT_THROW(ctes.cancelar(*dm, codigo, QStringLiteral("Erro na digitação")), Erro);
}

// Voids numbers 10 to 12 of series 1. The four rows planted are one that must change and three
// that must not: the same number in series 2, a CT-e OS inside the range, and number 12 of another
// company.
TEST_F(TransmissaoCTeTest, InutilizacaoDaSerieUmNaoTocaASerieDois) {
    servicos({{"CTeInutilizacao_3.00", "inu-102.xml"}});
    exec("UPDATE VENDAS_PARAMETROS SET VERSAO_CTE = 1, PATH_INU_CTE = :P", {{":P", pasta.path() + "/inu"}});
    exec("INSERT INTO CTE_MASTER (CODIGO, FKEMPRESA, NUMERO, SERIE, MODELO, SITUACAO) VALUES (1, 1, 10, 1, "
         "57, 'A')");
    exec("INSERT INTO CTE_MASTER (CODIGO, FKEMPRESA, NUMERO, SERIE, MODELO, SITUACAO) VALUES (2, 1, 10, 2, "
         "57, 'A')");
    exec("INSERT INTO CTE_MASTER (CODIGO, FKEMPRESA, NUMERO, SERIE, MODELO, SITUACAO) VALUES (3, 1, 11, 1, "
         "67, '1')");
    exec("INSERT INTO CTE_MASTER (CODIGO, FKEMPRESA, NUMERO, SERIE, MODELO, SITUACAO) VALUES (4, 2, 12, 1, "
         "57, 'A')");
    CTesRodoviarios ctes(conexao(), dados->sessao);
    // The short justification is refused first, while the rows are still as planted; the expected
    // text below would show any change it made.
    EXPECT_THROW(ctes.inutilizar(*dm, 26, 1, 10, 12, QStringLiteral("curta")), Erro);
    // The arguments are the two-digit year, the series, the first and last number, and the
    // justification.
    ctes.inutilizar(*dm, 26, 1, 10, 12, QStringLiteral("Numeração pulada por falha"));
    EXPECT_EQ(escalar("SELECT LIST(CODIGO || ':' || NUMERO || '/' || SERIE || '/' || SITUACAO || '/' || "
                      "COALESCE(CHAVE, ''), ' ') FROM (SELECT * FROM CTE_MASTER ORDER BY NUMERO, SERIE, "
                      "FKEMPRESA)")
                  .toString()
                  .replace(QRegularExpression("\\b\\d+:(?=12/1/I)"), "n:"),
              QStringLiteral("1:10/1/I/ 2:10/2/A/ 3:11/1/1/ n:12/1/I/CHAVE NÃO GERADA 4:12/1/A/"));
}

TEST_F(TransmissaoCTeTest, RecuperarTrazOAutorizadoEDevolveDuplicidadeSemChave) {
    servicos({{"CTeRecepcaoSinc_4.00", "aut-100.xml"}, {"CTeConsultaProtocolo_4.00", "sit-100.xml"}});
    const int codigo = cteAberto();
    CTesRodoviarios ctes(conexao(), dados->sessao);
    // A real transmission first, so the row has the key that the recovery will consult.
    ASSERT_EQ(ctes.transmitir(*dm, codigo).resultado, CTesRodoviarios::Transmissao::Resultado::Autorizado);
    // Puts the row in the state of a duplicate: known to the authority, but without its protocol
    // here.
    exec("UPDATE CTE_MASTER SET SITUACAO = 'D', PROTOCOLO = NULL WHERE CODIGO = :C", {{":C", codigo}});
    EXPECT_EQ(ctes.recuperar(*dm, codigo), QStringLiteral("T"));
    EXPECT_EQ(campo(codigo, "PROTOCOLO"), QStringLiteral("135260000000201"));
    EXPECT_EQ(campo(codigo, "SITUACAO"), QStringLiteral("T"));

    // Row 80 is a duplicate without a key, so there is nothing to ask the authority about;
    // recuperar() simply reopens it.
    exec("INSERT INTO CTE_MASTER (CODIGO, FKEMPRESA, NUMERO, SERIE, MODELO, SITUACAO) VALUES (80, 1, 80, 1, "
         "57, 'D')");
    EXPECT_EQ(ctes.recuperar(*dm, 80), QStringLiteral("A"));
    EXPECT_EQ(campo(80, "SITUACAO"), QStringLiteral("A"));
}

// Six rows, each there for a reason: totals are ten times the number, row 3 has the digit status
// of a CT-e OS, row 4 belongs to company 2, row 5 is open and row 6 has an apostrophe in its key.
TEST_F(CteTeste, ListaSoDeLetrasDaEmpresaComPesquisaSegura) {
    const QDate hoje = QDate::currentDate();
    for (const auto& [codigo, numero, situacao, empresa, chave] :
         {std::tuple{1, 15, "T", 1, "3525"}, std::tuple{2, 150, "T", 1, "4125"},
          std::tuple{3, 16, "2", 1, "3526"}, std::tuple{4, 17, "T", 2, "3527"},
          std::tuple{5, 18, "A", 1, "3528"}, std::tuple{6, 151, "T", 1, "O'BRIEN"}})
        exec(
            "INSERT INTO CTE_MASTER (CODIGO, FKEMPRESA, NUMERO, SERIE, MODELO, SITUACAO, DATA, CHAVE, TOTAL) "
            "VALUES (:C, :E, :N, 1, 57, :S, CURRENT_DATE, :K, :T)",
            {{":C", codigo},
             {":E", empresa},
             {":N", numero},
             {":S", QString::fromLatin1(situacao)},
             {":K", QString::fromLatin1(chave)},
             {":T", numero * 10}});
    CTesRodoviarios ctes(conexao(), dados->sessao);
    // Takes the filter by value and sets the period from yesterday to today, so each case below
    // states only what it is about. The numbers come back in the order of the list.
    const auto numeros = [&](CTesRodoviarios::Filtro f) {
        f.de = hoje.addDays(-1);
        f.ate = hoje;
        QStringList r;
        for (const auto& l : ctes.listar(f))
            r << QString::number(l.numero);
        return r;
    };
    // An empty filter shows transmitted rows only, the highest number first; open row 18 is left
    // out.
    EXPECT_EQ(numeros({}), (QStringList{"151", "150", "15"}));
    // Field 0 searches the number by its digits, so "15" finds 15, 150 and 151. The last member
    // turned to false reverses the order.
    EXPECT_EQ(numeros({"T", {}, {}, 0, "15", false}), (QStringList{"15", "150", "151"}));
    EXPECT_EQ(numeros({"A", {}, {}, 0, "", true}), QStringList{"18"});
    EXPECT_TRUE(numeros({"2", {}, {}, 0, "", true}).isEmpty()); // CT-e OS rows never show
    // The apostrophe is part of the searched text and finds the key O'BRIEN, without breaking the
    // statement.
    EXPECT_EQ(numeros({"T", {}, {}, 2, "O'", true}), QStringList{"151"});
    // Taken as plain text, this matches no number. Were it read as SQL, the condition would hold
    // for every row and the list would fill.
    EXPECT_TRUE(numeros({"T", {}, {}, 0, "1' OR '1'='1", true}).isEmpty());
    // Field 4 is a minimum total typed with a decimal comma: 1500.00 and 1510.00 pass, the 150.00
    // of number 15 does not.
    EXPECT_EQ(numeros({"T", {}, {}, 4, "1500,00", true}), (QStringList{"151", "150"}));
    CTesRodoviarios::Filtro ontem;
    // The rows are dated today, so a period that ends yesterday must be empty.
    ontem.de = ontem.ate = hoje.addDays(-1);
    EXPECT_TRUE(ctes.listar(ontem).isEmpty());
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CTE_MASTER").toInt(), 6);
}

} // namespace
} // namespace ortaga::test

namespace ortaga::test {
namespace {

using namespace ortaga::cte_docs;

// Every request body the local SEFAZ kept for `nome`.
QStringList corpos(const QString& pasta, const QString& nome) {
    // A file that cannot be opened is skipped, and with no request at all the list is empty;
    // callers then see missing text rather than an error.
    QStringList r;
    for (const QString& f : QDir(pasta).entryList({nome + "*"}, QDir::Files)) {
        QFile a(pasta + "/" + f);
        if (a.open(QIODevice::ReadOnly))
            r << QString::fromUtf8(a.readAll());
    }
    return r;
}

TEST_F(TransmissaoCTeTest, CartasDeCorrecaoNumeradasPorCarta) {
    servicos({{"CTeRecepcaoSinc_4.00", "aut-100.xml"}, {"RecepcaoEvento_4.00", "eve-135.xml"}});
    exec("UPDATE VENDAS_PARAMETROS SET PATH_EVENTO_CTE = :P", {{":P", pasta.path() + "/eventos"}});
    const int codigo = cteAberto();
    CTesRodoviarios ctes(conexao(), dados->sessao);
    EXPECT_THROW(ctes.enviarCartaCorrecao(*dm, codigo, {{"compl", "xObs", "TEXTO NOVO"}}),
                 Erro); // still open
    ASSERT_EQ(ctes.transmitir(*dm, codigo).resultado, CTesRodoviarios::Transmissao::Resultado::Autorizado);
    // A letter without corrections is refused, so it uses up no sequence number.
    EXPECT_THROW(ctes.enviarCartaCorrecao(*dm, codigo, {}), Erro);
    // The return value is the sequence of the letter, not the number of corrections: two fields in
    // one letter still give 1, and the next letter gives 2.
    EXPECT_EQ(
        ctes.enviarCartaCorrecao(*dm, codigo, {{"compl", "xObs", "TEXTO NOVO"}, {"ide", "natOp", "FRETE"}}),
        1);
    EXPECT_EQ(ctes.enviarCartaCorrecao(*dm, codigo, {{"compl", "xObs", "OUTRO TEXTO"}}), 2);
    // Each corrected field has its own row, and rows of the same letter repeat its sequence.
    EXPECT_EQ(
        escalar("SELECT LIST(SEQUENCIA || '/' || CAMPO, ' ') FROM (SELECT * FROM CTE_CARTA ORDER BY CODIGO)")
            .toString(),
        QStringLiteral("1/xObs 1/natOp 2/xObs"));
    // The bodies of both letters are joined, so the checks below cover everything that was sent.
    const QString todos = corpos(pedidos().path(), "eve-135.xml").join('\n');
    EXPECT_TRUE(todos.contains("<nSeqEvento>2</nSeqEvento>"));
    EXPECT_TRUE(todos.contains("<nroItemAlterado>01</nroItemAlterado>"));
    // The first letter has two corrections and both carry item 01: the item number does not count
    // the corrections within a letter.
    EXPECT_FALSE(todos.contains("<nroItemAlterado>02</nroItemAlterado>"));
    EXPECT_EQ(campo(codigo, "SITUACAO"), QStringLiteral("T"));
}

TEST_F(TransmissaoCTeTest, WhatsAppUmaLinhaComODacte) {
    servicos({{"CTeRecepcaoSinc_4.00", "aut-100.xml"}});
    const int codigo = cteAberto();
    CTesRodoviarios ctes(conexao(), dados->sessao);
    ASSERT_EQ(ctes.transmitir(*dm, codigo).resultado, CTesRodoviarios::Transmissao::Resultado::Autorizado);
    exec("DELETE FROM MENSAGEM_ZAP");
    // This number has 9 digits with the area code, too few. The accepted one has 11 and is queued
    // as 55, the digits and "@c.us".
    EXPECT_THROW(ctes.enfileirarWhatsApp(*dm, codigo, "(11) 9999-888"), Erro);
    ctes.enfileirarWhatsApp(*dm, codigo, "(11) 99999-8888");
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM MENSAGEM_ZAP").toInt(), 1);
    const QString anexo = escalar("SELECT ANEXO FROM MENSAGEM_ZAP").toString();
    // The queue holds only the path of the DACTE, so the file itself must be on disk when the row
    // is written.
    EXPECT_TRUE(QFile::exists(anexo)) << anexo.toStdString();
    EXPECT_TRUE(anexo.endsWith(campo(codigo, "CHAVE") + "-cte.pdf")) << anexo.toStdString();
    EXPECT_EQ(escalar("SELECT ORIGEM || '|' || STATUS || '|' || FONE || '|' || MENSAGEM FROM MENSAGEM_ZAP")
                  .toString(),
              QStringLiteral(
                  "CTE|PENDENTES|5511999998888@c.us|Conforme solicitado, segue DACTE do CTe Número:500"));
}

} // namespace
} // namespace ortaga::test

#include "OrtaDFe.h"

namespace ortaga::test {
namespace {

using namespace ortaga::cte_docs;

// The mail link of the fiscal components, keeping the message it was asked to send and handing it to the
// program's SMTP client for the account, when one is given.
class CorreioGuardado : public fiscal::TOrtaMail {
public:
    // While unset, Send() only counts; once set, the stored message really goes out through this
    // account.
    std::optional<ContaEmail> conta;
    QString para, assunto, corpo;
    QList<std::pair<QString, QByteArray>> anexos;
    // Clear() leaves this alone, so it counts the sends over the object's whole life.
    int enviados = 0;
    void Clear() override {
        para.clear();
        assunto.clear();
        corpo.clear();
        anexos.clear();
    }
    // Keeps just the latest address; copies, blind copies and reply addresses are dropped by the
    // methods below.
    void AddAddress(const QString& e) override { para = e; }
    void AddCC(const QString&) override {}
    void AddBCC(const QString&) override {}
    void AddReplyTo(const QString&) override {}
    void SetSubject(const QString& s) override { assunto = s; }
    // Only the HTML body is kept; the plain text version is ignored.
    void SetBody(const QString& html, const QString&) override { corpo = html; }
    void ClearAttachments() override { anexos.clear(); }
    // The arguments come as content then name, but the pair is stored as name then content.
    void AddAttachment(const QByteArray& dados, const QString& nome) override {
        anexos << std::pair{nome, dados};
    }
    void AddAttachmentFile(const QString& caminho) override {
        QFile f(caminho);
        // An attachment that cannot be read stops the mail with an error instead of letting it go
        // out without the file.
        if (!f.open(QIODevice::ReadOnly))
            throw Erro(QStringLiteral("Anexo não encontrado: ") + caminho);
        anexos << std::pair{QFileInfo(caminho).fileName(), f.readAll()};
    }
    // The count rises after the delivery, so a failed send through the account, which throws, is
    // not counted.
    void Send() override {
        if (conta) {
            MensagemEmail m{QString(), para, assunto, corpo};
            for (const auto& [nome, dados] : anexos)
                m.anexos << AnexoEmail{nome, dados};
            enviarEmail(*conta, m);
        }
        ++enviados;
    }
};

TEST_F(TransmissaoCTeTest, EmailLevaXmlEDacte) {
    servicos({{"CTeRecepcaoSinc_4.00", "aut-100.xml"}});
    const int codigo = cteAberto();
    CTesRodoviarios ctes(conexao(), dados->sessao);
    CorreioGuardado correio;
    EXPECT_THROW(ctes.enviarEmail(*dm, codigo, correio, "cliente@example.com"), Erro); // not transmitted yet
    ASSERT_EQ(ctes.transmitir(*dm, codigo).resultado, CTesRodoviarios::Transmissao::Resultado::Autorizado);
    // A local SMTP server without TLS; the account's NENHUMA below has to agree with it.
    CaixaSmtp caixa(CaixaSmtp::Tls::Nenhum);
    // The text names the package the mailbox needs; without it the test stops here.
    ASSERT_TRUE(caixa.pronta) << "python3-aiosmtpd";
    // The account is set only now because the port is known once the server is up. From here on
    // the link delivers for real.
    correio.conta = ContaEmail{};
    correio.conta->host = QStringLiteral("127.0.0.1");
    correio.conta->porta = caixa.porta;
    correio.conta->seguranca = QStringLiteral("NENHUMA");
    correio.conta->remetente = QStringLiteral("transportes@example.com");
    ctes.enviarEmail(*dm, codigo, correio, "cliente@example.com");
    EXPECT_EQ(correio.enviados, 1);
    EXPECT_EQ(correio.para, QStringLiteral("cliente@example.com"));
    EXPECT_EQ(correio.assunto, QStringLiteral("CTE nº500"));
    const QString chave = campo(codigo, "CHAVE");
    QStringList nomes;
    // Each attachment is checked by content as well as by name: the PDF by its opening bytes, the
    // XML for the processed document with the protocol.
    for (const auto& [nome, conteudo] : correio.anexos) {
        nomes << nome;
        if (nome.endsWith(".pdf"))
            EXPECT_TRUE(conteudo.startsWith("%PDF"));
        else
            EXPECT_TRUE(conteudo.contains("<cteProc"));
    }
    // Sorted so that the order in which the two were attached does not matter.
    nomes.sort();
    EXPECT_EQ(nomes, (QStringList{chave + "-cte.pdf", chave + "-cte.xml"}));
    // The whole message, DACTE included, reached the server (attachment names travel encoded).
    const QString recebido = caixa.aguardar("END MESSAGE");
    EXPECT_TRUE(recebido.contains("To: <cliente@example.com>"));
    // The names travel in Base64, so their encoded form is what can be found in the raw message.
    for (const QString& nome : nomes)
        EXPECT_TRUE(recebido.contains(QString::fromLatin1(nome.toUtf8().toBase64()))) << nome.toStdString();
    EXPECT_TRUE(recebido.contains("END MESSAGE"));
}

} // namespace
} // namespace ortaga::test
