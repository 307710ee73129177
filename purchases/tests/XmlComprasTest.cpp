#include "XmlCompras.h"
#include "BancoTeste.h"
#include "Compras.h"
#include "NotaTeste.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace ortaga;
using namespace ortaga::compras;
using ortaga::test::ItemAmostra;
using ortaga::test::NotaAmostra;

namespace {

const QDate kHojeXml(2026, 3, 2);

// Company 1 in SC (CNPJ 11.444.777/0001-61, kept punctuated) and its user 7; product 1 sold by unit ("UN"),
// with a conversion from boxes of 12.
class XmlComprasTest : public test::BancoDadosTest {
protected:
    void SetUp() override {
        BancoDadosTest::SetUp();
        if (HasFatalFailure())
            return;
        exec("INSERT INTO EMPRESA (CODIGO, TIPO, RAZAO, FANTASIA, CNPJ, IE, ENDERECO, BAIRRO, CIDADE, UF, "
             "CEP, "
             "FONE, FUNDACAO, LUCRO_PADRAO, RATEAR_FRETE) VALUES (1, 'MATRIZ', 'LOJA LTDA', 'LOJA', "
             "'11.444.777/0001-61', 'ISENTO', 'RUA A', 'CENTRO', 'FLORIANOPOLIS', 'SC', '88000000', "
             "'4833330000', "
             "'2020-01-01', 0, 'N')");
        exec(
            "INSERT INTO PRODUTO (CODIGO, EMPRESA, DESCRICAO, GRUPO, DT_CADASTRO, ULT_COMPRA, "
            "ULT_COMPRA_ANTERIOR, "
            "PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, QTD_ATUAL, QTD_MIN, ALIQ_ICM, "
            "ALIQ_PIS, ALIQ_COF, UNIDADE) VALUES (1, 1, 'CAFE 500G', 3, '2026-01-01', 0, 0, 4, 50, 8, 0, 0, "
            "0, 0, 0, "
            "0, 0, 'UN')");
        exec("INSERT INTO CONVERSAO_UNIDADE (CODIGO, COD_UN_ORIG, COD_UN_DEST, TIPO, FATOR) VALUES (1, 'CX', "
             "'UN', "
             "'M', 12)");
        sessao.empresa = 1;
        sessao.usuario = 7;
        sessao.login = QStringLiteral("ANA");
        test::instalarAutoridadeTeste(pastaPrograma());
        xml = std::make_unique<XmlCompras>(conexao(), sessao);
    }
    QString texto(const QString& sql, const Parametros& p = {}) { return escalar(sql, p).toString(); }
    int contar(const QString& sql) { return escalar(sql).toInt(); }
    int staged() {
        return contar(
            "SELECT (SELECT COUNT(*) FROM XML_MASTER) + (SELECT COUNT(*) FROM XML_DETAIL) + (SELECT "
            "COUNT(*) FROM XML_DUPLICATA) FROM RDB$DATABASE");
    }

    Sessao sessao;
    std::unique_ptr<XmlCompras> xml;
};

TEST_F(XmlComprasTest, EachCheckRefusesTheDocumentAndStagesNothing) {
    const struct {
        const char* nome;
        std::function<void(NotaAmostra&)> mudar;
        std::function<QString(QString)> mexer;
        const char* mensagem;
    } casos[] = {
        {"modelo", [](NotaAmostra& n) { n.mod = "65"; }, {}, "Modelo da NFe inválido!"},
        {"versao", [](NotaAmostra& n) { n.versao = "3.10"; }, {}, "Versão do XML da NFe inválida!"},
        {"status", [](NotaAmostra& n) { n.cStat = "110"; }, {}, "NFe não está autorizada!"},
        {"sem protocolo", [](NotaAmostra& n) { n.protocolo = false; }, {}, "NFe não está autorizada!"},
        {"homologacao", [](NotaAmostra& n) { n.tpAmb = "2"; }, {}, "Ambiente configurado diferente da NFe"},
        {"destinatario",
         [](NotaAmostra& n) { n.dest = "99888777000100"; },
         {},
         "CNPJ do destinatário da NFe é diferente do CNPJ da Empresa!"},
        {"valor alterado depois da assinatura",
         {},
         [](QString s) { return s.replace("<vNF>126.00</vNF>", "<vNF>12.00</vNF>"); },
         "Assinatura digital da NFe inválida!"},
        {"protocolo de outra nota",
         {},
         [](QString s) {
             return s.replace(QRegularExpression("<DigestValue>[^<]*</DigestValue>"),
                              "<DigestValue>AAAA</DigestValue>");
         },
         "O protocolo de autorização não corresponde a esta NFe!"},
    };
    for (const auto& c : casos) {
        NotaAmostra n;
        if (c.mudar)
            c.mudar(n);
        EXPECT_EQ(xml->ler(n.xml(c.mexer), QString(), kHojeXml), QString::fromUtf8(c.mensagem)) << c.nome;
        EXPECT_EQ(staged(), 0) << c.nome;
    }
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PESSOA"), 0);
    // Another branch of the company (same CNPJ root) is the company too.
    NotaAmostra filial;
    filial.dest = "11444777000242";
    EXPECT_EQ(xml->ler(filial.xml(), QString(), kHojeXml), "");
}

// The signature is checked where the document lies: an NFe that takes its namespace from the envelope was
// signed with it (independent verifiers agree) and is read.
TEST_F(XmlComprasTest, SignatureIsVerifiedInItsDocument) {
    NotaAmostra n;
    const QByteArray arquivo = n.xml([](QString s) {
        return s.replace(QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"),
                         QStringLiteral("<NFe>"));
    });
    ASSERT_TRUE(
        arquivo.contains("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe>"));
    EXPECT_EQ(xml->ler(arquivo, QString(), kHoje).toStdString(), "");
    EXPECT_GT(staged(), 0);
}

// Anybody can sign with a key of his own: the signing certificate must chain to the ICP-Brasil authorities
// installed with the program and name the issuer's CNPJ root, else the file is refused and nothing staged.
TEST_F(XmlComprasTest, SigningCertificateMustBeTheIssuersOfTheIcpBrasil) {
    const struct {
        const char* certificado;
        const char* mensagem;
    } casos[] = {
        {"autoassinado.pfx", "Assinatura digital da NFe não é reconhecida: O certificado que assinou o "
                             "documento (MERCEARIA TESTE "
                             "LTDA:11222333000181) é autoassinado, não pertence à ICP-Brasil."},
        {"outraempresa.pfx",
         "O certificado que assinou a NFe (99888777000100) não é do emitente 11222333000181!"},
    };
    for (const auto& c : casos) {
        NotaAmostra n;
        n.certificado = QString::fromLatin1(c.certificado);
        EXPECT_EQ(xml->ler(n.xml(), QString(), kHoje), QString::fromUtf8(c.mensagem)) << c.certificado;
        EXPECT_EQ(staged(), 0) << c.certificado;
    }
    // Without the authorities nothing is trusted.
    QDir(pastaPrograma() + QStringLiteral("/certs")).removeRecursively();
    EXPECT_TRUE(
        xml->ler(NotaAmostra().xml(), QString(), kHoje)
            .contains(QStringLiteral("autoridades certificadoras da ICP-Brasil não estão instaladas")));
    EXPECT_EQ(staged(), 0);
}

// A shop that accepts other certificates reads such a file only after the user confirms the warning.
TEST_F(XmlComprasTest, OtherCertificatesAreAcceptedOnlyAfterTheWarningWhenTheShopSaysSo) {
    NotaAmostra n;
    n.certificado = QStringLiteral("autoassinado.pfx");
    exec("UPDATE EMPRESA SET ACEITA_XML_SEM_ICP = 'S'");
    EXPECT_TRUE(xml->ler(n.xml(), QString(), kHoje).startsWith(QStringLiteral("Assinatura digital da NFe")))
        << "nobody to confirm";
    QStringList perguntas;
    xml->confirmarCertificado = [&](const QString& aviso) {
        perguntas << aviso;
        return false;
    };
    EXPECT_FALSE(xml->ler(n.xml(), QString(), kHoje).isEmpty());
    EXPECT_EQ(staged(), 0);
    xml->confirmarCertificado = [&](const QString& aviso) {
        perguntas << aviso;
        // Nothing is held in the database while the user decides.
        EXPECT_FALSE(conexao().emTransacao());
        return true;
    };
    EXPECT_EQ(xml->ler(n.xml(), QString(), kHoje), "");
    EXPECT_GT(staged(), 0);
    ASSERT_EQ(perguntas.size(), 2);
    EXPECT_TRUE(perguntas[1].contains(QStringLiteral("é autoassinado")));
    EXPECT_TRUE(perguntas[1].endsWith(QStringLiteral("Deseja ler o arquivo mesmo assim?")));
    // A tampered file is refused whatever the setting.
    xml->limpar();
    EXPECT_EQ(xml->ler(n.xml([](QString s) { return s.replace("<vNF>126.00</vNF>", "<vNF>12.00</vNF>"); }),
                       QString(), kHoje),
              QStringLiteral("Assinatura digital da NFe inválida!"));
}

TEST_F(XmlComprasTest, HostileFilesAreRefused) {
    const QByteArray doctype =
        "<?xml version=\"1.0\"?><!DOCTYPE NFe [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
        "<NFe><infNFe><ide><mod>&x;</mod></ide></infNFe></NFe>";
    const QByteArray bomba =
        "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
        "<r>&b;</r>";
    QByteArray grande = "<nfeProc><NFe><infNFe Id=\"NFe1\"><ide><mod>55</mod></ide>";
    grande += QByteArray(50 * 1024 * 1024, ' ');
    grande += "</infNFe></NFe></nfeProc>";
    const QByteArray valida = NotaAmostra().xml();
    for (const QByteArray& hostil : {doctype, bomba, grande, QByteArray("<NFe><infNFe>"), QByteArray("<a/>"),
                                     valida.left(valida.size() / 2)}) {
        // Whatever was staged before goes too.
        ASSERT_EQ(xml->ler(valida, QString(), kHojeXml), "");
        EXPECT_THROW(xml->ler(hostil, QString(), kHojeXml), Erro);
        EXPECT_EQ(staged(), 0);
    }
}

// A supplier's file with 50,000 attributes on one element (the parser would check them pairwise for
// seconds) is refused before it is parsed, saying why.
TEST_F(XmlComprasTest, AnElementWithThousandsOfAttributesIsRefusedBeforeParsing) {
    QByteArray texto = "<nfeProc><NFe><infNFe Id=\"NFe1\"><ide";
    for (int i = 0; i < 50000; ++i)
        texto += " a" + QByteArray::number(i) + "=\"1\"";
    texto += "><mod>55</mod></ide></infNFe></NFe></nfeProc>";
    try {
        xml->ler(texto, QString(), kHojeXml);
        ADD_FAILURE() << "o arquivo não pode ser lido";
    } catch (const Erro& e) {
        EXPECT_TRUE(e.mensagem().contains("elemento <ide> com mais de 32 atributos"))
            << e.mensagem().toStdString();
    }
    EXPECT_EQ(staged(), 0);
}

TEST_F(XmlComprasTest, ReadingStagesSupplierHeaderItemsAndInstalments) {
    NotaAmostra n;
    n.itens << ItemAmostra{"B2", "Acucar 1kg", "SEM GTIN", "UN", "10.0000", "1.2000000000", "12.00", "5405"};
    n.itens[0].vProd = "108.00"; // totals of the sample stay those of one item; only the items matter here
    n.itens[0].vUnCom = "54.0000000000";
    ASSERT_EQ(xml->ler(n.xml(), "/tmp/nota.xml", kHojeXml), "");
    EXPECT_EQ(
        texto("SELECT CNPJ || '|' || TIPO || '|' || CEP || '|' || FORN || CLI || '|' || RAZAO FROM PESSOA"),
        "11.222.333/0001-81|JURÍDICA|01001000|SN|Distribuidora Paulista Ltda");
    const auto c = xml->cabecalho();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->nota, "1234");
    EXPECT_EQ(c->chave, n.chave());
    EXPECT_EQ(c->cfop, "2102"); // supplier of another state
    EXPECT_EQ(c->total, Currency::fromInt(126));
    EXPECT_EQ(c->arquivo, "/tmp/nota.xml");
    const QList<XmlItem> itens = xml->itens();
    ASSERT_EQ(itens.size(), 2);
    EXPECT_EQ(itens[0].descricaoLocal, "CAFE MOIDO 500G");
    EXPECT_EQ(itens[0].cfop, "5102");
    EXPECT_EQ(itens[0].cfopE, "1102");
    EXPECT_EQ(itens[1].cfopE, "1403");
    EXPECT_EQ(itens[0].cstIcms, "000");
    EXPECT_EQ(itens[0].precoS.toString(2), "54.00");
    EXPECT_EQ(itens[0].produtoLoc, 0);
    EXPECT_EQ(xml->duplicatas().size(), 2);
    EXPECT_EQ(texto("SELECT LIST(CODIGO) FROM UNIDADE WHERE CODIGO = 'CX'"), "CX");

    // A second reading replaces the staged document and finds the supplier registered.
    ASSERT_EQ(xml->ler(NotaAmostra{}.xml(), QString(), kHojeXml), "");
    EXPECT_EQ(xml->itens().size(), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PESSOA"), 1);
}

// The supplier a document registers can be the recipient of the shop's own NF-e: its contributor type and
// regime come from what the document states.
// The staged rows of a document whose items are tied through more links than one statement reads: a
// supplier code on two items, a link to another company's product, a link with its own unit and quantity,
// text with an entity and accents, every place of the quantity and the unit price. Compared whole against
// the rows as the reading always stored them.
TEST_F(XmlComprasTest, StagedRowsOfManyLinkedItems) {
    exec("INSERT INTO EMPRESA (CODIGO, TIPO, RAZAO, FANTASIA, CNPJ, IE, ENDERECO, BAIRRO, CIDADE, UF, CEP, "
         "FONE, FUNDACAO, LUCRO_PADRAO, RATEAR_FRETE) SELECT 2, 'FILIAL', RAZAO, FANTASIA, "
         "'11.444.777/0002-42', IE, ENDERECO, BAIRRO, CIDADE, UF, CEP, FONE, FUNDACAO, 0, 'N' FROM EMPRESA "
         "WHERE CODIGO = 1");
    exec("EXECUTE BLOCK AS DECLARE I INTEGER = 101; BEGIN WHILE (I <= 170) DO BEGIN INSERT INTO PRODUTO "
         "(CODIGO, EMPRESA, DESCRICAO, CODBARRA, GRUPO, DT_CADASTRO, ULT_COMPRA, ULT_COMPRA_ANTERIOR, "
         "PR_CUSTO, MARGEM, PR_VENDA, PR_CUSTO_ANTERIOR, PR_VENDA_ANTERIOR, QTD_ATUAL, QTD_MIN, ALIQ_ICM, "
         "ALIQ_PIS, ALIQ_COF, UNIDADE) VALUES (:I, IIF(:I = 170, 2, 1), 'PRODUTO ' || :I, "
         "IIF(MOD(:I, 3) = 0, '789' || :I, NULL), MOD(:I, 4), '2026-01-01', 0, 0, :I / 7.0, 20 + MOD(:I, "
         "9), :I / 3.0, 0, 0, 0, 0, 0, 0, 0, 'UN'); I = I + 1; END END");
    NotaAmostra n;
    n.itens.clear();
    for (int i = 1; i <= 70; ++i) {
        ItemAmostra item;
        item.cProd = QStringLiteral("P%1").arg(i);
        item.xProd = QStringLiteral("Produto do fornecedor %1").arg(i);
        item.cEAN = i % 3 == 0 ? QStringLiteral("789%1").arg(100 + i) : QStringLiteral("SEM GTIN");
        item.qCom = QStringLiteral("%1.1234").arg(i);
        item.vUnCom = QStringLiteral("1.2345678901");
        item.vProd = QStringLiteral("%1.00").arg(i * 2);
        n.itens << item;
    }
    n.itens[68].cProd = QStringLiteral("P1"); // the supplier's code of the first item again
    n.itens[69].cProd = QStringLiteral("NOVO");
    n.itens[69].xProd = QStringLiteral("Feij\u00e3o &amp; arroz &lt;tipo 1&gt; a\u00e7\u00facar");
    n.itens[69].uCom = QStringLiteral("kg");
    ASSERT_EQ(xml->ler(n.xml(), QString(), kHojeXml), "");
    const int fornecedor = xml->cabecalho()->fornecedor;
    // P1..P66 tied to products 101..166; P67 to the other company's product 170; P68 untied.
    exec(QStringLiteral(
             "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 67) DO BEGIN INSERT INTO XMLPRODUTO "
             "(ID_FORNECEDOR, ID_PRODUTO_FORN, ID_PRODUTO_LOCAL, FKEMPRESA, UN_S, QTD_E, QTD_S, FK_GRUPO) "
             "VALUES (%1, 'P' || :I, IIF(:I = 67, 170, 100 + :I), 1, IIF(:I = 5, 'UN', NULL), 1, IIF(:I = 5, "
             "12, 1), IIF(:I = 7, 9, NULL)); I = I + 1; END END")
             .arg(fornecedor));
    ASSERT_EQ(contar("SELECT COUNT(*) FROM XMLPRODUTO"), 67);
    ASSERT_EQ(xml->ler(n.xml(), QString(), kHojeXml), "");

    QString linhas;
    for (const char* tabela : {"XML_MASTER", "XML_DETAIL", "XML_DUPLICATA"}) {
        Consulta c(conexao(),
                   QStringLiteral("SELECT * FROM %1 ORDER BY %2")
                       .arg(QLatin1String(tabela),
                            QLatin1String(tabela == QByteArray("XML_DETAIL") ? "NITEM" : "CODIGO")));
        c.executar();
        const QStringList colunas = c.colunas();
        while (c.proximo()) {
            QStringList campos;
            for (qsizetype i = 0; i < colunas.size(); ++i) {
                // Keys, the supplier's code and the document's signed text vary from run to run.
                if (colunas[i] == "XML" || colunas[i] == "ID_FORNECEDOR" ||
                    (colunas[i] == "CODIGO" && tabela != QByteArray("XML_MASTER")))
                    continue;
                const QVariant v = c.valor(static_cast<int>(i));
                campos << colunas[i] + '=' + (v.isNull() ? QStringLiteral("<null>") : v.toString());
            }
            linhas += QLatin1String(tabela) + ' ' + campos.join('|') + '\n';
        }
    }
    QFile f(QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/golden/xml-compras-itens-ligados.txt"));
    if (qEnvironmentVariableIsSet("ORTAGA_GRAVAR_GOLDEN") && f.open(QIODevice::WriteOnly)) {
        f.write(linhas.toUtf8());
        f.close();
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(linhas.toStdString(), QString::fromUtf8(f.readAll()).toStdString());
    const QList<XmlItem> itens = xml->itens();
    ASSERT_EQ(itens.size(), 70);
    EXPECT_EQ(itens[65].produtoLoc, 166);
    EXPECT_EQ(itens[66].produtoLoc, 170);
    EXPECT_EQ(itens[67].produtoLoc, 0);
    EXPECT_EQ(itens[68].produtoLoc, 101);
    EXPECT_EQ(itens[69].descricaoFornecedor, QStringLiteral("FEIJÃO & ARROZ <TIPO 1> AÇÚCAR"));
    EXPECT_EQ(itens[4].quantE.toString(), "5.1234");
    EXPECT_EQ(itens[4].precoE.toString(), "1.2345678901");
}

TEST_F(XmlComprasTest, TheRegisteredSupplierCarriesContributorAndRegime) {
    const struct {
        const char *ie, *crt, *registrado;
    } casos[] = {
        {"111111111111", "3", "0|NORMAL"},
        {"111111111111", "1", "0|SIMPLES"},
        {"ISENTO", "4", "1|SIMPLES"},
        {"", "2", "2|SIMPLES"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ie);
        exec("DELETE FROM PESSOA");
        xml->limpar();
        NotaAmostra n;
        n.IE = QString::fromLatin1(c.ie);
        n.CRT = QString::fromLatin1(c.crt);
        ASSERT_EQ(xml->ler(n.xml(), QString(), kHojeXml), "");
        EXPECT_EQ(texto("SELECT ISENTO || '|' || COALESCE(REGIME_TRIBUTARIO, '-') FROM PESSOA"),
                  c.registrado);
    }
}

// A file of several documents: each is staged on its own, with its own number, items and text.
TEST_F(XmlComprasTest, AFileWithSeveralDocumentsStagesEachOnItsOwn) {
    NotaAmostra a, b;
    b.nNF = 99;
    b.itens << ItemAmostra{};
    b.itens[1].cProd = QStringLiteral("B2");
    const QByteArray duas = "<lote>" + a.xml() + b.xml() + "</lote>";
    int documentos = 0;
    ASSERT_EQ(xml->ler(duas, QString(), kHojeXml, 0, &documentos), "");
    EXPECT_EQ(documentos, 2);
    EXPECT_EQ(xml->cabecalho()->nota, "1234");
    EXPECT_EQ(xml->itens().size(), 1);
    ASSERT_EQ(xml->ler(duas, QString(), kHojeXml, 1, &documentos), "");
    EXPECT_EQ(xml->cabecalho()->nota, "99");
    EXPECT_EQ(xml->cabecalho()->chave, b.chave());
    EXPECT_EQ(xml->itens().size(), 2);
    EXPECT_EQ(xml->cabecalho()->xml.count("<infNFe"), 1);
    EXPECT_TRUE(xml->cabecalho()->xml.contains("<nNF>99</nNF>"));
    EXPECT_EQ(xml->ler(duas, QString(), kHojeXml, 2), "O arquivo não tem a NFe 3.");
    EXPECT_EQ(staged(), 0);
}

TEST_F(XmlComprasTest, LinksAreRememberedAndConvertedQuantitiesKeepTheDocumentValue) {
    const NotaAmostra n; // 2 boxes (CX) at 60.00, 120.00
    ASSERT_EQ(xml->ler(n.xml(), QString(), kHojeXml), "");
    EXPECT_EQ(xml->recusaGravacao(), "Existem itens de produtos da NFe que não foram vinculados!");
    XmlItem item = xml->itens()[0];
    EXPECT_EQ(xml->vincular(item, 1), "");
    EXPECT_EQ(xml->vincular(item, 1), "Produto já está vinculado!");
    EXPECT_EQ(
        texto("SELECT ID_FORNECEDOR || '/' || ID_PRODUTO_FORN || '/' || ID_PRODUTO_LOCAL || '/' || FKEMPRESA "
              "FROM XMLPRODUTO"),
        texto("SELECT CODIGO FROM PESSOA") + "/A1/1/1");

    // The next reading of the same supplier's code finds the product.
    ASSERT_EQ(xml->ler(n.xml(), QString(), kHojeXml), "");
    item = xml->itens()[0];
    EXPECT_EQ(item.produtoLoc, 1);
    EXPECT_EQ(item.descricaoLocal, "CAFE 500G");
    EXPECT_EQ(item.prVenda, Currency::fromInt(8));
    // The product's margin 50 is on the price, as its form keeps it: a box of 60.00 suggests 120.00.
    EXPECT_EQ(item.prSugestao.toString(2), "120.00");
    EXPECT_EQ(item.grupo, 3);
    EXPECT_EQ(xml->quantidadeEstoque(item).toString(), "24.000000");

    EXPECT_EQ(xml->recusaGravacao(), "");
    const int id = xml->gravarCompra(kHojeXml);
    EXPECT_EQ(
        texto("SELECT CAST(QTD AS NUMERIC(18,2)) || '/' || CAST(E_MEDIO AS NUMERIC(18,2)) || '/' || "
              "CAST(VL_UNITARIO AS NUMERIC(18,2)) || '/' || CAST(VL_ITEM AS NUMERIC(18,2)) || '/' || CFOP || "
              "'/' || CST_ICM || '/' || UNIDADE FROM COMPRA_ITENS"),
        "24.00/2.00/5.00/120.00/1102/000/CX");
    EXPECT_EQ(
        texto("SELECT STATUS || LEUXML || EHFISCAL || AJUSTA_PV || LEU_DUPLICATA || '/' || NR_NOTA || '/' || "
              "CAST(TOTAL AS NUMERIC(18,2)) FROM COMPRA"),
        "ASSNS/1234/126.00");
    EXPECT_EQ(texto("SELECT LIST(DOC || ':' || VALOR, ' ') FROM (SELECT * FROM CPAGAR ORDER BY DOC)"),
              "001:60.00 002:66.00");

    // Saving again keeps one open purchase with one set of payables; a cancelled one is not reused.
    EXPECT_EQ(xml->gravarCompra(kHojeXml), id);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM COMPRA"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM COMPRA_ITENS"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CPAGAR"), 2);
    exec("UPDATE COMPRA SET STATUS = 'C'");
    EXPECT_NE(xml->gravarCompra(kHojeXml), id);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM COMPRA"), 2);

    // Once finished, the same document is refused.
    exec("UPDATE COMPRA SET STATUS = 'F' WHERE ID <> :ID", {{":ID", id}});
    EXPECT_EQ(xml->recusaGravacao(),
              "Já existe uma NFe cadastrada com esta série e número para este fornecedor!");

    // Unlinking removes the supplier's links to the product.
    item = xml->itens()[0];
    xml->desvincular(item);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM XMLPRODUTO"), 0);
    EXPECT_EQ(xml->itens()[0].produtoLoc, 0);
}

TEST_F(XmlComprasTest, APurchaseReadFromXmlFinishesWithItsOwnPayables) {
    ASSERT_EQ(xml->ler(NotaAmostra{}.xml(), QString(), kHojeXml), "");
    XmlItem item = xml->itens()[0];
    ASSERT_EQ(xml->vincular(item, 1), "");
    const int id = xml->gravarCompra(kHojeXml);
    Compras compras(conexao(), sessao);
    Compra c = *compras.ler(id);
    EXPECT_FALSE(compras.pedeParcelas(c));
    compras.finalizar(c, std::nullopt, kHojeXml, QTime(10, 0));
    EXPECT_EQ(texto("SELECT CAST(QTD_ATUAL AS NUMERIC(18,2)) || '' FROM PRODUTO WHERE CODIGO = 1"), "24.00");
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CPAGAR WHERE FK_COMPRA = " + QString::number(id)), 2);
}

// A product registered from a staged item: costs with the item's charges when the company adds them, the
// margin, the company's tax defaults (an empty one stays empty), and the tax codes the item's CFOPs force.
TEST_F(XmlComprasTest, ANewProductStartsFromTheItemAndTheCompanyDefaults) {
    exec("UPDATE EMPRESA SET NT_COMPRA_IMP_CUSTO = 'S', CFOP = '5102', CSOSN = '102', CSOSN_EXTERNO = '900', "
         "ALIQ_ICMS = 17.5, ALIQ_PIS = 1.65, ALIQ_COF = NULL, ALIQ_IPI = 0, CST_ICMS = '000', "
         "CST_IPI = NULL WHERE CODIGO = 1");
    ASSERT_EQ(xml->ler(NotaAmostra{}.xml(), QString(), kHojeXml), "");
    XmlItem item = xml->itens().value(0);
    ASSERT_GT(item.codigo, 0);
    item.prVenda = Currency();
    EXPECT_THROW(xml->novoProduto(item, kHojeXml), Erro);

    item.precoS = Preco10::fromInt(5);
    item.qtdTotal = Quantidade4::fromInt(24);
    item.frete = Currency::fromInt(12);
    item.desconto = Currency::fromInt(6);
    item.seguro = item.despesas = item.vlIpi = item.vlSt = Currency();
    item.prVenda = Currency::fromInt(8);
    item.grupo = 3;
    item.cest = QStringLiteral("0300100");
    item.cstIcms = QStringLiteral("060");
    item.cfopE = QStringLiteral("6102");
    item.cfop = QStringLiteral("5102");
    item.csosn.clear();
    ProdutoDaNota p = xml->novoProduto(item, kHojeXml);
    EXPECT_EQ(p.custo.toString(4), "5.0000");
    EXPECT_EQ(p.custoComEncargos.toString(4), "5.2500"); // (12 - 6) / 24 per unit
    EXPECT_EQ(p.percentualCusto.toString(2), "5.00");
    ASSERT_TRUE(p.margem);
    EXPECT_EQ(p.margem->toString(2), "37.50") << "(8 - 5) / 8: the product form's margin on the price";
    EXPECT_EQ(p.fornecedor, xml->cabecalho()->fornecedor);
    EXPECT_EQ(p.empresa, 1);
    EXPECT_EQ(p.grupo, 3);
    EXPECT_EQ(p.cest, "0300100");
    EXPECT_EQ(p.unidade, "CX"); // the unit exists
    EXPECT_EQ(p.dataPreco, kHojeXml);
    EXPECT_EQ(p.cfop, "5102");
    EXPECT_EQ(p.csosn, "102");
    EXPECT_EQ(p.csosnExterno, "102");
    EXPECT_EQ(p.situacaoTributaria, "F");
    ASSERT_TRUE(p.aliqIcms && p.aliqPis && p.aliqIpi);
    EXPECT_EQ(p.aliqIcms->toString(2), "17.50");
    EXPECT_EQ(p.aliqPis->toString(2), "1.65");
    EXPECT_EQ(p.aliqIpi->toString(2), "0.00");
    EXPECT_FALSE(p.aliqCofins);
    EXPECT_EQ(p.cstIcms, "000");
    EXPECT_TRUE(p.cstIpi.isNull());

    // Bought under ST: the product is sold under ST; an unknown unit becomes "UN"; no charges on the cost
    // when the company does not add them.
    exec("UPDATE EMPRESA SET NT_COMPRA_IMP_CUSTO = 'N' WHERE CODIGO = 1");
    item.cfopE = QStringLiteral("1403");
    item.cfop = QStringLiteral("5405");
    item.undE = QStringLiteral("ZZZ");
    item.cstIcms = QStringLiteral("040");
    item.cest = QStringLiteral("123");
    item.prVenda = Currency::fromInt(4);
    p = xml->novoProduto(item, kHojeXml);
    EXPECT_EQ(p.custoComEncargos.toString(4), "5.0000");
    EXPECT_EQ(p.percentualCusto.toString(2), "0.00");
    EXPECT_FALSE(p.margem); // sold below the cost
    EXPECT_EQ(p.unidade, "UN");
    EXPECT_EQ(p.cfop, "5405");
    EXPECT_EQ(p.csosn, "500");
    EXPECT_EQ(p.csosnExterno, "900");
    EXPECT_EQ(p.situacaoTributaria, "N");
    EXPECT_TRUE(p.cest.isEmpty());
}

} // namespace
