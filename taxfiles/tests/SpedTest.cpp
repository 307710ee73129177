#include "DadosSped.h"
#include "EfdChecker.h"
#include "GeraSped.h"
#include "QtPrint.h"
#include "SpedMesTeste.h"
#include "VerificaEfd.h"
#include "VerificaEpc.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace ortaga::test {
namespace {

using namespace ortaga::taxfiles;
using fiscal::sped::efd::teste::comRegistro;
using fiscal::sped::efd::teste::lerArquivo;
using fiscal::sped::efd::teste::linhasDe;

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
    // The columns of each row of a query joined by blanks, one line per row (numbers cast to text in the SQL).
    std::string linhasDe(const QString& sql, const Parametros& p = {}) {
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
    EXPECT_EQ(linhasDe("SELECT IND_OPER, COD_MOD, COD_SIT, NUM_DOC, FK_PARTICIPANTES, CAST(VL_DOC AS VARCHAR(20)), "
                       "CAST(VL_OUT_DA AS VARCHAR(20)), CAST(IND_FRT AS VARCHAR(20)) "
                       "FROM SPED_C100 WHERE FK_SPED = :S ORDER BY IND_OPER, NUM_DOC",
                       s),
              (QStringList{"0 55 00 40 112 12.00 0.00 9.00", "0 55 02 77 114 50.00 0.00 2.00",
                           "0 01 00 88 111 20.00 0.00 2.00", "0 55 00 123 110 130.00 6.00 2.00",
                           "1 55 00 45 213 20.00 0.00 9.00", "1 55 05 46 213 0.00 0.00 9.00",
                           "1 55 02 47 213 30.00 0.00 9.00", "1 65 00 101 212 10.00 0.00 9.00",
                           "1 65 02 102 212 5.00 0.00 9.00"}.join(QLatin1Char('\n')).toStdString()));
    // Items: ST by the purchase's rate when the item has none (30 x 9/50), the not-itemised charges shared by
    // ICMS base (6/100), entries with credit CSTs, NFC-e sales keeping theirs, exit NF-e "49".
    EXPECT_EQ(linhasDe("SELECT C.NUM_DOC, I.FK_PRODUTO, CAST(I.VL_ICMS_ST AS VARCHAR(20)), CAST(I.VL_OPR AS VARCHAR(20)),"
                       " I.CST_PIS, I.CST_COFINS, U.UNIDADE "
                       "FROM SPED_C170 I JOIN SPED_C100 C ON C.CODIGO = I.FK_C100 LEFT JOIN SPED_UNIDADE U ON "
                       "U.CODIGO = I.FK_UNIDADE WHERE C.FK_SPED = :S ORDER BY C.NUM_DOC, I.FK_PRODUTO",
                       s),
              (QStringList{"40 3 0.00 12.00 99 99 KG", "45 1 0.00 20.00 49 49 UN", "88 3 0.00 20.00 99 99 KG",
                           "101 4 0.00 10.00 01 01 CX", "102 1 0.00 5.00 01 01 CX", "123 1 5.40 72.60 50 50 UN",
                           "123 2 3.60 52.00 71 71 LT"}.join(QLatin1Char('\n')).toStdString()));
    // Parties: suppliers of finished purchases, the customer of the authorised sale, and the customer named by
    // the entry NF-e; CPF parties without IE, the company's city and "SEM ENDEREÇO" for gaps.
    EXPECT_EQ(linhasDe("SELECT COD_PART, CNPJ, CPF, IE, COD_MUN, ENDERECO FROM SPED_PARTICIPANTES WHERE FK_SPED = "
                       ":S ORDER BY COD_PART",
                       s),
              (QStringList{"110 12345678000195  251234567 3550308 RUA DAS FLORES",
                           "111 98765432000110   3550308 SEM ENDEREÇO", "112  52998224725  3550308 AV. BRASIL",
                           "212  52998224725  3550308 AV. BRASIL",
                           "213 11444777000161   3550308 RUA B"}.join(QLatin1Char('\n')).toStdString()));
    EXPECT_EQ(linhasDe("SELECT UNIDADE, DESCRICAO FROM SPED_UNIDADE WHERE FK_SPED = :S ORDER BY UNIDADE", s),
              (QStringList{"CX CX-CAIXA COM DEZ UNIDADES SORTIDA", "KG KG-QUILOGRAMA", "LT LT-", "UN UN-UNIDADE"}.join(QLatin1Char('\n')).toStdString()));
    // Inventory of 31/12/2023: movements of that day count, zero balances and company 8 do not.
    EXPECT_EQ(linhasDe("SELECT CAST(H.DT_INV AS VARCHAR(20)), CAST(H.VL_INV AS VARCHAR(20)), I.FK_PRODUTO, CAST(I.QTD AS "
                       "VARCHAR(20)), CAST(I.VL_UNIT AS VARCHAR(20)), CAST(I.VL_ITEM AS VARCHAR(20)) FROM SPED_H005 H JOIN "
                       "SPED_H010 I ON I.FK_H005 = H.CODIGO WHERE H.FK_SPED = :S ORDER BY I.CODIGO",
                       s),
              (QStringList{"45291.00 10.50 3 3.0000 1.0000 3.00", "45291.00 10.50 1 3.0000 2.5000 7.50"}.join(QLatin1Char('\n')).toStdString()));
    // Analytic totals of regular documents only.
    EXPECT_EQ(linhasDe("SELECT C.NUM_DOC, A.CST_ICMS, A.CFOP, CAST(A.VL_OPR AS VARCHAR(20)), CAST(A.VL_ICMS AS VARCHAR(20))"
                       " FROM SPED_C190 A JOIN SPED_C100 C "
                       "ON C.CODIGO = A.FK_C100 WHERE C.FK_SPED = :S ORDER BY C.NUM_DOC",
                       s),
              (QStringList{"40 000 1202 12.00 2.16", "45 000 5102 20.00 3.60", "101 000 5102 10.00 1.80",
                           "123 010 1102 124.60 18.00"}.join(QLatin1Char('\n')).toStdString()));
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

} // namespace
} // namespace ortaga::test
