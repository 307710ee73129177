/*
 * Exercises the monthly package of NF-e documents that goes to the accountant, from the refusal
 * check to the e-mail, plus the WhatsApp queue for a single DANFE. The fixture creates company 1
 * with its output folders under pastaPrograma(), and the tests add notes that carry real XML.
 * gerarXmls returns the folder that compactar then zips, while caminhos supplies the zip and list
 * names that compactar and enviar work with. The expected messages are compared letter by letter,
 * so a text changed in the program has to change here too.
 */
#include "PacoteNFe.h"

#include "AmostraNFe.h"
#include "BancoTeste.h"
#include "CaixaSmtp.h"
#include "Erro.h"
#include "OrtaNFe.h"
#include "OrtaNFeNotasFiscais.h"
#include "ServidorHttps.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <zip.h>

using namespace ortaga;
using namespace ortaga::nfe;

namespace {

// The names inside a zip file, sorted.
QStringList nomesNoZip(const QString& arquivo) {
    int erro = 0;
    // libzip signals failure with a null handle. The placeholder name returned then keeps a
    // missing archive distinct from an empty one when a test prints or counts the names.
    zip_t* z = zip_open(QFile::encodeName(arquivo).constData(), ZIP_RDONLY, &erro);
    if (!z)
        return {QStringLiteral("<sem zip>")};
    QStringList nomes;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i)
        nomes << QString::fromUtf8(zip_get_name(z, zip_uint64_t(i), 0));
    // Closes the archive without writing to it. The names have to be copied before this, because
    // zip_get_name returns pointers that belong to the archive.
    zip_discard(z);
    // Entries come in the order they were added, so sorting keeps the result independent of how
    // the folder was listed.
    nomes.sort();
    return nomes;
}

class PacoteNFeTest : public test::BancoDadosTest {
protected:
    void SetUp() override {
        BancoDadosTest::SetUp();
        // A fatal assertion leaves just the function it is in, so a failure in the base SetUp has
        // to be checked here before the inserts use the database.
        if (HasFatalFailure())
            return;
        // The CNPJ is stored with punctuation on purpose: '11.222.333/0001-81' must turn into the
        // folder name 11222333000181, while the e-mail subject keeps the punctuated form.
        exec("INSERT INTO EMPRESA (CODIGO, TIPO, RAZAO, FANTASIA, CNPJ, IE, ENDERECO, BAIRRO, CIDADE, UF, "
             "CEP, "
             "FONE, FUNDACAO, CRT) VALUES (1, 'JURÍDICA', 'LOJA LTDA', 'LOJA', '11.222.333/0001-81', "
             "'110042490114', 'RUA A', 'CENTRO', 'SAO PAULO', 'SP', '01001000', '1133334444', CURRENT_DATE, "
             "3)");
        // XML and PDF get separate folders, which lets the zip test count the DANFE files apart
        // from the documents.
        exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, UF, AMBIENTE, PATHENVIADA_NFE, PATHPDF) VALUES (1, "
             "'SP', 1, "
             ":X, :P)",
             {{":X", pastaPrograma() + QStringLiteral("/NFe")},
              {":P", pastaPrograma() + QStringLiteral("/pdf")}});
        sessao.empresa = 1;
        sessao.usuario = 1;
    }

    // An NF-e of the company in `situacao`, issued on `emissao`, with a sample document of number `numero`.
    void nota(int codigo, int numero, const char* situacao, const QDate& emissao) {
        fiscal::nfe::TOrtaNFe componente;
        auto& amostra = componente.NotasFiscais().Add();
        fiscal::nfe::amostra::amostraCompleta(amostra.NFe(), 55, 1);
        // Number and date are replaced before GerarXML runs, so that the stored XML agrees with
        // the NUMERO and DATA_EMISSAO columns of the row.
        amostra.NFe().Ide.nNF = numero;
        amostra.NFe().Ide.dEmi = QDateTime(emissao, QTime(10, 0));
        // AMBIENTE is not given, and the tests expect such a note to count as production. A
        // homologation note needs an UPDATE after this insert.
        exec("INSERT INTO NFE_MASTER (CODIGO, NUMERO, SERIE, MODELO, FKEMPRESA, SITUACAO, DATA_EMISSAO, "
             "TOTAL, XML) "
             "VALUES (:C, :N, '1', '55', 1, :S, :D, 100, :X)",
             {{":C", codigo},
              {":N", numero},
              {":S", QString::fromLatin1(situacao)},
              {":D", emissao},
              {":X", amostra.GerarXML()}});
    }

    Sessao sessao;
};

TEST_F(PacoteNFeTest, PeriodoDeUmMesSemNotasPendentes) {
    pos_fiscal::TdmNFe dm(conexao(), 1);
    PacoteNFe p(conexao(), sessao, dm);
    // The range covers less than 31 days but touches two months, so the rule is about the calendar
    // month and not about length.
    EXPECT_EQ(p.recusa(QDate(2026, 3, 15), QDate(2026, 4, 10)), "Período innválido!");
    // Both dates fall in March, of different years. Comparing the month number alone would let
    // this through.
    EXPECT_EQ(p.recusa(QDate(2026, 3, 1), QDate(2027, 3, 31)), "Período innválido!");
    EXPECT_EQ(p.recusa(QDate(2026, 3, 1), QDate(2026, 3, 31)), "");
    // Situation "7" is one of the pending ones: the same March period accepted a moment ago is now
    // refused.
    nota(1, 10, "7", QDate(2026, 3, 20));
    EXPECT_EQ(p.recusa(QDate(2026, 3, 1), QDate(2026, 3, 31)),
              "Existem NFe em aberto, contingência ou duplicidade.\r\nNão é possível continuar!");
    EXPECT_EQ(p.recusa(QDate(2026, 4, 1), QDate(2026, 4, 30)), "") << "another month";
}

TEST_F(PacoteNFeTest, ZipComExatamenteOsXmlDoMes) {
    // Of the four notes, 10 and 11 (situations "2" and "3") belong in the zip, 12 falls in April,
    // and 13 (situation "5") appears in the list but has no XML in the package.
    nota(1, 10, "2", QDate(2026, 3, 5));
    nota(2, 11, "3", QDate(2026, 3, 20));
    nota(3, 12, "2", QDate(2026, 4, 2));
    nota(4, 13, "5", QDate(2026, 3, 21));
    pos_fiscal::TdmNFe dm(conexao(), 1);
    dm.ConfiguraNFe(QStringLiteral("NFe"));
    dm.ImpressoraA4NFe(QStringLiteral("NFe"));
    PacoteNFe p(conexao(), sessao, dm);
    // Packs each progress call into one number, done times ten plus total: 12 is one of two and 22
    // is two of two. The total therefore counts the notes to be written, not the four in the
    // table.
    QList<int> passos;
    const QString pasta = p.gerarXmls(QDate(2026, 3, 1), QDate(2026, 3, 31),
                                      [&](int feitas, int de) { passos << feitas * 10 + de; });
    EXPECT_EQ(passos, (QList<int>{12, 22}));
    ASSERT_FALSE(pasta.isEmpty());
    // Something else in the folder that is no XML stays out.
    QFile outro(pasta + QStringLiteral("/anotacoes.txt"));
    ASSERT_TRUE(outro.open(QIODevice::WriteOnly));
    outro.write("x");
    outro.close();
    // An XML one level down must stay out as well, which shows that compactar does not descend
    // into subfolders.
    QDir(pasta).mkdir(QStringLiteral("sub"));
    QFile sub(pasta + QStringLiteral("/sub/escondido.xml"));
    ASSERT_TRUE(sub.open(QIODevice::WriteOnly));
    sub.close();

    const CaminhosPacote c = p.caminhos(QDate(2026, 3, 1));
    EXPECT_TRUE(c.zip.endsWith(QStringLiteral("/NFe/11222333000181/202603.zip"))) << c.zip.toStdString();
    EXPECT_TRUE(c.relatorio.endsWith(QStringLiteral("/11222333000181/202603/Lista NF-e Ref.202603.pdf")));
    // The return value is the number of files packed, here the XML of notes 10 and 11.
    EXPECT_EQ(PacoteNFe::compactar(pasta, c.zip), 2);
    const QStringList nomes = nomesNoZip(c.zip);
    ASSERT_EQ(nomes.size(), 2) << nomes.join(',').toStdString();
    for (const QString& n : nomes)
        EXPECT_TRUE(n.endsWith(QStringLiteral("-nfe.xml"))) << n.toStdString();
    // The DANFE PDFs of the month go to the DANFE folder, not into the zip.
    EXPECT_EQ(QDir(pastaPrograma() + QStringLiteral("/pdf")).entryList({QStringLiteral("*.pdf")}).size(), 2);

    const auto linhas = p.relatorio(QDate(2026, 3, 1), QDate(2026, 3, 31));
    // Three lines against two files in the zip: the list also shows note 13, and leaves out note
    // 12 because of its April date.
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[0].situacao, "2");
    EXPECT_EQ(linhas[2].situacao, "5");
}

// The accountant's package holds production documents only: an NF-e issued in homologation (a test) is
// neither in the zip nor in the list, and a pending test NF-e does not stop the package.
TEST_F(PacoteNFeTest, NotasDeHomologacaoFicamForaDoPacote) {
    nota(1, 10, "2", QDate(2026, 3, 5));
    nota(2, 11, "2", QDate(2026, 3, 6));
    nota(3, 12, "7", QDate(2026, 3, 7));
    // Turns notes 2 and 3 into test documents. Note 3 is pending with "7", so it would block the
    // month if it were in production.
    exec("UPDATE NFE_MASTER SET AMBIENTE = 1 WHERE CODIGO IN (2, 3)");
    pos_fiscal::TdmNFe dm(conexao(), 1);
    dm.ConfiguraNFe(QStringLiteral("NFe"));
    dm.ImpressoraA4NFe(QStringLiteral("NFe"));
    PacoteNFe p(conexao(), sessao, dm);
    EXPECT_EQ(p.recusa(QDate(2026, 3, 1), QDate(2026, 3, 31)), "");
    const QString pasta = p.gerarXmls(QDate(2026, 3, 1), QDate(2026, 3, 31), [](int, int) {});
    EXPECT_EQ(QDir(pasta).entryList({QStringLiteral("*.xml")}, QDir::Files).size(), 1);
    const auto linhas = p.relatorio(QDate(2026, 3, 1), QDate(2026, 3, 31));
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0].numero, 10);
}

TEST_F(PacoteNFeTest, EmailDoContadorSoComTls) {
    pos_fiscal::TdmNFe dm(conexao(), 1);
    dm.ConfiguraNFe(QStringLiteral("NFe"));
    PacoteNFe p(conexao(), sessao, dm);
    const CaminhosPacote c = p.caminhos(QDate(2026, 3, 1));
    ContaEmail conta;
    conta.host = QStringLiteral("127.0.0.1");
    conta.usuario = QStringLiteral("loja@exemplo.com.br");
    conta.senha = QStringLiteral("segredo");
    conta.seguranca = QStringLiteral("NENHUMA");
    conta.arquivoCA = test::pastaCertificados() + QStringLiteral("ca.pem");
    // A try block is used instead of EXPECT_THROW because the message matters too. No server has
    // been started yet, so it also shows that the files are checked before a connection is
    // attempted.
    try {
        p.enviar(conta, QStringLiteral("contador@exemplo.com.br"), c, QDate(2026, 3, 1));
        ADD_FAILURE() << "sent without the zip";
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Arquivo não existe!"));
    }
    // mkpath creates the parent folders as well, and the zip opened next lies in one of them.
    QDir().mkpath(c.pastaRelatorio);
    QFile zip(c.zip);
    ASSERT_TRUE(zip.open(QIODevice::WriteOnly));
    zip.write("PK");
    zip.close();
    QFile pdf(c.relatorio);
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    // These eight bytes are looked for in the received mail as their Base64 form, JVBERi0xLjQ=.
    pdf.write("%PDF-1.4");
    pdf.close();

    // A server that offers no TLS never gets the password.
    test::CaixaSmtp semTls(test::CaixaSmtp::Tls::Nenhum);
    ASSERT_TRUE(semTls.pronta) << "python3-aiosmtpd";
    conta.porta = semTls.porta;
    EXPECT_THROW(p.enviar(conta, QStringLiteral("contador@exemplo.com.br"), c, QDate(2026, 3, 1)), Erro);

    test::CaixaSmtp caixa(test::CaixaSmtp::Tls::StartTls,
                          test::pastaCertificados() + QStringLiteral("servidor.pem"),
                          test::pastaCertificados() + QStringLiteral("servidor.key"));
    ASSERT_TRUE(caixa.pronta);
    conta.porta = caixa.porta;
    conta.senha.clear(); // the sink takes no login
    // The address is given in mixed case and expected in lower case in the To header.
    p.enviar(conta, QStringLiteral("Contador@Exemplo.com.br"), c, QDate(2026, 3, 1));
    // Header words and file names travel encoded (RFC 2047).
    const auto codificado = [](const char* texto) {
        // The literal's bytes are encoded in one piece, so a match requires the sender to encode
        // the whole text as a single unit, with "ê" as UTF-8.
        return QString::fromLatin1(QByteArray(texto).toBase64());
    };
    const QString recebido = caixa.aguardar(codificado("Lista NF-e Ref.202603.pdf"));
    EXPECT_TRUE(recebido.contains(QStringLiteral("To: <contador@exemplo.com.br>"))) << recebido.toStdString();
    // The subject writes March 2026 as 032026, month first, while the file names use 202603.
    EXPECT_TRUE(recebido.contains(codificado("Arquivos XML NFe CNPJ 11.222.333/0001-81 mês 032026")))
        << recebido.toStdString();
    EXPECT_TRUE(recebido.contains(codificado("202603.zip")));
    EXPECT_TRUE(recebido.contains(QStringLiteral("JVBERi0xLjQ="))) << "the list's PDF";
}

TEST_F(PacoteNFeTest, WhatsAppSoComOnzeDigitos) {
    nota(1, 1500, "2", QDate(2026, 3, 5));
    // The first has eleven digits but also punctuation, so nothing is stripped for the caller. The
    // next two have ten and twelve digits. The last is eleven characters long with a space among
    // them, so counting characters is not enough.
    for (const char* numero : {"(11) 98765-4321", "1198765432", "119876543210", "11 98765432"}) {
        try {
            enfileirarWhatsApp(conexao(), QString::fromLatin1(numero), 1, QStringLiteral("/tmp/x-nfe.PDF"),
                               QStringLiteral("LOJA LTDA"), QStringLiteral("MARIA"),
                               QDateTime::currentDateTime());
            ADD_FAILURE() << numero << " queued";
        } catch (const Erro& e) {
            EXPECT_EQ(e.mensagem(), QStringLiteral("Número do telefone inválido!"));
        }
    }
    // A refused number must leave no row behind in the queue.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM MENSAGEM_ZAP").toInt(), 0);
    enfileirarWhatsApp(conexao(), QStringLiteral("11987654321"), 1, QStringLiteral("/tmp/x-nfe.PDF"),
                       QStringLiteral("LOJA LTDA"), QStringLiteral("MARIA"), QDateTime::currentDateTime());
    // Joining the columns checks the whole row at once. The stored number gains the prefix 55 and
    // the suffix @c.us, and the text shows the note's NUMERO, 1500, although the call passed its
    // code, 1.
    EXPECT_EQ(
        escalar("SELECT TRIM(STATUS) || '|' || TRIM(FONE) || '|' || TRIM(ORIGEM) || '|' || MENSAGEM FROM "
                "MENSAGEM_ZAP")
            .toString(),
        "PENDENTES|5511987654321@c.us|NFE|Conforme solicitado, segue o DANFE da NF-e nº 1500");
}

} // namespace
