// The PAF-NFC-e register files: golden lines, rows altered in the database marked "?", the EAD line checked
// with openssl and the menuFiscal XML with xmlsec1, the CPF/CNPJ file's monthly totals, the open tables and
// their items.
#include "PAFNFCe.h"

#include "CatalogoTeste.h"
#include "DigestoRegistro.h"
#include "ItensVenda.h"
#include "Mesas.h"
#include "Produto.h"
#include "RegistrosPAF.h"
#include "Segredos.h"
#include "ServidorHttps.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace ortaga;
using namespace ortaga::pos_fiscal;

namespace ortaga::test {
namespace {

// Fixed moment that construtor() hands to the generator through `agora`, so that the golden files
// do not depend on the day the tests run.
const QDateTime AgoraPAF(QDate(2026, 12, 17), QTime(10, 15, 0));

// Runs a command; its standard output, or a failure with its errors (`esperado`: the exit code expected).
QByteArray rodar(const QString& programa, const QStringList& args, const QByteArray& entrada = {},
                 int esperado = 0) {
    QProcess p;
    p.start(programa, args);
    EXPECT_TRUE(p.waitForStarted()) << programa.toStdString() << " is not installed";
    p.write(entrada);
    // Closing the channel gives the child its end of input. Without it, a command that reads
    // standard input, such as `openssl dgst` in conferirEAD, would wait until the 60-second limit.
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    // Only zero against non-zero is compared: an `esperado` of 1 accepts any failing exit code,
    // not just 1.
    EXPECT_EQ(p.exitCode() == 0, esperado == 0)
        << programa.toStdString() << ": " << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

// Each test starts from one company, three products, six notes, one payment total and table 7 open
// with two items. Rows get their digests from the program's own functions; product 40 and note 102
// are then changed by plain SQL so that their digests stop matching. A change to this data also
// changes the golden files and the literal lines expected below.
class PAFNFCeTest : public CatalogoTest {
protected:
    void SetUp() override {
        CatalogoTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so the fixture has to
        // stop here itself instead of going on without a database.
        if (HasFatalFailure())
            return;
        definirArquivoChave(pastaPrograma() + QStringLiteral("/ortaga.chave"));
        inserirEmpresa(1, QStringLiteral("SC"), QStringLiteral("IM"), QStringLiteral("'12.345'"));
        exec("UPDATE EMPRESA SET RAZAO = 'PADARIA SÃO JOÃO LTDA', IE = '255.123.456' WHERE CODIGO = 1");
        produto(12, "ARROZ TIPO 1", "T", "17", "10.50", "5", "10063021");
        // The negative stock and the accented description are deliberate input: the register lines
        // carry a sign for values below zero and plain letters for accented ones.
        produto(15, "FEIJÃO PRETO", "F", "12", "8.99", "-2", "07133319");
        produto(40, "CAFÉ 500G", "T", "17", "15.00", "3", "09012100");
        // Changed in the database, without the program: its digests no longer match.
        exec("UPDATE PRODUTO SET PR_VENDA = 9.00 WHERE CODIGO = 40");

        // Notes 100 and 102 to 105 cover one CPF written with and without punctuation, a CNPJ, a
        // cancelled note and a note of another month. Grouping by the digits alone gives that CPF
        // 30.00 + 20.00 = 50.00 for December, since 102 is cancelled and 105 is from November.
        nfce(100, 10, "2026-12-05", "T", 1, "123.456.789-09", "30.00");
        nfce(101, 11, "2026-12-05", "O", 9, "", "12.00");
        // The item agrees with the total of note 101: 1.5 x 8 = 12.00.
        exec("INSERT INTO NFCE_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO, DESCRICAO_PROD, QTD, UNIDADE, "
             "PRECO, "
             "VALOR_ITEM, VDESCONTO, OUTROS, VACRESCIMO, ST, ALIQ_ICMS, N_DECIMAL, PRECO_NDECIMAL) VALUES "
             "(201, "
             "101, 1, 12, 'ARROZ TIPO 1', 1.5, 'KG', 8, 12, 0, 0, 0, 'T', 17, 3, 2)");
        nfce(102, 12, "2026-12-05", "C", 1, "12345678909", "40.00");
        nfce(103, 13, "2026-12-06", "T", 1, "12345678909", "20.00");
        nfce(104, 14, "2026-12-06", "T", 1, "11.222.333/0001-81", "7.00");
        nfce(105, 15, "2026-11-30", "T", 1, "12345678909", "99.00"); // the month before
        // Runs once the notes and the item of 101 are in place. Note 105 is left out because it
        // lies outside the period requested by the tests.
        for (int r : {100, 101, 102, 103, 104})
            GerarRegistroJ1(conexao(), r);
        // Changed in the database after its digest: marked altered.
        exec("UPDATE NFCE_MASTER SET TOTAL = 41.00 WHERE CODIGO = 102");

        // 42.00 is the 30.00 of note 100 plus the 12.00 of note 101, both of 5 December; the
        // cancelled 102 does not count. The digest takes the same date, means, document type and
        // value as the row, and a difference in any of them would mark the record as altered.
        exec("INSERT INTO PAGAMENTO_ACUM (CODIGO, MEIO_PAGAMENTO, DT_MOV, TIPO_DOC, VALOR_ACUM, FKEMPRESA, "
             "HASH) "
             "VALUES (1, 'DINHEIRO', '2026-12-05', 1, 42.00, 1, :H)",
             {{":H", digestoRegistro(camposPagamentoAcum(QDate(2026, 12, 5), QStringLiteral("DINHEIRO"), 1,
                                                         QStringLiteral("42.00")))}});

        // Table 7 open since the evening of the 17th with two items, as the restaurant tab writes them.
        mesaAberta(7, 500, QDate(2026, 12, 17), QTime(20, 5, 31));
        // The quantity has three decimal places and the price two; these are the 3 and 2 that end
        // the item's S3 line.
        itemMesa(601, 500, 1, 7, 12, "ARROZ TIPO 1", "1.500", "KG", "10.50", 3, 2);
        itemMesa(602, 500, 2, 7, 40, "CAFÉ 500G", "2.000", "UN", "15.00", 0, 2);

        chave = pasta.filePath(QStringLiteral("ead.pem"));
        // With 1024 bits the signature has 128 bytes, that is 256 hexadecimal digits, the length
        // conferirEAD expects.
        rodar(QStringLiteral("openssl"),
              {QStringLiteral("genrsa"), QStringLiteral("-out"), chave, QStringLiteral("1024")});
        // The generator refuses a key that other users can read, so the permissions are set
        // explicitly and do not depend on what openssl or the umask left.
        QFile::setPermissions(chave, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    void TearDown() override {
        // The path was set through a free function and not in a member, so it would otherwise
        // outlive this fixture and point into its program folder during later tests.
        definirArquivoChave(QString());
        CatalogoTest::TearDown();
    }
    // A product with its digests as the product register writes them.
    void produto(int codigo, const char* descricao, const char* st, const char* aliq, const char* preco,
                 const char* estoque, const char* ncm) {
        // The values are pasted into the SQL text, numbers without quotes and texts within them,
        // so a description with an apostrophe would break the statement.
        inserirProduto(
            codigo,
            QStringLiteral("DESCRICAO,SITUACAO_TRIBUTARIA,ALIQ_ICM,PR_VENDA,QTD_ATUAL,NCM,UNIDADE,IAT,"
                           "IPPT,DT_ESTOQUE,ATIVO"),
            QStringLiteral("'%1','%2',%3,%4,%5,'%6','UN','A','T','2026-12-01','S'")
                .arg(QString::fromUtf8(descricao), QLatin1String(st), QLatin1String(aliq),
                     QLatin1String(preco), QLatin1String(estoque), QLatin1String(ncm)));
        // The row is read back so that the digests are made from the values as the database
        // returns them, including columns not filled here such as CEST, and not from the argument
        // texts.
        Consulta c(conexao(), QStringLiteral("SELECT * FROM PRODUTO WHERE CODIGO = :C"));
        c.bind(QStringLiteral(":C"), codigo).executar();
        ASSERT_TRUE(c.proximo());
        QVariantMap m;
        for (const char* k : {"CODIGO", "DESCRICAO", "UNIDADE", "NCM", "CEST", "PR_VENDA", "IAT", "IPPT",
                              "SITUACAO_TRIBUTARIA", "ALIQ_ICM", "QTD_ATUAL", "DT_ESTOQUE"})
            m[QLatin1String(k)] = c.valor(QLatin1String(k));
        const catalogo::Produto p(m);
        // Two digests are kept, HASH and HASH_EST, both from the same product object. SetUp
        // changes the price of product 40 only after this, which is what makes that row an altered
        // one.
        exec("UPDATE PRODUTO SET HASH = :H, HASH_EST = :E WHERE CODIGO = :C",
             {{":H", p.hash()}, {":E", p.hashEst()}, {":C", codigo}});
    }
    void nfce(int codigo, int numero, const char* dia, const char* situacao, int tipoEmissao, const char* cpf,
              const char* total) {
        // CHAVE has 44 digits and is unique for each number: 25 fixed digits followed by the
        // number filled with zeros to 19, so note 10 ends in 0010. An empty `cpf` also leaves the
        // customer's name out, and SUBTOTAL equals TOTAL because discount and surcharge are zero.
        exec("INSERT INTO NFCE_MASTER (CODIGO, NUMERO, SERIE, CHAVE, MODELO, AMBIENTE, SITUACAO, "
             "TIPO_EMISSAO, "
             "FKEMPRESA, DATA_EMISSAO, HORA_EMISSAO, CPF_NOTA, NOME_CLIENTE, SUBTOTAL, DESCONTO, ACRESCIMO, "
             "TOTAL) VALUES (:C, :N, '1', :K, '65', 0, :S, :T, 1, :D, '10:00', :CPF, :NOME, :V, 0, 0, :V2)",
             {{":C", codigo},
              {":N", numero},
              {":K", QStringLiteral("4226121122233300018165001%1").arg(numero, 19, 10, QLatin1Char('0'))},
              {":S", QLatin1String(situacao)},
              {":T", tipoEmissao},
              {":D", QDate::fromString(QLatin1String(dia), Qt::ISODate)},
              {":CPF", QLatin1String(cpf)},
              {":NOME", *cpf ? QStringLiteral("JOSÉ DA SILVA") : QString()},
              {":V", QLatin1String(total)},
              {":V2", QLatin1String(total)}});
    }
    // An occupied table with its open sale and the row digest the tables service writes.
    void mesaAberta(int codigo, int venda, const QDate& dia, const QTime& hora, int empresa = 1) {
        // The sale and its table are tied both ways: FK_MESA here and FK_VENDA in the table row
        // below.
        exec("INSERT INTO VENDAS_MASTER (CODIGO, SITUACAO, FKEMPRESA, TELA, FK_MESA, SUBTOTAL, DESCONTO, "
             "ACRESCIMO, FRETE, TOTAL) VALUES (:V, 'X', :E, 'RESTAURANTE', :M, 0, 0, 0, 0, 0)",
             {{":V", venda}, {":E", empresa}, {":M", codigo}});
        // The digest only matches while `m` describes the row inserted below. The total keeps its
        // default here and is written as 0; setting it to 1 later is enough to have the table
        // marked.
        pos::Mesa m;
        m.codigo = codigo;
        m.situacao = pos::MesaOcupada;
        m.dataAberta = dia;
        exec("INSERT INTO MESAS (CODIGO, DESCRICAO, SITUACAO, FK_VENDA, TOTAL, DATA_ABERTA, HORA_ABERTA, "
             "FK_EMPRESA, HASH) VALUES (:C, :D, 'O', :V, 0, :DIA, :H, :E, :HASH)",
             {{":C", codigo},
              {":D", pos::nomePadraoMesa(codigo)},
              {":V", venda},
              {":DIA", dia},
              {":H", hora},
              {":E", empresa},
              {":HASH", pos::digestoMesa(m)}});
    }
    // A line of a table's open sale with the row digest the item entry writes.
    void itemMesa(int codigo, int venda, int item, int mesa, int produto, const char* descricao,
                  const char* qtd, const char* unidade, const char* preco, int nDecimal, int precoNDecimal) {
        // Decoded once, so that the row and its digest hold exactly the same text.
        const QString d = QString::fromUtf8(descricao);
        // Quantity and price go as the same texts to the row and to the digest. The table number
        // is part of the digest too, so a line that changes table needs a new one. VALOR_ITEM and
        // TOTAL stay at zero and are not passed to the digest.
        exec("INSERT INTO VENDAS_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO, DESCRICAO_PROD, QTD, UNIDADE, "
             "PRECO, "
             "VALOR_ITEM, TOTAL, FK_MESA, N_DECIMAL, PRECO_NDECIMAL, HASH, CANCELADO) VALUES (:C, :V, :I, "
             ":P, :D, "
             ":Q, :U, :PR, 0, 0, :M, :N, :PN, :HASH, 'N')",
             {{":C", codigo},
              {":V", venda},
              {":I", item},
              {":P", produto},
              {":D", d},
              {":Q", QLatin1String(qtd)},
              {":U", QLatin1String(unidade)},
              {":PR", QLatin1String(preco)},
              {":M", mesa},
              {":N", nDecimal},
              {":PN", precoNDecimal},
              {":HASH", pos::digestoLinhaVenda(produto, d, QLatin1String(qtd), QLatin1String(unidade),
                                               QLatin1String(preco), mesa, nDecimal, precoNDecimal)}});
    }
    // The lines of records `tipo` of the register file of December.
    QList<QByteArray> linhas(TPAFNFCe& paf, const char* tipo) {
        // The last day comes before the first in the argument list. The file is generated again on
        // each call, so a test sees the rows as they are at that moment.
        EXPECT_TRUE(paf.GerarRegistrosPAF({}, QDate(2026, 12, 31), QDate(2026, 12, 1)))
            << paf.Erros().toStdString();
        QList<QByteArray> r;
        // Lines end in CR LF; splitting at LF leaves the CR, which the chopped(1) below removes.
        for (const QByteArray& l : partes(paf.Arquivo()).first.split('\n'))
            if (l.startsWith(tipo))
                r << l.chopped(1);
        return r;
    }
    // Every property is set before Configurar(). The EAD key is passed as a path and checked again
    // when a file is generated, which lets a test change or remove it after this call. The PFX
    // certificate serves the XML signature, a separate matter from the EAD key.
    std::unique_ptr<TPAFNFCe> construtor() {
        InstalacaoPAF i;
        i.cnpj = QStringLiteral("99.888.777/0001-66");
        i.razaoSocial = QStringLiteral("ORTAGA SISTEMAS LTDA");
        i.im = QStringLiteral("5544");
        i.arquivoChaveEAD = chave;
        auto p = std::make_unique<TPAFNFCe>(conexao(), i);
        p->Empresa = 1;
        p->Versao = QStringLiteral("1.0.4");
        // Inside the temporary folder, so the generated files disappear with it.
        p->Pasta = pasta.filePath(QStringLiteral("PAF-NFC-e"));
        p->ArqCertificadoPFX = pastaCertificados() + QStringLiteral("titular.pfx");
        p->SenhaCertificadoPFX = QString::fromLatin1(kSenhaCertificados);
        p->agora = [] { return AgoraPAF; };
        EXPECT_TRUE(p->Configurar()) << p->Erros().toStdString();
        return p;
    }
    // The text file's lines before the EAD line, and that line.
    static QPair<QByteArray, QByteArray> partes(const QString& arquivo) {
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
        const QByteArray tudo = f.readAll();
        // The +2 keeps the CR LF before EAD with the content, since those two bytes are part of
        // what is signed. The last occurrence is taken because the EAD line closes the file.
        // Without such a line the search gives -1, the cut falls at byte 1 and conferirEAD stops
        // at its first check.
        const qsizetype ead = tudo.lastIndexOf("\r\nEAD") + 2;
        return {tudo.left(ead), tudo.mid(ead)};
    }
    void conferirGolden(const QByteArray& obtido, const char* nome) {
        QFile f(QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/data/") + QLatin1String(nome));
        // With ORTAGA_GRAVAR_GOLDEN=1 the output replaces the golden file and nothing is compared,
        // so such a run proves nothing about the content and the new files must be read before
        // they are kept.
        if (qEnvironmentVariable("ORTAGA_GRAVAR_GOLDEN") == QLatin1String("1")) {
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(obtido);
            return;
        }
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
        EXPECT_EQ(obtido.toStdString(), f.readAll().toStdString()) << nome;
    }
    // The EAD line checked by openssl alone: the signature recovered with the public key is the file's MD5.
    void conferirEAD(const QString& arquivo) {
        const auto [conteudo, linha] = partes(arquivo);
        ASSERT_TRUE(linha.startsWith("EAD")) << linha.toStdString();
        // Drops the three letters EAD and the line ending, leaving only the signature's digits.
        const QByteArray hex = linha.mid(3).trimmed();
        EXPECT_EQ(hex.size(), 256) << "a 1024-bit key signs in 128 bytes";
        const QString publica = pasta.filePath(QStringLiteral("publica.pem"));
        rodar(QStringLiteral("openssl"), {QStringLiteral("rsa"), QStringLiteral("-in"), chave,
                                          QStringLiteral("-pubout"), QStringLiteral("-out"), publica});
        const QString assinatura = pasta.filePath(QStringLiteral("ead.bin"));
        QFile s(assinatura);
        ASSERT_TRUE(s.open(QIODevice::WriteOnly | QIODevice::Truncate));
        s.write(QByteArray::fromHex(hex));
        // Closed before openssl opens the file, otherwise part of the signature could still be in
        // the buffer.
        s.close();
        // Recovering with the public key removes the padding and leaves the signed bytes. They
        // have to equal the bare 16-byte MD5, with no algorithm identifier around it.
        const QByteArray recuperado =
            rodar(QStringLiteral("openssl"),
                  {QStringLiteral("pkeyutl"), QStringLiteral("-verifyrecover"), QStringLiteral("-pubin"),
                   QStringLiteral("-inkey"), publica, QStringLiteral("-in"), assinatura});
        const QByteArray md5 =
            rodar(QStringLiteral("openssl"),
                  {QStringLiteral("dgst"), QStringLiteral("-md5"), QStringLiteral("-binary")}, conteudo);
        EXPECT_EQ(recuperado.toHex(), md5.toHex());
        // Keeps two empty outputs from passing as equal in the comparison above.
        EXPECT_EQ(md5.size(), 16);
    }
    // The signed XML checked by xmlsec1 against the test authority (`valido` false: it must fail).
    void conferirXml(const QString& arquivoXml, bool valido = true) {
        // The `--id-attr` option declares `Id` of infMenuFiscal as an identifier; without it
        // xmlsec1 cannot resolve the signature's reference to that element. The certificate must
        // chain to ca.pem.
        rodar(QStringLiteral("xmlsec1"),
              {QStringLiteral("--verify"), QStringLiteral("--id-attr:Id"), QStringLiteral("infMenuFiscal"),
               QStringLiteral("--trusted-pem"), pastaCertificados() + QStringLiteral("ca.pem"), arquivoXml},
              {}, valido ? 0 : 1);
    }

    // Holds the key, the files openssl exchanges and the generated registers. The framework builds
    // a new fixture for each test, so nothing passes from one to another.
    QTemporaryDir pasta;
    QString chave;
};

TEST_F(PAFNFCeTest, RegisterFileOfThePeriodWithAlteredRowsMarkedAndItsSignatures) {
    auto paf = construtor();
    ASSERT_TRUE(paf->GerarRegistrosPAF({}, QDate(2026, 12, 31), QDate(2026, 12, 1)))
        << paf->Erros().toStdString();
    // The name carries the first day and then the last, the reverse of the argument order.
    EXPECT_EQ(QFileInfo(paf->Arquivo()).fileName(), QStringLiteral("Arq_RegistrosPAF_01122026_31122026.txt"));
    const auto [conteudo, ead] = partes(paf->Arquivo());
    conferirGolden(conteudo, "paf-registros.txt");
    EXPECT_FALSE(conteudo.contains("0000000015")) << "number 15 lies in the month before";
    conferirEAD(paf->Arquivo());

    // The XML carries the file and verifies on its own; changing the file afterwards does not match it.
    const QString xml = paf->Arquivo() + QStringLiteral(".xml");
    EXPECT_TRUE(QFileInfo::exists(xml));
    // The whole text file goes into the XML in Base64, EAD line included, so the XML signature
    // covers both.
    EXPECT_TRUE(paf->XML().contains(QString::fromLatin1(QByteArray(conteudo + ead).toBase64())));
    conferirXml(xml);
    QFile f(xml);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // If the tag were not found, the text would stay the same, the signature would still verify
    // and the last check would fail, so this replacement cannot silently do nothing.
    QByteArray alterado = f.readAll().replace("<numeroArquivo>1<", "<numeroArquivo>2<");
    // Emptied first, so that the altered text replaces the old content instead of following it.
    f.resize(0);
    f.write(alterado);
    f.close();
    conferirXml(xml, false);

    // Stock of products 12 and 40 only.
    ASSERT_TRUE(paf->GerarRegistrosPAF({12, 40}, QDate(2026, 12, 31), QDate(2026, 12, 1)));
    const QByteArray parcial = partes(paf->Arquivo()).first;
    // Counting with the preceding CR LF finds only codes at the start of a line, not the same
    // letters inside a description.
    EXPECT_EQ(parcial.count("\r\nE2"), 2);
    EXPECT_EQ(parcial.count("\r\nP2"), 3) << "the product list stays whole";
}

TEST_F(PAFNFCeTest, SalesByCpfOrCnpjAreOneRowPerDocumentForTheMonth) {
    auto paf = construtor();
    ASSERT_TRUE(paf->GerarSaidasIdentCPFCNPJ(QString(), QDate(2026, 12, 31), QDate(2026, 12, 1)))
        << paf->Erros().toStdString();
    // Only month and year appear in this name, as the totals are monthly.
    EXPECT_EQ(QFileInfo(paf->Arquivo()).fileName(), QStringLiteral("Arq_SaidasIdentCPFCNPJ_122026.txt"));
    const QByteArray conteudo = partes(paf->Arquivo()).first;
    conferirGolden(conteudo, "paf-cpfcnpj.txt");
    conferirEAD(paf->Arquivo());
    conferirXml(paf->Arquivo() + QStringLiteral(".xml"));

    // One CPF asked for, typed with its punctuation.
    ASSERT_TRUE(paf->GerarSaidasIdentCPFCNPJ(QStringLiteral("123.456.789-09"), QDate(2026, 12, 31),
                                             QDate(2026, 12, 1)));
    const QByteArray um = partes(paf->Arquivo()).first;
    EXPECT_EQ(um.count("\r\nZ4"), 1);
    // The CPF is filled with zeros to 14 digits, 50.00 is written in cents as 5000, and the line
    // ends with the first and last day of the period.
    EXPECT_TRUE(um.contains("\r\nZ40001234567890900000000005000000000000050002026120120261231\r\n"))
        << "30.00 and 20.00 of two days, the cancelled 40.00 left out";
    // Hostile filter text: its digits are compared, it never reaches the statement.
    ASSERT_TRUE(
        paf->GerarSaidasIdentCPFCNPJ(QStringLiteral("' OR '1'='1"), QDate(2026, 12, 31), QDate(2026, 12, 1)));
    // The digits of that text are "11", which no document equals. A filter that was ignored would
    // have returned the month's rows.
    EXPECT_EQ(partes(paf->Arquivo()).first.count("\r\nZ4"), 0);
}

TEST_F(PAFNFCeTest, KeyReadableByOthersOrMissingStopsTheFileWithItsReason) {
    auto paf = construtor();
    // Changed after Configurar() has succeeded, so the refusal must come from the generation
    // itself.
    QFile::setPermissions(chave, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    EXPECT_FALSE(paf->GerarRegistrosPAF({}, QDate(2026, 12, 31), QDate(2026, 12, 1)));
    EXPECT_TRUE(paf->Erros().contains(QStringLiteral("pode ser lida por outros usuários")))
        << paf->Erros().toStdString();
    // The key problem must leave no unsigned register behind.
    EXPECT_FALSE(QFileInfo::exists(
        pasta.filePath(QStringLiteral("PAF-NFC-e/Arq_RegistrosPAF_01122026_31122026.txt"))));
    QFile::remove(chave);
    EXPECT_FALSE(paf->GerarSaidasIdentCPFCNPJ(QString(), QDate(2026, 12, 31), QDate(2026, 12, 1)));
    EXPECT_TRUE(paf->Erros().contains(QStringLiteral("não encontrada"))) << paf->Erros().toStdString();

    // The key is already gone at this point, yet the messages speak of the file: the name and the
    // file's existence are checked before the key. Comparing the whole text also shows that
    // earlier messages are not kept.
    EXPECT_FALSE(paf->AssinarArquivoXML(QString(), 1));
    EXPECT_EQ(paf->Erros(), QStringLiteral("Arquivo inválido!"));
    EXPECT_FALSE(paf->AssinarArquivoXML(pasta.filePath(QStringLiteral("nada.txt")), 1));
    EXPECT_EQ(paf->Erros(), QStringLiteral("Arquivo não encontrado!"));
}

TEST_F(PAFNFCeTest, OpenTablesAndTheirItemsWithAlteredRowsMarked) {
    auto paf = construtor();
    // A free table, another company's open table and an open table of the company without items.
    exec(
        "INSERT INTO MESAS (CODIGO, DESCRICAO, SITUACAO, TOTAL, FK_EMPRESA) VALUES (2, 'MESA 2', 'L', 0, 1)");
    inserirEmpresa(2, QStringLiteral("SC"), QStringLiteral("IM"), QStringLiteral("'1'"));
    mesaAberta(8, 510, QDate(2026, 12, 17), QTime(19, 0), 2);
    itemMesa(611, 510, 1, 8, 12, "ARROZ TIPO 1", "1.000", "KG", "10.50", 3, 2);
    // Opened a day before table 7 but with a higher number, so an order by table number would give
    // a different result from the order by opening moment.
    mesaAberta(9, 520, QDate(2026, 12, 16), QTime(12, 30));
    // Sold by the unit with half a unit: its places follow the quantity, never rounding it away.
    itemMesa(621, 520, 1, 9, 15, "FEIJÃO PRETO", "0.500", "UN", "8.99", 0, 0);

    // Each line joins the CNPJ, the opening date and time, the letter O with the table number, and
    // the total. Table 8 belongs to company 2 and table 2 is free, so neither appears.
    EXPECT_EQ(linhas(*paf, "S2"),
              (QList<QByteArray>{"S21122233300018120261216123000O9            0000000000000",
                                 "S21122233300018120261217200531O7            0000000000000"}))
        << "by opening moment, the company's occupied tables only";
    // The line ends with table 9 in 13 positions and then the decimal places of quantity and
    // price. The row says 0 places for both, but 0.500 needs one and is written as 0000005 with a
    // 1, and 8.99 is written as 899 cents with a 2.
    EXPECT_EQ(linhas(*paf, "S3").value(0), QByteArray("S315            ") +
                                               QByteArray("FEIJAO PRETO").leftJustified(100) +
                                               "0000005UN 000008999            12");

    // Changed in the database behind their digests: the quantity of an item, the total of a table.
    exec("UPDATE VENDAS_DETALHE SET QTD = 3 WHERE CODIGO = 602");
    exec("UPDATE MESAS SET TOTAL = 1 WHERE CODIGO = 9");
    const QList<QByteArray> s2 = linhas(*paf, "S2");
    const QList<QByteArray> s3 = linhas(*paf, "S3");
    // The sizes are asserted, not just expected, because the lines are then read by index. The
    // order is table 9 before 7, so s3[0] is item 621 and s3[2] is the changed 602.
    ASSERT_EQ(s2.size(), 2);
    ASSERT_EQ(s3.size(), 3);
    EXPECT_TRUE(s2[0].contains('?')) << s2[0].toStdString();
    EXPECT_FALSE(s2[1].contains('?')) << s2[1].toStdString();
    // The item of table 9 stays unmarked although its table is marked: each row answers for its
    // own digest.
    EXPECT_FALSE(s3[0].contains('?')) << s3[0].toStdString();
    EXPECT_FALSE(s3[1].contains('?')) << s3[1].toStdString();
    EXPECT_TRUE(s3[2].contains("CAFE 500G???")) << s3[2].toStdString();
    EXPECT_TRUE(s3[2].contains("0000003UN?")) << "the quantity as it is now, marked";

    // No open table: no S2 or S3 line, the rest of the file as before.
    exec("UPDATE MESAS SET SITUACAO = 'L'");
    EXPECT_TRUE(linhas(*paf, "S2").isEmpty());
    EXPECT_TRUE(linhas(*paf, "S3").isEmpty());
}

TEST_F(PAFNFCeTest, ItemsMovedToAnotherTableKeepMatchingDigestsAndAlteredOnesStayMarked) {
    auto paf = construtor();
    mesaAberta(9, 520, QDate(2026, 12, 16), QTime(12, 30));
    itemMesa(621, 520, 1, 9, 15, "FEIJÃO PRETO", "1.000", "UN", "8.99", 0, 2);
    exec("UPDATE VENDAS_DETALHE SET PRECO = 0.01 WHERE CODIGO = 602"); // altered before the move
    Sessao sessao;
    sessao.empresa = 1;
    pos::ContextoVenda contextoVenda;
    contextoVenda.empresa = 1;
    pos::Mesas(conexao(), sessao).transferir(QStringLiteral("7"), QStringLiteral("9"), contextoVenda);

    const QList<QByteArray> s2 = linhas(*paf, "S2");
    const QList<QByteArray> s3 = linhas(*paf, "S3");
    // Table 7 is no longer occupied once its items have left, so only table 9 is listed, and its
    // row still matches its digest after the transfer.
    ASSERT_EQ(s2.size(), 1);
    EXPECT_TRUE(s2[0].contains("O9      ")) << s2[0].toStdString();
    EXPECT_FALSE(s2[0].contains('?')) << s2[0].toStdString();
    ASSERT_EQ(s3.size(), 3);
    EXPECT_FALSE(s3[0].contains('?')) << s3[0].toStdString();
    EXPECT_TRUE(s3[1].contains("ARROZ TIPO 1   ")) << s3[1].toStdString();
    // The digest includes the table number, so the transfer has to write a new one for this line.
    // The ending reads table 9, then 3 places for the quantity and 2 for the price.
    EXPECT_TRUE(s3[1].endsWith("9            32")) << "moved to table 9: " << s3[1].toStdString();
    // A line whose old digest already failed must not get a matching one from the move, or a
    // transfer would hide the changed price.
    EXPECT_TRUE(s3[2].contains("CAFE 500G???")) << "the move does not make an altered line genuine";
}

TEST(LinhaPAF, NumbersTextsAndValuesThatDoNotFit) {
    RegistroPAF r{QStringLiteral("A2"), {}};
    r.campos[QStringLiteral("DT")] = QDate(2026, 12, 5);
    r.campos[QStringLiteral("MEIO_PGTO")] = QStringLiteral("Cartão\r\nCrédito");
    r.campos[QStringLiteral("TIPO_DOC")] = 1;
    r.campos[QStringLiteral("VL")] = QStringLiteral("-1234.5");
    // The line break inside the text becomes a single blank, since it would otherwise split the
    // record in two. -1234.5 becomes 123450 cents, with the sign in the first of the 12 positions
    // and zeros after it.
    EXPECT_EQ(linhaPAF(r), QStringLiteral("A220261205Cartao Credito           1-00000123450"));
    r.valido = false;
    // An invalid record is marked by turning the filling blanks of its text into "?"; the blank
    // between the words stays, and so do the date and the value.
    EXPECT_EQ(linhaPAF(r), QStringLiteral("A220261205Cartao Credito???????????1-00000123450"));
    // 13 digits in cents for 12 positions. The value must be refused, since cutting it would write
    // a different amount.
    r.campos[QStringLiteral("VL")] = QStringLiteral("99999999999.99");
    try {
        linhaPAF(r);
        // Reached only when nothing was thrown. The catch below is written out so that the message
        // can be compared too, with its record, field and width.
        ADD_FAILURE() << "a value wider than its field was cut";
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(),
                  QStringLiteral("Registro A2, campo VL: o valor 99999999999.99 não cabe em 12 posições"));
    }
    r.campos[QStringLiteral("VL")] = QStringLiteral("abc");
    // A text that is not a number is an error as well, and is not written as zero.
    EXPECT_THROW(linhaPAF(r), Erro);
}

} // namespace
} // namespace ortaga::test
