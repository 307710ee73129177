#include "DadosSped.h"
#include "EfdChecker.h"
#include "GeraSped.h"
#include "QtPrint.h"
#include "ServicoArquivosFiscais.h"
#include "SpedMesTeste.h"
#include "VerificaEfd.h"
#include "VerificaEpc.h"

#include "Erro.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace ortaga::test {
namespace {

using namespace ortaga::taxfiles;
using fiscal::sped::efd::teste::comRegistro;
using fiscal::sped::efd::teste::lerArquivo;

class SpedTest : public SpedMesTest {
protected:
    ParametrosSped parametros() const {
        ParametrosSped p;
        p.empresa = 7;
        p.contador = 1;
        p.usuario = 3;
        p.inicio = QDate(2024, 3, 1);
        p.fim = QDate(2024, 3, 31);
        p.hoje = QDate(2024, 4, 10);
        return p;
    }
    QString pasta() const { return QDir(pastaPrograma()).filePath(QStringLiteral("Sped")); }
    int codSped(const char* arquivo) {
        return escalar(QStringLiteral("SELECT CODIGO FROM SPED WHERE FK_EMPRESA = 7 AND ARQUIVO = '%1'")
                           .arg(QLatin1String(arquivo)))
            .toInt();
    }
    // The columns of each row of a query joined by blanks, one line per row (numbers cast to text in the
    // SQL).
    std::string consulta(const QString& sql, const Parametros& p = {}) {
        Consulta c(conexao(), sql);
        c.bind(p).executar();
        QStringList r;
        while (c.proximo()) {
            QStringList campos;
            for (int i = 0; i < c.colunas().size(); ++i)
                campos << c.valor(i).toString().trimmed();
            r << campos.join(QLatin1Char(' '));
        }
        return r.join(QLatin1Char('\n')).toStdString();
    }
    static QString campo(const QString& linha, int n) { return linha.split(u'|').value(n + 1); }
};

// The purchase arithmetic, the party and unit rules and the PIS/COFINS CSTs as staged for the EFD ICMS/IPI.
TEST_F(SpedTest, EstagioDoMesSegueAsRegrasDosDocumentos) {
    ParametrosSped p = parametros();
    p.inventario = true;
    gerarSpedFiscal(conexao(), p, pasta());
    const Parametros s = {{":S", codSped("F")}};

    // Documents: purchase 123 with its charges not itemised, the cancelled one without items, model 01 kept,
    // the customer's return as an entry of party "112", the voided NF-e as "05".
    EXPECT_EQ(
        consulta("SELECT IND_OPER, COD_MOD, COD_SIT, NUM_DOC, FK_PARTICIPANTES, CAST(VL_DOC AS VARCHAR(20)), "
                 "CAST(VL_OUT_DA AS VARCHAR(20)), CAST(IND_FRT AS VARCHAR(20)) "
                 "FROM SPED_C100 WHERE FK_SPED = :S ORDER BY IND_OPER, NUM_DOC",
                 s),
        (QStringList{"0 55 00 40 112 12.00 0.00 9.00", "0 55 02 77 114 50.00 0.00 2.00",
                     "0 01 00 88 111 20.00 0.00 2.00", "0 55 00 123 110 130.00 6.00 2.00",
                     "1 55 00 45 213 20.00 0.00 9.00", "1 55 05 46 213 0.00 0.00 9.00",
                     "1 55 02 47 213 30.00 0.00 9.00", "1 65 00 101 212 10.00 0.00 9.00",
                     "1 65 02 102 212 5.00 0.00 9.00"}
             .join(QLatin1Char('\n'))
             .toStdString()));
    // Items: ST by the purchase's rate when the item has none (30 x 9/50), the not-itemised charges shared by
    // ICMS base (6/100), entries with credit CSTs, NFC-e sales keeping theirs, exit NF-e "49".
    EXPECT_EQ(
        consulta("SELECT C.NUM_DOC, I.FK_PRODUTO, CAST(I.VL_ICMS_ST AS VARCHAR(20)), CAST(I.VL_OPR AS "
                 "VARCHAR(20)),"
                 " I.CST_PIS, I.CST_COFINS, U.UNIDADE "
                 "FROM SPED_C170 I JOIN SPED_C100 C ON C.CODIGO = I.FK_C100 LEFT JOIN SPED_UNIDADE U ON "
                 "U.CODIGO = I.FK_UNIDADE WHERE C.FK_SPED = :S ORDER BY C.NUM_DOC, I.FK_PRODUTO",
                 s),
        (QStringList{"40 3 0.00 12.00 99 99 KG", "45 1 0.00 20.00 49 49 UN", "88 3 0.00 20.00 99 99 KG",
                     "101 4 0.00 10.00 01 01 CX", "102 1 0.00 5.00 01 01 CX", "123 1 5.40 72.60 50 50 UN",
                     "123 2 3.60 52.00 71 71 LT"}
             .join(QLatin1Char('\n'))
             .toStdString()));
    // Parties: suppliers of finished purchases, the customer of the authorised sale, and the customer named
    // by the entry NF-e; CPF parties without IE, the company's city and "SEM ENDEREÇO" for gaps.
    EXPECT_EQ(
        consulta("SELECT COD_PART, CNPJ, CPF, IE, COD_MUN, ENDERECO FROM SPED_PARTICIPANTES WHERE FK_SPED = "
                 ":S ORDER BY COD_PART",
                 s),
        (QStringList{"110 12345678000195  251234567 3550308 RUA DAS FLORES",
                     "111 98765432000110   3550308 SEM ENDEREÇO", "112  52998224725  3550308 AV. BRASIL",
                     "212  52998224725  3550308 AV. BRASIL", "213 11444777000161   3550308 RUA B"}
             .join(QLatin1Char('\n'))
             .toStdString()));
    EXPECT_EQ(
        consulta("SELECT UNIDADE, DESCRICAO FROM SPED_UNIDADE WHERE FK_SPED = :S ORDER BY UNIDADE", s),
        (QStringList{"CX CX-CAIXA COM DEZ UNIDADES SORTIDA", "KG KG-QUILOGRAMA", "LT LT-", "UN UN-UNIDADE"}
             .join(QLatin1Char('\n'))
             .toStdString()));
    // Inventory of 31/12/2023: movements of that day count, zero balances and company 8 do not.
    EXPECT_EQ(consulta("SELECT CAST(H.DT_INV AS VARCHAR(20)), CAST(H.VL_INV AS VARCHAR(20)), I.FK_PRODUTO, "
                       "CAST(I.QTD AS "
                       "VARCHAR(20)), CAST(I.VL_UNIT AS VARCHAR(20)), CAST(I.VL_ITEM AS VARCHAR(20)) FROM "
                       "SPED_H005 H JOIN "
                       "SPED_H010 I ON I.FK_H005 = H.CODIGO WHERE H.FK_SPED = :S ORDER BY I.CODIGO",
                       s),
              (QStringList{"45291.00 10.50 3 3.0000 1.0000 3.00", "45291.00 10.50 1 3.0000 2.5000 7.50"}
                   .join(QLatin1Char('\n'))
                   .toStdString()));
    // Analytic totals of regular documents only.
    EXPECT_EQ(consulta("SELECT C.NUM_DOC, A.CST_ICMS, A.CFOP, CAST(A.VL_OPR AS VARCHAR(20)), CAST(A.VL_ICMS "
                       "AS VARCHAR(20))"
                       " FROM SPED_C190 A JOIN SPED_C100 C "
                       "ON C.CODIGO = A.FK_C100 WHERE C.FK_SPED = :S ORDER BY C.NUM_DOC",
                       s),
              (QStringList{"40 000 1202 12.00 2.16", "45 000 5102 20.00 3.60", "101 000 5102 10.00 1.80",
                           "123 010 1102 124.60 18.00"}
                   .join(QLatin1Char('\n'))
                   .toStdString()));
}

// Purchase values of six places are read at four, rounded half away from zero, and staged at two, whoever
// copies them; documents keep the purchases' order and items their line order, and a number with letters
// keeps its digits.
TEST_F(SpedTest, ComprasDeSeisCasasEstagiadasComoLidasAQuatro) {
    const QDate dia(2024, 4, 5);
    // Entered before purchase 900 so that reading in entry order would stage it first.
    compra(901, 7, 10, "55", "NF-0042", "F", dia, "10.00495", "10", "0", "0", "0", "0", "0", "0", "0", "0");
    itemCompra(911, 901, 2, 3, "1.00005", "10.00495", "0", "0", "0", "0", "0", "0", "0.00495", "01", "01",
               "00");
    itemCompra(912, 901, 1, 1, "2", "4", "0", "0", "0", "0", "0", "0", "0", "01", "01", "00");
    exec("UPDATE COMPRA_ITENS SET DESCONTO = 0.004949 WHERE ID = 911");
    compra(900, 7, 11, "55", "42", "F", dia, "5", "5", "0", "0", "0", "0", "0", "0", "0", "0");
    itemCompra(913, 900, 1, 2, "1", "5", "0", "0", "0", "0", "0", "0", "0", "01", "01", "00");
    ParametrosSped p = parametros();
    p.inicio = QDate(2024, 4, 1);
    p.fim = QDate(2024, 4, 30);
    gerarSpedFiscal(conexao(), p, pasta());
    const Parametros s = {{":S", codSped("F")}};
    // 10.00495 is 10.0050 read, 10.01 staged; what the total holds beyond its parts (0.0050) is 0.01.
    EXPECT_EQ(consulta("SELECT TABELA_CODIGO, NUM_DOC, CAST(VL_DOC AS VARCHAR(20)), CAST(VL_MERC AS "
                       "VARCHAR(20)), CAST(VL_OUT_DA AS VARCHAR(20)) FROM SPED_C100 WHERE FK_SPED = :S AND "
                       "TABELA = 'COMPRA' ORDER BY CODIGO",
                       s),
              (QStringList{"900 42 5.00 5.00 0.00", "901 42 10.01 10.00 0.01"}
                   .join(QLatin1Char('\n'))
                   .toStdString()));
    // Operation value: 10.0050 + 0.0050 freight - 0.0049 discount = 10.0051, staged 10.01.
    EXPECT_EQ(consulta("SELECT C.TABELA_CODIGO, I.FK_PRODUTO, CAST(I.QTD AS VARCHAR(20)), CAST(I.VL_ITEM AS "
                       "VARCHAR(20)), CAST(I.VL_DESC AS VARCHAR(20)), CAST(I.VL_OPR AS VARCHAR(20)) FROM "
                       "SPED_C170 I JOIN SPED_C100 C ON C.CODIGO = I.FK_C100 WHERE C.FK_SPED = :S ORDER BY "
                       "I.CODIGO",
                       s),
              (QStringList{"900 2 1.0000 5.00 0.00 5.00", "901 1 2.0000 4.00 0.00 4.00",
                           "901 3 1.0001 10.01 0.00 10.01"}
                   .join(QLatin1Char('\n'))
                   .toStdString()));
}

// Both files of the month, checked as the validator reads them and kept as reference copies.
TEST_F(SpedTest, ArquivosDoMesIguaisAsReferencias) {
    ParametrosSped p = parametros();
    p.inventario = true;
    const QString fiscal = gerarSpedFiscal(conexao(), p, pasta());
    EXPECT_TRUE(fiscal.endsWith(QStringLiteral("/Sped/11222333000181_SPF_32024.txt")));
    const QByteArray efd = lerArquivo(fiscal);
    EXPECT_EQ(verificaArquivoEfd(efd), QStringList());
    fiscal::sped::efd::teste::confereComReferencia(efd, QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/golden"),
                                                   "11222333000181_SPF_32024.txt");

    const QString contrib = gerarSpedContribuicoes(conexao(), parametros(), pasta());
    EXPECT_TRUE(contrib.endsWith(QStringLiteral("/Sped/11222333000181_SPC_32024.txt")));
    const QByteArray epc = lerArquivo(contrib);
    EXPECT_EQ(verificaArquivoEpc(epc), QStringList());
    fiscal::sped::efd::teste::confereComReferencia(epc, QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/golden"),
                                                   "11222333000181_SPC_32024.txt");
}

// An NFC-e and an NF-e issued in homologation the same month: neither EFD carries them (documents, items,
// C190, E110, the Contribuições' blocks), both stay equal to the references.
TEST_F(SpedTest, DocumentosDeHomologacaoFicamDeFora) {
    nfce(20, 7, 201, "T", QDate(2024, 3, 20), "99");
    nfceItem(20, 20, 1, "9", "99", "01");
    nfe(20, 7, "5102", 60, "2", 13, QDate(2024, 3, 21), "77", "S");
    nfeItem(20, 20, 1, "5102", "7", "77", "01", "01");
    exec("UPDATE NFCE_MASTER SET AMBIENTE = 1 WHERE CODIGO = 20");
    exec("UPDATE NFE_MASTER SET AMBIENTE = 1 WHERE CODIGO = 20");
    ParametrosSped p = parametros();
    p.inventario = true;
    const QByteArray efd = lerArquivo(gerarSpedFiscal(conexao(), p, pasta()));
    EXPECT_EQ(verificaArquivoEfd(efd), QStringList());
    fiscal::sped::efd::teste::confereComReferencia(efd, QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/golden"),
                                                   "11222333000181_SPF_32024.txt");
    const QByteArray epc = lerArquivo(gerarSpedContribuicoes(conexao(), parametros(), pasta()));
    EXPECT_EQ(verificaArquivoEpc(epc), QStringList());
    fiscal::sped::efd::teste::confereComReferencia(epc, QStringLiteral(ORTAGA_TEST_SOURCE_DIR "/golden"),
                                                   "11222333000181_SPC_32024.txt");
    EXPECT_EQ(documentosHomologacao(conexao(), 7, p.inicio, p.fim), 2);
}

// Denied (04) and voided (05) NF-e by the rule of the file's period: written up to December 2022, the voided
// one identified without a key; not written from January 2023.
TEST_F(SpedTest, NegadasEInutilizadasPelaRegraDoPeriodo) {
    const struct {
        QDate inicio;
        QStringList c100;
    } periodos[] = {
        {QDate(2022, 12, 1),
         {"|C100|1|0||55|05|1|00000900||||||||||||||||||||||",
          "|C100|1|0||55|04|1|00000901|35240311222333000181550010000000000000000901|||||||||||||||||||||"}},
        {QDate(2023, 1, 1), {}},
    };
    int codigo = 900;
    for (const auto& periodo : periodos) {
        SCOPED_TRACE(periodo.inicio.toString(Qt::ISODate).toStdString());
        exec("DELETE FROM NFE_MASTER WHERE CODIGO >= 900");
        nfe(codigo, 7, "5102", 900, "5", 13, periodo.inicio.addDays(4), "0", "S");
        nfe(codigo + 1, 7, "5102", 901, "6", 13, periodo.inicio.addDays(5), "0", "S");
        codigo += 2;
        ParametrosSped p = parametros();
        p.inicio = periodo.inicio;
        p.fim = periodo.inicio.addMonths(1).addDays(-1);
        p.hoje = p.fim.addDays(10);
        const QByteArray efd = lerArquivo(gerarSpedFiscal(conexao(), p, pasta()));
        EXPECT_EQ(verificaArquivoEfd(efd), QStringList());
        QStringList nossas;
        for (const QString& l : comRegistro(fiscal::sped::efd::teste::linhasDe(efd), "C100"))
            if (campo(l, 7).startsWith(QLatin1String("0000090")))
                nossas << l;
        EXPECT_EQ(nossas, periodo.c100);
    }
}

// A month whose only entry NF-e and only NFC-e are cancelled stages both, each kind found on its own.
TEST_F(SpedTest, MesSoComCanceladasAsEstagia) {
    nfe(910, 7, "1202", 910, "3", 12, QDate(2024, 4, 8), "12", "E");
    nfeItem(910, 910, 3, "1202", "1", "12", "49", "49");
    nfce(910, 7, 911, "C", QDate(2024, 4, 9), "5");
    nfceItem(910, 910, 1, "2", "5", "01");
    ParametrosSped p = parametros();
    p.inicio = QDate(2024, 4, 1);
    p.fim = QDate(2024, 4, 30);
    p.hoje = QDate(2024, 5, 10);
    const QByteArray efd = lerArquivo(gerarSpedFiscal(conexao(), p, pasta()));
    EXPECT_EQ(verificaArquivoEfd(efd), QStringList());
    EXPECT_EQ(consulta("SELECT IND_OPER, COD_MOD, COD_SIT, NUM_DOC, FK_PARTICIPANTES FROM SPED_C100 WHERE "
                       "FK_SPED = :S ORDER BY IND_OPER, NUM_DOC",
                       {{":S", codSped("F")}}),
              "0 55 02 910 112\n1 65 02 911 212");
}

// A run deletes only its own generation: another company's staging (a run on another terminal) stays, and a
// regeneration of the month replaces its rows instead of adding to them.
TEST_F(SpedTest, RegeracaoApagaSoAPropriaGeracao) {
    exec("INSERT INTO SPED (CODIGO, DATA_INI, DATA_FIM, FK_EMPRESA, ARQUIVO) VALUES (900000, '2024-03-01', "
         "'2024-03-31', 8, 'F')");
    exec("INSERT INTO SPED_C100 (CODIGO, FK_SPED, COD_MOD, NUM_DOC) VALUES (900001, 900000, '55', 1)");
    exec("INSERT INTO SPED_C170 (CODIGO, FK_C100, FK_PRODUTO) VALUES (900002, 900001, 3)");
    exec("INSERT INTO SPED_PARTICIPANTES (CODIGO, FK_SPED, COD_PART) VALUES (900003, 900000, 110)");
    gerarSpedFiscal(conexao(), parametros(), pasta());
    const int primeira = codSped("F");
    const QString docs = QStringLiteral("SELECT COUNT(*) FROM SPED_C100 WHERE FK_SPED = :S");
    const int documentos = escalar(docs, {{":S", primeira}}).toInt();
    EXPECT_EQ(documentos, 9);

    ASSERT_TRUE(spedFiscalGerado(conexao(), 7, QDate(2024, 3, 1), QDate(2024, 3, 31)));
    EXPECT_FALSE(spedFiscalGerado(conexao(), 7, QDate(2024, 2, 1), QDate(2024, 2, 29)));
    ParametrosSped p = parametros();
    p.semMovimento = true;
    p.substituto = true;
    p.recibo = QStringLiteral("12.34.56");
    gerarSpedFiscal(conexao(), p, pasta());
    EXPECT_EQ(codSped("F"), primeira) << "the period's row is reused";
    EXPECT_EQ(
        escalar("SELECT SEMMOVIMENTO || REMESSA FROM SPED WHERE CODIGO = :S", {{":S", primeira}}).toString(),
        QStringLiteral("TS"));
    EXPECT_EQ(escalar(docs, {{":S", primeira}}).toInt(), 0) << "without movement nothing is staged";
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM SPED_C100 WHERE FK_SPED = 900000").toInt(), 1);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM SPED_C170 WHERE FK_C100 = 900001").toInt(), 1);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM SPED_PARTICIPANTES WHERE FK_SPED = 900000").toInt(), 1);

    gerarSpedFiscal(conexao(), parametros(), pasta());
    EXPECT_EQ(escalar(docs, {{":S", primeira}}).toInt(), documentos);
    // The EFD Contribuições keeps a log row of its own: the EFD ICMS/IPI row and staging stay.
    gerarSpedContribuicoes(conexao(), parametros(), pasta());
    EXPECT_NE(codSped("C"), primeira);
    EXPECT_EQ(escalar(docs, {{":S", primeira}}).toInt(), documentos);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM SPED WHERE FK_EMPRESA = 7").toInt(), 2);
}

// The month generated again writes the same file, byte for byte. The rows of another generation whose
// document took a key between this generation's own (keys come from one sequence, two terminals draw from
// it at once) keep their items and totals, and this generation's rows are replaced, not added to.
TEST_F(SpedTest, SegundaGeracaoIgualAPrimeiraPreservaOutraGeracaoEntreSuasChaves) {
    ParametrosSped p = parametros();
    p.inventario = true;
    const QByteArray primeira = lerArquivo(gerarSpedFiscal(conexao(), p, pasta()));
    const int s = codSped("F");
    // A key inside the range that no document of the generation holds.
    const int livre =
        escalar(QStringLiteral("SELECT FIRST 1 G.N FROM (SELECT C.CODIGO + 1 AS N FROM SPED_C100 C "
                               "WHERE C.FK_SPED = :S) G WHERE G.N < (SELECT MAX(CODIGO) FROM "
                               "SPED_C100 WHERE FK_SPED = :S2) AND NOT EXISTS (SELECT 1 FROM "
                               "SPED_C100 X WHERE X.CODIGO = G.N) ORDER BY G.N"),
                {{":S", s}, {":S2", s}})
            .toInt();
    ASSERT_GT(livre, 0) << "the generation's documents have no gap between their keys";
    exec("INSERT INTO SPED (CODIGO, DATA_INI, DATA_FIM, FK_EMPRESA, ARQUIVO) VALUES (900000, '2024-03-01', "
         "'2024-03-31', 8, 'F')");
    exec(QStringLiteral(
             "INSERT INTO SPED_C100 (CODIGO, FK_SPED, COD_MOD, NUM_DOC) VALUES (%1, 900000, '55', 1)")
             .arg(livre));
    exec(QStringLiteral("INSERT INTO SPED_C170 (CODIGO, FK_C100, FK_PRODUTO) VALUES (900002, %1, 3)")
             .arg(livre));
    exec(QStringLiteral("INSERT INTO SPED_C190 (CODIGO, FK_C100, CFOP) VALUES (900003, %1, '5102')")
             .arg(livre));
    const auto contagens = [&] {
        return consulta(
            "SELECT (SELECT COUNT(*) FROM SPED_C100 WHERE FK_SPED = :S1), (SELECT COUNT(*) FROM "
            "SPED_C170 I JOIN SPED_C100 C ON C.CODIGO = I.FK_C100 WHERE C.FK_SPED = :S2), (SELECT "
            "COUNT(*) FROM SPED_C190 I JOIN SPED_C100 C ON C.CODIGO = I.FK_C100 WHERE C.FK_SPED = "
            ":S3), (SELECT COUNT(*) FROM SPED_H010 I JOIN SPED_H005 H ON H.CODIGO = I.FK_H005 WHERE "
            "H.FK_SPED = :S4), (SELECT COUNT(*) FROM SPED_C170), (SELECT COUNT(*) FROM SPED_C190), "
            "(SELECT COUNT(*) FROM SPED_H010) FROM RDB$DATABASE",
            {{":S1", s}, {":S2", s}, {":S3", s}, {":S4", s}});
    };
    const std::string antes = contagens();

    const QByteArray segunda = lerArquivo(gerarSpedFiscal(conexao(), p, pasta()));
    EXPECT_EQ(segunda, primeira);
    EXPECT_EQ(codSped("F"), s);
    EXPECT_EQ(contagens(), antes);
    EXPECT_EQ(
        consulta("SELECT (SELECT COUNT(*) FROM SPED_C170 WHERE FK_C100 = :C1), (SELECT COUNT(*) FROM "
                 "SPED_C190 WHERE FK_C100 = :C2), (SELECT COUNT(*) FROM SPED_C100 WHERE FK_SPED = 900000) "
                 "FROM RDB$DATABASE",
                 {{":C1", livre}, {":C2", livre}}),
        "1 1 1");
}

// The service kept by the context answers for the company of each call, not the session's: the month it
// generates is the one the free functions write, and its check sees that month only.
TEST_F(SpedTest, ServicoDoContextoGeraParaAEmpresaDeCadaChamada) {
    contexto->sessao().empresa = 1;
    const auto& arquivos = contexto->servico<ServicoArquivosFiscais>();
    EXPECT_FALSE(arquivos.spedFiscalGerado(7, QDate(2024, 3, 1), QDate(2024, 3, 31)));
    const QByteArray efd = lerArquivo(arquivos.gerarSpedFiscal(parametros(), pasta()));
    EXPECT_TRUE(arquivos.spedFiscalGerado(7, QDate(2024, 3, 1), QDate(2024, 3, 31)));
    EXPECT_FALSE(arquivos.spedFiscalGerado(1, QDate(2024, 3, 1), QDate(2024, 3, 31)));
    EXPECT_EQ(efd, lerArquivo(gerarSpedFiscal(conexao(), parametros(), pasta())));
    const QByteArray epc = lerArquivo(arquivos.gerarSpedContribuicoes(parametros(), pasta()));
    EXPECT_EQ(epc, lerArquivo(gerarSpedContribuicoes(conexao(), parametros(), pasta())));
    EXPECT_TRUE(efd.contains("|0000|") && epc.contains("|0000|"));
    EXPECT_EQ(arquivos.cnpjEmpresa(7), cnpjEmpresaSped(conexao(), 7));
}

// A party whose document is neither a CPF nor a CNPJ stops the run with a message naming it; nothing of the
// run is kept, neither rows nor file.
TEST_F(SpedTest, FalhaNaoDeixaEstagioNemArquivo) {
    exec("UPDATE PESSOA SET CNPJ = '123.456.789.012' WHERE CODIGO = 10");
    try {
        gerarSpedContribuicoes(conexao(), parametros(), pasta());
        FAIL() << "a 12-digit document was accepted";
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(),
                  QStringLiteral("O CPF/CNPJ \"123.456.789.012\" do participante 10 - Distribuidora "
                                 "Água Boa é inválido. Corrija o cadastro e gere o arquivo novamente."));
    }
    for (const char* t :
         {"SPED", "SPED_C100", "SPED_C170", "SPED_PARTICIPANTES", "SPED_UNIDADE", "SPED_PRODUTOS"})
        EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))).toInt(), 0) << t;
    EXPECT_TRUE(QDir(pasta()).entryList(QDir::Files).isEmpty());
}

// A substitute file needs the receipt of the one it replaces; with it, 0000 names it and the log keeps it.
TEST_F(SpedTest, SubstitutoExigeRecibo) {
    ParametrosSped p = parametros();
    p.substituto = true;
    p.recibo = QStringLiteral("  ");
    try {
        gerarSpedContribuicoes(conexao(), p, pasta());
        FAIL();
    } catch (const Erro& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Digite o número do recibo do sped declarado anteriomente!"));
    }
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM SPED").toInt(), 0);
    p.recibo = QStringLiteral("AB.12.34.56.78.90|X");
    const QStringList l =
        fiscal::sped::efd::teste::linhasDe(lerArquivo(gerarSpedContribuicoes(conexao(), p, pasta())));
    // No special situation declared: IND_SIT_ESP stays empty.
    EXPECT_EQ(l.value(0).left(41).toStdString(), "|0000|006|1||AB.12.34.56.78.90X|01032024|");
    EXPECT_EQ(escalar("SELECT REMESSA || RECIBO FROM SPED").toString(),
              QStringLiteral("SAB.12.34.56.78.90|X"));
}

// Without movement the EFD Contribuições still carries the accountant, the regime and the establishment, and
// block C says it has no data.
TEST_F(SpedTest, ContribuicoesSemMovimento) {
    ParametrosSped p = parametros();
    p.semMovimento = true;
    const QByteArray bytes = lerArquivo(gerarSpedContribuicoes(conexao(), p, pasta()));
    EXPECT_EQ(verificaArquivoEpc(bytes), QStringList());
    QStringList registros;
    for (const QString& l : fiscal::sped::efd::teste::linhasDe(bytes))
        if (l.startsWith(QLatin1String("|0")) || l.startsWith(QLatin1String("|C")))
            registros << l.mid(1, 4);
    EXPECT_EQ(registros.join(u' '), QStringLiteral("0000 0001 0100 0110 0140 0990 C001 C990"));
    EXPECT_EQ(comRegistro(fiscal::sped::efd::teste::linhasDe(bytes), "0001"), QStringList{"|0001|0|"});
    EXPECT_EQ(comRegistro(fiscal::sped::efd::teste::linhasDe(bytes), "C001"), QStringList{"|C001|1|"});
    EXPECT_EQ(escalar("SELECT SEMMOVIMENTO FROM SPED").toString(), QStringLiteral("T"));
}

// A month of more documents than the files take at once: written a portion at a time, each document once and
// in order with its items and totals, the counts of blocks C and 9 those of the lines.
TEST_F(SpedTest, MesGrandeGravadoEmPartes) {
    const auto registros = [](const QByteArray& bytes, const char* reg) {
        return comRegistro(fiscal::sped::efd::teste::linhasDe(bytes), reg);
    };
    const QByteArray antesEfd = lerArquivo(gerarSpedFiscal(conexao(), parametros(), pasta()));
    const QByteArray antesEpc = lerArquivo(gerarSpedContribuicoes(conexao(), parametros(), pasta()));
    constexpr int Notas = 1234;
    {
        Transacao t(conexao());
        for (int n = 1; n <= Notas; ++n) {
            nfce(1000 + n, 7, 5000 + n, "T", QDate(2024, 3, 1 + n % 28), "10");
            nfceItem(1000 + n, 1000 + n, 1 + n % 4, "1", "10", "01");
        }
        t.commit();
    }
    const QByteArray efd = lerArquivo(gerarSpedFiscal(conexao(), parametros(), pasta()));
    EXPECT_EQ(verificaArquivoEfd(efd), QStringList());
    const QStringList c100 = registros(efd, "C100");
    EXPECT_EQ(c100.size(), registros(antesEfd, "C100").size() + Notas);
    EXPECT_EQ(registros(efd, "C001"), QStringList{"|C001|0|"});
    EXPECT_EQ(registros(efd, "C190").size(), registros(antesEfd, "C190").size() + Notas);
    // The NFC-e in their number's order, each followed by its own total.
    QStringList numeros;
    const QStringList linhas = fiscal::sped::efd::teste::linhasDe(efd);
    for (qsizetype i = 0; i + 1 < linhas.size(); ++i)
        if (linhas[i].startsWith(QLatin1String("|C100|")) && campo(linhas[i], 4) == QLatin1String("65") &&
            campo(linhas[i], 7).toInt() > 5000) {
            numeros << campo(linhas[i], 7);
            EXPECT_TRUE(linhas[i + 1].startsWith(QLatin1String("|C190|"))) << linhas[i + 1].toStdString();
        }
    ASSERT_EQ(numeros.size(), Notas);
    for (int n = 1; n <= Notas; ++n)
        ASSERT_EQ(numeros[n - 1].toInt(), 5000 + n);

    const QByteArray epc = lerArquivo(gerarSpedContribuicoes(conexao(), parametros(), pasta()));
    EXPECT_EQ(verificaArquivoEpc(epc), QStringList());
    EXPECT_EQ(registros(epc, "C100").size(), registros(antesEpc, "C100").size() + Notas);
    EXPECT_EQ(registros(epc, "C001"), QStringList{"|C001|0|"});
}

// A document's items go to the file by product whatever the order they were typed in, and its totals (ICMS
// summed per CFOP) by CFOP, right after its items.
TEST_F(SpedTest, ItensPorProdutoETotaisPorCfopEmCadaDocumento) {
    {
        Transacao t(conexao());
        nfe(50, 7, "1202", 60, "2", 12, QDate(2024, 3, 20), "45", "E");
        nfeItem(51, 50, 4, "1202", "1", "20", "49", "49");
        nfeItem(52, 50, 2, "1102", "1", "10", "49", "49");
        nfeItem(53, 50, 4, "1202", "1", "15", "49", "49");
        nfeItem(54, 50, 1, "1411", "1", "0", "49", "49");
        t.commit();
    }
    const QStringList linhas =
        fiscal::sped::efd::teste::linhasDe(lerArquivo(gerarSpedFiscal(conexao(), parametros(), pasta())));
    qsizetype i = 0;
    while (i < linhas.size() && !(linhas[i].startsWith(QLatin1String("|C100|")) &&
                                  campo(linhas[i], 7) == QLatin1String("00000060")))
        ++i;
    ASSERT_LT(i + 7, linhas.size());
    QStringList documento;
    for (qsizetype j = i + 1; j <= i + 7; ++j)
        documento << linhas[j].section(u'|', 1, 3) + u'|' + linhas[j].section(u'|', 7, 7);
    EXPECT_EQ(documento, (QStringList{"C170|1|1|0,00", "C170|2|2|10,00", "C170|3|4|20,00", "C170|4|4|15,00",
                                      "C190|000|1102|1,80", "C190|000|1202|6,30", "C190|000|1411|0,00"}))
        << documento.join(u'\n').toStdString();
    // Nothing more of this document.
    ASSERT_LT(i + 8, linhas.size());
    EXPECT_FALSE(linhas[i + 8].startsWith(QLatin1String("|C170|")) ||
                 linhas[i + 8].startsWith(QLatin1String("|C190|")))
        << linhas[i + 8].toStdString();
}

TEST(VersoesSped, PorDataDeInicio) {
    namespace efd = fiscal::sped::efd;
    namespace epc = fiscal::sped::epc;
    const struct {
        QDate inicio;
        const char *fiscal, *contribuicoes;
    } casos[] = {
        {QDate(2008, 12, 1), "001", "002"}, {QDate(2012, 6, 30), "005", "002"},
        {QDate(2012, 7, 1), "006", "003"},  {QDate(2018, 7, 1), "012", "004"},
        {QDate(2019, 3, 15), "013", "004"}, {QDate(2019, 7, 1), "013", "005"},
        {QDate(2020, 7, 1), "014", "006"},  {QDate(2021, 8, 1), "015", "006"},
        {QDate(2023, 1, 1), "017", "006"},  {QDate(2025, 12, 1), "019", "006"},
        {QDate(2026, 1, 1), "020", "006"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(efd::CodVerToStr(versaoSpedFiscal(c.inicio)), QLatin1String(c.fiscal))
            << c.inicio.toString().toStdString();
        EXPECT_EQ(epc::CodVerToStr(versaoSpedContribuicoes(c.inicio)), QLatin1String(c.contribuicoes))
            << c.inicio.toString().toStdString();
    }
}

// Only the digits 0-9 of the CNPJ name the file: separators, path characters and letters are dropped, and a
// CNPJ without digits is refused.
TEST(NomeArquivoSped, SoDigitosDoCnpj) {
    EXPECT_EQ(nomeArquivoSped(QStringLiteral("11.222.333/0001-81"), QStringLiteral("SPC"), QDate(2024, 3, 1)),
              QStringLiteral("11222333000181_SPC_32024.txt"));
    EXPECT_EQ(
        nomeArquivoSped(QStringLiteral("..\\11:222/333 0001A81"), QStringLiteral("SPF"), QDate(2024, 10, 1)),
        QStringLiteral("11222333000181_SPF_102024.txt"));
    EXPECT_THROW(nomeArquivoSped(QStringLiteral("..\\..\\AB:C"), QStringLiteral("SPF"), QDate(2024, 1, 1)),
                 Erro);
    EXPECT_THROW(nomeArquivoSped(QString(), QStringLiteral("SPF"), QDate(2024, 1, 1)), Erro);
}

} // namespace
} // namespace ortaga::test
