/*
 * Tests the Sintegra file from database rows to bytes on disk. The fixture stores a month of
 * purchases, NF-e and NFC-e, and marco supplies the matching parameters. Some tests compare the
 * generated file with a saved copy, others look at single fields of the lines before they are
 * written, and two need no database because they check the period and the file name alone.
 * Changing a fixture row changes the saved copy as well as the expected order of records 54, so
 * new cases are better added inside their own test.
 */
#include "Sintegra.h"
#include "CatalogoTeste.h"
#include "GeraSped.h"
#include "uGeraSintegra.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace ortaga::test {
namespace {

using namespace ortaga::taxfiles;

// A company in March 2024 with a purchase under substitution (5405) and an interstate one (6102), an own
// NF-e sale at rate 0, two NFC-e and a series 920 NF-e on one day, stock left from 2023; and another
// company's documents, which never show.
class SintegraTest : public CatalogoTest {
protected:
    // Headers are stored before their items, and the people and products they refer to come first.
    // Codes repeat between purchases, NF-e and NFC-e without clashing because each kind has its
    // own tables.
    void SetUp() override {
        CatalogoTest::SetUp();
        inserirEmpresa(7, QStringLiteral("SC"));
        inserirEmpresa(8, QStringLiteral("SC"));
        // The CNPJ and IE are stored with punctuation, and the name holds an accent, an apostrophe
        // (doubled for SQL) and quotes, so the saved copy also covers how such text reaches
        // fixed-width fields.
        exec("UPDATE EMPRESA SET CNPJ = '11.222.333/0001-81', IE = '255.555.555', RAZAO = 'Loja d''Água "
             "\"Boa\"',"
             " CIDADE = 'Blumenau', FONE = '(47) 3333-4444', NUMERO = 'S/N', CEP = '89010000',"
             " RESPONSAVEL_EMPRESA = 'Maria' WHERE CODIGO = 7");
        // The three cover a supplier with an IE, one without, and a customer with an 11-digit CPF
        // in the CNPJ column, which record 54 must pad to 14 digits.
        pessoa(10, "12.345.678/0001-95", "251.234.567", "Distribuidora O'Brien", "SC");
        pessoa(11, "98.765.432/0001-10", "", "Atacado SP", "SP");
        pessoa(12, "123.456.789-09", "", "Cliente Final", "SC");
        inserirProduto(1, "DESCRICAO, NCM, UNIDADE, PR_CUSTO", "'Água mineral', '22021000', 'UN', 2.5");
        inserirProduto(2, "DESCRICAO, NCM, UNIDADE, PR_CUSTO", "'Refrigerante | lata', '22021000', 'LT', 3");
        inserirProduto(3, "DESCRICAO, NCM, UNIDADE, PR_CUSTO", "'Biscoito', '19053100', 'PC', 1");
        exec("UPDATE OR INSERT INTO CFOP (CODIGO, DESCRICAO, TIPO, MOV_ES) VALUES (5102, 'VENDA', 'S', 'S')"
             " MATCHING (CODIGO)");

        // Purchases fall on 5 and 6 March. The first note number is stored with leading zeros and
        // the second without; both must come out as six digits, 000123 and 000009.
        const QDate dia(2024, 3, 5);
        compra(1, 7, dia, "000123", 10, "5.00");
        // No ICMS base here, but a substitution base of 25.00 and tax of 5.00, the same 5.00 as in
        // the header above.
        item(1, 1, 1, 1, "5405", "060", "", "10", "20.00", "0", "0", "0", "25.00", "5.00", "0", "10");
        compra(2, 7, dia.addDays(1), "9", 11, "0");
        // Ordinary ICMS instead: 15.00 at 12% is 1.80, plus 0.50 of IPI.
        item(2, 2, 1, 2, "6102", "000", "102", "5", "15.00", "15.00", "12", "1.80", "0", "0", "0.50", "5");
        compra(3, 8, dia, "777", 10, "0"); // other company
        item(3, 3, 1, 3, "5102", "000", "", "1", "1.00", "0", "0", "0", "0", "0", "0", "1");

        // The sale has a value of 8.00 but no ICMS base or rate, while the series 920 note below
        // is taxed on its full 4.00 at 17%.
        nfe(1, 7, QDate(2024, 3, 10), "1", 45, 12, "S");
        nfeItem(1, 1, 1, 1, "5102", "2", "8.00", "0", "0");
        nfe(2, 7, QDate(2024, 3, 11), "920", 3, 12, "S");
        nfeItem(2, 2, 1, 3, "5102", "1", "4.00", "4.00", "17");
        nfe(3, 8, QDate(2024, 3, 10), "1", 46, 12, "S"); // other company
        nfeItem(3, 3, 1, 3, "5102", "1", "9.00", "0", "0");

        // Two receipts of one day sell the same product at the same rate: 1 + 2 units, 6.00 +
        // 12.00 = 18.00. The cancelled one is far larger, so counting it by mistake would change
        // the sums visibly.
        nfce(1, 7, QDate(2024, 3, 11), "T", 101);
        nfceItem(1, 1, 2, "1", "6.00", "6.00", "17");
        nfce(2, 7, QDate(2024, 3, 11), "T", 102);
        nfceItem(2, 2, 2, "2", "12.00", "12.00", "17");
        nfce(3, 7, QDate(2024, 3, 11), "C", 103); // cancelled
        nfceItem(3, 3, 2, "9", "54.00", "54.00", "17");
    }

    // The person is flagged as both customer and supplier, so one code can serve purchases and
    // NF-e. Names go through fromUtf8 so that accented text would survive; the codes are plain
    // ASCII.
    void pessoa(int codigo, const char* cnpj, const char* ie, const char* razao, const char* uf) {
        exec("INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO,"
             " CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO) VALUES (:C, 1,"
             " 'JURIDICA', :J, :I, :R, :R2, 'RUA', '1', 'CENTRO', 4202404, 'BLUMENAU', :U, '89010000', 'S', "
             "'S',"
             " 'N', 'N', 'N', 'N', 'S', '2020-01-01')",
             {{":C", codigo},
              {":J", QLatin1String(cnpj)},
              {":I", QLatin1String(ie)},
              {":R", QString::fromUtf8(razao)},
              {":R2", QString::fromUtf8(razao)},
              {":U", QLatin1String(uf)}});
    }
    // Issue and entry share one date, and the purchase is finished and fiscal. Of the header
    // totals only the substitution tax varies; the others stay 0 whatever the items add up to.
    void compra(int id, int empresa, const QDate& dia, const char* numero, int fornecedor,
                const char* totalSt) {
        exec("INSERT INTO COMPRA (ID, EMPRESA, FORNECEDOR, DTEMISSAO, DTENTRADA, MODELO, SERIE, NR_NOTA, "
             "STATUS,"
             " TOTAL, GERA_CP, GERA_ES, AJUSTA_PV, AJUSTA_PC, EHFISCAL, LEUXML, SUBTOTAL, FRETE, SEGURO, "
             "DESPESAS,"
             " DESCONTO, BASE_ICM, TOTAL_ICM, BASE_ST, TOTAL_ST, BASE_IPI, TOTAL_IPI, BASE_PIS, TOTAL_PIS, "
             "BASE_COF,"
             " TOTAL_COF) VALUES (:I, :E, :F, :D, :D2, '55', '1', :N, 'F', 0, 'N', 'S', 'N', 'N', 'S', 'N', "
             "0, 0,"
             " 0, 0, 0, 0, 0, 0, :ST, 0, 0, 0, 0, 0, 0)",
             {{":I", id},
              {":E", empresa},
              {":F", fornecedor},
              {":D", dia},
              {":D2", dia},
              {":N", QLatin1String(numero)},
              {":ST", QLatin1String(totalSt)}});
    }
    // The amounts are all strings, so the compiler won't notice two swapped arguments. They run
    // quantity, value, ICMS base, rate and tax, substitution base and tax, IPI, then E_MEDIO.
    // EMPRESA is 1 on the item even for purchases of company 7 or 8, so the owner is known from
    // the header alone.
    void item(int id, int compraId, int n, int produto, const char* cfop, const char* cst, const char* csosn,
              const char* qtd, const char* valor, const char* base, const char* aliq, const char* icms,
              const char* baseSt, const char* vlSt, const char* ipi, const char* eMedio) {
        exec("INSERT INTO COMPRA_ITENS (ID, FK_COMPRA, EMPRESA, ITEM, FK_PRODUTO, QTD, E_MEDIO, VL_UNITARIO,"
             " VL_ITEM, CFOP, CST_ICM, CSOSN, BASE_ICMS, ALIQ_ICMS, VL_ICMS, BASE_ST, VL_ST, BASE_IPI, "
             "ALIQ_IPI,"
             " VL_IPI, BASE_PIS, ALIQ_PIS, VL_PIS, BASE_COF, ALIQ_COF, VL_COF, FRETE1, SEGURO, DESPESA, "
             "DESCONTO)"
             " VALUES (:I, :C, 1, :N, :P, :Q, :EM, 1, :V, :CF, :CST, :CS, :B, :A, :IC, :BS, :VS, 0, 0, :IPI, "
             "0, 0,"
             " 0, 0, 0, 0, 0, 0, 0, 0)",
             {{":I", id},
              {":C", compraId},
              {":N", n},
              {":P", produto},
              {":Q", QLatin1String(qtd)},
              {":EM", QLatin1String(eMedio)},
              {":V", QLatin1String(valor)},
              {":CF", QLatin1String(cfop)},
              {":CST", QLatin1String(cst)},
              {":CS", QLatin1String(csosn)},
              {":B", QLatin1String(base)},
              {":A", QLatin1String(aliq)},
              {":IC", QLatin1String(icms)},
              {":BS", QLatin1String(baseSt)},
              {":VS", QLatin1String(vlSt)},
              {":IPI", QLatin1String(ipi)}});
    }
    // The status is fixed at 2 and AMBIENTE is not filled in; the homologation test sets it
    // afterwards, and a note left without it must still count as production.
    void nfe(int codigo, int empresa, const QDate& dia, const char* serie, int numero, int cliente,
             const char* movimento) {
        exec("INSERT INTO NFE_MASTER (CODIGO, NUMERO, MODELO, SERIE, DATA_EMISSAO, SITUACAO, FKEMPRESA, "
             "ID_CLIENTE,"
             " MOVIMENTO) VALUES (:C, :N, '55', :S, :D, '2', :E, :CL, :M)",
             {{":C", codigo},
              {":N", numero},
              {":S", QLatin1String(serie)},
              {":D", dia},
              {":E", empresa},
              {":CL", cliente},
              {":M", QLatin1String(movimento)}});
    }
    // VALOR_ICMS is stored as 0 even when a base and rate are given, so don't expect the three to
    // agree in these rows.
    void nfeItem(int codigo, int nota, int n, int produto, const char* cfop, const char* qtd,
                 const char* total, const char* base, const char* aliq) {
        exec("INSERT INTO NFE_DETALHE (CODIGO, FKNFE, ITEM, ID_PRODUTO, CFOP, CST, CSOSN, QTD, TOTAL, "
             "BASE_ICMS,"
             " ALIQ_ICMS, VALOR_ICMS) VALUES (:C, :F, :N, :P, :CF, '000', '', :Q, :T, :B, :A, 0)",
             {{":C", codigo},
              {":F", nota},
              {":N", n},
              {":P", produto},
              {":CF", QLatin1String(cfop)},
              {":Q", QLatin1String(qtd)},
              {":T", QLatin1String(total)},
              {":B", QLatin1String(base)},
              {":A", QLatin1String(aliq)}});
    }
    // numero is separate from codigo, the key that items use in FKVENDA. As in nfe, AMBIENTE stays
    // unset.
    void nfce(int codigo, int empresa, const QDate& dia, const char* situacao, int numero) {
        exec("INSERT INTO NFCE_MASTER (CODIGO, NUMERO, SERIE, MODELO, DATA_EMISSAO, SITUACAO, FKEMPRESA) "
             "VALUES"
             " (:C, :N, '1', '65', :D, :S, :E)",
             {{":C", codigo}, {":N", numero}, {":D", dia}, {":S", QLatin1String(situacao)}, {":E", empresa}});
    }
    // ITEM is fixed at 1, so this suits receipts of a single item.
    void nfceItem(int codigo, int venda, int produto, const char* qtd, const char* valor, const char* base,
                  const char* aliq) {
        exec("INSERT INTO NFCE_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO, QTD, VALOR_ITEM, BASE_ICMS, "
             "ALIQ_ICMS,"
             " VALOR_ICMS) VALUES (:C, :V, 1, :P, :Q, :VI, :B, :A, 0)",
             {{":C", codigo},
              {":V", venda},
              {":P", produto},
              {":Q", QLatin1String(qtd)},
              {":VI", QLatin1String(valor)},
              {":B", QLatin1String(base)},
              {":A", QLatin1String(aliq)}});
    }

    // The inventory date is set even when inventario is false, so the flag is the one difference
    // between the two variants. Tests for another month change the copy they receive.
    ParametrosSintegra marco(bool inventario) const {
        ParametrosSintegra p;
        p.empresa = 7;
        p.inicio = QDate(2024, 3, 1);
        p.fim = QDate(2024, 3, 31);
        p.inventario = inventario;
        p.dataInventario = QDate(2024, 3, 31);
        return p;
    }
};

// Reads the bytes as Latin-1, one character per byte, so comparing strings amounts to comparing
// files. A missing file gives an empty string, which fails against real output instead of passing
// unnoticed.
QString golden(const char* nome) {
    QFile f(QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/golden/") + QLatin1String(nome));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

// The whole file of the month: every record in its place, 126 characters each, against the checked copy.
TEST_F(SintegraTest, ArquivoDoMesConfereComOGuardado) {
    const QString pasta = QDir(pastaPrograma()).filePath(QStringLiteral("Sintegra"));
    const QString caminho = gerarSintegra(conexao(), marco(true), pasta);
    // The name is the digits of the company's CNPJ, then month and year of the period: March 2024
    // gives 032024.
    EXPECT_EQ(QFileInfo(caminho).fileName(), QStringLiteral("11222333000181_032024.txt"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // With this variable set the saved copy is rewritten first, and the comparison at the end then
    // reads the bytes just written. Only a run without it checks the output against the earlier
    // copy.
    if (qEnvironmentVariableIsSet("ORTAGA_GRAVAR_GOLDEN")) {
        QFile g(QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/golden/sintegra-032024.txt"));
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(bytes);
    }
    // Splitting at the line feed leaves one byte of the line ending on each piece, hence the + 1.
    // The piece after the last line feed is empty and is skipped.
    for (const QByteArray& linha : bytes.split('\n')) {
        if (!linha.isEmpty()) {
            EXPECT_EQ(linha.size(), sintegra::TamanhoRegistro + 1) << linha.toStdString();
        }
    }
    EXPECT_EQ(QString::fromLatin1(bytes), golden("sintegra-032024.txt"));
}

// An NFC-e and two NF-e (one of series 920) issued in homologation the same month: the file is the one of
// the production documents alone, records 50, 54, 61, 61R, 74 and 75 and the counts of 90 alike.
TEST_F(SintegraTest, DocumentosDeHomologacaoFicamDeFora) {
    // The added documents use products and a customer already in the month, so any leak would
    // alter existing totals as well as add records.
    nfce(20, 7, QDate(2024, 3, 12), "T", 201);
    nfceItem(20, 20, 1, "7", "70.00", "70.00", "17");
    nfe(20, 7, QDate(2024, 3, 12), "1", 60, 12, "S");
    nfeItem(20, 20, 1, 3, "5102", "3", "30.00", "30.00", "17");
    nfe(21, 7, QDate(2024, 3, 13), "920", 61, 12, "S");
    nfeItem(21, 21, 1, 2, "5102", "1", "11.00", "11.00", "17");
    // The insert helpers leave AMBIENTE unset, so it is marked here, after the rows exist. NF-e 1
    // gets an explicit 0 while NF-e 2 stays unset, and both must remain in the file.
    exec("UPDATE NFCE_MASTER SET AMBIENTE = 1 WHERE CODIGO = 20");
    exec("UPDATE NFE_MASTER SET AMBIENTE = 1 WHERE CODIGO IN (20, 21)");
    exec("UPDATE NFE_MASTER SET AMBIENTE = 0 WHERE CODIGO = 1"); // production, stated
    const QString pasta = QDir(pastaPrograma()).filePath(QStringLiteral("Sintegra"));
    QFile f(gerarSintegra(conexao(), marco(true), pasta));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(f.readAll()), golden("sintegra-032024.txt"));
    // One NFC-e plus two NF-e make the 3 of the message.
    EXPECT_EQ(
        avisoHomologacao(documentosHomologacao(conexao(), 7, QDate(2024, 3, 1), QDate(2024, 3, 31))),
        QStringLiteral("3 documento(s) emitido(s) em homologação no período ficaram de fora do arquivo: "
                       "não têm valor fiscal."));
    // Company 8 has documents in March, but none marked as homologation: the count is per company,
    // and a count of zero gives an empty text.
    EXPECT_EQ(avisoHomologacao(documentosHomologacao(conexao(), 8, QDate(2024, 3, 1), QDate(2024, 3, 31))),
              QString());
}

// Record 54 goes by day, note number and item, purchases before NF-e among equals, whatever order the rows
// were stored in: a note of an earlier day stored last, a purchase and an NF-e of one number on one day, a
// purchase's items stored out of order.
TEST_F(SintegraTest, ItensPorDiaNotaEItem) {
    // Takes the number and day of NF-e 1, and item 2 is stored before item 1.
    compra(4, 7, QDate(2024, 3, 10), "45", 10, "0");
    item(4, 4, 2, 2, "5102", "000", "", "1", "3.00", "0", "0", "0", "0", "0", "0", "3");
    item(5, 4, 1, 1, "5102", "000", "", "1", "2.00", "0", "0", "0", "0", "0", "0", "2");
    // Falls on the same day as purchase 2 with a lower number, 8 against 9, though it is stored
    // later.
    compra(5, 7, QDate(2024, 3, 6), "8", 11, "0");
    item(6, 5, 1, 3, "5102", "000", "", "1", "1.00", "0", "0", "0", "0", "0", "0", "1");
    QStringList ordem;
    // Cuts the 14-digit CNPJ or CPF, the six-digit note number and the three-digit item out of
    // each record 54; the offsets count from 0.
    for (const QString& l : linhasSintegra(conexao(), marco(false)))
        if (l.startsWith(QLatin1String("54")))
            ordem << l.mid(2, 14) + QLatin1Char(' ') + l.mid(21, 6) + QLatin1Char(' ') + l.mid(34, 3);
    // On 10 March item 1 of the purchase and item 1 of the NF-e come before item 2 of the
    // purchase, so the item number outranks the kind of document. The series 920 note of 11 March
    // has no line here.
    EXPECT_EQ(ordem, QStringList({"12345678000195 000123 001", "98765432000110 000008 001",
                                  "98765432000110 000009 001", "12345678000195 000045 001",
                                  "00012345678909 000045 001", "12345678000195 000045 002"}));
}

// A month with nothing: records 10, 11 and one 90 totalling 3.
TEST_F(SintegraTest, MesSemMovimentoTemTresRegistros) {
    // January lies before every document of the fixture.
    ParametrosSintegra p = marco(false);
    p.inicio = QDate(2024, 1, 1);
    p.fim = QDate(2024, 1, 31);
    const QStringList linhas = linhasSintegra(conexao(), p);
    ASSERT_EQ(linhas.size(), 3);
    // After the type, CNPJ and IE, 30 characters in all, comes the pair 99 and 00000003: the total
    // includes record 90 itself. The last character of the line is the number of records 90.
    EXPECT_EQ(linhas[2].mid(30, 10), QStringLiteral("9900000003"));
    EXPECT_EQ(linhas[2].right(1), QStringLiteral("1"));
}

TEST(Sintegra, VerificacaoDoPeriodo) {
    // Today is passed in, so the results don't depend on the clock; 11/04/2024 is rejected for
    // being one day past it.
    const QDate hoje(2024, 4, 10);
    // A null mensagem marks a period that must be accepted. naFinal tells whether the error
    // belongs to the end date. It is false for a date that can't be read, even when the unreadable
    // one is the end date, as with the blank mask in the third case.
    struct Caso {
        const char *inicio, *fim, *mensagem;
        bool naFinal;
    } casos[] = {
        {"01/03/2024", "31/03/2024", nullptr, false},
        {"31/02/2024", "31/03/2024", "Intervalo de datas inválido.", false},
        {"01/03/2024", "  /  /    ", "Intervalo de datas inválido.", false},
        {"01/04/2024", "31/03/2024", "Data final não pode ser menor que a inicial", true},
        {"01/04/2024", "11/04/2024", "Data final não pode ser maior que a data atual", true},
    };
    for (const auto& c : casos) {
        QDate i, f;
        const auto erro = verificarPeriodo(QLatin1String(c.inicio), QLatin1String(c.fim), hoje, i, f);
        // An accepted period returns no error object, so the loop moves on before the lines below
        // dereference it.
        if (!c.mensagem) {
            EXPECT_FALSE(erro) << c.inicio;
            continue;
        }
        // ASSERT rather than EXPECT: going on without an error object would dereference nothing.
        ASSERT_TRUE(erro) << c.inicio << " " << c.fim;
        EXPECT_EQ(erro->mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(erro->naDataFinal, c.naFinal);
    }
}

// Only the digits 0-9 of the CNPJ name the file: a backslash, a colon or letters never reach the path.
TEST(Sintegra, NomeDoArquivoSoComDigitos) {
    const QDate marco(2024, 3, 1);
    // The day of the date plays no part; any day of March gives 032024.
    EXPECT_EQ(nomeArquivoSintegra(QStringLiteral("11.222.333/0001-81"), marco),
              QStringLiteral("11222333000181_032024.txt"));
    // The digits on both sides of the removed characters join up, 11 and 222 to 11222, and a CNPJ
    // shorter than 14 digits is accepted.
    EXPECT_EQ(nomeArquivoSintegra(QStringLiteral("..\\..\\C:11/222"), marco),
              QStringLiteral("11222_032024.txt"));
    // With no digit left the function throws instead of returning a name made of the month alone;
    // an empty CNPJ is treated the same way.
    EXPECT_THROW(nomeArquivoSintegra(QStringLiteral("../../etc"), marco), Erro);
    EXPECT_THROW(nomeArquivoSintegra(QString(), marco), Erro);
}

// A failure while building leaves the previous file as it was.
TEST_F(SintegraTest, FalhaNaoApagaArquivoAnterior) {
    const QString pasta = QDir(pastaPrograma()).filePath(QStringLiteral("Sintegra"));
    // This first run has to succeed, since its file is the one that must survive the second.
    const QString caminho = gerarSintegra(conexao(), marco(false), pasta);
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray antes = f.readAll();
    // Closed before the second run so the test holds no handle on the file, and because a QFile
    // that is still open can't be opened again below.
    f.close();
    // A value the layout cannot hold (a negative item amount).
    exec("UPDATE COMPRA_ITENS SET VL_ITEM = -1 WHERE ID = 2");
    // The period and company are the same as before, so this run aims at the very same file name.
    EXPECT_THROW(gerarSintegra(conexao(), marco(false), pasta), sintegra::ErroSintegra);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes);
    // Exactly one file in the folder: the failed run left no partial or temporary file beside the
    // old one.
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files), QStringList{QStringLiteral("11222333000181_032024.txt")});
}

} // namespace
} // namespace ortaga::test
