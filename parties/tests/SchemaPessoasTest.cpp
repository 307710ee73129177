/*
 * These tests check the PESSOA and VENDEDORES group of tables against a live database reached
 * through conexao(). One test hands the expected columns to verificarTabelas, two insert rows with
 * exec and read them back through Consulta, and the last hands the update check to
 * verificarAtualizacao. The rows are written with explicit codes, and the queries find or order
 * them by those codes.
 */
#include "EsquemaTeste.h"

namespace ortaga::test {
namespace {

// Each entry gives a table, its key column and its column list. Neighbouring string pieces join
// into one text, so a piece that ends in a space, such as "DT_NASC ", continues in the next one,
// and a comma lost at the end of a piece would merge two columns. The PESSOA insert below gives a
// value to each column marked "!".
const TabelaColunas kTabelas[] = {
    {"PESSOA", "CODIGO",
     "CODIGO INTEGER!, EMPRESA SMALLINT!, TIPO VARCHAR(10)!, CNPJ VARCHAR(20)!, IE VARCHAR(20)!,"
     "RAZAO VARCHAR(100)!, FANTASIA VARCHAR(50)!, ENDERECO VARCHAR(50)!, NUMERO VARCHAR(10)!,"
     "COMPLEMENTO VARCHAR(50), BAIRRO VARCHAR(35)!, CODMUN INTEGER!, MUNICIPIO VARCHAR(35)!, UF CHAR(2)!,"
     "CEP VARCHAR(8)!, FONE1 VARCHAR(14), FONE2 VARCHAR(14), CELULAR1 VARCHAR(14), CELULAR2 VARCHAR(14),"
     "WHATSAPP VARCHAR(14), EMAIL1 VARCHAR(60), EMAIL2 VARCHAR(60), FOTO BLOB, SEXO VARCHAR(10), DT_NASC "
     "DATE,"
     "ECIVIL VARCHAR(10), LIMITE NUMERIC(18,2), DIA_PGTO SMALLINT, OBS BLOB SUB_TYPE TEXT, NUM_USU SMALLINT,"
     "CLI CHAR(1)!, FORN CHAR(1)!, FUN CHAR(1)!, FAB CHAR(1)!, TRAN CHAR(1)!, ADM CHAR(1)!, ATIVO CHAR(1)!,"
     "PARC CHAR(1), MARKETPLACE CHAR(1), TECNICO CHAR(1), ATENDENTE CHAR(1), ESTRANGEIRO CHAR(1), CCF "
     "CHAR(1),"
     "SPC CHAR(1), FATURA CHAR(1), CHEQUE CHAR(1), ISENTO CHAR(1), REGIME_TRIBUTARIO VARCHAR(10),"
     "TIPO_RECEBIMENTO VARCHAR(20), DT_ADMISSAO DATE, DT_DEMISSAO DATE, SALARIO NUMERIC(18,2), PAI "
     "VARCHAR(50),"
     "MAE VARCHAR(50), BANCO VARCHAR(30), GERENTE VARCHAR(30), AGENCIA VARCHAR(20), FONE_GERENTE VARCHAR(15),"
     "PROPRIEDADE VARCHAR(50), DT_CADASTRO DATE!, REFERENCIA INTEGER, CODIGO_WEB INTEGER, FLAG CHAR(1),"
     "FABR CHAR(1)"},
    {"PESSOA_CONTATO", "CODIGO",
     "CODIGO INTEGER!, FK_PESSOA INTEGER, DATA_HORA TIMESTAMP, TITULO VARCHAR(200), MOTIVO BLOB SUB_TYPE "
     "TEXT,"
     "DATA_RETORNO DATE, FK_USUARIO INTEGER, FK_EMPRESA INTEGER"},
    {"PESSOA_ENTREGA", "",
     "FKCLIENTE INTEGER, ENDERECO VARCHAR(50), COMPLEMENTO VARCHAR(50), BAIRRO VARCHAR(35), CIDADE "
     "VARCHAR(35),"
     "UF VARCHAR(2), CEP VARCHAR(8), FONE VARCHAR(15)"},
    {"PESSOA_COBRANCA", "",
     "FKCLIENTE INTEGER, ENDERECO VARCHAR(50), COMPLEMENTO VARCHAR(50), BAIRRO VARCHAR(35), CIDADE "
     "VARCHAR(35),"
     "UF VARCHAR(2), CEP VARCHAR(8), FONE VARCHAR(15)"},
    {"VENDEDORES", "CODIGO",
     "CODIGO INTEGER!, NOME VARCHAR(40)!, EMPRESA INTEGER, ATIVO CHAR(1), CMA NUMERIC(18,2) DEFAULT 0,"
     "CMP NUMERIC(18,2) DEFAULT 0, FLAG VARCHAR(1)"},
};

using SchemaPessoasTest = EsquemaTest;

TEST_F(SchemaPessoasTest, NovoBancoTemAsTabelasComColunasTiposEChaves) {
    verificarTabelas(conexao(), kTabelas);
}

// The widest texts the register takes (accented, counted in characters), money to the cent, the picture's
// bytes and the notes come back as written.
TEST_F(SchemaPessoasTest, PessoaGravadaComOsCamposMaisLargosVoltaIgual) {
    // Two accented letters repeated 50 times make 100 characters, exactly RAZAO's width, but 200
    // bytes in UTF-8. A column measured in bytes would refuse or cut it.
    const QString razao = QString::fromUtf8("ÇÃ").repeated(50);
    // The length 10 is given because the data starts with a zero byte; without it the constructor
    // would stop there and produce an empty array.
    QByteArray foto("\x00\xff\x89PNG\r\n\x1a\n", 10);
    // The picture grows to 70010 bytes, more than a 16-bit length can count, so a blob cut at that
    // size would show up.
    foto += QByteArray(70000, '\x7f');
    // Accented text, amounts and blobs go in as bound values. The amounts are passed as text, so
    // the test itself never puts them through a floating-point number.
    exec(
        "INSERT INTO PESSOA (CODIGO, EMPRESA, TIPO, CNPJ, IE, RAZAO, FANTASIA, ENDERECO, NUMERO, BAIRRO, "
        "CODMUN, "
        "MUNICIPIO, UF, CEP, FONE1, CELULAR1, CLI, FORN, FUN, FAB, TRAN, ADM, ATIVO, PARC, CCF, SPC, ECIVIL, "
        "LIMITE, SALARIO, FOTO, OBS, DT_CADASTRO) VALUES (7, 1, :TIPO, '12.345.678/0001-95', '0', :RAZAO, "
        ":FANTASIA, 'RUA DAS FLORES', 'SN', 'CENTRO', 3550308, :MUN, 'SP', '01001000', '1133334444', "
        "'11999998888', 'S', 'N', 'N', 'N', 'N', 'N', 'S', 'N', 'S', 'N', :ECIVIL, :LIMITE, :SALARIO, :FOTO, "
        ":OBS, '2026-12-17')",
        {{":TIPO", QString::fromUtf8("JURÍDICA")},
         {":RAZAO", razao},
         {":FANTASIA", QString::fromUtf8("É").repeated(50)},
         {":MUN", QString::fromUtf8("SÃO PAULO")},
         {":ECIVIL", QString::fromUtf8("DIVORCIADO")},
         {":LIMITE", "12345678901.23"},
         {":SALARIO", "1518.07"},
         {":FOTO", foto},
         {":OBS", QString::fromUtf8("Cliente desde 1998.\nPaga em dia; prefere boleto ção.")}});
    Consulta c(conexao(), "SELECT * FROM PESSOA WHERE CODIGO = 7");
    c.executar();
    // The reads below need a current row, so a missing one ends the test here.
    ASSERT_TRUE(c.proximo());
    EXPECT_EQ(c.texto("TIPO"), QString::fromUtf8("JURÍDICA"));
    EXPECT_EQ(c.texto("RAZAO"), razao);
    EXPECT_EQ(c.texto("MUNICIPIO"), QString::fromUtf8("SÃO PAULO"));
    // Comparing the formatted text checks each digit of the amount, cents included.
    EXPECT_EQ(c.moeda("LIMITE").toString(2), "12345678901.23");
    EXPECT_EQ(c.moeda("SALARIO").toString(2), "1518.07");
    EXPECT_EQ(c.valor("FOTO").toByteArray(), foto);
    EXPECT_EQ(c.texto("OBS"), QString::fromUtf8("Cliente desde 1998.\nPaga em dia; prefere boleto ção."));
    EXPECT_EQ(c.texto("UF"), "SP");
    // Three flags are checked in one comparison. They were inserted as PARC 'N', CCF 'S', SPC 'N',
    // so reading SPC, CCF, PARC gives "NSN", and CCF swapped with a neighbour would change the
    // result.
    EXPECT_EQ(c.texto("SPC") + c.texto("CCF") + c.texto("PARC"), "NSN");
    // The insert leaves REFERENCIA out and the column has no default, so it must read as null, not
    // zero.
    EXPECT_TRUE(c.nulo("REFERENCIA"));
}

TEST_F(SchemaPessoasTest, VendedorNovoTemComissoesZeradasEGuardaCentavos) {
    // CMA and CMP are left out so that their DEFAULT 0 supplies the value. The 13-character name
    // is padded with 27 dots to fill the 40 characters of NOME.
    exec("INSERT INTO VENDEDORES (CODIGO, NOME, EMPRESA, ATIVO) VALUES (1, :N, 1, 'S')",
         {{":N", QString::fromUtf8("JOÃO DA SILVA").leftJustified(40, QLatin1Char('.'))}});
    exec("INSERT INTO VENDEDORES (CODIGO, NOME, CMA, CMP) VALUES (2, 'ANA', 99.99, 2.5)");
    // The order by code makes seller 1, with the defaults, the first row and seller 2 the second.
    Consulta c(conexao(), "SELECT CODIGO, NOME, CMA, CMP FROM VENDEDORES ORDER BY CODIGO");
    c.executar();
    ASSERT_TRUE(c.proximo());
    EXPECT_EQ(c.texto("NOME").size(), 40);
    EXPECT_EQ(c.moeda("CMA").toString(2), "0.00");
    EXPECT_EQ(c.moeda("CMP").toString(2), "0.00");
    ASSERT_TRUE(c.proximo());
    EXPECT_EQ(c.moeda("CMA").toString(2), "99.99");
    // The 2.5 that was inserted comes back with two decimals, as "2.50".
    EXPECT_EQ(c.moeda("CMP").toString(2), "2.50");
}

// The script runs again at every program update: on a database that has these tables it changes nothing,
// and on an older database that lacks some of them it adds them, ending with the structure of a new one.
TEST_F(SchemaPessoasTest, AtualizacaoDeixaBancoNovoIgualECompletaBancoAntigo) {
    verificarAtualizacao("PESSOA.CODIGO 8/0/4/0/0/1", "PESSOA");
}

} // namespace
} // namespace ortaga::test
