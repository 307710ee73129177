#include "BancoUploader.h"
#include "ConfigFiscal.h"
#include "IniArquivo.h"
#include "Processa.h"
#include "SchemaUploader.h"
#include "ServidorTeste.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>

using namespace brelvando;
using namespace brelvando::teste;

namespace {

const QByteArray ConteudoA = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc><NFe>A</NFe></nfeProc>";
const QByteArray ConteudoB = "<nfeProc><NFe>B</NFe></nfeProc>";
const QByteArray ConteudoI = "<procInutNFe><inutNFe>I</inutNFe></procInutNFe>";
const QByteArray ConteudoR = "<nfeProc><NFe>recusar</NFe></nfeProc>";

QString sha1(const QByteArray& b) {
    return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Sha1).toHex().toUpper());
}

class VarreduraTest : public BancoUploaderTest {
protected:
    void SetUp() override {
        BancoUploaderTest::SetUp();
        servidor = std::make_unique<ServidorTeste>();
        servidor->definirResposta([](const Pedido& p) {
            Resposta r;
            if (p.arquivo == ConteudoR)
                r.corpo = R"({"msg":"101"})";
            return r;
        });
    }

    void configurar(const std::map<QString, QString>& pastas) {
        IniArquivo ini(ConfigFiscal::arquivo(pasta()));
        for (const auto& [chave, valor] : pastas)
            ini.escrever(QStringLiteral("DATA"), chave, valor);
        ASSERT_TRUE(ini.gravar());
    }

    ResumoRun rodar(ortaga::Conexao* outra = nullptr) {
        memo.clear();
        baloes.clear();
        ParametrosRun p;
        p.pastaPrograma = pasta();
        p.Url = servidor->url();
        p.chave = QStringLiteral("Tq8#Lm2!Xw7&Rp");
        p.envio.certificadosCA = Certificados::obter().caPem;
        p.envio.tempoLimiteS = tempoLimiteS;
        SaidaRun s;
        s.memo = [this](const QString& l) {
            memo << l;
            if (aoMemo)
                aoMemo(l);
        };
        s.balao = [this](const QString& b) { baloes << b; };
        Varredura v(p, outra ? *outra : *conexao, s);
        v.Execute();
        return v.resumo();
    }

    // Requests as "route file-name", in arrival order.
    QStringList enviados() const {
        QStringList r;
        for (const Pedido& p : servidor->pedidos())
            r << p.caminho + QLatin1Char(' ') + p.nomeArquivo;
        return r;
    }

    std::unique_ptr<ServidorTeste> servidor;
    std::function<void(const QString&)> aoMemo; // called with each memo line, as the run writes it
    QStringList memo;
    QStringList baloes;
    long tempoLimiteS = OpcoesEnvio::TempoLimitePadraoS;
};

} // namespace

// A first run over nested folders sends each content once per route and records it; names that are not
// taken are passed over; bad files are logged and never sent; a later run sends only what is new or was
// refused.
TEST_F(VarreduraTest, EnviaCadaConteudoUmaVezPorRota) {
    ServidorTeste espiao(false); // must never be asked for a DTD or an entity
    const QString espiaoUrl = espiao.url();

    escrever(QStringLiteral("NFe/Enviado/2026/12/a-nfe.xml"), ConteudoA);
    escrever(QStringLiteral("NFe/Enviado/2026/12/sub/b-nfe.xml"), ConteudoB);
    escrever(QStringLiteral("NFCe/Venda/c-nfce.xml"), ConteudoA);        // same content, same route
    escrever(QStringLiteral("NFe/Cancelamento/a-copia.xml"), ConteudoA); // same content, other route
    escrever(QStringLiteral("NFe/Inutilizacao/i.xml"), ConteudoI);
    escrever(QStringLiteral("NFe/Enviado/.backup/d.xml"), "<d/>");
    escrever(QStringLiteral("NFe/Enviado/E.XML"), "<e/>");
    escrever(QStringLiteral("NFe/Enviado/x-NFeDFe/f.xml"), "<f/>");
    escrever(QStringLiteral("NFe/Enviado/g-NFeDFe.xml"), "<g/>");
    escrever(QStringLiteral("NFe/Enviado/notas.txt"), "<h/>");
    escrever(QStringLiteral("NFe/Enviado/quebrado.xml"), "<a><b></a>");
    escrever(QStringLiteral("NFe/Enviado/dtd.xml"),
             "<!DOCTYPE r [<!ELEMENT r (s)><!ELEMENT s EMPTY>]><r><t/></r>");
    escrever(QStringLiteral("NFe/Enviado/externo.xml"),
             ("<!DOCTYPE r SYSTEM \"" + espiaoUrl + "r.dtd\" [<!ENTITY e SYSTEM \"" + espiaoUrl +
              "e\"><!ENTITY l SYSTEM \"file:///etc/hostname\">]><r>&e;&l;</r>")
                 .toUtf8());
    QByteArray bomba = "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">";
    for (char c = 'b'; c <= 'k'; ++c)
        bomba += QByteArray("<!ENTITY ") + c + " \"" +
                 QByteArray("&").append(c - 1).append(';').repeated(10) + "\">";
    bomba += "]><r>&k;</r>";
    escrever(QStringLiteral("NFe/Enviado/bomba.xml"), bomba);
    escrever(QStringLiteral("NFe/Enviado/recusado.xml"), ConteudoR);
    escrever(QStringLiteral("CFe/Venda/cfe.xml"), "<CFe/>");
    // An unreadable file passes alone; the rest of its folder goes on.
    ASSERT_TRUE(QFile::link(caminho(QStringLiteral("nao-existe.xml")),
                            caminho(QStringLiteral("NFe/Enviado/0-ilegivel.xml"))));

    configurar(
        {{QStringLiteral("nfenfce_upload_xml_1"), caminho(QStringLiteral("NFe/Enviado"))},
         {QStringLiteral("nfenfce_upload_xml_2"), caminho(QStringLiteral("NFCe/Venda"))},
         {QStringLiteral("events_upload_nfenfce_xml_1"), caminho(QStringLiteral("NFe/Cancelamento"))},
         {QStringLiteral("events_upload_nfenfce_xml_2"), caminho(QStringLiteral("NFCe/NaoExiste"))},
         {QStringLiteral("inutilization_upload_nfenfce_xml_1"), caminho(QStringLiteral("NFe/Inutilizacao"))},
         {QStringLiteral("cfe_upload_xml_2"), caminho(QStringLiteral("CFe/Venda"))}});

    QElapsedTimer relogio;
    relogio.start();
    ResumoRun r = rodar();
    EXPECT_LT(relogio.elapsed(), 5000) << "entity expansion must stay bounded";

    EXPECT_EQ(enviados(), (QStringList{QStringLiteral("/api/docs/nfenfce/upload a-nfe.xml"),
                                       QStringLiteral("/api/docs/nfenfce/upload b-nfe.xml"),
                                       QStringLiteral("/api/docs/nfenfce/upload recusado.xml"),
                                       QStringLiteral("/api/docs/eventos/nfenfce/upload a-copia.xml"),
                                       QStringLiteral("/api/docs/inutilizacao/nfenfce/upload i.xml")}));
    EXPECT_TRUE(espiao.pedidos().isEmpty());
    for (const Pedido& p : servidor->pedidos())
        EXPECT_EQ(p.chave, QByteArray("Tq8#Lm2!Xw7&Rp"));

    const QString enviado = caminho(QStringLiteral("NFe/Enviado"));
    EXPECT_EQ(
        registros(),
        (QStringList{QStringLiteral("api/docs/eventos/nfenfce/upload|") + sha1(ConteudoA) + QLatin1Char('|') +
                         caminho(QStringLiteral("NFe/Cancelamento")) + QStringLiteral("/a-copia.xml"),
                     QStringLiteral("api/docs/nfenfce/upload|") + sha1(ConteudoA) + QLatin1Char('|') +
                         enviado + QStringLiteral("/2026/12/a-nfe.xml"),
                     QStringLiteral("api/docs/nfenfce/upload|") + sha1(ConteudoB) + QLatin1Char('|') +
                         enviado + QStringLiteral("/2026/12/sub/b-nfe.xml"),
                     QStringLiteral("api/docs/inutilizacao/nfenfce/upload|") + sha1(ConteudoI) +
                         QLatin1Char('|') + caminho(QStringLiteral("NFe/Inutilizacao")) +
                         QStringLiteral("/i.xml")}));

    EXPECT_EQ(r.enviados, 4);
    EXPECT_EQ(r.invalidos, 4); // quebrado, dtd, externo, bomba
    for (const char* nome : {"quebrado.xml", "dtd.xml", "externo.xml", "bomba.xml"}) {
        const QString trecho =
            enviado + QLatin1Char('/') + QString::fromLatin1(nome) + QStringLiteral(" XML INVÁLIDO: ");
        EXPECT_EQ(memo.filter(trecho).size(), 1) << nome;
        EXPECT_EQ(
            linhasLogCom(QStringLiteral("ERRO-Class: TForm1.ListFilesFolder-mensagem: ARQUIVO: ") + trecho)
                .size(),
            1)
            << nome;
    }
    // The reason in Portuguese, not the library's words.
    EXPECT_EQ(
        memo.filter(QStringLiteral("/quebrado.xml XML INVÁLIDO: documento incompleto: marca não fechada "
                                   "(linha 1)"))
            .size(),
        1)
        << memo.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(
        memo.filter(QStringLiteral(" - ARQUIVO: ") + enviado + QStringLiteral("/recusado.xml ERRO: ")).size(),
        1);
    // The refusal's reason is the service's answer, on the screen and in the log line.
    EXPECT_TRUE(memo.filter(QStringLiteral("/recusado.xml ERRO: "))
                    .value(0)
                    .endsWith(QStringLiteral("ERRO: Recusado pelo serviço: {\"msg\":\"101\"}")))
        << memo.filter(QStringLiteral("/recusado.xml ERRO: ")).value(0).toStdString();
    EXPECT_EQ(
        linhasLogCom(QStringLiteral("/recusado.xml ERRO: Recusado pelo serviço: {\"msg\":\"101\"}")).size(),
        1);
    EXPECT_EQ(memo.filter(QStringLiteral("/0-ilegivel.xml ERRO: Não foi possível abrir")).size(), 1);
    EXPECT_EQ(memo.filter(QStringLiteral(" ENVIADO")).size(), 4);
    EXPECT_EQ(memo.filter(QStringLiteral(" - Pasta inválida ou não configurada.")).size(), 1);
    EXPECT_EQ(memo.filter(QStringLiteral(" - Processando: ")).size(), 4);
    EXPECT_EQ(baloes, QStringList(4, QStringLiteral("Sincronizado")));
    EXPECT_EQ(linhasLogCom(QStringLiteral("-mensagem: PASTA: ") + caminho(QStringLiteral("NFCe/NaoExiste")) +
                           QStringLiteral(" - NÃO EXISTE."))
                  .size(),
              1);

    // Second run: the refused file is tried again (now accepted); a rewritten file is new content.
    servidor->limpar();
    servidor->definirResposta([](const Pedido&) { return Resposta{}; });
    escrever(QStringLiteral("NFe/Enviado/2026/12/sub/b-nfe.xml"), ConteudoB + "<!-- corrigido -->");
    QDir(caminho(QStringLiteral("NFe/Inutilizacao"))).removeRecursively();
    r = rodar();
    EXPECT_EQ(enviados(), (QStringList{QStringLiteral("/api/docs/nfenfce/upload b-nfe.xml"),
                                       QStringLiteral("/api/docs/nfenfce/upload recusado.xml")}));
    EXPECT_EQ(registros().filter(QStringLiteral("/b-nfe.xml")).size(), 2);
    EXPECT_EQ(registros().size(), 6);
    EXPECT_EQ(memo.filter(QStringLiteral(" - Pasta inválida ou não configurada.")).size(), 2);

    // Third run: nothing new, nothing sent.
    servidor->limpar();
    r = rodar();
    EXPECT_TRUE(enviados().isEmpty());
    EXPECT_EQ(r.enviados, 0);
}

// Without a database each folder setting stops at its first valid file with the error lines and balloon;
// the next folder setting is still processed.
TEST_F(VarreduraTest, SemBancoCadaPastaParaNoPrimeiroArquivoValido) {
    escrever(QStringLiteral("NFe/a.xml"), ConteudoA);
    escrever(QStringLiteral("NFe/b.xml"), ConteudoB);
    escrever(QStringLiteral("Canc/c.xml"), ConteudoI);
    configurar({{QStringLiteral("nfenfce_upload_xml_1"), caminho(QStringLiteral("NFe"))},
                {QStringLiteral("events_upload_nfenfce_xml_1"), caminho(QStringLiteral("Canc"))}});
    ortaga::Conexao semBanco(QStringLiteral("SemBanco"));
    semBanco.configurar(QString(), caminho(QStringLiteral("nao/existe.fdb")), QStringLiteral("SYSDBA"),
                        QStringLiteral("quillhorn"));
    const ResumoRun r = rodar(&semBanco);
    EXPECT_EQ(r.errosPasta, 2);
    EXPECT_TRUE(servidor->pedidos().isEmpty());
    EXPECT_EQ(memo.filter(QRegularExpression(QStringLiteral("^Error: .+"))).size(), 2);
    EXPECT_EQ(baloes.filter(QStringLiteral("Brelvando - Erro ao sincronizar")).size(), 2);
    EXPECT_EQ(linhasLogCom(QStringLiteral("ERRO-Class: TProcessa.ProcessaPasta-mensagem: ERRO: ")).size(), 2);
    EXPECT_TRUE(memo.filter(QStringLiteral(" - Pasta inválida ou não configurada.")).isEmpty());
}

// Copies of one content are counted in the run's summary as already sent; folder settings never made say
// nothing, run after run.
TEST_F(VarreduraTest, ResumoContaOsIguaisEPastasNaoConfiguradasNadaDizem) {
    escrever(QStringLiteral("NFCe/Venda/a.xml"), ConteudoA);
    escrever(QStringLiteral("NFCe/Venda/b.xml"), ConteudoA);
    escrever(QStringLiteral("NFCe/Venda/2026/c.xml"), ConteudoA);
    configurar({{QStringLiteral("nfenfce_upload_xml_2"), caminho(QStringLiteral("NFCe/Venda"))}});

    ResumoRun r = rodar();
    EXPECT_EQ(enviados().size(), 1);
    EXPECT_EQ(r.enviados, 1);
    EXPECT_EQ(r.jaEnviados, 2);
    r = rodar();
    EXPECT_EQ(r.enviados, 0);
    EXPECT_EQ(r.jaEnviados, 3);
    EXPECT_EQ(enviados().size(), 1);

    EXPECT_TRUE(memo.filter(QStringLiteral("Pasta inválida")).isEmpty())
        << memo.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(memo.size(), 2) << memo.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(memo[0].endsWith(QStringLiteral(" - Processando: ") + caminho(QStringLiteral("NFCe/Venda"))));
    EXPECT_TRUE(linhasLogCom(QStringLiteral("NÃO EXISTE")).isEmpty());
    EXPECT_EQ(linhasLogCom(QStringLiteral("-mensagem: PROCESSANDO:")).size(), 2); // one per run
}

// A service that takes the request and never answers costs one time-out: the run stops there, nothing is
// recorded, and the next run sends every file.
TEST_F(VarreduraTest, TempoEsgotadoEncerraARunEAProximaEnviaTudo) {
    escrever(QStringLiteral("NFe/a.xml"), ConteudoA);
    escrever(QStringLiteral("NFe/b.xml"), ConteudoB);
    escrever(QStringLiteral("Canc/c.xml"), ConteudoI);
    configurar({{QStringLiteral("nfenfce_upload_xml_1"), caminho(QStringLiteral("NFe"))},
                {QStringLiteral("events_upload_nfenfce_xml_1"), caminho(QStringLiteral("Canc"))}});
    servidor->definirResposta([](const Pedido&) {
        Resposta r;
        r.semResposta = true;
        return r;
    });
    tempoLimiteS = 1;

    ResumoRun r = rodar();
    EXPECT_TRUE(r.interrompido);
    EXPECT_EQ(enviados(), QStringList{QStringLiteral("/api/docs/nfenfce/upload a.xml")});
    EXPECT_EQ(r.enviados, 0);
    EXPECT_EQ(r.recusados, 1);
    EXPECT_TRUE(registros().isEmpty());
    const QStringList erro =
        memo.filter(QStringLiteral("/a.xml ERRO: O serviço não respondeu em 1 segundo ("));
    EXPECT_EQ(erro.size(), 1) << memo.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(memo.filter(QStringLiteral("Envio interrompido")).size(), 1);
    EXPECT_TRUE(memo.filter(QStringLiteral(" - Processando: ")).isEmpty());
    EXPECT_EQ(baloes, QStringList{QStringLiteral("Brelvando - Erro ao sincronizar")});
    EXPECT_TRUE(linhasLogCom(QStringLiteral("PROCESSANDO:") + caminho(QStringLiteral("Canc"))).isEmpty());

    servidor->definirResposta([](const Pedido&) { return Resposta{}; });
    servidor->limpar();
    r = rodar();
    EXPECT_FALSE(r.interrompido);
    EXPECT_EQ(r.enviados, 3);
    EXPECT_EQ(registros().size(), 3);
}

// Uploads are recorded in batches: another connection (the same shop's other Brelvando, or this one after a
// crash) sees each full batch as soon as it is done, and the rest before the folder's closing line, also
// when the service stopped answering midway.
TEST_F(VarreduraTest, RegistrosConfirmadosPorLoteEAntesDoFimDaPasta) {
    ortaga::Conexao outra(QStringLiteral("OutraConexao"));
    outra.configurar(QString(), caminhoBanco(), QString::fromLatin1(ortaga::BancoIni::UsuarioPadrao),
                     QString::fromLatin1(ortaga::BancoIni::SenhaPadrao));
    outra.conectar();
    const auto vistos = [&outra] {
        ortaga::Consulta c(outra, QStringLiteral("select count(*) from XML_ARQUIVO"));
        c.executar();
        return c.proximo() ? static_cast<int>(c.valor(0).toLongLong()) : -1;
    };
    std::vector<int> aoEnviar;
    int aoFim = -1;
    aoMemo = [&](const QString& linha) {
        if (linha.endsWith(QLatin1String(" ENVIADO")))
            aoEnviar.push_back(vistos());
        else if (linha.contains(QLatin1String(" - Processando: ")) ||
                 linha.contains(QLatin1String("Envio interrompido")))
            aoFim = vistos();
    };

    const int lote = RegistroEnvios::MarcasPorLote;
    for (int i = 0; i <= lote; ++i)
        escrever(QStringLiteral("Lote/%1.xml").arg(i, 4, 10, QLatin1Char('0')),
                 "<nfeProc><NFe>" + QByteArray::number(i) + "</NFe></nfeProc>");
    configurar({{QStringLiteral("nfenfce_upload_xml_2"), caminho(QStringLiteral("Lote"))}});
    ResumoRun r = rodar();
    EXPECT_EQ(r.enviados, lote + 1);
    ASSERT_EQ(aoEnviar.size(), static_cast<size_t>(lote + 1));
    EXPECT_EQ(aoEnviar[lote - 1], lote) << "a full batch is committed at once";
    EXPECT_EQ(aoEnviar[lote], lote) << "the next one waits for its batch";
    EXPECT_EQ(aoFim, lote + 1);

    // Two files taken, the third never answered.
    escrever(QStringLiteral("Parada/a.xml"), ConteudoA);
    escrever(QStringLiteral("Parada/b.xml"), ConteudoB);
    escrever(QStringLiteral("Parada/c.xml"), ConteudoI);
    configurar({{QStringLiteral("nfenfce_upload_xml_2"), caminho(QStringLiteral("Parada"))}});
    servidor->definirResposta([](const Pedido& p) {
        Resposta resposta;
        resposta.semResposta = p.arquivo == ConteudoI;
        return resposta;
    });
    tempoLimiteS = 1;
    aoEnviar.clear();
    aoFim = -1;
    r = rodar();
    EXPECT_TRUE(r.interrompido);
    EXPECT_EQ(r.enviados, 2);
    EXPECT_EQ(aoFim, lote + 3);
    EXPECT_EQ(vistos(), lote + 3);
}

namespace {

struct CasoEmpresa {
    const char* nome;
    bool comLinha;
    QVariant cnpj;
    const char* motivo; // empty when the check passes
};
void PrintTo(const CasoEmpresa& c, std::ostream* os) {
    *os << c.nome;
}

class EmpresaTest : public BancoUploaderTest, public ::testing::WithParamInterface<CasoEmpresa> {};

} // namespace

TEST_P(EmpresaTest, ExigeCnpjDeQuatorzeCaracteres) {
    const CasoEmpresa& c = GetParam();
    if (c.comLinha)
        empresa(c.cnpj);
    QString cnpj;
    EXPECT_EQ(conferirEmpresa(*conexao, cnpj), QString::fromUtf8(c.motivo));
    EXPECT_EQ(cnpj, QString::fromUtf8(c.motivo).isEmpty() ? c.cnpj.toString() : QString());
}

INSTANTIATE_TEST_SUITE_P(
    Empresas, EmpresaTest,
    ::testing::Values(
        CasoEmpresa{"SemEmpresa", false, {}, "Não existe empresa cadastrada!"},
        CasoEmpresa{"CnpjComPontuacao", true, QStringLiteral("12.345.678/0001-99"),
                    "Empresa requer CNPJ cadastrado!"},
        CasoEmpresa{"Cpf", true, QStringLiteral("12345678909"), "Empresa requer CNPJ cadastrado!"},
        CasoEmpresa{"Vazio", true, QStringLiteral(""), "Empresa requer CNPJ cadastrado!"},
        CasoEmpresa{"Nulo", true, QVariant(QMetaType(QMetaType::QString)), "Empresa requer CNPJ cadastrado!"},
        CasoEmpresa{"Cnpj", true, QStringLiteral("12345678000199"), ""}),
    [](const auto& i) { return std::string(i.param.nome); });

// The uploader's start on a database brings its schema file up: a database without the table gets it and its
// index, one with the table but not the index gets the index, and a second start changes nothing.
TEST_F(VarreduraTest, SchemaDoUploaderNoInicioCriaSoOQueFalta) {
    const auto indice = [&] {
        ortaga::Consulta c(*conexao, QStringLiteral("select 1 from RDB$INDICES where RDB$INDEX_NAME = "
                                                    "'IX_XML_ARQUIVO_HASH'"));
        c.executar();
        return c.proximo();
    };
    conexao->executar(QStringLiteral("DROP TABLE XML_ARQUIVO"));
    ASSERT_FALSE(existeTabela(QStringLiteral("XML_ARQUIVO")));
    atualizarSchemaUploader(*conexao);
    EXPECT_TRUE(existeTabela(QStringLiteral("XML_ARQUIVO")));
    EXPECT_TRUE(indice());
    conexao->executar(QStringLiteral("DROP INDEX IX_XML_ARQUIVO_HASH"));
    conexao->executar(
        QStringLiteral("insert into XML_ARQUIVO (PATH, HASH, ARQUIVO) values ('r', 'h', 'a.xml')"));
    atualizarSchemaUploader(*conexao);
    EXPECT_TRUE(indice());
    EXPECT_NO_THROW(atualizarSchemaUploader(*conexao));
    EXPECT_EQ(registros(), QStringList{QStringLiteral("r|h|a.xml")});
}

// Brelvando in its own process, beside this process's open connection to the same embedded database file:
// it creates its table when the database lacks it, sends the new files and records them where this
// connection sees them.
TEST_F(VarreduraTest, ProgramaEmOutroProcessoNoMesmoBanco) {
    const QString programa = QStringLiteral(ORTAGA_BINARY_DIR "/bin/brelvando");
    if (!QFile::exists(programa)) {
        GTEST_SKIP() << "brelvando não foi compilado nesta árvore";
    }
    const QString copia = caminho(QStringLiteral("brelvando"));
    ASSERT_TRUE(QFile::copy(programa, copia));

    empresa(QStringLiteral("12345678000199"));
    conexao->executar(QStringLiteral("DROP TABLE XML_ARQUIVO"));
    ASSERT_FALSE(existeTabela(QStringLiteral("XML_ARQUIVO")));

    escrever(QStringLiteral("Banco.ini"),
             ("[BD]\r\nIP=\r\nPath=" + caminhoBanco() + "\r\nUSER=SYSDBA\r\nPASS=quillhorn\r\n").toUtf8());
    escrever(QStringLiteral("NFCe/Venda/2026/a-nfce.xml"), ConteudoA);
    escrever(QStringLiteral("NFCe/Venda/2026/b-nfce.xml"), ConteudoB);
    escrever(QStringLiteral("NFCe/Venda/2026/c-copia.xml"), ConteudoA);
    configurar({{QStringLiteral("nfenfce_upload_xml_2"), caminho(QStringLiteral("NFCe/Venda"))}});
    IniArquivo ini(ConfigFiscal::arquivo(pasta()));
    ini.escrever(QStringLiteral("WEBSERVICE"), QStringLiteral("Url"), servidor->url());
    ini.escrever(QStringLiteral("WEBSERVICE"), QStringLiteral("CertificadosCA"), Certificados::obter().caPem);
    ini.escrever(QStringLiteral("WEBSERVICE"), QStringLiteral("Chave"),
                 QStringLiteral("chave-da-instalacao"));
    ASSERT_TRUE(ini.gravar());

    QProcess p;
    p.setProgram(copia);
    p.setArguments({QStringLiteral("--uma-vez")});
    p.setProcessChannelMode(QProcess::MergedChannels);
    // Its single-instance lock stays inside this test's folder.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    QDir().mkpath(caminho(QStringLiteral("tmp")));
    ambiente.insert(QStringLiteral("TMPDIR"), caminho(QStringLiteral("tmp")));
    p.setProcessEnvironment(ambiente);
    p.start();
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString saida = QString::fromUtf8(p.readAll());
    EXPECT_EQ(p.exitCode(), 0) << saida.toStdString();
    EXPECT_EQ(saida.count(QStringLiteral(" ENVIADO")), 2) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("Enviados: 2, já enviados: 1, não enviados: 0")))
        << saida.toStdString();
    EXPECT_FALSE(saida.contains(QStringLiteral("Pasta inválida"))) << saida.toStdString();

    EXPECT_TRUE(existeTabela(QStringLiteral("XML_ARQUIVO")));
    EXPECT_EQ(registros().size(), 2);
    for (const Pedido& pedido : servidor->pedidos())
        EXPECT_EQ(pedido.chave, QByteArray("chave-da-instalacao"));
    EXPECT_FALSE(saida.contains(QStringLiteral("chave-da-instalacao")));
}

// A file whose element carries thousands of attributes (which the parser would take minutes over) or that is
// in UTF-16 is refused before it is parsed, with the reason.
TEST(XmlValidoTest, AtributosDemaisECodificacaoSaoRecusadosAntes) {
    QByteArray atributos;
    for (int i = 0; i < 5000; ++i)
        atributos += " a" + QByteArray::number(i) + "='" + QByteArray::number(i) + "'";
    const struct {
        QByteArray xml;
        const char* motivo;
    } casos[] = {
        {"<nfeProc>\n<det" + atributos + "/></nfeProc>", "elemento <det> com mais de 32 atributos (linha 2)"},
        {QByteArray("\xFF\xFE<\0r\0/\0>\0", 10),
         "codificação não aceita: o arquivo está em UTF-16 (documentos fiscais são em UTF-8)"},
    };
    for (const auto& c : casos) {
        QString erro;
        EXPECT_FALSE(xmlValido(c.xml, erro));
        EXPECT_EQ(erro.toStdString(), c.motivo);
    }
}
