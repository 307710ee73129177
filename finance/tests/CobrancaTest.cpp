/*
 * Runs Cobranca through its whole cycle against a test database, a temporary folder and a local
 * mail server. The helpers write settings, customers and titles by SQL. emitir gives titles their
 * slip numbers, while a remittance goes through novaRemessa, gravarRemessa, incluirTitulos and
 * gerarArquivo, in that order, because each step needs what the one before left in the record or
 * the database. Refusals arrive as Erro and are compared by their text, and the generated files
 * are read back and checked by column.
 */
#include "Cobranca.h"
#include "CaixaSmtp.h"
#include "FinanceiroFixture.h"
#include "ServidorHttps.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace ortaga::test {
namespace {

using financeiro::Cobranca;

class CobrancaTest : public FinanceiroTest {
protected:
    // Each test gets its own folder, removed with its contents when the fixture goes.
    QTemporaryDir pasta;

    // Creates the two folders ConfigurarBoleta insists on, and customer 5, whom titulo uses by
    // default. Settings are left out on purpose: a test that needs them calls config().
    void SetUp() override {
        FinanceiroTest::SetUp();
        QDir(pasta.path()).mkpath(QStringLiteral("Remessa"));
        QDir(pasta.path()).mkpath(QStringLiteral("Retorno"));
        cliente(5, "JOSÉ DA SILVA", "52998224725");
    }

    QString remessaDir() const { return pasta.filePath(QStringLiteral("Remessa")); }

    // The name goes to both RAZAO and FANTASIA and is read as UTF-8 because of its accents. The
    // document is stored unchecked, which lets a test register one of an impossible length.
    void cliente(int codigo, const char* nome, const char* cnpj, int empresa = 1) {
        exec(
            "INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO, "
            "CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO, EMAIL1) VALUES "
            "(:C, :E, "
            "'FISICA', :D, 'ISENTO', :N, :N, 'RUA A', '1', 'CENTRO', 1501402, 'BELEM', 'PA', '66000000', "
            "'S', "
            "'N', 'N', 'N', 'N', 'N', 'S', '2020-01-01', 'jose@exemplo.com.br')",
            {{":C", codigo},
             {":E", empresa},
             {":N", QString::fromUtf8(nome)},
             {":D", QString::fromLatin1(cnpj)}});
    }

    // The default null nboleto is a title without a slip number, which emitir will then assign.
    // The title starts open, with nothing received and not yet sent in a remittance.
    void titulo(int codigo, const char* valor, const QVariant& nboleto = QVariant(), int empresa = 1,
                int cliente = 5, const char* tipo = "B") {
        exec("INSERT INTO CRECEBER (CODIGO, FKEMPRESA, FKCLIENTE, DATA, DOC, DTVENCIMENTO, VALOR, DESCONTO, "
             "JUROS, "
             "VRECEBIDO, VL_RESTANTE, SITUACAO, TIPO, FLAG, NBOLETO, REMESSA, REMESSA_REENVIAR) VALUES (:C, "
             ":E, :CL, "
             "'2026-12-01', 'DOC', '2027-01-15', :V, 0, 0, 0, :V, 'A', :T, 'N', :NB, 'N', 'N')",
             {{":C", codigo},
              {":E", empresa},
              {":CL", cliente},
              {":V", QString::fromLatin1(valor)},
              {":T", QString::fromLatin1(tipo)},
              {":NB", nboleto}});
    }

    // Can be called again in the same test to switch bank or layout: MATCHING finds company 1's
    // row and overwrites it. Every listed column is written each time, so a call without inicio
    // also clears the start number. The blanks around 4567890 are deliberate: a test checks that
    // they are removed.
    void config(const char* tipo = "cobBancoDoBrasil", const char* cnab = "CNAB 240", int banco = 1,
                const QVariant& inicio = QVariant()) {
        exec("UPDATE OR INSERT INTO CBR_CONFIG (ID_EMPRESA, DIRENVIA, DIRRECEBE, CNAB, TIPOCOBRANCA, "
             "CODBANCO, "
             "AGENCIA, AGENCIAD, CONTA, CONTADIG, CODCEDENTE, CONVENIO, CARTEIRA, MODALIDADE, ESPECIEDOC, "
             "COBMOEDA, "
             "LOCALPAGTO, INSTRUCAO1, INSTRUCAO2, NUMERO_BOLETO) VALUES (1, :R, :T, :CNAB, :TIPO, :B, 1234, "
             "'5', "
             "'98765', '4', ' 4567890 ', '1234567', '17', '019', 'DM', 'R$', 'PAGAVEL EM QUALQUER BANCO', "
             "'5', '', "
             ":N) MATCHING (ID_EMPRESA)",
             {{":R", remessaDir()},
              {":T", pasta.filePath(QStringLiteral("Retorno"))},
              {":CNAB", QString::fromLatin1(cnab)},
              {":TIPO", QString::fromLatin1(tipo)},
              {":B", banco},
              {":N", inicio}});
    }

    // Returns the message of the Erro thrown by f, or an empty string when f succeeds, so
    // isEmpty() on the result means success. Other exceptions pass through and fail the test.
    template <typename F> QString mensagemDoErro(F&& f) {
        try {
            f();
        } catch (const Erro& e) {
            return e.mensagem();
        }
        return QString();
    }
};

TEST_F(CobrancaTest, ConfiguracaoAusenteOuPastasFaltando) {
    Cobranca c(conexao(), 1);
    EXPECT_EQ(mensagemDoErro([&] { c.ConfigurarBoleta(); }),
              QStringLiteral("Configuração da cobrança não foi efetuada, favor corrigir."));
    titulo(10, "100.00");
    EXPECT_FALSE(mensagemDoErro([&] { c.emitir({10}); }).isEmpty());
    // COALESCE turns the missing number into 0, so the comparison has a value to work on.
    EXPECT_TRUE(texto("SELECT COALESCE(NBOLETO, 0) FROM CRECEBER WHERE CODIGO = 10") == QLatin1String("0"))
        << "a failed configuration numbers no title";

    config();
    // The settings keep the path, so from here they point to a folder that is gone.
    QDir(remessaDir()).removeRecursively();
    EXPECT_EQ(mensagemDoErro([&] { c.ConfigurarBoleta(); }),
              QStringLiteral("Diretório de Remessa não existe, favor verificar!\r\n\r\n") + remessaDir());
    // The sending folder has to be back first, or its own message would hide the one about the
    // return folder.
    QDir(pasta.path()).mkpath(QStringLiteral("Remessa"));
    QDir(pasta.filePath(QStringLiteral("Retorno"))).removeRecursively();
    EXPECT_TRUE(mensagemDoErro([&] {
                    c.ConfigurarBoleta();
                }).startsWith(QStringLiteral("Diretório de Retorno não existe, favor verificar!\r\n\r\n")));
    QDir(pasta.path()).mkpath(QStringLiteral("Retorno"));
    const auto cfg = c.ConfigurarBoleta();
    EXPECT_EQ(cfg.layout, boleto::LayoutRemessa::Cnab240);
    EXPECT_EQ(cfg.cedente.codigoCedente, QStringLiteral("4567890")) << "blanks around the settings removed";
    config("cobBancoDoBrasil", "CNAB 400");
    EXPECT_EQ(c.ConfigurarBoleta().layout, boleto::LayoutRemessa::Cnab400);
}

// The first slip takes the start number itself; bank 001 with wallet 17 makes the own number "17" + number;
// a reissue keeps the number.
TEST_F(CobrancaTest, NumeracaoENossoNumero) {
    // 123 is the configured start, and no slip exists yet.
    config("cobBancoDoBrasil", "CNAB 240", 1, 123);
    titulo(10, "150.00");
    titulo(11, "20.00");
    Cobranca c(conexao(), 1);
    auto e = c.emitir({10});
    ASSERT_EQ(e.boletos.size(), 1);
    EXPECT_EQ(texto("SELECT NBOLETO FROM CRECEBER WHERE CODIGO = 10"), QStringLiteral("123"));
    EXPECT_EQ(e.boletos[0].titulo.nossoNumero, QStringLiteral("17123"));
    EXPECT_EQ(e.boletos[0].titulo.numeroDocumento, QStringLiteral("123"));
    EXPECT_EQ(e.boletos[0].codigoBarras.size(), 44);
    // The last 19 digits are the agreement 1234567, the own number 17123 padded to ten digits as
    // 0000017123, and the wallet 17.
    EXPECT_EQ(e.boletos[0].codigoBarras.right(19), QStringLiteral("1234567000001712317"));
    EXPECT_EQ(e.cliente, QStringLiteral("JOSÉ DA SILVA"));
    EXPECT_EQ(e.emailCliente, QStringLiteral("jose@exemplo.com.br"));
    EXPECT_EQ(texto("SELECT TIPO FROM CRECEBER WHERE CODIGO = 10"), QStringLiteral("B"));

    // The slips come back in the order asked for, not in key order: title 11 takes the new number
    // 124 and title 10 follows with its 123.
    e = c.emitir({11, 10});
    ASSERT_EQ(e.boletos.size(), 2);
    EXPECT_EQ(e.boletos[0].titulo.numeroDocumento, QStringLiteral("124"));
    EXPECT_EQ(e.boletos[1].titulo.numeroDocumento, QStringLiteral("123")) << "a reissue keeps the number";

    // The wallet in the settings is still 17, so it is the change of bank that drops the prefix
    // from the own number.
    config("cobBradesco", "CNAB 400", 237);
    e = c.emitir({10});
    EXPECT_EQ(e.boletos[0].titulo.nossoNumero, QStringLiteral("123"));
}

// A slip charges the title's whole value: a title with money already received is refused, naming it and
// the amount, before any title of the set is numbered.
TEST_F(CobrancaTest, TituloComValorRecebidoNaoGanhaBoleto) {
    config();
    titulo(10, "100.00");
    titulo(11, "50.00");
    // 30 of the 100 already received: the title is still open, but a slip for its full value would
    // charge too much.
    exec("UPDATE CRECEBER SET VRECEBIDO = 30, VL_RESTANTE = 70, SITUACAO = 'P' WHERE CODIGO = 10");
    Cobranca c(conexao(), 1);
    // Title 11 could be issued and comes first in the list, yet it too must stay unnumbered: the
    // whole set is checked before the first number is given.
    const QString m = mensagemDoErro([&] { c.emitir({11, 10}); });
    EXPECT_TRUE(m.contains(QStringLiteral("10 (R$ 30,00 recebido)"))) << m.toStdString();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CRECEBER WHERE NBOLETO IS NOT NULL"), 0);
    // Once the refused title is left out, the same call goes through.
    EXPECT_EQ(c.emitir({11}).boletos.size(), 1);
}

// Banco do Brasil, wallet 17: a 7-digit agreement holds 10 digits of own number, so slip numbers above
// 99999 still issue; a 6-digit agreement holds 5 and says so.
TEST_F(CobrancaTest, NossoNumeroCabeNoConvenio) {
    // Starts at the first six-digit slip number. With the wallet in front it is 17100000, eight
    // digits, which fit in the ten left by a 7-digit agreement: 1234567 + 0017100000.
    config("cobBancoDoBrasil", "CNAB 240", 1, 100000);
    titulo(10, "10.00");
    titulo(11, "10.00");
    Cobranca c(conexao(), 1);
    const auto e = c.emitir({10});
    ASSERT_EQ(e.boletos.size(), 1);
    EXPECT_EQ(e.boletos[0].nossoNumero, QStringLiteral("12345670017100000"));
    // With one digit fewer in the agreement, the own number has only five digits, too few for
    // wallet and slip number together.
    exec("UPDATE CBR_CONFIG SET CONVENIO = '123456'");
    EXPECT_TRUE(mensagemDoErro([&] { c.emitir({11}); }).contains(QStringLiteral("excede os 5 dígitos")));
}

TEST_F(CobrancaTest, OutraEmpresaFicaDeFora) {
    empresa(2);
    cliente(6, "OUTRA", "11444777000161", 2);
    config();
    titulo(10, "10.00");
    // Owned by company 2 and its customer 6, while the Cobranca below works for company 1.
    titulo(20, "99.00", QVariant(), 2, 6);
    Cobranca c(conexao(), 1);
    // Another company's title is passed over without an error: the result is just empty.
    EXPECT_EQ(c.emitir({20}).boletos.size(), 0);
    auto r = c.novaRemessa();
    c.gravarRemessa(r);
    // The return value is the number of titles tied to the remittance. Both titles are open slips,
    // so a count of 2 would mean the company filter was missing.
    EXPECT_EQ(c.incluirTitulos(r.uuid), 1);
    const auto lista = c.titulosDaRemessa(r.uuid);
    ASSERT_EQ(lista.size(), 1);
    EXPECT_EQ(lista[0].codigo, 10);
    EXPECT_TRUE(texto("SELECT COALESCE(ID_CBR_REMESSA_UUID, '') FROM CRECEBER WHERE CODIGO = 20").isEmpty());
}

// One made for the session (the windows keep it for the program's life) works for the session's company as it
// is at each call: a user who changes company does not act on the former one's settings.
TEST_F(CobrancaTest, DaSessaoSegueAEmpresaDaSessao) {
    config();
    // Declared before the Cobranca, which reads it again at each call, so the session has to
    // outlive it.
    Sessao sessao;
    sessao.empresa = 1;
    Cobranca c(conexao(), sessao);
    EXPECT_EQ(c.novaRemessa().empresa, 1);
    ASSERT_TRUE(c.lerConfig().has_value());
    // Company 9 has no settings row. Had the company been copied at construction, the settings of
    // company 1 would still be found.
    sessao.empresa = 9;
    EXPECT_FALSE(c.lerConfig().has_value());
    EXPECT_EQ(mensagemDoErro([&] { c.novaRemessa(); }),
              QStringLiteral("Erro, não foi localizado registro de configuração para gerar a remessa, favor "
                             "conferir!"));
}

TEST_F(CobrancaTest, RemessaCicloCompleto) {
    config();
    // Numbered directly, without emitir, so the digits expected in the file are known beforehand.
    titulo(10, "150.00", 123);
    titulo(11, "1234.56", 124);
    titulo(12, "5.00", 125, 1, 5, "T"); // not a slip title
    Cobranca c(conexao(), 1);
    EXPECT_EQ(mensagemDoErro([&] { Cobranca(conexao(), 9).novaRemessa(); }),
              QStringLiteral("Erro, não foi localizado registro de configuração para gerar a remessa, favor "
                             "conferir!"));
    auto r = c.novaRemessa();
    // A uuid of 36 characters with its hyphens, plus the two braces.
    EXPECT_EQ(r.uuid.size(), 38);
    EXPECT_EQ(r.codigoCedente, QStringLiteral("4567890"));
    // Fills in r.id, which is why r is not const. From here the uuid ties titles to the
    // remittance, and the id selects it for generating, marking and cancelling.
    c.gravarRemessa(r);
    EXPECT_EQ(r.id, 1);
    EXPECT_EQ(c.incluirTitulos(r.uuid), 2);
    EXPECT_EQ(c.titulosDaRemessa(r.uuid).size(), 2);

    const QString caminho = c.gerarArquivo(r.id);
    EXPECT_TRUE(caminho.startsWith(remessaDir()));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray conteudo = f.readAll();
    // Eight lines: file header, batch header, two segments for each of the two titles, batch
    // trailer and file trailer.
    EXPECT_EQ(conteudo.count('\n'), 8);
    // Title 10's own number as the bank gets it: agreement 1234567, then 17 and 123 padded to ten
    // digits.
    EXPECT_TRUE(conteudo.contains("12345670000017123"));
    // The database keeps the same bytes as the file on disk; both are compared as Latin-1.
    EXPECT_EQ(texto("SELECT ARQUIVO FROM CBR_REMESSA WHERE ID_CBR_REMESSA = 1").toLatin1(), conteudo);
    // Generating marks both titles as sent and notes the file's path on them.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CRECEBER WHERE REMESSA = 'S' AND REMESSA_REENVIAR = 'N' AND "
                     "REMESSA_ARQUIVO = :L",
                     {{":L", caminho}}),
              2);
    // The customer's document and postal code are written to the remittance's own title rows.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CBR_REMESSA_TITULOS WHERE ID_CBR_REMESSA = 1 AND CLI_CNPJCPF = "
                     "'52998224725' AND CLI_ENDCEP = '66000000'"),
              2);

    // A remittance writes its file once; a second request is refused and names the file already
    // there.
    EXPECT_EQ(mensagemDoErro([&] { c.gerarArquivo(r.id); }),
              QStringLiteral("Arquivo de Remessa já foi gerado!") + caminho);

    const auto rel = c.relatorio(r.id);
    EXPECT_EQ(rel.linhas.size(), 2);
    EXPECT_EQ(rel.empresa, QStringLiteral("LOJA LTDA"));

    // Sent titles come back only when released for sending again.
    auto r2 = c.novaRemessa();
    c.gravarRemessa(r2);
    EXPECT_EQ(r2.id, 2);
    // Releases the first remittance's titles. Without this the second one would find nothing to
    // include, since both are already marked as sent.
    c.limpar(r.uuid);
    EXPECT_EQ(c.incluirTitulos(r2.uuid), 2);
    for (const auto& t : c.titulosDaRemessa(r2.uuid))
        EXPECT_EQ(t.reenvio, QStringLiteral("Sim"));
    // Takes title 10 out of the second remittance only; title 11 stays, to be freed by the
    // cancellation below.
    c.excluirTitulo(r2.uuid, 10);
    EXPECT_EQ(c.titulosDaRemessa(r2.uuid).size(), 1);

    // Sets the bank's processing date, after which the remittance can no longer be cancelled.
    c.marcarProcessada(r.id);
    EXPECT_TRUE(c.remessa(r.id)->dataProcBanco.isValid());
    EXPECT_TRUE(mensagemDoErro([&] {
                    c.cancelarRemessa(r.id);
                }).startsWith(QStringLiteral("Ocorreu erro ao tentar cancelar a Remessa.\r\n\r\n")));
    // Not processed, so it can go: its title is untied and the remittance leaves the list, where
    // only the first remains.
    c.cancelarRemessa(r2.id);
    EXPECT_TRUE(texto("SELECT COALESCE(ID_CBR_REMESSA_UUID, '') FROM CRECEBER WHERE CODIGO = 11").isEmpty());
    ASSERT_EQ(c.remessas().size(), 1);
    EXPECT_EQ(c.remessas()[0].id, r.id);
}

TEST_F(CobrancaTest, GeracaoRecusada) {
    // Every refusal below comes wrapped in this heading, compared letter by letter, so the
    // spelling here has to match the program's message.
    const QString inicio = QStringLiteral("Ocorreu erro na geraçao do arquivo da remessa:\r\n\r\n");
    config();
    // Twelve digits fit neither a CPF (11) nor a CNPJ (14).
    cliente(7, "CLIENTE DOZE DIGITOS", "123456789012");
    titulo(10, "150.00", 123, 1, 7);
    Cobranca c(conexao(), 1);
    auto r = c.novaRemessa();
    c.gravarRemessa(r);
    // The remittance is saved, but no title has been tied to it yet.
    EXPECT_EQ(mensagemDoErro([&] { c.gerarArquivo(r.id); }),
              inicio +
                  QStringLiteral("Não foram encontrados Títulos para Geração da Remessa, favor verificar!"));
    c.incluirTitulos(r.uuid);
    EXPECT_EQ(mensagemDoErro([&] { c.gerarArquivo(r.id); }),
              inicio + QStringLiteral("Erro com CPF/CNPJ Cliente: \r\n123456789012 | CLIENTE DOZE DIGITOS"));
    // No file may be left behind, because the customer's document is refused.
    EXPECT_TRUE(QDir(remessaDir()).isEmpty());
    EXPECT_TRUE(c.remessa(r.id)->localArquivo.isEmpty()) << "a failed generation can be run again";
    EXPECT_EQ(contar("SELECT COUNT(*) FROM CBR_REMESSA_TITULOS"), 0) << "rolled back";

    // With the document corrected, the next attempt can fail only for the reason it is meant to
    // show.
    exec("UPDATE PESSOA SET CNPJ = '52998224725' WHERE CODIGO = 7");
    // The remittance was created under bank 1, and the settings now say 237.
    config("cobBradesco", "CNAB 400", 237);
    EXPECT_EQ(mensagemDoErro([&] { c.gerarArquivo(r.id); }),
              inicio + QStringLiteral("Banco gerado nesta remessa difere da configuração selecionada!"));

    // A database failure after the file was written takes the file away again.
    config();
    // The settings were put back first, or the bank mismatch would stop the run before it wrote
    // anything. The trigger then breaks the update of the remittance.
    falharEm("CBR_REMESSA", "BEFORE UPDATE");
    EXPECT_TRUE(mensagemDoErro([&] { c.gerarArquivo(r.id); }).startsWith(inicio));
    EXPECT_TRUE(QDir(remessaDir()).isEmpty());
}

// The file's number at the bank (the header's NSA) counts per company and agreement: another company's
// remittance in between and a failed generation leave no gap; a new agreement starts at 1. The remittance's
// key still names the file.
TEST_F(CobrancaTest, NumeroDoArquivoSeguePorEmpresaEConvenio) {
    empresa(2);
    cliente(6, "OUTRA", "11444777000161", 2);
    config();
    // Copies company 1's settings, agreement included, but not CODCEDENTE, so company 2's count is
    // kept under a key with nothing after the slash.
    exec("INSERT INTO CBR_CONFIG (ID_EMPRESA, DIRENVIA, DIRRECEBE, CNAB, TIPOCOBRANCA, CODBANCO, AGENCIA, "
         "AGENCIAD, CONTA, CONTADIG, CONVENIO, CARTEIRA, MODALIDADE) SELECT 2, DIRENVIA, DIRRECEBE, CNAB, "
         "TIPOCOBRANCA, CODBANCO, AGENCIA, AGENCIAD, CONTA, CONTADIG, CONVENIO, CARTEIRA, MODALIDADE FROM "
         "CBR_CONFIG WHERE ID_EMPRESA = 1");
    Cobranca c1(conexao(), 1), c2(conexao(), 2);
    // Serves as both title key and slip number, so that successive titles never collide.
    int titulos = 10;
    // Prepares a remittance with one title of its own and returns its key without writing the
    // file, so a test can make the generation fail first.
    const auto gerar = [&](Cobranca& c, int empresa) {
        titulo(titulos, "10.00", titulos, empresa, empresa == 1 ? 5 : 6);
        ++titulos;
        auto r = c.novaRemessa();
        c.gravarRemessa(r);
        EXPECT_EQ(c.incluirTitulos(r.uuid), 1);
        return r.id;
    };
    // Writes the file and returns the number in its header: six digits from offset 157, columns
    // 158 to 163. Also checks that the record holds the same number and that the file is named
    // after the remittance's key, such as 000003.REM for key 3.
    const auto nsa = [&](Cobranca& c, qint64 id) {
        QFile f(c.gerarArquivo(id));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        EXPECT_TRUE(f.fileName().endsWith(QStringLiteral("%1.REM").arg(id, 6, 10, QLatin1Char('0'))));
        const int numero = f.readAll().mid(157, 6).toInt();
        EXPECT_EQ(c.remessa(id)->numeroArquivo, numero);
        return numero;
    };
    EXPECT_EQ(nsa(c1, gerar(c1, 1)), 1);
    // Same agreement, other company: the count starts again at 1.
    EXPECT_EQ(nsa(c2, gerar(c2, 2)), 1);
    // The key is kept so that the same remittance can be generated twice, first failing and then
    // succeeding.
    const qint64 terceira = gerar(c1, 1);
    falharEm("CBR_REMESSA", "BEFORE UPDATE");
    EXPECT_FALSE(mensagemDoErro([&] { c1.gerarArquivo(terceira); }).isEmpty());
    // The trigger would block any later update of CBR_REMESSA, so it goes before the retry.
    exec("DROP TRIGGER T_FALHA");
    EXPECT_EQ(nsa(c1, terceira), 2) << "the failed run gave its number back";
    exec("UPDATE CBR_CONFIG SET CONVENIO = '7654321' WHERE ID_EMPRESA = 1");
    EXPECT_EQ(nsa(c1, gerar(c1, 1)), 1);
    // Each row reads company:agreement/assignor=last number. Company 1 reached 2 under its first
    // agreement and 1 under the new one, and the old count is kept.
    EXPECT_EQ(texto("SELECT LIST(ID_EMPRESA || ':' || CONVENIO || '=' || ULTIMO, ' ') FROM (SELECT * FROM "
                    "CBR_REMESSA_SEQUENCIA ORDER BY ID_EMPRESA, CONVENIO)"),
              QStringLiteral("1:1234567/4567890=2 1:7654321/4567890=1 2:1234567/=1"));
}

// Only the code at the start of the setting reaches the file: " 06 PROTESTAR" gives 06, without
// the blank or the word, and an empty one gives 00.
TEST_F(CobrancaTest, InstrucoesDoArquivo) {
    const struct {
        const char* instrucao1;
        const char* instrucao2;
        int banco;
        const char* esperado; // columns 157 to 160 of the CNAB 400 detail
    } casos[] = {{"5", "", 237, "5000"}, {"", "", 237, "0000"}, {" 06 PROTESTAR", "12", 237, "0612"}};
    Cobranca c(conexao(), 1);
    int n = 10;
    for (const auto& caso : casos) {
        config("cobBradesco", "CNAB 400", caso.banco);
        // Runs after config(), which rewrites the instructions and the wallet on each pass.
        exec("UPDATE CBR_CONFIG SET INSTRUCAO1 = :A, INSTRUCAO2 = :B, CARTEIRA = '09'",
             {{":A", QString::fromLatin1(caso.instrucao1)}, {":B", QString::fromLatin1(caso.instrucao2)}});
        titulo(n, "10.00", n);
        auto r = c.novaRemessa();
        c.gravarRemessa(r);
        // One, although earlier titles are still in the table: those were marked as sent by their
        // own remittance.
        ASSERT_EQ(c.incluirTitulos(r.uuid), 1);
        QFile f(c.gerarArquivo(r.id));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll().split('\n').at(1).mid(156, 4), QByteArray(caso.esperado)) << caso.instrucao1;
        ++n;
    }
}

// "Instrução 1" holds the slip's printed text: every bank writes its remittance in both layouts whatever it
// says, the CNAB 400 detail taking a code typed there and "00" for a text (Sicredi's record has its own
// fixed instruction columns).
TEST_F(CobrancaTest, TextoDaInstrucaoEmCadaBancoELayout) {
    // One valid set of account data per bank, since each fills different fields: a blank here is a
    // setting that bank's row leaves out.
    const struct {
        const char* tipo;
        int banco;
        int agencia;
        const char *agenciaD, *conta, *contaDig, *cedente, *convenio, *carteira, *modalidade;
    } bancos[] = {
        {"cobBancoDoBrasil", 1, 1234, "5", "98765", "4", "", "1234567", "17", "019"},
        {"cobBradesco", 237, 1234, "5", "98765", "4", "4567890", "", "09", ""},
        {"cobItau", 341, 57, "", "12345", "7", "", "", "109", ""},
        {"cobCaixaEconomica", 104, 1234, "5", "", "", "005507", "", "RG", ""},
        {"cobSantander", 33, 1234, "5", "012345678", "9", "1234567", "123400012345678", "101", ""},
        {"cobSicred", 748, 100, "02", "12345", "6", "12345", "", "1", ""},
        {"cobBancoSicoob", 756, 4133, "0", "12345678", "9", "163570", "", "1", "01"},
        {"cobBanrisul", 41, 1102, "", "1234567", "8", "9000150", "", "1", ""},
    };
    const struct {
        const char* texto;
        const char* codigo;
    } textos[] = {{"", "00"}, {"01", "01"}, {"NAO RECEBER APOS 30 DIAS", "00"}};
    Cobranca c(conexao(), 1);
    // Each combination uses two new titles: 8 banks x 2 layouts x 3 texts make 48 remittances and
    // 96 titles.
    int n = 100;
    for (const auto& b : bancos)
        for (const char* cnab : {"CNAB 240", "CNAB 400"})
            for (const auto& t : textos) {
                const std::string caso = std::string(b.tipo) + " " + cnab + " '" + t.texto + "'";
                // config() goes first because it writes its own account data, which the update
                // below replaces with the bank's.
                config(b.tipo, cnab, b.banco);
                exec("UPDATE CBR_CONFIG SET AGENCIA = :A, AGENCIAD = :AD, CONTA = :C, CONTADIG = :CD, "
                     "CODCEDENTE = :CE, CONVENIO = :CV, CARTEIRA = :CA, MODALIDADE = :M, INSTRUCAO1 = :I",
                     {{":A", b.agencia},
                      {":AD", QString::fromLatin1(b.agenciaD)},
                      {":C", QString::fromLatin1(b.conta)},
                      {":CD", QString::fromLatin1(b.contaDig)},
                      {":CE", QString::fromLatin1(b.cedente)},
                      {":CV", QString::fromLatin1(b.convenio)},
                      {":CA", QString::fromLatin1(b.carteira)},
                      {":M", QString::fromLatin1(b.modalidade)},
                      {":I", QString::fromLatin1(t.texto)}});
                titulo(n, "10.00", n);
                titulo(n + 1, "20.00", n + 1);
                n += 2;
                auto r = c.novaRemessa();
                c.gravarRemessa(r);
                ASSERT_EQ(c.incluirTitulos(r.uuid), 2) << caso;
                QString caminho;
                // The path is carried out through the captured variable, so that a refusal can be
                // reported together with the bank, layout and text that caused it.
                const QString erro = mensagemDoErro([&] { caminho = c.gerarArquivo(r.id); });
                ASSERT_TRUE(erro.isEmpty()) << caso << ": " << erro.toStdString();
                QFile f(caminho);
                ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << caso;
                const QList<QByteArray> linhas = f.readAll().split('\n');
                // Five pieces: header, two details, trailer, and the empty one that split leaves
                // after the final line break.
                if (QByteArray(cnab) == "CNAB 400" && b.banco != 748) {
                    ASSERT_EQ(linhas.size(), 5) << caso;
                    for (int i : {1, 2})
                        EXPECT_EQ(linhas.at(i).mid(156, 2), QByteArray(t.codigo)) << caso;
                }
            }
}

TEST_F(CobrancaTest, EmailComPdfParaACaixaLocal) {
    Cobranca c(conexao(), 1);
    // The company has no address yet, so the call has to raise an error rather than return
    // quietly.
    const QString semEmail = mensagemDoErro([&] { c.EnviarEmal(QStringLiteral("x@y.com"), "JOSE", "%PDF"); });
    EXPECT_TRUE(semEmail.contains(QStringLiteral("não tem e-mail"))) << "the user is told nothing was sent";

    exec("UPDATE EMPRESA SET EMAIL = 'loja@exemplo.com.br'");
    CaixaSmtp caixa(CaixaSmtp::Tls::StartTls, pastaCertificados() + QStringLiteral("servidor.pem"),
                    pastaCertificados() + QStringLiteral("servidor.key"));
    // The server needs the Python package named in the message; without it the test stops here
    // instead of waiting for mail.
    ASSERT_TRUE(caixa.pronta) << "python3-aiosmtpd";
    // Inserted only after the server is up, because its port is known only then.
    exec("INSERT INTO VENDAS_PARAMETROS (EMPRESA, EMAILHOST, EMAILPORTA, EMAILUSER, EMAILTLS) VALUES (1, "
         "'127.0.0.1', :P, 'Loja@Exemplo.com.br', 'S')",
         {{":P", QString::number(caixa.porta)}});
    // The address goes in with blanks and capitals and has to arrive trimmed and in lower case.
    // The name carries a line break followed by header text, which must not turn into a header.
    // The last argument names the authority file used for the local server's certificate.
    c.EnviarEmal(QStringLiteral(" Cliente@Exemplo.com.br "), QStringLiteral("JOSÉ\r\nBcc: x@evil.com"),
                 QByteArray("%PDF-1.4 boleto"), pastaCertificados() + QStringLiteral("ca.pem"));
    const QString recebido = caixa.aguardar(QStringLiteral("Boleto.pdf"));
    EXPECT_TRUE(recebido.contains(QStringLiteral("To: <cliente@exemplo.com.br>"))) << recebido.toStdString();
    EXPECT_TRUE(recebido.contains(QStringLiteral("Cc: <loja@exemplo.com.br>"))) << recebido.toStdString();
    EXPECT_FALSE(recebido.contains(QStringLiteral("evil"))) << "the name stays inside the encoded subject";
    // The 15 bytes encode to 20 characters, short enough to stay on one base64 line, so a plain
    // search finds them.
    EXPECT_TRUE(recebido.contains(QString::fromLatin1(QByteArray("%PDF-1.4 boleto").toBase64())));
    EXPECT_TRUE(recebido.contains(QStringLiteral("Disposition-Notification-To")));
    EXPECT_EQ(recebido.count(QStringLiteral("Subject:")), 1) << "one message";
}

} // namespace
} // namespace ortaga::test
