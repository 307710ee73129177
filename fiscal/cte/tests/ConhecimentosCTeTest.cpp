// The CT-e list: signing with a real certificate (checked by xmlsec1), schema checks, business rules,
// loading several documents from texts and files, and the file names.

#include "CTeAmostras.h"
#include "CTeTestSupport.h"
#include "OrtaCTeConhecimentos.h"
#include "OrtaCTeXmlWriter.h"

#include "OrtaUtil.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace ortaga::fiscal;
using namespace ortaga::fiscal::cte;

namespace {

// A component with the test certificate, the published schemas and files saved under `pasta`.
struct ComponenteCTe {
    explicit ComponenteCTe(const QString& pasta = QString()) {
        TConfiguracoesCTe& c = cte.Configuracoes();
        c.Geral().SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
        c.Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
        c.Certificados().SetArquivoPFX(ctetest::pastaCertificado() + QStringLiteral("titular.pfx"));
        c.Certificados().SetSenha(ctetest::kSenha);
        c.Arquivos().SetPathSchemas(ortaga::test::cteSchemasDir());
        c.Arquivos().Salvar = !pasta.isEmpty();
        c.Arquivos().PathCTe = pasta;
        c.WebServices().TimeZoneConf.ModoDeteccao = TTimeZoneModoDeteccao::tzTabelaUF;
        c.WebServices().SetUF(QStringLiteral("SP"));
        c.WebServices().Ambiente = TOrtaTipoAmbiente::taHomologacao;
    }
    Conhecimento& rodo() {
        Conhecimento& item = cte.Conhecimentos().Add();
        ferramenta::AmostraRodo(item.CTe(), QStringLiteral("11222333000181"));
        return item;
    }
    TOrtaCTe cte;
};

TEST(ConhecimentosCTe, SignedDocumentVerifiesValidatesAndIsSaved) {
    QTemporaryDir dir;
    ComponenteCTe c(dir.path());
    c.cte.Configuracoes().Arquivos().SepararPorCNPJ = false;
    c.cte.Configuracoes().Arquivos().SetSepararPorMes(false);
    Conhecimento& item = c.rodo();
    item.Assinar();
    EXPECT_EQ(item.XMLAssinado(), item.XMLOriginal());
    EXPECT_TRUE(item.XMLOriginal().startsWith(QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")));
    EXPECT_TRUE(item.XMLOriginal().contains(QStringLiteral("<qrCodCTe><![CDATA[https://")));
    EXPECT_EQ(item.CTe().signature.URI, QStringLiteral("#CTe") + item.NumID());
    ASSERT_NO_THROW(item.Validar());
    EXPECT_TRUE(item.VerificarAssinatura()) << item.ErroValidacao().toStdString();

    // The signed file is where the settings put it, and an independent tool accepts its signature.
    const QString arquivo = item.CalcularNomeArquivoCompleto();
    ASSERT_TRUE(QFile::exists(arquivo)) << arquivo.toStdString();
    EXPECT_TRUE(ctetest::xmlsecVerifica(arquivo));
    EXPECT_TRUE(arquivo.endsWith(item.NumID() + QStringLiteral("-cte.xml")));

    // A changed value inside infCte no longer matches the signature.
    Conhecimento& adulterado = c.cte.Conhecimentos().Add();
    adulterado.SetXMLOriginal(
        QString(item.XMLAssinado())
            .replace(QStringLiteral("<vTPrest>1250.00"), QStringLiteral("<vTPrest>1.00")));
    EXPECT_FALSE(adulterado.VerificarAssinatura());
    EXPECT_TRUE(adulterado.ErroValidacao().startsWith(
        QStringLiteral("Falha na validação da assinatura do Conhecimento: ")));
}

TEST(ConhecimentosCTe, SigningNeedsTheIssuersCertificate) {
    QTemporaryDir dir;
    ComponenteCTe c(dir.path());
    Conhecimento& item = c.rodo();
    item.CTe().emit_.CNPJ = QStringLiteral("11444777000161");
    EXPECT_THROW(item.Assinar(), ortaga::Erro);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
}

TEST(ConhecimentosCTe, SchemaFailureOfTheModalComesFirst) {
    ComponenteCTe c;
    for (const bool completo : {false, true}) {
        c.cte.Configuracoes().Geral().ExibirErroSchema = completo;
        Conhecimento& item = c.rodo();
        item.CTe().infCTeNorm.rodo.RNTRC.clear();
        item.Assinar();
        try {
            item.Validar();
            FAIL() << "o modal inválido passou";
        } catch (const EOrtaCTeException& e) {
            const QString m = e.mensagem();
            EXPECT_TRUE(m.startsWith(QStringLiteral("Falha na validação do Modal do Conhecimento: 123\r\n")))
                << m.toStdString();
            EXPECT_TRUE(m.contains(QStringLiteral("RNTRC"))) << m.toStdString();
            EXPECT_EQ(m, completo ? item.ErroValidacaoCompleto() : item.ErroValidacao());
            EXPECT_TRUE(item.ErroValidacao().endsWith(item.Alertas()));
        }
    }
    // A CT-e OS carrying valuables has no modal group: only the document is checked.
    Conhecimento& os = c.cte.Conhecimentos().Add();
    ferramenta::AmostraOS(os.CTe(), QStringLiteral("11222333000181"));
    os.CTe().ide.tpServ = TpcteTipoServico::tsTranspValores;
    os.Assinar();
    EXPECT_FALSE(os.XMLOriginal().contains(QLatin1String("<infModal")));
    EXPECT_NO_THROW(os.Validar());
    // A road CT-e OS passes both its modal and its document schemas.
    Conhecimento& rodoOS = c.cte.Conhecimentos().Add();
    ferramenta::AmostraOS(rodoOS.CTe(), QStringLiteral("11222333000181"));
    rodoOS.Assinar();
    EXPECT_TRUE(rodoOS.XMLOriginal().contains(QLatin1String("<rodoOS>")));
    EXPECT_NO_THROW(rodoOS.Validar());
}

TEST(ConhecimentosCTe, BusinessRulesAreReportedTogether) {
    ComponenteCTe c;
    Conhecimento& item = c.rodo();
    item.GerarXML();
    EXPECT_TRUE(item.ValidarRegrasdeNegocios()) << item.ErroRegrasdeNegocios().toStdString();

    TCTe& cte = item.CTe();
    cte.ide.nCT = 124;                             // 502: the Id still holds 123
    cte.ide.cCT = 12345678;                        // 897
    cte.ide.tpAmb = TOrtaTipoAmbiente::taProducao; // 252
    cte.ide.serie = 890;                           // 503
    cte.emit_.enderEmit.cMun = 3304557;            // 226: RJ, not SP
    EXPECT_FALSE(item.ValidarRegrasdeNegocios());
    EXPECT_EQ(item.ErroRegrasdeNegocios(),
              QStringLiteral(
                  "Erro(s) nas Regras de negócios do Conhecimento: 124\r\n"
                  "502-Rejeição: Erro na Chave de Acesso - Campo Id não corresponde à concatenação dos "
                  "campos correspondentes\r\n"
                  "897-Rejeição: Código numérico em formato inválido \r\n"
                  "252-Rejeição: Ambiente informado diverge do Ambiente de recebimento (Tipo do ambiente "
                  "do CT-e difere do ambiente do Web Service)\r\n"
                  "503-Rejeição: Série utilizada fora da faixa permitida no Web Service (0-889)\r\n"
                  "226-Rejeição: Código da UF do Emitente diverge da UF autorizadora\r\n"));

    const struct {
        int serie;
        int cCT;
        bool ok;
    } casos[] = {{889, 0, true}, {890, 0, false}, {1, 123, false}, {1, 12345678, false}};
    for (const auto& caso : casos) {
        Conhecimento& outro = c.rodo();
        outro.CTe().ide.serie = caso.serie;
        outro.CTe().ide.cCT = caso.cCT;
        outro.GerarXML();
        EXPECT_EQ(outro.ValidarRegrasdeNegocios(), caso.ok) << caso.serie << " " << caso.cCT;
    }
    QString erros;
    EXPECT_FALSE(c.cte.Conhecimentos().ValidarRegrasdeNegocios(erros));
    EXPECT_EQ(erros.count(QStringLiteral("Erro(s) nas Regras")), 4);
}

TEST(ConhecimentosCTe, LoadingSplitsEveryDocumentOfTheText) {
    ComponenteCTe c;
    const QString proc = ctetest::dado(QStringLiteral("cteProc-campos.xml"));
    const QString bare = ctetest::dado(QStringLiteral("cte-rodo.xml"));
    const auto semDecl = [](const QString& x) { return x.mid(x.indexOf(QLatin1String("?>")) + 2).trimmed(); };
    TConhecimentos& lista = c.cte.Conhecimentos();

    ASSERT_TRUE(lista.LoadFromString(proc + QLatin1Char('\n') + semDecl(bare)));
    ASSERT_EQ(lista.Count(), 2);
    EXPECT_EQ(lista[0].cStat(), 100);
    EXPECT_TRUE(lista[0].Confirmado());
    EXPECT_FALSE(lista[1].Confirmado());
    EXPECT_TRUE(lista[0].XMLOriginal().contains(QLatin1String("<protCTe")));
    EXPECT_FALSE(lista[1].XMLOriginal().contains(QLatin1String("<protCTe")));

    // Documents glued together split at the closing tag.
    lista.Clear();
    ASSERT_TRUE(lista.LoadFromString(semDecl(bare) + semDecl(bare)));
    EXPECT_EQ(lista.Count(), 2);
    EXPECT_EQ(lista[1].NumID(), QStringLiteral("35250311222333000181570010000001231123456787"));

    // A bare document followed by a processed one: each keeps its own text.
    lista.Clear();
    ASSERT_TRUE(lista.LoadFromString(semDecl(bare) + semDecl(proc)));
    ASSERT_EQ(lista.Count(), 2);
    EXPECT_EQ(lista[0].cStat(), 0);
    EXPECT_EQ(lista[1].cStat(), 100);

    lista.Clear();
    QString cem;
    for (int i = 0; i < 100; ++i)
        cem += semDecl(i % 2 ? proc : bare) + QStringLiteral("\r\n");
    ASSERT_TRUE(lista.LoadFromString(cem));
    EXPECT_EQ(lista.Count(), 100);

    // The CT-e OS kind splits only at its own closing tags.
    lista.Clear();
    const QString os = semDecl(ctetest::dado(QStringLiteral("cteos.xml")));
    ASSERT_TRUE(lista.LoadFromString(os + os));
    EXPECT_EQ(lista.Count(), 2);
    EXPECT_EQ(lista[0].CTe().ide.modelo, 67);

    // No closing document tag: nothing is added.
    lista.Clear();
    EXPECT_FALSE(lista.LoadFromString(QStringLiteral("<nada/>")));
}

TEST(ConhecimentosCTe, HostileOrBrokenTextAddsNothing) {
    ComponenteCTe c;
    TConhecimentos& lista = c.cte.Conhecimentos();
    const QString bare = ctetest::dado(QStringLiteral("cte-rodo.xml"));
    ASSERT_TRUE(lista.LoadFromString(bare));
    ASSERT_EQ(lista.Count(), 1);

    // A piece that is not XML raises; the items read before it stay, no empty item is left behind.
    const QString quebrado =
        bare.mid(bare.indexOf(QLatin1String("?>")) + 2).replace(QStringLiteral("<ide>"), QString());
    EXPECT_THROW(lista.LoadFromString(quebrado), ortaga::Erro);
    EXPECT_EQ(lista.Count(), 1);

    const QString doctype =
        QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE CTe [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>") +
        bare.mid(bare.indexOf(QLatin1String("?>")) + 2)
            .replace(QStringLiteral("FRACIONADA"), QStringLiteral("&x;"));
    EXPECT_THROW(lista.LoadFromString(doctype), EOrtaXmlException);
    EXPECT_EQ(lista.Count(), 1);

    // A text cut short: a document without its closing tag is no item; a processed one cut after its
    // document but inside its envelope does not read.
    const QString doc = bare.mid(bare.indexOf(QLatin1String("?>")) + 2).trimmed();
    const QString proc = ctetest::dado(QStringLiteral("cteProc-campos.xml"));
    ASSERT_TRUE(lista.LoadFromString(doc + doc.left(doc.size() / 2)));
    EXPECT_EQ(lista.Count(), 2);
    EXPECT_THROW(lista.LoadFromString(doc + proc.left(proc.indexOf(QLatin1String("</CTe>")) + 6)),
                 ortaga::Erro);
    EXPECT_EQ(lista.Count(), 3);
}

QString semDeclaracao(const QString& x) {
    return x.mid(x.indexOf(QLatin1String("?>")) + 2).trimmed();
}

// The model as text: the document its writer gives, and what the writer leaves out.
QString retrato(TCTe& cte) {
    TCTeXmlWriter w(cte);
    w.GerarXml();
    const TProcCTe& p = cte.procCTe;
    return w.Document().xml() + QLatin1Char('|') +
           QStringList{p.Id,
                       QString::number(int(p.tpAmb)),
                       p.verAplic,
                       p.chCTe,
                       p.dhRecbto.toString(Qt::ISODate),
                       p.nProt,
                       p.digVal,
                       QString::number(p.cStat),
                       p.xMotivo,
                       cte.signature.DigestValue,
                       QString::number(int(cte.Verificacao)),
                       cte.MotivoVerificacao}
               .join(QLatin1Char('|'));
}

// A loaded document keeps its text and reads its model again when asked: what it answers must be what
// the same document read on its own answers.
TEST(ConhecimentosCTe, LoadedDocumentAnswersAsOneReadOnItsOwn) {
    const QString rodo = ctetest::dado(QStringLiteral("cte-rodo.xml"));
    const QString acentos = QString(rodo).replace(QStringLiteral("MERCADORIA FRAGIL"),
                                                  QStringLiteral("AÇÚCAR FRÁGIL — 1º lote 𝄞"));
    const QString entidades = QString(rodo).replace(QStringLiteral("MERCADORIA FRAGIL"),
                                                    QStringLiteral("A &amp; B &lt;C&gt; &#233;&#x1D11E;"));
    const QString assinado = ctetest::processado(QStringLiteral("cte-rodo.xml"), QStringLiteral("CTe"));
    const struct {
        const char* nome;
        QString texto;
        const char* xObs;
    } casos[] = {
        {"simples", rodo, "MERCADORIA FRAGIL"},
        {"acentos", acentos, "AÇÚCAR FRÁGIL — 1º lote 𝄞"},
        {"entidades", entidades, "A & B <C> é𝄞"},
        {"marca e espaços antes da declaração", QChar(0xFEFF) + QStringLiteral(" \r\n") + rodo,
         "MERCADORIA FRAGIL"},
        {"processado sem assinatura", ctetest::dado(QStringLiteral("cteProc-campos.xml")),
         "MERCADORIA FRAGIL"},
        {"processado e assinado", assinado, "MERCADORIA FRAGIL"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ComponenteCTe lista;
        ASSERT_TRUE(lista.cte.Conhecimentos().LoadFromString(caso.texto));
        ASSERT_EQ(lista.cte.Conhecimentos().Count(), 1);
        Conhecimento& carregado = lista.cte.Conhecimentos()[0];
        ComponenteCTe so;
        Conhecimento& sozinho = so.cte.Conhecimentos().Add();
        ASSERT_TRUE(sozinho.LerXML(semDeclaracao(caso.texto)));

        // What a list reads before any model is asked for.
        EXPECT_EQ(carregado.NumID(), sozinho.NumID());
        EXPECT_EQ(carregado.cStat(), sozinho.cStat());
        EXPECT_EQ(carregado.Msg(), sozinho.Msg());
        EXPECT_EQ(carregado.XMLOriginal(), sozinho.XMLOriginal());
        QByteArray bytes;
        ASSERT_TRUE(carregado.GravarStream(bytes));
        EXPECT_EQ(bytes, sozinho.XMLOriginal().toUtf8());

        EXPECT_EQ(carregado.CTe().compl_.xObs, QString::fromUtf8(caso.xObs));
        EXPECT_EQ(carregado.CTe().Verificacao, sozinho.CTe().Verificacao)
            << carregado.CTe().MotivoVerificacao.toStdString();
        EXPECT_EQ(retrato(carregado.CTe()), retrato(sozinho.CTe()));
        EXPECT_EQ(carregado.Msg(), sozinho.Msg());
    }
}

// What changes after loading, before or after the model is asked for, acts on the model the load read.
TEST(ConhecimentosCTe, ChangesAfterLoadingActOnTheModelTheLoadRead) {
    ComponenteCTe c;
    TConhecimentos& lista = c.cte.Conhecimentos();
    const QString rodo = semDeclaracao(ctetest::dado(QStringLiteral("cte-rodo.xml")));
    // A document without its identification group keeps the environment the settings had at loading.
    const qsizetype ide = rodo.indexOf(QLatin1String("<ide>"));
    const QString semIde = QString(rodo).remove(ide, rodo.indexOf(QLatin1String("</ide>")) + 6 - ide);
    c.cte.Configuracoes().WebServices().Ambiente = TOrtaTipoAmbiente::taProducao;
    ASSERT_TRUE(lista.LoadFromString(semIde + rodo + rodo));
    ASSERT_EQ(lista.Count(), 3);
    c.cte.Configuracoes().WebServices().Ambiente = TOrtaTipoAmbiente::taHomologacao;
    EXPECT_EQ(lista[0].CTe().ide.tpAmb, TOrtaTipoAmbiente::taProducao);

    // A new text leaves the model of the text it replaced, also when that model was not read yet.
    const QString outro =
        QString(rodo).replace(QStringLiteral("<nCT>123</nCT>"), QStringLiteral("<nCT>777</nCT>"));
    lista[1].SetXMLOriginal(outro);
    EXPECT_EQ(lista[1].CTe().ide.nCT, 123);
    EXPECT_TRUE(lista[1].XMLOriginal().contains(QLatin1String("<nCT>777</nCT>")));

    // Reading another text over a loaded document keeps the groups that text lacks from the one before.
    const qsizetype compl_ = outro.indexOf(QLatin1String("<compl>"));
    ASSERT_TRUE(lista[2].LerXML(
        QString(outro).remove(compl_, outro.indexOf(QLatin1String("</compl>")) + 8 - compl_)));
    EXPECT_EQ(lista[2].CTe().ide.nCT, 777);
    EXPECT_EQ(lista[2].CTe().compl_.xObs, QStringLiteral("MERCADORIA FRAGIL"));

    // An edited model is what the list answers from then on.
    lista[2].CTe().infCTe.Id = QStringLiteral("CTe35250311222333000181570010000007771123456787");
    lista[2].CTe().procCTe.cStat = 100;
    EXPECT_EQ(lista[2].NumID(), QStringLiteral("35250311222333000181570010000007771123456787"));
    EXPECT_TRUE(lista[2].Confirmado());
    // Generated while loading, a document keeps the model it was generated from.
    lista.Clear();
    ASSERT_TRUE(lista.LoadFromString(rodo, true));
    EXPECT_TRUE(
        lista[0].XMLOriginal().startsWith(QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?><CTe")));
    EXPECT_EQ(lista[0].CTe().ide.nCT, 123);
}

// What a load gives: each item's text, or the failure's message after the items read before it.
QStringList cargaDe(const std::function<bool(TConhecimentos&)>& carregar) {
    ComponenteCTe c;
    QStringList r;
    try {
        carregar(c.cte.Conhecimentos());
    } catch (const ortaga::Erro& e) {
        r << QStringLiteral("erro: ") + e.mensagem();
    }
    for (int i = 0; i < c.cte.Conhecimentos().Count(); ++i)
        r << c.cte.Conhecimentos()[i].XMLOriginal();
    return r;
}

// UTF-8 bytes are cut without a text of the whole file: they must load as the same text does.
TEST(ConhecimentosCTe, BytesLoadAsTheirText) {
    const QString rodo = ctetest::dado(QStringLiteral("cte-rodo.xml"));
    const QString doc = semDeclaracao(rodo);
    const QString acentos =
        QString(doc).replace(QStringLiteral("MERCADORIA FRAGIL"), QStringLiteral("AÇÚCAR 𝄞"));
    const QString doctype = QStringLiteral("<!DOCTYPE CTe [<!ENTITY x \"y\">]>");
    const QString casos[] = {
        rodo + doc + QStringLiteral("\r\n") + acentos,
        QStringLiteral("\r\n  ") + rodo + ctetest::dado(QStringLiteral("cteProc-campos.xml")),
        QStringLiteral("<!-- antes --><?xml version=\"1.0\"?>") + doc,
        rodo + doc.left(doc.size() / 2),
        doc + QString(doc).replace(QStringLiteral("<ide>"), QString()) + doc,
        // The document type check walks comments and declarations, whatever they hold.
        QStringLiteral("<?xml version=\"1.0\"?><!-- </CTe> <a> ção --><?pi </CTe>?>") + doctype + doc,
        QStringLiteral("<!-- sem fim ") + doctype + doc,
        QChar(0xA0) + doctype + doc,
        QChar(0xFEFF) + doctype + doc,
        QStringLiteral("<?xml version=\"1.0\"?>\n<!doctype CTe>") + doc,
    };
    int i = 0;
    for (const QString& texto : casos) {
        SCOPED_TRACE(i++);
        const QStringList esperado = cargaDe([&](TConhecimentos& l) { return l.LoadFromString(texto); });
        EXPECT_EQ(cargaDe([&](TConhecimentos& l) { return l.LoadFromStream(texto.toUtf8()); }), esperado);
        EXPECT_EQ(
            cargaDe([&](TConhecimentos& l) { return l.LoadFromStream("\xEF\xBB\xBF" + texto.toUtf8()); }),
            esperado);
    }
}

TEST(ConhecimentosCTe, FilesWithMarkAndEncodingsLoad) {
    QTemporaryDir dir;
    ComponenteCTe c;
    TConhecimentos& lista = c.cte.Conhecimentos();
    QString texto = ctetest::dado(QStringLiteral("cte-rodo.xml"));
    texto.replace(QStringLiteral("MERCADORIA FRAGIL"), QStringLiteral("AÇÚCAR FRÁGIL"));
    const QString utf8 = dir.filePath(QStringLiteral("utf8.xml"));
    {
        QFile f(utf8);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\xEF\xBB\xBF" + texto.toUtf8());
    }
    const QString latin1 = dir.filePath(QStringLiteral("latin1.xml"));
    {
        QFile f(latin1);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QString(texto).replace(QStringLiteral("UTF-8"), QStringLiteral("ISO-8859-1")).toLatin1());
    }
    ASSERT_TRUE(lista.LoadFromFile(utf8));
    ASSERT_TRUE(lista.LoadFromFile(latin1));
    ASSERT_EQ(lista.Count(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(lista[i].CTe().compl_.xObs, QStringLiteral("AÇÚCAR FRÁGIL")) << i;
    EXPECT_EQ(lista[0].NomeArq(), utf8);
    EXPECT_EQ(lista[1].NomeArq(), latin1);
    EXPECT_THROW(lista.LoadFromFile(dir.filePath(QStringLiteral("nao-existe.xml"))), EOrtaCTeException);

    // A file holding a processed and a bare document gives two items named after it.
    const QString dois = dir.filePath(QStringLiteral("dois.xml"));
    const QString proc = ctetest::dado(QStringLiteral("cteProc-campos.xml"));
    ctetest::gravar(dois, proc + texto.mid(texto.indexOf(QLatin1String("?>")) + 2));
    lista.Clear();
    ASSERT_TRUE(lista.LoadFromFile(dois));
    ASSERT_EQ(lista.Count(), 2);
    EXPECT_EQ(lista[0].NomeArq(), dois);
    EXPECT_EQ(lista[1].NomeArq(), dois);
    EXPECT_TRUE(lista[0].Confirmado());
    EXPECT_FALSE(lista[1].Confirmado());
}

TEST(ConhecimentosCTe, FileNames) {
    QTemporaryDir dir;
    ComponenteCTe c(dir.path());
    c.cte.Configuracoes().Arquivos().SepararPorCNPJ = false;
    c.cte.Configuracoes().Arquivos().SetSepararPorMes(false);
    Conhecimento& item = c.rodo();
    EXPECT_THROW(item.CalcularNomeArquivo(), EOrtaCTeException);
    item.GerarXML();
    const QString nome = item.NumID() + QStringLiteral("-cte.xml");
    EXPECT_EQ(
        item.CalcularNomeArquivoCompleto(QStringLiteral("/outra/pasta/x.xml"), QStringLiteral("/ignorada")),
        QStringLiteral("/outra/pasta/x.xml"));
    EXPECT_EQ(item.CalcularNomeArquivoCompleto(QString(), QStringLiteral("/pasta")),
              QStringLiteral("/pasta/") + nome);
    EXPECT_EQ(item.CalcularNomeArquivoCompleto(), item.CalcularPathArquivo() + nome);
    EXPECT_TRUE(item.CalcularPathArquivo().startsWith(dir.path()));

    // Saving sets the file name; a new number moves it to the new key in the same folder.
    ASSERT_TRUE(item.GravarXML(QString(), dir.path()));
    EXPECT_EQ(item.NomeArq(), dir.path() + QLatin1Char('/') + nome);
    item.CTe().ide.nCT = 999;
    item.GerarXML();
    EXPECT_EQ(item.NomeArq(), dir.path() + QLatin1Char('/') + item.NumID() + QStringLiteral("-cte.xml"));
    EXPECT_NE(item.NumID() + QStringLiteral("-cte.xml"), nome);
    EXPECT_TRUE(QFile::exists(dir.path() + QLatin1Char('/') + nome)); // the old file stays

    QByteArray stream;
    ASSERT_TRUE(item.GravarStream(stream));
    EXPECT_TRUE(stream.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><CTe"));
}

// A mail link that records what it was given and can fail at sending.
struct CorreioFalso : TOrtaMail {
    QStringList anexos;
    QStringList nomes;
    bool falhar = false;
    void Clear() override {}
    void AddAddress(const QString&) override {}
    void AddCC(const QString&) override {}
    void AddBCC(const QString&) override {}
    void AddReplyTo(const QString&) override {}
    void SetSubject(const QString&) override {}
    void SetBody(const QString&, const QString&) override {}
    void ClearAttachments() override {}
    void AddAttachment(const QByteArray&, const QString& nome) override { nomes << nome; }
    void AddAttachmentFile(const QString& caminho) override { anexos << caminho; }
    void Send() override {
        if (falhar)
            throw EOrtaDFeException(QStringLiteral("servidor de e-mail fora do ar"));
    }
};

// A DACTE printer that writes a stand-in PDF under the name the list expects.
struct DacteFalso : TOrtaCTeDACTeBase {
    QString pasta;
    int impressos = 0;
    TOrtaTipoImpressao TipoDACTE() const override { return TOrtaTipoImpressao::tiPaisagem; }
    QString PathPDF() const override { return pasta; }
    void ImprimirDACTe(const TCTe*) override { ++impressos; }
    void ImprimirDACTePDF(const TCTe* cte) override {
        QFile f(pasta + QLatin1Char('/') + OrtaUtil::OnlyNumber(cte->infCTe.Id) + QStringLiteral("-cte.pdf"));
        if (f.open(QIODevice::WriteOnly))
            f.write("%PDF-1.4");
    }
    void ImprimirDACTePDF(QByteArray& pdf, const TCTe*) override { pdf = "%PDF-1.4"; }
};

TEST(ConhecimentosCTe, MailDeletesThePdfEvenWhenSendingFails) {
    QTemporaryDir dir;
    ComponenteCTe c;
    CorreioFalso correio;
    DacteFalso dacte;
    dacte.pasta = dir.path();
    c.cte.MAIL = &correio;
    c.cte.DACTE = &dacte;
    // A new item takes its print format from the linked DACTE.
    EXPECT_EQ(c.cte.Conhecimentos().Add().CTe().ide.tpImp, TOrtaTipoImpressao::tiPaisagem);
    Conhecimento& item = c.rodo();
    item.GerarXML();
    const QString pdf = dir.path() + QLatin1Char('/') + item.NumID() + QStringLiteral("-cte.pdf");

    correio.falhar = true;
    EXPECT_THROW(
        item.EnviarEmail(QStringLiteral("a@b.c"), QStringLiteral("CT-e"), {}, true, {}, {}, {}, false),
        EOrtaDFeException);
    EXPECT_EQ(correio.anexos, QStringList{pdf});
    EXPECT_EQ(correio.nomes, QStringList{item.NumID() + QStringLiteral("-cte.xml")});
    EXPECT_FALSE(QFile::exists(pdf));

    correio.falhar = false;
    correio.anexos.clear();
    item.EnviarEmail(QStringLiteral("a@b.c"), QStringLiteral("CT-e"), {}, false);
    EXPECT_TRUE(correio.anexos.isEmpty()); // only the XML without the PDF flag
    QByteArray bytes;
    c.cte.Conhecimentos().ImprimirPDF(bytes);
    EXPECT_EQ(bytes, QByteArray("%PDF-1.4"));
    c.cte.Conhecimentos().Imprimir();
    EXPECT_EQ(dacte.impressos, 1);
}

// A DACTE printer that files each PDF under a per-issuer subfolder, as the path separator options do.
struct DacteEmSubpasta : DacteFalso {
    QString ultimo;
    QString UltimoArquivoPDF() const override { return ultimo; }
    void ImprimirDACTePDF(const TCTe* cte) override {
        const QString sub = pasta + QStringLiteral("/CTe/") + cte->emit_.CNPJ;
        QDir().mkpath(sub);
        ultimo = sub + QLatin1Char('/') + OrtaUtil::OnlyNumber(cte->infCTe.Id) + QStringLiteral("-cte.pdf");
        QFile f(ultimo);
        if (f.open(QIODevice::WriteOnly))
            f.write("%PDF-1.4");
    }
};

TEST(ConhecimentosCTe, MailAttachesThePdfFromTheSubfolderItWasWrittenTo) {
    QTemporaryDir dir;
    ComponenteCTe c;
    CorreioFalso correio;
    DacteEmSubpasta dacte;
    dacte.pasta = dir.path();
    c.cte.MAIL = &correio;
    c.cte.DACTE = &dacte;
    Conhecimento& item = c.rodo();
    item.GerarXML();
    ASSERT_FALSE(item.CTe().emit_.CNPJ.isEmpty());
    const QString pdf = dir.path() + QStringLiteral("/CTe/") + item.CTe().emit_.CNPJ + QLatin1Char('/') +
                        item.NumID() + QStringLiteral("-cte.pdf");

    item.EnviarEmail(QStringLiteral("a@b.c"), QStringLiteral("CT-e"), {}, true, {}, {}, {}, true);
    EXPECT_EQ(correio.anexos, QStringList{pdf});
    EXPECT_TRUE(QFile::exists(pdf)); // kept on request

    correio.anexos.clear();
    item.EnviarEmail(QStringLiteral("a@b.c"), QStringLiteral("CT-e"), {}, true, {}, {}, {}, false);
    EXPECT_EQ(correio.anexos, QStringList{pdf});
    EXPECT_FALSE(QFile::exists(pdf)); // the sent copy is removed, not a missing name at the root
}

TEST(ConhecimentosCTe, PrintingAndMailNeedTheirComponents) {
    ComponenteCTe c;
    Conhecimento& item = c.rodo();
    const auto mensagem = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const EOrtaCTeException& e) {
            return e.mensagem();
        }
        return QString();
    };
    EXPECT_EQ(mensagem([&] { item.Imprimir(); }), QStringLiteral("Componente DACTE não associado."));
    EXPECT_EQ(mensagem([&] { c.cte.Conhecimentos().ImprimirPDF(); }),
              QStringLiteral("Componente DACTE não associado."));
    EXPECT_EQ(mensagem([&] { item.EnviarEmail(QStringLiteral("a@b.c"), QStringLiteral("CT-e")); }),
              QStringLiteral("Componente OrtaMail não associado"));
    QString erros;
    c.cte.Conhecimentos().Clear();
    EXPECT_FALSE(c.cte.Conhecimentos().VerificarAssinatura(erros));
    EXPECT_EQ(erros, QStringLiteral("Nenhum CTe carregado"));
}

} // namespace
