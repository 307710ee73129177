/*
 * Seeds a fixed month of tax data into the test database that CatalogoTest prepares, for the
 * fixtures derived from SpedMesTest. SetUp writes companies and settings first, then parties and
 * products, and last the purchases, NF-e and NFC-e that refer to them by code. The helpers each
 * insert a single row and link it only through the ids the caller passes, so a document and its
 * items must be given the same number. Tests call the same helpers to add rows of their own, and
 * have to pick ids that SetUp has not used. Expected figures and reference files depend on these
 * values, so changing one here changes what several tests must expect.
 */
#pragma once

#include "CatalogoTeste.h"

#include <QDate>
#include <QLocale>

namespace ortaga::test {

// March 2024 of company 7 (and a little of company 8, which never shows): purchases of models 55, 01 and a
// cancelled one, an entry NF-e from a customer, exit NF-e authorised, voided and cancelled, NFC-e sold and
// cancelled, and the stock of 2023 for the inventory. Amounts are chosen so that every rule of the staging
// gives a distinct figure.
class SpedMesTest : public CatalogoTest {
protected:
    void SetUp() override {
        // The default locale is switched before the base SetUp so that any QLocale
        // default-constructed from there on, by the fixture or by the code under test, is already
        // the Brazilian one.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        CatalogoTest::SetUp();
        inserirEmpresa(7, QStringLiteral("SP"));
        inserirEmpresa(8, QStringLiteral("SP"));
        // The CNPJ is stored with its punctuation, while the generated file is named by the bare
        // digits 11222333000181. ID_CIDADE matters beyond this company: a party without a city of
        // its own is staged with it.
        exec("UPDATE EMPRESA SET CNPJ = '11.222.333/0001-81', IE = '110.042.490.114', RAZAO = 'Mercado São "
             "Jorge Ltda', FANTASIA = 'São Jorge', ID_CIDADE = 3550308, NUMERO = '100', IM = '12345',"
             " EMAIL = 'loja@sjorge.com.br' WHERE CODIGO = 7");
        // Code 1 is the accountant the tests pass in ParametrosSped::contador.
        exec("INSERT INTO CONTADOR (CODIGO, NOME, CNPJ, CRC, CEP, ENDERECO, NUMERO, BAIRRO, COD_MUN, FONE, "
             "EMAIL)"
             " VALUES (1, 'Ana Contadora', '123.456.789-09', 'SP123456', '01001000', 'Praça da Sé', '10',"
             " 'Sé', 3550308, '(11)33334444', 'ana@contab.com.br')");
        // Company 7 alone gets a settings row here; company 8 exists to prove that its documents
        // and stock stay out.
        exec(
            "INSERT INTO SPED_CONFIG (FK_EMPRESA, IND_PERFIL, IND_ATIV, IND_EXP, COD_INC_TRIB, IND_APRO_CRED,"
            " COD_TIPO_CONT, IND_REG_CUM) VALUES (7, 'A', 'C', 'S', '1', '1', '1', '2')");
        // UPDATE OR INSERT with MATCHING works whether or not the CFOP is already registered,
        // where a plain INSERT could collide with an existing code.
        exec("UPDATE OR INSERT INTO CFOP (CODIGO, DESCRICAO, TIPO) VALUES (5102, 'VENDA', 'S') MATCHING "
             "(CODIGO)");
        exec("UPDATE OR INSERT INTO CFOP (CODIGO, DESCRICAO, TIPO) VALUES (1202, 'DEVOLUCAO', 'E') MATCHING "
             "(CODIGO)");
        pessoa(10, "12.345.678/0001-95", "251.234.567", "Distribuidora Água Boa", "RUA DAS FLORES", 3550308);
        // Empty address and city 0 exercise the fallbacks: the party is staged with "SEM ENDEREÇO"
        // and the company's city 3550308.
        pessoa(11, "98.765.432/0001-10", "", "Papelaria Central", "", 0);
        // The document has 11 digits, so it must land in the CPF column. This party is staged
        // twice, as 112 for the return and as 212 for the NFC-e sales.
        pessoa(12, "529.982.247-25", "", "José Cliente", "AV. BRASIL", 3550308);
        // The name holds a pipe and a line break, the characters that separate fields and records
        // in a SPED file; written unchanged they would split the party's record.
        pessoa(13, "11.444.777/0001-61", "", "Bar | do\nZé", "RUA B", 3550308);
        // Used only by cancelled purchase 2: the document still refers to party 114, but no
        // participant row is expected for it.
        pessoa(14, "33.000.167/0001-01", "", "Fornecedor Cancelado", "RUA C", 3550308);
        // The only product here with a cost, so its closing balance of 3 is valued at 3 x 2.50 =
        // 7.50. Product 3 has none and is expected at 1.0000 a unit, 3.00, which makes the
        // inventory total 10.50.
        inserirProduto(1, "DESCRICAO, NCM, UNIDADE, PR_CUSTO, TIPO",
                       "'Água mineral', '22021000', 'UN', 2.5, "
                       "'00-MERCADORIA PARA REVENDA'");
        // Unit LT is expected with an empty description, staged as "LT-".
        inserirProduto(2, "DESCRICAO, NCM, UNIDADE, TIPO",
                       "'Refrigerante lata', '22021000', 'LT', '07-MATERIAL'");
        inserirProduto(3, "DESCRICAO, NCM, UNIDADE, TIPO", "'Biscoito', '19053100', 'KG', '99-OUTROS'");
        inserirProduto(4, "DESCRICAO, NCM, UNIDADE", "'Caixa de chá', '09021000', 'CX'");
        // A unit whose text ("CX-" and the description) is longer than 20 characters.
        exec("INSERT INTO UNIDADE (CODIGO, DESCRICAO, N_DECIMAL) VALUES ('CX', 'CAIXA COM DEZ UNIDADES "
             "SORTIDA', 0)");

        const QDate d(2024, 3, 5);
        // 130 = 100 + 10 freight + 5 IPI + 9 ST + 6 not itemised; ICMS base 100, ST base 50.
        compra(1, 7, 10, "55", "000123", "F", d, "130", "100", "10", "100", "18", "50", "9", "5", "1.65",
               "7.60");
        // The operation value is expected as 60 + 3 IPI + 6 freight + 3.60 of the charges not
        // itemised = 72.60. The item's own ST is 0, and the 5.40 worked out for it is staged
        // apart, outside that sum.
        itemCompra(1, 1, 1, 1, "10", "60", "60", "18", "10.80", "30", "0", "3", "6", "01", "01", "00");
        // This item brings its own ST, which does enter the operation value: 40 + 3.60 + 2 IPI + 4
        // freight + 2.40 of the charges not itemised = 52.00. Its PIS/COFINS CST 07 is staged as
        // 71, where the 01 of the item before becomes 50.
        itemCompra(2, 1, 2, 2, "4", "40", "40", "18", "7.20", "20", "3.60", "2", "4", "07", "07", "50");
        // No items on purpose: a cancelled purchase is staged as a document with situation 02 and
        // nothing beneath it.
        compra(2, 7, 14, "55", "77", "C", d, "50", "50", "0", "0", "0", "0", "0", "0", "0", "0");
        compra(3, 7, 11, "01", "88", "F", d.addDays(1), "20", "20", "0", "0", "0", "0", "0", "0", "0", "0");
        itemCompra(3, 3, 1, 3, "2", "20", "0", "0", "0", "0", "0", "0", "0", "49", "49", "03");
        compra(4, 8, 10, "55", "99", "F", d, "70", "70", "0", "0", "0", "0", "0", "0", "0", "0");
        itemCompra(4, 4, 1, 3, "7", "70", "0", "0", "0", "0", "0", "0", "0", "01", "01", "00");

        // A return from customer 12 (an entry NF-e), and the company's sales.
        nfe(1, 7, "1202", 40, "2", 12, QDate(2024, 3, 8), "12", "E");
        nfeItem(1, 1, 3, "1202", "1", "12", "49", "49");
        nfe(2, 7, "5102", 45, "2", 13, QDate(2024, 3, 10), "20", "S");
        nfeItem(2, 2, 1, "5102", "2", "20", "01", "01");
        // Voided, with neither value nor items; it is staged with situation 05.
        nfe(3, 7, "5102", 46, "5", 13, QDate(2024, 3, 11), "0", "S");
        nfe(4, 7, "5102", 47, "3", 13, QDate(2024, 3, 12), "30", "S");
        // The cancelled NF-e has an item in the database, yet none is expected in the staging. The
        // cancelled NFC-e 102 below differs: its item is staged.
        nfeItem(4, 4, 1, "5102", "3", "30", "01", "01");
        nfce(1, 7, 101, "T", QDate(2024, 3, 15), "10");
        nfceItem(1, 1, 4, "1", "10", "01");
        nfce(2, 7, 102, "C", QDate(2024, 3, 15), "5");
        nfceItem(2, 2, 1, "2", "5", "01");

        // 2023: product 1 ends the year with 5 - 2 = 3 (both on 31/12), product 2 with 0, product 3 with 3;
        // company 8's stock never counts.
        compra(5, 7, 10, "55", "5", "F", QDate(2023, 12, 31), "0", "0", "0", "0", "0", "0", "0", "0", "0",
               "0");
        itemCompra(5, 5, 1, 1, "5", "0", "0", "0", "0", "0", "0", "0", "0", "01", "01", "00");
        itemCompra(6, 5, 2, 2, "1", "0", "0", "0", "0", "0", "0", "0", "0", "01", "01", "00");
        // Dated in June, unlike the movements of 31/12, so the balance has to add up the earlier
        // part of the year and not just its last day.
        compra(6, 7, 10, "55", "6", "F", QDate(2023, 6, 1), "0", "0", "0", "0", "0", "0", "0", "0", "0", "0");
        itemCompra(7, 6, 1, 3, "3", "0", "0", "0", "0", "0", "0", "0", "0", "01", "01", "00");
        compra(7, 8, 10, "55", "7", "F", QDate(2023, 6, 1), "0", "0", "0", "0", "0", "0", "0", "0", "0", "0");
        itemCompra(8, 7, 1, 3, "100", "0", "0", "0", "0", "0", "0", "0", "0", "01", "01", "00");
        nfce(3, 7, 90, "T", QDate(2023, 12, 31), "0");
        nfceItem(3, 3, 1, "2", "0", "01");
        nfceItem(4, 3, 2, "1", "0", "01");
    }
    void TearDown() override {
        // The base is torn down while the Brazilian locale is still in force; only then does the
        // default go back to C, so that later tests in the process do not inherit it.
        CatalogoTest::TearDown();
        QLocale::setDefault(QLocale::c());
    }

    // The cnpj argument also takes a CPF. Only razao is decoded as UTF-8; cnpj, ie and endereco
    // are read as Latin-1, so an accent in them would be stored garbled. Each party is both
    // customer and supplier and is registered under company 1, whichever company's documents use
    // it.
    void pessoa(int codigo, const char* cnpj, const char* ie, const char* razao, const char* endereco,
                int codMun) {
        exec("INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO,"
             " CODMUN, MUNICIPIO, UF, CEP, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, DT_CADASTRO) VALUES (:C, 1,"
             " 'JURIDICA', :J, :I, :R, :R2, :EN, '1', 'CENTRO', :M, 'SAO PAULO', 'SP', '01001000', 'S', 'S',"
             " 'N', 'N', 'N', 'N', 'S', '2020-01-01')",
             {{":C", codigo},
              {":J", QLatin1String(cnpj)},
              {":I", QLatin1String(ie)},
              {":R", QString::fromUtf8(razao)},
              {":R2", QString::fromUtf8(razao)},
              {":EN", QLatin1String(endereco)},
              {":M", codMun}});
    }
    // Amounts are passed as decimal text, so a value such as 10.00495 is not rounded through a
    // binary double first. Insurance, expenses and discount are fixed at 0, so whatever total
    // exceeds subtotal, freight, IPI and ST counts as charges not itemised. The number is text
    // too: "000123" is staged as 123.
    void compra(int id, int empresa, int fornecedor, const char* modelo, const char* numero,
                const char* status, const QDate& dia, const char* total, const char* subtotal,
                const char* frete, const char* baseIcm, const char* icm, const char* baseSt, const char* st,
                const char* ipi, const char* pis, const char* cofins) {
        exec("INSERT INTO COMPRA (ID, EMPRESA, FORNECEDOR, DTEMISSAO, DTENTRADA, MODELO, SERIE, NR_NOTA, "
             "STATUS,"
             " TOTAL, GERA_CP, GERA_ES, AJUSTA_PV, AJUSTA_PC, EHFISCAL, LEUXML, SUBTOTAL, FRETE, SEGURO, "
             "DESPESAS,"
             " DESCONTO, BASE_ICM, TOTAL_ICM, BASE_ST, TOTAL_ST, BASE_IPI, TOTAL_IPI, BASE_PIS, TOTAL_PIS, "
             "BASE_COF,"
             " TOTAL_COF, CHAVE) VALUES (:I, :E, :F, :D, :D2, :M, '1', :N, :S, :T, 'N', 'S', 'N', 'N', 'S', "
             "'N',"
             " :SUB, :FR, 0, 0, 0, :BI, :IC, :BS, :ST, 0, :IPI, 0, :PIS, 0, :COF, '')",
             {{":I", id},
              {":E", empresa},
              {":F", fornecedor},
              {":D", dia},
              {":D2", dia},
              {":M", QLatin1String(modelo)},
              {":N", QLatin1String(numero)},
              {":S", QLatin1String(status)},
              {":T", QLatin1String(total)},
              {":SUB", QLatin1String(subtotal)},
              {":FR", QLatin1String(frete)},
              {":BI", QLatin1String(baseIcm)},
              {":IC", QLatin1String(icm)},
              {":BS", QLatin1String(baseSt)},
              {":ST", QLatin1String(st)},
              {":IPI", QLatin1String(ipi)},
              {":PIS", QLatin1String(pis)},
              {":COF", QLatin1String(cofins)}});
    }
    // EMPRESA is written as 7 even for items of company 8's purchases, so only the COMPRA row
    // tells the company. The 100 units of item 8 stay out of the inventory on that basis.
    void itemCompra(int id, int compraId, int n, int produto, const char* qtd, const char* valor,
                    const char* base, const char* aliq, const char* icms, const char* baseSt,
                    const char* vlSt, const char* ipi, const char* frete, const char* cstPis,
                    const char* cstCof, const char* cstIpi) {
        // The PIS and COFINS values are constants that fit a value of 60 (1.65% = 0.99, 7.6% =
        // 4.56), while their bases follow valor. CFOP 1102 and CST 010 are fixed as well, so a
        // purchase's items share one analytic total.
        exec("INSERT INTO COMPRA_ITENS (ID, FK_COMPRA, EMPRESA, ITEM, FK_PRODUTO, QTD, E_MEDIO, VL_UNITARIO,"
             " VL_ITEM, CFOP, CST_ICM, CSOSN, BASE_ICMS, ALIQ_ICMS, VL_ICMS, BASE_ST, ALIQ_ST, VL_ST, "
             "BASE_IPI,"
             " ALIQ_IPI, VL_IPI, BASE_PIS, ALIQ_PIS, VL_PIS, BASE_COF, ALIQ_COF, VL_COF, FRETE1, SEGURO, "
             "DESPESA,"
             " DESCONTO, CST_PIS, CST_COF, CST_IPI) VALUES (:I, :C, 7, :N, :P, :Q, :Q2, 1, :V, '1102', "
             "'010', '',"
             " :B, :A, :IC, :BS, 18, :VS, 0, 0, :IPI, :V2, 1.65, 0.99, :V3, 7.6, 4.56, :FR, 0, 0, 0, :CP, "
             ":CC, :CI)",
             {{":I", id},
              {":C", compraId},
              {":N", n},
              {":P", produto},
              {":Q", QLatin1String(qtd)},
              {":Q2", QLatin1String(qtd)},
              {":V", QLatin1String(valor)},
              {":B", QLatin1String(base)},
              {":A", QLatin1String(aliq)},
              {":IC", QLatin1String(icms)},
              {":BS", QLatin1String(baseSt)},
              {":VS", QLatin1String(vlSt)},
              {":IPI", QLatin1String(ipi)},
              {":V2", QLatin1String(valor)},
              {":V3", QLatin1String(valor)},
              {":FR", QLatin1String(frete)},
              {":CP", QLatin1String(cstPis)},
              {":CC", QLatin1String(cstCof)},
              {":CI", QLatin1String(cstIpi)}});
    }
    // Situations used by the tests are 2 authorised, 3 cancelled, 5 voided and 6 denied. TOTALICMS
    // stays 0, so the ICMS expected in the analytic totals can only come from the items.
    void nfe(int codigo, int empresa, const char* cfop, int numero, const char* situacao, int cliente,
             const QDate& dia, const char* total, const char* movimento) {
        exec("INSERT INTO NFE_MASTER (CODIGO, NUMERO, MODELO, SERIE, DATA_EMISSAO, SITUACAO, FKEMPRESA,"
             " ID_EMITENTE, ID_CLIENTE, MOVIMENTO, CFOP, TOTAL, SUBTOTAL, BASEICMS, TOTALICMS, CHAVE) VALUES "
             "(:C,"
             " :N, '55', '1', :D, :S, :E, :E2, :CL, :M, :CF, :T, :T2, :T3, 0, :K)",
             {{":C", codigo},
              {":N", numero},
              {":D", dia},
              {":S", QLatin1String(situacao)},
              {":E", empresa},
              {":E2", empresa},
              {":CL", cliente},
              {":M", QLatin1String(movimento)},
              {":CF", QString::fromLatin1(cfop).toInt()},
              {":T", QLatin1String(total)},
              {":T2", QLatin1String(total)},
              {":T3", QLatin1String(total)},
              {":K", QStringLiteral("3524031122233300018155001%1").arg(numero, 19, 10, QLatin1Char('0'))}});
    }
    // ITEM is 1 for every row, even when a note gets several items, so it cannot serve to order
    // them. ICMS is 18% of total, 12 giving 2.16, and total must be text that Currency::parse
    // accepts. The unit is fixed at UN, but return 40 is staged with its product's KG.
    void nfeItem(int codigo, int nota, int produto, const char* cfop, const char* qtd, const char* total,
                 const char* cstPis, const char* cstCofins) {
        exec("INSERT INTO NFE_DETALHE (CODIGO, FKNFE, ITEM, ID_PRODUTO, CFOP, CST, CSOSN, QTD, TOTAL, "
             "BASE_ICMS,"
             " ALIQ_ICMS, VALOR_ICMS, CST_PIS, CST_COFINS, BASE_PIS_ICMS, ALIQ_PIS_ICMS, VALOR_PIS_ICMS, "
             "UNIDADE)"
             " VALUES (:C, :F, 1, :P, :CF, '000', '', :Q, :T, :B, 18, :I, :CP, :CC, :B2, 0, 0, 'UN')",
             {{":C", codigo},
              {":F", nota},
              {":P", produto},
              {":CF", QLatin1String(cfop)},
              {":Q", QLatin1String(qtd)},
              {":T", QLatin1String(total)},
              {":B", QLatin1String(total)},
              {":I", (*Currency::parse(QLatin1String(total)) * *Currency::parse(QStringLiteral("0.18")))
                         .toString(2)},
              {":CP", QLatin1String(cstPis)},
              {":CC", QLatin1String(cstCofins)},
              {":B2", QLatin1String(total)}});
    }
    // Situations are letters here, T for a sale and C for a cancelled one, not the digits of nfe.
    // The customer is always 12, and the PIS and COFINS totals are constants that fit a total of
    // 10.
    void nfce(int codigo, int empresa, int numero, const char* situacao, const QDate& dia,
              const char* total) {
        exec("INSERT INTO NFCE_MASTER (CODIGO, NUMERO, SERIE, MODELO, DATA_EMISSAO, SITUACAO, FKEMPRESA,"
             " ID_EMITENTE, ID_CLIENTE, TOTAL, SUBTOTAL, BASEICMS, TOTALICMS, TOTALICMSPIS, TOTALICMSCOFINS) "
             "VALUES"
             " (:C, :N, '1', '65', :D, :S, :E, :E2, 12, :T, :T2, :T3, 0, 0.17, 0.76)",
             {{":C", codigo},
              {":N", numero},
              {":D", dia},
              {":S", QLatin1String(situacao)},
              {":E", empresa},
              {":E2", empresa},
              {":T", QLatin1String(total)},
              {":T2", QLatin1String(total)},
              {":T3", QLatin1String(total)}});
    }
    // cstPis fills both the PIS and the COFINS CST. The ICMS of 1.80 is fixed and fits a total of
    // 10. The unit CX is the one staged, even for product 1, which is registered in UN.
    void nfceItem(int codigo, int nota, int produto, const char* qtd, const char* total, const char* cstPis) {
        exec("INSERT INTO NFCE_DETALHE (CODIGO, FKVENDA, ITEM, ID_PRODUTO, CFOP, CST, QTD, VALOR_ITEM, "
             "VDESCONTO,"
             " BASE_ICMS, ALIQ_ICMS, VALOR_ICMS, CST_PIS, CST_COFINS, BASE_PIS_ICMS, ALIQ_PIS_ICMS, "
             "VALOR_PIS_ICMS,"
             " BASE_COFINS_ICMS, ALIQ_COFINS_ICMS, VALOR_COFINS_ICMS, UNIDADE) VALUES (:C, :F, 1, :P, '5102',"
             " '000', :Q, :T, 0, :B, 18, 1.80, :CP, :CC, :B2, 1.65, 0.17, :B3, 7.6, 0.76, 'CX')",
             {{":C", codigo},
              {":F", nota},
              {":P", produto},
              {":Q", QLatin1String(qtd)},
              {":T", QLatin1String(total)},
              {":B", QLatin1String(total)},
              {":CP", QLatin1String(cstPis)},
              {":CC", QLatin1String(cstPis)},
              {":B2", QLatin1String(total)},
              {":B3", QLatin1String(total)}});
    }
};

} // namespace ortaga::test
