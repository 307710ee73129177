#include "EmissaoNFe.h"

#include "BancoTeste.h"
#include "NFeDocsTesteComum.h"
#include "NotasFiscais.h"
#include "OrtaNFe.h"
#include "OrtaNFeNotasFiscais.h"
#include "ServidorHttps.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace ortaga;
using namespace ortaga::nfe;

namespace {

// A company of SP that issues NF-e in homologation against the local SEFAZ, a customer of SP with a CPF and
// two products: one with a GTIN, one with an internal barcode.
class EmissaoNFeTest : public test::BancoDadosTest {
protected:
    static void SetUpTestSuite() {
        if (!s_servidor)
            s_servidor = new test::ServidorHttps(QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/data/respostas"),
                                                 pedidos().path());
    }
    static QTemporaryDir& pedidos() {
        static QTemporaryDir d;
        return d;
    }
    static inline test::ServidorHttps* s_servidor = nullptr;

    void SetUp() override {
        BancoDadosTest::SetUp();
        if (HasFatalFailure())
            return;
        exec(
            "INSERT INTO EMPRESA (CODIGO, TIPO, RAZAO, FANTASIA, CNPJ, IE, ENDERECO, NUMERO, BAIRRO, CIDADE, "
            "UF, CEP, FONE, FUNDACAO, CRT, NFE_SERIE, N_INICIAL_NFE, USAR_NUMERO_INICIAL, PUXA_CFOP_PRODUTO, "
            "ID_UF, ID_CIDADE, INFORMAR_GTIN, EXIBE_ESTOQUE_FISCAL, BAIXAR_ESTOQUE_NFE, ID_PLANO_VENDA, "
            "ID_CAIXA_GERAL, COD_FPG_DINHEIRO) VALUES (1, 'JURÍDICA', 'LOJA LTDA', 'LOJA', "
            "'11.222.333/0001-81', '110042490114', 'RUA A', '10', 'CENTRO', 'SAO PAULO', 'SP', '01001000', "
            "'1133334444', CURRENT_DATE, 3, 1, 1500, 'N', 'N', 35, 3550308, 'S', 'S', 'S', 5, 1, 2)");
        exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, UF, AMBIENTE, FORMAEMISSAO, PATHPDF_NFE) VALUES (1, "
             "'SP', "
             "1, 0, :P)",
             {{":P", pastaPrograma() + QStringLiteral("/pdf")}});
        exec("UPDATE OR INSERT INTO CFOP (CODIGO, DESCRICAO, ATIVO) VALUES (5102, 'VENDA DE MERCADORIA "
             "ADQUIRIDA OU "
             "RECEBIDA DE TERCEIROS', 'S')");
        exec(
            "INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO, "
            "CODMUN, MUNICIPIO, UF, CEP, FONE1, FONE2, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO, "
            "ISENTO, REGIME_TRIBUTARIO, EMAIL1) VALUES (10, 1, 'FÍSICA', '123.456.789-09', '123', 'MARIA DA "
            "SILVA', 'MARIA', 'RUA B', '20', 'CENTRO', 3509502, 'CAMPINAS', 'SP', '13010000', '', '(19) "
            "3232-4545', 'S', 'N', 'N', 'N', 'N', 'N', 'S', CURRENT_DATE, '2', 'NORMAL', "
            "'maria@exemplo.com')");
        exec("INSERT INTO GRUPO (EMPRESA, CODIGO, DESCRICAO, ATIVO) VALUES (1, 1, 'GERAL', 'S')");
        produto(100, "REFRIGERANTE", "7891234567895", "10.00");
        produto(101, "PAO CASEIRO", "2000000000015", "3.33");
        sessao.empresa = 1;
        sessao.usuario = 1;
        servicos(QStringLiteral("aut-100.xml"));
    }

    void produto(int codigo, const char* descricao, const char* barras, const char* preco) {
        exec(QStringLiteral(
                 "INSERT INTO PRODUTO (EMPRESA, CODIGO, DESCRICAO, CODBARRA, GRUPO, DT_CADASTRO, ULT_COMPRA, "
                 "ULT_COMPRA_ANTERIOR, PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, "
                 "QTD_ATUAL, QTD_FISCAL, QTD_MIN, ALIQ_ICM, ALIQ_PIS, ALIQ_COF, CSTICMS, CSTS, CFOP, NCM, "
                 "UNIDADE, ATIVO) VALUES (1, :C, :D, :B, 1, CURRENT_DATE, 0, 0, 1, 0, :P, 0, 0, 10, 10, 0, "
                 "18, "
                 "1.65, 7.6, '000', '01', 5102, '22021000', 'UN', 'S')"),
             {{":C", codigo},
              {":D", QString::fromLatin1(descricao)},
              {":B", QString::fromLatin1(barras)},
              {":P", QString::fromLatin1(preco)}});
    }

    QString ini() const { return m_pasta.filePath(QStringLiteral("servicos.ini")); }
    void servicos(const QString& autorizacao,
                  const QString& consulta = QStringLiteral("sit-nao-consta.xml")) {
        QFile f(ini());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(
            QStringLiteral("[NFe_SP_H]\nNfeAutorizacao_4.00=%1\nNfeRetAutorizacao_4.00=%1\n"
                           "NfeConsultaProtocolo_4.00=%2\n")
                .arg(s_servidor->url("/respostas/") + autorizacao, s_servidor->url("/respostas/") + consulta)
                .toUtf8());
    }
    QString pastaXml() const { return m_pasta.filePath(QStringLiteral("xml")); }

    void configurar(fiscal::nfe::TOrtaNFe& nfe) {
        using namespace ortaga::fiscal;
        using namespace ortaga::fiscal::nfe;
        TConfiguracoesNFe& cf = nfe.Configuracoes();
        cf.Geral().SetSSLLib(TSSLLib::libOpenSSL);
        cf.Geral().SetModeloDF(TpcnModeloDF::moNFe);
        cf.Geral().SetVersaoDF(TpcnVersaoDF::ve400);
        cf.Certificados().SetArquivoPFX(test::pastaCertificados() + certificado);
        cf.Certificados().SetSenha(test::kSenhaCertificados);
        cf.Certificados().SetArquivoCA(test::pastaCertificados() + QStringLiteral("ca.pem"));
        cf.Arquivos().SetPathSchemas(test::nfeSchemasDir());
        cf.Arquivos().Salvar = false;
        cf.Arquivos().PathNFe = pastaXml();
        cf.WebServices().SetUF(QStringLiteral("SP"));
        cf.WebServices().Ambiente = TOrtaTipoAmbiente::taHomologacao;
        cf.WebServices().SetTimeOut(5000);
        cf.WebServices().TimeZoneConf.ModoDeteccao = TTimeZoneModoDeteccao::tzManual;
        cf.WebServices().TimeZoneConf.TimeZoneStr = QStringLiteral("-03:00");
        cf.Arquivos().SetIniServicos(ini());
        cf.WebServices().Params.clear();
        nfe.LerParamsIni(false);
    }

    InstalacaoNFe instalacao() const {
        return {QStringLiteral("11222333000181"), QStringLiteral("Suporte Ortaga"),
                QStringLiteral("suporte@ortaga.com.br"), QStringLiteral("11999998888"),
                QStringLiteral("1.0.4")};
    }

    // A saved NF-e for customer 10 with the given items ("3*789...").
    int nota(std::initializer_list<const char*> itens) {
        NotasFiscais s(conexao(), sessao);
        NotaFiscal n = *s.ler(s.criar(QDateTime::currentDateTime()));
        n.cfop = 5102;
        s.escolherDestinatario(n, *s.destinatario(10));
        s.gravar(n);
        QString msg;
        for (const char* i : itens)
            EXPECT_TRUE(s.inserirPorCodigoBarras(n, QString::fromLatin1(i), &msg)) << msg.toStdString();
        EXPECT_EQ(s.salvar(n), "");
        return n.codigo;
    }

    // The dialog of the transmission: every question answered `sim`, every text kept.
    DialogoEnvio dialogo(bool sim = true) {
        DialogoEnvio d;
        d.perguntar = [this, sim](const QString& t) {
            vistos << QStringLiteral("?") + t;
            return sim;
        };
        d.informar = [this](const QString& t) { vistos << QStringLiteral("i:") + t; };
        d.avisar = [this](const QString& t) { vistos << QStringLiteral("a:") + t; };
        d.erro = [this](const QString& t) { vistos << QStringLiteral("e:") + t; };
        d.visualizar = [this](fiscal::nfe::TOrtaNFe&) { vistos << QStringLiteral("danfe"); };
        return d;
    }

    DesfechoNFe transmitir(int codigo, bool sim = true) {
        pos_fiscal::TdmNFe dm(conexao(), 1);
        TransmissaoNFe t(conexao(), sessao, dm, instalacao());
        t.configurarComponente = [this](fiscal::nfe::TOrtaNFe& nfe) { configurar(nfe); };
        return t.Transmitir(codigo, dialogo(sim));
    }

    QString coluna(int codigo, const char* c) {
        return escalar(QStringLiteral("SELECT %1 FROM NFE_MASTER WHERE CODIGO = :C").arg(QLatin1String(c)),
                       {{":C", codigo}})
            .toString()
            .trimmed();
    }
    Currency estoque(const char* coluna, int produto) {
        return paraMoeda(
            escalar(QStringLiteral("SELECT %1 FROM PRODUTO WHERE CODIGO = :P").arg(QLatin1String(coluna)),
                    {{":P", produto}}));
    }

    Sessao sessao;
    QString certificado = QStringLiteral("titular.pfx");
    QStringList vistos;
    QTemporaryDir m_pasta;
};

// The document as the authority gets it, read back from the XML the row keeps.
struct Lido {
    fiscal::nfe::TOrtaNFe componente;
    fiscal::nfe::TNFe* nfe = nullptr;
    explicit Lido(const QString& xml) {
        componente.NotasFiscais().LoadFromString(xml);
        nfe = &componente.NotasFiscais()[0].NFe();
    }
};

TEST_F(EmissaoNFeTest, DocumentoDaNotaComChaveDigitoEGruposDoCadastro) {
    exec("UPDATE VENDAS_PARAMETROS SET UF = 'BA'");
    const int codigo = nota({"2*7891234567895", "3*2000000000015"});
    fiscal::nfe::TOrtaNFe componente;
    configurar(componente);
    DocumentoNFe documento(conexao(), sessao, instalacao());
    fiscal::nfe::NotaFiscal& n = documento.GerarNFe(componente, codigo);
    const fiscal::nfe::TNFe& d = n.NFe();

    const QString chave = coluna(codigo, "CHAVE");
    ASSERT_EQ(chave.size(), 44);
    EXPECT_EQ(chave, n.NumID());
    // The check digit of the key (modulo 11 over the 43 digits before it).
    int soma = 0, peso = 2;
    for (int k = 42; k >= 0; --k) {
        soma += chave[k].digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    EXPECT_EQ(chave[43].digitValue(), resto < 2 ? 0 : 11 - resto);
    EXPECT_TRUE(coluna(codigo, "XML").contains(chave));

    EXPECT_EQ(d.Dest.xNome, "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
    EXPECT_EQ(d.Dest.EnderDest.fone, "1932324545") << "the first phone that is not empty, digits only";
    EXPECT_EQ(d.Dest.indIEDest, fiscal::TindIEDest::inNaoContribuinte);
    EXPECT_TRUE(d.Dest.IE.isEmpty()) << "a non-contributor sends no IE even when the register has one";
    EXPECT_EQ(d.Emit.CNPJCPF, "11222333000181");
    EXPECT_EQ(d.Emit.EnderEmit.CEP, 1001000);
    EXPECT_EQ(d.Ide.natOp, "VENDA DE MERCADORIA ADQUIRIDA") << "30 characters, no blank at the end";
    ASSERT_EQ(d.Det.Count(), 2);
    EXPECT_EQ(d.Det[0].Prod.cEAN, "7891234567895");
    EXPECT_TRUE(d.Det[0].Prod.cBarra.isEmpty());
    EXPECT_EQ(d.Det[1].Prod.cEAN, "SEM GTIN");
    EXPECT_EQ(d.Det[1].Prod.cBarra, "2000000000015");
    ASSERT_EQ(d.autXML.Count(), 1);
    EXPECT_EQ(d.autXML[0].CNPJCPF, "13937073000156") << "Bahia without an accountant";
    EXPECT_TRUE(d.InfAdic.infCpl.contains(QStringLiteral(" Fonte IBPT - Valor Aprox.Tributos R$")));
    EXPECT_EQ(d.infRespTec.CNPJ, "11222333000181");

    // Signed, the document passes the published schemas.
    n.Assinar();
    EXPECT_NO_THROW(n.Validar()) << n.ErroValidacaoCompleto().toStdString();

    // A second run keeps the stored key and XML.
    const QString xml = coluna(codigo, "XML");
    exec("UPDATE NFE_MASTER SET DATA_EMISSAO = DATA_EMISSAO - 1 WHERE CODIGO = :C", {{":C", codigo}});
    documento.GerarNFe(componente, codigo);
    EXPECT_EQ(coluna(codigo, "CHAVE"), chave);
    EXPECT_EQ(coluna(codigo, "XML"), xml);
}

// The item and total groups of the XML, as the authority reads them.
QString gruposDoItemETotal(const QString& xml) {
    QString r;
    for (const char* tag : {"det", "total"}) {
        const QString abre = QStringLiteral("<%1").arg(QLatin1String(tag));
        const QString fecha = QStringLiteral("</%1>").arg(QLatin1String(tag));
        for (qsizetype de = xml.indexOf(abre); de >= 0; de = xml.indexOf(abre, de + 1)) {
            const qsizetype ate = xml.indexOf(fecha, de);
            if (ate < 0)
                break;
            r += xml.mid(de, ate + fecha.size() - de) + QLatin1Char('\n');
        }
    }
    return r.replace(QStringLiteral("><"), QStringLiteral(">\n<"));
}

// The text against tests/golden/<nome>; ORTAGA_GRAVAR_GOLDEN=1 writes it there instead.
void conferirDourado(const QString& texto, const QString& nome) {
    QFile f(QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/golden/") + nome);
    if (qEnvironmentVariableIsSet("ORTAGA_GRAVAR_GOLDEN") && f.open(QIODevice::WriteOnly)) {
        f.write(texto.toUtf8());
        f.close();
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
    EXPECT_EQ(texto.toStdString(), QString::fromUtf8(f.readAll()).toStdString()) << nome.toStdString();
}

// A product taxed by rate with ST: the IPI goes in its rate form (vBC, pIPI) and enters the ST base:
// (10 + 1) × 1.4 = 15.40, ST 18 % = 2.77 less own 1.80 = 0.97; vNF 10 + 1 + 0.97.
TEST_F(EmissaoNFeTest, IpiPorAliquotaEStComIpiNaBase) {
    produto(102, "TINTA ACRILICA", "7890000000109", "10.00");
    exec("UPDATE PRODUTO SET CSTICMS = '010', MVA = 40, ALIQ_IPI = 10, CSTIPI = '50', COD_ENQ_IPI = '999', "
         "NCM = '32091010' WHERE CODIGO = 102");
    // A shop that resells it: a contributor, no final consumer.
    exec("UPDATE PESSOA SET TIPO = 'JURÍDICA', CNPJ = '11.444.777/0001-61', IE = '110042490114', "
         "ISENTO = '0' WHERE CODIGO = 10");
    const int codigo = nota({"7890000000109"});
    fiscal::nfe::TOrtaNFe componente;
    configurar(componente);
    DocumentoNFe documento(conexao(), sessao, instalacao());
    const QDateTime agora(QDate::currentDate(), QTime(14, 35, 12));
    fiscal::nfe::NotaFiscal& n = documento.GerarNFe(componente, codigo, agora);
    EXPECT_EQ(n.NFe().Ide.dEmi, agora) << "the emission keeps its time of day";
    ASSERT_EQ(n.NFe().Transp.Vol.Count(), 1);
    EXPECT_TRUE(n.NFe().Transp.Vol[0].esp.isEmpty()) << "the placeholder nobody replaced";
    EXPECT_TRUE(n.NFe().Transp.Vol[0].marca.isEmpty());
    n.Assinar();
    EXPECT_NO_THROW(n.Validar()) << n.ErroValidacaoCompleto().toStdString();
    const QString xml = coluna(codigo, "XML");
    conferirDourado(gruposDoItemETotal(xml), QStringLiteral("nfe-ipi-aliquota-st.xml"));
}

// A purchase return of a normal-regime shop is written under that regime with the ICMS it carries, in
// both the company's regimes; a return with no ICMS keeps the company's regime too.
TEST_F(EmissaoNFeTest, DevolucaoDeCompraNoRegimeDaEmpresa) {
    using fiscal::TCSOSNIcms;
    using fiscal::TCSTIcms;
    using fiscal::nfe::TpcnCRT;
    exec("UPDATE PESSOA SET TIPO = 'JURÍDICA', CNPJ = '11.444.777/0001-61', IE = '110042490114', "
         "ISENTO = '0' WHERE CODIGO = 10");
    exec("UPDATE OR INSERT INTO CFOP (CODIGO, DESCRICAO, ATIVO) VALUES (5202, 'DEVOLUCAO DE COMPRA PARA "
         "COMERCIALIZACAO', 'S')");
    const struct {
        int crt;
        const char *cst, *csosn, *aliq;
        TpcnCRT crtEscrito;
        TCSTIcms cstEscrito;
        TCSOSNIcms csosnEscrito;
    } casos[] = {
        {3, "000", "", "18", TpcnCRT::crtRegimeNormal, TCSTIcms::cst00, TCSOSNIcms::csosnVazio},
        {3, "040", "", "0", TpcnCRT::crtRegimeNormal, TCSTIcms::cst40, TCSOSNIcms::csosnVazio},
        {1, "000", "900", "18", TpcnCRT::crtSimplesNacional, TCSTIcms::cstVazio, TCSOSNIcms::csosn900},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.crt);
        exec("UPDATE EMPRESA SET CRT = :C", {{":C", c.crt}});
        const int codigo = nota({"4*7891234567895"});
        exec("UPDATE NFE_MASTER SET FINALIDADE = '3', MOVIMENTO = 'S', CFOP = 5202 WHERE CODIGO = :C",
             {{":C", codigo}});
        exec("UPDATE NFE_DETALHE SET CFOP = '5202', CST = :CST, CSOSN = :CSOSN, ALIQ_ICMS = :A, "
             "BASE_ICMS = IIF(:A > 0, 40, 0), VALOR_ICMS = IIF(:A > 0, 7.2, 0) WHERE FKNFE = :C",
             {{":C", codigo},
              {":CST", QString::fromLatin1(c.cst)},
              {":CSOSN", QString::fromLatin1(c.csosn)},
              {":A", QString::fromLatin1(c.aliq)}});
        exec("UPDATE NFE_MASTER SET BASEICMS = IIF(:A > 0, 40, 0), TOTALICMS = IIF(:A > 0, 7.2, 0) WHERE "
             "CODIGO = :C",
             {{":C", codigo}, {":A", QString::fromLatin1(c.aliq)}});
        exec("INSERT INTO NFE_REFERENCIA (CODIGO, FK_NFE, REFERENCIA) VALUES (:R, :C, "
             "'35261211444777000161550010000000011000000010')",
             {{":R", codigo}, {":C", codigo}});
        fiscal::nfe::TOrtaNFe componente;
        configurar(componente);
        DocumentoNFe documento(conexao(), sessao, instalacao());
        fiscal::nfe::NotaFiscal& n = documento.GerarNFe(componente, codigo);
        const fiscal::nfe::TNFe& d = n.NFe();
        EXPECT_EQ(d.Emit.CRT, c.crtEscrito);
        ASSERT_EQ(d.Det.Count(), 1);
        EXPECT_EQ(d.Det[0].Imposto.ICMS.CST, c.cstEscrito);
        EXPECT_EQ(d.Det[0].Imposto.ICMS.CSOSN, c.csosnEscrito);
        EXPECT_EQ(d.Det[0].Imposto.ICMS.vICMS, m(*c.aliq == '0' ? "0" : "7.20"));
        n.Assinar();
        EXPECT_NO_THROW(n.Validar()) << n.ErroValidacaoCompleto().toStdString();
    }
}

TEST_F(EmissaoNFeTest, DiferencaDeArredondamentoNoUltimoItem) {
    const int codigo = nota({"7891234567895", "2000000000015"});
    // The items add up to 13.33; the stored subtotal says 13.34.
    exec("UPDATE NFE_MASTER SET SUBTOTAL = 13.34 WHERE CODIGO = :C", {{":C", codigo}});
    fiscal::nfe::TOrtaNFe componente;
    configurar(componente);
    DocumentoNFe documento(conexao(), sessao, instalacao());
    const fiscal::nfe::TNFe& d = documento.GerarNFe(componente, codigo).NFe();
    EXPECT_EQ(d.Det[0].Prod.vProd, m("10"));
    EXPECT_EQ(d.Det[1].Prod.vProd, m("3.34"));
    EXPECT_TRUE(coluna(codigo, "XML").contains(QStringLiteral("<vProd>3.34</vProd>")));
    EXPECT_EQ(paraMoeda(escalar("SELECT TOTAL FROM NFE_DETALHE WHERE ITEM = 2")), m("3.33"))
        << "the item row keeps its total";

    // Half a cent of difference rounds to the same cents: nothing moves.
    exec("UPDATE NFE_DETALHE SET TOTAL = 3.325 WHERE ITEM = 2");
    exec("UPDATE NFE_MASTER SET SUBTOTAL = 13.33, CHAVE = NULL WHERE CODIGO = :C", {{":C", codigo}});
    const fiscal::nfe::TNFe& d2 = documento.GerarNFe(componente, codigo).NFe();
    EXPECT_EQ(d2.Det[1].Prod.vProd, m("3.325"));
}

TEST_F(EmissaoNFeTest, CadastroQueNaoPreencheOGrupoDizQual) {
    struct Caso {
        const char* ajuste;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"UPDATE PESSOA SET ISENTO = NULL",
         "Erro no cadastro de destinatário!\r\nTipo de Contribuinte não informado"},
        {"UPDATE PESSOA SET ISENTO = '3'",
         "Erro no cadastro de destinatário!\r\nTipo de Contribuinte não informado"},
        {"UPDATE PESSOA SET CEP = 'ABC'", "Erro no cadastro de destinatário!\r\nCEP inválido: \"ABC\""},
        {"UPDATE EMPRESA SET CEP = 'SEM CEP'", "Erro no cadastro do emitente!"},
        {"UPDATE NFE_MASTER SET SERIE = 'X'",
         "Erro na configuração da NFe!\r\nEntre em contato com o suporte técnico"},
    };
    for (const Caso& c : casos) {
        const int codigo = nota({"7891234567895"});
        exec(QString::fromUtf8(c.ajuste));
        fiscal::nfe::TOrtaNFe componente;
        DocumentoNFe documento(conexao(), sessao, instalacao());
        try {
            documento.GerarNFe(componente, codigo);
            ADD_FAILURE() << c.ajuste << " was accepted";
        } catch (const Erro& e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.mensagem)) << c.ajuste;
        }
        EXPECT_TRUE(coluna(codigo, "CHAVE").isEmpty()) << "nothing stored: " << c.ajuste;
        exec("UPDATE PESSOA SET ISENTO = '2', CEP = '13010000'");
        exec("UPDATE EMPRESA SET CEP = '01001000'");
    }
}

TEST_F(EmissaoNFeTest, AutorizadaGuardaProtocoloMoveEstoqueECaixaUmaVez) {
    const int codigo = nota({"3*7891234567895"});
    EXPECT_EQ(transmitir(codigo), DesfechoNFe::Autorizada) << vistos.join('|').toStdString();
    EXPECT_EQ(coluna(codigo, "SITUACAO"), "2");
    EXPECT_EQ(coluna(codigo, "PROTOCOLO"), "135260000000101");
    EXPECT_EQ(coluna(codigo, "CSTAT"), "100");
    EXPECT_TRUE(coluna(codigo, "XML").contains(QStringLiteral("<nfeProc")));
    EXPECT_EQ(estoque("QTD_ATUAL", 100), m("7"));
    EXPECT_EQ(estoque("QTD_FISCAL", 100), m("7"));
    EXPECT_EQ(
        escalar("SELECT COUNT(*) FROM CAIXA WHERE FK_NFE = :C AND TIPO_MOVIMENTO = 'CC'", {{":C", codigo}})
            .toInt(),
        1);
    EXPECT_EQ(escalar("SELECT MIN(SITUACAO) FROM NFE_DETALHE WHERE FKNFE = :C", {{":C", codigo}}).toString(),
              "2");
    EXPECT_TRUE(vistos.contains(QStringLiteral("i:NF-e transmitida com sucesso!")));
    EXPECT_TRUE(vistos.contains(QStringLiteral(
        "a:EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL\r\nEntre em contato com o suporte "
        "técnico")));
    const QString chave = coluna(codigo, "CHAVE");
    EXPECT_TRUE(QFile::exists(pastaPrograma() + QStringLiteral("/pdf/") + chave + QStringLiteral("-nfe.pdf")))
        << vistos.join('|').toStdString();
    EXPECT_FALSE(coluna(codigo, "ARQUIVO").isEmpty());
    EXPECT_TRUE(QFile::exists(coluna(codigo, "PATH") + coluna(codigo, "ARQUIVO")));

    // Transmitting it again sends nothing and moves nothing.
    vistos.clear();
    EXPECT_EQ(transmitir(codigo), DesfechoNFe::Nada);
    EXPECT_EQ(estoque("QTD_ATUAL", 100), m("7"));
}

TEST_F(EmissaoNFeTest, NotaDeUmaVendaMoveSoOEstoqueFiscal) {
    const int codigo = nota({"2*7891234567895"});
    exec("UPDATE NFE_MASTER SET FKVENDA = 77 WHERE CODIGO = :C", {{":C", codigo}});
    ASSERT_EQ(transmitir(codigo), DesfechoNFe::Autorizada) << vistos.join('|').toStdString();
    EXPECT_EQ(estoque("QTD_ATUAL", 100), m("10")) << "the sale moved it when it was sold";
    EXPECT_EQ(estoque("QTD_FISCAL", 100), m("8"));
}

TEST_F(EmissaoNFeTest, RespostasQueEncerramOuMantemANota) {
    struct Caso {
        const char* autorizacao;
        const char* consulta;
        DesfechoNFe desfecho;
        const char* situacao;
        const char* cstat;
    };
    const Caso casos[] = {
        {"aut-110.xml", "sit-nao-consta.xml", DesfechoNFe::Denegada, "6", "110"},
        {"aut-301.xml", "sit-nao-consta.xml", DesfechoNFe::Denegada, "6", "301"},
        // An answer about another key is no outcome of this NF-e: it stays open, nothing of it stored.
        {"aut-100-outra.xml", "sit-nao-consta.xml", DesfechoNFe::Rejeitada, "1", "0"},
        {"aut-110-outra.xml", "sit-nao-consta.xml", DesfechoNFe::Rejeitada, "1", "0"},
        // A duplicate that the query finds authorised is this very NF-e: stored as authorised.
        {"aut-204.xml", "sit-aut.xml", DesfechoNFe::Autorizada, "2", "100"},
        {"aut-204.xml", "sit-nao-consta.xml", DesfechoNFe::Duplicidade, "4", "204"},
        // 233 is a rejection of the recipient's registration: the NF-e stays open to be corrected.
        {"aut-233.xml", "sit-nao-consta.xml", DesfechoNFe::Rejeitada, "1", "233"},
    };
    for (const Caso& c : casos) {
        const int codigo = nota({"7891234567895"});
        servicos(QString::fromLatin1(c.autorizacao), QString::fromLatin1(c.consulta));
        vistos.clear();
        EXPECT_EQ(transmitir(codigo), c.desfecho) << c.autorizacao << ": " << vistos.join('|').toStdString();
        EXPECT_EQ(coluna(codigo, "SITUACAO"), c.situacao) << c.autorizacao;
        EXPECT_EQ(coluna(codigo, "CSTAT"), c.cstat) << c.autorizacao;
    }
    EXPECT_EQ(
        escalar("SELECT COUNT(*) FROM NFE_MASTER WHERE SITUACAO = '6' AND PROTOCOLO = '135260000000202'")
            .toInt(),
        1)
        << "a denial keeps its protocol";
}

// An NF-e on credit is sent only with its instalments, which then reach the receivables.
TEST_F(EmissaoNFeTest, APrazoSoComParcelas) {
    const int codigo = nota({"3*7891234567895"});
    exec("UPDATE NFE_MASTER SET INDPAG = 1, TPPAG = '15' WHERE CODIGO = :C", {{":C", codigo}});
    const auto enviados = [] {
        return QDir(pedidos().path()).entryList({QStringLiteral("aut-100.xml*")}, QDir::Files).size();
    };
    const auto antes = enviados();
    EXPECT_EQ(transmitir(codigo), DesfechoNFe::Nada);
    EXPECT_TRUE(vistos.contains(QStringLiteral(
        "i:Forma de pagamento à prazo sem parcelas!\r\nGere as parcelas antes de transmitir a NF-e.")))
        << vistos.join('|').toStdString();
    EXPECT_EQ(coluna(codigo, "SITUACAO"), "1");
    EXPECT_EQ(enviados(), antes) << "nothing reached the authority";

    NotasFiscais s(conexao(), sessao);
    NotaFiscal n = *s.ler(codigo);
    ASSERT_EQ(s.gerarParcelas(n, 2, QDate::currentDate()), "");
    vistos.clear();
    EXPECT_EQ(transmitir(codigo), DesfechoNFe::Autorizada) << vistos.join('|').toStdString();
    EXPECT_EQ(paraMoeda(escalar("SELECT SUM(VALOR) FROM CRECEBER WHERE FK_NFE = :C", {{":C", codigo}})),
              m("30"));
}

TEST_F(EmissaoNFeTest, SemParametrosOuSemConfirmarNadaSeEnvia) {
    const int codigo = nota({"7891234567895"});
    const auto enviados = [] {
        return QDir(pedidos().path()).entryList({QStringLiteral("aut-100.xml*")}, QDir::Files).size();
    };
    const auto antes = enviados();
    EXPECT_EQ(transmitir(codigo, false), DesfechoNFe::Nada);
    EXPECT_TRUE(vistos.contains(QStringLiteral("?Deseja enviar a NF-e?")));
    EXPECT_EQ(coluna(codigo, "SITUACAO"), "1");
    EXPECT_EQ(enviados(), antes) << "nothing reached the authority";

    exec("DELETE FROM VENDAS_PARAMETROS");
    vistos.clear();
    EXPECT_EQ(transmitir(codigo), DesfechoNFe::Nada);
    EXPECT_TRUE(vistos.contains(QStringLiteral("i:Configure os parâmetros para emissão da NFe!")));
}

TEST_F(EmissaoNFeTest, ContingenciaAssinaEDepoisEnviaOMesmoXml) {
    exec("UPDATE VENDAS_PARAMETROS SET FORMAEMISSAO = 2");
    const int codigo = nota({"7891234567895"});
    exec(
        "UPDATE NFE_MASTER SET MOTIVO_CONTIGENCIA = 'SEFAZ FORA DO AR HA MAIS DE UMA HORA' WHERE CODIGO = :C",
        {{":C", codigo}});
    EXPECT_EQ(transmitir(codigo), DesfechoNFe::Contingencia);
    EXPECT_EQ(coluna(codigo, "SITUACAO"), "7");
    const QString chave = coluna(codigo, "CHAVE");
    const QString assinado = coluna(codigo, "XML");
    EXPECT_TRUE(assinado.contains(QStringLiteral("<Signature")));

    vistos.clear();
    EXPECT_EQ(transmitir(codigo), DesfechoNFe::Nada);
    EXPECT_TRUE(vistos.contains(QStringLiteral("i:NFe já foi transmitida em modo de contingência!")));

    // Back to normal emission: the signed document goes as it was, under its key.
    exec("UPDATE VENDAS_PARAMETROS SET FORMAEMISSAO = 0");
    exec("UPDATE PRODUTO SET DESCRICAO = 'OUTRO NOME'");
    EXPECT_EQ(transmitir(codigo), DesfechoNFe::Autorizada) << vistos.join('|').toStdString();
    EXPECT_EQ(coluna(codigo, "CHAVE"), chave);
    EXPECT_TRUE(coluna(codigo, "XML").contains(QStringLiteral("REFRIGERANTE")));
}

// In Santa Catarina the NF-e's payment joins the day's accumulator of its means, once, after authorisation;
// building the document (the preview) adds nothing.
TEST_F(EmissaoNFeTest, AcumuladorDePagamentosDeSantaCatarinaUmaVez) {
    exec("UPDATE EMPRESA SET UF = 'SC'");
    exec("UPDATE PESSOA SET UF = 'SC', CODMUN = 4205407, MUNICIPIO = 'FLORIANOPOLIS', CEP = '88010000'");
    exec("INSERT INTO FORMA_PAGAMENTO (CODIGO, DESCRICAO, TIPO) VALUES (4, 'DINHEIRO', 'D')");
    const int codigo = nota({"7891234567895"});
    fiscal::nfe::TOrtaNFe componente;
    DocumentoNFe(conexao(), sessao, instalacao()).GerarNFe(componente, codigo);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PAGAMENTO_ACUM").toInt(), 0);
    ASSERT_EQ(transmitir(codigo), DesfechoNFe::Autorizada) << vistos.join('|').toStdString();
    EXPECT_EQ(
        escalar("SELECT TRIM(MEIO_PAGAMENTO) || '|' || TIPO_DOC || '|' || VALOR_ACUM FROM PAGAMENTO_ACUM")
            .toString(),
        "DINHEIRO|2|10.00");
    EXPECT_FALSE(escalar("SELECT HASH FROM PAGAMENTO_ACUM").toString().trimmed().isEmpty());
    transmitir(codigo);
    EXPECT_EQ(paraMoeda(escalar("SELECT SUM(VALOR_ACUM) FROM PAGAMENTO_ACUM")), m("10"));
}

TEST_F(EmissaoNFeTest, CertificadoVencidoNaoEnvia) {
    const int codigo = nota({"7891234567895"});
    const auto enviados = [] {
        return QDir(pedidos().path()).entryList({QStringLiteral("aut-100.xml*")}, QDir::Files).size();
    };
    const auto antes = enviados();
    certificado = QStringLiteral("expirado.pfx");
    EXPECT_NE(transmitir(codigo), DesfechoNFe::Autorizada);
    EXPECT_EQ(coluna(codigo, "SITUACAO"), "1");
    EXPECT_EQ(enviados(), antes) << "nothing reached the authority";
    bool avisou = false;
    for (const QString& v : vistos)
        avisou = avisou || (v.startsWith(QStringLiteral("e:")) &&
                            v.contains(QStringLiteral("NF-e não foi autorizada")));
    EXPECT_TRUE(avisou) << vistos.join('|').toStdString();
}

TEST(EmissaoNFe, CstPelosDoisUltimosCaracteres) {
    using fiscal::TCSTIcms;
    EXPECT_EQ(cstIcmsDoItem("060", false), TCSTIcms::cst60);
    EXPECT_EQ(cstIcmsDoItem("060", true), TCSTIcms::cstRep60);
    EXPECT_EQ(cstIcmsDoItem("100", false), TCSTIcms::cst00) << "origin 1, not ST";
    EXPECT_EQ(cstIcmsDoItem("200", false), TCSTIcms::cst00);
    EXPECT_EQ(cstIcmsDoItem("510", false), TCSTIcms::cst10) << "origin 5, ST; no deferral";
    EXPECT_EQ(cstIcmsDoItem("", false), TCSTIcms::cstVazio);
    EXPECT_EQ(cstIcmsDoItem("099", false), TCSTIcms::cstVazio);
    EXPECT_EQ(somenteDigitos("(19) 3232-4545"), "1932324545");
    EXPECT_EQ(somenteDigitos("12.345/67-8a"), "12345678a");
}

} // namespace
