/*
 * Exercises the import of the IBPT, CEST and tax classification tables from CSV files into the
 * database. Each test writes its file to the program folder, passes the path to one TabelasFiscais
 * bound to the test's connection, then compares the returned ResultadoImportacao with the rows
 * read back by SQL. Several tests first put a marker row in the table, so that a kept table can be
 * told from a replaced one. The later tests damage, cut or swell a valid file to check that the
 * stored rows survive.
 */
#include "CatalogoTeste.h"

#include "TabelasFiscais.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <memory>

using namespace ortaga;
using ortaga::test::CatalogoTest;

namespace {

const char* const cabecalhoIBPT =
    "codigo;ex;tipo;descricao;nacionalfederal;importadosfederal;estadual;municipal;vigenciainicio;"
    "vigenciafim;chave;versao;fonte\n";

class TabelasFiscaisTest : public CatalogoTest {
protected:
    // Writes the bytes untouched, so a test controls encoding and line ends exactly. Opening with
    // WriteOnly truncates, so a second call with the same name replaces the earlier file. The
    // QFile closes on return, before the importer opens the path.
    QString arquivo(const QString& nome, const QByteArray& conteudo) {
        const QString caminho = QDir(pastaPrograma()).filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return caminho;
    }
    // Turns each row into one string with its columns joined by "|", so a whole result compares
    // with a QStringList. Row order is that of the query: give an ORDER BY when more than one row
    // is expected.
    QStringList linhas(const QString& sql) {
        QStringList r;
        Consulta q(conexao(), sql);
        q.executar();
        while (q.proximo()) {
            QStringList campos;
            for (int i = 0; i < q.colunas().size(); ++i)
                campos << q.valor(i).toString();
            r << campos.join(QLatin1Char('|'));
        }
        return r;
    }
    // Marker row whose code appears in none of the files used here: finding it afterwards means
    // the table was not replaced.
    void ibptAntigo() {
        exec("INSERT INTO IBPT (CODIGO, EX, TIPO, DESCRICAO) VALUES ('11111111', '', '0', 'ANTIGO')");
    }
    void cestAntigo() {
        exec("INSERT INTO CEST (CEST, NCM, DESCRICAO) VALUES ('0100100', '38151210', 'ANTIGO')");
    }

    void SetUp() override {
        CatalogoTest::SetUp();
        // A new service for each test, so a confirmarReducao set by one test does not reach
        // another.
        servico = std::make_unique<TabelasFiscais>(conexao());
    }

    std::unique_ptr<TabelasFiscais> servico;
};

// Four data lines that leave two rows. 01012100 comes twice, the second time with an EX and a
// quoted semicolon in its description; 0101 is of kind 2 and is left out; 22030000 mixes "4.50",
// "4,5" and "25" as percentages.
const QByteArray arquivoSP = QByteArray(cabecalhoIBPT) +
                             "01012100;;0;Cavalos reprodutores;4.20;6.50;18.00;0.00;01/01/2026;30/06/2026;"
                             "A1B2C3;26.1.A;IBPT/empresometro.com.br\n"
                             "01012100;01;0;\"Cavalos; de raça\";9.99;9.99;9.99;0.00;01/01/2026;30/06/2026;"
                             "X;X;X\n"
                             "0101;;2;Análise de sistemas;13.45;13.45;0.00;2.00;01/01/2026;30/06/2026;X;X;X\n"
                             "22030000;;0;Cervejas de malte;4.50;4,5;25;0;02/01/2026;31/07/2026;X;X;X\n";

TEST_F(TabelasFiscaisTest, IbptDeOutroEstadoRecusadoSemTocarNaTabela) {
    ibptAntigo();
    const QString sp = arquivo("TabelaIBPTaxSP26.1.A.csv", arquivoSP);

    // Nothing in the contents tells the state: the SP is in the file name alone, so the same file
    // is refused for MG and accepted for SP.
    const ResultadoImportacao recusado = servico->importarIBPT(sp, "MG");
    EXPECT_EQ(recusado.situacao, ResultadoImportacao::Situacao::UfInvalida);
    EXPECT_EQ(recusado.mensagem(), "Arquivo inválido para a UF da Empresa!");
    EXPECT_EQ(linhas("SELECT CODIGO, DESCRICAO FROM IBPT"), QStringList{"11111111|ANTIGO"});

    const ResultadoImportacao r = servico->importarIBPT(sp, "SP");
    ASSERT_TRUE(r.importado()) << r.erros.join('\n').toStdString();
    EXPECT_EQ(r.mensagem(), "Dados importados com sucesso! A tabela tem agora 2 registros.");
    EXPECT_EQ(r.quantidade, 2);
    // Version, key and source come from the first data line, as the later ones hold only X there,
    // while the validity dates below come from the last. The stored rows share them too: 22030000
    // is saved with A1B2C3 although its own line says X.
    EXPECT_EQ(r.versao, "26.1.A");
    EXPECT_EQ(r.chave, "A1B2C3");
    EXPECT_EQ(r.fonte, "IBPT/empresometro.com.br");
    EXPECT_EQ(r.vigenciaInicio, QDate(2026, 1, 2)); // the last row's
    EXPECT_EQ(r.vigenciaFim, QDate(2026, 7, 31));
    // The NCM listed twice keeps its first line; the service code is left out; the old table is gone.
    EXPECT_EQ(linhas("SELECT CODIGO, EX, TIPO, DESCRICAO, NACIONALFEDERAL, IMPORTADOSFEDERAL, ESTADUAL, "
                     "MUNICIPAL, CHAVE, VERSAO FROM IBPT ORDER BY CODIGO"),
              (QStringList{"01012100||0|Cavalos reprodutores|4,2|6,5|18|0|A1B2C3|26.1.A",
                           "22030000||0|Cervejas de malte|4,5|4,5|25|0|A1B2C3|26.1.A"}));
}

TEST_F(TabelasFiscaisTest, PercentualComVirgulaEmQualquerLocale) {
    // A default-constructed QLocale takes the default in force, which setDefault changes for the
    // whole process.
    const QLocale antes;
    for (const char* nome : {"pt_BR", "C", "en_US"}) {
        QLocale::setDefault(QLocale(QLatin1String(nome)));
        const QString sp = arquivo("TabelaIBPTaxSP26.1.A.csv", arquivoSP);
        ASSERT_TRUE(servico->importarIBPT(sp, "SP").importado()) << nome;
        // The file has 4.50 here; the stored text must be "4,5" under each locale, so the
        // conversion may not lean on the default one.
        EXPECT_EQ(escalar("SELECT NACIONALFEDERAL FROM IBPT WHERE CODIGO = '22030000'").toString(), "4,5")
            << nome;
    }
    QLocale::setDefault(antes);

    // A point becomes a comma, and needless zeros go at both ends: "025.000" gives "25". Four
    // decimals are kept without rounding. A sign, a second separator or an exponent gives an empty
    // text, the same as empty input, so a caller who must tell a bad value from a missing one has
    // to look at the original text.
    const struct {
        const char* texto;
        const char* esperado;
    } casos[] = {{"4.50", "4,5"}, {"4,5", "4,5"}, {"025.000", "25"}, {"0.00", "0"}, {"13.4567", "13,4567"},
                 {"", ""},        {"-1", ""},     {"4.5.1", ""},     {"1e3", ""}};
    for (const auto& c : casos)
        EXPECT_EQ(percentualIBPT(QLatin1String(c.texto)), QLatin1String(c.esperado)) << c.texto;
}

TEST_F(TabelasFiscaisTest, IbptSoDeServicosEsvaziaATabelaELinhasRuinsSaoListadas) {
    ibptAntigo();
    // One line of kind 2 and one of kind 1: neither is kept, yet both are readable, so the import
    // succeeds and replaces the table with nothing.
    const QString servicos = arquivo(
        "TabelaIBPTaxSC26.1.A.csv", QByteArray(cabecalhoIBPT) +
                                        "0101;;2;Análise;13.45;13.45;0;2;01/01/2026;30/06/2026;X;1;F\n"
                                        "010101000;;1;Serviço;13.45;13.45;0;2;01/01/2026;30/06/2026;X;1;F\n");
    const ResultadoImportacao r = servico->importarIBPT(servicos, "SC");
    EXPECT_TRUE(r.importado());
    EXPECT_EQ(r.mensagem(), "Dados importados com sucesso! A tabela tem agora 0 registros.");
    EXPECT_EQ(r.quantidade, 0);

    // The marker goes in again because the import above emptied the table.
    ibptAntigo();
    // Unreadable lines are listed with their number, and the table stays as it was.
    const QString ruim =
        arquivo("TabelaIBPTaxSC26.1.B.csv",
                QByteArray(cabecalhoIBPT) + "01012100;;0;Cavalos;abc;6.50;18;0;01/01/2026;30/06/2026;X;1;F\n"
                                            "01012900;;0;Outros;1;1;1;1;31/02/2026;30/06/2026;X;1;F\n"
                                            "01019000;;0;\"Outros\n"
                                            "01022110;;0;Bovinos;1;1;1;1;01/01/2026;30/06/2026;X;1;F\n");
    const ResultadoImportacao r2 = servico->importarIBPT(ruim, "SC");
    EXPECT_EQ(r2.situacao, ResultadoImportacao::Situacao::Recusado);
    // ASSERT rather than EXPECT, because the next lines index the list and a shorter one must end
    // the test here.
    ASSERT_EQ(r2.erros.size(), 3);
    EXPECT_TRUE(r2.erros[0].startsWith("Linha 2:"));
    EXPECT_TRUE(r2.erros[1].startsWith("Linha 3:"));
    EXPECT_TRUE(r2.erros[2].startsWith("Linha 4:"));
    EXPECT_EQ(r2.mensagem(),
              "Erro ao importar os dados!\r\nO arquivo tem linhas recusadas, listadas em Erros: a "
              "tabela não foi alterada.");
    EXPECT_EQ(linhas("SELECT CODIGO FROM IBPT"), QStringList{"11111111"});

    // A file with the header alone leaves the table as it was.
    const QString vazio = arquivo("TabelaIBPTaxSC26.1.C.csv", QByteArray(cabecalhoIBPT));
    // Told apart from the file of services above: that one has data lines and empties the table,
    // this one has none and changes nothing.
    EXPECT_EQ(servico->importarIBPT(vazio, "SC").situacao, ResultadoImportacao::Situacao::SemLinhas);
    EXPECT_EQ(linhas("SELECT CODIGO FROM IBPT"), QStringList{"11111111"});

    // No test step writes a file under this name, so the path leads nowhere.
    EXPECT_EQ(servico->importarIBPT(QDir(pastaPrograma()).filePath("TabelaIBPTaxSC.csv"), "SC").mensagem(),
              "Arquivo não existe!");
}

TEST_F(TabelasFiscaisTest, CestGuardaApostrofosEArquivoRuimMantemATabela) {
    cestAntigo();
    // Columns matched by name, in another order, separator guessed; a quote and a would-be statement stay
    // plain text.
    const QString bom = arquivo("cest.csv", "NCM,CEST,Descrição\n"
                                            "22030000,0302100,Cerveja d'água'); DELETE FROM CEST; --\n"
                                            "2203,0302200,\"Chope, em barril\"\n");
    // The first description is unquoted and contains an apostrophe, a parenthesis and semicolons,
    // with the comma as the separator; the second needs its quotes because of the comma inside.
    // The NCM may be shorter than eight digits, as 2203 shows.
    const ResultadoImportacao r = servico->importarCEST(bom);
    ASSERT_TRUE(r.importado()) << r.erros.join('\n').toStdString();
    EXPECT_EQ(r.mensagem(), "Dados importados com sucesso! A tabela tem agora 2 registros.");
    const QStringList esperado{"0302100|22030000|Cerveja d'água'); DELETE FROM CEST; --",
                               "0302200|2203|Chope, em barril"};
    EXPECT_EQ(linhas("SELECT CEST, NCM, DESCRICAO FROM CEST ORDER BY CEST"), esperado);

    // The same file again gives the same table.
    ASSERT_TRUE(servico->importarCEST(bom).importado());
    EXPECT_EQ(linhas("SELECT CEST, NCM, DESCRICAO FROM CEST ORDER BY CEST"), esperado);

    // Files that yield no row: the old table stays.
    for (const QByteArray& ruim : {QByteArray(), QByteArray("CEST;NCM;DESCRICAO\n0101001000;1;X\n"),
                                   QByteArray("\x00\x01\x02\xff", 4)}) {
        // The three contents are an empty file, a row with a ten-digit CEST, and raw bytes. The
        // last is built with an explicit length of 4, since its leading zero byte would otherwise
        // end the string at once.
        const ResultadoImportacao rr = servico->importarCEST(arquivo("ruim.csv", ruim));
        EXPECT_FALSE(rr.importado());
        EXPECT_EQ(linhas("SELECT CEST FROM CEST ORDER BY CEST"), (QStringList{"0302100", "0302200"}));
    }
}

TEST_F(TabelasFiscaisTest, FalhaAoGravarDesfazTudo) {
    cestAntigo();
    // A row the database refuses half-way through: nothing of the new file stays, the old table is whole.
    exec("ALTER TABLE CEST ADD CONSTRAINT CK_CEST_TESTE CHECK (NCM <> '99999999')");
    // The file itself is readable, so the refusal comes from the constraint on the second row,
    // after the first was accepted. That is why the situation is Falhou and not Recusado, and why
    // both the removal of the old row and the first insert must be undone together.
    const ResultadoImportacao r = servico->importarCEST(
        arquivo("cest.csv", "CEST;NCM;DESCRICAO\n0302100;22030000;A\n0302200;99999999;B\n"));
    EXPECT_EQ(r.situacao, ResultadoImportacao::Situacao::Falhou);
    EXPECT_TRUE(r.mensagem().startsWith("Erro ao importar os dados!\r\n"));
    EXPECT_EQ(linhas("SELECT CEST, DESCRICAO FROM CEST"), QStringList{"0100100|ANTIGO"});
}

TEST_F(TabelasFiscaisTest, ClassTribEmMaiusculasECabecalhoErradoMantemATabela) {
    const QString arq = arquivo("classtrib.csv", "\"CST-IBS/CBS\";\"cClassTrib\";\"Nome cClassTrib\"\n"
                                                 "\"000\";\"000001\";\"Situações tributadas integralmente\"\n"
                                                 "\"040\";\"040001\";\"isenção\"\n"
                                                 "\"\";\"\";\"sem código\"\n");
    // Unlike an IBPT file, this one is imported in spite of a bad row: the row without codes is
    // listed in erros and the two others are stored, in upper case including the accented letters.
    const ResultadoImportacao r = servico->importarClassTrib(arq);
    ASSERT_TRUE(r.importado());
    EXPECT_EQ(r.erros.size(), 1); // the row without cClassTrib
    EXPECT_EQ(r.quantidade, 2);
    EXPECT_EQ(linhas("SELECT CST, CTRIB, DESCRICAO FROM CLASSIFICACAO_TRIBUTARIA ORDER BY CST"),
              (QStringList{"000|000001|SITUAÇÕES TRIBUTADAS INTEGRALMENTE", "040|040001|ISENÇÃO"}));

    // None of the three column names is known, so no row can be read, and the two rows from the
    // import above must remain.
    const ResultadoImportacao ruim = servico->importarClassTrib(arquivo("outro.csv", "a;b;c\n1;2;3\n"));
    EXPECT_EQ(ruim.situacao, ResultadoImportacao::Situacao::SemLinhas);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CLASSIFICACAO_TRIBUTARIA").toInt(), 2);
}

} // namespace

namespace {

QByteArray ibptDe(int linhas) {
    QByteArray r(cabecalhoIBPT);
    for (int i = 0; i < linhas; ++i)
        r += QStringLiteral("%1;;0;Item %2;4.20;6.50;18.00;0.00;01/01/2026;30/06/2026;K1;26.1.A;IBPT\r\n")
                 .arg(10000000 + i)
                 .arg(i)
                 .toUtf8();
    return r;
}

// The first `fracao` of the file, cut inside a line.
QByteArray cortado(const QByteArray& inteiro, int porCento) {
    // Trailing line ends are removed after the cut, so the last line lacks its line break even
    // when the percentage happens to fall exactly on one.
    QByteArray r = inteiro.left(inteiro.size() * porCento / 100);
    while (r.endsWith('\n') || r.endsWith('\r'))
        r.chop(1);
    return r;
}

} // namespace

// A valid table of 10,000 lines, then damaged copies of it: any refused line leaves the table as it was, and
// the error list says which lines, each entry short.
TEST_F(TabelasFiscaisTest, IbptDanificadoDeixaATabelaAnterior) {
    const QByteArray inteiro = ibptDe(10000);
    ASSERT_TRUE(servico->importarIBPT(arquivo("TabelaIBPTaxSP26.1.A.csv", inteiro), "SP").importado());
    // Row count, lowest and highest code joined by linhas: 10,000 codes starting at 10000000 end
    // at 10009999.
    const QString antes = "10000|10000000|10009999";
    const auto contagem = [&] {
        return linhas("SELECT COUNT(*), MIN(CODIGO), MAX(CODIGO) FROM IBPT").value(0);
    };
    ASSERT_EQ(contagem(), antes);

    QByteArray percentual = inteiro;
    percentual.replace("10005000;;0;Item 5000;4.20", "10005000;;0;Item 5000;abc");
    QByteArray byte = inteiro;
    // Byte 0x81 has no character in Windows-1252. The space after \x81 also ends the escape:
    // without it the digits of 7000 would be read as part of the hexadecimal number.
    byte.replace("Item 7000;", "Item \x81 7000;");
    QByteArray longa = inteiro;
    longa.replace("Item 8000;", "Item " + QByteArray(50000, 'x') + ";");
    const struct {
        const char* nome;
        QByteArray conteudo;
        const char* linha;
        const char* motivo;
    } casos[] = {
        {"cortado a 10 %", cortado(inteiro, 10),
         "Linha 1012:", "A última linha não termina com uma quebra de linha: o arquivo foi cortado."},
        {"percentual inválido", percentual, "Linha 5002:", "Percentual inválido: abc."},
        {"byte sem caractere", byte, "Linha 7002:", "O byte 0x81 não é um caractere do Windows-1252."},
        {"linha de 50.000 caracteres", longa,
         "Linha 8002:", "Linha com mais de 10.000 caracteres, o limite por linha."},
    };
    for (const auto& c : casos) {
        const ResultadoImportacao r =
            servico->importarIBPT(arquivo("TabelaIBPTaxSP26.1.B.csv", c.conteudo), "SP");
        EXPECT_EQ(r.situacao, ResultadoImportacao::Situacao::Recusado) << c.nome;
        EXPECT_EQ(r.mensagem(), "Erro ao importar os dados!\r\nO arquivo tem linhas recusadas, listadas em "
                                "Erros: a tabela não foi alterada.")
            << c.nome;
        ASSERT_EQ(r.erros.size(), 1) << c.nome << r.erros.join('\n').toStdString();
        EXPECT_TRUE(r.erros[0].startsWith(QString::fromUtf8(c.linha))) << c.nome << r.erros[0].toStdString();
        EXPECT_TRUE(r.erros[0].endsWith(QString::fromUtf8(c.motivo))) << c.nome << r.erros[0].toStdString();
        // Holds for the line of 50,000 characters as well: an entry may not carry the whole line
        // it refuses.
        EXPECT_LT(r.erros[0].size(), 300) << c.nome;
        // On a refusal, quantidade is what the table still holds, not what could be read from the
        // file.
        EXPECT_EQ(r.quantidade, 10000) << c.nome;
        EXPECT_EQ(contagem(), antes) << c.nome;
    }
}

// A service-list line (kind 2) is not kept, so a description over 255 characters there is no error.
TEST_F(TabelasFiscaisTest, IbptLinhaDeServicoComDescricaoLongaNaoEhErro) {
    const QByteArray conteudo = QByteArray(cabecalhoIBPT) +
                                "22030000;;0;Cervejas;4.50;4.5;25;0;01/01/2026;30/06/2026;K;26.1.A;IBPT\n" +
                                "0107;;2;" + QByteArray(300, 'S') +
                                ";13.45;13.45;0;2;01/01/2026;30/06/2026;K;26.1.A;IBPT\n";
    const ResultadoImportacao r = servico->importarIBPT(arquivo("TabelaIBPTaxSP26.1.A.csv", conteudo), "SP");
    EXPECT_EQ(r.situacao, ResultadoImportacao::Situacao::Importado);
    EXPECT_EQ(r.erros, QStringList());
    // One row takes the singular "registro".
    EXPECT_EQ(r.mensagem(), "Dados importados com sucesso! A tabela tem agora 1 registro.");
    EXPECT_EQ(linhas("SELECT CODIGO FROM IBPT"), QStringList{"22030000"});
}

// A Windows-1252 table keeps the letters of that code page ("–" is 0x96, a control character in Latin-1).
TEST_F(TabelasFiscaisTest, TabelaEmWindows1252GuardaAsLetrasDaPagina) {
    // Neither 0x96 nor 0xE7 as placed here is valid UTF-8, so the file can't pass for a UTF-8 one
    // and has to be decoded by the code page.
    const QByteArray conteudo =
        QByteArray(cabecalhoIBPT) +
        "22030000;;0;Cervejas \x96 malte \xE7;4.50;4.5;25;0;01/01/2026;30/06/2026;K;1;F\n";
    ASSERT_TRUE(servico->importarIBPT(arquivo("TabelaIBPTaxSP26.1.A.csv", conteudo), "SP").importado());
    EXPECT_EQ(linhas("SELECT DESCRICAO FROM IBPT"), QStringList{QString::fromUtf8("Cervejas – malte ç")});
}

// A file cut at a line end reads whole: one that would leave far fewer rows than the table holds is asked
// about with both counts, and answered "Não" the table stays; answered "Sim" it is replaced, and the message
// says how many rows the table holds now. A file of about the same size is not asked about.
TEST_F(TabelasFiscaisTest, ArquivoComMuitoMenosLinhasPerguntaAntesDeSubstituir) {
    QByteArray cest("CEST;NCM;DESCRICAO\r\n");
    for (int i = 0; i < 1000; ++i)
        cest += QStringLiteral("%1;22030000;Bebida numero %2\r\n").arg(1000000 + i).arg(i).toUtf8();
    ASSERT_TRUE(servico->importarCEST(arquivo("cest.csv", cest)).importado());
    // Cuts just before item 101, right after a line break: items 0 to 100 remain, 101 whole lines
    // with no trace of a cut.
    const QByteArray curto = cest.left(cest.indexOf("1000101;"));
    std::vector<std::pair<int, int>> perguntas;
    bool resposta = false;
    // The callback gets the rows in the table and the rows in the file, in that order, and its
    // answer decides. It refers to locals of this test, so it must not be called once the body has
    // ended.
    servico->confirmarReducao = [&](int atuais, int novas) {
        perguntas.emplace_back(atuais, novas);
        return resposta;
    };
    ResultadoImportacao r = servico->importarCEST(arquivo("cest.csv", curto));
    // Comparing the whole list also proves that the question was asked exactly once.
    EXPECT_EQ(perguntas, (std::vector<std::pair<int, int>>{{1000, 101}}));
    EXPECT_EQ(r.situacao, ResultadoImportacao::Situacao::Mantido);
    EXPECT_EQ(r.mensagem(), "Importação cancelada: a tabela não foi alterada e tem 1000 registros.");
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CEST").toInt(), 1000);

    resposta = true;
    r = servico->importarCEST(arquivo("cest.csv", curto));
    EXPECT_TRUE(r.importado());
    EXPECT_EQ(r.mensagem(), "Dados importados com sucesso! A tabela tem agora 101 registros.");
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CEST").toInt(), 101);

    // The list still holds earlier questions, which would hide whether the next import asks. That
    // file stops before item 60 and so has 60 rows against 101, about 59 %, where the one asked
    // about had 101 against 1000, about 10 %.
    perguntas.clear();
    ASSERT_TRUE(
        servico->importarCEST(arquivo("cest.csv", curto.left(curto.indexOf("1000060;")))).importado());
    EXPECT_TRUE(perguntas.empty()) << "60 de 101 não é muito menos";
}

// CEST and cClassTrib files cut inside a line are cut files, not a smaller table.
TEST_F(TabelasFiscaisTest, CestEClassTribCortadosNoMeioDeUmaLinhaMantemATabela) {
    QByteArray cest("CEST;NCM;DESCRICAO\r\n");
    QByteArray classTrib("\"CST-IBS/CBS\";\"cClassTrib\";\"Nome cClassTrib\"\r\n");
    for (int i = 0; i < 10000; ++i) {
        cest += QStringLiteral("%1;22030000;Bebida numero %2\r\n").arg(1000000 + i).arg(i).toUtf8();
        classTrib +=
            QStringLiteral("\"000\";\"%1\";\"Classe numero %2\"\r\n").arg(100000 + i).arg(i).toUtf8();
    }
    ASSERT_TRUE(servico->importarCEST(arquivo("cest.csv", cest)).importado());
    ASSERT_TRUE(servico->importarClassTrib(arquivo("ct.csv", classTrib)).importado());
    // Reads both counts anew at each call, so one comparison shows that neither import touched
    // either table.
    const auto contagens = [&] {
        return escalar("SELECT COUNT(*) FROM CEST").toString() + "/" +
               escalar("SELECT COUNT(*) FROM CLASSIFICACAO_TRIBUTARIA").toString();
    };
    ASSERT_EQ(contagens(), "10000/10000");

    const ResultadoImportacao r = servico->importarCEST(arquivo("cest.csv", cortado(cest, 10)));
    EXPECT_EQ(r.situacao, ResultadoImportacao::Situacao::Recusado);
    EXPECT_NE(r.mensagem(), "Dados importados com sucesso!");
    ASSERT_FALSE(r.erros.isEmpty());
    // Only the last entry is checked, because the cut concerns the last line of the file.
    EXPECT_TRUE(r.erros.last().endsWith("o arquivo foi cortado.")) << r.erros.last().toStdString();
    EXPECT_EQ(contagens(), "10000/10000");

    // A row without codes is merely listed for this table, but a cut refuses the whole file, since
    // the rows after it are lost.
    const ResultadoImportacao ct = servico->importarClassTrib(arquivo("ct.csv", cortado(classTrib, 10)));
    EXPECT_EQ(ct.situacao, ResultadoImportacao::Situacao::Recusado);
    EXPECT_EQ(contagens(), "10000/10000");
}

// A file over the limit is refused before it is read, naming the limit; a binary one lists a bounded number
// of short entries without its bytes. Neither changes a table.
TEST_F(TabelasFiscaisTest, ArquivoGrandeDemaisOuBinarioNaoMexeNasTabelas) {
    ibptAntigo();
    cestAntigo();
    // The name carries SP so that the IBPT import, called for SP, has no reason to refuse the
    // state; the other two imports use the same path.
    const QString grande = QDir(pastaPrograma()).filePath("TabelaIBPTaxSP26.1.A.csv");
    {
        QFile f(grande);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Sets the size without writing any data. 21 * 1024 * 1024 is 22,020,096 bytes and the
        // message must say 21 MB, so a megabyte here is 1024 * 1024. The block closes the file
        // before the imports begin.
        ASSERT_TRUE(f.resize(21 * 1024 * 1024));
    }
    // Gives the three imports one signature, so the same checks run over each.
    const std::function<ResultadoImportacao(const QString&)> importacoes[] = {
        [&](const QString& c) { return servico->importarIBPT(c, "SP"); },
        [&](const QString& c) { return servico->importarCEST(c); },
        [&](const QString& c) { return servico->importarClassTrib(c); },
    };
    for (const auto& importar : importacoes) {
        const ResultadoImportacao r = importar(grande);
        EXPECT_EQ(r.situacao, ResultadoImportacao::Situacao::Falhou);
        EXPECT_TRUE(r.mensagem().contains("O arquivo \"TabelaIBPTaxSP26.1.A.csv\" tem 21 MB; o limite para "
                                          "importar é 20 MB."))
            << r.mensagem().toStdString();
    }

    QByteArray binario;
    // A linear congruential generator with a fixed seed yields the same bytes on every run.
    // Unsigned overflow wraps by definition, and the top byte is taken because the low bits of
    // such a generator repeat after short cycles. At 2 MB the file is under the limit, so it does
    // get read.
    quint32 x = 12345;
    for (int i = 0; i < 2 * 1024 * 1024; ++i) {
        x = x * 1103515245u + 12345u;
        binario += char(x >> 24);
    }
    for (const auto& importar : importacoes) {
        const ResultadoImportacao r = importar(arquivo("TabelaIBPTaxSP26.1.A.csv", binario));
        EXPECT_FALSE(r.importado());
        // The list may exceed ErrosListados by one entry at most, however many lines the bytes
        // happen to form.
        EXPECT_LE(r.erros.size(), ErrosListados + 1);
        for (const QString& e : r.erros) {
            EXPECT_LT(e.size(), 400);
            // Apart from the line break, no control character may reach the user: neither those
            // below 0x20 nor the range 0x7F to 0x9F.
            for (const QChar c : e)
                EXPECT_TRUE(c == '\n' ||
                            (c.unicode() >= 0x20 && !(c.unicode() >= 0x7F && c.unicode() <= 0x9F)))
                    << e.toStdString();
        }
    }
    EXPECT_EQ(linhas("SELECT CODIGO FROM IBPT"), QStringList{"11111111"});
    EXPECT_EQ(linhas("SELECT CEST FROM CEST"), QStringList{"0100100"});
    // This table had no marker row, so it must still be empty.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM CLASSIFICACAO_TRIBUTARIA").toInt(), 0);
}
